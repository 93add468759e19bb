#pragma once
// The three cheque and note operation slips, without widgets: the
// transaction slip with one current account (TF_Cek_senet,
// CEKSENET_ISLEMLERI), the bulk slip over many accounts (TF_Cek_senet_Toplu,
// CEKSENET_ISLEMLERI_TOPLU) and the bank slip of one bank account
// (TF_Banka_Cek_senet, BANKA_CEKSENET_ISLEMLERI). Each is one Document
// (document/Document.h) keyed and numbered by DOSYANO, which the database
// gives from the slip's generator; the lines are keyed by INDEXNO.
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
};

// The types a slip has, in order; the others the database refuses.
const QList<CekSenetIslemTipi>& cekSenetIslemTipleri(CekSenetFisTuru tur);
// One type of a slip; nullopt when the slip has no such type.
std::optional<CekSenetIslemTipi> cekSenetIslemTipi(CekSenetFisTuru tur, int tip);

// The rules of one slip, talking to the user through a UserPort.
class CekSenetFisi {
public:
    CekSenetFisi(const QSqlDatabase& db, CekSenetFisTuru tur, UserPort& port);
    ~CekSenetFisi();

    CekSenetFisTuru tur() const { return m_tur; }
    Document& belge() { return *m_belge; }

    // The items marked in a picker become lines of the type of the line
    // being entered, one per item in marking order, each stored as it is
    // filled (the bulk slip's line takes the item's account, the cash types
    // `kasaKodu`). An item the database refuses (another workstation moved
    // it meanwhile) is told with the database's reason: its line is
    // dropped, the fill stops there, and the lines stored before it stay.
    // Returns the lines stored.
    int evrakYaz(const QList<SecilenEvrak>& secilen, const QString& kasaKodu = QString());

private:
    QSqlDatabase m_db;
    CekSenetFisTuru m_tur;
    UserPort& m_port;
    std::unique_ptr<Document> m_belge;
};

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
