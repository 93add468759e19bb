// What a restaurant bill posts in the database: the line amounts, the bill's
// subtotal and total after its discount, and one stock movement out per line
// whose menu item stands for a stock card; nothing on cash, invoices or
// accounts. Changes and deletes are checked against amounts and stock
// worked out here from what the test wrote.

#include "support/FirmTest.h"

#include "db/Decimal.h"
#include "db/fbsql/FbApi.h"
#include "document/BelgeTurleri.h"
#include "restaurant/Adisyon.h"
#include "restaurant/RestaurantDocumentKinds.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <map>

namespace darvo::test {
namespace {

using namespace restaurant;

// Writes restaurant bills through the program's own calls and through plain SQL, and checks what
// the database posts in answer: amounts, totals, stock movements and stock quantities. One fixture
// supplies stock cards and menu items with fixed prices. A second builds on it and keeps a model
// of bills and lines beside the database, changing both at each step and comparing them in full.
// The remaining tests cover deleting a menu item in use, finding a bill from its stock movement,
// and the indexes behind the posting lookups.
Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

class AdisyonPostingTest : public FirmTest {
protected:
    // The stock cards are written before the menu items that refer to them. Every menu item gets a
    // required quantity of 1, which the tests count on as the quantity of a new line.
    void SetUp() override
    {
        FirmTest::SetUp();
        for (const char* kod : {"S-KOLA", "S-EKMEK", "S-TATLI"})
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES (?, ?)"),
                 {QString::fromLatin1(kod), QString::fromLatin1(kod)});
        // Menu items and the stock card each stands for (none for water).
        for (const auto& [kod, fiyat] : m_fiyat)
            exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, ASIL_STOK) "
                                "VALUES (?, ?, ?, 1, ?)"),
                 {kod, kod, fiyat.toString(), m_asil.at(kod).isEmpty() ? QVariant() : QVariant(m_asil.at(kod))});
    }

    // Every table of the firm with its number of rows.
    std::map<QString, qint64> rowCounts() const
    {
        // Taken from the system tables, so a table added to the schema later is counted too. Views
        // and system tables are left out, and the names are trimmed because Firebird pads them
        // with blanks.
        std::map<QString, qint64> out;
        QSqlQuery t = run(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (t.next()) {
            const QString table = t.value(0).toString();
            out[table] = scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
        }
        return out;
    }

    // A fixed time, so the dates on the movements can be compared as text.
    const QDateTime now{QDate(2026, 12, 16), QTime(12, 5)};
    // This map and the next need the same keys: the setup walks this one and looks each item up in
    // the other with at, which throws for a missing key.
    const std::map<QString, Decimal> m_fiyat{{QStringLiteral("KOLA"), dec("12.50")},
                                             {QStringLiteral("TOST"), dec("7.25")},
                                             {QStringLiteral("TATLI"), dec("20.00")},
                                             {QStringLiteral("SU"), dec("33.34")}};
    const std::map<QString, QString> m_asil{{QStringLiteral("KOLA"), QStringLiteral("S-KOLA")},
                                            {QStringLiteral("TOST"), QStringLiteral("S-EKMEK")},
                                            {QStringLiteral("TATLI"), QStringLiteral("S-TATLI")},
                                            {QStringLiteral("SU"), QString()}};
};

