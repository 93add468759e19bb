// The e-invoice port on the wire: the session's eight operations against the
// fake integrator on a real firm database (address in the "Edm" row), what
// each request carries and in which order, what each answer gives back, the
// bodies the service description declares validated against its schema, and
// every failure mode with its Turkish message.

#include "edocs/EdmIstekDenetimi.h"
#include "edocs/EdmTest.h"
#include "support/TestData.h"

#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::FakeIntegrator;

namespace {

// The namespace the request elements must be in. The answers written by hand further down repeat
// it as literal text, so a change here has to be made there too.
const QString kServisNs = QStringLiteral("http://schemas.i2i.com/ei/wsdl");
// The status answer and the number test's detail lines are expected to carry this same ETTN, so it
// has to stay equal to the one in the recorded answers.
const QString kEttn = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

using darvo::test::cocukAdlari;
using darvo::test::istekElemani;
using darvo::test::metin;
using darvo::test::nitelikliTopla;
using darvo::test::servisSemasiHatalari;

class EdmPortTest : public darvo::test::EdmTest {
protected:
    // An invoice whose UBL file exists (its bytes are what goes out).
    TFatura fatura(const QString& dosyaAdi = QStringLiteral("EFA2026000000001.xml"))
    {
        TFatura f;
        f.ETTN = kEttn;
        f.Gonderici.Firma.VKN_TCK = QStringLiteral("1234567890");
        f.Gonderici.Firma.GIB_GB_PostaHesabi = QStringLiteral("urn:mail:defaultgb@darvo.com.tr");
        f.Cari.VKN_TCK = QStringLiteral("9876543210");
        f.Cari.GIB_PK_PostaHesabi = QStringLiteral("urn:mail:defaultpk@alici.com.tr");
        // The blanks around the address matter: the e-archive case expects it trimmed, both in
        // HEADER/TO and in the receiver's alias.
        f.Cari.Adres.Email = QStringLiteral("  alici@ornek.com.tr ");
        // The path is left in m_dosya as a side effect. A test has to copy it into the session's
        // XMLDosyaAdi before it sends the invoice.
        m_dosya = QDir(m_veri.path()).filePath(dosyaAdi);
        QFile out(m_dosya);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // There is no explicit close: the QFile is destroyed on return, which flushes and closes
        // it, so the bytes are on disk before the caller sends them.
        out.write("<Invoice>ubl</Invoice>");
        return f;
    }
    // Path of the file fatura() wrote last, empty until it has been called.
    QString m_dosya;
};


// A table of cases runs through one session. For each row the loop at the end makes the call,
// expects exactly one new request, compares what the operations have in common, and then hands
// over to the row's own check.
TEST_F(EdmPortTest, EveryCalledOperationSendsItsFieldsInOrderAndReadsItsAnswer)
{
    // One call and what it must put on the wire. The plain fields are compared by the shared loop;
    // denetle looks at what is particular to the operation, in the request as well as in the
    // result.
    struct Vaka {
        const char* ad;
        QString eleman;
        std::function<void(TEFaturaEDM&)> calistir;
        QStringList cocuklar; // children of the request element, in order
        // The expected REASON of the request header. It differs by call and not just by operation:
        // the status query by ETTN says PROD, the one by number TEST.
        QString neden;
        QString uygulama;
        QString host;
        // Whether the header carries a CLIENT_TXN_ID. The counter query is the one row that goes
        // without.
        bool islemNo;
        std::function<void(const soap::XmlDugum&, TEFaturaEDM&)> denetle;
    };
    const QString uygulama = kUygulamaAdi;
    const QString alan = QStringLiteral("darvo.com.tr");
    const QString web = QStringLiteral("www.darvo.com.tr");
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    // The rows' lambdas hold these by reference: calistir fills them and denetle reads them
    // afterwards. They must be declared before the table and live until the loop has ended.
    TFaturaDurumu durum;
    QStringList detay;
    QList<TMukellefDurum> mukellefler;
    std::optional<int> kontor;
    QStringList indirilen;

    const std::vector<Vaka> durumlar = {
        {"Login", QStringLiteral("LoginRequest"),
         [](TEFaturaEDM& s) {
             QString h;
             // The loop hands over a session that is already open. Dropping its number makes this
             // case start like a new one, so the number found afterwards must come from this
             // login's answer.
             s.SessionID.clear();
             EXPECT_TRUE(s.EDMLogin(kKullanici, kSifre, h)) << h.toStdString();
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("USER_NAME"), QStringLiteral("PASSWORD")},
         QStringLiteral("PROD"), uygulama, alan, true,
         [](const soap::XmlDugum& d, TEFaturaEDM& s) {
             EXPECT_EQ(metin(d, QStringLiteral("REQUEST_HEADER/SESSION_ID")), QStringLiteral("0"));
             EXPECT_EQ(metin(d, QStringLiteral("USER_NAME")), kKullanici);
             EXPECT_EQ(metin(d, QStringLiteral("PASSWORD")), kSifre);
             EXPECT_EQ(s.SessionID, kOturum);
             EXPECT_EQ(s.IslemSonucMesaji, QStringLiteral("Oturum açıldı"));
         }},
        {"GetInvoiceStatus by ETTN", QStringLiteral("GetInvoiceStatusRequest"),
         [&](TEFaturaEDM& s) { EXPECT_TRUE(s.EDMGetFaturaDurumu(kEttn, durum)); },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("INVOICE")}, QStringLiteral("PROD"), uygulama, alan, true,
         [&](const soap::XmlDugum& d, TEFaturaEDM& s) {
             const soap::XmlDugum* f = d.cocuk(QStringLiteral("INVOICE"));
             ASSERT_TRUE(f);
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("TRXID")), QStringLiteral("0"));
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("UUID")), kEttn);
             // A query by ETTN names the invoice by UUID alone. The next case is the mirror image:
             // it is given both number and ETTN, and must send just the ID.
             EXPECT_FALSE(f->nitelikler.contains(QStringLiteral("ID")));
             EXPECT_TRUE(f->cocuklar.empty());
             EXPECT_EQ(durum.ID, QStringLiteral("EFA2026000000007"));
             EXPECT_EQ(durum.UUID, kEttn);
             EXPECT_EQ(durum.STATUS, QStringLiteral("SUCCEED"));
             EXPECT_EQ(durum.STATUS_DESCRIPTION, QStringLiteral("Başarılı"));
             EXPECT_EQ(durum.GIB_STATUS_CODE, 1300);
             EXPECT_EQ(durum.GIB_STATUS_DESCRIPTION, QStringLiteral("BAŞARIYLA TAMAMLANDI"));
             // The mixed line ends are part of the expected text: \r\n between the parts, \r\r at
             // the end. The query by number relies on the same ending.
             EXPECT_EQ(s.IslemSonucMesaji,
                       QStringLiteral("ID: EFA2026000000007 UUID: %1 \r\nSTATUS: SUCCEED \r\nSTATUS_DESCRIPTION: "
                                      "Başarılı \r\nGIB_STATUS_CODE: 1300 \r\nGIB_STATUS_DESCRIPTION: BAŞARIYLA "
                                      "TAMAMLANDI\r\r")
                           .arg(kEttn));
         }},
        {"GetInvoiceStatus by number", QStringLiteral("GetInvoiceStatusRequest"),
         [](TEFaturaEDM& s) { EXPECT_TRUE(s.EDMFaturaDurumuSorgula(QStringLiteral("EFA2026000000007"), kEttn)); },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("INVOICE")}, QStringLiteral("TEST"), uygulama, alan, true,
         [](const soap::XmlDugum& d, TEFaturaEDM& s) {
             const soap::XmlDugum* f = d.cocuk(QStringLiteral("INVOICE"));
             ASSERT_TRUE(f);
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("ID")), QStringLiteral("EFA2026000000007"));
             EXPECT_FALSE(f->nitelikler.contains(QStringLiteral("UUID")));
             // This call adds the GİB description once more behind the status text, so the message
             // ends in "TAMAMLANDI", the two carriage returns and the description again.
             EXPECT_TRUE(s.IslemSonucMesaji.endsWith(QStringLiteral("TAMAMLANDI\r\rBAŞARIYLA TAMAMLANDI")))
                 << s.IslemSonucMesaji.toStdString();
         }},
        {"LoadInvoice", QStringLiteral("LoadInvoiceRequest"),
         [&](TEFaturaEDM& s) {
             // fatura() has to run before the next line, because it is what writes the file and
             // sets m_dosya.
             const TFatura f = fatura();
             s.XMLDosyaAdi = m_dosya;
             QString h;
             EXPECT_TRUE(s.EDMSunucuyaTaslakFaturaGonder(f, h)) << h.toStdString();
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("INVOICE"), QStringLiteral("SENDER"),
          QStringLiteral("RECEIVER"), QStringLiteral("GENERATEINVOICEIDONLOAD")},
         kVarsayilanUrunIfadesi, uygulama, alan, true,
         [&](const soap::XmlDugum& d, TEFaturaEDM& s) {
             const soap::XmlDugum* f = d.cocuk(QStringLiteral("INVOICE"));
             ASSERT_TRUE(f);
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("TRXID")), QStringLiteral("0"));
             // The ID attribute is the file's name with its extension, without the folder, and not
             // the bare invoice number.
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("ID")), QStringLiteral("EFA2026000000001.xml"));
             EXPECT_EQ(f->nitelikler.value(QStringLiteral("UUID")), kEttn);
             EXPECT_EQ(cocukAdlari(f->cocuk(QStringLiteral("HEADER"))),
                       (QStringList{QStringLiteral("SENDER"), QStringLiteral("RECEIVER"), QStringLiteral("FROM"),
                                    QStringLiteral("TO"), QStringLiteral("INTERNETSALES"), QStringLiteral("EARCHIVE"),
                                    QStringLiteral("EARCHIVE_REPORT_SENDDATE"),
                                    QStringLiteral("CANCEL_EARCHIVE_REPORT_SENDDATE")}));
             EXPECT_EQ(metin(*f, QStringLiteral("HEADER/TO")), QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
             EXPECT_EQ(metin(*f, QStringLiteral("HEADER/EARCHIVE")), QStringLiteral("false"));
             EXPECT_EQ(metin(*f, QStringLiteral("HEADER/EARCHIVE_REPORT_SENDDATE")), bugun);
             // CONTENT travels as Base64, which is plain ASCII, so toLatin1 loses nothing.
             // Decoded, it must give the file's bytes unchanged; the session keeps the same bytes
             // undecorated in invoicecontent.
             EXPECT_EQ(QByteArray::fromBase64(metin(*f, QStringLiteral("CONTENT")).toLatin1()),
                       QByteArrayLiteral("<Invoice>ubl</Invoice>"));
             EXPECT_EQ(s.invoicecontent, QByteArrayLiteral("<Invoice>ubl</Invoice>"));
             EXPECT_EQ(d.cocuk(QStringLiteral("SENDER"))->nitelikler.value(QStringLiteral("alias")),
                       QStringLiteral("urn:mail:defaultgb@darvo.com.tr"));
             EXPECT_EQ(d.cocuk(QStringLiteral("RECEIVER"))->nitelikler.value(QStringLiteral("vkn")),
                       QStringLiteral("9876543210"));
             EXPECT_EQ(metin(d, QStringLiteral("GENERATEINVOICEIDONLOAD")), QStringLiteral("false"));
         }},
        {"SendInvoice e-archive", QStringLiteral("SendInvoiceRequest"),
         [&](TEFaturaEDM& s) {
             TFatura f = fatura();
             // This flag is what separates the case from the draft above: the receiver is then
             // addressed by e-mail instead of the PK mailbox.
             f.EArsivMi = true;
             s.XMLDosyaAdi = m_dosya;
             QString h;
             EXPECT_TRUE(s.EDMSunucuyaFaturaGonder(f, h)) << h.toStdString();
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("SENDER"), QStringLiteral("RECEIVER"),
          QStringLiteral("INVOICE")},
         kVarsayilanUrunIfadesi, uygulama, alan, true,
         [](const soap::XmlDugum& d, TEFaturaEDM&) {
             // The address from fatura() arrives without its blanks. The e-archive choice shows
             // here and in the alias, while the EARCHIVE element is expected to read "false" as
             // for the draft.
             EXPECT_EQ(metin(d, QStringLiteral("INVOICE/HEADER/TO")), QStringLiteral("alici@ornek.com.tr"));
             EXPECT_EQ(metin(d, QStringLiteral("INVOICE/HEADER/EARCHIVE")), QStringLiteral("false"));
             EXPECT_EQ(d.cocuk(QStringLiteral("RECEIVER"))->nitelikler.value(QStringLiteral("alias")),
                       QStringLiteral("alici@ornek.com.tr"));
         }},
        {"GetInvoice number test", QStringLiteral("GetInvoiceRequest"),
         [&](TEFaturaEDM& s) {
             // False is the right result here: the recorded answer contains an invoice, and a
             // number that finds one is taken.
             EXPECT_FALSE(s.EDMFaturaNumarasiMusaitlikKontrol(QStringLiteral("EFA2026000000007"), &detay));
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("INVOICE_SEARCH_KEY"),
          QStringLiteral("INVOICE_CONTENT_TYPE")},
         QStringLiteral("PROD"), uygulama, alan, true,
         [&](const soap::XmlDugum& d, TEFaturaEDM& s) {
             // The number test searches by ID and nothing else. The download below uses the same
             // operation with eight search fields, so the two must not share one fixed key.
             EXPECT_EQ(cocukAdlari(d.cocuk(QStringLiteral("INVOICE_SEARCH_KEY"))), QStringList{QStringLiteral("ID")});
             EXPECT_EQ(metin(d, QStringLiteral("INVOICE_CONTENT_TYPE")), QStringLiteral("XML"));
             EXPECT_EQ(s.IslemSonucMesaji, QStringLiteral("Bu \"EFA2026000000007\" E-Fatura numarası müsait DEĞİL !"));
             EXPECT_EQ(detay, (QStringList{QStringLiteral("EFaturaNo: EFA2026000000007"),
                                           QStringLiteral("ETTN: 0F8FAD5B-D9CB-469F-A165-70867728950E"),
                                           QStringLiteral("STATUS: SUCCEED"),
                                           QStringLiteral("STATUS_DESCRIPTION: Başarılı"),
                                           QStringLiteral("RESPONSE_CODE: ACCEPTED"),
                                           QStringLiteral("RESPONSE_DESCRIPTION: Kabul edildi")}));
         }},
        {"GetInvoice download", QStringLiteral("GetInvoiceRequest"),
         [&](TEFaturaEDM& s) {
             indirilen = s.EDMFaturalariSunucudanCek(true, true, true, {}, {}, {}, false, edm::INVOICE_CONTENT_TYPE::PDF);
         },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("INVOICE_SEARCH_KEY"), QStringLiteral("HEADER_ONLY"),
          QStringLiteral("INVOICE_CONTENT_TYPE")},
         QStringLiteral("TEST"), uygulama, alan, true,
         [&](const soap::XmlDugum& d, TEFaturaEDM& s) {
             const soap::XmlDugum* k = d.cocuk(QStringLiteral("INVOICE_SEARCH_KEY"));
             // The fields without a value are sent too. ID and DIRECTION stand in this list
             // although their text is checked to be empty below.
             EXPECT_EQ(cocukAdlari(k),
                       (QStringList{QStringLiteral("LIMIT"), QStringLiteral("ID"), QStringLiteral("UUID"),
                                    QStringLiteral("START_DATE"), QStringLiteral("END_DATE"),
                                    QStringLiteral("READ_INCLUDED"), QStringLiteral("DIRECTION"),
                                    QStringLiteral("SENDER")}));
             ASSERT_TRUE(k);
             EXPECT_EQ(metin(*k, QStringLiteral("LIMIT")), QStringLiteral("10"));
             EXPECT_EQ(metin(*k, QStringLiteral("ID")), QString());
             EXPECT_EQ(metin(*k, QStringLiteral("DIRECTION")), QString());
             EXPECT_EQ(metin(*k, QStringLiteral("READ_INCLUDED")), QStringLiteral("true"));
             EXPECT_EQ(metin(*k, QStringLiteral("END_DATE")), bugun);
             // With no dates given, the range runs from one month back until today. addMonths
             // stops at the end of a shorter month: a run on 31 March asks from the last day of
             // February.
             EXPECT_EQ(metin(*k, QStringLiteral("START_DATE")),
                       QDate::currentDate().addMonths(-1).toString(Qt::ISODate));
             EXPECT_EQ(metin(d, QStringLiteral("HEADER_ONLY")), QStringLiteral("N"));
             EXPECT_EQ(metin(d, QStringLiteral("INVOICE_CONTENT_TYPE")), QStringLiteral("PDF"));
             EXPECT_EQ(s.IslemSonucMesaji, QStringLiteral("Toplam 2 adet fatura alındı"));
             ASSERT_EQ(indirilen.size(), 2);
             // The extension follows the content type asked for: with PDF the second invoice is
             // saved as EFA2026000000008.pdf, and the file holds the decoded document.
             EXPECT_EQ(QFileInfo(indirilen[1]).fileName(), QStringLiteral("EFA2026000000008.pdf"));
             EXPECT_EQ(darvo::test::readTestFile(indirilen[1]), QByteArrayLiteral("%PDF-1.4 test"));
         }},
        {"CheckUser", QStringLiteral("CheckUserRequest"),
         [&](TEFaturaEDM& s) { EXPECT_TRUE(s.EDMMukellefSorgula(QStringLiteral("9876543210"), &mukellefler, false)); },
         {QStringLiteral("REQUEST_HEADER"), QStringLiteral("USER")}, QStringLiteral("TEST"), kMukellefSorguUygulamaAdi,
         web, true,
         [&](const soap::XmlDugum& d, TEFaturaEDM& s) {
             EXPECT_EQ(cocukAdlari(d.cocuk(QStringLiteral("USER"))), QStringList{QStringLiteral("IDENTIFIER")});
             EXPECT_EQ(metin(d, QStringLiteral("USER/IDENTIFIER")), QStringLiteral("9876543210"));
             // The size is asserted because the lines below index the list. One taxpayer can have
             // several labels, here two, and each becomes an entry of its own.
             ASSERT_EQ(mukellefler.size(), 2);
             EXPECT_EQ(mukellefler[0].GibUserTYPE, QStringLiteral("OZEL"));
             EXPECT_EQ(mukellefler[0].GibUserALIAS, QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
             EXPECT_EQ(mukellefler[1].GibUserUNIT, QStringLiteral("GB"));
             EXPECT_EQ(s.IslemSonucMesaji, QStringLiteral("Toplam 2 adet etiket alındı"));
         }},
        {"CheckCounter", QStringLiteral("CheckCounterRequest"),
         [&](TEFaturaEDM& s) { kontor = s.EDMMukellefKontorMiktari(); }, {QStringLiteral("REQUEST_HEADER")},
         QStringLiteral("PROD"), uygulama, web, false,
         [&](const soap::XmlDugum&, TEFaturaEDM&) {
             // kontor is an optional, so a call that returned no count would fail this comparison
             // instead of passing for some number.
             EXPECT_EQ(kontor, 4321);
             // value() gives an empty text for an index outside the list. With no message at all
             // the index is -1, and the check fails instead of crashing.
             EXPECT_EQ(m_port.mesajlar.value(m_port.mesajlar.size() - 1), QStringLiteral("Kontör Sayısı: 4321"));
         }},
        {"Logout", QStringLiteral("LogoutRequest"),
         [](TEFaturaEDM& s) {
             QString h;
             EXPECT_TRUE(s.EDMLogOut(s.SessionID, h)) << h.toStdString();
         },
         {QStringLiteral("REQUEST_HEADER")}, QStringLiteral("PROD"), uygulama, alan, true,
         [](const soap::XmlDugum& d, TEFaturaEDM& s) {
             // The request must still name the session that is being closed; the session object
             // forgets the number by the time the call returns.
             EXPECT_EQ(metin(d, QStringLiteral("REQUEST_HEADER/SESSION_ID")), kOturum);
             EXPECT_TRUE(s.SessionID.isEmpty());
             EXPECT_EQ(s.IslemSonucMesaji, QStringLiteral("Oturum kapandı."));
         }},
    };

    // This already sends a login, so the fake holds a request before the first case. That is why
    // the loop counts from a remembered size and not from zero.
    auto s = girisliOturum();
    // Transaction numbers are GUIDs in capitals and without braces, the same shape as kEttn.
    const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // Gathers the transaction numbers across the cases, so that one used again by a later request
    // is noticed.
    QSet<QString> islemNolari;
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A row placed after one that closed the session gets a fresh login. It happens before the
        // count below is taken, so it is not mistaken for the row's own request.
        if (s->SessionID.isEmpty() && d.eleman != QLatin1String("LoginRequest")) {
            QString h;
            ASSERT_TRUE(s->EDMLogin(kKullanici, kSifre, h));
        }
        const size_t once = m_fake.istekler().size();
        d.calistir(*s);
        // Exactly one more: an operation may not log in again or repeat itself behind the caller's
        // back. This asserts because the next line needs the new request to be there.
        ASSERT_EQ(m_fake.istekler().size(), once + 1);
        const FakeIntegrator::Istek& i = m_fake.istekler().back();
        EXPECT_EQ(i.eleman, d.eleman);
        // The action is sent in double quotes and these belong to the value: "LoginRequest" with
        // its quotes, not the bare word.
        EXPECT_EQ(i.soapAction, '"' + d.eleman.toUtf8() + '"');
        EXPECT_EQ(i.contentType, QByteArrayLiteral("text/xml; charset=utf-8"));
        EXPECT_EQ(i.yol, QByteArrayLiteral("/efatura"));
        const soap::XmlDugum e = istekElemani(i);
        EXPECT_EQ(e.ns, kServisNs);
        // An exact list comparison, so an element that is missing, added or in another place fails
        // alike.
        EXPECT_EQ(cocukAdlari(&e), d.cocuklar);
        QStringList nitelikli;
        nitelikliTopla(e, nitelikli);
        EXPECT_TRUE(nitelikli.isEmpty()) << nitelikli.join(QLatin1Char(',')).toStdString();

        const soap::XmlDugum* h = e.cocuk(QStringLiteral("REQUEST_HEADER"));
        ASSERT_TRUE(h);
        QStringList beklenenBaslik{QStringLiteral("SESSION_ID"), QStringLiteral("CLIENT_TXN_ID"),
                                   QStringLiteral("ACTION_DATE"), QStringLiteral("REASON"),
                                   QStringLiteral("APPLICATION_NAME"), QStringLiteral("HOSTNAME"),
                                   QStringLiteral("CHANNEL_NAME"), QStringLiteral("COMPRESSED")};
        // Eight header fields become seven for the counter query; the order of the others stays
        // the same.
        if (!d.islemNo)
            beklenenBaslik.removeAll(QStringLiteral("CLIENT_TXN_ID"));
        EXPECT_EQ(cocukAdlari(h), beklenenBaslik);
        // The login has no session yet and is checked for "0" in its own row. The logout compares
        // its number in its own row too.
        if (d.eleman != QLatin1String("LoginRequest") && d.eleman != QLatin1String("LogoutRequest")) {
            EXPECT_EQ(metin(*h, QStringLiteral("SESSION_ID")), kOturum);
        }
        if (d.islemNo) {
            const QString no = metin(*h, QStringLiteral("CLIENT_TXN_ID"));
            EXPECT_TRUE(guid.match(no).hasMatch()) << no.toStdString();
            EXPECT_FALSE(islemNolari.contains(no));
            islemNolari.insert(no);
        }
        // The time must be readable as an ISO date. Its value is not compared with the clock.
        EXPECT_TRUE(QDateTime::fromString(metin(*h, QStringLiteral("ACTION_DATE")), Qt::ISODate).isValid());
        EXPECT_EQ(metin(*h, QStringLiteral("REASON")), d.neden);
        EXPECT_EQ(metin(*h, QStringLiteral("APPLICATION_NAME")), d.uygulama);
        EXPECT_EQ(metin(*h, QStringLiteral("HOSTNAME")), d.host);
        EXPECT_EQ(metin(*h, QStringLiteral("CHANNEL_NAME")), QStringLiteral("DARVO YAZILIM"));
        EXPECT_EQ(metin(*h, QStringLiteral("COMPRESSED")), QStringLiteral("N"));
        // Runs last, when calistir has filled the results. An ASSERT that fails inside the lambda
        // leaves just the lambda, so the remaining cases still run.
        d.denetle(e, *s);
    }
}

