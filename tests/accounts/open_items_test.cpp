// The open-items analyses against a small firm worked by hand (the day is
// 1 March 2026): the walk of each account from its newest movement back,
// what it leaves out (closed documents by kind, a rest of 1 or less, the
// wrong side), the two walking orders of payments, the average age rounded
// half away from zero; the four kinds' print-outs with their order, limits
// and totals; TEMP rows of another report in the same layouts; and that
// the walk reads no more of a history than it takes.

#include "AccountsFirm.h"

#include "accounts/AcikKalemDokumleri.h"
#include "accounts/AcikKalemler.h"
#include "db/fbsql/FbApi.h"
#include "report/Report.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

const QDate kBugun(2026, 3, 1);

using Satirlar = std::vector<std::string>;

class OpenItems : public AccountsFirm {
protected:
    void hesap(const QString& kod, const QString& ad, const QString& tel = {})
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI, ISTEL, ISTEL_2) "
                            "VALUES (?, ?, 0, ?, ?)"),
             {kod, ad, tel, tel.isEmpty() ? QString() : tel + QStringLiteral("-2")});
    }
    // A movement on `tarih` at noon; its due date when given.
    void hareket(const QString& kod, const char* tarih, const char* borc, const char* alacak, const char* dosya,
                 int islemKodu, const char* vade = nullptr, const QVariant& islemNo = {})
    {
        const auto gun = [](const char* t) { return QDateTime(QDate::fromString(QString::fromLatin1(t), Qt::ISODate), QTime(12, 0)); };
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, BORC, ALACAK, DOSYANO, "
                            "TIPI, VADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kod, gun(tarih), islemKodu, islemNo, QString::fromLatin1(borc), QString::fromLatin1(alacak),
              QString::fromLatin1(dosya), QString::fromLatin1(borc) == QLatin1String("0") ? 1 : 2,
              vade ? QVariant(gun(vade)) : QVariant(QMetaType::fromType<QDateTime>())});
    }
    qint64 kapaliFatura(const QString& kod)
    {
        exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ACIKKAPALI, KASAKODU) "
                            "VALUES (2, 'K', (SELECT COUNT(*) + 1 FROM FATURA), ?, ?, 1, 'KASA')"),
             {kod, QDateTime(kBugun.addDays(-10), QTime(9, 0))});
        return scalar(QStringLiteral("SELECT MAX(INDEXNO) FROM FATURA")).toLongLong();
    }
    qint64 kapaliStokFisi(const QString& kod)
    {
        exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSAG, CARIKOD, TARIH, KAPALI) "
                            "VALUES (2, (SELECT COUNT(*) + 1 FROM STOK_FIS), ?, ?, 1)"),
             {kod, QDateTime(kBugun.addDays(-10), QTime(9, 0))});
        return scalar(QStringLiteral("SELECT MAX(INDEXNO) FROM STOK_FIS")).toLongLong();
    }
    // The walk of one account: "0|document|due|days|amount|" per document,
    // "1|count|average due|days|amount|weight" for the summary.
    Satirlar yuru(const QString& kod, int taraf, int sira = 0) const
    {
        return rows(QStringLiteral("SELECT OZET, COALESCE(DOSYANO, CAST(EVRAK AS VARCHAR(30))), VADE, GUN, TUTAR, "
                                   "COALESCE(AGIRLIK, '') FROM ACIK_KALEMLER(?, ?, ?, ?) ORDER BY SATIR"),
                    {kod, taraf, sira, kBugun});
    }

    // Accounts worked by hand.
    void hesaplar()
    {
        // Balance 100: the newest 60, then 40 of the 70 before it; no due
        // dates, so due on their dates. Ages 19 and 50: 3140 / 100 = 31.4.
        hesap(QStringLiteral("A100"), QStringLiteral("Yüz Borçlu"), QStringLiteral("0212 1"));
        hareket(QStringLiteral("A100"), "2026-01-10", "70", "0", "F1", 1);
        hareket(QStringLiteral("A100"), "2026-02-10", "60", "0", "F2", 1);
        hareket(QStringLiteral("A100"), "2026-02-11", "0", "30", "T1", 4);
        // Balance 60, exactly the newest debit (due in 19 days).
        hesap(QStringLiteral("B60"), QStringLiteral("Tam Kapanan"));
        hareket(QStringLiteral("B60"), "2026-01-05", "50", "0", "E1", 1);
        hareket(QStringLiteral("B60"), "2026-01-06", "0", "50", "T2", 4);
        hareket(QStringLiteral("B60"), "2026-02-20", "60", "0", "E2", 1, "2026-03-20");
        // Balance 100.80: the newest 100 leaves 0.80, which is left out.
        hesap(QStringLiteral("C100"), QStringLiteral("Kuruşlu"));
        hareket(QStringLiteral("C100"), "2026-01-05", "50", "0", "R1", 1);
        hareket(QStringLiteral("C100"), "2026-01-06", "0", "49.20", "T3", 4);
        hareket(QStringLiteral("C100"), "2026-02-01", "100", "0", "R2", 1);
        // Balance 120: a closed invoice and a closed stock slip, each with
        // its settlement, are the newest and never open; a payment slip line
        // whose number is the closed invoice's key stays.
        hesap(QStringLiteral("D120"), QStringLiteral("Kapalı Belgeli"));
        const qint64 fatura = kapaliFatura(QStringLiteral("D120"));
        const qint64 fis = kapaliStokFisi(QStringLiteral("D120"));
        hareket(QStringLiteral("D120"), "2026-01-20", "80", "0", "FA", 1);
        hareket(QStringLiteral("D120"), "2026-02-15", "40", "0", "TD", 3, nullptr, fatura);
        hareket(QStringLiteral("D120"), "2026-02-24", "200", "0", "SK", 11, nullptr, fis);
        hareket(QStringLiteral("D120"), "2026-02-24", "0", "200", "SK", 22, nullptr, fis);
        hareket(QStringLiteral("D120"), "2026-02-25", "500", "0", "FK", 1, nullptr, fatura);
        hareket(QStringLiteral("D120"), "2026-02-25", "0", "500", "FK", 20, nullptr, fatura);
        // Owed 100 by the firm: A2 is the newer purchase, A1 falls due
        // later; the newest credit is a closed sale's settlement.
        hesap(QStringLiteral("E100"), QStringLiteral("Alacaklı"), QStringLiteral("0312 5"));
        const qint64 satis = kapaliFatura(QStringLiteral("E100"));
        hareket(QStringLiteral("E100"), "2026-01-10", "0", "100", "A1", 2, "2026-04-30");
        hareket(QStringLiteral("E100"), "2026-02-10", "0", "100", "A2", 2, "2026-03-10");
        hareket(QStringLiteral("E100"), "2026-02-12", "100", "0", "OD", 3);
        hareket(QStringLiteral("E100"), "2026-02-26", "300", "0", "FS", 1, nullptr, satis);
        hareket(QStringLiteral("E100"), "2026-02-26", "0", "300", "FS", 20, nullptr, satis);
        // Ages 2 and 3 on equal amounts: 2.5 days, 3 when rounded; and due
        // in 2 and 3 days: -2.5, -3.
        hesap(QStringLiteral("F100"), QStringLiteral("Yarım Gün"));
        hareket(QStringLiteral("F100"), "2026-02-26", "50", "0", "Y2", 40);
        hareket(QStringLiteral("F100"), "2026-02-27", "50", "0", "Y1", 1);
        hesap(QStringLiteral("G100"), QStringLiteral("Vadesi Gelmemiş"));
        hareket(QStringLiteral("G100"), "2026-02-19", "50", "0", "Z2", 1, "2026-03-04");
        hareket(QStringLiteral("G100"), "2026-02-20", "50", "0", "Z1", 1, "2026-03-03");
        // Within 1 of zero either way.
        hesap(QStringLiteral("H1"), QStringLiteral("Bir Lira"));
        hareket(QStringLiteral("H1"), "2026-02-01", "1", "0", "B1", 1);
        hesap(QStringLiteral("H2"), QStringLiteral("Eksi Bir"));
        hareket(QStringLiteral("H2"), "2026-02-01", "0", "1", "B2", 2);
    }

    AcikKalemKriteri kriter(AcikKalemRaporu tur) const
    {
        AcikKalemKriteri k;
        k.cari.durum = CariListeKriteri::Durum::Hepsi;
        // The dialog's presets.
        if (tur == AcikKalemRaporu::Tahsilat || tur == AcikKalemRaporu::TahsilatDetayli)
            k.cari.bakiyeUstu = QStringLiteral("1");
        else
            k.cari.bakiyeAlti = QStringLiteral("-1");
        k.bugun = kBugun;
        return k;
    }
    static Satirlar kaynak(const report::Report& r, const QStringList& alanlar)
    {
        Satirlar out;
        const auto& s = r.main.source;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& a : alanlar) {
                const QVariant v = s->value(i, a);
                h << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
            }
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
};

