#pragma once
// The workstation's configuration: the values the Windows program kept under
// its registry key and in "Darvo.ini".
//
// Both stores are INI files (UTF-8) in one configuration folder that every
// program of the installation on this machine shares:
//   <dir>/registry.ini  registry keys as sections; the program's key
//                       "\SOFTWARE\DARVO" is the section "DARVO"
//   <dir>/Darvo.ini     remembered servers and the saved default setup
// <dir> is $DARVO_CONFIG_DIR when set, else the user's generic configuration
// folder + "/Darvo".
//
// Settings is a cheap value type bound to a folder; tests construct it on a
// temporary folder. It caches nothing: every read goes to the file and every
// write is flushed at once, so two Settings objects, or two programs, see each
// other's changes.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {

// The saved setup of the firm window's simple panel ("Darvo.ini" [default]).
// On this platform the "drive" is the base folder the data path hangs below.
struct DefaultSetup {
    QString dataYol; // data path below the base folder, e.g. "Darvo/Orlavex/Data"
    QString surucu;  // base folder, e.g. the user's data folder
    QString server;  // server name as typed, "LocalHost" for this machine
    QString yil;     // working year, e.g. "2018"

    bool operator==(const DefaultSetup&) const = default;
};

class Settings {
public:
    // The program's registry key, as callers of regReadString pass it.
    static constexpr const char* ProgramKey = "\\SOFTWARE\\DARVO";
    // Installation types stored in `Tipi`.
    static constexpr const char* TipiMainMachine = "083101114118101114";
    static constexpr const char* TipiTerminal = "067108105101110116";
    static constexpr int DefaultFormRenk = 16448250;
    static constexpr int DefaultAktifRenk = 15329769;
    // The password the database server's SYSDBA account has on every
    // installation unless the workstation is told otherwise.
    static constexpr const char* DefaultServerPassword = "plumbroot";
    // The maker's service user and the password it is given where it is set up.
    static constexpr const char* ServiceUser = "DARVO";
    static constexpr const char* DefaultServiceUserPassword = "PILUN";
    // The standard data path below the base folder.
    static constexpr const char* StandardDataPath = "Darvo/Orlavex/Data";

    explicit Settings(const QString& configDir = defaultConfigDir());

    static QString defaultConfigDir();
    QString configDir() const { return m_dir; }
    QString registryFile() const;
    QString iniFile() const;

    // Registry values. A missing key or value reads as empty. Key names are
    // compared without regard to case, as the registry does. Writing creates
    // what is missing and throws std::runtime_error when the file cannot be
    // written.
    QString regReadString(const QString& key, const QString& name) const;
    void regWriteString(const QString& key, const QString& name, const QString& value);
    void regDeleteValue(const QString& key, const QString& name);

    // "Darvo.ini" values; writing throws std::runtime_error on failure.
    QString iniReadString(const QString& section, const QString& key,
                          const QString& defaultValue = QString()) const;
    void iniWriteString(const QString& section, const QString& key, const QString& value);

    // The values of the program's key.
    QString user() const;            // last logged-in user, upper-cased by the login
    QString defaultFirm() const;     // firm database file name without folder
    QString serverName() const;      // empty for this machine, else "host:"
    QString gdbDirectory() const;    // data folder as the database server sees it
    QString serverDirectory() const; // data folder as this workstation reaches it
    QString activeYear() const;      // working year folder name
    QString tipi() const;            // TipiMainMachine, TipiTerminal or empty
    int formRenk() const;            // DefaultFormRenk when missing or not a number
    int aktifRenk() const;           // DefaultAktifRenk when missing or not a number
    QString ekranFont() const;
    // The password of the program's login account (ProgramUserName,
    // core/ServerPassword.h), which through a server only counts login
    // failures; empty until the main machine's setup made it or a terminal
    // was given it. SYSDBA's own password is never kept.
    QString programUserPassword() const;
    // Whether the main machine's setup found the server still taking the
    // SYSDBA password every installation starts with.
    bool serverKeepsDefaultPassword() const;
    // The password of the service user; DefaultServiceUserPassword until one
    // is stored (an empty stored value switches it off).
    QString serviceUserPassword() const;

    void setUser(const QString& value);
    void setDefaultFirm(const QString& value);
    void setServerName(const QString& value);
    void setGdbDirectory(const QString& value);
    void setServerDirectory(const QString& value);
    void setActiveYear(const QString& value);
    void setTipi(const QString& value);
    void setFormRenk(int value);
    void setAktifRenk(int value);
    void setEkranFont(const QString& value);
    void setProgramUserPassword(const QString& value);
    void setServerKeepsDefaultPassword(bool value);
    // Settings of earlier versions kept SYSDBA's password ("ServerPassword"):
    // the one kept, nothing when none is, and removing it.
    std::optional<QString> keptServerPassword() const;
    void forgetServerPassword();
    // Earlier versions kept the password of an account that could do
    // anything in every firm ("ProgramUserPassword"); it is removed.
    void forgetFormerProgramUserPassword();
    void setServiceUserPassword(const QString& value);

    // The folder the standard data path hangs below: the user's data folder.
    static QString standardDataBase();

    // The non-empty remembered servers, slot "1" first.
    QStringList rememberedServers() const;
    // Remembers a server the way the firm window always did: the first server
    // keeps slot "1" for good, every other one replaces slot "2". A name equal
    // to one of the two is not stored twice. An empty name (this machine)
    // empties slot "2" once slot "1" is taken.
    void rememberServer(const QString& server);

    // The saved setup; when none is saved, the standard proposal: the
    // standard base folder and data path, server "LocalHost" and the year of
    // `today`.
    DefaultSetup loadDefaultSetup(const QDate& today = QDate::currentDate()) const;
    void saveDefaultSetup(const DefaultSetup& setup);

    // ---- the web browser window ----
    // Its home page ("WebAnaSayfa"; a blank page until one is set) and its
    // two link buttons: the maker's site ("WebUreticiAdresi", captioned with
    // the maker's name) and the set-up download ("WebKurulumAdresi"). A
    // value not set reads as the default below.
    static constexpr const char* DefaultWebHomePage = "about:blank";
    static constexpr const char* MakerName = "Darvo";
    static constexpr const char* DefaultMakerSite = "https://www.darvo.com.tr/";
    static constexpr const char* DefaultSetupDownload = "https://www.darvo.com.tr/kurulum/";
    QString webHomePage() const;
    QString makerSiteAddress() const;
    QString setupDownloadAddress() const;
    void setWebHomePage(const QString& value);
    void setMakerSiteAddress(const QString& value);
    void setSetupDownloadAddress(const QString& value);

private:
    QString readProgramValue(const char* name, const QString& missing = QString()) const;
    void writeProgramValue(const char* name, const QString& value);
    int readColour(const char* name, int fallback) const;

    QString m_dir;
};

} // namespace darvo
