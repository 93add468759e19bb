#pragma once
// Where a print's design file is read from once the print dialog chose it.

#include <QString>

namespace darvo {

// The chosen design file's path: a bare name is looked for in the
// connected year's folder, or in the current one when none is connected.
QString chosenLayoutPath(const QString& file);

} // namespace darvo
