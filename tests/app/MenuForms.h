#pragma once
// The forms the main menu can open now, one menu item per form class: what
// the whole-program tests walk.

#include "app/MainMenu.h"
#include "core/MenuTable.h"

#include <QList>
#include <QSet>
#include <QString>

namespace darvo::test {

struct MenuForm {
    QString item;
    QString formClass;
};

inline QList<MenuForm> registeredForms()
{
    QList<MenuForm> out;
    QSet<QString> seen;
    for (const MenuEntry& e : mainMenuTable()) {
        if ((e.kind != MenuKind::Open && e.kind != MenuKind::Dialog) || e.disabled || isItemRegistered(e.item)
            || !isFormRegistered(e.target) || seen.contains(e.target))
            continue;
        seen.insert(e.target);
        out.append({e.item, e.target});
    }
    return out;
}

// The menu items that open a document window on a new slip (an item with
// an open flag), one per form class.
inline QList<MenuForm> newSlipForms()
{
    QList<MenuForm> out;
    QSet<QString> seen;
    for (const MenuEntry& e : mainMenuTable()) {
        if (e.kind != MenuKind::Open || e.flag.isEmpty() || e.disabled || isItemRegistered(e.item)
            || !isFormRegistered(e.target) || seen.contains(e.target))
            continue;
        seen.insert(e.target);
        out.append({e.item, e.target});
    }
    return out;
}

} // namespace darvo::test
