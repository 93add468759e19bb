// The account list-and-balance reports against a small firm: the account
// condition of every kind as a table; kind 1's period balances around the
// 1.00 bound; the credits per payment form of an account with transfers
// only; the reconciliation letter as of a past day and its invoice counts
// for every account of the run; the invoice status within dates; the
// window's boxes per kind and its print setup paths.

#include "AccountsFirm.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "accounts/CariRaporDokumleri.h"
#include "accounts/CariRaporlari.h"
#include "accounts/CariDokumleri.h"
#include "accounts/forms/TF_Cari_Kirter1.h"
#include "db/fbsql/FbApi.h"
#include "report/PrintKinds.h"
#include "report/PrintSetup.h"
#include "report/Report.h"
#include "report/Template.h"
#include "ui/report/TF_Onizleme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using B = CariListeKriteri::Bakiye;

// Renders a cell as text for comparison, choosing by the variant's type. Anything that is neither
// null, string nor date-time is read as a Decimal and printed with two digits, so whole numbers
// such as counts and row numbers come out as "1.00" and "2.00" in the expectations below.
QString metin(const QVariant& v)
{
    // The null test has to come first: a null value can still carry a type and would otherwise
    // print as empty text or 0.00. The payment form test relies on telling "<null>" from "0.00".
    if (v.isNull())
        return QStringLiteral("<null>");
    // Trimming drops the blanks that a fixed-width text column pads its values with, so
    // expectations can be written without them.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    // format(2) groups thousands with commas, so 1050 becomes "1,050.00" and is compared as
    // "1050.00". Text read from printed pages does not pass through here and keeps its commas.
    return Decimal::fromVariant(v).format(2).remove(QLatin1Char(','));
}

using Satirlar = std::vector<std::string>;

// Each row's named columns as "a|b".
Satirlar satirlar(const report::SourcePtr& s, const QStringList& alanlar)
{
    // Rows are taken in source order and not sorted, so comparing the result also checks the order
    // in which a query returns its accounts.
    Satirlar out;
    for (int i = 0; i < s->rowCount(); ++i) {
        QStringList h;
        for (const QString& a : alanlar)
            h << metin(s->value(i, a));
        out.push_back(h.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// With a single column no separator is written, so each entry is the bare account code.
Satirlar kodlar(const report::SourcePtr& s)
{
    return satirlar(s, {QStringLiteral("CARIKOD")});
}

// Builds criteria from pairs of name and value. The names go through fromLatin1 and must stay
// plain ASCII; a C string given as the value becomes a QString through QVariant's UTF-8
// conversion, which is why "BAYİ" can be passed directly.
report::Criteria secim(const QList<QPair<const char*, QVariant>>& degerler)
{
    report::Criteria c;
    for (const auto& [ad, deger] : degerler)
        c.set(QString::fromLatin1(ad), deger);
    return c;
}

// Lays the report out and returns the text of its pages, a line break after each. Calling it is
// itself a check, because text cut off on the page fails the test. That check must be an EXPECT:
// gtest's ASSERT macros return without a value and do not compile in a function that returns a
// QString.
QString tumSayfalar(const report::Report& r)
{
    const report::RenderedDocument d = report::layout(r);
    // Every title and figure is printed whole.
    EXPECT_EQ(test::kesilenMetinler(d), QStringList()) << r.title.toStdString();
    QString t;
    for (int i = 0; i < d.pageCount(); ++i)
        t += d.pageText(i) + QLatin1Char('\n');
    return t;
}

// The preview window of a print-out, saved for a person to look at.
void onizlemeKaydet(const report::Report& r, const QString& ad)
{
    // The report is laid out again here, apart from the layout that tumSayfalar checks. The window
    // gets a shared pointer to a constant document.
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(report::layout(r)));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, ad);
}

class AccountListReports : public AccountsFirm {
protected:
    // Leaves four accounts with signed balances (debit less credit) of 500 for 120.001, 0.01 for
    // 120.002, -250 for 320.001 and 0 for B'1. Tests without an account range see all four, so
    // adding an account or a movement here changes their expected rows, totals and counts.
    void SetUp() override
    {
        AccountsFirm::SetUp();
        // An UPDATE changes nothing when there is no row, so the firm's record must already exist
        // at this point. The letter tests look for this firm name on their pages.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Yıldız Büro Malzemeleri', ADRESI1 = 'Atatürk Cad. 12', "
                            "SEHIR = 'İZMİR', TEL = '(232) 400 00 00'"));
        exec(QStringLiteral("INSERT INTO CARI_KOD1 (KOD) VALUES ('BAYİ')"));
        hesap("120.001", "Ege Kırtasiye");
        hesap("120.002", "Küçük Bakiye");
        hesap("320.001", "Anadolu Toptan");
        // The quote in the code would break a query that pasted it into its SQL text, and the
        // account has no movements, so it also stands for a zero balance.
        hesap("B'1", "Tırnaklı Ticaret");
        // One account alone carries this special code, so a filter on it must return exactly
        // 120.001.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET KOD1 = 'BAYİ' WHERE CARIKOD = '120.001'"));
        addMovement(QStringLiteral("120.001"), QStringLiteral("2026-01-05T10:00:00"), "500", "0");
        // Exactly 0.01 sits on the bound of the card's state: the account is neither in debit nor
        // in credit there, yet it still counts in totals, as in 500 + 0.01 = 500.01.
        addMovement(QStringLiteral("120.002"), QStringLiteral("2026-01-05T10:00:00"), "0.01", "0");
        addMovement(QStringLiteral("320.001"), QStringLiteral("2026-01-05T10:00:00"), "0", "250");
    }
    // Enters a card with the same text as firm title and as person's name, in currency 0. Both
    // strings are read as UTF-8 because the names hold Turkish letters.
    void hesap(const char* kod, const char* ad) const
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI, PARABIRIMI) VALUES (?, ?, ?, 0)"),
             {QString::fromUtf8(kod), QString::fromUtf8(ad), QString::fromUtf8(ad)});
    }
    // A line of the detailed movements in the firm's currency.
    void ayrinti(const char* kod, int islemTuru, const char* borc, const char* alacak) const
    {
        // Document, date and the other codes are the same for each line, so lines differ just by
        // account, islemTuru and the two amounts. The account code is read as Latin-1 and must
        // stay ASCII.
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, "
                            "KBORC, KALACAK, PARABIRIMI) VALUES (?, 'T-1', '2026-03-01', 4, 1, ?, ?, ?, 0)"),
             {QString::fromLatin1(kod), islemTuru, QString::fromLatin1(borc), QString::fromLatin1(alacak)});
    }
    // A sales (2) or purchase (1) invoice with one service line of `matrah`.
    qint64 fatura(int tip, const char* kod, qint64 no, const QDateTime& tarih, const char* matrah) const
    {
        // RETURNING hands back the generated key of the new invoice as a result row, which the
        // line inserted next needs. The left part of the number is fixed to 'A', so number 1 is
        // reported as "A1".
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                         "VALUES (?, 'A', ?, ?, ?) RETURNING INDEXNO"),
                          {tip, no, QString::fromLatin1(kod), tarih});
        const qint64 k = q.next() ? q.value(0).toLongLong() : -1;
        // The line refers to its invoice through LINEINDEX and names card G20, which faturaHazirla
        // enters. Tests call that method before their first invoice.
        exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, 'G20', ?)"),
             {k, QString::fromLatin1(matrah)});
        return k;
    }
    // Enters G20 both as a service and as an expense card, so that one line insert in fatura
    // serves sales and purchases alike. It also creates F1 and F2, so a test must not add those
    // accounts again.
    void faturaHazirla() const
    {
        // Sales charge a service card, purchases an expense card.
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G20', 'Montaj', 4)"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('G20', 'Nakliye', 4)"));
        hesap("F1", "Birinci Faturalı");
        hesap("F2", "İkinci Faturalı");
    }
};

