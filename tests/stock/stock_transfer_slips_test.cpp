// The lines of the transfer, waste, consumption and other-entry slips as
// their forms drive them: defaults from the picker, the checks before a line
// is saved (warehouses, lot, serial numbers), bulk entry, and what the
// database posts for each kind.

#include "support/Decimals.h"
#include "ScriptedPort.h"
#include "StockFirm.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Decimal.h"
#include "document/Document.h"
#include "stock/SeriNo.h"
#include "stock/SerialPicks.h"
#include "stock/StokAktarimListesi.h"
#include "stock/StokAktarimSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/StokSecimleri.h"

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using stock::SatirDuzenleme;
using stock::SecilenStok;
using stock::SeriSecimi;
using stock::StokAktarimSatirlari;
using stock::StokSecimi;

SecilenStok secilen(const char* kod, const char* alis, int zorunlu = 1, int kdv = 20, int depo = 0, int para = 0)
{
    SecilenStok s;
    s.STOKKODU = QString::fromLatin1(kod);
    s.STOKAD = QStringLiteral("Stok ") + s.STOKKODU;
    s.ALISFIYATI = dec(alis);
    s.SATISFIYATI = dec("999");
    s.ZORUNLUMIKTAR = zorunlu;
    s.KDVORAN = kdv;
    s.DEPONO = depo;
    s.PARABIRIMI = para;
    return s;
}

class StockTransferSlips : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        addDepo(1, QStringLiteral("DEPO 1"));
        addDepo(2, QStringLiteral("DEPO 2"));
        for (const char* k : {"S1", "S2", "LOT", "SERI"})
            addStock(QString::fromLatin1(k));
        exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1 WHERE STOKKODU = 'LOT'"));
        exec(QStringLiteral("UPDATE STOK SET SERINO_TAKIP = 1 WHERE STOKKODU = 'SERI'"));
        move(QStringLiteral("S1"), 1, "10");
        move(QStringLiteral("S2"), 1, "5");
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs& a) {
            pickerPresets << a.aramaDepo;
            return choice;
        });
        Pickers::registerWindow<stock::LotPicker>([this](const stock::LotPickerArgs& a) -> std::optional<QString> {
            lotModes << a.tipi;
            return lot;
        });
        Pickers::registerWindow<stock::SerialPicker>([this](const stock::SerialPickerArgs& a) {
            serialAsks << QStringLiteral("%1/%2/%3").arg(a.stokKodu).arg(a.islemTipi).arg(a.fisTipi);
            return serials;
        });
        Pickers::registerWindow<stock::BulkLineEditPicker>(
            [](const SatirDuzenleme& s) { return std::optional<SatirDuzenleme>(s); });
    }
    void TearDown() override
    {
        rules.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<stock::LotPicker>({});
        Pickers::registerWindow<stock::SerialPicker>({});
        Pickers::registerWindow<stock::BulkLineEditPicker>({});
        StockFirm::TearDown();
    }

    // A saved slip of the kind with a started line; a transfer from
    // warehouse 0 to 1.
    void openSlip(StokFisTuru tur)
    {
        doc = std::make_unique<Document>(m_db, stokFisiTanimi(tur));
        doc->message = [this](const QString&, const QString& text) { port.warnings.append({QString(), text}); };
        doc->rights = [](const QString&, QChar) { return true; };
        rules = std::make_unique<StokAktarimSatirlari>(m_db, tur, doc->header(), doc->lines(), port);
        doc->open();
        doc->activate(true);
        if (tur == StokFisTuru::DepoAktarim) {
            doc->header().setValue(QStringLiteral("BASLANGICDEPO"), 0);
            doc->header().setValue(QStringLiteral("HEDEFDEPO"), 1);
        }
        doc->proposeNumber();
        doc->enterLines();
    }
    // Picks one stock for the current line.
    bool pick(const SecilenStok& s)
    {
        choice = StokSecimi{{s}, false};
        return rules->stokSec();
    }
    // Posts the current line; false when it was refused.
    bool post()
    {
        try {
            doc->lines().post();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }
    std::vector<std::string> movements() const
    {
        return rows(QStringLiteral("SELECT STOKKODU, ISLEMTURU, TIPI, DEPOKODU, CAST(MIKTAR AS NUMERIC(18,2)) "
                                   "FROM STOK_HAREKET WHERE ISLEMTURU <> 2 ORDER BY INDEXNO"));
    }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<StokAktarimSatirlari> rules;
    std::optional<StokSecimi> choice;
    QStringList pickerPresets;
    std::optional<QString> lot;
    QList<int> lotModes;
    std::optional<SeriSecimi> serials;
    QStringList serialAsks;
};

