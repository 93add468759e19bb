// An order's rules on a firm database, as its window drives them: the new
// order's defaults, the line a picked stock gives (prices, surcharge,
// discounts, currency), the numbering (a series shared by both kinds, a
// typed number taken, two workstations), the new-order mode's rights, and
// the sales order's actions (copy, currency conversion, bulk price change,
// barcode, dimension rows). The stored rows are the judge.

#include "OrdersFirm.h"
#include "stock/ScriptedPort.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "dispatch/SiparisKurallari.h"
#include "stock/FiyatDegisim.h"
#include "stock/StockDialogPicks.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <memory>

namespace darvo::test {
namespace {

using dispatch::SiparisKurallari;
using dispatch::SiparisTipi;

class OrderRules : public OrdersFirm {
protected:
    void SetUp() override
    {
        OrdersFirm::SetUp();
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        Session::instance().Ayarlar.OturumSMerkezi = QStringLiteral("3");
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, SIPARISSERI) VALUES ('ALI', 'SP') "
                            "MATCHING (USERNAME)"));
        // S1 and S2 of group 1: sales price 100 (price groups 100/90/80),
        // purchase price 60 with purchase discount 3, VAT group 9 at 18 %.
        addStockAt(QStringLiteral("S1"), 9);
        addStockAt(QStringLiteral("S2"), 9);
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Kağıt')"));
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 100, SATISFIYATI2 = 90, SATISFIYATI3 = 80, ALISFIYATI = 60, "
                            "ALISISKONTOSU = 3, ZORUNLUMIKTAR = 1, STOKGURUBU = 1"));
        exec(QStringLiteral("UPDATE STOK SET BARKODNO = '869000001' WHERE STOKKODU = 'S1'"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return choice; });
        Pickers::registerWindow<AccountPicker>([this](const NoPickerArgs&) { return customer; });
        Pickers::registerWindow<FiyatDegisimSorusu>([this](const FiyatDegisimSorusuArgs& a) {
            bulkRowsAsked = a.etkinSatir;
            return bulk;
        });
        Pickers::registerWindow<stock::PricePicker>([this](const stock::PricePickerArgs&) { return price; });
    }
    void TearDown() override
    {
        kurallar.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<FiyatDegisimSorusu>({});
        Pickers::registerWindow<stock::PricePicker>({});
        Session::instance().reset();
        OrdersFirm::TearDown();
    }
    void open(SiparisTipi tip, const QSqlDatabase& db)
    {
        doc = std::make_unique<Document>(db, dispatch::siparisTanimi(tip));
        kurallar = std::make_unique<SiparisKurallari>(*doc, tip, port);
        kurallar->ac();
    }
    // A new order of `cari` on the 2nd of March, numbered by the proposal
    // when `proposed`.
    void start(const QString& cari, bool proposed = true)
    {
        doc->activate(true);
        header().setValue(QStringLiteral("CARIKOD"), cari);
        header().setValue(QStringLiteral("TARIH"), day(2));
        if (proposed)
            doc->proposeNumber();
    }
    void pick(const QString& kod)
    {
        choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, kod)}, false};
    }
    // A line of the picked stock `kod`, saved.
    void addPicked(const QString& kod)
    {
        pick(kod);
        doc->enterLines();
        if (!doc->lines().isEditing())
            doc->lines().append();
        doc->lines().post();
    }
    Dataset& header() { return doc->header(); }
    Dataset& lines() { return doc->lines(); }
    std::string words(const char* total) const
    {
        const QString birim = QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 COALESCE(PBIRIMI, '') FROM FIRMA")));
        return AmountInWords(0, birim.trimmed(), QStringLiteral("Krs"), *Decimal::parse(total)).toStdString();
    }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<SiparisKurallari> kurallar;
    std::optional<stock::StokSecimi> choice;
    std::optional<AccountChoice> customer;
    std::optional<FiyatDegisim> bulk;
    int bulkRowsAsked = 0;
    std::optional<stock::FiyatSecimi> price;
};

