#pragma once
// The whole program over a firm folder, as its start leaves it: the main
// window, the data module and the menu's wiring, logged in as the system
// administrator (every right). For tests that drive the program from its
// menu rather than one window.

#include <QString>
#include <gtest/gtest.h>

namespace darvo::test {

class FirmFolder;

// Makes the main window and logs in; a failure says why.
::testing::AssertionResult startProgram(FirmFolder& folder);
// Closes the main window and clears what the start registered.
void stopProgram();
// The first row `sql` reads on the firm connection, its columns joined by
// "|"; "<none>" when it reads none (a failing statement fails the test).
QString firstRow(const QString& sql);

} // namespace darvo::test
