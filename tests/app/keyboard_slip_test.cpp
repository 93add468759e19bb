// A stock slip as a user at a laptop makes it: the program logged in, the
// main window at 1366x768, the menu opened with Alt and the arrows, the slip
// filled through its header, the quick entry and F2, and F9 reaching the
// print of the slip that was saved. Every key goes to the control that has
// the focus; no window is driven through its own functions.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "stock/forms/StokFisFormu.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;
using darvo::test::startProgram;
using darvo::test::stopProgram;

namespace {

class KeyboardSlipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startProgram(folder));
        QSqlQuery q(Connection::main());
        for (const char* sql : {
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.001', 'Kuzey Toptan', 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        // A picker that opens is answered as a user answers it, with Enter
        // on the row it offers; a window that still waits after that fails
        // the test instead of hanging it.
        m_bekci.setInterval(200);
        QObject::connect(&m_bekci, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            const bool yeni = w != m_acik;
            m_acik = w;
            if (!w)
                return;
            const QString ad = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->windowTitle();
            if (yeni) {
                m_deneme = 0;
                m_modallar << w->windowTitle();
            }
            if (++m_deneme > 3) {
                m_takilan << ad;
                w->close();
                m_deneme = 0;
                return;
            }
            if (QApplication::activeWindow() != w)
                QApplication::setActiveWindow(w); // as the window system does
            QWidget* f = QApplication::focusWidget();
            // The code into its search box, Enter to the list, Enter on the row.
            QWidget* hedef = f && w->isAncestorOf(f) ? f : w;
            const bool arama = ad.contains(QLatin1String("Arama"));
            if (arama && m_deneme == 1 && m_aranan.isEmpty()) {
                QTest::keyClick(hedef, Qt::Key_Escape); // nothing more to pick
                return;
            }
            if (arama && m_deneme == 1)
                QTest::keyClicks(hedef, std::exchange(m_aranan, QString()));
            QTest::keyClick(hedef, Qt::Key_Return);
        });
        m_bekci.start();
        F_Main->resize(1366, 768);
        F_Main->show();
        QApplication::setActiveWindow(F_Main);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_bekci.stop();
        stopProgram();
    }

    // The window system gives the main window back its activation when a
    // picker closes; the offscreen platform has none to do it.
    static void etkinlestir()
    {
        QApplication::processEvents();
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()
            && QApplication::activeWindow() != F_Main) {
            QApplication::setActiveWindow(F_Main);
            QApplication::processEvents();
        }
    }
    // A key to whatever has the focus: the open drop-down menu first.
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        etkinlestir();
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        QTest::keyClick(w, Qt::Key(key), mods);
        QApplication::processEvents();
    }
    static void yaz(const QString& text)
    {
        for (const QChar c : text) {
            etkinlestir();
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "nothing has the focus";
            QTest::keyClicks(w, QString(c));
        }
        QApplication::processEvents();
    }
    // Down the open drop-down until the item with `text` is active.
    static void menudenSec(const QString& text)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu is open";
        for (int i = 0; i < 40 && !(menu->activeAction() && menu->activeAction()->text() == text); ++i)
            tus(Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), text);
    }
    static QString one(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        if (!q.next())
            return QStringLiteral("<none>");
        QStringList out;
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i).toString();
        return out.join(QLatin1Char('|'));
    }

    FirmFolder folder;
    MessageRecorder messages;
    QTimer m_bekci;
    QStringList m_modallar; // the titles of the pickers that came up, in turn
    QStringList m_takilan;  // those Enter did not close
    int m_deneme = 0;       // Enters given to the open one
    QPointer<QWidget> m_acik;
    QString m_aranan;       // what the user types into the next picker
};

} // namespace

TEST_F(KeyboardSlipTest, AnEntrySlipFromTheMenuToItsPrintByKeysAlone)
{
    // Alt+2 drops the stock menu; the arrows reach "Giriş Fişi".
    QTest::keyClick(F_Main, Qt::Key_2, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Stok Fişleri (Giriş / Çıkış)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Giriş Fişi"));
    tus(Qt::Key_Return);

    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Stok_Giris_Fisleri*>(sub->widget());
    ASSERT_NE(form, nullptr);
    QList<qint64> basilan;
    form->yazdirici = [&](qint64 k) {
        basilan << k;
        return true;
    };
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new slip starts at the account";

    // Enter in the code opens the account picker: the code typed into its
    // search box, Enter to the list and Enter on the row take the account.
    m_aranan = QStringLiteral("320.01.001");
    tus(Qt::Key_Return);
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("320.01.001"));
    // The series stands proposed; Enter into the number proposes the next.
    m_aranan = QStringLiteral("K1");
    for (int i = 0; i < 12 && form->document().header().state() != Dataset::State::Browse; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().state(), Dataset::State::Browse) << "the header was saved on the way";
    const qint64 anahtar = form->document().header().value(QStringLiteral("INDEXNO")).toLongLong();

    // The saved header sends the cursor to the lines, whose first line
    // starts with the stock picker; the quantity follows the description.
    ASSERT_EQ(form->document().lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1"));
    const int miktar = form->linesModel()->columnOf(QStringLiteral("MIKTAR"));
    for (int i = 0; i < 6 && form->grid()->currentIndex().column() != miktar; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->grid()->currentIndex().column(), miktar);
    yaz(QStringLiteral("3"));
    // Enter through the last column saves the line; the picker of the next
    // line is left with Esc, and F9 prints the slip.
    Dataset& satirlar = form->document().lines();
    for (int i = 0; i < 20 && satirlar.state() == Dataset::State::Insert
                    && satirlar.text(QStringLiteral("STOKKODU")) == QStringLiteral("K1");
         ++i)
        tus(Qt::Key_Return);
    tus(Qt::Key_F9);
    EXPECT_EQ(basilan, QList<qint64>{anahtar});

    EXPECT_EQ(one(QStringLiteral("SELECT F.FISNO, F.CARIKOD, H.STOKKODU, CAST(H.MIKTAR AS NUMERIC(18,2)) "
                                 "FROM STOK_FIS F JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("SG1|320.01.001|K1|3.00"));
    // The account, the payment date (a closed slip's term), the stock of the
    // first line and of the next, left with Esc.
    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Cari Arama"), QStringLiteral("Ödeme Tarihi"),
                                       QStringLiteral("Stok Arama Formu"), QStringLiteral("Stok Arama Formu")}));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
