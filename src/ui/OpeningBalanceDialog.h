#pragma once
// The base of the opening-balance dialogs ("Cari Devir Bilgileri", "Stok
// Devir Bilgileri", "Kasa Devir Bilgileri" and their twins): a column of
// captioned rows (what the balance is of, its date, its amounts), and under
// them "Devir Bilgisini Değiştirr" and "İptal ". The dialog only collects
// the values; the card that opened it checks and writes them.
//
// A dialog adds its rows with addRow()/addDate()/addAmount() in the order
// they show and ends its constructor with addButtons(). "Devir Bilgisini
// Değiştirr" accepts the dialog when valuesRead() agrees; "İptal " rejects it.

#include <QDialog>

class QDate;
#include "ui/WidgetsFwd.h"

namespace darvo {

class OpeningBalanceDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* BtnDegistir = nullptr;  // "Devir Bilgisini Değiştirr"
    QPushButton* BtnIptal = nullptr;     // "İptal "

protected:
    explicit OpeningBalanceDialog(QWidget* parent);

    // A caption, right-aligned, and its field.
    void addRow(const QString& caption, QWidget* field);
    // A date with its calendar; `format` empty keeps the locale's.
    QDateEdit* addDate(const QString& caption, const QDate& date, const QString& format = QString());
    // An amount typed as text, right-aligned.
    QLineEdit* addAmount(const QString& caption, const QString& text);

    // What Enter does in a field: presses "Devir Bilgisini Değiştirr", or
    // moves to the next field as on every form (Esc cancels either way).
    enum class Enter { Saves, MovesOn };
    void addButtons(Enter enter);

    // Whether the values may be taken; a refusal has told the user why.
    virtual bool valuesRead() { return true; }

private:
    QFormLayout* m_rows;
};

} // namespace darvo
