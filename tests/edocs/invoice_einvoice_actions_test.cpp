// The sales invoice's e-invoice actions and header rules, driven through
// their rule class on the invoice's header as the window shows it.

#include "core/Session.h"
#include "db/Dataset.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/SatisFaturasiEBelge.h"
#include "GonderimTest.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;

// A recording port whose right can be switched off. It ignores which right is asked for, so one
// flag grants or refuses all of them; what the rules tell the user is still collected in mesajlar.
class HakliPort : public KayitliPort {
public:
    bool hak = true;
    bool allowed(const QString&, QChar) override { return hak; }
};

class InvoiceEInvoiceActionsTest : public GonderimTest {
protected:
    // Builds one stored invoice, a dataset holding just that row, and the rule object working on
    // the dataset. The order matters: the dataset needs the invoice's key, and the rules take the
    // dataset by reference.
    void SetUp() override
    {
        GonderimTest::SetUp();
        // The rules ask this function whether there is a connection. Answering it here keeps the
        // tests independent of the machine's network; a test of the offline case replaces it.
        setInternetSorusu([] { return true; });
        m_fatura = fatura(1);
        m_baslik = std::make_unique<Dataset>(m_db);
        m_baslik->setTable(QStringLiteral("FATURA"));
        m_baslik->setWhere(QStringLiteral("INDEXNO = :K"));
        m_baslik->setParam(QStringLiteral("K"), m_fatura);
        m_baslik->open();
        m_kurallar = std::make_unique<SatisFaturasiEBelge>(m_db, *m_baslik, m_hport, m_veri.path());
        // Paths that would be handed to the desktop are collected instead, so no viewer starts and
        // a test can count the openings.
        m_kurallar->dosyaAcici = [this](const QString& f) { m_acilan << f; };
    }
    void TearDown() override
    {
        setInternetSorusu({});
        // The rules were built on a reference to the dataset, so they go first, and both go before
        // the base class takes its database down.
        m_kurallar.reset();
        m_baslik.reset();
        GonderimTest::TearDown();
    }
    // Counts the invoice's recorded state changes. The status alone cannot show whether a second
    // request was ignored or recorded again, since both leave the same value.
    int gecisSayisi() const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA_DURUM_GECISI WHERE INDEXNO = ?"), {m_fatura}).toInt();
    }

    qint64 m_fatura = 0;
    // Declared before the rules that refer to it, and changed by the tests through its flag while
    // those rules are in use.
    HakliPort m_hport;
    std::unique_ptr<Dataset> m_baslik;
    std::unique_ptr<SatisFaturasiEBelge> m_kurallar;
    QStringList m_acilan;
};

// The first call sets the waiting state, writes a file and opens it. The second must answer false
// and leave no trace: still one opened file and one recorded state change.
TEST_F(InvoiceEInvoiceActionsTest, QueueingTwiceQueuesOnce)
{
    EXPECT_TRUE(m_kurallar->kuyrugaGonder());
    EXPECT_EQ(m_kurallar->durumu(), d::Bekliyor);
    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(m_acilan.size(), 1);
    EXPECT_TRUE(QFileInfo(m_acilan[0]).isFile());
    EXPECT_FALSE(m_kurallar->kuyrugaGonder());
    EXPECT_EQ(m_acilan.size(), 1);
    EXPECT_EQ(gecisSayisi(), 1);
    // Queueing is a local step: the fake service must not have received even a login.
    EXPECT_TRUE(m_fake.istekler().empty());
}

TEST_F(InvoiceEInvoiceActionsTest, QueueingNeedsTheChangeRightAndAnUnsentInvoice)
{
    // Without the right the call must stop before it touches the status, which is why the status
    // is still empty and not merely different from waiting.
    m_hport.hak = false;
    EXPECT_FALSE(m_kurallar->kuyrugaGonder());
    EXPECT_TRUE(m_kurallar->durumu().isEmpty());
    m_hport.hak = true;
    // The status is changed in the table behind the open dataset, which is not refreshed. The
    // refusal therefore has to rest on the stored row and not on the copy the window holds.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = 'GONDERILDI' WHERE INDEXNO = ?"), {m_fatura});
    EXPECT_FALSE(m_kurallar->kuyrugaGonder());
    EXPECT_TRUE(m_hport.mesajlar.last().contains(QStringLiteral("Gönderilmiş fatura kuyruğa alınamaz")));
    // Covers both refusals at once: neither the missing right nor the sent status may leave a
    // recorded state change.
    EXPECT_EQ(gecisSayisi(), 0);
}

