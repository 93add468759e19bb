/*
 * Holds the SQL behind the recipe card. The list, run and work-order pages each turn a filter into
 * an SqlKosulu, which carries condition text and bound values together, and hand it to
 * fisListesiniAc with their columns and order. The copy and the closing functions work straight on
 * the recipe tables, whose raw material, overhead and product rows point to their recipe through
 * LINEINDEX. ReceteKartVerisi ties those three tables to the current recipe as detail datasets, so
 * moving the recipe decides which rows they show.
 */
#include "production/ReceteKarti.h"

#include "core/Lookups.h"
#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "document/FisListesi.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::production {

// Each filter field that is set adds one condition and, where it has a value, the parameter of the
// same name; an empty filter leaves no condition and so lists passive recipes too. The code "rec"
// becomes ARA_KOD STARTING WITH :KOD with "REC" bound.
SqlKosulu receteListeKosulu(const ReceteListeFiltresi& f)
{
    SqlKosulu k;
    // ARA_KOD and ARA_AD hold the code and name upper-cased the Turkish way.
    if (!f.kod.trimmed().isEmpty()) {
        k.ekle(QStringLiteral("ARA_KOD STARTING WITH :KOD"));
        k.deger(QStringLiteral("KOD"), trBuyuk(f.kod.trimmed()));
    }
    if (!f.ad.trimmed().isEmpty()) {
        k.ekle(QStringLiteral("ARA_AD STARTING WITH :AD"));
        k.deger(QStringLiteral("AD"), trBuyuk(f.ad.trimmed()));
    }
    // Group and type are optionals, so a key of 0 is still a condition and only an unset field
    // means any group or type.
    if (f.grup) {
        k.ekle(QStringLiteral("URETIM_GURUBU = :GRUP"));
        k.deger(QStringLiteral("GRUP"), *f.grup);
    }
    if (f.tip) {
        k.ekle(QStringLiteral("URETIM_TIPI = :TIP"));
        k.deger(QStringLiteral("TIP"), *f.tip);
    }
    if (f.durum != ReceteListeFiltresi::Durum::Hepsi)
        k.ekle(f.durum == ReceteListeFiltresi::Durum::Aktif ? QStringLiteral("AKTIF = 1")
                                                            : QStringLiteral("AKTIF = 0"));
    return k;
}

void receteListesiniAc(Dataset& ds, const ReceteListeFiltresi& f)
{
    fisListesiniAc(ds,
                   QStringLiteral("INDEXNO, RECETEKODU, RECETEADI, ACIKLAMA, URETIM_ADET, TARIH, MALIYETTURU, "
                                  "SON_URETIM_MALIYET, SON_URETIM_TARIHI"),
                   QStringLiteral("STOK_URETIM_RECETESI"), receteListeKosulu(f), QStringLiteral("RECETEKODU"));
}

QString urunHammaddeAyniMetni() { return QStringLiteral("Stok Kalemi ile Ürün aynı olamaz."); }

