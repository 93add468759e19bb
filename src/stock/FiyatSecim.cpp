/*
 * Offers the prices of one stock and collects the user's choice as a FiyatSecimi. The constructor
 * loads the card's three sales prices and opens the special prices, which filtrele narrows and
 * ozelFiyatSec picks from. Separately, boyutSatiriEkle looks up a price by exact dimensions and
 * gathers rows that stoklariAktar hands over together.
 */
#include "stock/FiyatSecim.h"

#include "db/Connection.h"
#include "db/Formats.h"

#include <QSqlQuery>

namespace darvo::stock {

namespace {

// A typed dimension as a number; none when it is not one.
std::optional<Decimal> sayi(const QString& text)
{
    bool ok = false;
    QString t = text.trimmed();
    // A decimal comma is accepted: "2,5" is read as 2.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const Decimal d = Decimal::fromVariant(t, &ok);
    if (!ok || t.isEmpty())
        return std::nullopt;
    return d;
}

// The plain text of a dimension as a description shows it ("100", "2.5").
QString duz(const Decimal& d)
{
    return plainNumber(d);
}

} // namespace

QString BoyutSatiri::aciklama() const
{
    return en + QStringLiteral(" * ") + boy + QStringLiteral(" * ") + yukseklik + QStringLiteral(" * ") + renk;
}

FiyatSecim::FiyatSecim(const QSqlDatabase& db, const QString& stokKodu) : m_db(db), m_kod(stokKodu), m_ozel(db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKAD, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, RENK "
                                              "FROM STOK WHERE STOKKODU = ?"),
                           {stokKodu});
    if (q.next()) {
        m_ad = q.value(0).toString();
        // Result columns 1 to 3 fill slots 0 to 2; a null price counts as 0.
        for (int i = 0; i < 3; ++i)
            m_fiyatlar[i] = q.value(1 + i).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(1 + i));
        m_renk = q.value(4).toString();
    }
    m_ozel.setReadOnly(true);
    m_ozel.setTable(QStringLiteral("STOK_FIYAT"));
    m_ozel.setWhere(QStringLiteral("STOKKODU = :STOK"));
    m_ozel.setParam(QStringLiteral("STOK"), stokKodu);
    m_ozel.setOrderBy(QStringLiteral("X, Y, Z"));
    m_ozel.open();
    // Recorded before any filter is set, so it tells whether the stock has special prices at all,
    // even when a filter later hides them.
    m_ozelVar = !m_ozel.isEmpty();
}

bool FiyatSecim::filtrele(const QString& en, const QString& boy, const QString& yukseklik)
{
    // All boxes are parsed before the dataset is touched, so a bad entry leaves the current filter
    // in place. A blank box stays empty here and matches any value.
    std::optional<Decimal> d[3];
    const QString* typed[3] = {&en, &boy, &yukseklik};
    for (int i = 0; i < 3; ++i) {
        if (typed[i]->trimmed().isEmpty())
            continue;
        d[i] = sayi(*typed[i]);
        if (!d[i])
            return false;
    }
    if (!d[0] && !d[1] && !d[2]) {
        m_ozel.setFiltered(false);
        return true;
    }
    const Field fx = m_ozel.field(QStringLiteral("X")), fy = m_ozel.field(QStringLiteral("Y")),
                fz = m_ozel.field(QStringLiteral("Z"));
    // The lambda captures the numbers and fields by value because the dataset keeps calling it
    // after this method has returned.
    m_ozel.setFilter([=](const RecordView& row) {
        const Field f[3] = {fx, fy, fz};
        for (int i = 0; i < 3; ++i)
            if (d[i] && Decimal::fromVariant(row.value(f[i])) != *d[i])
                return false;
        return true;
    });
    m_ozel.setFiltered(true);
    return true;
}

FiyatSecimi FiyatSecim::satisFiyatiSec(int n) const
{
    FiyatSecimi s;
    // An n out of range is pulled to the nearest price: 0 gives the first, 7 the third.
    s.fiyat = m_fiyatlar[std::clamp(n, 1, 3) - 1];
    return s;
}

std::optional<FiyatSecimi> FiyatSecim::ozelFiyatSec() const
{
    if (!m_ozel.isActive() || m_ozel.isEmpty())
        return std::nullopt;
    const Decimal fiyat = m_ozel.decimal(QStringLiteral("FIYAT"));
    // Only the whole part is tested, so 0 and small fractions pass while -1.2 truncates to -1 and
    // gives none.
    if (fiyat.round(0, Rounding::Truncate) < Decimal(0))
        return std::nullopt;
    FiyatSecimi s;
    s.fiyat = fiyat;
    s.x = m_ozel.decimal(QStringLiteral("X"));
    s.y = m_ozel.decimal(QStringLiteral("Y"));
    s.z = m_ozel.decimal(QStringLiteral("Z"));
    s.maliyet = m_ozel.decimal(QStringLiteral("MALIYET"));
    s.aciklama = duz(*s.x) + QStringLiteral(" * ") + duz(*s.y) + QStringLiteral(" * ") + duz(*s.z)
                 + QStringLiteral(" * ") + m_renk;
    return s;
}

FiyatSecim::Ekleme FiyatSecim::boyutSatiriEkle(const QString& en, const QString& boy, const QString& yukseklik,
                                              const QString& adet)
{
    // The default result has eklendi false and no message, which differs from the failures below
    // that carry a text.
    if (en.trimmed().isEmpty() || boy.trimmed().isEmpty())
        return {};
    const auto x = sayi(en), y = sayi(boy);
    // A blank height is looked up as 0, while a height that is not a number fails.
    const auto z = yukseklik.trimmed().isEmpty() ? std::optional<Decimal>(Decimal(0)) : sayi(yukseklik);
    const QString bulunamadi = QStringLiteral("Fiyat Bulunamadı");
    if (!x || !y || !z)
        return {false, bulunamadi};
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIYAT, MALIYET FROM STOK_FIYAT "
                                                "WHERE STOKKODU = ? AND X = ? AND Y = ? AND Z = ?"),
                           {m_kod, QVariant::fromValue(*x), QVariant::fromValue(*y), QVariant::fromValue(*z)});
    // The whole part must be above 0: a price of 0.75 truncates to 0 and counts as not found, as
    // does a null price.
    if (!q.next() || q.value(0).isNull()
        || Decimal::fromVariant(q.value(0)).round(0, Rounding::Truncate) <= Decimal(0))
        return {false, bulunamadi};
    BoyutSatiri r;
    // Rows are removed only from the end, so the size plus one keeps the numbers running without
    // gaps or repeats.
    r.sira = int(m_satirlar.size()) + 1;
    // The row keeps the trimmed text as typed, not the parsed number, so "2,5" stays "2,5" in its
    // description.
    r.en = en.trimmed();
    r.boy = boy.trimmed();
    r.yukseklik = yukseklik.trimmed();
    r.adet = adet.trimmed();
    r.fiyat = Decimal::fromVariant(q.value(0));
    r.renk = m_renk;
    r.maliyet = q.value(1).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(1));
    m_satirlar.push_back(r);
    return {true, {}};
}

void FiyatSecim::sonSatiriSil()
{
    if (!m_satirlar.empty())
        m_satirlar.pop_back();
}

// Hands over a copy and keeps the rows here. With no rows gathered, cokluAktar() of the result is
// false.
FiyatSecimi FiyatSecim::stoklariAktar() const
{
    FiyatSecimi s;
    s.satirlar = m_satirlar;
    return s;
}

} // namespace darvo::stock