TEST_F(EdmPortTest, LoginLogoutAndTaxpayerQueryValidateAgainstTheServiceSchema)
{
    DARVO_REQUIRE_REFDATA("integrator-wsdl");
    auto s = girisliOturum();
    // The list may be null when the caller does not want the labels; the call has to succeed all
    // the same.
    EXPECT_TRUE(s->EDMMukellefSorgula(QStringLiteral("9876543210"), nullptr, false));
    QString h;
    EXPECT_TRUE(s->EDMLogOut(s->SessionID, h));
    // Three bodies: the login made by girisliOturum, the taxpayer query and the logout.
    ASSERT_EQ(m_fake.istekler().size(), 3u);
    for (const FakeIntegrator::Istek& i : m_fake.istekler()) {
        SCOPED_TRACE(i.eleman.toStdString());
        // The body is validated as the fake received it. The helper answers with the errors as
        // text, so an empty text means the schema accepts it.
        EXPECT_EQ(servisSemasiHatalari(i.govde), QString());
    }
}

TEST_F(EdmPortTest, RecordedAnswersValidateWhereTheServiceDeclaresThem)
{
    DARVO_REQUIRE_REFDATA("integrator-wsdl");
    // The names double as fixture file names, for example edm/LoginResponse.xml. Of the eight
    // operations the counter query is the one without an entry here.
    for (const char* ad : {"LoginResponse", "LogoutResponse", "LoadInvoiceResponse", "SendInvoiceResponse",
                           "GetInvoiceResponse", "CheckUserResponse", "GetInvoiceStatusResponse"}) {
        SCOPED_TRACE(ad);
        EXPECT_EQ(servisSemasiHatalari(darvo::test::fixture(QStringLiteral("edm/%1.xml").arg(QLatin1String(ad)))), QString());
    }
}

