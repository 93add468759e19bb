// The personnel card's list tabs without the window: an employee's sales
// with their amounts, the movements of every employee, the employee list,
// and the movement types the slips offer.

#include "../treasury/ScriptedPort.h"
#include "../treasury/TreasuryFirm.h"

#include "db/fbsql/FbApi.h"
#include "personnel/PersonelHareketTipleri.h"
#include "personnel/PersonelListeleri.h"

#include <QRegularExpression>

namespace darvo::test {
namespace {

using namespace personnel;

// Checks the personnel list queries against a small firm whose rows the tests write themselves, so
// that each expected list can be worked out from the inserts above it. A filter goes to
// PersonelListeleri, which fills the shared dataset m_ds, and the tests read back its rows, their
// order and their sums. The sums are queried apart from the list and must agree with it for the
// same filter. Reads in small windows are compared with whole reads, forwards and backwards. The
// last test leaves the lists and drives the movement types through a scripted port that answers
// its questions.
class PersonnelListsTest : public TreasuryFirm {
protected:
    // The base set-up has to run first, because the dataset and the inserts below need the m_db it
    // prepares.
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        m_ds = std::make_unique<Dataset>(m_db);
        // Centre 1 is the one a sale can point to through S_MERKEZI; its name comes back as
        // MERKEZADI in the sales list.
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (1, 'Merkez')"));
        // code, name, surname, job, KOD1, active
        const char* kisiler[][6] = {{"PER-001", "Ayşe", "Işık", "İŞÇİ BAŞI", "A", "1"},
                                    {"PER-002", "Ömer", "Çelik", "işçi", "B", "1"},
                                    {"PER-003", "İlkay", "Şen", "Muhasebe", "A", "0"}};
        // The three cards are chosen to split differently by each filter: job titles starting with
        // "işçi" keep 001 and 002, code A keeps 001 and 003, and the active flag keeps 001 and
        // 002.
        for (const auto& k : kisiler)
            exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, GOREVI, KOD1, AKTIF, MAAS, "
                                "MAASGUNU) VALUES (0, ?, ?, ?, ?, ?, ?, 1000, 15)"),
                 {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]), QString::fromUtf8(k[3]),
                  QString::fromUtf8(k[4]), QString::fromLatin1(k[5]).toInt()});
    }
    // The dataset works on the base fixture's database, so it is released before the base takes
    // that down.
    void TearDown() override
    {
        m_ds.reset();
        TreasuryFirm::TearDown();
    }
    // Stores one sale of kind 1. Price and quantity travel as text so that no binary floating
    // point touches their digits. A null kur stores a sale without a rate, and merkez 0 stores
    // NULL rather than a centre numbered 0.
    void satis(const char* kod, const QDate& d, const char* belge, const char* fiyat, const char* miktar,
               const QVariant& kur, int merkez = 0)
    {
        exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR, "
                            "PARAKUR, S_MERKEZI) VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
             {QString::fromLatin1(kod), d, QString::fromLatin1(belge), QString::fromLatin1(fiyat),
              QString::fromLatin1(miktar), kur, merkez ? QVariant(merkez) : QVariant()});
    }
    // Collects one column in row order, over the rows recordCount() reports. After a windowed read
    // that is only what has been fetched so far, so use it on lists that fit in the first window.
    QStringList kolon(const char* alan)
    {
        QStringList l;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            l << m_ds->valueAt(r, m_ds->fieldIndex(QString::fromLatin1(alan))).toString();
        return l;
    }
    std::unique_ptr<Dataset> m_ds;
};

