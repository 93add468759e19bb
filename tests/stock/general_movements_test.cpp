// The stock card's general movement list: which movements each filter
// leaves and in what order, the totals, the statement's plan on a large
// table, the print-out's texts and the page itself.

#include "support/ReportText.h"
#include "StockFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Dataset.h"
#include "db/fbsql/FbApi.h"
#include "report/Report.h"
#include "stock/GenelStokHareket.h"
#include "stock/StockPicks.h"
#include "stock/StokDokumleri.h"
#include "stock/forms/GenelStokHareketSayfasi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>

#include <functional>

namespace darvo::test {
namespace {

using stock::GenelStokHareket;
using stock::GenelStokHareketKriteri;
using Kriter = GenelStokHareketKriteri;

// One STOK_HAREKET row in a short form. SetUp() turns each into an INSERT, and the expected lists,
// counts and totals in the tests are worked out by hand from these rows, so a changed value must
// be followed through all of them.
struct GenelHareket {
    const char* belge;
    const char* stok;
    // Stored as ISLEMTURU, which the kind boxes select by. The filter cases show the grouping: 7
    // and 8 belong to SarfZayi, 9 and 10 to DepoFisleri, 0, 1 and 3 to Irsaliye, Fatura and Devir.
    // Only M04 has 6, the order delivery slip.
    int islem;
    // 0 is an opening, 1 an entry, 2 an exit. Openings count as entries in the totals, though they
    // have their own direction flag in the criteria.
    int tipi;
    const char* tarih;
    int depo;
    // Quantity and price are kept as text so that their decimals are not passed through a binary
    // floating-point value on the way to the database.
    const char* miktar;
    const char* fiyat;
    int iade;
    // A QVariant, so that an empty one is written as NULL. Most rows have no account, cost centre
    // or lot, and the filters on those must pass over them.
    QVariant cari;
    int paraBirimi;
    QVariant sMerkezi;
    QVariant parti;
};

// Entries (TIPI 0, 1) come to 339.00, exits to 60.00 without the order
// delivery slip M04 (30.00).
const QList<GenelHareket>& genelHareketler()
{
    // The values are picked for the edges of the filters. M02 lies on the last second of 31
    // January and M03 on the first of February. M06 and M07 share a date, as do M11 and M12, so
    // the document number must settle their order. M03 is the one return and the one row with a
    // lot, whose text holds a quote.
    static const QList<GenelHareket> h = {
        {"M01", "A", 3, 0, "2026-01-01T00:00:00", 0, "10", "5", 0, {}, 0, {}, {}},
        {"M02", "A", 1, 1, "2026-01-31T23:59:59", 0, "2", "100", 0, QStringLiteral("ŞİRKET1"), 0, {}, {}},
        {"M03", "B", 2, 1, "2026-02-01T00:00:00", 1, "1.5", "20", 1, {}, 0, {}, QStringLiteral("L'1")},
        {"M04", "C", 6, 2, "2026-02-10T10:00:00", 0, "3", "10", 0, {}, 0, {}, {}},
        {"M05", "İĞNE", 7, 2, "2026-02-11T10:00:00", 0, "1", "0", 0, {}, 0, {}, {}},
        {"M06", "D", 10, 2, "2026-02-12T10:00:00", 0, "5", "0", 0, {}, 0, {}, {}},
        {"M07", "D", 10, 1, "2026-02-12T10:00:00", 1, "5", "0", 0, {}, 0, {}, {}},
        {"M08", "B", 9, 1, "2026-02-13T10:00:00", 0, "4", "7.25", 0, {}, 0, 3, {}},
        {"M09", "C", 0, 1, "2026-03-01T10:00:00", 0, "6", "3", 0, {}, 0, {}, {}},
        {"M10", "A", 5, 1, "2026-03-02T10:00:00", 0, "8", "1.5", 0, {}, 0, {}, {}},
        {"M11", "A", 4, 2, "2026-03-03T10:00:00", 0, "1", "50", 0, {}, 1, {}, {}},
        {"M12", "B", 8, 2, "2026-03-03T10:00:00", 0, "2.5", "4", 0, {}, 0, {}, {}},
    };
    return h;
}

// Fills the database with the twelve movements and the stocks, groups, manufacturer and account
// they are filtered by. The helpers below start from the default criteria and read one set of
// criteria in two ways, as the page's windowed list and as the print-out, so that a test can hold
// both against the same expected text.
class GeneralMovementsTest : public StockFirm {
protected:
    void SetUp() override
    {
        // The base goes first, because the rows below are added to the firm it sets up.
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Bir')"));
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (2, 'İki')"));
        exec(QStringLiteral("INSERT INTO STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) VALUES (1, 'Üretici')"));
        // Only the code and the company title are written here. The print-out test looks for the
        // account's ADISOYADI, so it reads that column back from the database.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('ŞİRKET1', 'Şirket Bir')"));
        // The stocks must exist before the UPDATEs below: an UPDATE that matches no row changes
        // nothing and raises no error, and the group, manufacturer and special code filters would
        // then find nothing.
        for (const char* kod : {"A", "B", "C", "D", "İĞNE"})
            addStock(QString::fromUtf8(kod));
        // Group 1, the manufacturer and OZELKOD3 are given to stock A alone, so the manufacturer
        // and the special code 3 filters must each leave A's four movements: M01, M02, M10 and
        // M11.
        exec(QStringLiteral("UPDATE STOK SET STOKGURUBU = 1, URETICIKODU = 1, OZELKOD3 = 'KIRMIZI' "
                            "WHERE STOKKODU = 'A'"));
        exec(QStringLiteral("UPDATE STOK SET STOKGURUBU = 2 WHERE STOKKODU = 'B'"));
        exec(QStringLiteral("UPDATE STOK SET OZELKOD1 = 'ışık' WHERE STOKKODU = 'İĞNE'"));
        // LINEINDEX and BIRIM are fixed at 0 in the statement, and the other thirteen columns are
        // bound. The binding follows the column list, stock before document, which is not the
        // order of the struct's fields.
        for (const GenelHareket& h : genelHareketler())
            exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                "DEPOKODU, BIRIM, MIKTAR, FIYAT, IADE, CARIKOD, PARABIRIMI, S_MERKEZI, PARTINO) "
                                "VALUES (?, ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(h.stok), QString::fromLatin1(h.belge), h.islem, h.tipi,
                  QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate), h.depo,
                  QString::fromLatin1(h.miktar), QString::fromLatin1(h.fiyat), h.iade, h.cari, h.paraBirimi,
                  h.sMerkezi, h.parti});
    }

    // Gives the default criteria, changed by the function passed in. Without one they stay as they
    // are, which is what the cases with an empty function rely on.
    static Kriter kriter(const std::function<void(Kriter&)>& set = {})
    {
        // A fixed day instead of today's date, so that the default dates are the same on every
        // run.
        Kriter k = Kriter::varsayilan(QDate(2026, 6, 1));
        if (set)
            set(k);
        return k;
    }

    // The document numbers the page lists, read two at a time to the end.
    std::string liste(const Kriter& k)
    {
        Dataset ds(m_db);
        // A window of two rows makes the eleven default rows take several reads, so a row lost or
        // repeated where two windows meet would show in the joined text.
        GenelStokHareket::listeAc(ds, k, 2);
        while (GenelStokHareket::devamOku(ds)) {
        }
        // Checks that the loop stopped because the table was read to its end, and not because a
        // read gave up early.
        EXPECT_TRUE(ds.atTableEnd());
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, ds.fieldIndex(QStringLiteral("BELGENO"))).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The same list as the print-out reads it.
    std::string dokum(const Kriter& k)
    {
        // No window size is passed and no further reads follow: the rows must all be there after
        // this one call.
        Dataset ds(m_db);
        GenelStokHareket::dokumAc(ds, k);
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, ds.fieldIndex(QStringLiteral("BELGENO"))).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(GeneralMovementsTest, EachFilterLeavesItsMovementsInDateAndDocumentOrder)
{
    using K = Kriter;
    // Builds a setter that ticks just the given kind boxes. The list is captured by value because
    // the returned function is called long after this lambda's argument is gone.
    auto tur = [](std::vector<int> kutular) {
        return [kutular](K& k) {
            // The default criteria come with kind boxes ticked, so they are cleared first. With an
            // empty list nothing is ticked again, which is the case that also lists M04.
            k.turler.fill(false);
            for (int i : kutular)
                k.turler[size_t(i)] = true;
        };
    };
    // Each case names a change to the default criteria and the document numbers that must remain,
    // in order. M04 is missing wherever the default kind boxes stay ticked, even if its stock,
    // direction or date would fit.
    const struct {
        const char* ad;
        std::function<void(K&)> set;
        const char* beklenen;
    } durumlar[] = {
        {"defaults leave out only the order delivery slip", {},
         "M01 M02 M03 M05 M06 M07 M08 M09 M10 M11 M12"},
        {"no kind ticked lists the order delivery slip too", tur({}),
         "M01 M02 M03 M04 M05 M06 M07 M08 M09 M10 M11 M12"},
        {"Sarf - Zayi", tur({K::SarfZayi}), "M05 M12"},
        {"Depo Fişleri: other entries and transfers", tur({K::DepoFisleri}), "M06 M07 M08"},
        {"İrasliye, Fatura, Devir", tur({K::Irsaliye, K::Fatura, K::Devir}), "M01 M02 M09"},
        {"Stok Fişi, Adisyon, Üretim", tur({K::StokFisi, K::Adisyon, K::Uretim}), "M03 M10 M11"},
        {"exits only", [](K& k) { k.devir = k.giris = false; }, "M05 M06 M11 M12"},
        {"openings only", [](K& k) { k.giris = k.cikis = false; }, "M01"},
        {"no direction ticked is every direction", [](K& k) { k.devir = k.giris = k.cikis = false; },
         "M01 M02 M03 M05 M06 M07 M08 M09 M10 M11 M12"},
        {"one day takes its last second",
         [](K& k) {
             // The limit is one whole day. M02, at 23:59:59 on 31 January, must be inside and M03,
             // one second later, outside, so the end date has to cover its day to the last second.
             k.tarihSiniri = true;
             k.baslangic = k.bitis = QDate(2026, 1, 31);
         },
         "M02"},
        {"the next day starts at midnight",
         [](K& k) {
             // The other side of the same midnight: M03 at 00:00:00 belongs to 1 February, and M02
             // one second earlier does not.
             k.tarihSiniri = true;
             k.baslangic = k.bitis = QDate(2026, 2, 1);
         },
         "M03"},
        {"dates unticked are not applied",
         [](K& k) { k.baslangic = k.bitis = QDate(2026, 2, 1); },
         "M01 M02 M03 M05 M06 M07 M08 M09 M10 M11 M12"},
        {"a code range includes both ends",
         [](K& k) {
             // B has M03, M08 and M12, and C has M04 and M09. M04 drops out by its kind, which
             // leaves four rows, ordered by date and not by stock: M09 of 1 March comes before M12
             // of 3 March.
             k.kodBas = QStringLiteral("B");
             k.kodBit = QStringLiteral("C");
         },
         "M03 M08 M09 M12"},
        {"a typed code meets its Turkish capitals",
         [](K& k) { k.kodBas = k.kodBit = QStringLiteral("iğne"); }, "M05"},
        {"quantities from 1,5 to 2.5",
         [](K& k) {
             // One end is typed with a comma and the other with a point, and both must be read as
             // decimals. The ends are included: M03 has exactly 1.5 and M12 exactly 2.5, with
             // M02's 2 between them.
             k.miktarBas = QStringLiteral("1,5");
             k.miktarBit = QStringLiteral("2.5");
         },
         "M02 M03 M12"},
        {"warehouse", [](K& k) { k.depo = 1; }, "M03 M07"},
        {"returns only", [](K& k) { k.iade = K::Iade::Olanlar; }, "M03"},
        {"no returns", [](K& k) { k.iade = K::Iade::Olmayanlar; }, "M01 M02 M05 M06 M07 M08 M09 M10 M11 M12"},
        {"stock group", [](K& k) { k.stokGrubu = 2; }, "M03 M08 M12"},
        {"manufacturer", [](K& k) { k.uretici = 1; }, "M01 M02 M10 M11"},
        {"special code 3 alone, typed in small letters",
         [](K& k) { k.ozelKod[2] = QStringLiteral("kırmızı"); }, "M01 M02 M10 M11"},
        {"special code 1 in capitals meets its small letters",
         [](K& k) { k.ozelKod[0] = QStringLiteral("IŞIK"); }, "M05"},
        {"group and special code together", [](K& k) {
             // Group 2 is held by stock B alone and KIRMIZI by stock A alone. The result is empty
             // only if the two conditions are joined by AND; with OR the rows of both stocks would
             // appear.
             k.stokGrubu = 2;
             k.ozelKod[2] = QStringLiteral("KIRMIZI");
         },
         ""},
        {"account typed in small letters", [](K& k) { k.cariKod = QStringLiteral("şirket1"); }, "M02"},
        {"currency", [](K& k) { k.paraBirimi = 1; }, "M11"},
        {"cost centre", [](K& k) { k.sMerkezi = 3; }, "M08"},
        {"a lot with a quote", [](K& k) { k.parti = QStringLiteral(" l'1 "); }, "M03"},
        {"a code with a quote finds nothing", [](K& k) { k.kodBas = k.kodBit = QStringLiteral("A' OR '1'='1"); },
         ""},
    };
    // Every case goes through the windowed list, the print-out and the totals, so a filter that is
    // applied in one of them and not in another fails here.
    for (const auto& d : durumlar) {
        const Kriter k = kriter(d.set);
        EXPECT_EQ(liste(k), d.beklenen) << d.ad;
        EXPECT_EQ(dokum(k), d.beklenen) << d.ad << " (print-out)";
        // The expected count is the number of documents in the text. Splitting an empty string
        // would give one empty part, so empty parts are skipped and the cases that list nothing
        // expect 0.
        EXPECT_EQ(GenelStokHareket::toplamlar(m_db, k).kayitSayisi,
                  QString::fromLatin1(d.beklenen).split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
            << d.ad;
    }
}

TEST_F(GeneralMovementsTest, ATypedQuantityThatIsNotANumberIsRefusedInTurkish)
{
    // A word, a number with two points and a number followed by a quote: the last two begin like
    // numbers, so reading only the leading digits is not enough to pass.
    for (const char* yazilan : {"abc", "1.2.3", "5'"}) {
        const Kriter k = kriter([&](Kriter& x) { x.miktarBit = QString::fromLatin1(yazilan); });
        try {
            GenelStokHareket::toplamlar(m_db, k);
            // Reached only if no exception was thrown. Other exception types are not caught here,
            // and they fail the test by themselves.
            ADD_FAILURE() << yazilan << " was taken";
        } catch (const stock::GenelHareketFiltreHatasi& e) {
            // The message has to name the box that was wrong. The text was put in miktarBit, so it
            // must speak of the end (Bitiş) of the quantity range.
            EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("Hareket Miktarı (Bitiş) Sayı Olmalıdır"))) << yazilan;
        }
    }
}

