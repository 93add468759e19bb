// A new document kind joins the program through its area's registrations
// alone: its form for the menu, its document kind for the movements' drill-
// down, its print kind with a default template. A test-only kind goes the
// whole way: opened from a menu item, opened from one of its movements, and
// printed, with nothing added to a shared file.

#include "document/BelgeTurleri.h"
#include "report/PrintKinds.h"
#include "report/Report.h"
#include "report/ReportSource.h"
#include "report/TemplateBuilder.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QWidget>

namespace darvo::test {
namespace {

const QString kSinif = QStringLiteral("TF_Deneme_Fisi");
const QString kAd = QStringLiteral("Deneme Fişi");
constexpr int kTur = 9097;   // the print kind's design number
constexpr int kKod = 97;     // ISLEMTURU of its stock movements

// The kind's window: what it was asked to show.
class DenemeFisiFormu : public QWidget, public ActivatedForm {
public:
    void FormActivate() override
    {
        const OpenRequest r = takeRequest();
        if (!r.isEmpty())
            istekler << r;
    }
    QList<OpenRequest> istekler;
};

class Host : public FormHost {
public:
    QWidget* openForm(const FormClass& formClass, const OpenRequest& request) override
    {
        if (!form || !formClass.isInstance(form.data())) {
            delete form.data();
            form = formClass.create(request);
        }
        if (auto* a = dynamic_cast<ActivatedForm*>(form.data()))
            a->activate(request);
        return form.data();
    }
    QWidget* dialogParent() override { return nullptr; }
    QColor formColour() const override { return Qt::white; }
    ~Host() override { delete form.data(); }
    QPointer<QWidget> form;
};

// What the kind's area registers: in its rules library the document kind
// and the print kind, in its forms library the window.
void denemeAlaniniKaydet(AreaRegistry& area)
{
    report::PrintKinds::add({.number = kTur,
                             .name = kAd,
                             .defaultTemplate =
                                 [] {
                                     return report::TemplateBuilder(QStringLiteral("DENEME FİŞİ"), {QStringLiteral("Fis")})
                                         .lines(QStringLiteral("Fis"),
                                                {{QStringLiteral("Stok Kodu"), QStringLiteral("Fis.STOKKODU"), 40, {}},
                                                 {QStringLiteral("Miktar"), QStringLiteral("Fis.MIKTAR"), 30,
                                                  QStringLiteral(",0.00"), true}})
                                         .result();
                                 },
                             .proposal = {QStringLiteral("DenemeFisi.FR3")}});
    BelgeTurleri::ekle({kSinif, kAd, {{QStringLiteral("STOK_HAREKET"), kKod}}, {}, {}, {kAd}});
    area.form<DenemeFisiFormu>(kSinif);
}

class NewDocumentKindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setFormHost(&host);
        AreaRegistry area;
        denemeAlaniniKaydet(area);
    }
    void TearDown() override
    {
        registerForm(kSinif, {});
        BelgeTurleri::kaldir(kSinif);
        report::PrintKinds::remove(kAd);
        setFormHost(nullptr);
    }
    Host host;
};

TEST_F(NewDocumentKindTest, IsOpenedFromTheMenuAndFromItsMovementsAndPrinted)
{
    // From the menu: a "Yeni ..." item asks for a new slip.
    ASSERT_TRUE(isFormRegistered(kSinif));
    formOpenerOf(kSinif)(MenuCall{.item = QStringLiteral("d001"), .formClass = kSinif, .flag = QStringLiteral("YeniFisAc")});
    auto* form = dynamic_cast<DenemeFisiFormu*>(host.form.data());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->istekler.size(), 1);
    EXPECT_TRUE(form->istekler[0].newRecord);

    // From a movement: a stock movement of its code opens the slip it names.
    const auto hedef = BelgeTurleri::hedef(QSqlDatabase(), {QStringLiteral("STOK_HAREKET"), kKod, {}, QStringLiteral("D-42")});
    ASSERT_TRUE(hedef.has_value());
    EXPECT_EQ(hedef->formSinifi, kSinif);
    EXPECT_EQ(hedef->ad, kAd);
    ASSERT_TRUE(kayitliFormuAc(hedef->formSinifi, hedef->ad, hedef->anahtar));
    ASSERT_EQ(form->istekler.size(), 2);
    EXPECT_EQ(form->istekler[1].key, QStringLiteral("D-42"));
    // Another code names no document of it.
    EXPECT_FALSE(BelgeTurleri::hedef(QSqlDatabase(), {QStringLiteral("STOK_HAREKET"), kKod + 1, {}, QStringLiteral("D-42")}));

    // Printed: the kind names its print kind, whose default template prints
    // the slip's lines with their sum.
    const auto tur = BelgeTurleri::bul(QStringLiteral("STOK_HAREKET"), kKod);
    ASSERT_TRUE(tur.has_value());
    ASSERT_EQ(tur->dokumTurleri, QStringList{kAd});
    const auto baski = report::PrintKinds::named(tur->dokumTurleri[0]);
    ASSERT_TRUE(baski.has_value());
    EXPECT_EQ(report::PrintKinds::datasets(baski->number), QStringList{QStringLiteral("Fis")});
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("DenemeFisi.FR3"));
    EXPECT_TRUE(report::PrintKinds::ensureDefaultTemplate(baski->number, dosya));
    EXPECT_TRUE(QFile::exists(dosya));
    auto satirlar = std::make_shared<report::TableSource>(QStringList{QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR")});
    satirlar->addRow({QStringLiteral("S01"), 2});
    satirlar->addRow({QStringLiteral("S02"), QStringLiteral("3.5")});
    const report::Bindings veri{{QStringLiteral("Fis"), satirlar}};
    const report::RenderedDocument sayfalar =
        report::layout(report::buildReport(report::PrintKinds::defaultTemplate(baski->number), veri));
    ASSERT_GE(sayfalar.pages.size(), 1);
    const QString metin = sayfalar.pageText(0);
    EXPECT_EQ(metin, QStringLiteral("Stok Kodu Miktar\nS01 2.00\nS02 3.50\nTOPLAMLAR 5.50"));
}

} // namespace
} // namespace darvo::test
