// Bar codes on user templates: EAN-8, EAN-13 and QR items bound to a
// dataset's fields are drawn on the page image and in the PDF where the
// template puts them, module for module as the encoders give them; a wrong
// code says why in its place; and the designer adds, edits, saves and opens
// such items.

#include "report/EanBarcode.h"
#include "report/QrCode.h"
#include "report/Template.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Sablon_Tasarim.h"

#include "support/MessageRecorder.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

// Millimetres chosen so every module is a whole number of pixels: EAN-13 is
// 11 + 95 + 7 = 113 modules of 0.5 mm, EAN-8 7 + 67 + 7 = 81 of 0.5 mm, and
// the QR code (version 1, 21 + 2 * 4 modules) 29 of 1 mm.
const char* const LabelTemplate = R"({
  "format": "darvo-sablon", "version": 1, "title": "Etiket",
  "page": { "width": 120, "height": 80, "left": 10, "top": 10, "right": 10, "bottom": 10 },
  "datasets": ["frxStok"],
  "bands": [
    { "band": "detail", "dataset": "frxStok", "height": 60, "items": [
      { "type": "EAN-13", "x": 0, "y": 0, "w": 56.5, "h": 20, "text": "[frxStok.BARKODNO]", "size": 6 },
      { "type": "EAN-8", "x": 60, "y": 0, "w": 40.5, "h": 20, "text": "[frxStok.BARKOD8]", "size": 6 },
      { "type": "QR", "x": 0, "y": 25, "w": 29, "h": 29, "text": "[frxStok.STOKKODU]", "encoding": 2, "quietZone": 4 },
      { "x": 40, "y": 25, "w": 60, "h": 5, "text": "[frxStok.STOKADI]" } ] } ] })";

Bindings labelData()
{
    auto stock = std::make_shared<TableSource>(QStringList{"STOKKODU", "STOKADI", "BARKODNO", "BARKOD8"});
    stock->addRow({QStringLiteral("STK-0042"), QStringLiteral("Çay 500 g"), QStringLiteral("4006381333931"),
                   QStringLiteral("96385074")});
    // A wrong check digit, a code with a letter, and a QR text the
    // alphanumeric mode cannot carry.
    stock->addRow({QStringLiteral("stk-1"), QStringLiteral("Şeker"), QStringLiteral("4006381333932"),
                   QStringLiteral("9638507A")});
    return {{QStringLiteral("frxStok"), stock}};
}

RenderedDocument labels()
{
    return layout(buildReport(Template::fromJson(LabelTemplate), labelData()));
}