// A stylesheet set for the user replaces the usual file opening: the transformed page goes to
// gorunumGosterici together with the path for a PDF, and the invoice is still queued.
TEST_F(InvoiceEInvoiceActionsTest, ThePreviewIsLaidOutByTheUsersStylesheet)
{
    QTemporaryDir dir;
    const QString xslt = dir.filePath(QStringLiteral("sablon.xslt"));
    QFile x(xslt);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    // local-name() finds the ID whatever its namespace prefix, and value-of takes the first match.
    // The html output method writes no XML declaration, so the result can be compared from its
    // very first character.
    x.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html"/>
  <xsl:template match="/"><html><body>Önizleme <xsl:value-of select="/*/*[local-name()='ID']"/></body></html></xsl:template>
</xsl:stylesheet>)");
    // Closing flushes the text, so that the transformation reads a complete stylesheet.
    x.close();
    // The FATURA_SERI row below is bound to this user name, so the session has to carry it before
    // the preview is built.
    Session::instance().AktifKullanici = QStringLiteral("AYSE");
    exec(QStringLiteral("INSERT INTO FATURA_SERI (INDEXNO, SERI_NO, USERNAME, FATURA_GONDERIM_SEKLI, XSLT_DOSYASI) "
                        "VALUES (1, 'EFA', 'AYSE', 2, ?)"),
         {xslt});
    QByteArray gosterilen;
    QString pdf;
    // Setting this function is what moves the preview from dosyaAcici to the view; the test that
    // leaves it unset gets a path in m_acilan instead.
    m_kurallar->gorunumGosterici = [&](const QByteArray& html, const QString&, const QString& p) {
        gosterilen = html;
        pdf = p;
    };
    ASSERT_TRUE(m_kurallar->kuyrugaGonder());
    EXPECT_TRUE(m_acilan.isEmpty()) << "shown in the view, not handed to the desktop";
    EXPECT_TRUE(QString::fromUtf8(gosterilen).startsWith(QStringLiteral("<html><body>Önizleme "))) << gosterilen.toStdString();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(m_kurallar->durumu(), d::Bekliyor);
    // The session is a single instance shared by the whole process, so the name would otherwise
    // carry over into later tests.
    Session::instance().AktifKullanici.clear();
}

// Viewing an invoice that was not sent sends it first; once sent and its
// PDF kept, viewing opens the PDF without the service.
TEST_F(InvoiceEInvoiceActionsTest, ViewingAnUnsentInvoiceSendsItFirst)
{
    // The PDF is put in place under the invoice's number before it is viewed. After the send the
    // rules find it there, so the test needs no PDF from the service.
    QDir(m_veri.path()).mkpath(QStringLiteral("EFatura/GIDEN"));
    const QString pdf = QDir(m_veri.path()).filePath(QStringLiteral("EFatura/GIDEN/EFA2026000000001.pdf"));
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("%PDF-1.4");
    p.close();
    m_kurallar->goruntule();
    // One call does the whole chain: it sends the invoice, records it as sent and opens the kept
    // PDF.
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(m_kurallar->durumu(), d::Gonderildi);
    EXPECT_EQ(m_acilan, QStringList{pdf});
    // The first view has already made requests, so the second is measured against their number and
    // not against zero.
    const size_t istekler = m_fake.istekler().size();
    m_kurallar->goruntule();
    EXPECT_EQ(m_fake.istekler().size(), istekler);
    // The second view opens the same PDF again; only the requests are saved, not the opening.
    EXPECT_EQ(m_acilan.size(), 2);
}

// For a paper invoice, viewing means printing: the key goes to yazdirici and the service is left
// alone.
TEST_F(InvoiceEInvoiceActionsTest, APaperInvoiceIsPrinted)
{
    exec(QStringLiteral("UPDATE FATURA SET GONDERIM_SEKLI = 1 WHERE INDEXNO = ?"), {m_fatura});
    // The way of sending was changed directly in the table, so the open header has to be read
    // again to show it.
    m_baslik->refresh();
    // Zero stands for "not called", so the comparison with the invoice's key also proves that the
    // print function ran.
    qint64 basilan = 0;
    m_kurallar->yazdirici = [&](qint64 k) { basilan = k; };
    m_kurallar->goruntule();
    EXPECT_EQ(basilan, m_fatura);
    EXPECT_TRUE(m_fake.istekler().empty());
}

