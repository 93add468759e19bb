#include "stock/StokArama.h"

#include "shell/Kullanicilar.h"
#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace darvo::stock {

const char* const StokArama::Sutunlar =
    "S.STOKKODU, S.STOKAD, T.MIKTAR, T.DEPONO, D.DEPOADI, S.BIRIM, B.BIRIMADI, S.ALISFIYATI, S.SATISFIYATI1, "
    "S.MALIYETORT, S.KDV, K.KDVORAN, S.KDVDAHIL, S.PARABIRIMI, KB.KURADI, G.GRUPADI, U.FIRMAADI, S.AKTIF, "
    "R.ACIKLAMA AS RAFACIKLAMA, S.ZORUNLUMIKTAR, S.SATISISKONTOSU, S.ALISISKONTOSU, S.EKSIYE_DUSMESIN, "
    "S.STOKGURUBU, S.URETICIKODU";

const char* const StokArama::AdBaglari =
    "LEFT JOIN STOK_RAF R ON R.INDEXNO = T.RAFNO "
    "LEFT JOIN STOK_DEPO D ON D.DEPONO = T.DEPONO "
    "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
    "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
    "LEFT JOIN KUR_BASLIK KB ON KB.KURNO = S.PARABIRIMI "
    "LEFT JOIN STOK_STOKGRUBU G ON G.STOKGRUBU = S.STOKGURUBU "
    "LEFT JOIN STOK_URETICI_FIRMA U ON U.FIRMAKODU = S.URETICIKODU";

namespace {

// One branch over STOK S and its warehouse row T; %1 is the list size, %2
// the source of S (the table itself, or the table joined to the stocks a
// part number picked), %3 the chosen warehouse's condition on T.
//
// The warehouse row is joined as an outer join that the WHERE makes inner
// (T.STOKKODU IS NOT NULL): the engine then walks the stocks first, in the
// code's index order, and looks each one's warehouse rows up by key (with
// a warehouse chosen, by the whole key). Walking the warehouse rows first
// would read them all before a rare text is found.
const QString& secim()
{
    static const QString sql = QStringLiteral("SELECT FIRST %1 ") + QLatin1String(StokArama::Sutunlar)
                               + QStringLiteral(" FROM %2 LEFT JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = S.STOKKODU%3 ")
                               + QLatin1String(StokArama::AdBaglari) + QStringLiteral(" WHERE T.STOKKODU IS NOT NULL");
    return sql;
}

// A quantity or rate as the whole number a line takes (the fraction cut).
int tam(const QVariant& v)
{
    return v.isNull() ? 0 : Decimal::fromVariant(v).round(0, Rounding::Truncate).toString().toInt();
}

} // namespace

StokArama::StokArama(const QSqlDatabase& db, DepoKurali kural) : m_liste(db), m_kural(std::move(kural))
{
    m_liste.setReadOnly(true);
}

