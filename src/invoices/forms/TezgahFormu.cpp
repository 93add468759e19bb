/*
 * Carries one scan from the key press to the answer: tarayicidaEnter calls barkodOkut, which hands
 * the trimmed text to tara and its result to sonucGoster. A form calls tarayiciSatiri and
 * durumKutusu while it is being built, because they set the m_barkod and m_durum pointers that
 * this path uses.
 */
#include "invoices/forms/TezgahFormu.h"

#include "ui/ErrorReporting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

QHBoxLayout* TezgahFormu::tarayiciSatiri(int puntoFarki, int esneklik)
{
    const Okuyucu okuyucu = okuyucuKutusu(puntoFarki, esneklik);
    m_barkod = okuyucu.kutu;
    return okuyucu.satir;
}

QLabel* TezgahFormu::durumKutusu()
{
    m_durum = durumSatiri();
    return m_durum;
}

void TezgahFormu::barkodOkut()
{
    const QString metin = m_barkod->text().trimmed();
    if (metin.isEmpty()) {
        bosOkutma();
        return;
    }
    invoices::TaramaSonucu sonuc;
    runAction([&] { sonuc = tara(metin); });
    sonucGoster(sonuc);
}

void TezgahFormu::sonucGoster(const invoices::TaramaSonucu& sonuc)
{
    if (!sonuc.eklendi)
        QApplication::beep();
    m_durum->setText(sonuc.durum);
    m_barkod->clear();
    m_barkod->setFocus();
    baslikGoster();
}

// False leaves the key to the caller: another key, a modifier held, or the focus outside the
// scanner box.
bool TezgahFormu::tarayicidaEnter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (!enter || QApplication::focusWidget() != m_barkod)
        return false;
    barkodOkut();
    return true;
}

} // namespace darvo
