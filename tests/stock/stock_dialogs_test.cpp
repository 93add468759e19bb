// The stock dialogs: the opening balance (its check, its one-transaction
// replacement, the entry the stock card calls and its dialog), the bulk
// price change (its arithmetic and its confirmation) and the quick stock
// definition (defaults, automatic code, duplicates, Esc), on a real firm
// database, the windows driven offscreen as a user drives them.

#include "support/Decimals.h"
#include "StockFirm.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/EngineErrors.h"
#include "stock/FiyatDegisim.h"
#include "stock/StockDialogPicks.h"
#include "stock/StokDevir.h"
#include "stock/StokHizliTanim.h"
#include "stock/StokKodu.h"
#include "stock/forms/SayiKutusu.h"
#include "stock/forms/StockDialogs.h"
#include "stock/forms/TF_Stok_Devir.h"
#include "stock/forms/TF_Stok_Fiyat_Degistir.h"
#include "stock/forms/TF_Stok_Hizli_Tanim.h"
#include "ui/AreaRegistry.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include "support/MessageRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace darvo;
using darvo::test::MessageRecorder;
using darvo::test::StockFirm;

namespace {

using darvo::test::dec;

// A UserPort that answers as a test tells it and remembers what was asked.
struct DiyalogPortu : UserPort {
    bool izin = true;          // answer of every rights question
    bool cevap = true;         // answer of every yes/no question
    QStringList yanitlar;      // answers of the prompts, in order; none left: cancelled
    QStringList haklar;        // "a021/D"
    QStringList uyarilar;      // "title|text"
    QStringList sorular;
    QStringList istemler;      // "title|question|preset"

    // Records the question before answering it, so a refused right still shows up in `haklar` and
    // a test can check which right was asked for.
    bool allowed(const QString& code, QChar letter) override
    {
        haklar << code + QLatin1Char('/') + letter;
        return izin;
    }
    void warn(const QString& title, const QString& text) override { uyarilar << title + QLatin1Char('|') + text; }
    bool ask(const QString& text) override
    {
        sorular << text;
        return cevap;
    }
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset,
                                  int) override
    {
        istemler << title + QLatin1Char('|') + question + QLatin1Char('|') + preset;
        // Answers are used up from the front. A prompt the test did not foresee is thus answered
        // as cancelled, and its text still stands in `istemler`.
        if (yanitlar.isEmpty())
            return std::nullopt;
        return yanitlar.takeFirst();
    }
    // Focus requests are dropped and not recorded, so a test on this port can't check them.
    void focus(const QString&) override {}
};

// Runs `inside` on the modal window that `open` brings up, then returns
// what `open` returned.
template <class Window, class Open>
auto whileModal(std::function<void(Window*)> inside, Open open)
{
    // The timer is queued before `open()` blocks and fires inside the modal window's own event
    // loop, the only time the window can be reached. `inside` has to close the window, otherwise
    // `open()` does not return. The lambda holds a copy of `inside`, so it doesn't depend on the
    // caller's argument staying alive.
    QTimer::singleShot(0, [inside] {
        auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
        // Also fails when a modal window of another class is active, because the cast then gives
        // null. The assertion leaves only this lambda, not the test.
        ASSERT_NE(w, nullptr) << "no modal window";
        inside(w);
    });
    return open();
}

// Types text as keys, Turkish letters included (QTest::keyClicks knows only
// ASCII).
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // With everything selected, the first key replaces the old content. An empty `text` sends no
    // key at all, so it does not clear the field.
    edit->selectAll();
    for (const QChar ch : text) {
        // Each other character is sent with its own text, which is what the edit inserts. The
        // upper-case code only fills in the key number.
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Picks an entry as a user would; the text must match a whole entry, case included. It returns
// void because ASSERT_GE can only be used in a void function.
void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString() << " not offered";
    combo->setCurrentIndex(i);
    // Qt emits `activated` only for a user's choice, not for setCurrentIndex. Without this line
    // whatever a dialog hangs on that signal, such as the rate lookup of the opening dialog, would
    // not run.
    emit combo->activated(i);
}

