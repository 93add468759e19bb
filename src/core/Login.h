#pragma once
// Connecting to the firm database and logging the application user in.
//
// A user who types exactly "SYSDBA" connects as the server's SYSDBA with the
// password typed, which the server checks and nothing keeps. Through a
// server every other user connects as the program's own database user
// (core/ServerPassword.h) with the password the workstation's settings keep,
// and is then checked against USERS. Without a server name the embedded
// engine opens the file as SYSDBA and checks no password at all, so the
// loop compares a typed SYSDBA password with the one every installation
// starts with itself: the name "SYSDBA" lets nobody in without it.
//
// The loop asks for a login until a connection is made and the user passes,
// or the user cancels. Its windows sit behind LoginUi so the loop runs, and
// is tested, without them.

#include "db/Connection.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {

class DatabaseError;
class Settings;

struct LoginAnswer {
    bool cancelled = true;
    QString user;     // as typed
    QString password; // as typed
};

// The windows of the login. The program shows its dialogs; tests script them.
class LoginUi {
public:
    virtual ~LoginUi() = default;
    // The login dialog, with the user field preset and the password empty.
    // It may change the working year and the default firm in the settings.
    virtual LoginAnswer askLogin(const QString& presetUser) = 0;
    // The firm window. It may change server, folders, year and default firm;
    // returns the chosen firm's file name, empty when none was chosen.
    virtual QString chooseFirm() = 0;
    virtual void showMessage(const QString& title, const QString& text) = 0;
    // The same with the error picture, for what needs the user's attention
    // (invoices the automatic sending has not sent yet).
    virtual void showErrorMessage(const QString& title, const QString& text) { showMessage(title, text); }
    // This workstation keeps no password of the program's login account, or
    // one the server refused: the password, asked once (nothing: not known).
    virtual std::optional<QString> askProgramUserPassword() { return std::nullopt; }
};

// How a failed connection attempt is answered.
enum class ConnectFailure {
    LoginRejected, // wrong password: told without saying which part was wrong
    Network,       // the server cannot be reached: a fixed message
    InUse,         // the firm file is open in another program on this computer
    Other,         // anything else: the engine's own text
};
ConnectFailure classifyConnectError(const DatabaseError& error);

// The text shown when the server cannot be reached.
QString networkFailureText();
// The text shown when another program on this computer has the firm file
// open with the embedded engine, which keeps the file to itself.
QString firmInUseText();
// The text of a refused login: the same for an unknown user and a wrong
// password, so a refusal does not tell which names exist.
QString loginRefusedText();
// Why a typed user name cannot be anyone's, empty when it may be: names end
// in no blank and hold no control character ("ALI " and "ALI\0" are not ALI).
QString userNameProblem(const QString& typed);

// Slows down guessing: after `FreeFailures` failed logins under one name,
// every further try under that name must wait longer than the one before
// (1, 2, 4 ... seconds, never more than a minute) after the last failure; a
// try made sooner is refused without being checked. Names are counted as
// the login compares them (Turkish upper case). A success clears the count.
//
// The counts live in memory for this run and, for the names checked against
// USERS, in the firm database too (USER_LOGIN_FAILURE): a new start of the
// program, or another workstation of the firm, reads them back before it
// checks a password, so restarting does not reset the wait. A count the
// database cannot keep (a firm without the table, a name longer than any
// user's) stays in memory only.
//
// SYSDBA's password is checked by the database server at connect, before
// any firm is open, so its count cannot wait in a firm: it is kept in a small
// file of the workstation's settings folder (`administratorFailuresFile`),
// read before every SYSDBA try and written at every failure.
//
// Times are milliseconds since 1970 from the injectable clock, so tests need
// not sleep; a last failure later than now (a clock set back) never makes a
// wait longer than its own length.
class LoginThrottle {
public:
    static constexpr int FreeFailures = 5;
    static constexpr qint64 MaxWaitMs = 60 * 1000;

    using Clock = std::function<qint64()>; // milliseconds since 1970 (UTC)
    explicit LoginThrottle(Clock clock = {});

    // The one the program uses: logins of one run share it, re-logins too.
    static LoginThrottle& instance();

    // How many milliseconds `name` still has to wait; 0 when it may try.
    qint64 remainingWaitMs(const QString& name) const;
    void recordFailure(const QString& name);
    void recordSuccess(const QString& name);
    int failures(const QString& name) const;
    // The wait after the `failures`-th failure in a row.
    static qint64 waitAfter(int failures);

    // Takes the count the firm database keeps for `name` when it is higher,
    // or its last failure later, than the one in memory. The database dates
    // failures by its own clock (GIRIS_HATASI takes no time from a caller);
    // how long ago the last one was, by that clock, is counted back from
    // this throttle's.
    void loadFrom(const QSqlDatabase& db, const QString& name);
    // As above, and kept in the firm database as well.
    void recordFailure(const QString& name, const QSqlDatabase& db);
    void recordSuccess(const QString& name, const QSqlDatabase& db);

