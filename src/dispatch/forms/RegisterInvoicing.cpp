#include "dispatch/forms/Register.h"

#include "core/Hooks.h"
#include "dispatch/forms/TF_Faturalastirma.h"
#include "dispatch/forms/TF_Irsaliye_Secim.h"
#include "invoices/forms/FaturaFormu.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerDispatchInvoicing(AreaRegistry& area)
{
    // "İrsaliyeyi Faturaya Aktar": a form of the main window's frame, the
    // whole of it (the notes over their lines).
    area.form(QStringLiteral("TF_Faturalastirma"), fullFrameOpener<TF_Faturalastirma>());
    // F8 of the sales and purchase invoice: the notes into that invoice.
    Hooks::provide<IrsaliyeAktarimi>([](qint64 fatura, const QString& cariKod, int tip, QWidget* ebeveyn) {
        TF_Irsaliye_Secim secim(fatura, cariKod, tip, ebeveyn);
        secim.exec();
        return secim.aktarilan();
    });
}

} // namespace darvo
