#pragma once
// The firm template the database tests copy their firms from.
//
// ctest runs the tests in several processes at once, and building the
// template from the scripts costs more than most tests. So one template per schema is
// kept in the build folder, under a name carrying the schema's stamp: the
// first process that needs it builds it under a private name and renames it
// into place; every other process only copies it. A changed script changes
// the stamp, so a template is never used for a schema it was not built from.

#include <QString>

namespace darvo::test {

// The path of the template of the program's schema; builds it when missing.
// A failing script is thrown as DatabaseError.
QString sharedFirmTemplate();

} // namespace darvo::test
