#pragma once
// What the header of a stock entry or exit slip does besides the document
// machinery's numbering, lock and rights:
//   - a closed slip (KAPALI) names the cash box it was settled through: on
//     the entry slip the cash-box picker opens at every save of a closed
//     slip, on the exit slip only while it names none; it is asked until a
//     box is named, and cancelling it stops the save. The exit slip's quick
//     entry takes the box of the slip F2 left, when that one was closed;
//   - the payment date is asked through the date prompt ("Ödeme Tarihi"),
//     counted on the exit slip from the account's payment term;
//   - Ctrl+F7 on the exit slip chooses the staff member who made the sale
//     (or empties the choice);
//   - F7 makes an invoice of the slip; the invoices own that rule
//     (SlipInvoicing), this side only finishes the line being entered and
//     the header and reads the slip back, invoiced.
#include "stock/StokFisi.h"

#include <QDate>
#include <QString>

#include <optional>

namespace darvo {
class Document;
class UserPort;
} // namespace darvo

namespace darvo::stock {

class StokFisBasligi {
public:
    StokFisBasligi(Document& belge, StokFisTuru tur, UserPort& port);
    StokFisBasligi(const StokFisBasligi&) = delete;
    StokFisBasligi& operator=(const StokFisBasligi&) = delete;

    // F7: the key of the invoice made; empty when the slip was refused, the
    // user did not confirm or there is no saved slip.
    std::optional<qint64> faturalastir();
    // Ctrl+F7 (exit slip): true when PERSONEL changed.
    bool personelSec();

    // FATNO of the invoice the current slip went into; empty while it has none.
    QString faturaNo() const;

    // Entering the payment date of a slip being entered or changed: the
    // date prompt, preset with the slip's date; the date chosen goes into
    // ODEME_TARIHI. Empty when nothing was chosen or the slip is not being
    // entered or changed.
    std::optional<QDate> odemeTarihiSor();
    // F2 on the exit slip: the cash box and the closed mark of the slip
    // left, for the quick entry of the next ones.
    void sonKasayiHatirla();
    // The quick entry is about to write a line: the slip being entered or
    // changed is saved first (the exit slip, when closed, in the box F2
    // remembered).
    void hizliGirisIcinKaydet();


private:
    // Finishes the line being entered: kept when it has a price, else dropped.
    void satiriBitir();

    void kasaSor(Dataset& baslik);

    Document& m_belge;
    StokFisTuru m_tur;
    UserPort& m_port;
    bool m_hizliGiris = false;
    QString m_sonKasaKodu;
    bool m_sonKapali = false;
};

} // namespace darvo::stock
