#pragma once
// The print-outs of the current-account card: the account statements of the
// movement page (general, detailed, in the account's own currency), the
// account list and the general movement lists. Each prints the rows of the
// grid it belongs to (the grid's dataset), so a print never shows other
// rows than the screen.
//
// The opening text of a statement with the date limit is the account's
// balance before the first date ("0.00(A)" when there is none: a zero
// balance prints as creditor on the statement, as it always did); without
// the limit the period and opening texts are blank. On the own-currency
// statement the opening comes from the first row listed: its running
// balance less its own amount.

#include "accounts/CariHareketleri.h"
#include "accounts/CariListesi.h"
#include "report/Report.h"
#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

class Dataset;

struct EkstreBasligi {
    QString donem;  // "dd/mm/yyyy - dd/mm/yyyy tarihler arası cari hareketleri", or blank
    QString acilis; // the opening balance text, or blank
};

// The period and opening texts of a statement over the general movements.
EkstreBasligi ekstreBasligi(const QSqlDatabase& db, const QString& cariKod, const CariHareketKriteri& k);
// The own-currency statement's opening text from its first row.
QString kurluAcilisMetni(const Dataset& satirlar);

// The account's lines of the statement header (name, contact, phone, address,
// risk, balance), read from CARI_BASLIK.
struct EkstreCarisi {
    QString kod, ad, yetkili, telefon, adres;
    Decimal risk, bakiye, toplamBorc, toplamAlacak;
    QVariant ortGun, borcOrtGun;
    static EkstreCarisi oku(const QSqlDatabase& db, const QString& cariKod);
};

// "CARİ HAREKET EKSTRESİ" (TF_Cari_hareket_Dokum) over the general tab's rows.
report::Report cariHareketDokumu(const report::FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                                 const EkstreBasligi& baslik);
// "Cari Hareket Ayrintili" (TF_Cari_hareket_Ayrinti_Dokum), portrait or
// landscape, over the detailed tab's rows.
report::Report cariHareketAyrintiDokumu(const report::FirmaBasligi& firma, const EkstreCarisi& cari,
                                        const Dataset& satirlar, const EkstreBasligi& baslik, bool yatay);
// "Cari Hareket Ekstresi Ayrintili" (TF_Cari_hareket_Ayrinti_Dokum_Pbirimli
// by account) over the detailed tab's rows, each with its currency, and the
// account's totals per currency under them ("Cari Dövizli Bakiye Bilgisi").
report::Report cariAyrintiPbirimliDokumu(const report::FirmaBasligi& firma, const EkstreCarisi& cari,
                                         const Dataset& satirlar, const EkstreBasligi& baslik,
                                         const QList<ParaBirimiToplami>& paraBirimleri);
// "Cari Dövizli Hareket Ekstresi " (TF_Cari_hareket_Ayrinti_Dokum_Pbirimli)
// over the own-currency tab's rows.
report::Report cariKurluDokumu(const report::FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                               const EkstreBasligi& baslik, const QString& paraBirimi);
// "CARİ LİSTE DURUM RAPORU" or "SÖZLEŞME DURUM RAPORU" (TF_Cari_Liste).
report::Report cariListeDokumu(const report::FirmaBasligi& firma, const Dataset& liste, bool sozlesme);
// "CARİ GENEL HAREKET RAPORU" (TF_Cari_Genel_Faliyet_Dokum) or the detailed
// "CARİ GENEL FAALİYET RAPORU" (TF_Cari_Genel_Faliyet_Ayrinti_Dokum).
report::Report genelFaliyetDokumu(const report::FirmaBasligi& firma, const Dataset& liste, bool ayrinti);

// ---- the card's user templates ----

// The design kinds the card prints through: the detailed movements (6), the
// movements in the account's own currency (7) and the address label (16).
inline constexpr int kCariHareketAyrintiSablonu = 6;
inline constexpr int kCariHareketKurluSablonu = 7;
inline constexpr int kAdresEtiketSablonu = 16;

// The datasets a template of `tur` reads: "frxSirket" (the firm's row),
// "frxVw_Cari_Kart" (the account's CARI_BASLIK row and ORTVADEGUN, the days
// from `bugun` to its average due date) and, for 6 and 7, the account's
// movements of the view behind it ("frxVw_Cari_hareket_ayrinti",
// "frxVw_Cari_hareket_kurlu") under the movement page's condition, the
// official state included, in the order TARIHSAAT, DOSYANO, SIRANO.
// Throws std::invalid_argument for another kind.
report::Bindings cariSablonVerileri(const QSqlDatabase& db, int tur, const QString& cariKod,
                                    const CariHareketKriteri& k, const QDate& bugun);
// The title the print setup shows for `tur`.
QString cariSablonBasligi(int tur);

} // namespace darvo