// Every test starts from a firm with a second warehouse, 1 (ŞUBE), beside warehouse 0 (MERKEZ),
// and one item, S1, that has no movements yet.
class StockDialogs : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addStock(QStringLiteral("S1"));
    }
    void TearDown() override
    {
        // The registrations and the rights check are global and hold lambdas that refer to this
        // fixture or to locals of a test. They are emptied before the firm goes down, so that the
        // next test can't call into objects that are gone.
        Pickers::registerWindow<StokDevirSorusu>({});
        Pickers::registerWindow<FiyatDegisimSorusu>({});
        Pickers::registerWindow<HizliStokTanimi>({});
        setRightsCheck({});
        StockFirm::TearDown();
    }

    // The opening rows as "depo|miktar|fiyat|tarih|carikod|birim|parabirimi|parakur".
    std::vector<std::string> openings(const QString& code) const
    {
        // The casts fix the number of decimals, so the rows can be compared as plain text: a rate
        // of 1 reads 1.0000. TIPI 0 selects the openings, and the order by warehouse makes the
        // list predictable.
        return rows(QStringLiteral("SELECT DEPOKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                   "CAST(TARIH AS DATE), CARIKOD, BIRIM, PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,4)) "
                                   "FROM STOK_HAREKET WHERE STOKKODU = ? AND TIPI = 0 ORDER BY DEPOKODU"),
                    {code});
    }
    // The area's dialog windows, working on this test's firm.
    void registerDialogs()
    {
        // `area` may end with this function: the window registrations the tests use stay in
        // Pickers until TearDown clears them. The lambda reads `m_db` through the fixture when it
        // is called.
        AreaRegistry area;
        stock::registerDialogs(area, [this] { return m_db; });
    }
    bool costRunsExist() const
    {
        // Both procedures must be there. One alone gives a count of 1 and is treated like none,
        // since the runs need the pair.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                                     "('STOK_ORTALAMA_MALIYET_RUN', 'STOK_FIFO_MALIYET_RUN')"))
                   .toInt()
               == 2;
    }
    // degistir() as the card runs it. Until the cost procedures are part of
    // the schema their absence comes back as the engine's error after the
    // write; that error, and only that one, is taken as the runs' part.
    bool change(StokDevir& devir, const StokDevirBilgisi& b, UserPort& port) const
    {
        try {
            return devir.degistir(b, port);
        } catch (const DatabaseError& e) {
            // Once both procedures exist nothing is swallowed any more, not even an error that
            // names the run. Before that, an error without the procedure's name is a real failure
            // and goes on to the test.
            if (costRunsExist() || !e.message().contains(QLatin1String("STOK_ORTALAMA_MALIYET_RUN")))
                throw;
            // The opening is already written when the first run fails, so the outcome counts as a
            // confirmed change.
            return true;
        }
    }
    // An opening on 2026-01-01 at 12.5. Currency and rate keep the defaults of the structure,
    // which end up in the row as 0 and 1.0000. Date and price differ from those of the rows `move`
    // makes (2026-03-01 at 10.00), so a replaced row is easy to tell from an untouched one.
    static StokDevirBilgisi opening(const char* miktar, int depo = 0, int birim = 0)
    {
        StokDevirBilgisi b;
        b.tarih = QDate(2026, 1, 1);
        b.miktar = dec(miktar);
        b.fiyat = dec("12.5");
        b.birim = birim;
        b.depo = depo;
        return b;
    }
};

// ------------------------------------------------------- opening balance

