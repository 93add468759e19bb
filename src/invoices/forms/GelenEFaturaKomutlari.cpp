/*
 * Adds two actions and a hidden memo to a form; each action looks up its worker in Hooks when
 * triggered and does nothing if none is registered.
 */
#include "invoices/forms/GelenEFaturaKomutlari.h"

#include "core/Hooks.h"
#include "invoices/AlisFaturasi.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QWidget>

namespace darvo {

void gelenEFaturaKomutlariniKur(QWidget* form, QWidget* satirSayfasi)
{
    auto* not_ = new QPlainTextEdit(satirSayfasi);
    not_->setObjectName(QStringLiteral("GelenEFaturaNotu"));
    not_->setReadOnly(true);
    not_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    not_->hide();

    auto* cek = new QAction(QStringLiteral("E-Fatura Çek"), form);
    cek->setObjectName(QStringLiteral("EFaturaCek"));
    QObject::connect(cek, &QAction::triggered, form, [] {
        const auto indir = Hooks::get<invoices::GelenEFaturaCek>();
        if (!indir)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString mesaj;
        const bool oldu = indir(mesaj);
        // Restored before the message below, so the user does not answer it under the wait cursor.
        // The override is a stack in Qt, and each set needs its own restore.
        QApplication::restoreOverrideCursor();
        if (!oldu)
            UyariEkrani(1, QStringLiteral("E Fatura Servis Bağlantı Hatası"), mesaj, QStringLiteral("Tamam"));
    });
    auto* listele = new QAction(QStringLiteral("E-Fatura Listele"), form);
    listele->setObjectName(QStringLiteral("EFaturaListele"));
    // The memo belongs to satirSayfasi, but the connection lasts as long as the form and the
    // action. The page must therefore not be destroyed while the action can still be triggered.
    QObject::connect(listele, &QAction::triggered, form, [not_] {
        const auto dokum = Hooks::get<invoices::GelenEFaturaListele>();
        if (!dokum)
            return;
        QStringList satirlar;
        QString mesaj;
        // A diagnostic: what it could not read is its only line.
        not_->setPlainText(dokum(satirlar, mesaj) ? satirlar.join(QLatin1Char('\n')) : mesaj);
    });
    form->addAction(cek);
    form->addAction(listele);
}

} // namespace darvo
