// Expense and service/income slips and cards on a real firm database: what
// the database posts for a slip and keeps right through changes, the slip
// machinery (numbering, the taken-number restart, the back-date lock, the
// new-slip mode and its rights), and the cards' rules and lists.
//
// The twins differ only in names, so most tests run once per twin.

#include "support/Decimals.h"
#include "AccountsFirm.h"

#include "accounts/GiderGelir.h"
#include "db/Connection.h"
#include "document/Document.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "core/Rights.h"
#include "core/Session.h"

#include <QDateTime>
#include <QSqlQuery>

#include <map>

namespace darvo::test {
namespace {

// The parameter of SlipTest. Its values are literals written here, not read from ggTanim, so
// expectPosted compares the database with expectations that do not move when the program's own
// definitions change.
struct Twin {
    GGTur tur;
    const char* seri;      // the default series
    int cariIslemKodu;     // ISLEMKODU of the account movement
    const char* cariTaraf; // the column the slip total goes to
    // The opposite column of the same account movement. expectPosted requires it to be zero, so a
    // total posted to the wrong side or to both sides fails.
    const char* digerTaraf;
    int cariTipi;
};

// The twins post to opposite sides: an expense total goes to ALACAK, an income total to BORC. That
// is why expectPosted expects a negative account balance for one and a positive balance for the
// other.
const Twin kGider{GGTur::Gider, "GF", 14, "ALACAK", "BORC", 1};
const Twin kGelir{GGTur::Gelir, "SF", 24, "BORC", "ALACAK", 2};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Twin.
// Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Twin& t, std::ostream* os)
{
    *os << (t.tur == GGTur::Gider ? "Gider" : "Gelir");
}

// Gives each instance its name suffix. googletest accepts only letters, digits and underscores
// here, and two parameters must not yield the same name.
std::string twinName(const ::testing::TestParamInfo<Twin>& info)
{
    return info.param.tur == GGTur::Gider ? "Gider" : "Gelir";
}

// Fixture for the slip tests: accounts C1 and C2, cards K001 to K003, and lists that record what
// the documents under test report or ask. The callbacks capture the fixture, so a document must
// not outlive the test body that creates it.
class SlipTest : public AccountsFirm, public ::testing::WithParamInterface<Twin> {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        setWarningSink([this](const QString& t) { warnings << t; });
        // The session is a process-wide singleton, so without the reset a test could start with
        // what an earlier one left in it.
        Session::instance().reset();
        addAccount(QStringLiteral("C1"), QStringLiteral("Birinci"));
        addAccount(QStringLiteral("C2"), QStringLiteral("İkinci"));
        // expectPosted walks exactly these three cards and the two accounts above. A test that
        // uses another code has to add it in both places, or its totals go unchecked.
        for (const char* k : {"K001", "K002", "K003"})
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t().kartTablosu, t().kodAlani, t().adAlani),
                 {QString::fromLatin1(k), QStringLiteral("Kart ") + QString::fromLatin1(k)});
    }
    void TearDown() override
    {
        // The sink installed in SetUp holds a pointer to this fixture. It is global, so it has to
        // be emptied before the fixture is destroyed.
        setWarningSink({});
        setSilentRightsCheck({});
        AccountsFirm::TearDown();
    }

    const GGTanim& t() const { return ggTanim(GetParam().tur); }
    QString bordro() const { return fisTanimi(GetParam().tur).headerTable; }
    QString satirTablosu() const { return fisTanimi(GetParam().tur).lineTable; }

    // Builds a document whose user interaction goes into the fixture's lists. The callbacks are
    // set before open(), so whatever opening reports or asks is recorded too.
    std::unique_ptr<Document> document(const QSqlDatabase& db)
    {
        auto d = std::make_unique<Document>(db, fisTanimi(GetParam().tur));
        d->message = [this](const QString&, const QString& text) { messages << text; };
        d->focus = [this](const QString& f) { focused << f; };
        // The refused letters are looked up at each question, not copied, so a test can change
        // them while the document stays open. The question is recorded before the answer, which
        // means refused requests appear in the list as well.
        d->rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        d->open();
        return d;
    }

    // A new slip through the form's road: header fields, number proposal,
    // lines. Returns the slip's key.
    qint64 newSlip(Document& d, const QString& cari, const QDate& tarih,
                   const std::vector<std::pair<const char*, const char*>>& lines)
    {
        // Starts the new-slip mode and leaves the header in insert state with the default series
        // filled in, so the values below can be set without an append. Calling it again on the
        // same document begins the next slip.
        d.activate(true);
        d.header().setValue(QStringLiteral("CARIKOD"), cari);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(tarih, QTime(0, 0)));
        d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Fiş notu"));
        d.proposeNumber();
        d.enterLines();
        // enterLines() already leaves the first line open for typing, so append() is needed only
        // from the second line on.
        bool first = true;
        for (const auto& [kod, tutar] : lines) {
            if (!first)
                d.lines().append();
            first = false;
            d.lines().setValue(t().kodAlani, QString::fromLatin1(kod));
            d.lines().setValue(QStringLiteral("TUTARI"), dec(tutar));
            d.lines().post();
        }
        // The key is the database's INDEXNO and not the visible number; expectPosted and
        // showSlipByKey work with this one.
        return d.header().value(QStringLiteral("INDEXNO")).toLongLong();
    }

    // Everything the database keeps for the slips, against the sums of the
    // lines as the test itself knows them: key -> (card -> amount).
    void expectPosted(const std::map<qint64, std::vector<std::pair<QString, Decimal>>>& slips)
    {
        const Twin& tw = GetParam();
        // Both sums run over all the slips passed in. Reading a missing entry through operator[]
        // creates a zero, so a card or account without lines is still checked, and must then stand
        // at zero.
        std::map<QString, Decimal> perCard;
        std::map<QString, Decimal> perAccount;
        int movementCount = 0;
        for (const auto& [key, lines] : slips) {
            Decimal total;
            for (const auto& [kod, tutar] : lines) {
                total += tutar;
                perCard[kod] += tutar;
                ++movementCount;
            }
            // The header is read from the table and not through the document, so a value that only
            // the form shows cannot satisfy the check.
            QSqlQuery h = run(QStringLiteral("SELECT BORDRONO, TOPLAMTUTAR, CARIKOD, TARIH FROM %1 WHERE INDEXNO = ?").arg(bordro()),
                              {key});
            ASSERT_TRUE(h.next()) << key;
            const QString no = h.value(0).toString();
            EXPECT_EQ(Decimal::fromVariant(h.value(1)), total) << no.toStdString();
            const QString cari = h.value(2).toString();
            // The account comes from the stored header, not from the test. A slip moved from C1 to
            // C2 is therefore counted for C2 with the same argument, and the test has to verify
            // the move itself.
            perAccount[cari] += total;
            // The account movement of the slip.
            QSqlQuery c = run(QStringLiteral("SELECT CARIKOD, %1, %2, TIPI, DOSYANO, TARIHSAAT FROM CARI_HAREKET "
                                             "WHERE ISLEMKODU = ? AND ISLEMNO = ?")
                                  .arg(QLatin1String(tw.cariTaraf), QLatin1String(tw.digerTaraf)),
                              {tw.cariIslemKodu, key});
            // A slip may exist without lines. Its stored total was compared with zero above; here
            // the account movement must be absent, and the remaining checks would have no row to
            // read.
            if (lines.empty()) {
                EXPECT_FALSE(c.next()) << "a slip without lines has no account movement";
                continue;
            }
            ASSERT_TRUE(c.next()) << no.toStdString();
            EXPECT_EQ(c.value(0).toString(), cari);
            EXPECT_EQ(Decimal::fromVariant(c.value(1)), total);
            EXPECT_TRUE(Decimal::fromVariant(c.value(2)).isZero());
            EXPECT_EQ(c.value(3).toInt(), tw.cariTipi);
            EXPECT_EQ(c.value(4).toString(), no);
            // The movement takes its time from the slip's date, so changing the date of a saved
            // slip has to reach this table as well.
            EXPECT_EQ(c.value(5).toDateTime(), h.value(3).toDateTime());
            EXPECT_FALSE(c.next()) << "one account movement per slip";
            // Each line's card movement carries the slip's number and account.
            for (const auto& r : rows(QStringLiteral("SELECT M.DOSYANO, M.CARIKOD, M.ISLEMKODU FROM %1 M JOIN %2 L "
                                                     "ON L.INDEXNO = M.ISLEMNO AND M.ISLEMKODU = 1 WHERE L.LINEINDEX = ?")
                                          .arg(t().hareketTablosu, satirTablosu()),
                                      {key}))
                EXPECT_EQ(r, no.toStdString() + "|" + cari.toStdString() + "|1");
        }
        // Counts the whole table, so the argument must name every slip with lines in the database.
        // A movement left behind by a deleted line or slip shows up here as one too many.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t().hareketTablosu)), std::to_string(movementCount));
        // The detail table holds one row per slip line, whereas CARI_HAREKET holds one per slip.
        // Three lines thus give three rows here and one there.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = ?"), {tw.cariIslemKodu}),
                  std::to_string(movementCount));
        for (const char* k : {"K001", "K002", "K003"}) {
            const QString kod = QString::fromLatin1(k);
            // Reads the card's stored total and the sum of its movements together. Each is
            // compared with the test's own sum, so the two cannot pass by being wrong in the same
            // way. COALESCE turns the null sum of a card without movements into zero.
            QSqlQuery q = run(QStringLiteral("SELECT TOPLAMTUTAR, (SELECT COALESCE(SUM(TUTAR), 0) FROM %1 WHERE %2 = ?) "
                                             "FROM %3 WHERE %2 = ?")
                                  .arg(t().hareketTablosu, t().kodAlani, t().kartTablosu),
                              {kod, kod});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(Decimal::fromVariant(q.value(0)), perCard[kod]) << k;
            EXPECT_EQ(Decimal::fromVariant(q.value(1)), perCard[kod]) << k;
        }
        // The accounts' balances: an expense is owed to the account, an
        // income owed by it; the per-currency totals agree.
        for (const char* c : {"C1", "C2"}) {
            const QString cari = QString::fromLatin1(c);
            // An expense slip of 120.85 on C1 makes the balance -120.85, an income slip of the
            // same amount makes it 120.85.
            const Decimal expected = tw.tur == GGTur::Gider ? -perAccount[cari] : perAccount[cari];
            QSqlQuery q = run(QStringLiteral("SELECT BAKIYE, (SELECT COALESCE(SUM(BAKIYE), 0) FROM CARI_HAREKET_AYRINTI_TOPLAM "
                                             "WHERE CARIKOD = ?) FROM CARI_BASLIK WHERE CARIKOD = ?"),
                              {cari, cari});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(Decimal::fromVariant(q.value(0)), expected) << c;
            EXPECT_EQ(Decimal::fromVariant(q.value(1)), expected) << c;
        }
    }

    // These lists grow through the whole test and are not emptied between steps. Comparing an
    // entire list therefore also proves that no earlier step said anything.
    QStringList warnings;
    QStringList messages;
    QStringList focused;
    QStringList asked;
    QString refused;  // letters the rights check refuses
};

