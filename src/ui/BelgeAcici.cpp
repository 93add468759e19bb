/*
 * Turns a document number, the wish for a new record and an account into a MenuCall and runs the
 * opener registered for the form class; both shorter ways in end in the overload that takes a
 * ready call.
 */
#include "ui/BelgeAcici.h"

#include "core/Pickers.h"
#include "ui/MessageBoxes.h"

namespace darvo {

bool kayitliFormuAc(const MenuCall& call, const QString& caption)
{
    const FormOpener open = formOpenerOf(call.formClass);
    if (!open) {
        uyariGoster(Pickers::unavailableText(caption));
        return false;
    }
    open(call);
    return true;
}

bool kayitliFormuAc(const QString& formClass, const QString& caption, const QString& key, bool yeni,
                    const QString& hesap)
{
    MenuCall call;
    call.formClass = formClass;
    if (yeni)
        call.flag = QStringLiteral("YeniFisAc");
    call.account = hesap;
    // Slips are found by their visible number, series and number joined.
    call.key = key.trimmed();
    // "125" travels as key and as number 125; "A125" does not convert, so number stays empty.
    bool ok = false;
    const int n = key.trimmed().toInt(&ok);
    if (ok)
        call.number = n;
    return kayitliFormuAc(call, caption);
}

void bulunanFisiAc(const QString& no, const QString& formClass, const QString& caption)
{
    if (!no.isEmpty())
        kayitliFormuAc(formClass, caption, no);
}

} // namespace darvo
