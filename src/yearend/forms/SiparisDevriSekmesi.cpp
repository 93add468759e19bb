/*
 * Turns two check boxes and a date into the options of the order carry. The options take one of
 * two routes. Either adim() hands the window a step to run later with the others, or the "Aktar"
 * button builds its own step and runs it at once through the window's yenidenTasi(). Everything
 * the tab needs from its window comes through ortam(), from the starting date to the notice that
 * the new year changed.
 */
#include "yearend/forms/SiparisDevriSekmesi.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo::yearend {

SiparisDevriSekmesi::SiparisDevriSekmesi(DevirOrtami& ortam, QWidget* parent) : DevirSekmesi(ortam, parent)
{
    setObjectName(QStringLiteral("SiparisDevriSekmesi"));
    CheckSiparisTarihi = new QCheckBox(QStringLiteral("Tarihinden sonraki siparişleri Aktar "), this);
    // Starts at the carry date and stays disabled until its check box is ticked.
    DateEditSiparis = new QDateEdit(ortam.devirTarihi(), this);
    DateEditSiparis->setObjectName(QStringLiteral("DateEditSiparis"));
    DateEditSiparis->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateEditSiparis->setCalendarPopup(true);
    DateEditSiparis->setEnabled(false);
    CSiparisler = new QCheckBox(QStringLiteral("Bekleyen Siparişleri Aktar"), this);
    // Open orders always go over.
    CSiparisler->setChecked(true);
    CSiparisler->setEnabled(false);
    CSiparislerOnay = new QCheckBox(QStringLiteral("Onaylanmamış Siparişi aktarma"), this);
    Aktar = new QPushButton(QStringLiteral("Aktar"), this);
    // In a new year being made the orders go with "Devri Başlat"; "Aktar"
    // carries them again into a year that exists.
    Aktar->setEnabled(ortam.yeniYilVardi());
    connect(CheckSiparisTarihi, &QCheckBox::toggled, DateEditSiparis, &QWidget::setEnabled);
    connect(Aktar, &QPushButton::clicked, this, [this] { aktar(); });

    auto* tarih = new QHBoxLayout;
    tarih->addWidget(CheckSiparisTarihi);
    tarih->addWidget(DateEditSiparis);
    tarih->addStretch(1);
    auto* dugme = new QHBoxLayout;
    dugme->addWidget(Aktar);
    dugme->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(devirSecimi());
    l->addLayout(tarih);
    l->addWidget(CSiparisler);
    l->addWidget(CSiparislerOnay);
    l->addLayout(dugme);
    l->addStretch(1);
}

QString SiparisDevriSekmesi::baslik() const
{
    return QStringLiteral("Stok Siparsiş Aktar");
}

SiparisDevriSecenekleri SiparisDevriSekmesi::secenekler() const
{
    SiparisDevriSecenekleri s;
    // An unticked box leaves tarihten at its default, so the date still showing in the disabled
    // field has no effect.
    if (CheckSiparisTarihi->isChecked())
        s.tarihten = DateEditSiparis->date();
    s.onaylanmamislarKalsin = CSiparislerOnay->isChecked();
    return s;
}

std::unique_ptr<DevirAdimi> SiparisDevriSekmesi::adim() const
{
    return std::make_unique<SiparisDevri>(secenekler());
}

void SiparisDevriSekmesi::aktar()
{
    // The lambda borrows adim by reference, so it has to run before yenidenTasi() returns. The
    // check comes after the carry and uses the same DevirBaglami.
    auto adim = std::make_unique<SiparisDevri>(secenekler());
    if (ortam().yenidenTasi(baslik(), [&adim](const DevirBaglami& b) {
            b.progress().adimBasla(adim->ad());
            adim->tasi(b);
            adim->denetle(b);
        }))
        ortam().yeniYilDegisti();
}

} // namespace darvo::yearend
