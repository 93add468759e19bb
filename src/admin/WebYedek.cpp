/*
 * Runs the internet backup as a state machine split over two threads. The window thread reads the
 * firm's code and password, makes and compresses the copy, then hands the run's state to a worker
 * that does the FTP work alone. The worker never touches the window directly: it posts small
 * closures back through the object's event queue, which keeps them in order. A shared atomic flag
 * carries a stop the other way. Once a run has started, its ways out lead to one closing step that
 * joins the worker, wipes the password, deletes the work folder and permits the next run;
 * destroying the object does its own stop and join.
 */
#include "admin/WebYedek.h"

#include "db/Formats.h"

#include "core/Backup.h"
#include "core/ExitBackup.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "modules/FtpModule.h"
#include "modules/Modules.h"
#include "shell/FirmaTanim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>

namespace darvo::admin {

namespace {

// The threshold is warning, so the debug lines of the FTP trace stay silent until the logging
// rules enable this category.
Q_LOGGING_CATEGORY(webYedekIzi, "darvo.webyedek.ftp", QtWarningMsg)

using modules::FtpAccount;
using modules::FtpError;
using modules::FtpHooks;
using modules::FtpResult;
using modules::FtpSession;
using modules::FtpTable;

// Gives the text for the error box, with the detail on a second line when there is one. Success
// and a stop return empty before the detail is looked at, and the caller takes empty as "no box to
// show".
QString ftpHatasi(const FtpResult& r)
{
    QString text;
    switch (r.error) {
    case FtpError::None:
    case FtpError::Stopped:
        return {};
    case FtpError::Connect:
        text = QStringLiteral("FTP sunucusuna bağlanılamadı.");
        break;
    case FtpError::Login:
        text = QStringLiteral("FTP sunucusu kullanıcı adını veya şifreyi kabul etmedi.");
        break;
    case FtpError::Timeout:
        text = QStringLiteral("FTP sunucusu zamanında cevap vermedi.");
        break;
    case FtpError::NotFound:
        text = QStringLiteral("Dosya FTP sunucusunda bulunamadı.");
        break;
    case FtpError::LocalFile:
        text = QStringLiteral("Gönderilecek dosya okunamadı.");
        break;
    case FtpError::Tls:
        text = QStringLiteral("FTP sunucusuyla güvenli bağlantı kurulamadı.");
        break;
    case FtpError::Other:
        text = QStringLiteral("FTP işlemi yapılamadı.");
        break;
    }
    if (!r.detail.isEmpty())
        text += u'\n' + r.detail;
    return text;
}

// A missing firm row gives an empty code, the same as an unset one; the run refuses to start on
// either.
QString firmaKurumKodu(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURUMKODU FROM FIRMA WHERE INDEXNO = 1"));
    return q.next() ? kurumKoduMetni(q.value(0)) : QString();
}

} // namespace

// ---- names and list lines ----

QString uzakYedekAdi(const QDateTime& an)
{
    return QStringLiteral("yedek_") + an.toString(QStringLiteral("yyyy_MM_dd_HHmmss-")) + QStringLiteral(".zip");
}

QString yedekTarihi(const QString& ad)
{
    // Copy(name, from, count) of the 1-based places: a place past the end
    // gives nothing, as the list always did with short names.
    const auto parca = [&ad](int from, int count) { return ad.mid(from - 1, count); };
    // The separators are written whatever the name holds, so a name too short for any of the
    // places gives "// :".
    return parca(15, 2) + u'/' + parca(12, 2) + u'/' + parca(7, 4) + u' ' + parca(18, 2) + u':' + parca(20, 2);
}

QString yedekListeSatiri(const QString& uzakAd, qint64 bayt)
{
    // Worked through: 1572864 bytes are 1.5 MiB, written as "1.50" with a point whatever the
    // locale, which is the form parsed into a decimal before formatting.
    const double mb = double(bayt) / 1024.0 / 1024.0;
    // ",0.00" as every amount of the program shows it: "1,234.50".
    const QString sayi = formatAmount(Decimal::parse(QString::number(mb, 'f', 2)).value_or(Decimal()));
    return yedekTarihi(uzakAd) + QStringLiteral("   ") + sayi + QStringLiteral(" MB");
}

WebYedekSunucusu webYedekSunucusu(const Settings& settings)
{
    WebYedekSunucusu s;
    QString host = settings.regReadString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("WebYedekSunucu"))
                       .trimmed();
    if (host.isEmpty())
        host = QString::fromLatin1(VarsayilanWebYedekSunucusu);
    // "host:port"; an address of more than one colon is IPv6 without a port.
    if (host.count(u':') == 1) {
        // "yedekhost:2121" gives host "yedekhost" and port 2121. With "yedekhost:abc" or
        // "yedekhost:70000" the port stays at its default 21, but the part after the colon is
        // still cut from the host.
        bool ok = false;
        const int port = host.section(u':', 1).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            s.port = quint16(port);
        host = host.section(u':', 0, 0);
    }
    s.host = host;
    s.alanAdi =
        settings.regReadString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("WebYedekAlanAdi")).trimmed();
    if (s.alanAdi.isEmpty())
        s.alanAdi = QString::fromLatin1(VarsayilanWebYedekAlanAdi);
    return s;
}

