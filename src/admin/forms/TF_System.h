#pragma once
// "Kullanıcı ve Sistem Ayarları": the server tools window. Four tabs, each a
// row of buttons above a one-column grid that grows by a line as the server
// reports one: backup, restore from a backup of the year folder, the
// server's log and the database statistics with taking the database offline
// and back online, and the validation. "&Tamam" closes it.
//
// The rules are admin::SunucuAraclari. The window works with no connection
// of the program's: whoever opens it has closed the firm connection, and
// the services it runs attach only while they run. The SYSDBA password is
// asked once, at the first activation, and is held only while the window is
// open. Only the system users (SYSDBA, ADMIN) may use it. A database the
// window took offline is brought back online when it closes, so the session
// that resumes can connect.

#include "admin/SunucuAraclari.h"
#include "core/Settings.h"
#include "ui/FormSupport.h"

#include "ui/ToolPage.h"

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_System : public ToolPage, public ActivatedForm {
    Q_OBJECT
public:
    // The workstation's settings, the session's firm file and user.
    explicit TF_System(QWidget* parent = nullptr);
    TF_System(Settings settings, QString firmaDosyasi, QString kullanici,
              std::shared_ptr<admin::BilgisayarKapatma> kapatma, QWidget* parent = nullptr);
    ~TF_System() override;

    void FormActivate() override;

    // The rules, once the password has been given; null before.
    admin::SunucuAraclari* araclar() const { return m_araclar.get(); }

    QTabWidget* Sayfalar;
    // "&3 Yedekleme"
    QPushButton* BtnYedekAl;
    QCheckBox* CbKapat;
    QTableWidget* GridYedek;
    // "&4 Yedekten Geri Alma"
    QPushButton* BtnGeriAl;
    QListWidget* YedekListesi;
    QTableWidget* GridGeriAl;
    // "&3 Server Durumu"
    QPushButton* BtnLog;
    QPushButton* BtnDurdur;
    QPushButton* BtnCalistir;
    QPushButton* BtnIstatistik;
    QTableWidget* GridDurum;
    // "&5 Database Hataları"
    QPushButton* BtnBasla;
    QCheckBox* CbYarimKalan;
    QCheckBox* CbSweep;
    QCheckBox* CbDuzelt;
    QTableWidget* GridHata;
    QPushButton* BtnTamam;

    void YedekAl();
    void GeriAl();
    void LogGoster();
    void Durdur();
    void Calistir();
    void Istatistik();
    void IslemeBasla();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool pageKeyPress(QKeyEvent* event) override;

private:
    void build();
    void yedekListesiniDoldur();
    // Runs a service with its button showing it is busy; the lines go into
    // `grid`, which is emptied first.
    admin::IslemSonucu calistirIslem(QPushButton* tus, QTableWidget* grid,
                                     const std::function<admin::IslemSonucu(const admin::SunucuAraclari::Satirlar&)>& is);
    void kapanacak();

    Settings m_settings;
    QString m_firmaDosyasi;
    QString m_kullanici;
    std::shared_ptr<admin::BilgisayarKapatma> m_kapatma;
    std::unique_ptr<admin::SunucuAraclari> m_araclar;
    bool m_soruldu = false;
};

} // namespace darvo
