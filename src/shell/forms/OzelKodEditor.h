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

#include <QWidget>

class QPushButton;
class QTableView;

namespace darvo {

class DatasetGridModel;

class OzelKodEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* RightsCode = "a201";

    OzelKodEditor(OzelKodTuru tur, int listeNo, const QSqlDatabase& db, QWidget* parent = nullptr);
    ~OzelKodEditor() override;

    OzelKodListesi& liste() { return m_liste; }

    // The buttons, in the order they stand.
    QPushButton* YeniKayit;
    QPushButton* KayitSil;
    QPushButton* Kaydet;
    QPushButton* Iptal;
    QPushButton* Kapat;
    QTableView* Grid;

    // "Y&eni Kayıt": asks for the code; a confirmed answer starts a new row.
    void yeniKayit();
    // "Kayıt &Sil": deletes the current code after the user said yes.
    void kayitSil();

private:
    bool handleKey(int key);
    void updateButtons();

    OzelKodListesi m_liste;
    DatasetGridModel* m_model;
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
