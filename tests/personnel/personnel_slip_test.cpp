// The personnel payment and collection slips through their rule class, as
// the forms drive it, checked against the rows the database keeps: the
// employee's and the cash boxes' movements and totals as lines are added,
// changed and removed; the lira-only boxes; the numbers a series shares
// over both kinds; the rights of "a084" and "a082"; the back-date lock of
// "a051"; the due-month warnings of a payment opened from the card; and the
// text print of a stored slip.

#include "support/Decimals.h"
#include "support/ReportText.h"
#include "treasury/CashSlipFirm.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "personnel/PersonelFisMetni.h"
#include "personnel/PersonelParaFisi.h"

#include <memory>

namespace darvo::test {
namespace {

using personnel::PersonelParaFisi;
using personnel::PersonelParaFisTuru;

// Fixture that stands in for the forms. A slip's messages, focus requests and rights questions go
// through hooks into the lists below, and the tests compare whole lists. A test that checks more
// than one step therefore clears the list between steps, or an earlier entry makes the next
// comparison fail.
class PersonnelSlipTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        Session::instance().reset();
        // The sink captures this fixture, and googletest builds a new fixture object for each
        // test, so TearDown has to take the sink out again.
        setWarningSink([this](const QString& t) { warnings << t; });
        // UPDATE OR INSERT gives the same three rows whether or not the base firm already has
        // them. The tests also count on type 7 having no row, because they use it as the type the
        // firm lacks.
        for (const auto& [tip, ad] : {std::pair{1, "Maaş"}, {2, "Prim"}, {3, "Avans"}})
            exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (?, ?) MATCHING (TIP)"),
                 {tip, QString::fromUtf8(ad)});
        exec(QStringLiteral("UPDATE PERSONEL SET ADISOYADI = 'Ayşe Öztürk', IS_BAS_TARIHI = '2020-01-06' "
                            "WHERE PERSONELKODU = 'P1'"));
    }
    void TearDown() override
    {
        // The warning sink holds a pointer to this fixture, and the rights check set in the header
        // test holds references to that test's locals. Both are process-wide, so they are emptied
        // here before those objects are gone.
        setWarningSink({});
        setSilentRightsCheck({});
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<PersonnelPicker>({});
        CashSlipFirm::TearDown();
    }

    // Builds a slip of one kind on the test's connection, or on the one passed in. The hooks are
    // set before open(), so whatever opening says or asks is recorded too. They capture the
    // fixture, which means the slip must not outlive the test.
    std::unique_ptr<PersonelParaFisi> fis(PersonelParaFisTuru tur, const QSqlDatabase* db = nullptr)
    {
        auto f = std::make_unique<PersonelParaFisi>(db ? *db : m_db, tur);
        Document& d = f->belge();
        // Title and text are joined with a colon, so one string such as "Hata:Para Birimleri
        // Uyumsuz" checks both the kind of dialog and its words.
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [this](const QString& field) { focused << field; };
        // The question is logged before it is answered, so refused operations show up in the list
        // as well. With code "a084" and letter "E" the entry is "a084E".
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            // The string serves as a set of letters: empty grants everything, "DS" refuses both D
            // and S whatever the code.
            return !refused.contains(letter);
        };
        d.open();
        return f;
    }
    // A new slip for P1 dated 10 March 2026, numbered by proposal.
    void start(PersonelParaFisi& f, const QString& series = QStringLiteral("PF"), bool numbered = true)
    {
        // The series goes in before the number is proposed, because the proposal counts within
        // that series. The header is left unposted, so a test can still change its fields or check
        // what the post itself says.
        Document& d = f.belge();
        d.activate(true);
        d.header().setValue(QStringLiteral("PERSONELKODU"), QStringLiteral("P1"));
        d.header().setValue(QStringLiteral("FISNOSOL"), series);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        // Without a proposal the number stays as activate left it, which is how the tests reach
        // the checks for an empty number.
        if (numbered)
            d.proposeNumber();
    }
    // A line of a type on a box with an amount; returns its key.
    qint64 addLine(PersonelParaFisi& f, int type, const QString& box, const char* amount)
    {
        // Adds one line to the slip and posts it. On a slip just started, entering the lines also
        // saves the header, so the header's key and its FISNO can be read after the first call.
        Document& d = f.belge();
        if (!d.lines().isEditing())
            d.enterLines();
        // enterLines may already have opened a line, as it does on a slip that has none. A line is
        // appended only when that did not happen.
        if (!d.lines().isEditing())
            d.lines().append();
        // The result of turYaz is not looked at here, so callers pass types that the slip's kind
        // accepts. A refused one would leave the line's default type in place.
        f.turYaz(type);
        f.kasaYaz(box);
        d.lines().setValue(QStringLiteral("TUTARI"), dec(amount));
        d.lines().post();
        // Read after the post. The movements carry this key as their ISLEMNO, so it is what ties a
        // line to its rows in PERSONEL_HAREKET and KASA_HAREKET.
        return d.lines().toLongLong(QStringLiteral("INDEXNO"));
    }
    // The movements the slips' lines made in a movement table.
    std::vector<std::string> moves(const char* table) const
    {
        // Codes 1 and 2 are the payment's and collection's movements of the employee, 7 and 8
        // those of the cash box. In PERSONEL_HAREKET code 7 also marks an accrued month, so this
        // helper suits tests that enter no accruals. The table name is put into the text because
        // SQL cannot bind it as a parameter.
        return rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO FROM %1 WHERE ISLEMKODU IN (1, 2, 7, 8)")
                        .arg(QLatin1String(table)));
    }

    // What the hooks recorded, in order of arrival: dialogs as "title:text", field names, rights
    // as code and letter, and the texts of the warning sink.
    QStringList messages, focused, asked, warnings;
    // Letters the rights hook turns down, for slips already built as well, since the hook reads
    // this at the time of asking.
    QString refused;
};

