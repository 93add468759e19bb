#include "stock/forms/Register.h"
#include "core/Hooks.h"

#include "stock/forms/StokListeEditoru.h"
#include "stock/forms/TF_Depo.h"
#include "stock/forms/TF_Kdv_Gruplar.h"
#include "db/Connection.h"
#include "stock/forms/TF_Fiyat_Eski.h"
#include "stock/forms/TF_Fiyat_Secim.h"
#include "stock/forms/TF_Stok_Arama.h"
#include "stock/forms/TF_Stok_Muadil_Secim.h"
#include "stock/forms/TF_Stok_PartiNo.h"
#include "stock/forms/TF_Stok_SeriNo.h"
#include "stock/SerialPicks.h"
#include "stock/forms/TF_StokFiyatMiktarDuzenle.h"
#include "stock/forms/StockDialogs.h"
#include "stock/forms/TF_Stok.h"
#include "stock/forms/TF_Ortalama_Maliyet_Hesapla.h"
#include "stock/forms/TF_Stok_Fis_Kriter.h"
#include "stock/forms/TF_Stok_Kriter_2.h"
#include "stock/forms/TF_Stok_Aktarim_Fisleri.h"
#include "stock/forms/TF_Stok_Sayim.h"
#include "stock/forms/StokFisFormu.h"
#include "stock/forms/StokFisListeFormu.h"
#include "stock/forms/StokHareketKriterleri.h"
#include "stock/StokYardimcilari.h"
#include "ui/AreaRegistry.h"
#include "accounts/AccountPicks.h"

#include <QApplication>

