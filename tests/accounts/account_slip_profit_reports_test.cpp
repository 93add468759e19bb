// The slip reports, the profit per account and the general activity report
// against a small firm: collection and payment slips of three accounts (one
// line in dollars), sales lines with VAT and in dollars, movements of every
// kind; rows and printed totals against figures worked out here.

#include "AccountSlipFirm.h"

#include "accounts/CariFisRaporlari.h"
#include "accounts/CariKarRaporlari.h"
#include "accounts/forms/TF_Cari_Bordro_Kriter.h"
#include "accounts/forms/TF_Cari_Kriter3.h"
#include "accounts/forms/TF_Cari_Kriter4.h"
#include "report/Report.h"
#include "report/ValueFormat.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace darvo::test {
namespace {

// The parse result is dereferenced without a check, so callers must pass a well-formed number such
// as "324.567". Decimal keeps the expected figures free of binary rounding.
Decimal dec(const char* s)
{
    return *Decimal::parse(s);
}

// Expected amounts go through the report formatter itself, so the comparisons follow its
// separators instead of ones typed into each test.
QString para(const char* s)
{
    return report::formatNumber(dec(s), QStringLiteral(",0.00"));
}

// Every page's text, one band row a line.
QString metni(const report::Report& r)
{
    // Laying out the report here means that a test reading text through this helper also checks
    // for cut-off text. The check is an EXPECT, so the text is still returned when it fails.
    const report::RenderedDocument d = report::layout(r);
    // Every title and figure is printed whole.
    EXPECT_EQ(test::kesilenMetinler(d), QStringList()) << r.title.toStdString();
    QString t;
    // The newline after each page keeps the last row of one page from running into the first row
    // of the next.
    for (int i = 0; i < d.pageCount(); ++i)
        t += d.pageText(i) + QLatin1Char('\n');
    return t;
}

// The printed line that starts with `baslik` (after blanks), empty when none.
QString satiri(const QString& metin, const QString& baslik)
{
    // The first matching line wins. The second condition finds a label further along a row, and
    // simplified() reduces runs of blanks to one, so expected strings are written with single
    // spaces.
    for (const QString& l : metin.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(baslik) || l.contains(QStringLiteral(" ") + baslik))
            return l.simplified();
    return {};
}

// A cell as text: numbers without trailing zeros, whatever type the driver gave.
QString hucre(const QVariant& v)
{
    // A null gets its own mark, so it cannot pass for an empty text or a zero in a comparison.
    if (v.isNull())
        return QStringLiteral("<null>");
    // A plain date is widened to midnight, so date and timestamp columns come out in the same ISO
    // form.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime().toString(Qt::ISODate);
    QString t = v.typeId() == QMetaType::QString ? v.toString().trimmed() : report::formatValue(v);
    // Only digits with a decimal point match. Codes such as A1 and whole numbers such as 100 are
    // left alone, so the 100 keeps its zeros.
    static const QRegularExpression sayi(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (sayi.match(t).hasMatch()) {
        // Zeros go first and then a bare point: "100.00" becomes "100." and then "100", while
        // "186.10" stops at "186.1".
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

// Makes one string for each record, with the fields in the order asked for, as in "A1|10|324.57".
// The records keep the dataset's order, so comparing the whole vector checks the sorting as well
// as the contents.
std::vector<std::string> alanlar(const Dataset& ds, const QStringList& adlar)
{
    std::vector<std::string> out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        QStringList h;
        for (const QString& a : adlar)
            h << hucre(ds.valueAt(i, ds.fieldIndex(a)));
        out.push_back(h.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// Fixture for the tests below. SetUp adds only an account and a special code; each test then loads
// the slips, sales or movements it needs through fisler(), satislar() or hareketler(), so the
// expected rows of one test do not depend on the data of another.
class SlipProfitReportsTest : public AccountSlipFirm {
protected:
    void SetUp() override
    {
        // The base firm has to stand before the extra rows are added. C3 joins C1 and C2, which
        // the tests use without inserting them here, and code X is the one given to slip A1 and
        // picked in the slip window.
        AccountSlipFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C3', 'Üçüncü')"));
        exec(QStringLiteral("INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('X')"));
    }

    // Inserts a slip header and returns its INDEXNO, which the line helpers need to attach lines
    // to it. `tip` is 1 for a collection and 2 for a payment; `seri` and `no` together give the
    // slip number, so "A" and 1 read back as A1. Without a special code the column is null.
    qint64 fis(int tip, const QString& cari, const QString& when, const QString& seri, qint64 no,
               const QVariant& ozelKod = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG, "
                                         "ACIKLAMA, OZELKOD) VALUES (?, ?, ?, ?, ?, 'NOT', ?) RETURNING INDEXNO"),
                          {tip, cari, QDateTime::fromString(when, Qt::ISODate), seri, no, ozelKod});
        // A header that returned no row gives -1 and does not stop the test at this point.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A debit/credit note line (kind 3) in `pb` at `kur`.
    void dekont(qint64 fisNo, const char* tutar, int pb = 0, const char* kur = "1") const
    {
        // The new line points to its slip through LINEINDEX. The amount and the rate are bound as
        // text, so no floating-point value comes between the literal and the database.
        exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, PARABIRIMI, PARAKUR) "
                            "VALUES (?, 3, ?, ?, ?, ?)"),
             {fisNo, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QString::fromLatin1(tutar), pb, QString::fromLatin1(kur)});
    }

    // Collections: C1 100 + $10 at 32.4567 (324.57), C2 70 and C3 30 on the
    // 12th; payments: C1 50, C2 100. C1 ends creditor, C2 debtor.
    void fisler()
    {
        // The key is kept because this slip gets two lines, one in lira and one in dollars. 10 x
        // 32.4567 is 324.567, kept as 324.57, which makes the slip 424.57.
        const qint64 s1 = fis(1, QStringLiteral("C1"), QStringLiteral("2026-03-10T09:00:00"), QStringLiteral("A"), 1,
                              QStringLiteral("X"));
        line(s1, 0, "100.00");
        dekont(s1, "10.00", 1, "32.4567");
        dekont(fis(2, QStringLiteral("C1"), QStringLiteral("2026-03-11T09:00:00"), QStringLiteral("B"), 1), "50.00");
        // The late hour matters: A2 at 23:30 must still be listed before A3 at 10:00 on the same
        // day, which holds only if the time of day plays no part in the order.
        dekont(fis(1, QStringLiteral("C2"), QStringLiteral("2026-03-12T23:30:00"), QStringLiteral("A"), 2), "70.00");
        dekont(fis(1, QStringLiteral("C3"), QStringLiteral("2026-03-12T10:00:00"), QStringLiteral("A"), 3), "30.00");
        // With 100 paid and 70 collected, C2 ends 30 in debit.
        dekont(fis(2, QStringLiteral("C2"), QStringLiteral("2026-03-13T10:00:00"), QStringLiteral("B"), 2), "100.00");
    }

    // Builds the criteria from key and value pairs. Keys that are not given stay unset, which is
    // how the tests ask for a report without that restriction.
    report::Criteria secim(std::initializer_list<std::pair<const char*, QVariant>> d) const
    {
        report::Criteria c;
        for (const auto& [k, v] : d)
            c.set(QString::fromLatin1(k), v);
        return c;
    }

    // Opens the chosen report and reduces it to comparable strings. The list gives one row per
    // slip with its account; the detail gives one row per slip line with the amount in its own
    // currency and in lira, so A1 appears once in the first and twice in the second.
    std::vector<std::string> fisSatirlari(CariFisRaporu tur, const report::Criteria& c) const
    {
        Dataset ds(m_db);
        cariFisRaporunuAc(ds, tur, c);
        return tur == CariFisRaporu::Liste ? alanlar(ds, {QStringLiteral("BORDRONO"), QStringLiteral("CARIKOD")})
                                           : alanlar(ds, {QStringLiteral("BORDRONO"), QStringLiteral("TUTARI"),
                                                          QStringLiteral("TL_TUTARI")});
    }

    // ---- stock lines for the profit report ----
    void stok(const QString& kod) const
    {
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
             {kod, QStringLiteral("Stok ") + kod});
    }
    // Adds one stock movement with its costs. `fiyat` is the price with VAT in the line's currency
    // and `kurFiyat` the price without it; the report's sale price is the latter times the rate,
    // as in 10 x 32.4567 = 324.567. The currency is derived from the text of `kur`: exactly "1"
    // means lira (0), anything else currency 1, so "1.0" would count as foreign.
    void satis(const QString& stokKod, const QString& cari, int tipi, int islemTuru, const QString& when,
               const char* miktar, const char* fiyat, const char* kurFiyat, const char* kur, int kar,
               const char* ort, const char* son) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, "
                                         "CARIKOD, MIKTAR, FIYAT, KUR_FIYAT, PARABIRIMI, PARAKUR, KAR) "
                                         "VALUES (?, 'F-1', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {stokKod, islemTuru, tipi, QDateTime::fromString(when, Qt::ISODate), cari,
                           QString::fromLatin1(miktar), QString::fromLatin1(fiyat), QString::fromLatin1(kurFiyat),
                           QString::fromLatin1(kur) == QLatin1String("1") ? 0 : 1, QString::fromLatin1(kur), kar});
        // Inside a helper a failed ASSERT leaves only the helper, not the calling test. It keeps
        // the update below from reading a key that was never returned.
        ASSERT_TRUE(q.next());
        // The two costs are written in a second statement, against the key the insert returned.
        // `ort` is the cost the report uses for choice 0 and `son` the one for choice 1.
        exec(QStringLiteral("UPDATE STOK_HAREKET SET MALIYETORT = ?, SONMALIYET = ? WHERE INDEXNO = ?"),
             {QString::fromLatin1(ort), QString::fromLatin1(son), q.value(0)});
    }
    // P1: 3 x 118 with VAT (100 without) costing 60 / 70, 2 x 50 at no
    // cost late on the 31st; P2: 1.5 x $10 at 32.4567 (324.567) costing
    // 200.5 / 300. Left out: a return (KAR 0), a purchase, a dispatch note
    // and a sale on 1 April.
    void satislar()
    {
        // P1 carries an address because the printed report is searched for it; P2 has only a name.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, ISTEL) "
                            "VALUES ('P1', 'Alfa Ltd', 'Atatürk Cad. 5', '0212 555')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('P2', 'Beta AŞ')"));
        stok(QStringLiteral("A1"));
        stok(QStringLiteral("A2"));
        stok(QStringLiteral("Z9"));
        satis(QStringLiteral("A1"), QStringLiteral("P1"), 2, 1, QStringLiteral("2026-03-05T10:00:00"), "3", "118", "100",
              "1", 1, "60", "70");
        // At 23:00 on the last day of the range, this sale is counted only if the end date covers
        // the whole day. Its zero costs also exercise the profit rate without a cost.
        satis(QStringLiteral("A1"), QStringLiteral("P1"), 2, 2, QStringLiteral("2026-03-31T23:00:00"), "2", "50", "50",
              "1", 1, "0", "0");
        satis(QStringLiteral("A2"), QStringLiteral("P2"), 2, 1, QStringLiteral("2026-03-20T10:00:00"), "1.5", "12", "10",
              "32.4567", 1, "200.5", "300");
        // Otherwise an ordinary March sale of P1, so only KAR 0 can keep it out of the rows.
        satis(QStringLiteral("A1"), QStringLiteral("P1"), 2, 1, QStringLiteral("2026-03-06T10:00:00"), "1", "118", "100",
              "1", 0, "60", "70");
        // TIPI 1 marks the purchase. KAR is 1 here, so that flag alone is not enough to let a line
        // in.
        satis(QStringLiteral("A1"), QStringLiteral("P1"), 1, 1, QStringLiteral("2026-03-02T10:00:00"), "10", "60", "60",
              "1", 1, "60", "60");
        // ISLEMTURU 0 is what sets this one apart from the sales with 1 and 2.
        satis(QStringLiteral("A1"), QStringLiteral("P1"), 2, 0, QStringLiteral("2026-03-07T10:00:00"), "1", "100", "100",
              "1", 1, "60", "70");
        // Midnight on 1 April is the first moment outside the March range. The same line is
        // expected when no dates are given, with a profit of 100 - 10 = 90.
        satis(QStringLiteral("Z9"), QStringLiteral("P2"), 2, 2, QStringLiteral("2026-04-01T00:00:00"), "1", "100", "100",
              "1", 1, "10", "10");
    }

    // ---- account movements for the activity report ----
    void hareket(const QString& cari, const QString& when, int islemKodu, int tipi, const char* borc,
                 const char* alacak, const QString& dosya) const
    {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, DOSYANO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {cari, QDateTime::fromString(when, Qt::ISODate), islemKodu, tipi, QString::fromLatin1(borc),
              QString::fromLatin1(alacak), dosya});
    }
    // Loads movements whose kinds lie on both sides of the limit set by the fourteen kind boxes:
    // 13 is the last kind with a box and 14 the first without one. TIPI is 1 on the credit rows
    // and 2 on the debit rows, apart from the opening row with 0.
    void hareketler()
    {
        hareket(QStringLiteral("C1"), QStringLiteral("2026-01-01T00:00:00"), 0, 0, "10", "0", QStringLiteral("D"));
        // Two at the same moment, written out of number order.
        hareket(QStringLiteral("C1"), QStringLiteral("2026-02-01T10:00:00"), 1, 2, "500", "0", QStringLiteral("S2"));
        // It shares its moment with S2 above but is expected before it, so DOSYANO settles the tie
        // and neither the insertion order nor the kind does.
        hareket(QStringLiteral("C1"), QStringLiteral("2026-02-01T10:00:00"), 4, 1, "0", "200", QStringLiteral("S1"));
        hareket(QStringLiteral("C1"), QStringLiteral("2026-02-02T10:00:00"), 14, 1, "0", "40", QStringLiteral("G"));
        hareket(QStringLiteral("C2"), QStringLiteral("2026-02-03T10:00:00"), 13, 2, "25", "0", QStringLiteral("K"));
        hareket(QStringLiteral("C2"), QStringLiteral("2026-02-04T10:00:00"), 20, 1, "0", "60", QStringLiteral("T"));
        hareket(QStringLiteral("C3"), QStringLiteral("2026-02-05T10:00:00"), 30, 2, "5", "0", QStringLiteral("X"));
    }
    // The kind and file number in each string identify a movement, so the expected vectors show
    // which rows passed the filter and in what order.
    std::vector<std::string> faaliyet(const report::Criteria& k) const
    {
        Dataset ds(m_db);
        cariFaaliyetRaporunuAc(ds, k);
        return alanlar(ds, {QStringLiteral("CARIKOD"), QStringLiteral("ISLEMKODU"), QStringLiteral("DOSYANO")});
    }
    // The activity window's boxes all ticked.
    static report::Criteria hepsiIsaretli()
    {
        report::Criteria c;
        // Both lists are read by position: entry i of "turu" stands for movement kind i, and entry
        // i of "tipi" for TIPI i. The lengths 3 and 14 must match the number of boxes.
        c.set(QStringLiteral("tipi"), QVariantList(3, true));
        c.set(QStringLiteral("turu"), QVariantList(14, true));
        return c;
    }
};

