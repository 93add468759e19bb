#pragma once
// The three cheque and note operation slips, without widgets: the
// transaction slip with one current account (TF_Cek_senet,
// CEKSENET_ISLEMLERI), the bulk slip over many accounts (TF_Cek_senet_Toplu,
// CEKSENET_ISLEMLERI_TOPLU) and the bank slip of one bank account
// (TF_Banka_Cek_senet, BANKA_CEKSENET_ISLEMLERI). Each is one Document
// (document/Document.h) keyed and numbered by DOSYANO, which the database
// gives when the slip is saved; the lines are keyed by INDEXNO.
//
//   CekSenetFisi fis(db, CekSenetFisTuru::Islem, port);
//   fis.belge().open();
//   fis.belge().activate(true);
//   fis.belge().header().setValue("CARIKOD", "C1");
//   fis.belge().enterLines();
//   fis.belge().lines().setValue("ISLEMTIPI", 2);
//   fis.evrakYaz(secilenler, "K1");        // one line per marked item
//
// The database applies each line to its item and posts the movements
// (schema/0208_cheque_operations.sql, docs/PORTFOLIO.md "The operation
// slips"); it also refuses an item that is not where the type takes it.

#include "accounts/AccountSlipPicks.h"
#include "db/Decimal.h"
#include "document/Document.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::portfolio {

enum class CekSenetFisTuru { Islem, Toplu, Banka };

// How each slip is stored, numbered and guarded: rights "a061" (the bank
// slip's lines "a072"), the header's rights asked while its TOPLAMTUTAR is
// above 0 and a line's while its TUTAR is, the back-date lock "a061"
// ("a051" on the bank slip).
DocumentSpec cekSenetFisiTanimi(CekSenetFisTuru tur);

// The list an operation type picks its items from.
enum class CekSenetSecici {
    Yok,               // no picker: the number is typed
    VerilenCekler,     // firm cheques (CEKLER_VERILEN, CEKNO)
    VerilenSenetler,   // firm notes (SENETLER_VERILEN, INDEXNO)
    AlinanCekler,      // received cheques (CEKLER_ALINAN, PORTFOYNO)
    AlinanSenetler,    // received notes (SENETLER_ALINAN, PORTFOYNO)
    CiroluCekler,      // received cheques endorsed to the account
    CiroluSenetler,    // received notes endorsed to the account
    BankaCekleri,      // firm cheques drawn on the slip's bank (TF_Cek_Secim)
    BankadakiCekler,   // received cheques lodged at the slip's bank
    BankadakiSenetler, // received notes lodged at the slip's bank
};

// What a line of one type takes: its picker, the statuses of the items it
// offers (what the database accepts), and the kind of cash account the line
// asks for (KASA.TIPI: 0 cash box, 1 cheque portfolio, 2 note portfolio;
// nullopt: none). Whether the picker is held to the slip's account, to its
// bank, or lists every account's items, follows from the slip.
struct CekSenetIslemTipi {
    int tip = 0;
    CekSenetSecici secici = CekSenetSecici::Yok;
    QList<int> durumlar;
    std::optional<int> kasaTuru;
    bool cek = true;          // a cheque (else a note)
    bool hesabaBagli = false; // held to the slip's account (CARIKOD) or bank (BANKAKOD)
    // The type's name on this slip (its grid, popup and prints): the
    // seeded names of CEKSENET_HAREKET_TIPLERI fit the bulk slip only, so
    // each slip names its types itself.
    QString adi;
};

// The types a slip has, in order; the others the database refuses.
const QList<CekSenetIslemTipi>& cekSenetIslemTipleri(CekSenetFisTuru tur);
// One type of a slip; nullopt when the slip has no such type.
std::optional<CekSenetIslemTipi> cekSenetIslemTipi(CekSenetFisTuru tur, int tip);
// The name of a type on a slip; empty for a type the slip does not have.
QString cekSenetIslemTipiAdi(CekSenetFisTuru tur, int tip);

// The rules of one slip, talking to the user through a UserPort.
class CekSenetFisi {
public:
    CekSenetFisi(const QSqlDatabase& db, CekSenetFisTuru tur, UserPort& port);
    ~CekSenetFisi();

