// The bank card's cross-account lists: the card receipts and company-card
// charges with their filters and sums, the commission column, and the account
// listing's per-account sums and footers.

#include "TreasuryFirm.h"

#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "support/ReportText.h"
#include "treasury/BankaDokumleri.h"
#include "treasury/BankaListeleri.h"
#include "treasury/HazineDokumleri.h"
#include "report/ReportSource.h"
#include "treasury/forms/BankaGenelHareketSayfasi.h"
#include "treasury/forms/BankaListeSayfasi.h"
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/VisaDurumSayfasi.h"
#include "ui/AreaRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <QAbstractItemModel>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <array>

namespace darvo::test {
namespace {

using treasury::BankaListeFiltresi;
using treasury::BankaListesi;
using treasury::TarihAraligi;
using treasury::VisaListeFiltresi;
using treasury::VisaListesi;
using treasury::VisaTuru;

// The parse result is dereferenced unchecked, so pass well-formed decimal literals with a dot and
// no thousands separator.
Decimal dec(const char* s) { return *Decimal::parse(s); }

// The expected lists and sums in the tests below are worked out by hand from the rows SetUp
// writes. Changing an amount, a due date or a flag here moves numbers in several tests at once, so
// follow it through them before editing.
class BankCardListsTest : public TreasuryFirm {
protected:
    // Accounts go in before the movements, cheques and card items that name them by code. The last
    // statement updates the movements present at that moment; a movement a test adds later keeps
    // whatever ISLEMTURU the insert gave it, unless the test sets it itself.
    void SetUp() override
    {
        // The base runs first, since the inserts below go into the firm database that it prepares.
        TreasuryFirm::SetUp();
        // code, name, branch, VISA, FIRMA_VIZA, KREDI, AKTIF, KOD1
        const char* bankalar[][8] = {
            {"B001", "Mevduat", "Merkez", "0", "0", "0", "1", "A"},
            {"P001", "Pos", "Merkez", "1", "0", "0", "1", "B"},
            {"F001", "Firma Kart", "Çarşı", "0", "1", "0", "1", "A"},
            {"K001", "Kredi", "Merkez", "0", "0", "1", "1", "A"},
            {"P002", "Eski Pos", "Çarşı", "1", "0", "0", "0", "B"},
        };
        // Names are read as UTF-8 because "Çarşı" does not fit Latin-1. The flags stand as text in
        // the table and are turned into integers here. The account number is made from the code,
        // so P001 gets H-P001, the value the filter and lookup tests look for.
        for (const auto& b : bankalar)
            exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, FIRMA_VIZA, KREDI, "
                                "AKTIF, KOD1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]),
                  QStringLiteral("H-") + QString::fromUtf8(b[0]), QString::fromLatin1(b[3]).toInt(),
                  QString::fromLatin1(b[4]).toInt(), QString::fromLatin1(b[5]).toInt(),
                  QString::fromLatin1(b[6]).toInt(), QString::fromUtf8(b[7])});
        // The index follows the order of kHesaplar, where the bank comes second, after cash.
        const HesapTablosu& banka = kHesaplar[1];
        // No direction is passed, so addMove takes it from the amounts: a debit other than "0"
        // gives TIPI 1, as here, and a debit of "0" gives 2, as for P001's 40.10. BAKIYE is not
        // written by this fixture, yet the listing tests expect it to follow these movements.
        addMove(banka, QStringLiteral("B001"), at(2026, 2, 1), "1000", "0");
        addMove(banka, QStringLiteral("P001"), at(2026, 2, 1), "0", "40.10");
        addMove(banka, QStringLiteral("F001"), at(2026, 2, 1), "12.34", "0");
        // Both totals are set straight on the card, with no cheque or note rows behind them. The
        // listing is expected to read these columns as they are stored.
        exec(QStringLiteral("UPDATE BANKA SET CEK_TOPLAM = 200, SENET_TOPLAM = 75.5 WHERE BANKAKODU = 'B001'"));
        // Firm cheques drawn on B001: one unpaid counts, the paid one not.
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, CEKBANKA) VALUES ('C1', 0, 150, 'B001')"));
        // Were this one counted, B001's position would fall from 1,125.50 to 126.50.
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, CEKBANKA) VALUES ('C2', 1, 999, 'B001')"));
        // Together with the unpaid 150 on B001 this makes the 160.00 of the cheque footer.
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, CEKBANKA) VALUES ('C3', 0, 10, 'P001')"));
        // account, state, date, due, amount, rate, settled
        visa("BANKA_VISA", "TAHSILTARIHI", "P001", 0, {2026, 3, 1}, {2026, 3, 31}, "100.50", "2.5", {});
        // Due one day after the 100.50 receipt, so a filter ending on 31 March must take that one
        // and leave this one out.
        visa("BANKA_VISA", "TAHSILTARIHI", "P001", 0, {2026, 3, 2}, {2026, 4, 1}, "20.25", "2.5", {});
        // Settled exactly on its due date, the boundary at which the commission becomes zero.
        visa("BANKA_VISA", "TAHSILTARIHI", "P001", 1, {2026, 3, 3}, {2026, 3, 10}, "500", "2.5", {2026, 3, 10});
        // State 2 goes with a settlement before the due date: 20 March against 20 April. The
        // commission therefore still counts, 2.5 % of 1234.56 being 30.864, shown as 30.86.
        visa("BANKA_VISA", "TAHSILTARIHI", "P001", 2, {2026, 3, 4}, {2026, 4, 20}, "1234.56", "2.5", {2026, 3, 20});
        // P002 is passive and has no movements, so its position consists of this receipt alone and
        // its commission is 1 % of 7, or 0.07.
        visa("BANKA_VISA", "TAHSILTARIHI", "P002", 0, {2026, 3, 5}, {2026, 3, 15}, "7", "1", {});
        visa("BANKA_FIRMA_VISA", "ODEMETARIHI", "F001", 0, {2026, 3, 1}, {2026, 3, 31}, "300", "0", {});
        visa("BANKA_FIRMA_VISA", "ODEMETARIHI", "F001", 1, {2026, 3, 2}, {2026, 3, 5}, "40", "0", {2026, 3, 5});
        // The row is picked by its amount, so 20.25 has to stay unique among the receipts; a
        // second one would be booked to the centre as well and break the "centre 1" case.
        exec(QStringLiteral("UPDATE BANKA_VISA SET S_MERKEZI = 1 WHERE TUTAR = 20.25"));
        // Matching on the key makes this work whether or not centre 1 already exists: the row is
        // either updated or inserted, with the name the tests expect.
        exec(QStringLiteral("UPDATE OR INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) "
                            "VALUES (1, 'Depo Merkezi', 1) MATCHING (INDEXNO)"));
        // Cash movements, as the pages' payment-form boxes open on them.
        exec(QStringLiteral("UPDATE BANKA_HAREKET SET ISLEMTURU = 0"));
    }
    // Writes one card item to either table. The two tables differ in the name of the settlement
    // date column, TAHSILTARIHI for receipts and ODEMETARIHI for company charges, which is why the
    // caller passes it along with the table.
    void visa(const char* tablo, const char* islem, const char* kod, int durum, QDate tarih, QDate vade,
              const char* tutar, const char* oran, QDate islemTarihi)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // values are bound. An invalid settlement date, written {} by the callers, goes in as a
        // typed null and marks an item not settled yet.
        exec(QStringLiteral("INSERT INTO %1 (BANKAKODU, DURUMU, TARIHI, VADE, TUTAR, KOMISYON, %2) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)")
                 .arg(QLatin1String(tablo), QLatin1String(islem)),
             {QString::fromLatin1(kod), durum, tarih, vade, QString::fromLatin1(tutar), QString::fromLatin1(oran),
              islemTarihi.isValid() ? QVariant(islemTarihi) : QVariant(QMetaType(QMetaType::QDate))});
    }
    // "amount@account" of the listed rows in list order.
    QStringList listele(VisaTuru tur, const VisaListeFiltresi& f)
    {
        // Reads the list through a Dataset and the footer through a separate call with the same
        // filter, then compares the two. A test that uses this helper thus checks the footer as
        // well as the rows.
        Dataset ds(m_db);
        VisaListesi::listele(ds, tur, f);
        QStringList l;
        // The amount is found by field name but the account by position, so the account code has
        // to remain the first column. Amounts carry a thousands separator, as in "1,234.56@P001".
        for (int i = 0; i < ds.recordCount(); ++i)
            l << Decimal::fromVariant(ds.valueAt(i, ds.fieldIndex(QStringLiteral("TUTAR")))).format(2)
                     + QLatin1Char('@') + ds.valueAt(i, 0).toString();
        // The footer counts and sums what the list shows.
        const auto t = VisaListesi::toplam(m_db, tur, f);
        // A mismatch is recorded without leaving the helper, so the caller still gets the list and
        // can report which case it was.
        EXPECT_EQ(t.sayi, l.size());
        Decimal sum;
        for (int i = 0; i < ds.recordCount(); ++i)
            sum += Decimal::fromVariant(ds.valueAt(i, ds.fieldIndex(QStringLiteral("TUTAR"))));
        // Both sides are formatted to two places, so a difference in stored scale does not count
        // as a difference in value.
        EXPECT_EQ(t.tutar.format(2), sum.format(2));
        return l;
    }
};

