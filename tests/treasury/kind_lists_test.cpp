// The small lists of the cash and bank books: the cash-account kinds, the
// slips' line kinds under their filters, and the one-column code lists the
// code-list editor opens.

#include "ScriptedPort.h"
#include "TreasuryFirm.h"

#include "treasury/TurListeleri.h"

namespace darvo::test {
namespace {

using namespace treasury;

// Checks how the small lists are read, added to and deleted from against the test firm's database,
// with a scripted port in place of the user. Adding takes two steps: ekle checks the length and
// starts a row, then post writes it or refuses a duplicate. The port logs warnings and questions
// in kayit and answers questions with evet, so the tests compare the whole log to prove what was
// asked and what was not.
class KindListsTest : public TreasuryFirm {
protected:
    ScriptedPort port;
};

TEST_F(KindListsTest, CashKindsAreNumberedByTheDatabaseAndNamesAreUniqueTheTurkishWay)
{
    KasaTipleri tipler(m_db, port);
    tipler.open();
    const int once = tipler.satirlar().recordCount();
    ASSERT_TRUE(tipler.ekle(QStringLiteral("  Döviz Kasası ")));
    tipler.satirlar().post();
    EXPECT_EQ(tipler.satirlar().recordCount(), once + 1);
    // A leading space left in the stored name would make this count 0.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_TIPLERI WHERE TIPI = 'Döviz Kasası' AND INDEXNO > 5")), "1");

    // Another case of a name in the list, folded the Turkish way, is the same
    // name; a dotted and a dotless i are not.
    struct Case {
        const char* ad;
        bool kabul;
    } cases[] = {{"döviz kasası", false}, {"DÖVİZ KASASI", false}, {"NAKİT KASA", false},
                 {"nakıt kasa", true}};
    for (const Case& c : cases) {
        // The log builds up across cases and is compared whole, so each case starts with it empty.
        port.kayit.clear();
        ASSERT_TRUE(tipler.ekle(QString::fromUtf8(c.ad)));
        if (c.kabul) {
            tipler.satirlar().post();
            EXPECT_TRUE(port.kayit.isEmpty()) << c.ad;
        } else {
            // NAKİT KASA folds to nakit kasa, as the listed Nakit Kasa does, so post refuses it,
            // although ekle had started the row.
            EXPECT_THROW(tipler.satirlar().post(), SilentAbort) << c.ad;
            EXPECT_EQ(port.kayit, QStringList{QStringLiteral("uyarı ") + KasaTipleri::ayniAdMetni()}) << c.ad;
            // The refused row is still being edited; dropping it lets the next case start from a
            // settled list.
            tipler.satirlar().cancel();
        }
    }
    // Empty and too long names start no row.
    EXPECT_FALSE(tipler.ekle(QStringLiteral("  ")));
    EXPECT_FALSE(tipler.ekle(QString(31, QLatin1Char('x'))));
    EXPECT_FALSE(tipler.satirlar().isEditing());
}

TEST_F(KindListsTest, AKindInUseOrOneTheProgramReliesOnIsNotDeleted)
{
    exec(QStringLiteral("INSERT INTO KASA_TIPLERI (TIPI) VALUES ('Kullanılan')"));
    exec(QStringLiteral("INSERT INTO KASA_TIPLERI (TIPI) VALUES ('Boşta')"));
    // The database numbers the kind, so the account picks up its INDEXNO by name. This row is what
    // puts Kullanılan in use.
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) "
                        "SELECT 'K9', 'Kasa', INDEXNO, 0 FROM KASA_TIPLERI WHERE TIPI = 'Kullanılan'"));
    KasaTipleri tipler(m_db, port);
    tipler.open();
    // sil works on the current row, so each deletion is preceded by a move to the kind.
    auto git = [&](const char* ad) { return tipler.satirlar().locate(QStringLiteral("TIPI"), QString::fromUtf8(ad)); };
    // This test adds no account of the first two kinds, yet they get the same warning as the used
    // one, and no question comes before it.
    for (const char* ad : {"Nakit Kasa", "Firma Kredi Kartı", "Kullanılan"}) {
        ASSERT_TRUE(git(ad));
        port.kayit.clear();
        EXPECT_FALSE(tipler.sil()) << ad;
        EXPECT_EQ(port.kayit, QStringList{QStringLiteral("uyarı ") + KasaTipleri::kullaniliyorMetni()}) << ad;
    }
    ASSERT_TRUE(git("Boşta"));
    port.kayit.clear();
    // Answering no keeps the row current, which is why the second sil needs no new locate.
    port.evet = false;
    EXPECT_FALSE(tipler.sil());
    EXPECT_EQ(port.kayit, QStringList{QStringLiteral("soru Kayıt Silmek Üzeresiniz Onaylıyormusunuz?")});
    port.evet = true;
    EXPECT_TRUE(tipler.sil());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_TIPLERI WHERE TIPI IN ('Boşta', 'Kullanılan')")), "1");
}

