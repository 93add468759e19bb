#pragma once
// The restaurant's bills: what the bill window, the table screen and the
// approval dialog write. Each call is one statement of its own (committed
// at once, as every workstation reads the bills live); the database keeps
// the numbers, the line amounts, the bill's total and the stock movements
// (schema/0217 and after), and the windows read them back.
//
// A refusal is thrown as AdisyonHatasi with the Turkish text to show;
// nothing has been written then. An engine error is thrown as DatabaseError.

#include "db/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <stdexcept>

namespace darvo::restaurant {

constexpr int MasaSayisi = 70;

class AdisyonHatasi : public std::runtime_error {
public:
    explicit AdisyonHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    QString mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// Opening a table that another workstation has just opened: its open bill.
class MasaDoluHatasi : public AdisyonHatasi {
public:
    MasaDoluHatasi(const QString& mesaj, qint64 acikFis) : AdisyonHatasi(mesaj), m_acikFis(acikFis) {}
    qint64 acikFis() const { return m_acikFis; }

private:
    qint64 m_acikFis;
};

// The number a new bill of the series is shown with before it is saved: the
// largest of the series + 1 (1 for a series without bills).
int onerilenNumara(const QSqlDatabase& db, const QString& seri);

struct YeniAdisyon {
    qint64 indexNo = 0;
    QString fisNo;  // FIS_NO, series and number
    int numara = 0; // FIS_SAG
};

// Saves a new bill of `seri` dated `tarih`, payment type 0 and no discount.
// `numara` is the number the window proposed; the database gives the next
// free one of the series when it is taken or not given, and the bill shows
// the number it got. With `masa` (1..70) the bill is that table's open bill
// (DURUM 1); a table that has one already is refused with MasaDoluHatasi.
YeniAdisyon yeniAdisyon(const QSqlDatabase& db, const QString& seri, const QDateTime& tarih,
                        std::optional<int> numara = std::nullopt, std::optional<int> masa = std::nullopt);

// Adds a line of the menu item `stokKodu` to the bill: its price, its
// ZORUNLUMIKTAR as the quantity, charged or complimentary (`ikram`). A bill
// that does not exist (none open, 0) or an unknown item is refused. Returns
// the line's key.
qint64 satirEkle(const QSqlDatabase& db, qint64 fisKey, const QString& stokKodu, bool ikram = false);

// The quantity (above 0) and the unit price (0 or more) of a line.
void miktarYaz(const QSqlDatabase& db, qint64 satirKey, const Decimal& miktar);
void fiyatYaz(const QSqlDatabase& db, qint64 satirKey, const Decimal& fiyat);

// The typed discount percent of a bill: a whole number 0..100.
int iskontoOku(const QString& metin);
void iskontoYaz(const QSqlDatabase& db, qint64 fisKey, int oran);

void satirSil(const QSqlDatabase& db, qint64 satirKey);
void adisyonSil(const QSqlDatabase& db, qint64 fisKey);

// ---- the table screen ----

struct MasaDurumu {
    qint64 fisKey = 0; // the table's open bill; 0: the table is free
    QString fisNo;
    QDateTime acilis;  // the bill's TARIH
    bool dolu() const { return fisKey != 0; }
};

// The 70 tables, table n at index n - 1, in one query.
QList<MasaDurumu> masaDurumlari(const QSqlDatabase& db);

// The open bill of a table, or 0.
qint64 acikAdisyon(const QSqlDatabase& db, int masa);

// Closes the table's bill (DURUM 0); the bill stays.
void masaKapat(const QSqlDatabase& db, qint64 fisKey);

// The table number typed for a move: a whole number 1..70.
int masaNoOku(const QString& metin);
// Moves the open bill to another table, which must be free.
void masaAktar(const QSqlDatabase& db, qint64 fisKey, int yeniMasa);

// The employee who bears an unpaid bill (ODENMEZ) and the bill's waiter
// (PERSONEL), by PERSONEL.INDEXNO; nullopt clears the waiter.
void odenmezYaz(const QSqlDatabase& db, qint64 fisKey, qint64 personelIndex);
void garsonYaz(const QSqlDatabase& db, qint64 fisKey, std::optional<qint64> personelIndex);

} // namespace darvo::restaurant
