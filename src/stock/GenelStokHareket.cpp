#include "stock/GenelStokHareket.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "core/TurkceMetin.h"
#include "stock/StockTexts.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace darvo::stock {

namespace {

void ekle(SqlKosulu& k, const QString& metin, const QString& ad = {}, const QVariant& deger = {})
{
    if (!k.metin.isEmpty())
        k.metin += QStringLiteral(" AND ");
    k.metin += metin;
    if (!ad.isEmpty())
        k.degerler.insert(ad, deger);
}

// A typed quantity; the user's decimal comma is taken as well as the point.
std::optional<Decimal> miktar(const QString& yazilan, const QString& hangisi)
{
    const QString t = yazilan.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto d = Decimal::parse(t))
        return d;
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
        if (auto d = Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))))
            return d;
    if (auto d = Decimal::parseDisplay(t))
        return d;
    throw GenelHareketFiltreHatasi(QStringLiteral("Hareket Miktarı (%1) Sayı Olmalıdır : %2").arg(hangisi, t));
}

const QString kStokSarti = QStringLiteral("S.STOKKODU = %1.STOKKODU");

// Lower case by the Turkish rules: I becomes ı and İ becomes i.
QString trKucuk(const QString& text)
{
    QString s = text;
    s.replace(QChar(u'I'), QChar(u'ı'));
    s.replace(QChar(u'İ'), QChar(u'i'));
    return s.toLower();
}

// The codes a typed code meets by the Turkish case rules lie, in the
// column's own (case-sensitive) order, between the code in small letters
// and the code in capitals: the two orders differ only where letters differ
// in case alone, and there small letters come first. So a code that names
// one stock or one account is also asked as a range on the column, which
// its index answers; the case-blind condition stays beside it. Codes whose
// letters change length in another case are asked case-blind only.
std::optional<std::pair<QString, QString>> indeksAraligi(const QString& bas, const QString& bit, int uzunluk)
{
    if (bas.isEmpty() || bit.isEmpty() || trBuyuk(bas) != trBuyuk(bit) || karakterSayisi(bas) > uzunluk)
        return std::nullopt;
    const QString alt = trKucuk(bas), ust = trBuyuk(bit);
    if (alt.size() != bas.size() || ust.size() != bit.size() || trKucuk(bit).size() != bit.size())
        return std::nullopt;
    return std::pair{alt, ust};
}

} // namespace

GenelStokHareketKriteri GenelStokHareketKriteri::varsayilan(const QDate& bugun)
{
    GenelStokHareketKriteri k;
    k.yilBasindan(bugun);
    return k;
}

QList<int> GenelStokHareketKriteri::islemTurleri() const
{
    // Kind 6 (order delivery slip) has no box: with any box ticked it is
    // left out, with none ticked every kind shows.
    static const QList<int> kutular[TurSayisi] = {
        {stock::Irsaliye}, {stock::Fatura}, {stock::StokFisi}, {stock::Zai, stock::Sarf},
        {stock::Adisyon},  {stock::Uretim}, {stock::Devir},    {stock::Sair, stock::DepoAktarim}};
    QList<int> t;
    for (int i = 0; i < TurSayisi; ++i)
        if (turler[i])
            t += kutular[i];
    return t;
}

SqlKosulu GenelStokHareket::kosul(const GenelStokHareketKriteri& k, const QString& tablo, bool turIndeksiyle)
{
    return kosul(k, tablo, turIndeksiyle, {});
}

