#pragma once
// "Adisyon Parametre": the two heading lines of the printed bill, its line
// count and left margin, the note on the printer, and the grid "Ödeme
// Tipleri :" of the payment types (Insert adds one, Ctrl+Del removes one).
// "K&aydet" saves and "İ&ptal " puts back both tables, and both are enabled
// while either table holds a row being typed. Stays on top; freed on close.
// Rules: restaurant/MenuTanimlari.

#include "db/Connection.h"
#include "restaurant/MenuTanimlari.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class FieldBinder;

class TF_Adisyon_Parametre : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Parametre(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Adisyon_Parametre() override;

    restaurant::AdisyonParametreleri& parametreler() { return m_parametreler; }

    QLineEdit* EditFirmaAdi1 = nullptr;
    QLineEdit* EditFirmaAdi2 = nullptr;
    QLineEdit* EditSatirSayisi = nullptr;
    QLineEdit* EditSolBosluk = nullptr;

protected:
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void kaydet();
    void dugmeleriGuncelle();

    WidgetUserPort m_port{this};
    restaurant::AdisyonParametreleri m_parametreler;
    FieldBinder* m_alanlar = nullptr;
};

} // namespace darvo
