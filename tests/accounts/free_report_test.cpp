// The free account report: its conditions against accounts written here,
// the statements it builds, the workbook and text document it writes read
// back against the stored rows, and its window driven by keys.

#include "accounts/AccountsFirm.h"

#include "accounts/SerbestRapor.h"
#include "db/fbsql/FbApi.h"
#include "accounts/forms/TF_Serbest_Rapor.h"
#include "report/ReportExport.h"
#include "report/WorkbookReader.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "ui/AreaRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>

#include <set>

namespace darvo::test {
namespace {

using accounts::SecilenAlan;
using accounts::SerbestRapor;
using accounts::SerbestRaporHatasi;

// Follows the free account report from typed conditions to written files: chosen columns, each
// with an optional condition, become one parameterised select over VW_CARI, and the rows it lists
// go to a grid, a workbook or a text document. The database fixtures build on one another:
// FreeReportTest stores accounts C1 to C4, FreeReportExportTest adds writing them to a workbook,
// and FreeReportWindowTest drives the form by keys. Written files are read back both through the
// worksheet reader and as raw XML parts taken out with the unzip program. The column width and
// menu tests run without a fixture.
std::string S(const QString& s) { return s.toStdString(); }

QByteArray unzipped(const QString& file, const QString& part)
{
    QProcess p;
    // With -p unzip writes the named part to standard output, so nothing is unpacked to disk. The
    // output is collected by QProcess and read in one piece after the program ends, with 30
    // seconds as the limit.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The merged ranges of the first worksheet ("A1:D1").
QStringList mergedRanges(const QString& xlsx)
{
    QStringList out;
    QXmlStreamReader x(unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // atEnd also turns true after a parse error, so the loop ends on broken or empty XML too. The
    // ranges come out in the order the sheet holds them.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("mergeCell"))
            out << x.attributes().value(QStringLiteral("ref")).toString();
    return out;
}

// The cells ("B5") whose style has a bold font.
std::set<QString> boldCells(const QString& xlsx)
{
    // A cell reaches its font in two steps: its "s" attribute is an index into cellXfs, and that
    // entry's fontId is an index into fonts. Both vectors are filled in file order so that
    // positions serve as those indexes. With s = 2 and xfFont[2] = 1, boldFont[1] tells whether
    // the cell is bold.
    std::vector<bool> boldFont;
    std::vector<int> xfFont;
    {
        QXmlStreamReader x(unzipped(xlsx, QStringLiteral("xl/styles.xml")));
        // The style part also has xf entries under cellStyleXfs and may have font entries under
        // dxfs. Counting those would shift the indexes, so elements are taken only while inside
        // fonts or cellXfs.
        bool inFonts = false, inXfs = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                // A "b" element is a child of its font, so the font's entry has already been
                // pushed when back() is set.
                if (x.name() == QLatin1String("fonts"))
                    inFonts = true;
                else if (x.name() == QLatin1String("cellXfs"))
                    inXfs = true;
                else if (inFonts && x.name() == QLatin1String("font"))
                    boldFont.push_back(false);
                else if (inFonts && x.name() == QLatin1String("b"))
                    boldFont.back() = true;
                else if (inXfs && x.name() == QLatin1String("xf"))
                    xfFont.push_back(x.attributes().value(QStringLiteral("fontId")).toInt());
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == QLatin1String("fonts"))
                    inFonts = false;
                else if (x.name() == QLatin1String("cellXfs"))
                    inXfs = false;
            }
        }
    }
    std::set<QString> out;
    QXmlStreamReader x(unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("c"))
            continue;
        // A cell without the attribute gives an empty string, hence 0, which is the format's
        // default style.
        const int s = x.attributes().value(QStringLiteral("s")).toInt();
        // Both indexes are checked before use; a style or font number out of range leaves the cell
        // out of the set. The cast to size_t turns a negative number into a huge one, which the
        // same check stops.
        if (size_t(s) < xfFont.size() && size_t(xfFont[size_t(s)]) < boldFont.size() && boldFont[size_t(xfFont[size_t(s)])])
            out.insert(x.attributes().value(QStringLiteral("r")).toString());
    }
    return out;
}

