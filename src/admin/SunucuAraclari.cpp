/*
 * Runs the maintenance of one firm database through the engine's services, logged in as the server
 * administrator, and reports each outcome as a result value instead of an exception. A database or
 * backup has two paths, the server's for the services and this workstation's for file checks and
 * renames. Backup and restore both write to a temporary name first, and the final name changes
 * hands only after the new file has been checked. An empty server name means the embedded engine,
 * which must be told to let go of a database after a service has used it.
 */
#include "admin/SunucuAraclari.h"

#include "admin/YedekAdi.h"
#include "core/DataFolder.h"
#include "core/FirmDatabase.h"
#include "core/FirmSetup.h"
#include "core/Login.h"
#include "core/ServerPassword.h"
#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/fbsql/FbApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace darvo::admin {

namespace {

// The engine's code of a login it refused.
constexpr qint64 LoginRefusedCode = 335544472;

// Drops blanks and one trailing colon, so " SRV: " gives "SRV". An empty result selects the
// embedded engine, and birak and restoredProblem branch on that.
QString serviceServer(const Settings& settings)
{
    QString server = settings.serverName().trimmed();
    if (server.endsWith(QLatin1Char(':')))
        server.chop(1);
    return server;
}

// Why a service failed, in words for the user: a lead of our own, the
// engine's words below it.
QString neden(const QString& bas, const DatabaseError& e)
{
    // The login code is tested first, so a wrong password gets a plain sentence in place of the
    // engine's own text.
    if (e.engineCodes().contains(LoginRefusedCode))
        return bas + QStringLiteral(":\nSunucu SYSDBA şifresini kabul etmedi.");
    // With no engine text the lead stands alone as a sentence: "Yedek alınamadı" becomes "Yedek
    // alınamadı."
    const QString metin = e.message().trimmed();
    return metin.isEmpty() ? bas + QLatin1Char('.') : bas + QStringLiteral(":\n") + metin;
}

IslemSonucu basarisiz(const QString& hata)
{
    return {false, hata, {}};
}

// A name of the restore list: one file of the folder, nothing more.
bool duzDosyaAdi(const QString& ad)
{
    return !ad.isEmpty() && ad != QLatin1String(".") && ad != QLatin1String("..") && !ad.contains(QLatin1Char('/'))
           && !ad.contains(QLatin1Char('\\'));
}

class SistemKapatmasi : public BilgisayarKapatma {
public:
    // Started detached, so the call returns at once and the command does not depend on this
    // program staying alive.
    void kapat() override { QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")}); }
};

} // namespace

bool sistemKullanicisi(const QString& kullanici)
{
    // "admin" upper-cased the Turkish way is "ADMİN": a system user as well.
    const QString buyuk = trBuyuk(kullanici).replace(QChar(u'İ'), QChar(u'I'));
    return buyuk == QLatin1String(ServerAdministrator) || buyuk == QLatin1String("ADMIN");
}

QString sistemKullanicisiDegilMetni()
{
    return QStringLiteral("Bu bölüm sadece sistem kullanıcısı içindir.");
}

// veritabani is the path handed to the services, veritabaniYerel the one for file operations here.
// Swapping them breaks as soon as the server sees the folder under another path.
SunucuYerleri sunucuYerleri(const Settings& settings, const QString& firmaDosyasi)
{
    SunucuYerleri y;
    y.sunucu = serviceServer(settings);
    y.veritabani = LoginLoop::serverPath(settings, settings.activeYear(), firmaDosyasi);
    y.veritabaniYerel = LoginLoop::firmFilePath(settings, firmaDosyasi);
    y.yedekKlasoru = DataFolder(settings.serverDirectory()).yearFolder(settings.activeYear());
    return y;
}

QStringList geriAlinacakYedekler(const QString& klasor)
{
    // QDir takes an empty path as the working directory, which would list unrelated files.
    if (klasor.isEmpty())
        return {};
    QStringList adlar;
    const QFileInfoList dosyalar = QDir(klasor).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& f : dosyalar) {
        if (f.fileName().endsWith(QLatin1String(".gbk"), Qt::CaseInsensitive))
            adlar << f.fileName();
    }
    // Plain code unit order, so capitals come before small letters: "B.gbk" stands before "a.gbk".
    std::sort(adlar.begin(), adlar.end());
    return adlar;
}

