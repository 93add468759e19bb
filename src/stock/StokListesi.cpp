/*
 * Turns the stock list's criteria into a bound statement, reads it into a read-only dataset,
 * totals it and changes sales prices in bulk. sorgu() builds the statement in parts and ara()
 * opens it through ac(); once that succeeds, the statement and its criteria are kept in m_son and
 * m_kriter. The totals, the codes and the full reading are built from these, so they follow the
 * last successful search and not criteria edited since, and they come back empty before the first
 * one. The bulk price change takes its codes from the same search and writes them in one
 * transaction; the open list is not read again here.
 */
#include "stock/StokListesi.h"

#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "db/EngineErrors.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "stock/GenelStokHareket.h"

#include <QSet>
#include <stdexcept>
#include <QSqlQuery>

namespace darvo::stock {

namespace {

// Yok leaves the switch and gets the code column, so a list nobody has sorted still has a fixed
// order and can be read by windows.
QString siralamaAlani(StokSiralama s)
{
    switch (s) {
    case StokSiralama::Kod: return QStringLiteral("s.STOKKODU");
    case StokSiralama::Ad: return QStringLiteral("s.STOKAD");
    // The unit and the currency sort by their codes.
    case StokSiralama::Birim: return QStringLiteral("s.BIRIM");
    case StokSiralama::AlisFiyati: return QStringLiteral("s.ALISFIYATI");
    case StokSiralama::ParaBirimi: return QStringLiteral("s.PARABIRIMI");
    case StokSiralama::Yok: break;
    }
    return QStringLiteral("s.STOKKODU");
}

} // namespace

StokListesi::StokListesi(const QSqlDatabase& db) : m_db(db), m_liste(db)
{
    m_liste.setReadOnly(true);
}

// The parts stay separate because they are combined again later: secim is the columns and joins,
// kosul the WHERE, kaynak the smallest source with the same rows, sira the order. ac() builds its
// windows from the first three, toplamlar() and kodlar() start from kaynak.
StokListesi::Sorgu StokListesi::sorgu(const StokListeKriteri& k, StokSiralama siralama, bool azalan) const
{
    // The statement is the program's text; which conditions it has depends
    // only on which fields are filled (and how many names a comma list
    // holds), never on what they hold.
    Sorgu s;
    const bool depolu = k.depo.has_value();
    const QString miktar = depolu ? QStringLiteral("d.MIKTAR") : QStringLiteral("s.MIKTAR");
    // Without a warehouse the casts still supply DEPONO (-1) and DEPOADI (null), so the result has
    // the same columns in both forms and readers need not tell them apart.
    s.sql = QStringLiteral("SELECT %1 AS MIKTAR, s.STOKAD, %2 AS DEPONO, s.KDV, s.SATISFIYATI1, s.STOKKODU, "
                           "s.KDVDAHIL, s.ZORUNLUMIKTAR, s.MINMIKTAR, s.BIRIM, s.PARABIRIMI, s.SATISISKONTOSU, "
                           "s.ALISISKONTOSU, s.ALISFIYATI, s.MALIYETORT, s.TL_ALISFIYATI, r.ACIKLAMA, "
                           "b.BIRIMADI, p.KURADI, kt.KDVORAN, %3 AS DEPOADI FROM STOK s ")
                .arg(miktar, depolu ? QStringLiteral("d.DEPONO") : QStringLiteral("CAST(-1 AS SMALLINT)"),
                     depolu ? QStringLiteral("dp.DEPOADI") : QStringLiteral("CAST(NULL AS VARCHAR(15))"));
    // An inner join: items with no row for the warehouse drop out of the list. The text has its
    // own variable because kaynak needs the same join.
    const QString depoSatiri = QStringLiteral("JOIN STOK_DEPO_TOPLAM d ON d.STOKKODU = s.STOKKODU ");
    if (depolu)
        s.sql += depoSatiri;
    s.sql += QStringLiteral("LEFT JOIN STOK_RAF r ON r.INDEXNO = s.RAFNO "
                            "LEFT JOIN STOK_BIRIMLER b ON b.BIRIMKODU = s.BIRIM "
                            "LEFT JOIN KUR_BASLIK p ON p.KURNO = s.PARABIRIMI "
                            "LEFT JOIN KDVTIPLERI kt ON kt.KDVGRUP = s.KDV ");
    if (depolu)
        s.sql += QStringLiteral("LEFT JOIN STOK_DEPO dp ON dp.DEPONO = d.DEPONO ");
    // Taken before the WHERE is added, so the window reader can put its own conditions and order
    // behind it.
    s.secim = s.sql;
    // Starting with a condition lets each further one be added with a plain AND, even when no box
    // is filled.
    s.kosul = QStringLiteral("WHERE s.STOKKODU IS NOT NULL");

    auto kosul = [&](const QString& text) { s.kosul += QStringLiteral(" AND ") + text; };
    auto deger = [&](const char* name, const QVariant& v) { s.degerler.insert(QLatin1String(name), v); };

    // The ticked levels are joined with OR, so each tick widens the list, and with no tick the
    // quantity is not restricted. The first two together give (s.MIKTAR > 0 OR s.MIKTAR = 0).
    QStringList seviyeler;
    if (k.mevcut)
        seviyeler << miktar + QStringLiteral(" > 0");
    if (k.bitmis)
        seviyeler << miktar + QStringLiteral(" = 0");
    if (k.eksi)
        seviyeler << miktar + QStringLiteral(" < 0");
    // With a minimum of 5, a quantity of 3 or 5 matches but 0 does not; running out has its own
    // tick.
    if (k.minimum)
        seviyeler << QStringLiteral("(%1 > 0 AND %1 <= s.MINMIKTAR)").arg(miktar);
    if (!seviyeler.isEmpty())
        kosul(QLatin1Char('(') + seviyeler.join(QStringLiteral(" OR ")) + QLatin1Char(')'));

    // STARTING WITH can use an index on the column, while POSITION has to look into each value, so
    // searching anywhere in the text costs more on a large table.
    auto arama = [&](const QString& column, const char* param) {
        return k.heryerde ? QStringLiteral("POSITION(:%1 IN %2) > 0").arg(QLatin1String(param), column)
                          : QStringLiteral("%2 STARTING WITH :%1").arg(QLatin1String(param), column);
    };
    if (!k.kod.isEmpty()) {
        kosul(arama(QStringLiteral("s.ARA_KOD"), "KOD"));
        deger("KOD", ilkKarakterler(trBuyuk(k.kod), KodUzunlugu));
    }
    if (!k.ad.isEmpty()) {
        if (!k.ad.contains(QLatin1Char(','))) {
            kosul(arama(QStringLiteral("s.ARA_AD"), "AD"));
        } else {
            // "elma, armut" binds AD0 and AD1 to the trimmed, upper-cased names, each matched
            // whole by the IN. The undivided text is searched as well under AD, so a name that
            // itself contains a comma can still be found.
            QStringList adlar;
            int n = 0;
            for (const QString& parca : k.ad.split(QLatin1Char(','))) {
                const QString p = QStringLiteral("AD%1").arg(n++);
                adlar << QLatin1Char(':') + p;
                s.degerler.insert(p, ilkKarakterler(trBuyuk(parca.trimmed()), AdUzunlugu));
            }
            kosul(QStringLiteral("(s.ARA_AD IN (%1) OR %2)").arg(adlar.join(QStringLiteral(", ")),
                                                                  arama(QStringLiteral("s.ARA_AD"), "AD")));
        }
        // Bound for both branches, because the comma form also uses :AD beside its numbered
        // parameters.
        deger("AD", ilkKarakterler(trBuyuk(k.ad), AdUzunlugu));
    }
    if (!k.parcaNo.isEmpty()) {
        // A sub-select instead of a join, so an item with several matching part numbers is listed
        // once and counted once in the totals.
        kosul(QStringLiteral("s.STOKKODU IN (SELECT pn.STOKKODU FROM STOK_URETICI_PARCA_NO pn WHERE %1)")
                  .arg(arama(QStringLiteral("pn.PARCA_NO"), "PARCA")));
        // Unlike the code and the name, the part number is not upper-cased; it is compared in the
        // case it was typed.
        deger("PARCA", ilkKarakterler(k.parcaNo, ParcaNoUzunlugu));
    }
    if (depolu) {
        kosul(QStringLiteral("d.DEPONO = :DEPO"));
        deger("DEPO", *k.depo);
    }
    if (!k.barkod.isEmpty()) {
        // A barcode longer than the column is no item's.
        if (karakterSayisi(k.barkod) > BarkodUzunlugu) {
            // This condition empties the list. Cutting the barcode to the column's length, as is
            // done with the codes, could find a different item.
            kosul(QStringLiteral("1 = 0"));
        } else {
            kosul(QStringLiteral("s.BARKODNO = :BARKOD"));
            deger("BARKOD", k.barkod);
        }
    }
    // The test is whether a value was given, not whether it differs from zero, so 0 is searched
    // for like other numbers.
    auto esit = [&](const std::optional<int>& v, const char* column, const char* param) {
        if (v) {
            kosul(QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(param)));
            deger(param, *v);
        }
    };
    esit(k.uretici, "s.URETICIKODU", "URETICI");
    esit(k.grup, "s.STOKGURUBU", "GRUP");
    esit(k.paraBirimi, "s.PARABIRIMI", "PARABIRIMI");
    esit(k.stokTipi, "s.STOK_TIPI", "STOKTIPI");
    for (int i = 0; i < 4; ++i) {
        if (k.ozelKod[i].isEmpty())
            continue;
        // One name serves as column and parameter: i = 0 gives s.OZELKOD1 = :OZELKOD1.
        const QString p = QStringLiteral("OZELKOD%1").arg(i + 1);
        kosul(QStringLiteral("s.%1 = :%1").arg(p));
        s.degerler.insert(p, ilkKarakterler(k.ozelKod[i], OzelKodUzunlugu));
    }
    // Neither ticked lists active and passive items alike.
    if (k.aktif != k.pasif)
        kosul(k.aktif ? QStringLiteral("s.AKTIF = 1") : QStringLiteral("s.AKTIF = 0"));

