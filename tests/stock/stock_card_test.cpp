// The stock card's rules (StokKart): new-card defaults, the automatic code,
// the barcode, the checks before saving with the taken-code path, the
// change-right exemption of a card just inserted, the copy, and the card
// form opened for a new card.

#include "ScriptedPort.h"
#include "StockFirm.h"

#include "stock/forms/StokHareketSayfasi.h"
#include "stock/forms/StokListeSayfasi.h"

#include <QTableView>

#include "core/Ean.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "stock/StokKart.h"
#include "stock/forms/TF_Stok.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "ui/HesapMakinesi.h"
#include "ui/InputQuery.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace darvo::test {
namespace {

// Fixture for the card rules without a window. ScriptedPort takes the place of the user: it gives
// queued answers and records prompts, warnings, focus and rights asked. The rules are attached to
// ds, so tests act partly through kart() and partly on ds itself.
class StockCard : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        // Four digits after the prefix, so the first code of MLZ is MLZ0001.
        ayarlar.kodUzunlugu = 4;
        ayarlar.zorunluMiktar = Decimal(1);
    }
    StokKart& kart()
    {
        // The card is built on the first call, which lets a test change ayarlar or add stocks
        // beforehand. Later calls return the same card, so its remembered prefix and exemption
        // last for the whole test.
        if (!m_kart) {
            // The last argument answers the card's price questions. It records "title=proposed
            // value" and gives the next scripted price, or accepts the proposed one when none is
            // queued.
            m_kart = std::make_unique<StokKart>(ds, m_db, port, ayarlar,
                                                [this](const QString& baslik, const Decimal& d) {
                                                    hesapBasliklari << baslik + QLatin1Char('=') + d.toString();
                                                    return hesapCevaplari.empty() ? d : next(hesapCevaplari);
                                                });
            m_kart->open();
        }
        return *m_kart;
    }
    static Decimal next(std::deque<Decimal>& q)
    {
        // The value is copied before pop_front() destroys it. The queue must not be empty, which
        // the caller checks first.
        Decimal d = q.front();
        q.pop_front();
        return d;
    }
    // A new card with a code from prefix `onEk`, a name and valid units.
    void yeniKart(const QString& onEk, const QString& ad = QStringLiteral("Yeni"))
    {
        // The prefix has to be queued before yeni(), since the card asks for it during that call.
        port.answers.push_back(onEk);
        kart().yeni();
        ds.setValue(QStringLiteral("STOKAD"), ad);
    }

    ScriptedPort port;
    StokKartAyarlari ayarlar;
    Dataset ds;
    QStringList hesapBasliklari;
    std::deque<Decimal> hesapCevaplari;

private:
    // Declared last and so destroyed first, before the dataset, the port and the settings it was
    // built with.
    std::unique_ptr<StokKart> m_kart;
};

// ---- barcode ----

TEST(StockBarcode, MakesEan8AndEan13FromWhatIsTyped)
{
    // Worked example: 12345 is padded to 0012345, weighted 3, 1, 3 and so on from the left, which
    // sums to 33, and 7 completes it to 40. The result is 00123457. Nine digits are padded to
    // twelve, weighted 1, 3, and the sum 95 gives check digit 5.
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"12345", "00123457"},                    // up to 7 digits: EAN-8
        {"1234567", "12345670"},
        {"123456789", "0001234567895"},           // 8 to 12 digits: EAN-13
        {"123456789012", "1234567890128"},
        {"123456789012345", "1234567890128"},     // more than 12: the first 12
        {" 42 ", "00000420"},                     // blanks around are not part of it
    };
    for (const Case& c : cases) {
        const BarkodSonucu b = BarkodUret(QString::fromLatin1(c.typed));
        EXPECT_TRUE(b.tamam()) << c.typed;
        EXPECT_EQ(b.kod.toStdString(), c.expected) << c.typed;
    }
}

TEST(StockBarcode, EmptyFieldGivesARandomEan8)
{
    // The second argument replaces the random source, so the result can be foretold.
    const BarkodSonucu fixed = BarkodUret(QString(), [] { return 9999998u; });
    EXPECT_EQ(fixed.kod, QStringLiteral("9999998") + EanCheckDigit(QStringLiteral("9999998")));
    // A small number must be padded to seven digits before the check digit is added. Zero gives
    // seven zeros and the check digit 0.
    const BarkodSonucu zero = BarkodUret(QString(), [] { return 0u; });
    EXPECT_EQ(zero.kod, QStringLiteral("00000000"));
    // With the real random source only the form can be checked: eight characters, the last being
    // the check digit of the first seven.
    const BarkodSonucu random = BarkodUret(QString());
    ASSERT_TRUE(random.tamam());
    EXPECT_EQ(random.kod.size(), 8);
    EXPECT_EQ(random.kod.right(1), EanCheckDigit(random.kod.left(7)));
}

TEST(StockBarcode, NonDigitsGiveAMessageNotAConversionError)
{
    // The last text has digits everywhere except at its end, so the whole input must be looked at
    // and not just its beginning.
    for (const char* typed : {"12A45", "ABC", "12-34", "12345678901X"}) {
        const BarkodSonucu b = BarkodUret(QString::fromLatin1(typed));
        EXPECT_FALSE(b.tamam()) << typed;
        EXPECT_EQ(b.hata, StokKart::barkodRakamMetni()) << typed;
        // No code comes with an error, so a caller has nothing half-made to write into the field.
        EXPECT_TRUE(b.kod.isEmpty()) << typed;
    }
}

