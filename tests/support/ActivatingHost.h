#pragma once
// As the main window opens forms: one window per class, activated with the
// opener's request each time. Tests install it with setFormHost(&host) and
// read what the last opening showed in `opened`.

#include "ui/AreaRegistry.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace darvo::test {

class ActivatingHost : public FormHost {
public:
    QWidget* openForm(const FormClass& formClass, const OpenRequest& request) override
    {
        if (!opened || !formClass.isInstance(opened.data())) {
            delete opened.data();
            opened = formClass.create(request);
            opened->setAttribute(Qt::WA_DeleteOnClose, false);
            opened->show();
        }
        ++openings;
        if (auto* a = dynamic_cast<ActivatedForm*>(opened.data()))
            a->activate(request);
        return opened.data();
    }
    QWidget* dialogParent() override { return nullptr; }
    QColor formColour() const override { return Qt::white; }
    ~ActivatingHost() override { delete opened.data(); }
    QPointer<QWidget> opened;
    int openings = 0;
};

} // namespace darvo::test