// Rows are expected by due date, not by transaction date. The period 2-4 March shows it: the
// receipt of 3 March, due on the 10th, comes before that of 2 March, due on 1 April.
TEST_F(BankCardListsTest, CardListsFilterByStateAccountAndWholeDays)
{
    // A filter field left out of the braces keeps its default and sets no condition. The named
    // fields must be written in the order the filter type declares them, or the initialiser does
    // not compile.
    struct Case {
        const char* name;
        VisaTuru tur;
        VisaListeFiltresi f;
        QStringList rows;
    };
    const QDate mar31(2026, 3, 31);
    const Case cases[] = {
        {"receipts, every state, by due date", VisaTuru::Tahsil, {},
         {"500.00@P001", "7.00@P002", "100.50@P001", "20.25@P001", "1,234.56@P001"}},
        {"receipts pending", VisaTuru::Tahsil, {.durum = 0}, {"7.00@P002", "100.50@P001", "20.25@P001"}},
        {"receipts settled early", VisaTuru::Tahsil, {.durum = 2}, {"1,234.56@P001"}},
        {"one account, pending", VisaTuru::Tahsil, {.bankaKodu = QStringLiteral("P001"), .durum = 0},
         {"100.50@P001", "20.25@P001"}},
        // The last due day is taken whole, the next day is not.
        {"due up to 31 March", VisaTuru::Tahsil, {.vade = TarihAraligi{QDate(2026, 3, 15), mar31}},
         {"7.00@P002", "100.50@P001"}},
        {"settled on 10 March", VisaTuru::Tahsil,
         {.islem = TarihAraligi{QDate(2026, 3, 10), QDate(2026, 3, 10)}}, {"500.00@P001"}},
        {"dated 2-4 March", VisaTuru::Tahsil, {.tarih = TarihAraligi{QDate(2026, 3, 2), QDate(2026, 3, 4)}},
         {"500.00@P001", "20.25@P001", "1,234.56@P001"}},
        {"centre 1", VisaTuru::Tahsil, {.merkez = 1}, {"20.25@P001"}},
        {"charges pending", VisaTuru::FirmaOdeme, {.durum = 0}, {"300.00@F001"}},
        {"charges paid on 5 March", VisaTuru::FirmaOdeme,
         {.islem = TarihAraligi{QDate(2026, 3, 5), QDate(2026, 3, 5)}}, {"40.00@F001"}},
    };
    // The case name is printed on a mismatch of the rows; the footer checks inside listele do not
    // carry it.
    for (const auto& c : cases)
        EXPECT_EQ(listele(c.tur, c.f), c.rows) << c.name;
}

