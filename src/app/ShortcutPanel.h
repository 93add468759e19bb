#pragma once
// The keyboard-shortcut panel of the main window ("Kısayol Tuşları"): four
// editable lists of Windows key codes (save, cancel, exit and the move key)
// beside a list that explains the codes. "Kaydet" puts the save and cancel
// keys in force for the rest of the run (the key filter, core/KeyFilter.h,
// reads them) and hides the panel; the values are not stored.

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class ShortcutPanel : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutPanel(QWidget* parent = nullptr);

    // Shows the panel with the keys in force.
    void showPanel();
    // "Kaydet": takes the cancel and save codes; a code that is no key is
    // refused with a warning and the panel stays open.
    void kaydet();

    QComboBox* Kaydet;
    QComboBox* Ipt;
    QComboBox* Cikis;
    QComboBox* Tab;
    QPushButton* SpeedButton1;
};

} // namespace darvo
