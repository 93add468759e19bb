/*
 * Prints an invoice as fixed-width text in three bands whose items, columns and row counts come
 * from a layout. The constructor resolves the layout's items against the database catalog once;
 * the band methods then turn them into SELECT lists, read the invoice under m_indexNo and place
 * the values in a text buffer. The detail band carries the paging: it counts rows, keeps a running
 * total and calls the header band again for a new page. Values are matched to items by position,
 * so a select list has to follow the order of the data items.
 */
#include "invoices/MsDosDok.h"

#include "core/PrinterText.h"
#include "db/Connection.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::invoices {

using report::MvrBant;

const QString MsDosDok::AraToplamMetni = report::mvrAraToplamMetni();
const QString MsDosDok::DevirToplamMetni = report::mvrDevirToplamMetni();

namespace {

const QString Fatura = QStringLiteral("FATURA");
const QString CariBaslik = QStringLiteral("CARI_BASLIK");
const QString KurBaslik = QStringLiteral("KUR_BASLIK");
const QString FaturaHareket = QStringLiteral("FATURA_HAREKET");
const QString Stok = QStringLiteral("STOK");
const QString StokBirimler = QStringLiteral("STOK_BIRIMLER");

// The header and footer read the invoice with its customer and currency,
// the detail band the lines with their stock, unit and currency. Outer
// joins: a line whose unit or currency row is missing still prints.
const QString BaslikKaynagi = QStringLiteral(
    " FROM FATURA LEFT JOIN CARI_BASLIK ON CARI_BASLIK.CARIKOD = FATURA.CARIKOD "
    "LEFT JOIN KUR_BASLIK ON KUR_BASLIK.KURNO = FATURA.PARABIRIMI WHERE FATURA.INDEXNO = ?");
const QString DetayKaynagi = QStringLiteral(
    " FROM FATURA_HAREKET LEFT JOIN STOK_BIRIMLER ON STOK_BIRIMLER.BIRIMKODU = FATURA_HAREKET.BIRIM "
    "LEFT JOIN STOK ON STOK.STOKKODU = FATURA_HAREKET.STOKKODU "
    "LEFT JOIN KUR_BASLIK ON KUR_BASLIK.KURNO = FATURA_HAREKET.PARABIRIMI "
    "WHERE FATURA_HAREKET.LINEINDEX = ? ORDER BY FATURA_HAREKET.INDEXNO");
// FATURA_MASRAF and GELIR_BASLIK are reached only through the fixed expressions of hizmetKolonu,
// so the catalog in the constructor does not list them.
const QString HizmetKaynagi = QStringLiteral(
    " FROM FATURA_MASRAF LEFT JOIN GELIR_BASLIK ON GELIR_BASLIK.GELIRKODU = FATURA_MASRAF.MASRAFKODU "
    "WHERE FATURA_MASRAF.LINEINDEX = ? ORDER BY FATURA_MASRAF.INDEXNO");

const QString Tutar = QStringLiteral(",0.00");

// What a service line prints in place of a detail column: its expense code
// under the stock code, the service's name under the stock name, its base
// under the prices, a blank elsewhere.
struct HizmetKolonu {
    QString sql;
    bool sayisal;
};
// Compares the trimmed, upper-cased baslik, so " tutar" and "TUTAR" give the same column. An
// unknown one still gets an expression, the blank at the end, because DBYaz reads the service
// query by position and a skipped item would shift the values after it.
HizmetKolonu hizmetKolonu(const QString& baslik)
{
    const QString b = baslik.trimmed().toUpper();
    if (b == QLatin1String("STOKKODU"))
        return {QStringLiteral("FATURA_MASRAF.MASRAFKODU"), false};
    if (b == QLatin1String("STOKAD"))
        return {QStringLiteral("GELIR_BASLIK.GELIRAD"), false};
    if (b == QLatin1String("ACIKLAMA"))
        return {QStringLiteral("FATURA_MASRAF.ACIKLAMA"), false};
    if (b == QLatin1String("KDVMATRAHI") || b == QLatin1String("FIYAT") || b == QLatin1String("TUTAR"))
        return {QStringLiteral("FATURA_MASRAF.KDVMATRAHI"), true};
    if (b == QLatin1String("TOPLAMFIYAT"))
        return {QStringLiteral("FATURA_MASRAF.TOPLAMFIYAT"), true};
    return {QStringLiteral("CAST(' ' AS VARCHAR(1))"), false};
}

// A NULL amount counts as zero, in print and in the running total alike.
Decimal sayiOf(const QVariant& v)
{
    return v.isNull() ? Decimal() : report::toDecimal(v);
}

QString sag(const QVariant& v, const QString& bicim, int uzunluk)
{
    return PadLeftSpaces(report::formatNumber(sayiOf(v), bicim), uzunluk);
}

} // namespace

