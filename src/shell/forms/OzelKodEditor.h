#pragma once
// The special-code list editors: one window design for the four families
// (current accounts, stock, banks, personnel). The main menu sets the list
// number of the family's window and opens it; the window takes the number
// when it is made (0, "not set", is list 1) and keeps its list while open:
// choosing another list of the same family brings the open window forward
// unchanged, and the number waits for the window's next creation.
//
//   CariOzelKodListeNo = 3;
//   F_Main->OpenForm<TF_Cari_OzelKod1>();
//
// Adding, changing and deleting codes need the rights 'E', 'D' and 'S' of
// "a201" in every family.

#include "db/Connection.h"
#include "shell/OzelKodListesi.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"

namespace darvo {

class OzelKodEditor : public ListEditorForm {
    Q_OBJECT
public:
    static constexpr const char* RightsCode = "a201";

    OzelKodEditor(OzelKodTuru tur, int listeNo, const QSqlDatabase& db, QWidget* parent = nullptr);
    ~OzelKodEditor() override;

    OzelKodListesi& liste() { return m_liste; }

private:
    OzelKodListesi m_liste;
};

// The list numbers the main menu hands to each window (1 to 4; the bank
// family has list 1 only).
inline OpenParam<int> CariOzelKodListeNo;
inline OpenParam<int> StokOzelKodListeNo;
inline OpenParam<int> BankaOzelKodListeNo;
inline OpenParam<int> PersonelOzelKodListeNo;

class TF_Cari_OzelKod1 : public OzelKodEditor {
    Q_OBJECT
public:
    explicit TF_Cari_OzelKod1(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr)
        : OzelKodEditor(OzelKodTuru::Cari, CariOzelKodListeNo.take().value_or(0), db, parent)
    {
    }
};

class TF_Stok_OzelKod : public OzelKodEditor {
    Q_OBJECT
public:
    explicit TF_Stok_OzelKod(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr)
        : OzelKodEditor(OzelKodTuru::Stok, StokOzelKodListeNo.take().value_or(0), db, parent)
    {
    }
};

class TF_Banka_OzelKod : public OzelKodEditor {
    Q_OBJECT
public:
    explicit TF_Banka_OzelKod(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr)
        : OzelKodEditor(OzelKodTuru::Banka, BankaOzelKodListeNo.take().value_or(0), db, parent)
    {
    }
};

class TF_Personel_OzelKod : public OzelKodEditor {
    Q_OBJECT
public:
    explicit TF_Personel_OzelKod(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr)
        : OzelKodEditor(OzelKodTuru::Personel, PersonelOzelKodListeNo.take().value_or(0), db, parent)
    {
    }
};

} // namespace darvo
