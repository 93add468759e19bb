// A dispatch note's rules on a firm database, as its window drives them:
// numbering (the user's series by sending method, paper and electronic
// first numbers, two workstations, a typed number taken), the supplier's
// own numbers, the back-date lock, the invoiced lock, and the lines taken
// from a picked stock.

#include "DispatchFirm.h"
#include "stock/ScriptedPort.h"

#include "core/AmountInWords.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "dispatch/IrsaliyeKurallari.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <memory>

namespace darvo::test {
namespace {

using dispatch::IrsaliyeKurallari;
using dispatch::Tip;

class DispatchRules : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('ALI') MATCHING (USERNAME)"));
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        addStockAt(QStringLiteral("S1"), 9);
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 118, ALISFIYATI = 100, KDVDAHIL = 1, ZORUNLUMIKTAR = 2"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return choice; });
    }
    void TearDown() override
    {
        kurallar.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        setSilentRightsCheck({});
        DispatchFirm::TearDown();
    }
    void open(Tip tip, const QSqlDatabase& db)
    {
        doc = std::make_unique<Document>(db, dispatch::irsaliyeTanimi(tip));
        kurallar = std::make_unique<IrsaliyeKurallari>(*doc, tip, port);
        kurallar->ac();
    }
    // A new note of `cari`, numbered by the proposal when `proposed`.
    void start(const QString& cari, bool proposed = true)
    {
        doc->activate(true);
        header().setValue(QStringLiteral("CARIKOD"), cari);
        header().setValue(QStringLiteral("TARIH"), day(12));
        if (proposed)
            doc->proposeNumber();
    }
    void pick(const QString& kod)
    {
        choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, kod)}, false};
    }
    Dataset& header() { return doc->header(); }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<IrsaliyeKurallari> kurallar;
    std::optional<stock::StokSecimi> choice;
};

TEST_F(DispatchRules, SalesNumbersFollowTheSeriesOfTheSendingMethod)
{
    open(Tip::Satis, m_db);
    start(QStringLiteral("M1"));
    // No series of the user: "A", the first number of it; paper sending and
    // the e-dispatch defaults.
    EXPECT_EQ(header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("A"));
    EXPECT_EQ(header().value(QStringLiteral("IRSNOSAG")).toLongLong(), 1);
    EXPECT_EQ(header().toInt(QStringLiteral("GONDERIM_SEKLI")), 1);
    EXPECT_EQ(header().text(QStringLiteral("E_IRSALIYE_TIPI")), QStringLiteral("SEVK"));
    EXPECT_EQ(header().text(QStringLiteral("E_IRSALIYE_SENARYO")), QStringLiteral("TEMELIRSALIYE"));
    header().post();
    EXPECT_EQ(header().text(QStringLiteral("IRSNO")), QStringLiteral("A1"));
    EXPECT_EQ(one(QStringLiteral("SELECT IRSALIYESERINO, IRSMAXNO FROM USERS WHERE USERNAME = 'ALI'")), "A|1");

    // Without a series of the electronic method the series typed stays, and
    // the user is told at once where to set one.
    start(QStringLiteral("M1"), false);
    header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("EXY"));
    port.warnings.clear();
    kurallar->gonderimSekliSecildi(2);
    EXPECT_EQ(header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("EXY"));
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_TRUE(port.warnings[0].second.contains(QStringLiteral("Kullanıcı Parametreleri › Irsaliye Serileri")))
        << port.warnings[0].second.toStdString();
    header().cancel();

    // The electronic method takes the user's series of it; an empty series
    // starts at the fiscal year followed by 000000001, the next one follows.
    exec(QStringLiteral("INSERT INTO IRSALIYE_SERI (INDEXNO, SERI_NO, USERNAME, IRSALIYE_GONDERIM_SEKLI) "
                        "VALUES (0, 'EIR', 'ALI', 2)"));
    for (const qint64 expected : {2026000000001LL, 2026000000002LL}) {
        start(QStringLiteral("M1"), false);
        kurallar->gonderimSekliSecildi(2);
        EXPECT_EQ(header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("EIR"));
        doc->proposeNumber();
        header().post();
        EXPECT_EQ(header().value(QStringLiteral("IRSNOSAG")).toLongLong(), expected);
    }
    EXPECT_EQ(one(QStringLiteral("SELECT IRSALIYESERINO, IRSMAXNO FROM USERS WHERE USERNAME = 'ALI'")),
              "EIR|2026000000002");
    // Back on paper: "A" again, its next number.
    start(QStringLiteral("M1"), false);
    kurallar->gonderimSekliSecildi(2);
    kurallar->gonderimSekliSecildi(1);
    doc->proposeNumber();
    EXPECT_EQ(header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("A"));
    EXPECT_EQ(header().value(QStringLiteral("IRSNOSAG")).toLongLong(), 2);
}

