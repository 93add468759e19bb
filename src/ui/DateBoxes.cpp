/*
 * Lets the user type a date into a date-only box as plain digits or with separators, through one
 * event filter on the application. The unfinished text lives in a dynamic property of the box, and
 * the presence of that property is what marks the box as being typed into. Each accepted key
 * extends the text; a complete date, Tab, loss of focus, a mouse press or another key hands it to
 * commitTyped(), which parses it with typedDate() and sets the box. Text that gives no usable date
 * is dropped and the box shows its former value again.
 */
#include "ui/DateBoxes.h"

#include "ui/FormSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace darvo {

namespace {

// What the user has typed into a box and not yet made its date.
constexpr const char* kTyped = "darvoTypedDate";

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-';
}

// A box that shows a date and no time: a time box keeps its own sections.
QDateTimeEdit* dateBoxOf(QObject* o)
{
    auto* box = qobject_cast<QDateTimeEdit*>(o);
    if (!box)
        return nullptr;
    const auto sections = box->displayedSections();
    if (!(sections & QDateTimeEdit::DateSections_Mask) || (sections & QDateTimeEdit::TimeSections_Mask))
        return nullptr;
    return box;
}

// Qt shows the special value text at the minimum date, so that date stands for "empty" here. A box
// without such text always holds a real date.
bool showsNoDate(const QDateTimeEdit* box)
{
    return !box->specialValueText().isEmpty() && box->date() == box->minimumDate();
}

QLineEdit* typingEditOf(QDateTimeEdit* box)
{
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

bool isTypingDate(const QDateTimeEdit* box)
{
    return box->property(kTyped).isValid();
}

// The box's value as the box shows it, over what was typed.
void showDateValue(QDateTimeEdit* box)
{
    // An invalid QVariant removes the dynamic property, which ends the typing state.
    box->setProperty(kTyped, QVariant());
    // Setting the special value text again has the box write its value into
    // its text.
    box->setSpecialValueText(box->specialValueText());
}

void showTypedDate(QDateTimeEdit* box, const QString& text)
{
    box->setProperty(kTyped, text);
    if (QLineEdit* edit = typingEditOf(box)) {
        // Keeps the box from hearing the change and reading half a date as its own input.
        const QSignalBlocker quiet(edit);
        edit->setText(text);
        edit->setCursorPosition(int(text.size()));
    }
}

// A day, month and four-digit year typed: nothing more can follow.
bool wholeTypedDate(const QString& text)
{
    // Only four-digit years count as whole: "010224" may still grow to eight digits, so it waits
    // for Tab or another commit.
    static const QRegularExpression separated(QStringLiteral("^\\d{1,2}[/.\\-]\\d{1,2}[/.\\-]\\d{4}$"));
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    return separated.match(text).hasMatch() || digits.match(text).hasMatch();
}

// True means that typed text was pending, even if it was refused.
bool commitTyped(QDateTimeEdit* box)
{
    if (!isTypingDate(box))
        return false;
    const QString text = box->property(kTyped).toString();
    // The year for a date typed without one: "1503" in a box holding a 2023 date gives 15 March
    // 2023. An empty box holds its minimum date, whose year would be meaningless, so the current
    // year is used.
    const int year = showsNoDate(box) ? QDate::currentDate().year() : box->date().year();
    const std::optional<QDate> d = typedDate(text, year);
    if (d && *d >= box->minimumDate() && *d <= box->maximumDate())
        box->setDate(*d);
    // Needed after a refusal too: it ends the typing and puts the box's own date back over the
    // text.
    showDateValue(box);
    return true;
}

class DateBoxKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (QDateTimeEdit* box = dateBoxOf(watched))
                return key(box, static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            // Committed first and then passed on, so the box handles the event with the typed date
            // already in place.
            if (QDateTimeEdit* box = dateBoxOf(watched))
                commitTyped(box);
            return false;
        case QEvent::Show:
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
                calendarShown(calendar);
            return false;
        default:
            return false;
        }
    }

