// The invoice reports over a real firm database, with a handful of invoices
// whose figures are worked out by hand: the list's order and whole days,
// the VAT status with a sales return, the salesperson analysis's discount,
// the invoiced-stock inventory in TEMP (main units, the "more bought than
// sold" tick, one connection's rows each), the ÖTV view; the monthly
// analyses' print-outs over TEMP rows; the criteria windows and the
// "Eksik Tarih" refusal.

#include "stock/StockFirm.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "core/DateEntry.h"
#include "db/Connection.h"
#include "invoices/FaturaRaporDokumleri.h"
#include "invoices/FaturaRaporlari.h"
#include "invoices/forms/TF_Fatura_Kriter.h"
#include "invoices/forms/TF_Fatura_Kriter_1.h"
#include "invoices/forms/TF_Stok_Otv_Kriter.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace darvo::test {
namespace {

using invoices::FaturaRaporTuru;
using invoices::FaturaStokRaporTuru;

QDateTime an(int gun, int saat, int dakika = 0)
{
    return QDateTime(QDate(2026, 3, gun), QTime(saat, dakika));
}

class InvoiceReportsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'DENEME', PBIRIMI = 'TL'"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01', 'Çağdaş Kırtasiye')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('320.01', 'Bora Yapı')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, AKTIF) "
                            "VALUES (0, 'P7', 'Ayşe', 'Öztürk', 1000, 1)"));
        for (const char* s : {"A", "B", "C", "D"})
            addStock(QString::fromLatin1(s));
    }

    struct Fatura {
        int tip = 2;
        qint64 no = 1;
        QDateTime tarih = an(10, 10);
        int iade = 0;
        QString cari = QStringLiteral("120.01");
        QVariant personel;
        const char* isk1 = "0"; // the invoice's own discount, %
    };
    qint64 fatura(const Fatura& f) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI, IADE, "
                                         "PERSONEL, ISK1) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {f.tip, f.no, f.cari, f.tarih, f.tarih.addDays(30), f.iade, f.personel,
                           QString::fromLatin1(f.isk1)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A stock line: quantity in unit `birim` (0 the main unit, 4 the box of 12).
    void satir(qint64 f, const QString& stok, const char* miktar, const char* fiyat, const char* isk1 = "0",
               int birim = 0) const
    {
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, DEPONO, "
                            "PARABIRIMI) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
             {f, stok, birim, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), QString::fromLatin1(isk1)});
    }

    // A source's rows as "a|b" of the fields given; numbers without
    // trailing zeros.
    static std::vector<std::string> kaynak(const report::SourcePtr& s, const QStringList& alanlar)
    {
        std::vector<std::string> out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& a : alanlar) {
                const QVariant v = s->value(i, a);
                QString t = v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
                if (v.typeId() == QMetaType::QDateTime) {
                    t = v.toDateTime().toString(QStringLiteral("dd.HH:mm"));
                } else if (t.contains(QLatin1Char('.')) && Decimal::parse(t)) {
                    while (t.endsWith(QLatin1Char('0')))
                        t.chop(1);
                    if (t.endsWith(QLatin1Char('.')))
                        t.chop(1);
                }
                h << t;
            }
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    report::SourcePtr satirlar(const invoices::RaporSorgusu& q) const
    {
        return report::TableSource::fromCondition(m_db, q.sql, q.kosul);
    }
    std::vector<std::string> liste(const report::Criteria& k, FaturaRaporTuru tur, const QStringList& alanlar) const
    {
        return kaynak(satirlar(invoices::faturaRaporSorgusu(tur, k)), alanlar);
    }
    std::vector<std::string> envanter(const report::Criteria& k, const QSqlDatabase& db) const
    {
        invoices::faturaliStokEnvanteriniYaz(db, k);
        return kaynak(report::TableSource::fromSql(db, invoices::envanterSatirlariSql()),
                      {QStringLiteral("STOKKODU"), QStringLiteral("GIRIS"), QStringLiteral("CIKIS"),
                       QStringLiteral("KALAN"), QStringLiteral("TUTAR")});
    }
};

// A print-out in the preview, for a person to look at.
void onizlemeResmi(const report::Report& r, const QString& ad)
{
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, ad);
}

