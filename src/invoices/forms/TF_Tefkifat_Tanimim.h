#pragma once
// "Tefkifat Tanım": the VAT withholding kinds, a grid whose cells can be
// edited and the buttons "Y&eni Kayıt", "K&aydet", "İ&ptal", "Kayıt &Sil"
// and "&Kapat". F2 saves, F3 cancels, Esc closes. The rules are
// TevkifatTanimlari's (invoices/TevkifatTanimlari.h).

#include "db/Connection.h"
#include "invoices/TevkifatTanimlari.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class TF_Tefkifat_Tanimim : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Tefkifat_Tanimim(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);

    invoices::TevkifatTanimlari& liste() { return m_liste; }

private:
    WidgetUserPort m_port{this};
    invoices::TevkifatTanimlari m_liste;
};

} // namespace darvo
