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

#include "ui/DatasetGridModel.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace darvo {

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
    DatasetGridModel* model() const { return m_model; }

private:
    bool handleKey(int key);
    void updateButtons();

    Dataset* m_rows = nullptr;
    int m_homeColumn = 0;
    DatasetGridModel* m_model = nullptr;
    Prompt m_prompt;
    std::function<bool(const QString&)> m_addNew;
};

} // namespace darvo
