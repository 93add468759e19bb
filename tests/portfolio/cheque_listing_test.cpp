// The cheque and note listing and the bank card's lists of the items at a
// bank, on a real firm: which rows each filter leaves, their count, total
// and average maturity compared with the stored rows, the title sort, the
// history of the chosen item and the status words.

#include "PortfolioFirm.h"

#include "portfolio/CekSenetListesi.h"

#include <set>

namespace darvo::test {
namespace {

using portfolio::BankadakiEvrak;
using portfolio::ListeFiltresi;
using portfolio::ListeSayfasi;

// Received cheques take their due and entry dates as offsets from this day, and the totals are
// asked for as of it, so the expected average maturity does not depend on the clock.
const QDate kGun(2026, 5, 10);

// The fixture gives each test two customers, one cash account and two banks. The codes repeat in
// the expected rows: C2 serves both as another account and as an endorsee, and B2 holds what a
// question about B1 must leave out.
class ChequeListing : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Kara"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Ömer Işık"));
        // The lists show the customer through ADISOYADI, so the title is copied into it; without
        // this the looked-up name expected for the firm's own cheque would have nothing set here
        // to come from.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ADISOYADI = FIRMAUNVANI1"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Çek Portföy', 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI) VALUES ('B1', 'Ziraat', 'Kadıköy')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B2', 'Halk')"));
    }

    // A received cheque with every column a filter reads.
    qint64 cek(int durum, const char* tutar, const QDate& vade, const QString& cari = QStringLiteral("C1"),
               const QVariant& banka = QVariant(), const QVariant& ciro = QVariant(), const QDate& tarih = kGun,
               const char* tablo = "CEKLER_ALINAN")
    {
        // The row is inserted first and then updated by its returned number, with the values bound
        // in the order of the placeholders. An empty QVariant stores NULL for the bank or
        // endorsee. The table name is spliced into the SQL text, so it has to be a literal from
        // the test.
        const qint64 no = addItem(tablo, durum, tutar, vade, cari);
        exec(QStringLiteral("UPDATE %1 SET VERILENBANKAKODU = ?, CIROKISI = ?, TARIH = ?, KASA = 'K1' "
                            "WHERE PORTFOYNO = ?")
                 .arg(QLatin1String(tablo)),
             {banka, ciro, tarih, no});
        return no;
    }

    // The keys the tab lists, and its totals checked against them.
    std::set<qint64> listele(ListeSayfasi sayfa, const ListeFiltresi& f)
    {
        // The rows and the totals come from two separate calls given the same filter, so this
        // comparison catches a condition that one applies and the other does not. Going through
        // this helper gives each filter case that check as well.
        Dataset ds(m_db);
        portfolio::listeyiKur(ds, sayfa, f);
        ds.open();
        std::set<qint64> anahtarlar;
        Decimal toplam;
        for (ds.first(); !ds.eof(); ds.next()) {
            // The set keeps a key once while the sum adds each row. A row listed twice therefore
            // fails either the count or the total below, unless its amount is 0. A key that is no
            // number would read as 0 here, so this helper suits tabs with numeric keys.
            anahtarlar.insert(ds.value(portfolio::anahtarAlani(sayfa)).toLongLong());
            toplam += ds.decimal(QStringLiteral("TUTAR"));
        }
        const portfolio::ListeToplami t = portfolio::listeToplami(m_db, sayfa, f, kGun);
        EXPECT_EQ(t.sayi, int(anahtarlar.size())) << "the count is that of the rows listed";
        EXPECT_EQ(t.tutar, toplam) << "the total is that of the rows listed";
        return anahtarlar;
    }

    // Builds the filter a tab starts with by collecting the codes of its ticked boxes and leaving
    // the other fields at their defaults. For received cheques this lets through codes 0 and 5, as
    // the first case below shows.
    static ListeFiltresi baslangic(ListeSayfasi sayfa)
    {
        ListeFiltresi f;
        for (const auto& k : portfolio::durumKutulari(sayfa))
            if (k.secili)
                f.durumlar << k.kodlar;
        return f;
    }
};

