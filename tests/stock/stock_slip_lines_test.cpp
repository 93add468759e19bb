// The lines of the stock entry and exit slips on a firm database: what a
// picked stock gives a new line, what keeps a line from being saved (lot,
// serial numbers, the credit limit, a stock that may not go below zero) and
// that a refused line leaves no trace of its posting.

#include "ScriptedPort.h"
#include "StockFirm.h"
#include "support/OtherWorkstation.h"
#include "support/WarningRecorder.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "stock/SerialPicks.h"
#include "stock/StockPicks.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokYardimcilari.h"

#include <chrono>
#include <memory>

namespace darvo::test {
namespace {

using stock::SatirDuzenleme;
using stock::StokFisSatirlari;
using stock::StokSecimi;

class StockSlipLinesTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 40, SATISFIYATI1 = 50, ZORUNLUMIKTAR = 2"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs& a) {
            pickerArgs << a.aramaDepo;
            return choice;
        });
        Pickers::registerWindow<stock::LotPicker>([this](const stock::LotPickerArgs& a) {
            lotAsked << a.tipi;
            return std::optional<QString>(lot);
        });
        Pickers::registerWindow<stock::SerialPicker>([this](const stock::SerialPickerArgs&) {
            ++serialsAsked;
            return serials;
        });
        Pickers::registerWindow<stock::BulkLineEditPicker>([](const SatirDuzenleme& s) {
            SatirDuzenleme r = s;
            r.sormayaDevam = false;
            return std::optional<SatirDuzenleme>(r);
        });
    }
    void TearDown() override
    {
        lines.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<stock::LotPicker>({});
        Pickers::registerWindow<stock::SerialPicker>({});
        Pickers::registerWindow<stock::BulkLineEditPicker>({});
        StockFirm::TearDown();
    }

    // A saved slip of the kind for C1, its lines ruled by StokFisSatirlari.
    void open(StokFisTuru tur)
    {
        doc = std::make_unique<Document>(m_db, stokFisiTanimi(tur));
        doc->message = [this](const QString&, const QString& text) { port.warnings.append({QString(), text}); };
        doc->rights = [](const QString&, QChar) { return true; };
        lines = std::make_unique<StokFisSatirlari>(*doc, tur, port);
        lines->satirAlaninaGit = [this](const QString& alan) { port.focused << alan; };
        doc->open();
        doc->activate(true);
        doc->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        if (doc->header().text(QStringLiteral("FISSOL")).isEmpty())
            doc->header().setValue(QStringLiteral("FISSOL"), QStringLiteral("SC"));
        doc->proposeNumber();
        try {
            doc->header().post();
        } catch (const SilentAbort&) {
            ADD_FAILURE() << port.warningTexts().join(QLatin1Char('\n')).toStdString();
            throw;
        }
    }
    // The picker hands back the stock as the database describes it.
    void pick(const QString& kod)
    {
        choice = StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, kod)}, false};
    }
    // Enters the grid (a new line: the picker and the defaults) and saves.
    void enterLine(const QString& kod, bool save = true)
    {
        pick(kod);
        doc->enterLines();
        if (save)
            doc->lines().post();
    }
    std::string lineValues() const
    {
        return one(QStringLiteral("SELECT STOKKODU, BIRIM, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                  "CAST(ISK1 AS NUMERIC(9,2)), CAST(ISK2 AS NUMERIC(9,2)), DEPONO, PARABIRIMI, "
                                  "CAST(PARAKUR AS NUMERIC(9,2)) FROM STOK_FIS_HAREKET"));
    }
    // What the database posted for the slip's lines.
    std::string posted() const
    {
        return one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_FIS_HAREKET), (SELECT COUNT(*) FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 2), (SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM STOK_FIS), "
                                  "(SELECT CAST(BAKIYE AS NUMERIC(18,2)) FROM CARI_BASLIK WHERE CARIKOD = 'C1') "
                                  "FROM RDB$DATABASE"));
    }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<StokFisSatirlari> lines;
    std::optional<StokSecimi> choice;
    QStringList pickerArgs;
    QString lot;
    QList<int> lotAsked;
    std::optional<stock::SeriSecimi> serials;
    int serialsAsked = 0;
};

