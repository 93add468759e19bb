// The complete e-invoice binding's records, taken from its declaration, on
// the wire: every operation's request and response with every member
// assigned comes back byte for byte through the one writer and reader, the
// bodies the service description declares in the same shape validate
// against its schema, and a port over the description registered at start-up
// (behind the binding in use's) posts requests to the fake integrator and
// reads its recorded answers.

#include "edocs/EdmIstekDenetimi.h"
#include "edocs/EdmTasima.h"
#include "edocs/GenisBaglama.h"
#include "edocs/SoapKayitDefteri.h"
#include "edocs/VeriKaydiDenetimi.h"
#include "edocs/XmlAdAlanlari.h"
#include "support/FakeIntegrator.h"
#include "support/TestData.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>

// Unity batches share one translation unit: this file's helpers live in a
// namespace of their own.
namespace darvo::edocs::soap::genis_baglama_testi {

using test::kVeriAdlari;

const VeriTipleriPtr& tipler()
{
    static const VeriTipleriPtr t = VeriTipleri::listeden(genisBaglamaTipleri());
    return t;
}

// ---- a record with every member assigned ----

VeriDegeri ornekDeger(DegerTuru tur, const UyeTanimi& u, int sira)
{
    switch (tur) {
    case DegerTuru::Metin:
        return QStringLiteral("%1-%2").arg(u.ad).arg(sira);
    case DegerTuru::Int:
        return qint32(100 + sira);
    case DegerTuru::Long:
        return qint64(9000000000LL + sira);
    case DegerTuru::Mantik:
        return true;
    case DegerTuru::Sayim:
        return SayimDegeri{1};
    case DegerTuru::Ondalik:
        return *Decimal::parse(QStringLiteral("1234.5%1").arg(sira % 10));
    case DegerTuru::Tarih:
        return QDate(2026, 12, 1 + sira % 28);
    case DegerTuru::TarihSaat:
        return QDateTime(QDate(2026, 12, 1), QTime(10, 11, sira % 60), Qt::OffsetFromUTC, 3 * 3600);
    case DegerTuru::Saat:
        return QTime(10, 11, sira % 60);
    case DegerTuru::Bayt:
        return QByteArrayLiteral("<Invoice/>");
    case DegerTuru::Nesne:
    case DegerTuru::Dizi:
        break;
    }
    return {};
}

// An enumeration member takes its second value (not its default), when it has one.
SayimDegeri ornekSayim(const QString& tip)
{
    const TipTanimi* t = tipler()->tip(tip);
    return SayimDegeri{t && t->sayimlar.size() > 1 ? 1 : 0};
}

void hepsiniAta(VeriKaydi& k, QSet<QString> yol);

std::unique_ptr<VeriKaydi> doluKayit(const QString& tip, QSet<QString> yol)
{
    auto k = VeriKaydi::olustur(tip, tipler());
    EXPECT_TRUE(k) << tip.toStdString();
    if (k)
        hepsiniAta(*k, std::move(yol));
    return k;
}

// Objects are filled down to this depth; below it only plain values, so that
// an invoice's UBL tree stays a few hundred kilobytes.
constexpr int kDerinlik = 6;

// One item of every array (two of plain values); a class already on the
// path, or one below the depth, is left out, so that the recursive shapes
// (sub-lines, contained packages) end.
std::unique_ptr<VeriDizisi> doluDizi(const QString& tip, const UyeTanimi& u, const QSet<QString>& yol)
{
    auto d = VeriDizisi::olustur(tip, tipler());
    EXPECT_TRUE(d) << tip.toStdString();
    if (!d)
        return d;
    if (d->ogeTuru() == DegerTuru::Nesne) {
        if (!yol.contains(d->tip().ogeTipi) && yol.size() < kDerinlik) {
            EXPECT_TRUE(d->nesneEkle(doluKayit(d->tip().ogeTipi, yol)).kabul);
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            VeriDegeri v = d->ogeTuru() == DegerTuru::Sayim ? VeriDegeri(ornekSayim(d->tip().ogeTipi))
                                                            : ornekDeger(d->ogeTuru(), u, i);
            EXPECT_TRUE(d->ekle(std::move(v)));
        }
    }
    return d;
}

void hepsiniAta(VeriKaydi& k, QSet<QString> yol)
{
    yol.insert(k.tip().ad);
    for (int i = 0; i < k.uyeSayisi(); ++i) {
        const UyeTanimi& u = k.uye(i);
        switch (u.deger) {
        case DegerTuru::Nesne:
            if (!yol.contains(u.tip) && yol.size() < kDerinlik) {
                EXPECT_TRUE(k.nesneAta(u.ad, doluKayit(u.tip, yol)).kabul) << u.ad.toStdString();
            }
            break;
        case DegerTuru::Dizi:
            EXPECT_TRUE(k.diziAta(u.ad, doluDizi(u.tip, u, yol)).kabul) << u.ad.toStdString();
            break;
        case DegerTuru::Sayim:
            EXPECT_TRUE(k.ata(u.ad, ornekSayim(u.tip))) << u.ad.toStdString();
            break;
        default:
            EXPECT_TRUE(k.ata(u.ad, ornekDeger(u.deger, u, i))) << u.ad.toStdString();
            break;
        }
    }
}

// A body: the record (or answer array) as its element in a SOAP envelope.
QByteArray zarfIcinde(const std::function<void(QXmlStreamWriter&)>& govde)
{
    return edocs::detail::zarfla(govde, kVeriAdlari);
}

struct Govde {
    QByteArray bir;  // written
    QByteArray iki;  // read back and written again
};

// A message element (class or array type `tip`) with every member
// assigned, written, read back and written again.
Govde gidisDonus(const QString& tip, const QString& eleman)
{
    const TipTanimi* t = tipler()->tip(tip);
    if (!t) {
        ADD_FAILURE() << "no type " << tip.toStdString();
        return {};
    }
    Govde g;
    if (t->tur == TipTuru::Dizi) {
        UyeTanimi oge;
        oge.ad = eleman;
        const auto d = doluDizi(tip, oge, {});
        g.bir = zarfIcinde([&](QXmlStreamWriter& w) { veriDizisiYaz(w, *d, eleman, kVeriAdlari); });
        const auto zarf = xmlOku(g.bir);
        const XmlDugum* govde = zarf ? zarf->cocuk(QStringLiteral("Body")) : nullptr;
        EXPECT_TRUE(govde && !govde->cocuklar.empty());
        if (!govde || govde->cocuklar.empty())
            return g;
        const auto okunan = veriDizisiOku(govde->cocuklar.front(), tip, tipler());
        g.iki = zarfIcinde([&](QXmlStreamWriter& w) { veriDizisiYaz(w, *okunan, eleman, kVeriAdlari); });
        return g;
    }
    const auto k = doluKayit(tip, {});
    g.bir = zarfIcinde([&](QXmlStreamWriter& w) { veriKaydiYaz(w, *k, eleman, kVeriAdlari); });
    const auto zarf = xmlOku(g.bir);
    const XmlDugum* govde = zarf ? zarf->cocuk(QStringLiteral("Body")) : nullptr;
    EXPECT_TRUE(govde && !govde->cocuklar.empty());
    if (!govde || govde->cocuklar.empty())
        return g;
    const auto okunan = veriKaydiOku(govde->cocuklar.front(), tip, tipler());
    g.iki = zarfIcinde([&](QXmlStreamWriter& w) { veriKaydiYaz(w, *okunan, eleman, kVeriAdlari); });
    return g;
}

// Where the published service description (EFaturaOIB4.xsd) differs from
// this binding, a body with every member assigned does not validate, for the
// reason given; every other body does.
const QHash<QString, const char*>& semadanFarklar()
{
    static const QHash<QString, const char*> farklar = [] {
        QHash<QString, const char*> f;
        // Operations and requests the description does not declare.
        for (const char* e :
             {"SetInvoiceStatusRequest", "SetInvoiceStatusResponse", "getAppRespRequest", "getAppRespResponse",
              "CancelInvoiceRequest", "CancelInvoiceResponse", "GetSessionInfoRequest", "GetSessionInfoResponse",
              "EmailInvoiceRequest", "EmailInvoiceResponse", "CheckCounterRequest", "CheckCounterResponse",
              "GetInvoiceSerialRequest", "GetInvoiceSerialResponse", "GetInvoiceResponseDateRequest",
              "GetInvoiceResponseDateResponse", "UserRequest"})
            f.insert(QString::fromLatin1(e), "No matching global declaration");
        // The service record INVOICE carries TRXID (and the qualified
        // currencyID, the e-archive members and the lines the description
        // has not).
        for (const char* e : {"LoadInvoiceRequest", "SendInvoiceRequest", "GetInvoiceResponse", "MarkInvoiceRequest",
                              "GetInvoiceStatusRequest", "GetInvoiceStatusResponse", "PrepareInvoiceResponseRequest",
                              "SendInvoiceResponseWithServerSignRequest"})
            f.insert(QString::fromLatin1(e), "attribute 'TRXID'");
        // Answers of another shape: invoices where the description has none
        // or INVOICE_ID, Items and Item for USER and CONTENT; items of an
        // array answer go out under their class's XML name.
        f.insert(QStringLiteral("LoadInvoiceResponse"), "Element 'INVOICE': This element is not expected");
        f.insert(QStringLiteral("SendInvoiceResponse"), "Element 'INVOICE': This element is not expected");
        f.insert(QStringLiteral("GetUserListResponse"), "Element 'Items'");
        f.insert(QStringLiteral("GetUserListBinaryResponse"), "Element 'Item'");
        f.insert(QStringLiteral("CheckUserResponse"), "Element 'GIBUSER'");
        f.insert(QStringLiteral("PrepareInvoiceResponseResponse"), "Element 'base64Binary'");
        // Requests with members the description has not, or another one.
        f.insert(QStringLiteral("GetInvoiceRequest"), "CR_START_DATE");
        f.insert(QStringLiteral("GetUserListRequest"), "REMOVED_TIME_START");
        f.insert(QStringLiteral("CheckUserRequest"), "ALIAS_REMOVAL_TIME");
        f.insert(QStringLiteral("ArchiveInvoiceRequest"), "Element 'ARCHIVE'");
        return f;
    }();
    return farklar;
}

TEST(CompleteBindingTest, EveryMessageWithEveryMemberAssignedComesBackByteForByte)
{
    const bool semaVar =
        QFileInfo(QDir(test::refDataDir()).filePath(QStringLiteral("integrator-wsdl/efatura-oib"))).isDir();
    if (!semaVar)
        std::cout << "[ SKIPPED  ] schema checks: public reference data not found under "
                  << test::refDataDir().toStdString() << std::endl;
    struct Mesaj {
        QString tip;
        QString eleman;
    };
    std::vector<Mesaj> mesajlar;
    const ArayuzTanimi arayuz = genisBaglamaArayuzu();
    ASSERT_EQ(arayuz.islemler.size(), 25u);
    for (const IslemTanimi& i : arayuz.islemler) {
        mesajlar.push_back({i.istek, i.istekElemani});
        mesajlar.push_back({i.cevap, i.cevapElemani});
    }
    mesajlar.push_back({QStringLiteral("UserRequest"), QStringLiteral("UserRequest")});
    mesajlar.push_back({QStringLiteral("GetInvoiceStatusAllRequest"), QStringLiteral("GetInvoiceStatusAllRequest")});

    for (const Mesaj& m : mesajlar) {
        SCOPED_TRACE(m.eleman.toStdString());
        const Govde g = gidisDonus(m.tip, m.eleman);
        ASSERT_FALSE(g.bir.isEmpty());
        EXPECT_EQ(g.iki, g.bir);
        if (semaVar) {
            const QString hatalar = test::servisSemasiHatalari(g.bir);
            if (const char* fark = semadanFarklar().value(m.eleman)) {
                EXPECT_TRUE(hatalar.contains(QString::fromLatin1(fark))) << hatalar.toStdString();
            } else {
                EXPECT_EQ(hatalar.toStdString(), "");
            }
        }
        // Every member of the message is on the wire, under its wire name.
        const auto zarf = xmlOku(g.bir);
        ASSERT_TRUE(zarf && zarf->cocuk(QStringLiteral("Body")));
        const XmlDugum& govde = zarf->cocuk(QStringLiteral("Body"))->cocuklar.front();
        const auto k = VeriKaydi::olustur(m.tip, tipler());
        for (int i = 0; k && i < k->uyeSayisi(); ++i) {
            const UyeTanimi& u = k->uye(i);
            if (u.bayrak & Metin)
                continue;
            const QString ad = u.deger == DegerTuru::Dizi && u.tekrarli && !u.ogeAdi.isEmpty() ? u.ogeAdi : u.xmlAd;
            EXPECT_TRUE((u.bayrak & Nitelik) ? govde.nitelikler.contains(ad) : govde.cocuk(ad) != nullptr)
                << ad.toStdString();
        }
    }
}

// ---- a port over the declaration, for tests only ----

// The complete binding's port as data over the one transport: its
// operations' actions and elements come from its interface description.
class GenisTestPortu {
public:
    GenisTestPortu(const ArayuzTanimi& arayuz, const QString& adres) : m_arayuz(arayuz)
    {
        for (const IslemTanimi& i : m_arayuz.islemler) {
            QString eylem = m_arayuz.soapAction;
            eylem.replace(QStringLiteral("%operationName%"), i.ad);
            m_islemler.push_back({i.ad, eylem, i.istekElemani, i.cevapElemani});
        }
        m_port = EdmPortTanimi{QStringLiteral("WEB_PORTAL_ADRESI"), QStringLiteral("E-Fatura"), {}, m_islemler};
        EdmBaglantiAyarlari ayarlar;
        ayarlar.adres = QUrl(adres);
        m_tasima.emplace(m_port, ayarlar);
    }

