// The UBL-TR invoice writer over a matrix of invoices: every file validates
// against the UBL-TR 1.2.1 schema, has no schematron failure and meets the
// document's equations exactly; what the authority would refuse gives a
// message and no file.

#include "edocs/EBelgeYardimcilari.h"
#include "edocs/UblDenetim.h"
#include "edocs/UblFaturaYazici.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::refDataDir;

namespace {

Decimal d(const char* s)
{
    return *Decimal::parse(s);
}

TVergi kdv(const char* oran)
{
    TVergi v;
    v.Kodu = kKdvKodu;
    v.Adi = QStringLiteral("KDV");
    v.Orani = d(oran);
    return v;
}

TSatir satir(const char* kod, const char* miktar, const char* fiyat, const char* kdvOrani)
{
    TSatir s;
    s.StokHizmetKodu = QString::fromUtf8(kod);
    s.StokHizmetAdi = QStringLiteral("Ürün ") + s.StokHizmetKodu;
    s.Birimi = {QStringLiteral("C62"), QStringLiteral("Adet")};
    s.Miktar = d(miktar);
    s.BirimFiyat = d(fiyat);
    s.VergiEkle(kdv(kdvOrani));
    return s;
}

TIskonto iskonto(const char* oran)
{
    TIskonto i;
    i.Orani = d(oran);
    return i;
}

TVergi tevkifat(const char* kod, const char* kesir)
{
    TVergi t;
    t.Kodu = QString::fromUtf8(kod);
    t.OraniKesirli = QString::fromUtf8(kesir);
    t.Adi = QStringLiteral("%1 Yapım İşleri").arg(t.OraniKesirli);
    return t;
}

TFatura ornekFatura()
{
    TFatura f(QStringLiteral("EFA2026000000001"));
    f.ETTN = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    f.Tarihi = QStringLiteral("2026-03-14");
    f.Saati = QStringLiteral("10:15:00");
    f.ProfileID = TProfileID::TICARIFATURA;
    TCari& firma = f.Gonderici.Firma;
    firma.VKN_TCK = QStringLiteral("1234567890");
    firma.Unvani = QStringLiteral("Örnek Ticaret A.Ş.");
    firma.VergiDairesi = QStringLiteral("Kadıköy");
    firma.Adres.SokakCadde = QStringLiteral("Bağdat Caddesi");
    firma.Adres.BinaNo = QStringLiteral("12");
    firma.Adres.Ilce = QStringLiteral("Kadıköy");
    firma.Adres.Sehir = QStringLiteral("İstanbul");
    firma.Adres.Ulke = QStringLiteral("Türkiye");
    firma.Adres.Email = QStringLiteral("bilgi@ornek.com.tr");
    f.Gonderici.MersisNo = QStringLiteral("0123456789000015");
    f.Cari.Kodu = QStringLiteral("120.01");
    f.Cari.VKN_TCK = QStringLiteral("9876543210");
    f.Cari.Unvani = QStringLiteral("Alıcı Gıda Ltd. Şti.");
    f.Cari.VergiDairesi = QStringLiteral("Çankaya");
    f.Cari.Adres.SokakCadde = QStringLiteral("Atatürk Bulvarı");
    f.Cari.Adres.Ilce = QStringLiteral("Çankaya");
    f.Cari.Adres.Sehir = QStringLiteral("Ankara");
    f.Cari.Adres.Ulke = QStringLiteral("Türkiye");
    f.Satirlar.append(satir("STK-1", "3", "125.40", "20"));
    f.NotEkle(QStringLiteral("Yalnız ..."));
    return f;
}

void tcknAlici(TFatura& f)
{
    f.Cari.VKN_TCK = QStringLiteral("12345678901");
    f.Cari.SahisAdi = QStringLiteral("Ayşe");
    f.Cari.SahisSoyadi = QStringLiteral("Yılmaz");
}

void istisnaKdv0(TFatura& f, const char* kod, const char* metin)
{
    for (TSatir& s : f.Satirlar) {
        s.Vergiler.clear();
        s.VergiEkle(kdv("0"));
    }
    f.IstisnaKodu = QString::fromUtf8(kod);
    f.IstisnaAciklamasi = QString::fromUtf8(metin);
}

struct YaziciVakasi {
    const char* ad;
    std::function<void(TFatura&)> hazirla;
    bool taslak = false;
};

const std::vector<YaziciVakasi>& durumlar()
{
    static const std::vector<YaziciVakasi> liste = {
        {"TEMELFATURA_SATIS_TRY", [](TFatura& f) { f.ProfileID = TProfileID::TEMELFATURA; }},
        {"TICARIFATURA_SATIS_IKI_ISKONTO",
         [](TFatura& f) {
             f.Satirlar[0].IskontoEkle(iskonto("10"));
             f.Satirlar[0].IskontoEkle(iskonto("5"));
             f.Satirlar.append(satir("STK-2", "7", "3.333", "20"));
             f.Satirlar[1].IskontoEkle(iskonto("12.5"));
         }},
        {"EARSIVFATURA_SATIS_TCKN",
         [](TFatura& f) {
             f.ProfileID = TProfileID::EARSIVFATURA;
             f.EArsivMi = true;
             tcknAlici(f);
         }},
        {"KAMU_SATIS",
         [](TFatura& f) {
             f.ProfileID = TProfileID::KAMU;
             f.HarcamaBirimVKN = QStringLiteral("1112223334");
             f.OdemeSekli = QStringLiteral("42");
             f.OdemeHesapNo = QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
             f.OdemeTarihi = QStringLiteral("2026-04-13");
         }},
        {"IHRACAT_ISTISNA_USD",
         [](TFatura& f) {
             f.ProfileID = TProfileID::IHRACAT;
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             f.ParaBirimi = QStringLiteral("USD");
             f.DovizKuruTutari = d("36.12345678");
             f.Cari.VKN_TCK = QStringLiteral("GB123456789");
             f.Cari.Unvani = QStringLiteral("Farthing Purchasing Ltd");
             f.Cari.Adres = {};
             f.Cari.Adres.Sehir = QStringLiteral("London");
             f.Cari.Adres.Ilce = QStringLiteral("Camden");
             f.Cari.Adres.Ulke = QStringLiteral("Birleşik Krallık");
             istisnaKdv0(f, "301", "11/1-a Mal İhracatı");
             for (TSatir& s : f.Satirlar)
                 s.Ihracat = TIhracatSatiri{QStringLiteral("020622000000"), QStringLiteral("CIF"), QStringLiteral("1"),
                                            QStringLiteral("BX"), QStringLiteral("KAP-1"), 2};
         }},
        {"OZELFATURA_SATIS", [](TFatura& f) { f.ProfileID = TProfileID::OZEL; }},
        {"TEMELFATURA_IADE",
         [](TFatura& f) {
             f.ProfileID = TProfileID::TEMELFATURA;
             f.InvoiceTypeCode = TInvoiceTypeCode::IADE;
             f.IadeFaturaNo = QStringLiteral("ABC2026000000042");
             f.IadeFaturaTarihi = QStringLiteral("2026-03-01");
         }},
        {"TICARIFATURA_TEVKIFAT",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT;
             f.Satirlar[0].TevkifatEkle(tevkifat("601", "4/10"));
             f.Satirlar.append(satir("HZM-1", "1", "1000", "20"));
             f.Satirlar[1].TevkifatEkle(tevkifat("624", "2/10"));
             f.Satirlar.append(satir("HZM-2", "2", "250", "20"));
             f.Satirlar[2].TevkifatEkle(tevkifat("601", "4/10"));
         }},
        {"TICARIFATURA_TEVKIFAT_TAM",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT;
             f.Satirlar[0].TevkifatEkle(tevkifat("801", "10/10"));
         }},
        {"TICARIFATURA_ISTISNA",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             istisnaKdv0(f, "301", "11/1-a Mal İhracatı");
         }},
        {"TICARIFATURA_ISTISNA_SATIR_KODLARI",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             f.Satirlar.append(satir("STK-2", "2", "40", "20"));
             for (TSatir& s : f.Satirlar) {
                 s.Vergiler.clear();
                 TVergi v = kdv("0");
                 v.IstisnaKodu = QStringLiteral("301");
                 v.IstisnaAdi = QStringLiteral("11/1-a Mal İhracatı");
                 s.VergiEkle(v);
             }
         }},
        {"TICARIFATURA_OZELMATRAH",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::OZELMATRAH;
             f.IstisnaKodu = QStringLiteral("801");
             f.IstisnaAciklamasi = QStringLiteral("Milli Piyango, Spor Toto vb. Oyunlar");
         }},
        {"TICARIFATURA_IHRACKAYITLI",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::IHRACKAYITLI;
             for (TSatir& s : f.Satirlar) {
                 s.Vergiler.clear();
                 TVergi v = kdv("20");
                 v.IstisnaKodu = QStringLiteral("701");
                 v.IstisnaAdi = QStringLiteral("3065 s. KDV Kanununun 11/1-c md. Kapsamındaki İhraç Kayıtlı Satış");
                 s.VergiEkle(v);
             }
         }},
        {"TEMELFATURA_SGK",
         [](TFatura& f) {
             f.ProfileID = TProfileID::TEMELFATURA;
             f.InvoiceTypeCode = TInvoiceTypeCode::SGK;
             f.Cari.VKN_TCK = QStringLiteral("7750409379");
             f.Cari.Unvani = QStringLiteral("Sosyal Güvenlik Kurumu");
             f.IlaveFaturaTipi = QStringLiteral("SAGLIK_ECZ");
             f.MukellefKodu = QStringLiteral("ECZ-123");
             f.MukellefAdi = QStringLiteral("Şifa Eczanesi");
             f.DosyaNo = QStringLiteral("D-2026-03");
             f.DonemStartDate = QStringLiteral("2026-02-01");
             f.DonemEndDate = QStringLiteral("2026-02-28");
         }},
        {"TICARIFATURA_EUR",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("EUR");
             f.DovizKuruTutari = d("1.5");
         }},
        {"TICARIFATURA_KDV_0_1_10_20",
         [](TFatura& f) {
             f.Satirlar.append(satir("STK-2", "1", "99.99", "1"));
             f.Satirlar.append(satir("STK-3", "4", "17.555", "10"));
             f.Satirlar.append(satir("STK-4", "2", "45", "0"));
             f.Satirlar.append(satir("STK-5", "1", "0.01", "20"));
             f.Satirlar.append(satir("STK-6", "5", "12", "10"));
         }},
        {"TICARIFATURA_OTV",
         [](TFatura& f) {
             TVergi otv;
             otv.Kodu = QStringLiteral("0071");
             otv.IstisnaAdi = QStringLiteral("ÖTV 1. Liste");
             otv.Orani = d("25");
             otv.VergiMatrahi = f.Satirlar[0].GetVergiMatrahi();
             otv.Tutari = (otv.VergiMatrahi * otv.Orani).divide(Decimal(100), 2);
             f.Satirlar[0].OTV = otv;
         }},
        {"TICARIFATURA_KDV_DAHIL",
         [](TFatura& f) {
             TSatir s(QStringLiteral("DAHİL"));
             s.StokHizmetKodu = QStringLiteral("STK-9");
             s.StokHizmetAdi = QStringLiteral("KDV dahil fiyatlı ürün");
             s.Birimi = {QStringLiteral("KGM"), QStringLiteral("Kilogram")};
             s.Miktar = d("1.5");
             s.BirimFiyat = d("118");
             s.VergiEkle(kdv("18"));
             f.Satirlar.append(s);
         }},
        {"TEMELFATURA_TASLAK_NUMARASIZ",
         [](TFatura& f) {
             f.EFaturaNo.clear();
             f.ProfileID = TProfileID::TEMELFATURA;
             tcknAlici(f);
             f.Cari.SahisSoyadi.clear();
         },
         true},
    };
    return liste;
}

