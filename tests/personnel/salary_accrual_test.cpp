// The salary accrual slip and the personnel accrual and payment slips: what
// the database keeps and posts (the salary for the days worked, totals,
// movements moved and removed, refusals), and the rules as the windows drive
// them (edit order, line defaults, the month's warnings, the opening from
// the personnel card with its advances, the number restart, the rights).

#include "support/Decimals.h"
#include "support/FirmTest.h"

#include "core/Session.h"
#include "db/EngineErrors.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "personnel/MaasTahakkuku.h"
#include "personnel/PersonelTahakkukOdeme.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace darvo::test {
namespace {

using namespace darvo::personnel;

// Checks the same slips at two levels, with a test of the bare arithmetic between them. The
// database tests write rows by plain SQL through slip() and line(), then read the posted movements
// with moves() and the card's running totals with totals(). The rule tests build on this fixture
// with SalaryAccrualRules, which drives the Document objects and records what they say and ask.
// Warnings from both levels gather in `messages`, so a test that compares it exactly has to clear
// it first if earlier steps may have spoken.
class SalaryAccrualFirm : public FirmTest {
protected:
    // The salary days, 15 for P1 and 5 for P2, decide the slip dates and the early warnings, and
    // the working year 2026 supplies their year. Changing any of these changes the dates expected
    // throughout.
    void SetUp() override
    {
        FirmTest::SetUp();
        Session::instance().reset();
        Session::instance().Ayarlar.CalismaYili = QStringLiteral("2026");
        // The prefix gives a warning the same "title:text" shape as the document messages recorded
        // by form(), so both can be compared in one list.
        setWarningSink([this](const QString& t) { messages << QStringLiteral("Uyarı:") + t; });
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU, IS_BAS_TARIHI) "
                            "VALUES (1, 'P1', 'Ayşe', 'Işık', 3000, 15, '2020-01-10')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU) "
                            "VALUES (2, 'P2', 'Mehmet', 'Öz', 2000, 5)"));
        // Updates the type if it is already there and inserts it otherwise, so the unit and wage
        // are the ones the tests calculate with in either case.
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI, BIRIM, BIRIM_UCRET) "
                            "VALUES (2, 'Prim', 'Gün', 12.50) MATCHING (TIP)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI, BIRIM, BIRIM_UCRET) "
                            "VALUES (3, 'Mesai', 'Saat', 33.33) MATCHING (TIP)"));
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        setWarningSink({});
        FirmTest::TearDown();
    }

    // A salary accrual slip written as the window writes it; returns its key.
    qint64 slip(const QString& series, int number, const QString& code, const char* salary, int days, int worked,
                int month, const char* typedSalary = nullptr)
    {
        // One typed salary fills both MAASTUTARI and NET_TUTARI; without it both are sent as NULL.
        // The date is the 15th of the month in 2026. If no row comes back the result is -1, which
        // no later lookup by key will match.
        QSqlQuery q = run(QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK (PERSONELKODU, FISNOSOL, FISNOSAG, TARIH, "
                                         "ACIKLAMA, MAAS, GUN, GUN_CALIS, DONEM, MAASTUTARI, NET_TUTARI) "
                                         "VALUES (?, ?, ?, ?, 'Maaş', ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {code, series, number, QDate(2026, month, 15), QString::fromLatin1(salary), days, worked,
                           month, typedSalary ? QVariant(QString::fromLatin1(typedSalary)) : QVariant(),
                           typedSalary ? QVariant(QString::fromLatin1(typedSalary)) : QVariant()});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 line(const QString& table, qint64 slipKey, int type, const char* amount, const QString& code = {})
    {
        // The line tables differ in shape: the salary slip's lines have TUTARI and no employee,
        // because the slip names him, while the twins' lines have TUTAR and an employee of their
        // own. The flag picks the statement and the matching bindings together.
        const bool salaryLine = table == QLatin1String("PERSONEL_MAAS_TAHAKKUK_HAREKET");
        QSqlQuery q = run(salaryLine ? QStringLiteral("INSERT INTO %1 (LINEINDEX, ISLEMKODU, TUTARI) VALUES (?, ?, ?) "
                                                      "RETURNING INDEXNO")
                                           .arg(table)
                                     : QStringLiteral("INSERT INTO %1 (LINEINDEX, ISLEMKODU, TUTAR, PERSONELKODU) "
                                                      "VALUES (?, ?, ?, ?) RETURNING INDEXNO")
                                           .arg(table),
                          salaryLine ? QVariantList{slipKey, type, QString::fromLatin1(amount)}
                                     : QVariantList{slipKey, type, QString::fromLatin1(amount), code});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The employee's movements as "code|line|borc|alacak|month|file", in code and line order.
    std::vector<std::string> moves(const QString& code)
    {
        // The month is empty on movements of the twin slips, and COALESCE turns that into 0, which
        // is why mv() is given 0 for them. Expected lists must follow the sort by code and then by
        // line key.
        return rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, BORC, ALACAK, COALESCE(MAASAYI, 0), DOSYANO "
                                   "FROM PERSONEL_HAREKET WHERE PERSONELKODU = ? ORDER BY ISLEMKODU, ISLEMNO"),
                    {code});
    }
    std::string totals(const QString& code)
    {
        // Reads the totals kept on the employee's card, not a sum over the movements, so it shows
        // whether the card was kept in step.
        return one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK FROM PERSONEL WHERE PERSONELKODU = ?"), {code});
    }
    // Builds an expected row in the shape moves() returns. The amounts are compared as text, so
    // they need both decimals: "0.00", not "0".
    static std::string mv(int code, qint64 key, const char* borc, const char* alacak, int month, const char* file)
    {
        return std::to_string(code) + "|" + std::to_string(key) + "|" + borc + "|" + alacak + "|"
            + std::to_string(month) + "|" + file;
    }

    // Filled by the warning sink and, in the rule tests, by the document's message hook as well.
    QStringList messages;
};

// ---------------------------------------------------------------- database

