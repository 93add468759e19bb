#pragma once
// The VAT withholding kinds (TEFKIFAT_TANIM) as "Tefkifat Tanım" edits
// them: a code, a name and a rate written "a/b". The database keeps the
// rate's numerator, denominator and value (ORAN1, ORAN2, SONUC) from the
// text; the list refuses a text that is not a rate before it reaches the
// database, by the same rule (TevkifatOrani).
//
// "Yeni Kayıt" asks the rate, the name and the code in turn; a new row
// holding them waits in insert for "Kaydet" or "İptal". Its key is drawn
// from the table's generator when the row starts, so a cancelled row uses
// its key up and two workstations never draw the same one.
//
// Rights a201: E to add, D to change, S to delete.
//
//   WidgetUserPort port(this);
//   TevkifatTanimlari liste(db, port);
//   liste.open();
//   if (liste.yeniKayit()) liste.rows().post();

#include "db/Dataset.h"

#include <QSqlDatabase>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

class TevkifatTanimlari {
public:
    static constexpr const char* HakKodu = "a201";

    // `port` asks the user and must outlive the list.
    TevkifatTanimlari(const QSqlDatabase& db, UserPort& port);
    TevkifatTanimlari(const TevkifatTanimlari&) = delete;
    TevkifatTanimlari& operator=(const TevkifatTanimlari&) = delete;

    // Reads the list by key. Each save re-reads it.
    void open();
    Dataset& rows() { return m_rows; }

    // "Y&eni Kayıt": the three questions; a confirmed set starts a new row
    // left in insert. False when a question was cancelled or the rate
    // refused; nothing was started then.
    bool yeniKayit();
    // "Kayıt &Sil": asks, and on yes deletes the current row. True when a
    // row was deleted.
    bool kayitSil();

private:
    void kayitOncesi(Dataset& ds);

    UserPort& m_port;
    Dataset m_rows;
};

} // namespace darvo::invoices
