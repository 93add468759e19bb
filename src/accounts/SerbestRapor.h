#pragma once
// The free account report ("Serbest Rapor"): the user picks columns of the
// current-account view, gives each a heading, types one condition per
// column and lists the accounts; the list goes to a workbook or a text
// document.
//
// Nothing the user types becomes statement text. The columns come from the
// catalogue's list of the view (WEB_SIFRE, the card's masked password, is
// not offered); a condition is an operator out of = < > <= >= <> and a value
// bound as the column's type, so a quote or a semicolon is just a character
// of the value. A value that does not fit its column is refused naming the
// column, before anything runs.
//
// The current-account view is VW_CARI: the account table's columns and the
// currency's name, the chosen address, district, telephone and fax.

#include "db/Decimal.h"
#include "report/ReportExport.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace darvo::accounts {

// A column the report may show, as the catalogue has it.
struct SerbestAlan {
    enum class Tur { Metin, Tamsayi, Sayi, Tarih, TarihSaat, Saat, Uzun };
    QString ad;
    Tur tur = Tur::Metin;
    int uzunluk = 0;   // characters of a text column
    bool sabitUzunluk = false; // CHAR: the stored value is padded with blanks
};

// A chosen column and the heading it is shown under.
struct SecilenAlan {
    QString ad;
    QString etiket;
};

// A condition refused before anything ran; the text is for the user.
class SerbestRaporHatasi : public std::runtime_error {
public:
    explicit SerbestRaporHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// A condition cell taken apart: up to two leading operator characters, the
// rest the value (trimmed). An empty operator is "=".
struct SartParcasi {
    QString islem;
    QString deger;
};
SartParcasi sartAyir(const QString& hucre);

// The statement of a listing: the program's text and the values to bind.
struct SerbestSorgu {
    QString sql;
    QVariantList degerler;
};

// A listing: the chosen columns and a row of values per account, as the
// database gave them.
struct SerbestListe {
    QList<SecilenAlan> sutunlar;
    QList<SerbestAlan::Tur> turler;
    QList<QVariantList> satirlar;

    // What the grid shows in row `satir`, column `sutun` (both from 0): a
    // date as dd/MM/yyyy, a date and time with its time when it has one, a
    // number as stored, a fixed-length text without its padding.
    QString metin(int satir, int sutun) const;
};

// The firm's lines above an exported list.
struct FirmaBloku {
    QString adi;
    QString tel;
    QString tel2;
    static FirmaBloku oku(const QSqlDatabase& db);
};

// Grid widths: 7 pixels per character of a heading; the row-number column
// keeps the grid's default.
constexpr int SNoGenisligi = 64;
int sutunGenisligi(const QString& etiket);

class SerbestRapor {
public:
    // Reads the view's columns; throws DatabaseError when it has none.
    explicit SerbestRapor(const QSqlDatabase& db);

    const QString& kaynak() const { return m_kaynak; }
    // In the view's column order.
    const QList<SerbestAlan>& alanlar() const { return m_alanlar; }
    const SerbestAlan* alan(const QString& ad) const;

    // The statement of the chosen columns (in order) with the conditions
    // typed under them (`sartlar[i]` under column i; blank: none). Throws
    // SerbestRaporHatasi for an unknown column, no column, an operator not
    // in the list or a value that does not fit its column.
    SerbestSorgu sorgu(const QList<SecilenAlan>& secilen, const QStringList& sartlar) const;
    // Runs it; an empty listing when no account meets the conditions.
    SerbestListe listele(const QList<SecilenAlan>& secilen, const QStringList& sartlar) const;

private:
    void kosulEkle(const SecilenAlan& secilen, const QString& hucre, QStringList& kosullar,
                   QVariantList& degerler) const;

    QSqlDatabase m_db;
    QString m_kaynak;
    QList<SerbestAlan> m_alanlar;
};

// The workbook laid out as the report hands it over: with the firm block,
// the firm's name, TEL and TEL2 each in a row merged from A to the grid's
// last column (D at the least) and centred, the column headings in row 5
// (row 1 without the block) in bold, the rows under them; the row numbers
// and number columns as numbers, everything else as text (dates too).
// Widths: the grid's pixels times 0.16, or fitted to the cells.
report::SheetLayout excelDuzeni(const SerbestListe& liste, const std::optional<FirmaBloku>& firma,
                                bool otomatikBoyutlandir);
// The same list as a table: the firm's three lines centred above it, the
// heading row first, widths as the grid's (taken as points).
report::DocumentTable wordDuzeni(const SerbestListe& liste, const std::optional<FirmaBloku>& firma);

} // namespace darvo::accounts
