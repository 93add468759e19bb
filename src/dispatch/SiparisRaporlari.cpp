/*
 * Builds the criteria boxes, the SQL conditions and the row sources of two groups of order
 * reports. For the order lists, the chosen values become one condition that goes both into the
 * select as text and to the row source as bound values. The stock status works in two steps on one
 * connection: siparisDurumTempDoldur fills TEMP, then siparisDurumSatirlari reads it back. Radio
 * boxes are read by position, so the order of their options is tied to the value lists of the
 * filters and to the SQL.
 */
#include "dispatch/SiparisRaporlari.h"

#include "accounts/AccountLookups.h"
#include "accounts/CariKriterleri.h"
#include "db/Dataset.h"
#include "dispatch/DispatchLookups.h"
#include "dispatch/SiparisListe.h"
#include "report/CriteriaFields.h"
#include "report/TempTable.h"
#include "shell/ShellLookups.h"
#include "stock/StokKriterleri.h"

namespace darvo::dispatch {

using report::Criterion;
using report::Filter;
namespace fields = report::fields;

namespace {

// A key names a box and is used again by the filter, c.choice or c.isOn that reads it, so both
// sides have to share the same constant.
const QString FisOzelKod = QStringLiteral("fisOzelKod");
const QString SipTip = QStringLiteral("tip");
const QString Onay = QStringLiteral("onay");
const QString Teslim = QStringLiteral("teslim");
const QString TeslimTarihi = QStringLiteral("teslimTarihi");
const QString Kritik = QStringLiteral("kritik");

// The position is also the value stored in F.TIP: 1 purchase, 2 sales, with 0 for both. The SQL of
// the Finansal and Onayli kinds uses the position directly, so reordering the options would change
// what they count.
QStringList tipSecenekleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Alış "), QStringLiteral("Satış")};
}
// Here the position is one more than the stored value: position 1 pairs with F.KABUL 0 and
// position 2 with F.KABUL 1 in the `onay` filter.
QStringList onaySecenekleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Onaysız"), QStringLiteral("Onaylı")};
}
// The three positions pair with the cases of the `teslim` filter. With 10 ordered, 12 delivered
// falls under position 1 and 4 delivered under position 2; a line with a null in either quantity
// meets neither comparison.
Criterion teslimDurumu()
{
    return Criterion::radio(Teslim, QStringLiteral("Teslim Durumu"),
                            {QStringLiteral("Hepsi"), QStringLiteral("Edilenler"), QStringLiteral("Edilmeyenler")});
}

// What both windows read the same way: the order's approval, centre and
// personnel, and "Teslim Durumu" on the line.
const Filter onay = Filter::choice(Onay, QStringLiteral("F.KABUL"), {QVariant(), 0, 1}, QStringLiteral("KABUL"));
// These test the order header, so a statement that takes them must alias SIPARIS_FIS as F.
const QList<Filter> merkezVePersonel{
    Filter::equals(fields::Centre, QStringLiteral("F.S_MERKEZI"), QStringLiteral("MERKEZ")),
    Filter::equals(fields::Staff, QStringLiteral("F.PERSONEL"), QStringLiteral("PERSONEL")),
};
// An over-delivered line is a delivered one.
const Filter teslim =
    Filter::cases(Teslim, {QString(), QStringLiteral("L.ONAY >= L.MIKTAR"), QStringLiteral("L.MIKTAR > L.ONAY")});

} // namespace

// ---------------------------------------------------------------- the order lists

