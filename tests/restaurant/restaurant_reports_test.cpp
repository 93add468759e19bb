// The restaurant reports: the bill list, the day-end item totals, the
// payment analysis and the waiters' analysis over one bound condition (the
// date range with its last day whole, the numbers compared as text, the
// amounts read as amounts, the payment type), their print-outs checked
// against the stored bills, and the criteria window the four menu items open.

#include "support/ActivatingHost.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonRaporlari.h"
#include "restaurant/forms/Register.h"
#include "restaurant/forms/TF_Adisyon_Kriter.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/TF_Onizleme.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace darvo::test {
namespace {

using namespace restaurant;

// Stores five bills around December 2026 and checks the four reports over them, first as rows,
// then as printed text, and finally through the criteria window. The fixture's criteria helpers
// feed the condition, its row helper runs a report and joins the telling columns, and its text
// helper finds a printed line by its parts. Expected values are either worked out by hand from the
// stored lines or read back with separate SQL. The window tests build on the same bills and add
// what a window needs: the main connection, rights checks, a form host and the menu registry.
struct RaporSatiri {
    const char* stok;
    const char* fiyat;
    const char* miktar;
    const char* toplam; // the line's amount, worked out by hand
    // 1 marks a complimentary line: its quantity counts in the item totals, its amount is 0.
    int ikram = 0;
};

class RestaurantReportsTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // TEL2, TEL3 and ADRESI2 are emptied on purpose: the heading test expects the dashes
        // between the phone numbers to remain and the address to close up.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Lokanta Deneme', ADRESI1 = 'Çarşı Sok. 3', ADRESI2 = '', "
                            "SEHIR = 'İzmir', TEL = '232 111', TEL2 = '', TEL3 = '', FAX = '232 112', "
                            "E_MAIL = 'a@b.c'"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES ('CAY', 'Çay', 12.50)"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES ('KEBAP', 'Adana Kebap', 120)"));
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES ('TATLI', 'Künefe', 33.34)"));
        // The waiters come before the bills, because the bills store their keys.
        ayse = garson("G1", "Ayşe", "Işık");
        omer = garson("G2", "Ömer", "Çelik");
        // Around December 2026: the last moment of November, the first of
        // December, its middle, its last minute and the first of January.
        fis(1, at(2026, 11, 30, 23, 59, 59), {{"CAY", "12.50", "2", "25.00"}}, 0, 0, ayse, "Kasım sonu", "25.00");
        fis(2, at(2026, 12, 1, 0, 0), {{"KEBAP", "120.00", "1", "120.00"}, {"CAY", "12.50", "1", "12.50"}}, 0, 1,
            omer, "Aralık başı", "132.50");
        // Number 10 sorts between 1 and 2 as text but lies between 2 and 3 by date, so a list in
        // the wrong order is noticed. Its second tea is complimentary, and with {} the bill names
        // no waiter.
        fis(10, at(2026, 12, 15, 13, 30), {{"CAY", "12.50", "3", "37.50"}, {"CAY", "12.50", "1", "0.00", 1}}, 0, 0, {},
            "İkramlı", "37.50");
        // The 10 percent discount gives 33.34 × 0.90 = 30.006, rounded to 30.01. The item totals
        // keep 33.34, so bill sums and line sums differ by 3.33.
        fis(3, at(2026, 12, 31, 23, 59), {{"TATLI", "33.34", "1", "33.34"}}, 10, 1, ayse, "Yılbaşı", "30.01");
        fis(4, at(2027, 1, 1, 0, 0), {{"KEBAP", "120.00", "2", "240.00"}}, 0, 0, {}, "Ocak", "240.00");
    }

    static QDateTime at(int y, int m, int d, int h, int min, int s = 0) { return {QDate(y, m, d), QTime(h, min, s)}; }

    // Returns the waiter's key as the table holds it after the insert, found by the personnel
    // code, and does not rely on the 0 passed for INDEXNO.
    QVariant garson(const char* kod, const char* ad, const char* soyad)
    {
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, ?, ?, ?)"),
             {QString::fromUtf8(kod), QString::fromUtf8(ad), QString::fromUtf8(soyad)});
        return scalar(QStringLiteral("SELECT INDEXNO FROM PERSONEL WHERE PERSONELKODU = ?"), {QString::fromUtf8(kod)});
    }

    // A bill "A<no>" with its lines; the amounts are the ones the database
    // keeps for such lines (the line's price times its quantity, nothing for
    // a complimentary line; the total after the discount, to the kuruş).
    void fis(int no, const QDateTime& tarih, const std::vector<RaporSatiri>& satirlar, int iskonto, int odeme,
             const QVariant& personel, const char* aciklama, const char* tutar)
    {
        exec(QStringLiteral("INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, ISKONTO, ODEME_TIPI, PERSONEL, "
                            "ACIKLAMA, TUTAR) VALUES ('A', ?, ?, ?, ?, ?, ?, ?)"),
             {no, tarih, iskonto, odeme, personel.isValid() ? personel : QVariant(QMetaType(QMetaType::LongLong)),
              QString::fromUtf8(aciklama), QString::fromLatin1(tutar)});
        // FIS_SAG alone finds the bill because the numbers used here differ and the series is the
        // same throughout.
        const QVariant key = scalar(QStringLiteral("SELECT INDEXNO FROM ADISYON_FIS WHERE FIS_SAG = ?"), {no});
        // The bill has to exist first: each line stores its key in LINEINDEX.
        for (const RaporSatiri& s : satirlar)
            exec(QStringLiteral("INSERT INTO ADISYON_FIS_AYRINTI (LINEINDEX, STOK, FIYAT, MIKTAR, TOPLAMFIYAT, IKRAM) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {key, QString::fromLatin1(s.stok), QString::fromLatin1(s.fiyat), QString::fromLatin1(s.miktar),
                  QString::fromLatin1(s.toplam), s.ikram});
    }

    // The criteria as the window hands them: nothing chosen but what `ayarla` sets.
    static report::Criteria bos()
    {
        // The period is filled in while "tarihSiniri" is off. The bills of other days still come
        // back with these criteria, so that flag, not the presence of dates, decides whether the
        // period limits anything.
        report::Criteria c;
        c.set(QStringLiteral("tarih.from"), QDate(2026, 12, 16));
        c.set(QStringLiteral("tarih.to"), QDate(2026, 12, 16));
        c.set(QStringLiteral("tarih"), true);
        c.set(QStringLiteral("tarihSiniri"), false);
        return c;
    }
    // December as a user enters it, with the last day given as a plain date and no time. The bill
    // of 23:59 on that day has to be found all the same.
    static report::Criteria aralik()
    {
        report::Criteria c = bos();
        c.set(QStringLiteral("tarih.from"), QDate(2026, 12, 1));
        c.set(QStringLiteral("tarih.to"), QDate(2026, 12, 31));
        c.set(QStringLiteral("tarihSiniri"), true);
        return c;
    }

    // A report's rows, the columns that tell them apart, "a|b|c" each;
    // numbers as "0.##" writes them.
    std::vector<std::string> satirlar(AdisyonRaporu tur, const report::Criteria& c) const
    {
        // Bill list and payment analysis have one row per bill and are told apart by its number;
        // the other two reports are grouped and need their key, count or quantity, and amount.
        QStringList kolonlar{QStringLiteral("FIS_NO")};
        if (tur == AdisyonRaporu::GunSonu)
            kolonlar = {QStringLiteral("STOK"), QStringLiteral("MIKTAR"), QStringLiteral("TUTAR")};
        else if (tur == AdisyonRaporu::PersonelAnalizi)
            kolonlar = {QStringLiteral("ADISOYADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR")};
        const auto s = adisyonRaporSatirlari(m_db, tur, adisyonRaporKosulu(c));
        std::vector<std::string> out;
        for (int i = 0; i < s->rowCount(); ++i) {
            QStringList h;
            for (const QString& k : kolonlar) {
                const QVariant v = s->value(i, k);
                // A null is written as "<null>", which keeps the group without a waiter distinct
                // from one with an empty name. The format drops trailing zeros, so 277.50 becomes
                // 277.5.
                h << (v.isNull() ? QStringLiteral("<null>") : report::formatValue(v, QStringLiteral("0.##")));
            }
            out.push_back(h.join(u'|').toStdString());
        }
        return out;
    }

    // The line of the text that holds every part.
    static QString satiri(const QString& metin, const QStringList& parcalar)
    {
        // The first line that contains all parts wins, in any order of the parts. No match gives
        // an empty string, which the tests use to show that a line is missing.
        for (const QString& s : metin.split(u'\n')) {
            bool hepsi = true;
            for (const QString& p : parcalar)
                hepsi = hepsi && s.contains(p);
            if (hepsi)
                return s;
        }
        return {};
    }

    // The first page as a picture, for a person to look at.
    static void sayfaResmi(const report::Report& r, const QString& ad)
    {
        // Without this environment variable the helper does nothing, so ordinary runs write no
        // pictures.
        const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (klasor.isEmpty())
            return;
        QDir().mkpath(klasor);
        // Page index 0 is the first page, drawn at 96 dots per inch.
        EXPECT_TRUE(report::pageImage(report::layout(r), 0, 96).save(QDir(klasor).filePath(ad)));
    }

    QVariant ayse, omer;
};