TEST_F(StockSlipLinesTest, APickedStockGivesTheLineItsPriceDiscountsAndWarehouse)
{
    const struct {
        StokFisTuru tur;
        const char* cariIskonto; // ALISISKONTO / SATISISKONTO of the account
        const char* stokIskonto; // ALISISKONTOSU / SATISISKONTOSU of the stock
        std::string line;        // STOKKODU|BIRIM|MIKTAR|FIYAT|ISK1|ISK2|DEPONO|PARABIRIMI|PARAKUR
        std::string posted;      // lines|movements|GENELTOPLAM|account balance
    } cases[] = {
        {StokFisTuru::Giris, "0", "0", "S1|0|2.00|40.00|0.00|0.00|0|0|1.00", "1|1|80.00|-80.00"},
        {StokFisTuru::Giris, "5", "0", "S1|0|2.00|40.00|5.00|0.00|0|0|1.00", "1|1|76.00|-76.00"},
        {StokFisTuru::Giris, "5", "10", "S1|0|2.00|40.00|10.00|5.00|0|0|1.00", "1|1|68.40|-68.40"},
        {StokFisTuru::Cikis, "5", "10", "S1|0|2.00|50.00|10.00|5.00|0|0|1.00", "1|1|85.50|85.50"},
        {StokFisTuru::Cikis, "0", "0", "S1|0|2.00|50.00|0.00|0.00|0|0|1.00", "1|1|100.00|100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tur == StokFisTuru::Giris ? "giris " : "cikis ") + c.cariIskonto + "/" +
                     c.stokIskonto);
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ALISISKONTO = ?, SATISISKONTO = ?"),
             {QString::fromLatin1(c.cariIskonto), QString::fromLatin1(c.cariIskonto)});
        exec(QStringLiteral("UPDATE STOK SET ALISISKONTOSU = ?, SATISISKONTOSU = ?"),
             {QString::fromLatin1(c.stokIskonto), QString::fromLatin1(c.stokIskonto)});
        open(c.tur);
        enterLine(QStringLiteral("S1"));
        EXPECT_EQ(lineValues(), c.line);
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(port.focused.value(0), QStringLiteral("ACIKLAMA"));
        port = ScriptedPort();
    }
}

TEST_F(StockSlipLinesTest, TheAccountsLastPriceOfTheSameKindReplacesTheCardPrice)
{
    open(StokFisTuru::Cikis);
    enterLine(QStringLiteral("S1"), false);
    doc->lines().setValue(QStringLiteral("FIYAT"), *Decimal::parse("42.5"));
    doc->lines().setValue(QStringLiteral("ISK1"), Decimal(3));
    doc->lines().post();
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SON_SATIS_FIYATI_GOSTER = 1"));

    // The next line of S1 takes the price and discount the account got.
    pick(QStringLiteral("S1"));
    doc->lines().append();
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("FIYAT")), *Decimal::parse("42.5"));
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("ISK1")), Decimal(3));
    doc->lines().cancel();

    // An entry slip does not look at exit slips.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SON_ALIS_FIYATI_GOSTER = 1"));
    open(StokFisTuru::Giris);
    enterLine(QStringLiteral("S1"), false);
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("FIYAT")), Decimal(40));
}

