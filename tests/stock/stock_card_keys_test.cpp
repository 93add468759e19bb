// The stock card as a new user meets it: the program logged in, the main
// window at 1366x768, a card begun from the menu's "Yeni Stok Kart", its
// opening quantity typed, the card saved with F2 (which begins the next
// card), and the card saved shown again with what the database made of it.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "stock/forms/TF_Stok.h"

#include "support/KeyboardUser.h"
#include "support/Shots.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::KeyboardUser;

namespace {

using StockCardKeys = darvo::test::ProgramAtLaptopSize;

// The warehouse grid: "name quantity" per row.
QStringList depolar(const TF_Stok* f)
{
    QStringList out;
    const QAbstractItemModel* m = f->GridDepolar->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString() + QLatin1Char(' ') + m->index(r, 1).data().toString();
    return out;
}

} // namespace

TEST_F(StockCardKeys, ASavedCardShowsItsQuantitiesAndTheNextStartsEmpty)
{
    KeyboardUser user(F_Main);
    user.answers << QStringLiteral("MLZ");
    auto* f = dynamic_cast<TF_Stok*>(darvo::test::openFromMenu(QStringLiteral("TF_Stok"), QStringLiteral("YeniKartAc")));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->STOKKODU->text(), QStringLiteral("MLZ0001"));

    // The name, then Enter down to the opening quantity.
    user.key(Qt::Key_Return);
    ASSERT_EQ(user.focus(), f->STOKAD);
    user.type(QStringLiteral("Vida"));
    for (int i = 0; i < 60 && user.focus() != f->DEVIR_MIKTAR; ++i)
        user.key(Qt::Key_Return);
    ASSERT_EQ(user.focus(), f->DEVIR_MIKTAR);
    user.type(QStringLiteral("12"));

    // F2 saves and begins the next card; its code prompt is closed with
    // Esc, and F3 drops that card: the card saved is on screen again.
    user.key(Qt::Key_F2);
    ASSERT_EQ(f->ds().state(), Dataset::State::Insert) << "F2 begins the next card";
    user.key(Qt::Key_F3);
    ASSERT_EQ(f->ds().state(), Dataset::State::Browse);
    ASSERT_EQ(f->STOKKODU->text(), QStringLiteral("MLZ0001"));
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MIKTAR, DEVIR_MIKTAR, ZORUNLUMIKTAR FROM STOK WHERE STOKKODU = 'MLZ0001'"))
                && q.next());
    EXPECT_EQ(Decimal::fromVariant(q.value(0)), Decimal(12));
    EXPECT_EQ(Decimal::fromVariant(q.value(1)), Decimal(12));
    EXPECT_EQ(Decimal::fromVariant(q.value(2)), Decimal(1)) << "a new firm's cards propose one on document lines";
    EXPECT_EQ(f->MIKTAR->text(), QStringLiteral("12"));
    EXPECT_EQ(f->DEVIR_MIKTAR->text(), QStringLiteral("12"));
    ASSERT_EQ(depolar(f).size(), 1);
    EXPECT_TRUE(depolar(f)[0].endsWith(QLatin1String(" 12")));
    darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Stok-saved.png"));
    // The card page fits the window of a 1366-pixel screen across.
    const auto* govde = f->findChild<QScrollArea*>(QStringLiteral("BodyArea"));
    ASSERT_NE(govde, nullptr);
    EXPECT_FALSE(govde->horizontalScrollBar()->isVisible()) << "the card is wider than its window";

    // While the next card's code is asked, nothing of this card shows.
    QStringList sorulurken;
    QString miktarSorulurken;
    user.asked = [&](QWidget*) {
        sorulurken = depolar(f);
        miktarSorulurken = f->MIKTAR->text();
    };
    user.answers << QStringLiteral("MLZ");
    user.key(Qt::Key_F2);
    EXPECT_EQ(user.modals.size(), 3);
    EXPECT_EQ(f->STOKKODU->text(), QStringLiteral("MLZ0002"));
    EXPECT_TRUE(sorulurken.isEmpty()) << sorulurken.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(miktarSorulurken, QStringLiteral("0"));
    EXPECT_TRUE(depolar(f).isEmpty());
    EXPECT_TRUE(user.stuck.isEmpty());
}
