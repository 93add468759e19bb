#include "core/Settings.h"
#include "core/StandardFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>
#include <stdexcept>

namespace darvo {

namespace {

// "\SOFTWARE\DARVO" -> "DARVO", "Software\Firebird Project\Instances" ->
// "FIREBIRD PROJECT/INSTANCES". Everything lives below SOFTWARE anyway, and the
// registry ignores case in key names, so neither may split one key in two.
QString sectionOfKey(const QString& key)
{
    QStringList parts = QString(key).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(u"SOFTWARE", Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    return parts.join(u'/').toUpper();
}

QString readValue(const QString& file, const QString& group, const QString& name,
                  const QString& defaultValue)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(group);
    const QVariant v = s.value(name);
    if (!v.isValid())
        return defaultValue;
    // A hand-edited file may hold an unquoted value with commas, which the
    // INI reader splits into a list; the registry only knew plain text.
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList().join(u',');
    return v.toString();
}

// Writes `value` under `name`, or removes `name` when there is no value.
void writeValue(const QString& file, const QString& group, const QString& name,
                const std::optional<QString>& value)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(group);
    if (value)
        s.setValue(name, *value);
    else
        s.remove(name);
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("Ayar dosyasına yazılamadı: %1").arg(file).toStdString());
}

// The registry file holds the program user's password: only its owner
// reads it, from before the first value is written (the file is replaced
// keeping its permissions).
void keepPrivate(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile created(file);
        if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            created.close();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

Settings::Settings(const QString& configDir) : m_dir(configDir) {}

QString Settings::defaultConfigDir()
{
    return standardFolder("DARVO_CONFIG_DIR", QStandardPaths::GenericConfigLocation, QStringLiteral("/Darvo"));
}

QString Settings::registryFile() const
{
    return m_dir + QStringLiteral("/registry.ini");
}

QString Settings::iniFile() const
{
    return m_dir + QStringLiteral("/Darvo.ini");
}

QString Settings::regReadString(const QString& key, const QString& name) const
{
    return readValue(registryFile(), sectionOfKey(key), name, QString());
}

void Settings::regWriteString(const QString& key, const QString& name, const QString& value)
{
    keepPrivate(registryFile());
    writeValue(registryFile(), sectionOfKey(key), name, value);
    keepPrivate(registryFile());
}

void Settings::regDeleteValue(const QString& key, const QString& name)
{
    if (!QFileInfo::exists(registryFile()))
        return;
    writeValue(registryFile(), sectionOfKey(key), name, std::nullopt);
    keepPrivate(registryFile());
}

QString Settings::iniReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    return readValue(iniFile(), section, key, defaultValue);
}

void Settings::iniWriteString(const QString& section, const QString& key, const QString& value)
{
    writeValue(iniFile(), section, key, value);
}

QString Settings::readProgramValue(const char* name, const QString& missing) const
{
    return readValue(registryFile(), sectionOfKey(QString::fromLatin1(ProgramKey)), QString::fromLatin1(name),
                     missing);
}

void Settings::writeProgramValue(const char* name, const QString& value)
{
    regWriteString(QString::fromLatin1(ProgramKey), QString::fromLatin1(name), value);
}

