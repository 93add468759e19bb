#include "app/Shutdown.h"

#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Dataset.h"
#include "db/Connection.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "document/Document.h"
#include "ui/DocumentForm.h"
#include "ui/KartForm.h"
#include "ui/TF_Sorgu1.h"
#include "ui/TF_Uyari.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace darvo {

Shutdown::Shutdown(ShutdownUi& ui) : m_ui(ui) {}

namespace {

struct Busy {
    explicit Busy(bool& flag) : flag(flag) { flag = true; }
    ~Busy() { flag = false; }
    bool& flag;
};

} // namespace

bool Shutdown::FormCloseQuery()
{
    if (m_left)
        return true;
    if (!m_ui.cikisOnayi(cikisBasligi(), cikisSorusu()))
        return false;
    m_left = true;
    if (!ElleYedekAlindi) {
        YedekSonucu r;
        {
            const Busy busy(m_busy);
            r = cikisYedegi();
        }
        if (r.atlandi) {
            qInfo("Exit backup not taken: %s", qPrintable(r.hata));
        } else if (!r.basarili) {
            // The reason goes to the log; the user gets the warning and
            // leaves all the same, as they asked.
            qWarning("Exit backup failed: %s", qPrintable(r.hata));
            m_ui.mesaj(yedekAlinmadi());
        }
    }
    if (baglantiyiKes) {
        const Busy busy(m_busy);
        baglantiyiKes();
    }
    return true;
}

void Shutdown::leaveOnRequest()
{
    if (m_left)
        return;
    const Busy busy(m_busy);
    m_left = true;
    if (!ElleYedekAlindi) {
        const YedekSonucu r = cikisYedegi();
        // Nobody is there to read a warning: the log keeps it.
        if (!r.basarili)
            qWarning("Exit backup failed: %s", qPrintable(r.hata));
    }
    if (baglantiyiKes)
        baglantiyiKes();
}

YedekSonucu Shutdown::cikisYedegi()
{
    m_ui.beklemeGoster(otoYedekBekleme());
    struct CloseWait {
        ShutdownUi& ui;
        ~CloseWait() { ui.beklemeKapat(); }
    } closeWait{m_ui};
    if (!baglam) {
        YedekSonucu r;
        r.hata = QStringLiteral("Bağlı firma yok.");
        return r;
    }
    return otomatikYedekAl(baglam(), saat().date(), [this] { m_ui.ilerle(); });
}

void Shutdown::s005Click()
{
    if (hakKontrol && !hakKontrol(rightsCode(), hak::Ekle))
        return;
    if (!baglam)
        return;
    const Baglam b = baglam();
    const QString folder = elleYedekKlasoru(b.db, b.user);
    if (folder.isEmpty()) {
        m_ui.mesaj(yedekDiziniYok());
        return;
    }
    const QString chosen = m_ui.yedekDosyasiSec(folder, elleYedekOnerilenAd(saat(), b.firmFile));
    if (chosen.isEmpty())
        return;
    if (!m_ui.yedekOnayi(yedekSorusu(chosen)))
        return;
    YedekSonucu r;
    {
        const Busy busy(m_busy);
        r = tutarliYedekAl(b.db, b.databaseFile, chosen + QStringLiteral(".zip"), [this] { m_ui.ilerle(); });
    }
    if (!r.basarili) {
        m_ui.mesaj(yedekYapilamadi(r.hata));
        return;
    }
    // Only a backup that exists spares the exit backup.
    ElleYedekAlindi = true;
    m_ui.mesaj(yedekTamamlandi());
}

// ---------------------------------------------------------------------------

namespace {

// A Windows dialog breaks lines at a bare carriage return; Qt's labels do not.
QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

class WidgetShutdownUi : public ShutdownUi {
public:
    explicit WidgetShutdownUi(QWidget* parent) : m_parent(parent) {}

