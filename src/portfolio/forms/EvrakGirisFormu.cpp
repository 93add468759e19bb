/*
 * Enters one received cheque or note in a dialog. The record being entered belongs to m_giris, and
 * the boxes are bound to its fields by name, so the dialog keeps no copy of the values. The
 * constructor builds the boxes for the kind, starts the entry and only then shows the record in
 * them. Saving closes the dialog only when it gives a result; cancelling and destruction both end
 * in m_giris.iptal().
 */
#include "portfolio/forms/EvrakGirisFormu.h"
#include "portfolio/forms/EvrakDialogParcalari.h"

#include "db/Connection.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QCompleter>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace darvo {

EvrakGirisFormu::EvrakGirisFormu(const QSqlDatabase& db, const ReceivedItemEntry::Args& args, QWidget* parent)
    : GirisDialogu(parent), m_giris(db, args.cek, args.cariKod, args.cariAdi)
{
    const bool cek = args.cek;
    setObjectName(cek ? QStringLiteral("F_Cek_Giris") : QStringLiteral("F_Senet_Giris"));
    setWindowTitle(cek ? QStringLiteral("Cari Çek Giriş") : QStringLiteral("Cari Senet Girişi"));
    // The binder works on the record inside m_giris itself, and the port is given the same binder.
    m_fields = new FieldBinder(&m_giris.kayit(), this);
    m_port = new WidgetUserPort(this, m_fields);
    auto* form = new QFormLayout;
    // The field name serves both as the binding and as the object name. eventFilter() compares
    // object names with cekZorunluAlanlari() and finds boxes by them, so a renamed field has to
    // match there too.
    auto line = [&](const QString& caption, const QString& field, int max) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(max);
        e->setObjectName(field);
        form->addRow(caption, e);
        m_fields->bind(e, field);
        return e;
    };
    auto date = [&](const QString& caption, const QString& field) {
        auto* d = new QDateEdit(this);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setObjectName(field);
        form->addRow(caption, d);
        m_fields->bind(d, field);
        return d;
    };
    if (cek) {
        PortfoyNo = line(QStringLiteral("Portfoy No"), QStringLiteral("PORTFOYNO"), 18);
        Banka = line(QStringLiteral("Banka Adı :"), QStringLiteral("CEKBANKA"), 17);
        // The drawee banks drop down over the field; a name not in the
        // list may be typed all the same.
        QStringList bankalar;
        runAction([&] { bankalar = portfolio::bankaAdlari(db); });
        auto* c = new QCompleter(bankalar, Banka);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        // The popup offers every bank whatever has been typed, so the list does not shrink to the
        // matching names.
        c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        Banka->setCompleter(c);
        Sube = line(QStringLiteral("Banka Şube :"), QStringLiteral("CEKSUBE"), 15);
        HesapNo = line(QStringLiteral("Banka Hesap No:"), QStringLiteral("CEKHESAPNO"), 20);
        CekNo = line(QStringLiteral("Çek No :"), QStringLiteral("CEKNO"), 20);
        KesideEden = line(QStringLiteral("Kaşide Eden :"), QStringLiteral("CEKKESIDEEDEN"), 40);
        KesideYeri = line(QStringLiteral("Kaşide Yeri :"), QStringLiteral("CEKKESIDEYERI"), 20);
        KesideTarihi = date(QStringLiteral("Kaşide Tarihi :"), QStringLiteral("CEKKESIDETARIHI"));
        VergiDai = line(QStringLiteral("Verigi Dairesi / Vergi No"), QStringLiteral("CEKVERGIDAI"), 40);
    } else {
        PortfoyNo = line(QStringLiteral("Portfoy No :"), QStringLiteral("PORTFOYNO"), 18);
        KesideEden = line(QStringLiteral("Keşide Eden :"), QStringLiteral("SENETKESIDEEDEN"), 40);
        Adres1 = line(QStringLiteral("Adres :"), QStringLiteral("SENETADRES1"), 40);
        // The second address line has no caption of its own and reads as a continuation of the row
        // above.
        Adres2 = line(QString(), QStringLiteral("SENETADRES2"), 40);
        Sehir = line(QStringLiteral("Şehir :"), QStringLiteral("SENETSEHIR"), 20);
        KesideTarihi = date(QStringLiteral("Keşide Tarihi :"), QStringLiteral("SENETKESIDETARIHI"));
        VergiDai = line(QStringLiteral("Vergi Dairesi / Vergi No :"), QStringLiteral("SENETVERGIDAI"), 40);
    }
    if (cek) {
        // Only these boxes start the check for empty fields. A name added to cekZorunluAlanlari()
        // needs its box here as well, or leaving that box starts nothing.
        for (QLineEdit* e : {Banka, Sube, HesapNo, CekNo})
            e->installEventFilter(this);
    }
    // The number is the generator's, given when the entry opened.
    PortfoyNo->setReadOnly(true);
    // Without focus the number is passed over by Tab and by a click, so the entry begins in the
    // first box that can be filled.
    PortfoyNo->setFocusPolicy(Qt::NoFocus);

    girisDugmeleri(form, QStringLiteral("&Kaydet"), QStringLiteral("İ&ptal"));

    // Starting the entry changes the record behind the boxes, so refresh() has to follow it for
    // them to show the portfolio number.
    runAction([this] { m_giris.baslat(); });
    m_fields->refresh();
    (cek ? Banka : KesideEden)->setFocus();
    // The height comes from the finished layout, since cheques and notes have different numbers of
    // rows.
    resize(420, sizeHint().height());
}

