#include "app/TF_Data.h"

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "core/DataFolder.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "shell/Kullanicilar.h"
#include "core/LoginSettings.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "ui/MessageBoxes.h"

#include <QTimer>
#include <QVersionNumber>

namespace darvo {

TF_Data* F_Data = nullptr;

namespace {

struct SharedTable {
    Dataset* TF_Data::*member;
    const char* name;
    const char* table;
};

// The order in which OpenAll opens them.
constexpr SharedTable SharedTables[] = {
    {&TF_Data::TSirket, "TSirket", "FIRMA"},
    {&TF_Data::TMenu, "TMenu", "USER_MENU"},
    {&TF_Data::TKullanicilar, "TKullanicilar", "USERS"},
    {&TF_Data::TParaBirimi, "TParaBirimi", "KUR_BASLIK"},
    {&TF_Data::TEvetHayir, "TEvetHayir", "EVET_HAYIR"},
};

// Who answered the login dialog, and for which firm.
void recordLogin(Session& session, const LoginState& s)
{
    session.GirisIptal = s.GirisIptal;
    session.GirisYapildi = s.GirisYapildi;
    session.AktifKullanici = s.AktifKullanici;
    session.AktifFirmaDosyasi = s.AktifFirmaDosyasi;
}

// Where the connection the login opened is; the backups read it.
void recordConnection(Session& session, const LoginState& s)
{
    session.BagliFirmaDosyasi = s.BagliFirmaDosyasi;
    session.BagliCalismaYili = s.BagliCalismaYili;
    session.BagliYilKlasoru = s.BagliYilKlasoru;
}

} // namespace

QString TF_Data::versionText(const QString& programVersion)
{
    const QVersionNumber v = QVersionNumber::fromString(programVersion);
    if (v.isNull())
        return QStringLiteral("1.1");
    return QStringLiteral("%1.%2.%3.%4").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion())
        .arg(v.segmentCount() > 3 ? v.segmentAt(3) : 0);
}

QString TF_Data::versionCaption(const QString& version)
{
    return QStringLiteral("Darvo Orlavex ") + QStringLiteral(" Ticari Paket Versiyon ") + version;
}

TF_Data::TF_Data(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("F_Data"));
    for (const SharedTable& t : SharedTables) {
        auto* ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(t.name));
        ds->setTable(QString::fromLatin1(t.table));
        this->*t.member = ds;
    }
    // Only the session user's rows.
    TKullanicilar->setWhere(QStringLiteral("USERNAME = :USERNAME"));
    TMenu->setWhere(QStringLiteral("USERNAME = :USERNAME"));
}

TF_Data::~TF_Data()
{
    // The check asks this module; without it nobody may answer.
    setRightsCheck({});
    setSilentRightsCheck({});
    // The main window may be going away around us: leave its timers alone.
    closeConnections();
}

void TF_Data::Versiyon()
{
    Session& session = Session::instance();
    session.VersiyonMetni = versionText(QStringLiteral(DARVO_VERSION));
    const QString caption = versionCaption(session.VersiyonMetni);
    if (F_Main) {
        F_Main->setWindowTitle(caption);
        F_Main->setStatusText(TF_Main::PanelBaslik, caption);
    }
}

bool TF_Data::baglan(Settings& settings, LoginUi& ui)
{
    Versiyon();
    prepareFirstStart(settings, firstFirmFile());
    disconnect();
    m_ui = &ui;
    if (&settings != m_settings.get())
        m_settings = std::make_unique<Settings>(settings.configDir());

    LoginLoop loop(settings, ui);
    const bool ok = loop.run();
    Session& session = Session::instance();
    recordLogin(session, loop.state());
    if (!ok)
        return false;
    m_params = loop.params();
    recordConnection(session, loop.state());
    showStatus(settings);
    afterConnect();
    return true;
}

bool TF_Data::baglan()
{
    if (!m_ui || !m_settings)
        return false;
    return baglan(*m_settings, *m_ui);
}

void TF_Data::showStatus(const Settings& settings)
{
    if (!F_Main)
        return;
    F_Main->setStatusText(TF_Main::PanelCalismaYili, QStringLiteral("Çalışma Yılı : ") + settings.activeYear());
    const Session& session = Session::instance();
    F_Main->setStatusText(TF_Main::PanelFirma,
                          QStringLiteral("Firma : ") + UzantisizAd(session.AktifFirmaDosyasi).toUpper());
    F_Main->setStatusText(TF_Main::PanelKullanici, QStringLiteral("Kullanıcı : ") + storedUserName(session.AktifKullanici));
}