void StokArama::ara(const StokAramaKriteri& k)
{
    m_liste.close();
    m_liste.clearParams();
    const int limit = k.limit > 0 ? k.limit : 100;

    auto metin = [&](const QString& typed, const QString& column, const char* param, int uzunluk) {
        if (typed.isEmpty())
            return QString();
        m_liste.setParam(QLatin1String(param), ilkKarakterler(trBuyuk(typed), uzunluk));
        return k.heryerde ? QStringLiteral(" AND POSITION(:%1 IN %2) > 0").arg(QLatin1String(param), column)
                          : QStringLiteral(" AND %2 STARTING WITH :%1").arg(QLatin1String(param), column);
    };
    // A typed part number is matched one of two ways, by how many part
    // numbers it matches (counted up to a bound, from the part number's
    // index). A few: they are read from that index and their stocks joined
    // as a table, sorted by code (the few only). Many: the stocks are walked
    // in code order and each one's own part numbers looked up by its code,
    // which stops at the first rows listed; reading every match to sort
    // them would cost the whole table for the first keystrokes. Both give
    // the same rows.
    const QString parcaNo = ilkKarakterler(k.parcaNo, ParcaNoUzunlugu);
    auto parcaKosulu = [&](const QString& p, bool indekssiz) {
        const QString kolon = p + QStringLiteral(".PARCA_NO") + (indekssiz ? QStringLiteral(" || ''") : QString());
        return k.heryerde ? QStringLiteral("POSITION(:PARCA IN %1) > 0").arg(kolon)
                          : QStringLiteral("%1 STARTING WITH :PARCA").arg(kolon);
    };
    bool parcaTablo = false;
    if (!parcaNo.isEmpty()) {
        m_liste.setParam(QStringLiteral("PARCA"), parcaNo);
        const int sinir = ParcaNoTabloSiniri * limit;
        QSqlQuery q = runQuery(m_liste.database(),
                               QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 P.ID FROM STOK_URETICI_PARCA_NO P "
                                              "WHERE %2)")
                                   .arg(sinir)
                                   .arg(parcaKosulu(QStringLiteral("P"), false).replace(QStringLiteral(":PARCA"),
                                                                                        QStringLiteral("?"))),
                               {parcaNo});
        parcaTablo = q.next() && q.value(0).toInt() < sinir;
    }
    // The stock `s` (with `p` for its part numbers): the table itself, or
    // joined to the few stocks a part number picked, each once.
    auto kaynak = [&](const QString& s, const QString& p) {
        if (!parcaTablo)
            return QStringLiteral("STOK %1").arg(s);
        return QStringLiteral("(SELECT DISTINCT %2.STOKKODU FROM STOK_URETICI_PARCA_NO %2 WHERE %3) %2X "
                              "JOIN STOK %1 ON %1.STOKKODU = %2X.STOKKODU")
            .arg(s, p, parcaKosulu(p, false));
    };
    // The chosen warehouse, a condition of the join of the warehouse row `t`.
    if (k.depo)
        m_liste.setParam(QStringLiteral("DEPO"), *k.depo);
    auto depo = [&](const QString& t) {
        return k.depo ? QStringLiteral(" AND %1.DEPONO = :DEPO").arg(t) : QString();
    };
    // The conditions on a stock `s` (part numbers `p`); which ones are there
    // depends only on which fields are filled.
    auto kosullar = [&](const QString& s, const QString& p) {
        QString w = metin(k.kod, s + QStringLiteral(".ARA_KOD"), "KOD", KodUzunlugu)
                    + metin(k.ad, s + QStringLiteral(".ARA_AD"), "AD", AdUzunlugu);
        // The lookup goes by the stock's code alone: the part number's own
        // index beside it would be read whole for every stock.
        if (!parcaNo.isEmpty() && !parcaTablo)
            w += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_URETICI_PARCA_NO %1 WHERE %1.STOKKODU = %2.STOKKODU "
                                "AND %3)")
                     .arg(p, s, parcaKosulu(p, true));
        if (!k.barkod.isEmpty()) {
            // The whole scan or nothing: a scan longer than the column is no
            // item's, and its first characters may be another item's barcode.
            if (karakterSayisi(k.barkod) > BarkodUzunlugu) {
                w += QStringLiteral(" AND 1 = 0");
            } else {
                m_liste.setParam(QStringLiteral("BARKOD"), k.barkod);
                w += QStringLiteral(" AND %1.BARKODNO = :BARKOD").arg(s);
            }
        }
        if (k.grup) {
            m_liste.setParam(QStringLiteral("GRUP"), *k.grup);
            w += QStringLiteral(" AND %1.STOKGURUBU = :GRUP").arg(s);
        }
        if (k.uretici) {
            m_liste.setParam(QStringLiteral("URETICI"), *k.uretici);
            w += QStringLiteral(" AND %1.URETICIKODU = :URETICI").arg(s);
        }
        if (k.durum == StokAramaKriteri::Durum::Aktif)
            w += QStringLiteral(" AND %1.AKTIF = 1").arg(s);
        else if (k.durum == StokAramaKriteri::Durum::Pasif)
            w += QStringLiteral(" AND %1.AKTIF = 0").arg(s);
        return w;
    };

    // By the stock code alone, which the code's index gives in order: the
    // first rows are read without sorting every stock.
    const QString sirali = QStringLiteral(" ORDER BY S.STOKKODU");
    const QString bulunan =
        secim().arg(limit).arg(kaynak(QStringLiteral("S"), QStringLiteral("P")), depo(QStringLiteral("T")))
        + kosullar(QStringLiteral("S"), QStringLiteral("P")) + sirali;
    m_tabanSql.clear();
    if (!k.parcaNoEslesenler) {
        m_liste.setSql(bulunan);
        m_liste.open();
        return;
    }
    // "Getir": the first 5000 rows found (of any warehouse, in code order)
    // are walked once, into the work table numbered as they come; the list's
    // first branch is the first rows of them, the second the first rows in
    // code order of the stocks sharing a part number with any of them (their
    // part numbers, then every stock holding one, each once). Both branches
    // are keys alone (stock and warehouse); together they are joined to
    // their columns and names once, for the rows listed only, by code and
    // warehouse. A sharing stock exists (its part number's key) and is
    // listed in any state, so the second branch needs no stock row.
    m_tabanSql = QStringLiteral("INSERT INTO STOK_ARAMA_BULUNAN (STOKKODU, DEPONO) SELECT FIRST 5000 S.STOKKODU, T.DEPONO "
                                "FROM %1 LEFT JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = S.STOKKODU%2 "
                                "WHERE T.STOKKODU IS NOT NULL")
                     .arg(kaynak(QStringLiteral("S"), QStringLiteral("P")), depo(QStringLiteral("T")))
                 + kosullar(QStringLiteral("S"), QStringLiteral("P")) + sirali;
    const QString bulunanlar =
        QStringLiteral("SELECT FIRST %1 W.STOKKODU, W.DEPONO FROM STOK_ARAMA_BULUNAN W ORDER BY W.SIRA").arg(limit);
    const QString paylasanlar =
        QStringLiteral("SELECT FIRST %1 T.STOKKODU, T.DEPONO FROM "
                       "(SELECT DISTINCT PE.STOKKODU FROM STOK_URETICI_PARCA_NO PE "
                       "JOIN (SELECT DISTINCT PB.PARCA_NO FROM STOK_ARAMA_BULUNAN W "
                       "JOIN STOK_URETICI_PARCA_NO PB ON PB.STOKKODU = W.STOKKODU) PX ON PX.PARCA_NO = PE.PARCA_NO) E "
                       "JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = E.STOKKODU%2 ORDER BY T.STOKKODU")
            .arg(limit)
            .arg(depo(QStringLiteral("T")));
    m_liste.setSql(QStringLiteral("SELECT ") + QLatin1String(Sutunlar)
                   + QStringLiteral(" FROM (SELECT * FROM (%1) BU UNION SELECT * FROM (%2) PA) AN "
                                    "JOIN STOK S ON S.STOKKODU = AN.STOKKODU "
                                    "JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = AN.STOKKODU AND T.DEPONO = AN.DEPONO ")
                         .arg(bulunanlar, paylasanlar)
                   + QLatin1String(AdBaglari) + QStringLiteral(" ORDER BY S.STOKKODU, T.DEPONO"));
    // The work table's rows last as long as this transaction: filled, read
    // whole into the list, gone at the commit.
    Transaction tr(m_liste.database());
    m_liste.execWithParams(m_tabanSql);
    m_liste.open();
    tr.commit();
}

