#pragma once
// "Stok İşlemler": the stock card.
//
// Thin on purpose: it lays out the card's fields, binds them to the card's
// dataset and hands its buttons and keys to StokKart (the card's rules) and
// StokYanListeler (the lists beside the card: warehouse totals, special
// prices, equivalents, lots, part numbers).
//
// Pages: " &1 Stok Kartı" is this form's own; " &2 Stok Hareketleri",
// "&3 Genel Stok Hareket Listesi" and "&4 Stok Liste" are empty containers
// (pageContainer) that the page widgets are put into. They learn of the card
// through cardChanged() and print through setPagePrint() (F9).
//
// Opening: the menu's "Stok Kart - Durum İnceleme"; "Yeni Stok Kart" asks for
// a new record (OpenRequest::newRecord), which inserts a new card.
// Rights: "a021" (E add, D change, S delete), asked by StokKart.

#include "stock/StokKart.h"
#include "stock/StokYanListeler.h"
#include "ui/KartForm.h"

#include <QSqlDatabase>

#include <array>
#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;
class StokHareketSayfasi;
class StokListeSayfasi;
class GenelStokHareketSayfasi;
class WidgetUserPort;

class TF_Stok : public KartForm {
    Q_OBJECT
public:
    explicit TF_Stok(QWidget* parent = nullptr);
    TF_Stok(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Stok() override;

    void FormActivate() override;
    // As large as the screen lets it: the card, its side pages and the lists
    // need the room (the main window keeps it inside its work area).
    QSize sizeHint() const override { return {1366, 768}; }

    StokKart& kart() { return *m_kart; }
    StokYanListeler& yanListeler() { return *m_yan; }

    // Pages 1 to 3 (" &2 Stok Hareketleri", "&3 Genel Stok Hareket Listesi",
    // "&4 Stok Liste"): an empty container with a zero-margin layout for the
    // page's widget; nullptr for any other index.
    QWidget* pageContainer(int index) const;
    // What F9 prints while page `index` shows (page 0 prints nothing).
    void setPagePrint(int index, std::function<void()> print);
    // The stock on the card ("" while a new card has no code).
    QString currentStock() const;

    // The page controls: pages 0 card, 1 movements, 2 general movement list,
    // 3 stock list; the card's side pages 0 quantities, 1 special prices,
    // 2 equivalents, 3 special definitions and lots, 4 part numbers.
    QTabWidget* PageControl1;
    QTabWidget* PageControl2;

    QLineEdit* STOKKODU;
    QLineEdit* STOKAD;
    QLineEdit* URETISISTOKKODU;
    QComboBox* BARKODTIPI;
    QLineEdit* BARKODNO;
    QLineEdit* ACIKLAMA;
    QComboBox* BIRIM;
    QComboBox* BIRIM2;
    QLineEdit* BCARPAN2;
    QComboBox* BIRIM3;
    QLineEdit* BCARPAN3;
    QButtonGroup* AKTIF;
    QComboBox* KDV;
    QCheckBox* KDVDAHIL;
    QComboBox* PARABIRIMI;
    QComboBox* OTVTIPI;
    QLineEdit* OTVORAN;
    QComboBox* OTVBIRIM;
    QComboBox* OTV_KODU;
    QComboBox* STOK_BIRIM_ID;
    QComboBox* STOK_TIPI;
    QComboBox* PARTINO_TAKIP;
    QComboBox* SERINO_TAKIP;
    QComboBox* EKSIYE_DUSMESIN;
    QLineEdit* RENK;
    QComboBox* RAFNO;
    QComboBox* DEPO;

    QLineEdit* SATISFIYATI[3];
    QLineEdit* ESKSATISFIYAT;
    QLineEdit* FIYATDEGISIMTARIHI;
    QLineEdit* ALISFIYATI;
    QLineEdit* SONALISTARIHI;
    QLineEdit* ALISISKONTOSU;
    QLineEdit* SATISISKONTOSU;
    QLineEdit* MALIYETORT;
    QLineEdit* MALIYETLIFO;
    QLineEdit* MALIYETFIFO;
    QLineEdit* EK_MALIYET;
    QLineEdit* DEVIR_MIKTAR;
    QLineEdit* DEVIRALISFIYATI;

    // "Adet Bilgileri".
    QLineEdit* MIKTAR;
    QLineEdit* TOPGIREN;
    QLineEdit* TOPCIKAN;
    QLineEdit* MIKTARKALAN;
    QLineEdit* ZORUNLUMIKTAR;
    QLineEdit* MINMIKTAR;
    QLineEdit* MAXMIKTAR;
    QLineEdit* ALISSIFARIS;
    QLineEdit* SATISSIFARIS;
    QLineEdit* REZERVE;
    QTableView* GridDepolar;

    // "Özel Fiyatlar".
    QLineEdit* EditEn;
    QLineEdit* EditBoy;
    QLineEdit* EditYukseklik;
    QTableView* GridFiyatlar;
    QPushButton* BtnFiyatEkle;
    QPushButton* BtnFiyatCikar;
    QPushButton* BtnFiyatKaydet;
    QPushButton* BtnFiyatIptal;
    QPushButton* BtnTopluFiyatSil;
    QPushButton* BtnFiyatKopyala;
    QPushButton* BtnFiyatDegistir;
    QPushButton* BtnMaliyetDegistir;

    // "Muadil Stoklar".
    QTableView* GridMuadiller;
    QPushButton* BtnMuadilEkle;
    QPushButton* BtnMuadilCikar;

    // "Özel Tanımlar".
    QComboBox* URETICIKODU;
    QComboBox* STOKGURUBU;
    std::array<QComboBox*, 4> OZELKOD;
    QTableView* GridPartiler;
    QPushButton* BtnPartiDuzenle;
    QPushButton* BtnPartiBarkod;

    // "Üretici Parça No".
    QTableView* GridParcaNolari;
    QPushButton* BtnParcaNoEkle;
    QPushButton* BtnParcaNoCikar;

    QPushButton* BtnKodUret;     // "&Stok Kodu Üret"
    QPushButton* BtnBarkodUret;  // "&Barkod Üret"
    QPushButton* BtnKopyala;     // "Stok &Kopyala"
    QPushButton* BtnYeniKart;    // "Yeni Stok Kartı (F2)"
    QPushButton* BtnBarkodDokum; // "Stok Barkod Döküm": the stock's label
    QPushButton* BtnKareBarkod;  // "Kare&Barkod": the QR-code dialog

    // The pages the card hosts: movements (page 2) and the stock list (4).
    StokHareketSayfasi* hareketSayfasi() const { return m_hareketler; }
    StokListeSayfasi* listeSayfasi() const { return m_liste; }
    GenelStokHareketSayfasi* genelHareketSayfasi() const { return m_genel; }

    // "Kare&Barkod": the QR text put into the barcode through the card's
    // edit (the change right); a text longer than the barcode is refused.
    // `metin` is the text the dialog was left with by "Kaydet".
    void kareBarkodKaydet(const QString& metin);

    // The lot editor ("Parti Lot Düzenle") and the lot label print ("Parti
    // Lot Barkod Döküm"), given the stock code; their buttons are enabled
    // once set.
    void setLotEditor(std::function<void(const QString& stokKodu)> edit);
    void setLotLabelPrint(std::function<void(const QString& stokKodu)> print);

    // Refills the lookups from the database (after a definition editor).
    void lookuplariYenile();

signals:
    // The current card changed, or one of its fields did; `stokKodu` is the
    // card's code.
    void cardChanged(const QString& stokKodu);

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    // The bar's "Yazdır" shows on the pages that print.
    void yazdirEtiketi();
    QWidget* kartSayfasi();
    // The card page's three columns: the card, its prices, the side pages.
    QGroupBox* kartKutusuKur(QWidget* page);
    QGroupBox* fiyatKutusuKur(QWidget* page);
    QTabWidget* yanSayfalariKur(QWidget* page);
    QWidget* adetSayfasi();
    QWidget* fiyatSayfasi();
    QWidget* muadilSayfasi();
    QWidget* tanimSayfasi();
    QWidget* parcaNoSayfasi();
    QPushButton* tanimDugmesi(const QString& formClass);
    void baglantilar();
    void durumUygula();
    void fiyatDurumu();
    void goruntule();
    void stokBul();
    void yeniKartF2();
    void bildir();
    void sayfalariKur();

    QSqlDatabase m_db;
    std::unique_ptr<WidgetUserPort> m_port;
    std::unique_ptr<StokKart> m_kart;
    std::unique_ptr<StokYanListeler> m_yan;
    StokHareketSayfasi* m_hareketler = nullptr;
    StokListeSayfasi* m_liste = nullptr;
    GenelStokHareketSayfasi* m_genel = nullptr;
    std::array<QWidget*, 4> m_sayfalar{};
    std::array<std::function<void()>, 4> m_yazdir;
    std::function<void(const QString&)> m_partiDuzenle;
    std::function<void(const QString&)> m_partiBarkod;
    struct Gosterge {
        QLineEdit* edit;
        QString field;
        int decimals;  // -1: a date
        int maxDecimals;
    };
    QList<Gosterge> m_gostergeler;  // fields the database keeps, shown only
    QList<QPair<QPushButton*, QString>> m_tanimDugmeleri;
    QList<QComboBox*> m_secimsizler;  // lookups that can be emptied
    bool m_bildiriyor = false;
};

} // namespace darvo
