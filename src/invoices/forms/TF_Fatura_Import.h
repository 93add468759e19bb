#pragma once
// "Fatura Import" (title line "Faturası  İmport"): "Dosya Yükle" reads the
// first worksheet of an ".xlsx" or ".xls" file into the grid, "Dosya Aktar"
// turns its rows into sales invoices (invoices/FaturaImport.h) with the
// progress bar at the row reached, and the grid's last column "Durum" then
// says what became of each row. The type group "Fatura Tipi" is always
// "Satış Faturası". Opened maximized from the menu (rights "a058").

#include "db/Connection.h"
#include "report/WorkbookReader.h"
#include "ui/WidgetUserPort.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class ImportIzgaraModeli;

class TF_Fatura_Import : public QWidget {
    Q_OBJECT
public:
    explicit TF_Fatura_Import(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Fatura_Import() override;

    QPushButton* BtnYukle;    // "Dosya Yükle"
    QPushButton* BtnAktar;    // "Dosya Aktar"
    QPushButton* BtnKapat;    // "Kapat "
    QGroupBox* FaturaTipi;    // "Fatura Tipi", disabled
    QRadioButton* RbAlis;     // "Alış Faturası"
    QRadioButton* RbSatis;    // "Satış Faturası", always chosen
    QTableView* Grid;
    QProgressBar* ProgressBar1;
    QLabel* LblDosya;         // "       Yüklenen Dosya : " + the file

    // "Dosya Yükle" after the open dialog: reads `path` into the grid; false
    // when it could not be read (the user has been told why).
    bool yukle(const QString& path);
    // "Dosya Aktar".
    void aktar();
    const report::Worksheet& sayfa() const { return m_sayfa; }
    ImportIzgaraModeli* model() const { return m_model; }

private:
    void dosyaSec();

    QSqlDatabase m_db;
    WidgetUserPort m_port{this};
    report::Worksheet m_sayfa;
    QString m_dosya;
    ImportIzgaraModeli* m_model;
};

} // namespace darvo
