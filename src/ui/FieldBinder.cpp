/*
 * Keeps a form's controls and the current row of a dataset in step, in both directions. Dataset
 * signals lead to refresh(), which shows each bound field in its control; a user's change leads
 * through the control's signal to write(), which starts an edit if needed and sets the field. Two
 * members keep the directions from feeding each other: m_showing silences the control handlers
 * while a control is filled, and m_writing keeps refresh() away from the control being typed in.
 * The handlers call write() inside runAction(), so a refused value is reported and does not unwind
 * through Qt.
 */
#include "ui/FieldBinder.h"

#include "db/Dataset.h"
#include "db/Formats.h"
#include "core/SayiGirisSuzgeci.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QValidator>

namespace darvo {

namespace {

// The value a date edit shows as blank: an empty date field.
const QDate kNoDate(1900, 1, 1);

// Fills a control from the row without its change signals looking like typing.
struct Showing {
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
};

class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void(bool)> onFocus) : QObject(parent), m_onFocus(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_onFocus(true);
        else if (e->type() == QEvent::FocusOut)
            m_onFocus(false);
        // The event is only watched: false passes it on to the control, which still has to handle
        // its own focus change.
        return false;
    }

private:
    std::function<void(bool)> m_onFocus;
};

// Refuses an entry whose number has more whole digits than its column
// holds; anything else is left to the binder (text that is not a number yet
// is not written).
class ColumnDigitsValidator : public QValidator {
public:
    ColumnDigitsValidator(int wholeDigits, QObject* parent) : QValidator(parent), m_wholeDigits(wholeDigits) {}
    // Counts digits up to the decimal point, so signs and separators are free. With 4 whole digits
    // "1234.567" counts 4 and passes, "12345" counts 5 and is refused. It never answers
    // Intermediate, because QLineEdit holds back editingFinished for input that is not acceptable,
    // and lineFinished() depends on that signal.
    State validate(QString& input, int&) const override
    {
        int digits = 0;
        for (const QChar c : input) {
            if (c == u'.')
                break;
            if (c.isDigit())
                ++digits;
        }
        return digits > m_wholeDigits ? Invalid : Acceptable;
    }

private:
    int m_wholeDigits;
};

void limitText(QLineEdit* edit, int length)
{
    // Only ever lowers the limit, so a shorter one set by the window stays; a length of zero or
    // less means no limit is known.
    if (length > 0 && edit->maxLength() > length)
        edit->setMaxLength(length);
}

void limitDigits(QLineEdit* edit, int wholeDigits)
{
    // An edit that has a validator keeps it. This also makes repeated calls harmless: show() comes
    // here at every refresh, and only the first call creates one.
    if (wholeDigits > 0 && !edit->validator())
        edit->setValidator(new ColumnDigitsValidator(wholeDigits, edit));
}

} // namespace

void limitToField(QLineEdit* edit, const FieldInfo& field)
{
    // For exact numbers the length covers all digits, so the scale is taken off: length 15 with
    // scale 2 leaves 13 whole digits.
    if (field.isNumeric)
        limitDigits(edit, field.length - field.scale);
    else if (field.type.id() == QMetaType::QString)
        limitText(edit, field.length);
    else if (field.type.id() == QMetaType::Int || field.type.id() == QMetaType::LongLong
             || field.type.id() == QMetaType::Short)
        limitDigits(edit, field.length);
}

void limitToColumn(QLineEdit* edit, const QSqlDatabase& db, const QString& table, const QString& column)
{
    const QSqlField f = db.record(table).field(column);
    // Set before the validity check, so the edit carries its TABLE.COLUMN name even when the
    // column was not found.
    edit->setProperty(columnProperty, QString(table + QLatin1Char('.') + column));
    if (!f.isValid())
        return;
    // The catalogue's type: exact numbers (with their scale) come as text.
    switch (f.typeID()) {
    case 14: // CHAR
    case 37: // VARCHAR
        limitText(edit, f.length());
        break;
    case 7:  // SMALLINT, and NUMERIC stored in one
    case 8:  // INTEGER
    case 16: // BIGINT
        // Qt gives a negative precision when it is unknown; without the max a length of 9 and a
        // precision of -1 would allow 10 digits instead of 9.
        limitDigits(edit, f.length() - std::max(f.precision(), 0));
        break;
    default:
        break;
    }
}