// ---------------------------------------------------------------- slips

TEST_F(SlipProfitReportsTest, SlipReportsChooseAccountsKindDatesAndCodes)
{
    fisler();
    // The slips' own totals in lira, as the database keeps them.
    EXPECT_EQ(one(QStringLiteral("SELECT BORDRONO, TOPLAMTUTAR FROM CARI_BORDRO WHERE BORDRONO = 'A1'")), "A1|424.57");
    // C1 is creditor (50 - 424.57), C2 debtor (100 - 70).
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, SIGN(BAKIYE) FROM CARI_BASLIK WHERE CARIKOD IN ('C1', 'C2') ORDER BY 1")),
              (std::vector<std::string>{"C1|-1", "C2|1"}));

    using V = std::vector<std::string>;
    const QVariant c1 = QStringLiteral("C1"), c2 = QStringLiteral("C2");
    // Each case holds one selection with the rows expected from both reports. The creditor case
    // stops at C2 because C3, with only a collection, would be a creditor too. Asking for debtors
    // and creditors together finds nothing, since no balance is both, and the code with quotes
    // must be compared as plain text, which matches no slip.
    struct Durum {
        const char* ad;
        report::Criteria kriter;
        V liste, detay;
    } durumlar[] = {
        // A slip keeps its day only: A2 and A3 share the 12th, in number order.
        {"hepsi", {}, V{"A1|C1", "B1|C1", "A2|C2", "A3|C3", "B2|C2"},
         V{"A1|100|100", "A1|10|324.57", "B1|50|50", "A2|70|70", "A3|30|30", "B2|100|100"}},
        {"C1-C2 tahsilat", secim({{"cari.from", c1}, {"cari.to", c2}, {"fisturu", 1}}), V{"A1|C1", "A2|C2"},
         V{"A1|100|100", "A1|10|324.57", "A2|70|70"}},
        {"tediye", secim({{"fisturu", 2}}), V{"B1|C1", "B2|C2"}, V{"B1|50|50", "B2|100|100"}},
        {"borçlular", secim({{"borc", true}, {"cari.to", c2}}), V{"A2|C2", "B2|C2"}, V{"A2|70|70", "B2|100|100"}},
        {"alacaklılar", secim({{"alacak", true}, {"cari.to", c2}}), V{"A1|C1", "B1|C1"},
         V{"A1|100|100", "A1|10|324.57", "B1|50|50"}},
        {"ikisi birden", secim({{"borc", true}, {"alacak", true}}), V{}, V{}},
        // Both ends count: the 11th and the 12th.
        {"11-12 Mart",
         secim({{"tarih", true}, {"tarih.from", QDate(2026, 3, 11)}, {"tarih.to", QDate(2026, 3, 12)}}),
         V{"B1|C1", "A2|C2", "A3|C3"}, V{"B1|50|50", "A2|70|70", "A3|30|30"}},
        {"özel kod X", secim({{"bordroozelkod", QStringLiteral("X")}}), V{"A1|C1"},
         V{"A1|100|100", "A1|10|324.57"}},
        {"tırnaklı kod", secim({{"bordroozelkod", QStringLiteral("X' OR 'a'='a")}}), V{}, V{}},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case name
    // tells which one failed.
    for (const Durum& d : durumlar) {
        EXPECT_EQ(fisSatirlari(CariFisRaporu::Liste, d.kriter), d.liste) << d.ad;
        EXPECT_EQ(fisSatirlari(CariFisRaporu::Detayli, d.kriter), d.detay) << d.ad;
    }
}

