// The QR dialog: every change of text, encoding or quiet zone draws the code
// again, a text the encoding cannot carry is said instead of drawn, the
// drawing is scaled by one factor from the top-left corner, and only
// "Kaydet" hands the text to the card.

#include "report/QrCode.h"
#include "ui/QrDialogModel.h"
#include "ui/TF_KARE_BARKOD.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

bool sameModules(const QrMatrix& a, const QrMatrix& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.size(); ++y)
        for (int x = 0; x < a.size(); ++x)
            if (a.dark(x, y) != b.dark(x, y))
                return false;
    return true;
}

} // namespace

TEST(QrDialogModel, DrawingRectangleScalesByOneFactorFromTheTopLeft)
{
    struct Case {
        QSize area, bitmap;
        QRect want;
    };
    const Case cases[] = {
        // Wider than tall: the height decides.
        {{200, 100}, {29, 29}, {0, 0, 100, 100}},
        // Narrower than tall: the width decides.
        {{100, 200}, {29, 29}, {0, 0, 100, 100}},
        // Square: the height decides (the same here).
        {{290, 290}, {29, 29}, {0, 0, 290, 290}},
        // Rounded, not truncated: 25 * 121/25 and 21 * 50/21.
        {{130, 121}, {25, 25}, {0, 0, 121, 121}},
        {{50, 70}, {21, 21}, {0, 0, 50, 50}},
        // The factor comes from one side only; a non-square bitmap keeps its shape.
        {{300, 100}, {20, 10}, {0, 0, 200, 100}},
        {{100, 300}, {20, 10}, {0, 0, 100, 50}},
        // Nothing to draw.
        {{200, 200}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height() << " / " << c.bitmap.width());
        EXPECT_EQ(QrDialogModel::drawRect(c.area, c.bitmap), c.want);
    }
}

TEST(QrDialogModel, EveryChangeEncodesAgain)
{
    QrDialogModel m;
    EXPECT_TRUE(m.matrix().isEmpty());
    EXPECT_TRUE(m.error().isEmpty());
    EXPECT_EQ(m.quietZoneText(), QStringLiteral("4"));
    EXPECT_EQ(m.encoding(), 0);

    m.setText(QStringLiteral("12345"));
    EXPECT_TRUE(sameModules(m.matrix(), encodeQr(QStringLiteral("12345"), QrEncoding::Auto, 4).matrix));
    EXPECT_EQ(m.matrix().size(), 29);

    m.setQuietZoneText(QStringLiteral("0"));
    EXPECT_EQ(m.matrix().size(), 21);
    m.setQuietZoneText(QStringLiteral("x"));
    EXPECT_EQ(m.quietZone(), 4);
    EXPECT_EQ(m.matrix().size(), 29);

    m.setEncoding(int(QrEncoding::Utf8Bom));
    EXPECT_TRUE(sameModules(m.matrix(), encodeQr(QStringLiteral("12345"), QrEncoding::Utf8Bom, 4).matrix));

    m.setText(QStringLiteral("12a45"));
    m.setEncoding(int(QrEncoding::Numeric));
    EXPECT_TRUE(m.matrix().isEmpty());
    EXPECT_TRUE(m.error().contains(QStringLiteral("sayısal kodlamada kullanılamaz")));
    m.setText(QStringLiteral("1245"));
    EXPECT_TRUE(m.error().isEmpty());
    EXPECT_FALSE(m.matrix().isEmpty());
}

