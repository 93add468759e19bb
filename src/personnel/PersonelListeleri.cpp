/*
 * Builds and opens the read-only queries behind the sales, general movement and employee lists,
 * and computes their totals. The condition helpers append SQL text and bind the matching
 * parameters on the dataset in the same step, so old parameters must be cleared before they run. A
 * list and its totals share these helpers, which keeps both on the same rows. For the movement and
 * employee lists a positive pencere loads the rows in windows by key, while zero or less opens the
 * whole list.
 */
#include "personnel/PersonelListeleri.h"

#include "core/TurkceMetin.h"
#include "db/KeysetWindows.h"
#include "db/SqlKosulu.h"

#include <stdexcept>

namespace darvo::personnel {

namespace {

// Matches a typed beginning without regard to case: " şof " is trimmed and raised to "ŞOF", which
// finds "Şoför". The column is raised by TR_BUYUK in the database and the value by trBuyuk here,
// so the two must agree on Turkish letters. STARTING WITH takes % and _ literally. A blank value
// adds no condition.
void onekKosulu(Dataset& ds, QString& sql, const QString& kolon, const QString& param, const QString& deger)
{
    if (deger.trimmed().isEmpty())
        return;
    sql += QStringLiteral(" AND TR_BUYUK(%1) STARTING WITH :%2").arg(kolon, param);
    ds.setParam(param, ilkKarakterler(trBuyuk(deger.trimmed()), 250));
}

// The employee, the duty typed as a prefix and the two codes: the movement
// list (the employee code of alias H) and the employee list (P) alike.
void personelKosullari(Dataset& ds, QString& sql, const QString& kodAlias, const PersonelSuzgeci& f)
{
    // The code is compared whole, unlike the duty. The conditions after it name P directly, so a
    // query using this helper must have PERSONEL under that alias even when kodAlias is H.
    if (!f.personelKodu.isEmpty()) {
        sql += QStringLiteral(" AND %1.PERSONELKODU = :KOD").arg(kodAlias);
        ds.setParam(QStringLiteral("KOD"), f.personelKodu);
    }
    onekKosulu(ds, sql, QStringLiteral("P.GOREVI"), QStringLiteral("GOREVI"), f.gorevi);
    if (!f.kod1.isEmpty()) {
        sql += QStringLiteral(" AND P.KOD1 = :KOD1");
        ds.setParam(QStringLiteral("KOD1"), f.kod1);
    }
    if (!f.kod2.isEmpty()) {
        sql += QStringLiteral(" AND P.KOD2 = :KOD2");
        ds.setParam(QStringLiteral("KOD2"), f.kod2);
    }
}

} // namespace

// The LEFT JOINs keep a sale whose stock card, unit, customer or centre is missing. TUTAR comes
// back NULL in every row; the amount has to be taken from satisTutari.
void PersonelListeleri::satislariListele(Dataset& ds, const QString& personelKodu, const SatisFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT S.TARIH, S.BELGENO, S.ISLEMTURU, S.STOKKODU, ST.STOKAD, S.BIRIM, B.BIRIMADI, S.FIYAT, S.MIKTAR, "
        "S.CARIKOD, C.ADISOYADI AS CARIADI, S.PARAKUR, S.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, S.INDEXNO, "
        // The amount's place in the row; satisTutari() computes it exactly,
        // where the engine's 64-bit product of three scaled numbers could
        // overflow.
        "CAST(NULL AS NUMERIC(18, 2)) AS TUTAR "
        "FROM PERSONEL_SATIS S LEFT JOIN STOK ST ON ST.STOKKODU = S.STOKKODU "
        "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
        "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = S.CARIKOD "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = S.S_MERKEZI");
    // The employee condition is added unconditionally, so whereIle has something to open the WHERE
    // with and the centre's condition can be appended after it.
    SqlKosulu k;
    k.ekle(QStringLiteral("S.PERSONELKODU = :KOD"));
    k.deger(QStringLiteral("KOD"), personelKodu);
    if (f.tarihSiniri)
        k.gunler(QStringLiteral("S.TARIH"), f.baslangic, f.bitis, QString());
    sql += k.whereIle();
    ds.close();
    // Must come before bagla and merkezKosulu, which both bind on ds; clearing later would drop
    // their values while the SQL still names them.
    ds.clearParams();
    k.bagla(ds);
    sql += treasury::merkezKosulu(ds, QStringLiteral("S"), f.merkez);
    sql += QStringLiteral(" ORDER BY S.TARIH, S.INDEXNO");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

// Price × quantity × rate, rounded once at the end: 0.333 × 10 × 2 gives 6.66. A NULL rate counts
// as 1, but a stored rate of 0 makes the amount 0.
Decimal PersonelListeleri::satisTutari(const Dataset& ds, int row)
{
    const Decimal fiyat = Decimal::fromVariant(ds.valueAt(row, ds.fieldIndex(QStringLiteral("FIYAT"))));
    const Decimal miktar = Decimal::fromVariant(ds.valueAt(row, ds.fieldIndex(QStringLiteral("MIKTAR"))));
    const QVariant kur = ds.valueAt(row, ds.fieldIndex(QStringLiteral("PARAKUR")));
    const Decimal k = kur.isNull() ? Decimal(1) : Decimal::fromVariant(kur);
    return (fiyat * miktar * k).round(2);
}

// Adds the amounts already rounded per row, so the total agrees with the rows shown: two rows of
// 0.334 give 0.33 + 0.33 = 0.66, not 0.67. A dataset that is not open gives the empty total.
SatisToplami PersonelListeleri::satisToplami(const Dataset& ds)
{
    SatisToplami t;
    if (!ds.isActive())
        return t;
    for (int r = 0; r < ds.recordCount(); ++r)
        t.tutar += satisTutari(ds, r);
    t.satir = ds.recordCount();
    return t;
}

QString PersonelListeleri::satisIslemMetni(const QVariant& islemTuru)
{
    if (islemTuru.isNull())
        return {};
    switch (islemTuru.toInt()) {
    case 1: return QStringLiteral("Fatura");
    case 2: return QStringLiteral("Stok Fişi");
    default: return {};
    }
}

namespace {

// Used by both the full statement and the window reads, so the two return the same fields. The
// trailing blank separates the list from the FROM that follows it.
const QString kGenelSutunlar = QStringLiteral(
    "H.TARIHSAAT, H.PERSONELKODU, P.ADISOYADI, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, H.BORC, "
    "H.ALACAK, H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, H.INDEXNO ");
// Ends inside a WHERE, so that further conditions can be appended with AND.
const QString kGenelKaynak = QStringLiteral(
    // The movements lead: the list walks their date index. A movement
    // whose code has no card is not listed.
    "FROM PERSONEL_HAREKET H LEFT JOIN PERSONEL P ON P.PERSONELKODU = H.PERSONELKODU "
    "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI WHERE P.PERSONELKODU IS NOT NULL");

// The conditions of tab 4 on the movements themselves (kinds, directions,
// period, centre), bound on `ds`. The kind groups are kept off the kind's
// index: they take most of the table, and the list walks the date.
QString genelHareketKosulu(Dataset& ds, const GenelHareketFiltresi& f)
{
    QString sql = treasury::islemAralikKosulu(ds, f.gruplar.araliklar(), QStringLiteral("H.ISLEMKODU + 0"));
    sql += treasury::yonKosulu(f.devir, f.giris, f.cikis);
    sql += treasury::donemKosulu(ds, f);
    sql += treasury::merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    return sql;
}

} // namespace

void PersonelListeleri::genelHareketleriListele(Dataset& ds, const GenelHareketFiltresi& f, int pencere)
{
    // Closing and clearing come first because the condition helpers below bind their parameters on
    // ds while they build the text.
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul = genelHareketKosulu(ds, f);
    personelKosullari(ds, kosul, QStringLiteral("H"), f);
    // One employee: the employee's index gives the same order.
    const bool birPersonel = !f.personelKodu.isEmpty();
    const QString ileri = QStringLiteral(" ORDER BY ") + (birPersonel ? QStringLiteral("H.PERSONELKODU, ") : QString())
                          + QStringLiteral("H.TARIHSAAT, H.INDEXNO");
    ds.setSql(QStringLiteral("SELECT ") + kGenelSutunlar + kGenelKaynak + kosul + ileri);
    // Window settings left on ds by an earlier call are removed, or the full list would still be
    // read in pieces.
    if (pencere <= 0) {
        ds.setWindow(0);
        ds.setWindowSource({});
        ds.open();
        return;
    }
    // This order, the ORDER BY above and the keyset order must stay the same. INDEXNO settles
    // ties: without it, movements sharing a time could be skipped or repeated where two windows
    // meet.
    ds.setOrderBy(QStringLiteral("TARIHSAAT, INDEXNO"));
    ds.setWindow(pencere);
    // Forwards the rows after the edge row (later, or as late with a larger
    // key), backwards those before it.
    ds.setWindowSource(keysetWindows(
        {.columns = kGenelSutunlar,
         .from = kGenelKaynak + kosul,
         .prefix = birPersonel ? QStringList{QStringLiteral("H.PERSONELKODU")} : QStringList{},
         .order = {{QStringLiteral("TARIHSAAT"), QStringLiteral("H.TARIHSAAT")},
                   {QStringLiteral("INDEXNO"), QStringLiteral("H.INDEXNO")}}}));
    ds.open();
}

// Works on a dataset of its own, so the list's rows, position and parameters stay as they are, and
// the totals cover the whole filter rather than the loaded window.
treasury::HareketToplamlari PersonelListeleri::genelHareketToplami(const QSqlDatabase& db,
                                                                   const GenelHareketFiltresi& f)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    const QString hareket = genelHareketKosulu(ds, f);
    QString sql;
    // An empty text means that no kind, direction, period or centre restricts the movements. The
    // employee conditions then use alias P, as this query has no H. Both branches return count,
    // debit and credit in the same order for sayiVeToplamlar.
    if (hareket.isEmpty()) {
        // Every movement of the employees chosen: their cards keep the sums
        // and the number.
        sql = QStringLiteral("SELECT SUM(P.HAREKET_SAYISI), SUM(P.TOPLAMBORC), SUM(P.TOPLAMALACAK) FROM PERSONEL P "
                             "WHERE P.PERSONELKODU IS NOT NULL");
        personelKosullari(ds, sql, QStringLiteral("P"), f);
    } else {
        // The inner JOIN leaves out movements without a card, as the list does, and 1 = 1 gives
        // the appended AND conditions something to follow.
        sql = QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM PERSONEL_HAREKET H "
                             "JOIN PERSONEL P ON P.PERSONELKODU = H.PERSONELKODU WHERE 1 = 1")
              + hareket;
        personelKosullari(ds, sql, QStringLiteral("H"), f);
    }
    ds.setSql(sql);
    return treasury::sayiVeToplamlar(ds);
}