// Each failure gives its message, leaves Vaka as it was, and sends at most
// the one request.
TEST_F(EdmPortTest, FailuresReachTheCallerInTurkishAndChangeNothing)
{
    using C = FakeIntegrator::Cevap;
    // hazirla breaks one thing after the login has succeeded. beklenen is a part of the message,
    // not the whole of it, and gonderildi tells whether the fake gets to see the status request.
    struct Vaka {
        const char* ad;
        std::function<void()> hazirla;
        QString beklenen;
        bool gonderildi;
    };
    const std::vector<Vaka> durumlar = {
        {"service fault", [this] {
             // The answer is set for the status request alone, so logins and logouts around it are
             // answered as usual. The fault's text is what the user must read.
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"),
                              C{C::Hata500, {}, 500, QStringLiteral("Fatura bulunamadı"), 0});
         },
         QStringLiteral("Fatura bulunamadı"), true},
        {"bare 500", [this] { m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Bos500}); },
         QStringLiteral("HTTP 500"), true},
        {"bare 404", [this] { m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Bos404}); },
         QStringLiteral("HTTP 404"), true},
        {"closed without answer",
         [this] { m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Kapat}); },
         QStringLiteral("bilinmiyor"), true},
        {"answer after the time-out",
         [this] {
             // The limit becomes 1, which the expected message reads as one second, and the fake
             // answers later than that. The request has gone out by then, so the message has to
             // say that its outcome is unknown.
             exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SOAP_CEVAP_SURESI = 1"));
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Gec, {}, 200, {}, 2500});
         },
         QStringLiteral("Entegratör 1 saniye içinde cevap vermedi. İsteğin entegratörde işlenip işlenmediği "
                        "bilinmiyor"),
         true},
        {"response without its record",
         [this] {
             // The envelope and the response element are in order but the record inside is
             // missing. That must be an error naming INVOICE_STATUS, not a status with empty
             // fields.
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"),
                              C{C::Govde,
                                FakeIntegrator::zarf("<ns2:GetInvoiceStatusResponse xmlns:ns2=\"http://schemas.i2i.com/"
                                                     "ei/wsdl\"/>"),
                                200});
         },
         QStringLiteral("INVOICE_STATUS yok"), true},
        {"another operation's answer",
         [this] {
             // A well-formed answer of the wrong operation. The port has to look at the response
             // element's name before it reads fields.
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"),
                              C{C::Govde, darvo::test::fixture(QStringLiteral("edm/LogoutResponse.xml")), 200});
         },
         QStringLiteral("cevabında GetInvoiceStatusResponse yok"), true},
        {"not SOAP",
         [this] {
             // The HTTP status is 200 here, so success may not be concluded from the status code
             // alone.
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Govde, "<html>bakım</html>", 200});
         },
         QStringLiteral("SOAP zarfı değil"), true},
        {"expired session",
         [this] {
             // The fault text repeats the session number. It must reach the message as ****, which
             // the loop checks again for each case with kOturum.
             m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"),
                              C{C::Hata500, {}, 500, QStringLiteral("Oturum süresi dolmuş: ") + kOturum, 0});
         },
         QStringLiteral("Oturum süresi dolmuş: ****"), true},
        {"closed port",
         [this] {
             // Listening on port 0 lets the system choose a free port. Closing the server leaves
             // an address where nobody answers, while the fake keeps running elsewhere and must
             // see no request.
             QTcpServer bos;
             ASSERT_TRUE(bos.listen(QHostAddress::LocalHost, 0));
             const quint16 port = bos.serverPort();
             bos.close();
             adresAyarla(QStringLiteral("https://127.0.0.1:%1/efatura").arg(port));
         },
         QStringLiteral("Entegratöre bağlanılamadı: 127.0.0.1 bağlantıyı kabul etmedi."), false},
        {"empty address", [this] { adresAyarla(QString()); },
         QStringLiteral("Web Portal Fatura Adresi"), false},
        {"no Edm row",
         [this] { exec(QStringLiteral("DELETE FROM EFATURA_ARSIV_TANIMLAR")); },
         QStringLiteral("E-Fatura entegratör tanımı (Edm) yok"), false},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_fake.sifirla();
        // The session is opened before the case spoils anything, so the failure meets the query
        // and not the login. The cases that change the address or delete the row also require the
        // settings to be read again for a call in an open session.
        auto s = girisliOturum();
        d.hazirla();
        TFaturaDurumu durum;
        // Marker values that the recorded answer does not contain. If a failing call filled in
        // even part of the record, the comparisons below would show it.
        durum.STATUS = QStringLiteral("ONCEKI");
        durum.GIB_STATUS_CODE = 77;
        const size_t once = m_fake.istekler().size();
        EXPECT_FALSE(s->EDMGetFaturaDurumu(kEttn, durum));
        EXPECT_TRUE(s->IslemSonucMesaji.contains(d.beklenen)) << s->IslemSonucMesaji.toStdString();
        EXPECT_EQ(durum.STATUS, QStringLiteral("ONCEKI"));
        EXPECT_EQ(durum.GIB_STATUS_CODE, 77);
        // The streamed text is evaluated just when the check fails; it then lists the requests the
        // fake saw, followed by the session's message.
        EXPECT_EQ(m_fake.istekler().size(), once + (d.gonderildi ? 1 : 0)) << [&] {
            std::string out;
            for (const auto& i : m_fake.istekler())
                out += i.eleman.toStdString() + " ";
            return out + s->IslemSonucMesaji.toStdString();
        }();
        EXPECT_FALSE(s->IslemSonucMesaji.contains(kOturum));
        // Put the row back as it was for the next case, so the session's
        // own logout reaches the fake.
        m_fake.sifirla();
        // The row is deleted and inserted anew because the cases leave different damage: a short
        // time limit, another address, or no row at all. An update would miss the last one.
        exec(QStringLiteral("DELETE FROM EFATURA_ARSIV_TANIMLAR"));
        edmSatiriEkle(m_fake.adres());
    }
}

