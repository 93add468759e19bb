/*
 * Carries the requests of form logic to the screen: rights to checkRight, messages and questions
 * to the program's boxes, and field names to the widgets that show them. The form is held weakly,
 * so it reads as null once destroyed.
 */
#include "ui/WidgetUserPort.h"

#include "core/Rights.h"
#include "ui/FieldBinder.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

namespace darvo {

// Names are matched in upper case, as setControl stores them. A control named by the form wins
// over the binder's; one since destroyed reads as null, and the binder is asked instead.
QWidget* WidgetUserPort::controlOf(const QString& field) const
{
    const QString f = field.toUpper();
    if (QWidget* w = m_controls.value(f))
        return w;
    return m_fields ? m_fields->controlOf(f) : nullptr;
}

bool WidgetUserPort::allowed(const QString& code, QChar letter)
{
    return checkRight(code, letter);
}

void WidgetUserPort::warn(const QString& title, const QString& text)
{
    // Errors show the error picture, everything else the warning picture.
    UyariEkrani(title == QStringLiteral("Hata") ? 1 : 0, title, text, QStringLiteral("Tamam"), {}, false, m_form);
}

void WidgetUserPort::notify(const QString& title, const QString& text, Picture picture)
{
    bildirimGoster(title, text, picture == Picture::Question);
}

bool WidgetUserPort::ask(const QString& text)
{
    return evetHayir(text);
}

bool WidgetUserPort::askStop(const QString& title, const QString& text)
{
    return evetHayirVarsayilanHayir(title, text);
}

std::optional<QString> WidgetUserPort::prompt(const QString& title, const QString& question, const QString& preset,
                                              int maxLength)
{
    return InputQuery({title, question, preset, maxLength}, m_form);
}

void WidgetUserPort::focus(const QString& field)
{
    // A field without a control is passed over silently.
    if (QWidget* w = controlOf(field))
        w->setFocus();
}

} // namespace darvo
