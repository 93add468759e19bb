/*
 * Finds a module's file, loads it and hands out the function table it exports. loadTable is the
 * way in: it asks open once per name, and open walks searchFolders in order. The outcome is kept
 * for the whole run under one lock, failures included, so a module missing at the first request
 * stays missing until a restart.
 */
#include "modules/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace darvo::modules {

namespace {

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot tell the folder, so the running executable's link is
    // resolved instead.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

struct Loaded {
    std::unique_ptr<QLibrary> library;
    const void* table = nullptr;
    QString path;
    QString reason; // why it could not be loaded
};

// The first folder that holds the file decides: if that file fails to load, later folders are not
// tried.
Loaded open(const char* name)
{
    Loaded l;
    const QString file = QString::fromLatin1(name) + QStringLiteral(".so");
    QStringList tried;
    for (const QString& folder : searchFolders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) {
            tried << path;
            continue;
        }
        l.library = std::make_unique<QLibrary>(path);
        using Entry = const void* (*)();
        // The symbol is the module name plus "_api", so "darvo_ftp" gives "darvo_ftp_api".
        const auto entry = reinterpret_cast<Entry>(l.library->resolve((QByteArray(name) + "_api").constData()));
        if (!entry) {
            l.reason = l.library->errorString();
            return l;
        }
        l.table = entry();
        l.path = path;
        if (!l.table)
            l.reason = QStringLiteral("%1 modül tablosu vermedi").arg(path);
        return l;
    }
    l.reason = QStringLiteral("%1 bulunamadı (aranan: %2)").arg(file, tried.join(QStringLiteral(", ")));
    return l;
}

} // namespace

QStringList searchFolders()
{
    const QString only = qEnvironmentVariable("DARVO_MODULE_DIR");
    if (!only.isEmpty())
        return {only};
    const QString program = programFolder();
    QStringList folders{QDir(program).filePath(QStringLiteral("modules")),
                        QDir(program).filePath(QStringLiteral("../lib/darvo/modules"))};
#ifdef DARVO_BUILD_MODULE_DIR
    folders << QStringLiteral(DARVO_BUILD_MODULE_DIR);
#endif
    return folders;
}

const void* loadTable(const char* name, int version, const QString& purpose, QString* error)
{
    static std::mutex lock;
    static std::map<std::string, Loaded> loaded;
    // Held while a module loads too, so an entry function must not call loadTable itself.
    const std::lock_guard<std::mutex> l(lock);
    auto it = loaded.find(name);
    if (it == loaded.end())
        it = loaded.emplace(name, open(name)).first;
    const Loaded& m = it->second;
    QString reason = m.reason;
    // Every table starts with its version.
    if (m.table && *static_cast<const int*>(m.table) == version)
        return m.table;
    // The table loaded but its version differs, for example 1 where the program asks for 2.
    if (m.table)
        reason = QStringLiteral("%1 programın bu sürümüne ait değil").arg(m.path);
    if (error)
        *error = QStringLiteral("%1 için gereken program modülü yüklenemedi: %2").arg(purpose, reason);
    return nullptr;
}

} // namespace darvo::modules