using Satirlar = std::vector<std::string>;

TEST_F(RestaurantReportsTest, WithoutCriteriaEveryBillLineAndWaiterIsTaken)
{
    const report::Criteria c = bos();
    // Date order, not number order: A10 of 15 December stands before A3 of 31 December.
    const Satirlar hepsi{"A1", "A2", "A10", "A3", "A4"};
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, c), hepsi);
    EXPECT_EQ(satirlar(AdisyonRaporu::OdemeAnalizi, c), hepsi);
    // Every line, the complimentary one's quantity too.
    EXPECT_EQ(satirlar(AdisyonRaporu::GunSonu, c), (Satirlar{"CAY|7|75", "KEBAP|3|360", "TATLI|1|33.34"}));
    // The two bills without a waiter are one group without a name.
    EXPECT_EQ(satirlar(AdisyonRaporu::PersonelAnalizi, c),
              (Satirlar{"<null>|2|277.5", "Ayşe Işık|2|55.01", "Ömer Çelik|1|132.5"}));
}

TEST_F(RestaurantReportsTest, TheLastDayIsTakenWholeByEveryReport)
{
    // 1 to 31 December: 31 December 23:59 in, 30 November 23:59:59 and
    // 1 January 00:00 out.
    const report::Criteria c = aralik();
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, c), (Satirlar{"A2", "A10", "A3"}));
    EXPECT_EQ(satirlar(AdisyonRaporu::OdemeAnalizi, c), (Satirlar{"A2", "A10", "A3"}));
    // Without A1 and A4 tea falls to 1 + 3 + 1 = 5 pieces and 12.50 + 37.50 = 50.
    EXPECT_EQ(satirlar(AdisyonRaporu::GunSonu, c), (Satirlar{"CAY|5|50", "KEBAP|1|120", "TATLI|1|33.34"}));
    EXPECT_EQ(satirlar(AdisyonRaporu::PersonelAnalizi, c),
              (Satirlar{"<null>|1|37.5", "Ayşe Işık|1|30.01", "Ömer Çelik|1|132.5"}));

    // One day, the first and the last.
    report::Criteria gun = aralik();
    // From and to are now the same day, 1 December. Its bill was written at exactly 00:00, so the
    // lower end must be included.
    gun.set(QStringLiteral("tarih.to"), QDate(2026, 12, 1));
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, gun), Satirlar{"A2"});
    // Both ends move to 31 December, where the bill of 23:59 is found only if the day counts to
    // its end.
    gun.set(QStringLiteral("tarih.from"), QDate(2026, 12, 31));
    gun.set(QStringLiteral("tarih.to"), QDate(2026, 12, 31));
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, gun), Satirlar{"A3"});
}