TEST_F(StockSlipLinesTest, ALotTrackedLineIsNotSavedWithoutALot)
{
    exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1 WHERE STOKKODU = 'S1'"));
    exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('S1', 'L1')"));
    open(StokFisTuru::Giris);
    // No lot at the pick, none at the save: refused, nothing written.
    enterLine(QStringLiteral("S1"), false);
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{StokFisSatirlari::partiEksikMesaji()});
    EXPECT_EQ(posted(), "0|0|0.00|0.00");
    EXPECT_EQ(lotAsked, (QList<int>{1, 1})); // receipt mode, at the pick and at the save

    // Chosen at the save, it goes with the line and its movement.
    lot = QStringLiteral("L1");
    doc->lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT L.PARTINO || '|' || H.PARTINO FROM STOK_FIS_HAREKET L "
                                 "JOIN STOK_HAREKET H ON H.LINEINDEX = L.INDEXNO AND H.ISLEMTURU = 2")),
              "L1|L1");

    // A typed code is asked its lot too, once, at the save.
    lotAsked.clear();
    port = ScriptedPort();
    lot.clear();
    EXPECT_FALSE(lines->hizliGiris(QStringLiteral("S1")));
    EXPECT_EQ(port.warningTexts(), QStringList{StokFisSatirlari::partiEksikMesaji()});
    lot = QStringLiteral("L1");
    EXPECT_TRUE(lines->hizliGiris(QStringLiteral("S1")));
    EXPECT_EQ(lotAsked, (QList<int>{1, 1}));
    EXPECT_EQ(rows(QStringLiteral("SELECT PARTINO FROM STOK_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"L1", "L1"}));
}

TEST_F(StockSlipLinesTest, SerialNumbersAreGatheredBeforeTheSaveAndWrittenWithTheLine)
{
    exec(QStringLiteral("UPDATE STOK SET SERINO_TAKIP = 1 WHERE STOKKODU = 'S1'"));
    open(StokFisTuru::Giris);
    enterLine(QStringLiteral("S1"), false);
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{stock::seriNoEksikMesaji()});
    EXPECT_EQ(posted(), "0|0|0.00|0.00");

    serials = stock::SeriSecimi{{QStringLiteral("SN1"), QStringLiteral("SN2")}};
    doc->lines().post();
    EXPECT_EQ(rows(QStringLiteral("SELECT SERINO FROM STOK_SERINO ORDER BY SERINO")),
              (std::vector<std::string>{"SN1", "SN2"}));
    EXPECT_EQ(posted(), "1|1|80.00|-80.00");

    // The line's delete takes its numbers with it.
    doc->lines().remove();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_SERINO")), "0");
    EXPECT_EQ(posted(), "0|0|0.00|0.00");
}

TEST_F(StockSlipLinesTest, AnExitBelowZeroIsRefusedOnlyForAStockThatMayNotGoThere)
{
    const struct {
        int eksiyeDusmesin;
        QStringList warnings;
        std::string posted;
    } cases[] = {
        {0, {StokFisSatirlari::yetersizMesaji()}, "1|1|100.00|100.00"},
        {1, {StokFisSatirlari::yetersizMesaji(), StokFisSatirlari::eksiyeDusmezMesaji()}, "0|0|0.00|0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eksiyeDusmesin);
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        exec(QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = ?"), {c.eksiyeDusmesin});
        open(StokFisTuru::Cikis);
        pick(QStringLiteral("S1"));
        doc->enterLines();
        if (c.eksiyeDusmesin) {
            EXPECT_THROW(doc->lines().post(), SilentAbort);
            // The line stays on the screen for the user to correct.
            EXPECT_EQ(doc->lines().state(), Dataset::State::Insert);
            doc->lines().cancel();
        } else {
            doc->lines().post();
        }
        EXPECT_EQ(port.warningTexts(), c.warnings);
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(cardTotals(QStringLiteral("S1")), c.eksiyeDusmesin ? "0.00|0.00|0.00|0.00" : "-2.00|0.00|2.00|0.00");
        port = ScriptedPort();
    }
    // A line that raises a stock still below zero is neither warned of nor
    // held back: the quantity before the write counts as well as after it.
    exec(QStringLiteral("DELETE FROM STOK_FIS"));
    exec(QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 0"));
    open(StokFisTuru::Cikis);
    pick(QStringLiteral("S1"));
    doc->enterLines();
    doc->lines().post();
    port = ScriptedPort();
    exec(QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 1"));
    open(StokFisTuru::Giris);
    pick(QStringLiteral("S1"));
    doc->enterLines();
    doc->lines().setValue(QStringLiteral("MIKTAR"), 1);
    doc->lines().post();
    EXPECT_EQ(port.warningTexts(), QStringList());
    EXPECT_EQ(doc->lines().state(), Dataset::State::Browse);
    EXPECT_EQ(cardTotals(QStringLiteral("S1")).substr(0, 5), "-1.00");
}

TEST_F(StockSlipLinesTest, ALineMeetingAnotherWorkstationOnItsStockOrAccountIsSavedOnceTheOtherCommits)
{
    // Another workstation holds the stock's or the account's row (its own
    // slip posting there) and commits while our line's save waits; the line
    // is saved with the user's values, its totals on top, and nothing shown.
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    exec(QStringLiteral("UPDATE STOK SET SERINO_TAKIP = 1 WHERE STOKKODU = 'S2'"));
    serials = stock::SeriSecimi{{QStringLiteral("SN1"), QStringLiteral("SN2")}};
    const QString stokTutulur = QStringLiteral("UPDATE STOK SET MIKTAR = MIKTAR WHERE STOKKODU = ?");
    const QString cariTutulur = QStringLiteral("UPDATE CARI_BASLIK SET BAKIYE = BAKIYE WHERE CARIKOD = ?");
    enum class Is { New, Changed, Deleted };
    const struct {
        const char* name;
        StokFisTuru tur;
        const char* stok;
        Is is;
        QString held;
        const char* heldKey;
        std::string posted;
        std::string miktar; // the card's quantity afterwards
        const char* serialRows;
    } cases[] = {
        {"new exit line, account held", StokFisTuru::Cikis, "S1", Is::New, cariTutulur, "C1", "1|1|100.00|100.00", "98.00", "0"},
        {"changed exit line, stock held", StokFisTuru::Cikis, "S1", Is::Changed, stokTutulur, "S1", "1|1|150.00|150.00", "97.00", "0"},
        {"deleted exit line, account held", StokFisTuru::Cikis, "S1", Is::Deleted, cariTutulur, "C1", "0|0|0.00|0.00", "100.00", "0"},
        // The serial numbers are asked once and written with the line.
        {"new serial entry line, account held", StokFisTuru::Giris, "S2", Is::New, cariTutulur, "C1", "1|1|80.00|-80.00", "2.00", "2"},
        {"deleted serial entry line, stock held", StokFisTuru::Giris, "S2", Is::Deleted, stokTutulur, "S2", "0|0|0.00|0.00", "0.00", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        exec(QStringLiteral("DELETE FROM STOK_SERINO"));
        open(c.tur);
        // The line is entered before the other side holds its row.
        enterLine(QString::fromLatin1(c.stok), c.is != Is::New);
        serialsAsked = 0;
        WarningRecorder warnings;
        {
            OtherWorkstation other(m_db, c.held, {QString::fromLatin1(c.heldKey)}, std::chrono::milliseconds(600));
            ASSERT_TRUE(other.wrote()) << other.error().toStdString();
            switch (c.is) {
            case Is::New:
                EXPECT_NO_THROW(doc->lines().post());
                break;
            case Is::Changed:
                doc->lines().edit();
                doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(3));
                EXPECT_NO_THROW(doc->lines().post());
                break;
            case Is::Deleted:
                EXPECT_NO_THROW(doc->lines().remove());
                break;
            }
        }
        EXPECT_EQ(warnings.texts, QStringList());
        EXPECT_EQ(port.warningTexts(), QStringList());
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = ?"),
                      {QString::fromLatin1(c.stok)}),
                  c.miktar);
        expectTotalsAreTheSums(QString::fromLatin1(c.stok));
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_SERINO")), c.serialRows);
        EXPECT_EQ(serialsAsked, c.is == Is::New && c.tur == StokFisTuru::Giris ? 1 : 0);
        port = ScriptedPort();
    }
}

TEST_F(StockSlipLinesTest, ALineWhoseStockStaysHeldIsRefusedAsLockedAndLeavesNothingHalfWritten)
{
    // We wait a second for a row; the other workstation keeps the stock
    // longer than all our tries.
    ConnectionParams p;
    p.databasePath = m_db.databaseName();
    p.lockTimeout = 1;
    m_db = Connection::open(m_name, p);
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    open(StokFisTuru::Cikis);
    WarningRecorder warnings;
    {
        OtherWorkstation other(m_db, QStringLiteral("UPDATE STOK SET MIKTAR = MIKTAR WHERE STOKKODU = ?"),
                               {QStringLiteral("S1")}, std::chrono::milliseconds(3000));
        ASSERT_TRUE(other.wrote()) << other.error().toStdString();
        pick(QStringLiteral("S1"));
        doc->enterLines();
        EXPECT_THROW(doc->lines().post(), SilentAbort);
    }
    EXPECT_EQ(warnings.texts, QStringList{engineErrorText(EngineErrorKind::Locked)});
    EXPECT_EQ(port.warningTexts(), QStringList());
    EXPECT_EQ(posted(), "0|0|0.00|0.00");
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "100.00|100.00|0.00|0.00");
    // The line keeps what the user gave it, to be saved once the stock is free.
    ASSERT_EQ(doc->lines().state(), Dataset::State::Insert);
    doc->lines().post();
    EXPECT_EQ(posted(), "1|1|100.00|100.00");
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "98.00|100.00|2.00|0.00");
}

TEST_F(StockSlipLinesTest, TheCreditLimitHoldsBackTheLineUnlessTheFirmAllowsIt)
{
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 1000"));
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 100, ZORUNLUMIKTAR = 10"));
    const struct {
        int izin;
        QStringList warnings;
        std::string posted;
    } cases[] = {
        {0, {StokFisSatirlari::krediMesaji(), StokFisSatirlari::iptalMesaji()}, "0|0|0.00|0.00"},
        {1, {StokFisSatirlari::krediMesaji()}, "1|1|1000.00|1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.izin);
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        exec(QStringLiteral("UPDATE FIRMA SET KREDI_ASIMINA_IZIN_VER = ?"), {c.izin});
        open(StokFisTuru::Cikis);
        // The quick entry is held back as the grid is.
        EXPECT_EQ(lines->hizliGiris(QStringLiteral("S1")), c.izin == 1);
        EXPECT_EQ(port.warningTexts(), c.warnings);
        EXPECT_EQ(posted(), c.posted);
        port = ScriptedPort();
    }
    // A line that lowers the debt is not held back by it.
    open(StokFisTuru::Cikis);
    doc->header().edit();
    doc->header().setValue(QStringLiteral("IADE"), 1);
    doc->header().post();
    EXPECT_TRUE(lines->hizliGiris(QStringLiteral("S1")));
    EXPECT_EQ(port.warningTexts(), QStringList());
}

// The user leaves a new slip whose first line was refused: the slip goes
// with the line, and its number is the next slip's again.
TEST_F(StockSlipLinesTest, ASlipLeftAfterItsFirstLineWasRefusedIsNotKept)
{
    move(QStringLiteral("S2"), 1, "100", 0, 0, 0);
    exec(QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 1 WHERE STOKKODU = 'S1'"));
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 100, ZORUNLUMIKTAR = 10 WHERE STOKKODU = 'S2'"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 1000"));
    const struct {
        const char* what;
        QString stock;
        bool lineKeptOnScreen; // to correct; dropped unwritten on leaving
    } cases[] = {
        {"a stock that may not go below zero", QStringLiteral("S1"), true},
        {"the credit limit", QStringLiteral("S2"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(StokFisTuru::Cikis);
        const qint64 number = doc->header().toLongLong(QStringLiteral("FISSAG"));
        enterLine(c.stock, false);
        EXPECT_THROW(doc->lines().post(), SilentAbort);
        EXPECT_EQ(doc->lines().isEditing(), c.lineKeptOnScreen);
        doc->close();
        EXPECT_FALSE(doc->lines().isEditing());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI")), "0");
        open(StokFisTuru::Cikis);
        EXPECT_EQ(doc->header().toLongLong(QStringLiteral("FISSAG")), number);
        doc->close();
        port = ScriptedPort();
    }
}

TEST_F(StockSlipLinesTest, QuickEntryTakesAKnownCodeIntoTheUsersWarehouse)
{
    addDepo(2, QStringLiteral("ŞUBE"));
    Session::instance().Ayarlar.OturumDepo = QStringLiteral("2");
    open(StokFisTuru::Giris);
    EXPECT_FALSE(lines->hizliGiris(QStringLiteral("YOK")));
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Kayıt Bulunamadı")});
    EXPECT_TRUE(doc->lines().isEmpty());

    port = ScriptedPort();
    // The card as it stands: its first sales price, no account discount.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET ALISISKONTO = 5"));
    EXPECT_TRUE(lines->hizliGiris(QStringLiteral(" S2 ")));
    EXPECT_EQ(lineValues(), "S2|0|2.00|50.00|0.00|0.00|2|0|1.00");
    EXPECT_EQ(depoTotals(QStringLiteral("S2")), (std::vector<std::string>{"2|2.00"}));
    EXPECT_TRUE(pickerArgs.isEmpty()); // no picker for a typed code
    EXPECT_TRUE(port.warnings.isEmpty());

    // A price that includes VAT goes onto an entry slip without it; an
    // exit slip takes it as it is.
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 120, KDVDAHIL = 1, KDV = 4 WHERE STOKKODU = 'S1'"));
    for (const auto& [tur, fiyat] : {std::pair{StokFisTuru::Giris, "100.00"}, std::pair{StokFisTuru::Cikis, "120.00"}}) {
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        open(tur);
        EXPECT_TRUE(lines->hizliGiris(QStringLiteral("S1")));
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_FIS_HAREKET")), fiyat);
    }
}

TEST_F(StockSlipLinesTest, BarcodeEntrySavesTheDocumentFirstAndLetsItKeepItsOwnLine)
{
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690002' WHERE STOKKODU = 'S2'"));
    open(StokFisTuru::Giris);
    using Giris = StokFisSatirlari::BarkodGirisi;
    QStringList sorulan;
    const auto varOlan = [&](std::optional<bool> cevap) {
        return [&sorulan, cevap](const stock::SecilenStok& st) {
            sorulan << st.STOKKODU;
            return cevap;
        };
    };
    struct Case {
        const char* name;
        Giris giris;
        bool sonuc;
        int satir;
        QStringList sorulanlar;
    };
    const Case cases[] = {
        {"a document that cannot be saved gets no line",
         {.belgeyiKaydet = [] { return false; }, .varOlanSatir = varOlan(std::nullopt)}, false, 0, {}},
        {"the document keeps the stock on its own line", {.varOlanSatir = varOlan(true)}, true, 0, {"S2"}},
        {"its own line refused", {.varOlanSatir = varOlan(false)}, false, 0, {"S2"}},
        {"no line of it yet: a new line", {.varOlanSatir = varOlan(std::nullopt)}, true, 1, {"S2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM STOK_FIS_HAREKET"));
        doc->lines().refresh();
        sorulan.clear();
        // A header being edited is saved before its first line.
        doc->header().edit();
        doc->header().setValue(QStringLiteral("ACIKLAMA"), QString::fromUtf8(c.name).left(20));
        EXPECT_EQ(lines->barkodVeyaKodGiris(QStringLiteral("8690002"), c.giris), c.sonuc);
        EXPECT_EQ(sorulan, c.sorulanlar);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET")), std::to_string(c.satir));
        if (doc->header().isEditing())
            doc->header().cancel();
    }
    EXPECT_TRUE(port.warnings.isEmpty());
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM STOK_FIS")), "no line of it yet: a");
}

TEST_F(StockSlipLinesTest, MarkedRowsOfThePickerBecomeOneLineEach)
{
    open(StokFisTuru::Cikis);
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 70 WHERE STOKKODU = 'S2'"));
    choice = StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S2")),
                         *stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1"))},
                        true};
    doc->enterLines();
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(FIYAT AS NUMERIC(18,2)) FROM STOK_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S2|70.00", "S1|50.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM STOK_FIS")), "240.00");
    EXPECT_EQ(pickerArgs.size(), 1);
}

// Enter or Alt+Down in the stock columns picks the line's stock again: the
// card's sales price, even on an entry slip, with its unit and quantity.
TEST_F(StockSlipLinesTest, PickingTheStockAgainTakesTheCardsSalesPrice)
{
    open(StokFisTuru::Giris);
    enterLine(QStringLiteral("S1"));
    EXPECT_EQ(lineValues(), "S1|0|2.00|40.00|0.00|0.00|0|0|1.00");
    pick(QStringLiteral("S2"));
    ASSERT_TRUE(lines->stokuYenidenSec());
    doc->lines().post();
    EXPECT_EQ(lineValues(), "S2|0|2.00|50.00|0.00|0.00|0|0|1.00");

    choice.reset(); // Esc in the picker leaves the line as it was
    EXPECT_FALSE(lines->stokuYenidenSec());
    EXPECT_FALSE(doc->lines().isEditing());
}

// Free goods: a line at price 0 is saved like any other, on either slip;
// only F2 drops one still being entered.
TEST_F(StockSlipLinesTest, ALineAtPriceZeroIsSavedAndOnlyF2DropsOneBeingEntered)
{
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 0, SATISFIYATI1 = 0"));
    for (const StokFisTuru tur : {StokFisTuru::Giris, StokFisTuru::Cikis}) {
        SCOPED_TRACE(tur == StokFisTuru::Giris ? "giris" : "cikis");
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
        open(tur);
        enterLine(QStringLiteral("S1"));
        EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_FIS_HAREKET), (SELECT COUNT(*) FROM "
                                     "STOK_HAREKET WHERE ISLEMTURU = 2) FROM RDB$DATABASE")),
                  "1|1");
        pick(QStringLiteral("S2"));
        doc->lines().append();
        ASSERT_EQ(doc->lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
        doc->finishAndStartNew();
        EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU FROM STOK_FIS_HAREKET")), std::vector<std::string>{"S1"});
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), "1");
    }
}

