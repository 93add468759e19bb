#pragma once
// "Personel İşlemleri": the personnel card. Tab 1 edits the employee with
// the photograph and the salary calculator, tab 2 lists the employee's
// movements. The rules live in personnel::PersonelKart.

#include "personnel/PersonelKart.h"
#include "personnel/PersonelPrimleri.h"
#include "report/Report.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HesapKartFormu.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariAltListeSayfasi;
class HareketSayfasi;
class PersonelGenelHareketSayfasi;
class PersonelListeSayfasi;
class PersonelSatisSayfasi;

class TF_Personel : public HesapKartFormu<personnel::PersonelKart, TF_Personel_Devir> {
    Q_OBJECT
public:
    explicit TF_Personel(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Personel() override;

    personnel::PersonelPrimleri& primler() { return *m_primler; }

    QLineEdit* PERSONELKODU;
    QLineEdit* AD;
    QLineEdit* SOYAD;
    QLineEdit* EVTEL;
    QLineEdit* MOBIL;
    QLineEdit* GOREVI;
    QDateEdit* DOGUMTARIHI;
    QComboBox* CINSIYET;
    QLineEdit* EVADRES1;
    QLineEdit* EVADRES2;
    QLineEdit* E_POSTA;
    QLineEdit* SSKNO;
    QLineEdit* KIMLIKNO;
    QDateEdit* IS_BAS_TARIHI;
    QDateEdit* IS_AYRILMA_TARIHI;
    QComboBox* EVIL;
    QComboBox* EVILCE;  // the districts of the province chosen, or typed
    QLineEdit* EVPOSTAKODU;
    QComboBox* KOD1;
    QComboBox* KOD2;
    QLineEdit* MAASGUNU;
    QLineEdit* MAAS;
    QLineEdit* SATIS_KOTASI;
    QComboBox* AKTIF;
    QPlainTextEdit* ISTIHBARAT;
    QLabel* IstihbaratBasligi;  // "İstihbarat :", hidden with the note while a card is entered
    QLabel* Resim;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Bakiye;
    QPushButton* BtnYeni;
    QPushButton* BtnKodUret;
    QPushButton* BtnKaydet;
    QPushButton* BtnMaas;
    QPushButton* BtnResim;
    QPushButton* BtnDevir;
    QPushButton* BtnKapat;
    QPushButton* BtnPrimAnaliz;  // tab 3's "Prim &Analiz Yazdır ": the sales analysis of the employee
    QPushButton* BtnHYazdir;     // tab 2: the statement of the movements listed
    HareketSayfasi* Hareketler;
    PersonelSatisSayfasi* Satislar;
    PersonelGenelHareketSayfasi* GenelHareket;
    PersonelListeSayfasi* Liste;
    // "Stok Gruba Göre Prim Listsi" with its small navigator.
    CariAltListeSayfasi* PrimListesi;

    void resimEkle();

    // The print-outs of the tabs, each of the rows its tab lists (F9 on
    // the tab): the statement (2), the sales list (3), the general movement
    // list (4), the employee list and the status list (5).
    report::Report ekstre() const;
    report::Report satisListesi() const;
    report::Report genelHareketListesi() const;
    report::Report personelListesi() const;
    report::Report durumListesi() const;

protected:
    // F8: the employee picker on the movements tab; the card moves to the
    // employee chosen.
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;
    // F9: the print-out of the tab shown.
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

private:
    TF_Personel(const QSqlDatabase& db, std::unique_ptr<personnel::PersonelKart> kart, QWidget* parent);
    QWidget* kartSayfasi();
    // The card page's parts: its fields in two columns, the picture, totals,
    // buttons and premium list beside them, then the bindings and buttons.
    QGridLayout* kartAlanlari(QWidget* sayfa);
    QVBoxLayout* kartYanPaneli(QWidget* sayfa);
    void kartBagla();
    void durumuGoster() override;
    void hareketleriListele() override { hareketleriGoster(Hareketler); }

    // Lists the tab when it was never listed, then previews `dokum`.
    void yazdir(const std::function<report::Report()>& dokum);

    std::unique_ptr<personnel::PersonelPrimleri> m_primler;
};

} // namespace darvo