// The table asked is the opposite of the role wanted: a future product is looked up among the raw
// materials, a future raw material among the products. The caller has to ask before the row is
// stored, as nothing is locked or written here.
bool urunHammaddeCakisir(const QSqlDatabase& db, qint64 receteNo, const QString& stokKodu, bool urunOlarak)
{
    const QString tablo = urunOlarak ? QStringLiteral("STOK_URETIM_RECETESI_STOK")
                                     : QStringLiteral("STOK_URETIM_RECETESI_URUN");
    // The table name can't be a bound value; it is joined in from the two literals above, while
    // the recipe key and stock code are bound.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COUNT(*) FROM ") + tablo
                               + QStringLiteral(" WHERE LINEINDEX = ? AND STOKKODU = ?"),
                           {receteNo, stokKodu.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

qint64 receteKopyala(const QSqlDatabase& db, qint64 kaynakNo, const QString& yeniKod, const QString& yeniAd)
{
    Transaction tr(db);
    // The key is drawn before the header is inserted because the three detail copies below need it
    // as their LINEINDEX.
    QSqlQuery n = runQuery(db, QStringLiteral("SELECT NEXT VALUE FOR GEN_STOK_URETIM_RECETESI_ID FROM RDB$DATABASE"));
    n.next();
    const qint64 yeniNo = n.value(0).toLongLong();
    // The parameters stand in a select list, where Firebird can't infer their type, hence the
    // casts. The name is cut to the 40 characters of its cast; the code is passed whole, since a
    // shortened code would be a different one.
    QSqlQuery b = runQuery(db,
                           QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI, TARIH, "
                                          "OZELKOD, ACIKLAMA, MALIYETTURU, URETIM_TIPI, URETIM_GURUBU, KDV_EKLE, "
                                          "AKTIF, SON_URETIM_MALIYET) "
                                          "SELECT CAST(? AS BIGINT), CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(40)), "
                                          "TARIH, OZELKOD, ACIKLAMA, MALIYETTURU, URETIM_TIPI, "
                                          "URETIM_GURUBU, KDV_EKLE, AKTIF, SON_URETIM_MALIYET "
                                          "FROM STOK_URETIM_RECETESI WHERE INDEXNO = ?"),
                           {yeniNo, yeniKod, yeniAd.left(40), kaynakNo});
    if (b.numRowsAffected() != 1)
        return 0; // no such recipe: the transaction rolls back
    // The rows are read in INDEXNO order, the order the card's detail grids sort by, so that keys
    // given in turn to the new rows keep the sequence of the source recipe. The product and
    // overhead copies do the same.
    runQuery(db,
             QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO, ACIKLAMA, "
                            "FIYAT, STOKKODU_TMP, MIKTAR_TMP) "
                            "SELECT CAST(? AS BIGINT), STOKKODU, MIKTAR, DEPO, ACIKLAMA, FIYAT, "
                            "STOKKODU_TMP, MIKTAR_TMP FROM STOK_URETIM_RECETESI_STOK WHERE LINEINDEX = ? "
                            "ORDER BY INDEXNO"),
             {yeniNo, kaynakNo});
    runQuery(db,
             QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO, ACIKLAMA, "
                            "FIYAT, MALIYET_ORANI, PARABIRIMI, STOKKODU_TMP, MIKTAR_TMP) "
                            "SELECT CAST(? AS BIGINT), STOKKODU, "
                            "MIKTAR, DEPO, ACIKLAMA, FIYAT, MALIYET_ORANI, PARABIRIMI, STOKKODU_TMP, MIKTAR_TMP "
                            "FROM STOK_URETIM_RECETESI_URUN WHERE LINEINDEX = ? ORDER BY INDEXNO"),
             {yeniNo, kaynakNo});
    runQuery(db,
             QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR, GIDERKODU_TMP, "
                            "TUTAR_TMP) SELECT CAST(? AS BIGINT), GIDERKODU, TUTAR, GIDERKODU_TMP, TUTAR_TMP "
                            "FROM STOK_URETIM_RECETESI_GIDER WHERE LINEINDEX = ? ORDER BY INDEXNO"),
             {yeniNo, kaynakNo});
    // Until this point nothing is kept: a failure in any of the detail inserts also takes back the
    // header, so a half-copied recipe can't remain.
    tr.commit();
    return yeniNo;
}

namespace {

struct ReceteSayilari {
    int stok = 0;
    int gider = 0;
    int urun = 0;
};

ReceteSayilari receteSayilari(const QSqlDatabase& db, qint64 receteNo)
{
    // RDB$DATABASE holds a single row, so the three counts come back together in one row and one
    // round trip; the recipe number is bound once for each subquery.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT "
                                          "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_STOK WHERE LINEINDEX = ?), "
                                          "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_GIDER WHERE LINEINDEX = ?), "
                                          "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_URUN WHERE LINEINDEX = ?) "
                                          "FROM RDB$DATABASE"),
                           {receteNo, receteNo, receteNo});
    ReceteSayilari s;
    if (q.next()) {
        s.stok = q.value(0).toInt();
        s.gider = q.value(1).toInt();
        s.urun = q.value(2).toInt();
    }
    return s;
}

} // namespace

