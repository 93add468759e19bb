#pragma once
// What the portfolio's dialogs build alike: the save and cancel buttons
// with the keys of an entry, and the firm's bank account of the firm-cheque
// dialogs.

#include "portfolio/FirmaEvraki.h"

#include <QDialog>
#include <QSqlDatabase>


#include "ui/WidgetsFwd.h"

namespace darvo {

class WidgetUserPort;

// The dialogs that save or cancel what they show: the entry dialogs
// (TF_Cek_Giris, TF_Senet_Giris, TF_Cek_FirmaCeki) and the detail windows
// (TF_Cekler_Portfoy_Ayrinti, TF_Senetler_Portfoy_Ayrinti).
class GirisDialogu : public QDialog {
    Q_OBJECT
public:
    QPushButton* Kaydet = nullptr;
    QPushButton* Iptal = nullptr;

    virtual void kaydet() = 0;
    virtual void iptal() = 0;

protected:
    using QDialog::QDialog;

    // Lays out `form` over a right-aligned row of the two buttons, made with
    // their captions, which Enter does not press: Enter moves from field to
    // field, Esc cancels as "iptal" does.
    void girisDugmeleri(QFormLayout* form, const QString& kaydetBasligi, const QString& iptalBasligi);
};

// The firm-cheque dialogs (TF_Cek_FirmaCeki on an entry dialog,
// TF_Cek_FirmaCeki_Toplu on a plain one): the firm's bank account "Banka
// Kodu :" with the bank, branch and account number of the chosen one, shown
// only; the description; the window's user port, which knows the account as
// CEKBANKA. Each dialog makes its own description where it stands in its
// order of entry.
template <class Pencere>
class FirmaCekiDialogu : public Pencere {
public:
    QComboBox* BankaKodu = nullptr;
    QLineEdit* Banka = nullptr;
    QLineEdit* Sube = nullptr;
    QLineEdit* HesapNo = nullptr;
    QLineEdit* Aciklama = nullptr;

protected:
    FirmaCekiDialogu(const QSqlDatabase& db, QWidget* parent);

    // Adds the four rows to `form`, their fields made in `parent`.
    void bankaSatirlari(QFormLayout* form, QWidget* parent);

    QSqlDatabase m_db;
    WidgetUserPort* m_port;

private:
    void bankaSecildi();
};

extern template class FirmaCekiDialogu<QDialog>;
extern template class FirmaCekiDialogu<GirisDialogu>;

} // namespace darvo
