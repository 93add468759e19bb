#pragma once
// The banded print-outs of the cash and bank cards: the cash general
// movement list (TF_Kasa_Genel_Faliyet_Raporu), the cash account list
// (TF_Kasa_Liste_Dokum), the bank statement ("BANKA HESAP EKSTRESİ") and the
// bank status report of TF_Banka_Kriter. Each is laid out from the rows the
// card lists, so the paper shows what the screen showed.

#include "core/Choices.h"
#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "treasury/BankaFisMetni.h"
#include "treasury/Hesap.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>

#include <optional>

namespace darvo::treasury {

// The movement's kind as the print-outs word it: `metin` of ISLEMKODU, of
// -1 when the row has none (the texts' own "undefined").
report::Expr islemKoduMetni(QString (*metin)(int));

// The balance an account carries into a period: BORC − ALACAK of its
// movements dated before `bas`; with `merkez`, that centre's only.
Decimal devirBakiyesi(const QSqlDatabase& db, HesapTuru tur, const QString& kod, const QDate& bas,
                      std::optional<int> merkez = std::nullopt);

// TF_Kasa_Genel_Faliyet_Raporu: the rows of the cash card's tab 3
// (KasaGenelHareket::listele) and their sums.
report::Report kasaGenelFaliyetRaporu(const report::FirmaBasligi& firma, report::SourcePtr hareketler,
                                      const HareketToplamlari& t);

// TF_Kasa_Liste_Dokum, "KASA LİSTESİ": the rows of tab 4 (KasaKart::listele)
// and their sums, a line per currency.
report::Report kasaListeDokumu(const report::FirmaBasligi& firma, report::SourcePtr kasalar,
                               const QList<ParaBirimiToplami>& toplamlar);

// What the statement's header tells of the account and the period.
struct BankaEkstreBasligi {
    QString kod, ad, sube, hesapNo, yetkili, telefon1, telefon2;
    bool tarihSiniri = false;
    QDate baslangic, bitis;
    Decimal devir;  // carried into the period; 0 without the date limit

    // The account's card and, with the date limit, its carried balance.
    static BankaEkstreBasligi oku(const QSqlDatabase& db, const QString& kod, const HareketFiltresi& f);
};

// The statement's rows from the movements the card's tab 2 lists: TARIHSAAT,
// ISLEMKODU, ISLEMTURU, TURADI (the line type's name), DOSYANO, ACIKLAMA,
// BORC, ALACAK and BAKIYE, the balance after the row running over the listed
// rows from `devir`.
std::shared_ptr<report::TableSource> ekstreSatirlari(const Dataset& hareketler, const Decimal& devir,
                                                     const QHash<int, QString>& turAdlari);
// BANKA_HAREKET_TIPLERI: TIP -> ADI.
QHash<int, QString> bankaHareketTipleri(const QSqlDatabase& db);

// "BANKA HESAP EKSTRESİ" over ekstreSatirlari()'s rows.
report::Report bankaHesapEkstresi(const report::FirmaBasligi& firma, const BankaEkstreBasligi& baslik,
                                  report::SourcePtr satirlar);

// TF_Banka_Kriter's "Yazdır": each account of the code range with the
// balance carried into the period, the period's debit and credit, and the
// closing balance.
struct BankaDurumKriteri {
    QString kodBas;  // empty: open
    QString kodBit;
    QDate baslangic;
    QDate bitis;     // the whole day included
};
// BANKAKODU, BANKAADI, SUBEADI, HESAPNO, DEVIR, BORC, ALACAK, KAPANIS in
// code order; every account of the range, also those without movements.
// The bank accounts as the criteria's code and name boxes offer them, in
// code order: code, name.
QList<QPair<QString, QString>> bankaHesaplari(const QSqlDatabase& db);
// The cash accounts likewise, for the cash card's code range.
QList<QPair<QString, QString>> kasaHesaplari(const QSqlDatabase& db);
// The accounts the slips' name boxes offer: every bank account; only the
// cash boxes (TIPI 0), as the cash slips take no other cash account.
Choices bankaAdlari(const QSqlDatabase& db);
Choices nakitKasaAdlari(const QSqlDatabase& db);
// The employees likewise (code, full name).
QList<QPair<QString, QString>> personelHesaplari(const QSqlDatabase& db);
std::shared_ptr<report::TableSource> bankaDurumSatirlari(const QSqlDatabase& db, const BankaDurumKriteri& k);
report::Report bankaSonDurumRaporu(const report::FirmaBasligi& firma, const BankaDurumKriteri& k,
                                   report::SourcePtr satirlar);

// The bank status report's query, of "Banka Kriter"'s values: "banka" (the
// account range), "tarih" (the period).
struct BankaDurumKaynagi {
    BankaDurumKriteri kriter;
    report::SourcePtr satirlar;
};
BankaDurumKaynagi bankaDurumKaynagi(const QSqlDatabase& db, const report::Criteria& secilen);
report::Report bankaSonDurumRaporu(const QSqlDatabase& db, const BankaDurumKaynagi& kaynak);

// The bank slips' print of "Banka Fiş Kriter": the condition on the slips
// (bankaFisKriterKosulu) of "no" (the visible numbers, compared as text),
// "tarih" (the ticked slip date), "banka" (the bank range), "ozelKod" and
// "tur" (0 every slip, 1 entry, 2 exit slips). BankaFisRaporlari's
// bankaBordroDokumu prints it.
SqlKosulu bankaFisKaynagi(const QSqlDatabase& db, const report::Criteria& secilen);
// The values every bank slip criteria window has: "no", "tarih", "banka",
// "ozelKod".
void bankaKriteriniOku(const report::Criteria& secilen, BankaKriteri& k);

} // namespace darvo::treasury
