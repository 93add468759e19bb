#pragma once
// The tables the e-documents' rights open in the database
// (core/RightsTables.h): the integrator settings, the e-document code lists
// and what sending writes.

namespace darvo {

// The program calls it at start-up from its list of areas, with the other
// areas' document kinds.
void registerEdocsRightsTables();

} // namespace darvo
