#pragma once
// The plain dialogs of the program: a few fields and a button or two that
// take what was typed ("Yıl Seç", "Yeni Firma Adı", the earlier year's
// file). What they share: their name and caption, one column of rows, the
// captioned fields, the line and the button that accept, and asking one
// line modally. Esc rejects, as on every QDialog.

#include <QDialog>

#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace darvo {

class PlainDialog : public QDialog {
    Q_OBJECT

public:
    // `objectName` is set when given (not empty).
    PlainDialog(const QString& objectName, const QString& caption, QWidget* parent = nullptr,
                Qt::WindowFlags flags = {});

protected:
    // The dialog's column of rows, top to bottom.
    QVBoxLayout* body() const { return m_body; }
    // A row of `caption` beside `field` (the caption the field's buddy), in
    // a grid placed in the column at its first row.
    void addField(const QString& caption, QWidget* field);
    // A line whose Enter accepts the dialog; named `name` when given.
    QLineEdit* acceptingLine(const QString& name = {});
    // A button that accepts the dialog; named `name` when given. It takes
    // Enter only when made the default.
    QPushButton* acceptingButton(const QString& text, const QString& name = {});
    // A button that closes the dialog as Esc does; named `name` when given.
    QPushButton* rejectingButton(const QString& text, const QString& name = {});

    // Runs the dialog modally with `line` preset to `text`, all of it
    // selected: the line's text once accepted, nothing once rejected.
    std::optional<QString> askLine(QLineEdit* line, const QString& text);

private:
    QVBoxLayout* m_body;
    QGridLayout* m_fields = nullptr;
};

} // namespace darvo
