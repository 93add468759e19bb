#pragma once
// What the bill window reads and writes besides the bill rules of
// Adisyon.h: the bill shown (its header, its lines), moving between bills,
// the header boxes written back, the menu and the payment types, and the
// item picker's kind.

#include "core/Pickers.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::restaurant {

// The menu-item picker ("Adisyon Ürün Seçim"): the chosen item's STOKKODU.
struct AdisyonUrunSecimi : PickerKind<NoPickerArgs, QString, "Adisyon Ürün Seçim"> {};

struct AdisyonBasligi {
    qint64 key = 0;
    QString fisNo;
    QString seri;
    int numara = 0;
    QDateTime tarih;
    Decimal tutar;
    QString aciklama;
    int odemeTipi = 0;
    int iskonto = 0;
};

// The bill with this key; nullopt when there is none (deleted meanwhile).
std::optional<AdisyonBasligi> adisyonBasligi(const QSqlDatabase& db, qint64 fisKey);
// The key of the bill numbered `fisNo`; 0 when none is.
qint64 fisNoAnahtari(const QSqlDatabase& db, const QString& fisNo);
// The newest bill; 0 when there are none.
qint64 sonAdisyon(const QSqlDatabase& db);
// The bill before (or after, `sonraki`) `fisKey` in the order of entry; 0 at the ends.
qint64 komsuAdisyon(const QSqlDatabase& db, qint64 fisKey, bool sonraki);

// The boxes of the header the window edits: date, description, payment type.
void baslikYaz(const QSqlDatabase& db, qint64 fisKey, const QDateTime& tarih, const QString& aciklama,
               int odemeTipi);

// Opens `ds` read-only on the bill's lines in their order: INDEXNO, STOK,
// STOK_ADI, MIKTAR, FIYAT, TOPLAMFIYAT.
void adisyonSatirlariniAc(Dataset& ds, qint64 fisKey);

// Opens `ds` read-only on the menu items that pass `kosul` (MenuUrunleri.h).
void menuyuAc(Dataset& ds, const SqlKosulu& kosul);

// The payment types (TIP, ADI) in their order.
QList<QPair<int, QString>> odemeTipleri(const QSqlDatabase& db);

} // namespace darvo::restaurant
