// The sales invoice's rules on a firm database, as its window drives them:
// numbering (paper and electronic), the restart on a number another
// workstation took, the save checks, the lines' prices, checks and rates,
// the service lines, the amount in words and the empty invoice.

#include "stock/ScriptedPort.h"
#include "core/Hooks.h"
#include "stock/StockFirm.h"
#include "support/OtherWorkstation.h"
#include "support/WarningRecorder.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/FiyatHesapSorusu.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "invoices/Faturalar.h"
#include "invoices/InvoicePicks.h"
#include "invoices/SatisFaturasi.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <QSqlRecord>

#include <chrono>
#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using invoices::SatisFaturasi;

class SalesInvoiceTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 40, SATISFIYATI1 = 50, ZORUNLUMIKTAR = 2"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return choice; });
        Pickers::registerWindow<IncomeItemPicker>([this](const NoPickerArgs&) { return gelir; });
    }
    void TearDown() override
    {
        fatura.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        Hooks::provide<invoices::EFaturaDurumuKaynagi>({});
        Hooks::provide<invoices::KurNoKaynagi>({});
        setSilentRightsCheck({});
        StockFirm::TearDown();
    }

    void open(const QSqlDatabase& db)
    {
        doc = SatisFaturasi::belgeOlustur(db);
        fatura = std::make_unique<SatisFaturasi>(*doc, port);
        fatura->ac();
    }
    // A new invoice for C1 numbered by the proposal, not saved.
    void start()
    {
        doc->activate(true);
        fatura->cariSecildi(QStringLiteral("C1"));
        doc->proposeNumber();
    }
    // A saved invoice of C1.
    void startSaved()
    {
        start();
        try {
            doc->header().post();
        } catch (const SilentAbort&) {
            ADD_FAILURE() << port.warningTexts().join(QLatin1Char('\n')).toStdString();
            throw;
        }
    }
    void pick(const QString& kod) { choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, kod)}, false}; }
    Dataset& header() { return doc->header(); }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<SatisFaturasi> fatura;
    std::optional<stock::StokSecimi> choice;
    std::optional<ItemChoice> gelir;
};

TEST(SalesInvoiceRules, PriceFollowsTheVatOfStockAndInvoice)
{
    const struct {
        const char* fiyat;
        int oran;
        bool stokDahil, faturaDahil;
        const char* beklenen;
    } cases[] = {
        {"118", 18, true, false, "100.000000"},
        {"100", 18, false, true, "118.000000"},
        {"100", 18, true, true, "100"},
        {"100", 18, false, false, "100"},
        {"100", 20, true, false, "83.333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invoices::kdvyeGoreFiyat(*Decimal::parse(c.fiyat), c.oran, c.stokDahil, c.faturaDahil).toString(),
                  QString::fromLatin1(c.beklenen))
            << c.fiyat << " " << c.oran;
}

TEST(SalesInvoiceRules, ElectronicNumbersStartWithTheFiscalYear)
{
    EXPECT_EQ(invoices::elektronikIlkNumara(2026), 2026000000001LL);
    EXPECT_TRUE(invoices::numaraYilaUygun(QStringLiteral("2026000000017"), 2026));
    EXPECT_FALSE(invoices::numaraYilaUygun(QStringLiteral("2025000000017"), 2026));
    EXPECT_FALSE(invoices::numaraYilaUygun(QStringLiteral("17"), 2026));
}

TEST_F(SalesInvoiceTest, ANewInvoiceTakesTheUsersSeriesAndTheNextNumber)
{
    open(m_db);
    start();
    // No FATURASERINO: series "A", the first number of it.
    EXPECT_EQ(header().text(QStringLiteral("FATNOSOL")), QStringLiteral("A"));
    EXPECT_EQ(header().value(QStringLiteral("FATNOSAG")).toLongLong(), 1);
    EXPECT_EQ(header().toInt(QStringLiteral("TIP")), 2);
    EXPECT_EQ(header().toInt(QStringLiteral("GONDERIM_SEKLI")), 1);
    EXPECT_EQ(header().text(QStringLiteral("E_FATURA_SENARYOSU")), QStringLiteral("TEMELFATURA"));
    header().post();
    EXPECT_EQ(header().text(QStringLiteral("FATNO")), QStringLiteral("A1"));

    exec(QStringLiteral("UPDATE USERS SET FATURASERINO = 'SF' WHERE USERNAME = 'ALI'"));
    exec(QStringLiteral("INSERT INTO USERS (USERNAME, FATURASERINO) SELECT 'ALI', 'SF' FROM RDB$DATABASE "
                        "WHERE NOT EXISTS (SELECT 1 FROM USERS WHERE USERNAME = 'ALI')"));
    start();
    EXPECT_EQ(header().text(QStringLiteral("FATNOSOL")), QStringLiteral("SF"));
    EXPECT_EQ(header().value(QStringLiteral("FATNOSAG")).toLongLong(), 1);
    // Typing another series empties the number; the next proposal is that series'.
    header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("A"));
    doc->seriesTyped();
    EXPECT_TRUE(header().isNull(QStringLiteral("FATNOSAG")));
    EXPECT_TRUE(doc->proposeNumber());
    EXPECT_EQ(header().value(QStringLiteral("FATNOSAG")).toLongLong(), 2);
    // A paper invoice does not leave its number empty.
    header().clearValue(QStringLiteral("FATNOSAG"));
    EXPECT_FALSE(fatura->numaraKutusundanCikis());
}

