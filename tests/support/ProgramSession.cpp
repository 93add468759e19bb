#include "support/ProgramSession.h"

#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "support/FirmFolder.h"
#include "support/ScriptedLoginUi.h"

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
    F_Data = nullptr;
    clearMenuRegistry();
    setRightsCheck({});
    Session::instance().reset();
}

} // namespace darvo::test
