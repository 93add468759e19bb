#pragma once
// The finders of the cash and bank slips (F10 on the slip): the slips of one
// kind for an account (a code box and a name box kept in step, "<Hepsi>"
// for every account), a period ("Tarih Sınırı Uygula") and a range of
// visible numbers, with their count and total under the list. Each book
// names its accounts, columns and captions and lists its own table.
// Keys and choice: ui/FinderForm.h.

#include "document/FisListesi.h"
#include "ui/FinderForm.h"

#include <QList>
#include <QPair>

#include "ui/WidgetsFwd.h"

namespace darvo {

class HesapliFisListesi : public FinderForm {
    Q_OBJECT
public:
    QComboBox* HesapKodu = nullptr;
    QComboBox* HesapAdi = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* Bas = nullptr;
    QDateEdit* Bit = nullptr;
    QLineEdit* NoBas = nullptr;
    QLineEdit* NoBit = nullptr;

    // The filters as the boxes stand.
    FisListeFiltresi filtre() const;

protected:
    struct Gorunum {
        QString baslik;       // the window's title
        QString noAlani;      // the column a choice returns
        QString hesapEtiketi; // "Kasa Kodu", "Banka Kod"
        QString noEtiketi;    // "Fiş No", "Bordro No"
        QList<DatasetModel::Column> kolonlar;
        int genisKolon = 0;   // the column that takes the room left
    };
    // `hesaplar`: the accounts (code, name) the boxes offer. The derived
    // form calls listOnOpen() last.
    HesapliFisListesi(const Gorunum& g, const QList<QPair<QString, QString>>& hesaplar, QWidget* parent);

private:
    SlipBounds m_sinir;
};

} // namespace darvo
