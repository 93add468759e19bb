#pragma once
// The windows of the program-wide picker kinds (core/Pickers.h): the date
// prompt (DatePrompt), the leave-without-saving question (LeaveQuestion)
// and the line calculator (FiyatHesapSorusu).
// The main window registers them at creation; the other pickers come with
// their areas.

namespace darvo {

void registerShellPickers();

} // namespace darvo