QList<Criterion> siparisKriterleri(SiparisRaporTuru tur)
{
    // The account boxes come in two calls, the code here and the special codes further down,
    // because the list order is the order on the window and the order's own boxes stand between
    // them.
    QList<Criterion> k = cariKriterleri(CariKriterKutulari::Kod);
    k << Criterion::combo(FisOzelKod, QStringLiteral("Fiş Özel Kod 1 :"), report::lookupChoices(Lookup::OrderSpecialCodes),
                          QStringLiteral("<Seçimsiz>"))
      << Criterion::radio(SipTip, QStringLiteral("Sipariş Tipi "), tipSecenekleri())
      << Criterion::radio(Onay, QStringLiteral("Sipariş Onay"), onaySecenekleri());
    if (tur != SiparisRaporTuru::Liste)
        k << teslimDurumu();
    k << Criterion::combo(fields::Centre, QStringLiteral("Fiş S Merkezi :"),
                          report::lookupChoices(Lookup::ActiveCentres), QStringLiteral("<Hepsi>"))
      << Criterion::combo(fields::Staff, QStringLiteral("Fiş İlgili Personel :"),
                          report::lookupChoices(Lookup::SalesPersonnel), QStringLiteral("<Hepsi>"));
    k << cariKriterleri(CariKriterKutulari::OzelKodlar);
    k << Criterion::dateRange(fields::Dates, QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                              report::StartDay::Today, report::StartDay::Today)
      << Criterion::dateRange(TeslimTarihi, QStringLiteral("Teslim Tarihi     "), Criterion::CheckBox, false,
                              report::StartDay::Today, report::StartDay::Today);
    return k;
}

// Each stage adds to the same SqlKosulu: the header filters, then the account card's subquery,
// then the two date ranges. All of it ends in one statement, so the parameter names must stay
// distinct, as T and TT are for the two ranges.
SqlKosulu siparisRaporKosulu(const report::Criteria& c, SiparisRaporTuru tur)
{
    QList<Filter> siparis{
        Filter::codeRange(fields::Account, QStringLiteral("F.CARIKOD"), QStringLiteral("CARI")),
        Filter::equals(FisOzelKod, QStringLiteral("F.OZELKOD"), QStringLiteral("FOZELKOD")),
        Filter::choice(SipTip, QStringLiteral("F.TIP"), {QVariant(), 1, 2}, QStringLiteral("TIP")),
        onay,
    };
    // Only the select of the other two kinds joins the lines as L; in the Liste select this
    // condition would name an unknown alias.
    if (tur != SiparisRaporTuru::Liste)
        siparis << teslim;
    siparis << merkezVePersonel;
    SqlKosulu s = report::condition(siparis, c);
    // The account's special codes are its card's.
    CariListeKriteri cari = cariKriteri(c);
    // The account range is already tested on F.CARIKOD. Left in, a range alone would also bring in
    // the card subquery and drop the orders whose account has no card.
    cari.kodBas.clear();
    cari.kodBit.clear();
    // The alias C2 keeps the subquery's card apart from C, the card joined in the outer select.
    const SqlKosulu kartta = CariListesi::kosul(cari, QStringLiteral("C2"));
    if (!kartta.bos()) {
        s.ekle(QStringLiteral("F.CARIKOD IN (SELECT C2.CARIKOD FROM CARI_BASLIK C2 WHERE %1)").arg(kartta.metin));
        // The subquery's text carries its placeholders into the outer condition, so their values
        // have to move along with it.
        for (auto it = kartta.degerler.cbegin(); it != kartta.degerler.cend(); ++it)
            s.deger(it.key(), it.value());
    }
    return report::condition({Filter::days(fields::Dates, QStringLiteral("F.TARIH"), QStringLiteral("T")),
                              Filter::days(TeslimTarihi, QStringLiteral("F.TESLIM_TARIHI"), QStringLiteral("TT"))},
                             c, s);
}

