/*
 * Makes next year's firm database under a temporary name, fills and checks it, and renames it into
 * place. The run object's state is the lock, the temporary path and the open flag on a named
 * connection: olustur sets all three, referanslariKopyala and calistir refuse to work without the
 * last two, and vazgec undoes them for failures, failed checks and the destructor. The old year is
 * read through short-lived EskiYilOkumasi objects, while writes to the new one go in a Transaction
 * on the connection yeni() returns. The free functions order and copy reference tables and test
 * the result, without touching the lock or the file names.
 */
#include "yearend/YeniYilDevri.h"

#include "core/DataFolder.h"
#include "core/FirmDatabase.h"
#include "core/Login.h"
#include "core/Settings.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/fbsql/FbApi.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"
#include "yearend/YenidenTasima.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::yearend {

namespace {

const QString kHazirlik = QStringLiteral("Yeni Yıl Hazırlığı");
const QString kYayim = QStringLiteral("Yeni Yıl Dosyası");

// A transfer's temporary copy of final file `sonYol`. The mark in its name
// tells it, and what making it may leave beside it, from other temporary
// files (a backup, a firm being made), which the transfer's lock does not
// guard.
QString devirGeciciYolu(const QString& sonYol)
{
    return temporaryBeside(sonYol + QStringLiteral(".devir"));
}

// The leftovers of a transfer in `klasor`, by the final file they were for.
QHash<QString, QStringList> devirKalintilari(const QString& klasor)
{
    // For `F.GDB` a leftover reads `F.GDB.devir.412-0a1b2c3d.tmp`, and the first group gives back
    // `F.GDB`; the optional tail takes in files named after the copy, such as `....tmp.x`. The
    // lock `F.GDB.devir.lock` has no digits after the mark and so does not match. A change to the
    // temporary name must be made here too, or leftovers are no longer found.
    static const QRegularExpression kalinti(QStringLiteral(R"(^(.+)\.devir\.\d+-[0-9a-f]{8}\.tmp(\..*)?$)"));
    QHash<QString, QStringList> bulunan;
    const QDir dir(klasor);
    for (const QString& ad : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = kalinti.match(ad);
        if (m.hasMatch())
            bulunan[dir.filePath(m.captured(1))] << dir.filePath(ad);
    }
    return bulunan;
}

// Removes the leftovers of dead transfers of `sonYol`; the caller holds its
// lock, so no live run's copy is among them.
QStringList kalintilariSil(const QString& sonYol)
{
    const QFileInfo son(sonYol);
    QStringList silinen;
    // The hash is searched by the text of the path, so the folder scanned and the key looked up
    // both come from the same absolute form; a relative key would match nothing.
    for (const QString& yol : devirKalintilari(son.absolutePath()).value(son.absoluteFilePath())) {
        // A file that cannot be removed is left out of the result and stays for a later sweep.
        if (QFile::remove(yol))
            silinen << yol;
    }
    return silinen;
}

const QString kKurlar = QStringLiteral("Kurlar");

bool duzAd(const QString& ad)
{
    static const QRegularExpression yasak(QStringLiteral(R"([/\\:*?"<>|])"));
    const QString t = ad.trimmed();
    // The comparison with the trimmed text refuses a padded name such as `F.GDB ` instead of
    // quietly correcting it, so an accepted name is the one that was typed.
    return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..") && !t.contains(yasak)
           && t == ad;
}

} // namespace