std::shared_ptr<BilgisayarKapatma> sistemKapatmasi()
{
    return std::make_shared<SistemKapatmasi>();
}

// The places are worked out from the members because the parameters have already been moved from.
// Members are initialised in declaration order, so m_yerler has to be declared after m_settings
// and m_firmaDosyasi. kapatma may be null; then no shutdown follows a backup.
SunucuAraclari::SunucuAraclari(Settings settings, QString firmaDosyasi, QString sifre,
                               std::shared_ptr<BilgisayarKapatma> kapatma)
    : m_settings(std::move(settings)),
      m_firmaDosyasi(std::move(firmaDosyasi)),
      m_sifre(std::move(sifre)),
      m_kapatma(std::move(kapatma)),
      m_yerler(sunucuYerleri(m_settings, m_firmaDosyasi))
{
}

QString SunucuAraclari::yedekTamamMetni()
{
    return QStringLiteral("Yedekleme İşlemi Tamamlandı...");
}

QString SunucuAraclari::geriAlmaTamamMetni()
{
    return QStringLiteral("Yedekten Geri Alma İşlemi Tamamlandı...");
}

QString SunucuAraclari::yedekSecilmediMetni()
{
    return QStringLiteral("Geri alınacak yedek dosyasını listeden seçiniz.");
}

QString SunucuAraclari::yedekAdi(const QDate& gun) const
{
    return yedekDosyaAdi(m_firmaDosyasi, gun);
}

namespace {

fbsql::ServiceLogin girisOf(const SunucuYerleri& y, const QString& sifre)
{
    return {y.sunucu, QString::fromLatin1(ServerAdministrator), sifre};
}

// std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. The
// error_code overload reports failure without throwing, and the UTF-16 strings keep Turkish
// letters in the names intact.
bool yeniden(const QString& from, const QString& to, QString* why)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), ec);
    if (ec && why)
        *why = QString::fromStdString(ec.message());
    return !ec;
}

} // namespace

// The service writes beside the final name, and the rename comes last. A second backup of the same
// day therefore replaces the first only once it is complete, and every failure before that leaves
// the first as it was.
IslemSonucu SunucuAraclari::yedekAl(bool sonraKapat, const Satirlar& satirlar, const QDate& gun)
{
    const QString yil = m_settings.activeYear();
    const QString ad = yedekAdi(gun);
    const QString gecici = temporaryBeside(ad);
    const DataFolder klasor(m_settings.serverDirectory());
    const QString yerelGecici = klasor.firmPath(yil, gecici);
    const QString yerelHedef = klasor.firmPath(yil, ad);
    const QString bas = QStringLiteral("Yedek alınamadı");
    try {
        fbsql::BackupOptions o;
        o.verbose = true;
        // Transactions left undecided by a two-phase commit do not stop the backup. The
        // non-transportable format below ties the file to the kind of machine that wrote it.
        o.ignoreLimbo = true;
        o.nonTransportable = true;
        fbsql::backupDatabase(girisOf(m_yerler, m_sifre), m_yerler.veritabani,
                              LoginLoop::serverPath(m_settings, yil, gecici), o, satirlar);
        birak();
    } catch (const DatabaseError& e) {
        birak();
        // Removes whatever part was written; only the temporary name is touched.
        QFile::remove(yerelGecici);
        return basarisiz(neden(bas, e));
    }
    // The server wrote it; this workstation must see it whole before it
    // takes the place of the day's earlier backup.
    const QFileInfo yazilan(yerelGecici);
    if (!yazilan.isFile() || yazilan.size() == 0) {
        QFile::remove(yerelGecici);
        return basarisiz(bas + QStringLiteral(":\nSunucunun yazdığı yedek dosyası bu bilgisayardan görülemiyor:\n")
                         + yerelGecici);
    }
    QString why;
    if (!yeniden(yerelGecici, yerelHedef, &why)) {
        QFile::remove(yerelGecici);
        return basarisiz(bas + QStringLiteral(":\n") + why);
    }
    // Reached only after the rename, so a failed backup leaves the computer on and its message
    // readable.
    if (sonraKapat && m_kapatma)
        m_kapatma->kapat();
    return {true, {}, yerelHedef};
}

