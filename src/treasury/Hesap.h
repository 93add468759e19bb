#pragma once
// The three kinds of money account outside the current accounts: cash
// boxes, bank accounts and employees. They share their shape (a card with
// totals, movements with debit and credit, an opening row), so the rules
// that only differ by table take the kind.

#include "db/Decimal.h"
#include "document/BelgeTurleri.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace darvo::treasury {

enum class HesapTuru { Kasa, Banka, Personel };

// Where a kind of account is kept: its card table, the card's code and name
// columns (the movements name the account by the same code column), and its
// movement table.
struct HesapTablolari {
    const char* kart;      // "KASA"
    const char* kodAlani;  // "KASAKODU"
    const char* adAlani;   // "KASAADI"
    const char* hareket;   // "KASA_HAREKET"
};
const HesapTablolari& hesapTablolari(HesapTuru tur);

// Which accounts a list shows by their AKTIF flag.
enum class AktiflikDurumu { Hepsi, Aktif, Pasif };
// " AND <alias>.AKTIF = 1" (or 0); every account: nothing.
QString aktiflikKosulu(const QString& alias, AktiflikDurumu durum);

// The texts of a movement's source (ISLEMKODU) as the card's movement grid
// shows them; empty for a code without one.
QString kasaIslemMetni(int islemKodu);
// The same in the general movement list of every cash box, which names the
// personnel slips' codes 7 to 10 from the employee's side ("Per. Ödeme
// Fişi", "Per. Tahsilat Fişi" ...).
QString kasaGenelIslemMetni(int islemKodu);
// The same on the cash print-outs: codes 0 to 38, "Tanınsız" otherwise.
QString kasaIslemBaskiMetni(int islemKodu);
// The bank's screen texts (codes 0 to 13) and print texts.
QString bankaIslemMetni(int islemKodu);
QString bankaIslemBaskiMetni(int islemKodu);
// The bank's payment forms (ISLEMTURU 0 to 5).
QString bankaIslemTuruMetni(int islemTuru);
// The personnel screen texts (codes 0 to 11) and print texts ("Tanımsız").
QString personelIslemMetni(int islemKodu);
QString personelIslemBaskiMetni(int islemKodu);
// The direction of a movement (TIPI): "Devir", "Giriş", "Çıkış"; empty otherwise.
QString yonMetni(const QVariant& tipi);

// The document behind a movement (a double click on the card's movement
// list), as the areas registered their document kinds
// (document/BelgeTurleri.h). A cash movement's: by its code, number
// (DOSYANO) and own key (INDEXNO), by which a kind that shares the code
// with another finds its line; none when no kind claims the row. The
// others' forms by code (and direction); empty when none.
std::optional<BelgeHedefi> kasaBelgesi(const QSqlDatabase& db, const QVariant& islemKodu, const QString& dosyaNo,
                                      const QVariant& hareketNo);
QString personelBelgeFormu(int islemKodu);
QString bankaBelgeFormu(int islemKodu, int tipi);

// A balance as every account screen shows it: "1,234.50 (B)", "20.00 (A)".
QString bakiyeGoster(const Decimal& bakiye);

} // namespace darvo::treasury
