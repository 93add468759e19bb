// The e-dispatch session against the fake integrator: login and logout on
// the dispatch address, what an upload and a send carry (the file's name as
// DESPATCH/@ID, the parties, "DRAFT" only for a draft upload), the status
// read and its failures, the refusals (a note the writer refuses included)
// and the operations the session does not offer (nothing sent, the reason
// told), and no secret in any message.

#include "edocs/EdmIstekDenetimi.h"
#include "edocs/EdmTest.h"
#include "edocs/EIrsaliyeNesnesi.h"
#include "edocs/TEIrsaliyeEDM.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::FakeIntegrator;
using C = FakeIntegrator::Cevap;

namespace {

// Drives a TEIrsaliyeEDM session against a fake service and checks both sides: the return value,
// texts and error kind the caller gets, and the request the fake recorded last. The fixture gives
// the dispatch port its own path, so the recorded path proves which service was asked. A test
// usually takes a logged-in session, lets irsaliye() write a file and point the session at it,
// calls one operation and reads the newest recorded request. Answers are set per request name and
// can be replaced between calls. Counts taken before a call show whether anything was sent, and
// the message port must stay empty.
const QString kIrsEttn = QStringLiteral("5B3C1E2A-7D4F-4A8B-9C6D-0E1F2A3B4C5D");
// The response element built below uses the ns2 prefix, so this declaration has to stand on it for
// the XML to parse.
const QByteArray kIrsNs = "xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"";

// An empty argument is allowed and gives a well-formed response with no DESPATCH_STATUS in it,
// which the status test uses as one of its broken answers.
QByteArray irsDurumCevabi(const QByteArray& durum)
{
    return FakeIntegrator::zarf("<ns2:GetDespatchStatusResponse " + kIrsNs + ">" + durum
                                + "</ns2:GetDespatchStatusResponse>");
}

// The status test compares its results with these values field by field. The UUID repeats
// kIrsEttn, so the two have to change together.
const QByteArray kIrsDurum =
    "<DESPATCH_STATUS TRXID=\"0\" ID=\"IRS2026000000012\" UUID=\"5B3C1E2A-7D4F-4A8B-9C6D-0E1F2A3B4C5D\">"
    "<STATUS>SUCCEED</STATUS><STATUS_DESCRIPTION>Başarılı</STATUS_DESCRIPTION>"
    "<GIB_STATUS_CODE>1300</GIB_STATUS_CODE><GIB_STATUS_DESCRIPTION>BAŞARIYLA TAMAMLANDI</GIB_STATUS_DESCRIPTION>"
    "</DESPATCH_STATUS>";

// Adds to the base fixture what a dispatch session needs: the second address, a status answer, and
// builders for sessions and notes. The fake, the database and the data folder come from the base.
class EIrsaliyeOturumTest : public darvo::test::EdmTest {
protected:
    // The base runs first because the UPDATE needs its database and the fake's address. An UPDATE
    // that matches no 'Edm' row would raise no error, and logins would then fail for want of an
    // address.
    void SetUp() override
    {
        EdmTest::SetUp();
        // The dispatch port has an address of its own; the fake tells them apart by path.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = ? "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"),
             {irsAdresi()});
        // This answer stays in force for more than one request; the status test reads it twice
        // before replacing it by calling cevapla again with the same request name.
        m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Govde, irsDurumCevabi(kIrsDurum), 200});
    }
    QString irsAdresi() const
    {
        // Works on a copy, since replace() changes the string in place. Only the path differs from
        // the e-invoice address, so both services live on the same fake, and "/eirsaliye" is what
        // the tests look for in yol.
        return QString(m_fake.adres()).replace(QStringLiteral("/efatura"), QStringLiteral("/eirsaliye"));
    }

    // The session is not logged in yet, so the login test can watch the first request itself.
    std::unique_ptr<TEIrsaliyeEDM> irsOturumu() { return std::make_unique<TEIrsaliyeEDM>(m_db, m_port, m_veri.path()); }
    // Uses EXPECT and not ASSERT because ASSERT needs a function returning void. After a failed
    // login the test therefore goes on with a session that has no SessionID, and later failures
    // may only be a consequence of this one.
    std::unique_ptr<TEIrsaliyeEDM> girisliIrsOturumu()
    {
        auto s = irsOturumu();
        QString hata;
        EXPECT_TRUE(s->EDMLogin(kKullanici, kSifre, hata)) << hata.toStdString();
        return s;
    }
    // A note whose DespatchAdvice file exists under a folder of the data folder.
    eirsaliye::TIrsaliye irsaliye(TEIrsaliyeEDM& s, bool taslak)
    {
        eirsaliye::TIrsaliye irs(QStringLiteral("IRS2026000000012"));
        irs.ETTN = kIrsEttn;
        irs.TaslakMi = taslak;
        irs.Gonderici.Firma.VKN_TCK = QStringLiteral("1234567890");
        irs.Gonderici.Firma.GIB_GB_PostaHesabi = QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr");
        irs.Cari.VKN_TCK = QStringLiteral("9876543210");
        irs.Cari.GIB_PK_PostaHesabi = QStringLiteral("urn:mail:irsaliyepk@alici.com.tr");
        const QString klasor = m_veri.filePath(QStringLiteral("E-BELGELER/M1_/EIRSALIYE/GIDEN"));
        EXPECT_TRUE(QDir().mkpath(klasor));
        // The session, not the note, holds the path of the file to send. This call must therefore
        // be made on the session that sends, and before the send; a second call points that
        // session at the file again.
        s.XMLDosyaAdi = QDir(klasor).filePath(QStringLiteral("EIrsaliye_IRS2026000000012.xml"));
        // Opened without the Text flag, so the bytes on disk are exactly kIrsIcerik. The
        // destructor closes and flushes the file when the method returns, before the session reads
        // it.
        QFile out(s.XMLDosyaAdi);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kIrsIcerik);
        return irs;
    }
    // Counts logins too, so a test compares it with a count taken earlier and not with a fixed
    // number.
    size_t istekSayisi() const { return m_fake.istekler().size(); }

    // The Turkish letters take more than one byte each in UTF-8, so a wrong conversion on the way
    // to CONTENT would show in the comparison.
    static inline const QByteArray kIrsIcerik = "<DespatchAdvice>irsaliye ğüşiöç</DespatchAdvice>";
};