// The taxpayer query: only a real answer that differs from the card warns;
// when no answer can be had the card's type stands and the user is told.
TEST_F(InvoiceEInvoiceActionsTest, TheTaxpayerQueryWarnsOnlyOnARealMismatch)
{
    using C = FakeIntegrator::Cevap;
    // A well-formed answer that lists no user. It has to be told apart from a failed query: this
    // one means EARSIV, while a failure means nothing is known.
    const C kayitsiz{C::Govde, FakeIntegrator::zarf("<ns2:CheckUserResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\"/>"),
                     200};
    // One case of the query. Without a value in cevap the fake gives its usual answer, which
    // reports the customer as registered; kartTipi is the type stored on the customer's card, and
    // sonMesajBasi is the start of the last text shown.
    struct Vaka {
        const char* ad;
        bool internet;
        std::optional<std::pair<QString, C>> cevap;
        int kartTipi;
        MukellefSonucu sonuc;
        QString mukellefiyet;
        QString sonMesajBasi;
    };
    // The first three cases fail at different stages, namely connection, login and query, and must
    // all end as Yapilamadi with an empty type. The others compare the answer with the card:
    // registered agrees only with 2, so 3, 1 and 0 all differ; not registered agrees with 3 and
    // differs from 2.
    const Vaka durumlar[] = {
        {"offline", false, std::nullopt, 3, MukellefSonucu::Yapilamadi, QString(),
         QStringLiteral("Mükellef Sorgu: İnternet bağlantısı yok")},
        {"login failed", true, std::pair{QStringLiteral("LoginRequest"), C{C::Hata500, {}, 200, QStringLiteral("Şifre hatalı")}},
         3, MukellefSonucu::Yapilamadi, QString(), QStringLiteral("E Fatura Servis Bağlantı Hatası: ")},
        {"query failed", true, std::pair{QStringLiteral("CheckUserRequest"), C{C::Bos500}}, 3, MukellefSonucu::Yapilamadi,
         QString(), QStringLiteral("Mükellef Sorgu: Mükellef sorgusu yapılamadı")},
        {"registered, card says e-archive", true, std::nullopt, 3, MukellefSonucu::Farkli, QStringLiteral("EFATURA"),
         QStringLiteral("Mükellef Tipi Değişmiş ...: DİKKAT")},
        {"registered, card says paper", true, std::nullopt, 1, MukellefSonucu::Farkli, QStringLiteral("EFATURA"),
         QStringLiteral("Mükellef Tipi Değişmiş ...: DİKKAT")},
        {"registered, card says nothing", true, std::nullopt, 0, MukellefSonucu::Farkli, QStringLiteral("EFATURA"),
         QStringLiteral("Mükellef Tipi Değişmiş ...: DİKKAT")},
        {"registered, card says e-invoice", true, std::nullopt, 2, MukellefSonucu::Uyumlu, QStringLiteral("EFATURA"),
         QStringLiteral("Mükellef Sorgu: Bu Cari \"EFATURA\" Mukellefidir. ")},
        {"not registered, card says e-archive", true, std::pair{QStringLiteral("CheckUserRequest"), kayitsiz}, 3,
         MukellefSonucu::Uyumlu, QStringLiteral("EARSIV"), QStringLiteral("Mükellef Sorgu: Bu Cari \"EARSIV\" Mukellefidir. ")},
        {"not registered, card says e-invoice", true, std::pair{QStringLiteral("CheckUserRequest"), kayitsiz}, 2,
         MukellefSonucu::Farkli, QStringLiteral("EARSIV"), QStringLiteral("Mükellef Tipi Değişmiş ...: DİKKAT")},
    };
    QStringList zorunlu;
    // Title and text are joined the way the port's messages read, so both kinds can be compared
    // with the same expected beginning.
    m_kurallar->zorunluUyari = [&](const QString& b, const QString& m) { zorunlu << b + QStringLiteral(": ") + m; };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // A prepared answer would stay in force for the next case, and old messages would satisfy
        // its checks, so the fake and both message lists start empty.
        m_fake.sifirla();
        m_hport.mesajlar.clear();
        zorunlu.clear();
        // The function refers to the loop's case, which lives as long as the table; TearDown
        // removes it.
        setInternetSorusu([&c] { return c.internet; });
        if (c.cevap)
            m_fake.cevapla(c.cevap->first, c.cevap->second);
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = ? WHERE CARIKOD = '120.01'"), {c.kartTipi});
        EXPECT_EQ(m_kurallar->mukellefSorgula(true), c.sonuc);
        EXPECT_EQ(m_kurallar->cariEFaturaMukellefiyeti(), c.mukellefiyet);
        // The forced warnings are appended last, so last() picks the warning on a mismatch and
        // otherwise the port's final message.
        const QStringList tumu = m_hport.mesajlar + zorunlu;
        ASSERT_FALSE(tumu.isEmpty());
        EXPECT_TRUE(tumu.last().startsWith(c.sonMesajBasi)) << tumu.last().toStdString();
        // Only a real mismatch asks for the ticked confirmation.
        EXPECT_EQ(zorunlu.size(), c.sonuc == MukellefSonucu::Farkli ? 1 : 0);
        // Nothing of the card or the invoice is changed or discarded.
        EXPECT_EQ(scalar(QStringLiteral("SELECT FATURA_GONDERI_TIPI FROM CARI_BASLIK WHERE CARIKOD = '120.01'")).toInt(),
                  c.kartTipi);
        // The row must survive a mismatch: the query warns but does not throw the invoice away.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE INDEXNO = ?"), {m_fatura}).toInt(), 1);
    }
}

// Choosing the customer queries it only when the settings say so; a new
// header the query finds at odds with the card is kept as typed.
TEST_F(InvoiceEInvoiceActionsTest, ChoosingACustomerQueriesItWhenTheSettingsSaySo)
{
    // The fake reports the customer as registered, so a card of type 3 guarantees a mismatch as
    // soon as a query is made.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = 3 WHERE CARIKOD = '120.01'"));
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET OTOMATIKMUKELLEFSORGU = 0"));
    // An empty result means that no query was made, which is different from Yapilamadi, where one
    // was wanted but gave no answer.
    EXPECT_EQ(m_kurallar->cariSecildi(), std::nullopt);
    EXPECT_EQ(istekSayisi(QStringLiteral("CheckUserRequest")), 0);

    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET OTOMATIKMUKELLEFSORGU = 1 WHERE ENTEGRATOR_ADI = 'Edm'"));
    // The new header exists only in the dataset, so the customer must be taken from its CARIKOD
    // field; the table has no row for it yet.
    m_baslik->insert();
    m_baslik->setValue(QStringLiteral("TIP"), 2);
    m_baslik->setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01"));
    m_baslik->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("yeni"));
    int zorunlu = 0;
    m_kurallar->zorunluUyari = [&](const QString&, const QString&) { ++zorunlu; };
    m_hport.mesajlar.clear();
    // The automatic query still raises the forced warning on a mismatch. What it leaves out is the
    // ordinary message with the answer.
    EXPECT_EQ(m_kurallar->cariSecildi(), MukellefSonucu::Farkli);
    EXPECT_EQ(istekSayisi(QStringLiteral("CheckUserRequest")), 1);
    EXPECT_EQ(zorunlu, 1);
    EXPECT_TRUE(m_hport.mesajlar.isEmpty()) << "the automatic query shows no answer box";
    // Still in insert state, so the query has neither saved the header nor cancelled it.
    EXPECT_EQ(m_baslik->state(), Dataset::State::Insert);
    EXPECT_EQ(m_baslik->value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("yeni"));

    // Offline the new header stays as typed and the user is told.
    setInternetSorusu([] { return false; });
    // An automatic query that fails is not silent, unlike one that succeeds: the user has to know
    // that the type was not checked.
    EXPECT_EQ(m_kurallar->cariSecildi(), MukellefSonucu::Yapilamadi);
    EXPECT_EQ(m_baslik->state(), Dataset::State::Insert);
    EXPECT_EQ(m_baslik->value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("120.01"));
    ASSERT_FALSE(m_hport.mesajlar.isEmpty());
    EXPECT_TRUE(m_hport.mesajlar.last().contains(QStringLiteral("mükellef sorgusu yapılamadı")));
    // Drops the unsaved row, so the dataset does not go into TearDown in the middle of an insert.
    m_baslik->cancel();
}