// The two bills worked out by hand, their lines' movements, and nothing
// written anywhere else.
TEST_F(AdisyonPostingTest, BillsTotalAndTakeTheirStockOutAndPostNothingElse)
{
    // Counted after the setup, so the cards and menu items are already in and only what the bills
    // write can make a difference.
    const auto before = rowCounts();

    // 3 x 12.50 + 2 x 7.25 + one complimentary 20.00 = 52.00; less 15 % = 44.20.
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), now);
    const qint64 kola = satirEkle(m_db, a.indexNo, QStringLiteral("KOLA"));
    miktarYaz(m_db, kola, Decimal(3));
    const qint64 tost = satirEkle(m_db, a.indexNo, QStringLiteral("TOST"));
    miktarYaz(m_db, tost, Decimal(2));
    // The last argument makes the line complimentary: its amount is 0, yet the dessert still
    // leaves the stock.
    const qint64 tatli = satirEkle(m_db, a.indexNo, QStringLiteral("TATLI"), true);
    // The discount comes after the lines, so the movements already written have to take over the
    // 15 that is expected on them below.
    iskontoYaz(m_db, a.indexNo, 15);
    // 33.34 less 10 % = 30.006, rounded once: 30.01.
    const YeniAdisyon b = yeniAdisyon(m_db, QStringLiteral("A"), now.addSecs(600));
    const qint64 su = satirEkle(m_db, b.indexNo, QStringLiteral("SU"));
    iskontoYaz(m_db, b.indexNo, 10);

    // The number joins the bill's letter and its running number, A1 then A2. The first bill is
    // 37.50 + 14.50 + 0.00 = 52.00, and 85 % of that is 44.20.
    EXPECT_EQ(rows(QStringLiteral("SELECT FIS_NO, ARA_TOPLAM, TUTAR FROM ADISYON_FIS ORDER BY FIS_SAG")),
              (std::vector<std::string>{"A1|52.00|44.20", "A2|33.34|30.01"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, TOPLAMFIYAT FROM ADISYON_FIS_AYRINTI ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(kola) + "|37.50", std::to_string(tost) + "|14.50",
                                        std::to_string(tatli) + "|0.00", std::to_string(su) + "|33.34"}));

    // One movement out of the central warehouse per line with a stock card;
    // the complimentary dessert at price 0; the water, without one, none.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMTURU, LINEINDEX, TIPI, STOKKODU, BELGENO, CAST(TARIH AS VARCHAR(24)), "
                                  "DEPOKODU, MIKTAR, FIYAT, ISK1, CARIKOD FROM STOK_HAREKET ORDER BY LINEINDEX")),
              (std::vector<std::string>{
                  "4|" + std::to_string(kola) + "|2|S-KOLA|A1|2026-12-16 12:05:00.0000|0|3.0000|12.500000|15.0000|<null>",
                  "4|" + std::to_string(tost) + "|2|S-EKMEK|A1|2026-12-16 12:05:00.0000|0|2.0000|7.250000|15.0000|<null>",
                  "4|" + std::to_string(tatli) + "|2|S-TATLI|A1|2026-12-16 12:05:00.0000|0|1.0000|0.000000|15.0000|<null>"}));
    // The cards started without stock, so each quantity is simply minus what went out.
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, MIKTAR, TOPCIKAN FROM STOK ORDER BY STOKKODU")),
              (std::vector<std::string>{"S-EKMEK|-2.0000|2.0000", "S-KOLA|-3.0000|3.0000", "S-TATLI|-1.0000|1.0000"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, DEPONO, MIKTAR FROM STOK_DEPO_TOPLAM ORDER BY STOKKODU")),
              (std::vector<std::string>{"S-EKMEK|0|-2.0000", "S-KOLA|0|-3.0000", "S-TATLI|0|-1.0000"}));

    // Only the bills and the stock movements gained rows (the cards' warehouse
    // rows were made with the cards).
    const auto after = rowCounts();
    // Any change in a count is noted, a loss as well as a gain. STOK and STOK_DEPO_TOPLAM must not
    // appear: their quantities change, but in rows that were there before.
    std::vector<std::string> grew;
    for (const auto& [table, count] : after) {
        if (before.count(table) == 0 || before.at(table) != count)
            grew.push_back(table.toStdString());
    }
    EXPECT_EQ(grew, (std::vector<std::string>{"ADISYON_FIS", "ADISYON_FIS_AYRINTI", "STOK_HAREKET"}));
}

