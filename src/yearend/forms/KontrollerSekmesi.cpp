/*
 * Works on a new year that already existed, in two ways: it gives an account to portfolio items
 * that lack one, and it runs the checks of another tab again. The constructor ties each button to
 * kasaVer() or denetle(). The first writes in a transaction of its own. The second finds the other
 * tab by its caption, asks it for a step with the options set there, and runs the step's checks
 * without carrying.
 */
#include "yearend/forms/KontrollerSekmesi.h"

#include "db/Errors.h"
#include "db/Transaction.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>

namespace darvo::yearend {

KontrollerSekmesi::KontrollerSekmesi(DevirOrtami& ortam, QWidget* parent) : DevirSekmesi(ortam, parent)
{
    setObjectName(QStringLiteral("KontrollerSekmesi"));
    // Nothing of this tab goes with "Devri Başlat".
    devirSecimi()->setChecked(false);
    devirSecimi()->hide();

    // The items and checks are the new year's: a year being made has none of
    // its own yet.
    const bool vardi = ortam.yeniYilVardi();
    auto* g = new QGridLayout(this);
    const auto satir = [this, g, vardi](int i, const QString& ad, const QString& yazi, PortfoyEvraki tur) {
        auto* kod = new QLineEdit(this);
        kod->setObjectName(ad);
        kod->setMaxLength(15);
        auto* dugme = new QPushButton(yazi, this);
        g->addWidget(new QLabel(QStringLiteral("Yoksa Kasa No "), this), i, 0);
        g->addWidget(kod, i, 1);
        g->addWidget(dugme, i, 2);
        // The field itself is captured, so the code is read at the click and not when the tab is
        // built.
        connect(dugme, &QPushButton::clicked, this, [this, tur, kod] { kasaVer(tur, kod->text()); });
        dugme->setEnabled(vardi);
        return std::pair{kod, dugme};
    };
    std::tie(Edit1, AlinanCek) =
        satir(0, QStringLiteral("Edit1"), QStringLiteral("Alınan Çek Kasaları Kontrol Et"), PortfoyEvraki::AlinanCek);
    std::tie(Edit2, AlinanSenet) = satir(1, QStringLiteral("Edit2"), QStringLiteral("Alınan Senet Kasaları Kontrol Et"),
                                         PortfoyEvraki::AlinanSenet);
    std::tie(Edit3, FirmaCek) =
        satir(2, QStringLiteral("Edit3"), QStringLiteral("Firma Çek Kasaları Kontrol Et"), PortfoyEvraki::FirmaCeki);
    std::tie(Edit4, FirmaSenet) = satir(3, QStringLiteral("Edit4"), QStringLiteral("Firma Senet Kasaları Kontrol Et"),
                                        PortfoyEvraki::FirmaSenedi);

    const auto kontrol = [this, g, vardi](int i, const QString& yazi, const QString& sekme) {
        auto* dugme = new QPushButton(yazi, this);
        g->addWidget(dugme, i, 3);
        dugme->setToolTip(QStringLiteral("\"%1\" sekmesinin kontrolleri").arg(sekme.simplified()));
        dugme->setEnabled(vardi);
        connect(dugme, &QPushButton::clicked, this, [this, sekme, yazi] { denetle(sekme, yazi); });
        return dugme;
    };
    CariRisk = kontrol(0, QStringLiteral("Cari Risk Düzet"), QStringLiteral("Cari Devir"));
    KasaToplam = kontrol(1, QStringLiteral("Kasa Toplam Kotrol"), QStringLiteral("Kasa Devir"));
    // The second caption has to equal the tab's baslik() to the letter, the run of spaces
    // included; simplified() shortens it for display only.
    BankaCekSenet = kontrol(2, QStringLiteral("Banka Cek Senet "), QStringLiteral("Cek / Senet     Devir"));
    BankaBakiye = kontrol(3, QStringLiteral("Banka Bakiye"), QStringLiteral("Banka Devir"));
    g->setColumnStretch(4, 1);
    g->setRowStretch(4, 1);
}

QString KontrollerSekmesi::baslik() const
{
    return QStringLiteral("Kontroller");
}

void KontrollerSekmesi::kasaVer(PortfoyEvraki tur, const QString& kod)
{
    try {
        Transaction tr(ortam().yeniYil());
        const int adet = kasasizlaraKasaVer(ortam().yeniYil(), tur, kod);
        // The commit comes before the message, so the count told is of stored rows and the
        // transaction does not stay open while the box is up.
        tr.commit();
        bildirimGoster(baslik(), QStringLiteral("%1 Kayıt Güncellendi").arg(adet));
        ortam().yeniYilDegisti();
    } catch (const DevirHatasi& e) {
        // Either failure skips yeniYilDegisti(), so the window hears of a change only after a
        // commit.
        uyariGoster(e.neden());
    } catch (const DatabaseError& e) {
        reportDatabaseError(e);
    }
}

DevirSekmesi* KontrollerSekmesi::kardes(const QString& ad) const
{
    // QTabWidget keeps its pages in an inner stacked widget, so it is not the direct parent and
    // has to be looked for further up.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* sekmeler = qobject_cast<QTabWidget*>(w);
        if (!sekmeler)
            continue;
        for (int i = 0; i < sekmeler->count(); ++i)
            if (auto* s = qobject_cast<DevirSekmesi*>(sekmeler->widget(i)); s && s->baslik() == ad)
                return s;
        // The search ends at the nearest tab widget, even if the caption is not among its pages.
        return nullptr;
    }
    return nullptr;
}

void KontrollerSekmesi::denetle(const QString& sekme, const QString& baslik)
{
    DevirSekmesi* s = kardes(sekme);
    std::unique_ptr<DevirAdimi> adim = s ? s->adim() : nullptr;
    // Empty in two cases: no tab has that caption, or the tab has no step to offer at present.
    if (!adim) {
        uyariGoster(QStringLiteral("\"%1\" sekmesinin kontrolü yok").arg(sekme.simplified()));
        return;
    }
    // The list holds a plain pointer; the step stays owned by adim, which outlives the call.
    ortam().yenidenTasi(baslik.trimmed(), [&adim](const DevirBaglami& b) { kontrolleriCalistir(b, {adim.get()}); });
}

} // namespace darvo::yearend