TEST_F(OrderRules, ANewOrderStartsWithTheDefaultsOfItsKind)
{
    struct Case {
        SiparisTipi tip;
        const char* expected; // TIP|SIPNOSOL|ACIKLAMA|KDV|S_MERKEZI
    };
    for (const Case& c : {Case{SiparisTipi::Satis, "2|SP|Satış Sipariş Fişi|1|3"},
                          Case{SiparisTipi::Alis, "1|AS|Alış Sipariş Fişi|1|3"}}) {
        open(c.tip, m_db);
        doc->activate(true);
        const Dataset& h = header();
        EXPECT_EQ(QStringList({h.text(QStringLiteral("TIP")), h.text(QStringLiteral("SIPNOSOL")),
                               h.text(QStringLiteral("ACIKLAMA")), h.text(QStringLiteral("KDV")),
                               h.text(QStringLiteral("S_MERKEZI"))})
                      .join(QLatin1Char('|'))
                      .toStdString(),
                  c.expected);
        EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate::currentDate());
        EXPECT_EQ(h.date(QStringLiteral("TESLIM_TARIHI")), QDate::currentDate());
        header().cancel();
    }
    // A user without a series numbers sales orders in the series without
    // letters, stored as '' (never NULL, so the unique number holds).
    exec(QStringLiteral("UPDATE USERS SET SIPARISSERI = NULL"));
    open(SiparisTipi::Satis, m_db);
    start(QStringLiteral("M1"));
    EXPECT_EQ(header().value(QStringLiteral("SIPNOSAG")).toLongLong(), 1);
    header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT '[' || SIPNOSOL || ']', SIPNOSAG, SIPARISNO FROM SIPARIS_FIS")), "[]|1|1");
}