TEST_F(DispatchRules, TheDispatchDateBringsTheTimeOfNowUnlessOneIsTyped)
{
    open(Tip::Satis, m_db);
    for (const auto& [yazilan, bekleneni] : {std::pair{QString(), QString()}, std::pair{QStringLiteral("  :  "), QString()},
                                            std::pair{QStringLiteral("07:45"), QStringLiteral("07:45")}}) {
        start(QStringLiteral("M1"));
        header().setValue(QStringLiteral("E_SEVK_SAAT"), yazilan);
        kurallar->sevkTarihiGirildi(); // no date yet: nothing
        EXPECT_EQ(header().text(QStringLiteral("E_SEVK_SAAT")), yazilan);
        header().setValue(QStringLiteral("E_SEVK_TARIHI"), day(12));
        const QTime once = QTime::currentTime();
        kurallar->sevkTarihiGirildi();
        const QTime sonra = QTime::currentTime();
        const QString saat = header().text(QStringLiteral("E_SEVK_SAAT"));
        if (!bekleneni.isEmpty()) {
            EXPECT_EQ(saat, bekleneni);
        } else {
            EXPECT_TRUE(saat == once.toString(QStringLiteral("hh:mm")) || saat == sonra.toString(QStringLiteral("hh:mm")))
                << saat.toStdString();
        }
        header().cancel();
    }
}

TEST_F(DispatchRules, TwoWorkstationsNeverSaveOneNumber)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        auto docA = std::make_unique<Document>(m_db, dispatch::irsaliyeTanimi(Tip::Satis));
        ScriptedPort portA;
        IrsaliyeKurallari a(*docA, Tip::Satis, portA);
        a.ac();
        open(Tip::Satis, other);
        docA->activate(true);
        docA->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
        docA->proposeNumber();
        start(QStringLiteral("M1"));
        header().setValue(QStringLiteral("TESLIMALAN"), QStringLiteral("Veli"));
        EXPECT_EQ(header().value(QStringLiteral("IRSNOSAG")).toLongLong(), 1);
        docA->header().post();
        // Both proposed 1; the second is saved on 2, with what was typed,
        // and the user's last number is the one really given.
        header().post();
        EXPECT_EQ(port.warningTexts(), QStringList());
        EXPECT_EQ(header().text(QStringLiteral("IRSNO")), QStringLiteral("A2"));
        EXPECT_EQ(header().text(QStringLiteral("TESLIMALAN")), QStringLiteral("Veli"));
        EXPECT_EQ(one(QStringLiteral("SELECT IRSMAXNO FROM USERS WHERE USERNAME = 'ALI'")), "2");
        kurallar.reset();
        doc.reset();
    }
    Connection::close(name);
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSNO FROM IRSALIYE ORDER BY IRSNO")),
              (std::vector<std::string>{"A1", "A2"}));
}

