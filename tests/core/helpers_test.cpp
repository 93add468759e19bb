#include "core/Helpers.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QNetworkInformation>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace darvo;
using namespace std::chrono_literals;

namespace {

// Failure messages show texts, not QString internals.
std::string S(const QString& text) { return text.toStdString(); }
std::string S(const QByteArray& bytes) { return bytes.toStdString(); }
std::string U(const char* utf8) { return utf8; }

Decimal D(const char* text)
{
    const auto d = Decimal::parse(text);
    if (!d)
        throw std::invalid_argument(std::string("bad test literal: ") + text);
    return *d;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Registry and ini values in their free-function form

class HelpersConfiguration : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = qgetenv("DARVO_CONFIG_DIR");
        hadPrevious = qEnvironmentVariableIsSet("DARVO_CONFIG_DIR");
        qputenv("DARVO_CONFIG_DIR", QFile::encodeName(dir.path()));
    }
    void TearDown() override
    {
        if (hadPrevious)
            qputenv("DARVO_CONFIG_DIR", previous);
        else
            qunsetenv("DARVO_CONFIG_DIR");
    }

    QTemporaryDir dir;
    QByteArray previous;
    bool hadPrevious = false;
};

TEST_F(HelpersConfiguration, ReachTheWorkstationsSettings)
{
    RegWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Activeyear"), QStringLiteral("2026"));
    EXPECT_EQ(S(Settings(dir.path()).activeYear()), "2026");
    EXPECT_EQ(S(RegReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Activeyear"))), "2026");
    EXPECT_EQ(S(RegReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Yok"))), "");

    // The program's ini is named by its bare name, in any case.
    IniWriteString(QStringLiteral("Darvo.ini"), QStringLiteral("Server"), QStringLiteral("1"), QStringLiteral("sunucu:"));
    EXPECT_EQ(S(Settings(dir.path()).rememberedServers().value(0)), "sunucu:");
    EXPECT_EQ(S(IniReadString(QStringLiteral("DARVO.INI"), QStringLiteral("Server"), QStringLiteral("1"))), "sunucu:");
    EXPECT_EQ(S(IniReadString(QStringLiteral("Darvo.ini"), QStringLiteral("Server"), QStringLiteral("9"),
                              QStringLiteral("yok"))),
              "yok");
    EXPECT_THROW(IniReadString(QStringLiteral("WIN.INI"), QStringLiteral("windows"), QStringLiteral("device")),
                 std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Fixed-width text

namespace {

struct PadCase {
    QString (*pad)(const QString&, int);
    const char* name;
    const char* text;
    int width;
    const char* expected;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name << "(\"" << c.text << "\", " << c.width << ")"; }

class HelpersPad : public testing::TestWithParam<PadCase> {};

} // namespace

TEST_P(HelpersPad, CutsOrFillsToTheWidth)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(c.pad(QString::fromUtf8(c.text), c.width)), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersPad, testing::Values(
    // Longer than the column: the first characters stay, never the last.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "12345", 3, "123"},
    PadCase{PadLeftZeros, "PadLeftZeros", "12345", 3, "123"},
    PadCase{PadRightSpaces, "PadRightSpaces", "12345", 3, "123"},
    // Exactly the width: unchanged.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "abc", 3, "abc"},
    PadCase{PadLeftZeros, "PadLeftZeros", "123", 3, "123"},
    PadCase{PadRightSpaces, "PadRightSpaces", "abc", 3, "abc"},
    // Shorter: filled on the proper side.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "42", 5, "   42"},
    PadCase{PadLeftZeros, "PadLeftZeros", "7", 7, "0000007"},
    PadCase{PadRightSpaces, "PadRightSpaces", "42", 5, "42   "},
    // Empty text: a blank (or zero) column.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "", 3, "   "},
    PadCase{PadLeftZeros, "PadLeftZeros", "", 2, "00"},
    PadCase{PadRightSpaces, "PadRightSpaces", "", 2, "  "},
    // Width 0 (a hidden item) and a bad negative width give nothing.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "abc", 0, ""},
    PadCase{PadLeftZeros, "PadLeftZeros", "abc", -1, ""},
    PadCase{PadRightSpaces, "PadRightSpaces", "abc", 0, ""},
    // Turkish letters are one column each.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "çğ", 4, "  çğ"},
    PadCase{PadRightSpaces, "PadRightSpaces", "ŞİŞLİ", 3, "ŞİŞ"},
    PadCase{PadRightSpaces, "PadRightSpaces", "ü", 3, "ü  "}));

TEST(HelpersPadding, WidestColumnTakesLongTexts)
{
    const QString text = QString(300, u'x');
    EXPECT_EQ(PadRightSpaces(text, 255), QString(255, u'x'));
    EXPECT_EQ(PadLeftSpaces(QStringLiteral("1"), 255), QString(254, u' ') + u'1');
}

namespace {

struct StripCase {
    const char* text;
    char c;
    const char* expected;
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << '"' << c.text << "\" without '" << c.c << '\''; }

class HelpersStrip : public testing::TestWithParam<StripCase> {};

} // namespace

TEST_P(HelpersStrip, RemovesEveryOccurrence)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(StripTrailingChar(QString::fromUtf8(c.text), QChar::fromLatin1(c.c))), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersStrip, testing::Values(
    StripCase{"1,234,567.50", ',', "1234567.50"},
    StripCase{"1234567.50", ',', "1234567.50"},
    StripCase{"\"ÇAY\"", '"', "ÇAY"},
    StripCase{",,,", ',', ""},
    StripCase{"", ',', ""}));

// ---------------------------------------------------------------------------
// Code page 857

namespace {

struct LetterCase {
    const char* letter;
    int code;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.letter << " -> " << c.code; }

class HelpersDosTurkish : public testing::TestWithParam<LetterCase> {};

} // namespace

TEST_P(HelpersDosTurkish, MapsEachTurkishLetter)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(ToDosTurkish(QString::fromUtf8(c.letter))), S(bytes({c.code})));
    EXPECT_EQ(S(ToDosTurkishIf(QString::fromUtf8(c.letter), true)), S(bytes({c.code})));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersDosTurkish, testing::Values(
    LetterCase{"ç", 135}, LetterCase{"Ç", 128},
    LetterCase{"ğ", 167}, LetterCase{"Ğ", 166},
    LetterCase{"ı", 141}, LetterCase{"İ", 'I'},
    LetterCase{"ö", 148}, LetterCase{"Ö", 153},
    LetterCase{"ş", 159}, LetterCase{"Ş", 'S'},
    LetterCase{"ü", 129}, LetterCase{"Ü", 154},
    // Plain i and I are ASCII and stay what they are.
    LetterCase{"i", 'i'}, LetterCase{"I", 'I'}));

TEST(HelpersDosTurkishText, WordsAndEverythingElse)
{
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("ŞİŞ"))), "SIS");
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("ığdır"))), S(bytes({141, 167, 'd', 141, 'r'})));
    // A slip line: control bytes, digits and punctuation go through as they are.
    const QString line = QStringLiteral("\x1b\x0f\rTOPLAM : 1,234.50 TL");
    EXPECT_EQ(S(ToDosTurkish(line)), S(line.toLatin1()));
    // Other letters the code page holds print as typed; the rest cannot.
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("kâğıt é î £"))),
              S(bytes({'k', 0x83, 167, 141, 't', ' ', 0x82, ' ', 0x8C, ' ', 0x9C})));
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("5 € 中"))), "5 ? ?");
    EXPECT_TRUE(ToDosTurkish(QString()).isEmpty());
}