// The line a picked stock gives, judged by the stored line and header:
// price, discounts and the amounts the database computes from them.
TEST_F(OrderRules, APickedStockGivesTheLineItsPriceDiscountsAndAmounts)
{
    struct Case {
        const char* name;
        const char* setup;      // run before the order is entered (may be empty)
        const char* masraf;     // header surcharge %
        const char* iskonto;    // header discount %
        int kdv;                // "KDV Ekle"
        const char* line;       // FIYAT|ISK1|ISK2 as stored
        const char* amounts;    // ARATOPLAM|ISK1TUTAR|ISK2TUTAR|TOPLAMTUTAR|KDVTUTARI|GENELTOPLAM (with VAT, lira) of the line
        const char* total;      // header GENELTOPLAM
    };
    const Case cases[] = {
        {"card price", "", "0", "0", 1, "100.00|0.00|0.00", "100.00|0.00|0.00|100.00|18.00|118.00", "118.00"},
        {"surcharge 10 makes 100 110", "", "10", "0", 1, "110.00|0.00|0.00", "110.00|0.00|0.00|110.00|19.80|129.80",
         "129.80"},
        {"special price 118 at 18 is 100, no group discount",
         "INSERT INTO CARI_FIYAT (CARIKOD, STOKKOD, FIYAT, ORAN) VALUES ('M1', 'S1', 118, 18);"
         "INSERT INTO CARI_STOK_GROUP_INDIRIM (INDEXNO, CARIKOD, STOKGRUBU, ALIS_ORAN, SATIS_ORAN) VALUES (1, 'M1', 1, 4, 7)",
         "0", "0", 1, "100.00|0.00|0.00", "100.00|0.00|0.00|100.00|18.00|118.00", "118.00"},
        {"price group 2", "UPDATE CARI_BASLIK SET FIYATGRUBU = 2 WHERE CARIKOD = 'M1'", "0", "0", 1, "90.00|0.00|0.00",
         "90.00|0.00|0.00|90.00|16.20|106.20", "106.20"},
        {"group 10 % then customer 5 % in cascade",
         "INSERT INTO CARI_STOK_GROUP_INDIRIM (INDEXNO, CARIKOD, STOKGRUBU, ALIS_ORAN, SATIS_ORAN) VALUES (1, 'M1', 1, 0, 10);"
         "UPDATE CARI_BASLIK SET SATISISKONTO = 5 WHERE CARIKOD = 'M1'",
         "0", "0", 1, "100.00|10.00|5.00", "100.00|10.00|4.50|85.50|15.39|100.89", "100.89"},
        {"the header's discount when nothing else gives one", "", "0", "12", 1, "100.00|12.00|0.00",
         "100.00|12.00|0.00|88.00|15.84|103.84", "103.84"},
        {"KDV Ekle off", "", "0", "0", 0, "100.00|0.00|0.00", "100.00|0.00|0.00|100.00|0.00|100.00", "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM SIPARIS_FIS_HAREKET"));
        exec(QStringLiteral("DELETE FROM SIPARIS_FIS"));
        exec(QStringLiteral("DELETE FROM CARI_FIYAT"));
        exec(QStringLiteral("DELETE FROM CARI_STOK_GROUP_INDIRIM"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 0, FIYATGRUBU = NULL"));
        for (const QString& sql : QString::fromUtf8(c.setup).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            exec(sql);
        open(SiparisTipi::Satis, m_db);
        start(QStringLiteral("M1"));
        header().setValue(QStringLiteral("MASRAF"), QString::fromLatin1(c.masraf));
        header().setValue(QStringLiteral("ISKONTO"), QString::fromLatin1(c.iskonto));
        header().setValue(QStringLiteral("KDV"), c.kdv);
        header().post();
        addPicked(QStringLiteral("S1"));
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)), CAST(ISK1 AS NUMERIC(18,2)), "
                                     "CAST(ISK2 AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET")),
                  c.line);
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(ARATOPLAM AS NUMERIC(18,2)), CAST(ISK1TUTAR AS NUMERIC(18,2)), "
                                     "CAST(ISK2TUTAR AS NUMERIC(18,2)), CAST(TOPLAMTUTAR AS NUMERIC(18,2)), "
                                     "CAST(KDVTUTARI AS NUMERIC(18,2)), CAST(GENELTOPLAM AS NUMERIC(18,2)) "
                                     "FROM SIPARIS_FIS_HAREKET")),
                  c.amounts);
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM SIPARIS_FIS")), c.total);
        // The words follow the line.
        EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM SIPARIS_FIS")), words(c.total));
        kurallar.reset();
        doc.reset();
    }
}

// A dollar line takes the rate of the order's day and counts in lira; a
// dollar line on a day without a rate is not stored; a purchase order takes
// the purchase price and discounts, not the customer's.
TEST_F(OrderRules, CurrencyLinesTakeTheOrdersDayRateAndPurchasesThePurchasePrice)
{
    exec(QStringLiteral("UPDATE STOK SET PARABIRIMI = 1 WHERE STOKKODU = 'S2'"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 0, ALISISKONTO = 9"));
    open(SiparisTipi::Satis, m_db);
    start(QStringLiteral("M1"));
    header().post();
    addPicked(QStringLiteral("S1"));
    addPicked(QStringLiteral("S2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,4)), "
                                  "CAST(TOPLAMTUTAR AS NUMERIC(18,2)), CAST(GENELTOPLAM AS NUMERIC(18,2)) "
                                  "FROM SIPARIS_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|0|1.0000|100.00|118.00", "S2|1|32.4567|100.00|3829.89"}));

    // The 3rd has no dollar rate: the line is refused, nothing stored.
    start(QStringLiteral("M1"));
    header().setValue(QStringLiteral("TARIH"), day(3));
    header().post();
    pick(QStringLiteral("S2"));
    doc->enterLines();
    EXPECT_EQ(lines().decimal(QStringLiteral("PARAKUR")).isZero(), true);
    EXPECT_ANY_THROW(lines().post());
    if (lines().isEditing())
        lines().cancel();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ?"),
                     {header().value(QStringLiteral("INDEXNO"))})
                  .toInt(),
              0);

    // Purchase: the purchase price 60 with its discount 3; the supplier's
    // own discount of 9 is not an order's.
    kurallar.reset();
    doc.reset();
    open(SiparisTipi::Alis, m_db);
    start(QStringLiteral("T1"));
    header().post();
    addPicked(QStringLiteral("S1"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)), CAST(ISK1 AS NUMERIC(18,2)), "
                                 "CAST(ISK2 AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ?"),
                  {header().value(QStringLiteral("INDEXNO"))}),
              "60.00|3.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS WHERE TIP = 1 AND YAZIILE IS NOT NULL")), "0");
}

