// The series a document takes with its sending method, for a user who has
// none for an electronic method: the series typed stays and the user is
// told where to set one; a sales invoice saved in such a series is put
// right and then sent through the integrator, and once sent keeps its
// number.

#include "edocs/GonderimTest.h"
#include "stock/ScriptedPort.h"

#include "core/Hooks.h"
#include "core/Session.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "invoices/GonderimSerisi.h"
#include "invoices/SatisFaturasi.h"

namespace darvo::test {
namespace {

using invoices::SatisFaturasi;
using invoices::SeriBelgesi;

const QString kEFaturaMesaji = QStringLiteral(
    "E-Fatura için kullanıcınıza tanımlı bir seri yok; seri değiştirilmedi. Seriyi Kullanıcı Parametreleri › "
    "Fatura Serileri bölümünden tanımlayınız ya da seri kutusuna elle giriniz.");

class EInvoiceSeriesTest : public GonderimTest {
protected:
    void SetUp() override
    {
        GonderimTest::SetUp();
        // This program has no recorded answers of its own.
        m_fake.cevapKlasoru(QStringLiteral(DARVO_SOURCE_DIR "/tests/edocs/data/edm"));
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        // ALI has a series for each electronic method, VELI none at all.
        exec(QStringLiteral("INSERT INTO FATURA_SERI (SERI_NO, USERNAME, FATURA_GONDERIM_SEKLI) VALUES ('EFA', 'ALI', 2)"));
        exec(QStringLiteral("INSERT INTO IRSALIYE_SERI (INDEXNO, SERI_NO, USERNAME, IRSALIYE_GONDERIM_SEKLI) "
                            "VALUES (0, 'EIR', 'ALI', 2)"));
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("VELI");
        Hooks::provide<invoices::EFaturaDurumuKaynagi>(
            [] { return invoices::EFaturaDurumu{true, QStringLiteral("Edm")}; });
    }
    void TearDown() override
    {
        fatura.reset();
        doc.reset();
        Hooks::provide<invoices::EFaturaDurumuKaynagi>({});
        Session::instance().reset();
        GonderimTest::TearDown();
    }
    void ac()
    {
        doc = SatisFaturasi::belgeOlustur(m_db);
        fatura = std::make_unique<SatisFaturasi>(*doc, port);
        fatura->ac();
    }
    Dataset& baslik() { return doc->header(); }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<SatisFaturasi> fatura;
};

TEST_F(EInvoiceSeriesTest, OneRuleForInvoicesAndDispatchNotes)
{
    // VELI keeps his own series of each kind; ALI's last ones are his
    // electronic series, OSMAN has none at all.
    exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, FATURASERINO, IRSALIYESERINO) VALUES ('VELI', 'B', 'IRS') "
                        "MATCHING (USERNAME)"));
    exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, FATURASERINO, IRSALIYESERINO) VALUES ('ALI', 'EFA', 'EIR') "
                        "MATCHING (USERNAME)"));
    const struct {
        SeriBelgesi belge;
        const char* kullanici;
        int sekil;
        const char* mevcut;
        const char* seri;
        QString uyari;
    } vakalar[] = {
        // Without a series of the method: the series typed stays, told at once.
        {SeriBelgesi::Fatura, "VELI", 2, "XYZ", "XYZ", kEFaturaMesaji},
        {SeriBelgesi::Fatura, "VELI", 3, "", "B",
         QStringLiteral("E-Arşiv için kullanıcınıza tanımlı bir seri yok; seri değiştirilmedi. Seriyi Kullanıcı "
                        "Parametreleri › Fatura Serileri bölümünden tanımlayınız ya da seri kutusuna elle giriniz.")},
        {SeriBelgesi::Irsaliye, "VELI", 2, "A", "A",
         QStringLiteral("E-İrsaliye için kullanıcınıza tanımlı bir seri yok; seri değiştirilmedi. Seriyi Kullanıcı "
                        "Parametreleri › Irsaliye Serileri bölümünden tanımlayınız ya da seri kutusuna elle giriniz.")},
        // With one: that series, whatever was typed.
        {SeriBelgesi::Fatura, "ALI", 2, "XYZ", "EFA", {}},
        {SeriBelgesi::Irsaliye, "ALI", 2, "A", "EIR", {}},
        // Paper without a row of its own: the user's own series of the kind,
        // for invoices and dispatch notes alike ...
        {SeriBelgesi::Fatura, "VELI", 1, "EFA", "B", {}},
        {SeriBelgesi::Irsaliye, "VELI", 1, "EIR", "IRS", {}},
        // ... never one of his electronic series, and "A" without any.
        {SeriBelgesi::Fatura, "ALI", 1, "EFA", "A", {}},
        {SeriBelgesi::Irsaliye, "ALI", 1, "EIR", "A", {}},
        {SeriBelgesi::Irsaliye, "OSMAN", 1, "", "A", {}},
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(std::string(v.kullanici) + " " + std::to_string(v.sekil) + " " + v.mevcut);
        const invoices::SeriSecimi s = invoices::gonderimSekliSerisi(m_db, v.belge, QString::fromLatin1(v.kullanici),
                                                                     v.sekil, QString::fromLatin1(v.mevcut));
        EXPECT_EQ(s.seri, QString::fromLatin1(v.seri));
        EXPECT_EQ(s.uyari, v.uyari);
    }
    // A paper row of the user wins over his own series.
    exec(QStringLiteral("INSERT INTO IRSALIYE_SERI (INDEXNO, SERI_NO, USERNAME, IRSALIYE_GONDERIM_SEKLI) "
                        "VALUES (0, 'KIR', 'VELI', 1)"));
    EXPECT_EQ(invoices::kagitSerisi(m_db, SeriBelgesi::Irsaliye, QStringLiteral("VELI")), QStringLiteral("KIR"));
}

