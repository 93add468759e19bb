#pragma once
// "Kasa İşlemler": the cash-account card. Tab 1 edits the account, tab 2
// lists its movements with the running balance and opens their documents,
// tab 4 lists the accounts; the window opens on tab 4. The rules live in
// treasury::KasaKart.

#include "db/Dataset.h"
#include "treasury/KasaKart.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HesapKartFormu.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;
class KasaGenelHareketSayfasi;
namespace report {
class Report;
}

class TF_Kasa_Tanim : public HesapKartFormu<treasury::KasaKart, TF_Kasa_Devir> {
    Q_OBJECT
public:
    explicit TF_Kasa_Tanim(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Kasa_Tanim() override;

    // Tab 1
    QComboBox* TIPI;
    QLabel* BakiyeEtiketi;
    QLabel* ToplamBorcEtiketi;
    QLabel* ToplamAlacakEtiketi;
    QLineEdit* KASAKODU;
    QLineEdit* KASAADI;
    QPlainTextEdit* BILGI;
    QComboBox* PBIRIMI;
    QComboBox* AKTIF;
    QPushButton* BtnKaydet;
    QPushButton* BtnEkle;
    QPushButton* BtnKodUret;
    QPushButton* BtnListe;
    QPushButton* BtnKapat;
    // Tab 2
    QLabel* HHesap;  // the account's code, name and balance
    QCheckBox* HDevir;
    QCheckBox* HGiris;
    QCheckBox* HCikis;
    QCheckBox* HTarihSiniri;
    QDateEdit* HBas;
    QDateEdit* HBit;
    QComboBox* HMerkez;
    QPushButton* BtnListele;
    QPushButton* BtnDevir;
    QPushButton* BtnTahsilat;
    QPushButton* BtnTediye;
    QPushButton* BtnHYazdir;
    QTableView* Hareketler;
    QLabel* HToplamBorc;
    QLabel* HToplamAlacak;
    QLabel* HBakiye;
    QLabel* HSayi;
    // Tab 3
    KasaGenelHareketSayfasi* GenelHareket;
    // Tab 4
    QPushButton* BtnLYazdir;
    QLineEdit* LKod;
    QLineEdit* LAd;
    QComboBox* LTip;
    QComboBox* LParaBirimi;
    QComboBox* LDurum;
    QPushButton* BtnLListele;
    QTableView* Liste;
    QLabel* LToplamlar;

    // "Listeleme" of tab 2 and "&Listele" of tab 4.
    void hareketleriListele() override;
    void listeyiOlustur();
    // A double click on a movement: its document, through the form registry.
    void belgeyiAc(int row);
    // "Kasa Litesi (F10)".
    void kasaListesi();
    // TF_Kasa_Liste_Dokum, "KASA LİSTESİ", of the accounts tab 4 lists.
    report::Report listeDokumu() const;
    void listeYazdir();
    // TF_Kasa_Hareket_Dokum, "KASA HAREKET RAPORU", of the movements tab 2
    // lists, read with the filter they were listed with.
    report::Report hareketDokumu() const;
    void hareketYazdir();

protected:
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

private:
    TF_Kasa_Tanim(const QSqlDatabase& db, std::unique_ptr<treasury::KasaKart> kart, QWidget* parent);
    QWidget* kartSayfasi();
    QWidget* hareketSayfasi();
    QWidget* listeSayfasi();
    void durumuGoster() override;
    void yeniFis(const QString& formClass);

    Dataset m_hareketler;
    treasury::KasaHareketFiltresi m_hareketFiltresi;
    QString m_hareketKasasi;
    Dataset m_liste;
    DatasetModel* m_hareketModeli = nullptr;
    DatasetModel* m_listeModeli = nullptr;
    QWidget* m_listeSayfasi = nullptr;
};

} // namespace darvo