    // The shelf, unit, currency and VAT joins are left out. They are outer joins on lookup keys
    // that no condition refers to, so with unique keys the same items remain and counting or
    // summing is cheaper. A new condition on one of those tables would need its join here as well.
    s.kaynak = QStringLiteral("FROM STOK s ") + (depolu ? depoSatiri : QString()) + s.kosul;
    s.sira = QStringLiteral(" ORDER BY ") + siralamaAlani(siralama);
    if (azalan)
        s.sira += QStringLiteral(" DESC");
    // In code order (the unique key) the list is read a window at a time
    // from the key's index; the other orders are read whole.
    s.pencereli = siralama == StokSiralama::Kod || siralama == StokSiralama::Yok;
    // The code settles ties, so items with the same price keep a fixed order. It stays ascending
    // even when the main column is descending.
    if (!s.pencereli)
        s.sira += QStringLiteral(", s.STOKKODU");
    s.azalan = azalan;
    s.sql = s.secim + s.kosul + s.sira;
    return s;
}

void StokListesi::ac(const Sorgu& s)
{
    // The values of the previous search go before the new ones are set, since the new statement
    // may not have those parameters.
    m_liste.close();
    m_liste.clearParams();
    m_liste.setSql(s.sql);
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        m_liste.setParam(it.key(), it.value());
    // The same dataset serves both ways of reading, so a window and source left by an earlier
    // search in code order must be taken off; otherwise a list sorted by price would be continued
    // by code.
    if (!s.pencereli) {
        m_liste.setWindow(0);
        m_liste.setWindowSource({});
        m_liste.open();
        return;
    }
    m_liste.setOrderBy(s.azalan ? QStringLiteral("STOKKODU DESC") : QStringLiteral("STOKKODU"));
    m_liste.setWindow(Pencere);
    // Cuts off the leading "SELECT " so that FIRST can follow the keyword. This relies on secim
    // beginning with exactly that text.
    const QString bas = QStringLiteral("SELECT FIRST (:PENCERE) ") + s.secim.mid(QStringLiteral("SELECT ").size());
    // The source runs again on later reads, after ac() has returned, so it holds copies of the
    // statement and its prefix and not references.
    m_liste.setWindowSource([s, bas](const Dataset&, const Dataset::WindowRead& r) {
        Dataset::WindowStatement st;
        // Codes are unique: the window after (or before) a row is the codes
        // past its code, in the list's direction.
        const bool geri = r.forward == s.azalan;
        // Looks up one code under the list's own conditions, so an item the search leaves out is
        // not found here either.
        if (r.find) {
            if (r.fields != QStringList{QStringLiteral("STOKKODU")})
                throw std::logic_error("the stock list finds its rows by code");
            st.sql = QStringLiteral("SELECT s.STOKKODU ") + s.kaynak + QStringLiteral(" AND s.STOKKODU = :BUL");
            st.values.insert(QStringLiteral("BUL"), r.values.value(0));
            return st;
        }
        st.sql = bas + s.kosul;
        // Without an edge the window starts at an end of the list. With one, an ascending list
        // read forward past B10 asks for codes > 'B10' ascending, and read backward for codes <
        // 'B10' descending; a descending list swaps the two. An inclusive read adds "=", so the
        // edge row itself comes along.
        if (r.edge) {
            st.sql += QStringLiteral(" AND s.STOKKODU ")
                + (geri ? QStringLiteral("<") : QStringLiteral(">")) + (r.inclusive ? QStringLiteral("= ") : QStringLiteral(" "))
                + QStringLiteral(":KENAR");
            st.values.insert(QStringLiteral("KENAR"), r.edge->value(QStringLiteral("STOKKODU")));
        }
        st.sql += geri ? QStringLiteral(" ORDER BY s.STOKKODU DESC") : QStringLiteral(" ORDER BY s.STOKKODU");
        // Only the window's own values are given here; those of the conditions were set on the
        // dataset above.
        st.values.insert(QStringLiteral("PENCERE"), r.rows);
        return st;
    });
    m_liste.open();
}