FieldBinder::FieldBinder(Dataset* dataset, QObject* parent)
    : QObject(parent), m_ds(dataset)
{
    auto all = [this] { refresh(); };
    connect(dataset, &Dataset::rowsReset, this, all);
    connect(dataset, &Dataset::currentChanged, this, all);
    connect(dataset, &Dataset::stateChanged, this, all);
    // A row starts being entered or changed untouched by the user.
    connect(dataset, &Dataset::stateChanged, this, [this] { m_typed = false; });
    // The controls show the current row alone, so changes in other rows need no refresh.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (m_ds && row == m_ds->recNo())
            refresh();
    });
}

// The result points into m_bindings and is good only until another control is bound.
const FieldBinder::Binding* FieldBinder::find(const QWidget* control) const
{
    for (const auto& b : m_bindings) {
        if (b.control == control)
            return &b;
        // Any button of a bound radio group stands for the group.
        if (b.group && control) {
            for (const QAbstractButton* button : b.group->buttons()) {
                if (button == control)
                    return &b;
            }
        }
    }
    return nullptr;
}

QString FieldBinder::fieldOf(const QWidget* control) const
{
    const Binding* b = find(control);
    return b ? b->field : QString();
}

// When several controls share a field, the first one bound that still exists is returned.
QWidget* FieldBinder::controlOf(const QString& field) const
{
    const QString f = field.toUpper();
    for (const auto& b : m_bindings) {
        if (b.field == f && b.control)
            return b.control;
    }
    return nullptr;
}

void FieldBinder::setEditByTyping(bool on)
{
    m_editByTyping = on;
    refresh();
}

void FieldBinder::setInsertOnly(const QStringList& fields)
{
    m_insertOnly.clear();
    for (const QString& f : fields)
        m_insertOnly.append(f.toUpper());
    refresh();
}

// Expects the name in upper case, as the bindings and the insert-only list hold it. An insert-only
// field is decided by the Insert state alone, even where typing may start an edit; other fields
// take typing during an edit, or at any time when edit by typing is on.
bool FieldBinder::takesTyping(const QString& field) const
{
    if (!m_ds || !m_ds->isActive())
        return m_editByTyping && !m_insertOnly.contains(field);
    if (m_insertOnly.contains(field))
        return m_ds->state() == Dataset::State::Insert;
    return m_editByTyping || m_ds->isEditing();
}

// Check boxes, combos and radio buttons have no read-only mode here; a click on one is undone by
// write(), which shows the field's value again.
void FieldBinder::applyReadOnly(const Binding& b)
{
    const bool readOnly = !takesTyping(b.field);
    if (auto* edit = qobject_cast<QLineEdit*>(b.control.data()))
        edit->setReadOnly(readOnly);
    else if (auto* date = qobject_cast<QDateEdit*>(b.control.data()))
        date->setReadOnly(readOnly);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(b.control.data()))
        memo->setReadOnly(readOnly);
}

bool FieldBinder::fieldIsNumeric(const QString& field) const
{
    const int i = m_ds && m_ds->isActive() ? m_ds->fieldIndex(field) : -1;
    return i >= 0 && m_ds->fields()[i].isNumeric;
}

bool FieldBinder::fieldIsInteger(const QString& field) const
{
    const int i = m_ds && m_ds->isActive() ? m_ds->fieldIndex(field) : -1;
    if (i < 0)
        return false;
    const int t = m_ds->fields()[i].type.id();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Short;
}

void FieldBinder::add(QWidget* control, const QString& field, Kind kind)
{
    m_bindings.append({control, nullptr, field.toUpper(), kind});
    show(m_bindings.last());
}

void FieldBinder::bind(QLineEdit* edit, const QString& field)
{
    // textEdited comes only from the user's typing, not from setText(), so filling the box does
    // not write back to the row.
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& t) { lineEdited(edit, t); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { lineFinished(edit); });
    // Amounts are typed plainly and shown grouped. The watch belongs to the
    // binder, so it stops with it: a form that deletes its bindings before
    // its dataset still moves the focus among its boxes while it closes.
    edit->installEventFilter(new FocusWatch(this, [this, edit](bool) { lineFocused(edit); }));
    add(edit, field, Kind::Line);
}

void FieldBinder::bind(QDateEdit* edit, const QString& field)
{
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setMinimumDate(kNoDate);
    // QDateEdit shows this text in place of its minimum date, which is how kNoDate looks blank. It
    // has to be a space, because an empty text turns the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    connect(edit, &QDateEdit::dateChanged, this, [this, edit](const QDate& d) {
        if (m_showing)
            return;
        runAction([&] { write(edit, d == kNoDate ? QVariant() : QVariant(d)); });
    });
    add(edit, field, Kind::Date);
}

void FieldBinder::bind(QCheckBox* box, const QString& field)
{
    connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
        if (m_showing)
            return;
        runAction([&] { write(box, on ? 1 : 0); });
    });
    add(box, field, Kind::Check);
}

