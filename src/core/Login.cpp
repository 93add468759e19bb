#include "core/Login.h"

#include "db/Connection.h"
#include "core/DataFolder.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "core/PasswordHash.h"
#include "core/Settings.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

constexpr qint64 LoginRefused = 335544472;   // user name and password not defined
constexpr qint64 NetworkFailure = 335544721; // unable to complete network request

// A path on the server's disk keeps the server's separators: a Windows
// server's "D:\Muh\Data" grows with "\".
QString joinServerPath(const QString& folder, const QString& year, const QString& file)
{
    const QChar sep = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'))
                          ? QLatin1Char('\\')
                          : QLatin1Char('/');
    QString base = folder;
    while (base.size() > 1 && (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\'))))
        base.chop(1);
    return base + sep + year + sep + file;
}

// Long enough for any name a user could mean; a longer one is simply unknown.
constexpr int MaxUserNameLength = 1000;

} // namespace

ConnectFailure classifyConnectError(const DatabaseError& error)
{
    const QList<qint64> codes = error.engineCodes();
    if (codes.contains(LoginRefused))
        return ConnectFailure::LoginRejected;
    if (codes.contains(NetworkFailure)
        || error.message().contains(QLatin1String("Unable to complete network"), Qt::CaseInsensitive))
        return ConnectFailure::Network;
    return ConnectFailure::Other;
}

QString networkFailureText()
{
    return QStringLiteral("Veritabanına Bağlanılamıyor.\nAğ Bağlantılarınızı Kontrol Ediniz.");
}

LoginLoop::LoginLoop(Settings& settings, LoginUi& ui, QString connectionName)
    : m_settings(settings), m_ui(ui), m_connectionName(std::move(connectionName))
{
}

QString LoginLoop::firmFilePath(const Settings& settings, const QString& firmFile)
{
    return DataFolder(settings.serverDirectory()).firmPath(settings.activeYear(), firmFile);
}

ConnectionParams LoginLoop::paramsFor(const Settings& settings, const QString& firmFile,
                                      const QString& password)
{
    ConnectionParams p;
    p.server = settings.serverName().trimmed();
    const QString folder = settings.gdbDirectory().isEmpty() ? settings.serverDirectory()
                                                             : settings.gdbDirectory();
    p.databasePath = joinServerPath(folder, settings.activeYear(), firmFile);
    p.user = QString::fromLatin1(AdministratorName);
    p.password = password;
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
        break; // the dialog coming back says enough
    case ConnectFailure::Network:
        m_ui.showMessage(QStringLiteral("Hata"), networkFailureText());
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
    m_typedPassword = answer.password;

    m_state.AktifFirmaDosyasi = m_settings.defaultFirm();
    if (m_state.AktifFirmaDosyasi.isEmpty())
        m_state.AktifFirmaDosyasi = m_ui.chooseFirm();
    if (!firmFileUsable(m_state.AktifFirmaDosyasi))
        m_state.AktifFirmaDosyasi = m_ui.chooseFirm();
    if (m_state.AktifFirmaDosyasi.isEmpty())
        return false; // no firm chosen: ask again

    const bool administrator = answer.user == QLatin1String(AdministratorName);
    m_params = paramsFor(m_settings, m_state.AktifFirmaDosyasi,
                         administrator ? answer.password : m_settings.serverPassword());
    m_state.GirisYapildi = true;

    // The embedded engine takes any password; the server password of the
    // settings is what the server would have wanted.
    if (m_params.isEmbedded() && administrator && !equalSecrets(answer.password, m_settings.serverPassword()))
        return false;

    try {
        if (m_params.isEmbedded() && firmFileUsable(m_state.AktifFirmaDosyasi)) {
            // Brings the firm (and the template) up to the program's schema.
            prepareDataFolder(m_settings.serverDirectory(), m_settings.activeYear(), m_state.AktifFirmaDosyasi);
        }
        Connection::open(m_connectionName, m_params);
    } catch (const DatabaseError& e) {
        reportConnectError(e);
        return false;
    }
    m_state.BagliFirmaDosyasi = m_state.AktifFirmaDosyasi;
    m_state.BagliCalismaYili = m_settings.activeYear();
    m_state.BagliYilKlasoru = DataFolder(m_settings.serverDirectory()).yearFolder(m_settings.activeYear())
                              + QLatin1Char('/');
    return true;
}

bool LoginLoop::checkApplicationUser()
{
    const QString user = m_state.AktifKullanici;
    const QString password = m_typedPassword;
    m_typedPassword.clear();
    if (user == QLatin1String(AdministratorName))
        return true;
    if (user.isEmpty() || user.size() > MaxUserNameLength)
        return false;
    QSqlQuery q;
    try {
        // A statement the engine refuses to prepare is told with the
        // engine's own reason, not as a statement that never ran.
        q = runQuery(database(),
                     QStringLiteral("SELECT PASSWD FROM USERS WHERE USERNAME = CAST(? AS VARCHAR(%1))")
                         .arg(MaxUserNameLength),
                     {user});
    } catch (const DatabaseError& e) {
        m_ui.showMessage(QStringLiteral("Hata"), e.message());
        return false;
    }
    if (q.next())
        return verifyPassword(password, q.value(0).toString());
    // An unknown name takes as long as a wrong password, so the time taken
    // does not tell which names exist.
    static const QString unknownUser = hashPassword(QString());
    verifyPassword(password, unknownUser);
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
    m_settings.setUser(m_state.AktifKullanici.toUpper());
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

bool prepareFirstStart(Settings& settings, const QString& firstFirm)
{
    if (!settings.serverName().trimmed().isEmpty() || !settings.serverDirectory().isEmpty())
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
