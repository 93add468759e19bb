// The cash card's rules without its window: a new account and its code,
// the save checks, the opening balance behind its right and question, and
// the movement list of tab 2 with its balance and sums.

#include "ScriptedPort.h"
#include "TreasuryFirm.h"

#include "treasury/KasaKart.h"

namespace darvo::test {
namespace {

using treasury::Devir;
using treasury::KasaHareketFiltresi;
using treasury::KasaKart;

// Runs KasaKart against a scripted port instead of a window: cevaplar holds the replies to
// prompts, hak and evet the outcome of rights checks and questions, and kayit logs each call in
// order. Every test gets a fresh port.
class CashCardTest : public TreasuryFirm {
protected:
    ScriptedPort port;
};

TEST_F(CashCardTest, ANewAccountIsActiveAndGetsTheNextCodeOfItsGroup)
{
    // A group whose last number is all nines: the next code must grow a digit, from K999 to K1000.
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K999', 'Son', 0, 0)"));
    KasaKart kart(m_db, port);
    kart.open();
    port.cevaplar = {QStringLiteral("K")};
    kart.yeni();
    EXPECT_EQ(kart.kart().text(QStringLiteral("KASAKODU")), QStringLiteral("K1000"));
    EXPECT_EQ(kart.kart().value(QStringLiteral("AKTIF")).toInt(), 1);
    // The log is compared whole, so it also fixes the order: the right is checked before the group
    // code is asked.
    EXPECT_EQ(port.kayit, (QStringList{"hak a031E", "giriş Otomatik KasaKod Üret|Kasa Kartı için Grup Kodu Girin|0"}));

    // No kind: refused with its message and the cursor on the kind.
    port.kayit.clear();
    // The kind is emptied while the currency is left alone, then given back before the currency is
    // emptied. Each refusal thus has one cause, and the log shows one message and one field to
    // focus.
    kart.kart().setValue(QStringLiteral("TIPI"), QVariant());
    EXPECT_FALSE(kart.kaydedilebilir());
    EXPECT_EQ(port.kayit, (QStringList{"uyarı Kasa Tipi Seçilmemiş", "odak TIPI"}));
    port.kayit.clear();
    kart.kart().setValue(QStringLiteral("TIPI"), 0);
    kart.kart().setValue(QStringLiteral("PBIRIMI"), QVariant());
    EXPECT_FALSE(kart.kaydedilebilir());
    EXPECT_EQ(port.kayit, (QStringList{"uyarı Para Birimi Seçilmemiş", "odak PBIRIMI"}));
    kart.kart().setValue(QStringLiteral("PBIRIMI"), 0);
    EXPECT_TRUE(kart.kaydedilebilir());
    kart.kart().post();
    // INDEXNO was not set here, so a positive value shows that the row received its key on the way
    // to the table.
    EXPECT_EQ(one(QStringLiteral("SELECT KASAKODU, AKTIF, INDEXNO > 0 FROM KASA WHERE KASAKODU = 'K1000'")),
              "K1000|1|true");

    // The next one moves on; a cancelled prompt leaves the code as it was.
    port.cevaplar = {QStringLiteral("K")};
    // K999 and K1000 are both stored now. Compared as text K999 would still be the highest and
    // K1000 would come out again; K1001 needs the numbers compared as numbers.
    kart.yeni();
    EXPECT_EQ(kart.kart().text(QStringLiteral("KASAKODU")), QStringLiteral("K1001"));
    // yeni() used up the single queued reply, so this prompt gets none and returns no value.
    EXPECT_FALSE(kart.kodUret().has_value());
    EXPECT_EQ(kart.kart().text(QStringLiteral("KASAKODU")), QStringLiteral("K1001"));
    // Drops the unsaved K1001, so that the count taken below is of settled records.
    kart.kart().cancel();

    // Without the right nothing is added.
    port.hak = false;
    const int before = kart.kart().recordCount();
    // The refusal travels as an exception, and the unchanged count shows that it is thrown before
    // a record is added.
    EXPECT_THROW(kart.yeni(), SilentAbort);
    EXPECT_EQ(kart.kart().recordCount(), before);
}

TEST_F(CashCardTest, TheOpeningBalanceAsksItsRightAndQuestion)
{
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K001', 'Merkez', 0, 0)"));
    KasaKart kart(m_db, port);
    kart.open();
    // Date, debit and credit of the opening balance: 1500 on the debit side.
    const Devir d{QDate(2026, 1, 1), Decimal(1500), Decimal(0)};
    struct Case {
        const char* name;
        bool hak;
        bool evet;
        bool written;
        QStringList asked;
    };
    // The cases share one card, so their order matters: the one that writes comes last, because
    // the two before it expect no opening balance to exist. Without the right the question is not
    // even asked.
    const Case cases[] = {
        {"no right", false, true, false, {"hak a031D"}},
        {"not confirmed", true, false, false, {"hak a031D", "soru " + KasaKart::devirSorusu()}},
        {"written", true, true, true, {"hak a031D", "soru " + KasaKart::devirSorusu()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.kayit.clear();
        port.hak = c.hak;
        port.evet = c.evet;
        EXPECT_EQ(kart.devirDegistir(d), c.written);
        EXPECT_EQ(port.kayit, c.asked);
        EXPECT_EQ(kart.devir().has_value(), c.written);
    }
    // The card shows the new totals at once.
    EXPECT_EQ(kart.kart().decimal(QStringLiteral("BAKIYE")), Decimal(1500));
    // The suggested date is the first of January in the year of the date given.
    EXPECT_EQ(KasaKart::devirTarihiOnerisi(QDate(2026, 12, 14)), QDate(2026, 1, 1));
}

TEST_F(CashCardTest, TheMovementListRunsItsBalanceAndSumsTheRowsListed)
{
    const HesapTablosu& t = kHesaplar[0];
    addCard(t, QStringLiteral("K1"));
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (3, 'Şube', 1)"));
    addMove(t, QStringLiteral("K1"), at(2026, 1, 1), "1000", "0", 0, 0);
    addMove(t, QStringLiteral("K1"), at(2026, 2, 1, 10), "0", "200");
    addMove(t, QStringLiteral("K1"), at(2026, 3, 1, 10), "300", "0");
    addMove(t, QStringLiteral("K1"), at(2026, 3, 31, 18), "0", "50");  // on the last day, with a time
    // Midnight on 1 April is the first moment outside March. Together with the row before it, it
    // pins the end of the date limit from both sides.
    addMove(t, QStringLiteral("K1"), at(2026, 4, 1, 0), "7", "0");
    // The credit of 50 is unique here, so this gives a centre to one row.
    exec(QStringLiteral("UPDATE KASA_HAREKET SET S_MERKEZI = 3 WHERE ALACAK = 50"));
    struct Case {
        const char* name;
        KasaHareketFiltresi f;
        std::vector<std::string> rows;  // BORC|ALACAK|BAKIYE
        std::string sums;               // borç|alacak|bakiye|satır
    };
    // A filter left at its defaults restricts nothing; the others change just the fields they
    // need.
    KasaHareketFiltresi hepsi;
    KasaHareketFiltresi mart;
    mart.tarihSiniri = true;
    mart.baslangic = QDate(2026, 3, 1);
    mart.bitis = QDate(2026, 3, 31);
    KasaHareketFiltresi cikis = mart;
    cikis.devir = cikis.giris = false;
    KasaHareketFiltresi merkez;
    merkez.merkez = 3;
    KasaHareketFiltresi hicbiri;
    hicbiri.devir = hicbiri.giris = hicbiri.cikis = false;
    // BAKIYE runs over the whole account whatever is filtered out: March opens at 1000 - 200 =
    // 800, so its first row shows 1100. The sums cover the listed rows alone, so March gives 300 -
    // 50 = 250 and not 1050.
    const Case cases[] = {
        {"all", hepsi,
         {"1000.00|0.00|1000.00", "0.00|200.00|800.00", "300.00|0.00|1100.00", "0.00|50.00|1050.00",
          "7.00|0.00|1057.00"},
         "1307.00|250.00|1057.00|5"},
        {"March, carried 800", mart, {"300.00|0.00|1100.00", "0.00|50.00|1050.00"}, "300.00|50.00|250.00|2"},
        {"March, out only", cikis, {"0.00|50.00|1050.00"}, "0.00|50.00|-50.00|1"},
        {"a centre", merkez, {"0.00|50.00|1050.00"}, "0.00|50.00|-50.00|1"},
        {"no direction ticked restricts nothing", hicbiri,
         {"1000.00|0.00|1000.00", "0.00|200.00|800.00", "300.00|0.00|1100.00", "0.00|50.00|1050.00",
          "7.00|0.00|1057.00"},
         "1307.00|250.00|1057.00|5"},
    };
    // One dataset serves all cases, so each listing has to replace the rows of the one before.
    Dataset ds(m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KasaKart::hareketleriListele(ds, QStringLiteral("K1"), c.f);
        std::vector<std::string> got;
        for (int r = 0; r < ds.recordCount(); ++r) {
            auto cell = [&](const char* f) { return ds.valueAt(r, ds.fieldIndex(QLatin1String(f))).toString().toStdString(); };
            got.push_back(cell("BORC") + "|" + cell("ALACAK") + "|" + cell("BAKIYE"));
        }
        EXPECT_EQ(got, c.rows);
        // Takes the dataset and no filter: the sums come from the rows already listed.
        const auto s = KasaKart::toplamlar(ds);
        EXPECT_EQ(s.borc.toString(2).toStdString() + "|" + s.alacak.toString(2).toStdString() + "|"
                      + s.bakiye.toString(2).toStdString() + "|" + std::to_string(s.satir),
                  c.sums);
    }
}

} // namespace
} // namespace darvo::test
