#include "support/KeyboardProgram.h"

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "support/ProgramSession.h"
#include "ui/TF_Sorgu1.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <utility>

namespace darvo::test {

void KeyboardProgram::cevapla(QWidget* w, QWidget* hedef, int deneme)
{
    if (cevap && cevap(w, deneme))
        return;
    // The code into its search box, Enter to the list, Enter on the row.
    const bool arama = adOf(w).contains(QLatin1String("Arama"));
    if (arama && deneme == 1 && m_aranan.isEmpty()) {
        QTest::keyClick(hedef, Qt::Key_Escape); // nothing more to pick
        return;
    }
    if (arama && deneme == 1)
        QTest::keyClicks(hedef, std::exchange(m_aranan, QString()));
    QTest::keyClick(hedef, Qt::Key_Return);
}

void KeyboardProgram::entegratoruTanimla(const QString& adres)
{
    QSqlQuery q(Connection::main());
    q.prepare(QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, WEB_PORTAL_ADRESI, "
                             "WEB_PORTAL_ADRESI_IRSALIYE, KULLANICI_ADI, SIFRE, SOAP_BAGLANTI_SURESI, SOAP_CEVAP_SURESI, "
                             "VKN, POSTA_KUTUSU_ETIKETI, GONDERICI_BIRIM_ETIKETI, STOKADI) VALUES ('Edm', 'Evet', ?, ?, "
                             "'servis.kullanici', 'Gizli-Sifre-9x7!', 5, 5, '1234567890', "
                             "'urn:mail:defaultpk@darvo.com.tr', 'urn:mail:defaultgb@darvo.com.tr', 1)"));
    q.addBindValue(adres);
    q.addBindValue(adres);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

QString KeyboardProgram::adOf(QWidget* modal)
{
    return QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char('/') + modal->windowTitle();
}

void KeyboardProgram::etkinlestir()
{
    activateMainWindow(F_Main);
}

void KeyboardProgram::bekle()
{
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(50);
        etkinlestir();
    }
}

void KeyboardProgram::settle()
{
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(10);
        etkinlestir();
    }
}

bool KeyboardProgram::escIleBirak(QWidget* w)
{
    if (qobject_cast<TF_Sorgu1*>(w))
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
    else
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    return true;
}

void KeyboardProgram::pencereleriKapat()
{
    if (F_Main)
        F_Main->mdiArea()->closeAllSubWindows();
}

void KeyboardProgram::tus(int key, Qt::KeyboardModifiers mods)
{
    keyToFocus(F_Main, key, mods);
}

void KeyboardProgram::yaz(const QString& text)
{
    typeToFocus(F_Main, text);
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
    return firstRow(sql);
}

QWidget* KeyboardProgram::etkinPencere()
{
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void KeyboardProgram::exec(const char* sql)
{
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
}

} // namespace darvo::test
