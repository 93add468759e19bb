#pragma once
// The base of slip and invoice windows: a Document (document/Document.h)
// under a KartForm whose bar and bindings work on the document's header,
// the line grid, and the keys every slip has.
//
//   class TF_X_Fisi : public DocumentForm {
//       TF_X_Fisi() : DocumentForm(std::make_unique<Document>(Connection::main(), spec)) {
//           headerFields().bind(seri, "BORNOSOL"); ... bindNumberEdit(numara);
//           setLineColumns({{"STOKKODU", "Stok Kodu"}, ...}, {"TUTARI"});
//           setBarCaptions("Cari Bordro", "Bordro Hareket");
//       }
//       void lineStarted() override { ... the line's picker ... }
//   };
//
// Keys, after the data module's key filter (Enter to the next field, Tab
// in the grid, Esc to F12): F2 on a saved header or line being changed
// saves that change and stays on the slip; otherwise F2 finishes the line
// being entered (kept when its amount is above zero), drops a slip left
// without lines and starts a new slip. Esc on a new line being typed drops
// that line only (it is never written); elsewhere it is the bar's F12 (a
// change of a saved row taken back, then the window closes, asking first
// when the slip has lines). F10 opens the finder; F9 prints when the form
// has a print-out; the rest goes to the bar. A click on a bar button
// presses its key through the same chain, so "F2 Onayla" does what F2
// does, except on a slip being started: there it saves the header and goes
// to the lines (a slip without lines would go with F2).
//
// The header changes only after the bar's edit command (typing into a saved
// slip changes nothing); series and number take typing only on a new slip.
//
// The grid: entering it saves the header and starts a line when the slip
// has none; typed amounts go through the amount filter; Enter moves to the
// next column, and from the last column it saves the line and starts the
// next one; Shift+Tab goes back to the header where the window names its
// order of entry (setHeaderEntry). The bar follows the grid: while the focus is in the grid or a
// line is being entered it shows the lines' state, else the header's.

#include "document/Document.h"
#include "ui/DatasetGridModel.h"
#include "ui/KartForm.h"
#include "ui/WidgetUserPort.h"

#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DocumentForm : public KartForm {
    Q_OBJECT
public:
    explicit DocumentForm(std::unique_ptr<Document> document, QWidget* parent = nullptr);
    ~DocumentForm() override;

    Document& document() { return *m_doc; }
    QTableView* grid() const { return m_grid; }
    DatasetGridModel* linesModel() const { return m_linesModel; }
    // The grid of the second line table (an invoice's service lines); null
    // when the document has none.
    QTableView* secondGrid() const { return m_grid2; }
    DatasetGridModel* secondLinesModel() const { return m_lines2Model; }
    FieldBinder& headerFields() { return fields(); }
    UserPort& port() { return m_port; }

    // Reads the open request: a new slip (newRecord), or the slip numbered
    // `key`.
    void FormActivate() override;

    // Opens the finder and returns the chosen slip's visible number, empty
    // when none was chosen.
    using Finder = std::function<QString(QWidget* parent)>;

    // The header's code boxes (addCodeBox), in the order they were added.
    QList<QLineEdit*> codeBoxes() const;