// Both kinds, one table: a slip of two lines on two boxes, a line's amount
// and box changed, the slip's date and number changed, a line removed, the
// slip removed; after each step the employee's and the boxes' movements and
// totals are what the lines say.
TEST_F(PersonnelSlipTest, LinesPostToTheEmployeeAndTheirCashBoxesAndMoveWithEveryChange)
{
    struct Kind {
        PersonelParaFisTuru tur;
        int personnelCode, cashCode;
        // The sides, as "TIPI|BORC|ALACAK" of a 100.00 movement.
        const char* personnelSide;
        const char* cashSide;
        // P1's "TOPLAMBORC|TOPLAMALACAK|BAKIYE" after lines of 100 and 250.50.
        const char* employeeTotals;
        const char* k1Totals;   // K1's, after the 100 line
    };
    // The two rows mirror each other. A payment of 100 is BORC for the employee and ALACAK for the
    // box, a collection the reverse. With the second line of 250.50 the employee stands at 350.50
    // or -350.50, while K1 has seen the 100 alone.
    const Kind kinds[] = {
        {PersonelParaFisTuru::Odeme, 1, 7, "1|100.00|0.00", "2|0.00|100.00", "350.50|0.00|350.50", "0.00|100.00|-100.00"},
        {PersonelParaFisTuru::Tahsilat, 2, 8, "2|0.00|100.00", "1|100.00|0.00", "0.00|350.50|-350.50", "100.00|0.00|100.00"},
    };
    // Both kinds run against the same firm one after the other, so the end of the loop has to
    // leave no slip and no movement behind for the second round.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.tur));
        auto f = fis(k.tur);
        start(*f);
        const qint64 l1 = addLine(*f, 3, QStringLiteral("K1"), "100");
        const qint64 l2 = addLine(*f, 2, QStringLiteral("K2"), "250.50");
        const qint64 key = f->belge().header().toLongLong(QStringLiteral("INDEXNO"));
        const QString fisno = f->belge().header().text(QStringLiteral("FISNO"));
        EXPECT_EQ(fisno, QStringLiteral("PF1"));
        EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_FISI WHERE INDEXNO = ?"), {key}), "350.50");
        EXPECT_EQ(one(QStringLiteral("SELECT TIPI, BORC, ALACAK FROM PERSONEL_HAREKET WHERE ISLEMKODU = ? AND ISLEMNO = ?"),
                      {k.personnelCode, l1}),
                  k.personnelSide);
        EXPECT_EQ(one(QStringLiteral("SELECT TIPI, BORC, ALACAK FROM KASA_HAREKET WHERE ISLEMKODU = ? AND ISLEMNO = ?"),
                      {k.cashCode, l1}),
                  k.cashSide);
        // Every movement names the slip, the employee, the box and the date.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_HAREKET WHERE ISLEMKODU = ? AND DOSYANO = 'PF1' "
                                     "AND PERSONELKODU = 'P1' AND TARIHSAAT = '2026-03-10'"),
                      {k.personnelCode}),
                  "2");
        // Firebird's LIST promises no order of its own, so the rows are sorted in the inner query.
        // K1 comes first because its line was entered first and has the lower key.
        EXPECT_EQ(one(QStringLiteral("SELECT LIST(KASAKODU, ',') FROM (SELECT KASAKODU FROM KASA_HAREKET "
                                     "WHERE ISLEMKODU = ? AND DOSYANO = 'PF1' ORDER BY ISLEMNO)"),
                      {k.cashCode}),
                  "K1,K2");
        // The index into kHesaplar picks the kind of card: 2 reads the employee's totals, 0 the
        // cash box's.
        EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("P1")), k.employeeTotals);
        EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K1")), k.k1Totals);

        // The first line moves to K2 at 80: K1 is back to nothing.
        ASSERT_TRUE(f->belge().lines().locate(QStringLiteral("INDEXNO"), l1));
        // The cursor stands on the second line after it was added, so the first one is located by
        // its key before editing. Changing box and amount in one post checks that the old box is
        // relieved of 100, not just that the new one is charged.
        f->belge().lines().edit();
        f->kasaYaz(QStringLiteral("K2"));
        f->belge().lines().setValue(QStringLiteral("TUTARI"), dec("80"));
        f->belge().lines().post();
        EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K1")), "0.00|0.00|0.00");
        // One of the two sides is zero in each of these movements, so their sum gives the amount
        // for both kinds: 80 + 250.50 = 330.50.
        EXPECT_EQ(one(QStringLiteral("SELECT SUM(BORC + ALACAK) FROM KASA_HAREKET WHERE KASAKODU = 'K2' AND ISLEMKODU = ?"),
                      {k.cashCode}),
                  "330.50");
        EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_FISI WHERE INDEXNO = ?"), {key}), "330.50");

        // The slip's number and date carry to the movements.
        f->belge().header().edit();
        // FISNO follows from series and number, so 9 makes it "PF9". The movements keep a copy of
        // it in DOSYANO and of the date in TARIHSAAT, and the counts of 2 below show that both
        // lines' copies were renewed.
        f->belge().header().setValue(QStringLiteral("FISNOSAG"), 9);
        f->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
        f->belge().header().post();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_HAREKET WHERE ISLEMKODU = ? AND DOSYANO = 'PF9' "
                                     "AND TARIHSAAT = '2026-03-12'"),
                      {k.personnelCode}),
                  "2");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMKODU = ? AND DOSYANO = 'PF9' "
                                     "AND TARIHSAAT = '2026-03-12'"),
                      {k.cashCode}),
                  "2");

        // The second line goes with its movements.
        ASSERT_TRUE(f->belge().lines().locate(QStringLiteral("INDEXNO"), l2));
        f->belge().lines().remove();
        // Counted by the line's key without a movement code, so a leftover under some other code
        // would be noticed as well.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_HAREKET WHERE ISLEMNO = ?"), {l2}), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMNO = ?"), {l2}), "0");
        // 330.50 less the removed 250.50 leaves the 80 of the first line.
        EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_FISI WHERE INDEXNO = ?"), {key}), "80.00");
        // The cards' totals are the sums of what is left.
        EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("P1")),
                  one(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK), SUM(BORC) - SUM(ALACAK) FROM PERSONEL_HAREKET "
                                     "WHERE PERSONELKODU = 'P1'")));
        EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K2")),
                  one(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK), SUM(BORC) - SUM(ALACAK) FROM KASA_HAREKET "
                                     "WHERE KASAKODU = 'K2'")));

        // The slip goes, and every movement it made.
        f->belge().header().remove();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_FISI_HAREKET")), "0");
        EXPECT_TRUE(moves("PERSONEL_HAREKET").empty());
        EXPECT_TRUE(moves("KASA_HAREKET").empty());
        EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("P1")), "0.00|0.00|0.00");
        EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K2")), "0.00|0.00|0.00");
        f->belge().header().cancel();
        // Payments and collections share the numbers of a series. A row left in this table would
        // make the second round propose 2, and the check for "PF1" would fail.
        exec(QStringLiteral("DELETE FROM PERSONEL_FISI"));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The same mistakes are tried on two levels: first through the slip, which tells the user and
