#include "app/Areas.h"
#include "core/Hooks.h"

#include "accounts/AccountDocumentKinds.h"
#include "accounts/AccountLookups.h"
#include "admin/forms/Register.h"
#include "accounts/forms/Register.h"
#include "app/TF_Main.h"
#include "dispatch/DispatchDocumentKinds.h"
#include "dispatch/DispatchLookups.h"
#include "dispatch/forms/Register.h"
#include "edocs/EDocumentLookups.h"
#include "edocs/EDocumentRightsTables.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/SoapKayitDefteri.h"
#include "edocs/forms/Register.h"
#include "shell/ShellLookups.h"
#include "shell/ShellRightsTables.h"
#include "shell/forms/Register.h"
#include "invoices/InvoiceDocumentKinds.h"
#include "invoices/InvoiceLookups.h"
#include "invoices/forms/Register.h"
#include "personnel/PersonnelDocumentKinds.h"
#include "personnel/forms/Register.h"
#include "portfolio/PortfolioDocumentKinds.h"
#include "portfolio/forms/Register.h"
#include "production/ProductionDocumentKinds.h"
#include "production/forms/Register.h"
#include "restaurant/RestaurantDocumentKinds.h"
#include "restaurant/forms/Register.h"
#include "stock/StockDocumentKinds.h"
#include "stock/StockLookups.h"
#include "stock/forms/Register.h"
#include "treasury/TreasuryDocumentKinds.h"
#include "treasury/TreasuryLookups.h"
#include "treasury/forms/Register.h"
#include "ui/AreaRegistry.h"
#include "yearend/forms/Register.h"

#include <QTimer>

namespace darvo {

namespace {

// An area: the registration of its windows, and those of its rules library
// (the document kinds its movements open and their print kinds, and the
// tables its rights codes open in the database; the lookups of its tables),
// which run without windows too. An area without document kinds declares
// its rights' tables in their place.
struct Area {
    AreaRegistration forms;
    void (*documentKinds)();
    void (*lookups)();
};

// The areas in road order: an area registers after the areas it uses. A new
// area is one line here.
constexpr Area kAreas[] = {
    {registerShellArea, registerShellRightsTables, registerShellLookups},
    {registerAccountsArea, registerAccountsDocumentKinds, registerAccountsLookups},
    {registerStockArea, registerStockDocumentKinds, registerStockLookups},
    {registerInvoicesArea, registerInvoicesDocumentKinds, registerInvoicesLookups},
    {registerEdocsArea, registerEdocsRightsTables, registerEdocsLookups},
    {registerTreasuryArea, registerTreasuryDocumentKinds, registerTreasuryLookups},
    {registerPersonnelArea, registerPersonnelDocumentKinds, nullptr},
    {registerPortfolioArea, registerPortfolioDocumentKinds, nullptr},
    {registerDispatchArea, registerDispatchDocumentKinds, registerDispatchLookups},
    {registerRestaurantArea, registerRestaurantDocumentKinds, nullptr},
    {registerProductionArea, registerProductionDocumentKinds, nullptr},
    {registerAdminArea, nullptr, nullptr},
    {registerYearendArea, nullptr, nullptr},
};

// One of the rules library's registrations, of every area that has it, in
// road order.
void registerEach(void (*Area::*registration)())
{
    for (const Area& area : kAreas)
        if (area.*registration)
            (area.*registration)();
}

// The registrations outlive any one window: they reach the main window of
// the moment through F_Main.
class MainWindowHost : public FormHost {
public:
    QWidget* openForm(const FormClass& formClass, const OpenRequest& request) override
    {
        return F_Main ? F_Main->OpenForm(nullptr, formClass, request) : nullptr;
    }
    QWidget* dialogParent() override { return F_Main; }
    QColor formColour() const override { return F_Main ? F_Main->FormColor : QColor(); }
};

void installHost()
{
    static MainWindowHost host;
    setFormHost(&host);
    // Saving the e-document settings re-arms the automatic sending at once.
    Hooks::provide<edocs::OtomatikGonderimKurucu>([](int ms) {
        if (!F_Main)
            return;
        if (ms > 0)
            F_Main->FaturaGonder->start(ms);
        else
            F_Main->FaturaGonder->stop();
    });
}

} // namespace

void registerAreas(std::initializer_list<AreaRegistration> areas)
{
    installHost();
    AreaRegistry registry;
    for (AreaRegistration area : areas)
        area(registry);
}

void registerAreas()
{
    installHost();
    // The integrator's SOAP bindings register once, before the first window:
    // the binding in use first (edocs/BaglamaKayitlari.h).
    edocs::soap::kayitDefteri();
    registerLookups();
    registerDocumentKinds();
    AreaRegistry registry;
    for (const Area& area : kAreas)
        area.forms(registry);
}

void registerDocumentKinds()
{
    registerEach(&Area::documentKinds);
}

void registerLookups()
{
    registerEach(&Area::lookups);
}

} // namespace darvo
