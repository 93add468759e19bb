#include "accounts/AccountPicks.h"
#include "app/Areas.h"
#include "app/MainMenu.h"
#include "app/ShortcutPanel.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "shell/Kullanicilar.h"
#include "core/KeyFilter.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "shell/forms/OzelKodEditor.h"
#include "shell/forms/TF_Users.h"
#include "ui/HesapMakinesi.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"
#include "support/ScriptedLoginUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSqlQuery>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;
using darvo::test::ScriptedLoginUi;

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearMenuRegistry();
        F_Main = new TF_Main;
        menu = F_Main->AnaMenu;
    }
    void TearDown() override { darvo::test::stopProgram(); }
    QAction* act(const char* item) const
    {
        QAction* a = menu->action(QString::fromLatin1(item));
        EXPECT_NE(a, nullptr) << item;
        return a;
    }
    bool visible(const char* item) const { return act(item)->isVisible(); }
    // The personal menu's entries, separators as "-".
    QStringList personalMenu() const
    {
        QStringList out;
        for (QAction* a : F_Main->MyMenu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    MainMenu* menu = nullptr;
};

} // namespace

TEST_F(MainMenuTest, TheMenuIsBuiltFromItsTableWithItemNames)
{
    const QList<QAction*> top = F_Main->MainMenu1->actions();
    ASSERT_EQ(top.size(), 12);
    EXPECT_EQ(top[0]->objectName(), "A001");
    EXPECT_EQ(top[0]->text(), "&1 Cari İşlem ");
    EXPECT_EQ(top[11]->objectName(), "SYS1");
    EXPECT_EQ(menu->actionAt({0, 1}), act("a011_1"));
    EXPECT_EQ(act("a011_1")->shortcut(), QKeySequence("Ctrl+F2"));
    EXPECT_EQ(act("a052")->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(menu->actionAt({1, 2, 2, 0}), act("StokFiListe1")) << "a fourth level";
    // Items hidden or disabled at design time.
    EXPECT_FALSE(visible("a063"));
    EXPECT_FALSE(visible("FaturaKapatma1"));
    EXPECT_FALSE(visible("a119"));
    EXPECT_FALSE(act("a119")->isEnabled());
    EXPECT_TRUE(visible("a112"));
    EXPECT_NE(F_Main->MainMenu1->findChild<QMenu*>("A001_menu"), nullptr);
}

TEST_F(MainMenuTest, ItemsComeAliveWhenTheirFormOrActionIsRegistered)
{
    // Nothing registered: groups open, every item that would act is disabled.
    EXPECT_TRUE(act("A001")->isEnabled());
    EXPECT_TRUE(act("a012")->isEnabled());
    for (const char* item : {"a011", "a011_1", "CariBakiyeListesi1", "s005", "a112", "DarvoYardm1"})
        EXPECT_FALSE(act(item)->isEnabled()) << item;
    EXPECT_FALSE(F_Main->PngSpeedButton3->isEnabled());

    QList<MenuCall> calls;
    registerForm("TF_Cari", [&](const MenuCall& c) { calls << c; });
    registerForm("TF_Cari_Kirter1", [&](const MenuCall& c) { calls << c; });
    EXPECT_TRUE(act("a011")->isEnabled());
    EXPECT_TRUE(act("a011_1")->isEnabled()) << "one opener serves every item of the class";
    EXPECT_TRUE(act("CariBakiyeListesi1")->isEnabled());
    EXPECT_FALSE(act("a021")->isEnabled());

    act("a011_1")->trigger();
    act("CariBakiyeListesi1")->trigger();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].item, "a011_1");
    EXPECT_EQ(calls[0].formClass, "TF_Cari");
    EXPECT_EQ(calls[0].flag, "YeniKartAc");
    EXPECT_FALSE(calls[0].number.has_value());
    EXPECT_FALSE(calls[0].modal);
    EXPECT_EQ(calls[1].paramName, "RaporTipi");
    EXPECT_EQ(calls[1].number, 1);
    EXPECT_EQ(calls[1].caption, "Cari Borç /Alacak/Bakiye/Risk Durum Raporu");
    EXPECT_TRUE(calls[1].modal);

    // An item's own action wins over its form; a design-disabled item stays off.
    int own = 0;
    registerItem("a011", [&] { ++own; });
    registerItem("a119", [&] { ++own; });
    act("a011")->trigger();
    act("a119")->trigger();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_FALSE(act("a119")->isEnabled());

    // The side bar repeats items through the same registry.
    int rates = 0;
    registerForm("TF_ParaKuru", [&](const MenuCall& c) {
        EXPECT_EQ(c.item, "s010");
        ++rates;
    });
    EXPECT_TRUE(act("s010")->isEnabled());
    EXPECT_TRUE(F_Main->PngSpeedButton3->isEnabled());
    F_Main->PngSpeedButton3->click();
    EXPECT_EQ(rates, 1);
    registerForm("TF_ParaKuru", {});
    EXPECT_FALSE(act("s010")->isEnabled());
    EXPECT_FALSE(F_Main->PngSpeedButton3->isEnabled());
    F_Main->PngSpeedButton3->click();
    EXPECT_EQ(rates, 1);
}