void TF_Data::afterConnect()
{
    // The rights and the personal menu below apply to the main menu: made
    // here if the start has not made it yet.
    if (F_Main)
        F_Main->makeMenu();
    Session& session = Session::instance();
    const QSqlDatabase db = Connection::main();
    const QString user = storedUserName(session.AktifKullanici);
    TKullanicilar->setParam(QStringLiteral("USERNAME"), user);
    TMenu->setParam(QStringLiteral("USERNAME"), user);
    OpenAll();
    if (F_Main) {
        for (QTimer* t : {F_Main->Banner, F_Main->BannerHelp, F_Main->BannerKurum, F_Main->BilgiGonder})
            t->start();
    }
    setRightsCheck([this](const QString& code, QChar letter) { return Hak(code, letter); });
    setSilentRightsCheck([this](const QString& code, QChar letter) { return HakMesajYok(code, letter); });
    Menu_Haklar();
    // Once per connection, although a connection may come here twice.
    if (session.BaglantiSayaci == 0)
        KisiselMenu();
    ++session.BaglantiSayaci;

    loadUserSettings(db, session.AktifKullanici, session.Ayarlar);
    const bool unnamed = loadFirmSettings(*TSirket, session.Ayarlar);
    runLoginHousekeeping(db, session.Ayarlar.CiroluCekDusumGun, session.Ayarlar.CiroluSenetDusumGun);
    if (F_Main) {
        const int interval = autoSendIntervalMs(db);
        if (interval > 0)
            F_Main->FaturaGonder->start(interval);
        else
            F_Main->FaturaGonder->stop();
    }
    if (const int pending = pendingEInvoices(db); pending > 0 && m_ui)
        m_ui->showErrorMessage(QStringLiteral("E-Fatura Durum"), pendingEInvoicesText(pending));
    if (unnamed)
        emit firmaAdiBos();
}

void TF_Data::OpenAll()
{
    const QSqlDatabase db = Connection::main();
    for (const SharedTable& t : SharedTables) {
        Dataset* ds = this->*t.member;
        if (ds->isActive())
            continue;
        // A firm made before a subsystem existed lacks its tables.
        if (!tableExists(db, QString::fromLatin1(t.table)))
            continue;
        ds->setDatabase(db);
        ds->open();
    }
}

void TF_Data::CloseAll()
{
    for (const SharedTable& t : SharedTables) {
        Dataset* ds = this->*t.member;
        ds->close();
        // Lets go of the connection, so that closing it leaves nothing behind.
        ds->setDatabase(QSqlDatabase());
    }
}

void TF_Data::stopTimers()
{
    if (F_Main) {
        for (QTimer* t : {F_Main->Banner, F_Main->BannerHelp, F_Main->BannerKurum, F_Main->BilgiGonder,
                          F_Main->FaturaGonder})
            t->stop();
    }
}

void TF_Data::disconnect()
{
    stopTimers();
    closeConnections();
}

namespace {

// The connection a login from the main window runs on while the session
// keeps its own.
QString reloginConnectionName()
{
    return Connection::mainName() + QStringLiteral("_Giris");
}

// What the login dialog and the firm window may change in the settings.
class LoginSettingsCopy {
public:
    explicit LoginSettingsCopy(const Settings& s)
        : m_user(s.user()), m_firm(s.defaultFirm()), m_server(s.serverName()), m_gdb(s.gdbDirectory()),
          m_dir(s.serverDirectory()), m_year(s.activeYear())
    {
    }
    void putBack(Settings& s) const
    {
        s.setUser(m_user);
        s.setDefaultFirm(m_firm);
        s.setServerName(m_server);
        s.setGdbDirectory(m_gdb);
        s.setServerDirectory(m_dir);
        s.setActiveYear(m_year);
    }

private:
    QString m_user, m_firm, m_server, m_gdb, m_dir, m_year;
};

} // namespace