void StokListesi::ara(const StokListeKriteri& k, StokSiralama siralama)
{
    // The first click on a title sorts ascending, every further click on
    // the same title descending, until another title is clicked.
    const bool azalan = siralama != StokSiralama::Yok && siralama == m_sonSiralama;
    const Sorgu s = sorgu(k, siralama, azalan);
    try {
        ac(s);
    } catch (...) {
        // A refused statement leaves the list as it was.
        if (m_son)
            ac(*m_son);
        throw;
    }
    // Remembered only after the statement has opened, so a refused search changes neither the
    // totals nor the direction of the next click.
    m_son = s;
    m_kriter = k;
    // A search without a sort keeps the last title: sort by name, search again with Yok, and the
    // next click on the name sorts descending.
    if (siralama != StokSiralama::Yok)
        m_sonSiralama = siralama;
}

bool StokListesi::devamOku()
{
    return GenelStokHareket::devamOku(m_liste);
}

// Reads the last search whole into a dataset of the caller's, which loses whatever it held. With
// no search yet it is left closed, and satirSatirToplamlar() tests for that.
void StokListesi::tumunuAc(Dataset& ds) const
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    if (!m_son)
        return;
    ds.setSql(m_son->sql);
    for (auto it = m_son->degerler.cbegin(); it != m_son->degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

StokListeToplamlari StokListesi::toplamlar() const
{
    StokListeToplamlari t;
    if (!m_liste.isActive() || !m_son)
        return t;
    // One aggregate of the engine over the rows the list's conditions leave,
    // from the stored quantities (the warehouse's row when one is chosen).
    // A stock's value seldom reaches the range the whole products hold, so
    // they are summed whole first, and by parts only when that overflows.
    const bool depolu = m_kriter.depo.has_value();
    const QString miktar = depolu ? QStringLiteral("d.MIKTAR") : QStringLiteral("s.MIKTAR");
    // Without a warehouse the purchase price counts in Turkish lira where
    // the card has it so.
    const QString alis = depolu ? QStringLiteral("s.ALISFIYATI") : QStringLiteral("COALESCE(s.TL_ALISFIYATI, s.ALISFIYATI)");
    // Carries only the values; the conditions they belong to are already part of kaynak.
    SqlKosulu kosul;
    kosul.degerler = m_son->degerler;
    const auto satir = CarpimToplami::oku(m_db, kosul, [&](CarpimToplami::Yol yol) {
        // The column order is fixed whichever way of summing is asked for: count, quantity, then
        // one group of columns per product. The offsets used for reading below depend on it.
        const QStringList sutunlar = QStringList{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(%1)").arg(miktar)}
            + CarpimToplami::sutunlar(miktar, QStringLiteral("s.SATISFIYATI1"), {}, yol)
            + CarpimToplami::sutunlar(miktar, alis, {}, yol)
            + (depolu ? QStringList() : CarpimToplami::sutunlar(miktar, QStringLiteral("s.MALIYETORT"), {}, yol));
        return QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", ")) + QLatin1Char(' ') + m_son->kaynak;
    });
    // An empty row leaves the totals at zero. No row at all means the engine gave no result, and
    // the sums are then made in the program.
    if (satir) {
        if (satir->isEmpty())
            return t;
        // Columns 0 and 1 are the count and the quantity. Each product takes n columns, so sales
        // start at 2, purchases at 2 + n and cost at 2 + 2n.
        constexpr int n = CarpimToplami::SutunSayisi;
        t.kayitSayisi = satir->value(0).toInt();
        t.miktar = Decimal::fromVariant(satir->value(1));
        t.satisTutari = CarpimToplami::deger(*satir, 2);
        t.alisTutari = CarpimToplami::deger(*satir, 2 + n);
        // With a warehouse the cost columns were not selected, so offset 2 + 2n must not be read;
        // the second amount then repeats the sales amount.
        t.ikinciTutar = depolu ? t.satisTutari : CarpimToplami::deger(*satir, 2 + 2 * n);
        return t;
    }
    return satirSatirToplamlar();
}