// tipDegisti adjusts the fields that depend on the invoice type. Each case fills in a withholding
// and an exemption first and then looks at which of them survive the new type.
TEST_F(InvoiceEInvoiceActionsTest, TheTypeRulesKeepTheHeaderConsistent)
{
    // Gives the key 7, which every case puts into TEV_ORAN_ID, a definition to point to.
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, SONUC, ORAN1, ORAN2, GOSTER, KODU, ADI) "
                        "VALUES (7, '0.5', 5, 10, '5/10', '624', 'Yapım işleri')"));
    // The two flags say whether the withholding key and the exemption code are still filled after
    // the type was changed.
    struct Vaka {
        int gonderim;
        QString tip;
        int iade, kdvsiz;
        QString senaryo;
        bool tevkifatKalir, istisnaKalir;
    };
    // With way of sending 2, a type keeps only its own details: TEVKIFAT keeps the withholding,
    // ISTISNA the exemption and sets KDVSIZ, and IADE and SATIS keep neither. IADE also moves the
    // scenario from TICARIFATURA to TEMELFATURA. With 3 nothing is cleared, and only IADE changes
    // the scenario, to EARSIVFATURA.
    const Vaka durumlar[] = {
        {2, QStringLiteral("IADE"), 1, 0, QStringLiteral("TEMELFATURA"), false, false},
        {2, QStringLiteral("ISTISNA"), 0, 1, QStringLiteral("TICARIFATURA"), false, true},
        {2, QStringLiteral("TEVKIFAT"), 0, 0, QStringLiteral("TICARIFATURA"), true, false},
        {2, QStringLiteral("SATIS"), 0, 0, QStringLiteral("TICARIFATURA"), false, false},
        {3, QStringLiteral("IADE"), 1, 0, QStringLiteral("EARSIVFATURA"), true, true},
        {3, QStringLiteral("SATIS"), 0, 0, QStringLiteral("TICARIFATURA"), true, true},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.tip.toStdString() + " " + std::to_string(c.gonderim));
        // Every case starts from the stored row with the same scenario and both details filled, so
        // a difference afterwards comes from the type change.
        m_baslik->edit();
        m_baslik->setValue(QStringLiteral("GONDERIM_SEKLI"), c.gonderim);
        m_baslik->setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TICARIFATURA"));
        m_baslik->setValue(QStringLiteral("TEV_ORAN_ID"), 7);
        m_baslik->setValue(QStringLiteral("E_FATURA_ISTISNAKODU"), QStringLiteral("301"));
        m_baslik->setValue(QStringLiteral("E_FATURA_TIPISI"), c.tip);
        m_kurallar->tipDegisti(c.tip);
        EXPECT_EQ(m_baslik->value(QStringLiteral("IADE")).toInt(), c.iade);
        EXPECT_EQ(m_baslik->value(QStringLiteral("E_FATURA_SENARYOSU")).toString(), c.senaryo);
        // KDVSIZ is compared only for way of sending 2; the zeros in the last two cases are not
        // checked.
        if (c.gonderim == 2) {
            EXPECT_EQ(m_baslik->value(QStringLiteral("KDVSIZ")).toInt(), c.kdvsiz);
        }
        EXPECT_EQ(!m_baslik->value(QStringLiteral("TEV_ORAN_ID")).isNull(), c.tevkifatKalir);
        EXPECT_EQ(!m_baslik->value(QStringLiteral("E_FATURA_ISTISNAKODU")).isNull(), c.istisnaKalir);
        // Discards the case, so that the next edit does not build on its values.
        m_baslik->cancel();
    }
    // The scenario list allows the type; an e-archive invoice lists the e-archive's.
    EXPECT_EQ(m_kurallar->senaryolar(QStringLiteral("IADE"), 2),
              (QStringList{QStringLiteral("TEMELFATURA"), QStringLiteral("EARSIVFATURA"), QStringLiteral("KAMU")}));
    // Way of sending 3 overrides the type: SATIS gets a list of one scenario here, whatever it may
    // choose from with 2.
    EXPECT_EQ(m_kurallar->senaryolar(QStringLiteral("SATIS"), 3), QStringList{QStringLiteral("EARSIVFATURA")});
    EXPECT_FALSE(m_kurallar->senaryolar(QStringLiteral("SATIS"), 2).contains(QStringLiteral("IHRACAT")));
    // These two are static and depend on their arguments alone, so they need neither a header nor
    // a database.
    EXPECT_TRUE(SatisFaturasiEBelge::istisnaAcik(QStringLiteral("IHRACKAYITLI"), true));
    EXPECT_FALSE(SatisFaturasiEBelge::istisnaAcik(QStringLiteral("SATIS"), true));
    EXPECT_TRUE(SatisFaturasiEBelge::tevkifatAcik(QStringLiteral("SATIS"), false));
}

