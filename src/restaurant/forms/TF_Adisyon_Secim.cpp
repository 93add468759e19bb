/*
 * Lets the user narrow the menu items by code and name and pick one, whose code is kept in
 * m_secim. The overrides are the steps of the picker base class: search refills m_menu from the
 * two boxes, choose stores the code of the chosen row, and cancel clears it.
 */
#include "restaurant/forms/TF_Adisyon_Secim.h"

#include "db/DatasetModel.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/MenuUrunleri.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo {

TF_Adisyon_Secim::TF_Adisyon_Secim(const QSqlDatabase& db, QWidget* parent)
    : PickerForm(parent), m_db(db), m_menu(db)
{
    setObjectName(QStringLiteral("F_Adisyon_Secim"));
    setWindowTitle(QStringLiteral("Adisyon Ürün Seçim"));
    BtnTamam->setText(QStringLiteral("Seç"));
    StokKodu = addSearchField(QStringLiteral("Stok Kodu"), 15);
    StokAdi = addSearchField(QStringLiteral("Stok Adı "), 50);
    m_model = new DatasetModel(&m_menu, this);
    m_model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı ")},
                         {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2}});
    setUpList(m_menu, m_model);
    resize(560, 480);
    Ara();
}

void TF_Adisyon_Secim::search()
{
    restaurant::menuyuAc(m_menu, restaurant::menuKosulu(StokKodu->text(), StokAdi->text()));
}

bool TF_Adisyon_Secim::choose()
{
    const QVariant kod = chosen(QStringLiteral("STOKKODU"));
    // Without a row, or with a blank code, nothing is chosen and m_secim stays as it was.
    if (!kod.isValid() || kod.toString().trimmed().isEmpty())
        return false;
    m_secim = kod.toString().trimmed();
    return true;
}

void TF_Adisyon_Secim::cancel()
{
    // Drops a code stored earlier, so a cancelled picker hands back nothing.
    m_secim.reset();
}

} // namespace darvo
