/*
 * Hosts the criteria dialog of the chosen restaurant report inside one window and swaps it when
 * another report is asked for. FormActivate() turns the request's number into a report type, and
 * kriterleriKur() builds the matching dialog. Printing goes from the button through yazdir() to
 * dokum(), which builds the report or warns, and then to yazdirici.
 */
#include "restaurant/forms/TF_Adisyon_Kriter.h"

#include "db/Connection.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonListesi.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

using restaurant::AdisyonRaporu;

// Joins the report's criteria, window size and builder. FisListe gets a height of 290,
// OdemeAnalizi 330 and the others 170. The builder captures tur by value because it runs after
// this function has returned.
ReportDefinition adisyonKriterRaporu(AdisyonRaporu tur)
{
    const bool aralikli = tur == AdisyonRaporu::FisListe || tur == AdisyonRaporu::OdemeAnalizi;
    report::CriteriaForm f{QStringLiteral("TF_Adisyon_Kriter"), QStringLiteral("Adisyon Kriter"),
                           QStringLiteral("F_Adisyon_Kriter"),
                           QSize(380, aralikli ? (tur == AdisyonRaporu::OdemeAnalizi ? 330 : 290) : 170)};
    f.mdi = true;
    return {std::move(f), restaurant::adisyonKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return restaurant::adisyonRaporu(db, tur, c); }};
}

TF_Adisyon_Kriter::TF_Adisyon_Kriter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_Adisyon_Kriter"));
    setWindowTitle(QStringLiteral("Adisyon Kriter"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    yazdirici = [this](const report::Report& r) { report::Yazdir(r, this); };
    kriterleriKur();
}

// Builds the dialog for m_tur and puts it in the old one's place; criteria typed into the old one
// are not carried over.
void TF_Adisyon_Kriter::kriterleriKur()
{
    const ReportDefinition tanim = adisyonKriterRaporu(m_tur);
    auto* yeni = new CriteriaDialog(tanim, Connection::main(), this);
    // A dialog is a window of its own by default; this flag embeds it as a plain child.
    yeni->setWindowFlags(Qt::Widget);
    // "Yazdır" refuses a typed amount with a warning rather than an error.
    yeni->printButton()->disconnect(yeni);
    // The button's links to the dialog were cut just before, so a click runs only yazdir().
    connect(yeni->printButton(), &QPushButton::clicked, this, [this] { yazdir(); });
    if (m_kriterler) {
        layout()->replaceWidget(m_kriterler, yeni);
        // The old dialog lives on until the event loop deletes it, so it is hidden at once.
        m_kriterler->deleteLater();
        m_kriterler->hide();
    } else {
        layout()->addWidget(yeni);
    }
    m_kriterler = yeni;
    // A child added to a window already on screen stays hidden until shown; before that it appears
    // together with its parent.
    if (isVisible())
        yeni->show();
    // The cursor starts on the first date.
    if (auto* ilk = yeni->control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From))
        setFocusProxy(ilk);
    resize(tanim.form.size);
    if (auto* pencere = qobject_cast<QMdiSubWindow*>(parentWidget()))
        pencere->adjustSize();
}

// Asking for the report already shown returns early and so keeps the typed criteria.
void TF_Adisyon_Kriter::raporTipiSec(int raporTipi)
{
    const AdisyonRaporu tur = restaurant::adisyonRaporuTuru(raporTipi);
    if (tur == m_tur)
        return;
    m_tur = tur;
    kriterleriKur();
}

void TF_Adisyon_Kriter::FormActivate()
{
    const OpenRequest r = takeRequest();
    if (r.number)
        raporTipiSec(*r.number);
}

void TF_Adisyon_Kriter::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Gives no report when the criteria are refused, after the warning has been shown.
std::optional<report::Report> TF_Adisyon_Kriter::dokum()
{
    try {
        return m_kriterler->build();
    } catch (const restaurant::AdisyonHatasi& e) {
        uyariGoster(e.mesaj());
        // The cursor goes to the box that holds no amount.
        for (int uc : {CriteriaDialog::From, CriteriaDialog::To}) {
            // The error does not say which box caused it, so each is checked again from the lower
            // bound up. If both are wrong the lower one gets the cursor; a report without amount
            // boxes ends the loop.
            auto* kutu = m_kriterler->control<QLineEdit>(QStringLiteral("tutar"), uc);
            if (!kutu)
                break;
            try {
                restaurant::tutarSiniri(kutu->text());
            } catch (const restaurant::AdisyonHatasi&) {
                kutu->setFocus();
                break;
            }
        }
        return std::nullopt;
    }
}

void TF_Adisyon_Kriter::yazdir()
{
    runAction([this] {
        if (const auto r = dokum())
            yazdirici(*r);
    });
}

} // namespace darvo