TEST_F(RestaurantReportsTest, NumbersCompareAsTextAmountsAsAmountsAndThePaymentTypeNarrows)
{
    struct Vaka {
        const char* noBas;
        const char* noBit;
        const char* tutarBas;
        const char* tutarBit;
        int odeme; // -1: "<Hepsi>"
        Satirlar fisler;
    };
    // The bounds sit one kuruş apart: 30.01 to 132.50 takes A3 and A2, while 30.02 to 132.49 loses
    // both and leaves A10 with 37.50. The blanks around " A2 " must be ignored. "37,50" with
    // "1.000,00" is the same kind of range in the Turkish form. With payment type 0 between A2 and
    // A4 only A4 is left, since A2 and A3 are of type 1.
    const Vaka durumlar[] = {
        // "A10" lies between "A1" and "A2" as text.
        {"A1", "A2", "", "", -1, {"A1", "A2", "A10"}},
        {"A3", "", "", "", -1, {"A3", "A4"}},
        {" A2 ", "A4", "", "", -1, {"A2", "A3", "A4"}},
        // Both ends included, kuruş exact.
        {"", "", "30.01", "132.50", -1, {"A2", "A10", "A3"}},
        {"", "", "30.02", "132.49", -1, {"A10"}},
        // 0 bounds nothing; thousands are grouped as the program writes them.
        {"", "", "0", "30", -1, {"A1"}},
        {"", "", "0.00", "0", -1, {"A1", "A2", "A10", "A3", "A4"}},
        {"", "", "200", "1,000.00", -1, {"A4"}},
        {"", "", "37,50", "1.000,00", -1, {"A2", "A10", "A4"}},
        {"", "", "", "", 1, {"A2", "A3"}},
        {"A2", "A4", "", "", 0, {"A4"}},
        {"", "", "100", "", 1, {"A2"}},
    };
    for (const Vaka& d : durumlar) {
        // Starts from criteria without a date limit, so the numbers, amounts and payment type
        // alone decide.
        report::Criteria c = bos();
        c.set(QStringLiteral("no.from"), QString::fromLatin1(d.noBas));
        c.set(QStringLiteral("no.to"), QString::fromLatin1(d.noBit));
        c.set(QStringLiteral("tutar.from"), QString::fromLatin1(d.tutarBas));
        c.set(QStringLiteral("tutar.to"), QString::fromLatin1(d.tutarBit));
        // An invalid QVariant means that no payment type was chosen. 0 could not serve for that,
        // because it is a payment type itself.
        c.set(QStringLiteral("odeme"), d.odeme < 0 ? QVariant() : QVariant(d.odeme));
        EXPECT_EQ(satirlar(AdisyonRaporu::OdemeAnalizi, c), d.fisler)
            << d.noBas << ".." << d.noBit << " " << d.tutarBas << ".." << d.tutarBit << " " << d.odeme;
    }
}

