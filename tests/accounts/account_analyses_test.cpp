// The cash-position sheet and the dormant-customer list on a small firm:
// each amount against sums worked out by hand, the prompts as a user meets
// them (a bad amount or day count asked again), the sheet's text.

#include "AccountsFirm.h"

#include "accounts/NakitDurumAnalizi.h"
#include "accounts/forms/CariAnalizleri.h"
#include "report/Report.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QStringList>

#include <deque>

namespace darvo::test {
namespace {

// Checks the cash-position figures and the dormant-customer list against rows whose results are
// worked out by hand. One part calls the calculations directly; the other runs the prompt flow
// with Senaryo standing in for the user, then reads the text of the resulting report. The
// fixture's SetUp supplies currencies, rates and the firm's header, and each test adds its own
// rows before calculating. Both dates are fixed so no result depends on the clock: kBugun is today
// for rates and day counts, kTarih the last due date that counts.
const QDate kBugun(2026, 3, 20);
const QDate kTarih(2026, 3, 31);

// Every test starts with a dollar rate and no rate entered here for the euro; the helpers below
// write one row set each, so a test's expected sums can be traced to its calls.
class AccountAnalyses : public AccountsFirm {
protected:
    void SetUp() override
    {
        // The base fixture prepares the database that the statements below write to, so it has to
        // run first.
        AccountsFirm::SetUp();
        // MATCHING on KURNO makes this work whether or not the template already holds the
        // currency: an existing row is renamed, a missing one added.
        exec(QStringLiteral("UPDATE OR INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD') MATCHING (KURNO)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EUR') MATCHING (KURNO)"));
        // The dollar's newest rate up to today is 30; the one after today is not used.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-15', 1, 30)"));
        // 25 March lies between kBugun and kTarih. Rates looked up by kTarih would pick 35, and
        // the 10-dollar note would count 350 instead of 300.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-25', 1, 35)"));
        // The cash sheet must print this name, while the dormant list must print neither the name
        // nor the phone.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Deneme Ticaret', TEL = '0312 111'"));
    }

    // The code serves as the box's name too. The currency stands on the box; its movement carries
    // a bare amount.
    void kasa(const QString& kod, int paraBirimi, const char* tutar)
    {
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, ?, 0, ?)"),
             {kod, kod, paraBirimi});
        // With the amount as debit and nothing as credit, the box's balance equals tutar.
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                            "VALUES (?, '2026-03-01 10:00:00', ?, 0, 1)"),
             {kod, QString::fromLatin1(tutar)});
    }
    // The state decides which line a cheque lands in: in the sums below state 0 counts in t3 and
    // state 3 in t6.
    void alinanCek(const char* no, int durum, const char* tutar, const QDate& vade, int paraBirimi = 0)
    {
        // The amount is bound as text, so it does not pass through a double on its way to the
        // database.
        exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, PARABIRIMI) "
                            "VALUES (0, ?, ?, ?, ?, ?)"),
             {durum, QString::fromLatin1(no), QString::fromLatin1(tutar), vade, paraBirimi});
    }
    // Same pattern as alinanCek, without a number. Currency 1 has a rate and is converted;
    // currency 2 has none and makes the analysis stop.
    void alinanSenet(int durum, const char* tutar, const QDate& vade, int paraBirimi = 0)
    {
        exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, PARABIRIMI) "
                            "VALUES (0, ?, ?, ?, ?)"),
             {durum, QString::fromLatin1(tutar), vade, paraBirimi});
    }

    // Cash 1,000 (a dollar box's 500 left out); accounts +300, -200 and
    // one at 0; a cheque of 100 due on the day, one of 70 the day after, one
    // of 40 at a bank for collection; a note of 10 dollars due on the day;
    // the firm's own cheque of 150 due on the day.
    void ornekFirma()
    {
        kasa(QStringLiteral("K1"), 0, "1000");
        kasa(QStringLiteral("K2"), 1, "500");
        addAccount(QStringLiteral("A1"));
        addAccount(QStringLiteral("A2"));
        addAccount(QStringLiteral("A3"));
        addMovement(QStringLiteral("A1"), QStringLiteral("2026-03-02T10:00:00"), "300", "0");
        addMovement(QStringLiteral("A2"), QStringLiteral("2026-03-02T10:00:00"), "0", "200");
        addMovement(QStringLiteral("A3"), QStringLiteral("2026-03-02T10:00:00"), "50", "0");
        // A3 ends at 50 - 50 = 0 and must add to neither side. Summing movements instead of
        // balances would give t2 = 350 and t12 = 250.
        addMovement(QStringLiteral("A3"), QStringLiteral("2026-03-03T10:00:00"), "0", "50");
        alinanCek("C-1", 0, "100", kTarih);
        // One day past kTarih tests the edge of the period: if it counted, t3 would be 170.
        alinanCek("C-2", 0, "70", kTarih.addDays(1));
        alinanCek("C-3", 3, "40", kTarih);
        alinanSenet(0, "10", kTarih, 1);
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE) VALUES ('F-1', 0, 150, ?)"),
             {kTarih});
    }
};

