#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the employee's payment and collection slips, salary payments and accruals.

namespace darvo {

// Registers them, and first the area's print kinds (PersonnelPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerPersonnelDocumentKinds();

} // namespace darvo