// A currency without a rate of the invoice's day is told and left for the
// user; with one, the rate is taken.
TEST_F(InvoiceEInvoiceActionsTest, ACurrencyWithoutTheDaysRateIsLeftToTheUser)
{
    // The fixture holds a rate of 36.5 for the invoice's day. The call puts it into the header but
    // leaves it unsaved.
    m_kurallar->paraBirimiSecildi(QStringLiteral("USD"));
    EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("E_FATURA_KURDEGERI"))), Decimal::parse(QStringLiteral("36.5")));
    // Cancelling brings back the stored rate. The 1 expected further down is that stored value
    // left alone, not one that the missing rate produced.
    m_baslik->cancel();
    // With no rates at all, the currency is still accepted and only the rate is left open.
    exec(QStringLiteral("DELETE FROM KUR_HAREKET"));
    m_kurallar->paraBirimiSecildi(QStringLiteral("USD"));
    EXPECT_EQ(m_baslik->value(QStringLiteral("E_FATURA_PARABIRIMI")).toString(), QStringLiteral("USD"));
    EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("E_FATURA_KURDEGERI"))), Decimal(1));
    EXPECT_TRUE(m_hport.mesajlar.last().contains(QStringLiteral("kur değerini elle giriniz"))) << m_hport.mesajlar.last().toStdString();
    m_baslik->cancel();
}

// The currency's code is saved before its rate is looked up; the rate is a
// change of the header in edit mode again. A foreign currency without a
// rate for the invoice's day (or not on the currency cards) is told and the
// rate the header had is left for the user to type, never set to 1.
TEST_F(InvoiceEInvoiceActionsTest, TheCurrencyIsSavedThenTheDaysRateIsTaken)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (2, 'Avro', 'EUR')"));
    // This rate is one day older than the invoice, which is dated 10/03/2026. It must not be used
    // in place of the missing one.
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 2, '39.25')"), {QDate(2026, 3, 9)});
    // A stored rate of 35 differs from both the day's 36.5 and the 1 of TRY, so a rate that was
    // kept cannot be mistaken for one that was set.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_PARABIRIMI = 'USD', E_FATURA_KURDEGERI = '35' WHERE INDEXNO = ?"),
         {m_fatura});
    // USD finds its rate and TRY needs none, being 1 by itself. EUR has a card but no rate for the
    // day, and GBP has no card; both keep 35, each with its own warning.
    struct Vaka {
        const char* kodu;
        bool kurVar;
        const char* kur; // in the header afterwards
        const char* mesaj; // part of the warning; none when empty
    } const durumlar[] = {
        {"USD", true, "36.5", ""},
        {"TRY", true, "1", ""},
        {"EUR", false, "35", "EUR için 10/03/2026 tarihli kur girilmemiş"}, // a rate of another day only
        {"GBP", false, "35", "GBP döviz kartlarında tanımlı değil"},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.kodu);
        // The previous case has saved its currency code in the table, so the header is read again
        // before the next one.
        m_baslik->refresh();
        m_hport.mesajlar.clear();
        ASSERT_FALSE(m_baslik->isEditing());
        // The result tells whether a rate could be given, so it is false exactly in the cases that
        // warn.
        EXPECT_EQ(m_kurallar->paraBirimiSecildi(QString::fromLatin1(d.kodu)), d.kurVar);
        // Read from the table and not from the dataset, which proves that the code was posted
        // before the rate was written into the reopened header.
        EXPECT_EQ(alan(m_fatura, "E_FATURA_PARABIRIMI"), QString::fromLatin1(d.kodu)) << "the code is saved first";
        EXPECT_EQ(m_baslik->state(), Dataset::State::Edit) << "and the header is in edit mode again";
        EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("E_FATURA_KURDEGERI"))), *Decimal::parse(d.kur));
        if (*d.mesaj) {
            ASSERT_EQ(m_hport.mesajlar.size(), 1);
            EXPECT_TRUE(m_hport.mesajlar[0].contains(QString::fromUtf8(d.mesaj))) << m_hport.mesajlar[0].toStdString();
        } else {
            EXPECT_TRUE(m_hport.mesajlar.isEmpty()) << m_hport.mesajlar.join(QLatin1Char('\n')).toStdString();
        }
        m_baslik->cancel();
        // After the cancel even the USD case still has 35 in the table: the found rate was only
        // part of the open edit.
        EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT E_FATURA_KURDEGERI FROM FATURA WHERE INDEXNO = ?"),
                                              {m_fatura})),
                  Decimal(35))
            << "the rate is not saved with the code";
    }
}

