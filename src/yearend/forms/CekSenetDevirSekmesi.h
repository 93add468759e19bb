#pragma once
// The "Cek / Senet     Devir" tab of the transfer window: the day count of
// endorsed items, "&Listele" over the current year's open items (left) and
// the new year's items (right), one page per kind with its counts and
// amounts. Into an existing new year "Aktar" carries the items again, the
// ones the new year holds skipped (yearend/CekSenetDevri.h).

#include "yearend/CekSenetDevri.h"
#include "yearend/forms/DevirSekmesi.h"

#include <array>

class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace darvo {
class Dataset;
class DatasetGridModel;
} // namespace darvo

namespace darvo::yearend {

class CekSenetDevirSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit CekSenetDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);
    ~CekSenetDevirSekmesi() override;

    QString baslik() const override;
    std::unique_ptr<DevirAdimi> adim() const override;

    int ciroBeklenecekGun() const;
    void setCiroBeklenecekGun(int gun);

    // "&Listele": the current year's four lists and their labels.
    void listele();
    // The new year's four tables and their labels (empty without one).
    void yeniYiliGoster();
    // "Aktar" into an existing new year.
    void aktar();

    // For the tests: the labels of a kind (count and amount, left then
    // right) and the grids.
    QString listeSayisi(portfolio::EvrakTuru tur) const;
    QString listeTutari(portfolio::EvrakTuru tur) const;
    QString aktarilanSayisi(portfolio::EvrakTuru tur) const;
    QString aktarilanTutari(portfolio::EvrakTuru tur) const;
    QTableView* listeIzgarasi(portfolio::EvrakTuru tur) const;
    QTableView* yeniIzgara(portfolio::EvrakTuru tur) const;
    QPushButton* aktarDugmesi() const { return m_aktar; }
    QTabWidget* sayfalar() const { return m_sayfalar; }

private:
    struct Sayfa {
        Dataset* liste = nullptr;
        Dataset* yeni = nullptr;
        DatasetGridModel* listeModeli = nullptr;
        DatasetGridModel* yeniModeli = nullptr;
        QTableView* listeIzgara = nullptr;
        QTableView* yeniIzgara = nullptr;
        QLabel* listeSayi = nullptr;
        QLabel* listeTutar = nullptr;
        QLabel* yeniSayi = nullptr;
        QLabel* yeniTutar = nullptr;
    };
    Sayfa& sayfa(portfolio::EvrakTuru tur) const;

    QSpinBox* m_gun;
    QPushButton* m_listele;
    QPushButton* m_aktar;
    QTabWidget* m_sayfalar;
    mutable std::array<Sayfa, 4> m_sayfa;
};

} // namespace darvo::yearend