TEST_F(KindListsTest, TheSlipsLineKindsFollowTheirFilter)
{
    auto tipler = [&](HareketTipiTablosu t, const HareketTipiFiltresi& f) {
        QStringList l;
        for (const HareketTipi& h : hareketTipleri(m_db, t, f))
            l << QStringLiteral("%1 %2").arg(h.tip).arg(h.adi);
        return l;
    };
    struct Case {
        const char* name;
        HareketTipiTablosu tablo;
        // The first member lists kinds to leave out, the second is an exclusive upper bound: {{},
        // 6} keeps 0 to 5.
        HareketTipiFiltresi filtre;
        QStringList expected;
    };
    const Case cases[] = {
        {"cash, every kind", HareketTipiTablosu::Kasa, {},
         {"0 Cari Hesap", "1 Banka Hesabı", "2 Personel", "3 Genel Gider", "4 Kasa Virman", "5 Dekont",
          "6 Hizmet / Gelir"}},
        {"cash receipt: no expense", HareketTipiTablosu::Kasa, {{3}},
         {"0 Cari Hesap", "1 Banka Hesabı", "2 Personel", "4 Kasa Virman", "5 Dekont", "6 Hizmet / Gelir"}},
        {"cash payment: below 6", HareketTipiTablosu::Kasa, {{}, 6},
         {"0 Cari Hesap", "1 Banka Hesabı", "2 Personel", "3 Genel Gider", "4 Kasa Virman", "5 Dekont"}},
        {"bank, every type", HareketTipiTablosu::Banka, {},
         {"0 Nakit", "1 Çek", "2 Senet", "3 Dekont", "4 Virman", "5 Havale", "6 Personel", "7 Genel Gider"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tipler(c.tablo, c.filtre), c.expected) << c.name;
    EXPECT_EQ(hareketTipiSonucu(4, false), QStringLiteral("4"));
    // With the flag set the result is the fixed text kay, not the kind's number.
    EXPECT_EQ(hareketTipiSonucu(4, true), QStringLiteral("kay"));
    EXPECT_EQ(hareketTipiSonucu(std::nullopt, false), QString());
}

TEST_F(KindListsTest, TheCodeListEditorOpensOnlyItsOwnTablesWithTheirColumn)
{
    struct Case {
        const char* tablo;
        const char* kolon;
        int uzunluk;
    } cases[] = {{"BANKA_OZELKOD1", "OZELKOD", 15}, {"banka_ozelkod2", "OZELKOD", 15}, {"GIDER_KOD1", "KOD", 10},
                 {"GIDER_KOD2", "KOD", 10},         {"GELIR_KOD1", "KOD", 10},         {"GELIR_KOD2", "KOD", 10}};
    for (const Case& c : cases) {
        KodListesi l(m_db, QString::fromLatin1(c.tablo), port);
        EXPECT_EQ(l.tablo(), QString::fromLatin1(c.tablo).toUpper());
        EXPECT_EQ(l.kolon(), QString::fromLatin1(c.kolon)) << c.tablo;
        EXPECT_EQ(l.uzunluk(), c.uzunluk) << c.tablo;
    }
    // SQL cannot bind a table name as a parameter, so the constructor must refuse unknown ones.
    // The third name begins with a valid table, which a prefix match would let through.
    for (const char* yabanci : {"CARI_BASLIK", "USERS", "GIDER_KOD1; DROP TABLE KASA", ""})
        EXPECT_THROW(KodListesi(m_db, QString::fromLatin1(yabanci), port), std::invalid_argument) << yabanci;
}

TEST_F(KindListsTest, ACodeTheListHasUnderAnotherCaseIsRefused)
{
    KodListesi l(m_db, QStringLiteral("BANKA_OZELKOD2"), port);
    l.open();
    ASSERT_TRUE(l.ekle(QStringLiteral("IŞIK")));
    l.kodlar().post();
    struct Case {
        const char* kod;
        bool kabul;
    } cases[] = {{"ışık", false}, {"Işık", false}, {"işık", true}, {"IŞIKLAR", true}};
    // ışık and Işık both fold to IŞIK; işık becomes İŞIK, a different code, and IŞIKLAR merely
    // begins with a listed one.
    for (const Case& c : cases) {
        port.kayit.clear();
        ASSERT_TRUE(l.ekle(QString::fromUtf8(c.kod)));
        if (c.kabul) {
            l.kodlar().post();
        } else {
            EXPECT_THROW(l.kodlar().post(), SilentAbort) << c.kod;
            EXPECT_EQ(port.kayit, QStringList{QStringLiteral("uyarı ") + KodListesi::ayniKodMetni(QString::fromUtf8(c.kod))});
            l.kodlar().cancel();
        }
    }
    // The inner select sorts the codes because LIST joins them in the order it reads them.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(OZELKOD, ',') FROM (SELECT OZELKOD FROM BANKA_OZELKOD2 ORDER BY 1)")),
              "IŞIK,IŞIKLAR,işık");
    // Longer than the column: no row.
    port.kayit.clear();
    // This table's limit is 15, so 16 characters fail in ekle, before any post.
    EXPECT_FALSE(l.ekle(QString(16, QLatin1Char('A'))));
    EXPECT_EQ(port.kayit, QStringList{QStringLiteral("uyarı Kod 1 ile 15 Karakter Arasında Olmalı")});
}

} // namespace
} // namespace darvo::test