// A bill's state as the test wrote it, and what the database must show for it.
struct Satir {
    // The line's INDEXNO, which its stock movement carries as LINEINDEX.
    qint64 key = 0;
    // The INDEXNO of the bill the line is on, and the key into the model's bills.
    qint64 fis = 0;
    QString urun;
    // The line's own price, copied from the menu when the line is added. It stays as it is when
    // the line's item changes, and while the line is complimentary.
    Decimal fiyat;
    Decimal miktar;
    bool ikram = false;
};
// Holds only what a test sets on a bill; the totals are worked out from the lines at each
// comparison, so they cannot go stale in the model.
struct Fis {
    QString fisNo;
    QDateTime tarih;
    int iskonto = 0;
};

// Keeps the model in step with the database. Each change is made twice, once in each, and matches
// then compares everything, so a side effect on a row the change should not touch shows up as
// well.
class AdisyonChangesTest : public AdisyonPostingTest {
protected:
    // Rounded for each line before anything is added: 1.5 x 12.50 gives 18.75. The zero is rounded
    // too, so that it carries two decimals like the others.
    Decimal tutar(const Satir& s) const { return s.ikram ? Decimal(0).round(2) : (s.fiyat * s.miktar).round(2); }

    // The database against the model: every bill's subtotal and total, every
    // line's amount, every line's movement and every stock's quantity.
    void matches(const std::string& adim)
    {
        SCOPED_TRACE(adim);
        std::vector<std::string> fisler;
        // The map is sorted by key, the same order as the query's ORDER BY INDEXNO.
        for (const auto& [key, f] : m_fis) {
            Decimal ara = Decimal(0).round(2);
            for (const Satir& s : m_satir)
                if (s.fis == key)
                    ara += tutar(s);
            // Multiplied first and divided once, so rounding happens a single time. The first bill
            // as written has 85.34 less 15 %: 85.34 x 85 / 100 = 72.539, which gives 72.54.
            const Decimal toplam = (ara * Decimal(100 - f.iskonto)).divide(Decimal(100), 2);
            fisler.push_back(std::to_string(key) + "|" + f.fisNo.toStdString() + "|" + ara.toString(2).toStdString() + "|"
                             + toplam.toString(2).toStdString());
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, FIS_NO, ARA_TOPLAM, TUTAR FROM ADISYON_FIS ORDER BY INDEXNO")), fisler);

        std::vector<std::string> satirlar;
        std::vector<std::string> hareketler;
        // Every card starts at zero here, so a card whose last line has gone is still checked and
        // must be back at 0.
        std::map<QString, Decimal> stok{{QStringLiteral("S-KOLA"), Decimal(0)},
                                        {QStringLiteral("S-EKMEK"), Decimal(0)},
                                        {QStringLiteral("S-TATLI"), Decimal(0)}};
        // Lines are compared in the order they were added, which has to be the order of their
        // keys; removing one keeps the rest in order.
        for (const Satir& s : m_satir) {
            satirlar.push_back(std::to_string(s.key) + "|" + tutar(s).toString(2).toStdString());
            const QString asil = m_asil.at(s.urun);
            // A line without a stock card counts in the amounts above but must have no movement.
            if (asil.isEmpty())
                continue;
            const Fis& f = m_fis.at(s.fis);
            // The movement takes number, date and discount from the bill and the rest from the
            // line. Firebird's text for a timestamp has four decimals of a second and Qt gives
            // three, hence the 0 added to the format.
            hareketler.push_back(std::to_string(s.key) + "|" + asil.toStdString() + "|" + f.fisNo.toStdString() + "|"
                                 + f.tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz0")).toStdString() + "|"
                                 + s.miktar.toString(4).toStdString() + "|"
                                 + (s.ikram ? Decimal(0) : s.fiyat).toString(6).toStdString() + "|"
                                 + Decimal(f.iskonto).toString(4).toStdString());
            stok[asil] -= s.miktar;
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, TOPLAMFIYAT FROM ADISYON_FIS_AYRINTI ORDER BY INDEXNO")), satirlar);
        EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX, STOKKODU, BELGENO, CAST(TARIH AS VARCHAR(24)), MIKTAR, FIYAT, ISK1 "
                                      "FROM STOK_HAREKET WHERE ISLEMTURU = 4 AND TIPI = 2 ORDER BY LINEINDEX")),
                  hareketler);
        // Nothing but outgoing bill movements may exist. IS DISTINCT FROM also counts a row whose
        // ISLEMTURU is null, which <> would pass over.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU IS DISTINCT FROM 4 OR TIPI <> 2")), "0");
        for (const auto& [kod, miktar] : stok) {
            // The card's total and the central warehouse's must both equal the model; a card
            // without a warehouse row is read as 0.
            EXPECT_EQ(one(QStringLiteral("SELECT S.MIKTAR, COALESCE(D.MIKTAR, 0) FROM STOK S "
                                         "LEFT JOIN STOK_DEPO_TOPLAM D ON D.STOKKODU = S.STOKKODU AND D.DEPONO = 0 "
                                         "WHERE S.STOKKODU = ?"),
                          {kod}),
                      miktar.toString(4).toStdString() + "|" + miktar.toString(4).toStdString())
                << kod.toStdString();
        }
    }

    // Gives a reference into the vector, good only until a line is added or removed. An unknown
    // key throws, so a mistyped step cannot change nothing and still pass.
    Satir& satir(qint64 key)
    {
        for (Satir& s : m_satir)
            if (s.key == key)
                return s;
        throw std::logic_error("no such line");
    }
    void ekle(qint64 fis, const QString& urun, const char* miktar, bool ikram = false)
    {
        const qint64 key = satirEkle(m_db, fis, urun, ikram);
        // A new line already has quantity 1, so only other quantities are written. That leaves
        // some lines exactly as satirEkle made them, and these are checked too.
        if (dec(miktar) != Decimal(1))
            miktarYaz(m_db, key, dec(miktar));
        m_satir.push_back({key, fis, urun, m_fiyat.at(urun), dec(miktar), ikram});
    }
    qint64 yeni(const QDateTime& tarih)
    {
        const YeniAdisyon y = yeniAdisyon(m_db, QStringLiteral("A"), tarih);
        // The number is the one the program gave out, so the model does not guess it; the discount
        // starts at 0.
        m_fis[y.indexNo] = {y.fisNo, tarih, 0};
        return y.indexNo;
    }

    std::map<qint64, Fis> m_fis;
    std::vector<Satir> m_satir;
};