TEST_F(SalesInvoiceTest, AnElectronicInvoiceNumbersFromTheFiscalYearAndWarnsOtherwise)
{
    Hooks::provide<invoices::EFaturaDurumuKaynagi>([] { return invoices::EFaturaDurumu{true, QStringLiteral("Edm")}; });
    exec(QStringLiteral("INSERT INTO FATURA_SERI (SERI_NO, USERNAME, FATURA_GONDERIM_SEKLI) VALUES ('EFA', 'ALI', 2)"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = 2"));
    open(m_db);
    start();
    // The customer's method, the user's series of it, the year's first number.
    EXPECT_EQ(header().toInt(QStringLiteral("GONDERIM_SEKLI")), 2);
    EXPECT_EQ(header().text(QStringLiteral("FATNOSOL")), QStringLiteral("EFA"));
    EXPECT_EQ(header().text(QStringLiteral("E_FATURA_SENARYOSU")), QStringLiteral("TICARIFATURA"));
    EXPECT_EQ(header().value(QStringLiteral("FATNOSAG")).toLongLong(), 2026000000001LL);
    EXPECT_TRUE(fatura->numaraKutusundanCikis());
    header().post();
    EXPECT_EQ(header().text(QStringLiteral("FATNO")), QStringLiteral("EFA2026000000001"));

    // E-archive without a series of its own keeps the series it had and
    // says so; a number of another year warns.
    start();
    port = ScriptedPort();
    fatura->gonderimSekliSecildi(3);
    EXPECT_EQ(header().text(QStringLiteral("FATNOSOL")), QStringLiteral("EFA"));
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_TRUE(port.warnings[0].second.startsWith(QStringLiteral("E-Arşiv için kullanıcınıza tanımlı bir seri yok")));
    EXPECT_EQ(header().text(QStringLiteral("E_FATURA_SENARYOSU")), QStringLiteral("EARSIVFATURA"));
    header().setValue(QStringLiteral("FATNOSAG"), 17);
    port = ScriptedPort();
    EXPECT_FALSE(fatura->numaraKutusundanCikis());
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].first, QStringLiteral("Hatalı Yıl"));
    EXPECT_TRUE(port.warnings[0].second.contains(QStringLiteral("2026000000001  Numarasını elle giriniz.")));
}

TEST_F(SalesInvoiceTest, AProposalTakenMeanwhileIsSavedOnTheNumberFreeThen)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        auto docA = SatisFaturasi::belgeOlustur(m_db);
        ScriptedPort portA;
        SatisFaturasi a(*docA, portA);
        a.ac();
        open(other);
        docA->activate(true);
        a.cariSecildi(QStringLiteral("C1"));
        docA->proposeNumber();
        start();
        header().setValue(QStringLiteral("TESLIMALAN"), QStringLiteral("Veli"));
        header().setValue(QStringLiteral("KDVDAHIL"), 1);
        docA->header().post();
        // The invoice proposed the number A's invoice took; it is saved on
        // the next, without a restart, with what was typed.
        header().post();
        EXPECT_EQ(port.warningTexts(), QStringList());
        EXPECT_EQ(header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        EXPECT_EQ(header().text(QStringLiteral("TESLIMALAN")), QStringLiteral("Veli"));
        EXPECT_EQ(header().toInt(QStringLiteral("KDVDAHIL")), 1);
        EXPECT_EQ(header().text(QStringLiteral("FATNO")), QStringLiteral("A2"));
        fatura.reset();
        doc.reset();
    }
    Connection::close(name);
}

