// Templates: the file format, binding to the datasets a print hands over,
// the refusal of a template that names what is not there, and the default
// template of every document kind.

#include "support/Decimals.h"
#include "report/PrintKinds.h"
#include "report/Template.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

using darvo::test::dec;

// Checks that a JSON template and a set of named datasets turn into the expected print-out, and
// that a template naming something absent is refused. A template comes from Template::fromJson or
// load, buildReport joins it to the bindings, layout makes the pages and the tests read their
// text; checkTemplate lists problems without printing. The bindings here are keyed by the dataset
// names SlipTemplate uses, so the names, fields and rows of both must change together. Templates
// built in code pass through toJson and back before use, which covers the file format as well. The
// last test sends the default templates down the same path.
Bindings slipData()
{
    auto firm = std::make_shared<TableSource>(QStringList{"FIRMAADI"});
    firm->addRow({QStringLiteral("Çağlayan Gıda")});
    auto head = std::make_shared<TableSource>(QStringList{"INDEXNO", "FISNO", "TARIH", "CARIAD"});
    head->addRow({7, QStringLiteral("A-101"), QDate(2026, 2, 3), QStringLiteral("Şükrü Işık")});
    auto lines = std::make_shared<TableSource>(QStringList{"LINEINDEX", "GRUP", "STOKAD", "TUTAR"});
    lines->addRow({7, QStringLiteral("Un"), QStringLiteral("Buğday unu"), QVariant::fromValue(dec("1250.50"))});
    lines->addRow({7, QStringLiteral("Un"), QStringLiteral("Mısır unu"), QVariant::fromValue(dec("99.95"))});
    lines->addRow({7, QStringLiteral("Yağ"), QStringLiteral("Zeytinyağı"), QVariant::fromValue(dec("10"))});
    return {{QStringLiteral("frxSirket"), firm}, {QStringLiteral("frxFisBaslik"), head}, {QStringLiteral("frxFisDetay"), lines}};
}

// A template as a user's file holds it.
const char* const SlipTemplate = R"({
  "format": "darvo-sablon", "version": 1, "title": "Fiş",
  "page": { "width": 100, "height": 200, "left": 5, "top": 5, "right": 5, "bottom": 5 },
  "datasets": ["frxSirket", "frxFisBaslik", "frxFisDetay"],
  "bands": [
    { "band": "pageHeader", "height": 6, "items": [
      { "x": 0, "y": 0, "w": 60, "h": 5, "text": "[frxSirket.FIRMAADI]", "bold": true } ] },
    { "band": "title", "height": 6, "items": [
      { "x": 0, "y": 0, "w": 90, "h": 5, "text": "Fiş No : [frxFisBaslik.FISNO] Tarih : [frxFisBaslik.TARIH] [frxFisBaslik.CARIAD]" } ] },
    { "band": "groupHeader", "group": "[frxFisDetay.GRUP]", "height": 5, "items": [
      { "x": 0, "y": 0, "w": 40, "h": 5, "text": "Grup: [frxFisDetay.GRUP]" } ] },
    { "band": "detail", "dataset": "frxFisDetay", "height": 5, "items": [
      { "x": 0, "y": 0, "w": 10, "h": 5, "text": "[Line]" },
      { "x": 10, "y": 0, "w": 50, "h": 5, "text": "[frxFisDetay.STOKAD]" },
      { "x": 60, "y": 0, "w": 30, "h": 5, "text": "[frxFisDetay.TUTAR]", "format": ",0.00", "align": "right" } ] },
    { "band": "groupFooter", "group": "[frxFisDetay.GRUP]", "height": 5, "items": [
      { "x": 60, "y": 0, "w": 30, "h": 5, "text": "[SUM(frxFisDetay.TUTAR)]", "format": ",0.00" } ] },
    { "band": "summary", "height": 5, "items": [
      { "x": 0, "y": 0, "w": 60, "h": 5, "text": "[COUNT(frxFisDetay)] kalem, toplam [SUM(frxFisDetay.TUTAR):,0.00]" } ] },
    { "band": "pageFooter", "height": 5, "items": [
      { "x": 0, "y": 0, "w": 40, "h": 5, "text": "Sayfa [Page]/[Pages]" } ] }
  ] })";

