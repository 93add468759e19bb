/*
 * Sends one SOAP request to the integrator and turns what comes back into a response element or an
 * EdmHatasi. edmBaglantiAyarlari supplies the address, namespaces and time-outs, zarfla wraps the
 * request, and EdmTasima::gonder checks the address, posts the envelope through tasimaPostGonder
 * and judges the reply. Failures on the line are sorted in tasimaPostGonder by whether the request
 * had already gone out, and failures in the answer are sorted in gonder. The order of the checks
 * in both decides which kind the caller sees. No call leaves state behind for the next one.
 */
#include "edocs/EdmTasima.h"

#include "db/Errors.h"
#include "modules/Modules.h"
#include "modules/NetModule.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace darvo::edocs {

namespace {

const QString kTasimaSoapZarfi = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// An answer larger than this is not one of the service's: the largest are
// the ten PDF files of a download.
constexpr qint64 kTasimaEnBuyukCevap = 64 * 1024 * 1024;

// The network module; thrown as a connection failure when it cannot be
// loaded, before anything is sent.
const modules::NetTable& tasimaAgi(const EdmPortTanimi& port)
{
    // The loader's own reason becomes the message of the exception, with the port's document name
    // in it, such as "E-Fatura entegratör bağlantısı".
    QString hata;
    const auto* net = modules::load<modules::NetTable>(port.belgeAdi + QStringLiteral(" entegratör bağlantısı"), &hata);
    if (!net)
        throw EdmHatasi(EdmHatasi::Baglanti, hata);
    return *net;
}

// A column that is NULL, empty or only blanks gives the default; other text is returned trimmed.
QString tasimaAyarMetni(const QSqlQuery& q, int i, const QString& varsayilan)
{
    const QString s = q.value(i).toString().trimmed();
    return s.isEmpty() ? varsayilan : s;
}

// The column holds seconds but the default is already in milliseconds: 20 gives 20000, while NULL,
// text, 0 or a negative number gives varsayilanMs unchanged.
int tasimaSaniyeMs(const QSqlQuery& q, int i, int varsayilanMs)
{
    bool ok = false;
    const int saniye = q.value(i).toInt(&ok);
    return ok && saniye > 0 ? saniye * 1000 : varsayilanMs;
}

// Used last by tasimaPostGonder, once an answer, a time-out and an unknown outcome have been ruled
// out. `yer` is the host name shown to the user.
QString tasimaAgHatasi(const modules::NetPostResult& r, const QString& yer)
{
    using E = modules::NetSocketError;
    switch (r.error) {
    case E::ConnectionRefused:
        return QStringLiteral("Entegratöre bağlanılamadı: %1 bağlantıyı kabul etmedi.").arg(yer);
    case E::HostNotFound:
        return QStringLiteral("Entegratörün sunucusu bulunamadı: %1.").arg(yer);
    case E::SslHandshakeFailed:
        return QStringLiteral("Entegratörle güvenli bağlantı kurulamadı: %1 sunucusunun sertifikası doğrulanamadı.")
            .arg(yer);
    case E::Proxy:
        return QStringLiteral("Entegratöre bağlanılamadı: vekil sunucuya (proxy) ulaşılamadı.");
    case E::Network:
        return QStringLiteral("Entegratöre bağlanılamadı: ağ bağlantısı yok.");
    // An end without a socket error is told as a close by the other side, the same as
    // RemoteHostClosed.
    case E::None:
    case E::RemoteHostClosed:
        return QStringLiteral("Entegratör bağlantıyı kapattı: %1.").arg(yer);
    case E::Unknown:
    case E::Other:
        break;
    }
    // Kinds without a sentence of their own show the raw socket code, the one detail left to tell
    // them apart.
    return QStringLiteral("Entegratöre bağlanılamadı: %1 ile iletişim kurulamadı (soket hatası %2).")
        .arg(yer)
        .arg(r.socketCode);
}

// A fault's text as the user sees it. Some services put the request they
// refused into the fault text: the XML (with the account and the document
// in it) is left out and only the words around it are shown.
QString shownFaultText(QString metin)
{
    // A "<" counts as markup only when a name, "?", "!" or "/" follows directly, so a message such
    // as "tutar < 100" stays whole.
    static const QRegularExpression etiket(QStringLiteral("<[A-Za-z_?!/]"));
    const qsizetype bas = metin.indexOf(etiket);
    if (bas < 0)
        return metin.trimmed();
    // Everything from the first tag to the last ">" is cut: "Hata: <a>x</a> tekrar" becomes "Hata:
    // tekrar" plus the note. When no ">" follows the first tag, as in a text cut off midway, all
    // the rest is dropped.
    const qsizetype son = metin.lastIndexOf(QLatin1Char('>'));
    const QString kalan = son > bas ? metin.mid(son + 1) : QString();
    metin = (metin.left(bas) + QLatin1Char(' ') + kalan).simplified();
    const QString not_ = QStringLiteral("(cevaptaki istek metni gösterilmedi)");
    return metin.isEmpty() ? QStringLiteral("Entegratör isteği reddetti ") + not_ : metin + QLatin1Char(' ') + not_;
}

// The first child element of the envelope's Body.
const soap::XmlDugum* tasimaGovdeCocugu(const soap::XmlDugum& zarf)
{
    if (zarf.ad != QLatin1String("Envelope"))
        return nullptr;
    const soap::XmlDugum* govde = zarf.cocuk(QStringLiteral("Body"));
    if (!govde || govde->cocuklar.empty())
        return nullptr;
    // The pointer leads into `zarf`, so the parsed envelope must outlive its use.
    return &govde->cocuklar.front();
}

// Holds an answer of whatever HTTP status: gonder looks for a fault in the body before it judges
// the status.
struct TasimaHttpCevabi {
    int durum = 0;
    QByteArray govde;
};

// One POST over a connection of its own, closed after the answer, written
// by the network module on the socket: an upload or a send must go out
// once, never again by itself after a close without an answer.
TasimaHttpCevabi tasimaPostGonder(const modules::NetTable& ag, const QUrl& url, const QString& soapAction,
                                  const QByteArray& zarf, const EdmBaglantiAyarlari& a)
{
    modules::NetPost p;
    p.secure = url.scheme().toLower() == QLatin1String("https");
    p.host = url.host();
    // An address without a port gets the scheme's usual one, 443 for https and 80 otherwise.
    p.port = quint16(url.port(p.secure ? 443 : 80));
    // The encoded form is plain ASCII, so toLatin1 loses nothing. The request line needs a target,
    // hence "/" for an empty path; a path "/a" with the query "b=1" goes out as "/a?b=1".
    QByteArray yol = url.path(QUrl::FullyEncoded).toLatin1();
    if (yol.isEmpty())
        yol = "/";
    if (url.hasQuery())
        yol += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // The Host header carries the ASCII form of the name and names a port only when the address
    // does; QUrl::port() gives -1 otherwise.
    QByteArray hostBasligi = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0)
        hostBasligi += ':' + QByteArray::number(url.port());
    // Content-Length counts the bytes of the UTF-8 envelope, not its characters: an "ş" counts as
    // two. The blank line after "Connection: close" ends the headers, so a header added here must
    // go before it.
    p.request = "POST " + yol + " HTTP/1.1\r\nHost: " + hostBasligi
        + "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + soapAction.toUtf8()
        + "\"\r\nContent-Length: " + QByteArray::number(zarf.size())
        + "\r\nAccept: text/xml\r\nConnection: close\r\n\r\n" + zarf;
    p.connectTimeoutMs = a.baglantiZamanAsimiMs;
    p.answerTimeoutMs = a.cevapZamanAsimiMs;
    p.maxAnswer = kTasimaEnBuyukCevap;

