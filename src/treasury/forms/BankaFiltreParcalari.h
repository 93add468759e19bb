#pragma once
// The filter pieces the bank card's tabs share: the movement filter's
// check-box groups (tab "&2 Banka Hareket" and the general movements) and
// the account lookups of the cross-account lists, linked so that choosing
// an account in one chooses it in the others.

#include "treasury/KasaKart.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <vector>

#include "ui/WidgetsFwd.h"

namespace darvo {

// "Hareket Türü": the operation boxes (treasury::bankaIslemKutulari), none
// ticked, with "Tümünü Seç " and "Seçimi Çevir"; "Hareket Tipleri": the
// payment forms, ticked as the card opens them. A group with no box ticked
// puts no condition.
struct BankaHareketKutulari {
    QGroupBox* islemGrubu = nullptr;
    QGroupBox* odemeGrubu = nullptr;
    QList<QCheckBox*> islemler;
    QList<QCheckBox*> odemeler;

    // The conditions of the ticked boxes.
    void oku(std::vector<treasury::BankaIslemKosulu>& islemKosullari, std::vector<int>& turler) const;
};
BankaHareketKutulari bankaHareketKutulari(QWidget* parent);

// The account lookups of a cross-account list: code, name and, when asked,
// branch and account number, each "<Hepsi>" first, all following the
// account chosen in any of them. `sube`/`hesapNo` false: the caller fills
// its own boxes (the listing filters on the values themselves).
struct BankaHesapKutulari {
    QComboBox* kod = nullptr;
    QComboBox* ad = nullptr;
    QComboBox* sube = nullptr;
    QComboBox* hesapNo = nullptr;

    // The chosen account's code; empty for "<Hepsi>".
    QString secilenKod() const;
};
BankaHesapKutulari bankaHesapKutulari(const QSqlDatabase& db, QWidget* parent, bool subeVeHesapNo = true);

// The account filter of the pickers of items waiting at a bank (cheques and
// notes lodged there, card items to settle): "Cari Kod :" and "Cari Adı :"
// boxes over every current account, "<Hepsi>" first, each following the
// other; the code box is the one to listen to.
struct CariSuzgecKutulari {
    QComboBox* kod = nullptr;
    QComboBox* ad = nullptr;
};
CariSuzgecKutulari cariSuzgecKutulari(const QSqlDatabase& db, QWidget* parent);

// A combo of plain values, "<Hepsi>" first (the special codes, the
// listing's branches and account numbers), and the value chosen in it.
QComboBox* degerKutusu(const QStringList& degerler, QWidget* parent);
QString secilenDeger(const QComboBox* kutu);

} // namespace darvo
