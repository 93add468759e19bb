// The order reports against a small firm of five orders: a sales order
// fully delivered (one line over-delivered), a purchase order stamped late
// on the 5th and half delivered, a sales order stamped at midnight of the
// 6th, an approved sales order, and a sales order of six lines (a line in
// dollars at a rate of 2, a stock with only a delivered line, two stocks
// with 5 on their cards). Each report's rows and printed figures against
// values worked out here from those orders, or against the stored rows.

#include "OrdersFirm.h"

#include "dispatch/SiparisRaporDokumleri.h"
#include "dispatch/SiparisRaporlari.h"
#include "dispatch/forms/TF_Sipari_Kriter_2.h"
#include "dispatch/forms/TF_Siparis_Kriter.h"
#include "report/Report.h"
#include "support/KeyboardProgram.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Yazdir.h"
#include "app/TF_Main.h"

#include <QApplication>
#include <QTest>

#include <QRadioButton>
#include <QRegularExpression>

namespace darvo::test {
namespace {

using dispatch::SiparisDurumRaporTuru;
using dispatch::SiparisRaporTuru;

// Builds five orders, A1 to E5, and two delivery slips in SetUp and reads the reports over them in
// two ways. liste() and durum() turn a report's rows into short strings of chosen columns, while
// basili() lays out the whole print-out and satir() picks one printed line from its first page.
// The status reports work on rows filled into TEMP, separate for each connection, so durum() fills
// before it reads. Figures throughout the tests follow from the quantities set here, so a changed
// order shifts many of them together.
class OrderReportsTest : public OrdersFirm {
protected:
    void SetUp() override
    {
        OrdersFirm::SetUp();
        // Orders of these stocks come out at 18% VAT: E is 8 + 2 + 100 + 180 + 10 = 300 before it
        // and 354 with it.
        for (const char* s : {"K1", "K2", "W", "Z"})
            addStockAt(QString::fromLatin1(s), 9);
        move(QStringLiteral("K1"), 0, "5");
        move(QStringLiteral("K2"), 0, "5");

        const QDateTime saat10(QDate(2026, 3, 1), QTime(10, 0));
        // A is 10 × 100 at 18% and 4 × 50 at 20%: 1,180 + 240 = 1,420.
        const qint64 a = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1, 1, saat10);
        a1 = addOrderLine(a, {.stok = "S18", .miktar = "10", .fiyat = "100"});
        a2 = addOrderLine(a, {.stok = "S20", .miktar = "4", .fiyat = "50"});
        // Stamped 23:30 on the 5th, so a range ending that day finds it only if the whole last day
        // counts.
        const qint64 b = addOrder(1, QStringLiteral("T1"), QStringLiteral("B"), 2, 1,
                                  QDateTime(QDate(2026, 3, 5), QTime(23, 30)));
        b1 = addOrderLine(b, {.stok = "S18", .miktar = "6", .fiyat = "20"});
        // Midnight of the 6th is the first moment after a range ending on the 5th; a comparison
        // that included the next midnight would let this order in.
        const qint64 c = addOrder(2, QStringLiteral("M1"), QStringLiteral("C"), 3, 1, day(6));
        const qint64 c1 = addOrderLine(c, {.stok = "S20", .miktar = "2", .fiyat = "10"});
        exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ACIKLAMA = 'acil' WHERE INDEXNO = ?"), {c1});
        const qint64 d = addOrder(2, QStringLiteral("M1"), QStringLiteral("D"), 4, 1,
                                  QDateTime(QDate(2026, 3, 7), QTime(12, 0)));
        addOrderLine(d, {.stok = "S18", .miktar = "3", .fiyat = "10"});
        // The onay criterion looks at this mark: with onay 2 only this order is found.
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET KABUL = 1 WHERE INDEXNO = ?"), {d});
        const qint64 e = addOrder(2, QStringLiteral("M1"), QStringLiteral("E"), 5, 1, day(8));
        addOrderLine(e, {.stok = "K1", .miktar = "8", .fiyat = "1"});
        addOrderLine(e, {.stok = "K2", .miktar = "2", .fiyat = "1"});
        addOrderLine(e, {.stok = "W", .miktar = "1", .fiyat = "100"});
        // The second line of W, in currency 1 at a rate of 2: 9 × 10 × 2 = 180 lira. Two lines of
        // one stock at different prices make the weighted average differ from either.
        addOrderLine(e, {.stok = "W", .miktar = "9", .fiyat = "10", .parabirimi = 1, .parakur = QStringLiteral("2")});
        const qint64 z = addOrderLine(e, {.stok = "Z", .miktar = "1", .fiyat = "10"});
        // Deliveries by stock slips: A whole (its S20 line 5 of 4), B 2 of 6,
        // Z's line whole.
        const qint64 cikis = addSlip(2, QStringLiteral("M1"), QStringLiteral("X"), 1, day(9));
        // A slip line names the order line it fulfils by its key; delivered and open quantities
        // and the order's state in the reports follow from these links. The slips also move the
        // cards: S18 goes out by 10 here and in by 2 below, ending at -8.
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("S18"), "10", a1);
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("S20"), "5", a2);
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("Z"), "1", z);
        const qint64 giris = addSlip(1, QStringLiteral("T1"), QStringLiteral("Y"), 2, day(9));
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), giris, QStringLiteral("S18"), "2", b1);
    }

    static report::Criteria kriter(std::initializer_list<std::pair<const char*, QVariant>> degerler)
    {
        report::Criteria c;
        for (const auto& [ad, deger] : degerler)
            c.set(QString::fromLatin1(ad), deger);
        return c;
    }
    // A date criterion is three entries: the flag under the bare name and the two days under .from
    // and .to. Both days are in March 2026 and belong to the range.
    static report::Criteria gunler(const char* ad, int bas, int bit)
    {
        report::Criteria c;
        c.set(QString::fromLatin1(ad), true);
        c.set(QString::fromLatin1(ad) + QStringLiteral(".from"), QDate(2026, 3, bas));
        c.set(QString::fromLatin1(ad) + QStringLiteral(".to"), QDate(2026, 3, bit));
        return c;
    }
    // The named columns of every row, "a|b", numbers without trailing zeros.
    static std::vector<std::string> alanlar(const report::SourcePtr& s, const QStringList& adlar)
    {
        std::vector<std::string> out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& a : adlar) {
                const QVariant v = s->value(i, a);
                // sayi tells whether the value converted to a number. Null is tested first and
                // becomes a dash, and date-times stay text whatever sayi says.
                bool sayi = false;
                const Decimal d = Decimal::fromVariant(v, &sayi);
                // Six fixed decimals leave a point for the pattern to stop at: 1420.000000 loses
                // .000000 and keeps its own last zero, 141.600000 becomes 141.6.
                h << (v.isNull() ? QStringLiteral("-")
                      : sayi && v.typeId() != QMetaType::QDateTime ? d.format(6, false).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                                                                    : v.toString().trimmed());
            }
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    std::vector<std::string> liste(SiparisRaporTuru tur, const report::Criteria& c, const QStringList& adlar) const
    {
        return alanlar(dispatch::siparisRaporSatirlari(m_db, tur, c), adlar);
    }
    // ALAN11 to ALAN14 change meaning with the report. Miktarsal has purchases ordered and
    // delivered, then sales ordered and delivered; Ihtiyac has open purchases, open sales, the
    // card's quantity and what remains; Onayli has ordered, delivered and the type; Finansal has
    // the type, ordered, delivered and the average price.
    std::vector<std::string> durum(SiparisDurumRaporTuru tur, const report::Criteria& c) const
    {
        dispatch::siparisDurumTempDoldur(m_db, tur, c);
        return alanlar(dispatch::siparisDurumSatirlari(m_db, tur, c),
                       {QStringLiteral("ALAN1"), QStringLiteral("ALAN11"), QStringLiteral("ALAN12"),
                        QStringLiteral("ALAN13"), QStringLiteral("ALAN14")});
    }
    // The printed lines of a print-out's first page.
    static QStringList basili(const report::Report& r)
    {
        // Only page 0 is read, so a line pushed to a second page would come out as missing. A
        // document without pages gives an empty list.
        const report::RenderedDocument doc = report::layout(r);
        return doc.pageCount() > 0 ? doc.pageText(0).split(QLatin1Char('\n')) : QStringList();
    }
    // The printed line that holds `anahtar`, with single blanks.
    static std::string satir(const QStringList& sayfa, const QString& anahtar)
    {
        // The first match wins, so a key carries a trailing blank or more of the line where a
        // shorter one would also fit another row.
        for (const QString& s : sayfa)
            if (s.contains(anahtar))
                return s.simplified().toStdString();
        // A visible marker instead of an empty string: a failure names the key, and a test can
        // expect the marker to prove that a line is absent.
        return "<yok: " + anahtar.toStdString() + ">";
    }
    std::string kart(const char* stok) const
    {
        return one(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = ?"),
                   {QString::fromLatin1(stok)});
    }

    qint64 a1 = 0, a2 = 0, b1 = 0;
};

