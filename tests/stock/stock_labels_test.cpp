// Barcode labels: when a label may print, the data its templates get, and
// which design files print.

#include "StockFirm.h"

#include "report/PrintKinds.h"
#include "report/ReportSource.h"
#include "stock/StokEtiketi.h"

#include <QFile>

namespace darvo::test {
namespace {

using stock::EtiketTuru;

class StockLabelTest : public StockFirm {};

TEST_F(StockLabelTest, ABlankBarcodeStopsTheLabel)
{
    // The result is the message that stops the label, and an empty string means nothing stops it.
    // Three spaces count as no barcode.
    EXPECT_EQ(stock::etiketEngeli(QStringLiteral("   ")), QStringLiteral("Barkodno Boş İşleme Devam Edilemez"));
    EXPECT_EQ(stock::etiketEngeli(QStringLiteral("8690000000012")), QString());
}

TEST_F(StockLabelTest, TheTemplatesGetTheStockAndItsLots)
{
    addStock(QStringLiteral("S1"));
    addStock(QStringLiteral("S2"));
    // Only S1 gets lots. S2 stays without them for the empty case below.
    for (const char* lot : {"L2", "L1"})
        exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('S1', ?)"),
             {QString::fromLatin1(lot)});

    // With no lot named, the data holds all the lots of the stock, here both.
    const auto all = stock::etiketVerileri(m_db, QStringLiteral("S1"));
    // The row count is asserted, not just expected, because the next line reads row 0.
    ASSERT_EQ(all.value(QStringLiteral("frxStok"))->rowCount(), 1);
    EXPECT_EQ(all.value(QStringLiteral("frxStok"))->value(0, QStringLiteral("STOKAD")).toString(), "Stok S1");
    EXPECT_EQ(all.value(QStringLiteral("frxPartiLot"))->rowCount(), 2);

    // Naming a lot narrows frxPartiLot to that lot. This set is used again for the template check
    // at the end.
    const auto one = stock::etiketVerileri(m_db, QStringLiteral("S1"), QStringLiteral("L2"));
    ASSERT_EQ(one.value(QStringLiteral("frxPartiLot"))->rowCount(), 1);
    EXPECT_EQ(one.value(QStringLiteral("frxPartiLot"))->value(0, QStringLiteral("PARTINO")).toString(), "L2");
    // A stock without lots still prints, with an empty lot list.
    EXPECT_EQ(stock::etiketVerileri(m_db, QStringLiteral("S2"), QStringLiteral("L1"))
                  .value(QStringLiteral("frxPartiLot"))->rowCount(),
              0);

    // The labels the program starts with read only what is handed to them.
    for (EtiketTuru kind : {EtiketTuru::Stok, EtiketTuru::PartiLot}) {
        SCOPED_TRACE(int(kind));
        // checkTemplate returns a list of complaints, so an empty list means the default template
        // of this kind finds its data in the set.
        EXPECT_EQ(report::checkTemplate(report::PrintKinds::defaultTemplate(int(kind)), one), QStringList());
    }
}

TEST_F(StockLabelTest, OnlyAnExistingTemplateFilePrints)
{
    // This path is never created, while the other two become real files. They differ in their
    // endings: a lower-case fr3 and an Mvr.
    const QString missing = m_dir.filePath(QStringLiteral("Yok.FR3"));
    const QString lower = m_dir.filePath(QStringLiteral("etiket.fr3"));
    const QString layout = m_dir.filePath(QStringLiteral("Fatura.Mvr"));
    for (const QString& f : {lower, layout}) {
        QFile file(f);
        // Opening for writing creates the file and leaves it empty, so the answers below cannot
        // come from its content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const stock::TasarimDenetimi a = stock::tasarimDosyasiDenetle(missing);
    EXPECT_FALSE(a.yazdirilir);
    EXPECT_EQ(a.mesaj, QStringLiteral("Yazdırma Dosyasına Ulaşılamıyor. Lütfen Seçilmiş Dizayn Dosyasını Kontrol Ediniz."));
    // The ending is matched whatever its case, so etiket.fr3 prints like a file ending in FR3.
    EXPECT_TRUE(stock::tasarimDosyasiDenetle(lower).yazdirilir);
    const stock::TasarimDenetimi c = stock::tasarimDosyasiDenetle(layout);
    EXPECT_FALSE(c.yazdirilir);
    // The two refusals differ: a missing file comes with a message, an existing file with another
    // ending is refused without one.
    EXPECT_TRUE(c.mesaj.isEmpty());
}

} // namespace
} // namespace darvo::test