// Products alone don't make a recipe worth asking about. Counts of 0 raw materials, 0 overheads
// and 3 products give Kapat; 2, 0 and 0 give UrunYok; 2, 0 and 1 give Sor.
KapanisKarari kapanisKarari(const QSqlDatabase& db, qint64 receteNo)
{
    const ReceteSayilari s = receteSayilari(db, receteNo);
    if (s.stok == 0 && s.gider == 0)
        return KapanisKarari::Kapat;
    return s.urun > 0 ? KapanisKarari::Sor : KapanisKarari::UrunYok;
}

bool bosReceteyiSil(const QSqlDatabase& db, qint64 receteNo)
{
    // One statement: a row added meanwhile keeps the recipe.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("DELETE FROM STOK_URETIM_RECETESI R WHERE R.INDEXNO = ? "
                                          "AND NOT EXISTS (SELECT 1 FROM STOK_URETIM_RECETESI_STOK S "
                                          "                 WHERE S.LINEINDEX = R.INDEXNO) "
                                          "AND NOT EXISTS (SELECT 1 FROM STOK_URETIM_RECETESI_GIDER G "
                                          "                 WHERE G.LINEINDEX = R.INDEXNO)"),
                           {receteNo});
    // False covers two cases: the recipe has raw materials or overheads, or there is no recipe
    // with that key.
    return q.numRowsAffected() > 0;
}

namespace {

// The run list and its total share this condition, so the total covers exactly the lines listed
// for the same filter. A change here moves both. The aliases H (line) and F (slip) are those of
// hareketKaynagi.
SqlKosulu hareketKosulu(const ReceteHareketFiltresi& f)
{
    SqlKosulu k;
    k.ekle(QStringLiteral("H.RECETEKODU = :KOD"));
    k.deger(QStringLiteral("KOD"), f.receteKodu);
    if (f.tarihSiniri)
        k.gunler(QStringLiteral("F.TARIH"), f.baslangic, f.bitis, QString());
    return k;
}

const QString hareketKaynagi =
    QStringLiteral("STOK_URETIM_FISI_HAREKET H JOIN STOK_URETIM_FISI F ON F.INDEXNO = H.LINEINDEXNO");

} // namespace

// A line without a unit price gets the amount 0 instead of null: 3 at 2.5 shows 7.5000, 3 with no
// price shows 0. The LEFT JOIN keeps lines whose slip names no known person, and PERSONEL then
// shows the stored code in place of a name.
void receteHareketleriniAc(Dataset& ds, const ReceteHareketFiltresi& f)
{
    fisListesiniAc(ds,
                   QStringLiteral("F.TARIH, F.FISNO, H.ACIKLAMA, H.MIKTAR, H.BIRIM_FIYATI, "
                                  "CAST(H.MIKTAR * COALESCE(H.BIRIM_FIYATI, 0) AS NUMERIC(18, 4)) AS GENEL_TUTAR, "
                                  "H.MALIYET_TIPI, COALESCE(P.ADISOYADI, F.PERSONEL) AS PERSONEL, H.INDEXNO"),
                   hareketKaynagi + QStringLiteral(" LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONEL"),
                   hareketKosulu(f), QStringLiteral("F.TARIH, F.FISNO, H.INDEXNO"));
}