// Seven cheques differ in status, account, bank, endorsee, dates and amount, so that each filter
// can be seen to cut at a known place. A new cheque here changes the expected sets of the cases
// with no box ticked.
TEST_F(ChequeListing, EachFilterOfTheReceivedChequesLeavesItsRows)
{
    const qint64 portfoy = cek(0, "1000", kGun.addDays(10));
    const qint64 karsiliksiz = cek(5, "250.50", kGun.addDays(-3));
    const qint64 baskasi = cek(0, "700", kGun.addDays(40), QStringLiteral("C2"));
    const qint64 bankada = cek(3, "400", kGun.addDays(5), QStringLiteral("C1"), QStringLiteral("B1"));
    const qint64 teminat = cek(4, "900", kGun.addDays(6), QStringLiteral("C1"), QStringLiteral("B2"));
    // The only cheque entered before kGun, 30 days earlier, and the only one with an endorsee; the
    // entry date case and the endorsee case each single it out.
    const qint64 cirolu = cek(1, "300", kGun.addDays(7), QStringLiteral("C1"), QVariant(), QStringLiteral("C2"),
                              kGun.addDays(-30));
    const qint64 iade = cek(7, "50", kGun.addDays(8));
    const std::set<qint64> hepsi = {portfoy, karsiliksiz, baskasi, bankada, teminat, cirolu, iade};

    // A case changes the starting filter, not an empty one. Unless it clears or replaces the
    // statuses, only codes 0 and 5 can appear in its expected set.
    struct Vaka {
        const char* ad;
        std::function<void(ListeFiltresi&)> ayar;
        std::set<qint64> beklenen;
    };
    const std::vector<Vaka> durumlar = {
        {"the boxes at start: in the portfolio or bounced", [](ListeFiltresi&) {}, {portfoy, karsiliksiz, baskasi}},
        {"one account", [](ListeFiltresi& f) { f.cariKod = QStringLiteral("C2"); }, {baskasi}},
        {"no box ticked: every status, collateral included", [](ListeFiltresi& f) { f.durumlar.clear(); }, hepsi},
        {"returns are codes 6 and 7", [](ListeFiltresi& f) { f.durumlar = {6, 7}; }, {iade}},
        {"the bank it was lodged at",
         [](ListeFiltresi& f) {
             // The cheque at B1 has status 3, which is not ticked at start, so with the starting
             // boxes the bank filter would find nothing.
             f.durumlar.clear();
             f.bankaKod = QStringLiteral("B1");
         },
         {bankada}},
        {"the endorsee",
         [](ListeFiltresi& f) {
             // Endorsed cheques have status 1, also unticked at start, hence the cleared boxes.
             f.durumlar.clear();
             f.ciroKod = QStringLiteral("C2");
         },
         {cirolu}},
        {"due dates, the last day included",
         [](ListeFiltresi& f) {
             // Both ends lie on a cheque: the bounced one is due on day -3 and the portfolio one
             // on day 10. The cheque due on day 40 falls outside, and those due on days 5 to 8 are
             // left out by their statuses 3, 4, 1 and 7.
             f.vade = portfolio::TarihAraligi{kGun.addDays(-3), kGun.addDays(10)};
         },
         {portfoy, karsiliksiz}},
        {"entry dates",
         [](ListeFiltresi& f) {
             f.durumlar.clear();
             // The range ends the day before kGun, on which the other six cheques were entered, so
             // only the one entered 30 days earlier remains.
             f.tarih = portfolio::TarihAraligi{kGun.addDays(-31), kGun.addDays(-1)};
         },
         {cirolu}},
        {"amounts from and to, both ends in",
         [](ListeFiltresi& f) {
             f.durumlar.clear();
             // The limits equal two stored amounts, 300 and 900, so an exclusive comparison would
             // lose one of them. Of the seven, 1000, 250.50 and 50 fall outside; 700 and 400 lie
             // between.
             f.enAz = Decimal(300);
             f.enCok = Decimal(900);
         },
         {baskasi, bankada, teminat, cirolu}},
        {"the portfolio number", [&](ListeFiltresi& f) { f.numara = QStringLiteral(" %1 ").arg(portfoy); }, {portfoy}},
        {"a quote in the number finds nothing and breaks nothing",
         [](ListeFiltresi& f) { f.numara = QStringLiteral("1' OR '1'='1"); },
         {}},
        {"another cash account", [](ListeFiltresi& f) { f.kasaKod = QStringLiteral("K2"); }, {}},
        {"the cash account", [](ListeFiltresi& f) { f.kasaKod = QStringLiteral("K1"); }, {portfoy, karsiliksiz, baskasi}},
    };
    for (const Vaka& d : durumlar) {
        // The filter is built anew for each case, so a change made by one case cannot reach the
        // next.
        ListeFiltresi f = baslangic(ListeSayfasi::PortfoyCekleri);
        d.ayar(f);
        EXPECT_EQ(listele(ListeSayfasi::PortfoyCekleri, f), d.beklenen) << d.ad;
    }
}

