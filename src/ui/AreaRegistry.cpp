#include "ui/AreaRegistry.h"

#include "ui/report/FisParametreDialogs.h"

#include <QHash>

namespace darvo {

namespace {

struct MenuRegistry {
    QHash<QString, FormOpener> forms;
    QHash<QString, std::function<void()>> items;
};

MenuRegistry& registry()
{
    static MenuRegistry r;
    return r;
}

FormHost*& host()
{
    static FormHost* h = nullptr;
    return h;
}

} // namespace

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

QStringList registeredFormClasses()
{
    QStringList out(registry().forms.keyBegin(), registry().forms.keyEnd());
    out.sort();
    return out;
}

bool isItemRegistered(const QString& itemName)
{
    return registry().items.contains(itemName);
}

FormOpener formOpenerOf(const QString& formClass)
{
    return registry().forms.value(formClass);
}

std::function<void()> itemActionOf(const QString& itemName)
{
    return registry().items.value(itemName);
}

void clearMenuRegistry()
{
    registry().forms.clear();
    registry().items.clear();
    emit MenuRegistryEvents::instance().changed();
}

void setFormHost(FormHost* h)
{
    host() = h;
}

FormHost* formHost()
{
    return host();
}

QWidget* openForm(const FormClass& formClass, const OpenRequest& request)
{
    FormHost* h = formHost();
    return h ? h->openForm(formClass, request) : nullptr;
}

void AreaRegistry::slipLayout(const QString& dialogClass)
{
    // The kind is looked up when the item is chosen: the rules library
    // registers it, whenever that is.
    registerForm(dialogClass, [dialogClass](const MenuCall& call) {
        if (const auto kind = report::PrintKinds::withLayout(dialogClass))
            formOpener<report::TF_Fis_Parametre>(report::TF_Fis_Parametre::formClass(*kind))(call);
    });
}

} // namespace darvo
