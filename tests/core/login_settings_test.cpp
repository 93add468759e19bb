#include "db/Dataset.h"
#include "core/LoginSettings.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::TestDatabase;

namespace {

// The columns the login reads, as the firm database has them.
void createUserAndFirmTables(const TestDatabase& t)
{
    t.exec("CREATE TABLE USERS (USERNAME VARCHAR(15) NOT NULL PRIMARY KEY, PASSWD VARCHAR(200), DEPO SMALLINT, "
           "YAZICI VARCHAR(200), S_MERKEZI SMALLINT, FATURADA_HIZMET_ODAKLAN SMALLINT, DIGER_DEPOLAR_ISLEM SMALLINT)");
    t.exec("CREATE TABLE FIRMA (INDEXNO SMALLINT NOT NULL PRIMARY KEY, FIRMAADI VARCHAR(250), CARIYIL INTEGER, "
           "DOVIZLEISLEM SMALLINT, STOK_ACIKLAMA SMALLINT, STOK_LISTE_ADET INTEGER, CIROLU_SENET_DUSUM_GUN INTEGER, "
           "CIROLU_CEK_DUSUM_GUN INTEGER, CARI_ARAMA_TIPI SMALLINT, STOK_ARAMA_TIPI SMALLINT)");
}

} // namespace

TEST(LoginSettings, UserSettingsComeFromTheUsersOwnRow)
{
    TestDatabase t;
    createUserAndFirmTables(t);
    t.exec("INSERT INTO USERS (USERNAME, DEPO, YAZICI, S_MERKEZI, FATURADA_HIZMET_ODAKLAN, DIGER_DEPOLAR_ISLEM) "
           "VALUES ('ŞÜKRÜ', 3, 'lp0', 2, 1, 2)");
    t.exec("INSERT INTO USERS (USERNAME, DEPO) VALUES ('X'' OR ''1''=''1', 9)");

    OturumAyarlari a;
    loadUserSettings(t.db(), QStringLiteral("şükrü"), a);
    EXPECT_EQ(a.OturumDepo, "3");
    EXPECT_EQ(a.OturumYazici, "lp0");
    EXPECT_EQ(a.OturumSMerkezi, "2");
    EXPECT_TRUE(a.FaturadaHizmetOdaklan);
    EXPECT_EQ(a.DigerDepolarIslem, 2);

    // No row: empty and 0, nothing left over from the last login.
    loadUserSettings(t.db(), QStringLiteral("KIMSE"), a);
    EXPECT_EQ(a.OturumDepo, "");
    EXPECT_EQ(a.OturumYazici, "");
    EXPECT_EQ(a.OturumSMerkezi, "");
    EXPECT_FALSE(a.FaturadaHizmetOdaklan);
    EXPECT_EQ(a.DigerDepolarIslem, 0);

    // A name is a value, never SQL.
    loadUserSettings(t.db(), QStringLiteral("x' OR '1'='1"), a);
    EXPECT_EQ(a.OturumDepo, "9");
    loadUserSettings(t.db(), QStringLiteral("' OR ''='"), a);
    EXPECT_EQ(a.OturumDepo, "");
}

TEST(LoginSettings, FirmCountsFallBackWhenNotAboveZero)
{
    TestDatabase t;
    createUserAndFirmTables(t);
    const struct {
        const char* values; // STOK_LISTE_ADET, CIROLU_SENET_DUSUM_GUN, CIROLU_CEK_DUSUM_GUN
        int stok, senet, cek;
    } cases[] = {
        {"250, 45, 20", 250, 45, 20},
        {"0, 0, 0", 100, 30, 15},
        {"-5, -1, -7", 100, 30, 15},
        {"NULL, NULL, NULL", 100, 30, 15},
        {"1, 1, 1", 1, 1, 1},
    };
    for (const auto& c : cases) {
        t.exec("DELETE FROM FIRMA");
        t.exec(QStringLiteral("INSERT INTO FIRMA (INDEXNO, FIRMAADI, CARIYIL, DOVIZLEISLEM, STOK_ACIKLAMA, "
                              "STOK_LISTE_ADET, CIROLU_SENET_DUSUM_GUN, CIROLU_CEK_DUSUM_GUN, CARI_ARAMA_TIPI, "
                              "STOK_ARAMA_TIPI) VALUES (1, 'ACME', 2025, 1, 0, %1, 1, 0)")
                   .arg(QString::fromLatin1(c.values)));
        Dataset firma(t.db());
        firma.setTable("FIRMA");
        firma.open();
        OturumAyarlari a;
        EXPECT_FALSE(loadFirmSettings(firma, a)) << c.values;
        EXPECT_EQ(a.StokListeAdet, c.stok) << c.values;
        EXPECT_EQ(a.CiroluSenetDusumGun, c.senet) << c.values;
        EXPECT_EQ(a.CiroluCekDusumGun, c.cek) << c.values;
        EXPECT_EQ(a.CalismaYili, "2025");
        EXPECT_TRUE(a.DovizleIslem);
        EXPECT_FALSE(a.StokAciklama);
        EXPECT_EQ(a.CariAramaTipi, 1);
        EXPECT_EQ(a.StokAramaTipi, 0);
    }
    // A firm without a name wants its settings form.
    t.exec("UPDATE FIRMA SET FIRMAADI = '  '");
    Dataset firma(t.db());
    firma.setTable("FIRMA");
    firma.open();
    OturumAyarlari a;
    EXPECT_TRUE(loadFirmSettings(firma, a));
}

