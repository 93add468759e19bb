#pragma once
// The current-account area's part of the program (ui/AreaRegistry.h): the
// account card, provinces, expense and service/income cards and slips, and
// the account and item pickers.

namespace darvo {

class AreaRegistry;

void registerAccountsArea(AreaRegistry& area);

} // namespace darvo