TEST_P(SlipTest, SlipWithSeveralLinesPostsItsMovementsAndTotals)
{
    auto d = document(m_db);
    const qint64 key = newSlip(*d, QStringLiteral("C1"), QDate(2026, 3, 2),
                               {{"K001", "100.50"}, {"K002", "20.25"}, {"K001", "0.10"}});
    // The visible number is the series followed by the number without a separator, so the first
    // slip is GF1 or SF1.
    EXPECT_EQ(d->header().text(QStringLiteral("BORDRONO")), QString::fromLatin1(GetParam().seri) + QStringLiteral("1"));
    // The form sees what the database computed without reading again itself.
    EXPECT_EQ(d->header().decimal(QStringLiteral("TOPLAMTUTAR")), dec("120.85"));
    EXPECT_EQ(d->lines().recordCount(), 3);
    expectPosted({{key, {{"K001", dec("100.50")}, {"K002", dec("20.25")}, {"K001", dec("0.10")}}}});
    // The account movement shows the code's name in the movement lists.
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMTURU FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = ? ROWS 1"),
                  {GetParam().cariIslemKodu}),
              GetParam().tur == GGTur::Gider ? "6" : "7");
}

// Runs one pair of slips through each kind of change and calls expectPosted after every step,
// because a total kept by differences can go wrong in one step and look right again after the
// next.
TEST_P(SlipTest, ChangesAndDeletionsKeepEveryTotalRight)
{
    auto d = document(m_db);
    const qint64 a = newSlip(*d, QStringLiteral("C1"), QDate(2026, 3, 2), {{"K001", "100"}, {"K002", "50"}});
    // Both slips use K002, so its total starts at 57.77. A change to slip a that recomputed the
    // card from one slip alone would lose the 7.77 of slip b.
    const qint64 b = newSlip(*d, QStringLiteral("C2"), QDate(2026, 3, 3), {{"K002", "7.77"}});
    ASSERT_NE(a, b);

    // Slip a: the first line's amount and card change.
    ASSERT_TRUE(d->showSlip(QString::fromLatin1(GetParam().seri) + QStringLiteral("1")));
    d->lines().first();
    d->lines().edit();
    d->lines().setValue(QStringLiteral("TUTARI"), dec("80.40"));
    d->lines().setValue(t().kodAlani, QStringLiteral("K003"));
    // Amount and card change in a single post. The old 100 has to leave K001, the new 80.40 has to
    // reach K003, and the slip becomes 80.40 + 50 = 130.40.
    d->lines().post();
    EXPECT_EQ(d->header().decimal(QStringLiteral("TOPLAMTUTAR")), dec("130.40"));
    expectPosted({{a, {{"K003", dec("80.40")}, {"K002", dec("50")}}}, {b, {{"K002", dec("7.77")}}}});

    // Slip a moves to the other account and another day; its note changes.
    d->header().edit();
    d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    d->header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    // After this post both slips belong to C2: the totals 130.40 and 7.77 make a balance of
    // 138.17, negative for the expense, and C1 returns to zero.
    d->header().post();
    expectPosted({{a, {{"K003", dec("80.40")}, {"K002", dec("50")}}}, {b, {{"K002", dec("7.77")}}}});
    // expectPosted compares the movements' account with the header but not their date. This counts
    // movements of slip 1 that still carry the old day or account.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DOSYANO = ? AND (TARIH <> ? OR CARIKOD <> 'C2')")
                      .arg(t().hareketTablosu),
                  {QString::fromLatin1(GetParam().seri) + QStringLiteral("1"), QDateTime(QDate(2026, 4, 1), QTime(0, 0))}),
              "0");

    // A line goes.
    d->lines().last();
    // Removes the K002 line of 50, leaving 80.40 on slip a and only slip b's 7.77 on the card.
    d->lines().remove();
    expectPosted({{a, {{"K003", dec("80.40")}}}, {b, {{"K002", dec("7.77")}}}});

    // Slip b goes with its line and every movement it made.
    ASSERT_TRUE(d->showSlip(QString::fromLatin1(GetParam().seri) + QStringLiteral("2")));
    d->header().remove();
    EXPECT_EQ(d->header().state(), Dataset::State::Insert) << "a new slip follows a deleted one";
    expectPosted({{a, {{"K003", dec("80.40")}}}});
    // Lines refer to their slip by LINEINDEX, so none may be left under the deleted key.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LINEINDEX = ?").arg(satirTablosu()), {b}), "0");

    // The last line of slip a goes: the slip has no account movement left.
    ASSERT_TRUE(d->showSlip(QString::fromLatin1(GetParam().seri) + QStringLiteral("1")));
    d->lines().first();
    d->lines().remove();
    // Slip a stays in the map with an empty list: its header must still exist with a zero total,
    // while its movements are gone.
    expectPosted({{a, {}}});
}

