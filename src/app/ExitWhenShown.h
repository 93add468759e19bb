#pragma once
// For start-up measurements: ends the process (exit code 0, nothing torn
// down, as a process killed at that moment) once a window of the named
// class has been shown and the events then waiting (its first paint) have
// been handled. The program does this at its login dialog when
// DARVO_EXIT_AT_LOGIN is set (read once at start); the start-up bench's
// bare dialog program ends the same way, so both sides of its figure stop
// at the same point. Header-only: that program links Qt Widgets alone.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace darvo {

inline void exitWhenShown(const char* className)
{
    class Watch : public QObject {
    public:
        explicit Watch(const char* windowClass) : QObject(QCoreApplication::instance()), m_class(windowClass) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && o->isWidgetType() && o->inherits(m_class))
                QTimer::singleShot(0, [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                });
            return false;
        }

    private:
        const char* m_class;
    };
    QCoreApplication::instance()->installEventFilter(new Watch(className));
}

} // namespace darvo
