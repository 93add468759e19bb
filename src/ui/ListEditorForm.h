#pragma once
// The list-editor window (special codes, currencies): a grid over one
// dataset and the buttons "Y&eni Kayıt", "Kayıt &Sil", "K&aydet", "İ&ptal"
// and "&Kapat". A new row starts from a prompt for its code; a delete asks
// first; save and cancel are enabled only while a row is being entered;
// F2 saves, F3 cancels, Esc closes. The rules of the list stay in its rule
// class; a window only says which dataset, which columns and how a typed
// code becomes a row.
//
//   class TF_X : public ListEditorForm {
//       TF_X() {
//           m_list.open();
//           setUpList(m_list.codes(), {{"KOD", "Kod"}}, {Button::Yeni, ...});
//           setNewRowPrompt({"Başlık", "Kod girin", 10, 0},
//                           [this](const QString& kod) { return m_list.addNew(kod); });
//       }
//   };
//
// A list whose rule class asks the user itself (through a UserPort) hands
// the window its actions instead (setNewRowAction, setDeleteAction). A list
// edited in the grid only gets a record navigator (addNavigator) and keeps
// just "Kapat"; a window with more to show puts it beside the grid
// (setSidePanel).

#include "ui/DatasetGridModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DbNavigator;

// Shows `rows` in `grid` through `model` and keeps the grid's current row
// and the list's in step, both ways; the cursor sits in `homeColumn`.
void followRows(QTableView* grid, DatasetModel* model, Dataset& rows, int homeColumn = 0);

class ListEditorForm : public QWidget {
    Q_OBJECT
public:
    enum class Button { Yeni, Sil, Kaydet, Iptal, Kapat };

    // The buttons and the grid, by the names the windows always had.
    QPushButton* YeniKayit = nullptr;
    QPushButton* KayitSil = nullptr;
    QPushButton* Kaydet = nullptr;
    QPushButton* Iptal = nullptr;
    QPushButton* Kapat = nullptr;
    QTableView* Grid = nullptr;
    DbNavigator* Navigator = nullptr; // only when addNavigator() made one

    // "Y&eni Kayıt": asks for the code; a confirmed answer the list takes
    // starts a new row, and the cursor goes to the row's first open column.
    void yeniKayit();
    // "Kayıt &Sil": deletes the current row after the user said yes.
    void kayitSil();

protected:
    explicit ListEditorForm(QWidget* parent = nullptr);

    // Lays out the grid over `rows` (already open) and the buttons in the
    // order given; the grid's cursor follows the list in `homeColumn`.
    void setUpList(Dataset& rows, const QList<DatasetModel::Column>& columns, const QList<Button>& order,
                   const QStringList& readOnlyFields = {}, int homeColumn = 0);
    struct Prompt {
        QString baslik;
        QString soru;
        int maxLength = 0;
        int column = 0; // where the cursor goes in the new row
    };
    // How a typed code becomes a row: false when the list refused it (and
    // told the user).
    void setNewRowPrompt(Prompt prompt, std::function<bool(const QString&)> addNew);
    // The list's own "Yeni Kayıt": `start` asks and starts the row (false
    // when it started none); the cursor then goes to `column` of the row.
    void setNewRowAction(std::function<bool()> start, int column = 0);
    // The list's own "Kayıt Sil", asking included.
    void setDeleteAction(std::function<void()> remove);
    // Another caption for a button ("Yeni Kayıt" without its accelerator).
    void setCaption(Button button, const QString& caption);
    // A record navigator under the grid, for lists edited in the grid.
    DbNavigator* addNavigator();
    // A panel right of the grid.
    void setSidePanel(QWidget* panel);
    // Keys of the window's own, after the key filter and before the list's
    // (F2, F3, F12): true when used.
    virtual bool formKey(int key, Qt::KeyboardModifiers modifiers);

    DatasetGridModel* model() const { return m_model; }
    QPushButton* button(Button b) const;
    // Deletes the grid: a window whose list is a member of its own calls
    // this from its destructor, so that the grid goes before the list it
    // shows.
    void deleteGrid();

private:
    // The two flows of the buttons when the list leaves the asking to the
    // window: the input box hands a confirmed text to `addNew`; a yes to
    // `question` deletes the current row of `rows`.
    static bool promptNewRow(const Prompt& prompt, const std::function<bool(const QString&)>& addNew,
                             QWidget* parent);
    static bool confirmDelete(Dataset& rows, const QString& question);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void updateButtons();

    QPointer<Dataset> m_rows; // a window may own its list: it may go first
    DatasetGridModel* m_model = nullptr;
    Prompt m_prompt;
    std::function<bool(const QString&)> m_addNew;
    std::function<bool()> m_startNew;
    int m_newColumn = 0;
    std::function<void()> m_remove;
    QHBoxLayout* m_top = nullptr;
    QVBoxLayout* m_gridColumn = nullptr;
};

} // namespace darvo
