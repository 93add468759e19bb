// The UBL-TR dispatch-advice writer on notes made in memory: what the
// authority would refuse gives its message and no file; the document's
// edge cases, read back from what it writes, each passing the DespatchAdvice
// schema; where the files go. The notes built from the firm's rows, with the
// schematron, are in ubl_despatch_test.cpp.

#include "edocs/EIrsaliye.h"
#include "edocs/UblDenetim.h"
#include "edocs/UblIrsaliyeYazici.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;
using namespace darvo::edocs;

namespace {

// The parse result is dereferenced without a check, so s must be a well-formed number; "12.345678"
// and "0.5" are the kind of text the cases pass.
Decimal irsYazDec(const char* s)
{
    return *Decimal::parse(s);
}

// Builds a line that has a code, a name, a unit, a quantity and a price, so that a case can spoil
// one field and leave the rest acceptable. Quantity and price come as text so that their decimals
// reach Decimal exactly, without passing through a double.
TSatir irsYazSatir(const char* kod, const char* miktar, const char* fiyat)
{
    TSatir s;
    s.StokHizmetKodu = QString::fromUtf8(kod);
    // The name is derived from the code, "STK-1" giving "Ürün STK-1", so it is never empty unless
    // a case clears it.
    s.StokHizmetAdi = QStringLiteral("Ürün ") + s.StokHizmetKodu;
    s.Birimi = {QStringLiteral("C62"), QStringLiteral("Adet")};
    s.Miktar = irsYazDec(miktar);
    s.BirimFiyat = irsYazDec(fiyat);
    return s;
}

// A numbered note of one line, carried by one driver.
eirsaliye::TIrsaliye irsYazOrnek()
{
    // The constructor stores this number in EIrsaliyeNo. The file test expects it again in the
    // name EIrsaliye_IRS2026000000012.xml, so changing it here means changing it there.
    eirsaliye::TIrsaliye r(QStringLiteral("IRS2026000000012"));
    // The capitals matter: the same value in small letters is one of the refused cases, even for a
    // draft. A draft's file is also named after this value.
    r.ETTN = QStringLiteral("5C1A2B3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    r.Tarihi = QStringLiteral("2026-03-14");
    r.Saati = QStringLiteral("10:15:00");
    TCari& firma = r.Gonderici.Firma;
    // Ten digits make this a VKN. Eleven digits would make a party a person with a TCKN, who also
    // needs a first name, as the customer cases show.
    firma.VKN_TCK = QStringLiteral("1234567890");
    firma.Unvani = QStringLiteral("Örnek Ticaret A.Ş.");
    firma.VergiDairesi = QStringLiteral("Kadıköy");
    firma.Adres.SokakCadde = QStringLiteral("Bağdat Caddesi");
    firma.Adres.Ilce = QStringLiteral("Kadıköy");
    firma.Adres.Sehir = QStringLiteral("İstanbul");
    r.Gonderici.MersisNo = QStringLiteral("0123456789000015");
    r.Cari.Kodu = QStringLiteral("120.01");
    r.Cari.VKN_TCK = QStringLiteral("9876543210");
    r.Cari.Unvani = QStringLiteral("Alıcı Gıda Ltd. Şti.");
    r.Cari.VergiDairesi = QStringLiteral("Çankaya");
    r.Cari.Adres.Ilce = QStringLiteral("Çankaya");
    r.Cari.Adres.Sehir = QStringLiteral("Ankara");
    r.SevkTarihi = QDate(2026, 3, 15);
    // Stored without seconds on purpose: the document is expected to carry 14:30:00.
    r.SevkSaati = QStringLiteral("14:30");
    r.TeslimatAdres.SokakCadde = QStringLiteral("Organize Sanayi 4. Cadde No 7");
    r.TeslimatAdres.Ilce = QStringLiteral("Sincan");
    r.TeslimatAdres.Sehir = QStringLiteral("Ankara");
    // The first two digits are the province, here 06 for Ankara. The refused cases use 82100,
    // whose province does not exist, and 6935, which is a digit short.
    r.TeslimatAdres.PostaKodu = QStringLiteral("06935");
    r.TeslimatAdres.Ulke = QStringLiteral("Türkiye");
    // The fields are first name, family name, title and TCKN, in that order. With no carrier in
    // the example, this driver is what meets the rule that a note names a driver or a carrier;
    // clearing the list alone gets the note refused.
    r.Soforler.append({QStringLiteral("Mehmet"), QStringLiteral("Öztürk"), QStringLiteral("ŞÖFÖR"), QStringLiteral("14922266699")});
    // Six decimals in the price make the rounding visible: at five decimals 12.345678 becomes
    // 12.34568.
    r.Satirlar.append(irsYazSatir("STK-1", "3", "12.345678"));
    return r;
}

// Sets the title together with the number, because a carrier number without a title is refused by
// itself. The length of vkn selects the case: 10 digits are written as a VKN, 11 as a TCKN, and 9
// are refused.
void irsYazTasiyici(eirsaliye::TIrsaliye& r, const char* vkn)
{
    r.TasiyiciFirmaUnvan = QStringLiteral("Hızlı Lojistik A.Ş.");
    r.TasiyiciFirmaVKN = QString::fromLatin1(vkn);
}

} // namespace

TEST(DespatchModel, StoredScenarioAndTypeTextsNameTheirValuesOrNone)
{
    namespace e = darvo::edocs::eirsaliye;
    EXPECT_EQ(e::profileOf(QStringLiteral("TEMELIRSALIYE")), e::TProfileID::TEMELIRSALIYE);
    // Blanks around a stored text are ignored, but letter case is not, as the small-letter entries
    // below show.
    EXPECT_EQ(e::profileOf(QStringLiteral(" TEMELIRSALIYE ")), e::TProfileID::TEMELIRSALIYE);
    EXPECT_EQ(e::despatchTypeOf(QStringLiteral("SEVK")), e::TDespatchTypeCode::SEVK);
    // An unknown text must give nullopt and not fall back to a default; otherwise a row holding an
    // invoice scenario such as TEMELFATURA would pass for a despatch scenario.
    for (const char* ad : {"", "temelirsaliye", "HKSIRSALIYE", "TEMELFATURA"})
        EXPECT_EQ(e::profileOf(QString::fromLatin1(ad)), std::nullopt) << ad;
    for (const char* ad : {"", "sevk", "MATBUDAN", "SATIS"})
        EXPECT_EQ(e::despatchTypeOf(QString::fromLatin1(ad)), std::nullopt) << ad;

    // Only the number is given, so the two texts checked below come from the defaults of a new
    // note.
    const eirsaliye::TIrsaliye r(QStringLiteral("IRS2026000000001"));
    EXPECT_EQ(r.EIrsaliyeNo, QStringLiteral("IRS2026000000001"));
    EXPECT_EQ(r.GetInvoiceTypeCodeStr(), QStringLiteral("SEVK"));
    EXPECT_EQ(r.GetProfileIDStr(), QStringLiteral("TEMELIRSALIYE"));
}

// What the authority would refuse is not written: the message names the
// field, driver, plate or line, and no file is left.
TEST(DespatchWriter, RefusedNotesGiveTheirMessageAndNoFile)
{
    // Each row spoils one thing in a fresh example and gives a piece of the expected message. Rows
    // that leave out taslak are tried as real sends; the ETTN row sets it, so that its refusal is
    // shown to hold for drafts too.
    const struct {
        const char* ad;
        std::function<void(eirsaliye::TIrsaliye&)> bozar;
        const char* mesajParcasi;
        bool taslak = false;
    } durumlar[] = {
        {"firm number of 9 digits", [](eirsaliye::TIrsaliye& r) { r.Gonderici.Firma.VKN_TCK = QStringLiteral("123456789"); },
         "Firmanın VKN/TCKN'si \"123456789\""},
        {"firm without a title", [](eirsaliye::TIrsaliye& r) { r.Gonderici.Firma.Unvani.clear(); }, "Firmanın unvanı boş"},
        {"customer number of 12 digits", [](eirsaliye::TIrsaliye& r) { r.Cari.VKN_TCK = QStringLiteral("123456789012"); },
         "Carinin (120.01) VKN/TCKN'si \"123456789012\""},
        {"customer number with a letter", [](eirsaliye::TIrsaliye& r) { r.Cari.VKN_TCK = QStringLiteral("98765A3210"); },
         "Carinin (120.01) VKN/TCKN"},
        {"person without a first name",
         [](eirsaliye::TIrsaliye& r) { r.Cari.VKN_TCK = QStringLiteral("12345678901"); }, "Carinin (120.01) adı boş"},
        {"carrier number of 9 digits", [](eirsaliye::TIrsaliye& r) { irsYazTasiyici(r, "123456789"); },
         "Taşıyıcının VKN/TCKN'si \"123456789\""},
        {"carrier number without a title",
         [](eirsaliye::TIrsaliye& r) {
             // The number is a valid one of 10 digits, so once the title is cleared the missing
             // title is the only fault left.
             irsYazTasiyici(r, "1112223334");
             r.TasiyiciFirmaUnvan.clear();
         },
         "unvanı boş"},
        {"number of series A", [](eirsaliye::TIrsaliye& r) { r.EIrsaliyeNo = QStringLiteral("A2026000000012"); },
         "E-İrsaliye numarası \"A2026000000012\" geçersiz"},
        {"number of another century", [](eirsaliye::TIrsaliye& r) { r.EIrsaliyeNo = QStringLiteral("IRS1999000000012"); },
         "geçersiz"},
        {"no number outside a draft", [](eirsaliye::TIrsaliye& r) { r.EIrsaliyeNo.clear(); }, "yalnız taslak numarasız"},
        {"ETTN in small letters", [](eirsaliye::TIrsaliye& r) { r.ETTN = r.ETTN.toLower(); }, "ETTN", true},
        {"issue time of the empty mask", [](eirsaliye::TIrsaliye& r) { r.Saati = QStringLiteral("  :  :00"); },
         "İrsaliye saati \"  :  :00\""},
        {"despatch time of the empty mask", [](eirsaliye::TIrsaliye& r) { r.SevkSaati = QStringLiteral("  :  "); },
         "Sevk saati \"  :  \" geçerli bir saat değil"},
        {"despatch time 25:10", [](eirsaliye::TIrsaliye& r) { r.SevkSaati = QStringLiteral("25:10"); }, "Sevk saati \"25:10\""},
        {"no despatch date", [](eirsaliye::TIrsaliye& r) { r.SevkTarihi = {}; }, "Sevk tarihi boş"},
        {"postal code of province 82", [](eirsaliye::TIrsaliye& r) { r.TeslimatAdres.PostaKodu = QStringLiteral("82100"); },
         "Teslimat posta kodu \"82100\" geçersiz"},
        {"postal code of 4 digits", [](eirsaliye::TIrsaliye& r) { r.TeslimatAdres.PostaKodu = QStringLiteral("6935"); },
         "Teslimat posta kodu \"6935\""},
        {"no delivery district", [](eirsaliye::TIrsaliye& r) { r.TeslimatAdres.Ilce = QStringLiteral(" "); }, "Teslimat ilçesi boş"},
        {"no delivery province", [](eirsaliye::TIrsaliye& r) { r.TeslimatAdres.Sehir.clear(); }, "Teslimat ili boş"},
        {"no delivery country", [](eirsaliye::TIrsaliye& r) { r.TeslimatAdres.Ulke.clear(); }, "Teslimat ülkesi boş"},
        {"neither driver nor carrier", [](eirsaliye::TIrsaliye& r) { r.Soforler.clear(); }, "Şoför ya da taşıyıcı firma"},
        {"second driver without a family name",
         [](eirsaliye::TIrsaliye& r) { r.Soforler.append({QStringLiteral("Ali"), {}, QStringLiteral("ŞÖFÖR"), QStringLiteral("10000000146")}); },
         "2. şoförün (Ali) soyadı boş"},
        {"driver's number of 10 digits", [](eirsaliye::TIrsaliye& r) { r.Soforler[0].TCKN = QStringLiteral("1492226669"); },
         "1. şoförün (Mehmet Öztürk) TCKN'si \"1492226669\""},
        {"an empty plate",
         [](eirsaliye::TIrsaliye& r) { r.Plakalar = {{QStringLiteral("06 ABC 123")}, {QStringLiteral(" ")}}; }, "2. plaka boş"},
        {"no lines", [](eirsaliye::TIrsaliye& r) { r.Satirlar.clear(); }, "İrsaliyede satır yok"},
        {"a line without name",
         [](eirsaliye::TIrsaliye& r) {
             // The faulty line is put second, behind a good one, so the message has to find the
             // right line and count from one: index 1 is reported as "2. satırın (STK-2)".
             r.Satirlar.append(irsYazSatir("STK-2", "1", "5"));
             r.Satirlar[1].StokHizmetAdi.clear();
         },
         "2. satırın (STK-2) adı boş"},
        {"a line without unit", [](eirsaliye::TIrsaliye& r) { r.Satirlar[0].Birimi.Kodu.clear(); }, "1. satırın (STK-1) birim kodu boş"},
        {"a line of no quantity", [](eirsaliye::TIrsaliye& r) { r.Satirlar[0].Miktar = Decimal(); }, "1. satırın (STK-1) miktarı"},
        {"an order number without its date", [](eirsaliye::TIrsaliye& r) { r.SiparisNo = QStringLiteral("S-1"); },
         "sipariş tarihi boş"},
    };
    QTemporaryDir veri;
    UblIrsaliyeYazici yazici(veri.path());
    // A marker left as if by an earlier write. Each refusal must leave it alone, so a caller
    // reading XMLDosyaAdi after a failure still finds the last file that was written.
    yazici.XMLDosyaAdi = QStringLiteral("önceki.xml");
    // The example itself is written: each refusal is its one fault.
    {
        eirsaliye::TIrsaliye r = irsYazOrnek();
        // An empty text from denetle means the note is accepted. This has to be an ASSERT: if the
        // example were itself refused, the cases below could pass on the wrong fault.
        ASSERT_EQ(yazici.denetle(r, false), QString());
    }
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // Built anew for each case, so that the fault of one row does not carry over into the
        // next.
        eirsaliye::TIrsaliye r = irsYazOrnek();
        c.bozar(r);
        QString hata;
        // A refusal shows in two ways: the returned path is empty and hata holds the message. The
        // rows give only a piece of that message, so its other words may change without breaking
        // the test.
        EXPECT_EQ(yazici.XMLOlustur(r, c.taslak, &hata), QString());
        EXPECT_TRUE(hata.contains(QString::fromUtf8(c.mesajParcasi))) << hata.toStdString();
        EXPECT_EQ(yazici.XMLDosyaAdi, QStringLiteral("önceki.xml"));
    }
    // Folders are listed as well as files, so a refusal has to come before the account's folder is
    // created, not just before the file is written.
    EXPECT_TRUE(QDir(veri.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "a refused note left something behind";
}

// The document's edge cases, each read back from the document it writes;
// every one of them passes the DespatchAdvice schema.
TEST(DespatchWriter, EdgeCasesReadBackFromTheDocument)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    using darvo::test::xpathMetinleri;
    const auto bir = [](const char* a) { return QStringList{QString::fromUtf8(a)}; };
    // Every path starts at the document's root. In a union the prefix is repeated after each "|",
    // because the bar separates whole paths.
    const QString d = QStringLiteral("/desp:DespatchAdvice/");
    // The texts found by yol must equal beklenen in number and order. A union gives its nodes in
    // document order, not in the order the paths are written: the half-unit row asks for the price
    // first, yet expects the quantity 0.5 before the price 0.00001. An empty beklenen states that
    // the element is absent.
    const struct {
        const char* ad;
        std::function<void(eirsaliye::TIrsaliye&)> hazirla;
        bool taslak;
        QString yol;
        QStringList beklenen;
    } durumlar[] = {
        {"a draft without number carries the placeholder", [](eirsaliye::TIrsaliye& r) { r.EIrsaliyeNo.clear(); }, true,
         d + "cbc:ID", bir("ABC2009123456789")},
        {"a number of blanks is no number", [](eirsaliye::TIrsaliye& r) { r.EIrsaliyeNo = QStringLiteral("   "); }, true,
         d + "cbc:ID", bir("ABC2009123456789")},
        {"3 units at 12.345678: quantity 3, price and amount 12.34568", [](eirsaliye::TIrsaliye&) {}, false,
         d + "cac:DespatchLine/cbc:DeliveredQuantity | " + d
             + "cac:DespatchLine/cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cbc:LineExtensionAmount | " + d
             + "cac:DespatchLine/cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cac:Price/cbc:PriceAmount",
         QStringList{QStringLiteral("3"), QStringLiteral("12.34568"), QStringLiteral("12.34568")}},
        {"half a unit of 0.000005 rounds away from zero",
         [](eirsaliye::TIrsaliye& r) { r.Satirlar[0] = irsYazSatir("STK-1", "0.5", "0.000005"); }, false,
         d + "cac:DespatchLine/cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cac:Price/cbc:PriceAmount | " + d
             + "cac:DespatchLine/cbc:DeliveredQuantity",
         QStringList{QStringLiteral("0.5"), QStringLiteral("0.00001")}},
        {"amounts in the note's currency",
         [](eirsaliye::TIrsaliye& r) { r.ParaBirimi = QStringLiteral("USD"); }, false, d + "cac:DespatchLine//@currencyID",
         QStringList{QStringLiteral("USD"), QStringLiteral("USD")}},
        {"no order number, no order reference", [](eirsaliye::TIrsaliye&) {}, false, d + "cac:OrderReference", {}},
        {"an order reference with its date",
         [](eirsaliye::TIrsaliye& r) {
             // Number and date are set together, since a number without its date is refused. The
             // path takes every child of the reference, so an additional element there would fail
             // the case.
             r.SiparisNo = QStringLiteral("SP-77");
             r.SiparisTarihi = QDate(2026, 3, 1);
         },
         false, d + "cac:OrderReference/*", QStringList{QStringLiteral("SP-77"), QStringLiteral("2026-03-01")}},
        {"two drivers: two stages before the delivery",
         [](eirsaliye::TIrsaliye& r) {
             // Joins the example's own driver, so two stages are expected, in list order. The path
             // only finds stages standing before the delivery; one written after it would be
             // missing from the result.
             r.Soforler.append({QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("ŞÖFÖR"), QStringLiteral("10000000146")});
         },
         false, d + "cac:Shipment/cac:Delivery/preceding-sibling::cac:ShipmentStage/cac:DriverPerson/cbc:NationalityID[@schemeID='TCKN']",
         QStringList{QStringLiteral("14922266699"), QStringLiteral("10000000146")}},
        {"three plates after the delivery, every one DORSEPLAKA",
         [](eirsaliye::TIrsaliye& r) {
             // The path filters on the scheme, so a plate written under another one would drop out
             // and leave fewer than three texts.
             r.Plakalar = {{QStringLiteral("06 ABC 123")}, {QStringLiteral("06 DR 4088")}, {QStringLiteral("34 XY 9")}};
         },
         false,
         d + "cac:Shipment/cac:Delivery/following-sibling::cac:TransportHandlingUnit/cac:TransportEquipment/cbc:ID[@schemeID='DORSEPLAKA']",
         QStringList{QStringLiteral("06 ABC 123"), QStringLiteral("06 DR 4088"), QStringLiteral("34 XY 9")}},
        {"a carrier by VKN",
         [](eirsaliye::TIrsaliye& r) { irsYazTasiyici(r, "1112223334"); }, false,
         d + "cac:Shipment/cac:Delivery/cac:CarrierParty/cac:PartyIdentification/cbc:ID[@schemeID='VKN'] | " + d
             + "cac:Shipment/cac:Delivery/cac:CarrierParty/cac:PartyName/cbc:Name",
         QStringList{QStringLiteral("1112223334"), QStringLiteral("Hızlı Lojistik A.Ş.")}},
        {"a carrier by TCKN, no driver",
         [](eirsaliye::TIrsaliye& r) {
             irsYazTasiyici(r, "10000000146");
             // A carrier alone is enough for the note to be accepted. The second half of the path
             // would add an entry for any stage written, so the single expected text also shows
             // that no stage is left without a driver.
             r.Soforler.clear();
         },
         false, d + "cac:Shipment/cac:Delivery/cac:CarrierParty/cac:PartyIdentification/cbc:ID[@schemeID='TCKN'] | " + d
             + "cac:Shipment/cac:ShipmentStage",
         bir("10000000146")},
        {"no carrier title, no carrier party", [](eirsaliye::TIrsaliye&) {}, false, d + "cac:Shipment/cac:Delivery/cac:CarrierParty", {}},
        {"the delivery address as stored", [](eirsaliye::TIrsaliye&) {}, false, d + "cac:Shipment/cac:Delivery/cac:DeliveryAddress//cbc:*",
         QStringList{QStringLiteral("Organize Sanayi 4. Cadde No 7"), QStringLiteral("Sincan"), QStringLiteral("Ankara"),
                     QStringLiteral("06935"), QStringLiteral("Türkiye")}},
        {"despatch time with its seconds", [](eirsaliye::TIrsaliye&) {}, false, d + "cac:Shipment/cac:Delivery/cac:Despatch/*",
         QStringList{QStringLiteral("2026-03-15"), QStringLiteral("14:30:00")}},
        {"a customer of 11 digits is a person",
         [](eirsaliye::TIrsaliye& r) {
             // Eleven digits turn the customer into a person, who needs the first name set below.
             // No family name is given, and the document then carries "." in its place. The path
             // also asks for PartyName, and its absence from the expected list shows that a person
             // gets none although the title is still set.
             r.Cari.VKN_TCK = QStringLiteral("12345678901");
             r.Cari.SahisAdi = QStringLiteral("Ayşe");
         },
         false,
         d + "cac:DeliveryCustomerParty/cac:Party/cac:PartyIdentification/cbc:ID[@schemeID='TCKN'] | " + d
             + "cac:DeliveryCustomerParty/cac:Party/cac:PartyName | " + d + "cac:DeliveryCustomerParty/cac:Party/cac:Person/*",
         QStringList{QStringLiteral("12345678901"), QStringLiteral("Ayşe"), QStringLiteral(".")}},
        {"the firm's MERSİS number before its name", [](eirsaliye::TIrsaliye&) {}, false,
         d + "cac:DespatchSupplierParty/cac:Party/cac:PartyName/preceding-sibling::cac:PartyIdentification/cbc:ID",
         QStringList{QStringLiteral("1234567890"), QStringLiteral("0123456789000015")}},
        {"the signature names the firm", [](eirsaliye::TIrsaliye&) {}, false, d + "cac:Signature/cbc:ID[@schemeID='VKN_TCKN']",
         bir("1234567890")},
        {"notes in their order",
         [](eirsaliye::TIrsaliye& r) {
             r.NotEkle(QStringLiteral("ikinci"));
             // Position 0 puts this note in front of the one added before it, so the expected
             // order follows the list and not the order of the calls.
             r.NotEkle(QStringLiteral("birinci"), 0);
         },
         false, d + "cbc:Note", QStringList{QStringLiteral("birinci"), QStringLiteral("ikinci")}},
        {"line count and line numbers",
         [](eirsaliye::TIrsaliye& r) {
             // A stored Id of 7 must not reach the document: lines are numbered by position, so
             // the expected texts are the count 2 and then the numbers 1 and 2.
             r.Satirlar[0].Id = 7;
             r.Satirlar.append(irsYazSatir("STK-2", "1", "1"));
         },
         false, d + "cbc:LineCountNumeric | " + d + "cac:DespatchLine/cbc:ID",
         QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}},
        {"scenario and type", [](eirsaliye::TIrsaliye&) {}, false, d + "cbc:ProfileID | " + d + "cbc:DespatchAdviceTypeCode",
         QStringList{QStringLiteral("TEMELIRSALIYE"), QStringLiteral("SEVK")}},
    };
    QTemporaryDir veri;
    UblIrsaliyeYazici yazici(veri.path());
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        eirsaliye::TIrsaliye r = irsYazOrnek();
        c.hazirla(r);
        // Checked before belge is called, because belge is given nowhere to put a message; a
        // refused note would otherwise show up only as a puzzling mismatch below.
        ASSERT_EQ(yazici.denetle(r, c.taslak), QString());
        const QByteArray xml = yazici.belge(r, c.taslak);
        EXPECT_EQ(xpathMetinleri(xml, c.yol), c.beklenen);
        // Run on the same bytes as the path check, so a case cannot pass with the right values in
        // an order the schema forbids.
        EXPECT_EQ(darvo::test::irsaliyeXsdHatalari(xml), QString());
    }
}

