/*
 * Keeps the table that ties form classes and menu items to the code that opens them, and puts a
 * rights check in front. Areas fill it through registerForm() and registerItem(), each of which
 * emits changed() so listeners can refresh. formOpenerOf() and itemActionOf() hand out wrapped
 * copies that ask for the right at the moment they run. openForm() goes another way: it checks the
 * right and then leaves the work to the FormHost set beforehand.
 */
#include "ui/AreaRegistry.h"

#include "core/MenuTable.h"
#include "core/Rights.h"
#include "document/BelgeTurleri.h"
#include "ui/report/FisParametreDialogs.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QSet>

namespace darvo {

namespace {

struct MenuRegistry {
    QHash<QString, FormOpener> forms;
    QHash<QString, std::function<void()>> items;
    QHash<QString, QString> rightsAs; // form class -> the form whose rights it opens under
};

// Built on first use, so a registration made during static initialisation of another source file
// still finds a live table.
MenuRegistry& registry()
{
    static MenuRegistry r;
    return r;
}

// Returns a reference to the pointer so that setFormHost() can assign through it; it is null until
// then.
FormHost*& host()
{
    static FormHost* h = nullptr;
    return h;
}

} // namespace

// Does nothing for a null form or one whose parent is not an MDI sub-window.
void maximiseForm(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr))
        sub->showMaximized();
}

OpenRequest requestOf(const MenuCall& call)
{
    OpenRequest r;
    // Every "Yeni ..." item of the table asks for a new record, whatever
    // the form called its flag, and so do the documents' "...YeniKayit"
    // flags (a new invoice, order, counter sale).
    r.newRecord = call.flag.startsWith(QLatin1String("Yeni")) || call.flag.endsWith(QLatin1String("YeniKayit"));
    r.number = call.number;
    r.key = call.key;
    r.account = call.account;
    return r;
}

MenuRegistryEvents& MenuRegistryEvents::instance()
{
    static MenuRegistryEvents e;
    return e;
}

// An empty opener removes the entry, so isFormRegistered() is true only for a form that can be
// opened. The signal goes out in both cases.
void registerForm(const QString& formClass, FormOpener open)
{
    if (open)
        registry().forms.insert(formClass, std::move(open));
    else
        registry().forms.remove(formClass);
    emit MenuRegistryEvents::instance().changed();
}

void registerItem(const QString& itemName, std::function<void()> action)
{
    if (action)
        registry().items.insert(itemName, std::move(action));
    else
        registry().items.remove(itemName);
    emit MenuRegistryEvents::instance().changed();
}

bool isFormRegistered(const QString& formClass)
{
    return registry().forms.contains(formClass);
}

bool isItemRegistered(const QString& itemName)
{
    return registry().items.contains(itemName);
}

// An unknown form gives an empty function, which callers can test for. The opener is copied, so a
// later registerForm() does not change a function already handed out.
FormOpener formOpenerOf(const QString& formClass)
{
    FormOpener open = registry().forms.value(formClass);
    if (!open)
        return {};
    return [formClass, open = std::move(open)](const MenuCall& call) {
        if (mayOpenForm(formClass, call.item))
            open(call);
    };
}

std::function<void()> itemActionOf(const QString& itemName)
{
    std::function<void()> action = registry().items.value(itemName);
    if (!action)
        return {};
    return [itemName, action = std::move(action)] {
        if (mayRunItem(itemName))
            action();
    };
}

void clearMenuRegistry()
{
    registry().forms.clear();
    registry().items.clear();
    registry().rightsAs.clear();
    emit MenuRegistryEvents::instance().changed();
}

// ---- rights ----

namespace {

QList<QStringList> rowRights(const QList<int>& rows)
{
    QList<QStringList> ways;
    for (int row : rows)
        ways.append(menuRightsPath(row));
    return ways;
}

// Looks in three places and stops at the first that applies: the form's own menu rows, then the
// form named in rightsAs, then the document kinds that use it as their list form, whose ways are
// added up. seen ends circles: if A borrows from B and B from A, the second visit to A returns
// nothing. It is shared by all branches, so two kinds with the same formSinifi add their ways
// once.
QList<QStringList> formRightsVia(const QString& formClass, QSet<QString>& seen)
{
    if (formClass.isEmpty() || seen.contains(formClass))
        return {};
    seen.insert(formClass);
    QList<QStringList> ways = rowRights(menuRowsOpening(formClass));
    if (!ways.isEmpty())
        return ways;
    if (const QString as = registry().rightsAs.value(formClass); !as.isEmpty())
        return formRightsVia(as, seen);
    for (const BelgeTuru& tur : BelgeTurleri::hepsi()) {
        if (tur.liste.formSinifi == formClass)
            ways += formRightsVia(tur.formSinifi, seen);
    }
    return ways;
}

} // namespace

QList<QStringList> formRights(const QString& formClass)
{
    QSet<QString> seen;
    return formRightsVia(formClass, seen);
}

// An item without a menu row yields an empty list, and checkSeeRights() decides what that means.
QList<QStringList> itemRights(const QString& itemName)
{
    const int row = menuRowOf(itemName);
    return row < 0 ? QList<QStringList>() : rowRights({row});
}

// The item counts only if its row really opens this form; an item belonging to another form falls
// back to formRights().
bool mayOpenForm(const QString& formClass, const QString& item)
{
    // The menu's own item asks its own way; any other opener asks the ways
    // of the form.
    const bool byItem = !item.isEmpty() && menuRowsOpening(formClass).contains(menuRowOf(item));
    return checkSeeRights(byItem ? itemRights(item) : formRights(formClass));
}

bool mayRunItem(const QString& itemName)
{
    return checkSeeRights(itemRights(itemName));
}

void registerRightsAs(const QString& formClass, const QString& asFormClass)
{
    registry().rightsAs.insert(formClass, asFormClass);
}

QStringList registeredFormClasses()
{
    // A QHash gives its keys in no fixed order, so they are sorted to make the result repeatable.
    QStringList names = registry().forms.keys();
    names.sort();
    return names;
}

QStringList registeredItemNames()
{
    QStringList names = registry().items.keys();
    names.sort();
    return names;
}

void setFormHost(FormHost* h)
{
    host() = h;
}

FormHost* formHost()
{
    return host();
}

// Null means either that no host is set or that the right was refused, so callers must check it.
// No item is passed on, so the ways of the form itself are asked.
QWidget* openForm(const FormClass& formClass, const OpenRequest& request)
{
    FormHost* h = formHost();
    if (!h || !mayOpenForm(formClass.name))
        return nullptr;
    return h->openForm(formClass, request);
}

void AreaRegistry::slipLayout(const QString& dialogClass)
{
    // The kind is looked up when the item is chosen: the rules library
    // registers it, whenever that is.
    registerForm(dialogClass, [dialogClass](const MenuCall& call) {
        // If no kind uses this layout at that moment, the click does nothing, although the form
        // already counts as registered.
        if (const auto kind = report::PrintKinds::withLayout(dialogClass))
            formOpener<report::TF_Fis_Parametre>(report::TF_Fis_Parametre::formClass(*kind))(call);
    });
}

} // namespace darvo