// A settings row that names a plain http address (kept by a database the
// settings' rule did not guard) is refused at the login before anything
// leaves: the password never reaches the listener, be it on another host
// or on this machine, where another person's program may be the one
// listening.
TEST_F(EdmPortTest, TheLoginGoesToNoAddressInClear)
{
    // A plain TCP listener, not the fake: it would notice a bare connection attempt even if no
    // HTTP request followed.
    QTcpServer dinleyen;
    ASSERT_TRUE(dinleyen.listen(QHostAddress::LocalHost, 0));
    // The trigger is out of the way while the plain addresses are written, and is switched on
    // again after the loop.
    exec(QStringLiteral("ALTER TRIGGER EFATURA_ARSIV_TANIMLAR_BIU INACTIVE"));
    for (const QString& adres : {QStringLiteral("http://127.0.0.1:%1/efatura").arg(dinleyen.serverPort()),
                                 QStringLiteral("http://localhost:%1/efatura").arg(dinleyen.serverPort()),
                                 QStringLiteral("http://efatura.ornek.com.tr/EFaturaEDM")}) {
        SCOPED_TRACE(adres.toStdString());
        adresAyarla(adres);
        // A session that is not logged in, new for each address, because the login itself is what
        // is tested.
        auto s = oturum();
        QString hata;
        EXPECT_FALSE(s->EDMLogin(kKullanici, kSifre, hata));
        // The refusal must name the rule, so that the user knows what to change, and the password
        // may not appear in it.
        EXPECT_TRUE(hata.contains(QStringLiteral("\"https://\" ile başlamalı"))) << hata.toStdString();
        EXPECT_FALSE(hata.contains(kSifre));
        EXPECT_TRUE(s->SessionID.isEmpty());
    }
    exec(QStringLiteral("ALTER TRIGGER EFATURA_ARSIV_TANIMLAR_BIU ACTIVE"));
    // One wait after the loop is enough: a connection made during it would still be pending and
    // reported at once. False means that nobody connected.
    EXPECT_FALSE(dinleyen.waitForNewConnection(200));
    EXPECT_TRUE(m_fake.istekler().empty());
}