TEST_F(StockCard, BarcodeButtonWritesTheFieldOrTellsWhy)
{
    // The button writes through the dataset, so a card has to be open for entry first.
    yeniKart(QStringLiteral("B"));
    ds.setValue(QStringLiteral("BARKODNO"), QStringLiteral("12345"));
    EXPECT_TRUE(kart().barkodUret());
    EXPECT_EQ(ds.text(QStringLiteral("BARKODNO")), QStringLiteral("00123457"));
    ds.setValue(QStringLiteral("BARKODNO"), QStringLiteral("12X"));
    EXPECT_FALSE(kart().barkodUret());
    // The refused text stays in the field for the user to correct.
    EXPECT_EQ(ds.text(QStringLiteral("BARKODNO")), QStringLiteral("12X"));
    // One warning after two calls: the successful one said nothing.
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].first, QStringLiteral("Hata"));
    EXPECT_EQ(port.warnings[0].second, StokKart::barkodRakamMetni());
}

// ---- automatic code ----

TEST_F(StockCard, NextCodeOfAPrefix)
{
    // Some rows traced: MLZ9999 leads to 10000, which keeps its five digits. If MLZ10000 exists
    // too, the step goes on to 10001. In MLZA12 the A counts as 0, so 012 is followed by 013. With
    // prefix A_, a wildcard search would also find AB0099 and give A_0100 instead of A_0008.
    struct Case {
        const char* name;
        QStringList existing;
        int length;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"none yet", {}, 4, "MLZ", "MLZ0001"},
        {"after the largest", {"MLZ0003", "MLZ0009", "MLZ0004"}, 4, "MLZ", "MLZ0010"},
        {"a longer number is kept whole", {"MLZ9999"}, 4, "MLZ", "MLZ10000"},
        {"never a code in use", {"MLZ9999", "MLZ10000"}, 4, "MLZ", "MLZ10001"},
        {"letters count as 0", {"MLZA12"}, 3, "MLZ", "MLZ013"},
        {"other lengths do not count", {"MLZ00099", "MLZ0003", "MLZ12"}, 4, "MLZ", "MLZ0004"},
        {"another prefix does not count", {"MLX0050", "MLZ0002"}, 4, "MLZ", "MLZ0003"},
        {"underscore in the prefix is no wildcard", {"AB0099", "A_0007"}, 4, "A_", "A_0008"},
        {"percent in the prefix is no wildcard", {"XYZ0050", "X%0003"}, 4, "X%", "X%0004"},
        {"empty prefix", {"0041", "A0099"}, 4, "", "0042"},
    };
    for (const Case& c : cases) {
        // Codes left by the previous case would otherwise count towards this one.
        exec(QStringLiteral("DELETE FROM STOK"));
        for (const QString& code : c.existing)
            addStock(code);
        ayarlar.kodUzunlugu = c.length;
        Dataset d;
        // A fresh card per case, built after the length is set. It is never opened: sonrakiKod()
        // finds its answer without a current record.
        StokKart k(d, m_db, port, ayarlar);
        const std::optional<QString> kod = k.sonrakiKod(QString::fromLatin1(c.prefix));
        ASSERT_TRUE(kod.has_value()) << c.name;
        EXPECT_EQ(kod->toStdString(), c.expected) << c.name;
    }
}

TEST_F(StockCard, ACodeThatWouldNotFitIsRefused)
{
    ayarlar.kodUzunlugu = 4;
    Dataset d;
    StokKart k(d, m_db, port, ayarlar);
    // 27 letters and four digits make 31 characters, and no code is given instead of a shortened
    // one. With 26 letters the code has exactly 30 characters and passes.
    EXPECT_FALSE(k.sonrakiKod(QString(27, u'K')).has_value());
    EXPECT_EQ(k.sonrakiKod(QString(26, u'K')), QString(26, u'K') + QStringLiteral("0001"));
}

TEST_F(StockCard, SettingsComeFromTheUserAndTheFirm)
{
    exec(QStringLiteral("INSERT INTO USERS (USERNAME, STOKGRUPKODU) VALUES ('AHMET', 'MLZ')"));
    exec(QStringLiteral("UPDATE FIRMA SET STOKKODUZUNLUK = 6, ZORUNLUMIKTAR = 3.75, EKSIYE_DUSMESIN = 1"));
    // The user is stored as AHMET and asked for as ahmet, so the lookup must not depend on the
    // case of the name.
    const StokKartAyarlari a = StokKartAyarlari::oku(m_db, QStringLiteral("ahmet"));
    EXPECT_EQ(a.grupKodu, QStringLiteral("MLZ"));
    EXPECT_EQ(a.kodUzunlugu, 6);
    // The firm's 3.75 becomes 3: the fraction is cut off, not rounded.
    EXPECT_EQ(a.zorunluMiktar, Decimal(3));
    EXPECT_EQ(a.eksiyeDusmesin, 1);
}

TEST_F(StockCard, NewCardTakesTheDefaultsAndOffersTheUsersPrefix)
{
    ayarlar.grupKodu = QStringLiteral("MLZ");
    // Differs from the 1 set in SetUp(), so the check further down shows that the new card reads
    // the setting.
    ayarlar.zorunluMiktar = Decimal(3);
    ayarlar.eksiyeDusmesin = 1;
    addStock(QStringLiteral("MLZ0007"));
    // No answer is queued, so the prompt's preset MLZ is accepted. With MLZ0007 in the table the
    // new code is MLZ0008.
    EXPECT_TRUE(kart().yeni());
    ASSERT_EQ(port.prompts.size(), 1);
    EXPECT_EQ(port.prompts[0].title, QStringLiteral("Otomatik Stok Kod Kayıt Üret"));
    EXPECT_EQ(port.prompts[0].question, QStringLiteral("Stok Kartı için Grup Kodu Girin"));
    EXPECT_EQ(port.prompts[0].preset, QStringLiteral("MLZ"));
    EXPECT_EQ(ds.text(QStringLiteral("STOKKODU")), QStringLiteral("MLZ0008"));
    EXPECT_EQ(ds.decimal(QStringLiteral("MINMIKTAR")), Decimal(1));
    EXPECT_EQ(ds.decimal(QStringLiteral("MIKTAR")), Decimal(0));
    EXPECT_EQ(ds.toInt(QStringLiteral("KDV")), 4);
    EXPECT_EQ(ds.toInt(QStringLiteral("AKTIF")), 1);
    EXPECT_EQ(ds.toInt(QStringLiteral("BIRIM")), 0);
    EXPECT_EQ(ds.toInt(QStringLiteral("PARABIRIMI")), 0);
    // Taken from the settings, while the minimum quantity and the VAT entry above are the card's
    // own defaults.
    EXPECT_EQ(ds.decimal(QStringLiteral("ZORUNLUMIKTAR")), Decimal(3));
    EXPECT_EQ(ds.toInt(QStringLiteral("EKSIYE_DUSMESIN")), 1);
    EXPECT_TRUE(port.focused.contains(QStringLiteral("STOKKODU")));
    // The add right is asked under this key. The letter after the slash is the one a test puts
    // into port.refused.
    EXPECT_TRUE(port.rightsAsked.contains(QStringLiteral("a021/E")));
    // The user's own prefix typed over: it is the one remembered.
    EXPECT_EQ(kart().sonKodOnEki(), QStringLiteral("MLZ"));
}