// throws SilentAbort, then by plain INSERTs, which the database has to refuse by itself.
TEST_F(PersonnelSlipTest, BoxesInAnotherCurrencyAndTypesTheFirmLacksAreRefused)
{
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    p->belge().enterLines();
    // The slip's words before the write: nothing is written.
    p->kasaYaz(QStringLiteral("KD"));
    p->belge().lines().setValue(QStringLiteral("TUTARI"), dec("10"));
    // The failed post leaves the line open with its values, so the steps that follow go on with
    // this same line and correct it.
    EXPECT_THROW(p->belge().lines().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Para Birimleri Uyumsuz")});
    // The payment offers every type of the firm but 1, and takes no other.
    EXPECT_EQ(p->belge().lines().toInt(QStringLiteral("ISLEMKODU")), 3) << "the payment's default type";
    // Type 0 is on offer although this fixture adds no row for it. Type 1 has a row and is still
    // left out, because a payment does not take it.
    EXPECT_EQ(p->popupTurleri(), (QList<int>{0, 2, 3}));
    EXPECT_FALSE(p->turYaz(1));
    EXPECT_FALSE(p->turYaz(7));
    EXPECT_TRUE(p->turYaz(2));
    EXPECT_EQ(p->belge().lines().toInt(QStringLiteral("ISLEMKODU")), 2);
    // A type 1 line written into the window's line is refused before the write.
    p->kasaYaz(QStringLiteral("K1"));
    // Setting the field directly goes round turYaz, which would have refused the type. That way
    // the check inside the post is what gets tested.
    p->belge().lines().setValue(QStringLiteral("ISLEMKODU"), 1);
    messages.clear();
    EXPECT_THROW(p->belge().lines().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Personel Fişinde Tanımsız Hareket Tipi !")});
    // A type the firm has no row for (deleted meanwhile) is told in the
    // slip's words, not the engine's.
    p->kasaYaz(QStringLiteral("K1"));
    p->belge().lines().setValue(QStringLiteral("ISLEMKODU"), 7);
    messages.clear();
    EXPECT_THROW(p->belge().lines().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Personel Fişinde Tanımsız Hareket Tipi !")});
    // Gives up the refused line but not the slip. Its header was saved when the lines were
    // entered, so its key is a valid parent for the rows inserted below.
    p->belge().lines().cancel();
    const qint64 key = p->belge().header().toLongLong(QStringLiteral("INDEXNO"));

    // The database says the same to any other writer.
    struct Case {
        int type;
        const char* box;
        const char* refusal; // empty: written
    };
    // Type 1 is written here although the payment slip refuses it: that rule belongs to the slip
    // class, while the database asks only whether the firm has the type. Two of the five rows get
    // through, each of 5, hence "2|10.00" after the loop.
    const Case cases[] = {
        {3, "KD", "Para Birimleri Uyumsuz"},
        {7, "K1", "Tanımsız Hareket Tipi"},
        {1, "K1", ""},
        {3, "YOK", "Kasa Kodu Tanımsız"},
        {3, "K1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto write = [&] {
            // LINEINDEX holds the INDEXNO of the slip that owns the line, not the line's position
            // within it.
            run(QStringLiteral("INSERT INTO PERSONEL_FISI_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, VADE, TUTARI) "
                                "VALUES (?, ?, ?, '2026-03-10', 5)"),
                 {key, c.type, QString::fromLatin1(c.box)});
        };
        if (*c.refusal) {
            // Caught by hand instead of with EXPECT_THROW, because the text of the error matters
            // too. ADD_FAILURE does not throw, so a row wrongly written is reported and the loop
            // goes on with the next case.
            try {
                write();
                ADD_FAILURE() << "written";
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
            }
        } else {
            write();
        }
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TUTARI) FROM PERSONEL_FISI_HAREKET")), "2|10.00");

    // The collection slip offers and takes type 1, its default is 0.
    auto c = fis(PersonelParaFisTuru::Tahsilat);
    start(*c);
    c->belge().enterLines();
    EXPECT_EQ(c->belge().lines().toInt(QStringLiteral("ISLEMKODU")), 0);
    EXPECT_TRUE(c->turYaz(1));
    c->kasaYaz(QStringLiteral("K1"));
    c->belge().lines().setValue(QStringLiteral("TUTARI"), dec("7"));
    c->belge().lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, TUTARI FROM PERSONEL_FISI_HAREKET WHERE LINEINDEX = ?"),
                  {c->belge().header().toLongLong(QStringLiteral("INDEXNO"))}),
              "1|7.00");
}

// Walks one series through both kinds: PF1 is a payment, PF2 a collection, and PF3 the payment
// that first asked for 2.
TEST_F(PersonnelSlipTest, PaymentsAndCollectionsShareTheNumbersOfASeries)
{
    auto p = fis(PersonelParaFisTuru::Odeme);
    auto c = fis(PersonelParaFisTuru::Tahsilat);
    start(*p);
    // Adding the line saves the header, and with it number 1 is taken. A header that is merely
    // open would not count, as the test with two workstations shows.
    addLine(*p, 3, QStringLiteral("K1"), "10");
    // The collection's proposal counts the payment's number.
    start(*c);
    EXPECT_EQ(c->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 2);
    addLine(*c, 0, QStringLiteral("K1"), "4");
    EXPECT_EQ(c->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("PF2"));

    // A payment typed as the collection's number restarts on the next one,
    // keeping what was entered.
    start(*p);
    // Number 2 belongs to the collection by now. The post tells so, puts 3 into the header and
    // throws, leaving the slip open with its other fields, so the user can look at it and post
    // again.
    p->belge().header().setValue(QStringLiteral("FISNOSAG"), 2);
    p->belge().header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
    p->belge().header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart"));
    EXPECT_THROW(p->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:2 Nolu Fiş Oluşturulmuş Seri No 3 Olaral Değiştirilecek")});
    EXPECT_EQ(p->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 3);
    for (const char* field : {"OZELKOD", "ACIKLAMA", "PERSONELKODU", "FISNOSOL"})
        EXPECT_FALSE(p->belge().header().text(QString::fromLatin1(field)).isEmpty()) << field;
    p->belge().header().post();
    EXPECT_EQ(p->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("PF3"));

    // A collection may be kept without series or number, and posts.
    messages.clear();
    start(*c, QString(), false);
    // Sets the series to null rather than to an empty text, so the stored FISNO is null too and
    // reads as "-" through COALESCE.
    c->belge().header().setValue(QStringLiteral("FISNOSOL"), QVariant());
    addLine(*c, 0, QStringLiteral("K2"), "6");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const qint64 bare = c->belge().header().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(FISNO, '-'), COALESCE(FISNOSAG, 0), TOPLAMTUTAR FROM PERSONEL_FISI "
                                 "WHERE INDEXNO = ?"),
                  {bare}),
              "-|0|6.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMKODU = 8 AND KASAKODU = 'K2'")), "1");
    // The payment insists on both.
    auto p2 = fis(PersonelParaFisTuru::Odeme);
    start(*p2, QString(), false);
    EXPECT_THROW(p2->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages.value(0), QStringLiteral("Hata:Fiş Nosu Boş Geçilemez"));
    // Slips used earlier in this test may have asked for the focus as well, so the last entry
    // alone is compared.
    EXPECT_EQ(focused.value(focused.size() - 1), QStringLiteral("FISNOSAG"));

    // A drill-down to a collection's number leaves the payment slip where it is.
    p->belge().activate(false);
    ASSERT_TRUE(p->acilacakFisNo(QStringLiteral("PF3")));
    // PF2 exists, but as a collection. The payment slip answers false and stays on PF3, whereas
    // the collection slip opens the same number below.
    EXPECT_FALSE(p->acilacakFisNo(QStringLiteral("PF2")));
    EXPECT_EQ(p->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("PF3"));
    EXPECT_TRUE(c->acilacakFisNo(QStringLiteral("PF2")));
}

