#include "support/KeyboardProgram.h"

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "support/ProgramSession.h"

#include <QApplication>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <utility>

namespace darvo::test {

void KeyboardProgram::SetUp()
{
    ASSERT_TRUE(startProgram(folder));
    m_bekci.setInterval(200);
    QObject::connect(&m_bekci, &QTimer::timeout, [this] {
        QWidget* w = QApplication::activeModalWidget();
        const bool yeni = w != m_acik;
        m_acik = w;
        if (!w)
            return;
        const QString ad = adOf(w);
        if (yeni) {
            m_deneme = 0;
            m_modallar << w->windowTitle();
            m_siniflar << QString::fromLatin1(w->metaObject()->className());
        }
        if (++m_deneme > 3) {
            m_takilan << ad;
            w->close();
            m_deneme = 0;
            return;
        }
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w); // as the window system does
        if (cevap && cevap(w, m_deneme))
            return;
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

void KeyboardProgram::TearDown()
{
    m_bekci.stop();
    stopProgram();
}

QString KeyboardProgram::adOf(QWidget* modal)
{
    return QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char('/') + modal->windowTitle();
}

void KeyboardProgram::etkinlestir()
{
    QApplication::processEvents();
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && QApplication::activeWindow() != F_Main) {
        QApplication::setActiveWindow(F_Main);
        QApplication::processEvents();
    }
}

void KeyboardProgram::bekle()
{
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(50);
        etkinlestir();
    }
}

void KeyboardProgram::tus(int key, Qt::KeyboardModifiers mods)
{
    etkinlestir();
    QWidget* w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "nothing has the focus";
    QTest::keyClick(w, Qt::Key(key), mods);
    QApplication::processEvents();
}

void KeyboardProgram::yaz(const QString& text)
{
    for (const QChar c : text) {
        etkinlestir();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        QTest::keyClicks(w, QString(c));
    }
    QApplication::processEvents();
}

void KeyboardProgram::menudenSec(const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (int i = 0; i < 40 && !(menu->activeAction() && menu->activeAction()->text() == text); ++i)
        tus(Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), text);
}

QString KeyboardProgram::one(const QString& sql)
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

void KeyboardProgram::exec(const char* sql)
{
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
}

} // namespace darvo::test