// A withholding choice changes the total the database computes: the header
// is saved before the amount in words is refreshed, so the words follow
// the new total. "0/10" is a choice that withholds nothing.
TEST_F(InvoiceEInvoiceActionsTest, AWithholdingChoiceSavesTheHeaderBeforeTheWords)
{
    // Two definitions, one that withholds half and one that withholds nothing, show that a choice
    // of zero is not treated as no choice.
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (7, '5/10', '624', 'Yapım işleri')"));
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (8, '0/10', '699', 'Diğer')"));
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'TEVKIFAT' WHERE INDEXNO = ?"), {m_fatura});
    m_baslik->refresh();
    const Decimal kdv = Decimal::fromVariant(scalar(QStringLiteral("SELECT KDVTUTARI FROM FATURA WHERE INDEXNO = ?"), {m_fatura}));
    // With no VAT, half of it would also be zero, and the two definitions could not be told apart.
    ASSERT_GT(kdv, Decimal());
    // What the refresh function saw while it ran. It has to be noted at that moment, because the
    // header may be back in edit mode once tevkifatSecildi returns.
    struct Okuma {
        bool duzenleniyor;
        Decimal tevkifat;
    };
    QList<Okuma> okumalar;
    // Reads the withheld amount from the table, as a real refresh of the words would depend on it;
    // an unsaved choice would still give the old amount.
    m_kurallar->yaziIleYenile = [&] {
        okumalar.append({m_baslik->isEditing(), Decimal::fromVariant(scalar(
                                                    QStringLiteral("SELECT FATURATEV FROM FATURA WHERE INDEXNO = ?"), {m_fatura}))});
    };
    struct Vaka {
        qint64 tanim;
        int kdvTev;
        Decimal tevOran;
        Decimal tevkifat;
        QString mesaj;
    } const durumlar[] = {
        {7, 1, Decimal(2), kdv.divide(Decimal(2), 2), QStringLiteral("Bilgi:   SEÇİMİNİZ  Yapım işleri 2.00")},
        {8, 1, Decimal(), Decimal(), QStringLiteral("Bilgi:   SEÇİMİNİZ  Diğer 0.00")},
        {7, 1, Decimal(2), kdv.divide(Decimal(2), 2), QStringLiteral("Bilgi:   SEÇİMİNİZ  Yapım işleri 2.00")},
        {0, 0, Decimal(), Decimal(), QString()},
    };
    // The header is not put into edit here; tevkifatSecildi has to do that itself, both from
    // browsing and from the state the previous case left.
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.tanim);
        okumalar.clear();
        m_hport.mesajlar.clear();
        m_kurallar->tevkifatSecildi(d.tanim);
        // Asserted first, since the next lines read entry 0. It also rules out a refresh both
        // before and after the save.
        ASSERT_EQ(okumalar.size(), 1) << "the words are refreshed once";
        EXPECT_FALSE(okumalar[0].duzenleniyor) << "after the header was saved";
        EXPECT_EQ(okumalar[0].tevkifat, d.tevkifat) << "with the database's new total";
        // The flag and rate are read from the table, with no post in the test, so the choice
        // itself must have saved them.
        EXPECT_EQ(scalar(QStringLiteral("SELECT KDVTEV FROM FATURA WHERE INDEXNO = ?"), {m_fatura}).toInt(), d.kdvTev);
        EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT TEVORAN FROM FATURA WHERE INDEXNO = ?"), {m_fatura})),
                  d.tevOran);
        // The whole list is compared, so a second message fails as well as a missing one.
        EXPECT_EQ(m_hport.mesajlar, d.mesaj.isEmpty() ? QStringList() : QStringList{d.mesaj});
    }
}

// sgkDoldur combines three sources: the firm's record, the invoice's month, and a fixed filler for
// the file number.
TEST_F(InvoiceEInvoiceActionsTest, TheSgkBlockTakesTheFirmAndThePeriod)
{
    exec(QStringLiteral("UPDATE FIRMA SET SSK_KURUM_KODU = 'K123', SSK_KURUM_ADI = 'Kurum'"));
    m_baslik->edit();
    m_kurallar->sgkDoldur();
    // The invoice is dated 10/03/2026, and the period is its year and month.
    EXPECT_EQ(m_baslik->value(QStringLiteral("SGK_DONEM")).toString(), QStringLiteral("2026-03"));
    // Filled in only because the field was empty; a number the user has typed is kept when the
    // block is opened again.
    EXPECT_EQ(m_baslik->value(QStringLiteral("SGK_DOSYA_NO")).toString(), QStringLiteral("0000"));
    EXPECT_EQ(m_baslik->value(QStringLiteral("SGK_MUKELLEF_KODU")).toString(), QStringLiteral("K123"));
    m_baslik->cancel();
}

// The withholding chosen from the list or the pick: the definition's key,
// the flag and a rate that gives the database the same withheld amount as
// the definition itself; choosing none clears all three.
TEST_F(InvoiceEInvoiceActionsTest, AWithholdingChoiceWithholdsWhatItsDefinitionSays)
{
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (7, '5/10', '624', 'Yapım işleri')"));
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'TEVKIFAT' WHERE INDEXNO = ?"), {m_fatura});
    m_baslik->refresh();
    // Makes the next check meaningful: the edit mode found after the choice cannot have been there
    // before it.
    ASSERT_FALSE(m_baslik->isEditing());
    // yaziIleYenile is not set in this test, so the choice also has to work without anyone
    // refreshing the words.
    m_kurallar->tevkifatSecildi(7);
    ASSERT_TRUE(m_baslik->isEditing()) << "a choice puts the header into edit";
    EXPECT_EQ(m_baslik->value(QStringLiteral("TEV_ORAN_ID")).toLongLong(), 7);
    EXPECT_EQ(m_baslik->value(QStringLiteral("KDVTEV")).toInt(), 1);
    EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("TEVORAN"))), Decimal(2));
    EXPECT_EQ(m_hport.mesajlar.last(), QStringLiteral("Bilgi:   SEÇİMİNİZ  Yapım işleri 2.00"));
    // The code, fraction and name come from the chosen definition, found through the header's key.
    const TevkifatGosterimi g = m_kurallar->tevkifat();
    EXPECT_EQ(g.kodu, QStringLiteral("624"));
    EXPECT_EQ(g.kesirli, QStringLiteral("5/10"));
    EXPECT_EQ(g.adi, QStringLiteral("Yapım işleri"));
    // FATURATEV is computed by the database, so the choice has to be stored before the amount can
    // be read.
    m_baslik->post();

    const Decimal kdv = Decimal::fromVariant(scalar(QStringLiteral("SELECT KDVTUTARI FROM FATURA WHERE INDEXNO = ?"), {m_fatura}));
    ASSERT_GT(kdv, Decimal());
    // Kept for the comparison below, where the same amount must come out without the definition.
    const Decimal tanimla = Decimal::fromVariant(scalar(QStringLiteral("SELECT FATURATEV FROM FATURA WHERE INDEXNO = ?"), {m_fatura}));
    EXPECT_EQ(tanimla, kdv.divide(Decimal(2), 2));
    // The same invoice with the kept rate alone withholds the same.
    exec(QStringLiteral("UPDATE FATURA SET TEV_ORAN_ID = NULL WHERE INDEXNO = ?"), {m_fatura});
    // Only the key was emptied. KDVTEV is still 1 and TEVORAN still 2, so the database now
    // computes from the kept rate and must reach the same amount.
    EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT FATURATEV FROM FATURA WHERE INDEXNO = ?"), {m_fatura})),
              tanimla);

    // The key was emptied behind the dataset, so the header is read again. Choosing 7 first gives
    // the following 0 something to clear.
    m_baslik->refresh();
    m_kurallar->tevkifatSecildi(7);
    m_kurallar->tevkifatSecildi(0);
    EXPECT_TRUE(m_baslik->value(QStringLiteral("TEV_ORAN_ID")).isNull());
    EXPECT_EQ(m_baslik->value(QStringLiteral("KDVTEV")).toInt(), 0);
    EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("TEVORAN"))), Decimal());
    // Without a key there is no definition to show, and tevkifat() then gives an empty code.
    EXPECT_TRUE(m_kurallar->tevkifat().kodu.isEmpty());
    m_baslik->post();
    EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT FATURATEV FROM FATURA WHERE INDEXNO = ?"), {m_fatura})),
              Decimal());
}

