#pragma once
// The special-code list editors: one window design for the four families
// (current accounts, stock, banks, personnel). The main menu opens the
// family's window with the list number as its open request's number; the
// window takes the number when it is made (0, "not set", is list 1) and
// keeps its list while open: choosing another list of the same family brings
// the open window forward unchanged.
//
//   F_Main->OpenForm(nullptr, ozelKodPenceresi<TF_Cari_OzelKod1>(), OpenRequest{.number = 3});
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

// The window of a family as the main window opens it: made with the list
// number of the open request (1 to 4; the bank family has list 1 only).
template <class T>
FormClass ozelKodPenceresi()
{
    return FormClass::of<T>([](const OpenRequest& r) { return static_cast<QWidget*>(new T(r.number.value_or(0))); });
}

// A family's editor: made with the list number alone, on the main database.
template <OzelKodTuru Tur>
class AileKodEditoru : public OzelKodEditor {
public:
    explicit AileKodEditoru(int listeNo = 0, const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr)
        : OzelKodEditor(Tur, listeNo, db, parent)
    {
    }
};

// Each family is a class of its own: the menu opens it, and asks its rights,
// by that name.
class TF_Cari_OzelKod1 : public AileKodEditoru<OzelKodTuru::Cari> {
    Q_OBJECT
public:
    using AileKodEditoru::AileKodEditoru;
};

class TF_Stok_OzelKod : public AileKodEditoru<OzelKodTuru::Stok> {
    Q_OBJECT
public:
    using AileKodEditoru::AileKodEditoru;
};

class TF_Banka_OzelKod : public AileKodEditoru<OzelKodTuru::Banka> {
    Q_OBJECT
public:
    using AileKodEditoru::AileKodEditoru;
};

class TF_Personel_OzelKod : public AileKodEditoru<OzelKodTuru::Personel> {
    Q_OBJECT
public:
    using AileKodEditoru::AileKodEditoru;
};

} // namespace darvo
