/*
 * Builds the movement lists, sums and box list behind the cash card, and the movement queries it
 * shares with the other account kinds. Small functions each turn one filter into a piece of SQL
 * starting with AND, bind its values and return an empty text when the filter is open;
 * filtreKosulu joins them. hareketleriListele puts the result behind a procedure that carries the
 * running balance, while hareketToplami uses it on the movement table or, when it is empty, reads
 * the card. Parameter names are fixed or numbered from zero, so a piece should appear only once in
 * a statement.
 */
#include "treasury/KasaKart.h"

#include "core/TurkceMetin.h"
#include "db/SqlKosulu.h"
#include "document/RunningBalanceWindows.h"

#include <QDateTime>

#include <stdexcept>

namespace darvo::treasury {

// Devir and cikis ticked give " AND (H.TIPI = 0 OR H.TIPI = 2)"; the brackets keep the OR from
// swallowing the conditions around it. With all three ticked no test is made at all, so a row with
// another or no TIPI passes too.
QString yonKosulu(bool devir, bool giris, bool cikis)
{
    QStringList yonler;
    if (devir)
        yonler << QStringLiteral("H.TIPI = 0");
    if (giris)
        yonler << QStringLiteral("H.TIPI = 1");
    if (cikis)
        yonler << QStringLiteral("H.TIPI = 2");
    // None ticked, or all: every direction.
    if (yonler.isEmpty() || yonler.size() == 3)
        return {};
    return QStringLiteral(" AND (%1)").arg(yonler.join(QStringLiteral(" OR ")));
}

// Without tarihSiniri the two dates are ignored and nothing is bound. hareketToplami depends on
// the text being empty then.
QString donemKosulu(Dataset& ds, const YonVeDonem& f)
{
    if (!f.tarihSiniri)
        return {};
    SqlKosulu k;
    k.gunler(QStringLiteral("H.TARIHSAAT"), f.baslangic, f.bitis, QString());
    k.bagla(ds);
    return k.veIle();
}

QString islemAralikKosulu(Dataset& ds, const std::vector<std::pair<int, int>>& araliklar, const QString& kolon)
{
    QStringList turler;
    for (std::size_t i = 0; i < araliklar.size(); ++i) {
        // The index fills both %1 places first, then the column goes into %2. Ranges 1-4 and 7-7
        // become two BETWEEN tests joined by OR, both ends included.
        turler << QStringLiteral("%2 BETWEEN :IA%1 AND :IB%1").arg(i).arg(kolon);
        ds.setParam(QStringLiteral("IA%1").arg(i), araliklar[i].first);
        ds.setParam(QStringLiteral("IB%1").arg(i), araliklar[i].second);
    }
    if (turler.isEmpty())
        return {};
    return QStringLiteral(" AND (%1)").arg(turler.join(QStringLiteral(" OR ")));
}

// The bank's operation and payment-form boxes, their values bound.
QString bankaKutuKosulu(Dataset& ds, const std::vector<BankaIslemKosulu>& islemler, const std::vector<int>& turler)
{
    QString sql;
    QStringList kosullar;
    // One counter numbers codes and forms across all entries, so no name is used twice. Entries
    // {2} with form 5 and {12, 13} without a form give (ISLEMKODU IN (:BI0) AND ISLEMTURU = :BI1)
    // OR (ISLEMKODU IN (:BI2, :BI3)).
    int n = 0;
    for (const BankaIslemKosulu& k : islemler) {
        QStringList parca;
        QStringList kodlar;
        for (int kod : k.kodlar) {
            kodlar << QStringLiteral(":BI%1").arg(n);
            ds.setParam(QStringLiteral("BI%1").arg(n++), kod);
        }
        if (!kodlar.isEmpty())
            parca << QStringLiteral("H.ISLEMKODU IN (%1)").arg(kodlar.join(QStringLiteral(", ")));
        if (k.tur) {
            // The name takes n as it stands and the binding below moves it on; swapping the two
            // would leave the text and the value under different names.
            parca << QStringLiteral("H.ISLEMTURU = :BI%1").arg(n);
            ds.setParam(QStringLiteral("BI%1").arg(n++), *k.tur);
        }
        // An entry with neither codes nor a form adds nothing, since empty brackets would break
        // the statement.
        if (!parca.isEmpty())
            kosullar << QStringLiteral("(%1)").arg(parca.join(QStringLiteral(" AND ")));
    }
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(kosullar.join(QStringLiteral(" OR ")));
    QStringList odemeler;
    for (int tur : turler) {
        odemeler << QStringLiteral(":BT%1").arg(odemeler.size());
        // The list has already grown by one here, so the size less one is the number just written:
        // the first form is :BT0 in both places.
        ds.setParam(QStringLiteral("BT%1").arg(odemeler.size() - 1), tur);
    }
    // A movement without a payment form counts as form 0, so it is found by the box that lists 0.
    if (!odemeler.isEmpty())
        sql += QStringLiteral(" AND COALESCE(H.ISLEMTURU, 0) IN (%1)").arg(odemeler.join(QStringLiteral(", ")));
    return sql;
}

// A value of blanks alone leaves the filter open. The condition's text must use the parameter
// called ad, as only that name is bound.
QString metinKosulu(Dataset& ds, const QString& deger, const QString& kosul, const QString& ad)
{
    if (deger.trimmed().isEmpty())
        return {};
    ds.setParam(ad, deger.trimmed());
    return kosul;
}

// The alias is written into the statement as text, so it has to come from the program and never
// from input.
QString merkezKosulu(Dataset& ds, const QString& alias, const std::optional<int>& merkez)
{
    if (!merkez)
        return {};
    ds.setParam(QStringLiteral("MERKEZ"), *merkez);
    return QStringLiteral(" AND %1.S_MERKEZI = :MERKEZ").arg(alias);
}

HareketToplamlari sayiVeToplamlar(Dataset& ds)
{
    ds.open();
    HareketToplamlari t;
    // An aggregate without GROUP BY gives one row even when no movement matches, which is why row
    // 0 is read without a test.
    t.satir = ds.valueAt(0, 0).toInt();
    t.borc = Decimal::fromVariant(ds.valueAt(0, 1));
    t.alacak = Decimal::fromVariant(ds.valueAt(0, 2));
    t.bakiye = t.borc - t.alacak;
    return t;
}

// Adds up the rows the dataset counts, without a query. A closed dataset gives the zero result,
// and the columns are looked up once, before the loop.
HareketToplamlari toplamla(const Dataset& ds, const QString& borcSutunu, const QString& alacakSutunu)
{
    HareketToplamlari t;
    if (!ds.isActive())
        return t;
    const int borc = ds.fieldIndex(borcSutunu);
    const int alacak = ds.fieldIndex(alacakSutunu);
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.borc += Decimal::fromVariant(ds.valueAt(r, borc));
        t.alacak += Decimal::fromVariant(ds.valueAt(r, alacak));
    }
    t.bakiye = t.borc - t.alacak;
    t.satir = ds.recordCount();
    return t;
}