TEST_F(MainMenuTest, RightsShowTheItemsWhoseCodeTheUserMaySee)
{
    const QSet<QString> codes{"A001", "a011", "a014", "A006", "a063"};
    menu->applyRights([&](const QString& code) { return codes.contains(code); });
    const struct {
        const char* item;
        bool shown;
    } cases[] = {
        {"A001", true},  {"a011", true},  {"a011_1", true}, // the sibling carries the same code
        {"a012", false}, {"a013", false}, {"A002", false},
        {"Muab1", false},                                 // "Muab" is nobody's unless stored
        {"CariKart2", true},                              // no code: as designed
        {"FaturaKapatma1", false},                        // no code, hidden by design
        {"a063", true},                                   // hidden by design, shown by the right
        {"a119", false},                                  // disabled by design: never touched
        {"Hakknda1", true},  {"SYS1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(c.item), c.shown) << c.item;
    EXPECT_TRUE(menu->allowedByRights("CariKart2"));
    EXPECT_FALSE(menu->allowedByRights("GiriMakbuzu1")) << "its menu is hidden";
    EXPECT_FALSE(menu->allowedByRights("a231")) << "the whole stock menu is hidden";
    EXPECT_FALSE(menu->allowedByRights("nosuchitem"));

    // The next login sees with its own rights.
    menu->applyRights([](const QString&) { return true; });
    for (const char* item : {"a012", "A002", "Muab1", "a063", "SYS1"})
        EXPECT_TRUE(visible(item)) << item;
    EXPECT_FALSE(visible("FaturaKapatma1"));
    EXPECT_FALSE(visible("a119"));
}

TEST_F(MainMenuTest, ThePersonalMenuCopiesItemsTheUserMaySee)
{
    QStringList opened;
    registerForm("TF_Cari", [&](const MenuCall& c) { opened << c.item; });
    menu->applyRights([](const QString& code) { return code != "a021" && code != "A003"; });
    const QList<PersonalMenuRow> rows{
        {1, "x", {0, 1}},     // "Yeni Cari Kart"
        {2, "x", {0, 99}},    // past the end of its menu: nothing
        {3, "x", {1, 0}},     // "Stok Kart": the user may not see it
        {4, "x", {2, 5}},     // an item of the hidden cash menu
        {5, "x", {4}},        // a whole menu
        {6, "x", {0, 0}},     // "Cari Kart"
        {7, "x", {1, 3, 0}},  // "Alış Sipariş", under a menu the user sees
        {8, "x", {0, 3, 9}},  // "Fatura Durum Raporu", hidden by design only
    };
    menu->buildPersonalMenu(F_Main->MyMenu, rows);
    EXPECT_EQ(personalMenu(), (QStringList{"-", "Yeni Cari Kart", "-", "&5  Fatura", "-",
                                           "Cari Kart - Hesap Durum İnceleme", "-", "Alış Sipariş", "-",
                                           "Fatura Durum Raporu", "-"}));

    const QList<QAction*> entries = F_Main->MyMenu->actions();
    entries[1]->trigger();
    entries[5]->trigger();
    EXPECT_EQ(opened, (QStringList{"a011_1", "a011"}));
    EXPECT_NE(entries[3]->menu(), nullptr) << "a whole menu opens its items";
    EXPECT_FALSE(entries[7]->isEnabled()) << "its form is not there yet";
    registerForm("TF_Siparis_Alis", [&](const MenuCall& c) { opened << c.item; });
    EXPECT_TRUE(entries[7]->isEnabled());
    registerForm("TF_Cari_Kirter1", [&](const MenuCall& c) { opened << c.item; });
    ASSERT_TRUE(entries[9]->isEnabled());
    entries[9]->trigger();
    EXPECT_EQ(opened.last(), "FaturaKapatma1");

    // Rebuilding replaces the entries.
    menu->buildPersonalMenu(F_Main->MyMenu, {});
    EXPECT_EQ(personalMenu(), QStringList{"-"});
}

namespace {

class MenuLoginTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        folder.addUser("ACME.GDB", "ALI", "ali");
        {
            ConnectionParams p;
            p.databasePath = folder.firmPath();
            QSqlDatabase db = Connection::open("menu-login-setup", p);
            QSqlQuery q(db);
            for (const char* sql : {
                     "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 'A001')",
                     "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 'a011')",
                     "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'E', 'a011')",
                     "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 'a014')",
                     "INSERT INTO USER_MENU (USERNAME, MENUADI, ITEMS1, ITEMS2) VALUES ('ALI', 'a', 0, 0)",
                     "INSERT INTO USER_MENU (USERNAME, MENUADI, ITEMS1, ITEMS2) VALUES ('ALI', 'b', 1, 0)",
                     "INSERT INTO USER_MENU (USERNAME, MENUADI, ITEMS1, ITEMS2, ITEMS3) VALUES ('ALI', 'c', 0, 3, 0)",
                 })
                ASSERT_TRUE(q.exec(sql)) << sql;
            db = QSqlDatabase();
            q = QSqlQuery();
            Connection::close("menu-login-setup");
        }
        F_Data = new TF_Data(F_Main);
        wireMenu(*F_Main);
    }

    // The main window with one top-level menu dropped down, for a look.
    void shoot(const QString& name, const char* topItem)
    {
        const QString dir = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        F_Main->show();
        F_Main->resize(1100, 700);
        QCoreApplication::processEvents();
        if (!topItem) {
            F_Main->grab().save(dir + "/" + name + ".png");
            return;
        }
        QMenu* drop = act(topItem)->menu();
        const QRect at = F_Main->MainMenu1->actionGeometry(act(topItem));
        drop->popup(F_Main->MainMenu1->mapToGlobal(at.bottomLeft()));
        QCoreApplication::processEvents();
        QPixmap shot = F_Main->grab();
        QPainter p(&shot);
        p.drawPixmap(F_Main->mapFromGlobal(drop->pos()), drop->grab());
        p.end();
        drop->hide();
        shot.save(dir + "/" + name + ".png");
    }

    FirmFolder folder;
    MessageRecorder messages;
};

} // namespace