TEST(PrintTemplate, AHeaderAndALineDatasetPrintTheirValues)
{
    const Template t = Template::fromJson(SlipTemplate);
    const RenderedDocument doc = layout(buildReport(t, slipData()));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageText(0).toStdString(),
              "Çağlayan Gıda\n"
              "Fiş No : A-101 Tarih : 03/02/2026 Şükrü Işık\n"
              "Grup: Un\n1 Buğday unu 1,250.50\n2 Mısır unu 99.95\n1,350.45\n"
              "Grup: Yağ\n3 Zeytinyağı 10.00\n10.00\n"
              "3 kalem, toplam 1,360.45\n"
              "Sayfa 1/1");
    // A single field keeps its value, so a workbook gets a number.
    bool found = false;
    // Finds the item by its printed text and then reads the value behind it; found stays false if
    // no item matches.
    for (const RenderedItem& it : doc.pages[0].items)
        if (it.text == QLatin1String("99.95"))
            found = it.value.value<Decimal>() == dec("99.95");
    EXPECT_TRUE(found);
}

TEST(PrintTemplate, SavedAndLoadedItPrintsTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fis.FR3"));
    Template::fromJson(SlipTemplate).save(path);
    const Template again = Template::load(path);
    // The printed pages are compared, not the JSON, so the saved file may be written differently
    // as long as it prints the same.
    EXPECT_EQ(layout(buildReport(again, slipData())).pageText(0),
              layout(buildReport(Template::fromJson(SlipTemplate), slipData())).pageText(0));
}

TEST(PrintTemplate, NamesThatAreNotThereStopThePrintWithTheirList)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // One case each for an unknown field, an unbound dataset, an unbound dataset inside a sum and
    // a name without its dataset. When the dataset is at fault the message also quotes the whole
    // expression, so it can be found in the template.
    const Case cases[] = {
        {"[frxFisDetay.TUTARI]", "\"frxFisDetay\" veri kümesinde \"TUTARI\" alanı yok."},
        {"[frxFatura.TUTAR]", "\"frxFatura\" veri kümesi bu döküme bağlı değil ([frxFatura.TUTAR])."},
        {"[SUM(frxYok.TUTAR)]", "\"frxYok\" veri kümesi bu döküme bağlı değil ([SUM(frxYok.TUTAR)])."},
        {"[TUTAR]", "[TUTAR] tanınmıyor: alanlar [VERİKÜMESİ.ALAN] biçiminde yazılır."},
    };
    for (const Case& c : cases) {
        Template t = Template::fromJson(SlipTemplate);
        // Band 3 is the detail band and item 1 its STOKAD text; a band inserted before it in
        // SlipTemplate would shift these numbers.
        t.bands[3].items[1].text = QString::fromUtf8(c.text);
        try {
            buildReport(t, slipData());
            ADD_FAILURE() << c.text << " was printed";
        } catch (const TemplateError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    Template t = Template::fromJson(SlipTemplate);
    t.bands[3].dataset = QStringLiteral("frxFaturaDetay");
    // value(0) gives an empty string when the list is empty, so a missing problem fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(checkTemplate(t, slipData()).value(0),
              QStringLiteral("\"frxFaturaDetay\" veri kümesi bu döküme bağlı değil (detail bandı)."));
}

TEST(PrintTemplate, AFileThatIsNotATemplateIsRefusedByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Eski.FR3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><TfrxReport/>");
    f.close();
    try {
        Template::load(path);
        ADD_FAILURE() << "loaded";
    } catch (const TemplateError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Eski.FR3: Şablon okunamadı"))) << e.message().toStdString();
    }
    EXPECT_THROW(Template::load(dir.filePath(QStringLiteral("Yok.FR3"))), TemplateError);
}