TEST_F(AccountListReports, AccountConditionOfEveryKind)
{
    using T = CariRaporTipi;
    // One row of the table: the kind of report, the criteria chosen and the account codes
    // expected, in order.
    struct Vaka {
        T tur;
        QList<QPair<const char*, QVariant>> secilen;
        Satirlar beklenen;
    };
    const QVariant acik(true);
    // Balances decide the cases: above 100 there is just 120.001 with 500; below 0 just 320.001,
    // since B'1 with exactly 0 is out. Between -300 and 0.005 lie -250 and 0, while 120.002 with
    // 0.01 is already too high. The blank before 0.005 shows that a typed limit may have spaces
    // around it.
    const QList<Vaka> vakalar{
        {T::AdresListesi, {}, {"120.001", "120.002", "320.001", "B'1"}},
        {T::AdresListesi, {{"cari.from", "120.002"}, {"cari.to", "120.002"}}, {"120.002"}},
        {T::AdresListesi, {{"cari.from", "120.002"}, {"cari.to", "320.001"}}, {"120.002", "320.001"}},
        {T::AdresListesi, {{"cari.from", "B'1"}, {"cari.to", "B'1"}}, {"B'1"}},
        {T::AdresListesi, {{"ozelkod1", "BAYİ"}}, {"120.001"}},
        // The card's state: beyond 0.01 either way.
        {T::AdresBakiye, {{"bakiye", 1}}, {"120.001"}},
        {T::AdresBakiye, {{"bakiye", 2}}, {"320.001"}},
        {T::AdresBakiye, {{"bakiye", 3}}, {"120.001", "320.001"}},
        // With the dates ticked the state is not asked of the card.
        {T::FaturaDurum, {{"bakiye", 1}, {"tarih", acik}}, {"120.001", "120.002", "320.001", "B'1"}},
        {T::FaturaDurum, {{"bakiye", 1}, {"tarih", false}}, {"120.001"}},
        // The typed limits, both exclusive.
        {T::AdresListesi, {{"sinir.from", "100"}}, {"120.001"}},
        {T::AdresListesi, {{"sinir.to", "0"}}, {"320.001"}},
        {T::AdresListesi, {{"sinir.from", "-300"}, {"sinir.to", " 0.005"}}, {"320.001", "B'1"}},
    };
    for (const Vaka& v : vakalar) {
        report::Criteria c = secim(v.secilen);
        // The two dates are set in all the cases, ticked or not. The FaturaDurum pair therefore
        // differs in the tick alone: with it four accounts come back, without it the state filter
        // applies and leaves 120.001.
        c.set(QStringLiteral("tarih.from"), QDate(2026, 1, 1));
        c.set(QStringLiteral("tarih.to"), QDate(2026, 12, 31));
        const CariRaporSecimi s = cariRaporSecimi(v.tur, c);
        EXPECT_EQ(kodlar(cariHesaplari(m_db, s.cari)), v.beklenen) << int(v.tur) << " " << c.values().keys().join(u',').toStdString();
    }

    // A limit that is no number is refused before any query.
    const CariRaporSecimi s = cariRaporSecimi(T::AdresListesi, secim({{"sinir.from", "yüz"}}));
    // The selection is built outside the try block, so taking over the unreadable limit must not
    // throw yet; the error is expected from cariHesaplari. ADD_FAILURE is reached when no
    // exception came, and an exception of another type fails the test as well.
    try {
        cariHesaplari(m_db, s.cari);
        ADD_FAILURE() << "a non-number limit was taken";
    } catch (const CariListeHatasi& e) {
        // The message repeats the limit as it was typed, so the user can find the entry.
        EXPECT_EQ(e.metin(), QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"yüz\""));
    }
}

