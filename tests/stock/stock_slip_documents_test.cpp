// The stock slips through the document machinery as their forms will drive
// it: each kind reads and checks its own slips of a shared table, proposes
// numbers over every kind of the series, restarts on a number another
// workstation took, and reads back what the database posted.

#include "StockFirm.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "document/Document.h"
#include "stock/StokFisi.h"

#include <memory>

namespace darvo::test {
namespace {

class StockSlipDocumentsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')"));
    }

    std::unique_ptr<Document> document(StokFisTuru tur, const QSqlDatabase& db)
    {
        auto d = std::make_unique<Document>(db, stokFisiTanimi(tur));
        d->message = [this](const QString&, const QString& text) { messages << text; };
        d->rights = [](const QString&, QChar) { return true; };
        d->open();
        return d;
    }
    // A new slip of an account kind, numbered by the proposal, not saved.
    void start(Document& d, const QString& seri)
    {
        d.activate(true);
        d.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        d.header().setValue(QStringLiteral("FISSOL"), seri);
        d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("not"));
        d.proposeNumber();
    }

    QStringList messages;
};

TEST_F(StockSlipDocumentsTest, EachKindKeepsToItsOwnSlipsOfTheSharedTable)
{
    auto giris = document(StokFisTuru::Giris, m_db);
    start(*giris, QStringLiteral("SG"));
    EXPECT_EQ(giris->header().value(QStringLiteral("TIP")).toInt(), 1);
    giris->header().post();
    EXPECT_EQ(giris->header().text(QStringLiteral("FISNO")), QStringLiteral("SG1"));
    giris->enterLines();
    giris->lines().setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
    giris->lines().setValue(QStringLiteral("MIKTAR"), Decimal(4));
    giris->lines().setValue(QStringLiteral("FIYAT"), *Decimal::parse("2.5"));
    giris->lines().post();
    EXPECT_EQ(giris->lines().text(QStringLiteral("TOPLAMTUTAR")), QStringLiteral("10.00"));

    // The exit slips see none of the entry slips, number on over the
    // series, and SG 1 is theirs to take.
    auto cikis = document(StokFisTuru::Cikis, m_db);
    EXPECT_TRUE(cikis->header().isEmpty());
    EXPECT_EQ(cikis->slipHolding(QStringLiteral("SG"), 1), QString());
    EXPECT_EQ(giris->slipHolding(QStringLiteral("SG"), 1), QStringLiteral("SG1"));
    start(*cikis, QStringLiteral("SG"));
    EXPECT_EQ(cikis->header().value(QStringLiteral("FISSAG")).toLongLong(), 2);
    cikis->header().setValue(QStringLiteral("FISSAG"), 1);
    EXPECT_TRUE(cikis->checkNumberOnLeave());
    cikis->header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE FISNO = 'SG1'")), "2");
    EXPECT_FALSE(cikis->showSlipByKey(giris->header().value(QStringLiteral("INDEXNO")).toLongLong()));

    // The waste slip of the other table gets its kind and series.
    auto zai = document(StokFisTuru::Zai, m_db);
    zai->activate(true);
    EXPECT_EQ(zai->header().value(QStringLiteral("TIP")).toInt(), 2);
    EXPECT_EQ(zai->header().text(QStringLiteral("FISSOL")), QStringLiteral("SZ"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StockSlipDocumentsTest, AProposalTakenMeanwhileIsSavedOnTheNextNumber)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        auto a = document(StokFisTuru::Giris, m_db);
        auto b = document(StokFisTuru::Giris, other);
        start(*a, QStringLiteral("SG"));
        start(*b, QStringLiteral("SG"));
        b->header().setValue(QStringLiteral("TESLIM_ALAN"), QStringLiteral("Ali"));
        ASSERT_EQ(b->header().value(QStringLiteral("FISSAG")).toLongLong(), 1);
        a->header().post();
        // b looked before a saved; its proposal becomes the number free
        // when it saves, without a restart.
        b->header().post();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b->header().text(QStringLiteral("TESLIM_ALAN")), QStringLiteral("Ali"));
        EXPECT_EQ(b->header().text(QStringLiteral("FISNO")), QStringLiteral("SG2"));
    }
    Connection::close(name);
}

