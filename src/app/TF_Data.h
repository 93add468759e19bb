#pragma once
// The data module: owns the firm connection, the login, the shared lookup
// datasets and the second connection of the year-end transfer. What a login
// records (user, firm, year, session settings) goes to Session::instance().
// Created second at start-up, after the main window, because logging in
// writes the main window's caption and status bar.

#include "db/Connection.h"
#include "core/Login.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace darvo {

class Dataset;
class Settings;

class TF_Data : public QObject {
    Q_OBJECT
public:
    // The firm a first start lays out when the data folder holds none.
    static QString firstFirmFile() { return QStringLiteral("ORNEK.GDB"); }
    // "Darvo Orlavex  Ticari Paket Versiyon " + version: the main window's caption.
    static QString versionCaption(const QString& version);
    // The program's version as four numbers, "1.1" when it has none.
    static QString versionText(const QString& programVersion);

    explicit TF_Data(QObject* parent = nullptr);
    ~TF_Data() override;

    // Logs in: asks through `ui` until a connection is made with a user who
    // passes, then loads the session (shared datasets, the user's and the
    // firm's settings, housekeeping). A workstation that was never pointed at
    // a data folder gets the standard one first. Returns false when the user
    // cancelled; the caller ends the program. Database errors after the
    // connection are thrown as DatabaseError. `ui` is kept for the module's
    // later messages and must outlive its use.
    bool baglan(Settings& settings, LoginUi& ui);
    // Logs in again with the settings and windows of the last login: a
    // re-login or a firm change from the main window. Returns false when
    // cancelled (or when there was no login before).
    bool baglan();
    // ---- logging in again from the main window ----
    // A new login before the firm connection takes it over.
    struct YeniGiris {
        LoginState state;
        ConnectionParams params;
        // The database the session works on now: same server, folder,
        // year and firm file.
        bool ayniVeritabani = false;
    };
    enum class YenidenGiris {
        Yapildi,    // the session is the new login's
        Iptal,      // the login dialog was cancelled; the session is as it was
        Durduruldu, // stopped before the change; the session is as it was
    };
    // Logs in again (the login dialog, as at start-up) while the firm
    // connection and the session stay as they are: the login runs on a
    // connection of its own. `gecis` sees the new login before anything
    // changes and may stop it (false); the settings the login dialog
    // changed are then put back. Otherwise the firm connection takes the
    // new login in place, so whatever holds it (the datasets of windows that
    // stay open) works on through the new login; this session's new slips
    // follow it to the new attachment of the same database, or are removed
    // when it moves to another database; and the session is loaded for the
    // new user. A database error while the firm connection changes over is
    // thrown, the session then disconnected.
    YenidenGiris yenidenGiris(const std::function<bool(const YeniGiris&)>& gecis = {});
    // Opens the firm connection again with the session's own login, without
    // the dialog, after it was closed under the session (the database
    // tools), and loads the session again. A database error is thrown.
    void oturumuSurdur();

    // Closes the shared datasets and the connections and stops the main
    // window's timers; the next login asks again.
    void disconnect();
    bool isConnected() const;

    // The shared datasets whose tables the firm database has.
    void OpenAll();
    void CloseAll();
    // Sets VersiyonMetni and the main window's caption.
    void Versiyon();

    // The year-end transfer's second connection, to another firm database on
    // the same server with the same login; not connected until asked.
    QSqlDatabase Devir() const;
    void connectDevir(const QString& databasePath);
    void disconnectDevir();

    ConnectionParams connectionParams() const { return m_params; }
    // The workstation settings of the last login; null before one.
    Settings* settings() const { return m_settings.get(); }

    // ---- rights of the session user ----
    // True when the user holds `hak` ('E' add, 'D' change, 'S' delete, 'G'
    // see) on the rights code `Yer`; otherwise tells the user and returns
    // false (the caller aborts silently). A failing query throws
    // DatabaseError. Installed as the program's rights check at login.
    bool Hak(const QString& Yer, QChar hak);
    // The same without a message.
    bool HakMesajYok(const QString& Yer, QChar hak);
    // Shows the main-menu items the user may see and hides the others.
    void Menu_Haklar();
    // Rebuilds the personal menu from the user's USER_MENU rows.
    void KisiselMenu();

    // Shared datasets (only those whose subsystems exist).
    Dataset* TSirket;       // FIRMA, the firm's settings row
    Dataset* TKullanicilar; // USERS, the session user's row
    Dataset* TMenu;         // USER_MENU, the session user's personal menu
    Dataset* TParaBirimi;   // KUR_BASLIK
    Dataset* TEvetHayir;    // EVET_HAYIR

signals:
    // The firm has no name yet: its settings form should open.
    void firmaAdiBos();

private:
    void afterConnect();
    void closeConnections();
    void showStatus(const Settings& settings);
    void stopTimers();

    ConnectionParams m_params;
    LoginUi* m_ui = nullptr;
    std::unique_ptr<Settings> m_settings;
};

extern TF_Data* F_Data;

} // namespace darvo