TEST_F(AccountAnalyses, CashPositionAgainstHandSums)
{
    ornekFirma();
    YazilanTutarlar y;
    y.tahsilat1 = yazilanTutar(QStringLiteral("1.234,56"));
    const NakitDurumu d = nakitDurumu(m_db, kTarih, y, kBugun);
    // t is numbered from 1. Collections: 1000 + 300 + 100 + 10 x 30 + 40 + 1234.56 = 2974.56
    // (t11). Payments: 200 + 150 = 350 (t19). The difference is 2624.56 (t22).
    struct Beklenen {
        int t;
        const char* tutar;
    } const beklenen[] = {
        {1, "1000"}, {2, "300"}, {3, "100"}, {4, "300"}, {5, "0"}, {6, "40"}, {7, "0"}, {8, "0"},
        {9, "1234.56"}, {10, "0"}, {11, "2974.56"}, {12, "200"}, {13, "150"}, {14, "0"}, {15, "0"}, {16, "0"},
        {17, "0"}, {18, "0"}, {19, "350"}, {20, "2974.56"}, {21, "350"}, {22, "2624.56"},
    };
    for (const Beklenen& b : beklenen)
        EXPECT_EQ(d.t[b.t - 1], *Decimal::parse(b.tutar)) << "t" << b.t;

    // A note in a currency without any rate stops the analysis by name.
    alinanSenet(0, "5", kTarih, 2);
    // A try block rather than EXPECT_THROW, because the message is examined as well: it has to
    // name the currency that lacks a rate.
    try {
        nakitDurumu(m_db, kTarih, y, kBugun);
        ADD_FAILURE() << "a note without a rate was counted";
    } catch (const AnalizHatasi& h) {
        EXPECT_TRUE(h.metin().contains(QStringLiteral("EUR"))) << h.metin().toStdString();
    }
}

TEST_F(AccountAnalyses, TypedAmountsAndDays)
{
    // Both ways of writing thousands and decimals are accepted, and an empty text counts as 0. A
    // repeated comma with no point, as in "1,2,3", is refused rather than guessed at.
    const struct {
        const char* yazilan;
        const char* tutar; // nullptr: refused
    } tutarlar[] = {{"1.234,56", "1234.56"}, {"1,234.56", "1234.56"}, {"1234,5", "1234.5"}, {"0", "0"},
                    {"", "0"},               {"-12.5", "-12.5"},       {"abc", nullptr},    {"1,2,3", nullptr}};
    for (const auto& c : tutarlar) {
        // The pointer is tested, not the text, so the expected amount "0" still goes to the
        // comparison.
        if (c.tutar)
            EXPECT_EQ(yazilanTutar(QString::fromUtf8(c.yazilan)), *Decimal::parse(c.tutar)) << c.yazilan;
        else
            EXPECT_THROW(yazilanTutar(QString::fromUtf8(c.yazilan)), AnalizHatasi) << c.yazilan;
    }
    EXPECT_EQ(yazilanGun(QStringLiteral(" 45 ")), 45);
    // The second character is the letter O, not a zero.
    EXPECT_THROW(yazilanGun(QStringLiteral("3O")), AnalizHatasi);
    EXPECT_THROW(yazilanGun(QStringLiteral("-3")), AnalizHatasi);
}

