// Serial numbers of document lines: what a line needs, gathering without
// writing, generation, the write with the line in one transaction, and two
// workstations meeting on one number or one unit.

#include "support/Decimals.h"
#include "StockFirm.h"
#include "ScriptedPort.h"

#include "core/ErrorTranslation.h"
#include "db/Transaction.h"
#include "stock/SerialPicks.h"
#include "stock/forms/TF_Stok_SeriNo.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "ui/InputQuery.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using stock::SeriIslem;
using stock::SeriNoHatasi;
using stock::SeriNoSecimi;
using stock::SeriSatir;
using stock::SeriSecimi;
namespace seri_fis = stock::seri_fis;

// A fixture with two serial-tracked stocks, S1 and S2, and an untracked one, DUZ. `unit` puts
// STOK_SERINO rows in by plain SQL, `giris` and `cikis` describe the document line being saved,
// and `writeLine` inserts a real movement where a test must see whether the line itself survived.
// The tests then call the stock functions, the gathering class or the dialog, and compare the
// table through `serials` and `movements`. Extra workstations come from `other` and are closed by
// name in TearDown.
class StockSerials : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        addStock(QStringLiteral("DUZ"));
        // DUZ is left out on purpose: it is the stock for which no numbers may be asked and for
        // which a fractional quantity passes.
        exec(QStringLiteral("UPDATE STOK SET SERINO_TAKIP = 1 WHERE STOKKODU IN ('S1', 'S2')"));
    }
    void TearDown() override
    {
        // The handlers registered by the tests capture locals by reference. Putting an empty one
        // in their place keeps a later test from calling into a stack frame that is gone.
        Pickers::registerWindow<stock::SerialPicker>({});
        // The QSqlDatabase handles from `other` are locals of the test bodies, so they are gone by
        // now and the connections can be closed by name before the base tears down the firm.
        for (const QString& name : m_others) {
            Connection::close(name);
        }
        StockFirm::TearDown();
    }
    // A unit received on a line, issued on another when `cikis` is given.
    void unit(const QString& stok, const QString& seriNo, qint64 giris, int girisTipi = seri_fis::StokFisi,
              const QVariant& cikis = {}, int cikisTipi = seri_fis::Fatura) const
    {
        // This goes past the stock functions, so a test can start from any state. The issue type
        // is bound as NULL whenever the issue line is, so a unit in stock has neither of the two.
        exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI, CIKIS_LINEINDEX, "
                            "CIKIS_TIPI) VALUES (?, ?, ?, ?, ?, ?)"),
             {stok, seriNo, giris, girisTipi, cikis, cikis.isNull() ? QVariant() : QVariant(cikisTipi)});
    }
    // Every row as "stock|number|receipt line|issue line", in number order.
    std::vector<std::string> serials() const
    {
        // INDEXNO decides the order where one number stands twice in a stock, as with a sold unit
        // that came back. Stocks are mixed: S2's A5 comes between S1's A4 and B1.
        return rows(QStringLiteral("SELECT STOKKODU, SERINO, GIRIS_LINEINDEX, CIKIS_LINEINDEX FROM STOK_SERINO "
                                   "ORDER BY SERINO, INDEXNO"));
    }
    static SeriSatir giris(const QString& stok, std::optional<qint64> line, const char* miktar)
    {
        return {stok, SeriIslem::Giris, seri_fis::StokFisi, line, dec(miktar)};
    }
    static SeriSatir cikis(const QString& stok, std::optional<qint64> line, const char* miktar)
    {
        return {stok, SeriIslem::Cikis, seri_fis::Fatura, line, dec(miktar)};
    }
    // A stock movement standing for the document line a save writes; its
    // key is the line's.
    qint64 writeLine(const QSqlDatabase& db, const QString& stok) const
    {
        // The insert runs on the connection passed in, so it falls into the transaction of the
        // save that calls it and disappears when that save is rolled back. RETURNING gives the key
        // without a second query.
        QSqlQuery q = runQuery(db,
                               QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, "
                                              "TARIH, MIKTAR, FIYAT) VALUES (?, 'B1', 0, 2, 1, "
                                              "'2026-03-01', 1, 1) RETURNING INDEXNO"),
                               {stok});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Counts the lines of all stocks. Callbacks that only return a fixed key add nothing here, so
    // the count shows just what `writeLine` and the dataset left behind.
    int movements() const { return scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")).toInt(); }
    // A second workstation; `wait` false reports a held row at once.
    QSqlDatabase other(bool wait = true)
    {
        ConnectionParams p;
        // The same database file as the fixture's, but over its own connection and so with its own
        // transactions. That is what makes it a second workstation.
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        p.lockTimeout = wait ? 10 : 0;
        // The number of connections already opened makes the name unique within a test: "-other0",
        // then "-other1".
        const QString name = m_name + QStringLiteral("-other%1").arg(m_others.size());
        m_others << name;
        return Connection::open(name, p);
    }
    static std::vector<std::string> listed(SeriNoSecimi& s)
    {
        std::vector<std::string> out;
        // Rows are read in the order the list gives them, so a comparison checks the sorting as
        // well as the filter.
        for (int r = 0; r < s.liste().recordCount(); ++r)
            out.push_back(s.liste().valueAt(r, s.liste().fieldIndex(QStringLiteral("SERINO"))).toString().toStdString());
        return out;
    }
    // Names of the connections opened by `other`. TearDown closes them, and the size of the list
    // numbers the next one.
    QStringList m_others;
};