// istisnaSecildi writes code and text as a pair, both when choosing and when clearing, so one is
// not left without the other.
TEST_F(InvoiceEInvoiceActionsTest, TheExemptionPickWritesTheCodeAndItsText)
{
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'ISTISNA' WHERE INDEXNO = ?"), {m_fatura});
    m_baslik->refresh();
    // The test does not call edit() before the post, so the pick itself has to open the header for
    // editing.
    m_kurallar->istisnaSecildi(QStringLiteral("301"), QStringLiteral("11/1-a Mal ihracatı"));
    m_baslik->post();
    EXPECT_EQ(alan(m_fatura, "E_FATURA_ISTISNAKODU"), QStringLiteral("301"));
    EXPECT_EQ(alan(m_fatura, "E_FATURA_ISTISNAADI"), QStringLiteral("11/1-a Mal ihracatı"));
    // Clearing it leaves an exemption invoice that cannot be saved.
    m_kurallar->istisnaSecildi(QString(), QString());
    // Clearing gives null and not an empty text, so the field counts as not filled in.
    EXPECT_TRUE(m_baslik->value(QStringLiteral("E_FATURA_ISTISNAKODU")).isNull());
    EXPECT_TRUE(m_baslik->value(QStringLiteral("E_FATURA_ISTISNAADI")).isNull());
    m_baslik->post();
    EXPECT_EQ(alan(m_fatura, "E_FATURA_ISTISNAKODU"), QString());
}

// A rate of zero or below would make amounts in a foreign currency meaningless, so the field
// corrects itself to 1 when it is set.
TEST_F(InvoiceEInvoiceActionsTest, ARateMadeEmptyZeroOrNegativeBecomesOne)
{
    m_baslik->edit();
    const QVariant degerler[] = {QVariant::fromValue(Decimal()), QVariant::fromValue(Decimal(-3)), QVariant()};
    for (const QVariant& v : degerler) {
        // A valid rate is set before each bad one. Otherwise the 1 left by the previous case would
        // let the next one pass without any correction.
        m_baslik->setValue(QStringLiteral("E_FATURA_KURDEGERI"), QVariant::fromValue(*Decimal::parse("36.5")));
        // No method of the rules is called here: the correction has to happen as part of setting
        // the field.
        m_baslik->setValue(QStringLiteral("E_FATURA_KURDEGERI"), v);
        EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("E_FATURA_KURDEGERI"))), Decimal(1))
            << v.toString().toStdString();
    }
    // The limit is zero and not one: a positive rate below 1 is kept as typed.
    m_baslik->setValue(QStringLiteral("E_FATURA_KURDEGERI"), QVariant::fromValue(*Decimal::parse("0.25")));
    EXPECT_EQ(Decimal::fromVariant(m_baslik->value(QStringLiteral("E_FATURA_KURDEGERI"))), *Decimal::parse("0.25"));
    m_baslik->cancel();
}