TEST_F(OrderRules, ASeriesIsNumberedOverBothKindsAndATakenNumberRestartsKeepingItsDates)
{
    exec(QStringLiteral("UPDATE USERS SET SIPARISSERI = 'AS'"));
    addOrder(1, QStringLiteral("T1"), QStringLiteral("AS"), 5);
    open(SiparisTipi::Satis, m_db);
    // The purchase order's 5 makes the sales proposal 6 ...
    start(QStringLiteral("M1"));
    EXPECT_EQ(header().value(QStringLiteral("SIPNOSAG")).toLongLong(), 6);
    header().cancel();
    // ... while a sales order may still be 5 of the same series.
    start(QStringLiteral("M1"), false);
    header().setValue(QStringLiteral("SIPNOSAG"), 5);
    EXPECT_TRUE(doc->checkNumberOnLeave());
    header().post();
    EXPECT_EQ(header().text(QStringLiteral("SIPARISNO")), QStringLiteral("AS5"));

    // Leaving a number a sales order holds shows that order.
    start(QStringLiteral("M1"), false);
    header().setValue(QStringLiteral("SIPNOSAG"), 5);
    EXPECT_FALSE(doc->checkNumberOnLeave());
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Fiş Data Önce Girilmiş")});
    EXPECT_EQ(header().text(QStringLiteral("SIPARISNO")), QStringLiteral("AS5"));
    port.warnings.clear();

    // Taken at the save (another workstation): the sales order restarts on
    // the number given, keeping its delivery date ...
    start(QStringLiteral("M1"), false);
    header().setValue(QStringLiteral("SIPNOSAG"), 7);
    header().setValue(QStringLiteral("TESLIM_TARIHI"), day(20));
    header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("K1"));
    addOrder(2, QStringLiteral("M1"), QStringLiteral("AS"), 7);
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(),
              QStringList{QStringLiteral("7 Nolu Fiş Oluşturulmuş Seri No 8 Olaral Değiştirilecek")});
    EXPECT_EQ(header().date(QStringLiteral("TESLIM_TARIHI")), day(20).date());
    header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT SIPARISNO, OZELKOD, CAST(TESLIM_TARIHI AS DATE) FROM SIPARIS_FIS "
                                 "WHERE INDEXNO = ?"),
                  {header().value(QStringLiteral("INDEXNO"))}),
              "AS8|K1|2026-03-20");
    port.warnings.clear();

    // ... a purchase order keeps its payment date and loses the delivery date.
    kurallar.reset();
    doc.reset();
    open(SiparisTipi::Alis, m_db);
    start(QStringLiteral("T1"), false);
    header().setValue(QStringLiteral("SIPNOSAG"), 5);
    header().setValue(QStringLiteral("ODEMETARIHI"), day(25));
    header().setValue(QStringLiteral("TESLIM_TARIHI"), day(20));
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(),
              QStringList{QStringLiteral("5 Nolu Fiş Oluşturulmuş Seri No 9 Olaral Değiştirilecek")});
    EXPECT_EQ(header().date(QStringLiteral("ODEMETARIHI")), day(25).date());
    EXPECT_EQ(header().date(QStringLiteral("TESLIM_TARIHI")), QDate::currentDate());
}

