// Numbers taken when a slip is saved, on one firm database reached by two
// attachments as two workstations reach it: a proposal kept by the user is
// never refused, a typed number is kept when free and restarts the slip when
// taken; and the new slips a session left without lines are removed, those
// of a session still connected never.

#include "support/FirmTest.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "stock/StokFisi.h"

#include <memory>
#include <string>

namespace darvo::test {
namespace {

class DocumentNumbersTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('S1', 'Stok')"));
    }
    void TearDown() override
    {
        docs.clear();
        for (const QString& name : others)
            Connection::close(name);
        FirmTest::TearDown();
    }

    // Another workstation's attachment to the same firm file.
    QSqlDatabase attach(const QString& which)
    {
        const QString name = m_name + QLatin1Char('-') + which;
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        others << name;
        return Connection::open(name, p);
    }
    // The attachment ends as a killed program's does: without closing its
    // documents.
    void detach(const QString& which)
    {
        const QString name = m_name + QLatin1Char('-') + which;
        docs.clear();
        Connection::close(name);
        others.removeAll(name);
    }
    // A stock entry slip of series SG on `db`, started as the menu starts
    // one, its number proposed as entering the number box proposes it.
    Document& newSlip(const QSqlDatabase& db)
    {
        auto d = std::make_unique<Document>(db, stokFisiTanimi(StokFisTuru::Giris));
        d->message = [this](const QString&, const QString& text) { messages << text; };
        d->rights = [](const QString&, QChar) { return true; };
        d->open();
        d->activate(true);
        d->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        d->proposeNumber();
        docs.push_back(std::move(d));
        return *docs.back();
    }
    // Workstations `dead` save a header each and are killed before its
    // line, while another saves the next slip with its line.
    void killedUnderALaterSlip(const QStringList& dead)
    {
        for (const QString& which : dead)
            newSlip(attach(which)).header().post();
        Document& other = newSlip(attach(QStringLiteral("other")));
        other.header().post();
        runQuery(other.header().database(),
                 QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, 'S1', 1, 10)"),
                 {other.header().value(QStringLiteral("INDEXNO"))});
        for (const QString& which : dead)
            detach(which);
    }
    qint64 keyOf(const char* number) const
    {
        return qint64(std::stoll(one(QStringLiteral("SELECT INDEXNO FROM STOK_FIS WHERE FISNO = ?"), {QLatin1String(number)})));
    }
    std::vector<std::string> slips() const
    {
        return rows(QStringLiteral("SELECT FISNO FROM STOK_FIS ORDER BY FISSAG"));
    }

    std::vector<std::unique_ptr<Document>> docs;
    QStringList others;
    QStringList messages;
};

TEST_F(DocumentNumbersTest, TwoWorkstationsKeepingOneProposalSaveConsecutiveNumbers)
{
    const QSqlDatabase second = attach(QStringLiteral("b"));
    Document& a = newSlip(m_db);
    Document& b = newSlip(second);
    EXPECT_EQ(a.header().toLongLong(QStringLiteral("FISSAG")), 1);
    EXPECT_EQ(b.header().toLongLong(QStringLiteral("FISSAG")), 1);

    a.header().post();
    // Leaving the number box does not refuse a proposal another
    // workstation saved meanwhile, nor does the save.
    EXPECT_TRUE(b.checkNumberOnLeave());
    b.header().post();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // The form shows the number the slip was saved with.
    EXPECT_EQ(b.header().text(QStringLiteral("FISNO")), QStringLiteral("SG2"));
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2"}));
}

TEST_F(DocumentNumbersTest, ATypedNumberIsKeptWhenFreeAndRestartsWhenTaken)
{
    newSlip(m_db).header().post();
    const QSqlDatabase second = attach(QStringLiteral("b"));

    // A gap the user chose is kept.
    Document& gap = newSlip(second);
    gap.header().setValue(QStringLiteral("FISSAG"), 5);
    gap.header().post();
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG5"}));

    // A typed number taken is shown on leaving the box, and the save
    // restarts the slip on the next number with the words it always had.
    Document& taken = newSlip(second);
    taken.header().setValue(QStringLiteral("FISSAG"), 5);
    EXPECT_FALSE(taken.checkNumberOnLeave());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Fiş Data Önce Girilmiş")});
    messages.clear();
    taken.activate(true);
    taken.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    taken.header().setValue(QStringLiteral("FISSAG"), 1);
    EXPECT_THROW(taken.header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("1 Nolu Stok Fişi Oluşturulmuş Seri No 6 Olaral Değiştirilecek")});
    EXPECT_EQ(taken.header().toLongLong(QStringLiteral("FISSAG")), 6);

    // The number the restart gave is the machinery's own: another
    // workstation taking it first moves it on instead of refusing again.
    newSlip(m_db).header().post();
    messages.clear();
    taken.header().post();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG5", "SG6", "SG7"}));
}

TEST_F(DocumentNumbersTest, LeftoverSlipsOfAGoneSessionAreRemovedOthersStay)
{
    // A session that is killed after saving two new slips, one with a line.
    {
        const QSqlDatabase gone = attach(QStringLiteral("gone"));
        newSlip(gone).header().post();
        Document& filled = newSlip(gone);
        filled.header().post();
        runQuery(gone,
                 QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, 'S1', 1, 10)"),
                 {filled.header().value(QStringLiteral("INDEXNO"))});
    }
    // A workstation still filling its new slip, and this one's own.
    const QSqlDatabase live = attach(QStringLiteral("live"));
    newSlip(live).header().post();
    newSlip(m_db).header().post();
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2", "SG3", "SG4"}));
    detach(QStringLiteral("gone"));

    // SG1 is empty, but later numbers were saved after it: it stays, as an
    // empty slip, so the series keeps no hole.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2", "SG3", "SG4"}));
    // The slip with a line no longer waits for one; the others still do.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI")), "3");

    // Stopping, a session removes its own, and only those.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment), 1);
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2", "SG3"}));
    // Its number is free again.
    EXPECT_EQ(newSlip(m_db).header().toLongLong(QStringLiteral("FISSAG")), 4);
}