TEST_F(EIrsaliyeOturumTest, LoginAndLogoutGoToTheDispatchAddressAndFailuresComeBack)
{
    auto s = irsOturumu();
    // Preset so that the check after the login can tell "left alone" from "cleared": a successful
    // login reports through IslemSonucMesaji and does not touch the caller's text.
    QString mesaj = QStringLiteral("önceki");
    ASSERT_TRUE(s->EDMLogin(kKullanici, kSifre, mesaj));
    EXPECT_EQ(s->SessionID, kOturum);
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Oturum açıldı"));
    EXPECT_EQ(mesaj, QStringLiteral("önceki"));
    const soap::XmlDugum giris = test::istekElemani(m_fake.istekler().back());
    EXPECT_EQ(m_fake.istekler().back().yol, QByteArray("/eirsaliye"));
    // There is no session yet at login, so the header carries "0" in its place.
    EXPECT_EQ(test::metin(giris, QStringLiteral("REQUEST_HEADER/SESSION_ID")), QStringLiteral("0"));
    EXPECT_EQ(test::metin(giris, QStringLiteral("USER_NAME")), kKullanici);

    // The argument is the session's own member, which this call also empties. The request must
    // still carry the old value, as the check on REQUEST_HEADER/SESSION_ID below proves.
    ASSERT_TRUE(s->EDMLogOut(s->SessionID, mesaj));
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Oturum kapandı."));
    EXPECT_TRUE(s->SessionID.isEmpty());
    EXPECT_EQ(m_fake.istekler().back().eleman, QStringLiteral("LogoutRequest"));
    EXPECT_EQ(m_fake.istekler().back().yol, QByteArray("/eirsaliye"));
    EXPECT_EQ(test::metin(test::istekElemani(m_fake.istekler().back()), QStringLiteral("REQUEST_HEADER/SESSION_ID")),
              kOturum);

    // A refused login returns to the caller with the service's text, the password masked.
    m_fake.cevapla(QStringLiteral("LoginRequest"),
                   C{C::Hata500, {}, 500,
                     QStringLiteral("Kullanıcı ") + kKullanici + QStringLiteral(" şifre ") + kSifre
                         + QStringLiteral(" hatalı"),
                     0});
    EXPECT_FALSE(s->EDMLogin(kKullanici, kSifre, mesaj));
    EXPECT_TRUE(s->SessionID.isEmpty());
    EXPECT_TRUE(mesaj.contains(QStringLiteral("şifre **** hatalı"))) << mesaj.toStdString();
    EXPECT_EQ(s->IslemSonucMesaji, mesaj);
    // A fault sent by the service is classed as Servis; the missing address further down gives
    // Ayar, so a caller can tell a refusal from a setting to be filled in.
    EXPECT_EQ(s->SonHataTuru, EdmHatasi::Servis);

    // Without a dispatch address nothing is sent, though the e-invoice address is there.
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = NULL"));
    // The same session object logged in with the old address and now fails, so the address has to
    // be read at each login and not kept from construction.
    const size_t once = istekSayisi();
    EXPECT_FALSE(s->EDMLogin(kKullanici, kSifre, mesaj));
    EXPECT_EQ(istekSayisi(), once);
    EXPECT_EQ(s->SonHataTuru, EdmHatasi::Ayar);
    EXPECT_FALSE(mesaj.isEmpty());
    // Failures reach the caller through mesaj and IslemSonucMesaji; a message on the port as well
    // would tell the user twice.
    EXPECT_TRUE(m_port.mesajlar.isEmpty()) << m_port.mesajlar.join(QLatin1Char('\n')).toStdString();
}

