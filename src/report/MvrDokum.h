#pragma once
// What the text renderers of the ".Mvr" layouts share (the invoice's and,
// later, the dispatch note's): checking a layout's data items against the
// tables a renderer reads, the page buffer of a band, and the number
// formats of the unit-price columns.
//
// A layout is a user's file: its table words and column names reach SQL
// only as the catalogue spells them, after the check here. An item naming
// a table the renderer does not read, or a column its table does not have,
// stops the print with a message naming it.

#include "report/MvrDuzeni.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace darvo::report {

// A data item naming a table the renderer does not read or a column its
// table does not have; the message names it.
class MvrAlanHatasi : public MvrHatasi {
public:
    using MvrHatasi::MvrHatasi;
};

// A layout whose row counts are not whole numbers.
QString mvrBozukDosyaMesaji();
// A system printer's print with a font size below 6 (USERS.DOKUMFONT).
QString mvrFontBasligi();
QString mvrFontMesaji();

// How a renderer writes a column's values.
enum class MvrKolonTuru {
    Metin,        // text, dates and whole numbers of INTEGER or BIGINT: as text, left-aligned
    Ondalikli,    // NUMERIC/DECIMAL, FLOAT, DOUBLE: ",0.00", right-aligned
    KucukTamsayi, // SMALLINT: the detail band writes it as a number too
};

struct MvrKolon {
    QString tablo;   // catalogue name: "CARI_BASLIK"
    QString ad;      // catalogue name: "BAKIYE"
    MvrKolonTuru tur = MvrKolonTuru::Metin;
    // "CARI_BASLIK"."BAKIYE": what goes into a select list.
    QString sql() const;
};

// The columns of the tables a renderer reads, from the catalogue.
class MvrKatalog {
public:
    // `tablolar`: the catalogue names ("FATURA", "CARI_BASLIK").
    MvrKatalog(const QSqlDatabase& db, const QStringList& tablolar);

    // The column a data item prints: its table word (any letter case) must
    // be one of `izinli` (catalogue names) and its caption, blanks trimmed,
    // a column of that table. Throws MvrAlanHatasi with the message otherwise.
    MvrKolon kolon(const MvrOge& oge, const QStringList& izinli) const;

    static QString tabloMesaji(const QString& tablo);
    static QString kolonMesaji(const QString& tablo, const QString& kolon);

private:
    QHash<QString, QHash<QString, MvrKolonTuru>> m_tablolar;
};

// The width an item prints with: the number in "Uzunluk[..]"; 10 when the
// position text names none, as the designer shows such an item. A width of
// 0 hides the item.
int mvrBaskiUzunlugu(const MvrOge& oge);

// The unit-price columns' format: ",0.00####" for a file without a
// "#Ondalik#" line, else ",0." and as many zeros as its digit says, at
// least two.
QString mvrBirimFiyatBicimi(const MvrDuzeni& duzen);

// A band's page: rows of 141 text cells (columns 0 to 140). A row is
// printed by writing each cell that is not empty at its column, so a value
// longer than its place is cut where the next value of the row begins.
class MvrTampon {
public:
    static constexpr int Sutunlar = 141;

    // Columns past 140 and negative rows or columns are left out: nothing
    // is written outside the page.
    void yaz(int satir, int sutun, const QString& metin);
    QString satir(int satir) const;
    void temizle() { m_satirlar.clear(); }

private:
    std::vector<std::array<QString, Sutunlar>> m_satirlar;
};

} // namespace darvo::report