// The list query and a plain query over the cheque table are given the same filter and must return
// the same numbers in the same order. This keeps the shared condition and sort text usable without
// the list's joins.
TEST_F(ChequeListing, ThePrintOutsConditionsOverTheBareTableGiveTheListsRowsInItsOrder)
{
    cek(0, "500", kGun.addDays(30));
    cek(5, "900", kGun.addDays(20), QStringLiteral("C2"));
    cek(0, "500", kGun.addDays(10), QStringLiteral("C1"), QStringLiteral("B1"));
    cek(1, "100", kGun.addDays(5), QStringLiteral("C1"), QVariant(), QStringLiteral("C2"));
    // Returns the numbers in a QList, not a set as listele does, because the order is part of what
    // is compared.
    auto listede = [&](const ListeFiltresi& f) {
        Dataset ds(m_db);
        portfolio::listeyiKur(ds, ListeSayfasi::PortfoyCekleri, f);
        ds.open();
        QList<qint64> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.value(QStringLiteral("PORTFOYNO")).toLongLong();
        return r;
    };
    auto ciplak = [&](const ListeFiltresi& f) {
        // The condition object supplies both halves: bagla binds its values to the dataset and
        // veIle gives the text that continues an existing WHERE. That is why the query starts with
        // PORTFOYNO <> 0. A term naming a joined table would make this query fail.
        const SqlKosulu k = portfolio::listeKosulu(ListeSayfasi::PortfoyCekleri, f);
        Dataset ds(m_db);
        k.bagla(ds);
        ds.setSql(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN WHERE PORTFOYNO <> 0") + k.veIle()
                  + portfolio::listeSirasi(ListeSayfasi::PortfoyCekleri, f));
        ds.open();
        QList<qint64> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.value(QStringLiteral("PORTFOYNO")).toLongLong();
        return r;
    };
    // The starting boxes with a sort by amount: the cheque of 900 comes first, then the two of
    // 500, whose order the due date decides.
    ListeFiltresi f = baslangic(ListeSayfasi::PortfoyCekleri);
    f.sira = QStringLiteral("TUTAR");
    // Several conditions at once, so that more than one value is bound. Only the endorsed cheque
    // of C1 meets them all; its amount of 100 equals the lower limit and its due date, day 5, lies
    // in the range.
    ListeFiltresi g;
    g.cariKod = QStringLiteral("C1");
    g.ciroKod = QStringLiteral("C2");
    g.vade = portfolio::TarihAraligi{kGun, kGun.addDays(40)};
    g.enAz = Decimal::parse("100").value();
    for (const ListeFiltresi& x : {f, g, ListeFiltresi{}}) {
        const QList<qint64> beklenen = listede(x);
        // Two empty lists would be equal, so a filter that finds nothing must not count as a
        // match.
        EXPECT_FALSE(beklenen.isEmpty());
        EXPECT_EQ(ciplak(x), beklenen);
    }
}

TEST_F(ChequeListing, AverageMaturityIsTheAmountWeightedDaysToTheDueDates)
{
    const ListeFiltresi f = baslangic(ListeSayfasi::PortfoyCekleri);
    // Nothing listed: count 0, total 0, no average.
    portfolio::ListeToplami t = portfolio::listeToplami(m_db, ListeSayfasi::PortfoyCekleri, f, kGun);
    EXPECT_EQ(t.sayi, 0);
    EXPECT_EQ(t.tutar.format(2), QStringLiteral("0.00"));
    // The average is optional: an empty one means there is nothing to weigh, which differs from an
    // average of 0 days. The text then shows the label alone.
    EXPECT_FALSE(t.ortVade);
    EXPECT_EQ(portfolio::ortVadeMetni(QStringLiteral("Ort Vade : "), t.ortVade), QStringLiteral("Ort Vade : "));

    // Amounts summing to 0 have no average either.
    cek(0, "0", kGun.addDays(10));
    // The amounts are the divisor of the average, so a listed cheque of amount 0 still leaves it
    // undefined.
    EXPECT_FALSE(portfolio::listeToplami(m_db, ListeSayfasi::PortfoyCekleri, f, kGun).ortVade);

    // (10 × 1000 − 2 × 3000) / 4000 = 1.
    cek(0, "1000", kGun.addDays(10));
    cek(5, "3000", kGun.addDays(-2));
    t = portfolio::listeToplami(m_db, ListeSayfasi::PortfoyCekleri, f, kGun);
    // The cheque of amount 0 from the step before is still listed: it raises the count to 3 but
    // changes neither the total nor the average.
    EXPECT_EQ(t.sayi, 3);
    EXPECT_EQ(t.tutar, Decimal(4000));
    ASSERT_TRUE(t.ortVade);
    EXPECT_EQ(*t.ortVade, 1);
    EXPECT_EQ(portfolio::ortVadeMetni(QStringLiteral("Ort Vade : "), t.ortVade), QStringLiteral("Ort Vade : 1"));
    // Overdue on average is negative.
    EXPECT_EQ(*portfolio::listeToplami(m_db, ListeSayfasi::PortfoyCekleri, f, kGun.addDays(20)).ortVade, -19);
}

