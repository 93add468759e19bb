#pragma once
// What the portfolio's entry dialogs build alike: the firm's bank account
// with what it shows (TF_Cek_FirmaCeki, TF_Cek_FirmaCeki_Toplu), and the
// save and cancel buttons under the fields with the keys of an entry
// (TF_Cek_Giris, TF_Senet_Giris, TF_Cek_FirmaCeki).

#include "portfolio/FirmaEvraki.h"

#include <QSqlDatabase>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// "Banka Kodu :" with the firm's accounts, and the bank, branch and account
// number of the chosen one, shown only.
struct BankaHesabiAlanlari {
    QComboBox* kod = nullptr;
    QLineEdit* banka = nullptr;
    QLineEdit* sube = nullptr;
    QLineEdit* hesapNo = nullptr;

    // Shows an account's bank, branch and number.
    void goster(const portfolio::BankaHesabi& hesap) const;
};
// Adds the four rows to `form`, their fields made in `parent`.
BankaHesabiAlanlari bankaHesabiSatirlari(QFormLayout* form, QWidget* parent, const QSqlDatabase& db);

// Lays out `form` over a right-aligned row of `kaydet` and `iptal`, which
// Enter does not press: Enter moves from field to field, Esc cancels as
// `iptal` does.
void girisDugmeleri(QDialog* dialog, QFormLayout* form, QPushButton* kaydet, QPushButton* iptal,
                    std::function<void()> kaydetIsi, std::function<void()> iptalIsi);

} // namespace darvo
