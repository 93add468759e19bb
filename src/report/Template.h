#pragma once
// User-designed print templates: our own file format, kept under the design
// file names the users already have (".FR3"), rendered by the banded engine.
//
// A template is a JSON document:
//   { "format": "darvo-sablon", "version": 1, "title": "Sipariş",
//     "page": { "width": 210, "height": 297, "left": 10, "top": 10, "right": 10, "bottom": 10 },
//     "datasets": ["frxSirket", "frxSiparisBaslik", "frxSiparisDetay"],
//     "bands": [
//       { "band": "pageHeader", "height": 30, "items": [
//           { "x": 0, "y": 0, "w": 120, "h": 7, "text": "[frxSirket.FIRMAADI]", "bold": true, "size": 12 } ] },
//       { "band": "detail", "dataset": "frxSiparisDetay", "height": 5, "items": [
//           { "x": 150, "y": 0, "w": 40, "h": 5, "text": "[frxSiparisDetay.TUTAR]", "format": ",0.00", "align": "right" } ] },
//       { "band": "summary", "height": 6, "items": [
//           { "x": 150, "y": 0, "w": 40, "h": 5, "text": "[SUM(frxSiparisDetay.TUTAR)]", "format": ",0.00" } ] } ] }
//
// Texts mix literal words with fields in brackets:
//   [DATASET.FIELD]            a column; the walked dataset's current row on
//                              its bands, else the dataset's first row
//   [DATASET.FIELD:pattern]    the same through a number or date pattern
//   [SUM(DATASET.FIELD)]       a sum over the walked rows: the group's in a
//                              group footer, the page's in a page footer, all
//                              of them elsewhere
//   [COUNT(DATASET)]           a row count, counted the same way
//   [Page] [Pages] [Date] [Time] [Line]
// Besides texts ("type" absent or "text"), lines and boxes ("line", "box"),
// an item may be a bar code whose text is the code:
//   { "type": "EAN-13", "x": 0, "y": 0, "w": 40, "h": 20, "text": "[frxStok.BARKODNO]", "size": 7 }
//   { "type": "QR", "x": 45, "y": 0, "w": 20, "h": 20, "text": "[frxStok.STOKKODU]",
//     "encoding": 4, "quietZone": 2 }
// "size" sets the digits under EAN bars; "encoding" is an index of the QR
// encodings (0 "Auto" ... 5 "UTF-8 with BOM").
// "[[" prints a bracket. An item whose whole text is one field keeps the
// field's value (numbers stay numbers in exported workbooks) and takes the
// item's "format".
//
// Bands: title, pageHeader, columnHeader, groupHeader and groupFooter (with
// "group": the text whose change starts a group, e.g. "[frxCari.CARIKOD]"),
// detail (with "dataset"), subDetail (with "dataset" and "link":
// "FIELD=MASTERFIELD", its rows those whose FIELD equals the detail row's
// MASTERFIELD), subDetailHeader and subDetailFooter (with the subDetail's
// "dataset": printed before and after each detail row's lines, whether it
// has any or not; a SUM or COUNT of the lines there is that row's),
// summary, pageFooter. A band with "newPage": true starts a page unless the
// page holds nothing yet: on the detail band every row gets a page of its
// own (a letter per account, its lines under it).
//
// A template is checked against the datasets a print binds before anything
// is drawn: a dataset or a field that is not there stops the print with the
// list of what is wrong, rather than printing blanks where data belongs.

#include "report/Report.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace darvo::report {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct TemplateItem {
    // EAN8, EAN13 and QR draw their text (a literal code or a field such as
    // "[frxStok.BARKODNO]") as a code; in the file their types are "EAN-8",
    // "EAN-13" and "QR".
    enum class Type { Text, Line, Box, Ean8, Ean13, Qr };
    Type type = Type::Text;
    double x = 0, y = 0, w = 40, h = 5; // millimetres from the band's corner
    QString text;
    QString format;
    TextStyle style;
    int qrEncoding = 0;  // QR: an index of qrEncodingNames()
    int quietZone = 4;   // QR: margin in modules

    bool carriesText() const { return type != Type::Line && type != Type::Box; }
    bool isCode() const { return type == Type::Ean8 || type == Type::Ean13 || type == Type::Qr; }
};

// A code item's type as the file and the designer name it ("EAN-13"), and
// back; codeTypeFromName gives Text for a name that is not a code's.
QString codeTypeName(TemplateItem::Type type);
TemplateItem::Type codeTypeFromName(const QString& name);

struct TemplateBand {
    BandKind kind = BandKind::Detail;
    double height = 5;
    QString dataset;   // detail, subDetail
    QString group;     // groupHeader, groupFooter
    QString link;      // subDetail: "FIELD=MASTERFIELD"
    bool subDetail = false;
    bool newPage = false;   // starts a page unless the page is still empty
    QList<TemplateItem> items;
};

struct Template {
    QString title;
    PageSetup page;
    QStringList datasets; // the names the template expects (the editor lists their fields)
    QList<TemplateBand> bands;

    static Template fromJson(const QByteArray& json); // throws TemplateError
    QByteArray toJson() const;
    // Throws TemplateError naming the file when it cannot be read or parsed.
    static Template load(const QString& path);
    void save(const QString& path) const; // throws TemplateError
};

// The named datasets a print hands to its template.
using Bindings = QHash<QString, SourcePtr>;

// What is wrong with the template for these datasets; empty when nothing.
QStringList checkTemplate(const Template& t, const Bindings& data);
// The print-out of the template over the datasets. Throws TemplateError
// with every problem checkTemplate finds.
Report buildReport(const Template& t, const Bindings& data);

// The fields a text names, as "DATASET.FIELD" (for the editor and checks).
QStringList fieldsOf(const QString& text);

// Template band names in the file ("pageHeader" ...); a subDetail's header
// and footer are the SectionHeader and SectionFooter kinds.
QString bandName(BandKind kind, bool subDetail = false);

} // namespace darvo::report
