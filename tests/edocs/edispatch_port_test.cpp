// The e-dispatch port on the wire: its six called operations against the
// fake integrator on a firm database whose "Edm" row gives the dispatch
// address, what each request carries and in which order, what each answer
// gives back, the operation whose action and element differ, the answers
// without what is read, the bodies the e-invoice schema also declares
// validated against it, and the missing dispatch address.

#include "edocs/EIrsaliyeEDMPort.h"
#include "edocs/EdmIstekDenetimi.h"
#include "edocs/EdmTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::FakeIntegrator;

namespace {

using darvo::test::cocukAdlari;
using darvo::test::istekElemani;
using darvo::test::metin;
using darvo::test::nitelikliTopla;
using darvo::test::servisSemasiHatalari;

// Namespace that the first table test expects on each request element and that the
// twenty-one-operation test puts into its answers. The test for incomplete answers spells the same
// value out in its own `ns` string, so a change here has to be made there too.
const QString kPortIrsServisNs = QStringLiteral("http://schemas.i2i.com/ei/wsdl");
// Sent as the UUID of documents and queries, and also expected back in the status answer, so this
// value and the fake's stock answer must agree.
const QString kPortIrsEttn = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
// Raw bytes, not Base64. The checks decode what arrived and compare it with this, so the encoding
// is left to the port.
const QByteArray kPortIrsIcerik = QByteArrayLiteral("<DespatchAdvice>ubl</DespatchAdvice>");

// A request header filled as the session fills it.
edm_irs::REQUEST_HEADERType portIrsBaslik(const QString& oturum, const QString& neden)
{
    // The first table test compares the names of the header's children with a fixed list of eight.
    // A field added or dropped here therefore has to change in `baslikAlanlari` as well.
    edm_irs::REQUEST_HEADERType h;
    h.SESSION_ID = oturum;
    h.CLIENT_TXN_ID = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    // The offset is fixed at 10800 seconds, three hours, so the moment is 09:30 at +03:00, or
    // 06:30 UTC, whatever time zone the test machine runs in.
    h.ACTION_DATE = QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::OffsetFromUTC, 10800);
    h.REASON = neden;
    h.APPLICATION_NAME = edocs::kUygulamaAdi;
    h.HOSTNAME = QStringLiteral("darvo.com.tr");
    h.CHANNEL_NAME = QStringLiteral("DARVO YAZILIM");
    h.COMPRESSED = QStringLiteral("N");
    return h;
}

// A dispatch note as an upload or a send carries it; STATUS only when the
// caller marks it a draft.
edm_irs::DESPATCH portIrsBelge(bool taslak)
{
    edm_irs::DESPATCH d;
    d.UUID = kPortIrsEttn;
    d.ID = QStringLiteral("EIrsaliye_IRS2026000000004.xml");
    // HEADER is optional: `emplace` creates it inside `d` and gives back a reference, so the
    // assignments below fill the document itself and not a copy.
    edm_irs::HEADER& h = d.HEADER.emplace();
    h.SENDER = QStringLiteral("1234567890");
    h.RECEIVER = QStringLiteral("9876543210");
    h.FROM = QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr");
    h.TO_ = QStringLiteral("urn:mail:irsaliyepk@alici.com.tr");
    // An unset STATUS must leave no element behind. The draft is checked against five header names
    // and the other document against four, so writing an empty STATUS here would break the second
    // check.
    if (taslak)
        h.STATUS = QStringLiteral("DRAFT");
    d.CONTENT.emplace().Text = kPortIrsIcerik;
    return d;
}

// Serves both parties of a request: the RECEIVER field is filled from the same SENDER record. Both
// values travel as attributes of the party's element, which is where the upload's checks look for
// them.
edm_irs::SENDER portIrsTaraf(const QString& vkn, const QString& etiket)
{
    edm_irs::SENDER t;
    t.vkn = vkn;
    t.alias = etiket;
    return t;
}

// Fixture that gives the "Edm" row two different addresses. A port that read the e-invoice column
// would not reach the fake, so the request counts of the tests would show the mistake.
class EIrsaliyePortTest : public darvo::test::EdmTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the statement below only changes an existing "Edm" row, and
        // without that row it would update nothing and raise no error.
        EdmTest::SetUp();
        // The e-invoice address points nowhere: the dispatch port reads its own column.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI = ?, WEB_PORTAL_ADRESI_IRSALIYE = ? "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"),
             {QStringLiteral("https://127.0.0.1:9/efatura"), irsaliyeAdresi()});
    }
    // Keeps the fake's host and port and swaps only the path, "/efatura" for "/eirsaliye". The
    // first table test then recognises a dispatch request by its path.
    QString irsaliyeAdresi() const
    {
        QString a = m_fake.adres();
        return a.replace(QStringLiteral("/efatura"), QStringLiteral("/eirsaliye"));
    }
    // The last request the fake received, after exactly one more came in.
    const FakeIntegrator::Istek& sonIstek(size_t once)
    {
        // The caller takes the count before its call, so a second, unwanted send fails here just
        // as a missing one does. It is an EXPECT because a gtest ASSERT can only be used in a
        // function that returns void.
        EXPECT_EQ(m_fake.istekler().size(), once + 1);
        return m_fake.istekler().back();
    }
};