TEST_F(StockDialogs, OpeningCheckCountsTheItemsOwnMovements)
{
    // The remainder is the new opening plus entries less exits: 10 in and 15 out leave -5 before
    // the opening. An opening of 4 gives -1 and is refused, 5 gives exactly 0 and passes. The
    // present opening of 100 must not count, because it is the one being replaced.
    const QString s = QStringLiteral("S1");
    move(s, 0, "100", 0, 0, 3); // a present opening: not counted
    move(s, 1, "10");
    move(s, 2, "15");
    move(s, 2, "50", 0, 0, 10); // a transfer out of 0 ...
    move(s, 1, "50", 1, 0, 10); // ... into 1: left out
    struct Case {
        const char* what;
        const char* miktar;
        // A unit code, not a position in the item's list. Code 4 is the second unit, so a quantity
        // of 1 counts as 12 pieces: 12 + 10 - 15 = 7.
        int birim;
        const char* kalan;
        bool refused;
    };
    const Case cases[] = {
        {"4 leaves -1", "4", 0, "-1", true},
        {"5 leaves 0", "5", 0, "0", false},
        {"one box of 12 in the second unit", "1", 4, "7", false},
        {"a negative opening", "-2", 0, "-7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StokDevir devir(m_db, s);
        const StokDevirBilgisi b = opening(c.miktar, 0, c.birim);
        EXPECT_EQ(devir.kalanMiktar(b), dec(c.kalan));
        EXPECT_EQ(devir.reddedilir(b), c.refused);

        DiyalogPortu port;
        port.cevap = false; // stop at the confirmation: only the check is looked at here
        // False for both kinds of case: a refused opening ends at the warning, an accepted one at
        // the answer "no". The port's lists tell the two apart.
        EXPECT_FALSE(change(devir, b, port));
        if (c.refused) {
            EXPECT_EQ(port.uyarilar, QStringList{QStringLiteral("Hatalı veri|Girilen Miktar Stoktan Az")});
            EXPECT_TRUE(port.sorular.isEmpty()) << "a refused opening is not put to the user";
        } else {
            EXPECT_TRUE(port.uyarilar.isEmpty());
            EXPECT_EQ(port.sorular,
                      QStringList{QStringLiteral("Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?")});
        }
        // The row is still the one `move` made: its CARIKOD is null, whereas a row written by
        // `StokDevir` carries "Devir" there.
        EXPECT_EQ(openings(s), std::vector<std::string>{"0|100.00|10.00|2026-03-01|<null>|0|0|1.0000"})
            << "nothing written";
    }

    // Accepted and confirmed: the opening of 5 replaces the opening of 100.
    StokDevir devir(m_db, s);
    DiyalogPortu port;
    EXPECT_TRUE(change(devir, opening("5"), port));
    EXPECT_EQ(openings(s), std::vector<std::string>{"0|5.00|12.50|2026-01-01|Devir|0|0|1.0000"});
    // Balance, total in, total out and opening. The opening is part of the total in: 5 + 10 = 15
    // in, 15 out, 0 left. The transfer of 50 appears on neither side.
    EXPECT_EQ(cardTotals(s), "0.00|15.00|15.00|5.00");
    expectTotalsAreTheSums(s);
}

TEST_F(StockDialogs, AnItemWithoutMovementsTakesAnyOpening)
{
    addStock(QStringLiteral("S2"));
    move(QStringLiteral("S2"), 0, "3", 0, 0, 3); // an opening alone is no movement
    StokDevir devir(m_db, QStringLiteral("S2"));
    // This is what lets the negative opening through. The remainder of -3 is below zero, yet it is
    // refused only when the item has movements other than its opening; in the test above -2 is
    // refused for that reason.
    EXPECT_FALSE(devir.devirDisiHareketVar());
    const StokDevirBilgisi b = opening("-3");
    EXPECT_EQ(devir.kalanMiktar(b), dec("-3"));
    EXPECT_FALSE(devir.reddedilir(b));
    DiyalogPortu port;
    EXPECT_TRUE(change(devir, b, port));
    EXPECT_TRUE(port.uyarilar.isEmpty());
    EXPECT_EQ(cardTotals(QStringLiteral("S2")), "-3.00|-3.00|0.00|-3.00");
}

TEST_F(StockDialogs, OpeningsOfTwoWarehousesBecomeOneInOneTransaction)
{
    // The movement of 2 into warehouse 1 is there to show that only openings are replaced and
    // other movements stay in the totals.
    const QString s = QStringLiteral("S1");
    move(s, 0, "4", 0, 0, 3);
    move(s, 0, "6", 1, 0, 3);
    move(s, 1, "2", 1);
    const std::vector<std::string> before{"0|4.00|10.00|2026-03-01|<null>|0|0|1.0000",
                                          "1|6.00|10.00|2026-03-01|<null>|0|0|1.0000"};
    ASSERT_EQ(openings(s), before);

    // The insert refused (a warehouse that does not exist): the delete
    // before it is taken back with it.
    StokDevir devir(m_db, s);
    // `yaz` is called directly, without the check, the question or the cost runs, so the exception
    // can only come from the write itself.
    EXPECT_THROW(devir.yaz(opening("9", 99)), DatabaseError);
    EXPECT_EQ(openings(s), before);
    // 4 + 6 + 2 = 12 in, of which 10 is opening. The totals on the card must come back together
    // with the rows; otherwise they would no longer match the movements.
    EXPECT_EQ(cardTotals(s), "12.00|12.00|0.00|10.00");
    // So is a unit the item does not have.
    EXPECT_THROW(devir.yaz(opening("9", 0, 2)), DatabaseError);
    EXPECT_EQ(openings(s), before);

    // No currency chosen and no rate: the lira at rate 1.
    StokDevirBilgisi b = opening("9", 1, 4);
    // Puts in values that stand for "nothing chosen", in place of the defaults. Written as they
    // are, they would show as -1 and 0.0000 in the row below.
    b.paraBirimi = -1;
    b.kur = Decimal(0);
    devir.yaz(b);
    // One row is left although there were openings in two warehouses: the write removes the item's
    // openings everywhere, not only in the warehouse it writes to.
    EXPECT_EQ(openings(s), std::vector<std::string>{"1|9.00|12.50|2026-01-01|Devir|4|0|1.0000"});
    // STOKMIKTAR holds the quantity in the base unit: 9 in unit 4, at 12 pieces each, is 108. The
    // totals are built on pieces, so a missing conversion would show here first.
    EXPECT_EQ(one(QStringLiteral("SELECT BELGENO, LINEINDEX, ISLEMTURU, IADE, CAST(STOKMIKTAR AS NUMERIC(18,2)) "
                                 "FROM STOK_HAREKET WHERE STOKKODU = 'S1' AND TIPI = 0")),
              "0|0|3|0|108.00");
    expectTotalsAreTheSums(s);

    // A currency and its rate are written as chosen.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    b.paraBirimi = 1;
    b.kur = dec("32.25");
    // Writing over the opening just written leaves one row again, so repeating the change does not
    // pile up openings.
    devir.yaz(b);
    EXPECT_EQ(openings(s), std::vector<std::string>{"1|9.00|12.50|2026-01-01|Devir|4|1|32.2500"});
}

TEST_F(StockDialogs, AConfirmedOpeningRunsTheCostRuns)
{
    StokDevir devir(m_db, QStringLiteral("S1"));
    DiyalogPortu port;
    // Calls `degistir` itself and not the helper `change`, because the error that `change`
    // swallows is what this branch looks for.
    if (!costRunsExist()) {
        // The opening is committed before the runs; their absence is the
        // engine's error for the global handler, not a silent success.
        try {
            devir.degistir(opening("8"), port);
            ADD_FAILURE() << "the missing cost procedures were not reported";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("STOK_ORTALAMA_MALIYET_RUN"))) << e.message().toStdString();
        }
        // The size is enough to show that the failed run did not take the opening back with it.
        EXPECT_EQ(openings(QStringLiteral("S1")).size(), 1u);
        GTEST_SKIP() << "STOK_ORTALAMA_MALIYET_RUN / STOK_FIFO_MALIYET_RUN are not in this branch's schema; "
                        "the cost of the new opening cannot be checked";
    }
    // Reached only when both procedures exist, since the skip above leaves the test.
    EXPECT_TRUE(devir.degistir(opening("8"), port));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(MALIYETORT AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'S1'")), "12.50")
        << "the only movement is the opening at 12.50";
}