void FieldBinder::bind(QComboBox* combo, const QString& field)
{
    // activated comes only from a choice by the user. The item's data is what gets stored; an item
    // without data stores its text.
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        if (m_showing)
            return;
        const QVariant data = combo->itemData(index);
        runAction([&] { write(combo, data.isValid() ? data : QVariant(combo->itemText(index))); });
    });
    // Checked once, here: a combo must be made editable before it is bound, or its typed text is
    // not written.
    if (combo->isEditable()) {
        connect(combo, &QComboBox::editTextChanged, this, [this, combo](const QString& text) {
            // The signal also comes when code changes the text, so without the focus it is not
            // taken as typing.
            if (m_showing || !combo->hasFocus())
                return;
            runAction([&] { write(combo, text.isEmpty() ? QVariant() : QVariant(text)); });
        });
    }
    add(combo, field, Kind::Combo);
}

void FieldBinder::bind(QButtonGroup* group, const QString& field)
{
    // The buttons must be in the group before it is bound. The first one stands for the whole
    // group in the binding, and the button ids are the values stored in the field.
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    connect(group, &QButtonGroup::idClicked, this, [this, group](int id) {
        if (m_showing)
            return;
        runAction([&] { write(group->buttons().constFirst(), id); });
    });
    m_bindings.append({buttons.constFirst(), group, field.toUpper(), Kind::Radio});
    show(m_bindings.last());
}

void FieldBinder::bind(QPlainTextEdit* memo, const QString& field)
{
    // Unlike a line edit's textEdited, textChanged also comes from setPlainText(), so the
    // m_showing test is what stops a refresh from writing back.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
        if (m_showing)
            return;
        const QString text = memo->toPlainText();
        runAction([&] { write(memo, text.isEmpty() ? QVariant() : QVariant(text)); });
    });
    add(memo, field, Kind::Memo);
}

void FieldBinder::refresh()
{
    for (const auto& b : m_bindings) {
        // Refilling the control being written would reformat its text under the user's cursor.
        if (b.control && b.control != m_writing)
            show(b);
    }
}

// show() looks the range up by the binding's upper-case name, so `field` has to be given in upper
// case.
void FieldBinder::setDecimals(const QString& field, int minDecimals, int maxDecimals, const QString& prefix,
                              int minWholeDigits)
{
    m_decimals.insert(field, {minDecimals, maxDecimals, prefix, minWholeDigits});
}

