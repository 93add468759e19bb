#pragma once
// What the header of a stock entry or exit slip does besides the document
// machinery's numbering, lock and rights:
//   - a closed slip (KAPALI) names the cash box it was settled through: the
//     cash-box picker opens at the save until one is chosen, and cancelling
//     it stops the save;
//   - Ctrl+F7 on the exit slip chooses the staff member who made the sale
//     (or empties the choice);
//   - F7 makes an invoice of the slip; the invoices own that rule
//     (SlipInvoicing), this side only finishes the line being entered and
//     the header and reads the slip back, invoiced.
#include "stock/StokFisi.h"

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


private:
    // Finishes the line being entered: kept when it has a price, else dropped.
    void satiriBitir();

    Document& m_belge;
    StokFisTuru m_tur;
    UserPort& m_port;
};

} // namespace darvo::stock