// The prompts answered in turn; what the user was told and what was shown.
struct Senaryo {
    // An empty optional is a prompt the user cancelled, which differs from an empty text.
    std::deque<std::optional<QString>> cevaplar;
    QStringList sorular, uyarilar;
    // Stays empty until the flow previews or prints, so a test can tell that nothing was shown.
    std::optional<report::Report> gosterilen;

    // The callbacks capture this, so the Senaryo must outlive the flow and stay where it is. The
    // tests use the flow as a temporary within one statement.
    CariAnalizAkisi akis(const QSqlDatabase& db)
    {
        CariAnalizAkisi a;
        a.db = db;
        a.bugun = kBugun;
        a.tarihSor = [] { return std::optional<QDate>(kTarih); };
        a.sor = [this](const QString& baslik, const QString&, const QString& deger) -> std::optional<QString> {
            sorular << baslik + QLatin1Char('|') + deger;
            // A prompt beyond the prepared answers counts as cancelled, so the flow is not fed the
            // same bad answer again. It was already recorded above and shows up in sorular.
            if (cevaplar.empty())
                return std::nullopt;
            // Copied before pop_front, which destroys the front element; a reference would dangle.
            auto c = cevaplar.front();
            cevaplar.pop_front();
            return c;
        };
        a.uyar = [this](const QString& m) { uyarilar << m; };
        a.onizle = [this](const report::Report& r) { gosterilen = r; };
        // Preview and print end in the same place, so these tests do not tell one from the other.
        a.yazdir = a.onizle;
        return a;
    }
};

// Page texts are joined without a separator; the print date is fixed so that the text does not
// change from day to day.
QString sayfaMetni(const report::Report& r)
{
    const auto doc = report::layout(r, {.printDate = kBugun});
    QString t;
    for (int i = 0; i < int(doc.pages.size()); ++i)
        t += doc.pageText(i);
    return t;
}