Decimal toplam(const QStringList& metinler)
{
    Decimal t;
    for (const QString& m : metinler)
        t += *Decimal::parse(m);
    return t;
}

Decimal tek(const QByteArray& xml, const QString& yol)
{
    const QStringList m = darvo::test::xpathMetinleri(xml, yol);
    if (m.size() != 1) {
        ADD_FAILURE() << yol.toStdString() << ": " << m.size() << " nodes";
        return {};
    }
    const auto v = Decimal::parse(m[0]);
    if (!v)
        ADD_FAILURE() << yol.toStdString() << ": not a plain decimal: " << m[0].toStdString();
    return v.value_or(Decimal());
}

// The equations the authority adds up, exactly.
void denklemler(const QByteArray& xml, const std::string& ad)
{
    SCOPED_TRACE(ad);
    using darvo::test::xpathMetinleri;
    // No exponent, INF or NaN: every number is plain.
    static const QRegularExpression sade(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    for (const QString& yol :
         {QStringLiteral("//*[@currencyID]"), QStringLiteral("//cbc:Percent"), QStringLiteral("//cbc:InvoicedQuantity"),
          QStringLiteral("//cbc:CalculationRate"), QStringLiteral("//cbc:MultiplierFactorNumeric")})
        for (const QString& m : xpathMetinleri(xml, yol))
            EXPECT_TRUE(sade.match(m).hasMatch()) << yol.toStdString() << " = " << m.toStdString();

    const QString lmt = QStringLiteral("/inv:Invoice/cac:LegalMonetaryTotal/cbc:");
    const Decimal lineExt = tek(xml, lmt + QStringLiteral("LineExtensionAmount"));
    const Decimal taxExcl = tek(xml, lmt + QStringLiteral("TaxExclusiveAmount"));
    const Decimal taxIncl = tek(xml, lmt + QStringLiteral("TaxInclusiveAmount"));
    const Decimal allowance = tek(xml, lmt + QStringLiteral("AllowanceTotalAmount"));
    const Decimal payable = tek(xml, lmt + QStringLiteral("PayableAmount"));
    const Decimal satirlar = toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:InvoiceLine/cbc:LineExtensionAmount")));
    EXPECT_EQ(satirlar, taxExcl);
    EXPECT_EQ(taxExcl, lineExt - allowance);
    EXPECT_EQ(toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:AllowanceCharge/cbc:Amount"))), allowance);

    const Decimal vergiler =
        toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxAmount")));
    EXPECT_EQ(tek(xml, QStringLiteral("/inv:Invoice/cac:TaxTotal/cbc:TaxAmount")), vergiler);
    EXPECT_EQ(taxIncl, taxExcl + vergiler);
    // The lines' taxes add up to the document's, subtotal by subtotal.
    EXPECT_EQ(toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:InvoiceLine/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxAmount"))),
              vergiler);
    EXPECT_EQ(toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:InvoiceLine/cac:TaxTotal/cbc:TaxAmount"))),
              vergiler);

    const Decimal tevkifat =
        toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:WithholdingTaxTotal/cbc:TaxAmount")));
    EXPECT_EQ(toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:InvoiceLine/cac:WithholdingTaxTotal/cbc:TaxAmount"))),
              tevkifat);
    EXPECT_EQ(toplam(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:WithholdingTaxTotal/cac:TaxSubtotal/cbc:TaxAmount"))),
              tevkifat);
    Decimal beklenen = taxIncl - tevkifat;
    if (xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cbc:InvoiceTypeCode")).value(0) == QStringLiteral("IHRACKAYITLI"))
        beklenen -= toplam(xpathMetinleri(
            xml, QStringLiteral("/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode='0015']/cbc:TaxAmount")));
    EXPECT_EQ(payable, beklenen);

    // Each line: its discounts taken off its base give its amount.
    const int n = int(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:InvoiceLine")).size());
    for (int i = 1; i <= n; ++i) {
        const QString line = QStringLiteral("/inv:Invoice/cac:InvoiceLine[%1]/").arg(i);
        const QStringList bazlar = xpathMetinleri(xml, line + QStringLiteral("cac:AllowanceCharge/cbc:BaseAmount"));
        if (bazlar.isEmpty())
            continue;
        EXPECT_EQ(*Decimal::parse(bazlar[0]) - toplam(xpathMetinleri(xml, line + QStringLiteral("cac:AllowanceCharge/cbc:Amount"))),
                  tek(xml, line + QStringLiteral("cbc:LineExtensionAmount")))
            << "line " << i;
    }
}

QString matrixDir()
{
    return QStringLiteral(DARVO_UBL_MATRIX_DIR);
}

} // namespace

// The schematron as compiled here gives the reference data's own figures for
// the official samples; without that, a clean matrix would prove nothing.
TEST(UblSchematron, ReproducesTheFiguresOfTheOfficialSamples)
{
    DARVO_REQUIRE_REFDATA("efatura-paketi");
    const auto araclar = darvo::test::schematronAraclari();
    if (!araclar.eksik.isEmpty())
        GTEST_SKIP() << "schematron tools missing: " << araclar.eksik.toStdString();
    QTemporaryDir tmp;
    const QString derlenmis = tmp.filePath(QStringLiteral("schematron.xsl"));
    ASSERT_EQ(darvo::test::schematronDerle(derlenmis), QString());
    QDir(tmp.path()).mkdir(QStringLiteral("in"));
    const QString ornekler = QDir(refDataDir()).filePath(QStringLiteral("ubl-tr-1.2.1/samples/"));
    for (const char* ad : {"TicariFaturaOrnegi.xml", "TEVKIFAT.xml", "TemelFaturaOrnegi.xml"})
        ASSERT_TRUE(QFile::copy(ornekler + QString::fromLatin1(ad), tmp.filePath(QStringLiteral("in/")) + QString::fromLatin1(ad)));
    QString hata;
    const auto sonuc = darvo::test::schematronCalistir(derlenmis, tmp.filePath(QStringLiteral("in")), {}, &hata);
    ASSERT_EQ(hata, QString());
    EXPECT_EQ(sonuc.value(QStringLiteral("TicariFaturaOrnegi.xml")).size(), 0);
    EXPECT_EQ(sonuc.value(QStringLiteral("TEVKIFAT.xml")).size(), 1);
    EXPECT_EQ(sonuc.value(QStringLiteral("TemelFaturaOrnegi.xml")).size(), 2);
}

TEST(UblWriter, EveryCaseOfTheMatrixPassesSchemaSchematronAndEquations)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    QTemporaryDir veri;
    QTemporaryDir tmp;
    // The matrix folder is shared with the invoices built from the firm's
    // rows (db-*.xml, written by their own test): only this test's files go.
    ASSERT_TRUE(QDir().mkpath(matrixDir()));
    for (const QString& eski : QDir(matrixDir()).entryList({QStringLiteral("*.xml")}, QDir::Files))
        if (!eski.startsWith(QStringLiteral("db-")))
            QFile::remove(QDir(matrixDir()).filePath(eski));
    // The schematron reads an e-archive invoice with its own parameter: the
    // two kinds are run from two folders.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("efatura"))));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("earsiv"))));
    UblFaturaYazici yazici(veri.path());
    for (const YaziciVakasi& durum : durumlar()) {
        SCOPED_TRACE(durum.ad);
        TFatura f = ornekFatura();
        durum.hazirla(f);
        QString hata;
        const QString yol = yazici.XMLOlustur(f, durum.taslak, &hata);
        ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
        EXPECT_EQ(yazici.XMLDosyaAdi, yol);
        const QByteArray xml = darvo::test::readTestFile(yol);
        EXPECT_EQ(darvo::test::xsdHatalari(xml), QString());
        denklemler(xml, durum.ad);
        const QString ad = QString::fromLatin1(durum.ad) + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(yol, QDir(matrixDir()).filePath(ad)));
        const QString alt = f.ProfileID == TProfileID::EARSIVFATURA ? QStringLiteral("earsiv") : QStringLiteral("efatura");
        ASSERT_TRUE(QFile::copy(yol, tmp.filePath(alt + QLatin1Char('/') + ad)));
    }

    DARVO_REQUIRE_REFDATA("efatura-paketi");
    const auto araclar = darvo::test::schematronAraclari();
    if (!araclar.eksik.isEmpty())
        GTEST_SKIP() << "schematron tools missing: " << araclar.eksik.toStdString();
    const QString derlenmis = tmp.filePath(QStringLiteral("schematron.xsl"));
    ASSERT_EQ(darvo::test::schematronDerle(derlenmis), QString());
    int dosyalar = 0;
    for (const auto& [alt, tur] : {std::pair(QStringLiteral("efatura"), QString()),
                                  std::pair(QStringLiteral("earsiv"), QStringLiteral("earchive"))}) {
        QString hata;
        const auto sonuc = darvo::test::schematronCalistir(derlenmis, tmp.filePath(alt), tur, &hata);
        ASSERT_EQ(hata, QString());
        for (auto it = sonuc.begin(); it != sonuc.end(); ++it) {
            ++dosyalar;
            EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n  "
                                              << it.value().join(QStringLiteral("\n  ")).toStdString();
        }
    }
    EXPECT_EQ(dosyalar, int(durumlar().size()));
}

// What the authority would refuse is not written: the message names the
// field or line, and no file is left.
TEST(UblWriter, RefusedInvoicesGiveTheirMessageAndNoFile)
{
    const struct {
        const char* ad;
        std::function<void(TFatura&)> bozar;
        const char* mesajParcasi;
        bool taslak;
    } durumlar[] = {
        {"withholding on a sale", [](TFatura& f) { f.Satirlar[0].TevkifatEkle(tevkifat("601", "4/10")); },
         "1. satırda tevkifat var", false},
        {"withholding on an exemption",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             f.Satirlar[0].TevkifatEkle(tevkifat("601", "4/10"));
         },
         "fatura tipi ISTISNA", false},
        {"unreadable fraction",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT;
             f.Satirlar[0].TevkifatEkle(tevkifat("601", "x/10"));
         },
         "tevkifat oranı \"x/10\"", false},
        {"TEVKIFAT without withholding", [](TFatura& f) { f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT; },
         "tevkifatlı satır yok", false},
        {"customer number of 9 digits", [](TFatura& f) { f.Cari.VKN_TCK = QStringLiteral("987654321"); },
         "Carinin (120.01) VKN/TCKN", false},
        {"customer number of 12 digits", [](TFatura& f) { f.Cari.VKN_TCK = QStringLiteral("123456789012"); },
         "10 ya da 11 haneli", false},
        {"customer number with letters", [](TFatura& f) { f.Cari.VKN_TCK = QStringLiteral("98765A3210"); },
         "Carinin", false},
        {"firm number missing", [](TFatura& f) { f.Gonderici.Firma.VKN_TCK.clear(); }, "Firmanın VKN/TCKN", false},
        {"line without unit code",
         [](TFatura& f) {
             f.Satirlar.append(satir("STK-2", "1", "5", "20"));
             f.Satirlar[1].Birimi.Kodu = QStringLiteral(" ");
         },
         "2. satırın (STK-2) birim kodu boş", false},
        {"foreign currency at rate 0",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("USD");
             f.DovizKuruTutari = Decimal();
         },
         "USD faturası için döviz kuru", false},
        {"foreign currency at a negative rate",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("EUR");
             f.DovizKuruTutari = d("-1");
         },
         "EUR faturası için döviz kuru", false},
        {"number of 15 characters", [](TFatura& f) { f.EFaturaNo = QStringLiteral("EFA202600000001"); },
         "E-Fatura numarası \"EFA202600000001\" geçersiz", false},
        {"number with letters in its sequence", [](TFatura& f) { f.EFaturaNo = QStringLiteral("EFA20260000000A1"); },
         "geçersiz", false},
        {"no number outside a draft", [](TFatura& f) { f.EFaturaNo.clear(); }, "yalnız taslak numarasız", false},
        {"KAMU without IBAN",
         [](TFatura& f) {
             f.ProfileID = TProfileID::KAMU;
             f.HarcamaBirimVKN = QStringLiteral("1112223334");
             f.OdemeSekli = QStringLiteral("42");
         },
         "KAMU faturasında ödeme hesabı", false},
        {"KAMU with a foreign IBAN",
         [](TFatura& f) {
             f.ProfileID = TProfileID::KAMU;
             f.HarcamaBirimVKN = QStringLiteral("1112223334");
             f.OdemeHesapNo = QStringLiteral("DE89370400440532013000");
         },
         "IBAN", false},
        {"YOLCUBERABERFATURA", [](TFatura& f) { f.ProfileID = TProfileID::YOLCUBERABERFATURA; },
         "YOLCUBERABERFATURA senaryosu", false},
        {"HKS", [](TFatura& f) { f.ProfileID = TProfileID::HALKAYITSISTEMI; }, "HALKAYITSISTEMI senaryosu", false},
        {"IADE without the returned invoice",
         [](TFatura& f) {
             f.ProfileID = TProfileID::TEMELFATURA;
             f.InvoiceTypeCode = TInvoiceTypeCode::IADE;
         },
         "iade edilen faturanın", false},
        {"IADE on TICARIFATURA",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::IADE;
             f.IadeFaturaNo = QStringLiteral("ABC2026000000042");
             f.IadeFaturaTarihi = QStringLiteral("2026-03-01");
         },
         "TEMELFATURA ya da EARSIVFATURA", false},
        {"IHRACAT as a sale",
         [](TFatura& f) { f.ProfileID = TProfileID::IHRACAT; }, "fatura tipi ISTISNA olmalıdır", false},
        {"IHRACAT without GTİP",
         [](TFatura& f) {
             f.ProfileID = TProfileID::IHRACAT;
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
         },
         "1. satırda (STK-1) 12 haneli GTİP", false},
        {"IHRACAT without delivery terms",
         [](TFatura& f) {
             f.ProfileID = TProfileID::IHRACAT;
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             f.Satirlar[0].Ihracat = TIhracatSatiri{QStringLiteral("020622000000"), {}, QStringLiteral("1")};
         },
         "teslim şartı", false},
        {"IHRACAT without transport mode",
         [](TFatura& f) {
             f.ProfileID = TProfileID::IHRACAT;
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             f.Satirlar[0].Ihracat = TIhracatSatiri{QStringLiteral("020622000000"), QStringLiteral("FOB"), {}};
         },
         "gönderim şekli", false},
        {"ETTN in small letters", [](TFatura& f) { f.ETTN = f.ETTN.toLower(); }, "ETTN", true},
        {"no lines", [](TFatura& f) { f.Satirlar.clear(); }, "satır yok", false},
    };
    QTemporaryDir veri;
    UblFaturaYazici yazici(veri.path());
    yazici.XMLDosyaAdi = QStringLiteral("önceki.xml");
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        TFatura f = ornekFatura();
        c.bozar(f);
        QString hata;
        EXPECT_EQ(yazici.XMLOlustur(f, c.taslak, &hata), QString());
        EXPECT_TRUE(hata.contains(QString::fromUtf8(c.mesajParcasi))) << hata.toStdString();
        EXPECT_EQ(yazici.XMLDosyaAdi, QStringLiteral("önceki.xml"));
    }
    EXPECT_TRUE(QDir(veri.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "a refused invoice left something behind";
}

// The writer's edge cases, each read back from the document it writes.
TEST(UblWriter, EdgeCasesReadBackFromTheDocument)
{
    using darvo::test::xpathMetinleri;
    const auto tek = [](const char* a) { return QStringList{QString::fromUtf8(a)}; };
    const struct {
        const char* ad;
        std::function<void(TFatura&)> hazirla;
        bool taslak;
        const char* yol;
        QStringList beklenen;
    } durumlar[] = {
        {"a draft without number carries the placeholder", [](TFatura& f) { f.EFaturaNo.clear(); }, true,
         "/inv:Invoice/cbc:ID", tek("ABC2009123456789")},
        {"SGK: AccountingCost between currency and line count",
         [](TFatura& f) {
             f.ProfileID = TProfileID::TEMELFATURA;
             f.InvoiceTypeCode = TInvoiceTypeCode::SGK;
             f.IlaveFaturaTipi = QStringLiteral("SAGLIK_ECZ");
         },
         false, "/inv:Invoice/cbc:AccountingCost/preceding-sibling::*[1]", tek("TRY")},
        {"SGK: the period right after the line count",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::SGK;
             f.DonemStartDate = QStringLiteral("2026-02-01");
             f.DonemEndDate = QStringLiteral("2026-02-28");
         },
         false, "/inv:Invoice/cbc:LineCountNumeric/following-sibling::*[1]/cbc:StartDate", tek("2026-02-01")},
        {"SGK: three references after the invoice's own",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::SGK;
             f.MukellefKodu = QStringLiteral("ECZ-1");
             f.SiparisNo = QStringLiteral("S-1");
             f.SiparisTarihi = QDate(2026, 3, 1);
         },
         false, "/inv:Invoice/cac:AdditionalDocumentReference/cbc:DocumentTypeCode",
         QStringList{QStringLiteral("MUKELLEF_KODU"), QStringLiteral("MUKELLEF_ADI"), QStringLiteral("DOSYA_NO")}},
        {"no SGK block on a sale", [](TFatura&) {}, false, "/inv:Invoice/cbc:AccountingCost | /inv:Invoice/cac:InvoicePeriod",
         {}},
        {"a person without family name gets \".\"",
         [](TFatura& f) {
             f.Cari.VKN_TCK = QStringLiteral("12345678901");
             f.Cari.SahisAdi = QStringLiteral("Ayşe");
         },
         false, "/inv:Invoice/cac:AccountingCustomerParty/cac:Party/cac:Person/cbc:FamilyName", tek(".")},
        {"a person has no party name",
         [](TFatura& f) { f.Cari.VKN_TCK = QStringLiteral("12345678901"); }, false,
         "/inv:Invoice/cac:AccountingCustomerParty/cac:Party/cac:PartyName", {}},
        {"every identification before the party name", [](TFatura&) {}, false,
         "/inv:Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyName/following-sibling::cac:PartyIdentification", {}},
        {"no payment terms without a payment date", [](TFatura&) {}, false, "/inv:Invoice/cac:PaymentTerms", {}},
        {"payment terms with a date", [](TFatura& f) { f.OdemeTarihi = QStringLiteral("2026-04-01"); }, false,
         "/inv:Invoice/cac:PaymentTerms/cbc:PaymentDueDate", tek("2026-04-01")},
        {"payment means only with a code", [](TFatura& f) { f.OdemeHesapNo = QStringLiteral("TR1"); }, false,
         "/inv:Invoice/cac:PaymentMeans", {}},
        {"a lira invoice has no exchange rate", [](TFatura&) {}, false, "/inv:Invoice/cac:PricingExchangeRate", {}},
        {"a rate of 8 decimals is written with 6",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("USD");
             f.DovizKuruTutari = d("36.12345678");
         },
         false, "/inv:Invoice/cac:PricingExchangeRate/cbc:CalculationRate", tek("36.123457")},
        {"a rate of 1.5 stays 1.5",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("EUR");
             f.DovizKuruTutari = d("1.5");
         },
         false, "/inv:Invoice/cac:PricingExchangeRate/cbc:CalculationRate", tek("1.5")},
        {"every amount in the document's currency",
         [](TFatura& f) {
             f.ParaBirimi = QStringLiteral("EUR");
             f.DovizKuruTutari = d("1.5");
         },
         false, "//*[@currencyID and @currencyID != 'EUR']", {}},
        {"KDV 0 without exemption anywhere: 351",
         [](TFatura& f) {
             f.Satirlar[0].Vergiler.clear();
             f.Satirlar[0].VergiEkle(kdv("0"));
         },
         false, "/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReasonCode", tek("351")},
        {"KDV 0 on an invoice with its own exemption: the invoice's code",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::ISTISNA;
             istisnaKdv0(f, "301", "11/1-a Mal İhracatı");
         },
         false, "/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReason",
         tek("11/1-a Mal İhracatı")},
        {"discounts 10 % and 5 % on 100: factors",
         [](TFatura& f) {
             f.Satirlar[0] = satir("STK-1", "1", "100", "20");
             f.Satirlar[0].IskontoEkle(iskonto("10"));
             f.Satirlar[0].IskontoEkle(iskonto("5"));
         },
         false, "/inv:Invoice/cac:InvoiceLine/cac:AllowanceCharge/cbc:MultiplierFactorNumeric",
         QStringList{QStringLiteral("0.1"), QStringLiteral("0.05")}},
        {"discounts 10 % and 5 % on 100: amounts",
         [](TFatura& f) {
             f.Satirlar[0] = satir("STK-1", "1", "100", "20");
             f.Satirlar[0].IskontoEkle(iskonto("10"));
             f.Satirlar[0].IskontoEkle(iskonto("5"));
         },
         false, "/inv:Invoice/cac:InvoiceLine/cac:AllowanceCharge/cbc:Amount",
         QStringList{QStringLiteral("10"), QStringLiteral("4.5")}},
        {"discounts 10 % and 5 % on 100: bases",
         [](TFatura& f) {
             f.Satirlar[0] = satir("STK-1", "1", "100", "20");
             f.Satirlar[0].IskontoEkle(iskonto("10"));
             f.Satirlar[0].IskontoEkle(iskonto("5"));
         },
         false, "/inv:Invoice/cac:InvoiceLine/cac:AllowanceCharge/cbc:BaseAmount",
         QStringList{QStringLiteral("100"), QStringLiteral("90")}},
        {"withholding 5/10 on KDV 18: taxable amount is the KDV",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT;
             f.Satirlar[0] = satir("HZM", "1", "100", "18");
             f.Satirlar[0].TevkifatEkle(tevkifat("601", "5/10"));
         },
         false, "/inv:Invoice/cac:InvoiceLine/cac:WithholdingTaxTotal/cac:TaxSubtotal/*[self::cbc:TaxableAmount or self::cbc:TaxAmount or self::cbc:Percent]",
         QStringList{QStringLiteral("18"), QStringLiteral("9"), QStringLiteral("50")}},
        {"withholding: the document's tax is the KDV before withholding",
         [](TFatura& f) {
             f.InvoiceTypeCode = TInvoiceTypeCode::TEVKIFAT;
             f.Satirlar[0] = satir("HZM", "1", "100", "18");
             f.Satirlar[0].TevkifatEkle(tevkifat("601", "5/10"));
         },
         false, "/inv:Invoice/cac:TaxTotal/cbc:TaxAmount", tek("18")},
        {"ÖTV: its subtotal follows the KDV with sequence 2",
         [](TFatura& f) {
             TVergi otv;
             otv.Kodu = QStringLiteral("0071");
             otv.IstisnaAdi = QStringLiteral("ÖTV 1. Liste");
             otv.Orani = d("25");
             otv.VergiMatrahi = d("100");
             otv.Tutari = d("25");
             f.Satirlar[0].OTV = otv;
         },
         false, "/inv:Invoice/cac:InvoiceLine/cac:TaxTotal/cac:TaxSubtotal[2]/cbc:CalculationSequenceNumeric | /inv:Invoice/cac:InvoiceLine/cac:TaxTotal/cac:TaxSubtotal[2]/cac:TaxCategory/cac:TaxScheme/cbc:Name",
         QStringList{QStringLiteral("2"), QStringLiteral("ÖTV 1. Liste")}},
        {"line numbers count 1, 2, 3 whatever the lines' own",
         [](TFatura& f) {
             f.Satirlar[0].Id = 7;
             f.Satirlar.append(satir("B", "1", "1", "20"));
             f.Satirlar.append(satir("C", "1", "1", "20"));
             f.Satirlar[1].Id = 3;
         },
         false, "/inv:Invoice/cac:InvoiceLine/cbc:ID",
         QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"OZEL goes out as OZELFATURA", [](TFatura& f) { f.ProfileID = TProfileID::OZEL; }, false,
         "/inv:Invoice/cbc:ProfileID", tek("OZELFATURA")},
        {"the signature names the supplier", [](TFatura&) {}, false,
         "/inv:Invoice/cac:Signature/cbc:ID[@schemeID='VKN_TCKN'] | /inv:Invoice/cac:Signature/cac:DigitalSignatureAttachment/cac:ExternalReference/cbc:URI",
         QStringList{QStringLiteral("1234567890"), QStringLiteral("#Signature")}},
    };
    QTemporaryDir veri;
    UblFaturaYazici yazici(veri.path());
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        TFatura f = ornekFatura();
        c.hazirla(f);
        ASSERT_EQ(yazici.denetle(f, c.taslak), QString());
        const QByteArray xml = yazici.belge(f, c.taslak);
        EXPECT_EQ(xpathMetinleri(xml, QString::fromUtf8(c.yol)), c.beklenen);
    }
    // Without a stylesheet the invoice's own reference carries only its identity and date.
    TFatura f = ornekFatura();
    const QByteArray xml = yazici.belge(f, false);
    EXPECT_EQ(xpathMetinleri(xml, QStringLiteral("/inv:Invoice/cac:AdditionalDocumentReference/*")),
              (QStringList{f.ETTN, f.Tarihi}));
}