    CekSenetFisTuru tur() const { return m_tur; }
    Document& belge() { return *m_belge; }
    // Hands the document to a window that owns it from then on
    // (DocumentForm); this object keeps using it and must go first.
    std::unique_ptr<Document> belgeyiVer() { return std::move(m_sahip); }
    // The window's port, once the window exists.
    void portuDegistir(UserPort& port) { m_port = &port; }

    // The items marked in a picker become lines of the type of the line
    // being entered, one per item in marking order, each stored as it is
    // filled (the bulk slip's line takes the item's account, the cash types
    // `kasaKodu`). An item the database refuses (another workstation moved
    // it meanwhile) is told with the database's reason: its line is
    // dropped, the fill stops there, and the lines stored before it stay.
    // Returns the lines stored.
    int evrakYaz(const QList<SecilenEvrak>& secilen, const QString& kasaKodu = QString());
    // True while evrakYaz() appends lines: the new lines skip the type popup.
    bool dolduruluyor() const { return m_dolduruluyor; }

    // ---- the line being entered, as the window asks ----
    // The types the popup offers, with their names on this slip.
    QList<QPair<int, QString>> popupTurleri() const;
    // The popup's answer (Document::answerLineKind): a type, "kay", or
    // empty, which drops the line. True when a type was written.
    bool turSecildi(const QString& cevap);
    // The type of the line being entered; nullopt when none is, or the
    // slip has no such type.
    std::optional<CekSenetIslemTipi> satirTipi();
    // Whether the line being entered asks for a cash account.
    bool kasaSorulur();
    // The cash-account picker of the line's kind: the chosen code goes
    // into KASAKODU; a cancelled picker empties it. True when one was chosen.
    bool kasaSec();
    // The picker of the line's type, held to the slip's account or bank:
    // the items marked become lines (evrakYaz, with the line's cash
    // account). The lines stored; nullopt when the type has no picker or
    // nothing was marked (the line stays as it was).
    std::optional<int> evrakSec();
    // The column the cursor goes to after a fill: the description on the
    // bank slip's lodged items, else the type.
    QString doldurmaSonrasiAlan(int tip) const;

    // The slip's account or bank by name (CARI_BASLIK.ADISOYADI,
    // BANKA.BANKAADI); empty when there is none. The bulk slip names none.
    QString hesapAdi(const QString& kod) const;

private:
    QSqlDatabase m_db;
    CekSenetFisTuru m_tur;
    UserPort* m_port;
    std::unique_ptr<Document> m_sahip;  // until belgeyiVer()
    Document* m_belge;
    bool m_dolduruluyor = false;
};

// The slips of one kind the finders list (F10): an account or bank (not
// on the bulk slip), a special code, a period and a range of slip numbers,
// compared as numbers (5 to 7 does not take 50; a bound that is no number
// lists nothing). Every value is bound.
struct CekSenetFisFiltresi {
    QString hesapKodu;
    QString ozelKod;
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;          // the whole end day is listed
    QString noBaslangic;
    QString noBitis;
};
// Opens `ds` on DOSYANO, TARIH, OZELKOD, ACIKLAMA, TOPLAMTUTAR, and the
// account (CARIKOD, HESAPADI) or bank (BANKAKOD, HESAPADI, SUBEADI), newest
// first (the bank slip's by date, then number).
void cekSenetFisleriniListele(Dataset& ds, CekSenetFisTuru tur, const CekSenetFisFiltresi& f);


// The received items of an account still in play (status 0, 1, 3, 4 or 5):
// how many and their sum, printed under the transaction slip as "Kalan Çek
// Sayısı" / "Kalan Çek Tutarı" (and the notes').
struct KalanEvrak {
    int adet = 0;
    Decimal tutar;
};
KalanEvrak kalanEvrak(const QSqlDatabase& db, const QString& cariKod, bool cek);

// The average maturity of items, in days from `gun`, weighted by amount
// (an overdue item counts its days negative), rounded to whole days;
// nullopt when there is none or the amounts sum to 0.
struct VadeliTutar {
    Decimal tutar;
    QDate vade;
};
std::optional<qint64> ortalamaVadeGunu(const QList<VadeliTutar>& kalemler, const QDate& gun);
// The same of sums already made: the amounts times their days from the day,
// over the amounts (portfolio/CekSenetListesi.cpp).
std::optional<qint64> ortalamaVadeGunu(const Decimal& agirlikliGun, const Decimal& toplam);

} // namespace darvo::portfolio
