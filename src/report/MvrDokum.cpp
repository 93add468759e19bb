/*
 * Turns a text layout and database rows into lines of fixed-width text. MvrKatalog checks the
 * layout's names against the database and classifies each column, mvrBantOgeleri picks a band's
 * printable items, and mvrBantDoldur writes captions and values into a grid of cells. MvrTampon
 * joins the cells into lines, which bantiYaz sends to the document. MvrBelgeYazici::yazdir runs
 * the three bands in a fixed order, sharing the current document and key through members.
 */
#include "report/MvrDokum.h"

#include "core/PrinterText.h"
#include "db/Connection.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::report {

namespace {

// RDB$FIELD_TYPE values.
constexpr int SmallInt = 7;
constexpr int Integer = 8;
constexpr int Float = 10;
constexpr int Double = 27;
constexpr int BigInt = 16;

// Firebird stores NUMERIC and DECIMAL as integers with a negative scale, so type 16 with scale -2
// is Ondalikli although its type is BigInt. With scale 0, a SmallInt is KucukTamsayi, while
// Integer and BigInt count as Metin and so print to the left without decimals.
MvrKolonTuru turOf(int tip, int olcek)
{
    if (tip == Float || tip == Double)
        return MvrKolonTuru::Ondalikli;
    if (tip == SmallInt || tip == Integer || tip == BigInt) {
        if (olcek < 0)
            return MvrKolonTuru::Ondalikli;
        return tip == SmallInt ? MvrKolonTuru::KucukTamsayi : MvrKolonTuru::Metin;
    }
    return MvrKolonTuru::Metin;
}

QString tirnakli(const QString& ad)
{
    return u'"' + ad + u'"';
}

} // namespace

QString mvrBozukDosyaMesaji()
{
    return QStringLiteral("Döküm Dosyası Hatalı: Satır Sayıları Okunamadı.");
}

QString mvrAraToplamMetni()
{
    return QStringLiteral("                   Sayfa Ara Toplam :           ");
}

QString mvrDevirToplamMetni()
{
    return QStringLiteral("                    Sayfa Devir Toplam :        ");
}

QString mvrFontBasligi()
{
    return QStringLiteral("Yazı Fontu Uyunsuz");
}

QString mvrFontMesaji()
{
    return QStringLiteral("Windows Dökümü İçin Kullanıcı Parametrelerinden Windows Yazıcı Fontunu Kontrol Ediniz.");
}

QString MvrKolon::sql() const
{
    // Quoted names are compared exactly, case included. That works because MvrKatalog::kolon
    // returns them upper-cased, as the catalogue holds them.
    return tirnakli(tablo) + u'.' + tirnakli(ad);
}

MvrKatalog::MvrKatalog(const QSqlDatabase& db, const QStringList& tablolar)
{
    for (const QString& t : tablolar) {
        // System names are padded with blanks in Firebird, so without TRIM the lookups by plain
        // name in kolon would fail.
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0) "
                                              "FROM RDB$RELATION_FIELDS RF "
                                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                              "WHERE RF.RDB$RELATION_NAME = ?"),
                               {t});
        // This makes an entry even for a table the database does not have. kolon therefore also
        // tests for an empty column list and reports such a table as not usable. The names passed
        // in must be upper case, since kolon searches with an upper-cased name.
        QHash<QString, MvrKolonTuru>& kolonlar = m_tablolar[t];
        while (q.next())
            kolonlar.insert(q.value(0).toString(), turOf(q.value(1).toInt(), q.value(2).toInt()));
    }
}

MvrKolon MvrKatalog::kolon(const MvrOge& oge, const QStringList& izinli) const
{
    // Catalogue names are upper case; the layouts write them as they like
    // ("Cari_Baslik"), and SQL read them without quotes, so case never
    // mattered. Turkish upper-casing would turn an "i" into "İ".
    const QString tablo = oge.tablo().trimmed().toUpper();
    const auto t = m_tablolar.constFind(tablo);
    // A loaded table is not enough: it must also be in the caller's list, so that one catalogue
    // can serve bands that allow different tables.
    if (!izinli.contains(tablo) || t == m_tablolar.cend() || t->isEmpty())
        throw MvrAlanHatasi(tabloMesaji(oge.tablo()).toStdString());
    const QString ad = oge.baslik.trimmed().toUpper();
    const auto k = t->constFind(ad);
    if (k == t->cend())
        throw MvrAlanHatasi(kolonMesaji(oge.tablo(), oge.baslik.trimmed()).toStdString());
    return {tablo, ad, *k};
}