namespace {

// Carries the FROM and the opening of the WHERE along with the columns, so it can follow either
// SELECT or SELECT FIRST and be extended with AND.
const QString kListeSutunlari = QStringLiteral(
    "P.PERSONELKODU, P.ADISOYADI, P.GOREVI, P.MOBIL, P.EVTEL, P.IS_BAS_TARIHI, P.IS_AYRILMA_TARIHI, "
    "P.MAAS, P.TOPLAMBORC, P.TOPLAMALACAK, P.BAKIYE FROM PERSONEL P WHERE P.PERSONELKODU IS NOT NULL");

// The conditions of tab 5, bound on `ds`.
QString listeKosulu(Dataset& ds, const PersonelListeFiltresi& f)
{
    QString sql;
    personelKosullari(ds, sql, QStringLiteral("P"), f);
    sql += treasury::aktiflikKosulu(QStringLiteral("P"), f.durum);
    return sql;
}

} // namespace

void PersonelListeleri::listele(Dataset& ds, const PersonelListeFiltresi& f, int pencere)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    const QString kosul = listeKosulu(ds, f);
    ds.setSql(QStringLiteral("SELECT ") + kListeSutunlari + kosul + QStringLiteral(" ORDER BY P.PERSONELKODU"));
    if (pencere <= 0) {
        ds.setWindow(0);
        ds.setWindowSource({});
        ds.open();
        return;
    }
    ds.setOrderBy(QStringLiteral("PERSONELKODU"));
    ds.setWindow(pencere);
    // Captures kosul by value because the function runs again after listele has returned. The
    // statement adds values for KK and PENCERE only; the parameters named in kosul are those bound
    // on ds above.
    ds.setWindowSource([kosul](const Dataset&, const Dataset::WindowRead& r) {
        if (r.find)
            throw std::logic_error("the employee list finds no rows");
        Dataset::WindowStatement st;
        st.sql = QStringLiteral("SELECT FIRST (:PENCERE) ") + kListeSutunlari + kosul;
        if (r.edge) {
            // Going forward past "PER-0020" reads codes > "PER-0020" in rising order; going
            // backward reads codes < it in falling order, so that FIRST takes the rows nearest the
            // edge. An inclusive read keeps the edge row itself. Without an edge the read starts
            // at the list's first or last code.
            st.sql += QStringLiteral(" AND P.PERSONELKODU")
                      + (r.forward ? (r.inclusive ? QStringLiteral(" >= ") : QStringLiteral(" > "))
                                   : (r.inclusive ? QStringLiteral(" <= ") : QStringLiteral(" < ")))
                      + QStringLiteral(":KK");
            st.values.insert(QStringLiteral("KK"), r.edge->value(QStringLiteral("PERSONELKODU")));
        }
        // Backwards the few employees are sorted: no descending index.
        st.sql += r.forward ? QStringLiteral(" ORDER BY P.PERSONELKODU") : QStringLiteral(" ORDER BY P.PERSONELKODU DESC");
        st.values.insert(QStringLiteral("PENCERE"), r.rows);
        return st;
    });
    ds.open();
}

// Counts cards, one per employee, under the same conditions as the list, status included.
// listeKosulu binds its values on ds while the statement text is being put together, so it must be
// given this same dataset.
treasury::HareketToplamlari PersonelListeleri::listeToplami(const QSqlDatabase& db, const PersonelListeFiltresi& f)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT COUNT(*), SUM(P.TOPLAMBORC), SUM(P.TOPLAMALACAK) FROM PERSONEL P "
                             "WHERE P.PERSONELKODU IS NOT NULL")
              + listeKosulu(ds, f));
    return treasury::sayiVeToplamlar(ds);
}

} // namespace darvo::personnel