KasaKart::KasaKart(const QSqlDatabase& db, UserPort& port)
    : HesapKarti(db, port,
                 {HesapTuru::Kasa, HakKodu, "Otomatik KasaKod Üret",
                  "Kasa Kartı için Grup Kodu Girin", "0", 12})
{
}

// TIPI gets no value here, and kaydedilebilir refuses a card while it is null.
void KasaKart::yeniKartDegerleri(Dataset& kart)
{
    // KUR_BASLIK 0 is the firm's own currency.
    kart.setValue(QStringLiteral("PBIRIMI"), 0);
}

bool KasaKart::kaydedilebilir()
{
    // Null is tested, not zero, because 0 is a valid currency. The checks stop at the first gap,
    // so the user sees one message and the cursor lands in the field it speaks of.
    if (m_kart.value(QStringLiteral("TIPI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), tipEksikMetni());
        m_port->focus(QStringLiteral("TIPI"));
        return false;
    }
    if (m_kart.value(QStringLiteral("PBIRIMI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), paraBirimiEksikMetni());
        m_port->focus(QStringLiteral("PBIRIMI"));
        return false;
    }
    return true;
}

void KasaKart::hareketleriListele(Dataset& ds, const QString& kod, const KasaHareketFiltresi& f, int pencere)
{
    // The namespace has to be named: inside the class the plain name finds this method, which
    // hides the shared function.
    treasury::hareketleriListele(ds, HesapTuru::Kasa, kod, f, pencere);
}

namespace {

// The filter's conditions on the movements (alias H) besides the account
// and the period, bound on `ds`; none: empty.
QString filtreKosulu(Dataset& ds, HesapTuru tur, const HareketFiltresi& f)
{
    // With no filter set the result must stay empty, because hareketToplami then reads the card's
    // kept sums. A piece that always returned text would send every total to the movement table.
    QString sql = yonKosulu(f.devir, f.giris, f.cikis);
    sql += islemAralikKosulu(ds, f.islemAraliklari);
    if (tur == HesapTuru::Banka)
        sql += bankaKutuKosulu(ds, f.bankaIslemleri, f.odemeTurleri);
    sql += merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    return sql;
}

// The movement columns a row may be located by.
bool hareketSutunu(HesapTuru tur, const QString& ad)
{
    // These are columns of the movement table itself, because the locating statement reads that
    // table alone. MERKEZADI comes from a join and BAKIYE from the procedure, so neither is
    // listed. The extra column by account kind must match the one chosen in hareketleriListele.
    static const QStringList ortak{QStringLiteral("INDEXNO"),  QStringLiteral("TARIHSAAT"), QStringLiteral("ISLEMKODU"),
                                   QStringLiteral("TIPI"),     QStringLiteral("DOSYANO"),   QStringLiteral("ACIKLAMA"),
                                   QStringLiteral("BORC"),     QStringLiteral("ALACAK"),    QStringLiteral("S_MERKEZI")};
    const char* ek = tur == HesapTuru::Kasa ? "ILGILI" : tur == HesapTuru::Banka ? "ISLEMTURU" : "MAASAYI";
    return ortak.contains(ad) || ad == QLatin1String(ek);
}

} // namespace

void hareketleriListele(Dataset& ds, HesapTuru tur, const QString& kod, const HareketFiltresi& f, int pencere)
{
    // The walk gives every row of the account with its balance; the filter
    // picks rows out of it, so the balance runs over the rows it leaves out
    // too. The statement is the program's text, the values bound.
    const HesapTablolari& t = hesapTablolari(tur);
    const char* ek = tur == HesapTuru::Kasa ? "H.ILGILI" : tur == HesapTuru::Banka ? "H.ISLEMTURU" : "H.MAASAYI";
    // The dataset may come from an earlier listing, so it is closed and its parameters dropped
    // before filtreKosulu binds new ones.
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    const bool pencereli = pencere > 0;
    // Only the middle text goes through arg; the filter is added after it, so its contents are not
    // searched for place marks. WHERE 1 = 1 lets the filter begin with AND. The FIRST clause, with
    // its :PENCERE, is present only when reading by windows.
    const QString sql =
        (pencereli ? QStringLiteral("SELECT FIRST (:PENCERE) ") : QStringLiteral("SELECT "))
        + QStringLiteral("H.INDEXNO, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, %2, H.BORC, H.ALACAK, "
                         "H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, H.BAKIYE "
                         "FROM %1_PENCERE(:KOD, :BASLANGIC, :BITIS, :GERI, :KT, :KI, :DAHIL, :SINIR) H "
                         "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI WHERE 1 = 1")
              .arg(QLatin1String(t.hareket), QLatin1String(ek))
        + filtreKosulu(ds, tur, f);
    ds.setSql(sql);
    ds.setParam(QStringLiteral("KOD"), kod);
    runningBalance::bindPeriod(ds, f.tarihSiniri, f.baslangic, f.bitis);
    runningBalance::bindNoEdge(ds);
    // Any window and source from an earlier use are removed, so the whole list is read in one go.
    if (!pencereli) {
        ds.setWindow(0);
        ds.setWindowSource({});
        ds.open();
        return;
    }
    // A located row: the first in the card's order under the same filter.
    QString bul = QStringLiteral("SELECT FIRST 1 H.TARIHSAAT, H.INDEXNO FROM %1 H WHERE H.%2 = :KOD")
                      .arg(QLatin1String(t.hareket), QLatin1String(t.kodAlani))
                  + filtreKosulu(ds, tur, f);
    // The procedure takes the period as arguments, but this statement reads the table directly and
    // needs its own test. The upper end is open: a movement exactly at :BITIS is left out.
    if (f.tarihSiniri)
        bul += QStringLiteral(" AND H.TARIHSAAT >= :BASLANGIC AND H.TARIHSAAT < :BITIS");
    // The rows all belong to one account, so the leading column changes nothing and the effective
    // order is TARIHSAAT, INDEXNO, as given to setOrderBy below.
    const QString sira = QStringLiteral(" ORDER BY H.") + QLatin1String(t.kodAlani)
                         + QStringLiteral(", H.TARIHSAAT, H.INDEXNO");
    ds.setOrderBy(QStringLiteral("TARIHSAAT, INDEXNO"));
    ds.setWindow(pencere);
    // The source is called again for later windows, after this function has returned, so it
    // captures copies; references to the local texts would dangle. A read with find set locates a
    // row, any other fetches a window.
    ds.setWindowSource([tur, sql, bul, sira](const Dataset&, const Dataset::WindowRead& r) {
        if (r.find)
            return runningBalance::find(bul, r, [tur](const QString& ad) { return hareketSutunu(tur, ad); }, sira);
        return runningBalance::window(sql, r, QStringLiteral("BAKIYE"));
    });
    ds.open();
}

HareketToplamlari hareketToplami(const QSqlDatabase& db, HesapTuru tur, const QString& kod, const HareketFiltresi& f)
{
    const HesapTablolari& t = hesapTablolari(tur);
    Dataset ds(db);
    ds.setReadOnly(true);
    QString kosul = filtreKosulu(ds, tur, f);
    kosul += donemKosulu(ds, f);
    // All three directions ticked, with no period or other filter, ends up here. A period alone
    // already makes the text non-empty and sends the sum to the movements.
    if (kosul.isEmpty()) {
        // Every row of the account: the card keeps their sums and number.
        ds.setSql(QStringLiteral("SELECT HAREKET_SAYISI AS SAYI, TOPLAMBORC AS BORC, TOPLAMALACAK AS ALACAK "
                                 "FROM %1 WHERE %2 = :KOD")
                      .arg(QLatin1String(t.kart), QLatin1String(t.kodAlani)));
    } else {
        // Both statements name their columns SAYI, BORC and ALACAK, so the reading below serves
        // either.
        ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK "
                                 "FROM %1 H WHERE H.%2 = :KOD")
                      .arg(QLatin1String(t.hareket), QLatin1String(t.kodAlani))
                  + kosul);
    }
    ds.setParam(QStringLiteral("KOD"), kod);
    ds.open();
    HareketToplamlari sonuc;
    // Happens when the card is read and no account has this code; the result is then zero
    // throughout.
    if (ds.isEmpty())
        return sonuc;
    sonuc.satir = ds.value(QStringLiteral("SAYI")).toInt();
    sonuc.borc = Decimal::fromVariant(ds.value(QStringLiteral("BORC")));
    sonuc.alacak = Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
    sonuc.bakiye = sonuc.borc - sonuc.alacak;
    return sonuc;
}

// Each entry pairs operation codes with an optional payment form, and a box's entries are
// alternatives: "Banka Dekont" means code 1 or 2 together with form 3, "Virman" code 4 in any
// form. Boxes may overlap, as code 5 does; the conditions are joined by OR, so a row matching two
// boxes still appears once.
const std::vector<BankaIslemKutusu>& bankaIslemKutulari()
{
    static const std::vector<BankaIslemKutusu> kutular = {
        {"Tahsiledilen Çekler", {{{6}, {}}}},
        {"Tahsil Edilen Senetler ", {{{5}, {}}}},
        {"Firma Çek Ödeme", {{{11}, {}}}},
        {"Firma Kredi Kartı Ödeme", {}},
        {"Gelen Havale", {{{1}, 5}}},
        {"Giden Havale", {{{2}, 5}, {{12, 13}, {}}}},
        {"Banka Dekont", {{{1, 2}, 3}}},
        {"Banka Viza Komisyon", {{{7}, {}}}},
        {"Virman", {{{4}, {}}}},
        {"Visa ", {{{3}, {}}}},
        {"Nakit Giriş", {{{1, 9, 5, 6}, 0}}},
        {"Nakit Çıkış", {{{2, 8, 10, 11}, 0}}},
    };
    return kutular;
}

// Form 0 stands in the first box, so movements with no ISLEMTURU fall there through the COALESCE
// in bankaKutuKosulu.
const std::vector<BankaOdemeKutusu>& bankaOdemeKutulari()
{
    static const std::vector<BankaOdemeKutusu> kutular = {
        {"Nakit Hareketler", {3, 0, 4, 5}, true},
        {"Çek Hareketler", {1}, false},
        {"Senet Hareketler", {2}, false},
    };
    return kutular;
}

// Works on rows already read, while hareketToplami asks the database.
HareketToplamlari KasaKart::toplamlar(const Dataset& ds)
{
    return toplamla(ds, QStringLiteral("BORC"), QStringLiteral("ALACAK"));
}

void KasaKart::listele(Dataset& ds, const KasaListeFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT K.KASAKODU, K.KASAADI, K.TIPI, T.TIPI AS TIPADI, K.TOPLAMBORC, K.TOPLAMALACAK, K.BAKIYE, K.PBIRIMI, "
        "P.KURADI FROM KASA K LEFT JOIN KASA_TIPLERI T ON T.INDEXNO = K.TIPI "
        "LEFT JOIN KUR_BASLIK P ON P.KURNO = K.PBIRIMI WHERE K.KASAKODU IS NOT NULL");
    ds.close();
    ds.clearParams();
    if (!f.kod.isEmpty()) {
        // A prefix search with both sides in capitals, the column by TR_BUYUK and the typed text
        // by trBuyuk. The two must fold letters alike, or Turkish i and ı would miss their
        // matches.
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAKODU) STARTING WITH :KOD");
        ds.setParam(QStringLiteral("KOD"), ilkKarakterler(trBuyuk(f.kod), 250));
    }
    if (!f.ad.isEmpty()) {
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAADI) STARTING WITH :AD");
        ds.setParam(QStringLiteral("AD"), ilkKarakterler(trBuyuk(f.ad), 250));
    }
    if (f.tip) {
        sql += QStringLiteral(" AND K.TIPI = :TIP");
        ds.setParam(QStringLiteral("TIP"), *f.tip);
    }
    if (f.paraBirimi) {
        sql += QStringLiteral(" AND K.PBIRIMI = :PB");
        ds.setParam(QStringLiteral("PB"), *f.paraBirimi);
    }
    sql += aktiflikKosulu(QStringLiteral("K"), f.durum);
    sql += QStringLiteral(" ORDER BY K.KASAKODU");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

