// "İrsaliye Faturalaştırma" as the user sees it: the notes of the filter,
// the marked notes' summary, F2 making the invoice of the first and the
// third, and the list read again without them.

#include "dispatch/forms/TF_Faturalastirma.h"
#include "invoices/OnayCevabi.h"
#include "stock/StockFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Session.h"
#include "db/Connection.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

namespace darvo::test {
namespace {

// Runs the invoicing window against a firm with one stock, one customer and a few dispatch notes
// written straight into the tables. SetUp opens the main connection on the fixture's database
// file, and irsaliye() adds the notes with their lines before the window is built. The test then
// marks rows, checks the summary labels, calls faturalastir() and compares the stored invoice and
// the reread list.
class InvoicingWindowTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The window is built without a connection argument, so the main connection has to be open
        // before it.
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        addStock(QStringLiteral("S1"));
        // Without VAT: a note's total is its lines' amount, however it is kept.
        exec(QStringLiteral("UPDATE STOK SET KDV = 1"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI) VALUES ('C1', 'Müşteri', 'Ayşe')"));
    }
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
    // Writes a note of TIP 2 and one line of quantity 1 at fiyat, so the line's amount equals the
    // header's GENELTOPLAM. RETURNING hands back the new key, which links the line through
    // LINEINDEX and lets the test compare the selection.
    qint64 irsaliye(int no, const QDate& odeme, const char* fiyat) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, IRSNO, "
                                         "ODEMETARIHI, GENELTOPLAM) VALUES (GEN_ID(IRSALIYE, 1), 2, 'C1', CURRENT_DATE, "
                                         "'A', ?, ?, ?, ?) RETURNING INDEXNO"),
                          {no, QStringLiteral("A%1").arg(no), QDateTime(odeme, QTime(0, 0)), QString::fromLatin1(fiyat)});
        // A query stands before its first record, so the returned key can be read only after
        // next().
        q.next();
        const qint64 k = q.value(0).toLongLong();
        exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                            "PARABIRIMI, PARAKUR) VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, 'S1', 0, 1, ?, 0, 0, 1)"),
             {k, QString::fromLatin1(fiyat)});
        return k;
    }
};

TEST_F(InvoicingWindowTest, F2InvoicesTheMarkedNotes)
{
    const QDate d(2026, 5, 10);
    const qint64 a = irsaliye(1, d, "100");
    irsaliye(2, d, "200");
    const qint64 c = irsaliye(3, d.addDays(10), "300");
    MessageRecorder mesajlar;
    OnayCevabi onay;
    TF_Faturalastirma w;
    w.resize(1366, 768);
    w.show();
    ASSERT_EQ(w.liste().recordCount(), 3);
    // Select without Clear adds to the marks, so the second call keeps row 0. Rows 0 and 2 are A1
    // and A3 by the list's order.
    w.izgara()->selectionModel()->select(w.izgara()->model()->index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.izgara()->selectionModel()->select(w.izgara()->model()->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(w.secilenler(), (QList<qint64>{a, c}));
    EXPECT_EQ(w.sayi()->text(), QStringLiteral("Seçilen Kayıt Sayısı : 2"));
    EXPECT_EQ(w.toplam()->text(), QStringLiteral("Seçilen Toplam Tutar : 400.00"));
    // (100 × 10 May + 300 × 20 May) / 400: 17.5 May, on the 17th.
    EXPECT_EQ(w.vade()->text(), QStringLiteral("Ortalama Vade : 17/05/2026"));
    saveShot(&w, QStringLiteral("irsaliye_faturalastirma.png"));

    EXPECT_TRUE(w.faturalastir());
    // Stops here unless the question was asked exactly once, since front() needs an element.
    ASSERT_EQ(onay.sorulanlar.size(), 1u);
    EXPECT_EQ(onay.sorulanlar.front().odemeTarihi, QDate(2026, 5, 17));
    EXPECT_EQ(one(QStringLiteral("SELECT TRIM(IRSNOLARI) FROM FATURA WHERE INDEXNO = ?"), {w.sonFatura()}), "A1  A3");
    EXPECT_EQ(w.liste().recordCount(), 1) << "the invoiced notes left the list";
    EXPECT_EQ(w.liste().text(QStringLiteral("IRSNO")), QStringLiteral("A2"));
    EXPECT_TRUE(mesajlar.shown.isEmpty());
}

} // namespace
} // namespace darvo::test
