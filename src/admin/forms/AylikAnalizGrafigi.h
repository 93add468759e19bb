#pragma once
// The chart of a monthly analysis: a bar for each column and a line (net
// profit, payable VAT or the month's total position) over the twelve
// months, drawn by the chart module (Qt Charts), and "Yazdır", which sends
// the analysis' print-out over TEMP to the program's print output. Esc or
// "Kapat" closes it.

#include "admin/AylikAnalizler.h"

#include "ui/PlainDialog.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace darvo {

class AylikAnalizGrafigi : public PlainDialog {
    Q_OBJECT
public:
    AylikAnalizGrafigi(const QSqlDatabase& db, const admin::AylikTablo& tablo, QWidget* parent = nullptr);

    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;
    // The chart's view; none when the chart module could not be loaded.
    QWidget* grafik() const { return m_grafik; }

    // Where "Yazdır" sends the print-out; the program's output dialog unless
    // a test replaces it.
    std::function<void(const report::Report&)> yazdir;

    void yazdirTiklandi();

    // The program's way: the window modally over the active window, sized
    // as its work area.
    static void goster(const QSqlDatabase& db, const admin::AylikTablo& tablo);

private:
    QSqlDatabase m_db;
    admin::AylikAnaliz m_tur;
    int m_yil;
    QWidget* m_grafik = nullptr;
};

// The monthly analyses as the menu runs them: the year picker, the
// program's messages and the chart window over the main connection.
admin::AylikAnalizAkisi aylikAnalizAkisi();

} // namespace darvo
