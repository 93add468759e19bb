#pragma once
// "Kur  Seçim": the currency-and-rate picker of document lines and slips.
// Created, shown and freed by its caller; the choice is left in the
// session's SecilenParaBirimi and SecilenKur (callers take a currency only
// when SecilenParaBirimi is not 0):
//   - a row of the grid (Enter or a double-click): its currency and rate;
//   - "Türk Lirası": 0 and 1;
//   - Esc: 0 and 0.
//
//   KurSecimTarihi = slipDate;            // optional; today when not set
//   TF_Kur_Secim picker(this);
//   picker.exec();
//   if (Session::instance().SecilenParaBirimi != 0) ...

#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "ui/FormSupport.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableView;

namespace darvo {

class DatasetGridModel;

// The day whose rates the picker shows first; read and cleared when the
// picker is shown.
inline OpenParam<QDate> KurSecimTarihi;

class TF_Kur_Secim : public QDialog {
    Q_OBJECT
public:
    explicit TF_Kur_Secim(QWidget* parent = nullptr, const QSqlDatabase& db = Connection::main());
    ~TF_Kur_Secim() override;

    // Shows the picker modally and returns what it left in the session.
    static RateChoice KurSec(QWidget* parent = nullptr);

    RatePicker& picker() { return m_picker; }

    QDateEdit* Tarih;
    QTableView* Grid;
    QPushButton* TurkLirasi;

    // Esc, or the window closed: nothing chosen (0 and 0).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void choose(const RateChoice& choice);

    RatePicker m_picker;
    DatasetGridModel* m_model = nullptr;
};

} // namespace darvo
