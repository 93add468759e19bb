#pragma once
// Leaving the program and the backups taken from the main window.
//
// Closing the main window asks first; unless the user took a manual backup
// during this run, the open firm database is backed up into the exit-backup
// folder (ExitBackup.h), then the firm is disconnected and the program ends.
// A failed exit backup warns and lets the program end all the same: the user
// asked to leave, and the warning tells them no backup was taken.
//
// The manual backup ("Yedekleme İşlemleri", rights code "s005") writes a
// backup under a name the user confirms; one that completes spares this run
// its exit backup.
//
// The windows involved are behind ShutdownUi, so the flow runs in tests
// without a window.

#include "core/ExitBackup.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace darvo {

class Settings;
class TF_Data;
class TF_Main;

class ShutdownUi {
public:
    virtual ~ShutdownUi() = default;
    // The exit question; true for Yes.
    virtual bool cikisOnayi(const QString& baslik, const QString& metin) = 0;
    // The wait form while the exit backup runs, and its repaint between steps.
    virtual void beklemeGoster(const QString& metin) = 0;
    virtual void ilerle() = 0;
    virtual void beklemeKapat() = 0;
    // A message with one button.
    virtual void mesaj(const QString& metin) = 0;
    // The save dialog of the manual backup: the chosen path, empty when cancelled.
    virtual QString yedekDosyasiSec(const QString& klasor, const QString& onerilenAd) = 0;
    // Yes or No before the manual backup starts.
    virtual bool yedekOnayi(const QString& metin) = 0;
};

class Shutdown {
public:
    // The system's texts.
    static QString cikisSorusu() { return QStringLiteral("Çıkmak istediğinizden eminmisiniz?,"); }
    static QString cikisBasligi() { return QStringLiteral("Çıkış Onayı"); }
    static QString otoYedekBekleme() { return QStringLiteral(" Otomatik Yedek Alınıyor Lütfen Bekleyiniz !...."); }
    static QString yedekAlinmadi()
    {
        return QStringLiteral("Yedek Almadınız. Veri Güvenliğiniz için Programdan Çıkmadan Yedek Alınız");
    }
    static QString yedekDiziniYok()
    {
        return QStringLiteral("Kullanıcı Yedekleme Dizin Tanımı Yapılmamış\r              İşlem İptal Edilecek");
    }
    static QString yedekSorusu(const QString& dosya)
    {
        return QStringLiteral("Yedekleme İşlemi Yapılacak. ") + dosya
               + QStringLiteral("\r Devam Etmek İstediğinizden Emin misiniz?");
    }
    static QString yedekTamamlandi() { return QStringLiteral("Yedekleme İşlemi Tamamlandı"); }
    static QString yedekYapilamadi(const QString& neden)
    {
        return QStringLiteral("Yedekleme İşlemi Yapılamadı.\r") + neden;
    }
    static QString rightsCode() { return QStringLiteral("s005"); }

    // Where the firm is and how to reach it; the defaults read the session
    // and the workstation's settings. The exit backup asks no more than that.
    using Baglam = OtoYedekIstegi;

    explicit Shutdown(ShutdownUi& ui);

    // Set by a completed manual backup; the exit backup is skipped while set.
    bool ElleYedekAlindi = false;

    // Hooks; the installer points them at the data module and the settings.
    std::function<Baglam()> baglam;
    std::function<void()> baglantiyiKes;
    std::function<bool(const QString& code, QChar letter)> hakKontrol;
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };

    // The main window's close question and exit backup; true lets the close go on.
    bool FormCloseQuery();
    // The same leaving asked by the system (a termination signal, the end of
    // the desktop session): no question, the exit backup when it is due, a
    // failed one only logged, then the disconnection.
    void leaveOnRequest();
    // A backup or the leaving is under way (its progress lets events in):
    // a termination request waits for it rather than starting another.
    bool busy() const { return m_busy; }
    // The exit backup alone.
    YedekSonucu cikisYedegi();
    // The manual backup.
    void s005Click();

private:
    ShutdownUi& m_ui;
    bool m_busy = false;
    bool m_left = false; // the leaving ran: the firm is disconnected
};

// The message boxes, save dialog and wait form of the running program.
std::unique_ptr<ShutdownUi> makeWidgetShutdownUi(QWidget* parent);

// The last step of leaving: the main window's forms close (each by its own
// rules), then the firm connection.
void closeFormsAndDisconnect(TF_Main* main, TF_Data* data);

// Termination requests: SIGTERM, SIGINT and SIGHUP reach the event loop
// through a pipe (a signal handler may do next to nothing), where `handler`
// runs; the desktop session's end (commitDataRequest) runs it too. The
// embedded engine's client library puts handlers of its own on these
// signals when it is loaded, so the watch is installed again after the first
// connection: the last installed are the ones that run.
class TerminationWatch {
public:
    // Sets `handler` and takes the signals (again).
    static void install(std::function<void()> handler);
    // The handler runs as a signal would run it (tests, the session's end).
    static void request();
    // A termination request is being carried out.
    static bool underway();
    // The signals back to their defaults, the handler and a request
    // forgotten (a test that ends its program without ending the process).
    static void remove();
};

// What a termination request does to the windows before the program leaves:
// every modal dialog is closed as Escape would close it (its question
// answered no), a cell being typed into is put back, and every record being
// entered or changed is cancelled, so only what is saved stays. Returns
// whether no modal dialog is left up.
bool dropWhatIsNotSaved();

// Wires the main window: closing asks and backs up, the side bar's
// "Yedekleme" button takes a manual backup. The returned object lives as
// long as the window.
Shutdown* installShutdown(TF_Main* main, TF_Data* data, const Settings& settings);

} // namespace darvo