// Makes the same totals from every listed row with Decimal arithmetic. Its choice of prices has to
// stay in step with toplamlar(), or the figures would depend on which way was taken.
StokListeToplamlari StokListesi::satirSatirToplamlar() const
{
    StokListeToplamlari t;
    Dataset tum(m_db);
    tumunuAc(tum);
    if (!tum.isActive())
        return t;
    t.kayitSayisi = tum.recordCount();
    const int miktar = tum.fieldIndex(QStringLiteral("MIKTAR"));
    const int satis = tum.fieldIndex(QStringLiteral("SATISFIYATI1"));
    const int alis = tum.fieldIndex(QStringLiteral("ALISFIYATI"));
    const int tlAlis = tum.fieldIndex(QStringLiteral("TL_ALISFIYATI"));
    const int maliyet = tum.fieldIndex(QStringLiteral("MALIYETORT"));
    const bool depolu = m_kriter.depo.has_value();
    for (int r = 0; r < t.kayitSayisi; ++r) {
        const Decimal m = Decimal::fromVariant(tum.valueAt(r, miktar));
        t.miktar += m;
        const Decimal sf = Decimal::fromVariant(tum.valueAt(r, satis));
        t.satisTutari += m * sf;
        const QVariant tl = tum.valueAt(r, tlAlis);
        // Mirrors the COALESCE in toplamlar(): with a purchase price of 4 and a lira price of 120,
        // 120 counts without a warehouse and 4 with one.
        const Decimal af = Decimal::fromVariant(!depolu && !tl.isNull() ? tl : tum.valueAt(r, alis));
        t.alisTutari += m * af;
        t.ikinciTutar += depolu ? m * sf : m * Decimal::fromVariant(tum.valueAt(r, maliyet));
    }
    return t;
}