TEST_F(AccountListReports, PeriodBalancesAroundOne)
{
    // The codes P1 to P3 form a range of their own, which keeps the fixture's four accounts out of
    // the dated queries below.
    hesap("P1", "Doksan Dokuz");
    hesap("P2", "Bir Borçlu");
    hesap("P3", "Bir Alacaklı");
    // P1: 0.99 in the period, a large debit the minute before it starts.
    addMovement(QStringLiteral("P1"), QStringLiteral("2026-02-28T23:59:00"), "1000", "0");
    addMovement(QStringLiteral("P1"), QStringLiteral("2026-03-01T00:00:00"), "0.99", "0");
    // P2: 1.00, the last 0.40 late on the period's last day.
    addMovement(QStringLiteral("P2"), QStringLiteral("2026-03-10T12:00:00"), "0.60", "0");
    addMovement(QStringLiteral("P2"), QStringLiteral("2026-03-31T23:30:00"), "0.40", "0");
    // P3: a credit of 1.00, a debit at the next midnight outside.
    addMovement(QStringLiteral("P3"), QStringLiteral("2026-03-15T09:00:00"), "0", "1");
    addMovement(QStringLiteral("P3"), QStringLiteral("2026-04-01T00:00:00"), "5", "0");

    // The same range and March 2026 for each choice of balance, so the cases differ in that number
    // alone.
    const auto kriter = [](int bakiye) {
        return secim({{"cari.from", "P1"}, {"cari.to", "P3"}, {"bakiye", bakiye}, {"tarih", true},
                      {"tarih.from", QDate(2026, 3, 1)}, {"tarih.to", QDate(2026, 3, 31)}});
    };
    const auto kriterden = [&](int bakiye) { return cariRaporSecimi(CariRaporTipi::BakiyeRisk, kriter(bakiye)); };
    struct Vaka {
        int bakiye;
        Satirlar beklenen;
    };
    // The bound of 1.00 is inclusive: P2 with 0.60 + 0.40 = 1.00 counts as debit and P3 with 1.00
    // as credit, while P1 with 0.99 appears under choice 0 alone. Choice 3, which lists both sides
    // for the card's state, is expected to return no rows over a period.
    const QList<Vaka> vakalar{
        {0, {"P1|0.99|0.00", "P2|1.00|0.00", "P3|0.00|1.00"}},
        {1, {"P2|1.00|0.00"}},
        {2, {"P3|0.00|1.00"}},
        {3, {}},
    };
    for (const Vaka& v : vakalar) {
        const CariRaporSecimi s = cariRaporSecimi(CariRaporTipi::BakiyeRisk, kriter(v.bakiye));
        // With the dates ticked the choice moves from the card's filter to donemBakiyesi. If it
        // stayed on the card as well, accounts would be dropped by their overall balance: P3
        // stands at 5 - 1 = 4 in debit and would be missing from the credit list of March.
        EXPECT_EQ(s.cari.bakiye, B::Hepsi);
        EXPECT_EQ(satirlar(donemBakiyeleri(m_db, s.cari, s.tarih, s.donemBakiyesi),
                           {QStringLiteral("CARIKOD"), QStringLiteral("BORC"), QStringLiteral("ALACAK")}),
                  v.beklenen)
            << v.bakiye;
    }

    // One pass: each card's period rows through the card's movement index.
    {
        const CariSorgusu q = donemBakiyeSorgusu(kriterden(1).cari, kriterden(1).tarih, B::Borclu);
        QSqlQuery p(m_db);
        // Named parameters are turned into question marks so that the statement can be prepared
        // without values; it is not executed. The pattern takes a colon followed by capitals,
        // digits or underscores, so parameter names must be upper case, and a time literal such as
        // '10:00' in the SQL would be altered too. The copy is needed because replace works in
        // place.
        ASSERT_TRUE(p.prepare(QString(q.sql).replace(QRegularExpression(QStringLiteral(":[A-Z0-9_]+")), QStringLiteral("?"))));
        const QString plan = fbsql::statementPlan(p);
        // H is the alias of the movement table in the query, so renaming the alias or the index
        // breaks this check. NATURAL is Firebird's word for reading a whole table without an
        // index.
        EXPECT_TRUE(plan.contains(QStringLiteral("H INDEX (CARI_HAREKET_IDX1)"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
    }

    // The template of the period: design kind 14 with its renamed columns.
    const CariRaporSecimi s = cariRaporSecimi(CariRaporTipi::BakiyeRisk, kriter(0));
    EXPECT_EQ(cariRaporSablonTuru(CariRaporTipi::BakiyeRisk, s), kCariDurumTarihSablonu);
    EXPECT_EQ(cariRaporSablonBasligi(CariRaporTipi::BakiyeRisk, s), QStringLiteral("Cari Durum Tarih"));
    // The two empty dates are the letter's day and today; this kind takes its period from the
    // selection instead.
    const report::Bindings b = cariRaporSablonVerisi(m_db, CariRaporTipi::BakiyeRisk, s, {}, {});
    const report::SourcePtr t = b.value(QStringLiteral("frxCariBakiyeListesiTarih"));
    ASSERT_TRUE(t);
    // The names are compared as one joined string, so their order counts as well as their
    // spelling.
    EXPECT_EQ(t->fieldNames().join(u',').toStdString(),
              (QStringList{"CARIKOD", "ORT_VADE_BORC", "ORT_VADE_ALACAK", "ORT_VADE", "ORT_GUN", "BORÇ", "ALACAK", "INDEXNO"}.join(u',').toStdString()));
    // INDEXNO numbers the rows from 1 and reads as "1.00" because metin prints numbers with two
    // digits.
    EXPECT_EQ(satirlar(t, {QStringLiteral("CARIKOD"), QStringLiteral("BORÇ"), QStringLiteral("ALACAK"), QStringLiteral("INDEXNO")}),
              (Satirlar{"P1|0.99|0.00|1.00", "P2|1.00|0.00|2.00", "P3|0.00|1.00|3.00"}));
    EXPECT_EQ(kodlar(b.value(QStringLiteral("frxCariBaslik"))), (Satirlar{"P1", "P2", "P3"}));
    EXPECT_TRUE(b.contains(QStringLiteral("frxSirket")));

    // Without dates the card's state: 0.01 is no debit balance (kind 13);
    // "Vadeleri  Göster" previews kind 14 over the cards' own totals.
    report::Criteria c = secim({{"bakiye", 1}});
    CariRaporSecimi k = cariRaporSecimi(CariRaporTipi::BakiyeRisk, c);
    EXPECT_EQ(cariRaporSablonTuru(CariRaporTipi::BakiyeRisk, k), kCariDurumSablonu);
    EXPECT_EQ(kodlar(cariRaporSablonVerisi(m_db, CariRaporTipi::BakiyeRisk, k, {}, {})
                         .value(QStringLiteral("frxCariBakiyeListesi"))),
              (Satirlar{"120.001", "P1", "P2", "P3"}));
    // Ticking this box changes the design kind and the dataset's name but not the accounts. The
    // title stays "Cari Durum", so kind 14 appears under two titles depending on whether a period
    // was chosen.
    c.set(QStringLiteral("vade"), true);
    k = cariRaporSecimi(CariRaporTipi::BakiyeRisk, c);
    EXPECT_EQ(cariRaporSablonTuru(CariRaporTipi::BakiyeRisk, k), kCariDurumTarihSablonu);
    EXPECT_EQ(cariRaporSablonBasligi(CariRaporTipi::BakiyeRisk, k), QStringLiteral("Cari Durum"));
    // Debit and credit are the cards' separate totals and are not netted: P1 has 1000 + 0.99 =
    // 1000.99, and P3 shows 5.00 against 1.00.
    EXPECT_EQ(satirlar(cariRaporSablonVerisi(m_db, CariRaporTipi::BakiyeRisk, k, {}, {})
                           .value(QStringLiteral("frxCariBakiyeListesiTarih")),
                       {QStringLiteral("CARIKOD"), QStringLiteral("BORÇ"), QStringLiteral("ALACAK")}),
              (Satirlar{"120.001|500.00|0.00", "P1|1000.99|0.00", "P2|1.00|0.00", "P3|5.00|1.00"}));
}

TEST_F(AccountListReports, AddressListsPrintTheCards)
{
    // HANGIADRES = 0 makes the lists print the EV columns of this card. The card of 320.001 leaves
    // that field unset and is expected with its IS columns. The cities are stored as numbers and
    // printed as names: 35 as İzmir, 6 as Ankara.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET HANGIADRES = 0, EVADRES1 = 'Gül Sok. 3', EVADRES2 = 'Daire 4', "
                        "EVILCE = 'Bornova', EVIL = 35, VERGIDAIRESI = 'Kordon', VERGINUMARASI = '1234567890', "
                        "RISK = 1000, MUHATAPADI = 'Ayşe Yılmaz', EVTEL = '(232) 111 22 33' WHERE CARIKOD = '120.001'"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET ISADRES1 = 'Sanayi Sit.', ISADRES2 = 'B Blok', ISILCE = 'Çankaya', "
                        "ISIL = 6, ISTEL = '(312) 555 00 00', RISK = 250.50 WHERE CARIKOD = '320.001'"));
    // Empty criteria select all four accounts. The same selection serves both print-outs below,
    // since neither asks for a state or a limit.
    const CariRaporSecimi s = cariRaporSecimi(CariRaporTipi::AdresListesi, {});
    const report::Report liste = cariRaporDokumu(m_db, CariRaporTipi::AdresListesi, s, QDate(2026, 6, 1));
    const QString t = tumSayfalar(liste);
    EXPECT_TRUE(t.contains(QStringLiteral("120.001 Ege Kırtasiye Gül Sok. 3  Daire 4  Bornova / İzmir Kordon 1234567890")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("320.001 Anadolu Toptan Sanayi Sit. B Blok  Çankaya / Ankara (312) 555 00 00")))
        << t.toStdString();
    onizlemeKaydet(liste, QStringLiteral("cari-kirter1-0-onizleme.png"));

    // Kind 3: the sums of the stored risk, debit, credit and signed balance.
    const report::Report bakiye = cariRaporDokumu(m_db, CariRaporTipi::AdresBakiye, s, QDate(2026, 6, 1));
    const QString b = tumSayfalar(bakiye);
    EXPECT_TRUE(b.contains(QStringLiteral("120.001 Ege Kırtasiye Ayşe Yılmaz (232) 111 22 33 Gül Sok. 3 Daire 4 İzmir "
                                          "1,000.00 500.00 0.00 500.00 (B)")))
        << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("320.001 Anadolu Toptan (312) 555 00 00 Sanayi Sit. B Blok Ankara 250.50 0.00 "
                                          "250.00 250.00 (A)")))
        << b.toStdString();
    // The total of the balances is signed: 500 + 0.01 - 250 = 250.01, although the row of 320.001
    // prints 250.00 with the side (A). Risk adds up to 1000 + 250.50.
    EXPECT_TRUE(b.contains(QStringLiteral("TOPLAMLAR 1,250.50 500.01 250.00 250.01"))) << b.toStdString();
    // The count includes B'1, which has no movements. The caption is matched letter for letter as
    // the report prints it.
    EXPECT_TRUE(b.contains(QStringLiteral("Listelene Kayır Sayısı : 4"))) << b.toStdString();
    onizlemeKaydet(bakiye, QStringLiteral("cari-kirter1-3-onizleme.png"));
}