// Amounts in different currencies are never added together; each currency gets its own total, in
// the order in which the rows first show it.
QList<ParaBirimiToplami> KasaKart::listeToplamlari(const Dataset& ds)
{
    QList<ParaBirimiToplami> out;
    if (!ds.isActive())
        return out;
    const int borc = ds.fieldIndex(QStringLiteral("TOPLAMBORC"));
    const int alacak = ds.fieldIndex(QStringLiteral("TOPLAMALACAK"));
    const int pb = ds.fieldIndex(QStringLiteral("PBIRIMI"));
    const int ad = ds.fieldIndex(QStringLiteral("KURADI"));
    QList<int> birimler;
    for (int r = 0; r < ds.recordCount(); ++r) {
        // A box without a currency reads as 0 and is counted with the firm's own.
        const int birim = ds.valueAt(r, pb).toInt();
        // birimler and out grow together, so a position in one is valid in the other. Rows in
        // currencies 0, 1, 0 give two groups, and the third row goes back to position 0, whose
        // satir becomes 2.
        qsizetype i = birimler.indexOf(birim);
        if (i < 0) {
            birimler << birim;
            out << ParaBirimiToplami{ds.valueAt(r, ad).toString().trimmed(), {}};
            i = out.size() - 1;
        }
        // The reference is taken only after a possible append, which may move the list's storage.
        HareketToplamlari& t = out[i].toplam;
        t.borc += Decimal::fromVariant(ds.valueAt(r, borc));
        t.alacak += Decimal::fromVariant(ds.valueAt(r, alacak));
        t.bakiye = t.borc - t.alacak;
        ++t.satir;
    }
    return out;
}

// No group prints rakam of a zero total and a single group prints its figure without a currency
// name. From two groups on, each figure is followed by its currency, and two spaces separate the
// groups.
QString KasaKart::paraBirimleriyle(const QList<ParaBirimiToplami>& t,
                                   const std::function<QString(const HareketToplamlari&)>& rakam)
{
    if (t.isEmpty())
        return rakam(HareketToplamlari{});
    if (t.size() == 1)
        return rakam(t.front().toplam);
    QStringList parcalar;
    for (const ParaBirimiToplami& p : t)
        parcalar << rakam(p.toplam) + QLatin1Char(' ') + p.kurAdi;
    return parcalar.join(QStringLiteral("  "));
}

} // namespace darvo::treasury