const QStringList SiparisAlanlari{QStringLiteral("SIPARISNO"), QStringLiteral("STOKKODU")};

// ---- the order lists ----

TEST_F(OrderReportsTest, EveryKindWithoutCriteriaListsAllByDateAndNumber)
{
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, {}, {QStringLiteral("SIPARISNO"), QStringLiteral("GENELTOPLAM")}),
              (std::vector<std::string>{"A1|1420", "B2|141.6", "C3|24", "D4|35.4", "E5|354"}));
    const std::vector<std::string> satirlar{"A1|S18", "A1|S20", "B2|S18", "C3|S20", "D4|S18",
                                            "E5|K1",  "E5|K2",  "E5|W",   "E5|W",   "E5|Z"};
    EXPECT_EQ(liste(SiparisRaporTuru::Detayli, {}, SiparisAlanlari), satirlar);
    EXPECT_EQ(liste(SiparisRaporTuru::Miktarsal, {}, SiparisAlanlari), satirlar);

    // The list prints its state in words and the stored totals.
    const QStringList sayfa = basili(dispatch::siparisRaporDokumu(
        m_db, SiparisRaporTuru::Liste, dispatch::siparisRaporSatirlari(m_db, SiparisRaporTuru::Liste, {})));
    EXPECT_EQ(satir(sayfa, QStringLiteral("A1 ")), "01/03/2026 A1 M1 Müşteri Bir Satış 1,420.00 Tamamlandı");
    // 2 of 6 delivered makes the order partial; E5 is partial too, because only its Z line is
    // delivered.
    EXPECT_EQ(satir(sayfa, QStringLiteral("B2 ")), "05/03/2026 B2 T1 Tedarikçi Bir Alış 141.60 Kısmen");
    EXPECT_EQ(satir(sayfa, QStringLiteral("C3 ")), "06/03/2026 C3 M1 Müşteri Bir Satış 24.00 Bekliyor");
    EXPECT_EQ(satir(sayfa, QStringLiteral("E5 ")), "08/03/2026 E5 M1 Müşteri Bir Satış 354.00 Kısmen");
    EXPECT_EQ(satir(sayfa, QStringLiteral("Toplam Tutar :")), "Toplam Tutar : 1,975.00");
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(GENELTOPLAM) FROM SIPARIS_FIS")), "1975.00");
    EXPECT_EQ(satir(sayfa, QStringLiteral("Listelenen")), "Listelenen Kayıt Sayısı : 5");
}

