#include "core/Login.h"

#include "db/Connection.h"
#include "core/DataFolder.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "core/PasswordHash.h"
#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "core/TurkceMetin.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace darvo {

namespace {

constexpr qint64 LoginRefused = 335544472;   // user name and password not defined
constexpr qint64 NetworkFailure = 335544721; // unable to complete network request
constexpr qint64 AlreadyOpened = 335545107;  // the file is open with another engine instance

// A path on the server's disk keeps the server's separators: a Windows
// server's "D:\Muh\Data" grows with "\". Without a year the file is the
// folder's own.
QString joinServerPath(const QString& folder, const QString& year, const QString& file)
{
    const QChar sep = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'))
                          ? QLatin1Char('\\')
                          : QLatin1Char('/');
    QString base = folder;
    while (base.size() > 1 && (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\'))))
        base.chop(1);
    return year.isEmpty() ? base + sep + file : base + sep + year + sep + file;
}

// Long enough for any name a user could mean; a longer one is simply unknown.
constexpr int MaxUserNameLength = 1000;

// A try refused because it came before the wait after earlier failures.
QString waitText(qint64 waitMs)
{
    return QStringLiteral("Çok sayıda hatalı giriş denendi. Lütfen %1 saniye sonra tekrar deneyin.")
        .arg((waitMs + 999) / 1000);
}

} // namespace

ConnectFailure classifyConnectError(const DatabaseError& error)
{
    const QList<qint64> codes = error.engineCodes();
    if (codes.contains(LoginRefused))
        return ConnectFailure::LoginRejected;
    if (codes.contains(NetworkFailure)
        || error.message().contains(QLatin1String("Unable to complete network"), Qt::CaseInsensitive))
        return ConnectFailure::Network;
    if (codes.contains(AlreadyOpened))
        return ConnectFailure::InUse;
    return ConnectFailure::Other;
}

QString networkFailureText()
{
    return QStringLiteral("Veritabanına Bağlanılamıyor.\nAğ Bağlantılarınızı Kontrol Ediniz.");
}

QString firmInUseText()
{
    return QStringLiteral("Firma veritabanı bu bilgisayarda başka bir programda açık.\n"
                          "Aynı firmaya ikinci bir programdan girilemez; önce açık olan programı kapatınız.");
}

QString loginRefusedText()
{
    return QStringLiteral("Kullanıcı adı veya şifre hatalı.");
}

QString userNameProblem(const QString& typed)
{
    if (!typed.isEmpty() && typed.back().isSpace())
        return QStringLiteral("Kullanıcı adı boşlukla bitemez.");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        const bool pair = c.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c.isSurrogate())
            return QStringLiteral("Kullanıcı adında kontrol karakteri olamaz.");
    }
    return {};
}

LoginThrottle::LoginThrottle(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

LoginThrottle& LoginThrottle::instance()
{
    static LoginThrottle throttle;
    return throttle;
}

qint64 LoginThrottle::waitAfter(int failures)
{
    if (failures < FreeFailures)
        return 0;
    const int doublings = failures - FreeFailures;
    if (doublings >= 16)
        return MaxWaitMs;
    return std::min<qint64>(MaxWaitMs, qint64(1000) << doublings);
}

qint64 LoginThrottle::remainingWaitMs(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.cend())
        return 0;
    const qint64 wait = waitAfter(it->failures);
    return std::clamp<qint64>(it->lastFailureMs + wait - m_clock(), 0, wait);
}

void LoginThrottle::recordFailure(const QString& name)
{
    Entry& e = m_entries[name];
    ++e.failures;
    e.lastFailureMs = m_clock();
}

void LoginThrottle::recordSuccess(const QString& name)
{
    m_entries.remove(name);
}

int LoginThrottle::failures(const QString& name) const
{
    return m_entries.value(name).failures;
}