// A typed number saved meanwhile restarts the invoice on the next number,
// with what the user gave it, and the cursor on the series to look at.
TEST_F(SalesInvoiceTest, ATypedNumberTakenRestartsTheInvoiceAtItsSeries)
{
    open(m_db);
    startSaved();
    start();
    header().setValue(QStringLiteral("FATNOSAG"), 1);
    header().setValue(QStringLiteral("TESLIMALAN"), QStringLiteral("Veli"));
    port = ScriptedPort();
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("1 Nolu Fatura Oluşturulmuş Seri No 2 Olaral Değiştirilecek")});
    EXPECT_EQ(port.focused, QStringList{QStringLiteral("FATNOSOL")});
    EXPECT_EQ(header().state(), Dataset::State::Insert);
    EXPECT_EQ(header().text(QStringLiteral("TESLIMALAN")), QStringLiteral("Veli"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
}

// A saved invoice moved to another series takes that series' number under
// its lock, as a new one does: one saved there meanwhile by another
// workstation does not make the two collide.
TEST_F(SalesInvoiceTest, AnInvoiceMovedToAnotherSeriesTakesTheNumberFreeAtItsSave)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        open(other);
        startSaved();
        ASSERT_EQ(header().text(QStringLiteral("FATNO")), QStringLiteral("A1"));
        header().edit();
        header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("B"));
        fatura->seriYazildi();
        EXPECT_TRUE(fatura->numaraKutusunaGirildi());
        EXPECT_EQ(header().value(QStringLiteral("FATNOSAG")).toLongLong(), 1);

        // Meanwhile another workstation saves B1.
        auto docA = SatisFaturasi::belgeOlustur(m_db);
        ScriptedPort portA;
        SatisFaturasi a(*docA, portA);
        a.ac();
        docA->activate(true);
        a.cariSecildi(QStringLiteral("C1"));
        docA->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("B"));
        docA->proposeNumber();
        docA->header().post();
        ASSERT_EQ(docA->header().text(QStringLiteral("FATNO")), QStringLiteral("B1"));

        header().post();
        EXPECT_EQ(port.warningTexts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT FATNO FROM FATURA ORDER BY INDEXNO")),
                  (std::vector<std::string>{"B2", "B1"}));
        EXPECT_EQ(header().text(QStringLiteral("FATNO")), QStringLiteral("B2"));
        // A number typed by hand is the user's: kept when free.
        header().edit();
        header().setValue(QStringLiteral("FATNOSAG"), 7);
        header().post();
        EXPECT_EQ(one(QStringLiteral("SELECT MAX(FATNO) FROM FATURA WHERE FATNOSAG = 7")), "B7");
        fatura.reset();
        doc.reset();
    }
    Connection::close(name);
}