// With no criteria every invoice is listed by date and number; a one-day
// range holds the whole day and nothing of the next; the number and amount
// limits are bound values.
TEST_F(InvoiceReportsTest, ListOrderAndWholeDays)
{
    fatura({.tip = 1, .no = 7, .tarih = an(11, 0)});
    fatura({.no = 3, .tarih = an(10, 23, 59)});
    fatura({.no = 2, .tarih = an(10, 8)});
    fatura({.no = 9, .tarih = an(9, 12)});
    const QStringList alanlar{QStringLiteral("FATNO"), QStringLiteral("TARIH")};

    report::Criteria k;
    EXPECT_EQ(liste(k, FaturaRaporTuru::Liste, alanlar),
              (std::vector<std::string>{"A9|09.12:00", "A2|10.08:00", "A3|10.23:59", "A7|11.00:00"}));

    k.set(QStringLiteral("tarih"), true);
    k.set(QStringLiteral("tarih.from"), QDate(2026, 3, 10));
    k.set(QStringLiteral("tarih.to"), QDate(2026, 3, 10));
    EXPECT_EQ(liste(k, FaturaRaporTuru::Liste, alanlar), (std::vector<std::string>{"A2|10.08:00", "A3|10.23:59"}));

    report::Criteria n;
    n.set(QStringLiteral("fatNo.from"), QStringLiteral("A3' OR '1'='1"));
    EXPECT_EQ(liste(n, FaturaRaporTuru::Liste, alanlar), (std::vector<std::string>{"A9|09.12:00", "A7|11.00:00"}));
    n = {};
    n.set(QStringLiteral("tur"), 1);
    EXPECT_EQ(liste(n, FaturaRaporTuru::Liste, alanlar), (std::vector<std::string>{"A7|11.00:00"}));
}

// Purchase VAT 250, sales VAT 200 less a sales return's 20: the sums keep
// the return on its own side and the closing line carries over −70.
TEST_F(InvoiceReportsTest, VatStatusCountsReturnsAgainstTheirSide)
{
    satir(fatura({.tip = 1, .no = 1, .cari = QStringLiteral("320.01")}), QStringLiteral("A"), "1", "1250");
    satir(fatura({.no = 2}), QStringLiteral("A"), "1", "1000");
    satir(fatura({.no = 3, .iade = 1}), QStringLiteral("A"), "1", "100");

    const auto rows = satirlar(invoices::faturaRaporSorgusu(FaturaRaporTuru::KdvDurum, {}));
    EXPECT_EQ(kaynak(rows, {QStringLiteral("FATNO"), QStringLiteral("ALIS_KDV"), QStringLiteral("SATIS_KDV"),
                            QStringLiteral("SATIS_MATRAH")}),
              (std::vector<std::string>{"A1|250|0|0", "A2|0|200|1000", "A3|0|-20|-100"}));

    const QString metin = raporMetni(invoices::faturaRaporDokumu(denemeFirmasi(), FaturaRaporTuru::KdvDurum, rows));
    EXPECT_TRUE(metin.contains(QStringLiteral("DEVREDEN KDV :  -70.00"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("İADE"))) << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("ÖDENECEK KDV")));

    // Without the purchase the sales VAT is payable.
    report::Criteria k;
    k.set(QStringLiteral("tur"), 2);
    const QString satis = raporMetni(invoices::faturaRaporDokumu(
        denemeFirmasi(), FaturaRaporTuru::KdvDurum, satirlar(invoices::faturaRaporSorgusu(FaturaRaporTuru::KdvDurum, k))));
    EXPECT_TRUE(satis.contains(QStringLiteral("ÖDENECEK KDV :  180.00"))) << satis.toStdString();
}

