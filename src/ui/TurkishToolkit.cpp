/*
 * Installs two application-wide adjustments to Qt: an event filter that sets the format of date
 * boxes, and a translator that looks up file dialog words a second time under an older context.
 * Both belong to the application object, which must exist before either function is called.
 */
#include "ui/TurkishToolkit.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QTranslator>

namespace darvo {

namespace {

void applyProgramDateFormat(QDateTimeEdit* box)
{
    // A box that shows only a time has no date section and is left alone.
    const bool date = box->displayedSections() & QDateTimeEdit::DateSections_Mask;
    if (!date)
        return;
    const bool time = box->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    // The toolkit's default is the locale's short format; any other is the
    // caller's own.
    const QLocale locale = box->locale();
    const QString toolkitDefault =
        time ? locale.dateTimeFormat(QLocale::ShortFormat) : locale.dateFormat(QLocale::ShortFormat);
    if (box->displayFormat() == toolkitDefault)
        box->setDisplayFormat(time ? ProgramDateFormat + QStringLiteral(" HH:mm") : ProgramDateFormat);
}

class DateBoxFormat : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends Polish before a widget is first shown, when its creator has normally set any
        // format of its own. Returning false lets the event go on to the widget.
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QDateTimeEdit*>(watched))
                applyProgramDateFormat(box);
        return false;
    }
};

// Asks a word the toolkit's Turkish catalogue holds under the context the
// toolkit used before, when asked under the one it uses now.
class MovedContexts : public QTranslator {
public:
    MovedContexts(const QTranslator* toolkit, QObject* parent) : QTranslator(parent), m_toolkit(toolkit) {}

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        // An empty answer sends Qt on to the other translators, so words of other contexts are
        // unaffected.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        // The present context is asked first, so a catalogue that files the word there takes
        // precedence.
        const QString own = m_toolkit->translate(context, source, disambiguation, n);
        return own.isEmpty() ? m_toolkit->translate("QFileDialog", source, nullptr, n) : own;
    }
    // No catalogue file is loaded into this object, so the base class would call it empty and
    // installTranslator would not count it as installed.
    bool isEmpty() const override { return false; }

private:
    const QTranslator* m_toolkit;
};

} // namespace

void useProgramDateFormat()
{
    static QObject* filter = nullptr;
    if (filter)
        return;
    filter = new DateBoxFormat(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void useTurkishFileDialogs(const QTranslator* toolkit)
{
    // Set before the test below, so it takes effect even when no catalogue is given.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    static QTranslator* moved = nullptr;
    if (moved || !toolkit)
        return;
    moved = new MovedContexts(toolkit, QCoreApplication::instance());
    QCoreApplication::installTranslator(moved);
}

} // namespace darvo
