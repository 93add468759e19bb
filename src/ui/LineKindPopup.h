#pragma once
// The borderless popup of a slip's line kinds (the cash, bank and
// current-account slips' kinds, the cheque and note operations): a narrow
// list of the kinds' names at the edited row. Enter or a double click takes
// the current kind, F2 asks the slip to finish, Esc leaves none.
//
// A popup adds its kinds with addKind(), sizes itself, and reads the answer
// from kind() and saveAsked() once the popup is closed. Shown, it is never
// narrower than its longest name nor lower than its rows (a dozen at most;
// more scroll), whatever size it gave itself.

#include <QDialog>

#include <optional>

class QKeyEvent;
class QShowEvent;
class QListWidget;

namespace darvo {

class LineKindPopup : public QDialog {
    Q_OBJECT
public:
    QListWidget* Liste;

    // The kind taken (Enter, a double click); none after F2 or Esc.
    std::optional<int> kind() const { return m_kind; }
    // F2: the slip is to be finished.
    bool saveAsked() const { return m_save; }

protected:
    // `emptyEnterCloses`: Enter on a list without a current kind closes the
    // popup with none, or does nothing.
    explicit LineKindPopup(QWidget* parent, bool emptyEnterCloses = true);

    // A kind in the list, in the order added; the first one is current.
    void addKind(int kind, const QString& name);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool key(QKeyEvent* event);
    void take();

    bool m_emptyEnterCloses;
    std::optional<int> m_kind;
    bool m_save = false;
};

} // namespace darvo
