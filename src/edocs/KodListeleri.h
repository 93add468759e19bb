#pragma once
// The code lists of the e-invoice dialogs and the data they read: the
// currencies (ISO 4217, Turkish names), the authority's tax exemption codes,
// the withholding definitions (TEFKIFAT_TANIM) and an invoice's status
// history at the integrator (EFATURA_TARIHCESI).

#include "db/Decimal.h"
#include "edocs/EFatura.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::edocs {

struct KodSatiri {
    QString kodu;
    QString aciklamasi;
};

// 166 currencies: TRY, USD, EUR first, then the others by their Turkish names.
const QList<KodSatiri>& paraBirimleri();
// The authority's exemption codes in ascending order; a text only where the
// program has one of its own, empty otherwise.
const QList<KodSatiri>& istisnaKodlari();

struct TevkifatTanimi {
    qint64 indexNo = 0;
    Decimal sonuc;      // the rate as a number
    QString goster;     // the rate as shown ("5/10")
    QString kodu;
    QString adi;
};
// Every withholding definition, by code (database errors are thrown).
QList<TevkifatTanimi> tevkifatTanimlari(const QSqlDatabase& db);

struct DurumKaydi {
    QDateTime tarihSaat;
    QString durumYorumu;
    QString uuid;
    QString status;
    QString statusDescription;
    int gibStatusCode = 0;
    QString gibStatusDescription;
};
// One status reading of invoice `faturaIndexNo` into the history; the
// database stamps its moment.
void DurumTarihcesineEkle(const QSqlDatabase& db, qint64 faturaIndexNo, const TFaturaDurumu& durum,
                          const QString& durumYorumu);
// The history of one invoice, newest first.
QList<DurumKaydi> durumTarihcesi(const QSqlDatabase& db, qint64 faturaIndexNo);

} // namespace darvo::edocs
