/*
 * Provides a tick box that remembers its state in the settings and, while ticked, a function that
 * asks for a price.
 */
#include "invoices/forms/FiyatSorusu.h"

#include "core/Settings.h"
#include "ui/HesapMakinesi.h"

#include <QCheckBox>

namespace darvo {

QCheckBox* fiyatSorKutusu(QWidget* ebeveyn, const QString& pencere)
{
    auto* kutu = new QCheckBox(QStringLiteral("&Fiyatı Bana Sor "), ebeveyn);
    kutu->setObjectName(QStringLiteral("fiyatSor"));
    const QString anahtar = QString::fromLatin1(Settings::ProgramKey) + QLatin1Char('\\') + pencere;
    // Set before the signal is connected, so loading the state does not write it back. Any stored
    // value other than "1" leaves the box unticked.
    kutu->setChecked(Settings().regReadString(anahtar, QStringLiteral("FiyatBanaSor")) == QLatin1String("1"));
    QObject::connect(kutu, &QCheckBox::toggled, kutu, [anahtar](bool secili) {
        Settings().regWriteString(anahtar, QStringLiteral("FiyatBanaSor"), secili ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return kutu;
}

std::function<Decimal(const Decimal&)> fiyatSorusu(const QCheckBox* kutu, QWidget* ebeveyn)
{
    // The tick is read here, once; a function already handed out keeps asking. Callers must test
    // for the empty function before calling it.
    if (!kutu->isChecked())
        return {};
    return [ebeveyn](const Decimal& fiyat) { return hesapMakinesi(QStringLiteral("Fiyat"), fiyat, ebeveyn); };
}

} // namespace darvo
