#pragma once
// What a session with the integrator does the same on its e-invoice and its
// e-dispatch port: the request header, one call at a time, the failure of a
// call turned into a Turkish message with the password and the session id
// masked, login, logout and the taxpayer query. TEFaturaEDM and
// TEIrsaliyeEDM sit on it; each is told its port kind once, and the shared
// calls go to that port.
//
// Every request opens a fresh port, so a changed address takes effect with
// the next request. While a call waits, a second call of the same session is
// refused. A session that still holds a session id logs out when it is
// dropped. The session id and the password appear in no message.

#include "edocs/EFatura.h"
#include "edocs/EdmOrtakKayitlari.h"
#include "edocs/EdmTasima.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

// Which of the integrator's two services a session talks to.
enum class EdmPortTuru { EFatura, EIrsaliye };

// One registered e-document mailbox of a taxpayer.
struct TMukellefDurum {
    QString GibUserTYPE, GibUserALIAS, GibUserUNIT;
};

// The request header's fixed texts.
inline const QString kUygulamaAdi = QStringLiteral("DARVO Ticari Sistem Yazılımı");
inline const QString kMukellefSorguUygulamaAdi = QStringLiteral("Darvo QX E-Belge Sistemi");
inline const QString kKanalAdi = QStringLiteral("DARVO YAZILIM");

// The explanation of a GIB status code; empty for a code the table lacks.
QString gibDurumAciklamasi(int kod);

// Writes `icerik` to `yol` whole or not at all; false with a Turkish
// message in `hata`.
bool edmDosyaYaz(const QString& yol, const QByteArray& icerik, QString& hata);

// The six-value status report of the status queries, without the trailing
// line ends.
QString gibDurumRaporu(const QString& id, const QString& uuid, const QString& status,
                       const QString& statusDescription, int gibStatusCode, const QString& gibStatusDescription);

// An answer's status record (INVOICE_STATUS, DESPATCH_STATUS) as the
// program keeps it.
template <class Durum>
TFaturaDurumu statusOf(const Durum& s)
{
    return {*s.ID, *s.UUID, *s.STATUS, *s.STATUS_DESCRIPTION, *s.GIB_STATUS_CODE, *s.GIB_STATUS_DESCRIPTION};
}
// gibDurumRaporu of a kept status.
QString gibDurumRaporu(const TFaturaDurumu& d);

// The refusal of a send whose receiver has no tax number to address.
inline const QString kNoReceiverTaxNumber =
    QStringLiteral("Müşterinin Vergino veya TC KimlikNo bilgisi olamadıgı için e-fatura gönderilemedi");

// The receiver's mailbox of a document going up: its registered mailbox, on
// a send of an e-archive document its e-mail address; nothing when a send
// has no receiver's tax number (kNoReceiverTaxNumber).
std::optional<QString> outgoingReceiverAlias(const TBelge& belge, bool gonder);

// The refusal of a document to account `cariKod` whose card gives no
// mailbox to address it to: an e-invoice's ("E-Fatura PK": the card is set
// to paper, or the box is empty) or, with `irsaliye`, an e-dispatch note's
// ("E-İrsaliye PK"). It names the account and the card's box; nothing is
// written or sent after it.
QString receiverMailboxMissing(bool irsaliye, const QString& cariKod);

// The parties of an upload or a send: the request's SENDER and RECEIVER.
struct EdmParties {
    edm_ortak::SENDER sender;
    edm_ortak::RECEIVER receiver;
};

// Fills the integrator's record of a document going up (an INVOICE or a
// DESPATCH) from `kaynak`: its file's name, its ETTN, the parties in its
// header (the receiver addressed at `to`) and the content. The parties of
// the request are the header's.
template <class Belge>
EdmParties fillOutgoingDocument(Belge& belge, const TBelge& kaynak, const QString& dosya, const QString& to,
                             const QByteArray& icerik)
{
    // The service gets the file's name, not where it lies on this machine.
    belge.ID = QFileInfo(dosya).fileName();
    belge.UUID = kaynak.ETTN;
    auto& h = belge.HEADER.emplace();
    h.SENDER = kaynak.Gonderici.Firma.VKN_TCK;
    h.FROM = kaynak.Gonderici.Firma.GIB_GB_PostaHesabi;
    h.RECEIVER = kaynak.Cari.VKN_TCK;
    h.TO_ = to;
    belge.CONTENT.emplace().Text = icerik;
    return {{*h.SENDER, *h.FROM}, {*h.RECEIVER, *h.TO_}};
}

// An upload or a send of one document: the header, the parties and the
// document in the run `belgeler` (the order on the wire is the request's own).
template <class Istek, class Belge>
Istek documentRequest(std::vector<Belge> Istek::*belgeler, const Belge& belge, const EdmParties& taraflar,
                  const edm_ortak::REQUEST_HEADERType& b)
{
    Istek istek;
    istek.REQUEST_HEADER = b;
    istek.SENDER = taraflar.sender;
    istek.RECEIVER = taraflar.receiver;
    (istek.*belgeler).push_back(belge);
    return istek;
}

