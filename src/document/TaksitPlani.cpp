#include "document/TaksitPlani.h"

#include "db/Formats.h"

namespace darvo {

std::optional<int> adetOku(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QDate taksitVadesi(const QDate& ilkVade, int n)
{
    if (!ilkVade.isValid() || n < 1)
        return {};
    int gun = ilkVade.day() == 31 ? 30 : ilkVade.day();
    const int aylar = ilkVade.month() - 1 + (n - 1);
    const int yil = ilkVade.year() + aylar / 12;
    const int ay = aylar % 12 + 1;
    if (ay == 2 && gun >= 29)
        gun = 28;
    return QDate(yil, ay, gun);
}

QStringList taksitHucreleri(const Taksit& t)
{
    return {QString::number(t.sira).rightJustified(7), QStringLiteral(" ") + formatAmount(t.tutar), formatDate(t.vade)};
}

std::vector<Taksit> taksitPlani(int adet, const Decimal& toplam, const QDate& ilkVade)
{
    std::vector<Taksit> plan;
    if (adet < 1 || !ilkVade.isValid())
        return plan;
    const Decimal pay = toplam.divide(Decimal(adet), 2);
    Decimal kalan = toplam.round(2);
    for (int n = 1; n <= adet; ++n) {
        Taksit t;
        t.sira = n;
        t.tutar = n < adet ? pay : kalan;
        kalan -= pay;
        t.vade = taksitVadesi(ilkVade, n);
        plan.push_back(t);
    }
    return plan;
}

std::optional<QString> tutarDegistir(Taksit& taksit, const QString& text)
{
    const auto tutar = Decimal::parseDisplay(text.trimmed());
    if (!tutar)
        return kSayiDegilMesaji;
    taksit.tutar = tutar->round(2);
    return std::nullopt;
}

std::optional<QString> vadeDegistir(Taksit& taksit, const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return kTarihDegilMesaji;
    taksit.vade = d;
    return std::nullopt;
}

} // namespace darvo