// The second connection opens the same database file, so the two slips meet in the tables as those
// of two computers would.
TEST_F(PersonnelSlipTest, TwoWorkstationsInOneSeriesTakeDistinctNumbersOverBothKinds)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, cp);
    {
        // The inner scope ends the slips before the second connection is closed, because slip b
        // works on that connection.
        auto a = fis(PersonelParaFisTuru::Odeme);
        auto b = fis(PersonelParaFisTuru::Tahsilat, &db2);
        start(*a);
        start(*b);
        // Slip a has its number on the screen but not in the table, so b is offered 1 as well.
        EXPECT_EQ(b->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 1);
        a->belge().header().post();
        // The number was taken between proposal and post, so b is saved as 2. No message appears,
        // unlike for a number the user typed: a proposal may be exchanged silently.
        b->belge().header().post();
        EXPECT_EQ(b->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("PF2"));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO), COUNT(DISTINCT FISNOSAG), COUNT(*) FROM PERSONEL_FISI")),
              "2|2|2");
    // Qt expects no handle of a connection to be alive when the connection is removed, so this
    // last copy is let go first.
    db2 = QSqlDatabase();
    Connection::close(second);
}

TEST_F(PersonnelSlipTest, HeaderChecksInTheirOrderAndTheBackDateLockOfThePaymentOnly)
{
    // One cash movement on 10 March is what the lock goes by. It is in force while the header is
    // saved, before the slip has any line or box.
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                        "VALUES ('K2', '2026-03-10 10:00', 0, 0, 1)"));
    const QString lock = QStringLiteral("Hata:10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
    struct Case {
        PersonelParaFisTuru tur;
        QDate date;
        bool a051;          // the user holds "D" of "a051"
        bool numbered;
        bool employee;
        QString said;       // empty: saved
        QString focus;
    };
    const QString noNumber = QStringLiteral("Hata:Fiş Nosu Boş Geçilemez");
    const QString noEmployee = QStringLiteral("Hata:Personel Seçimi Yapılmamış");
    // The lock includes the day itself: the 9th and the 10th are refused, the 11th passes, and
    // holding the right lets the 9th through. A collection on the 9th is saved without that right.
    // Without number and employee the payment complains of the number first, while the collection
    // asks for the employee alone.
    const Case cases[] = {
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 9), false, true, true, lock, QStringLiteral("TARIH")},
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 10), false, true, true, lock, QStringLiteral("TARIH")},
        // The lock comes before the other checks.
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 10), false, false, false, lock, QStringLiteral("TARIH")},
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 11), false, true, true, {}, {}},
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 9), true, true, true, {}, {}},
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 11), false, false, false, noNumber, QStringLiteral("FISNOSAG")},
        {PersonelParaFisTuru::Odeme, QDate(2026, 3, 11), false, true, false, noEmployee, QStringLiteral("PERSONELKODU")},
        {PersonelParaFisTuru::Tahsilat, QDate(2026, 3, 9), false, true, true, {}, {}},
        {PersonelParaFisTuru::Tahsilat, QDate(2026, 3, 9), false, false, false, noEmployee, QStringLiteral("PERSONELKODU")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        // Answers true to everything except "D" of "a051", where the case decides. The check
        // refers to this round's case, so it is set anew each round before the slip is built.
        setSilentRightsCheck([&](const QString& code, QChar letter) {
            return !(code == QLatin1String("a051") && letter == QLatin1Char('D')) || c.a051;
        });
        messages.clear();
        focused.clear();
        auto f = fis(c.tur);
        // A series of its own per round, S1, S2 and so on, keeps the slips saved in earlier rounds
        // out of the numbering. They get no lines, so no movement of theirs shifts the locked
        // date.
        start(*f, QStringLiteral("S") + QString::number(n), c.numbered);
        f->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(c.date, QTime(0, 0)));
        if (!c.numbered)
            f->belge().header().setValue(QStringLiteral("FISNOSOL"), QVariant());
        if (!c.employee)
            f->belge().header().setValue(QStringLiteral("PERSONELKODU"), QVariant());
        if (c.said.isEmpty()) {
            f->belge().header().post();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_THROW(f->belge().header().post(), SilentAbort);
            EXPECT_EQ(messages, QStringList{c.said});
            EXPECT_EQ(focused, QStringList{c.focus});
        }
    }
}

