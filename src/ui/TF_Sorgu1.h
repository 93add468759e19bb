#pragma once
// "Çıkmak İstediğinizden Emin misiniz?": forms ask it before closing with
// lines not yet saved. Opened as the LeaveQuestion picker.

#include <QDialog>

class QPushButton;

namespace darvo {

class TF_Sorgu1 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Sorgu1(QWidget* parent = nullptr);
    QPushButton* Evet;
    QPushButton* Hayir;
};

} // namespace darvo
