#pragma once
// One carry between two existing years, all or nothing: the year carried
// from read in one read-only snapshot on a connection of its own, the year
// carried into written in one transaction, committed only when the work did
// not throw. Used for every re-carry into an existing new year and for the
// balance transfer from an earlier year into the current one.

#include "db/Connection.h"
#include "yearend/DevirAdimi.h"

#include <functional>

namespace darvo::yearend {

// Opens the old year's file (`eskiYil`, same server and login as the
// caller's), begins its snapshot, begins a transaction on `yeni`, runs `is`,
// commits. A throw from `is` (DatabaseError, DevirHatasi, "İptal") rolls the
// new year back and is passed on. Returns the report `is` filled.
DevirRaporu yenidenTasi(const ConnectionParams& eskiYil, const QSqlDatabase& yeni, const QDate& devirTarihi,
                        DevirIlerlemesi& ilerleme, const std::function<void(const DevirBaglami&)>& is);

// The old year's connection of a run: its own attachment, in a read-only
// snapshot from construction to destruction.
class EskiYilOkumasi {
public:
    explicit EskiYilOkumasi(const ConnectionParams& eskiYil);
    ~EskiYilOkumasi();
    EskiYilOkumasi(const EskiYilOkumasi&) = delete;
    EskiYilOkumasi& operator=(const EskiYilOkumasi&) = delete;

    QSqlDatabase baglanti() const { return m_db; }

private:
    QString m_ad;
    QSqlDatabase m_db;
};

} // namespace darvo::yearend
