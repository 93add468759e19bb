#pragma once
// The "Cari Devir" tab of the year-end transfer window: which accounts go
// into the new year and how their balances are carried (yearend/CariDevri.h),
// the "&Listele" preview of the current year on the left, the new year's
// account cards on the right. Into an existing new year it offers the
// balance re-carries "Yanlız  Bakiye Aktar" and "Sadece Devir Aktar".

#include "yearend/CariDevri.h"
#include "yearend/forms/DevirSekmesi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include <array>

class QSqlQueryModel;

namespace darvo::yearend {

class CariListeModeli;

class CariDevirSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit CariDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    QString baslik() const override;
    std::unique_ptr<DevirAdimi> adim() const override;

    CariDevirSecenekleri secenekler() const;
    // "&Listele".
    void listele();
    // The re-carry buttons: `olanlara` "Yanlız  Bakiye Aktar", else
    // "Sadece Devir Aktar".
    void bakiyeAktar(bool olanlara);
    // The new year's cards again (right-hand grid, "Aktarılan Cari").
    void yeniYiliGoster();
    // StringGrid1: the listed account `cariKod` as its card goes into the
    // new year, one row per column (name, value); shown for the account
    // chosen in the left-hand grid.
    void kartiGoster(const QString& cariKod);

    // The tab's controls, named as the window's designer named them.
    QCheckBox* C4;
    std::array<QComboBox*, 4> o;
    QCheckBox* C1;
    QCheckBox* C2;
    QCheckBox* C3;
    QSpinBox* SpinEdit1;
    QCheckBox* PBirimi;
    QCheckBox* C5;
    QButtonGroup* CAktifPasif;
    QPushButton* Listele;
    QPushButton* YalnizBakiye;
    QPushButton* SadeceDevir;
    QTableView* Sol;
    QTableView* Sag;
    QTableWidget* StringGrid1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label30;
    QLabel* Label31;

private:
    CariListeModeli* m_liste;
    QSqlQueryModel* m_yeni;
};

} // namespace darvo::yearend