// The commission is amount times rate over 100, rounded to two places, and becomes zero once the
// settlement date reaches the due date. An invalid settlement date stands for an item still
// pending.
TEST_F(BankCardListsTest, CommissionShownOnlyForItemsNotSettledOnOrAfterTheirDueDate)
{
    struct Case {
        const char* tutar;
        const char* oran;
        QDate vade;
        QDate tahsil;
        const char* komisyon;
    };
    const QDate vade(2026, 4, 20);
    const Case cases[] = {
        {"1234.56", "2.5", vade, QDate(2026, 3, 20), "30.86"}, // settled early: 30.864 -> 30.86
        {"1234.56", "2.5", vade, QDate(), "30.86"},            // pending
        {"1234.56", "2.5", vade, vade, "0.00"},                // on the due date
        {"1234.56", "2.5", vade, vade.addDays(1), "0.00"},
        {"0.10", "5", vade, QDate(), "0.01"},                  // 0.005 rounds away from zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisaListesi::komisyon(dec(c.tutar), dec(c.oran), c.vade, c.tahsil).format(2),
                  QString::fromLatin1(c.komisyon))
            << c.tutar << " " << c.tahsil.toString(Qt::ISODate).toStdString();
}

// Checks the listing twice: against one query per account, which catches sums that leak between
// accounts or are multiplied by a join, and then against positions worked out by hand, which do
// not depend on either query.
TEST_F(BankCardListsTest, ListingSumsEachAccountAsTheStoredRowsDo)
{
    // An empty filter still leaves the credit account K001 out, so five stored accounts give four
    // rows.
    const auto satirlar = BankaListesi::listele(m_db, {});
    QStringList kodlar;
    for (const auto& s : satirlar) {
        kodlar << s.bankaKodu;
        // The same sums read one account at a time straight from the tables.
        const QString kod = s.bankaKodu;
        // The text is compared without thousands separators, as the database writes NUMERIC(18,2).
        // COALESCE covers an account with no pending receipts: for F001 both sides must read
        // "0.00", not an empty value.
        EXPECT_EQ(s.musteriVisa.toString(2),
                  QString::fromStdString(one(QStringLiteral("SELECT CAST(COALESCE(SUM(TUTAR), 0) AS NUMERIC(18,2)) "
                                                            "FROM BANKA_VISA WHERE DURUMU = 0 AND BANKAKODU = ?"),
                                             {kod})))
            << kod.toStdString();
        EXPECT_EQ(s.firmaVisa.toString(2),
                  QString::fromStdString(one(QStringLiteral("SELECT CAST(COALESCE(SUM(TUTAR), 0) AS NUMERIC(18,2)) "
                                                            "FROM BANKA_FIRMA_VISA WHERE DURUMU = 0 AND BANKAKODU = ?"),
                                             {kod})))
            << kod.toStdString();
        // Cheques name their account in CEKBANKA and their state in CEKDURUMU, unlike the card
        // tables with BANKAKODU and DURUMU.
        EXPECT_EQ(s.firmaCek.toString(2),
                  QString::fromStdString(one(QStringLiteral("SELECT CAST(COALESCE(SUM(TUTAR), 0) AS NUMERIC(18,2)) "
                                                            "FROM CEKLER_VERILEN WHERE CEKDURUMU = 0 AND CEKBANKA = ?"),
                                             {kod})))
            << kod.toStdString();
        // These three come from the account's own columns, not from sums over other tables. The
        // query returns them joined with "|", so the expected text is built the same way.
        EXPECT_EQ(s.nakit.toString(2) + QLatin1Char('|') + s.cekToplam.toString(2) + QLatin1Char('|')
                      + s.senetToplam.toString(2),
                  QString::fromStdString(one(QStringLiteral("SELECT BAKIYE, CEK_TOPLAM, SENET_TOPLAM FROM BANKA "
                                                            "WHERE BANKAKODU = ?"),
                                             {kod})))
            << kod.toStdString();
    }
    // The credit account is never listed.
    EXPECT_EQ(kodlar, (QStringList{"B001", "F001", "P001", "P002"}));
    // Hand-computed positions: B001 1000 + 200 + 75.5 - 150; P001 -40.10 +
    // 120.75 pending receipts - 10; F001's pending charge stays out of it.
    EXPECT_EQ(satirlar[0].genelDurum().format(2), QStringLiteral("1,125.50"));
    // The index relies on the code order checked just above; if that check fails, these positions
    // belong to other accounts.
    EXPECT_EQ(satirlar[1].genelDurum().format(2), QStringLiteral("12.34"));
    EXPECT_EQ(satirlar[2].genelDurum().format(2), QStringLiteral("70.65"));
    // P002 has neither cash nor cheques, so its pending receipt of 7 is the whole position. Being
    // passive does not take it out of the unfiltered listing.
    EXPECT_EQ(satirlar[3].genelDurum().format(2), QStringLiteral("7.00"));
}

// The totals are worked out from the rows already read, so the footer is bound to those rows even
// if the tables change between the two calls.
TEST_F(BankCardListsTest, ListingFooterAgreesWithItsColumnsAndKeepsCompanyCardsApart)
{
    const auto satirlar = BankaListesi::listele(m_db, {});
    const auto t = BankaListesi::toplamla(satirlar);
    EXPECT_EQ(t.sayi, 4);
    // Pending receipts only: 100.50 + 20.25 on P001 and 7 on P002. The settled 500 and 1234.56 are
    // left out.
    EXPECT_EQ(t.musteriVisa.format(2), QStringLiteral("127.75"));
    EXPECT_EQ(t.firmaVisa.format(2), QStringLiteral("300.00"));
    EXPECT_EQ(t.firmaCek.format(2), QStringLiteral("160.00"));
    // 1000 - 40.10 + 12.34 over the three accounts with movements; P002 adds nothing.
    EXPECT_EQ(t.nakit.format(2), QStringLiteral("972.24"));
    // 1,125.50 + 12.34 + 70.65 + 7.00: the pending company-card charge of
    // 300 raises its own footer, not "G. Durum".
    EXPECT_EQ(t.genelDurum.format(2), QStringLiteral("1,215.49"));
}