// Each row of the table is one call. `calistir` fills a request and sends it, the loop checks what
// the operations have in common, and `denetle` then looks at the request's own fields and at the
// answer that `calistir` left in a local variable. The order matters: a `denetle` run first would
// read an empty answer.
TEST_F(EIrsaliyePortTest, EveryCalledOperationSendsItsFieldsInOrderAndReadsItsAnswer)
{
    struct Vaka {
        const char* ad;
        QString eleman;
        std::function<void(EIrsaliyeEDMPort&)> calistir;
        QStringList cocuklar; // children of the request element, in order
        std::function<void(const darvo::test::XmlDugum&)> denetle;
    };
    const QString urun = kVarsayilanUrunIfadesi;
    // Compared as a whole list, so a missing, extra or misplaced header field fails. The same list
    // holds for each row, Login included.
    const QStringList baslikAlanlari{QStringLiteral("SESSION_ID"),   QStringLiteral("CLIENT_TXN_ID"),
                                     QStringLiteral("ACTION_DATE"),  QStringLiteral("REASON"),
                                     QStringLiteral("APPLICATION_NAME"), QStringLiteral("HOSTNAME"),
                                     QStringLiteral("CHANNEL_NAME"), QStringLiteral("COMPRESSED")};
    const QStringList taslakBaslik{QStringLiteral("SENDER"), QStringLiteral("RECEIVER"), QStringLiteral("FROM"),
                                   QStringLiteral("TO"), QStringLiteral("STATUS")};
    const QStringList gonderimBaslik{QStringLiteral("SENDER"), QStringLiteral("RECEIVER"), QStringLiteral("FROM"),
                                     QStringLiteral("TO")};

    // What the DESPATCH of an upload or a send must be: TRXID 0, the file
    // name as ID, the header's fields, the content as Base64 text only.
    auto belgeDenetle = [](const darvo::test::XmlDugum& d, const QStringList& baslik) {
        const darvo::test::XmlDugum* b = d.cocuk(QStringLiteral("DESPATCH"));
        // This ASSERT returns from the lambda only, not from the test. The failure is recorded,
        // and the calling `denetle` goes on with its next line.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->nitelikler.value(QStringLiteral("TRXID")), QStringLiteral("0"));
        EXPECT_EQ(b->nitelikler.value(QStringLiteral("UUID")), kPortIrsEttn);
        EXPECT_EQ(b->nitelikler.value(QStringLiteral("ID")), QStringLiteral("EIrsaliye_IRS2026000000004.xml"));
        EXPECT_EQ(cocukAdlari(b), (QStringList{QStringLiteral("HEADER"), QStringLiteral("CONTENT")}));
        EXPECT_EQ(cocukAdlari(b->cocuk(QStringLiteral("HEADER"))), baslik);
        EXPECT_EQ(metin(*b, QStringLiteral("HEADER/TO")), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
        const darvo::test::XmlDugum* icerik = b->cocuk(QStringLiteral("CONTENT"));
        ASSERT_TRUE(icerik);
        // Any attribute on CONTENT is an error; the message lists the names found, which shows at
        // once which one was written.
        EXPECT_TRUE(icerik->nitelikler.isEmpty()) << icerik->nitelikler.keys().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(icerik->cocuklar.empty());
        // Decoding before comparing proves that the text was encoded on the way out. The first
        // three bytes, `<De`, travel as `PERl`; XML put in as it stands would not decode to the
        // same bytes.
        EXPECT_EQ(QByteArray::fromBase64(icerik->metin.toLatin1()), kPortIrsIcerik);
    };

    // The answers live outside the table because one lambda of a row writes them and another reads
    // them. Both capture by reference, so these variables must be declared before the table and
    // outlive the loop.
    edm_irs::LoginResponse giris;
    edm_irs::LoadDespatchResponse yukleme;
    edm_irs::SendDespatchResponse gonderim;
    edm_irs::CheckUserResponse mukellefler;
    edm_irs::GetDespatchStatusResponse durum;

    const std::vector<Vaka> durumlar = {
        {"Login", QStringLiteral("LoginRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::LoginRequest r;
             // There is no session before the login, so the header carries "0" in its place. The
             // later rows put `kOturum` there, which is the value this answer is expected to give.
             r.REQUEST_HEADER = portIrsBaslik(QStringLiteral("0"), QStringLiteral("PROD"));
             r.USER_NAME = kKullanici;
             r.PASSWORD = kSifre;
             giris = p.Login(r);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("USER_NAME"), QStringLiteral("PASSWORD")},
         [&](const darvo::test::XmlDugum& d) {
             EXPECT_EQ(metin(d, QStringLiteral("REQUEST_HEADER/SESSION_ID")), QStringLiteral("0"));
             EXPECT_EQ(metin(d, QStringLiteral("PASSWORD")), kSifre);
             // Read without a check for presence: `Login` throws when the answer has no session
             // number, and the loop's ASSERT_NO_THROW would have ended the test before this line.
             EXPECT_EQ(*giris.SESSION_ID, kOturum);
         }},
        {"LoadDespatch, a draft", QStringLiteral("LoadDespatchRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::LoadDespatchRequest r;
             r.REQUEST_HEADER = portIrsBaslik(kOturum, urun);
             r.DESPATCH.push_back(portIrsBelge(true));
             r.SENDER = portIrsTaraf(QStringLiteral("1234567890"), QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr"));
             r.RECEIVER = portIrsTaraf(QStringLiteral("9876543210"), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
             yukleme = p.LoadDespatch(r);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("DESPATCH"), QStringLiteral("SENDER"),
          QStringLiteral("RECEIVER"), QStringLiteral("GENERATEDESPATCHIDONLOAD")},
         [&](const darvo::test::XmlDugum& d) {
             belgeDenetle(d, taslakBaslik);
             EXPECT_EQ(metin(d, QStringLiteral("DESPATCH/HEADER/STATUS")), QStringLiteral("DRAFT"));
             // The request never sets this flag, so the row shows the default being written out as
             // "false" instead of being left out like an unassigned party.
             EXPECT_EQ(metin(d, QStringLiteral("GENERATEDESPATCHIDONLOAD")), QStringLiteral("false"));
             EXPECT_EQ(d.cocuk(QStringLiteral("SENDER"))->nitelikler.value(QStringLiteral("alias")),
                       QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr"));
             EXPECT_EQ(d.cocuk(QStringLiteral("RECEIVER"))->nitelikler.value(QStringLiteral("vkn")),
                       QStringLiteral("9876543210"));
             ASSERT_TRUE(yukleme.REQUEST_RETURN);
             // The stock answers carry a different number for each operation: 2003 for the upload,
             // 2004 for the send and 2012 for the response operation. An answer read from the
             // wrong operation would show up here.
             EXPECT_EQ(yukleme.REQUEST_RETURN->INTL_TXN_ID, 2003);
         }},
        {"LoadDespatch, not marked a draft", QStringLiteral("LoadDespatchRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::LoadDespatchRequest r;
             r.REQUEST_HEADER = portIrsBaslik(kOturum, urun);
             r.DESPATCH.push_back(portIrsBelge(false));
             p.LoadDespatch(r);
         },
         // Parties never assigned are left out; the flag is always written.
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("DESPATCH"), QStringLiteral("GENERATEDESPATCHIDONLOAD")},
         [&](const darvo::test::XmlDugum& d) { belgeDenetle(d, gonderimBaslik); }},
        {"SendDespatch", QStringLiteral("SendDespatchRequest"),
         [&](EIrsaliyeEDMPort& p) {
             // In a send the parties stand before the document, in an upload after it. That order
             // comes from the request record, not from the order of these assignments, so
             // rearranging the lines here changes nothing on the wire.
             edm_irs::SendDespatchRequest r;
             r.REQUEST_HEADER = portIrsBaslik(kOturum, urun);
             r.SENDER = portIrsTaraf(QStringLiteral("1234567890"), QStringLiteral("urn:mail:irsaliyegb@darvo.com.tr"));
             r.RECEIVER = portIrsTaraf(QStringLiteral("9876543210"), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
             r.DESPATCH.push_back(portIrsBelge(false));
             gonderim = p.SendDespatch(r);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("SENDER"), QStringLiteral("RECEIVER"),
          QStringLiteral("DESPATCH")},
         [&](const darvo::test::XmlDugum& d) {
             belgeDenetle(d, gonderimBaslik);
             ASSERT_TRUE(gonderim.REQUEST_RETURN);
             EXPECT_EQ(gonderim.REQUEST_RETURN->INTL_TXN_ID, 2004);
         }},
        {"CheckUser", QStringLiteral("CheckUserRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::CheckUserRequest r;
             // The REASON differs between rows ("PROD", "TEST" or the product phrase), but the
             // common checks look only at the names of the header's children, not at this value.
             r.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("TEST"));
             r.USER.emplace().IDENTIFIER = QStringLiteral("9876543210");
             mukellefler = p.CheckUser(r);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("USER")},
         [&](const darvo::test::XmlDugum& d) {
             EXPECT_EQ(cocukAdlari(d.cocuk(QStringLiteral("USER"))), QStringList{QStringLiteral("IDENTIFIER")});
             // Must be an ASSERT: the lines below index items 0 and 1 and would read past the end
             // of a shorter list.
             ASSERT_EQ(mukellefler.items.size(), 2u);
             EXPECT_EQ(*mukellefler.items[0].ALIAS, QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
             EXPECT_EQ(*mukellefler.items[0].TYPE_, QStringLiteral("OZEL"));
             EXPECT_EQ(*mukellefler.items[1].UNIT_, QStringLiteral("GB"));
         }},
        {"GetDespatchStatus by ETTN", QStringLiteral("GetDespatchStatusRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::GetDespatchStatusRequest r;
             r.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("PROD"));
             // Only the UUID is set. The ID stays unassigned and must not appear as an attribute,
             // which is why the check expects exactly two: TRXID and UUID.
             r.DESPATCH.emplace().UUID = kPortIrsEttn;
             durum = p.GetDespatchStatus(r);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("DESPATCH")},
         [&](const darvo::test::XmlDugum& d) {
             const darvo::test::XmlDugum* b = d.cocuk(QStringLiteral("DESPATCH"));
             ASSERT_TRUE(b);
             // TRXID 0 and the one attribute asked with, no children.
             EXPECT_EQ(b->nitelikler.size(), 2);
             EXPECT_EQ(b->nitelikler.value(QStringLiteral("TRXID")), QStringLiteral("0"));
             EXPECT_EQ(b->nitelikler.value(QStringLiteral("UUID")), kPortIrsEttn);
             EXPECT_TRUE(b->cocuklar.empty());
             EXPECT_TRUE(b->metin.isEmpty());
             // Checked before the reference below is taken, since the record is optional and may
             // not be dereferenced when it is empty.
             ASSERT_TRUE(durum.DESPATCH_STATUS);
             const edm_irs::DESPATCH_STATUS& s = *durum.DESPATCH_STATUS;
             EXPECT_EQ(*s.ID, QStringLiteral("IRS2026000000004"));
             EXPECT_EQ(*s.UUID, kPortIrsEttn);
             EXPECT_EQ(*s.STATUS, QStringLiteral("SUCCEED"));
             EXPECT_EQ(*s.STATUS_DESCRIPTION, QStringLiteral("Başarılı"));
             EXPECT_EQ(*s.GIB_STATUS_CODE, 1300);
             EXPECT_EQ(*s.GIB_STATUS_DESCRIPTION, QStringLiteral("BAŞARIYLA TAMAMLANDI"));
         }},
        {"Logout", QStringLiteral("LogoutRequest"),
         [&](EIrsaliyeEDMPort& p) {
             edm_irs::LogoutRequest r;
             r.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("PROD"));
             p.Logout(r);
         },
         {QStringLiteral("REQUEST_HEADER")},
         [&](const darvo::test::XmlDugum& d) {
             EXPECT_EQ(metin(d, QStringLiteral("REQUEST_HEADER/SESSION_ID")), kOturum);
         }},
    };

    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Counted before the port is made, so the "one more" check in `sonIstek` also shows that
        // opening a port sends nothing by itself.
        const size_t once = m_fake.istekler().size();
        auto p = GetEIrsaliyeEDMPort(m_db);
        // An ASSERT, because after a failed call there may be no new request to look at. It ends
        // the whole test, so the rows after a failing one are not run.
        ASSERT_NO_THROW(d.calistir(*p));
        const FakeIntegrator::Istek& i = sonIstek(once);
        EXPECT_EQ(i.eleman, d.eleman);
        // The action is the element's name inside double quotes, and the quotes are part of the
        // header's value: for the first row it is `"LoginRequest"` with its quotes.
        EXPECT_EQ(i.soapAction, '"' + d.eleman.toUtf8() + '"');
        EXPECT_EQ(i.contentType, QByteArrayLiteral("text/xml; charset=utf-8"));
        EXPECT_EQ(i.yol, QByteArrayLiteral("/eirsaliye"));
        const darvo::test::XmlDugum e = istekElemani(i);
        EXPECT_EQ(e.ns, kPortIrsServisNs);
        EXPECT_EQ(cocukAdlari(&e), d.cocuklar);
        QStringList nitelikli;
        nitelikliTopla(e, nitelikli);
        EXPECT_TRUE(nitelikli.isEmpty()) << nitelikli.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(cocukAdlari(e.cocuk(QStringLiteral("REQUEST_HEADER"))), baslikAlanlari);
        // Comes last because it uses both sides of the call: the parsed request passed in here and
        // the answer saved by `calistir`.
        d.denetle(e);
    }
}

// Operation 12 is named SendDespatchUblResponse: its action comes from that
// name, its body and answer from the records'.
TEST_F(EIrsaliyePortTest, TheUblResponseOperationGoesOutUnderItsActionWithTheResponseElement)
{
    auto p = GetEIrsaliyeEDMPort(m_db);
    edm_irs::SendDespatchResponseRequest r;
    r.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("PROD"));
    edm_irs::DESPATCHUBLRESPONSE u;
    u.UUID = kPortIrsEttn;
    u.CONTENT.emplace().Text = QByteArrayLiteral("<ReceiptAdvice/>");
    r.DESPATCHUBLRESPONSE = {u};
    // Called directly because two names are involved. The string selects the operation and with it
    // the action, while the type of `r` decides the body's element and the template argument
    // decides the element the answer is read from.
    const auto c = p->cagir<edm_irs::SendDespatchResponseResponse>(QStringLiteral("SendDespatchUblResponse"), r);
    ASSERT_EQ(m_fake.istekler().size(), 1u);
    const FakeIntegrator::Istek& i = m_fake.istekler().back();
    EXPECT_EQ(i.soapAction, QByteArrayLiteral("\"SendDespatchUblResponseRequest\""));
    EXPECT_EQ(i.eleman, QStringLiteral("SendDespatchResponseRequest"));
    const darvo::test::XmlDugum e = istekElemani(i);
    EXPECT_EQ(cocukAdlari(&e), (QStringList{QStringLiteral("REQUEST_HEADER"), QStringLiteral("DESPATCHUBLRESPONSE")}));
    EXPECT_EQ(e.cocuk(QStringLiteral("DESPATCHUBLRESPONSE"))->nitelikler.value(QStringLiteral("UUID")), kPortIrsEttn);
    ASSERT_TRUE(c.REQUEST_RETURN);
    EXPECT_EQ(c.REQUEST_RETURN->INTL_TXN_ID, 2012);

    // The answer of another operation is not this one's.
    using C = FakeIntegrator::Cevap;
    // The fake picks its answer by the element of the request, not by the action. The answer given
    // here is `SendDespatchResponse`, one "Response" short of the expected name, so a comparison
    // by the beginning of the name would let it through.
    m_fake.cevapla(QStringLiteral("SendDespatchResponseRequest"),
                   C{C::Govde, darvo::test::fixture(QStringLiteral("edm/SendDespatchResponse.xml")), 200});
    // Written as try and catch instead of EXPECT_THROW because the kind and the message are
    // checked too; the ADD_FAILURE covers a call that does not throw.
    try {
        p->cagir<edm_irs::SendDespatchResponseResponse>(QStringLiteral("SendDespatchUblResponse"), r);
        ADD_FAILURE() << "no failure";
    } catch (const EdmHatasi& h) {
        EXPECT_EQ(h.tur(), EdmHatasi::Cevap);
        EXPECT_EQ(h.mesaj(), QStringLiteral("Entegratörün cevabında SendDespatchResponseResponse yok (gelen: "
                                            "SendDespatchResponse)."));
    }

    // An operation the port does not have sends nothing.
    const size_t once = m_fake.istekler().size();
    // The name looks right but is only that of an answer element, not of an operation. It ends in
    // a `std::logic_error`, and the unchanged count below shows that the name is looked up before
    // anything is sent.
    EXPECT_THROW(p->cagir<edm_irs::SendDespatchResponseResponse>(QStringLiteral("SendDespatchResponse"), r),
                 std::logic_error);
    EXPECT_EQ(m_fake.istekler().size(), once);
}

