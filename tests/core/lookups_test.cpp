/*
 * Opens the program's named choice lists on a firm database and checks their rows, their order,
 * their registration and what they refuse. One test compares each list with expected texts after
 * adding rows of its own. Another scans the headers under src for declared keys and matches them
 * in both directions with the Lookups registry, then opens what is registered. The registry has to
 * be filled before the tests run, since no test here registers anything.
 */
#include "accounts/AccountLookups.h"
#include "dispatch/DispatchLookups.h"
#include "edocs/EDocumentLookups.h"
#include "invoices/InvoiceLookups.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"

#include "support/FirmTest.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace darvo::test {
namespace {

// Adds a plain text form of the results to FirmTest, which supplies m_db and exec.
class LookupsTest : public FirmTest {
protected:
    // Rows as "key|name", a key without a value as "<null>".
    static std::vector<std::string> texts(const Choices& c)
    {
        std::vector<std::string> out;
        // The key is trimmed, so padding of a fixed-width code makes no difference to a
        // comparison; the name is taken as it is, spaces included. A null key gets a mark of its
        // own, which keeps it apart from an empty text.
        for (const auto& [key, name] : c)
            out.push_back(((key.isNull() ? QStringLiteral("<null>") : key.toString().trimmed()) + QLatin1Char('|') + name)
                              .toStdString());
        return out;
    }
};

// Every lookup the windows use, on a firm with a few rows of its own in the
// lists a new firm leaves empty, entered so that their numbers run against
// the order the windows show them in.
TEST_F(LookupsTest, EachLookupGivesItsListInTheOrderTheWindowsShow)
{
    // Some rows are here to be left out: centre 3 and person 13 have AKTIF 0 and must be absent
    // from the active lists, though Centres still shows 3. CARI_KOD3 and STOK_OZELKOD2 fill list 3
    // and list 2 of their numbered lookups, while list 1 of each stays empty. Stock S1 has units 4
    // and 1, which UnitsOfStock has to give as 1 and 4.
    for (const char* sql : {
             "INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (2, 'EUR', 'EURO')",
             "INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (1, 'USD', 'ABD DOLARI')",
             "INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (2, 'Şahıs')",
             "INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (1, 'Kurum')",
             "INSERT INTO CARI_KOD3 (KOD) VALUES ('B')",
             "INSERT INTO CARI_KOD3 (KOD) VALUES ('A')",
             "INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('Y')",
             "INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('X')",
             "INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Şube', 1)",
             "INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (2, 'Merkez', 1)",
             "INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (3, 'Kapalı', 0)",
             "INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (12, 'P1', 'Zeynep', 'Ak', 1)",
             "INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (11, 'P2', 'Ali', 'Veli', 1)",
             "INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (13, 'P3', 'Can', 'Eski', 0)",
             "INSERT INTO STOK_RAF (INDEXNO, ACIKLAMA) VALUES (1, 'B Rafı')",
             "INSERT INTO STOK_RAF (INDEXNO, ACIKLAMA) VALUES (2, 'A Rafı')",
             "INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (2, 'ANKARA')",
             "INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'İZMİR')",
             "INSERT INTO STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) VALUES (1, 'Zeta')",
             "INSERT INTO STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) VALUES (2, 'Alfa')",
             "INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Yedek Parça')",
             "INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (2, 'Boya')",
             "INSERT INTO STOK_OZELKOD2 (OZELKOD) VALUES ('K2')",
             "INSERT INTO STOK_OZELKOD2 (OZELKOD) VALUES ('K1')",
             "INSERT INTO FATURA_OZELKOD (OZELKOD) VALUES ('F2')",
             "INSERT INTO FATURA_OZELKOD (OZELKOD) VALUES ('F1')",
             "INSERT INTO SIPARIS_OZELKOD (OZELKOD) VALUES ('S2')",
             "INSERT INTO SIPARIS_OZELKOD (OZELKOD) VALUES ('S1')",
             "INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES ('I2')",
             "INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES ('I1')",
             "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, BIRIM2, KDV) VALUES ('S1', 'Vida', 4, 1, 4)",
         })
        exec(QString::fromUtf8(sql));

    struct Case {
        // Made from a key alone, or from a key and a list number, as in
        // {Lookup::AccountSpecialCodes, 3}.
        LookupName name;
        // The values the lookup binds, such as the 6 that picks the districts; most lists take
        // none.
        QVariantList values;
        std::vector<std::string> first; // the rows it starts with
        int count = -1;                  // how many rows in all; -1: `first` is the whole list
    };
    // Order and key differ by list, and the expected rows pin both. ActiveCentres goes by name, so
    // 2 Merkez comes before 1 Şube, while Centres goes by number. ActivePersonnel and
    // SalesPersonnel show the same two people, the first keyed by INDEXNO, the second by
    // PERSONELKODU. Warehouses goes by number, so İZMİR comes before ANKARA. 0 TL and 0 MERKEZ are
    // not among the rows added above, yet belong to their lists. Special tax codes are texts: 0071
    // keeps its zeros.
    const Case cases[] = {
        {Lookup::Currencies, {}, {"0|TL", "1|USD", "2|EUR"}},
        {Lookup::YesNo, {}, {"0|Hayır", "1|Evet"}},
        {Lookup::YesNoYesFirst, {}, {"1|Evet", "0|Hayır"}},
        {Lookup::TaxpayerKinds, {}, {"1|Kurum", "2|Şahıs"}},
        {Lookup::Provinces, {}, {"1|Adana", "2|Adıyaman", "3|Afyonkarahisar"}, 81},
        {Lookup::Districts, {6}, {"58|Akyurt", "59|Altındağ", "60|Ayaş"}, 25},
        {Lookup::AccountKinds, {}, {"1|Tüzel Kişi", "2|Gerçek Kişi"}},
        {{Lookup::AccountSpecialCodes, 3}, {}, {"A|A", "B|B"}},
        {{Lookup::AccountSpecialCodes, 1}, {}, {}},
        {Lookup::SlipSpecialCodes, {}, {"X|X", "Y|Y"}},
        {Lookup::ActiveCentres, {}, {"2|Merkez", "1|Şube"}},
        {Lookup::CentresWithNone, {}, {"<null>|<Seçimsiz>", "2|Merkez", "1|Şube"}},
        {Lookup::Centres, {}, {"1|Şube", "2|Merkez", "3|Kapalı"}},
        {Lookup::ActivePersonnel, {}, {"11|Ali Veli", "12|Zeynep Ak"}},
        {Lookup::SalesPersonnel, {}, {"P2|Ali Veli", "P1|Zeynep Ak"}},
        {Lookup::VatGroups, {}, {"1|KDV %0", "2|KDV %1", "3|KDV %10", "4|KDV %20"}},
        {Lookup::Units, {}, {"0|ADET", "1|KG", "2|METRE"}, 7},
        {Lookup::UnitsOfStock, {QStringLiteral("S1")}, {"1|KG", "4|PAKET"}},
        {Lookup::UnitsOfStock, {QStringLiteral("YOK")}, {}},
        {Lookup::BarcodeKinds, {}, {"1|EAN-8", "2|EAN-13"}},
        {Lookup::SpecialTaxCodes, {}, {"0071|ÖTV 1. Liste (Petrol ve Doğalgaz Ürünleri)",
                                       "0073|ÖTV 3. Liste (Kolalı Gazoz, Alkollü İçecek, Tütün)"}, 7},
        {Lookup::StockUnitNames, {}, {"1|Adet"}, 29},
        {Lookup::StockKinds, {}, {"1|Ticari Mal", "2|Hammadde", "3|Yarı Mamul"}, 6},
        {Lookup::Shelves, {}, {"2|A Rafı", "1|B Rafı"}},
        {Lookup::Warehouses, {}, {"0|MERKEZ", "1|İZMİR", "2|ANKARA"}},
        {Lookup::Warehouse, {2}, {"2|ANKARA"}},
        {Lookup::Manufacturers, {}, {"2|Alfa", "1|Zeta"}},
        {Lookup::StockGroups, {}, {"2|Boya", "1|Yedek Parça"}},
        {{Lookup::StockSpecialCodes, 2}, {}, {"K1|K1", "K2|K2"}},
        {{Lookup::StockSpecialCodes, 1}, {}, {}},
        {Lookup::DispatchMethods, {}, {"1|Kağıt", "2|E-Fatura", "3|E-Arşiv"}},
        {Lookup::InvoiceSpecialCodes, {}, {"F1|F1", "F2|F2"}},
        {Lookup::OrderSpecialCodes, {}, {"S1|S1", "S2|S2"}},
        {Lookup::DispatchSpecialCodes, {}, {"I1|I1", "I2|I2"}},
        {Lookup::EInvoiceTypes, {}, {"SATIS|SATIS", "IADE|IADE", "TEVKIFAT|TEVKIFAT"}, 7},
        {Lookup::EInvoiceScenarios, {}, {"TEMELFATURA|TEMELFATURA", "TICARIFATURA|TICARIFATURA", "EARSIVFATURA|EARSIVFATURA"}, 6},
        {Lookup::SgkInvoiceTypes, {}, {"SAGLIK_ECZ|Eczane", "SAGLIK_HAS|Hastane", "SAGLIK_OPT|Optik"}, 7},
        {Lookup::PaymentMethods, {}, {"1|Ödeme Tipi Muhtelif", "10|Nakit", "20|Çek"}, 9},
    };
    for (const Case& c : cases) {
        // Names the case in each failure inside the loop, since all cases share the same lines.
        SCOPED_TRACE(testing::Message() << "lookup " << c.name.key.name << " list " << c.name.list);
        const auto got = texts(lookup(m_db, c.name, c.values));
        // Provinces gives three rows and a count of 81: the three are compared, the rest only
        // counted. Without a count, a row too many fails as well.
        const size_t n = c.count < 0 ? c.first.size() : static_cast<size_t>(c.count);
        EXPECT_EQ(got.size(), n);
        // A failed size check above does not stop the loop, so a list shorter than expected gets
        // here; the min keeps the range within got.
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + std::min(got.size(), c.first.size())), c.first);
    }
    // The centre's empty entry writes NULL into a number column.
    EXPECT_EQ(lookup(m_db, Lookup::CentresWithNone).first().first.metaType(), QMetaType::fromType<int>());
}