TEST_F(SalesInvoiceTest, TheSaveChecksItsCustomerWithholdingAndBackDate)
{
    open(m_db);
    doc->activate(true);
    // Neither customer nor number: the customer is asked for first.
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{SatisFaturasi::cariBosMesaji()});
    EXPECT_EQ(port.focused, QStringList{QStringLiteral("CARIKOD")});
    // Then the number, as a warning.
    port = ScriptedPort();
    fatura->cariSecildi(QStringLiteral("C1"));
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{QStringLiteral("Uyarı"), invoices::faturaNoBosMesaji()}}));
    EXPECT_EQ(port.focused, QStringList{QStringLiteral("FATNOSAG")});
    doc->proposeNumber();

    port = ScriptedPort();
    header().setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("TEVKIFAT"));
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warnings.value(0), qMakePair(QStringLiteral("Tevkifat Oranı"), QStringLiteral("Tevkifat Oranı Giriniz")));
    header().setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("ISTISNA"));
    port = ScriptedPort();
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("İstisna Giriniz")});
    header().setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));

    // The days before the newest cash movement are closed to a user
    // without the change right; the same day passes.
    bool hak = false;
    setSilentRightsCheck([&](const QString& c, QChar l) { return hak && c == QLatin1String("a052") && l == hak::Degistir; });
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-03-10 00:00:00', 1, 0, 1)"));
    header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    port = ScriptedPort();
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(),
              QStringList{QStringLiteral("10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
    hak = true;
    header().post();
    EXPECT_FALSE(header().isEditing());
}

TEST_F(SalesInvoiceTest, APickedStockTakesTheInvoicesVatAndTheCustomersDiscount)
{
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 118, KDVDAHIL = 1"));
    exec(QStringLiteral("UPDATE KDVTIPLERI SET KDVORAN = 18 WHERE KDVGRUP = 4"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 5"));
    open(m_db);
    startSaved();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    Dataset& l = doc->lines();
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")).round(2).toString(), QStringLiteral("100.00"));
    // No discount of the stock: the customer's goes into the first.
    EXPECT_EQ(l.decimal(QStringLiteral("ISK1")).round(0).toString(), QStringLiteral("5"));
    EXPECT_EQ(l.decimal(QStringLiteral("TUTAR")).toString(), QStringLiteral("200.00"));
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")).toString(), QStringLiteral("1"));
    l.post();
    EXPECT_EQ(one(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(9,2)), CAST(FIYAT AS NUMERIC(9,2)), "
                                 "CAST(ISK1 AS NUMERIC(9,2)), CAST(PARAKUR AS NUMERIC(9,2)) FROM FATURA_HAREKET")),
              "S1|2.00|100.00|5.00|1.00");
    // The words follow the total the database computed, stored and shown.
    const Decimal toplam = header().decimal(QStringLiteral("GENELTOPLAM"));
    EXPECT_GT(toplam, Decimal(0));
    const auto kayitliYazi = [&] {
        return AmountInWords(
            0, QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 COALESCE(PBIRIMI, '') FROM FIRMA"))).trimmed(),
            QStringLiteral("Krs"),
            Decimal::fromVariant(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA")).c_str()).round(2));
    };
    EXPECT_EQ(QString::fromStdString(one(QStringLiteral("SELECT YAZIILE FROM FATURA"))), kayitliYazi());
    EXPECT_EQ(header().text(QStringLiteral("YAZIILE")), kayitliYazi());
    // A withholding tax changes the total: the stored words follow it.
    const QString once = header().text(QStringLiteral("YAZIILE"));
    header().edit();
    header().setValue(QStringLiteral("STOPAJ_ORAN"), Decimal(10));
    header().post();
    const Decimal yeni = Decimal::fromVariant(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA")).c_str());
    EXPECT_LT(yeni, toplam);
    EXPECT_NE(header().text(QStringLiteral("YAZIILE")), once);
    EXPECT_EQ(QString::fromStdString(one(QStringLiteral("SELECT YAZIILE FROM FATURA"))),
              AmountInWords(0, QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 COALESCE(PBIRIMI, '') FROM FIRMA"))).trimmed(),
                            QStringLiteral("Krs"), yeni));
}

// What the customer's conditions reach: a line picked through the insert
// takes them, a barcode line and the picker opened from the stock code
// take the card as it is.
TEST_F(SalesInvoiceTest, OnlyAnInsertedLineTakesTheCustomersConditions)
{
    addDepo(1, QStringLiteral("Merkez"));
    addDepo(2, QStringLiteral("Şube"));
    exec(QStringLiteral("UPDATE STOK SET SATISISKONTOSU = 10, DEPO = 2, BARKODNO = '8690000000012'"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 5"));
    open(m_db);
    startSaved();
    const QString satir = QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(9,2)), CAST(ISK1 AS NUMERIC(9,2)), "
                                         "CAST(COALESCE(ISK2, 0) AS NUMERIC(9,2)), DEPONO, "
                                         "CAST(MIKTAR AS NUMERIC(9,2)) FROM FATURA_HAREKET ORDER BY INDEXNO DESC ROWS 1");
    pick(QStringLiteral("S1"));
    doc->enterLines();
    doc->lines().post();
    EXPECT_EQ(one(satir), "50.00|10.00|5.00|2|2.00");
    // A barcode: the card's price and discount into the user's warehouse,
    // 0 for a user without one.
    Session::instance().Ayarlar.OturumDepo.clear();
    EXPECT_TRUE(fatura->barkodGiris(QStringLiteral("8690000000012")));
    EXPECT_EQ(one(satir), "50.00|10.00|0.00|0|2.00");
    Session::instance().Ayarlar.OturumDepo = QStringLiteral("1");
    EXPECT_TRUE(fatura->barkodGiris(QStringLiteral("8690000000012")));
    EXPECT_EQ(one(satir), "50.00|10.00|0.00|1|2.00");
    // The picker opened from the stock code of the first line: another
    // stock's card values replace the line's (the customer's discount would
    // go into the first discount of a stock without one); nothing chosen
    // leaves the line alone.
    addStock(QStringLiteral("S2"), 1);
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 70, ZORUNLUMIKTAR = 3 WHERE STOKKODU = 'S2'"));
    Dataset& l = doc->lines();
    ASSERT_TRUE(l.locate(QStringLiteral("DEPONO"), 2));
    choice.reset();
    EXPECT_FALSE(fatura->stokDogrudanSec());
    EXPECT_FALSE(l.isEditing());
    pick(QStringLiteral("S2"));
    EXPECT_TRUE(fatura->stokDogrudanSec());
    l.post();
    EXPECT_EQ(one(QStringLiteral("SELECT STOKKODU, CAST(FIYAT AS NUMERIC(9,2)), CAST(ISK1 AS NUMERIC(9,2)), "
                                 "CAST(ISK2 AS NUMERIC(9,2)), DEPONO, CAST(MIKTAR AS NUMERIC(9,2)) FROM FATURA_HAREKET "
                                 "ORDER BY INDEXNO ROWS 1")),
              "S2|70.00|0.00|5.00|1|3.00");
}

// A new line whose picker chose nothing is not left behind; a bulk choice
// asks the shortage questions of each stock it brings.
TEST_F(SalesInvoiceTest, ANewLineWithoutAStockGoesAndABulkChoiceAsksPerStock)
{
    addStock(QStringLiteral("S2"));
    addStock(QStringLiteral("S3"));
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 50, ZORUNLUMIKTAR = 2"));
    move(QStringLiteral("S3"), 1, "5");
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL) VALUES ('S1', 'S3')"));
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL) VALUES ('S2', 'S3')"));
    open(m_db);
    startSaved();
    choice.reset();
    doc->enterLines();
    EXPECT_FALSE(doc->lines().isEditing());
    EXPECT_EQ(doc->lines().recordCount(), 0);

    port.answer = false;
    Pickers::registerWindow<stock::BulkLineEditPicker>(
        [](const stock::SatirDuzenleme& s) { return std::optional<stock::SatirDuzenleme>(s); });
    choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1")),
                                *stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S2"))},
                               true};
    doc->enterLines();
    const QString soru = QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!... Muadil Seçmek istermisiniz?");
    Pickers::registerWindow<stock::BulkLineEditPicker>({});
    EXPECT_EQ(port.questions, (QStringList{soru, soru}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "2");
}

// An invoice sent through "Edm" is written in its e-invoice currency: in
// lira every line is in lira; a currency changed on a line takes its rate
// when the cursor leaves the column.
TEST_F(SalesInvoiceTest, AnEdmInvoiceInLiraPutsItsLinesInLira)
{
    Hooks::provide<invoices::EFaturaDurumuKaynagi>([] { return invoices::EFaturaDurumu{true, QStringLiteral("Edm")}; });
    Hooks::provide<invoices::KurNoKaynagi>(
        [](const QSqlDatabase&, const QString& kod) { return kod == QLatin1String("TRY") ? 0 : -1; });
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'DOLAR')"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, 30)"), {QDate::currentDate()});
    exec(QStringLiteral("UPDATE STOK SET PARABIRIMI = 1"));
    open(m_db);
    startSaved();
    ASSERT_EQ(header().text(QStringLiteral("E_FATURA_PARABIRIMI")), QStringLiteral("TRY"));
    pick(QStringLiteral("S1"));
    doc->enterLines();
    Dataset& l = doc->lines();
    EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), 0);
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")).toString(), QStringLiteral("1"));
    l.setValue(QStringLiteral("PARABIRIMI"), 1);
    fatura->paraBirimiSutunundanCikis(0);
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")).round(2).toString(), QStringLiteral("30.00"));
    l.post();
    EXPECT_EQ(one(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)) FROM FATURA_HAREKET")), "1|30.00");

    // A customer whose card names paper: chosen in the invoice, e-archive;
    // the invoice opened for them from their card, paper.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = 1"));
    doc->activate(true);
    fatura->cariSecildi(QStringLiteral("C1"));
    EXPECT_EQ(header().toInt(QStringLiteral("GONDERIM_SEKLI")), 3);
    header().cancel();
    doc->activate(true);
    fatura->cariSecildi(QStringLiteral("C1"), true);
    EXPECT_EQ(header().toInt(QStringLiteral("GONDERIM_SEKLI")), 1);
    header().cancel();

    // Without "Edm" the stock's currency stays.
    Hooks::provide<invoices::EFaturaDurumuKaynagi>({});
    fatura.reset();
    doc.reset();
    open(m_db);
    startSaved();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    EXPECT_EQ(doc->lines().toInt(QStringLiteral("PARABIRIMI")), 1);
}

