#include "app/StartUp.h"

#include "app/ExitWhenShown.h"
#include "app/Shutdown.h"
#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/DataFolder.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "core/Login.h"
#include "core/LoginSettings.h"
#include "document/Document.h"
#include "db/Formats.h"
#include "core/Settings.h"
#include "shell/forms/DialogLoginUi.h"
#include "ui/ErrorReporting.h"
#include "shell/forms/TF_Firma.h"
#include "shell/forms/TF_Kullanici_Parametreleri.h"
#include "ui/StyleIcon.h"
#include "ui/TF_Uyari.h"
#include "ui/DateBoxes.h"
#include "ui/TurkishToolkit.h"
#include "yearend/YeniYilDevri.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <functional>
#include <thread>

namespace darvo {

int BaslangicAsamasi = 0;

namespace {

// What has to be settled before the application object exists: the
// e-document view (a web engine) shares the OpenGL contexts of the widgets.
// Its renderer's sandbox is never switched off here: for the root user,
// whose sandbox cannot start, the view is refused instead
// (modules/HtmlViewModule.h, loadHtmlView).
int& onHazirlik(int& argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

// The first start on a workstation lays out the data folder (the template
// database and the first firm), which takes a while on a busy machine: the
// wait form says so meanwhile instead of an empty screen. The work runs on
// its own thread (its connections are made and closed there) so the form
// keeps painting; an error of the work is raised here.
void prepareFirstStartWaiting(Settings& settings)
{
    if (!firstStartPending(settings))
        return; // set up before: nothing slow to do
    auto* wait = new TF_Uyari;
    wait->showMessage(QStringLiteral("Program ilk kez açılıyor: veri klasörü ve firma veritabanı hazırlanıyor. "
                                     "Lütfen bekleyiniz !...."));
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread work([&] {
        try {
            prepareFirstStart(settings, TF_Data::firstFirmFile());
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    work.join();
    wait->close();
    if (failure)
        std::rethrow_exception(failure);
}

// Runs `work` once the first window of the run has painted (the login
// dialog, or a first start's wait form), so what that window does not need
// is made while the user reads it rather than before it shows.
void afterFirstPaint(std::function<void()> work)
{
    class FirstPaint : public QObject {
    public:
        explicit FirstPaint(std::function<void()> w) : QObject(QCoreApplication::instance()), m_work(std::move(w)) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->isWidgetType() && !m_posted) {
                m_posted = true;
                QTimer::singleShot(0, this, [this] {
                    QCoreApplication::instance()->removeEventFilter(this);
                    m_work();
                    deleteLater();
                });
            }
            return false;
        }

    private:
        std::function<void()> m_work;
        bool m_posted = false;
    };
    QCoreApplication::instance()->installEventFilter(new FirstPaint(std::move(work)));
}

} // namespace

DarvoApplication::DarvoApplication(int& argc, char** argv)
    : QApplication(onHazirlik(argc), argv)
{
}

bool DarvoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
        // The check that refused the action has already told the user.
    } catch (const DatabaseError& e) {
        reportDatabaseError(e);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}

void DarvoApplication::setErrorReporter(std::function<void(const QString&)> reporter)
{
    darvo::setErrorReporter(std::move(reporter));
}

void DarvoApplication::reportError(const QString& text)
{
    ApplicationEvents1Exception(text);
}

void useTurkishLanguage()
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    // Kept for the whole run; "qt" gathers the toolkit's catalogues (base,
    // print support, the web view's).
    static QTranslator* toolkit = nullptr;
    if (toolkit)
        return;
    toolkit = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A machine with the base catalogue alone still gets the dialogs' words.
    if (toolkit->load(turkish, QStringLiteral("qt"), QStringLiteral("_"), folder)
        || toolkit->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(toolkit);
        useTurkishFileDialogs(toolkit);
    }
    // The Turkish short date ("1.01.2026") is not the program's.
    useProgramDateFormat();
    useProgramDateBoxes();
}

int runProgram(DarvoApplication& app)
{
    // Start-up measurements stop at the login dialog (docs/BUILDING.md).
    if (qEnvironmentVariableIsSet("DARVO_EXIT_AT_LOGIN"))
        exitWhenShown("darvo::TPasswordDlg");
    QApplication::setApplicationName(QStringLiteral("Darvo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Darvo Ticari Paket"));
    // Numbers and dates look the same on every workstation, whatever the
    // system's regional settings say or are changed to while we run; the
    // toolkit's own words are Turkish.
    applyFixedFormats();
    useTurkishLanguage();
    // The main window's bars are made here, long before they show.
    useLazyBarIcons();

    F_Main = new TF_Main(nullptr, TF_Main::MenuTiming::Later);
    F_Data = new TF_Data(F_Main);
    wireMenu(*F_Main);
    // The main menu is made once the login dialog is on screen (the login
    // makes it at the latest).
    afterFirstPaint([] {
        if (F_Main)
            F_Main->makeMenu();
    });
    Settings settings;
    // The colours the workstation chose in an earlier run.
    F_Main->FormColor = TF_Main::fromTColor(settings.formRenk());
    F_Main->Aktifcolor = TF_Main::fromTColor(settings.aktifRenk());
    // Kept for the whole run: re-logins from the main window use it again.
    DialogLoginUi loginUi(settings, F_Main);
    const auto endEarly = [](int rc) {
        delete F_Main;
        F_Main = nullptr;
        F_Data = nullptr;
        return rc;
    };
    // A firm without a name opens its settings form once the window is up.
    QObject::connect(F_Data, &TF_Data::firmaAdiBos, F_Main, [] { F_Main->OpenForm<TF_Firma>(); },
                     Qt::QueuedConnection);
    TF_Firma::SirketYenile = [] {
        if (F_Data && F_Data->TSirket->isActive())
            F_Data->TSirket->refresh();
    };
    // The session user's row, after the user's own parameters are saved.
    TF_Kullanici_Parametreleri::KullaniciYenile = [] {
        if (F_Data && F_Data->TKullanicilar->isActive())
            F_Data->TKullanicilar->refresh();
    };
    // After every login: the new slips a killed session left without lines.
    static const bool leftoverSlips = [] {
        addLoginHousekeeping([](const QSqlDatabase& db, int, int) {
            try {
                Document::removeEmptyNewSlips(db, Document::LeftBy::GoneAttachments);
            } catch (const DatabaseError& e) {
                qWarning("Empty slips not removed: %s", qPrintable(e.message()));
            }
        });
        return true;
    }();
    (void)leftoverSlips;
    // A year-end transfer killed midway leaves a copy of the template behind
    // that no run would ever pick up again.
    try {
        for (const QString& kalinti : yearend::olmusDevirKalintilariniSil(settings.serverDirectory()))
            qInfo("Left over by a killed year-end transfer, removed: %s", qPrintable(kalinti));
    } catch (const std::exception& e) {
        qWarning("Year-end leftovers not looked for: %s", e.what());
    }
    // A termination request during the login ends the program as a
    // cancelled login does; the main window puts the whole exit in its place.
    TerminationWatch::install([] {
        dropWhatIsNotSaved();
        QCoreApplication::exit(0);
    });
    try {
        prepareFirstStartWaiting(settings);
        if (!F_Data->baglan(settings, loginUi))
            return endEarly(0); // the login was cancelled: the program ends here
    } catch (const DatabaseError& e) {
        reportDatabaseError(e);
        return endEarly(1);
    } catch (const std::exception& e) {
        DarvoApplication::reportError(QString::fromLocal8Bit(e.what()));
        return endEarly(1);
    }

    installShutdown(F_Main, F_Data, settings);
    // The system's warning beep is a setting of the whole machine; the
    // program leaves it alone.
    F_Main->show();
    {
        auto* splash = new TF_Uyari(F_Main);
        splash->showMessage(QStringLiteral(" Sistem Yükleniyor Bekleyiniz !...."));
        splash->close();
    }
    BaslangicAsamasi = 2;
    const int rc = app.exec();
    delete F_Main;
    F_Main = nullptr;
    F_Data = nullptr;
    return rc;
}

bool isCommandLineJob(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init-data" || a == "--help" || a == "-h" || a == "--version")
            return true;
    }
    return false;
}

int runCommandLineJob(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("darvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DARVO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Darvo Ticari Paket"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption init(QStringLiteral("init-data"),
                                  QStringLiteral("Lay out a data folder: year folder, template database and a firm."));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("folder"),
                                  DataFolder::defaultRoot());
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("Working year."), QStringLiteral("year"),
                                  QString::number(QDate::currentDate().year()));
    const QCommandLineOption firm(QStringLiteral("firm"), QStringLiteral("Firm database file name."),
                                  QStringLiteral("file"), TF_Data::firstFirmFile());
    parser.addOptions({init, data, year, firm});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.isSet(init)) {
        try {
            const QString path = prepareDataFolder(parser.value(data), parser.value(year), parser.value(firm));
            out << path << Qt::endl;
            return 0;
        } catch (const std::exception& e) {
            err << e.what() << Qt::endl;
            return 1;
        }
    }
    parser.showHelp(2);
}

} // namespace darvo