TEST_F(SalaryAccrualFirm, TheDatabaseKeepsTheSalaryForTheDaysWorkedWhateverWasTyped)
{
    // A null `typed` sends NULL, while "1500" and "1" are wrong on purpose: the stored figure must
    // come from salary, days and days worked alone.
    struct Case {
        const char* salary;
        int days, worked;
        const char* typed;     // what a client wrote into MAASTUTARI / NET_TUTARI
        const char* expected;
    };
    const Case cases[] = {
        {"3000", 31, 15, "1500", "1451.61"},       // 45000 / 31 = 1451.6129
        {"4250.75", 30, 17, nullptr, "2408.76"},   // 72262.75 / 30 = 2408.7583
        {"2000", 28, 28, "1", "2000.00"},
        {"100.01", 30, 15, nullptr, "50.01"},      // 50.005: half away from zero
        {"1000", 30, 0, nullptr, "0.00"},
    };
    int number = 1;
    for (const Case& c : cases) {
        // The number rises with every case because a series may hold each number only once.
        const qint64 key = slip(QStringLiteral("MT"), number++, QStringLiteral("P1"), c.salary, c.days, c.worked, 3,
                                c.typed);
        // All three columns are expected to be equal, since a slip without lines totals to its
        // salary.
        EXPECT_EQ(one(QStringLiteral("SELECT MAASTUTARI, NET_TUTARI, TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK "
                                     "WHERE INDEXNO = ?"),
                      {key}),
                  std::string(c.expected) + "|" + c.expected + "|" + c.expected)
            << c.salary << " x " << c.worked << " / " << c.days;
    }
}

// Takes one slip through its whole life and compares the movements, the slip's total and the
// employee's card after each change, so that no one of them can fall behind the others.
TEST_F(SalaryAccrualFirm, ASlipPostsItsSalaryAndLinesInItsMonthAndTakesThemBack)
{
    const qint64 s = slip(QStringLiteral("MT"), 1, QStringLiteral("P1"), "3000", 31, 15, 5);
    const qint64 a = line(QStringLiteral("PERSONEL_MAAS_TAHAKKUK_HAREKET"), s, 2, "100.00");
    const qint64 b = line(QStringLiteral("PERSONEL_MAAS_TAHAKKUK_HAREKET"), s, 3, "249.98");
    // 1451.61 for 15 of 31 days, plus 100.00 and 249.98, gives 1801.59.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {s}),
              "MT1|1801.59");
    // The salary is posted under code 7 with the slip's key, and each line under code 9 with its
    // own key. All are credits and carry the slip's month and number.
    EXPECT_EQ(moves(QStringLiteral("P1")),
              (std::vector<std::string>{mv(7, s, "0.00", "1451.61", 5, "MT1"), mv(9, a, "0.00", "100.00", 5, "MT1"),
                                        mv(9, b, "0.00", "249.98", 5, "MT1")}));
    EXPECT_EQ(totals(QStringLiteral("P1")), "0.00|1801.59");

    // A line's amount, the days worked, the month, the number and the
    // employee move the movements.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK_HAREKET SET TUTARI = 50 WHERE INDEXNO = ?"), {a});
    // Three changes in one statement: 31 of 31 days brings the salary to 3000.00, and the new
    // month and number must also reach the movements of the lines, whose rows are not touched
    // here.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET GUN_CALIS = 31, DONEM = 6, FISNOSAG = 7 WHERE INDEXNO = ?"),
         {s});
    EXPECT_EQ(moves(QStringLiteral("P1")),
              (std::vector<std::string>{mv(7, s, "0.00", "3000.00", 6, "MT7"), mv(9, a, "0.00", "50.00", 6, "MT7"),
                                        mv(9, b, "0.00", "249.98", 6, "MT7")}));
    // 3000.00 + 50.00 + 249.98 = 3299.98.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {s}), "3299.98");
    // The lines of this slip have no employee of their own, so changing the slip's must move all
    // three movements and both cards' totals.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET PERSONELKODU = 'P2' WHERE INDEXNO = ?"), {s});
    EXPECT_TRUE(moves(QStringLiteral("P1")).empty());
    EXPECT_EQ(totals(QStringLiteral("P1")), "0.00|0.00");
    EXPECT_EQ(totals(QStringLiteral("P2")), "0.00|3299.98");

    // A total written from outside is not taken.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET TOPLAMTUTAR = 1 WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {s}), "3299.98");

    exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_TAHAKKUK_HAREKET WHERE INDEXNO = ?"), {b});
    EXPECT_EQ(moves(QStringLiteral("P2")).size(), 2u);
    // 3299.98 less the deleted 249.98 leaves 3050.00: the salary and the line of 50.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {s}), "3050.00");
    exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"), {s});
    EXPECT_TRUE(moves(QStringLiteral("P2")).empty());
    EXPECT_EQ(totals(QStringLiteral("P2")), "0.00|0.00");
    // Only the slip was deleted, yet its remaining line must be gone with it.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_TAHAKKUK_HAREKET")), "0");
}