// The two reports label their totals differently, "TOPLAM :" and "Genel Toplam :", but must reach
// the same figures from slips on one side and slip lines on the other.
TEST_F(SlipProfitReportsTest, ListAndDetailPrintTheSameTotalsOfTheChosenKind)
{
    fisler();
    const QVariant c1 = QStringLiteral("C1"), c2 = QStringLiteral("C2");
    // C1 and C2: collections 100 + 324.57 + 70, payments 50 + 100.
    const report::Report tahsilatListe =
        cariFisRaporu(m_db, CariFisRaporu::Liste, secim({{"cari.from", c1}, {"cari.to", c2}, {"fisturu", 1}}));
    const report::Report tahsilatDetay =
        cariFisRaporu(m_db, CariFisRaporu::Detayli, secim({{"cari.from", c1}, {"cari.to", c2}, {"fisturu", 1}}));
    // The whole line is compared, so with one kind chosen a second figure beside the collections
    // would fail the test.
    EXPECT_EQ(satiri(metni(tahsilatListe), QStringLiteral("TOPLAM :")), QStringLiteral("TOPLAM : ") + para("494.57"));
    EXPECT_EQ(satiri(metni(tahsilatDetay), QStringLiteral("Genel Toplam :")),
              QStringLiteral("Genel Toplam : ") + para("494.57"));

    const report::Report liste = cariFisRaporu(m_db, CariFisRaporu::Liste, secim({{"cari.from", c1}, {"cari.to", c2}}));
    const report::Report detay = cariFisRaporu(m_db, CariFisRaporu::Detayli, secim({{"cari.from", c1}, {"cari.to", c2}}));
    // Without a kind the total line carries two figures, collections first and payments second.
    const QString ikisi = para("494.57") + QLatin1Char(' ') + para("150.00");
    EXPECT_EQ(satiri(metni(liste), QStringLiteral("TOPLAM :")), QStringLiteral("TOPLAM : ") + ikisi);
    EXPECT_EQ(satiri(metni(detay), QStringLiteral("Genel Toplam :")), QStringLiteral("Genel Toplam : ") + ikisi);
    // The stored slip totals say the same.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(TOPLAMTUTAR) FROM CARI_BORDRO WHERE BORDROTIPI = 1 AND CARIKOD <= 'C2'")),
              "494.57");

    const QString t = metni(detay);
    EXPECT_TRUE(t.contains(QStringLiteral("CARİ FİŞ DETAYLI")));
    // The dollar line prints its own amount and currency.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("A1 .* 10\\.00 USD")))) << t.toStdString();
    // The three blanks are matched as printed, because this searches the raw page text and not a
    // line simplified by satiri().
    EXPECT_TRUE(metni(liste).contains(QStringLiteral("C1   Işık Ticaret")));
}

