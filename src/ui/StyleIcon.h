#pragma once
// A style's standard icon that reads its images when it is first drawn,
// not when it is made: the main window gives its bars their icons before
// the login, and reading the style's images then would slow every start
// by what the login dialog never shows.

#include <QIcon>
#include <QStyle>

namespace darvo {

QIcon styleIcon(QStyle::StandardPixmap which);

} // namespace darvo
