#pragma once
// A style's standard icon that reads its images when it is first drawn,
// not when it is made: the main window gives its bars their icons before
// the login, and reading the style's images then would slow every start
// by what the login dialog never shows.

#include <QIcon>
#include <QStyle>

namespace darvo {

QIcon styleIcon(QStyle::StandardPixmap which);

// Makes the application's style one that gives the bars' extension buttons
// (a menu bar's and a tool bar's, which Qt makes with the bar) icons that
// read their images when first drawn, like styleIcon's; the style is
// otherwise the one the application had. The program does this before it
// makes its main window, whose bars are made before the login.
void useLazyBarIcons();

} // namespace darvo
