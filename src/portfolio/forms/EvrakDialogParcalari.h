#pragma once
// What the portfolio's entry dialogs build alike: the firm-cheque dialogs'
// base (TF_Cek_FirmaCeki, TF_Cek_FirmaCeki_Toplu), and the
// save and cancel buttons under the fields with the keys of an entry
// (TF_Cek_Giris, TF_Senet_Giris, TF_Cek_FirmaCeki).

#include "portfolio/FirmaEvraki.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <utility>

#include "ui/WidgetsFwd.h"

namespace darvo {

class WidgetUserPort;

// The firm-cheque dialogs (TF_Cek_FirmaCeki, TF_Cek_FirmaCeki_Toplu): the
// firm's bank account "Banka Kodu :" with the bank, branch and account
// number of the chosen one, shown only; the description; "İptal "; the
// window's user port, which knows the account as CEKBANKA. Each dialog
// makes its own description and buttons where they stand in its order of
// entry.
class FirmaCekiDialogu : public QDialog {
    Q_OBJECT
public:
    QComboBox* BankaKodu = nullptr;
    QLineEdit* Banka = nullptr;
    QLineEdit* Sube = nullptr;
    QLineEdit* HesapNo = nullptr;
    QLineEdit* Aciklama = nullptr;
    QPushButton* Iptal = nullptr;

protected:
    FirmaCekiDialogu(const QSqlDatabase& db, QWidget* parent);

    // Adds the four rows to `form`, their fields made in `parent`.
    void bankaSatirlari(QFormLayout* form, QWidget* parent);

    QSqlDatabase m_db;
    WidgetUserPort* m_port;

private:
    void bankaSecildi();
};

// Lays out `form` over a right-aligned row of the save and cancel buttons,
// made with their captions, which Enter does not press: Enter moves from
// field to field, Esc cancels as the cancel button does. The two buttons.
std::pair<QPushButton*, QPushButton*> girisDugmeleri(QDialog* dialog, QFormLayout* form, const QString& kaydetBasligi,
                                                     const QString& iptalBasligi, std::function<void()> kaydetIsi,
                                                     std::function<void()> iptalIsi);

} // namespace darvo