TEST_F(StockSerials, ALineWithAllItsNumbersNeedsNoDialog)
{
    EXPECT_TRUE(stock::stokSeriNoZorunlumu(m_db, QStringLiteral("S1")));
    EXPECT_FALSE(stock::stokSeriNoZorunlumu(m_db, QStringLiteral("DUZ")));
    EXPECT_FALSE(stock::stokSeriNoZorunlumu(m_db, QString()));
    for (const char* s : {"A1", "A2", "A3"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 10);
    unit(QStringLiteral("S2"), QStringLiteral("B1"), 10); // another stock on the same line key

    int opened = 0;
    // Stands in for the dialog: it counts the openings and answers as if the user had cancelled. A
    // set returned by seriNolariSor therefore came without any dialog.
    Pickers::registerWindow<stock::SerialPicker>([&](const stock::SerialPickerArgs&) -> std::optional<SeriSecimi> {
        ++opened;
        return std::nullopt;
    });
    // Completeness means an exact match of count, line and direction. Three stored numbers do not
    // satisfy a quantity of 2, another line, a line without a key, or an issue on the same key,
    // while "3.0000" counts the same as "3".
    const struct {
        SeriSatir satir;
        // What seriNolariTamam must answer. It is not compared for DUZ, because the loop asks only
        // for tracked stocks.
        bool tamam;
        int dialogs;           // SerialPicker openings by seriNolariSor
        bool chosen;           // seriNolariSor gives a set
    } cases[] = {
        {giris(QStringLiteral("S1"), 10, "3"), true, 0, true},
        {giris(QStringLiteral("S1"), 10, "3.0000"), true, 0, true},
        {giris(QStringLiteral("S1"), 10, "2"), false, 1, false},
        {giris(QStringLiteral("S1"), 11, "3"), false, 1, false},
        {giris(QStringLiteral("S1"), std::nullopt, "3"), false, 1, false},
        {cikis(QStringLiteral("S1"), 10, "3"), false, 1, false},         // the numbers are receipts, not issues
        {giris(QStringLiteral("DUZ"), 10, "3"), false, 0, true},         // no tracking: empty set, no dialog
        {giris(QStringLiteral("S1"), std::nullopt, "0"), false, 0, true}, // nothing to ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.satir.stokKodu.toStdString() + " " + c.satir.miktar.toString().toStdString() + " "
                     + std::to_string(c.satir.lineIndex.value_or(-1)) + " " + std::to_string(int(c.satir.islem)));
        if (stock::stokSeriNoZorunlumu(m_db, c.satir.stokKodu)) {
            EXPECT_EQ(stock::seriNolariTamam(m_db, c.satir), c.tamam);
        }
        // Set back for each case, since the handler adds to one shared counter.
        opened = 0;
        const auto secim = stock::seriNolariSor(m_db, c.satir);
        EXPECT_EQ(opened, c.dialogs);
        EXPECT_EQ(secim.has_value(), c.chosen);
    }
    // When no dialog is needed the set holds the stored numbers, not an empty list. Saving an
    // empty one would drop the line's units, because a save replaces the line's set.
    EXPECT_EQ(stock::seriNolariSor(m_db, giris(QStringLiteral("S1"), 10, "3"))->seriNolar,
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    // S1 has three units with the same line key and type, yet only B1 counts here: the stock is
    // part of what identifies a line's numbers.
    EXPECT_EQ(stock::satirSeriSayisi(m_db, giris(QStringLiteral("S2"), 10, "1")), 1);
}

TEST_F(StockSerials, AFractionalOrNegativeQuantityIsRefusedAndNothingIsWritten)
{
    // 0.0001 shows that even a very small fraction is not rounded away, and -1 is a whole number
    // that is still refused.
    for (const char* miktar : {"2.5", "0.0001", "-1"}) {
        SCOPED_TRACE(miktar);
        try {
            stock::seriAdedi(dec(miktar));
            ADD_FAILURE() << "accepted";
        } catch (const SeriNoHatasi& e) {
            EXPECT_EQ(e.mesaj(), QStringLiteral("Seri No Takipli Stokta Miktar Tam Sayı Olmalıdır !"));
        }
        // The same rule holds at each way in: counting, asking, saving and gathering. A caller
        // that skips one of them still meets the refusal at the next.
        EXPECT_THROW(stock::seriNolariSor(m_db, giris(QStringLiteral("S1"), std::nullopt, miktar)), SeriNoHatasi);
        // The callback would insert a movement. The count at the end of the test shows that the
        // refused saves left none.
        EXPECT_THROW(stock::satirlaKaydet(m_db, giris(QStringLiteral("S1"), std::nullopt, miktar),
                                          SeriSecimi{{QStringLiteral("X1"), QStringLiteral("X2")}},
                                          [&] { return writeLine(m_db, QStringLiteral("S1")); }),
                     SeriNoHatasi);
        ScriptedPort port;
        EXPECT_THROW(SeriNoSecimi(m_db, giris(QStringLiteral("S1"), std::nullopt, miktar), port), SeriNoHatasi);
    }
    // Trailing zeros do not make a quantity fractional.
    EXPECT_EQ(stock::seriAdedi(dec("4.0000")), 4);
    // An untracked stock takes any quantity.
    EXPECT_NO_THROW(stock::satirlaKaydet(m_db, giris(QStringLiteral("DUZ"), std::nullopt, "2.5"), SeriSecimi{},
                                         [&] { return writeLine(m_db, QStringLiteral("DUZ")); }));
    // The one movement is the DUZ line saved just above, so the three refused S1 saves wrote no
    // line.
    EXPECT_EQ(movements(), 1);
    EXPECT_TRUE(serials().empty());
}

TEST_F(StockSerials, AReceiptLineChangedFromThreeToTwoKeepsItsNumbersUntilTheNewTwoAreSaved)
{
    for (const char* s : {"A1", "A2", "A3"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 10);
    const SeriSatir satir = giris(QStringLiteral("S1"), 10, "2");
    // Three numbers are stored for a quantity of 2. Too many is as incomplete as too few, so the
    // user has to choose.
    ASSERT_FALSE(stock::seriNolariTamam(m_db, satir));

    ScriptedPort port;
    SeriNoSecimi secim(m_db, satir, port);
    // The count to gather comes from the changed quantity, not from the three numbers the line
    // still holds.
    EXPECT_EQ(secim.gereken(), 2);
    // The stored numbers are shown in the list but are not taken over into the new set; what stays
    // has to be entered again.
    EXPECT_EQ(listed(secim), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_FALSE(secim.ekle(QStringLiteral("   ")));        // nothing typed: nothing added, nothing said
    EXPECT_TRUE(secim.ekle(QStringLiteral(" A2 ")));         // the line's own number may stay
    EXPECT_TRUE(secim.ekle(QStringLiteral("X1")));
    EXPECT_FALSE(secim.ekle(QStringLiteral("X2")));          // the count is reached
    // One warning for four calls: the blank text and the two accepted numbers say nothing, only
    // the third number over the count of 2 does.
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Lüfen 2 Adet Giriş yapınız")});
    const auto topla = secim.aktar();
    ASSERT_TRUE(topla.has_value());
    // The spaces around " A2 " are gone, so the number equals the stored one and is kept rather
    // than inserted as a second unit.
    EXPECT_EQ(topla->seriNolar, (QStringList{QStringLiteral("A2"), QStringLiteral("X1")}));
    // Gathered, not written.
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|A1|10|<null>", "S1|A2|10|<null>", "S1|A3|10|<null>"}));

    stock::satirlaKaydet(m_db, satir, *topla, [] { return qint64(10); });
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|A2|10|<null>", "S1|X1|10|<null>"}));
    EXPECT_TRUE(stock::seriNolariTamam(m_db, satir));
}

TEST_F(StockSerials, GatheringRefusesWhatCannotBeStoredAndCountsTheNewList)
{
    unit(QStringLiteral("S1"), QStringLiteral("STOKTA"), 1);
    unit(QStringLiteral("S1"), QStringLiteral("SATILDI"), 1, seri_fis::StokFisi, 5);
    unit(QStringLiteral("S2"), QStringLiteral("BASKA"), 1);
    ScriptedPort port;
    // A quantity of 5 leaves room in the list, so each refusal below comes from the number itself
    // and not from the count.
    SeriNoSecimi secim(m_db, giris(QStringLiteral("S1"), 7, "5"), port);
    // The cases run in order and build on each other: BASKA is accepted first and refused the
    // second time because it is then in the list. The last text has 31 characters, one over the
    // limit of 30.
    const struct {
        const char* typed;
        bool added;
        const char* said; // empty: nothing
    } cases[] = {
        {"STOKTA", false, "Girilen Seri No Bu Stokta Zaten Var !"},
        {"SATILDI", true, ""},  // it went out: it may come back (a return)
        {"BASKA", true, ""},    // another stock's number
        {"BASKA", false, "Girilen Seri No Listede Zaten Var !"},
        {"123456789012345678901234567890X", false, "Seri No En Fazla 30 Karakter Olabilir !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared so that each case is compared with its own warning; a case without one gives an
        // empty text.
        port.warnings.clear();
        EXPECT_EQ(secim.ekle(QString::fromLatin1(c.typed)), c.added);
        EXPECT_EQ(port.warningTexts().join(QString()), QString::fromLatin1(c.said));
    }
    // "Yeni Kayıt" asks; no count check there, cancelling adds nothing.
    port.answers = {QStringLiteral(" YENİ "), std::nullopt, QStringLiteral("  ")};
    // The port hands out one answer per prompt: " YENİ " is trimmed and added, the empty optional
    // is a cancel, and the blank text adds nothing.
    EXPECT_TRUE(secim.yeniKayit());
    EXPECT_FALSE(secim.yeniKayit());
    EXPECT_FALSE(secim.yeniKayit());
    // All three calls did ask, so the two that returned false were turned down by their answer and
    // not before the question.
    ASSERT_EQ(port.prompts.size(), 3);
    EXPECT_EQ(port.prompts[0].title, QStringLiteral("Stok Seri No "));
    EXPECT_EQ(port.prompts[0].question, QStringLiteral("Yeni Stok Seri No Giriniz"));
    // Typed numbers and those from the prompt go into one list, in the order they were added.
    EXPECT_EQ(secim.yeniler(), (QStringList{QStringLiteral("SATILDI"), QStringLiteral("BASKA"), QStringLiteral("YENİ")}));
    EXPECT_EQ(secim.secilen(), 3);
    port.warnings.clear();
    // Handing over needs the full count: three of five is refused, and the list is kept so the
    // user can go on.
    EXPECT_FALSE(secim.aktar().has_value());
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Lüfen 5 Adet Giriş yapınız")});
    // The index counts from 0, so 1 takes out BASKA.
    secim.yeniCikar(1);
    EXPECT_EQ(secim.yeniler(), (QStringList{QStringLiteral("SATILDI"), QStringLiteral("YENİ")}));
}

TEST_F(StockSerials, GenerationContinuesFromTheLargestNumberOfThePrefix)
{
    // Prefix, largest number so far, next number. The counter is padded to eight digits: 12 gives
    // 00000013, and 99 carries to 00000100. With nothing there yet it starts at 1. In "X0000A009"
    // only the digits after the last letter count, so 009 gives 10. Past eight digits it grows
    // instead of wrapping: 99999999 gives 100000000.
    const struct {
        const char* onek;
        const char* mevcut;
        const char* sonraki;
    } steps[] = {
        {"SN", "SN00000012", "SN00000013"}, {"AB", "AB00000099", "AB00000100"}, {"AB", "", "AB00000001"},
        {"X", "X0000A009", "X00000010"},    {"", "99999999", "100000000"},      {"K", "K00000199", "K00000200"},
    };
    for (const auto& s : steps)
        EXPECT_EQ(stock::sonrakiSeriNo(QString::fromLatin1(s.onek), QString::fromLatin1(s.mevcut)),
                  QString::fromLatin1(s.sonraki))
            << s.mevcut;

    unit(QStringLiteral("S1"), QStringLiteral("SN00000007"), 1);
    unit(QStringLiteral("S2"), QStringLiteral("SN00000012"), 1, seri_fis::StokFisi, 9); // any stock, issued too
    unit(QStringLiteral("S1"), QStringLiteral("SN000000999"), 1);                       // nine digits: not matched
    unit(QStringLiteral("S1"), QStringLiteral("SNA00050"), 1);                          // six characters: not matched
    unit(QStringLiteral("S1"), QStringLiteral("S_00000077"), 1);                        // "_" is no wildcard
    // SN00000012 is the largest match, although it lies in S2 and has been issued, so five new
    // numbers run from 13 to 17. Taking 999 from the nine-digit number would have started at 1000.
    EXPECT_EQ(stock::seriNoUret(m_db, QStringLiteral("SN"), 5),
              (QStringList{QStringLiteral("SN00000013"), QStringLiteral("SN00000014"), QStringLiteral("SN00000015"),
                           QStringLiteral("SN00000016"), QStringLiteral("SN00000017")}));
    EXPECT_EQ(stock::seriNoUret(m_db, QStringLiteral("S_"), 1), QStringList{QStringLiteral("S_00000078")});
    // No stored number begins with a literal "S%", so counting starts at 1. Taken as a wildcard,
    // the prefix would have matched the SN numbers and gone on from them.
    EXPECT_EQ(stock::seriNoUret(m_db, QStringLiteral("S%"), 1), QStringList{QStringLiteral("S%00000001")});

    // F7 through the gathering: the prefix asked with the typed text as its
    // proposal, the new list replaced by the count.
    ScriptedPort port;
    SeriNoSecimi secim(m_db, giris(QStringLiteral("S1"), std::nullopt, "5"), port);
    // Something has to be in the list beforehand, to tell a cancelled prompt, which keeps it, from
    // a generation, which replaces it.
    secim.ekle(QStringLiteral("ELLE"));
    port.answers = {std::nullopt, QStringLiteral("SN")};
    // The first answer is empty, as when the user cancels: false is returned and the list stays as
    // it was.
    EXPECT_FALSE(secim.uret(QStringLiteral("SN")));
    EXPECT_EQ(secim.yeniler(), QStringList{QStringLiteral("ELLE")});
    EXPECT_TRUE(secim.uret(QStringLiteral("SN")));
    ASSERT_EQ(port.prompts.size(), 2);
    EXPECT_EQ(port.prompts[1].title, QStringLiteral("Otomatik Seri No Üret"));
    EXPECT_EQ(port.prompts[1].question, QStringLiteral("Seri No için Grup Kodu Girin"));
    EXPECT_EQ(port.prompts[1].preset, QStringLiteral("SN"));
    EXPECT_EQ(secim.yeniler().first(), QStringLiteral("SN00000013"));
    EXPECT_EQ(secim.yeniler().last(), QStringLiteral("SN00000017"));
    // Generation fills the list to exactly the count of 5, so it can be handed over without
    // another entry.
    EXPECT_TRUE(secim.aktar().has_value());
}

TEST_F(StockSerials, IssueModeListsTheStocksUnitsInStockAndMarksByTheCount)
{
    unit(QStringLiteral("S1"), QStringLiteral("A1"), 1);
    unit(QStringLiteral("S1"), QStringLiteral("A2"), 1, seri_fis::StokFisi, 40);  // sold elsewhere
    unit(QStringLiteral("S1"), QStringLiteral("A3"), 1);
    unit(QStringLiteral("S1"), QStringLiteral("B1"), 1);
    unit(QStringLiteral("S1"), QStringLiteral("A4"), 1, seri_fis::StokFisi, 50);  // the line's own unit
    unit(QStringLiteral("S2"), QStringLiteral("A5"), 1);                           // another stock

    ScriptedPort port;
    SeriNoSecimi secim(m_db, cikis(QStringLiteral("S1"), 50, "2"), port);
    EXPECT_EQ(listed(secim), (std::vector<std::string>{"A1", "A3", "A4", "B1"}));
    SeriNoSecimi yeni(m_db, cikis(QStringLiteral("S1"), std::nullopt, "2"), port);
    // Without a line key A4 is simply a sold unit and is left out.
    EXPECT_EQ(listed(yeni), (std::vector<std::string>{"A1", "A3", "B1"}));
    // The local variable hides the helper of the same name, hence the qualified call.
    SeriNoSecimi giris(m_db, StockSerials::giris(QStringLiteral("S1"), std::nullopt, "2"), port);
    // A receipt lists each unit of the stock, issued or not, so the user sees which numbers exist
    // already.
    EXPECT_EQ(listed(giris), (std::vector<std::string>{"A1", "A2", "A3", "A4", "B1"}));

    secim.suz(QStringLiteral("a"));
    // The lower-case "a" finds the upper-case numbers; B1 drops out.
    EXPECT_EQ(listed(secim), (std::vector<std::string>{"A1", "A3", "A4"}));
    // The row is one of the narrowed list as it stands now, not of the full list.
    EXPECT_TRUE(secim.isaretle(0));  // A1
    EXPECT_TRUE(secim.isaretle(1));  // A3
    // Two marks were free although the line already holds A4, so stored units do not start out
    // marked. The third mark goes over the count of 2.
    EXPECT_FALSE(secim.isaretle(2)); // A4: over the count
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Lüfen 2 Adet Seçim yapınız")});
    // A second call on a marked row takes the mark away and also returns true; false is for a
    // refused change.
    EXPECT_TRUE(secim.isaretle(0));  // A1 unmarked
    secim.suz(QString());
    EXPECT_EQ(listed(secim).size(), 4u);
    // With the filter gone the rows are A1, A3, A4, B1, so row 0 is the unmarked A1.
    EXPECT_FALSE(secim.isaretli(0));
    EXPECT_TRUE(secim.isaretli(1));  // marks follow the number, not the row
    port.warnings.clear();
    EXPECT_FALSE(secim.aktar().has_value());
    // Too few marks at hand-over gives another text than one mark too many, which was warned about
    // above.
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral("Lüfen 2 Adet SeriNo Seçimi yapınız")});
    // Row 3 is B1 only because the filter has been lifted; the narrowed list ended at row 2.
    EXPECT_TRUE(secim.isaretle(3));  // B1
    const auto topla = secim.aktar();
    ASSERT_TRUE(topla.has_value());
    EXPECT_EQ(topla->seriNolar, (QStringList{QStringLiteral("A3"), QStringLiteral("B1")}));
    // Nothing linked yet: the line still holds A4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SERINO) FROM STOK_SERINO WHERE CIKIS_LINEINDEX = 50")).toString(),
              QStringLiteral("A4"));

    stock::satirlaKaydet(m_db, cikis(QStringLiteral("S1"), 50, "2"), *topla, [] { return qint64(50); });
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|A1|1|<null>", "S1|A2|1|40", "S1|A3|1|50", "S1|A4|1|<null>",
                                                   "S2|A5|1|<null>", "S1|B1|1|50"}));
}