// The bulk edit dialog comes after the account's prices: it shows the price
// the line would take, and what the user types there is what is saved.
TEST_F(StockSlipLinesTest, TheBulkEditDialogShowsTheAccountsPriceAndItsAnswerIsSaved)
{
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI2 = 65"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET FIYATGRUBU = 2"));
    std::vector<SatirDuzenleme> shown;
    Pickers::registerWindow<stock::BulkLineEditPicker>([&](const SatirDuzenleme& d) {
        shown.push_back(d);
        SatirDuzenleme r = d;
        if (shown.size() == 1) {
            r.birimFiyat = *Decimal::parse("61.25");
            r.miktar = Decimal(3);
            r.iskonto1 = Decimal(4);
        }
        return std::optional<SatirDuzenleme>(r);
    });
    open(StokFisTuru::Cikis);
    choice = StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1")),
                         *stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S2"))},
                        true};
    doc->enterLines();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].birimFiyat, Decimal(65)); // the account's price group, not the card's 50
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                  "CAST(ISK1 AS NUMERIC(9,2)) FROM STOK_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|3.00|61.25|4.00", "S2|2.00|65.00|0.00"}));
}

TEST_F(StockSlipLinesTest, LeavingTheCurrencyColumnSetsTheRateOfTheSlipsDay)
{
    open(StokFisTuru::Giris);
    enterLine(QStringLiteral("S1"), false);
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.5')"),
         {doc->header().value(QStringLiteral("TARIH")).toDate()});
    // Choosing the currency in the grid is enough: the rate follows.
    doc->lines().setValue(QStringLiteral("PARABIRIMI"), 1);
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("PARAKUR")), *Decimal::parse("32.5"));
    doc->lines().setValue(QStringLiteral("PARABIRIMI"), 0);
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("PARAKUR")), Decimal(1));
    doc->lines().setValue(QStringLiteral("PARABIRIMI"), 1);
    doc->lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)) FROM STOK_FIS_HAREKET")), "1|32.50");

    // A day without a rate: the line is refused by name before it is written.
    const QDate gun = doc->header().value(QStringLiteral("TARIH")).toDate();
    exec(QStringLiteral("DELETE FROM KUR_HAREKET"));
    pick(QStringLiteral("S1"));
    doc->lines().append();
    doc->lines().setValue(QStringLiteral("PARABIRIMI"), 1);
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts().value(0),
              QStringLiteral("USD Para Biriminin %1 Tarihli Kuru Girilmemiş !").arg(gun.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET")), "1");
}