SqlKosulu GenelStokHareket::kosul(const GenelStokHareketKriteri& k, const QString& tablo, bool turIndeksiyle,
                                  const TekKod& tek)
{
    SqlKosulu s;
    const QString h = tablo + QLatin1Char('.');
    const QString kodBas = k.kodBas.trimmed(), kodBit = k.kodBit.trimmed();
    // A code that names one stock up to case is the range of the column
    // between its small and its capital letters, walked on the code's index
    // (indeksAraligi). Every text inside that range is the code up to case:
    // the column's collation compares letters first, then accents, then
    // case, each level only where the ones before are equal, so a text whose
    // letters or accents differ sorts before the range or after it. The
    // range alone is then the case-blind comparison, without its cost a row.
    const auto aralik = tek.stok ? std::nullopt : indeksAraligi(kodBas, kodBit, 30);
    if (tek.stok) {
        ekle(s, h + QStringLiteral("STOKKODU = :STOKKODU"), QStringLiteral("STOKKODU"), *tek.stok);
    } else if (aralik) {
        ekle(s, h + QStringLiteral("STOKKODU >= :KODALT"), QStringLiteral("KODALT"), aralik->first);
        ekle(s, h + QStringLiteral("STOKKODU <= :KODUST"), QStringLiteral("KODUST"), aralik->second);
    } else {
        if (!kodBas.isEmpty())
            ekle(s, h + QStringLiteral("STOKKODU COLLATE UNICODE_TR_CI >= :KODBAS"), QStringLiteral("KODBAS"), kodBas);
        if (!kodBit.isEmpty())
            ekle(s, h + QStringLiteral("STOKKODU COLLATE UNICODE_TR_CI <= :KODBIT"), QStringLiteral("KODBIT"), kodBit);
    }
    if (const auto m = miktar(k.miktarBas, QStringLiteral("Başlangıç")))
        ekle(s, h + QStringLiteral("MIKTAR >= :MIKBAS"), QStringLiteral("MIKBAS"), m->toString());
    if (const auto m = miktar(k.miktarBit, QStringLiteral("Bitiş")))
        ekle(s, h + QStringLiteral("MIKTAR <= :MIKBIT"), QStringLiteral("MIKBIT"), m->toString());
    if (k.paraBirimi)
        ekle(s, h + QStringLiteral("PARABIRIMI = :PARABIRIMI"), QStringLiteral("PARABIRIMI"), *k.paraBirimi);
    if (k.sMerkezi)
        ekle(s, h + QStringLiteral("S_MERKEZI = :SMERKEZI"), QStringLiteral("SMERKEZI"), *k.sMerkezi);
    // The kinds are the program's own numbers. For a list the kind's index
    // is kept out of it ("+ 0"): the kinds the boxes take are most of the
    // table, and a bitmap of them would be built over the whole index before
    // the first row of the list.
    const QList<int> turler = k.islemTurleri();
    if (!turler.isEmpty()) {
        QStringList n;
        for (int t : turler)
            n << QString::number(t);
        ekle(s, h + (turIndeksiyle ? QStringLiteral("ISLEMTURU IN (") : QStringLiteral("ISLEMTURU + 0 IN ("))
                    + n.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.depo)
        ekle(s, h + QStringLiteral("DEPOKODU = :DEPO"), QStringLiteral("DEPO"), *k.depo);
    // The column holds these three only (its check): all three ticked is no
    // condition, and none is asked of every row.
    if ((k.devir || k.giris || k.cikis) && !(k.devir && k.giris && k.cikis)) {
        QStringList n;
        if (k.devir)
            n << QString::number(TipDevir);
        if (k.giris)
            n << QString::number(TipGiris);
        if (k.cikis)
            n << QString::number(TipCikis);
        ekle(s, h + QStringLiteral("TIPI IN (") + n.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.tarihSiniri) {
        ekle(s, h + QStringLiteral("TARIH >= :TARIHBAS"), QStringLiteral("TARIHBAS"),
             QDateTime(k.baslangic, QTime(0, 0)));
        ekle(s, h + QStringLiteral("TARIH < :TARIHBIT"), QStringLiteral("TARIHBIT"),
             QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    if (k.iade != GenelStokHareketKriteri::Iade::Hepsi)
        ekle(s, h + QStringLiteral("IADE = :IADE"), QStringLiteral("IADE"),
             k.iade == GenelStokHareketKriteri::Iade::Olanlar ? 1 : 0);

    // The conditions on the movement's stock, looked up by its key.
    SqlKosulu stok;
    if (k.stokGrubu)
        ekle(stok, QStringLiteral("S.STOKGURUBU = :STOKGRUBU"), QStringLiteral("STOKGRUBU"), *k.stokGrubu);
    if (k.uretici)
        ekle(stok, QStringLiteral("S.URETICIKODU = :URETICI"), QStringLiteral("URETICI"), *k.uretici);
    for (int i = 0; i < 4; ++i) {
        const QString kod = k.ozelKod[size_t(i)].trimmed();
        if (kod.isEmpty())
            continue;
        const QString ad = QStringLiteral("OZELKOD%1").arg(i + 1);
        ekle(stok, QStringLiteral("S.") + ad + QStringLiteral(" COLLATE UNICODE_TR_CI = :") + ad, ad, kod);
    }
    if (!stok.metin.isEmpty()) {
        ekle(s, QStringLiteral("EXISTS (SELECT 1 FROM STOK S WHERE ") + kStokSarti.arg(tablo) + QStringLiteral(" AND ")
                    + stok.metin + QLatin1Char(')'));
        s.degerler.insert(stok.degerler);
    }
    const QString cari = k.cariKod.trimmed();
    if (tek.cari) {
        ekle(s, h + QStringLiteral("CARIKOD = :CARIKOD"), QStringLiteral("CARIKOD"), *tek.cari);
    } else if (const auto a = indeksAraligi(cari, cari, 17)) {
        // The account's code up to case, as the stock's above.
        ekle(s, h + QStringLiteral("CARIKOD >= :CARIALT"), QStringLiteral("CARIALT"), a->first);
        ekle(s, h + QStringLiteral("CARIKOD <= :CARIUST"), QStringLiteral("CARIUST"), a->second);
    } else if (!cari.isEmpty()) {
        ekle(s, h + QStringLiteral("CARIKOD COLLATE UNICODE_TR_CI = :CARIKOD"), QStringLiteral("CARIKOD"), cari);
    }
    const QString parti = k.parti.trimmed();
    if (!parti.isEmpty())
        ekle(s, h + QStringLiteral("PARTINO COLLATE UNICODE_TR_CI = :PARTINO"), QStringLiteral("PARTINO"), parti);
    return s;
}

namespace {

// A code that names one stock or one account among others that differ
// from it only in case leaves few rows, found by the code's index: those are
// read and sorted ("TARIH + 0" keeps the date index from being walked end
// to end for them). Every other list walks the date index in its order and
// stops at the window's last row.
bool seciciMi(const SqlKosulu& s)
{
    return s.degerler.contains(QStringLiteral("KODALT")) || s.degerler.contains(QStringLiteral("CARIALT"));
}

// The stored code of the movements' column `kolon` (STOKKODU or CARIKOD)
// that the typed code meets case-blind, when the movements hold exactly one:
// the first and the last code of its range (which holds only the code up to
// case, as kosul says), each the first entry of the column's index (or of
// its descending twin) read from that end. A probe past the first code
// instead would read each of that code's movements.
std::optional<QString> tekKod(const QSqlDatabase& db, const QString& kolon, const std::pair<QString, QString>& aralik)
{
    auto uc = [&](bool son) -> std::optional<QString> {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT FIRST 1 H.%1 FROM STOK_HAREKET H WHERE H.%1 >= ? AND H.%1 <= ? "
                                              "ORDER BY H.%1%2")
                                   .arg(kolon, son ? QStringLiteral(" DESC") : QString()),
                               {aralik.first, aralik.second});
        if (!q.next())
            return std::nullopt;
        return q.value(0).toString();
    };
    const auto ilk = uc(false);
    if (!ilk || uc(true) != ilk)
        return std::nullopt;
    return ilk;
}

// The list's conditions and how its order is read.
struct Liste {
    SqlKosulu s;
    QString kodKolonu; // the one stored code's column the order leads with, or empty
    bool secici = false;
};

// One stock or one account that the movements hold under one code is asked
// by that code: the list walks the code's index (the code, then the list's
// order) from the window's edge and stops after the window, however long
// the code's history.
Liste liste(const QSqlDatabase& db, const GenelStokHareketKriteri& k)
{
    GenelStokHareket::TekKod tek;
    const QString kod = k.kodBas.trimmed(), cari = k.cariKod.trimmed();
    if (const auto a = indeksAraligi(kod, k.kodBit.trimmed(), 30))
        tek.stok = tekKod(db, QStringLiteral("STOKKODU"), *a);
    if (!tek.stok)
        if (const auto a = indeksAraligi(cari, cari, 17))
            tek.cari = tekKod(db, QStringLiteral("CARIKOD"), *a);
    Liste l{GenelStokHareket::kosul(k, QStringLiteral("H"), false, tek),
            tek.stok ? QStringLiteral("STOKKODU") : tek.cari ? QStringLiteral("CARIKOD") : QString()};
    l.secici = l.kodKolonu.isEmpty() && seciciMi(l.s);
    return l;
}

QString siraSql(const Liste& l, bool geri)
{
    const QString yon = geri ? QStringLiteral(" DESC") : QString();
    QString sira = QStringLiteral(" ORDER BY ");
    if (!l.kodKolonu.isEmpty())
        sira += QStringLiteral("H.") + l.kodKolonu + yon + QStringLiteral(", ");
    return sira + QStringLiteral("H.TARIH") + (l.secici ? QStringLiteral(" + 0") : QString()) + yon
        + QStringLiteral(", H.BELGENO") + yon + QStringLiteral(", H.INDEXNO") + yon;
}

const QString kListeBasi = QStringLiteral("SELECT FIRST (:PENCERE) H.* FROM STOK_HAREKET H");

} // namespace

QString GenelStokHareket::ilkPencereSql(const QSqlDatabase& db, const GenelStokHareketKriteri& k)
{
    const Liste l = liste(db, k);
    return kListeBasi + l.s.whereIle() + siraSql(l, false);
}

void GenelStokHareket::listeAc(Dataset& ds, const GenelStokHareketKriteri& k, int pencere)
{
    const Liste l = liste(ds.database(), k);
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(kListeBasi + l.s.whereIle() + siraSql(l, false));
    l.s.bagla(ds);
    ds.setOrderBy(QStringLiteral("TARIH, BELGENO, INDEXNO"));
    ds.setWindow(pencere);
    // Each window is the rows after (or before) the edge row in the order:
    // a later date, or the same date and a later document, or the same
    // document and a later key. The date bound stands alone as well, so the
    // walk of the date index (or of the one code's) starts at the edge.
    const QString tarih = l.secici ? QStringLiteral("H.TARIH + 0") : QStringLiteral("H.TARIH");
    ds.setWindowSource([l, tarih](const Dataset& d, const Dataset::WindowRead& r) {
        const SqlKosulu& s = l.s;
        Dataset::WindowStatement st;
        QString sart = s.metin;
        auto ve = [&sart](const QString& parca) {
            sart = sart.isEmpty() ? parca : sart + QStringLiteral(" AND ") + parca;
        };
        if (r.find) {
            for (int i = 0; i < r.fields.size(); ++i) {
                const QString& alan = r.fields[i];
                if (d.fieldIndex(alan) < 0 || alan.contains(QRegularExpression(QStringLiteral("[^A-Z0-9_]"))))
                    throw std::logic_error("movements are found by their own columns: " + alan.toStdString());
                const QString p = QStringLiteral("BUL") + QString::number(i);
                if (r.values.value(i).isNull()) {
                    ve(QStringLiteral("H.") + alan + QStringLiteral(" IS NULL"));
                } else {
                    ve(QStringLiteral("H.") + alan + QStringLiteral(" = :") + p);
                    st.values.insert(p, r.values.value(i));
                }
            }
            st.sql = QStringLiteral("SELECT FIRST 1 H.TARIH, H.BELGENO, H.INDEXNO FROM STOK_HAREKET H WHERE ") + sart
                + siraSql(l, false);
            return st;
        }
        if (r.edge) {
            const QString b = r.forward ? QStringLiteral(" > ") : QStringLiteral(" < ");
            const QString be = r.forward ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
            const QString son = r.inclusive ? be : b;
            ve(tarih + be + QStringLiteral(":KT AND (") + tarih + b + QStringLiteral(":KT OR (") + tarih
               + QStringLiteral(" = :KT AND (H.BELGENO") + b + QStringLiteral(":KB OR (H.BELGENO = :KB AND H.INDEXNO")
               + son + QStringLiteral(":KI))))"));
            st.values.insert(QStringLiteral("KT"), r.edge->value(QStringLiteral("TARIH")));
            st.values.insert(QStringLiteral("KB"), r.edge->value(QStringLiteral("BELGENO")));
            st.values.insert(QStringLiteral("KI"), r.edge->value(QStringLiteral("INDEXNO")));
        }
        st.sql = kListeBasi + (sart.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sart)
            + siraSql(l, !r.forward);
        st.values.insert(QStringLiteral("PENCERE"), r.rows);
        return st;
    });
    ds.open();
}

bool GenelStokHareket::devamOku(Dataset& ds)
{
    if (!ds.isActive() || ds.atTableEnd() || ds.isEmpty())
        return false;
    const int once = ds.recordCount();
    ds.setRecNo(once - 1);
    ds.next();
    return ds.recordCount() > once;
}

QString GenelStokHareket::dokumSql(const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    return QStringLiteral("SELECT H.INDEXNO, H.STOKKODU, H.BELGENO, H.ISLEMTURU, H.MIKTAR, H.FIYAT, H.TARIH, "
                          "H.CARIKOD, H.DEPOKODU, H.BIRIM, H.IADE, H.PARABIRIMI, H.PARAKUR, H.TIPI, H.S_MERKEZI, "
                          "H.LINEINDEX, H.PARTINO, S.STOKAD, C.ADISOYADI AS CARI_AD, B.BIRIMADI, K.KURADI, "
                          "D.DEPOADI FROM STOK_HAREKET H "
                          "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                          "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
                          "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                          "LEFT JOIN KUR_BASLIK K ON K.KURNO = H.PARABIRIMI "
                          "LEFT JOIN STOK_DEPO D ON D.DEPONO = H.DEPOKODU")
        + s.whereIle() + siraSql(Liste{s, {}, seciciMi(s)}, false);
}

void GenelStokHareket::dokumAc(Dataset& ds, const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(dokumSql(k));
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

// MIKTAR x FIYAT carries ten decimals; the engine's 64-bit NUMERIC holds a
// sum of such products only up to about 922 million, and has no wider exact
// type. So the price goes in by two parts: rounded to three decimals, whose
// products keep seven (a sum up to about 922 billion), and what the rounding
// left (at most half a thousandth), whose products stay small whatever their
// scale. Each part's sum is exact; the program adds the two as decimals.
QStringList CarpimToplami::sutunlar(const QString& miktar, const QString& fiyat, const QString& carpan, Yol yol)
{
    const QString ile = carpan.isEmpty() ? QString() : QStringLiteral(" * ") + carpan;
    if (yol == Yol::Tek)
        return {QStringLiteral("SUM(%1 * %2%3)").arg(miktar, fiyat, ile), QStringLiteral("0")};
    const QString kaba = QStringLiteral("CAST(%1 AS NUMERIC(18, 3))").arg(fiyat);
    return {QStringLiteral("SUM(%1 * %2%3)").arg(miktar, kaba, ile),
            QStringLiteral("SUM(%1 * (%2 - %3)%4)").arg(miktar, fiyat, kaba, ile)};
}

Decimal CarpimToplami::deger(const QVariantList& satir, int ilk)
{
    return Decimal::fromVariant(satir.value(ilk)) + Decimal::fromVariant(satir.value(ilk + 1));
}

std::optional<QVariantList> CarpimToplami::oku(const QSqlDatabase& db, const SqlKosulu& kosul,
                                               const std::function<QString(Yol)>& sql)
{
    for (const Yol yol : {Yol::Tek, Yol::Ikili}) {
        QVariantList degerler;
        const QString konumlu = kosul.konumlu(sql(yol), degerler);
        try {
            QSqlQuery q = runQuery(db, konumlu, degerler);
            QVariantList satir;
            if (q.next())
                for (int i = 0, n = q.record().count(); i < n; ++i)
                    satir << q.value(i);
            return satir;
        } catch (const DatabaseError& e) {
            if (!isNumericOverflow(e))
                throw;
        }
    }
    return std::nullopt;
}

GenelStokHareketToplamlari GenelStokHareket::toplamlar(const QSqlDatabase& db, const GenelStokHareketKriteri& k)
{
    // One pass over the rows the filters leave, no sort, one row back: the
    // entries' amounts are every row's less the exits'. An exit's TIPI (2)
    // divided by two is 1, an opening's or entry's (0, 1) is 0.
    static_assert(TipCikis == 2 && TipGiris / 2 == 0 && TipDevir / 2 == 0);
    // Every row is read: the rows the kinds' index names, in the table's
    // order, come sooner than a pass over the whole table.
    const SqlKosulu s = kosul(k, QStringLiteral("H"), true);
    const QString cikis = QStringLiteral("(H.TIPI / 2)");
    // The products summed whole first (the sums of most lists stay in the
    // range they hold, and a plain sum costs least), by parts when that
    // overflows, row by row past the parts' range.
    const auto satir = CarpimToplami::oku(db, s, [&](CarpimToplami::Yol yol) {
        const QStringList sutunlar = QStringList{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(H.MIKTAR)")}
            + CarpimToplami::sutunlar(QStringLiteral("H.MIKTAR"), QStringLiteral("H.FIYAT"), {}, yol)
            + CarpimToplami::sutunlar(QStringLiteral("H.MIKTAR"), QStringLiteral("H.FIYAT"), cikis, yol);
        return QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM STOK_HAREKET H")
               + s.whereIle();
    });
    if (!satir)
        return satirSatirToplamlar(db, k);
    GenelStokHareketToplamlari t;
    if (satir->isEmpty())
        return t;
    t.kayitSayisi = satir->value(0).toInt();
    t.miktar = Decimal::fromVariant(satir->value(1));
    t.cikis = CarpimToplami::deger(*satir, 2 + CarpimToplami::SutunSayisi);
    t.giris = CarpimToplami::deger(*satir, 2) - t.cikis;
    return t;
}

GenelStokHareketToplamlari GenelStokHareket::satirSatirToplamlar(const QSqlDatabase& db,
                                                                   const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT H.MIKTAR, H.FIYAT, H.TIPI FROM STOK_HAREKET H")
              + (s.metin.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.metin));
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    GenelStokHareketToplamlari t;
    t.kayitSayisi = ds.recordCount();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const Decimal m = Decimal::fromVariant(ds.valueAt(r, 0));
        const Decimal tutar = m * Decimal::fromVariant(ds.valueAt(r, 1));
        t.miktar += m;
        if (ds.valueAt(r, 2).toInt() == TipCikis)
            t.cikis += tutar;
        else
            t.giris += tutar;
    }
    return t;
}

CardNames stokAdlari(const QSqlDatabase& db)
{
    return CardNames(db, QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"));
}

CardNames cariAdlari(const QSqlDatabase& db)
{
    return CardNames(db, QStringLiteral("CARI_BASLIK"), QStringLiteral("CARIKOD"), QStringLiteral("ADISOYADI"));
}

} // namespace darvo::stock