// Names are in upper case because both copy functions fold other names to upper case before
// comparing. The order is a starting order: ebeveynlerOnce moves a table behind its parents, and a
// name the schema lacks is skipped during the copy.
QStringList devirReferansTablolari()
{
    return {QStringLiteral("SORUMLULUK_MERKEZI"),      QStringLiteral("KUR_BASLIK"),
            QStringLiteral("KUR_HAREKET"),             QStringLiteral("FIRMA"),
            QStringLiteral("USER_MENU"),               QStringLiteral("USER_RIGHT"),
            QStringLiteral("UYARI_NOTLARI"),           QStringLiteral("UYARILAR"),
            QStringLiteral("USERS"),                   QStringLiteral("USER_PASSWORD"),
            QStringLiteral("STOK_BIRIMLER"),
            QStringLiteral("STOK_BIRIM"),              QStringLiteral("STOK_TIPI"),
            QStringLiteral("KDVTIPLERI"),              QStringLiteral("STOK_DEPO"),
            QStringLiteral("ADISYON_ODEME_TIPLERI"),   QStringLiteral("ADISYON_PARAMETRE"),
            QStringLiteral("KASA_TIPLERI"),            QStringLiteral("KASA_HAREKET_TIPLERI"),
            QStringLiteral("CEKSENET_HAREKET_TIPLERI"), QStringLiteral("BANKA_HAREKET_TIPLERI"),
            QStringLiteral("PERSONEL_HAREKET_TIPLERI"), QStringLiteral("AYLAR"),
            QStringLiteral("EVET_HAYIR"),              QStringLiteral("EFATURA_ARSIV_TANIMLAR"),
            QStringLiteral("FATURA_GONDERIM_SEKLI"),   QStringLiteral("FATURA_ODEME_SEKLI"),
            QStringLiteral("FATURA_SENARYO"),          QStringLiteral("FATURA_TIPI"),
            QStringLiteral("IRSALIYE_GONDERIM_SEKLI"), QStringLiteral("IRSALIYE_SENARYO"),
            QStringLiteral("IRSALIYE_TIPI"),           QStringLiteral("TEFKIFAT_TANIM"),
            QStringLiteral("EFATURA_ENTEGRATOR_SIFRE")};
}

ConnectionParams baglantiGirisi(const QSqlDatabase& db)
{
    ConnectionParams p;
    const QString ad = db.databaseName();
    // "host:path" through a server; a bare path for the embedded engine.
    const qsizetype iki = ad.indexOf(QLatin1Char(':'));
    // `srv:/data/F.GDB` has its colon at 3 and splits into server `srv` and path `/data/F.GDB`. In
    // `C:\data\F.GDB` the colon is at 1, a drive letter, so the whole text is the path. A colon
    // that follows a slash or backslash belongs to the path as well.
    if (iki > 0 && !ad.left(iki).contains(QLatin1Char('/')) && !ad.left(iki).contains(QLatin1Char('\\'))
        && iki != 1) {
        p.server = ad.left(iki);
        p.databasePath = ad.mid(iki + 1);
    } else {
        p.databasePath = ad;
    }
    p.user = db.userName();
    p.password = db.password();
    // Unknown options are passed over. The value is everything after the first `=`, so a further
    // `=` inside it is kept.
    for (const QString& secenek : db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString anahtar = secenek.section(QLatin1Char('='), 0, 0).trimmed();
        const QString deger = secenek.section(QLatin1Char('='), 1);
        if (anahtar == QLatin1String("ISC_DPB_SQL_ROLE_NAME"))
            p.role = deger;
        else if (anahtar == QLatin1String("DARVO_LOCK_TIMEOUT"))
            p.lockTimeout = deger.toInt();
    }
    return p;
}

QString yeniFirmaDosyasi(const QString& yazilan, const QString& mevcutDosya, QString* hata)
{
    // The name put in for `.GDB` goes through the same checks as a typed one, so a current firm
    // given with its folder is refused too.
    const QString ad = yazilan == QLatin1String(".GDB") ? mevcutDosya : yazilan;
    QString neden;
    if (!duzAd(ad))
        neden = QStringLiteral("Firma dosyası adı tek bir dosya adı olmalı (klasör ve yol işareti olmadan): %1").arg(ad);
    else if (DataFolder::isTemplateName(ad))
        neden = QStringLiteral("Şablon veritabanının adı firma dosyası olamaz: %1").arg(ad);
    // Written on success as well, where it becomes empty: a caller such as ayarlardan can test the
    // text alone, whatever it held before.
    if (hata)
        *hata = neden;
    return neden.isEmpty() ? ad : QString();
}

YeniYilYeri YeniYilYeri::ayarlardan(const Settings& ayarlar, const ConnectionParams& oturum, const QString& dosyaAdi)
{
    YeniYilYeri y;
    y.veriKlasoru = ayarlar.serverDirectory();
    y.eskiYil = ayarlar.activeYear();
    bool sayi = false;
    const int yil = y.eskiYil.trimmed().toInt(&sayi);
    // The upper limit leaves room for the addition below: 9998 gives 9999, still a four-digit
    // folder name.
    if (!sayi || yil < 1900 || yil > 9998)
        throw DevirHatasi(kHazirlik, y.eskiYil, QStringLiteral("Çalışma yılı geçerli bir yıl değil"));
    y.devirYili = yil + 1;
    QString hata;
    // The same name is passed twice, so `.GDB` stands for itself here and the call serves for its
    // checks alone; the shorthand has to be resolved before this point.
    y.dosyaAdi = yeniFirmaDosyasi(dosyaAdi, dosyaAdi, &hata);
    if (!hata.isEmpty())
        throw DevirHatasi(kHazirlik, dosyaAdi, hata);
    // The year folder as the engine reaches it, with its separator.
    y.sunucuKlasoru = LoginLoop::serverPath(ayarlar, QString::number(y.devirYili), QString());
    y.giris = oturum;
    return y;
}