// The salesperson analysis: 1 × 200 with 10 % off the line and 5 % off the
// invoice: line discount 20.00, invoice discount 9.00 (5 % of 180), İSKONTO
// 29.00; base 171.00, VAT 34.20.
TEST_F(InvoiceReportsTest, SalespersonAnalysisDiscountIsTheStoredAmounts)
{
    satir(fatura({.no = 4, .personel = QStringLiteral("P7"), .isk1 = "5"}), QStringLiteral("A"), "1", "200", "10");
    report::Criteria k;
    k.set(QStringLiteral("personel"), QStringLiteral("P7"));
    const auto rows = satirlar(invoices::faturaRaporSorgusu(FaturaRaporTuru::Personel, k));
    EXPECT_EQ(kaynak(rows, {QStringLiteral("PERSONELAD"), QStringLiteral("ARATOPLAM"), QStringLiteral("ISKONTO"),
                            QStringLiteral("KDVMATRAHI"), QStringLiteral("KDVTUTARI")}),
              (std::vector<std::string>{"Ayşe Öztürk|200|29|171|34.2"}));
    const QString metin = raporMetni(invoices::faturaRaporDokumu(denemeFirmasi(), FaturaRaporTuru::Personel, rows));
    EXPECT_TRUE(metin.contains(QStringLiteral("PERSONEL FATURA ANALİZ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("29.00")));
    k.set(QStringLiteral("personel"), QStringLiteral("P8"));
    EXPECT_TRUE(liste(k, FaturaRaporTuru::Personel, {QStringLiteral("FATNO")}).empty());
}

// A bought 5 and one box of 12, sold 2; B bought and sold 3; C bought 1,
// sold 4; D has no invoice; a returned sale of A takes back from the sold.
// With "Miktarı Sıfırdan Büyük Olanlar" only A is left.
TEST_F(InvoiceReportsTest, InventoryInTempWithAndWithoutPositiveOnly)
{
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = '2.5' WHERE STOKKODU = 'A'"));
    const qint64 alis = fatura({.tip = 1, .no = 1, .cari = QStringLiteral("320.01")});
    satir(alis, QStringLiteral("A"), "5", "2");
    satir(alis, QStringLiteral("A"), "1", "24", "0", 4);
    satir(alis, QStringLiteral("B"), "3", "1");
    satir(alis, QStringLiteral("C"), "1", "1");
    const qint64 satis = fatura({.no = 2});
    satir(satis, QStringLiteral("A"), "3", "5");
    satir(satis, QStringLiteral("B"), "3", "5");
    satir(satis, QStringLiteral("C"), "4", "5");
    satir(fatura({.no = 3, .iade = 1}), QStringLiteral("A"), "1", "5");

    report::Criteria k;
    EXPECT_EQ(envanter(k, m_db),
              (std::vector<std::string>{"A|17|2|15|37.5", "B|3|3|0|0", "C|1|4|-3|0", "D|0|0|0|0"}));
    k.set(QStringLiteral("pozitif"), true);
    EXPECT_EQ(envanter(k, m_db), (std::vector<std::string>{"A|17|2|15|37.5"}));

    // The invoices' criteria narrow the movements, the stock range the stocks.
    report::Criteria sadeceAlis;
    sadeceAlis.set(QStringLiteral("tur"), 1);
    sadeceAlis.set(QStringLiteral("stok.from"), QStringLiteral("B"));
    sadeceAlis.set(QStringLiteral("stok.to"), QStringLiteral("C"));
    EXPECT_EQ(envanter(sadeceAlis, m_db), (std::vector<std::string>{"B|3|0|3|0", "C|1|0|1|0"}));

    const QString metin = raporMetni(invoices::faturaStokMizanDokumu(
        denemeFirmasi(), FaturaStokRaporTuru::Envanter,
        report::TableSource::fromSql(m_db, invoices::envanterSatirlariSql()), QString()));
    EXPECT_TRUE(metin.contains(QStringLiteral("FATURALI STOK ENVANTER DURUM RAPORU")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Listelenen Kayıt Sayısı : 2")));
}

// Two workstations run the inventory at once: each prints its own rows.
TEST_F(InvoiceReportsTest, EachConnectionPrintsItsOwnInventory)
{
    const qint64 alis = fatura({.tip = 1, .no = 1, .cari = QStringLiteral("320.01")});
    satir(alis, QStringLiteral("A"), "2", "1");
    satir(alis, QStringLiteral("B"), "3", "1");
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    {
    const QSqlDatabase ikinci = Connection::open(QStringLiteral("invoice-reports-2"), p);

    report::Criteria a;
    a.set(QStringLiteral("stok.from"), QStringLiteral("A"));
    a.set(QStringLiteral("stok.to"), QStringLiteral("A"));
    report::Criteria b;
    b.set(QStringLiteral("stok.from"), QStringLiteral("B"));
    b.set(QStringLiteral("stok.to"), QStringLiteral("B"));
    invoices::faturaliStokEnvanteriniYaz(m_db, a);
    invoices::faturaliStokEnvanteriniYaz(ikinci, b);
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("KALAN")};
    EXPECT_EQ(kaynak(report::TableSource::fromSql(m_db, invoices::envanterSatirlariSql()), alanlar),
              (std::vector<std::string>{"A|2"}));
    EXPECT_EQ(kaynak(report::TableSource::fromSql(ikinci, invoices::envanterSatirlariSql()), alanlar),
              (std::vector<std::string>{"B|3"}));
    }
    Connection::close(QStringLiteral("invoice-reports-2"));
}

// 2 × 100 of a stock with 25 % ÖTV: one row with ÖTV 50.00, the quantity
// also in boxes of 12; the return choice compares the view's IADE 0/1.
TEST_F(InvoiceReportsTest, SpecialTaxRows)
{
    exec(QStringLiteral("UPDATE STOK SET OTVTIPI = 2, OTVORAN = 25 WHERE STOKKODU = 'A'"));
    const qint64 f = fatura({.no = 5});
    satir(f, QStringLiteral("A"), "2", "100");
    satir(f, QStringLiteral("B"), "1", "100");
    const QStringList alanlar{QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR1"), QStringLiteral("MIKTAR2"),
                              QStringLiteral("OTVORAN"), QStringLiteral("OTVTUTAR"), QStringLiteral("IADE")};
    report::Criteria k;
    EXPECT_EQ(kaynak(satirlar(invoices::otvSorgusu(k)), alanlar), (std::vector<std::string>{"A|2|0.1667|25|50|0"}));
    k.set(QStringLiteral("iade"), 1);
    EXPECT_EQ(kaynak(satirlar(invoices::otvSorgusu(k)), alanlar).size(), 1u);
    k.set(QStringLiteral("iade"), 2);
    EXPECT_TRUE(kaynak(satirlar(invoices::otvSorgusu(k)), alanlar).empty());
    k.set(QStringLiteral("iade"), 0);
    k.set(QStringLiteral("tur"), 1);
    EXPECT_TRUE(kaynak(satirlar(invoices::otvSorgusu(k)), alanlar).empty());

    const QString metin = raporMetni(invoices::otvDokumu(denemeFirmasi(), invoices::otvBasligi(2), true,
                                                         satirlar(invoices::otvSorgusu({}))));
    for (const char* s : {"ÖTV DURUM ANALİZ SATIŞ", "Cari Adı", "Listenen Kayıt Sayısı : 1", "50.00"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
}

// The monthly VAT status over TEMP rows: a negative payable prints 0.00, the
// row "TOPLAMLAR" prints bold on silver and the months plain.
TEST_F(InvoiceReportsTest, MonthlyVatStatusPrintOut)
{
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17, ALAN18) "
                        "VALUES (' OCAK ', 1000, 200, 1200, 2000, 400, 2400, 0, -200)"));
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17, ALAN18) "
                        "VALUES (' ŞUBAT ', 3000, 600, 3600, 1000, 200, 1200, 200, 200)"));
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17, ALAN18) "
                        "VALUES ('TOPLAMLAR', 4000, 800, 4800, 3000, 600, 3600, NULL, 200)"));
    onizlemeResmi(invoices::faturaDurumRaporu(m_db), QStringLiteral("aylara-gore-fatura-durum.png"));
    const report::RenderedDocument doc = report::layout(invoices::faturaDurumRaporu(m_db));
    ASSERT_EQ(doc.pageCount(), 1);
    const report::RenderedPage& p = doc.pages[0];
    QStringList satirlar;
    for (const report::RenderedBand& b : p.bands) {
        if (b.kind != report::BandKind::Detail)
            continue;
        QStringList hucreler;
        bool kalin = true, ince = true, gumus = true;
        for (int i = b.first; i < b.first + b.count; ++i) {
            const report::TextStyle& s = doc.styles[p.items[i].style];
            hucreler << doc.textOf(p.items[i]);
            kalin = kalin && s.bold;
            ince = ince && !s.bold;
            gumus = gumus && s.background == 0xFFC0C0C0u;
        }
        satirlar << hucreler.join(QLatin1Char('|')) + (kalin && gumus ? QStringLiteral(" [kalın]") : ince ? QString() : QStringLiteral(" [karışık]"));
    }
    EXPECT_EQ(satirlar.join(QLatin1Char('\n')).toStdString(),
              " OCAK |1,000.00|200.00|1,200.00|2,000.00|400.00|2,400.00|0.00|0.00\n"
              " ŞUBAT |3,000.00|600.00|3,600.00|1,000.00|200.00|1,200.00|200.00|200.00\n"
              "TOPLAMLAR|4,000.00|800.00|4,800.00|3,000.00|600.00|3,600.00||200.00 [kalın]");
}

