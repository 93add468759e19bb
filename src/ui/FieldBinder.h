#pragma once
// Binds edit controls to the fields of a dataset, one declaration per field:
//
//   fields.bind(ui.cariKod, "CARIKOD");
//   fields.bind(ui.tarih, "TARIH");
//
// A bound control shows the current row's value (again after every scroll,
// refresh, post or cancel) and writes what the user types into the field,
// putting the dataset into edit first, as typing into a data-aware control
// does. A refused edit (a rights check, a locked row) puts the control back
// to the field's value.
//
// Numbers: a NUMERIC field shows with its scale and thousands separators
// while the control is not being typed in; the typed text is taken exactly
// (Decimal), with or without separators. Text that is not a number is not
// written and is replaced by the field's value when the control is left.
// Dates show as dd/MM/yyyy; an empty date field shows blank. A check box
// writes 1 or 0. A combo box writes the data of the chosen item, or its text
// when the items carry no data. A group of radio buttons writes the id of the
// chosen button (QButtonGroup::addButton(button, value)). A memo writes its
// text as typed.
//
// A bound line edit (or editable combo) takes no more than its field's
// column holds: a text field's length, a number field's whole digits.
//
// A slip's header is changed only after the bar's edit command: with
// setEditByTyping(false) typing into a saved row changes nothing (the text
// controls are read-only while the row is browsed) and the dataset stays in
// browse. Fields named by setInsertOnly() take typing only on a new row.

#include "db/Dataset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/WidgetsFwd.h"

class QSqlDatabase;

namespace darvo {

// Bounds a typed box by its column: a text column's length is the longest
// entry the box takes, a number column's whole digits (its digits less its
// scale) the most a typed number may have. A bound box takes its field's
// bounds by itself (FieldBinder::bind); a filter box that is compared with a
// column is given its column here, as the catalogue declares it, and keeps
// its name in the property columnProperty ("TABLE.COLUMN"). A limit the box
// already has that is tighter stays.
void limitToColumn(QLineEdit* edit, const QSqlDatabase& db, const QString& table, const QString& column);
void limitToField(QLineEdit* edit, const FieldInfo& field);
inline constexpr const char* columnProperty = "darvoColumn";

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(Dataset* dataset, QObject* parent = nullptr);
    // The dataset whose fields the controls show.
    Dataset* dataset() const { return m_ds; }

    void bind(QLineEdit* edit, const QString& field);
    void bind(QDateEdit* edit, const QString& field);
    void bind(QCheckBox* box, const QString& field);
    void bind(QComboBox* combo, const QString& field);
    void bind(QButtonGroup* group, const QString& field);
    void bind(QPlainTextEdit* memo, const QString& field);

    // The field a control is bound to; empty when it is not bound.
    QString fieldOf(const QWidget* control) const;
    // The control bound to a field; nullptr when none is.
    QWidget* controlOf(const QString& field) const;

    // Whether typing into a browsed row puts it into edit (true by default,
    // as on cards).
    void setEditByTyping(bool on);
    bool editByTyping() const { return m_editByTyping; }
    // Fields typed into only while a new row is inserted (a slip's series
    // and number).
    void setInsertOnly(const QStringList& fields);
    // A number field shown (while not typed in) with minDecimals to
    // maxDecimals decimals, trailing zeros past the minimum dropped, instead
    // of its column's scale; `prefix` goes before it and the whole part
    // keeps at least `minWholeDigits` digits ("% 05" for a discount of 5).
    // Typing in the field shows the plain number.
    void setDecimals(const QString& field, int minDecimals, int maxDecimals, const QString& prefix = QString(),
                     int minWholeDigits = 1);

    // Shows the current row in every bound control.
    void refresh();
    // The user typed into (or chose in) a bound control since the row last
    // went into insert or edit; what the program wrote there does not count.
    bool typedIntoRow() const { return m_typed; }

private:
    enum class Kind { Line, Date, Check, Combo, Radio, Memo };
    struct Binding {
        QPointer<QWidget> control; // a radio group: its first button
        QPointer<QButtonGroup> group;
        QString field;
        Kind kind;
    };

    void add(QWidget* control, const QString& field, Kind kind);
    void show(const Binding& b);
    void write(QWidget* control, const QVariant& value);
    void lineEdited(QLineEdit* edit, const QString& text);
    void lineFinished(QLineEdit* edit);
    void lineFocused(QLineEdit* edit);
    const Binding* find(const QWidget* control) const;
    bool fieldIsNumeric(const QString& field) const;
    bool fieldIsInteger(const QString& field) const;
    bool takesTyping(const QString& field) const;
    void applyReadOnly(const Binding& b);

    QPointer<Dataset> m_ds;
    QList<Binding> m_bindings;
    QWidget* m_writing = nullptr; // the control whose typing is being written
    bool m_showing = false;       // controls are being filled from the row
    bool m_editByTyping = true;
    bool m_typed = false;
    QStringList m_insertOnly;
    struct NumberDisplay {
        int minDecimals;
        int maxDecimals;
        QString prefix;
        int minWholeDigits;
    };
    QHash<QString, NumberDisplay> m_decimals;
};

} // namespace darvo