TEST_F(StockSerials, TwoWorkstationsStoringOneNumberOneIsRefusedWhole)
{
    // This connection waits for locks, but there is nothing to wait for: the first save is
    // finished before the second one begins.
    QSqlDatabase b = other();
    const SeriSatir satir = giris(QStringLiteral("S1"), std::nullopt, "2");
    const qint64 a = stock::satirlaKaydet(m_db, satir, SeriSecimi{{QStringLiteral("N1"), QStringLiteral("N2")}},
                                          [&] { return writeLine(m_db, QStringLiteral("S1")); });
    try {
        // N3 is free and comes before N2, which is taken. The refusal therefore strikes after part
        // of the set has been dealt with, and N3 must not remain.
        stock::satirlaKaydet(b, satir, SeriSecimi{{QStringLiteral("N3"), QStringLiteral("N2")}},
                             [&] { return writeLine(b, QStringLiteral("S1")); });
        ADD_FAILURE() << "stored twice";
    } catch (const SeriNoHatasi& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("N2 Nolu Seri No Bu Stokta Zaten Var ! Seri Nolar Kaydedilmedi."));
    }
    EXPECT_EQ(movements(), 1) << "the refused line is not written either";
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|N1|" + std::to_string(a) + "|<null>",
                                                   "S1|N2|" + std::to_string(a) + "|<null>"}));

    // While the first save is still open, the second workstation is refused
    // at once instead of storing the number twice.
    QSqlDatabase c = other(false);
    {
        // Held open across the second attempt. The inner block ends it before the table is read
        // again.
        Transaction tr(m_db);
        // `yaz` stores the numbers inside a transaction the caller has opened, whereas
        // satirlaKaydet brings the line and its numbers together in one of its own.
        stock::yaz(m_db, giris(QStringLiteral("S1"), 8, "1"), 8, SeriSecimi{{QStringLiteral("N9")}});
        // The N9 row is not committed, so a plain lookup from `c` would not find it. The refusal
        // has to come from the database when both want the same key, and must still arrive as
        // SeriNoHatasi.
        EXPECT_THROW(stock::satirlaKaydet(c, giris(QStringLiteral("S1"), 9, "1"), SeriSecimi{{QStringLiteral("N9")}},
                                          [&] { return writeLine(c, QStringLiteral("S1")); }),
                     SeriNoHatasi);
        tr.commit();
    }
    // LIST joins the receipt lines of all N9 rows, so a bare "8" also proves there is only one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(GIRIS_LINEINDEX) FROM STOK_SERINO WHERE SERINO = 'N9'")).toString(),
              QStringLiteral("8"));
    // Still the line of the first save: the movement that `c` inserted for N9 was rolled back with
    // it.
    EXPECT_EQ(movements(), 1);

    // The key itself, whoever writes: shown as a Turkish message.
    const std::string raw = failure(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO) VALUES ('S1', 'N1')"));
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(translateErrorMessage(QString::fromStdString(raw)), QStringLiteral("Bu Seri No Bu Stokta Zaten Var !"));
    // Another stock may have the same number.
    exec(QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO) VALUES ('S2', 'N1')"));
}

