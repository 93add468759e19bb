// Every window the main menu opens, opened the way a user opens it: the
// menu dropped by Alt and its key, the arrows down to the item, Enter, in
// the main window of a 1366×768 screen. Each window, once per form class:
//  - opens with the cursor in one of its boxes (a list editor: its list or
//    a button), not nowhere and not on the main window;
//  - Enter, then Tab, take the cursor out of every box they reach, unless
//    the window says why it keeps it there (a message, a picker);
//  - shows its fields, totals and buttons without scrolling, on each page;
//  - closes on Esc.
// A criteria window that the item opens modally is walked inside its own
// loop, as the user meets it. The registered windows no menu item opens are
// walked as the windows that open them open them. A date box's Tab steps
// through its day, month and year first (the toolkit's way), which counts
// as moving on.
//
// DARVO_SHOTS_DIR=<folder> keeps a picture of each window as it opened.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "core/MenuTable.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"
#include "ui/FormSupport.h"

#include "support/KeyboardUser.h"
#include "support/Shots.h"

#include "app/WindowView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace darvo;

namespace {

// What the walk finds that is being mended by the windows' own work: the
// form class and the failure as the walk words it. A failure listed here
// and no longer found fails the walk too, so the lists stay true.
struct KnownFailure {
    const char* formClass;
    const char* failure;
    const char* why = "";
};
const QList<KnownFailure> kBeingMended{};

// What the walk finds that the window does on purpose, and why.
const QList<KnownFailure> kKeptOnPurpose{
    {"TF_Webtarayici", "Enter in QComboBox Adres keeps the cursor there",
     "Enter in the address box loads the page typed and stays for the next address, as in any browser"},
    {"TF_Stok", "page \"1 Stok Kartı\": the tab \"Özel Tanımlar\" lies off its bar",
     "the side pages' captions scroll beside the card rather than widen it past the screen (docs/STOCK.md)"},
    {"TF_Stok", "page \"1 Stok Kartı\": the tab \"Üretici Parça No\" lies off its bar",
     "the side pages' captions scroll beside the card rather than widen it past the screen (docs/STOCK.md)"},
    // The monthly invoice analyses open straight in the print preview.
    {"TF_fatura_Durum_Raporu", "opens with the cursor on QScrollArea, not in a box",
     "a print preview opens on its page, which the arrows and the page keys scroll"},
    {"TF_Aylara_Gore_Satis_Raporu", "opens with the cursor on QScrollArea, not in a box",
     "a print preview opens on its page, which the arrows and the page keys scroll"},
};

// Windows the walk does not open, and why.
const QMap<QString, const char*> kNotWalked{
    {QStringLiteral("TF_Devir"),
     "asks the next year's firm name first and builds that year's database before it shows (tests/yearend)"},
    {QStringLiteral("TF_System"),
     "opened by the database tools item only after the SYSDBA password, over a connection of its own"},
};

// A window reached from the menu: its form class, the item, and the
// actions from the menu bar down to the item.
struct MenuWindow {
    QString item;
    QString formClass;
    bool modal = false;
    QList<QAction*> path;
};

// Each registered form class once, by the first item that opens it which a
// user can reach: shown, enabled, under shown menus.
QList<MenuWindow> menuWindows(const MainMenu& menu)
{
    QList<MenuWindow> out;
    QSet<QString> seen;
    const QList<MenuEntry>& table = mainMenuTable();
    const QList<MenuPosition>& positions = mainMenuPositions();
    for (int row = 0; row < table.size(); ++row) {
        const MenuEntry& e = table[row];
        if ((e.kind != MenuKind::Open && e.kind != MenuKind::Dialog) || e.disabled || isItemRegistered(e.item)
            || !isFormRegistered(e.target) || seen.contains(e.target))
            continue;
        QList<QAction*> path;
        bool reachable = true;
        for (int r = row; r >= 0; r = positions[r].parentRow) {
            QAction* a = menu.action(table[r].item);
            reachable = reachable && a && a->isVisible() && a->isEnabled();
            path.prepend(a);
        }
        if (!reachable)
            continue;
        seen.insert(e.target);
        out.append({e.item, e.target, e.kind == MenuKind::Dialog, path});
    }
    return out;
}

enum class Control { Field, Memo, Grid, Button, Other };

// The control the user sees the cursor in: a combo's or a spin box's inner
// line is the box itself.
QWidget* controlOf(QWidget* w)
{
    if (!w)
        return nullptr;
    // The open list of a drop-down is its box's.
    if (w->window()->inherits("QComboBoxPrivateContainer"))
        return qobject_cast<QComboBox*>(w->window()->parentWidget());
    if (QWidget* p = w->parentWidget(); p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)))
        return p;
    return w;
}

