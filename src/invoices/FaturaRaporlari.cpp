/*
 * Turns the values chosen in a criteria window into printed invoice, invoiced-stock and ÖTV
 * reports. The criteria builders say what a window offers; the condition builders read the same
 * field names back from report::Criteria and tie each to a column and a bound parameter; the
 * statement builders set that condition between a SELECT and its order. The report functions at
 * the end run this path and hand a table source to the print layouts. The inventory takes one step
 * more: its totals are written to TEMP and read back from there, so both halves need the same
 * connection.
 */
#include "invoices/FaturaRaporlari.h"
#include "accounts/AccountLookups.h"
#include "invoices/InvoiceLookups.h"
#include "shell/ShellLookups.h"

#include "accounts/CariKriterleri.h"
#include "db/Connection.h"
#include "invoices/FaturaRaporDokumleri.h"
#include "report/CriteriaFields.h"
#include "report/TempTable.h"
#include "stock/StokKriterleri.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace darvo::invoices {

using report::Criterion;
using report::Filter;
namespace fields = report::fields;

namespace {

// Keys under which a criterion stores its value and a filter or test reads it back. Both sides use
// the constant, so they cannot drift apart and leave a chosen limit unread.
const QString AcikKapali = QStringLiteral("acikKapali");
const QString FatNo = QStringLiteral("fatNo");
const QString Pozitif = QStringLiteral("pozitif");

Criterion cariAraligi(const QString& kod, const QString& ad)
{
    return Criterion::codeRange(fields::Account, QString(), report::accountChoices(&cariKodlariVeAdlari), {},
                                {kod, ad});
}

Criterion stokAraligi()
{
    return Criterion::codeRange(fields::Stock, QString(), report::accountChoices(&stock::stokKodlariVeAdlari), {},
                                {QStringLiteral("Stok Kod"), QStringLiteral("Stok Adı")});
}

Criterion turSecimi()
{
    return report::saleKind(QStringLiteral("Fatura Türü "));
}

// The position chosen, 0 to 2, is what faturaRaporKosulu maps to a column value; reordering these
// labels without its value list would select the wrong invoices.
Criterion acikKapaliSecimi()
{
    return Criterion::radio(AcikKapali, QString(),
                            {QStringLiteral("Hepsi"), QStringLiteral("Açık Faturalar"), QStringLiteral("Kapalı Faturalar")});
}

Criterion personelSecimi(const QString& baslik)
{
    return Criterion::combo(fields::Staff, baslik, report::lookupChoices(Lookup::SalesPersonnel),
                            QStringLiteral("<Hepsi>"));
}

Criterion ozelKodSecimi(const QString& baslik)
{
    return Criterion::combo(fields::SpecialCode, baslik, report::lookupChoices(Lookup::InvoiceSpecialCodes),
                            QStringLiteral("<Seçimsiz>"));
}

// A quantity of line H in the main unit of its stock S, as the stock
// movement counts it; a line in the main unit is taken as it is.
QString anaBirimMiktari()
{
    // IS NOT DISTINCT FROM lets two null units count as equal, where = would give null and miss
    // the branch. A quantity of 3 in BIRIM2 with BCARPAN2 12 goes to MIKTAR_CARP_CARPAN as (3,
    // 12); a unit that matches none of the three, or a null multiplier, goes with 1.
    return QStringLiteral(
        "CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM OR (S.BIRIM IS NULL AND H.BIRIM = 0) THEN H.MIKTAR "
        "ELSE MIKTAR_CARP_CARPAN(H.MIKTAR, CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM2 THEN COALESCE(S.BCARPAN2, 1) "
        "WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM3 THEN COALESCE(S.BCARPAN3, 1) ELSE 1 END) END");
}

} // namespace

// Mirrors the values of FaturaRaporTuru, which skip 3 and 4. Test a number here before casting it:
// raporListesi answers an unknown type with the plain list, not with an error.
bool faturaRaporTuruMu(int n)
{
    return n == 0 || n == 1 || n == 2 || n == 5;
}

