// The text bill's bytes, read against the stored bill: heading, one line per
// bill line with the name fitted to 30 characters, the total with " YTL" on
// the bill window's print only, and the slip filled to its length.

#include "support/FirmTest.h"

#include "core/PrinterText.h"
#include "db/Decimal.h"
#include "db/Formats.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonMetni.h"

namespace darvo::test {
namespace {

using namespace restaurant;

// Builds a bill in the database, prints it as text and compares the lines and bytes with the
// stored amounts. The setup writes the firm's heading, two menu items and an empty bill; each test
// then adds what lines it needs and sets the slip length before asking for the text. Amounts are
// read from the bill's own rows, so the tests check the layout and leave the arithmetic to the
// database.
class AdisyonMetniTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        exec(QStringLiteral("UPDATE ADISYON_PARAMETRE SET FIRMAAD1 = 'Köşe Lokantası', FIRMAAD2 = 'Çarşı Cad. 5'"));
        // At 35 characters this name is longer than the 30 the bill prints; the cut falls just
        // after "Patates ", space included.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) VALUES "
                            "('UZUN', 'Izgara Köfte Porsiyon Patates Pilav', 95.50, 1)"));
        // The required quantity of 3 is what a new line starts with, which is why the tea prints 3
        // without its quantity being set.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) VALUES "
                            "('CAY', 'Çay', 12.50, 3)"));
        fis = yeniAdisyon(m_db, QStringLiteral("A"), QDateTime(QDate(2026, 12, 16), QTime(12, 5))).indexNo;
    }
    QString stored(const QString& sql) const
    {
        // The bill's key fills the single placeholder each query must have; a query without a row
        // gives empty text.
        QSqlQuery q = run(sql, {fis});
        return q.next() ? q.value(0).toString() : QString();
    }
    QString amount(const QString& sql) const { return formatAmount(*Decimal::parse(stored(sql))); }
    void satirSayisi(int n) const { exec(QStringLiteral("UPDATE ADISYON_PARAMETRE SET SATIR_SAYISI = ?"), {n}); }
    qint64 fis = 0;
};

TEST_F(AdisyonMetniTest, LinesAndBytesFollowTheStoredBill)
{
    satirEkle(m_db, fis, QStringLiteral("UZUN"));
    satirEkle(m_db, fis, QStringLiteral("CAY"));
    satirEkle(m_db, fis, QStringLiteral("CAY"));
    satirSayisi(30);
    const textprint::TextDocument d = adisyonMetni(m_db, fis, true);
    const QStringList l = d.lines();
    // Six heading lines, three items, an empty line and the total make 11; the other 18 are empty
    // filling.
    ASSERT_EQ(l.size(), 29);
    EXPECT_EQ(l[0], QStringLiteral("Köşe Lokantası"));
    EXPECT_EQ(l[1], QStringLiteral("Çarşı Cad. 5"));
    EXPECT_EQ(l[2], QString(70, QLatin1Char('=')));
    EXPECT_EQ(l[3], QStringLiteral("Fis No :A1   Tarih :16/12/2026 12:05:00"));
    EXPECT_EQ(l[4], QString());
    EXPECT_EQ(l[5], l[2]);
    const QString satir1 = QStringLiteral("SELECT FIRST 1 TOPLAMFIYAT FROM ADISYON_FIS_AYRINTI WHERE LINEINDEX = ? "
                                          "ORDER BY INDEXNO");
    // The cut name ends in a space and the separator adds another, hence two blanks before the
    // quantity.
    EXPECT_EQ(l[6], QStringLiteral("1)  Izgara Köfte Porsiyon Patates  1 ") + amount(satir1));
    const QString satir3 = QStringLiteral("SELECT FIRST 1 SKIP 2 TOPLAMFIYAT FROM ADISYON_FIS_AYRINTI "
                                          "WHERE LINEINDEX = ? ORDER BY INDEXNO");
    // "Çay" and 27 blanks fill the 30 characters of the name column.
    EXPECT_EQ(l[8], QStringLiteral("3)  Çay") + QString(27, QLatin1Char(' ')) + QStringLiteral(" 3 ") + amount(satir3));
    EXPECT_EQ(l[9], QString());
    EXPECT_EQ(l[10], QStringLiteral("Toplam Tutar :") + amount(QStringLiteral("SELECT TUTAR FROM ADISYON_FIS "
                                                                                  "WHERE INDEXNO = ?"))
                         + QStringLiteral(" YTL"));
    for (int i = 11; i < 29; ++i)
        EXPECT_EQ(l[i], QString()) << i;

    // Every line is ESC SI CR, the text in code page 857, CR LF.
    QByteArray beklenen;
    for (const QString& s : l)
        beklenen += QByteArray("\x1B\x0F\x0D") + ToDosTurkish(s) + "\r\n";
    EXPECT_EQ(d.bytes(), beklenen);

    // The table screen's print has no currency; a short slip still ends
    // with one empty line.
    satirSayisi(10);
    const QStringList k = adisyonMetni(m_db, fis, false).lines();
    // The same 11 lines of content already pass a length of 10, so the slip grows to 15 instead of
    // losing lines.
    ASSERT_EQ(k.size(), 15);
    EXPECT_FALSE(k[10].endsWith(QStringLiteral("YTL")));
    EXPECT_EQ(k[14], QString());
}

TEST_F(AdisyonMetniTest, ABillWithoutLinesPrintsOneEmptyItemLine)
{
    satirSayisi(0);
    const QStringList l = adisyonMetni(m_db, fis, true).lines();
    ASSERT_EQ(l.size(), 13);
    // The name is 30 blanks and the quantity is empty, so its two separators stand side by side
    // before 0.00.
    EXPECT_EQ(l[6], QStringLiteral("1)  ") + QString(30, QLatin1Char(' ')) + QStringLiteral("  0.00"));
    EXPECT_EQ(l[8], QStringLiteral("Toplam Tutar :0.00 YTL"));
}

} // namespace
} // namespace darvo::test
