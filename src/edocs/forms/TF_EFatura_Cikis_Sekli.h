#pragma once
// The two list editors of the e-document settings, "Fatura Çıktı Şekilleri":
// the invoice output forms and the scenarios. A window of its own, always on
// top, freed when closed; Esc closes it. The rules are EBelgeKodListesi's.

#include "db/Connection.h"
#include "edocs/EBelgeKodListesi.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

class EBelgeKodListesiFormu : public ListEditorForm {
    Q_OBJECT
public:
    edocs::EBelgeKodListesi& liste() { return m_liste; }

protected:
    EBelgeKodListesiFormu(const QSqlDatabase& db, edocs::EBelgeKodListesi::Tanim tanim, const QString& kolonBasligi,
                          QWidget* parent);

private:
    WidgetUserPort m_port{this};
    edocs::EBelgeKodListesi m_liste;
};

class TF_EFatura_Cikis_Sekli : public EBelgeKodListesiFormu {
    Q_OBJECT
public:
    explicit TF_EFatura_Cikis_Sekli(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

class TF_Efatura_Senaryo : public EBelgeKodListesiFormu {
    Q_OBJECT
public:
    explicit TF_Efatura_Senaryo(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