TEST_F(GeneralMovementsTest, TotalsSumEntriesAndExitsOfTheListedRows)
{
    // The eleven default rows. Entries are 50 + 200 + 30 + 0 + 29 + 18 + 12 = 339 and exits 0 + 0
    // + 50 + 10 = 60. The quantities add up to 46 regardless of direction, and realDurum() is
    // entries less exits, 279.
    const auto t = GenelStokHareket::toplamlar(m_db, kriter());
    EXPECT_EQ(t.kayitSayisi, 11);
    EXPECT_EQ(t.miktar.toString(2), QStringLiteral("46.00"));
    EXPECT_EQ(t.giris.toString(2), QStringLiteral("339.00"));
    EXPECT_EQ(t.cikis.toString(2), QStringLiteral("60.00"));
    EXPECT_EQ(t.realDurum().toString(2), QStringLiteral("279.00"));

    // Only exits: no entries, a negative result.
    const auto c = GenelStokHareket::toplamlar(m_db, kriter([](Kriter& k) { k.devir = k.giris = false; }));
    EXPECT_EQ(c.kayitSayisi, 4);
    EXPECT_EQ(c.giris.toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(c.realDurum().toString(2), QStringLiteral("-60.00"));

    // Nothing listed: every total is zero.
    const auto z = GenelStokHareket::toplamlar(m_db, kriter([](Kriter& k) { k.depo = 7; }));
    EXPECT_EQ(z.kayitSayisi, 0);
    EXPECT_EQ(z.miktar.toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(z.realDurum().toString(2), QStringLiteral("0.00"));

    // Large quantities and prices sum exactly (their products overflow the
    // engine's 64-bit numeric).
    exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, MIKTAR, "
                        "FIYAT) VALUES ('D', 'BUYUK', 0, 2, 1, '2026-05-01', '9000000.0001', '9000000.000001')"));
    const auto b = GenelStokHareket::toplamlar(m_db, kriter([](Kriter& k) { k.kodBas = k.kodBit = QStringLiteral("D"); }));
    EXPECT_EQ(b.giris.toString(), QStringLiteral("81000000000909.0000000001"));
}

