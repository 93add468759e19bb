#include "treasury/forms/DevirDialogu.h"

#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace darvo {

using treasury::Devir;
using treasury::HesapTuru;

namespace {

std::optional<Decimal> tutarOku(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    if (t.isEmpty())
        return Decimal(0);
    // Typed the Turkish way ("1.234,50") or with a point as the separator.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(t);
}

QLineEdit* tutarKutusu(const Decimal& d, QWidget* parent)
{
    auto* e = new QLineEdit(d.isZero() ? QString() : d.toString(), parent);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

DevirDialogu::DevirDialogu(HesapTuru tur, const QString& kod, const QString& ad, const Devir& oneri,
                           const Choices& paraBirimleri, QWidget* parent)
    : QDialog(parent)
{
    const QString hesap = tur == HesapTuru::Kasa ? QStringLiteral("Kasa")
                          : tur == HesapTuru::Banka ? QStringLiteral("Banka")
                                                    : QStringLiteral("Personel");
    setWindowTitle(hesap + QStringLiteral(" Devir Bilgileri"));
    auto* g = new QGridLayout(this);
    Tarih = new QDateEdit(oneri.tarih, this);
    Tarih->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Tarih->setCalendarPopup(true);
    Borc = tutarKutusu(oneri.borc, this);
    Alacak = tutarKutusu(oneri.alacak, this);
    int r = 0;
    g->addWidget(new QLabel(hesap + QStringLiteral(" Kodu :"), this), r, 0);
    g->addWidget(new QLabel(kod, this), r++, 1);
    g->addWidget(new QLabel(hesap + QStringLiteral(" Adı :"), this), r, 0);
    g->addWidget(new QLabel(ad, this), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Devir Tarihi :"), this), r, 0);
    g->addWidget(Tarih, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Devir Alacak :"), this), r, 0);
    g->addWidget(Alacak, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Devir Borc :"), this), r, 0);
    g->addWidget(Borc, r++, 1);
    if (tur == HesapTuru::Banka) {
        ParaBirimi = new QComboBox(this);
        fillLookup(ParaBirimi, paraBirimleri);
        const int at = ParaBirimi->findData(oneri.paraBirimi);
        ParaBirimi->setCurrentIndex(at >= 0 ? at : 0);
        ParaKur = new QLineEdit(oneri.paraKur.toString(), this);
        ParaKur->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QStringLiteral("Para Cinsi :"), this), r, 0);
        g->addWidget(ParaBirimi, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Para Kuru :"), this), r, 0);
        g->addWidget(ParaKur, r++, 1);
    }
    auto* dugmeler = new QHBoxLayout;
    BtnTamam = new QPushButton(QStringLiteral("Devir Bilgisini Değiştirr"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal "), this);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnIptal);
    g->addLayout(dugmeler, r, 0, 1, 2);
    connect(BtnTamam, &QPushButton::clicked, this, [this] { kabul(); });
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<Devir> DevirDialogu::devir() const
{
    Devir d;
    d.tarih = Tarih->date();
    const auto borc = tutarOku(Borc);
    const auto alacak = tutarOku(Alacak);
    if (!borc || !alacak)
        return std::nullopt;
    d.borc = *borc;
    d.alacak = *alacak;
    if (ParaBirimi) {
        d.paraBirimi = ParaBirimi->currentData().toInt();
        const auto kur = tutarOku(ParaKur);
        if (!kur || kur->isZero())
            return std::nullopt;
        d.paraKur = *kur;
    }
    return d;
}

void DevirDialogu::kabul()
{
    if (!devir()) {
        uyariGoster(QStringLiteral("Girilen Tutar Geçerli Bir Sayı Değil !"));
        return;
    }
    accept();
}

} // namespace darvo