// Covers a dialog that goes away without the cancel button, such as by its title bar. It also runs
// after a save and a second time after iptal(), so m_giris.iptal() has to do no harm in either
// case.
EvrakGirisFormu::~EvrakGirisFormu()
{
    m_giris.iptal();
}

bool EvrakGirisFormu::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the bank, branch, account or cheque number empty takes the
    // cursor to the first of them still empty; a click on "İ&ptal" still
    // cancels, and a popup or another window taking the focus is no leaving.
    // Always the first, never the box just left: two empty boxes that each
    // took the cursor back would throw it between them for ever.
    auto* e = qobject_cast<QLineEdit*>(watched);
    // A box also loses the focus when the dialog is hidden; the visibility test keeps that from
    // counting as leaving it.
    if (e && event->type() == QEvent::FocusOut && isVisible()) {
        if (!focusMovedWithWindow(event) && portfolio::cekZorunluAlanlari().contains(e->objectName()) && e->text().trimmed().isEmpty()) {
            // Waits for the event loop, because the focus is still moving while this event is
            // handled. By then the dialog may have been closed, hence the second visibility test;
            // with this as the context, a destroyed dialog drops the call.
            QTimer::singleShot(0, this, [this] {
                if (!isVisible())
                    return;
                // The order of cekZorunluAlanlari() decides where the cursor goes. If branch comes
                // before cheque number there and both are empty, leaving the cheque number leads
                // to the branch.
                for (const QString& ad : portfolio::cekZorunluAlanlari()) {
                    auto* alan = findChild<QLineEdit*>(ad);
                    if (alan && alan->isVisible() && alan->text().trimmed().isEmpty()) {
                        if (!alan->hasFocus())
                            alan->setFocus();
                        // Ends the search at the first empty box even when it already has the
                        // focus, so that no later one takes the cursor.
                        return;
                    }
                }
            });
        }
    }
    // The event is not held back, so the box still does its own work on losing the focus.
    return GirisDialogu::eventFilter(watched, event);
}

void EvrakGirisFormu::kaydet()
{
    // An empty result leaves the dialog open with the entries in place, ready for another try.
    m_sonuc = m_giris.kaydet(*m_port);
    if (m_sonuc)
        accept();
}

void EvrakGirisFormu::iptal()
{
    m_giris.iptal();
    // Cleared before reject() ends the dialog, so that no result is left to be read after a
    // cancel.
    m_sonuc.reset();
    reject();
}

} // namespace darvo