// The firm's counts are a second line of defence behind the ones in memory:
// when the database cannot read or keep one, the login goes on with memory
// alone rather than refusing everybody.
void LoginThrottle::loadFrom(const QSqlDatabase& db, const QString& name)
{
    try {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT HATA_SAYISI, GECEN FROM GIRIS_DURUMU(CAST(? AS VARCHAR(%1)))")
                                   .arg(MaxUserNameLength),
                               {name});
        if (!q.next())
            return;
        const int stored = q.value(0).toInt();
        if (stored <= 0)
            return;
        // The database dated the failure by its own clock: how long ago it
        // was is what this clock is told, whatever time zone either keeps.
        const qint64 last = m_clock() - std::max<qint64>(q.value(1).toLongLong(), 0);
        Entry& e = m_entries[name];
        e.failures = std::max(e.failures, stored);
        e.lastFailureMs = std::max(e.lastFailureMs, last);
    } catch (const DatabaseError&) {
    }
}

void LoginThrottle::recordFailure(const QString& name, const QSqlDatabase& db)
{
    recordFailure(name);
    try {
        // The database stamps the failure with its own clock.
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE GIRIS_HATASI(CAST(? AS VARCHAR(%1)))").arg(MaxUserNameLength),
                 {name});
    } catch (const DatabaseError&) {
    }
}

void LoginThrottle::recordSuccess(const QString& name, const QSqlDatabase& db)
{
    recordSuccess(name);
    try {
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE GIRIS_BASARILI(CAST(? AS VARCHAR(%1)))").arg(MaxUserNameLength),
                 {name});
    } catch (const DatabaseError&) {
    }
}

// The file holds "name failures last-failure-ms" on one line. One that
// cannot be read counts nothing; one that cannot be written leaves the count
// in memory, as a firm without the table does.
void LoginThrottle::loadFrom(const QString& file, const QString& name)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList parts = QString::fromUtf8(f.read(4096)).trimmed().split(QLatin1Char(' '));
    bool countRead = false;
    bool timeRead = false;
    const int stored = parts.size() == 3 ? parts[1].toInt(&countRead) : 0;
    const qint64 last = parts.size() == 3 ? parts[2].toLongLong(&timeRead) : 0;
    if (!countRead || !timeRead || parts[0] != name || stored < 0)
        return;
    Entry& e = m_entries[name];
    e.failures = std::max(e.failures, stored);
    e.lastFailureMs = std::max(e.lastFailureMs, last);
}

void LoginThrottle::recordFailure(const QString& name, const QString& file)
{
    loadFrom(file, name);
    recordFailure(name);
    keep(name, file);
}

void LoginThrottle::recordSuccess(const QString& name, const QString& file)
{
    recordSuccess(name);
    if (QFile::exists(file))
        QFile::remove(file);
}

void LoginThrottle::keep(const QString& name, const QString& file) const
{
    const Entry e = m_entries.value(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral("%1 %2 %3\n").arg(name).arg(e.failures).arg(e.lastFailureMs).toUtf8());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.commit();
}

QString LoginLoop::administratorFailuresFile(const Settings& settings)
{
    return QDir(settings.configDir()).filePath(QStringLiteral("sysdba-login-failures"));
}

LoginLoop::LoginLoop(Settings& settings, LoginUi& ui, QString connectionName, LoginThrottle* throttle)
    : m_settings(settings),
      m_ui(ui),
      m_connectionName(std::move(connectionName)),
      m_throttle(throttle ? *throttle : LoginThrottle::instance())
{
}

void LoginLoop::refuse(const QString& text)
{
    m_ui.showMessage(QStringLiteral("Giriş"), text);
}

QString LoginLoop::firmFilePath(const Settings& settings, const QString& firmFile)
{
    return DataFolder(settings.serverDirectory()).firmPath(settings.activeYear(), firmFile);
}

QString LoginLoop::serverPath(const Settings& settings, const QString& year, const QString& file)
{
    const QString folder = settings.gdbDirectory().isEmpty() ? settings.serverDirectory()
                                                             : settings.gdbDirectory();
    return joinServerPath(folder, year, file);
}

