#include "portfolio/forms/Register.h"

#include "core/LoginSettings.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "portfolio/GirisTemizligi.h"
#include "portfolio/forms/BankadakiEvrakFormu.h"
#include "portfolio/forms/CekSenetFisFormu.h"
#include "portfolio/forms/CekSenetFisListesi.h"
#include "portfolio/forms/CekSenetRaporlari.h"
#include "portfolio/forms/EvrakGirisFormu.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "portfolio/forms/PortfoySecimFormu.h"
#include "portfolio/forms/TF_Cek_FirmaCeki_Toplu.h"
#include "portfolio/forms/TF_Cek_Senet_Hareket_Tipleri.h"
#include "portfolio/forms/TF_Cek_Senet_Listeleme.h"
#include "portfolio/forms/TF_Taksit.h"
#include "ui/AreaRegistry.h"
#include "accounts/AccountSlipPicks.h"
#include "portfolio/PortfolioPicks.h"

#include <QApplication>

namespace darvo {

namespace {

// A dialog that writes a run of items (the planner, the firm-cheque run):
// how many it wrote; nothing when it wrote none.
template <class Dialog, class Args>
std::optional<int> yazilanlar(const Args& args)
{
    Dialog dialog(Connection::main(), args, QApplication::activeWindow());
    dialog.exec();
    if (dialog.yazilan() == 0)
        return std::nullopt;
    return dialog.yazilan();
}

} // namespace

void registerPortfolioArea(AreaRegistry& area)
{
    // After every login: the endorsed items' risk flag and the abandoned
    // entries (portfolio/GirisTemizligi.h).
    static const bool housekeeping = [] {
        addLoginHousekeeping([](const QSqlDatabase& db, int cekGunu, int senetGunu) {
            portfolio::GirisTemizligi(db).calistir(cekGunu, senetGunu);
        });
        return true;
    }();
    (void)housekeeping;

    // ---- pickers and dialogs: each opening makes a fresh window ----
    area.picker<ReceivedItemEntry>([](const ReceivedItemEntry::Args& args) -> std::optional<GirilenCekSenet> {
        EvrakGirisFormu dialog(Connection::main(), args, QApplication::activeWindow());
        dialog.exec();
        return dialog.sonuc();
    });
    area.picker<InstalmentPlanner>(&yazilanlar<TF_Taksit, InstalmentPlanner::Args>);
    area.picker<PortfolioItemPicker>([](const PortfolioItemPicker::Args& args) -> std::optional<QList<SecilenEvrak>> {
        // A payment line on another account than the portfolio pays with a
        // firm item at once: the list is not shown.
        if (args.firmaEvrakiHemen
            && (args.uye == PortfolioItemPicker::Uye::CeklerCirolama
                || args.uye == PortfolioItemPicker::Uye::SenetlerCirolama)) {
            const auto evrak = firmaEvrakiOlustur(Connection::main(), args, QApplication::activeWindow());
            if (!evrak)
                return std::nullopt;
            return QList<SecilenEvrak>{*evrak};
        }
        PortfoySecimFormu picker(Connection::main(), args, QApplication::activeWindow());
        picker.setWindowFlag(Qt::WindowStaysOnTopHint, args.uye != PortfolioItemPicker::Uye::CekSecim);
        return picker.pick();
    });
    area.picker<FirmChequeBatch>(&yazilanlar<TF_Cek_FirmaCeki_Toplu, FirmChequeBatch::Args>);
    area.picker<ChequeNoteOperationType>(
        [](const ChequeNoteOperationType::Args& args) -> std::optional<ChequeNoteOperationType::Result> {
            TF_Cek_Senet_Hareket_Tipleri popup(Connection::main(), args, QApplication::activeWindow());
            popup.exec();
            return popup.secim();
        });
    area.slipLayout(QStringLiteral("TF_CekSenet_Parametre"));

    // ---- the cheque and note operation slips and their finders ----
    // Each takes the whole frame.
    area.form(QStringLiteral("TF_Cek_senet"), fullFrameOpener<TF_Cek_senet>());
    area.form(QStringLiteral("TF_Cek_senet_Toplu"), fullFrameOpener<TF_Cek_senet_Toplu>());
    area.form(QStringLiteral("TF_Banka_Cek_senet"), fullFrameOpener<TF_Banka_Cek_senet>());
    // The finders are modal; a slip chosen in one is shown in its window.
    using portfolio::CekSenetFisTuru;
    const QList<QPair<CekSenetFisTuru, QString>> slipFinders{
        {CekSenetFisTuru::Islem, QStringLiteral("TF_Cek_senet")},
        {CekSenetFisTuru::Toplu, QStringLiteral("TF_Cek_senet_Toplu")},
        {CekSenetFisTuru::Banka, QStringLiteral("TF_Banka_Cek_senet")}};
    for (const auto& [tur, slip] : slipFinders) {
        const QString finder = slip + QStringLiteral("_Liste");
        area.form(finder, [tur](const MenuCall&) { cekSenetFisListesiniAc(tur, QApplication::activeWindow()); });
        area.rightsAs(finder, slip);
    }
    // The cheque and note reports' criteria windows.
    registerCekSenetRaporlari(area);

    // ---- the listing and the items at a bank ----
    // The listing takes the whole frame; opened for an account, the
    // request's key is the account and its number the tab.
    area.form(QStringLiteral("TF_Cek_Senet_Listeleme"),
              fullFrameOpener<TF_Cek_Senet_Listeleme>(FormClass::of<TF_Cek_Senet_Listeleme>([](const OpenRequest&) {
                  return static_cast<QWidget*>(new TF_Cek_Senet_Listeleme(Connection::main()));
              })));
    // The bank card's lists: the bank's code is the request's key; each
    // opening makes a fresh window, shows it modally and frees it.
    const std::pair<const char*, portfolio::BankadakiEvrak> bankadakiler[] = {
        {"TF_Bankadaki_Cekler", portfolio::BankadakiEvrak::Cekler},
        {"TF_Bankadaki_Senetler", portfolio::BankadakiEvrak::Senetler},
        {"TF_Banka_Firma_Cekleri", portfolio::BankadakiEvrak::FirmaCekleri},
    };
    for (const auto& [sinif, tur] : bankadakiler) {
        area.form(QString::fromLatin1(sinif), [tur](const MenuCall& call) {
            BankadakiEvrakFormu pencere(Connection::main(), tur, call.key, QApplication::activeWindow());
            dressDialog(pencere, MenuCall{});
            pencere.exec();
        });
        area.rightsAs(QString::fromLatin1(sinif), QStringLiteral("TF_Bankalar"));
    }
}

} // namespace darvo
