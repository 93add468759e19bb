#pragma once
// The finders of the cash and bank slips (F10 on the slip): the slips of one
// kind for an account (a code box and a name box kept in step, "<Hepsi>"
// for every account), a period ("Tarih Sınırı Uygula") and a range of
// visible numbers, with their count and total under the list. Each book
// names its accounts, columns, captions and how its table is listed.
// Keys and choice: ui/FinderForm.h.

#include "document/FisListesi.h"
#include "ui/FinderForm.h"

#include <QList>
#include <QSqlDatabase>
#include <QPair>

#include <functional>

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
        QString adEtiketi;    // the name box's own caption; empty: none
        QString noEtiketi;    // "Fiş No", "Bordro No"
        QString noTablosu;    // the slips' table and number column, which
        QString noKolonu;     // bound what the number boxes take
        QList<DatasetModel::Column> kolonlar;
        int genisKolon = 0;   // the column that takes the room left
        // The accounts (code, name) the boxes offer.
        std::function<QList<QPair<QString, QString>>(const QSqlDatabase&)> hesaplar;
        // Opens the list on the book's slips of the kind that pass the filters.
        std::function<void(Dataset&, const FisListeFiltresi&)> listele;
        QString toplamEtiketi; // before the listed total
        QString sayiEtiketi;   // before the count
    };
    // The derived form calls listOnOpen() last.
    HesapliFisListesi(Gorunum gorunum, QWidget* parent);

    void search() override;

private:
    Gorunum m_gorunum;
    SlipBounds m_sinir;
};

} // namespace darvo
