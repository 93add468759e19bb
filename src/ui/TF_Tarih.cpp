/*
 * Lets the user set one date through three inputs that meet in Tarih: the date box itself, the
 * calendar T2 and a day count in Edit1. T2 follows each change of Tarih, while clicks in T2 and
 * counts typed in Edit1 are written to Tarih. showEvent() puts in the proposed date, and
 * handleKey() ends the dialog.
 */
#include "ui/TF_Tarih.h"

#include "db/Formats.h"
#include "ui/DateBoxes.h"
#include "ui/FormSupport.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

static QDate& fixedToday()
{
    // Invalid until setToday() gives it a date, and today() then uses the clock; setting an
    // invalid date goes back to that.
    static QDate d;
    return d;
}

void TF_Tarih::setToday(const QDate& today)
{
    fixedToday() = today;
}

QDate TF_Tarih::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

TF_Tarih::TF_Tarih(QWidget* parent)
    : QDialog(parent),
      Tarih(new QDateEdit(today(), this)),
      T2(new QCalendarWidget(this)),
      Edit1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("F_Tarih"));
    setWindowTitle(QStringLiteral("Tarih"));
    Tarih->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Tarih->setCalendarPopup(false);
    T2->setSelectedDate(Tarih->date());
    Edit1->setValidator(new QIntValidator(-36500, 36500, Edit1));
    Edit1->setMaximumWidth(80);
    auto* ekle = new QLabel(QStringLiteral("&Ekle >>"), this);
    ekle->setBuddy(Edit1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Tarih, 0, 0);
    layout->addWidget(ekle, 0, 1, Qt::AlignRight);
    layout->addWidget(Edit1, 0, 2);
    layout->addWidget(T2, 1, 0, 1, 3);

    // T2's clicked and activated signals come from the user alone, so this setSelectedDate() does
    // not echo back into Tarih.
    connect(Tarih, &QDateEdit::dateChanged, T2, &QCalendarWidget::setSelectedDate);
    connect(T2, &QCalendarWidget::clicked, Tarih, &QDateEdit::setDate);
    connect(T2, &QCalendarWidget::activated, Tarih, &QDateEdit::setDate);
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Counted from today, not from the proposed date.
        bool ok = false;
        // A lone "-" is no number yet and leaves the date alone; with today at 10/03/2024, "-7"
        // gives 03/03/2024.
        const int days = text.toInt(&ok);
        if (ok)
            Tarih->setDate(today().addDays(days));
    });
    new KeyPreview(this, [this](QKeyEvent* e) { return handleKey(e); });
}

void TF_Tarih::showEvent(QShowEvent* event)
{
    const auto proposed = TarihOnDeger.trimmed().isEmpty() ? std::nullopt : parseDate(TarihOnDeger);
    // "01/02/2024" with a TarihFarki of 30 proposes 02/03/2024.
    Tarih->setDate((proposed ? *proposed : today()).addDays(TarihFarki));
    Tarih->setFocus();
    QDialog::showEvent(event);
}

bool TF_Tarih::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A date typed and not yet taken is the one chosen.
        commitTypedDate(Tarih);
        m_iptal = false;
        accept();
        return true;
    case Qt::Key_Escape:
        // The title-bar button also ends a QDialog through reject(), so this flag, not result(),
        // tells Esc apart.
        m_iptal = true;
        reject();
        return true;
    default:
        return false;
    }
}

} // namespace darvo
