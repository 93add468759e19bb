#pragma once
// The e-invoice side of the sales invoice without its window: the actions
// of its buttons, "(F)" menu and F9, and the rules of its e-invoice header
// fields. The window (src/edocs/forms/EFaturaPaneli) binds and forwards.
//
// Actions that change the invoice (queue, draft, approve and send) need
// the sales invoice's change right ("a052" "D"). "Sent" is read from the
// sending state, not from an empty ETTN. Every integrator session is
// closed on every path; a failed login is told as "E Fatura Servis
// Bağlantı Hatası".

#include "edocs/EFaturaGonderimi.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {
class Dataset;
class UserPort;
} // namespace darvo

namespace darvo::edocs::edm {
enum class INVOICE_CONTENT_TYPE;
} // namespace darvo::edocs::edm

namespace darvo::edocs {

// What the taxpayer query found.
enum class MukellefSonucu {
    Yapilamadi, // no connection, no tax number or no session: the card's type stands
    Uyumlu,     // the answer matches the card
    Farkli,     // a real answer differing from the card (warned)
};

// The three blocks shown over the header; at most one at a time.
enum class EkBlok {
    Yok,
    Sgk,     // SGK additional type, taxpayer code and name, file number, period
    Odeme,   // payment means, channel, IBAN, spending unit's tax number
    Siparis, // the buyer's order number and date
};

// What the header shows of its withholding definition (all empty without one).
struct TevkifatGosterimi {
    QString kodu;
    QString kesirli; // "5/10"
    QString adi;
};

class SatisFaturasiEBelge {
public:
    // `baslik` is the invoice header (FATURA) the window shows. While it is
    // edited, a rate (E_FATURA_KURDEGERI) made empty, 0 or below becomes 1.
    SatisFaturasiEBelge(QSqlDatabase db, Dataset& baslik, UserPort& port, QString kokKlasor);

    // The data folder the documents go under.
    void setKokKlasor(const QString& kok) { m_kok = kok; }
    // The warning the user must tick before closing it (a customer's
    // registration differing from the card); the port's warning by default.
    std::function<void(const QString& baslik, const QString& mesaj)> zorunluUyari;
    // Opens a file for the user (the desktop's viewer by default).
    std::function<void(const QString& dosya)> dosyaAcici;
    // Prints a paper invoice (F9 of a paper invoice).
    std::function<void(qint64 indexNo)> yazdirici;
    // Shows a document laid out by its stylesheet (HTML); `pdf` is where
    // the window saves it as PDF when asked. Without one nothing is shown.
    std::function<void(const QByteArray& html, const QString& baslik, const QString& pdf)> gorunumGosterici;
    // The amount in words of the saved invoice (YAZIILE from the total the
    // database computed). A withholding choice changes the total: the
    // header is saved first, then this runs. Without one the header stays
    // as edited.
    std::function<void()> yaziIleYenile;

    // ---- actions (4.104) ----
    bool taslakGonder(bool numarali);
    bool onaylaGonder();
    // Paper: print. Electronic: send first unless sent, then the stored
    // PDF or the integrator's.
    void goruntule();
    void xmlIndir();
    bool durumGuncelle();
    void numaraMusaitMi();
    void numaraDetayi();
    // Builds the draft UBL for a local preview (with the user's XSLT when
    // the series row names one), opens it and queues the invoice. False
    // when it was queued already, is sent or claimed, or the build failed.
    bool kuyrugaGonder();
    MukellefSonucu mukellefSorgula(bool mesajGorunsun);
    // A written UBL file shown through its own stylesheet, else the one the
    // user's invoice series names (FATURA_SERI.XSLT_DOSYASI). False after
    // telling why when neither works.
    bool yerelGorunum(const QString& xmlDosyasi);
    // A customer chosen on the header: the query without its message when
    // the settings switch the automatic query on; nullopt when it is off.
    std::optional<MukellefSonucu> cariSecildi();
    // "EFATURA", "EARSIV" or empty: the last query's answer.
    const QString& cariEFaturaMukellefiyeti() const { return m_mukellefiyet; }
    static QString mukellefBilgisi(const QString& mukellefiyet);

