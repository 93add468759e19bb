#pragma once
// What the settings form and the number finder ask the integrator, with
// the service account of the "Edm" row: the remaining credits, and "is this
// number free?" for the finder's walk.

#include "edocs/FaturaNumarasiBulma.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

// Logs in, asks the remaining credits (the session shows the count or the
// failure through `port`), logs out. Nothing on failure.
std::optional<int> kontorSorgula(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor);

// The finder's question through one session, logged in at the first
// question and logged out when the last copy of the function is dropped. A
// failed login answers every question with its failure.
NumaraSorusu edmNumaraSorusu(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor);

} // namespace darvo::edocs
