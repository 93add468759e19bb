#pragma once
// "E-Fatura Arşiv Tanımlar": the e-document settings, one row per
// integrator (registered as TF_Efatura_Arsiv_Tanımlar, the name the menu
// knows). The rules are EntegratorTanimlari's (edocs/EntegratorTanimlari.h);
// the window binds the row's fields and hands the buttons to it.
//
// "Kontör Sorgu" and the number finder's "Başlat" ask the integrator with
// the "Edm" row's account (edocs/EdmIslemleri.h); the tab "Web Servis" holds
// the service's namespaces, header texts and time-outs.

#include "db/Connection.h"
#include "edocs/EntegratorTanimlari.h"
#include "ui/FieldBinder.h"
#include "ui/WidgetUserPort.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Efatura_Arsiv_Tanimlar : public QWidget {
    Q_OBJECT
public:
    explicit TF_Efatura_Arsiv_Tanimlar(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);

    edocs::EntegratorTanimlari& tanimlar() { return m_tanimlar; }

    QTabWidget* PageControl = nullptr;
    QLineEdit* Edit_EntegratorAdi = nullptr;
    QLineEdit* Edit_FaalMi = nullptr;
    QPushButton* Btn_EntegratorDegistir = nullptr;
    QPushButton* Btn_EntegratorFaalDegistir = nullptr;
    QLineEdit* Edit_Sifre = nullptr;
    QGroupBox* GroupBox_EDM = nullptr;
    QGroupBox* DBRadioGroup_Tessal = nullptr;
    QCheckBox* Chk_OtomatikGonder = nullptr;
    QLineEdit* Edit_GonderimAraligi = nullptr;
    QLineEdit* Edit_KontorSayisi = nullptr;
    QPushButton* Btn_Kaydet = nullptr;
    QPushButton* Btn_KontorSorgu = nullptr;
    QPushButton* Btn_SenaryoTanimlari = nullptr;
    QPushButton* Btn_FaturaCiktiSekli = nullptr;
    QPushButton* Btn_MukellefTipleri = nullptr;
    QPushButton* Btn_SeriNumaraKontrolEDM = nullptr;
    QPushButton* Btn_Kapat = nullptr;
    QMenu* Pm_EntegratorDegistir = nullptr;
    QMenu* Pm_FaalDegistir = nullptr;

    // The menu items and buttons, for the window and for tests.
    void mn_EdmClick();
    void mn_TessalClick();
    void mn_EvetClick();
    void mn_HayirClick();
    void Btn_KaydetClick();
    void Btn_KontorSorguClick();
    void Btn_SenaryoTanimlariClick();
    void Btn_FaturaCiktiSekliClick();
    void Btn_SeriNumaraKontrolEDMClick();

private:
    void gorunurlukAyarla();
    // The two pages (the integrator with its service account, automatic
    // sending and document texts; the web service), then the menus and
    // buttons.
    void entegratorSayfasiKur();
    void webServisSayfasiKur();
    void eylemleriBagla();
    // "kept" or nothing in the password box, never the password.
    void showPasswordState();

    QSqlDatabase m_db;
    WidgetUserPort m_port{this};
    edocs::EntegratorTanimlari m_tanimlar;
    FieldBinder* m_fields = nullptr;
};

} // namespace darvo
