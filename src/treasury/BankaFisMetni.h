#pragma once
// The printing of the bank entry and exit slips: the text print laid out
// with the widths of the layout row (BANKA_BORDRO_PARAMETRE), and the slips
// a banded print-out or the slip criteria print (TF_Banka_Fis_Kriter) read,
// each with its own total and the sum of all of them.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/SlipLayouts.h"
#include "report/TextPrint.h"
#include "treasury/BankaFisi.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

// The bank slips' layout row. Widths are 0..255.
struct BankaFisParametre : report::SlipLayoutCommon {
    int BANKAKODU = 0, BANKAADI = 0, FISNOTU = 0, TOPLAMTUTAR = 0, TIPI = 0, PORFOYNO = 0, ACIKLAMA = 0, VADE = 0,
        TUTAR = 0, PBIRIMI = 0, PARAKURU = 0, NETTUTAR = 0;

    // The table's row; a table without one gives all zeros. Throws DatabaseError.
    static BankaFisParametre oku(const QSqlDatabase& db);
};

struct BankaFisSatiri {
    QString tur;         // the line kind's name
    QString portfoyNo;
    QString aciklama;
    QDate vade;
    Decimal tutar;       // TUTARI
    QString paraBirimi;  // the currency's name
    std::optional<Decimal> kur;
};

struct BankaFisBilgisi {
    qint64 indexNo = 0;
    int bordroTipi = 1;
    QString bankaKodu, bankaAdi, sube, hesapNo, bordroNo, ozelKod, fisNotu;
    QDate tarih;
    QList<BankaFisSatiri> satirlar;
    Decimal toplam;
};

// The slip with this key as the prints show it. Throws DatabaseError.
BankaFisBilgisi bankaFisBilgisi(const QSqlDatabase& db, qint64 fisKey);

textprint::TextDocument bankaFisMetni(BankaFisTuru tur, const BankaFisParametre& p, const BankaFisBilgisi& fis);

// ---- the slip criteria print (TF_Banka_Fis_Kriter) ----

// What the criteria dialogs of the bank's slips collect; empty texts and
// unset dates add no condition.
struct BankaKriteri {
    QString noAlt, noUst;
    std::optional<QDate> tarihBas, tarihSon;  // both set: "Fiş Tarihi" ticked
    QString bankaBas, bankaSon;
    QString ozelKod;
};
// The date, bank and special-code conditions on a slip table of alias B
// (TARIH, BANKAKOD, OZELKOD), with bound values; typed codes are cut to
// their columns' widths, so a long text matches nothing.
void bankaKriterKosullari(SqlKosulu& c, const BankaKriteri& k);

// The entry and exit slips' criteria. The number bounds compare the
// visible numbers as text.
struct BankaFisKriter : BankaKriteri {
    int fisTuru = 0;  // 0 "Hepsi", 1 "Giriş Fişi", 2 "Çıkış Fişi"
};
// The condition on BANKA_BORDRO (alias B) with bound values.
SqlKosulu bankaFisKriterKosulu(const BankaFisKriter& k);

// The slips a print-out shows, in BANKA_BORDRO's order, each with its lines
// and its own total, and the sum of all of them.
struct BankaFisDokumu {
    QList<BankaFisBilgisi> fisler;
    Decimal genelToplam;
};
BankaFisDokumu bankaFisDokumu(const QSqlDatabase& db, const SqlKosulu& kosul);

} // namespace darvo::treasury
