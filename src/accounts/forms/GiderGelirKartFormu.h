#pragma once
// The window of the expense cards (TF_Genel_Giderler_Tanim) and of the
// service/income cards (TF_Servis_Hizmet_Gelir): the card with its
// movements on one page, the card list on the other. The rules live in
// GiderGelirKart and the list classes of GiderGelir.h; the twins differ in
// the data of ggTanim() only. A KartForm over the card's dataset: its keys
// are the bar's (hidden: the page has buttons of its own), so Ctrl+Ins,
// Ctrl+Del, F2, F3, F5 and F12 work as on every card.

#include "accounts/GiderGelir.h"
#include "report/Report.h"
#include "db/Dataset.h"
#include "ui/KartForm.h"
#include "ui/WidgetUserPort.h"

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;
class FieldBinder;

class GiderGelirKartFormu : public KartForm {
    Q_OBJECT
public:
    GiderGelirKartFormu(GGTur tur, QWidget* parent = nullptr);
    ~GiderGelirKartFormu() override;

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

public:
    GiderGelirKart& kart() { return *m_kart; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    void FormActivate() override;

    // "&Listele - [F5]" of the list page and "&Listele " of the movements.
    void listeyiOlustur();
    void hareketleriListele();
    // F9 of the card page: the movements the grid lists; of the list page:
    // the cards it lists. Both previewed.
    void kartiYazdir();
    void listeyiYazdir();
    // How a print-out is shown; tests replace it.
    std::function<void(const report::Report&)> goster;

private:
    QWidget* kartSayfasi();
    // The card page's halves: the card with its buttons, and its movements.
    QGroupBox* kartKutusu(QWidget* sayfa);
    QGroupBox* hareketKutusu(QWidget* sayfa);
    QWidget* listeSayfasi();
    void durumuGoster();
    void ozelKodlariDoldur();
    void listedenAc(const QModelIndex& index);

    GGTur m_tur;
    GiderGelirKartFormu(std::unique_ptr<GiderGelirKart> kart, QWidget* parent);

    std::unique_ptr<GiderGelirKart> m_kart;
    WidgetUserPort m_port;
    FieldBinder* m_alanlar = nullptr;
    Dataset m_hareketler;
    Dataset m_liste;
    DatasetModel* m_hareketModeli = nullptr;
    DatasetModel* m_listeModeli = nullptr;

    QTabWidget* m_sayfalar = nullptr;
    QLineEdit* m_kod = nullptr;
    QComboBox* m_kdv = nullptr;
    QComboBox* m_ozelKod1 = nullptr;
    QComboBox* m_ozelKod2 = nullptr;
    QPushButton* m_yeni = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_iptal = nullptr;
    QPushButton* m_sil = nullptr;
    QPushButton* m_kapat = nullptr;
    QPushButton* m_yazdir = nullptr;       // "Yazdır - (F9)"
    QPushButton* m_hareketDokum = nullptr; // "Gider Hareket Döküm" / "SHG Hareket Döküm"
    QPushButton* m_listeYazdir = nullptr;  // "Gider Liste - (F9)" / "SHG Liste - (F9)"
    QDateEdit* m_hBas = nullptr;
    QDateEdit* m_hBit = nullptr;
    QCheckBox* m_hTarihSiniri = nullptr;
    QComboBox* m_hMerkez = nullptr;
    QLabel* m_hSayi = nullptr;
    QLabel* m_hToplam = nullptr;

    QLineEdit* m_lKod = nullptr;
    QLineEdit* m_lAd = nullptr;
    QComboBox* m_lOzel1 = nullptr;
    QComboBox* m_lOzel2 = nullptr;
    QCheckBox* m_lTarihAraligi = nullptr;
    QDateEdit* m_lBas = nullptr;
    QDateEdit* m_lBit = nullptr;
    QCheckBox* m_lHareketGoren = nullptr;
    QTableView* m_lIzgara = nullptr;
    QLabel* m_lSayi = nullptr;
    QLabel* m_lToplam = nullptr;
};

} // namespace darvo