// Each statement must fail, and the error text must contain the given words. The one valid slip
// made first gives the updates a row to act on; they have no WHERE because it is the only one.
TEST_F(SalaryAccrualFirm, TheDatabaseRefusesWhatNoSlipCanHoldInTurkish)
{
    const qint64 s = slip(QStringLiteral("MT"), 1, QStringLiteral("P1"), "3000", 30, 30, 5);
    struct Case {
        const char* name;
        QString sql;
        // A fragment to look for in the error text, not the whole message. For the taken number it
        // is the name of the unique constraint.
        const char* said;
    };
    const Case cases[] = {
        {"no days in the period", QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET GUN = 0"), "Dönem Gün Sayısı"},
        {"32 days", QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET GUN = 32"), "Dönem Gün Sayısı"},
        {"negative days worked", QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET GUN_CALIS = -1"),
         "Çalışılan Gün Sayısı"},
        {"month 13", QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET DONEM = 13"), "Maaş Dönemi Seçilmemiş"},
        {"unknown employee", QStringLiteral("UPDATE PERSONEL_MAAS_TAHAKKUK SET PERSONELKODU = 'YOK'"),
         "Personel Kodu Tanımsız"},
        {"unknown type",
         QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK_HAREKET (LINEINDEX, ISLEMKODU, TUTARI) VALUES (%1, 99, 5)")
             .arg(s),
         "İşlem Türü Tanımsız"},
        {"number taken in the series",
         QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK (PERSONELKODU, FISNOSOL, FISNOSAG, TARIH, DONEM) "
                        "VALUES ('P2', 'MT', 1, '2026-05-05', 5)"),
         "UQ_PERSONEL_MAAS_TAH_SERINO"},
    };
    for (const Case& c : cases)
        EXPECT_NE(failure(c.sql).find(c.said), std::string::npos) << c.name << ": " << failure(c.sql);
    // After all the refusals the slip's single movement is as it was first posted, so no refused
    // statement left part of its work behind.
    EXPECT_EQ(moves(QStringLiteral("P1")), std::vector<std::string>{mv(7, s, "0.00", "3000.00", 5, "MT1")});
}

// The twins differ from the salary slip in that the employee stands on the line, so one slip can
// post to several people. Accrual lines are credited under code 9 and payment lines debited under
// code 10.
TEST_F(SalaryAccrualFirm, TheTwinSlipsPostEachLineToItsEmployee)
{
    QSqlQuery t = run(QStringLiteral("INSERT INTO PERSONEL_TAHAKKUK_FISI (FISNOSOL, FISNOSAG, TARIH, ACIKLAMA) "
                                     "VALUES ('PT', 1, '2026-05-31', 'Mayıs primleri') RETURNING INDEXNO"));
    ASSERT_TRUE(t.next());
    const qint64 tk = t.value(0).toLongLong();
    // The same series and number as the accrual slip above: each table numbers its own slips, so
    // this is no duplicate.
    QSqlQuery o = run(QStringLiteral("INSERT INTO PERSONEL_ODEME_FISI (FISNOSOL, FISNOSAG, TARIH) "
                                     "VALUES ('PT', 1, '2026-06-01') RETURNING INDEXNO"));
    ASSERT_TRUE(o.next());
    const qint64 ok = o.value(0).toLongLong();

    // The accrual lines of both accrual slips share their keys, so a (9, line)
    // movement names one line.
    const qint64 s = slip(QStringLiteral("MT"), 1, QStringLiteral("P1"), "0", 30, 30, 5);
    const qint64 salaryLine = line(QStringLiteral("PERSONEL_MAAS_TAHAKKUK_HAREKET"), s, 2, "10");
    const qint64 a1 = line(QStringLiteral("PERSONEL_TAHAKKUK_FISI_HAREKET"), tk, 2, "120.50", QStringLiteral("P1"));
    const qint64 a2 = line(QStringLiteral("PERSONEL_TAHAKKUK_FISI_HAREKET"), tk, 3, "80", QStringLiteral("P2"));
    const qint64 p1 = line(QStringLiteral("PERSONEL_ODEME_FISI_HAREKET"), ok, 2, "100", QStringLiteral("P1"));
    EXPECT_NE(salaryLine, a1);
    EXPECT_NE(salaryLine, a2);

    // 120.50 for P1 and 80 for P2 come to 200.50; the total covers the slip, whoever the lines
    // belong to.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM PERSONEL_TAHAKKUK_FISI WHERE INDEXNO = ?"), {tk}),
              "PT1|200.50");
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM PERSONEL_ODEME_FISI WHERE INDEXNO = ?"), {ok}),
              "PT1|100.00");
    // The list below puts the salary slip's line before the twin's, and moves() sorts by key, so
    // the order of the keys is confirmed first.
    ASSERT_LT(salaryLine, a1);
    EXPECT_EQ(moves(QStringLiteral("P1")),
              (std::vector<std::string>{mv(7, s, "0.00", "0.00", 5, "MT1"), mv(9, salaryLine, "0.00", "10.00", 5, "MT1"),
                                        mv(9, a1, "0.00", "120.50", 0, "PT1"), mv(10, p1, "100.00", "0.00", 0, "PT1")}));
    // The debit is the payment of 100. The credit joins lines of two different slips, 10.00 +
    // 120.50 = 130.50.
    EXPECT_EQ(totals(QStringLiteral("P1")), "100.00|130.50");
    EXPECT_EQ(moves(QStringLiteral("P2")), std::vector<std::string>{mv(9, a2, "0.00", "80.00", 0, "PT1")});

    // A line given to another employee moves its movement; a slip's number
    // moves its lines'; deleting a slip removes them.
    exec(QStringLiteral("UPDATE PERSONEL_ODEME_FISI_HAREKET SET PERSONELKODU = 'P2', TUTAR = 40 WHERE INDEXNO = ?"),
         {p1});
    exec(QStringLiteral("UPDATE PERSONEL_TAHAKKUK_FISI SET FISNOSAG = 4 WHERE INDEXNO = ?"), {tk});
    // Only the accrual slip was renumbered, so its line now says PT4 while the payment line keeps
    // PT1 and brings its new amount of 40.
    EXPECT_EQ(moves(QStringLiteral("P2")),
              (std::vector<std::string>{mv(9, a2, "0.00", "80.00", 0, "PT4"), mv(10, p1, "40.00", "0.00", 0, "PT1")}));
    EXPECT_EQ(totals(QStringLiteral("P1")), "0.00|130.50");
    exec(QStringLiteral("DELETE FROM PERSONEL_TAHAKKUK_FISI WHERE INDEXNO = ?"), {tk});
    exec(QStringLiteral("DELETE FROM PERSONEL_ODEME_FISI WHERE INDEXNO = ?"), {ok});
    EXPECT_TRUE(moves(QStringLiteral("P2")).empty());
    EXPECT_EQ(totals(QStringLiteral("P2")), "0.00|0.00");
    // Both twins are gone, and what is left is the line of 10.00 on the salary slip, which they
    // must not take with them.
    EXPECT_EQ(totals(QStringLiteral("P1")), "0.00|10.00");
}

