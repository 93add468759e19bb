#pragma once
// The printing of the cheque and note operation slips and the cheque and
// note reports, without widgets:
//  - each slip (transaction, bulk, bank) as read back from the database,
//    its text print laid out with the widths of its layout row
//    (CEKSENET_ISLEMLERI_PARAMETRE, BANKA_CEKSENET_PARAMETRE; the bulk slip
//    has none and always prints banded) and its banded print-out;
//  - the bank slips a criteria dialog picks (TF_Banka_Cek_Senet_Kriter);
//  - the four item reports (issued / received cheques and notes) of the
//    listing's F9 and of the criteria dialog TF_Cek_Senet_Kriter.
//
// The slip window's F9:
//   const auto p = CekSenetFisParametre::oku(db, tur);
//   printSaved(p.metinle(),
//              [&](qint64 no) { return cekSenetFisMetni(p, cekSenetFisBilgisi(db, tur, no)); },
//              [&](qint64 no) { return cekSenetFisDokumu(db, tur, no); });
// The listing's F9 on a tab (its query selects the columns of
// cekSenetRaporSecimi, its conditions bound through the SqlKosulu):
//   cekSenetRaporu(db, CekSenetRaporu::AlinanCekler, sql, kosul, "Ort Vade : 12", yatay);

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "portfolio/CekSenetIslemleri.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "report/TextPrint.h"
#include "treasury/BankaFisMetni.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::portfolio {

// ---- the slips ----

// A slip's text layout row; widths are 0..255, a table without a row (and
// the bulk slip, which has no layout) gives all zeros. The bank slip's
// columns are read into the same names: MAKBUZNO -> FISNO, BANKAKODU ->
// CARIKOD, BANKAADI -> CARIADI, TARIH -> TARIN, PORFOYNO -> PORTFOYNO.
struct CekSenetFisParametre {
    CekSenetFisTuru tur = CekSenetFisTuru::Islem;
    int FISNO = 0, CARIKOD = 0, CARIADI = 0, TARIN = 0, OZELKOD = 0, FISNOTU = 0, ISLEMTIPI = 0, PORTFOYNO = 0,
        TUTAR = 0, VADE = 0, ACIKLAMA = 0, SATIRSAYISI = 0, SOLBOSLUK = 0, YAZDIRMA_TIPI = 0;

    // Throws DatabaseError.
    static CekSenetFisParametre oku(const QSqlDatabase& db, CekSenetFisTuru tur);
    // F9 prints text (YAZDIRMA_TIPI 1); never on the bulk slip.
    bool metinle() const;
};

struct CekSenetFisSatiri {
    qint64 indexNo = 0;
    int tip = 0;
    QString tur;       // the type's name on this slip (cekSenetIslemTipiAdi), every type
    QString portfoyNo;
    Decimal tutar;
    QDate vade;
    QString aciklama;
    QString kasaKodu, kasaAdi; // the transaction and bulk slips' cash account
    QString cariKod, cariAdi;  // the bulk slip's line account
};

struct CekSenetFisBilgisi {
    CekSenetFisTuru tur = CekSenetFisTuru::Islem;
    qint64 dosyaNo = 0;
    QString hesapKodu, hesapAdi; // CARIKOD and the account's name, or BANKAKOD and the bank's
    QString sube, hesapNo;       // the bank slip's branch and account number
    QDate tarih;
    QString ozelKod, aciklama;
    Decimal toplam;              // the header's TOPLAMTUTAR as stored
    QList<CekSenetFisSatiri> satirlar; // in INDEXNO order
};

// The slip numbered `dosyaNo` as the prints show it; an empty one (dosyaNo
// 0) when there is none. Throws DatabaseError.
CekSenetFisBilgisi cekSenetFisBilgisi(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo);

// The text print of the transaction or bank slip (the bulk slip prints
// banded only: an empty document).
textprint::TextDocument cekSenetFisMetni(const CekSenetFisParametre& p, const CekSenetFisBilgisi& fis);
textprint::TextDocument cekSenetFisMetni(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo);