    const modules::NetPostResult r = ag.post(p);
    if (r.noTls)
        throw EdmHatasi(EdmHatasi::Ayar, QStringLiteral("Bu kurulumda güvenli (https) bağlantı desteği yok."));
    // Added to the messages of kind SonucBilinmiyor, where a second send could deliver the same
    // document twice.
    const QString bilinmiyor =
        QStringLiteral(" İsteğin entegratörde işlenip işlenmediği bilinmiyor: yeniden göndermeden önce durumunu "
                       "sorgulayın.");
    if (r.tooLarge)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün cevabı beklenenden çok büyük; okunmadı."));
    // Tested before the time-out and the close, so a complete answer is used even if one of those
    // flags is set beside it.
    if (r.answered)
        return TasimaHttpCevabi{r.status, r.body};
    // `sent` separates the two cases: once the request is out the integrator may have acted on it,
    // before that nothing has happened there. Dividing by 1000.0 keeps fractions, so 1500 ms reads
    // as 1.5.
    if (r.timedOut) {
        if (r.sent)
            throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                            QStringLiteral("Entegratör %1 saniye içinde cevap vermedi.")
                                    .arg(a.cevapZamanAsimiMs / 1000.0) +
                                bilinmiyor);
        throw EdmHatasi(EdmHatasi::Baglanti,
                        QStringLiteral("Entegratöre %1 saniye içinde bağlanılamadı (%2).")
                            .arg(a.baglantiZamanAsimiMs / 1000.0)
                            .arg(p.host));
    }
    using E = modules::NetSocketError;
    // A break after sending does not show whether the request was processed. As Baglanti it would
    // tell the caller that nothing was sent and invite a repeat.
    if (r.sent && (r.closed || r.error == E::Network || r.error == E::Unknown))
        throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                        QStringLiteral("Entegratör bağlantıyı cevap vermeden kapattı.") + bilinmiyor);
    throw EdmHatasi(EdmHatasi::Baglanti, tasimaAgHatasi(r, p.host));
}

} // namespace