// Every operation of the port goes through its table: the action named
// after the operation, the request record as the body, the answer read from
// its own element.
TEST_F(EIrsaliyePortTest, EachOfTheTwentyOneOperationsGoesOutThroughTheTable)
{
    using C = FakeIntegrator::Cevap;
    // `cagir` hides the request and answer types of a row behind one signature, so operations with
    // different records can share a table.
    struct Vaka {
        QString islem, istek, cevap;
        std::function<void(EIrsaliyeEDMPort&, const QString&)> cagir;
    };
    // One call of operation `islem` with a request of type I read as R.
    auto ile = []<class I, class R>(I*, R*) {
        return [](EIrsaliyeEDMPort& p, const QString& islem) {
            I istek;
            istek.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("PROD"));
            p.cagir<R>(islem, istek);
        };
    };
// Turns a row into its three names and a typed call, with null pointers standing for the two
// types. The names are written out in full rather than derived from the operation, since for
// SendDespatchUblResponse they do not follow from it.
#define IRS_ISLEM(ad, istekAdi, cevapAdi, I, R)                                                                        \
    Vaka { QStringLiteral(ad), QStringLiteral(istekAdi), QStringLiteral(cevapAdi), ile(static_cast<I*>(nullptr), static_cast<R*>(nullptr)) }
    namespace irs = edm_irs;
    // Some names serve twice: GetDespatchResponse is the answer of GetDespatch and also an
    // operation whose own answer is GetDespatchResponseResponse, and MarkDespatchResponse is in
    // the same position. Take care to pair each row with the right records when editing.
    const std::vector<Vaka> durumlar = {
        IRS_ISLEM("Login", "LoginRequest", "LoginResponse", irs::LoginRequest, irs::LoginResponse),
        IRS_ISLEM("Logout", "LogoutRequest", "LogoutResponse", irs::LogoutRequest, irs::LogoutResponse),
        IRS_ISLEM("LoadDespatch", "LoadDespatchRequest", "LoadDespatchResponse", irs::LoadDespatchRequest,
                  irs::LoadDespatchResponse),
        IRS_ISLEM("SendDespatch", "SendDespatchRequest", "SendDespatchResponse", irs::SendDespatchRequest,
                  irs::SendDespatchResponse),
        IRS_ISLEM("GetDespatch", "GetDespatchRequest", "GetDespatchResponse", irs::GetDespatchRequest,
                  irs::GetDespatchResponse),
        IRS_ISLEM("MarkDespatch", "MarkDespatchRequest", "MarkDespatchResponse", irs::MarkDespatchRequest,
                  irs::MarkDespatchResponse),
        IRS_ISLEM("GetUserList", "GetUserListRequest", "GetUserListResponse", irs::GetUserListRequest,
                  irs::GetUserListResponse),
        IRS_ISLEM("GetUserListBinary", "GetUserListBinaryRequest", "GetUserListBinaryResponse",
                  irs::GetUserListBinaryRequest, irs::GetUserListBinaryResponse),
        IRS_ISLEM("CheckUser", "CheckUserRequest", "CheckUserResponse", irs::CheckUserRequest, irs::CheckUserResponse),
        IRS_ISLEM("GetDespatchStatus", "GetDespatchStatusRequest", "GetDespatchStatusResponse",
                  irs::GetDespatchStatusRequest, irs::GetDespatchStatusResponse),
        IRS_ISLEM("PrepareDespatchResponse", "PrepareDespatchResponseRequest", "PrepareDespatchResponseResponse",
                  irs::PrepareDespatchResponseRequest, irs::PrepareDespatchResponseResponse),
        IRS_ISLEM("SendDespatchUblResponse", "SendDespatchResponseRequest", "SendDespatchResponseResponse",
                  irs::SendDespatchResponseRequest, irs::SendDespatchResponseResponse),
        IRS_ISLEM("SendDespatchResponseWithServerSign", "SendDespatchResponseWithServerSignRequest",
                  "SendDespatchResponseWithServerSignResponse", irs::SendDespatchResponseWithServerSignRequest,
                  irs::SendDespatchResponseWithServerSignResponse),
        IRS_ISLEM("CancelDespatch", "CancelDespatchRequest", "CancelDespatchResponse", irs::CancelDespatchRequest,
                  irs::CancelDespatchResponse),
        IRS_ISLEM("GetSessionInfo", "GetSessionInfoRequest", "GetSessionInfoResponse", irs::GetSessionInfoRequest,
                  irs::GetSessionInfoResponse),
        IRS_ISLEM("EmailDespatch", "EmailDespatchRequest", "EmailDespatchResponse", irs::EmailDespatchRequest,
                  irs::EmailDespatchResponse),
        IRS_ISLEM("ArchiveDespatch", "ArchiveDespatchRequest", "ArchiveDespatchResponse", irs::ArchiveDespatchRequest,
                  irs::ArchiveDespatchResponse),
        IRS_ISLEM("CheckCounter", "CheckCounterRequest", "CheckCounterResponse", irs::CheckCounterRequest,
                  irs::CheckCounterResponse),
        IRS_ISLEM("GetDespatchResponse", "GetDespatchResponseRequest", "GetDespatchResponseResponse",
                  irs::GetDespatchResponseRequest, irs::GetDespatchResponseResponse),
        IRS_ISLEM("MarkDespatchResponse", "MarkDespatchResponseRequest", "MarkDespatchResponseResponse",
                  irs::MarkDespatchResponseRequest, irs::MarkDespatchResponseResponse),
        IRS_ISLEM("GetDespatchSerial", "GetDespatchSerialRequest", "GetDespatchSerialResponse",
                  irs::GetDespatchSerialRequest, irs::GetDespatchSerialResponse),
    };