TEST(PrintTemplate, SubDetailBandsPrintTheLinesOfEachHeaderRow)
{
    auto heads = std::make_shared<TableSource>(QStringList{"INDEXNO", "FISNO"});
    heads->addRow({1, QStringLiteral("F1")});
    heads->addRow({2, QStringLiteral("F2")});
    auto lines = std::make_shared<TableSource>(QStringList{"LINEINDEX", "AD"});
    lines->addRow({2, QStringLiteral("ikinci-a")});
    lines->addRow({1, QStringLiteral("birinci")});
    lines->addRow({2, QStringLiteral("ikinci-b")});
    Template t;
    TemplateBand d, s;
    d.dataset = QStringLiteral("H");
    d.items << TemplateItem{TemplateItem::Type::Text, 0, 0, 40, 5, QStringLiteral("[H.FISNO]"), {}, {}};
    s.subDetail = true;
    s.dataset = QStringLiteral("L");
    // The left name is a field of the lines, the right one a field of the master row: F2 has
    // INDEXNO 2 and gets the lines with LINEINDEX 2. Those are not next to each other in the
    // table, and they print in table order, ikinci-a before ikinci-b.
    s.link = QStringLiteral("LINEINDEX=INDEXNO");
    s.items << TemplateItem{TemplateItem::Type::Text, 5, 0, 40, 5, QStringLiteral("[L.AD]"), {}, {}};
    t.bands << d << s;
    const RenderedDocument doc = layout(buildReport(Template::fromJson(t.toJson()), {{"H", heads}, {"L", lines}}));
    EXPECT_EQ(doc.pageText(0).toStdString(), "F1\nbirinci\nF2\nikinci-a\nikinci-b");
}

