/*
 * Converts a dispatch note's type and scenario between enum values and document texts; parsing
 * compares with the naming functions' own output, so both directions share one spelling.
 */
#include "edocs/EIrsaliye.h"

namespace darvo::edocs::eirsaliye {

QString despatchTypeName(TDespatchTypeCode tip)
{
    switch (tip) {
    case TDespatchTypeCode::SEVK:
        return QStringLiteral("SEVK");
    }
    // Reached only by a value outside the enumerators; gives a null string.
    return {};
}

QString profileIdName(TProfileID senaryo)
{
    switch (senaryo) {
    case TProfileID::TEMELIRSALIYE:
        return QStringLiteral("TEMELIRSALIYE");
    }
    return {};
}

std::optional<TDespatchTypeCode> despatchTypeOf(const QString& ad)
{
    // Case matters: " SEVK " matches, "sevk" does not.
    if (ad.trimmed() == despatchTypeName(TDespatchTypeCode::SEVK))
        return TDespatchTypeCode::SEVK;
    return std::nullopt;
}

std::optional<TProfileID> profileOf(const QString& ad)
{
    // A new scenario needs its own comparison here, besides its case in profileIdName.
    if (ad.trimmed() == profileIdName(TProfileID::TEMELIRSALIYE))
        return TProfileID::TEMELIRSALIYE;
    return std::nullopt;
}

TIrsaliye::TIrsaliye(const QString& eIrsaliyeNo) : EIrsaliyeNo(eIrsaliyeNo) {}

} // namespace darvo::edocs::eirsaliye