namespace darvo {

namespace {

// The account card's "Giriş" and "Çıkış": the slips of the card's account in
// their list, modally; the chosen slip opens in its window (`fisFormu`).
template <class Liste>
FormOpener fisListesiAcici(const QString& fisFormu)
{
    return [fisFormu](const MenuCall& call) {
        FormHost* host = formHost();
        Liste liste(call.key, host ? host->dialogParent() : nullptr);
        dressDialog(liste, call);
        liste.exec();
        const QString no = liste.secilen();
        if (no.isEmpty())
            return;
        if (const FormOpener ac = formOpenerOf(fisFormu))
            ac(MenuCall{.formClass = fisFormu, .key = no});
    };
}

} // namespace

void registerStockArea(AreaRegistry& area)
{
    // ---- definition lists ----
    area.form<TF_Stok_Gruplari>(QStringLiteral("TF_Stok_Gruplari"));
    area.form<TF_Uretici_Firma>(QStringLiteral("TF_Uretici_Firma"));
    area.form<TF_Depo>(QStringLiteral("TF_Depo"));
    area.form<TF_Kdv_Gruplar>(QStringLiteral("TF_Kdv_Gruplar"));
    area.form<TF_Stok_Raf>(QStringLiteral("TF_Stok_Raf"));
    area.form<TF_Stok_Birimleri>(QStringLiteral("TF_Stok_Birimleri"));

    // ---- slips without a counterparty ----
    area.form<TF_Stok_Depo_Aktarim>(QStringLiteral("TF_Stok_Depo_Aktarim"));
    area.form<TF_Stok_Zai>(QStringLiteral("TF_Stok_Zai"));
    area.form<TF_Stok_Sarf>(QStringLiteral("TF_Stok_Sarf"));
    area.form<TF_Stok_Sair>(QStringLiteral("TF_Stok_Sair"));
    // ---- stock slips ----
    area.form<TF_Stok_Giris_Fisleri>(QStringLiteral("TF_Stok_Giris_Fisleri"));
    area.form<TF_Stok_Cikis_Fisleri>(QStringLiteral("TF_Stok_Cikis_Fisleri"));
    area.form(QStringLiteral("TF_Stok_Giris_Fisleri_Liste"),
              fisListesiAcici<TF_Stok_Giris_Fisleri_Liste>(QStringLiteral("TF_Stok_Giris_Fisleri")));
    area.form(QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"),
              fisListesiAcici<TF_Stok_Cikis_Fisleri_Liste>(QStringLiteral("TF_Stok_Cikis_Fisleri")));

    // ---- pickers ----
    // Each opening makes a fresh window, shows it modally, takes its choice
    // and frees it.
    area.picker<stock::StockPicker>([](const stock::StockPickerArgs& args) {
        stock::TF_Stok_Arama picker(Connection::main(), args.aramaDepo, QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
    // The current-account card's special prices pick a stock with its sales price.
    area.picker<PricedStockPicker>([](const NoPickerArgs&) -> std::optional<PricedStockChoice> {
        const auto secim = Pickers::pick<stock::StockPicker>();
        if (!secim || secim->satirlar.empty())
            return std::nullopt;
        const stock::SecilenStok& s = secim->ilk();
        return PricedStockChoice{s.STOKKODU, s.STOKAD, QVariant::fromValue(s.SATISFIYATI)};
    });
    area.picker<stock::LotPicker>([](const stock::LotPickerArgs& args) -> std::optional<QString> {
        stock::TF_Stok_PartiNo_Listesi list(Connection::main(), args.stokKodu,
                                            args.tipi == 2 ? stock::PartiModu::Cikis : stock::PartiModu::Giris,
                                            QApplication::activeWindow());
        list.exec();
        if (list.secilen().isEmpty())
            return std::nullopt;
        return list.secilen();
    });
    area.picker<stock::EquivalentPicker>([](const stock::EquivalentPickerArgs& args) {
        stock::TF_Stok_Muadil_Secim chooser(Connection::main(), args.kod, args.ad, QApplication::activeWindow());
        chooser.exec();
        return chooser.secim();
    });
    area.picker<stock::PricePicker>([](const stock::PricePickerArgs& args) {
        stock::TF_Fiyat_Secim chooser(Connection::main(), args.stokKodu, QApplication::activeWindow());
        chooser.exec();
        return chooser.secim();
    });
    area.picker<stock::PriceHistoryPicker>([](const stock::PriceHistoryArgs& a) {
        stock::TF_Fiyat_Eski history(Connection::main(), a.stokKodu, a.stokAdi, a.cariKod, a.cariAdi,
                                     QApplication::activeWindow());
        history.exec();
        return std::optional<bool>(true);
    });
    area.picker<stock::BulkLineEditPicker>([](const stock::SatirDuzenleme& satir) -> std::optional<stock::SatirDuzenleme> {
        stock::TF_StokFiyatMiktarDuzenle d(satir, QApplication::activeWindow());
        d.exec(); // closing it any way keeps what the boxes hold
        return d.sonuc();
    });

    // A short stock's "Üretim yapmak istermisiniz?" opens a new production
    // slip once that form is part of the program: a new slip, filled in at
    // once (its number 1, OtomatikDoldur), the recipe asked.
    Hooks::provide<stock::UretimFisiAcici>([] {
        const FormOpener open = formOpenerOf(QStringLiteral("TF_Uretim_Fisi"));
        if (open)
            open(MenuCall{.formClass = QStringLiteral("TF_Uretim_Fisi"), .flag = QStringLiteral("YeniFisAc"),
                          .number = 1, .paramName = QStringLiteral("OtomatikDoldur")});
        return bool(open);
    });

    area.picker<stock::SerialPicker>([](const stock::SerialPickerArgs& args) {
        stock::TF_Stok_SeriNo d(Connection::main(), args.satir(), QApplication::activeWindow());
        d.exec();
        return d.secim();
    });

    // ---- stock counts ----
    area.form<TF_Stok_Sayim>(QStringLiteral("TF_Stok_Sayim"));

    // ---- dialogs: opening balance, bulk price change, quick definition ----
    stock::registerDialogs(area);
    area.form<TF_Stok>(QStringLiteral("TF_Stok"));
    area.slipLayout(QStringLiteral("TF_Stok_Fisi_Dokum_Parameter"));

    // ---- stock movement and profit reports ----
    area.form(QStringLiteral("TF_Stok_Kriter"), &stokKriterAc);
    area.form(QStringLiteral("TF_Stok_Kriter_3"), &stokKriter3Ac);
    area.form(QStringLiteral("TF_Stok_Kriter_4"), &stokKriter4Ac);
    // ---- cost and average runs ----
    area.dialog<TF_Ortalama_Hesapla>(QStringLiteral("TF_Ortalama_Hesapla"));
    area.form(QStringLiteral("TF_Ortalama_Maliyet_Hesapla"), [](const MenuCall& call) {
        FormHost* host = formHost();
        TF_Ortalama_Maliyet_Hesapla d(call.number.value_or(1), Connection::main(),
                                      host ? host->dialogParent() : nullptr);
        dressDialog(d, call);
        d.exec();
    });
    // Opened by no menu item.
    area.dialog<TF_SonAlis_Maliyet_Hesapla>(QStringLiteral("TF_SonAlis_Maliyet_Hesapla"));

    // ---- stock slip list reports ----
    area.form(QStringLiteral("TF_Stok_Fis_Kriter"), &stokFisKriterAc);

    // ---- stock list and valuation reports ----
    // TF_Stok_Kriter_2 by the request's RaporTipi; the production kinds (11,
    // 12) open from their own menu items, the count sheet (2) elsewhere.
    area.form(QStringLiteral("TF_Stok_Kriter_2"), &stokKriter2Ac);
}

} // namespace darvo