std::optional<int> StokArama::baslangicDeposu(const QString& aramaDepo) const
{
    bool ok = false;
    int n = aramaDepo.trimmed().toInt(&ok);
    if (ok)
        return n;
    n = m_kural.kendiDepo.trimmed().toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

SecilenStok StokArama::satir() const
{
    const Dataset& l = m_liste;
    SecilenStok s;
    s.STOKKODU = l.text(QStringLiteral("STOKKODU"));
    s.STOKAD = l.text(QStringLiteral("STOKAD"));
    s.SATISFIYATI = l.decimal(QStringLiteral("SATISFIYATI1"));
    s.ZORUNLUMIKTAR = tam(l.value(QStringLiteral("ZORUNLUMIKTAR")));
    s.MIKTAR = tam(l.value(QStringLiteral("MIKTAR")));
    s.BIRIM = l.value(QStringLiteral("BIRIM")).toInt();
    s.KDVORAN = tam(l.value(QStringLiteral("KDVORAN")));
    s.KDVDAHIL = l.value(QStringLiteral("KDVDAHIL")).toInt();
    if (!l.isNull(QStringLiteral("DEPONO")))
        s.DEPONO = l.value(QStringLiteral("DEPONO")).toInt();
    s.PARABIRIMI = l.value(QStringLiteral("PARABIRIMI")).toInt();
    s.SATISISKONTOSU = l.decimal(QStringLiteral("SATISISKONTOSU"));
    s.ALISISKONTOSU = l.decimal(QStringLiteral("ALISISKONTOSU"));
    s.ALISFIYATI = l.decimal(QStringLiteral("ALISFIYATI"));
    s.EKSIYE_DUSMESIN = l.value(QStringLiteral("EKSIYE_DUSMESIN")).toInt();
    s.birimAdi = l.text(QStringLiteral("BIRIMADI"));
    s.paraBirimiAdi = l.text(QStringLiteral("KURADI"));
    return s;
}

std::variant<std::monostate, SecilenStok, StokArama::Red> StokArama::sec() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::monostate{};
    if (auto red = depoEngeli())
        return *red;
    return satir();
}