// Which block opens when the user leaves the scenario or the payment date.
TEST_F(InvoiceEInvoiceActionsTest, TheBlocksOpenForTheirTypesAndScenarios)
{
    // The two answers are kept apart because leaving the scenario and leaving the payment date
    // follow different conditions.
    struct Vaka {
        QString tip, senaryo;
        bool duzenleniyor;
        EkBlok senaryodan, odemeTarihinden;
    };
    // Leaving the scenario opens the SGK block only for type SGK and only while the header is
    // edited. Leaving the payment date opens the payment block for type SGK or scenario KAMU,
    // edited or not, as the second case shows. The last two cases meet neither condition.
    const Vaka durumlar[] = {
        {QStringLiteral("SGK"), QStringLiteral("TEMELFATURA"), true, EkBlok::Sgk, EkBlok::Odeme},
        {QStringLiteral("SGK"), QStringLiteral("TEMELFATURA"), false, EkBlok::Yok, EkBlok::Odeme},
        {QStringLiteral("SATIS"), QStringLiteral("KAMU"), true, EkBlok::Yok, EkBlok::Odeme},
        {QStringLiteral("SATIS"), QStringLiteral("TICARIFATURA"), true, EkBlok::Yok, EkBlok::Yok},
        {QStringLiteral("TEVKIFAT"), QStringLiteral("TEMELFATURA"), true, EkBlok::Yok, EkBlok::Yok},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.tip.toStdString() + " " + c.senaryo.toStdString() + (c.duzenleniyor ? " edited" : " browsed"));
        exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = ?, E_FATURA_SENARYOSU = ? WHERE INDEXNO = ?"),
             {c.tip, c.senaryo, m_fatura});
        m_baslik->refresh();
        if (c.duzenleniyor)
            m_baslik->edit();
        // A new rule object per case, since the rules remember which block is shown and an open
        // block would affect the next case.
        SatisFaturasiEBelge k(m_db, *m_baslik, m_hport, m_veri.path());
        EXPECT_EQ(k.senaryodanCikis(), c.senaryodan);
        // Saves the block that the first answer may have opened before the second question is
        // asked.
        k.blokKaydet();
        EXPECT_EQ(k.odemeTarihindenCikis(), c.odemeTarihinden);
        m_baslik->cancel();
    }
}

// A block's button shows it and hides the others; showing fills only what
// is empty; "Temizle" empties its own columns, and only while edited.
TEST_F(InvoiceEInvoiceActionsTest, TheBlocksFillWhatIsEmptyAndClearTheirOwnColumns)
{
    exec(QStringLiteral("UPDATE FIRMA SET SSK_KURUM_KODU = 'K123', SSK_KURUM_ADI = 'Kurum', IBAN = 'TR330006100519786457841326'"));
    m_baslik->edit();
    // Belongs to neither of the blocks cleared below, so it shows whether clearing reaches beyond
    // a block's own columns.
    m_baslik->setValue(QStringLiteral("E_FATURA_SIPARIS_NO"), QStringLiteral("SP-9"));
    // The result is the block shown after the click, which is Yok when the click closed it.
    EXPECT_EQ(m_kurallar->blokDugmesi(EkBlok::Sgk), EkBlok::Sgk);
    EXPECT_EQ(m_baslik->value(QStringLiteral("SGK_DOSYA_NO")).toString(), QStringLiteral("0000"));
    // Replaces the filler with a typed number, so the reopening further down can show that only
    // empty fields are filled.
    m_baslik->setValue(QStringLiteral("SGK_DOSYA_NO"), QStringLiteral("7781"));
    // The SGK block is still open at this point; asking for another one replaces it without a
    // separate click to close it.
    EXPECT_EQ(m_kurallar->blokDugmesi(EkBlok::Odeme), EkBlok::Odeme);
    EXPECT_EQ(m_baslik->value(QStringLiteral("E_FATURA_ODEME_HESAP_NO")).toString(), QStringLiteral("TR330006100519786457841326"));
    EXPECT_EQ(m_baslik->value(QStringLiteral("E_FATURA_HARCAMA_BIRIMI_VKN")).toString(), QStringLiteral("987 654 3210"));
    EXPECT_EQ(m_kurallar->blokDugmesi(EkBlok::Odeme), EkBlok::Yok) << "its own button hides it";
    // Reopened, the SGK block keeps the file number the user typed.
    m_kurallar->blokDugmesi(EkBlok::Sgk);
    EXPECT_EQ(m_baslik->value(QStringLiteral("SGK_DOSYA_NO")).toString(), QStringLiteral("7781"));
    // Set before the SGK block is cleared, so it can prove that the payment columns are untouched
    // by that.
    m_baslik->setValue(QStringLiteral("E_FATURA_ODEME_SEKLI"), QStringLiteral("42"));
    m_kurallar->blokTemizle(EkBlok::Sgk);
    for (const char* s : {"SGK_ILAVE_FATURA_TIPI", "SGK_MUKELLEF_KODU", "SGK_MUKELLEF_ADI", "SGK_DOSYA_NO", "SGK_DONEM"})
        EXPECT_TRUE(m_baslik->value(QString::fromLatin1(s)).isNull()) << s;
    EXPECT_EQ(m_baslik->value(QStringLiteral("E_FATURA_ODEME_SEKLI")).toString(), QStringLiteral("42"));
    // The payment block is cleared although the SGK block is the one shown: blokTemizle goes by
    // its argument.
    m_kurallar->blokTemizle(EkBlok::Odeme);
    EXPECT_TRUE(m_baslik->value(QStringLiteral("E_FATURA_ODEME_SEKLI")).isNull());
    EXPECT_TRUE(m_baslik->value(QStringLiteral("E_FATURA_ODEME_HESAP_NO")).isNull());
    EXPECT_FALSE(m_baslik->value(QStringLiteral("E_FATURA_HARCAMA_BIRIMI_VKN")).isNull()) << "not one of the three it clears";
    // Ends the edit, which also sets up the last check: the same clearing call on a header that is
    // only browsed.
    m_baslik->post();
    EXPECT_EQ(alan(m_fatura, "E_FATURA_SIPARIS_NO"), QStringLiteral("SP-9"));
    // A browsed header is not cleared.
    m_kurallar->blokTemizle(EkBlok::Siparis);
    // The refused clearing must not open the header for editing either, or the window would seem
    // to hold unsaved changes.
    EXPECT_FALSE(m_baslik->isEditing());
    EXPECT_EQ(alan(m_fatura, "E_FATURA_SIPARIS_NO"), QStringLiteral("SP-9"));
}

} // namespace
} // namespace darvo::test
