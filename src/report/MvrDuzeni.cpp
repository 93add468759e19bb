/*
 * Converts a text layout between its file bytes and an MvrDuzeni in memory. Reading decodes the
 * bytes, splits them into lines, takes the first three as row counts and sorts the rest into
 * decimals lines, item lines and lines to ignore; writing puts the records out in the order
 * reading expects. An item's position is held as text and as numbers: the text is what gets
 * written, and reading derives the numbers from the line again.
 */
#include "report/MvrDuzeni.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace darvo::report {

namespace {

const char* const kKodSayfasi = "windows-1254";
const QString kOndalik = QStringLiteral("#Ondalik#");

QString bantKodu(MvrBant b)
{
    switch (b) {
    case MvrBant::Baslik:
        return QStringLiteral("#BB#");
    case MvrBant::Detay:
        return QStringLiteral("#DB#");
    case MvrBant::Alt:
        return QStringLiteral("#AB#");
    }
    return {};
}

// Compares only the two letters after the first character; a line too short to hold them yields no
// band, so mvrOku passes over it.
std::optional<MvrBant> bantOf(const QString& satir)
{
    const QStringView kod = QStringView(satir).mid(1, 2);
    if (kod == QLatin1String("BB"))
        return MvrBant::Baslik;
    if (kod == QLatin1String("DB"))
        return MvrBant::Detay;
    if (kod == QLatin1String("AB"))
        return MvrBant::Alt;
    return std::nullopt;
}

// The number between the first "]" at or after `bas` and the last "["
// before it; `kapanis` gets that "]"'s position.
std::optional<int> koseliSayi(const QString& metin, qsizetype bas, qsizetype& kapanis)
{
    if (bas < 0 || bas >= metin.size())
        return std::nullopt;
    kapanis = metin.indexOf(QLatin1Char(']'), bas);
    if (kapanis < 0)
        return std::nullopt;
    const qsizetype acilis = metin.lastIndexOf(QLatin1Char('['), kapanis);
    // Covers a missing "[" (-1) as well as one standing before the part being searched.
    if (acilis < bas)
        return std::nullopt;
    bool ok = false;
    // Empty brackets, as in "Uzunluk[]", fail here and count as no number.
    const int n = metin.mid(acilis + 1, kapanis - acilis - 1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int sayiSatiri(const QStringList& satirlar, int i)
{
    bool ok = false;
    const int n = i < satirlar.size() ? satirlar[i].trimmed().toInt(&ok) : 0;
    // A missing line fails like an unreadable one, so a file of fewer than three lines throws.
    if (!ok)
        throw MvrHatasi("'" + (i < satirlar.size() ? satirlar[i] : QString()).toStdString()
                        + "' is not a valid integer value");
    return n;
}

} // namespace

QString mvrKonumMetni(int satir, int sutun, int uzunluk)
{
    return QStringLiteral("Satir [%1] - Sutun [%2] - Uzunluk[%3]").arg(satir).arg(sutun).arg(uzunluk);
}

std::optional<MvrKonum> mvrKonumOku(const QString& satirMetni)
{
    MvrKonum k;
    qsizetype son = -1;
    const auto satir = koseliSayi(satirMetni, 3, son);
    if (!satir)
        return std::nullopt;
    k.satir = *satir;
    // The start is computed from the old `son` before the call overwrites it. In "] - Sutun [10]"
    // eight characters on is the "n" of "Sutun", still ahead of its "[".
    const auto sutun = koseliSayi(satirMetni, son + 8, son);
    if (!sutun)
        return std::nullopt;
    k.sutun = *sutun;
    k.uzunluk = koseliSayi(satirMetni, son + 8, son);
    return k;
}

QByteArray mvrYaz(const MvrDuzeni& duzen)
{
    QStringList satirlar{QString::number(duzen.baslikSatir), QString::number(duzen.detaySatir),
                         QString::number(duzen.altSatir), kOndalik + QString::number(duzen.ondalik)};
    for (const MvrOge& o : duzen.ogeler)
        satirlar << bantKodu(o.bant) + o.ad + QLatin1Char('$') + o.baslik + QLatin1Char('{') + o.konum
                        + QLatin1Char('}');
    QString metin;
    for (const QString& s : satirlar)
        metin += s + QStringLiteral("\r\n");
    QStringEncoder kodla(kKodSayfasi);
    return kodla.encode(metin);
}

MvrDuzeni mvrOku(const QByteArray& veri)
{
    QStringDecoder coz(kKodSayfasi);
    QString metin = coz.decode(veri);
    // CR LF has to go first: replacing single CRs before it would turn each line end into two and
    // push the row counts off the first three lines.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    if (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast();

    MvrDuzeni d;
    d.ogeler.clear();
    // The struct's default is true, so it is cleared until a decimals line with a digit turns up;
    // `ondalik` stays 2 without one.
    d.ondalikSatiri = false;
    d.baslikSatir = sayiSatiri(satirlar, 0);
    d.detaySatir = sayiSatiri(satirlar, 1);
    d.altSatir = sayiSatiri(satirlar, 2);
    for (int i = 3; i < satirlar.size(); ++i) {
        const QString& s = satirlar[i];
        if (s.startsWith(kOndalik)) {
            bool ok = false;
            // Reads one character: "#Ondalik#3" gives 3. A later such line replaces an earlier
            // one.
            const int n = s.mid(kOndalik.size(), 1).toInt(&ok);
            if (ok) {
                d.ondalik = n;
                d.ondalikSatiri = true;
            }
            continue;
        }
        const auto bant = bantOf(s);
        if (!bant)
            continue;
        const qsizetype dolar = s.indexOf(QLatin1Char('$'), 4);
        const qsizetype ayrac = dolar < 0 ? -1 : s.indexOf(QLatin1Char('{'), dolar + 1);
        const auto konum = mvrKonumOku(s);
        // The name starts at 4, right after the band code, so `dolar` is 4 for an empty name and
        // -1 when there is no "$".
        if (dolar <= 4 || ayrac < 0 || !konum) {
            // A line the designers never write: left out, nothing else touched.
            d.atlananSatirlar.push_back(i + 1);
            continue;
        }
        MvrOge o;
        o.bant = *bant;
        o.ad = s.mid(4, dolar - 4);
        o.baslik = s.mid(dolar + 1, ayrac - dolar - 1);
        o.konum = s.mid(ayrac + 1, s.size() - ayrac - 2);
        o.satir = konum->satir;
        o.sutun = konum->sutun;
        o.uzunluk = konum->uzunluk.value_or(0);
        d.ogeler.push_back(std::move(o));
    }
    return d;
}

QString mvrDosyaAdi(const QString& yazilan, bool kaydederken)
{
    QString ad = yazilan;
    if (ad.startsWith(QLatin1Char('"')))
        ad = ad.mid(1, ad.size() - 2);
    if (kaydederken && !ad.right(4).toUpper().endsWith(QLatin1String(".MVR")))
        ad += QStringLiteral(".Mvr");
    return ad;
}

QString mvrOgeAdi(const QString& tablo, const QDateTime& an)
{
    // 12 December 2026, 10:15:30.123 gives "12122026101530123"; 5 milliseconds would add "5", not
    // "005".
    const QString ek = an.toString(QStringLiteral("ddMMyyyyhhmmss")) + QString::number(an.time().msec());
    return tablo.isEmpty() ? QStringLiteral("Mesaj") + ek : tablo + QStringLiteral("X_X") + ek;
}

void mvrOgeEkle(MvrDuzeni& duzen, MvrBant bant, const QString& tablo, const QString& baslik, int satir, int sutun,
                int uzunluk)
{
    static const QDateTime base(QDate(2026, 1, 1), QTime(9, 0));
    MvrOge o;
    o.bant = bant;
    // The item count serves as the clock: the first item lands 1 ms past the base and its name
    // ends in "0900001", the second in "0900002".
    o.ad = mvrOgeAdi(tablo, base.addMSecs(qint64(duzen.ogeler.size()) + 1));
    o.baslik = baslik;
    o.satir = satir;
    o.sutun = sutun;
    o.uzunluk = uzunluk;
    o.konum = mvrKonumMetni(satir, sutun, uzunluk);
    duzen.ogeler.push_back(o);
}

} // namespace darvo::report
