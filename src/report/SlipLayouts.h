#pragma once
// The text-print layouts of the slips: one row of widths per slip family in
// a layout table of the firm database (CARI_FIS_PARAMETRE and six more),
// what each column means, and how the row is read.
//
// The tables and the dialogs that edit them (ui/report/FisParametreDialogs)
// are those of the print kinds their areas register (report/PrintKinds.h);
// each area reads its own row through SlipLayoutRow into its own typed
// struct and lays its slip out with the line helpers below.

#include "core/PrinterText.h"
#include "db/Decimal.h"
#include "report/TextPrint.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace darvo::report {

struct LayoutColumn {
    // Check: a setting shown as a check box.
    enum class Place { Header, Footer, Line, Setting, Check };
    const char* column;
    const char* label;   // the dialog's caption
    Place place;
};

struct LayoutTable {
    const char* table;
    QList<LayoutColumn> columns; // in table order, the ones the dialog edits
};

// The dialog that edits a kind's layout rows: one page per table.
struct LayoutDialog {
    QString className;          // "TF_Cari_Fis_Parametre", the menu's target
    QString caption;
    QList<LayoutTable> tables;
    QStringList pageTitles;     // the pages' titles when there are several
    QString groupTitle;         // "Ms - Dos Çıtı Ayarları"
};

// The settings every table has: form length, printer, print path and the
// left block width. The dialogs show them in their own places.
QList<LayoutColumn> commonLayoutSettings();

// A slip's header as most layout tables begin: whom the slip is for (its
// code and name), then its number, date and special code, and its note
// unless `withNote` is false.
QList<LayoutColumn> slipHeaderColumns(const char* code, const char* codeLabel, const char* name,
                                      const char* nameLabel, bool withNote = true);

// The group title of the layout dialogs' settings.
inline const QString TextPrintSettingsTitle = QStringLiteral("Ms - Dos Çıtı Ayarları");

// The dialog of a kind whose layout is one table of one page: the table's
// own columns, the common settings, then the columns the table has after
// them.
LayoutDialog oneTableLayout(const QString& className, const QString& caption, const char* table,
                            const QList<LayoutColumn>& columns, const QList<LayoutColumn>& after = {},
                            const QString& groupTitle = TextPrintSettingsTitle);

// YAZDIRMA_TIPI: 1 is the text print, anything else the banded print-out.
inline bool isTextPrint(int yazdirmaTipi) { return yazdirmaTipi == 1; }

// Cut to the width and padded with blanks: texts on the right, numbers and
// the right-hand header values on the left.
inline QString sag(const QString& t, int n) { return PadRightSpaces(t, n); }
inline QString sol(const QString& t, int n) { return PadLeftSpaces(t, n); }

// A header line of a slip's text print: `etiket`, the value cut and padded
// to its width and then to the left block, `etiket2` and its value padded
// on the left.
QString basSatiri(const QString& etiket, const QString& deger, int genislik, int solBosluk, const QString& etiket2,
                  const QString& deger2, int genislik2);

// A column of a slip's line table: its width from the layout row, numbers
// padded on the left.
struct SlipColumn {
    int width;
    bool number = false;
};

// One line of a slip's table: each cell cut and padded to its column, the
// cells parted by one blank. The column titles are a line like any other.
QString slipRow(const QList<SlipColumn>& columns, const QStringList& cells);

// A line moved right by the left block width.
inline QString shifted(const QString& t, int solBosluk) { return sol(t, int(t.size()) + solBosluk); }

// The end of a slip's text print: a blank line, the total when its width is
// set (moved right by the left block), and the blank lines that end the form
// after the slip's lines plus twelve, at least one.
void fisSonu(textprint::TextDocument& doc, const Decimal& toplam, int toplamGenisligi, int solBosluk,
             int satirSayisi, int formUzunlugu);

// The first row of a slip family's layout table, read once. Each family
// takes its columns the way its printer always has: widths clamped to a
// byte or taken modulo 256, counts of lines with or without their sign.
class SlipLayoutRow {
public:
    // Widths: `width`; ByteWidth: `byteWidth`; Count: `count`; Signed:
    // `value`. Default is the reading the `read` call gives for widths.
    enum class Reading { Default, Width, ByteWidth, Count, Signed };
    struct Field {
        const char* column;
        int* into;
        Reading reading = Reading::Default;
    };

