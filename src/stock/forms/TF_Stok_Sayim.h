#pragma once
// "Stok Sayım": the count sheets (menu a203 "Sayım Fişi"). The sheet's
// boxes and selection at the top, its rows on four tabs (all, counted above,
// below, counted as zero) drawn in the colours of their counts, and below
// them the entry by code or barcode. The rules are stock/StokSayim.h and,
// for "Stok Sayımını Stoğa İşle", stock/StokSayimAktarimi.h.

#include "stock/StokSayim.h"
#include "ui/FormSupport.h"

#include <QWidget>

#include <memory>

#include "ui/WidgetsFwd.h"

class QButtonGroup;
class QProgressBar;

namespace darvo {

class FieldBinder;
class WidgetUserPort;
class SayiKutusu;

class TF_Stok_Sayim : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Stok_Sayim(QWidget* parent = nullptr);
    ~TF_Stok_Sayim() override;

    void FormActivate() override;

    stock::StokSayim& sayim() { return *m_sayim; }

    // The sheet
    QLineEdit* INDEXNO;          // "Sayım No :", read-only
    QLineEdit* ACIKLAMA;         // "Açıklama :"
    QLineEdit* TARIH;            // "Tarih ", read-only
    QComboBox* KodBas;           // "Stok Kod :" from, code and name
    QComboBox* AdBas;
    QComboBox* KodSon;           // to
    QComboBox* AdSon;
    QComboBox* OzelKod[4];
    QLineEdit* MIKTAR;           // "Stok Miktarı :"
    QComboBox* DEPO;
    QComboBox* STOKGURUBU;
    QComboBox* URETICIKODU;
    QButtonGroup* AKTIF;         // "Stok Durum ": "Pasif" 0, "Aktif" 1
    QPushButton* BtnListe;       // "Sayım Listesi Oluştur"
    QPushButton* BtnYeni;        // "Yeni Kayıt "
    QPushButton* BtnKaydet;
    QPushButton* BtnOnceki;
    QPushButton* BtnSonraki;
    QPushButton* BtnIptal;
    QPushButton* BtnSil;
    QLabel* LBilgi;
    SayiKutusu* EkMaliyet;       // "Ek Maliyet Oran % :"
    QButtonGroup* FiyatTuru;     // "Kullanılacak Fiyat Türü"
    QPushButton* BtnSifirla;     // "Eksi Stokları Sıfırla"
    QPushButton* BtnIsle;        // "Stok Sayımını Stoğa İşle"
    QProgressBar* ProgressBar1;
    QTabWidget* Sekmeler;
    QTableView* Grid[4];         // by stock::SayimGorunumu
    QLabel* Sayac[4];
    QLineEdit* SayimGiris;       // "Sayım Giriş (Stok Kodu) :"
    QLineEdit* AdFiltre;         // "(Stok Adı) :"
    QButtonGroup* SayimSecim;    // "Değer Girilecek Sayım"
    QPushButton* BtnYazdir;      // "Stok Sayım Listesi"
    QPushButton* BtnKapat;

    // Enter in the code box: the row of the code or barcode typed, its
    // entry dialog and the count written.
    void kodGirildi();
    // Opens the entry dialog for row `satir` and writes a confirmed answer.
    bool sayimGiris(qint64 satir);
    // The dialog itself; a test replaces it.
    std::function<std::optional<stock::SayimSonucu>(const stock::SayimGirisi&)> girisDialogu;

protected:
    // Enter on a row of a tab opens its entry.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's parts in the order they take the focus, then the lists
    // and bindings, then what the buttons and boxes do.
    QGroupBox* fisKutusu();
    QGroupBox* kriterKutusu();
    QGroupBox* fiyatKutusu();
    QTabWidget* sekmeler();
    void girisSatirlari(QVBoxLayout* kolon);
    void listeleriBagla();
    void eylemleriBagla();

    void durumlar();
    void sayaclar();
    void adFiltrele();
    void isle();
    void listeOlustur();
    void yazdir();
    void gridGirildi(int sekme);

    std::unique_ptr<WidgetUserPort> m_port;
    std::unique_ptr<stock::StokSayim> m_sayim;
    FieldBinder* m_fields = nullptr;
    QList<QWidget*> m_secimKutulari;
    QList<QPair<QComboBox*, QString>> m_secimListeleri;
};

} // namespace darvo