// The two refusals look alike to the caller, both throwing SilentAbort, but differ in what
// remains: a line without an amount is dropped, a line without a card stays open for the user to
// complete.
TEST_P(SlipTest, ZeroLinesAreNotKeptAndTheCardIsRequired)
{
    auto d = document(m_db);
    newSlip(*d, QStringLiteral("C1"), QDate(2026, 3, 2), {{"K001", "5"}});
    d->lines().append();
    d->lines().setValue(t().kodAlani, QStringLiteral("K002"));
    EXPECT_THROW(d->lines().post(), SilentAbort);
    // The abandoned line has left edit mode, and the record count is back to the one saved line.
    EXPECT_FALSE(d->lines().isEditing());
    EXPECT_EQ(d->lines().recordCount(), 1);

    d->lines().append();
    d->lines().setValue(QStringLiteral("TUTARI"), dec("3"));
    EXPECT_THROW(d->lines().post(), SilentAbort);
    EXPECT_TRUE(d->lines().isEditing());
    // Index 0 is the first message of the whole test, so the dropped zero line before it went
    // without this text or any other.
    EXPECT_EQ(messages.value(0), fisTanimi(GetParam().tur).lineItemMissingText);
}

// The next number is one above the highest saved in the same series. Each series counts by itself,
// and a series with no slips starts at 1.
TEST_P(SlipTest, NumbersAreProposedPerSeries)
{
    auto d = document(m_db);
    d->activate(true);
    EXPECT_EQ(d->header().text(QStringLiteral("BORNOSOL")), QString::fromLatin1(GetParam().seri));
    EXPECT_EQ(d->header().date(QStringLiteral("TARIH")), QDate::currentDate());
    EXPECT_EQ(d->nextNumber(QString::fromLatin1(GetParam().seri)), 1);
    // Written past the document, as another program could do. BORDRONO is not given, yet the slip
    // is found as XY41 further down, so the database composes it from series and number.
    exec(QStringLiteral("INSERT INTO %1 (BORNOSOL, BORNOSAG, TARIH, CARIKOD) VALUES ('XY', 41, CURRENT_DATE, 'C1')").arg(bordro()));
    EXPECT_EQ(d->nextNumber(QStringLiteral("XY")), 42);
    EXPECT_EQ(d->nextNumber(QString::fromLatin1(GetParam().seri)), 1);
    // A series with a quote is a value like any other.
    EXPECT_EQ(d->nextNumber(QStringLiteral("'")), 1);
    // A series longer than the column cannot match any slip. The lookup has to answer as for an
    // unused series, with 1 and no holder, instead of failing on the value's length.
    EXPECT_EQ(d->nextNumber(QStringLiteral("TOO LONG FOR THE COLUMN")), 1);
    EXPECT_EQ(d->slipHolding(QStringLiteral("TOO LONG FOR THE COLUMN"), 1), QString());

    d->header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("XY"));
    // The return value tells whether a number was filled in. The field is still empty here, since
    // nothing was proposed since activate(), so series XY gets 42; the second call finds 42 and
    // leaves it.
    EXPECT_TRUE(d->proposeNumber());
    EXPECT_EQ(d->header().value(QStringLiteral("BORNOSAG")).toLongLong(), 42);
    EXPECT_FALSE(d->proposeNumber()) << "a number already there stays";

    // Leaving the number of a slip another one holds shows that slip.
    d->header().setValue(QStringLiteral("BORNOSAG"), 41);
    // False means the slip being entered was given up for the one that holds the number, which is
    // why the header is then in browse state on XY41.
    EXPECT_FALSE(d->checkNumberOnLeave());
    EXPECT_EQ(d->header().state(), Dataset::State::Browse);
    EXPECT_EQ(d->header().text(QStringLiteral("BORDRONO")), QStringLiteral("XY41"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Fiş Data Önce Girilmiş")});
}

// The twins differ here: an expense slip without a series stays open, an income slip is cancelled
// at once. Without a number the expense slip is cancelled too.
TEST_P(SlipTest, EmptySeriesOrNumberAtSave)
{
    auto d = document(m_db);
    d->activate(true);
    d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    d->header().setValue(QStringLiteral("BORNOSAG"), 1);
    // A single blank counts as an empty series.
    d->header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral(" "));
    EXPECT_THROW(d->header().post(), SilentAbort);
    if (GetParam().tur == GGTur::Gider) {
        // The expense slip waits for a series.
        EXPECT_EQ(d->header().state(), Dataset::State::Insert);
        EXPECT_EQ(focused.value(0), QStringLiteral("BORNOSOL"));
        d->header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("GF"));
        d->header().clearValue(QStringLiteral("BORNOSAG"));
        // The series is now valid and only the number is missing, so this second refusal comes
        // from the other rule and ends the slip.
        EXPECT_THROW(d->header().post(), SilentAbort);
    }
    // The income slip drops it, and both drop one without a number, each
    // saying so before what was typed goes.
    EXPECT_EQ(d->header().state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bordro())), "0");
    // Exactly one message is expected per twin. For the expense slip this means that the first
    // refusal only moved the focus to the series and showed no text.
    EXPECT_EQ(messages, QStringList{GetParam().tur == GGTur::Gider
                                        ? QStringLiteral("Fiş No Girilmemiş. Fiş Kaydedilmeden İptal Edildi !")
                                        : QStringLiteral("Seri No Girilmemiş. Fiş Kaydedilmeden İptal Edildi !")});
}