TEST_F(StockSerials, TwoWorkstationsTakingOneUnitOneIsRefusedWhole)
{
    for (const char* s : {"U1", "U2", "U3"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 1);
    QSqlDatabase b = other();
    // The callback returns a key without writing a line, so the movement count stays 0 and a line
    // left by the refused save would show.
    stock::satirlaKaydet(m_db, cikis(QStringLiteral("S1"), std::nullopt, "1"), SeriSecimi{{QStringLiteral("U1")}},
                         [] { return qint64(100); });
    try {
        // U2 is free and named before U1, so its link has to be undone when U1 is refused.
        stock::satirlaKaydet(b, cikis(QStringLiteral("S1"), std::nullopt, "2"),
                             SeriSecimi{{QStringLiteral("U2"), QStringLiteral("U1")}},
                             [&] { return writeLine(b, QStringLiteral("S1")); });
        ADD_FAILURE() << "one unit sold twice";
    } catch (const SeriNoHatasi& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("U1 Nolu Seri No Stokta Değil ! Seri Nolar Kaydedilmedi."));
    }
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|U1|1|100", "S1|U2|1|<null>", "S1|U3|1|<null>"}));

    // Both at once: the unit another open save holds is refused.
    QSqlDatabase c = other(false);
    {
        Transaction tr(m_db);
        stock::yaz(m_db, cikis(QStringLiteral("S1"), 101, "1"), 101, SeriSecimi{{QStringLiteral("U3")}});
        EXPECT_THROW(stock::satirlaKaydet(c, cikis(QStringLiteral("S1"), std::nullopt, "2"),
                                          SeriSecimi{{QStringLiteral("U2"), QStringLiteral("U3")}},
                                          [&] { return writeLine(c, QStringLiteral("S1")); }),
                     SeriNoHatasi);
        tr.commit();
    }
    // U3 went to the save that held it first; U2, named in the refused set, is back in stock.
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|U1|1|100", "S1|U2|1|<null>", "S1|U3|1|101"}));
    EXPECT_EQ(movements(), 0);
}

