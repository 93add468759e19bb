// The print kinds registry: a kind is handed out as its area registered it,
// and a kind nobody registered has nothing to hand out.

#include "document/BelgeTurleri.h"
#include "report/PrintSetup.h"
#include "report/TemplateBuilder.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

TEST(PrintKindsTest, ARegisteredKindHandsOutItsTemplateProposalAndLayoutUntilItIsRemoved)
{
    const int number = 9001;
    const QString name = QStringLiteral("Deneme Fişi");
    const QString dialog = QStringLiteral("TF_Deneme_Parametre");
    ASSERT_FALSE(PrintKinds::find(number)) << "the number is the test's own";
    const auto forget = qScopeGuard([&] { PrintKinds::remove(name); });
    PrintKinds::add(
        {.number = number,
         .name = name,
         .defaultTemplate =
             [] {
                 return TemplateBuilder(QStringLiteral("DENEME"), {QStringLiteral("frxDeneme")})
                     .lines(QStringLiteral("frxDeneme"), {{QStringLiteral("Ad"), QStringLiteral("frxDeneme.AD"), 50, {}}})
                     .result();
             },
         .proposal = {QStringLiteral("Deneme.FR3"), QStringLiteral("DENEME_DOSYASI")},
         .layout = {dialog,
                    QStringLiteral("Deneme Parametre"),
                    {{"DENEME_PARAMETRE", {{"AD", "Ad", LayoutColumn::Place::Line}}}},
                    {},
                    QStringLiteral("Ms - Dos")},
         .rightsCode = QStringLiteral("x001")});

    // Its default template, written under its default file.
    EXPECT_EQ(PrintKinds::defaultTemplate(number).title, QStringLiteral("DENEME"));
    EXPECT_EQ(PrintKinds::datasets(number), QStringList{QStringLiteral("frxDeneme")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Deneme.FR3"));
    ASSERT_TRUE(PrintKinds::ensureDefaultTemplate(number, path));
    EXPECT_EQ(Template::load(path).toJson(), PrintKinds::defaultTemplate(number).toJson());

    // Its proposal: the default file unless the user has one in its column.
    KullaniciDokumAyarlari user;
    const DokumOnerisi o = dokumOnerisi(number, user);
    EXPECT_EQ(o.dosya, QStringLiteral("Deneme.FR3"));
    EXPECT_EQ(o.tur, Windows);
    EXPECT_FALSE(o.eFatura);
    user.columns.insert(QStringLiteral("DENEME_DOSYASI"), QStringLiteral(" Benim.FR3 "));
    EXPECT_EQ(dokumOnerisi(number, user).dosya, QStringLiteral("Benim.FR3"));

    // Its layout, found by its dialog, with the code its rows are edited under.
    const auto byLayout = PrintKinds::withLayout(dialog);
    ASSERT_TRUE(byLayout);
    EXPECT_EQ(byLayout->name, name);
    EXPECT_EQ(byLayout->rightsCode, QStringLiteral("x001"));
    ASSERT_EQ(byLayout->layout.tables.size(), 1);
    EXPECT_STREQ(byLayout->layout.tables[0].table, "DENEME_PARAMETRE");

    // Removed, it is a kind nobody registered: nothing at all.
    PrintKinds::remove(name);
    EXPECT_FALSE(PrintKinds::find(number));
    EXPECT_FALSE(PrintKinds::withLayout(dialog));
    EXPECT_FALSE(PrintKinds::hasDefaultTemplate(number));
    EXPECT_TRUE(PrintKinds::defaultTemplate(number).bands.isEmpty());
    EXPECT_TRUE(PrintKinds::defaultTemplateFile(number).isEmpty());
    EXPECT_FALSE(PrintKinds::ensureDefaultTemplate(number, dir.filePath(QStringLiteral("Yeni.FR3"))));
    user.DOKUMTURU = MsDos;
    EXPECT_EQ(dokumOnerisi(number, user).dosya, QString());
    EXPECT_EQ(dokumOnerisi(number, user).tur, MsDos);
    EXPECT_FALSE(PrintKinds::preview(number));
}

// A document kind names the print kinds its area registered.
TEST(PrintKindsTest, EveryPrintKindADocumentKindNamesIsRegistered)
{
    int named = 0;
    for (const BelgeTuru& tur : BelgeTurleri::hepsi())
        for (const QString& dokum : tur.dokumTurleri) {
            EXPECT_TRUE(PrintKinds::named(dokum)) << tur.formSinifi.toStdString() << ": " << dokum.toStdString();
            ++named;
        }
    EXPECT_GT(named, 0);
    const auto stokFisi = BelgeTurleri::bul(QStringLiteral("CARI_HAREKET"), 10);
    ASSERT_TRUE(stokFisi);
    const auto dokum = PrintKinds::named(stokFisi->dokumTurleri.value(0));
    ASSERT_TRUE(dokum);
    EXPECT_EQ(dokum->number, 4);
    EXPECT_EQ(dokum->layout.className, QStringLiteral("TF_Stok_Fisi_Dokum_Parameter"));
}

} // namespace