// A purchase order asks its delivery and payment dates as their boxes are
// entered; each answer goes into its own field only.
TEST_F(OrderRules, APurchaseOrderAsksEachDateIntoItsOwnField)
{
    QStringList captions;
    Pickers::registerWindow<DatePrompt>([&captions](const DatePromptArgs& a) {
        captions << a.caption;
        return std::optional<QDate>(QDate(2026, 4, captions.size()));
    });
    open(SiparisTipi::Alis, m_db);
    start(QStringLiteral("T1"));
    header().setValue(QStringLiteral("ODEMETARIHI"), day(9));
    EXPECT_EQ(kurallar->tarihSor(QStringLiteral("TESLIM_TARIHI")), QDate(2026, 4, 1));
    EXPECT_EQ(header().date(QStringLiteral("ODEMETARIHI")), QDate(2026, 3, 9));
    EXPECT_EQ(kurallar->tarihSor(QStringLiteral("ODEMETARIHI")), QDate(2026, 4, 2));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Teslim Tarihi"), QStringLiteral("Ödeme Tarihi")}));
    header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(TESLIM_TARIHI AS DATE), CAST(ODEMETARIHI AS DATE) FROM SIPARIS_FIS")),
              "2026-04-01|2026-04-02");
    // A saved order not being changed asks nothing.
    EXPECT_FALSE(kurallar->tarihSor(QStringLiteral("ODEMETARIHI")));
    EXPECT_EQ(captions.size(), 2);
    Pickers::registerWindow<DatePrompt>({});
}

TEST_F(OrderRules, ANumberAndAPurchaseSeriesAreRequired)
{
    struct Case {
        SiparisTipi tip;
        const char* seri;
        const char* title;
        const char* text;
        const char* focus;
    };
    for (const Case& c : {Case{SiparisTipi::Satis, "SP", "Hata", "Sipariş No Girilmemiş. Lüten Giriniz !", "SIPNOSAG"},
                          Case{SiparisTipi::Alis, "", "Hata", "Lütfen Seri Nosu Giriniz", "SIPNOSOL"},
                          Case{SiparisTipi::Alis, "AS", "Hata", "Sipariş No Girilmemiş. Lüten Giriniz !", "SIPNOSAG"}}) {
        port.warnings.clear();
        port.focused.clear();
        open(c.tip, m_db);
        start(QStringLiteral("M1"), false);
        header().setValue(QStringLiteral("SIPNOSOL"), QString::fromUtf8(c.seri));
        EXPECT_THROW(header().post(), SilentAbort);
        ASSERT_EQ(port.warnings.size(), 1);
        EXPECT_EQ(port.warnings[0].first, QString::fromUtf8(c.title));
        EXPECT_EQ(port.warnings[0].second, QString::fromUtf8(c.text));
        EXPECT_EQ(port.focused.value(0), QString::fromLatin1(c.focus));
        header().cancel();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS")).toInt(), 0);
}

TEST_F(OrderRules, TwoWorkstationsNeverSaveOneNumber)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        Document docA(m_db, dispatch::siparisTanimi(SiparisTipi::Satis));
        ScriptedPort portA;
        SiparisKurallari a(docA, SiparisTipi::Satis, portA);
        a.ac();
        open(SiparisTipi::Satis, other);
        docA.activate(true);
        docA.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
        docA.proposeNumber();
        start(QStringLiteral("M1"));
        EXPECT_EQ(header().value(QStringLiteral("SIPNOSAG")).toLongLong(), 1);
        docA.header().post();
        // Both proposed 1: the second is saved on 2 without a word.
        header().post();
        EXPECT_EQ(port.warningTexts(), QStringList());
        EXPECT_EQ(header().text(QStringLiteral("SIPARISNO")), QStringLiteral("SP2"));
        kurallar.reset();
        doc.reset();
    }
    Connection::close(name);
    EXPECT_EQ(rows(QStringLiteral("SELECT SIPARISNO FROM SIPARIS_FIS ORDER BY SIPARISNO")),
              (std::vector<std::string>{"SP1", "SP2"}));
}

