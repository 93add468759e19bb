/*
 * Reads a typed withholding rate into two integers and writes it back in one spelling: coz trims,
 * splits at the first slash and checks both halves, and metin joins them, so " 02 / 10 " comes
 * back as "2/10".
 */
#include "invoices/TevkifatOrani.h"

namespace darvo::invoices {

namespace {

// Blanks only, as the engine's TRIM takes them off.
QString kirp(QStringView s)
{
    qsizetype bas = 0, son = s.size();
    while (bas < son && s[bas] == u' ')
        ++bas;
    while (son > bas && s[son - 1] == u' ')
        --son;
    return s.mid(bas, son - bas).toString();
}

std::optional<int> sayi(const QString& s)
{
    // Six digits keep n at 999999 or below, so the int cannot overflow.
    if (s.isEmpty() || s.size() > 6)
        return std::nullopt;
    int n = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

QString TevkifatOrani::metin() const
{
    return QString::number(pay) + u'/' + QString::number(payda);
}

std::optional<TevkifatOrani> TevkifatOrani::coz(const QString& text)
{
    const QString t = kirp(text);
    const qsizetype bolu = t.indexOf(u'/');
    // A missing slash gives -1 and a leading one 0; a second slash stays in the right half, where
    // sayi refuses it.
    if (bolu < 1 || bolu == t.size() - 1)
        return std::nullopt;
    const auto pay = sayi(kirp(QStringView(t).left(bolu)));
    const auto payda = sayi(kirp(QStringView(t).mid(bolu + 1)));
    if (!pay || !payda || *payda == 0 || *pay > *payda)
        return std::nullopt;
    return TevkifatOrani{*pay, *payda};
}

QString TevkifatOrani::hataMetni()
{
    return QStringLiteral("Tevkifat Oranı Hatalı. Örnek : 1/2");
}

} // namespace darvo::invoices