    bool cikisOnayi(const QString& baslik, const QString& metin) override
    {
        QMessageBox box(QMessageBox::Information, baslik, shown(metin), QMessageBox::Yes | QMessageBox::No,
                        m_parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void beklemeGoster(const QString& metin) override
    {
        // One wait form at a time, found again if it is still up.
        if (!m_wait)
            m_wait = m_parent ? m_parent->findChild<TF_Uyari*>(QStringLiteral("F_Uyari")) : nullptr;
        if (!m_wait)
            m_wait = new TF_Uyari(m_parent);
        m_wait->showMessage(metin);
    }

    void ilerle() override
    {
        // Repaint only: a click must not start anything while the database is locked.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void beklemeKapat() override
    {
        if (m_wait)
            m_wait->close();
        m_wait = nullptr;
    }

    void mesaj(const QString& metin) override
    {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), shown(metin),
                        QMessageBox::NoButton, m_parent);
        box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        box.exec();
    }

    QString yedekDosyasiSec(const QString& klasor, const QString& onerilenAd) override
    {
        return QFileDialog::getSaveFileName(m_parent, QStringLiteral("Yedekleme İşlemleri"),
                                            QDir(klasor).filePath(onerilenAd));
    }

    bool yedekOnayi(const QString& metin) override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Onay"), shown(metin),
                        QMessageBox::Yes | QMessageBox::No, m_parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
        return box.exec() == QMessageBox::Yes;
    }

private:
    QWidget* m_parent;
    QPointer<TF_Uyari> m_wait;
};

} // namespace

std::unique_ptr<ShutdownUi> makeWidgetShutdownUi(QWidget* parent)
{
    return std::make_unique<WidgetShutdownUi>(parent);
}

namespace {

// Owns the flow and its windows beside the main window.
class ShutdownHolder : public QObject {
public:
    explicit ShutdownHolder(QObject* parent, QWidget* window)
        : QObject(parent), ui(makeWidgetShutdownUi(window)), shutdown(*ui)
    {
    }
    std::unique_ptr<ShutdownUi> ui;
    Shutdown shutdown;
};

} // namespace

namespace {

int g_signalPipe[2] = {-1, -1};
std::function<void()> g_onRequest;
bool g_underway = false;

extern "C" void onTerminationSignal(int signo)
{
    const int saved = errno;
    const char byte = char(signo);
    // Nothing else is safe here; a full pipe means a request is waiting.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void takeSignals()
{
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int signo : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signo, &sa, nullptr);
}

// Once a request is being carried out nobody answers a question: a dialog
// that comes up anyway (a form's message on its way out) is closed as Escape
// would close it, from its own event loop.
class QuestionsRefused : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (g_underway && event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isModal())
                QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        return false;
    }
};

} // namespace

void TerminationWatch::install(std::function<void()> handler)
{
    g_onRequest = std::move(handler);
    if (g_signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
            qWarning("Termination requests not watched: %s", std::strerror(errno));
            return;
        }
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char bytes[16];
            while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            request();
        });
        qApp->installEventFilter(new QuestionsRefused(notifier));
        // The session's end asks the same of the program, and nothing can
        // be asked of the user then.
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::connect(gui, &QGuiApplication::commitDataRequest, notifier, [](QSessionManager&) { request(); });
            QObject::connect(gui, &QGuiApplication::saveStateRequest, notifier,
                             [](QSessionManager& m) { m.setRestartHint(QSessionManager::RestartNever); });
        }
    }
    takeSignals();
}

void TerminationWatch::request()
{
    if (g_underway)
        return;
    g_underway = true;
    if (g_onRequest)
        g_onRequest();
    else
        QCoreApplication::exit(0);
}

bool TerminationWatch::underway()
{
    return g_underway;
}

void TerminationWatch::remove()
{
    for (const int signo : {SIGTERM, SIGINT, SIGHUP})
        ::signal(signo, SIG_DFL);
    g_onRequest = nullptr;
    g_underway = false;
}

