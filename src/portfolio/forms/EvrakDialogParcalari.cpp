#include "portfolio/forms/EvrakDialogParcalari.h"

#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

void BankaHesabiAlanlari::goster(const portfolio::BankaHesabi& hesap) const
{
    banka->setText(hesap.banka);
    sube->setText(hesap.sube);
    hesapNo->setText(hesap.hesapNo);
}

BankaHesabiAlanlari bankaHesabiSatirlari(QFormLayout* form, QWidget* parent, const QSqlDatabase& db)
{
    BankaHesabiAlanlari a;
    a.kod = new QComboBox(parent);
    runAction([&] { bankaHesaplariniDoldur(a.kod, db); });
    auto bilgi = [parent] {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    a.banka = bilgi();
    a.sube = bilgi();
    a.hesapNo = bilgi();
    form->addRow(QStringLiteral("Banka Kodu :"), a.kod);
    form->addRow(QStringLiteral("Banka :"), a.banka);
    form->addRow(QStringLiteral("Şube :"), a.sube);
    form->addRow(QStringLiteral("Hesap No :"), a.hesapNo);
    return a;
}

void girisDugmeleri(QDialog* dialog, QFormLayout* form, QPushButton* kaydet, QPushButton* iptal,
                    std::function<void()> kaydetIsi, std::function<void()> iptalIsi)
{
    for (QPushButton* b : {kaydet, iptal})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydet);
    buttons->addWidget(iptal);
    auto* v = new QVBoxLayout(dialog);
    v->addLayout(form);
    v->addLayout(buttons);
    QObject::connect(kaydet, &QPushButton::clicked, dialog, [kaydetIsi] { runAction(kaydetIsi); });
    QObject::connect(iptal, &QPushButton::clicked, dialog, [iptalIsi] { runAction(iptalIsi); });
    new KeyPreview(dialog, [dialog, iptalIsi](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            runAction(iptalIsi);
            return true;
        }
        return applyFormKeys(dialog, e, {});
    });
}

} // namespace darvo