ConnectionParams LoginLoop::administratorParamsFor(const Settings& settings, const QString& firmFile,
                                                   const QString& password)
{
    ConnectionParams p;
    p.server = settings.serverName().trimmed();
    p.databasePath = serverPath(settings, settings.activeYear(), firmFile);
    p.user = QString::fromLatin1(AdministratorName);
    p.password = password;
    return p;
}

ConnectionParams LoginLoop::paramsFor(const Settings& settings, const QString& firmFile, const QString& user,
                                      const QString& password)
{
    ConnectionParams p = administratorParamsFor(settings, firmFile, QString());
    if (!p.isEmbedded()) {
        p.user = trBuyuk(user);
        p.role = QString::fromLatin1(WorkRole);
        p.password = password;
    }
    return p;
}

ConnectionParams LoginLoop::loginAccountParamsFor(const Settings& settings, const QString& firmFile)
{
    ConnectionParams p = administratorParamsFor(settings, firmFile, QString());
    p.user = QString::fromLatin1(ProgramUserName);
    p.password = settings.programUserPassword();
    return p;
}

bool LoginLoop::firmFileUsable(const QString& firmFile) const
{
    if (firmFile.isEmpty() || DataFolder::isTemplateName(firmFile))
        return false;
    return QFileInfo(firmFilePath(m_settings, firmFile)).isFile();
}

void LoginLoop::reportConnectError(const DatabaseError& error)
{
    switch (classifyConnectError(error)) {
    case ConnectFailure::LoginRejected:
        refuse(loginRefusedText());
        break;
    case ConnectFailure::Network:
        m_ui.showMessage(QStringLiteral("Hata"), networkFailureText());
        break;
    case ConnectFailure::InUse:
        m_ui.showMessage(QStringLiteral("Hata"), firmInUseText());
        break;
    case ConnectFailure::Other:
        m_ui.showMessage(QStringLiteral("Hata"), error.message());
        break;
    }
}

bool LoginLoop::connectOnce()
{
    m_params = {};
    m_typedPassword.clear();
    const LoginAnswer answer = m_ui.askLogin(m_settings.user());
    m_state.GirisIptal = answer.cancelled;
    m_state.AktifKullanici = answer.user;
    if (answer.cancelled)
        return false;
    const QString problem = userNameProblem(answer.user);
    if (!problem.isEmpty()) {
        refuse(problem);
        return false;
    }
    const QString counted = trBuyuk(answer.user);
    const bool administrator = answer.user == QLatin1String(AdministratorName);
    // SYSDBA's failures of earlier starts count too (see LoginThrottle).
    const QString administratorFile = administratorFailuresFile(m_settings);
    if (administrator)
        m_throttle.loadFrom(administratorFile, counted);
    if (const qint64 wait = m_throttle.remainingWaitMs(counted); wait > 0) {
        refuse(waitText(wait));
        return false;
    }
    m_typedPassword = answer.password;

    m_state.AktifFirmaDosyasi = m_settings.defaultFirm();
    if (m_state.AktifFirmaDosyasi.isEmpty())
        m_state.AktifFirmaDosyasi = m_ui.chooseFirm();
    if (!firmFileUsable(m_state.AktifFirmaDosyasi))
        m_state.AktifFirmaDosyasi = m_ui.chooseFirm();
    if (m_state.AktifFirmaDosyasi.isEmpty())
        return false; // no firm chosen: ask again

    m_params = administrator ? administratorParamsFor(m_settings, m_state.AktifFirmaDosyasi, answer.password)
                             : paramsFor(m_settings, m_state.AktifFirmaDosyasi, counted, answer.password);
    m_state.GirisYapildi = true;

    // The embedded engine takes any password; the one every installation's
    // server starts with is what a server would have wanted.
    if (m_params.isEmbedded() && administrator
        && !equalSecrets(answer.password, QString::fromLatin1(Settings::DefaultServerPassword))) {
        m_throttle.recordFailure(counted, administratorFile);
        refuse(loginRefusedText());
        return false;
    }
    if (!administrator && !m_params.isEmbedded())
        return connectAsUser(counted, answer.password);

    try {
        if (m_params.isEmbedded() && firmFileUsable(m_state.AktifFirmaDosyasi)) {
            // Brings the firm (and the template) up to the program's schema.
            prepareDataFolder(m_settings.serverDirectory(), m_settings.activeYear(), m_state.AktifFirmaDosyasi);
        }
        Connection::open(m_connectionName, m_params);
    } catch (const DatabaseError& e) {
        if (administrator && classifyConnectError(e) == ConnectFailure::LoginRejected)
            m_throttle.recordFailure(counted, administratorFile);
        reportConnectError(e);
        return false;
    }
    recordConnected();
    return true;
}

