#pragma once
// A quick card: the small dialog a picker opens (F2 there) to add a missing
// card on the spot. It only adds: each time it comes up it starts a new card
// with the cursor in the code box. "K&aydet" saves and closes (a refused
// save keeps it open for the correction); "İ&ptal", "&Kapat", Esc and
// closing the window drop what was not saved. The buttons follow the card's
// state; Enter moves to the next field as on every form.
//
// A quick card builds its fields, puts buttonRow() under them, and ends its
// constructor with watchCard() once its rules object exists.

#include "db/Dataset.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class QuickCardDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* BtnYeni;      // "&Yeni Kayıt"
    QPushButton* BtnKaydet;    // "K&aydet"
    QPushButton* BtnIptal;     // "İ&ptal"
    QPushButton* BtnKapat;     // "&Kapat"

    // "&Yeni Kayıt": a new card (rights, defaults, proposed code).
    void YeniKayit();
    // "K&aydet": saves the card and closes; a refused save leaves it open.
    void Kaydet();
    // "İ&ptal": drops the card and closes.
    void Iptal();

protected:
    explicit QuickCardDialog(QWidget* parent, Qt::WindowFlags flags = {});

    // The card's rules, as the subclass's rules object does them.
    virtual void newCard() = 0;
    virtual void saveCard() = 0;
    virtual void dropCard() = 0;
    virtual void generateCode() = 0;

    // The four buttons in a row, out of the Enter and Tab order.
    QHBoxLayout* buttonRow();
    // Wires the buttons to the card's dataset; `codeButton` may propose a
    // code while the card is added only, or also while it is changed.
    enum class CodeButton { WhileAdding, WhileWriting };
    void watchCard(Dataset& card, QWidget* codeBox, QPushButton* codeButton, CodeButton when);
    // A form of captioned fields, the captions right-aligned.
    static QFormLayout* fieldForm();
    // The dialog's column: `parts` (layouts and widgets) in their order with
    // the button row under them; `width` wide and as high as they need.
    void layOut(const QList<QObject*>& parts, int width);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void applyState();

    Dataset* m_card = nullptr;
    QWidget* m_codeBox = nullptr;
    QPushButton* m_codeButton = nullptr;
    CodeButton m_codeWhen = CodeButton::WhileAdding;
};

} // namespace darvo
