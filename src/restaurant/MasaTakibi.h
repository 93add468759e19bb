#pragma once
// What the table screen and the approval dialog read: the tabs' captions and
// items, one bill with its lines and names, and the
// tables' captions this workstation keeps. Writing goes through Adisyon.h.

#include "db/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {
class Settings;
}

namespace darvo::restaurant {

constexpr int SekmeSayisi = 10;

// The ten tabs' captions: the first ten groups in their table's order give
// "&1   " + name ... "&9   " + name, "&0   " + name; a tab without a group
// keeps "&1  Grup" ... "&0  Grup ".
QStringList sekmeBasliklari(const QSqlDatabase& db);

struct MenuKalemi {
    QString kod;
    QString ad;
    Decimal fiyat;
};
// The items of tab `sekme` (1..10): those of GRUP = sekme, by code.
QList<MenuKalemi> sekmeKalemleri(const QSqlDatabase& db, int sekme);

// The bill's payment type (the list: AdisyonFisi.h, odemeTipleri); an
// unknown one is refused.
void odemeTipiYaz(const QSqlDatabase& db, qint64 fisKey, int tip);

struct AdisyonSatiri {
    qint64 key = 0;
    QString stokKodu;
    QString stokAdi;
    Decimal miktar;
    Decimal fiyat;
    Decimal toplam; // TOPLAMFIYAT as the database keeps it
    bool ikram = false;
};

struct AdisyonBilgisi {
    qint64 key = 0;
    QString fisNo;
    QDateTime tarih;
    Decimal tutar;
    QString aciklama;
    int iskonto = 0;
    int odemeTipi = 0;
    QString odemeTipiAdi;
    std::optional<int> masa;
    bool acik = false; // DURUM 1
    std::optional<qint64> odenmez;
    QString odenmezAdi; // the employee bearing the bill, by name
    std::optional<qint64> personel;
    QString personelAdi; // the waiter, by name
    QList<AdisyonSatiri> satirlar; // in the order they were added
};
// The bill with its lines, or nullopt when it is gone (deleted elsewhere).
std::optional<AdisyonBilgisi> adisyonBilgisi(const QSqlDatabase& db, qint64 fisKey);

// ---- the tables' captions, kept by the workstation ----

// "\SOFTWARE\DARVO\Masalar", value "Masa<n>".
inline constexpr const char* MasaAdlariAnahtari = "\\SOFTWARE\\DARVO\\Masalar";
// "n. Masa ": the caption of a table nobody renamed.
QString varsayilanMasaAdi(int masa);
// The caption of table n on this workstation.
QString masaAdi(const Settings& ayarlar, int masa);
// Keeps the new caption; an empty one gives the table its own back.
void masaAdiYaz(Settings& ayarlar, int masa, const QString& ad);

// The table screen's formats: amounts "1,234.5" (kuruş only when there are),
// the discount "%15".
QString tutarMetni(const Decimal& tutar);
QString iskontoOraniMetni(int oran);

} // namespace darvo::restaurant