TEST_F(EInvoiceSeriesTest, SwitchingToEFaturaWithoutASeriesKeepsTheTypedOneAndTellsAtOnce)
{
    ac();
    doc->activate(true);
    ASSERT_TRUE(fatura->cariSecildi(QStringLiteral("120.01")));
    baslik().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("XYZ"));
    doc->seriesTyped();
    port.warnings.clear();
    fatura->gonderimSekliSecildi(invoices::gonderim::EFatura);
    EXPECT_EQ(baslik().text(QStringLiteral("FATNOSOL")), QStringLiteral("XYZ"));
    EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{QStringLiteral("Uyarı"), kEFaturaMesaji}}));
    EXPECT_EQ(baslik().text(QStringLiteral("E_FATURA_SENARYOSU")), QStringLiteral("TICARIFATURA"));
    // The number follows the series kept: the year's first.
    doc->proposeNumber();
    EXPECT_EQ(baslik().value(QStringLiteral("FATNOSAG")).toLongLong(), 2026000000001LL);
}

TEST_F(EInvoiceSeriesTest, AnUnsentInvoicesNumberIsPutRightAndSentASentOneKeepsIt)
{
    ac();
    doc->activate(true);
    ASSERT_TRUE(fatura->cariSecildi(QStringLiteral("120.01")));
    fatura->gonderimSekliSecildi(invoices::gonderim::EFatura);
    doc->proposeNumber();
    baslik().post();
    const qint64 f = baslik().toLongLong(QStringLiteral("INDEXNO"));
    satir(f, QStringLiteral("S01"), "2", "100");
    ASSERT_EQ(alan(f, "FATNO"), QStringLiteral("A2026000000001"));

    // "A" is no e-invoice series: the integrator is not even asked.
    QString mesaj;
    EXPECT_FALSE(gonderim()->TaslakOnaylaGonder(mesaj, f));
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 0);
    EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());

    // Not sent, so its series is typed again; the number follows it.
    baslik().refresh();
    EXPECT_FALSE(fatura->numarasiSabit());
    baslik().edit();
    baslik().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("EFA"));
    fatura->seriYazildi();
    EXPECT_TRUE(baslik().isNull(QStringLiteral("FATNOSAG")));
    EXPECT_TRUE(fatura->numaraKutusunaGirildi());
    baslik().post();
    EXPECT_EQ(alan(f, "FATNO"), QStringLiteral("EFA2026000000001"));

    ASSERT_TRUE(gonderim()->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), QStringLiteral("GONDERILDI"));
    EXPECT_EQ(alan(f, "E_FATURA_NO"), QStringLiteral("EFA2026000000001"));
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);

    // Sent: the number is the integrator's now, and the invoice is not
    // changed at all.
    baslik().refresh();
    EXPECT_TRUE(fatura->numarasiSabit());
    EXPECT_FALSE(fatura->numaraKutusunaGirildi());
    port.warnings.clear();
    EXPECT_THROW(baslik().edit(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("E-Fatura Gönderilmiş Değişiklik Yapılamaz")});
    EXPECT_FALSE(failure(QStringLiteral("UPDATE FATURA SET FATNOSOL = 'EFB' WHERE INDEXNO = ?"), {f}).empty());
    EXPECT_EQ(alan(f, "FATNO"), QStringLiteral("EFA2026000000001"));
}

} // namespace
} // namespace darvo::test