bool dropWhatIsNotSaved()
{
    // A dialog closed here may run the code that opened it, which may open
    // another: a bounded number of rounds.
    for (int round = 0; round < 20; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    // A cell's typed text is not saved: its editor is closed as Escape
    // closes it.
    if (QWidget* focus = QApplication::focusWidget()) {
        for (QWidget* w = focus->parentWidget(); w; w = w->parentWidget()) {
            auto* view = qobject_cast<QAbstractItemView*>(w);
            if (!view)
                continue;
            QWidget* editor = focus;
            while (editor->parentWidget() && editor->parentWidget() != view->viewport())
                editor = editor->parentWidget();
            if (editor->parentWidget() == view->viewport())
                QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint,
                                                QAbstractItemDelegate::RevertModelCache));
            break;
        }
    }
    const auto drop = [](Dataset& ds) {
        try {
            if (ds.isEditing())
                ds.cancel();
        } catch (const std::exception& e) {
            qWarning("Unsaved record not dropped: %s", e.what());
        }
    };
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // A form's tables are its members, not its children: the lines go
        // before the header they belong to, a card's record after them.
        for (DocumentForm* form : window->findChildren<DocumentForm*>()) {
            drop(form->document().secondLines());
            drop(form->document().lines());
        }
        for (KartForm* form : window->findChildren<KartForm*>())
            drop(form->ds());
        for (Dataset* ds : window->findChildren<Dataset*>())
            drop(*ds);
    }
    return QApplication::activeModalWidget() == nullptr;
}

void closeFormsAndDisconnect(TF_Main* main, TF_Data* data)
{
    // The forms' datasets and queries hold the firm connection; they go
    // first, so that the connection closes with nothing still using it.
    // The user has answered the program's exit question: the forms do not
    // ask theirs again (a line being entered is kept as on any close).
    if (main) {
        const ProgramExit leaving;
        main->closeForms();
    }
    // New slips of this session still without lines (a window that could
    // not drop its own) go before the connection does.
    try {
        if (const QSqlDatabase db = Connection::main(); db.isOpen())
            Document::removeEmptyNewSlips(db, Document::LeftBy::ThisAttachment);
    } catch (const std::exception& e) {
        qWarning("Empty slips not removed: %s", e.what());
    }
    if (data)
        data->disconnect();
}

Shutdown* installShutdown(TF_Main* main, TF_Data* data, const Settings& settings)
{
    auto* holder = new ShutdownHolder(main, main);
    Shutdown& s = holder->shutdown;
    const QString configDir = settings.configDir();
    s.baglam = [configDir] {
        const Session& session = Session::instance();
        Shutdown::Baglam b;
        b.db = Connection::main();
        b.user = session.AktifKullanici;
        b.firmFile = session.BagliFirmaDosyasi;
        b.year = session.BagliCalismaYili;
        b.databaseFile = QDir(session.BagliYilKlasoru).filePath(session.BagliFirmaDosyasi);
        // Read now: the firm window may have moved the data folder since start-up.
        b.serverDirectory = Settings(configDir).serverDirectory();
        return b;
    };
    s.baglantiyiKes = [main, data] { closeFormsAndDisconnect(main, data); };
    s.hakKontrol = [](const QString& code, QChar letter) { return checkRight(code, letter); };
    main->setCloseQuery([&s] {
        if (!s.FormCloseQuery())
            return false;
        QCoreApplication::quit();
        return true;
    });
    // "Yedekleme İşlemleri" in the menu and on the side bar.
    registerItem(QStringLiteral("s005"), [&s] { s.s005Click(); });
    // A termination request leaves as the exit does, without asking. The
    // dialogs it closes return to the code that opened them first; what
    // remains runs once they are all gone (or after a bounded wait).
    QPointer<TF_Main> window(main);
    TerminationWatch::install([window, &s] {
        dropWhatIsNotSaved();
        auto* wait = new QTimer(qApp);
        wait->setInterval(20);
        int rounds = 0;
        QObject::connect(wait, &QTimer::timeout, wait, [wait, window, &s, rounds]() mutable {
            // A backup under way is finished first; a dialog that will not
            // close is given about a second.
            if (window && s.busy())
                return;
            if (!dropWhatIsNotSaved() && ++rounds < 50)
                return;
            wait->stop();
            wait->deleteLater();
            if (window)
                s.leaveOnRequest();
            QCoreApplication::exit(0);
        });
        wait->start();
    });
    return &s;
}

} // namespace darvo