QString YeniYilYeri::yilKlasoru() const
{
    return DataFolder(veriKlasoru).yearFolder(QString::number(devirYili));
}

QString YeniYilYeri::sonYol() const
{
    return DataFolder(veriKlasoru).firmPath(QString::number(devirYili), dosyaAdi);
}

QString YeniYilYeri::kilitYolu() const
{
    return sonYol() + QStringLiteral(".devir.lock");
}

QString YeniYilYeri::sablonYolu() const
{
    return DataFolder(veriKlasoru).templatePath();
}

// Swaps the workstation's folder for the engine's and keeps the file name: `X:/veri/2027/F.GDB`
// with the engine folder `D:\veri\2027\` becomes `D:\veri\2027\F.GDB`. The two parts are simply
// joined, so sunucuKlasoru must end in its separator, and the file must lie directly in the year
// folder.
ConnectionParams YeniYilYeri::girisFor(const QString& yerelYol) const
{
    ConnectionParams p = giris;
    p.databasePath = sunucuKlasoru + QFileInfo(yerelYol).fileName();
    return p;
}

YeniYilDevri::YeniYilDevri(YeniYilYeri yer, ConnectionParams eskiYil, QString baglantiAdi, Adlandirici adlandir)
    : m_yer(std::move(yer)), m_eski(std::move(eskiYil)), m_baglantiAdi(std::move(baglantiAdi)),
      m_adlandir(std::move(adlandir))
{
    // calistir calls the rename without testing it, so an empty one has to be replaced here.
    if (!m_adlandir) {
        // QFile::rename never replaces an existing file.
        m_adlandir = [](const QString& eski, const QString& yeni) { return QFile::rename(eski, yeni); };
    }
}

YeniYilDevri::~YeniYilDevri()
{
    // An exception leaving a destructor would end the program. After a published run the path is
    // empty and the flag is down, so this call has nothing to remove.
    try {
        vazgec();
    } catch (...) {
        // Nothing more can be done while going away.
    }
}

bool YeniYilDevri::yeniYilVar() const
{
    return QFileInfo::exists(m_yer.sonYol());
}

void YeniYilDevri::kilitle()
{
    // A lock already held by this object is kept; asking again would be refused by our own lock
    // file.
    if (m_kilit)
        return;
    // The lock file lies in the year folder, so the folder must exist before the lock can be
    // tried. mkpath also succeeds when it is already there.
    if (!QDir().mkpath(m_yer.yilKlasoru()))
        throw DevirHatasi(kHazirlik, m_yer.yilKlasoru(), QStringLiteral("Yıl klasörü oluşturulamadı"));
    auto kilit = std::make_unique<QLockFile>(m_yer.kilitYolu());
    // Only a dead holder on this machine makes a lock stale: a long
    // transfer on another workstation keeps its lock however old it is.
    kilit->setStaleLockTime(0);
    // A timeout of 0 makes the attempt return at once, so the window does not hang while another
    // workstation works.
    if (!kilit->tryLock(0)) {
        qint64 pid = 0;
        QString makine, program;
        kilit->getLockInfo(&pid, &makine, &program);
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi,
                          kilit->error() == QLockFile::LockFailedError
                              ? QStringLiteral("Bu firmanın %1 yılına devri başka bir iş istasyonunda sürüyor (%2)")
                                    .arg(m_yer.devirYili)
                                    .arg(makine.isEmpty() ? QStringLiteral("?") : makine)
                              : QStringLiteral("Devir kilidi alınamadı: %1").arg(m_yer.kilitYolu()));
    }
    // Stored only after tryLock succeeded, so a non-null m_kilit means that the lock is held.
    m_kilit = std::move(kilit);
    // With the lock ours, a temporary copy of this year is a killed run's.
    kalintilariSil(m_yer.sonYol());
}

