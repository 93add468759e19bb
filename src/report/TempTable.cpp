#include "report/TempTable.h"

#include "core/TurkceMetin.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <QVariantList>

namespace darvo::report {

void TempTemizle(const QSqlDatabase& db)
{
    runQuery(db, QStringLiteral("DELETE FROM TEMP"));
}

void TempYaz(const QSqlDatabase& db, const std::array<QString, 10>& alanlar)
{
    QVariantList values;
    values.reserve(int(alanlar.size()));
    for (const QString& alan : alanlar) {
        // An unused column holds an empty text, not NULL; cut as the column
        // counts characters.
        const QString kesik = ilkKarakterler(alan, 40);
        values << (kesik.isNull() ? QStringLiteral("") : kesik);
    }
    runQuery(db, QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN2, ALAN3, ALAN4, ALAN5, ALAN6, ALAN7, ALAN8, ALAN9, "
                                "ALAN10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
}

} // namespace darvo::report