int Settings::readColour(const char* name, int fallback) const
{
    bool ok = false;
    const int value = readProgramValue(name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString Settings::user() const { return readProgramValue("User"); }
QString Settings::defaultFirm() const { return readProgramValue("DefaultFirm"); }
QString Settings::serverName() const { return readProgramValue("ServerName"); }
QString Settings::gdbDirectory() const { return readProgramValue("GDBDirectory"); }
QString Settings::serverDirectory() const { return readProgramValue("ServerDirectory"); }
QString Settings::activeYear() const { return readProgramValue("Activeyear"); }
QString Settings::tipi() const { return readProgramValue("Tipi"); }
int Settings::formRenk() const { return readColour("FormRenk", DefaultFormRenk); }
int Settings::aktifRenk() const { return readColour("AktifRenk", DefaultAktifRenk); }
QString Settings::ekranFont() const { return readProgramValue("EkranFont"); }
QString Settings::programUserPassword() const { return readProgramValue("LoginAccountPassword"); }
bool Settings::serverKeepsDefaultPassword() const { return readProgramValue("ServerDefaultPassword") == u'1'; }
std::optional<QString> Settings::keptServerPassword() const
{
    QSettings s(registryFile(), QSettings::IniFormat);
    s.beginGroup(sectionOfKey(QString::fromLatin1(ProgramKey)));
    if (!s.contains(QStringLiteral("ServerPassword")))
        return std::nullopt;
    return readProgramValue("ServerPassword");
}
void Settings::forgetServerPassword()
{
    regDeleteValue(QString::fromLatin1(ProgramKey), QStringLiteral("ServerPassword"));
}
QString Settings::serviceUserPassword() const
{
    return readProgramValue("ServiceUserPassword", QString::fromLatin1(DefaultServiceUserPassword));
}

void Settings::setUser(const QString& value) { writeProgramValue("User", value); }
void Settings::setDefaultFirm(const QString& value) { writeProgramValue("DefaultFirm", value); }
void Settings::setServerName(const QString& value) { writeProgramValue("ServerName", value); }
void Settings::setGdbDirectory(const QString& value) { writeProgramValue("GDBDirectory", value); }
void Settings::setServerDirectory(const QString& value) { writeProgramValue("ServerDirectory", value); }
void Settings::setActiveYear(const QString& value) { writeProgramValue("Activeyear", value); }
void Settings::setTipi(const QString& value) { writeProgramValue("Tipi", value); }
void Settings::setFormRenk(int value) { writeProgramValue("FormRenk", QString::number(value)); }
void Settings::setAktifRenk(int value) { writeProgramValue("AktifRenk", QString::number(value)); }
void Settings::setEkranFont(const QString& value) { writeProgramValue("EkranFont", value); }
void Settings::setProgramUserPassword(const QString& value) { writeProgramValue("LoginAccountPassword", value); }
void Settings::forgetFormerProgramUserPassword()
{
    QSettings s(registryFile(), QSettings::IniFormat);
    s.beginGroup(sectionOfKey(QString::fromLatin1(ProgramKey)));
    if (s.contains(QStringLiteral("ProgramUserPassword")))
        regDeleteValue(QString::fromLatin1(ProgramKey), QStringLiteral("ProgramUserPassword"));
}
void Settings::setServerKeepsDefaultPassword(bool value)
{
    writeProgramValue("ServerDefaultPassword", value ? QStringLiteral("1") : QStringLiteral("0"));
}
void Settings::setServiceUserPassword(const QString& value) { writeProgramValue("ServiceUserPassword", value); }

QString Settings::standardDataBase()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QStringList Settings::rememberedServers() const
{
    QStringList servers;
    for (const char* slot : {"1", "2"}) {
        const QString server = iniReadString(QStringLiteral("Server"), QString::fromLatin1(slot));
        if (!server.isEmpty())
            servers << server;
    }
    return servers;
}

void Settings::rememberServer(const QString& server)
{
    const QString section = QStringLiteral("Server");
    const QString first = iniReadString(section, QStringLiteral("1"));
    if (server == first)
        return;
    iniWriteString(section, first.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"), server);
}

DefaultSetup Settings::loadDefaultSetup(const QDate& today) const
{
    const QString section = QStringLiteral("default");
    DefaultSetup setup;
    setup.dataYol = iniReadString(section, QStringLiteral("datayol"));
    if (setup.dataYol.isEmpty()) {
        setup.dataYol = QString::fromLatin1(StandardDataPath);
        setup.surucu = standardDataBase();
        setup.server = QStringLiteral("LocalHost");
        setup.yil = QString::number(today.year());
        return setup;
    }
    setup.surucu = iniReadString(section, QStringLiteral("surucu"));
    setup.server = iniReadString(section, QStringLiteral("server"));
    setup.yil = iniReadString(section, QStringLiteral("yil"));
    return setup;
}

void Settings::saveDefaultSetup(const DefaultSetup& setup)
{
    const QString section = QStringLiteral("default");
    iniWriteString(section, QStringLiteral("datayol"), setup.dataYol);
    iniWriteString(section, QStringLiteral("surucu"), setup.surucu);
    iniWriteString(section, QStringLiteral("server"), setup.server);
    iniWriteString(section, QStringLiteral("yil"), setup.yil);
}

// ---- the web browser window ----

namespace {
QString webSettingOrDefault(const QString& value, const char* fallback)
{
    return value.trimmed().isEmpty() ? QString::fromLatin1(fallback) : value.trimmed();
}
} // namespace

QString Settings::webHomePage() const { return webSettingOrDefault(readProgramValue("WebAnaSayfa"), DefaultWebHomePage); }
QString Settings::makerSiteAddress() const { return webSettingOrDefault(readProgramValue("WebUreticiAdresi"), DefaultMakerSite); }
QString Settings::setupDownloadAddress() const
{
    return webSettingOrDefault(readProgramValue("WebKurulumAdresi"), DefaultSetupDownload);
}
void Settings::setWebHomePage(const QString& value) { writeProgramValue("WebAnaSayfa", value); }
void Settings::setMakerSiteAddress(const QString& value) { writeProgramValue("WebUreticiAdresi", value); }
void Settings::setSetupDownloadAddress(const QString& value) { writeProgramValue("WebKurulumAdresi", value); }

} // namespace darvo