// The price history of a line without a stock is refused with the
// invoice's own title (a stock slip says "Hata").
TEST_F(SalesInvoiceTest, ThePriceHistoryOfALineWithoutAStockIsRefusedAsAWarning)
{
    open(m_db);
    startSaved();
    doc->enterLines();
    EXPECT_FALSE(fatura->stokSatirlari().fiyatGecmisi());
    EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{QStringLiteral("Uyarı"), QStringLiteral("Stok Seçimi Yapınız")}}));
}

TEST_F(SalesInvoiceTest, ASaleBelowThePurchasePriceWarnsAndAStockThatMayNotGoNegativeIsRefused)
{
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 30"));
    open(m_db);
    startSaved();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    doc->lines().post();
    EXPECT_EQ(port.warningTexts(),
              (QStringList{SatisFaturasi::satisFiyatiAltindaMesaji(),
                           stock::StokFisSatirlari::yetersizMesaji()}));

    exec(QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 1, SATISFIYATI1 = 50"));
    port = ScriptedPort();
    const std::string once = cardTotals(QStringLiteral("S1"));
    pick(QStringLiteral("S1"));
    doc->lines().append();
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    doc->lines().cancel();
    EXPECT_TRUE(port.warningTexts().contains(stock::StokFisSatirlari::eksiyeDusmezMesaji()));
    // Nothing of the refused line stays.
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), once);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
}

