#pragma once
// The bank card: tab 1 edits the account (deposit, POS or company card),
// tab 2 lists its movements, tabs 3 and 4 the customer card receipts and the
// company-card charges, tab 5 the movements of every account, tab
// "&6 Listeleme" (where the card opens) the accounts with their position. The rules live in
// treasury::BankaKart and treasury::BankaListesi.

#include "treasury/BankaKart.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HesapKartFormu.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class BankaListeSayfasi;
class VisaDurumSayfasi;
class BankaGenelHareketSayfasi;

namespace report {
class Report;
}

class TF_Bankalar : public HesapKartFormu<treasury::BankaKart, TF_Banka_Devir> {
    Q_OBJECT
public:
    explicit TF_Bankalar(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Bankalar() override;

    QLineEdit* BANKAKODU;
    QLineEdit* BANKAADI;
    QLineEdit* SUBEADI;
    QLineEdit* HESAPNO;
    QLineEdit* IBAN;
    QLineEdit* TELEFON1;
    QLineEdit* TELEFON2;
    QLineEdit* YETKILI;
    QLineEdit* FAIZORANI;
    QLineEdit* KOD1;
    QLineEdit* KOD2;
    QComboBox* AKTIF;
    QPlainTextEdit* ACIKLAMA;
    QCheckBox* VISA;
    QLineEdit* VISAKOMISYON;
    QLineEdit* VISA_GUN;
    QComboBox* KOMISYON_GIDER_KODU;  // the expense cards, "<Seçimsiz>" when empty
    QCheckBox* FIRMA_VIZA;
    QLineEdit* VISA_KARTNO;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QLabel* Bakiye;
    QLabel* CekToplam;
    QLabel* SenetToplam;
    QPushButton* BtnYeni;
    QPushButton* BtnKodUret;
    QPushButton* BtnKaydet;
    QPushButton* BtnDevir;
    QPushButton* BtnKapat;
    HareketSayfasi* Hareketler;
    BankaListeSayfasi* Liste;
    VisaDurumSayfasi* MusteriVisa; // " &3 Banka Visa Durum  "
    VisaDurumSayfasi* FirmaVisa;   // " &4  Firma Kredi Kartı"
    BankaGenelHareketSayfasi* GenelHareket; // "&5 Banka Genel Hareket", listed by "&Listele" only

    // New slips for the account on screen: "Bankaya GİRİŞ Fişi",
    // "Bankadan ÇIKIŞ Fişi", "Bankadaki Çek/Senet ".
    QPushButton* BtnGirisFisi;
    QPushButton* BtnCikisFisi;
    QPushButton* BtnCekSenet;
    void yeniFis(const QString& formClass, const QString& caption);
    // The items at the bank on screen: "Tahsildeki Çekler",
    // "Tahsildeki Senetler", "Firma Çekleri " (modal lists of the portfolio).
    QPushButton* BtnTahsildekiCekler;
    QPushButton* BtnTahsildekiSenetler;
    QPushButton* BtnFirmaCekleri;
    // "Visa Toplam" shows the card receipts' tab.
    QPushButton* BtnVisaToplam;
    // The boxes beside the movement tab's buttons: CEK_TOPLAM and
    // SENET_TOPLAM of the card, the unpaid cheques drawn on the account and
    // its card receipts waiting for settlement.
    QLabel* HareketCekToplam;
    QLabel* HareketSenetToplam;
    QLabel* VerilenCekToplam;
    QLabel* VisaToplam;
    void bankadakiEvrak(const QString& formClass, const QString& caption);

    // "BANKA HESAP EKSTRESİ" of the movements tab 2 lists; F9 there.
    QPushButton* BtnEkstre;
    report::Report ekstre() const;
    void ekstreYazdir();

protected:
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

private:
    TF_Bankalar(const QSqlDatabase& db, std::unique_ptr<treasury::BankaKart> kart, QWidget* parent);
    QWidget* kartSayfasi();
    // The expense cards of the commission code, read again for a new card
    // so that cards made meanwhile are offered.
    void giderKartlariniOku();
    void durumuGoster() override;
    void hareketleriListele() override;
    // A bank's opening balance has its currency and rate.
    Choices devirParaBirimleri() const override;

    int m_listeSayfasi = -1; // the account listing tab
};

} // namespace darvo
