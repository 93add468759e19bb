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
#include "ui/DatasetGridModel.h"
#include "ui/MovementPage.h"

#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;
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

// The account list's grid: rows coloured by balance and risk.
class CariListeModeli : public DatasetGridModel {
    Q_OBJECT
public:
    using DatasetGridModel::DatasetGridModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Opens a form of the registry for a movement or a new document; a form not
// built yet tells the user. False when nothing opened.
bool belgeyiAc(const BelgeHedefi& hedef, bool yeni);
// Opens a report dialog of the registry modally with its report kind,
// caption and account; a dialog not built yet tells the user.
bool raporuAc(const RaporHedefi& hedef);

// The account's movements: the general tab lists into the page's rows, the
// detailed and own-currency tabs into datasets of their own.
class CariHareketSayfasi : public MovementPage {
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
    QDateEdit* Tarih1;
    QDateEdit* Tarih2;
    QComboBox* IadeDurum;
    QComboBox* SMerkezi;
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
    QPushButton* Mutabakat;      // "Mutabakat Mektubu"
    QWidget* YeniBelgePaneli;    // tabs 0 and 2
    QWidget* YazdirPaneli;       // tab 1
    QPushButton* KarZarar;       // "Kar/ Zarar"
    QPushButton* OzelYazdirKurlu; // "Özel Yazdır" (tab 2)
    QCheckBox* YatayYazdir;      // "Yatay Yazdır"
    QPushButton* Yazdir;         // "F9 - Yazdır "
    QPushButton* OzelYazdir;     // "Özel Yazdır "

    // Set by the card: the opening-balance dialog, the statement print (F9)
    // and the template print of a design kind.
    std::function<void()> devirDegistir;
    std::function<void()> yazdir;
    std::function<void(int tur)> sablonYazdir;

protected:
    void list() override { yenile(); }

private:
    void hareketAc(int sekme, const QModelIndex& index);
    QWidget* filtreler();
    QWidget* altPanel();
    void panelleriGoster();
    QString cariKod() const;

    Dataset& m_kart;
    bool m_genelParametre = true;
};

// The general movement lists: the first tab lists into the page's rows, the
// detailed tab into a dataset of its own.
class CariGenelListeSayfasi : public MovementPage {
    Q_OBJECT
public:
    CariGenelListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    void listele();
    GenelHareketKriteri kriter() const;
    // Refills the account boxes and the special-code lookups from their lists.
    void kodlariDoldur();
    // Enter in a name box of the account range: the account picker chooses
    // the pair's account, then the cursor moves on. False elsewhere.
    bool adKutusundaEnter(QWidget* odak);

    QTabWidget* Sekmeler;
    std::array<QTableView*, 2> Izgara{};
    std::array<Dataset*, 2> Liste{};
    // "Cari Kodu": the first and the last account of the range, each a code
    // box paired with a name box ("<Hepsi>": no bound).
    CariKutulari* CariBas;
    CariKutulari* CariBit;
    QComboBox* KodBas;
    QComboBox* AdBas;
    QComboBox* KodBit;
    QComboBox* AdBit;
    QDateEdit* Tarih1;
    QDateEdit* Tarih2;
    QComboBox* SMerkezi;
    QComboBox* ParaBirimi;
    QCheckBox* SifirDevir;
    std::array<QCheckBox*, GenelHareketKriteri::TurSayisi> Turler{};
    std::array<QCheckBox*, GenelHareketKriteri::DetaySayisi> Detaylar{};
    std::array<QComboBox*, 4> OzelKod{}; // "Özel Kod 1 :" ... "Özel Kod 4 :"
    QLabel* KayitSayisi;
    QLabel* Toplamlar;
    QPushButton* Listele;
    QPushButton* Yazdir; // "F9 - Yazdır"

    // Set by the card: the print of the list shown (F9).
    std::function<void()> yazdir;

protected:
    void list() override { listele(); }

private:
    GenelHareketSirasi m_sira = GenelHareketSirasi::Yok;
};

class CariListeSayfasi : public MovementPage {
    Q_OBJECT
public:
    CariListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    void listele();
    CariListeKriteri kriter() const;
    CariListeSirasi sira() const { return m_sira; }
    Dataset& liste() { return rows(); }
    // Refills the special-code lookups from their lists.
    void kodlariDoldur();

    QLineEdit* Kod;
    QLineEdit* Ad;
    QLineEdit* BakiyeUstu;
    QLineEdit* BakiyeAlti;
    QComboBox* BakiyeDurum;
    QComboBox* AktifPasif;
    QComboBox* Sozlesme;
    QTableView* Izgara;
    std::array<QComboBox*, 4> OzelKod{}; // "Özel Kod 1 :" ... "Özel Kod 4 :"
    QLabel* Toplamlar;
    QPushButton* Listele;
    QPushButton* BakiyeleriHesapla;
    QPushButton* DurumRaporu;   // "Cari Durum Raporu"
    QPushButton* AdresTel;      // " Cari Adres -Tel Listesi"
    QPushButton* AdresBakiye;   // "Cari Adres - Bakiye - Durum"
    QPushButton* Mutabakat;     // "Mutabakat Mektubu"
    QPushButton* Raporlar;      // the main menu's current-account reports
    QPushButton* Yazdir;        // "F9 - Yazdır"
    QCheckBox* SozlesmeListesi; // "Sözleşme Listesi Dök"

    // Shows the account of a listed row (Enter or a double click on it).
    void satiraGit(int row);

    // Set by the card: shows an account's movements; prints the list (F9).
    std::function<void(const QString& cariKod)> cariyeGit;
    std::function<void()> yazdir;

protected:
    void list() override { listele(); }

private:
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