// The engine sums the price in two parts (rounded to three decimals, and
// what the rounding left, up or down): prices with every decimal filled,
// halves rounded away, negative quantities and prices, and a sum past the
// engine's exact range all come out as the row-by-row sum does.
TEST_F(GeneralMovementsTest, TotalsOfAwkwardPricesAndHugeSumsMatchTheRowByRowSum)
{
    struct Satir {
        int tipi;
        const char* miktar;
        const char* fiyat;
    };
    // The expected sums are worked out by hand, so the two ways of summing are held to a fixed
    // value and not just to each other. In the first case 1234.567891 splits into 1234.568 and
    // -0.000109; in the second 0.9995 splits into 1.000 and -0.0005.
    const struct {
        const char* ad;
        std::vector<Satir> satirlar;
        const char* giris;
        const char* cikis;
    } durumlar[] = {
        {"every part of the price",
         {{1, "3.3333", "1234.567891"}, {1, "0.0001", "0.999999"}, {2, "7", "0.001001"}, {0, "2", "12"}},
         "4139.1852510702", "0.007007"},
        {"halves and prices rounded up",
         {{1, "3", "0.9995"}, {1, "1.0001", "12.345678"}, {2, "2", "2.0005"}}, "15.3454125678", "4.001"},
        {"negative quantities and prices",
         {{1, "-2.5", "10.000001"}, {1, "4", "-0.5005"}, {2, "-1", "-999.999999"}},
         "-27.0020025", "999.999999"},
        // Each row's amount whole in the engine's range, their sum past it:
        // summed by the price's parts.
        {"past the whole products' range",
         {{1, "1000", "500000.123457"}, {1, "1000", "500000.123457"}, {2, "1", "2"}},
         "1000000246.914", "2"},
        // Each row's amount the database takes; their sum overflows the
        // engine's exact sum, and the rows are summed here.
        {"past the engine's range",
         {{1, "1000000", "500000000.000001"}, {1, "1000000", "500000000.000001"}, {2, "1", "2"}},
         "1000000000000002", "2"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Clears the previous case's rows. The first time round it also removes the fixture's M06
        // and M07, which are of stock D, so that the row count can be compared with the case's own
        // rows.
        exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOKKODU = 'D'"));
        for (const Satir& r : d.satirlar)
            exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                "MIKTAR, FIYAT) VALUES ('D', 'T', 0, 2, ?, '2026-05-01', ?, ?)"),
                 {r.tipi, QString::fromLatin1(r.miktar), QString::fromLatin1(r.fiyat)});
        const Kriter k = kriter([](Kriter& x) { x.kodBas = x.kodBit = QStringLiteral("D"); });
        // The same criteria are summed in both ways, by the usual call and by the row-by-row one.
        const auto t = GenelStokHareket::toplamlar(m_db, k);
        const auto satirSatir = GenelStokHareket::satirSatirToplamlar(m_db, k);
        EXPECT_EQ(t.giris, *Decimal::parse(QString::fromLatin1(d.giris))) << t.giris.toString().toStdString();
        EXPECT_EQ(t.cikis, *Decimal::parse(QString::fromLatin1(d.cikis))) << t.cikis.toString().toStdString();
        EXPECT_EQ(t.giris, satirSatir.giris);
        EXPECT_EQ(t.cikis, satirSatir.cikis);
        EXPECT_EQ(t.miktar, satirSatir.miktar);
        EXPECT_EQ(t.kayitSayisi, int(d.satirlar.size()));
    }
    // Every filter case of the fixture: both ways agree.
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOKKODU = 'D' AND BELGENO = 'T'"));
    for (const Kriter& k : {kriter(), kriter([](Kriter& x) { x.devir = x.giris = false; }),
                            kriter([](Kriter& x) { x.turler.fill(false); }),
                            kriter([](Kriter& x) { x.stokGrubu = 2; })}) {
        const auto a = GenelStokHareket::toplamlar(m_db, k);
        const auto b = GenelStokHareket::satirSatirToplamlar(m_db, k);
        EXPECT_EQ(a.kayitSayisi, b.kayitSayisi);
        EXPECT_EQ(a.miktar, b.miktar);
        EXPECT_EQ(a.giris, b.giris);
        EXPECT_EQ(a.cikis, b.cikis);
    }
}

