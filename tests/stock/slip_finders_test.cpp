// The slip finders on their shared base (ui/FinderForm.h), each over a firm
// database with two slips of its kind: they list when opened, Enter in the
// list and a double click choose the row's visible number, Esc chooses
// nothing, and Enter in a filter field lists again.

#include "StockFirm.h"
#include "support/MessageRecorder.h"

#include "accounts/forms/TF_Genel_Gider.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "stock/forms/StokFisListeFormu.h"
#include "stock/forms/TF_Stok_Aktarim_Fisleri.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

class SlipFindersTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.001', 'Çağdaş Ltd.')"));
    }
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
};

struct FinderCase {
    const char* name;
    // Writes a slip of the finder's kind dated today; binds the date, then
    // the number.
    const char* insert;
    std::function<std::unique_ptr<FinderForm>()> open;
    QStringList listed; // newest first: the second slip, then the first
    const char* third;  // the number of a third slip
};

TEST_F(SlipFindersTest, EachFinderListsChoosesByKeyOrClickAndListsAgainOnEnter)
{
    MessageRecorder messages;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const std::vector<FinderCase> cases = {
        {"stock entry",
         "INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (1, '120.01.001', ?, 'SG', ?)",
         [] { return std::make_unique<TF_Stok_Giris_Fisleri_Liste>(); },
         {QStringLiteral("SG2"), QStringLiteral("SG1")},
         "SG3"},
        {"warehouse transfer",
         "INSERT INTO STOK_DEPO_FIS (TARIH, BASLANGICDEPO, FISSOL, FISSAG) VALUES (?, 0, 'DA', ?)",
         [] { return std::make_unique<TF_Stok_Depo_Aktarim_Liste>(); },
         {QStringLiteral("DA2"), QStringLiteral("DA1")},
         "DA3"},
        {"expense",
         "INSERT INTO GIDER_BORDRO (TARIH, BORNOSAG, BORNOSOL, CARIKOD) VALUES (?, ?, 'GF', '120.01.001')",
         [] { return std::make_unique<TF_Genel_Gider_L>(); },
         {QStringLiteral("GF2"), QStringLiteral("GF1")},
         "GF3"},
    };
    for (const FinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto addSlip = [&](int no) { exec(QString::fromLatin1(c.insert), {today, no}); };
        addSlip(1);
        addSlip(2);
        auto numbers = [](FinderForm& f) {
            QStringList n;
            int field = f.liste().fieldIndex(QStringLiteral("FISNO"));
            if (field < 0)
                field = f.liste().fieldIndex(QStringLiteral("BORDRONO"));
            for (int i = 0; i < f.liste().recordCount(); ++i)
                n << f.liste().valueAt(i, field).toString();
            return n;
        };

        // Enter in the list chooses the current row, the first after listing.
        {
            auto f = c.open();
            f->show();
            EXPECT_EQ(numbers(*f), c.listed) << "listed when opened";
            f->izgara()->setFocus();
            QTest::keyClick(f->izgara(), Qt::Key_Return);
            EXPECT_EQ(f->secilen(), c.listed.first());
            EXPECT_EQ(f->result(), QDialog::Accepted);
            EXPECT_FALSE(f->isVisible());
        }
        // A double click chooses the row clicked.
        {
            auto f = c.open();
            f->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
            const QRect cell = f->izgara()->visualRect(f->izgara()->model()->index(1, 0));
            ASSERT_TRUE(cell.isValid());
            // The test library sends the double-click alone; a real one
            // follows a press on the same row.
            QTest::mousePress(f->izgara()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(f->izgara()->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_EQ(f->secilen(), c.listed.at(1));
            EXPECT_EQ(f->result(), QDialog::Accepted);
        }
        // Esc chooses nothing, even with a row current.
        {
            auto f = c.open();
            f->show();
            f->izgara()->setFocus();
            QTest::keyClick(f->izgara(), Qt::Key_Escape);
            EXPECT_EQ(f->secilen(), QString());
            EXPECT_EQ(f->result(), QDialog::Rejected);
        }
        // Enter in a filter field lists again: a slip saved meanwhile shows.
        {
            auto f = c.open();
            f->show();
            addSlip(3);
            EXPECT_EQ(f->liste().recordCount(), 2) << "changing the data does not list";
            // A filter's own box, not the inner edit of a date box.
            QLineEdit* field = nullptr;
            for (QLineEdit* e : f->findChildren<QLineEdit*>())
                if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !field)
                    field = e;
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(numbers(*f), QStringList{QString::fromLatin1(c.third)} + c.listed);
            EXPECT_TRUE(f->isVisible()) << "Enter in a filter does not choose";
            EXPECT_EQ(f->secilen(), QString());
            // So does Enter in a date box.
            addSlip(4);
            QDateEdit* date = f->findChild<QDateEdit*>();
            ASSERT_NE(date, nullptr);
            date->setFocus();
            QTest::keyClick(date, Qt::Key_Return);
            EXPECT_EQ(f->liste().recordCount(), 4);
            EXPECT_TRUE(f->isVisible());
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
} // namespace darvo::test