// Files: a numbered note under its number, a draft under its ETTN, both in
// the account's folder made safe; writing again replaces the file.
TEST(DespatchWriter, FilesGoUnderTheAccountsFolder)
{
    QTemporaryDir veri;
    UblIrsaliyeYazici yazici(veri.path());
    eirsaliye::TIrsaliye r = irsYazOrnek();
    // A code that would climb out of the folder if used as it stands. In the expected path neither
    // the parent step nor the slash survives, and the account's folder stays directly under
    // E-BELGELER.
    r.Cari.Kodu = QStringLiteral("../120.01");
    QString hata;
    const QString klasor = veri.filePath(QStringLiteral("E-BELGELER/__120.01_/EIRSALIYE/GIDEN/"));
    const QString yol = yazici.XMLOlustur(r, false, &hata);
    EXPECT_EQ(yol, klasor + QStringLiteral("EIrsaliye_IRS2026000000012.xml")) << hata.toStdString();
    // After a success the writer remembers the path it returned, the counterpart of the refusals,
    // which leave the earlier one standing.
    EXPECT_EQ(yazici.XMLDosyaAdi, yol);
    // Changing the quantity from 3 to 4 tells the second write from the first, while the unchanged
    // number keeps the path the same.
    r.Satirlar[0].Miktar = irsYazDec("4");
    EXPECT_EQ(yazici.XMLOlustur(r, false, &hata), yol);
    EXPECT_TRUE(darvo::test::readTestFile(yol).contains("<cbc:DeliveredQuantity unitCode=\"C62\">4<"))
        << "the second write replaced the first";
    // An empty number and one of blanks both count as no number, which only a draft may have. The
    // file takes the ETTN and not the placeholder number in the document, which is the same for
    // every draft and would make them overwrite each other.
    for (const QString& no : {QString(), QStringLiteral("  ")}) {
        r.EIrsaliyeNo = no;
        EXPECT_EQ(yazici.XMLOlustur(r, true, &hata), klasor + QStringLiteral("EIrsaliye_") + r.ETTN + QStringLiteral(".xml"))
            << hata.toStdString();
    }
}
