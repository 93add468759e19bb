#pragma once
// The "Stok Devir" tab of the year-end transfer window: the options of the
// stock carry, the "&Listele" preview of the current year's listed stocks
// (left) and the new year's stock cards (right). In a new year that exists
// already it offers "Sadece Stok Miktarı Aktar": the opening rows carried
// again, in one transaction, the new year's own movements left alone.

#include "yearend/StokDevri.h"
#include "yearend/forms/DevirSekmesi.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace darvo::yearend {

class StokDevirSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    explicit StokDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);

    QString baslik() const override { return QStringLiteral("Stok Devir"); }
    std::unique_ptr<DevirAdimi> adim() const override;

    // The options as the controls hold them.
    StokDevirSecenekleri secenekler() const;

    // "&Listele".
    void listele();
    // Re-reads the right-hand grid and its totals from the new year.
    void yeniYiliGoster();
    // "Sadece Stok Miktarı Aktar"; true when it committed.
    bool yalnizMiktarAktar();

    // For tests and the window.
    QCheckBox* s4() const { return m_s4; }
    QCheckBox* s3() const { return m_s3; }
    QCheckBox* s2() const { return m_s2; }
    QCheckBox* s1() const { return m_s1; }
    QCheckBox* s5() const { return m_s5; }
    QRadioButton* maliyetDugmesi(DevirMaliyeti m) const;
    QComboBox* depo() const { return m_depo; }
    QPushButton* listeleDugmesi() const { return m_listele; }
    QPushButton* yenidenDugmesi() const { return m_yeniden; }
    QTableWidget* liste() const { return m_qoku; }
    QTableWidget* yeniStoklar() const { return m_yeniStok; }
    QLabel* durum() const { return m_durum; }
    QLabel* bStokSayisi() const { return m_bStokSayisi; }
    QLabel* bToplamAdet() const { return m_bToplamAdet; }
    QLabel* bEnvanterDegeri() const { return m_bEnvanter; }
    QLabel* aStokSayisi() const { return m_aStokSayisi; }
    QLabel* aToplamAdet() const { return m_aToplamAdet; }
    QLabel* aEnvanterDegeri() const { return m_aEnvanter; }

private:
    QCheckBox *m_s4, *m_s3, *m_s2, *m_s1, *m_s5;
    QButtonGroup* m_maliyet;
    QComboBox* m_depo;
    QPushButton *m_listele, *m_yeniden;
    QLabel* m_durum;
    QTableWidget *m_qoku, *m_yeniStok;
    QLabel *m_bStokSayisi, *m_bToplamAdet, *m_bEnvanter;
    QLabel *m_aStokSayisi, *m_aToplamAdet, *m_aEnvanter;
};

// "0.####": at most four decimals, grouped, no trailing zeros.
QString miktarGosterimi(const Decimal& d);

} // namespace darvo::yearend