TEST(HelpersDosTurkishText, UnmappedTextStaysTheSameText)
{
    const QString text = QStringLiteral("Çağrı Şİ ü");
    EXPECT_EQ(QString::fromUtf8(ToDosTurkishIf(text, false)), text);
}

namespace {

struct CharMapCase {
    const char* text;
    int base;
    std::vector<int> expected;
};
void PrintTo(const CharMapCase& c, std::ostream* os) { *os << '"' << c.text << "\" base " << c.base; }

class HelpersPrinterCharMap : public testing::TestWithParam<CharMapCase> {};

} // namespace

TEST_P(HelpersPrinterCharMap, UsesThePrintersOwnCodes)
{
    const auto& c = GetParam();
    QString expected;
    for (int code : c.expected)
        expected.append(QChar(static_cast<char16_t>(code)));
    EXPECT_EQ(S(PrinterCharMap(QString::fromUtf8(c.text), c.base)), S(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersPrinterCharMap, testing::Values(
    CharMapCase{"ğüşiıöç", 0, {0, 1, 2, 3, 4, 5, 6}},
    CharMapCase{"ĞÜŞİIÖÇ", 0, {0, 1, 2, 3, 4, 5, 6}},
    CharMapCase{"ğüşiıöç", 7, {7, 8, 9, 10, 11, 12, 13}},
    CharMapCase{"ĞÜŞİIÖÇ", 7, {7, 8, 9, 10, 11, 12, 13}},
    CharMapCase{"aBz 9", 0, {'a', 'b', 'z', ' ', '9'}},
    CharMapCase{"aBz 9", 7, {'A', 'B', 'Z', ' ', '9'}}));

// ---------------------------------------------------------------------------
// Amounts in words

namespace {

struct HundredsCase {
    int group;
    const char* expected;
};
void PrintTo(const HundredsCase& c, std::ostream* os) { *os << c.group; }

class HelpersHundreds : public testing::TestWithParam<HundredsCase> {};

} // namespace

TEST_P(HelpersHundreds, ReadsOneGroup)
{
    EXPECT_EQ(S(HundredsInWords(GetParam().group)), U(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersHundreds, testing::Values(
    HundredsCase{0, ""}, HundredsCase{1, "bir"}, HundredsCase{9, "dokuz"},
    HundredsCase{10, "on"}, HundredsCase{11, "onbir"}, HundredsCase{40, "kırk"},
    HundredsCase{66, "altmışaltı"}, HundredsCase{100, "yüz"}, HundredsCase{101, "yüzbir"},
    HundredsCase{110, "yüzon"}, HundredsCase{200, "ikiyüz"}, HundredsCase{234, "ikiyüzotuzdört"},
    HundredsCase{305, "üçyüzbeş"}, HundredsCase{999, "dokuzyüzdoksandokuz"}));

TEST(HelpersHundredsRange, RefusesMoreThanThreeDigits)
{
    EXPECT_THROW(HundredsInWords(1000), std::out_of_range);
    EXPECT_THROW(HundredsInWords(-1), std::out_of_range);
}

namespace {

struct NumberCase {
    const char* x;
    const char* expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.x; }

class HelpersNumber : public testing::TestWithParam<NumberCase> {};

} // namespace

TEST_P(HelpersNumber, ReadsGroupByGroup)
{
    EXPECT_EQ(S(NumberInWords(D(GetParam().x))), U(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersNumber, testing::Values(
    NumberCase{"0", ""}, NumberCase{"-3", ""}, NumberCase{"0.4", ""},
    NumberCase{"0.5", "bir"}, NumberCase{"2.5", "üç"},
    NumberCase{"100", "yüz"}, NumberCase{"1000", "bin"}, NumberCase{"1001", "binbir"},
    NumberCase{"1234", "binikiyüzotuzdört"}, NumberCase{"2000", "ikibin"},
    NumberCase{"11000", "onbirbin"}, NumberCase{"100000", "yüzbin"},
    NumberCase{"101000", "yüzbirbin"},
    // Only a thousands group of exactly 1 is "bin" alone; every larger
    // group reads its "bir".
    NumberCase{"1000000", "birmilyon"}, NumberCase{"1001000", "birmilyonbin"},
    NumberCase{"2000000", "ikimilyon"}, NumberCase{"1000000000", "birmilyar"},
    NumberCase{"3000000000", "üçmilyar"}, NumberCase{"1000000000000", "birtrilyon"},
    NumberCase{"999999999999999",
               "dokuzyüzdoksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyon"
               "dokuzyüzdoksandokuzbindokuzyüzdoksandokuz"}));

TEST(HelpersNumberRange, RefusesMoreThanFifteenDigits)
{
    // Cutting the leading digits off would read 10^15 as nothing at all.
    EXPECT_THROW(NumberInWords(D("1000000000000000")), std::overflow_error);
    EXPECT_THROW(NumberInWords(D("999999999999999.5")), std::overflow_error);
}

namespace {

struct AmountCase {
    const char* amount;
    const char* currency;
    const char* subunit;
    const char* expected;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.amount << " " << c.currency << "/" << c.subunit; }

class HelpersAmount : public testing::TestWithParam<AmountCase> {};

} // namespace

TEST_P(HelpersAmount, WritesTheAmountInWords)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(AmountInWords(0, QString::fromUtf8(c.currency), QString::fromUtf8(c.subunit), D(c.amount))),
              U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersAmount, testing::Values(
    AmountCase{"0", "TL", "Krs", ""},
    AmountCase{"0.00", "TL", "Krs", ""},
    AmountCase{"1", "TL", "Krs", "Bir TL"},
    AmountCase{"10", "TL", "Krs", "On TL"},
    AmountCase{"11", "TL", "Krs", "Onbir TL"},
    AmountCase{"100", "TL", "Krs", "Yüz TL"},
    AmountCase{"101", "TL", "Krs", "Yüzbir TL"},
    AmountCase{"1000", "TL", "Krs", "Bin TL"},
    AmountCase{"1001", "TL", "Krs", "Binbir TL"},
    AmountCase{"1000000", "TL", "Krs", "Birmilyon TL"},
    AmountCase{"1234567.89", "TL", "Krs", "Birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi TL seksendokuz Krs"},
    AmountCase{"1234.56", "TL", "Krs", "Binikiyüzotuzdört TL ellialtı Krs"},
    AmountCase{"0.50", "TL", "Krs", "Elli Krs"},
    AmountCase{"0.01", "TL", "Krs", "Bir Krs"},
    AmountCase{"7.10", "TL", "Krs", "Yedi TL on Krs"},
    // Only a to z are capitalised: a capital dotted İ or Ü never appears.
    AmountCase{"2000000", "TL", "Krs", "Ikimilyon TL"},
    AmountCase{"3", "TL", "Krs", "üç TL"},
    AmountCase{"4.25", "TL", "Krs", "Dört TL yirmibeş Krs"},
    // Negative amounts have no words, whatever their parts.
    AmountCase{"-1", "TL", "Krs", ""},
    AmountCase{"-0.50", "TL", "Krs", ""},
    AmountCase{"-1234.56", "TL", "Krs", ""},
    // The kuruş are rounded half to even; .995 and more read as 100 kuruş.
    AmountCase{"1.999", "TL", "Krs", "Bir TL yüz Krs"},
    AmountCase{"0.995", "TL", "Krs", "Yüz Krs"},
    AmountCase{"0.125", "TL", "Krs", "Oniki Krs"},
    AmountCase{"0.135", "TL", "Krs", "Ondört Krs"},
    AmountCase{"0.005", "TL", "Krs", ""},
    // A blank currency name is the lira; any other is used as given.
    AmountCase{"5", "", "Krs", "Beş TL"},
    AmountCase{"5.05", "   ", "Krs", "Beş TL beş Krs"},
    AmountCase{"100.50", "TRY", "KRŞ.", "Yüz TRY elli KRŞ."},
    AmountCase{"12", "ABD DOLARI", "Cent", "Oniki ABD DOLARI"},
    // Beyond the 32-bit whole part of old.
    AmountCase{"3000000000.10", "TL", "Krs", "üçmilyar TL on Krs"},
    AmountCase{"999999999999999.99", "TL", "Krs",
               "Dokuzyüzdoksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyon"
               "dokuzyüzdoksandokuzbindokuzyüzdoksandokuz TL doksandokuz Krs"}));

TEST(HelpersAmountModes, PrinterCodesThenCapital)
{
    const auto words = [](int mode, const char* amount) {
        return S(AmountInWords(mode, QStringLiteral("TL"), QStringLiteral("Krs"), D(amount)));
    };
    // Mode 2: the printer's small letters (i is code 3); the first a..z is
    // still raised afterwards.
    EXPECT_EQ(words(2, "1.50"), S(u'B' + QChar(3) + QStringLiteral("r tl ell") + QChar(3) + QStringLiteral(" krs")));
    // Any other mode: the printer's capitals (i is code 10).
    EXPECT_EQ(words(1, "1.50"), S(u'B' + QChar(10) + QStringLiteral("R TL ELL") + QChar(10) + QStringLiteral(" KRS")));
    EXPECT_EQ(words(7, "1.50"), words(1, "1.50"));
    // A first letter that became a printer code stays that code.
    EXPECT_EQ(words(2, "3"), S(QString(QChar(1)) + QChar(6) + QStringLiteral(" tl")));
    EXPECT_EQ(words(1, "0"), "");
}

TEST(HelpersAmountRange, RefusesWholePartsOfMoreThanFifteenDigits)
{
    EXPECT_THROW(AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), D("1000000000000000")),
                 std::overflow_error);
    EXPECT_EQ(S(AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), D("-1000000000000000"))), "");
}

namespace {

struct CapitalCase {
    const char* text;
    const char* expected;
};
void PrintTo(const CapitalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class HelpersCapitalize : public testing::TestWithParam<CapitalCase> {};

} // namespace

TEST_P(HelpersCapitalize, RaisesOnlyAToZ)
{
    EXPECT_EQ(S(CapitalizeFirst(QString::fromUtf8(GetParam().text))), U(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersCapitalize, testing::Values(
    CapitalCase{"abc", "Abc"}, CapitalCase{"a", "A"}, CapitalCase{"zeytin", "Zeytin"},
    CapitalCase{"iki", "Iki"}, CapitalCase{"ılık", "ılık"}, CapitalCase{"çok", "çok"},
    CapitalCase{"üç", "üç"}, CapitalCase{"Zaten", "Zaten"}, CapitalCase{"1abc", "1abc"},
    CapitalCase{" ab", " ab"}, CapitalCase{"bİR şey", "BİR şey"}, CapitalCase{"", ""}));

// ---------------------------------------------------------------------------
// EAN

namespace {

struct EanCase {
    const char* digits;
    const char* expected;
};
void PrintTo(const EanCase& c, std::ostream* os) { *os << '"' << c.digits << '"'; }

class HelpersEan : public testing::TestWithParam<EanCase> {};

} // namespace

TEST_P(HelpersEan, GivesTheGs1CheckDigit)
{
    EXPECT_EQ(S(EanCheckDigit(QString::fromLatin1(GetParam().digits))), U(GetParam().expected));
}

// Check digits worked out by the GS1 rule (weights 3,1,3,... from the right).
INSTANTIATE_TEST_SUITE_P(Table, HelpersEan, testing::Values(
    // Turkish prefix 869, EAN-13 bodies of 12 digits.
    EanCase{"869050401856", "8"}, EanCase{"869052608510", "4"},
    EanCase{"869063700011", "9"}, EanCase{"869068720052", "1"},
    EanCase{"869000000001", "2"}, EanCase{"869123456789", "0"},
    EanCase{"869999999999", "4"},
    // Codes printed on products abroad and the standard's own examples.
    EanCase{"400638133393", "1"}, EanCase{"544900000099", "6"},
    EanCase{"978030640615", "7"},
    // EAN-8 bodies of 7 digits.
    EanCase{"7351353", "7"}, EanCase{"9638507", "4"}, EanCase{"1234567", "0"},
    // Shorter bodies are read as if zero-padded on the left.
    EanCase{"12345", "7"}, EanCase{"8690", "5"}, EanCase{"4", "8"},
    EanCase{"869000002", "7"}, EanCase{"", "0"}, EanCase{"00000", "0"},
    // Longer than an EAN-13 body: "0".
    EanCase{"8690504018568", "0"}, EanCase{"86905040185681234", "0"}));

TEST(HelpersEanInput, RefusesNonDigits)
{
    for (const char* bad : {"86905A", " 12345", "12-34", "1.5", "٣"})
        EXPECT_THROW(EanCheckDigit(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

// ---------------------------------------------------------------------------
// Network, against a server of the test's own on 127.0.0.1.

namespace {

// A small HTTP/1.1 server: one answer per connection, chosen by path.
class LocalHttpServer {
public:
    using Handler = std::function<void(QTcpSocket*)>;

    LocalHttpServer()
    {
        route("/ok", [](QTcpSocket* s) { reply(s, "200 OK", "merhaba dünya"); });
        route("/missing", [](QTcpSocket* s) { reply(s, "404 Not Found", "yok"); });
        route("/error", [](QTcpSocket* s) { reply(s, "500 Internal Server Error", "hata"); });
        route("/found", [](QTcpSocket* s) { reply(s, "302 Found", ""); });
        route("/moved", [](QTcpSocket* s) { reply(s, "302 Found", "", "Location: /ok\r\n"); });
        route("/moved-missing", [](QTcpSocket* s) { reply(s, "301 Moved Permanently", "", "Location: /missing\r\n"); });
        route("/short", [](QTcpSocket* s) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly ten b");
            s->flush();
            s->disconnectFromHost();
        });
        route("/silent", [](QTcpSocket*) {});
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
        if (!m_server.listen(QHostAddress::LocalHost))
            throw std::runtime_error("cannot listen on 127.0.0.1");
    }

    void route(const QString& path, Handler handler) { m_routes.insert(path, std::move(handler)); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QString hostAndPath(const QString& path) const
    {
        return QStringLiteral("127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QStringList paths() const { return m_paths; }
    QStringList agents() const { return m_agents; }

    static void reply(QTcpSocket* s, const char* status, const QByteArray& body,
                      const QByteArray& extraHeaders = QByteArray())
    {
        s->write("HTTP/1.1 " + QByteArray(status) + "\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
        s->flush();
        s->disconnectFromHost();
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = buffer.split('\n');
        const QList<QByteArray> request = lines.first().trimmed().split(' ');
        const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
        QString agent;
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                agent = QString::fromLatin1(line.mid(11).trimmed());
        }
        m_buffers.remove(socket);
        m_paths << path;
        m_agents << agent;
        const auto handler = m_routes.value(path);
        if (handler)
            handler(socket);
        else
            reply(socket, "404 Not Found", "");
    }

    QTcpServer m_server;
    QHash<QString, Handler> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_paths;
    QStringList m_agents;
};

// A port that refuses connections: taken, then given back.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

namespace {

struct ReachCase {
    const char* path;
    bool reachable;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.path; }

class HelpersUrlReachable : public testing::TestWithParam<ReachCase> {};

} // namespace

TEST_P(HelpersUrlReachable, CountsOnly200And302)
{
    LocalHttpServer server;
    EXPECT_EQ(UrlReachable(server.url(QString::fromLatin1(GetParam().path))), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersUrlReachable, testing::Values(
    ReachCase{"/ok", true},
    ReachCase{"/found", true},          // a 302 that leads nowhere still answers
    ReachCase{"/moved", true},          // followed to a 200
    ReachCase{"/moved-missing", false}, // followed to a 404
    ReachCase{"/missing", false},
    ReachCase{"/error", false}));

TEST(HelpersUrlReachableRequest, AddsTheSchemeAndNamesItself)
{
    LocalHttpServer server;
    EXPECT_TRUE(UrlReachable(server.hostAndPath(QStringLiteral("/ok"))));
    ASSERT_EQ(server.paths(), QStringList{QStringLiteral("/ok")});
    EXPECT_EQ(S(server.agents().value(0)), "InetURL:/1.0");
}

TEST(HelpersUrlReachableRequest, NoAnswerIsUnreachable)
{
    LocalHttpServer server;
    EXPECT_FALSE(UrlReachable(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())));
    EXPECT_FALSE(UrlReachable(server.url(QStringLiteral("/silent")), 200ms));
    EXPECT_FALSE(UrlReachable(QStringLiteral("http://")));
}

class HelpersInternet : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        const auto* info = QNetworkInformation::instance();
        reachability = info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
    }

    void probe(const QString& path)
    {
        settings.regWriteString(QString::fromLatin1(Settings::ProgramKey),
                                QString::fromLatin1(InternetProbeUrlValue), server.url(path));
    }

    bool offline() const { return reachability == QNetworkInformation::Reachability::Disconnected; }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    LocalHttpServer server;
    QNetworkInformation::Reachability reachability = QNetworkInformation::Reachability::Unknown;
};

TEST_F(HelpersInternet, ProbesTheConfiguredAddressUntilOneSucceeds)
{
    // Fails once, then answers.
    int calls = 0;
    server.route("/flaky", [&calls](QTcpSocket* s) {
        LocalHttpServer::reply(s, ++calls == 1 ? "503 Service Unavailable" : "200 OK", "");
    });
    probe(QStringLiteral("/flaky"));
    const bool answer = InternetAvailable(3, settings);
    if (offline()) {
        // The system says there is no network: nothing is even tried.
        EXPECT_FALSE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        return;
    }
    EXPECT_TRUE(answer);
    EXPECT_EQ(server.paths().size(), 2); // stopped at the first success
}

TEST_F(HelpersInternet, TheLastProbeDecides)
{
    probe(QStringLiteral("/missing"));
    const bool answer = InternetAvailable(2, settings);
    EXPECT_FALSE(answer);
    EXPECT_EQ(server.paths().size(), offline() ? 0 : 2);
}

TEST_F(HelpersInternet, NoTriesTrustsTheSystem)
{
    probe(QStringLiteral("/missing"));
    const bool answer = InternetAvailable(0, settings);
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
        EXPECT_FALSE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        break;
    case QNetworkInformation::Reachability::Unknown:
        // The system cannot tell, so one probe decides.
        EXPECT_FALSE(answer);
        EXPECT_EQ(server.paths().size(), 1);
        break;
    default:
        EXPECT_TRUE(answer);
        EXPECT_TRUE(server.paths().isEmpty());
        break;
    }
}

class HelpersDownload : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString target() const { return dir.filePath(QStringLiteral("temp.TMB.xml")); }
    QStringList leftovers() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    LocalHttpServer server;
};

TEST_F(HelpersDownload, SuccessWritesTheWholeBody)
{
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(DownloadFile(server.url(QStringLiteral("/ok")), target(), &error));
    EXPECT_EQ(S(contents(target())), "merhaba dünya");
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("temp.TMB.xml")});
}

TEST_F(HelpersDownload, SuccessReplacesAnOlderFile)
{
    {
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and longer file than the new one");
    }
    ASSERT_TRUE(DownloadFile(server.url(QStringLiteral("/moved")), target()));
    EXPECT_EQ(S(contents(target())), "merhaba dünya");
}

namespace {

struct FailCase {
    const char* name;
    std::function<QString(const LocalHttpServer&)> url;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class HelpersDownloadFailure : public HelpersDownload, public testing::WithParamInterface<FailCase> {};

} // namespace

TEST_P(HelpersDownloadFailure, LeavesNothingAndSaysSo)
{
    QString error;
    EXPECT_FALSE(DownloadFile(GetParam().url(server), target(), &error, 300ms));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << S(leftovers().join(u' '));
}

TEST_P(HelpersDownloadFailure, KeepsAnOlderFileAsItWas)
{
    {
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday's rates");
    }
    EXPECT_FALSE(DownloadFile(GetParam().url(server), target(), nullptr, 300ms));
    EXPECT_EQ(S(contents(target())), "yesterday's rates");
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("temp.TMB.xml")});
}

INSTANTIATE_TEST_SUITE_P(Table, HelpersDownloadFailure, testing::Values(
    FailCase{"not found", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/missing")); }},
    FailCase{"server error", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/error")); }},
    FailCase{"redirected to not found", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/moved-missing")); }},
    FailCase{"cut short", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/short")); }},
    FailCase{"no answer", [](const LocalHttpServer& s) { return s.url(QStringLiteral("/silent")); }},
    FailCase{"closed port", [](const LocalHttpServer&) {
        return QStringLiteral("http://127.0.0.1:%1/kurlar.xml").arg(closedPort());
    }},
    FailCase{"not an address", [](const LocalHttpServer&) { return QStringLiteral("::kur::"); }}));

TEST_F(HelpersDownload, MissingFolderFails)
{
    QString error;
    EXPECT_FALSE(DownloadFile(server.url(QStringLiteral("/ok")), dir.filePath(QStringLiteral("yok/kur.xml")),
                              &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

// ---------------------------------------------------------------------------
// Ending the program

TEST(HelpersCloseProgram, EndsTheEventLoopEvenWhenAskedBeforeItRuns)
{
    // Should the request be lost, this ends the loop with another code
    // instead of hanging the test run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30s);

    CloseProgram(4242);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(HelpersCloseProgram, EndsOpenModalLoopsToo)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30s);

    bool innerReturned = false;
    QTimer::singleShot(0, [&innerReturned] {
        QEventLoop modal;
        CloseProgram();
        modal.exec();
        innerReturned = true;
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(innerReturned);
}

// ---------------------------------------------------------------------------
// Message list

class HelpersMessageList : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MessageListBegin();
    }
    void TearDown() override { MessageListBegin(); }

    QString file() const { return dir.filePath(QString::fromLatin1(MessageListFileName)); }

    QTemporaryDir dir;
};

TEST_F(HelpersMessageList, SavesReadsBackAndDropsTheList)
{
    MessageListAdd(QStringLiteral("Server İçin Ayrılan Memory     (Byte) : 1048576"));
    MessageListAdd(QStringLiteral("Kullanıcılar;"));
    MessageListAdd(QString());
    MessageListAdd(QStringLiteral("             SYSDBA"));

    const QStringList shown = MessageListSaveAndLoad(file());
    const QStringList expected = {QStringLiteral("Server İçin Ayrılan Memory     (Byte) : 1048576"),
                                  QStringLiteral("Kullanıcılar;"), QString(),
                                  QStringLiteral("             SYSDBA")};
    EXPECT_EQ(S(shown.join(u'|')), S(expected.join(u'|')));
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(S(written.readAll()), S((expected.join(u'\n') + u'\n').toUtf8()));
    EXPECT_TRUE(MessageListLines().isEmpty());
}

TEST_F(HelpersMessageList, BeginStartsOverAndAddWithoutBeginStillCollects)
{
    MessageListAdd(QStringLiteral("eski"));
    MessageListBegin();
    MessageListAdd(QStringLiteral("yeni"));
    EXPECT_EQ(MessageListLines(), QStringList{QStringLiteral("yeni")});

    EXPECT_EQ(MessageListSaveAndLoad(file()).size(), 1);
    MessageListAdd(QStringLiteral("sonra"));
    EXPECT_EQ(MessageListLines(), QStringList{QStringLiteral("sonra")});
}

TEST_F(HelpersMessageList, AnEmptyListIsAnEmptyFile)
{
    EXPECT_TRUE(MessageListSaveAndLoad(file()).isEmpty());
    EXPECT_EQ(QFile(file()).size(), 0);
}

TEST_F(HelpersMessageList, AFileThatCannotBeWrittenIsReportedAndTheListDropped)
{
    MessageListAdd(QStringLiteral("satır"));
    EXPECT_THROW(MessageListSaveAndLoad(dir.filePath(QStringLiteral("yok/mesaj.txt"))), std::runtime_error);
    EXPECT_TRUE(MessageListLines().isEmpty());
}