TEST_F(RestaurantReportsTest, TypedTextIsNeverSqlAndAnAmountThatIsNotOneIsRefused)
{
    // A quote in a number box is a number like any other, compared as text.
    report::Criteria c = bos();
    c.set(QStringLiteral("no.to"), QStringLiteral("' OR ''='"));
    // The text begins with a quote, which sorts before the letter A, so no bill number is low
    // enough for this upper end.
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, c), Satirlar{});
    c = bos();
    c.set(QStringLiteral("no.from"), QStringLiteral("A1' OR '1'='1"));
    // The text is "A1" with more behind it, so it sorts after A1 and before A10: only A1 falls
    // out.
    EXPECT_EQ(satirlar(AdisyonRaporu::FisListe, c), (Satirlar{"A2", "A10", "A3", "A4"}));

    for (const char* yanlis : {"1 OR 1=1", "12a", "abc", "--", "1,2,3.4.5"}) {
        // Both ends are tried separately, as a check on one box alone would let the other through.
        for (const char* uc : {"tutar.from", "tutar.to"}) {
            report::Criteria t = bos();
            t.set(QString::fromLatin1(uc), QString::fromLatin1(yanlis));
            // The exception is caught by hand because its text is checked as well: it must quote
            // what was typed.
            try {
                adisyonRaporKosulu(t);
                // Reached when the call above returns normally, which means the text was accepted.
                ADD_FAILURE() << yanlis << " taken as an amount in " << uc;
            } catch (const AdisyonHatasi& e) {
                EXPECT_EQ(e.mesaj(), QStringLiteral("\"%1\" geçerli bir tutar değil.").arg(QString::fromLatin1(yanlis)));
            }
        }
    }
}

