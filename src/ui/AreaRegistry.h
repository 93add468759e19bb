#pragma once
// How a business area switches on its part of the program: its forms and
// menu items, its pickers and its print kinds' layout dialogs, all from one
// function of its own (src/<area>/forms/Register.cpp) that the program calls
// once at start-up from its list of areas (src/app/Areas.cpp):
//
//   void registerAccountsArea(AreaRegistry& area)
//   {
//       area.form<TF_Cari>("TF_Cari");                 // the menu's request reaches the form
//       area.dialog<TF_Cari_Kirter1>("TF_Cari_Kirter1",
//           [](const MenuCall& c, TF_Cari_Kirter1& d) { d.RaporTipi = c.number.value_or(0); });
//       area.item("s005", [] { manualBackup(); });    // an action of its own
//       area.picker<AccountPicker>([](const NoPickerArgs&) { ... return choice; });
//       area.slipLayout("TF_Cari_Fis_Parametre");      // a print kind's layout dialog
//       area.report<Kaynak>({"TF_X_Kriter", "X Kriter", "F_X_Kriter"},  // a report: its window,
//                           kriterler, &xKaynagi, &xDokumu);           // criteria, query, print-out
//   }
//
// The main menu (app/MainMenu) is built from its table (core/MenuTable.h);
// an item whose form class or own action nobody registered stays visible and
// disabled, and registering it later enables it at once. A registered item
// action wins over its target's form opener.
//
// Forms open in the main window through the form host the program installs
// (setFormHost); an area never names the main window itself.

#include "core/Pickers.h"
#include "ui/CriteriaDialog.h"
#include "ui/FormSupport.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace darvo {

// What a chosen menu item asks of its form.
struct MenuCall {
    QString item;               // the item's name ("a011_1")
    QString formClass;          // its target ("TF_Cari")
    QString flag;               // what the item asks for ("YeniKartAc", "YeniFisAc" ...)
    std::optional<int> number;  // the item's number for the form
    QString key;                // the record a form opened from another form shows (an account's code)
    QString account;            // a new slip's account, when a card opens it (YeniFisKodu)
    QString paramName;          // what the number is: "RaporTipi", "Detayli", "ListeNo", "MaliyetTipi" ...
    QString caption;            // caption the form is given, when the menu gives one
    bool modal = false;         // a dialog: created, shown modally and freed
};

using FormOpener = std::function<void(const MenuCall&)>;

// The open request a menu item makes of its form: a new record for the
// "Yeni ..." items, and the item's number.
OpenRequest requestOf(const MenuCall& call);

// ---- the menu registry (one per run) ----

// One opener per form class serves every item that targets it. Registering
// again replaces the opener; an empty one takes it away.
void registerForm(const QString& formClass, FormOpener open);
// An action of an item's own (the "other actions" of the table, or an
// override of its form).
void registerItem(const QString& itemName, std::function<void()> action);
bool isFormRegistered(const QString& formClass);
bool isItemRegistered(const QString& itemName);
// The registered opener or action; empty when there is none. Copies: the
// caller may run them while registrations change.
FormOpener formOpenerOf(const QString& formClass);
std::function<void()> itemActionOf(const QString& itemName);
// Forgets every registration (tests).
void clearMenuRegistry();
// Emits changed() after every registration, so built menus follow.
class MenuRegistryEvents : public QObject {
    Q_OBJECT
public:
    static MenuRegistryEvents& instance();
signals:
    void changed();
};

// ---- rights ----
//
// A form or an item is opened only for a user who may reach it from the
// main menu, however it is opened (the menu, a side-bar button, the
// personal menu, a movement's drill-down, another form's button): the
// openers formOpenerOf and itemActionOf hand out ask first, and so does
// openForm for a form class the menu names. A refusal shows the rights
// message and opens nothing.

// The ways the menu reaches a form class: one per item that opens it, each
// the codes the menu asks the see right of (core/MenuTable.h). A list window
// of a document kind (document/BelgeTurleri.h) and a form an area gave
// another's rights (rightsAs) are reached as that form is. None: the menu
// does not reach it, and it opens under the rights of what opens it.
QList<QStringList> formRights(const QString& formClass);
// The way the menu reaches an item; none for a name the menu does not have.
QList<QStringList> itemRights(const QString& itemName);
// Whether the user may open the form class (through the menu item `item`
// when one is choosing it) or run the item; a refusal has been told.
bool mayOpenForm(const QString& formClass, const QString& item = {});
bool mayRunItem(const QString& itemName);
// A form the menu does not open that opens under the rights of one it does
// (a document's list under the document's).
void registerRightsAs(const QString& formClass, const QString& asFormClass);
// The names registered now, sorted (tests open every one).
QStringList registeredFormClasses();
QStringList registeredItemNames();