TEST_F(ChequeListing, ATitleClickSortsByItsColumnLargestFirstThenByDueDate)
{
    // Two equal amounts with different due dates show the second sort key. The cheques are added
    // in neither expected order, so the order of insertion cannot pass for a sort.
    const qint64 a = cek(0, "500", kGun.addDays(30));
    const qint64 b = cek(0, "900", kGun.addDays(20));
    const qint64 c = cek(0, "500", kGun.addDays(10));
    auto sira = [&](const QString& alan) {
        ListeFiltresi f = baslangic(ListeSayfasi::PortfoyCekleri);
        f.sira = alan;
        Dataset ds(m_db);
        portfolio::listeyiKur(ds, ListeSayfasi::PortfoyCekleri, f);
        ds.open();
        QList<qint64> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.value(QStringLiteral("PORTFOYNO")).toLongLong();
        return r;
    };
    // With no column chosen the due dates decide: day 10, day 20, day 30.
    EXPECT_EQ(sira(QString()), (QList<qint64>{c, b, a})) << "by due date";
    EXPECT_EQ(sira(QStringLiteral("TUTAR")), (QList<qint64>{b, c, a})) << "by amount, then due date";
    // A looked-up name does not sort, nor anything that is no column of the list.
    EXPECT_EQ(sira(QStringLiteral("ADISOYADI")), (QList<qint64>{c, b, a}));
    // A column name cannot be bound like a value, so the sort accepts only known columns; this
    // text is none of them and the rows come back by due date, all three still there.
    EXPECT_EQ(sira(QStringLiteral("TUTAR; DELETE FROM CEKLER_ALINAN")), (QList<qint64>{c, b, a}));
}

TEST_F(ChequeListing, TheFirmsOwnItemsAndTheLookedUpNames)
{
    // Unpaid, drawn on B1, given to C2 and kept in K1, so the customer, bank and cash account
    // names below each have a code to be looked up from.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI, KASA) VALUES "
                        "('AB 12', 0, 1500, '2026-06-01', 'B1', 'C2', 'K1')"));
    // The doubled quote is how SQL writes a single one: the stored number is O'12. Status 1 keeps
    // this cheque out of the starting list.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI) VALUES "
                        "('O''12', 1, 200, '2026-06-02', 'B2', 'C1')"));
    exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR, VADE, VERILENKISI) VALUES "
                        "(4, 0, 80, '2026-07-01', 'C1')"));

    ListeFiltresi f = baslangic(ListeSayfasi::FirmaCekleri);
    Dataset ds(m_db);
    portfolio::listeyiKur(ds, ListeSayfasi::FirmaCekleri, f);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1) << "only the unpaid one at start";
    EXPECT_EQ(ds.text(QStringLiteral("CEKNO")), QStringLiteral("AB 12"));
    EXPECT_EQ(ds.text(QStringLiteral("ADISOYADI")), QStringLiteral("Ömer Işık"));
    EXPECT_EQ(ds.text(QStringLiteral("BANKAADI")), QStringLiteral("Ziraat"));
    EXPECT_EQ(ds.text(QStringLiteral("KASAADI")), QStringLiteral("Çek Portföy"));

    // The cheque number is text, blanks trimmed, a quote is data.
    f.durumlar.clear();
    // The boxes were cleared because this cheque has status 1. The trailing blank has to be
    // trimmed and the quote carried as part of the value for the row to be found.
    f.numara = QStringLiteral("O'12 ");
    portfolio::listeyiKur(ds, ListeSayfasi::FirmaCekleri, f);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text(QStringLiteral("CEKNO")), QStringLiteral("O'12"));

    // The firm's notes have no bank: a bank chosen is not asked.
    ListeFiltresi n = baslangic(ListeSayfasi::FirmaSenetleri);
    // The note must still be listed with a bank set, and listele checks that the totals ignore the
    // bank in the same way.
    n.bankaKod = QStringLiteral("B1");
    EXPECT_EQ(listele(ListeSayfasi::FirmaSenetleri, n), (std::set<qint64>{4}));
}