bool darkAt(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// The modules along a row: the pixel at the middle of each.
QString modulesAt(const QImage& img, double leftPx, double modulePx, int count, int y)
{
    QString m;
    for (int i = 0; i < count; ++i)
        m += darkAt(img, int(leftPx + (i + 0.5) * modulePx), y) ? u'1' : u'0';
    return m;
}

// Left and right edges of the dark pixels of a row between two columns.
std::pair<int, int> darkExtent(const QImage& img, int from, int to, int y)
{
    int first = -1, last = -1;
    for (int x = from; x < to; ++x) {
        if (darkAt(img, x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// What a code drawn with `pxPerMm` must show on the label's first page.
void expectCodesDrawn(const QImage& img, double pxPerMm)
{
    const double pageLeft = 10 * pxPerMm, pageTop = 10 * pxPerMm;
    const int barRow = int(pageTop + 8 * pxPerMm);

    const EanSymbol ean13 = encodeEan(QStringLiteral("4006381333931"), EanKind::Ean13);
    const double module13 = 0.5 * pxPerMm;
    const double bars13 = pageLeft + 11 * module13;
    EXPECT_EQ(modulesAt(img, bars13, module13, 95, barRow), ean13.modules);
    // Nothing dark in the quiet zones: the bars span exactly 95 modules.
    const auto [first13, last13] = darkExtent(img, int(pageLeft), int(pageLeft + 56.5 * pxPerMm), barRow);
    EXPECT_NEAR(first13, bars13, 1);
    EXPECT_NEAR(last13 + 1 - first13, 95 * module13, 1.5);

    const EanSymbol ean8 = encodeEan(QStringLiteral("96385074"), EanKind::Ean8);
    const double bars8 = pageLeft + 60 * pxPerMm + 7 * module13;
    EXPECT_EQ(modulesAt(img, bars8, module13, 67, barRow), ean8.modules);
    const auto [first8, last8] = darkExtent(img, int(pageLeft + 60 * pxPerMm), int(pageLeft + 100.5 * pxPerMm), barRow);
    EXPECT_NEAR(last8 + 1 - first8, 67 * module13, 1.5);

    const QrMatrix qr = encodeQr(QStringLiteral("STK-0042"), QrEncoding::Alphanumeric, 4).matrix;
    ASSERT_EQ(qr.size(), 29);
    const double qrTop = pageTop + 25 * pxPerMm;
    for (int y = 0; y < qr.size(); ++y) {
        QString want;
        for (int x = 0; x < qr.size(); ++x)
            want += qr.dark(x, y) ? u'1' : u'0';
        ASSERT_EQ(modulesAt(img, pageLeft, pxPerMm, 29, int(qrTop + (y + 0.5) * pxPerMm)), want) << "QR row " << y;
    }
}

int countPixels(const QImage& img, const QRect& r, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST(BarcodeTemplate, BoundCodesAreDrawnModuleForModuleOnThePage)
{
    const RenderedDocument doc = labels();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageText(0), QStringLiteral("Çay 500 g"));
    const QImage img = pageImage(doc, 0, 101.6); // 4 pixels a millimetre
    expectCodesDrawn(img, 4);
}

TEST(BarcodeTemplate, CodesAreDrawnTheSameInThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiket.pdf"));
    exportPdf(labels(), pdf);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                         dir.filePath(QStringLiteral("sayfa"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage img(dir.filePath(QStringLiteral("sayfa.png")));
    ASSERT_FALSE(img.isNull());
    expectCodesDrawn(img, 10); // 254 dpi: 10 pixels a millimetre
}

TEST(BarcodeTemplate, ACodeThatCannotBeDrawnSaysWhyInItsPlace)
{
    const QImage img = pageImage(labels(), 1, 101.6);
    auto black = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };
    auto red = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 80 && qBlue(c) < 80; };
    const QRect ean13(40, 40, 226, 80), ean8(280, 40, 162, 80), qr(40, 140, 116, 116);
    for (const QRect& r : {ean13, ean8, qr}) {
        SCOPED_TRACE(r.x());
        EXPECT_EQ(countPixels(img, r, black), 0) << "no bars or modules";
        EXPECT_GT(countPixels(img, r, red), 20) << "the reason is written";
    }
}

TEST(BarcodeTemplate, TheFileKeepsCodeItemsAndTheirOptions)
{
    const Template t = Template::fromJson(LabelTemplate);
    const Template back = Template::fromJson(t.toJson());
    ASSERT_EQ(back.bands.size(), 1);
    const QList<TemplateItem>& items = back.bands[0].items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].type, TemplateItem::Type::Ean13);
    EXPECT_EQ(items[1].type, TemplateItem::Type::Ean8);
    EXPECT_EQ(items[2].type, TemplateItem::Type::Qr);
    EXPECT_EQ(items[3].type, TemplateItem::Type::Text);
    EXPECT_EQ(items[0].text, QStringLiteral("[frxStok.BARKODNO]"));
    EXPECT_EQ(items[0].style.size, 6);
    EXPECT_EQ(items[2].qrEncoding, 2);
    EXPECT_EQ(items[2].quietZone, 4);
    EXPECT_DOUBLE_EQ(items[1].w, 40.5);

    // A field a code names is checked like a text's.
    auto other = std::make_shared<TableSource>(QStringList{"STOKKODU", "STOKADI"});
    EXPECT_EQ(checkTemplate(t, {{QStringLiteral("frxStok"), other}}),
              (QStringList{QStringLiteral("\"frxStok\" veri kümesinde \"BARKODNO\" alanı yok."),
                           QStringLiteral("\"frxStok\" veri kümesinde \"BARKOD8\" alanı yok.")}));

    // Hand-edited options out of range fall back to the defaults.
    const Template odd = Template::fromJson(R"({ "format": "darvo-sablon", "bands": [ { "band": "title", "items": [
        { "type": "QR", "text": "A", "encoding": 9, "quietZone": -3 } ] } ] })");
    EXPECT_EQ(odd.bands[0].items[0].qrEncoding, 0);
    EXPECT_EQ(odd.bands[0].items[0].quietZone, 4);
}