// Two documents on separate connections to one database file stand for two workstations. They
// first collide on number 1 by saving one after the other, then on number 3 inside a single save.
TEST_P(SlipTest, TwoWorkstationsNeverShareAKeyOrANumber)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // Qt identifies connections by name. Opening under the fixture's own name would replace m_db's
    // connection instead of adding a second one.
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, p);
    {
        auto a = document(m_db);
        auto b = document(db2);
        const QString seri = QString::fromLatin1(GetParam().seri);
        // Neither document has saved yet, so both are offered number 1. OZELKOD is filled to show
        // later that renumbering keeps what was typed.
        for (Document* d : {a.get(), b.get()}) {
            d->activate(true);
            d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            d->header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
            d->proposeNumber();
            EXPECT_EQ(d->header().value(QStringLiteral("BORNOSAG")).toLongLong(), 1);
        }
        a->header().post();

        // b saves the same proposal: it gets the number free at that
        // moment, without a restart, and keeps what the user typed.
        EXPECT_TRUE(b->checkNumberOnLeave());
        // A proposed number that has been taken meanwhile does not switch b to a's slip, unlike
        // the number 41 set by hand in NumbersAreProposedPerSeries. The save then looks again,
        // finds 1 taken and uses 2.
        b->header().post();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b->header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        EXPECT_EQ(b->header().text(QStringLiteral("OZELKOD")), QStringLiteral("OK"));
        EXPECT_EQ(b->header().text(QStringLiteral("BORDRONO")), seri + QStringLiteral("2"));

        // The moment between b's look and b's write: a takes number 3 there.
        a->header().append();
        // a's new slip is left without a number for now, so b's proposal below still finds 2 as
        // the highest saved number and gets 3.
        a->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
        b->header().append();
        b->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        b->proposeNumber();
        ASSERT_EQ(b->header().value(QStringLiteral("BORNOSAG")).toLongLong(), 3);
        // Runs within b's post, after b has looked for a free number and before its record is
        // written, which is the only moment when the two can still clash.
        b->header().beforePost += [&](Dataset&) {
            // The handler may run again when b's save restarts with another number. a is no longer
            // editing by then, so it takes number 3 once and does not keep racing b.
            if (a->header().isEditing()) {
                a->proposeNumber();
                a->header().post();
            }
        };
        // Writing 3 meets the number a has just taken. The save has to restart by itself and end
        // with 4, and neither a message nor a warning may reach the user.
        b->header().post();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a->header().text(QStringLiteral("BORDRONO")), seri + QStringLiteral("3"));
        EXPECT_EQ(b->header().text(QStringLiteral("BORDRONO")), seri + QStringLiteral("4"));
    }
    // Four slips, four keys, four numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO), COUNT(DISTINCT BORNOSAG), COUNT(*) FROM %1").arg(bordro())),
              std::vector<std::string>{"4|4|4"});
    // Qt requires that no QSqlDatabase copy or query still uses a connection when it is removed.
    // The documents went with the inner block; this drops the last copy held here.
    db2 = QSqlDatabase();
    Connection::close(second);
}