bool LoginLoop::connectAsUser(const QString& counted, const QString& password)
{
    // The login account reads the name's count before the server checks the
    // password, and adds the failure after a refusal: the failed connection
    // itself never reaches the firm.
    const QString gate = m_connectionName + QStringLiteral("-giris");
    const auto closeGate = qScopeGuard([&] { Connection::close(gate); });
    if (!openLoginAccount(gate))
        return false;
    m_throttle.loadFrom(Connection::database(gate), counted);
    if (const qint64 wait = m_throttle.remainingWaitMs(counted); wait > 0) {
        refuse(waitText(wait));
        return false;
    }
    m_params = paramsFor(m_settings, m_state.AktifFirmaDosyasi, counted, password);
    try {
        Connection::open(m_connectionName, m_params);
    } catch (const DatabaseError& e) {
        if (classifyConnectError(e) == ConnectFailure::LoginRejected)
            m_throttle.recordFailure(counted, Connection::database(gate));
        reportConnectError(e);
        return false;
    }
    // A login the server takes but this firm never granted its role (a user
    // of another firm of the server) has nothing to do here.
    bool granted = false;
    try {
        QSqlQuery q = runQuery(database(), QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
        granted = q.next() && q.value(0).toString().trimmed() == QLatin1String(WorkRole);
    } catch (const DatabaseError&) {
    }
    if (!granted) {
        Connection::close(m_connectionName);
        m_throttle.recordFailure(counted, Connection::database(gate));
        refuse(loginRefusedText());
        return false;
    }
    recordConnected();
    return true;
}

bool LoginLoop::openLoginAccount(const QString& gate)
{
    // A workstation that keeps no password of the login account, or one the
    // server refuses, asks for it once; a password that worked is kept.
    ConnectionParams params = loginAccountParamsFor(m_settings, m_state.AktifFirmaDosyasi);
    bool asked = false;
    const auto ask = [&] {
        if (m_askedProgramUserPassword)
            return false;
        m_askedProgramUserPassword = true;
        const std::optional<QString> given = m_ui.askProgramUserPassword();
        if (!given || given->isEmpty())
            return false;
        params.password = *given;
        asked = true;
        return true;
    };
    if (params.password.isEmpty() && !ask()) {
        refuse(QStringLiteral("Programın sunucu giriş hesabının şifresi bu bilgisayarda kayıtlı değil."));
        return false;
    }
    while (true) {
        try {
            Connection::open(gate, params);
            break;
        } catch (const DatabaseError& e) {
            if (!asked && classifyConnectError(e) == ConnectFailure::LoginRejected && ask())
                continue;
            reportConnectError(e);
            return false;
        }
    }
    if (asked)
        m_settings.setProgramUserPassword(params.password);
    // SYSDBA's password, which earlier versions kept, is kept no longer.
    if (m_settings.keptServerPassword())
        m_settings.forgetServerPassword();
    return true;
}

void LoginLoop::recordConnected()
{
    m_state.BagliFirmaDosyasi = m_state.AktifFirmaDosyasi;
    m_state.BagliCalismaYili = m_settings.activeYear();
    m_state.BagliYilKlasoru = DataFolder(m_settings.serverDirectory()).yearFolder(m_settings.activeYear())
                              + QLatin1Char('/');
}

bool LoginLoop::checkApplicationUser()
{
    const QString user = m_state.AktifKullanici;
    const QString password = m_typedPassword;
    m_typedPassword.clear();
    if (user == QLatin1String(AdministratorName)) {
        m_throttle.recordSuccess(user, administratorFailuresFile(m_settings));
        return true;
    }
    const QString name = trBuyuk(user);
    if (user.isEmpty() || user.size() > MaxUserNameLength || !userNameProblem(user).isEmpty()) {
        refuse(loginRefusedText());
        return false;
    }
    const QSqlDatabase db = database();
    // Through a server the server checked the password at connect (and the
    // wait before it); the name must still be a user of this firm.
    if (!m_params.isEmbedded()) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT USERNAME FROM USERS WHERE USERNAME = ?"), {name});
        if (!q.next()) {
            refuse(loginRefusedText());
            return false;
        }
        m_state.AktifKullanici = q.value(0).toString();
        m_throttle.recordSuccess(name, db);
        return true;
    }
    // Failures of earlier starts and of other workstations count too; a try
    // made before their wait is over is not checked.
    m_throttle.loadFrom(db, name);
    if (const qint64 wait = m_throttle.remainingWaitMs(name); wait > 0) {
        refuse(waitText(wait));
        return false;
    }
    QSqlQuery q;
    try {
        // A statement the engine refuses to prepare is told with the
        // engine's own reason, not as a statement that never ran.
        q = runQuery(db,
                     QStringLiteral("SELECT U.USERNAME, P.PASSWD FROM USERS U "
                                    "LEFT JOIN USER_PASSWORD P ON P.USERNAME = U.USERNAME "
                                    "WHERE U.USERNAME = CAST(? AS VARCHAR(%1))")
                         .arg(MaxUserNameLength),
                     {name});
    } catch (const DatabaseError& e) {
        m_ui.showMessage(QStringLiteral("Hata"), e.message());
        return false;
    }
    bool passed = false;
    if (q.next()) {
        passed = verifyPassword(password, q.value(1).toString());
        if (passed)
            m_state.AktifKullanici = q.value(0).toString();
    } else {
        // An unknown name takes as long as a wrong password, so the time
        // taken does not tell which names exist.
        static const QString unknownUser = hashPassword(QString());
        verifyPassword(password, unknownUser);
    }
    if (passed) {
        m_throttle.recordSuccess(name, db);
        return true;
    }
    m_throttle.recordFailure(name, db);
    refuse(loginRefusedText());
    return false;
}

