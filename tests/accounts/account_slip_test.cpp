// The collection and payment slips of current accounts through their rule
// class, as the windows drive it: numbering shared by both kinds and
// checked per kind, two workstations in one series, the rights of "a012"
// in and out of the new-slip mode, the back-date lock at its edges, the
// column steps of every line kind, the warnings after a saved line, the
// endorsement of portfolio items, the new item dropped with its line, and
// what the text page reads.
//
// The postings (BORDRONO, the totals, the movements) are the database's;
// these tests read only the rows the program writes.

#include "support/Decimals.h"
#include "AccountSlipFirm.h"

#include "accounts/CariFisi.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "accounts/AccountSlipPicks.h"

#include <memory>
#include <tuple>

namespace darvo::test {
namespace {

using accounts::CariFisi;
using accounts::CariFisTuru;
namespace satir = accounts::cariSatir;
namespace sutun = accounts::cariSutun;

// Drives the slip rules without a window: fis() builds a rule object on the test database and
// replaces its document's callbacks with recorders, start() fills a header, and memo() saves the
// simplest line. A test then compares the recorded messages and questions with the rows in the
// database. The lists belong to the fixture, not to one slip, so two slips in a test write to the
// same lists, and a test clears them before it checks a later step.
class AccountSlipTest : public AccountSlipFirm {
protected:
    // The callbacks capture this fixture, so the returned object must not outlive it. Without a
    // second argument the slip works on the fixture's own connection; the two-workstation test
    // passes another one.
    std::unique_ptr<CariFisi> fis(CariFisTuru tur, const QSqlDatabase* db = nullptr)
    {
        auto f = std::make_unique<CariFisi>(db ? *db : m_db, tur);
        Document& d = f->belge();
        // Title and text are joined with a colon, so one string such as "Uyarı:..." checks both.
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [](const QString&) {};
        // The question is recorded before it is answered, so a refused right still appears in the
        // list, as in "a012D". A right is refused when its letter occurs in `refused`; the empty
        // default grants them all.
        d.rights = [this](const QString& code, QChar letter) {
            rightsAsked << code + letter;
            return !refused.contains(letter);
        };
        // The callbacks are set before the document opens, so anything reported while opening is
        // recorded as well.
        d.open();
        return f;
    }
    // A new slip for C1 dated 10 March 2026, numbered by proposal.
    void start(CariFisi& f, const QString& series = QStringLiteral("CT"))
    {
        Document& d = f.belge();
        // The new-slip mode is entered before the fields are filled. The rights test relies on
        // this, since it expects a slip begun here to be exempt.
        d.activate(true);
        d.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        d.header().setValue(QStringLiteral("BORNOSOL"), series);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        // The number is asked for after the series is set, because it is the next one within that
        // series. The header is left unsaved, so a test can still change the date or the number
        // before posting.
        d.proposeNumber();
    }
    // A memo line (no picker) with an amount.
    void memo(CariFisi& f, const char* amount)
    {
        Document& d = f.belge();
        // Works for a first line and for a later one on the same slip: enterLines() is called if
        // no line is being edited, and a line is appended if that did not open one.
        if (!d.lines().isEditing())
            d.enterLines();
        if (!d.lines().isEditing())
            d.lines().append();
        // A memo can be saved without a cash box, so the due date and the amount are the two
        // values needed besides the kind.
        f.turSecildi(QString::number(satir::Dekont));
        d.lines().setValue(QStringLiteral("VADE"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        d.lines().setValue(QStringLiteral("TUTARI"), dec(amount));
        d.lines().post();
    }
    qint64 number(CariFisi& f) { return f.belge().header().value(QStringLiteral("BORNOSAG")).toLongLong(); }

    QStringList messages, rightsAsked;
    // Letters of the rights to refuse: "DS" refuses changing, which asks for D, and deleting,
    // which asks for S.
    QString refused;
};

TEST_F(AccountSlipTest, CollectionsAndPaymentsShareProposalsButNotTheTakenNumberTest)
{
    auto c = fis(CariFisTuru::Tahsilat);
    auto p = fis(CariFisTuru::Tediye);
    start(*c);
    EXPECT_EQ(number(*c), 1) << "first of its series";
    EXPECT_EQ(c->belge().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("TAHSİLAT MAKBUZU"));
    EXPECT_EQ(c->belge().header().toInt(QStringLiteral("RESMI")), 1);
    memo(*c, "10");
    // Saving the line has saved the header too, so the slip's row exists although the test never
    // posted the header itself.
    EXPECT_EQ(one(QStringLiteral("SELECT BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD FROM CARI_BORDRO")), "1|CT|1|C1");

    // The payment's proposal skips the collection's number ...
    start(*p);
    EXPECT_EQ(number(*p), 2);
    EXPECT_EQ(p->belge().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("TEDİYE MAKBUZU"));
    // ... yet that number is free for a payment typed by hand.
    p->belge().header().setValue(QStringLiteral("BORNOSAG"), 1);
    // Both kinds live in one table and BORDROTIPI tells them apart, 1 for a collection and 2 for a
    // payment. CT 1 therefore appears twice without a clash.
    memo(*p, "3");
    EXPECT_EQ(rows(QStringLiteral("SELECT BORDROTIPI, BORNOSAG FROM CARI_BORDRO ORDER BY BORDROTIPI")),
              (std::vector<std::string>{"1|1", "2|1"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // A second collection typed as CT1 restarts on the series' next number
    // with what was typed kept.
    start(*c);
    c->belge().header().setValue(QStringLiteral("BORNOSAG"), 1);
    c->belge().header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
    // CT 1 is now taken by a collection, so the post warns and aborts. The highest number in the
    // series is 1 for both kinds, which makes 2 the replacement.
    EXPECT_THROW(c->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:1 Nolu Fiş Oluşturulmuş Seri No 2 Olaral Değiştirilecek")});
    EXPECT_EQ(number(*c), 2);
    EXPECT_EQ(c->belge().header().text(QStringLiteral("OZELKOD")), QStringLiteral("OK"));
    EXPECT_EQ(c->belge().header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
}

TEST_F(AccountSlipTest, AnEmptyNumberIsRefusedWithTheSlipsMessage)
{
    auto c = fis(CariFisTuru::Tahsilat);
    start(*c);
    // start() has already proposed a number, so it has to be cleared to reach the check for a
    // missing one.
    c->belge().header().clearValue(QStringLiteral("BORNOSAG"));
    EXPECT_THROW(c->belge().header().post(), SilentAbort);
    ASSERT_EQ(messages.size(), 1);
    // The end of the text is compared, which leaves the title in front of it open.
    EXPECT_TRUE(messages.first().endsWith(QStringLiteral("Bordrono Girilmemiş. Lüten Giriniz !")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")).toInt(), 0);
}

TEST_F(AccountSlipTest, TwoWorkstationsInOneSeriesNeverShareAKeyOrANumber)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // A second connection to the same database file stands for the other workstation, with its own
    // session and transactions.
    QSqlDatabase second = Connection::open(QStringLiteral("account-slip-second"), cp);
    {
        // The inner block destroys both rule objects before the second connection is closed. They
        // work on that connection, and Qt wants nothing to be using one when it is removed.
        auto a = fis(CariFisTuru::Tahsilat);
        auto b = fis(CariFisTuru::Tahsilat, &second);
        start(*a);
        start(*b);
        // Neither slip is saved yet, so neither can see the other's number and both propose 1.
        EXPECT_EQ(number(*a), number(*b)) << "both propose the same number";
        memo(*a, "10");
        // The second save takes the next number, without a restart.
        memo(*b, "20");
        // A proposed number that turns out to be taken moves on silently from 1 to 2. This differs
        // from the typed number in the first test, which gives a warning and aborts the post.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT BORNOSAG FROM CARI_BORDRO ORDER BY BORNOSAG")),
                  (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO) FROM CARI_BORDRO")).toInt(), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO) FROM CARI_BORDRO_HAREKET")).toInt(), 2);
    }
    // The local handle is a copy that keeps the connection referenced, so it is emptied before the
    // connection is closed by name.
    second = QSqlDatabase();
    Connection::close(QStringLiteral("account-slip-second"));
}

TEST_F(AccountSlipTest, WithoutTheChangeRightOnlySlipsStartedInTheNewSlipModeAreExempt)
{
    // A slip another user saved earlier, reached while the mode is on.
    const qint64 older = slip(1, QStringLiteral("CT"), 7);
    line(older, satir::Nakit, "50");
    auto c = fis(CariFisTuru::Tahsilat);
    // The rights are withdrawn before the slip is started, so its whole life, saving included,
    // runs without the change and delete rights.
    refused = QStringLiteral("DS");
    start(*c);
    memo(*c, "10");
    // Its own slip's line changes without "D" ...
    Dataset& l = c->belge().lines();
    l.edit();
    l.setValue(QStringLiteral("TUTARI"), dec("12"));
    l.post();
    // LINEINDEX holds the key of the slip a line belongs to, so excluding the older key leaves the
    // one line of the new slip.
    EXPECT_EQ(one(QStringLiteral("SELECT TUTARI FROM CARI_BORDRO_HAREKET WHERE LINEINDEX <> ?"), {older}), "12.00");
    // ... the older slip's does not, in the mode as well.
    ASSERT_TRUE(c->belge().showSlipByKey(older));
    EXPECT_TRUE(c->belge().inNewSlipMode());
    // Questions from the earlier steps are dropped, so the list below shows exactly what the two
    // refused calls ask, and in which order.
    rightsAsked.clear();
    EXPECT_THROW(c->belge().lines().edit(), SilentAbort);
    EXPECT_THROW(c->belge().lines().remove(), SilentAbort);
    EXPECT_EQ(rightsAsked, (QStringList{QStringLiteral("a012D"), QStringLiteral("a012S")}));
    EXPECT_EQ(one(QStringLiteral("SELECT TUTARI FROM CARI_BORDRO_HAREKET WHERE LINEINDEX = ?"), {older}), "50.00");
}

TEST_F(AccountSlipTest, TheBackDateLockClosesTheDayOfTheNewestCashMovement)
{
    // The movement is at 14:00 while the slips are dated at midnight. The next day is open and the
    // movement's own day is closed, so the lock works by whole days and not by the hour.
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                        "VALUES ('K1', ?, 1, 1, 5, 0)"),
         {QDateTime(QDate(2026, 3, 10), QTime(14, 0))});
    struct Case {
        const char* what;
        QDate date;
        bool changeRight;
        bool saved;
    };
    const Case cases[] = {
        {"the movement's own day", QDate(2026, 3, 10), false, false},
        {"a day before", QDate(2026, 3, 9), false, false},
        {"the next day", QDate(2026, 3, 11), false, true},
        {"the same day with the change right", QDate(2026, 3, 10), true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The lock asks for the change right through this separate check, not through the
        // document's rights callback, so the answer has to be set here for each case.
        setSilentRightsCheck([&k](const QString&, QChar letter) { return k.changeRight || letter != u'D'; });
        messages.clear();
        auto c = fis(CariFisTuru::Tahsilat);
        start(*c);
        c->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(k.date, QTime(0, 0)));
        // Slips saved by earlier cases stay in the table, so the count is compared with its value
        // before the post.
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")).toInt();
        if (k.saved) {
            c->belge().header().post();
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_THROW(c->belge().header().post(), SilentAbort);
            // The date in the message is that of the newest movement, not the one typed: the slip
            // of 9 March is also told 10/03/2026.
            EXPECT_EQ(messages, QStringList{QStringLiteral(
                                    "Hata:10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")).toInt(), before + (k.saved ? 1 : 0));
    }
}

// One column pass per kind: which picker or prompt is asked, what the line
// gets and where the cursor goes.
TEST_F(AccountSlipTest, TheColumnStepsOfEveryKind)
{
    // `asked` lists the pickers and prompts in the order they open, and an empty list means the
    // step must not ask anything. `next` is the column the cursor goes to; it is optional because
    // a step may also end the pass.
    struct Case {
        const char* what;
        CariFisTuru tur;
        int kind;
        int column;
        QStringList asked;
        QString field, value;  // a field the step fills
        std::optional<int> next;
    };
    const auto T = CariFisTuru::Tahsilat;
    const auto O = CariFisTuru::Tediye;
    // The same kind can behave differently by slip. A card line asks for cash boxes of type 3 on a
    // collection and type 5 on a payment. Where the due-date prompt follows a picker in one step,
    // `asked` holds both and the cursor lands on the amount. "vade  +45" has two spaces because no
    // start date is passed, just the 45 days.
    const QList<Case> cases = {
        {"cash box of a cash line", T, satir::Nakit, sutun::Kasa, {"kasa tip 0"}, "KASAKODU", "K1", sutun::Kasa},
        {"cash box of a card collection", T, satir::Visa, sutun::Kasa, {"kasa tip 3"}, "KASAKODU", "K1", sutun::Kasa},
        {"cash box of a card payment", O, satir::Visa, sutun::Kasa, {"kasa tip 5"}, "KASAKODU", "K1", sutun::Kasa},
        {"a memo has no cash box", T, satir::Dekont, sutun::Kasa, {}, "KASAKODU", "", sutun::Kasa},
        {"cash collection", T, satir::Nakit, sutun::Portfoy, {}, "ACIKLAMA", "NAKİT TAHSİLAT", sutun::Aciklama},
        {"cash payment", O, satir::Nakit, sutun::Portfoy, {}, "ACIKLAMA", "NAKİT ÖDEME", sutun::Aciklama},
        {"credit memo", T, satir::Dekont, sutun::Portfoy, {}, "ACIKLAMA", "Cari Alacak Dekontu", sutun::Aciklama},
        {"debit memo", O, satir::Dekont, sutun::Portfoy, {}, "ACIKLAMA", "Cari Borç Dekontu", sutun::Aciklama},
        {"transfer in", T, satir::Virman, sutun::Portfoy, {"cari"}, "ACIKLAMA", "Öztürk Gıda / VİRMAN ",
         sutun::Aciklama},
        {"transfer out goes on to the due date", O, satir::Virman, sutun::Portfoy, {"cari", "vade 10/03/2026 +0"},
         "PORTFOYNO", "C2", sutun::Tutar},
        {"customer card, due after the bank's days", T, satir::Visa, sutun::Portfoy,
         {"visa", "vade  +45"}, "PORTFOYNO", "V1", sutun::Tutar},
        {"company card", O, satir::Visa, sutun::Portfoy, {"firma visa"}, "ACIKLAMA", "Ziraat / Merkez / 123",
         sutun::Aciklama},
        {"a new cheque is entered", T, satir::Cek, sutun::Portfoy,
         {"çek C1 Işık Ticaret", "vade 10/03/2026 +0"}, "ACIKLAMA", "Garanti / İzmir", sutun::Tutar},
        {"a new note is entered", T, satir::Senet, sutun::Portfoy,
         {"senet C1 Işık Ticaret", "vade 10/03/2026 +0"}, "ACIKLAMA", "Garanti / İzmir", sutun::Tutar},
        {"cash payment takes the slip's date", O, satir::Nakit, sutun::Vade, {}, "VADE", "2026-03-10T00:00:00.000",
         sutun::Tutar},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto f = fis(k.tur);
        start(*f);
        f->belge().enterLines();
        ASSERT_TRUE(f->belge().lines().isEditing());
        f->turSecildi(QString::number(k.kind));
        // A line that needs a cash box is sent back to that column while it has none, so one is
        // filled in first. The cash-box steps start without it because choosing it is what they
        // test.
        if (k.column != sutun::Kasa && k.kind != satir::Dekont && k.kind != satir::Virman)
            f->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
        asked.clear();
        const auto next = f->sutunAdimi(k.column, QStringLiteral("Işık Ticaret"));
        EXPECT_EQ(asked, k.asked);
        EXPECT_EQ(next, k.next);
        const QVariant v = f->belge().lines().value(k.field);
        // Dates are turned into ISO text with milliseconds, so a single string column can hold the
        // expected value of both text and date fields.
        EXPECT_EQ(v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs) : v.toString(),
                  k.value);
        f->belge().lines().cancel();
    }
}

TEST_F(AccountSlipTest, ACancelledPickerSendsTheCursorBack)
{
    auto f = fis(CariFisTuru::Tahsilat);
    start(*f);
    f->belge().enterLines();
    f->turSecildi(QString::number(satir::Virman));
    // An empty code makes the account picker answer as if it was cancelled. Without an account the
    // transfer cannot go on, so the cursor returns to the kind.
    account.clear();
    EXPECT_EQ(f->sutunAdimi(sutun::Portfoy, {}), sutun::Hareket);
    // A cash line without a box goes back to the box column.
    f->turSecildi(QString::number(satir::Nakit));
    cashBox.clear();
    EXPECT_EQ(f->sutunAdimi(sutun::Kasa, {}), sutun::Kasa);
    EXPECT_TRUE(f->belge().lines().isNull(QStringLiteral("KASAKODU")));
    // The missing box is noticed from a later column too, so moving past it does not avoid the
    // check.
    EXPECT_EQ(f->sutunAdimi(sutun::Aciklama, {}), sutun::Kasa);
    // A cancelled due-date prompt ends the pass.
    f->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
    // A null date stands for the cancelled prompt. The step then returns no column at all, unlike
    // the cancelled pickers above, which name the column to go back to.
    due = QDate();
    EXPECT_EQ(f->sutunAdimi(sutun::Vade, {}), std::nullopt);
    // Beyond the amount without one: back to the amount.
    EXPECT_EQ(f->sutunAdimi(sutun::Kur, {}), sutun::Tutar);
}

TEST_F(AccountSlipTest, ADollarBoxWritesItsCurrencyAndTheDaysRate)
{
    auto f = fis(CariFisTuru::Tahsilat);
    start(*f);
    f->belge().enterLines();
    f->turSecildi(QString::number(satir::Nakit));
    cashBox = QStringLiteral("KD");
    // The call returns true when a box was chosen, and by then it has copied the box's currency
    // and rate into the line. The rate is compared as a decimal, so all four places must match.
    EXPECT_TRUE(f->kasaSec());
    EXPECT_EQ(f->belge().lines().toInt(QStringLiteral("PARABIRIMI")), 1);
    EXPECT_EQ(f->belge().lines().decimal(QStringLiteral("PARAKUR")), dec("32.4567"));
}

TEST_F(AccountSlipTest, WarningsAfterTheDueDateAndAfterASavedLine)
{
    // A due date before the slip's date is said and kept.
    auto c = fis(CariFisTuru::Tahsilat);
    start(*c);
    c->belge().enterLines();
    c->turSecildi(QString::number(satir::Nakit));
    c->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
    due = QDate(2026, 3, 1);
    // The warning does not stop the entry: 1 March lies before the slip's 10 March, yet the cursor
    // goes on to the amount and the date stays in the line.
    EXPECT_EQ(c->vadeAdimi(), sutun::Tutar);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:Dikkat Girilen Vade Tarihi Fiş Tarihinden Küçük")});
    EXPECT_EQ(c->belge().lines().date(QStringLiteral("VADE")), QDate(2026, 3, 1));

    // C1 pays in 30 days: 10 April is within, 10 May beyond.
    struct Case {
        QDate due;
        bool warned;
    };
    // From the slip's date, 9 April is exactly 30 days away and still allowed, while 10 May is 61
    // days away.
    for (const Case& k : {Case{QDate(2026, 4, 9), false}, Case{QDate(2026, 5, 10), true}}) {
        messages.clear();
        Dataset& l = c->belge().lines();
        // The first pass goes on with the line left open by the due-date step. Posting closes it,
        // so the second pass may need a new one.
        if (!l.isEditing())
            l.append();
        c->turSecildi(QString::number(satir::Nakit));
        l.setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
        l.setValue(QStringLiteral("VADE"), QDateTime(k.due, QTime(0, 0)));
        l.setValue(QStringLiteral("TUTARI"), dec("5"));
        l.post();
        EXPECT_EQ(messages.contains(QStringLiteral("Uyarı:Carinin Ödeme Vadesi  Vade Opsiyonundan Uzun")), k.warned)
            << k.due.toString().toStdString();
    }

    // A payment to an account at its credit limit.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 100 WHERE CARIKOD = 'C1'"));
    // (The collection lines above credited the account a little; the debit
    // covers them.)
    addMovement(QStringLiteral("C1"), QStringLiteral("2026-03-01T00:00:00"), "200", "0");
    auto p = fis(CariFisTuru::Tediye);
    start(*p);
    messages.clear();
    // The 200 debit less the two collections of 5 leaves about 190, well over the limit of 100.
    // The line is saved all the same, as this is a warning and not a refusal.
    memo(*p, "1");
    EXPECT_TRUE(messages.contains(QStringLiteral("Uyarı:Carinin Borcu Kredisine Ulaştı!...")))
        << messages.join(QLatin1Char('\n')).toStdString();
    // Below the limit nothing is said (also once the slip posts its own debit).
    addMovement(QStringLiteral("C1"), QStringLiteral("2026-03-01T00:00:00"), "0", "150");
    // The 150 credit brings the balance down to about 40, so another payment of 1 stays under 100.
    messages.clear();
    memo(*p, "1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccountSlipTest, ANoteLineWritesTheAmountInWordsIntoTheNote)
{
    // The firm's currency is written into the amount in words, so it is set before the note is
    // made.
    exec(QStringLiteral("UPDATE FIRMA SET PBIRIMI = 'TL'"));
    auto c = fis(CariFisTuru::Tahsilat);
    start(*c);
    c->belge().enterLines();
    c->turSecildi(QString::number(satir::Senet));
    c->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("0005"));
    // This creates the note and puts its number into the line. Called directly, the step stops at
    // the due date; through sutunAdimi() the same kind also runs the due-date prompt and ends on
    // the amount.
    ASSERT_EQ(c->portfoyAdimi(QStringLiteral("Işık Ticaret")), sutun::Vade);
    const QString no = c->belge().lines().text(QStringLiteral("PORTFOYNO"));
    c->belge().lines().setValue(QStringLiteral("TUTARI"), dec("1234.56"));
    // The words are written to the note when the line is posted: 1234.56 becomes the whole part,
    // TL, then 56 as Krs.
    c->belge().lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM SENETLER_ALINAN WHERE PORTFOYNO = ?"), {no.toLongLong()}),
              "Binikiyüzotuzdört TL ellialtı Krs");
}

TEST_F(AccountSlipTest, ADroppedLineDeletesItsNewItemOnlyWhileItHasNoHistory)
{
    struct Case {
        const char* what;
        int kind;
        bool history;
        int itemsLeft;
    };
    const Case cases[] = {
        {"a new cheque goes with its line", satir::Cek, false, 0},
        {"a new note goes with its line", satir::Senet, false, 0},
        {"a cheque that has moved on stays", satir::Cek, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Items and movements of the previous case are removed, so the count at the end is exactly
        // 0 or 1. The movements go first because they refer to the cheques.
        exec(QStringLiteral("DELETE FROM CEKLER_ALINAN_HAREKET"));
        exec(QStringLiteral("DELETE FROM CEKLER_ALINAN"));
        exec(QStringLiteral("DELETE FROM SENETLER_ALINAN"));
        auto c = fis(CariFisTuru::Tahsilat);
        start(*c);
        c->belge().enterLines();
        c->turSecildi(QString::number(k.kind));
        c->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("0003"));
        ASSERT_EQ(c->portfoyAdimi(QStringLiteral("Işık Ticaret")), sutun::Vade);
        const qint64 no = c->belge().lines().text(QStringLiteral("PORTFOYNO")).toLongLong();
        // A movement row for the new cheque is what marks it as having moved on. The drop must
        // then leave the cheque in place, or the movement would point to nothing.
        if (k.history)
            exec(QStringLiteral("INSERT INTO CEKLER_ALINAN_HAREKET (INDEXNO, PORTFOYNO, CEKDURUMU) VALUES (1, ?, 1)"),
                 {no});
        // Saved without an amount: the line is dropped.
        EXPECT_THROW(c->belge().lines().post(), SilentAbort);
        // The refused post does not leave the line open for correction; it is gone, and a new item
        // without history has gone with it.
        EXPECT_FALSE(c->belge().lines().isEditing());
        const char* table = k.kind == satir::Cek ? "CEKLER_ALINAN" : "SENETLER_ALINAN";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), k.itemsLeft);
    }
    // A payment line dropped deletes nothing: its items are the portfolio's.
    const qint64 kept = newItem(true, QStringLiteral("C2"));
    auto p = fis(CariFisTuru::Tediye);
    start(*p);
    p->belge().enterLines();
    p->turSecildi(QString::number(satir::Cek));
    p->belge().lines().setValue(QStringLiteral("PORTFOYNO"), QString::number(kept));
    // This line is dropped by cancelling rather than by a failed post. The cheque existed before
    // the line was entered, so it has to survive.
    p->belge().lines().cancel();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE PORTFOYNO = ?"), {kept}).toInt(), 1);
}

TEST_F(AccountSlipTest, EndorsingMarkedNotesFillsOneLockedLineEach)
{
    auto p = fis(CariFisTuru::Tediye);
    start(*p);
    p->belge().enterLines();
    p->turSecildi(QString::number(satir::Senet));
    p->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("0005"));
    // The notes are stored in box 0005, the same box the line names, and were received from C2
    // while the slip is for C1.
    for (const auto& [no, tutar, vade] : {std::tuple{11, "100.50", QDate(2026, 5, 1)}, std::tuple{12, "200", QDate(2026, 6, 1)},
                                          std::tuple{13, "300", QDate(2026, 7, 1)}})
        exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, ALINANKISI, TUTAR, VADE, SENETDURUMU, KASA) "
                            "VALUES (?, 'C2', ?, ?, 0, '0005')"),
             {no, QString::fromLatin1(tutar), vade});
    // What the picker will return: three notes of the portfolio. The last member is false for
    // these and true for the firm's own note further down.
    marked = {SecilenEvrak{QStringLiteral("11"), QStringLiteral("C2"), QStringLiteral("100.50"), QDate(2026, 5, 1),
                           QStringLiteral("Senet 11"), 0, false},
              SecilenEvrak{QStringLiteral("12"), QStringLiteral("C2"), QStringLiteral("200"), QDate(2026, 6, 1),
                           QStringLiteral("Senet 12"), 0, false},
              SecilenEvrak{QStringLiteral("13"), QStringLiteral("C2"), QStringLiteral("300"), QDate(2026, 7, 1),
                           QStringLiteral("Senet 13"), 0, false}};
    // One call fills and saves three lines, taking text, due date and amount from each note. The
    // cursor then goes back to the kind, with no line left open.
    EXPECT_EQ(p->sutunAdimi(sutun::Portfoy, QStringLiteral("Işık Ticaret")), sutun::Hareket);
    EXPECT_EQ(asked, QStringList{QStringLiteral("ciro senet C1 0005 liste")});
    EXPECT_FALSE(p->belge().lines().isEditing());
    // BORDROTIPI of a line is not that of the slip: here 1 marks an endorsed item, and the line
    // with the firm's own note below has 0. satirKilitli() gives true for the first and false for
    // the second.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, PORTFOYNO, ACIKLAMA, VADE, TUTARI, BORDROTIPI, KASAKODU "
                                  "FROM CARI_BORDRO_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"2|11|Senet 11|2026-05-01T00:00:00.000|100.50|1|0005",
                                        "2|12|Senet 12|2026-06-01T00:00:00.000|200.00|1|0005",
                                        "2|13|Senet 13|2026-07-01T00:00:00.000|300.00|1|0005"}));
    EXPECT_TRUE(p->satirKilitli());

    // Any other box pays with the firm's own note, made at once.
    asked.clear();
    p->belge().lines().append();
    p->turSecildi(QString::number(satir::Senet));
    p->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
    // A note of the firm's own comes with just its number, so the line's text is built from the
    // account name passed to the step.
    marked = {SecilenEvrak{QStringLiteral("7"), {}, {}, {}, {}, 0, true}};
    EXPECT_EQ(p->portfoyAdimi(QStringLiteral("Işık Ticaret")), sutun::Vade);
    EXPECT_EQ(asked, QStringList{QStringLiteral("ciro senet C1 K1 firma")});
    EXPECT_EQ(p->belge().lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Firma Borç Senedi / Işık Ticaret"));
    EXPECT_EQ(p->belge().lines().toInt(QStringLiteral("BORDROTIPI")), 0);
    EXPECT_FALSE(p->satirKilitli());
    // With nothing marked in the list the pass ends where it is.
    p->belge().lines().setValue(QStringLiteral("KASAKODU"), QStringLiteral("0005"));
    marked.clear();
    EXPECT_EQ(p->portfoyAdimi({}), std::nullopt);
}