// Checks three things of one query: where it went, what it returned, and which file it left in the
// data folder.
TEST_F(EIrsaliyeOturumTest, TheTaxpayerQueryAsksTheDispatchServiceAndKeepsItsListUnderEIrsaliye)
{
    auto s = girisliIrsOturumu();
    QList<TMukellefDurum> liste;
    ASSERT_TRUE(s->EDMMukellefSorgula(QStringLiteral("9876543210"), &liste, true)) << s->IslemSonucMesaji.toStdString();
    EXPECT_EQ(m_fake.istekler().back().eleman, QStringLiteral("CheckUserRequest"));
    EXPECT_EQ(m_fake.istekler().back().yol, QByteArray("/eirsaliye"));
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].GibUserALIAS, QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
    EXPECT_EQ(liste[0].GibUserUNIT, QStringLiteral("PK"));
    // Walks the whole data folder, so the comparison below also fails on a second copy elsewhere
    // or a leftover file, not only on a missing one. The paths are made relative because the
    // folder itself differs from run to run.
    QDirIterator yazilan(m_veri.path(), QDir::Files, QDirIterator::Subdirectories);
    QStringList dosyalar;
    while (yazilan.hasNext())
        dosyalar << QDir(m_veri.path()).relativeFilePath(yazilan.next());
    EXPECT_EQ(dosyalar, QStringList{QStringLiteral("EIrsaliye/9876543210.txt")});
}

