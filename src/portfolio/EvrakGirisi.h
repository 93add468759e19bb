#pragma once
// The rules of "Cari Çek Giriş" and "Cari Senet Girişi": one received cheque
// or note of a customer, entered while a collection slip line (or the first
// instalment of a run) waits for its portfolio number.
//
// Opening inserts the item with the next number of its generator (shown at
// once; an entry cancelled keeps it used) and prefills the drawer data from
// the customer's card: the drawer is the customer's name cut to 40, the tax
// text its tax office and number joined by " / ", the place of issue (and a
// note's address lines and city) its work address when HANGIADRES is 1,
// otherwise its home address. The amount and due date stand on the slip
// line; the database completes the item from it.

#include "core/Pickers.h"
#include "db/Dataset.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlDatabase>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::portfolio {

// The customer's card as the entry reads it.
struct CariKarti {
    QString kod;
    QString adiSoyadi;
    int hangiAdres = 0;
    QString isAdres1, isAdres2, isIlgos;
    QString evAdres1, evAdres2, evIlgos;
    QString vergiDairesi, vergiNumarasi;

    QString adres1() const { return hangiAdres == 1 ? isAdres1 : evAdres1; }
    QString adres2() const { return hangiAdres == 1 ? isAdres2 : evAdres2; }
    QString ilgos() const { return hangiAdres == 1 ? isIlgos : evIlgos; }
    QString vergiMetni() const { return vergiDairesi + QStringLiteral(" / ") + vergiNumarasi; }
};
std::optional<CariKarti> cariKartiOku(const QSqlDatabase& db, const QString& kod);

// The cheque's fields that are never left empty: the bank, branch, account
// and cheque number. Leaving one empty takes the cursor back to it; saving
// without one is refused, without the number in the dataset's own words.
const QStringList& cekZorunluAlanlari();

// `text` cut to `n` characters.
QString kes(const QString& text, int n);

class EvrakGirisi {
public:
    EvrakGirisi(const QSqlDatabase& db, bool cek, QString cariKod, QString cariAdi);

    bool cek() const { return m_cek; }
    // The row being entered, for the window's fields.
    Dataset& kayit() { return m_kayit; }

    // Inserts the item with its number and the card's data.
    void baslat();
    // "&Kaydet": the status 0, the item's own description, written and read
    // back; the result for the opener. Empty (with the cursor sent to the
    // field) when a cheque's bank, branch, account or number is missing.
    std::optional<GirilenCekSenet> kaydet(UserPort& port);
    // "İ&ptal": nothing stays but the number used.
    void iptal();

    // The descriptions composed from the row's values.
    QString kayitAciklamasi() const;  // the item's ACIKLAMA
    QString secilenAciklama() const;  // handed back to the slip line

private:
    QSqlDatabase m_db;
    bool m_cek;
    QString m_cariKod;
    QString m_cariAdi;
    Dataset m_kayit;
};

// The drawee bank names offered on a cheque, in name order.
QStringList bankaAdlari(const QSqlDatabase& db);

} // namespace darvo::portfolio