TEST_F(StockSerials, AReceiptCannotDropAUnitAnotherWorkstationIsIssuing)
{
    unit(QStringLiteral("S1"), QStringLiteral("A1"), 10);
    QSqlDatabase c = other(false);
    {
        Transaction tr(m_db);
        // The issue is written but not committed, so this transaction holds the row of A1.
        stock::yaz(m_db, cikis(QStringLiteral("S1"), 40, "1"), 40, SeriSecimi{{QStringLiteral("A1")}});
        try {
            stock::satirlaKaydet(c, giris(QStringLiteral("S1"), 10, "1"), SeriSecimi{{QStringLiteral("B1")}},
                                 [] { return qint64(10); });
            ADD_FAILURE() << "dropped";
        } catch (const SeriNoHatasi& e) {
            EXPECT_EQ(e.mesaj(),
                      QStringLiteral("A1 Nolu Seri No Başka Bir İşlemde Kullanılıyor ! Seri Nolar Kaydedilmedi."));
        }
        tr.commit();
    }
    // One row: A1 has kept its receipt and gained the issue, and the refused B1 is not there.
    EXPECT_EQ(serials(), std::vector<std::string>{"S1|A1|10|40"});
    // Once issued, the database says why.
    try {
        // Giving up a receipt line deletes its numbers. A1 is now sold for good, so the database
        // itself refuses, and the error is a DatabaseError rather than the SeriNoHatasi of the
        // held row.
        stock::birak(c, SeriIslem::Giris, seri_fis::StokFisi, 10);
        ADD_FAILURE() << "dropped";
    } catch (const DatabaseError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("SERINO_SATILMIS")), -1) << e.message().toStdString();
    }
    EXPECT_EQ(serials(), std::vector<std::string>{"S1|A1|10|40"});
}

