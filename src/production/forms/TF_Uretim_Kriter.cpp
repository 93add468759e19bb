/*
 * Pairs each production report with the criteria window that asks its conditions: a
 * ReportDefinition holds the window's titles and size, its criteria and the function that makes
 * the print from the chosen values. uretimKriterAc() and uretimStokKriterAc() build such a window
 * over the host's parent, dress it for the call and run it modally.
 */
#include "production/forms/TF_Uretim_Kriter.h"

#include "db/Connection.h"

namespace darvo {

using production::UretimRaporu;

namespace {

// Maps 2 and 3 to their reports and every other number, 1 included, to the work-order status, so a
// kind such as 7 still gives a valid window.
UretimRaporu turOf(int raporTipi)
{
    return raporTipi == 2 ? UretimRaporu::FisRaporu
         : raporTipi == 3 ? UretimRaporu::HammaddeIhtiyaci
                          : UretimRaporu::IsEmriDurumu;
}

} // namespace

ReportDefinition uretimKriterRaporu(int raporTipi)
{
    const UretimRaporu tur = turOf(raporTipi);
    const QSize boyut = tur == UretimRaporu::IsEmriDurumu ? QSize(500, 420)
                      : tur == UretimRaporu::FisRaporu    ? QSize(500, 330)
                                                          : QSize(500, 290);
    return {{QStringLiteral("TF_Uretim_Kriter"), production::uretimKriterBasligi(tur), QStringLiteral("F_Uretim_Kriter"),
             boyut},
            production::uretimKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                // tur is captured by value, because the function runs after this call has
                // returned.
                return production::uretimRaporu(db, tur, c);
            }};
}

ReportDefinition uretimStokKriterRaporu(production::UretimStokRaporu tur)
{
    return {{QStringLiteral("TF_Stok_Kriter_2"), production::uretimStokBasligi(tur), QStringLiteral("F_Stok_Kriter_2"),
             QSize(520, 420)},
            production::uretimStokKriterleri(),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                return production::uretimStokDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")), tur,
                                                    production::uretimStokDurumu(db, tur, c));
            }};
}

// m_tip keeps the kind turOf() settled on, not the number passed in.
TF_Uretim_Kriter::TF_Uretim_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(uretimKriterRaporu(raporTipi), db, parent), m_tip(int(turOf(raporTipi)))
{
}

void uretimKriterAc(const MenuCall& call)
{
    FormHost* host = formHost();
    // A call without a number opens kind 1.
    TF_Uretim_Kriter dialog(call.number.value_or(1), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

void uretimStokKriterAc(production::UretimStokRaporu tur)
{
    FormHost* host = formHost();
    CriteriaDialog dialog(uretimStokKriterRaporu(tur), Connection::main(), host ? host->dialogParent() : nullptr);
    MenuCall call;
    call.caption = production::uretimStokBasligi(tur);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