// Changing an order with a total needs "a023" "D" unless it was started in
// the new-order mode; an order of total 0 is changed freely.
TEST_F(OrderRules, TheNewOrderModeSparesTheChangeRight)
{
    port.refused = {hak::Degistir, hak::Sil};
    open(SiparisTipi::Satis, m_db);
    start(QStringLiteral("M1"));
    header().post();
    addPicked(QStringLiteral("S1"));
    header().edit();
    header().setValue(QStringLiteral("OPSIYON"), QStringLiteral("30 gün"));
    header().post();
    EXPECT_FALSE(port.rightsAsked.contains(QStringLiteral("a023/D")));

    // Opened again without the mode: the same order asks and is refused.
    const qint64 key = header().value(QStringLiteral("INDEXNO")).toLongLong();
    doc->activate(false);
    ASSERT_TRUE(doc->showSlipByKey(key));
    EXPECT_THROW(header().edit(), SilentAbort);
    EXPECT_THROW(kurallar->dovizeCevir(RateChoice{1, *Decimal::parse("35")}), SilentAbort);
    EXPECT_TRUE(port.rightsAsked.contains(QStringLiteral("a023/D")));
    EXPECT_EQ(one(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET")),
              "0|1.00");
}

TEST_F(OrderRules, ACopyIsANewUndeliveredOrderOfThePickedCustomer)
{
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('M2', 'Müşteri İki')"));
    const qint64 source = addOrder(2, QStringLiteral("M1"), QStringLiteral("SP"), 4);
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET ACIKLAMA = 'Teklif', OZELKOD = 'K9', ISKONTO = 3, MASRAF = 2 "
                        "WHERE INDEXNO = ?"),
         {source});
    addOrderLine(source, {.stok = "S1", .miktar = "10", .fiyat = "100"});
    const qint64 line2 = addOrderLine(source, {.stok = "S2", .miktar = "5", .fiyat = "20.5"});
    addOrderLine(source, {.stok = "S1", .miktar = "3", .fiyat = "7.25"});
    // Two of the second line were delivered by a stock slip.
    addDelivery(QStringLiteral("STOK_FIS_HAREKET"), addSlip(2, QStringLiteral("M1"), QStringLiteral("SF"), 3),
                QStringLiteral("S2"), "2", line2);
    ASSERT_EQ(delivered(line2), "2.00|1");
    open(SiparisTipi::Satis, m_db);
    ASSERT_TRUE(doc->showSlipByKey(source));
    const auto count = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS")).toInt(); };

    // "No" to the question, then a cancelled picker: nothing is written.
    port.answer = false;
    EXPECT_FALSE(kurallar->kopyala());
    EXPECT_EQ(port.questions,
              QStringList{QStringLiteral("SP4 Nolu Siparişi kopyalamak istediğinizden eminmisiniz?,")});
    port.answer = true;
    customer.reset();
    EXPECT_FALSE(kurallar->kopyala());
    EXPECT_EQ(count(), 1);

    customer = AccountChoice{QStringLiteral("M2"), QStringLiteral("Müşteri İki")};
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const std::optional<qint64> copy = kurallar->kopyala();
    ASSERT_TRUE(copy);
    EXPECT_EQ(header().value(QStringLiteral("INDEXNO")).toLongLong(), *copy);
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, CARIKOD, SIPARISNO, ACIKLAMA, OZELKOD, CAST(ISKONTO AS NUMERIC(18,2)), "
                                 "CAST(MASRAF AS NUMERIC(18,2)), KDV FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                  {*copy}),
              "2|M2|SP5|Teklif|K9|3.00|2.00|1");
    const QDateTime tarih = scalar(QStringLiteral("SELECT TARIH FROM SIPARIS_FIS WHERE INDEXNO = ?"), {*copy}).toDateTime();
    EXPECT_GE(tarih, before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TESLIM_TARIHI FROM SIPARIS_FIS WHERE INDEXNO = ?"), {*copy}).toDateTime(),
              tarih);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                  "CAST(COALESCE(ONAY, 0) AS NUMERIC(18,2)), COALESCE(TESLIM_TURU, 0), "
                                  "COALESCE(TESLIM_BELGENO, '-') FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ? "
                                  "ORDER BY INDEXNO"),
                   {*copy}),
              (std::vector<std::string>{"S1|10.00|100.00|0.00|0|-", "S2|5.00|20.50|0.00|0|-",
                                        "S1|3.00|7.25|0.00|0|-"}));
    // The source is as it was, and the copy's total is its own lines'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ?"), {source}).toInt(),
              3);
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM SIPARIS_FIS WHERE INDEXNO = ?"), {*copy}),
              one(QStringLiteral("SELECT GENELTOPLAM FROM SIPARIS_FIS WHERE INDEXNO = ?"), {source}));
    EXPECT_TRUE(port.warningTexts().contains(SiparisKurallari::kopyalamaTamamMesaji()));
}

