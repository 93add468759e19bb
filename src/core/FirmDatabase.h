#pragma once
// Makes and grows firm databases on disk: the template every firm is copied
// from, the copies themselves, and the data folder around them.
//
// Files are only ever replaced by renaming a finished file over them, so a
// crash or a failing script leaves the old file, never a half-built one
// under the real name.

#include "db/Connection.h"
#include "db/Schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {

class FirmDatabase {
public:
    // The scripts compiled into the program.
    FirmDatabase();
    // Another set of scripts (tests, tools). `base` supplies the login and
    // the server; its databasePath is ignored.
    explicit FirmDatabase(Schema schema, ConnectionParams base = {});

    const Schema& schema() const { return m_schema; }

    // Builds the template when it is missing or its stamp is not the
    // program's: a new database under a temporary name beside it, every
    // script applied, then renamed over the old one. Returns true when it
    // was (re)built. A template that exists but cannot be opened is reported,
    // not replaced.
    bool ensureTemplate(const QString& templatePath) const;

    // Copies the template to the firm's path. Refuses when the target exists.
    void createFirm(const QString& templatePath, const QString& firmPath) const;

    // Applies the scripts the firm lacks; returns their names.
    QStringList upgrade(const QString& firmPath) const;

    // Makes sure the data folder is ready for working in `year` on the firm
    // file `firmFileName` (a bare file name): root and year folder exist, the
    // template is up to date, and the firm exists, made from the template
    // (with the working year filled in) or upgraded when it was there.
    // Returns the firm's path.
    QString prepareDataFolder(const QString& root, const QString& year,
                              const QString& firmFileName) const;

private:
    ConnectionParams paramsFor(const QString& path) const;
    // Opens `path` on a connection of its own, runs `work`, closes it.
    void withDatabase(const QString& path, const std::function<void(QSqlDatabase)>& work) const;

    Schema m_schema;
    ConnectionParams m_base;
};

// The same with the scripts compiled into the program and the embedded
// engine's default login.
bool ensureTemplate(const QString& templatePath);
// A name beside `path` that no other process picks at the same moment, for a
// file that is renamed over `path` once it is whole.
QString temporaryBeside(const QString& path);
void createFirm(const QString& templatePath, const QString& firmPath);
QStringList upgrade(const QString& firmPath);
QString prepareDataFolder(const QString& root, const QString& year, const QString& firmFileName);

} // namespace darvo