// Stores the four accounts that the conditions are measured against, and offers shorthands for
// choosing columns and listing codes. The expected results in the tests below depend on these
// exact values, so a change to one row can alter several of them.
class FreeReportTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        // Four accounts: credit limits, districts, a quote in a title, birth
        // days at the edges of one day.
        const struct {
            const char* kod;
            // 99.99 and 100.00 stand on either side of the limit 100 used in the conditions, which
            // tells >= from > and < from <=.
            const char* kredi;
            // C4 has no district. Stored as NULL, it meets neither "ANKARA" nor "<>ANKARA", as SQL
            // comparisons with NULL are not true.
            const char* ilce;
            // Quotes and a piece of SQL stored as plain data: a condition typed with the same
            // characters must find just that account.
            const char* unvan2;
            // C1 and C2 are the first and last second of 5 March 1980, C3 is the midnight that
            // follows, and C4 has no date.
            const char* dogum;
        } hesaplar[] = {
            {"C1", "50.00", "ANKARA", "Ali Usta", "1980-03-05T00:00:00"},
            {"C2", "100.00", "İZMİR", "Ali \"Usta\"", "1980-03-05T23:59:59"},
            {"C3", "1250.50", "ANKARA", nullptr, "1980-03-06T00:00:00"},
            {"C4", "99.99", nullptr, "x' OR '1'='1", nullptr},
        };
        // A null pointer becomes an empty QVariant and so NULL in the table. The texts with
        // Turkish letters go through fromUtf8; the codes and numbers are plain ASCII.
        for (const auto& h : hesaplar)
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI, KREDI, ISILCE, "
                                "FIRMAUNVANI2, DOGUMTARIHI) VALUES (?, ?, 0, ?, ?, ?, ?)"),
                 {QString::fromLatin1(h.kod), QStringLiteral("Hesap ") + QString::fromLatin1(h.kod),
                  QString::fromLatin1(h.kredi), h.ilce ? QVariant(QString::fromUtf8(h.ilce)) : QVariant(),
                  h.unvan2 ? QVariant(QString::fromUtf8(h.unvan2)) : QVariant(),
                  h.dogum ? QVariant(QDateTime::fromString(QString::fromLatin1(h.dogum), Qt::ISODate)) : QVariant()});
        // These three values are the three lines of the firm block that the workbook tests look
        // for.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?, TEL = ?, TEL2 = ?"),
             {QStringLiteral("Deneme Ticaret"), QStringLiteral("0312 111 22 33"), QStringLiteral("0312 444 55 66")});
    }

    static QList<SecilenAlan> alanlar(const QStringList& adlar)
    {
        QList<SecilenAlan> l;
        // The heading is made to differ from the column name, so a test can tell which of the two
        // was written out.
        for (const QString& a : adlar)
            l << SecilenAlan{a, QStringLiteral("Başlık ") + a};
        return l;
    }
    // The account codes the report lists with one condition under `alan`.
    QStringList kodlar(const QString& alan, const QString& sart) const
    {
        // Conditions pair with columns by position: the empty first one leaves CARIKOD
        // unconditioned, and the second belongs to `alan`.
        const auto liste = SerbestRapor(m_db).listele(alanlar({QStringLiteral("CARIKOD"), alan}), {QString(), sart});
        QStringList k;
        for (int r = 0; r < liste.satirlar.size(); ++r)
            k << liste.metin(r, 0);
        // The statement has no ORDER BY, so the codes are sorted here to make the result
        // comparable.
        k.sort();
        return k;
    }
};

TEST_F(FreeReportTest, TheColumnsAreTheAccountTablesWithoutThePassword)
{
    const SerbestRapor rapor(m_db);
    EXPECT_EQ(S(rapor.kaynak()), "VW_CARI");
    ASSERT_FALSE(rapor.alanlar().isEmpty());
    EXPECT_EQ(S(rapor.alanlar().front().ad), "INDEXNO") << "in the table's column order";
    EXPECT_EQ(rapor.alan(QStringLiteral("WEB_SIFRE")), nullptr);
    // alan gives a null pointer for a name it does not know, as for the password column above, so
    // the pointer is asserted before it is followed.
    ASSERT_NE(rapor.alan(QStringLiteral("KREDI")), nullptr);
    // The type decides how a typed condition is read: a Sayi column takes "1,250.50", the Tamsayi
    // column below refuses "1.5", and the Uzun one refuses a condition outright.
    EXPECT_EQ(rapor.alan(QStringLiteral("KREDI"))->tur, accounts::SerbestAlan::Tur::Sayi);
    EXPECT_EQ(rapor.alan(QStringLiteral("DOGUMTARIHI"))->tur, accounts::SerbestAlan::Tur::TarihSaat);
    EXPECT_EQ(rapor.alan(QStringLiteral("HAREKET_SAYISI"))->tur, accounts::SerbestAlan::Tur::Tamsayi);
    EXPECT_EQ(rapor.alan(QStringLiteral("ISTIHBARAT"))->tur, accounts::SerbestAlan::Tur::Uzun);
    // The view's own columns after the table's.
    ASSERT_NE(rapor.alan(QStringLiteral("ILCE")), nullptr);
    EXPECT_EQ(rapor.alan(QStringLiteral("ILCE"))->tur, accounts::SerbestAlan::Tur::Metin);
}

