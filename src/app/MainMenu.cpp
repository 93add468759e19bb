/*
 * Turns the menu table into actions and runs what is registered for them. The table's row number
 * ties everything together: it indexes the actions and the rights flags, and the personal entries
 * keep it too. Clicks in the main menu, personal entries and side-bar buttons all end in runRow,
 * which checks availability again before it starts anything. Availability sets whether an action
 * is enabled, while rights set whether it is visible, and the two are kept apart.
 */
#include "app/MainMenu.h"

#include "core/MenuTable.h"
#include "ui/ErrorReporting.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace darvo {

// ---------------------------------------------------------------------------

MainMenu::MainMenu(QMenuBar* bar, QObject* parent) : QObject(parent), m_bar(bar)
{
    const QList<MenuEntry>& table = mainMenuTable();
    const QList<MenuPosition>& positions = mainMenuPositions();
    QList<QMenu*> menus; // the menu of each row that is a group, else nullptr
    for (int row = 0; row < table.size(); ++row) {
        const MenuEntry& e = table[row];
        // A parent must stand above its children in the table, since menus holds only the rows
        // built so far: row 5 with parentRow 2 reads menus[2], filled three turns earlier. A
        // negative parentRow puts a group on the bar itself.
        const int up = positions[row].parentRow;
        QAction* a = nullptr;
        QMenu* sub = nullptr;
        if (e.kind == MenuKind::Group) {
            sub = up < 0 ? bar->addMenu(e.caption) : menus[up]->addMenu(e.caption);
            sub->setObjectName(e.item + QLatin1String("_menu"));
            a = sub->menuAction();
        } else {
            // Only groups have items under them; a table row below a
            // non-group would be a mistake of the table.
            Q_ASSERT(up >= 0 && menus[up]);
            a = menus[up]->addAction(e.caption);
            connect(a, &QAction::triggered, this, [this, row] { runRow(row); });
        }
        a->setObjectName(e.item);
        if (!e.shortcut.isEmpty())
            a->setShortcut(QKeySequence(e.shortcut));
        a->setVisible(!e.hidden);
        // Every row appends to all three lists, a non-group adding nullptr here, so that an index
        // in them stays equal to the table row.
        menus.append(sub);
        m_actions.append(a);
        m_hiddenByRights.append(false);
    }
    refreshEnabled();
    connect(&MenuRegistryEvents::instance(), &MenuRegistryEvents::changed, this, &MainMenu::refreshEnabled);
}

MainMenu::~MainMenu() = default;

QAction* MainMenu::action(const QString& itemName) const
{
    const int row = menuRowOf(itemName);
    return row < 0 ? nullptr : m_actions.value(row);
}

QAction* MainMenu::actionAt(const QList<int>& path) const
{
    const int row = menuRowAt(path);
    return row < 0 ? nullptr : m_actions.value(row);
}

// The order decides: a row disabled in the table stays off even when something is registered for
// it, and an action registered for the item itself makes the row available whatever its kind. Only
// then does the kind count, with a form needed for Open and Dialog.
bool MainMenu::rowAvailable(int row) const
{
    const MenuEntry& e = mainMenuTable()[row];
    if (e.disabled)
        return false;
    if (isItemRegistered(e.item))
        return true;
    switch (e.kind) {
    case MenuKind::Group:
        return true;
    case MenuKind::Open:
    case MenuKind::Dialog:
        return isFormRegistered(e.target);
    case MenuKind::Other:
    case MenuKind::Nothing:
        return false;
    }
    return false;
}

bool MainMenu::isAvailable(const QString& itemName) const
{
    const int row = menuRowOf(itemName);
    return row >= 0 && rowAvailable(row);
}

void MainMenu::run(const QString& itemName)
{
    const int row = menuRowOf(itemName);
    if (row >= 0)
        runRow(row);
}