TEST_F(StockSerials, CancellingTheDialogLeavesEverythingAsItWas)
{
    for (const char* s : {"A1", "A2", "A3"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 10);
    unit(QStringLiteral("S1"), QStringLiteral("C1"), 1, seri_fis::StokFisi, 20);
    const auto before = serials();
    // Works as a user who starts and then gives up: it gathers on the line it was handed and
    // returns nothing.
    Pickers::registerWindow<stock::SerialPicker>([&](const stock::SerialPickerArgs& a) -> std::optional<SeriSecimi> {
        // The dialog gathers for the line it was given, then is left.
        ScriptedPort port;
        SeriNoSecimi secim(m_db, a.satir(), port);
        if (secim.giris())
            secim.ekle(QStringLiteral("YENİ"));
        else
            secim.isaretle(0);
        return std::nullopt;
    });
    EXPECT_FALSE(stock::seriNolariSor(m_db, giris(QStringLiteral("S1"), 10, "2")).has_value());
    EXPECT_FALSE(stock::seriNolariSor(m_db, cikis(QStringLiteral("S1"), 20, "2")).has_value());
    EXPECT_EQ(serials(), before);
    EXPECT_EQ(stock::seriNoEksikMesaji(),
              QStringLiteral("Eklenen Stok için SeriNo girilmesi gerekmektedir. Stok Girişi İptal Edildi "));
}

TEST_F(StockSerials, AnIssuedNumberIsNotDeleted)
{
    unit(QStringLiteral("S1"), QStringLiteral("A1"), 10);
    unit(QStringLiteral("S1"), QStringLiteral("A2"), 10, seri_fis::StokFisi, 30);
    // Compared letter by letter, the two spaces included. All three ways of deleting must end in
    // this text.
    const QString text = QStringLiteral("Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz.");

    // Directly,
    const std::string raw = failure(QStringLiteral("DELETE FROM STOK_SERINO WHERE SERINO = 'A2'"));
    EXPECT_NE(raw.find("SERINO_SATILMIS"), std::string::npos) << raw;
    EXPECT_EQ(translateErrorMessage(QString::fromStdString(raw)), text);
    // by "Kayıt Sil" (asked first; a No deletes nothing),
    ScriptedPort port;
    SeriNoSecimi secim(m_db, giris(QStringLiteral("S1"), std::nullopt, "1"), port);
    // `kayitSil` acts on the current record of the list, so the record is located first.
    ASSERT_TRUE(secim.liste().locate(QStringLiteral("SERINO"), QStringLiteral("A2")));
    port.answer = false;
    EXPECT_FALSE(secim.kayitSil());
    port.answer = true;
    try {
        // A refused delete comes out as an exception; the plain false above is the user's No.
        secim.kayitSil();
        ADD_FAILURE() << "deleted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(translateErrorMessage(e.message()), text);
    }
    EXPECT_EQ(port.questions.first(), QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"));
    // and by a receipt line saved without it: the whole set stays.
    const auto before = serials();
    try {
        stock::satirlaKaydet(m_db, giris(QStringLiteral("S1"), 10, "2"),
                             SeriSecimi{{QStringLiteral("A1"), QStringLiteral("X1")}}, [] { return qint64(10); });
        ADD_FAILURE() << "deleted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(translateErrorMessage(e.message()), text);
    }
    EXPECT_EQ(serials(), before);
    // A number in stock goes.
    ASSERT_TRUE(secim.liste().locate(QStringLiteral("SERINO"), QStringLiteral("A1")));
    // The port still answers Yes from before, and the current record is now A1, which has not been
    // issued.
    EXPECT_TRUE(secim.kayitSil());
    EXPECT_EQ(serials(), std::vector<std::string>{"S1|A2|10|30"});
}

TEST_F(StockSerials, ASoldNumberMayComeBackButNeverTwiceInStock)
{
    unit(QStringLiteral("S1"), QStringLiteral("R1"), 10, seri_fis::StokFisi, 30);
    // A customer's return: a new receipt of the same number.
    stock::satirlaKaydet(m_db, giris(QStringLiteral("S1"), std::nullopt, "1"), SeriSecimi{{QStringLiteral("R1")}},
                         [] { return qint64(11); });
    // Taking the sale back now would put two R1 units in stock.
    try {
        // Giving up the sale would clear the issue line of the first R1 while the returned R1 is
        // also in stock. The same number may stand in several rows of a stock, but only one of
        // them may be unissued.
        stock::birak(m_db, SeriIslem::Cikis, seri_fis::Fatura, 30);
        ADD_FAILURE() << "two units in stock";
    } catch (const SeriNoHatasi& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("R1 Nolu Seri No Bu Stokta Zaten Var ! Seri Nolar Kaydedilmedi."));
    }
    EXPECT_EQ(serials(), (std::vector<std::string>{"S1|R1|10|30", "S1|R1|11|<null>"}));
    // Deleting the return's line releases it; then the sale can be taken back.
    stock::birak(m_db, SeriIslem::Giris, seri_fis::StokFisi, 11);
    stock::birak(m_db, SeriIslem::Cikis, seri_fis::Fatura, 30);
    EXPECT_EQ(serials(), std::vector<std::string>{"S1|R1|10|<null>"});
}

TEST_F(StockSerials, ALineDatasetRefusedWithItsNumbersShowsWhatTheDatabaseHolds)
{
    unit(QStringLiteral("S1"), QStringLiteral("TAKEN"), 999);
    Dataset lines(m_db);
    lines.setTable(QStringLiteral("STOK_HAREKET"));
    lines.setWhere(QStringLiteral("STOKKODU = 'S1'"));
    lines.open();
    // Appends and fills a record but does not post it. The save does that, so that the line and
    // its numbers stand or fall together.
    const auto newLine = [&] {
        lines.append();
        lines.setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
        lines.setValue(QStringLiteral("BELGENO"), QStringLiteral("B1"));
        lines.setValue(QStringLiteral("LINEINDEX"), 0);
        lines.setValue(QStringLiteral("ISLEMTURU"), 2);
        lines.setValue(QStringLiteral("TIPI"), 1);
        lines.setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        lines.setValue(QStringLiteral("MIKTAR"), dec("1"));
        lines.setValue(QStringLiteral("FIYAT"), dec("1"));
    };
    newLine();
    // This form posts the dataset's pending record and takes the line key from the named column.
    // TAKEN is already in stock, so the line is undone in the table.
    EXPECT_THROW(stock::satirlaKaydet(lines, QStringLiteral("INDEXNO"), giris(QStringLiteral("S1"), std::nullopt, "1"),
                                      SeriSecimi{{QStringLiteral("TAKEN")}}),
                 SeriNoHatasi);
    // The dataset must not go on showing the rolled-back line, or the user would edit a record
    // that does not exist.
    EXPECT_EQ(lines.recordCount(), 0);
    EXPECT_EQ(movements(), 0);

    // The same dataset is used again, which shows that the refusal left it able to append and
    // post.
    newLine();
    stock::satirlaKaydet(lines, QStringLiteral("INDEXNO"), giris(QStringLiteral("S1"), std::nullopt, "1"),
                         SeriSecimi{{QStringLiteral("FREE")}});
    ASSERT_EQ(lines.recordCount(), 1);
    // The key is given by the database on posting, so the number can only have been linked after
    // the line was written.
    EXPECT_EQ(one(QStringLiteral("SELECT GIRIS_LINEINDEX FROM STOK_SERINO WHERE SERINO = 'FREE'")),
              std::to_string(lines.toLongLong(QStringLiteral("INDEXNO"))));
    EXPECT_EQ(movements(), 1);
}


// ------------------------------------------------------------ the dialog

class StockSerialDialog : public StockSerials {
protected:
    void TearDown() override
    {
        // The presenters set by the tests capture locals by reference, so they are removed before
        // the next test can ask for input.
        setInputPresenter({});
        StockSerials::TearDown();
    }
    static void showAndWait(QDialog& d)
    {
        // `show` instead of `exec`: the test sends the keys itself and must not be caught in a
        // modal loop. The window has to be active, or the focus checks say nothing.
        d.show();
        d.activateWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    static QStringList newList(const stock::TF_Stok_SeriNo& d)
    {
        QStringList out;
        for (int i = 0; i < d.ListBox1->count(); ++i)
            out << d.ListBox1->item(i)->text();
        return out;
    }
    static QStringList gridNumbers(const stock::TF_Stok_SeriNo& d)
    {
        QStringList out;
        // The serial number is in column 1 of the grid.
        for (int r = 0; r < d.Grid->model()->rowCount(); ++r)
            out << d.Grid->model()->index(r, 1).data().toString();
        return out;
    }
};

TEST_F(StockSerialDialog, AReceiptIsTypedGeneratedAndHandedOverByKeys)
{
    unit(QStringLiteral("S1"), QStringLiteral("SN00000012"), 1);
    const auto before = serials();
    MessageRecorder messages;
    std::vector<InputRequest> asked;
    // Taken from the front, one per question: "SN" is the prefix for F7, "EL-2" the number for the
    // new record.
    std::deque<std::optional<QString>> answers{QStringLiteral("SN"), QStringLiteral("EL-2")};
    setInputPresenter([&](const InputRequest& r) {
        asked.push_back(r);
        auto a = answers.front();
        answers.pop_front();
        return a;
    });
    stock::TF_Stok_SeriNo d(m_db, giris(QStringLiteral("S1"), std::nullopt, "3"));
    showAndWait(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Stok Seri No"));
    EXPECT_EQ(d.LabelAdet->text(), QStringLiteral("3"));
    EXPECT_TRUE(d.BtnEkle->isVisible());
    EXPECT_TRUE(d.BtnKayitSil->isVisible());
    // A receipt starts in the edit box, since its numbers are typed or scanned there.
    EXPECT_EQ(d.focusWidget(), d.Edit1);

    QTest::keyClicks(d.Edit1, "EL-1");
    EXPECT_EQ(gridNumbers(d), QStringList()) << "typing narrows the grid";
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(newList(d), QStringList{QStringLiteral("EL-1")});
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    // Return has emptied the box, which also lifts the filter, so the stored number is in the grid
    // again.
    EXPECT_EQ(gridNumbers(d), QStringList{QStringLiteral("SN00000012")});
    EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("1"));
    EXPECT_EQ(d.LabelYeni->text(), QStringLiteral("Yeni Eklenece Seri Nolar (1)"));

    // F2 hands over, but only one of three is there: the warning appears and the dialog stays
    // open.
    QTest::keyClick(d.Edit1, Qt::Key_F2); // one of three
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani), QStringList{QStringLiteral("Lüfen 3 Adet Giriş yapınız")});
    EXPECT_TRUE(d.isVisible());

    QTest::keyClick(d.Edit1, Qt::Key_F7); // "SN": replaces the list
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].baslik, QStringLiteral("Otomatik Seri No Üret"));
    // EL-1 is gone, and the count goes on from SN00000012, the largest one stored.
    EXPECT_EQ(newList(d), (QStringList{QStringLiteral("SN00000013"), QStringLiteral("SN00000014"),
                                       QStringLiteral("SN00000015")}));
    EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("3"));

    // A double click takes one out; "Yeni Kayıt" asks for one.
    const QRect second = d.ListBox1->visualItemRect(d.ListBox1->item(1));
    // The test library sends the double click alone; a real one follows a
    // press on the same row.
    QTest::mousePress(d.ListBox1->viewport(), Qt::LeftButton, {}, second.center());
    // Item 1 is SN00000014; the two around it keep their order.
    QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(newList(d), (QStringList{QStringLiteral("SN00000013"), QStringLiteral("SN00000015")}));
    // Two numbers are left, so EL-2 brings the list back to three.
    d.BtnYeniKayit->click();
    EXPECT_EQ(asked.back().soru, QStringLiteral("Yeni Stok Seri No Giriniz"));
    EXPECT_EQ(newList(d).size(), 3);

    QTest::keyClicks(d.Edit1, "EL-3"); // over the count
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani).last(), QStringLiteral("Lüfen 3 Adet Giriş yapınız"));
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("EL-3")) << "a refused number stays in the box";

    // The list holds three, so F2 accepts. The EL-3 still in the box is not part of the set.
    QTest::keyClick(d.Edit1, Qt::Key_F2);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    ASSERT_TRUE(d.secim().has_value());
    EXPECT_EQ(d.secim()->seriNolar, (QStringList{QStringLiteral("SN00000013"), QStringLiteral("SN00000015"),
                                                 QStringLiteral("EL-2")}));
    EXPECT_EQ(serials(), before) << "the dialog writes nothing";
}

