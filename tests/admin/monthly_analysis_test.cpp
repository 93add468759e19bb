// The main window's monthly analyses over a hand-computed year: the rows
// they store in TEMP, the refusals before TEMP is touched, every source read
// through an index, the year picker and the chart window with its print.

#include "admin/AylikAnalizler.h"
#include "admin/forms/AylikAnalizGrafigi.h"
#include "admin/forms/TFormYilSec.h"
#include "db/fbsql/FbApi.h"
#include "ui/report/TF_Yazdir.h"

#include "support/FirmTest.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

using admin::AylikAnaliz;

QDateTime zaman(int y, int m, int d, int h = 12, int dk = 0, int sn = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, dk, sn));
}

class MonthlyAnalysisTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // The rows are written as the documents' triggers would leave them,
        // amounts chosen by hand: the triggers stay out of it.
        QSqlQuery q = run(QStringLiteral(
            "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
            "RDB$RELATION_NAME IN ('FATURA', 'STOK_HAREKET', 'GELIR_HAREKET', 'GIDER_HAREKET', 'PERSONEL_HAREKET', "
            "'CARI_HAREKET', 'KASA', 'KASA_HAREKET', 'BANKA_HAREKET', 'CEKLER_ALINAN', 'CEKLER_VERILEN', 'BANKA_VISA')"));
        QStringList adlar;
        while (q.next())
            adlar << q.value(0).toString();
        q = QSqlQuery();
        for (const QString& ad : adlar)
            exec(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(ad));
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, DEVREDEN_KDV = 50"));
    }

    qint64 no() { return ++m_no; }

    void fatura(int tip, const QDateTime& t, const char* matrah, const char* kdv, const char* toplam)
    {
        const qint64 n = no();
        exec(QStringLiteral("INSERT INTO FATURA (INDEXNO, TIP, FATNOSOL, FATNOSAG, FATNO, CARIKOD, TARIH, KDVMATRAHI, "
                            "KDVTUTARI, GENELTOPLAM) VALUES (?, ?, 'A', ?, 'A' || ?, 'C1', ?, ?, ?, ?)"),
             {n, tip, n, n, t, QString::fromLatin1(matrah), QString::fromLatin1(kdv), QString::fromLatin1(toplam)});
    }
    struct Hareket {
        int tipi = 2;
        int islemTuru = 1;
        int kar = 1;
        const char* miktar = "1";
        const char* fiyat = "0";
        const char* ort = "0";
        const char* son = "0";
        const char* fifo = "0";
    };
    void stok(const QDateTime& t, const Hareket& h)
    {
        exec(QStringLiteral("INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, TIPI, ISLEMTURU, KAR, TARIH, MIKTAR, FIYAT, "
                            "TL_FIYAT, TL_TUTAR, MALIYETORT, SONMALIYET, MALIYETFIFO) "
                            "VALUES (?, 'S1', ?, ?, ?, ?, ?, ?, ?, MIKTAR_CARP_FIYAT(?, ?), ?, ?, ?)"),
             {no(), h.tipi, h.islemTuru, h.kar, t, QString::fromLatin1(h.miktar), QString::fromLatin1(h.fiyat),
              QString::fromLatin1(h.fiyat), QString::fromLatin1(h.miktar), QString::fromLatin1(h.fiyat),
              QString::fromLatin1(h.ort), QString::fromLatin1(h.son), QString::fromLatin1(h.fifo)});
    }
    void tutar(const char* tablo, const QDateTime& t, const char* tutar)
    {
        exec(QStringLiteral("INSERT INTO %1 (INDEXNO, TARIH, TUTAR) VALUES (?, ?, ?)").arg(QLatin1String(tablo)),
             {no(), t, QString::fromLatin1(tutar)});
    }
    // PERSONEL_HAREKET, CARI_HAREKET, KASA_HAREKET, BANKA_HAREKET.
    void borcAlacak(const char* tablo, const char* kodAlani, const char* kod, const QDateTime& t, const char* borc,
                    const char* alacak, int tipi = 1)
    {
        exec(QStringLiteral("INSERT INTO %1 (INDEXNO, %2, TARIHSAAT, TIPI, BORC, ALACAK) VALUES (?, ?, ?, ?, ?, ?)")
                 .arg(QLatin1String(tablo), QLatin1String(kodAlani)),
             {no(), QString::fromLatin1(kod), t, tipi, QString::fromLatin1(borc), QString::fromLatin1(alacak)});
    }

    // The invoices of the year 2026 (DEVREDEN_KDV 50): none in January, a
    // negative payable in February carried into March, nothing from April
    // to November, December up to its last second; one invoice on each side
    // of the year.
    void faturalar()
    {
        fatura(2, zaman(2025, 12, 31, 23, 59, 59), "9000", "1800", "10800");
        fatura(1, zaman(2026, 2, 3), "1000", "200", "1200");
        fatura(2, zaman(2026, 2, 10), "500", "100", "600");
        fatura(2, zaman(2026, 3, 1, 0, 0), "1000", "200", "1200");
        fatura(1, zaman(2026, 12, 1, 0, 0), "500", "100", "600");
        fatura(2, zaman(2026, 12, 31, 23, 59, 59), "2000", "400", "2400");
        fatura(2, zaman(2027, 1, 1, 0, 0), "7000", "1400", "8400");
    }

    // Sales, costs, income, expenses and personnel of 2026.
    void karlilikHareketleri()
    {
        // January: an invoice exit and a stock slip exit count; an exit
        // not for profit, one of another kind and an entry do not.
        stok(zaman(2026, 1, 5), {.miktar = "2", .fiyat = "150", .ort = "100", .son = "110", .fifo = "90"});
        stok(zaman(2026, 1, 6), {.islemTuru = 2, .fiyat = "100", .ort = "50", .son = "60", .fifo = "40"});
        stok(zaman(2026, 1, 7), {.kar = 0, .miktar = "5", .fiyat = "1000", .ort = "10"});
        stok(zaman(2026, 1, 8), {.islemTuru = 3, .fiyat = "1000", .ort = "7"});
        stok(zaman(2026, 1, 9), {.tipi = 1, .miktar = "10", .fiyat = "100", .ort = "100"});
        tutar("GELIR_HAREKET", zaman(2026, 1, 10), "100");
        tutar("GIDER_HAREKET", zaman(2026, 1, 11), "50");
        borcAlacak("PERSONEL_HAREKET", "PERSONELKODU", "P1", zaman(2026, 1, 12), "100", "0", 1);
        borcAlacak("PERSONEL_HAREKET", "PERSONELKODU", "P1", zaman(2026, 1, 13), "999", "0", 2);
        // February: a sale without cost.
        stok(zaman(2026, 2, 1), {.fiyat = "80"});
        // April: an expense alone.
        tutar("GIDER_HAREKET", zaman(2026, 4, 30, 23, 59), "30");
        // December's last hour counts, the next year's first does not.
        stok(zaman(2026, 12, 31, 23), {.fiyat = "10", .ort = "4", .son = "4", .fifo = "4"});
        stok(zaman(2027, 1, 1, 0, 0), {.fiyat = "500", .ort = "1"});
        tutar("GELIR_HAREKET", zaman(2025, 12, 31, 23, 59), "777");
    }

    // TEMP's rows as "ALAN1|ALAN11|...|ALAN<son>", amounts to two places.
    std::vector<std::string> temp(int son)
    {
        QStringList kolonlar{QStringLiteral("ALAN1")};
        for (int a = 11; a <= son; ++a)
            kolonlar << QStringLiteral("CAST(ALAN%1 AS NUMERIC(18, 2))").arg(a);
        return rows(QStringLiteral("SELECT %1 FROM TEMP ORDER BY INDEXNO").arg(kolonlar.join(QStringLiteral(", "))));
    }

    void analiz(AylikAnaliz tur, int yil = 2026) { admin::tempeYaz(m_db, admin::aylikAnaliz(m_db, tur, yil)); }

    qint64 m_no = 0;
};