// Adds up in the database instead of walking the list, so the list need not be open. SAYI counts
// lines: a slip that uses the recipe on two lines adds 2.
ReceteHareketToplami receteHareketToplami(const QSqlDatabase& db, const ReceteHareketFiltresi& f)
{
    const SqlKosulu k = hareketKosulu(f);
    Dataset ds(db);
    ds.setReadOnly(true);
    // An aggregate without GROUP BY returns one row even when no line passes; SUM is then null,
    // and COALESCE makes it 0.
    ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, COALESCE(SUM(H.MIKTAR), 0) AS MIKTAR, "
                             "COALESCE(SUM(H.MIKTAR * COALESCE(H.BIRIM_FIYATI, 0)), 0) AS TUTAR")
              + QStringLiteral(" FROM ") + hareketKaynagi + k.whereIle());
    k.bagla(ds);
    ds.open();
    ReceteHareketToplami t;
    if (!ds.isEmpty()) {
        t.fisSayisi = ds.valueAt(0, 0).toInt();
        t.miktar = Decimal::fromVariant(ds.valueAt(0, 1));
        t.tutar = Decimal::fromVariant(ds.valueAt(0, 2));
    }
    return t;
}

// The recipe, the date limits and the status group must all hold, while inside the status group
// one match is enough. For an ordered quantity of 10, produced 0 counts as waiting, pending 0 as
// completed, and produced 4 with pending 6 as partial.
void receteIsEmirleriniAc(Dataset& ds, const ReceteIsEmriFiltresi& f)
{
    SqlKosulu k;
    // Lines with no quantity stay out whichever boxes are ticked.
    k.ekle(QStringLiteral("H.RECETEKODU = :KOD AND H.MIKTAR > 0"));
    k.deger(QStringLiteral("KOD"), f.receteKodu);
    if (f.fisTarihiSiniri)
        k.gunler(QStringLiteral("E.TARIH"), f.fisBaslangic, f.fisBitis, QStringLiteral("F"));
    // Both date limits can be active in one query, so each passes its own mark, F or U, to keep
    // them apart.
    if (f.uretimTarihiSiniri)
        k.gunler(QStringLiteral("E.URETIM_TARIHI"), f.uretimBaslangic, f.uretimBitis, QStringLiteral("U"));
    QStringList durum;
    if (f.bekleyenler)
        durum << QStringLiteral("H.URETILEN_MIKTAR = 0");
    if (f.tamamlananlar)
        durum << QStringLiteral("H.BEKLEYEN_MIKTAR = 0");
    if (f.kismiler)
        durum << QStringLiteral("(H.URETILEN_MIKTAR > 0 AND H.BEKLEYEN_MIKTAR > 0)");
    // With no box ticked the condition is left out altogether, which lets every status through.
    if (!durum.isEmpty())
        k.ekle(SqlKosulu::yaDa(durum));
    // The recipe is an inner join: a line shows only while its code exists in
    // STOK_URETIM_RECETESI.
    fisListesiniAc(ds,
                   QStringLiteral("E.FISNO, E.TARIH, H.ACIKLAMA, H.RECETEKODU, R.RECETEADI, H.MIKTAR, "
                                  "E.URETIM_TARIHI, H.URETILEN_MIKTAR, H.BEKLEYEN_MIKTAR, H.INDEXNO"),
                   QStringLiteral("STOK_URETIM_EMRI_FISI_HAREKET H "
                                  "JOIN STOK_URETIM_EMRI_FISI E ON E.INDEXNO = H.LINEINDEXNO "
                                  "JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = H.RECETEKODU"),
                   k, QStringLiteral("E.TARIH, E.FISNO, H.INDEXNO"));
}

