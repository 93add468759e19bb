// Typed boxes bounded by their columns, and the global handler's texts for
// the database's errors.

#include "db/Dataset.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"

#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::TestDatabase;

namespace {

TEST(ColumnLimitsTest, ABoundBoxTakesNoMoreThanItsColumnHoldsSoTheRowSaves)
{
    TestDatabase db;
    // The column sizes set the expectations below: five characters for ADI, and 18 - 8 = 10 whole
    // digits with up to eight decimals for KUR.
    db.exec("CREATE TABLE KURLAR (KURNO INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(5), KUR NUMERIC(18,8))");
    db.exec("INSERT INTO KURLAR VALUES (1, 'USD', 1)");
    Dataset ds;
    ds.setDatabase(db.db());
    ds.setTable(QStringLiteral("KURLAR"));
    ds.open();
    QWidget box;
    auto* adi = new QLineEdit(&box);
    auto* kur = new QLineEdit(&box);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(adi);
    layout->addWidget(kur);
    FieldBinder fields(&ds);
    fields.bind(adi, QStringLiteral("ADI"));
    fields.bind(kur, QStringLiteral("KUR"));
    box.show();

    adi->setFocus();
    // The first key replaces the selected USD; with it left in place only two of the sixty letters
    // would still fit.
    adi->selectAll();
    QTest::keyClicks(adi, QString(60, QLatin1Char('a')));
    EXPECT_EQ(adi->text(), QStringLiteral("aaaaa"));
    // Ten whole digits fit NUMERIC(18,8); the rest of the keys are refused.
    kur->setFocus();
    kur->selectAll();
    // Keys arrive one by one, so refusing 1 to 5 after the tenth digit does not stop the point and
    // the last 5 from going in.
    QTest::keyClicks(kur, QStringLiteral("123456789012345.5"));
    EXPECT_EQ(kur->text(), QStringLiteral("1234567890.5"));
    // Sixty letters would overflow VARCHAR(5) and fail here. The queries below read the saved row,
    // so a failure ends the test.
    ASSERT_NO_THROW(ds.post());
    EXPECT_EQ(db.scalar("SELECT ADI FROM KURLAR").toString(), QStringLiteral("aaaaa"));
    // The cast shows the stored scale: .5 comes back padded to eight decimals.
    EXPECT_EQ(db.scalar("SELECT CAST(KUR AS VARCHAR(30)) FROM KURLAR").toString(), QStringLiteral("1234567890.50000000"));
}

TEST(ColumnLimitsTest, AFilterBoxTakesItsColumnsLengthFromTheCatalogue)
{
    TestDatabase db;
    db.exec("CREATE TABLE FIS (FISNO VARCHAR(10), SERI VARCHAR(2), TUTAR NUMERIC(9,2))");
    QLineEdit no, seri, tutar;
    seri.setMaxLength(1); // tighter than the column: stays
    limitToColumn(&no, db.db(), QStringLiteral("FIS"), QStringLiteral("FISNO"));
    limitToColumn(&seri, db.db(), QStringLiteral("FIS"), QStringLiteral("SERI"));
    limitToColumn(&tutar, db.db(), QStringLiteral("FIS"), QStringLiteral("TUTAR"));
    EXPECT_EQ(no.maxLength(), 10);
    EXPECT_EQ(seri.maxLength(), 1);
    EXPECT_EQ(no.property(columnProperty).toString(), QStringLiteral("FIS.FISNO"));
    // NUMERIC(9,2) leaves 9 - 2 = 7 whole digits, so 8 and 9 are refused while the point and 25
    // still go in.
    QTest::keyClicks(&tutar, QStringLiteral("123456789.25"));
    EXPECT_EQ(tutar.text(), QStringLiteral("1234567.25"));
}

TEST(ColumnLimitsTest, EveryNextActionAfterALostConnectionShowsOneTurkishText)
{
    QStringList shown;
    std::function<void()> failAgain;
    // Collects the texts in place of a message box. It holds the locals by reference, so it has to
    // be taken away before they go.
    setErrorReporter([&](const QString& t) {
        shown << t;
        // A repaint behind the box runs a query of its own, which fails the
        // same way: it is not a second box.
        if (failAgain)
            runAction(failAgain);
    });
    const auto lost = [](qint64 code, const char* text) {
        // Captured by value, because the action runs after the parameters of the outer lambda are
        // gone.
        return [=] {
            throw DatabaseError(QSqlError(QStringLiteral("Unable to execute statement"), QString::fromLatin1(text),
                                          QSqlError::StatementError, QString::number(code)));
        };
    };
    // Fails from inside the reporter. If the nested failure were reported too, the reporter would
    // call itself without end.
    failAgain = lost(fbcode::NetWriteError, "Error writing data to the connection.");
    EXPECT_FALSE(runAction(lost(fbcode::NetReadError, "Error reading data from the connection.")));
    failAgain = nullptr;
    // The nested failure is over, so this one must be reported again; its other code shows that
    // read and write errors share a text.
    EXPECT_FALSE(runAction(lost(fbcode::NetWriteError, "Error writing data to the connection.")));
    setErrorReporter({});
    // One text for each of the two outer actions. The size is asserted because both entries are
    // indexed next.
    ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Veritabanı sunucusu ile bağlantı koptu"))) << shown[0].toStdString();
}

} // namespace
