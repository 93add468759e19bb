#include "core/ProgramExit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

using namespace darvo;
using namespace std::chrono_literals;

// Ending the program

TEST(ProgramExit, EndsTheEventLoopEvenWhenAskedBeforeItRuns)
{
    // Should the request be lost, this ends the loop with another code
    // instead of hanging the test run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30s);

    CloseProgram(4242);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(ProgramExit, EndsOpenModalLoopsToo)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30s);

    bool innerReturned = false;
    QTimer::singleShot(0, [&innerReturned] {
        QEventLoop modal;
        CloseProgram();
        modal.exec();
        innerReturned = true;
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(innerReturned);
}