TEST_F(AdisyonChangesTest, ChangesAndDeletesKeepTotalsAndStockTrue)
{
    const qint64 a = yeni(now);
    const qint64 b = yeni(now.addSecs(3600));
    ekle(a, QStringLiteral("KOLA"), "3");
    ekle(a, QStringLiteral("TOST"), "2");
    ekle(a, QStringLiteral("TATLI"), "1", true);
    ekle(a, QStringLiteral("SU"), "1");
    ekle(b, QStringLiteral("KOLA"), "1");
    ekle(b, QStringLiteral("TOST"), "4");
    iskontoYaz(m_db, a, 15);
    m_fis[a].iskonto = 15;
    matches("the bills as written");

    // The positions follow the order of the calls above. The keys are copied out now because later
    // steps remove lines and the positions would shift.
    const qint64 kola = m_satir[0].key;
    const qint64 tost = m_satir[1].key;
    const qint64 tatli = m_satir[2].key;
    const qint64 su = m_satir[3].key;
    const QDateTime dun = now.addDays(-1);
    // Each step starts from what the one before left behind, so their order matters: the dessert
    // must be charged before it is moved, and the bill is deleted last.
    const struct {
        const char* adim;
        std::function<void()> yap;
    } adimlar[] = {
        {"a quantity", [&] { miktarYaz(m_db, kola, dec("1.5")); satir(kola).miktar = dec("1.5"); }},
        {"a price", [&] { fiyatYaz(m_db, tost, dec("7.33")); satir(tost).fiyat = dec("7.33"); }},
        {"the discount", [&] { iskontoYaz(m_db, a, 12); m_fis[a].iskonto = 12; }},
        {"the date",
         [&] {
             // Written straight to the bill, with no call to the program, so the movements can
             // only follow through the database itself.
             exec(QStringLiteral("UPDATE ADISYON_FIS SET TARIH = ? WHERE INDEXNO = ?"), {dun, a});
             m_fis[a].tarih = dun;
         }},
        {"the number",
         [&] {
             // The letter stays A, so the bill becomes A7 and its movements must carry the new
             // number.
             exec(QStringLiteral("UPDATE ADISYON_FIS SET FIS_SAG = 7 WHERE INDEXNO = ?"), {a});
             m_fis[a].fisNo = QStringLiteral("A7");
         }},
        {"an item changed to one without a stock card",
         [&] {
             // The toast's movement has to disappear and its 2 come back to S-EKMEK, leaving only
             // the 4 of the other bill out. The line's price stays 7.33.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET STOK = 'SU' WHERE INDEXNO = ?"), {tost});
             satir(tost).urun = QStringLiteral("SU");
         }},
        {"an item changed to one with a stock card",
         [&] {
             // The opposite case: a line that had no movement gains one, at its old price of
             // 33.34.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET STOK = 'TATLI' WHERE INDEXNO = ?"), {su});
             satir(su).urun = QStringLiteral("TATLI");
         }},
        {"a complimentary line charged",
         [&] {
             // The price was kept while the line was free, so its amount goes from 0.00 to 20.00.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET IKRAM = 0 WHERE INDEXNO = ?"), {tatli});
             satir(tatli).ikram = false;
         }},
        {"a charged line made complimentary",
         [&] {
             // The amount falls to 0.00 while the 1.5 taken from stock stays out.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET IKRAM = 1 WHERE INDEXNO = ?"), {kola});
             satir(kola).ikram = true;
         }},
        // Written from outside, the amounts the database keeps stay its own.
        {"amounts written by the program",
         [&] {
             // The model is left alone on purpose: the line must still read 20.00 and the bill
             // 68.00 and 59.84.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET TOPLAMFIYAT = 999 WHERE INDEXNO = ?"), {tatli});
             exec(QStringLiteral("UPDATE ADISYON_FIS SET ARA_TOPLAM = 1, TUTAR = 1 WHERE INDEXNO = ?"), {a});
         }},
        {"a line moved to the other bill",
         [&] {
             // In this table LINEINDEX is the bill's key. Both bills' totals change, 68.00 to
             // 48.00 and 41.50 to 61.50, and the movement takes on the other bill's number, date
             // and discount.
             exec(QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET LINEINDEX = ? WHERE INDEXNO = ?"), {b, tatli});
             satir(tatli).fis = b;
         }},
        {"a line deleted",
         [&] {
             satirSil(m_db, su);
             std::erase_if(m_satir, [&](const Satir& s) { return s.key == su; });
         }},
        {"a bill deleted",
         [&] {
             // The lines go with their bill, and so do their movements: the model drops the cola
             // and toast lines still on it, and the cola's 1.5 must return to stock.
             adisyonSil(m_db, a);
             m_fis.erase(a);
             std::erase_if(m_satir, [&](const Satir& s) { return s.fis == a; });
         }},
    };
    for (const auto& adim : adimlar) {
        adim.yap();
        matches(adim.adim);
    }
    // Makes sure the last comparison was not between empty lists: the second bill is still there
    // with its lines.
    ASSERT_EQ(m_fis.size(), 1u);
    EXPECT_FALSE(m_satir.empty());
}

TEST_F(AdisyonPostingTest, AMenuItemOnABillIsNotDeleted)
{
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), now);
    satirEkle(m_db, a.indexNo, QStringLiteral("KOLA"));
    // The refusal comes from the database and is looked for inside the error text, which holds
    // more than the message. An empty text from the same helper means the statement went through.
    EXPECT_NE(failure(QStringLiteral("DELETE FROM ADISYON_STOK WHERE STOKKODU = 'KOLA'"))
                  .find("Bu ürün adisyonlarda kullanılmış. Silinemez."),
              std::string::npos);
    EXPECT_EQ(failure(QStringLiteral("DELETE FROM ADISYON_STOK WHERE STOKKODU = 'TOST'")), "");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU FROM ADISYON_STOK ORDER BY STOKKODU")),
              (std::vector<std::string>{"KOLA", "SU", "TATLI"}));
    // Once no bill names it, it goes.
    adisyonSil(m_db, a.indexNo);
    EXPECT_EQ(failure(QStringLiteral("DELETE FROM ADISYON_STOK WHERE STOKKODU = 'KOLA'")), "");
}