// Files: a numbered invoice under its number, a draft under its ETTN, both in
// the account's folder made safe; writing again replaces the file.
TEST(UblWriter, FilesGoUnderTheDataFolder)
{
    const struct {
        const char* kod;
        const char* klasor;
    } kodlar[] = {
        {"120.01", "120.01"},   {"../../etc", "____etc"}, {"C:\\x", "C__x"}, {"a/b", "a_b"},
        {"..", "_"},            {"", "_"},             {".gizli", "gizli"}, {"ÇARŞI 1", "ÇARŞI 1"},
    };
    for (const auto& k : kodlar)
        EXPECT_EQ(guvenliKlasorAdi(QString::fromUtf8(k.kod)), QString::fromUtf8(k.klasor)) << k.kod;

    QTemporaryDir veri;
    UblFaturaYazici yazici(veri.path());
    TFatura f = ornekFatura();
    f.Cari.Kodu = QStringLiteral("../120.01");
    QString hata;
    const QString yol = yazici.XMLOlustur(f, false, &hata);
    EXPECT_EQ(yol, veri.filePath(QStringLiteral("E-BELGELER/__120.01_/EFATURA/GIDEN/EFATURA_EFA2026000000001.xml")))
        << hata.toStdString();
    f.Satirlar[0].Miktar = d("4");
    EXPECT_EQ(yazici.XMLOlustur(f, false, &hata), yol);
    EXPECT_TRUE(darvo::test::readTestFile(yol).contains("<cbc:InvoicedQuantity unitCode=\"C62\">4<"))
        << "the second write replaced the first";
    f.EFaturaNo.clear();
    EXPECT_EQ(yazici.XMLOlustur(f, true, &hata),
              veri.filePath(QStringLiteral("E-BELGELER/__120.01_/EFATURA/GIDEN/EFATURA_") + f.ETTN + QStringLiteral(".xml")));
}
