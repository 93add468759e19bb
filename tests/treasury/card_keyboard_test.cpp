// The cash and bank cards as a new user meets them: the program logged in,
// the main window at 1366x768, a new card begun from the keyboard (Ctrl+Ins
// on the list, F2, the menu's "Yeni ... Kartı"), its code prompt answered in
// the real prompt, the fields walked with Enter and the card saved with F2.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/TF_Kasa_Tanim.h"

#include "support/KeyboardUser.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::KeyboardUser;

namespace {

class TreasuryCardKeys : public darvo::test::ProgramAtLaptopSize {
protected:
    // The form the menu item opens, `flag` its request ("YeniKartAc").
    template <class T>
    static T* open(const char* formClass, const char* flag = "")
    {
        return dynamic_cast<T*>(darvo::test::openFromMenu(QString::fromLatin1(formClass), QString::fromLatin1(flag)));
    }
    static QString rows(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
};

} // namespace

// Ctrl+Ins on the account list begins a card on the card tab, in the firm's
// own currency, with its code asked at once; Enter walks the fields in the
// order they stand; the missing kind is told where it is chosen.
TEST_F(TreasuryCardKeys, ANewCashBoxFromTheListIsSavedByKeys)
{
    KeyboardUser user(F_Main);
    auto* f = open<TF_Kasa_Tanim>("TF_Kasa_Tanim");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Sayfalar->currentWidget(), f->Liste->parentWidget());
    f->Liste->setFocus();

    user.answers << QStringLiteral("K");
    user.key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(user.modals, QStringList{"Otomatik KasaKod Üret"});
    EXPECT_EQ(f->Sayfalar->currentIndex(), 0);
    EXPECT_EQ(f->KASAKODU->text(), QStringLiteral("K001"));
    EXPECT_EQ(f->PBIRIMI->currentText(), QStringLiteral("TL"));
    EXPECT_EQ(user.focus(), f->KASAADI) << "the code given, the cursor goes on to the name";

    user.type(QStringLiteral("Merkez Kasa"));
    QList<QWidget*> walked;
    for (int i = 0; i < 3; ++i) {
        user.key(Qt::Key_Return);
        walked << user.focus();
    }
    EXPECT_EQ(walked, (QList<QWidget*>{f->BILGI, f->PBIRIMI, f->AKTIF}));
    // Each stands below the one before it.
    EXPECT_LT(f->KASAADI->y(), f->BILGI->y());
    EXPECT_LT(f->BILGI->y(), f->PBIRIMI->y());

    user.key(Qt::Key_F2);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani), QStringList{"Kasa Tipi Seçilmemiş"});
    EXPECT_EQ(user.focus(), f->TIPI);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE KASAKODU = 'K001'")), QStringLiteral("0"));
    user.key(Qt::Key_Down);
    user.key(Qt::Key_F2);
    EXPECT_EQ(rows(QStringLiteral("SELECT KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF FROM KASA WHERE KASAKODU = 'K001'")),
              QStringLiteral("K001|Merkez Kasa|0|0|1"));
    EXPECT_EQ(f->ds().state(), Dataset::State::Browse);
    darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Kasa_Tanim-saved.png"));
    EXPECT_TRUE(user.stuck.isEmpty()) << user.stuck.join(QLatin1Char(',')).toStdString();
}

// However a bank card is begun, Enter on the proposed "BAN-" gives it its
// code, and the name typed next is the name.
TEST_F(TreasuryCardKeys, ANewBankAccountTakesItsCodeAndTheNameTypedNext)
{
    KeyboardUser user(F_Main);
    auto* f = open<TF_Bankalar>("TF_Bankalar");
    ASSERT_NE(f, nullptr);
    struct Route {
        const char* name;
        std::function<void()> begin;
    };
    const Route routes[] = {
        {"F2", [&] { user.key(Qt::Key_F2); }},
        {"Ctrl+Ins", [&] { user.key(Qt::Key_Insert, Qt::ControlModifier); }},
        {"Yeni Banka Kartı", [&] { open<TF_Bankalar>("TF_Bankalar", "YeniKartAc"); }},
    };
    QStringList expected;
    int n = 0;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        f->Sayfalar->setCurrentIndex(1);
        f->Sayfalar->setFocus();
        user.answers = QStringList{QString()};
        r.begin();
        const QString code = QStringLiteral("BAN-%1").arg(++n, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(f->Sayfalar->currentIndex(), 0);
        EXPECT_EQ(f->BANKAKODU->text(), code);
        EXPECT_EQ(user.focus(), f->BANKAADI);
        user.type(QStringLiteral("Işık Bankası %1").arg(n));
        user.key(Qt::Key_F2);
        EXPECT_EQ(f->ds().state(), Dataset::State::Browse);
        expected << QStringLiteral("%1|Işık Bankası %2|1|0").arg(code).arg(n);
    }
    darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Bankalar-saved.png"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BANKAKODU, BANKAADI, AKTIF, KREDI FROM BANKA ORDER BY BANKAKODU")),
              expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(user.stuck.isEmpty()) << user.stuck.join(QLatin1Char(',')).toStdString();
}