// Ctrl+F5: the price history of the line's stock with the slip's account,
// refused for a line that names no stock.
TEST_F(StockSlipLinesTest, ThePriceHistoryShowsTheLinesStockWithTheSlipsAccount)
{
    QList<stock::PriceHistoryArgs> shown;
    Pickers::registerWindow<stock::PriceHistoryPicker>([&](const stock::PriceHistoryArgs& a) {
        shown << a;
        return std::optional<bool>(true);
    });
    exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Kağıt' WHERE STOKKODU = 'S1'"));
    const QString cariAdi =
        QString::fromStdString(one(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = 'C1'")));
    for (StokFisTuru tur : {StokFisTuru::Giris, StokFisTuru::Cikis}) {
        SCOPED_TRACE(int(tur));
        shown.clear();
        port = ScriptedPort();
        open(tur);
        // No line yet, then a line whose code names no stock.
        EXPECT_FALSE(lines->fiyatGecmisi());
        choice.reset();
        doc->enterLines();
        doc->lines().setValue(QStringLiteral("STOKKODU"), QStringLiteral("YOK"));
        EXPECT_FALSE(lines->fiyatGecmisi());
        EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{QStringLiteral("Hata"), QStringLiteral("Stok Seçimi Yapınız")},
                                                                   {QStringLiteral("Hata"), QStringLiteral("Stok Seçimi Yapınız")}}));
        EXPECT_TRUE(shown.isEmpty());
        doc->lines().cancel();

        enterLine(QStringLiteral("S1"));
        EXPECT_TRUE(lines->fiyatGecmisi());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].stokKodu, QStringLiteral("S1"));
        EXPECT_EQ(shown[0].stokAdi, QStringLiteral("Kağıt"));
        EXPECT_EQ(shown[0].cariKod, QStringLiteral("C1"));
        EXPECT_EQ(shown[0].cariAdi, cariAdi);
        EXPECT_FALSE(cariAdi.isEmpty());
    }
    Pickers::registerWindow<stock::PriceHistoryPicker>({});
}