TEST_F(StockDialogs, TheCardsEntryAsksTheRightThenTheDialog)
{
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES ('KG1', 'Un', 1, 4)"));
    // Keeps the arguments of each dialog call, so the test can check both how often the dialog was
    // opened and what it was offered.
    QList<StokDevirSorusu::Args> shown;
    std::optional<StokDevirBilgisi> answer;
    // Stands in for the dialog and captures `answer` by reference: while it is empty the dialog
    // counts as cancelled, and once it is filled below the same registration confirms.
    Pickers::registerWindow<StokDevirSorusu>([&](const StokDevirSorusu::Args& a) {
        shown << a;
        return answer;
    });

    DiyalogPortu refused;
    // The right is asked before anything else, so a refusal must leave `shown` empty.
    refused.izin = false;
    EXPECT_FALSE(stokDevirDegistir(m_db, QStringLiteral("KG1"), refused));
    EXPECT_EQ(refused.haklar, QStringList{QStringLiteral("a021/D")});
    EXPECT_TRUE(shown.isEmpty()) << "no dialog without the change right";

    DiyalogPortu port;
    EXPECT_FALSE(stokDevirDegistir(m_db, QStringLiteral("KG1"), port)) << "cancelled";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].stokKodu, QStringLiteral("KG1"));
    EXPECT_EQ(shown[0].stokAdi, QStringLiteral("Un"));
    EXPECT_EQ(shown[0].oneri.tarih, QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(shown[0].oneri.birim, 1) << "the item's own unit";
    EXPECT_EQ(shown[0].oneri.paraBirimi, 0);
    EXPECT_EQ(shown[0].oneri.kur, Decimal(1));
    EXPECT_EQ(shown[0].oneri.depo, 0);
    // The confirmation question belongs after the dialog's answer. A cancelled dialog therefore
    // asks nothing and writes nothing.
    EXPECT_TRUE(port.sorular.isEmpty());
    EXPECT_TRUE(openings(QStringLiteral("KG1")).empty());

    // The quantity is in unit 1, the unit KG1 was created with; the unit has to be one the item
    // has, or the write fails.
    answer = opening("2.5", 0, 1);
    try {
        // The entry runs the cost runs by itself, so their absence throws here too. The exception
        // is dropped only while the procedures are missing, and the row check below still proves
        // that the write took place.
        stokDevirDegistir(m_db, QStringLiteral("KG1"), port);
    } catch (const DatabaseError&) {
        if (costRunsExist())
            throw;
    }
    EXPECT_EQ(openings(QStringLiteral("KG1")), std::vector<std::string>{"0|2.50|12.50|2026-01-01|Devir|1|0|1.0000"});
}