// The transaction slip's remaining received items of its account, shown
// under its print-out while their count is above 0.
struct CekSenetKalanlari {
    KalanEvrak cek, senet;
};

// The slip's banded print-out: TF_Cek_Senet_Dokum, TF_Cek_Senet_Toplu_Dokum,
// TF_Banka_Cek_senet_Dokum. Throws DatabaseError.
report::Report cekSenetFisDokumu(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo);
report::Report cekSenetFisDokumu(const report::FirmaBasligi& firma, const CekSenetFisBilgisi& fis,
                                 const CekSenetKalanlari& kalan = {});

// ---- the bank slips of the criteria dialog (TF_Banka_Cek_Senet_Kriter) ----

// Empty texts and unset dates add no condition; the number bounds compare
// as numbers (5 to 7 does not take 50), a bound that is not a number
// matches nothing.
using BankaCekSenetKriter = treasury::BankaKriteri;
// The condition on BANKA_CEKSENET_ISLEMLERI (alias B) with bound values.
SqlKosulu bankaCekSenetKriterKosulu(const BankaCekSenetKriter& k);
// The slips of the condition in number order, each with its lines and own
// total. Throws DatabaseError.
QList<CekSenetFisBilgisi> bankaCekSenetFisleri(const QSqlDatabase& db, const SqlKosulu& kosul);
report::Report bankaCekSenetDokumu(const QSqlDatabase& db, const SqlKosulu& kosul);
// The criteria window's values ("no", "tarih", "banka", "ozelKod") as the condition.
SqlKosulu bankaCekSenetKaynagi(const QSqlDatabase& db, const report::Criteria& secilen);

// ---- the item reports ----

enum class CekSenetRaporu { VerilenCekler = 0, AlinanCekler = 1, VerilenSenetler = 2, AlinanSenetler = 3 };

// The report's select part with its base condition and no order
// ("SELECT ... FROM CEKLER_VERILEN Cekler_verilen WHERE CEKNO <> '0'"):
// what the criteria dialog and the listing's tabs add their conditions to.
QString cekSenetRaporSecimi(CekSenetRaporu rapor);

// The status texts the report prints for a status code.
QString cekSenetRaporDurumu(CekSenetRaporu rapor, int durum);

// What the criteria dialog collects; an empty account, unset dates and
// durum < 0 ("Hepsi") add no condition. Date ranges hold their last day.
struct CekSenetRaporKriter {
    QString cariKod;
    std::optional<QDate> vadeBas, vadeSon;
    std::optional<QDate> tarihBas, tarihSon;
    int durum = -1;
};
// The conditions after the select part (alias-free column names, bound).
SqlKosulu cekSenetRaporKosulu(CekSenetRaporu rapor, const CekSenetRaporKriter& k);

// The status choices of the criteria dialog for a report: item i > 0 picks
// status i - 1; the texts name that code as the report prints it.
QStringList cekSenetRaporDurumSecenekleri(CekSenetRaporu rapor);

// The report over the rows of `sql` (a select giving the columns of
// cekSenetRaporSecimi, in its order; its parameters bound from `kosul`):
// per row the columns of the report, the count, the total of TUTAR and
// `ortalamaVade` (the listing's "Ort Vade : " text, blank from the criteria
// dialog). `yatay` picks the landscape layout of the received-item reports.
// Throws DatabaseError.
report::Report cekSenetRaporu(const QSqlDatabase& db, CekSenetRaporu rapor, const QString& sql,
                              const SqlKosulu& kosul, const QString& ortalamaVade = QString(), bool yatay = false);
// The criteria dialog's report: the select part, the criteria, no order.
report::Report cekSenetRaporu(const QSqlDatabase& db, CekSenetRaporu rapor, const CekSenetRaporKriter& k);
// The criteria window's values ("cari", "vade", "tarih", "durum": the
// status combo's key, none for "Hepsi") as the criteria.
CekSenetRaporKriter cekSenetRaporKaynagi(const report::Criteria& secilen);

} // namespace darvo::portfolio
