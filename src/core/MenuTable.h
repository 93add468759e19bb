#pragma once
// The main menu as data: every item in menu order, with its level, its
// component name, its caption and what choosing it does. The main window
// builds its menu bar from this table item by item, so an item's index path
// in the built menu (the personal menus store those) is its position among
// its siblings here; the users form lists rights codes and personal-menu
// choices from the same table without a window.
//
// An item's name is also its rights code: the first four characters of a
// name 4 to 6 characters long ("a011_1" carries "a011", "Muab1" carries
// "Muab"). The rights editor offers only the names of exactly four
// characters.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {

enum class MenuKind {
    Group,   // only opens its sub-menu
    Open,    // opens a form non-modally (OpenForm)
    Dialog,  // creates a dialog, shows it modally and frees it
    Other,   // an action of its own (calculator, backup, re-login ...)
    Nothing, // does nothing
};

struct MenuEntry {
    int level = 1;              // 1 top-level menu, 2 its entries, 3 and 4 sub-menus
    QString item;               // component name (objectName of the built action)
    QString caption;            // with "&" accelerators, "&&" for an ampersand
    MenuKind kind = MenuKind::Nothing;
    QString target;             // form class of Open and Dialog ("TF_Cari")
    QString flag;               // what the item asks of its form ("YeniKartAc": a new record)
    QString paramName;          // what its number is ("RaporTipi", "ListeNo" ...)
    std::optional<int> number;  // its value
    QString dialogCaption;      // caption the opener gives the form, when any
    QString shortcut;           // "Ctrl+F2"
    bool hidden = false;        // hidden at design time
    bool disabled = false;      // disabled at design time, and stays so

    MenuEntry& hide()
    {
        hidden = true;
        return *this;
    }
    MenuEntry& disable()
    {
        disabled = true;
        return *this;
    }
    MenuEntry& key(const char* sequence)
    {
        shortcut = QString::fromLatin1(sequence);
        return *this;
    }
    MenuEntry& titled(const char* text)
    {
        dialogCaption = QString::fromUtf8(text);
        return *this;
    }
};

// The whole main menu, depth first in menu order.
const QList<MenuEntry>& mainMenuTable();

// The rights code an item carries: the first four characters of a name 4 to
// 6 characters long; empty for every other name.
QString rightsCodeOf(const QString& itemName);
// Whether the name is itself a code the rights editor offers (exactly four
// characters).
bool isGrantableCode(const QString& itemName);

// The code the menu asks the see right "G" of before it shows the item at
// `row`: its rights code, for an item of the first three levels that is not
// disabled by design; empty when it asks none.
QString menuRightsCode(int row);
// Every code the menu asks before the item at `row` is in reach: those of
// the menus above it, from the top, and its own.
QStringList menuRightsPath(int row);
// The rows of the items that open `formClass` (their target), in menu order.
QList<int> menuRowsOpening(const QString& formClass);

// Where an entry of the table stands in the built menu: its index among its
// siblings at each level, from the top (counted from 0).
struct MenuPosition {
    int row = -1;      // index into mainMenuTable()
    QList<int> path;   // one index per level
    int parentRow = -1; // the row of the entry's parent, -1 for a top-level one
};
const QList<MenuPosition>& mainMenuPositions();
// The row of the entry at that index path, -1 when the path leads nowhere.
int menuRowAt(const QList<int>& path);
// The row of the item with that name, -1 when there is none.
int menuRowOf(const QString& itemName);

} // namespace darvo