TEST_F(EdmPortTest, AnAnswerWithoutTheSessionOrTheCountIsAFailure)
{
    using C = FakeIntegrator::Cevap;
    // The SESSION_ID element is present but holds a single blank. A port that looked just for the
    // element would take the blank for a session number.
    const QByteArray bosGiris =
        FakeIntegrator::zarf("<ns2:LoginResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"><SESSION_ID> "
                             "</SESSION_ID></ns2:LoginResponse>");
    m_fake.cevapla(QStringLiteral("LoginRequest"), C{C::Govde, bosGiris, 200});
    auto s = oturum();
    QString hata;
    EXPECT_FALSE(s->EDMLogin(kKullanici, kSifre, hata));
    EXPECT_EQ(hata, QStringLiteral("Entegratörün oturum cevabında oturum numarası yok."));
    EXPECT_TRUE(s->SessionID.isEmpty());

    m_fake.sifirla();
    // The reset comes first, so that this login gets the normal answer again and not the blank
    // one.
    s = girisliOturum();
    m_fake.cevapla(QStringLiteral("CheckCounterRequest"),
                   C{C::Govde,
                     FakeIntegrator::zarf("<ns2:CheckCounterResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"/>"),
                     200});
    // Emptied so that the comparison of the whole list below sees what the counter query reports
    // and nothing from before.
    m_port.mesajlar.clear();
    // No value, rather than 0: zero would read as an account whose credits are used up, while here
    // the count is simply not known.
    EXPECT_EQ(s->EDMMukellefKontorMiktari(), std::nullopt);
    EXPECT_EQ(m_port.mesajlar,
              QStringList{QStringLiteral("EDM Dikkat: Entegratörün kontör cevabında kalan kontör sayısı yok.")});
}

TEST_F(EdmPortTest, ALoginFaultLeavesNoSessionAndNamesNoSecret)
{
    using C = FakeIntegrator::Cevap;
    // The service repeats both user name and password in its fault, the worst text a message could
    // be built from.
    m_fake.cevapla(QStringLiteral("LoginRequest"),
                   C{C::Hata500, {}, 500, QStringLiteral("Kullanıcı ") + kKullanici + QStringLiteral(" şifresi ") + kSifre
                                              + QStringLiteral(" hatalı"),
                     0});
    auto s = oturum();
    QString hata;
    EXPECT_FALSE(s->EDMLogin(kKullanici, kSifre, hata));
    EXPECT_TRUE(s->SessionID.isEmpty());
    // The password is masked while the user name and the rest of the sentence stay readable.
    // startsWith leaves room for text the port may add behind it.
    EXPECT_TRUE(hata.startsWith(QStringLiteral("Kullanıcı servis.kullanici şifresi **** hatalı")))
        << hata.toStdString();
    // Looks through the whole message, including whatever follows the beginning compared above.
    EXPECT_FALSE(hata.contains(kSifre));
}

} // namespace