TEST_F(StockDialogs, OpeningDialogPresetsAndRates)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EUR')"));
    // Only USD gets a rate, and only for the day the dialog is preset to. EUR has none, which
    // gives the case where a lookup finds nothing.
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-01-01', 1, '32.125')"));
    StokDevir devir(m_db, QStringLiteral("S1"));
    // The suggestion is the first day of the year of the date passed in: 2026-06-15 gives
    // 2026-01-01. A fixed date keeps the test independent of the day it runs on and makes it meet
    // the rate above.
    StokDevirBilgisi o = devir.oneri(QDate(2026, 6, 15));
    o.birim = 4;
    TF_Stok_Devir d(m_db, {QStringLiteral("S1"), devir.stokAdi(), o});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Stok Devir Bilgileri"));
    EXPECT_EQ(d.BtnDegistir->text(), QStringLiteral("Devir Bilgisini Değiştirr"));
    EXPECT_EQ(d.BtnIptal->text(), QStringLiteral("İptal "));
    EXPECT_EQ(d.STOKAD->text(), QStringLiteral("Stok S1"));
    EXPECT_EQ(d.TARIH->date(), QDate(2026, 1, 1));
    EXPECT_EQ(d.PARABIRIMI->currentText(), QStringLiteral("TL"));
    EXPECT_EQ(d.PARAKUR->text(), QStringLiteral("1.00"));
    EXPECT_EQ(d.DEPO->currentText(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(d.BIRIM->currentText(), QStringLiteral("PAKET"));
    // PAKET is second in the list but has unit code 4. The result below must give back 4, which
    // fails if the list position is taken for the code.
    QStringList units;
    for (int i = 0; i < d.BIRIM->count(); ++i)
        units << d.BIRIM->itemText(i);
    EXPECT_EQ(units, (QStringList{QStringLiteral("ADET"), QStringLiteral("PAKET"), QStringLiteral("KUTU")}))
        << "the item's three units";

    choose(d.PARABIRIMI, QStringLiteral("USD"));
    EXPECT_EQ(d.PARAKUR->text(), QStringLiteral("32.125"));
    // A rate typed by hand, different from the one just looked up, shows whether choosing EUR
    // leaves the field alone or resets it.
    type(d.PARAKUR, QStringLiteral("33"));
    choose(d.PARABIRIMI, QStringLiteral("EUR"));
    EXPECT_EQ(d.PARAKUR->text(), QStringLiteral("33")) << "no rate of that day: the rate stays";
    choose(d.PARABIRIMI, QStringLiteral("TL"));
    EXPECT_EQ(d.PARAKUR->text(), QStringLiteral("1.00"));

    // The comma groups thousands and the dot marks decimals, so this reads as 1250.5 and not as
    // 1.2505.
    type(d.MIKTAR, QStringLiteral("1,250.5"));
    type(d.FIYAT, QStringLiteral("-3.125"));
    choose(d.DEPO, QStringLiteral("ŞUBE"));
    EXPECT_FALSE(d.sonuc().has_value()) << "not confirmed yet";
    d.BtnDegistir->click();
    ASSERT_TRUE(d.sonuc().has_value());
    EXPECT_EQ(d.sonuc()->miktar, dec("1250.5"));
    EXPECT_EQ(d.sonuc()->fiyat, dec("-3.125"));
    EXPECT_EQ(d.sonuc()->paraBirimi, 0);
    EXPECT_EQ(d.sonuc()->kur, Decimal(1));
    EXPECT_EQ(d.sonuc()->birim, 4);
    EXPECT_EQ(d.sonuc()->depo, 1);

    // A second dialog, because the first one already has a result. Esc has to leave `sonuc()`
    // empty even though a quantity was typed.
    TF_Stok_Devir iptal(m_db, {QStringLiteral("S1"), QString(), o});
    iptal.show();
    type(iptal.MIKTAR, QStringLiteral("7"));
    QTest::keyClick(iptal.MIKTAR, Qt::Key_Escape);
    EXPECT_FALSE(iptal.isVisible());
    EXPECT_FALSE(iptal.sonuc().has_value());
}

TEST_F(StockDialogs, OpeningDialogWantsAWarehouseWhenItsPresetIsGone)
{
    // Warehouse 0, the preset, deleted: nothing is preselected and the
    // dialog keeps asking rather than handing an empty warehouse on.
    MessageRecorder messages;
    StokDevir devir(m_db, QStringLiteral("S1"));
    StokDevirBilgisi o = devir.oneri(QDate(2026, 6, 15));
    // 99 is a warehouse that does not exist, which has the same effect on the preset as a deleted
    // one.
    o.depo = 99;
    TF_Stok_Devir d(m_db, {QStringLiteral("S1"), devir.stokAdi(), o});
    d.show();
    EXPECT_EQ(d.DEPO->currentIndex(), -1);
    type(d.MIKTAR, QStringLiteral("4"));
    d.BtnDegistir->click();
    EXPECT_FALSE(d.sonuc().has_value());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Depo girilmemiş işleme devam edilemez!")});
    // The focus goes to the field that is missing, so the user can choose at once.
    EXPECT_EQ(d.focusWidget(), d.DEPO);

    // The same dialog is used again: the refusal must neither close it nor lose the quantity typed
    // before, which the last check reads back.
    choose(d.DEPO, QStringLiteral("ŞUBE"));
    d.BtnDegistir->click();
    ASSERT_TRUE(d.sonuc().has_value());
    EXPECT_EQ(d.sonuc()->depo, 1);
    EXPECT_EQ(d.sonuc()->miktar, Decimal(4));
}

// ---------------------------------------------------------- price change

TEST(FiyatDegisimTest, RowsApplyToAPrice)
{
    struct Case {
        bool cikar;
        bool yuzde;
        const char* tutar;
        const char* fiyat;
        const char* sonuc;
    };
    const Case cases[] = {
        {false, true, "10", "200", "220"},        // +10 %
        {true, false, "5", "200", "195"},         // -5
        {false, false, "5", "200", "205"},        // +5
        {true, true, "10", "200", "180"},         // -10 %
        {false, true, "12.5", "19.99", "22.48875"}, // exact, the caller rounds
        {true, true, "0.0001", "0.01", "0.00999999"},
        {false, true, "0", "200", "200"},         // a row at 0 changes nothing
        {true, false, "0", "200", "200"},
        {true, false, "-5", "200", "200"},        // nor does a row below 0
    };
    for (const Case& c : cases) {
        // Initialised in the order of the fields: subtract, percent, amount. In the fifth case
        // 12.5 % on 19.99 gives 19.99 * 1.125 = 22.48875 with no digit lost, and in the sixth
        // 0.0001 % of 0.01 is 0.00000001.
        const FiyatDegisimSatiri satir{c.cikar, c.yuzde, dec(c.tutar)};
        EXPECT_EQ(satir.uygula(dec(c.fiyat)), dec(c.sonuc))
            << (c.cikar ? "-" : "+") << c.tutar << (c.yuzde ? "%" : "") << " of " << c.fiyat;
        // A row counts as active only above 0. For 0 and -5 it is inactive, which matches the
        // unchanged 200 in the last three cases.
        EXPECT_EQ(satir.etkin(), dec(c.tutar) > Decimal(0));
    }
}

TEST_F(StockDialogs, PriceChangeAsksAndNoKeepsItOpen)
{
    registerDialogs();
    MessageRecorder messages;
    // The first confirmation is answered with "no"; the lambda switches this to "yes" before it
    // clicks again.
    messages.answer = false;
    const auto result = whileModal<TF_Stok_Fiyat_Degistir>(
        [&](TF_Stok_Fiyat_Degistir* d) {
            EXPECT_EQ(d->Baslik->text(), QStringLiteral("Stok Toplu Maliyet Değiştirme"));
            EXPECT_TRUE(d->Tutar[0]->isEnabled());
            // The dialog was opened with 1 as its second argument: the first row can be used and
            // the other two are locked. Opened with default arguments, as below, the third row is
            // enabled as well.
            EXPECT_FALSE(d->Degisken[1]->isEnabled());
            EXPECT_FALSE(d->Tip[2]->isEnabled());
            EXPECT_EQ(d->Degisken[0]->currentText(), QStringLiteral("Ekle"));
            EXPECT_EQ(d->Tip[0]->currentText(), QStringLiteral("%"));
            // Entry 1 of this box means subtract and entry 0 of the next means a plain amount, so
            // the row reads "-5". The dialog itself starts with add and percent.
            d->Degisken[0]->setCurrentIndex(1);
            d->Tip[0]->setCurrentIndex(0);
            type(d->Tutar[0], QStringLiteral("5"));
            d->Tutar[1]->setText(QStringLiteral("7")); // a disabled row counts as 0
            d->BtnTamam->click();
            EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
                      QStringList{QStringLiteral("Fiyatları Değiştirmek İstediğinizden Emin misiniz?")});
            EXPECT_TRUE(d->isVisible()) << "\"Hayır\" keeps the dialog open";
            EXPECT_EQ(d->Tutar[0]->text(), QStringLiteral("5")) << "with what was typed";
            messages.answer = true;
            // This click ends the modal loop and lets `pick` return. Without it the test would
            // hang.
            d->BtnTamam->click();
        },
        [] { return Pickers::pick<FiyatDegisimSorusu>({QStringLiteral("Stok Toplu Maliyet Değiştirme"), 1}); });
    ASSERT_TRUE(result.has_value());
    FiyatDegisim expected;
    // Only the first row is filled in. The comparison with the whole result therefore also proves
    // that the 7 in the locked second row did not get through.
    expected.satirlar[0] = {true, false, Decimal(5)};
    EXPECT_EQ(*result, expected);
    EXPECT_EQ(result->satirlar[0].uygula(Decimal(200)), Decimal(195));

    // "İptal" after typing: no change for any caller.
    const auto cancelled = whileModal<TF_Stok_Fiyat_Degistir>(
        [](TF_Stok_Fiyat_Degistir* d) {
            EXPECT_EQ(d->Baslik->text(), QStringLiteral(" Stok Toplu Fiyat Değiştirme"));
            EXPECT_TRUE(d->Tutar[2]->isEnabled());
            type(d->Tutar[0], QStringLiteral("10"));
            d->BtnIptal->click();
        },
        [] { return Pickers::pick<FiyatDegisimSorusu>({}); });
    EXPECT_FALSE(cancelled.has_value());
}

