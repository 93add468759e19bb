#include "portfolio/forms/EvrakDialogParcalari.h"

#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ActionButton.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

FirmaCekiDialogu::FirmaCekiDialogu(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_port(new WidgetUserPort(this))
{
}

void FirmaCekiDialogu::bankaSatirlari(QFormLayout* form, QWidget* parent)
{
    BankaKodu = new QComboBox(parent);
    BankaKodu->setObjectName(QStringLiteral("CEKBANKA"));
    runAction([&] { bankaHesaplariniDoldur(BankaKodu, m_db); });
    auto bilgi = [parent] {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    Banka = bilgi();
    Sube = bilgi();
    HesapNo = bilgi();
    form->addRow(QStringLiteral("Banka Kodu :"), BankaKodu);
    form->addRow(QStringLiteral("Banka :"), Banka);
    form->addRow(QStringLiteral("Şube :"), Sube);
    form->addRow(QStringLiteral("Hesap No :"), HesapNo);
    m_port->setControl(QStringLiteral("CEKBANKA"), BankaKodu);
    connect(BankaKodu, &QComboBox::currentIndexChanged, this, [this] { runAction([this] { bankaSecildi(); }); });
}

void FirmaCekiDialogu::bankaSecildi()
{
    const auto hesap = portfolio::bankaHesabi(m_db, BankaKodu->currentData().toString()).value_or(portfolio::BankaHesabi{});
    Banka->setText(hesap.banka);
    Sube->setText(hesap.sube);
    HesapNo->setText(hesap.hesapNo);
}

std::pair<QPushButton*, QPushButton*> girisDugmeleri(QDialog* dialog, QFormLayout* form, const QString& kaydetBasligi,
                                                     const QString& iptalBasligi, std::function<void()> kaydetIsi,
                                                     std::function<void()> iptalIsi)
{
    QPushButton* kaydet = actionButton(kaydetBasligi, dialog, kaydetIsi);
    QPushButton* iptal = actionButton(iptalBasligi, dialog, iptalIsi);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydet);
    buttons->addWidget(iptal);
    auto* v = new QVBoxLayout(dialog);
    v->addLayout(form);
    v->addLayout(buttons);
    new KeyPreview(dialog, [dialog, iptalIsi](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            runAction(iptalIsi);
            return true;
        }
        return applyFormKeys(dialog, e, {});
    });
    return {kaydet, iptal};
}

} // namespace darvo
