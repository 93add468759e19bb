#pragma once
// The lookups of the treasury's tables (core/Lookups.h) that only the areas
// above it offer; the slip special codes and the personnel lists, which
// areas below offer too, have their keys where those see them
// (shell/ShellLookups.h, accounts/AccountLookups.h).

#include "accounts/AccountLookups.h"

namespace darvo {

namespace Lookup {
// PERSONEL_HAREKET_TIPLERI (TIP, ADI) by kind
inline constexpr LookupKey PersonnelMovementKinds{"PersonnelMovementKinds"};
inline constexpr LookupKey Months{"Months"}; // AYLAR (INDEXNO, AYLAR) by number
} // namespace Lookup

// Registers the lists of the treasury's tables; the program calls it at
// start-up from its list of areas.
void registerTreasuryLookups();

} // namespace darvo