// The restarted note keeps its account, special code, receiver, note,
// delivery date and date; the payment date, the VAT flag, the e-dispatch
// data and the delivery address start again as on a new note.
TEST_F(DispatchRules, ATypedNumberTakenRestartsTheNoteOnTheNumberGiven)
{
    addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 5);
    open(Tip::Satis, m_db);
    start(QStringLiteral("M1"), false);
    const struct {
        const char* field;
        QVariant typed;
        bool kept;
    } fields[] = {
        {"TESLIMALAN", QStringLiteral("Ayşe"), true},
        {"OZELKOD", QStringLiteral("K1"), true},
        {"ACIKLAMA", QStringLiteral("Acil"), true},
        {"TESLIM_TARIH", QDateTime(day(14).date(), QTime(0, 0)), true},
        {"ODEMETARIHI", QDateTime(day(20).date(), QTime(0, 0)), false},
        {"KDVDAHIL", 1, false},
        {"E_TESLIM_IL", QStringLiteral("İzmir"), false},
        {"E_TESLIM_ADRES", QStringLiteral("Gazi Bulvarı 3"), false},
        {"E_IRSALIYE_TIPI", QStringLiteral("MATBUDAN"), false},
    };
    // What a new note starts with, for the fields the restart does not keep.
    QVariantList yeni;
    for (const auto& f : fields)
        yeni << header().value(QLatin1String(f.field));
    header().setValue(QStringLiteral("IRSNOSAG"), 5);
    for (const auto& f : fields)
        header().setValue(QLatin1String(f.field), f.typed);
    EXPECT_THROW(header().post(), SilentAbort);
    EXPECT_EQ(port.warningTexts(),
              QStringList{QStringLiteral("5 Nolu Fatura Oluşturulmuş Seri No 6 Olaral Değiştirilecek")});
    EXPECT_EQ(header().text(QStringLiteral("CARIKOD")), QStringLiteral("M1"));
    EXPECT_EQ(header().value(QStringLiteral("TARIH")).toDate(), day(12).date());
    for (int i = 0; i < int(std::size(fields)); ++i) {
        const auto& f = fields[i];
        EXPECT_EQ(header().value(QLatin1String(f.field)), f.kept ? f.typed : yeni[i]) << f.field;
    }
    header().post();
    EXPECT_EQ(header().text(QStringLiteral("IRSNO")), QStringLiteral("A6"));
    EXPECT_EQ(one(QStringLiteral("SELECT TESLIMALAN, ACIKLAMA, E_TESLIM_ADRES FROM IRSALIYE WHERE IRSNO = 'A6'")),
              "Ayşe|Acil|<null>");
}

// A purchase note carries the supplier's number: the same supplier's
// number again would receive the goods twice and is refused, showing the
// note that has it; another supplier's same number is its own.
TEST_F(DispatchRules, ASuppliersNumberIsReceivedOnce)
{
    const qint64 first = addNote(1, QStringLiteral("T1"), QStringLiteral("X"), 77);
    open(Tip::Alis, m_db);
    start(QStringLiteral("T1"), false);
    EXPECT_TRUE(header().isNull(QStringLiteral("IRSNOSAG")));
    header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("X"));
    header().setValue(QStringLiteral("IRSNOSAG"), 77);
    EXPECT_FALSE(doc->checkNumberOnLeave());
    EXPECT_EQ(header().toLongLong(QStringLiteral("INDEXNO")), first);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE")).toInt(), 1);

    start(QStringLiteral("T2"), false);
    header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("X"));
    header().setValue(QStringLiteral("IRSNOSAG"), 77);
    EXPECT_TRUE(doc->checkNumberOnLeave());
    header().post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE WHERE IRSNO = 'X77'")).toInt(), 2);
    // Purchases leave the user's sales number alone.
    EXPECT_EQ(one(QStringLiteral("SELECT IRSMAXNO FROM USERS WHERE USERNAME = 'ALI'")), "<null>");
}