// ------------------------------------------------------ quick definition

TEST_F(StockDialogs, NextStockCodeBindsTheGroup)
{
    // Codes of several lengths and one with a letter where a digit is expected. For MLZ with 4
    // digits only codes of 7 characters compete: 0009 and A012, so the next number is 13.
    for (const char* kod : {"MLZ0009", "MLZA012", "MLZ12345", "MX0005", "FULL9999"})
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES (?, 'x', 4)"), {QString::fromLatin1(kod)});
    struct Case {
        const char* grup;
        int uzunluk;
        const char* kod; // empty: the group is full
    };
    // MX with 2 digits starts at 01 although MX0005 exists, because that code has 6 characters and
    // not 4. The group of 27 characters would need 31 with its digits, so it gets no code.
    const Case cases[] = {
        {"MLZ", 4, "MLZ0013"},   // A012 counts as 0012; MLZ12345 has another length
        {" YENI ", 4, "YENI0001"}, // an empty group starts at 1
        {"M%", 4, "M%0001"},     // a wildcard is a character of the group
        {"M_", 4, "M_0001"},
        {"FULL", 4, "FULL10000"}, // a longer number is kept whole, as on the stock card
        {"GROUP-OF-TWENTY-SEVEN-CHARS", 4, ""}, // no longer fits the code column
        {"MX", 2, "MX01"},
    };
    for (const Case& c : cases) {
        const KodOnerisi o = sonrakiStokKodu(m_db, QString::fromLatin1(c.grup), c.uzunluk);
        EXPECT_EQ(o.kod.toStdString(), c.kod) << c.grup;
        // `*c.kod` is the first character of the expected code and is 0 only for the empty string,
        // that is, for a group without a suggestion.
        EXPECT_EQ(o.tamam(), *c.kod != 0) << c.grup;
    }
}