// Compares the exact sequence of questions. An additional question fails the test just as a
// forgotten one does, so a change in when rights are asked shows here even if the answer would be
// yes.
TEST_F(PersonnelSlipTest, TheRightsOfThePaymentKeepTheGraceButNotForLinesAndTheCollectionsHaveNone)
{
    // The payment: started here, the header and new lines pass; changing
    // or deleting a line asks all the same.
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    addLine(*p, 3, QStringLiteral("K1"), "10");
    // The first "E" is for starting the slip, the second for its new line. Saving the header in
    // between asks nothing.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a084E"), QStringLiteral("a084E")}));
    asked.clear();
    p->belge().header().edit();
    p->belge().header().cancel();
    p->belge().lines().edit();
    p->belge().lines().cancel();
    // This one question comes from the line's edit. The header's edit before it asked nothing,
    // because this object started the slip itself.
    EXPECT_EQ(asked, QStringList{QStringLiteral("a084D")});
    refused = QStringLiteral("DS");
    EXPECT_THROW(p->belge().lines().edit(), SilentAbort);
    EXPECT_THROW(p->belge().lines().remove(), SilentAbort);
    const QString fisno = p->belge().header().text(QStringLiteral("FISNO"));

    // Opened later: the saved slip with a total asks "D" / "S", a new line
    // "D" and "E".
    refused.clear();
    // A second object knows nothing of having started the slip, so the grace is gone and the
    // stored slip counts as a finished one.
    auto again = fis(PersonelParaFisTuru::Odeme);
    again->belge().activate(false);
    ASSERT_TRUE(again->acilacakFisNo(fisno));
    asked.clear();
    again->belge().header().edit();
    again->belge().header().cancel();
    again->belge().lines().append();
    again->belge().lines().cancel();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a084D"), QStringLiteral("a084D"), QStringLiteral("a084E")}));

    // The collection: every operation its own letter, even on the slip just
    // started and without lines; a new line "E" only.
    auto c = fis(PersonelParaFisTuru::Tahsilat);
    // Cleared after the collection is built, so the list begins with its start. Four questions are
    // expected: "E" for the slip, "D" for the header's edit, "E" for the new line and "D" for the
    // line's edit. The post asks none.
    asked.clear();
    start(*c);
    c->belge().header().post();
    c->belge().header().edit();
    c->belge().header().cancel();
    addLine(*c, 0, QStringLiteral("K1"), "3");
    c->belge().lines().edit();
    c->belge().lines().cancel();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a082E"), QStringLiteral("a082D"), QStringLiteral("a082E"),
                                  QStringLiteral("a082D")}));
    asked.clear();
    refused = QStringLiteral("S");
    EXPECT_THROW(c->belge().lines().remove(), SilentAbort);
    EXPECT_THROW(c->belge().header().remove(), SilentAbort);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a082S"), QStringLiteral("a082S")}));
    // Both removals asked and were refused before touching the table, so the payment's line and
    // the collection's line are still there.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_FISI_HAREKET")), "2");
}

