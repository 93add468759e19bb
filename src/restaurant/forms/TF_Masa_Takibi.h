#pragma once
// The table screen ("Masa Takibi"): the waiters' touch window. The 70
// tables with their state, the menu items in ten tabs by group and the open
// bill of the selected table. A tap selects a table, a second tap (or a
// double click, or Enter) opens it: a free table gets a new bill, an
// occupied one shows the approval dialog. Everything it writes goes through
// the bill rules (restaurant/Adisyon.h) under the rights of "a093".

#include "restaurant/Adisyon.h"
#include "restaurant/MasaTakibi.h"

#include <QList>
#include <QSqlDatabase>
#include <QTimer>
#include "ui/ToolPage.h"

#include <QWidget>

#include <QFont>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace darvo {

class MasaDugmesi;

class TF_Masa_Takibi : public ToolPage {
    Q_OBJECT
public:
    explicit TF_Masa_Takibi(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Masa_Takibi() override;

    // ---- the screen's actions, as its controls and keys run them ----
    void masaSec(int masa);      // a click or tap: select and re-read
    void masaAc(int masa);       // a second tap, double click or Enter
    void masaKontrol(int masa);  // the table's state and, when selected, its bill
    void yenile();               // every table in one query; the selection stays
    void kalemEkle(bool ikram);  // the current item of the current tab
    void masaIptal();            // F3
    void siparisIptal();         // F4
    void adetDegistir();         // F5
    void fiyatDegistir();        // F6
    void iskontoYap();           // F7
    void odemeTipi();            // F8
    void yazdir();               // F9
    void masayiAktar();
    void odenmezler();
    void masaAdiDegistir(int masa);

    int seciliMasa() const { return m_secili; }
    qint64 seciliAdisyon() const { return m_adisyon ? m_adisyon->key : 0; }
    MasaDugmesi* masa(int n) const { return m_masalar.value(n - 1); }
    QTabWidget* sekmeler() const { return m_sekmeler; }
    // The button of tab `sekme` (1..10): the tabs are chosen by them, two
    // rows of five, so every group's name shows whole.
    QPushButton* grupDugmesi(int sekme) const { return m_grupDugmeleri.value(sekme - 1); }
    QTableWidget* kalemTablosu(int sekme) const { return m_kalemler.value(sekme - 1); }
    QTableWidget* satirTablosu() const { return m_satirlar; }
    QComboBox* odemeTipiKutusu() const { return m_odemeTipi; }
    QComboBox* garsonKutusu() const { return m_garson; }
    QLineEdit* seciliKutusu() const { return m_seciliKutu; }
    QLineEdit* seriKutusu() const { return m_seri; }
    QLineEdit* tarihKutusu() const { return m_tarih; }
    QLabel* toplamEtiketi() const { return m_toplam; }
    QLabel* fisNoEtiketi() const { return m_fisNo; }
    QLabel* iskontoEtiketi() const { return m_iskonto; }
    QPushButton* dugme(const QString& baslik) const;

protected:
    bool pageKeyPress(QKeyEvent* e) override { return tuslar(e); }
    void showEvent(QShowEvent* e) override;

private:
    void kur();
    // The screen's parts, each made and connected here, laid out by kur().
    QHBoxLayout* ustSatir();   // refresh, selection, series, date, clock, close
    QWidget* masaAlani();
    QVBoxLayout* menuAlani();
    QGroupBox* fisPaneli();
    QGridLayout* fDugmeleri();
    // A big button whose press runs `eylem` as the screen's action.
    QPushButton* eylemDugmesi(const QString& baslik, std::function<void()> eylem);
    void sekmeDoldur(int sekme);
    void adisyonGoster();
    void satirlariGoster();
    void masaYaz(int masa, const restaurant::MasaDurumu& d);
    void okla(int masa, int dx, int dy);
    std::optional<qint64> seciliSatir() const;
    bool adisyonGerekli() const;
    void garsonDegisti();
    void odemeTipiDegisti();
    void saatiYaz();
    bool tuslar(QKeyEvent* e);

    QSqlDatabase m_db;
    int m_secili = 0;
    std::optional<restaurant::AdisyonBilgisi> m_adisyon;
    QList<MasaDugmesi*> m_masalar;
    QList<QTableWidget*> m_kalemler;
    QList<bool> m_doldu;
    QList<QPushButton*> m_grupDugmeleri;
    QTabWidget* m_sekmeler = nullptr;
    QTableWidget* m_satirlar = nullptr;
    QComboBox* m_odemeTipi = nullptr;
    QComboBox* m_garson = nullptr;
    QLineEdit* m_seciliKutu = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_tarih = nullptr;
    QLabel* m_saat = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_fisNo = nullptr;
    QLabel* m_iskonto = nullptr;
    QFont m_kalin; // the selection's, the clock's and the total's
    QTimer m_saatZamanlayici;
    bool m_yukleniyor = false;
    bool m_ilkDokunmaActi = false; // the last single tap opened its table
};

} // namespace darvo