TEST_F(StockCard, CancelledPromptLeavesTheNewCardForATypedCode)
{
    // An empty answer is a prompt closed without a choice, which is different from an empty
    // prefix.
    port.answers.push_back(std::nullopt);
    // false means that no code was made, not that no card was begun: the insert stays open.
    EXPECT_FALSE(kart().yeni());
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_TRUE(ds.text(QStringLiteral("STOKKODU")).isEmpty());
    ds.setValue(QStringLiteral("STOKKODU"), QStringLiteral("ELLE1"));
    ds.setValue(QStringLiteral("STOKAD"), QStringLiteral("Elle"));
    kart().kaydet();
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = 'ELLE1'")), "Elle");
}

// The official unit ("Resmi Birim", the code the card's e-documents carry)
// follows the unit: a new card takes its unit's, shown once saved; a card
// whose unit changes while it holds the old unit's takes the new one's; one
// chosen on the card stays; a unit the firm added has none to give.
TEST_F(StockCard, TheOfficialUnitFollowsTheUnitUnlessOneIsChosen)
{
    const auto birim = [&](const char* ad) {
        // The names hold Turkish letters, so they are read as UTF-8; Latin-1 would spoil KOLİ and
        // ÇUVAL and find no unit.
        return scalar(QStringLiteral("SELECT BIRIMKODU FROM STOK_BIRIMLER WHERE BIRIMADI = ?"), {QString::fromUtf8(ad)});
    };
    const auto resmi = [&](const QString& kod) {
        // The left join keeps the row of a card without an official unit, which then reads
        // "<null>" instead of giving no row.
        return one(QStringLiteral("SELECT B.STOKKODU FROM STOK S LEFT JOIN STOK_BIRIM B ON B.INDEXNO = S.STOK_BIRIM_ID "
                                  "WHERE S.STOKKODU = ?"),
                   {kod});
    };
    // This unit stands for one the firm added itself, with no official unit behind it.
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMADI) VALUES ('ÇUVAL')"));
    const struct {
        const char* birim;
        const char* resmi;
    } kartlar[] = {{"ADET", "C62"}, {"KG", "KGM"}, {"KOLİ", "CT"}, {"ÇUVAL", "<null>"}};
    QStringList kodlar;
    for (const auto& k : kartlar) {
        yeniKart(QStringLiteral("RB"));
        ds.setValue(QStringLiteral("BIRIM"), birim(k.birim));
        kart().kaydet();
        kodlar << ds.text(QStringLiteral("STOKKODU"));
        EXPECT_EQ(resmi(kodlar.last()), k.resmi) << k.birim;
        // The card shows what the database gave it.
        EXPECT_EQ(ds.value(QStringLiteral("STOK_BIRIM_ID")).isNull(), std::string(k.resmi) == "<null>") << k.birim;
    }
    // Plain SQL, not the card, changes the unit here, so it is the database that moves the
    // official unit from C62 to LTR.
    exec(QStringLiteral("UPDATE STOK SET BIRIM = ? WHERE STOKKODU = ?"), {birim("LİTRE"), kodlar[0]});
    EXPECT_EQ(resmi(kodlar[0]), "LTR");
    // MLT is not what KG would give, so it counts as chosen by hand. The change to METRE below
    // must therefore leave it alone.
    exec(QStringLiteral("UPDATE STOK SET STOK_BIRIM_ID = (SELECT INDEXNO FROM STOK_BIRIM WHERE STOKKODU = 'MLT') "
                        "WHERE STOKKODU = ?"),
         {kodlar[1]});
    exec(QStringLiteral("UPDATE STOK SET BIRIM = ? WHERE STOKKODU = ?"), {birim("METRE"), kodlar[1]});
    EXPECT_EQ(resmi(kodlar[1]), "MLT");
    // An empty official unit counts as not chosen, so a unit that has one fills it in.
    exec(QStringLiteral("UPDATE STOK SET BIRIM = ? WHERE STOKKODU = ?"), {birim("ADET"), kodlar[3]});
    EXPECT_EQ(resmi(kodlar[3]), "C62");
}

TEST_F(StockCard, NewCardWithoutTheAddRightIsNotBegun)
{
    port.refused = {u'E'};
    // The right is asked before anything else happens: the dataset does not enter insert and no
    // prefix is requested.
    EXPECT_THROW(kart().yeni(), SilentAbort);
    EXPECT_NE(ds.state(), Dataset::State::Insert);
    EXPECT_TRUE(port.prompts.isEmpty());
}

// ---- checks before saving ----