TEST_F(AccountListReports, DefaultTemplatesPrintTheRunsData)
{
    // Each kind's own template finds every field it names in the run's
    // datasets and prints the stored values.
    struct Vaka {
        // tarih is the letter's day and stays empty for the other kinds; gorunen lists texts that
        // must appear somewhere on the pages.
        CariRaporTipi tur;
        QList<QPair<const char*, QVariant>> secilen;
        QDate tarih;
        QStringList gorunen;
    };
    // The second case is a period of a single day, so the movements at 10:00 must fall inside it.
    // The letter's day is likewise the day of the movement and must include it. The last case
    // gives a lower bound alone, which leaves the range open upwards and reaches B'1.
    const QList<Vaka> vakalar{
        {CariRaporTipi::BakiyeRisk, {{"bakiye", 2}}, {}, {"320.001", "Anadolu Toptan", "-250.00"}},
        {CariRaporTipi::BakiyeRisk,
         {{"tarih", true}, {"tarih.from", QDate(2026, 1, 5)}, {"tarih.to", QDate(2026, 1, 5)}},
         {},
         {"120.001", "500.00", "320.001", "250.00"}},
        {CariRaporTipi::Mutabakat, {{"cari.from", "120.001"}, {"cari.to", "120.001"}}, QDate(2026, 1, 5), {"500.00"}},
        {CariRaporTipi::AdresEtiket, {{"cari.from", "B'1"}}, {}, {"Tırnaklı Ticaret"}},
    };
    for (const Vaka& v : vakalar) {
        const CariRaporSecimi s = cariRaporSecimi(v.tur, secim(v.secilen));
        const int tur = cariRaporSablonTuru(v.tur, s);
        const report::Bindings b = cariRaporSablonVerisi(m_db, v.tur, s, v.tarih, QDate(2026, 6, 1));
        const report::Template t = report::PrintKinds::defaultTemplate(tur);
        // Checked before the report is built, so that a field missing from the datasets is
        // reported by itself and not just as a text absent from the page.
        EXPECT_EQ(report::checkTemplate(t, b), QStringList()) << tur;
        const QString yazi = tumSayfalar(report::buildReport(t, b));
        for (const QString& g : v.gorunen)
            EXPECT_TRUE(yazi.contains(g)) << tur << " " << g.toStdString() << "\n" << yazi.toStdString();
    }
}

