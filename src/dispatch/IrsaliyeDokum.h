#pragma once
// The dispatch note's print (design kind 2): the text layout (".Mvr") of a
// dot-matrix printer, or a template (".FR3") over the note's print views.
//
// The text print: the header band from the note and its account; the detail
// band once per note line, in line order, with the note's line, stock and
// unit (outer joins: a line whose stock or unit row is missing still
// prints); after every full page the page's running total, the footer's
// blank lines, the header of the next page and the total carried onto it,
// which takes the first detail row of that page; the footer band from the
// note and its account. A note of any length prints: the running total is
// a Decimal, not a fixed table.
//
// The running total adds up the lines' TOPLAMFIYAT as stored, whether or
// not the layout prints that column.
//
// The layout is checked when the renderer is made: every data item must
// name a table its band reads and a column the table has, or nothing
// prints; the columns go into the statement as the catalogue spells them.

#include "report/MvrBelgeDokumu.h"
#include "report/MvrDokum.h"
#include "report/MvrTasarimi.h"
#include "report/TextPrint.h"

#include <QSqlDatabase>

namespace darvo::dispatch {

class IrsaliyeDokum : public report::MvrBelgeYazici {
public:
    // yazdir(indexNo, metinPortu) prints one copy of a note.
    IrsaliyeDokum(const QSqlDatabase& db, const report::MvrDuzeni& duzen);

private:
    void BBYaz() override;
    void DBYaz() override;
    void ABYaz() override;
    QSqlQuery bantSorgusu(const QStringList& kolonlar) const;

    QSqlDatabase m_db;
    report::MvrDuzeni m_duzen;
    QString m_birimFiyat;
    std::vector<report::MvrBaskiOgesi> m_bb, m_dty, m_ab;
};

// "İrsaliye No " + series + "-" + number: the print setup's title.
QString irsaliyeDokumBasligi(const QSqlDatabase& db, qint64 indexNo);
QString irsaliyeDosyasiYokMesaji();

// The template's datasets: frxSirket (FIRMA), frxIrsaliyeBaslik
// (VW_IRSALIYE_BASLIK of the note) and frxIrsaliyeDetay
// (VW_IRSALIYE_HAREKET, its lines in order).
report::Bindings irsaliyeSablonVerileri(const QSqlDatabase& db, qint64 indexNo);

// What the shared print (report/MvrBelgeDokumu.h) needs of note `indexNo`.
report::BelgeDokumTuru irsaliyeDokumTuru(const QSqlDatabase& db, qint64 indexNo);

// The layout designer's menus ("Irsaliye Döküm Ayarları"): the header and
// footer bands' ("Başlık Bilgisi Ekle ", "Cari Bilgi Ekle ", "Mesaj ") and
// the detail band's ("Ayrıntı Ekle ", "Stok", "Stok Birimleri"), each column
// one the firm database has.
QList<report::MvrTablo> irsaliyeBaslikTablolari(const QSqlDatabase& db);
QList<report::MvrTablo> irsaliyeDetayTablolari(const QSqlDatabase& db);

// Design kind 2 with its default template ("Irsaliye.FR3") and default text
// layout ("Irsaliye.Mvr"); the user's own file and printer come from USERS.
void registerDispatchPrintKinds();

} // namespace darvo::dispatch
