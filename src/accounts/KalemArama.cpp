/*
 * Builds and runs the prefix search behind the item pickers, over expense or income cards
 * depending on m_tur. ara puts the whole statement together anew for each search and reopens
 * m_liste with it. sec reads the current row of that same list, so it answers for the latest
 * search.
 */
#include "accounts/KalemArama.h"

#include "core/TurkceMetin.h"

namespace darvo {

KalemArama::KalemArama(const QSqlDatabase& db, Tur tur) : m_tur(tur), m_liste(db)
{
    m_liste.setReadOnly(true);
    ara({}, {});
}

void KalemArama::ara(const QString& kod, const QString& ad)
{
    const bool gider = m_tur == Tur::Gider;
    const QString kodKolon = gider ? QStringLiteral("GIDERKODU") : QStringLiteral("GELIRKODU");
    const QString adKolon = gider ? QStringLiteral("GIDERAD") : QStringLiteral("GELIRAD");
    QString sql = gider ? QStringLiteral("SELECT GIDERKODU, GIDERAD, ACIKLAMA FROM GIDER_BASLIK")
                        : QStringLiteral("SELECT GELIRKODU, GELIRAD, KDVGRUP, ACIKLAMA FROM GELIR_BASLIK");
    sql += QStringLiteral(" WHERE %1 IS NOT NULL").arg(kodKolon);
    // The old parameters go before kosul binds new ones, so a field emptied since the last search
    // leaves no value behind.
    m_liste.close();
    m_liste.clearParams();
    // LEFT(column, length of the typed text) against the text, under the
    // case-insensitive Turkish collation: LIKE and STARTING WITH fold case
    // without the locale.
    auto kosul = [&](const QString& typed, const QString& column, const char* param, int uzunluk) {
        if (typed.isEmpty())
            return;
        // With "ka" typed as an expense code the condition compares LEFT(GIDERKODU, 2) with the
        // bound text; 20 typed characters are cut to 15 and compared over 15.
        const QString text = ilkKarakterler(typed, uzunluk);
        const QString p = QLatin1String(param);
        sql += QStringLiteral(" AND LEFT(%1, %2) COLLATE UNICODE_TR_CI = CAST(:%3 AS VARCHAR(%4)) COLLATE UNICODE_TR_CI")
                   .arg(column)
                   .arg(karakterSayisi(text))
                   .arg(p)
                   .arg(uzunluk);
        m_liste.setParam(p, text);
    };
    kosul(kod, kodKolon, "KOD", KodUzunlugu);
    kosul(ad, adKolon, "AD", AdUzunlugu);
    sql += QStringLiteral(" ORDER BY %1").arg(kodKolon);
    m_liste.setSql(sql);
    m_liste.open();
}

std::optional<ItemChoice> KalemArama::sec() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::nullopt;
    if (m_tur == Tur::Gider)
        return ItemChoice{m_liste.text(QStringLiteral("GIDERKODU")), m_liste.text(QStringLiteral("GIDERAD"))};
    return ItemChoice{m_liste.text(QStringLiteral("GELIRKODU")), QString()};
}

} // namespace darvo
