#pragma once
// "Cari İşlemler": the current-account card.
//
// The window is thin on purpose: it lays out the fields, binds them to the
// card's dataset and forwards its buttons and keys to CariKart, which holds
// every rule (new-card defaults, the automatic code, the save checks, the
// card copy, which controls are enabled in which state). A later card form
// is written the same way: a KartForm, a rule class over ds(), bindings.
//
// The movement, general-list and account-list pages and the card's bank,
// special-price and group-discount sub-pages are their own widgets
// (CariSayfalari.h) over their own rule classes.
//
// Opening: F_Main->OpenForm<TF_Cari>(); a new card: OpenForm<TF_Cari>(OpenRequest{.newRecord = true}).
// Rights: "a011" (E add, D change, S delete).

#include "accounts/CariKart.h"
#include "ui/FormSupport.h"
#include "ui/KartForm.h"

#include <QSqlDatabase>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariAltListeler;
class CariGenelListeSayfasi;
class CariHareketSayfasi;
class CariListeSayfasi;
class WidgetUserPort;

class TF_Cari : public KartForm {
    Q_OBJECT
public:
    // On the firm connection.
    explicit TF_Cari(QWidget* parent = nullptr);
    TF_Cari(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Cari() override;

    // A request for a new record ("Yeni Cari Kart") shows the card page with
    // a new card.
    void FormActivate() override;

    CariKart& kart() { return *m_kart; }

    // The page controls: pages 0 card, 1 movements, 2 general movement list,
    // 3 account list; the card's sub-pages 0 work, 1 person, 2 bank
    // accounts, 3 special prices, 4 group discounts.
    QTabWidget* PageControl1;
    QTabWidget* PageControl2;

    QLineEdit* CARIKOD;
    QPushButton* BtnKodUret;  // "&Cari Kod Üret"
    QPushButton* BtnKopyala;  // "Cari &Kopyala"
    QLineEdit* FIRMAUNVANI1;
    QLineEdit* FIRMAUNVANI2;
    QLineEdit* VERGIDAIRESI;
    QLineEdit* VERGINUMARASI;
    QLineEdit* KREDI;
    QLineEdit* RISK;
    QLineEdit* VADEOPSIYON;
    QLineEdit* MUHATAPADI;
    QComboBox* KOD[4];
    QComboBox* PARABIRIMI;
    QLineEdit* ALISISKONTO;
    QLineEdit* SATISISKONTO;
    QLineEdit* VADE_FARKI;
    QComboBox* FIYATGRUBU;
    QPlainTextEdit* ISTIHBARAT;
    QLabel* ISTIHBARAT_Etiket;
    QButtonGroup* AKTIF;
    QLineEdit* E_POSTA;
    QLineEdit* WEB_SITE;
    QDateEdit* SOZ_BAS_TAR;
    QDateEdit* SOZ_BIT_TAR;
    QLineEdit* SOZ_TUTAR;
    QLineEdit* WEB_SIFRE;
    QCheckBox* SON_ALIS_FIYATI_GOSTER;
    QCheckBox* SON_SATIS_FIYATI_GOSTER;
    QLineEdit* ORTVADE_BORC;
    QLineEdit* ORTVADE_ALACAK;
    QLineEdit* ORTVADE;
    QLineEdit* TOPLAMBORC;
    QLineEdit* TOPLAMALACAK;
    QLineEdit* BAKIYE;

    // Work sub-page.
    QLineEdit* ISADRES1;
    QLineEdit* ISADRES2;
    QComboBox* ISIL;
    QComboBox* ISILCEID;
    QLineEdit* ISPOSTAKODU;
    QLineEdit* ISTEL;
    QLineEdit* ISTEL_2;
    QLineEdit* ISTEL_3;
    QLineEdit* ISTEL_4;
    QLineEdit* ISFAX;
    QLineEdit* ISFAX2;
    QButtonGroup* HANGIADRES_Is;
    QComboBox* CARI_TIP;
    QPlainTextEdit* VERGI_DAIRESI_EMAIL;
    QLineEdit* CARI_GONDERIM_PK_ADDRESS;
    QLineEdit* CARI_IRSALIYE_PK_ADDRESS;
    QComboBox* FATURA_GONDERI_TIPI;

    // Person sub-page.
    QLineEdit* ANAADI;
    QLineEdit* BABAADI;
    QLineEdit* MESLEGI;
    QLineEdit* EVADRES1;
    QLineEdit* EVADRES2;
    QComboBox* EVIL;
    QLineEdit* EVILCE;
    QLineEdit* EVTEL;
    QLineEdit* EVTEL2;
    QLineEdit* MOBIL;
    QLineEdit* EVPOSTAKODU;
    QDateEdit* DOGUMTARIHI;
    QButtonGroup* CINSIYET;
    QButtonGroup* HANGIADRES_Ev;

    CariHareketSayfasi* HareketSayfasi = nullptr;
    CariGenelListeSayfasi* GenelListeSayfasi = nullptr;
    CariListeSayfasi* ListeSayfasi = nullptr;
    CariAltListeler& altListeler() { return *m_altListeler; }
    QPushButton* MukellefSorgu = nullptr;  // "Mükellef Sorgulama"
    QPushButton* DevirDegistir = nullptr;  // "Devir Bilgilerini Değiştir" of the card page
    QPushButton* AdresEtiket = nullptr;    // "Adres Etiket Yazdır"
    QPushButton* RiskHesapla = nullptr;    // "Cari Riski Hesapla"
    QMenu* EfaturaEtiketleri = nullptr;    // the aliases of the last query
    QMenu* EirsaliyeEtiketleri = nullptr;

    // "Devir Bilgilerini Değiştir": the opening-balance dialog and its write.
    void devirDegistir();
    // "Mükellef Sorgulama".
    void mukellefSorgula();
    // F9: the print-out of the page shown (the statement of the movement
    // tab, the general list, the account list); nothing on the card page.
    void yazdir();
    // The account's template print of a design kind (6, 7 or 16), through
    // the print setup.
    void sablonYazdir(int tur);

    // Shows `cariKod` on the movement page (the list's double click).
    void cariyeGit(const QString& cariKod);

    // Refills the lookups (provinces, currencies, special codes, taxpayer
    // types, sending methods) from the database.
    void lookuplariYenile();

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    QWidget* kartSayfasi();
    QWidget* isyeriSayfasi();
    QWidget* kisiSayfasi();
    void baglantilar();
    void durumUygula();
    void ilceleriDoldur();
    void cariBul();

    void etiketMenusu(QMenu* menu, const QStringList& etiketler, const QString& alan, QWidget* altinda);

    QSqlDatabase m_db;
    std::unique_ptr<CariKart> m_kart;
    std::unique_ptr<WidgetUserPort> m_port;
    std::unique_ptr<CariAltListeler> m_altListeler;
};

} // namespace darvo