TEST_F(SalesInvoiceTest, ALineOverTheCreditLimitLeavesNothingBehind)
{
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 50"));
    exec(QStringLiteral("UPDATE FIRMA SET KREDI_ASIMINA_IZIN_VER = 0"));
    open(m_db);
    startSaved();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(),
              (QStringList{stock::StokFisSatirlari::krediMesaji(), stock::StokFisSatirlari::iptalMesaji()}));
    // Neither the line nor anything it posted stays.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM FATURA_HAREKET), (SELECT COUNT(*) FROM STOK_HAREKET "
                                 "WHERE ISLEMTURU = 1), (SELECT CAST(BAKIYE AS NUMERIC(18,2)) FROM CARI_BASLIK), "
                                 "(SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM FATURA) FROM RDB$DATABASE")),
              "0|0|0.00|0.00");
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "100.00|100.00|0.00|0.00");
}

TEST_F(SalesInvoiceTest, SavingWhileAnotherWorkstationHoldsTheAccountOrInvoiceWaitsItsTurn)
{
    // Another workstation holds a row our save writes through: the account
    // (its own slip), the invoice itself (a collection slip closing it). It commits while we wait; our save lands
    // whole, with nothing shown, least of all the engine's English.
    move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_BASLIK (INDEXNO, ACIKLAMA) VALUES (7, 'KIT')"));
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_AYRINTI (LINEINDEX, STOKKODU, ADET, FIYAT, BIRIM, DEPO, PARABIRIMI) "
                        "VALUES (7, 'S1', 3, 50, 0, 0, 0)"));
    const auto enterLine = [this] {
        pick(QStringLiteral("S1"));
        doc->enterLines();
    };
    const auto savedLine = [this, enterLine] {
        enterLine();
        doc->lines().post();
    };
    const auto post = [this] { doc->lines().post(); };
    enum class Held { Account, Invoice };
    const struct {
        const char* name;
        Held held;
        std::function<void()> before; // done before the other side holds its row
        std::function<void()> save;
        const char* miktar; // the invoice's quantity afterwards
        const char* note;
    } cases[] = {
        {"new line, account held", Held::Account, enterLine, post, "2.00", ""},
        {"changed line, account held", Held::Account, [this, savedLine] {
             savedLine();
             doc->lines().edit();
             doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(5));
         }, post, "5.00", ""},
        {"a package, account held", Held::Account, {}, [this] { fatura->paketEkle(7); }, "3.00", ""},
        {"the note, invoice held", Held::Invoice, savedLine, [this] {
             fatura->notYaz(QStringLiteral("Teslimde ödenecek"));
         }, "2.00", "Teslimde ödenecek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM FATURA"));
        open(m_db);
        startSaved();
        if (c.before)
            c.before();
        WarningRecorder warnings;
        {
            const QString sql = c.held == Held::Account
                                    ? QStringLiteral("UPDATE CARI_BASLIK SET BAKIYE = BAKIYE WHERE CARIKOD = ?")
                                    : QStringLiteral("UPDATE FATURA SET KALANTUTAR = KALANTUTAR WHERE INDEXNO = ?");
            const QVariant key = c.held == Held::Account ? QVariant(QStringLiteral("C1"))
                                                         : header().value(QStringLiteral("INDEXNO"));
            OtherWorkstation other(m_db, sql, {key}, std::chrono::milliseconds(600));
            ASSERT_TRUE(other.wrote()) << other.error().toStdString();
            EXPECT_NO_THROW(c.save());
        }
        EXPECT_EQ(warnings.texts, QStringList());
        EXPECT_EQ(port.warningTexts(), QStringList());
        // The line, its stock movement and the invoice's posting to the account.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), CAST(SUM(MIKTAR) AS NUMERIC(18,2)) FROM FATURA_HAREKET")),
                  std::string("1|") + c.miktar);
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(100 - MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'S1'")),
                  c.miktar);
        expectTotalsAreTheSums(QStringLiteral("S1"));
        EXPECT_EQ(one(QStringLiteral("SELECT IIF(F.GENELTOPLAM > 0 AND F.GENELTOPLAM = C.BAKIYE, 'ok', "
                                     "F.GENELTOPLAM || ' <> ' || C.BAKIYE) FROM FATURA F JOIN CARI_BASLIK C "
                                     "ON C.CARIKOD = F.CARIKOD")),
                  "ok");
        EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(FATURANOTU, '') FROM FATURA")), c.note);
        port = ScriptedPort();
    }
}

