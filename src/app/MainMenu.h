#pragma once
// The main menu built from its table (core/MenuTable.h), and the registry
// through which forms switch their menu items on.
//
// The table knows every item and the form class it targets; what opening
// that form means is told by whoever provides the form, once per class:
//
//   registerForm("TF_Cari", formOpener<TF_Cari>([](const MenuCall& c) {
//       if (c.flag == "YeniKartAc") YeniKartAc = true;
//   }));
//   registerForm("TF_Cari_Kirter1", dialogOpener<TF_Cari_Kirter1>(
//       [](const MenuCall& c, TF_Cari_Kirter1&) { RaporTipi = c.number.value_or(0); }));
//   registerItem("s005", [] { manualBackup(); });   // an action of its own
//
// An item whose form (or own action) nobody registered stays in the menu,
// disabled; registering it later enables it at once. A registered item
// action wins over its target's form opener.
//
// Rights: an item whose name carries a rights code is shown only to users
// holding the see right "G" on that code (applyRights). The personal menu
// copies captions and actions of main-menu items and offers only what the
// user may see there.

#include "app/TF_Main.h"
#include "shell/Kullanicilar.h"

#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
#include <QToolButton>

namespace darvo {

// What a chosen menu item asks of its form.
struct MenuCall {
    QString item;               // the item's name ("a011_1")
    QString formClass;          // its target ("TF_Cari")
    QString flag;               // open parameter to set to true first ("YeniKartAc", "YeniFisAc" ...)
    std::optional<int> number;  // value of the numeric open parameter
    QString paramName;          // which one: "RaporTipi", "Detayli", "ListeNo", "MaliyetTipi" ...
    QString caption;            // caption the form is given, when the menu gives one
    bool modal = false;         // a dialog: created, shown modally and freed
};

using FormOpener = std::function<void(const MenuCall&)>;

// One opener per form class serves every item that targets it. Registering
// again replaces the opener; an empty one takes it away.
void registerForm(const QString& formClass, FormOpener open);
// An action of an item's own (the "other actions" of the table, or an
// override of its form).
void registerItem(const QString& itemName, std::function<void()> action);
bool isFormRegistered(const QString& formClass);
bool isItemRegistered(const QString& itemName);
// Forgets every registration (tests).
void clearMenuRegistry();

// Opens T as a business form (OpenForm), after `before` has set its open
// parameters; gives it the menu's caption when there is one.
template <class T>
FormOpener formOpener(std::function<void(const MenuCall&)> before = {},
                      TF_Main::FormClass formClass = TF_Main::FormClass::of<T>())
{
    return [before = std::move(before), formClass = std::move(formClass)](const MenuCall& call) {
        if (before)
            before(call);
        QWidget* form = F_Main->OpenForm(nullptr, formClass);
        if (form && !call.caption.isEmpty())
            form->setWindowTitle(call.caption);
    };
}

// Creates the dialog T on the main window, colours it, gives it the menu's
// caption, lets `before` set its report kind, shows it modally and frees it.
template <class T>
FormOpener dialogOpener(std::function<void(const MenuCall&, T&)> before = {})
{
    return [before = std::move(before)](const MenuCall& call) {
        T dialog(F_Main);
        QPalette pal = dialog.palette();
        pal.setColor(QPalette::Window, F_Main->FormColor);
        dialog.setPalette(pal);
        if (!call.caption.isEmpty())
            dialog.setWindowTitle(call.caption);
        if (before)
            before(call, dialog);
        dialog.exec();
    };
}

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
// program (MenuWiring.cpp).
void wireMenu(TF_Main& main);

} // namespace darvo