// The keys the areas declare in their headers, by name, with the file that
// declares each.
std::map<QString, QString> declaredKeys()
{
    // Group 1 is the constant's name, group 2 the text in the braces: LookupKey
    // Currencies{"Currencies"} gives Currencies twice. The raw string needs its own delimiter, re,
    // because the pattern itself contains a parenthesis followed by a quote, which would end a
    // plain one.
    static const QRegularExpression declaration(QStringLiteral(R"re(LookupKey\s+(\w+)\s*\{\s*"([^"]*)"\s*\})re"));
    std::map<QString, QString> keys;
    // DARVO_SOURCE_DIR is joined to "/src" as a literal while compiling, so the source tree must
    // still be at that place when the test runs.
    QDirIterator it(QStringLiteral(DARVO_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Keys of a header that cannot be read are missing from the map, and show up later as
        // registered but not declared.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Comments left out: they show declarations as examples.
        const QString text = QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        for (auto m = declaration.globalMatch(text); m.hasNext();) {
            const auto d = m.next();
            // The name is what the registry knows the key by: one spelling.
            EXPECT_EQ(d.captured(1), d.captured(2)) << path.toStdString();
            // emplace leaves an existing entry alone and returns false in second, so the map keeps
            // the file that came first and the message names the later one.
            EXPECT_TRUE(keys.emplace(d.captured(2), path).second)
                << d.captured(2).toStdString() << " declared twice, again in " << path.toStdString();
        }
    }
    return keys;
}

// Every key an area declares is registered by the program's start-up (the
// tests' main registers as the program does), nothing is registered under
// a key nobody declares, and every list opens on a fresh firm: each
// statement runs against the tables it names, each numbered list for each
// of its numbers.
TEST_F(LookupsTest, EveryDeclaredKeyIsRegisteredAndOpensOnAFreshFirm)
{
    const auto declared = declaredKeys();
    // With an empty map the first loop below would have nothing to check and pass. Two keys from
    // different areas must be there before it starts.
    ASSERT_TRUE(declared.count(QStringLiteral("Currencies")) && declared.count(QStringLiteral("PaymentMethods")))
        << "the scan found no area's keys";
    for (const auto& [name, path] : declared) {
        // The key is built from a pointer to characters, so n has to live as long as the key is in
        // use. It also means that the registry must find keys by their text, not by the address of
        // the declared constant.
        const QByteArray n = name.toLatin1();
        EXPECT_TRUE(Lookups::isDefined(LookupKey{n.constData()}))
            << n.constData() << " (" << path.toStdString() << ") is not registered";
    }
    // The other direction: a name known to the registry but not found by the scan is an error too.
    for (const QString& name : Lookups::names()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(declared.count(name)) << "registered under a key no header declares";
        const QByteArray n = name.toLatin1();
        const LookupKey key{n.constData()};
        const LookupDefinition& d = Lookups::definition(key);
        // Any value will do, since only the opening is tested and an empty result is fine: a
        // lookup that binds one value gets {1}. One with a read of its own gets none.
        const QVariantList values(d.read ? 0 : d.values, QVariant(1));
        // Without numbered lists, lists is 0 and the loop runs once, with list 0. With 4 of them
        // it runs for 1, 2, 3 and 4.
        for (int list = d.lists ? 1 : 0; list <= d.lists; ++list)
            EXPECT_NO_THROW(lookup(m_db, {key, list}, values)) << "list " << list;
    }
}

// A lookup takes exactly the values it binds and only the lists it has.
TEST_F(LookupsTest, RefusesValuesAndListsItDoesNotHave)
{
    // Covers a value too few, a value too many, a list number outside the range, a list number for
    // a lookup without lists and an unknown key. Numbered lists start at 1, so 0 is refused for
    // them although it is the normal number for the others.
    const std::pair<LookupName, QVariantList> wrong[] = {
        {Lookup::Districts, {}},
        {Lookup::Currencies, {1}},
        {Lookup::VatGroups, {1}},
        {{Lookup::StockSpecialCodes, 0}, {}},
        {{Lookup::StockSpecialCodes, 5}, {}},
        {{Lookup::AccountSpecialCodes, 5}, {}},
        {{Lookup::Currencies, 1}, {}},
        {LookupKey{"NoSuchList"}, {}},
    };
    for (const auto& [name, values] : wrong) {
        SCOPED_TRACE(testing::Message() << "lookup " << name.key.name << " list " << name.list);
        // The type matters: an error of another kind, such as one from the database, would fail
        // here.
        EXPECT_THROW(lookup(m_db, name, values), std::invalid_argument);
    }
}

} // namespace
} // namespace darvo::test
