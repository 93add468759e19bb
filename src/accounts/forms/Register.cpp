#include "accounts/forms/Register.h"
#include "accounts/forms/CariAnalizleri.h"
#include "accounts/forms/GiderGelirKriter.h"

#include "accounts/CariBordroEslestirme.h"
#include "accounts/CariDevir.h"
#include "accounts/forms/AccountPickers.h"
#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/CariBordroYazdir.h"
#include "accounts/forms/KartTaksitFormu.h"
#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Cari_Bilgi.h"
#include "accounts/forms/TF_Cari_Bordro_Kriter.h"
#include "accounts/forms/TF_Cari_Kriter3.h"
#include "accounts/forms/TF_Cari_Kriter4.h"
#include "accounts/forms/TF_Cari_Kirter1.h"
#include "accounts/forms/TF_Cari_Kirter2.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_Il_Ilce.h"
#include "accounts/forms/TF_SHG_Fisi.h"
#include "accounts/forms/TF_Serbest_Rapor.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "accounts/forms/TF_Sorumluluk_Merkezi_Kriter.h"
#include "accounts/forms/TF_Sorumluluk_merkezi.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>

#include <memory>

namespace darvo {

void registerAccountsArea(AreaRegistry& area)
{
    // ---- current accounts ----
    // The account window takes the whole frame: its card, movements and
    // lists need the room.
    area.form(QStringLiteral("TF_Cari"), fullFrameOpener<TF_Cari>());
    area.form<TF_Il_Ilce>(QStringLiteral("TF_Il_Ilce"));
    area.form<TF_Cari_Giris_Fis>(QStringLiteral("TF_Cari_Giris_Fis"));
    area.form<TF_Cari_Cikis_Fisi>(QStringLiteral("TF_Cari_Cikis_Fisi"));
    area.slipLayout(QStringLiteral("TF_Cari_Fis_Parametre"));
    // The slips' "Cari Bilgi (F4)": the request's key is the account.
    area.form<TF_Cari_Bilgi>(QStringLiteral("TF_Cari_Bilgi"), FormClass::of<TF_Cari_Bilgi>([](const OpenRequest&) {
                                 return static_cast<QWidget*>(new TF_Cari_Bilgi(Connection::main()));
                             }));

    // ---- expenses and service income ----
    // The expense and income cards and slips take the whole frame, the
    // slips from the menu and from a movement alike.
    area.form(QStringLiteral("TF_Genel_Giderler_Tanim"), fullFrameOpener<TF_Genel_Giderler_Tanim>());
    area.form(QStringLiteral("TF_Servis_Hizmet_Gelir"), fullFrameOpener<TF_Servis_Hizmet_Gelir>());
    area.form(QStringLiteral("TF_Genel_Gider"), fullFrameOpener<TF_Genel_Gider>());
    area.form(QStringLiteral("TF_SHG_Fisi"), fullFrameOpener<TF_SHG_Fisi>());

    // ---- pickers ----
    accounts::registerPickers(area);

    // The opening-balance change undoes and redoes the collection slips'
    // matching around its write.
    CariDevir::setEslestirme(CariBordroEslestirme::kurulum());
    // F8 of the collection and payment slips: a fresh dialog each time.
    area.picker<CardInstalments>([](const CardInstalments::Args& args) -> std::optional<int> {
        std::unique_ptr<KartTaksitFormu> dialog;
        if (args.firma)
            dialog = std::make_unique<TF_Firma_Visa_Coklu>(Connection::main(), args, QApplication::activeWindow());
        else
            dialog = std::make_unique<TF_Visa_Coklu>(Connection::main(), args, QApplication::activeWindow());
        dialog->exec();
        if (dialog->yazilan() == 0)
            return std::nullopt;
        return dialog->yazilan();
    });
    // F9 and the template buttons of the slips.
    area.picker<AccountSlipPrint>([](const AccountSlipPrint::Args& args) -> std::optional<bool> {
        return accounts::cariBordroYazdir(Connection::main(), args, QApplication::activeWindow());
    });
    // ---- the cash-position and dormant-customer analyses ----
    area.item(QStringLiteral("NakitDurumveTahsilatdemeAnaliz1"), [] { CariAnalizAkisi::program().nakitDurumAnalizi(); });
    area.item(QStringLiteral("DuraganCariAlRaporu1"), [] { CariAnalizAkisi::program().duraganCariRaporu(); });
    // ---- expense and service movement reports: each window keeps its last choices ----
    area.report(ggKriterRaporu(GGTur::Gider));
    area.report(ggKriterRaporu(GGTur::Gelir));

    // ---- slip, profit and activity reports ----
    area.form(QStringLiteral("TF_Cari_Bordro_Kriter"), &cariBordroKriterAc);
    area.form(QStringLiteral("TF_Cari_Kriter3"), &cariKriter3Ac);
    area.form(QStringLiteral("TF_Cari_Kriter4"), &cariKriter4Ac);

    // ---- account lists, balances and letters ----
    // TF_Cari_Kirter1 by the request's RaporTipi, the card's account preselected.
    area.form(QStringLiteral("TF_Cari_Kirter1"), &cariKirter1Ac);

    // ---- movement, status, VAT-detail, turnover and Form Bs reports ----
    // TF_Cari_Kirter2 by the request's RaporTipi (0 to 4).
    area.form(QStringLiteral("TF_Cari_Kirter2"), &cariKirter2Ac);

    // ---- free report ----
    area.form(QStringLiteral("TF_Serbest_Rapor"), fullFrameOpener<TF_Serbest_Rapor>());
    // ---- responsibility centres ----
    area.form<TF_Sorumluluk_merkezi>(QStringLiteral("TF_Sorumluluk_merkezi"));
    // RaporTipi 1 the detailed analysis, 2 the summary.
    area.form(QStringLiteral("TF_Sorumluluk_Merkezi_Kriter"), &sorumlulukMerkeziKriterAc);
}

} // namespace darvo