// Values outside 0 to 2 are not an error: the word then carries the number itself, negative ones
// included.
TEST_F(OrderReportsTest, StateWordsOfAnOrder)
{
    const std::pair<QVariant, const char*> durumlar[] = {
        {0, "Bekliyor"}, {1, "Kısmen"}, {2, "Tamamlandı"}, {3, "Diğer <3>"}, {-1, "Diğer <-1>"}};
    for (const auto& [deger, metin] : durumlar)
        EXPECT_EQ(dispatch::siparisRaporDurumu(deger).toStdString(), metin) << deger.toInt();
}

// The criteria hold plain days while the columns hold a time as well. The range therefore has to
// reach the end of its last day without touching the next midnight, both for the order's date and
// for its delivery date.
TEST_F(OrderReportsTest, DateRangesTakeTheirDaysWhole)
{
    // The 5th's order at 23:30 is in, the 6th's at midnight out.
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, gunler("tarih", 1, 5), {QStringLiteral("SIPARISNO")}),
              (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, gunler("tarih", 6, 6), {QStringLiteral("SIPARISNO")}),
              (std::vector<std::string>{"C3"}));
    // A delivery date at 15:00 of the last day is in, the next midnight out.
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET TESLIM_TARIHI = '2026-03-05 15:00' WHERE SIPARISNO = 'A1'"));
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET TESLIM_TARIHI = '2026-03-06 00:00' WHERE SIPARISNO = 'B2'"));
    EXPECT_EQ(liste(SiparisRaporTuru::Detayli, gunler("teslimTarihi", 1, 5), SiparisAlanlari),
              (std::vector<std::string>{"A1|S18", "A1|S20"}));
}

