/*
 * Checks what a login loads and starts: the user's and the firm's settings go into an
 * OturumAyarlari, then come the registered housekeeping steps, the interval for automatic sending
 * and the count of waiting e-invoices. Each test has a TestDatabase of its own and creates just
 * the tables it needs, so a table that does not exist yet can be a case too. The housekeeping
 * registrations belong to no database or object, so their test clears them before and after use.
 */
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
    // Only USERNAME is NOT NULL here, so a row may leave the other columns out and the loads meet
    // NULL.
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
    // Stored in capitals while the load asks for şükrü, so the match needs ş and ü folded to Ş and
    // Ü, not only the ASCII letters.
    t.exec("INSERT INTO USERS (USERNAME, DEPO, YAZICI, S_MERKEZI, FATURADA_HIZMET_ODAKLAN, DIGER_DEPOLAR_ISLEM) "
           "VALUES ('ŞÜKRÜ', 3, 'lp0', 2, 1, 2)");
    // Doubled quotes stand for one: the stored name is X' OR '1'='1, 12 characters, within the 15
    // of the column.
    t.exec("INSERT INTO USERS (USERNAME, DEPO) VALUES ('X'' OR ''1''=''1', 9)");

    // The same structure goes through all four loads, so each one also has to overwrite what the
    // one before it left.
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
    // Spliced into the statement, this text would match every row. As a value it finds only the
    // user whose name it is, in capitals, and so the 9.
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
        // INDEXNO is the primary key and 1 in each case, so the next insert would fail with the
        // old row still there.
        t.exec("DELETE FROM FIRMA");
        // One %1 fills three columns: "250, 45, 20" becomes the list length, the senet days and
        // the cek days, in that order.
        t.exec(QStringLiteral("INSERT INTO FIRMA (INDEXNO, FIRMAADI, CARIYIL, DOVIZLEISLEM, STOK_ACIKLAMA, "
                              "STOK_LISTE_ADET, CIROLU_SENET_DUSUM_GUN, CIROLU_CEK_DUSUM_GUN, CARI_ARAMA_TIPI, "
                              "STOK_ARAMA_TIPI) VALUES (1, 'ACME', 2025, 1, 0, %1, 1, 0)")
                   .arg(QString::fromLatin1(c.values)));
        Dataset firma(t.db());
        firma.setTable("FIRMA");
        firma.open();
        OturumAyarlari a;
        // False because the firm has a name, ACME; the counts have no part in this answer.
        EXPECT_FALSE(loadFirmSettings(firma, a)) << c.values;
        // 0, negative and NULL all give the fallback, while 1 is the lowest count kept as entered.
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
    // The row is the last case's, now named with two spaces: a blank name counts as none.
    Dataset firma(t.db());
    firma.setTable("FIRMA");
    firma.open();
    OturumAyarlari a;
    EXPECT_TRUE(loadFirmSettings(firma, a));
}

// The steps themselves belong to their areas (the portfolio's are tested in
// tests/portfolio); here: every login runs what was registered, in order,
// with the day counts it was given, and nothing without registrations.
TEST(LoginSettings, HousekeepingRunsTheRegisteredStepsInOrder)
{
    TestDatabase t;
    EXPECT_FALSE(tableExists(t.db(), "CEKLER_ALINAN"));
    t.exec("CREATE TABLE CEKLER_ALINAN (PORTFOYNO INTEGER)");
    EXPECT_TRUE(tableExists(t.db(), "cekler_alinan"));
    // Steps registered earlier in this process would run too and upset the expected order. With
    // none left, the run below simply does nothing.
    clearLoginHousekeeping();
    runLoginHousekeeping(t.db(), 15, 30);

    QStringList ran;
    addLoginHousekeeping([&](const QSqlDatabase& db, int cek, int senet) {
        EXPECT_TRUE(db.isOpen());
        ran << QStringLiteral("a %1 %2").arg(cek).arg(senet);
    });
    // An empty step must be passed over; both runs below still get to b.
    addLoginHousekeeping({});
    addLoginHousekeeping([&](const QSqlDatabase&, int cek, int senet) {
        ran << QStringLiteral("b %1 %2").arg(cek).arg(senet);
    });
    // The cek days go before the senet days, the reverse of their columns in FIRMA. A run does not
    // use the steps up, so the next one calls both again with its own counts.
    runLoginHousekeeping(t.db(), 15, 30);
    runLoginHousekeeping(t.db(), 7, 0);
    EXPECT_EQ(ran, (QStringList{"a 15 30", "b 15 30", "a 7 0", "b 7 0"}));
    // The steps hold references to ran, so they must be gone before this test returns.
    clearLoginHousekeeping();
    runLoginHousekeeping(t.db(), 15, 30);
    EXPECT_EQ(ran.size(), 4);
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
    // The interval is stored in seconds and returned in milliseconds: 300 gives 300000. 3000000
    // would give 3000000000, above the 2147483647 an int holds, and so counts as off.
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

    // Counted by the invoices' own rules, registered at start as the program does.
    t.exec("CREATE TABLE FATURA (INDEXNO INTEGER, E_FATURA_DURUM VARCHAR(40))");
    t.exec("INSERT INTO FATURA VALUES (1, 'GONDERIM_BEKLIYOR')");
    t.exec("INSERT INTO FATURA VALUES (2, 'GONDERIM_BEKLIYOR')");
    t.exec("INSERT INTO FATURA VALUES (3, 'GONDERILDI')");
    EXPECT_EQ(pendingEInvoices(t.db()), 2);
    EXPECT_EQ(pendingEInvoicesText(2), "2 Adet E-Fatura GÖNDERİLEMEMİŞ. Satış Fatura Listesinden Kontrol Ediniz..");
}
