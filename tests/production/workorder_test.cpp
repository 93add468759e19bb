// Work orders on a real firm: numbering over two workstations (the later
// one restarts on the next number and says so), the line checks, the
// planned date left empty, a work order without lines removed by F2 and by
// closing, the rights "a212"; the list's statuses and filters against the
// stored rows; and the production groups and types (names cut to 20, a
// value in use kept, the rights "a201"). Pictures of a filled work order
// and its list at 1366x768.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "stock/ScriptedPort.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "db/Connection.h"
#include "production/ProductionPicks.h"
#include "production/ProductionPrintKinds.h"
#include "production/UretimEmri.h"
#include "production/UretimTanimlari.h"
#include "production/forms/TF_Uretim_Emir_Fisi.h"
#include "production/forms/TF_Uretim_Gruplari.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

using namespace production;

// Every test here starts with two recipes in the firm's database. Emir drives the work order
// document through a ScriptedPort, emirEkle writes stored work orders by plain SQL past the
// document, and listed reads back what the list finds. The window tests further down derive from
// this fixture, so a change to its rows reaches them too.
class WorkOrderTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // The two recipes differ in MALIYETTURU on purpose: a saved line takes over its recipe's
        // cost basis, and the tests expect 1 on a line of R1 and 2 on a line of R2.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU) "
                            "VALUES ('R1', 'Kek', 1)"));
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU) "
                            "VALUES ('R2', 'Börek', 2)"));
    }
    // A work order document on `db`, its rights from `refused`.
    struct Emir {
        // The three hooks keep a reference to the port, so the port must outlive the Emir; the
        // tests declare it first for that reason. Warnings, focus requests and rights questions
        // then end up in the port's lists, where a test can compare them.
        Emir(const QSqlDatabase& db, ScriptedPort& port) : doc(db, uretimEmriTanimi()), emir(doc, port)
        {
            doc.message = [&port](const QString& t, const QString& m) { port.warn(t, m); };
            doc.focus = [&port](const QString& f) { port.focus(f); };
            doc.rights = [&port](const QString& code, QChar letter) { return port.allowed(code, letter); };
            doc.open();
        }
        // Must stay declared before emir: members are built in the order of declaration, and emir
        // is constructed on doc.
        Document doc;
        UretimEmri emir;
    };
    // A saved work order with its lines (recipe, quantity, produced).
    qint64 emirEkle(const char* seri, int no, const QDateTime& tarih,
                    std::initializer_list<std::tuple<const char*, const char*, const char*>> satirlar,
                    const char* ozelKod = nullptr, const char* personel = nullptr)
    {
        // A null special code or personnel is bound as an empty QVariant and so stored as NULL.
        // The returned INDEXNO is the key that the lines below carry in LINEINDEXNO. FISNO is not
        // written here; the tests read it back as series and number together, such as A1.
        const qint64 key = scalar(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (FISNOSOL, FISNOSAG, TARIH, "
                                                 "OZELKOD, PERSONEL) VALUES (?, ?, ?, ?, ?) RETURNING INDEXNO"),
                                  {QString::fromLatin1(seri), no, tarih,
                                   ozelKod ? QVariant(QString::fromUtf8(ozelKod)) : QVariant(),
                                   personel ? QVariant(QString::fromUtf8(personel)) : QVariant()})
                                .toLongLong();
        // Quantities are passed as text and converted when stored, so "5" reads back as 5.0000.
        // Codes go through fromLatin1, unlike the UTF-8 header texts above, so a recipe code with
        // Turkish letters would arrive garbled.
        for (const auto& [recete, miktar, uretilen] : satirlar)
            exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, "
                                "URETILEN_MIKTAR) VALUES (?, ?, ?, ?)"),
                 {key, QString::fromLatin1(recete), QString::fromLatin1(miktar), QString::fromLatin1(uretilen)});
        return key;
    }
    // Returns the slip numbers in the order of the list's own query, so comparing the result
    // checks the sorting as well as the filter. The status texts are appended to durumlar row by
    // row in the same order; the list passed in is not cleared first.
    QStringList listed(const EmirListeFiltresi& f, QStringList* durumlar = nullptr)
    {
        Dataset ds(m_db);
        emirListesiniAc(ds, f);
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            out << ds.valueAt(r, ds.fieldIndex(QStringLiteral("FISNO"))).toString().trimmed();
            if (durumlar)
                *durumlar << emirDurumMetni(ds.valueAt(r, ds.fieldIndex(QStringLiteral("DURUM"))));
        }
        return out;
    }
};

