/*
 * Turns one typed key at a time into the next text of an amount cell. The caller passes the cell's
 * current text with each key. What that text cannot show, such as a separator just typed, waiting
 * zeros or a coming minus sign, stays in the members between calls, so the keys of one entry must
 * go through the same object. Tab and Enter reset that state through newEntry().
 */
#include "core/SayiGirisSuzgeci.h"

#include "db/Decimal.h"
#include "db/Formats.h"

namespace darvo {

static bool sameValue(const QString& a, const QString& b)
{
    const auto x = Decimal::parse(a);
    const auto y = Decimal::parse(b);
    return x && y && *x == *y;
}

void SayiGirisSuzgeci::newEntry()
{
    YeniGirisBekliyor = true;
    OndalikMod = false;
    OndalikSifir = 0;
    BekleyenSifir = 0;
    Eksi = false;
}

QString SayiGirisSuzgeci::suz(const QString& text, QChar K)
{
    QString T = text;
    const bool tabOrEnter = K == u'\t' || K == u'\r' || K == u'\n';
    const bool digit = K >= u'0' && K <= u'9';
    bool consumed = false;

    if (YeniGirisBekliyor && K == u'\b')
        T.clear();
    if (digit && YeniGirisBekliyor) {
        T = K;
        consumed = true;
    }
    if (!consumed && digit && !OndalikMod) {
        // A zero that leaves the value unchanged waits: on "12.5" it is only counted, and a
        // following 3 appends "03" for "12.503". On "12" it is written at once, as "120" is
        // another value.
        if (K == u'0' && !T.isEmpty() && sameValue(T + u'0', T)) {
            ++BekleyenSifir;
        } else {
            T += QString(BekleyenSifir, u'0') + K;
            BekleyenSifir = 0;
        }
    } else if (!consumed && digit) {
        // OndalikMod stays on after a zero because the caller's plain text drops it again: "12.0"
        // comes back as "12", and a following 5 appends ".05" for "12.05".
        T += u'.' + QString(OndalikSifir, u'0') + K;
        if (K != u'0' || OndalikSifir == 5) {
            OndalikMod = false;
            OndalikSifir = 0;
        } else {
            ++OndalikSifir;
        }
    } else if (K == u'\b') {
        if (!OndalikMod)
            T.chop(1);
        if (T == QLatin1String("-"))
            T.clear();
    } else if (K == u'.' || K == u',') {
        if (!T.contains(u'.'))
            OndalikMod = true;
    } else if (K == u' ') {
        T.clear();
        Eksi = false;
    } else if (K == u'-') {
        // The cell is emptied here, so the minus sign is remembered in Eksi and put before the
        // next digit.
        if (YeniGirisBekliyor) {
            T.clear();
            Eksi = true;
        } else if (T.startsWith(u'-')) {
            T.remove(0, 1);
            Eksi = false;
        } else {
            Eksi = !Eksi;
        }
    }

    if (tabOrEnter) {
        newEntry();
        return T;
    }
    YeniGirisBekliyor = false;
    if (T.isEmpty())
        return T;
    if (consumed)
        Eksi = false;
    // ".5" typed into an empty cell is 0.5.
    const bool negative = T.startsWith(u'-');
    if (T.at(negative ? 1 : 0) == u'.')
        T.insert(negative ? 1 : 0, u'0');
    if (Eksi && !negative)
        T.prepend(u'-');
    return T;
}

QString SayiGirisSuzgeci::fieldText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const Decimal d = Decimal::fromVariant(value, &ok);
    if (!ok)
        return value.toString();
    return plainNumber(d);
}

} // namespace darvo
