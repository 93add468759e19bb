/*
 * Sets the shared order-line window up for a stock slip, adding two bold headings. Listing,
 * marking and transfer all come from the base class.
 */
#include "dispatch/forms/TF_Siparis_Aktar_StokFisi.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace darvo {

TF_Siparis_Aktar_StokFisi::TF_Siparis_Aktar_StokFisi(qint64 fis, const QString& cariKod, int tip, QWidget* parent)
    : SiparisSecimFormu(QStringLiteral("Stok Fişine Aktar"), dispatch::AktarimHedefi::StokFisi, fis, cariKod, tip,
                        QStringLiteral("&Stok Fişine Aktar (F2)"), parent)
{
    auto* baslik = new QLabel(QStringLiteral("Siparişi StokFişine Aktar"), this);
    QFont f = baslik->font();
    f.setBold(true);
    // Scales with the inherited font: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    baslik->setFont(f);
    auto* izgaraBasligi = new QLabel(QStringLiteral("Siparis Ayrıntı"), this);
    izgaraBasligi->setFont(f);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        v->insertWidget(0, baslik);
        // Index 2 counts the heading just inserted at 0, so this label lands after the layout's
        // former first item and before its second.
        v->insertWidget(2, izgaraBasligi);
    }
    listOnOpen();
    baslangic()->setDate(QDate::currentDate());
    bitis()->setDate(QDate::currentDate());
}

} // namespace darvo