TEST_F(WorkOrderTest, TwoWorkstationsOnOneNumberTheLaterSavesUnderTheNext)
{
    // The second workstation is a connection of its own to the same database file, so the two
    // documents meet in the stored rows and not in shared memory.
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    {
        ScriptedPort port1, port2;
        Emir a(m_db, port1), b(Connection::open(QStringLiteral("workorder-second"), p), port2);
        // Both documents take their proposal before either one saves. That is what makes both show
        // 1; saving inside this loop would let the second see the first one's number.
        for (Emir* e : {&a, &b}) {
            e->doc.activate(true);
            EXPECT_EQ(e->doc.header().text(QStringLiteral("FISNOSOL")), QStringLiteral("A"));
            EXPECT_TRUE(e->doc.proposeNumber());
            EXPECT_EQ(e->doc.header().value(QStringLiteral("FISNOSAG")).toLongLong(), 1);
            e->doc.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Haftalık"));
        }
        // Saves of one series queue at the series' lock: the proposal both
        // kept becomes the next free number of the later one, which keeps
        // what was typed, without a restart.
        a.doc.enterLines();
        b.doc.enterLines();
        EXPECT_EQ(b.doc.header().value(QStringLiteral("FISNOSAG")).toLongLong(), 2);
        // The move from 1 to 2 passes without a message on either port.
        EXPECT_TRUE(port1.warnings.isEmpty());
        EXPECT_TRUE(port2.warnings.isEmpty());
    }
    // Both documents were destroyed at the end of the block above, so neither still uses the
    // second connection when it is closed.
    Connection::close(QStringLiteral("workorder-second"));
    // The date is compared inside the database and comes back as true, which keeps the expected
    // text free of today's date. COALESCE turns the missing planned date into a visible '-'.
    EXPECT_EQ(rows(QStringLiteral("SELECT FISNO, ACIKLAMA, CAST(TARIH AS DATE) = CURRENT_DATE, "
                                  "COALESCE(CAST(URETIM_TARIHI AS VARCHAR(30)), '-') "
                                  "FROM STOK_URETIM_EMRI_FISI ORDER BY FISNOSAG")),
              (std::vector<std::string>{"A1|Haftalık|true|-", "A2|Haftalık|true|-"}));
}

