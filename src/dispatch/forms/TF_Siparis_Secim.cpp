/*
 * Sets the shared order-line window up for an invoice or a dispatch note and adds a filter on the
 * order's approval. A click on one of the three buttons lists again, and suzgec() adds the chosen
 * state to the base filter for that reading.
 */
#include "dispatch/forms/TF_Siparis_Secim.h"

#include "ui/ErrorReporting.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace darvo {

TF_Siparis_Secim::TF_Siparis_Secim(qint64 belge, const QString& cariKod, int tip, bool irsaliyeye, QWidget* parent)
    : SiparisSecimFormu(QStringLiteral("Sipariş Aktarım"),
                        irsaliyeye ? dispatch::AktarimHedefi::Irsaliye : dispatch::AktarimHedefi::Fatura, belge,
                        cariKod, tip, QStringLiteral("&Aktar (F2)"), parent)
{
    m_hepsi = new QRadioButton(QStringLiteral("Hepsi"), this);
    m_onaylanmamis = new QRadioButton(QStringLiteral("Onaylanmamış"), this);
    m_onaylanmis = new QRadioButton(QStringLiteral("Onaylanmış"), this);
    auto* grup = new QButtonGroup(this);
    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Sipariş Onay Durum"), this));
    for (QRadioButton* r : {m_hepsi, m_onaylanmamis, m_onaylanmis}) {
        grup->addButton(r);
        satir->addWidget(r);
    }
    satir->addStretch(1);
    // "Hepsi" is set before the first listing, so that one is not narrowed by approval. Setting it
    // here does not emit buttonClicked, which answers to clicks.
    m_hepsi->setChecked(true);
    connect(grup, &QButtonGroup::buttonClicked, this, [this] { runAction([this] { listele(); }); });
    filters()->addLayout(satir, 2, 0, 1, 4);
    // The listing comes after the buttons are made, because suzgec() reads them through their
    // pointers.
    listOnOpen();
    baslangic()->setDate(QDate::currentDate());
    bitis()->setDate(QDate::currentDate());
}

dispatch::AcikSiparisSuzgec TF_Siparis_Secim::suzgec() const
{
    dispatch::AcikSiparisSuzgec s = SiparisSecimFormu::suzgec();
    // Unapproved sets kabul to 0 and approved sets it to 1. With "Hepsi" neither branch runs and
    // the field keeps what the base filter gave it.
    if (m_onaylanmamis->isChecked())
        s.kabul = 0;
    else if (m_onaylanmis->isChecked())
        s.kabul = 1;
    return s;
}

} // namespace darvo