TEST(BarcodeTemplate, TheDesignerAddsEditsSavesAndOpensCodeItems)
{
    test::MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Stok_Etiket.FR3"));
    const Bindings data = labelData();
    {
        TF_Sablon_Tasarim w(path, data);
        w.show();
        w.addBand(BandKind::Detail);
        w.BantVeriKumesi->setCurrentText(QStringLiteral("frxStok"));
        for (TemplateItem::Type t : {TemplateItem::Type::Ean13, TemplateItem::Type::Ean8, TemplateItem::Type::Qr}) {
            w.select(0, -1);
            w.addCode(t);
            w.Metin->clear();
            w.Alanlar->setCurrentText(t == TemplateItem::Type::Ean8 ? QStringLiteral("frxStok.BARKOD8")
                                      : t == TemplateItem::Type::Ean13 ? QStringLiteral("frxStok.BARKODNO")
                                                                        : QStringLiteral("frxStok.STOKKODU"));
            QTest::mouseClick(w.AlanEkle, Qt::LeftButton);
        }
        // The QR item is selected: its encoding and margin are editable,
        // while an EAN item's are not.
        EXPECT_TRUE(w.QrKodlama->isEnabled());
        w.QrKodlama->setCurrentIndex(5);
        w.SessizBolge->setValue(2);
        w.Y->setValue(22);
        EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
        ASSERT_TRUE(w.Onizleme->document());
        w.select(0, 0);
        EXPECT_FALSE(w.QrKodlama->isEnabled());
        EXPECT_FALSE(w.SessizBolge->isEnabled());
        EXPECT_TRUE(w.Punto->isEnabled());
        ASSERT_TRUE(w.kaydet());
    }

    const Template saved = Template::load(path);
    ASSERT_EQ(saved.bands.size(), 1);
    const QList<TemplateItem>& items = saved.bands[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].type, TemplateItem::Type::Ean13);
    EXPECT_EQ(items[0].text, QStringLiteral("[frxStok.BARKODNO]"));
    EXPECT_EQ(items[1].type, TemplateItem::Type::Ean8);
    EXPECT_EQ(items[1].text, QStringLiteral("[frxStok.BARKOD8]"));
    EXPECT_EQ(items[2].type, TemplateItem::Type::Qr);
    EXPECT_EQ(items[2].text, QStringLiteral("[frxStok.STOKKODU]"));
    EXPECT_EQ(items[2].qrEncoding, 5);
    EXPECT_EQ(items[2].quietZone, 2);
    EXPECT_DOUBLE_EQ(items[2].y, 22);
    // The new band (8 mm) grew to hold the codes as they were added.
    EXPECT_DOUBLE_EQ(saved.bands[0].height, 20);

    // Opened again, the designer shows the code items and their options.
    TF_Sablon_Tasarim again(path, data);
    again.show();
    ASSERT_EQ(again.Agac->topLevelItemCount(), 1);
    ASSERT_EQ(again.Agac->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(again.Agac->topLevelItem(0)->child(2)->text(0), QStringLiteral("▥ QR: [frxStok.STOKKODU]"));
    again.select(0, 2);
    EXPECT_EQ(again.Metin->text(), QStringLiteral("[frxStok.STOKKODU]"));
    EXPECT_EQ(again.QrKodlama->currentText(), QStringLiteral("UTF-8 with BOM"));
    EXPECT_EQ(again.SessizBolge->value(), 2);
    EXPECT_FALSE(again.isModified());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(BarcodeTemplate, TheDesignerPreviewShowsSampleCodesWithoutData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Etiket.FR3"));
    Template t = Template::fromJson(LabelTemplate);
    t.save(path);
    // No datasets bound: stand-in rows, with a valid code for the EAN fields
    // so the bars show rather than a refusal.
    TF_Sablon_Tasarim w(path, {});
    w.show();
    ASSERT_TRUE(w.Onizleme->document());
    const QImage img = pageImage(*w.Onizleme->document(), 0, 101.6);
    auto red = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 80 && qBlue(c) < 80; };
    EXPECT_EQ(countPixels(img, QRect(40, 40, 402, 80), red), 0);
    EXPECT_EQ(modulesAt(img, 40 + 11 * 2, 2, 95, 72),
              encodeEan(QStringLiteral("8690000000012"), EanKind::Ean13).modules);
}