// FISTIPI tells the kinds apart in the shared table: 1 is the payment, 2 the collection.
TEST_F(PersonnelSlipTest, F2KeepsACollectionWithoutLinesAndDropsSuchAPayment)
{
    auto c = fis(PersonelParaFisTuru::Tahsilat);
    start(*c);
    // The header has not been posted at this point, so the one row counted below shows that
    // finishing saves the collection itself.
    c->belge().finishAndStartNew();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_FISI WHERE FISTIPI = 2")), "1");
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    // Saved first, so that there is a stored row which finishing must delete. Without this post
    // the count of 0 would prove nothing.
    p->belge().header().post();
    p->belge().finishAndStartNew();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_FISI WHERE FISTIPI = 1")), "0");

    // A payment left without lines when the program stops goes; the
    // collection F2 kept stays.
    start(*p);
    p->belge().header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_FISI WHERE FISTIPI = 1")), "1");
    // Returns how many slips it removed. Two slips without lines are stored, and 1 means that the
    // payment went and the collection was passed over.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT FISTIPI, COUNT(*) FROM PERSONEL_FISI GROUP BY FISTIPI")), "2|1");
}

// The banded print-out and the finder read the stored slips: names by
// their codes, the kind's own slips, the filters and the listed total.
TEST_F(PersonnelSlipTest, ThePrintOutAndTheFinderShowTheStoredSlips)
{
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    p->belge().header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart avansı"));
    // Together with the 10 below this gives 1244.50, the figure expected as "1,244.50" in the
    // print-out and as the finder's total.
    addLine(*p, 3, QStringLiteral("K2"), "1234.5");
    addLine(*p, 2, QStringLiteral("K1"), "10");
    const qint64 odeme = p->belge().header().toLongLong(QStringLiteral("INDEXNO"));
    auto c = fis(PersonelParaFisTuru::Tahsilat);
    start(*c);
    addLine(*c, 1, QStringLiteral("K1"), "40");
    const qint64 tahsilat = c->belge().header().toLongLong(QStringLiteral("INDEXNO"));

    const QString t = raporMetni(personnel::personelFisDokumu(m_db, odeme));
    // The lines store codes, so "Avans" and "Prim" show that types 3 and 2 were looked up, and
    // "Şube Kasası" and "Merkez Kasa" the boxes K2 and K1.
    for (const char* word : {"PERSONEL ÖDEME DEKONT FİŞİ", "PF1", "Personel Giriş Fişi", "Ayşe Öztürk", "Mart avansı",
                             "Avans", "Şube Kasası", "Prim", "Merkez Kasa", "1,244.50",
                             "YTL tarafımdan teslim alınmıştır.", "İMZA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(word))) << word << "\n" << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("Personel Çıkış Fişi")));
    const QString ct = raporMetni(personnel::personelFisDokumu(m_db, tahsilat));
    EXPECT_TRUE(ct.contains(QStringLiteral("Personel Çıkış Fişi")));
    EXPECT_TRUE(ct.contains(QStringLiteral("PERSONEL ÖDEME DEKONT FİŞİ"))) << "one title for both kinds";

    struct Case {
        PersonelParaFisTuru tur;
        FisListeFiltresi filter;
        const char* listed; // FISNO:ADISOYADI:TOPLAMTUTAR, newest first
        const char* total;
    };
    FisListeFiltresi otherEmployee;
    otherEmployee.hesapKodu = QStringLiteral("P9");
    FisListeFiltresi after;
    // A lower bound on the number without an upper one: the payment PF1 falls out and the
    // collection PF2 stays.
    after.noBaslangic = QStringLiteral("PF2");
    FisListeFiltresi march;
    // The dates take effect with this switch on. Both ends are the slips' own day, so finding PF1
    // shows that the bounds are inclusive. The April filter is copied from this one and keeps the
    // switch.
    march.tarihSiniri = true;
    march.baslangic = QDate(2026, 3, 10);
    march.bitis = QDate(2026, 3, 10);
    FisListeFiltresi april = march;
    april.baslangic = april.bitis = QDate(2026, 4, 1);
    const Case cases[] = {
        {PersonelParaFisTuru::Odeme, {}, "PF1:Ayşe Öztürk:1244.50", "1244.50"},
        {PersonelParaFisTuru::Tahsilat, {}, "PF2:Ayşe Öztürk:40.00", "40.00"},
        {PersonelParaFisTuru::Odeme, otherEmployee, "", "0.00"},
        {PersonelParaFisTuru::Odeme, after, "", "0.00"},
        {PersonelParaFisTuru::Tahsilat, after, "PF2:Ayşe Öztürk:40.00", "40.00"},
        {PersonelParaFisTuru::Odeme, march, "PF1:Ayşe Öztürk:1244.50", "1244.50"},
        {PersonelParaFisTuru::Odeme, april, "", "0.00"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(++n);
        Dataset ds(m_db);
        personnel::personelFisleriniListele(ds, k.tur, k.filter);
        QStringList rows;
        for (ds.first(); !ds.eof(); ds.next())
            rows << ds.text(QStringLiteral("FISNO")) + QLatin1Char(':') + ds.text(QStringLiteral("ADISOYADI"))
                        + QLatin1Char(':') + ds.decimal(QStringLiteral("TOPLAMTUTAR")).toString();
        EXPECT_EQ(rows.join(QLatin1Char(';')), QString::fromUtf8(k.listed));
        // Asked after the loop has run to the end of the dataset, so the total must not depend on
        // the cursor. With nothing listed it is 0.00.
        EXPECT_EQ(fisListeToplami(ds), dec(k.total));
    }
}

// Opened from the card for P1 on 15 May 2026: the accrued months (code 7)
// and the balance decide the warnings.
TEST_F(PersonnelSlipTest, TheDueMonthWarningsOfAPaymentOpenedForAnEmployee)
{
    struct Case {
        const char* name;
        QDate started;
        QList<int> accrued;   // 100.00 owed to him for each
        const char* paid;     // paid back to him since
        QStringList said;
    };
    const QString early = QStringLiteral("Uyarı:Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz");
    const QString nothingOwed = QStringLiteral("Uyarı:PERSONEL ALACAĞI YOKTUR Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz");
    // In May the month to be paid is April. With May accrued already the payment is early; with
    // accruals up to March it is due. The second warning depends on the balance: five months make
    // 500 owed, and 500 paid leaves nothing. Someone who started in May has neither accrual nor
    // balance and still gets no warning.
    const Case cases[] = {
        {"May accrued already, still owed", QDate(2020, 1, 6), {1, 2, 3, 4, 5}, "0", {early}},
        {"May accrued already, all paid", QDate(2020, 1, 6), {1, 2, 3, 4, 5}, "500", {early, nothingOwed}},
        {"April due, still owed", QDate(2020, 1, 6), {1, 2, 3}, "0", {}},
        {"April due, nothing owed", QDate(2020, 1, 6), {1, 2, 3}, "300", {nothingOwed}},
        {"started this month", QDate(2026, 5, 4), {}, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the movements of the previous round, so the balance comes from this case alone.
        exec(QStringLiteral("DELETE FROM PERSONEL_HAREKET"));
        exec(QStringLiteral("UPDATE PERSONEL SET IS_BAS_TARIHI = ? WHERE PERSONELKODU = 'P1'"), {c.started});
        int n = 0;
        for (int m : c.accrued)
            exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, "
                                "ALACAK, MAASAYI) VALUES ('P1', ?, 7, ?, 2, 100, ?)"),
                 {QDateTime(QDate(2026, m, 1), QTime(0, 0)), ++n, m});
        // Key 99 stays clear of the accruals' keys, which count from 1. Where nothing was paid
        // this is a movement of 0 and leaves the balance as it was.
        exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC) "
                            "VALUES ('P1', '2026-05-02', 4, 99, 1, ?)"),
             {QString::fromLatin1(c.paid)});
        messages.clear();
        focused.clear();
        auto p = fis(PersonelParaFisTuru::Odeme);
        p->belge().activate(true);
        p->yeniFisKodu(QStringLiteral("P1"), QDate(2026, 5, 15));
        // The order counts as well: the remark on the month comes before the one on the balance.
        EXPECT_EQ(messages, c.said);
        // The slip is started for him all the same, the cursor in the series.
        EXPECT_EQ(p->belge().header().state(), Dataset::State::Insert);
        EXPECT_EQ(p->belge().header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
        EXPECT_EQ(focused, QStringList{QStringLiteral("FISNOSOL")});
        // The panel reads the card.
        const auto d = p->hesapDurumu();
        ASSERT_TRUE(d.has_value());
        // The balance is BORC less ALACAK, so money owed to the employee is negative: five
        // accruals of 100 with nothing paid give -500.
        EXPECT_EQ(d->bakiye,
                  dec(one(QStringLiteral("SELECT BAKIYE FROM PERSONEL WHERE PERSONELKODU = 'P1'")).c_str()));
        // The collection slip never warns.
        messages.clear();
        // Same employee, date and movements as the payment above, so the kind of slip is the one
        // difference that can explain the silence.
        auto c2 = fis(PersonelParaFisTuru::Tahsilat);
        c2->belge().activate(true);
        c2->yeniFisKodu(QStringLiteral("P1"), QDate(2026, 5, 15));
        EXPECT_TRUE(messages.isEmpty());
    }
}

