#pragma once
// The dot-matrix print of an invoice through its text layout (".Mvr"):
// the header band from the invoice, its customer and currency; the detail
// band once per stock line and then per service line, with a subtotal and
// the header again where a page is full; the footer band with the note.
//
// The layout is checked when the renderer is made: every data item must
// name a table the band reads and a column the table has, or nothing
// prints. The invoice is named by its key, so the barcode sale prints
// through here as well.
//
//   MsDosDok dok(db, mvrOku(bytes));          // throws report::MvrHatasi
//   textprint::TextDocument kopya = dok.yazdir(indexNo, true);

#include "report/MvrDokum.h"
#include "report/TextPrint.h"

#include "db/Decimal.h"

#include <QSqlDatabase>

namespace darvo::invoices {

class MsDosDok : public report::MvrBelgeYazici {
public:
    MsDosDok(const QSqlDatabase& db, const report::MvrDuzeni& duzen);

    // Spacing before the page totals, as the forms in use are aligned to.
    static const QString AraToplamMetni;   // "Sayfa Ara Toplam :"
    static const QString DevirToplamMetni; // "Sayfa Devir Toplam :"

private:
    // A detail item, with what a service line prints in its place.
    struct Oge : report::MvrBaskiOgesi {
        QString hizmetKolonu;       // "" for a blank
        bool hizmetSayisal = false;
    };

    void BBYaz() override;
    void DBYaz() override;
    void ABYaz() override;

    QSqlQuery bantSorgusu(const QStringList& kolonlar) const;
    void detaySatiri(const report::MvrTampon& tampon);
    // A full page: the running total, the footer's blank lines, the header
    // of the next page and the total carried onto it.
    void sayfaDevri(const Decimal& toplam);

    QSqlDatabase m_db;
    report::MvrDuzeni m_duzen;
    QString m_birimFiyat;
    std::vector<report::MvrBaskiOgesi> m_bb, m_ab;
    std::vector<Oge> m_dty;
};

} // namespace darvo::invoices
