/*
 * Runs the order reports from a criteria dialog whose print button is taken over. yazdir() reads
 * the rows first and then makes the print-out from those same rows, which goes to goster. The menu
 * function picks the kind and opens the dialog modally.
 */
#include "dispatch/forms/TF_Siparis_Kriter.h"

#include "db/Connection.h"
#include "dispatch/SiparisRaporDokumleri.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QPushButton>

namespace darvo {

using dispatch::SiparisRaporTuru;

ReportDefinition siparisKriterRaporu(SiparisRaporTuru tur)
{
    // The list kind gets a window 60 pixels lower than the other kinds, 640 against 700.
    return {{QStringLiteral("TF_Siparis_Kriter"), QStringLiteral("Sipariş Kriter"), QStringLiteral("F_Siparis_Kriter"),
             QSize(560, tur == SiparisRaporTuru::Liste ? 640 : 700)},
            dispatch::siparisKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                return dispatch::siparisRaporDokumu(db, tur, dispatch::siparisRaporSatirlari(db, tur, c));
            }};
}

TF_Siparis_Kriter::TF_Siparis_Kriter(dispatch::SiparisRaporTuru tur, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(siparisKriterRaporu(tur), db, parent), m_tur(tur), m_db(db)
{
    goster = [this](const report::Report& r) { report::Yazdir(r, this); };
    // Cuts the base class's print action from the button, so one click does not print twice. It
    // must stand before the connect, since it drops every connection from the button to this
    // dialog, the new one included.
    printButton()->disconnect(this);
    connect(printButton(), &QPushButton::clicked, this, [this] { yazdir(); });
}

void TF_Siparis_Kriter::yazdir()
{
    runAction([this] {
        const report::SourcePtr satirlar = dispatch::siparisRaporSatirlari(m_db, m_tur, chosen());
        // The row count is tested for the list kind alone; the other kinds go on to the print-out
        // even with no rows.
        if (m_tur == dispatch::SiparisRaporTuru::Liste && satirlar->rowCount() == 0) {
            bildirimGoster(dispatch::kayitYokBasligi(), dispatch::kayitYokMetni());
            return;
        }
        goster(dispatch::siparisRaporDokumu(m_db, m_tur, satirlar));
    });
}

void siparisKriterAc(const MenuCall& call)
{
    // No number gives kind 1, and numbers outside the range go to the nearer end, so 9 becomes 3.
    const int n = std::clamp(call.number.value_or(1), 1, 3);
    FormHost* host = formHost();
    TF_Siparis_Kriter dialog(SiparisRaporTuru(n), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