TEST_F(StockTransferSlips, ATransferLineMovesQuantityBetweenWarehousesOnly)
{
    openSlip(StokFisTuru::DepoAktarim);
    Dataset& l = doc->lines();
    // A new line leaves the header's source for its default target.
    EXPECT_EQ(l.value(QStringLiteral("BASLANGICDEPO")).toInt(), 0);
    EXPECT_EQ(l.value(QStringLiteral("HEDEFDEPO")).toInt(), 1);

    ASSERT_TRUE(pick(secilen("S1", "7.5", 3)));
    EXPECT_EQ(pickerPresets, QStringList{QStringLiteral("0")}); // the picker starts on the source
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")), dec("7.5"));    // the purchase price
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), Decimal(1));
    // A single pick leaves the quantity to the user.
    EXPECT_TRUE(l.decimal(QStringLiteral("MIKTAR")).isZero());
    l.setValue(QStringLiteral("MIKTAR"), Decimal(4));
    ASSERT_TRUE(post());

    EXPECT_EQ(depoTotals(QStringLiteral("S1")), (std::vector<std::string>{"0|6.00", "1|4.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'S1'")), "10.00");
    EXPECT_EQ(movements(), (std::vector<std::string>{"S1|10|2|0|4.00", "S1|10|1|1|4.00"}));
    EXPECT_EQ(doc->header().text(QStringLiteral("TOPLAM_TUTAR")), QStringLiteral("30.00"));
    expectTotalsAreTheSums(QStringLiteral("S1"));
}

// A transfer moves stock whatever its lines: outside the new-slip mode an
// empty saved one is guarded as one with lines, and a new one asks "D" too;
// a line asks "E" alone.
TEST_F(StockTransferSlips, OutsideTheNewSlipModeEveryTransferAsksItsRights)
{
    doc = std::make_unique<Document>(m_db, stokFisiTanimi(StokFisTuru::DepoAktarim));
    QStringList asked;
    doc->rights = [&asked](const QString& code, QChar letter) {
        asked << code + QLatin1Char('/') + letter;
        return true;
    };
    doc->open();
    Dataset& h = doc->header();
    const auto ask = [&](const std::function<void()>& action) {
        asked.clear();
        action();
        return asked;
    };
    // From the menu: the new slip asks "E" alone and is the user's own.
    EXPECT_EQ(ask([&] { doc->activate(true); }), QStringList{QStringLiteral("a251/E")});
    h.setValue(QStringLiteral("BASLANGICDEPO"), 0);
    h.setValue(QStringLiteral("HEDEFDEPO"), 1);
    doc->proposeNumber();
    h.post();
    EXPECT_EQ(ask([&] { h.edit(); h.cancel(); }), QStringList());
    EXPECT_EQ(ask([&] { doc->lines().append(); doc->lines().cancel(); }), QStringList{QStringLiteral("a251/E")});

    // Chosen from the list: the same slip, still without lines, is guarded.
    doc->endNewSlipMode();
    EXPECT_EQ(ask([&] { h.edit(); h.cancel(); }), QStringList{QStringLiteral("a251/D")});
    EXPECT_EQ(ask([&] { doc->lines().append(); doc->lines().cancel(); }), QStringList{QStringLiteral("a251/E")});
    // Deleting it asks "S"; the new slip that follows asks "E" and "D".
    EXPECT_EQ(ask([&] { h.remove(); }),
              (QStringList{QStringLiteral("a251/S"), QStringLiteral("a251/E"), QStringLiteral("a251/D")}));
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO_FIS")), "0");
}

