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
#include <optional>

namespace darvo {
class Dataset;
class UserPort;
} // namespace darvo

namespace darvo::edocs {

// What the taxpayer query found.
enum class MukellefSonucu {
    Yapilamadi, // no connection, no tax number or no session: the card's type stands
    Uyumlu,     // the answer matches the card
    Farkli,     // a real answer differing from the card (warned)
};

class SatisFaturasiEBelge {
public:
    // `baslik` is the invoice header (FATURA) the window shows.
    SatisFaturasiEBelge(QSqlDatabase db, Dataset& baslik, UserPort& port, QString kokKlasor);

    // The data folder the documents go under.
    void setKokKlasor(const QString& kok) { m_kok = kok; }
    // Opens a file for the user (the desktop's viewer by default).
    std::function<void(const QString& dosya)> dosyaAcici;
    // Prints a paper invoice (F9 of a paper invoice).
    std::function<void(qint64 indexNo)> yazdirici;
    // Shows a document laid out by its stylesheet (HTML); `pdf` is where
    // the window saves it as PDF when asked. Without one nothing is shown.
    std::function<void(const QByteArray& html, const QString& baslik, const QString& pdf)> gorunumGosterici;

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
    // A currency chosen: its code, and the day's rate when there is one;
    // without one the user is told and types the rate.
    void paraBirimiSecildi(const QString& kodu);
    // The SGK and payment blocks' values from the firm and the customer.
    void sgkDoldur();
    void odemeDoldur();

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
    std::unique_ptr<TEFaturaEDM> oturum(QString& hata);
    void ac(const QString& dosya);

    QSqlDatabase m_db;
    Dataset& m_baslik;
    UserPort& m_port;
    QString m_kok;
    QString m_mukellefiyet;
};

} // namespace darvo::edocs
