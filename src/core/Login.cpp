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

QString firmNotOpenToProgramText()
{
    return QStringLiteral("Bu firma veritabanı programın sunucu kullanıcısına açılmamış.\n"
                          "Açmak için sunucunun SYSDBA şifresi gerekir.");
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
                               QStringLiteral("SELECT HATA_SAYISI, SON_HATA FROM USER_LOGIN_FAILURE "
                                              "WHERE USERNAME = CAST(? AS VARCHAR(%1))")
                                   .arg(MaxUserNameLength),
                               {name});
        if (!q.next())
            return;
        const int stored = q.value(0).toInt();
        const qint64 last = q.value(1).toLongLong();
        Entry& e = m_entries[name];
        e.failures = std::max(e.failures, stored);
        e.lastFailureMs = std::max(e.lastFailureMs, last);
    } catch (const DatabaseError&) {
    }
}

void LoginThrottle::recordFailure(const QString& name, const QSqlDatabase& db)
{
    recordFailure(name);
    const Entry& e = m_entries[name];
    try {
        runQuery(db,
                 QStringLiteral("UPDATE OR INSERT INTO USER_LOGIN_FAILURE (USERNAME, HATA_SAYISI, SON_HATA) "
                                "VALUES (?, ?, ?) MATCHING (USERNAME)"),
                 {name, e.failures, e.lastFailureMs});
    } catch (const DatabaseError&) {
    }
}

void LoginThrottle::recordSuccess(const QString& name, const QSqlDatabase& db)
{
    recordSuccess(name);
    try {
        runQuery(db, QStringLiteral("DELETE FROM USER_LOGIN_FAILURE WHERE USERNAME = CAST(? AS VARCHAR(%1))")
                         .arg(MaxUserNameLength),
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

ConnectionParams LoginLoop::paramsFor(const Settings& settings, const QString& firmFile)
{
    ConnectionParams p = administratorParamsFor(settings, firmFile, QString());
    if (!p.isEmbedded()) {
        p.user = QString::fromLatin1(ProgramUserName);
        p.role = QString::fromLatin1(ProgramUserRole);
        p.password = settings.programUserPassword();
    }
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
                             : paramsFor(m_settings, m_state.AktifFirmaDosyasi);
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
        return connectAsProgramUser();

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

bool LoginLoop::connectAsProgramUser()
{
    // A workstation that keeps no password, or one the server refuses, asks
    // for it once; a password that worked is kept.
    bool asked = false;
    const auto ask = [&] {
        if (m_askedProgramUserPassword)
            return false;
        m_askedProgramUserPassword = true;
        const std::optional<QString> given = m_ui.askProgramUserPassword();
        if (!given || given->isEmpty())
            return false;
        m_params.password = *given;
        asked = true;
        return true;
    };
    if (m_params.password.isEmpty() && !ask()) {
        refuse(QStringLiteral("Programın sunucu kullanıcısının şifresi bu bilgisayarda kayıtlı değil."));
        return false;
    }
    bool grantTried = false;
    while (true) {
        try {
            Connection::open(m_connectionName, m_params);
        } catch (const DatabaseError& e) {
            if (!asked && classifyConnectError(e) == ConnectFailure::LoginRejected && ask())
                continue;
            reportConnectError(e);
            return false;
        }
        // A database that did not grant the role lets the user in without
        // it, and then shows it no table. SYSDBA's password, when given,
        // grants it there, once.
        bool granted = false;
        try {
            QSqlQuery q = runQuery(database(), QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
            granted = q.next() && q.value(0).toString().trimmed() == QLatin1String(ProgramUserRole);
        } catch (const DatabaseError&) {
        }
        if (granted)
            break;
        Connection::close(m_connectionName);
        // Guesses at SYSDBA's password wait as the login's own do.
        const QString administrator = QString::fromLatin1(AdministratorName);
        const QString administratorFile = administratorFailuresFile(m_settings);
        m_throttle.loadFrom(administratorFile, administrator);
        const bool mayAsk = !grantTried && m_throttle.remainingWaitMs(administrator) == 0;
        const std::optional<QString> sysdba = mayAsk ? m_ui.askAdministratorPassword() : std::nullopt;
        grantTried = true;
        if (!sysdba || sysdba->isEmpty()) {
            m_ui.showMessage(QStringLiteral("Hata"), firmNotOpenToProgramText());
            return false;
        }
        try {
            ServiceServerAccount(m_params.server).grantProgramUser(*sysdba, m_params.databasePath);
        } catch (const DatabaseError& e) {
            if (classifyConnectError(e) == ConnectFailure::LoginRejected)
                m_throttle.recordFailure(administrator, administratorFile);
            reportConnectError(e);
            return false;
        }
    }
    if (asked)
        m_settings.setProgramUserPassword(m_params.password);
    // SYSDBA's password, which earlier versions kept, is kept no longer.
    if (m_settings.keptServerPassword())
        m_settings.forgetServerPassword();
    recordConnected();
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
    // Failures of earlier starts and of other workstations count too; a try
    // made before their wait is over is not checked.
    const QSqlDatabase db = database();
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
                     QStringLiteral("SELECT USERNAME, PASSWD FROM USERS WHERE USERNAME = CAST(? AS VARCHAR(%1))")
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
