#pragma once
// The transfer window's tabs "Kasa Devir", "Banka Devir" and "Personel
// Devir": their options, the "&Listele" preview of the current year with
// the balances computed from its movements (left), the new year's cards
// (right), and into an existing new year the "Aktar" re-carry of the tab's
// balances, one transaction each.

#include "yearend/KasaBankaPersonelDevri.h"
#include "yearend/forms/DevirSekmesi.h"

#include <QPointer>

#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace darvo {
class Dataset;
}

namespace darvo::yearend {

// What the three tabs share: the two grids, the list and the re-carry.
class HesapDevirSekmesi : public DevirSekmesi {
    Q_OBJECT

public:
    HesapDevirSekmesi(DevirOrtami& ortam, QWidget* parent);

    QPushButton* listeleDugmesi() const { return m_listele; }
    // "Aktar": only while the window works on a new year that existed.
    QPushButton* aktarDugmesi() const { return m_aktar; }
    QTableView* listeIzgarasi() const { return m_sol; }
    QTableView* yeniYilIzgarasi() const { return m_sag; }

    // "&Listele": the current year's accounts with the tab's options.
    void listele();
    // The new year's cards read again.
    void yeniYiliGoster();
    // "Aktar": the tab's step with its options, into the existing new year.
    void aktar();

protected:
    // A grid's columns: field and caption.
    using Kolonlar = QList<QPair<QString, QString>>;
    // What a tab's grids show: the left one's columns, the right one's
    // statement (the rules') and columns (none: the left one's).
    struct Izgaralar {
        Kolonlar liste;
        QString yeniYilSorgusu;
        Kolonlar yeniYil;
    };

    // The left grid's statement with its named values, for the options set.
    virtual QPair<QString, QVariantMap> listeSorgusu() const = 0;
    // Told after each list and after each new-year read with the rows shown.
    virtual void listelendi(int satir) { (void)satir; }
    virtual void yeniYilOkundu(int satir) { (void)satir; }

    // The one layout of the three tabs: the tick, the row of `secenekler`,
    // the buttons, the two grids side by side, the row of `altSatir` under
    // them (each item under its grid; none for an empty list).
    void yerlestir(const QList<QWidget*>& secenekler, const QList<QWidget*>& altSatir, const Izgaralar& izgaralar);

    void showEvent(QShowEvent* e) override;

private:
    QPushButton* m_listele;
    QPushButton* m_aktar;
    QTableView* m_sol;
    QTableView* m_sag;
    Dataset* m_liste;
    Dataset* m_yeni;
    QString m_yeniYilSorgusu;
};

class KasaDevirSekmesi : public HesapDevirSekmesi {
    Q_OBJECT

public:
    KasaDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);
    QString baslik() const override { return QStringLiteral("Kasa Devir"); }
    std::unique_ptr<DevirAdimi> adim() const override;

    QCheckBox* KasaBaslik;
    QCheckBox* KasaBakiyeAktar;

protected:
    QPair<QString, QVariantMap> listeSorgusu() const override;
};

class BankaDevirSekmesi : public HesapDevirSekmesi {
    Q_OBJECT

public:
    BankaDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);
    QString baslik() const override { return QStringLiteral("Banka Devir"); }
    std::unique_ptr<DevirAdimi> adim() const override;
    BankaDevri::Secenekler secenekler() const;

    QCheckBox* CheckBox1; // "Borç Bakiyesi Verenler"
    QCheckBox* CheckBox2; // "Alacak Bakiyesi Verenler"
    QCheckBox* CheckBox3; // "Bakiyesiz Aktar"
    QCheckBox* CheckBox4; // "Yanlız  Bakiye Aktar "
    QButtonGroup* Visa;   // "Hepsi", "Normal", "Visa"
    QLabel* Label13;      // "Listelenen Banka : "
    QLabel* Label16;      // "Aktarılan Banka : "

protected:
    QPair<QString, QVariantMap> listeSorgusu() const override;
    void listelendi(int satir) override;
    void yeniYilOkundu(int satir) override;
};

class PersonelDevirSekmesi : public HesapDevirSekmesi {
    Q_OBJECT

public:
    PersonelDevirSekmesi(DevirOrtami& ortam, QWidget* parent = nullptr);
    QString baslik() const override { return QStringLiteral("Personel Devir"); }
    std::unique_ptr<DevirAdimi> adim() const override;

    QCheckBox* PersonelPasif;
    QCheckBox* PersonelBakiyesiz;

protected:
    QPair<QString, QVariantMap> listeSorgusu() const override;
};

} // namespace darvo::yearend
