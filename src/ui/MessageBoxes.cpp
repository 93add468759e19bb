/*
 * Shows the program's notices and questions as modal boxes and turns the answers into plain
 * values. Each box function first looks in the presenter slot: an installed presenter receives a
 * MessageRequest instead of a window being built, and for questions its result stands for the
 * user's answer. Otherwise the box is built on the stack and exec blocks until it closes. The
 * public one-button and two-button functions mostly choose captions, roles and the default button
 * for two shared helpers.
 */
#include "ui/MessageBoxes.h"

#include "ui/PresenterSlot.h"
#include "ui/TFormHata.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace darvo {

void setMessagePresenter(MessagePresenter p)
{
    presenterSlot<MessagePresenter>() = std::move(p);
}

static QWidget* ownerWindow(QWidget* parent)
{
    // With no window active this is null too, and the box opens without an owner.
    return parent ? parent : QApplication::activeWindow();
}

int widthForTitle(const QString& title)
{
    // Title bars draw in a bold face of the window font on most desktops;
    // the icon and the close, maximize and minimize buttons take the rest.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    constexpr int iconAndButtons = 160;
    // A title 240 pixels wide in the bold font asks for a box of 400.
    return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

namespace {

// A system message box sizes itself to its text; a strut across its grid
// keeps it as wide as its title needs, whenever it sizes itself again.
void widenToTitle(QMessageBox& box)
{
    // The grid is an inner detail of QMessageBox, so the cast is checked; with another layout the
    // box simply keeps its own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins m = grid->contentsMargins();
    // The strut lies inside the margins, so they are taken off: a needed width of 400 with margins
    // of 10 on each side gives a strut of 380. It has no height and spans every column in a new
    // last row, so it moves nothing else.
    grid->addItem(new QSpacerItem(widthForTitle(box.windowTitle()) - m.left() - m.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void UyariEkrani(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1,
                 const QString& /*Tus2*/, bool Zorunluluk, QWidget* parent)
{
    // The request carries neither the parent nor Tus2, and the presenter's result is dropped
    // because this box asks nothing.
    if (presenterSlot<MessagePresenter>()) {
        MessageRequest r;
        r.kind = MessageRequest::Kind::UyariEkrani;
        r.tip = Tip;
        r.baslik = Baslik;
        r.mesaj = Mesaj;
        r.tus1 = Tus1;
        r.zorunluluk = Zorunluluk;
        presenterSlot<MessagePresenter>()(r);
        return;
    }
    TFormHata box(ownerWindow(parent));
    box.hazirla(Tip, Baslik, Mesaj, Tus1, Zorunluluk);
    box.exec();
}

namespace {

// A system message box with one "Tamam" button.
void oneButtonBox(MessageRequest::Kind kind, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (presenterSlot<MessagePresenter>()) {
        MessageRequest r;
        r.kind = kind;
        r.baslik = title;
        r.mesaj = text;
        r.tus1 = QStringLiteral("Tamam");
        presenterSlot<MessagePresenter>()(r);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, ownerWindow(nullptr));
    // The button is added by hand so that it reads "Tamam" whatever language Qt's standard buttons
    // are in.
    box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    widenToTitle(box);
    box.exec();
}

} // namespace

void uyariGoster(const QString& text)
{
    oneButtonBox(MessageRequest::Kind::Warning, QMessageBox::Warning, QStringLiteral("Uyarı"), text);
}

void bildirimGoster(const QString& title, const QString& text, bool question)
{
    // The flag changes only the picture and the kind of request; no answer comes back either way.
    if (question)
        oneButtonBox(MessageRequest::Kind::Question, QMessageBox::Question, title, text);
    else
        oneButtonBox(MessageRequest::Kind::Information, QMessageBox::Information, title, text);
}

namespace {

// A question with two answers; true for the first. Tests answer it through
// the presenter as a confirmation.
bool askTwoWay(const QString& title, const QString& text, const QString& accept, QMessageBox::ButtonRole acceptRole,
               const QString& refuse, QMessageBox::ButtonRole refuseRole, bool refuseIsDefault = false)
{
    // Neither the captions nor the default button travel in the request, so a question defaulting
    // to no looks the same to a presenter as one defaulting to yes.
    if (presenterSlot<MessagePresenter>()) {
        MessageRequest r;
        r.kind = MessageRequest::Kind::Confirm;
        r.baslik = title;
        r.mesaj = text;
        return presenterSlot<MessagePresenter>()(r);
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                    ownerWindow(nullptr));
    QPushButton* yes = box.addButton(accept, acceptRole);
    QPushButton* no = box.addButton(refuse, refuseRole);
    box.setDefaultButton(refuseIsDefault ? no : yes);
    // Escape and the window's close button count as the refusing answer, even when accepting is
    // the default.
    box.setEscapeButton(no);
    widenToTitle(box);
    box.exec();
    // For buttons added with custom captions the value of exec is not a standard button, so the
    // clicked button itself is compared.
    return box.clickedButton() == yes;
}

} // namespace

bool onayIste(const QString& text)
{
    return askTwoWay(QStringLiteral("Onay"), text, QStringLiteral("Tamam"), QMessageBox::AcceptRole, QStringLiteral("İptal"),
                     QMessageBox::RejectRole);
}

bool evetHayir(const QString& text)
{
    return askTwoWay(QStringLiteral("Onay"), text, QStringLiteral("&Evet"), QMessageBox::YesRole, QStringLiteral("&Hayır"),
                     QMessageBox::NoRole);
}

EvetHayirTumu evetHayirTumu(const QString& text)
{
    if (presenterSlot<MessagePresenter>()) {
        MessageRequest r;
        r.kind = MessageRequest::Kind::YesNoAll;
        r.baslik = QStringLiteral("Onay");
        r.mesaj = text;
        // A presenter answers only true or false, so Tumu can come only from the real box.
        return presenterSlot<MessagePresenter>()(r) ? EvetHayirTumu::Evet : EvetHayirTumu::Hayir;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Onay"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, ownerWindow(nullptr));
    box.setDefaultButton(QMessageBox::Yes);
    widenToTitle(box);
    const auto cevap = static_cast<QMessageBox::StandardButton>(box.exec());
    // Whatever is not one of the two yes buttons counts as Hayir, closing the box included.
    return cevap == QMessageBox::YesToAll ? EvetHayirTumu::Tumu
        : cevap == QMessageBox::Yes       ? EvetHayirTumu::Evet
                                          : EvetHayirTumu::Hayir;
}

bool evetHayir(const QString& title, const QString& text)
{
    return askTwoWay(title, text, QStringLiteral("&Evet"), QMessageBox::YesRole, QStringLiteral("&Hayır"),
                     QMessageBox::NoRole);
}

bool evetHayirVarsayilanHayir(const QString& title, const QString& text)
{
    // The final true makes "&Hayır" the default, so pressing Enter straight away refuses.
    return askTwoWay(title, text, QStringLiteral("&Evet"), QMessageBox::YesRole, QStringLiteral("&Hayır"),
                     QMessageBox::NoRole, true);
}

} // namespace darvo