// m_kendiRecetem is declared before m_recete, so it already exists when its pointer is taken here,
// and it is destroyed after the detail datasets that use it as master. A dataset passed in is only
// pointed to: its owner must keep it alive as long as this object.
ReceteKartVerisi::ReceteKartVerisi(const QSqlDatabase& db, Dataset* recete)
    : m_db(db), m_kendiRecetem(recete ? nullptr : std::make_unique<Dataset>(db)),
      m_recete(recete ? recete : m_kendiRecetem.get()), m_stok(db), m_gider(db), m_urun(db), m_liste(db),
      m_hareket(db), m_isEmri(db)
{
    // A passed dataset gets its table and order set here as well, replacing what the window may
    // have set.
    m_recete->setTable(QStringLiteral("STOK_URETIM_RECETESI"));
    m_recete->setOrderBy(QStringLiteral("RECETEKODU"));
    const struct {
        Dataset* ds;
        const char* tablo;
    } detaylar[] = {{&m_stok, "STOK_URETIM_RECETESI_STOK"},
                    {&m_gider, "STOK_URETIM_RECETESI_GIDER"},
                    {&m_urun, "STOK_URETIM_RECETESI_URUN"}};
    for (const auto& d : detaylar) {
        d.ds->setTable(QString::fromLatin1(d.tablo));
        d.ds->setOrderBy(QStringLiteral("INDEXNO"));
        // Links the detail's LINEINDEX to the INDEXNO of the current recipe.
        d.ds->setMaster(m_recete, {{QStringLiteral("LINEINDEX"), QStringLiteral("INDEXNO")}});
    }
}

// The recipe opens first because the details depend on its current row. The run and work-order
// datasets stay closed here; they need a filter with a recipe code and are opened through
// receteHareketleriniAc and receteIsEmirleriniAc.
void ReceteKartVerisi::open()
{
    m_recete->open();
    m_stok.open();
    m_gider.open();
    m_urun.open();
    receteListesiniAc(m_liste, {});
}

qint64 ReceteKartVerisi::receteNo() const
{
    return m_recete->isEmpty() ? 0 : m_recete->value(QStringLiteral("INDEXNO")).toLongLong();
}

QString ReceteKartVerisi::receteKodu() const
{
    return m_recete->isEmpty() ? QString() : m_recete->value(QStringLiteral("RECETEKODU")).toString().trimmed();
}

// The code is searched as given, neither trimmed nor upper-cased.
bool ReceteKartVerisi::receteyeGit(const QString& kod)
{
    return m_recete->locate({QStringLiteral("RECETEKODU")}, {kod});
}

namespace {

// Shared by the name lookups below: `sql` takes one parameter and yields the name in its first
// column. A blank code returns empty without a query; an unknown code or a null name gives empty
// too.
QString tekDeger(const QSqlDatabase& db, const QString& sql, const QString& deger)
{
    if (deger.trimmed().isEmpty())
        return {};
    QSqlQuery q = runQuery(db, sql, {deger.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

Choices ReceteKartVerisi::gruplar() const
{
    return readChoices(m_db, QStringLiteral("SELECT INDEXNO, GRUP FROM STOK_URETIM_GRUP ORDER BY GRUP"));
}

Choices ReceteKartVerisi::tipler() const
{
    return readChoices(m_db, QStringLiteral("SELECT INDEXNO, TIPI FROM STOK_URETIM_TIPI ORDER BY TIPI"));
}

QStringList ReceteKartVerisi::ozelKodlar() const
{
    QStringList l;
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT OZELKOD FROM STOK_URETIM_RECETESI_OZELKOD ORDER BY OZELKOD"));
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

QString ReceteKartVerisi::stokAdi(const QString& kod) const
{
    return tekDeger(m_db, QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), kod);
}

// Goes from the stock to its unit code and on to the unit's name; a stock whose unit code is not
// in STOK_BIRIMLER gives an empty text.
QString ReceteKartVerisi::birimAdi(const QString& stokKodu) const
{
    return tekDeger(m_db,
                    QStringLiteral("SELECT B.BIRIMADI FROM STOK S JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                                   "WHERE S.STOKKODU = ?"),
                    stokKodu);
}

QString ReceteKartVerisi::giderAdi(const QString& kod) const
{
    return tekDeger(m_db, QStringLiteral("SELECT GIDERAD FROM GIDER_BASLIK WHERE GIDERKODU = ?"), kod);
}

} // namespace darvo::production
