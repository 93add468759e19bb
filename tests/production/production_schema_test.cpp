// The production tables as the year-end copy and the windows write them:
// keys from the generators or kept when given, the visible numbers, the
// unique recipe codes and slip numbers, and the automatic recipe code.

#include "support/FirmTest.h"

#include "production/ReceteKodu.h"

namespace darvo::test {
namespace {

using namespace production;

class ProductionSchemaTest : public FirmTest {
protected:
    void recete(const QString& kod, const QVariant& key = {}) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI) VALUES (?, ?, 'R')"),
             {key, kod});
    }
};

TEST_F(ProductionSchemaTest, KeysAreGivenOrKeptAndNumbersAreUnique)
{
    recete(QStringLiteral("REC0001"));
    recete(QStringLiteral("REC0050"), 50);   // a copied row keeps its key
    recete(QStringLiteral("REC0002"));       // and the next one is past it
    EXPECT_EQ(rows(QStringLiteral("SELECT RECETEKODU, INDEXNO FROM STOK_URETIM_RECETESI ORDER BY INDEXNO")),
              (std::vector<std::string>{"REC0001|1", "REC0050|50", "REC0002|51"}));
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI) VALUES ('REC0001', 'X')")),
              "");

    for (const char* tablo : {"STOK_URETIM_FISI", "STOK_URETIM_EMRI_FISI"}) {
        const QString t = QString::fromLatin1(tablo);
        exec(QStringLiteral("INSERT INTO %1 (FISNOSOL, FISNOSAG) VALUES ('A', 7)").arg(t));
        EXPECT_EQ(rows(QStringLiteral("SELECT FISNO FROM %1").arg(t)), std::vector<std::string>{"A7"}) << tablo;
        EXPECT_NE(failure(QStringLiteral("INSERT INTO %1 (FISNOSOL, FISNOSAG) VALUES ('A', 7)").arg(t)), "") << tablo;
    }
}

TEST_F(ProductionSchemaTest, TheNextRecipeCodeFollowsTheLargestOfItsPrefixAndNeverOverflows)
{
    exec(QStringLiteral("UPDATE FIRMA SET STOKKODUZUNLUK = 4"));
    EXPECT_EQ(sonrakiReceteKodu(m_db, QStringLiteral("REC")).kod, QStringLiteral("REC0001"));
    recete(QStringLiteral("REC0009"));
    recete(QStringLiteral("RECA012")); // letters in the number part count as 0: 0012
    recete(QStringLiteral("REX0500")); // another prefix
    EXPECT_EQ(sonrakiReceteKodu(m_db, QStringLiteral("REC")).kod, QStringLiteral("REC0013"));
    // A typed prefix is a value, never statement text.
    EXPECT_EQ(sonrakiReceteKodu(m_db, QStringLiteral("R'%")).kod, QStringLiteral("R'%0001"));
    // Ten characters at most: a prefix that leaves no room is refused, not cut.
    EXPECT_FALSE(sonrakiReceteKodu(m_db, QStringLiteral("URUNLER")).tamam());
    exec(QStringLiteral("UPDATE FIRMA SET STOKKODUZUNLUK = 2"));
    recete(QStringLiteral("AB99"));
    EXPECT_FALSE(sonrakiReceteKodu(m_db, QStringLiteral("AB")).tamam());
}

} // namespace
} // namespace darvo::test
