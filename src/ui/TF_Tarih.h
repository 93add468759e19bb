#pragma once
// The date prompt: one date from the user, proposed as a given date (or
// today) plus a number of days. Enter takes the date, Esc cancels, the
// title-bar button takes the date shown. Opened as the DatePrompt picker.

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Tarih : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarih(QWidget* parent = nullptr);

    // Set before showing; read when the window is shown.
    int TarihFarki = 0;      // days added to the proposed date
    QString TarihOnDeger;    // proposed date "dd/mm/yyyy"; empty or not a date: today

    QDateEdit* Tarih;
    QCalendarWidget* T2;
    QLineEdit* Edit1;

    // Today as the prompt counts it; tests fix it.
    static void setToday(const QDate& today);
    static QDate today();

    // Whether the user left with Esc (no date chosen).
    bool iptalEdildi() const { return m_iptal; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);

    bool m_iptal = false;
};

} // namespace darvo