// A workstation killed with a new slip still empty, while another saves the
// next number: the login's clean-up keeps the empty one, marked as kept, so
// the series stays whole; one that is still the newest gives its number back.
TEST_F(DocumentNumbersTest, ASlipLeftEmptyUnderALaterNumberKeepsTheSeriesWhole)
{
    // The dead workstation: its header is saved, its attachment then goes
    // without a line or a close; another saves SG2 with its line meanwhile.
    killedUnderALaterSlip({QStringLiteral("dead")});
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2"}));

    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2"}));
    // The empty one is told apart from a real slip; the one with a line is not.
    EXPECT_TRUE(Document::isKeptEmpty(m_db, QStringLiteral("STOK_FIS"), keyOf("SG1")));
    EXPECT_FALSE(Document::isKeptEmpty(m_db, QStringLiteral("STOK_FIS"), keyOf("SG2")));
    // A window that shows it and is left does not take it away either.
    Document& viewer = newSlip(m_db);
    ASSERT_TRUE(viewer.showSlipByKey(keyOf("SG1")));
    viewer.close();
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2"}));
    // Every later login finds it again and keeps it again.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    EXPECT_TRUE(Document::isKeptEmpty(m_db, QStringLiteral("STOK_FIS"), keyOf("SG1")));

    // A kept slip that gets a line is a real one from then on.
    runQuery(m_db, QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, 'S1', 2, 10)"),
             {keyOf("SG1")});
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    EXPECT_FALSE(Document::isKeptEmpty(m_db, QStringLiteral("STOK_FIS"), keyOf("SG1")));

    // Two dead workstations with the two newest slips, both empty: both
    // numbers go back, the newer first, and the next slip is SG3.
    newSlip(attach(QStringLiteral("dead"))).header().post();
    newSlip(attach(QStringLiteral("dead2"))).header().post();
    detach(QStringLiteral("dead"));
    detach(QStringLiteral("dead2"));
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2", "SG3", "SG4"}));
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 2);
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE BAGLANTI < 0")), "0");
    EXPECT_EQ(newSlip(m_db).header().toLongLong(QStringLiteral("FISSAG")), 3);
}

// A slip kept for its number is somebody's saved slip: deleting it takes the
// delete right though it is empty, and its first line saved through a
// window's document makes it a real slip at once, not at the next login.
TEST_F(DocumentNumbersTest, AKeptSlipTakesTheDeleteRightAndItsFirstLineMakesItReal)
{
    killedUnderALaterSlip({QStringLiteral("dead"), QStringLiteral("dead2")});
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE BAGLANTI = -1")), "2");

    Document& viewer = newSlip(m_db);
    QString deniedLetters;
    viewer.rights = [&deniedLetters](const QString&, QChar letter) {
        if (letter != hak::Sil)
            return true;
        deniedLetters += letter;
        return false;
    };
    const qint64 sg1 = keyOf("SG1");
    ASSERT_TRUE(viewer.showSlipByKey(sg1));
    EXPECT_TRUE(viewer.showsKeptEmpty());
    EXPECT_THROW(viewer.header().remove(), SilentAbort);
    EXPECT_FALSE(deniedLetters.isEmpty()) << "the delete right was never asked";
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG1", "SG2", "SG3"}));
    viewer.rights = [](const QString&, QChar) { return true; };
    viewer.header().remove();
    EXPECT_EQ(slips(), (std::vector<std::string>{"SG2", "SG3"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE TABLO = 'STOK_FIS' AND ANAHTAR = ?"),
                  {sg1}),
              "0");

    ASSERT_TRUE(viewer.showSlipByKey(keyOf("SG2")));
    EXPECT_TRUE(viewer.showsKeptEmpty());
    viewer.lines().append();
    viewer.lines().setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
    viewer.lines().setValue(QStringLiteral("MIKTAR"), 2);
    viewer.lines().setValue(QStringLiteral("FIYAT"), 10);
    viewer.lines().post();
    EXPECT_FALSE(viewer.showsKeptEmpty());
    EXPECT_EQ(one(QStringLiteral("SELECT BAGLANTI FROM BELGE_YENI WHERE TABLO = 'STOK_FIS' AND ANAHTAR = ?"),
                  {keyOf("SG2")}),
              "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET WHERE LINEINDEX = ?"), {keyOf("SG2")}), "1");
}

TEST_F(DocumentNumbersTest, ASlipDroppedWhileItsFirstLineIsTypedTakesTheLineAlong)
{
    Document& d = newSlip(m_db);
    d.header().post();
    const qint64 key = d.header().toLongLong(QStringLiteral("INDEXNO"));
    d.lines().append();
    d.lines().setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
    d.lines().setValue(QStringLiteral("MIKTAR"), 2);

    d.dropEmptySlip();
    EXPECT_FALSE(d.lines().isEditing());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE INDEXNO = ?"), {key}), "0");
    // Nothing the window does next can write the typed line to no slip.
    EXPECT_NO_THROW(d.lines().post());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS_HAREKET WHERE LINEINDEX = ?"), {key}), "0");
}

} // namespace
} // namespace darvo::test