TEST_F(MenuLoginTest, ALoginShowsTheUsersMenuAndInstallsItsRights)
{
    ScriptedLoginUi ui{{"ALI", "ali"}};
    ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));

    for (const char* item : {"A001", "a011", "a011_1", "a014"})
        EXPECT_TRUE(visible(item)) << item;
    for (const char* item : {"a012", "a013", "a015", "A002", "A005", "SYS1", "I011"})
        EXPECT_FALSE(visible(item)) << item;
    EXPECT_TRUE(visible("Hakknda1")) << "a name without a code is nobody's to hide";
    // The personal menu leaves out what the user may not see.
    EXPECT_EQ(personalMenu(), (QStringList{"-", "Cari Kart - Hesap Durum İnceleme", "-", "Genel Cari Hareket Raporu", "-"}));

    // Forms ask the data module now.
    EXPECT_TRUE(checkRight("a011", hak::Ekle));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(checkRight("a011", hak::Sil));
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{"İşlemi Gerçekleştirebilmek İçim Yetkiniz Yok!.. İşlem İptal Edildi."});
    EXPECT_FALSE(F_Data->HakMesajYok("a052", hak::Gor));
    EXPECT_EQ(messages.shown.size(), 1) << "the silent check says nothing";
    // The rights are read at every check: a right granted now counts at once.
    QSqlQuery(Connection::main()).exec("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'S', 'a011')");
    EXPECT_TRUE(F_Data->Hak("a011", hak::Sil));
    shoot("menu-ali", "A001");

    // Any letter case of the administrator's name holds every right ...
    for (const char* admin : {"SYSDBA", "sysdba", "Sysdba"}) {
        Session::instance().AktifKullanici = admin;
        EXPECT_TRUE(F_Data->HakMesajYok("zzzz", hak::Sil)) << admin;
    }
    // ... but only the name typed exactly so opens the user editor.
    Session::instance().AktifKullanici = "Sysdba";
    menu->run("s015");
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning).last(),
              "Sistem Kullanıcısından Başka Bir Kullanıcı Bu Alana Giremez!...");
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().isEmpty());

    // The administrator sees every item that carries a code, the hidden
    // cheque reports too; the menu and personal menu are rebuilt.
    ui.answers = {{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(F_Data->baglan());
    for (const char* item : {"A002", "a012", "SYS1", "a063", "Muab1", "s015"})
        EXPECT_TRUE(visible(item)) << item;
    EXPECT_EQ(personalMenu(), QStringList{"-"});
    shoot("menu-sysdba", "SYS1");
    menu->run("s015");
    ASSERT_EQ(F_Main->mdiArea()->subWindowList().size(), 1);
    EXPECT_NE(dynamic_cast<TF_Users*>(F_Main->mdiArea()->subWindowList().first()->widget()), nullptr);
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().first()->isMaximized());
    shoot("users-form", nullptr);
}

