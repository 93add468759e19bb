// A sales dispatch note taken to its invoice as a new user at a laptop does
// it in the whole program, by keys alone: the menu's "Satış İrsaliyesi",
// the customer and two lines from their pickers, F2; then "İrsaliyeyi
// Faturaya Aktar" from the menu, Space on the note, F2 and the
// confirmation's F2. One F8 on a new note saves it and opens the orders.
// What the database stored is the judge.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "dispatch/forms/TF_Faturalastirma.h"
#include "db/Connection.h"
#include "report/Report.h"
#include "report/ValueFormat.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Yazdir.h"

#include "support/KeyboardProgram.h"
#include "support/ProgramSession.h"
#include "support/Shots.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class DispatchKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        for (const char* sql : {
                 "UPDATE FIRMA SET CARIYIL = 2026",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, VERGINUMARASI) "
                 "VALUES ('120.01.001', 'Kuzey Toptan Şirketi', 1, '1234567890')",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K2', 'Streç Film Ağır', 0, 4, 0, 80, 125, 1)",
             })
            exec(sql);
    }

    template <class T>
    static T* etkinPencere()
    {
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
    }
    static void irsaliyeMenusu(const char* kalem)
    {
        tus(Qt::Key_4, Qt::AltModifier);
        menudenSec(QString::fromUtf8(kalem));
        tus(Qt::Key_Return);
        QApplication::processEvents();
    }
    // One line: the stock from the picker, the quantity typed, Enter to the
    // end of the line, which saves it and starts the next one.
    void satir(IrsaliyeFormu* form, const QString& stok, const QString& miktar)
    {
        Document& b = form->document();
        const int once = b.lines().recordCount();
        ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), stok) << "the picker gave the line its stock";
        EXPECT_EQ(form->grid()->currentIndex().column(), form->linesModel()->columnOf(QStringLiteral("MIKTAR")))
            << "the cursor waits at the quantity after the stock";
        yaz(miktar);
        for (int i = 0; i < 20 && b.lines().recordCount() <= once; ++i)
            tus(Qt::Key_Return);
    }
};

} // namespace