// The report is turned into plain text and searched for fragments, so this proves that the values
// are printed but not where they stand on the page.
TEST_F(BankCardListsTest, TheStatusPrintOutShowsTheStoredPositionsAndTheFooterTotals)
{
    const QString metin =
        raporMetni(treasury::bankalarDurumListesi(denemeFirmasi(), BankaListesi::listele(m_db, {})));
    EXPECT_TRUE(metin.contains(QStringLiteral("BANKALAR DURUM LİSTESİ")));
    // Each account's stored cash and card position, and the footer.
    for (const char* parca : {"Mevduat", "1,000.00", "1,125.50", "Eski Pos", "-40.10", "70.65", "Kayıt Sayısı =  4",
                              "160.00", "972.24", "1,215.49"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    // The search covers the whole text, so a heading or label containing this word would fail the
    // test too.
    EXPECT_FALSE(metin.contains(QStringLiteral("Kredi"))) << "the credit account is not listed";
}

// First checks the text of the report, then its layout, because a sum can be printed correctly and
// still stand under the wrong column.
TEST_F(BankCardListsTest, TheGeneralMovementPrintOutShowsTheListedRowsAndTheirSums)
{
    // The fixture has no exit on an account without card receipts; this one gives the exit column
    // a sum of its own, 100.00, beside the entries' 1000 + 12.34 = 1,012.34.
    addMove(kHesaplar[1], QStringLiteral("B001"), at(2026, 3, 31, 23), "0", "100");
    treasury::BankaGenelHareketFiltresi f;
    f.visa = 1; // the accounts without card receipts: B001 and F001
    // The rows and the totals are read by separate calls, so both must be given the same filter or
    // the printed sums would not belong to the printed rows.
    Dataset ds(m_db);
    treasury::BankaGenelHareket::listele(ds, f);
    const QString metin = raporMetni(treasury::genelBankaHareketRaporu(
        denemeFirmasi(), report::TableSource::fromDataset(ds), treasury::bankaHareketTipleri(m_db),
        treasury::BankaGenelHareket::toplamlar(m_db, f)));
    // "Son DurumToplamlar" is two neighbouring labels that run together in the extracted text, so
    // the fragment depends on their order.
    for (const char* parca : {"GENEL BANKA HAREKET RAPORU", "Mevduat - Merkez - H-B001", "Firma Kart - Çarşı - H-F001",
                              "1,000.00", "100.00", "12.34", "Giriş", "Çıkış", "Son DurumToplamlar", "1,012.34"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("H-P001"))) << "the POS account's movements are filtered out";
    EXPECT_FALSE(metin.contains(QStringLiteral("40.10")));

    // Each sum stands under its own amount column, not beside it.
    const report::RenderedDocument doc = report::layout(treasury::genelBankaHareketRaporu(
        denemeFirmasi(), report::TableSource::fromDataset(ds), treasury::bankaHareketTipleri(m_db),
        treasury::BankaGenelHareket::toplamlar(m_db, f)));
    // Finds the rectangle of the item whose trimmed text equals the one given, or a null rectangle
    // if there is none. With several matches the last in page and item order wins, which matters
    // for "100.00": it is both B001's exit and the sum of the exits.
    const auto kutu = [&](const QString& metin) {
        QRectF r;
        for (const report::RenderedPage& p : doc.pages)
            for (const report::RenderedItem& it : p.items)
                if (doc.textOf(it).trimmed() == metin)
                    r = it.rect;
        return r;
    };
    // The heading's rectangle stands for the extent of its column, and the sum has to lie within
    // it from left to right.
    for (const auto& [baslik, toplam] : {std::pair{"Giriş Tutar", "1,012.34"}, std::pair{"Çıkış Tutar", "100.00"}}) {
        const QRectF sutun = kutu(QString::fromUtf8(baslik));
        const QRectF rakam = kutu(QString::fromUtf8(toplam));
        // Stops here if the heading is not found, since a null rectangle would make the bounds
        // below meaningless.
        ASSERT_FALSE(sutun.isNull()) << baslik;
        // Half a unit of tolerance on either side absorbs rounding in the layout.
        EXPECT_GE(rakam.left(), sutun.left() - 0.5) << toplam;
        EXPECT_LE(rakam.right(), sutun.right() + 0.5) << toplam;
    }
}

// Account types are told apart by the card flags: type 1 takes accounts with neither flag set,
// type 2 those with either VISA or FIRMA_VIZA. K001 would also fit "deposit" and special code A,
// but the credit account stays out whatever the filter.
TEST_F(BankCardListsTest, ListingFilters)
{
    struct Case {
        const char* name;
        BankaListeFiltresi f;
        QStringList kodlar;
    };
    const Case cases[] = {
        {"account", {.bankaKodu = QStringLiteral("P001")}, {"P001"}},
        {"branch", {.subeAdi = QStringLiteral("Çarşı")}, {"F001", "P002"}},
        {"account number", {.hesapNo = QStringLiteral("H-F001")}, {"F001"}},
        {"special code 1", {.kod1 = QStringLiteral("A")}, {"B001", "F001"}},
        {"deposit", {.hesapTipi = 1}, {"B001"}},
        {"card accounts", {.hesapTipi = 2}, {"F001", "P001", "P002"}},
        {"active", {.durum = 1}, {"B001", "F001", "P001"}},
        {"passive", {.durum = 2}, {"P002"}},
        {"a value typed with a quote is a value", {.bankaKodu = QStringLiteral("x' OR '1'='1")}, {}},
    };
    // The quoted value must match no account. Were it read as part of the query's text, its
    // condition would hold for each row and the list would not be empty.
    for (const auto& c : cases) {
        QStringList l;
        for (const auto& s : BankaListesi::listele(m_db, c.f))
            l << s.bankaKodu;
        EXPECT_EQ(l, c.kodlar) << c.name;
    }
}

// Drives the form as a user would and compares the grid with what BankaListesi returns for the
// same data, so the page may format the values but not compute its own.
TEST_F(BankCardListsTest, TheCardOpensOnTheListingAndADoubleClickShowsThatAccountsMovements)
{
    // Created before the form so that messages raised while it is being built and shown are
    // recorded too.
    MessageRecorder messages;
    TF_Bankalar f(m_db);
    // The form lives on the stack; with delete-on-close left on, closing it would delete an object
    // that the scope destroys as well.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(1366, 768);
    f.show();
    ASSERT_EQ(f.Sayfalar->currentWidget(), f.Liste);
    // This pointer is used again after "&Listele", so the page has to refill the same model rather
    // than hand the grid a new one.
    const QAbstractItemModel* m = f.Liste->Izgara->model();
    // Each row as the listing rules give it, from the stored rows.
    const auto satirlar = BankaListesi::listele(m_db, {});
    // Has to stop the test on a mismatch, since the loop uses the row number as an index into
    // satirlar.
    ASSERT_EQ(m->rowCount(), int(satirlar.size()));
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto& s = satirlar[std::size_t(r)];
        EXPECT_EQ(m->index(r, 0).data().toString(), s.bankaKodu);
        EXPECT_EQ(m->index(r, 4).data().toString(), s.musteriVisa.format(2));
        EXPECT_EQ(m->index(r, 5).data().toString(), s.firmaVisa.format(2));
        EXPECT_EQ(m->index(r, 10).data().toString(), s.genelDurum().format(2));
    }
    EXPECT_EQ(f.Liste->GDurum->text(), QStringLiteral("G. Durum : 1,215.49"));
    EXPECT_EQ(f.Liste->FirmaVisa->text(), QStringLiteral("Firma Visa : 300.00"));
    EXPECT_EQ(f.Liste->Sayi->text(), QStringLiteral("Kayıt Sayısı: 4"));
    saveShot(&f, QStringLiteral("banka_listeleme.png"));
    // Filters apply on "&Listele".
    f.Liste->HesapTipi->setCurrentIndex(2);
    // The change of the box alone is not enough. Index 2 is the card account type, which leaves
    // F001, P001 and P002, so P001 ends up in row 1.
    QTest::mouseClick(f.Liste->BtnListele, Qt::LeftButton);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("P001"));
    // Double click: P001 becomes the card on screen, its movements shown.
    ASSERT_NE(f.BANKAKODU->text(), QStringLiteral("P001"));
    // visualRect gives viewport coordinates, so the mouse events below go to the viewport and not
    // to the grid itself.
    const QPoint p = f.Liste->Izgara->visualRect(m->index(1, 1)).center();
    // A plain click comes first and makes the row current, as it does when a user double-clicks.
    QTest::mouseClick(f.Liste->Izgara->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f.Liste->Izgara->viewport(), Qt::LeftButton, {}, p);
    // Page 1 shows the movements of the account on the card.
    EXPECT_EQ(f.Sayfalar->currentIndex(), 1);
    EXPECT_EQ(f.BANKAKODU->text(), QStringLiteral("P001"));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

// The list and its totals come from two calls with the same filter. Both are compared with
// expectations written out by hand, so an error shared by the two still shows.
TEST_F(BankCardListsTest, GeneralMovementsFilterAcrossAccountsAndSumWhatTheyList)
{
    const HesapTablosu& banka = kHesaplar[1];
    // An hour before the end of the period's last day. A filter that compared with 31 March at
    // midnight would lose it.
    addMove(banka, QStringLiteral("B001"), at(2026, 3, 31, 23), "0", "100");
    // Exactly midnight after the period, the first moment that must stay out of March.
    addMove(banka, QStringLiteral("P001"), at(2026, 4, 1), "50", "0");
    struct Case {
        const char* name;
        treasury::BankaGenelHareketFiltresi f;
        QStringList rows; // account:debit/credit by time, then as written
        const char* borc;
        const char* alacak;
    };
    auto donem = [] {
        treasury::BankaGenelHareketFiltresi f;
        f.tarihSiniri = true;
        f.baslangic = QDate(2026, 3, 1);
        f.bitis = QDate(2026, 3, 31);
        return f;
    };
    // 1 takes the accounts without card receipts, 2 the POS accounts; the default applies neither
    // limit.
    auto visa = [](int v) {
        treasury::BankaGenelHareketFiltresi f;
        f.visa = v;
        return f;
    };
    treasury::BankaGenelHareketFiltresi kod1;
    kod1.kod1 = QStringLiteral("A");
    // Entries and exits are both on by default, so switching exits off leaves the entries.
    treasury::BankaGenelHareketFiltresi giris;
    giris.cikis = false;
    // The three fixture movements share one time, 1 February, so their order is that in which
    // SetUp wrote them: B001, P001, F001. The full sums are 1000 + 12.34 + 50 = 1062.34 in and
    // 40.10 + 100 = 140.10 out.
    const Case cases[] = {
        {"every movement", {},
         {"B001:1000.00/0.00", "P001:0.00/40.10", "F001:12.34/0.00", "B001:0.00/100.00", "P001:50.00/0.00"},
         "1062.34", "140.10"},
        // The last day is whole, the next midnight is not in it.
        {"March", donem(), {"B001:0.00/100.00"}, "0", "100"},
        {"POS accounts", visa(2), {"P001:0.00/40.10", "P001:50.00/0.00"}, "50", "40.10"},
        {"other accounts", visa(1), {"B001:1000.00/0.00", "F001:12.34/0.00", "B001:0.00/100.00"}, "1012.34",
         "100"},
        {"special code", kod1, {"B001:1000.00/0.00", "F001:12.34/0.00", "B001:0.00/100.00"}, "1012.34",
         "100"},
        {"entries only", giris, {"B001:1000.00/0.00", "F001:12.34/0.00", "P001:50.00/0.00"}, "1062.34", "0"},
    };
    for (const auto& c : cases) {
        Dataset ds(m_db);
        treasury::BankaGenelHareket::listele(ds, c.f);
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.valueAt(i, 0).toString() + QLatin1Char(':') + Decimal::fromVariant(ds.valueAt(i, 4)).toString()
                     + QLatin1Char('/') + Decimal::fromVariant(ds.valueAt(i, 5)).toString();
        EXPECT_EQ(l, c.rows) << c.name;
        // The totals are asked for anew rather than added up from the rows, so their row count is
        // compared as well.
        const auto t = treasury::BankaGenelHareket::toplamlar(m_db, c.f);
        EXPECT_EQ(t.satir, c.rows.size()) << c.name;
        // Passing the expected text through dec brings "0" and "0.00" to the same form.
        EXPECT_EQ(t.borc.toString(2), dec(c.borc).toString(2)) << c.name;
        EXPECT_EQ(t.alacak.toString(2), dec(c.alacak).toString(2)) << c.name;
    }
}

// "Portfoyno|Durum|Tutar|Komisyon" of the rows a card tab shows.
QStringList visaSatirlari(const VisaDurumSayfasi* v, bool komisyon)
{
    // Reads the text the grid displays, not the stored values, so translated states and formatted
    // amounts are covered too.
    const QAbstractItemModel* m = v->Izgara->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Column 4 holds the state and column 8 the amount, giving for example "Bekliyor|7.00".
        QString s = m->index(r, 4).data().toString() + QLatin1Char('|') + m->index(r, 8).data().toString();
        // Column 9 is read as the commission for the customer receipts; the company card tab is
        // read without it.
        if (komisyon)
            s += QLatin1Char('|') + m->index(r, 9).data().toString();
        l << s;
    }
    return l;
}