// teslim 1 and 2 split the lines between them: three delivered and seven open make the ten. A line
// counts as delivered once its quantity is reached or passed; anything short of it is open, as B2
// with 2 of 6.
TEST_F(OrderReportsTest, DeliveredAndOpenLinesWithAnOverDeliveredOne)
{
    // S20 of A1 is delivered 5 of 4: delivered, not open.
    EXPECT_EQ(liste(SiparisRaporTuru::Detayli, kriter({{"teslim", 1}}), SiparisAlanlari),
              (std::vector<std::string>{"A1|S18", "A1|S20", "E5|Z"}));
    EXPECT_EQ(liste(SiparisRaporTuru::Miktarsal, kriter({{"teslim", 2}}), SiparisAlanlari),
              (std::vector<std::string>{"B2|S18", "C3|S20", "D4|S18", "E5|K1", "E5|K2", "E5|W", "E5|W"}));
    // The other header boxes, bound: type, approval, account range.
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, kriter({{"tip", 1}}), {QStringLiteral("SIPARISNO")}),
              (std::vector<std::string>{"B2"}));
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, kriter({{"onay", 2}}), {QStringLiteral("SIPARISNO")}),
              (std::vector<std::string>{"D4"}));
    // The upper limit has quotes in it and is compared as one text: it sorts after T1, so the
    // range from T holds T1's order and leaves out M1's. Read as part of the statement it would
    // let every order through.
    EXPECT_EQ(liste(SiparisRaporTuru::Liste, kriter({{"cari.from", QStringLiteral("T")}, {"cari.to", QStringLiteral("T1' OR '1'='1")}}),
                    {QStringLiteral("SIPARISNO")}),
              (std::vector<std::string>{"B2"}));
}

TEST_F(OrderReportsTest, DetailedListPrintsDeliveredAndRemainingValues)
{
    const QStringList sayfa = basili(dispatch::siparisRaporDokumu(
        m_db, SiparisRaporTuru::Detayli, dispatch::siparisRaporSatirlari(m_db, SiparisRaporTuru::Detayli, {})));
    // 20 × 2 × 1.18 delivered, 20 × 4 × 1.18 remaining; by stock slip.
    EXPECT_EQ(satir(sayfa, QStringLiteral("B2 ")),
              "B2 Alış 05/03/2026 Tedarikçi Bir S18 Stok S18 ADET 20.00 6 2 4 47.20 94.40 S.Fişi Y2");
    // The dollar line at its rate of 2: 10 × 9 × 2 × 1.18.
    EXPECT_NE(std::find_if(sayfa.begin(), sayfa.end(), [](const QString& s) { return s.simplified().endsWith(QStringLiteral("9 0 9 0.00 212.40")); }),
              sayfa.end());
    // Delivered and remaining together are the lines' stored totals.
    EXPECT_EQ(satir(sayfa, QStringLiteral("Toplamlar")), "Toplamlar : 46 18 28 1,539.00 436.00");
    // 1,539 + 436 = 1,975. Over-delivery counts as negative: S20 of A1 adds 5 × 50 × 1.20 = 300 to
    // delivered and -60 to remaining, and its -1 is also within the 28 left of 46 ordered and 18
    // delivered.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(GENELTOPLAM) FROM SIPARIS_FIS_HAREKET")), "1975.00");

    // The quantities' list joins the line's note to the stock's name.
    const QStringList miktarsal = basili(dispatch::siparisRaporDokumu(
        m_db, SiparisRaporTuru::Miktarsal, dispatch::siparisRaporSatirlari(m_db, SiparisRaporTuru::Miktarsal, {})));
    // C3's line is the one given a note in SetUp; D4's has none and prints the bare name, without
    // a slash.
    EXPECT_EQ(satir(miktarsal, QStringLiteral("C3 ")), "C3 Satış 06/03/2026 Müşteri Bir S20 Stok S20 / acil ADET 2 0 2");
    EXPECT_EQ(satir(miktarsal, QStringLiteral("D4 ")), "D4 Satış 07/03/2026 Müşteri Bir S18 Stok S18 ADET 3 0 3");
}

// ---- the stock order status ----