// ---------------------------------------------------------------- profit

TEST_F(SlipProfitReportsTest, ProfitLinesAndTotalsOfBothCosts)
{
    satislar();
    // Criteria for March with the given cost choice. The account key is set in every case; an
    // empty text there means all accounts, which is why the cases below expect both P1 and P2.
    const auto kriter = [&](int maliyet, const QVariant& cari = {}) {
        return secim({{"tarih", true},
                      {"tarih.from", QDate(2026, 3, 1)},
                      {"tarih.to", QDate(2026, 3, 31)},
                      {"maliyet", maliyet},
                      {"cari", cari.isValid() ? cari : QVariant(QString())}});
    };
    using V = std::vector<std::string>;
    const QStringList kolonlar{QStringLiteral("CARIKOD"), QStringLiteral("STOKKODU"), QStringLiteral("SATIS_FIYATI"),
                               QStringLiteral("BIRIM_MALIYET"), QStringLiteral("BIRIM_KAR"), QStringLiteral("SATIR_KAR")};
    // Expected rows and totals for one cost choice. With choice 0 the sales come to 300 + 100 +
    // 486.8505 = 886.85, the costs to 180 + 0 + 300.75 = 480.75, and the profit to 406.10. With
    // choice 1 the costs are 210 + 0 + 450 = 660.00. P1's sale on the 31st comes before P2's on
    // the 20th, so the account sorts ahead of the date.
    struct Durum {
        int maliyet;
        V satirlar;
        const char *fiyat, *tutar, *kar;
    } durumlar[] = {
        // 3 x (100 - 60); 2 x 50 at no cost; 1.5 x (324.567 - 200.5) = 186.1005.
        {0, V{"P1|A1|100|60|40|120", "P1|A1|50|0|50|100", "P2|A2|324.567|200.5|124.067|186.1"}, "886.85", "480.75",
         "406.10"},
        {1, V{"P1|A1|100|70|30|90", "P1|A1|50|0|50|100", "P2|A2|324.567|300|24.567|36.85"}, "886.85", "660.00",
         "226.85"},
    };
    for (const Durum& d : durumlar) {
        const report::Criteria k = kriter(d.maliyet);
        Dataset ds(m_db);
        cariKarSatirlariniAc(ds, k);
        EXPECT_EQ(alanlar(ds, kolonlar), d.satirlar) << d.maliyet;
        const CariKarToplami t = cariKarToplami(m_db, k);
        // Decimals are compared exactly, so the totals must already be rounded to two places:
        // 886.8505 would not equal 886.85.
        EXPECT_EQ(t.fiyat, dec(d.fiyat)) << d.maliyet;
        EXPECT_EQ(t.maliyet, dec(d.tutar)) << d.maliyet;
        EXPECT_EQ(t.kar, dec(d.kar)) << d.maliyet;
        const QString yazi = metni(cariKarRaporu(m_db, kriter(d.maliyet)));
        // The row count and the three totals share one printed line, so this single comparison
        // covers them all, including their order: sales, cost, profit.
        EXPECT_EQ(satiri(yazi, QStringLiteral("Satır Sayısı :")),
                  QStringLiteral("Satır Sayısı : 3 Alt Toplamlar : %1 %2 %3").arg(para(d.fiyat), para(d.tutar), para(d.kar)))
            << yazi.toStdString();
    }
    // The rate: 40 x 100 / 60 and 30 x 100 / 70; 0 without a cost.
    EXPECT_EQ(report::formatNumber(karOrani(dec("40"), dec("60")), QStringLiteral("'%' ###,##0.##")),
              QStringLiteral("% 66.67"));
    // 3000 / 70 is 42.857..., so the result is rounded to two places before the comparison.
    EXPECT_EQ(karOrani(dec("30"), dec("70")).round(2), dec("42.86"));
    EXPECT_EQ(karOrani(dec("50"), dec("0")), Decimal());
    // A negative cost gives 0 just as a missing one does, so no rate is worked out from it.
    EXPECT_EQ(karOrani(dec("50"), dec("-1")), Decimal());

    // One account; the stock range; without dates the April sale comes in.
    Dataset ds(m_db);
    // The same dataset is opened again for the next selection, and its rows are then those of the
    // new selection only.
    cariKarSatirlariniAc(ds, kriter(1, QStringLiteral("P2")));
    EXPECT_EQ(alanlar(ds, {QStringLiteral("STOKKODU")}), V{"A2"});
    // An open stock range from A2 onwards and no dates: this takes in the March sale of A2 and the
    // April sale of Z9, and leaves A1 out.
    const report::Criteria hepsi = secim({{"stok.from", QStringLiteral("A2")}, {"maliyet", 1}});
    cariKarSatirlariniAc(ds, hepsi);
    EXPECT_EQ(alanlar(ds, {QStringLiteral("STOKKODU"), QStringLiteral("TARIH")}).size(), 2u);
    // 1.5 x 24.567 = 36.8505, counted as 36.85, plus 100 - 10 = 90 for the April sale.
    EXPECT_EQ(cariKarToplami(m_db, hepsi).kar, dec("36.85") + dec("90"));

    const QString yazi = metni(cariKarRaporu(m_db, kriter(0)));
    EXPECT_TRUE(yazi.contains(QStringLiteral("P1 - Alfa Ltd"))) << yazi.toStdString();
    EXPECT_TRUE(yazi.contains(QStringLiteral("Atatürk Cad. 5")));
    EXPECT_TRUE(yazi.contains(QStringLiteral("% 66.67")));
    EXPECT_TRUE(yazi.contains(QStringLiteral("Ortalam Birim Maliyet")));
}