// Adds what the quick definition takes from its surroundings: a user with a stock group of their
// own, the firm's code length, and global handlers for warnings and prompts that are replaced by
// recorders.
class QuickDefinition : public StockDialogs {
protected:
    void SetUp() override
    {
        StockDialogs::SetUp();
        // The user's group is the preset of the automatic code prompt. It is stored as AYSE while
        // the session below says ayse, so the lookup has to find it whatever the case.
        exec(QStringLiteral("INSERT INTO USERS (USERNAME, STOKGRUPKODU) VALUES ('AYSE', 'HZ')"));
        // Three digits after the group, which is why the first code of HZ is HZ001.
        exec(QStringLiteral("UPDATE FIRMA SET STOKKODUZUNLUK = 3"));
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ayse");
        // Sends warnings to the message boxes, where `messages` picks them up. The duplicate code
        // test depends on this path.
        setWarningSink([](const QString& text) { uyariGoster(text); });
        setInputPresenter([this](const InputRequest& r) {
            prompts << r.baslik + QLatin1Char('|') + r.soru + QLatin1Char('|') + r.deger;
            // With no answer left the prompt counts as cancelled. A test sets up a cancel simply
            // by not adding an answer.
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
    }
    void TearDown() override
    {
        // The presenter captures this fixture, so it has to go before the fixture does. The
        // session is reset too, so that no later test runs as this user.
        setInputPresenter({});
        setWarningSink({});
        Session::instance().reset();
        StockDialogs::TearDown();
    }
    QStringList answers;
    QStringList prompts;
    // A member and not a local, so messages are recorded for the whole test, including those shown
    // while a window is opening.
    MessageRecorder messages;
};

TEST_F(QuickDefinition, OpensANewCardWithItsDefaultsAndSavesIt)
{
    QStringList asked;
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + QLatin1Char('/') + letter;
        return true;
    });
    registerDialogs();
    const auto code = whileModal<TF_Stok_Hizli_Tanim>(
        [&](TF_Stok_Hizli_Tanim* q) {
            EXPECT_EQ(q->windowTitle(), QStringLiteral("Hızlı Stok Tanımm"));
            // The add right is asked exactly once, while the dialog opens; the list would be
            // longer if the dialog asked again.
            EXPECT_EQ(asked, QStringList{QStringLiteral("a021/E")});
            ASSERT_EQ(q->tanim().kart().state(), Dataset::State::Insert);
            EXPECT_TRUE(q->STOKKODU->text().isEmpty()) << "no code is asked for on insert";
            EXPECT_TRUE(prompts.isEmpty());
            EXPECT_EQ(q->focusWidget(), q->STOKKODU);
            // The box shows the rate as text, but the card stores its code: the saved row below
            // has 4 in KDV, not 20.
            EXPECT_EQ(q->KDV->currentText(), QStringLiteral("KDV %20"));
            EXPECT_EQ(q->BIRIM->currentText(), QStringLiteral("ADET"));
            EXPECT_EQ(q->PARABIRIMI->currentText(), QStringLiteral("TL"));
            EXPECT_EQ(q->ZORUNLUMIKTAR->text(), QStringLiteral("1")) << "shown as the stock card shows it";
            EXPECT_FALSE(q->BtnYeni->isEnabled());
            EXPECT_TRUE(q->BtnKodUret->isEnabled());

            // One answer for two clicks: the first takes HZ and makes the code, the second finds
            // the list empty and is cancelled.
            answers << QStringLiteral("HZ");
            q->BtnKodUret->click();
            EXPECT_EQ(prompts, QStringList{QStringLiteral("Otomatik Stok Kod Kayıt Üret|Stok Kartı için Grup Kodu "
                                                          "Girin|HZ")});
            EXPECT_EQ(q->STOKKODU->text(), QStringLiteral("HZ001"));
            q->BtnKodUret->click(); // cancelled: the code stays
            EXPECT_EQ(q->STOKKODU->text(), QStringLiteral("HZ001"));
            type(q->STOKAD, QStringLiteral("Çay 1 kg"));
            type(q->SATISFIYATI1, QStringLiteral("125.50"));
            // Going to this field takes the focus away from the price, and that is the moment the
            // price is formatted. The check that follows would be too early without it.
            type(q->MIKTAR, QStringLiteral("6"));
            EXPECT_EQ(q->SATISFIYATI1->text(), QStringLiteral("125.50")) << "a price left shows the card's decimals";
            q->KDVDAHIL->click();
            q->BtnKaydet->click();
        },
        [] { return Pickers::pick<HizliStokTanimi>(); });
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, QStringLiteral("HZ001"));
    // Only name, price, tax-included mark and quantity were entered, and the code was generated.
    // The rest are defaults, among them 1 for ZORUNLUMIKTAR, MINMIKTAR and AKTIF, which must reach
    // the row as well.
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD, CAST(SATISFIYATI1 AS NUMERIC(18,2)), KDV, KDVDAHIL, BIRIM, PARABIRIMI, "
                                 "CAST(ZORUNLUMIKTAR AS NUMERIC(18,2)), CAST(MINMIKTAR AS NUMERIC(18,2)), "
                                 "CAST(MAXMIKTAR AS NUMERIC(18,2)), CAST(ALISSIFARIS AS NUMERIC(18,2)), "
                                 "CAST(SATISSIFARIS AS NUMERIC(18,2)), CAST(REZERVE AS NUMERIC(18,2)), AKTIF, "
                                 "CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'HZ001'")),
              "Çay 1 kg|125.50|4|1|0|0|1.00|1.00|0.00|0.00|0.00|0.00|1|6.00");
    EXPECT_EQ(depoTotals(QStringLiteral("HZ001")), std::vector<std::string>{"0|6.00"})
        << "the picker lists items through their warehouse rows";
}