// ---------------------------------------------------------------- rules

TEST(SalaryAccrualArithmetic, ProductsAreRoundedOnceToKurus)
{
    // The factors `a` and `b` are quantity and unit wage, kept as text so that no binary fraction
    // enters before dec() reads them.
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // 7.5 x 33.33 = 249.975 becomes 249.98 and 0.5 x 0.05 = 0.025 becomes 0.03, so a half goes up.
    // 3 x 0.3333 = 0.9999 becomes 1.00 because the wage is not cut to two decimals before
    // multiplying.
    const Case lines[] = {{"8", "12.50", "100.00"}, {"7.5", "33.33", "249.98"}, {"0.5", "0.05", "0.03"},
                          {"3", "0.3333", "1.00"}};
    for (const Case& c : lines)
        EXPECT_EQ(tahakkukSatirTutari(dec(c.a), dec(c.b)).toString(2), QString::fromLatin1(c.expected)) << c.a << " x " << c.b;
    // The arguments are salary, days of the period, days worked. These figures also appear in the
    // database test above, so the window's result and the stored one are held to the same values.
    EXPECT_EQ(calisilanGunMaasi(dec("3000"), 31, 15).toString(2), QStringLiteral("1451.61"));
    EXPECT_EQ(calisilanGunMaasi(dec("4250.75"), 30, 17).toString(2), QStringLiteral("2408.76"));
    EXPECT_EQ(calisilanGunMaasi(dec("2000"), 28, 28).toString(2), QStringLiteral("2000.00"));
    // A period of 0 days gives 0.00 instead of a division by zero.
    EXPECT_EQ(calisilanGunMaasi(dec("2000"), 0, 28).toString(2), QStringLiteral("0.00"));
}

// A workstation that dies after starting slips: the twins' slips without
// a line are its leftovers and go when the program starts again (the newest
// of each table; one under a later slip stays, marked kept empty), while a
// salary accrual is its salary and stays without lines.
TEST_F(SalaryAccrualFirm, AGoneSessionsEmptyTwinSlipsAreRemovedButItsAccrualsStay)
{
    // A separate connection plays the lost workstation. Its name is derived from the fixture's,
    // which keeps the two apart.
    const QString gone = m_name + QStringLiteral("-gone");
    qint64 bosTahakkuk = 0, bosOdeme = 0, doluOdeme = 0, maas = 0;
    {
        // The inner block ends the life of the database handle and the queries on it before the
        // connection is closed, because Qt expects no copies in use when a connection is removed.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        QSqlDatabase db2 = Connection::open(gone, p);
        // Inserts a twin slip without lines through the second connection, so that the database
        // sees it as that session's work. It returns the new key.
        const auto fis = [&](const QString& table, int number) {
            QSqlQuery q(db2);
            EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (FISNOSOL, FISNOSAG, TARIH) VALUES ('PF', ?, '2026-05-31') "
                                                 "RETURNING INDEXNO").arg(table)));
            q.addBindValue(number);
            EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
            return q.value(0).toLongLong();
        };
        // The order matters: payment 1 stays empty and payment 2, made after it, gets a line, so
        // the empty one lies under a later slip.
        bosOdeme = fis(QStringLiteral("PERSONEL_ODEME_FISI"), 1);
        doluOdeme = fis(QStringLiteral("PERSONEL_ODEME_FISI"), 2);
        bosTahakkuk = fis(QStringLiteral("PERSONEL_TAHAKKUK_FISI"), 1);
        ASSERT_GT(bosTahakkuk, 0);
        QSqlQuery l(db2);
        ASSERT_TRUE(l.prepare(QStringLiteral("INSERT INTO PERSONEL_ODEME_FISI_HAREKET (LINEINDEX, ISLEMKODU, TUTAR, "
                                             "PERSONELKODU) VALUES (?, 2, 250, 'P1')")));
        l.addBindValue(doluOdeme);
        ASSERT_TRUE(l.exec()) << l.lastError().text().toStdString();
        QSqlQuery m(db2);
        ASSERT_TRUE(m.exec(QStringLiteral("INSERT INTO PERSONEL_MAAS_TAHAKKUK (PERSONELKODU, FISNOSOL, FISNOSAG, TARIH, "
                                          "MAAS, GUN, GUN_CALIS, DONEM) VALUES ('P1', 'MT', 1, '2026-05-15', 3000, 30, 30, 5) "
                                          "RETURNING INDEXNO")) && m.next())
            << m.lastError().text().toStdString();
        maas = m.value(0).toLongLong();
    }
    Connection::close(gone);

    // Four slips were left and one is removed, the empty accrual twin. The empty payment is not
    // counted because payment 2 follows it.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 1);
    // The constant in the first column names the table, and sorting by it and then by key fixes
    // the order of the expected rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT 'odeme', INDEXNO FROM PERSONEL_ODEME_FISI UNION ALL "
                                  "SELECT 'tahakkuk', INDEXNO FROM PERSONEL_TAHAKKUK_FISI UNION ALL "
                                  "SELECT 'maas', INDEXNO FROM PERSONEL_MAAS_TAHAKKUK ORDER BY 1, 2")),
              (std::vector<std::string>{"maas|" + std::to_string(maas), "odeme|" + std::to_string(bosOdeme),
                                        "odeme|" + std::to_string(doluOdeme)}))
        << "the empty accrual twin went; the payment under a filled one stays";
    // Of the rows left in BELGE_YENI only the kept empty payment has a BAGLANTI other than 0, and
    // its -1 is the mark it was kept with.
    EXPECT_EQ(rows(QStringLiteral("SELECT TABLO, ANAHTAR, BAGLANTI FROM BELGE_YENI WHERE BAGLANTI <> 0")),
              std::vector<std::string>{"PERSONEL_ODEME_FISI|" + std::to_string(bosOdeme) + "|-1"});
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK FROM PERSONEL_HAREKET WHERE ISLEMKODU = 7 AND PERSONELKODU = 'P1'")),
              "3000.00") << "the accrual's salary stays posted";
}

