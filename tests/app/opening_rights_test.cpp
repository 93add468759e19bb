// Forms and actions open only for a user who may reach them from the main
// menu, however they are opened: the menu's own items, the side-bar
// buttons, a movement's drill-down, another form's button. The table of
// what to open is the registry itself, so an area registered later is
// covered as it comes.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "core/MenuTable.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "stock/forms/StokFisFormu.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"

#include "support/FirmFolder.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"
#include "support/StdText.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;
using darvo::test::ModalWatch;
using darvo::test::S;

namespace {

const QString Kasiyer = QStringLiteral("KASIYER");
const QString YetkiYok = QStringLiteral("İşlemi Gerçekleştirebilmek İçim Yetkiniz Yok!.. İşlem İptal Edildi.");

// Every code the menu asks the see right of.
QSet<QString> everyMenuCode()
{
    QSet<QString> codes;
    for (int row = 0; row < mainMenuTable().size(); ++row) {
        if (const QString code = menuRightsCode(row); !code.isEmpty())
            codes.insert(code);
    }
    return codes;
}

// A user can be kept from a thing when every way to it asks some code.
bool refusable(const QList<QStringList>& ways)
{
    return !ways.isEmpty() && std::none_of(ways.cbegin(), ways.cend(), [](const QStringList& w) { return w.isEmpty(); });
}

// Every code but the last of each way: the menus above are open, the thing
// itself is not.
QSet<QString> allBut(const QList<QStringList>& ways)
{
    QSet<QString> codes = everyMenuCode();
    for (const QStringList& way : ways)
        codes.remove(way.last());
    return codes;
}

// What an attempt to open something left on the screen.
struct Outcome {
    QStringList windows;   // windows that came up, by class
    QStringList modals;    // modal windows that came up, by class
    QStringList messages;  // texts shown
    bool rightsRefused() const { return messages.contains(YetkiYok); }
    bool nothingOpened() const { return windows.isEmpty() && modals.isEmpty(); }
};

class OpeningRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::startProgram(folder));
        F_Main->show();
        QApplication::setActiveWindow(F_Main);
        // A user of the firm's own, with no right until a test grants one.
        Session::instance().AktifKullanici = Kasiyer;
        grant({});
    }
    void TearDown() override { test::stopProgram(); }

    // The user holds exactly the see right of `codes`.
    void grant(const QSet<QString>& codes)
    {
        Transaction tr(Connection::main());
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("DELETE FROM USER_RIGHT WHERE USERNAME = ?"));
        q.addBindValue(Kasiyer);
        ASSERT_TRUE(q.exec());
        for (const QString& code : codes) {
            q.prepare(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, 'G', ?)"));
            q.addBindValue(Kasiyer);
            q.addBindValue(code);
            ASSERT_TRUE(q.exec()) << S(code);
        }
        tr.commit();
    }

    static QList<QWidget*> openWindows()
    {
        QList<QWidget*> out;
        for (QMdiSubWindow* w : F_Main->mdiArea()->subWindowList())
            out << w;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != F_Main && w->isVisible() && w->windowType() != Qt::Popup)
                out << w;
        }
        return out;
    }

    // Runs `how` with every modal window answered by Esc; what came up is
    // closed again afterwards.
    Outcome attempt(const std::function<void()>& how)
    {
        messages.shown.clear();
        const QList<QWidget*> before = openWindows();
        Outcome o;
        {
            ModalWatch watch([](QWidget*, QWidget* target, int) { QTest::keyClick(target, Qt::Key_Escape); });
            how();
            QCoreApplication::processEvents();
            o.modals = watch.classes;
        }
        for (QWidget* w : openWindows()) {
            if (before.contains(w))
                continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(w);
            QString name = QString::fromLatin1(sub && sub->widget() ? sub->widget()->metaObject()->className()
                                                                    : w->metaObject()->className());
            o.windows << name.remove(0, name.lastIndexOf(u':') + 1);
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (const MessageRequest& m : std::as_const(messages.shown))
            o.messages << m.mesaj;
        QApplication::setActiveWindow(F_Main);
        return o;
    }

    // The drill-down's and the forms' buttons' way in: the registered
    // opener, asked by the form class alone.
    static void openByClass(const QString& formClass) { kayitliFormuAc(MenuCall{.formClass = formClass}, formClass); }

    FirmFolder folder;
    MessageRecorder messages;
};

} // namespace

TEST_F(OpeningRightsTest, TheOpenersAskWhatTheMenuAsksBeforeItShowsAnItem)
{
    // Whatever one code is missing, an item is in the menu's reach exactly
    // when the user sees every code of its way.
    const QSet<QString> every = everyMenuCode();
    for (const QString& missing : every) {
        QSet<QString> held = every;
        held.remove(missing);
        F_Main->AnaMenu->applyRights([&](const QString& code) { return held.contains(code); });
        for (int row = 0; row < mainMenuTable().size(); ++row) {
            const QStringList way = menuRightsPath(row);
            const bool seen = std::all_of(way.cbegin(), way.cend(), [&](const QString& c) { return held.contains(c); });
            EXPECT_EQ(F_Main->AnaMenu->allowedByRights(mainMenuTable()[row].item), seen)
                << S(mainMenuTable()[row].item) << " without " << S(missing);
        }
    }
}