TEST_F(PersonnelListsTest, SalesAmountsAreExactAndTheFiltersBound)
{
    // The exact product is 37.037034, so this row shows both that six decimals survive the
    // multiplication and that the result is rounded only for display, to 37.04.
    satis("PER-001", QDate(2026, 1, 10), "F1", "12.345678", "3", QStringLiteral("1"));
    // Amounts whose product would overflow the engine's 64-bit numerics.
    satis("PER-001", QDate(2026, 2, 28), "F2", "123456.123456", "98765.4321", QStringLiteral("36.123456"), 1);
    satis("PER-001", QDate(2026, 3, 1), "F3", "10", "2", QVariant());  // no rate: counts at 1
    // Another employee's sale: had the code condition been lost, F4 would appear in the list and
    // 99.00 in the sum.
    satis("PER-002", QDate(2026, 1, 10), "F4", "99", "1", QStringLiteral("1"));

    SatisFiltresi f;
    // The filter is still at its defaults here, so only the employee code limits the list.
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("BELGENO"), (QStringList{"F1", "F2", "F3"}));
    QStringList tutarlar;
    for (int r = 0; r < m_ds->recordCount(); ++r)
        tutarlar << PersonelListeleri::satisTutari(*m_ds, r).format(2);
    // The second amount is 123456.123456 × 98765.4321 × 36.123456, correct to the last cent
    // although it has twelve digits before the point.
    EXPECT_EQ(tutarlar, (QStringList{"37.04", "440,460,429,002.38", "20.00"}));
    const auto t = PersonelListeleri::satisToplami(*m_ds);
    EXPECT_EQ(t.satir, 3);
    // 37.04 + 440,460,429,002.38 + 20.00, the three amounts above.
    EXPECT_EQ(t.tutar.format(2), QStringLiteral("440,460,429,059.42"));

    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 2, 1);
    // F2 lies exactly on this end day and must stay in, while F3 on the next day must drop out.
    f.bitis = QDate(2026, 2, 28);
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("BELGENO"), QStringList{"F2"});
    f.tarihSiniri = false;
    // Only F2 was stored with a centre, so one row is left, and its name shows that the centre's
    // table is joined.
    f.merkez = 1;
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("MERKEZADI"), QStringList{"Merkez"});

    // No sales: nothing listed, a sum of 0.
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-003' OR ''='"), {});
    // The code passed above holds a quote and an OR that is true for each row. Pasted into the
    // statement it would list every sale; bound as a value it matches no employee, and the empty
    // list sums to 0 rather than to null.
    EXPECT_EQ(PersonelListeleri::satisToplami(*m_ds).satir, 0);
    EXPECT_EQ(PersonelListeleri::satisToplami(*m_ds).tutar.format(2), QStringLiteral("0.00"));
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(1), QStringLiteral("Fatura"));
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(2), QStringLiteral("Stok Fişi"));
    // Kinds other than 1 and 2 have no text, so an unknown number gives an empty cell instead of a
    // wrong word.
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(3), QString());
}