// The profitability's "ALT TOPLAMLAR": every column summed, and the year's
// percentage from the year's sums (net 150 on a cost of 600 is 25 %), not
// the months' 50 + 0.
TEST_F(InvoiceReportsTest, MonthlyProfitabilityTotals)
{
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17) "
                        "VALUES ('OCAK', 500, 200, 0, 0, 200, 50, 100)"));
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17) "
                        "VALUES ('ŞUBAT', 450, 400, 0, 0, 0, 12.5, 50)"));
    onizlemeResmi(invoices::aylaraGoreSatisRaporu(m_db, QStringLiteral("2026 YILI ANALİZ")),
                  QStringLiteral("aylara-gore-karlilik.png"));
    const QString metin = raporMetni(invoices::aylaraGoreSatisRaporu(m_db, QStringLiteral("2026 YILI ANALİZ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("2026 YILI ANALİZ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("ALT TOPLAMLAR 950.00 600.00 350.00 0.00 0.00 200.00 200.00 %  25 150.00")))
        << metin.toStdString();
    EXPECT_EQ(invoices::netKarYuzdesi(Decimal(0), Decimal(0), Decimal(0), Decimal(-5)), Decimal(0));
    EXPECT_EQ(invoices::netKarYuzdesi(Decimal(10), Decimal(0), Decimal(0), Decimal(10)), Decimal(100));

    // The firm's position: three months to a row, each with its total.
    exec(QStringLiteral("DELETE FROM TEMP"));
    for (const char* ay : {"OCAK 2026 MİZAN DURUM", "ŞUBAT 2026 MİZAN DURUM", "MART 2026 MİZAN DURUM",
                           "NİSAN 2026 MİZAN DURUM"})
        exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17, ALAN18, "
                            "ALAN19, ALAN20) VALUES (?, 1, 2, 3, 4, 5, -6, 7, 0, 9, 10)"),
             {QString::fromUtf8(ay)});
    onizlemeResmi(invoices::aylaraGoreMaliDurumRaporu(m_db, QStringLiteral("2026 MİZAN")),
                  QStringLiteral("aylara-gore-mali-durum.png"));
    const QString mali = raporMetni(invoices::aylaraGoreMaliDurumRaporu(m_db, QStringLiteral("2026 MİZAN")));
    EXPECT_EQ(mali.count(QStringLiteral("BANKA FİRMA VİZA")), 4) << mali.toStdString();
    EXPECT_TRUE(mali.contains(QStringLiteral("OCAK 2026 MİZAN DURUM 35.00 ŞUBAT 2026 MİZAN DURUM 35.00 MART 2026 MİZAN DURUM 35.00")))
        << mali.toStdString();
}

