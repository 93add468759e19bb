#pragma once
// The open-items analyses of the account list-and-balance dialog (kinds 7
// to 10): which unpaid documents make up each account's balance, how old
// they are and their average due date; collections (debtors) or payments
// (creditors), detailed or summed per account.

#include "accounts/CariListesi.h"
#include "report/Report.h"

#include <QDate>
#include <QSqlDatabase>

namespace darvo {

enum class AcikKalemRaporu {
    TahsilatDetayli = 7, // "Açık Hepsalar Tahsilat Analiz  Detaylı"
    Tahsilat = 8,        // "Açık Hepsalar Tahsilat Analiz "
    OdemeDetayli = 9,    // "Açık Hepsalar Ödeme Analiz Detaylı"
    Odeme = 10,          // "Açık Hepsalar Ödeme Analiz"
};

struct AcikKalemKriteri {
    CariListeKriteri cari; // the account condition (no balance-state choice)
    int siralama = 0;      // "Sıralama :" item: 7, 8 CariKod/AdiSoyadi/Bakiye; 9, 10 Vade/TarihSaat
    bool yatay = false;    // "Raporu Yatay Dök" (kind 8)
    QDate bugun;           // ages and average due dates count from this day
};

// The print-out of the analysis (TF_Fatura_Vade_Durum_Raporu's layout for the kind).
// Throws CariListeHatasi for a balance limit that is not a number.
report::Report acikKalemRaporu(const QSqlDatabase& db, AcikKalemRaporu tur, const AcikKalemKriteri& k);

// The analysis' rows: the accounts of the condition (every balance state),
// each joined with its open items walked by ACIK_KALEMLER
// (schema/0152), as the print-out's TEMP columns (AcikKalemDokumleri.h);
// the summary lines only for kinds 8 and 10. `kosul` gets the bound values.
QString acikKalemSorgusu(AcikKalemRaporu tur, const AcikKalemKriteri& k, SqlKosulu& kosul);
// The title the kind gives the portrait layouts.
QString acikKalemBasligi(AcikKalemRaporu tur);

} // namespace darvo
