// The pieces every carry step stands on: the old year read in one snapshot,
// rows copied by catalogue columns with template keys kept, the progress
// stopping a run.

#include "IkiYilTest.h"

namespace darvo::test {
namespace {

using yearend::DevirHatasi;
using yearend::SatirKopyasi;

// Checks how rows get from the old year into the new one, and what is left when that stops
// halfway. The tests write the old year through exec, let calistir run a piece of work on a
// DevirBaglami, and read the new year back with yeniRows once the run has ended. The last test
// also steers the run through a hook on the shared m_ilerleme.
class SatirKopyasiTest : public IkiYilTest {};

TEST_F(SatirKopyasiTest, SnapshotSeesTheOldYearAsItWasAndCannotWriteIt)
{
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (7, 'YEDİ')"));
    QString okunan, yazma;
    calistir([&](const yearend::DevirBaglami& b) {
        // Another workstation commits while the run reads.
        exec(QStringLiteral("UPDATE STOK_DEPO SET DEPOADI = 'DEĞİŞTİ' WHERE DEPONO = 7"));
        // Expected to give YEDİ although the update has already run: the snapshot was taken before
        // calistir called this work.
        QSqlQuery q = runQuery(b.eski, QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 7"));
        q.next();
        okunan = q.value(0).toString().trimmed();
        try {
            // The refusal is caught inside the work, so the run itself still ends normally and
            // only the message is kept for the check below.
            runQuery(b.eski, QStringLiteral("DELETE FROM STOK_DEPO WHERE DEPONO = 7"));
        } catch (const DatabaseError& e) {
            yazma = e.message();
        }
    });
    EXPECT_EQ(okunan, QStringLiteral("YEDİ"));
    EXPECT_FALSE(yazma.isEmpty()) << "the snapshot must refuse a write";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO WHERE DEPONO = 7")).toInt(), 1);
}

TEST_F(SatirKopyasiTest, ReferenceCopyKeepsTemplateRowsAndAddsTheRest)
{
    // Warehouse 0 is a template seed in both years; the old year renamed it.
    exec(QStringLiteral("UPDATE STOK_DEPO SET DEPOADI = 'ESKİ AD' WHERE DEPONO = 0"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (8, 'SEKİZ')"));
    qint64 eklenen = 0;
    calistir([&](const yearend::DevirBaglami& b) {
        b.progress().adimBasla(QStringLiteral("Referans"));
        // The result counts added rows, not rows read: warehouses 0 and 8 are read, 0 is already
        // there, so it is 1.
        eklenen = SatirKopyasi::tabloyuKopyala(b, QStringLiteral("STOK_DEPO"));
    });
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY 1")),
              (std::vector<std::string>{"0|MERKEZ", "8|SEKİZ"}));
    EXPECT_EQ(eklenen, 1);
}

TEST_F(SatirKopyasiTest, FixedValuesAndAFailingRowNameStepAndKeyAndLeaveNothing)
{
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (21, 'A')"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (22, 'B')"));
    // Returning true makes that row fail. Rows count from 1 within a step, so 2 means warehouse
    // 22.
    m_ilerleme.hataKancasi = [](const QString& adim, qint64 satir) {
        return adim == QStringLiteral("Depolar") && satir == 2;
    };
    try {
        calistir([&](const yearend::DevirBaglami& b) {
            b.progress().adimBasla(QStringLiteral("Depolar"));
            SatirKopyasi k(b, QStringLiteral("STOK_DEPO"), {{QStringLiteral("DEPOADI"), QStringLiteral("SABİT")}});
            // The order matters here: without it either warehouse could be the second row, and the
            // key expected below would not be certain.
            k.kopyala(QStringLiteral("DEPONO > ? ORDER BY DEPONO"), {20});
        });
        ADD_FAILURE() << "the second row must fail";
    } catch (const DevirHatasi& e) {
        EXPECT_EQ(e.adim(), QStringLiteral("Depolar"));
        EXPECT_EQ(e.satir(), QStringLiteral("22"));
    }
    // Row 21 had gone through before 22 failed, so an empty result shows that the whole run was
    // undone, not just the failing row.
    EXPECT_TRUE(yeniRows(QStringLiteral("SELECT DEPONO FROM STOK_DEPO WHERE DEPONO > 20")).empty());

    m_ilerleme.hataKancasi = nullptr;
    calistir([&](const yearend::DevirBaglami& b) {
        SatirKopyasi k(b, QStringLiteral("STOK_DEPO"), {{QStringLiteral("DEPOADI"), QStringLiteral("SABİT")}});
        k.kopyala(QStringLiteral("DEPONO > ?"), {20});
    });
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO WHERE DEPONO > 20 ORDER BY 1")),
              (std::vector<std::string>{"21|SABİT", "22|SABİT"}));
}

} // namespace
} // namespace darvo::test