// The list's first window: the date index walked in its order, with no
// other index asked for a bitmap of the table first; a code that names one
// stock or one account walks that code's index in the list's order instead.
TEST_F(GeneralMovementsTest, TheFirstWindowWalksTheDateIndexOrTheOneCodesIndex)
{
    // Each case holds a pattern for the plan and whether the plan may sort. The patterns for a
    // single code are anchored with ^ and $, so the whole plan must be that one index walk; the
    // others only need the date index to appear.
    const struct {
        const char* ad;
        std::function<void(Kriter&)> set;
        const char* indeks; // the index the rows come from (a pattern)
        bool siralanir;
    } durumlar[] = {
        {"defaults (every kind box)", {}, "ORDER STOK_HAREKET_IDX4", false},
        {"one kind box",
         [](Kriter& k) {
             k.turler.fill(false);
             k.turler[Kriter::Fatura] = true;
         },
         "ORDER STOK_HAREKET_IDX4", false},
        {"a date range", [](Kriter& k) { k.tarihSiniri = true; }, "ORDER STOK_HAREKET_IDX4", false},
        {"a code range, the stock's lists, warehouse and direction",
         [](Kriter& k) {
             // A range whose ends differ does not name one stock, so the date index must still
             // lead, however many other filters are added to it.
             k.kodBas = QStringLiteral("A");
             k.kodBit = QStringLiteral("C");
             k.stokGrubu = 1;
             k.ozelKod[2] = QStringLiteral("K");
             k.depo = 1;
             k.giris = false;
         },
         "ORDER STOK_HAREKET_IDX4", false},
        {"one stock", [](Kriter& k) { k.kodBas = k.kodBit = QStringLiteral("iğne"); },
         "^PLAN \\(H ORDER STOK_HAREKET_LISTE_STOK\\)$", false},
        {"one account", [](Kriter& k) { k.cariKod = QStringLiteral("şirket1"); },
         "^PLAN \\(H ORDER STOK_HAREKET_CARI\\)$", false},
        {"one stock and one account", [](Kriter& k) {
             // With both codes given, the plan must walk the stock's index, and the account is
             // left as a condition on the rows found.
             k.kodBas = k.kodBit = QStringLiteral("a");
             k.cariKod = QStringLiteral("şirket1");
         },
         "^PLAN \\(H ORDER STOK_HAREKET_LISTE_STOK\\)$", false},
        // A code no movement holds: nothing to walk, its index answers.
        {"one stock without movements", [](Kriter& k) { k.kodBas = k.kodBit = QStringLiteral("yok"); },
         "INDEX \\(STOK_HAREKET_", true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QSqlQuery q(m_db);
        // The named parameters are turned into plain ? marks. The statement is only prepared, with
        // no values bound, since the plan is all that is looked at.
        ASSERT_TRUE(q.prepare(GenelStokHareket::ilkPencereSql(m_db, kriter(d.set))
                                  .replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"))))
            << q.lastError().text().toStdString();
        // simplified() trims the text and joins runs of white space and line breaks into single
        // spaces; the anchored patterns would not match otherwise.
        const QString plan = fbsql::statementPlan(q).simplified();
        EXPECT_TRUE(plan.contains(QRegularExpression(QString::fromUtf8(d.indeks)))) << plan.toStdString();
        // A sort would mean reading all matching rows before the first window could be shown. Only
        // the case of a code without movements may have one, as it has no rows to sort.
        EXPECT_EQ(plan.contains(QStringLiteral("SORT")), d.siralanir) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("STOK_HAREKET_IDX2"))) << plan.toStdString();
        // NATURAL in a Firebird plan means reading the table from end to end, which the table
        // under alias S must not need.
        EXPECT_FALSE(plan.contains(QStringLiteral("S NATURAL"))) << plan.toStdString();
    }
}

// One stock or one account is asked through the code's index as well as
// case-blind: codes that differ only in case, Turkish dotted and dotless
// letters among them, are listed exactly as the stored rows the case-blind
// comparison takes, in the list's order, and their neighbours are not.
TEST_F(GeneralMovementsTest, OneCodeListsTheStoredRowsItsCaseBlindComparisonTakes)
{
    // Beside the case pairs, the neighbours an accent makes in the column's order.
    const char* kodlar[] = {"ab", "AB", "Ab", "aB", "aa", "ABC", "AC", "ıi", "Iİ", "II", "ii", "İı", "ı", "I", "i", "İ",
                            "áb", "ÁB", "Áb"};
    int n = 0;
    // Nineteen codes get three rows each, C000 to C056, on nine days in turn. C000 of "ab" and
    // C009 of "aB" both fall on 1 April, so a search that takes both spellings must interleave
    // their rows; putting one spelling's rows after the other's would give the wrong order.
    for (const char* kod : kodlar) {
        const QString k = QString::fromUtf8(kod);
        addStock(k);
        for (int i = 0; i < 3; ++i, ++n)
            exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                "MIKTAR, FIYAT, CARIKOD) VALUES (?, ?, 0, 1, 1, ?, 1, 1, ?)"),
                 {k, QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')), QDateTime(QDate(2026, 4, 1 + n % 9), QTime(0, 0)),
                  k});
    }
    for (const char* yazilan :
         {"ab", "AB", "aB", "ıi", "II", "ii", "İİ", "ı", "i", "I", "abc", "ac", "zz", "ÁB", "áB"}) {
        const QString kod = QString::fromUtf8(yazilan);
        SCOPED_TRACE(yazilan);
        QStringList beklenen;
        {
            QSqlQuery q(m_db);
            // The expectation comes from the database's own comparison of the plain column,
            // without the index route under test. The prefix C keeps to the rows added here, since
            // the fixture's documents begin with M. For "zz" the list is empty and the filters
            // must give nothing too.
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT BELGENO FROM STOK_HAREKET WHERE STOKKODU COLLATE UNICODE_TR_CI "
                                                 "= ? AND BELGENO STARTING WITH 'C' ORDER BY TARIH, BELGENO, INDEXNO")));
            q.addBindValue(kod);
            ASSERT_TRUE(q.exec());
            while (q.next())
                beklenen << q.value(0).toString();
        }
        const std::string b = beklenen.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(liste(kriter([&](Kriter& k) { k.kodBas = k.kodBit = kod; })), b) << "stock";
        EXPECT_EQ(liste(kriter([&](Kriter& k) { k.cariKod = kod; })), b) << "account";
        EXPECT_EQ(dokum(kriter([&](Kriter& k) { k.cariKod = kod; })), b) << "account's print-out";
        EXPECT_EQ(GenelStokHareket::toplamlar(m_db, kriter([&](Kriter& k) { k.kodBas = k.kodBit = kod; })).kayitSayisi,
                  beklenen.size());
    }
}