TEST_F(OrderRules, ACurrencyConversionTurnsEachPriceOnceFromItsOwnRate)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("SP"), 1);
    addOrderLine(order, {.stok = "S1", .fiyat = "350"});
    addOrderLine(order, {.stok = "S2", .fiyat = "7", .parabirimi = 1, .parakur = QStringLiteral("32.4567")});
    addOrderLine(order, {.stok = "S2", .miktar = "3", .fiyat = "1"});
    open(SiparisTipi::Satis, m_db);
    ASSERT_TRUE(doc->showSlipByKey(order));
    // A cancelled picker changes nothing.
    EXPECT_FALSE(kurallar->dovizeCevir(RateChoice{}));
    ASSERT_TRUE(kurallar->dovizeCevir(RateChoice{1, *Decimal::parse("35")}));
    // 350 lira at 35 is 10 dollars; the dollar line keeps its price at the
    // new rate; 1 lira is 0.028571 (one rounding, at the price's scale).
    EXPECT_EQ(rows(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,4)), CAST(FIYAT AS NUMERIC(18,6)) "
                                  "FROM SIPARIS_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"1|35.0000|10.000000", "1|35.0000|7.000000", "1|35.0000|0.028571"}));
    EXPECT_EQ(one(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,4)) FROM SIPARIS_FIS")), "1|35.0000");
}

TEST_F(OrderRules, ABulkPriceChangeMovesEveryPriceOrNone)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("SP"), 1);
    addOrderLine(order, {.stok = "S1", .fiyat = "99.99"});
    addOrderLine(order, {.stok = "S2", .miktar = "2", .fiyat = "3"});
    open(SiparisTipi::Satis, m_db);
    ASSERT_TRUE(doc->showSlipByKey(order));
    const auto prices = [this] {
        return rows(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,4)) FROM SIPARIS_FIS_HAREKET ORDER BY INDEXNO"));
    };
    // The dialog with its first row only; 10 % up, cast to 2 decimals.
    bulk = FiyatDegisim{};
    bulk->satirlar[0] = {false, true, Decimal(10)};
    ASSERT_TRUE(kurallar->topluFiyatGuncelle());
    EXPECT_EQ(bulkRowsAsked, 1);
    EXPECT_EQ(prices(), (std::vector<std::string>{"109.9900", "3.3000"}));
    // "Ekle" an amount of 5.
    bulk->satirlar[0] = {false, false, Decimal(5)};
    ASSERT_TRUE(kurallar->topluFiyatGuncelle());
    EXPECT_EQ(prices(), (std::vector<std::string>{"114.9900", "8.3000"}));
    // Taking 10 would take the second line below 0: nothing changes, the
    // line is named.
    bulk->satirlar[0] = {true, false, Decimal(10)};
    EXPECT_FALSE(kurallar->topluFiyatGuncelle());
    EXPECT_EQ(prices(), (std::vector<std::string>{"114.9900", "8.3000"}));
    EXPECT_EQ(port.warningTexts(), QStringList{SiparisKurallari::eksiFiyatMesaji(2, QStringLiteral("S2"))});
    // An amount of 0 and a cancelled dialog change nothing.
    bulk->satirlar[0] = {false, true, Decimal(0)};
    EXPECT_FALSE(kurallar->topluFiyatGuncelle());
    bulk.reset();
    EXPECT_FALSE(kurallar->topluFiyatGuncelle());
    EXPECT_EQ(prices(), (std::vector<std::string>{"114.9900", "8.3000"}));
    // The words follow the new total.
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM SIPARIS_FIS")),
              words(one(QStringLiteral("SELECT CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM SIPARIS_FIS")).c_str()));
}

