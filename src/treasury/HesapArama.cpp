/*
 * Turns the filled search fields into one SELECT for the account kind given at construction, runs
 * it, and hands back the chosen row as a HesapSecimi. ara() starts from the kind's base statement,
 * appends conditions while binding their values to m_liste, then sorts by code and opens the list.
 * sec() reads the current row of that list, so it gives nothing until ara() has run. Besides the
 * list itself, ara() leaves m_firmaKarti behind, which decides how sec() words a bank account.
 */
#include "treasury/HesapArama.h"

#include "core/TurkceMetin.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::treasury {

HesapArama::HesapArama(const QSqlDatabase& db, HesapTuru tur) : m_db(db), m_tur(tur), m_liste(db)
{
    m_liste.setReadOnly(true);
}

QString HesapArama::kodKolonu() const
{
    return QLatin1String(hesapTablolari(m_tur).kodAlani);
}

QString HesapArama::adKolonu() const
{
    return QLatin1String(hesapTablolari(m_tur).adAlani);
}

void HesapArama::ara(const HesapAramaKriteri& k)
{
    // The statement is the program's text; which conditions it has depends
    // only on which fields are filled, never on what they hold.
    QString sql;
    // Each base statement ends in a WHERE clause on the code, so every later piece can simply
    // begin with " AND".
    switch (m_tur) {
    case HesapTuru::Kasa:
        sql = QStringLiteral("SELECT K.KASAKODU, K.KASAADI, K.BAKIYE, K.TIPI, T.TIPI AS TIPADI, K.PBIRIMI, K.AKTIF "
                             "FROM KASA K LEFT JOIN KASA_TIPLERI T ON T.INDEXNO = K.TIPI WHERE K.KASAKODU IS NOT NULL");
        break;
    case HesapTuru::Banka:
        sql = QStringLiteral("SELECT K.BANKAKODU, K.BANKAADI, K.SUBEADI, K.HESAPNO, K.BAKIYE, K.AKTIF, K.VISA_KARTNO "
                             "FROM BANKA K WHERE K.BANKAKODU IS NOT NULL");
        if (!k.kartHesaplari)
            sql += QStringLiteral(" AND K.KREDI = 0");
        break;
    case HesapTuru::Personel:
        sql = QStringLiteral("SELECT K.PERSONELKODU, K.ADISOYADI, K.GOREVI, K.BAKIYE, K.MAAS, K.AKTIF, K.INDEXNO FROM PERSONEL K "
                             "WHERE K.PERSONELKODU IS NOT NULL");
        break;
    }
    // Which placeholders the statement holds changes from search to search, so the parameters of
    // the previous one are dropped before new ones are bound.
    m_liste.close();
    m_liste.clearParams();
    // An empty field adds neither condition nor parameter. STARTING WITH takes the text literally,
    // so a typed % or _ is no wildcard. Both sides go through upper-casing, the column by TR_BUYUK
    // and the text by trBuyuk, and must fold alike to match.
    auto prefix = [&](const QString& typed, const QString& column, const char* param) {
        if (typed.isEmpty())
            return;
        sql += QStringLiteral(" AND TR_BUYUK(K.%1) STARTING WITH :%2").arg(column, QLatin1String(param));
        m_liste.setParam(QLatin1String(param), ilkKarakterler(trBuyuk(typed), 250));
    };
    prefix(k.kod, kodKolonu(), "KOD");
    // Personnel are searched in AD and SOYAD separately, although the list shows the joined
    // ADISOYADI that adKolonu() may name.
    if (m_tur == HesapTuru::Personel) {
        prefix(k.ad, QStringLiteral("AD"), "AD");
        prefix(k.soyad, QStringLiteral("SOYAD"), "SOYAD");
    } else {
        prefix(k.ad, adKolonu(), "AD");
    }
    if (m_tur == HesapTuru::Banka) {
        prefix(k.sube, QStringLiteral("SUBEADI"), "SUBE");
        prefix(k.hesapNo, QStringLiteral("HESAPNO"), "HESAPNO");
    }
    // Kept for sec(), which sees the row but no longer the criteria.
    m_firmaKarti = m_tur == HesapTuru::Banka && k.kartHesaplari && k.sadeceFirmaVisa;
    sql += aktiflikKosulu(QStringLiteral("K"), k.durum);
    if (m_tur == HesapTuru::Kasa) {
        if (k.tip) {
            sql += QStringLiteral(" AND K.TIPI = :TIP");
            m_liste.setParam(QStringLiteral("TIP"), *k.tip);
        }
        // Both kinds may be set, and then both must hold: tip 2 with sabitTip 1 lists nothing.
        if (k.sabitTip) {
            sql += QStringLiteral(" AND K.TIPI = :SABITTIP");
            m_liste.setParam(QStringLiteral("SABITTIP"), *k.sabitTip);
        }
        // A box with a null PBIRIMI counts as 0, so it is found by paraBirimi 0 and by no other
        // value.
        if (k.paraBirimi) {
            sql += QStringLiteral(" AND COALESCE(K.PBIRIMI, 0) = :PBIRIMI");
            m_liste.setParam(QStringLiteral("PBIRIMI"), *k.paraBirimi);
        }
        if (!k.haricKod.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND K.KASAKODU <> :HARIC");
            m_liste.setParam(QStringLiteral("HARIC"), k.haricKod.trimmed());
        }
    }
    if (m_tur == HesapTuru::Banka) {
        if (k.sadeceVisa)
            sql += QStringLiteral(" AND K.VISA = 1");
        if (k.sadeceFirmaVisa)
            sql += QStringLiteral(" AND K.FIRMA_VIZA = 1");
    }
    sql += QStringLiteral(" ORDER BY K.%1").arg(kodKolonu());
    m_liste.setSql(sql);
    m_liste.open();
}

std::optional<HesapSecimi> HesapArama::sec() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::nullopt;
    HesapSecimi s;
    s.kod = m_liste.text(kodKolonu());
    s.ad = m_liste.text(adKolonu());
    if (m_tur == HesapTuru::Kasa) {
        s.tip = m_liste.value(QStringLiteral("TIPI")).toInt();
        s.paraBirimi = m_liste.value(QStringLiteral("PBIRIMI")).toInt();
    } else if (m_tur == HesapTuru::Banka) {
        // Name N, branch S and account 12 give "N / S / 12"; in a company card list card number 99
        // goes in second place, "N / 99 / S / 12". An empty part keeps its separators.
        QStringList parts{s.ad, m_liste.text(QStringLiteral("SUBEADI")), m_liste.text(QStringLiteral("HESAPNO"))};
        if (m_firmaKarti)
            parts.insert(1, m_liste.text(QStringLiteral("VISA_KARTNO")));
        s.aciklama = parts.join(QStringLiteral(" / "));
    } else {
        s.indexNo = m_liste.value(QStringLiteral("INDEXNO")).toLongLong();
        s.maas = m_liste.decimal(QStringLiteral("MAAS"));
    }
    return s;
}

QList<QPair<QVariant, QString>> HesapArama::kasaTipleri(const QSqlDatabase& db)
{
    QList<QPair<QVariant, QString>> kinds;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, TIPI FROM KASA_TIPLERI ORDER BY INDEXNO"));
    while (q.next())
        kinds.append({q.value(0), q.value(1).toString()});
    return kinds;
}

} // namespace darvo::treasury
