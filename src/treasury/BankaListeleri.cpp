/*
 * Builds and runs the read-only queries behind the bank lists, their totals and their filter
 * lookups. For card items and for general movements, one helper turns the filter into a WHERE
 * clause and binds its values on the dataset, and both the list and its total use it, so the two
 * cover the same rows. The account listing works differently: its SQL is built in one place, its
 * rows are copied into structs, and the footer is added up from those structs. A dataset that is
 * reused must be closed and its parameters cleared before the conditions are built, because
 * building them binds the new values.
 */
#include "treasury/BankaListeleri.h"


namespace darvo::treasury {

namespace {

// What differs between the two card tables: the name, the settlement date column and whether the
// list selects KOMISYON. The strings go into the SQL as text, so they must stay fixed names from
// visaTablosu and never carry user input.
struct VisaTablosu {
    QString tablo;
    QString islemTarihi; // TAHSILTARIHI / ODEMETARIHI
    bool komisyon;
};

VisaTablosu visaTablosu(VisaTuru tur)
{
    if (tur == VisaTuru::Tahsil)
        return {QStringLiteral("BANKA_VISA"), QStringLiteral("TAHSILTARIHI"), true};
    return {QStringLiteral("BANKA_FIRMA_VISA"), QStringLiteral("ODEMETARIHI"), false};
}

// " AND V.x >= :A AND V.x <= :B" for a whole-day range.
QString aralikKosulu(Dataset& ds, const QString& kolon, const QString& ad, const std::optional<TarihAraligi>& a)
{
    // No range adds no condition and binds nothing. Otherwise `ad` prefixes both parameter names,
    // so T gives :TBAS and :TBIT. Each range in a statement needs its own prefix, or a later one
    // would overwrite the values of an earlier one.
    if (!a)
        return {};
    ds.setParam(ad + QStringLiteral("BAS"), a->bas);
    ds.setParam(ad + QStringLiteral("BIT"), a->bit);
    return QStringLiteral(" AND V.%1 >= :%2BAS AND V.%1 <= :%2BIT").arg(kolon, ad);
}

QString visaKosullari(Dataset& ds, const VisaTablosu& t, const VisaListeFiltresi& f)
{
    // This condition leaves out items without an account, and it also opens the WHERE clause, so
    // each later part can simply start with AND whichever filters are set.
    QString sql = QStringLiteral(" WHERE V.BANKAKODU IS NOT NULL");
    sql += metinKosulu(ds, f.bankaKodu, QStringLiteral(" AND V.BANKAKODU = :KOD"), QStringLiteral("KOD"));
    sql += aralikKosulu(ds, QStringLiteral("TARIHI"), QStringLiteral("T"), f.tarih);
    sql += aralikKosulu(ds, QStringLiteral("VADE"), QStringLiteral("V"), f.vade);
    sql += aralikKosulu(ds, t.islemTarihi, QStringLiteral("I"), f.islem);
    // The optional is tested, not its value, because DURUMU 0 is a real filter: the pending items.
    if (f.durum) {
        sql += QStringLiteral(" AND V.DURUMU = :DURUM");
        ds.setParam(QStringLiteral("DURUM"), *f.durum);
    }
    if (f.merkez) {
        sql += QStringLiteral(" AND V.S_MERKEZI = :MERKEZ");
        ds.setParam(QStringLiteral("MERKEZ"), *f.merkez);
    }
    return sql;
}

} // namespace

QStringList VisaListesi::durumSecenekleri(VisaTuru tur)
{
    // The captions' order carries meaning, since the position gives the DURUMU: the third caption,
    // index 2, stands for state 1. Insert or reorder captions only together with that mapping.
    // Charges have no caption for state 2.
    if (tur == VisaTuru::Tahsil)
        return {QStringLiteral("Hepsi"), QStringLiteral("Tahsil Bekleyenler"), QStringLiteral("Tasil Edilenler"),
                QStringLiteral("G.Ö. Tahsil Edilenler")};
    return {QStringLiteral("Hepsi"), QStringLiteral("Ödeneme Bekleyenler"), QStringLiteral("Ödenenler")};
}

QString VisaListesi::durumMetni(VisaTuru tur, int durum)
{
    switch (durum) {
    case 0:
        return QStringLiteral("Bekliyor");
    case 1:
        return tur == VisaTuru::Tahsil ? QStringLiteral("Tahsil Edildi") : QStringLiteral("Ödendi");
    case 2:
        return QStringLiteral("G.Ö.T. Edildi");
    default:
        // A state outside 0 to 2 gives an empty text rather than an error.
        return {};
    }
}

Decimal VisaListesi::komisyon(const Decimal& tutar, const Decimal& oran, const QDate& vade, const QDate& tahsil)
{
    // Nothing is charged once the item is settled on or after its due date. With an amount of 1000
    // and a rate of 2.5, settlement the day before the due date gives 1000 x 2.5 / 100 = 25.00,
    // and on the due date 0. If either date is invalid the test fails and the commission is
    // charged.
    if (tahsil.isValid() && vade.isValid() && tahsil >= vade)
        return Decimal(0).round(2);
    return (tutar * oran).divide(Decimal(100), 2);
}

void VisaListesi::listele(Dataset& ds, VisaTuru tur, const VisaListeFiltresi& f)
{
    const VisaTablosu t = visaTablosu(tur);
    ds.close();
    // Clearing has to come before visaKosullari, which binds its values on this same dataset; done
    // afterwards, it would drop them.
    ds.clearParams();
    ds.setReadOnly(true);
    const QString kosul = visaKosullari(ds, t, f);
    // The joins are LEFT joins so that an item whose account, customer or centre has no matching
    // row is still listed, with those names NULL. This also keeps the list in step with toplam,
    // which counts without joins. INDEXNO settles the order of items sharing a due date.
    ds.setSql(QStringLiteral("SELECT V.BANKAKODU, B.BANKAADI, B.HESAPNO, V.PORTFOYNO, V.DURUMU, V.CARI, "
                             "C.ADISOYADI AS CARIADI, V.ACIKLAMA, V.TARIHI, V.VADE, V.TUTAR, %1V.%2, V.S_MERKEZI, "
                             "M.ACIKLAMA AS MERKEZADI "
                             "FROM %3 V LEFT JOIN BANKA B ON B.BANKAKODU = V.BANKAKODU "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = V.CARI "
                             "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = V.S_MERKEZI")
                  .arg(t.komisyon ? QStringLiteral("V.KOMISYON, ") : QString(), t.islemTarihi, t.tablo)
              + kosul + QStringLiteral(" ORDER BY V.VADE, V.INDEXNO"));
    ds.open();
}

VisaListeToplami VisaListesi::toplam(const QSqlDatabase& db, VisaTuru tur, const VisaListeFiltresi& f)
{
    const VisaTablosu t = visaTablosu(tur);
    Dataset ds(db);
    ds.setReadOnly(true);
    const QString kosul = visaKosullari(ds, t, f);
    // The conditions refer to alias V alone, so no join is needed here. An aggregate without GROUP
    // BY returns exactly one row even when nothing matches, which is why row 0 can be read without
    // a check.
    ds.setSql(QStringLiteral("SELECT COUNT(*), SUM(V.TUTAR) FROM %1 V").arg(t.tablo) + kosul);
    ds.open();
    return {ds.valueAt(0, 0).toInt(), Decimal::fromVariant(ds.valueAt(0, 1))};
}

// Each sum is grouped by account before it is joined, so an account meets at most one row per
// table; joining the raw tables would repeat rows and inflate the sums. An account without pending
// items gets NULL from the join, and COALESCE keeps that from turning the whole GENELDURUM into
// NULL. With BAKIYE 1000, CEK_TOPLAM 200, SENET_TOPLAM 300, card receipts 50 and firm cheques 400
// it is 1150. The formula is repeated in BankaListeSatiri::genelDurum(), so change both together.
void BankaListesi::listele(Dataset& ds, const BankaListeFiltresi& f)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    // One grouped statement per table, joined to the accounts by code.
    QString sql = QStringLiteral(
        "SELECT B.BANKAKODU, B.BANKAADI, B.SUBEADI, B.HESAPNO, "
        "COALESCE(V.TUTAR, 0) AS VISA, COALESCE(FV.TUTAR, 0) AS FIRMAVISA, COALESCE(C.TUTAR, 0) AS BANKACEK, "
        "COALESCE(B.SENET_TOPLAM, 0) AS SENET_TOPLAM, COALESCE(B.CEK_TOPLAM, 0) AS CEK_TOPLAM, "
        "COALESCE(B.BAKIYE, 0) AS BAKIYE, "
        "COALESCE(B.BAKIYE, 0) + COALESCE(B.CEK_TOPLAM, 0) + COALESCE(B.SENET_TOPLAM, 0) + COALESCE(V.TUTAR, 0) "
        "- COALESCE(C.TUTAR, 0) AS GENELDURUM "
        "FROM BANKA B "
        "LEFT JOIN (SELECT BANKAKODU, SUM(TUTAR) AS TUTAR FROM BANKA_VISA WHERE DURUMU = 0 GROUP BY BANKAKODU) V "
        "ON V.BANKAKODU = B.BANKAKODU "
        "LEFT JOIN (SELECT BANKAKODU, SUM(TUTAR) AS TUTAR FROM BANKA_FIRMA_VISA WHERE DURUMU = 0 "
        "GROUP BY BANKAKODU) FV ON FV.BANKAKODU = B.BANKAKODU "
        "LEFT JOIN (SELECT CEKBANKA, SUM(TUTAR) AS TUTAR FROM CEKLER_VERILEN WHERE CEKDURUMU = 0 "
        "GROUP BY CEKBANKA) C ON C.CEKBANKA = B.BANKAKODU "
        "WHERE B.INDEXNO > 0 AND B.KREDI = 0");
    // Each name here serves as both column and parameter: KOD1 yields "AND B.KOD1 = :KOD1". The
    // pointers refer to fields of `f`, which outlives the loop. A further exact-match text filter
    // needs just one more pair.
    const std::pair<const QString*, const char*> esitler[] = {
        {&f.bankaKodu, "BANKAKODU"}, {&f.subeAdi, "SUBEADI"}, {&f.hesapNo, "HESAPNO"},
        {&f.kod1, "KOD1"},           {&f.kod2, "KOD2"},
    };
    for (const auto& [deger, kolon] : esitler) {
        if (deger->trimmed().isEmpty())
            continue;
        const QString ad = QString::fromLatin1(kolon);
        sql += QStringLiteral(" AND B.%1 = :%1").arg(ad);
        ds.setParam(ad, deger->trimmed());
    }
    // Type 1 wants both card flags 0 or NULL, type 2 at least one of them set. The brackets around
    // the OR keep it from breaking up the chain of AND conditions before it. Other values add no
    // condition.
    if (f.hesapTipi == 1)
        sql += QStringLiteral(" AND COALESCE(B.VISA, 0) = 0 AND COALESCE(B.FIRMA_VIZA, 0) = 0");
    else if (f.hesapTipi == 2)
        sql += QStringLiteral(" AND (B.VISA = 1 OR B.FIRMA_VIZA = 1)");
    // A NULL AKTIF satisfies neither comparison, so such an account appears only when this filter
    // is 0.
    if (f.durum == 1)
        sql += QStringLiteral(" AND B.AKTIF = 1");
    else if (f.durum == 2)
        sql += QStringLiteral(" AND B.AKTIF = 0");
    ds.setSql(sql + QStringLiteral(" ORDER BY B.BANKAKODU"));
    ds.open();
}

