// The e-invoice session against the fake integrator: downloads that must
// stay inside their folder whatever the server calls its files, the
// taxpayer list file, the number test, refusals that send nothing, the
// logout of a dropped session, one call at a time, and no secret in any
// message or log line of the run.

#include "edocs/EdmTest.h"
#include "support/TestData.h"

#include <QDirIterator>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::FakeIntegrator;
using C = FakeIntegrator::Cevap;

namespace {

// Scripts the fake integrator's answers, calls a logged-in session and checks three things: what
// the caller gets back, which files appear under the data folder and which requests the fake
// received. A scripted answer belongs to one request name and stays in force for repeated calls
// until it is replaced or reset. Failures reach the tests as return values, as the session's
// result message or as messages on the port, and each test checks the channel its call uses. This
// helper builds an invoice answer, escaping the ID because hostile characters must survive the XML
// attribute, while the UUID goes in as it is.
QByteArray faturalar(const std::vector<std::pair<QString, QString>>& idUuid, const QByteArray& icerik)
{
    QByteArray govde = "<ns2:GetInvoiceResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\">";
    for (const auto& [id, uuid] : idUuid) {
        govde += "<INVOICE ID=\"" + id.toHtmlEscaped().toUtf8() + "\" UUID=\"" + uuid.toUtf8()
            + "\"><HEADER><STATUS>S</STATUS></HEADER><CONTENT>" + icerik.toBase64() + "</CONTENT></INVOICE>";
    }
    return FakeIntegrator::zarf(govde + "</ns2:GetInvoiceResponse>");
}

// Hidden files are listed too, so a name that kept its leading dot would still show up. The
// iterator promises no order, so the result is sorted by character code: digits, then capitals,
// then small letters. Only files below the given root are seen; one written elsewhere shows as a
// missing entry.
QStringList dosyalar(const QString& kok)
{
    QStringList out;
    QDirIterator it(kok, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(kok).relativeFilePath(it.next());
    out.sort();
    return out;
}

class EdmOturumTest : public darvo::test::EdmTest {};


TEST(EdmDosyaAdiTest, ServerNamesBecomeSafeFileNames)
{
    struct Vaka {
        QString id, yedek, beklenen;
    };
    // Each row gives the server's ID, the fallback and the expected name. Separators, colons and
    // leading dots are dropped, not replaced, so "a/b" becomes "ab". An empty ID takes the
    // fallback, and when both come down to nothing, as with "..." and "../..", the fixed word
    // "belge" is used. Turkish letters, inner dots, hyphens and underscores stay, and 300
    // characters are cut to 100.
    const std::vector<Vaka> durumlar = {
        {QStringLiteral("EFA2026000000001"), QStringLiteral("U"), QStringLiteral("EFA2026000000001")},
        {QStringLiteral("../x"), QStringLiteral("U"), QStringLiteral("x")},
        {QStringLiteral("a/b"), QStringLiteral("U"), QStringLiteral("ab")},
        {QStringLiteral("C:\\x"), QStringLiteral("U"), QStringLiteral("Cx")},
        {QString(), QStringLiteral("7C9E6679-7425"), QStringLiteral("7C9E6679-7425")},
        {QStringLiteral(".x"), QStringLiteral("U"), QStringLiteral("x")},
        {QStringLiteral("..."), QStringLiteral("../.."), QStringLiteral("belge")},
        {QStringLiteral("İade_ş-1.v2"), QStringLiteral("U"), QStringLiteral("İade_ş-1.v2")},
        {QString(300, QLatin1Char('a')), QStringLiteral("U"), QString(100, QLatin1Char('a'))},
    };
    for (const Vaka& d : durumlar)
        EXPECT_EQ(guvenliDosyaAdi(d.id, d.yedek), d.beklenen) << d.id.toStdString();
}

TEST_F(EdmOturumTest, DownloadsWithHostileIdsWriteOnlyInsideTheirFolder)
{
    // All five invoices share this UUID, but only the one with the empty ID is named by it, so no
    // two files collide.
    const QString uuid = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
    m_fake.cevapla(QStringLiteral("GetInvoiceRequest"),
                   C{C::Govde,
                     faturalar({{QStringLiteral("../x"), uuid},
                                {QStringLiteral("a/b"), uuid},
                                {QStringLiteral("C:\\y"), uuid},
                                {QString(), uuid},
                                {QStringLiteral(".z"), uuid}},
                               "<Invoice/>"),
                     200});
    auto s = girisliOturum();
    QStringList acilan;
    // Replaces the opening of a file with a note of its path, so the test starts no viewer and can
    // compare what was opened with what was written.
    s->dosyaAcici = [&](const QString& d) { acilan << d; };
    const QStringList yazilan =
        s->EDMFaturalariSunucudanCek(true, false, false, {}, {}, {}, true, edm::INVOICE_CONTENT_TYPE::ALL);
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Toplam 5 adet fatura alındı"));
    // The list is the whole content of the data folder: "C:\y" has become "Cy", the empty ID has
    // taken the UUID, and nothing else was left behind.
    EXPECT_EQ(dosyalar(m_veri.path()),
              (QStringList{QStringLiteral("EFatura/GELEN/%1.xml").arg(uuid), QStringLiteral("EFatura/GELEN/Cy.xml"),
                           QStringLiteral("EFatura/GELEN/ab.xml"), QStringLiteral("EFatura/GELEN/x.xml"),
                           QStringLiteral("EFatura/GELEN/z.xml")}));
    // The same paths in the same order: each written file was opened once.
    EXPECT_EQ(acilan, yazilan);
    // ALL asks for XML.
    EXPECT_TRUE(m_fake.istekler().back().govde.contains("<INVOICE_CONTENT_TYPE>XML</INVOICE_CONTENT_TYPE>"));

    // A second download of the same session writes into the same folder.
    EXPECT_EQ(s->EDMFaturalariSunucudanCek(true, false, false, {}, {}, {}, false, edm::INVOICE_CONTENT_TYPE::XML).size(),
              5);
    // Still five, because the second run produces the same names and overwrites them.
    EXPECT_EQ(dosyalar(m_veri.path()).size(), 5);
    // Would exist if the session kept its download folder between calls and appended the subfolder
    // to it again.
    EXPECT_FALSE(QDir(m_veri.filePath(QStringLiteral("EFatura/GELEN/GELEN"))).exists());
}

TEST_F(EdmOturumTest, ADownloadOfAnInvoiceWithoutContentFailsAndWritesNothing)
{
    // A1 is complete and stands before A2, which has no CONTENT. Writing each invoice as it is
    // read would leave A1 on disk, so the empty folder checked at the end depends on the whole
    // answer being looked at first.
    m_fake.cevapla(QStringLiteral("GetInvoiceRequest"),
                   C{C::Govde,
                     FakeIntegrator::zarf("<ns2:GetInvoiceResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\">"
                                          "<INVOICE ID=\"A1\"><CONTENT>PEEvPg==</CONTENT></INVOICE>"
                                          "<INVOICE ID=\"A2\"><HEADER/></INVOICE></ns2:GetInvoiceResponse>"),
                     200});
    auto s = girisliOturum();
    EXPECT_TRUE(s->EDMFaturalariSunucudanCek(false, true, false, {}, {}, {}, false, edm::INVOICE_CONTENT_TYPE::XML)
                    .isEmpty());
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Entegratörün gönderdiği A2 faturasının içeriği (CONTENT) cevapta yok."));
    EXPECT_TRUE(dosyalar(m_veri.path()).isEmpty());
}

TEST_F(EdmOturumTest, TheTaxpayerListFileIsNamedByDigitsAndOverwritten)
{
    auto s = girisliOturum();
    const QString yol = m_veri.filePath(QStringLiteral("EFatura/9876543210.txt"));
    QDir().mkpath(QFileInfo(yol).path());
    {
        // Old text is put in place so that appending would show in the exact comparison below. The
        // block closes the file before the session writes to the same path.
        QFile eski(yol);
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski liste, çok daha uzun bir satır ...................................................\n");
    }
    QList<TMukellefDurum> liste;
    // The number carries a path prefix and a space; only its ten digits may reach the file name.
    // The two mailboxes come from the fake's standard answer.
    EXPECT_TRUE(s->EDMMukellefSorgula(QStringLiteral("../98765 43210"), &liste, true));
    EXPECT_EQ(liste.size(), 2);
    EXPECT_EQ(QString::fromUtf8(darvo::test::readTestFile(yol)),
              QStringLiteral("AliasType: OZEL Alias: urn:mail:defaultpk@alici.com.tr Birim: PK\r\n"
                             "AliasType: OZEL Alias: urn:mail:defaultgb@alici.com.tr Birim: GB\r\n"));
    // The message shows the path in the platform's own form, so the expected text has to be
    // converted as well.
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Toplam 2 adet etiket alındı \r\nve %1 dosyasına kayıt edildi")
                                       .arg(QDir::toNativeSeparators(yol)));
    EXPECT_EQ(dosyalar(m_veri.path()), QStringList{QStringLiteral("EFatura/9876543210.txt")});

    // No mailbox found: the list file is emptied and the message tells only the count.
    m_fake.cevapla(QStringLiteral("CheckUserRequest"),
                   C{C::Govde,
                     FakeIntegrator::zarf("<ns2:CheckUserResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"/>"),
                     200});
    EXPECT_TRUE(s->EDMMukellefSorgula(QStringLiteral("9876543210"), &liste, true));
    // An empty result must cut the file to zero length; skipping the write would leave the two old
    // mailboxes looking current.
    EXPECT_TRUE(darvo::test::readTestFile(yol).isEmpty());
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Toplam 0 adet etiket alındı"));

    // A failure reaches the caller instead of a silent stop.
    m_fake.cevapla(QStringLiteral("CheckUserRequest"), C{C::Bos500});
    // The flag form reports failure as false, whereas the empty list above counted as success: no
    // mailbox and no answer are different results.
    EXPECT_FALSE(s->EDMMukellefSorgula(QStringLiteral("9876543210"), &liste, true));
    EXPECT_TRUE(s->IslemSonucMesaji.contains(QStringLiteral("HTTP 500")));
    // The form without a list returns an optional, and a failed query is the empty one, so a
    // caller cannot mistake it for an answer about the taxpayer.
    EXPECT_EQ(s->EDMMukellefSorgula(QStringLiteral("9876543210")), std::nullopt);
}

TEST_F(EdmOturumTest, TheNumberTestTellsFreeTakenAndFailedApart)
{
    auto s = girisliOturum();
    m_fake.cevapla(QStringLiteral("GetInvoiceRequest"),
                   C{C::Govde, FakeIntegrator::zarf("<ns2:GetInvoiceResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"/>"),
                     200});
    // Filled beforehand to show that a free number leaves the caller's list as it was, neither
    // cleared nor extended.
    QStringList detay{QStringLiteral("eski")};
    EXPECT_TRUE(s->EDMFaturaNumarasiMusaitlikKontrol(QStringLiteral("EFA2026000000009"), &detay));
    EXPECT_EQ(s->IslemSonucMesaji, QStringLiteral("Bu \"EFA2026000000009\" fatura numarası müsaittir, Yeni faturanızı "
                                                  "bu numarayla kesebilirsiniz."));
    EXPECT_EQ(detay, QStringList{QStringLiteral("eski")});
    EXPECT_EQ(s->numaraSor(QStringLiteral("EFA2026000000009")).durum, NumaraCevabi::Musait);

    // Drops the scripted empty answer; the fake's standard answer holds an invoice, so the number
    // now counts as taken.
    m_fake.sifirla();
    EXPECT_EQ(s->numaraSor(QStringLiteral("EFA2026000000007")).durum, NumaraCevabi::Alinmis);

    m_fake.cevapla(QStringLiteral("GetInvoiceRequest"), C{C::Bos404});
    const NumaraCevabi c = s->numaraSor(QStringLiteral("EFA2026000000007"));
    EXPECT_EQ(c.durum, NumaraCevabi::Hata);
    EXPECT_TRUE(c.hata.contains(QStringLiteral("HTTP 404"))) << c.hata.toStdString();

    // The finder stops at the failure instead of taking it for an answer.
    const NumaraAramaSonucu r = musaitFaturaNumarasiBul(QStringLiteral("EFA2026000000007"), 3,
                                                        [&](const QString& no) { return s->numaraSor(no); });
    // An empty result alone could also mean that each number tried was taken. The error text is
    // what tells the caller that the search broke off.
    EXPECT_FALSE(r.bulunan.has_value());
    EXPECT_FALSE(r.hata.isEmpty());

    // The answer's every child is one record: an answer holding an error
    // record instead of invoices (the service description allows it) is no
    // "free" number.
    m_fake.cevapla(QStringLiteral("GetInvoiceRequest"),
                   C{C::Govde,
                     FakeIntegrator::zarf("<ns2:GetInvoiceResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\">"
                                          "<ERROR_TYPE><INTL_TXN_ID>0</INTL_TXN_ID><ERROR_CODE>10</ERROR_CODE>"
                                          "</ERROR_TYPE></ns2:GetInvoiceResponse>"),
                     200});
    EXPECT_EQ(s->numaraSor(QStringLiteral("EFA2026000000008")).durum, NumaraCevabi::Hata);
}

TEST_F(EdmOturumTest, MissingInputIsToldAndNothingIsSent)
{
    auto s = girisliOturum();
    // Taken after the login, so the login request does not disturb the later comparisons.
    const size_t once = m_fake.istekler().size();
    TFaturaDurumu durum;
    QString hata;
    TFatura f;
    // These three calls explain a refusal through the port, while the send calls below return
    // their reason in hata.
    EXPECT_FALSE(s->EDMGetFaturaDurumu(QString(), durum));
    EXPECT_FALSE(s->EDMFaturaDurumuSorgula(QString(), QString()));
    EXPECT_FALSE(s->EDMFaturaNumarasiMusaitlikKontrol(QString()));
    // No XML file name has been set on the session yet, and that is refused before the customer's
    // data matter.
    EXPECT_FALSE(s->EDMSunucuyaTaslakFaturaGonder(f, hata));
    EXPECT_EQ(hata, QStringLiteral("E-Fatura XML Dosyası henüz oluşmamış."));
    EXPECT_FALSE(s->EDMSunucuyaFaturaGonder(f, hata));
    EXPECT_EQ(hata, QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış."));
    // A customer without a tax number: sending refuses, a draft upload to
    // the customer's mailbox does not.
    f.Cari.GIB_PK_PostaHesabi = QStringLiteral("urn:mail:defaultpk@alici.com.tr");
    // With a file in place the XML check passes, and the next refusal comes from the missing tax
    // number.
    s->XMLDosyaAdi = m_veri.filePath(QStringLiteral("f.xml"));
    QFile x(s->XMLDosyaAdi);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("<Invoice/>");
    // Closed by hand because x lives until the end of the test, and the session must find the
    // content on disk.
    x.close();
    EXPECT_FALSE(s->EDMSunucuyaFaturaGonder(f, hata));
    EXPECT_EQ(hata, QStringLiteral("Müşterinin Vergino veya TC KimlikNo bilgisi olamadıgı için e-fatura gönderilemedi"));
    EXPECT_EQ(m_fake.istekler().size(), once);
    // Exactly three messages in call order: the refused sends put nothing on the port.
    EXPECT_EQ(m_port.mesajlar,
              (QStringList{QStringLiteral("Eksik Bilgi: ETTN bilgisi yok. Bu yüzden durum alınamadı."),
                           QStringLiteral("Eksik Bilgi: E-Faturano ve ETTN bilgilerinden en az birinin girilmiş olması "
                                          "gerekir"),
                           QStringLiteral("Eksik Bilgi: E-Faturano bilgisi girilmiş olması gerekir")}));
    EXPECT_TRUE(s->EDMSunucuyaTaslakFaturaGonder(f, hata)) << hata.toStdString();
    // The same invoice goes out as a draft, with one request and no more.
    EXPECT_EQ(m_fake.istekler().size(), once + 1);
}

TEST_F(EdmOturumTest, StatusTextsExplainKnownCodesOnly)
{
    auto s = girisliOturum();
    QByteArray govde = darvo::test::fixture(QStringLiteral("edm/GetInvoiceStatusResponse.xml"));
    // Swaps the fixture's code for one the text table does not know. If the fixture no longer held
    // 1300 in this form, nothing would be replaced and the check of the message's end would fail.
    govde.replace("<GIB_STATUS_CODE>1300</GIB_STATUS_CODE>", "<GIB_STATUS_CODE>4242</GIB_STATUS_CODE>");
    m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Govde, govde, 200});
    EXPECT_TRUE(s->EDMFaturaDurumuSorgula(QString(), QStringLiteral("E")));
    // Compares the end of the message, so an explanation added after the description of an unknown
    // code would be noticed.
    EXPECT_TRUE(s->IslemSonucMesaji.endsWith(QStringLiteral("GIB_STATUS_CODE: 4242 \r\nGIB_STATUS_DESCRIPTION: "
                                                            "BAŞARIYLA TAMAMLANDI\r\r")))
        << s->IslemSonucMesaji.toStdString();
    // The number was empty and only the ETTN was given, so the query must go by UUID.
    EXPECT_TRUE(m_fake.istekler().back().govde.contains("UUID=\"E\""));
    EXPECT_EQ(gibDurumAciklamasi(1171), QStringLiteral("GÖNDERİCİ BİRİM YETKİSİ YOK -Gönderici birim etiketinde \"GB\" "
                                                       "yerine \"PK\" tanımlanmış olabilir. "));
    EXPECT_EQ(gibDurumAciklamasi(1200), QStringLiteral("ZARF BAŞARIYLA İŞLENDİ"));
    // An unknown code gives an empty text, not an error.
    EXPECT_EQ(gibDurumAciklamasi(5), QString());
}

TEST_F(EdmOturumTest, ADroppedSessionLogsOut)
{
    {
        // The end of the block destroys the session, and that alone must send the logout.
        auto s = girisliOturum();
    }
    // Login and logout make two. This is an ASSERT because the next lines read the last entry.
    ASSERT_EQ(m_fake.istekler().size(), 2u);
    EXPECT_EQ(m_fake.istekler().back().eleman, QStringLiteral("LogoutRequest"));
    EXPECT_TRUE(m_fake.istekler().back().govde.contains("<SESSION_ID>" + kOturum.toUtf8() + "</SESSION_ID>"));

    // A session logged out by hand sends no second logout.
    {
        auto s = girisliOturum();
        QString h;
        EXPECT_TRUE(s->EDMLogOut(s->SessionID, h));
    }
    // Two requests from the first block, then one login and one logout by hand; a repeated logout
    // on destruction would make five.
    EXPECT_EQ(m_fake.istekler().size(), 4u);
}

TEST_F(EdmOturumTest, ASecondCallWaitsForTheFirst)
{
    auto s = girisliOturum();
    // The answer is held back so that the 50 ms timer below fires while the first call is still
    // waiting.
    m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Gec, {}, 200, {}, 300});
    // Starts with a value, so the empty optional expected later can only come from the second call
    // having run and been refused. If the timer never fired, the 1 would remain and the test would
    // fail.
    std::optional<int> ikinci = 1;
    // Works only because the first call keeps processing events while it waits; the second call
    // thus enters the same session on the same thread.
    QTimer::singleShot(50, [&] { ikinci = s->EDMMukellefKontorMiktari(); });
    TFaturaDurumu durum;
    // The refused call in the middle must not spoil the one in progress.
    EXPECT_TRUE(s->EDMGetFaturaDurumu(QStringLiteral("E"), durum)) << s->IslemSonucMesaji.toStdString();
    EXPECT_EQ(ikinci, std::nullopt);
    EXPECT_EQ(m_port.mesajlar.value(0),
              QStringLiteral("EDM Dikkat: Entegratöre giden bir önceki istek daha sürüyor; bitmesi beklenmeli."));
    // The refusal has to come before the network: the counter request must never reach the
    // integrator.
    for (const auto& i : m_fake.istekler())
        EXPECT_NE(i.eleman, QStringLiteral("CheckCounterRequest"));
}

