#pragma once
// The production group editor "Üretim Grupları" (TF_Uretim_Gruplari) and
// the production type editor "Üretim Tipleri" (TF_Uretim_Tipi, which stays
// on top), opened from the recipe card's "..." buttons: a grid of the names
// and "Y&eni Kayıt" (the input box), "K&aydet", "İ&ptal", "Kayıt &Sil"
// (with its question) and "&Kapat"/Esc. Neither has title-bar buttons; both
// are freed when closed. Rules: production/UretimTanimlari.

#include "db/Connection.h"
#include "production/UretimTanimlari.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class UretimTanimEditoru : public ListEditorForm {
    Q_OBJECT
public:
    ~UretimTanimEditoru() override;
    production::UretimTanimListesi& liste() { return m_liste; }

protected:
    UretimTanimEditoru(production::UretimTanimListesi::Tur tur, const QSqlDatabase& db, QWidget* parent);

    WidgetUserPort m_port{this};
    production::UretimTanimListesi m_liste;
};

class TF_Uretim_Gruplari : public UretimTanimEditoru {
    Q_OBJECT
public:
    explicit TF_Uretim_Gruplari(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

class TF_Uretim_Tipi : public UretimTanimEditoru {
    Q_OBJECT
public:
    explicit TF_Uretim_Tipi(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
