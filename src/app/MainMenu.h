#pragma once
// The main menu built from its table (core/MenuTable.h). Which form or
// action answers an item is registered by the areas (ui/AreaRegistry.h);
// the menu enables what is registered and runs it.
//
// Rights: an item whose name carries a rights code is shown only to users
// holding the see right "G" on that code (applyRights). The personal menu
// copies captions and actions of main-menu items and offers only what the
// user may see there. Running an item asks the same rights again when it
// runs (the registry's openers do, ui/AreaRegistry.h), so a side-bar
// button or a shortcut opens nothing the menu hides.

#include "app/TF_Main.h"
#include "shell/Kullanicilar.h"
#include "ui/AreaRegistry.h"

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace darvo {

class MainMenu : public QObject {
    Q_OBJECT
public:
    // Builds the whole menu into `bar`: one action per table row, named as
    // the item.
    MainMenu(QMenuBar* bar, QObject* parent = nullptr);
    ~MainMenu() override;

    QMenuBar* bar() const { return m_bar; }
    // The action of an item; nullptr for an unknown name.
    QAction* action(const QString& itemName) const;
    // The action at an index path (counted from 0 at each level).
    QAction* actionAt(const QList<int>& path) const;

    // Whether choosing the item would do something now.
    bool isAvailable(const QString& itemName) const;
    // Runs the item as choosing it does (nothing when it is not available).
    void run(const QString& itemName);

    // Menu_Haklar: every item of the first three levels that carries a
    // rights code and is not disabled by design is shown exactly when
    // `maySee(code)`; the others keep their design visibility.
    void applyRights(const std::function<bool(const QString& code)>& maySee);
    // Whether the rights leave the item and every menu above it visible.
    bool allowedByRights(const QString& itemName) const;

    // KisiselMenu: refills `menu` with a separator, then one entry and a
    // separator per row whose item the user may see (rows leading nowhere
    // add nothing). An entry runs what its main-menu item runs.
    void buildPersonalMenu(QMenu* menu, const QList<PersonalMenuRow>& rows);

    // A side-bar button that repeats an item: enabled while the item is
    // available, running it when clicked.
    void bindQuickButton(TF_Main& main, QToolButton* button, const QString& itemName);

private:
    bool rowAvailable(int row) const;
    void runRow(int row);
    void refreshEnabled();

    QPointer<QMenuBar> m_bar;
    QList<QAction*> m_actions;        // per table row
    QList<bool> m_hiddenByRights;     // per table row
    struct Quick {
        QPointer<QToolButton> button;
        QString item;
    };
    QList<Quick> m_quick;
    struct Personal {
        QPointer<QAction> entry;
        int row;
    };
    QList<Personal> m_personal;
};

// Installs, once at start-up, the forms and actions that exist in the
// program: every area's (Areas.cpp) and the program's own (MenuWiring.cpp).
void wireMenu(TF_Main& main);

} // namespace darvo
