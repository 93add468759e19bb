#pragma once
// "Çıkmak İstediğinizden Emin misiniz?": forms ask it before closing with
// lines not yet saved. Opened as the LeaveQuestion picker.
//
// Leaving the program asks its own question first; while the forms are
// closed after it (ProgramExit), they ask theirs no more.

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

// Held while the program closes its forms on the way out, the user having
// confirmed leaving: the forms close without the leave question.
class ProgramExit {
public:
    ProgramExit();
    ~ProgramExit();
    ProgramExit(const ProgramExit&) = delete;
    ProgramExit& operator=(const ProgramExit&) = delete;
    static bool underway();
};

} // namespace darvo
