#pragma once
// "Adisyon Stok": the menu items, typed straight into the grid (Insert, or
// Down past the last row, starts a new one), with the search boxes
// "Stok Kodu :" and "Stok Adı :" above and the buttons "Kaydet", "İptal ",
// "Sil " and "Kapat" below. The stock card an item stands for is chosen
// with F10 or a double click in its two columns, or its code typed. The
// window stays on top of the others; "Kapat" and the close box only hide
// it, and the menu brings it back as it was. Rules: restaurant/MenuTanimlari.

#include "db/Connection.h"
#include "restaurant/MenuTanimlari.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class ChoiceCells;

class TF_Adisyon_Stok : public ListEditorForm, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Stok(const QSqlDatabase& db = Connection::main(),
                             restaurant::MenuUrunListesi::StokSecici stokSec = {}, QWidget* parent = nullptr);
    ~TF_Adisyon_Stok() override;

    restaurant::MenuUrunListesi& liste() { return m_liste; }

    QLineEdit* EditStokKodu = nullptr;
    QLineEdit* EditStokAdi = nullptr;

    // Another window may have named new groups meanwhile.
    void FormActivate() override;

protected:
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool asilStokKolonunda() const;
    void yeniSatir();

    WidgetUserPort m_port{this};
    restaurant::MenuUrunListesi m_liste;
    ChoiceCells* m_grupHucreleri = nullptr;
};

} // namespace darvo