TEST_F(AccountAnalyses, CashSheetAsksAgainAndShowsTheAmounts)
{
    ornekFirma();
    Senaryo s;
    // A bad amount is asked again with what was typed; a cancelled box is 0.
    s.cevaplar = {QStringLiteral("12,34,5"), QStringLiteral("1.234,56"), std::nullopt, QStringLiteral("50"),
                  QStringLiteral("0")};
    ASSERT_TRUE(s.akis(m_db).nakitDurumAnalizi());
    // Five prompts for four boxes: the refused text comes back as the preset of the second one,
    // while each new box starts at 0.
    EXPECT_EQ(s.sorular, (QStringList{QStringLiteral("MUHTELİF TAHSİLATLAR 1|0"), QStringLiteral("MUHTELİF TAHSİLATLAR 1|12,34,5"),
                                       QStringLiteral("MUHTELİF TAHSİLATLAR 2|0"),
                                       QStringLiteral("MUHTELİF YAPILACAK ÖDEMELER  1|0"),
                                       QStringLiteral("MUHTELİF YAPILACAK ÖDEMELER  2|0")}));
    // The malformed amount warns; the cancelled second box does not.
    EXPECT_EQ(s.uyarilar.size(), 1);
    ASSERT_TRUE(s.gosterilen);
    const QString t = sayfaMetni(*s.gosterilen);
    EXPECT_TRUE(t.contains(QStringLiteral("20/03/2026TARİHİNE GÖRE MEVCUT NAKİT VE MUHTEMEL YAPILACAK TAHSİLAT ANALİZ")));
    // Collections 2,974.56, payments 350 + 50, the difference 2,574.56.
    EXPECT_TRUE(t.contains(QStringLiteral("MUHTEMELEN YAPILACAK OLAN TAHSİLAT TOPLAMI")));
    EXPECT_TRUE(t.contains(QStringLiteral("2,974.56")));
    EXPECT_TRUE(t.contains(QStringLiteral("400.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("2,574.56")));
    // This sheet carries no page number, unlike the dormant list below.
    EXPECT_FALSE(t.contains(QStringLiteral("Sayfa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Deneme Ticaret"))) << "the firm's header block";
    // Every caption and amount is printed whole.
    EXPECT_EQ(kesilenMetinler(report::layout(*s.gosterilen, {.printDate = kBugun})), QStringList());
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*s.gosterilen)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("nakit-durum-analizi.png"));
}

TEST_F(AccountAnalyses, DormantCustomersListTheNewestSaleItself)
{
    for (const char* k : {"D1", "D2", "D3", "D4", "D5"})
        addAccount(QString::fromLatin1(k));
    // Gives ISO text as addMovement parses it: 31 days before 20 March 2026 at "00:00:00" is
    // 2026-02-17T00:00:00.
    auto gunOnce = [](int gun, const char* saat) {
        return kBugun.addDays(-gun).toString(Qt::ISODate) + QLatin1Char('T') + QString::fromLatin1(saat);
    };
    // Exactly 30 days back (late in the day): not listed; 31 days: listed.
    addMovement(QStringLiteral("D1"), gunOnce(30, "23:59:00"), "100", "0", QStringLiteral("F-1"), 1);
    addMovement(QStringLiteral("D2"), gunOnce(31, "00:00:00"), "200", "0", QStringLiteral("F-2"), 11);
    // An older sale, then the newest: a sale and a collection of one moment.
    addMovement(QStringLiteral("D3"), gunOnce(60, "10:00:00"), "10", "0", QStringLiteral("F-3"), 1);
    addMovement(QStringLiteral("D3"), gunOnce(40, "10:00:00"), "300", "0", QStringLiteral("F-4"), 1);
    // Same moment as sale F-4 but a credit. Looking up the newest row by its time alone could
    // bring T-9 into the list in place of the sale, or beside it.
    addMovement(QStringLiteral("D3"), gunOnce(40, "10:00:00"), "0", "300", QStringLiteral("T-9"), 4);
    // Purchases only: never a dormant customer.
    addMovement(QStringLiteral("D4"), gunOnce(90, "10:00:00"), "0", "500", QStringLiteral("A-1"), 2);
    // A recent sale after an old one: active.
    addMovement(QStringLiteral("D5"), gunOnce(90, "10:00:00"), "70", "0", QStringLiteral("F-5"), 1);
    addMovement(QStringLiteral("D5"), gunOnce(2, "10:00:00"), "80", "0", QStringLiteral("F-6"), 1);

    Senaryo s;
    s.cevaplar = {QStringLiteral("3O"), QStringLiteral("30")};
    ASSERT_TRUE(s.akis(m_db).duraganCariRaporu());
    // The first preset, 30, is the flow's own; the second is the refused text, letter O included.
    EXPECT_EQ(s.sorular, (QStringList{QStringLiteral("Gün Giriniz|30"), QStringLiteral("Gün Giriniz|3O")}));
    EXPECT_EQ(s.uyarilar.size(), 1);

    // The list is also fetched directly with the same days and date, so that rows, order and day
    // counts can be compared exactly rather than searched for in page text.
    const auto rows = duraganCariler(m_db, 30, kBugun);
    QStringList liste;
    // Each row becomes code|days|document|amount; toString(2) fixes two decimals, hence "200.00".
    for (int r = 0; r < rows->rowCount(); ++r)
        liste << QStringLiteral("%1|%2|%3|%4")
                     .arg(rows->value(r, QStringLiteral("CARIKOD")).toString(), rows->value(r, QStringLiteral("GUN")).toString(),
                          rows->value(r, QStringLiteral("DOSYANO")).toString(),
                          Decimal::fromVariant(rows->value(r, QStringLiteral("BORC"))).toString(2));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("D2|31|F-2|200.00"), QStringLiteral("D3|40|F-4|300.00")}));
    ASSERT_TRUE(s.gosterilen);
    const QString t = sayfaMetni(*s.gosterilen);
    EXPECT_TRUE(t.contains(QStringLiteral("30 GÜNDEN FAZLA DURAGAN MÜŞTERİLER RAPORU"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Stok Çıkış Fişi")));
    EXPECT_TRUE(t.contains(QStringLiteral("F-4")));
    EXPECT_FALSE(t.contains(QStringLiteral("T-9")));
    // No firm block; the page number at the foot.
    EXPECT_FALSE(t.contains(QStringLiteral("Deneme Ticaret")));
    EXPECT_FALSE(t.contains(QStringLiteral("0312 111")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sayfa 1"))) << t.toStdString();
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(*s.gosterilen)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("duragan-cariler.png"));
}

} // namespace
} // namespace darvo::test
