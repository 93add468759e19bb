/*
 * Turns the filled search fields into one SELECT with named values and runs it on a read-only
 * list. sorgu only builds the text and the values and touches no database; ara binds and opens
 * them, and sec reads the row the list then stands on. A name in the text and its key in the map
 * have to be the same.
 */
#include "accounts/CariArama.h"

#include "shell/Kullanicilar.h"
#include "db/Connection.h"

#include <QSqlQuery>

#include "core/TurkceMetin.h"

namespace darvo {

CariArama::CariArama(const QSqlDatabase& db) : m_liste(db)
{
    m_liste.setReadOnly(true);
}

CariArama::Sorgu CariArama::sorgu(const CariAramaKriteri& k)
{
    // The statement is the program's text; which conditions it has depends
    // only on which fields are filled, never on what they hold.
    Sorgu q;
    // A limit of 0 or less falls back to 150. The first condition gives the later ones a WHERE to
    // follow with AND.
    q.sql = QStringLiteral("SELECT FIRST %1 CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, EVTEL, BAKIYE, AKTIF "
                           "FROM CARI_BASLIK WHERE CARIKOD IS NOT NULL")
                .arg(k.limit > 0 ? k.limit : 150);
    // Adds one condition for a filled field. Typing "abc" as the code gives "AND ARA_KOD STARTING
    // WITH :KOD" with KOD = "ABC", or "AND POSITION(:KOD IN ARA_KOD) > 0" when heryerde is set.
    auto kosul = [&](const QString& typed, const char* column, const char* param, int uzunluk) {
        if (typed.isEmpty())
            return;
        // Cut after upper-casing, so the limit holds for the text that is really bound.
        const QString text = ilkKarakterler(trBuyuk(typed), uzunluk);
        const QString c = QLatin1String(column);
        const QString p = QLatin1String(param);
        q.sql += k.heryerde ? QStringLiteral(" AND POSITION(:%1 IN %2) > 0").arg(p, c)
                            : QStringLiteral(" AND %2 STARTING WITH :%1").arg(p, c);
        q.degerler.insert(p, text);
    };
    kosul(k.kod, "ARA_KOD", "KOD", KodUzunlugu);
    kosul(k.ad, "ARA_UNVAN1", "AD", UnvanUzunlugu);
    kosul(k.soyad, "ARA_UNVAN2", "SOYAD", UnvanUzunlugu);
    if (!k.adSoyad.isEmpty()) {
        // No search column keeps the display name; it is upper-cased by the
        // same function the card's search columns are made with.
        q.sql += QStringLiteral(" AND POSITION(:ADSOYAD IN TR_BUYUK(ADISOYADI)) > 0");
        q.degerler.insert(QStringLiteral("ADSOYAD"), ilkKarakterler(trBuyuk(k.adSoyad), AdSoyadUzunlugu));
    }
    if (k.durum == CariAramaKriteri::Durum::Aktif)
        q.sql += QStringLiteral(" AND AKTIF = 1");
    else if (k.durum == CariAramaKriteri::Durum::Pasif)
        q.sql += QStringLiteral(" AND AKTIF = 0");
    q.sql += QStringLiteral(" ORDER BY FIRMAUNVANI1");
    return q;
}

void CariArama::ara(const CariAramaKriteri& k)
{
    const Sorgu q = sorgu(k);
    m_liste.close();
    // The previous search may have filled other fields; its values must not stay behind for names
    // the new text lacks.
    m_liste.clearParams();
    for (auto it = q.degerler.cbegin(); it != q.degerler.cend(); ++it)
        m_liste.setParam(it.key(), it.value());
    m_liste.setSql(q.sql);
    m_liste.open();
}

std::optional<AccountChoice> CariArama::sec() const
{
    // isActive covers the time before the first search, when the list is still closed.
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::nullopt;
    return AccountChoice{m_liste.text(QStringLiteral("CARIKOD")), m_liste.text(QStringLiteral("ADISOYADI"))};
}

bool CariArama::adlaArar(const QSqlDatabase& db, const QString& kullanici)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CARIARAMA FROM USERS WHERE USERNAME = ?"),
                           {storedUserName(kullanici)});
    // An unknown user and a null CARIARAMA both give false.
    return q.next() && q.value(0).toInt() == 1;
}

} // namespace darvo