QString MvrKatalog::tabloMesaji(const QString& tablo)
{
    return QStringLiteral("Döküm dosyasındaki \"%1\" tablosu bu dökümde kullanılamaz. Lütfen Döküm Ayarlarını "
                          "Kontrol Ediniz.")
        .arg(tablo);
}

QString MvrKatalog::kolonMesaji(const QString& tablo, const QString& kolon)
{
    return QStringLiteral("Döküm dosyasındaki \"%1.%2\" alanı veritabanında bulunamadı. Lütfen Döküm Ayarlarını "
                          "Kontrol Ediniz.")
        .arg(tablo, kolon);
}

// The layout's order is kept, and mvrBantDoldur relies on the same order when it matches query
// values to items. Throws MvrAlanHatasi when a data item names an unknown table or column.
std::vector<MvrBaskiOgesi> mvrBantOgeleri(const MvrDuzeni& duzen, MvrBant bant, const MvrKatalog& katalog,
                                          const QStringList& tablolar)
{
    std::vector<MvrBaskiOgesi> sonuc;
    for (const MvrOge& o : duzen.ogeler) {
        // An item prints only with a caption; the reader already left out
        // those without row or column.
        if (o.bant != bant || o.baslik.isEmpty())
            continue;
        MvrBaskiOgesi g;
        g.veri = o.veriMi();
        g.satir = o.satir;
        g.sutun = o.sutun;
        g.uzunluk = mvrBaskiUzunlugu(o);
        g.baslik = o.baslik;
        // Free text has no column, so looking it up would reject a valid layout.
        if (g.veri)
            g.kolon = katalog.kolon(o, tablolar);
        sonuc.push_back(std::move(g));
    }
    return sonuc;
}

namespace {

// A null value prints as a formatted zero, not as blanks.
QString sagaDayali(const QVariant& v, const QString& bicim, int uzunluk)
{
    return PadLeftSpaces(formatNumber(v.isNull() ? Decimal() : toDecimal(v), bicim), uzunluk);
}

} // namespace

// Only Ondalikli is set to the right here; a KucukTamsayi prints as plain text, unlike in
// mvrDetayDegeri, which gives it two decimals.
QString mvrBantDegeri(const MvrBaskiOgesi& oge, const QVariant& deger)
{
    if (oge.kolon.tur == MvrKolonTuru::Ondalikli)
        return sagaDayali(deger, QStringLiteral(",0.00"), oge.uzunluk);
    return PadRightSpaces(formatValue(deger), oge.uzunluk);
}

// The column's name is tested before its type, so quantities, rates and prices keep their own
// decimals and do not fall into the two-decimal format for other numbers.
QString mvrDetayDegeri(const MvrBaskiOgesi& oge, const QVariant& deger, const QString& birimFiyat)
{
    const QString& ad = oge.kolon.ad;
    if (ad == QLatin1String("MIKTAR"))
        return sagaDayali(deger, QStringLiteral(",0.####"), oge.uzunluk);
    if (ad == QLatin1String("PARAKUR"))
        return sagaDayali(deger, QStringLiteral(",0.00####"), oge.uzunluk);
    if (ad == QLatin1String("FIYAT") || ad == QLatin1String("NETFIYAT") || ad == QLatin1String("OTVSIZ_FIYAT"))
        return sagaDayali(deger, birimFiyat, oge.uzunluk);
    if (oge.kolon.tur != MvrKolonTuru::Metin)
        return sagaDayali(deger, QStringLiteral(",0.00"), oge.uzunluk);
    return PadRightSpaces(formatValue(deger), oge.uzunluk);
}

