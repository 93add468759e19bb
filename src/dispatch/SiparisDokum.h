#pragma once
// The order's print-outs, without a window:
//   - the order print-out (F9 of the sales order, TF_Siparis_Dokum): the
//     firm's lines, "Satış Sipariş Fişi" or "Alış Sipariş Fişi", the
//     customer with the address the card chooses, the lines with their
//     amounts in the line's currency and in lira, the totals and the
//     currency block;
//   - the three of TF_Stok_Teklif_Dokum: the quote letter ("TEKLİF
//     MEKTUBU", the user's text, the firm's lines only when asked for), the
//     quote print-out ("MAL SATIŞ SİPARİŞ FORMU (TEKLİF)") and the
//     order-form print-out ("SİPARİŞ TEKLİF ");
//   - the design file print of kind 3 ("Sipariş Dök", F9 of the purchase
//     order): "Siparis.FR3" or the user's USERS.SIPARIS_DOSYASI, a template
//     over VW_SIPARIS_BASLIK and VW_SIPARIS_HAREKET.
// Every figure is the stored one: the lines' and the header's amounts as
// the database computed them; the lira amount of a line is its TOPLAMTUTAR
// times its PARAKUR.

#include "report/Report.h"
#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::dispatch {

// TF_Siparis_Dokum. Throws std::runtime_error when the order is gone.
report::Report siparisDokumu(const QSqlDatabase& db, qint64 indexNo);

// TF_Stok_Teklif_Dokum's first report: `metin` is the letter's body
// (TF_Aciklama), `baslik` the answer to "Başlık Yazılsınmı?".
report::Report teklifMektubu(const QSqlDatabase& db, qint64 indexNo, const QString& metin, bool baslik);
// Its second: "MAL SATIŞ SİPARİŞ FORMU (TEKLİF)".
report::Report siparisTeklifDokumu(const QSqlDatabase& db, qint64 indexNo);
// Its third: "SİPARİŞ TEKLİF ".
report::Report siparisFormuDokumu(const QSqlDatabase& db, qint64 indexNo);

// ---- the design file print, kind 3 ----

inline constexpr int SiparisDokumTuru = 3;

// "Sipariş No " + SIPNOSOL + "-" + SIPNOSAG: the print setup's title.
QString siparisDokumBasligi(const QSqlDatabase& db, qint64 indexNo);
QString siparisDosyasiYokMesaji();
// A design that is no template: the order prints through templates only.
QString siparisSablonDegilMesaji(const QString& dosya);

// The template's datasets: frxSirket (FIRMA), frxSiparisBaslik
// (VW_SIPARIS_BASLIK of the order) and frxSiparisDetay
// (VW_SIPARIS_HAREKET, its lines in order).
report::Bindings siparisSablonVerileri(const QSqlDatabase& db, qint64 indexNo);

enum class SiparisSablonSonucu {
    DosyaYok, // the design file is missing: told
    SablonDegil, // the file is no template (".FR3"): told, nothing printed
    Gosterildi, // the template was handed its datasets
};
// Prints order `indexNo` with the design file `dosya` (a full path): a
// missing file and a file that is no template are told through `port`;
// a template goes to `sablon` with the order's datasets.
SiparisSablonSonucu siparisSablonDokumu(const QSqlDatabase& db, qint64 indexNo, const QString& dosya, UserPort& port,
                                         const std::function<bool(const QString&, const report::Bindings&)>& sablon);

// Design kind 3 with its default template ("Siparis.FR3"); the user's own
// file comes from USERS.SIPARIS_DOSYASI.
void registerOrderPrintKinds();

} // namespace darvo::dispatch
