#pragma once
// The text prints of the current-account collection and payment slips, laid
// out with the widths of their layout row (CARI_FIS_PARAMETRE).
//
// The slip form gathers what it shows into CariFisBilgisi, builds the page
// here and sends its bytes where the user's printer setting says (TextPrint).
// The layout row is read through the shared reader (report/SlipLayouts.h).

#include "db/Decimal.h"
#include "report/SlipLayouts.h"
#include "report/TextPrint.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::accounts {

// The current-account slips' row (CARI_FIS_PARAMETRE). Widths are 0..255.
struct CariFisParametre : report::SlipLayoutCommon {
    int CARIKOD = 0, CARIAD = 0, FISNOTU = 0, TOPLAMATUTAR = 0;
    int HAREKET = 0, KASA = 0, PORTFOYNO = 0, ACIKLAMA = 0, VADE = 0, TUTAR = 0, P_BIRIMI = 0,
        PARA_KURU = 0, NET_TUTAR = 0;
    int ONCEKI_BAKIYE = 0;
    QString DEFAULPRINTER;
    int ALTBILGIBOSLUK = 0;

    // The first row of the table; a table without rows gives all zeros.
    // Throws DatabaseError.
    static CariFisParametre oku(const QSqlDatabase& db);
};

struct CariFisSatiri {
    QString hareket;     // the line kind's name
    QString kasa;        // the cash account's name
    QString portfoyNo;
    QString aciklama;
    QDate vade;
    Decimal tutar;       // TUTARI
    QString paraBirimi;  // the currency's name
    Decimal kur;         // PARAKUR; 0 when the line has none
};

struct CariFisBilgisi {
    QString fisNo;       // BORDRONO
    QDate tarih;
    QString cariKod;
    QString ozelKod;
    QString cariAd;      // the account name as the slip shows it
    QString fisNotu;     // the slip's ACIKLAMA
    QList<CariFisSatiri> satirlar;
    Decimal toplam;      // TOPLAMTUTAR
    Decimal bakiye;      // the account's BAKIYE read after the slip's postings
    QString firmaAdi;    // FIRMA.FIRMAADI
    QString paraBirimi;  // FIRMA.PBIRIMI: the currency the amounts are told in
};

textprint::TextDocument tahsilatMakbuzuMetni(const CariFisParametre& p, const CariFisBilgisi& fis);
textprint::TextDocument tediyeFisiMetni(const CariFisParametre& p, const CariFisBilgisi& fis);

} // namespace darvo::accounts
