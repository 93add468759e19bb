// The text print of the cash slips, byte for byte: ten lines on a form of 40
// lines, the same slip with no form length, and the slip read by its key
// when a receipt and a payment share their visible number.

#include "CashSlipFirm.h"

#include "treasury/KasaFisMetni.h"

namespace darvo::test {
namespace {

using treasury::KasaFisBilgisi;
using treasury::KasaFisParametre;
using treasury::KasaFisTuru;

// Checks the printed cash slip against exact bytes, so a shifted column or a changed letter fails.
// layout() gives the field widths, tenLines() the slip, and expectedTop() the 18 lines both form
// lengths share; printed() wraps each expected line in the control bytes and line end that every
// printed line carries. The tests then append the blank lines their form length calls for. The
// last test reads a slip from the database instead and checks its fields.
QByteArray printed(const QByteArray& text)
{
    return QByteArray("\x1B\x0F\x0D") + text + "\r\n";
}

// Field widths in characters; longer values are cut and shorter ones padded. KASAADI at 14 turns
// "Merkez Kasası Büyük" into "Merkez Kasası " with its trailing space.
KasaFisParametre layout(int satirSayisi)
{
    KasaFisParametre p;
    p.KASAKODU = 8;
    p.KASAADI = 14;
    p.FISNO = 6;
    p.TARIH = 10;
    p.OZELKOD = 6;
    p.FISACIKLAMA = 12;
    p.ISLEMTURU = 10;
    p.ILGILI = 6;
    p.VADE = 10;
    p.TUTAR = 9;
    p.ACIKLAMA = 8;
    p.TOPLAMTUTAR = 10;
    p.SOLBOSLUK = 24;
    p.SATIRSAYISI = satirSayisi;
    return p;
}

// The total is given, not summed here, and must agree with the lines: 5 × (1234.50 + 5.00) =
// 6197.50. The voucher lines have an empty description to show that the column is still padded.
KasaFisBilgisi tenLines()
{
    KasaFisBilgisi f{QStringLiteral("K1"), QStringLiteral("Merkez Kasası Büyük"), QStringLiteral("KT7"),
                     QStringLiteral("OK"), QStringLiteral("KASA TAHSİLAT FİŞİ"), QDate(2026, 3, 10), {},
                     *Decimal::parse("6197.50")};
    for (int i = 0; i < 5; ++i) {
        f.satirlar.append({QStringLiteral("Cari Hesap"), QStringLiteral("C1"), QDate(2026, 4, 1),
                           *Decimal::parse("1234.5"), QStringLiteral("Mart kirası")});
        f.satirlar.append({QStringLiteral("Dekont"), QStringLiteral("Dekont"), QDate(2026, 4, 1),
                           *Decimal::parse("5"), QString()});
    }
    return f;
}

QByteArray expectedTop()
{
    // Holds 22 spaces: with a two-letter value such as K1 they fill 24 columns, as the 14 of the
    // box name and its 10 spaces do, so the right-hand labels line up.
    const QByteArray blank24(22, ' ');
    QByteArray out;
    // A hex escape runs on through any following hex digit, so the letter after one must not be
    // 0-9 or a-f.
    out += printed("   Kasa Tahsilat Fi\x9Fi");
    out += printed("Kasa Kodu : K1" + blank24 + "Fis No   :    KT7");
    out += printed("Kasa Ad\x8D  : Merkez Kasas\x8D " + QByteArray(10, ' ') + "Tarih    : 10/03/2026");
    out += printed("Ozel Kod  : OK" + blank24 + "Fis Notu : KASA TAHSILA");
    out += printed("");
    out += printed("I\x9Flem T\x81r\x81 Ilgili Vade           Tutar A\x87\x8Dklama");
    for (int i = 0; i < 5; ++i) {
        out += printed("Cari Hesap C1     01/04/2026  1,234.50 Mart kir");
        out += printed("Dekont     Dekont 01/04/2026      5.00         ");
    }
    out += printed("");
    out += printed(QByteArray(24, ' ') + "Toplam Tutar   :  6,197.50");
    return out;
}

TEST(CashSlipPrint, TenLinesOnAFormOfFortyPrintThirtySixLines)
{
    const auto doc = treasury::kasaFisMetni(KasaFisTuru::Tahsilat, layout(40), tenLines());
    QByteArray want = expectedTop();
    // 18 lines of slip and 18 blank ones make the 36 lines expected for a form length of 40.
    for (int i = 0; i < 18; ++i)
        want += printed("");
    EXPECT_EQ(doc.lineCount(), 36);
    EXPECT_EQ(doc.bytes(), want);
}

TEST(CashSlipPrint, NoFormLengthStillEndsWithOneBlankLineAndNoTotalWidthNoTotal)
{
    KasaFisParametre p = layout(0);
    const auto doc = treasury::kasaFisMetni(KasaFisTuru::Tahsilat, p, tenLines());
    EXPECT_EQ(doc.bytes(), expectedTop() + printed(""));
    p.TOPLAMTUTAR = 0;
    const auto withoutTotal = treasury::kasaFisMetni(KasaFisTuru::Tediye, p, tenLines());
    // One less than the 19 lines above: the total line goes, the blank lines stay.
    EXPECT_EQ(withoutTotal.lineCount(), 18);
    EXPECT_EQ(withoutTotal.lines().first(), QStringLiteral("   Kasa Tediye Fişi"));
    EXPECT_FALSE(withoutTotal.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Toplam Tutar")));
}

// Only the test below needs a database; the plain TEST cases above run without one.
class CashSlipPrintDb : public CashSlipFirm {};

TEST_F(CashSlipPrintDb, TheSlipIsReadByItsKeyNotByItsSharedNumber)
{
    const qint64 r = slip(1, QStringLiteral("KT"), 1);
    line(r, 0, QStringLiteral("C1"), "10", 0, nullptr, QStringLiteral("tahsilat"));
    // Same visible number KT1 as the receipt but another box, so reading the wrong slip would show
    // in the box code and name.
    const qint64 p = slip(2, QStringLiteral("KT"), 1, QStringLiteral("K2"));
    line(p, 3, QStringLiteral("G1"), "20");
    // A voucher line stored without a counterpart reads back as "Dekont".
    line(p, 5, QString(), "1.5");
    const KasaFisBilgisi f = treasury::kasaFisBilgisi(m_db, p);
    EXPECT_EQ(f.fisNo, QStringLiteral("KT1"));
    EXPECT_EQ(f.kasaKodu, QStringLiteral("K2"));
    EXPECT_EQ(f.kasaAdi, QStringLiteral("Şube Kasası"));
    ASSERT_EQ(f.satirlar.size(), 2);
    EXPECT_EQ(f.satirlar[0].tur, QStringLiteral("Genel Gider"));
    EXPECT_EQ(f.satirlar[1].cari, QStringLiteral("Dekont"));
    // 20 + 1.5; the receipt's 10 must not be in it.
    EXPECT_EQ(f.toplam, *Decimal::parse("21.5"));
    // The seeded layout row reads.
    const KasaFisParametre seeded = KasaFisParametre::oku(m_db);
    EXPECT_GE(seeded.SATIRSAYISI, 0);
}

} // namespace
} // namespace darvo::test