TEST_F(FreeReportTest, ConditionsListTheAccountsThatMeetThem)
{
    const struct {
        const char* alan;
        // Blanks around operator and value are ignored, no operator means equality, and a comma
        // groups thousands. For dates, "<=05/03/1980" has to include C2 at 23:59:59, and
        // ">05/03/1980" has to begin at the next midnight, so C2 is out and C3 is in. A value with
        // a time is compared to the second.
        const char* sart;
        // The codes sorted and joined by commas; an empty string means that no account may match.
        // Accounts with NULL in the column appear in none of the lists, "<>" included.
        const char* beklenen;
    } cases[] = {
        {"KREDI", ">=100", "C2,C3"},
        {"KREDI", "  <  100 ", "C1,C4"},
        {"KREDI", "<>100", "C1,C3,C4"},
        {"KREDI", "1,250.50", "C3"},
        {"KREDI", "<=99.99", "C1,C4"},
        {"ISILCE", "ANKARA", "C1,C3"},
        {"ISILCE", "<>ANKARA", "C2"},
        {"ISILCE", "İZMİR", "C2"},
        {"FIRMAUNVANI2", "Ali \"Usta\"", "C2"},
        {"FIRMAUNVANI2", "x' OR '1'='1", "C4"},
        {"FIRMAUNVANI2", "' OR ''='", ""},
        // A day is the whole of it: 00:00 and 23:59:59 in, the next midnight out.
        {"DOGUMTARIHI", "05/03/1980", "C1,C2"},
        {"DOGUMTARIHI", "<>05/03/1980", "C3"},
        {"DOGUMTARIHI", ">05/03/1980", "C3"},
        {"DOGUMTARIHI", "<=05/03/1980", "C1,C2"},
        {"DOGUMTARIHI", "<06/03/1980", "C1,C2"},
        {"DOGUMTARIHI", ">=06/03/1980", "C3"},
        {"DOGUMTARIHI", "05/03/1980 23:59:59", "C2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(kodlar(QString::fromLatin1(c.alan), QString::fromUtf8(c.sart)).join(u',')), c.beklenen)
            << c.alan << " " << c.sart;
}

TEST_F(FreeReportTest, OperatorsOutsideTheListAndMisfitValuesAreRefusedNamingTheColumn)
{
    const SerbestRapor rapor(m_db);
    const struct {
        const char* alan;
        const char* sart;
        // What the message must contain. For a bad operator it is the whole run of operator
        // characters in quotes, so "=>100" is reported as "=>" and not read as "=" followed by
        // ">100". For a bad value it is the column's name. "12,34" is refused because the comma
        // does not separate three digits.
        const char* mesajda;
    } cases[] = {
        {"KREDI", "=>100", "\"=>\""},  {"KREDI", "><5", "\"><\""},          {"KREDI", ">>5", "\">>\""},
        {"KREDI", "abc", "KREDI"},     {"KREDI", "12,34", "KREDI"},         {"HAREKET_SAYISI", "1.5", "HAREKET_SAYISI"},
        {"DOGUMTARIHI", "31/02/1980", "DOGUMTARIHI"}, {"ISTIHBARAT", "x", "ISTIHBARAT"},
        {"ISPOSTAKODU", "123456", "ISPOSTAKODU"},
    };
    for (const auto& c : cases) {
        try {
            // sorgu alone must refuse: the condition is checked while the statement is built,
            // before anything is sent to the database. Reaching the next line means that no
            // exception came, and the loop still goes on to the other cases.
            rapor.sorgu(alanlar({QString::fromLatin1(c.alan)}), {QString::fromLatin1(c.sart)});
            ADD_FAILURE() << c.alan << " " << c.sart << " was accepted";
        } catch (const SerbestRaporHatasi& e) {
            EXPECT_TRUE(e.mesaj().contains(QString::fromLatin1(c.mesajda))) << S(e.mesaj());
        }
    }
    // Only the catalogue's columns; the password is not one of them.
    EXPECT_THROW(rapor.sorgu(alanlar({QStringLiteral("WEB_SIFRE")}), {}), SerbestRaporHatasi);
    // A column name cannot be bound as a parameter and has to stand in the statement's text, so a
    // name that is not in the catalogue must be refused whatever it contains.
    EXPECT_THROW(rapor.sorgu(alanlar({QStringLiteral("CARIKOD FROM FIRMA --")}), {}), SerbestRaporHatasi);
    EXPECT_THROW(rapor.sorgu({}, {}), SerbestRaporHatasi);
}

TEST_F(FreeReportTest, StatementsHoldOnlyTheChosenColumnsAndParameters)
{
    const SerbestRapor rapor(m_db);
    // CARIKOD has an empty condition, so it appears in the select list but adds neither a WHERE
    // term nor a value. Three columns therefore give two markers and two values, in column order.
    const auto sq = rapor.sorgu(alanlar({QStringLiteral("CARIKOD"), QStringLiteral("KREDI"), QStringLiteral("ISILCE")}),
                                {QString(), QStringLiteral(">=100"), QStringLiteral("ANKARA")});
    EXPECT_EQ(S(sq.sql), "SELECT V.\"CARIKOD\", V.\"KREDI\", V.\"ISILCE\" FROM VW_CARI V\n"
                         "WHERE V.\"KREDI\" >= ? AND V.\"ISILCE\" = ?");
    ASSERT_EQ(sq.degerler.size(), 2);
    EXPECT_EQ(S(sq.degerler[0].toString()), "100");
    EXPECT_EQ(S(sq.degerler[1].toString()), "ANKARA");

    // Whatever is typed, the text is made of the program's words, the
    // chosen names, operators and markers.
    const QRegularExpression sozcukler(QStringLiteral(
        R"(^SELECT V\."[A-Z0-9_]+"(, V\."[A-Z0-9_]+")* FROM VW_CARI V(\nWHERE .*)?$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString ad = QStringLiteral(R"(V\."[A-Z0-9_]+")");
    // The three shapes a condition may take. A plain comparison has one marker. A whole day is a
    // half-open pair: "05/03/1980" becomes at least 5 March and less than 6 March, two markers.
    // "<>" with a day is the reverse pair joined by OR, in brackets so that it holds together
    // among the ANDs.
    const QString kosul = QStringLiteral(R"((%1 (=|<|>|<=|>=|<>) \?|\(%1 >= \? AND %1 < \?\)|\(%1 < \? OR %1 >= \?\)))").arg(ad);
    // Anchored at both ends, so a single character outside the allowed shapes makes the match
    // fail.
    const QRegularExpression kosullar(QStringLiteral("^%1( AND %1)*$").arg(kosul));
    const struct {
        const char* unvan;
        // The four dates cover the different shapes: a whole day, a lower-than, a "<>" with a time
        // and an at-least.
        const char* tarih;
    } sartlar[] = {{"Ali \"Usta\"", "05/03/1980"}, {"x' OR '1'='1", "<06/03/1980"},
                   {"<>a;DROP TABLE FIRMA", "<>05/03/1980 10:00:00"}, {"=\"", ">=01/01/2000"}};
    for (const auto& c : sartlar) {
        const auto s = rapor.sorgu(alanlar({QStringLiteral("FIRMAUNVANI2"), QStringLiteral("DOGUMTARIHI")}),
                                   {QString::fromUtf8(c.unvan), QString::fromUtf8(c.tarih)});
        ASSERT_TRUE(sozcukler.match(s.sql).hasMatch()) << S(s.sql);
        // Section 1 is what follows the WHERE, which the pattern above has already shown to stand
        // on its own line.
        const QString where = s.sql.section(QStringLiteral("\nWHERE "), 1);
        EXPECT_TRUE(kosullar.match(where).hasMatch()) << S(where);
        // The values are matched to the markers by position, so a missing or surplus one would
        // shift the others or make the query fail.
        EXPECT_EQ(s.sql.count(u'?'), s.degerler.size());
    }
}

// The view's currency name costs a lookup per account; a report that does
// not show it reads the account table alone, and one that does shows each
// account's currency (none for the firm's own currency without a row).
TEST_F(FreeReportTest, OnlyAReportShowingTheCurrencyNameReadsTheCurrencies)
{
    const SerbestRapor rapor(m_db);
    const struct {
        QStringList adlar;
        bool kurlar;
    } cases[] = {
        {{QStringLiteral("CARIKOD"), QStringLiteral("KREDI"), QStringLiteral("IL"), QStringLiteral("TELEFON")}, false},
        {{QStringLiteral("CARIKOD"), QStringLiteral("PARABIRIMIADI")}, true},
    };
    for (const auto& c : cases) {
        QSqlQuery q(m_db);
        const QString sql = rapor.sorgu(alanlar(c.adlar), {}).sql;
        // Preparing is enough for the server to choose a plan; the statement is not executed here.
        ASSERT_TRUE(q.prepare(sql)) << S(sql);
        const QString plan = fbsql::statementPlan(q);
        EXPECT_EQ(plan.contains(QLatin1String("KUR_BASLIK")), c.kurlar) << S(plan);
        // NATURAL is Firebird's word for reading a table through without an index. Exactly one
        // means that the accounts are scanned once, and that the currency, where it is read, is
        // found through an index.
        EXPECT_EQ(plan.count(QLatin1String("NATURAL")), 1) << S(plan);
    }
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    // C2 alone gets a currency with a row. The others stay at PARABIRIMI 0, for which this test
    // adds none.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET PARABIRIMI = 1 WHERE CARIKOD = 'C2'"));
    const auto liste = rapor.listele(alanlar({QStringLiteral("CARIKOD"), QStringLiteral("PARABIRIMIADI")}), {});
    QStringList satirlar;
    for (int r = 0; r < liste.satirlar.size(); ++r)
        satirlar << liste.metin(r, 0) + u'=' + liste.metin(r, 1);
    satirlar.sort();
    QStringList beklenen;
    QSqlQuery q(m_db);
    // The expected rows come from the base tables and not from the view, so an error in the view's
    // own lookup cannot appear on both sides. The LEFT JOIN keeps accounts without a currency row,
    // with an empty name after the '='.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT C.CARIKOD, P.KURADI FROM CARI_BASLIK C "
                                      "LEFT JOIN KUR_BASLIK P ON P.KURNO = C.PARABIRIMI")));
    while (q.next())
        beklenen << q.value(0).toString().trimmed() + u'=' + q.value(1).toString().trimmed();
    beklenen.sort();
    EXPECT_EQ(satirlar, beklenen);
    // Without this line, two lists that both lacked the currency names would pass as equal.
    EXPECT_TRUE(satirlar.contains(QStringLiteral("C2=USD")));
}

// The listing of the chosen columns with no condition, as the exports take it.
class FreeReportExportTest : public FreeReportTest {
protected:
    accounts::SerbestListe tumu(const QStringList& adlar) const
    {
        // An empty list of conditions, rather than one empty string per column, also means no
        // condition.
        return SerbestRapor(m_db).listele(alanlar(adlar), {});
    }
    QString yaz(const accounts::SerbestListe& l, bool firmali, bool sigdir = true) const
    {
        // The same name is used on each call and the file written anew, so a test has to read one
        // workbook before it writes the next.
        const QString f = m_dir.filePath(QStringLiteral("liste.xlsx"));
        // Without the firm block nullopt is passed, and the FIRMA row is not read at all.
        report::exportSheetXlsx(accounts::excelDuzeni(l, firmali ? std::optional(accounts::FirmaBloku::oku(m_db))
                                                                  : std::nullopt,
                                                       sigdir),
                                f);
        return f;
    }
};

TEST_F(FreeReportExportTest, TheWorkbookHoldsTheFirmBlockTheHeadingsAndTheStoredRows)
{
    const auto liste = tumu({QStringLiteral("CARIKOD"), QStringLiteral("KREDI"), QStringLiteral("DOGUMTARIHI")});
    const QString f = yaz(liste, true);
    const report::Worksheet ws = report::readFirstWorksheet(f);
    // Three chosen columns and the row number make four, so the block runs from A to D.
    EXPECT_EQ(mergedRanges(f), (QStringList{QStringLiteral("A1:D1"), QStringLiteral("A2:D2"), QStringLiteral("A3:D3")}));
    EXPECT_EQ(S(ws.text(0, 0)), "Deneme Ticaret");
    EXPECT_EQ(S(ws.text(1, 0)), "0312 111 22 33");
    EXPECT_EQ(S(ws.text(2, 0)), "0312 444 55 66");
    // The worksheet reader counts from 0, the cell names from 1. Row 3 is the blank line under the
    // block, and the headings in row 4 are the cells A5 to D5 that must be bold.
    EXPECT_TRUE(ws.cell(3, 0).isEmpty());
    EXPECT_EQ(S(ws.text(4, 0)), "S.No");
    EXPECT_EQ(S(ws.text(4, 1)), "Başlık CARIKOD");
    EXPECT_EQ(S(ws.text(4, 3)), "Başlık DOGUMTARIHI");
    EXPECT_EQ(boldCells(f), (std::set<QString>{QStringLiteral("A5"), QStringLiteral("B5"), QStringLiteral("C5"),
                                               QStringLiteral("D5")}));

    // Row by row against the table.
    QSqlQuery q = run(QStringLiteral("SELECT C.CARIKOD, C.KREDI, C.DOGUMTARIHI FROM CARI_BASLIK C"));
    // Keyed by account code, because neither the report nor this query fixes an order; the sheet's
    // rows look up their own record.
    QMap<QString, std::pair<Decimal, QVariant>> kayitlar;
    while (q.next())
        kayitlar.insert(q.value(0).toString(), {Decimal::fromVariant(q.value(1)), q.value(2)});
    // Three block rows, a blank one and the headings come before the accounts: 5 + 4 = 9 rows.
    ASSERT_EQ(ws.rowCount(), 5 + kayitlar.size());
    for (int r = 5; r < ws.rowCount(); ++r) {
        // Numbering starts at 1 on the first account row: 5 - 4 = 1.
        EXPECT_EQ(S(ws.text(r, 0)), std::to_string(r - 4));
        const QString kod = ws.text(r, 1);
        // operator[] would insert an empty record for an unknown code, so its presence is asserted
        // first.
        ASSERT_TRUE(kayitlar.contains(kod)) << S(kod);
        EXPECT_EQ(ws.cell(r, 2).kind, report::SheetCell::Kind::Number);
        EXPECT_EQ(Decimal::parse(ws.text(r, 2)), kayitlar[kod].first) << S(kod);
        const QVariant dogum = kayitlar[kod].second;
        if (dogum.isNull()) {
            EXPECT_TRUE(ws.cell(r, 3).isEmpty());
        } else {
            // Dates go out as text, as the grid shows them.
            EXPECT_EQ(ws.cell(r, 3).kind, report::SheetCell::Kind::Text) << S(kod);
            const QDateTime d = dogum.toDateTime();
            // A time of midnight is left off: C1 gives "05/03/1980" and C2 gives "05/03/1980
            // 23:59:59".
            EXPECT_EQ(S(ws.text(r, 3)), S(d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                                                     : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        }
        // Each record can be used once. An account listed twice fails at the lookup, and one that
        // was left out is still in the map at the end.
        kayitlar.remove(kod);
    }
    EXPECT_TRUE(kayitlar.isEmpty());
}

TEST_F(FreeReportExportTest, TheFirmBlockReachesTheLastColumnPastZAndRowOneWithoutIt)
{
    const SerbestRapor rapor(m_db);
    auto ilk = [&](int n) {
        QStringList a;
        for (int i = 0; i < n; ++i)
            a << rapor.alanlar()[i].ad;
        return a;
    };
    const struct {
        int sutun;
        // The last column of the block is the row number plus the chosen columns, but at least D.
        // So 1 to 3 columns give D, 6 give the 7th letter G, 25 give Z, 26 give AA and 30 give the
        // 31st column, AE.
        const char* blok;
    } cases[] = {{1, "D"}, {2, "D"}, {3, "D"}, {6, "G"}, {25, "Z"}, {26, "AA"}, {30, "AE"}};
    for (const auto& c : cases) {
        const QString f = yaz(tumu(ilk(c.sutun)), true);
        const QString son = QString::fromLatin1(c.blok);
        EXPECT_EQ(mergedRanges(f), (QStringList{QStringLiteral("A1:") + son + u'1', QStringLiteral("A2:") + son + u'2',
                                                QStringLiteral("A3:") + son + u'3'}))
            << c.sutun;
        const report::Worksheet ws = report::readFirstWorksheet(f);
        // The row number takes index 0, so the last chosen column has its count as index: with 30
        // columns it is cell 30, in AE.
        EXPECT_EQ(S(ws.text(4, c.sutun)), S(QStringLiteral("Başlık ") + rapor.alanlar()[c.sutun - 1].ad)) << c.sutun;
    }
    // Without the block the headings open the sheet.
    const QString f = yaz(tumu({QStringLiteral("CARIKOD"), QStringLiteral("ISILCE")}), false);
    EXPECT_TRUE(mergedRanges(f).isEmpty());
    const report::Worksheet ws = report::readFirstWorksheet(f);
    EXPECT_EQ(S(ws.text(0, 0)), "S.No");
    EXPECT_EQ(S(ws.text(0, 2)), "Başlık ISILCE");
    EXPECT_EQ(S(ws.text(1, 0)), "1");
    // The heading row and the four accounts; neither the block nor its blank line is left behind.
    EXPECT_EQ(ws.rowCount(), 1 + 4);
    EXPECT_EQ(boldCells(f), (std::set<QString>{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}));
}

TEST(SheetColumnWidths, GivenOrFittedToTheLongestCell)
{
    report::SheetLayout s;
    s.columnWidths = {10.24, 3.0};
    s.cells = {{0, 0, QStringLiteral("S.No"), std::nullopt, true},
               {0, 1, QStringLiteral("Ad"), std::nullopt, true},
               {1, 1, QStringLiteral("Uzun bir unvan"), std::nullopt, false},
               {1, 3, QString(), Decimal::parse("-1234.50"), false}};
    s.merges = {{2, 0, 2, 3, QStringLiteral("Birleşik hücrenin çok uzun metni"), false}};
    // While fitColumns is off the given widths come back as they are, whatever the cells hold, and
    // there are no entries for columns beyond those given.
    EXPECT_EQ(report::sheetColumnWidths(s), (QList<double>{10.24, 3.0}));
    // The given widths no longer count from here on. In the second column "Uzun bir unvan" wins
    // with 14 + 1 = 15 over the bold "Ad" with 2 * 1.1 + 1 = 3.2. The merged text starting in the
    // first column must not widen it, as it spreads over four columns.
    s.fitColumns = true;
    // 14 characters + 1; "S.No" bold 4 * 1.1 + 1; "-1234.50" 8 + 1; C has no cell.
    EXPECT_EQ(report::sheetColumnWidths(s), (QList<double>{5.4, 15.0, -1.0, 9.0}));
}

TEST(SheetColumnWidths, LettersGoOnPastZ)
{
    const struct {
        int column;
        // Letters have no zero digit, so this is not plain base 26. One letter covers 26 columns
        // and two cover 26 * 26 = 676 more, so index 701 is the last with two letters, ZZ, and 702
        // begins with AAA.
        const char* letters;
    } cases[] = {{0, "A"}, {3, "D"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& c : cases)
        EXPECT_EQ(S(report::columnLetters(c.column)), c.letters);
}

// The window, by keys, with the files it writes read back.
class FreeReportWindowTest : public FreeReportTest {
protected:
    void SetUp() override
    {
        FreeReportTest::SetUp();
        // Stands in for opening a file on the desktop: it notes the path and answers with
        // acilabilir. The member is read at the moment of the call, so a test can switch to
        // failure after the window is up.
        TF_Serbest_Rapor::setDosyaAcici([this](const QString& f) {
            acilan << f;
            return acilabilir;
        });
        form = std::make_unique<TF_Serbest_Rapor>(m_db);
        form->resize(1366, 768);
        form->show();
        // Focus works only in the active window, and the helpers below rely on setFocus and on
        // QApplication::focusWidget.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The window goes first, while the base's database is still there for it.
        form.reset();
        // The opener is static and its lambda holds this fixture's address. Left in place, it
        // would be called on a destroyed object by whichever window exports next.
        TF_Serbest_Rapor::setDosyaAcici({});
        // The window chooses where its exports go, so the recorded paths are the way to find them
        // again and delete them.
        for (const QString& f : acilan)
            QFile::remove(f);
        FreeReportTest::TearDown();
    }
    void ekle(const QString& alan)
    {
        form->ListBox1->setFocus();
        // The search by typing starts from the current row, so each search begins at the same
        // place.
        form->ListBox1->setCurrentRow(0);
        // The list finds an item by its first letters, typed after a pause.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(form->ListBox1, alan);
        // Names may share their first letters, so the row reached is checked before Return adds
        // it.
        ASSERT_EQ(S(form->ListBox1->currentItem()->text()), S(alan));
        QTest::keyClick(form->ListBox1, Qt::Key_Return);
    }
    // F2 opens the cell, the text replaces what it held, Enter leaves it.
    void yaz(QTableWidget* g, int r, int c, const QString& text)
    {
        g->setFocus();
        g->setCurrentCell(r, c);
        QTest::keyClick(g, Qt::Key_F2);
        // F2 gives the focus to the editor that the grid creates, and that widget is reached only
        // through the focus. If no editor opened, the keys below would go to the grid, hence the
        // check.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g) << "no cell editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void bas(QPushButton* b)
    {
        // A disabled button ignores the key without a sign, so the failure would otherwise show up
        // much later, as a missing result.
        ASSERT_TRUE(b->isEnabled()) << S(b->text());
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }

    // Collects the messages the window shows, and its `answer` is the reply a question gets: false
    // is No.
    MessageRecorder messages;
    QStringList acilan;
    bool acilabilir = true;
    std::unique_ptr<TF_Serbest_Rapor> form;
};

TEST_F(FreeReportWindowTest, ColumnsAreAddedLaidOutListedAndRemovedByKeys)
{
    ekle(QStringLiteral("CARIKOD"));
    ekle(QStringLiteral("KREDI"));
    ASSERT_EQ(form->Listeleme->rowCount(), 2);
    // Changing the columns leaves the grids out of step with them, so listing stays disabled until
    // BtnOlustur has laid them out.
    EXPECT_FALSE(form->BtnListele->isEnabled());
    // The heading is typed over the column's name.
    yaz(form->Listeleme, 1, 1, QStringLiteral("Kredi Limiti"));
    EXPECT_EQ(S(form->Listeleme->item(1, 1)->text()), "Kredi Limiti");

    bas(form->BtnOlustur);
    // The row number column comes first, so a column in row 1 of Listeleme stands in column 2 of
    // both Ls and Sart.
    ASSERT_EQ(form->Ls->columnCount(), 3);
    EXPECT_EQ(S(form->Ls->horizontalHeaderItem(2)->text()), "Kredi Limiti");
    // "Kredi Limiti" has 12 characters, which makes at least 84 pixels.
    EXPECT_GE(form->Ls->columnWidth(2), 7 * 12) << "7 pixels a heading character at the least";
    EXPECT_EQ(form->Sart->columnCount(), 3);

    // The conditions have one row, and a condition goes under the column it is meant for: KREDI is
    // column 2.
    yaz(form->Sart, 0, 2, QStringLiteral(">=100"));
    bas(form->BtnListele);
    ASSERT_EQ(form->Ls->rowCount(), 2);
    EXPECT_EQ(S(form->Ls->item(0, 0)->text()), "1");
    QStringList kodlar{form->Ls->item(0, 1)->text(), form->Ls->item(1, 1)->text()};
    kodlar.sort();
    EXPECT_EQ(S(kodlar.join(u',')), "C2,C3");
    saveShot(form.get(), QStringLiteral("free-report-listed.png"));

    // Removing asks under the heading; No keeps the column but the rows go.
    form->Listeleme->setFocus();
    form->Listeleme->setCurrentCell(1, 0);
    // Set before the key is sent, because the question is asked and answered while keyClick is
    // still running.
    messages.answer = false;
    QTest::keyClick(form->Listeleme, Qt::Key_Delete);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(S(messages.shown[0].baslik), "Darvo Xub");
    EXPECT_EQ(S(messages.shown[0].mesaj), "Kredi Limiti Alanını Rapordan Çıkarmak İstiyormsunuz");
    EXPECT_EQ(form->Listeleme->rowCount(), 2);
    // An emptied grid keeps one row without items, so "no rows" shows as a row count of 1 together
    // with a null item.
    EXPECT_EQ(form->Ls->rowCount(), 1);
    EXPECT_EQ(form->Ls->item(0, 1), nullptr);
    EXPECT_TRUE(form->BtnListele->isEnabled()) << "the columns did not change";
    messages.answer = true;
    QTest::keyClick(form->Listeleme, Qt::Key_Delete);
    EXPECT_EQ(form->Listeleme->rowCount(), 1);
    // With Yes the column set did change, so the grids have to be laid out again before listing.
    EXPECT_FALSE(form->BtnListele->isEnabled());
}

TEST_F(FreeReportWindowTest, NoRowTellsSoAndARefusedConditionKeepsTheGrid)
{
    ekle(QStringLiteral("CARIKOD"));
    bas(form->BtnOlustur);
    form->Sart->setItem(0, 1, new QTableWidgetItem(QStringLiteral("C1")));
    bas(form->BtnListele);
    ASSERT_EQ(form->Ls->rowCount(), 1);
    EXPECT_EQ(S(form->Ls->item(0, 1)->text()), "C1");

    // An operator that is refused stops the listing before the grid is touched, so the row from
    // the previous run must remain.
    form->Sart->item(0, 1)->setText(QStringLiteral("=>C1"));
    bas(form->BtnListele);
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Warning).size(), 1);
    EXPECT_EQ(S(form->Ls->item(0, 1)->text()), "C1") << "the grid keeps what it listed";

    // This condition is valid but matches no account. Unlike the refused one it is carried out, so
    // the user gets an information and the old row is cleared away.
    form->Sart->item(0, 1)->setText(QStringLiteral("YOK"));
    bas(form->BtnListele);
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Information).size(), 1);
    EXPECT_EQ(S(messages.texts(MessageRequest::Kind::Information).front()), "Şart Uygun Kayıta Raslanamadı");
    EXPECT_EQ(S(messages.shown.back().baslik), "Kayıt Yok");
    EXPECT_EQ(form->Ls->rowCount(), 1);
    EXPECT_EQ(form->Ls->item(0, 1), nullptr);
}

TEST_F(FreeReportWindowTest, TheExportsOpenInTheDesktopsProgramAndAFailureIsTold)
{
    ekle(QStringLiteral("CARIKOD"));
    ekle(QStringLiteral("FIRMAUNVANI1"));
    bas(form->BtnOlustur);
    bas(form->BtnListele);
    ASSERT_EQ(form->Ls->rowCount(), 4);

    bas(form->BtnExcel);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_TRUE(acilan[0].endsWith(QStringLiteral(".xlsx")));
    const report::Worksheet ws = report::readFirstWorksheet(acilan[0]);
    // The window's workbook has the firm block, which puts the headings in the fifth row. No
    // heading was typed here, so the column's own name is used.
    EXPECT_EQ(S(ws.text(4, 2)), "FIRMAUNVANI1");
    // Compared position by position: the file must hold the rows in the grid's order, not merely
    // the same accounts.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(S(ws.text(5 + r, 1)), S(form->Ls->item(r, 1)->text()));

    // The text document: the heading row shaded and bold, a row per account.
    bas(form->BtnWord);
    ASSERT_EQ(acilan.size(), 2);
    // The text document is a zip as well; its styles and its table are both in this part.
    QXmlStreamReader x(unzipped(acilan[1], QStringLiteral("content.xml")));
    QMap<QString, QString> stiller; // style name -> its properties as text
    // Property elements are children of the style they belong to, so the style opened last is
    // their owner.
    QString stil;
    QList<QStringList> satirlar;
    QStringList metinStilleri; // the heading row's texts
    QStringList veriStilleri;  // the other rows'
    // Text and spans outside the table, and the white space between its elements, must not end up
    // in the cells.
    bool hucrede = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("style")) {
                stil = x.attributes().value(QStringLiteral("style:name")).toString();
            } else if (x.name().endsWith(QLatin1String("-properties"))) {
                // The attributes are joined as "name=value " with their prefixes. The checks below
                // therefore look for "font-weight=bold" anywhere in the string and need not know
                // the prefix.
                for (const auto& a : x.attributes())
                    stiller[stil] += a.qualifiedName().toString() + u'=' + a.value().toString() + u' ';
            } else if (x.name() == QLatin1String("table-row")) {
                satirlar << QStringList();
            } else if (x.name() == QLatin1String("table-cell")) {
                hucrede = true;
                // The empty string is added when the cell opens, so a cell without text still
                // counts as a column.
                satirlar.last() << QString();
            } else if (hucrede && x.name() == QLatin1String("span")) {
                (satirlar.size() == 1 ? metinStilleri : veriStilleri)
                    << x.attributes().value(QStringLiteral("text:style-name")).toString();
            }
        } else if (t == QXmlStreamReader::Characters && hucrede && !x.isWhitespace()) {
            // The reader may deliver a cell's text in several pieces, hence the appending.
            satirlar.last().last() += x.text();
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("table-cell")) {
            hucrede = false;
        }
    }
    ASSERT_EQ(satirlar.size(), 5);
    EXPECT_EQ(S(satirlar[0].join(u'|')), "S.No|CARIKOD|FIRMAUNVANI1");
    // A cell of the grid may have no item at all; that has to match an empty cell in the document.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(S(satirlar[r + 1].join(u'|')), S(QStringLiteral("%1|%2|%3").arg(r + 1).arg(
                                                     form->Ls->item(r, 1)->text(),
                                                     form->Ls->item(r, 2) ? form->Ls->item(r, 2)->text() : QString())));
    // One styled text per heading cell; with none collected, the loop below would check nothing.
    ASSERT_EQ(metinStilleri.size(), 3);
    for (const QString& s : metinStilleri) {
        EXPECT_TRUE(stiller[s].contains(QStringLiteral("font-weight=bold"))) << S(stiller[s]);
        EXPECT_TRUE(stiller[s].contains(QStringLiteral("background-color=#c0c0c0"))) << S(stiller[s]);
    }
    for (const QString& s : veriStilleri)
        EXPECT_FALSE(stiller[s].contains(QStringLiteral("background-color")) || stiller[s].contains(QStringLiteral("bold")))
            << S(stiller[s]);

    // The desktop has no program for it.
    acilabilir = false;
    // The opener now answers false. Writing the file is not what fails here, only handing it to a
    // program.
    bas(form->BtnExcel);
    ASSERT_EQ(messages.errors.size(), 1);
    // What follows the prefix is the system's own wording, so just the beginning is compared.
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Excel açılamadı. Sistem Mesajı: "))) << S(messages.errors[0]);
}

TEST(FreeReportMenu, TheItemKeepsTheMenusRights)
{
    // Reached through the current-account menu item: the rights the menu
    // asks on the way (the group's "G") are asked of the form too.
    const QList<QStringList> ways = formRights(QStringLiteral("TF_Serbest_Rapor"));
    ASSERT_EQ(ways.size(), 1);
    EXPECT_TRUE(ways.front().contains(QStringLiteral("A001"))) << S(ways.front().join(u','));
}

} // namespace
} // namespace darvo::test