TEST_F(OpenItems, TheWalkTakesTheNewestDocumentsThatMakeUpTheBalance)
{
    hesaplar();
    struct Durum {
        const char* ne;
        const char* kod;
        int taraf, sira;
        Satirlar beklenen;
    };
    const std::vector<Durum> durumlar{
        {"100 from 60 and 70", "A100", 1, 0,
         {"0|F2|2026-02-10|-19|60.00|", "0|F1|2026-01-10|-50|40.00|", "1|2|2026-01-29|-31|100.00|3140"}},
        {"exactly covered by the newest", "B60", 1, 0, {"0|E2|2026-03-20|19|60.00|", "1|1|2026-03-20|19|60.00|-1140"}},
        {"a rest of 0.80 left out", "C100", 1, 0, {"0|R2|2026-02-01|-28|100.00|", "1|1|2026-02-01|-28|100.00|2800"}},
        {"closed documents skipped, a slip line keyed like one kept", "D120", 1, 0,
         {"0|TD|2026-02-15|-14|40.00|", "0|FA|2026-01-20|-40|80.00|", "1|2|2026-01-29|-31|120.00|3760"}},
        {"payments by date, the closed sale's settlement skipped", "E100", 2, 0,
         {"0|A2|2026-03-10|9|100.00|", "1|1|2026-03-10|9|100.00|-900"}},
        {"payments by due date", "E100", 2, 1, {"0|A1|2026-04-30|60|100.00|", "1|1|2026-04-30|60|100.00|-6000"}},
        {"2.5 days of age make 3", "F100", 1, 0,
         {"0|Y1|2026-02-27|-2|50.00|", "0|Y2|2026-02-26|-3|50.00|", "1|2|2026-02-26|-3|100.00|250"}},
        {"-2.5 days make -3", "G100", 1, 0,
         {"0|Z1|2026-03-03|2|50.00|", "0|Z2|2026-03-04|3|50.00|", "1|2|2026-03-04|3|100.00|-250"}},
        {"a debtor has no payments", "A100", 2, 0, {}},
        {"a creditor has no collections", "E100", 1, 0, {}},
        {"a balance of 1", "H1", 1, 0, {}},
        {"a balance of -1", "H2", 2, 0, {}},
        {"no such account", "YOK", 1, 0, {}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(yuru(QString::fromLatin1(d.kod), d.taraf, d.sira), d.beklenen) << d.ne;
}

TEST_F(OpenItems, TheDetailedAnalysisListsDocumentsAndCountsEachAmountOnce)
{
    hesaplar();
    AcikKalemKriteri k = kriter(AcikKalemRaporu::TahsilatDetayli);
    k.cari.kodBas = QStringLiteral("A100");
    k.cari.kodBit = QStringLiteral("F100"); // E100 is a creditor: the lower limit leaves it out
    const report::Report r = acikKalemRaporu(m_db, AcikKalemRaporu::TahsilatDetayli, k);
    EXPECT_EQ(kaynak(r, {QStringLiteral("ALAN1"), QStringLiteral("ALAN5"), QStringLiteral("ALAN2"),
                         QStringLiteral("ALAN3"), QStringLiteral("ALAN12")}),
              (Satirlar{"A100|Yüz Borçlu|F2|2026-02-10|60.00",
                        "A100||F1|2026-01-10|40.00", "A100|Yüz Borçlu|2||100.00",
                        "B60|Tam Kapanan|E2|2026-02-20|60.00", "B60|Tam Kapanan|1||60.00",
                        "C100|Kuruşlu|R2|2026-02-01|100.00", "C100|Kuruşlu|1||100.00",
                        "D120|Kapalı Belgeli|TD|2026-02-15|40.00", "D120||FA|2026-01-20|80.00",
                        "D120|Kapalı Belgeli|2||120.00", "F100|Yarım Gün|Y1|2026-02-27|50.00",
                        "F100||Y2|2026-02-26|50.00", "F100|Yarım Gün|2||100.00"}));
    const QString metin = test::raporMetni(r);
    EXPECT_TRUE(metin.contains(QStringLiteral("Açık Hepsalar Tahsilar Analiz Detaylı"))) << metin.toStdString();
    // 100 + 60 + 100 + 120 + 100, once each.
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam Tutar : 480.00"))) << metin.toStdString();
    // Full operation names; a code without one prints blank.
    EXPECT_TRUE(metin.contains(QStringLiteral("A100 Yüz Borçlu SatışFaturası F2 10/02/2026 10/02/2026 -19 60.00")))
        << metin.toStdString();
    // A summary line has no operation.
    EXPECT_TRUE(metin.contains(QStringLiteral("A100 Yüz Borçlu 2 29/01/2026 -31 100.00"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("D120 Kapalı Belgeli Tediye Fişi TD 15/02/2026")));
    EXPECT_TRUE(metin.contains(QStringLiteral("F100 Y2 26/02/2026 26/02/2026 -3 50.00"))) << metin.toStdString();
    EXPECT_EQ(test::kesilenMetinler(report::layout(r)), QStringList()) << "printed whole";

    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    test::saveShot(&onizleme, QStringLiteral("acik-kalem-detayli-onizleme.png"));
}

TEST_F(OpenItems, TheSummariesFollowTheChosenOrderSideAndLayout)
{
    hesaplar();
    // Kind 8 by balance, highest first (ties by code), in landscape.
    AcikKalemKriteri k = kriter(AcikKalemRaporu::Tahsilat);
    k.siralama = 2;
    k.yatay = true;
    report::Report r = acikKalemRaporu(m_db, AcikKalemRaporu::Tahsilat, k);
    EXPECT_EQ(kaynak(r, {QStringLiteral("ALAN1"), QStringLiteral("ALAN2"), QStringLiteral("ALAN4"),
                         QStringLiteral("ALAN11"), QStringLiteral("ALAN12")}),
              (Satirlar{"D120|2|2026-01-29|-31|120.00", "C100|1|2026-02-01|-28|100.00", "A100|2|2026-01-29|-31|100.00",
                        "F100|2|2026-02-26|-3|100.00", "G100|2|2026-03-04|3|100.00", "B60|1|2026-03-20|19|60.00"}));
    EXPECT_TRUE(r.page.isLandscape());
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    test::saveShot(&onizleme, QStringLiteral("acik-kalem-yatay-onizleme.png"));
    QString metin = test::raporMetni(r);
    for (const char* parca : {"FATURA TAHSİLAT DURUM RAPORU", "ÖZEL NOT AÇIKLAMA",
                              "A100 Yüz Borçlu 0212 1 0212 1-2 2 29/01/2026 -31 100.00", "10 Toplam Tutar  : 580.00"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();

    // By name, portrait.
    k.siralama = 1;
    k.yatay = false;
    r = acikKalemRaporu(m_db, AcikKalemRaporu::Tahsilat, k);
    EXPECT_EQ(kaynak(r, {QStringLiteral("ALAN1")}), (Satirlar{"D120", "C100", "B60", "G100", "F100", "A100"}));
    EXPECT_FALSE(r.page.isLandscape());
    EXPECT_TRUE(test::raporMetni(r).contains(QStringLiteral("Açık Hepsalar Tahsilat Analiz")));

    // Kind 10: the creditors, walked by due date (the first item).
    r = acikKalemRaporu(m_db, AcikKalemRaporu::Odeme, kriter(AcikKalemRaporu::Odeme));
    EXPECT_EQ(kaynak(r, {QStringLiteral("ALAN1"), QStringLiteral("ALAN2"), QStringLiteral("ALAN11"),
                         QStringLiteral("ALAN12")}),
              (Satirlar{"E100|1|60|100.00"}));
    metin = test::raporMetni(r);
    EXPECT_TRUE(metin.contains(QStringLiteral("Açık Hepsalar Ödeme Analiz"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam Tutar  : 100.00"))) << metin.toStdString();

    // Kind 9 by date takes the newer purchase.
    AcikKalemKriteri odeme = kriter(AcikKalemRaporu::OdemeDetayli);
    odeme.siralama = 1;
    r = acikKalemRaporu(m_db, AcikKalemRaporu::OdemeDetayli, odeme);
    EXPECT_EQ(kaynak(r, {QStringLiteral("ALAN2"), QStringLiteral("ALAN12")}), (Satirlar{"A2|100.00", "1|100.00"}));

    // A limit that is no number is refused.
    k.cari.bakiyeUstu = QStringLiteral("bir");
    EXPECT_THROW(acikKalemRaporu(m_db, AcikKalemRaporu::Tahsilat, k), CariListeHatasi);
}

// Another report's lines in TEMP (dates as texts) print through the same
// layouts, with each account's phones.
TEST_F(OpenItems, TempLinesPrintInTheSameLayouts)
{
    hesap(QStringLiteral("T1"), QStringLiteral("Temp Hesabı"), QStringLiteral("0232 7"));
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN5, ALAN2, ALAN3, ALAN4, ALAN6, ALAN11, ALAN12) "
                        "VALUES ('T1', 'Temp Hesabı', 'FT-9', '01/02/2026', '15/02/2026', '1', -14, 75.5)"));
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN5, ALAN2, ALAN4, ALAN11, ALAN12, ALAN13) "
                        "VALUES ('T1', 'Temp Hesabı', '1', '15/02/2026', -14, 75.5, 1057)"));
    const report::SourcePtr satirlar = acikKalemTempSatirlari(m_db);
    const QString detay = test::raporMetni(faturaVadeDurumRaporu(test::denemeFirmasi(), satirlar,
                                                                 AcikKalemDuzeni::Detayli, acikKalemDetayBasligi()));
    for (const char* parca : {"DETAYLI FATURA TAHSİLAT DURUM RAPORU",
                              "T1 Temp Hesabı SatışFaturası FT-9 01/02/2026 15/02/2026 -14 75.50",
                              "Toplam Tutar : 75.50"})
        EXPECT_TRUE(detay.contains(QString::fromUtf8(parca))) << parca << "\n" << detay.toStdString();
    EXPECT_EQ(satirlar->value(0, QStringLiteral("ISTEL")).toString(), QStringLiteral("0232 7"));
}

// The walk of an account with a long history whose newest debit covers the
// balance reads that one movement (the engine's own count of this
// connection's record reads); the report reads the accounts by an index.
TEST_F(OpenItems, TheWalkReadsNoMoreThanItTakes)
{
    hesap(QStringLiteral("UZUN"), QStringLiteral("Uzun Geçmiş"));
    // A hundred debits each collected half an hour later.
    const QDateTime bas(QDate(2025, 1, 1), QTime(9, 0));
    for (int i = 0; i < 100; ++i) {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC, ALACAK, TIPI) "
                            "VALUES ('UZUN', ?, 1, 10, 0, 2)"),
             {bas.addDays(i * 2)});
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC, ALACAK, TIPI) "
                            "VALUES ('UZUN', ?, 4, 0, 10, 1)"),
             {bas.addDays(i * 2).addSecs(1800)});
    }
    hareket(QStringLiteral("UZUN"), "2026-02-10", "60", "0", "SON", 1);
    const QString okunan = QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS T "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'CARI_HAREKET'");
    for (int sira : {0, 1}) {
        const qint64 once = scalar(okunan).toLongLong();
        EXPECT_EQ(yuru(QStringLiteral("UZUN"), 1, sira).size(), 2u);
        const qint64 okundu = scalar(okunan).toLongLong() - once;
        if (sira == 0)
            EXPECT_EQ(okundu, 1) << "by date: only the newest debit";
        else
            EXPECT_GE(okundu, 200) << "by due date: the side's rows are sorted (the check sees the reads)";
    }

    // The report's statement finds the debtors by the balance index and
    // walks each after reading it.
    SqlKosulu kosul;
    QString sql = acikKalemSorgusu(AcikKalemRaporu::Tahsilat, kriter(AcikKalemRaporu::Tahsilat), kosul);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.prepare(sql.replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"))))
        << q.lastError().text().toStdString();
    EXPECT_TRUE(fbsql::statementPlan(q).contains(QStringLiteral("JOIN (C INDEX (CARI_BASLIK_IDX3), A NATURAL)")))
        << fbsql::statementPlan(q).toStdString();
}

} // namespace
