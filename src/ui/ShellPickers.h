#pragma once
// The picker windows of the shell itself: the date prompt (Pickers::Target)
// and the leave-without-saving question (Pickers::sorgu1). The main window
// registers them at creation; the other pickers come with their subsystems.

namespace darvo {

void registerShellPickers();

} // namespace darvo
