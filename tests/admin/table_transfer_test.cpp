// Table export and import: the catalogue's user tables and fields, the
// export file checked against the rows stored (widths, separators, quotes,
// Turkish letters, a value wider than its field, an empty table), the cut
// of fixed columns, the three import modes with their counts, failures
// counted apart and listed, the refusals before a line is written, files in
// UTF-8 and Windows-1254, an export imported back, and the window: the
// character grid's numbers, marking columns with the mouse, the status bar;
// the guarded tables and password fields refused by name, the size limit
// and the reader's pieces, the bound on the failed lines listed; a file that
// is no text refused by its line, and the row count asked before writing.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "stock/ScriptedPort.h"

#include "admin/TabloAktarimi.h"
#include "admin/forms/TF_Import_Export.h"
#include "core/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace darvo::test {
namespace {

using namespace darvo::admin;

// Decodes the literal as UTF-8, so that a Turkish letter, two bytes in this source, becomes one
// QString character. Widths and positions in these tests count characters; a Latin-1 reading would
// shift each column after such a letter.
QString aktarimMetni(const char* s)
{
    return QString::fromUtf8(s);
}

// Each test gets two tables. AKT_KART is a key and a text, enough for the import modes and for
// duplicate keys; AKT_HAREKET adds a number, a date and a text blob, whose written form differs
// from the stored one. The helpers build the files and the import job; a test then changes only
// the part it is about.
class TableTransferTest : public FirmTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the tables below are created through the exec
        // the fixture inherits.
        FirmTest::SetUp();
        // The lengths matter to the export tests, which spell out pads of 10 and 40 characters.
        // The primary key is what makes a repeated KOD a failed line in the import tests.
        exec(QStringLiteral("CREATE TABLE AKT_KART (KOD VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(40))"));
        exec(QStringLiteral("CREATE TABLE AKT_HAREKET (SIRA INTEGER NOT NULL PRIMARY KEY, KOD VARCHAR(10), "
                            "TUTAR NUMERIC(15,2), TARIH DATE, ACIKLAMA BLOB SUB_TYPE TEXT)"));
    }

    // The same name gives the same path within a test, so loops that reuse a name work on one file
    // and replace what the case before left there.
    QString yol(const char* ad) const { return m_dir.filePath(QString::fromUtf8(ad)); }
    // Opening for writing truncates, so nothing of an earlier case survives. The file is closed
    // when f goes out of scope, which puts the bytes on disc before the code under test opens it.
    // A failed ASSERT_TRUE here ends this helper, not the calling test.
    void yaz(const QString& dosya, const QByteArray& bayt) const
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
    }
    // Opened without the Text flag, so line ends are compared as they were written. The check is
    // EXPECT, not ASSERT, because a fatal assertion cannot return from a function that gives back
    // a value.
    QString oku(const QString& dosya) const
    {
        QFile f(dosya);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << dosya.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    // KOD at columns 0-4, ADI at 5-24 of each line.
    IceAktarim kartAktarimi(IslemTuru islem, const QString& varsayilan = {}) const
    {
        IceAktarim is;
        is.tablo = QStringLiteral("AKT_KART");
        is.islem = islem;
        // The insert mode needs no key field; the two others find the stored row by KOD. Tests of
        // a missing key clear this again.
        is.anahtarAlan = islem == IslemTuru::Ekle ? QString() : QStringLiteral("KOD");
        // Positions are text, as they would be typed, which lets a test put in "a", "-1" or
        // nothing. They count from 0 and both ends belong to the field: 0 to 4 is five characters.
        is.yerlesim = {{QStringLiteral("KOD"), QStringLiteral("0"), QStringLiteral("4"), {}},
                       {QStringLiteral("ADI"), QStringLiteral("5"), QStringLiteral("24"), varsayilan}};
        return is;
    }
    // Pads the code to the five columns that KOD takes: "A1" and "bir" give "A1   bir", with the
    // name starting at column 5. leftJustified does not cut, so a code longer than five characters
    // would push the name out of its column.
    static QString satir(const QString& kod, const QString& adi)
    {
        return kod.leftJustified(5, QLatin1Char(' ')) + adi;
    }
};