TEST_F(AccountSlipTest, ASlipOpenedForAnInvoiceTakesItsAccountDateAndText)
{
    auto c = fis(CariFisTuru::Tahsilat);
    // This replaces start(): the account, date and text come from the invoice, and the series and
    // number are filled without the test setting them. The header is left in insert state, outside
    // the new-slip mode.
    c->belgedenBasla({QStringLiteral("C2"), QDate(2026, 2, 14), QStringLiteral("Fatura A12")});
    Dataset& h = c->belge().header();
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_FALSE(c->belge().inNewSlipMode());
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
    EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 2, 14));
    EXPECT_EQ(h.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Fatura A12 Tahsilat Kaydı"));
    EXPECT_EQ(number(*c), 1);
    auto p = fis(CariFisTuru::Tediye);
    p->belgedenBasla({QStringLiteral("C2"), QDate(2026, 2, 14), QStringLiteral("Fatura B3")});
    // The ending of the text depends on the kind of slip: "Tahsilat Kaydı" for a collection,
    // "Ödeme Kaydı" for a payment.
    EXPECT_EQ(p->belge().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Fatura B3 Ödeme Kaydı"));
}

TEST_F(AccountSlipTest, TheTextPageReadsTheSlipAndTheFirmsCurrency)
{
    exec(QStringLiteral("UPDATE FIRMA SET PBIRIMI = 'TL', FIRMAADI = 'Çağlayan Gıda'"));
    const qint64 key = slip(1, QStringLiteral("CT"), 4);
    line(key, satir::Nakit, "150");
    // The null cash box gives this memo line no box, so the page must show an empty box name
    // instead of dropping the line.
    line(key, satir::Dekont, "20", QString());
    auto c = fis(CariFisTuru::Tahsilat);
    // The slip is read by its key alone. The document has been opened but never moved to this
    // slip, so printing does not depend on what the window shows.
    const accounts::CariFisBilgisi b = c->dokumBilgisi(key);
    EXPECT_EQ(b.cariKod, QStringLiteral("C1"));
    EXPECT_EQ(b.cariAd, QStringLiteral("Işık Ticaret"));
    EXPECT_EQ(b.paraBirimi, QStringLiteral("TL"));
    EXPECT_EQ(b.firmaAdi, QStringLiteral("Çağlayan Gıda"));
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(b.satirlar.size(), 2);
    EXPECT_EQ(b.satirlar[0].hareket, QStringLiteral("Nakit"));
    EXPECT_EQ(b.satirlar[0].kasa, QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(b.satirlar[0].tutar, dec("150"));
    EXPECT_EQ(b.satirlar[1].hareket, QStringLiteral("Dekont"));
    EXPECT_TRUE(b.satirlar[1].kasa.isEmpty());
}

} // namespace
} // namespace darvo::test