TEST_F(SalesInvoiceTest, AForeignCurrencyLineIsNotWrittenWithoutItsRate)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'DOLAR')"));
    exec(QStringLiteral("UPDATE STOK SET PARABIRIMI = 1"));
    open(m_db);
    startSaved();
    // No rate of the day: asked; cancelled, the line is not written.
    port.answers = {std::nullopt, std::nullopt};
    pick(QStringLiteral("S1"));
    doc->enterLines();
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("PARAKUR")).toString(), QStringLiteral("0"));
    EXPECT_THROW(doc->lines().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{SatisFaturasi::kurYokMesaji()});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "0");
    // A rate given at the prompt is the line's.
    port.answers = {QStringLiteral("32,5")};
    doc->lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(PARAKUR AS NUMERIC(9,2)) FROM FATURA_HAREKET")), "32.50");
}

TEST_F(SalesInvoiceTest, ServiceLinesNeedAnItemAndAnAmountAndAnEmptyInvoiceGoes)
{
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G1', 'Montaj', 4)"));
    open(m_db);
    startSaved();
    gelir = ItemChoice{QStringLiteral("G1"), QStringLiteral("Montaj")};
    Dataset& h = doc->secondLines();
    h.append();
    EXPECT_EQ(h.text(QStringLiteral("MASRAFKODU")), QStringLiteral("G1"));
    // Without an amount it is dropped.
    EXPECT_THROW(h.post(), SilentAbort);
    EXPECT_FALSE(h.isEditing());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_MASRAF")), "0");
    h.append();
    h.setValue(QStringLiteral("KDVMATRAHI"), Decimal(250));
    h.post();
    EXPECT_EQ(one(QStringLiteral("SELECT MASRAFKODU, CAST(KDVMATRAHI AS NUMERIC(9,2)) FROM FATURA_MASRAF")), "G1|250.00");
    EXPECT_EQ(doc->savedLineCount(), 1);

    // F2 keeps an invoice with a service line and starts a new one; a new
    // one left without lines is deleted when the window closes.
    fatura->kaydetVeYeni();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
    fatura->cariSecildi(QStringLiteral("C1"));
    doc->proposeNumber();
    header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "2");
    fatura->kapat();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
}

// A saved line is not read again: what the window shows of it is the row
// its own statement gave back, and must be the stored row, column by
// column, after an insert and after a change, for stock and service lines
// alike; the header's totals and words show at once.
TEST_F(SalesInvoiceTest, ASavedLineShowsTheStoredRowAndTheHeaderItsNewTotals)
{
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G1', 'Montaj', 4)"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 5"));
    open(m_db);
    startSaved();
    const auto shownIsStored = [this](Dataset& l, const QString& table) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_FALSE(l.isEditing());
        QSqlQuery q = run(QStringLiteral("SELECT * FROM %1 WHERE INDEXNO = ?").arg(table), {l.value(QStringLiteral("INDEXNO"))});
        ASSERT_TRUE(q.next());
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QString name = r.fieldName(i);
            ASSERT_TRUE(l.hasField(name)) << name.toStdString();
            const QVariant shown = l.value(name);
            EXPECT_EQ(shown.isNull(), q.isNull(i)) << name.toStdString();
            if (!q.isNull(i))
                EXPECT_EQ(shown.toString().trimmed(), q.value(i).toString().trimmed()) << name.toStdString();
        }
        EXPECT_EQ(doc->header().text(QStringLiteral("YAZIILE")),
                  QString::fromStdString(one(QStringLiteral("SELECT YAZIILE FROM FATURA"))));
        EXPECT_EQ(doc->header().decimal(QStringLiteral("GENELTOPLAM")),
                  Decimal::fromVariant(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA")).c_str()));
    };
    Dataset& l = doc->lines();
    ASSERT_TRUE(fatura->stokSatirlari().hizliGiris(QStringLiteral("S1")));
    shownIsStored(l, QStringLiteral("FATURA_HAREKET"));
    const Decimal once = header().decimal(QStringLiteral("GENELTOPLAM"));
    EXPECT_GT(once, Decimal(0));
    l.edit();
    l.setValue(QStringLiteral("MIKTAR"), Decimal(5));
    l.post();
    shownIsStored(l, QStringLiteral("FATURA_HAREKET"));
    EXPECT_GT(header().decimal(QStringLiteral("GENELTOPLAM")), once);

    gelir = ItemChoice{QStringLiteral("G1"), QStringLiteral("Montaj")};
    Dataset& h = doc->secondLines();
    h.append();
    h.setValue(QStringLiteral("KDVMATRAHI"), Decimal(250));
    h.post();
    shownIsStored(h, QStringLiteral("FATURA_MASRAF"));
    h.edit();
    h.setValue(QStringLiteral("KDVMATRAHI"), Decimal(300));
    h.post();
    shownIsStored(h, QStringLiteral("FATURA_MASRAF"));
}