TEST_F(DispatchKeyboardTest, ASalesNoteIsMadeByKeys)
{
    // ---- the note ----
    irsaliyeMenusu("Satış İrsaliyesi");
    auto* form = etkinPencere<TF_Irsaliye_Satis>();
    ASSERT_NE(form, nullptr) << "the sales note did not open";
    Document& b = form->document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new note starts at the account";
    EXPECT_TRUE(form->parentWidget()->isMaximized()) << "the wide lines take the whole frame";

    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    m_aranan = QStringLiteral("K1");
    // Enter through the header's boxes ("Teslim Alan" last on a note sent on
    // paper), which saves it and starts the first line with the stock picker.
    for (int i = 0; i < 30 && b.lines().text(QStringLiteral("STOKKODU")) != QStringLiteral("K1"); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(one(QStringLiteral("SELECT CARIKOD FROM IRSALIYE")), QStringLiteral("120.01.001"))
        << "the header was saved on the way to the lines";
    // The payment date was asked on the way, once, and its answer kept.
    EXPECT_EQ(m_modallar.count(QStringLiteral("Ödeme Tarihi")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ODEMETARIHI AS DATE) FROM IRSALIYE")),
              QDate::currentDate().toString(Qt::ISODate));
    m_aranan = QStringLiteral("K2");
    satir(form, QStringLiteral("K1"), QStringLiteral("3"));
    // The next line's picker took "K2"; its line is the second.
    satir(form, QStringLiteral("K2"), QStringLiteral("2"));
    const qint64 irsaliye = b.header().value(QStringLiteral("INDEXNO")).toLongLong();
    const QString irsNo = b.header().text(QStringLiteral("IRSNO"));
    saveShot(F_Main, QStringLiteral("app_satis_irsaliyesi.png"));
    // F2 finishes the note and starts a new one; the third line's picker had
    // nothing to search and was left.
    tus(Qt::Key_F2);
    bekle();
    // 3 × 60 + 2 × 125 = 430, VAT 4 in this firm's table at its rate.
    EXPECT_EQ(one(QStringLiteral("SELECT I.CARIKOD, I.FATURALASTIMI, COUNT(H.INDEXNO), CAST(I.TOPLAMTUTAR AS "
                                 "NUMERIC(18,2)) FROM IRSALIYE I JOIN IRSALIYE_HAREKET H ON H.LINEINDEX = I.INDEXNO "
                                 "GROUP BY I.CARIKOD, I.FATURALASTIMI, I.TOPLAMTUTAR")),
              QStringLiteral("120.01.001|0|2|430.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE")), QStringLiteral("1")) << "F2 saved no second note";
    EXPECT_EQ(one(QStringLiteral("SELECT INDEXNO, IRSNO FROM IRSALIYE")), QStringLiteral("%1|%2").arg(irsaliye).arg(irsNo))
        << "the note the window showed is the one stored";
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// A stored note of today made into its invoice by keys alone: the menu's
// "İrsaliyeyi Faturaya Aktar" opens on the list, Space marks the note, F2
// and the confirmation's F2 make the invoice.
TEST_F(DispatchKeyboardTest, AStoredNoteBecomesItsInvoiceByKeys)
{
    exec("INSERT INTO IRSALIYE (TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 'A', 5)");
    exec("INSERT INTO IRSALIYE_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, PARAKUR) "
         "SELECT INDEXNO, 'K1', 0, 3, 60, 0, 0, 1 FROM IRSALIYE");
    exec("INSERT INTO IRSALIYE_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, PARAKUR) "
         "SELECT INDEXNO, 'K2', 0, 2, 125, 0, 0, 1 FROM IRSALIYE");
    const qint64 irsaliye = one(QStringLiteral("SELECT INDEXNO FROM IRSALIYE")).toLongLong();
    const QString irsNo = one(QStringLiteral("SELECT IRSNO FROM IRSALIYE"));
    cevap = [this](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Faturalaştırma"))
            return false;
        saveShot(modal, QStringLiteral("app_faturalastirma_onay.png"));
        // Its keys are the user's: F2 on the box the cursor waits on.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_F2);
        return true;
    };
    irsaliyeMenusu("İrsaliyeyi Faturaya Aktar");
    auto* aktar = etkinPencere<TF_Faturalastirma>();
    ASSERT_NE(aktar, nullptr) << "the invoicing form did not open in the main window's frame";
    ASSERT_EQ(aktar->liste().recordCount(), 1) << "today's note is listed";
    EXPECT_TRUE(aktar->secilenler().isEmpty()) << "nothing is marked before the user marks it";
    // The note's lines under the list name their unit and warehouse.
    const QAbstractItemModel* satirlar = aktar->satirIzgarasi()->model();
    EXPECT_EQ(satirlar->index(0, 3).data().toString() + QLatin1Char('|') + satirlar->index(0, 7).data().toString(),
              one(QStringLiteral("SELECT B.BIRIMADI, D.DEPOADI FROM STOK_BIRIMLER B, STOK_DEPO D "
                                 "WHERE B.BIRIMKODU = 0 AND D.DEPONO = 0")));
    // The cursor waits in the list, on the first note; Space marks it.
    ASSERT_EQ(QApplication::focusWidget(), aktar->izgara());
    tus(Qt::Key_Space);
    ASSERT_EQ(aktar->secilenler(), (QList<qint64>{irsaliye}));
    saveShot(F_Main, QStringLiteral("app_irsaliye_faturalastirma.png"));
    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Faturalaştırma")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();

    // The invoice carries the note's lines; the note is marked with it.
    const QString fatura = one(QStringLiteral("SELECT INDEXNO FROM FATURA"));
    ASSERT_NE(fatura, QStringLiteral("<none>")) << "no invoice was made";
    EXPECT_EQ(aktar->sonFatura(), fatura.toLongLong());
    // Each line points at the note line it came from.
    EXPECT_EQ(one(QStringLiteral("SELECT F.TIP, F.CARIKOD, LIST(H.STOKKODU || ':' || CAST(H.MIKTAR AS NUMERIC(18,2)) "
                                 "|| ':' || N.LINEINDEX, ' ') FROM FATURA F JOIN (SELECT * FROM FATURA_HAREKET ORDER "
                                 "BY STOKKODU) H ON H.LINEINDEX = F.INDEXNO JOIN IRSALIYE_HAREKET N ON N.INDEXNO = "
                                 "H.IRS_NO AND N.STOKKODU = H.STOKKODU GROUP BY F.TIP, F.CARIKOD")),
              QStringLiteral("2|120.01.001|K1:3.00:%1 K2:2.00:%1").arg(irsaliye));
    EXPECT_TRUE(one(QStringLiteral("SELECT IRSNOLARI FROM FATURA")).contains(irsNo));
    EXPECT_EQ(one(QStringLiteral("SELECT I.FATURALASTIMI, I.FATURANO = F.INDEXNO FROM IRSALIYE I, FATURA F")),
              QStringLiteral("1|true"));
    // The goods left once, with the note.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), CAST(SUM(MIKTAR) AS NUMERIC(18,2)) FROM STOK_HAREKET")),
              QStringLiteral("2|5.00"));
    EXPECT_EQ(aktar->liste().recordCount(), 0) << "the invoiced note left the list";
    // Esc closes the form and its place in the frame.
    tus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().isEmpty());

    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