void MainMenu::runRow(int row)
{
    if (!rowAvailable(row))
        return;
    const MenuEntry& e = mainMenuTable()[row];
    // Copies: the action may register or unregister while it runs.
    if (const std::function<void()> action = itemActionOf(e.item)) {
        // An action registered for the item goes before the form named as its target, which is
        // then not opened.
        runAction(action);
        return;
    }
    // A row can be available without an opener, as a group is, so the result is checked before it
    // is called.
    const FormOpener open = formOpenerOf(e.target);
    if (!open)
        return;
    const MenuCall call{.item = e.item,
                        .formClass = e.target,
                        .flag = e.flag,
                        .number = e.number,
                        .paramName = e.paramName,
                        .caption = e.dialogCaption,
                        .modal = e.kind == MenuKind::Dialog};
    runAction([&] { open(call); });
}

void MainMenu::refreshEnabled()
{
    for (int row = 0; row < m_actions.size(); ++row)
        m_actions[row]->setEnabled(rowAvailable(row));
    // The pointers turn null when a menu or button is destroyed elsewhere, so dead entries are
    // skipped.
    for (const Personal& p : std::as_const(m_personal)) {
        if (p.entry)
            p.entry->setEnabled(rowAvailable(p.row));
    }
    for (const Quick& q : std::as_const(m_quick)) {
        if (q.button)
            q.button->setEnabled(isAvailable(q.item));
    }
}

void MainMenu::applyRights(const std::function<bool(const QString& code)>& maySee)
{
    for (int row = 0; row < m_actions.size(); ++row) {
        const QString code = menuRightsCode(row);
        // Kept apart from the action's own visibility, which is also off for items hidden by the
        // table; allowedByRights must see only what the rights hid. Clearing it first lets a later
        // call for another user start afresh.
        m_hiddenByRights[row] = false;
        if (code.isEmpty())
            continue;
        const bool visible = maySee(code);
        m_actions[row]->setVisible(visible);
        m_hiddenByRights[row] = !visible;
    }
}

bool MainMenu::allowedByRights(const QString& itemName) const
{
    const QList<MenuPosition>& positions = mainMenuPositions();
    // Climbs from the item to its top menu, so one hidden group blocks all below it: row 7 under
    // row 3 checks 7, then 3, then stops at the negative parent. An unknown name skips the loop
    // and is refused by the last line.
    for (int row = menuRowOf(itemName); row >= 0; row = positions[row].parentRow) {
        if (m_hiddenByRights[row])
            return false;
    }
    return menuRowOf(itemName) >= 0;
}

void MainMenu::buildPersonalMenu(QMenu* menu, const QList<PersonalMenuRow>& rows)
{
    // The records go before the actions they point to are deleted. Rights must have been applied
    // by now, because the rows below are filtered by the flags applyRights sets.
    m_personal.clear();
    const QList<QAction*> old = menu->actions();
    for (auto it = old.crbegin(); it != old.crend(); ++it) {
        menu->removeAction(*it);
        // Only actions the menu owns, such as the entries and separators added below, are deleted;
        // others are just taken out.
        if ((*it)->parent() == menu)
            delete *it;
    }
    menu->addSeparator();
    const QList<MenuEntry>& table = mainMenuTable();
    for (const PersonalMenuRow& r : rows) {
        const int row = menuRowAt(r.path);
        if (row < 0 || !allowedByRights(table[row].item))
            continue;
        QAction* source = m_actions[row];
        auto* entry = new QAction(source->text(), menu);
        entry->setObjectName(QStringLiteral("Kisisel_") + table[row].item);
        if (QMenu* sub = source->menu())
            entry->setMenu(sub); // a whole menu: its items, as in the main menu
        else
            connect(entry, &QAction::triggered, this, [this, row] { runRow(row); });
        // Enabled as the item is available; a hidden item's own action is
        // disabled with it, but the personal menu may offer it all the same.
        entry->setEnabled(rowAvailable(row));
        m_personal.append({entry, row});
        menu->addAction(entry);
        menu->addSeparator();
    }
}

void MainMenu::bindQuickButton(TF_Main& main, QToolButton* button, const QString& itemName)
{
    main.setQuickAction(button, [this, itemName] { run(itemName); });
    m_quick.append({button, itemName});
    // refreshEnabled runs only when the registry changes, so the button needs its first state
    // here.
    button->setEnabled(isAvailable(itemName));
}

} // namespace darvo