MsDosDok::MsDosDok(const QSqlDatabase& db, const report::MvrDuzeni& duzen)
    : m_db(db), m_duzen(duzen), m_birimFiyat(report::mvrBirimFiyatBicimi(duzen))
{
    const report::MvrKatalog katalog(db, {Fatura, CariBaslik, KurBaslik, FaturaHareket, Stok, StokBirimler});
    // The table lists given here have to agree with the joins in BaslikKaynagi and DetayKaynagi: a
    // table allowed here but not joined there would give a SELECT that fails.
    const QStringList baslikTablolari{Fatura, CariBaslik, KurBaslik};
    m_bb = report::mvrBantOgeleri(duzen, MvrBant::Baslik, katalog, baslikTablolari);
    for (report::MvrBaskiOgesi& o :
         report::mvrBantOgeleri(duzen, MvrBant::Detay, katalog, {FaturaHareket, Stok, StokBirimler, KurBaslik})) {
        Oge g;
        // Moves the common part into the derived item; the service fields are filled below, for
        // data items only.
        static_cast<report::MvrBaskiOgesi&>(g) = std::move(o);
        if (g.veri) {
            const HizmetKolonu h = hizmetKolonu(g.baslik);
            g.hizmetKolonu = h.sql;
            g.hizmetSayisal = h.sayisal;
        }
        m_dty.push_back(std::move(g));
    }
    m_ab = report::mvrBantOgeleri(duzen, MvrBant::Alt, katalog, baslikTablolari);
}

// The values come back in the order of kolonlar. The list needs at least one entry, or the
// statement is not valid SQL.
QSqlQuery MsDosDok::bantSorgusu(const QStringList& kolonlar) const
{
    return runQuery(m_db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + BaslikKaynagi, {m_indexNo});
}

// sayfaDevri calls this in the middle of the detail band, so it fills a buffer of its own and
// leaves the row buffer of DBYaz alone.
void MsDosDok::BBYaz()
{
    report::MvrTampon tampon;
    report::mvrBantDoldur(tampon, m_bb, [this](const QStringList& k) { return bantSorgusu(k); });
    bantiYaz(tampon, m_duzen.baslikSatir);
}

void MsDosDok::detaySatiri(const report::MvrTampon& tampon)
{
    // The forms in use are aligned to this: a detail row is printed after
    // as many blanks as its first item's column, on top of the columns.
    const int bosluk = m_dty.empty() ? 0 : std::max(0, m_dty.front().sutun);
    satir(QString(bosluk, u' ') + tampon.satir(0));
}

// toplam does not change between the two total lines, so a subtotal of 1250 is carried over as
// 1250. The header has to come before the carried total, which takes up the first detail row of
// the new page.
void MsDosDok::sayfaDevri(const Decimal& toplam)
{
    satir(AraToplamMetni + report::formatNumber(toplam, Tutar));
    for (int i = 0; i < m_duzen.altSatir; ++i)
        satir(QString());
    BBYaz();
    satir(DevirToplamMetni + report::formatNumber(toplam, Tutar));
}

