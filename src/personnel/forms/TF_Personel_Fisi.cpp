/*
 * Shows a personnel slip whose lines each name an employee, a movement kind, a text and an amount.
 * The slip kind reaches PersonelFisi, whose tanim() supplies the captions, while SlipForm works on
 * the document taken from it. A newly started line asks for its employee first.
 */
#include "personnel/forms/TF_Personel_Fisi.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "treasury/TreasuryLookups.h"
#include "ui/ChoiceCells.h"

#include <QTableView>

namespace darvo {

using personnel::PersonelFisi;
using personnel::PersonelFisTuru;

TF_Personel_Fisi::TF_Personel_Fisi(PersonelFisTuru tur, QWidget* parent)
    : TF_Personel_Fisi(std::make_unique<PersonelFisi>(Connection::main(), tur), parent)
{
}

// The base is initialised before m_kural, so belgeyiVer() is called while `kural` still owns the
// rules. From then on only m_kural may be used.
TF_Personel_Fisi::TF_Personel_Fisi(std::unique_ptr<PersonelFisi> kural, QWidget* parent)
    : SlipForm(kural->belgeyiVer(), parent), m_kural(std::move(kural))
{
    const personnel::PersonelFisTanim& t = m_kural->tanim();
    setWindowTitle(t.pencere);
    setRightsCode(document().spec().rightsCode);

    SlipHeader h;
    h.title = t.pencere;
    h.numberCaption = QStringLiteral("Fiş No :");
    h.seriesKeepsCursor = true;
    buildHeader(h, {}, {});
    setUpLines({{QStringLiteral("PERSONELKODU"), QStringLiteral("Personel"), -1},
                {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem "), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2}},
               {QStringLiteral("TUTAR")}, -1, {}, {});
    // The employees by name, active or not: a line keeps the one it names.
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PERSONELKODU"),
                    lookup(Connection::main(), Lookup::AllPersonnel));
    new ChoiceCells(grid(), linesModel(), QStringLiteral("ISLEMKODU"),
                    lookup(Connection::main(), Lookup::PersonnelMovementKinds));
    // The widths follow the order of the four columns set above.
    setLineColumnWidths({260, 150, 300, 110});
    // Striped rows set the Odeme kind apart.
    grid()->setAlternatingRowColors(m_kural->tur() == PersonelFisTuru::Odeme);

    setBarCaptions(t.fisBasligi, QStringLiteral("Fişi Hareket"));
    setNewSlipField(QStringLiteral("FISNOSOL"));
    showHeader();
}

TF_Personel_Fisi::~TF_Personel_Fisi() = default;

// The picker is deferred so that it opens after this handler has returned. If it is cancelled no
// employee is written, but the cursor still moves to ISLEMKODU.
void TF_Personel_Fisi::lineStarted()
{
    // A new line asks for its employee.
    runLater([this] {
        if (const auto p = Pickers::pick<PersonnelPicker>())
            m_kural->personelYaz(p->personelKodu);
        moveToLineField(QStringLiteral("ISLEMKODU"));
        grid()->setFocus();
    });
}

} // namespace darvo