// ---- where forms open ----

// The main window as the areas see it.
class FormHost {
public:
    virtual ~FormHost() = default;
    // Opens a business form (or brings the open one forward) and hands it
    // the request; nullptr when nothing was opened.
    virtual QWidget* openForm(const FormClass& formClass, const OpenRequest& request) = 0;
    // The parent and background colour of modal dialogs.
    virtual QWidget* dialogParent() = 0;
    virtual QColor formColour() const = 0;
};
// The program installs the main window's host; null clears it.
void setFormHost(FormHost* host);
FormHost* formHost();

// Opens a form through the host; nullptr without a host.
QWidget* openForm(const FormClass& formClass, const OpenRequest& request = {});

// Opens T as a business form with the menu item's request, and gives it the
// menu's caption when there is one.
template <class T>
FormOpener formOpener(FormClass formClass = FormClass::of<T>())
{
    return [formClass = std::move(formClass)](const MenuCall& call) {
        QWidget* form = openForm(formClass, requestOf(call));
        if (form && !call.caption.isEmpty())
            form->setWindowTitle(call.caption);
    };
}

// Shows the form's sub-window maximised: forms with wide grids take the
// whole frame.
void maximiseForm(QWidget* form);

// Opens T from the menu taking the whole frame.
template <class T>
FormOpener fullFrameOpener(FormClass formClass = FormClass::of<T>())
{
    return [formClass = std::move(formClass)](const MenuCall& call) {
        maximiseForm(openForm(formClass, requestOf(call)));
    };
}

// A dialog the menu opens: the form colour of the main window and the
// menu's caption.
inline void dressDialog(QWidget& dialog, const MenuCall& call)
{
    if (FormHost* host = formHost()) {
        QPalette pal = dialog.palette();
        pal.setColor(QPalette::Window, host->formColour());
        dialog.setPalette(pal);
    }
    if (!call.caption.isEmpty())
        dialog.setWindowTitle(call.caption);
}

// Creates the dialog T on the main window, colours it, gives it the menu's
// caption, lets `before` set it up from the item (a report kind), shows it
// modally and frees it.
template <class T>
FormOpener dialogOpener(std::function<void(const MenuCall&, T&)> before = {})
{
    return [before = std::move(before)](const MenuCall& call) {
        FormHost* host = formHost();
        T dialog(host ? host->dialogParent() : nullptr);
        dressDialog(dialog, call);
        if (before)
            before(call, dialog);
        dialog.exec();
    };
}

// ---- an area's registration ----

class AreaRegistry {
public:
    // A business form the menu opens (OpenForm) with the item's request.
    template <class T>
    void form(const QString& formClass, FormClass how = FormClass::of<T>())
    {
        registerForm(formClass, formOpener<T>(std::move(how)));
    }
    // A form class whose opening is the area's own.
    void form(const QString& formClass, FormOpener open) { registerForm(formClass, std::move(open)); }
    // A modal dialog the menu opens.
    template <class T>
    void dialog(const QString& formClass, std::function<void(const MenuCall&, T&)> before = {})
    {
        registerForm(formClass, dialogOpener<T>(std::move(before)));
    }
    // A form the menu does not open that opens under another's rights.
    void rightsAs(const QString& formClass, const QString& asFormClass) { registerRightsAs(formClass, asFormClass); }
    // An action of an item's own.
    void item(const QString& itemName, std::function<void()> action) { registerItem(itemName, std::move(action)); }
    // The window of a picker kind.
    template <class Kind>
    void picker(PickerWindowFor<Kind> window)
    {
        Pickers::registerWindow<Kind>(std::move(window));
    }
    // A report: its criteria window (ui/CriteriaDialog.h) for the menu's
    // form class, the criteria, the query of the area's rules that makes
    // the report's source of the chosen values, and its print-out.
    void report(ReportDefinition definition) { registerReport(std::move(definition)); }
    template <class Source>
    void report(darvo::report::CriteriaForm form, QList<darvo::report::Criterion> criteria,
                std::function<Source(const QSqlDatabase&, const darvo::report::Criteria&)> query,
                std::function<darvo::report::Report(const QSqlDatabase&, const Source&)> print)
    {
        registerReport(reportDefinition<Source>(std::move(form), std::move(criteria), std::move(query), std::move(print)));
    }
    // The layout dialog of one of the area's print kinds (report/PrintKinds.h,
    // registered by its rules library), under its class in the menu: it
    // opens on the firm connection of the moment.
    void slipLayout(const QString& dialogClass);
};

// What an area's registration function looks like.
using AreaRegistration = void (*)(AreaRegistry&);

} // namespace darvo
