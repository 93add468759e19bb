#pragma once
// The installation-type question: is this workstation the machine that runs
// the database server ("Ana Makina") or a terminal of it ("Terminal")?
// Clicking a choice closes the dialog.

#include <QDialog>

class QRadioButton;

namespace darvo {

class TF_Kurulum_Tipi : public QDialog {
    Q_OBJECT
public:
    explicit TF_Kurulum_Tipi(QWidget* parent = nullptr);

    // 0 main machine, 1 terminal, -1 when closed without a choice.
    int chosenIndex() const { return m_chosen; }
    // The `Tipi` value of the choice; empty without one.
    QString chosenTipi() const;

    QRadioButton* AnaMakina;
    QRadioButton* Terminal;

private:
    int m_chosen = -1;
};

} // namespace darvo
