#include "app/Areas.h"

#include "accounts/forms/Register.h"
#include "app/TF_Main.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/forms/Register.h"
#include "shell/forms/Register.h"
#include "invoices/forms/Register.h"
#include "personnel/forms/Register.h"
#include "portfolio/forms/Register.h"
#include "stock/forms/Register.h"
#include "treasury/forms/Register.h"
#include "ui/AreaRegistry.h"

#include <QTimer>

namespace darvo {

namespace {

// The areas in road order: an area registers after the areas it uses. A new
// area is one line here.
constexpr AreaRegistration kAreas[] = {
    registerShellArea,
    registerAccountsArea,
    registerStockArea,
    registerInvoicesArea,
    registerEdocsArea,
    registerTreasuryArea,
    registerPersonnelArea,
    registerPortfolioArea,
};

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

template <class Areas>
void registerEach(const Areas& areas)
{
    static MainWindowHost host;
    setFormHost(&host);
    // Saving the e-document settings re-arms the automatic sending at once.
    edocs::setOtomatikGonderimKurucu([](int ms) {
        if (!F_Main)
            return;
        if (ms > 0)
            F_Main->FaturaGonder->start(ms);
        else
            F_Main->FaturaGonder->stop();
    });
    AreaRegistry registry;
    for (AreaRegistration area : areas)
        area(registry);
}

} // namespace

void registerAreas(std::initializer_list<AreaRegistration> areas)
{
    registerEach(areas);
}

void registerAreas()
{
    registerEach(kAreas);
}

} // namespace darvo
