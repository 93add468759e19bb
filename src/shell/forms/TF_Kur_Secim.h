#pragma once
// "Kur  Seçim": the currency-and-rate picker of document lines and slips.
// Created, shown and freed by its caller, which reads the choice (callers
// take a currency only when paraBirimi is not 0):
//   - a row of the grid (Enter or a double-click): its currency and rate;
//   - "Türk Lirası": 0 and 1;
//   - Esc: 0 and 0.
//
//   const RateChoice kur = TF_Kur_Secim::KurSec(this, slipDate);  // no date: today
//   if (kur.paraBirimi != 0) ...

#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "ui/FormSupport.h"

#include <QDialog>

#include <utility>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;

class TF_Kur_Secim : public QDialog {
    Q_OBJECT
public:
    // `gun`: the day whose rates the picker shows first; today when not a
    // date.
    explicit TF_Kur_Secim(QWidget* parent = nullptr, const QSqlDatabase& db = Connection::main(),
                          const QDate& gun = QDate());
    ~TF_Kur_Secim() override;

    // Shows the picker modally and returns the choice.
    static RateChoice KurSec(QWidget* parent = nullptr, const QDate& gun = QDate());
    // KurSec's choice as a slip's rate picker answers: the currency and the
    // rate.
    static std::pair<int, Decimal> ParaVeKur(QWidget* parent, const QDate& gun);
    // The choice; Esc's (0 and 0) until the user chose.
    const RateChoice& secim() const { return m_secim; }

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
    QDate m_gun;
    RateChoice m_secim = RatePicker::cancelled();
};

} // namespace darvo