// Invoice status: DEVREDEN_KDV carried into the first month with an
// invoice (February), February's negative payable carried into March, the
// totals row summing only the positive payables; December's bounds take its
// last second and leave the next year's first day out.
TEST_F(MonthlyAnalysisTest, VatStatusOfAHandComputedYear)
{
    faturalar();
    analiz(AylikAnaliz::FaturaDurum);
    // rows() trims: the blanks around the month names are checked below.
    std::vector<std::string> beklenen{
        "OCAK|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
        "ŞUBAT|500.00|100.00|600.00|1000.00|200.00|1200.00|50.00|-150.00",
        "MART|1000.00|200.00|1200.00|0.00|0.00|0.00|150.00|50.00",
    };
    for (const char* ay : {"NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM"})
        beklenen.push_back(std::string(ay) + "|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    beklenen.push_back("ARALIK|2000.00|400.00|2400.00|500.00|100.00|600.00|0.00|300.00");
    beklenen.push_back("TOPLAMLAR|3500.00|700.00|4200.00|1500.00|300.00|1800.00|<null>|350.00");
    EXPECT_EQ(temp(18), beklenen);
    EXPECT_EQ(rows(QStringLiteral("SELECT '[' || ALAN1 || ']' FROM TEMP WHERE INDEXNO = (SELECT MIN(INDEXNO) FROM TEMP)")),
              std::vector<std::string>{"[ OCAK ]"});

    // A year without any invoice never uses DEVREDEN_KDV; one whose first
    // invoice is in December carries it there alone.
    analiz(AylikAnaliz::FaturaDurum, 2024);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), CAST(SUM(ALAN17) AS NUMERIC(18, 2)), "
                                 "CAST(SUM(ALAN18) AS NUMERIC(18, 2)) FROM TEMP")),
              "13|0.00|0.00");
    exec(QStringLiteral("DELETE FROM FATURA WHERE TARIH < ?"), {zaman(2026, 12, 1, 0, 0)});
    analiz(AylikAnaliz::FaturaDurum);
    EXPECT_EQ(temp(18)[10], "KASIM|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(temp(18)[11], "ARALIK|2000.00|400.00|2400.00|500.00|100.00|600.00|50.00|250.00");
}

