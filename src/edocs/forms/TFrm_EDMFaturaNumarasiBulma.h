#pragma once
// The free e-invoice number finder's window: series, first sequence, year
// and how many numbers to ask about; "Başlat" walks (edocs/FaturaNumarasiBulma.h)
// and the window shows the start, the number found and every answer.
//
// The question goes to the integrator's session (the settings form hands one
// over with setSoru()); without one, "Başlat" stays disabled.

#include "edocs/FaturaNumarasiBulma.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TFrm_EDMFaturaNumarasiBulma : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_EDMFaturaNumarasiBulma(QWidget* parent = nullptr);

    void setSoru(edocs::NumaraSorusu soru);
    // "Başlat": runs the search and shows what it found.
    edocs::NumaraAramaSonucu BtnBaslatClick();

    QLineEdit* EditSeri = nullptr;
    QLineEdit* EditSira = nullptr;
    QLineEdit* EditYil = nullptr;
    QLineEdit* EditSormaSayisi = nullptr;
    QPushButton* BtnBaslat = nullptr;
    QLabel* LabelBaslangic = nullptr;
    QLabel* LabelBitis = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    edocs::NumaraSorusu m_soru;
};

} // namespace darvo