Control kindOf(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p))
            return Control::Grid;
        if (qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p))
            return Control::Memo;
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return Control::Field;
    if (qobject_cast<QAbstractButton*>(w))
        return Control::Button;
    return Control::Other;
}

// A box the user can type into or choose in.
bool editable(QWidget* w)
{
    if (!w->isEnabled())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return !memo->isReadOnly();
    if (auto* memo = qobject_cast<QTextEdit*>(w))
        return !memo->isReadOnly();
    return kindOf(w) == Control::Field || kindOf(w) == Control::Grid;
}

QString describe(QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = QStringLiteral(" \"%1\"").arg(test::buttonText(b));
    const QString name = w->objectName().isEmpty() ? QString() : QLatin1Char(' ') + w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + name + text;
}

class WindowWalkTest : public test::ProgramAtLaptopSize {
protected:
    // Drops the menu of the window's path by Alt and its key (a menu without
    // one from the nearest to its right, by Left), goes down each sub-menu
    // to the next action of the path with the arrows; Right opens it. The
    // item itself is left active, for Enter.
    ::testing::AssertionResult reachItem(const MenuWindow& w)
    {
        QMenuBar* bar = F_Main->MainMenu1;
        QList<QAction*> tops;
        for (QAction* a : bar->actions())
            if (a->isVisible())
                tops << a;
        const int target = tops.indexOf(w.path.first());
        for (int i = target; i < tops.size(); ++i) {
            const QString caption = tops[i]->text();
            const int amp = caption.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= caption.size())
                continue;
            test::activateMainWindow(F_Main);
            QTest::keyClick(F_Main, Qt::Key(caption.at(amp + 1).toUpper().unicode()), Qt::AltModifier);
            QApplication::processEvents();
            for (int k = i; k > target; --k)
                test::keyToFocus(F_Main, Qt::Key_Left);
            break;
        }
        if (bar->activeAction() != w.path.first())
            return ::testing::AssertionFailure() << "the menu \"" << w.path.first()->text().toStdString()
                                                 << "\" did not drop";
        for (int level = 1; level < w.path.size(); ++level) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return ::testing::AssertionFailure() << "no menu open at level " << level;
            for (int i = 0; i < 80 && menu->activeAction() != w.path[level]; ++i)
                test::keyToFocus(F_Main, Qt::Key_Down);
            if (menu->activeAction() != w.path[level])
                return ::testing::AssertionFailure()
                    << "the arrows do not reach \"" << w.path[level]->text().toStdString() << "\"";
            if (level + 1 < w.path.size())
                test::keyToFocus(F_Main, Qt::Key_Right);
        }
        return ::testing::AssertionSuccess();
    }

    // What the user is told: messages, errors and the windows that came up.
    int said() const { return int(messages.shown.size() + messages.errors.size() + user.modals.size()); }

    // The window the keys go to: the main window, or the walked window when
    // it is a window of its own (the window system keeps it active).
    QWidget* top() const { return m_walked ? m_walked->window() : F_Main; }
    void key(int k) const { test::keyToFocus(top(), k); }
    QWidget* cursor() const
    {
        test::activateMainWindow(top());
        return controlOf(QApplication::focusWidget());
    }

    static bool inside(QWidget* window, QWidget* w) { return w && (w == window || window->isAncestorOf(w)); }

    // Where in its box the cursor is: a date box's Tab steps through its
    // day, month and year before it leaves; an open list holds the keys.
    static int placeIn(QWidget* w)
    {
        const int list = QApplication::activePopupWidget() ? 100 : 0;
        if (auto* date = qobject_cast<QDateTimeEdit*>(w))
            return list + date->currentSectionIndex();
        return list;
    }

    // Presses `key` from `start` on, box after box, until the cursor reaches
    // a list, a button or a place it was at, or leaves the window. A box that
    // keeps the cursor where it is without a word to the user is what the
    // walk looks for.
    void keyWalk(QWidget* window, QWidget* start, int pressed, const char* keyName, QStringList& problems)
    {
        if (QApplication::activePopupWidget())
            key(Qt::Key_Escape);
        if (start && start->isVisible() && start->isEnabled())
            start->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QSet<QPair<QWidget*, int>> passed;
        for (int step = 0; step < 80; ++step) {
            QPointer<QWidget> at = cursor();
            if (!at || !inside(window, at))
                return;
            const Control kind = kindOf(at);
            const int place = placeIn(at);
            const bool listOpen = place >= 100;
            if (kind == Control::Grid || (pressed == Qt::Key_Return && kind != Control::Field && !listOpen))
                return;
            if (passed.contains({at, place}))
                return;
            passed.insert({at, place});
            const int before = said();
            key(pressed);
            if (!window->isVisible()) {
                problems << QStringLiteral("%1 in %2 closes the window").arg(QLatin1String(keyName), describe(at));
                return;
            }
            if (cursor() == at && said() == before && placeIn(at) == place
                && (kind == Control::Field || kind == Control::Memo)) {
                problems << QStringLiteral("%1 in %2 keeps the cursor there%3")
                                .arg(QLatin1String(keyName), describe(at),
                                     listOpen ? QStringLiteral(" (its list open)") : QString());
                return;
            }
        }
    }

    // The window's fields, totals and buttons on a laptop screen, on each of
    // its pages.
    void lookAtLayout(QWidget* window, QStringList& problems)
    {
        const QRect area = test::visibleArea(window, F_Main, F_Main->mdiArea());
        if (QMdiSubWindow* sub = test::subWindowOf(window)) {
            const QRect frame(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            if (!area.contains(frame))
                problems << QStringLiteral("the window %1 is larger than the work area %2")
                                .arg(test::rectText(frame), test::rectText(area));
        }
        QSet<QString> found;
        const auto look = [&](const QString& page) {
            QApplication::processEvents();
            for (const QString& p : test::unseenParts(window, area, F_Main->mdiArea())) {
                const QString text = page.isEmpty() ? p : QStringLiteral("page \"%1\": %2").arg(page, p);
                if (!found.contains(p))
                    problems << text;
                found.insert(p);
            }
        };
        look({});
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == shown || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                look(tabs->tabText(i).remove(QLatin1Char('&')).simplified());
            }
            tabs->setCurrentIndex(shown);
        }
    }

    // The whole walk of one window, as it stands open.
    QStringList walk(QWidget* window)
    {
        QStringList problems;
        QApplication::processEvents();
        m_walked = window;
        test::saveShot(test::subWindowOf(window) ? static_cast<QWidget*>(F_Main) : window,
                       QStringLiteral("walk-%1.png").arg(QString::fromLatin1(window->metaObject()->className())));
        QPointer<QWidget> first = cursor();
        // A list with its buttons (a list editor) may open on its first button.
        bool hasBoxes = false;
        for (QWidget* c : window->findChildren<QWidget*>())
            hasBoxes = hasBoxes || (c->isVisible() && c->focusPolicy() != Qt::NoFocus && editable(c)
                                    && kindOf(c) != Control::Grid);
        if (!first)
            problems << QStringLiteral("opens with the cursor nowhere");
        else if (!inside(window, first))
            problems << QStringLiteral("opens with the cursor outside it, on %1").arg(describe(first));
        else if (hasBoxes && !editable(first))
            problems << QStringLiteral("opens with the cursor on %1, not in a box").arg(describe(first));
        if (first && inside(window, first)) {
            keyWalk(window, first, Qt::Key_Return, "Enter", problems);
            if (window->isVisible())
                keyWalk(window, first, Qt::Key_Tab, "Tab", problems);
        }
        if (window->isVisible())
            lookAtLayout(window, problems);
        if (!window->isVisible())
            return problems;
        // Esc where the cursor is; an open list takes the first.
        QPointer<QWidget> held(window);
        if (QApplication::activePopupWidget())
            key(Qt::Key_Escape);
        if (first && first->isVisible() && first->isEnabled())
            first->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Escape);
        m_walked = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (held && held->isVisible()) {
            problems << QStringLiteral("Esc does not close it");
            if (QMdiSubWindow* sub = test::subWindowOf(held))
                sub->close();
            else
                held->close();
        }
        return problems;
    }

    // Opens a window by `open` (the item's Enter, or the call of the window
    // that opens it) and walks it. A window that comes up modally before
    // any form shows (the form itself, or the report criteria it opens
    // with) is walked inside its own loop.
    QStringList openAndWalk(const std::function<void()>& open, bool modalExpected)
    {
        QStringList problems;
        F_Main->MYLASTFORM = nullptr;
        m_walked = nullptr;
        m_dialog = nullptr;
        m_awaitingDialog = true;
        bool walked = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (walked || !modal || !claim(modal))
                return;
            walked = true;
            watch.stop();
            QApplication::setActiveWindow(modal);
            problems << walk(modal);
            if (modal->isVisible()) {
                problems << QStringLiteral("stays open after its walk");
                modal->close();
            }
        });
        watch.start();
        open();
        watch.stop();
        m_awaitingDialog = false;
        if (modalExpected || walked) {
            if (!walked)
                problems << QStringLiteral("no window came up");
            return problems;
        }
        QWidget* form = F_Main->MYLASTFORM;
        if (!form) {
            problems << QStringLiteral("did not open");
            return problems;
        }
        problems << walk(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        for (QMdiSubWindow* left : F_Main->mdiArea()->subWindowList())
            left->close();
        return problems;
    }
    bool claim(QWidget* modal)
    {
        if (!m_dialog && modal && m_awaitingDialog && !F_Main->MYLASTFORM)
            m_dialog = modal;
        return modal && modal == m_dialog;
    }

    // Every failure found fails the test, but those the lists name.
    static void report(QMap<QString, QStringList> found, const QMap<QString, QString>& reachedBy)
    {
        for (const QList<KnownFailure>* list : {&kBeingMended, &kKeptOnPurpose}) {
            for (const KnownFailure& k : *list) {
                const QString formClass = QString::fromLatin1(k.formClass);
                if (!found.contains(formClass))
                    continue; // walked by the other table
                if (found[formClass].removeAll(QString::fromUtf8(k.failure)) == 0)
                    ADD_FAILURE() << k.formClass << " no longer fails with \"" << k.failure
                                  << "\": take it off the list";
            }
        }
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            for (const QString& p : it.value())
                ADD_FAILURE() << it.key().toStdString() << " (" << reachedBy.value(it.key()).toStdString()
                              << "): " << p.toStdString();
    }

    void SetUp() override
    {
        test::ProgramAtLaptopSize::SetUp();
        user.drivenByTest = [this](QWidget* modal) { return claim(modal); };
    }

    test::KeyboardUser user{F_Main};
    QPointer<QWidget> m_walked;
    QPointer<QWidget> m_dialog;
    bool m_awaitingDialog = false;
};

} // namespace

