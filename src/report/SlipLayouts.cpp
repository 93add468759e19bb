/*
 * Composes slips as fixed-width text and supplies the layout settings that govern them. The column
 * lists describe a settings table for its dialog, and SlipLayoutRow reads the first row of such a
 * table back as integers or text. On the text side values are fitted to their widths, joined into
 * lines and closed with a total and a page fill; slipText runs those steps in printing order.
 */
#include "report/SlipLayouts.h"

#include "db/Connection.h"
#include "db/Formats.h"

#include <algorithm>

namespace darvo::report {

QList<LayoutColumn> commonLayoutSettings()
{
    using P = LayoutColumn::Place;
    return {{"SATIRSAYISI", "Satır Sayısı :", P::Setting},
            {"DEFAULPRINTER", "Varsayılan Yazıcı :", P::Setting},
            {"YAZDIRMA_TIPI", "Yazırma Tipi", P::Setting},
            {"SOLBOSLUK", "Sol Boşluk :", P::Setting}};
}

QList<LayoutColumn> slipHeaderColumns(const char* code, const char* codeLabel, const char* name,
                                      const char* nameLabel, bool withNote)
{
    using P = LayoutColumn::Place;
    QList<LayoutColumn> columns{{code, codeLabel, P::Header},
                                {name, nameLabel, P::Header},
                                {"FISNO", "Fis No :", P::Header},
                                {"TARIH", "Tarih :", P::Header},
                                {"OZELKOD", "Özel Kod :", P::Header}};
    if (withNote)
        columns.append({"FISNOTU", "Fis Notu :", P::Header});
    return columns;
}

LayoutDialog oneTableLayout(const QString& className, const QString& caption, const char* table,
                            const QList<LayoutColumn>& columns, const QList<LayoutColumn>& after,
                            const QString& groupTitle)
{
    // The common settings stand between the slip's own columns and those in `after`.
    return {className, caption, {{table, columns + commonLayoutSettings() + after}}, {}, groupTitle};
}

// solBosluk is applied to the already fitted first value, so it acts between the two labels and
// not before the line. The total in fisSonu differs: there the whole line is shifted.
QString basSatiri(const QString& etiket, const QString& deger, int genislik, int solBosluk, const QString& etiket2,
                  const QString& deger2, int genislik2)
{
    return etiket + sag(sag(deger, genislik), solBosluk) + etiket2 + sol(deger2, genislik2);
}

// The columns decide the row's length: a missing cell counts as empty and surplus cells are
// ignored. Titles and rows go through the same widths, so they line up.
QString slipRow(const QList<SlipColumn>& columns, const QStringList& cells)
{
    QStringList fitted;
    for (qsizetype i = 0; i < columns.size(); ++i)
        fitted << (columns[i].number ? sol(cells.value(i), columns[i].width) : sag(cells.value(i), columns[i].width));
    return fitted.join(u' ');
}

void fisSonu(textprint::TextDocument& doc, const Decimal& toplam, int toplamGenisligi, int solBosluk,
             int satirSayisi, int formUzunlugu)
{
    doc.emptyLine();
    // A width of zero or less drops the total line only; the empty line above and the page fill
    // remain.
    if (toplamGenisligi > 0)
        doc.line(shifted(QStringLiteral("Toplam Tutar   :") + sol(formatAmount(toplam, 2), toplamGenisligi),
                         solBosluk));
    // The count is the slip's rows plus a fixed 12, so 5 rows give 17; it does not follow the
    // number of header lines or whether a total was printed.
    doc.fillPage(satirSayisi + 12, formUzunlugu);
}

void slipHeader(textprint::TextDocument& doc, const QList<SlipHeaderLine>& lines, int solBosluk)
{
    for (const SlipHeaderLine& l : lines)
        doc.line(basSatiri(l.label, l.value, l.width, solBosluk, l.label2, l.value2, l.width2));
}

textprint::TextDocument slipLines(const SlipText& slip, int solBosluk)
{
    textprint::TextDocument doc;
    doc.line(slip.title);
    slipHeader(doc, slip.header, solBosluk);
    doc.emptyLine();
    doc.line(slipRow(slip.columns, slip.titles));
    for (const QStringList& row : slip.rows)
        doc.line(slipRow(slip.columns, row));
    return doc;
}

textprint::TextDocument slipText(const SlipText& slip, const SlipLayoutCommon& layout, const Decimal& toplam,
                                 int toplamGenisligi)
{
    textprint::TextDocument doc = slipLines(slip, layout.SOLBOSLUK);
    // The names cross here: the SATIRSAYISI setting goes in as the form's length, while fisSonu's
    // satirSayisi is the slip's own row count.
    fisSonu(doc, toplam, toplamGenisligi, layout.SOLBOSLUK, int(slip.rows.size()), layout.SATIRSAYISI);
    return doc;
}

// A table name cannot be bound as a parameter, so it is put into the statement's text and has to
// come from the program itself.
SlipLayoutRow::SlipLayoutRow(const QSqlDatabase& db, const char* table)
    : m_q(runQuery(db, QStringLiteral("SELECT FIRST 1 * FROM %1 ORDER BY INDEXNO").arg(QLatin1String(table))))
{
    // The query stays on this row, and the getters read from it. With an empty table they return 0
    // or an empty text.
    m_exists = m_q.next();
}

void SlipLayoutRow::read(std::initializer_list<Field> fields, Reading widths) const
{
    // Without a row the targets are left untouched, so the caller's defaults stand; get() would
    // give 0.
    if (!m_exists)
        return;
    for (const Field& f : fields)
        *f.into = get(f.column, f.reading == Reading::Default ? widths : f.reading);
}

int SlipLayoutRow::get(const char* column, Reading reading) const
{
    switch (reading) {
    case Reading::Default:
    case Reading::Width: return width(column);
    case Reading::ByteWidth: return byteWidth(column);
    case Reading::Count: return count(column);
    case Reading::Signed: return value(column);
    }
    return width(column);
}

int SlipLayoutRow::width(const char* column) const
{
    // Out-of-range values stop at the ends: -3 gives 0, 300 gives 255.
    return std::clamp(value(column), 0, 255);
}

int SlipLayoutRow::byteWidth(const char* column) const
{
    // Keeps the low byte, so values wrap where width() stops: 300 gives 44, -1 gives 255.
    return value(column) & 0xFF;
}

int SlipLayoutRow::count(const char* column) const
{
    // Negative values become 0; there is no upper limit.
    return std::max(0, value(column));
}

int SlipLayoutRow::value(const char* column) const
{
    // toInt() gives 0 for a null or for text that is not a number.
    return m_exists ? m_q.value(QString::fromLatin1(column)).toInt() : 0;
}

QString SlipLayoutRow::text(const char* column) const
{
    return m_exists ? m_q.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace darvo::report