std::vector<BankaListeSatiri> BankaListesi::satirlar(const Dataset& ds)
{
    std::vector<BankaListeSatiri> l;
    // A dataset that is not open gives an empty list, not an error.
    if (!ds.isActive())
        return l;
    // Columns are found by name once, before the loop, so the SELECT may be reordered freely but
    // not lose one of these names. GENELDURUM is not read, because the row struct works it out
    // again from its parts.
    const auto alan = [&](const char* ad) { return ds.fieldIndexOrThrow(QLatin1String(ad)); };
    const int kod = alan("BANKAKODU"), ad = alan("BANKAADI"), sube = alan("SUBEADI"), no = alan("HESAPNO"),
              visa = alan("VISA"), firma = alan("FIRMAVISA"), cek = alan("BANKACEK"), senet = alan("SENET_TOPLAM"),
              cekTop = alan("CEK_TOPLAM"), bakiye = alan("BAKIYE");
    l.reserve(std::size_t(ds.recordCount()));
    for (int i = 0; i < ds.recordCount(); ++i) {
        BankaListeSatiri s;
        s.bankaKodu = ds.valueAt(i, kod).toString();
        s.bankaAdi = ds.valueAt(i, ad).toString();
        s.subeAdi = ds.valueAt(i, sube).toString();
        s.hesapNo = ds.valueAt(i, no).toString();
        s.musteriVisa = Decimal::fromVariant(ds.valueAt(i, visa));
        s.firmaVisa = Decimal::fromVariant(ds.valueAt(i, firma));
        s.firmaCek = Decimal::fromVariant(ds.valueAt(i, cek));
        s.senetToplam = Decimal::fromVariant(ds.valueAt(i, senet));
        s.cekToplam = Decimal::fromVariant(ds.valueAt(i, cekTop));
        s.nakit = Decimal::fromVariant(ds.valueAt(i, bakiye));
        l.push_back(std::move(s));
    }
    return l;
}