// Takes no lock and leaves m_geciciYol empty. That empty path is what makes calistir and
// referanslariKopyala refuse an existing year, and what keeps vazgec from deleting its file.
void YeniYilDevri::mevcutuAc()
{
    if (!yeniYilVar())
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi, QStringLiteral("Yeni yılın dosyası yok"));
    Connection::open(m_baglantiAdi, m_yer.girisFor(m_yer.sonYol()));
    m_acik = true;
}

void YeniYilDevri::hazirla(const QStringList& ekReferanslar, DevirIlerlemesi& ilerleme)
{
    olustur();
    referanslariKopyala(ekReferanslar, ilerleme);
}

void YeniYilDevri::olustur()
{
    // A new database grants its users their role anew, which only the
    // server's administrator may do.
    if (!m_eski.isEmbedded() && m_eski.user.compare(QLatin1String(LoginLoop::AdministratorName), Qt::CaseInsensitive) != 0)
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi, sunucudaYoneticiGerekirMetni());
    if (yeniYilVar())
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi,
                          QStringLiteral("%1 yılında bu firma zaten var").arg(m_yer.devirYili));
    if (gecici())
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi, QStringLiteral("Yeni yıl zaten hazırlanıyor"));
    // Stays outside the try: when the lock is refused there is no copy or connection to undo.
    kilitle();
    try {
        // The path is noted before the copy is made, so that vazgec can remove a file createFirm
        // left half written.
        m_geciciYol = devirGeciciYolu(m_yer.sonYol());
        FirmDatabase().createFirm(m_yer.sablonYolu(), m_geciciYol);
        Connection::open(m_baglantiAdi, m_yer.girisFor(m_geciciYol));
        // Raised after the open succeeded; if the open throws, baglantiyiKapat sees the flag down
        // and vazgec goes straight to the file.
        m_acik = true;
    } catch (...) {
        vazgec();
        throw;
    }
}

void YeniYilDevri::referanslariKopyala(const QStringList& ekReferanslar, DevirIlerlemesi& ilerleme)
{
    if (!gecici() || !m_acik)
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi, QStringLiteral("Yeni yıl hazırlanmadı"));
    try {
        const QSqlDatabase yeni = this->yeni();
        ilerleme.adimBasla(kHazirlik);
        EskiYilOkumasi eski(m_eski);
        // Needed by the context but dropped at the end of the set-up, whose failures reach the
        // caller as exceptions.
        DevirRaporu rapor;
        const DevirBaglami b = baglam(eski.baglanti(), yeni, {}, m_yer.devirYili, &ilerleme, &rapor);
        Transaction tr(yeni);
        // Step tables are added behind the transfer's own, once each: a step naming `stok_tipi`
        // adds nothing, as `STOK_TIPI` is in the list already.
        QStringList tablolar = devirReferansTablolari();
        for (const QString& t : ekReferanslar)
            if (!tablolar.contains(t.toUpper()))
                tablolar << t.toUpper();
        // Qualified because inside the class the plain name finds the member function, which hides
        // the free one.
        yearend::referanslariKopyala(b, tablolar);
        // The users carried over keep working through a server: their logins
        // get the work role in the new database too.
        Kullanicilar kullanicilar(yeni);
        // Runs before the commit, in the transaction that copied the tables, so the users' rows
        // and their rights are kept or lost together.
        for (const QString& ad : kullanicilar.users())
            for (const QString& yetki : kullanicilar.grantStatements(ad))
                runQuery(yeni, yetki);
        tr.commit();
    } catch (...) {
        // Unwinding has destroyed the transaction, the old year's reading and the local handle by
        // now, so the connection can be closed and removed by name.
        vazgec();
        throw;
    }
}

QSqlDatabase YeniYilDevri::yeni() const
{
    // The reopening below depends on m_acik, so after baglantiyiKapat a call here does not bring
    // the connection back.
    QSqlDatabase db = Connection::database(m_baglantiAdi);
    // A change of session closes the transfer connection of the login that
    // opened it; a window still working on this year opens it again, on the
    // same file with the same login (a run or a re-carry never spans one).
    if (m_acik && !db.isOpen())
        db = Connection::open(m_baglantiAdi, m_yer.girisFor(gecici() ? m_geciciYol : m_yer.sonYol()));
    return db;
}

