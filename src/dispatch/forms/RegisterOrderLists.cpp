/*
 * Registers the order print kinds and provides the hooks through which the order windows reach the
 * order lists, the print-outs and the quote reports without including those forms.
 */
#include "dispatch/forms/Register.h"

#include "core/Hooks.h"
#include "db/Connection.h"
#include "dispatch/SiparisDokum.h"
#include "dispatch/forms/DokumYazdir.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "dispatch/forms/TF_Siparis_Alis_Liste.h"
#include "dispatch/forms/TF_Siparis_Satis_Liste.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

void registerOrderLists(AreaRegistry&)
{
    // Design kind 3 with its default template.
    dispatch::registerOrderPrintKinds();
    // F10 of the order windows: the list of their kind as a picker.
    Hooks::provide<SiparisListesi>([](int tip, QWidget* ebeveyn) -> std::optional<qint64> {
        // A kind other than Alis opens the sales list. An empty result means that no order was
        // chosen.
        return tip == int(dispatch::Tip::Alis) ? TF_Siparis_Alis_Liste::sec(ebeveyn)
                                               : TF_Siparis_Satis_Liste::sec(ebeveyn);
    });
    Hooks::provide<SiparisDokumu>(
        [](qint64 siparis, QWidget* ebeveyn) { dispatch::siparisDokumuGoster(Connection::main(), siparis, ebeveyn); });
    Hooks::provide<SiparisSablonDokumu>([](qint64 siparis, QWidget* ebeveyn) {
        // The port lives on the stack for this one call, so nothing may keep a reference to it
        // afterwards.
        WidgetUserPort port(ebeveyn);
        dispatch::siparisSablonYazdir(Connection::main(), siparis, port, ebeveyn);
    });
    Hooks::provide<SiparisTeklifDokumu>([](TeklifDokumu rapor, qint64 siparis, QWidget* ebeveyn) {
        dispatch::teklifDokumuGoster(rapor, Connection::main(), siparis, ebeveyn);
    });
}

} // namespace darvo