std::vector<BankaListeSatiri> BankaListesi::listele(const QSqlDatabase& db, const BankaListeFiltresi& f)
{
    Dataset ds(db);
    listele(ds, f);
    // The rows are copied into values here, so they remain usable after the local dataset is gone.
    return satirlar(ds);
}

namespace {

// Runs a parameterless query and returns its first column as text, in the query's own order; the
// caller's SQL is responsible for sorting and for removing duplicates.
QStringList tekSutun(const QSqlDatabase& db, const QString& sql)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
    QStringList l;
    for (int i = 0; i < ds.recordCount(); ++i)
        l << ds.valueAt(i, 0).toString();
    return l;
}

} // namespace

std::vector<BankaSecenegi> bankaSecenekleri(const QSqlDatabase& db)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO FROM BANKA "
                             "WHERE INDEXNO > 0 AND KREDI = 0 ORDER BY BANKAKODU"));
    ds.open();
    std::vector<BankaSecenegi> l;
    // Fields are filled by position, so the SELECT's column order must match the member order of
    // BankaSecenegi. All four are strings, and a mix-up would compile unnoticed.
    for (int i = 0; i < ds.recordCount(); ++i)
        l.push_back({ds.valueAt(i, 0).toString(), ds.valueAt(i, 1).toString(), ds.valueAt(i, 2).toString(),
                     ds.valueAt(i, 3).toString()});
    return l;
}