TF_Data::YenidenGiris TF_Data::yenidenGiris(const std::function<bool(const YeniGiris&)>& gecis)
{
    if (!m_ui || !m_settings)
        return YenidenGiris::Iptal;
    Versiyon();
    Settings& settings = *m_settings;
    const LoginSettingsCopy before(settings);
    const QString loginName = reloginConnectionName();
    struct CloseLogin {
        QString name;
        ~CloseLogin() { Connection::close(name); }
    } closeLogin{loginName};

    LoginLoop loop(settings, *m_ui, loginName);
    Session& session = Session::instance();
    if (!loop.run())
        return YenidenGiris::Iptal;
    YeniGiris yeni{loop.state(), loop.params(), false};
    const QSqlDatabase main = Connection::main();
    yeni.ayniVeritabani = main.isOpen() && yeni.params.connectionString() == m_params.connectionString();
    if (gecis && !gecis(yeni)) {
        before.putBack(settings);
        return YenidenGiris::Durduruldu;
    }

    // The change-over. The shared datasets let go of the old connection;
    // the new slips of this session go where the session goes.
    stopTimers();
    CloseAll();
    disconnectDevir();
    qint64 loginAttachment = 0;
    if (main.isOpen()) {
        try {
            const QSqlDatabase login = loop.database();
            if (yeni.ayniVeritabani) {
                // Held by the login's attachment while the firm connection
                // is between its two attachments: never a leftover.
                Document::takeOverNewSlips(login, Document::attachmentOf(main));
                loginAttachment = Document::attachmentOf(login);
            } else {
                Document::removeEmptyNewSlips(main, Document::LeftBy::ThisAttachment);
            }
        } catch (const DatabaseError& e) {
            qWarning("New slips not carried over: %s", qPrintable(e.message()));
        }
    }
    session.GirisYapildi = false;
    session.BaglantiSayaci = 0;
    try {
        // In place: every handle on the firm connection stays valid.
        Connection::open(Connection::mainName(), yeni.params);
    } catch (const DatabaseError&) {
        closeConnections();
        throw;
    }
    if (loginAttachment != 0) {
        try {
            Document::takeOverNewSlips(Connection::main(), loginAttachment);
        } catch (const DatabaseError& e) {
            qWarning("New slips not carried over: %s", qPrintable(e.message()));
        }
    }
    m_params = yeni.params;
    // The login was not cancelled: it ran to a connection.
    recordLogin(session, yeni.state);
    recordConnection(session, yeni.state);
    showStatus(settings);
    afterConnect();
    return YenidenGiris::Yapildi;
}

void TF_Data::oturumuSurdur()
{
    Connection::open(Connection::mainName(), m_params);
    Session& session = Session::instance();
    session.GirisYapildi = true;
    session.BaglantiSayaci = 0;
    if (m_settings)
        showStatus(*m_settings);
    afterConnect();
}

void TF_Data::closeConnections()
{
    CloseAll();
    disconnectDevir();
    Connection::close(Connection::mainName());
    Session& session = Session::instance();
    session.GirisYapildi = false;
    session.BaglantiSayaci = 0;
}

bool TF_Data::HakMesajYok(const QString& Yer, QChar hak)
{
    return userHasRight(Connection::main(), Session::instance().AktifKullanici, Yer, hak);
}

bool TF_Data::Hak(const QString& Yer, QChar hak)
{
    if (HakMesajYok(Yer, hak))
        return true;
    uyariGoster(QStringLiteral("İşlemi Gerçekleştirebilmek İçim Yetkiniz Yok!.. İşlem İptal Edildi."));
    return false;
}

void TF_Data::Menu_Haklar()
{
    if (!F_Main || !F_Main->AnaMenu)
        return;
    const QString user = Session::instance().AktifKullanici;
    if (isAdministrator(user)) {
        F_Main->AnaMenu->applyRights([](const QString&) { return true; });
        return;
    }
    QSet<QString> codes;
    try {
        codes = visibleCodes(Connection::main(), user);
    } catch (const DatabaseError&) {
        // Rights that cannot be read are not granted: the items stay hidden
        // until the next login reads them.
    }
    F_Main->AnaMenu->applyRights([&codes](const QString& code) { return codes.contains(code); });
}

void TF_Data::KisiselMenu()
{
    if (!F_Main || !F_Main->AnaMenu)
        return;
    QList<PersonalMenuRow> rows;
    try {
        rows = personalMenuRows(Connection::main(), Session::instance().AktifKullanici);
    } catch (const DatabaseError&) {
        // A personal menu is a convenience; the main menu still holds it all.
    }
    F_Main->AnaMenu->buildPersonalMenu(F_Main->MyMenu, rows);
}

bool TF_Data::isConnected() const
{
    return Connection::main().isOpen();
}

QSqlDatabase TF_Data::Devir() const
{
    return Connection::database(Connection::transferName());
}

void TF_Data::connectDevir(const QString& databasePath)
{
    ConnectionParams p = m_params;
    p.databasePath = databasePath;
    Connection::open(Connection::transferName(), p);
    if (m_ui)
        m_ui->showMessage(QStringLiteral("Bilgilendirme"), QStringLiteral("Devir İşlemi Bağlantısı Yapıldı"));
}

void TF_Data::disconnectDevir()
{
    Connection::close(Connection::transferName());
}

} // namespace darvo
