// The bulk salary payment slip through its rule class, as the form drives
// it: a new slip in the user's series, a line from the personnel and cash
// pickers with its defaults, the lines the slip drops or refuses, a typed
// number another slip holds, F2 and closing on a slip without lines, the
// rights of "a082", and the finder's filters against the stored slips.

#include "BulkSalaryFirm.h"
#include "support/Decimals.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Errors.h"
#include "personnel/PersonelMaasFisi.h"

#include <memory>

namespace darvo::test {
namespace {

using personnel::PersonelMaasFisi;

// Stands in for the form: the pickers and the document's callbacks are bound to members here. A
// test sets personel, maasi, kasa and refused before it acts, then reads messages, focused, asked
// and kasaIstegi to see what the slip did.
class BulkSalarySlipTest : public BulkSalaryFirm {
protected:
    void SetUp() override
    {
        BulkSalaryFirm::SetUp();
        // The session is shared through instance(), so it is reset before the user name is set and
        // again in TearDown; no test then inherits another's user.
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        // The series expected in FISNOSOL comes from this row. MATCHING on the user name lets the
        // statement work whether or not the database already holds an ALI.
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, PERSONELFISSERINO) VALUES ('ALI', 'PM') "
                            "MATCHING (USERNAME)"));
        // The picker reads personel and maasi when it is called, so a test must set them before
        // personelSec(). An empty personel plays a cancelled window.
        Pickers::registerWindow<PersonnelPicker>([this](const NoPickerArgs&) -> std::optional<PersonnelChoice> {
            if (personel.isEmpty())
                return std::nullopt;
            return PersonnelChoice{personel, 0, maasi, {}};
        });
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxPicker::Args& a) -> std::optional<CashBoxChoice> {
            // The request is kept before the cancel check, so a test can see which boxes were
            // asked for even when none is chosen.
            kasaIstegi = a;
            if (kasa.isEmpty())
                return std::nullopt;
            return CashBoxChoice{kasa, 0, 0};
        });
    }
    void TearDown() override
    {
        // The registered lambdas capture this fixture, and the registration is not tied to its
        // lifetime; they are replaced with empty ones before the object goes.
        Pickers::registerWindow<PersonnelPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        Session::instance().reset();
        BulkSalaryFirm::TearDown();
    }

    // Builds a rule class on the test database with its callbacks wired. Two slips made by one
    // test share the same recorders and the same refused letters, since the lambdas all capture
    // the fixture.
    std::unique_ptr<PersonelMaasFisi> fis()
    {
        auto f = std::make_unique<PersonelMaasFisi>(m_db);
        Document& d = f->belge();
        // Title and text are joined by a colon, which is why the tests expect strings such as
        // "Hata:Para Birimleri Uyumsuz".
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [this](const QString& field) { focused << field; };
        // Code and letter are recorded as one string, "a082" and E giving "a082E", before the
        // answer is given. refused is a set of letters: "DS" denies D and S, an empty string
        // denies nothing.
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        // Opened only after the callbacks are in place, so whatever opening reports or asks
        // reaches the recorders.
        d.open();
        return f;
    }
    // A new slip dated 10 March 2026, numbered by proposal.
    void start(PersonelMaasFisi& f)
    {
        Document& d = f.belge();
        d.activate(true);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        // The proposal fills FISNOSAG: 1 when the series holds no slip, 6 when PM5 is its only
        // one. It comes last, after the slip has its date.
        d.proposeNumber();
    }
    // A line as the form enters it: the pickers' choices, then the amount.
    void addLine(PersonelMaasFisi& f, const QString& employee, const QString& box, const char* amount)
    {
        Document& d = f.belge();
        // On a new slip enterLines() saves the header and starts the first line. If a line is
        // already being entered it is used as it is.
        if (!d.lines().isEditing())
            d.enterLines();
        // Covers the case where enterLines() left no line in entry; the setters below need a line
        // that is being edited.
        if (!d.lines().isEditing())
            d.lines().append();
        // Both choices go in before the two calls, because the registered pickers read them at
        // that moment.
        personel = employee;
        kasa = box;
        f.personelSec();
        f.kasaSec();
        d.lines().setValue(QStringLiteral("NETTUTAR"), dec(amount));
        d.lines().post();
    }

    QString personel, maasi = QStringLiteral("1000"), kasa;
    // The last request made to the cash box picker, overwritten by each call.
    CashBoxPicker::Args kasaIstegi;
    QStringList messages, focused, asked;
    // Letters of the rights the fixture denies; empty at the start, so everything is granted.
    QString refused;
};