TEST_F(WorkOrderTest, ALineNeedsItsRecipeAndAQuantityThatDoesNotRoundToNought)
{
    ScriptedPort port;
    Emir e(m_db, port);
    e.doc.activate(true);
    e.doc.proposeNumber();
    // Saves the header and leaves the first line in insert state. The loop below relies on that:
    // its first case types into this line without appending one.
    e.doc.enterLines();
    Dataset& l = e.doc.lines();
    ASSERT_EQ(l.state(), Dataset::State::Insert);

    struct Case {
        const char* recete;
        const char* miktar; // nullptr: none typed
        bool kaydedilir;
    };
    // The limit lies just above a half: 0.4 and 0.5 count as nought and are refused, 0.6 passes.
    // The rounding serves the check alone, since 2.5 is stored as 2.5000. A negative quantity and
    // a missing recipe are refused as well.
    const Case cases[] = {
        {"R1", nullptr, false}, {"R1", "0", false}, {"R1", "0.4", false}, {"R1", "0.5", false},
        {"R1", "-3", false},    {"", "5", false},   {"R1", "0.6", true},  {"R2", "2.5", true},
    };
    for (const Case& c : cases) {
        // A refused post leaves the line in edit, so the next case types over the same line. The
        // first six cases therefore share one line, which is finally saved with 0.6; a new line is
        // appended just for the last case. Hence two stored rows at the end.
        if (!l.isEditing())
            l.append();
        l.setValue(QStringLiteral("RECETEKODU"), QString::fromLatin1(c.recete));
        l.setValue(QStringLiteral("MIKTAR"), c.miktar ? QVariant(QString::fromLatin1(c.miktar)) : QVariant());
        // Cleared so that the focus compared below comes from this post and not from the case
        // before.
        port.focused.clear();
        if (c.kaydedilir) {
            EXPECT_NO_THROW(l.post()) << c.recete << " " << (c.miktar ? c.miktar : "-");
        } else {
            EXPECT_THROW(l.post(), SilentAbort) << c.recete << " " << (c.miktar ? c.miktar : "-");
            // The focus goes to the quantity even when the recipe is what is missing, as in the
            // case with an empty code and 5.
            EXPECT_EQ(port.focused, QStringList{QStringLiteral("MIKTAR")});
            EXPECT_TRUE(l.isEditing());
        }
    }
    // The database keeps the pending quantity and the recipe's cost basis.
    EXPECT_EQ(rows(QStringLiteral("SELECT RECETEKODU, MIKTAR, URETILEN_MIKTAR, BEKLEYEN_MIKTAR, MALIYET_TIPI "
                                  "FROM STOK_URETIM_EMRI_FISI_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"R1|0.6000|0.0000|0.6000|1", "R2|2.5000|0.0000|2.5000|2"}));
    EXPECT_EQ(e.emir.kalemSayisiMetni(), QStringLiteral("Fiş Kalem Sayısı : 2"));
    EXPECT_EQ(e.emir.receteAdi(QStringLiteral("R2")), QStringLiteral("Börek"));
    // An unknown recipe code gives an empty name and no exception.
    EXPECT_TRUE(e.emir.receteAdi(QStringLiteral("YOK")).isEmpty());
    EXPECT_EQ(UretimEmri::maliyetTipiMetni(3), QStringLiteral("Elle Fiyat Girilmiş"));
    // Each stored cost basis and order state by its own name; anything else
    // (none stored, an unknown code) shows blank.
    const struct {
        // One code is put to two separate scales: 2 reads "Son Alış Mal." as a cost basis and
        // "Tamamlandı" as an order state. Zero, a negative number and an empty QVariant stand for
        // the values outside 1 to 3.
        QVariant kod;
        const char* maliyet;
        const char* durum;
    } adlar[] = {{1, "Ort. Maliyet", "Bekliyor"},
                 {2, "Son Alış Mal.", "Tamamlandı"},
                 {3, "Elle Fiyat Girilmiş", "Kısmi Üretim"},
                 {0, "", ""},
                 {4, "", ""},
                 {-1, "", ""},
                 {QVariant(), "", ""}};
    for (const auto& c : adlar) {
        SCOPED_TRACE(c.kod.toString().toStdString());
        EXPECT_EQ(UretimEmri::maliyetTipiMetni(c.kod), QString::fromUtf8(c.maliyet));
        EXPECT_EQ(emirDurumMetni(c.kod), QString::fromUtf8(c.durum));
    }
}

TEST_F(WorkOrderTest, AWorkOrderWithoutLinesIsRemovedByF2AndByClosing)
{
    ScriptedPort port;
    Emir e(m_db, port);
    e.doc.activate(true);
    e.doc.proposeNumber();
    e.doc.enterLines(); // the header is saved, the first line started
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_EMRI_FISI")), "1");
    // F2 with a line at nought: the line is dropped, and with it the work order.
    e.doc.lines().setValue(QStringLiteral("RECETEKODU"), QStringLiteral("R1"));
    // Besides dropping the empty work order this leaves the document on a new one, so the next
    // number can be proposed without another activate.
    e.doc.finishAndStartNew();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_EMRI_FISI")), "0");

    // The next one gets a line and stays; a third left empty goes on closing.
    e.doc.proposeNumber();
    // The removed work order left number 1 free, so this one is saved as A1 again, the number
    // expected at the end.
    e.doc.enterLines();
    e.doc.lines().setValue(QStringLiteral("RECETEKODU"), QStringLiteral("R1"));
    e.doc.lines().setValue(QStringLiteral("MIKTAR"), 4);
    e.doc.finishAndStartNew();
    e.doc.proposeNumber();
    e.doc.enterLines();
    // Drops the line that enterLines started. What remains is a saved header without lines, the
    // state that close has to clear away.
    e.doc.lines().cancel();
    e.doc.close();
    EXPECT_EQ(rows(QStringLiteral("SELECT E.FISNO, H.MIKTAR FROM STOK_URETIM_EMRI_FISI E "
                                  "JOIN STOK_URETIM_EMRI_FISI_HAREKET H ON H.LINEINDEXNO = E.INDEXNO")),
              (std::vector<std::string>{"A1|4.0000"}));
}

TEST_F(WorkOrderTest, EachOperationAsksItsOwnLetterOfA212)
{
    ScriptedPort port;
    port.refused = {hak::Ekle};
    Emir e(m_db, port);
    // The right to add is asked as soon as a new work order is opened. The refusal arrives as
    // SilentAbort, before a header is stored, so the table stays empty.
    EXPECT_THROW(e.doc.activate(true), SilentAbort);
    EXPECT_EQ(port.rightsAsked, QStringList{QStringLiteral("a212/E")});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_EMRI_FISI")), "0");

    // Written by SQL because the document has just been refused the right to add.
    const qint64 key = emirEkle("A", 1, QDateTime::currentDateTime(), {{"R1", "5", "0"}});
    port.refused = {hak::Degistir, hak::Sil};
    // Drops the earlier question for E, so that the list below holds what follows from here on.
    // Showing the slip adds nothing to it: the expected entries belong to the edit and the two
    // removals.
    port.rightsAsked.clear();
    ASSERT_TRUE(e.doc.showSlipByKey(key));
    EXPECT_THROW(e.doc.lines().edit(), SilentAbort);
    EXPECT_THROW(e.doc.lines().remove(), SilentAbort);
    EXPECT_THROW(e.doc.header().remove(), SilentAbort);
    // Removing a line and removing the whole work order ask the same letter, S, and each of them
    // asks for itself.
    EXPECT_EQ(port.rightsAsked, (QStringList{"a212/D", "a212/S", "a212/S"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT FISNO, MIKTAR FROM STOK_URETIM_EMRI_FISI E "
                                  "JOIN STOK_URETIM_EMRI_FISI_HAREKET H ON H.LINEINDEXNO = E.INDEXNO")),
              (std::vector<std::string>{"A1|5.0000"}));
}

TEST_F(WorkOrderTest, TheListFindsEachStatusAndBindsItsFilters)
{
    const QDate bugun = QDate::currentDate();
    const QDateTime gunSonu(bugun, QTime(23, 59));
    // The status follows from the produced quantities. A1 has nothing produced and is waiting; A2
    // has both lines produced in full and is completed; A3 has one line finished and the other
    // untouched, and B10 has 1 of 4, so both count as produced in part.
    emirEkle("A", 1, QDateTime(bugun.addDays(-3), QTime(9, 0)), {{"R1", "5", "0"}, {"R2", "2", "0"}}, "K1", "P1");
    emirEkle("A", 2, QDateTime(bugun.addDays(-2), QTime(9, 0)), {{"R1", "5", "5"}, {"R2", "2", "2"}}, "K2");
    emirEkle("A", 3, gunSonu, {{"R1", "5", "5"}, {"R2", "2", "0"}}, "K1", "P1");
    // Midnight tomorrow is one minute after A3's 23:59, so the two slips stand directly on either
    // side of a filter that ends today.
    emirEkle("B", 10, QDateTime(bugun.addDays(1), QTime(0, 0)), {{"R1", "4", "1"}});

    const auto durum = [&](EmirDurumu d) {
        EmirListeFiltresi f;
        // The date limit is switched off here, since the rows lie between three days ago and
        // tomorrow and a limit could hide some of them from a status case.
        f.tarihSiniri = false;
        f.durum = d;
        return f;
    };
    // Leaves tarihSiniri at its default, under which the two dates do limit the list.
    const auto tarih = [&](QDate a, QDate b) {
        EmirListeFiltresi f;
        f.baslangic = a;
        f.bitis = b;
        return f;
    };
    // Takes a pointer to the member, so one helper can fill whichever text field of the filter a
    // case is about.
    auto metin = [](QString EmirListeFiltresi::*alan, const char* deger) {
        EmirListeFiltresi f;
        f.tarihSiniri = false;
        f.*alan = QString::fromUtf8(deger);
        return f;
    };
    struct Case {
        const char* ne;
        EmirListeFiltresi f;
        QStringList fisler;
    };
    // Numbers compare as text, so from "A2" on B10 is included because B follows A; by the same
    // rule "A10" would fall before "A2". The quoted text is matched as one value and finds
    // nothing, whereas spliced into the statement its OR would be true for the rows.
    const Case cases[] = {
        {"all, newest first", durum(EmirDurumu::Hepsi), {"B10", "A3", "A2", "A1"}},
        {"waiting", durum(EmirDurumu::Bekleyenler), {"A1"}},
        {"completed", durum(EmirDurumu::Tamamlananlar), {"A2"}},
        {"produced in part", durum(EmirDurumu::KismiUretilenler), {"B10", "A3"}},
        {"up to today: 23:59 in, tomorrow out", tarih(bugun.addDays(-2), bugun), {"A3", "A2"}},
        {"special code", metin(&EmirListeFiltresi::ozelKod, "K1"), {"A3", "A1"}},
        {"personnel", metin(&EmirListeFiltresi::personel, "P1"), {"A3", "A1"}},
        {"numbers as text", metin(&EmirListeFiltresi::noBaslangic, "A2"), {"B10", "A3", "A2"}},
        {"a quote is a value", metin(&EmirListeFiltresi::ozelKod, "K1' OR '1'='1"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.f), c.fisler) << c.ne;

    QStringList durumlar;
    listed(durum(EmirDurumu::Hepsi), &durumlar);
    // Same order as the first case above: B10, A3, A2, A1.
    EXPECT_EQ(durumlar, (QStringList{"Kısmi Üretim", "Kısmi Üretim", "Tamamlandı", "Bekliyor"}));
}

TEST_F(WorkOrderTest, ThePrintHasTheWorkOrderAndOnlyTheRunsThatFulfilIt)
{
    for (const char* kod : {"HAM1", "URUN1"})
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES (?, ?, 4, 10)"),
             {QString::fromLatin1(kod), QString::fromLatin1(kod) + QStringLiteral(" adı")});
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 10 WHERE STOKKODU = 'HAM1'"));
    exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 1, 0, 'HAM1', 'DEVIR', '2026-01-01', NULL, 0, "
                        "NULL, NULL, 100, 0)"));
    const qint64 recete = scalar(QStringLiteral("SELECT INDEXNO FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'R1'"))
                              .toLongLong();
    // One unit of R1 uses 2 of HAM1 and yields 1 of URUN1 in batch L1. The run of 3 recorded below
    // should therefore print as 6 used and 3 produced.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                        "VALUES (?, 'HAM1', 2, 0)"), {recete});
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO, MALIYET_ORANI, "
                        "PARTINO) VALUES (?, 'URUN1', 1, 0, 100, 'L1')"), {recete});
    const qint64 emir = emirEkle("A", 1, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), {{"R1", "5", "0"}});
    // The key of the work order's line, not of its header: a production run points to the line it
    // fulfils through URETIM_INDEXNO.
    const QVariant emirSatiri =
        scalar(QStringLiteral("SELECT INDEXNO FROM STOK_URETIM_EMRI_FISI_HAREKET WHERE LINEINDEXNO = ?"), {emir});
    // A slip numbered like the work order: one run for it, one of its own.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                        "VALUES (1, 'A', 1, '2026-12-10 09:00')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, URETIM_INDEXNO) "
                        "VALUES (1, 'R1', 3, ?)"), {emirSatiri});
    // This run has no URETIM_INDEXNO, though its slip carries the same number as the work order.
    // Counted in by mistake, it would make the figures 4 produced and 8 used instead of 3 and 6.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) VALUES (1, 'R1', 1)"));

    const report::Bindings v = isEmriSablonVerisi(m_db, emir);
    // Prints one named source as rows of fields joined by '|'. A missing source gives an empty
    // result, so the comparison fails with a readable difference and no null pointer is touched.
    const auto satirlar = [&](const char* ad, QStringList alanlar) {
        const report::SourcePtr src = v.value(QString::fromLatin1(ad));
        std::vector<std::string> out;
        if (!src)
            return out;
        for (int r = 0; r < src->rowCount(); ++r) {
            QStringList d;
            for (const QString& a : alanlar)
                d << src->value(r, a).toString().trimmed();
            out.push_back(d.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    EXPECT_EQ(satirlar("frxUretimFisiBaslik", {"FISNO"}), std::vector<std::string>{"A1"});
    EXPECT_EQ(satirlar("frxUretimFisDetay", {"RECETEKODU", "RECETEADI", "MIKTAR", "URETILEN_MIKTAR"}),
              std::vector<std::string>{"R1|Kek|5.0000|3.0000"});
    EXPECT_EQ(satirlar("frxHarcananStok", {"STOKKODU", "STOKAD", "MIKTAR"}),
              std::vector<std::string>{"HAM1|HAM1 adı|6.0000"});
    EXPECT_EQ(satirlar("frxUretilenStok", {"STOKKODU", "MIKTAR", "PARTINO"}),
              std::vector<std::string>{"URUN1|3.0000|L1"});
    // With no fields asked for, a row becomes an empty string, so the size is simply the number of
    // rows: one.
    EXPECT_EQ(satirlar("frxSirket", {}).size(), 1u);
}

// ---- groups and types ----

class ProductionListsTest : public FirmTest {};

TEST_F(ProductionListsTest, NamesAreCutTo20AValueInUseStaysAndRightsAreA201)
{
    // Groups and types go through the same steps; just the table, its name column and the recipe's
    // column differ. The port is new in each pass, so the counts below start from zero.
    for (const auto tur : {UretimTanimListesi::Tur::Grup, UretimTanimListesi::Tur::Tip}) {
        ScriptedPort port;
        UretimTanimListesi liste(m_db, tur, port);
        const QString alan = liste.adAlani();
        const QString tablo = tur == UretimTanimListesi::Tur::Grup ? QStringLiteral("STOK_URETIM_GRUP")
                                                                   : QStringLiteral("STOK_URETIM_TIPI");
        liste.open();
        // The input box's answer, 25 characters with Turkish letters.
        port.answers.push_back(QStringLiteral("Şekerleme ve Çikolataİİİ"));
        ASSERT_TRUE(liste.yeniKayit());
        liste.rows().post();
        // Typed into the grid, too.
        liste.rows().edit();
        // 24 characters typed, 20 kept: the stored name ends at the second 0. Ğ takes two bytes in
        // UTF-8, so a cut by bytes would keep one character fewer and fail the comparison.
        liste.rows().setValue(alan, QStringLiteral("Ğ23456789012345678901234"));
        liste.rows().post();
        ASSERT_TRUE(liste.addNew(QStringLiteral("Hamur İşi")));
        liste.rows().post();
        // One prompt for two added rows: yeniKayit asks for the name, while addNew is handed it.
        EXPECT_EQ(port.prompts.size(), 1);
        EXPECT_EQ(port.prompts.front().title, liste.girisBasligi());
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY INDEXNO").arg(alan, tablo)),
                  (std::vector<std::string>{"Ğ2345678901234567890", "Hamur İşi"}));

        // A recipe names the first: it stays, the second goes after the question.
        const QString receteAlani =
            tur == UretimTanimListesi::Tur::Grup ? QStringLiteral("URETIM_GURUBU") : QStringLiteral("URETIM_TIPI");
        // The recipe refers to the row by INDEXNO, not by name. The filter on Ğ picks the first
        // row, so "Hamur İşi" stays unused and can be deleted.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, %1) "
                            "SELECT 'R' || INDEXNO, 'Kek', INDEXNO FROM %2 WHERE %3 STARTING WITH 'Ğ'")
                 .arg(receteAlani, tablo, alan));
        liste.rows().first();
        EXPECT_FALSE(liste.kayitSil());
        EXPECT_EQ(port.warningTexts(), QStringList{UretimTanimListesi::kullanimdaMetni()});
        liste.rows().last();
        // Answering no keeps the row, and kayitSil returns false without a further warning.
        port.answer = false;
        EXPECT_FALSE(liste.kayitSil());
        port.answer = true;
        EXPECT_TRUE(liste.kayitSil());
        // Three calls of kayitSil, three questions: the row in use is asked about too, although it
        // is kept.
        EXPECT_EQ(port.questions.size(), 3);
        EXPECT_EQ(port.questions.front(), deleteQuestion());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo)), "1");

        // Without the rights nothing is added, renamed or deleted.
        port.refused = {hak::Ekle, hak::Degistir, hak::Sil};
        port.rightsAsked.clear();
        EXPECT_THROW(liste.addNew(QStringLiteral("Yeni")), SilentAbort);
        EXPECT_THROW(liste.rows().edit(), SilentAbort);
        // With the recipe gone the row is no longer in use, so the missing right is the one thing
        // left to stop the deletion. A refused right throws, where a value in use or a no returns
        // false.
        exec(QStringLiteral("DELETE FROM STOK_URETIM_RECETESI"));
        EXPECT_THROW(liste.kayitSil(), SilentAbort);
        EXPECT_EQ(port.rightsAsked, (QStringList{"a201/E", "a201/D", "a201/S"}));
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2").arg(alan, tablo)),
                  (std::vector<std::string>{"Ğ2345678901234567890"}));
    }
}

