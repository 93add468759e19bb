#pragma once
// The stock definition list editors: small windows that stay above the
// others, each a grid of its list and the buttons "Yeni Kayıt", "Kaydet",
// "İptal", "Kayıt Sil" and "Kapat". The rules (new rows, questions, rights
// a201, keys from the database) are the list's (stock/StokListeleri.h); a
// window only lays them out.
//
// Opening: F_Main->OpenForm(nullptr, FormClass::of<TF_Stok_Gruplari>()), from
// the menu group "Parametreler" and from the stock card's "..." buttons.
//
//   TF_Stok_Gruplari     "Stok Grupları"            STOK_STOKGRUBU
//   TF_Uretici_Firma     "Üretici Firma Tanımları"  STOK_URETICI_FIRMA (re-read on activation)
//   TF_Stok_Raf          "Stok Raf Tanımları"       STOK_RAF
//   TF_Stok_Birimleri    "Stok Birimleri"           STOK_BIRIMLER
//   TF_Depo              (TF_Depo.h) warehouses and their type lists
//   TF_Kdv_Gruplar       (TF_Kdv_Gruplar.h) VAT groups, edited in the grid

#include "db/Connection.h"
#include "stock/StokListeleri.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"
#include "ui/WidgetUserPort.h"

namespace darvo {

// What the six windows share: the window, the port their lists ask through,
// and the family's grid and buttons.
class StokListeEditoru : public ListEditorForm {
    Q_OBJECT
protected:
    explicit StokListeEditoru(const stock::ListeTanimi& tanim, QWidget* parent = nullptr);

    // The family's layout over `liste` (open): `columns` in the grid (the
    // name's column by default), "Yeni Kayıt" and "Kayıt Sil" through the
    // list's own questions, the cursor of a new row in `newColumn`.
    void setUpFamily(stock::TanimListesi& liste, QList<DatasetModel::Column> columns = {},
                     const QStringList& readOnlyFields = {}, int newColumn = 0);
    // "Yeni Kayıt", "Kaydet", "İptal", "Kayıt Sil", "Kapat": the captions of
    // every window but the groups'.
    void plainCaptions();

    WidgetUserPort m_port{this};
};

// A window of one list.
class TekStokListesiEditoru : public StokListeEditoru {
    Q_OBJECT
public:
    stock::TanimListesi& liste() { return m_liste; }

protected:
    TekStokListesiEditoru(stock::Liste liste, const QSqlDatabase& db, QWidget* parent);
    // The window of a list shown by its name alone: its object name, the
    // family's layout, the plain captions unless `duzBasliklar` is false,
    // `genislik` wide.
    void tekKolonluKur(const QString& nesneAdi, int genislik, bool duzBasliklar = true);

    stock::TanimListesi m_liste;
};

class TF_Stok_Gruplari : public TekStokListesiEditoru {
    Q_OBJECT
public:
    explicit TF_Stok_Gruplari(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

class TF_Uretici_Firma : public TekStokListesiEditoru, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Uretici_Firma(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    // Other windows may have added a manufacturer meanwhile.
    void FormActivate() override;
};

class TF_Stok_Raf : public TekStokListesiEditoru {
    Q_OBJECT
public:
    explicit TF_Stok_Raf(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

class TF_Stok_Birimleri : public TekStokListesiEditoru {
    Q_OBJECT
public:
    explicit TF_Stok_Birimleri(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
