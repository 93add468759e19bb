#pragma once
// The bank entry slip (TF_Banka_Giris_Fisi, BANKA_BORDRO.BORDROTIPI 1) and
// the bank exit slip (TF_Banka_Cikis_Fisi, BORDROTIPI 2): one Document
// (document/Document.h) over BANKA_BORDRO and BANKA_BORDRO_HAREKET, filtered
// to the slip's kind, with the rules of the bank slips' lines. No widgets:
// the forms forward their events here, tests drive the same calls.
//
//   BankaFisi fis(db, BankaFisTuru::Giris);
//   fis.belge().open();
//   fis.belge().activate(true);               // from the menu: a new slip
//   fis.belge().header().setValue("BANKAKOD", "B1");
//   fis.belge().proposeNumber();
//   fis.belge().enterLines();                 // saves the header, starts a line
//   fis.turSecildi("1");                      // the popup's answer: cheques
//   fis.ilgiliSec();                          // the portfolio picker: a line per cheque
//
// The database posts, refuses and moves the items (schema/0156_bank_slips.sql);
// the checks here say the refusals in the slip's words before the row is
// written.

#include "core/Pickers.h"
#include "document/ParaFisi.h"
#include "treasury/TreasuryPicks.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::treasury {

enum class BankaFisTuru { Giris = 1, Cikis = 2 };

// The line kinds (BANKA_HAREKET_TIPLERI.TIP): what the line's PORTFOYNO names.
namespace bankaSatir {
constexpr int Nakit = 0;     // a cash box (KASAKODU)
constexpr int Cek = 1;       // a received cheque's portfolio number
constexpr int Senet = 2;     // a received note's portfolio number
constexpr int Dekont = 3;    // nobody
constexpr int Virman = 4;    // another bank account
constexpr int Cari = 5;      // a current account
constexpr int Personel = 6;  // an employee (exit slips)
constexpr int Gider = 7;     // an expense card (exit slips)
} // namespace bankaSatir

// The texts and values in which the two slips differ.
struct BankaFisTanim {
    BankaFisTuru tur;
    QString pencere;        // "Banka Giriş Fişi"
    QString baslik;         // the title line
    QString dekont;         // a bank advice line's description
    QString listeBasligi;   // "Banka Giriş Fişi Liste"
    QString formSinifi;     // "TF_Banka_Giris_Fisi"
};
const BankaFisTanim& bankaFisTanim(BankaFisTuru tur);

// How the slips of a kind are stored, numbered and guarded.
DocumentSpec bankaFisiTanimi(BankaFisTuru tur);

// The user's bank entry series (USERS.BANKAFISSERINO) and linked employee
// (USERS.BAGLI_PERSONEL); empty when unset.
QString kullaniciBankaSerisi(const QSqlDatabase& db);
QString kullaniciPersoneli(const QSqlDatabase& db);

class BankaFisi : public ParaFisi {
public:
    BankaFisi(const QSqlDatabase& db, BankaFisTuru tur);
    ~BankaFisi() override;

    BankaFisTuru tur() const { return m_tur; }
    const BankaFisTanim& tanim() const { return bankaFisTanim(m_tur); }

    // The kinds the line-kind popup offers: the entry slip 0 to 5, the exit
    // slip 0 to 7.
    QList<int> popupTurleri() const override;
    // A kind chosen or typed into the grid; an employee or expense line on
    // an entry slip is refused with its message and the line dropped.
    bool turYaz(int tur) override;
    // The cash column for a cash line, else the counterpart (PORTFOYNO).
    QString turdanSonrakiAlan() const override;
    // True when the line's amount, due date and currency come from its item
    // (a cheque or note line): the grid shows them read-only.
    bool evrakSatiri() const;

    // Entering the counterpart column of the line being entered: the picker
    // of the line's kind, its answer written (below). For cheques and notes
    // every marked item becomes a line of its own. False when nothing was
    // chosen or the kind has no picker; a bank advice line gets its text.
    bool ilgiliSec();
    // The answers of the pickers, as ilgiliSec writes them.
    void kasaYaz(const QString& kasaKodu, int paraBirimi);
    void virmanYaz(const QString& bankaKodu, const QString& aciklama);
    // A current account, an employee or an expense card: the code, and the
    // description made of the first 15 letters of its name, the slip bank's
    // name and account number, cut to 40.
    void karsiYaz(const QString& kod, const QString& ad);
    // The items marked in a picker, one line each, in marking order, the
    // lines appended skipping the kind popup; the last empty line is
    // dropped. Returns the lines written.
    int evrakYaz(const QList<SecilenEvrak>& secilen);

    // The lodged-item picker's arguments for this slip's bank.
    LodgedItemPicker::Args evrakSecimArgs(bool cek) const;

    // Entering the due date of a line that is not a cheque or note: the date
    // prompt with the slip's date. False when cancelled.
    bool vadeSec();
    // Alt+Down in the amount or currency column: a currency other than the
    // lira takes the line's currency and rate, the lira leaves both.
    void kurSecildi(int paraBirimi, const Decimal& kur);

    // "name / branch / account number" of a bank, and its parts.
    struct BankaBilgisi {
        QString adi, sube, hesapNo, yetkili;
    };
    BankaBilgisi banka(const QString& bankaKodu) const;
    // An employee's name; "<Seçimsiz>" for none.
    QString personelAdi(const QString& personelKodu) const;

private:
    void satirKontrol(Dataset& satir) override;
    // The picker of a party: a code chosen is written with its name (karsiYaz).
    template <class Picker, class Secim>
    bool karsiSec(QString Secim::*kod, QString Secim::*ad)
    {
        const auto c = Pickers::pick<Picker>();
        if (!c || ((*c).*kod).isEmpty())
            return false;
        karsiYaz((*c).*kod, (*c).*ad);
        return true;
    }

    BankaFisTuru m_tur;
};

// The description of a transfer to or from a party: the first 15 letters of
// its name, " / ", the bank's name, " / ", the bank's account number, cut to
// 40 letters.
QString karsiAciklamasi(const QString& ad, const QString& bankaAdi, const QString& hesapNo);

} // namespace darvo::treasury
