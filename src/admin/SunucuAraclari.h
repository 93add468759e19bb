#pragma once
// The rules of the server tools ("Kullanıcı ve Sistem Ayarları"): backup and
// restore of the firm database of the working year through the database
// server's services, its log and statistics, taking it offline and back
// online, and its validation, sweep and limbo check. The window only shows
// the lines the services report and the outcome.
//
// Paths come from the workstation's settings and the firm's file name: the
// firm database and the backup file as the server sees them (`GDBDirectory`
// + year), the backups offered for a restore as this workstation sees the
// same folder (`ServerDirectory` + year). An empty `ServerName` runs the
// services on the embedded engine, else through that server.
//
// Backups are written under a temporary name and renamed over the day's
// earlier backup only once the service has finished without an error, so a
// failed backup leaves the earlier one as it was. A restore never writes
// onto the live file: the backup is restored under a temporary name beside
// it, validated and opened, and only then put in its place while nobody has
// the database open (core/FirmSetup.h: replaceDatabaseFile), the replaced
// file kept aside.
//
// The SYSDBA password is asked by the window and held by this object for as
// long as the window is open; it is never written anywhere.

#include "core/Settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace darvo::admin {

// Whether `kullanici` (the session's login name) is a system user: "SYSDBA"
// or "ADMIN", upper-cased ("admin" too, also the Turkish "ADMİN"), exactly.
bool sistemKullanicisi(const QString& kullanici);
QString sistemKullanicisiDegilMetni(); // "Bu bölüm sadece sistem kullanıcısı içindir."

// Where the tools act for the settings' working year and `firmaDosyasi`.
struct SunucuYerleri {
    QString sunucu;             // for the services: empty (embedded), "host" or "host/port"
    QString veritabani;         // the firm database as the server sees it
    QString veritabaniYerel;    // the same file as this workstation reaches it
    QString yedekKlasoru;       // the year folder as this workstation reaches it (the restore list)
};
SunucuYerleri sunucuYerleri(const Settings& settings, const QString& firmaDosyasi);

// The backups offered for a restore: the "*.gbk" files of `klasor` (any case
// of the extension), sorted by name.
QStringList geriAlinacakYedekler(const QString& klasor);

// Asks the operating system to shut the computer down. The window's check box
// asks for it after a successful backup; tests give a fake.
class BilgisayarKapatma {
public:
    virtual ~BilgisayarKapatma() = default;
    virtual void kapat() = 0;
};
// The system's own: `systemctl poweroff` (the result is not awaited).
std::shared_ptr<BilgisayarKapatma> sistemKapatmasi();

struct IslemSonucu {
    bool basarili = false;
    QString hata;  // why it failed, for the user; empty on success
    QString dosya; // backup: the file written; restore: the name the replaced file is kept under
};

class SunucuAraclari {
public:
    using Satirlar = std::function<void(const QString& satir)>;

    SunucuAraclari(Settings settings, QString firmaDosyasi, QString sifre,
                   std::shared_ptr<BilgisayarKapatma> kapatma = sistemKapatmasi());

    const SunucuYerleri& yerler() const { return m_yerler; }

    // The name of `gun`'s backup file (admin/YedekAdi.h).
    QString yedekAdi(const QDate& gun) const;

    // "&Yedek Al": the backup of the firm into the year folder as `gun`'s
    // file; the computer is asked to shut down afterwards only when
    // `sonraKapat` and the backup succeeded.
    IslemSonucu yedekAl(bool sonraKapat, const Satirlar& satirlar, const QDate& gun = QDate::currentDate());
    // "&Geri Al": the firm database from the backup `yedekDosyasi`, a name
    // of the restore list (no folder). An empty name is refused.
    IslemSonucu geriAl(const QString& yedekDosyasi, const Satirlar& satirlar);
    // "Server Log Dosyası" and "Database İstatistik".
    IslemSonucu sunucuGunlugu(const Satirlar& satirlar);
    IslemSonucu istatistik(const Satirlar& satirlar);
    // "Server'i Durdur" and "Server'i Çalıştır": the firm database offline
    // (forced, no wait) and back online. Whether this object took it offline
    // and has not brought it back is `kapattigi()`.
    IslemSonucu durdur();
    IslemSonucu calistir();
    bool kapattigi() const { return m_kapatti; }

    // "&İşleme Başla": the validation with the ticked options, each run on
    // its own (the engine refuses them together); none ticked runs the
    // service without an option, which the engine refuses, saying why.
    struct Dogrulama {
        bool yarimKalanlar = false; // "Yarım Kalan İşleri Temizle"
        bool sweep = false;         // "Silinmiş Kayıtları Temizle (Sweep)"
        bool duzelt = false;        // "Database'i Düzelt"
    };
    IslemSonucu dogrula(const Dogrulama& secenekler, const Satirlar& satirlar);

    static QString yedekTamamMetni();   // "Yedekleme İşlemi Tamamlandı..."
    static QString geriAlmaTamamMetni(); // "Yedekten Geri Alma İşlemi Tamamlandı..."
    static QString yedekSecilmediMetni();

private:
    // The firm database (or another) closed on its engine once a service is
    // done with it (fbsql::endLinger), so a restore, or a tool in another
    // process, finds it free.
    void birak() const;
    void birak(const QString& veritabani) const;
    QString restoredProblem(const QString& sunucuYolu, const QString& yerelYol) const;

    Settings m_settings;
    QString m_firmaDosyasi;
    QString m_sifre;
    std::shared_ptr<BilgisayarKapatma> m_kapatma;
    SunucuYerleri m_yerler;
    bool m_kapatti = false;
};

} // namespace darvo::admin