    const IslemTanimi& islem(const QString& ad) const
    {
        for (const IslemTanimi& i : m_arayuz.islemler) {
            if (i.ad == ad)
                return i;
        }
        throw std::logic_error("no operation " + ad.toStdString());
    }

    // Posts `istek` as operation `ad`; the answer's element.
    XmlDugum gonder(const QString& ad, const VeriKaydi& istek)
    {
        const EdmIslemi& i = m_port.islemi(ad);
        return m_tasima->gonder(i, zarfIcinde([&](QXmlStreamWriter& w) {
            veriKaydiYaz(w, istek, i.istekElemani, kVeriAdlari);
        }));
    }
    // An operation answered by a record.
    std::unique_ptr<VeriKaydi> cagir(const QString& ad, const VeriKaydi& istek)
    {
        return veriKaydiOku(gonder(ad, istek), islem(ad).cevap, tipler());
    }
    // An operation answered by an array.
    std::unique_ptr<VeriDizisi> diziCagir(const QString& ad, const VeriKaydi& istek)
    {
        return veriDizisiOku(gonder(ad, istek), islem(ad).cevap, tipler());
    }

private:
    ArayuzTanimi m_arayuz;
    std::vector<EdmIslemi> m_islemler;
    EdmPortTanimi m_port;
    std::optional<EdmTasima> m_tasima;
};

std::unique_ptr<VeriKaydi> yeniKayit(const char* tip)
{
    auto k = VeriKaydi::olustur(QString::fromLatin1(tip), tipler());
    EXPECT_TRUE(k) << tip;
    return k;
}

// A request of the binding with its header.
std::unique_ptr<VeriKaydi> istekKaydi(const char* tip)
{
    auto istek = yeniKayit(tip);
    auto baslik = yeniKayit("REQUEST_HEADERType");
    baslik->ata(QStringLiteral("SESSION_ID"), QStringLiteral("SES-7f3a9c21-oturum"));
    baslik->ata(QStringLiteral("CLIENT_TXN_ID"), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_TRUE(istek->nesneAta(QStringLiteral("REQUEST_HEADER"), std::move(baslik)).kabul);
    return istek;
}

// The recorded answers with the namespaces filled in (@cbc@, @cur@), in a
// folder the fake reads them from.
class KayitliCevaplar {
public:
    KayitliCevaplar()
    {
        const QDir kaynak(QStringLiteral(DARVO_TEST_DATA_DIR "/edm-genis"));
        for (const QString& ad : kaynak.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QByteArray xml = test::readTestFile(kaynak.filePath(ad));
            xml.replace("@cbc@", ad_alani::UblCbc.toUtf8()).replace("@cur@", ad_alani::ParaKodlari.toUtf8());
            QFile f(klasor() + QLatin1Char('/') + ad);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(xml) == xml.size()) << ad.toStdString();
        }
    }
    QString klasor() const { return m_klasor.path(); }
    // The recorded answer whose element is `eleman`.
    QByteArray cevap(const QString& eleman) const
    {
        return test::readTestFile(klasor() + QLatin1Char('/') + eleman + QStringLiteral(".xml"));
    }

private:
    QTemporaryDir m_klasor;
};

QString yazilanOzet(const std::function<void(QXmlStreamWriter&)>& yaz, const QString& eleman)
{
    return test::veriOzeti(zarfIcinde(yaz), eleman);
}

const VeriKaydi& nesneYolu(const VeriKaydi& k, const QStringList& yol)
{
    const VeriKaydi* c = &k;
    for (const QString& ad : yol) {
        const int nokta = ad.indexOf(QLatin1Char('#'));
        if (nokta < 0) {
            c = c->nesne(ad);
        } else {
            const VeriDizisi* d = c->dizi(ad.left(nokta));
            const int sira = ad.mid(nokta + 1).toInt();
            c = d && sira < d->boyut() ? d->nesne(sira) : nullptr;
        }
        if (!c)
            throw std::runtime_error("no " + ad.toStdString());
    }
    return *c;
}

TEST(CompleteBindingTest, ATestPortPostsThroughTheTransportAndReadsTheRecordedAnswers)
{
    // The complete binding's description as registered at start-up, behind
    // the binding in use's under the same identity.
    const std::vector<const ArayuzTanimi*> tanimlar = kayitDefteri().kimliginArayuzleri(kEFaturaPortKimligi);
    ASSERT_EQ(tanimlar.size(), 2u);
    EXPECT_EQ(tanimlar[0]->birim, kKullanilanBaglama);
    ASSERT_EQ(tanimlar[1]->birim, kGenisBaglama);
    const KayitliCevaplar kayitli;
    test::FakeIntegrator fake(kayitli.klasor());
    GenisTestPortu port(*tanimlar[1], fake.adres());
    const QString ettn = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

    // SetInvoiceStatus: the operation only this binding has.
    auto durumIstegi = istekKaydi("SetInvoiceStatusRequest");
    auto fatura = yeniKayit("INVOICE");
    fatura->ata(QStringLiteral("UUID"), ettn);
    auto baslik = yeniKayit("HEADER2");
    baslik->ata(QStringLiteral("STATUS"), QStringLiteral("SUCCEED"));
    fatura->nesneAta(QStringLiteral("HEADER"), std::move(baslik));
    durumIstegi->nesneAta(QStringLiteral("INVOICE"), std::move(fatura));
    const auto durum = port.cagir(QStringLiteral("SetInvoiceStatus"), *durumIstegi);

    ASSERT_EQ(fake.istekler().size(), 1u);
    const test::FakeIntegrator::Istek& gonderilen = fake.istekler().front();
    EXPECT_EQ(gonderilen.soapAction, QByteArrayLiteral("\"SetInvoiceStatusRequest\""));
    EXPECT_EQ(gonderilen.eleman, QStringLiteral("SetInvoiceStatusRequest"));
    EXPECT_EQ(test::veriOzeti(gonderilen.govde, QStringLiteral("SetInvoiceStatusRequest")),
              QStringLiteral("tns:SetInvoiceStatusRequest{REQUEST_HEADER{SESSION_ID=\"SES-7f3a9c21-oturum\" "
                             "CLIENT_TXN_ID=\"%1\"} INVOICE[TRXID=0][UUID=%1]{HEADER{STATUS=\"SUCCEED\" "
                             "INTERNETSALES=\"false\" EARCHIVE=\"false\" EARCHIVE_REPORT_SENDDATE "
                             "CANCEL_EARCHIVE_REPORT_SENDDATE}}}")
                  .arg(ettn));
    ASSERT_TRUE(durum);
    const VeriKaydi& okunanDurum = nesneYolu(*durum, {QStringLiteral("INVOICE_STATUS")});
    EXPECT_EQ(okunanDurum.tip().ad, QStringLiteral("INVOICE_STATUS"));
    EXPECT_EQ(std::get<qint64>(okunanDurum.deger(QStringLiteral("TRXID"))), 9001);
    EXPECT_EQ(okunanDurum.metin(QStringLiteral("ID")), QStringLiteral("EFA2026000000007"));
    EXPECT_EQ(std::get<QDate>(nesneYolu(okunanDurum, {QStringLiteral("HEADER")})
                                  .deger(QStringLiteral("EARCHIVE_REPORT_SENDDATE"))),
              QDate(2026, 12, 2));
    // What was read is what the answer holds, to the last attribute.
    EXPECT_EQ(yazilanOzet([&](QXmlStreamWriter& w) {
                  veriKaydiYaz(w, *durum, QStringLiteral("SetInvoiceStatusResponse"), kVeriAdlari);
              }, QStringLiteral("SetInvoiceStatusResponse")),
              test::veriOzeti(kayitli.cevap(QStringLiteral("SetInvoiceStatusResponse")),
                              QStringLiteral("SetInvoiceStatusResponse")));

    // GetInvoice: an invoice with lines, tax totals, withholding and a sub-line.
    auto faturaIstegi = istekKaydi("GetInvoiceRequest");
    auto anahtar = yeniKayit("INVOICE_SEARCH_KEY");
    anahtar->ata(QStringLiteral("ID"), QStringLiteral("EFA2026000000008"));
    anahtar->ata(QStringLiteral("READ_INCLUDED"), true);
    faturaIstegi->nesneAta(QStringLiteral("INVOICE_SEARCH_KEY"), std::move(anahtar));
    faturaIstegi->ata(QStringLiteral("HEADER_ONLY"), QStringLiteral("N"));
    const auto faturalar = port.diziCagir(QStringLiteral("GetInvoice"), *faturaIstegi);
    ASSERT_EQ(fake.istekler().size(), 2u);
    EXPECT_EQ(fake.istekler().back().soapAction, QByteArrayLiteral("\"GetInvoiceRequest\""));
    EXPECT_EQ(test::veriOzeti(fake.istekler().back().govde, QStringLiteral("GetInvoiceRequest")),
              QStringLiteral("tns:GetInvoiceRequest{REQUEST_HEADER{SESSION_ID=\"SES-7f3a9c21-oturum\" "
                             "CLIENT_TXN_ID=\"%1\"} INVOICE_SEARCH_KEY{ID=\"EFA2026000000008\" "
                             "READ_INCLUDED=\"true\"} HEADER_ONLY=\"N\" INVOICE_CONTENT_TYPE=\"XML\"}")
                  .arg(ettn));

    ASSERT_TRUE(faturalar);
    ASSERT_EQ(faturalar->boyut(), 1);
    const VeriKaydi& f = *faturalar->nesne(0);
    EXPECT_EQ(f.metin(QStringLiteral("ID")), QStringLiteral("EFA2026000000008"));
    const VeriKaydi& h = nesneYolu(f, {QStringLiteral("HEADER")});
    const auto tutar = [](const VeriKaydi& k) {
        return std::get<Decimal>(k.deger(QStringLiteral("Text"))).toString() + QLatin1Char(' ')
               + k.metin(QStringLiteral("currencyID"));
    };
    EXPECT_EQ(tutar(nesneYolu(h, {QStringLiteral("PAYABLE_AMOUNT")})), QStringLiteral("1090.00 TRY"));
    EXPECT_EQ(tutar(nesneYolu(h, {QStringLiteral("TAX_TOTAL#0"), QStringLiteral("TaxAmount")})),
              QStringLiteral("180.00 TRY"));
    EXPECT_EQ(tutar(nesneYolu(h, {QStringLiteral("TAX_TOTAL#0"), QStringLiteral("TaxSubTotal#0"),
                                  QStringLiteral("TaxableAmount")})),
              QStringLiteral("1000.00 TRY"));
    EXPECT_EQ(nesneYolu(h, {QStringLiteral("TAX_TOTAL#0"), QStringLiteral("TaxSubTotal#0"),
                            QStringLiteral("TaxCategory"), QStringLiteral("TaxScheme"), QStringLiteral("Id")})
                  .metin(QStringLiteral("Value")),
              QStringLiteral("0015"));
    EXPECT_EQ(tutar(nesneYolu(h, {QStringLiteral("WITHHOLDING_TAX_TOTAL#0"), QStringLiteral("TaxAmount")})),
              QStringLiteral("90.00 TRY"));
    ASSERT_EQ(f.dizi(QStringLiteral("INVOICELINE"))->boyut(), 2);
    EXPECT_EQ(nesneYolu(f, {QStringLiteral("INVOICELINE#0"), QStringLiteral("Note#0")}).metin(QStringLiteral("Text")),
              QStringLiteral("Birinci satır"));
    const VeriKaydi& alt = nesneYolu(f, {QStringLiteral("INVOICELINE#1"), QStringLiteral("SubInvoiceLine#0")});
    EXPECT_EQ(alt.tip().ad, QStringLiteral("InvoiceLineType"));
    EXPECT_EQ(nesneYolu(alt, {QStringLiteral("ID")}).metin(QStringLiteral("Value")), QStringLiteral("2.1"));
    EXPECT_EQ(tutar(nesneYolu(alt, {QStringLiteral("LineExtensionAmount")})), QStringLiteral("400.00 TRY"));
    EXPECT_EQ(nesneYolu(alt, {QStringLiteral("InvoicedQuantity")}).metin(QStringLiteral("unitCode")),
              QStringLiteral("KGM"));
    EXPECT_EQ(yazilanOzet([&](QXmlStreamWriter& w) {
                  veriDizisiYaz(w, *faturalar, QStringLiteral("GetInvoiceResponse"), kVeriAdlari);
              }, QStringLiteral("GetInvoiceResponse")),
              test::veriOzeti(kayitli.cevap(QStringLiteral("GetInvoiceResponse")), QStringLiteral("GetInvoiceResponse")));

    // GetUserList: the users in the wrapped Items.
    const auto kullanicilar = port.cagir(QStringLiteral("GetUserList"), *istekKaydi("GetUserListRequest"));
    ASSERT_TRUE(kullanicilar);
    const VeriDizisi* ogeler = kullanicilar->dizi(QStringLiteral("Items"));
    ASSERT_TRUE(ogeler);
    ASSERT_EQ(ogeler->boyut(), 2);
    EXPECT_EQ(ogeler->nesne(0)->metin(QStringLiteral("TITLE")), QStringLiteral("ALICI TİCARET A.Ş."));
    EXPECT_EQ(ogeler->nesne(0)->metin(QStringLiteral("TYPE_")), QStringLiteral("OZEL"));
    EXPECT_EQ(ogeler->nesne(1)->metin(QStringLiteral("IDENTIFIER")), QStringLiteral("12345678901"));
    EXPECT_EQ(yazilanOzet([&](QXmlStreamWriter& w) {
                  veriKaydiYaz(w, *kullanicilar, QStringLiteral("GetUserListResponse"), kVeriAdlari);
              }, QStringLiteral("GetUserListResponse")),
              test::veriOzeti(kayitli.cevap(QStringLiteral("GetUserListResponse")), QStringLiteral("GetUserListResponse")));
}

} // namespace darvo::edocs::soap::genis_baglama_testi