TEST_F(TableTransferTest, TheCatalogueListsUserTablesOnlyAndTheirFieldsInOrder)
{
    // A view is stored in the catalogue beside the tables, so the list has something to leave out
    // other than the system's own names.
    exec(QStringLiteral("CREATE VIEW AKT_GORUNUM AS SELECT KOD FROM AKT_KART"));
    // A quoted name keeps its small letters, blank and Turkish letters. It shows up in the list
    // only if the name is taken as stored, neither folded to capitals nor decoded wrongly.
    exec(aktarimMetni("CREATE TABLE \"Küçük Tablo\" (\"Alan Bir\" CHAR(3))"));
    const QStringList t = kullaniciTablolari(m_db);
    EXPECT_TRUE(t.contains(QStringLiteral("AKT_KART")));
    EXPECT_TRUE(t.contains(aktarimMetni("Küçük Tablo")));
    EXPECT_FALSE(t.contains(QStringLiteral("AKT_GORUNUM")));
    EXPECT_FALSE(std::any_of(t.begin(), t.end(), [](const QString& n) { return n.startsWith(QStringLiteral("RDB$")) ||
                                                                             n.startsWith(QStringLiteral("MON$")); }));

    const QList<TabloAlani> a = tabloAlanlari(m_db, QStringLiteral("AKT_HAREKET"));
    ASSERT_EQ(a.size(), 5);
    // The widths hold the longest written value of a type: 11 for an INTEGER such as -2147483648,
    // 17 for NUMERIC(15,2) as 15 digits, a point and a sign, 10 for a date such as 05.03.2026. The
    // text blob has no fixed length and gets 0, which the export below writes without padding.
    const struct {
        const char* ad;
        bool zorunlu;
        int genislik;
    } beklenen[] = {{"SIRA", true, 11}, {"KOD", false, 10}, {"TUTAR", false, 17}, {"TARIH", false, 10},
                    {"ACIKLAMA", false, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a[i].ad, QString::fromUtf8(beklenen[i].ad));
        EXPECT_EQ(a[i].zorunlu, beklenen[i].zorunlu) << beklenen[i].ad;
        EXPECT_EQ(a[i].genislik, beklenen[i].genislik) << beklenen[i].ad;
    }
    // Names that are not user tables are refused, whatever they hold.
    for (const char* ad : {"RDB$RELATIONS", "AKT_GORUNUM", "AKT_KART\" ; DROP TABLE AKT_KART --", "YOK_BOYLE"})
        EXPECT_THROW(tabloAlanlari(m_db, QString::fromUtf8(ad)), DatabaseError) << ad;
    // A quote inside a name is doubled, so it stays part of the quoted name instead of ending it:
    // A"B becomes "A""B".
    EXPECT_EQ(tanimlayici(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

TEST_F(TableTransferTest, ExportPadsEachFieldToItsWidthAndEndsEveryValueWithTheSeparator)
{
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES (?, ?)"), {QStringLiteral("A1"), aktarimMetni("Çağrı Öztürk")});
    // Quotes in both the key and the name: the export writes them as they are, with no quoting or
    // doubling, because the reader goes by column and not by separator.
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES (?, ?)"), {QStringLiteral("B\"2"), aktarimMetni("O'Neil \"Usta\" İş")});
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES (?, ?)"), {QStringLiteral("C3"), QVariant()});
    const struct {
        Ayirici ayirici;
        const char* ayr;
    } cases[] = {{Ayirici::Bosluk, " "}, {Ayirici::NoktaliVirgul, ";"}, {Ayirici::Sekme, "\t"}, {Ayirici::Virgul, ","}};
    for (const auto& c : cases) {
        const QString ayr = QString::fromUtf8(c.ayr);
        const QString dosya = yol("kart.txt");
        // The value returned counts table rows; the header line is not among the 3.
        EXPECT_EQ(disaAktar(m_db, QStringLiteral("AKT_KART"), {QStringLiteral("KOD"), QStringLiteral("ADI")},
                            c.ayirici, dosya),
                  3);
        QStringList satirlar = oku(dosya).split(QLatin1Char('\n'));
        ASSERT_EQ(satirlar.size(), 5) << c.ayr; // header, three rows, the last line's end
        EXPECT_EQ(satirlar.takeLast(), QString());
        // The header is padded like the data, so names and values start at the same column, and
        // the separator also follows the last field.
        EXPECT_EQ(satirlar.takeFirst(), QStringLiteral("KOD       ") + ayr + QStringLiteral("ADI").leftJustified(40) + ayr);
        // Each line holds a stored row, in the server's order.
        QStringList beklenen;
        // The query has no ORDER BY, as the expected order is whatever the server gives. The NULL
        // name reads as an empty string here and so stands for 40 blanks in the file.
        QSqlQuery q = run(QStringLiteral("SELECT KOD, ADI FROM AKT_KART"));
        while (q.next())
            beklenen << q.value(0).toString().leftJustified(10) + ayr + q.value(1).toString().leftJustified(40) + ayr;
        EXPECT_EQ(satirlar, beklenen) << c.ayr;
        // One line is also checked against a literal. The comparison above reads both sides from
        // the database and would not notice letters damaged in the same way on both.
        EXPECT_TRUE(satirlar.contains(QStringLiteral("A1        ") + ayr + aktarimMetni("Çağrı Öztürk").leftJustified(40) + ayr));
    }
}

TEST_F(TableTransferTest, ExportWritesNumbersDatesAndLongValuesWholeAndAnEmptyTableAsItsHeader)
{
    const QString dosya = yol("hareket.txt");
    // With no row stored the file is still written and the count is 0; SIRA is padded to its width
    // of 11 before the separator.
    EXPECT_EQ(disaAktar(m_db, QStringLiteral("AKT_HAREKET"), {QStringLiteral("SIRA")}, Ayirici::NoktaliVirgul, dosya), 0);
    EXPECT_EQ(oku(dosya), QStringLiteral("SIRA       ;\n"));

    exec(QStringLiteral("INSERT INTO AKT_HAREKET VALUES (7, 'K1', 12.5, DATE '2026-03-05', ?)"),
         {aktarimMetni("uzun bir açıklama")});
    // Fields in the table's order whatever the order ticked.
    EXPECT_EQ(disaAktar(m_db, QStringLiteral("AKT_HAREKET"),
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("TARIH"), QStringLiteral("TUTAR"), QStringLiteral("SIRA")},
                        Ayirici::NoktaliVirgul, dosya),
              1);
    // The fields ticked in reverse come out in table order. 7 is padded to 11 characters, 12.5
    // gets the two decimals of its column and is padded to 17, and the date fills its 10 exactly.
    // ACIKLAMA has width 0, so its text is neither padded nor cut, in the header as in the row.
    EXPECT_EQ(oku(dosya), QStringLiteral("SIRA       ;TUTAR            ;TARIH     ;ACIKLAMA;\n") +
                              QStringLiteral("7          ;12.50            ;05.03.2026;") + aktarimMetni("uzun bir açıklama;\n"));
    // A field the table does not have raises an error instead of being left out quietly.
    EXPECT_THROW(disaAktar(m_db, QStringLiteral("AKT_HAREKET"), {QStringLiteral("YOK")}, Ayirici::Bosluk, dosya),
                 DatabaseError);
}

