#pragma once
// The template designer: the bands of a template and their texts, lines,
// boxes and bar codes (EAN-8, EAN-13, QR), with the position, size, letters and fields of each, and a preview
// of the page as it prints. Fields are picked from the datasets the print
// binds, so a user changes a form without knowing the column names.

#include "report/Template.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"
class QTreeWidget;
class QTreeWidgetItem;

namespace darvo::report {

class ReportView;

class TF_Sablon_Tasarim : public QDialog {
    Q_OBJECT
public:
    // Opens `path` (a new template when it does not exist). `data` are the
    // datasets the print binds; without them the preview prints the field
    // names in place of values.
    TF_Sablon_Tasarim(const QString& path, const Bindings& data, QWidget* parent = nullptr);

    const Template& sablon() const { return m_t; }
    bool isModified() const { return m_modified; }
    // Writes the file; false after showing why it could not.
    bool kaydet();

    // Selects an item (band index, item index; -1 for the band itself).
    void select(int band, int item);
    void addText();
    // A bar code item of `type` (Ean8, Ean13 or Qr) on the selected band.
    void addCode(TemplateItem::Type type);
    void addBand(BandKind kind, bool subDetail = false);
    void removeSelected();
    // The fields offered, "DATASET.FIELD".
    QStringList fieldChoices() const;
    // What is wrong with the template for the print's datasets.
    QStringList problems() const;

    QTreeWidget* Agac;
    QLineEdit* Metin;
    QDoubleSpinBox *X, *Y, *Genislik, *Yukseklik, *Punto;
    QCheckBox* Kalin;
    QCheckBox* Cerceve;
    QComboBox* Hiza;
    QLineEdit* Bicim;
    QComboBox* QrKodlama;   // QR items: the encoding
    QSpinBox* SessizBolge;  // QR items: the quiet zone
    QPushButton* YeniBarkod;
    QComboBox* Alanlar;
    QPushButton* AlanEkle;
    QDoubleSpinBox* BantYuksekligi;
    QComboBox* BantVeriKumesi;
    QLineEdit* BantGrubu;
    QLineEdit* BantBaglantisi;
    QCheckBox* BantYeniSayfa; // the band starts a page (a detail band: every row)
    QLabel* Hatalar;
    ReportView* Onizleme;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuildTree();
    void selectionChanged();
    void itemEdited();
    void bandEdited();
    void refreshPreview();
    void addItem(const TemplateItem& item);
    Bindings previewData() const;
    TemplateItem* currentItem();
    TemplateBand* currentBand();

    QString m_path;
    Template m_t;
    Bindings m_data;
    int m_band = -1;
    int m_item = -1;
    bool m_loading = false;
    bool m_modified = false;
    QStackedWidget* m_editors;
};

} // namespace darvo::report