// Writes the document with the new session `s` (the UBL file's path kept in
// `xml`), then logs in by `girisYap(*s)`: what the writer refuses is refused
// before the integrator is called. The session; nothing, with the writer's
// reason in `Mesaj` (a failed login says its own), on either refusal.
template <class Oturum, class Belge, class Giris>
std::unique_ptr<Oturum> yazipGirisYap(std::unique_ptr<Oturum> s, Belge& belge, bool taslak, QString& xml,
                                      QString& Mesaj, Giris&& girisYap)
{
    QString hata;
    xml = s->XMLOlustur(belge, taslak, &hata);
    if (xml.isEmpty()) {
        Mesaj = hata;
        return nullptr;
    }
    if (!girisYap(*s))
        return nullptr;
    return s;
}

class EdmOturumu {
public:
    virtual ~EdmOturumu();
    EdmOturumu(const EdmOturumu&) = delete;
    EdmOturumu& operator=(const EdmOturumu&) = delete;

    EdmPortTuru portTuru() const { return m_tur; }

    QString SessionID;
    QString IslemSonucMesaji;
    // Folder of the taxpayer lists: the data folder's "EFatura" or "EIrsaliye".
    QString KayitDizini;
    // How the last request failed; nothing after one that succeeded or one
    // refused before anything was sent. A sender tells "refused" from
    // "sent, but no answer came" (EdmHatasi::SonucBilinmiyor) by it.
    std::optional<int> SonHataTuru; // an EdmHatasi::Tur

    // True with the session id in SessionID; false with the failure in
    // EMessaj and IslemSonucMesaji. EMessaj is written only on failure.
    bool EDMLogin(const QString& sWKullanici, const QString& sWSifre, QString& EMessaj);
    // EDMLogin with the firm's service account (integratorAccount,
    // IntegratorPassword.h): the password is read for this login only, and
    // only for a user who may send e-documents. `activeOnly` as there.
    bool loginWithFirmAccount(QString& EMessaj, bool activeOnly = true);
    // Closes the session `sessionId`; SessionID is cleared when it was ours.
    // EMessaj is written only on failure.
    bool EDMLogOut(const QString& sessionId, QString& EMessaj);
    // The mailboxes of a tax number, appended to `SonucListesi` when given,
    // written to KayitDizini/<digits>.txt when `DosyayaKaydet`. False on
    // failure (the message in IslemSonucMesaji).
    bool EDMMukellefSorgula(const QString& VKN_TCK, QList<TMukellefDurum>* SonucListesi, bool DosyayaKaydet);
    // The number of mailboxes; nothing on failure.
    std::optional<int> EDMMukellefSorgula(const QString& VKN_TCK);

protected:
    // `kayitKlasoru` is the folder under `kokKlasor` the taxpayer lists go to.
    EdmOturumu(EdmPortTuru tur, const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
               const QString& kayitKlasoru);

    // A request header with this session's id, a new CLIENT_TXN_ID unless
    // `islemNo` is false, and the fixed texts; the host comes from the
    // port's settings when the request goes out (istekle).
    edm_ortak::REQUEST_HEADERType baslik(const QString& neden, bool islemNo = true,
                                         const QString& uygulama = kUygulamaAdi) const;
    // Runs `is` as one call: refused while another call of this session
    // waits; a failure becomes false with its masked message in `hata` and
    // its kind in SonHataTuru.
    bool korumali(const std::function<void()>& is, QString& hata);
    // One request with a header on a port opened by `ac`: the header's host
    // written from the port's settings, then `is`; false with the message
    // in IslemSonucMesaji.
    template <class Port, class Istek, class F>
    bool istekle(std::unique_ptr<Port> (*ac)(const QSqlDatabase&), Istek& istek, F&& is, bool webSunucusu = false);
    // The bytes of the document file `yol`; nothing with `yokMesaji` (no
    // such file) or the failure (unreadable, empty) in `hata`.
    std::optional<QByteArray> belgeDosyasi(const QString& yol, const QString& yokMesaji, QString& hata) const;
    QString gizle(QString mesaj) const;

    QSqlDatabase m_db;
    UserPort& m_port;
    QString m_kok;

private:
    static void hostYaz(edm_ortak::REQUEST_HEADERType& h, const EdmBaglantiAyarlari& ayarlar, bool webSunucusu);
    // istekle on this session's own port: `is` takes either port.
    template <class Istek, class F>
    bool kendiPortuyla(Istek& istek, F&& is, bool webSunucusu = false);

    EdmPortTuru m_tur;
    QString m_sifre; // only while a login waits, to keep it out of its messages
    bool m_mesgul = false;
};

template <class Port, class Istek, class F>
bool EdmOturumu::istekle(std::unique_ptr<Port> (*ac)(const QSqlDatabase&), Istek& istek, F&& is, bool webSunucusu)
{
    QString hata;
    if (korumali(
            [&] {
                std::unique_ptr<Port> port = ac(m_db);
                hostYaz(*istek.REQUEST_HEADER, port->ayarlar(), webSunucusu);
                is(*port);
            },
            hata))
        return true;
    IslemSonucMesaji = hata;
    return false;
}

} // namespace darvo::edocs
