#pragma once
// A document's header as data: one HeaderField per control, which
// buildHeader lays out on a grid (the caption in the column before its
// control), makes, fills and binds through the form's FieldBinder.
//
//   const HeaderControls baslik = buildHeader(fisKutusu, {
//       {.field = "FISSOL", .caption = "Fiş No", .row = 0, .maxLength = 2, .width = 40, .order = 1},
//       {.field = "FISSAG", .stretch = 1, .sameCell = true, .order = 2, .name = "numara"},
//       {.field = "TARIH", .caption = "Tarih", .kind = HeaderKind::Date, .row = 0, .column = 3, .order = 3},
//       {.field = "S_MERKEZI", .caption = "S Merkezi", .kind = HeaderKind::Combo, .row = 1,
//        .list = Lookup::CentresWithNone, .placeholder = "<Seçimsiz>"},
//   }, headerFields());
//   chainTabOrder({cariKodu, baslik.entryOrder(), grid()});
//
// The controls are made in the list's order. The order of entry (the
// fields' `order`, from 1) is what Tab and Enter follow; a field without
// one stays where it was made.

#include "core/Choices.h"
#include "core/Lookups.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class FieldBinder;

enum class HeaderKind {
    Text,     // QLineEdit
    Number,   // QLineEdit taking an amount (the binding keeps it exact)
    Date,     // QDateEdit with its calendar
    Combo,    // QComboBox, filled from a lookup when one is named
    Check,    // QCheckBox, its caption its own text
    Label,    // a read-only QLabel the window fills (not bound)
    Caption,  // a QLabel showing its caption in its own cell (not bound)
    Button,   // a QPushButton, its caption its own text, never focused (the window connects it)
};

struct HeaderField {
    QString field;    // the header's field the control is bound to; none: not bound (a Label never is)
    QString caption;  // in the grid column before the control; a check box's text
    HeaderKind kind = HeaderKind::Text;
    int row = 0;
    int column = 1;   // the grid column of the control
    int columnSpan = 1;
    int maxLength = 0; // text: the longest entry (0: the control's own)
    QString inputMask; // text: the mask typing follows
    bool readOnly = false; // text: shown only, never entered
    int width = 0;     // a fixed width (0: as the layout gives)
    std::optional<LookupKey> list; // combo: the lookup it offers
    Choices items;               // combo: else a list of the window's rules (the user's warehouses)
    QString placeholder;         // combo: what shows while nothing is chosen
    bool blankFirst = false;     // combo: an empty entry ahead of the list
    bool dropDown = false;       // combo: opens its list when entered
    bool editable = false;       // combo: a value the list lacks may be typed (a special code)
    int stretch = 0;             // beside another control in one cell: its share
    bool sameCell = false;       // in the cell of the field before it, to its right (after its caption, if any)
    bool stretchAfter = false;   // the last of a shared cell: the room left stays after it
    bool buddy = false;          // the caption's mnemonic (&) enters the control
    int order = 0;               // the order of entry, from 1; 0: none
    QString name;                // the control's object name
};

class HeaderControls {
public:
    QGridLayout* grid = nullptr;

    // The control of a field (a Label by its name); null for none.
    QWidget* control(const QString& field) const { return m_controls.value(field); }
    template <class T>
    T* get(const QString& field) const
    {
        return qobject_cast<T*>(control(field));
    }
    // The controls in their order of entry.
    QList<QWidget*> entryOrder() const;

private:
    friend HeaderControls buildHeader(QWidget*, const QList<HeaderField>&, FieldBinder&);
    QHash<QString, QWidget*> m_controls;
    QList<QPair<int, QWidget*>> m_order;
};

// Lays the fields out on a new grid layout of `box`, binding each control
// to its field.
HeaderControls buildHeader(QWidget* box, const QList<HeaderField>& fields, FieldBinder& binder);

// Tab and Enter go through the widgets in this order.
void chainTabOrder(std::initializer_list<QList<QWidget*>> parts);

// Offers, as the user types into `edit`, the names of `names` that hold the
// typed text anywhere, both upper-cased the Turkish way ("ışık" finds
// "IŞIK", "şti" finds "ŞTİ"); choosing one calls `chosen` with its key.
void offerNames(QLineEdit* edit, const Choices& names, std::function<void(const QVariant& key)> chosen);

// Leaving `edit` empty while `when` answers true puts the cursor back into
// it (the number or series of a slip being entered) and tells the user
// `why`: a box that will not let go without a word looks broken. Another
// window or a popup taking the focus is not leaving. The watch belongs to
// the edit.
void keepCursorWhenLeftEmpty(QLineEdit* edit, const QString& why, std::function<bool()> when);

} // namespace darvo
