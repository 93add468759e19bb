/*
 * Builds a small dialog of editable key-code boxes and links two of them to the key settings that
 * the key filter uses. The constructor fills the boxes with default codes; showPanel then
 * overwrites the save and cancel boxes from the shared TusAyarlari, translating keys back to
 * codes. kaydet goes the other way, from typed text to keys, and hides the dialog only when both
 * codes are accepted.
 */
#include "app/ShortcutPanel.h"

#include "core/KeyFilter.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <stdexcept>

namespace darvo {

namespace {

// "0", "13", "27" and the function keys from F1 ("112") to `lastF`.
QStringList codeChoices(int lastF)
{
    QStringList codes{QStringLiteral("0"), QStringLiteral("13"), QStringLiteral("27")};
    // F1 is 112, so Fn is 111 + n: a lastF of 10 ends at 121 (F10), 12 at 123 (F12).
    for (int code = 112; code <= 111 + lastF; ++code)
        codes << QString::number(code);
    return codes;
}

QComboBox* codeBox(const QString& name, int lastF, const QString& value, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Typing is allowed, so the text may be a code outside the list; kaydet has to be ready for
    // that.
    box->setEditable(true);
    box->addItems(codeChoices(lastF));
    box->setCurrentText(value);
    return box;
}

// The Windows key code of a key the filter knows; empty for another key.
QString codeOfKey(int key)
{
    for (int code : {0, 13, 27})
        if (TusAyarlari::keyOfVirtualKey(code) == key)
            return QString::number(code);
    for (int code = 112; code <= 123; ++code)
        if (TusAyarlari::keyOfVirtualKey(code) == key)
            return QString::number(code);
    return QString();
}

} // namespace

ShortcutPanel::ShortcutPanel(QWidget* parent) : QDialog(parent)
{
    // The menu looks the panel up by this name before making one; under another name each call
    // would add a new panel.
    setObjectName(QStringLiteral("Panel3"));
    setWindowTitle(QStringLiteral("Klavye  Kısayol Tuş Tanımları"));
    Kaydet = codeBox(QStringLiteral("Kaydet"), 10, QStringLiteral("113"), this);
    Ipt = codeBox(QStringLiteral("Ipt"), 10, QStringLiteral("114"), this);
    Cikis = codeBox(QStringLiteral("Cikis"), 12, QStringLiteral("123"), this);
    Tab = codeBox(QStringLiteral("Tab"), 10, QStringLiteral("13"), this);

    auto* codes = new QListWidget(this);
    codes->addItems({QStringLiteral("VK_RETURN = 13"), QStringLiteral("VK_ESCAPE = 27")});
    for (int f = 1; f <= 12; ++f)
        codes->addItem(QStringLiteral("VK_F%1 = %2").arg(f).arg(111 + f));
    codes->setSelectionMode(QAbstractItemView::NoSelection);
    // All fourteen codes in view, without scrolling.
    codes->setMinimumHeight(codes->sizeHintForRow(0) * codes->count() + 2 * codes->frameWidth() + 4);

    SpeedButton1 = new QPushButton(QStringLiteral("Kaydet"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    connect(SpeedButton1, &QPushButton::clicked, this, &ShortcutPanel::kaydet);

    auto* grid = new QGridLayout(this);
    const std::pair<const char*, QComboBox*> rows[] = {
        {" Kaydet", Kaydet}, {" İptal", Ipt}, {" Çıkış", Cikis}, {" Geçiş Tuşu", Tab}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    // After the loop r is 4: the code list spans rows 0 to 4, beside the four boxes and the button
    // in the last row.
    grid->addWidget(codes, 0, 2, r + 1, 1);
    grid->addWidget(SpeedButton1, r, 0, 1, 2);
}

void ShortcutPanel::showPanel()
{
    const TusAyarlari& keys = TusAyarlari::current();
    // A key without a listed code gives an empty string, and the box then keeps its text.
    if (const QString code = codeOfKey(keys.Kaydet); !code.isEmpty())
        Kaydet->setCurrentText(code);
    if (const QString code = codeOfKey(keys.Ipt); !code.isEmpty())
        Ipt->setCurrentText(code);
    show();
    raise();
}

void ShortcutPanel::kaydet()
{
    try {
        // The cancel code comes first, then the save code. If fromCodes throws, the assignment is
        // not reached and the former keys stay in force.
        TusAyarlari::current() = TusAyarlari::fromCodes(Ipt->currentText(), Kaydet->currentText());
    } catch (const std::invalid_argument&) {
        // A code typed by hand that no key has: refused here rather than
        // failing at every key press afterwards.
        uyariGoster(QStringLiteral("Geçersiz Tuş Kodu !"));
        return;
    }
    hide();
}

} // namespace darvo