TEST_F(OpeningRightsTest, EveryRegisteredFormIsRefusedWithoutItsRightAndOpensWithIt)
{
    int covered = 0;
    for (const QString& form : registeredFormClasses()) {
        const QList<QStringList> ways = formRights(form);
        if (!refusable(ways))
            continue;
        ++covered;
        SCOPED_TRACE(S(form));

        // Every other right of the menu, the menus above the form's item too.
        grant(allBut(ways));
        const Outcome refused = attempt([&] { openByClass(form); });
        EXPECT_TRUE(refused.nothingOpened()) << S(refused.windows.join(u',')) << S(refused.modals.join(u','));
        EXPECT_EQ(S(refused.messages.join(u'|')), S(YetkiYok)) << "told once, with the rights message";

        // The codes of one way to it, and nothing else.
        grant(QSet<QString>(ways.first().cbegin(), ways.first().cend()));
        const Outcome opened = attempt([&] { openByClass(form); });
        EXPECT_FALSE(opened.rightsRefused()) << S(ways.first().join(u','));
        EXPECT_FALSE(opened.nothingOpened() && opened.messages.isEmpty()) << "nothing came up";
    }
    // The forms of the tool-bar and of the drill-downs are among them.
    for (const char* form : {"TF_Firma", "TF_ParaKuru", "TF_Stok_Cikis_Fisleri", "TF_Fatura_Satis",
                             "TF_Fatura_Satis_Liste", "TF_Banka_Giris_Fisi_Liste"})
        EXPECT_TRUE(refusable(formRights(QString::fromLatin1(form)))) << form;
    EXPECT_GT(covered, 0);
}

TEST_F(OpeningRightsTest, EveryRegisteredActionIsRefusedWithoutItsRight)
{
    // Run with the right, the actions log in again, take backups or quit:
    // their being run is the menu tests'. Here nothing of them may happen.
    for (const QString& item : registeredItemNames()) {
        const QList<QStringList> ways = itemRights(item);
        if (!refusable(ways))
            continue;
        SCOPED_TRACE(S(item));
        grant(allBut(ways));
        const Outcome refused = attempt([&] { itemActionOf(item)(); });
        EXPECT_TRUE(refused.nothingOpened()) << S(refused.windows.join(u',')) << S(refused.modals.join(u','));
        EXPECT_EQ(S(refused.messages.join(u'|')), S(YetkiYok));
    }
    EXPECT_TRUE(refusable(itemRights(QStringLiteral("s005")))) << "the side bar's backup";
}

TEST_F(OpeningRightsTest, TheSideBarButtonsAskWhatTheirMenuItemsAsk)
{
    struct Button {
        QToolButton* button;
        const char* item;
        const char* form;
    };
    for (const Button& b : {Button{F_Main->PngSpeedButton2, "s004", "TF_Firma"},
                            Button{F_Main->PngSpeedButton3, "s010", "TF_ParaKuru"}}) {
        SCOPED_TRACE(b.item);
        const QList<QStringList> ways = itemRights(QString::fromLatin1(b.item));
        ASSERT_TRUE(refusable(ways));
        ASSERT_TRUE(b.button->isEnabled());

        grant(allBut(ways));
        const Outcome refused = attempt([&] { b.button->click(); });
        EXPECT_TRUE(refused.nothingOpened()) << S(refused.windows.join(u','));
        EXPECT_EQ(S(refused.messages.join(u'|')), S(YetkiYok));

        grant(QSet<QString>(ways.first().cbegin(), ways.first().cend()));
        const Outcome opened = attempt([&] { b.button->click(); });
        EXPECT_EQ(S(opened.windows.join(u',')), b.form);
        EXPECT_FALSE(opened.rightsRefused());
    }
}

TEST_F(OpeningRightsTest, FormsOpenedByTheirClassAskTheRightsOfTheMenuItemsThatOpenThem)
{
    // The stock card opens a movement's slip by its class, not through the
    // registry; the main window's opener asks all the same.
    const QList<QStringList> ways = formRights(QStringLiteral("TF_Stok_Cikis_Fisleri"));
    ASSERT_TRUE(refusable(ways));
    grant(allBut(ways));
    const Outcome refused = attempt([] { stokFisiniAc(QStringLiteral("TF_Stok_Cikis_Fisleri"), QString()); });
    EXPECT_TRUE(refused.nothingOpened()) << S(refused.windows.join(u','));
    EXPECT_EQ(S(refused.messages.join(u'|')), S(YetkiYok));

    grant(QSet<QString>(ways.first().cbegin(), ways.first().cend()));
    const Outcome opened = attempt([] { stokFisiniAc(QStringLiteral("TF_Stok_Cikis_Fisleri"), QString()); });
    EXPECT_EQ(S(opened.windows.join(u',')), "TF_Stok_Cikis_Fisleri");

    // The administrator holds every right.
    grant({});
    Session::instance().AktifKullanici = QStringLiteral("SYSDBA");
    const Outcome admin = attempt([] { stokFisiniAc(QStringLiteral("TF_Stok_Cikis_Fisleri"), QString()); });
    EXPECT_EQ(S(admin.windows.join(u',')), "TF_Stok_Cikis_Fisleri");
    EXPECT_EQ(S(admin.messages.join(u'|')), "");
}