TEST_F(StockTransferSlips, ATransferLineIsRefusedWithoutQuantityTargetOrAnotherWarehouse)
{
    const struct {
        const char* name;
        QVariant target;
        const char* miktar;
        QString warning;
        bool kept; // the grid keeps the line for the user to correct
    } cases[] = {
        {"same warehouse", 0, "2", QStringLiteral("Depo seçimi hatalı lütfen düzeltiniz"), true},
        {"no target", QVariant(), "2", QString(), true},
        {"no quantity", 1, "0", QString(), true},
    };
    openSlip(StokFisTuru::DepoAktarim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port.warnings.clear();
        Dataset& l = doc->lines();
        if (!l.isEditing())
            l.append();
        ASSERT_TRUE(pick(secilen("S1", "1")));
        l.setValue(QStringLiteral("HEDEFDEPO"), c.target);
        l.setValue(QStringLiteral("MIKTAR"), dec(c.miktar));
        EXPECT_FALSE(post());
        EXPECT_EQ(l.isEditing(), c.kept);
        EXPECT_EQ(port.warningTexts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO_FIS_HAREKET")).toInt(), 0);
    }
    // The database refuses the same warehouse whoever writes the line.
    const qint64 fis = doc->header().value(QStringLiteral("INDEXNO")).toLongLong();
    EXPECT_THROW(runQuery(m_db,
                          QStringLiteral("INSERT INTO STOK_DEPO_FIS_HAREKET (LINEINDEX, STOKKODU, BASLANGICDEPO, "
                                         "HEDEFDEPO, MIKTAR) VALUES (?, 'S1', 2, 2, 1)"),
                          {fis}),
                 DatabaseError);
}

// The cursor of a transfer line being entered does not move right past a
// missing target, stock or quantity, nor past a target that is the source.
TEST_F(StockTransferSlips, MovingRightInATransferLineStopsAtWhatIsMissing)
{
    const QStringList hepsi{QStringLiteral("HEDEFDEPO"), QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR")};
    const struct {
        const char* name;
        QVariant target;
        const char* stok;
        const char* miktar;
        QStringList gecilen;
        std::optional<QString> geri;
        bool warned;
    } cases[] = {
        {"no target", QVariant(), "S1", "1", {QStringLiteral("HEDEFDEPO")}, QStringLiteral("HEDEFDEPO"), false},
        {"no stock", 1, "", "1", hepsi, QStringLiteral("HEDEFDEPO"), false},
        {"no quantity", 1, "S1", "0", hepsi, QStringLiteral("MIKTAR"), false},
        {"quantity not passed yet", 1, "S1", "0", hepsi.mid(0, 2), std::nullopt, false},
        {"target is the source", 0, "S1", "1", {QStringLiteral("HEDEFDEPO")}, QString(), true},
        {"all there", 1, "S1", "1", hepsi, std::nullopt, false},
    };
    openSlip(StokFisTuru::DepoAktarim);
    Dataset& l = doc->lines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port.warnings.clear();
        l.setValue(QStringLiteral("HEDEFDEPO"), c.target);
        l.setValue(QStringLiteral("STOKKODU"), QString::fromLatin1(c.stok));
        l.setValue(QStringLiteral("MIKTAR"), dec(c.miktar));
        EXPECT_EQ(rules->sutunGecisi(c.gecilen), c.geri);
        EXPECT_EQ(port.warningTexts(),
                  c.warned ? QStringList{QStringLiteral("Depo seçimi hatalı lütfen düzeltiniz")} : QStringList());
    }
}

// Alt+Down picks the line's stock again: a transfer line takes only the
// code, a waste line the code with the sales price, unit, quantity and
// warehouse, its currency left alone.
TEST_F(StockTransferSlips, PickingTheStockAgainTakesWhatEachKindTakes)
{
    openSlip(StokFisTuru::DepoAktarim);
    Dataset& l = doc->lines();
    ASSERT_TRUE(pick(secilen("S1", "7.5", 3)));
    l.setValue(QStringLiteral("MIKTAR"), Decimal(4));
    choice = StokSecimi{{secilen("S2", "9", 5, 20, 1, 2)}, false};
    ASSERT_TRUE(rules->stokKoduSec());
    EXPECT_EQ(l.text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")), dec("7.5"));
    EXPECT_EQ(l.decimal(QStringLiteral("MIKTAR")), Decimal(4));
    EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), 0);
    // The line's own pick starts on the source; this one on no warehouse.
    EXPECT_EQ(pickerPresets, (QStringList{QStringLiteral("0"), QString()}));
    doc->lines().cancel();

    openSlip(StokFisTuru::Zai);
    Dataset& z = doc->lines();
    ASSERT_TRUE(pick(secilen("S1", "7.5", 3)));
    choice = StokSecimi{{secilen("S2", "9", 5, 20, 1, 2)}, false};
    ASSERT_TRUE(rules->stokKoduSec());
    EXPECT_EQ(z.text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    EXPECT_EQ(z.decimal(QStringLiteral("FIYAT")), dec("999")); // the sales price
    EXPECT_EQ(z.decimal(QStringLiteral("MIKTAR")), Decimal(5));
    EXPECT_EQ(z.toInt(QStringLiteral("DEPONO")), 1);
    EXPECT_EQ(z.toInt(QStringLiteral("PARABIRIMI")), 0);
}

// 2 x 10 USD on a day with a rate is valued at it; on a day without one the
// line is refused, naming the currency and the day, and nothing is stored
// (at 1 it would be booked as 20 lira).
TEST_F(StockTransferSlips, AForeignCurrencyLineTakesTheRateOfTheSlipDateOrIsRefused)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    const struct {
        StokFisTuru tur;
        const char* tablo;
        const char* tutar;
    } cases[] = {
        {StokFisTuru::Zai, "STOK_ZAI_SARF_HAREKET", "TOPLAMTUTAR"},
        {StokFisTuru::Sarf, "STOK_ZAI_SARF_HAREKET", "TOPLAMTUTAR"},
        {StokFisTuru::Sair, "STOK_ZAI_SARF_HAREKET", "TOPLAMTUTAR"},
        {StokFisTuru::DepoAktarim, "STOK_DEPO_FIS_HAREKET", "TL_TUTAR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(stokFisTanim(c.tur).baslik.toStdString());
        port = ScriptedPort();
        openSlip(c.tur);
        const QDate gun = doc->header().value(QStringLiteral("TARIH")).toDate();
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.5')"), {gun});
        ASSERT_TRUE(pick(secilen("S1", "10", 2, 20, 0, 1)));
        EXPECT_EQ(doc->lines().decimal(QStringLiteral("PARAKUR")), dec("32.5"));
        doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(2));
        ASSERT_TRUE(post());

        exec(QStringLiteral("DELETE FROM KUR_HAREKET"));
        doc->lines().append();
        ASSERT_TRUE(pick(secilen("S1", "10", 2, 20, 0, 1)));
        doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(2));
        EXPECT_FALSE(post());
        EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("USD Para Biriminin %1 Tarihli Kuru Girilmemiş !")
                                                       .arg(gun.toString(QStringLiteral("dd/MM/yyyy")))});
        EXPECT_EQ(rows(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)), CAST(%1 AS NUMERIC(18,2)) "
                                      "FROM %2")
                           .arg(QLatin1String(c.tutar), QLatin1String(c.tablo))),
                  std::vector<std::string>{"1|32.50|650.00"});
        rules.reset();
        doc.reset();
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
        exec(QStringLiteral("DELETE FROM STOK_DEPO_FIS"));
    }
}

