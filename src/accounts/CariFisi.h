#pragma once
// The collection slip (TF_Cari_Giris_Fis, CARI_BORDRO.BORDROTIPI 1) and the
// payment slip (TF_Cari_Cikis_Fisi, BORDROTIPI 2) of a current account: one
// Document (document/Document.h) over CARI_BORDRO and CARI_BORDRO_HAREKET,
// filtered to the slip's kind, with the steps a line goes through column by
// column. No widgets: the windows forward their events here, tests drive
// the same calls.
//
//   CariFisi fis(db, CariFisTuru::Tahsilat);
//   fis.belge().open();
//   fis.belge().activate(true);             // from the menu: a new slip
//   fis.belge().header().setValue("CARIKOD", "C1");
//   fis.belge().proposeNumber();
//   fis.belge().enterLines();               // saves the header, starts a line
//   fis.turSecildi("0");                    // the popup's answer: cash
//   fis.sutunAdimi(cariSutun::Kasa, ad);     // the cash-box picker
//   fis.belge().lines().setValue("TUTARI", Decimal::parse("100").value());
//   fis.belge().lines().post();             // the database posts the rest
//
// The database posts the account, cash and portfolio movements and fills
// BORDRONO and the totals; this class writes the rows and says the
// warnings that follow a saved line.

#include "document/FisListesi.h"
#include "document/ParaFisi.h"
#include "accounts/CariFisMetni.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::accounts {

enum class CariFisTuru { Tahsilat = 1, Tediye = 2 };

// The line kinds (CARI_BORDRO_HAREKET.ISLEMKODU = CARI_BORDRO_TIPLERI.TIP).
namespace cariSatir {
constexpr int Nakit = 0;
constexpr int Cek = 1;
constexpr int Senet = 2;
constexpr int Dekont = 3;
constexpr int Virman = 4;
constexpr int Visa = 5;
} // namespace cariSatir

// The grid's columns as the user counts them; the steps below name the
// column the cursor goes to.
namespace cariSutun {
constexpr int Hareket = 1;
constexpr int Kasa = 2;
constexpr int Portfoy = 3;
constexpr int Aciklama = 4;
constexpr int Vade = 5;
constexpr int Tutar = 6;
constexpr int ParaBirimi = 7;
constexpr int Kur = 8;
constexpr int Net = 9;
// The field of a column (ISLEMKODU .. PARAKUR); empty for the net amount.
QString alan(int sutun);
} // namespace cariSutun

// The two portfolio accounts whose items a payment slip endorses; with any
// other cash account it pays with the firm's own cheque or note.
inline const QString CekPortfoyu = QStringLiteral("0003");
inline const QString SenetPortfoyu = QStringLiteral("0005");

// The texts and values in which the two slips differ.
struct CariFisTanim {
    CariFisTuru tur;
    QString pencere;        // "Cari  Giriş Fişi"
    QString baslik;         // the red banner
    QString aciklama;       // "TAHSİLAT MAKBUZU"
    QString nakitAciklama;  // "NAKİT TAHSİLAT"
    QString dekontAciklama; // "Cari Alacak Dekontu"
    QString virmanEki;      // " / VİRMAN "
    QString belgeEki;       // " Tahsilat Kaydı": a slip made for an invoice
    QString ipucu;          // "F7 Çoklu Evrak Oluştur  -  F8 Çoklu Visa", on the panel
    QString cubukIpucu;     // the same keys on the navigator bar, spaced as the bar has them
    QString formSinifi;     // "TF_Cari_Giris_Fis"
    QString listeBasligi;   // "Cari Tahsilat Fiş liste"
    QString sablonDugmesi;  // "Tahsilat Fişi "
    int sablonTuru;         // 23 / 22
};
const CariFisTanim& cariFisTanim(CariFisTuru tur);

// How the slips of a kind are stored, numbered and guarded.
DocumentSpec cariFisiTanimi(CariFisTuru tur);

// The user's series of the kind: CARITAHSILATFISSERINO (collection) or
// CARIFISSERINO (payment); empty when unset.
QString kullaniciCariFisSerisi(const QSqlDatabase& db, CariFisTuru tur);

// A slip made for another document (a sales invoice, a stock exit slip):
// its account, date and the document's description.
struct BelgeOdemesi {
    QString cariKod;
    QDate tarih;
    QString aciklama;
};

// The filters of a slip list (TF_Cari_Giris_Fis_Liste, TF_Cari_Cikis_Fisi_Liste):
// the account, the period and BORDRONO from and to, compared as text.
using CariFisListeFiltresi = FisListeFiltresi;

// The slips of a kind under the filters, newest first (date, then number),
// with INDEXNO, BORDRONO, TARIH, CARIKOD, ADISOYADI, ACIKLAMA, TOPLAMTUTAR.
void cariFisListele(Dataset& ds, CariFisTuru tur, const CariFisListeFiltresi& f);
// The listed slips' TOPLAMTUTAR summed.

class CariFisi : public ParaFisi {
public:
    CariFisi(const QSqlDatabase& db, CariFisTuru tur);
    ~CariFisi() override;

    CariFisTuru tur() const { return m_tur; }
    const CariFisTanim& tanim() const { return cariFisTanim(m_tur); }

    // Starts a slip for another document: the account, date and
    // description + belgeEki, and the number proposed in the user's series.
    // The new-slip mode is off, as for any slip not opened as a new one.
    void belgedenBasla(const BelgeOdemesi& b);

    // The popup asked again for a line being entered (an Enter held with a
    // modifier on the collection slip): a kind replaces the line's kind;
    // Esc or F2 in the popup leave the line as it is. True when it changed.
    bool turDegistir(const QString& cevap);

    // One pass of the column steps, run when the cursor has moved into
    // `sutun` of a line being entered or edited: the picker or prompt of the
    // column and kind, then the guards. Returns the column the cursor is to
    // be in afterwards (the same when it stays), or nullopt when a step was
    // cancelled and the pass ended. `cariAdi` is the account name as the
    // slip shows it.
    std::optional<int> sutunAdimi(int sutun, const QString& cariAdi);

    // The steps one by one (sutunAdimi runs them in order).
    // Column 2: the cash-account picker preset to the kind's type; the box's
    // currency and the day's rate. False when nothing was chosen.
    bool kasaSec();
    // Column 3: what the kind fills in; the column to go to, or nullopt
    // when the pass ends without one (an endorsement with nothing marked).
    std::optional<int> portfoyAdimi(const QString& cariAdi);
    // Column 5: the due date prompt; nullopt when cancelled.
    std::optional<int> vadeAdimi();

    // Payment slip: a line of an endorsed portfolio item takes no typing.
    bool satirKilitli() const;
    // The kind column: the cash-account picker waits for the user's move
    // into its column.
    QString turdanSonrakiAlan() const override { return QStringLiteral("ISLEMKODU"); }

    // The account's name (ADISOYADI) and the values the warnings read.
    QString cariAdi(const QString& cariKod) const;

    // The day's VISA_GUN of a card bank account (0 when it has none).
    int visaGunu(const QString& bankaKodu) const;

    // What the text page of this slip prints, read from the database.
    CariFisBilgisi dokumBilgisi(qint64 indexNo) const;

private:
    void uyar(const QString& metin);
    void satirKaydedildi(Dataset& satir);
    void satirBirakildi(Dataset& satir);
    std::optional<int> ciroAdimi(int tur, const QString& cariAdi);

    CariFisTuru m_tur;
};

} // namespace darvo::accounts
