#pragma once
// "Depo Tanımları": the warehouses, and beside them the panel "Depo Tipleri"
// with the three warehouse-type lists, each with its "Ekle" and "Sil" and one
// "Kaydet" / "İptal" for the three. The warehouse grid shows the names of
// its types and offers each type list as a drop-down; the space key there
// puts the warehouse into edit and, on a type column, clears that type and
// saves. Esc closes the window from the warehouse grid only.
//
// Rights a201 for the warehouses; the type lists ask none. The rules are
// DepoTanimlari's (stock/StokListeleri.h).

#include "stock/forms/StokListeEditoru.h"

#include <array>

class QGroupBox;

namespace darvo {

class ChoiceCells;

class TF_Depo : public StokListeEditoru {
    Q_OBJECT
public:
    explicit TF_Depo(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);

    stock::DepoTanimlari& tanimlar() { return m_tanimlar; }

    QGroupBox* DepoTipleri = nullptr;
    // Type list 1 to 3 at index 0 to 2.
    std::array<QTableView*, 3> TipListe{};
    std::array<QPushButton*, 3> TipEkle{};
    std::array<QPushButton*, 3> TipSil{};
    QPushButton* TipKaydet = nullptr;
    QPushButton* TipIptal = nullptr;

protected:
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;

private:
    QWidget* makeTypePanel();
    void updateTypeButtons();
    bool inTypePanel() const;

    stock::DepoTanimlari m_tanimlar;
    std::array<ChoiceCells*, 3> m_typeCells{};
};

} // namespace darvo