namespace {
class PlainChild : public QWidget {};
} // namespace

TEST_F(MenuLoginTest, ChangingTheUserKeepsOrClosesWindowsAndReadsTheNewRights)
{
    ScriptedLoginUi ui{{"ALI", "ali"}};
    ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));
    // The change of user is an item of the system menu: ALI may reach it.
    for (const char* code : {"SYS1", "s013"})
        ASSERT_TRUE(QSqlQuery(Connection::main())
                        .exec(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', '%1')")
                                  .arg(QLatin1String(code))));
    F_Main->OpenForm<PlainChild>();
    ASSERT_EQ(F_Main->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(visible("A002"));

    // The menu item logs in again and leaves the windows open.
    ui.answers = {{"SYSDBA", "plumbroot"}};
    menu->run("KullancSeimi1");
    EXPECT_EQ(Session::instance().AktifKullanici, "SYSDBA");
    EXPECT_TRUE(visible("A002"));
    EXPECT_EQ(F_Main->mdiArea()->subWindowList().size(), 1);

    // The side-bar button closes them first.
    ui.answers = {{"ALI", "ali"}};
    ASSERT_TRUE(F_Main->PngSpeedButton4->isEnabled());
    F_Main->PngSpeedButton4->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(Session::instance().AktifKullanici, "ALI");
    EXPECT_FALSE(visible("A002")) << "the new user's rights, not the last one's";
    EXPECT_FALSE(checkRight("a011", hak::Sil));

    // The printer set-up and the layout editors are there from the start.
    for (const char* item : {"YazcAyarlar1", "CariFiiDkmParametreleri1", "BankaPArametreler1", "FirmaSeimi1", "s015"})
        EXPECT_TRUE(menu->isAvailable(item)) << item;
    EXPECT_TRUE(F_Main->PngSpeedButton6->isEnabled()) << "Firma İşlemleri";

    // Cancelling the login leaves nobody logged in.
    ui.answers.clear();
    menu->run("KullancSeimi1");
    EXPECT_FALSE(F_Data->isConnected());
}

// ------------------------------------------------------------------ areas

namespace {

// A card of a stand-in area: keeps the requests its activations bring.
class AreaCard : public QWidget, public ActivatedForm {
public:
    QList<OpenRequest> requests;
    void FormActivate() override
    {
        const OpenRequest r = takeRequest();
        if (!r.isEmpty())
            requests << r;
    }
};

// A picker kind of the stand-in area, with a result of its own.
struct TestChoice {
    QString code;
    int count = 0;
};
struct TestPicker {
    struct Args {
        QString suffix;
    };
    using Result = TestChoice;
    static QString displayName() { return QStringLiteral("Deneme Arama"); }
};

std::optional<QString> g_pickerAnswer; // what the stand-in picker window chooses; none: cancelled
int g_ownActions = 0;

void registerTestArea(AreaRegistry& area)
{
    area.form<AreaCard>(QStringLiteral("TF_Cari"));
    area.item(QStringLiteral("s005"), [] { ++g_ownActions; });
    area.picker<TestPicker>([](const TestPicker::Args& a) -> std::optional<TestChoice> {
        if (!g_pickerAnswer)
            return std::nullopt;
        return TestChoice{*g_pickerAnswer + a.suffix, 2};
    });
}

} // namespace

