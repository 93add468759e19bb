/*
 * Sorts Firebird status codes into the few outcomes a user can be told about, gives each its
 * Turkish text and delivers warnings. The overloads taking a DatabaseError unpack engineCodes()
 * and defer to the ones taking a code list. A kind from classifyEngineError selects the text in
 * engineErrorText, and showWarning passes a text to the installed sink or to the log.
 */
#include "db/EngineErrors.h"

#include "db/Errors.h"

#include <QDebug>

namespace darvo {

EngineErrorKind classifyEngineError(const QList<qint64>& codes)
{
    if (codes.isEmpty())
        return EngineErrorKind::None;
    const qint64 first = codes.first();
    switch (first) {
    case fbcode::UniqueKeyViolation:
    case fbcode::NoDup:
        return EngineErrorKind::DuplicateKey;
    case fbcode::ForeignKey:
        // The first code is the same for both sides of a foreign key. 335544466 followed by
        // 335544839 gives DetailsExist; without 335544839 anywhere in the list it is
        // MasterMissing.
        if (codes.contains(fbcode::ForeignKeyReferencesPresent))
            return EngineErrorKind::DetailsExist;
        return EngineErrorKind::MasterMissing;
    case fbcode::LockConflict:
    case fbcode::LockTimeout:
        return EngineErrorKind::Locked;
    case fbcode::Deadlock:
        // The engine reports every write conflict as a deadlock first; what
        // follows says whether we waited in vain or the row moved under us.
        if (codes.contains(fbcode::LockTimeout) || codes.contains(fbcode::LockConflict))
            return EngineErrorKind::Locked;
        // Example: 335544336 followed by 335544451 ends here, while 335544336 followed by
        // 335544510 was Locked above.
        return EngineErrorKind::ChangedOrDeleted;
    case fbcode::UpdateConflict:
        return EngineErrorKind::ChangedOrDeleted;
    case fbcode::NoPrivilege:
        return EngineErrorKind::NoPermission;
    default:
        return EngineErrorKind::None;
    }
}

EngineErrorKind classifyEngineError(const DatabaseError& error)
{
    return classifyEngineError(error.engineCodes());
}

bool isWriteConflict(const QList<qint64>& codes)
{
    if (codes.isEmpty())
        return false;
    // These are the codes that classifyEngineError turns into Locked or ChangedOrDeleted, so a
    // code added to one switch belongs in the other too.
    switch (codes.first()) {
    case fbcode::LockConflict:
    case fbcode::LockTimeout:
    case fbcode::Deadlock:
    case fbcode::UpdateConflict:
        return true;
    default:
        return false;
    }
}

bool isWriteConflict(const DatabaseError& error)
{
    return isWriteConflict(error.engineCodes());
}

bool isNumericOverflow(const DatabaseError& error)
{
    using namespace fbcode;
    const QList<qint64> codes = error.engineCodes();
    // Unlike the classifiers above, this searches the whole list, because the general arithmetic
    // code usually stands first. 335544321 with 335544914 is a text truncation and gives false;
    // 335544321 alone counts as overflow.
    if (codes.contains(IntegerOverflow) || codes.contains(NumericOutOfRange))
        return true;
    return codes.contains(ArithmeticException) && !codes.contains(StringTruncation)
           && !codes.contains(TruncationLimits);
}

QString engineErrorText(EngineErrorKind kind, bool cachedUpdate)
{
    switch (kind) {
    case EngineErrorKind::None:
        return {};
    case EngineErrorKind::DuplicateKey:
        return QStringLiteral("HATALI KAYIT: Aynı Kayıttan daha önce girilmiş\n"
                              "Girişlerinizi kontrol edip tekrar deneyiniz.");
    case EngineErrorKind::MasterMissing:
        return QStringLiteral("HATALI KAYIT: Bu kayıtın bağlı bulunması gereken üst kayıt yok!");
    case EngineErrorKind::DetailsExist:
        return QStringLiteral("HATA : Bu kayıda bağlı alt kayıtlar var. \nSilemezsiniz!");
    case EngineErrorKind::Locked:
        return cachedUpdate
            ? QStringLiteral("UYARI! : Bu kayıt başka bir kullanıcı tarafından kilitlenmiş.!\n"
                             "Kayıt yenile tuşu ile yapılan bu değişiklikleri güncelleştirin...")
            : QStringLiteral("UYARI! : Bu kayıt başka bir kullanıcı tarafından kilitlenmiş.!\n"
                             "Kayıt yenile tuşu ile yapılan değişiklikleri güncelleştirin...");
    case EngineErrorKind::ChangedOrDeleted:
        return QStringLiteral("UYARI! : Bu kayıt başka bir kullanıcı tarafından silinmiş veya taşınmış.!\n"
                              "Kayıt yenile tuşu ile yapılan değişiklikleri güncelleştirin...");
    case EngineErrorKind::NoPermission:
        return QStringLiteral("UYARI! : Bu işlem için haklarınız yetersiz!\n"
                              "Lütfen sistem yöneticinize başvurun...");
    }
    // The switch has no default, so a compiler can warn when a new kind lacks a text.
    return {};
}

static WarningSink& sink()
{
    // Built on first use, so a sink may be installed even during static initialisation of another
    // unit.
    static WarningSink s;
    return s;
}

void setWarningSink(WarningSink s)
{
    sink() = std::move(s);
}

void showWarning(const QString& text)
{
    // An empty std::function tests false and would throw if called; installing one therefore
    // returns warnings to the log.
    if (sink())
        sink()(text);
    else
        qWarning().noquote() << text;
}

} // namespace darvo