std::optional<StokArama::Red> StokArama::depoEngeli() const
{
    if (m_kural.digerDepolar != 1)
        return std::nullopt;
    bool ok = false;
    const int own = m_kural.kendiDepo.trimmed().toInt(&ok);
    // A user bound to his own warehouse but given none may choose nothing
    // outside it either: there is no warehouse he is allowed.
    if (ok && own == m_liste.value(QStringLiteral("DEPONO")).toInt())
        return std::nullopt;
    return Red{QStringLiteral("Yetki Aşımı"),
               QStringLiteral("Kullanıcını kendi deposundan farklı depolarda işlem yapma yetkisi yok!.")};
}

std::variant<std::vector<SecilenStok>, StokArama::Red> StokArama::topluSec(const std::vector<int>& satirlar)
{
    std::vector<SecilenStok> out;
    out.reserve(satirlar.size());
    for (int row : satirlar) {
        m_liste.setRecNo(row);
        if (auto red = depoEngeli())
            return *red;
        out.push_back(satir());
    }
    return out;
}

StokAramaKriteri StokArama::varsayilanKriter(const QSqlDatabase& db)
{
    StokAramaKriteri k;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 STOK_LISTE_ADET, STOK_ARAMA_TIPI FROM FIRMA"));
    if (q.next()) {
        k.limit = q.value(0).toInt() > 0 ? q.value(0).toInt() : 100;
        k.heryerde = q.value(1).toInt() == 1;
    }
    return k;
}

DepoKurali StokArama::depoKurali(const QSqlDatabase& db, const QString& kullanici)
{
    DepoKurali r;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT DEPO, DIGER_DEPOLAR_ISLEM FROM USERS WHERE USERNAME = ?"),
                           {storedUserName(kullanici)});
    if (q.next()) {
        r.kendiDepo = q.value(0).isNull() ? QString() : q.value(0).toString();
        r.digerDepolar = q.value(1).toInt();
    }
    return r;
}

int StokArama::baslangicAlani(const QSqlDatabase& db, const QString& kullanici)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKARAMA FROM USERS WHERE USERNAME = ?"),
                           {storedUserName(kullanici)});
    const int v = q.next() ? q.value(0).toInt() : 0;
    return v >= 0 && v <= 3 ? v : 0;
}

} // namespace darvo::stock
