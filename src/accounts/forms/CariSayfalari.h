#pragma once
// The pages of the current-account card beside the card itself: the
// account's movements (three tabs), the general movement lists, the account
// list, and the card's bank, special-price and group-discount sub-pages.
// They lay out and forward; the rules are CariHareketleri, CariListesi and
// CariAltListeler.

#include "accounts/CariAltListeler.h"
#include "accounts/CariHareketleri.h"
#include "accounts/CariListesi.h"
#include "db/DatasetModel.h"

#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace darvo {

class DatasetGridModel;
class DbNavigator;
class UserPort;

// A grid model that colours rows by their TIPI (opening, entry, exit) and
// shows running balances with their side mark.
class CariHareketModeli : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Opens a form of the registry for a movement or a new document; a form not
// built yet tells the user. False when nothing opened.
bool belgeyiAc(const BelgeHedefi& hedef, bool yeni);

class CariHareketSayfasi : public QWidget {
    Q_OBJECT
public:
    CariHareketSayfasi(Dataset& kart, const QSqlDatabase& db, QWidget* parent = nullptr);

    // Rebuilds the grids, totals and document sums for the card's account.
    void yenile();
    CariHareketKriteri kriter() const;
    CariHareketSekmesi sekme() const;

    QTabWidget* Sekmeler;
    std::array<QTableView*, 3> Izgara{};
    std::array<Dataset*, 3> Hareket{};
    QCheckBox* TarihSiniri;
    QDateEdit* Tarih1;
    QDateEdit* Tarih2;
    QComboBox* IadeDurum;
    QComboBox* SMerkezi;
    QCheckBox* Devir;
    QCheckBox* Giris;
    QCheckBox* Cikis;
    std::array<QCheckBox*, CariHareketKriteri::TurSayisi> Turler{};
    std::array<QCheckBox*, CariHareketKriteri::OdemeSayisi> Odemeler{};
    QCheckBox* GR;
    QCheckBox* R;
    QLabel* KayitSayisi;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Tutar;
    QTableView* ParaBirimiToplamlari;
    QLabel* KartOzeti;
    std::array<QLineEdit*, 6> BelgeToplami{}; // Alış, Satış, Giriş, Çıkış, Senetler, Çekler
    QPushButton* BakiyeHesapla;
    QPushButton* DevirDegistir;

    // Set by the card: the opening-balance dialog.
    std::function<void()> devirDegistir;

private:
    void hareketAc(int sekme, const QModelIndex& index);
    QWidget* filtreler();
    QWidget* altPanel();

    Dataset& m_kart;
    QSqlDatabase m_db;
    bool m_genelParametre = true;
};

class CariGenelListeSayfasi : public QWidget {
    Q_OBJECT
public:
    CariGenelListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    void listele();
    GenelHareketKriteri kriter() const;

    QTabWidget* Sekmeler;
    std::array<QTableView*, 2> Izgara{};
    std::array<Dataset*, 2> Liste{};
    QLineEdit* KodBas;
    QLineEdit* KodBit;
    QCheckBox* TarihSiniri;
    QDateEdit* Tarih1;
    QDateEdit* Tarih2;
    QComboBox* SMerkezi;
    QComboBox* ParaBirimi;
    QCheckBox* SifirDevir;
    QCheckBox* Devir;
    QCheckBox* Giris;
    QCheckBox* Cikis;
    std::array<QCheckBox*, GenelHareketKriteri::TurSayisi> Turler{};
    std::array<QCheckBox*, GenelHareketKriteri::DetaySayisi> Detaylar{};
    QLabel* KayitSayisi;
    QLabel* Toplamlar;
    QPushButton* Listele;

private:
    QSqlDatabase m_db;
    GenelHareketSirasi m_sira = GenelHareketSirasi::Yok;
};

class CariListeSayfasi : public QWidget {
    Q_OBJECT
public:
    CariListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    void listele();
    CariListeKriteri kriter() const;
    Dataset& liste() { return *m_liste; }

    QLineEdit* Kod;
    QLineEdit* Ad;
    QLineEdit* BakiyeUstu;
    QLineEdit* BakiyeAlti;
    QComboBox* BakiyeDurum;
    QComboBox* AktifPasif;
    QComboBox* Sozlesme;
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* Toplamlar;
    QPushButton* Listele;
    QPushButton* BakiyeleriHesapla;

    // Set by the card: shows an account's movements.
    std::function<void(const QString& cariKod)> cariyeGit;

private:
    QSqlDatabase m_db;
    Dataset* m_liste;
    CariListeSirasi m_sira = CariListeSirasi::CariKod;
};

// One of the card's small lists: a grid with its navigator.
class CariAltListeSayfasi : public QWidget {
    Q_OBJECT
public:
    CariAltListeSayfasi(Dataset& ds, const QList<DatasetModel::Column>& kolonlar,
                        std::function<QString(int row)> adKolonu = {}, QWidget* parent = nullptr);
    QTableView* Izgara;
    DbNavigator* Navigator;
    DatasetGridModel* Model;
};

} // namespace darvo