// F10 in the price column of an exit line: the chosen price and its
// description; Esc keeps the price; an entry slip or a line not being
// entered leaves F10 to the finder.
TEST_F(StockSlipLinesTest, ThePriceChooserGivesAnExitLineItsPriceAndDescription)
{
    std::optional<stock::FiyatSecimi> chosen;
    QStringList asked;
    Pickers::registerWindow<stock::PricePicker>([&](const stock::PricePickerArgs& a) {
        asked << a.stokKodu;
        return chosen;
    });
    open(StokFisTuru::Giris);
    enterLine(QStringLiteral("S1"), false);
    EXPECT_FALSE(lines->fiyatSec());
    doc->lines().cancel();

    open(StokFisTuru::Cikis);
    EXPECT_FALSE(lines->fiyatSec()); // no line being entered
    enterLine(QStringLiteral("S1"), false);
    doc->lines().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("elle"));
    const struct {
        const char* name;
        std::optional<stock::FiyatSecimi> secim;
        const char* fiyat;
        const char* aciklama;
    } cases[] = {
        {"Esc", std::nullopt, "50", "elle"},
        {"special price", stock::FiyatSecimi{*Decimal::parse("61.75"), QStringLiteral("2 * 3 * 0 * Mavi")}, "61.75",
         "2 * 3 * 0 * Mavi"},
        {"sales price 2", stock::FiyatSecimi{Decimal(55), QString()}, "55", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = c.secim;
        EXPECT_TRUE(lines->fiyatSec());
        EXPECT_EQ(doc->lines().decimal(QStringLiteral("FIYAT")), *Decimal::parse(c.fiyat));
        EXPECT_EQ(doc->lines().text(QStringLiteral("ACIKLAMA")), QString::fromLatin1(c.aciklama));
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("S1"), QStringLiteral("S1"), QStringLiteral("S1")}));
    doc->lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)), COALESCE(ACIKLAMA, '') FROM STOK_FIS_HAREKET")),
              "55.00|");
    Pickers::registerWindow<stock::PricePicker>({});
}

