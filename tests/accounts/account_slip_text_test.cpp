// The current-account slips' text print byte for byte against the golden
// page, and its line counts as the layout row sets them.

#include "accounts/CariFisMetni.h"
#include "db/Connection.h"
#include "report/TextPrint.h"

#include "support/FirmFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace darvo;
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
    return QStringLiteral(DARVO_SOURCE_DIR "/tests/accounts/golden/") + QString::fromUtf8(name);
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

} // namespace
