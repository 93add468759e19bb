#pragma once
// Barcode labels of a stock and of one of its lots: what a label print needs
// and when it must not print. The labels are the user's templates (print
// kinds 9 and 24); they get the stock's row as "frxStok" and its lots as
// "frxPartiLot", one lot while a lot label prints.

#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::stock {

enum class EtiketTuru { Stok = 9, PartiLot = 24 };

// The print setup's title for the kind.
QString etiketBasligi(EtiketTuru tur);

// Why a label cannot print for this barcode; empty when it can.
QString etiketEngeli(const QString& barkodNo);

// The templates' datasets. Throws DatabaseError when a read fails.
report::Bindings etiketVerileri(const QSqlDatabase& db, const QString& stokKodu,
                                const std::optional<QString>& partiNo = std::nullopt);

// Why the chosen design file cannot print: the missing-file message, or an
// empty text with `yazdirilir` false for a file that is not a template
// (text layouts print no labels).
struct TasarimDenetimi {
    bool yazdirilir = false;
    QString mesaj;
};
TasarimDenetimi tasarimDosyasiDenetle(const QString& path);

} // namespace darvo::stock
