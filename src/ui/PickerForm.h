#pragma once
// The picker window (account search, expense and income item search): a
// modal dialog with search fields over a list, an optional status filter,
// "İptal" and "Tamam", and the keys every picker has: Esc cancels, Enter or
// a double click in the list chooses, Enter in a search field (an empty one
// too) lists and goes into the list, Down in a search field goes into the
// list and Up on its first row back, and every change of a field searches
// again.
//
// A picker says how it searches, what a choice and a cancel keep, and which
// keys of its own it has. It holds its choice and exposes it as `secim()`:
// the typed result its area registers for its picker kind (core/Pickers.h),
// empty after a cancel.
//
//   class TF_X_Ara : public PickerForm {
//       TF_X_Ara() { Kod = addSearchField("Kod"); setUpList(m_arama.liste(), model); }
//       const std::optional<XChoice>& secim() const { return m_secim; }
//       void search() override { m_arama.ara(Kod->text()); }
//       bool choose() override { m_secim = m_arama.sec(); return m_secim.has_value(); }
//       void cancel() override { m_secim.reset(); }
//       std::optional<XChoice> m_secim;
//   };

#include "db/Dataset.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class QAbstractItemModel;
#include "ui/WidgetsFwd.h"

namespace darvo {

class PickerForm : public QDialog {
    Q_OBJECT
public:
    QTableView* Liste = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnTamam = nullptr;

    // Runs the search with what the fields hold; the first row becomes
    // current.
    void Ara();
    // "Tamam", Enter or a double click in the list: keeps the current row as
    // the choice and closes (a picker may stay open when nothing was listed).
    void Sec();
    // "İptal" or Esc: no choice, and close.
    void Iptal();

    // The row the list points at; -1 when nothing is listed.
    int chosenRow() const;
    // A field of that row; null when nothing is listed.
    QVariant chosen(const QString& field) const;

    // The lists' colours: the chosen row, a row in good standing (an active
    // account, an item in stock), a row to look at (a passive account, an
    // item short of stock).
    static QColor chosenRowColour() { return QColor(0x40, 0x9F, 0xFF); }
    static QColor plainRowColour() { return QColor(0xD8, 0xDB, 0xFC); }
    static QColor flaggedRowColour() { return QColor(0xFF, 0xC4, 0xC4); }

protected:
    explicit PickerForm(QWidget* parent = nullptr);

    // A search field in the next row of the search area.
    QLineEdit* addSearchField(const QString& caption, int maxLength = 0);
    // A field of another kind (a lookup box) in the next row of the search
    // area; the picker connects its changes itself.
    void addSearchWidget(const QString& caption, QWidget* widget);
    // A row of several controls in the next row of the search area: the
    // row's layout, its widget the parent of what goes in it.
    QHBoxLayout* addSearchRow(const QString& caption);
    // A status filter beside the fields (each further one beside the last):
    // (caption, id) radio buttons, one checked; a click searches again.
    QButtonGroup* addStatusFilter(const QString& caption, const QList<QPair<QString, int>>& options, int checked);
    // The list over `rows`, shown through `model`.
    void setUpList(Dataset& rows, QAbstractItemModel* model);
    // The rows of the list; null before setUpList.
    const Dataset* listedRows() const { return m_rows; }
    // A button on the left of "İptal" and "Tamam".
    void addButton(QPushButton* button);
    // Something else in the button row, at its left end (a count, a hint).
    void addBarWidget(QWidget* widget);
    // The search area's grid and the button row, for a window that lays
    // them out its own way (the slip finders, ui/FinderForm.h).
    QGridLayout* searchLayout() const { return m_fields; }
    QHBoxLayout* barLayout() const { return m_buttons; }

    // A picker the menu opens as a form of the main window's frame, not as a
    // window of its own: closing it ("Kapat", Esc) closes its place in the
    // frame. Call in the constructor.
    void openInMainFrame();
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

    virtual void search() = 0;
    // Keeps the current row as the choice; false keeps the window open.
    virtual bool choose() = 0;
    virtual void cancel() = 0;
    // Keys of the picker's own (F2: a new card); true swallows the key.
    virtual bool pickerKey(int) { return false; }
    // Enter in a search field; the default searches with what the fields
    // hold and goes into the list, or on to the next field when nothing is
    // listed.
    virtual void enterInField(QLineEdit* field);
    // The cursor into the list, on its first row when it had none; false
    // when nothing is listed.
    bool toList();
    // Enter in another control of the search area (a date, a box); the
    // default moves to the next one.
    virtual void enterInControl(QWidget*) { focusNextChild(); }

private:
    bool key(QKeyEvent* event);
    // The list's cursor on its first row.
    void toFirstRow();
    bool inMainFrame() const;

    Dataset* m_rows = nullptr;
    QPointer<QWidget> m_lastField; // the search field the list was entered from
    QWidget* m_searchArea;
    QGridLayout* m_fields;
    QHBoxLayout* m_buttons;
    int m_fieldRows = 0;
    int m_statusFilters = 0;
};

} // namespace darvo