    // ---- header fields (4.105) ----
    // The scenarios that allow `tip`; for an e-archive invoice those of the e-archive.
    QStringList senaryolar(const QString& tip, int gonderimSekli) const;
    // Leaving the type box while the header is edited.
    void tipDegisti(const QString& tip);
    static bool sgkGorunur(const QString& tip);
    static bool istisnaAcik(const QString& tip, bool gonderimKutusuAcik);
    static bool tevkifatAcik(const QString& tip, bool gonderimKutusuAcik);
    // A currency chosen: the header takes the code and is saved, then the
    // day's rate is looked up in edit mode again. True when the rate was
    // set (the local currency's is 1); false when the currency has no rate
    // for the invoice's date, which the user is told and types.
    bool paraBirimiSecildi(const QString& kodu);
    // The SGK and payment blocks' values from the firm and the customer;
    // only what is still empty is filled, so reopening a block keeps what
    // the user typed.
    void sgkDoldur();
    void odemeDoldur();

    // The withholding definition chosen (the pick or either of the two
    // lists); 0 or below clears it. The rate kept in TEVORAN is the divisor
    // the database's totals read ("5/10" gives 2: half the VAT is withheld;
    // "0/b" withholds nothing and keeps 0). The total changes with it, so
    // the amount in words is refreshed (see yaziIleYenile).
    void tevkifatSecildi(qint64 tanim);
    TevkifatGosterimi tevkifat() const;
    // The exemption code and its text chosen; an empty code clears both.
    void istisnaSecildi(const QString& kodu, const QString& aciklamasi);

    // The blocks. A block's button shows it (hiding the others), or hides it
    // when it is the one shown; showing the SGK or payment block while the
    // header is edited fills its values. Returns the block now shown.
    EkBlok blokDugmesi(EkBlok blok);
    EkBlok acikBlok() const { return m_blok; }
    // "Kaydet ": the block is hidden, its values stay in the header.
    void blokKaydet() { m_blok = EkBlok::Yok; }
    // "Temizle": empties the block's columns; only while the header is edited.
    static bool temizlenebilir(const Dataset& baslik);
    void blokTemizle(EkBlok blok);
    // Leaving the scenario box: the SGK block opens for the type "SGK"
    // while the header is edited.
    EkBlok senaryodanCikis();
    // Leaving the payment date: the payment block opens for the type "SGK"
    // or the scenario "KAMU".
    EkBlok odemeTarihindenCikis();
    static bool odemeBlokuGerekir(const QString& tip, const QString& senaryo);

    // The sending state shown under "Durumu", and the newest status comment.
    QString durumu() const;
    QString durumYorumu() const;

private:
    // The bytes of the stylesheet the user's invoice series names; empty without one.
    QByteArray kullaniciXslt() const;
    qint64 indexNo() const;
    int gonderimSekli() const;
    bool degistirebilir();
    void kaydet();
    void yenile();
    void tutarYazisiYenile();
    std::unique_ptr<TEFaturaEDM> oturum(QString& hata);
    void ac(const QString& dosya);
    // The invoice saved and sent approved (TaslakOnaylaGonder): false, told,
    // when it may not be changed or the sending failed; else the service's
    // message and the outcome.
    bool kaydedipGonder(QString& mesaj, GonderimSonucu& sonuc);
    // The sent invoice's file in the e-invoice folder, by its extension.
    QString gidenDosyasi(const QString& uzanti) const;
    // Opens the sent invoice's file, or has the integrator send it in `tur`
    // (it opens or keeps what it fetched). False when the service gave
    // nothing, with its message in `mesaj`; true too when no session could
    // be made (the user has been told).
    bool gidenBelgeyiAc(edm::INVOICE_CONTENT_TYPE tur, const QString& uzanti, QString& mesaj);

    QSqlDatabase m_db;
    Dataset& m_baslik;
    UserPort& m_port;
    QString m_kok;
    QString m_mukellefiyet;
    EkBlok m_blok = EkBlok::Yok;
    // The header's hooks look at it; they do nothing once the rules are gone.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};

} // namespace darvo::edocs
