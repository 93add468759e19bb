/*
 * Works out the number length from the firm's settings and leaves the search for the next code to
 * KodUretici; receteKoduSor() puts the user's prompt and warning around that.
 */
#include "production/ReceteKodu.h"

#include "core/UserPort.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::production {

int receteKoduUzunlugu(const QSqlDatabase& db)
{
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT FIRST 1 STOKKODUZUNLUK FROM FIRMA"));
    // Both a missing FIRMA row and a null length fall back to 4.
    return f.next() && !f.value(0).isNull() ? f.value(0).toInt() : 4;
}

KodOnerisi sonrakiReceteKodu(const QSqlDatabase& db, const QString& onEk)
{
    return KodUretici::recete(db).oner(onEk, receteKoduUzunlugu(db));
}

std::optional<KodOnerisi> receteKoduSor(const QSqlDatabase& db, UserPort& port)
{
    const std::optional<QString> onEk = port.prompt(receteKoduBasligi(), receteKoduSorusu(), receteKoduOnEki());
    // Only a cancelled prompt ends here; an emptied prefix goes on.
    if (!onEk)
        return std::nullopt;
    const KodOnerisi sonuc = sonrakiReceteKodu(db, *onEk);
    if (!sonuc.tamam())
        port.warn(QStringLiteral("Uyarı"), KodUretici::grupDoluMetni(*onEk));
    return sonuc;
}

} // namespace darvo::production