TEST_F(AccountListReports, CreditsPerPaymentFormWithTransfersOnly)
{
    hesap("K1", "Karışık Ödemeli");
    hesap("K2", "Yalnız Virmanlı");
    hesap("K3", "Hareketsiz");
    // Type 0 is summed under NAKIT, 1 under CEK and 5 under VISA; type 4, the transfer, goes into
    // no column and not into the total. The debit of 70 is not deducted, so K1 has 100.00 + 50.25
    // + 20.00 = 170.25.
    ayrinti("K1", 0, "0", "100");
    ayrinti("K1", 0, "70", "0");
    ayrinti("K1", 1, "0", "50.25");
    ayrinti("K1", 5, "0", "20");
    ayrinti("K1", 4, "0", "999");
    ayrinti("K2", 4, "0", "300");
    const CariRaporSecimi s =
        cariRaporSecimi(CariRaporTipi::FinansAnaliz, secim({{"cari.from", "K1"}, {"cari.to", "K3"}}));
    const report::SourcePtr rows = finansAnalizi(m_db, s.cari);
    // K2 stays in the list because it has movements, even though none of its forms has a sum. K3
    // has no detailed movements and gets no row.
    EXPECT_EQ(satirlar(rows, {"CARIKOD", "NAKIT", "CEK", "SENET", "DEKONT", "VISA", "TOPLAM"}),
              (Satirlar{"K1|100.00|50.25|<null>|<null>|20.00|170.25", "K2|<null>|<null>|<null>|<null>|<null>|0.00"}));
    // The print-out: "0" where a form has no movement, the total 0.00.
    const QString t = tumSayfalar(cariCiroDokumu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")), rows));
    EXPECT_TRUE(t.contains(QStringLiteral("CARİ FİNANS ANALİZ"))) << t.toStdString();
    // The print-out has its own column order: VISA stands before CEK, and NAKIT comes last before
    // the total.
    EXPECT_TRUE(t.contains(QStringLiteral("K1 Karışık Ödemeli 0 20.00 0 50.25 100.00 170.25"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("K2 Yalnız Virmanlı 0 0 0 0 0 0.00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("K3"))) << t.toStdString();
    onizlemeKaydet(cariCiroDokumu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")), rows),
                   QStringLiteral("cari-kirter1-4-onizleme.png"));
}

TEST_F(AccountListReports, LetterBalanceAsOfAPastDay)
{
    hesap("M1", "Mektup Bir");
    hesap("M2", "Mektup İki");
    // As of 20 May M1 stands at 1000 - 400 = 600, because the credit at 15:00 belongs to that day;
    // the 50 of the next morning is left out. M2 has nothing up to then but still gets its row,
    // with 0.00.
    addMovement(QStringLiteral("M1"), QStringLiteral("2026-05-10T09:00:00"), "1000", "0");
    addMovement(QStringLiteral("M1"), QStringLiteral("2026-05-20T15:00:00"), "0", "400");
    addMovement(QStringLiteral("M1"), QStringLiteral("2026-05-21T08:00:00"), "50", "0");
    addMovement(QStringLiteral("M2"), QStringLiteral("2026-05-21T08:00:00"), "70", "0");
    const CariRaporSecimi s =
        cariRaporSecimi(CariRaporTipi::Mutabakat, secim({{"cari.from", "M1"}, {"cari.to", "M2"}}));
    const QDate gun(2026, 5, 20), bugun(2026, 6, 1);
    const QStringList alanlar{"CARIKOD", "BAKIYE", "TOPLAMBORC", "TOPAMALACAK", "TARIH"};
    // For a past day just the balance is worked out and the two side totals are expected as zero.
    // TARIH is already formatted text, which metin passes through unchanged.
    EXPECT_EQ(satirlar(mutabakatCarileri(m_db, s.cari, gun, bugun), alanlar),
              (Satirlar{"M1|600.00|0.00|0.00|20/05/2026", "M2|0.00|0.00|0.00|20/05/2026"}));
    // Today the cards as they stand.
    EXPECT_EQ(satirlar(mutabakatCarileri(m_db, s.cari, bugun, bugun), {"CARIKOD", "BAKIYE", "TOPLAMBORC", "TARIH"}),
              (Satirlar{"M1|650.00|1050.00|01/06/2026", "M2|70.00|70.00|01/06/2026"}));

    // The built-in letter: a page per account, its balance and side.
    exec(QStringLiteral("UPDATE OR INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (0, 'TL') MATCHING (KURNO)"));
    const report::Report r = cariRaporDokumu(m_db, CariRaporTipi::Mutabakat, s, bugun);
    // The print date is passed in so that the pages do not depend on the day the test runs.
    const report::RenderedDocument d = report::layout(r, {.printDate = bugun});
    // This has to stop the test on failure, since the second page is read below.
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pageText(0).contains(QStringLiteral("Sn.Mektup Bir"))) << d.pageText(0).toStdString();
    EXPECT_TRUE(d.pageText(0).contains(
        QStringLiteral("Firmamızdaki ilgili cari hesabınız 01/06/2026 tarihi itibariyle 650.00 TL BORÇ bakiyesi vermektedir.")))
        << d.pageText(0).toStdString();
    EXPECT_TRUE(d.pageText(1).contains(QStringLiteral("70.00 TL BORÇ"))) << d.pageText(1).toStdString();
    EXPECT_TRUE(d.pageText(1).contains(QStringLiteral("Yıldız Büro Malzemeleri"))) << d.pageText(1).toStdString();
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(d));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("cari-kirter1-mutabakat-onizleme.png"));
}

TEST_F(AccountListReports, LetterInvoicesOfEveryAccountAndInvoiceStatusWithinDates)
{
    faturaHazirla();
    // F1 has a sale late on the 20th, a purchase on the 19th and a sale on the 21st, just outside
    // both reports; F2 has two sales early in May. The numbers 1 to 5 are unique, so an invoice
    // can be looked up by number alone.
    fatura(2, "F1", 1, QDateTime(QDate(2026, 5, 20), QTime(16, 0)), "100");
    fatura(1, "F1", 2, QDateTime(QDate(2026, 5, 19), QTime(9, 0)), "50");
    fatura(2, "F1", 3, QDateTime(QDate(2026, 5, 21), QTime(9, 0)), "30");
    fatura(2, "F2", 4, QDateTime(QDate(2026, 5, 2), QTime(9, 0)), "10");
    fatura(2, "F2", 5, QDateTime(QDate(2026, 5, 3), QTime(9, 0)), "20");
    // What the invoices hold, as the database totalled them.
    auto toplam = [this](const char* no) {
        QSqlQuery q = run(QStringLiteral("SELECT TOPLAMTUTAR, GENELTOPLAM, KALANTUTAR FROM FATURA WHERE FATNOSAG = ?"),
                          {QString::fromLatin1(no)});
        EXPECT_TRUE(q.next());
        return std::array<Decimal, 3>{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)),
                                      Decimal::fromVariant(q.value(2))};
    };
    auto yazi = [](const Decimal& d) { return d.format(2).remove(QLatin1Char(',')).toStdString(); };
    // A grand total of zero would let the comparisons below agree without proving anything.
    ASSERT_FALSE(toplam("1")[1].isZero()) << "the invoice was not totalled";

    const CariRaporSecimi s =
        cariRaporSecimi(CariRaporTipi::Mutabakat, secim({{"cari.from", "F1"}, {"cari.to", "F2"}}));
    // One row per account and type, type 1 marked BA and type 2 BS. A3 is dated after the 20th; if
    // it were counted, F1's BS row would show 2.00 invoices. F2's two sales are merged into one
    // row with their sum.
    EXPECT_EQ(satirlar(mutabakatFaturalari(m_db, s.cari, QDate(2026, 5, 20)),
                       {"CARIKOD", "FATURATIPI", "TIP", "ADET", "TOPLAMFATURATUTARI"}),
              (Satirlar{"F1|BA|1.00|1.00|" + yazi(toplam("2")[0]), "F1|BS|2.00|1.00|" + yazi(toplam("1")[0]),
                        "F2|BS|2.00|2.00|" + yazi(toplam("4")[0] + toplam("5")[0])}));

    // Kind 2 within 1 to 20 May: the last day whole, the 21st out.
    const CariRaporSecimi f = cariRaporSecimi(
        CariRaporTipi::FaturaDurum, secim({{"cari.from", "F1"}, {"cari.to", "F2"}, {"tarih", true},
                                           {"tarih.from", QDate(2026, 5, 1)}, {"tarih.to", QDate(2026, 5, 20)}}));
    // Within an account the invoices come by date, not by number: A2 of the 19th stands before A1
    // of the 20th.
    EXPECT_EQ(satirlar(faturaDurumlari(m_db, f.cari, f.tarih), {"CARIKOD", "FATNO"}),
              (Satirlar{"F1|A2", "F1|A1", "F2|A4", "F2|A5"}));
    const QString t = tumSayfalar(cariRaporDokumu(m_db, CariRaporTipi::FaturaDurum, f, QDate(2026, 6, 1)));
    EXPECT_TRUE(t.contains(QStringLiteral("FATURA DURUM RAPORU"))) << t.toStdString();
    const auto bir = toplam("1");
    // The four figures are the grand total, the part paid (total less remainder), the remainder
    // and the state, which is closed exactly when nothing remains. Commas are kept here because
    // the page prints them.
    EXPECT_TRUE(t.contains(QStringLiteral("20/05/2026 Satış Faturası A1 %1 %2 %3 %4")
                               .arg(bir[1].format(2), (bir[1] - bir[2]).format(2), bir[2].format(2),
                                    bir[2].isZero() ? QStringLiteral("Kapalı") : QStringLiteral("Açık"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Alış Faturası A2"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral(" A3 "))) << t.toStdString();
    EXPECT_TRUE(t.indexOf(QStringLiteral("Cari Kod : F1")) < t.indexOf(QStringLiteral("Cari Kod : F2")));
    onizlemeKaydet(cariRaporDokumu(m_db, CariRaporTipi::FaturaDurum, f, QDate(2026, 6, 1)),
                   QStringLiteral("cari-kirter1-2-onizleme.png"));
}

// The letter's own template over a run of three accounts: a letter a page,
// each with its balance as of the day (a movement at 15:00 that day in, the
// next day's out) and only its own invoice counts and sums, all read back
// from the stored movements and invoices; an account without invoices
// still gets its letter and closing lines.
TEST_F(AccountListReports, LetterTemplateWritesALetterPerAccount)
{
    faturaHazirla();
    hesap("F3", "Faturasız Üçüncü");
    exec(QStringLiteral("UPDATE OR INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (0, 'TL') MATCHING (KURNO)"));
    // Each invoice with an item line too, so that its TOPLAMTUTAR (the
    // items' total the letter sums) is its own.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('ST', 'Kalem')"));
    // The invoice is created while the arguments are evaluated, so it exists before its item line
    // refers to its key. The quantity is 1, which makes the price the line's amount.
    auto kalemli = [&](int tip, const char* kod, qint64 no, const QDateTime& tarih, const char* matrah, const char* fiyat) {
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                            "VALUES (?, 'ST', 0, 1, ?, 0, 0)"),
             {fatura(tip, kod, no, tarih, matrah), QString::fromLatin1(fiyat)});
    };
    kalemli(2, "F1", 1, QDateTime(QDate(2026, 5, 20), QTime(16, 0)), "100", "40.25");
    kalemli(1, "F1", 2, QDateTime(QDate(2026, 5, 19), QTime(9, 0)), "50", "12.50");
    kalemli(2, "F1", 3, QDateTime(QDate(2026, 5, 21), QTime(9, 0)), "30", "7");
    kalemli(2, "F2", 4, QDateTime(QDate(2026, 5, 2), QTime(9, 0)), "10", "3.10");
    kalemli(2, "F2", 5, QDateTime(QDate(2026, 5, 3), QTime(9, 0)), "20", "1.05");
    // The credit of 75 falls on the letter's day, while the debit of 1000 is stamped at the very
    // first moment of the next one. A bound that included midnight would turn -75 into 925.
    addMovement(QStringLiteral("F3"), QStringLiteral("2026-05-20T15:00:00"), "0", "75");
    addMovement(QStringLiteral("F3"), QStringLiteral("2026-05-21T00:00:00"), "1000", "0");
    const QDate gun(2026, 5, 20), bugun(2026, 6, 1);
    // The exclusive end of the letter's day: rows count when they are earlier than this midnight,
    // which takes in 20 May up to its last moment.
    const QDateTime sonra(QDate(2026, 5, 21), QTime(0, 0));

    // What the letters must say, from the stored rows one by one.
    auto bakiye = [&](const char* kod) {
        QSqlQuery q = run(QStringLiteral("SELECT BORC, ALACAK, TARIHSAAT FROM CARI_HAREKET WHERE CARIKOD = ?"),
                          {QString::fromLatin1(kod)});
        Decimal b;
        while (q.next())
            if (q.value(2).toDateTime() < sonra)
                b += Decimal::fromVariant(q.value(0)) - Decimal::fromVariant(q.value(1));
        return b;
    };
    struct Toplam {
        int adet = 0;
        Decimal tutar;
    };
    // Counts and sums the invoices of one type in the same row-by-row way, skipping those from the
    // next midnight on. With no rows it returns a count of 0, which the page checks use to expect
    // no line.
    auto faturalar = [&](const char* kod, int tip) {
        QSqlQuery q = run(QStringLiteral("SELECT TOPLAMTUTAR, TARIH FROM FATURA WHERE CARIKOD = ? AND TIP = ?"),
                          {QString::fromLatin1(kod), tip});
        Toplam t;
        while (q.next()) {
            if (q.value(1).toDateTime() >= sonra)
                continue;
            ++t.adet;
            t.tutar += Decimal::fromVariant(q.value(0));
        }
        return t;
    };
    // These two guards make sure there is something to compare: without posted movements or item
    // totals the expected figures would be zero.
    ASSERT_FALSE(bakiye("F1").isZero()) << "the invoices posted no movements";
    ASSERT_FALSE(faturalar("F2", 2).tutar.isZero()) << "the item lines were not totalled";

    const CariRaporSecimi s =
        cariRaporSecimi(CariRaporTipi::Mutabakat, secim({{"cari.from", "F1"}, {"cari.to", "F3"}}));
    const report::Bindings b = cariRaporSablonVerisi(m_db, CariRaporTipi::Mutabakat, s, gun, bugun);
    const report::Template sablon = report::PrintKinds::defaultTemplate(kMutabakatSablonu);
    ASSERT_EQ(report::checkTemplate(sablon, b), QStringList());
    const report::RenderedDocument d = report::layout(report::buildReport(sablon, b), {.printDate = bugun});
    // The loop below reads the pages by index, so a wrong page count has to end the test here.
    ASSERT_EQ(d.pageCount(), 3);
    const QList<QPair<const char*, const char*>> hesaplar{
        {"F1", "Birinci Faturalı"}, {"F2", "İkinci Faturalı"}, {"F3", "Faturasız Üçüncü"}};
    for (int i = 0; i < hesaplar.size(); ++i) {
        const auto [kod, unvan] = hesaplar[i];
        const QString sayfa = d.pageText(i);
        // Attaches the page's text to any failure reported within this turn of the loop, so the
        // checks need no message of their own.
        SCOPED_TRACE(sayfa.toStdString());
        EXPECT_TRUE(sayfa.contains(QStringLiteral("Sn. ") + QString::fromUtf8(unvan)));
        EXPECT_TRUE(sayfa.contains(QStringLiteral("Cari Kod : ") + QLatin1String(kod)));
        // The balance is signed, so F3 must show its 75 as a negative amount. The line break
        // before the figure anchors its start, so a longer number with the same ending would not
        // match.
        EXPECT_TRUE(sayfa.contains(QStringLiteral("20/05/2026 tarihi itibariyle\n") + bakiye(kod).format(2)
                                   + QStringLiteral(" TL bakiyesi vermektedir.")));
        for (const auto& [tip, ad] : {std::pair{1, "BA"}, std::pair{2, "BS"}}) {
            const Toplam t = faturalar(kod, tip);
            // The line breaks at both ends make this match a whole line, so extra digits or a
            // further column would not go unnoticed.
            const QString satir = QStringLiteral("\n%1 %2 %3\n").arg(QLatin1String(ad)).arg(t.adet).arg(t.tutar.format(2));
            // The presence of the line must agree with the count in both directions: F1 needs BA
            // and BS, F2 just BS, F3 neither. The second check looks for a line starting with the
            // mark at all, which rules out one printed with zeros for an account without such
            // invoices.
            EXPECT_EQ(sayfa.contains(satir), t.adet > 0) << ad;
            EXPECT_EQ(sayfa.contains(QStringLiteral("\n%1 ").arg(QLatin1String(ad))), t.adet > 0) << ad;
        }
        // Page i must not carry the title of another account, which would show that one account's
        // data had run over into the next letter.
        for (int j = 0; j < hesaplar.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(sayfa.contains(QString::fromUtf8(hesaplar[j].second)));
            }
        }
        EXPECT_TRUE(sayfa.contains(QStringLiteral("Mutabakatınızı rica eder")));
        EXPECT_TRUE(sayfa.contains(QStringLiteral("SAYGILARIMIZLA\nYıldız Büro Malzemeleri")));
    }
    report::TF_Onizleme onizleme(std::make_shared<const report::RenderedDocument>(d));
    onizleme.resize(1366, 768);
    onizleme.show();
    saveShot(&onizleme, QStringLiteral("cari-kirter1-mutabakat-sablon.png"));
}

TEST_F(AccountListReports, BoxesFollowTheKind)
{
    // The flags say whether the box exists for that kind, not whether it is ticked. siralama holds
    // the captions of the sort buttons and sinir the initial text of the two limit fields.
    struct Vaka {
        int tur;
        bool tarih, bakiye, vade, yatay;
        QStringList siralama, sinir;
    };
    // Both limit fields are present but empty. A null QString compares equal to an empty one, so
    // this also matches the text of an untouched field.
    const QStringList bos{QString(), QString()};
    const QList<Vaka> vakalar{
        {0, false, true, false, false, {}, bos},
        {1, true, true, true, false, {}, bos},
        {2, true, true, false, false, {}, bos},
        {5, false, true, false, false, {}, bos},
        {6, false, true, false, false, {}, bos},
        {7, false, false, false, false, {}, {"1", ""}},
        {8, false, false, false, true, {"CariKod", "AdiSoyadi", "Bakiye"}, {"1", ""}},
        {9, false, false, false, false, {"Vade", "TarihSaat"}, {"", "-1"}},
        {10, false, false, false, false, {}, {"", "-1"}},
    };
    for (const Vaka& v : vakalar) {
        TF_Cari_Kirter1 w(CariRaporTipi(v.tur), m_db);
        EXPECT_EQ(w.RaporTipi(), v.tur);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cari Kirter"));
        // The pointer is tested before the next line uses it; control gives null for a box the
        // window does not have.
        ASSERT_TRUE(w.control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::CodeTo)) << v.tur;
        EXPECT_EQ(w.control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::CodeTo)->itemText(0),
                  QStringLiteral("<Hepsi>"));
        ASSERT_TRUE(w.control<QComboBox>(QStringLiteral("ozelkod4"))) << v.tur;
        // This window spells its special codes' empty entry its own way.
        EXPECT_EQ(w.control<QComboBox>(QStringLiteral("ozelkod4"))->itemText(0), QStringLiteral("<Seçimsşiz>"));
        // Turning the pointer into a bool asks just whether the box exists, which is then compared
        // with the table.
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)), v.tarih) << v.tur;
        EXPECT_EQ(bool(w.control<QRadioButton>(QStringLiteral("bakiye"))), v.bakiye) << v.tur;
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("vade"))), v.vade) << v.tur;
        EXPECT_EQ(bool(w.control<QCheckBox>(QStringLiteral("yatay"))), v.yatay) << v.tur;
        QStringList siralama;
        // The pointer declared in the loop's condition ends it at the first missing index, so the
        // buttons must be numbered from 0 without gaps. For a kind without sorting the list stays
        // empty.
        for (int i = 0; auto* r = w.control<QRadioButton>(QStringLiteral("siralama"), i); ++i)
            siralama << r->text();
        EXPECT_EQ(siralama, v.siralama) << v.tur;
        EXPECT_EQ((QStringList{w.control<QLineEdit>(QStringLiteral("sinir"), CriteriaDialog::From)->text(),
                               w.control<QLineEdit>(QStringLiteral("sinir"), CriteriaDialog::To)->text()}),
                  v.sinir)
            << v.tur;
        if (v.tur == 1 || v.tur == 5 || v.tur == 8 || v.tur == 9) {
            w.resize(1366, 768);
            saveShot(&w, QStringLiteral("cari-kirter1-%1.png").arg(v.tur));
        }
    }
    // The open items leave the card's state out whatever it says.
    EXPECT_EQ(cariRaporSecimi(CariRaporTipi::Tahsilat, secim({{"bakiye", 1}})).cari.bakiye, B::Hepsi);
}