QStringList bankaSubeleri(const QSqlDatabase& db)
{
    // The INDEXNO and KREDI conditions repeat those of the account listing, so a branch found only
    // on accounts outside that listing is not offered.
    return tekSutun(db, QStringLiteral("SELECT DISTINCT SUBEADI FROM BANKA WHERE INDEXNO > 0 AND KREDI = 0 "
                                       "AND SUBEADI IS NOT NULL AND SUBEADI <> '' ORDER BY 1"));
}

QStringList bankaHesapNolari(const QSqlDatabase& db)
{
    return tekSutun(db, QStringLiteral("SELECT DISTINCT HESAPNO FROM BANKA WHERE INDEXNO > 0 AND KREDI = 0 "
                                       "AND HESAPNO IS NOT NULL AND HESAPNO <> '' ORDER BY 1"));
}

QStringList bankaOzelKodlari(const QSqlDatabase& db, int liste)
{
    // Any `liste` other than 2 reads the first list.
    return tekSutun(db, liste == 2 ? QStringLiteral("SELECT OZELKOD FROM BANKA_OZELKOD2 ORDER BY OZELKOD")
                                   : QStringLiteral("SELECT OZELKOD FROM BANKA_OZELKOD1 ORDER BY OZELKOD"));
}

BankaListeToplamlari BankaListesi::toplamla(const std::vector<BankaListeSatiri>& satirlar)
{
    BankaListeToplamlari t;
    t.sayi = int(satirlar.size());
    for (const auto& s : satirlar) {
        t.musteriVisa += s.musteriVisa;
        t.firmaVisa += s.firmaVisa;
        t.firmaCek += s.firmaCek;
        t.cekToplam += s.cekToplam;
        t.senetToplam += s.senetToplam;
        t.nakit += s.nakit;
        // The general position is summed row by row instead of being derived from the other
        // totals, so it follows any change to the row formula. An empty list leaves the count at 0
        // and the sums at their defaults.
        t.genelDurum += s.genelDurum();
    }
    return t;
}

