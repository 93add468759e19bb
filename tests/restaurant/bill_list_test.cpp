// The bill list's condition: each criterion alone, the last day of a period
// whole, amounts compared as amounts (not as text), typed text kept a value;
// and the footer's total summed over the same condition.

#include "support/FirmTest.h"

#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonListesi.h"

namespace darvo::test {
namespace {

using namespace restaurant;

// Stores four bills and checks which of them a filter lists and what the footer adds up for the
// same filter. The fixture writes the bills together with their items and lines, and its helper
// opens the list and reduces it to the bill numbers in display order. The first test drives both
// the list and the total from one table of cases, so a condition applied to one and not the other
// shows up as a mismatch. The second stops earlier, at the building of the condition, and reads no
// bills.
class BillListTest : public FirmTest {
protected:
    void SetUp() override
    {
        // The base comes first: the inserts below already run on the database it prepares.
        FirmTest::SetUp();
        // Each bill is one line of one item at its price, so the stored
        // total is the same whether the database recomputes it or not.
        const struct {
            const char* seri;
            int no;
            QDateTime tarih;
            // Amounts stay text up to the insert, so 33.34 passes through no binary floating point
            // value on the way.
            const char* tutar;
        } fisler[] = {
            {"A", 1, {QDate(2026, 3, 1), QTime(0, 0)}, "10.00"},
            {"A", 2, {QDate(2026, 3, 31), QTime(23, 59)}, "33.34"},
            {"A", 10, {QDate(2026, 4, 1), QTime(0, 0)}, "100.00"},
            {"B", 1, {QDate(2026, 3, 15), QTime(12, 0)}, "1250.50"},
        };
        int n = 0;
        for (const auto& f : fisler) {
            // A separate item per bill, U1 to U4, because the price belongs to the item and the
            // four prices differ.
            const QString kod = QStringLiteral("U%1").arg(++n);
            exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) "
                                "VALUES (?, ?, ?, 1)"),
                 {kod, kod, QString::fromLatin1(f.tutar)});
            // FIS_NO is left out here although the tests read it: it comes back made of FIS_SOL
            // and FIS_SAG, so 'A' and 10 read as "A10". The returned key ties the line below to
            // its bill.
            const qint64 key = scalar(QStringLiteral("INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, ARA_TOPLAM, "
                                                     "TUTAR, ACIKLAMA) VALUES (?, ?, ?, ?, ?, 'x') RETURNING INDEXNO"),
                                      {QString::fromLatin1(f.seri), f.no, f.tarih, QString::fromLatin1(f.tutar),
                                       QString::fromLatin1(f.tutar)})
                                   .toLongLong();
            exec(QStringLiteral("INSERT INTO ADISYON_FIS_AYRINTI (LINEINDEX, STOK, FIYAT, MIKTAR, TOPLAMFIYAT) "
                                "VALUES (?, ?, ?, 1, ?)"),
                 {key, kod, QString::fromLatin1(f.tutar), QString::fromLatin1(f.tutar)});
        }
    }
    // Keeps the order in which the list delivers its rows, so a comparison with the result checks
    // the sorting too. An empty list gives an empty QStringList.
    QStringList listed(const AdisyonListeFiltresi& f)
    {
        Dataset ds(m_db);
        adisyonListesiniAc(ds, f);
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, ds.fieldIndex(QStringLiteral("FIS_NO"))).toString().trimmed();
        return out;
    }
};

TEST_F(BillListTest, EachCriterionTheWholeLastDayAndAmountsAsAmounts)
{
    const QDate mart1(2026, 3, 1), mart31(2026, 3, 31);
    struct Case {
        const char* ne;
        AdisyonListeFiltresi f;
        QStringList fisler; // in FIS_NO order, newest number first
        const char* toplam;
    };
    const auto no = [](const char* a, const char* b) {
        AdisyonListeFiltresi f;
        f.noBaslangic = QString::fromUtf8(a);
        f.noBitis = QString::fromUtf8(b);
        return f;
    };
    // The dates are filled in even when the box is not ticked, which lets a case show that the
    // tick alone switches the limit on.
    const auto tarih = [](bool tik, QDate a, QDate b) {
        AdisyonListeFiltresi f;
        f.tarihSiniri = tik;
        f.baslangic = a;
        f.bitis = b;
        return f;
    };
    const auto tutar = [](const char* alt, const char* ust) {
        AdisyonListeFiltresi f;
        f.tutarAlt = QString::fromUtf8(alt);
        f.tutarUst = QString::fromUtf8(ust);
        return f;
    };
    // The totals are sums of the stored amounts: all four give 10.00 + 33.34 + 100.00 + 1250.50 =
    // 1393.84. The upper bound "1.250,49" reads as 1250.49, one kuruş below B1, so B1 drops out
    // and 143.34 remains. The typed quote sorts after "A1" and before "A10", which is why only A1
    // is missing there.
    const Case cases[] = {
        {"nothing", {}, {"B1", "A2", "A10", "A1"}, "1393.84"},
        {"numbers as text: A10 lies between A1 and A2", no("A1", "A2"), {"A2", "A10", "A1"}, "143.34"},
        {"from a number only", no("A2", ""), {"B1", "A2"}, "1283.84"},
        {"March: the 31st at 23:59 in, April 1st out", tarih(true, mart1, mart31), {"B1", "A2", "A1"}, "1293.84"},
        {"a period not ticked lists all", tarih(false, mart31, mart31), {"B1", "A2", "A10", "A1"}, "1393.84"},
        {"one day", tarih(true, mart31, mart31), {"A2"}, "33.34"},
        {"lower amount: 100.00 is above 33.34", tutar("33.34", ""), {"B1", "A2", "A10"}, "1383.84"},
        {"upper amount, program's form, bound included", tutar("", "1,250.50"), {"B1", "A2", "A10", "A1"},
         "1393.84"},
        {"upper amount, Turkish form", tutar("", "1.250,49"), {"A2", "A10", "A1"}, "143.34"},
        {"both amounts", tutar("12,5", "100"), {"A2", "A10"}, "133.34"},
        {"0 is no bound", tutar("0", "0,00"), {"B1", "A2", "A10", "A1"}, "1393.84"},
        {"a quote is a value", no("A1' OR '1'='1", ""), {"B1", "A2", "A10"}, "1383.84"},
    };
    for (const Case& c : cases) {
        QStringList beklenen;
        for (const QString& s : c.fisler)
            beklenen << s;
        EXPECT_EQ(listed(c.f), beklenen) << c.ne;
        EXPECT_EQ(adisyonListeToplami(m_db, c.f), *Decimal::parse(c.toplam)) << c.ne;
    }
    // None of the texts above, the one with the quotes included, has changed the stored bills.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "4");
}

TEST_F(BillListTest, AnAmountThatIsNoAmountIsRefused)
{
    // "1 2" is in the list because dropping the blank would turn it into 12.
    for (const char* metin : {"abc", "12a", "1 2"}) {
        AdisyonListeFiltresi f;
        f.tutarAlt = QString::fromLatin1(metin);
        // The refusal comes while the condition is being built, before a dataset or a query is
        // involved.
        EXPECT_THROW(adisyonListeKosulu(f), AdisyonHatasi) << metin;
    }
}

} // namespace
} // namespace darvo::test