// Follows one line from the header's save to the stored row, checking the defaults while the line
// is still being edited and the database only after the post.
TEST_F(BulkSalarySlipTest, ANewLineTakesTheEmployeesSalaryAndTheDefaults)
{
    auto f = fis();
    start(*f);
    Dataset& h = f->belge().header();
    EXPECT_EQ(h.text(QStringLiteral("FISNOSOL")), QStringLiteral("PM")) << "the user's personnel series";
    EXPECT_EQ(h.value(QStringLiteral("FISNOSAG")).toLongLong(), 1);

    f->belge().enterLines();
    Dataset& l = f->belge().lines();
    ASSERT_TRUE(l.isEditing());
    // Employee, salary and box differ from the fixture's defaults, so the values found in the line
    // can only have come through the pickers.
    personel = QStringLiteral("P2");
    maasi = QStringLiteral("2500.50");
    kasa = QStringLiteral("K2");
    ASSERT_TRUE(f->personelSec());
    ASSERT_TRUE(f->kasaSec());
    // Only lira money boxes are offered.
    EXPECT_EQ(kasaIstegi.tip, 0);
    // The expected value is an optional holding 0, which is not the same as an empty optional: a
    // currency was asked for.
    EXPECT_EQ(kasaIstegi.paraBirimi, std::optional<int>(0));
    EXPECT_EQ(l.text(QStringLiteral("PERSONELKODU")), QStringLiteral("P2"));
    EXPECT_EQ(l.decimal(QStringLiteral("MAAS")), dec("2500.50"));
    EXPECT_EQ(l.text(QStringLiteral("KASAKODU")), QStringLiteral("K2"));
    EXPECT_EQ(l.toInt(QStringLiteral("GUN")), 30);
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), 3);
    // The period is the month of the day the test runs, not March, the month of the slip's date.
    EXPECT_EQ(l.toInt(QStringLiteral("DONEM")), QDate::currentDate().month());
    EXPECT_EQ(l.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Maaş Ödemesi"));
    // Another type describes the line anew.
    l.setValue(QStringLiteral("ISLEMKODU"), 4);
    EXPECT_EQ(l.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Prim Ödemesi"));
    // The net amount is kept apart from the salary of 2500.50, so the query below can tell that
    // the slip's total adds up NETTUTAR and not MAAS.
    l.setValue(QStringLiteral("NETTUTAR"), dec("2400"));
    l.post();

    // Lines hang on their slip by LINEINDEX, which holds the header's INDEXNO. The joined row
    // shows the header's total beside the line it was summed from.
    EXPECT_EQ(one(QStringLiteral("SELECT F.FISNO, L.PERSONELKODU, L.KASAKODU, L.ISLEMKODU, L.ACIKLAMA, L.GUN, L.MAAS, "
                                 "L.NETTUTAR, F.TOPLAMTUTAR FROM PERSONEL_MAAS_FISI_HAREKET L "
                                 "JOIN PERSONEL_MAAS_FISI F ON F.INDEXNO = L.LINEINDEX")),
              "PM1|P2|K2|4|Prim Ödemesi|30|2500.50|2400.00|2400.00");
    // The form shows the total the database keeps.
    EXPECT_EQ(h.decimal(QStringLiteral("TOPLAMTUTAR")), dec("2400"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// A rejected line ends in one of two ways: dropped without a word, or refused with a message and
// left open for correction. Both throw SilentAbort, so the exception alone does not tell them
// apart.
TEST_F(BulkSalarySlipTest, LinesWithoutEmployeeOrAmountAreDroppedWrongOnesRefused)
{
    auto f = fis();
    start(*f);
    // One good line of 100 is stored first; the count and sum after the loop must still be those
    // of this line alone.
    addLine(*f, QStringLiteral("P1"), QStringLiteral("K1"), "100");
    Dataset& l = f->belge().lines();

    struct Case {
        const char* what;
        const char* employee; // empty: the picker cancelled
        const char* box;
        const char* amount;
        const char* message;  // empty: dropped silently
    };
    const Case cases[] = {
        {"no employee", "", "K1", "50", ""},
        {"no amount", "P2", "K1", "0", ""},
        {"a negative amount", "P2", "K1", "-5", "Hata:Tutar Sıfırdan Büyük Olmalı!... "},
        {"a dollar box", "P2", "KD", "50", "Hata:Para Birimleri Uyumsuz"},
        {"an unknown box", "P2", "K9", "50", "Hata:Kasa Kodu Tanımsız !"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Each round starts a fresh line, which works because the round before either had its line
        // dropped or cancelled it.
        l.append();
        personel = QString::fromUtf8(c.employee);
        // With an empty employee the picker returns nothing and PERSONELKODU stays unfilled; the
        // result is not checked because that case expects it.
        f->personelSec();
        // The box is written straight into the field, as if typed, and does not pass through
        // kasaSec(). That is how a dollar box or an unknown code reaches the check made on
        // posting.
        l.setValue(QStringLiteral("KASAKODU"), QString::fromLatin1(c.box));
        l.setValue(QStringLiteral("NETTUTAR"), dec(c.amount));
        EXPECT_THROW(l.post(), SilentAbort) << c.what;
        if (*c.message) {
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.what;
            EXPECT_TRUE(l.isEditing()) << c.what << ": the line stays as typed";
            // A refused line is still in entry and has to be cancelled before the next round
            // appends.
            l.cancel();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.what;
            EXPECT_FALSE(l.isEditing()) << c.what << ": dropped";
        }
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(NETTUTAR) FROM PERSONEL_MAAS_FISI_HAREKET")), "1|100.00");

    // F2 drops a line being entered whose amount is not above zero.
    l.append();
    personel = QStringLiteral("P2");
    f->personelSec();
    l.setValue(QStringLiteral("NETTUTAR"), dec("-3"));
    // Posting an amount of -5 was refused with a message above; here the line of -3 is given up
    // instead, and the count of stored lines stays 1.
    f->belge().finishAndStartNew();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI_HAREKET")), "1");
}

// Leaving the number field has two results: false when another slip holds the number and is now
// shown, true when the number is free and the entry goes on.
TEST_F(BulkSalarySlipTest, ATypedNumberAnotherSlipHoldsShowsThatSlip)
{
    // Stored straight through the fixture, before the rule class exists, so the slip counts as
    // someone else's. The key returned ties the line below to it.
    const qint64 held = slip(QStringLiteral("PM"), 5, QDate(2026, 2, 1), QStringLiteral("ŞUBAT"));
    line(held, QStringLiteral("P1"), QStringLiteral("K1"), "750");
    auto f = fis();
    start(*f);
    Dataset& h = f->belge().header();
    // The highest number in the series is 5, so 6 is proposed.
    EXPECT_EQ(h.value(QStringLiteral("FISNOSAG")).toLongLong(), 6);
    h.setValue(QStringLiteral("FISNOSAG"), 5);
    EXPECT_FALSE(f->belge().checkNumberOnLeave());
    // The unsaved entry is given up: the header moves from inserting to browsing the stored PM5,
    // and its lines come with it.
    EXPECT_EQ(h.state(), Dataset::State::Browse);
    EXPECT_EQ(h.text(QStringLiteral("FISNO")), QStringLiteral("PM5"));
    EXPECT_EQ(h.text(QStringLiteral("ACIKLAMA")), QStringLiteral("ŞUBAT"));
    EXPECT_EQ(f->belge().lines().recordCount(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI")), "1") << "no second slip";

    // A number free in the series is kept.
    start(*f);
    h.setValue(QStringLiteral("FISNOSAG"), 9);
    EXPECT_TRUE(f->belge().checkNumberOnLeave());
    f->belge().enterLines();
    // FISNO joins series and number, "PM" and 9 giving "PM9"; it is read after enterLines() has
    // saved the header.
    EXPECT_EQ(h.text(QStringLiteral("FISNO")), QStringLiteral("PM9"));

    // A slip without series or number is not saved.
    f->belge().lines().cancel();
    start(*f);
    // A null value, not 0, stands for the emptied number field.
    h.setValue(QStringLiteral("FISNOSAG"), QVariant());
    messages.clear();
    EXPECT_THROW(h.post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Fiş Nosu Boş Geçilemez")});
    // Only the last request for focus is compared, since earlier steps may have asked for it too.
    EXPECT_EQ(focused.last(), QStringLiteral("FISNOSAG"));
}

// The two halves differ in who chose the number. A proposed one is silently renewed on saving; a
// typed one stops the save once, so that the user learns of the change.
TEST_F(BulkSalarySlipTest, ANumberTakenMeanwhileByAnotherWorkstation)
{
    auto f = fis();
    start(*f);
    Dataset& h = f->belge().header();
    ASSERT_EQ(h.value(QStringLiteral("FISNOSAG")).toLongLong(), 1);
    // Another workstation saves PM1 while this one is still entering.
    slip(QStringLiteral("PM"), 1);
    // The proposal kept is only a preview: the slip takes the number free
    // when it is saved, without a word.
    f->belge().enterLines();
    EXPECT_EQ(h.text(QStringLiteral("FISNO")), QStringLiteral("PM2"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // A number typed that was taken meanwhile restarts the slip on the next
    // free one, keeping what was entered, and says so.
    f->belge().lines().cancel();
    start(*f);
    h.setValue(QStringLiteral("FISNOSAG"), 7);
    h.setValue(QStringLiteral("OZELKOD"), QStringLiteral("MRK"));
    // 7 is still free when the field is left, so the check passes; the slip stored on the next
    // line makes it taken before the post.
    EXPECT_TRUE(f->belge().checkNumberOnLeave());
    slip(QStringLiteral("PM"), 7);
    EXPECT_THROW(h.post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:7 Nolu Fiş Oluşturulmuş Seri No 8 Olaral Değiştirilecek")});
    // The new number follows the highest in the series, 7 + 1 = 8, and not this test's last saved
    // slip, PM2.
    EXPECT_EQ(h.value(QStringLiteral("FISNOSAG")).toLongLong(), 8);
    EXPECT_EQ(h.text(QStringLiteral("OZELKOD")), QStringLiteral("MRK"));
    // After the refused post the slip is still in entry with its new number, and a second post
    // stores it.
    h.post();
    EXPECT_EQ(h.text(QStringLiteral("FISNO")), QStringLiteral("PM8"));
}

// A header saved by enterLines() can be left without lines. Starting the next slip keeps it;
// closing while it is shown deletes it.
TEST_F(BulkSalarySlipTest, F2KeepsASavedSlipWithoutLinesClosingRemovesIt)
{
    auto f = fis();
    start(*f);
    f->belge().enterLines();           // the header is saved, a line started
    const QString first = f->belge().header().text(QStringLiteral("FISNO"));
    f->belge().finishAndStartNew();    // the empty line goes, the slip stays
    EXPECT_EQ(rows(QStringLiteral("SELECT FISNO FROM PERSONEL_MAAS_FISI")), std::vector<std::string>{first.toStdString()});
    // The header is already inserting the next slip, which is not stored yet; that is why the
    // query above finds just one number.
    EXPECT_EQ(f->belge().header().state(), Dataset::State::Insert);

    // Closing on the empty slip removes it.
    f->belge().header().cancel();
    ASSERT_TRUE(f->belge().showSlip(first));
    f->belge().close();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI")), "0");
}

// Three letters are asked under the code a082: E when a slip is entered, D for changes and S for
// removals. Each refusal throws SilentAbort and leaves the stored rows as they were.
TEST_F(BulkSalarySlipTest, TheRightsOfA082GuardSavedSlipsWhateverTheAmount)
{
    auto f = fis();
    start(*f);
    addLine(*f, QStringLiteral("P1"), QStringLiteral("K1"), "10");
    EXPECT_TRUE(asked.contains(QStringLiteral("a082E")));
    const QString fisno = f->belge().header().text(QStringLiteral("FISNO"));
    // A line of amount 0 on a saved slip is still guarded: the amount does
    // not decide.
    exec(QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI_HAREKET (LINEINDEX, PERSONELKODU, ISLEMKODU, NETTUTAR) "
                        "SELECT INDEXNO, 'P2', 3, 0 FROM PERSONEL_MAAS_FISI"));

    // A second rule class opens the slip from the database, so it works on a saved slip and sees
    // the line just inserted.
    auto again = fis();
    again->belge().activate(false);
    ASSERT_TRUE(again->belge().showSlip(fisno));
    Dataset& l = again->belge().lines();
    ASSERT_EQ(l.recordCount(), 2);
    // Set only after the slip is shown, and asked is cleared with it, so the list below holds
    // nothing but the five attempts that follow.
    refused = QStringLiteral("DS");
    asked.clear();
    EXPECT_THROW(l.edit(), SilentAbort);
    // Editing is tried on both lines, the one of 10 and the one of 0, so the result does not hang
    // on the amount.
    l.last();
    EXPECT_THROW(l.edit(), SilentAbort);
    EXPECT_THROW(l.remove(), SilentAbort);
    EXPECT_THROW(l.append(), SilentAbort);
    EXPECT_THROW(again->belge().header().remove(), SilentAbort);
    // In order: two edits ask D, removing a line asks S, appending a line asks D because it
    // changes a saved slip, and removing the slip asks S.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a082D"), QStringLiteral("a082D"), QStringLiteral("a082S"),
                                  QStringLiteral("a082D"), QStringLiteral("a082S")}));
    refused = QStringLiteral("E");
    EXPECT_THROW(again->belge().header().append(), SilentAbort);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(NETTUTAR) FROM PERSONEL_MAAS_FISI_HAREKET")), "2|10.00");

    // No back-date lock: a slip dated before the newest cash movement is saved.
    refused.clear();
    // The movement is dated 1 December 2026, well after the slip's 10 March.
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                        "VALUES ('K1', ?, 1, 1, 5, 0)"),
         {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    start(*f);
    addLine(*f, QStringLiteral("P2"), QStringLiteral("K1"), "20");
    // Both slips made through start() bear this date, so two are found: the one from the beginning
    // and the one just saved.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI WHERE TARIH = ?"),
                  {QDateTime(QDate(2026, 3, 10), QTime(0, 0))}),
              "2");
}

// Each case compares the whole list of numbers, so a wrong order fails as surely as a missing
// slip.
TEST_F(BulkSalarySlipTest, TheFinderListsTheStoredSlipsThatPassItsFilters)
{
    slip(QStringLiteral("PM"), 1, QDate(2026, 1, 31), QStringLiteral("OCAK"), QStringLiteral("MERKEZ"));
    slip(QStringLiteral("PM"), 2, QDate(2026, 2, 28), QStringLiteral("ŞUBAT"), QStringLiteral("ŞUBE"));
    // March alone gets a line, so the total of the full list at the end is that line's 10.10.
    const qint64 mart = slip(QStringLiteral("PM"), 3, QDate(2026, 3, 31), QStringLiteral("MART"), QStringLiteral("MERKEZ"));
    line(mart, QStringLiteral("P1"), QStringLiteral("K1"), "10.10");

    struct Case {
        const char* what;
        personnel::PersonelMaasFiltresi filtre;
        std::vector<std::string> fisler;
    };
    // Left at its defaults, the filter restricts nothing.
    personnel::PersonelMaasFiltresi hepsi;
    personnel::PersonelMaasFiltresi merkez;
    // "MER" is the beginning of "MERKEZ", the code of slips 1 and 3; slip 2 has "ŞUBE" and drops
    // out.
    merkez.ozelKod = QStringLiteral("MER");
    personnel::PersonelMaasFiltresi subatMart;
    // The date limits are switched on by this flag. Both ends fall exactly on a slip's date, 28
    // February and 31 March, which shows that the ends belong to the period.
    subatMart.tarihSiniri = true;
    subatMart.baslangic = QDate(2026, 2, 28);
    subatMart.bitis = QDate(2026, 3, 31);
    personnel::PersonelMaasFiltresi numara;
    numara.noBaslangic = QStringLiteral("PM1");
    numara.noBitis = QStringLiteral("PM2");
    personnel::PersonelMaasFiltresi tirnak;
    // The quote and the OR are part of the text compared with the special code. No slip's code
    // begins that way, so the list is empty.
    tirnak.ozelKod = QStringLiteral("' OR 1=1 --");
    const Case cases[] = {
        {"every slip, newest first", hepsi, {"PM3", "PM2", "PM1"}},
        {"a special code's beginning", merkez, {"PM3", "PM1"}},
        {"both ends of the period", subatMart, {"PM3", "PM2"}},
        {"a range of numbers", numara, {"PM2", "PM1"}},
        {"typed text is a value", tirnak, {}},
    };
    for (const Case& c : cases) {
        Dataset ds(m_db);
        personnel::personelMaasFisleriniListele(ds, c.filtre);
        std::vector<std::string> got;
        for (int r = 0; r < ds.recordCount(); ++r)
            got.push_back(ds.valueAt(r, ds.fieldIndex(QStringLiteral("FISNO"))).toString().toStdString());
        EXPECT_EQ(got, c.fisler) << c.what;
    }
    Dataset ds(m_db);
    personnel::personelMaasFisleriniListele(ds, hepsi);
    // The total is taken from the listed slips: 0 for January and February, 10.10 for March.
    EXPECT_EQ(fisListeToplami(ds), dec("10.10"));
}

} // namespace
} // namespace darvo::test
