// The e-document settings inside the program: the menu item opens them, and
// saving re-arms the main window's automatic sending timer at once.

#include "app/MainMenu.h"
#include "core/Hooks.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ScriptedLoginUi.h"
#include "support/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;

TEST(EBelgeAyarlariProgramda, SavingReArmsTheSendingTimerOfTheMainWindow)
{
    darvo::test::FirmFolder folder;
    darvo::test::MessageRecorder mesajlar;
    clearMenuRegistry();
    F_Main = new TF_Main;
    // The end of the test deletes F_Main alone and merely clears this pointer, so the data object
    // depends on the window handed to it here.
    F_Data = new TF_Data(F_Main);
    wireMenu(*F_Main);
    darvo::test::ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));
    F_Main->setWindowState(Qt::WindowNoState);
    F_Main->resize(1366, 768);
    F_Main->show();
    EXPECT_FALSE(F_Main->FaturaGonder->isActive()) << "no settings row: nothing sends";

    // Sending is off and the interval is 0 in the row, so a running timer later on comes from the
    // save in the window and not from the row as inserted.
    runQuery(Connection::main(), QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, "
                                                "OTOMATIK_GONDER, GONDERIM_ARALIGI) VALUES ('Edm', 'Evet', 0, 0)"));
    // Cleared first, so that a form found here afterwards was opened by the menu item;
    // qobject_cast yields null for any other type of form.
    F_Main->MYLASTFORM = nullptr;
    F_Main->AnaMenu->run(QStringLiteral("EFaturaArivTanmlar1"));
    QCoreApplication::processEvents();
    auto* form = qobject_cast<TF_Efatura_Arsiv_Tanimlar*>(F_Main->MYLASTFORM);
    ASSERT_NE(form, nullptr) << "\"E-Fatura Tanımları\" did not open the settings";
    darvo::test::saveShot(F_Main, QStringLiteral("edocs-settings-in-main-window.png"));

    form->Chk_OtomatikGonder->click();
    // Selecting the old text lets the typed 60 replace it instead of being joined to the digits
    // already there.
    form->Edit_GonderimAraligi->selectAll();
    QTest::keyClicks(form->Edit_GonderimAraligi, QStringLiteral("60"));
    form->Btn_Kaydet->click();
    EXPECT_TRUE(F_Main->FaturaGonder->isActive());
    // The field counts seconds and QTimer milliseconds: 60 * 1000 = 60000.
    EXPECT_EQ(F_Main->FaturaGonder->interval(), 60000);
    form->Chk_OtomatikGonder->click();
    form->Btn_Kaydet->click();
    EXPECT_FALSE(F_Main->FaturaGonder->isActive()) << "switched off: stopped at once";
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();

    delete F_Main;
    F_Main = nullptr;
    F_Data = nullptr;
    clearMenuRegistry();
    // The hook outlives the window, so it is emptied to keep a later save in the same process from
    // arming a timer of the deleted window.
    Hooks::provide<edocs::OtomatikGonderimKurucu>({});
    Session::instance().reset();
}