// Releases the firm's own database; the overload below takes another path, as the restore needs
// for its temporary file.
void SunucuAraclari::birak() const
{
    birak(m_yerler.veritabani);
}

void SunucuAraclari::birak(const QString& veritabani) const
{
    // The office's server runs one process per connection (Classic), which
    // keeps nothing open after a service; the embedded engine of this
    // process would keep the file for the database's linger time.
    if (m_yerler.sunucu.isEmpty())
        fbsql::endLinger(girisOf(m_yerler, m_sifre), veritabani);
}

// Returns an empty text when the restored database passed, otherwise the reason it did not. The
// embedded engine checks by the local path, a server by its own path.
QString SunucuAraclari::restoredProblem(const QString& sunucuYolu, const QString& yerelYol) const
{
    if (m_yerler.sunucu.isEmpty())
        return restoredDatabaseProblem(yerelYol);
    // Through the server: its own validation (one server process per
    // connection, so a file that upsets the engine takes only that one),
    // then an ordinary open with a look at the firm row.
    try {
        const QString bulunan =
            fbsql::validateDatabase(m_yerler.sunucu, sunucuYolu, QString::fromLatin1(ServerAdministrator), m_sifre);
        if (!bulunan.isEmpty())
            return bulunan;
        const QString ad = QStringLiteral("server-tools-restore-check");
        ConnectionParams p;
        p.server = m_yerler.sunucu;
        p.databasePath = sunucuYolu;
        p.user = QString::fromLatin1(ServerAdministrator);
        p.password = m_sifre;
        QString sorun;
        // The inner catch keeps the error as text so that the connection is closed on success and
        // failure alike. The query ends with this block, since Qt wants no query left on a
        // connection being removed.
        try {
            QSqlQuery q = runQuery(Connection::open(ad, p), QStringLiteral("SELECT COUNT(*) FROM FIRMA"));
            if (!q.next())
                sorun = QStringLiteral("FIRMA tablosu okunamadı.");
        } catch (const DatabaseError& e) {
            sorun = e.message();
        }
        Connection::close(ad);
        return sorun;
    } catch (const DatabaseError& e) {
        return e.message();
    }
}

// The firm database stays untouched until replaceDatabaseFile: the backup is first restored under
// a temporary name and checked there. Failures once a file has been chosen and found therefore end
// with the sentence that the database was left as it was.
IslemSonucu SunucuAraclari::geriAl(const QString& yedekDosyasi, const Satirlar& satirlar)
{
    if (yedekDosyasi.trimmed().isEmpty())
        return basarisiz(yedekSecilmediMetni());
    const QString kaldi = QStringLiteral("\nFirma veritabanı olduğu gibi kaldı.");
    // The name must be a bare file name and still be in the folder's list now, so "../x.gbk" is
    // refused, as is a backup deleted since the list was shown.
    if (!duzDosyaAdi(yedekDosyasi) || !geriAlinacakYedekler(m_yerler.yedekKlasoru).contains(yedekDosyasi))
        return basarisiz(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(yedekDosyasi));
    const QString yil = m_settings.activeYear();
    const QString gecici = temporaryBeside(m_firmaDosyasi);
    const QString sunucuGecici = LoginLoop::serverPath(m_settings, yil, gecici);
    const QString yerelGecici = DataFolder(m_settings.serverDirectory()).firmPath(yil, gecici);
    try {
        fbsql::RestoreOptions o;
        o.verbose = true;
        // createNew makes the engine refuse an existing target instead of overwriting it.
        // useAllSpace fills the data pages completely, without the room usually reserved for later
        // record versions.
        o.createNew = true;
        o.useAllSpace = true;
        fbsql::restoreDatabase(girisOf(m_yerler, m_sifre), LoginLoop::serverPath(m_settings, yil, yedekDosyasi),
                               sunucuGecici, o, satirlar);
        // Names the temporary database, not the firm's: that is the file the restore had open, and
        // it is about to be checked and moved.
        birak(sunucuGecici);
    } catch (const DatabaseError& e) {
        QFile::remove(yerelGecici);
        return basarisiz(neden(QStringLiteral("Yedekten geri alınamadı"), e) + kaldi);
    }
    const QString sorun = restoredProblem(sunucuGecici, yerelGecici);
    if (!sorun.isEmpty()) {
        QFile::remove(yerelGecici);
        return basarisiz(QStringLiteral("Yedekten çıkan veritabanı sağlam değil:\n") + sorun + kaldi);
    }
    const DatabaseReplacement yerine = replaceDatabaseFile(yerelGecici, m_yerler.veritabaniYerel);
    if (!yerine.problem.isEmpty())
        return basarisiz(QStringLiteral("Yedekten geri alınamadı:\n") + yerine.problem + kaldi);
    if (!yerine.keptAs.isEmpty() && satirlar)
        satirlar(QStringLiteral("Önceki veritabanı şu adla saklandı: ") + QFileInfo(yerine.keptAs).fileName());
    // The third field is the path the previous database was kept under, empty when none was; after
    // a backup the same field holds the new backup's path.
    return {true, {}, yerine.keptAs};
}

