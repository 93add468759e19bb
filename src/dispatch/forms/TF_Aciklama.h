#pragma once
// "Teklif Mektubu Açıklaması": the text of a quote letter, typed before the
// letter is printed. "Tamam" hands it over; "İptal", Esc or closing prints
// nothing.
#include <QDialog>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Aciklama : public QDialog {
    Q_OBJECT
public:
    explicit TF_Aciklama(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;
    // Shows the dialog modally: the letter's text, none when cancelled.
    std::optional<QString> sor();
};

} // namespace darvo