// The text is put together from the type's name, "Prim" for type 2, and a fixed ending. The return
// value says whether the line was changed: true on the first call, false once there is a
// description, and false on a collection, whose line stays empty.
TEST_F(PersonnelSlipTest, APaymentLineIsDescribedByItsTypeWhenItHasNoDescription)
{
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    p->belge().enterLines();
    p->turYaz(2);
    EXPECT_TRUE(p->aciklamaDoldur());
    EXPECT_EQ(p->belge().lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Prim Ödemesi Yapıldı"));
    EXPECT_FALSE(p->aciklamaDoldur()) << "a description is kept";
    p->belge().lines().cancel();

    auto c = fis(PersonelParaFisTuru::Tahsilat);
    start(*c);
    c->belge().enterLines();
    EXPECT_FALSE(c->aciklamaDoldur());
    EXPECT_TRUE(c->belge().lines().text(QStringLiteral("ACIKLAMA")).isEmpty());
}

// The text print of a stored slip, byte for byte: the values come from the
// rows (the type's and the box's names by their codes).
TEST_F(PersonnelSlipTest, TheTextPrintOfAStoredSlip)
{
    // These are the column widths the expected text is built on, fixed here so that the print does
    // not depend on the firm's own settings. Longer values are cut: the name at 8 gives "Ayşe
    // Özt", the note at 6 "Mart a", the box at 8 "Şube Kas". SOLBOSLUK 22 is the indent of the
    // total.
    exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_FISI_PARAMETRE (INDEXNO, PERSONELKODU, ADSOYAD, FISNO, TARIH, "
                        "OZELKOD, FISNOTU, HAREKET, KASA, ACIKLAMA, VADE, TUTAR, TOPLAMTUTAR, SATIRSAYISI, "
                        "YAZDIRMA_TIPI, SOLBOSLUK) VALUES (1, 4, 8, 5, 10, 4, 6, 6, 8, 10, 10, 9, 10, 0, 1, 22) "
                        "MATCHING (INDEXNO)"));
    auto p = fis(PersonelParaFisTuru::Odeme);
    start(*p);
    p->belge().header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
    p->belge().header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart avansı"));
    p->belge().enterLines();
    p->turYaz(3);
    p->kasaYaz(QStringLiteral("K2"));
    p->belge().lines().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("ilk"));
    // Given explicitly to have a fixed date in the first line. The second line leaves it out and
    // is expected to carry the current day.
    p->belge().lines().setValue(QStringLiteral("VADE"), QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
    p->belge().lines().setValue(QStringLiteral("TUTARI"), dec("1234.5"));
    p->belge().lines().post();
    addLine(*p, 2, QStringLiteral("K1"), "5");
    const qint64 key = p->belge().header().toLongLong(QStringLiteral("INDEXNO"));
    const auto par = personnel::PersonelFisParametre::oku(m_db);
    EXPECT_EQ(par.YAZDIRMA_TIPI, 1);
    // Reading the slip and laying it out are two calls, so the same parameters can be used again
    // below after the lines are gone.
    const auto doc = personnel::personelFisMetni(par, personnel::personelFisBilgisi(m_db, key));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Columns are separated by one space, and amounts are set to the right: "1,234.50" has 8
    // characters in a width of 9, which makes two spaces before it. The total is 1234.50 + 5 =
    // 1239.50 in a width of 10. The empty entries are lines of the print and count in the
    // comparison.
    const QStringList want{
        QStringLiteral("    Personel Giriş Fişi"),
        QStringLiteral("FisNo        : PF1") + QString(19, u' ') + QStringLiteral("Tarih    : 10/03/2026"),
        QStringLiteral("Personel Kodu: P1") + QString(20, u' ') + QStringLiteral("Ozel Kod :   OK"),
        QStringLiteral("Personel Adı : Ayşe Özt") + QString(14, u' ') + QStringLiteral("Fis Notu : Mart a"),
        QString(),
        QStringLiteral("Hareke Kasa     Açıklama   Vade           Tutar"),
        QStringLiteral("Avans  Şube Kas ilk        20/03/2026  1,234.50"),
        QStringLiteral("Prim   Merkez K            ") + today + QStringLiteral("      5.00"),
        QString(),
        QString(22, u' ') + QStringLiteral("Toplam Tutar   :  1,239.50"),
        QString(),
    };
    EXPECT_EQ(doc.lines(), want);
    // A slip without lines prints one line of empty values.
    exec(QStringLiteral("DELETE FROM PERSONEL_FISI_HAREKET WHERE LINEINDEX = ?"), {key});
    const auto empty = personnel::personelFisMetni(par, personnel::personelFisBilgisi(m_db, key));
    // Entry 6 is the first detail line, after four header lines, a blank one and the column
    // titles. The sum lists the five widths with the four single spaces between them, 47 in all.
    EXPECT_EQ(empty.lines().value(6), QString(6 + 1 + 8 + 1 + 10 + 1 + 10 + 1 + 9, u' '));
    // With one detail line the total moves up to entry 8; with the two lines above it stood at 9.
    EXPECT_EQ(empty.lines().value(8), QString(22, u' ') + QStringLiteral("Toplam Tutar   :      0.00"));
}

} // namespace
} // namespace darvo::test
