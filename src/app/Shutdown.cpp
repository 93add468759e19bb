#include "app/Shutdown.h"

#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "document/Document.h"
#include "ui/TF_Sorgu1.h"
#include "ui/TF_Uyari.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace darvo {

Shutdown::Shutdown(ShutdownUi& ui) : m_ui(ui) {}

bool Shutdown::FormCloseQuery()
{
    if (!m_ui.cikisOnayi(cikisBasligi(), cikisSorusu()))
        return false;
    if (!ElleYedekAlindi) {
        const YedekSonucu r = cikisYedegi();
        if (!r.basarili) {
            // The reason goes to the log; the user gets the warning and
            // leaves all the same, as they asked.
            qWarning("Exit backup failed: %s", qPrintable(r.hata));
            m_ui.mesaj(yedekAlinmadi());
        }
    }
    if (baglantiyiKes)
        baglantiyiKes();
    return true;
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
    const YedekSonucu r =
        tutarliYedekAl(b.db, b.databaseFile, chosen + QStringLiteral(".zip"), [this] { m_ui.ilerle(); });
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
    return &s;
}

} // namespace darvo