// A master's rows each on a page of its own with their lines between the
// lines' header and footer; the footer's sum and count are the row's, the
// summary's all of them; a padded text key and a numeric key find their
// lines; a row without lines still gets its header and footer.
TEST(PrintTemplate, MasterRowsWithTheirLinesOnPagesOfTheirOwn)
{
    auto heads = std::make_shared<TableSource>(QStringList{"KOD", "NO", "AD"});
    // The keys differ in form from those of the lines: A is padded with blanks here but not there,
    // and 7 and 8.0 are an int and a double where the lines hold Decimal 7.00 and int 8. The link
    // must match them by value, not by type.
    heads->addRow({QStringLiteral("A  "), 7, QStringLiteral("Ahmet")});
    heads->addRow({QStringLiteral("B"), 8.0, QStringLiteral("Bora")});
    heads->addRow({QStringLiteral("C"), 9, QStringLiteral("Cem")});
    auto lines = std::make_shared<TableSource>(QStringList{"KOD", "NO", "TUTAR"});
    lines->addRow({QStringLiteral("A"), QVariant::fromValue(dec("7.00")), QVariant::fromValue(dec("10.50"))});
    lines->addRow({QStringLiteral("B"), 8, QVariant::fromValue(dec("3"))});
    lines->addRow({QStringLiteral("A"), QVariant::fromValue(dec("7")), QVariant::fromValue(dec("1.25"))});
    lines->addRow({QStringLiteral("a"), 7, QVariant::fromValue(dec("100"))}); // another key: case counts
    auto text = [](double x, const char* s) {
        TemplateItem it;
        it.x = x;
        it.w = 60;
        it.text = QString::fromUtf8(s);
        return it;
    };
    for (const QString& link : {QStringLiteral("KOD=KOD"), QStringLiteral("NO=NO")}) {
        SCOPED_TRACE(link.toStdString());
        Template t;
        t.page = {100, 60, 5, 5, 5, 5};
        TemplateBand d, head, sub, foot, sum;
        d.dataset = QStringLiteral("H");
        d.newPage = true;
        d.items << text(0, "[H.AD]");
        // Header and footer bands belong to the sub-detail band with the same dataset, here L;
        // they carry no link of their own.
        head.kind = BandKind::SectionHeader;
        head.dataset = QStringLiteral("L");
        head.items << text(0, "Tutar");
        sub.subDetail = true;
        sub.dataset = QStringLiteral("L");
        sub.link = link;
        sub.items << text(5, "[L.TUTAR:,0.00]");
        foot.kind = BandKind::SectionFooter;
        foot.dataset = QStringLiteral("L");
        foot.items << text(0, "[COUNT(L)] satır [SUM(L.TUTAR):,0.00]");
        sum.kind = BandKind::Summary;
        sum.items << text(0, "Genel [SUM(L.TUTAR):,0.00]");
        t.bands << d << head << sub << foot << sum;
        const Template loaded = Template::fromJson(t.toJson());
        ASSERT_TRUE(loaded.bands[0].newPage);
        EXPECT_EQ(loaded.bands[1].kind, BandKind::SectionHeader);
        EXPECT_EQ(loaded.bands[3].kind, BandKind::SectionFooter);
        const bool byText = link.startsWith(u'K');
        const RenderedDocument doc =
            layout(buildReport(loaded, {{QStringLiteral("H"), heads}, {QStringLiteral("L"), lines}}));
        ASSERT_EQ(doc.pageCount(), 3);
        // KOD leaves out the line keyed with a small a: 10.50 + 1.25 = 11.75 over 2 lines. NO
        // takes it in, since its number is 7 too, and gives 111.75 over 3.
        EXPECT_EQ(doc.pageText(0).toStdString(),
                  byText ? "Ahmet\nTutar\n10.50\n1.25\n2 satır 11.75"
                         : "Ahmet\nTutar\n10.50\n1.25\n100.00\n3 satır 111.75");
        EXPECT_EQ(doc.pageText(1).toStdString(), "Bora\nTutar\n3.00\n1 satır 3.00");
        // Cem has no lines, so the count and sum print as 0 and 0.00, not as blanks. The summary
        // adds only lines printed under some master row: by KOD 11.75 + 3.00 = 14.75, without the
        // 100.00 that belongs to none.
        EXPECT_EQ(doc.pageText(2).toStdString(),
                  byText ? "Cem\nTutar\n0 satır 0.00\nGenel 14.75" : "Cem\nTutar\n0 satır 0.00\nGenel 114.75");
    }
}