TEST_F(StockCard, ChecksBeforeSavingInTheirOrder)
{
    // An empty QVariant is NULL, while 0 is a real unit. Unit 2 left empty is therefore fine
    // beside unit 1 = 0, but two empty units count as alike. Rows with several faults fix the
    // order: VAT, then the units, then the name. Units 2 and 3 may be the same.
    struct Case {
        const char* name;
        QVariant kdv, birim, birim2, carpan2, birim3, carpan3;
        QString expected; // empty: saved
        QString ad = QStringLiteral("Yeni");
        bool kodSil = false;
    } cases[] = {
        {"name blank", 4, 0, {}, {}, {}, {}, StokKart::adEksikMetni(), QStringLiteral("  ")},
        {"code blank", 4, 0, {}, {}, {}, {}, StokKart::kodEksikMetni(), QStringLiteral("Yeni"), true},
        {"unit check before the name", 4, 0, 0, "1", {}, {}, StokKart::birim2AyniMetni(), QString()},
        {"VAT missing", {}, 0, {}, {}, {}, {}, StokKart::kdvEksikMetni()},
        {"VAT first of several", {}, 0, 0, {}, {}, {}, StokKart::kdvEksikMetni()},
        {"unit 2 as unit 1", 4, 0, 0, "12", {}, {}, StokKart::birim2AyniMetni()},
        {"both units empty", 4, {}, {}, {}, 5, "2", StokKart::birim2AyniMetni()},
        {"unit 3 as unit 1", 4, 0, 4, "12", 0, "2", StokKart::birim3AyniMetni()},
        {"unit 2 without factor", 4, 0, 4, {}, {}, {}, StokKart::carpan2EksikMetni()},
        {"unit 3 without factor", 4, 0, {}, {}, 5, {}, StokKart::carpan3EksikMetni()},
        {"units 2 and 3 alike", 4, 0, 4, "12", 4, "24", {}},
        {"main unit only", 4, 0, {}, {}, {}, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The list is emptied per case, so that one warning means one from this save.
        port.warnings.clear();
        yeniKart(QStringLiteral("C%1").arg(++n));
        ds.setValue(QStringLiteral("KDV"), c.kdv);
        ds.setValue(QStringLiteral("BIRIM"), c.birim);
        ds.setValue(QStringLiteral("BIRIM2"), c.birim2);
        ds.setValue(QStringLiteral("BCARPAN2"), c.carpan2);
        ds.setValue(QStringLiteral("BIRIM3"), c.birim3);
        ds.setValue(QStringLiteral("BCARPAN3"), c.carpan3);
        // Written again because yeniKart() has already put in a valid name.
        ds.setValue(QStringLiteral("STOKAD"), c.ad);
        if (c.kodSil)
            ds.setValue(QStringLiteral("STOKKODU"), QString());
        // Read before the save. In the blank-code case it is empty, and the count below then looks
        // for a row with an empty code.
        const QString code = ds.text(QStringLiteral("STOKKODU"));
        if (c.expected.isEmpty()) {
            EXPECT_NO_THROW(kart().kaydet()) << c.name;
            EXPECT_TRUE(port.warnings.isEmpty()) << c.name;
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = ?"), {code}).toInt(), 1)
                << c.name;
        } else {
            // The user is told by the warning, and SilentAbort then stops the post without a
            // second message.
            EXPECT_THROW(kart().kaydet(), SilentAbort) << c.name;
            ASSERT_EQ(port.warnings.size(), 1) << c.name;
            EXPECT_EQ(port.warnings[0].first, QStringLiteral("Hata")) << c.name;
            EXPECT_EQ(port.warnings[0].second, c.expected) << c.name;
            // The card stays open with its entries, so the user can correct the fault and save
            // again.
            EXPECT_EQ(ds.state(), Dataset::State::Insert) << c.name;
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = ?"), {code}).toInt(), 0)
                << c.name;
            // The refused card is still in insert and has to be dropped before the next case
            // begins its own.
            ds.cancel();
        }
    }
}

// ---- a code in use ----

TEST_F(StockCard, TypedCodeInUseOffersTheNextCodeInstead)
{
    addStock(QStringLiteral("MLZ0001"));
    yeniKart(QStringLiteral("MLZ"));
    EXPECT_EQ(ds.text(QStringLiteral("STOKKODU")), QStringLiteral("MLZ0002"));
    // Typing over the offered MLZ0002 leaves MLZ unchanged as the remembered prefix, and the
    // second prompt presets it.
    ds.setValue(QStringLiteral("STOKKODU"), QStringLiteral("MLZ0001"));
    // Removes the prompt of the new card, so only the one asked during the save is counted.
    port.prompts.clear();
    // The preset is accepted, the next free code is again MLZ0002, since it was never saved, and
    // the same call goes on to save the card.
    kart().kaydet();
    ASSERT_EQ(port.prompts.size(), 1);
    EXPECT_EQ(port.prompts[0].title, QStringLiteral("Otomatik Stok Kod Kayıt Üret"));
    EXPECT_EQ(port.prompts[0].preset, QStringLiteral("MLZ"));
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = 'MLZ0002'")), "Yeni");
    // The stock that already held the code keeps its own name.
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = 'MLZ0001'")), "Stok MLZ0001");
}

TEST_F(StockCard, CancellingTheTakenCodePromptKeepsTheCardUnsaved)
{
    addStock(QStringLiteral("MLZ0001"));
    yeniKart(QStringLiteral("MLZ"));
    ds.setValue(QStringLiteral("STOKKODU"), QStringLiteral("MLZ0001"));
    // Queued after yeniKart() has used up its own answer, so it meets the prompt raised by the
    // save.
    port.answers.push_back(std::nullopt);
    EXPECT_THROW(kart().kaydet(), SilentAbort);
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    // Closing the prompt is the user's choice and brings no error message.
    EXPECT_TRUE(port.warnings.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 1);
}

TEST_F(StockCard, CodeSavedMeanwhileByAnotherWorkstationTakesTheSamePath)
{
    yeniKart(QStringLiteral("MLZ"));
    ASSERT_EQ(ds.text(QStringLiteral("STOKKODU")), QStringLiteral("MLZ0001"));
    // Another workstation saves the same code after the check ran and
    // before this card reaches the database.
    bool once = true;
    // Attached after yeniKart() has built the card, so it runs behind the card's own beforePost
    // check.
    ds.beforePost += [&](Dataset&) {
        // The card posts a second time under its new code. Without this guard the second round
        // would insert MLZ0001 again and fail on the duplicate.
        if (once) {
            once = false;
            addStock(QStringLiteral("MLZ0001"));
        }
    };
    port.prompts.clear();
    // The check found MLZ0001 free, then the insert fails in the database. That failure must lead
    // to the same prompt as a code found taken, and the save ends with MLZ0002.
    kart().kaydet();
    EXPECT_EQ(port.prompts.size(), 1);
    EXPECT_EQ(ds.text(QStringLiteral("STOKKODU")), QStringLiteral("MLZ0002"));
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = 'MLZ0002'")), "Yeni");
}

TEST_F(StockCard, TheDatabaseNamesADuplicateCode)
{
    addStock(QStringLiteral("D1"));
    // The second insert of D1 has to fail with an error text that contains this name, so a
    // duplicate code can be told from other errors.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES ('D1', 'x', 4)"))
                  .find("STOK_TANIMLI"),
              std::string::npos);
}