TEST_F(SalesInvoiceTest, UnknownBarcodeAndTheNote)
{
    open(m_db);
    startSaved();
    EXPECT_FALSE(fatura->barkodGiris(QStringLiteral("869000")));
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Kayıt Bulunamadı")});
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690000000012'"));
    EXPECT_TRUE(fatura->barkodGiris(QStringLiteral("8690000000012")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
    // "Fiyatı Bana Sor ": the price asked, preset with the card's.
    Decimal sorulan;
    EXPECT_TRUE(fatura->barkodGiris(QStringLiteral("8690000000012"), [&](const Decimal& p) {
        sorulan = p;
        return Decimal(99);
    }));
    EXPECT_EQ(sorulan, Decimal(50));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(9,2)) FROM FATURA_HAREKET ORDER BY INDEXNO DESC ROWS 1")),
              "99.00");

    fatura->notYaz(QStringLiteral("Teslimde ödenecek"));
    EXPECT_EQ(header().text(QStringLiteral("FATURANOTU")), QStringLiteral("Teslimde ödenecek"));
    EXPECT_EQ(fatura->tahsilatEngeli(), QString());
    doc->activate(true);
    EXPECT_EQ(fatura->tahsilatEngeli(), QStringLiteral("Cari girilmemiş işleme devam edilemez!"));
    fatura->cariSecildi(QStringLiteral("C1"));
    EXPECT_EQ(fatura->tahsilatEngeli(), QStringLiteral("Fatura No girilmemiş işleme devam edilemez!"));
}

TEST_F(SalesInvoiceTest, APackageGoesInWholeOrNotAtAll)
{
    addStock(QStringLiteral("S2"));
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'DOLAR')"));
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_BASLIK (INDEXNO, ACIKLAMA) VALUES (7, 'KIT')"));
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_AYRINTI (LINEINDEX, STOKKODU, ADET, FIYAT, BIRIM, DEPO, PARABIRIMI) "
                        "VALUES (7, 'S1', 3, 12.5, 0, 0, 0)"));
    exec(QStringLiteral("INSERT INTO FATURA_PAKET_AYRINTI (LINEINDEX, STOKKODU, ADET, FIYAT, BIRIM, DEPO, PARABIRIMI) "
                        "VALUES (7, 'S2', 1, 4, 0, 0, 1)"));
    open(m_db);
    startSaved();
    // The dollar has no rate on the invoice's day: nothing goes in.
    EXPECT_THROW(fatura->paketEkle(7), SilentAbort);
    EXPECT_EQ(port.warningTexts(), QStringList{SatisFaturasi::kurYokMesaji()});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "0");

    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, 30)"),
         {header().value(QStringLiteral("TARIH"))});
    EXPECT_EQ(fatura->paketEkle(7), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(9,2)), CAST(FIYAT AS NUMERIC(9,2)), "
                                  "PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)) FROM FATURA_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|3.00|12.50|0|1.00", "S2|1.00|4.00|1|30.00"}));
    EXPECT_EQ(doc->lines().recordCount(), 2);
    // The words follow the new total at once.
    EXPECT_FALSE(header().text(QStringLiteral("YAZIILE")).isEmpty());
}

TEST_F(SalesInvoiceTest, TheLineCalculatorAndThePackagePickerWorkOnTheLineBeingEntered)
{
    std::optional<FiyatHesapSorusu::Args> soruldu;
    Pickers::registerWindow<FiyatHesapSorusu>([&](const FiyatHesapSorusu::Args& a) {
        soruldu = a;
        // The user types a total of 100 at the unit price: 25 units of 4.
        return std::optional<FiyatHesapDegerleri>(FiyatHesapDegerleri{Decimal(100), Decimal(25), Decimal(4)});
    });
    std::optional<qint64> paket;
    Pickers::registerWindow<invoices::PackagePicker>([&](const NoPickerArgs&) { return paket; });
    open(m_db);
    startSaved();
    EXPECT_FALSE(fatura->satirHesapla(true)); // no line being entered
    pick(QStringLiteral("S1"));
    doc->enterLines();
    EXPECT_TRUE(fatura->satirHesapla(true));
    ASSERT_TRUE(soruldu);
    EXPECT_EQ(soruldu->hesapla, 2);
    EXPECT_EQ(soruldu->degerler.miktar, Decimal(2));
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("MIKTAR")), Decimal(25));
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("FIYAT")), Decimal(4));
    EXPECT_EQ(doc->lines().decimal(QStringLiteral("TUTAR")).toString(), QStringLiteral("100.00"));
    doc->lines().post();

    // No package chosen: nothing changes.
    EXPECT_EQ(fatura->paketSecVeEkle(), 0);
    EXPECT_EQ(doc->lines().recordCount(), 1);
    Pickers::registerWindow<FiyatHesapSorusu>({});
    Pickers::registerWindow<invoices::PackagePicker>({});
}

} // namespace
} // namespace darvo::test
