/*
 * Supplies the parts that the portfolio's dialogs share: the bank account rows, whose information
 * boxes follow the chosen account, and the button row with the entry keys. A derived dialog calls
 * these helpers while it builds itself; the buttons and Esc then lead back into its own kaydet()
 * and iptal().
 */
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

template <class Pencere>
FirmaCekiDialogu<Pencere>::FirmaCekiDialogu(const QSqlDatabase& db, QWidget* parent)
    : Pencere(parent), m_db(db), m_port(new WidgetUserPort(this))
{
}

template <class Pencere>
void FirmaCekiDialogu<Pencere>::bankaSatirlari(QFormLayout* form, QWidget* parent)
{
    this->BankaKodu = new QComboBox(parent);
    this->BankaKodu->setObjectName(QStringLiteral("CEKBANKA"));
    // Filled before the signal is connected, so the index changes made by filling do not reach
    // bankaSecildi().
    runAction([&] { bankaHesaplariniDoldur(this->BankaKodu, this->m_db); });
    auto bilgi = [parent] {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    this->Banka = bilgi();
    this->Sube = bilgi();
    this->HesapNo = bilgi();
    form->addRow(QStringLiteral("Banka Kodu :"), this->BankaKodu);
    form->addRow(QStringLiteral("Banka :"), this->Banka);
    form->addRow(QStringLiteral("Şube :"), this->Sube);
    form->addRow(QStringLiteral("Hesap No :"), this->HesapNo);
    this->m_port->setControl(QStringLiteral("CEKBANKA"), this->BankaKodu);
    QObject::connect(this->BankaKodu, &QComboBox::currentIndexChanged, this,
                     [this] { runAction([this] { bankaSecildi(); }); });
}

template <class Pencere>
void FirmaCekiDialogu<Pencere>::bankaSecildi()
{
    // An unknown code, or no selection, falls back to an empty account, so the three boxes are
    // cleared instead of keeping the previous account's details.
    const auto hesap = portfolio::bankaHesabi(this->m_db, this->BankaKodu->currentData().toString())
                           .value_or(portfolio::BankaHesabi{});
    this->Banka->setText(hesap.banka);
    this->Sube->setText(hesap.sube);
    this->HesapNo->setText(hesap.hesapNo);
}

// The template's bodies are in this file only, so a dialog on a third base needs its line here and
// an extern line in the header; otherwise it does not link.
template class FirmaCekiDialogu<QDialog>;
template class FirmaCekiDialogu<GirisDialogu>;

void GirisDialogu::girisDugmeleri(QFormLayout* form, const QString& kaydetBasligi, const QString& iptalBasligi)
{
    // The lambdas call the virtual methods at the click, so the derived dialog's version runs
    // although the button is made during construction.
    Kaydet = actionButton(kaydetBasligi, this, [this] { kaydet(); });
    Iptal = actionButton(iptalBasligi, this, [this] { iptal(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Kaydet);
    buttons->addWidget(Iptal);
    // Becomes the window's own layout, so this method is called once per dialog.
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    new KeyPreview(this, [this](QKeyEvent* e) {
        // Esc is taken before QDialog sees it: its own handling goes straight to reject() and
        // would skip what iptal() does in the derived dialog.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            runAction([this] { iptal(); });
            return true;
        }
        return applyFormKeys(this, e, {});
    });
}

} // namespace darvo