TEST_F(QuickDefinition, NeedsTheAddRight)
{
    setRightsCheck([](const QString&, QChar) { return false; });
    TF_Stok_Hizli_Tanim q(m_db);
    q.show();
    // Without the right no new card is begun, so there is nothing to save and no code to make.
    // `BtnYeni` stays enabled even so.
    EXPECT_EQ(q.tanim().kart().state(), Dataset::State::Browse);
    EXPECT_FALSE(q.BtnKaydet->isEnabled());
    EXPECT_FALSE(q.BtnKodUret->isEnabled());
    EXPECT_TRUE(q.BtnYeni->isEnabled());
}

TEST_F(QuickDefinition, ADuplicateCodeWarnsAndStaysOpen)
{
    // No rights check is installed here, and without one the dialog opens in insert.
    TF_Stok_Hizli_Tanim q(m_db);
    q.show();
    type(q.STOKKODU, QStringLiteral("S1"));
    type(q.STOKAD, QStringLiteral("İkinci"));
    q.BtnKaydet->click();
    // The engine's duplicate key error has to arrive as a single warning with the known text. The
    // next check makes sure it was not also reported as an error.
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{engineErrorText(EngineErrorKind::DuplicateKey)});
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(q.isVisible());
    EXPECT_EQ(q.tanim().kart().state(), Dataset::State::Insert) << "left in insert for another code";
    EXPECT_EQ(q.STOKAD->text(), QStringLiteral("İkinci"));

    // Only the code is typed again. The name must have survived the refused save, and the last
    // check reads it from the saved row.
    type(q.STOKKODU, QStringLiteral("S9"));
    q.BtnKaydet->click();
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(q.kaydedilenKod(), QStringLiteral("S9"));
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = 'S9'")), "İkinci");
}

TEST_F(QuickDefinition, EscDiscardsTheCard)
{
    registerDialogs();
    const auto code = whileModal<TF_Stok_Hizli_Tanim>(
        [](TF_Stok_Hizli_Tanim* q) {
            type(q->STOKKODU, QStringLiteral("ESC1"));
            type(q->STOKAD, QStringLiteral("Vazgeçilen"));
            // Esc is sent to the field that has the focus, as a user would press it. It must close
            // the window from there, or `pick` would not return.
            QTest::keyClick(q->STOKKODU, Qt::Key_Escape);
        },
        [] { return Pickers::pick<HizliStokTanimi>(); });
    EXPECT_FALSE(code.has_value());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = 'ESC1'")), "0");
    // The typed card is dropped without any question, so no message of any kind may have appeared.
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Renders the three dialogs for a look at them: run with
// --gtest_also_run_disabled_tests and DARVO_SHOTS_DIR naming the folder.
TEST_F(QuickDefinition, DISABLED_Screenshots)
{
    {
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        StokDevir devir(m_db, QStringLiteral("S1"));
        TF_Stok_Devir d(m_db, {QStringLiteral("S1"), devir.stokAdi(), devir.oneri()});
        d.show();
        type(d.MIKTAR, QStringLiteral("1250"));
        type(d.FIYAT, QStringLiteral("12.75"));
        // Pending layout and paint events are handled first, so that the picture shows the typed
        // values. Each dialog lives in its own block and is gone before the next one opens.
        QApplication::processEvents();
        test::saveShot(&d, QStringLiteral("TF_Stok_Devir.png"));
    }
    {
        TF_Stok_Fiyat_Degistir d;
        d.show();
        type(d.Tutar[0], QStringLiteral("10"));
        // The second row is set to subtract an amount, next to the first row's added percentage,
        // so that the picture shows both kinds.
        d.Degisken[1]->setCurrentIndex(1);
        d.Tip[1]->setCurrentIndex(0);
        type(d.Tutar[1], QStringLiteral("5"));
        QApplication::processEvents();
        test::saveShot(&d, QStringLiteral("TF_Stok_Fiyat_Degistir.png"));
    }
    {
        TF_Stok_Hizli_Tanim q(m_db);
        q.show();
        type(q.STOKKODU, QStringLiteral("HZ001"));
        type(q.STOKAD, QStringLiteral("Çay 1 kg"));
        type(q.SATISFIYATI1, QStringLiteral("125.50"));
        QApplication::processEvents();
        test::saveShot(&q, QStringLiteral("TF_Stok_Hizli_Tanim.png"));
    }
}

} // namespace
