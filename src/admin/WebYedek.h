#pragma once
// The internet backup: a compressed copy of the firm database sent to the
// backup service's FTP server, one file per send, and the list of the
// backups stored there.
//
// The account is the firm's institution code k: user k + "@" + the
// service's domain on the service's host (both settings of the program,
// "WebYedekSunucu" as host or host:port and "WebYedekAlanAdi" under the
// program's key). Its password lives in the system's secret store under k
// (core/SecretStore.h); where none is kept it is asked for each run and
// forgotten after it. It never goes into the firm row, the settings, a URL,
// the memo, the FTP trace, the work files or a command line.
//
// A send: the consistent copy of the live database (core/ExitBackup.h) is
// made and compressed (core/Backup.h) in a private work folder of this run
// on the window thread, which holds the firm connection; then the FTP part
// runs on a thread of its own: connect, list the stored backups with their
// sizes, send the file under a temporary name and give it its own name
// ("yedek_yyyy_MM_dd_HHmmss-.zip") only once it is whole. A name already on
// the server is never overwritten; a stop ("Gönderi Durdur") or a failure
// deletes the partial file. The work folder goes on every path.

#include "core/SecretStore.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace darvo {
class Settings;
}

namespace darvo::admin {

// ---- names and list lines ----

// "yedek_" + `an` as "yyyy_MM_dd_HHmmss-" + ".zip".
QString uzakYedekAdi(const QDateTime& an);
// The date and time cut from a remote name's fixed places (1-based:
// 15-16 "/" 12-13 "/" 7-10 " " 18-19 ":" 20-21): "05/03/2025 14:22" for
// the name of 14:22:33 on 5 March 2025; a shorter name gives what it has.
QString yedekTarihi(const QString& uzakAd);
// One line of the list: the date and time, three blanks, the size in MiB
// with two decimals and " MB" ("05/03/2025 14:22   1,50 MB").
QString yedekListeSatiri(const QString& uzakAd, qint64 bayt);

// ---- the account ----

struct WebYedekSunucusu {
    QString host;
    quint16 port = 21;
    QString alanAdi; // the service's domain, after the at sign of the user
};
// The service's host and domain from the workstation's settings, the
// service's own when not set.
WebYedekSunucusu webYedekSunucusu(const Settings& settings);
constexpr const char* VarsayilanWebYedekSunucusu = "ftp.darvo.com.tr";
constexpr const char* VarsayilanWebYedekAlanAdi = "darvo.com.tr";

// ---- the run ----

// What the run tells the window; every call comes on the window thread.
class WebYedekEkrani {
public:
    virtual ~WebYedekEkrani() = default;
    virtual void memoTemizle() = 0;
    virtual void memoEkle(const QString& satir) = 0;
    virtual void ilerleme(int yuzde) = 0;          // 0 to 100
    virtual void mesgul(bool mesgul) = 0;          // the busy cursor
    virtual void durdurEtkin(bool etkin) = 0;      // "Gönderi Durdur"
    // "Internet Şifrenizi Giriniz"; nullopt when cancelled.
    virtual std::optional<QString> sifreSor() = 0;
    virtual void hata(const QString& mesaj) = 0;   // the error box
    virtual void bitti() = 0;                      // the run is over
};

struct WebYedekBaglami {
    QSqlDatabase db;           // the firm connection
    QString databaseFile;      // its file as this workstation reaches it
    WebYedekSunucusu sunucu;
    QString calismaKoku;       // where the run's private work folder is made; the temporary folder when empty
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };
    int baglantiSuresi = 20;   // seconds to connect
    int beklemeSuresi = 60;    // seconds without a byte moving before the transfer fails
};

class WebYedek : public QObject {
public:
    WebYedek(WebYedekBaglami baglam, WebYedekEkrani& ekran, QObject* parent = nullptr);
    // Stops a running transfer and waits for its thread.
    ~WebYedek() override;

    // "Yedek Gönder ".
    void gonder();
    // "Internet Yedekleri Göster".
    void goster();
    // "Gönderi Durdur": the upload stops at its next progress.
    void durdur();

    bool calisiyor() const { return m_calisiyor; }

    // Memo texts that are the program's own, beside the fixed ones.
    static QString durduruldu() { return QStringLiteral("Gönderim durduruldu"); }

private:
    struct Is;
    void basla(bool gonderim);
    void ftpKismi(std::shared_ptr<Is> is);
    void bitir();
    template <class F>
    void pencerede(F f);

    WebYedekBaglami m_baglam;
    WebYedekEkrani& m_ekran;
    bool m_calisiyor = false;
    std::shared_ptr<std::atomic<bool>> m_dur;
    std::thread m_thread;
    std::shared_ptr<Is> m_is;
};

} // namespace darvo::admin