TEST_F(OrderReportsTest, QuantitiesPerStockWithZerosForTheOtherSide)
{
    // S20 and the others are ordered by customers only.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Miktarsal, {}),
              (std::vector<std::string>{"K1|0|0|8|0", "K2|0|0|2|0", "S18|6|2|13|10", "S20|0|0|6|5", "W|0|0|10|0",
                                        "Z|0|0|1|1"}));
    // The dates restrict the sums, not the stocks: the 5th at 23:30 counts,
    // the 6th at midnight does not.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Miktarsal, gunler("tarih", 1, 5)),
              (std::vector<std::string>{"K1|0|0|0|0", "K2|0|0|0|0", "S18|6|2|10|10", "S20|0|0|4|5", "W|0|0|0|0",
                                        "Z|0|0|0|0"}));
    // "Edilmeyenler" keeps the stocks with an open line, summed whole.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Miktarsal, kriter({{"teslim", 2}})),
              (std::vector<std::string>{"K1|0|0|8|0", "K2|0|0|2|0", "S18|6|2|13|10", "S20|0|0|6|5", "W|0|0|10|0"}));
    // Stock card conditions: a code range.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Miktarsal, kriter({{"stok.from", QStringLiteral("S")}, {"stok.to", QStringLiteral("S3")}})),
              (std::vector<std::string>{"S18|6|2|13|10", "S20|0|0|6|5"}));

    // The print-out: the card's quantity and what stays after sales.
    dispatch::siparisDurumTempDoldur(m_db, SiparisDurumRaporTuru::Miktarsal, {});
    const QStringList sayfa = basili(dispatch::siparisDurumRaporu(m_db, SiparisDurumRaporTuru::Miktarsal, {}));
    ASSERT_EQ(kart("S18"), "-8.00");
    // Each side as ordered, delivered and open, then the card and the card less open sales: -8 - 3
    // = -11. The 4 still to come from purchases are not added.
    EXPECT_EQ(satir(sayfa, QStringLiteral("S18 ")), "S18 Stok S18 ADET 6 2 4 13 10 3 -8 -11");
    // Sums over the six stocks: the cards make 5 + 5 - 8 - 5 + 0 - 1 = -4, and less 24 open sales
    // -28.
    EXPECT_EQ(satir(sayfa, QStringLiteral("Alt Toplamlar")), "Alt Toplamlar : 6 2 4 40 16 24 -4 -28");
}

// The last figure is the card less open sales, K1 5 - 8 = -3 and K2 5 - 2 = 3; the critical filter
// keeps the negative ones. Incoming purchases are shown but not counted: S18 has 4 on the way and
// still stands at -11.
TEST_F(OrderReportsTest, NeedAgainstStockAndTheCriticalOnes)
{
    ASSERT_EQ(kart("K1"), "5.00");
    const std::vector<std::string> hepsi = durum(SiparisDurumRaporTuru::Ihtiyac, {});
    // S20 has 1 open although C3's 2 are untouched: open is the stock's sum, 6 ordered less 5
    // delivered, so the extra piece of A1 is set against it.
    EXPECT_EQ(hepsi, (std::vector<std::string>{"K1|0|8|5|-3", "K2|0|2|5|3", "S18|4|3|-8|-11", "S20|0|1|-5|-6",
                                               "W|0|10|0|-10", "Z|0|0|-1|-1"}));
    // Only approved orders: D4's 3 of S18.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Ihtiyac, kriter({{"onay", 2}}))[2], "S18|0|3|-8|-11");
    // Critical only: K1 (5 against 8) in, K2 (5 against 2) out.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Ihtiyac, kriter({{"kritik", true}})),
              (std::vector<std::string>{"K1|0|8|5|-3", "S18|4|3|-8|-11", "S20|0|1|-5|-6", "W|0|10|0|-10",
                                        "Z|0|0|-1|-1"}));
    const QStringList sayfa = basili(dispatch::siparisDurumRaporu(m_db, SiparisDurumRaporTuru::Ihtiyac, kriter({{"kritik", true}})));
    EXPECT_EQ(satir(sayfa, QStringLiteral("K1 ")), "K1 Stok K1 ADET 0 8 5 -3");
    EXPECT_EQ(satir(sayfa, QStringLiteral("K2 ")), "<yok: K2 >");
}

// Onayli takes one type at a time and still lists every stock, with zeros where that type has no
// orders. ALAN13 repeats the chosen type, and ALAN14 is null, shown as a dash.
TEST_F(OrderReportsTest, ApprovedStatusOfOneTypeAndItsRefusalOfBoth)
{
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Onayli, kriter({{"tip", 1}})),
              (std::vector<std::string>{"K1|0|0|1|-", "K2|0|0|1|-", "S18|6|2|1|-", "S20|0|0|1|-", "W|0|0|1|-",
                                        "Z|0|0|1|-"}));
    // Only D4 is approved: 3 ordered, none delivered. Index 2 is S18, after K1 and K2.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Onayli, kriter({{"tip", 2}, {"onay", 2}}))[2], "S18|3|0|2|-");
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Onayli, kriter({{"tip", 2}}))[2], "S18|13|10|2|-");
    // siparisDurumEngeli() answers with the text to show, or with nothing when the report may run;
    // both types at once stop Onayli but not Finansal.
    EXPECT_EQ(dispatch::siparisDurumEngeli(SiparisDurumRaporTuru::Onayli, kriter({{"tip", 0}})),
              QStringLiteral("Satış Tipini Alış veya Satış Seçiniz"));
    EXPECT_TRUE(dispatch::siparisDurumEngeli(SiparisDurumRaporTuru::Finansal, kriter({{"tip", 0}})).isEmpty());
}

