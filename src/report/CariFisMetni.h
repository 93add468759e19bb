#pragma once
// The text prints of the current-account collection and payment slips, laid
// out with the widths of their layout row (CARI_FIS_PARAMETRE).
//
// The slip form gathers what it shows into CariFisBilgisi, builds the page
// here and sends its bytes where the user's printer setting says (TextPrint).

#include "db/Decimal.h"
#include "report/SlipLayouts.h"
#include "report/TextPrint.h"

#include <QDate>
#include <QList>
#include <QString>

namespace darvo::report {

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

} // namespace darvo::report
