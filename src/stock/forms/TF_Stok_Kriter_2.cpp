/*
 * Runs the stock list report whose kind is fixed in m_tur when the window is built. The kind picks
 * the caption, the criteria and the query, all from the stock namespace. yazdir() reads the
 * criteria once and uses the same set for the print-out and for the user's template, so both show
 * the same selection. sablonla() does the template part, and its result tells yazdir() whether the
 * built-in print-out is still wanted.
 */
#include "stock/forms/TF_Stok_Kriter_2.h"

#include "db/Connection.h"
#include "report/PrintSetup.h"
#include "ui/ErrorReporting.h"
#include "ui/report/TF_Yazdir.h"

namespace darvo {

using stock::StokListeRaporu;

ReportDefinition stokKriter2Raporu(StokListeRaporu tur)
{
    // These three kinds get a window 600 high, the others one of 460.
    const bool uzun = tur == StokListeRaporu::FinansalDurum || tur == StokListeRaporu::StokDurumu
                   || tur == StokListeRaporu::FiyatListesi;
    return {{QStringLiteral("TF_Stok_Kriter_2"), stock::stokListeBasligi(tur), QStringLiteral("F_Stok_Kriter_2"),
             QSize(540, uzun ? 600 : 460)},
            stock::stokListeKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                return stock::stokListeRaporu(db, tur, c);
            }};
}

TF_Stok_Kriter_2::TF_Stok_Kriter_2(StokListeRaporu tur, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(stokKriter2Raporu(tur), db, parent), SablonluKriter(this, [this] { yazdir(); }), m_tur(tur),
      m_db(db)
{
    yaziciSec = [this] { return report::DosYaziciget(stock::sablonBasligi(m_tur), stock::sablonTuru(m_tur), this); };
}

void TF_Stok_Kriter_2::yazdir()
{
    runAction([this] {
        const report::Criteria k = chosen();
        // A typed quantity that is no number stops the run before any question.
        stock::stokKosulu(k, QStringLiteral("S"));
        // The price list asks for the template first: true means the run is finished, false falls
        // through to the built-in print-out below.
        if (m_tur == StokListeRaporu::FiyatListesi && sablonla(k))
            return;
        goster(stock::stokListeRaporu(m_db, m_tur, k));
        // Here the print-out has already been shown, so the template is an extra and the result of
        // sablonla() does not matter.
        if (m_tur == StokListeRaporu::FinansalDurum)
            sablonla(k);
    });
}

bool TF_Stok_Kriter_2::sablonla(const report::Criteria& k)
{
    const auto secim = yaziciSec();
    if (!secim || secim->DokumDosyasi.isEmpty())
        return false;
    // No path back ends the run with true, so the price list is not printed in the built-in layout
    // instead. A path that sablonDosyasi() turns down gives false, and the built-in print-out
    // follows.
    const std::optional<QString> dosya = ulasilanSablon(secim->DokumDosyasi);
    if (!dosya)
        return true;
    if (!report::sablonDosyasi(*dosya))
        return false;
    sablonYazdir(*dosya, stock::sablonVerisi(m_db, m_tur, k));
    return true;
}

void stokKriter2Ac(const MenuCall& call)
{
    const int tip = call.number.value_or(int(StokListeRaporu::AlisSatisFiyatlari));
    // The number is checked before it is cast to the enum further down; a kind that is not on the
    // list opens nothing.
    if (!stock::stokListeRaporuMu(tip))
        return;
    FormHost* host = formHost();
    TF_Stok_Kriter_2 dialog(StokListeRaporu(tip), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