// One stock's or one account's long history: its window statements walk
// the code's index in the list's order, forwards from the first row and
// backwards from the last, and together list every stored row once in the
// list's order (many rows share a date and a document, so the key decides).
// Once the movements hold a second code that differs in case alone, both
// codes' rows are read and sorted, still in date order.
TEST_F(GeneralMovementsTest, OneCodesLongHistoryIsWalkedInTheListsOrder)
{
    // The recursion gives 0 to 59, and the join with 0 to 49 makes X run from 0 to 2999. Document
    // and date repeat together every 600 values: X = 0 and X = 600 are both U0 on 1 January. Each
    // such pair thus has five rows, which only INDEXNO can put in order.
    exec(QStringLiteral(
        "INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, MIKTAR, FIYAT, CARIKOD) "
        "WITH RECURSIVE N AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 59) "
        "SELECT 'A', 'U' || MOD(X * 7, 40), 0, 1, 1, DATEADD(MOD(X * 13, 150) DAY TO TIMESTAMP '2026-01-01'), 1, 1, "
        "'ŞİRKET1' FROM (SELECT A.I * 50 + B.I AS X FROM N A JOIN N B ON B.I < 50)"));
    // The reference order, read in one go by a plain query. It leaves out kind 6 as the default
    // criteria do. The column name is placed in the text because a parameter cannot stand for a
    // column; the code is bound.
    auto sirali = [&](const QString& kolon, const QString& kod) {
        std::vector<std::string> v;
        for (const std::string& r :
             rows(QStringLiteral("SELECT INDEXNO FROM STOK_HAREKET WHERE %1 COLLATE UNICODE_TR_CI = ? "
                                 "AND ISLEMTURU <> 6 ORDER BY TARIH, BELGENO, INDEXNO")
                      .arg(kolon),
                  {kod}))
            v.push_back(r);
        return v;
    };
    auto okunan = [](const Dataset& ds) {
        std::vector<std::string> v;
        for (int r = 0; r < ds.recordCount(); ++r)
            v.push_back(ds.valueAt(r, ds.fieldIndex(QStringLiteral("INDEXNO"))).toString().toStdString());
        return v;
    };
    auto plan = [&](const Kriter& k) {
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.prepare(GenelStokHareket::ilkPencereSql(m_db, k)
                                  .replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"))));
        return fbsql::statementPlan(q).simplified().toStdString();
    };
    const struct {
        const char* ad;
        std::function<void(Kriter&)> set;
        QString kolon, kod;
        const char* plan;
    } durumlar[] = {
        {"one stock", [](Kriter& k) { k.kodBas = k.kodBit = QStringLiteral("a"); }, QStringLiteral("STOKKODU"),
         QStringLiteral("a"), "PLAN (H ORDER STOK_HAREKET_LISTE_STOK)"},
        {"one account", [](Kriter& k) { k.cariKod = QStringLiteral("şirket1"); }, QStringLiteral("CARIKOD"),
         QStringLiteral("şirket1"), "PLAN (H ORDER STOK_HAREKET_CARI)"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Kriter k = kriter(d.set);
        EXPECT_EQ(plan(k), d.plan);
        const auto beklenen = sirali(d.kolon, d.kod);
        // Guards against an empty comparison. Stock A has the 3000 new rows and four of the
        // fixture's; the account has the 3000 and M02, which makes 3001, just over the limit.
        ASSERT_GT(beklenen.size(), 3000u);
        Dataset ileri(m_db);
        GenelStokHareket::listeAc(ileri, k, 200);
        EXPECT_EQ(ileri.recordCount(), 200);
        while (GenelStokHareket::devamOku(ileri)) {
        }
        EXPECT_EQ(okunan(ileri), beklenen) << "forwards";
        Dataset geri(m_db);
        GenelStokHareket::listeAc(geri, k, 200);
        // Jumps to the end straight after the first window, so the last rows have to be read
        // without the ones between.
        geri.last();
        EXPECT_EQ(okunan(geri).back(), beklenen.back()) << "the last row";
        // Going to the first loaded row and one step back makes the dataset fetch what lies before
        // it. About sixteen windows of 200 cover the 3004 rows, so thirty steps are enough, and
        // the limit ends the loop if a step brings nothing.
        for (int i = 0; i < 30 && !geri.atTableStart(); ++i) {
            geri.setRecNo(0);
            geri.prior();
        }
        // The full comparison shows that the windows joined at the front leave no gap, repeat no
        // row and keep the order.
        EXPECT_EQ(okunan(geri), beklenen) << "backwards";
    }

    // A second stock that differs from A in case alone. Its one row is dated 15 February, in the
    // middle of A's dates, so it must be merged into place; rows appended code by code would fail
    // the last comparison.
    addStock(QStringLiteral("a"));
    exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, MIKTAR, "
                        "FIYAT) VALUES ('a', 'K1', 0, 1, 1, '2026-02-15 12:00', 1, 1)"));
    const Kriter iki = kriter([](Kriter& k) { k.kodBas = k.kodBit = QStringLiteral("A"); });
    EXPECT_NE(plan(iki).find("SORT"), std::string::npos) << plan(iki);
    Dataset ds(m_db);
    GenelStokHareket::listeAc(ds, iki, 200);
    while (GenelStokHareket::devamOku(ds)) {
    }
    EXPECT_EQ(okunan(ds), sirali(QStringLiteral("STOKKODU"), QStringLiteral("A")));
}