// "Stokları Aktar ": the dimension rows replace the line being entered by
// one saved line each, up to the first row without a width; a lot-tracked
// stock is asked its lot for every one of them.
TEST_F(StockSlipLinesTest, DimensionRowsOfThePriceChooserBecomeOneLineEach)
{
    exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1, SATISISKONTOSU = 10 WHERE STOKKODU = 'S1'"));
    exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('S1', 'L1')"));
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0, QStringLiteral("2026-03-01T10:00:00"), "10", QStringLiteral("L1"));
    lot = QStringLiteral("L1");
    auto row = [](const char* en, const char* boy, const char* adet, const char* fiyat) {
        stock::BoyutSatiri b;
        b.en = QString::fromLatin1(en);
        b.boy = QString::fromLatin1(boy);
        b.yukseklik = QStringLiteral("0");
        b.adet = QString::fromLatin1(adet);
        b.fiyat = *Decimal::parse(fiyat);
        b.renk = QStringLiteral("Mavi");
        return b;
    };
    stock::FiyatSecimi boyutlar{Decimal(0), QString(), {}, {}, {}, {},
                            {row("2", "3", "4", "12.5"), row("1", "1", "", "7"), row("", "9", "9", "99"),
                             row("5", "5", "5", "5")}};
    Pickers::registerWindow<stock::PricePicker>([&](const stock::PricePickerArgs&) { return std::optional(boyutlar); });
    open(StokFisTuru::Cikis);
    enterLine(QStringLiteral("S1"), false);
    lotAsked.clear();
    EXPECT_TRUE(lines->fiyatSec());
    EXPECT_EQ(doc->lines().state(), Dataset::State::Browse);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, ACIKLAMA, CAST(MIKTAR AS NUMERIC(18,2)), "
                                  "CAST(FIYAT AS NUMERIC(18,2)), CAST(ISK1 AS NUMERIC(9,2)), PARTINO "
                                  "FROM STOK_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|2 * 3 * 0 * Mavi|4.00|12.50|0.00|L1", "S1|1 * 1 * 0 * Mavi|2.00|7.00|0.00|L1"}));
    EXPECT_EQ(lotAsked, (QList<int>{2, 2}));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM STOK_FIS")), "64.00");
    EXPECT_EQ(pickerArgs.size(), 1); // no stock picker for the rows
    Pickers::registerWindow<stock::PricePicker>({});
}

} // namespace
} // namespace darvo::test
