/*
 * Serves registry and ini reads and writes by building a short-lived Settings object for each call
 * and forwarding to it, so no state is held here. The ini calls first pass their file name through
 * one shared check, which throws before anything is read or written.
 */
#include "core/IniValues.h"

#include "core/Settings.h"

#include <QFileInfo>

namespace darvo {

// Registry and ini

QString RegReadString(const QString& key, const QString& name)
{
    return Settings().regReadString(key, name);
}

void RegWriteString(const QString& key, const QString& name, const QString& value)
{
    Settings().regWriteString(key, name, value);
}

namespace {

Settings settingsForIniFile(const QString& file)
{
    const Settings settings;
    const QString own = QFileInfo(settings.iniFile()).fileName();
    // Only the last path component is compared, so "D:/x/DARVO.INI" passes but its folder is
    // ignored.
    if (QFileInfo(file).fileName().compare(own, Qt::CaseInsensitive) != 0)
        throw std::invalid_argument(
            QStringLiteral("Bilinmeyen ayar dosyası: %1").arg(file).toStdString());
    return settings;
}

} // namespace

QString IniReadString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    return settingsForIniFile(file).iniReadString(section, key, defaultValue);
}

void IniWriteString(const QString& file, const QString& section, const QString& key,
                    const QString& value)
{
    settingsForIniFile(file).iniWriteString(section, key, value);
}

} // namespace darvo