TEST_F(RestaurantReportsTest, TheBillListPrintsEveryStoredBillUnderTheFirmsHeading)
{
    const QString metin = raporMetni(adisyonRaporu(m_db, AdisyonRaporu::FisListe, bos()));
    // The second and third phone numbers are empty and the separators stay, hence the "-  -" in
    // the expected heading.
    for (const char* parca : {"Lokanta Deneme", "Çarşı Sok. 3 İzmir", "Tel :232 111 -  -  Fax:232 112   e-mail :a@b.c",
                              "ADİSYON FİŞİ LİSTE DÖKÜM", "Sayfa : 1", "Fiş No", "Tarih", "Tutar", "Açıklama"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Tarih : ") + formatDate(QDate::currentDate())));

    // Each stored bill on its numbered line: number, day, amount, description.
    const auto fisler = rows(QStringLiteral("SELECT FIS_NO, TARIH, TUTAR, ACIKLAMA FROM ADISYON_FIS ORDER BY TARIH"));
    // The loop checks the bills that were read; with an empty result it would check nothing and
    // still pass.
    ASSERT_EQ(fisler.size(), 5u);
    int sira = 0;
    for (const std::string& f : fisler) {
        // The parts are the bill number, the timestamp, the amount and the description, in the
        // order of the SELECT.
        const QStringList h = QString::fromStdString(f).split(u'|');
        const QString gun = formatDate(QDateTime::fromString(h[1], Qt::ISODate).date());
        // The blank and the date after the number keep "A1" from finding the line of "A10".
        const QString satir = satiri(metin, {h[0] + u' ' + gun});
        // The printed lines are numbered from 1 in date order, the same order in which the bills
        // were read.
        EXPECT_TRUE(satir.startsWith(QString::number(++sira) + u' ')) << satir.toStdString();
        EXPECT_TRUE(satir.contains(Decimal::parse(h[2])->format(2) + u' ' + h[3])) << satir.toStdString();
    }
    const Decimal toplam = Decimal::fromVariant(scalar(QStringLiteral("SELECT SUM(TUTAR) FROM ADISYON_FIS")));
    // 25.00 + 132.50 + 37.50 + 30.01 + 240.00 = 465.01. The fixed figure guards against a query
    // and a report that go wrong together.
    EXPECT_EQ(toplam, *Decimal::parse("465.01"));
    EXPECT_TRUE(metin.contains(QStringLiteral("Listelenen Tutar : ") + toplam.format(2))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Listelenen Kayıt Sayısı : 5"))) << metin.toStdString();

    report::TF_Onizleme onizleme(
        std::make_shared<report::RenderedDocument>(report::layout(adisyonRaporu(m_db, AdisyonRaporu::FisListe, bos()))));
    onizleme.resize(1366, 768);
    onizleme.show();
    // Lets the shown window handle its pending layout and paint events before the picture is
    // taken.
    QApplication::processEvents();
    saveShot(&onizleme, QStringLiteral("adisyon_fis_liste_dokum.png"));
}

TEST_F(RestaurantReportsTest, TheDayEndPrintsTheItemsTotalsAndItsDatesBesideTheTitle)
{
    // The report is kept in a variable because both the picture and the text are made from it.
    const report::Report gunSonu = adisyonRaporu(m_db, AdisyonRaporu::GunSonu, aralik());
    sayfaResmi(gunSonu, QStringLiteral("adisyon_gunsonu_dokum.png"));
    const QString aralikMetni = raporMetni(gunSonu);
    const QString baslik = satiri(aralikMetni, {QStringLiteral("Adisyon Fişi Gün Sonu Döküm")});
    EXPECT_TRUE(baslik.contains(QStringLiteral("01/12/2026  - 31/12/2026"))) << baslik.toStdString();
    for (const QString& b : {QStringLiteral("STOK"), QStringLiteral("Stok Adı"), QStringLiteral("Satış Toplam Miktarı"),
                             QStringLiteral("Satış Toplam Tutarı")})
        EXPECT_TRUE(aralikMetni.contains(b)) << b.toStdString();
    // The stored December lines per item (the complimentary tea counts, at 0).
    EXPECT_FALSE(satiri(aralikMetni, {QStringLiteral("CAY Çay 5 50.00")}).isEmpty()) << aralikMetni.toStdString();
    EXPECT_FALSE(satiri(aralikMetni, {QStringLiteral("KEBAP Adana Kebap 1 120.00")}).isEmpty());
    EXPECT_FALSE(satiri(aralikMetni, {QStringLiteral("TATLI Künefe 1 33.34")}).isEmpty());
    // The period ends before 1 January here, which takes in 31 December up to midnight. 50.00 +
    // 120.00 + 33.34 gives the 203.34 checked below.
    const Decimal aralikToplami = Decimal::fromVariant(
        scalar(QStringLiteral("SELECT SUM(A.TOPLAMFIYAT) FROM ADISYON_FIS_AYRINTI A JOIN ADISYON_FIS F ON "
                              "F.INDEXNO = A.LINEINDEX WHERE F.TARIH >= '2026-12-01' AND F.TARIH < '2027-01-01'")));
    EXPECT_EQ(aralikToplami, *Decimal::parse("203.34"));
    EXPECT_TRUE(aralikMetni.contains(QStringLiteral("Toplam Satış Tutarı : ") + aralikToplami.format(2)))
        << aralikMetni.toStdString();

    // Without the limit: the first date alone beside the title, every line.
    const QString hepsi = raporMetni(adisyonRaporu(m_db, AdisyonRaporu::GunSonu, bos()));
    const QString baslik2 = satiri(hepsi, {QStringLiteral("Adisyon Fişi Gün Sonu Döküm")});
    EXPECT_TRUE(baslik2.endsWith(QStringLiteral("16/12/2026"))) << baslik2.toStdString();
    // A dash would mean that a second date was printed although no period applies.
    EXPECT_FALSE(baslik2.contains(u'-')) << baslik2.toStdString();
    // 75.00 + 360.00 + 33.34 = 468.34. This is 3.33 more than the sum of the bills, because item
    // totals are taken before the discount.
    EXPECT_TRUE(hepsi.contains(QStringLiteral("Toplam Satış Tutarı : 468.34"))) << hepsi.toStdString();
}

TEST_F(RestaurantReportsTest, ThePaymentAnalysisNamesEachBillsTypeAndDiscount)
{
    report::Criteria c = aralik();
    c.set(QStringLiteral("odeme"), 1);
    const report::Report analiz = adisyonRaporu(m_db, AdisyonRaporu::OdemeAnalizi, c);
    sayfaResmi(analiz, QStringLiteral("adisyon_odeme_analiz.png"));
    const QString metin = raporMetni(analiz);
    for (const char* b : {"Adisyon Ödeme Analiz", "Sıra No", "Fis No", "Isk Oran", "Ödeme Tipi", "Açıklama"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(b))) << b;
    // The stored bills of the card type in December, with the type's name.
    const auto fisler = rows(QStringLiteral("SELECT F.FIS_NO, F.ISKONTO, T.ADI, F.TUTAR, F.ACIKLAMA FROM ADISYON_FIS F "
                                            "JOIN ADISYON_ODEME_TIPLERI T ON T.TIP = F.ODEME_TIPI WHERE F.ODEME_TIPI = 1 "
                                            "AND F.TARIH >= '2026-12-01' AND F.TARIH < '2027-01-01' ORDER BY F.TARIH"));
    // Pins down both bills in full, so the loop below is known to check a bill with a discount and
    // one without.
    ASSERT_EQ(fisler, (Satirlar{"A2|0|Kredi Kartı|132.50|Aralık başı", "A3|10|Kredi Kartı|30.01|Yılbaşı"}));
    int sira = 0;
    for (const std::string& f : fisler) {
        const QStringList h = QString::fromStdString(f).split(u'|');
        // The blanks on both sides make the number match as a whole word and not as the start of a
        // longer one.
        const QString satir = satiri(metin, {u' ' + h[0] + u' '});
        EXPECT_TRUE(satir.startsWith(QString::number(++sira) + u' ')) << satir.toStdString();
        // The last columns are checked as one piece, which also fixes their order: for A3 "% 10
        // Kredi Kartı 30.01 Yılbaşı".
        EXPECT_TRUE(satir.contains(QStringLiteral("% ") + h[1] + u' ' + h[2] + u' ' + h[3] + u' ' + h[4]))
            << satir.toStdString();
    }
    // 132.50 + 30.01 = 162.51, the two card bills of December.
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam Tutar : 162.51"))) << metin.toStdString();
    // No printed line may name the other payment type.
    EXPECT_TRUE(satiri(metin, {QStringLiteral("Nakit")}).isEmpty());
}

TEST_F(RestaurantReportsTest, TheWaitersAnalysisPrintsOneLinePerWaiterAndOneWithoutAName)
{
    const report::Report analiz = adisyonRaporu(m_db, AdisyonRaporu::PersonelAnalizi, bos());
    sayfaResmi(analiz, QStringLiteral("adisyon_personel_analiz.png"));
    const QString metin = raporMetni(analiz);
    for (const char* b : {"PERSONEL SATIŞ ANALİZ", "Personel Ad Soyad", "Adisyon Adet", "Toplam Tutar"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(b))) << b;
    // Counted and summed from the stored bills, by waiter.
    const auto gruplar = rows(QStringLiteral("SELECT P.ADISOYADI, COUNT(*), SUM(F.TUTAR) FROM ADISYON_FIS F "
                                             "LEFT JOIN PERSONEL P ON P.INDEXNO = F.PERSONEL GROUP BY P.ADISOYADI"));
    ASSERT_EQ(gruplar.size(), 3u);
    QStringList beklenen;
    for (const std::string& g : gruplar) {
        const QStringList h = QString::fromStdString(g).split(u'|');
        // A group without a waiter prints no name, so its expected line starts with the count.
        const QString ad = h[0] == QStringLiteral("<null>") ? QString() : h[0] + u' ';
        // The comma in the format groups thousands, as on the print-out.
        beklenen << ad + h[1] + u' ' + report::formatNumber(*Decimal::parse(h[2]), QStringLiteral(",0.##"));
    }
    for (const QString& b : beklenen)
        EXPECT_FALSE(satiri(metin, {b}).isEmpty()) << b.toStdString() << "\n" << metin.toStdString();
    // Makes sure that the nameless group was really among the lines checked above: 2 bills with
    // 277.5.
    EXPECT_TRUE(beklenen.contains(QStringLiteral("2 277.5")));
}

// ---- the window ----

class RestaurantReportsWindowTest : public RestaurantReportsTest {
protected:
    void SetUp() override
    {
        // The base creates the database file and the bills; the main connection below opens that
        // same file.
        RestaurantReportsTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // Clears what an earlier test may have left in the shared session object.
        Session::instance().reset();
        // Both kinds of check, the one that reports a refusal and the silent one, must grant the
        // rights for the window to open and print.
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        // From here on forms are opened through this host, which remembers the opened window for
        // ac() and for the clean-up.
        setFormHost(&host);
        AreaRegistry area;
        // Registration fills the menu registry from which ac() takes the opener. TearDown empties
        // it again, so the next test starts from nothing.
        registerRestaurantArea(area);
    }
    void TearDown() override
    {
        // The host is detached first, as the global setting must not point to a test object that
        // is about to go. The window is deleted while its connection is still open, and the
        // connection closes before the base cleans up.
        setFormHost(nullptr);
        delete host.opened.data();
        clearMenuRegistry();
        setRightsCheck({});
        setSilentRightsCheck({});
        Connection::close(Connection::mainName());
        RestaurantReportsTest::TearDown();
    }
    // Opens the window the way a menu item does: the registered opener gets the form's name and
    // the report type as a numbered parameter. Returns null if the host holds no window of this
    // class.
    TF_Adisyon_Kriter* ac(int raporTipi)
    {
        formOpenerOf(QStringLiteral("TF_Adisyon_Kriter"))(
            MenuCall{.formClass = QStringLiteral("TF_Adisyon_Kriter"), .number = raporTipi,
                     .paramName = QStringLiteral("RaporTipi")});
        return qobject_cast<TF_Adisyon_Kriter*>(host.opened.data());
    }
    // Sends a key press without a release and does not need the window to be visible or focused.
    static void tus(QWidget* w, Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    ActivatingHost host;
};

TEST_F(RestaurantReportsWindowTest, EachMenuItemShowsItsReportsCriteriaInOneWindow)
{
    struct Vaka {
        int tip;
        bool aralik;
        bool odeme;
    };
    TF_Adisyon_Kriter* ilk = nullptr;
    // Begins with the type that shows the most boxes, goes to one with the fewest and then back to
    // more. Since the window stays the same, boxes left over from the previous type would be
    // found, as would boxes that fail to return.
    for (const Vaka d : {Vaka{2, true, true}, Vaka{1, false, false}, Vaka{0, true, false}, Vaka{3, false, false}}) {
        TF_Adisyon_Kriter* w = ac(d.tip);
        ASSERT_NE(w, nullptr);
        if (!ilk)
            ilk = w;
        EXPECT_EQ(w, ilk) << "the open window is brought forward";
        EXPECT_EQ(w->RaporTipi(), d.tip);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Adisyon Kriter"));
        CriteriaDialog* k = w->kriterler();
        auto* bas = k->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From);
        ASSERT_NE(bas, nullptr);
        EXPECT_EQ(bas->date(), QDate::currentDate());
        EXPECT_EQ(k->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->date(), QDate::currentDate());
        auto* sinir = k->control<QCheckBox>(QStringLiteral("tarihSiniri"));
        ASSERT_NE(sinir, nullptr);
        EXPECT_EQ(sinir->text(), QStringLiteral("Tarih Sınırı Uygular"));
        // The box's existence is compared with the expectation, so a box that should be missing
        // fails the test just as a missing one does.
        EXPECT_EQ(k->control<QLineEdit>(QStringLiteral("no"), CriteriaDialog::From) != nullptr, d.aralik);
        EXPECT_EQ(k->control<QLineEdit>(QStringLiteral("tutar"), CriteriaDialog::To) != nullptr, d.aralik);
        auto* odeme = k->control<QComboBox>(QStringLiteral("odeme"));
        // Stops on a mismatch, because the block below uses the box whenever it exists.
        ASSERT_EQ(odeme != nullptr, d.odeme);
        if (odeme) {
            QStringList tipler;
            for (int i = 0; i < odeme->count(); ++i)
                tipler << odeme->itemText(i);
            // The entry for all types comes first, followed by the stored payment types.
            EXPECT_EQ(tipler, (QStringList{QStringLiteral("<Hepsi>"), QStringLiteral("Nakit"),
                                           QStringLiteral("Kredi Kartı")}));
            w->show();
            QApplication::processEvents();
            saveShot(w, QStringLiteral("adisyon_kriter_odeme_analiz.png"));
        }
        EXPECT_EQ(k->printButton()->text(), QStringLiteral("Yazdır"));
        EXPECT_EQ(k->closeButton()->text(), QStringLiteral("İptal"));
    }
}

TEST_F(RestaurantReportsWindowTest, EnterPrintsWhatTheBoxesChooseAndAnAmountThatIsNotOneIsRefused)
{
    MessageRecorder mesajlar;
    TF_Adisyon_Kriter* w = ac(2);
    ASSERT_NE(w, nullptr);
    std::vector<QString> basilan;
    // Takes the place of the printing step: the finished report is turned into text and kept, so
    // no output window opens.
    w->yazdirici = [&](const report::Report& r) { basilan.push_back(raporMetni(r)); };
    CriteriaDialog* k = w->kriterler();
    k->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->setDate(QDate(2026, 12, 1));
    k->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(QDate(2026, 12, 31));
    k->control<QCheckBox>(QStringLiteral("tarihSiniri"))->setChecked(true);
    auto* odeme = k->control<QComboBox>(QStringLiteral("odeme"));
    // Chosen by its visible name, so the test does not depend on the entry's position.
    odeme->setCurrentIndex(odeme->findText(QStringLiteral("Kredi Kartı")));
    auto* tutarBit = k->control<QLineEdit>(QStringLiteral("tutar"), CriteriaDialog::To);
    tutarBit->setText(QStringLiteral("12a"));

    // Refused: nothing printed, told in Turkish, the cursor on the box.
    tus(k->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From), Qt::Key_Return);
    EXPECT_TRUE(basilan.empty());
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("\"12a\" geçerli bir tutar değil.")});
    EXPECT_EQ(w->focusWidget(), tutarBit);

    // With the amount mended the same window prints. Card bills of December up to 100 leave just
    // A3 with 30.01; A10 would fit the amount but is of the other payment type.
    tutarBit->setText(QStringLiteral("100"));
    tus(tutarBit, Qt::Key_Return);
    ASSERT_EQ(basilan.size(), 1u);
    EXPECT_TRUE(basilan[0].contains(QStringLiteral("Adisyon Ödeme Analiz")));
    EXPECT_TRUE(basilan[0].contains(QStringLiteral(" A3 "))) << basilan[0].toStdString();
    EXPECT_FALSE(basilan[0].contains(QStringLiteral(" A2 "))) << "132.50 is above 100";
    EXPECT_TRUE(basilan[0].contains(QStringLiteral("Toplam Tutar : 30.01")));
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.value(0).toStdString();

    // Without a replacement the print-out goes to the output chooser.
    w->yazdirici = [w](const report::Report& r) { report::Yazdir(r, w); };
    bool secici = false;
    // The output chooser is modal and runs its own event loop, so the key press below does not
    // return until it closes. The timer is set before that, fires inside the loop and rejects the
    // chooser.
    QTimer::singleShot(0, [&] {
        if (auto* y = qobject_cast<report::TF_Yazdir*>(QApplication::activeModalWidget())) {
            secici = true;
            y->reject();
        }
    });
    tus(tutarBit, Qt::Key_Return);
    // Stays false if no chooser was the active modal window when the timer fired.
    EXPECT_TRUE(secici);

    // Esc closes the window.
    w->show();
    tus(tutarBit, Qt::Key_Escape);
    // Showing the window just before makes this meaningful: a window that had not been shown would
    // be invisible anyway.
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace darvo::test
