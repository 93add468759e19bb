#include "invoices/forms/Register.h"

#include "db/Connection.h"
#include "invoices/InvoicePicks.h"
#include "invoices/StokFisAktarimi.h"
#include "invoices/forms/TF_FaturalastirmaOnay.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "invoices/forms/TF_Fatura_Dokum.h"
#include "invoices/forms/TF_Fatura_Import.h"
#include "invoices/forms/TF_Fatura_Paket.h"
#include "invoices/forms/TF_Fatura_Alis_Liste.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "invoices/forms/TF_Fatura_Satis_Barkot.h"
#include "invoices/forms/TF_Fatura_Satis_parakende.h"
#include "invoices/forms/TF_Fatura_parakende_ayarlar.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"
#include "invoices/forms/TF_Fatura_paket_Arama.h"
#include "invoices/forms/TF_Tefkifat_Tanimim.h"
#include "invoices/FaturaRaporDokumleri.h"
#include "invoices/forms/TF_Fatura_Kriter.h"
#include "invoices/forms/TF_Fatura_Kriter_1.h"
#include "invoices/forms/TF_Stok_Otv_Kriter.h"
#include "ui/ErrorReporting.h"
#include "ui/report/TF_Yazdir.h"
#include "stock/StockPicks.h"
#include "ui/AreaRegistry.h"
#include "ui/WidgetUserPort.h"

#include <QApplication>

namespace darvo {

void registerInvoicesArea(AreaRegistry& area)
{
    // ---- documents ----
    // The invoice takes the whole frame: its lines are wide.
    area.form(QStringLiteral("TF_Fatura_Satis"), fullFrameOpener<TF_Fatura_Satis>());
    area.form(QStringLiteral("TF_Fatura_Alis"), fullFrameOpener<TF_Fatura_Alis>());
    // The counter screens take the whole frame.
    area.form(QStringLiteral("TF_Fatura_Satis_Barkot"), fullFrameOpener<TF_Fatura_Satis_Barkot>());
    area.form(QStringLiteral("TF_Fatura_Satis_parakende"), fullFrameOpener<TF_Fatura_Satis_parakende>());

    // ---- lists ----
    // Opened as windows of their own by the account card, whose code is the
    // request's key; the invoice forms open them modally themselves (F10).
    area.form<TF_Fatura_Satis_Liste>(QStringLiteral("TF_Fatura_Satis_Liste"));
    area.form<TF_Fatura_Alis_Liste>(QStringLiteral("TF_Fatura_Alis_Liste"));
    // The worksheet's columns are many: the import takes the whole frame.
    area.form(QStringLiteral("TF_Fatura_Import"), fullFrameOpener<TF_Fatura_Import>());

    // ---- definitions ----
    // The layout's grids are wide: the designer takes the whole frame.
    area.form(QStringLiteral("TF_Fatura_Dokum"), fullFrameOpener<TF_Fatura_Dokum>());
    area.form<TF_Tefkifat_Tanimim>(QStringLiteral("TF_Tefkifat_Tanimim"));
    area.form<TF_Fatura_parakende_ayarlar>(QStringLiteral("TF_Fatura_parakende_ayarlar"));
    // The package lines are wide: the editor takes the whole frame.
    area.form(QStringLiteral("TF_Fatura_Paket"), fullFrameOpener<TF_Fatura_Paket>());

    // ---- invoice reports ----
    // The criteria windows: the menu's number is the report.
    area.form(QStringLiteral("TF_Fatura_Kriter"), &faturaKriterAc);
    area.form(QStringLiteral("TF_Fatura_Kriter_1"), &faturaKriter1Ac);
    registerReport(stokOtvKriterRaporu());
    // The monthly analyses print what their caller wrote into the main
    // connection's TEMP: the VAT status; the profitability (number 1, or
    // none) or the firm's position (2), under the caller's caption.
    area.form(QStringLiteral("TF_fatura_Durum_Raporu"), [](const MenuCall&) {
        runAction([] { report::Yazdir(invoices::faturaDurumRaporu(Connection::main()), QApplication::activeWindow()); });
    });
    area.form(QStringLiteral("TF_Aylara_Gore_Satis_Raporu"), [](const MenuCall& call) {
        runAction([&call] {
            const QSqlDatabase db = Connection::main();
            report::Yazdir(call.number.value_or(1) == 2 ? invoices::aylaraGoreMaliDurumRaporu(db, call.caption)
                                                        : invoices::aylaraGoreSatisRaporu(db, call.caption),
                           QApplication::activeWindow());
        });
    });

    // ---- pickers ----
    // Each opening makes a fresh window, shows it modally, takes its choice
    // and frees it.
    // F7 of a stock entry or exit slip: the invoice made of it is opened
    // in its window.
    area.picker<stock::SlipInvoicing>([](const stock::SlipInvoicingArgs& a) -> std::optional<qint64> {
        WidgetUserPort port(QApplication::activeWindow());
        const auto fatura = invoices::stokFisindenFatura(Connection::main(), a.fis, port);
        if (!fatura)
            return std::nullopt;
        const OpenRequest istek{.key = QString::number(*fatura)};
        QWidget* form = a.tip == 1
            ? openForm(FormClass::of<TF_Fatura_Alis>(), istek)
            : openForm(FormClass::of<TF_Fatura_Satis>(), istek);
        maximiseForm(form);
        return fatura;
    });
    area.picker<invoices::InvoiceConfirmation>([](const invoices::FaturaOnayi& oneri) {
        return TF_FaturalastirmaOnay::sor(oneri, QApplication::activeWindow());
    });
    area.picker<invoices::PackagePicker>([](const NoPickerArgs&) {
        TF_Fatura_paket_Arama picker(Connection::main(), QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
}

} // namespace darvo