// The two card tabs read their rows when first entered and then leave them alone until "&Listele".
// The general movements tab reads nothing on entry. The steps depend on each other: the later row
// counts build on the radios and lists left by the earlier ones.
TEST_F(BankCardListsTest, CardTabsListOnFirstEntryAndKeepTheirListAfterwards)
{
    MessageRecorder messages;
    TF_Bankalar f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(1366, 768);
    f.show();
    EXPECT_FALSE(f.MusteriVisa->listelendi()) << "nothing read before the tab is entered";
    // Entering the tab triggers the first read. The commissions that follow are 1 % of 7 = 0.07,
    // 2.5 % of 100.50 = 2.5125, shown as 2.51, and 2.5 % of 20.25 = 0.50625, shown as 0.51.
    f.Sayfalar->setCurrentWidget(f.MusteriVisa);
    // Pending receipts by due date; commission on each as none is settled.
    EXPECT_EQ(visaSatirlari(f.MusteriVisa, true),
              (QStringList{"Bekliyor|7.00|0.07", "Bekliyor|100.50|2.51", "Bekliyor|20.25|0.51"}));
    EXPECT_EQ(f.MusteriVisa->Sayi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 3"));
    EXPECT_EQ(f.MusteriVisa->Tutar->text(), QStringLiteral("Listelenen  Tutar  : 127.75"));
    // "S Merkezi" names the centre of the one receipt booked to one.
    const QAbstractItemModel* vm = f.MusteriVisa->Izgara->model();
    EXPECT_EQ(vm->headerData(11, Qt::Horizontal).toString(), QStringLiteral("S Merkezi"));
    // Row 2 is the 20.25 receipt, which SetUp booked to centre 1; a receipt without a centre shows
    // an empty cell.
    EXPECT_EQ(vm->index(2, 11).data().toString(), QStringLiteral("Depo Merkezi"));
    EXPECT_EQ(vm->index(1, 11).data().toString(), QString());
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    saveShot(&f, QStringLiteral("banka_visa_durum.png"));
    // A later entry keeps the list; "&Listele" reads it again.
    f.MusteriVisa->Durum[0]->setChecked(true);
    // The radio now asks for every state, but leaving the tab and coming back must not apply it:
    // the three pending rows stay.
    f.Sayfalar->setCurrentIndex(0);
    f.Sayfalar->setCurrentWidget(f.MusteriVisa);
    EXPECT_EQ(f.MusteriVisa->Izgara->model()->rowCount(), 3);
    // Now the two settled receipts join. The one settled on its due date has no commission, the
    // early one keeps its 30.86, and the five amounts add up to 1,862.31.
    QTest::mouseClick(f.MusteriVisa->BtnListele, Qt::LeftButton);
    EXPECT_EQ(visaSatirlari(f.MusteriVisa, true),
              (QStringList{"Tahsil Edildi|500.00|0.00", "Bekliyor|7.00|0.07", "Bekliyor|100.50|2.51",
                           "Bekliyor|20.25|0.51", "G.Ö.T. Edildi|1,234.56|30.86"}));
    EXPECT_EQ(f.MusteriVisa->Tutar->text(), QStringLiteral("Listelenen  Tutar  : 1,862.31"));
    // Rows take the movement tab's colours by state: pending, settled, early.
    for (const auto& [row, colour] : {std::pair{1, "#fddfc1"}, std::pair{0, "#d8dbfc"}, std::pair{4, "#ffc4c4"}})
        EXPECT_EQ(vm->index(row, 0).data(Qt::BackgroundRole).value<QColor>().name(), QLatin1String(colour)) << row;

    // The company cards show every charge until the first "&Listele", then
    // the pending ones the radio starts on.
    f.Sayfalar->setCurrentWidget(f.FirmaVisa);
    // By due date again: the paid charge of 40 was due on 5 March, the pending 300 on the 31st.
    EXPECT_EQ(visaSatirlari(f.FirmaVisa, false), (QStringList{"Ödendi|40.00", "Bekliyor|300.00"}));
    QCoreApplication::processEvents();
    saveShot(&f, QStringLiteral("banka_firma_kredi_karti.png"));
    QTest::mouseClick(f.FirmaVisa->BtnListele, Qt::LeftButton);
    EXPECT_EQ(visaSatirlari(f.FirmaVisa, false), (QStringList{"Bekliyor|300.00"}));
    EXPECT_EQ(f.FirmaVisa->Tutar->text(), QStringLiteral("Listelenen  Tutar  : 300.00"));
    // The slips open by name: a form not built yet leaves its button off.
    for (const VisaDurumSayfasi* v : {f.MusteriVisa, f.FirmaVisa}) {
        // Checks one direction only: an unregistered form must leave the button disabled. For a
        // registered form nothing is claimed about it.
        if (!isFormRegistered(v->fisFormu())) {
            EXPECT_FALSE(v->BtnFis->isEnabled()) << v->fisFormu().toStdString();
        }
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();

    // The general movements list on "&Listele" only, with their sums.
    f.Sayfalar->setCurrentWidget(f.GenelHareket);
    EXPECT_EQ(f.GenelHareket->Izgara->model()->rowCount(), 0);
    // Index 1 limits the list to accounts without card receipts, so P001's exit of 40.10 drops
    // out. With no exits left, the difference equals the entries, 1000 + 12.34.
    f.GenelHareket->VisaHesabi->setCurrentIndex(1);
    QTest::mouseClick(f.GenelHareket->BtnListele, Qt::LeftButton);
    EXPECT_EQ(f.GenelHareket->Izgara->model()->rowCount(), 2); // B001 and F001
    EXPECT_EQ(f.GenelHareket->ToplamBorc->text(), QStringLiteral("1,012.34"));
    EXPECT_EQ(f.GenelHareket->Fark->text(), QStringLiteral("1,012.34"));
    QCoreApplication::processEvents();
    saveShot(&f, QStringLiteral("banka_genel_hareket.png"));
}

// Four boxes describe the same account by code, name, branch and number, and choosing in one must
// move the others. The pages are built on their own here, without the main form around them.
TEST_F(BankCardListsTest, ChoosingAnAccountInAnyLookupChoosesItInTheOthers)
{
    VisaDurumSayfasi musteri(VisaTuru::Tahsil, m_db);
    VisaDurumSayfasi firma(VisaTuru::FirmaOdeme, m_db);
    BankaGenelHareketSayfasi genel(m_db);
    // The accounts offered: every account but the credit one, by code.
    const QStringList kodlar{"B001", "F001", "P001", "P002"};
    // The three pages use the same set of linked boxes, so one loop covers them.
    for (const BankaHesapKutulari* h : {&musteri.Hesap, &firma.Hesap, &genel.Hesap}) {
        const QList<QComboBox*> kutular{h->kod, h->ad, h->sube, h->hesapNo};
        for (QComboBox* k : kutular) {
            // One entry per account plus "<Hepsi>", in the branch box too, although Merkez and
            // Çarşı each belong to two accounts. An account thus has the same index in the four
            // boxes. It stops on a mismatch because the indexes below rely on this.
            ASSERT_EQ(k->count(), kodlar.size() + 1);
            EXPECT_EQ(k->itemText(0), QStringLiteral("<Hepsi>"));
        }
        // P001 by each box in turn, then "<Hepsi>" again by another one.
        for (int i = 0; i < kutular.size(); ++i) {
            // P001 is third by code, so it has index 3 after "<Hepsi>". Linking by index rather
            // than by text matters for the branch box: "Merkez" alone would not tell P001 from
            // B001.
            kutular[i]->setCurrentIndex(kodlar.indexOf(QStringLiteral("P001")) + 1);
            EXPECT_EQ(h->kod->currentText(), QStringLiteral("P001")) << i;
            EXPECT_EQ(h->ad->currentText(), QStringLiteral("Pos")) << i;
            EXPECT_EQ(h->sube->currentText(), QStringLiteral("Merkez")) << i;
            EXPECT_EQ(h->hesapNo->currentText(), QStringLiteral("H-P001")) << i;
            EXPECT_EQ(h->secilenKod(), QStringLiteral("P001")) << i;
            // The reset comes from the next box in the list, the last one wrapping round to the
            // first, so that the link is tried from a box other than the one that made the choice.
            kutular[(i + 1) % kutular.size()]->setCurrentIndex(0);
            for (QComboBox* k : kutular)
                EXPECT_EQ(k->currentIndex(), 0) << i;
            // An empty code is how "<Hepsi>" reaches the filters, where it sets no account
            // condition.
            EXPECT_TRUE(h->secilenKod().isEmpty());
        }
    }
    // The choice is the lists' account filter.
    musteri.Hesap.hesapNo->setCurrentIndex(kodlar.indexOf(QStringLiteral("P002")) + 1);
    // Called without entering the tab. The state radio still stands on pending, so P002 gives its
    // single receipt of 7.
    musteri.listele();
    EXPECT_EQ(visaSatirlari(&musteri, false), (QStringList{"Bekliyor|7.00"}));
    genel.Hesap.ad->setCurrentIndex(kodlar.indexOf(QStringLiteral("F001")) + 1);
    // The filter is built from the boxes on request, with no listing needed first.
    EXPECT_EQ(genel.filtre().bankaKodu, QStringLiteral("F001"));

    // The listing: code and name linked; branch and account number by
    // their values, each once.
    BankaListeSayfasi liste(m_db);
    // The listing's linked set has no branch box, so code working on such a set must expect a null
    // pointer there.
    EXPECT_EQ(liste.Hesap.sube, nullptr);
    liste.Hesap.ad->setCurrentIndex(liste.Hesap.ad->findText(QStringLiteral("Firma Kart")));
    EXPECT_EQ(liste.Hesap.kod->currentText(), QStringLiteral("F001"));
    QStringList subeler;
    for (int i = 0; i < liste.SubeAdi->count(); ++i)
        subeler << liste.SubeAdi->itemText(i);
    // Distinct branch values in order, unlike the linked boxes, which repeat a branch for each of
    // its accounts.
    EXPECT_EQ(subeler, (QStringList{"<Hepsi>", "Çarşı", "Merkez"}));
    // The account has to go back to "<Hepsi>" first. With F001 still chosen, the branch filter
    // would give one row instead of two.
    liste.Hesap.kod->setCurrentIndex(0);
    liste.SubeAdi->setCurrentIndex(1);
    liste.listele();
    EXPECT_EQ(liste.Izgara->model()->rowCount(), 2); // F001 and P002
    EXPECT_EQ(liste.Sayi->text(), QStringLiteral("Kayıt Sayısı: 2"));
}

// Operation boxes choose by ISLEMKODU and ISLEMTURU, payment boxes by ISLEMTURU, and the two
// groups are combined. Several operation boxes ticked together widen the list; a group with
// nothing ticked sets no condition.
TEST_F(BankCardListsTest, GeneralMovementBoxesSelectAsTheMovementTabDoes)
{
    // B001's movements: amount, ISLEMKODU, ISLEMTURU, TIPI.
    const struct {
        // The amount tells which row it is: operation code times 100 plus ISLEMTURU, so code 6
        // with form 1 is 601 and code 12 with form 0 is 1200. A wrong list can be read straight
        // from the failure message.
        const char* tutar;
        int kod, tur, tipi;
    } hareketler[] = {
        {"601", 6, 1, 1},  // cheque collected, a cheque movement
        {"105", 1, 5, 1},  // transfer in
        {"205", 2, 5, 2},  // transfer out
        {"1200", 12, 0, 2}, // counted as a transfer out
        {"103", 1, 3, 1},  // bank note in
        {"302", 3, 2, 1},  // card receipt, a note movement
    };
    for (const auto& h : hareketler) {
        // TIPI decides the side: 1 puts the amount in the debit, 2 in the credit, with "0" on the
        // other side.
        const char* borc = h.tipi == 1 ? h.tutar : "0";
        const char* alacak = h.tipi == 1 ? "0" : h.tutar;
        const qint64 no = addMove(kHesaplar[1], QStringLiteral("B001"), at(2026, 5, 1), borc, alacak, h.tipi, h.kod);
        // addMove does not write ISLEMTURU, so it is set afterwards through the key that the
        // insert returned.
        exec(QStringLiteral("UPDATE BANKA_HAREKET SET ISLEMTURU = ? WHERE INDEXNO = ?"), {h.tur, no});
    }
    exec(QStringLiteral("UPDATE BANKA_HAREKET SET S_MERKEZI = 1 WHERE BORC = 105"));
    BankaGenelHareketSayfasi sayfa(m_db);
    // Finds a box's place by its exact title, including a trailing space as in "Visa ". The result
    // is used directly as an index into the page's boxes, so the title must exist and the page
    // must keep its boxes in the order of bankaIslemKutulari.
    auto indeks = [](const char* baslik) {
        const auto& k = treasury::bankaIslemKutulari();
        for (std::size_t i = 0; i < k.size(); ++i)
            if (QByteArray(k[i].baslik) == baslik)
                return int(i);
        return -1;
    };
    struct Case {
        const char* name;
        std::vector<const char*> islemler; // operation boxes ticked
        std::array<bool, 3> odemeler;      // cash, cheque, note
        bool cikis;                        // "Çıkış" ticked
        QStringList tutarlar;              // the listed amounts by time, then as written
    };
    // The cash box takes in more than ISLEMTURU 0: transfers (5) and bank notes (3) are listed
    // with it, while cheque (1) and note (2) movements are not. That is why 601 and 302 are
    // missing from the first case and appear under other boxes.
    const Case cases[] = {
        {"as the tab opens: cash movements of every operation", {}, {true, false, false}, true,
         {"1,000.00", "40.10", "12.34", "105.00", "205.00", "1,200.00", "103.00"}},
        {"transfers out", {"Giden Havale"}, {true, false, false}, true, {"205.00", "1,200.00"}},
        {"the company-card box puts no condition", {"Firma Kredi Kartı Ödeme"}, {true, false, false}, true,
         {"1,000.00", "40.10", "12.34", "105.00", "205.00", "1,200.00", "103.00"}},
        {"cheques collected among cheque movements", {"Tahsiledilen Çekler"}, {false, true, false}, true, {"601.00"}},
        {"card receipts, any payment form", {"Visa "}, {false, false, false}, true, {"302.00"}},
        {"transfers in and bank notes, entries only", {"Gelen Havale", "Banka Dekont"}, {true, false, false}, false,
         {"105.00", "103.00"}},
        {"no box ticked: every movement", {}, {false, false, false}, true,
         {"1,000.00", "40.10", "12.34", "601.00", "105.00", "205.00", "1,200.00", "103.00", "302.00"}},
    };
    for (const auto& c : cases) {
        // The same page serves all the cases, so the ticks of the previous one are cleared before
        // the new ones are set.
        for (QCheckBox* k : sayfa.Kutular.islemler)
            k->setChecked(false);
        for (const char* baslik : c.islemler)
            sayfa.Kutular.islemler[indeks(baslik)]->setChecked(true);
        for (int i = 0; i < 3; ++i)
            sayfa.Kutular.odemeler[i]->setChecked(c.odemeler[std::size_t(i)]);
        // The exit box is set for each case as well, since the "entries only" case would otherwise
        // leave it off for the next.
        sayfa.Cikis->setChecked(c.cikis);
        sayfa.BtnListele->click();
        const QAbstractItemModel* m = sayfa.Izgara->model();
        const int borc = 10, alacak = 11; // "Borç", "Alacak "
        // The columns are addressed by number, so the heading is checked first; if the columns
        // were rearranged the test would stop here rather than compare the wrong amounts.
        ASSERT_EQ(m->headerData(alacak, Qt::Horizontal).toString(), QStringLiteral("Alacak "));
        QStringList l;
        Decimal toplam;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString b = m->index(r, borc).data().toString();
            // A movement has its amount on one side, so a debit of "0.00" means that the credit is
            // the one to show.
            l << (b == QStringLiteral("0.00") ? m->index(r, alacak).data().toString() : b);
        }
        EXPECT_EQ(l, c.tutarlar) << c.name;
        EXPECT_EQ(sayfa.Sayi->text(), QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(c.tutarlar.size())) << c.name;
    }
    // The centre column names the centre the movement was booked to.
    sayfa.Kutular.islemler[indeks("Gelen Havale")]->setChecked(true);
    // The last case cleared the operation and payment boxes and left exits on, so the two ticks
    // set here are the whole selection.
    sayfa.Kutular.odemeler[0]->setChecked(true);
    sayfa.BtnListele->click();
    // The fixture's entries have operation code 1 too, but ISLEMTURU 0, so they do not count as
    // transfers in and the movement of 105 stands alone.
    ASSERT_EQ(sayfa.Izgara->model()->rowCount(), 1);
    EXPECT_EQ(sayfa.Izgara->model()->index(0, 12).data().toString(), QStringLiteral("Depo Merkezi"));
}

} // namespace
} // namespace darvo::test
