// Text prints for dot-matrix printers: the current-account slips byte for
// byte, their line counts, and where the bytes may go.

#include "db/Connection.h"
#include "core/Settings.h"
#include "accounts/CariFisMetni.h"
#include "report/TextPrint.h"

#include "support/FirmFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;
using namespace darvo::accounts;
using namespace darvo::textprint;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString golden(const char* name)
{
    return QStringLiteral(DARVO_SOURCE_DIR "/tests/report/golden/") + QString::fromUtf8(name);
}

CariFisBilgisi sampleSlip()
{
    CariFisBilgisi f;
    f.fisNo = QStringLiteral("000123");
    f.tarih = QDate(2026, 2, 3);
    f.cariKod = QStringLiteral("120.001");
    f.ozelKod = QStringLiteral("İST");
    f.cariAd = QStringLiteral("Şükrü Öztürk Gıda Ltd. Şti.");
    f.fisNotu = QStringLiteral("Şubat tahsilatı");
    f.satirlar = {
        {QStringLiteral("Nakit"), QStringLiteral("Merkez Kasa"), {}, QStringLiteral("Peşin ödeme"), {},
         *Decimal::parse("1500"), QStringLiteral("TL"), *Decimal::parse("1")},
        {QStringLiteral("Çek"), {}, QStringLiteral("P-0042"), QStringLiteral("Garanti çeki İzmir şubesi"),
         QDate(2026, 3, 15), *Decimal::parse("2750.50"), QStringLiteral("TL"), *Decimal::parse("1")},
        {QStringLiteral("Döviz"), QStringLiteral("Döviz Kasası"), {}, QStringLiteral("Euro nakit"), {},
         *Decimal::parse("100"), QStringLiteral("EUR"), *Decimal::parse("30")},
    };
    f.toplam = *Decimal::parse("4350.50");
    f.bakiye = *Decimal::parse("12345.67");
    f.firmaAdi = QStringLiteral("Çağlayan Gıda");
    // The golden page was made for a firm that keeps its books in YTL.
    f.paraBirimi = QStringLiteral("YTL");
    return f;
}

// The collection slip with the layout row a new firm database starts with.
TEST(CariFisMetni, TheCollectionSlipIsTheGoldenBytes)
{
    test::FirmFolder folder;
    ConnectionParams p;
    p.databasePath = folder.firmPath();
    const CariFisParametre layoutRow = CariFisParametre::oku(Connection::open(QStringLiteral("text-print"), p));
    Connection::close(QStringLiteral("text-print"));
    EXPECT_EQ(layoutRow.SATIRSAYISI, 33);
    EXPECT_EQ(layoutRow.NET_TUTAR, 14);

    const TextDocument doc = tahsilatMakbuzuMetni(layoutRow, sampleSlip());
    const QByteArray expected = readFile(golden("tahsilat_makbuzu.prn"));
    ASSERT_FALSE(expected.isEmpty());
    if (doc.bytes() != expected) {
        QFile actual(QDir::temp().filePath(QStringLiteral("tahsilat_makbuzu.actual.prn")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(doc.bytes());
        FAIL() << "differs from the golden file; the print is in " << actual.fileName().toStdString();
    }
    // What the golden holds, told in words: the form length of 33 counts
    // every line but the two rules and the total between them, so 36 lines
    // of ESC SI CR ... CR LF; Turkish letters in code page 857, capital İ
    // and Ş as I and S.
    EXPECT_EQ(doc.lineCount(), 36);
    EXPECT_EQ(expected.count("\x1B\x0F\x0D"), 36);
    EXPECT_TRUE(expected.contains("Cari Ad : S\x81kr\x81 \x99zt\x81rk G\x8D" "da Ltd. Sti."));
    EXPECT_TRUE(expected.contains("3,000.00")) << "100 at a rate of 30";
}

// The amounts are told in the firm's own currency (FIRMA.PBIRIMI), not in
// a fixed one.
TEST(CariFisMetni, TheCollectionPageNamesTheFirmsCurrency)
{
    CariFisParametre p;
    p.TOPLAMATUTAR = 12;
    p.ONCEKI_BAKIYE = 12;
    CariFisBilgisi f = sampleSlip();
    f.paraBirimi = QStringLiteral("TL");
    const QStringList lines = tahsilatMakbuzuMetni(p, f).lines();
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("    4,350.50 TL tarafımızdan"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("   12,345.67 TL olarak görünmektedir "))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("YTL")));
}

