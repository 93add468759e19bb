#include "treasury/forms/HesapFormParcalari.h"

#include "core/UserPort.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace darvo {

namespace {

class SessizPort : public UserPort {
public:
    bool allowed(const QString&, QChar) override { return false; }
    void warn(const QString&, const QString&) override {}
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

} // namespace

UserPort& sessizPort()
{
    static SessizPort p;
    return p;
}

void hesapCiftiKur(QComboBox* kod, QComboBox* ad, const QList<QPair<QString, QString>>& hesaplar, const QString& bos)
{
    kod->addItem(bos, QString());
    ad->addItem(bos, QString());
    for (const auto& h : hesaplar) {
        kod->addItem(h.first, h.first);
        ad->addItem(h.second, h.first);
    }
    QObject::connect(kod, &QComboBox::currentIndexChanged, ad, [ad](int i) { ad->setCurrentIndex(i); });
    QObject::connect(ad, &QComboBox::currentIndexChanged, kod, [kod](int i) { kod->setCurrentIndex(i); });
}

QHBoxLayout* yazdirIptalSatiri(QDialog* dialog, QPushButton*& yazdir, QPushButton*& iptal,
                               const std::function<void()>& yazdirmaIsi)
{
    auto* satir = new QHBoxLayout;
    yazdir = new QPushButton(QStringLiteral("Yazdır"), dialog);
    iptal = new QPushButton(QStringLiteral("İptal"), dialog);
    yazdir->setDefault(true);
    satir->addStretch(1);
    satir->addWidget(yazdir);
    satir->addWidget(iptal);
    QObject::connect(yazdir, &QPushButton::clicked, dialog, yazdirmaIsi);
    QObject::connect(iptal, &QPushButton::clicked, dialog, &QDialog::reject);
    return satir;
}

QLabel* tutarEtiketi(QWidget* parent, int enAzGenislik)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(enAzGenislik);
    return l;
}

} // namespace darvo