namespace {
// Qt takes a plain function as message handler, which cannot capture a local list, so the list is
// reached through this pointer. It is null outside the one test that collects.
QStringList* g_log = nullptr;
void logTopla(QtMsgType, const QMessageLogContext&, const QString& m)
{
    if (g_log)
        *g_log << m;
}
} // namespace

TEST_F(EdmOturumTest, NoMessageOrLogLineNamesThePasswordOrTheSession)
{
    QStringList log;
    g_log = &log;
    // Installed after g_log is set, and the earlier handler is kept so that it can be put back.
    // Meanwhile log lines are only collected, not passed on.
    const QtMessageHandler onceki = qInstallMessageHandler(logTopla);
    QStringList gorulen;
    {
        // The session lives in an inner block so that its destruction also happens while the log
        // is being collected.
        auto s = girisliOturum();
        gorulen << s->IslemSonucMesaji;
        TFaturaDurumu durum;
        s->EDMGetFaturaDurumu(QStringLiteral("E"), durum);
        gorulen << s->IslemSonucMesaji;
        // The server's own error text repeats the session number here, so masking only the
        // session's own wording would not be enough.
        m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"),
                       C{C::Hata500, {}, 500, QStringLiteral("oturum ") + kOturum + QStringLiteral(" geçersiz"), 0});
        s->EDMGetFaturaDurumu(QStringLiteral("E"), durum);
        gorulen << s->IslemSonucMesaji;
        s->EDMMukellefKontorMiktari();
        gorulen << s->IslemSonucMesaji;
        QString h;
        s->EDMLogOut(s->SessionID, h);
        gorulen << s->IslemSonucMesaji << h;
    }
    // Put back before the pointer is cleared and before the local list goes away, or later log
    // lines would reach a dead list.
    qInstallMessageHandler(onceki);
    g_log = nullptr;
    // Returned texts, port messages and log lines are checked together by the same rule.
    gorulen << m_port.mesajlar << log;
    // Shows that a masked text really was among those collected; otherwise the checks below could
    // pass just because nothing sensitive had come up.
    EXPECT_TRUE(gorulen.join(QLatin1Char('\n')).contains(QStringLiteral("****")));
    for (const QString& g : gorulen) {
        EXPECT_FALSE(g.contains(kSifre)) << g.toStdString();
        EXPECT_FALSE(g.contains(kOturum)) << g.toStdString();
    }
}

} // namespace