TEST_F(GeneralMovementsTest, ThePrintOutListsTheRowsWithTheirTextsAndTheFooter)
{
    Dataset ds(m_db);
    GenelStokHareket::dokumAc(ds, kriter());
    // The footer texts are handed in ready-made and only have to appear on the paper; the layout
    // is not asked to add anything up. The second is empty, like the page's LToplamTutar label.
    const report::RenderedDocument doc = report::layout(stock::genelStokHareketDokumu(
        QStringLiteral("DENEME FİRMA"), report::TableSource::fromDataset(ds),
        {QStringLiteral("Toplam Miktar : 46.00"), QString(), QStringLiteral("Giriş Toplam : 339.00"),
         QStringLiteral("Çıkış Toplam : 60.00"), QStringLiteral("Real Durum : 279.00")}));
    const QString all = sayfaMetinleri(doc);
    const QString cari = scalar(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = 'ŞİRKET1'")).toString();
    // An empty name would make the check below pass without proving anything, as contains() is
    // true for an empty string.
    ASSERT_FALSE(cari.isEmpty());
    for (const QString& beklenen :
         {QStringLiteral("DENEME FİRMA"), QStringLiteral("Genel Stok Hareket Listesi"), QStringLiteral("Tarih  :"),
          QStringLiteral("Sayfa 1"), QStringLiteral("Stok Kodu "), QStringLiteral("Birim Fiyat"),
          QStringLiteral("DEVİR"), QStringLiteral("GİRİŞ"), QStringLiteral("ÇIKIŞ"), QStringLiteral("Stokfişi"),
          QStringLiteral("Sarf"), QStringLiteral("Zai"), QStringLiteral("Sair"), QStringLiteral("Depo Aktar"),
          QStringLiteral("Üretim"), QStringLiteral("Adisyon"), QStringLiteral("Stok İĞNE"), cari,
          QStringLiteral("ŞUBE"), QStringLiteral("ADET"), QStringLiteral("31/01/2026"), QStringLiteral("200.00"),
          QStringLiteral("Toplam Miktar : 46.00"), QStringLiteral("Giriş Toplam : 339.00"),
          QStringLiteral("Çıkış Toplam : 60.00"), QStringLiteral("Real Durum : 279.00"),
          QStringLiteral("Listelenen Kayıt Sayısı :")})
        EXPECT_TRUE(all.contains(beklenen)) << beklenen.toStdString() << "\n" << all.toStdString();
    // The delivery slip's kind must not be printed, because the default criteria leave M04 out.
    EXPECT_FALSE(all.contains(QStringLiteral("Teslim Fişi"))) << all.toStdString();
}

// The page in a window of the screen's size, as the card hosts it.
TEST_F(GeneralMovementsTest, ThePageListsOnAskingOnlyAndOpensDocuments)
{
    MessageRecorder messages;
    QWidget window;
    window.resize(1366, 768);
    // The window owns the page and deletes it when the test ends.
    auto* page = new GenelStokHareketSayfasi(m_db, &window);
    page->setGeometry(0, 0, 1366, 768);
    QSignalSpy opened(page, &GenelStokHareketSayfasi::openDocument);
    window.show();
    EXPECT_LE(page->minimumSizeHint().width(), 1366);
    EXPECT_LE(page->minimumSizeHint().height(), 768);
    EXPECT_FALSE(page->movements().isActive()); // nothing read on opening

    page->Listele->click();
    EXPECT_EQ(page->movements().recordCount(), 11);
    EXPECT_EQ(page->LKayitSayisi->text(), QStringLiteral("L. Kayıt Sayısı : 11"));
    EXPECT_EQ(page->LToplamMiktar->text(), QStringLiteral("Toplam Miktar : 46.00"));
    EXPECT_EQ(page->LToplamTutar->text(), QString());
    EXPECT_EQ(page->LGirisToplam->text(), QStringLiteral("Giriş Toplam : 339.00"));
    EXPECT_EQ(page->LCikisToplam->text(), QStringLiteral("Çıkış Toplam : 60.00"));
    EXPECT_EQ(page->LRealDurum->text(), QStringLiteral("Real Durum : 279.00"));
    const QAbstractItemModel* m = page->Izgara->model();
    // Row 1 is M02, an entry of 2 at 100, so column 8 shows 200.00 and column 9 stays blank. Row 2
    // is M03, the fixture's one return, shown as "Evet" in column 14.
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QStringLiteral("Stok A"));
    EXPECT_EQ(m->data(m->index(1, 4)).toString(), QStringLiteral("Fatura"));
    EXPECT_EQ(m->data(m->index(1, 8)).toString(), QStringLiteral("200.00"));
    EXPECT_EQ(m->data(m->index(1, 9)).toString(), QString());
    EXPECT_EQ(m->data(m->index(2, 14)).toString(), QStringLiteral("Evet"));
    saveShot(&window, QStringLiteral("general_movements.png"));

    // A changed filter waits for "&Listele".
    page->Parti->setText(QStringLiteral("l'1"));
    EXPECT_EQ(page->movements().recordCount(), 11);
    page->Listele->click();
    ASSERT_EQ(page->movements().recordCount(), 1);
    page->openRow(0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), QStringLiteral("TF_Stok_Giris_Fisleri"));
    EXPECT_EQ(opened[0][1].toString(), QStringLiteral("M03"));

    // The kind buttons: all ticked, then inverted to none.
    page->Parti->clear();
    // One box is unticked first, so that the button has something to change and the check cannot
    // pass on the default state.
    page->Turler[0]->setChecked(false);
    page->TumunuSec->click();
    for (QCheckBox* c : page->Turler)
        EXPECT_TRUE(c->isChecked());
    page->SecimiCevir->click();
    for (QCheckBox* c : page->Turler)
        EXPECT_FALSE(c->isChecked());
    // With no kind ticked the delivery slip is listed as well, which gives twelve rows where the
    // defaults gave eleven.
    page->Listele->click();
    EXPECT_EQ(page->movements().recordCount(), 12);

    // A production row opens its production slip.
    page->openRow(9);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1][0].toString(), QStringLiteral("TF_Uretim_Fisi"));

    // A quantity that is not a number: a Turkish message, the list stays.
    page->MiktarBas->setText(QStringLiteral("on"));
    page->Listele->click();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("Sayı Olmalıdır"))) << messages.errors[0].toStdString();
    EXPECT_EQ(page->movements().recordCount(), 12);
}

