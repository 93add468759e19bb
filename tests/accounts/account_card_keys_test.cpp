// The current-account card as a new user meets it: the program logged in,
// the main window at 1366x768, a card begun from the menu's "Yeni Cari
// Kart" (or with Ctrl+Ins on the card window), its fields walked with Tab
// or Enter down to the work address, the
// card saved with F2, and Alt with a page's digit staying with the card
// instead of dropping the main menu of that digit.

#include "accounts/CariKart.h"
#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "app/TF_Main.h"
#include "core/Session.h"
#include "db/Connection.h"

#include "support/KeyboardUser.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::KeyboardUser;

namespace {

class AccountCardKeys : public darvo::test::ProgramAtLaptopSize {
protected:
    // "Yeni Cari Kart": the card window with a new card.
    static TF_Cari* newCard()
    {
        return dynamic_cast<TF_Cari*>(darvo::test::openFromMenu(QStringLiteral("TF_Cari"), QStringLiteral("YeniKartAc")));
    }
    // A new card of group 120 with `title`, typed and saved with F2; nullptr
    // when it was not saved.
    static TF_Cari* savedCard(KeyboardUser& user, const QString& title)
    {
        user.answers = QStringList{QStringLiteral("120.")};
        TF_Cari* f = newCard();
        if (!f)
            return nullptr;
        user.key(Qt::Key_Return);
        user.type(title);
        user.key(Qt::Key_F2);
        return f->ds().state() == Dataset::State::Browse ? f : nullptr;
    }
};

} // namespace

// From the title, Tab and Enter each reach the work address (past the empty
// contract dates), and what is typed there is stored with the card.
TEST_F(AccountCardKeys, TabAndEnterReachTheWorkAddress)
{
    KeyboardUser user(F_Main);
    const struct {
        Qt::Key key;
        const char* group;
    } walks[] = {{Qt::Key_Tab, "120."}, {Qt::Key_Return, "320."}};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.group);
        user.answers = QStringList{QString::fromLatin1(w.group)};
        TF_Cari* f = newCard();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->ds().state(), Dataset::State::Insert);
        // The card, its lists' filters included, fits the window of a
        // 1366-pixel screen across.
        const auto* govde = f->findChild<QScrollArea*>(QStringLiteral("BodyArea"));
        ASSERT_NE(govde, nullptr);
        EXPECT_FALSE(govde->horizontalScrollBar()->isVisible()) << "the card is wider than its window";
        const QString kod = f->CARIKOD->text();
        ASSERT_TRUE(kod.startsWith(QLatin1String(w.group)));
        user.key(Qt::Key_Return);
        ASSERT_EQ(user.focus(), f->FIRMAUNVANI1);
        user.type(QStringLiteral("Kuzey Toptan"));
        int steps = 0;
        while (user.focus() != f->ISADRES1 && steps++ < 60)
            user.key(w.key);
        ASSERT_EQ(user.focus(), f->ISADRES1) << "the address was not reached";
        user.type(QStringLiteral("Cumhuriyet Cad. 5"));
        user.key(Qt::Key_F2);
        ASSERT_EQ(f->ds().state(), Dataset::State::Browse);
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("SELECT FIRMAUNVANI1, ISADRES1 FROM CARI_BASLIK WHERE CARIKOD = ?"));
        q.addBindValue(kod);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kuzey Toptan"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Cumhuriyet Cad. 5"));
    }
    EXPECT_TRUE(user.stuck.isEmpty());
}

// Alt+2, again and again, is the card's movement page; Alt+1 its card page.
// The main menu's "2 Stok" shares the digit, and never drops down.
TEST_F(AccountCardKeys, AltAndAPageDigitStayWithTheCard)
{
    KeyboardUser user(F_Main);
    TF_Cari* f = savedCard(user, QStringLiteral("Kuzey Toptan"));
    ASSERT_NE(f, nullptr);
    darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Cari-saved.png"));
    f->PageControl2->setCurrentIndex(2);
    darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Cari-banks.png"));
    f->PageControl2->setCurrentIndex(0);
    const struct {
        Qt::Key key;
        int page;
    } presses[] = {{Qt::Key_2, 1}, {Qt::Key_2, 1}, {Qt::Key_1, 0}, {Qt::Key_2, 1}, {Qt::Key_2, 1}, {Qt::Key_4, 3}};
    for (const auto& p : presses) {
        user.key(p.key, Qt::AltModifier);
        EXPECT_EQ(f->PageControl1->currentIndex(), p.page);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu dropped down";
        if (QApplication::activePopupWidget())
            user.key(Qt::Key_Escape);
    }
}