// The log belongs to the server and no database is named, so there is nothing to release
// afterwards.
IslemSonucu SunucuAraclari::sunucuGunlugu(const Satirlar& satirlar)
{
    try {
        fbsql::serverLog(girisOf(m_yerler, m_sifre), satirlar);
    } catch (const DatabaseError& e) {
        return basarisiz(neden(QStringLiteral("Sunucu günlüğü okunamadı"), e));
    }
    return {true, {}, {}};
}

// The database is released after a failure too, because the service may have opened it before
// failing.
IslemSonucu SunucuAraclari::istatistik(const Satirlar& satirlar)
{
    try {
        fbsql::databaseStatistics(girisOf(m_yerler, m_sifre), m_yerler.veritabani, {}, satirlar);
        birak();
    } catch (const DatabaseError& e) {
        birak();
        return basarisiz(neden(QStringLiteral("Veritabanı istatistiği alınamadı"), e));
    }
    return {true, {}, {}};
}

IslemSonucu SunucuAraclari::durdur()
{
    try {
        fbsql::shutDownDatabase(girisOf(m_yerler, m_sifre), m_yerler.veritabani, 0);
    } catch (const DatabaseError& e) {
        return basarisiz(neden(QStringLiteral("Veritabanı durdurulamadı"), e));
    }
    // Set only after the engine has accepted the shutdown; a refused one leaves the flag as it
    // was.
    m_kapatti = true;
    return {true, {}, {}};
}

IslemSonucu SunucuAraclari::calistir()
{
    try {
        fbsql::bringDatabaseOnline(girisOf(m_yerler, m_sifre), m_yerler.veritabani);
        birak();
    } catch (const DatabaseError& e) {
        birak();
        return basarisiz(neden(QStringLiteral("Veritabanı çalıştırılamadı"), e));
    }
    // Cleared only on success: if the database cannot be brought online, the object still
    // remembers that it stopped it.
    m_kapatti = false;
    return {true, {}, {}};
}

IslemSonucu SunucuAraclari::dogrula(const Dogrulama& secenekler, const Satirlar& satirlar)
{
    // The engine takes one of these at a time ("incompatible switch
    // combination"): each ticked one runs on its own, in this order, and the
    // first failure stops the rest. None ticked runs the service without an
    // option, and the engine's answer is told.
    QList<fbsql::RepairOptions> isler;
    if (secenekler.yarimKalanlar)
        isler.append(fbsql::RepairOptions{.limboTransactions = true});
    if (secenekler.sweep)
        isler.append(fbsql::RepairOptions{.sweep = true});
    if (secenekler.duzelt)
        isler.append(fbsql::RepairOptions{.validate = true});
    if (isler.isEmpty())
        isler.append(fbsql::RepairOptions{});
    // With yarimKalanlar and duzelt ticked there are two runs, limbo then validate, and their
    // lines reach satirlar one after the other. If the second fails, the result is a failure
    // although the work of the first remains done. The database is released between runs, so each
    // starts afresh.
    for (const fbsql::RepairOptions& o : isler) {
        try {
            fbsql::repairDatabase(girisOf(m_yerler, m_sifre), m_yerler.veritabani, o, satirlar);
            birak();
        } catch (const DatabaseError& e) {
            birak();
            return basarisiz(neden(QStringLiteral("Veritabanı denetlenemedi"), e));
        }
    }
    return {true, {}, {}};
}

} // namespace darvo::admin