QStringList StokListesi::kodlar() const
{
    QStringList out;
    if (!m_liste.isActive() || !m_son)
        return out;
    // Every listed code, not only the window read.
    Dataset ds(m_db);
    ds.setReadOnly(true);
    // Uses the list's own conditions and order, so the codes come out in the order the user sees.
    ds.setSql(QStringLiteral("SELECT s.STOKKODU ") + m_son->kaynak + m_son->sira);
    for (auto it = m_son->degerler.cbegin(); it != m_son->degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    QSet<QString> seen;
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QString k = ds.valueAt(r, 0).toString();
        // Each code is taken once. In a bulk change a repeated code would have its price changed
        // twice: 10 % on 100 would end at 121 instead of 110.
        if (!k.isEmpty() && !seen.contains(k)) {
            seen.insert(k);
            out << k;
        }
    }
    return out;
}

int StokListesi::topluFiyatDegistir(UserPort& port, const std::function<std::optional<FiyatDegisim>()>& sor)
{
    // The right is asked before the dialog opens, so nobody fills it in for nothing.
    port.require(QStringLiteral("a021"), QLatin1Char('D'));
    const std::optional<FiyatDegisim> degisim = sor();
    if (!degisim)
        return 0;
    // The codes are read after the dialog closes, from the last search's conditions, so an item
    // that has come to match them meanwhile is included.
    return fiyatlariDegistir(m_db, kodlar(), *degisim);
}