// Adds the document layer to the database fixture. The hooks set by form() write into the members
// below, so a test can see which fields were focused, which rights were asked and what was said,
// and can refuse a right by its letter.
class SalaryAccrualRules : public SalaryAccrualFirm {
protected:
    // Builds the salary slip's rules with recording hooks and a fixed date, and opens the document
    // without starting a slip. The caller still has to call activate() or karttanAc().
    std::unique_ptr<MaasTahakkuku> form(QDate today = QDate(2026, 5, 20))
    {
        auto t = std::make_unique<MaasTahakkuku>(m_db);
        Document& d = t->belge();
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [this](const QString& field) { focused << field; };
        // `refused` is read at each question, so a test can refuse or grant a letter after the
        // document is built. Each question is recorded as code and letter together, for example
        // "a082D".
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        // A fixed day replaces the clock, because the proposed month and the early warnings depend
        // on it. It is set before the document is opened.
        t->bugun = [today] { return today; };
        d.open();
        return t;
    }
    QStringList focused, asked;
    // Each character is one refused letter: "DS" refuses both D and S, and empty grants
    // everything.
    QString refused;
};

// Runs the same slip twice with the two day counts typed in opposite order. Whichever comes first
// is calculated against the other's old value, so only a recalculation on both fields ends at
// 1451.61 each time.
TEST_F(SalaryAccrualRules, TheSalaryFollowsTheDaysInEitherOrderAndTheLinesAddUp)
{
    for (const bool daysFirst : {true, false}) {
        SCOPED_TRACE(daysFirst ? "days of the period first" : "days worked first");
        auto t = form();
        Document& d = t->belge();
        d.activate(true);
        EXPECT_EQ(d.header().text(QStringLiteral("FISNOSOL")), QStringLiteral("MT"));
        EXPECT_EQ(d.header().toInt(QStringLiteral("DONEM")), 5);
        // Stands for the choice of an employee: it brings the code and the salary, and the date
        // and description are then filled from his salary day and the month.
        t->personelSecildi(QStringLiteral("P1"), dec("3000"));
        EXPECT_EQ(d.header().date(QStringLiteral("TARIH")), QDate(2026, 5, 15)) << "the salary day of May";
        EXPECT_EQ(d.header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Mayıs 2026  Tahakkukları"));
        if (daysFirst) {
            d.header().setValue(QStringLiteral("GUN"), 31);
            d.header().setValue(QStringLiteral("GUN_CALIS"), 15);
        } else {
            d.header().setValue(QStringLiteral("GUN_CALIS"), 15);
            d.header().setValue(QStringLiteral("GUN"), 31);
        }
        EXPECT_EQ(d.header().decimal(QStringLiteral("MAASTUTARI")).toString(2), QStringLiteral("1451.61"));
        EXPECT_EQ(d.header().decimal(QStringLiteral("NET_TUTARI")).toString(2), QStringLiteral("1451.61"));
        d.proposeNumber();

        // The header goes to the database here, which is why the number was proposed just before.
        d.enterLines();
        ASSERT_TRUE(d.lines().isEditing());
        // The first type is the default; its unit and wage come with it.
        EXPECT_EQ(d.lines().toInt(QStringLiteral("ISLEMKODU")), 2);
        EXPECT_EQ(d.lines().text(QStringLiteral("BIRIM")), QStringLiteral("Gün"));
        EXPECT_EQ(d.lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Mayıs Ayi Prim Tahakkuku"));
        d.lines().setValue(QStringLiteral("BIRIM_MIKTAR"), dec("8"));
        // Read before post(), so the amount has to follow the quantity while the line is still
        // being edited: 8 x 12.50.
        EXPECT_EQ(d.lines().decimal(QStringLiteral("TUTARI")).toString(2), QStringLiteral("100.00"));
        d.lines().post();
        d.lines().append();
        // Changing the type must replace the description and the wage of the default type; the
        // quantity below is then multiplied by 33.33.
        d.lines().setValue(QStringLiteral("ISLEMKODU"), 3);
        EXPECT_EQ(d.lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Mayıs Ayi Mesai Tahakkuku"));
        d.lines().setValue(QStringLiteral("BIRIM_MIKTAR"), dec("7.5"));
        d.lines().post();
        // A line left at 0 is dropped.
        d.lines().append();
        // The refusal comes as SilentAbort, and the check for no messages further down confirms
        // that the user is told nothing.
        EXPECT_THROW(d.lines().post(), SilentAbort);

        const QString fisno = d.header().text(QStringLiteral("FISNO"));
        // AVANSTOPLAM is 0.00 because the slip was started with activate() and not from the
        // personnel card, which is where the advances are gathered.
        EXPECT_EQ(one(QStringLiteral("SELECT MAASTUTARI, NET_TUTARI, TOPLAMTUTAR, GUN, GUN_CALIS, AVANSTOPLAM "
                                     "FROM PERSONEL_MAAS_TAHAKKUK WHERE FISNO = ?"),
                      {fisno}),
                  "1451.61|1451.61|1801.59|31|15|0.00");
        // A count of 2 shows that the line left at 0 never reached the table; 100.00 + 249.98 =
        // 349.98.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TUTARI) FROM PERSONEL_MAAS_TAHAKKUK_HAREKET L "
                                     "JOIN PERSONEL_MAAS_TAHAKKUK H ON H.INDEXNO = L.LINEINDEX WHERE H.FISNO = ?"),
                      {fisno}),
                  "2|349.98");
        EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")).toString(2), QStringLiteral("1801.59"))
            << "the total shown is the database's";
        // Nothing warned: May is not accrued yet and its salary day is past.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        // The second round uses the same employee and month. With this slip still stored, May
        // would count as accrued and the check for no messages would fail.
        exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_TAHAKKUK"));
    }
}