// ---------------------------------------------------------------- activity

TEST_F(SlipProfitReportsTest, ActivityKindsSidesRangeAndOrder)
{
    hareketler();
    using V = std::vector<std::string>;
    // The window's start: every box ticked.
    const report::Criteria varsayilan = hepsiIsaretli();
    report::Criteria turSiz = varsayilan;
    // No kind ticked means no restriction by kind, not an empty report. This is the only way in
    // the cases below to see kinds 14, 20 and 30.
    turSiz.set(QStringLiteral("turu"), QVariantList(14, false));
    report::Criteria giris = turSiz;
    // Only the middle box is ticked, which leaves the rows with TIPI 1, the credits.
    giris.set(QStringLiteral("tipi"), QVariantList{false, true, false});
    report::Criteria aralik = turSiz;
    aralik.set(QStringLiteral("cari.from"), QStringLiteral("C2"));
    aralik.set(QStringLiteral("cari.to"), QStringLiteral("C2"));
    report::Criteria tarih = varsayilan;
    tarih.set(QStringLiteral("tarih"), true);
    tarih.set(QStringLiteral("tarih.from"), QDate(2026, 2, 1));
    // The end date is 3 February and the movement of C2 at 10:00 that day is expected, so the last
    // day counts in full.
    tarih.set(QStringLiteral("tarih.to"), QDate(2026, 2, 3));
    report::Criteria tipSiz = varsayilan;
    // As with the kinds, no side ticked lifts the restriction, so the same rows are expected as
    // with all three ticked.
    tipSiz.set(QStringLiteral("tipi"), QVariantList(3, false));
    const struct {
        const char* ad;
        report::Criteria k;
        V satirlar;
    } durumlar[] = {
        // Every box ticked: kinds 14 and above stay out.
        {"varsayılan", varsayilan, V{"C1|0|D", "C1|4|S1", "C1|1|S2", "C2|13|K"}},
        {"tür yok", turSiz, V{"C1|0|D", "C1|4|S1", "C1|1|S2", "C1|14|G", "C2|13|K", "C2|20|T", "C3|30|X"}},
        {"giriş", giris, V{"C1|4|S1", "C1|14|G", "C2|20|T"}},
        {"C2", aralik, V{"C2|13|K", "C2|20|T"}},
        {"1-3 Şubat", tarih, V{"C1|4|S1", "C1|1|S2", "C2|13|K"}},
        {"tip yok", tipSiz, V{"C1|0|D", "C1|4|S1", "C1|1|S2", "C2|13|K"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(faaliyet(d.k), d.satirlar) << d.ad;

    // The codes are variants, as they would come from a field. 27 and 30 have no name of their own
    // and give the fallback "Tanınsız".
    const struct {
        QVariant kod;
        const char* ad;
    } adlar[] = {{1, "SatışFaturası"},    {11, "Stok Çıkış Fişi"},  {12, "Kasa Giriş Fişi"}, {13, "Kasa Çıkış Fişi"},
                 {20, "S Fat. Tahsilatı"}, {26, "Firma Senet İade"}, {27, "Tanınsız"},        {30, "Tanınsız"}};
    // The names hold Turkish letters, so they are read as UTF-8; the Latin-1 conversion used for
    // plain figures would garble them.
    for (const auto& a : adlar)
        EXPECT_EQ(faaliyetIslemAdi(a.kod), QString::fromUtf8(a.ad)) << a.kod.toInt();

    // The vertical print-out of every kind; and the general movement report.
    report::Criteria c;
    // An empty list counts as no kind ticked, so all seven movements are printed, the kinds
    // without a box included.
    c.set(QStringLiteral("turu"), QVariantList{});
    c.set(QStringLiteral("dikey"), true);
    const QString dikey = metni(cariFaaliyetRaporu(m_db, c));
    EXPECT_TRUE(dikey.contains(QStringLiteral("CARİ GENEL FAALİYET RAPORU")));
    EXPECT_TRUE(satiri(dikey, QStringLiteral("Üçüncü")).contains(QStringLiteral("Tanınsız"))) << dikey.toStdString();
    // The blank before the 7 keeps a count such as 17 from passing.
    EXPECT_TRUE(satiri(dikey, QStringLiteral("Kayıt Sayısı :")).endsWith(QStringLiteral(" 7")));
    // 10 + 500 + 25 + 5 debit, 200 + 40 + 60 credit.
    EXPECT_EQ(satiri(dikey, QStringLiteral("Toplam Borç :")), QStringLiteral("Toplam Borç : 540"));
    EXPECT_EQ(satiri(dikey, QStringLiteral("Toplam Alacak :")), QStringLiteral("Toplam Alacak : 300"));
    // The balance is debit minus credit, 540 - 300.
    EXPECT_EQ(satiri(dikey, QStringLiteral("Toplam Bakiye :")), QStringLiteral("Toplam Bakiye : 240"));
    // The same criteria with only this flag changed give the other report, recognised by its
    // title.
    c.set(QStringLiteral("dikey"), false);
    EXPECT_TRUE(metni(cariFaaliyetRaporu(m_db, c)).contains(QStringLiteral("CARİ GENEL HAREKET RAPORU")));
}

// ---------------------------------------------------------------- windows

TEST_F(SlipProfitReportsTest, ActivityWindowTicksAndButtons)
{
    hareketler();
    TF_Cari_Kriter4 w(m_db);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cari Kriter "));
    QList<QCheckBox*> turler;
    // The boxes are collected by their index in the group, so position i in the list is the box of
    // movement kind i.
    for (int i = 0; i < 14; ++i)
        turler << w.control<QCheckBox>(QStringLiteral("turu"), i);
    ASSERT_TRUE(turler.last());
    EXPECT_EQ(turler[8]->text(), QStringLiteral("Toplu Tediye Fişi "));
    EXPECT_EQ(turler[12]->text(), QStringLiteral("Kasa Giriş Fişi "));
    // Indexes 14 and 15 of the same group are buttons, not boxes: the first ticks every kind, the
    // second inverts the ticks. Reading the ticks therefore stops at 14.
    auto* tumu = w.control<QPushButton>(QStringLiteral("turu"), 14);
    auto* cevir = w.control<QPushButton>(QStringLiteral("turu"), 15);
    // A missing button stops the test here, before the pointers are used.
    ASSERT_TRUE(tumu && cevir);
    EXPECT_EQ(tumu->text(), QStringLiteral("Tümünü Seç "));
    // The window starts with every box ticked.
    EXPECT_EQ(report::ticksOf(w.chosen(), QStringLiteral("tipi"), 3), QList<bool>(3, true));
    // The window's criteria are compared by the rows they produce, so the test does not depend on
    // how the window stores its choices.
    EXPECT_EQ(faaliyet(w.chosen()), faaliyet(hepsiIsaretli()));

    // Kinds 0 and 4 are unticked first, so that inverting leaves exactly these two, a selection
    // easy to tell from all or none.
    turler[0]->setChecked(false);
    turler[4]->setChecked(false);
    const auto once = report::ticksOf(w.chosen(), QStringLiteral("turu"), 14);
    cevir->click();
    const auto cevrik = report::ticksOf(w.chosen(), QStringLiteral("turu"), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_NE(cevrik[i], once[i]) << i;
    // Only 0 and 4 ticked now.
    EXPECT_EQ(faaliyet(w.chosen()), (std::vector<std::string>{"C1|0|D", "C1|4|S1"}));
    // Inverting twice must bring back the saved state, including the two empty boxes.
    cevir->click();
    EXPECT_EQ(report::ticksOf(w.chosen(), QStringLiteral("turu"), 14), once);
    tumu->click();
    EXPECT_EQ(report::ticksOf(w.chosen(), QStringLiteral("turu"), 14), QList<bool>(14, true));

    w.resize(1366, 768);
    saveShot(&w, QStringLiteral("cari-kriter4.png"));
    // Ticked before build(), so the preview shows the vertical print-out.
    w.control<QCheckBox>(QStringLiteral("dikey"))->setChecked(true);
    const auto r = w.build();
    // build() may give nothing, so the result is checked before it is dereferenced for the layout.
    ASSERT_TRUE(r);
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("cari-kriter4-onizleme.png"));
}

// Slips and sales are both loaded, so each window has data for its report. The inner blocks
// destroy the first window and its preview before the second window is created.
TEST_F(SlipProfitReportsTest, SlipAndProfitWindows)
{
    fisler();
    satislar();
    {
        TF_Cari_Bordro_Kriter w(1, m_db);
        // Detayli() gives back the 1 passed to the constructor.
        EXPECT_EQ(w.Detayli(), 1);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cari Bordro Kriter"));
        EXPECT_EQ(w.control<QCheckBox>(QStringLiteral("alacak"))->text(),
                  QStringLiteral("Alacak Bakiyesi Verenler  Cariler"));
        auto* ozel = w.control<QComboBox>(QStringLiteral("bordroozelkod"));
        ASSERT_TRUE(ozel);
        EXPECT_EQ(ozel->itemText(0), QStringLiteral("<Hepsi>"));
        // The entry is looked up by its stored code rather than its caption. findData returns -1
        // when the code is absent, so this relies on the X row added in SetUp.
        ozel->setCurrentIndex(ozel->findData(QStringLiteral("X")));
        EXPECT_EQ(w.chosen().text(QStringLiteral("bordroozelkod")), QStringLiteral("X"));
        // Button 1 of the group is the collections choice, and the criteria hold its index.
        // Together with code X this leaves slip A1 for the report built below.
        w.control<QRadioButton>(QStringLiteral("fisturu"), 1)->setChecked(true);
        EXPECT_EQ(w.chosen().choice(QStringLiteral("fisturu")), 1);
        w.resize(1366, 768);
        saveShot(&w, QStringLiteral("cari-bordro-kriter.png"));
        const auto r = w.build();
        ASSERT_TRUE(r);
        report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
        onizleme.resize(1366, 768);
        onizleme.show();
        saveShot(&onizleme, QStringLiteral("cari-bordro-kriter-onizleme.png"));
    }
    {
        TF_Cari_Kriter3 w(m_db);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cari Kar / Zarar Kriter "));
        // "Son Alış Maliyet" chosen at start, no account.
        EXPECT_TRUE(w.control<QRadioButton>(QStringLiteral("maliyet"), 1)->isChecked());
        // With no account the text is empty, the same form the profit test uses for all accounts.
        EXPECT_EQ(w.chosen().text(QStringLiteral("cari")), QString());
        // The card's account, in both boxes.
        w.cariSec(QStringLiteral("P2"));
        EXPECT_EQ(w.chosen().text(QStringLiteral("cari")), QStringLiteral("P2"));
        // Choosing by code must move the name box as well, since the two boxes show one account.
        EXPECT_EQ(w.control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::NameFrom)->currentText(),
                  QStringLiteral("Beta AŞ"));
        w.control<QRadioButton>(QStringLiteral("maliyet"), 0)->setChecked(true);
        // The first entry of the code box clears the account set by cariSec(), so the report built
        // below is not limited to P2.
        w.control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::CodeFrom)->setCurrentIndex(0);
        EXPECT_EQ(w.chosen().text(QStringLiteral("cari")), QString());
        w.resize(1366, 768);
        saveShot(&w, QStringLiteral("cari-kriter3.png"));
        const auto r = w.build();
        ASSERT_TRUE(r);
        report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
        onizleme.resize(1366, 768);
        onizleme.show();
        saveShot(&onizleme, QStringLiteral("cari-kriter3-onizleme.png"));
    }
}

} // namespace
} // namespace darvo::test
