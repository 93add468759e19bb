#pragma once
// A template written in code: the default templates the areas register for
// their print kinds (report/PrintKinds.h) are built with it, so that each
// names only the datasets its print binds and lays out alike: the firm's
// header, label and value pairs, a table of lines with its sums, free texts,
// bar codes.
//
//   return TemplateBuilder(QStringLiteral("FİYAT LİSTESİ"), {QStringLiteral("frxSirket"), set})
//       .firmHeader()
//       .lines(set, {{QStringLiteral("Stok Kodu"), set + QStringLiteral(".STOKKODU"), 40, {}}})
//       .result();

#include "report/Template.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace darvo::report {

// A column of a table of lines.
struct TemplateColumn {
    QString caption;
    QString field;   // DATASET.FIELD
    double width;
    QString format;  // a number format, aligned right; empty: a text, aligned left
    bool sum = false; // summed under the table
};

// The amounts' format of the default templates.
inline const QString TemplateAmount = QStringLiteral(",0.00");

class TemplateBuilder {
public:
    // An A4 page, upright unless `landscape`.
    TemplateBuilder(const QString& title, const QStringList& datasets, bool landscape = false);

    // The firm's name, address and tax office over the title, and the date
    // and the page (left out with `pageNumber` false: a letter a page).
    TemplateBuilder& firmHeader(const QString& firm = QStringLiteral("frxSirket"), bool pageNumber = true);
    // Label : value pairs in two columns, once at the top (or at the end).
    TemplateBuilder& fields(const QList<QPair<QString, QString>>& pairs, BandKind kind = BandKind::Title);
    // Label : value pairs one under the other, for narrow paper.
    TemplateBuilder& column(const QList<QPair<QString, QString>>& pairs, double labelWidth,
                            BandKind kind = BandKind::Title, double size = 8);
    // The lines of `dataset` under column headings, with sums of the summed
    // columns at the end.
    TemplateBuilder& lines(const QString& dataset, const QList<TemplateColumn>& cols);
    // The rows of `dataset` after the table of lines, each column as its
    // caption and its value, on the right of the page (an invoice's VAT
    // per rate). `dataset` is not the lines' own.
    TemplateBuilder& rowsAfter(const QString& dataset, const QList<TemplateColumn>& cols);
    // For each row of `dataset` after the table of lines, its label and
    // value pairs one under the other on the right of the page, the label
    // apart from its value and the value aligned right, as totals read; a
    // label may show the row's fields (an invoice's base and VAT of each
    // rate: "KDV Matrahı (%20) :"). `dataset` is not the lines' own.
    TemplateBuilder& pairsAfter(const QString& dataset, const QList<QPair<QString, QString>>& pairs);
    // The lines of `dataset` under each row of the detail band before it
    // (master and detail): those whose `field` equals the row's
    // `masterField`, under column headings, with the sums of the summed
    // columns after each row's lines.
    TemplateBuilder& subLines(const QString& dataset, const QString& field, const QString& masterField,
                              const QList<TemplateColumn>& cols);
    // A band of free texts (a letter's sentences, a label's lines): a
    // Detail band over `dataset` prints them for each of its rows; a
    // SectionFooter over a subLines() dataset after each row's lines (under
    // their sums).
    TemplateBuilder& textBand(BandKind kind, const QStringList& texts, double size = 10, const QString& dataset = {},
                              Align align = Align::Left);
    // The last band starts a page for each of its rows (one letter a page).
    TemplateBuilder& ownPage();
    // A bar code of a field under the last band's texts.
    TemplateBuilder& codeBelow(TemplateItem::Type type, const QString& field, double w, double h);
    // A page of its own size (labels, a till roll), with one margin all round.
    TemplateBuilder& page(double w, double h, double margin);

    const Template& result() const { return m_t; }

private:
    static TemplateItem text(double x, double y, double w, double h, const QString& s, double size,
                             bool bold = false, Align align = Align::Left);
    static TemplateItem line(double x, double y, double w);
    // The headings, values and sums of a table of lines on three bands.
    void table(const QList<TemplateColumn>& cols, TemplateBand& head, TemplateBand& detail, TemplateBand& sums) const;

    Template m_t;
};

} // namespace darvo::report