// Tries each month against a fixed day. P1's salary day is the 15th, so on 14 May the month is
// early, and on the 15th itself it is due and nothing is said.
TEST_F(SalaryAccrualRules, AMonthWarnsWhenAccruedAlreadyOrNotYetDue)
{
    // The first slip in the table has key 1, and the queries below leave it alone with INDEXNO >
    // 1. It is what makes April an accrued month in every case.
    slip(QStringLiteral("MT"), 1, QStringLiteral("P1"), "3000", 30, 30, 4);
    struct Case {
        const char* name;
        QDate today;
        int month;
        QStringList said;
    };
    const QString paid = QStringLiteral("Uyarı:Seçili Personelin Nisan Ayına Ait Maaş Ödemesi Zaten YAPILMIŞ.");
    const QString early = QStringLiteral("Uyarı:Zamanı Gelmemiş Bir Tahakkuk Yapıyorsunuz");
    const Case cases[] = {
        {"April accrued", QDate(2026, 5, 20), 4, {paid}},
        {"May after its salary day", QDate(2026, 5, 20), 5, {}},
        {"May on its salary day", QDate(2026, 5, 15), 5, {}},
        {"May before its salary day", QDate(2026, 5, 14), 5, {early}},
        {"June in May", QDate(2026, 5, 20), 6, {early}},
    };
    for (const Case& c : cases) {
        messages.clear();
        auto t = form(c.today);
        Document& d = t->belge();
        d.activate(true);
        t->personelSecildi(QStringLiteral("P1"), dec("3000"));
        // Starting the slip and choosing the employee may already warn about the proposed month,
        // as on 14 May. Clearing here leaves only what the choice of month says.
        messages.clear();
        t->donemSec(c.month);
        EXPECT_EQ(messages, c.said) << c.name;
        // The date follows the chosen month on the salary day, even when the month drew a warning.
        EXPECT_EQ(d.header().date(QStringLiteral("TARIH")), QDate(2026, c.month, 15)) << c.name;
        // A warning does not stop the save.
        d.proposeNumber();
        d.header().post();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_TAHAKKUK WHERE DONEM = ? AND INDEXNO > 1"), {c.month}), "1")
            << c.name;
        // The case's own slip is removed so that its month does not count as accrued for the next
        // one; April's stays.
        exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO > 1"));
    }

    // February's salary day 30 is its last day, of the working year.
    auto t = form();
    t->belge().activate(true);
    t->personelSecildi(QStringLiteral("P2"), dec("2000"));
    // The salary day changes after the employee was chosen. The date expected below can only be
    // reached if donemSec() reads the day at that moment instead of keeping the earlier 5.
    exec(QStringLiteral("UPDATE PERSONEL SET MAASGUNU = 30 WHERE PERSONELKODU = 'P2'"));
    t->donemSec(2);
    // February 2026 has 28 days, so day 30 is brought back to the 28th and does not run over into
    // March.
    EXPECT_EQ(t->belge().header().date(QStringLiteral("TARIH")), QDate(2026, 2, 28));
    // A date typed before the salary day is said on saving, and saved.
    messages.clear();
    // 10 February lies before the salary day of the 28th but long before the test's today, 20 May.
    // The warning on saving therefore compares the slip's own date with the salary day.
    t->belge().header().setValue(QStringLiteral("TARIH"), QDate(2026, 2, 10));
    t->belge().proposeNumber();
    t->belge().header().post();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:Personelin Maaş Gunu Gelmemiş")});
}