// The days up to the newest cash movement are closed to a user without the
// change right of the note's kind: the day of the movement too (a note has
// no time of day), the day after not; no movement closes nothing.
TEST_F(DispatchRules, TheBackDateLockClosesTheDaysOfTheNewestCashMovement)
{
    bool hak = false;
    setSilentRightsCheck([&](const QString& c, QChar l) { return hak && c == QLatin1String("a041") && l == hak::Degistir; });
    open(Tip::Alis, m_db);
    const auto save = [&](int gun) {
        port = ScriptedPort();
        start(QStringLiteral("T1"), false);
        header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("X"));
        header().setValue(QStringLiteral("IRSNOSAG"), 100 + gun + (hak ? 50 : 0));
        header().setValue(QStringLiteral("TARIH"), day(gun));
        try {
            header().post();
            return true;
        } catch (const SilentAbort&) {
            header().cancel();
            return false;
        }
    };
    EXPECT_TRUE(save(1));
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-03-10 14:30:00', 1, 0, 1)"));
    const struct {
        int gun;
        bool kaydedilir;
    } cases[] = {{9, false}, {10, false}, {11, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.gun), c.kaydedilir) << c.gun;
        if (!c.kaydedilir) {
            EXPECT_EQ(port.warningTexts(),
                      QStringList{QStringLiteral("10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
        }
    }
    hak = true;
    EXPECT_TRUE(save(9));
}

TEST_F(DispatchRules, AnInvoicedNoteIsNeitherChangedNorDeleted)
{
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    addLine(note, QStringLiteral("S1"), "1", "10");
    exec(QStringLiteral("INSERT INTO FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
                        "VALUES (0, 2, 'M1', ?, 'F', 1)"),
         {day(2)});
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = (SELECT MAX(INDEXNO) FROM FATURA)"));
    open(Tip::Satis, m_db);
    ASSERT_TRUE(doc->showSlipByKey(note));
    EXPECT_THROW(header().edit(), SilentAbort);
    EXPECT_THROW(header().remove(), SilentAbort);
    EXPECT_THROW(doc->lines().append(), SilentAbort);
    EXPECT_EQ(port.warningTexts(), (QStringList{QStringLiteral("İrsaliye Faturalaşmış Değişiklik Yapılamaz"),
                                                QStringLiteral("İrsaliye Faturalaşmış Silinemez"),
                                                QStringLiteral("İrsaliye Faturalaşmış Değişiklik Yapılamaz")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE_HAREKET")).toInt(), 1);
}

// A picked stock's line: the card's price turned to the note's VAT setting,
// the customer's discount into the first discount (the second when the
// stock has a discount of its own), and the words of the total after it.
TEST_F(DispatchRules, APickedStockTakesTheNotesVatAndTheCustomersDiscount)
{
    exec(QStringLiteral("UPDATE CARI_BASLIK SET SATISISKONTO = 5 WHERE CARIKOD = 'M1'"));
    open(Tip::Satis, m_db);
    start(QStringLiteral("M1"));
    header().post();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    Dataset& l = doc->lines();
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")).round(2).toString(), QStringLiteral("100.00"));
    EXPECT_EQ(l.decimal(QStringLiteral("ISK1")).round(0).toString(), QStringLiteral("5"));
    l.post();
    // 2 x 100 - 5 % = 190, 18 %: 34.20.
    EXPECT_EQ(one(QStringLiteral("SELECT ISK1, ISK2, KDVMATRAHI, KDVTUTARI FROM IRSALIYE_HAREKET")),
              "5.0000|0.0000|190.00|34.20");
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM, ARATOPLAM FROM IRSALIYE")), "224.20|200.00");
    EXPECT_EQ(QString::fromStdString(one(QStringLiteral("SELECT YAZIILE FROM IRSALIYE"))),
              AmountInWords(0, QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 COALESCE(PBIRIMI, '') FROM FIRMA"))).trimmed(),
                            QStringLiteral("Krs"), Decimal::fromVariant(QStringLiteral("224.20"))));

    // With a discount on the card the customer's goes second.
    exec(QStringLiteral("UPDATE STOK SET SATISISKONTOSU = 2"));
    pick(QStringLiteral("S1"));
    l.append();
    EXPECT_EQ(l.decimal(QStringLiteral("ISK1")).round(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(l.decimal(QStringLiteral("ISK2")).round(0).toString(), QStringLiteral("5"));
    // On a note with VAT the price including it stays.
    l.cancel();
    header().edit();
    header().setValue(QStringLiteral("KDVDAHIL"), 1);
    header().post();
    l.append();
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")).round(2).toString(), QStringLiteral("118.00"));
    l.cancel();
}

} // namespace
} // namespace darvo::test
