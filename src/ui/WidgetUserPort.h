#pragma once
// The program's UserPort (core/UserPort.h) for one form: rights through the
// installed check (Rights.h), warnings through UyariEkrani, questions through
// evetHayir, prompts through InputQuery, and the focus into the control a
// field binder has for the field (or a control the form names itself).

#include "core/UserPort.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace darvo {

class FieldBinder;

class WidgetUserPort : public UserPort {
public:
    explicit WidgetUserPort(QWidget* form, FieldBinder* fields = nullptr) : m_form(form), m_fields(fields) {}

    // A control for a field that no binding names (a grid column, a combo
    // bound elsewhere).
    void setControl(const QString& field, QWidget* control) { m_controls.insert(field.toUpper(), control); }
    QWidget* controlOf(const QString& field) const;

    bool allowed(const QString& code, QChar letter) override;
    void warn(const QString& title, const QString& text) override;
    void notify(const QString& title, const QString& text, Picture picture) override;
    bool ask(const QString& text) override;
    bool askStop(const QString& title, const QString& text) override;
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset,
                                  int maxLength = 0) override;
    void focus(const QString& field) override;

private:
    QPointer<QWidget> m_form;
    FieldBinder* m_fields;
    QHash<QString, QPointer<QWidget>> m_controls;
};

} // namespace darvo