// ---- required quantity ----

TEST_F(StockCard, NewCardKeepsTheWholeRequiredQuantityItWasSavedWith)
{
    // Something on the way (here a trigger) changes the required quantity of
    // a new card; the card puts back what it saved.
    exec(QStringLiteral("CREATE TRIGGER T_TEST_ZORUNLU FOR STOK ACTIVE BEFORE INSERT POSITION 20 AS "
                        "BEGIN NEW.ZORUNLUMIKTAR = 9; END"));
    yeniKart(QStringLiteral("Z"));
    // 3.6 is cut to 3 on saving. The trigger turns the inserted value into 9, so the 3.00 read
    // below can only come from the card writing its own value after the insert.
    ds.setValue(QStringLiteral("ZORUNLUMIKTAR"), QStringLiteral("3.6"));
    kart().kaydet();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ZORUNLUMIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'Z0001'")),
              "3.00");
    // Putting the quantity back must not leave the card in edit.
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

// ---- the change-right exemption ----

TEST_F(StockCard, ChangeRightExemptionCoversOnlyTheCardInsertedFromTheMenuOrBar)
{
    // Gives the "another card" case a stock to move to.
    addStock(QStringLiteral("A0001"));
    // With the change right refused, an edit can pass only through the exemption.
    port.refused = {u'D'};
    struct Case {
        const char* name;
        bool f2;
        bool moveAway;
        bool dropped;  // a page change, the search or a plain activation
        bool editAllowed;
    } cases[] = {
        {"menu or navigator", false, false, false, true},
        {"F2", true, false, false, false},
        {"another card", false, true, false, false},
        {"after a page change", false, false, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A prefix per case keeps the codes of the saved cards apart.
        port.answers.push_back(QStringLiteral("R%1").arg(++n));
        // yeniF2() begins a card just as yeni() does but gives it no exemption.
        if (c.f2)
            kart().yeniF2();
        else
            kart().yeni();
        ds.setValue(QStringLiteral("STOKAD"), QStringLiteral("Kart"));
        kart().kaydet();
        const QString code = ds.text(QStringLiteral("STOKKODU"));
        if (c.moveAway) {
            // The edit below then meets A0001, a card that was not inserted here.
            ASSERT_TRUE(ds.locate(QStringLiteral("STOKKODU"), QStringLiteral("A0001")));
        }
        // The cursor stays on the inserted card in this case; only the permission is taken away.
        if (c.dropped)
            kart().izniKaldir();
        if (c.editAllowed) {
            EXPECT_NO_THROW(ds.edit()) << c.name;
            ds.setValue(QStringLiteral("STOKAD"), QStringLiteral("Düzeltildi"));
            // The exemption has to last through the save of the change, not just its beginning.
            EXPECT_NO_THROW(kart().kaydet()) << c.name;
            EXPECT_EQ(one(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), {code}), "Düzeltildi");
        } else {
            // The refusal comes before the dataset changes state, so it stays in Browse.
            EXPECT_THROW(ds.edit(), SilentAbort) << c.name;
            EXPECT_EQ(ds.state(), Dataset::State::Browse) << c.name;
        }
    }
}

TEST_F(StockCard, CancelledNewCardEndsTheExemption)
{
    addStock(QStringLiteral("A0001"));
    port.refused = {u'D'};
    yeniKart(QStringLiteral("R"));
    // The exemption exists from the moment the card is begun, before it is saved.
    EXPECT_TRUE(kart().duzeltmeIzni());
    ds.cancel();
    // If it outlived the cancel, the user could change A0001, the remaining card, without the
    // right.
    EXPECT_FALSE(kart().duzeltmeIzni());
    EXPECT_THROW(ds.edit(), SilentAbort);
}

TEST_F(StockCard, DeletingAsksTheDeleteRight)
{
    addStock(QStringLiteral("S1"));
    // Called for its effect: it attaches the card's rules to ds. Without them remove() would ask
    // for no right.
    kart();
    ds.refresh();
    // The letter S stands for the delete right here, as E does for adding and D for changing.
    port.refused = {u'S'};
    EXPECT_THROW(ds.remove(), SilentAbort);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 1);
    port.refused.clear();
    ds.remove();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 0);
}

// ---- copy ----