// The purchase note at laptop size, as a new one opens from the menu: the
// window fits and starts at the supplier; its list fits too.
TEST_F(DispatchKeyboardTest, APurchaseNoteOpensAtTheSupplier)
{
    irsaliyeMenusu("Alış İrsaliyesi");
    auto* form = etkinPencere<TF_Irsaliye_Alis>();
    ASSERT_NE(form, nullptr) << "the purchase note did not open";
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu());
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 768);
    saveShot(F_Main, QStringLiteral("app_alis_irsaliyesi.png"));

    // F10 lists the purchase notes; the list fits the screen and Esc leaves it.
    QSize finder;
    cevap = [&](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Alış Iraliye Listesi"))
            return false;
        finder = modal->frameGeometry().size();
        saveShot(modal, QStringLiteral("app_alis_irsaliye_listesi.png"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        return true;
    };
    tus(Qt::Key_F10);
    bekle();
    ASSERT_TRUE(finder.isValid()) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_LE(finder.width(), 1366);
    EXPECT_LE(finder.height(), 768);
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// "İrsaliye Listesi" from the menu: Enter in its criteria prints, and the
// print-out's chooser shows the stored note with its stored total.
TEST_F(DispatchKeyboardTest, TheNoteListPrintOutShowsTheStoredNote)
{
    exec("INSERT INTO IRSALIYE (TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 'B', 7)");
    exec("INSERT INTO IRSALIYE_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, PARAKUR) "
         "SELECT INDEXNO, 'K2', 0, 4, 125, 0, 0, 1 FROM IRSALIYE");
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IRSNO, GENELTOPLAM FROM IRSALIYE")) && q.next());
    const QString irsNo = q.value(0).toString();
    // The stored total as the print-outs write amounts.
    const QString genelToplam = report::formatNumber(report::toDecimal(q.value(1)), QStringLiteral(",0.00"));
    ASSERT_NE(genelToplam, QStringLiteral("0.00")) << "the note's total is posted";

    QString metin;
    bool kriterYazdi = false;
    cevap = [&](QWidget* modal, int) {
        if (auto* y = dynamic_cast<report::TF_Yazdir*>(modal)) {
            saveShot(y, QStringLiteral("app_irsaliye_listesi_onizleme.png"));
            if (const report::RenderedDocument* d = y->QRPreview1->document())
                for (int p = 0; p < d->pageCount(); ++p)
                    metin += d->pageText(p);
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        if (modal->windowTitle().startsWith(QStringLiteral("İrsaliye"))) {
            if (!kriterYazdi) {
                kriterYazdi = true;
                saveShot(modal, QStringLiteral("app_irsaliye_kriter.png"));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Return);
            } else {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
            }
            return true;
        }
        return false;
    };
    tus(Qt::Key_4, Qt::AltModifier);
    menudenSec(QStringLiteral("Raporlar"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("İrsaliye Listesi"));
    tus(Qt::Key_Return);
    bekle();
    ASSERT_TRUE(kriterYazdi) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(metin.contains(irsNo)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(genelToplam)) << genelToplam.toStdString() << "\n" << metin.toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// One F8 on a new sales dispatch note saves it, numbered, and opens the
// order lines of its account.
TEST_F(DispatchKeyboardTest, OneF8SavesANewNoteAndOpensTheOrders)
{
    cevap = [](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Sipariş Aktarım"))
            return false;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        return true;
    };
    irsaliyeMenusu("Satış İrsaliyesi");
    auto* form = etkinPencere<TF_Irsaliye_Satis>();
    ASSERT_NE(form, nullptr) << "the sales note did not open";
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    tus(Qt::Key_F8);
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Sipariş Aktarım")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, IRSNOSAG FROM IRSALIYE WHERE TIP = 2")), QStringLiteral("120.01.001|1"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}