// Opens slips with karttanAc() for different accrued months and checks the month it returns, the
// warnings and the advances. The rows are laid on both sides of each period's borders, and their
// amounts are distinct enough for a wrong sum to show which row was taken.
TEST_F(SalaryAccrualRules, OpeningFromTheCardFindsTheMonthDueAndThePeriodsAdvances)
{
    // Advances of P1 (salary day 15) around May and June 2026: payment slip
    // lines of type 3 and cash advances (code 4); a collection slip's and
    // other types' lines are no advances.
    exec(QStringLiteral("INSERT INTO PERSONEL_FISI (INDEXNO, FISTIPI, PERSONELKODU, TARIH) VALUES (1, 1, 'P1', '2026-05-15')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_FISI (INDEXNO, FISTIPI, PERSONELKODU, TARIH) VALUES (2, 1, 'P1', '2026-05-14')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_FISI (INDEXNO, FISTIPI, PERSONELKODU, TARIH) VALUES (3, 2, 'P1', '2026-05-20')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_FISI (INDEXNO, FISTIPI, PERSONELKODU, TARIH) VALUES (4, 1, 'P1', '2026-06-15')"));
    // The columns are key, slip, type and amount. Only the 100 counts for May 15 to June 15: the 7
    // has type 2, the 30 is on the slip of 14 May, the 70 is on a slip of kind 2, and the 11 is on
    // the slip of 15 June.
    const char* lines[] = {"1, 1, 3, 100", "2, 1, 2, 7", "3, 2, 3, 30", "4, 3, 3, 70", "5, 4, 3, 11"};
    for (const char* l : lines)
        exec(QStringLiteral("INSERT INTO PERSONEL_FISI_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, TUTARI, VADE) "
                            "VALUES (%1, '2026-05-15')")
                 .arg(QLatin1String(l)));
    // Writes a cash advance straight into the movements under code 4. The time of day matters,
    // since these rows test the first and last minute of a period.
    auto cash = [&](qint64 n, const QDateTime& at, const char* amount) {
        exec(QStringLiteral("EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ(4, ?, 'P1', ?, 1, 'KT1', ?, 0)"),
             {n, at, QString::fromLatin1(amount)});
    };
    cash(1, QDateTime(QDate(2026, 5, 20), QTime(9, 30)), "50");
    // One minute before 15 June still belongs to the period, while midnight of the 15th does not:
    // the start is included and the end is not.
    cash(2, QDateTime(QDate(2026, 6, 14), QTime(23, 59)), "5");
    cash(3, QDateTime(QDate(2026, 6, 15), QTime(0, 0)), "1000");   // the next period's
    cash(4, QDateTime(QDate(2026, 5, 14), QTime(23, 59)), "1000"); // the previous one's

    // Makes months 1 to upTo count as accrued by writing code 7 movements directly, without slips.
    // Earlier ones are deleted first, so each case starts from its own set of months.
    auto accrue = [&](int upTo) {
        exec(QStringLiteral("DELETE FROM PERSONEL_HAREKET WHERE ISLEMKODU = 7"));
        for (int m = 1; m <= upTo; ++m)
            exec(QStringLiteral("EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ(7, ?, 'P1', ?, 2, 'MT', 0, 3000, NULL, NULL, ?)"),
                 {1000 + m, QDateTime(QDate(2026, m, 15), QTime(0, 0)), m});
    };
    const QString early = QStringLiteral("Uyarı:Zamanı Gelmemiş Bir Tahakkuk Yapıyorsunuz");
    struct Case {
        const char* name;
        int accruedUpTo;
        QDate today;
        int due;
        QStringList said;
        const char* advances;
    };
    // The period starts on the salary day of the slip's month, May, and ends on the one in the
    // month after `due`. A due month of 5 ends it on 15 June, 4 on 15 May and so empty, and 6 on
    // 15 July: 100 + 50 + 5 + 1000 + 11 = 1166.
    const Case cases[] = {
        // May 15 to June 15: 100 + 50 + 5.
        {"April accrued, after the salary day", 4, QDate(2026, 5, 20), 5, {}, "155.00"},
        {"April accrued, before the salary day", 4, QDate(2026, 5, 10), 5, {early}, "155.00"},
        // May 15 to May 15: nothing.
        {"March accrued", 3, QDate(2026, 5, 20), 4, {}, "0.00"},
        // May 15 to July 15, and May is a month ahead.
        {"June accrued", 6, QDate(2026, 5, 10), 6, {early, early}, "1166.00"},
    };
    for (const Case& c : cases) {
        accrue(c.accruedUpTo);
        messages.clear();
        auto t = form(c.today);
        // karttanAc() starts the slip and chooses the employee itself, so neither activate() nor
        // personelSecildi() is called here. Its result is the month due, which need not be the
        // month on the slip.
        EXPECT_EQ(t->karttanAc(QStringLiteral("P1")), c.due) << c.name;
        Dataset& h = t->belge().header();
        EXPECT_EQ(messages, c.said) << c.name;
        EXPECT_EQ(h.decimal(QStringLiteral("AVANSTOPLAM")).toString(2), QString::fromLatin1(c.advances)) << c.name;
        EXPECT_EQ(h.text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
        // The slip's month is May in every case, the month of the test's today, even where the
        // returned month is 4 or 6.
        EXPECT_EQ(h.toInt(QStringLiteral("DONEM")), 5);
        EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 5, 15));
        // The advances are kept, not deducted.
        EXPECT_EQ(h.decimal(QStringLiteral("NET_TUTARI")).toString(2), QStringLiteral("3000.00")) << c.name;
        t->belge().proposeNumber();
        t->belge().header().post();
        // Checks that both figures survive saving: the advances are stored beside the net salary,
        // which stays at 3000.00 even when they are above 0.
        EXPECT_EQ(one(QStringLiteral("SELECT AVANSTOPLAM, NET_TUTARI FROM PERSONEL_MAAS_TAHAKKUK WHERE FISNO = ?"),
                      {h.text(QStringLiteral("FISNO"))}),
                  std::string(c.advances) + "|3000.00")
            << c.name;
        // The saved slip goes before the next case. accrue() clears only the movement rows and
        // would leave the slip itself in the table.
        exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_TAHAKKUK"));
    }
}

// Number 12 is taken in the series, so the save is broken off and the slip begins again as 13.
// Everything entered must be carried over, so that a second post() is all the user needs.
TEST_F(SalaryAccrualRules, ATakenNumberRestartsTheSlipKeepingWhatWasEntered)
{
    slip(QStringLiteral("MT"), 12, QStringLiteral("P2"), "2000", 30, 30, 4);
    auto t = form();
    Document& d = t->belge();
    d.activate(true);
    t->personelSecildi(QStringLiteral("P1"), dec("3000"));
    // 20 days differ from the default of 30, so a restart that fell back to the defaults would
    // show up here and in the stored amount.
    d.header().setValue(QStringLiteral("GUN_CALIS"), 20);
    t->donemSec(3);
    messages.clear();
    // Written over the proposed number, as when a user types one that another slip already has.
    d.header().setValue(QStringLiteral("FISNOSAG"), 12);
    // The first post() stores nothing. It gives the message, prepares the slip with its new number
    // and leaves through SilentAbort, so the caller has to post again.
    EXPECT_THROW(d.header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:12 Nolu Fiş Oluşturulmuş Seri No 13 Olaral Değiştirilecek")});
    EXPECT_EQ(d.header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    EXPECT_EQ(d.header().toInt(QStringLiteral("DONEM")), 3);
    EXPECT_EQ(d.header().toInt(QStringLiteral("GUN_CALIS")), 20);
    EXPECT_EQ(d.header().decimal(QStringLiteral("MAAS")).toString(2), QStringLiteral("3000.00"));
    EXPECT_EQ(d.header().date(QStringLiteral("TARIH")), QDate(2026, 3, 15));
    d.header().post();
    // 3000 x 20 / 30 = 2000.00, stored under the new number with the chosen month.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, PERSONELKODU, DONEM, NET_TUTARI FROM PERSONEL_MAAS_TAHAKKUK "
                                 "WHERE PERSONELKODU = 'P1'")),
              "MT13|P1|3|2000.00");
}