#undef IRS_ISLEM
    // Ties the list to the port's own table: an operation added there without a row here stops the
    // test at this line.
    ASSERT_EQ(durumlar.size(), eIrsaliyePortu().islemler.size());
    auto p = GetEIrsaliyeEDMPort(m_db);
    for (const Vaka& d : durumlar) {
        // The answer is built from the row: `%1` becomes the answer's element in both the opening
        // and the closing tag, `%2` the namespace. It has to be set before the call, and its key
        // is the request's element.
        SCOPED_TRACE(d.islem.toStdString());
        // Each answer carries a session id, so the login check passes too.
        m_fake.cevapla(d.istek, C{C::Govde,
                                  FakeIntegrator::zarf(QStringLiteral("<ns2:%1 xmlns:ns2=\"%2\"><SESSION_ID>S</SESSION_ID>"
                                                                      "</ns2:%1>")
                                                           .arg(d.cevap, kPortIrsServisNs)
                                                           .toUtf8()),
                                  200});
        const size_t once = m_fake.istekler().size();
        EXPECT_NO_THROW(d.cagir(*p, d.islem));
        const FakeIntegrator::Istek& i = sonIstek(once);
        // The action comes from the operation and the element from the record. They agree in all
        // rows but one: SendDespatchUblResponse goes out as SendDespatchUblResponseRequest with
        // the element SendDespatchResponseRequest.
        EXPECT_EQ(i.soapAction, '"' + d.islem.toUtf8() + "Request\"");
        EXPECT_EQ(i.eleman, d.istek);
        const darvo::test::XmlDugum e = istekElemani(i);
        // `value(0)` gives an empty string for an element without children, so that case fails the
        // comparison instead of indexing outside the list.
        EXPECT_EQ(cocukAdlari(&e).value(0), QStringLiteral("REQUEST_HEADER"));
    }
}