// Two status changes must give two history rows, in the order they were made and each with its own
// slip number. Entering the cheque with status 0 adds no row of its own.
TEST_F(ChequeListing, TheChosenItemsHistoryInTheListingsWords)
{
    const qint64 no = cek(0, "1000", kGun.addDays(10));
    changeStatus("CEKLER_ALINAN", no, 3, QStringLiteral("F-7"), 11, QStringLiteral("VERILENBANKAKODU = 'B1'"));
    changeStatus("CEKLER_ALINAN", no, 5, QStringLiteral("F-8"), 12);
    Dataset h(m_db);
    portfolio::hareketleriKur(h, ListeSayfasi::PortfoyCekleri, no);
    h.open();
    QStringList satirlar;
    for (h.first(); !h.eof(); h.next())
        satirlar << portfolio::listeHareketMetni(ListeSayfasi::PortfoyCekleri, h.value(QStringLiteral("HARAKET")).toInt())
                        + QLatin1Char('|') + h.text(QStringLiteral("DOSYANO"));
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("Bankaya Tahsile Verildi|F-7"), QStringLiteral("Karşılıksız|F-8")}));

    // Where the grids word a code apart from one another.
    struct Metin {
        // Chooses between the two wordings: true asks for the text of a history row, false for the
        // status text of the list itself.
        bool hareket;
        ListeSayfasi sayfa;
        int kod;
        const char* beklenen;
    };
    // The same code can read differently by tab and by grid: 4 is one text in the cheque list and
    // another in its history. The texts are compared character by character, a trailing blank
    // included. A code the tab does not know gives an empty text.
    for (const Metin& m : std::initializer_list<Metin>{
             {false, ListeSayfasi::PortfoyCekleri, 4, "Bankaya Teminata Verildi"},
             {false, ListeSayfasi::PortfoySenetleri, 4, "Bankaya Tahsilata Verilsin"},
             {false, ListeSayfasi::PortfoySenetleri, 8, "Bankadan Tahsil "},
             {true, ListeSayfasi::PortfoyCekleri, 4, "Bankaya Tahsilata Verilsin"},
             {false, ListeSayfasi::PortfoyCekleri, 7, "İade"},
             {false, ListeSayfasi::FirmaCekleri, 0, "Ödenmemiş"},
             {true, ListeSayfasi::FirmaCekleri, 0, "Ödemmemiş"},
             {true, ListeSayfasi::FirmaSenetleri, 0, "Ödenmemiş"},
             {false, ListeSayfasi::FirmaSenetleri, 5, ""},
         }) {
        const QString metin = m.hareket ? portfolio::listeHareketMetni(m.sayfa, m.kod)
                                        : portfolio::listeDurumMetni(m.sayfa, m.kod);
        // The expected words are plain char strings with Turkish letters, so they are decoded as
        // UTF-8; reading them as Latin-1 would spoil those letters.
        EXPECT_EQ(metin, QString::fromUtf8(m.beklenen)) << int(m.sayfa) << " " << m.kod << " " << m.hareket;
    }
}

