#pragma once
// The text print of the cash receipt and payment slips, laid out with the
// widths of their layout row (KASA_FISI_PARAMETRE): the title, three header
// lines, the column titles, one line per slip line, the total and the blank
// lines that end the form.

#include "db/Decimal.h"
#include "report/SlipLayouts.h"
#include "report/TextPrint.h"
#include "treasury/KasaFisi.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::treasury {

// The cash slips' layout row. Widths are 0..255.
struct KasaFisParametre : report::SlipLayoutCommon {
    int KASAKODU = 0, KASAADI = 0, ACIKLAMA = 0, ISLEMTURU = 0, ILGILI = 0, VADE = 0, TUTAR = 0, FISACIKLAMA = 0,
        TOPLAMTUTAR = 0;

    // The table's row; a table without one gives all zeros. Throws DatabaseError.
    static KasaFisParametre oku(const QSqlDatabase& db);
};

struct KasaFisSatiri {
    QString tur;        // the line kind's name
    QString cari;       // CARI
    QDate vade;
    Decimal tutar;      // TUTARI
    QString aciklama;
};

struct KasaFisBilgisi {
    QString kasaKodu, kasaAdi, fisNo, ozelKod, fisNotu;
    QDate tarih;
    QList<KasaFisSatiri> satirlar;
    Decimal toplam;
};

// The slip with this key as the print shows it, read by its key (a receipt
// and a payment may share a visible number). Throws DatabaseError.
KasaFisBilgisi kasaFisBilgisi(const QSqlDatabase& db, qint64 fisKey);

textprint::TextDocument kasaFisMetni(KasaFisTuru tur, const KasaFisParametre& p, const KasaFisBilgisi& fis);

} // namespace darvo::treasury
