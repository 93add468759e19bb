/*
 * Lays out the parts that banded document prints have in common by adding elements to the bands of
 * a Report. The firm's lines return the height they take, which a caller can use as the `y` of
 * kolonlar. Both forms of kolonlar share one placing routine and differ only in how they make a
 * detail cell.
 */
#include "report/BelgeBantlari.h"

namespace darvo::report {

Expr ondalik(const QString& alan)
{
    return [alan](const Context& c) { return QVariant::fromValue(c.decimal(alan)); };
}

double firmaSatirlari(Report& r, const FirmaBasligi& firma)
{
    return firmaSatirlari(r.columnHeader, r.page.contentWidth(), firma);
}

// The three lines end at 7 + 5 + 5 = 17; the 19 returned leaves a gap of 2 below them.
double firmaSatirlari(Band& b, double w, const FirmaBasligi& firma)
{
    b.text(0, 0, w, 7, firma.adi).bold().size(13).center();
    b.text(0, 7, w, 5, firma.adres).size(9).center();
    b.text(0, 12, w, 5, firma.telefon).size(8).center();
    return 19;
}

namespace {

// The two overloads let the template below read either column struct. They stand before it because
// a call with a plain char pointer finds only functions declared earlier.
QString kolonMetni(const char* m)
{
    return QString::fromUtf8(m);
}
const QString& kolonMetni(const QString& m)
{
    return m;
}

// Each column's caption and its cell, made by `hucre` (x, the column, its width).
template <class K, class H>
void kolonlariYerlestir(Report& r, double y, const QList<K>& k, H hucre)
{
    double x = 0;
    bool sagda = false; // the column before stands on the right of its cell
    for (const K& c : k) {
        const bool sayi = !kolonMetni(c.bicim).isEmpty();
        // A text after a number keeps a gap from it.
        const double bosluk = !sayi && sagda ? 1.5 : 0;
        auto& t = r.columnHeader.text(x + bosluk, y, c.genislik - bosluk, 5, kolonMetni(c.baslik)).bold().size(8);
        Element& d = hucre(x + bosluk, c, c.genislik - bosluk).size(8);
        if (sayi) {
            t.right();
            d.right();
        }
        sagda = sayi;
        x += c.genislik;
    }
    r.columnHeader.line(0, y + 5.5, r.page.contentWidth());
    // Sets the height of the whole column header, not an addition to it: with `y` 19 the rule lies
    // at 24.5 and the band ends at 25.
    r.columnHeader.height = y + 6;
    r.main.detail.height = 5;
}

} // namespace

void kolonlar(Report& r, double y, const QList<BandKolonu>& k)
{
    kolonlariYerlestir(r, y, k, [&r](double x, const BandKolonu& c, double w) -> Element& {
        const QString alan = QString::fromLatin1(c.alan);
        // The pattern is dereferenced, so a text column needs an empty string here and not a null
        // pointer.
        return *c.bicim != 0 ? r.main.detail.expr(x, 0, w, 5, ondalik(alan), QString::fromUtf8(c.bicim))
                             : r.main.detail.field(x, 0, w, 5, alan);
    });
}

void kolonlar(Report& r, double y, const QList<HesapliKolon>& k)
{
    kolonlariYerlestir(r, y, k, [&r](double x, const HesapliKolon& c, double w) -> Element& {
        return r.main.detail.expr(x, 0, w, 5, c.deger, c.bicim);
    });
}

void ozetSatiri(Band& b, double y, const QString& etiket, Expr deger)
{
    b.text(95, y, 60, 5, etiket).right().bold().size(9);
    b.expr(155, y, 35, 5, std::move(deger), QStringLiteral(",0.00")).right().size(9);
}

} // namespace darvo::report
