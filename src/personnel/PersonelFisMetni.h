#pragma once
// The print-outs of the personnel payment and collection slips: the text
// print laid out with the widths of their shared layout row
// (PERSONEL_FISI_PARAMETRE) through the slips' shared layout reader
// (report/SlipLayouts.h), and the banded print-out (TF_Personel_Fisi_Dokum)
// under the firm's page header.

#include "db/Decimal.h"
#include "personnel/PersonelParaFisi.h"
#include "report/Report.h"
#include "report/SlipLayouts.h"
#include "report/TextPrint.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::personnel {

// The layout row. Widths are 0..255.
struct PersonelFisParametre : report::SlipLayoutCommon {
    int PERSONELKODU = 0, ADSOYAD = 0, FISNOTU = 0, HAREKET = 0, KASA = 0, ACIKLAMA = 0, VADE = 0, TUTAR = 0,
        TOPLAMTUTAR = 0;

    // The table's row; a table without one gives all zeros. Throws DatabaseError.
    static PersonelFisParametre oku(const QSqlDatabase& db);
};

struct PersonelFisSatiri {
    QString hareket;    // the movement type's name
    QString kasa;       // the cash box's name
    QString aciklama;
    QDate vade;
    Decimal tutar;
};

struct PersonelFisBilgisi {
    PersonelParaFisTuru tur = PersonelParaFisTuru::Odeme;
    QString fisNo, personelKodu, adSoyad, ozelKod, fisNotu;
    QDate tarih;
    QList<PersonelFisSatiri> satirlar;
    Decimal toplam;
};

// The slip with this key as the prints show it. Throws DatabaseError.
PersonelFisBilgisi personelFisBilgisi(const QSqlDatabase& db, qint64 fisKey);

textprint::TextDocument personelFisMetni(const PersonelFisParametre& p, const PersonelFisBilgisi& fis);

// The banded print-out of the slip with this key.
report::Report personelFisDokumu(const QSqlDatabase& db, qint64 fisKey);

} // namespace darvo::personnel
