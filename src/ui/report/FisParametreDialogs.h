#pragma once
// The dialog that edits a print kind's text-layout rows (its *_PARAMETRE
// tables, report/PrintKinds.h): the print path, the printer, the header and
// footer widths and, in a grid, the widths of the line columns.
//
// The area of the kind puts it in the main menu under its class name
// (AreaRegistry::slipLayout); it stays on top and frees itself when closed.
// Starting an edit asks the rights check with the kind's rights code ("E"
// insert, "D" change, "S" delete); a refusal stops the edit.

#include "core/Rights.h"
#include "report/PrintKinds.h"
#include "ui/FormSupport.h"

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

#include "ui/WidgetsFwd.h"

namespace darvo {
class Dataset;
class FieldBinder;
} // namespace darvo

namespace darvo::report {

class TF_Fis_Parametre : public QDialog {
    Q_OBJECT
public:
    // `rights` answers (code, letter); empty asks the program's rights check.
    TF_Fis_Parametre(const PrintKind& kind, const QSqlDatabase& db, RightsCheck rights = {},
                     QWidget* parent = nullptr);
    ~TF_Fis_Parametre() override;

    // The dialog of `kind` as the main window opens it: made on the firm
    // connection of the moment; an open one of the same layout is brought
    // forward.
    static FormClass formClass(const PrintKind& kind);

    const LayoutDialog& dialog() const { return m_kind.layout; }
    int pageCount() const { return int(m_pages.size()); }
    Dataset* table(int page = 0) const;
    QComboBox* yazdirmaTipi(int page = 0) const;
    QComboBox* yazici(int page = 0) const;
    // The edit of a header, footer or count column; nullptr when it has none.
    QLineEdit* edit(const QString& column, int page = 0) const;
    QTableView* grid(int page = 0) const;

    QPushButton* Kaydet = nullptr;
    QPushButton* Iptal = nullptr;
    QPushButton* Kapat = nullptr;

    // Fills every printer field's list with the printers of the machine,
    // the program's own printer marked " (Varsayılan)".
    void yazicilariDoldur();
    std::function<QStringList()> installedPrinters;
    std::function<QString()> programPrinter;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Page;
    void buildPage(const LayoutTable& table, QWidget* host);
    void stateChanged();

    PrintKind m_kind;
    QSqlDatabase m_db;
    RightsCheck m_rights;
    std::vector<Page*> m_pages;
};

} // namespace darvo::report
