#pragma once
// "Yeni Firma Adı": the file name of the new year's firm database, proposed
// by the opener (the current firm's file). Enter and "Tamam" take the text;
// Esc ends the transfer before anything is made.

#include "ui/PlainDialog.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace darvo::yearend {

class TFormYeniFirmaAdi : public PlainDialog {
    Q_OBJECT
public:
    explicit TFormYeniFirmaAdi(QWidget* parent = nullptr);

    QLineEdit* EditFirmaAdi;
    QPushButton* Tus1; // "Tamam"

    // Shows the dialog on `oneri`; the text taken, nothing after Esc.
    static std::optional<QString> sor(QWidget* parent, const QString& oneri);
};

} // namespace darvo::yearend