// Rights are asked for saved slips but not for a slip the user is still entering in the new-slip
// mode. The test follows that exemption from where it starts to the two ways it does not apply.
TEST_P(SlipTest, WithoutRightsASavedSlipCannotBeChanged)
{
    const Twin& tw = GetParam();
    // The rights code of the slips: a035 for expenses, a039 for income. The cards have codes of
    // their own, a034 and a038.
    const QString code = t().kartTablosu == QStringLiteral("GIDER_BASLIK") ? QStringLiteral("a035") : QStringLiteral("a039");
    {
        auto entry = document(m_db);
        newSlip(*entry, QStringLiteral("C1"), QDate(2026, 3, 2), {{"K001", "10"}, {"K002", "-4"}});
        // Started here in the new-slip mode: changed without asking.
        entry->lines().first();
        entry->lines().edit();
        entry->lines().setValue(QStringLiteral("TUTARI"), dec("12"));
        entry->lines().post();
        // The filter matches substrings with case, and the codes use a small a, so a capital D can
        // only be the letter of the change right.
        EXPECT_TRUE(asked.filter(QStringLiteral("D")).isEmpty()) << asked.join(',').toStdString();
    }

    // Opened later by a user without change and delete rights.
    refused = QStringLiteral("DS");
    // A second document knows nothing of the first one's entry, so for it the slip is simply a
    // saved one.
    auto d = document(m_db);
    d->activate(false);
    ASSERT_TRUE(d->showSlip(QString::fromLatin1(tw.seri) + QStringLiteral("1")));
    EXPECT_THROW(d->header().edit(), SilentAbort);
    EXPECT_THROW(d->header().remove(), SilentAbort);
    d->lines().first();
    EXPECT_THROW(d->lines().edit(), SilentAbort);
    d->lines().last();  // the negative line is guarded as well
    EXPECT_THROW(d->lines().remove(), SilentAbort);
    // Only the change and delete letters are refused, yet adding a line is stopped too: a new line
    // on a saved slip counts as a change of that slip.
    EXPECT_THROW(d->lines().append(), SilentAbort);
    EXPECT_TRUE(asked.contains(code + QLatin1Char('D')));
    EXPECT_TRUE(asked.contains(code + QLatin1Char('S')));
    // The refused calls must have left the data alone: 12 and -4, a slip total of 8.
    expectPosted({{d->header().value(QStringLiteral("INDEXNO")).toLongLong(), {{"K001", dec("12")}, {"K002", dec("-4")}}}});

    // A slip of his own from the new-slip mode stays his to change, until
    // he chooses another slip in the finder.
    d->activate(true);
    d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    d->proposeNumber();
    d->enterLines();
    d->lines().setValue(t().kodAlani, QStringLiteral("K003"));
    d->lines().setValue(QStringLiteral("TUTARI"), dec("1"));
    d->lines().post();
    // The change right is still refused at this point. The edit passes only because the slip was
    // begun in this document's new-slip mode.
    d->lines().edit();
    d->lines().setValue(QStringLiteral("TUTARI"), dec("2"));
    d->lines().post();
    // This is the same slip, chosen again from the finder. The choice alone ends the exemption, so
    // the next edit asks for the right and is refused.
    EXPECT_TRUE(d->chooseFromFinder(QString::fromLatin1(tw.seri) + QStringLiteral("2")));
    EXPECT_THROW(d->lines().edit(), SilentAbort);

    // An older slip changed during the new-slip mode, with the right, does
    // not become his own by that.
    refused.clear();
    d->activate(true);
    ASSERT_TRUE(d->showSlip(QString::fromLatin1(tw.seri) + QStringLiteral("1")));
    d->header().edit();
    d->header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("düzeltildi"));
    d->header().post();
    refused = QStringLiteral("DS");
    // Slip 1 has just been edited and saved in the new-slip mode, but it was not created there.
    // With the right withdrawn, the very same edit is refused.
    EXPECT_THROW(d->header().edit(), SilentAbort);
}

TEST_P(SlipTest, AnEmptySlipGoesAwayOnF2AndClose)
{
    auto d = document(m_db);
    d->activate(true);
    d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    d->proposeNumber();
    // Saves a header without lines, which the database accepts. The row exists until the user
    // moves on, and the count before and after finishAndStartNew() shows that it is removed then.
    d->header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bordro())), "1");
    d->finishAndStartNew();
    EXPECT_EQ(d->header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(bordro())), "0");

    // An unfinished line is never kept by closing, amount or not: it goes
    // unposted, and the slip it would have been the first line of with it.
    d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    d->proposeNumber();
    d->enterLines();
    d->lines().setValue(t().kodAlani, QStringLiteral("K001"));
    d->lines().setValue(QStringLiteral("TUTARI"), dec("9"));
    // Closes while the line with amount 9 is still being edited. The line must not be posted on
    // the way out, or it would leave a slip of 9 and its account movement behind.
    d->close();
    // SUM over no rows is null in SQL, so an empty table reads as a count of 0 and a null total.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TOPLAMTUTAR) FROM %1").arg(bordro())), "0|<null>");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), "0");
}

// A document loads only a window of the newest slips. The test checks that the window does not
// limit what can be shown, and that moving on from an older slip still goes in key order.
TEST_P(SlipTest, ADocumentReadsTheNewestSlipsAndFindsOlderOnesByNumberOrKey)
{
    std::vector<qint64> keys;
    {
        auto d = document(m_db);
        for (int i = 0; i < 4; ++i)
            keys.push_back(newSlip(*d, QStringLiteral("C1"), QDate(2026, 3, 2 + i), {{"K001", "1"}}));
    }
    DocumentSpec spec = fisTanimi(GetParam().tur);
    // spec is the test's own copy, so the small window applies to this document alone. With two
    // rows, the four slips leave keys[0] and keys[1] outside it.
    spec.windowRows = 2;
    Document d(m_db, spec);
    d.rights = [](const QString&, QChar) { return true; };
    d.open();
    EXPECT_EQ(d.header().recordCount(), 2) << "only the newest slips are read";
    EXPECT_EQ(d.header().value(QStringLiteral("INDEXNO")).toLongLong(), keys[3]);

    const QString seri = QString::fromLatin1(GetParam().seri);
    // keys[0] was not read by open(), so this has to fetch the slip from the database and reload
    // the lines for it.
    ASSERT_TRUE(d.showSlip(seri, 1));
    EXPECT_EQ(d.header().value(QStringLiteral("INDEXNO")).toLongLong(), keys[0]);
    EXPECT_EQ(d.lines().recordCount(), 1) << "the lines follow the slip found";
    ASSERT_TRUE(d.showSlipByKey(keys[2]));
    EXPECT_EQ(d.header().text(QStringLiteral("BORDRONO")), seri + QStringLiteral("3"));
    ASSERT_TRUE(d.showSlip(seri + QStringLiteral("2")));
    EXPECT_EQ(d.header().value(QStringLiteral("INDEXNO")).toLongLong(), keys[1]);
    // A search without a result returns false and leaves the current slip in place. The step to
    // the neighbour below depends on this, as it still starts from slip 2.
    EXPECT_FALSE(d.showSlip(seri, 99));
    // Moving on from an older slip reads its neighbours in key order.
    d.header().next();
    EXPECT_EQ(d.header().value(QStringLiteral("INDEXNO")).toLongLong(), keys[2]);
    d.header().last();
    EXPECT_EQ(d.header().value(QStringLiteral("INDEXNO")).toLongLong(), keys[3]);
}

