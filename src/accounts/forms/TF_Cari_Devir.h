#pragma once
// "Cari Devir Bilgileri": the values of one opening row of an account. The
// dialog only shows and collects them; CariDevir writes them.

#include "accounts/CariDevir.h"
#include "ui/OpeningBalanceDialog.h"

#include <QSqlDatabase>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Cari_Devir : public OpeningBalanceDialog {
    Q_OBJECT
public:
    TF_Cari_Devir(const QSqlDatabase& db, const CariDevirBilgisi& bilgi, const QString& cariAdi,
                  QWidget* parent = nullptr);

    // The values as the user left them; nullopt when an amount or the rate is
    // not a number (the dialog says so before closing).
    CariDevirBilgisi bilgi() const;
    bool onaylandi() const { return result() == QDialog::Accepted; }

    QLabel* CariKodu;
    QLabel* CariAdi;
    QDateEdit* DevirTarihi;
    QDateEdit* DevirVade;
    QLineEdit* DevirAlacak;
    QLineEdit* DevirBorc;
    QComboBox* ParaCinsi;
    QLineEdit* ParaKuru;
    QLineEdit* Aciklama;
    QComboBox* SMerkezi;
    QPushButton* Degistir;  // "Devir Bilgisini Değiştirr"
    QPushButton* Iptal;     // "İptal "

protected:
    // The amounts and the rate read as numbers, else the first that does
    // not is named and gets the focus.
    bool valuesRead() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kuruYenile();

    QSqlDatabase m_db;
    CariDevirBilgisi m_bilgi;
};

} // namespace darvo
