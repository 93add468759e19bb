#pragma once
// What the sales and purchase order windows (TF_Siparis_Satis,
// TF_Siparis_Alis) call and other parts of the dispatch area provide from
// their own registration (core/Hooks.h): the order made into an invoice
// (F7), the order lists (F10), the print-outs (F9, "Sipariş Dök", the quote
// print-outs). A hook nobody provided is an empty function; the window then
// says the action is not in the program.
//
//   Hooks::provide<SiparisFaturayaAktar>([](int tip, qint64 siparis, QWidget* ebeveyn) { ...; return true; });
//   if (const auto f = Hooks::get<SiparisFaturayaAktar>()) f(2, anahtar, this);
//
// `tip` is SIPARIS_FIS.TIP (1 purchase, 2 sales), `siparis` its INDEXNO.

#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

namespace darvo {

// F7: the order made into an invoice of its kind (the confirmation
// TF_FaturalastirmaOnay, the transfer in one transaction, the invoice opened
// in its window). True when an invoice was written: the order window reads
// the order again (its deliveries moved).
struct SiparisFaturayaAktar {
    using Function = std::function<bool(int tip, qint64 siparis, QWidget* ebeveyn)>;
};

// F10 outside the price column: the order list of the kind
// (TF_Siparis_Satis_Liste, TF_Siparis_Alis_Liste) as a picker; the INDEXNO
// of the order chosen, empty when the list was closed without a choice.
struct SiparisListesi {
    using Function = std::function<std::optional<qint64>(int tip, QWidget* ebeveyn)>;
};

// F9 of the sales order: the order print-out TF_Siparis_Dokum, previewed.
struct SiparisDokumu {
    using Function = std::function<void(qint64 siparis, QWidget* ebeveyn)>;
};

// "Sipariş Dök" of the sales order and F9 of the purchase order: the order
// printed through the user's design of print kind 3 ("Siparis.FR3").
struct SiparisSablonDokumu {
    using Function = std::function<void(qint64 siparis, QWidget* ebeveyn)>;
};

// The sales order's quote print-outs (TF_Stok_Teklif_Dokum).
enum class TeklifDokumu {
    TeklifMektubu = 1, // "Teklif Mektubu Yaz": TF_Aciklama, "Başlık Yazılsınmı?", the letter
    SiparisTeklif = 2, // "Sipariş Teklif Döküm": "MAL SATIŞ SİPARİŞ FORMU (TEKLİF)"
    SiparisFormu = 3,  // "Sipariş Formu Dök": "SİPARİŞ TEKLİF "
};
struct SiparisTeklifDokumu {
    using Function = std::function<void(TeklifDokumu rapor, qint64 siparis, QWidget* ebeveyn)>;
};

} // namespace darvo