namespace {

// The general movement list's conditions on BANKA_HAREKET H joined to its
// account B, bound on `ds`.
QString genelHareketKosullari(Dataset& ds, const BankaGenelHareketFiltresi& f)
{
    QString sql = QStringLiteral(" WHERE H.BANKAKODU IS NOT NULL");
    sql += metinKosulu(ds, f.bankaKodu, QStringLiteral(" AND H.BANKAKODU = :KOD"), QStringLiteral("KOD"));
    sql += metinKosulu(ds, f.kod1, QStringLiteral(" AND B.KOD1 = :KOD1"), QStringLiteral("KOD1"));
    sql += metinKosulu(ds, f.kod2, QStringLiteral(" AND B.KOD2 = :KOD2"), QStringLiteral("KOD2"));
    // A movement whose account row is missing has NULL in every B column: it passes filter 1
    // through COALESCE but fails filter 2, as it would a KOD1 or KOD2 condition.
    if (f.visa == 1)
        sql += QStringLiteral(" AND COALESCE(B.VISA, 0) = 0");
    else if (f.visa == 2)
        sql += QStringLiteral(" AND B.VISA = 1");
    sql += yonKosulu(f.devir, f.giris, f.cikis);
    sql += donemKosulu(ds, f);
    sql += bankaKutuKosulu(ds, f.islemler, f.turler);
    sql += merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    return sql;
}

// The list and its totals both need the join to B because the conditions test B's columns.
const QString kGenelKaynak =
    QStringLiteral(" FROM BANKA_HAREKET H LEFT JOIN BANKA B ON B.BANKAKODU = H.BANKAKODU");
// Supplies just the centre's name, so the totals do without it; the centre condition is built on
// H.
const QString kMerkez = QStringLiteral(" LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI");

} // namespace

void BankaGenelHareket::listele(Dataset& ds, const BankaGenelHareketFiltresi& f)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    // Conditions are built after the clearing, since they bind on `ds`, but are appended after
    // both joins, where SQL expects the WHERE. INDEXNO orders movements with the same time.
    const QString kosul = genelHareketKosullari(ds, f);
    ds.setSql(QStringLiteral("SELECT H.BANKAKODU, H.TARIHSAAT, H.ISLEMKODU, H.DOSYANO, H.BORC, H.ALACAK, "
                             "H.ACIKLAMA, H.TIPI, H.ISLEMTURU, H.S_MERKEZI, B.BANKAADI, B.SUBEADI, B.HESAPNO, "
                             "M.ACIKLAMA AS MERKEZADI")
              + kGenelKaynak + kMerkez + kosul + QStringLiteral(" ORDER BY H.TARIHSAAT, H.INDEXNO"));
    ds.open();
}

HareketToplamlari BankaGenelHareket::toplamlar(const QSqlDatabase& db, const BankaGenelHareketFiltresi& f)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    const QString kosul = genelHareketKosullari(ds, f);
    // The dataset is handed on with its SQL set but not opened here. Keep the column order: count,
    // BORC, ALACAK.
    ds.setSql(QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK)") + kGenelKaynak + kosul);
    return sayiVeToplamlar(ds);
}

} // namespace darvo::treasury