QList<int> YeniYilDevri::eksikKurlar(const QList<DevirAdimi*>& adimlar, const QDate& tarih) const
{
    EskiYilOkumasi eski(m_eski);
    const DevirBaglami b = baglam(eski.baglanti(), yeni(), tarih, m_yer.devirYili);
    QList<int> gereken;
    for (DevirAdimi* a : adimlar)
        for (int k : a->gerekenKurlar(b))
            if (k != TurkLirasiNo && !gereken.contains(k))
                gereken << k;
    // Sorted so that the result does not depend on the order of the steps. Steps asking for 7 and
    // 3, then 3 again, leave 3 and 7, provided neither is TurkLirasiNo.
    std::sort(gereken.begin(), gereken.end());
    QList<int> eksik;
    for (int k : std::as_const(gereken)) {
        const std::optional<Decimal> kur = rateOn(b.yeni, k, tarih);
        // A rate of zero or less counts as missing, just like no rate: with 3 at 0 and 7 at 41.5
        // the result is 3 alone.
        if (!kur || !(*kur > Decimal(0)))
            eksik << k;
    }
    return eksik;
}

QStringList YeniYilDevri::eksikKurAdlari(const QList<DevirAdimi*>& adimlar, const QDate& tarih) const
{
    QStringList adlar;
    for (int k : eksikKurlar(adimlar, tarih))
        adlar << kurAdi(yeni(), k);
    return adlar;
}

QStringList ebeveynlerOnce(const QSqlDatabase& db, const QStringList& tablolar)
{
    QHash<QString, QStringList> ebeveynler;
    // D is the foreign key on the child table, R links it to the unique or primary key it refers
    // to, and P gives the table owning that key. The trims remove the padding of catalog names,
    // which would spoil the comparisons with the list.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(D.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) "
                                              "FROM RDB$RELATION_CONSTRAINTS D "
                                              "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = D.RDB$CONSTRAINT_NAME "
                                              "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                              "WHERE D.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    // A table referring to itself has no place before itself, so such keys are left out.
    while (q.next())
        if (q.value(0).toString() != q.value(1).toString())
            ebeveynler[q.value(0).toString()] << q.value(1).toString();
    QStringList out;
    QSet<QString> yolda;
    // Depth first: a table goes out after its parents. If A refers to B, the list A, B comes out
    // as B, A. A std::function gives the lambda a name by which it can call itself.
    const std::function<void(const QString&)> yerlestir = [&](const QString& t) {
        if (out.contains(t) || yolda.contains(t))
            return;
        // Holds the tables still being placed, which ends a circle of keys. With A and B referring
        // to each other, A asks for B, B finds A here and goes out first, then A follows.
        yolda.insert(t);
        // Parents outside the list are not added, so the result has the same tables as the list, a
        // repeated one once.
        for (const QString& e : ebeveynler.value(t))
            if (tablolar.contains(e))
                yerlestir(e);
        yolda.remove(t);
        out << t;
    };
    for (const QString& t : tablolar)
        yerlestir(t);
    return out;
}

void referanslariKopyala(const DevirBaglami& b, const QStringList& tablolar)
{
    QStringList yenidekiler;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next())
            yenidekiler << q.value(0).toString();
    }
    QStringList buyuk;
    for (const QString& t : tablolar)
        if (!buyuk.contains(t.toUpper()))
            buyuk << t.toUpper();
    for (const QString& t : ebeveynlerOnce(b.yeni, buyuk)) {
        // A table of the list the schema does not have receives nothing.
        if (!yenidekiler.contains(t))
            continue;
        b.progress().adimBasla(kHazirlik + QStringLiteral(" (") + t + QLatin1Char(')'));
        // The template's row has to go first, because the general copy below keeps a row whose key
        // the new year already holds.
        if (t == QLatin1String("FIRMA")) {
            // The template's firm row is a blank one: the firm's own row
            // goes with the firm, into its new year.
            runQuery(b.yeni, QStringLiteral("DELETE FROM FIRMA"));
            SatirKopyasi(b, t).kopyala();
            // The copied row still carries the old year's value. No condition is needed, as the
            // table was emptied before the copy.
            runQuery(b.yeni, QStringLiteral("UPDATE FIRMA SET CARIYIL = ?"), {b.devirYili});
            continue;
        }
        SatirKopyasi::tabloyuKopyala(b, t);
        // The copied rows bring their own keys; without this step the next generated key could
        // repeat one of them.
        ureteciIlerlet(b.yeni, t);
    }
}