TEST_F(StockCard, CopyKeepsTheCardsSettingsAndAsksForNameQuantityAndTwoPrices)
{
    // The source card below belongs to this group.
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (3, 'Grup')"));
    exec(QStringLiteral(
        "INSERT INTO STOK (STOKKODU, STOKAD, BARKODNO, BIRIM, BIRIM2, BCARPAN2, BIRIM3, BCARPAN3, KDV, KDVDAHIL, "
        "STOKGURUBU, OZELKOD1, OZELKOD4, RENK, PARTINO_TAKIP, SERINO_TAKIP, EKSIYE_DUSMESIN, MINMIKTAR, "
        "ALISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, DEVIRALISFIYATI, MIKTAR, ZORUNLUMIKTAR) "
        "VALUES ('KAY0001', 'Kaynak', '00123457', 0, 4, 12, 5, 2.5, 3, 1, 3, 'OK1', 'OK4', 'Mavi', 1, 1, 1, 7, "
        "10.5, 20.25, 30, 40, 9, 15, 2)"));
    kart();
    ds.refresh();
    ASSERT_EQ(ds.text(QStringLiteral("STOKKODU")), QStringLiteral("KAY0001"));
    ASSERT_EQ(ds.decimal(QStringLiteral("MIKTAR")), Decimal(15));

    // The answers are used in the order of the questions: code prefix, name, quantity.
    port.answers = {QStringLiteral("KAY"), QStringLiteral("Kopya"), QStringLiteral("5")};
    // The purchase price is asked first, then the first sales price.
    hesapCevaplari = {Decimal::parse("11.75").value(), Decimal::parse("22.5").value()};
    kart().kopyala();

    ASSERT_EQ(port.prompts.size(), 3);
    EXPECT_EQ(port.prompts[0].preset, QStringLiteral("KAY0001")); // the source code as the prefix
    EXPECT_EQ(port.prompts[1].title, QStringLiteral("Stok Adını Girin"));
    EXPECT_EQ(port.prompts[1].question, QStringLiteral("Stok Adı"));
    EXPECT_EQ(port.prompts[1].preset, QStringLiteral("Kaynak"));
    EXPECT_EQ(port.prompts[2].title, QStringLiteral("Mevcut Miktarı Girin"));
    EXPECT_EQ(port.prompts[2].preset, QStringLiteral("0"));
    // The source's prices are proposed with the six decimals of their columns.
    EXPECT_EQ(hesapBasliklari, (QStringList{QStringLiteral("Alış Fiyatı=10.500000"),
                                             QStringLiteral("Satış Fiyatı=20.250000")}));
    // The copy is a new card still open for entry; nothing is stored before kaydet().
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    const QString code = ds.text(QStringLiteral("STOKKODU"));
    // The source's whole code was offered, but the typed prefix KAY counts. KAY0001 exists, so the
    // copy becomes KAY0002.
    EXPECT_EQ(code, QStringLiteral("KAY0002"));
    kart().kaydet();

    // The required quantity is the source's 2 and not the 1 from the settings, so the copied
    // values win over the defaults of a new card.
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD, BIRIM, BIRIM2, CAST(BCARPAN2 AS NUMERIC(9,2)), BIRIM3, KDV, "
                                 "KDVDAHIL, STOKGURUBU, OZELKOD1, OZELKOD4, RENK, PARTINO_TAKIP, SERINO_TAKIP, "
                                 "EKSIYE_DUSMESIN, CAST(MINMIKTAR AS NUMERIC(9,2)), "
                                 "CAST(ZORUNLUMIKTAR AS NUMERIC(9,2)) FROM STOK WHERE STOKKODU = ?"),
                  {code}),
              "Kopya|0|4|12.00|5|3|1|3|OK1|OK4|Mavi|1|1|1|7.00|2.00");
    // Prices: the two asked; the others start empty. Never the barcode; the
    // quantity is the one typed (its opening movement), nothing else.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ALISFIYATI AS NUMERIC(9,2)), CAST(SATISFIYATI1 AS NUMERIC(9,2)), "
                                 "COALESCE(SATISFIYATI2, 0), COALESCE(SATISFIYATI3, 0), COALESCE(DEVIRALISFIYATI, 0), "
                                 "BARKODNO, CAST(MIKTAR AS NUMERIC(9,2)) FROM STOK WHERE STOKKODU = ?"),
                  {code}),
              "11.75|22.50|0.000000|0.000000|0.000000|<null>|5.00");
}

TEST_F(StockCard, CopyStopsWhenTheCodePromptIsCancelled)
{
    addStock(QStringLiteral("KAY1"));
    kart();
    ds.refresh();
    port.answers = {std::nullopt};
    // The prefix is the first question, and cancelling it ends the questions: no name, quantity or
    // price is asked or copied. The blank card stays open for a typed code.
    kart().kopyala();
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_TRUE(ds.text(QStringLiteral("STOKKODU")).isEmpty());
    EXPECT_TRUE(ds.isNull(QStringLiteral("STOKAD")));
    EXPECT_EQ(port.prompts.size(), 1);
    EXPECT_TRUE(hesapBasliklari.isEmpty());
}

TEST_F(StockCard, ControlStatesFollowTheCard)
{
    addStock(QStringLiteral("A1"));
    kart();
    ds.refresh();
    // durum() returns a snapshot, so it is taken again after each change of the dataset's state.
    StokKart::Durum d = kart().durum();
    EXPECT_FALSE(d.kodDuzenlenir);
    EXPECT_FALSE(d.barkodUret);
    EXPECT_TRUE(d.yeniKart);
    EXPECT_TRUE(d.kopyala);
    EXPECT_TRUE(d.sayfalarGorunur);
    // From here the card is in insert: code and barcode can be entered, a further new card or copy
    // cannot be started, and the other pages are hidden.
    yeniKart(QStringLiteral("N"));
    d = kart().durum();
    EXPECT_TRUE(d.kodDuzenlenir);
    EXPECT_TRUE(d.girisAlanlari);
    EXPECT_TRUE(d.barkodUret);
    EXPECT_FALSE(d.yeniKart);
    EXPECT_FALSE(d.kopyala);
    EXPECT_FALSE(d.sayfalarGorunur);
    ds.cancel();
    // The cancel has brought back A1, which is now edited. The barcode button works as on a new
    // card, but the code stays locked.
    ds.edit();
    d = kart().durum();
    EXPECT_FALSE(d.kodDuzenlenir);
    EXPECT_TRUE(d.barkodUret);
    // The pages are hidden during an insert only, not during an edit.
    EXPECT_TRUE(d.sayfalarGorunur);
}