// The entry and exit slips close the days before the newest stock slip of
// either kind to users without the change right, on every save of the
// header; a slip of that same day passes.
TEST_F(StockSlipDocumentsTest, NoEntryOrExitSlipBeforeTheNewestStockSlipWithoutTheChangeRight)
{
    bool exempt = false;
    setSilentRightsCheck([&](const QString& c, QChar l) { return exempt && c == QLatin1String("a022") && l == hak::Degistir; });
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (2, 'C1', '2026-03-10', 'X', 1)"));
    const QString refusal = QStringLiteral("10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
    struct Case {
        const char* name;
        StokFisTuru tur;
        QDate date;
        bool exempt;
        bool saved;
    };
    // The last case saves the newest slip: it comes last.
    const Case cases[] = {
        {"entry the day before", StokFisTuru::Giris, QDate(2026, 3, 9), false, false},
        {"exit the day before", StokFisTuru::Cikis, QDate(2026, 3, 9), false, false},
        {"entry the day before, with the right", StokFisTuru::Giris, QDate(2026, 3, 9), true, true},
        {"entry the same day", StokFisTuru::Giris, QDate(2026, 3, 10), false, true},
        {"exit a day later", StokFisTuru::Cikis, QDate(2026, 3, 11), false, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exempt = c.exempt;
        messages.clear();
        auto d = document(c.tur, m_db);
        start(*d, QStringLiteral("SG"));
        d->header().setValue(QStringLiteral("FISSAG"), ++number);
        d->header().setValue(QStringLiteral("TARIH"), QDateTime(c.date, QTime(0, 0)));
        try {
            d->header().post();
        } catch (const SilentAbort&) {
        }
        EXPECT_EQ(d->header().state() == Dataset::State::Browse, c.saved);
        EXPECT_EQ(messages, c.saved ? QStringList() : QStringList{refusal});
        if (!c.saved)
            d->header().cancel();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), "4");
    // The expense slips still look at the cash movements only.
    EXPECT_EQ(BackDateLock::limit(m_db), std::nullopt);
    setSilentRightsCheck({});
}

// Only the entry slip insists on a series: it says so and keeps the slip
// for the user to type one. Every other kind saves a slip without a series
// and numbers it in the series of no letters, on over the earlier ones;
// the same number is then taken and restarts as in a lettered series.
TEST_F(StockSlipDocumentsTest, OnlyTheEntrySlipRefusesAnEmptySeries)
{
    const struct {
        const char* name;
        StokFisTuru tur;
        const char* table;
        bool allowed;
    } cases[] = {
        {"entry", StokFisTuru::Giris, "STOK_FIS", false},
        {"exit", StokFisTuru::Cikis, "STOK_FIS", true},
        {"transfer", StokFisTuru::DepoAktarim, "STOK_DEPO_FIS", true},
        {"waste", StokFisTuru::Zai, "STOK_ZAI_SARF", true},
        {"consumption", StokFisTuru::Sarf, "STOK_ZAI_SARF", true},
        {"other entry", StokFisTuru::Sair, "STOK_ZAI_SARF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QStringList focused;
        auto d = document(c.tur, m_db);
        d->focus = [&](const QString& field) { focused << field; };
        // The kinds of a shared table number on over each other's slips:
        // each case starts on an empty table.
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table));
        for (int n = 1; n <= 2; ++n) {
            d->activate(true);
            if (d->header().hasField(QStringLiteral("CARIKOD")))
                d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            d->header().setValue(QStringLiteral("FISSOL"), QString());
            d->proposeNumber();
            EXPECT_EQ(d->header().value(QStringLiteral("FISSAG")).toLongLong(), n);
            if (!c.allowed) {
                EXPECT_THROW(d->header().post(), SilentAbort);
                EXPECT_EQ(messages, QStringList{QStringLiteral("Lütfen Seri Nosu Giriniz")});
                EXPECT_EQ(focused, QStringList{QStringLiteral("FISSOL")});
                // The slip stays as typed for the series to be filled in.
                EXPECT_EQ(d->header().state(), Dataset::State::Insert);
                d->header().cancel();
                break;
            }
            d->header().post();
            EXPECT_EQ(d->header().text(QStringLiteral("FISNO")), QString::number(n));
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(one(count), c.allowed ? "2" : "0");
        if (!c.allowed)
            continue;
        // A taken number of the empty series restarts on the next free one.
        d->activate(true);
        if (d->header().hasField(QStringLiteral("CARIKOD")))
            d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        d->header().setValue(QStringLiteral("FISSOL"), QString());
        d->header().setValue(QStringLiteral("FISSAG"), 2);
        EXPECT_THROW(d->header().post(), SilentAbort);
        EXPECT_EQ(messages, QStringList{QStringLiteral("2 Nolu Stok Fişi Oluşturulmuş Seri No 3 Olaral Değiştirilecek")});
        d->header().post();
        EXPECT_EQ(d->header().text(QStringLiteral("FISNO")), QStringLiteral("3"));
    }
}


TEST_F(StockSlipDocumentsTest, EntryAndExitSlipsSavedWithoutANumberKeepWhatWasTyped)
{
    const struct {
        StokFisTuru tur;
        const char* text;
    } cases[] = {
        {StokFisTuru::Giris, "Fiş no Girilmemiş. Lüten Giriniz !"},
        {StokFisTuru::Cikis, "Fiş No Girilmemiş. Lüten Giriniz !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList titles, focused;
        auto d = document(c.tur, m_db);
        d->message = [&](const QString& title, const QString& text) {
            titles << title;
            messages << text;
        };
        d->focus = [&](const QString& field) { focused << field; };
        messages.clear();
        start(*d, QStringLiteral("SG"));
        d->header().setValue(QStringLiteral("FISSAG"), QVariant());
        EXPECT_THROW(d->header().post(), SilentAbort);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(titles, QStringList{QStringLiteral("Hata")});
        EXPECT_EQ(focused, QStringList{QStringLiteral("FISSAG")});
        // Nothing is lost: the slip is still being entered, as typed.
        EXPECT_EQ(d->header().state(), Dataset::State::Insert);
        EXPECT_EQ(d->header().text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        EXPECT_EQ(d->header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("not"));
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), "0");
        // With a number it saves.
        d->header().setValue(QStringLiteral("FISSAG"), 7);
        d->header().post();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), "1");
        exec(QStringLiteral("DELETE FROM STOK_FIS"));
    }
}


