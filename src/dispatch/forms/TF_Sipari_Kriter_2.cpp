/*
 * Runs the stock order status reports from a criteria dialog whose print button is taken over.
 * yazdir() reads the chosen criteria, stops with a warning if the kind does not allow them, and
 * otherwise builds the report and hands it to goster. The menu function picks the kind and opens
 * the dialog modally.
 */
#include "dispatch/forms/TF_Sipari_Kriter_2.h"

#include "db/Connection.h"
#include "dispatch/SiparisRaporDokumleri.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QPushButton>
#include <QRadioButton>

namespace darvo {

using dispatch::SiparisDurumRaporTuru;

ReportDefinition siparisKriter2Raporu(SiparisDurumRaporTuru tur)
{
    return {{QStringLiteral("TF_Sipari_Kriter_2"), QStringLiteral("Sipariş Kriter"),
             QStringLiteral("F_Sipari_Kriter_2"), QSize(560, 720)},
            dispatch::siparisDurumKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                return dispatch::siparisDurumRaporu(db, tur, c);
            }};
}

TF_Sipari_Kriter_2::TF_Sipari_Kriter_2(dispatch::SiparisDurumRaporTuru tur, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(siparisKriter2Raporu(tur), db, parent), m_tur(tur), m_db(db)
{
    goster = [this](const report::Report& r) { report::Yazdir(r, this); };
    // This removes the button's connections to this dialog, so the base class's own print action
    // does not run beside yazdir(). It has to come before the connect below, which has the same
    // receiver and would be cut as well.
    printButton()->disconnect(this);
    connect(printButton(), &QPushButton::clicked, this, [this] { yazdir(); });
}

void TF_Sipari_Kriter_2::yazdir()
{
    runAction([this] {
        const report::Criteria c = chosen();
        // A non-empty text is the reason for refusing. The check comes before the report is built,
        // so a refused choice runs no report.
        if (const QString engel = dispatch::siparisDurumEngeli(m_tur, c); !engel.isEmpty()) {
            uyariGoster(engel);
            // The focus goes to the first order type button, if the dialog has one, so the choice
            // can be corrected at once.
            if (auto* tip = control<QRadioButton>(dispatch::siparisTipiKriteri(), 0))
                tip->setFocus();
            return;
        }
        goster(dispatch::siparisDurumRaporu(m_db, m_tur, c));
    });
}

void siparisKriter2Ac(const MenuCall& call)
{
    // No number and 0 both give kind 1, and 7 gives kind 4, so the cast below stays within the
    // four kinds.
    const int n = std::clamp(call.number.value_or(1), 1, 4);
    FormHost* host = formHost();
    TF_Sipari_Kriter_2 dialog(SiparisDurumRaporTuru(n), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