TEST(LoginSettings, HousekeepingTouchesOnlyTablesThatExistAndIsRepeatable)
{
    TestDatabase t;
    EXPECT_FALSE(tableExists(t.db(), "CEKLER_ALINAN"));
    // A firm without the cheque tables: nothing to do, nothing fails.
    runLoginHousekeeping(t.db(), 15, 30);

    t.exec("CREATE TABLE CEKLER_ALINAN (PORTFOYNO INTEGER, CEKDURUMU SMALLINT, VADE DATE, TUTAR DOUBLE PRECISION, "
           "RISKDENDUS SMALLINT)");
    t.exec("CREATE TABLE SENETLER_ALINAN (PORTFOYNO INTEGER, SENETDURUMU SMALLINT, VADE DATE, TUTAR DOUBLE PRECISION, "
           "RISKDENDUS SMALLINT)");
    EXPECT_TRUE(tableExists(t.db(), "cekler_alinan"));
    for (const char* table : {"CEKLER_ALINAN", "SENETLER_ALINAN"}) {
        const QString ins = QStringLiteral("INSERT INTO %1 VALUES (?, ?, CURRENT_DATE - CAST(? AS INTEGER), ?, 0)").arg(table);
        t.exec(ins, {1, 1, 16, 100}); // endorsed, due 16 days ago
        t.exec(ins, {2, 1, 15, 100}); // endorsed, due 15 days ago
        t.exec(ins, {3, 1, 14, 100}); // endorsed, due 14 days ago
        t.exec(ins, {4, 0, 40, 100}); // in the portfolio
        t.exec(ins, {5, 0, 0, 0});    // an empty portfolio row
        t.exec(ins, {6, 2, 0, 0});    // collected, amount 0: kept
    }
    for (int run = 0; run < 2; ++run) {
        runLoginHousekeeping(t.db(), 15, 30);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE RISKDENDUS = 1").toInt(), 2);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE RISKDENDUS = 1 AND PORTFOYNO IN (1, 2)").toInt(),
                  2);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM SENETLER_ALINAN WHERE RISKDENDUS = 1").toInt(), 0);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE PORTFOYNO = 5").toInt(), 0);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM SENETLER_ALINAN WHERE PORTFOYNO = 5").toInt(), 0);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM CEKLER_ALINAN").toInt(), 5);
    }
}

TEST(LoginSettings, TheSendingTimerAndTheWaitingInvoicesFollowTheirTables)
{
    TestDatabase t;
    // Before the e-document tables exist: off, nothing waiting.
    EXPECT_EQ(autoSendIntervalMs(t.db()), 0);
    EXPECT_EQ(pendingEInvoices(t.db()), 0);

    t.exec("CREATE TABLE EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI VARCHAR(20), OTOMATIK_GONDER SMALLINT, "
           "GONDERIM_ARALIGI INTEGER)");
    EXPECT_EQ(autoSendIntervalMs(t.db()), 0) << "no row";
    const struct {
        const char* row;
        int expected;
    } cases[] = {
        {"'Edm', 1, 300", 300000},
        {"'Edm', 0, 300", 0},
        {"'Edm', 1, 0", 0},
        {"'Edm', 1, -5", 0},
        {"'Edm', 1, 3000000", 0}, // beyond what a timer can wait
        {"'Baska', 1, 300", 0},   // another integrator's row
    };
    for (const auto& c : cases) {
        t.exec("DELETE FROM EFATURA_ARSIV_TANIMLAR");
        t.exec(QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR VALUES (%1)").arg(QString::fromLatin1(c.row)));
        EXPECT_EQ(autoSendIntervalMs(t.db()), c.expected) << c.row;
    }

    t.exec("CREATE TABLE FATURA (INDEXNO INTEGER, E_FATURA_DURUM VARCHAR(40))");
    t.exec("INSERT INTO FATURA VALUES (1, 'GONDERIM_BEKLIYOR')");
    t.exec("INSERT INTO FATURA VALUES (2, 'GONDERIM_BEKLIYOR')");
    t.exec("INSERT INTO FATURA VALUES (3, 'GONDERILDI')");
    EXPECT_EQ(pendingEInvoices(t.db()), 2);
    EXPECT_EQ(pendingEInvoicesText(2), "2 Adet E-Fatura GÖNDERİLEMEMİŞ. Satış Fatura Listesinden Kontrol Ediniz..");
}
