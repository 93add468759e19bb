#pragma once
// What a criteria window whose "Yazdır" may go through the user's template
// of a design kind does with the machine (the current-account, stock list
// and VAT detail criteria): show a print-out, print a template over its
// data, warn. The window's constructor has the real ones; tests replace
// them. The window lists the reasons itself, so "Yazdır" is rewired to it.

#include "report/Report.h"
#include "report/Template.h"

#include <QString>

#include <functional>

class QWidget;

namespace darvo {

class CriteriaDialog;

class SablonluKriter {
public:
    std::function<void(const report::Report&)> goster;
    std::function<bool(const QString& dosya, const report::Bindings& veri)> sablonYazdir;
    std::function<void(const QString&)> uyar;

protected:
    // `yazdir` is what the dialog's "Yazdır" does now.
    SablonluKriter(CriteriaDialog* dialog, std::function<void()> yazdir);

    // The design file chosen in the print setup, when it is there; a missing
    // one is told (uyar) and gives none.
    std::optional<QString> ulasilanSablon(const QString& secilenDosya) const;
};

} // namespace darvo