// Separates the kinds of failure a caller has to tell apart: an answer that lacks a needed part is
// `Cevap`, a fault reported by the service is `Servis`, and a connection closed without an answer
// is `SonucBilinmiyor`. An empty taxpayer list is no failure at all.
TEST_F(EIrsaliyePortTest, AnswersWithoutWhatIsReadAndServiceFaults)
{
    using C = FakeIntegrator::Cevap;
    auto p = GetEIrsaliyeEDMPort(m_db);
    const QString ns = QStringLiteral(" xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"");

    // A taxpayer with no mailbox: an empty list, no failure.
    m_fake.cevapla(QStringLiteral("CheckUserRequest"),
                   C{C::Govde, FakeIntegrator::zarf(("<ns2:CheckUserResponse" + ns + "/>").toUtf8()), 200});
    edm_irs::CheckUserRequest kullanici;
    kullanici.USER.emplace().IDENTIFIER = QStringLiteral("1111111111");
    edm_irs::CheckUserResponse bos;
    ASSERT_NO_THROW(bos = p->CheckUser(kullanici));
    EXPECT_TRUE(bos.items.empty());

    struct Vaka {
        const char* ad;
        QString eleman;
        C cevap;
        // Takes no port, unlike the other tables: the lambdas capture the one `p` opened above,
        // which all rows share.
        std::function<void()> calistir;
        EdmHatasi::Tur tur;
        QString mesaj;
    };
    // Wraps a body in an envelope and answers with status 200, so these rows fail because of what
    // the answer contains and not because of its HTTP status.
    auto govde = [](const QString& xml) { return C{C::Govde, FakeIntegrator::zarf(xml.toUtf8()), 200}; };
    // The login row sends a SESSION_ID element that is present but empty, and this counts as no
    // session. The refused send expects the service's own text as the message, unchanged.
    const std::vector<Vaka> durumlar = {
        {"status without its record", QStringLiteral("GetDespatchStatusRequest"),
         govde("<ns2:GetDespatchStatusResponse" + ns + "/>"),
         [&] {
             edm_irs::GetDespatchStatusRequest r;
             r.DESPATCH.emplace().ID = QStringLiteral("IRS2026000000004");
             p->GetDespatchStatus(r);
         },
         EdmHatasi::Cevap, QStringLiteral("Entegratörün durum cevabında DESPATCH_STATUS yok.")},
        {"login without a session", QStringLiteral("LoginRequest"),
         govde("<ns2:LoginResponse" + ns + "><SESSION_ID/></ns2:LoginResponse>"),
         [&] { p->Login(edm_irs::LoginRequest{}); }, EdmHatasi::Cevap,
         QStringLiteral("Entegratörün oturum cevabında oturum numarası yok.")},
        {"a refused send", QStringLiteral("SendDespatchRequest"),
         C{C::Hata500, {}, 500, QStringLiteral("Alıcı e-irsaliye mükellefi değil"), 0},
         [&] { p->SendDespatch(edm_irs::SendDespatchRequest{}); }, EdmHatasi::Servis,
         QStringLiteral("Alıcı e-irsaliye mükellefi değil")},
        // The send went out and nothing came back: the caller must ask for
        // the status before sending again.
        {"a send closed without an answer", QStringLiteral("SendDespatchRequest"), C{C::Kapat},
         [&] { p->SendDespatch(edm_irs::SendDespatchRequest{}); }, EdmHatasi::SonucBilinmiyor,
         QStringLiteral("Entegratör bağlantıyı cevap vermeden kapattı. İsteğin entegratörde işlenip işlenmediği "
                        "bilinmiyor: yeniden göndermeden önce durumunu sorgulayın.")},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Set again for each row right before its call, because two rows use the same element,
        // SendDespatchRequest, with different answers.
        m_fake.cevapla(d.eleman, d.cevap);
        try {
            d.calistir();
            ADD_FAILURE() << "no failure";
        } catch (const EdmHatasi& h) {
            EXPECT_EQ(h.tur(), d.tur);
            EXPECT_EQ(h.mesaj(), d.mesaj);
        }
    }
}

// The missing address is reported when the port is opened, not at the first call. Each row damages
// the definition, tries to open the port and then puts the definition back for the next row.
TEST_F(EIrsaliyePortTest, WithoutTheDispatchAddressNothingIsSent)
{
    struct Vaka {
        const char* ad;
        QString sql;
        QString mesaj;
        bool faturaPortuAcilir; // the e-invoice port of the same row
    };
    // NULL and an address of two spaces must give the same message, so blanks count as no address.
    // A deleted row gives a different message, one that names the missing definition.
    const std::vector<Vaka> durumlar = {
        {"no dispatch address",
         QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = NULL"),
         QStringLiteral("E-İrsaliye servis adresi (Web Portal Irsaliye Adresi) girilmemiş."), true},
        {"blank dispatch address",
         QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = '  '"),
         QStringLiteral("E-İrsaliye servis adresi (Web Portal Irsaliye Adresi) girilmemiş."), true},
        {"no Edm row", QStringLiteral("DELETE FROM EFATURA_ARSIV_TANIMLAR"),
         QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir."), false},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        exec(d.sql);
        try {
            GetEIrsaliyeEDMPort(m_db);
            ADD_FAILURE() << "a port without an address";
        } catch (const EdmHatasi& h) {
            EXPECT_EQ(h.tur(), EdmHatasi::Ayar);
            EXPECT_EQ(h.mesaj(), d.mesaj);
        }
        // With only the dispatch address missing, the e-invoice port must still open, since it
        // does not depend on that column. After the row is deleted there is nothing to open it
        // from, so it is not tried.
        if (d.faturaPortuAcilir) {
            EXPECT_NO_THROW(GetEFaturaEDMPort(m_db));
        }
        EXPECT_TRUE(m_fake.istekler().empty());
        // Restores the starting state in an order that matters: delete whatever is left, insert a
        // new row, then set its dispatch address. Without the delete, the first two cases would
        // leave their old row beside the new one.
        exec(QStringLiteral("DELETE FROM EFATURA_ARSIV_TANIMLAR"));
        edmSatiriEkle(m_fake.adres());
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = ?"), {irsaliyeAdresi()});
    }
}

// Login, Logout and CheckUser are alike in both ports: their bodies are
// valid against the e-invoice service's schema. (The refdata's e-dispatch
// description is another contract and is not used.)
TEST_F(EIrsaliyePortTest, LoginLogoutAndTaxpayerQueryValidateAgainstTheServiceSchema)
{
    DARVO_REQUIRE_REFDATA("integrator-wsdl");
    auto p = GetEIrsaliyeEDMPort(m_db);
    edm_irs::LoginRequest giris;
    giris.REQUEST_HEADER = portIrsBaslik(QStringLiteral("0"), QStringLiteral("PROD"));
    giris.USER_NAME = kKullanici;
    giris.PASSWORD = kSifre;
    // The answers are not used: the later headers carry the constant `kOturum`, so each body is
    // valid or invalid by itself and does not depend on the login before it.
    p->Login(giris);
    edm_irs::CheckUserRequest kullanici;
    kullanici.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("TEST"));
    kullanici.USER.emplace().IDENTIFIER = QStringLiteral("9876543210");
    p->CheckUser(kullanici);
    edm_irs::LogoutRequest cikis;
    cikis.REQUEST_HEADER = portIrsBaslik(kOturum, QStringLiteral("PROD"));
    p->Logout(cikis);
    // Guards the loop below, which would pass without checking anything if no request had arrived.
    ASSERT_EQ(m_fake.istekler().size(), 3u);
    for (const FakeIntegrator::Istek& i : m_fake.istekler()) {
        SCOPED_TRACE(i.eleman.toStdString());
        // The helper returns the errors as text, so comparing with an empty string prints them in
        // full when a body does not fit the schema.
        EXPECT_EQ(servisSemasiHatalari(i.govde), QString());
    }
}

} // namespace
