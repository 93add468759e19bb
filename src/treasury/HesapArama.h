#pragma once
// The search under the cash, bank and personnel pickers ("Kasa Listesi",
// "Banka Listesi", "Personel Seçim").
//
// The list is filtered by what is typed into the code and name fields,
// matched from their start with the letter case folded the Turkish way
// ("i" finds "İzmir", "ı" finds "Işık"), and by the status choice; the cash
// picker also by the account kind and, when the caller asks, the currency;
// the bank picker shows only the deposit
// and card accounts (KREDI 0), POS or company-card accounts only when asked.
// Typed text travels as a bound value, so a quote in it is just a quote.

#include "db/Dataset.h"
#include "treasury/Hesap.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

struct HesapAramaKriteri {
    using Durum = AktiflikDurumu;

    QString kod;
    QString ad;     // cash and bank: the name; personnel: the first name
    QString soyad;  // personnel: the surname
    Durum durum = Durum::Aktif;
    // Cash: the kind chosen in the list ("<Hepsi>": none), and a kind the
    // caller fixes (the invoice wants cash boxes only).
    std::optional<int> tip;
    std::optional<int> sabitTip;
    // Cash: only the accounts of this currency (KUR_BASLIK.KURNO; an account
    // without one is in the lira, 0).
    std::optional<int> paraBirimi;
    // Cash: a box left out (a transfer line never offers the slip's own).
    QString haricKod;
    // Bank: only POS accounts (VISA 1), only company-card accounts.
    bool sadeceVisa = false;
    bool sadeceFirmaVisa = false;
    // Bank: the card-account pickers. Card accounts are offered whatever
    // their credit flag, and a company card's description carries its card
    // number after the bank's name.
    bool kartHesaplari = false;
    QString sube;     // bank: SUBEADI
    QString hesapNo;  // bank: HESAPNO
};

struct HesapSecimi {
    QString kod;
    QString ad;
    int tip = 0;         // cash kind
    int paraBirimi = 0;  // cash currency
    QString aciklama;    // bank: name, branch and account number joined by " / "
    qint64 indexNo = 0;  // personnel: INDEXNO
    Decimal maas;        // personnel: the monthly salary
    bool operator==(const HesapSecimi&) const = default;
};

class HesapArama {
public:
    HesapArama(const QSqlDatabase& db, HesapTuru tur);
    HesapArama(const HesapArama&) = delete;
    HesapArama& operator=(const HesapArama&) = delete;

    HesapTuru tur() const { return m_tur; }
    // The code and name columns of the list (KASAKODU, KASAADI; ...).
    QString kodKolonu() const;
    QString adKolonu() const;

    // The list. Cash: KASAKODU, KASAADI, BAKIYE, TIPI, TIPADI, PBIRIMI, AKTIF.
    // Bank: BANKAKODU, BANKAADI, SUBEADI, HESAPNO, BAKIYE, AKTIF, VISA_KARTNO.
    // Personnel: PERSONELKODU, ADISOYADI, GOREVI, BAKIYE, MAAS, AKTIF, INDEXNO.
    Dataset& liste() { return m_liste; }
    void ara(const HesapAramaKriteri& kriter);
    // The current row; none when nothing is listed.
    std::optional<HesapSecimi> sec() const;

    // The cash kinds (KASA_TIPLERI) as (INDEXNO, name), by number.
    static QList<QPair<QVariant, QString>> kasaTipleri(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    HesapTuru m_tur;
    Dataset m_liste;
    bool m_firmaKarti = false;  // the list is of company cards
};

} // namespace darvo::treasury