// Profitability at each cost: sales and cost of the exits for profit of
// invoices and stock slips, income, expenses, personnel debts of kind 1;
// the percentage 100 without a cost, 0 without a gross result.
TEST_F(MonthlyAnalysisTest, ProfitabilityAtEachCost)
{
    karlilikHareketleri();
    const std::string bos = "|0.00|0.00|0.00|0.00|0.00|0.00|0.00";
    const struct {
        AylikAnaliz tur;
        const char* ocak;
    } durumlar[] = {
        // net = 400 - cost + 100 - (50 + 100); % = net * 100 / cost
        {AylikAnaliz::KarlilikOrtalama, "OCAK|400.00|250.00|100.00|50.00|100.00|40.00|100.00"},
        {AylikAnaliz::KarlilikSon, "OCAK|400.00|280.00|100.00|50.00|100.00|25.00|70.00"},
        {AylikAnaliz::KarlilikFifo, "OCAK|400.00|220.00|100.00|50.00|100.00|59.09|130.00"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(int(d.tur));
        analiz(d.tur);
        const std::vector<std::string> t = temp(17);
        ASSERT_EQ(t.size(), 12u);
        EXPECT_EQ(t[0], d.ocak);
        EXPECT_EQ(t[1], "ŞUBAT|80.00|0.00|0.00|0.00|0.00|100.00|80.00");
        EXPECT_EQ(t[2], "MART" + bos);
        EXPECT_EQ(t[3], "NİSAN|0.00|0.00|0.00|30.00|0.00|0.00|-30.00");
        EXPECT_EQ(t[11], "ARALIK|10.00|4.00|0.00|0.00|0.00|150.00|6.00");
    }
}

// The firm position: movements by their month, stock in minus out at
// average cost, lira cash boxes only, cheques and card receipts by due
// month and state, own cheques negated.
TEST_F(MonthlyAnalysisTest, FirmPositionTakesStockInMinusOut)
{
    karlilikHareketleri();
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, TIPI, PBIRIMI) VALUES ('TL', 0, 0)"));
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, TIPI, PBIRIMI) VALUES ('USD', 0, 1)"));
    borcAlacak("KASA_HAREKET", "KASAKODU", "TL", zaman(2026, 1, 2), "100", "30");
    borcAlacak("KASA_HAREKET", "KASAKODU", "USD", zaman(2026, 1, 2), "1000", "0");
    borcAlacak("CARI_HAREKET", "CARIKOD", "C1", zaman(2026, 3, 31, 23, 59), "500", "200");
    borcAlacak("CARI_HAREKET", "CARIKOD", "C1", zaman(2026, 4, 1, 0, 0), "0", "40");
    borcAlacak("BANKA_HAREKET", "BANKAKODU", "B1", zaman(2026, 5, 5), "1000", "250");
    const auto cek = [this](const char* tablo, const QDate& vade, int durum, const char* tutar) {
        const QString sql = QLatin1String(tablo) == QLatin1String("CEKLER_ALINAN")
            ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, VADE, CEKDURUMU, TUTAR) VALUES (?, ?, ?, ?, ?)")
            : QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, VADE, CEKDURUMU, TUTAR) VALUES (?, ?, ?, ?)");
        const qint64 n = no();
        QVariantList v{QStringLiteral("C%1").arg(n), vade, durum, QString::fromLatin1(tutar)};
        if (QLatin1String(tablo) == QLatin1String("CEKLER_ALINAN"))
            v.prepend(n);
        exec(sql, v);
    };
    cek("CEKLER_ALINAN", QDate(2026, 6, 15), 0, "400");
    cek("CEKLER_ALINAN", QDate(2026, 6, 20), 3, "300");
    cek("CEKLER_ALINAN", QDate(2026, 6, 21), 1, "999");
    cek("CEKLER_ALINAN", QDate(2027, 1, 1), 0, "999");
    cek("CEKLER_VERILEN", QDate(2026, 12, 31), 0, "250");
    cek("CEKLER_VERILEN", QDate(2026, 12, 30), 2, "999");
    for (const auto& [durum, tutar] : {std::pair{0, "120"}, std::pair{1, "999"}})
        exec(QStringLiteral("INSERT INTO BANKA_VISA (INDEXNO, BANKAKODU, PORTFOYNO, VADE, DURUMU, TUTAR) "
                            "VALUES (?, 'B1', ?, ?, ?, ?)"),
             {no(), m_no, QDate(2026, 7, 1), durum, QString::fromLatin1(tutar)});

    analiz(AylikAnaliz::FirmaMali);
    const std::vector<std::string> t = temp(20);
    ASSERT_EQ(t.size(), 12u);
    // January: personnel 100 + 999; stock 10 × 100 in, 2 × 100 + 50 + 5 × 10
    // + 7 out; cash 100 - 30 in the lira box.
    EXPECT_EQ(t[0], "OCAK 2026 MİZAN DURUM|0.00|1099.00|693.00|70.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(t[1], "ŞUBAT 2026 MİZAN DURUM|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(t[2], "MART 2026 MİZAN DURUM|300.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(t[3], "NİSAN 2026 MİZAN DURUM|-40.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(t[4], "MAYIS 2026 MİZAN DURUM|0.00|0.00|0.00|0.00|0.00|0.00|750.00|0.00|0.00|0.00");
    EXPECT_EQ(t[5], "HAZİRAN 2026 MİZAN DURUM|0.00|0.00|0.00|0.00|400.00|0.00|0.00|0.00|300.00|0.00");
    EXPECT_EQ(t[6], "TEMMUZ 2026 MİZAN DURUM|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|120.00");
    EXPECT_EQ(t[11], "ARALIK 2026 MİZAN DURUM|0.00|0.00|-4.00|0.00|0.00|-250.00|0.00|0.00|0.00|0.00");
}

// A year that is not one is refused, with the analysis' own message, before
// TEMP is emptied; a year that is one goes on to the chart with the rows
// stored.
TEST_F(MonthlyAnalysisTest, YearIsRefusedBeforeTempIsTouched)
{
    struct Kayit {
        QStringList sorulan, uyarilar;
        int gosterilen = 0;
    } k;
    admin::AylikAnalizAkisi a;
    a.db = m_db;
    QString yazilan;
    a.yilSor = [&](const QString& on) {
        k.sorulan << on;
        return yazilan;
    };
    a.uyar = [&](bool sistem, const QString& baslik, const QString& mesaj) {
        k.uyarilar << (sistem ? QStringLiteral("sistem ") : QString()) + baslik + QStringLiteral(": ") + mesaj;
    };
    a.goster = [&](const admin::AylikTablo& t) {
        ++k.gosterilen;
        EXPECT_EQ(t.yil, 2026);
    };
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1) VALUES ('ÖNCEKİ')"));
    const QString fatura = QStringLiteral("sistem Hata: Cari yıl tanımlı değil. Firma tanımlarından cair yıl giriniz  ");
    const QString karlilik = QStringLiteral("Uyarı: Cari Yıl tanımı yapımmamış devam edilemez");
    const struct {
        AylikAnaliz tur;
        const char* yazilan;
        QString uyari;
    } durumlar[] = {
        {AylikAnaliz::FaturaDurum, "", fatura},         {AylikAnaliz::FaturaDurum, "2O26", fatura},
        {AylikAnaliz::FaturaDurum, "-2026", fatura},    {AylikAnaliz::FaturaDurum, "20266", fatura},
        {AylikAnaliz::KarlilikOrtalama, "0", karlilik}, {AylikAnaliz::KarlilikSon, "yıl", karlilik},
        {AylikAnaliz::KarlilikFifo, "9999", karlilik},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        k = {};
        yazilan = QString::fromUtf8(d.yazilan);
        EXPECT_FALSE(a.calistir(d.tur));
        EXPECT_EQ(k.uyarilar, QStringList{d.uyari});
        EXPECT_EQ(k.sorulan, QStringList{QStringLiteral("2026")});
        EXPECT_EQ(k.gosterilen, 0);
        EXPECT_EQ(rows(QStringLiteral("SELECT ALAN1 FROM TEMP")), std::vector<std::string>{"ÖNCEKİ"});
    }
    // The firm position asks nothing: the firm's year, or its refusal.
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = NULL"));
    k = {};
    EXPECT_FALSE(a.calistir(AylikAnaliz::FirmaMali));
    EXPECT_EQ(k.uyarilar, QStringList{QStringLiteral("Uyarı: Cari Yıl tanımı yapılmamış devam edilemez")});
    EXPECT_TRUE(k.sorulan.isEmpty());
    // Without a firm year the pickers start empty (the VAT status) or at 0.
    k = {};
    yazilan = QStringLiteral(" 2026 ");
    EXPECT_TRUE(a.calistir(AylikAnaliz::FaturaDurum));
    EXPECT_TRUE(a.calistir(AylikAnaliz::KarlilikSon));
    EXPECT_EQ(k.sorulan, (QStringList{QString(), QStringLiteral("0")}));
    EXPECT_EQ(k.gosterilen, 2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(IIF(ALAN1 = 'OCAK', 1, 0)) FROM TEMP")), "12|1");
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
    EXPECT_TRUE(a.calistir(AylikAnaliz::FirmaMali));
    EXPECT_EQ(k.gosterilen, 3);
}

// One grouped statement per source, each reading its year through an index.
TEST_F(MonthlyAnalysisTest, EverySourceIsReadThroughAnIndex)
{
    for (const AylikAnaliz tur : {AylikAnaliz::FaturaDurum, AylikAnaliz::KarlilikOrtalama, AylikAnaliz::KarlilikSon,
                                  AylikAnaliz::KarlilikFifo, AylikAnaliz::FirmaMali}) {
        for (const QString& sql : admin::analizSorgulari(tur)) {
            QSqlQuery q(m_db);
            ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
            const QString plan = fbsql::statementPlan(q);
            EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << sql.toStdString() << "\n" << plan.toStdString();
        }
    }
}

// The year picker closes the same way by Enter, Esc and its button, and
// gives back what its line holds.
TEST_F(MonthlyAnalysisTest, YearPickerClosesAlikeByEnterEscAndButton)
{
    for (const char* yol : {"enter", "esc", "button"}) {
        SCOPED_TRACE(yol);
        // Answered once the picker is up; one that stays is closed after a
        // while, which fails the test instead of hanging it.
        int bekleme = 0;
        QTimer zamanlayici;
        zamanlayici.setInterval(20);
        QObject::connect(&zamanlayici, &QTimer::timeout, [&bekleme, yol] {
            TFormYilSec* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* y = qobject_cast<TFormYilSec*>(w); y && y->isVisible())
                    f = y;
            if (!f)
                return;
            if (++bekleme > 200) {
                ADD_FAILURE() << "the picker did not close";
                f->done(0);
                return;
            }
            if (bekleme > 1)
                return;
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Yıl Seç"));
            EXPECT_EQ(f->Button1->text(), QStringLiteral("Yılı Seç"));
            EXPECT_EQ(f->Edit1->text(), QStringLiteral("2026"));
            QTest::keyClicks(f->Edit1, QStringLiteral("2025"));
            if (std::string(yol) == "enter") {
                saveShot(f, QStringLiteral("TFormYilSec.png"));
                QTest::keyClick(f->Edit1, Qt::Key_Return);
            } else if (std::string(yol) == "esc") {
                QTest::keyClick(f->Edit1, Qt::Key_Escape);
            } else {
                QTest::mouseClick(f->Button1, Qt::LeftButton);
            }
        });
        zamanlayici.start();
        EXPECT_EQ(TFormYilSec::yilSec(QStringLiteral("2026")), QStringLiteral("2025"));
        zamanlayici.stop();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The chart window: twelve months of bars and a line from the module; its
// "Yazdır" prints what TEMP holds; Esc closes it and frees it.
TEST_F(MonthlyAnalysisTest, ChartWindowPrintsTempAndClosesByEsc)
{
    faturalar();
    karlilikHareketleri();
    const struct {
        AylikAnaliz tur;
        const char* resim;
        const char* metin;
    } durumlar[] = {
        {AylikAnaliz::FaturaDurum, "grafik-fatura-durum.png", "AYLARA GÖRE FATURA DURUM RAPORU"},
        {AylikAnaliz::KarlilikOrtalama, "grafik-karlilik.png", "2026 YILI AYLARA GÖRE SATIŞ KARLILIK ANALİZİ (ORTALMA MALİYETE GÖRE)"},
        {AylikAnaliz::FirmaMali, "grafik-mali-durum.png", "2026 YILI AYLARA GÖRE FİRMA MALİ DURUM ANALİZİ (MİZAN)"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.resim);
        const admin::AylikTablo t = admin::aylikAnaliz(m_db, d.tur, 2026);
        admin::tempeYaz(m_db, t);
        const admin::AnalizGrafigi g = admin::analizGrafigi(t);
        EXPECT_EQ(g.aylar.size(), 12);
        for (const admin::GrafikSerisi& s : g.cubuklar)
            EXPECT_EQ(s.degerler.size(), 12) << s.ad.toStdString();
        ASSERT_EQ(g.cizgi.degerler.size(), 12);
        if (d.tur == AylikAnaliz::FaturaDurum) {
            // The line is what is paid: February's carry is none.
            EXPECT_EQ(g.cizgi.degerler[1], Decimal(0));
            EXPECT_EQ(g.cizgi.degerler[2], Decimal(50));
        } else if (d.tur == AylikAnaliz::KarlilikOrtalama) {
            EXPECT_EQ(g.cizgi.degerler[0], Decimal(100));
            EXPECT_EQ(g.cizgi.degerler[3], Decimal(-30));
        }

        QPointer<AylikAnalizGrafigi> w = new AylikAnalizGrafigi(m_db, t);
        w->resize(1366, 768);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(w->grafik()) << "the chart module did not load";
        saveShot(w, QString::fromLatin1(d.resim));
        QString basilan;
        w->yazdir = [&](const report::Report& r) { basilan = raporMetni(r); };
        QTest::keyClick(w, Qt::Key_Return); // "Yazdır", the default button
        EXPECT_TRUE(basilan.contains(QString::fromUtf8(d.metin))) << basilan.toStdString();
        // Every stored row's label is on the print-out.
        for (const std::string& ad : rows(QStringLiteral("SELECT ALAN1 FROM TEMP")))
            EXPECT_TRUE(basilan.contains(QString::fromStdString(ad))) << ad;
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        delete w.data();
    }
    for (QWidget* tl : QApplication::topLevelWidgets())
        EXPECT_FALSE(tl->isVisible()) << tl->metaObject()->className();
}

// "Yazdır" goes to the program's print output: its chooser with the preview.
TEST_F(MonthlyAnalysisTest, PrintGoesToTheOutputChooser)
{
    faturalar();
    const admin::AylikTablo t = admin::aylikAnaliz(m_db, AylikAnaliz::FaturaDurum, 2026);
    admin::tempeYaz(m_db, t);
    AylikAnalizGrafigi w(m_db, t);
    w.resize(1366, 768);
    w.show();
    bool goruldu = false;
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<report::TF_Yazdir*>(QApplication::activeModalWidget())) {
            goruldu = true;
            m->resize(1366, 768);
            saveShot(m, QStringLiteral("grafik-yazdir-onizleme.png"));
            m->reject();
        }
    });
    QTest::mouseClick(w.BtnYazdir, Qt::LeftButton);
    EXPECT_TRUE(goruldu);
    w.close();
}

} // namespace
} // namespace darvo::test
