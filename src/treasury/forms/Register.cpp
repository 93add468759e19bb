#include "treasury/forms/Register.h"

#include "core/Pickers.h"
#include "db/Connection.h"
#include "treasury/forms/HesapAramaFormu.h"
#include "treasury/forms/BankaEvrakSecimFormu.h"
#include "treasury/forms/BekleyenVisaFormu.h"
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/BankaFisListesi.h"
#include "treasury/forms/KasaFisFormu.h"
#include "treasury/forms/HazineRaporlari.h"
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/TF_Kasa_Tanim.h"
#include "treasury/forms/TurListesiFormlari.h"
#include "treasury/forms/VisaFisFormu.h"
#include "treasury/forms/VisaFisListesi.h"
#include "ui/BelgeAcici.h"
#include "ui/AreaRegistry.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>

#include <memory>
#include <stdexcept>

namespace darvo {

void registerTreasuryArea(AreaRegistry& area)
{
    // ---- cards ----
    // Maximised as the bank and personnel cards are: the general movement
    // page's filters and list need the whole frame of a laptop screen.
    area.form(QStringLiteral("TF_Kasa_Tanim"),
              fullFrameOpener<TF_Kasa_Tanim>(FormClass::of<TF_Kasa_Tanim>([](const OpenRequest&) {
                  return static_cast<QWidget*>(new TF_Kasa_Tanim(Connection::main()));
              })));

    area.form(QStringLiteral("TF_Bankalar"),
              fullFrameOpener<TF_Bankalar>(FormClass::of<TF_Bankalar>([](const OpenRequest&) {
                  return static_cast<QWidget*>(new TF_Bankalar(Connection::main()));
              })));

    // ---- slips ----
    area.form<TF_Kasa_Giris_Fisi>(QStringLiteral("TF_Kasa_Giris_Fisi"), FormClass::of<TF_Kasa_Giris_Fisi>());
    area.form<TF_Kasa_Cikis_Fisi>(QStringLiteral("TF_Kasa_Cikis_Fisi"), FormClass::of<TF_Kasa_Cikis_Fisi>());
    area.form<TF_Banka_Giris_Fisi>(QStringLiteral("TF_Banka_Giris_Fisi"), FormClass::of<TF_Banka_Giris_Fisi>());
    area.form<TF_Banka_Cikis_Fisi>(QStringLiteral("TF_Banka_Cikis_Fisi"), FormClass::of<TF_Banka_Cikis_Fisi>());
    area.form<TF_Banka_Visa_Tahsil>(QStringLiteral("TF_Banka_Visa_Tahsil"), FormClass::of<TF_Banka_Visa_Tahsil>());
    area.form<TF_Banka_Firma_Visa_Odeme>(QStringLiteral("TF_Banka_Firma_Visa_Odeme"),
                                         FormClass::of<TF_Banka_Firma_Visa_Odeme>());
    // ---- lists and reports ----
    area.form<TF_Kasa_Tipleri>(QStringLiteral("TF_Kasa_Tipleri"), FormClass::of<TF_Kasa_Tipleri>([](const OpenRequest&) {
                                   return static_cast<QWidget*>(new TF_Kasa_Tipleri(Connection::main()));
                               }));
    area.report(kasaKriterRaporu());
    area.report(ozelHareketRaporu());
    area.report(bankaKriterRaporu());

    // ---- bank slip finders and criteria ----
    // The finders are modal; a slip chosen in one is shown in its slip
    // window, which F10 opened the finder from.
    area.form(QStringLiteral("TF_Banka_Giris_Fisi_Liste"), [](const MenuCall&) {
        bankaFisListesiniAc(treasury::BankaFisTuru::Giris, QApplication::activeWindow());
    });
    area.form(QStringLiteral("TF_Banka_Cikis_Fisi_Liste"), [](const MenuCall&) {
        bankaFisListesiniAc(treasury::BankaFisTuru::Cikis, QApplication::activeWindow());
    });
    area.rightsAs(QStringLiteral("TF_Banka_Giris_Fisi_Liste"), QStringLiteral("TF_Banka_Giris_Fisi"));
    area.rightsAs(QStringLiteral("TF_Banka_Cikis_Fisi_Liste"), QStringLiteral("TF_Banka_Cikis_Fisi"));
    area.report(bankaFisKriterRaporu());
    // The card settlement slips' finder, one window for both kinds (the
    // call's number, 2: the company-card payment slips); a slip chosen is
    // shown in its slip window.
    area.form(QStringLiteral("TF_Banka_Visa_Tahsil_L"), [](const MenuCall& call) {
        const auto tur = call.number.value_or(1) == 2 ? treasury::VisaFisTuru::FirmaOdeme
                                                      : treasury::VisaFisTuru::Tahsil;
        bulunanFisiAc(visaFisiBul(tur, QApplication::activeWindow()),
                      tur == treasury::VisaFisTuru::Tahsil ? QStringLiteral("TF_Banka_Visa_Tahsil")
                                                           : QStringLiteral("TF_Banka_Firma_Visa_Odeme"),
                      treasury::visaFisBasligi(tur));
    });
    area.rightsAs(QStringLiteral("TF_Banka_Visa_Tahsil_L"), QStringLiteral("TF_Banka_Visa_Tahsil"));

    // ---- pickers ----
    // Each opening makes a fresh window, shows it modally, takes its choice
    // and frees it.
    area.picker<CashBoxPicker>([](const CashBoxPicker::Args& args) -> std::optional<CashBoxPicker::Result> {
        TF_Kasa_Ara picker(Connection::main(), QApplication::activeWindow());
        // The kind chosen at opening; a kind given as the filter is fixed
        // (the invoice takes cash boxes only).
        treasury::HesapAramaKriteri sabit;
        if (args.tip >= 0)
            sabit.tip = args.tip;
        bool sayi = false;
        const int fixedKind = args.filtre.trimmed().toInt(&sayi);
        if (sayi)
            sabit.sabitTip = fixedKind;
        sabit.paraBirimi = args.paraBirimi;
        sabit.haricKod = args.haricKod;
        const auto& s = picker.secimYap(sabit);
        if (!s)
            return std::nullopt;
        return CashBoxPicker::Result{s->kod, s->tip, s->paraBirimi};
    });
    // The code-list editor of the bank, expense and service-income cards'
    // "..." buttons: the list is edited, nothing is chosen.
    area.picker<SpecialCodeList>([](const SpecialCodeList::Args& args) -> std::optional<QString> {
        if (!treasury::KodListesi::tablolar().contains(args.tableName.trimmed().toUpper()))
            throw std::invalid_argument(
                QStringLiteral("Kod listesi tanınmıyor: %1").arg(args.tableName).toStdString());
        TF_OzelKod::showModal(QApplication::activeWindow(), Connection::main(), args.tableName);
        return QString();
    });
    // HrktTipget: the line-kind popup of the current-account slips.
    area.picker<AccountLineKindPopup>([](const AccountLineKindPopup::Args& args) -> std::optional<QString> {
        TF_Cari_Hareket_Tipleri popup(Connection::main(), QApplication::activeWindow());
        popup.move(args.x, args.y);
        popup.exec();
        return popup.sonuc();
    });
    area.picker<BankPicker>([](const BankPicker::Args& args) -> std::optional<BankPicker::Result> {
        TF_Banka_Ara picker(Connection::main(), QApplication::activeWindow());
        treasury::HesapAramaKriteri sabit;
        sabit.sadeceVisa = args.sadeceVisa;
        sabit.sadeceFirmaVisa = args.sadeceFirmaVisa;
        const auto& s = picker.secimYap(sabit);
        if (!s)
            return std::nullopt;
        return BankPicker::Result{s->kod, s->aciklama};
    });
    area.picker<CardAccountPicker>([](const CardAccountPicker::Args& args) -> std::optional<CardAccountPicker::Result> {
        std::unique_ptr<KartHesabiAramaFormu> picker;
        if (args.firma)
            picker = std::make_unique<TF_Firma_Visa_Arama>(Connection::main(), QApplication::activeWindow());
        else
            picker = std::make_unique<TF_Visa_Arama>(Connection::main(), QApplication::activeWindow());
        const auto& s = picker->secimYap();
        if (!s || s->kod.isEmpty())
            return std::nullopt;
        return CardAccountPicker::Result{s->kod, s->aciklama};
    });
    // The cheques and notes lodged at a bank, for the bank exit slip's lines.
    area.picker<LodgedItemPicker>(&BankaEvrakSecimFormu::sec);
    // The card items waiting at an account, for the card settlement slips.
    area.picker<PendingCardPicker>(&BekleyenVisaFormu::sec);

    // ---- the slips' text layouts ----
    area.slipLayout(QStringLiteral("TF_Kasa_Fisi_Parametre"));
    area.slipLayout(QStringLiteral("TF_Banka_Fis_Parametre"));
}

} // namespace darvo