TEST_F(StockSerialDialog, AnIssueMarksUnitsInStockWithSpaceUpToTheCount)
{
    for (const char* s : {"A1", "A2", "A3"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 1);
    unit(QStringLiteral("S1"), QStringLiteral("A0"), 1, seri_fis::StokFisi, 70);
    MessageRecorder messages;
    stock::TF_Stok_SeriNo d(m_db, cikis(QStringLiteral("S1"), std::nullopt, "2"));
    showAndWait(d);
    // What creates or deletes numbers is hidden on an issue. The edit box stays, because here it
    // only narrows the grid.
    EXPECT_FALSE(d.BtnEkle->isVisible());
    EXPECT_FALSE(d.BtnUret->isVisible());
    EXPECT_FALSE(d.BtnKayitSil->isVisible());
    EXPECT_FALSE(d.ListBox1->isVisible());
    EXPECT_TRUE(d.Edit1->isVisible());
    EXPECT_EQ(gridNumbers(d), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    // An issue starts in the grid, so Space marks at once.
    EXPECT_EQ(d.focusWidget(), d.Grid);

    // Nothing may come of it: the single warning checked below also shows that F7 raised none.
    QTest::keyClick(d.Grid, Qt::Key_F7); // no generating on an issue
    QTest::keyClick(d.Grid, Qt::Key_Space); // A1, then the next row
    QTest::keyClick(d.Grid, Qt::Key_Space); // A2
    EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("2"));
    // Each Space that marks also moves one row down, so the second has left the cursor on A3.
    EXPECT_EQ(d.Grid->currentIndex().row(), 2);
    QTest::keyClick(d.Grid, Qt::Key_Space); // A3: over the count
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani), QStringList{QStringLiteral("Lüfen 2 Adet Seçim yapınız")});
    EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("2"));

    // Narrowing keeps the marks.
    d.Edit1->setFocus();
    QTest::keyClicks(d.Edit1, "A2");
    EXPECT_EQ(gridNumbers(d), QStringList{QStringLiteral("A2")});
    // On an issue Return adds nothing; it goes back to the grid, where the narrowed row can be
    // marked.
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.Grid);
    d.Edit1->clear();
    EXPECT_EQ(gridNumbers(d).size(), 3);
    EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("2"));

    QTest::keyClick(d.Grid, Qt::Key_F2);
    ASSERT_TRUE(d.secim().has_value());
    EXPECT_EQ(d.secim()->seriNolar, (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST_F(StockSerialDialog, EscAndF3LeaveWithoutASetAndADoubleClickHandsOver)
{
    for (const char* s : {"A1", "A2"})
        unit(QStringLiteral("S1"), QString::fromLatin1(s), 1);
    const auto before = serials();
    MessageRecorder messages;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F3}) {
        stock::TF_Stok_SeriNo d(m_db, cikis(QStringLiteral("S1"), std::nullopt, "1"));
        showAndWait(d);
        // A unit is marked first and would satisfy the count, so the missing set is due to the key
        // and not to an empty choice.
        QTest::keyClick(d.Grid, Qt::Key_Space);
        QTest::keyClick(d.Grid, key);
        EXPECT_EQ(d.result(), int(QDialog::Rejected)) << key;
        EXPECT_FALSE(d.secim().has_value()) << key;
    }
    EXPECT_EQ(serials(), before);

    stock::TF_Stok_SeriNo d(m_db, cikis(QStringLiteral("S1"), std::nullopt, "1"));
    showAndWait(d);
    const QRect second = d.Grid->visualRect(d.Grid->model()->index(1, 1));
    QTest::mousePress(d.Grid->viewport(), Qt::LeftButton, {}, second.center());
    // No mark is set beforehand: with a count of 1 the double click on row 1 is enough to choose
    // A2 and close with it.
    QTest::mouseDClick(d.Grid->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_TRUE(d.secim().has_value());
    EXPECT_EQ(d.secim()->seriNolar, QStringList{QStringLiteral("A2")});
    // Holds for the whole test: neither leaving with a mark set nor the double click showed a
    // message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StockSerialDialog, KayitSilAsksAndTheUserReadsWhyAnIssuedNumberStays)
{
    unit(QStringLiteral("S1"), QStringLiteral("A1"), 1, seri_fis::StokFisi, 30);
    unit(QStringLiteral("S1"), QStringLiteral("A2"), 1);
    MessageRecorder messages;
    stock::TF_Stok_SeriNo d(m_db, giris(QStringLiteral("S1"), std::nullopt, "1"));
    showAndWait(d);
    d.Grid->setCurrentIndex(d.Grid->model()->index(0, 1)); // A1, sold
    // The recorder says Yes at this point, so the delete is really tried. The click ends in a
    // shown error, not in an exception.
    d.BtnKayitSil->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
              QStringList{QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?")});
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral("Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz.")});
    // The refused delete leaves both rows in the grid, as in the table.
    EXPECT_EQ(gridNumbers(d), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));

    messages.answer = false;
    d.Grid->setCurrentIndex(d.Grid->model()->index(1, 1));
    d.BtnKayitSil->click();
    EXPECT_EQ(gridNumbers(d).size(), 2);
    messages.answer = true;
    // The current row is still A2, which is in stock, so this time the Yes deletes it.
    d.BtnKayitSil->click();
    EXPECT_EQ(gridNumbers(d), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(serials(), std::vector<std::string>{"S1|A1|1|30"});

    // A refused set reaches the user as its Turkish text.
    runAction([&] {
        stock::satirlaKaydet(m_db, cikis(QStringLiteral("S1"), std::nullopt, "1"), SeriSecimi{{QStringLiteral("A1")}},
                             [] { return qint64(31); });
    });
    EXPECT_EQ(messages.errors.last(), QStringLiteral("A1 Nolu Seri No Stokta Değil ! Seri Nolar Kaydedilmedi."));
}

// Pictures of the dialog for a look by eye; run with
// --gtest_also_run_disabled_tests and DARVO_SHOTS_DIR naming the folder.
TEST_F(StockSerialDialog, DISABLED_Screenshots)
{
    for (int i = 1; i <= 12; ++i)
        unit(QStringLiteral("S1"), QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0')), 1, seri_fis::StokFisi,
             i % 4 == 0 ? QVariant(60 + i) : QVariant());
    {
        setInputPresenter([](const InputRequest&) { return std::optional<QString>(QStringLiteral("SN")); });
        stock::TF_Stok_SeriNo d(m_db, giris(QStringLiteral("S1"), std::nullopt, "5"));
        showAndWait(d);
        QTest::keyClick(d.Edit1, Qt::Key_F7);
        EXPECT_EQ(newList(d).size(), 5);
        saveShot(&d, QStringLiteral("TF_Stok_SeriNo_giris.png"));
        // Measured with the window frame, so the whole dialog has to fit, not just its contents.
        EXPECT_LE(d.frameGeometry().width(), 1366);
        EXPECT_LE(d.frameGeometry().height(), 740);
    }
    {
        stock::TF_Stok_SeriNo d(m_db, cikis(QStringLiteral("S1"), std::nullopt, "3"));
        showAndWait(d);
        // Works because each Space moves on to the next row; on the same row the second would take
        // the mark off again.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d.Grid, Qt::Key_Space);
        EXPECT_EQ(d.LabelSecim->text(), QStringLiteral("3"));
        saveShot(&d, QStringLiteral("TF_Stok_SeriNo_cikis.png"));
    }
}

} // namespace
} // namespace darvo::test
