// The count window over a real firm database: counting by barcode with the
// keyboard alone, the rows drawn in their count's colour on the four tabs,
// and pictures of the window and of the entry dialog.

#include "StockFirm.h"
#include "support/Shots.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "stock/forms/SayiKutusu.h"
#include "stock/forms/TF_Stok_Sayim.h"
#include "stock/forms/TF_Stok_Sayim_Girisi.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace darvo::test {
namespace {

// Each test starts from five stocks holding 10 apiece and one unposted sheet listing them. Four
// rows carry counts that differ in kind, so colours, tabs and counters can all be checked against
// the same data.
class StockCountForm : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The fixture writes its data through m_db. This opens a second connection under the main
        // name on the same database file, because the form is created without being handed a
        // connection.
        Connection::open(Connection::mainName(), p);
        // The session is one object for the whole process, so settings from an earlier test would
        // otherwise carry over.
        Session::instance().reset();
        const char* const stoklar[][3] = {{"V-100", "Çelik Vida 6x40", "8690000000017"},
                                          {"V-200", "Dübel 8 mm", "8690000000024"},
                                          {"K-300", "Kablo Bağı 200 mm", "8690000000031"},
                                          {"S-400", "Silikon Şeffaf", "8690000000048"},
                                          {"T-500", "Tutkal 250 gr", "8690000000055"}};
        for (const auto& s : stoklar) {
            addStock(QString::fromUtf8(s[0]));
            // The purchase price of 12.5 is the base for the barcode test, where a 10 % extra rate
            // turns it into 13.75.
            exec(QStringLiteral("UPDATE STOK SET STOKAD = ?, BARKODNO = ?, ALISFIYATI = '12.5' WHERE STOKKODU = ?"),
                 {QString::fromUtf8(s[1]), QString::fromUtf8(s[2]), QString::fromUtf8(s[0])});
            move(QString::fromUtf8(s[0]), 1, "10");
        }
        // The database replaces key 0 with one of its own, so the real key has to come back
        // through RETURNING.
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_SAYIM_BASLIK (INDEXNO, TARIH, ACIKLAMA, AKTIF, DEPO) "
                                         "VALUES (0, ?, 'Yıl sonu sayımı', 1, 0) RETURNING INDEXNO"),
                          {QDateTime(QDate(2026, 3, 5), QTime(14, 30))});
        q.next();
        fis = q.value(0).toLongLong();
        // The rows are copied by one statement in one transaction, since the database refuses
        // further rows for a sheet that already has some.
        Transaction t(m_db);
        run(QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, MIKTAR, STOKKODU, STOKAD, DEPO) "
                           "SELECT ?, T.MIKTAR, S.STOKKODU, S.STOKAD, T.DEPONO FROM STOK S JOIN STOK_DEPO_TOPLAM T "
                           "ON T.STOKKODU = S.STOKKODU WHERE T.DEPONO = 0"),
            {fis});
        t.commit();
        // Above, below, zero and (counts 1 then 2) below; T-500 not counted.
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 12 WHERE STOKKODU = 'V-100'"));
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 8 WHERE STOKKODU = 'V-200'"));
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 0 WHERE STOKKODU = 'K-300'"));
        // Count 1 is above 10 and count 2 below it, so this row shows whether a check goes by the
        // first count or by the last one entered.
        exec(QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 12, SAYIM2 = 9 WHERE STOKKODU = 'S-400'"));
    }
    void TearDown() override
    {
        // The form goes first, while the connection it may still be reading from is open; only
        // then can that connection be closed and the database taken down.
        form.reset();
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
    void open()
    {
        form = std::make_unique<TF_Stok_Sayim>();
        form->resize(1366, 740);
        form->show();
        // Makes the fixture's sheet the current one; the rows, counters and tabs checked later
        // belong to it.
        ASSERT_TRUE(form->sayim().fisler().locate(QStringLiteral("INDEXNO"), fis));
        QApplication::processEvents();
    }
    // Reads the colour from the model's background role, not from the painted pixels. A row
    // without a colour yields an invalid QColor, which compares equal to QColor().
    static QColor renk(QTableView* grid, int row)
    {
        return grid->model()->data(grid->model()->index(row, 0), Qt::BackgroundRole).value<QColor>();
    }

    qint64 fis = 0;
    std::unique_ptr<TF_Stok_Sayim> form;
};

