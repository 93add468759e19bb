#pragma once
// "Import / Export": rows of a user table of the firm database to a text
// file and back (admin/TabloAktarimi.h). Tabs "Export " and "Import" (the
// one shown first). The import tab shows the chosen file on a character
// grid of 300 columns, their numbers in row 0; with a row of the field
// layout grid chosen, pressing the mouse on a column writes its number into
// "Başlangıç" and releasing it writes the column under the mouse into
// "Bitiş". Opened maximized from the menu (rights "s012").

#include "admin/TabloAktarimi.h"
#include "db/Connection.h"
#include "ui/WidgetUserPort.h"

#include "ui/ToolPage.h"

#include "ui/WidgetsFwd.h"
class QListWidget;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace darvo {

class KarakterIzgarasi;

class TF_Import_Export : public ToolPage {
    Q_OBJECT
public:
    explicit TF_Import_Export(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Import_Export() override;

    QTabWidget* PageControl1;
    QPushButton* BtnKapat;         // "Kapat" (also Esc), beside the tabs
    // ---- "Export " ----
    QListWidget* ExportTablolar;   // "Tablolar"
    QListWidget* ExportAlanlar;    // the fields, ticked
    QGroupBox* AktarmaTuru;        // "Aktarma Türü"
    QList<QRadioButton*> Ayiricilar;
    QLineEdit* ExportDosya;
    QPushButton* BtnExportDosya;
    QPushButton* BtnDosyayaAktar;  // "Dosyaya Aktar"
    // ---- "Import" ----
    QListWidget* ImportTablolar;   // "Tablolar"
    QLineEdit* ImportDosya;
    QPushButton* BtnImportDosya;   // browse dialog "Text Dosya"
    QTableView* KarakterGrid;      // 300 columns, numbers in row 0
    QTableWidget* AlanGrid;        // "Alan Adı", "Başlangıç", "Bitiş", "Z", "Varsayılan"
    QComboBox* AnahtarAlan;        // "Anahtar  Alan"
    QGroupBox* IslemTuru;          // "İşlem Türü"
    QList<QRadioButton*> Islemler;
    QCheckBox* IlkSatiriAtla;      // "İlk Satırı Atla"
    QPushButton* BtnDosyayiAktar;  // "Dosyayı Aktar"
    QPlainTextEdit* HataliSatirlar; // the lines that failed, with the engine's reason
    QStatusBar* StatusBar1;
    QLabel* Durum;                  // the status bar's first panel: the last event ("Yeni Kayıt :3")
    QLabel* Toplam;                 // the second: all three counts after an import

    // Chooses `tablo` on both tabs (the field lists follow).
    void tabloSec(const QString& tablo);
    // Loads the import file into the character grid.
    void dosyaYukle(const QString& path);
    // "Dosyaya Aktar" and "Dosyayı Aktar".
    void disaAktar();
    void iceAktar();
    // A mouse press and release on the character grid's columns.
    void isaretle(int basSutun, int sonSutun);

    const admin::AktarimSayaclari& sayaclar() const { return m_sayac; }
    QString secilenTablo() const { return m_tablo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* exportSayfasi();
    QWidget* importSayfasi();
    void alanlariOku();
    static QString dosyaAdi(const QString& yazilan);

    QSqlDatabase m_db;
    WidgetUserPort m_port{this};
    KarakterIzgarasi* m_karakter;
    QString m_tablo;
    QList<admin::TabloAlani> m_alanlar;
    admin::AktarimSayaclari m_sayac;
    QStringList m_satirlar;
    int m_basilanSutun = -1;
    QObject* m_karakterAlani = nullptr; // the character grid's viewport, whose mouse presses mark
};

} // namespace darvo
