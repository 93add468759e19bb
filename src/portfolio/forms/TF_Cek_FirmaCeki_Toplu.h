#pragma once
// "Toplu Firma Çeki Oluşturma": a run of the firm's cheques with their lines
// on the payment slip, over portfolio::TopluFirmaCeki. "&Oluştur " builds the
// grid (any number of times); a double click or Enter on a cell asks its new
// value ("Değer Girişi"); "Ekleri Aktar (F2)" writes the whole run and
// closes; "İptal " (Esc) closes without writing.

#include "core/Pickers.h"
#include "portfolio/TopluFirmaCeki.h"
#include "accounts/AccountSlipPicks.h"
#include "portfolio/forms/EvrakDialogParcalari.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Cek_FirmaCeki_Toplu : public FirmaCekiDialogu<QDialog> {
    Q_OBJECT
public:
    TF_Cek_FirmaCeki_Toplu(const QSqlDatabase& db, const FirmChequeBatch::Args& args, QWidget* parent = nullptr);

    portfolio::TopluFirmaCeki& toplu() { return m_toplu; }
    // The cheques written; 0 until "Ekleri Aktar (F2)" succeeded.
    int yazilan() const { return m_yazilan; }

    QLabel* CariKod = nullptr;
    QLabel* AdSoyad = nullptr;
    QSpinBox* EvrakSayisi = nullptr;
    QLineEdit* ToplamTutar = nullptr;
    QDateEdit* BaslangicTarihi = nullptr;
    QLineEdit* IlkCekNo = nullptr;
    QPushButton* Olustur = nullptr;
    QPushButton* EkleriAktar = nullptr;
    QPushButton* Iptal = nullptr;
    QTableWidget* Grid = nullptr;

    void olustur();
    void hucreDegistir(int row, int column);
    void ekleriAktar();

private:
    void gridiDoldur();

    portfolio::TopluFirmaCeki m_toplu;
    int m_yazilan = 0;
};

} // namespace darvo