// A saved entry slip opened from the list: its change and delete rights are
// asked only while its total is above 0, a line's only while its amount is;
// an invoiced slip is refused to everybody before any right is asked.
TEST_F(StockSlipDocumentsTest, RightsGuardOnlyAmountsAndAnInvoicedSlipIsClosedToAll)
{
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (1, 'C1', '2026-03-02', 'SG', 1)"));
    exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (1, 'C1', '2026-03-02', 'SG', 2)"));
    // SG1: a free line and one of 10; SG2: only a free line (total 0).
    for (const char* line : {"SG1|0", "SG1|5", "SG2|0"}) {
        const QStringList p = QString::fromLatin1(line).split(QLatin1Char('|'));
        exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                            "SELECT INDEXNO, 'S1', 0, 2, ?, 0 FROM STOK_FIS WHERE FISNO = ?"),
             {p[1].toInt(), p[0]});
    }
    QStringList asked;
    bool granted = false;
    auto d = document(StokFisTuru::Giris, m_db);
    d->rights = [&](const QString& code, QChar letter) {
        asked << code + letter;
        return granted;
    };
    const auto showLine = [&](int fiyat) {
        ASSERT_TRUE(d->lines().locate(QStringLiteral("FIYAT"), fiyat));
    };

    ASSERT_TRUE(d->showSlip(QStringLiteral("SG1")));
    EXPECT_THROW(d->header().edit(), SilentAbort);
    EXPECT_THROW(d->header().remove(), SilentAbort);
    showLine(5);
    EXPECT_THROW(d->lines().edit(), SilentAbort);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a022D"), QStringLiteral("a022S"), QStringLiteral("a022D")}));
    asked.clear();
    showLine(0);
    d->lines().edit();
    d->lines().setValue(QStringLiteral("MIKTAR"), Decimal(3));
    d->lines().post();
    showLine(0);
    d->lines().remove();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET L JOIN STOK_FIS F ON F.INDEXNO = L.LINEINDEX "
                                 "WHERE F.FISNO = 'SG1'")),
              "1");

    ASSERT_TRUE(d->showSlip(QStringLiteral("SG2")));
    d->header().edit();
    d->header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("bedelsiz"));
    d->header().post();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(' ')).toStdString();

    // Invoiced: even a user holding every right is refused, with the words
    // of the change or the delete.
    exec(QStringLiteral("UPDATE STOK_FIS SET FATURANO = 99, FATURALASTIMI = 1 WHERE FISNO = 'SG1'"));
    granted = true;
    ASSERT_TRUE(d->showSlip(QStringLiteral("SG1")));
    d->header().refreshRecord();
    d->lines().refresh();
    messages.clear();
    EXPECT_THROW(d->header().edit(), SilentAbort);
    EXPECT_THROW(d->header().remove(), SilentAbort);
    EXPECT_THROW(d->lines().append(), SilentAbort);
    showLine(5);
    EXPECT_THROW(d->lines().remove(), SilentAbort);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Stok Fişi Faturalaşmış Değişiklik Yapılamaz"),
                                     QStringLiteral("Stok Fişi Faturalaşmış Silinemez"),
                                     QStringLiteral("Stok Fişi Faturalaşmış Değişiklik Yapılamaz"),
                                     QStringLiteral("Stok Fişi Faturalaşmış Silinemez")}));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE FISNO = 'SG1'")), "1");
}

} // namespace
} // namespace darvo::test