protected:
    void setFinder(Finder finder) { m_finder = std::move(finder); }
    void setPrint(std::function<void()> print) { m_print = std::move(print); }
    // The bar's caption over the header and over the lines (and over the
    // second line table's lines).
    void setBarCaptions(const QString& header, const QString& lines, const QString& secondLines = {});
    // The header field the cursor goes to on a new slip.
    void setNewSlipField(const QString& field) { m_newSlipField = field; }
    // The grid's columns; amounts typed through the amount filter. Columns
    // from `guardedFrom` on are entered only once the line has an amount.
    void setLineColumns(const QList<DatasetModel::Column>& columns, const QStringList& amountFields,
                        int guardedFrom = -1);
    // The widths in pixels of the grid's columns, from the first.
    void setLineColumnWidths(std::initializer_list<int> widths);
    // Up and Down in the grid on a line being entered: Down on a new line
    // does nothing (no empty line is added under it), and Up drops a line
    // whose `field` (its kind, its stock code) is still empty instead of
    // trying to save it.
    void setEmptyLineField(const QString& field) { m_emptyLineField = field; }
    // Proposes the number on entering the edit and checks it on leaving.
    void bindNumberEdit(QLineEdit* number);
    // The cursor sent back into a number the user emptied finds it still
    // empty, for the number he means to type, instead of proposed again
    // (entering the box afresh proposes as ever).
    void keepEmptiedNumber() { m_keepEmptiedNumber = true; }
    // While a new slip is being entered, leaving `edit` empty for another
    // control of the window brings the cursor back to it (a series or a
    // number the slip cannot do without).
    void keepFocusWhileEmpty(QLineEdit* edit);
    // While the header is being entered or changed, entering `box` (not
    // coming back to it from the window the question opened) asks `ask`;
    // an answer moves the cursor on to `next` (the payment-date prompt).
    void askOnEntry(QWidget* box, std::function<bool()> ask, QWidget* next);
    // A header box that takes the code of a record chosen from a picker
    // (an account, a cash box, a bank, an employee). Enter in it, while
    // `pickable` says the code may be chosen: a typed code that `resolves`
    // is taken as the picker's choice of it would be (`take`) and the
    // cursor goes on; an empty box or a code that names nothing opens the
    // picker (`pick`). Opening the picker over a code already found would
    // let its first row replace what the user typed.
    struct CodeBox {
        std::function<bool()> pickable;
        std::function<bool(const QString& code)> resolves;
        std::function<void(const QString& code)> take;
        std::function<void()> pick;
    };
    void addCodeBox(QLineEdit* box, CodeBox codeBox);
    // Moves the grid's cursor to a field of the current line.
    void moveToLineField(const QString& field);
    // Shift+Tab in the lines goes back to the header: to the first of
    // `order` (the header's order of entry) that takes the cursor. A line
    // being entered is finished first as F2 finishes it (kept when it has
    // an amount). Without an order Shift+Tab stays the grid's own.
    void setHeaderEntry(const QList<QWidget*>& order);

    // "Kayıt Bulunamadı !\rF5 Yapın" for a slip asked for and not found,
    // then the form closes without the close question.
    void closeNotFound();
    // The same for a request the window refuses, in its own words.
    void closeRefused(const QString& title, const QString& text);
    // After the request was read (a new slip started or the slip asked for
    // shown): what a window does with the rest of it (the expense slip's
    // invoice).
    virtual void requestRead(const OpenRequest&) {}
    // A slip whose window closes without the close question, saved lines or
    // not (the salary accrual slip).
    void setClosesWithoutAsking() { m_closeWithoutAsking = true; }

    // The slip's title over its header: bold, four points larger.
    QLabel* titleLine(const QString& text);
    // The bold total under the lines, named "toplam", and the row that shows
    // it right-aligned after `caption` (the caller adds the row to its layout
    // and may put more on its left).
    QLabel* totalLabel();
    QHBoxLayout* totalLine(const QString& caption, QLabel* total);
    // Whether a slip is shown: one being entered, or a saved one.
    bool headerShown() const;
    // The header's `field` (its total) as the total under the lines shows it:
    // empty while no slip is shown or the field is empty.
    QString headerAmountText(const QString& field = QStringLiteral("TOPLAMTUTAR"));
    // Calls `show` whenever another slip, a changed header or another state
    // of it is to be shown.
    void onHeaderShown(std::function<void()> show);
    // A button of the button row that presses `key` through the form's key
    // chain, as the key typed would; it never takes the focus.
    QPushButton* addKeyButton(const QString& caption, const QString& name, int key,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // After a line was started (the line's picker goes here).
    virtual void lineStarted() {}

    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool escapeKeepsTypedRecord() override { return false; }
    // True while the keyboard focus is in the lines' grid or its cell editor.
    bool focusInLines() const;
    // Closing asks the leave question when this says so: the base, while
    // the slip has saved lines or a line typed (which closing drops).
    virtual bool leaveQuestionNeeded();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newSlip();
    void openFinder();
    // The bar's "Onayla" on a slip being started: saves the header (its
    // checks may refuse) and moves to the lines. False when the bar is not
    // on a header being inserted.
    bool saveNewHeader();
    void gridEntered();
    void secondGridEntered();
    bool gridTab(QTableView* grid, DatasetGridModel* model, Dataset& lines);
    bool backToHeader();
    // Enter in a code box: true when the key was taken.
    bool codeBoxEnter();
    void commitCellEdit();
    // Closes the cell editor that has the focus, its text taken into the
    // line (keep) or thrown away.
    void endCellEdit(bool keep);
    // Esc on the lines: a new line being typed is dropped and the slip
    // stays. False when the bar is not on such a line, or on a new line
    // holding nothing typed (its picker left), which is dropped first; the
    // bar's own F12 follows (a change of a saved line taken back, the
    // window closed).
    bool dropTypedLine();
    // F2 on a saved header or line being changed: the change is saved and
    // the slip stays. False when the bar is on nothing being changed or
    // something new is being entered.
    bool confirmChange();
    void bindBar();

    std::unique_ptr<Document> m_doc;
    WidgetUserPort m_port;
    QTableView* m_grid = nullptr;
    DatasetGridModel* m_linesModel = nullptr;
    QTableView* m_grid2 = nullptr;
    DatasetGridModel* m_lines2Model = nullptr;
    QString m_lines2Caption;
    QPointer<QLineEdit> m_number;
    // The number of a new slip was just left empty: the cursor sent back
    // into it finds it empty, for the number the user means to type.
    bool m_numberLeftEmpty = false;
    bool m_keepEmptiedNumber = false;
    Finder m_finder;
    std::function<void()> m_print;
    QString m_headerCaption;
    QString m_linesCaption;
    QString m_newSlipField;
    int m_guardedFrom = -1;
    QString m_emptyLineField;
    QList<QPointer<QWidget>> m_headerEntry;
    QList<QPair<QPointer<QLineEdit>, CodeBox>> m_codeBoxes;
    // The grid had the focus when the window went behind another one.
    bool m_gridLeftWithWindow = false;
    bool m_grid2LeftWithWindow = false;
    bool m_closeWithoutAsking = false; // never asks, or the slip asked for was not found
};

} // namespace darvo