// Liste gives one row per order. The other kinds give one per line, repeating the order's values
// and leaving out an order without lines. The cards and units are left joined, so a missing one
// empties a name instead of losing the row. KALAN goes below zero on an over-delivered line: 10
// ordered and 12 delivered gives -2.
report::SourcePtr siparisRaporSatirlari(const QSqlDatabase& db, SiparisRaporTuru tur, const report::Criteria& c)
{
    const SqlKosulu kosul = siparisRaporKosulu(c, tur);
    QString sql;
    if (tur == SiparisRaporTuru::Liste)
        sql = QStringLiteral("SELECT F.INDEXNO, F.TIP, F.TARIH, F.SIPARISNO, F.CARIKOD, C.ADISOYADI AS CARIAD, "
                             "F.ACIKLAMA, F.GENELTOPLAM, F.DURUM, F.TESLIM_TARIHI FROM SIPARIS_FIS F "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
            + kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.SIPARISNO, F.INDEXNO");
    else
        sql = QStringLiteral("SELECT F.SIPARISNO, F.TIP, F.TARIH, F.CARIKOD, C.ADISOYADI AS CARIAD, F.TESLIM_TARIHI, "
                             "F.DURUM, L.STOKKODU, S.STOKAD, B.BIRIMADI, L.FIYAT, L.MIKTAR, L.ONAY, "
                             "L.MIKTAR - L.ONAY AS KALAN, L.NETFIYAT, L.KDV, L.PARAKUR, L.TESLIM_TURU, "
                             "L.TESLIM_BELGENO, L.ACIKLAMA AS HAREKETACIKLAMA "
                             "FROM SIPARIS_FIS F JOIN SIPARIS_FIS_HAREKET L ON L.LINEINDEX = F.INDEXNO "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                             "LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                             "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM")
            + kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.SIPARISNO, F.INDEXNO, L.INDEXNO");
    return report::TableSource::fromCondition(db, sql, kosul);
}

// Null is handled first because toInt would read it as 0. An empty answer from siparisDurumMetni
// means it has no word for the value, so 7 is shown as "Diğer <7>".
QString siparisRaporDurumu(const QVariant& durum)
{
    if (durum.isNull())
        return QString();
    const QString bilinen = siparisDurumMetni(durum);
    return bilinen.isEmpty() ? QStringLiteral("Diğer <%1>").arg(durum.toInt()) : bilinen;
}

QString kayitYokMetni()
{
    return QStringLiteral("Uygun kriterlerde gösterilecek kayıt bulunamadı.!");
}

QString kayitYokBasligi()
{
    return QStringLiteral("Rapor Kayıt uyarısı");
}

// ---------------------------------------------------------------- the stock status

QList<Criterion> siparisDurumKriterleri(SiparisDurumRaporTuru tur)
{
    using namespace stock;
    QList<Criterion> k = stokKriterleri(StokKutulari::Kod);
    k << stokKriterleri(StokKutulari::Depo) << teslimDurumu()
      << Criterion::combo(fields::Centre, QStringLiteral("S Merkezi :"), report::lookupChoices(Lookup::ActiveCentres),
                          QStringLiteral("<Hepsi>"))
      << Criterion::combo(fields::Staff, QStringLiteral("Personel Adı :"),
                          report::lookupChoices(Lookup::SalesPersonnel), QStringLiteral("<Hepsi>"));
    k << stokKriterleri(StokKutulari::OzelKodlar | StokKutulari::GrupUretici);
    k << Criterion::radio(Onay, QStringLiteral("Sipariş Onay"), onaySecenekleri());
    k << stokKriterleri(StokKutulari::Tarih);
    // Only these two kinds read the type; the others give purchase and sales separate columns.
    if (tur == SiparisDurumRaporTuru::Finansal || tur == SiparisDurumRaporTuru::Onayli)
        k << Criterion::radio(SipTip, QStringLiteral("Sipariş Tipi"), tipSecenekleri(), 2);
    // The tick does not affect the fill: siparisDurumSatirlari applies it when the rows are read
    // back.
    if (tur == SiparisDurumRaporTuru::Ihtiyac)
        k << Criterion::check(Kritik, QStringLiteral("Sadece Kritik Durumdaki Stokları Getir"));
    return k;
}

// Ask this before filling TEMP. Onayli compares F.TIP with the chosen position, so 0 would look
// for a type 0 instead of adding both types. Finansal accepts 0 because it writes a row for each
// type.
QString siparisDurumEngeli(SiparisDurumRaporTuru tur, const report::Criteria& c)
{
    if (tur == SiparisDurumRaporTuru::Onayli && c.choice(SipTip) == 0)
        return QStringLiteral("Satış Tipini Alış veya Satış Seçiniz");
    return QString();
}

// Hands out a key that is otherwise private to this file.
QString siparisTipiKriteri()
{
    return SipTip;
}

// Each order line gets two flags, LISTEDE when it lists its stock and SAYILIR when it counts in
// the sums, so one line can list a stock while another is summed. Take "Edilenler" with "Onaylı":
// an unapproved line of 10 ordered, 10 delivered lists the stock, and an approved one of 5
// ordered, 2 delivered is counted, giving 5 and 2.
void siparisDurumTempDoldur(const QSqlDatabase& db, SiparisDurumRaporTuru tur, const report::Criteria& c)
{
    // What every counted line meets: the stock card's conditions, the
    // warehouse, the order's centre and personnel.
    SqlKosulu her = stock::stokKosulu(c, QStringLiteral("S"), false);
    her = report::condition(QList<Filter>{Filter::key(QStringLiteral("depo"), QStringLiteral("L.DEPONO"),
                                                      QStringLiteral("DEPO"))}
                                << merkezVePersonel,
                            c, her);
    // A line that lists its stock, and a line that counts in the sums.
    SqlKosulu liste = report::condition({teslim}, c);
    SqlKosulu toplam = report::condition({onay}, c);
    toplam = report::condition({Filter::days(fields::Dates, QStringLiteral("F.TARIH"), QStringLiteral("T"))},
                               c, toplam);
    // An empty condition must become a plain 1, as IIF needs a test. A test that comes out null
    // gives 0.
    const auto bayrak = [](const SqlKosulu& s) {
        return s.bos() ? QStringLiteral("1") : QStringLiteral("IIF(%1, 1, 0)").arg(s.metin);
    };

    // `her` is the WHERE, so a line failing it neither lists nor counts. The inner join to STOK
    // also drops lines without a stock card.
    const QString satirlar =
        QStringLiteral("(SELECT L.STOKKODU, F.TIP, L.MIKTAR, L.ONAY, L.KDVMATRAHI, S.MIKTAR AS STOKMIKTAR, "
                       "%1 AS LISTEDE, %2 AS SAYILIR "
                       "FROM SIPARIS_FIS_HAREKET L JOIN SIPARIS_FIS F ON F.INDEXNO = L.LINEINDEX "
                       "JOIN STOK S ON S.STOKKODU = L.STOKKODU%3) X")
            .arg(bayrak(liste), bayrak(toplam), her.whereIle());
    // The sum of a column over the counted lines of a type.
    const auto top = [](const QString& tip, const QString& deger) {
        // A line of another type, or one not counted, adds 0 rather than dropping out, so a listed
        // stock with no counted line still shows 0.
        return QStringLiteral("SUM(IIF(X.TIP = %1, %2, 0) * X.SAYILIR)").arg(tip, deger);
    };
    // One TEMP row per listed stock (and per `anahtar`, a column of
    // `ekKaynak`), its code in ALAN1 and `degerler` from ALAN11 on.
    const auto stokBasina = [&satirlar](const QStringList& degerler, const QString& anahtar = QString(),
                                        const QString& ekKaynak = QString()) {
        // The number of values decides the columns: four fill ALAN11 to ALAN14, while the three of
        // Onayli leave ALAN14 unset.
        QStringList alanlar{QStringLiteral("ALAN1")};
        for (qsizetype i = 0; i < degerler.size(); ++i)
            alanlar << QStringLiteral("ALAN%1").arg(11 + i);
        // `anahtar` is selected without an aggregate, so it has to be part of the grouping.
        const QString grup =
            anahtar.isEmpty() ? QStringLiteral("X.STOKKODU") : QStringLiteral("X.STOKKODU, ") + anahtar;
        return QStringLiteral("INSERT INTO TEMP (%1) SELECT X.STOKKODU, %2 FROM %3%4 "
                              "GROUP BY %5 HAVING MAX(X.LISTEDE) = 1 ORDER BY %5")
            .arg(alanlar.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", ")), satirlar, ekKaynak, grup);
    };
    const QString miktar = QStringLiteral("X.MIKTAR");
    // From here on `onay` is this column and hides the filter of the same name used above.
    const QString onay = QStringLiteral("X.ONAY");
    // An over-delivered line is negative here and lowers the stock's open total.
    const QString acik = QStringLiteral("X.MIKTAR - X.ONAY");
    QString sql;
    switch (tur) {
    case SiparisDurumRaporTuru::Miktarsal:
        sql = stokBasina({top(QStringLiteral("1"), miktar), top(QStringLiteral("1"), onay),
                          top(QStringLiteral("2"), miktar), top(QStringLiteral("2"), onay)});
        break;
    case SiparisDurumRaporTuru::Finansal: {
        // One row per stock and type asked for, the type in Y.T.
        const int secim = c.choice(SipTip);
        // Choice 0 yields both one-row selects, 1 or 2 just its own. The cross join repeats each
        // line per type, and comparing X.TIP with Y.T counts it only in the row of its own type.
        QStringList tipler;
        if (secim != 2)
            tipler << QStringLiteral("SELECT 1 AS T FROM RDB$DATABASE");
        if (secim != 1)
            tipler << QStringLiteral("SELECT 2 AS T FROM RDB$DATABASE");
        const QString t = QStringLiteral("Y.T");
        // A zero quantity becomes null through NULLIF, which avoids a division by zero, and
        // COALESCE turns the result into 0. An amount of 250 over a quantity of 20 gives 12.5.
        sql = stokBasina({t, top(t, miktar), top(t, onay),
                          QStringLiteral("COALESCE(ROUND(CAST(%1 AS NUMERIC(18, 3)) / NULLIF(%2, 0), 6), 0)")
                              .arg(top(t, QStringLiteral("X.KDVMATRAHI")), top(t, miktar))},
                         t, QStringLiteral(" CROSS JOIN (%1) Y").arg(tipler.join(QStringLiteral(" UNION ALL "))));
        break;
    }
    case SiparisDurumRaporTuru::Onayli:
        // The cast gives the bare parameter a type, which Firebird needs in a select list.
        sql = stokBasina({top(QStringLiteral(":SIPTIP"), miktar), top(QStringLiteral(":SIPTIP"), onay),
                          QStringLiteral("CAST(:SIPTIP AS INTEGER)")});
        break;
    case SiparisDurumRaporTuru::Ihtiyac:
        // The card's quantity repeats on every line of the stock, so MAX picks it out where SUM
        // would multiply it. A quantity of 8 with 11 open on sales leaves -3 in ALAN14.
        sql = stokBasina({top(QStringLiteral("1"), acik), top(QStringLiteral("2"), acik),
                          QStringLiteral("MAX(X.STOKMIKTAR)"),
                          QStringLiteral("MAX(X.STOKMIKTAR) - ") + top(QStringLiteral("2"), acik)});
        break;
    }

    // The reader takes whatever TEMP holds, so earlier rows must go before the insert.
    report::TempTemizle(db);
    Dataset ds(db);
    // The texts of all three conditions are in the one statement, so the values of all three are
    // bound to it.
    for (const SqlKosulu* s : {&her, &liste, &toplam})
        s->bagla(ds);
    if (tur == SiparisDurumRaporTuru::Onayli)
        ds.setParam(QStringLiteral("SIPTIP"), c.choice(SipTip));
    ds.execWithParams(sql);
}

report::SourcePtr siparisDurumSatirlari(const QSqlDatabase& db, SiparisDurumRaporTuru tur, const report::Criteria& c)
{
    // ALAN14 is the remaining stock only for Ihtiyac; for Finansal it is a price, so the kind is
    // tested along with the tick. A remainder of exactly 0 counts as critical.
    const bool kritik = tur == SiparisDurumRaporTuru::Ihtiyac && c.isOn(Kritik);
    return report::TableSource::fromSql(
        db, QStringLiteral("SELECT T.ALAN1, T.ALAN11, T.ALAN12, T.ALAN13, T.ALAN14, S.STOKAD, "
                           "S.MIKTAR AS STOKMIKTAR, B.BIRIMADI FROM TEMP T "
                           "LEFT JOIN STOK S ON S.STOKKODU = T.ALAN1 "
                           "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM%1 ORDER BY T.INDEXNO")
                .arg(kritik ? QStringLiteral(" WHERE T.ALAN14 <= 0") : QString()));
}

} // namespace darvo::dispatch
