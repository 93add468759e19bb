#pragma once
// The small year picker "Yıl Seç": one line preset with a year and the
// button "Yılı Seç". Enter in the line, Esc and the button all close it the
// same way: there is no cancel, the caller goes on with what the line holds.
// The monthly analyses ask their year with it; the year-end transfer will.

#include "ui/PlainDialog.h"

class QLineEdit;
class QPushButton;

namespace darvo {

class TFormYilSec : public PlainDialog {
    Q_OBJECT
public:
    explicit TFormYilSec(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

    // Shows the picker modally, centred on `parent`, preset with `yil`;
    // returns the text typed.
    static QString yilSec(const QString& yil, QWidget* parent = nullptr);

    void reject() override; // Esc (and the title bar) close as the button does
};

} // namespace darvo
