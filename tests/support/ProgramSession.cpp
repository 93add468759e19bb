/*
 * Sets up and takes down the program's global state: F_Main, F_Data, the menu registry, the rights
 * check and the session. Since these outlive a single test, each startProgram needs a stopProgram
 * after it, even when the login failed, because both objects exist by then.
 */
#include "support/ProgramSession.h"

#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "support/FirmFolder.h"
#include "support/ScriptedLoginUi.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace darvo::test {

::testing::AssertionResult startProgram(FirmFolder& folder)
{
    clearMenuRegistry();
    F_Main = new TF_Main;
    F_Data = new TF_Data(F_Main);
    wireMenu(*F_Main);
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    if (!F_Data->baglan(folder.settings(), ui))
        return ::testing::AssertionFailure() << "the login to the firm failed";
    return ::testing::AssertionSuccess();
}

void stopProgram()
{
    delete F_Main;
    F_Main = nullptr;
    // F_Data is not deleted here; it was constructed with F_Main, and only its pointer is cleared.
    F_Data = nullptr;
    clearMenuRegistry();
    setRightsCheck({});
    Session::instance().reset();
}

QString firstRow(const QString& sql)
{
    QSqlQuery q(Connection::main());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    if (!q.next())
        return QStringLiteral("<none>");
    QStringList out;
    for (int i = 0; i < q.record().count(); ++i)
        out << q.value(i).toString();
    return out.join(QLatin1Char('|'));
}

} // namespace darvo::test