bool faturaStokRaporTuruMu(int n)
{
    return n == 1 || n == 2;
}

QList<Criterion> faturaKriterleri(FaturaRaporTuru tur)
{
    QList<Criterion> k{
        cariAraligi(QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")),
        ozelKodSecimi(QStringLiteral("Özel Kod 1")),
        Criterion::combo(fields::Centre, QStringLiteral("S Merkezi"), report::lookupChoices(Lookup::ActiveCentres),
                         QStringLiteral("<Hepsi>")),
        acikKapaliSecimi(),
        turSecimi(),
        report::returnsChoice(),
        personelSecimi(QStringLiteral("Personel Adı")),
        Criterion::textRange(FatNo, QStringLiteral("Fatura Numarası"), 30)
            .typedAs({QStringLiteral("den büyük"), QStringLiteral("den küçük")}),
    };
    // The amount limits belong to the plain list alone.
    if (tur == FaturaRaporTuru::Liste)
        k << Criterion::textRange(fields::Amount, QStringLiteral("Fatura Tutarı"), 20)
                 .typedAs({QStringLiteral("den Büyük"), QStringLiteral("den Küçük")});
    // Added after the optional amount so that the dates stay last in the window for each report
    // type.
    k << Criterion::dateRange(fields::Dates, QStringLiteral("Fatura Tarihi"), Criterion::CheckBox, true,
                              report::StartDay::MonthStart, report::StartDay::Today);
    return k;
}

QList<Criterion> faturaStokKriterleri(FaturaStokRaporTuru tur)
{
    QList<Criterion> k{
        cariAraligi(QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")),
        stokAraligi(),
        ozelKodSecimi(QStringLiteral("Özel Kod 1 :")),
        acikKapaliSecimi(),
        turSecimi(),
        report::returnsChoice(),
        Criterion::dateRange(fields::Dates, QStringLiteral("Fatura Tarihi"), Criterion::CheckBox, false,
                             report::StartDay::YearStart, report::StartDay::Today),
    };
    // This tick limits no column. It is tested on the finished sums, in the HAVING of
    // faturaliStokEnvanteriniYaz, so the movement report has no use for it.
    if (tur == FaturaStokRaporTuru::Envanter)
        k << Criterion::check(Pozitif, QStringLiteral("Miktarı Sıfırdan Büyük Olanlar"));
    return k;
}

// The stock boxes come from the stock area; otvKosulu repeats their field names, "ozelkod1" to
// "ozelkod4" and "depo", so the two must stay alike. "yatay" limits nothing: otvRaporu passes it
// on to the layout.
QList<Criterion> otvKriterleri()
{
    QList<Criterion> k{cariAraligi(QStringLiteral("Cari Kod :"), QStringLiteral("Ad Soyad :"))};
    k << stock::stokKriterleri(stock::StokKutulari::Kod | stock::StokKutulari::OzelKodlar | stock::StokKutulari::Depo);
    k << ozelKodSecimi(QStringLiteral("Fatura Özel Kod :")) << personelSecimi(QStringLiteral("Personel Adı :"))
      << turSecimi() << report::returnsChoice()
      << Criterion::dateRange(fields::Dates, QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                              report::StartDay::YearStart, report::StartDay::Today)
      << Criterion::check(QStringLiteral("yatay"), QStringLiteral("Raporu Yatay Dök "));
    return k;
}

// Serves both invoice windows, so its filters are the union of their criteria. The stock window,
// for one, has no amount or invoice number and gives no value for them; report::condition is
// relied on to leave such filters out. Apart from the stock range, the columns are on alias F,
// which the statement must give to FATURA.
SqlKosulu faturaRaporKosulu(const report::Criteria& c, const QString& stokKolonu)
{
    QList<Filter> f{Filter::codeRange(fields::Account, QStringLiteral("F.CARIKOD"), QStringLiteral("CARI"))};
    // A statement that does not join the lines passes no column, as the range would then name an
    // unknown alias. The inventory passes none either: its stock range limits STOK itself.
    if (!stokKolonu.isEmpty())
        f << Filter::codeRange(fields::Stock, stokKolonu, QStringLiteral("STOK"));
    // The value list of ACIKKAPALI follows the radio's positions: 0 gives an empty value and so no
    // limit, 1 gives 0 for open invoices, 2 gives 1 for closed ones. The last argument names the
    // bound parameter and must differ between filters of one condition, since values are kept by
    // name.
    f << Filter::equals(fields::SpecialCode, QStringLiteral("F.OZELKOD"), QStringLiteral("OZELKOD"))
      << Filter::equals(fields::Centre, QStringLiteral("F.S_MERKEZI"), QStringLiteral("MERKEZ"))
      << Filter::choice(AcikKapali, QStringLiteral("F.ACIKKAPALI"), {QVariant(), 0, 1}, QStringLiteral("ACIKKAPALI"))
      << report::saleKindFilter(QStringLiteral("F.TIP"), QStringLiteral("TIP"))
      << report::returnsFilter(QStringLiteral("F.IADE"), QStringLiteral("IADE"))
      << Filter::equals(fields::Staff, QStringLiteral("F.PERSONEL"), QStringLiteral("PERSONEL"))
      << Filter::codeRange(FatNo, QStringLiteral("F.FATNO"), QStringLiteral("FATNO"))
      << Filter::numbers(fields::Amount, QStringLiteral("F.GENELTOPLAM"), QStringLiteral("TUTAR"))
      << Filter::days(fields::Dates, QStringLiteral("F.TARIH"), QStringLiteral("T"));
    return report::condition(f, c);
}

SqlKosulu otvKosulu(const report::Criteria& c)
{
    QList<Filter> f{
        Filter::codeRange(fields::Account, QStringLiteral("V.CARIKOD"), QStringLiteral("CARI")),
        Filter::codeRange(fields::Stock, QStringLiteral("V.STOKKODU"), QStringLiteral("STOK")),
    };
    // With i = 2 the criterion "ozelkod2" limits V.SOZELKOD2 through the parameter SOZELKOD2. The
    // invoice's own special code is a separate column and parameter, FOZELKOD, added below.
    for (int i = 1; i <= 4; ++i)
        f << Filter::equals(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("V.SOZELKOD%1").arg(i),
                            QStringLiteral("SOZELKOD%1").arg(i));
    f << Filter::equals(QStringLiteral("depo"), QStringLiteral("V.DEPONO"), QStringLiteral("DEPO"))
      << Filter::days(fields::Dates, QStringLiteral("V.TARIH"), QStringLiteral("T"))
      << report::saleKindFilter(QStringLiteral("V.FATURATIP"), QStringLiteral("TIP"))
      << report::returnsFilter(QStringLiteral("V.IADE"), QStringLiteral("IADE"))
      << Filter::equals(fields::SpecialCode, QStringLiteral("V.FOZELKOD"), QStringLiteral("FOZELKOD"))
      << Filter::equals(fields::Staff, QStringLiteral("V.PERSONEL"), QStringLiteral("PERSONEL"));
    return report::condition(f, c);
}

namespace {

// A list of "Fatura Kriter": its statement up to the condition and its order.
struct RaporListesi {
    FaturaRaporTuru tur;
    QString sql;
    QString sira;
};

// The table is built once, at the first call, and lives as long as the program, so the returned
// reference stays valid. A type without an entry gets the first one, the plain list.
const RaporListesi& raporListesi(FaturaRaporTuru tur)
{
    static const auto listeler = [] {
        const QString cari = QStringLiteral(" LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD");
        // FATNO and then the key INDEXNO settle the order of invoices of one day, so a repeated
        // run prints them alike.
        const QString sira = QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO");
        // Each side's figures in its own columns; a return takes back.
        const auto yan = [](int tip, const QString& kolon, const QString& ad) {
            // A purchase return with KDVMATRAHI 100 gives ALIS_MATRAH -100 and SATIS_MATRAH 0, so
            // a column can be added up without looking at TIP or IADE again. The number is filled
            // in first; the two-string arg then fills both %2 places and %3 in one pass.
            return QStringLiteral("IIF(F.TIP = %1, IIF(F.IADE = 1, -F.%2, F.%2), 0) AS %3").arg(tip).arg(kolon, ad);
        };
        // No statement here has a WHERE of its own, because faturaRaporSorgusu puts the condition
        // between `sql` and `sira`. The line list joins FATURA_HAREKET strictly, so an invoice
        // without lines is not in it, while a missing account, stock or unit only leaves its name
        // null.
        return std::array<RaporListesi, 4>{{
            {FaturaRaporTuru::Liste,
             QStringLiteral("SELECT F.INDEXNO, F.TARIH, F.FATNO, F.ODEMETARIHI, F.TIP, F.CARIKOD, "
                            "C.ADISOYADI AS CARIAD, F.IRSNOLARI, F.KDVMATRAHI, F.KDVTUTARI, F.GENELTOPLAM, "
                            "F.FATURATEV FROM FATURA F")
                 + cari,
             sira},
            {FaturaRaporTuru::DetayliListe,
             QStringLiteral("SELECT H.INDEXNO, H.STOKKODU, S.STOKAD, B.BIRIMADI, H.NETFIYAT, H.MIKTAR, "
                            "H.KDVMATRAHI, H.KDVTUTARI, H.TOPLAMFIYAT, F.INDEXNO AS FATURA, F.TIP, F.TARIH, "
                            "F.FATNO, F.CARIKOD, C.ADISOYADI AS CARIAD "
                            "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                            "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                            "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM")
                 + cari,
             sira + QStringLiteral(", H.INDEXNO")},
            {FaturaRaporTuru::KdvDurum,
             QStringLiteral("SELECT F.INDEXNO, F.TARIH, F.ODEMETARIHI, F.CARIKOD, C.ADISOYADI AS CARIAD, F.TIP, "
                            "F.IADE, F.FATNO, ")
                 + QStringList{yan(1, QStringLiteral("KDVMATRAHI"), QStringLiteral("ALIS_MATRAH")),
                               yan(1, QStringLiteral("KDVTUTARI"), QStringLiteral("ALIS_KDV")),
                               yan(1, QStringLiteral("GENELTOPLAM"), QStringLiteral("ALIS_TUTAR")),
                               yan(2, QStringLiteral("KDVMATRAHI"), QStringLiteral("SATIS_MATRAH")),
                               yan(2, QStringLiteral("KDVTUTARI"), QStringLiteral("SATIS_KDV")),
                               yan(2, QStringLiteral("GENELTOPLAM"), QStringLiteral("SATIS_TUTAR"))}
                       .join(QStringLiteral(", "))
                 + QStringLiteral(" FROM FATURA F") + cari,
             sira},
            {FaturaRaporTuru::Personel,
             QStringLiteral("SELECT F.INDEXNO, F.TARIH, P.ADISOYADI AS PERSONELAD, F.FATNO, F.ODEMETARIHI, "
                            "F.CARIKOD, C.ADISOYADI AS CARIAD, F.ARATOPLAM, "
                            "F.KALEMISKONTOSU + F.ALTISKONTO AS ISKONTO, F.KDVMATRAHI, F.KDVTUTARI, "
                            "F.GENELTOPLAM FROM FATURA F LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONEL")
                 + cari,
             sira},
        }};
    }();
    const auto it = std::find_if(listeler.cbegin(), listeler.cend(),
                                 [tur](const RaporListesi& l) { return l.tur == tur; });
    return it != listeler.cend() ? *it : listeler.front();
}

} // namespace

RaporSorgusu faturaRaporSorgusu(FaturaRaporTuru tur, const report::Criteria& k)
{
    const RaporListesi& liste = raporListesi(tur);
    RaporSorgusu q;
    q.kosul = faturaRaporKosulu(k);
    q.sql = liste.sql + q.kosul.whereIle() + liste.sira;
    return q;
}

// One row for each invoice line. The stock range is set on the line's H.STOKKODU and not on STOK,
// so a line whose stock has no STOK row can still match and print.
RaporSorgusu faturaStokHareketSorgusu(const report::Criteria& k)
{
    RaporSorgusu q;
    q.kosul = faturaRaporKosulu(k, QStringLiteral("H.STOKKODU"));
    q.sql = QStringLiteral("SELECT F.TARIH, F.FATNO, F.TIP, F.CARIKOD, C.ADISOYADI AS CARIAD, H.STOKKODU, S.STOKAD, "
                           "H.FIYAT, H.MIKTAR, H.ISK1, H.ISK2, H.NETFIYAT, "
                           "MIKTAR_CARP_FIYAT(H.MIKTAR, H.NETFIYAT) AS TUTAR, K.KURADI AS PARABIRIMIADI, "
                           "H.BRUTTUTAR - H.ISKTOPLAM AS TL_TUTAR "
                           "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                           "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                           "LEFT JOIN KUR_BASLIK K ON K.KURNO = H.PARABIRIMI "
                           "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
        + q.kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FATNO, F.INDEXNO, H.INDEXNO");
    return q;
}

int faturaliStokEnvanteriniYaz(const QSqlDatabase& db, const report::Criteria& k)
{
    // The invoices' conditions go into the join: a stock of the range whose
    // lines all fall outside them is listed with nothing bought or sold.
    const SqlKosulu fatura = faturaRaporKosulu(k);
    // Kept apart from the invoice condition because it goes into the WHERE on STOK: this one
    // decides which stocks are listed, the other what is summed for them.
    const SqlKosulu stok =
        report::condition({Filter::codeRange(fields::Stock, QStringLiteral("S.STOKKODU"), QStringLiteral("STOK"))}, k);
    // One statement carries both conditions, so their values are gathered under one set of names.
    // STOK cannot clash, as the invoice condition was built without a stock column.
    SqlKosulu s = fatura;
    for (auto it = stok.degerler.cbegin(); it != stok.degerler.cend(); ++it)
        s.deger(it.key(), it.value());
    // Each line's quantity is worked out once, signed by its return flag,
    // and summed by side.
    const QString alis = QStringLiteral("COALESCE(SUM(IIF(X.TIP = 1, X.M, 0)), 0)");
    // Purchases of 10, a purchase return of 2 and a sale of 5 give M values 10, -2 and 5, hence 8
    // bought and 5 sold.
    const QString satis = QStringLiteral("COALESCE(SUM(IIF(X.TIP = 2, X.M, 0)), 0)");
    // Where no invoice matches, F.INDEXNO and TIP are null and M is 0, so the row adds to neither
    // side but still keeps its stock in the grouping. The four texts are filled in by one arg
    // call, so a percent sign inside them is not taken for a place. The HAVING is strict: a stock
    // with 5 bought and 5 sold is dropped.
    const QString sql = QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13) "
                                       "SELECT X.STOKKODU, %1, %2, X.MALIYETORT FROM ("
                                       "SELECT S.STOKKODU, S.MALIYETORT, F.TIP, "
                                       "IIF(F.INDEXNO IS NULL, 0, IIF(F.IADE = 1, -1, 1) * %3) AS M FROM STOK S "
                                       "LEFT JOIN FATURA_HAREKET H ON H.STOKKODU = S.STOKKODU "
                                       "LEFT JOIN FATURA F ON F.INDEXNO = H.LINEINDEX%4")
                            .arg(alis, satis, anaBirimMiktari(), fatura.veIle())
        + stok.whereIle()
        + QStringLiteral(") X GROUP BY X.STOKKODU, X.MALIYETORT")
        + (k.isOn(Pozitif) ? QStringLiteral(" HAVING %1 > %2").arg(alis, satis) : QString())
        + QStringLiteral(" ORDER BY X.STOKKODU");
    // envanterSatirlariSql reads the whole of TEMP, so rows left from an earlier run would be
    // printed among the new ones.
    report::TempTemizle(db);
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw DatabaseError(q.lastError());
    return q.numRowsAffected();
}

// Gives the inventory only after faturaliStokEnvanteriniYaz has run on the same connection. With 8
// bought, 5 sold and a cost of 2.5, KALAN is 3 and TUTAR is worked out from 3 and 2.5; the casts
// fix the scales handed to the function, 4 decimals for the quantity and 6 for the cost.
QString envanterSatirlariSql()
{
    return QStringLiteral("SELECT T.ALAN1 AS STOKKODU, S.STOKAD, T.ALAN11 AS GIRIS, T.ALAN12 AS CIKIS, "
                          "T.ALAN11 - T.ALAN12 AS KALAN, T.ALAN13 AS MALIYET, "
                          "MIKTAR_CARP_FIYAT(CAST(T.ALAN11 - T.ALAN12 AS NUMERIC(18, 4)), "
                          "CAST(T.ALAN13 AS NUMERIC(18, 6))) AS TUTAR "
                          "FROM TEMP T LEFT JOIN STOK S ON S.STOKKODU = T.ALAN1 ORDER BY T.ALAN1, T.INDEXNO");
}

RaporSorgusu otvSorgusu(const report::Criteria& k)
{
    RaporSorgusu q;
    q.kosul = otvKosulu(k);
    q.sql = QStringLiteral("SELECT V.STOKKODU, V.STOKAD, V.MIKTAR1, V.BIRIM1, V.MIKTAR2, V.BIRIM2, V.OTVORAN, "
                           "V.OTVTUTAR, V.FATURATIP, V.TARIH, V.PERSONEL, V.IADE, V.DEPONO, V.SOZELKOD1, V.SOZELKOD2, "
                           "V.SOZELKOD3, V.SOZELKOD4, V.FOZELKOD, V.FATNO, V.CARIKOD, V.CARIAD FROM VW_OTV_LISTESI V")
        + q.kosul.whereIle() + QStringLiteral(" ORDER BY V.TARIH, V.FATNO, V.INDEXNO");
    return q;
}

// `tur` is the position chosen under "tur", not an enum of this area; 0 and any number other than
// 1 or 2 get the general heading.
QString otvBasligi(int tur)
{
    switch (tur) {
    case 1: return QStringLiteral("ÖTV DURUM ANALİZ ALIŞ");
    case 2: return QStringLiteral("ÖTV DURUM ANALİZ SATIŞ");
    default: return QStringLiteral("ÖTV DURUM ANALİZ GENEL");
    }
}

report::Report faturaRaporu(const QSqlDatabase& db, FaturaRaporTuru tur, const report::Criteria& c)
{
    const RaporSorgusu q = faturaRaporSorgusu(tur, c);
    return faturaRaporDokumu(report::FirmaBasligi::oku(db), tur,
                             report::TableSource::fromCondition(db, q.sql, q.kosul));
}

report::Report faturaStokRaporu(const QSqlDatabase& db, FaturaStokRaporTuru tur, const report::Criteria& c)
{
    if (tur == FaturaStokRaporTuru::Hareket) {
        const RaporSorgusu q = faturaStokHareketSorgusu(c);
        return faturaStokMizanDokumu(report::FirmaBasligi::oku(db), tur,
                                     report::TableSource::fromCondition(db, q.sql, q.kosul), firmaParaBirimi(db));
    }
    // Has to come before the table source is made, since the printing statement only reads what
    // this call left in TEMP. Criteria play their part here alone, which is why the source below
    // takes plain SQL without bound values.
    faturaliStokEnvanteriniYaz(db, c);
    return faturaStokMizanDokumu(report::FirmaBasligi::oku(db), tur,
                                 report::TableSource::fromSql(db, envanterSatirlariSql()), QString());
}

// The "tur" choice works twice: as a filter inside otvKosulu and as the heading's number, so the
// title names the side the lines were limited to.
report::Report otvRaporu(const QSqlDatabase& db, const report::Criteria& c)
{
    const RaporSorgusu q = otvSorgusu(c);
    return otvDokumu(report::FirmaBasligi::oku(db), otvBasligi(c.choice(QStringLiteral("tur"))), c.isOn(QStringLiteral("yatay")),
                     report::TableSource::fromCondition(db, q.sql, q.kosul));
}

} // namespace darvo::invoices