// Runs the same steps on both kinds of slip. A salary accrual without lines survives saving, the
// start of the next slip and closing, while a payment slip without lines disappears as soon as the
// next one is started.
TEST_F(SalaryAccrualRules, AnAccrualWithoutLinesIsAWholeSlipButAnEmptyTwinIsNot)
{
    // F2 on a salary accrual saves it and starts the next; the finder and
    // closing leave it.
    auto t = form();
    Document& d = t->belge();
    d.activate(true);
    t->personelSecildi(QStringLiteral("P1"), dec("3000"));
    d.proposeNumber();
    d.finishAndStartNew();
    // After finishing, the document already stands on a fresh slip that is not stored, so the
    // query below finds only MT1.
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, NET_TUTARI FROM PERSONEL_MAAS_TAHAKKUK")), "MT1|3000.00");
    // The call that clears away empty slips must not touch MT1, and showSlip() confirms that it
    // can still be found by its number.
    d.dropEmptySlip();
    EXPECT_TRUE(d.showSlip(QStringLiteral("MT1")));
    // Saved, it is changed and deleted with the rights only, lines or none.
    d.endNewSlipMode();
    refused = QStringLiteral("DS");
    asked.clear();
    EXPECT_ANY_THROW(d.header().edit());
    EXPECT_ANY_THROW(d.header().remove());
    // edit() asks for D and remove() for S, each exactly once and in that order. `asked` was
    // cleared just before, so questions from the start of the slip do not mix in.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a082D"), QStringLiteral("a082S")}));
    refused.clear();
    d.close();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_TAHAKKUK")), "1");
    // The first slip of the table has key 1, and its salary is still posted after the document is
    // closed.
    EXPECT_EQ(moves(QStringLiteral("P1")), std::vector<std::string>{mv(7, 1, "0.00", "3000.00", 5, "MT1")});

    // A payment slip left without lines is dropped.
    PersonelFisi f(m_db, PersonelFisTuru::Odeme);
    Document& o = f.belge();
    o.rights = [](const QString&, QChar) { return true; };
    o.open();
    o.activate(true);
    o.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PO"));
    o.header().setValue(QStringLiteral("TARIH"), QDate(2026, 5, 31));
    o.proposeNumber();
    // Entering the lines stores the header, so there is a slip in the table to be dropped. No line
    // is posted after it.
    o.enterLines();
    o.finishAndStartNew();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_ODEME_FISI")), "0");
}

// The salary slip and both twins share the right code a082. With E refused no new slip may start,
// and D guards the change of a saved one.
TEST_F(SalaryAccrualRules, BothKindsAskTheSalarySlipsRights)
{
    auto t = form();
    // Set after form() has built the hooks, which works because the rights hook looks at `refused`
    // each time it is asked.
    refused = QStringLiteral("E");
    EXPECT_ANY_THROW(t->belge().activate(true));
    EXPECT_TRUE(asked.contains(QStringLiteral("a082E")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_TAHAKKUK")), "0");

    for (const PersonelFisTuru tur : {PersonelFisTuru::Tahakkuk, PersonelFisTuru::Odeme}) {
        asked.clear();
        PersonelFisi f(m_db, tur);
        Document& d = f.belge();
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        d.open();
        refused = QStringLiteral("E");
        EXPECT_ANY_THROW(d.activate(true));
        // Compared as a whole list: opening the document asked nothing, and starting a slip asked
        // for E once before giving up.
        EXPECT_EQ(asked, QStringList{QStringLiteral("a082E")});
        refused.clear();
        // The same document is activated again after the refusal, so a refused start must leave it
        // usable.
        d.activate(true);
        d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PO"));
        d.header().setValue(QStringLiteral("TARIH"), QDate(2026, 5, 31));
        d.proposeNumber();
        d.enterLines();
        // Writes the employee into the line being edited, the way a choice in the window would;
        // the movement checked below is his.
        f.personelYaz(QStringLiteral("P1"));
        d.lines().setValue(QStringLiteral("ISLEMKODU"), 2);
        d.lines().setValue(QStringLiteral("TUTAR"), dec("75.25"));
        d.lines().post();
        // A saved slip with lines is changed only with "D".
        d.endNewSlipMode();
        refused = QStringLiteral("D");
        EXPECT_ANY_THROW(d.header().edit());
        refused.clear();
        const bool odeme = tur == PersonelFisTuru::Odeme;
        // The last row is this round's in both cases. The accrual posts code 9 in the first round,
        // and in the second the payment's code 10 sorts after it although the earlier movement is
        // still there.
        EXPECT_EQ(moves(QStringLiteral("P1")).back(),
                  mv(odeme ? 10 : 9, d.lines().toLongLong(QStringLiteral("INDEXNO")), odeme ? "75.25" : "0.00",
                     odeme ? "0.00" : "75.25", 0, "PO1"));
    }
}

// PT4 exists only among the accrual slips. The payment slip is put through the same steps and must
// not see it, neither when a number is proposed nor when 4 is typed.
TEST_F(SalaryAccrualRules, ATwinsNumberTypedIsLookedUpAmongItsOwnSlips)
{
    exec(QStringLiteral("INSERT INTO PERSONEL_TAHAKKUK_FISI (FISNOSOL, FISNOSAG, TARIH) VALUES ('PT', 4, '2026-05-01')"));
    for (const PersonelFisTuru tur : {PersonelFisTuru::Tahakkuk, PersonelFisTuru::Odeme}) {
        const bool tahakkuk = tur == PersonelFisTuru::Tahakkuk;
        SCOPED_TRACE(tahakkuk ? "accrual slip" : "payment slip");
        PersonelFisi f(m_db, tur);
        Document& d = f.belge();
        d.rights = [](const QString&, QChar) { return true; };
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.open();
        d.activate(true);
        d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PT"));
        d.header().setValue(QStringLiteral("TARIH"), QDate(2026, 5, 31));
        // The proposal is its own table's next number of the series.
        d.proposeNumber();
        // The accrual table already holds number 4 in this series and proposes 5, while the
        // payment table has none and starts at 1.
        EXPECT_EQ(d.header().value(QStringLiteral("FISNOSAG")).toLongLong(), tahakkuk ? 5 : 1);
        // The number of a slip of its own table shows that slip.
        d.header().setValue(QStringLiteral("FISNOSAG"), 4);
        // False means that the number was taken and the document has moved to that slip; true
        // means it is free and the new slip goes on in insert state.
        EXPECT_EQ(d.checkNumberOnLeave(), !tahakkuk);
        if (tahakkuk)
            EXPECT_EQ(d.header().text(QStringLiteral("FISNO")), QStringLiteral("PT4"));
        else
            EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    }
}

} // namespace
} // namespace darvo::test