// What a master-and-lines template must name, found before anything prints.
TEST(PrintTemplate, LinkAndFrameBandsAreChecked)
{
    // The tables stay without rows, because the check needs only their field names.
    auto heads = std::make_shared<TableSource>(QStringList{"KOD"});
    auto lines = std::make_shared<TableSource>(QStringList{"KOD", "TUTAR"});
    const Bindings data{{QStringLiteral("H"), heads}, {QStringLiteral("L"), lines}};
    struct Case {
        const char* link;
        BandKind frameKind;
        const char* frameDataset;
        QStringList problems;
    };
    // The part of the link before = is looked up in the lines' dataset and the part after it in
    // the master's, so CARIKOD is missed in H and NO in L. In the last case the link is right but
    // the footer names H, which no sub-detail band prints.
    const QList<Case> cases{
        {"KOD=KOD", BandKind::SectionFooter, "L", {}},
        {"KOD=CARIKOD", BandKind::SectionFooter, "L", {QStringLiteral("\"H\" veri kümesinde \"CARIKOD\" alanı yok.")}},
        {"NO=KOD", BandKind::SectionHeader, "L", {QStringLiteral("\"L\" veri kümesinde \"NO\" alanı yok.")}},
        {"KOD", BandKind::SectionFooter, "L",
         {QStringLiteral("subDetail bandının bağlantısı \"ALAN=ANAALAN\" biçiminde olmalı.")}},
        {"KOD=KOD", BandKind::SectionFooter, "H",
         {QStringLiteral("subDetailFooter bandının veri kümesi bir subDetail bandının veri kümesi olmalı.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Template t;
        TemplateBand d, sub, frame;
        d.dataset = QStringLiteral("H");
        sub.subDetail = true;
        sub.dataset = QStringLiteral("L");
        sub.link = QString::fromLatin1(c.link);
        frame.kind = c.frameKind;
        frame.dataset = QString::fromLatin1(c.frameDataset);
        t.bands << d << sub << frame;
        // The whole list is compared, so an extra problem fails a case as much as a missing one,
        // and the first case must give none.
        EXPECT_EQ(checkTemplate(Template::fromJson(t.toJson()), data), c.problems);
    }
}

// Every default template names only the datasets its kind binds, parses
// back from its file and lays out over data that has its fields.
TEST(DefaultTemplates, EveryTemplateKindHasOneThatPrints)
{
    QTemporaryDir dir;
    for (int kind = 1; kind <= 24; ++kind) {
        SCOPED_TRACE(kind);
        if (kind == 2)
            continue;  // dispatch notes print text layouts only
        const QString path = dir.filePath(PrintKinds::defaultTemplateFile(kind));
        ASSERT_TRUE(PrintKinds::ensureDefaultTemplate(kind, path));
        EXPECT_FALSE(PrintKinds::ensureDefaultTemplate(kind, path)) << "an existing file is the user's";
        const Template t = Template::load(path);
        QHash<QString, QStringList> fields;
        QString main;
        // The main dataset is that of the first plain detail band. It is found in a pass of its
        // own because the links read below add fields to it, whatever order the bands stand in.
        for (const TemplateBand& b : t.bands)
            if (b.kind == BandKind::Detail && !b.subDetail && main.isEmpty())
                main = b.dataset;
        for (const TemplateBand& b : t.bands) {
            // Looking the name up is enough to insert it with an empty field list, so a band whose
            // items name no field still gets its dataset bound.
            if (!b.dataset.isEmpty())
                fields[b.dataset];
            if (b.subDetail) {
                fields[b.dataset] << b.link.section(u'=', 0, 0);
                fields[main] << b.link.section(u'=', 1);
            }
            // Each DATASET.FIELD name is split at its first dot and filed under its dataset. A
            // field used twice is listed twice, and the row built below has a value for each
            // entry.
            for (const TemplateItem& it : b.items)
                for (const QString& f : fieldsOf(it.text))
                    fields[f.section(u'.', 0, 0)] << f.section(u'.', 1);
        }
        Bindings data;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            // The names were collected from the bands, so this catches a template that uses a
            // dataset its own list leaves out.
            EXPECT_TRUE(t.datasets.contains(it.key())) << it.key().toStdString() << " is not bound for this kind";
            auto src = std::make_shared<TableSource>(it.value());
            QVariantList row;
            // The one row holds 1, 2, 3 and so on by column. The two sides of a link can therefore
            // differ, and a sub-detail band may find no lines; the layout must still give a page.
            for (int i = 0; i < it.value().size(); ++i)
                row << QVariant::fromValue(Decimal(i + 1));
            src->addRow(row);
            data.insert(it.key(), src);
        }
        EXPECT_EQ(checkTemplate(t, data), QStringList());
        EXPECT_GE(layout(buildReport(t, data)).pageCount(), 1);
    }
    EXPECT_EQ(PrintKinds::defaultTemplateFile(1), QStringLiteral("Fatura.fr3"));
    EXPECT_FALSE(PrintKinds::hasDefaultTemplate(2));
    // Kind 3 does have a default template, as the loop above shows, yet nothing is written under
    // another name.
    EXPECT_FALSE(PrintKinds::ensureDefaultTemplate(3, dir.filePath(QStringLiteral("Benim.FR3"))))
        << "only the kind's own default name is filled in";
}

} // namespace
