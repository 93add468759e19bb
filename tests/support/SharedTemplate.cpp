/*
 * Finds the template by its schema stamp and, when it is absent, builds it in a temporary folder
 * inside the template folder and renames it into place. That temporary folder goes away when the
 * function returns or throws, so a failed build leaves nothing under the final name.
 */
#include "support/SharedTemplate.h"

#include "core/FirmDatabase.h"
#include "db/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace darvo::test {

QString sharedFirmTemplate()
{
    const FirmDatabase firms;
    const QDir dir(QStringLiteral(DARVO_TEST_TEMPLATE_DIR));
    const QString path = dir.filePath(QStringLiteral("SYS_DARVO-%1.gdb").arg(firms.schema().stamp()));
    if (QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(dir.path()))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(dir.path()));
    // Built beside its final place, so the rename is one step; two processes
    // building at once both rename a complete, equal file.
    QTemporaryDir building(dir.filePath(QStringLiteral("building-XXXXXX")));
    if (!building.isValid())
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(building.path()));
    const QString built = building.filePath(QStringLiteral("SYS_DARVO.gdb"));
    firms.ensureTemplate(built);
    std::error_code ec;
    std::filesystem::rename(built.toStdU16String(), path.toStdU16String(), ec);
    // A failed rename is an error only if the file is still missing: when another process got
    // there first, its equal copy serves.
    if (ec && !QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Şablon veritabanı yerine konamadı: %1 (%2)")
                                .arg(path, QString::fromStdString(ec.message())));
    return path;
}

} // namespace darvo::test