TEST_F(StockTransferSlips, EachKindPostsItsOwnMovementAndPrice)
{
    const struct {
        StokFisTuru tur;
        bool kdvEkle;
        int kdv;
        const char* fiyat;
        std::string movement;
        std::string depo0;
    } cases[] = {
        {StokFisTuru::Zai, false, 18, "100.000000", "S1|7|2|0|3.00", "0|7.00"},
        {StokFisTuru::Sarf, false, 18, "100.000000", "S1|8|2|0|3.00", "0|7.00"},
        {StokFisTuru::Sair, false, 18, "100.000000", "S1|9|1|0|3.00", "0|13.00"},
        {StokFisTuru::Sair, true, 18, "118.000000", "S1|9|1|0|3.00", "0|13.00"},
        {StokFisTuru::Sair, true, 8, "108.000000", "S1|9|1|0|3.00", "0|13.00"},
        {StokFisTuru::Sair, true, 0, "100.000000", "S1|9|1|0|3.00", "0|13.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(stokFisTanim(c.tur).baslik.toStdString() + (c.kdvEkle ? " +KDV" : ""));
        openSlip(c.tur);
        rules->setKdvEkle(c.kdvEkle);
        ASSERT_TRUE(pick(secilen("S1", "100", 3, c.kdv)));
        // A waste-like line takes the stock's default quantity.
        EXPECT_EQ(doc->lines().decimal(QStringLiteral("MIKTAR")), Decimal(3));
        ASSERT_TRUE(post());
        EXPECT_EQ(one(QStringLiteral("SELECT FIYAT FROM STOK_ZAI_SARF_HAREKET")), c.fiyat);
        EXPECT_EQ(movements(), std::vector<std::string>{c.movement});
        EXPECT_EQ(depoTotals(QStringLiteral("S1")), std::vector<std::string>{c.depo0});
        rules.reset();
        doc.reset();
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
    }
}

TEST_F(StockTransferSlips, WasteWarnsAboutTheStockLeftButOtherEntryDoesNot)
{
    openSlip(StokFisTuru::Zai);
    ASSERT_TRUE(pick(secilen("S2", "1", 5)));
    ASSERT_TRUE(post());
    EXPECT_EQ(port.warningTexts(),
              (QStringList{QStringLiteral("Stok Bitti !..."), QStringLiteral("Stok Miktarı Minimum Değerde !...")}));

    // S1 holds 10; each line takes from what the one before left.
    const struct {
        const char* miktar;
        const char* asgari;
        QStringList uyarilar;
    } cases[] = {
        {"3", "5", {}},
        {"3", "5", {QStringLiteral("Stok Miktarı Minimum Değer Altında !...")}},
        {"2", "2", {QStringLiteral("Stok Miktarı Minimum Değerde !...")}},
        {"3", "0", {QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!...")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.miktar);
        exec(QStringLiteral("UPDATE STOK SET MINMIKTAR = ? WHERE STOKKODU = 'S1'"), {QString::fromLatin1(c.asgari)});
        port.warnings.clear();
        doc->lines().append();
        ASSERT_TRUE(pick(secilen("S1", "1")));
        doc->lines().setValue(QStringLiteral("MIKTAR"), dec(c.miktar));
        ASSERT_TRUE(post());
        EXPECT_EQ(port.warningTexts(), c.uyarilar);
    }

    port.warnings.clear();
    openSlip(StokFisTuru::Sair);
    ASSERT_TRUE(pick(secilen("S2", "1", 1)));
    ASSERT_TRUE(post());
    EXPECT_TRUE(port.warningTexts().isEmpty());
}

TEST_F(StockTransferSlips, ALotTrackedLineIsNotSavedWithoutItsLot)
{
    exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('LOT', 'L1')"));
    move(QStringLiteral("LOT"), 1, "5", 0, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "10", QStringLiteral("L1"));
    const struct {
        StokFisTuru tur;
        int mode;
    } cases[] = {{StokFisTuru::Zai, 2}, {StokFisTuru::Sair, 1}, {StokFisTuru::DepoAktarim, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(stokFisTanim(c.tur).baslik.toStdString());
        lotModes.clear();
        port.warnings.clear();
        openSlip(c.tur);
        Dataset& l = doc->lines();
        // The picker is left without a lot, and so is the question at save.
        lot.reset();
        ASSERT_TRUE(pick(secilen("LOT", "1", 1)));
        l.setValue(QStringLiteral("MIKTAR"), Decimal(1));
        EXPECT_FALSE(post());
        EXPECT_EQ(port.warningTexts(), QStringList{StokAktarimSatirlari::partiEksikMetni()});
        EXPECT_EQ(lotModes, (QList<int>{c.mode, c.mode}));
        // Chosen at save, the line goes with its lot.
        lot = QStringLiteral("L1");
        ASSERT_TRUE(post());
        EXPECT_EQ(l.text(QStringLiteral("PARTINO")), QStringLiteral("L1"));
        EXPECT_EQ(one(QStringLiteral("SELECT PARTINO FROM STOK_HAREKET WHERE ISLEMTURU <> 2 ORDER BY INDEXNO")), "L1");
        rules.reset();
        doc.reset();
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
        exec(QStringLiteral("DELETE FROM STOK_DEPO_FIS"));
    }
}

// The barcode box: the stock of the barcode as a saved line in the user's
// warehouse, at its default quantity and its sales price without VAT; an
// unknown barcode adds nothing; the line is in lira whatever the card's
// currency; a lot-tracked stock is asked its lot as on every other road; the
// transfer slip has no barcode box.
TEST_F(StockTransferSlips, ABarcodeBecomesASavedLineInTheUsersWarehouse)
{
    Session::instance().Ayarlar.OturumDepo = QStringLiteral("2");
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690001', SATISFIYATI1 = 120, KDVDAHIL = 1, ZORUNLUMIKTAR = 3, "
                        "ALISFIYATI = 50 WHERE STOKKODU = 'S1'"));
    // S2 keeps its prices in a currency that has no rate: the barcode's line
    // is a lira line all the same.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690002', SATISFIYATI1 = 120, KDVDAHIL = 0, ZORUNLUMIKTAR = 1, "
                        "PARABIRIMI = 1 WHERE STOKKODU = 'S2'"));
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690003', SATISFIYATI1 = 7, ZORUNLUMIKTAR = 1 WHERE STOKKODU = 'LOT'"));
    exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('LOT', 'L1')"));
    move(QStringLiteral("LOT"), 1, "5", 2, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "10", QStringLiteral("L1"));
    const struct {
        StokFisTuru tur;
        int islemTuru, tipi, lotMode;
    } cases[] = {{StokFisTuru::Zai, 7, 2, 2}, {StokFisTuru::Sarf, 8, 2, 2}, {StokFisTuru::Sair, 9, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(stokFisTanim(c.tur).baslik.toStdString());
        port = ScriptedPort();
        lotModes.clear();
        openSlip(c.tur);
        const QString tur = QString::number(c.islemTuru);
        const QString tipi = QString::number(c.tipi);

        EXPECT_FALSE(rules->barkodGiris(QStringLiteral("0000")));
        EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Kayıt Bulunamadı")});
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_ZAI_SARF_HAREKET")), "0");

        // The line the grid started is dropped for the barcode's.
        EXPECT_TRUE(rules->barkodGiris(QStringLiteral(" 8690001 ")));
        EXPECT_TRUE(rules->barkodGiris(QStringLiteral("8690002")));
        EXPECT_TRUE(pickerPresets.isEmpty()); // no picker on this road
        // A lot-tracked stock without a lot is refused; with one it goes.
        lot.reset();
        EXPECT_FALSE(rules->barkodGiris(QStringLiteral("8690003")));
        EXPECT_EQ(port.warningTexts().last(), StokAktarimSatirlari::partiEksikMetni());
        lot = QStringLiteral("L1");
        EXPECT_TRUE(rules->barkodGiris(QStringLiteral("8690003")));
        EXPECT_EQ(lotModes, (QList<int>{c.lotMode, c.lotMode}));

        EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                      "DEPONO, PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)), COALESCE(PARTINO, '') "
                                      "FROM STOK_ZAI_SARF_HAREKET ORDER BY INDEXNO")),
                  (std::vector<std::string>{"S1|3.00|100.00|2|0|1.00|", "S2|1.00|120.00|2|0|1.00|",
                                            "LOT|1.00|7.00|2|0|1.00|L1"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, ISLEMTURU, TIPI, DEPOKODU FROM STOK_HAREKET "
                                      "WHERE ISLEMTURU = ? ORDER BY INDEXNO"),
                       {c.islemTuru}),
                  (std::vector<std::string>{"S1|" + tur.toStdString() + "|" + tipi.toStdString() + "|2",
                                            "S2|" + tur.toStdString() + "|" + tipi.toStdString() + "|2",
                                            "LOT|" + tur.toStdString() + "|" + tipi.toStdString() + "|2"}));
        rules.reset();
        doc.reset();
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
    }
    openSlip(StokFisTuru::DepoAktarim);
    EXPECT_FALSE(rules->barkodGiris(QStringLiteral("8690001")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO_FIS_HAREKET")), "0");
}

// The warehouses a user bound to his own is offered: a choice is limited
// unless he may work everywhere, a list only when he may not see the others.
TEST_F(StockTransferSlips, AUserBoundToHisWarehouseIsOfferedItAlone)
{
    auto keys = [this](const char* depo, int diger, stock::DepoListesi tur) {
        OturumAyarlari o;
        o.OturumDepo = QString::fromLatin1(depo);
        o.DigerDepolarIslem = diger;
        QList<int> k;
        for (const auto& c : stock::kullaniciDepolari(m_db, o, tur))
            k << c.first.toInt();
        return k;
    };
    const QList<int> hepsi{0, 1, 2};
    const QList<int> kendi{2};
    const struct {
        const char* depo;
        int diger;
        QList<int> secim, liste;
    } cases[] = {
        {"2", 0, hepsi, hepsi},
        {"2", 1, kendi, hepsi},
        {"2", 2, kendi, kendi},
        {"", 2, hepsi, hepsi}, // no warehouse of his own
        {" 2 ", 1, kendi, hepsi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.depo) + "/" + std::to_string(c.diger));
        EXPECT_EQ(keys(c.depo, c.diger, stock::DepoListesi::Secim), c.secim);
        EXPECT_EQ(keys(c.depo, c.diger, stock::DepoListesi::Liste), c.liste);
    }
}