void MsDosDok::DBYaz()
{
    const int d = m_duzen.detaySatir;
    // p is one more than the detail rows used on the page, with a carried total counted as a row.
    // With detaySatir 10 and three stock lines p ends at 4 and six blanks follow, nine rows in
    // all.
    int p = 1;
    Decimal toplam;
    QStringList hizmetKolonlari;
    // Built from the same items in the same order as the stock select list, so the same walk over
    // m_dty reads both result sets.
    for (const Oge& o : m_dty)
        if (o.veri)
            hizmetKolonlari << o.hizmetKolonu;
    const QStringList kolonlar = report::mvrSecimListesi(m_dty);
    // A detail band without data items has nothing to select; then only blank rows are written.
    if (!kolonlar.isEmpty()) {
        report::MvrTampon tampon;
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + DetayKaynagi,
                               {m_indexNo});
        while (q.next()) {
            int n = 0;
            bool tutarAlindi = false;
            for (const Oge& o : m_dty) {
                if (!o.veri)
                    continue;
                const QVariant v = q.value(n++);
                tampon.yaz(0, o.sutun, report::mvrDetayDegeri(o, v, m_birimFiyat));
                // Adds the amount once even if the layout shows TUTAR twice. The total is built
                // from what the layout selects: without a FATURA_HAREKET.TUTAR item the stock
                // lines add nothing to it.
                if (o.kolon.ad == QLatin1String("TUTAR") && o.kolon.tablo == FaturaHareket && !tutarAlindi) {
                    toplam += sayiOf(v);
                    tutarAlindi = true;
                }
            }
            detaySatiri(tampon);
            // Keeps the last row for the subtotal. With detaySatir 10 the first page takes nine
            // stock lines; the next one starts with the carried total, so p goes on from 2 and
            // eight lines fit.
            if (d == p + 1) {
                sayfaDevri(toplam);
                p = 1;
            }
            ++p;
        }

        // The last stock row is still in the buffer and would show wherever no service value
        // overwrites it.
        tampon.temizle();
        QSqlQuery h = runQuery(m_db, QStringLiteral("SELECT ") + hizmetKolonlari.join(QStringLiteral(", ")) + HizmetKaynagi,
                               {m_indexNo});
        while (h.next()) {
            int n = 0;
            bool toplamAlindi = false;
            for (const Oge& o : m_dty) {
                if (!o.veri)
                    continue;
                const QVariant v = h.value(n++);
                tampon.yaz(0, o.sutun,
                           o.hizmetSayisal ? sag(v, Tutar, o.uzunluk) : PadRightSpaces(report::formatValue(v), o.uzunluk));
                // A service line counts with the amount it prints under the
                // line total: its total, or its base under TUTAR.
                const bool toplamKolonu = o.kolon.ad == QLatin1String("TOPLAMFIYAT") || o.kolon.ad == QLatin1String("TUTAR");
                if (toplamKolonu && !toplamAlindi) {
                    toplam += sayiOf(v);
                    toplamAlindi = true;
                }
            }
            detaySatiri(tampon);
            if (d == p) {
                sayfaDevri(toplam);
                p = 1;
            }
            ++p;
        }
    }
    for (int i = 0; i < d - p; ++i)
        satir(QString());
}

void MsDosDok::ABYaz()
{
    report::MvrTampon tampon;
    report::mvrBantDoldur(
        tampon, m_ab, [this](const QStringList& k) { return bantSorgusu(k); },
        [](report::MvrTampon& t, const report::MvrBaskiOgesi& o, const QVariant& v) {
            // Only the note is handled here; false hands the other items back to mvrBantDoldur.
            if (o.kolon.ad != QLatin1String("FATURANOTU") || o.kolon.tablo != Fatura)
                return false;
            // The note as the note dialog wrote it: its first six lines, each
            // cut to 50 characters, on the item's row and the rows below.
            QString not_ = v.toString();
            // The pairs go first: replacing single returns before them would turn one "\r\n" into
            // two breaks and put an empty row between the lines.
            not_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            not_.replace(u'\r', u'\n');
            const QStringList satirlar = not_.split(u'\n');
            for (int i = 0; i < 6 && i < satirlar.size(); ++i)
                t.yaz(o.satir + i, o.sutun, satirlar[i].left(50));
            return true;
        });
    bantiYaz(tampon, m_duzen.altSatir);
}

} // namespace darvo::invoices
