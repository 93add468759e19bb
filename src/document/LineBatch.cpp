/*
 * Brackets a bulk write of document lines between two stored procedures whose names start with the
 * header's table, as in FATURA_TOPLU_BASLA and FATURA_TOPLU_BITIR.
 */
#include "document/LineBatch.h"

#include "db/Connection.h"

namespace darvo {

namespace {

QString headerTable(BatchHeader kind)
{
    switch (kind) {
    case BatchHeader::Invoice:
        return QStringLiteral("FATURA");
    case BatchHeader::DispatchNote:
        return QStringLiteral("IRSALIYE");
    case BatchHeader::Order:
        break;
    }
    return QStringLiteral("SIPARIS_FIS");
}

} // namespace

bool writeLinesAtOnce(const QSqlDatabase& db, BatchHeader kind, qint64 header, const std::function<bool()>& write)
{
    beginLineBatch(db, kind, header);
    // When write returns false or throws, the closing procedure is not run and the batch stays
    // begun; the caller has to deal with that.
    if (!write())
        return false;
    runQuery(db, QStringLiteral("EXECUTE PROCEDURE %1_TOPLU_BITIR (?)").arg(headerTable(kind)), {header});
    return true;
}

void beginLineBatch(const QSqlDatabase& db, BatchHeader kind, qint64 header)
{
    runQuery(db, QStringLiteral("EXECUTE PROCEDURE %1_TOPLU_BASLA (?)").arg(headerTable(kind)), {header});
}

void endLineBatch(const QSqlDatabase& db, BatchHeader kind)
{
    // NULL takes the place of the header id, so the caller needs only the kind.
    runQuery(db, QStringLiteral("EXECUTE PROCEDURE %1_TOPLU_BITIR (NULL)").arg(headerTable(kind)));
}

} // namespace darvo
