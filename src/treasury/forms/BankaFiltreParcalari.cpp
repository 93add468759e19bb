/*
 * Creates the combo boxes and tick-box groups by which the bank tabs and pickers filter, and reads
 * them back as filter values. The builders make their widgets under the caller's parent and hand
 * back pointers, leaving the caller to place them in a layout. Tick boxes are tied to their
 * conditions by position alone: the builder makes one box per entry of a treasury table, and oku()
 * walks the same table with the same index.
 */
#include "treasury/forms/BankaFiltreParcalari.h"

#include "accounts/CariKriterleri.h"
#include "treasury/BankaListeleri.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"
#include "ui/MovementPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

// Appends to both vectors without clearing them, so earlier content stays in front. With boxes 0
// and 2 ticked, islemKosullari receives all conditions of entry 0, then all of entry 2.
void BankaHareketKutulari::oku(std::vector<treasury::BankaIslemKosulu>& islemKosullari, std::vector<int>& turler) const
{
    const auto& kutular = treasury::bankaIslemKutulari();
    for (int i = 0; i < islemler.size(); ++i)
        if (islemler[i]->isChecked())
            islemKosullari.insert(islemKosullari.end(), kutular[std::size_t(i)].kosullar.begin(),
                                  kutular[std::size_t(i)].kosullar.end());
    const auto& odemeKutulari = treasury::bankaOdemeKutulari();
    for (int i = 0; i < odemeler.size(); ++i)
        if (odemeler[i]->isChecked())
            turler.insert(turler.end(), odemeKutulari[std::size_t(i)].turler.begin(),
                          odemeKutulari[std::size_t(i)].turler.end());
}

BankaHareketKutulari bankaHareketKutulari(QWidget* parent)
{
    BankaHareketKutulari k;
    // Twelve operations in rows of four, the two buttons beside them.
    k.islemGrubu = new QGroupBox(QStringLiteral("Hareket Türü"), parent);
    auto* ig = new QGridLayout(k.islemGrubu);
    ig->setContentsMargins(4, 2, 4, 2);
    ig->setVerticalSpacing(0);
    for (const treasury::BankaIslemKutusu& kutu : treasury::bankaIslemKutulari()) {
        auto* c = new QCheckBox(QString::fromUtf8(kutu.baslik), k.islemGrubu);
        // The list's size before the append is the index of this box: the sixth box sees size 5
        // and lands in row 1, column 1. Appending first would shift every box by one cell.
        ig->addWidget(c, int(k.islemler.size()) / 4, int(k.islemler.size()) % 4);
        k.islemler << c;
    }
    const MovementPage::TickButtons b = MovementPage::tickButtonsFor(k.islemler, k.islemGrubu);
    ig->addWidget(b.all, 0, 4);
    ig->addWidget(b.invert, 1, 4);
    k.odemeGrubu = new QGroupBox(QStringLiteral("Hareket Tipleri"), parent);
    auto* og = new QVBoxLayout(k.odemeGrubu);
    og->setContentsMargins(4, 2, 4, 2);
    og->setSpacing(0);
    for (const treasury::BankaOdemeKutusu& kutu : treasury::bankaOdemeKutulari()) {
        auto* c = new QCheckBox(QString::fromUtf8(kutu.baslik), k.odemeGrubu);
        c->setChecked(kutu.secili);
        og->addWidget(c);
        k.odemeler << c;
    }
    return k;
}

CariSuzgecKutulari cariSuzgecKutulari(const QSqlDatabase& db, QWidget* parent)
{
    CariSuzgecKutulari k;
    k.kod = new QComboBox(parent);
    k.kod->setObjectName(QStringLiteral("CariKod"));
    k.ad = new QComboBox(parent);
    k.ad->setObjectName(QStringLiteral("CariAdi"));
    runAction([&] { linkCodeAndNameByName(k.kod, k.ad, cariKodlariVeAdlari(db)); });
    return k;
}

QString BankaHesapKutulari::secilenKod() const
{
    return linkedAccountCode(kod);
}

BankaHesapKutulari bankaHesapKutulari(const QSqlDatabase& db, QWidget* parent, bool subeVeHesapNo)
{
    BankaHesapKutulari k;
    k.kod = new QComboBox(parent);
    k.ad = new QComboBox(parent);
    QList<QComboBox*> kutular{k.kod, k.ad};
    // When false, sube and hesapNo stay null and are not linked, so such a caller must not touch
    // them.
    if (subeVeHesapNo) {
        k.sube = new QComboBox(parent);
        k.hesapNo = new QComboBox(parent);
        kutular << k.sube << k.hesapNo;
    }
    QList<LinkedAccount> hesaplar;
    runAction([&] {
        for (const treasury::BankaSecenegi& s : treasury::bankaSecenekleri(db))
            hesaplar.append({s.kod, {s.kod, s.ad, s.sube, s.hesapNo}});
    });
    linkAccountBoxes(kutular, hesaplar);
    return k;
}

QComboBox* degerKutusu(const QStringList& degerler, QWidget* parent)
{
    auto* kutu = new QComboBox(parent);
    kutu->addItem(QStringLiteral("<Hepsi>"), QString());
    for (const QString& d : degerler)
        kutu->addItem(d, d);
    return kutu;
}

QString secilenDeger(const QComboBox* kutu)
{
    // Index 0 is "<Hepsi>" and -1 a combo with no selection; both give an empty string. Index 3
    // gives the third entry of degerler.
    return kutu->currentIndex() <= 0 ? QString() : kutu->currentData().toString();
}

} // namespace darvo