int StokListesi::fiyatlariDegistir(const QSqlDatabase& db, const QStringList& kodlar, const FiyatDegisim& degisim)
{
    bool herhangi = false;
    for (const auto& s : degisim.satirlar)
        herhangi = herhangi || s.etkin();
    // With no effective line or no codes, no transaction is started and no row is locked.
    if (!herhangi || kodlar.isEmpty())
        return 0;

    // transaction() is not const, hence the copy. Copies of a QSqlDatabase share one connection,
    // so the work still runs on the caller's.
    QSqlDatabase conn = db;
    if (!conn.transaction())
        throw DatabaseError(conn.lastError());
    int degisen = 0;
    try {
        // Read and written under the row's lock, so a price another
        // workstation changes meanwhile is not overwritten from an old value.
        QSqlQuery oku(conn);
        if (!oku.prepare(QStringLiteral("SELECT SATISFIYATI1, SATISFIYATI2, SATISFIYATI3 FROM STOK "
                                        "WHERE STOKKODU = ? WITH LOCK")))
            throw DatabaseError(oku.lastError());
        QSqlQuery yaz(conn);
        if (!yaz.prepare(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ?, SATISFIYATI2 = ?, SATISFIYATI3 = ? "
                                        "WHERE STOKKODU = ?")))
            throw DatabaseError(yaz.lastError());
        for (const QString& kod : kodlar) {
            oku.addBindValue(kod);
            if (!oku.exec())
                throw DatabaseError(oku.lastError());
            // An item deleted since the codes were read is passed over and does not stop the
            // others.
            if (!oku.next())
                continue;
            std::array<QVariant, 3> yeni;
            bool degisti = false;
            for (int i = 0; i < 3; ++i) {
                // The UPDATE writes all three prices, so each starts from the value just read,
                // null included, and a price that is not changed goes back as it was.
                yeni[i] = oku.value(i);
                const Decimal eski = Decimal::fromVariant(oku.value(i));
                // Prices of 0 or less stay as they are.
                if (!degisim.satirlar[i].etkin() || oku.isNull(i) || eski <= Decimal(0))
                    continue;
                yeni[i] = QVariant::fromValue(degisim.satirlar[i].uygula(eski).round(6));
                degisti = true;
            }
            // Ends this read so the prepared query can run for the next code. The row's lock is
            // not released by this; it lasts until the transaction ends.
            oku.finish();
            if (!degisti)
                continue;
            for (const QVariant& v : yeni)
                yaz.addBindValue(v);
            yaz.addBindValue(kod);
            if (!yaz.exec())
                throw DatabaseError(yaz.lastError());
            // Counts items, not prices: three changed prices on one card add 1.
            ++degisen;
        }
    } catch (...) {
        // One failing item takes back the prices already written, so a bulk change never stays
        // half done.
        conn.rollback();
        throw;
    }
    if (!conn.commit())
        throw DatabaseError(conn.lastError());
    return degisen;
}

Decimal StokListesi::gosterilenAlisFiyati(const Decimal& alisFiyati, const QVariant& kdvDahil,
                                          const Decimal& kdvOrani)
{
    if (kdvDahil.isNull() || kdvDahil.toInt() != 1)
        return alisFiyati;
    // The rate is rounded to a whole number first, halves to the even side: 18.5 counts as 18. A
    // price of 50 at 18 % is then 50 x 1.18 = 59.
    const Decimal oran = kdvOrani.round(0, Rounding::HalfEven);
    return alisFiyati * (Decimal(100) + oran).divide(Decimal(100), 6);
}

// The later tests override the earlier ones, so their order matters. Quantity 8 with minimum 10 is
// first Mevcut, then Minimum; quantity 0 ends as Yok whatever the minimum. Both numbers are
// rounded to whole ones beforehand, so 0.5 becomes 0 and also gives Yok.
StokSeviyesi StokListesi::seviye(const Decimal& miktar, const Decimal& minMiktar)
{
    const Decimal q = miktar.round(0, Rounding::HalfEven);
    const Decimal m = minMiktar.round(0, Rounding::HalfEven);
    StokSeviyesi s = StokSeviyesi::Renksiz;
    if (q > Decimal(0))
        s = StokSeviyesi::Mevcut;
    if (m >= q)
        s = StokSeviyesi::Minimum;
    if (q < Decimal(1))
        s = StokSeviyesi::Yok;
    return s;
}

// Text that is not a number converts to 0 and gets 2 places, as do an empty choice, 2 and numbers
// above 5. Both 4 and 5 give 4.
int StokListesi::maliyetBasamagi(const QString& secim)
{
    const int n = secim.trimmed().toInt();
    if (n == 1)
        return 1;
    if (n == 3)
        return 3;
    if (n == 4 || n == 5)
        return 4;
    return 2;
}

} // namespace darvo::stock