// The reference points into the port's own table and is valid as long as that table. An unknown
// name is a mistake in the calling code, not a failed call, hence logic_error instead of
// EdmHatasi.
const EdmIslemi& EdmPortTanimi::islemi(const QString& islem) const
{
    for (const EdmIslemi& i : islemler) {
        if (i.islem == islem)
            return i;
    }
    throw std::logic_error("EdmPortTanimi: the port has no operation " + islem.toStdString());
}

EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db, const EdmPortTanimi& port)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The column comes from the port's table, never from input.
    if (!q.prepare(QStringLiteral("SELECT %1, SOAP_SERVIS_NS, SOAP_ORTAK_NS, SOAP_GIB_NS, SOAP_HOSTNAME, "
                                  "SOAP_URUN_IFADESI, SOAP_BAGLANTI_SURESI, SOAP_CEVAP_SURESI "
                                  "FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?")
                       .arg(port.adresSutunu)))
        throw DatabaseError(q.lastError());
    q.addBindValue(QStringLiteral("Edm"));
    if (!q.exec())
        throw DatabaseError(q.lastError());
    if (!q.next())
        throw EdmHatasi(EdmHatasi::Ayar,
                        QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir."));
    EdmBaglantiAyarlari a;
    const QString adres = q.value(0).toString().trimmed();
    if (adres.isEmpty())
        throw EdmHatasi(EdmHatasi::Ayar,
                        QStringLiteral("%1 servis adresi (%2) girilmemiş.").arg(port.belgeAdi, port.adresEtiketi));
    // A malformed address gives an invalid QUrl without an error here; gonder refuses it before
    // anything is sent.
    a.adres = QUrl(adres, QUrl::StrictMode);
    const soap::SoapAdAlanlari varsayilan;
    // The numbers are positions in the SELECT above, 0 being the address, so a column inserted
    // there must shift them too.
    a.adAlanlari.servis = tasimaAyarMetni(q, 1, varsayilan.servis);
    a.adAlanlari.ortak = tasimaAyarMetni(q, 2, varsayilan.ortak);
    a.adAlanlari.gib = tasimaAyarMetni(q, 3, varsayilan.gib);
    a.hostAdi = tasimaAyarMetni(q, 4, kVarsayilanHostAdi);
    a.urunIfadesi = tasimaAyarMetni(q, 5, kVarsayilanUrunIfadesi);
    a.baglantiZamanAsimiMs = tasimaSaniyeMs(q, 6, 15000);
    a.cevapZamanAsimiMs = tasimaSaniyeMs(q, 7, 60000);
    return a;
}

// The scheme is tested first, so an http address gets the message about the password instead of a
// general one.
QString integratorAddressProblem(const QString& adres, const QString& belgeAdi)
{
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("%1 servis adresi \"https://\" ile başlamalı: entegratörün şifresi şifresiz (http) "
                              "bağlantıyla gönderilmez.")
            .arg(belgeAdi);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("%1 servis adresi geçersiz: %2").arg(belgeAdi, url.toString(QUrl::RemoveUserInfo));
    return {};
}

