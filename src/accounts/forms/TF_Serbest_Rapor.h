#pragma once
// "Serbest Rapor": the free account report (accounts/SerbestRapor.h), opened
// maximised from the menu item "Serbest Rapor". The view's columns on the
// left ("Seçili Alanı Rapora Ekle" or Enter / a double click adds the
// chosen one), the chosen columns with their headings beside them (the
// heading is edited in place; "Seçili Alanı Rapordan Çıkar", Delete or a
// double click removes one after asking), "Raporu Oluştur" lays the grid
// out, the condition row under the headings, "Raporu Listele" lists (only
// after "Raporu Oluştur" followed the last change of the columns), and
// the list goes to a workbook ("Excell ' e Aktar") or a text document
// ("Word' e Aktar"), which open in the desktop's program for them.

#include "accounts/SerbestRapor.h"
#include "db/Connection.h"

#include <QWidget>

#include <functional>

#include "ui/WidgetsFwd.h"
class QListWidget;
class QTableWidget;

namespace darvo {

class TF_Serbest_Rapor : public QWidget {
    Q_OBJECT
public:
    explicit TF_Serbest_Rapor(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Serbest_Rapor() override;

    QListWidget* ListBox1;     // "      Rapora Eklenebilecek Alanlar"
    QTableWidget* Listeleme;   // "Alan Adı" | "Görünecek Etiket"
    QTableWidget* Sart;        // the condition row
    QTableWidget* Ls;          // the listed rows, "S.No" first
    QCheckBox* OtomatikBoyut;  // "Exelde Otomatik Boyutlandır"
    QCheckBox* FirmaBasligi;   // "Firma Başığını Ekle"
    QPushButton* BtnEkle;
    QPushButton* BtnCikar;
    QPushButton* BtnOlustur;   // "Raporu Oluştur"
    QPushButton* BtnListele;   // "Raporu Listele"
    QPushButton* BtnExcel;     // "Excell ' e Aktar"
    QPushButton* BtnWord;      // "Word' e Aktar"

    void alanEkle();
    void alanCikar();
    void raporuOlustur();
    void raporuListele();
    // Write the list to a file in the temporary folder and open it; the
    // file written.
    QString excelAktar();
    QString wordAktar();

    const accounts::SerbestListe& liste() const { return m_liste; }

    // Opens a written file in the desktop's program for it; false when it
    // could not. Tests put their own in; an empty one restores the desktop.
    using DosyaAcici = std::function<bool(const QString& dosya)>;
    static void setDosyaAcici(DosyaAcici acici);

private:
    void izgarayiTemizle();
    QString yeniDosya(const QString& uzanti) const;
    std::optional<accounts::FirmaBloku> firma() const;

    QSqlDatabase m_db;
    accounts::SerbestRapor m_rapor;
    accounts::SerbestListe m_liste;
};

} // namespace darvo