TEST_F(StockTransferSlips, SerialNumbersAreGatheredFirstAndSavedWithTheLine)
{
    const qint64 giris = move(QStringLiteral("SERI"), 1, "2");
    for (const char* s : {"A1", "A2"})
        exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI) VALUES "
                            "('SERI', ?, ?, 2)"),
             {QString::fromLatin1(s), giris});
    openSlip(StokFisTuru::Zai);
    Dataset& l = doc->lines();
    ASSERT_TRUE(pick(secilen("SERI", "1", 1)));

    // Left without the numbers: nothing is written and the user told.
    serials.reset();
    EXPECT_FALSE(post());
    EXPECT_EQ(port.warningTexts(), QStringList{stock::seriNoEksikMesaji()});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_ZAI_SARF_HAREKET")).toInt(), 0);
    EXPECT_EQ(serialAsks, QStringList{QStringLiteral("SERI/2/7")});

    serials = SeriSecimi{{QStringLiteral("A2")}};
    EXPECT_FALSE(post()); // the save under the numbers ends the post that asked
    EXPECT_FALSE(l.isEditing());
    const qint64 satir = l.value(QStringLiteral("INDEXNO")).toLongLong();
    EXPECT_EQ(rows(QStringLiteral("SELECT SERINO, CIKIS_LINEINDEX, CIKIS_TIPI FROM STOK_SERINO ORDER BY SERINO")),
              (std::vector<std::string>{"A1|<null>|<null>", "A2|" + std::to_string(satir) + "|7"}));
    EXPECT_EQ(movements(), std::vector<std::string>{"SERI|7|2|0|1.00"});
}