// A session number of blanks counts as missing; accepting it would pass for a login while later
// requests had no session to name.
void oturumNumarasiniDenetle(const edm_ortak::LoginResponse& cevap)
{
    if (!cevap.SESSION_ID.var || cevap.SESSION_ID.deger.trimmed().isEmpty())
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün oturum cevabında oturum numarası yok."));
}

namespace detail {

// `govde` must close each element it opens, because the two end calls after it are meant for Body
// and Envelope.
QByteArray zarfla(const std::function<void(QXmlStreamWriter&)>& govde, const soap::SoapAdAlanlari& a)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Namespaces written before the first start element are declared on that element, so both
    // prefixes stand on Envelope and hold for everything `govde` writes.
    w.writeNamespace(kTasimaSoapZarfi, QStringLiteral("soapenv"));
    w.writeNamespace(a.servis, QStringLiteral("tns"));
    w.writeStartElement(kTasimaSoapZarfi, QStringLiteral("Envelope"));
    w.writeStartElement(kTasimaSoapZarfi, QStringLiteral("Body"));
    govde(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace detail

// The port is kept by reference and must outlive this object; the settings are its own copy.
EdmTasima::EdmTasima(const EdmPortTanimi& port, EdmBaglantiAyarlari ayarlar)
    : m_port(port), m_ayarlar(std::move(ayarlar))
{
}

// Judges the reply in a fixed order: fault, HTTP status, envelope, element name. Each check gives
// a more exact message than the ones after it could.
soap::XmlDugum EdmTasima::gonder(const EdmIslemi& islem, const QByteArray& zarf)
{
    const QUrl& url = m_ayarlar.adres;
    // The service account's password and the session travel in the body:
    // never in clear text, not even to this machine, where another person's
    // program may be the one listening.
    if (const QString sorun = integratorAddressProblem(url.toString(), m_port.belgeAdi); !sorun.isEmpty())
        throw EdmHatasi(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? EdmHatasi::Ayar
                                                                                               : EdmHatasi::Guvenlik,
                        sorun);

    // The network module is loaded while the arguments are evaluated, so a failed load throws
    // before a connection is opened.
    const TasimaHttpCevabi http = tasimaPostGonder(tasimaAgi(m_port), url, islem.soapAction, zarf, m_ayarlar);
    QString ayristirmaHatasi;
    const std::optional<soap::XmlDugum> kok = soap::xmlOku(http.govde, &ayristirmaHatasi);
    // An unreadable body is not reported yet: an HTML error page sent with status 502 leaves
    // `cocuk` null and is reported as HTTP 502, which says more.
    const soap::XmlDugum* cocuk = kok ? tasimaGovdeCocugu(*kok) : nullptr;
    // SOAP 1.1 sends faults with HTTP 500, so testing the status first would lose the service's
    // explanation.
    if (cocuk && cocuk->ad == QLatin1String("Fault")) {
        const soap::XmlDugum* metin = cocuk->cocuk(QStringLiteral("faultstring"));
        const QString hata = metin ? shownFaultText(metin->metin) : QString();
        throw EdmHatasi(EdmHatasi::Servis,
                        hata.isEmpty() ? QStringLiteral("Entegratör isteği açıklamasız bir hatayla reddetti.")
                                       : hata);
    }
    if (http.durum != 200)
        throw EdmHatasi(EdmHatasi::Http, QStringLiteral("Entegratör isteği HTTP %1 durumuyla geri çevirdi (%2).")
                                             .arg(http.durum)
                                             .arg(islem.islem));
    // Must come before the name check, which dereferences `cocuk`.
    if (!cocuk)
        throw EdmHatasi(EdmHatasi::Cevap,
                        QStringLiteral("Entegratörün cevabı okunamadı: SOAP zarfı değil (%1).").arg(islem.islem));
    if (cocuk->ad != islem.cevapElemani)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün cevabında %1 yok (gelen: %2).")
                                              .arg(islem.cevapElemani, cocuk->ad));
    // Returned as a copy, since `cocuk` points into `kok`, which ends with this call.
    return *cocuk;
}

} // namespace darvo::edocs