// ---- the form ----

class StockCardForm : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        // The form uses the program's main connection and not m_db. Whatever held that name is
        // closed first, then it is opened on the database file of this test.
        Connection::close(Connection::mainName());
        ConnectionParams p;
        p.databasePath = m_db.databaseName();
        Connection::open(Connection::mainName(), p);
        setRightsCheck({});
    }
    void TearDown() override
    {
        // The presenter set by a test refers to that test's local variables, so it may not stay
        // registered after them.
        setInputPresenter({});
        // The main connection is open on the test's database and has to be closed before the base
        // fixture ends with it.
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
};

TEST_F(StockCardForm, NewCardRequestInsertsACardThatTheFormSaves)
{
    MessageRecorder messages;
    QStringList prompts;
    // Every prompt gets the same prefix, so the cards of this test are numbered FRM0001, FRM0002.
    setInputPresenter([&](const InputRequest& r) -> std::optional<QString> {
        prompts << r.baslik;
        return QStringLiteral("FRM");
    });
    TF_Stok form;
    form.resize(1366, 700);
    form.show();
    // The list page is the start page.
    EXPECT_EQ(form.PageControl1->currentIndex(), 3);
    // The request as a menu entry would send it: the form turns to the card page, begins the
    // insert and asks for the prefix, all within this call.
    form.activate(OpenRequest{.newRecord = true});
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.ds().state(), Dataset::State::Insert);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Otomatik Stok Kod Kayıt Üret")});
    EXPECT_EQ(form.STOKKODU->text(), QStringLiteral("FRM0001"));
    // Pages 2 to 4 are hidden while a card is inserted.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(form.PageControl1->isTabVisible(i)) << i;
    // Begun from the menu, so the card carries the exemption which the F2 card further down lacks.
    EXPECT_TRUE(form.kart().duzeltmeIzni());

    form.STOKAD->setText(QStringLiteral("Formdan"));
    // In Qt, setText() does not emit textEdited(), so the signal is sent by hand to make the form
    // treat the text as typed.
    emit form.STOKAD->textEdited(form.STOKAD->text());
    form.BtnBarkodUret->click();
    // The barcode field was empty, so the button made a random EAN-8.
    EXPECT_EQ(form.BARKODNO->text().size(), 8);
    // F2 on a card being entered saves it and begins the next one, which
    // does not carry the exemption.
    ASSERT_TRUE(form.formKeys(Qt::Key_F2, Qt::NoModifier));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // 4 is the default VAT entry of a new card and 8 the length of the barcode.
    EXPECT_EQ(one(QStringLiteral("SELECT STOKAD, KDV, CHAR_LENGTH(BARKODNO) FROM STOK WHERE STOKKODU = 'FRM0001'")),
              "Formdan|4|8");
    EXPECT_EQ(form.ds().state(), Dataset::State::Insert);
    EXPECT_EQ(form.STOKKODU->text(), QStringLiteral("FRM0002"));
    EXPECT_FALSE(form.kart().duzeltmeIzni());
    // A refused save begins nothing: the card stays for correction.
    form.ds().setValue(QStringLiteral("STOKAD"), QStringLiteral("İkinci"));
    // Unit 0 is already the card's main unit, so unit 2 repeats it and the check refuses the save.
    form.ds().setValue(QStringLiteral("BIRIM2"), 0);
    // The exception leaves formKeys(), so the part of F2 that begins the next card is not reached.
    EXPECT_THROW(form.formKeys(Qt::Key_F2, Qt::NoModifier), SilentAbort);
    EXPECT_EQ(form.ds().state(), Dataset::State::Insert);
    EXPECT_EQ(form.STOKKODU->text(), QStringLiteral("FRM0002"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU STARTING WITH 'FRM'")), "1");
    // Ends the insert, which is what brings the hidden pages back below.
    form.ds().cancel();
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(form.PageControl1->isTabVisible(i)) << i;
    // The lead's page widgets go into empty containers.
    for (int i = 1; i < 4; ++i) {
        ASSERT_NE(form.pageContainer(i), nullptr) << i;
        EXPECT_EQ(form.PageControl1->indexOf(form.pageContainer(i)), i) << i;
    }
    form.close();
}

// The card hosts its pages: the movements page follows the card, a stock
// chosen on the list page is shown with its movements, and the QR text goes
// into the barcode through the card's edit.
TEST_F(StockCardForm, ThePagesFollowTheCardAndTheQrTextGoesThroughTheEdit)
{
    MessageRecorder messages;
    addStock(QStringLiteral("A1"));
    addStock(QStringLiteral("B2"));
    move(QStringLiteral("A1"), 1, "2");
    // Four in and one out, so the card shows a quantity of 3 and the movements page two rows.
    move(QStringLiteral("B2"), 1, "4");
    move(QStringLiteral("B2"), 2, "1");
    // Chosen for their display: a thousands comma, a third decimal that must not be cut, a missing
    // second decimal to pad, and discounts with and without a fraction.
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 1234.5, SATISFIYATI2 = 0.125, ALISFIYATI = 10.1, "
                        "SATISISKONTOSU = 7.25, ALISISKONTOSU = 12 WHERE STOKKODU = 'B2'"));
    TF_Stok form;
    form.resize(1366, 700);
    form.show();
    ASSERT_NE(form.hareketSayfasi(), nullptr);
    ASSERT_NE(form.listeSayfasi(), nullptr);
    EXPECT_TRUE(form.pageContainer(1)->isAncestorOf(form.hareketSayfasi()));
    // The card the window opens on has its movements listed already.
    EXPECT_EQ(form.currentStock(), QStringLiteral("A1"));
    EXPECT_EQ(form.hareketSayfasi()->findChild<QTableView*>()->model()->rowCount(), 1);

    // Sends the signal of the list page directly, as if the user had picked B2 there.
    emit form.listeSayfasi()->stockChosen(QStringLiteral("B2"));
    EXPECT_EQ(form.currentStock(), QStringLiteral("B2"));
    EXPECT_EQ(form.PageControl1->currentIndex(), 1) << "a chosen stock is shown with its movements";
    EXPECT_EQ(form.hareketSayfasi()->findChild<QTableView*>()->model()->rowCount(), 2);
    // Numbers as the card shows them, not at their columns' scale.
    const std::pair<QLineEdit*, const char*> gorunen[] = {{form.SATISFIYATI[0], "1,234.50"},
                                                          {form.SATISFIYATI[1], "0.125"},
                                                          {form.ALISFIYATI, "10.10"},
                                                          {form.SATISISKONTOSU, "% 07.25"},
                                                          {form.ALISISKONTOSU, "% 12"},
                                                          {form.MIKTAR, "3"}};
    // At least two decimals are shown for prices and more only where they exist, while a whole
    // quantity has none. Discounts carry a percent sign, and 7.25 gains a leading zero.
    for (const auto& [edit, text] : gorunen)
        EXPECT_EQ(edit->text(), QString::fromLatin1(text));
    // Typed in, a discount is the plain number again.
    QApplication::setActiveWindow(&form);
    // A widget on a hidden page cannot take the focus, so the card page must be in front first.
    form.PageControl1->setCurrentIndex(0);
    form.SATISISKONTOSU->setFocus();
    // Focus changes arrive as events, so they are delivered before the text is read.
    QApplication::processEvents();
    ASSERT_TRUE(form.SATISISKONTOSU->hasFocus());
    EXPECT_EQ(form.SATISISKONTOSU->text(), QStringLiteral("7.25"));
    // Moving the focus away brings the percent form back; without any typing the value stays the
    // same.
    form.STOKAD->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.SATISISKONTOSU->text(), QStringLiteral("% 07.25"));
    form.PageControl1->setCurrentIndex(1);

    form.kareBarkodKaydet(QStringLiteral("1234567890123456")); // 16: longer than the barcode
    // The text that is too long is refused before the edit begins, so the card is not left open
    // for a change.
    EXPECT_EQ(form.ds().state(), Dataset::State::Browse);
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Warning).size(), 1);
    form.kareBarkodKaydet(QStringLiteral("QR-METİN"));
    // A text that fits opens the edit and waits there. Storing it is left to the post below.
    EXPECT_EQ(form.ds().state(), Dataset::State::Edit);
    EXPECT_EQ(form.ds().text(QStringLiteral("BARKODNO")), QStringLiteral("QR-METİN"));
    form.ds().post();
    EXPECT_EQ(one(QStringLiteral("SELECT BARKODNO FROM STOK WHERE STOKKODU = 'B2'")), "QR-METİN");
    form.PageControl1->setCurrentIndex(0);
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("TF_Stok.png"));

    // F9 prints the list of the page showing; the card page has none, and
    // the bar offers "Yazdır" only where F9 prints.
    QList<int> basilan;
    // sayfa is captured by value because the loop variable is gone when the key is pressed.
    // basilan is captured by reference to collect the pages.
    for (int sayfa : {1, 2, 3})
        form.setPagePrint(sayfa, [&basilan, sayfa] { basilan << sayfa; });
    for (int sayfa : {0, 1, 2, 3}) {
        form.PageControl1->setCurrentIndex(sayfa);
        // The key goes to the control that has the focus, so the focus is first put inside the
        // page control.
        form.PageControl1->setFocus();
        keyToFocusedControl(Qt::Key_F9);
        EXPECT_EQ(form.nav()->isButtonVisible(TDBLabel::Yazdir), sayfa != 0) << "page " << sayfa;
    }
    // Page 0 has no print function, so F9 there adds nothing to the list.
    EXPECT_EQ(basilan, (QList<int>{1, 2, 3}));
    form.close();
}