TEST(CariFisMetni, LineCountsFollowTheLayoutRow)
{
    struct Case {
        const char* what;
        bool payment;
        int lines, altBilgi, bakiye, toplam, satirSayisi;
        int expectedLines;
    };
    const Case cases[] = {
        // 1 + 3 + 11 counted, 9 filler lines up to 24.
        {"payment filled to 24", true, 3, 0, 15, 15, 24, 1 + 3 + 1 + 1 + 3 + 2 + 9},
        // counted 8 + 3 + 2 + 6 = 19, 11 filler lines up to 30.
        {"collection filled to 30", false, 3, 2, 15, 15, 30, 8 + 3 + 3 + 2 + 6 + 11},
        {"a form length of 0 still ends in one empty line", false, 3, 0, 15, 15, 0, 8 + 3 + 3 + 6 + 1},
        {"no balance and no total lines", false, 3, 0, 0, 0, 0, 8 + 3 + 2 + 5 + 1},
        {"payment without them either", true, 3, 0, 0, 0, 0, 1 + 3 + 1 + 1 + 3 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CariFisParametre p;
        p.ALTBILGIBOSLUK = c.altBilgi;
        p.ONCEKI_BAKIYE = c.bakiye;
        p.TOPLAMATUTAR = c.toplam;
        p.SATIRSAYISI = c.satirSayisi;
        p.SOLBOSLUK = 10;
        const TextDocument doc = c.payment ? tediyeFisiMetni(p, sampleSlip()) : tahsilatMakbuzuMetni(p, sampleSlip());
        EXPECT_EQ(doc.lineCount(), c.expectedLines);
        const bool balance = doc.lines().join(u'\n').contains(QStringLiteral("12,345.67"));
        EXPECT_EQ(balance, c.bakiye > 0);
    }
}

TEST(CariFisMetni, ShiftedFooterLinesStandAtTheLeftBlockWidth)
{
    CariFisParametre p;
    p.SOLBOSLUK = 12;
    p.TOPLAMATUTAR = 10;
    p.ONCEKI_BAKIYE = 12;
    const QStringList lines = tediyeFisiMetni(p, sampleSlip()).lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("            Yeni Bakiye :   12,345.67")));
    EXPECT_TRUE(lines.contains(QStringLiteral("            Toplam Tutar   :  4,350.50")));
}

// ------------------------------------------------------------ destinations

class Destinations : public ::testing::Test {
protected:
    TextPrintSettings settings;
    QTemporaryDir dir;
    const QStringList queues{QStringLiteral("Epson_LX300")};
};

TEST_F(Destinations, PortsGoWhereTheWorkstationMapsThem)
{
    settings.ports.insert(QStringLiteral("LPT1"), QStringLiteral("device:/dev/usb/lp0"));
    settings.ports.insert(QStringLiteral("LPT2"), QStringLiteral("queue:Epson_LX300"));
    settings.ports.insert(QStringLiteral("COM1"), QStringLiteral("file:/srv/dokum/com1.prn"));
    struct Case {
        const char* chosen;
        TextDestination expected;
    };
    const Case cases[] = {
        {"lpt1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
        {"LPT1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
        {"LPT2:", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}},
        {"COM1", {TextDestination::Kind::File, QStringLiteral("/srv/dokum/com1.prn")}},
        {"Epson_LX300 (Varsayılan)", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDestination(QString::fromUtf8(c.chosen), settings, queues), c.expected) << c.chosen;
}

TEST_F(Destinations, NamesThatAreNotSetUpAreRefused)
{
    settings.fileFolders << dir.path();
    const QString allowed = dir.filePath(QStringLiteral("fis.prn"));
    EXPECT_EQ(resolveDestination(allowed, settings, queues), (TextDestination{TextDestination::Kind::File, allowed}));
    struct Case {
        QString chosen;
        QString message;
    };
    const QList<Case> cases{
        {QStringLiteral("LPT3:"), QStringLiteral("LPT3: için bir yazıcı tanımlanmamış.")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("\"/etc/passwd\" dosyasına döküm yazılamaz")},
        {dir.filePath(QStringLiteral("../dışarı.prn")), QStringLiteral("dosyasına döküm yazılamaz")},
        {QStringLiteral("Olmayan Yazıcı"), QStringLiteral("\"Olmayan Yazıcı\" adlı yazıcı bulunamadı.")},
        {QString(), QStringLiteral("Döküm için yazıcı seçilmemiş.")},
    };
    for (const Case& c : cases) {
        try {
            resolveDestination(c.chosen, settings, queues);
            ADD_FAILURE() << c.chosen.toStdString() << " was accepted";
        } catch (const TextPrintError& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
}

TEST_F(Destinations, BytesReachAFileAndARawQueue)
{
    TextDocument doc;
    doc.line(QStringLiteral("Çağrı"));
    const QString file = dir.filePath(QStringLiteral("port.prn"));
    send(doc.bytes(), {TextDestination::Kind::File, file}, settings, 2);
    EXPECT_EQ(readFile(file), QByteArray("\x1B\x0F\x0D\x80" "a\xA7r\x8D\r\n\x1B\x0F\x0D\x80" "a\xA7r\x8D\r\n"));
    send(doc.bytes(), {TextDestination::Kind::File, file}, settings, 1);
    EXPECT_EQ(readFile(file).size(), doc.bytes().size()) << "the port is written anew";

    // A stand-in for lp that keeps its arguments and input.
    const QString lp = dir.filePath(QStringLiteral("lp"));
    QFile script(lp);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\ncat > '%1/data'\n").arg(dir.path()).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings.lpCommand = lp;
    send(doc.bytes(), {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}, settings);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("args"))), QByteArray("-d Epson_LX300 -o raw\n"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("data"))), doc.bytes());

    settings.lpCommand = dir.filePath(QStringLiteral("yok"));
    EXPECT_THROW(send(doc.bytes(), {TextDestination::Kind::Queue, QStringLiteral("x")}, settings), TextPrintError);
}