bool LoginLoop::run()
{
    m_settings.forgetFormerProgramUserPassword();
    while (true) {
        if (connectOnce()) {
            if (checkApplicationUser())
                break;
            Connection::close(m_connectionName);
            m_state.GirisYapildi = false;
        } else if (m_state.GirisIptal) {
            break;
        }
    }
    m_settings.setUser(trBuyuk(m_state.AktifKullanici));
    return !m_state.GirisIptal;
}

QString quickLoginPassword(const Settings& settings, const QString& user, const QString& typed)
{
    if (user == QLatin1String(Settings::ServiceUser))
        return settings.serviceUserPassword();
    return typed;
}

QString chooseWorkingYear(const QStringList& yearFolders, const QString& stored)
{
    if (yearFolders.isEmpty() || yearFolders.contains(stored))
        return stored;
    return yearFolders.last();
}

bool firstStartPending(const Settings& settings)
{
    return settings.serverName().trimmed().isEmpty() && settings.serverDirectory().isEmpty();
}

bool prepareFirstStart(Settings& settings, const QString& firstFirm)
{
    if (!firstStartPending(settings))
        return false;
    const QString root = DataFolder::defaultRoot();
    const QString year = settings.activeYear().isEmpty() ? QString::number(QDate::currentDate().year())
                                                         : settings.activeYear();
    const QStringList firms = DataFolder(root).firms(year);
    const QString firm = firms.isEmpty() ? firstFirm : firms.first();
    prepareDataFolder(root, year, firm);
    settings.setServerDirectory(root);
    settings.setGdbDirectory(root);
    settings.setActiveYear(year);
    settings.setDefaultFirm(firm);
    return true;
}

} // namespace darvo