// The windows: the amount limits only on the plain list, the invoice date
// ticked from the month's first day, the inventory's tick only on kind 2;
// a ticked date box without a date refuses with "Eksik Tarih".
TEST_F(InvoiceReportsTest, CriteriaWindows)
{
    for (int tur : {0, 1, 2, 5}) {
        CriteriaDialog w(faturaKriterRaporu(FaturaRaporTuru(tur)), m_db);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Fatura Kriter"));
        EXPECT_EQ(bool(w.control<QLineEdit>(QStringLiteral("tutar"), CriteriaDialog::From)), tur == 0) << tur;
        auto* tarih = w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle);
        ASSERT_TRUE(tarih);
        EXPECT_TRUE(tarih->isChecked());
        const QDate bugun = QDate::currentDate();
        EXPECT_EQ(w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->date(),
                  QDate(bugun.year(), bugun.month(), 1));
        if (tur == 0) {
            w.resize(1366, 768);
            saveShot(&w, QStringLiteral("fatura-kriter-0.png"));
        }
    }
    for (int tur : {1, 2}) {
        CriteriaDialog w(faturaKriter1Raporu(FaturaStokRaporTuru(tur)), m_db);
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("pozitif"))), tur == 2);
        EXPECT_FALSE(w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->isChecked());
        w.resize(1366, 768);
        saveShot(&w, QStringLiteral("fatura-kriter-1-%1.png").arg(tur));
    }
    {
        CriteriaDialog w(stokOtvKriterRaporu(), m_db);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ÖTV Kriter "));
        EXPECT_TRUE(w.control<QCheckBox>(QStringLiteral("yatay")));
        w.resize(1366, 768);
        saveShot(&w, QStringLiteral("stok-otv-kriter.png"));
    }

    // A ticked date range with an empty end: told, nothing built.
    CriteriaDialog w(faturaKriterRaporu(FaturaRaporTuru::Liste), m_db);
    w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(zeroDate());
    MessageRecorder mesajlar;
    EXPECT_FALSE(w.build());
    ASSERT_EQ(mesajlar.shown.size(), 1);
    EXPECT_EQ(mesajlar.shown[0].baslik, QStringLiteral("Eksik Tarih"));
    EXPECT_EQ(mesajlar.shown[0].mesaj, QStringLiteral("Fatura Tarihi kıstasını seçiyorsanız lütfen başlangıç ve bitiş "
                                                      "tarihialanlarına geçerli bir tarih giriniz !"));
    // Unticked, the same dates are no criterion.
    w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->setChecked(false);
    EXPECT_TRUE(w.build());
    EXPECT_EQ(mesajlar.shown.size(), 1);
}