void FieldBinder::show(const Binding& b)
{
    if (!b.control)
        return;
    const Showing guard(m_showing);
    // With edit by typing on and no insert-only fields the read-only flags are not touched, so one
    // set by the window itself stays.
    if (!m_editByTyping || !m_insertOnly.isEmpty())
        applyReadOnly(b);
    // A row being edited counts even when the dataset calls itself empty. Without a row the
    // controls are blanked.
    const bool hasRow = m_ds && m_ds->isActive() && (m_ds->isEditing() || !m_ds->isEmpty())
        && m_ds->hasField(b.field);
    const QVariant v = hasRow ? m_ds->value(b.field) : QVariant();
    switch (b.kind) {
    case Kind::Line: {
        auto* edit = static_cast<QLineEdit*>(b.control.data());
        if (m_ds && m_ds->isActive() && m_ds->hasField(b.field))
            limitToField(edit, m_ds->fields()[m_ds->fieldIndex(b.field)]);
        QString text;
        if (!v.isNull() && hasRow) {
            const int i = m_ds->fieldIndex(b.field);
            const FieldInfo& info = m_ds->fields()[i];
            const auto range = m_decimals.constFind(b.field);
            // With the focus in the box the number is shown in its typing form; lineFocused()
            // comes back here when the focus leaves, to format it.
            if (info.isNumeric && edit->hasFocus())
                text = SayiGirisSuzgeci::fieldText(v);
            else if (info.isNumeric && range != m_decimals.cend()) {
                text = DatasetGridModel::formatRange(Decimal::fromVariant(v), range->minDecimals,
                                                     range->maxDecimals);
                // Pads the whole part with zeros after the sign, then puts the prefix before
                // everything. With at least 3 whole digits "-5.25" has sign 1 and whole 2, so one
                // digit; two zeros go in at position 1, giving "-005.25".
                const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
                qsizetype whole = text.indexOf(QLatin1Char('.'));
                if (whole < 0)
                    whole = text.size();
                if (whole - sign < range->minWholeDigits)
                    text.insert(sign, QString(range->minWholeDigits - (whole - sign), QLatin1Char('0')));
                text.prepend(range->prefix);
            }
            else if (info.isNumeric)
                text = formatAmount(Decimal::fromVariant(v), info.scale);
            else if (v.typeId() == QMetaType::QDate)
                text = formatDate(v.toDate());
            else if (v.typeId() == QMetaType::QDateTime)
                text = formatDateTime(v.toDateTime());
            else
                text = v.toString();
        }
        // setText() moves the cursor to the end and drops the selection and undo history, so an
        // unchanged text is left alone.
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case Kind::Date: {
        auto* edit = static_cast<QDateEdit*>(b.control.data());
        const QDate d = v.toDate();
        edit->setDate(d.isValid() ? d : kNoDate);
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(b.control.data())->setChecked(!v.isNull() && v.toInt() != 0);
        break;
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(b.control.data());
        if (combo->lineEdit() && m_ds && m_ds->isActive() && m_ds->hasField(b.field))
            limitToField(combo->lineEdit(), m_ds->fields()[m_ds->fieldIndex(b.field)]);
        // Looks for the value among the items' data first and then among their texts, matching the
        // two ways a choice is stored. A value found in neither clears the choice, and an editable
        // combo then shows it as plain text.
        int index = v.isNull() ? -1 : combo->findData(v);
        if (index < 0 && !v.isNull())
            index = combo->findText(v.toString());
        combo->setCurrentIndex(index);
        if (index < 0 && combo->isEditable())
            combo->setEditText(v.toString());
        break;
    }
    case Kind::Radio: {
        if (!b.group)
            break;
        // An id that no button has gives null, which leaves every button unchecked, as an empty
        // field does.
        QAbstractButton* chosen = v.isNull() ? nullptr : b.group->button(v.toInt());
        // A group shows no choice for an empty field, as an unchecked group.
        const bool exclusive = b.group->exclusive();
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the loop and then put back as it was.
        b.group->setExclusive(false);
        for (QAbstractButton* button : b.group->buttons())
            button->setChecked(button == chosen);
        b.group->setExclusive(exclusive);
        break;
    }
    case Kind::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(b.control.data());
        const QString text = v.isNull() ? QString() : v.toString();
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
        break;
    }
    }
}

void FieldBinder::write(QWidget* control, const QVariant& value)
{
    const Binding* b = find(control);
    if (!b || !m_ds || !m_ds->isActive())
        return;
    // Copied, because edit() and setValue() raise signals, and a handler that binds another
    // control could move the list `b` points into.
    const QString field = b->field;
    if (!takesTyping(field)) {
        // A saved row changes only after the edit command: the control
        // goes back to what the field holds.
        show(*b);
        return;
    }
    // Set before edit(), whose state change already refreshes the bindings.
    m_writing = control;
    try {
        if (!m_ds->isEditing())
            m_ds->edit();
        m_ds->setValue(field, value);
        // Set after edit(), since the state change it raises resets the flag to false.
        m_typed = true;
    } catch (...) {
        // The control shows what the field holds, not what was refused.
        m_writing = nullptr;
        refresh();
        throw;
    }
    m_writing = nullptr;
}

void FieldBinder::lineEdited(QLineEdit* edit, const QString& text)
{
    const Binding* b = find(edit);
    if (!b || m_showing)
        return;
    QVariant value;
    // Blank text leaves the value null, so clearing the box empties the field. Text fields
    // otherwise keep their spaces; only numbers are trimmed.
    if (!text.trimmed().isEmpty()) {
        if (fieldIsNumeric(b->field)) {
            const auto d = Decimal::parseDisplay(text.trimmed());
            if (!d)
                return; // not a number (yet): written once it is one
            value = QVariant::fromValue(*d);
        } else if (fieldIsInteger(b->field)) {
            bool ok = false;
            const qlonglong n = text.trimmed().toLongLong(&ok);
            // A lone "-" ends here: the field keeps its earlier value until the text reads as a
            // whole number.
            if (!ok)
                return;
            value = n;
        } else {
            value = text;
        }
    }
    runAction([&] { write(edit, value); });
}

// write() leaves the typed control alone, so this is also where it catches up with a value the
// dataset holds in another form.
void FieldBinder::lineFinished(QLineEdit* edit)
{
    // Text that never became a number gives way to the field's value.
    if (const Binding* b = find(edit))
        show(*b);
}

// Serves both gaining and losing the focus: Qt has moved the focus before it sends either event,
// so hasFocus() in show() already picks the right form.
void FieldBinder::lineFocused(QLineEdit* edit)
{
    const Binding* b = find(edit);
    if (b && fieldIsNumeric(b->field))
        show(*b);
}

} // namespace darvo
