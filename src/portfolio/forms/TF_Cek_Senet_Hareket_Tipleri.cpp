/*
 * Fills a popup list with operation types, the caller's own or else those read from the database,
 * and turns the way it was closed into a result.
 */
#include "portfolio/forms/TF_Cek_Senet_Hareket_Tipleri.h"

#include "portfolio/Durumlar.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "portfolio/PortfolioPicks.h"

#include <QListWidget>

namespace darvo {

TF_Cek_Senet_Hareket_Tipleri::TF_Cek_Senet_Hareket_Tipleri(const QSqlDatabase& db,
                                                           const ChequeNoteOperationType::Args& args, QWidget* parent)
    : LineKindPopup(parent, false)
{
    setObjectName(QStringLiteral("F_Cek_Senet_Hareket_Tipleri"));
    runAction([&] {
        const auto turler = args.turler.isEmpty() ? portfolio::hareketTipleri(db, args.tipSiniri) : args.turler;
        for (const auto& [tip, adi] : turler)
            addKind(tip, adi);
    });
    // The width follows the text but is at least 86; the height fits 1 to 12 rows, so 30 types
    // show 12 and the rest scroll.
    setFixedWidth(qMax(86, Liste->sizeHintForColumn(0) + 24));
    resize(width(), 16 + Liste->sizeHintForRow(0) * qMin(12, qMax(1, Liste->count())));
    move(args.x, args.y);
}

std::optional<ChequeNoteOperationType::Result> TF_Cek_Senet_Hareket_Tipleri::secim() const
{
    // Asked first: the 0 beside true is no type.
    if (saveAsked())
        return ChequeNoteOperationType::Result{true, 0};
    if (kind())
        return ChequeNoteOperationType::Result{false, *kind()};
    return std::nullopt;
}

} // namespace darvo