// ---- the run ----

struct WebYedek::Is {
    bool gonderim = false;
    QString kod;
    const FtpTable* ftp = nullptr;
    FtpAccount hesap;
    std::unique_ptr<QTemporaryDir> klasor;
    QString zip;    // the compressed copy, in the work folder
    QString uzakAd; // its name on the server
    // The same flag as m_dur. The worker reads it through this pointer, so it does not depend on
    // the window object's member.
    std::shared_ptr<std::atomic<bool>> dur;
    std::atomic<bool> durdurulabilir{true}; // false while a failed upload is cleaned up
    // Starts below 0 so that the first progress call, even at 0 percent, counts as a change.
    int sonYuzde = -1;                        // the worker's own
    WebYedek* sahip = nullptr;
};

// The window is held by reference, so it must stay alive as long as a run can still report to it.
WebYedek::WebYedek(WebYedekBaglami baglam, WebYedekEkrani& ekran, QObject* parent)
    : QObject(parent), m_baglam(std::move(baglam)), m_ekran(ekran)
{
}

// The join comes before any member goes, because the worker uses this object through a raw
// pointer. It may wait for a cleanup or a rename that a stop does not interrupt. Closures still
// queued are dropped with the object, so the closing step may never run; that is why the password
// is wiped here too.
WebYedek::~WebYedek()
{
    if (m_dur)
        m_dur->store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_is)
        m_is->hesap.password.fill('\0');
}