// Runs the two operations with a draft and a numbered note each, four cases in all, and takes the
// recorded request apart for each.
TEST_F(EIrsaliyeOturumTest, UploadAndSendCarryTheFileNameThePartiesAndDraftOnlyForADraftUpload)
{
    // gonder chooses the operation and taslak the note's TaslakMi; the rest is expected. The two
    // flags are independent: a draft that is sent must not be marked "DRAFT", so status depends on
    // both.
    struct Vaka {
        const char* ad;
        bool gonder, taslak;
        const char* eleman;
        QStringList sira;
        const char* status;
    };
    // The lists are compared in order, and the order differs: an upload has DESPATCH before the
    // parties and one more element at the end, while a send has the parties first.
    const QStringList yukleme{QStringLiteral("REQUEST_HEADER"), QStringLiteral("DESPATCH"), QStringLiteral("SENDER"),
                              QStringLiteral("RECEIVER"), QStringLiteral("GENERATEDESPATCHIDONLOAD")};
    const QStringList gonderim{QStringLiteral("REQUEST_HEADER"), QStringLiteral("SENDER"), QStringLiteral("RECEIVER"),
                               QStringLiteral("DESPATCH")};
    const Vaka durumlar[] = {
        {"draft upload", false, true, "LoadDespatchRequest", yukleme, "DRAFT"},
        {"upload of a numbered note", false, false, "LoadDespatchRequest", yukleme, "<yok>"},
        {"send of a draft", true, true, "SendDespatchRequest", gonderim, "<yok>"},
        {"send", true, false, "SendDespatchRequest", gonderim, "<yok>"},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A fresh session for each case, so no file name, message or content is carried over from
        // the one before.
        auto s = girisliIrsOturumu();
        const eirsaliye::TIrsaliye irs = irsaliye(*s, d.taslak);
        QString mesaj;
        const bool ok = d.gonder ? s->EDMSunucuyaIrsaliyeGonder(irs, mesaj)
                                 : s->EDMSunucuyaTaslakIrsaliyeGonder(irs, mesaj);
        // ASSERT leaves the whole test, not just this case, since the request examined below would
        // not be the one meant.
        ASSERT_TRUE(ok) << mesaj.toStdString();
        EXPECT_EQ(mesaj, QStringLiteral("Gönderim başarılı"));
        EXPECT_EQ(s->IslemSonucMesaji, mesaj);
        // The session keeps the raw bytes of the file; only the CONTENT element in the request is
        // base64, and it is decoded before it is compared below.
        EXPECT_EQ(s->Despatchcontent, kIrsIcerik);

        const FakeIntegrator::Istek& istek = m_fake.istekler().back();
        EXPECT_EQ(istek.eleman, QString::fromLatin1(d.eleman));
        EXPECT_EQ(istek.yol, QByteArray("/eirsaliye"));
        const soap::XmlDugum e = test::istekElemani(istek);
        EXPECT_EQ(test::cocukAdlari(&e), d.sira);
        EXPECT_EQ(test::metin(e, QStringLiteral("REQUEST_HEADER/SESSION_ID")), kOturum);
        EXPECT_EQ(test::metin(e, QStringLiteral("REQUEST_HEADER/REASON")), kVarsayilanUrunIfadesi);
        // cocuk gives a pointer into e, so e has to live as long as desp is used, and a missing
        // element gives null, hence the ASSERT.
        const soap::XmlDugum* desp = e.cocuk(QStringLiteral("DESPATCH"));
        ASSERT_NE(desp, nullptr);
        // The service gets the file's name, not the folders of this machine.
        EXPECT_EQ(desp->nitelikler.value(QStringLiteral("ID")), QStringLiteral("EIrsaliye_IRS2026000000012.xml"));
        EXPECT_EQ(desp->nitelikler.value(QStringLiteral("UUID")), kIrsEttn);
        EXPECT_EQ(desp->nitelikler.value(QStringLiteral("TRXID")), QStringLiteral("0"));
        // The parties travel twice: as elements in the HEADER of the despatch here, and as vkn and
        // alias attributes of SENDER and RECEIVER below. Both places have to agree.
        EXPECT_EQ(test::metin(*desp, QStringLiteral("HEADER/SENDER")), QStringLiteral("1234567890"));
        EXPECT_EQ(test::metin(*desp, QStringLiteral("HEADER/FROM")),
                  QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr"));
        EXPECT_EQ(test::metin(*desp, QStringLiteral("HEADER/RECEIVER")), QStringLiteral("9876543210"));
        EXPECT_EQ(test::metin(*desp, QStringLiteral("HEADER/TO")), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
        EXPECT_EQ(test::metin(*desp, QStringLiteral("HEADER/STATUS")), QString::fromLatin1(d.status));
        EXPECT_EQ(QByteArray::fromBase64(test::metin(*desp, QStringLiteral("CONTENT")).toLatin1()), kIrsIcerik);
        const soap::XmlDugum* gonderen = e.cocuk(QStringLiteral("SENDER"));
        const soap::XmlDugum* alici = e.cocuk(QStringLiteral("RECEIVER"));
        ASSERT_TRUE(gonderen && alici);
        EXPECT_EQ(gonderen->nitelikler.value(QStringLiteral("vkn")), QStringLiteral("1234567890"));
        EXPECT_EQ(gonderen->nitelikler.value(QStringLiteral("alias")),
                  QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr"));
        EXPECT_EQ(alici->nitelikler.value(QStringLiteral("vkn")), QStringLiteral("9876543210"));
        EXPECT_EQ(alici->nitelikler.value(QStringLiteral("alias")), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
    }
}

// Sends a numbered note twice, once to a service that answers with a fault and once to one that
// hangs up, and checks that SonHataTuru keeps the two apart.
TEST_F(EIrsaliyeOturumTest, AFailedSendTellsARefusalFromAnAnswerThatNeverCame)
{
    struct Vaka {
        const char* ad;
        C cevap;
        EdmHatasi::Tur tur;
    };
    // A fault means the service refused the note. When the connection closes after the request,
    // the note may or may not have been taken, so the result is SonucBilinmiyor and must not be
    // read as a refusal. The fault's text quotes the session id on purpose, for the check that it
    // does not reach the message.
    const Vaka durumlar[] = {
        {"fault naming the session",
         C{C::Hata500, {}, 500, QStringLiteral("oturum ") + kOturum + QStringLiteral(" reddedildi"), 0},
         EdmHatasi::Servis},
        {"connection closed after the request", C{C::Kapat}, EdmHatasi::SonucBilinmiyor},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto s = girisliIrsOturumu();
        const eirsaliye::TIrsaliye irs = irsaliye(*s, false);
        // Set for the send only and after the login, which still gets its normal answer.
        m_fake.cevapla(QStringLiteral("SendDespatchRequest"), d.cevap);
        QString mesaj;
        EXPECT_FALSE(s->EDMSunucuyaIrsaliyeGonder(irs, mesaj));
        // The request reached the fake in both cases, which is what makes the second result
        // unknown and not simply unsent.
        EXPECT_EQ(m_fake.istekler().back().eleman, QStringLiteral("SendDespatchRequest"));
        EXPECT_EQ(s->SonHataTuru, d.tur);
        EXPECT_FALSE(mesaj.isEmpty());
        EXPECT_EQ(s->IslemSonucMesaji, mesaj);
        EXPECT_FALSE(mesaj.contains(kOturum)) << mesaj.toStdString();
        EXPECT_TRUE(m_port.mesajlar.isEmpty());
    }
}

// Reads the status successfully by ETTN and by number, then uses the filled record to show that
// three kinds of failure leave it as it was.
TEST_F(EIrsaliyeOturumTest, TheStatusIsReadByEttnOrNumberAndAFailedReadKeepsTheRecord)
{
    auto s = girisliIrsOturumu();
    TFaturaDurumu durum;
    ASSERT_TRUE(s->EDMGetIrsaliyeDurumu(kIrsEttn, durum)) << s->IslemSonucMesaji.toStdString();
    EXPECT_EQ(durum.ID, QStringLiteral("IRS2026000000012"));
    EXPECT_EQ(durum.UUID, kIrsEttn);
    EXPECT_EQ(durum.STATUS, QStringLiteral("SUCCEED"));
    EXPECT_EQ(durum.STATUS_DESCRIPTION, QStringLiteral("Başarılı"));
    EXPECT_EQ(durum.GIB_STATUS_CODE, 1300);
    EXPECT_EQ(durum.GIB_STATUS_DESCRIPTION, QStringLiteral("BAŞARIYLA TAMAMLANDI"));
    // The whole text is compared, down to the two carriage returns at its end, because the query
    // by number appends its explanation right after them.
    EXPECT_EQ(s->IslemSonucMesaji,
              QStringLiteral("ID: IRS2026000000012 UUID: %1 \r\nSTATUS: SUCCEED \r\nSTATUS_DESCRIPTION: Başarılı "
                             "\r\nGIB_STATUS_CODE: 1300 \r\nGIB_STATUS_DESCRIPTION: BAŞARIYLA TAMAMLANDI\r\r")
                  .arg(kIrsEttn));
    // The request asks by UUID alone: an element with attributes and no children.
    soap::XmlDugum e = test::istekElemani(m_fake.istekler().back());
    EXPECT_EQ(m_fake.istekler().back().yol, QByteArray("/eirsaliye"));
    EXPECT_EQ(test::metin(e, QStringLiteral("REQUEST_HEADER/REASON")), QStringLiteral("PROD"));
    const soap::XmlDugum* desp = e.cocuk(QStringLiteral("DESPATCH"));
    ASSERT_NE(desp, nullptr);
    EXPECT_EQ(desp->nitelikler.value(QStringLiteral("UUID")), kIrsEttn);
    // value() gives an empty string both for an absent attribute and for an empty one; contains()
    // is needed to show that ID is not there at all.
    EXPECT_FALSE(desp->nitelikler.contains(QStringLiteral("ID")));
    EXPECT_TRUE(desp->cocuklar.empty());

    // By number: the ID alone, and the GIB code explained.
    ASSERT_TRUE(s->EDMIrsaliyeDurumuSorgula(QStringLiteral("IRS2026000000012"), kIrsEttn));
    // The words appear twice: first the description from the answer, then, after the two carriage
    // returns, the session's explanation of code 1300.
    EXPECT_TRUE(s->IslemSonucMesaji.endsWith(QStringLiteral("BAŞARIYLA TAMAMLANDI\r\rBAŞARIYLA TAMAMLANDI")))
        << s->IslemSonucMesaji.toStdString();
    // Assigning to e drops the tree that desp points into, so desp must be fetched again before it
    // is used.
    e = test::istekElemani(m_fake.istekler().back());
    EXPECT_EQ(test::metin(e, QStringLiteral("REQUEST_HEADER/REASON")), QStringLiteral("TEST"));
    desp = e.cocuk(QStringLiteral("DESPATCH"));
    ASSERT_NE(desp, nullptr);
    EXPECT_EQ(desp->nitelikler.value(QStringLiteral("ID")), QStringLiteral("IRS2026000000012"));
    // Both number and ETTN were given to the call; the number wins and the ETTN is not sent.
    EXPECT_FALSE(desp->nitelikler.contains(QStringLiteral("UUID")));

    struct Vaka {
        const char* ad;
        C cevap;
    };
    // Three ways to get no status: a fault, a sound HTTP 200 answer with no record in it, and a
    // bare HTTP error without a body to read.
    const Vaka bozuk[] = {
        {"fault", C{C::Hata500, {}, 500, QStringLiteral("Belge bulunamadı"), 0}},
        {"answer without DESPATCH_STATUS", C{C::Govde, irsDurumCevabi({}), 200}},
        {"HTTP 404", C{C::Bos404}},
    };
    for (const Vaka& d : bozuk) {
        SCOPED_TRACE(d.ad);
        m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), d.cevap);
        // durum still holds the successful read from above, so a field cleared or half filled by
        // the failing call would differ from this copy.
        TFaturaDurumu eski = durum;
        const size_t once = istekSayisi();
        EXPECT_FALSE(s->EDMGetIrsaliyeDurumu(kIrsEttn, durum));
        // Exactly one more request: a failed read is not repeated by itself.
        EXPECT_EQ(istekSayisi(), once + 1);
        EXPECT_EQ(durum.STATUS, eski.STATUS);
        EXPECT_EQ(durum.GIB_STATUS_CODE, eski.GIB_STATUS_CODE);
        EXPECT_EQ(durum.ID, eski.ID);
        EXPECT_FALSE(s->IslemSonucMesaji.isEmpty());
        // The last successful query left a text starting with "ID: ", so this shows that the
        // failure replaced it.
        EXPECT_FALSE(s->IslemSonucMesaji.startsWith(QStringLiteral("ID: ")));
        // Placed after the count check because it may send a request of its own. An empty number
        // with an ETTN is a permitted query; here it fails because the answer is broken.
        EXPECT_FALSE(s->EDMIrsaliyeDurumuSorgula(QString(), kIrsEttn));
    }
    EXPECT_TRUE(m_port.mesajlar.isEmpty()) << m_port.mesajlar.join(QLatin1Char('\n')).toStdString();
}

// Goes through the refusals made before sending and the operations answered without asking. One
// request count, taken after the login, covers them all at the end.
TEST_F(EIrsaliyeOturumTest, RefusalsAndOperationsNotOfferedSendNothingAndSaySo)
{
    auto s = girisliIrsOturumu();
    const size_t once = istekSayisi();
    eirsaliye::TIrsaliye dosyasiz(QStringLiteral("IRS2026000000012"));
    // Filled in so that the missing file, and not a missing tax number, is the reason these cases
    // meet.
    dosyasiz.Cari.VKN_TCK = QStringLiteral("9876543210");
    TFaturaDurumu durum;
    // A marker for the status call without an ETTN, checked at the end: a refused call must not
    // touch the caller's record.
    durum.STATUS = QStringLiteral("önceki");

    // A note the writer refuses leaves the file written before as the one to send.
    s->XMLDosyaAdi = m_veri.filePath(QStringLiteral("onceki.xml"));
    eirsaliye::TIrsaliye eksik(QStringLiteral("IRS2026000000012"));
    QString neden;
    EXPECT_EQ(s->XMLOlustur(eksik, false, &neden), QString());
    EXPECT_FALSE(neden.isEmpty());
    EXPECT_EQ(s->IslemSonucMesaji, neden);
    EXPECT_EQ(s->XMLDosyaAdi, m_veri.filePath(QStringLiteral("onceki.xml")));
    // Has to run before the cases below, since irsaliye() writes a file into this folder. The
    // next() in the failure text is evaluated only when a file was found, so it is not called on
    // an exhausted iterator.
    QDirIterator yazilan(m_veri.path(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(yazilan.hasNext()) << yazilan.next().toStdString();

    // calistir runs one refused call and puts its reason into the argument; mesaj is the exact
    // text expected, both there and in IslemSonucMesaji.
    struct Ret {
        const char* ad;
        std::function<bool(QString&)> calistir;
        QString mesaj;
    };
    // The order matters. The first two cases rely on XMLDosyaAdi still naming onceki.xml, which
    // was never written; from the third on, irsaliye() points the session at a file that exists.
    // Each such call also writes the content anew, so the emptied file does not spoil the cases
    // after it.
    const Ret retler[] = {
        {"upload without a file", [&](QString& em) { return s->EDMSunucuyaTaslakIrsaliyeGonder(dosyasiz, em); },
         QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış.")},
        {"send without a file", [&](QString& em) { return s->EDMSunucuyaIrsaliyeGonder(dosyasiz, em); },
         QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış.")},
        {"upload of an empty file",
         [&](QString& em) {
             const eirsaliye::TIrsaliye irs = irsaliye(*s, true);
             // irsaliye() has just written the file, so it is cut to zero bytes here: the path
             // exists and only the content is missing, which has a message of its own.
             QFile bos(s->XMLDosyaAdi);
             EXPECT_TRUE(bos.open(QIODevice::WriteOnly | QIODevice::Truncate));
             bos.close();
             return s->EDMSunucuyaTaslakIrsaliyeGonder(irs, em);
         },
         QStringLiteral("%1 dosyası boş.")
             .arg(QDir::toNativeSeparators(
                 m_veri.filePath(QStringLiteral("E-BELGELER/M1_/EIRSALIYE/GIDEN/EIrsaliye_IRS2026000000012.xml"))))},
        {"send to a customer without a tax number",
         [&](QString& em) {
             eirsaliye::TIrsaliye irs = irsaliye(*s, false);
             irs.Cari.VKN_TCK.clear();
             return s->EDMSunucuyaIrsaliyeGonder(irs, em);
         },
         QStringLiteral("Müşterinin Vergino veya TC KimlikNo bilgisi olamadıgı için e-fatura gönderilemedi")},
        {"upload to a customer without a mailbox",
         [&](QString& em) {
             eirsaliye::TIrsaliye irs = irsaliye(*s, true);
             // The customer's code is set because the expected message is built from it.
             irs.Cari.Kodu = QStringLiteral("120.09");
             // Blanks alone count as no mailbox; the send case below uses a truly empty one and
             // gets the same message.
             irs.Cari.GIB_PK_PostaHesabi = QStringLiteral("  ");
             return s->EDMSunucuyaTaslakIrsaliyeGonder(irs, em);
         },
         IrsaliyeAliciEtiketiYokMesaji(QStringLiteral("120.09"))},
        {"send to a customer without a mailbox",
         [&](QString& em) {
             eirsaliye::TIrsaliye irs = irsaliye(*s, false);
             irs.Cari.Kodu = QStringLiteral("120.09");
             irs.Cari.GIB_PK_PostaHesabi.clear();
             return s->EDMSunucuyaIrsaliyeGonder(irs, em);
         },
         IrsaliyeAliciEtiketiYokMesaji(QStringLiteral("120.09"))},
        {"status without an ETTN",
         [&](QString& em) {
             const bool ok = s->EDMGetIrsaliyeDurumu(QString(), durum);
             // The status calls have no message parameter, so the text is taken from the session
             // to fit the common check.
             em = s->IslemSonucMesaji;
             return ok;
         },
         QStringLiteral("ETTN bilgisi yok. Bu yüzden durum alınamadı.")},
        {"status query without number and ETTN",
         [&](QString& em) {
             const bool ok = s->EDMIrsaliyeDurumuSorgula(QString(), QString());
             em = s->IslemSonucMesaji;
             return ok;
         },
         QStringLiteral("E-EIrsaliyeNo ve ETTN bilgilerinden en az birinin girilmiş olması gerekir")},
    };
    for (const Ret& r : retler) {
        SCOPED_TRACE(r.ad);
        QString em;
        EXPECT_FALSE(r.calistir(em));
        EXPECT_EQ(em, r.mesaj);
        EXPECT_EQ(s->IslemSonucMesaji, r.mesaj);
        // These refusals set no error kind, unlike a missing address at login, which also sends
        // nothing but reports EdmHatasi::Ayar.
        EXPECT_EQ(s->SonHataTuru, std::nullopt);
    }

    // What the e-dispatch service is not asked answers with its own kind of result.
    const std::pair<const char*, std::function<IrsaliyeSorulmadi()>> sorulmayanlar[] = {
        {"credits", [&] { return s->EDMMukellefKontorMiktari(); }},
        {"number test", [&] { return s->EDMIrsaliyeNumarasiMusaitlikKontrol(QStringLiteral("IRS2026000000013")); }},
        {"download", [&] { return s->EDMIrsaliyelariSunucudanCek(true, true, false, {}, {}, {}, false); }},
    };
    for (const auto& [ad, calistir] : sorulmayanlar) {
        SCOPED_TRACE(ad);
        // Cleared first, so that a text left by the case before cannot pass for this one's.
        s->IslemSonucMesaji.clear();
        const IrsaliyeSorulmadi c = calistir();
        EXPECT_TRUE(c.mesaj.contains(QStringLiteral("istek gönderilmedi"))) << c.mesaj.toStdString();
        EXPECT_EQ(s->IslemSonucMesaji, c.mesaj);
    }
    // Covers everything since the login: the writer's refusal, the refused calls and the
    // operations not offered.
    EXPECT_EQ(istekSayisi(), once);
    EXPECT_EQ(durum.STATUS, QStringLiteral("önceki"));
    // Told through the result, not in a box of the session's own.
    EXPECT_TRUE(m_port.mesajlar.isEmpty()) << m_port.mesajlar.join(QLatin1Char('\n')).toStdString();
}

} // namespace