TEST_F(MainMenuTest, AnAreaSwitchesOnItsFormsItemsAndPickersThroughItsRegistration)
{
    F_Main->show();
    g_ownActions = 0;
    for (const char* item : {"a011", "a011_1", "s005"})
        EXPECT_FALSE(act(item)->isEnabled()) << item;
    EXPECT_FALSE(Pickers::isRegistered<TestPicker>());

    registerAreas({registerTestArea});
    for (const char* item : {"a011", "a011_1", "s005"})
        EXPECT_TRUE(act(item)->isEnabled()) << item;
    EXPECT_FALSE(act("a021")->isEnabled()) << "another area's item";

    // "Yeni Cari Kart" reaches the card as a new-record request, once.
    act("a011_1")->trigger();
    ASSERT_EQ(F_Main->mdiArea()->subWindowList().size(), 1);
    auto* card = dynamic_cast<AreaCard*>(F_Main->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->requests.size(), 1);
    EXPECT_TRUE(card->requests[0].newRecord);
    EXPECT_FALSE(card->requests[0].number.has_value());
    // The plain item brings the same card forward and asks nothing of it.
    act("a011")->trigger();
    EXPECT_EQ(F_Main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(card->requests.size(), 1);
    act("a011_1")->trigger();
    EXPECT_EQ(card->requests.size(), 2) << "asked again while open";

    act("s005")->trigger();
    EXPECT_EQ(g_ownActions, 1);

    // The registered picker hands back its typed result; a cancel gives none.
    g_pickerAnswer = QStringLiteral("K");
    const auto chosen = Pickers::pick<TestPicker>({QStringLiteral("-7")});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->code, "K-7");
    EXPECT_EQ(chosen->count, 2);
    g_pickerAnswer.reset();
    EXPECT_FALSE(Pickers::pick<TestPicker>({QStringLiteral("-8")}).has_value());

    Pickers::registerWindow<TestPicker>({});
}

TEST_F(MenuLoginTest, TheProgramsAreasSwitchOnTheirItemsAndTheMenusNumberReachesTheForm)
{
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));
    // The shell's and the accounts' items, from one registration each.
    for (const char* item : {"s004", "s010", "s015", "CarizelKod11", "StokzelKod41", "YazcAyarlar1", "a011",
                             "a011_1", "lleTanmlar1", "a035", "a039"})
        EXPECT_TRUE(menu->isAvailable(item)) << item;
    EXPECT_TRUE(Pickers::isRegistered<AccountPicker>());
    EXPECT_TRUE(Pickers::isRegistered<ExpenseItemPicker>());
    EXPECT_TRUE(Pickers::isRegistered<IncomeItemPicker>());

    // "Cari Özel Kod 3" opens the list editor on list 3; "Cari Özel Kod 1"
    // then brings the open window forward with its list.
    menu->run("CarizelKod31");
    auto* editor = dynamic_cast<TF_Cari_OzelKod1*>(F_Main->MYLASTFORM.data());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->liste().tableName(), "CARI_KOD3");
    menu->run("CarizelKod11");
    EXPECT_EQ(F_Main->MYLASTFORM.data(), editor);
    EXPECT_EQ(editor->liste().tableName(), "CARI_KOD3");
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's own tools: the calculator and the shortcut panel, whose
// save and cancel keys are the key filter's from then on.
TEST_F(MainMenuTest, TheCalculatorAndTheShortcutPanelWorkFromTheMenu)
{
    wireMenu(*F_Main);
    QStringList titles;
    setHesapMakinesiPresenter([&titles](const QString& baslik, const Decimal& deger) {
        titles << baslik;
        return deger;
    });
    menu->run("s002");
    setHesapMakinesiPresenter({});
    EXPECT_EQ(titles, QStringList{"Hesap Makinasi"});

    struct KeysBack {
        ~KeysBack() { TusAyarlari::current() = TusAyarlari(); }
    } keysBack;
    menu->run("Ksayoltular1");
    auto* panel = F_Main->findChild<ShortcutPanel*>("Panel3");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Klavye  Kısayol Tuş Tanımları");
    EXPECT_EQ(panel->Kaydet->currentText(), "113");
    EXPECT_EQ(panel->Ipt->currentText(), "114");
    EXPECT_EQ(panel->Cikis->count(), 15) << "0, 13, 27 and F1 to F12";
    EXPECT_EQ(panel->Tab->count(), 13) << "0, 13, 27 and F1 to F10";

    // A code no key has is refused, and the keys stay as they were.
    MessageRecorder messages;
    panel->Ipt->setCurrentText("abc");
    panel->SpeedButton1->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(keyp(Qt::Key_F3, Qt::NoModifier, FocusKind::Other).key, Qt::Key_F3);

    // F4 cancels and F5 saves from now on; the panel goes away.
    panel->Ipt->setCurrentText("115");
    panel->Kaydet->setCurrentText("116");
    panel->SpeedButton1->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(keyp(Qt::Key_F4, Qt::NoModifier, FocusKind::Other).key, Qt::Key_F3);
    EXPECT_EQ(keyp(Qt::Key_F5, Qt::NoModifier, FocusKind::Other).key, Qt::Key_F2);
    // Shown again, it offers the keys in force.
    panel->Ipt->setCurrentText("114");
    menu->run("Ksayoltular1");
    EXPECT_EQ(panel->Ipt->currentText(), "115");
}