// Rests on the wording of the message. Any other non-empty text is taken by calistir as a
// validation finding and stops the publishing; empty output gives false here and counts as a pass
// there.
bool dogrulamaYetkisiYok(const QString& bulunan)
{
    // The engine's refusal of the validation service to anyone but SYSDBA
    // and the database's owner ("... only SYSDBA or owner ...").
    return bulunan.contains(QStringLiteral("SYSDBA or owner"), Qt::CaseInsensitive);
}

QString sunucudaYoneticiGerekirMetni()
{
    return QStringLiteral("Sunucu üzerinde yeni yıla devri sistem kullanıcısı (SYSDBA) yapar: yeni yılın "
                          "veritabanında kullanıcılara yetkilerini o verir.");
}

QString dogrulamaYetkisiYokMetni()
{
    return QStringLiteral("Veritabanı doğrulaması yapılamadı: sunucu, programın veritabanı kullanıcısına doğrulama "
                          "yetkisi vermiyor (yalnızca SYSDBA veya dosyanın sahibi). Diğer kontroller tamam; "
                          "dosyayı Sunucu Araçları'ndan SYSDBA ile doğrulayınız.");
}

void tetikleyiciKontrolu(const DevirBaglami& b)
{
    // Read on the new year's own connection, so during a run it also sees a trigger that a step
    // switched off and left so, before anything is committed.
    QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                                  "WHERE RDB$TRIGGER_INACTIVE = 1 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                  "ORDER BY 1"));
    QStringList pasif;
    while (q.next())
        pasif << q.value(0).toString();
    // Expected and found values are compared as text: two inactive triggers give `0` against `2`,
    // with both names in the detail.
    b.kontrol(QStringLiteral("Pasif tetikleyici"), pasif.join(QStringLiteral(", ")), QStringLiteral("0"),
              QString::number(pasif.size()));
}

void YeniYilDevri::baglantiyiKapat()
{
    // Makes a second call harmless: calistir closes the connection before validation, and a later
    // vazgec comes through here again.
    if (!m_acik)
        return;
    {
        // The handle lives in its own block because Qt wants no copy of a connection left when it
        // is removed by name. The rollback drops whatever was not committed.
        QSqlDatabase db = Connection::database(m_baglantiAdi);
        if (db.isOpen())
            db.rollback();
    }
    Connection::close(m_baglantiAdi);
    m_acik = false;
    // The embedded engine of this process keeps a file it attached for the
    // database's linger time; the file is renamed or removed next.
    if (!m_geciciYol.isEmpty() && m_yer.giris.isEmbedded())
        fbsql::endLinger({QString(), m_yer.giris.user, m_yer.giris.password}, m_yer.girisFor(m_geciciYol).databasePath);
}