// Callable from the worker. The closure runs later, on the thread this object lives in, so it must
// capture its values by copy: the worker's locals may be gone by then.
template <class F>
void WebYedek::pencerede(F f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

// Returns when the preparation has ended, not the transfer; the end of the run is told by bitti().
void WebYedek::gonder()
{
    basla(true);
}

void WebYedek::goster()
{
    basla(false);
}

// Only raises the flag and updates the window. The run stays active until the worker notices and
// its closing closure arrives, so a new start is ignored until then.
void WebYedek::durdur()
{
    if (m_dur)
        m_dur->store(true);
    m_ekran.durdurEtkin(false);
    m_ekran.mesgul(false);
}

// Must run on the window thread, since it uses the firm connection and the window. The running
// mark is set before anything that processes events, so a nested call returns at once.
void WebYedek::basla(bool gonderim)
{
    if (m_calisiyor)
        return;
    m_calisiyor = true;
    auto is = std::make_shared<Is>();
    m_is = is;
    is->gonderim = gonderim;
    is->sahip = this;
    m_dur = std::make_shared<std::atomic<bool>>(false);
    is->dur = m_dur;
    m_ekran.durdurEtkin(true);
    m_ekran.memoTemizle();

    // Each refusal below goes through here, so the run is closed and the window released before
    // returning.
    const auto hataVer = [this](const QString& text) {
        m_ekran.hata(text);
        bitir();
    };
    try {
        is->kod = firmaKurumKodu(m_baglam.db);
        if (is->kod.isEmpty())
            return hataVer(QStringLiteral("Firmanın kurum kodu yok: önce Firma Tanımlarını kaydedin."));

        // The password: one an earlier version left in the firm row moves to
        // the store and serves this run; else the store's; else asked.
        SecretStore& depo = SecretStore::current();
        QString sifre = webSifresiniDepoyaTasi(m_baglam.db, depo).sifre;
        if (sifre.isEmpty()) {
            const SecretStore::Read r = depo.read(webYedekSifreServisi(), is->kod);
            if (r.status == SecretStore::Status::Found)
                sifre = r.secret;
        }
        // A password of blanks alone counts as none and leads to the question; any other is used
        // untrimmed.
        if (sifre.trimmed().isEmpty()) {
            const std::optional<QString> sorulan = m_ekran.sifreSor();
            if (!sorulan)
                return bitir(); // cancelled: the run ends silently
            sifre = *sorulan;
        }

        QString neden;
        is->ftp = modules::load<FtpTable>(QStringLiteral("İnternet yedeği"), &neden);
        if (!is->ftp)
            return hataVer(neden);
        is->hesap.host = m_baglam.sunucu.host;
        is->hesap.port = m_baglam.sunucu.port;
        is->hesap.user = is->kod + u'@' + m_baglam.sunucu.alanAdi;
        is->hesap.password = sifre.toUtf8();
        sifre.fill(u'\0');
        is->hesap.connectTimeoutSec = m_baglam.baglantiSuresi;
        is->hesap.idleTimeoutSec = m_baglam.beklemeSuresi;

        if (gonderim) {
            m_ekran.memoEkle(QStringLiteral("Yedek Göndermek Veriler Hazırlanıyor ..."));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const QString kok = m_baglam.calismaKoku.isEmpty() ? QDir::tempPath() : m_baglam.calismaKoku;
            // A folder of this run only, readable by this user only.
            is->klasor = std::make_unique<QTemporaryDir>(QDir(kok).filePath(QStringLiteral("darvo-webyedek-XXXXXX")));
            if (!is->klasor->isValid())
                return hataVer(QStringLiteral("Çalışma klasörü oluşturulamadı: ") + is->klasor->errorString());
            const QString gdb = is->klasor->filePath(is->kod + QStringLiteral(".gdb"));
            is->zip = is->klasor->filePath(is->kod + QStringLiteral(".zip"));

            m_ekran.memoEkle(QStringLiteral("Gönderilecek Dosya Oluşturuluyor ..."));
            QFile kopya(gdb);
            if (!kopya.open(QIODevice::WriteOnly))
                return hataVer(QStringLiteral("Çalışma klasörüne yazılamıyor: ") + kopya.errorString());
            const QString why = tutarliKopyaAl(m_baglam.db, m_baglam.databaseFile, kopya, [] {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            // Closed before the result is examined, because Windows does not delete a file that is
            // still open, and the compression must find all its bytes on disk.
            kopya.close();
            if (!why.isEmpty()) {
                QFile::remove(gdb);
                return hataVer(QStringLiteral("Gönderilecek dosya oluşturulamadı: ") + why);
            }
            m_ekran.memoEkle(QStringLiteral("Gönderilecek Dosya Oluşturuldu"));
            m_ekran.memoEkle(QStringLiteral("Dosya Sıkıştırılıyor ..."));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const BackupResult packed = CompressFile(gdb, is->zip);
            // Removed before the result is checked, so the uncompressed copy goes on failure as
            // well and takes no disk space during the upload.
            QFile::remove(gdb);
            if (packed != BackupDone)
                return hataVer(QStringLiteral("Dosya sıkıştırılamadı: ") + backupResultText(packed));
            m_ekran.memoEkle(QStringLiteral("Dosya Sıkıştırıldı."));
            // Nothing to send is found here, before any connection.
            if (QFileInfo(is->zip).size() <= 0)
                return hataVer(QStringLiteral("Gönderilecek yedek dosyası bulunamadı."));
            // The name takes the time at which the preparation ended, not the time the button was
            // pressed.
            is->uzakAd = uzakYedekAdi(m_baglam.saat());
        } else {
            m_ekran.memoEkle(QStringLiteral("Veriler Hazırlanıyor"));
        }
    } catch (const std::exception& e) {
        return hataVer(QString::fromUtf8(e.what()));
    }

    m_ekran.mesgul(true);
    m_ekran.memoEkle(is->kod + QStringLiteral(" Kullanıcısı için bağlantı kuruluyor ..."));
    // The closure holds its own reference to the run's state, keeping it alive for the worker.
    // m_thread cannot be joinable here, as the closing step joined it before allowing a new run;
    // assigning over a joinable thread would end the program.
    m_thread = std::thread([this, is] { ftpKismi(is); });
}

void WebYedek::ftpKismi(std::shared_ptr<Is> is)
{
    FtpHooks hooks;
    hooks.context = is.get();
    hooks.trace = [](void*, const QString& line) { qCDebug(webYedekIzi).noquote() << line; };
    hooks.progress = [](void* context, qint64 sent, qint64 total) {
        auto* i = static_cast<Is*>(context);
        if (total > 0) {
            // 333 of 1000 bytes give 33, and 995 give 100 by rounding. Posting only changed values
            // keeps the window's queue from filling with one event per block.
            const int yuzde = int(std::lround(double(sent) * 100.0 / double(total)));
            if (yuzde != i->sonYuzde) {
                i->sonYuzde = yuzde;
                WebYedek* y = i->sahip;
                y->pencerede([y, yuzde] { y->m_ekran.ilerleme(yuzde); });
            }
        }
        // False asks the transfer to stop. With durdurulabilir cleared the stop flag is ignored,
        // so the cleanup can work on a session the user has already stopped.
        return !(i->durdurulabilir.load() && i->dur->load());
    };
    FtpSession* oturum = is->ftp->open(is->hesap, hooks);
    // Every way out: the session closed (disconnect) and the window told.
    const auto son = [&](const FtpResult& r, const QString& kendiHatasi = QString()) {
        if (oturum)
            is->ftp->close(oturum);
        oturum = nullptr;
        const QString hata = kendiHatasi.isEmpty() ? ftpHatasi(r) : kendiHatasi;
        const bool durdu = r.error == FtpError::Stopped;
        pencerede([this, hata, durdu] {
            m_ekran.mesgul(false);
            if (durdu)
                m_ekran.memoEkle(durduruldu());
            else if (!hata.isEmpty())
                m_ekran.hata(hata);
            bitir();
        });
    };
    if (!oturum)
        return son({FtpError::Other, QStringLiteral("curl")});

    QStringList adlar;
    if (FtpResult r = is->ftp->list(oturum, &adlar); !r.ok())
        return son(r);
    const bool gonderim = is->gonderim;
    pencerede([this, gonderim] {
        m_ekran.mesgul(false);
        m_ekran.memoEkle(gonderim ? QStringLiteral("Yedek Göndermek için Bağlantı Kuruldu")
                                  : QStringLiteral("Yedek Listelemek için Bağlantı Kuruldu"));
        m_ekran.memoEkle(QStringLiteral("Yedek Listeniz"));
    });
    for (const QString& ad : std::as_const(adlar)) {
        qint64 bayt = -1;
        // Any failure other than a missing name ends the whole run, a send included, before
        // anything is uploaded.
        const FtpResult r = is->ftp->size(oturum, ad, &bayt);
        if (r.error == FtpError::NotFound)
            continue; // gone since the listing, or a folder
        if (!r.ok())
            return son(r);
        const QString satir = yedekListeSatiri(ad, bayt);
        pencerede([this, satir] { m_ekran.memoEkle(satir); });
    }
    if (!gonderim)
        return son({});

    // Two sends within one second would have one name: the second one is
    // refused, the first stays as it was sent.
    const QString mevcut = QStringLiteral("FTP sunucusunda %1 adlı bir yedek zaten var; yedek gönderilmedi.")
                               .arg(is->uzakAd);
    if (adlar.contains(is->uzakAd))
        return son({}, mevcut);

    pencerede([this] {
        m_ekran.ilerleme(0);
        m_ekran.memoEkle(QStringLiteral("Yedek Dosyası Gönderiliyor ..."));
    });
    // Under a name of its own until it is whole.
    const QString gecici = is->uzakAd + QStringLiteral(".gonderiliyor-") +
                           QString::number(QRandomGenerator::system()->generate(), 16);
    FtpResult r = is->ftp->upload(oturum, is->zip, gecici);
    const auto temizle = [&] {
        // The partial file goes whatever stopped it; the stop flag no longer
        // stops this.
        is->durdurulabilir.store(false);
        // The result is not looked at, so the user sees the reason of the first failure rather
        // than that of the cleanup.
        is->ftp->remove(oturum, gecici);
    };
    if (!r.ok()) {
        temizle();
        return son(r);
    }
    qint64 var = -1;
    // Asked again because the name may have appeared during the upload. Here "not found" is the
    // good answer; success means the name is taken, and any other error leaves it unknown, so the
    // partial file is removed in both cases.
    const FtpResult kontrol = is->ftp->size(oturum, is->uzakAd, &var);
    if (kontrol.ok()) {
        temizle();
        return son({}, mevcut);
    }
    if (kontrol.error != FtpError::NotFound) {
        temizle();
        return son(kontrol);
    }
    is->durdurulabilir.store(false); // once whole, it is named
    r = is->ftp->rename(oturum, gecici, is->uzakAd);
    if (!r.ok()) {
        temizle();
        return son(r);
    }
    pencerede([this] {
        m_ekran.ilerleme(0);
        m_ekran.memoEkle(QStringLiteral("Yedek Dosyası Gönderildi."));
    });
    son({});
}

// Window thread only, as a thread cannot join itself. The join comes first so that the worker no
// longer uses the password or the folder when they go.
void WebYedek::bitir()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_is) {
        m_is->hesap.password.fill('\0');
        // Reset explicitly because basla may still hold a reference to the state when it closes a
        // refused run.
        m_is->klasor.reset(); // the work folder and whatever is left in it
        m_is.reset();
    }
    m_dur.reset();
    m_calisiyor = false;
    m_ekran.mesgul(false);
    m_ekran.durdurEtkin(false);
    // Comes last, with the running mark already cleared, so the window may start another run from
    // within it.
    m_ekran.bitti();
}

} // namespace darvo::admin