    // `table` is a program constant. Throws DatabaseError.
    SlipLayoutRow(const QSqlDatabase& db, const char* table);

    // Each field from its column; nothing when the table has no row, so the
    // slip's struct keeps its zeros.
    void read(std::initializer_list<Field> fields, Reading widths = Reading::Width) const;

    // False when the table has no row: the slip then reads all zeros.
    bool exists() const { return m_exists; }
    // A column read the way `reading` says (Default: a width, 0..255).
    int get(const char* column, Reading reading) const;
    // A column's width, 0..255.
    int width(const char* column) const;
    // A column's width as the stored value modulo 256.
    int byteWidth(const char* column) const;
    // A count of lines, never below zero.
    int count(const char* column) const;
    // The stored number as it is (YAZDIRMA_TIPI, a signed count).
    int value(const char* column) const;
    QString text(const char* column) const;

private:
    QSqlQuery m_q;
    bool m_exists = false;
};

// The columns every money slip's layout row has: the slip's number, date and
// special code, the left block, the form length and the print kind.
struct SlipLayoutCommon {
    int FISNO = 0, TARIH = 0, OZELKOD = 0, SOLBOSLUK = 0, SATIRSAYISI = 0, YAZDIRMA_TIPI = 0;
};

// One of a family's own columns and the member it goes into.
template <class Layout>
struct SlipLayoutField {
    const char* column;
    int Layout::*member;
    SlipLayoutRow::Reading reading = SlipLayoutRow::Reading::Width;
};

// A family's layout row read into its struct: the common columns
// (SATIRSAYISI read as `lines`, YAZDIRMA_TIPI as stored), then its own.
// A table without a row gives all zeros. Throws DatabaseError.
template <class Layout>
Layout readSlipLayout(const SlipLayoutRow& row, std::initializer_list<SlipLayoutField<Layout>> fields,
                      SlipLayoutRow::Reading lines = SlipLayoutRow::Reading::Count)
{
    using enum SlipLayoutRow::Reading;
    Layout layout;
    SlipLayoutCommon& common = layout;
    row.read({{"FISNO", &common.FISNO},
              {"TARIH", &common.TARIH},
              {"OZELKOD", &common.OZELKOD},
              {"SOLBOSLUK", &common.SOLBOSLUK},
              {"SATIRSAYISI", &common.SATIRSAYISI, lines},
              {"YAZDIRMA_TIPI", &common.YAZDIRMA_TIPI, Signed}});
    if (row.exists())
        for (const SlipLayoutField<Layout>& f : fields)
            layout.*f.member = row.get(f.column, f.reading);
    return layout;
}

template <class Layout>
Layout readSlipLayout(const QSqlDatabase& db, const char* table,
                      std::initializer_list<SlipLayoutField<Layout>> fields,
                      SlipLayoutRow::Reading lines = SlipLayoutRow::Reading::Count)
{
    return readSlipLayout<Layout>(SlipLayoutRow(db, table), fields, lines);
}

// A header line's two labelled values, as basSatiri takes them.
struct SlipHeaderLine {
    QString label;
    QString value;
    int width;
    QString label2;
    QString value2;
    int width2;
};

// The header lines of a slip's text print, each moved by the left block.
void slipHeader(textprint::TextDocument& doc, const QList<SlipHeaderLine>& lines, int solBosluk);

// A slip's text print as most slips lay it out: the title, the header
// lines, a blank line, the column titles and one line per row.
struct SlipText {
    QString title;
    QList<SlipHeaderLine> header;
    QList<SlipColumn> columns;
    QStringList titles;
    QList<QStringList> rows;
};
// The page down to the last row, the header moved by the left block; the
// slip ends it its own way.
textprint::TextDocument slipLines(const SlipText& slip, int solBosluk);
// The cash, bank and personnel slips' page: the lines, then the end of the
// form (fisSonu, counting the rows).
textprint::TextDocument slipText(const SlipText& slip, const SlipLayoutCommon& layout, const Decimal& toplam,
                                 int toplamGenisligi);

} // namespace darvo::report