// The average price is the sum of quantity × price × rate over the sum of quantities, before VAT:
// S18 (10 × 100 + 3 × 10) / 13 = 79.230769, S20 (4 × 50 + 2 × 10) / 6 = 36.666667.
TEST_F(OrderReportsTest, FinancialStatusWeighsThePriceByQuantityInLira)
{
    // W: 1 × 100 lira and 9 × 10 dollars at 2: 280 lira for 10, 28 each.
    EXPECT_EQ(durum(SiparisDurumRaporTuru::Finansal, kriter({{"tip", 2}})),
              (std::vector<std::string>{"K1|2|8|0|1", "K2|2|2|0|1", "S18|2|13|10|79.230769", "S20|2|6|5|36.666667",
                                        "W|2|10|0|28", "Z|2|1|1|10"}));
    const QStringList sayfa = basili(dispatch::siparisDurumRaporu(m_db, SiparisDurumRaporTuru::Finansal, kriter({{"tip", 2}})));
    EXPECT_EQ(satir(sayfa, QStringLiteral("W ")), "W Stok W ADET 28.00 10 280.00 0 0.00 Satış 10 280.00");
    // Delivered and open amounts use the average, not the price of the line delivered: 10 ×
    // 79.230769 = 792.31 and 3 × 79.230769 = 237.69, together the 1,030 ordered.
    EXPECT_EQ(satir(sayfa, QStringLiteral("S18 ")), "S18 Stok S18 ADET 79.2308 13 1,030.00 10 792.31 Satış 3 237.69");
    // Both types: a row for each, purchase first.
    const auto iki = durum(SiparisDurumRaporTuru::Finansal, kriter({{"tip", 0}}));
    ASSERT_EQ(iki.size(), 12u);
    // Each stock takes two rows, so S18, the third stock, is at 4 for purchases and 5 for sales.
    EXPECT_EQ(iki[4], "S18|1|6|2|20");
    EXPECT_EQ(iki[5], "S18|2|13|10|79.230769");
    // The printed type follows each row's number, purchase rows included.
    const QStringList ikiSayfa =
        basili(dispatch::siparisDurumRaporu(m_db, SiparisDurumRaporTuru::Finansal, kriter({{"tip", 0}})));
    // Both S18 rows start alike, so the key runs on to the price to reach the purchase one.
    EXPECT_EQ(satir(ikiSayfa, QStringLiteral("S18 Stok S18 ADET 20.00")),
              "S18 Stok S18 ADET 20.00 6 120.00 2 40.00 Alış 4 80.00");
}

// Fills TEMP from two connections with different reports and reads both back. The second fill
// comes after the first, so rows shared between them would show up in the values or in the counts
// of six.
TEST_F(OrderReportsTest, TwoConnectionsPrintTheirOwnRows)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString ad = m_name + QStringLiteral("-ikinci");
    {
        // The handle lives in this inner block and is gone before Connection::close(); Qt expects
        // no QSqlDatabase copy to be in use when its connection is removed.
        QSqlDatabase ikinci = Connection::open(ad, p);
        dispatch::siparisDurumTempDoldur(m_db, SiparisDurumRaporTuru::Onayli, kriter({{"tip", 1}}));
        dispatch::siparisDurumTempDoldur(ikinci, SiparisDurumRaporTuru::Miktarsal, gunler("tarih", 1, 5));
        const auto ilk = alanlar(dispatch::siparisDurumSatirlari(m_db, SiparisDurumRaporTuru::Onayli, {}),
                                 {QStringLiteral("ALAN1"), QStringLiteral("ALAN11"), QStringLiteral("ALAN13")});
        const auto ikincininki = alanlar(dispatch::siparisDurumSatirlari(ikinci, SiparisDurumRaporTuru::Miktarsal, {}),
                                         {QStringLiteral("ALAN1"), QStringLiteral("ALAN11"), QStringLiteral("ALAN13")});
        // ALAN13 tells the two fills apart: for the first it is the type, 1; for the second the
        // sales ordered up to the 5th, 10.
        EXPECT_EQ(ilk[2], "S18|6|1");
        EXPECT_EQ(ikincininki[2], "S18|6|10");
        EXPECT_EQ(ilk.size(), 6u);
        EXPECT_EQ(ikincininki.size(), 6u);
        // Printing again on the second leaves the first's rows alone.
        EXPECT_EQ(satir(basili(dispatch::siparisDurumRaporu(ikinci, SiparisDurumRaporTuru::Ihtiyac, {})), QStringLiteral("K1 ")),
                  "K1 Stok K1 ADET 0 8 5 -3");
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMP WHERE ALAN13 = 1")).toInt(), 6);
    }
    Connection::close(ad);
}