TEST_F(OrderRules, TheSameBarcodeTwiceIsOneLineOneMore)
{
    exec(QStringLiteral("UPDATE STOK SET ZORUNLUMIKTAR = 2, SATISISKONTOSU = 4 WHERE STOKKODU = 'S1'"));
    open(SiparisTipi::Satis, m_db);
    start(QStringLiteral("M1"));
    header().setValue(QStringLiteral("MASRAF"), 10);
    // An unknown barcode is told; a new order is saved by the first line.
    EXPECT_FALSE(kurallar->barkodlaEkle(QStringLiteral("000")));
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Kayıt Bulunamadı")});
    EXPECT_TRUE(kurallar->barkodlaEkle(QStringLiteral("869000001")));
    EXPECT_TRUE(kurallar->barkodlaEkle(QStringLiteral("869000001")));
    // The card's price without the surcharge, its first discount, its
    // default quantity plus one.
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                  "CAST(ISK1 AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET")),
              (std::vector<std::string>{"S1|3.00|100.00|4.00"}));
}

TEST_F(OrderRules, DimensionRowsOfThePriceChooserBecomeOneLineEach)
{
    open(SiparisTipi::Satis, m_db);
    start(QStringLiteral("M1"));
    header().setValue(QStringLiteral("MASRAF"), 10);
    header().setValue(QStringLiteral("ISKONTO"), 5);
    header().post();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    ASSERT_TRUE(lines().isEditing());
    stock::FiyatSecimi secim;
    secim.satirlar = {{1, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0.5"), QStringLiteral("4"),
                       Decimal(50), QStringLiteral("Mavi"), Decimal(30)},
                      {2, QStringLiteral("1"), QStringLiteral("1"), QString(), QString(), Decimal(20), QString(),
                       Decimal(0)},
                      {3, QString(), QStringLiteral("9"), QString(), QStringLiteral("9"), Decimal(99), QString(),
                       Decimal(0)}};
    price = secim;
    EXPECT_TRUE(kurallar->stokSatirlari().fiyatSec());
    // The line being entered gave way to rows 1 and 2; row 3 has no width.
    EXPECT_EQ(rows(QStringLiteral("SELECT ACIKLAMA, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)), "
                                  "CAST(ISK1 AS NUMERIC(18,2)), CAST(X AS NUMERIC(18,2)), CAST(Y AS NUMERIC(18,2)), "
                                  "CAST(COALESCE(Z, 0) AS NUMERIC(18,2)), CAST(OZEL_MALIYET AS NUMERIC(18,2)) "
                                  "FROM SIPARIS_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"2 * 3 * 0.5 * Mavi|4.00|55.00|5.00|2.00|3.00|0.50|30.00",
                                        "1 * 1 *  *|1.00|22.00|5.00|1.00|1.00|0.00|0.00"}));
}

} // namespace
} // namespace darvo::test
