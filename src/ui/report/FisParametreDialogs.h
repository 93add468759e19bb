#pragma once
// The six dialogs that edit the slips' text-print layout rows (the seven
// *_PARAMETRE tables): the print path, the printer, the header and footer
// widths and, in a grid, the widths of the line columns.
//
// Each is opened from the main menu, stays on top and frees itself when
// closed. Starting an edit asks the rights check with the dialog's rights
// code ("E" insert, "D" change, "S" delete); a refusal stops the edit.

#include "core/Rights.h"
#include "report/SlipLayouts.h"

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace darvo {
class Dataset;
class FieldBinder;
} // namespace darvo

namespace darvo::report {

class TF_Fis_Parametre : public QDialog {
    Q_OBJECT
public:
    // `rights` answers (code, letter); empty asks the program's rights check.
    TF_Fis_Parametre(const LayoutDialog& dialog, const QSqlDatabase& db, RightsCheck rights = {},
                     QWidget* parent = nullptr);
    ~TF_Fis_Parametre() override;

    const LayoutDialog& dialog() const { return m_dialog; }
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
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Page;
    void buildPage(const LayoutTable& table, QWidget* host);
    void stateChanged();

    const LayoutDialog& m_dialog;
    QSqlDatabase m_db;
    RightsCheck m_rights;
    std::vector<Page*> m_pages;
};

#define DARVO_FIS_PARAMETRE_DIALOG(Name)                                                                     \
    class Name : public TF_Fis_Parametre {                                                                   \
    public:                                                                                                  \
        explicit Name(const QSqlDatabase& db, RightsCheck rights = {}, QWidget* parent = nullptr)            \
            : TF_Fis_Parametre(*layoutDialog(QStringLiteral(#Name)), db, std::move(rights), parent)          \
        {                                                                                                    \
        }                                                                                                    \
    };

DARVO_FIS_PARAMETRE_DIALOG(TF_Stok_Fisi_Dokum_Parameter)
DARVO_FIS_PARAMETRE_DIALOG(TF_Cari_Fis_Parametre)
DARVO_FIS_PARAMETRE_DIALOG(TF_Kasa_Fisi_Parametre)
DARVO_FIS_PARAMETRE_DIALOG(TF_CekSenet_Parametre)
DARVO_FIS_PARAMETRE_DIALOG(TF_Banka_Fis_Parametre)
DARVO_FIS_PARAMETRE_DIALOG(TF_Personel_Fis_Paremetre)

#undef DARVO_FIS_PARAMETRE_DIALOG

} // namespace darvo::report
