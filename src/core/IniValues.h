#pragma once

#include <QString>

namespace darvo {

class Settings;

// Registry and ini values, in the form the rest of the program calls them.
// They read and write through Settings (the workstation's configuration
// folder); see Settings for where the values are kept.

QString RegReadString(const QString& key, const QString& name);
// Throws std::runtime_error when the value cannot be written.
void RegWriteString(const QString& key, const QString& name, const QString& value);

// The program keeps one ini file, "Darvo.ini", and always names it by its
// bare name; that name (any case, any folder in front) means the file of the
// configuration folder. Any other file is a programming error and throws
// std::invalid_argument, as does writing a value that cannot be stored
// (std::runtime_error).
QString IniReadString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue = QString());
void IniWriteString(const QString& file, const QString& section, const QString& key,
                    const QString& value);

} // namespace darvo