// A user kept to his own warehouse is offered only that one as the card's
// default warehouse; others see every warehouse.
TEST_F(StockCardForm, TheDefaultWarehouseListFollowsTheUsersRule)
{
    addDepo(1, QStringLiteral("ŞUBE"));
    addStock(QStringLiteral("A1"));
    OturumAyarlari& ayarlar = Session::instance().Ayarlar;
    // A full copy of the session's settings, since the reference above changes the one shared
    // session.
    const OturumAyarlari onceki = ayarlar;
    auto depolar = [] {
        // A new form per call, so the warehouse list is built under the rule just set.
        TF_Stok form;
        QList<int> out;
        // Entries without a number behind them are skipped, so only real warehouses are compared.
        for (int i = 0; i < form.DEPO->count(); ++i)
            if (form.DEPO->itemData(i).isValid())
                out << form.DEPO->itemData(i).toInt();
        return out;
    };
    ayarlar.OturumDepo = QStringLiteral("1");
    // The session's warehouse is 1. Rule 2 keeps the list to it; rule 1 also offers warehouse 0.
    for (const auto& [kural, beklenen] : {std::pair{2, QList<int>{1}}, std::pair{1, QList<int>{0, 1}}}) {
        ayarlar.DigerDepolarIslem = kural;
        EXPECT_EQ(depolar(), beklenen) << kural;
    }
    // The session outlives this test, so its settings are put back for the tests that follow.
    ayarlar = onceki;
}

} // namespace
} // namespace darvo::test