// ---- the windows ----

TEST_F(OrderReportsTest, WindowsShowTheBoxesOfTheirKind)
{
    for (int tur = 1; tur <= 3; ++tur) {
        TF_Siparis_Kriter w(SiparisRaporTuru(tur), m_db);
        // The delivery choice is missing on kind 1 alone, while the type choice is asked for on
        // all three.
        EXPECT_EQ(w.control<QRadioButton>(QStringLiteral("teslim"), 0) != nullptr, tur != 1) << tur;
        EXPECT_NE(w.control<QRadioButton>(QStringLiteral("tip"), 0), nullptr);
        if (tur == 2) {
            w.setWindowTitle(QStringLiteral("Sipariş Detaylı Liste"));
            w.show();
            saveShot(&w, QStringLiteral("siparis-kriter-2.png"));
        }
    }
    for (int tur = 1; tur <= 4; ++tur) {
        TF_Sipari_Kriter_2 w(SiparisDurumRaporTuru(tur), m_db);
        auto* satis = w.control<QRadioButton>(QStringLiteral("tip"), 2);
        // The type choice exists on kinds 2 and 3 only, and there sales is the button checked at
        // the start.
        EXPECT_EQ(satis != nullptr, tur == 2 || tur == 3) << tur;
        if (satis) {
            EXPECT_TRUE(satis->isChecked());
        }
        EXPECT_EQ(w.control<QWidget>(QStringLiteral("kritik")) != nullptr, tur == 4) << tur;
        if (tur == 4) {
            w.setWindowTitle(QStringLiteral("Onaylı Sipariş - Mevcut Stok ve İhtiyaç Durum Raporu"));
            w.show();
            saveShot(&w, QStringLiteral("siparis-kriter-2-4.png"));
        }
    }
}

// Takes the print path of three windows with goster replaced, so a print-out is counted or kept
// instead of shown. With no matching rows the list stops with a message and the detailed list
// hands over an empty report; the approved status refuses both types with its own message.
TEST_F(OrderReportsTest, EmptyOrderListIsToldAndStatusRefusesBothTypes)
{
    MessageRecorder kayit;
    int gosterilen = 0;
    TF_Siparis_Kriter liste(SiparisRaporTuru::Liste, m_db);
    liste.goster = [&](const report::Report&) { ++gosterilen; };
    // No approved purchase order.
    liste.control<QRadioButton>(QStringLiteral("tip"), 1)->setChecked(true);
    liste.control<QRadioButton>(QStringLiteral("onay"), 2)->setChecked(true);
    liste.yazdir();
    ASSERT_EQ(kayit.shown.size(), 1);
    EXPECT_EQ(kayit.shown[0].kind, MessageRequest::Kind::Information);
    EXPECT_EQ(kayit.shown[0].baslik, QStringLiteral("Rapor Kayıt uyarısı"));
    EXPECT_EQ(kayit.shown[0].mesaj, QStringLiteral("Uygun kriterlerde gösterilecek kayıt bulunamadı.!"));
    EXPECT_EQ(gosterilen, 0);

    // The detailed list prints empty, without a word.
    TF_Siparis_Kriter detay(SiparisRaporTuru::Detayli, m_db);
    // Stays empty unless goster is called, which tells an empty report from no report.
    std::optional<report::Report> basilan;
    detay.goster = [&](const report::Report& r) { basilan = r; };
    detay.control<QRadioButton>(QStringLiteral("tip"), 1)->setChecked(true);
    detay.control<QRadioButton>(QStringLiteral("onay"), 2)->setChecked(true);
    detay.yazdir();
    ASSERT_TRUE(basilan);
    EXPECT_EQ(basilan->main.source->rowCount(), 0);
    EXPECT_EQ(kayit.shown.size(), 1);

    TF_Sipari_Kriter_2 onayli(SiparisDurumRaporTuru::Onayli, m_db);
    onayli.goster = [&](const report::Report&) { ++gosterilen; };
    onayli.control<QRadioButton>(QStringLiteral("tip"), 0)->setChecked(true);
    onayli.yazdir();
    ASSERT_EQ(kayit.shown.size(), 2);
    EXPECT_EQ(kayit.shown[1].mesaj, QStringLiteral("Satış Tipini Alış veya Satış Seçiniz"));
    EXPECT_EQ(gosterilen, 0);
    onayli.control<QRadioButton>(QStringLiteral("tip"), 1)->setChecked(true);
    onayli.yazdir();
    // The same window goes through once the type is changed, and the counter moves from 0 to 1.
    EXPECT_EQ(gosterilen, 1);

    // One print-out of each window, to look at.
    const auto r = TF_Siparis_Kriter(SiparisRaporTuru::Detayli, m_db).build();
    ASSERT_TRUE(r);
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("siparis-detayli-onizleme.png"));
    report::TF_Onizleme durumOnizleme(std::make_shared<const report::RenderedDocument>(
        report::layout(dispatch::siparisDurumRaporu(m_db, SiparisDurumRaporTuru::Miktarsal, {}))));
    durumOnizleme.resize(1366, 768);
    durumOnizleme.show();
    saveShot(&durumOnizleme, QStringLiteral("siparis-durum-onizleme.png"));
    for (const auto tur : {SiparisDurumRaporTuru::Finansal, SiparisDurumRaporTuru::Ihtiyac}) {
        report::TF_Onizleme o(std::make_shared<const report::RenderedDocument>(
            report::layout(dispatch::siparisDurumRaporu(m_db, tur, kriter({{"tip", 0}})))));
        o.resize(1366, 768);
        o.show();
        saveShot(&o, QStringLiteral("siparis-durum-%1-onizleme.png").arg(int(tur)));
    }
}