// A bill's stock movement leads to the bill window on the bill's number, also
// after the bill was numbered again, from the stock lists (the line's key)
// and from a card's movement page (the movement's own key).
TEST_F(AdisyonPostingTest, ABillsStockMovementOpensTheBill)
{
    // Done first because the lookups below go through BelgeTurleri, where the bill's kind has to
    // be known.
    registerRestaurantDocumentKinds();
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), now);
    const qint64 satir = satirEkle(m_db, a.indexNo, QStringLiteral("KOLA"));
    // Both halves of the number change, so A1 becomes M40.
    exec(QStringLiteral("UPDATE ADISYON_FIS SET FIS_SOL = 'M', FIS_SAG = 40 WHERE INDEXNO = ?"), {a.indexNo});
    const qint64 hareket = scalar(QStringLiteral("SELECT INDEXNO FROM STOK_HAREKET WHERE ISLEMTURU = 4 AND LINEINDEX = ?"),
                                  {satir})
                               .toLongLong();
    ASSERT_NE(hareket, 0);

    const QString stok = QStringLiteral("STOK_HAREKET");
    const BelgeHedefi beklenen{QStringLiteral("TF_Adisyon_Fis"), QStringLiteral("Adisyon Fişi"), QStringLiteral("M40")};
    // The old number A1 is handed in, yet M40 must come back: the bill is found by the line's key,
    // and its present number is read from there.
    EXPECT_EQ(BelgeTurleri::hedef(m_db, {stok, 4, 2, QStringLiteral("A1"), satir, true}), beklenen);
    HareketSatiri sayfadan{.tablo = stok, .kod = 4, .tipi = 2, .belgeNo = QStringLiteral("M40")};
    // A row from the movement page has no line key set, only the movement's own, from which the
    // bill must be reached.
    sayfadan.hareketNo = hareket;
    EXPECT_EQ(BelgeTurleri::hedef(m_db, sayfadan), beklenen);
    // A line that is gone leads nowhere.
    satirSil(m_db, satir);
    EXPECT_FALSE(BelgeTurleri::hedef(m_db, {stok, 4, 2, QStringLiteral("M40"), satir, true}).has_value());
}

// The lookups the bills' triggers make (schema/posting-statements.txt, the
// restaurant's) each find their rows by an index.
TEST_F(AdisyonPostingTest, TheBillsPostingLookupsAreIndexed)
{
    QFile f(QStringLiteral(DARVO_SOURCE_DIR) + QStringLiteral("/schema/posting-statements.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text;
    // Comment lines are dropped before the text is split, since a semicolon inside one would cut a
    // statement in two.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + QLatin1Char('\n');
    int checked = 0;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString statement = part.trimmed();
        if (!statement.contains(QLatin1String("ADISYON_")))
            continue;
        QSqlQuery q(m_db);
        // The statements are only prepared, never run; preparing is enough for Firebird to choose
        // a plan.
        ASSERT_TRUE(q.prepare(statement)) << statement.toStdString();
        const QString plan = fbsql::statementPlan(q);
        // NATURAL in a Firebird plan means reading a table from end to end, which would slow every
        // posting as the tables grow.
        EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << statement.toStdString() << "\n" << plan.toStdString();
        ++checked;
    }
    // Guards against a loop that checked nothing, for instance after the statements were moved or
    // renamed.
    EXPECT_GE(checked, 4);
}

} // namespace
} // namespace darvo::test