TEST_F(WindowWalkTest, EveryWindowOfTheMenuOpensReadyForTheKeyboardFitsTheScreenAndClosesOnEsc)
{
    const QList<MenuWindow> windows = menuWindows(*F_Main->AnaMenu);
    ASSERT_GE(windows.size(), 50) << "the menu reaches the registered windows";

    QMap<QString, QStringList> found; // per form class
    QMap<QString, QString> reachedBy;
    QElapsedTimer clock;
    clock.start();
    for (const MenuWindow& w : windows) {
        if (kNotWalked.contains(w.formClass))
            continue;
        reachedBy[w.formClass] = QStringLiteral("menu item ") + w.item;
        QStringList& problems = found[w.formClass];
        const ::testing::AssertionResult reached = reachItem(w);
        if (!reached) {
            problems << QString::fromStdString(reached.message());
            for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
                test::keyToFocus(F_Main, Qt::Key_Escape);
            continue;
        }
        problems << openAndWalk([] { test::keyToFocus(F_Main, Qt::Key_Return); }, w.modal);
    }
    std::cout << "[ walked    ] " << windows.size() << " windows in " << clock.elapsed() << " ms" << std::endl;
    report(found, reachedBy);
}

// The registered windows no menu item opens (a card's opening balance, a
// slip's list, the quick cards), each opened as the window that opens them
// does: through the registry, by its class.
TEST_F(WindowWalkTest, EveryWindowNoMenuOpensIsAsReadyWhenAnotherWindowOpensIt)
{
    QSet<QString> byMenu;
    for (const MenuWindow& w : menuWindows(*F_Main->AnaMenu))
        byMenu.insert(w.formClass);
    QMap<QString, QStringList> found;
    QMap<QString, QString> reachedBy;
    int walked = 0;
    for (const QString& formClass : registeredFormClasses()) {
        if (byMenu.contains(formClass) || kNotWalked.contains(formClass))
            continue;
        ++walked;
        reachedBy[formClass] = QStringLiteral("opened by class");
        found[formClass] << openAndWalk([&] { kayitliFormuAc(MenuCall{.formClass = formClass}, formClass); }, false);
    }
    std::cout << "[ walked    ] " << walked << " windows no menu item opens" << std::endl;
    EXPECT_GT(walked, 0);
    report(found, reachedBy);
}