INSTANTIATE_TEST_SUITE_P(Twins, SlipTest, ::testing::Values(kGider, kGelir), twinName);

// ------------------------------------------------------------ back-date lock

class BackDateLockTest : public AccountsFirm {
protected:
    void TearDown() override
    {
        // The check is global and the tests' lambdas may refer to their local variables, which no
        // longer exist once the test body has ended.
        setSilentRightsCheck({});
        AccountsFirm::TearDown();
    }
    // Writes a cash movement straight to the table. The counter is static and runs on across
    // tests, since INDEXNO only has to be unique.
    void cashMovement(const QDateTime& when)
    {
        static int n = 0;
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, TIPI, BORC) VALUES (?, '01', ?, 1, 10)"),
             {++n, when});
    }
};

TEST_F(BackDateLockTest, RefusesBeforeTheNewestCashMovementAndAllowsFromIt)
{
    const QString code = QStringLiteral("a032");
    bool exempt = false;
    // exempt is captured by reference, so the test can grant and withdraw the right without
    // installing another check.
    setSilentRightsCheck([&](const QString& c, QChar l) { return exempt && c == code && l == hak::Degistir; });

    EXPECT_EQ(BackDateLock::limit(m_db), std::nullopt);
    EXPECT_EQ(BackDateLock::check(m_db, QDate(2000, 1, 1), code), QString()) << "no cash movement, no lock";

    // The movements are inserted out of date order, February last, so a limit taken from the last
    // row instead of the newest date would be caught.
    cashMovement(QDateTime(QDate(2026, 3, 9), QTime(23, 0)));
    cashMovement(QDateTime(QDate(2026, 3, 10), QTime(14, 5)));
    cashMovement(QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    ASSERT_EQ(BackDateLock::limit(m_db), QDateTime(QDate(2026, 3, 10), QTime(14, 5)));

    const QString refusal = QStringLiteral("10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
    struct Case {
        QDate date;
        bool allowed;
    };
    // The document's day stands for its midnight, so the day of a movement
    // after midnight is closed too.
    for (const Case& c : {Case{QDate(2026, 3, 9), false}, Case{QDate(2026, 3, 10), false}, Case{QDate(2026, 3, 11), true},
                          Case{QDate(2025, 12, 31), false}}) {
        // The refusal names the day of the newest movement, not the day entered: 31 December 2025
        // gives the same text with 10/03/2026.
        EXPECT_EQ(BackDateLock::check(m_db, c.date, code), c.allowed ? QString() : refusal) << c.date.toString().toStdString();
    }
    // A movement at midnight leaves its own day open.
    cashMovement(QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    // The limit is now 12 March 00:00. The document's midnight equals it, and only an earlier
    // moment is refused.
    EXPECT_EQ(BackDateLock::check(m_db, QDate(2026, 3, 12), code), QString());
    // 11 March was open a few steps above and is closed now, because the limit is read from the
    // database at each check.
    EXPECT_FALSE(BackDateLock::check(m_db, QDate(2026, 3, 11), code).isEmpty());
    // The change right of the lock's code lifts the lock; no code, no lock.
    exempt = true;
    EXPECT_EQ(BackDateLock::check(m_db, QDate(2026, 1, 1), code), QString());
    exempt = false;
    EXPECT_EQ(BackDateLock::check(m_db, QDate(2026, 1, 1), QString()), QString());
}

TEST_F(BackDateLockTest, ADocumentWithALockRefusesToSaveAnEarlierDate)
{
    // No one is exempt from the lock. The document's own rights callback further down allows
    // everything and the save is still refused, so the lock asks this check and not that callback.
    setSilentRightsCheck([](const QString&, QChar) { return false; });
    addAccount(QStringLiteral("C1"));
    cashMovement(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    DocumentSpec spec = fisTanimi(GGTur::Gider);
    // The lock applies through the code in the specification; it is set here on a local copy.
    spec.backDateLockCode = QStringLiteral("a035");
    Document d(m_db, spec);
    QStringList said, focused;
    d.message = [&](const QString& title, const QString& text) { said << title + QLatin1Char(':') + text; };
    d.focus = [&](const QString& f) { focused << f; };
    d.rights = [](const QString&, QChar) { return true; };
    d.open();
    d.activate(true);
    d.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    d.proposeNumber();
    EXPECT_THROW(d.header().post(), SilentAbort);
    EXPECT_EQ(said, QStringList{QStringLiteral("Hata:10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
    EXPECT_EQ(focused, QStringList{QStringLiteral("TARIH")});
    // The refused slip is still open with its account and number, so correcting the date is enough
    // to save it. 11 March 00:00 lies after the movement of 10 March 09:00.
    d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    d.header().post();
    EXPECT_EQ(d.header().text(QStringLiteral("BORDRONO")), QStringLiteral("GF1"));
}


// The expense list's totals follow its period, and "Hareket Gören Kayıtlar"
// its dates; movements of other documents (cash, invoices) count alike.
class ExpenseListTest : public AccountsFirm {};

TEST_F(ExpenseListTest, CardListPeriodsAndMovementBounds)
{
    for (const char* k : {"K1", "K2", "K3"})
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES (?, ?)"), {QString::fromLatin1(k), QString::fromLatin1(k)});
    struct M {
        const char* kod;
        QDateTime when;
        const char* tutar;
    };
    // The movements give K1 10 + 5 = 15 and K2 3 - 8 = -5; K3 has none. For January alone K1 has
    // 10 and K2 still -5, which separates the filters below.
    for (const M& m : {M{"K1", QDateTime(QDate(2026, 1, 5), QTime(10, 0)), "10"}, M{"K1", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), "5"},
                       M{"K2", QDateTime(QDate(2026, 1, 10), QTime(0, 0)), "3"}, M{"K2", QDateTime(QDate(2026, 1, 11), QTime(0, 0)), "-8"}})
        exec(QStringLiteral("INSERT INTO GIDER_HAREKET (TARIH, GIDERKODU, TUTAR, ISLEMKODU) VALUES (?, ?, ?, 2)"),
             {m.when, QString::fromLatin1(m.kod), QString::fromLatin1(m.tutar)});
    // The rows were inserted directly, without a document, and the cards' totals are right
    // already: the database maintains them for movements of any source.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(TOPLAMTUTAR, ',') FROM (SELECT TOPLAMTUTAR FROM GIDER_BASLIK ORDER BY GIDERKODU)")),
              "15.00,-5.00,0.00");

    Dataset list(m_db);
    // Reads the code and the total by position, columns 0 and 3, so a change in the list's column
    // order breaks this helper.
    auto listed = [&] {
        QStringList r;
        for (int i = 0; i < list.recordCount(); ++i)
            r << list.valueAt(i, 0).toString() + QLatin1Char('=') + Decimal::fromVariant(list.valueAt(i, 3)).toString();
        return r.join(QLatin1Char(' ')).toStdString();
    };
    KartListeFiltresi f;
    f.baslangic = QDate(2026, 1, 1);
    f.bitis = QDate(2026, 1, 31);
    KartListesi::listele(list, GGTur::Gider, f);
    // The dates are set but both switches are off, so they do not restrict anything: K1 includes
    // the 5 from March.
    EXPECT_EQ(listed(), "K1=15.00 K2=-5.00 K3=0.00");
    // The footer adds negative cards as well: 15 - 5 + 0 = 10.
    EXPECT_EQ(KartListesi::toplam(list), dec("10"));
    f.tarihAraligi = true;
    KartListesi::listele(list, GGTur::Gider, f);
    EXPECT_EQ(listed(), "K1=10.00 K2=-5.00 K3=0.00");
    // Moved over the list dates: only a positive total counts, while the
    // totals cover every date when the period is off.
    f.tarihAraligi = false;
    f.hareketGorenler = true;
    KartListesi::listele(list, GGTur::Gider, f);
    // K1 is listed because its January sum of 10 is positive, but it shows 15.00, the total over
    // all dates. K2 with -5 and K3 with 0 fall out.
    EXPECT_EQ(listed(), "K1=15.00");

    // A movement at midnight after the end date is the next day's, on both
    // cards.
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU) VALUES ('K1')"));
    exec(QStringLiteral("INSERT INTO GELIR_HAREKET (TARIH, GELIRKODU, TUTAR, ISLEMKODU) VALUES (?, 'K1', 7, 3)"),
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    KartHareketFiltresi hf;
    hf.tarihSiniri = true;
    hf.baslangic = QDate(2026, 2, 1);
    hf.bitis = QDate(2026, 2, 28);
    // The period ends on 28 February and the movement lies at 1 March 00:00. An upper bound that
    // included the following midnight would return 5 here instead of zero.
    EXPECT_EQ(KartHareketleri::toplam(m_db, GGTur::Gider, QStringLiteral("K1"), hf), Decimal());
    EXPECT_EQ(KartHareketleri::toplam(m_db, GGTur::Gelir, QStringLiteral("K1"), hf), Decimal());
    hf.bitis = QDate(2026, 3, 1);
    // With 1 March as the end date the whole of that day belongs to the period. The 10 of January
    // stays out because of the start date.
    EXPECT_EQ(KartHareketleri::toplam(m_db, GGTur::Gider, QStringLiteral("K1"), hf), dec("5"));
    EXPECT_EQ(KartHareketleri::toplam(m_db, GGTur::Gelir, QStringLiteral("K1"), hf), dec("7"));
}

// ------------------------------------------------------------------- cards

class CardTest : public AccountsFirm, public ::testing::WithParamInterface<GGTur> {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        setWarningSink({});
        AccountsFirm::TearDown();
    }
    // Answers the card's questions in place of a form. answer and refused are read when a question
    // comes, so tests can change them after the card has been opened.
    GGKartEtkilesim etkilesim()
    {
        GGKartEtkilesim e;
        e.hak = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        e.uyari = [this](const QString& m) { said << m; };
        // An empty optional stands for the prompt being cancelled, which differs from an empty
        // text being entered.
        e.grupSor = [this](const QString& oneri) -> std::optional<QString> {
            proposals << oneri;
            return answer;
        };
        e.odakla = [this](const QString& f) { focused << f; };
        return e;
    }
    QStringList warnings, said, focused, asked, proposals;
    QString refused;
    std::optional<QString> answer = QStringLiteral("X");
};

TEST_P(CardTest, NewCardsTakeTheNextCodeAndACancelledPromptKeepsTheCardToType)
{
    GiderGelirKart kart(m_db, GetParam(), etkilesim());
    kart.open();
    const GGTanim& t = kart.tanim();
    const QString rights = GetParam() == GGTur::Gider ? QStringLiteral("a034") : QStringLiteral("a038");

    kart.yeni();
    EXPECT_EQ(proposals.value(0), t.grupOnerisi);
    // The group typed at the prompt becomes the prefix and the number is padded to three digits: X
    // gives X001, and once that is saved, X002.
    EXPECT_EQ(kart.kart().text(t.kodAlani), QStringLiteral("X001"));
    EXPECT_EQ(kart.kart().toInt(QStringLiteral("KDVGRUP")), 4);
    kart.kart().setValue(t.adAlani, QStringLiteral("Kira"));
    kart.kart().post();
    // One question in all: the right to add is asked when the card is started, and saving it does
    // not ask again.
    EXPECT_EQ(asked, QStringList{rights + QLatin1Char('E')});

    kart.yeni();
    EXPECT_EQ(kart.kart().text(t.kodAlani), QStringLiteral("X002"));
    kart.kart().clearValue(QStringLiteral("KDVGRUP"));
    // A refused save leaves the record in edit mode, so the test has to cancel it before it can
    // start another card.
    EXPECT_THROW(kart.kart().post(), SilentAbort);
    EXPECT_EQ(said, QStringList{GiderGelirKart::kdvGrubuEksikMetni()});
    kart.kart().cancel();

    // The prompt left with Esc: the new card stays without a code, and is
    // not saved without one.
    answer.reset();
    kart.yeni();
    EXPECT_EQ(kart.kart().state(), Dataset::State::Insert);
    EXPECT_EQ(kart.kart().text(t.kodAlani), QString());
    EXPECT_EQ(kart.kart().toInt(QStringLiteral("KDVGRUP")), 4);
    EXPECT_THROW(kart.kart().post(), SilentAbort);
    // value() returns an empty string for an index out of range, so if nothing had been focused
    // this comparison would fail without stopping the run.
    EXPECT_EQ(focused.value(focused.size() - 1), t.kodAlani);
    kart.kart().cancel();
    // Only X001 was saved. The two cancelled cards left no row, which also lets the later query
    // for the total expect a single row.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.kartTablosu)), "1");

    // A card's total is the database's: typing into it changes nothing.
    refused = QStringLiteral("D");
    EXPECT_THROW(kart.kart().edit(), SilentAbort);
    refused.clear();
    kart.kart().edit();
    kart.kart().setValue(QStringLiteral("TOPLAMTUTAR"), dec("999"));
    kart.kart().post();
    // The save itself succeeds; the typed 999 is ignored, and the card without movements keeps its
    // total of zero.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM %1").arg(t.kartTablosu)), "0.00");
}

TEST_P(CardTest, ListsFilterWithBoundValuesAndTurkishCase)
{
    const GGTanim& t = ggTanim(GetParam());
    addAccount(QStringLiteral("C1"), QStringLiteral("Alıcı"));
    // ILAN1 and XILAN differ in where the letters stand, which separates the two ways of matching
    // codes. Q'1 holds a quote that has to be matched literally.
    for (auto [kod, ad] : {std::pair{"ILAN1", "İlan gideri"}, std::pair{"XILAN", "Kira"}, std::pair{"Q'1", "Su"}})
        exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t.kartTablosu, t.kodAlani, t.adAlani),
             {QString::fromUtf8(kod), QString::fromUtf8(ad)});
    Document d(m_db, fisTanimi(GetParam()));
    d.rights = [](const QString&, QChar) { return true; };
    d.open();
    // Two slips a month apart on one card, 10 and 5, so a filter that misses its date bound shows
    // in the count as well as in the total.
    for (auto [tarih, tutar] : {std::pair{QDate(2026, 1, 10), "10"}, std::pair{QDate(2026, 2, 10), "5"}}) {
        d.activate(true);
        d.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(tarih, QTime(0, 0)));
        d.proposeNumber();
        d.enterLines();
        d.lines().setValue(t.kodAlani, QStringLiteral("ILAN1"));
        d.lines().setValue(QStringLiteral("TUTARI"), dec(tutar));
        d.lines().post();
    }

    Dataset list(m_db);
    auto codes = [&] {
        QStringList c;
        for (int i = 0; i < list.recordCount(); ++i)
            c << list.valueAt(i, list.fieldIndex(QStringLiteral("KOD"))).toString();
        return c;
    };
    KartListeFiltresi f;
    // Dotless ı is the small letter of I; expense codes match anywhere,
    // income codes from their start.
    f.kod = QStringLiteral("ıla");
    KartListesi::listele(list, GetParam(), f);
    // The filter becomes ILA in Turkish capitals. It stands at the start of ILAN1 but in the
    // middle of XILAN, so only the expense list returns both.
    const QStringList expected = GetParam() == GGTur::Gider
                                     ? QStringList{QStringLiteral("ILAN1"), QStringLiteral("XILAN")}
                                     : QStringList{QStringLiteral("ILAN1")};
    EXPECT_EQ(codes(), expected);
    f.kod = QStringLiteral("q'");
    KartListesi::listele(list, GetParam(), f);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("Q'1")});
    f.kod.clear();
    // In Turkish the capital of i is İ, so this finds the name İlan gideri. The code filter was
    // cleared first, since the two would otherwise apply together.
    f.ad = QStringLiteral("ilan");
    KartListesi::listele(list, GetParam(), f);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("ILAN1")});
    EXPECT_EQ(KartListesi::toplam(list), dec("15"));

    // The movements of the card, with the account's name and a period.
    Dataset moves(m_db);
    KartHareketFiltresi hf;
    KartHareketleri::listele(moves, GetParam(), QStringLiteral("ILAN1"), hf);
    EXPECT_EQ(moves.recordCount(), 2);
    EXPECT_EQ(moves.text(QStringLiteral("ILGILI_CARI")), QStringLiteral("Alıcı"));
    hf.tarihSiniri = true;
    hf.baslangic = QDate(2026, 2, 1);
    // The end date is the day of the second movement itself, so this also shows that the last day
    // counts in full.
    hf.bitis = QDate(2026, 2, 10);
    KartHareketleri::listele(moves, GetParam(), QStringLiteral("ILAN1"), hf);
    EXPECT_EQ(moves.recordCount(), 1);
    EXPECT_EQ(KartHareketleri::toplam(m_db, GetParam(), QStringLiteral("ILAN1"), hf), dec("5"));

    // The finder: dates and visible numbers bound as values.
    Dataset finder(m_db);
    FisListeFiltresi ff;
    ff.tarihSiniri = true;
    ff.baslangic = QDate(2026, 1, 1);
    ff.bitis = QDate(2026, 1, 10);
    FisListesi::listele(finder, GetParam(), ff);
    EXPECT_EQ(finder.recordCount(), 1);
    EXPECT_EQ(finder.text(QStringLiteral("CARIAD")), QStringLiteral("Alıcı"));
    ff.tarihSiniri = false;
    // The quote stays inside the bound value and does not end the text in the statement, so the
    // query runs normally and both slips are listed.
    ff.noBaslangic = QStringLiteral("' OR 1=1 --");
    FisListesi::listele(finder, GetParam(), ff);
    EXPECT_EQ(finder.recordCount(), 2);
    EXPECT_EQ(FisListesi::toplam(finder), dec("15"));
}

INSTANTIATE_TEST_SUITE_P(Twins, CardTest, ::testing::Values(GGTur::Gider, GGTur::Gelir),
                         [](const ::testing::TestParamInfo<GGTur>& i) {
                             return std::string(i.param == GGTur::Gider ? "Gider" : "Gelir");
                         });

} // namespace
} // namespace darvo::test