// A card begun with the bar's Ctrl+Ins on the card window: once the group
// prompt is answered the cursor waits in the code, so the title typed after
// Enter lands in the title and not in some address line. F2 before the
// title is typed says what is missing and keeps the card and its code.
TEST_F(AccountCardKeys, ACardBegunWithCtrlInsTakesItsTitleAndAsksForAMissingOne)
{
    KeyboardUser user(F_Main);
    user.answers = QStringList{QStringLiteral("320.")};
    auto* f = dynamic_cast<TF_Cari*>(darvo::test::openFromMenu(QStringLiteral("TF_Cari")));
    ASSERT_NE(f, nullptr);
    user.key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->ds().state(), Dataset::State::Insert);
    const QString kod = f->CARIKOD->text();
    ASSERT_TRUE(kod.startsWith(QLatin1String("320."))) << kod.toStdString();
    EXPECT_EQ(user.focus(), f->CARIKOD) << "the cursor is not in the new card's code";

    user.key(Qt::Key_F2);
    EXPECT_EQ(f->ds().state(), Dataset::State::Insert) << "F2 dropped the card";
    EXPECT_EQ(f->CARIKOD->text(), kod);
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::Warning).contains(CariKart::unvanBosMetni()))
        << messages.texts(MessageRequest::Kind::Warning).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(user.focus(), f->FIRMAUNVANI1) << "the cursor is not where the title is missing";

    user.type(QStringLiteral("Güney Nakliyat"));
    user.key(Qt::Key_F2);
    ASSERT_EQ(f->ds().state(), Dataset::State::Browse);
    QSqlQuery q(Connection::main());
    q.prepare(QStringLiteral("SELECT FIRMAUNVANI1, COALESCE(ISADRES1, '') || COALESCE(ISADRES2, '') "
                             "FROM CARI_BASLIK WHERE CARIKOD = ?"));
    q.addBindValue(kod);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Güney Nakliyat"));
    EXPECT_EQ(q.value(1).toString(), QString()) << "the title went into the address";
    EXPECT_TRUE(user.stuck.isEmpty());
}

// Alt+2 on a saved card: the movement page with its filters, grid, totals,
// new-document buttons, document sums and the two card buttons all inside
// the window of a 1366x768 screen, with nothing to scroll to.
TEST_F(AccountCardKeys, TheMovementPageFitsTheLaptopWindowWithoutScrolling)
{
    // A firm in several currencies: the own-currency tab and the detailed
    // tab's per-currency totals take their room too.
    Session::instance().Ayarlar.DovizleIslem = true;
    KeyboardUser user(F_Main);
    TF_Cari* f = savedCard(user, QStringLiteral("Kuzey Toptan Gıda Pazarlama ve Dış Ticaret Anonim Şirketi"));
    ASSERT_NE(f, nullptr);
    user.key(Qt::Key_2, Qt::AltModifier);
    ASSERT_EQ(f->PageControl1->currentIndex(), 1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    ASSERT_NE(p, nullptr);
    const auto* govde = f->findChild<QScrollArea*>(QStringLiteral("BodyArea"));
    ASSERT_NE(govde, nullptr);
    ASSERT_TRUE(p->Sekmeler->isTabVisible(2));
    for (int sekme : {0, 1, 2}) {
        SCOPED_TRACE(sekme);
        p->Sekmeler->setCurrentIndex(sekme);
        QApplication::processEvents();
        darvo::test::saveShot(F_Main, QStringLiteral("keys-TF_Cari-movements-%1.png").arg(sekme));
        EXPECT_FALSE(govde->verticalScrollBar()->isVisible()) << "the page scrolls";
        const QRect gorunen = govde->viewport()->rect();
        QList<QWidget*> gerekenler{p->KayitSayisi, p->Tutar, p->BakiyeHesapla, p->DevirDegistir};
        for (QLineEdit* e : p->BelgeToplami)
            gerekenler << e;
        for (QPushButton* b : p->findChildren<QPushButton*>()) {
            if (b->isVisibleTo(p))
                gerekenler << b;
        }
        for (QWidget* w : gerekenler) {
            ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
            const QRect r(w->mapTo(govde->viewport(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(gorunen.contains(r)) << "out of sight: " << w->metaObject()->className() << " "
                                             << qPrintable(w->property("text").toString());
        }
        // The grid keeps room for rows.
        EXPECT_GE(p->Izgara[sekme]->viewport()->height(), 5 * 20);
    }
    EXPECT_TRUE(user.stuck.isEmpty());
}
