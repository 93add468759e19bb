/*
 * Holds a decimal number in a line edit whose text is its only store. Reading strips the leading
 * text and parses the rest, while writing formats the value and puts the leading text back.
 * Leaving the box runs both, so a loosely typed number is redrawn in the display format.
 */
#include "stock/forms/SayiKutusu.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace darvo {

SayiKutusu::SayiKutusu(int enAz, int enCok, bool eksiOlabilir, QWidget* parent)
    : QLineEdit(parent), m_enAz(enAz), m_enCok(enCok), m_eksi(eksiOlabilir)
{
    setOnEk(QString());
    setAlignment(Qt::AlignRight);
}

void SayiKutusu::setOnEk(const QString& onEk)
{
    // Read the value while m_onEk is still the old leading text; once it is replaced, deger()
    // could no longer strip what the box shows.
    const Decimal d = text().isEmpty() ? Decimal(0) : deger();
    m_onEk = onEk;
    QString desen = m_eksi ? QStringLiteral("-?[0-9,]*\\.?[0-9]*") : QStringLiteral("[0-9,]*\\.?[0-9]*");
    if (!onEk.isEmpty())
        desen = QStringLiteral("(%1)?").arg(QRegularExpression::escape(onEk)) + desen;
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(desen), this));
    setDeger(d);
}

Decimal SayiKutusu::deger() const
{
    QString t = text();
    if (!m_onEk.isEmpty() && t.startsWith(m_onEk))
        t.remove(0, m_onEk.size());
    t = t.trimmed();
    if (const auto d = Decimal::parseDisplay(t))
        return *d;
    // Commas typed where the display would not put them are only grouping.
    QString duz = t;
    duz.remove(QLatin1Char(','));
    return Decimal::parse(duz).value_or(Decimal(0));
}

QString SayiKutusu::bicimli(const Decimal& d) const
{
    QString t = d.format(m_enCok);
    if (m_enCok > m_enAz) {
        const qsizetype nokta = t.indexOf(QLatin1Char('.'));
        qsizetype son = t.size();
        // Zeros are cut back to the enAz decimals: with 0 to 2 decimals "12.50" becomes "12.5" and
        // "12.00" becomes "12"; with 2 to 4, "12.5000" stops at "12.50".
        const qsizetype sinir = nokta + 1 + m_enAz;
        while (son > sinir && t.at(son - 1) == QLatin1Char('0'))
            --son;
        if (son == nokta + 1)
            --son; // no decimals left: no point either
        t.truncate(son);
    }
    return m_onEk + t;
}

void SayiKutusu::setDeger(const Decimal& d)
{
    setText(bicimli(d));
}

void SayiKutusu::focusOutEvent(QFocusEvent* event)
{
    setDeger(deger());
    QLineEdit::focusOutEvent(event);
}

} // namespace darvo
