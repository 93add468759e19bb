/*
 * Builds and runs the picker's query: the constructor and ara() both go through oku(), which
 * rebuilds the SQL, binds the typed prefixes and reopens one read-only dataset, whose current row
 * sec() reads.
 */
#include "production/ReceteArama.h"

#include "core/TurkceMetin.h"

namespace darvo::production {

ReceteArama::ReceteArama(const QSqlDatabase& db) : m_liste(db)
{
    m_liste.setReadOnly(true);
    // Without a status no AKTIF condition is added, the same rows as Durum::Hepsi.
    oku({}, {}, std::nullopt);
}

void ReceteArama::ara(const QString& kod, const QString& ad, Durum durum)
{
    oku(kod, ad, durum);
}

void ReceteArama::oku(const QString& kod, const QString& ad, std::optional<Durum> durum)
{
    QString sql = QStringLiteral("SELECT RECETEADI, RECETEKODU, OZELKOD, ACIKLAMA FROM STOK_URETIM_RECETESI "
                                 "WHERE INDEXNO IS NOT NULL");
    m_liste.close();
    // The last search's values must go: a search by name alone has no :KOD left to bind.
    m_liste.clearParams();
    // STARTING WITH on the upper-cased columns: the typed prefix is upper-cased
    // the same Turkish way the database keeps them.
    const auto kosul = [&](const QString& typed, const char* column, const char* param, int uzunluk) {
        const QString text = ilkKarakterler(typed, uzunluk);
        if (text.isEmpty())
            return;
        const QString p = QLatin1String(param);
        // Typing "rec" as code adds ARA_KOD STARTING WITH CAST(:KOD AS VARCHAR(10)) and binds
        // "REC"; a blank field adds neither.
        sql += QStringLiteral(" AND %1 STARTING WITH CAST(:%2 AS VARCHAR(%3))")
                   .arg(QLatin1String(column), p)
                   .arg(uzunluk);
        m_liste.setParam(p, trBuyuk(text));
    };
    kosul(kod, "ARA_KOD", "KOD", KodUzunlugu);
    kosul(ad, "ARA_AD", "AD", AdUzunlugu);
    if (durum == Durum::Aktif)
        sql += QStringLiteral(" AND AKTIF = 1");
    else if (durum == Durum::Pasif)
        sql += QStringLiteral(" AND AKTIF = 0");
    sql += QStringLiteral(" ORDER BY RECETEKODU");
    m_liste.setSql(sql);
    m_liste.open();
}

std::optional<QString> ReceteArama::sec() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::nullopt;
    return m_liste.text(QStringLiteral("RECETEKODU")).trimmed();
}

} // namespace darvo::production
