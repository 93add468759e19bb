#pragma once
// "Yeni Firma Adı": the file name of the new year's firm database, proposed
// by the opener (the current firm's file). Enter, Esc, "Tamam" and the
// window's close all just close it: the text in the edit is always taken
// (the confirmation that follows is where the transfer can be left).

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace darvo::yearend {

class TFormYeniFirmaAdi : public QDialog {
    Q_OBJECT
public:
    explicit TFormYeniFirmaAdi(QWidget* parent = nullptr);

    QLineEdit* EditFirmaAdi;
    QPushButton* Tus1; // "Tamam"

    // Shows the dialog on `oneri`; the text in the edit when it closes.
    static std::optional<QString> sor(QWidget* parent, const QString& oneri);

    // Esc and the close button close it as "Tamam" does.
    void reject() override { accept(); }
};

} // namespace darvo::yearend