TEST_F(AccountListReports, PrintSetupPaths)
{
    // The directory and its files are deleted when this object goes out of scope, so it has to
    // stay at the level of the whole test.
    QTemporaryDir dir;
    const QString sablon = dir.filePath(QStringLiteral("CariDurum.FR3"));
    const QString metinDosyasi = dir.filePath(QStringLiteral("CariDurum.txt"));
    // Both files are created empty, so what sets them apart is the name: the .FR3 file is handed
    // to the template printing and the .txt file is not.
    for (const QString& p : {sablon, metinDosyasi}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Collects what the window asked for and printed through its hooks: the warnings, the titles
    // and kinds given to the setup, the counts of each way of printing and the last data and page
    // count.
    struct Kayit {
        QStringList uyarilar, basliklar;
        QList<int> turler;
        int gosterilen = 0, sablonlar = 0, sayfalar = 0;
        report::Bindings veri;
    };
    // Replaces the window's hooks so that no dialog opens and no printer is used. The record is
    // captured by reference and must still exist whenever yazdir runs; dosya is copied, and an
    // empty one stands for a setup left without a choice. tarihSor is not set here, so the
    // letter's test has to set it itself.
    const auto kur = [](TF_Cari_Kirter1& w, Kayit& k, std::optional<QString> dosya) {
        w.uyar = [&k](const QString& m) { k.uyarilar << m; };
        w.goster = [&k](const report::Report& r) {
            ++k.gosterilen;
            k.sayfalar = report::layout(r).pageCount();
        };
        w.yaziciSec = [&k, dosya](const QString& baslik, int tur) -> std::optional<report::DokumSecimi> {
            k.basliklar << baslik;
            k.turler << tur;
            if (!dosya)
                return std::nullopt;
            report::DokumSecimi s;
            s.DokumDosyasi = *dosya;
            return s;
        };
        // Returning true reports the template as printed. The file is not opened, and the data is
        // kept for the checks.
        w.sablonYazdir = [&k](const QString&, const report::Bindings& veri) {
            ++k.sablonlar;
            k.veri = veri;
            return true;
        };
        w.bugun = [] { return QDate(2026, 6, 1); };
    };

    // Kind 1: cancelled prints nothing; a missing file is refused; a file
    // that is no template prints nothing; a template previews the cards.
    struct Vaka {
        std::optional<QString> dosya;
        int uyari, sablon;
    };
    // The columns are the chosen file, the number of warnings and the number of template
    // print-outs expected.
    for (const Vaka& v : QList<Vaka>{{std::nullopt, 0, 0},
                                     {dir.filePath(QStringLiteral("Yok.FR3")), 1, 0},
                                     {metinDosyasi, 0, 0},
                                     {sablon, 0, 1}}) {
        TF_Cari_Kirter1 w(CariRaporTipi::BakiyeRisk, m_db);
        Kayit k;
        kur(w, k, v.dosya);
        w.yazdir();
        // The setup is asked exactly once per run, whatever is chosen in it, with the design kind
        // and title that belong to the selection.
        EXPECT_EQ(k.turler, QList<int>{kCariDurumSablonu});
        EXPECT_EQ(k.basliklar, QStringList{QStringLiteral("Cari Durum")});
        EXPECT_EQ(k.uyarilar.size(), v.uyari);
        if (v.uyari) {
            EXPECT_EQ(k.uyarilar.first(), report::dizaynDosyasiYokMesaji());
        }
        EXPECT_EQ(k.sablonlar, v.sablon);
        // Kind 1 does not fall back on a built-in print-out when the setup is left, unlike the
        // letter further down.
        EXPECT_EQ(k.gosterilen, 0);
        if (v.sablon) {
            EXPECT_EQ(kodlar(k.veri.value(QStringLiteral("frxCariBakiyeListesi"))),
                      (Satirlar{"120.001", "120.002", "320.001", "B'1"}));
        }
    }

    // Kind 5 from the card of 320.001: the prompt cancelled does nothing;
    // the setup left prints the built-in letter; a template gets the
    // account as of the date chosen.
    {
        TF_Cari_Kirter1 w(CariRaporTipi::Mutabakat, m_db);
        // Placing an account sets both ends of the range to it, so the letter is written for that
        // account alone.
        w.cariyeKoy(QStringLiteral("320.001"));
        EXPECT_EQ(w.chosen().from(QStringLiteral("cari")).toString(), QStringLiteral("320.001"));
        EXPECT_EQ(w.chosen().to(QStringLiteral("cari")).toString(), QStringLiteral("320.001"));
        Kayit k;
        kur(w, k, std::nullopt);
        // The date is asked before the print setup: with this prompt cancelled no kind has been
        // recorded, so the setup was not reached.
        w.tarihSor = [] { return std::optional<QDate>(); };
        w.yazdir();
        EXPECT_TRUE(k.turler.isEmpty());
        EXPECT_EQ(k.gosterilen, 0);
        // The day before the account's movement of 5 January, so its balance as of then is zero
        // even though the card stands at 250 in credit.
        w.tarihSor = [] { return std::optional<QDate>(QDate(2026, 1, 4)); };
        w.yazdir();
        EXPECT_EQ(k.turler, QList<int>{kMutabakatSablonu});
        EXPECT_EQ(k.basliklar, QStringList{QStringLiteral("Mutabakat Mektubu")});
        EXPECT_EQ(k.gosterilen, 1);
        EXPECT_EQ(k.sayfalar, 1);

        Kayit t;
        // Points the hooks of the same window at a fresh record, now with a template file. The
        // account and the date prompt stay as they were set above.
        kur(w, t, sablon);
        w.yazdir();
        EXPECT_EQ(t.gosterilen, 0);
        ASSERT_EQ(t.sablonlar, 1);
        // The zero and the date show that the template's data is worked out for the day chosen and
        // not taken from the card's present totals.
        EXPECT_EQ(satirlar(t.veri.value(QStringLiteral("frxCariBaslik")), {"CARIKOD", "BAKIYE", "TARIH"}),
                  Satirlar{"320.001|0.00|04/01/2026"});
        EXPECT_TRUE(t.veri.contains(QStringLiteral("MutabakatFatura")));
        EXPECT_TRUE(t.veri.contains(QStringLiteral("frxSirket")));
    }

    // Kind 0 with a limit that is no number: told, nothing printed.
    {
        TF_Cari_Kirter1 w(CariRaporTipi::AdresListesi, m_db);
        Kayit k;
        kur(w, k, std::nullopt);
        // The text goes straight into the field, as if typed. After the refusal the same window is
        // used again with the field cleared, which shows that the error leaves it able to print.
        w.control<QLineEdit>(QStringLiteral("sinir"), CriteriaDialog::From)->setText(QStringLiteral("abc"));
        w.yazdir();
        EXPECT_EQ(k.uyarilar, QStringList{QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"abc\"")});
        EXPECT_EQ(k.gosterilen, 0);
        w.control<QLineEdit>(QStringLiteral("sinir"), CriteriaDialog::From)->clear();
        w.yazdir();
        EXPECT_EQ(k.gosterilen, 1);
    }

    // Kind 6: the labels' template over every column of the cards.
    {
        TF_Cari_Kirter1 w(CariRaporTipi::AdresEtiket, m_db);
        Kayit k;
        kur(w, k, sablon);
        w.yazdir();
        EXPECT_EQ(k.turler, QList<int>{kTopluAdresEtiketSablonu});
        ASSERT_EQ(k.sablonlar, 1);
        const report::SourcePtr cari = k.veri.value(QStringLiteral("frxCari"));
        ASSERT_TRUE(cari);
        EXPECT_TRUE(cari->hasField(QStringLiteral("ISADRES1")));
        // No criteria are set, so the fixture's four accounts must come through. The literal is
        // unsigned to match the type of size().
        EXPECT_EQ(kodlar(cari).size(), 4u);
    }
}

} // namespace
} // namespace darvo::test
