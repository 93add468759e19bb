#pragma once
// The payment-date prompt of a document's header ("Ödeme Tarihi", or
// another date of it under its own caption): the
// account's term in days (CARI_BASLIK.VADEOPSIYON) or none as the offset,
// a date to start from as the preset; the answer goes into the header's
// field while the header is being entered or changed.

#include <QDate>
#include <QString>

#include <optional>

class QSqlDatabase;

namespace darvo {

class Dataset;

struct OdemeTarihiSorusu {
    QString alan;               // the header's payment-date field
    QString cariKod;            // the account whose term is the offset; empty: none
    QDate baslangic;            // the preset; none: the prompt's own
    QString baslik = QStringLiteral("Ödeme Tarihi"); // the prompt's caption (a delivery date's too)
};

std::optional<QDate> odemeTarihiSor(const QSqlDatabase& db, Dataset& baslik, const OdemeTarihiSorusu& soru);

} // namespace darvo
