#include "dispatch/forms/Register.h"

#include "core/Hooks.h"
#include "db/Connection.h"
#include "dispatch/SiparisAktarimi.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "dispatch/forms/TF_Siparis_Aktar_StokFisi.h"
#include "dispatch/forms/TF_Siparis_Secim.h"
#include "invoices/forms/FaturaFormu.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "stock/forms/StokFisFormu.h"
#include "ui/AreaRegistry.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

void registerOrderTransfers(AreaRegistry&)
{
    // F7 of the sales and purchase order: a new invoice of the order, opened
    // in its window as the stock slip's F7 opens its invoice.
    Hooks::provide<SiparisFaturayaAktar>([](int tip, qint64 siparis, QWidget* ebeveyn) {
        WidgetUserPort port(ebeveyn);
        const auto fatura = dispatch::siparisiFaturalastir(Connection::main(), siparis, port);
        if (!fatura)
            return false;
        const OpenRequest istek{.key = QString::number(*fatura)};
        QWidget* form = tip == 1 ? openForm(FormClass::of<TF_Fatura_Alis>(), istek)
                                 : openForm(FormClass::of<TF_Fatura_Satis>(), istek);
        maximiseForm(form);
        return true;
    });
    // Ctrl+F8 of the invoices: open order lines into the invoice.
    Hooks::provide<SiparisAktarimi>([](qint64 fatura, const QString& cariKod, int tip, QWidget* ebeveyn) {
        TF_Siparis_Secim secim(fatura, cariKod, tip, false, ebeveyn);
        secim.exec();
        return secim.aktarilan();
    });
    // Ctrl+F8 of the stock entry and exit slips.
    Hooks::provide<SiparisStokFisineAktarimi>([](qint64 fis, const QString& cariKod, int tip, QWidget* ebeveyn) {
        TF_Siparis_Aktar_StokFisi secim(fis, cariKod, tip, ebeveyn);
        secim.exec();
        return secim.aktarilan();
    });
}

} // namespace darvo