TEST_F(ChequeListing, TheItemsAtABankWithTheirTotalsAndAverage)
{
    // Three cheques at B1 with statuses 3, 4 and 5, and one at B2 with status 3: the first group
    // tests the status boxes, the last one the bank condition.
    const qint64 tahsilde = cek(3, "1000", kGun.addDays(10), QStringLiteral("C1"), QStringLiteral("B1"));
    const qint64 teminatta = cek(4, "3000", kGun.addDays(-2), QStringLiteral("C1"), QStringLiteral("B1"));
    const qint64 karsiliksiz = cek(5, "500", kGun.addDays(1), QStringLiteral("C1"), QStringLiteral("B1"));
    cek(3, "800", kGun.addDays(1), QStringLiteral("C1"), QStringLiteral("B2"));
    // The keys are gathered as text because the firm's own cheques are known by a cheque number,
    // which need not be numeric, and received ones by their portfolio number.
    auto liste = [&](BankadakiEvrak tur, const QList<int>& kodlar) {
        Dataset ds(m_db);
        portfolio::bankadakileriKur(ds, tur, QStringLiteral("B1"), kodlar);
        ds.open();
        std::set<QString> r;
        for (ds.first(); !ds.eof(); ds.next())
            r.insert(ds.text(tur == BankadakiEvrak::FirmaCekleri ? QStringLiteral("CEKNO") : QStringLiteral("PORTFOYNO")));
        return r;
    };
    // The ticks are matched to the boxes by position: the fourth and fifth are set and give codes
    // 3 and 4. Reordering the boxes would change which codes come out, which the assertion below
    // would show.
    const QList<int> baslangic = portfolio::seciliKodlar(portfolio::bankaDurumKutulari(BankadakiEvrak::Cekler),
                                                         {false, false, false, true, true, false, false});
    ASSERT_EQ(baslangic, (QList<int>{3, 4}));
    EXPECT_EQ(liste(BankadakiEvrak::Cekler, baslangic),
              (std::set<QString>{QString::number(tahsilde), QString::number(teminatta)}));
    // The bounced cheque of 500 is unticked and stays out of the sums: (1000 × 10 - 3000 × 2) /
    // 4000 = 1.
    const portfolio::ListeToplami t =
        portfolio::bankadakiToplam(m_db, BankadakiEvrak::Cekler, QStringLiteral("B1"), baslangic, kGun);
    EXPECT_EQ(t.sayi, 2);
    EXPECT_EQ(t.tutar, Decimal(4000));
    ASSERT_TRUE(t.ortVade);
    EXPECT_EQ(*t.ortVade, 1);
    // Every box unticked: everything at that bank, whatever its status.
    EXPECT_EQ(liste(BankadakiEvrak::Cekler, {}),
              (std::set<QString>{QString::number(tahsilde), QString::number(teminatta), QString::number(karsiliksiz)}));
    EXPECT_EQ(portfolio::bankaDurumMetni(BankadakiEvrak::Cekler, 4), QStringLiteral("Bankaya Teminata Verildi"));

    // A bank with nothing lodged: 0, 0.00, no average.
    const portfolio::ListeToplami bos =
        portfolio::bankadakiToplam(m_db, BankadakiEvrak::Senetler, QStringLiteral("B1"), baslangic, kGun);
    EXPECT_EQ(bos.sayi, 0);
    EXPECT_TRUE(bos.tutar.isZero());
    EXPECT_FALSE(bos.ortVade);

    // The firm's cheques drawn on the bank, unpaid at start; no average.
    for (const char* satir : {"'F1', 0, 100, 'B1'", "'F2', 1, 200, 'B1'", "'F3', 0, 300, 'B2'"})
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, CEKBANKA, VADE, VERILENKISI) VALUES "
                            "(%1, '2026-06-01', 'C2')")
                 .arg(QLatin1String(satir)));
    // F3 is drawn on B2 and never appears; F2 has status 1 and appears only once no status is
    // asked for.
    EXPECT_EQ(liste(BankadakiEvrak::FirmaCekleri, {0}), (std::set<QString>{QStringLiteral("F1")}));
    EXPECT_EQ(liste(BankadakiEvrak::FirmaCekleri, {}), (std::set<QString>{QStringLiteral("F1"), QStringLiteral("F2")}));
    const portfolio::ListeToplami firma =
        portfolio::bankadakiToplam(m_db, BankadakiEvrak::FirmaCekleri, QStringLiteral("B1"), {0}, kGun);
    EXPECT_EQ(firma.tutar, Decimal(100));
    // The total is 100, so the average is missing because of the kind of item and not because the
    // divisor is 0.
    EXPECT_FALSE(firma.ortVade);

    // The card's row on top, as stored.
    const portfolio::BankaOzeti o = portfolio::bankaOzeti(m_db, QStringLiteral("B1"));
    ASSERT_TRUE(o.var);
    EXPECT_EQ(o.ad, QStringLiteral("Ziraat"));
    EXPECT_EQ(o.sube, QStringLiteral("Kadıköy"));
    // The expected sum is read from the same row instead of being written as a number, so this
    // checks that the stored value is passed on, not how it is kept up to date.
    EXPECT_EQ(o.cekToplam, Decimal::fromVariant(scalar(QStringLiteral("SELECT CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'"))));
}

} // namespace
} // namespace darvo::test