// One print-out of each dialog, looked at in the preview.
TEST_F(InvoiceReportsTest, PreviewPictures)
{
    exec(QStringLiteral("UPDATE STOK SET OTVTIPI = 2, OTVORAN = 25 WHERE STOKKODU = 'A'"));
    satir(fatura({.tip = 1, .no = 1, .cari = QStringLiteral("320.01")}), QStringLiteral("A"), "4", "100");
    satir(fatura({.no = 2, .personel = QStringLiteral("P7")}), QStringLiteral("A"), "2", "150", "10");
    const auto resim = &onizlemeResmi;
    report::Criteria c;
    resim(invoices::faturaRaporu(m_db, FaturaRaporTuru::KdvDurum, c), QStringLiteral("fatura-kdv-durum.png"));
    resim(invoices::faturaRaporu(m_db, FaturaRaporTuru::Liste, c), QStringLiteral("fatura-liste.png"));
    resim(invoices::faturaStokRaporu(m_db, FaturaStokRaporTuru::Hareket, c), QStringLiteral("fatura-stok-hareket.png"));
    // The movements' lira total at the page's foot: 400.00 + 270.00 (2 × 150
    // less 10 %), with the firm's currency.
    const QString hareket = raporMetni(invoices::faturaStokRaporu(m_db, FaturaStokRaporTuru::Hareket, c));
    EXPECT_TRUE(hareket.contains(QStringLiteral("Toplam Tutar : 670.00 TL"))) << hareket.toStdString();
    EXPECT_TRUE(hareket.contains(QStringLiteral("% 10 % 0 135.00 270.00 TL"))) << hareket.toStdString();
    resim(invoices::otvRaporu(m_db, c), QStringLiteral("otv-liste.png"));
    const auto rows = satirlar(invoices::faturaRaporSorgusu(FaturaRaporTuru::Liste, {}));
    EXPECT_EQ(rows->rowCount(), 2);
}

} // namespace
} // namespace darvo::test
