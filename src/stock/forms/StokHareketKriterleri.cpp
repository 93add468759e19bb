/*
 * Defines and opens the criteria windows of the stock reports from a report type number. Each
 * definition first turns the number into an enum value, then uses that value for the window size,
 * the criteria boxes and the query captured in its lambda, so the three agree. The menu functions
 * share ac(), which builds the matching window, dresses it, presets the stock code where the
 * window has such a range, and runs it modally.
 */
#include "stock/forms/StokHareketKriterleri.h"

#include "db/Connection.h"

#include <QComboBox>

#include <type_traits>

namespace darvo {

using namespace stock;

namespace {

// Any number but 2 and 3 falls back to KarZarar: 0 or 9 opens the same window as 1.
StokRaporu stokTuru(int tip)
{
    return tip == 2 ? StokRaporu::GrupluHareket : tip == 3 ? StokRaporu::OzelRapor : StokRaporu::KarZarar;
}
CariStokRaporu cariTuru(int tip)
{
    return tip == 1 ? CariStokRaporu::Ozet : CariStokRaporu::Hareketler;
}
GenelStokRaporu genelTuru(int tip)
{
    return tip == 1 ? GenelStokRaporu::SatisKar : GenelStokRaporu::HareketListesi;
}

// Each end is set by itself. An end without a combo box, or whose box lacks the code, is left as
// it was; passing the -1 of findData() on would clear the current choice.
void kodAraliginaKoy(const CriteriaDialog& d, const QString& kod)
{
    for (int uc : {CriteriaDialog::CodeFrom, CriteriaDialog::CodeTo})
        if (auto* c = d.control<QComboBox>(QStringLiteral("stok"), uc)) {
            const int i = c->findData(kod);
            if (i >= 0)
                c->setCurrentIndex(i);
        }
}

template <class Pencere>
void ac(const MenuCall& call)
{
    FormHost* host = formHost();
    // A call without a number counts as type 1, which means the account summary in
    // TF_Stok_Kriter_3 and the sales profit in TF_Stok_Kriter_4, not their type 0 lists.
    Pencere dialog(call.number.value_or(1), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    // TF_Stok_Kriter_3 has no stokAraliginaKoy(), so the call must be dropped at compile time; a
    // plain if would not compile for it.
    if constexpr (!std::is_same_v<Pencere, TF_Stok_Kriter_3>)
        if (!call.key.isEmpty())
            dialog.stokAraliginaKoy(call.key);
    dialog.exec();
}

} // namespace

ReportDefinition stokKriterRaporu(int raporTipi)
{
    // The lambda below captures this value by copy, since the definition is used after the
    // function has returned.
    const StokRaporu tur = stokTuru(raporTipi);
    return {{QStringLiteral("TF_Stok_Kriter"), QStringLiteral("Stok Kriter"), QStringLiteral("F_Stok_Kriter"),
             QSize(520, tur == StokRaporu::KarZarar ? 520 : 440)},
            stokRaporKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return stokRaporu(db, tur, c); }};
}

ReportDefinition stokKriter3Raporu(int raporTipi)
{
    const CariStokRaporu tur = cariTuru(raporTipi);
    return {{QStringLiteral("TF_Stok_Kriter_3"), QStringLiteral("Stok Kriter 3"), QStringLiteral("F_Stok_Kriter_3"),
             QSize(540, tur == CariStokRaporu::Ozet ? 330 : 600)},
            cariStokKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return cariStokRaporu(db, tur, c); }};
}

ReportDefinition stokKriter4Raporu(int raporTipi)
{
    const GenelStokRaporu tur = genelTuru(raporTipi);
    return {{QStringLiteral("TF_Stok_Kriter_4"), QStringLiteral("Stok Kriter 4"), QStringLiteral("F_Stok_Kriter_4"),
             QSize(540, tur == GenelStokRaporu::SatisKar ? 600 : 520)},
            genelStokKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return genelStokRaporu(db, tur, c); }};
}

// m_tip keeps the enum's value after the fallback, not the raw argument, so RaporTipi() names the
// report that really runs.
TF_Stok_Kriter::TF_Stok_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(stokKriterRaporu(raporTipi), db, parent), m_tip(int(stokTuru(raporTipi)))
{
}

void TF_Stok_Kriter::stokAraliginaKoy(const QString& kod)
{
    kodAraliginaKoy(*this, kod);
}

TF_Stok_Kriter_3::TF_Stok_Kriter_3(int raporTipi, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(stokKriter3Raporu(raporTipi), db, parent), m_tip(int(cariTuru(raporTipi)))
{
}

TF_Stok_Kriter_4::TF_Stok_Kriter_4(int raporTipi, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(stokKriter4Raporu(raporTipi), db, parent), m_tip(int(genelTuru(raporTipi)))
{
}

void TF_Stok_Kriter_4::stokAraliginaKoy(const QString& kod)
{
    kodAraliginaKoy(*this, kod);
}

void stokKriterAc(const MenuCall& call)
{
    ac<TF_Stok_Kriter>(call);
}
void stokKriter3Ac(const MenuCall& call)
{
    ac<TF_Stok_Kriter_3>(call);
}
void stokKriter4Ac(const MenuCall& call)
{
    ac<TF_Stok_Kriter_4>(call);
}

} // namespace darvo