private:
    static bool key(QDateTimeEdit* box, QKeyEvent* e)
    {
        // Digits from the numeric keypad carry this modifier and must count as plain keys.
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        const bool shift = mods == Qt::ShiftModifier;
        const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        if (tab && (mods == Qt::NoModifier || shift)) {
            // The date is set before the focus moves, and the key is consumed so that the box does
            // not step through its day, month and year sections instead.
            commitTyped(box);
            const bool back = e->key() == Qt::Key_Backtab || shift;
            moveFocus(formOf(box), back ? FocusMove::Previous : FocusMove::Next, box);
            return true;
        }
        if (mods != Qt::NoModifier && !shift) {
            // A shortcut with Ctrl or Alt may act on the form's values, so the date is set before
            // the key goes on.
            commitTyped(box);
            return false;
        }
        const QString text = e->text();
        const QChar c = text.size() == 1 ? text.front() : QChar();
        // isDigit() also accepts digits of other scripts; only 0 to 9 are taken.
        const bool digit = c.isDigit() && c.unicode() < 128;
        // Comes after the Tab handling, so Tab still leaves a read-only box.
        if (box->isReadOnly())
            return false;
        if (digit || (isDateSeparator(c) && isTypingDate(box))) {
            // Empty at the first digit, so typing replaces the whole date shown instead of editing
            // a section of it.
            QString typed = box->property(kTyped).toString();
            // Ten characters hold the longest form, "31/12/2024"; further ones are swallowed.
            if (typed.size() < 10)
                typed += c;
            showTypedDate(box, typed);
            if (wholeTypedDate(typed))
                commitTyped(box);
            return true;
        }
        if (isDateSeparator(c))
            return true; // a separator before any digit means nothing
        if (isTypingDate(box)) {
            switch (e->key()) {
            case Qt::Key_Backspace: {
                QString typed = box->property(kTyped).toString();
                typed.chop(1);
                if (typed.isEmpty())
                    showDateValue(box);
                else
                    showTypedDate(box, typed);
                return true;
            }
            case Qt::Key_Escape:
                showDateValue(box);
                return true;
            default:
                // Enter or an arrow then works on the typed date, since the box still receives the
                // key.
                commitTyped(box);
                return false;
            }
        }
        if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && !box->specialValueText().isEmpty()) {
            // Empties the box: the minimum date shows as the special value text.
            box->setDate(box->minimumDate());
            return true;
        }
        return false;
    }

    // The calendar of an empty box opens on this month, not on its minimum.
    static void calendarShown(QCalendarWidget* calendar)
    {
        QWidget* popup = calendar->window();
        // The popup's parent is the date box; a calendar placed directly in a form finds no such
        // box and is left alone.
        QDateTimeEdit* box = popup && popup != calendar ? dateBoxOf(popup->parentWidget()) : nullptr;
        if (!box || box->calendarWidget() != calendar)
            return;
        if (showsNoDate(box)) {
            const QDate today = QDate::currentDate();
            // Turns the page without selecting a day, so the box stays empty until the user picks
            // one.
            calendar->setCurrentPage(today.year(), today.month());
        }
    }
};

} // namespace

// Day comes first. With `year` 2024, "5.3" and "0503" both give 5 March 2024; "5.3.23" and
// "050323" give 5 March 2023.
std::optional<QDate> typedDate(const QString& input, int year)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int d = 0;
    int m = 0;
    int y = year;
    int yearDigits = 4;
    if (std::any_of(text.begin(), text.end(), isDateSeparator)) {
        static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[/.\\-](\\d{1,2})(?:[/.\\-](\\d{2}|\\d{4}))?$"));
        const QRegularExpressionMatch match = form.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        d = match.captured(1).toInt();
        m = match.captured(2).toInt();
        // Without a typed year the caller's `year` stays in place.
        if (match.hasCaptured(3) && !match.captured(3).isEmpty()) {
            y = match.captured(3).toInt();
            yearDigits = int(match.captured(3).size());
        }
    } else {
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        // Digits alone are split by position, so day and month need two each; other lengths, such
        // as "153", could be split in several ways and are refused.
        switch (text.size()) {
        case 8:
            y = text.mid(4).toInt();
            break;
        case 6:
            y = text.mid(4).toInt();
            yearDigits = 2;
            break;
        case 4:
            break;
        default:
            return std::nullopt;
        }
        d = text.left(2).toInt();
        m = text.mid(2, 2).toInt();
    }
    // "99" becomes 2099. The digit count decides, not the value, so a typed "0024" stays the year
    // 24.
    if (yearDigits == 2)
        y += 2000;
    const QDate date(y, m, d);
    // Refuses days the calendar lacks, such as 31 February, or 29 February outside a leap year.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool commitTypedDate(QDateTimeEdit* box)
{
    return box && commitTyped(box);
}

// Needs the application object to exist. Later calls do nothing, so keys are not handled twice.
void useProgramDateBoxes()
{
    static QObject* filter = nullptr;
    if (filter)
        return;
    filter = new DateBoxKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace darvo