    // The same with a file of the program's own (one name's count per file).
    void loadFrom(const QString& file, const QString& name);
    void recordFailure(const QString& name, const QString& file);
    void recordSuccess(const QString& name, const QString& file);

private:
    void keep(const QString& name, const QString& file) const;

    struct Entry {
        int failures = 0;
        qint64 lastFailureMs = 0;
    };
    Clock m_clock;
    QHash<QString, Entry> m_entries;
};

// The login state the rest of the program reads.
struct LoginState {
    bool GirisIptal = false;   // the login dialog was cancelled
    bool GirisYapildi = false; // the dialog was answered for the current connection
    QString AktifKullanici;    // the user name as typed
    QString AktifFirmaDosyasi; // firm database file name
    // Recorded at a successful connect; the backups use them.
    QString BagliFirmaDosyasi;
    QString BagliCalismaYili;
    QString BagliYilKlasoru; // with a trailing separator
};

class LoginLoop {
public:
    // The name the administrator account is typed as, exactly.
    static constexpr const char* AdministratorName = "SYSDBA";

    LoginLoop(Settings& settings, LoginUi& ui, QString connectionName = Connection::mainName(),
              LoginThrottle* throttle = nullptr);

    // One attempt: asks for the login, makes sure a firm is chosen whose file
    // exists, and connects. True when the connection is open.
    bool connectOnce();
    // Whether the user typed in the last attempt may work: "SYSDBA" always
    // (its password was checked at connect), anyone else only with a USERS
    // row, and on the embedded engine a password hash (USER_PASSWORD) that
    // matches the typed password; through a server the server checked it. Names are compared
    // in Turkish upper case, as USERS keeps them ("ayşe" is AYŞE); after a
    // pass the state holds the name as stored. A refusal is told.
    bool checkApplicationUser();
    // Attempts until connected with a user who passes, or cancelled. Records
    // the user name, upper-cased, as the next preset (also after a cancel).
    // Returns false when cancelled.
    bool run();

    const LoginState& state() const { return m_state; }
    ConnectionParams params() const { return m_params; }
    QSqlDatabase database() const { return Connection::database(m_connectionName); }

    // The connection parameters of the ordinary user `user` for a firm of
    // the settings' server, folder and year: through a server the user's own
    // server login (the name in Turkish upper case) in the work role with
    // `password`, else the embedded engine.
    static ConnectionParams paramsFor(const Settings& settings, const QString& firmFile, const QString& user,
                                      const QString& password);
    // The program's login account, which only counts login failures, with
    // the password of the settings.
    static ConnectionParams loginAccountParamsFor(const Settings& settings, const QString& firmFile);
    // The same for the server's administrator, with `password`.
    static ConnectionParams administratorParamsFor(const Settings& settings, const QString& firmFile,
                                                   const QString& password);
    // A database of the data folder as the server sees it: the firm
    // `file` of `year`, or the file `file` in the folder itself when `year`
    // is empty (the template).
    static QString serverPath(const Settings& settings, const QString& year, const QString& file);
    // The firm's file as this workstation reaches it.
    static QString firmFilePath(const Settings& settings, const QString& firmFile);
    // Where this workstation keeps SYSDBA's failed logins.
    static QString administratorFailuresFile(const Settings& settings);

private:
    bool firmFileUsable(const QString& firmFile) const;
    void reportConnectError(const DatabaseError& error);
    void refuse(const QString& text);
    void recordConnected();
    // Through a server: the user's own login, its failures counted through
    // the program's login account (opened on `gate` by openLoginAccount).
    bool connectAsUser(const QString& counted, const QString& password);
    bool openLoginAccount(const QString& gate);

    Settings& m_settings;
    LoginUi& m_ui;
    QString m_connectionName;
    LoginThrottle& m_throttle;
    LoginState m_state;
    ConnectionParams m_params;
    QString m_typedPassword; // only until the user check
    bool m_askedProgramUserPassword = false;
};

// The password Ctrl+F12 in the login dialog submits for `user`. It fills in
// the service user's password of the settings; a login with it still has to
// pass the USERS check, so it works only where an administrator set that
// user up with that password. The administrator's password is never filled
// in: "SYSDBA" is exempt from the USERS check, so filling it in would be a
// login without a password. Anyone else keeps what was typed.
QString quickLoginPassword(const Settings& settings, const QString& user, const QString& typed);

// The working year a main machine starts in, given the year folders of its
// data folder in order: the stored year while its folder is there, else the
// newest (last) one; the stored year when there are none.
QString chooseWorkingYear(const QStringList& yearFolders, const QString& stored);

// A workstation that was never pointed at a data folder, working without a
// server, gets the standard one: year folder of the current year, template
// and a first firm (the first firm already there, else `firstFirm`), all
// recorded in the settings. Returns true when it laid one out.
bool prepareFirstStart(Settings& settings, const QString& firstFirm);
// Whether prepareFirstStart has a data folder to lay out for `settings`.
bool firstStartPending(const Settings& settings);

} // namespace darvo