TEST_F(ProductionListsTest, TheEditorsCaptionsAndTheTypeEditorStaysOnTop)
{
    TF_Uretim_Gruplari grup(m_db);
    TF_Uretim_Tipi tip(m_db);
    EXPECT_EQ(grup.windowTitle(), QStringLiteral("Üretim Grupları"));
    EXPECT_EQ(tip.windowTitle(), QStringLiteral("Üretim Tipleri"));
    // The two editors differ in their window flags: the type editor stays on top and has no close
    // button hint, the group editor does not stay on top.
    EXPECT_FALSE(grup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(tip.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The group's column heading is in the singular, while the type's repeats its window title;
    // both are checked as they stand.
    EXPECT_EQ(grup.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Üretim Grubu"));
    EXPECT_EQ(tip.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Üretim Tipleri"));
}

// ---- the window ----

class WorkOrderFormTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The windows are created without a connection being passed in, so the main connection has
        // to be open before a test makes one.
        Connection::open(Connection::mainName(), p);
        setRightsCheck([](const QString&, QChar) { return true; });
        // Stands in for the recipe window: it counts its openings and answers with picked, where
        // an empty optional means cancelled. The function holds this fixture's address and must be
        // taken out again in TearDown.
        Pickers::registerWindow<RecipePicker>([this](const NoPickerArgs&) -> std::optional<QString> {
            ++pickerOpened;
            return picked;
        });
    }
    void TearDown() override
    {
        // The window goes first, while its connection is still open. The picker and the rights
        // check are global and would outlive the fixture, so they are reset before the connection
        // is closed and the base cleans up.
        f.reset();
        Pickers::registerWindow<RecipePicker>({});
        setRightsCheck({});
        Connection::close(Connection::mainName());
        WorkOrderTest::TearDown();
    }
    // A member and not a local variable, so that TearDown can destroy it ahead of the connection
    // even when an ASSERT ends the test early.
    std::unique_ptr<TF_Uretim_Emir_Fisi> f;
    MessageRecorder msgs;
    std::optional<QString> picked;
    int pickerOpened = 0;
};

TEST_F(WorkOrderFormTest, ANewWorkOrderTakesItsRecipesFromThePicker)
{
    f = std::make_unique<TF_Uretim_Emir_Fisi>();
    // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->resize(1366, 768);
    f->show();
    // Qt gives keyboard focus to widgets of the active window, and the steps below depend on focus
    // changes.
    QApplication::setActiveWindow(f.get());
    f->activate(OpenRequest{.newRecord = true});
    QApplication::processEvents();
    Document& d = f->document();
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    d.proposeNumber();
    d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Aralık planı"));

    // The picker cancelled: the line has no recipe.
    f->grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_TRUE(d.lines().text(QStringLiteral("RECETEKODU")).isEmpty());
    // Gives up the line without a recipe, so that the loop starts its own lines.
    d.lines().cancel();
    // The test does not set the recipe itself: append opens the picker, which hands over picked.
    // It must therefore be set before the append, and the events processed before the quantity is
    // typed.
    for (const auto& [kod, miktar] : {std::pair{"R1", 10}, std::pair{"R2", 4}}) {
        picked = QString::fromLatin1(kod);
        d.lines().append();
        QApplication::processEvents();
        d.lines().setValue(QStringLiteral("MIKTAR"), miktar);
        d.lines().post();
    }
    // Stands for production of 3 out of 10, leaving 7 pending. The row changes behind the
    // document's back, so the lines have to be read again before the grid can show it.
    exec(QStringLiteral("UPDATE STOK_URETIM_EMRI_FISI_HAREKET SET URETILEN_MIKTAR = 3 WHERE RECETEKODU = 'R1'"));
    d.lines().refresh();
    QApplication::processEvents();
    EXPECT_EQ(f->kalemSayisi()->text(), QStringLiteral("Fiş Kalem Sayısı : 2"));
    const QAbstractItemModel* m = f->grid()->model();
    // Column 1 holds the recipe's name and column 6 the cost basis in words; the second row is R2,
    // whose basis is 2.
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Kek"));
    EXPECT_EQ(m->index(1, 6).data().toString(), QStringLiteral("Son Alış Mal."));
    EXPECT_EQ(rows(QStringLiteral("SELECT E.FISNO, E.ACIKLAMA, H.RECETEKODU, H.MIKTAR, H.BEKLEYEN_MIKTAR "
                                  "FROM STOK_URETIM_EMRI_FISI E JOIN STOK_URETIM_EMRI_FISI_HAREKET H "
                                  "ON H.LINEINDEXNO = E.INDEXNO ORDER BY H.INDEXNO")),
              (std::vector<std::string>{"A1|Aralık planı|R1|10.0000|7.0000", "A1|Aralık planı|R2|4.0000|4.0000"}));
    saveShot(f.get(), QStringLiteral("uretim_emir_fisi.png"));

    // The bar serves the lines while the grid has the focus, a line being
    // typed or not, and the work order once the focus is back in the header.
    auto* fisNotu = f->findChild<QLineEdit*>(QStringLiteral("fisNotu"));
    ASSERT_NE(fisNotu, nullptr);
    // The first pass just moves the focus; the second also has a freshly appended line open, which
    // must not hold the bar on the lines once the header has the focus.
    for (const bool yeniSatir : {false, true}) {
        f->grid()->setFocus();
        if (yeniSatir) {
            picked = QStringLiteral("R1");
            d.lines().append();
        }
        QApplication::processEvents();
        EXPECT_EQ(f->nav()->DataSource(), &d.lines()) << yeniSatir;
        EXPECT_EQ(f->nav()->DataSourceCaption(), QStringLiteral("Fis Hareket")) << yeniSatir;
        fisNotu->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f->nav()->DataSource(), &d.header()) << yeniSatir;
        EXPECT_EQ(f->nav()->DataSourceCaption(), QStringLiteral("Üretim Fişi")) << yeniSatir;
    }

    // The list shows it produced in part.
    TF_Uretim_Emir_Fisi_Liste liste;
    liste.resize(1366, 768);
    liste.show();
    QApplication::processEvents();
    // The buttons' ids in the group are the EmirDurumu values, so the enum picks the button. With
    // 3 of 10 made for R1 and nothing for R2, the work order belongs to this status.
    liste.Durum->button(int(EmirDurumu::KismiUretilenler))->click();
    ASSERT_EQ(liste.izgara()->model()->rowCount(), 1);
    EXPECT_EQ(liste.izgara()->model()->index(0, 5).data().toString(), QStringLiteral("Kısmi Üretim"));
    saveShot(&liste, QStringLiteral("uretim_emir_fisi_liste.png"));
    liste.close();
}

} // namespace
} // namespace darvo::test