// The stock range and the account are code boxes: a code typed shows its
// name, the picker beside each box writes code and name, and the list takes
// the codes.
TEST_F(GeneralMovementsTest, TheStockAndAccountFiltersTakeATypedOrPickedCode)
{
    MessageRecorder messages;
    int stokSecimi = 0, cariSecimi = 0;
    // Stands in for the picker window: it counts the call and answers at once. Only the code is
    // filled in, so the name shown beside the box has to come from the page's own lookup. The
    // account picker below returns code and name together.
    Pickers::registerWindow<stock::StockPicker>([&](const stock::StockPickerArgs&) {
        ++stokSecimi;
        stock::SecilenStok s;
        s.STOKKODU = QStringLiteral("B");
        return std::optional<stock::StokSecimi>(stock::StokSecimi{{s}, false});
    });
    Pickers::registerWindow<AccountPicker>([&](const NoPickerArgs&) {
        ++cariSecimi;
        return std::optional<AccountChoice>(AccountChoice{QStringLiteral("ŞİRKET1"), QStringLiteral("Şirket Bir")});
    });
    GenelStokHareketSayfasi page(m_db);
    page.show();

    page.KodBasSec->click();
    EXPECT_EQ(stokSecimi, 1);
    EXPECT_EQ(page.KodBas->text(), QStringLiteral("B"));
    EXPECT_EQ(page.AdBas->text(), QStringLiteral("Stok B")) << "the name read for the picked code";
    page.KodBit->setText(QStringLiteral("C"));
    // setText() does not emit editingFinished, which Qt sends when the user leaves the box or
    // presses Enter, so the test emits it to have the typed code looked up.
    emit page.KodBit->editingFinished();
    EXPECT_EQ(page.AdBit->text(), QStringLiteral("Stok C"));
    EXPECT_TRUE(page.AdBas->isReadOnly());
    page.Listele->click();
    // B and C without the order delivery slip M04.
    EXPECT_EQ(page.movements().recordCount(), 4);

    page.CariSec->click();
    EXPECT_EQ(cariSecimi, 1);
    EXPECT_EQ(page.CariKod->text(), QStringLiteral("ŞİRKET1"));
    EXPECT_EQ(page.CariAd->text(), QStringLiteral("Şirket Bir"));
    EXPECT_EQ(page.criteria().cariKod, QStringLiteral("ŞİRKET1"));
    // The stock range is still B to C, and the account's movement M02 is of stock A, so the two
    // filters together leave nothing.
    page.Listele->click();
    EXPECT_EQ(page.movements().recordCount(), 0) << "the account's only movement is of stock A";
    // With the start cleared the range is open below and ends at C. Stock A is inside again, and
    // M02 comes back.
    page.KodBas->clear();
    page.Listele->click();
    EXPECT_EQ(page.movements().recordCount(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty());

    // The registrations outlive this test, and their functions hold references to its local
    // counters, so they are replaced with empty ones before those go out of scope. The checks
    // above are all EXPECT, which lets the test reach these lines even after a failure.
    Pickers::registerWindow<stock::StockPicker>({});
    Pickers::registerWindow<AccountPicker>({});
}

} // namespace
} // namespace darvo::test