void mvrBantDoldur(MvrTampon& tampon, const std::vector<MvrBaskiOgesi>& ogeler,
                   const std::function<QSqlQuery(const QStringList& kolonlar)>& sorgu, const MvrOzelDeger& ozel)
{
    // Free text is written before the query runs, so it still prints when the query finds no row.
    for (const MvrBaskiOgesi& o : ogeler)
        if (!o.veri)
            tampon.yaz(o.satir, o.sutun, PadRightSpaces(o.baslik, o.uzunluk));
    const QStringList kolonlar = mvrSecimListesi(ogeler);
    // A band of free text only needs no query.
    if (kolonlar.isEmpty())
        return;
    QSqlQuery q = sorgu(kolonlar);
    if (!q.next())
        return;
    int n = 0;
    for (const MvrBaskiOgesi& o : ogeler) {
        if (!o.veri)
            continue;
        // The index moves on for each data item, even one that ozel handles itself, because the
        // query has a column for it. With the items text, A and B, A reads value 0 and B value 1.
        const QVariant v = q.value(n++);
        // When ozel returns true it has dealt with the item and the usual write is skipped; an
        // empty ozel leaves every item to the usual write.
        if (!ozel || !ozel(tampon, o, v))
            tampon.yaz(o.satir, o.sutun, mvrBantDegeri(o, v));
    }
}

int mvrBaskiUzunlugu(const MvrOge& oge)
{
    // The position is read again from the item's whole line, by the same
    // bracket rule the reader uses, to tell "Uzunluk[]" from "Uzunluk[0]".
    const QString satir = QStringLiteral("#BB#") + oge.ad + u'$' + oge.baslik + u'{' + oge.konum + u'}';
    const auto konum = mvrKonumOku(satir);
    // The test is whether a length was given, not whether it is above zero: a written 0 stays 0,
    // while a missing length or an unreadable position gives 10.
    return konum && konum->uzunluk ? *konum->uzunluk : 10;
}

QString mvrBirimFiyatBicimi(const MvrDuzeni& duzen)
{
    if (!duzen.ondalikSatiri)
        return QStringLiteral(",0.00####");
    // At least two decimals are kept: an ondalik of 0 gives ",0.00" and 4 gives ",0.0000".
    return QStringLiteral(",0.") + QString(std::max(2, duzen.ondalik), u'0');
}

void MvrTampon::yaz(int satir, int sutun, const QString& metin)
{
    // A position outside the grid is dropped without a message. Rows have no upper limit and are
    // added as needed, and a second write to the same cell replaces the first.
    if (satir < 0 || sutun < 0 || sutun >= Sutunlar)
        return;
    if (std::size_t(satir) >= m_satirlar.size())
        m_satirlar.resize(std::size_t(satir) + 1);
    m_satirlar[std::size_t(satir)][std::size_t(sutun)] = metin;
}

QString MvrTampon::satir(int satir) const
{
    QString sonuc;
    if (satir < 0 || std::size_t(satir) >= m_satirlar.size())
        return sonuc;
    const auto& hucreler = m_satirlar[std::size_t(satir)];
    for (int c = 0; c < Sutunlar; ++c) {
        const QString& h = hucreler[std::size_t(c)];
        // Pads up to the cell's column before adding its text: "ABC" in column 0 and "X" in column
        // 5 give "ABC", two blanks and "X". Empty cells add nothing, so a line has no padding
        // after its last text.
        if (!h.isEmpty())
            sonuc = PadRightSpaces(sonuc, c) + h;
    }
    // A cell can start inside the grid and run past its edge, so the line is cut to the grid's
    // width.
    return sonuc.left(Sutunlar);
}

textprint::TextDocument MvrBelgeYazici::yazdir(qint64 indexNo, bool metinPortu)
{
    textprint::TextDocument cikti(metinPortu);
    // Points at a local document, so it is valid only while the three band calls run and is
    // cleared before returning. The bands must not keep it.
    m_cikti = &cikti;
    m_indexNo = indexNo;
    BBYaz();
    DBYaz();
    ABYaz();
    m_cikti = nullptr;
    return cikti;
}

void MvrBelgeYazici::bantiYaz(const MvrTampon& tampon, int satirlar)
{
    // satirlar is the last row's index, not a count: 3 sends four lines, 0 to 3. Rows nobody wrote
    // to come back empty and are still sent, which keeps the band at its full height.
    for (int r = 0; r <= satirlar; ++r)
        satir(tampon.satir(r));
}

} // namespace darvo::report