TEST_F(PersonnelListsTest, GeneralMovementsFollowTheTabsFilters)
{
    // Entry 2 of the account tables is the personnel one; addMove writes the movement for the code
    // given.
    const HesapTablosu& p = kHesaplar[2];
    // After the two amounts addMove takes the direction (0 carried over, 1 in, 2 out) and then the
    // movement code. The codes differ from row to row, so employee and code together name one row
    // in the expectations.
    addMove(p, QStringLiteral("PER-001"), at(2026, 1, 1), "100", "0", 0, 0);
    addMove(p, QStringLiteral("PER-001"), at(2026, 2, 3, 9), "0", "40", 2, 1);
    // Late on the last day of February, so a period that ended at the start of the 28th would lose
    // it. The next movement is at midnight on 1 March, the first moment that must stay out.
    addMove(p, QStringLiteral("PER-002"), at(2026, 2, 28, 17), "25", "0", 1, 4);
    addMove(p, QStringLiteral("PER-002"), at(2026, 3, 1), "0", "1000", 2, 7);
    addMove(p, QStringLiteral("PER-003"), at(2026, 3, 2), "0", "5", 2, 11);
    // A code without a card is neither listed nor summed.
    addMove(p, QStringLiteral("PER-009"), at(2026, 2, 10), "70", "0", 1, 1);

    struct Case {
        const char* name;
        // Changes a filter that starts at its defaults, so a case states only what departs from
        // them.
        std::function<void(GenelHareketFiltresi&)> set;
        QStringList expected;  // PERSONELKODU|ISLEMKODU
    };
    // The expected rows stand in order of time, oldest first, so these cases check the sorting as
    // well as the filters. "No group ticked" gives the same rows as "everything": an empty choice
    // of groups means no limit, not an empty list.
    const Case cases[] = {
        {"everything", [](auto&) {}, {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7", "PER-003|11"}},
        {"salary group takes bank transfers",
         [](auto& f) { f.gruplar = {false, false, false, true}; }, {"PER-002|7", "PER-003|11"}},
        {"slip groups", [](auto& f) { f.gruplar = {false, true, true, false}; }, {"PER-001|1", "PER-002|4"}},
        {"no group ticked", [](auto& f) { f.gruplar = {false, false, false, false}; },
         {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7", "PER-003|11"}},
        {"direction in", [](auto& f) { f.devir = false; f.cikis = false; }, {"PER-002|4"}},
        {"one employee", [](auto& f) { f.personelKodu = QStringLiteral("PER-002"); }, {"PER-002|4", "PER-002|7"}},
        // "işçi" folds to "İŞÇİ": both job titles start with it.
        {"job prefix, Turkish case", [](auto& f) { f.gorevi = QStringLiteral("işçi"); },
         {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7"}},
        {"special code", [](auto& f) { f.kod1 = QStringLiteral("A"); }, {"PER-001|0", "PER-001|1", "PER-003|11"}},
        {"dates, last day whole",
         [](auto& f) {
             f.tarihSiniri = true;
             f.baslangic = QDate(2026, 2, 1);
             // The end is a plain date while movements carry a time, so the query has to take in
             // the whole of the 28th, up to 17:00 for PER-002|4.
             f.bitis = QDate(2026, 2, 28);
         },
         {"PER-001|1", "PER-002|4"}},
    };
    for (const Case& c : cases) {
        GenelHareketFiltresi f;
        c.set(f);
        PersonelListeleri::genelHareketleriListele(*m_ds, f);
        QStringList l;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            l << m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("PERSONELKODU"))).toString() + QLatin1Char('|')
                     + m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("ISLEMKODU"))).toString();
        EXPECT_EQ(l, c.expected) << c.name;
        // The sums under the grid, off the cards or from an aggregate, are
        // those of the stored rows listed.
        const auto listelenen = treasury::toplamla(*m_ds, QStringLiteral("BORC"), QStringLiteral("ALACAK"));
        // Takes the filter and the database, not the filled dataset, so it runs a query of its
        // own. If a new condition is added to the list but not to the sums, the case using it
        // fails here.
        const auto t = PersonelListeleri::genelHareketToplami(m_db, f);
        EXPECT_EQ(t.satir, listelenen.satir) << c.name;
        EXPECT_EQ(t.borc, listelenen.borc) << c.name;
        EXPECT_EQ(t.alacak, listelenen.alacak) << c.name;
    }
    GenelHareketFiltresi f;
    PersonelListeleri::genelHareketleriListele(*m_ds, f);
    const auto t = PersonelListeleri::genelHareketToplami(m_db, f);
    // 100 + 25. The 70 of PER-009, which has no card, would make it 195.
    EXPECT_EQ(t.borc.format(2), QStringLiteral("125.00"));
    // 40 + 1000 + 5.
    EXPECT_EQ(t.alacak.format(2), QStringLiteral("1,045.00"));
    EXPECT_EQ(kolon("ADISOYADI").first(), QStringLiteral("Ayşe Işık"));
}

// More movements than a window, several on one moment, written out of
// order: read a window at a time to the end, and back from the end, the
// tab gives every row the whole read gives, in its order; the first window
// walks an index in that order instead of sorting the table.
TEST_F(PersonnelListsTest, GeneralMovementsReadAWindowAtATimeGiveTheWholeList)
{
    const HesapTablosu& p = kHesaplar[2];
    const char* kodlar[] = {"PER-001", "PER-002", "PER-003"};
    for (int i = 0; i < 61; ++i) {
        // 17 and 61 have no common factor, so j takes each value from 0 to 60 once, in scrambled
        // order. Four neighbouring values of j share one moment (j / 4). For i = 1, j is 17:
        // PER-003, 5 January, 3.25 in ALACAK, direction 2 and code 5.
        const int j = (i * 17) % 61;
        addMove(p, QString::fromLatin1(kodlar[j % 3]), at(2026, 1, 1 + j / 4, 9), j % 2 ? "0" : "12.50",
                j % 2 ? "3.25" : "0", 1 + j % 2, j % 6);
    }
    struct Case {
        const char* name;
        std::function<void(GenelHareketFiltresi&)> set;
        // Chosen per case: with an employee given, the index that starts from the employee is
        // expected, otherwise the one on the moment.
        const char* index;  // the index the first window walks
    };
    // Each case must keep more than seven rows to need a second window. One employee has 20 of the
    // 61, and the period from 3 to 9 January has 28, seven days of four movements.
    const Case cases[] = {
        {"everything", [](auto&) {}, "PERSONEL_HAREKET_TARIHSAAT"},
        {"one employee", [](auto& f) { f.personelKodu = QStringLiteral("PER-002"); }, "PERSONEL_HAREKETINDEX1"},
        {"kinds and a job", [](auto& f) { f.gruplar = {false, true, false, true}; f.gorevi = QStringLiteral("işçi"); },
         "PERSONEL_HAREKET_TARIHSAAT"},
        {"a period", [](auto& f) { f.tarihSiniri = true; f.baslangic = QDate(2026, 1, 3); f.bitis = QDate(2026, 1, 9); },
         "PERSONEL_HAREKET_TARIHSAAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenelHareketFiltresi f;
        c.set(f);
        Dataset hepsi(m_db);
        // A window of 0 reads the whole list in one go; this is the reference that both windowed
        // reads are held against.
        PersonelListeleri::genelHareketleriListele(hepsi, f, 0);
        const int indexNo = hepsi.fieldIndex(QStringLiteral("INDEXNO"));
        QList<qint64> tum;
        for (int r = 0; r < hepsi.recordCount(); ++r)
            tum << hepsi.valueAt(r, indexNo).toLongLong();
        // With seven rows or fewer the first window would already be the whole list and the reads
        // below would prove nothing.
        ASSERT_GT(tum.size(), 7);

        PersonelListeleri::genelHareketleriListele(*m_ds, f, 7);
        // The count covers fetched rows only, so it shows that listing did not quietly read on to
        // the end.
        EXPECT_EQ(m_ds->recordCount(), 7) << "the first window only";
        QList<qint64> ileri;
        // Stepping past row seven has to fetch the next window. Rows sharing a moment may fall on
        // either side of that border, so without a fixed order among them one could be skipped or
        // given twice; comparing INDEXNO catches both.
        for (m_ds->first(); !m_ds->eof(); m_ds->next())
            ileri << m_ds->value(QStringLiteral("INDEXNO")).toLongLong();
        EXPECT_EQ(ileri, tum);

        // Listed afresh, because the walk above has already fetched everything and last() would
        // have nothing left to reach for.
        PersonelListeleri::genelHareketleriListele(*m_ds, f, 7);
        QList<qint64> geri;
        // Walks from the end to the start and prepends each row, so the result can be compared
        // with the forward order directly.
        for (m_ds->last(); !m_ds->bof(); m_ds->prior())
            geri.prepend(m_ds->value(QStringLiteral("INDEXNO")).toLongLong());
        EXPECT_EQ(geri, tum);

        QSqlQuery q(m_db);
        // Rebuilds the list's statement with a row limit and positional placeholders, so that it
        // can be prepared outside the dataset. The copy keeps hepsi's own text unchanged. The
        // pattern knows capitals and digits only: a parameter name with an underscore would be
        // replaced in part and the prepare would fail.
        ASSERT_TRUE(q.prepare(QString(hepsi.sql())
                                  .replace(QStringLiteral("SELECT "), QStringLiteral("SELECT FIRST 200 "))
                                  .replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"))))
            << q.lastError().text().toStdString();
        const QString plan = fbsql::statementPlan(q);
        // H is the alias of the movements table in the statement. "ORDER" before an index name in
        // a Firebird plan means that rows are delivered in that index's order.
        EXPECT_TRUE(plan.contains(QStringLiteral("H ORDER ") + QLatin1String(c.index))) << plan.toStdString();
        // A SORT would have to read every matching row before giving the first one, which defeats
        // reading by windows.
        EXPECT_FALSE(plan.contains(QStringLiteral("SORT"))) << plan.toStdString();
    }
}

TEST_F(PersonnelListsTest, TheEmployeeListStartsWithTheActiveOnes)
{
    // One movement on an active card and one on the passive card, on opposite sides, so the sums
    // over all employees need both.
    addMove(kHesaplar[2], QStringLiteral("PER-001"), at(2026, 1, 1), "0", "300", 0, 0);
    addMove(kHesaplar[2], QStringLiteral("PER-003"), at(2026, 1, 1), "50", "0", 0, 0);
    struct Case {
        const char* name;
        std::function<void(PersonelListeFiltresi&)> set;
        QStringList expected;
    };
    // The first case leaves the filter alone and still lacks PER-003, because the default status
    // is active. The job prefix mixes cases: it folds to "İŞÇİ B", which fits "İŞÇİ BAŞI" but is
    // longer than PER-002's title.
    const Case cases[] = {
        {"as it opens", [](auto&) {}, {"PER-001", "PER-002"}},
        {"all", [](auto& f) { f.durum = PersonelListeFiltresi::Durum::Hepsi; }, {"PER-001", "PER-002", "PER-003"}},
        {"passive", [](auto& f) { f.durum = PersonelListeFiltresi::Durum::Pasif; }, {"PER-003"}},
        {"job prefix", [](auto& f) { f.gorevi = QStringLiteral("İşÇi b"); }, {"PER-001"}},
        {"quotes are text", [](auto& f) { f.gorevi = QStringLiteral("x' OR ''='"); }, {}},
        {"code", [](auto& f) { f.personelKodu = QStringLiteral("PER-002"); }, {"PER-002"}},
        {"special code", [](auto& f) { f.kod1 = QStringLiteral("A"); f.durum = PersonelListeFiltresi::Durum::Hepsi; },
         {"PER-001", "PER-003"}},
    };
    for (const Case& c : cases) {
        PersonelListeFiltresi f;
        c.set(f);
        PersonelListeleri::listele(*m_ds, f);
        EXPECT_EQ(kolon("PERSONELKODU"), c.expected) << c.name;
        // The sums' row count comes from a query of its own and must follow the same filter, down
        // to 0 for the quoted text.
        EXPECT_EQ(PersonelListeleri::listeToplami(m_db, f).satir, c.expected.size()) << c.name;
    }
    PersonelListeFiltresi f;
    f.durum = PersonelListeFiltresi::Durum::Hepsi;
    const auto t = PersonelListeleri::listeToplami(m_db, f);
    EXPECT_EQ(t.borc.format(2), QStringLiteral("50.00"));
    EXPECT_EQ(t.alacak.format(2), QStringLiteral("300.00"));
    // The balance is BORC less ALACAK: 50 - 300.
    EXPECT_EQ(t.bakiye.format(2), QStringLiteral("-250.00"));

    // Read two at a time, forwards and back from the end, the list is whole.
    PersonelListeleri::listele(*m_ds, f, 2);
    // Three employees in windows of two leave one row for a second fetch, the smallest case that
    // crosses a border.
    EXPECT_EQ(m_ds->recordCount(), 2);
    QStringList ileri, geri;
    for (m_ds->first(); !m_ds->eof(); m_ds->next())
        ileri << m_ds->text(QStringLiteral("PERSONELKODU"));
    // A new listing drops the rows already fetched, so last() has to find the end from the first
    // window.
    PersonelListeleri::listele(*m_ds, f, 2);
    for (m_ds->last(); !m_ds->bof(); m_ds->prior())
        geri.prepend(m_ds->text(QStringLiteral("PERSONELKODU")));
    const QStringList hepsi{"PER-001", "PER-002", "PER-003"};
    EXPECT_EQ(ileri, hepsi);
    EXPECT_EQ(geri, hepsi);
}

TEST_F(PersonnelListsTest, MovementTypesAreNumberedByTheDatabaseAndDeletedOnYes)
{
    ScriptedPort port;
    // Warnings and questions go to the port, which keeps them in kayit and answers a question with
    // evet; no window opens.
    PersonelHareketTipleri tipler(m_db, port);
    tipler.open();
    // A successful ekle() leaves the new row open for editing, so unit and price are set on it
    // before post() stores it. The second type is posted with neither, and both print as empty
    // below.
    ASSERT_TRUE(tipler.ekle(QStringLiteral("Fazla Mesai")));
    tipler.satirlar().setValue(QStringLiteral("BIRIM"), QStringLiteral("Saat"));
    tipler.satirlar().setValue(QStringLiteral("BIRIM_UCRET"), QStringLiteral("125.50"));
    tipler.satirlar().post();
    ASSERT_TRUE(tipler.ekle(QStringLiteral("Yol")));
    tipler.satirlar().post();
    // Numbered after the types a new firm starts with (0 to 3).
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(TIP || ':' || ADI || ':' || COALESCE(BIRIM, '') || ':' || "
                                 "COALESCE(BIRIM_UCRET, ''), ',') "
                                 "FROM (SELECT * FROM PERSONEL_HAREKET_TIPLERI WHERE TIP > 3 ORDER BY TIP)")),
              "4:Fazla Mesai:Saat:125.50,5:Yol::");
    // Types 0 to 3 and the new 4 and 5 make six different numbers, so no number was given twice.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT TIP) FROM PERSONEL_HAREKET_TIPLERI WHERE TIP IS NOT NULL")), "6");

    // Sixteen characters, one over the limit: nothing is added and the port receives the warning.
    EXPECT_FALSE(tipler.ekle(QString(16, QLatin1Char('x'))));
    EXPECT_EQ(port.kayit.last(), QStringLiteral("uyarı Hareket Tipi 1 ile 15 Karakter Arasında Olmalı"));

    // sil() works on the current row, so the cursor is put on "Yol" first.
    ASSERT_TRUE(tipler.satirlar().locate(QStringLiteral("ADI"), QStringLiteral("Yol")));
    port.evet = false;
    // The answer no must leave the row in place, otherwise the second sil() would not find it to
    // delete.
    EXPECT_FALSE(tipler.sil());
    port.evet = true;
    EXPECT_TRUE(tipler.sil());
    EXPECT_EQ(port.kayit.last(), QStringLiteral("soru Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"));
    // Only the row the cursor stood on is gone; the other added type remains.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ADI) FROM PERSONEL_HAREKET_TIPLERI WHERE TIP > 3")), "Fazla Mesai");
}

} // namespace
} // namespace darvo::test
