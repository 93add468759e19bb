#include "stock/forms/SayiKutusu.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace darvo {

SayiKutusu::SayiKutusu(int enAz, int enCok, bool eksiOlabilir, QWidget* parent)
    : QLineEdit(parent), m_enAz(enAz), m_enCok(enCok)
{
    const QString desen = eksiOlabilir ? QStringLiteral("-?[0-9,]*\\.?[0-9]*") : QStringLiteral("[0-9,]*\\.?[0-9]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(desen), this));
    setAlignment(Qt::AlignRight);
    setDeger(Decimal(0));
}

Decimal SayiKutusu::deger() const
{
    const QString t = text().trimmed();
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
        const qsizetype sinir = nokta + 1 + m_enAz;
        while (son > sinir && t.at(son - 1) == QLatin1Char('0'))
            --son;
        if (son == nokta + 1)
            --son; // no decimals left: no point either
        t.truncate(son);
    }
    return t;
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
