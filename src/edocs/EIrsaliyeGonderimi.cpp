/*
 * Takes a note from its database row to the integrator and back: the state is checked or claimed,
 * the document built and written, a session logged in, the document uploaded, its status queried
 * and the session logged out. The two sending routines collect the session's messages in a local
 * log and join them into Mesaj, so the logout has to come before the join. They also leave their
 * outcome in m_sonuc, which says more than the returned bool. On the final send, the order of
 * claim, send and mark decides whether a failure may free the note for another try.
 */
#include "edocs/EIrsaliyeGonderimi.h"

#include "db/Connection.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/EIrsaliye.h"
#include "edocs/EIrsaliyeNesnesi.h"
#include "edocs/TEIrsaliyeEDM.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>

namespace darvo::edocs {

namespace {

namespace irsm = irsaliyeMesaji;

// Ends the e-dispatch session on every way out of a routine; `kapat` ends
// it at a chosen point and keeps the session's word for the log.
class IrsGonOturumKapat {
public:
    explicit IrsGonOturumKapat(TEIrsaliyeEDM& s) : m_s(s) {}
    ~IrsGonOturumKapat()
    {
        // Covers early returns and exceptions. There is no log to write to here, so the logout's
        // error text is dropped.
        if (!m_kapandi && !m_s.SessionID.isEmpty()) {
            QString hata;
            m_s.EDMLogOut(m_s.SessionID, hata);
        }
    }
    void kapat(QStringList& log)
    {
        // Set before the call, so that a logout that fails is not tried a second time by the
        // destructor.
        m_kapandi = true;
        QString hata;
        if (m_s.EDMLogOut(m_s.SessionID, hata)) {
            if (!m_s.IslemSonucMesaji.isEmpty())
                log << m_s.IslemSonucMesaji;
        } else if (!hata.isEmpty()) {
            log << hata;
        }
    }

private:
    // Only a reference: the guard must be declared after the session it closes, so that it is
    // destroyed first.
    TEIrsaliyeEDM& m_s;
    bool m_kapandi = false;
};

// The session's own word for a step that went well, else `yedek`.
QString irsGonSonucu(const TEIrsaliyeEDM& s, const QString& yedek)
{
    return s.IslemSonucMesaji.trimmed().isEmpty() ? yedek : s.IslemSonucMesaji.trimmed();
}

// Works on its own copy of the log, so the caller's list stays as it was. Empty entries are
// removed before joining: "a", "", "b" gives two lines, not three.
QString irsGonBirlestir(QStringList log, const QString& son = {})
{
    if (!son.isEmpty())
        log << son;
    log.removeAll(QString());
    return log.join(QLatin1Char('\n'));
}

} // namespace

EIrsaliyeGonderimi::EIrsaliyeGonderimi(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici,
                                       QString istasyon)
    : DocumentSender(db, port, std::move(kokKlasor), std::move(kullanici), std::move(istasyon), EBelgeTuru::Irsaliye)
{
}

EIrsaliyeGonderimi::~EIrsaliyeGonderimi() = default;

bool EIrsaliyeGonderimi::girisYap(TEIrsaliyeEDM& s, QStringList& log, QString& Mesaj)
{
    QString hata;
    if (!s.loginWithFirmAccount(hata)) {
        // The log gathered so far goes in front of the reason, which is the login's error text or,
        // when that is empty, the session's last message.
        Mesaj = irsGonBirlestir(log, hata.isEmpty() ? s.IslemSonucMesaji : hata);
        return false;
    }
    log << irsGonSonucu(s, QStringLiteral("Oturum açıldı"));
    return true;
}

std::unique_ptr<TEIrsaliyeEDM> EIrsaliyeGonderimi::yazipGirisYap(eirsaliye::TIrsaliye& e, bool taslak,
                                                                 QStringList& log, QString& Mesaj)
{
    // The edocs:: prefix is needed: without it the name would find this member function instead of
    // the shared one. The login is passed in as a callback, so that it can add to the same log and
    // Mesaj.
    return edocs::yazipGirisYap(std::make_unique<TEIrsaliyeEDM>(m_db, m_port, m_kok), e, taslak, m_xml, Mesaj,
                                [&](TEIrsaliyeEDM& s) { return girisYap(s, log, Mesaj); });
}

bool EIrsaliyeGonderimi::durumuYaz(TEIrsaliyeEDM& s, qint64 IndexNo, const QString& ettn, QString& satir)
{
    TFaturaDurumu d;
    // An empty ETTN stops the test before the service is called. The text below repeats the same
    // check to choose its reason, because the session then has no message about a status query.
    if (ettn.isEmpty() || !s.EDMGetIrsaliyeDurumu(ettn, d)) {
        satir = irsm::DurumOkunamadi + (ettn.isEmpty() ? irsm::EttnYok : s.IslemSonucMesaji.trimmed());
        return false;
    }
    satir = irsm::DurumOnEki + yorumuYaz(IndexNo, d);
    return true;
}

QString EIrsaliyeGonderimi::yorumuYaz(qint64 IndexNo, const TFaturaDurumu& d)
{
    // Its own statement: the comment is no part of the document, and the
    // note's other locks do not hold it.
    const QString yorum = IrsaliyeDurumYorumu(d);
    // Only the stored text is cut: of a 130-character comment the first 100 are stored, while the
    // caller still gets all 130 to show.
    runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE IRSALIYE_E_YORUM_YAZ (?, ?)"), {IndexNo, yorum.left(100)});
    return yorum;
}

bool EIrsaliyeGonderimi::IrsaliyeTaslakGonder(QString& Mesaj, qint64 IndexNo)
{
    // Failure is the starting value, so the early returns below need to set m_sonuc only when the
    // outcome is something else.
    m_sonuc = GonderimSonucu::Hata;
    m_xml.clear();
    const std::optional<QString> durum = m_gecis.durum(IndexNo);
    if (!durum) {
        Mesaj = irsm::Bulunamadi;
        return false;
    }
    // The draft path only reads the state. It takes no claim, so its failures have nothing to put
    // back.
    if (*durum == efaturaDurum::Gonderildi || *durum == efaturaDurum::Gonderiliyor) {
        Mesaj = *durum == efaturaDurum::Gonderildi ? irsm::Gonderilmis : irsm::Gonderiliyor;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    eirsaliye::TIrsaliye e;
    e.TaslakMi = true;
    if (!EIrsaliyeNesnesiOlustur(m_db, e, Mesaj, IndexNo, m_kullanici))
        return false;
    QStringList log;
    std::unique_ptr<TEIrsaliyeEDM> s = yazipGirisYap(e, true, log, Mesaj);
    if (!s)
        return false;
    IrsGonOturumKapat kapat(*s);
    QString hata;
    if (!s->EDMSunucuyaTaslakIrsaliyeGonder(e, hata)) {
        // Nothing arrived, or nothing is known: the stored comment stays.
        log << (hata.isEmpty() ? s->IslemSonucMesaji : hata);
        kapat.kapat(log);
        Mesaj = irsGonBirlestir(log);
        return false;
    }
    log << irsGonSonucu(*s, QStringLiteral("Taslak yüklendi"));
    QString satir;
    // The result is ignored on purpose: the draft is already uploaded, and a failed status read
    // only changes the line added to the log.
    durumuYaz(*s, IndexNo, e.ETTN, satir);
    log << satir;
    kapat.kapat(log);
    Mesaj = irsGonBirlestir(log);
    m_sonuc = GonderimSonucu::Yuklendi;
    return true;
}

// A claim left by a sender that stopped halfway, or a send whose outcome
// was unknown: asks the integrator by ETTN. Known there: the note was sent,
// and is marked so with its comment. Unknown there: the claim goes back and
// the caller may send. False (with the message) when nothing can be said
// yet, or the claim is not stale, or another sender took it over.
bool EIrsaliyeGonderimi::yarimKalaniCoz(QString& Mesaj, qint64 IndexNo, const QString& irsNo, const QString& ettn)
{
    // The claim is taken over before the integrator is asked, so two stations that find the same
    // stale claim do not both settle it.
    if (!m_gecis.bayatSahiplen(IndexNo, yarimKalanGonderimSaniyesi(m_db),
                               QStringLiteral("Yarım kalan gönderim durum sorgusuyla çözülüyor"))) {
        Mesaj = irsm::Gonderiliyor;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    QStringList log;
    auto s = std::make_unique<TEIrsaliyeEDM>(m_db, m_port, m_kok);
    if (!girisYap(*s, log, Mesaj)) {
        // The claim is kept here, since without a session the fate of the earlier send is still
        // open.
        m_sonuc = GonderimSonucu::Hata;
        return false;
    }
    IrsGonOturumKapat kapat(*s);
    TFaturaDurumu d;
    if (!ettn.isEmpty() && s->EDMGetIrsaliyeDurumu(ettn, d)) {
        m_gecis.gonderildi(IndexNo, irsNo, QStringLiteral("Entegratörde bulundu: ") + IrsaliyeDurumYorumu(d));
        log << QStringLiteral("İrsaliye daha önce gönderilmiş.") << irsm::DurumOnEki + yorumuYaz(IndexNo, d);
        kapat.kapat(log);
        Mesaj = irsGonBirlestir(log);
        m_sonuc = GonderimSonucu::Gonderildi;
        // False means "do not send", not "failed". The caller looks at m_sonuc and turns this case
        // into its own true.
        return false;
    }
    // With an empty ETTN no query ran, so SonHataTuru says nothing about the document; the second
    // test covers that case.
    if (s->SonHataTuru == EdmHatasi::Servis || ettn.isEmpty()) {
        // The integrator does not know the document: it never arrived.
        m_gecis.birak(IndexNo, efaturaDurum::Bos, QStringLiteral("Entegratörde yok: ") + s->IslemSonucMesaji);
        return true;
    }
    Mesaj = QStringLiteral("İrsaliyenin daha önceki gönderiminin sonucu öğrenilemedi: %1").arg(s->IslemSonucMesaji);
    m_sonuc = GonderimSonucu::SonucBilinmiyor;
    return false;
}

bool EIrsaliyeGonderimi::IrsaliyeTaslakOnaylaGonder(QString& Mesaj, qint64 IndexNo)
{
    m_sonuc = GonderimSonucu::Hata;
    m_xml.clear();
    QSqlQuery h = runQuery(m_db,
                           QStringLiteral("SELECT IRSNO, E_IRSALIYE_ETTN, COALESCE(E_IRSALIYE_GONDERIM_DURUM, '') "
                                          "FROM IRSALIYE WHERE INDEXNO = ? AND TIP = 2"),
                           {IndexNo});
    if (!h.next()) {
        Mesaj = irsm::Bulunamadi;
        return false;
    }
    const QString irsNo = h.value(0).toString().trimmed();
    const QString ettn = h.value(1).toString().trimmed();
    const QString durum = h.value(2).toString().trimmed();
    // Closes the select before the state changes below run on the same connection.
    h.finish();
    if (irsNo.isEmpty()) {
        Mesaj = irsm::NumaraYok;
        return false;
    }
    if (durum == efaturaDurum::Gonderildi) {
        Mesaj = irsm::Gonderilmis;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    if (durum == efaturaDurum::Gonderiliyor) {
        // An age equal to the limit still counts as running: with a limit of 120 seconds, 120 is
        // refused and 121 goes on to yarimKalaniCoz.
        if (m_gecis.durumYasi(IndexNo) <= yarimKalanGonderimSaniyesi(m_db)) {
            Mesaj = irsm::Gonderiliyor;
            m_sonuc = GonderimSonucu::Sahiplenilmis;
            return false;
        }
        if (!yarimKalaniCoz(Mesaj, IndexNo, irsNo, ettn))
            return m_sonuc == GonderimSonucu::Gonderildi;
    }

    // The checks above only read the state, and yarimKalaniCoz gives its claim back before
    // returning true. Another station may step in between, so this claim alone decides who sends.
    if (!m_gecis.sahiplen(IndexNo, QStringLiteral("Gönderim başladı"))) {
        Mesaj = irsm::Gonderiliyor;
        m_sonuc = GonderimSonucu::Sahiplenilmis;
        return false;
    }
    // Until the send went out, a failure puts the claim back and the note is as it was.
    const auto birak = [&](const QString& neden) {
        // Leaves Mesaj alone, so callers set it first. It returns false so that a refusal can be
        // written as a single return statement.
        m_gecis.birak(IndexNo, efaturaDurum::Bos, neden.left(500));
        m_sonuc = GonderimSonucu::Hata;
        return false;
    };

    QStringList log;
    eirsaliye::TIrsaliye e(irsNo);
    e.TaslakMi = false;
    std::unique_ptr<TEIrsaliyeEDM> s;
    // Covers only the steps before the send. An exception here frees the note and is passed on;
    // one thrown later leaves the claim in place, because the document may already have gone out.
    try {
        if (!EIrsaliyeNesnesiOlustur(m_db, e, Mesaj, IndexNo, m_kullanici))
            return birak(Mesaj);
        s = yazipGirisYap(e, false, log, Mesaj);
        if (!s)
            return birak(Mesaj);
    } catch (...) {
        m_gecis.birak(IndexNo, efaturaDurum::Bos, QStringLiteral("İrsaliye okunurken hata"));
        throw;
    }
    IrsGonOturumKapat kapat(*s);
    QString hata;
    if (!s->EDMSunucuyaIrsaliyeGonder(e, hata)) {
        // Copied now, because the status query and the logout below may replace the session's
        // message.
        const QString neden = hata.isEmpty() ? s->IslemSonucMesaji : hata;
        // Any other kind of error means the send is known to have failed, so the claim can be
        // given back at once.
        if (s->SonHataTuru != EdmHatasi::SonucBilinmiyor) {
            log << neden;
            kapat.kapat(log);
            Mesaj = irsGonBirlestir(log);
            return birak(neden);
        }
        // No answer came: ask at once whether it arrived.
        TFaturaDurumu d;
        if (s->EDMGetIrsaliyeDurumu(e.ETTN, d)) {
            m_gecis.gonderildi(IndexNo, irsNo, QStringLiteral("Cevapsız gönderim entegratörde bulundu"));
            log << QStringLiteral("%1 numaralı irsaliye gönderildi.").arg(irsNo) << irsm::DurumOnEki + yorumuYaz(IndexNo, d);
            kapat.kapat(log);
            Mesaj = irsGonBirlestir(log);
            m_sonuc = GonderimSonucu::Gonderildi;
            return true;
        }
        // The integrator did answer this second question, without finding the document. The note
        // is freed, and the first error is reported as the reason rather than the query's.
        if (s->SonHataTuru == EdmHatasi::Servis) {
            log << neden;
            kapat.kapat(log);
            Mesaj = irsGonBirlestir(log);
            return birak(neden);
        }
        // Left claimed: the next sender asks again before sending, once the claim is stale.
        log << QStringLiteral("İrsaliyenin gönderilip gönderilmediği öğrenilemedi (%1). Bir süre sonra tekrar "
                              "denendiğinde önce entegratöre sorulacak.")
                   .arg(neden);
        kapat.kapat(log);
        Mesaj = irsGonBirlestir(log);
        m_sonuc = GonderimSonucu::SonucBilinmiyor;
        return false;
    }
    log << irsGonSonucu(*s, QStringLiteral("Gönderim başarılı"));
    // Marked before the status is read, so that trouble with the query cannot leave a sent note
    // looking unfinished.
    m_gecis.gonderildi(IndexNo, irsNo, QStringLiteral("Gönderildi"));
    QString satir;
    const bool okundu = durumuYaz(*s, IndexNo, e.ETTN, satir);
    log << satir;
    kapat.kapat(log);
    Mesaj = irsGonBirlestir(log);
    // The note counts as sent either way and the routine returns true; only m_sonuc tells that the
    // status could not be read.
    m_sonuc = okundu ? GonderimSonucu::Gonderildi : GonderimSonucu::DurumOkunamadi;
    return true;
}

bool EIrsaliyeGonderimi::IrsaliyeDurumGuncelle(QString& Mesaj, qint64 IndexNo)
{
    QSqlQuery h = runQuery(m_db, QStringLiteral("SELECT E_IRSALIYE_ETTN FROM IRSALIYE WHERE INDEXNO = ? AND TIP = 2"),
                           {IndexNo});
    if (!h.next()) {
        Mesaj = irsm::Bulunamadi;
        return false;
    }
    const QString ettn = h.value(0).toString().trimmed();
    h.finish();
    if (ettn.isEmpty()) {
        // Never built: the integrator cannot know it, nothing is asked.
        Mesaj = irsm::DurumOkunamadi + irsm::EttnYok;
        return false;
    }
    QStringList log;
    TEIrsaliyeEDM s(m_db, m_port, m_kok);
    if (!girisYap(s, log, Mesaj))
        return false;
    IrsGonOturumKapat kapat(s);
    QString satir;
    const bool okundu = durumuYaz(s, IndexNo, ettn, satir);
    kapat.kapat(log);
    // The session's log is not shown here: the user sees the fixed text on success, or the line
    // made by durumuYaz.
    Mesaj = okundu ? irsm::DurumGuncellendi : satir;
    return okundu;
}

} // namespace darvo::edocs