TEST_F(StockTransferSlips, MarkedRowsBecomeSavedTransferLines)
{
    openSlip(StokFisTuru::DepoAktarim);
    choice = StokSecimi{{secilen("S1", "2", 3), secilen("S2", "4", 1)}, true};
    ASSERT_TRUE(rules->stokSec());
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, BASLANGICDEPO, HEDEFDEPO, CAST(MIKTAR AS NUMERIC(18,2)), "
                                  "CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_DEPO_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|0|1|3.00|2.00", "S2|0|1|1.00|4.00"}));
    EXPECT_EQ(depoTotals(QStringLiteral("S2")), (std::vector<std::string>{"0|4.00", "1|1.00"}));
}

TEST_F(StockTransferSlips, TheListsShowTheirOwnKindWithinTheFilters)
{
    // Headers as another workstation wrote them: the waste and consumption
    // slips share a table, the transfers have their own.
    const struct {
        int tip;
        const char* seri;
        int no;
        const char* tarih;
    } zaiSarf[] = {{2, "SZ", 1, "2026-03-01 09:00"}, {2, "SZ", 2, "2026-03-31 18:30"}, {2, "SZ", 3, "2026-04-01 08:00"},
                   {1, "SR", 1, "2026-03-15 12:00"}};
    for (const auto& z : zaiSarf)
        exec(QStringLiteral("INSERT INTO STOK_ZAI_SARF (TIP, TARIH, FISSOL, FISSAG) VALUES (?, ?, ?, ?)"),
             {z.tip, QDateTime::fromString(QString::fromLatin1(z.tarih), QStringLiteral("yyyy-MM-dd HH:mm")),
              QString::fromLatin1(z.seri), z.no});
    // One line each, worth ten times the slip's number.
    exec(QStringLiteral("INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) "
                        "SELECT INDEXNO, 'S1', 1, FISSAG * 10 FROM STOK_ZAI_SARF"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO_FIS (TARIH, BASLANGICDEPO, FISSOL, FISSAG) VALUES ('2026-03-05', 0, 'DA', 1)"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO_FIS (TARIH, BASLANGICDEPO, FISSOL, FISSAG) VALUES ('2026-03-06', 2, 'DA', 2)"));

    auto listed = [this](StokFisTuru tur, const stock::AktarimListeFiltresi& f) {
        Dataset ds(m_db);
        stock::aktarimFisleriniListele(ds, tur, f);
        QStringList nos;
        for (int r = 0; r < ds.recordCount(); ++r)
            nos << ds.valueAt(r, ds.fieldIndex(QStringLiteral("FISNO"))).toString();
        return nos.join(QLatin1Char(',')) + QLatin1Char('=') +
               stock::aktarimListeToplami(ds, tur).toString(2);
    };
    stock::AktarimListeFiltresi mart;
    mart.tarihSiniri = true;
    mart.baslangic = QDate(2026, 3, 1);
    mart.bitis = QDate(2026, 3, 31);
    stock::AktarimListeFiltresi numara;
    numara.noBaslangic = QStringLiteral("SZ2");
    numara.noBitis = QStringLiteral("SZ3' OR ''='"); // a typed quote is text, not SQL
    stock::AktarimListeFiltresi depo2;
    depo2.depo = 2;
    const struct {
        const char* name;
        StokFisTuru tur;
        stock::AktarimListeFiltresi f;
        QString expected;
    } cases[] = {
        {"every waste slip, newest first", StokFisTuru::Zai, {}, QStringLiteral("SZ3,SZ2,SZ1=60.00")},
        {"March includes its last day", StokFisTuru::Zai, mart, QStringLiteral("SZ2,SZ1=30.00")},
        {"numbers in text order", StokFisTuru::Zai, numara, QStringLiteral("SZ3,SZ2=50.00")},
        {"consumption only", StokFisTuru::Sarf, {}, QStringLiteral("SR1=10.00")},
        {"transfers by source warehouse", StokFisTuru::DepoAktarim, depo2, QStringLiteral("DA2=0.00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.tur, c.f).toStdString(), c.expected.toStdString()) << c.name;
}

} // namespace
} // namespace darvo::test