TEST_F(TableTransferTest, TheCutTakesTheMarkedColumnsTrimmed)
{
    // Both ends belong to the cut, and a line shorter than the field gives what is there: 5 to 9
    // of "ABCDEFG" is "FG", 8 to 9 is empty. "  ab  x" cut at 0 to 4 is "  ab ", trimmed to "ab".
    // The single Ğ at position 1 shows that characters are counted, not bytes. An end before the
    // start gives an empty text.
    const struct {
        const char* satir;
        int bas, son;
        const char* deger;
    } cases[] = {{"ABCDEFG", 0, 4, "ABCDE"}, {"ABCDEFG", 5, 9, "FG"}, {"ABCDEFG", 8, 9, ""},
                 {"  ab  x", 0, 4, "ab"},     {"ÇĞİ", 1, 1, "Ğ"},   {"ABC", 2, 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(kesilenDeger(aktarimMetni(c.satir), c.bas, c.son), aktarimMetni(c.deger)) << c.satir << " " << c.bas << "-" << c.son;
}

TEST_F(TableTransferTest, InsertBindsQuotesAndTurkishLettersAndCountsFailuresApart)
{
    // X9 is taken beforehand, so the third line breaks the primary key while the lines around it
    // are good. The fourth must still be imported after that failure.
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('X9', 'var olan')"));
    const QStringList satirlar = {satir(QStringLiteral("A1"), aktarimMetni("Şükrü Çığ")),
                                  satir(QStringLiteral("B'2"), aktarimMetni("O'Neil \"Usta\"")),
                                  satir(QStringLiteral("X9"), QStringLiteral("tekrar")),
                                  satir(QStringLiteral("C3"), QString())};
    ScriptedPort port;
    AktarimSayaclari s;
    QStringList olaylar;
    // The default is given with blanks around it, to show that it is trimmed like a value cut from
    // the line.
    ASSERT_TRUE(iceAktar(m_db, kartAktarimi(IslemTuru::Ekle, QStringLiteral(" 0 ")), satirlar, port, s,
                         [&olaylar](const QString& d) { olaylar << d; }));
    EXPECT_EQ(s.yeni, 3);
    EXPECT_EQ(s.guncelleme, 0);
    EXPECT_EQ(s.hatali, 1);
    ASSERT_EQ(s.hatalar.size(), 1);
    // Lines are numbered from 1, and the failed one is kept together with its text and the reason.
    EXPECT_EQ(s.hatalar[0].satirNo, 3);
    EXPECT_EQ(s.hatalar[0].satir, satirlar[2]);
    EXPECT_FALSE(s.hatalar[0].neden.isEmpty());
    // Each message carries the running count of its own kind, not the line number: the fourth line
    // reports the third new record, because the third line was counted as a failure.
    EXPECT_EQ(olaylar, (QStringList{aktarimMetni("Yeni Kayıt :1"), aktarimMetni("Yeni Kayıt :2"), aktarimMetni("Hatalı Kayıt :1"), aktarimMetni("Yeni Kayıt :3")}));
    // The empty name took the default, trimmed; the stored row kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT KOD, ADI FROM AKT_KART ORDER BY KOD")),
              (std::vector<std::string>{"A1|Şükrü Çığ", "B'2|O'Neil \"Usta\"", "C3|0", "X9|var olan"}));
    // An insert asks for both rights, first E and then D, and does so once for the whole import:
    // two questions for four lines.
    EXPECT_EQ(port.rightsAsked, (QStringList{QStringLiteral("s012/E"), QStringLiteral("s012/D")}));
}

TEST_F(TableTransferTest, UpdateSetsEveryMarkedFieldByTheKeyWithoutTheDefault)
{
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('A1', 'eski')"));
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('B2', 'eski')"));
    ScriptedPort port;
    AktarimSayaclari s;
    // Three outcomes in one run: A1 comes with an empty name, B2 with a new one, and Z9 has no
    // stored row. A default of "0" is set, so an update that used it would leave "A1|0".
    ASSERT_TRUE(iceAktar(m_db, kartAktarimi(IslemTuru::Guncelle, QStringLiteral("0")),
                         {satir(QStringLiteral("A1"), QString()), satir(QStringLiteral("B2"), aktarimMetni("yeni ğ")),
                          satir(QStringLiteral("Z9"), QStringLiteral("yok"))},
                         port, s));
    EXPECT_EQ(s.guncelleme, 2);
    EXPECT_EQ(s.yeni, 0);
    EXPECT_EQ(s.hatali, 1); // no row of that key: not counted as an update
    // The empty name is written over 'eski' as an empty text. Leaving the old value or putting in
    // the default would both show here, and Z9 has not been added.
    EXPECT_EQ(rows(QStringLiteral("SELECT KOD, ADI FROM AKT_KART ORDER BY KOD")),
              (std::vector<std::string>{"A1|", "B2|yeni ğ"}));
}

TEST_F(TableTransferTest, UpdateOrInsertGivesEachLineItsOwnValues)
{
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('A1', 'eski 1')"));
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('B2', 'eski 2')"));
    ScriptedPort port;
    AktarimSayaclari s;
    QStringList olaylar;
    // Two updates in a row followed by an insert: a value kept from the line before would give B2
    // the name of A1, and C3 must go in as a new row after updates have run.
    ASSERT_TRUE(iceAktar(m_db, kartAktarimi(IslemTuru::VarsaGuncelleYoksaEkle),
                         {satir(QStringLiteral("A1"), QStringLiteral("bir")), satir(QStringLiteral("B2"), QStringLiteral("iki")),
                          satir(QStringLiteral("C3"), QStringLiteral("yeni"))},
                         port, s, [&olaylar](const QString& d) { olaylar << d; }));
    EXPECT_EQ(s.guncelleme, 2);
    EXPECT_EQ(s.yeni, 1);
    EXPECT_EQ(s.hatali, 0);
    EXPECT_EQ(olaylar, (QStringList{aktarimMetni("Güncelleme :1"), aktarimMetni("Güncelleme :2"), aktarimMetni("Yeni Kayıt :1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT KOD, ADI FROM AKT_KART ORDER BY KOD")),
              (std::vector<std::string>{"A1|bir", "B2|iki", "C3|yeni"}));
}

TEST_F(TableTransferTest, SkippingTheFirstLineOfAOneLineFileOrAnEmptyFileImportsNothing)
{
    // With the first line skipped, one line leaves nothing to import, and an empty list has no
    // first line to skip. Both count as success with all three counters at 0.
    for (const QStringList& satirlar : {QStringList{satir(QStringLiteral("A1"), QStringLiteral("x"))}, QStringList{}}) {
        IceAktarim is = kartAktarimi(IslemTuru::Ekle);
        is.ilkSatiriAtla = true;
        ScriptedPort port;
        AktarimSayaclari s;
        EXPECT_TRUE(iceAktar(m_db, is, satirlar, port, s));
        EXPECT_EQ(s.yeni + s.guncelleme + s.hatali, 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AKT_KART")).toInt(), 0);
}

TEST_F(TableTransferTest, BadPositionsAMissingKeyOrAMissingRightStopBeforeAnyLine)
{
    const QString anahtarYok = aktarimMetni("Anahtar Alanı Seçilmemiş. İşlem Devam Edilemez");
    struct Durum {
        const char* ad;
        // Spoils one thing in a job that is otherwise valid, so the refusal can have no other
        // cause.
        std::function<void(IceAktarim&)> boz;
        QSet<QChar> refused;
        const char* uyari; // part of the warning; empty: no warning (a right refused)
    };
    // An empty start means the field is not marked, which is why clearing all starts gives the
    // warning about nothing being marked. A start with an empty end is a bad position instead, and
    // the warning names the field. The "3" comes before the start of ADI at 5. The letters D and E
    // are the two rights an import asks for; refusing either one stops it.
    const std::vector<Durum> cases = {
        {"letters", [](IceAktarim& i) { i.yerlesim[1].baslangic = QStringLiteral("a"); }, {}, "ADI"},
        {"empty end", [](IceAktarim& i) { i.yerlesim[1].bitis.clear(); }, {}, "ADI"},
        {"negative", [](IceAktarim& i) { i.yerlesim[0].baslangic = QStringLiteral("-1"); }, {}, "KOD"},
        {"end before start", [](IceAktarim& i) { i.yerlesim[1].bitis = QStringLiteral("3"); }, {}, "ADI"},
        {"nothing marked", [](IceAktarim& i) { for (auto& y : i.yerlesim) y.baslangic.clear(); }, {}, "işaretlenmemiş"},
        {"no key", [](IceAktarim& i) { i.anahtarAlan.clear(); }, {}, "Anahtar Alanı Seçilmemiş"},
        {"key not marked", [](IceAktarim& i) { i.yerlesim[0].baslangic.clear(); i.anahtarAlan = QStringLiteral("KOD"); },
         {}, "Anahtar alan"},
        {"no change right", [](IceAktarim&) {}, {QChar(u'D')}, ""},
        {"no add right", [](IceAktarim&) {}, {QChar(u'E')}, ""},
    };
    for (const Durum& c : cases) {
        IceAktarim is = kartAktarimi(IslemTuru::Guncelle);
        c.boz(is);
        ScriptedPort port;
        port.refused = c.refused;
        AktarimSayaclari s;
        // A leftover count from an earlier run: the counters must be cleared even when the import
        // is turned down.
        s.yeni = 99;
        EXPECT_FALSE(iceAktar(m_db, is, {satir(QStringLiteral("A1"), QStringLiteral("x"))}, port, s)) << c.ad;
        EXPECT_EQ(s.yeni + s.guncelleme + s.hatali, 0) << c.ad;
        // The first character tells the cases apart. An empty text marks a refused right, where
        // the import adds no warning of its own to the port.
        if (*c.uyari) {
            ASSERT_EQ(port.warnings.size(), 1) << c.ad;
            EXPECT_TRUE(port.warnings[0].second.contains(aktarimMetni(c.uyari))) << c.ad << ": " << port.warnings[0].second.toStdString();
        } else {
            EXPECT_TRUE(port.warnings.isEmpty()) << c.ad;
        }
    }
    {
        IceAktarim is = kartAktarimi(IslemTuru::VarsaGuncelleYoksaEkle);
        // The update-or-insert mode needs the key as well, since it looks for the stored row
        // first. Here the warning is compared as a whole, not in part.
        is.anahtarAlan.clear();
        ScriptedPort port;
        AktarimSayaclari s;
        EXPECT_FALSE(iceAktar(m_db, is, {satir(QStringLiteral("A1"), QStringLiteral("x"))}, port, s));
        EXPECT_EQ(port.warningTexts(), QStringList{anahtarYok});
    }
    // The table was empty from the start, so a row here would come from a refused job, such as the
    // last one, whose mode would have added A1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AKT_KART")).toInt(), 0);
}

TEST_F(TableTransferTest, FilesAreReadAsUtf8OrElseWindows1254)
{
    const QString metin = aktarimMetni("KOD1 Çağlayan Şişli\nKOD2 İğdır Ölüdeniz\n");
    // The same two lines in three forms. The byte order mark and the CR must not end up in a line,
    // and the final line end must not add an empty third one. The Windows-1254 bytes cannot pass
    // for UTF-8: Ç is the single byte C7, which UTF-8 would need to see followed by a continuation
    // byte, and an "a" follows.
    const struct {
        const char* ad;
        QByteArray bayt;
    } cases[] = {
        {"utf8", metin.toUtf8()},
        {"utf8 bom crlf", QByteArray("\xEF\xBB\xBF") + QString(metin).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8()},
        {"1254", QStringEncoder("windows-1254").encode(metin)},
    };
    for (const auto& c : cases) {
        const QString dosya = yol("oku.txt");
        yaz(dosya, c.bayt);
        EXPECT_EQ(metinSatirlari(dosya), (QStringList{aktarimMetni("KOD1 Çağlayan Şişli"), aktarimMetni("KOD2 İğdır Ölüdeniz")})) << c.ad;
    }
    EXPECT_THROW(metinSatirlari(yol("yok.txt")), DatabaseError);
}

TEST_F(TableTransferTest, AnExportedTableImportsBackIntoTheSameRows)
{
    exec(QStringLiteral("INSERT INTO AKT_HAREKET VALUES (1, 'K1', 12.5, DATE '2026-03-05', ?)"), {aktarimMetni("açıklama 'bir'")});
    // A negative amount below one, a double quote and Turkish letters: values that lose their
    // sign, their padding or their letters if either direction handles them wrongly.
    exec(QStringLiteral("INSERT INTO AKT_HAREKET VALUES (2, ?, -0.29, DATE '2026-12-31', NULL)"), {aktarimMetni("Ğİ\"")});
    exec(QStringLiteral("INSERT INTO AKT_HAREKET VALUES (3, NULL, NULL, NULL, 'x')"));
    const auto once = rows(QStringLiteral("SELECT * FROM AKT_HAREKET ORDER BY SIRA"));
    const QString dosya = yol("geri.txt");
    ASSERT_EQ(disaAktar(m_db, QStringLiteral("AKT_HAREKET"),
                        {QStringLiteral("SIRA"), QStringLiteral("KOD"), QStringLiteral("TUTAR"), QStringLiteral("TARIH")},
                        Ayirici::Bosluk, dosya),
              3);
    // The exported columns are overwritten, so rows equal to the first reading can only have come
    // from the file. ACIKLAMA was not exported and is left as it is; the import must not touch it.
    exec(QStringLiteral("UPDATE AKT_HAREKET SET KOD = 'bozuk', TUTAR = 99, TARIH = DATE '2000-01-01'"));

    // Widths 11, 10, 17, 10, each followed by one blank.
    IceAktarim is;
    is.tablo = QStringLiteral("AKT_HAREKET");
    is.islem = IslemTuru::Guncelle;
    is.anahtarAlan = QStringLiteral("SIRA");
    // The export writes the field names as its first line, and read as data that line would have
    // "SIRA" for its key.
    is.ilkSatiriAtla = true;
    // Each field starts one blank after the end of the one before: SIRA takes 0 to 10, the blank
    // is at 11, KOD runs 12 to 21, TUTAR 23 to 39 and TARIH 41 to 50.
    is.yerlesim = {{QStringLiteral("SIRA"), QStringLiteral("0"), QStringLiteral("10"), {}},
                   {QStringLiteral("KOD"), QStringLiteral("12"), QStringLiteral("21"), {}},
                   {QStringLiteral("TUTAR"), QStringLiteral("23"), QStringLiteral("39"), {}},
                   {QStringLiteral("TARIH"), QStringLiteral("41"), QStringLiteral("50"), {}}};
    ScriptedPort port;
    AktarimSayaclari s;
    ASSERT_TRUE(iceAktar(m_db, is, metinSatirlari(dosya), port, s));
    EXPECT_EQ(s.guncelleme, 3) << (s.hatalar.isEmpty() ? std::string() : s.hatalar[0].neden.toStdString());
    // NULL went out as blanks and came back as NULL for the number and the
    // date, as the empty text for the text field.
    auto sonra = rows(QStringLiteral("SELECT * FROM AKT_HAREKET ORDER BY SIRA"));
    EXPECT_EQ(sonra[0], once[0]);
    EXPECT_EQ(sonra[1], once[1]);
    EXPECT_EQ(sonra[2], "3||<null>|<null>|x");
    EXPECT_EQ(once[2], "3|<null>|<null>|<null>|x");
}

// ---- guarded tables, password fields, large files ----

TEST_F(TableTransferTest, GuardedTablesAndPasswordFieldsAreNeitherOfferedNorMovedByName)
{
    // A stored right makes the comparison at the end meaningful: a changed or deleted row would
    // show as well as an added one.
    exec(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('AHMET', 'E', 's012')"));
    const QStringList tablolar = kullaniciTablolari(m_db);
    // An ordinary table must be in the list, otherwise the absences checked next would also hold
    // for an empty list.
    ASSERT_TRUE(tablolar.contains(QStringLiteral("CARI_BASLIK")));
    for (const char* ad : {"USERS", "USER_RIGHT", "USER_LOGIN_FAILURE", "EFATURA_ARSIV_TANIMLAR", "FIRMA"})
        EXPECT_FALSE(tablolar.contains(QString::fromLatin1(ad))) << ad;
    const QList<TabloAlani> cari = tabloAlanlari(m_db, QStringLiteral("CARI_BASLIK"));
    EXPECT_FALSE(cari.isEmpty());
    EXPECT_FALSE(std::any_of(cari.begin(), cari.end(), [](const TabloAlani& a) { return a.ad == QStringLiteral("WEB_SIFRE"); }));

    const QString kaynak = yol("hak.txt");
    // The lines fit the USER_RIGHT layout used below: the name in 0 to 9, one letter at 10, the
    // place in 11 to 14. Let through, the first would give MEHMET a right, so the refusal cannot
    // be put down to a file that does not fit.
    yaz(kaynak, "MEHMET    Es012\nAHMET     Ds012\n");
    // Reads both tables before and after the attempts, so that a change made by any of the cases
    // is found in one comparison.
    const auto onceki = [this] {
        return std::vector{rows(QStringLiteral("SELECT * FROM USER_RIGHT ORDER BY USERNAME, YER, HAK")),
                           rows(QStringLiteral("SELECT CARIKOD, WEB_SIFRE FROM CARI_BASLIK ORDER BY CARIKOD"))};
    };
    const auto once = onceki();
    const struct {
        const char* tablo;
        const char* alan; // the field refused, or the table when empty
        std::vector<AlanYerlesimi> yerlesim;
    } cases[] = {
        {"USER_RIGHT", "", {{QStringLiteral("USERNAME"), QStringLiteral("0"), QStringLiteral("9"), {}},
                            {QStringLiteral("HAK"), QStringLiteral("10"), QStringLiteral("10"), {}},
                            {QStringLiteral("YER"), QStringLiteral("11"), QStringLiteral("14"), {}}}},
        {"USERS", "", {{QStringLiteral("USERNAME"), QStringLiteral("0"), QStringLiteral("9"), {}}}},
        {"EFATURA_ARSIV_TANIMLAR", "", {{QStringLiteral("SIFRE"), QStringLiteral("0"), QStringLiteral("9"), {}}}},
        {"CARI_BASLIK", "WEB_SIFRE", {{QStringLiteral("CARIKOD"), QStringLiteral("0"), QStringLiteral("9"), {}},
                                      {QStringLiteral("WEB_SIFRE"), QStringLiteral("10"), QStringLiteral("14"), {}}}},
    };
    for (const auto& c : cases) {
        // The refusal has to name what it is about: the field where only a field is closed, as in
        // CARI_BASLIK, and the table otherwise.
        const QString ad = QString::fromLatin1(*c.alan ? c.alan : c.tablo);
        IceAktarim is;
        is.tablo = QString::fromLatin1(c.tablo);
        is.islem = IslemTuru::Ekle;
        is.yerlesim = QList<AlanYerlesimi>(c.yerlesim.begin(), c.yerlesim.end());
        ScriptedPort port;
        AktarimSayaclari s;
        try {
            dosyadanAktar(m_db, is, kaynak, port, s);
            ADD_FAILURE() << c.tablo << ": imported";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(ad)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(aktarimMetni("aktarılamaz"))) << e.message().toStdString();
        }
        // The job is refused as a whole, not line by line: no line is counted as failed either.
        EXPECT_EQ(s.yeni + s.hatali, 0) << c.tablo;

        const QString hedef = yol("disari.txt");
        // The path is shared by the cases, so a file left by an earlier one would spoil the check
        // that a refused export creates none.
        QFile::remove(hedef);
        QStringList alanlar;
        for (const AlanYerlesimi& y : c.yerlesim)
            alanlar << y.alan;
        try {
            disaAktar(m_db, is.tablo, alanlar, Ayirici::Bosluk, hedef);
            ADD_FAILURE() << c.tablo << ": exported";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(ad)) << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(hedef)) << c.tablo;
    }
    EXPECT_EQ(onceki(), once);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USER_RIGHT WHERE USERNAME = 'MEHMET'")).toInt(), 0);
}

TEST_F(TableTransferTest, AnImportFileOverTheLimitIsRefusedBeforeItIsRead)
{
    const QString dosya = yol("buyuk.txt");
    QByteArray bayt;
    // Five characters of code and "ad" padded to 15, plus the line end, make 16 bytes; 64 such
    // lines make 1024. The size is asserted below because the limits of 1023 and 1024 rest on it.
    for (int i = 0; i < 64; ++i)
        bayt += satir(QStringLiteral("K%1").arg(i), QStringLiteral("ad")).leftJustified(15).toUtf8() + '\n'; // 16 bytes a line
    yaz(dosya, bayt);
    ASSERT_EQ(QFileInfo(dosya).size(), 1024);
    ScriptedPort port;
    AktarimSayaclari s;
    try {
        // One byte under the size of the file is the closest limit that must refuse it. A limit of
        // this size is worded in bytes, while the program's own is worded in MB.
        dosyadanAktar(m_db, kartAktarimi(IslemTuru::Ekle), dosya, port, s, {}, 1023);
        ADD_FAILURE() << "a file over the limit was imported";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), aktarimMetni("Dosya çok büyük: en fazla 1023 bayt aktarılabilir"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AKT_KART")).toInt(), 0);

    // A file of the limit exactly is read, and every line stored.
    ASSERT_TRUE(dosyadanAktar(m_db, kartAktarimi(IslemTuru::Ekle), dosya, port, s, {}, 1024));
    EXPECT_EQ(s.yeni, 64);
    EXPECT_EQ(s.hatali, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT KOD, ADI FROM AKT_KART WHERE KOD IN ('K0', 'K63') ORDER BY KOD")),
              (std::vector<std::string>{"K0|ad", "K63|ad"}));

    // The program's own limit, on a file that takes no room on the disc.
    const QString seyrek = yol("seyrek.txt");
    {
        QFile f(seyrek);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kEnBuyukAktarimDosyasi + 1));
    }
    try {
        // The constructor itself refuses the file, before a line has been asked for.
        SatirOkuyucu okuyucu(seyrek);
        ADD_FAILURE() << "a file over 200 MB was opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), aktarimMetni("Dosya çok büyük: en fazla 200 MB aktarılabilir"));
    }
}

TEST_F(TableTransferTest, TheReaderGivesTheSameLinesWhereverItsPiecesEnd)
{
    // Two-byte letters, CR LF and LF, an empty line and a last line without
    // its end.
    const QString metin = aktarimMetni("ÇĞİ öşü\r\n\nKOD1 İğdır\nAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\nson şÜ");
    const QStringList beklenen{aktarimMetni("ÇĞİ öşü"), QString(), aktarimMetni("KOD1 İğdır"),
                               QString(64, QLatin1Char('A')), aktarimMetni("son şÜ")};
    // The mark at the start of the second form must not reach the first line. The third form has
    // one byte for each letter, so its pieces end at other places in the text.
    const struct {
        const char* ad;
        QByteArray bayt;
    } kodlamalar[] = {
        {"utf8", metin.toUtf8()},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF") + metin.toUtf8()},
        {"1254", QStringEncoder("windows-1254").encode(metin)},
    };
    for (const auto& k : kodlamalar) {
        const QString dosya = yol("parca.txt");
        yaz(dosya, k.bayt);
        // The small pieces end in awkward places. In UTF-8 without the mark, the first line has İ
        // at bytes 4 and 5, CR at 13 and LF at 14: a piece of 5 ends in the middle of İ, and
        // pieces of 7 put CR and LF in different pieces. The last size takes the whole file at
        // once.
        for (const qint64 parca : {4, 5, 7, 13, 1 << 16}) {
            SatirOkuyucu okuyucu(dosya, kEnBuyukAktarimDosyasi, parca);
            QStringList okunan;
            QString satir;
            while (okuyucu.sonraki(satir))
                okunan << satir;
            EXPECT_EQ(okunan, beklenen) << k.ad << " " << parca;
        }
    }
    // Windows-1254 whose one letter is its last byte: "Ü" would start a
    // UTF-8 pair that the end of the file cuts off.
    const QString sonHarf = yol("sonharf.txt");
    yaz(sonHarf, QByteArray("KOD1\nGU\xDC"));
    EXPECT_EQ(metinSatirlari(sonHarf), (QStringList{QStringLiteral("KOD1"), aktarimMetni("GUÜ")}));

    // A line with no end in sight is refused, not held whole.
    const QString uzun = yol("uzun.txt");
    // The long line comes second, to show that the limit is met while reading: the file opens and
    // its first line is still given out.
    yaz(uzun, QByteArray("ilk\n") + QByteArray(kEnUzunAktarimSatiri + 2, 'x'));
    SatirOkuyucu okuyucu(uzun);
    QString satir;
    ASSERT_TRUE(okuyucu.sonraki(satir));
    EXPECT_THROW(okuyucu.sonraki(satir), DatabaseError);
}

TEST_F(TableTransferTest, AFileThatIsNoTextIsRefusedByItsLineBeforeAnythingIsAsked)
{
    // A good line before the bad one gives the refusal a number other than 1 to get right, and its
    // Turkish letters are valid UTF-8, which the message must name as the encoding.
    const QByteArray iyi = satir(QStringLiteral("K1"), aktarimMetni("Çağlayan")).toUtf8() + '\n';
    QByteArray rastgele(1 << 16, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator tohumlu(98);
    for (char& b : rastgele)
        b = char(tohumlu.bounded(256));
    const struct {
        const char* ad;
        QByteArray bayt;
        const char* hata; // nullptr: any refusal ("Dosya metin değil: " and the line)
    } cases[] = {
        {"NUL in UTF-8", iyi + iyi + QByteArray("K3   a\0b\n", 9), "3. satırda NUL karakteri var (dosya UTF-8 olarak okundu)"},
        {"a control character", iyi + "K2   a\x01" "b\n", "2. satırda U+0001 denetim karakteri var (dosya UTF-8 olarak okundu)"},
        {"the replacement mark in UTF-8", iyi + "K2   a\xEF\xBF\xBD\n", "2. satırda geçersiz bayt dizisi var (dosya UTF-8 olarak okundu)"},
        {"a byte Windows-1254 leaves undefined", QByteArray("K1   \xDC\nK2   \x81\n"),
         "2. satırda U+0081 denetim karakteri var (dosya Windows-1254 olarak okundu)"},
        {"random bytes", rastgele, nullptr},
    };
    for (const auto& c : cases) {
        const QString dosya = yol("ikili.txt");
        yaz(dosya, c.bayt);
        ScriptedPort port;
        AktarimSayaclari s;
        try {
            dosyadanAktar(m_db, kartAktarimi(IslemTuru::Ekle), dosya, port, s);
            ADD_FAILURE() << c.ad << ": imported";
        } catch (const DatabaseError& e) {
            const QString beklenen = c.hata ? aktarimMetni("Dosya metin değil: ") + aktarimMetni(c.hata) + QLatin1Char('.')
                                            : QString();
            if (c.hata)
                EXPECT_EQ(e.message(), beklenen) << c.ad;
            else
                EXPECT_TRUE(e.message().contains(QRegularExpression(aktarimMetni("^Dosya metin değil: \\d+\\. satırda "))))
                    << c.ad << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(port.questions.isEmpty()) << c.ad;
        // The good lines in front of the bad one are not stored either: the whole file is checked
        // before the first write.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AKT_KART")).toInt(), 0) << c.ad;
    }
}

TEST_F(TableTransferTest, AnImportAsksWithTheRowCountAndWritesOnlyOnYes)
{
    // Tab and form feed are text: old fixed-column reports carry them.
    const QString dosya = yol("sayi.txt");
    // The form feed takes the first column of the last line: columns 0 to 4 hold it, "K2" and two
    // blanks, and trimming removes all but "K2". The tab lies inside the name, where trimming does
    // not reach, so it has to be stored.
    yaz(dosya, "BASLIK\n" + satir(QStringLiteral("K1"), QStringLiteral("bir\tiki")).toUtf8() + "\n" +
                   "\fK2  iki\r\n");
    IceAktarim is = kartAktarimi(IslemTuru::Ekle);
    is.ilkSatiriAtla = true;
    // The file has three lines; the count leaves out the skipped title, and the question must show
    // the same 2.
    EXPECT_EQ(aktarilacakSatir(dosya, true), 2);
    // The answer "no" comes first on purpose. Had that run written anything, the keys would be
    // taken and the "yes" run could not count 2 new records.
    for (const bool evet : {false, true}) {
        ScriptedPort port;
        port.answer = evet;
        AktarimSayaclari s;
        EXPECT_EQ(dosyadanAktar(m_db, is, dosya, port, s), evet);
        EXPECT_EQ(port.questions, QStringList{aktarimMetni("AKT_KART tablosuna 2 satır aktarılacak. Devam edilsin mi?")});
        EXPECT_EQ(s.yeni, evet ? 2 : 0);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT KOD, ADI FROM AKT_KART ORDER BY KOD")),
              (std::vector<std::string>{"K1|bir\tiki", "K2|iki"}));

    // A file with no line to write says so instead of asking.
    const QString bos = yol("bos.txt");
    yaz(bos, "BASLIK\n");
    ScriptedPort port;
    AktarimSayaclari s;
    // Only the title is there and it is skipped. Unlike iceAktar, which takes an empty list as a
    // success, the import from a file returns false here and warns.
    EXPECT_FALSE(dosyadanAktar(m_db, is, bos, port, s));
    EXPECT_TRUE(port.questions.isEmpty());
    EXPECT_EQ(port.warningTexts(), QStringList{aktarimMetni("Dosyada aktarılacak satır yok.")});
}

TEST_F(TableTransferTest, FailedLinesAreAllCountedButListedUpToABound)
{
    exec(QStringLiteral("INSERT INTO AKT_KART VALUES ('X9', 'var olan')"));
    QStringList satirlar;
    // Five lines more than the list holds, all failing on the same key, so the counter and the
    // length of the list must part.
    for (int i = 0; i < kListelenenHataliSatir + 5; ++i)
        satirlar << satir(QStringLiteral("X9"), QStringLiteral("tekrar")); // the key taken
    ScriptedPort port;
    AktarimSayaclari s;
    ASSERT_TRUE(iceAktar(m_db, kartAktarimi(IslemTuru::Ekle), satirlar, port, s));
    EXPECT_EQ(s.hatali, kListelenenHataliSatir + 5);
    EXPECT_EQ(s.hatalar.size(), kListelenenHataliSatir);
    // The list keeps the first failures, not the latest. Every line fails and numbering starts at
    // 1, so the last one listed has the number of the bound itself.
    EXPECT_EQ(s.hatalar.last().satirNo, kListelenenHataliSatir);
}

// ---- the window ----

class TableTransferFormTest : public TableTransferTest {};

TEST_F(TableTransferFormTest, MarkingColumnsWithTheMouseAndImportingThroughTheWindow)
{
    MessageRecorder messages;
    const QString dosya = yol("form.txt");
    QByteArray icerik;
    for (int i = 1; i <= 12; ++i)
        icerik += satir(QStringLiteral("K%1").arg(i), aktarimMetni("Ürün %1 çğış").arg(i)).toUtf8() + "\n";
    icerik += satir(QStringLiteral("K1"), QStringLiteral("tekrar")).toUtf8() + "\n";
    yaz(dosya, icerik);

    TF_Import_Export form(m_db);
    // The mouse events below are aimed at points in the grid's viewport, so the window must be
    // wide enough to show column 24.
    form.resize(1366, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.PageControl1->currentIndex(), 1);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Export "));
    EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Import"));
    EXPECT_TRUE(form.Islemler[2]->isChecked());

    // One call selects the table for both pages: the export list moves to it and its fields are
    // ticked, and the import grid gets a row for each field.
    form.tabloSec(QStringLiteral("AKT_KART"));
    EXPECT_EQ(form.ExportTablolar->currentItem()->text(), QStringLiteral("AKT_KART"));
    EXPECT_EQ(form.AlanGrid->rowCount(), 2);
    // Column 3 reads 1 for KOD, which is declared NOT NULL, and 0 for ADI, which may be empty.
    EXPECT_EQ(form.AlanGrid->item(0, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(form.AlanGrid->item(1, 3)->text(), QStringLiteral("0"));
    EXPECT_EQ(form.ExportAlanlar->item(1)->checkState(), Qt::Checked);

    // Quotes around the path are accepted. Setting the text is enough to load the file into the
    // character grid; no button is pressed.
    form.ImportDosya->setText(QLatin1Char('"') + dosya + QLatin1Char('"'));
    const QAbstractItemModel* m = form.KarakterGrid->model();
    ASSERT_EQ(m->columnCount(), 300);
    // Thirteen lines of the file and, above them, the row with the column numbers. Line n of the
    // file is therefore row n of the model.
    EXPECT_EQ(m->rowCount(), 14);
    // The number row shows the last two digits: 9 stays "9", but 105 becomes "05" and 299 becomes
    // "99".
    const struct {
        int sutun;
        const char* metin;
    } numaralar[] = {{0, "0"}, {9, "9"}, {99, "99"}, {100, "00"}, {105, "05"}, {299, "99"}};
    for (const auto& n : numaralar)
        EXPECT_EQ(m->index(0, n.sutun).data().toString(), QString::fromUtf8(n.metin)) << n.sutun;
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("K"));
    EXPECT_EQ(m->index(1, 5).data().toString(), aktarimMetni("Ü"));

    // Press on column 0, release on column 4 for KOD; then ADI 5 to 24.
    auto isaretle = [&](int alan, int bas, int son) {
        // The columns marked go to the field whose row is current, so the row has to be chosen
        // before the mouse is pressed.
        form.AlanGrid->setCurrentCell(alan, 0);
        QWidget* vp = form.KarakterGrid->viewport();
        const QPoint p1 = form.KarakterGrid->visualRect(m->index(1, bas)).center();
        const QPoint p2 = form.KarakterGrid->visualRect(m->index(1, son)).center();
        // Press and release alone make the range; no move is sent in between, so the end must be
        // taken from the point of release.
        QTest::mousePress(vp, Qt::LeftButton, {}, p1);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, p2);
    };
    isaretle(0, 0, 4);
    isaretle(1, 5, 24);
    EXPECT_EQ(form.AlanGrid->item(0, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(form.AlanGrid->item(0, 2)->text(), QStringLiteral("4"));
    EXPECT_EQ(form.AlanGrid->item(1, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(form.AlanGrid->item(1, 2)->text(), QStringLiteral("24"));

    form.Islemler[0]->setChecked(true); // "Ekle"
    form.BtnDosyayiAktar->click();
    EXPECT_EQ(form.sayaclar().yeni, 12);
    EXPECT_EQ(form.sayaclar().hatali, 1);
    // The last line failed: the first panel keeps the last event.
    EXPECT_EQ(form.Durum->text(), aktarimMetni("Hatalı Kayıt :1"));
    // The total keeps all three counts side by side, unlike the panel above, which shows just the
    // latest event.
    EXPECT_EQ(form.Toplam->text(), aktarimMetni("Yeni Kayıt :12   Güncelleme :0   Hatalı Kayıt :1"));
    // The failed line is listed under its number in the file, counted from 1, without the row of
    // column numbers in the grid.
    EXPECT_TRUE(form.HataliSatirlar->toPlainText().startsWith(aktarimMetni("13. satır: ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADI FROM AKT_KART WHERE KOD = 'K7'")).toString(), aktarimMetni("Ürün 7 çğış"));
    // A line that fails belongs in the list of failed lines; it must not raise an error message.
    EXPECT_TRUE(messages.errors.isEmpty());
    saveShot(&form, QStringLiteral("import_export_import.png"));

    // Export of the rows just imported, with the tab separator.
    form.PageControl1->setCurrentIndex(0);
    form.Ayiricilar[2]->setChecked(true);
    form.ExportDosya->setText(yol("disari.txt"));
    form.BtnDosyayaAktar->click();
    const QStringList disari = oku(yol("disari.txt")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and the 12 rows imported; the empty piece after the last line end is dropped by
    // the split.
    ASSERT_EQ(disari.size(), 13);
    EXPECT_EQ(disari[0], QStringLiteral("KOD       \t") + QStringLiteral("ADI").leftJustified(40) + QLatin1Char('\t'));
    EXPECT_EQ(form.Durum->text(), aktarimMetni("Aktarılan Kayıt :12"));
    saveShot(&form, QStringLiteral("import_export_export.png"));
}

TEST_F(TableTransferFormTest, TheWindowOffersNoGuardedTableAndTurnsAwayAFileOverTheLimit)
{
    MessageRecorder messages;
    const QString seyrek = yol("buyuk.txt");
    {
        QFile f(seyrek);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kEnBuyukAktarimDosyasi + 1)); // takes no room on the disc
    }
    TF_Import_Export form(m_db);
    for (QListWidget* liste : {form.ExportTablolar, form.ImportTablolar}) {
        // AKT_KART must be found in both lists, so that the missing names below are not just the
        // result of a list left empty.
        EXPECT_FALSE(liste->findItems(QStringLiteral("AKT_KART"), Qt::MatchExactly).isEmpty());
        for (const char* ad : {"USERS", "USER_RIGHT", "USER_LOGIN_FAILURE", "EFATURA_ARSIV_TANIMLAR", "FIRMA"})
            EXPECT_TRUE(liste->findItems(QString::fromLatin1(ad), Qt::MatchExactly).isEmpty()) << ad;
    }
    form.tabloSec(QStringLiteral("AKT_KART"));
    form.ImportDosya->setText(seyrek);
    EXPECT_EQ(form.KarakterGrid->model()->rowCount(), 1); // the column numbers only
    // KOD gets valid positions by hand, as there are no lines to mark with the mouse. With a
    // usable layout and the insert mode, it is the size of the file that turns the import down.
    form.AlanGrid->item(0, 1)->setText(QStringLiteral("0"));
    form.AlanGrid->item(0, 2)->setText(QStringLiteral("4"));
    form.Islemler[0]->setChecked(true);
    form.BtnDosyayiAktar->click();
    const QString cokBuyuk = aktarimMetni("Dosya çok büyük: en fazla 200 MB aktarılabilir");
    // The same message twice: once when the path is set and the preview tries to load the file,
    // once when the button starts the import.
    EXPECT_EQ(messages.errors, (QStringList{cokBuyuk, cokBuyuk})) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AKT_KART")).toInt(), 0);
}

TEST_F(TableTransferFormTest, ExportWithoutTheAddRightWritesNoFile)
{
    MessageRecorder messages;
    QStringList sorulan;
    // Refuses the add right E, grants any other, and notes what was asked. It holds a reference to
    // sorulan, so the check has to be taken out again before that list goes out of scope.
    setRightsCheck([&sorulan](const QString& kod, QChar harf) {
        sorulan << kod + QLatin1Char('/') + harf;
        return harf != QLatin1Char('E');
    });
    {
        TF_Import_Export form(m_db);
        form.tabloSec(QStringLiteral("AKT_KART"));
        form.ExportDosya->setText(yol("hak.txt"));
        form.BtnDosyayaAktar->click();
    }
    // The window is already gone at this point, and clearing the check keeps the refusal from
    // reaching later tests.
    setRightsCheck({});
    // An export asks for one right, once; the import asks for D as well.
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("s012/E")});
    // The right is checked before the file is opened, so a refusal does not even leave an empty
    // file behind.
    EXPECT_FALSE(QFile::exists(yol("hak.txt")));
}

} // namespace
} // namespace darvo::test