// ---- from the menu ----

class OrderReportKeys : public KeyboardProgram {};

// Alt+2, the arrows to "Sipariş (Alış / Satış)" and "Genel Sipariş Raporu",
// Enter for "Yazdır": the output chooser shows the order the database
// stored, in words.
TEST_F(OrderReportKeys, TheOrderListRunsFromTheMenuByKeysAlone)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI) VALUES ('C1', 'Ayşe Işık', 'Ayşe Işık')");
    // The order has no lines, so its total prints as 0.00 and its state is 0, Bekliyor. SIPARISNO
    // is not given: the database puts K and 7 together.
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG, ACIKLAMA) "
         "VALUES (2, 'C1', '2026-03-02 10:00', 'K', 7, 'acele')");
    QString basilan;
    // Answers the modal windows as they come up and returns true where it did so. The report's
    // text is collected from the chooser's preview, page by page, before Escape closes it.
    cevap = [&](QWidget* modal, int deneme) {
        if (auto* secici = qobject_cast<report::TF_Yazdir*>(modal)) {
            if (const report::RenderedDocument* doc = secici->QRPreview1->document())
                for (int p = 0; p < doc->pageCount(); ++p)
                    basilan += doc->pageText(p) + QLatin1Char('\n');
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        // An unexpected window, or the criteria window on a later try, is left unanswered;
        // m_takilan has to end empty.
        if (modal->windowTitle() != QStringLiteral("Sipariş Liste Döküm") || deneme > 1)
            return false;
        // Return goes to the focused widget, so this works only when Yazdır has the focus as the
        // window opens. The output chooser it brings up is answered by this same lambda; Escape
        // then closes the criteria window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };
    QTest::keyClick(F_Main, Qt::Key_2, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Sipariş (Alış / Satış)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Genel Sipariş Raporu"));
    tus(Qt::Key_Return);
    bekle();

    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Sipariş Liste Döküm"), QStringLiteral("Yazıcı Seçimi")}));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(one("SELECT SIPARISNO, DURUM FROM SIPARIS_FIS"), QStringLiteral("K7|0"));
    const QStringList satir = basilan.split(QLatin1Char('\n')).filter(QStringLiteral("K7 "));
    // Exactly one printed line may hold the order's number, and first() needs it to be there.
    ASSERT_EQ(satir.size(), 1) << basilan.toStdString();
    EXPECT_EQ(satir.first().simplified(), QStringLiteral("02/03/2026 K7 C1 Ayşe Işık Satış acele 0.00 Bekliyor"));
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

} // namespace
} // namespace darvo::test