TEST(TF_KARE_BARKOD, StartsEmptyWithAutoAndTheStandardQuietZone)
{
    TF_KARE_BARKOD d;
    d.show();
    EXPECT_TRUE(d.Metin->text().isEmpty());
    ASSERT_EQ(d.Kodlama->count(), 6);
    const QStringList items{"Auto", "Numeric", "Alphanumeric", "ISO-8859-1", "UTF-8 without BOM", "UTF-8 with BOM"};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(d.Kodlama->itemText(i), items[i]);
    EXPECT_EQ(d.Kodlama->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(d.SessizBolge->text(), QStringLiteral("4"));
    EXPECT_TRUE(d.Cizim->bitmap().isNull());
    // An empty drawing is all white.
    const QImage shot = d.Cizim->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
}

TEST(TF_KARE_BARKOD, TypingDrawsTheCodeOfEachTextAndKaydetHandsItOver)
{
    TF_KARE_BARKOD d;
    d.show();
    QString typed;
    QrMatrix previous;
    for (QChar c : QStringLiteral("STK-42")) {
        QTest::keyClick(d.Metin, c.toLatin1());
        typed += c;
        const QrMatrix want = encodeQr(typed, QrEncoding::Auto, 4).matrix;
        ASSERT_TRUE(sameModules(d.model().matrix(), want)) << typed.toStdString();
        EXPECT_FALSE(sameModules(d.model().matrix(), previous)) << typed.toStdString();
        previous = want;
    }
    // One pixel a module, black on white.
    const QImage& bmp = d.Cizim->bitmap();
    ASSERT_EQ(bmp.size(), QSize(previous.size(), previous.size()));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            ASSERT_EQ(QColor(bmp.pixel(x, y)), previous.dark(x, y) ? QColor(Qt::black) : QColor(Qt::white));

    QTest::mouseClick(d.Kaydet, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.metin(), QStringLiteral("STK-42"));
}

TEST(TF_KARE_BARKOD, QuietZoneAndEncodingAsTyped)
{
    TF_KARE_BARKOD d;
    d.show();
    QTest::keyClicks(d.Metin, QStringLiteral("2026"));
    ASSERT_EQ(d.Cizim->bitmap().width(), 29);

    struct Case {
        const char* typed;
        int size;
    };
    for (const Case& c : {Case{"0", 21}, Case{"x", 29}, Case{"", 29}, Case{"10", 41}, Case{"1.5", 29}}) {
        d.SessizBolge->clear();
        QTest::keyClicks(d.SessizBolge, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.Cizim->bitmap().width(), c.size) << c.typed;
        EXPECT_EQ(d.model().matrix().size(), c.size) << c.typed;
    }

    // Letters in numeric mode are said, not drawn, and drawn again once the
    // encoding can carry them.
    d.SessizBolge->setText(QStringLiteral("4"));
    QTest::keyClicks(d.Metin, QStringLiteral("ab"));
    d.Kodlama->setCurrentIndex(1);
    EXPECT_TRUE(d.Cizim->bitmap().isNull());
    EXPECT_TRUE(d.Hata->isVisibleTo(&d));
    EXPECT_EQ(d.Hata->text(), QStringLiteral("\"a\" karakteri sayısal kodlamada kullanılamaz (yalnızca 0-9 rakamları)."));
    d.Kodlama->setCurrentIndex(3);
    EXPECT_FALSE(d.Cizim->bitmap().isNull());
    EXPECT_FALSE(d.Hata->isVisibleTo(&d));
    EXPECT_TRUE(sameModules(d.model().matrix(), encodeQr(QStringLiteral("2026ab"), QrEncoding::Latin1, 4).matrix));
}

TEST(TF_KARE_BARKOD, TheDrawingFillsTheShorterSideFromTheTopLeft)
{
    TF_KARE_BARKOD d;
    d.show();
    d.SessizBolge->setText(QStringLiteral("0"));
    QTest::keyClicks(d.Metin, QStringLiteral("KAREBARKOD"));
    const QrMatrix& m = d.model().matrix();
    ASSERT_EQ(m.size(), 21);
    d.Cizim->setFixedSize(336, 210); // 10 pixels a module over the height
    const QImage shot = d.Cizim->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(336, 210));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(qGray(shot.pixel(x * 10 + 5, y * 10 + 5)) < 128, m.dark(x, y)) << x << "," << y;
    // Right of the code the area stays white.
    for (int y = 0; y < 210; y += 7)
        for (int x = 211; x < 336; x += 7)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(TF_KARE_BARKOD, ClosingOtherwiseIsARefusal)
{
    {
        TF_KARE_BARKOD d;
        d.show();
        QTest::keyClicks(d.Metin, QStringLiteral("8690000000012"));
        d.close(); // the window's close box
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    {
        TF_KARE_BARKOD d;
        d.show();
        QTest::keyClicks(d.Metin, QStringLiteral("123"));
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
}
