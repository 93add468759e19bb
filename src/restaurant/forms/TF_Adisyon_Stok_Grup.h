#pragma once
// "Grup Tanim": the menu groups, one column "Grup Adı " typed into the grid
// with a navigator (previous, next, insert, delete, save, cancel, refresh).
// Freed on close. Rules: restaurant/MenuTanimlari.

#include "db/Connection.h"
#include "restaurant/MenuTanimlari.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class TF_Adisyon_Stok_Grup : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Stok_Grup(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Adisyon_Stok_Grup() override;

    restaurant::MenuGrupListesi& liste() { return m_liste; }

private:
    WidgetUserPort m_port{this};
    restaurant::MenuGrupListesi m_liste;
};

} // namespace darvo