TEST_F(StockCountForm, CountingByBarcodeTakesTheKeyboardAlone)
{
    open();
    // The extra cost rate shows after "% "; typed without it, 10 % on the
    // last purchase price.
    EXPECT_EQ(form->EkMaliyet->text(), QStringLiteral("% 0"));
    form->EkMaliyet->setFocus();
    // The selection makes the typed "10" replace the whole "% 0" instead of being inserted into
    // it.
    form->EkMaliyet->selectAll();
    QTest::keyClicks(form->EkMaliyet, QStringLiteral("10"));
    form->SayimGiris->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->EkMaliyet->text(), QStringLiteral("% 10"));
    // Type the barcode, Enter; the dialog comes up with the count's box
    // chosen: the count, Enter.
    bool dialogSeen = false;
    int tries = 0;
    // Polls for the dialog every 25 ms and gives up at the 40th look, after about a second. It
    // waits for the focus as well as the dialog, because keys sent before the count's box has the
    // focus would go elsewhere.
    std::function<void()> countIn = [&] {
        auto* d = qobject_cast<TF_Stok_Sayim_Girisi*>(QApplication::activeModalWidget());
        if ((!d || QApplication::focusWidget() != d->EditAdet) && ++tries < 40) {
            QTimer::singleShot(25, countIn);
            return;
        }
        ASSERT_NE(d, nullptr);
        dialogSeen = true;
        EXPECT_EQ(d->LStokKodu->text(), QStringLiteral("T-500"));
        // The wait ran out with the dialog open. Rejecting it lets the modal loop end, so the test
        // fails instead of hanging.
        if (QApplication::focusWidget() != d->EditAdet) {
            ADD_FAILURE() << "the count's box has not the focus";
            d->reject();
            return;
        }
        // Both keys go to whatever widget has the focus at that moment, as they would from a real
        // keyboard, so a wrong tab order or a stolen focus shows up here.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // Set before the barcode is typed, because a modal dialog's own event loop can keep the Return
    // key click from coming back until the dialog closes. The callback then runs inside that loop.
    QTimer::singleShot(0, countIn);
    QTest::keyClicks(form->SayimGiris, QStringLiteral("8690000000055"));
    QTest::keyClick(form->SayimGiris, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialogSeen);
    // The stored price includes the extra rate: 12.5 × 1.10 = 13.75.
    EXPECT_EQ(one(QStringLiteral("SELECT SAYIM1, FIYAT FROM STOK_SAYIM_AYRINTI WHERE STOKKODU = 'T-500'")),
              "9.0000|13.750000");
    // Ready for the next one.
    EXPECT_TRUE(form->SayimGiris->text().isEmpty());
    // With the focus back in an empty barcode box, the next item can be scanned without touching
    // the mouse.
    EXPECT_EQ(QApplication::focusWidget(), form->SayimGiris);
    EXPECT_EQ(form->Sayac[2]->text(), QStringLiteral("Azalan Stok Sayısı : 2")); // V-200 and T-500
}

TEST_F(StockCountForm, RowsInTheirColoursOnFourTabs)
{
    open();
    QTableView* hepsi = form->Grid[0];
    Dataset& ds = form->sayim().satirlar();
    // The same index r addresses the dataset and the grid's model, so the check relies on both
    // having their rows in one order.
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QString kod = ds.valueAt(r, ds.fieldIndex(QStringLiteral("STOKKODU"))).toString().trimmed();
        SCOPED_TRACE(kod.toStdString());
        const QColor c = renk(hepsi, r);
        // K-300, counted as zero, has the same colour as any other count 1 below the quantity.
        // S-400 gets the stronger red because its count 2 (9 against 10) decides, and T-500 has no
        // colour because it was not counted.
        const std::map<QString, QColor> beklenen{{QStringLiteral("V-100"), QColor(0xD8, 0xDB, 0xFC)},
                                                 {QStringLiteral("V-200"), QColor(0xFF, 0xC4, 0xC4)},
                                                 {QStringLiteral("K-300"), QColor(0xFF, 0xC4, 0xC4)},
                                                 {QStringLiteral("S-400"), QColor(0xFF, 0x80, 0x80)},
                                                 {QStringLiteral("T-500"), QColor()}};
        // Stops at an unexpected stock, for which at() below would throw.
        ASSERT_TRUE(beklenen.count(kod));
        EXPECT_EQ(c, beklenen.at(kod));
    }
    // The counters go by count 1, unlike the colours: V-100 and S-400 (both 12) are the two
    // increases, V-200 is the decrease, and K-300 is counted under the zeroed rows instead of the
    // decreases.
    const QString sayaclar[] = {QStringLiteral("Sayım Listesi : 5"), QStringLiteral("Artan Stok Sayısı : 2"),
                                QStringLiteral("Azalan Stok Sayısı : 1"),
                                QStringLiteral("Miktarı Sıfıralanan Sayısı : 1")};
    // One index serves the counters, the expected texts and the tabs, so the three must keep the
    // same order. The pictures are numbered from 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->Sayac[i]->text(), sayaclar[i]);
        form->Sekmeler->setCurrentIndex(i);
        QApplication::processEvents();
        saveShot(form.get(), QStringLiteral("stok_sayim_sekme%1.png").arg(i + 1));
    }

    // The dialog is filled by hand and shown without its modal loop, so the test goes on and can
    // take its picture.
    stock::SayimGirisi g;
    g.stokKodu = QStringLiteral("V-100");
    g.stokAdi = QStringLiteral("Çelik Vida 6x40");
    g.birimAdi = QStringLiteral("ADET");
    g.fiyat = *Decimal::parse("50");
    g.oran = *Decimal::parse("10");
    g.adet = *Decimal::parse("12");
    TF_Stok_Sayim_Girisi d(m_db, g);
    d.show();
    QApplication::processEvents();
    // The total is there as soon as the dialog shows, before anything is typed: 50 plus 10 % is
    // 55.
    EXPECT_EQ(d.EditFiyatToplam->deger(), *Decimal::parse("55"));
    saveShot(&d, QStringLiteral("stok_sayim_girisi.png"));
}

} // namespace
} // namespace darvo::test