TEST_F(Destinations, TheWorkstationSettingsNameThePorts)
{
    Settings s(dir.path());
    s.regWriteString(QString::fromLatin1(TextPrintSettings::Key), QStringLiteral("LPT1"), QStringLiteral("queue:Oki"));
    s.regWriteString(QString::fromLatin1(TextPrintSettings::Key), QStringLiteral("DosyaKlasoru"),
                     QStringLiteral("/srv/a;/srv/b"));
    const TextPrintSettings read = TextPrintSettings::read(s);
    EXPECT_EQ(read.ports.value(QStringLiteral("LPT1")), QStringLiteral("queue:Oki"));
    EXPECT_EQ(read.fileFolders, (QStringList{QStringLiteral("/srv/a"), QStringLiteral("/srv/b")}));
    EXPECT_EQ(read.lpCommand, QStringLiteral("lp"));
}


// The port setting stores what the text prints then resolve; a destination
// that is not a device, a file in an existing folder or a queue of the
// machine is refused and nothing is stored.
TEST_F(Destinations, APortMappedInTheSettingIsWhereItsPrintsGo)
{
    Settings s(dir.path());
    const QString file = dir.filePath(QStringLiteral("lpt2.prn"));
    struct Stored {
        const char* port;
        TextDestination to;
    };
    for (const Stored& c : {Stored{"lpt1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
                            Stored{"LPT2", {TextDestination::Kind::File, file}},
                            Stored{"COM1:", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}}}) {
        mapPort(s, QString::fromLatin1(c.port), c.to, queues);
        EXPECT_EQ(resolveDestination(QString::fromLatin1(c.port), TextPrintSettings::read(s), queues), c.to) << c.port;
    }
    TextDocument doc;
    doc.line(QStringLiteral("Şükrü"));
    const TextPrintSettings read = TextPrintSettings::read(s);
    send(doc.bytes(), resolveDestination(QStringLiteral("LPT2:"), read, queues), read);
    EXPECT_EQ(readFile(file), QByteArray("\x1B\x0F\x0DS\x81kr\x81\r\n"));

    const QList<TextDestination> refused{
        {TextDestination::Kind::Device, QStringLiteral("/etc/passwd")},
        {TextDestination::Kind::Device, QStringLiteral("/dev/../etc/passwd")},
        {TextDestination::Kind::File, QStringLiteral("dokum.prn")},
        {TextDestination::Kind::File, dir.filePath(QStringLiteral("yok/dokum.prn"))},
        {TextDestination::Kind::File, dir.path()},
        {TextDestination::Kind::Queue, QStringLiteral("Olmayan")},
        {TextDestination::Kind::Queue, QString()},
    };
    for (const TextDestination& to : refused) {
        EXPECT_THROW(mapPort(s, QStringLiteral("LPT1:"), to, queues), TextPrintError) << to.target.toStdString();
        EXPECT_EQ(TextPrintSettings::read(s).ports.value(QStringLiteral("LPT1")), QStringLiteral("device:/dev/usb/lp0"));
    }
    EXPECT_THROW(mapPort(s, QStringLiteral("Epson"), {TextDestination::Kind::File, file}, queues), TextPrintError);
}

} // namespace