DevirSonucu YeniYilDevri::calistir(const QList<DevirAdimi*>& adimlar, const QDate& tarih, DevirIlerlemesi& ilerleme)
{
    if (!gecici() || !m_acik)
        throw DevirHatasi(kHazirlik, m_yer.dosyaAdi, QStringLiteral("Yeni yıl hazırlanmadı"));
    DevirSonucu sonuc;
    try {
        // Done before the writing transaction opens, with a reading of the old year of its own,
        // which is closed again before the carry starts its snapshot.
        const QStringList adlar = eksikKurAdlari(adimlar, tarih);
        if (!adlar.isEmpty()) {
            throw DevirHatasi(kKurlar, adlar.join(QStringLiteral(", ")),
                              kurlarMetni(adlar, tarih) + QStringLiteral(" yeni yılda girilmemiş"));
        }
        // Declared outside the block so that the result is acted on after the transaction and the
        // snapshot have ended; vazgec would otherwise remove a connection still in use.
        bool tuttu = false;
        {
            EskiYilOkumasi eski(m_eski);
            const DevirBaglami b = baglam(eski.baglanti(), yeni(), tarih, m_yer.devirYili, &ilerleme, &sonuc.rapor);
            Transaction tr(b.yeni);
            for (DevirAdimi* a : adimlar) {
                ilerleme.adimBasla(a->ad());
                a->tasi(b);
            }
            // A second loop, so that a step's checks see the rows of all the carries and not just
            // of those before it.
            for (DevirAdimi* a : adimlar) {
                ilerleme.adimBasla(a->ad() + QStringLiteral(" (Kontrol)"));
                a->denetle(b);
            }
            ilerleme.adimBasla(QStringLiteral("Genel Kontroller"));
            tetikleyiciKontrolu(b);
            tuttu = sonuc.rapor.hepsiTamam();
            if (tuttu)
                tr.commit();
        }
        if (!tuttu) {
            vazgec();
            return sonuc;
        }
        // The data is committed, and the file must be free for the rename. m_geciciYol stays set,
        // since validation, rename and vazgec still need it.
        baglantiyiKapat();
        ilerleme.adimBasla(QStringLiteral("Veritabanı Doğrulaması"));
        const ConnectionParams p = m_yer.girisFor(m_geciciYol);
        QString bulunan;
        try {
            // The services API names the server without the settings'
            // trailing ':'.
            QString sunucu = p.server.trimmed();
            if (sunucu.endsWith(QLatin1Char(':')))
                sunucu.chop(1);
            bulunan = fbsql::validateDatabase(sunucu, p.databasePath, p.user, p.password);
        } catch (const DatabaseError& e) {
            // Turned into text instead of passed on: unless it is the refusal for want of rights,
            // it becomes a failed check in the returned report, not an exception.
            bulunan = QStringLiteral("Doğrulama yapılamadı: ") + e.message();
        }
        if (dogrulamaYetkisiYok(bulunan)) {
            // Through a server the session's login is the program's own
            // database user, whom the server does not let validate a file
            // (only SYSDBA and the file's owner may). Every other check
            // passed: the year is published and the report says so.
            sonuc.rapor.notlar << DevirNotu{QStringLiteral("Veritabanı Doğrulaması"), m_yer.dosyaAdi,
                                            dogrulamaYetkisiYokMetni()};
        } else {
            // Used as both expected and found value when the output is empty; otherwise the
            // engine's text stands as the found value and the check fails.
            const QString sorunYok = QStringLiteral("Sorun yok");
            sonuc.rapor.kontroller << KontrolSonucu{QStringLiteral("Veritabanı doğrulaması"), m_yer.dosyaAdi, sorunYok,
                                                   bulunan.isEmpty() ? sorunYok : bulunan};
            if (!bulunan.isEmpty()) {
                vazgec();
                return sonuc;
            }
        }
        ilerleme.adimBasla(kYayim);
        // Looked at again because the name was last checked in olustur, and a file may have
        // appeared since. The test also covers a rename function supplied by the caller.
        if (QFileInfo::exists(m_yer.sonYol()) || !m_adlandir(m_geciciYol, m_yer.sonYol()))
            throw DevirHatasi(kYayim, m_yer.dosyaAdi,
                              QStringLiteral("Geçici dosya yeni yılın adına çevrilemedi: %1").arg(m_yer.sonYol()));
        // From here the file is the published year. With the path cleared, neither vazgec nor the
        // destructor can delete it.
        m_geciciYol.clear();
        sonuc.yayimlandi = true;
        // Let go after the rename, so that whoever takes the lock next finds the final file in
        // place.
        m_kilit.reset();
        return sonuc;
    } catch (...) {
        vazgec();
        throw;
    }
}

QStringList olmusDevirKalintilariniSil(const QString& veriKlasoru)
{
    QStringList silinen;
    const DataFolder veri(veriKlasoru);
    for (const QString& yil : veri.years()) {
        const QHash<QString, QStringList> kalintilar = devirKalintilari(veri.yearFolder(yil));
        for (auto it = kalintilar.begin(); it != kalintilar.end(); ++it) {
            // Must be the same name as kilitYolu gives, or a live run would not be noticed. The
            // lock is released at the end of each turn of the loop.
            QLockFile kilit(it.key() + QStringLiteral(".devir.lock"));
            // As in a run: only a dead holder on this machine gives the lock
            // up; another workstation's run keeps its copy, however old.
            kilit.setStaleLockTime(0);
            if (!kilit.tryLock(0))
                continue;
            // Scans the folder anew now that the lock is held; the first listing was made without
            // it and may be out of date.
            silinen << kalintilariSil(it.key());
        }
    }
    return silinen;
}

void YeniYilDevri::vazgec()
{
    // The order matters: an open file may resist removal, so the connection goes first, and the
    // lock goes last, so that no other run starts while the copy is being removed.
    baglantiyiKapat();
    if (!m_geciciYol.isEmpty()) {
        QFile::remove(m_geciciYol);
        m_geciciYol.clear();
    }
    m_kilit.reset();
}

} // namespace darvo::yearend
