#pragma once
// The tables the shell's rights codes open in the database
// (core/RightsTables.h): the firm, the currencies, the user parameters'
// series, the special-code lists and the slip print layouts, and the
// number series of the document machinery.

namespace darvo {

// The program calls it at start-up from its list of areas, with the other
// areas' document kinds.
void registerShellRightsTables();

} // namespace darvo
