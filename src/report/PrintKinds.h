#pragma once
// The print kinds: each way a document or report of the program prints, as
// the area that owns it registers it. The registry knows no kind; each area
// registers its own from its rules library (register<Area>PrintKinds, which
// its register<Area>DocumentKinds calls), so the print setup, the designer,
// the layout dialogs and the tests find them without windows:
//
//   PrintKinds::add({.number = 3,
//                    .name = QStringLiteral("Sipariş"),
//                    .defaultTemplate = siparisSablonu,
//                    .proposal = {QStringLiteral("Siparis.FR3"), QStringLiteral("SIPARIS_DOSYASI")}});
//
// A kind prints through a design file, a template or a text layout (.Mvr),
// when it has a number (the kind the print setup, DosYaziciget, is asked
// for); through the rows of its text-layout tables (*_PARAMETRE) when it has
// a layout dialog; or both.

#include "report/MvrDuzeni.h"
#include "report/SlipLayouts.h"
#include "report/Template.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace darvo::report {

// What the print setup proposes for a kind.
struct DesignFileProposal {
    QString defaultFile;        // "Siparis.FR3", looked for in the active year's folder
    QString userColumn;         // the USERS column of the user's own file; empty: always the default
    bool windowsPreset = true;  // "Windows" whatever print type the user has
    QString printerColumn;      // the USERS column of the user's own printer for the kind; empty: none
    bool eInvoiceStep = false;  // the e-invoice step is offered (the sales invoice)
};

// The datasets the designer previews a kind's template with.
using PreviewData = std::function<Bindings()>;

struct PrintKind {
    int number = 0;  // the design kind (1, 3, ...); 0: the kind prints through its text layout only
    QString name;    // the kind's own, unique ("Sipariş", "Kasa Fişi")
    // The template the kind prints with until the user designs one; empty: none.
    std::function<Template()> defaultTemplate;
    // The file the default template is written under, when it is not the
    // proposal's default file (the invoice's "Fatura.fr3" beside "Fatura.Mvr").
    QString templateFile;
    // The text layout written under the proposal's default file; empty: none.
    std::function<MvrDuzeni()> defaultTextLayout;
    DesignFileProposal proposal;
    // What the designer previews with when no print set data of its own
    // (PrintKinds::setPreview); empty: the field names.
    PreviewData preview;
    // The text-layout tables of the kind's slips and the dialog that edits
    // their rows; no class name: none.
    LayoutDialog layout;
    // The rights code the kind's layout rows are edited under.
    QString rightsCode;

    bool hasLayout() const { return !layout.className.isEmpty(); }
    // The name the default template is written under; empty without one.
    QString defaultTemplateFile() const;
};

class PrintKinds {
public:
    // Registers a kind; a kind of the same name, or of the same number, is replaced.
    static void add(PrintKind kind);
    // Registers a kind that prints through a design file only: its default
    // template, written under `file`, the file the print setup proposes.
    static void addTemplate(int number, const QString& name, const QString& file,
                            std::function<Template()> defaultTemplate);
    // Forgets the kind of that name (a test's own kind) and the preview a
    // print set for it.
    static void remove(const QString& name);

    // The kind of a design number; none when no area registered one.
    static std::optional<PrintKind> find(int number);
    static std::optional<PrintKind> named(const QString& name);
    // The kind whose layout dialog has that class.
    static std::optional<PrintKind> withLayout(const QString& dialogClass);
    // Every kind, in the order they were registered.
    static QList<PrintKind> all();

    // ---- a design number's default design ----

    static bool hasDefaultTemplate(int number);
    // An empty template when the kind has none.
    static Template defaultTemplate(int number);
    // The file its default template is written under; empty when none.
    static QString defaultTemplateFile(int number);
    // The datasets the kind's print hands to its template (its default
    // template's).
    static QStringList datasets(int number);
    // The default text layout; an empty layout when the kind has none.
    static MvrDuzeni defaultTextLayout(int number);
    // Writes the kind's default design to `path` when the file is missing and
    // `path` names one of the kind's default files: the default template, or
    // the default text layout. True when it wrote one.
    static bool ensureDefaultTemplate(int number, const QString& path);

    // ---- the designer's preview ----

    // The data of the moment: a print sets it before its print setup, so
    // the designer the setup opens previews the rows that will print; empty
    // data clears it.
    static void setPreview(int number, PreviewData data);
    // What the designer previews the kind with: the data of the moment, else
    // the kind's own; empty when neither.
    static PreviewData preview(int number);
};

} // namespace darvo::report
