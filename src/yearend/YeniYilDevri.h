#pragma once
// The transfer into the next year's database, published whole.
//
// The new year is made from the template under a temporary name in the year
// folder (`ServerDirectory`/<new year>/), opened with the session's own login,
// and given the reference tables (the transfer's own list and every step's)
// with the template's seeds kept. The user then enters the transfer date's
// rates and the firm's data on that connection (the window's part). The run
// reads the old year in one read-only snapshot and writes the new one in one
// transaction: every ticked step's carry in page order, every step's checks,
// then the generic ones (no inactive trigger; after the connection is closed,
// the engine's validation of the file). Only when all of them pass is the
// file renamed to its final name. Any failure, a stop or a failing check
// rolls back and removes the temporary file: the old year is never written,
// and no half-made year is ever found under the final name.
//
// One transfer of a firm into a year at a time: a lock file beside the final
// name (<final>.devir.lock, QLockFile: a crashed run's lock on the same
// machine is taken over, another machine's is respected) is held from the
// set-up until the window closes; a second workstation is refused with the
// lock's holder named.
//
// The temporary copy is named <final>.devir.<process>-<random>.tmp. A run
// killed before it could remove it leaves it behind, as large as the
// template at least; the next run of that year removes it once it holds the
// lock, and so does the program's start-up for every year whose lock no
// live run holds (olmusDevirKalintilariniSil).
//
// When the final file exists already, nothing is made: the window opens that
// year for the tabs' re-carries (yenidenTasi, all or nothing each).

#include "db/Connection.h"
#include "yearend/DevirAdimi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLockFile;

namespace darvo {
class Settings;
}

namespace darvo::yearend {

// The reference tables the transfer copies before any step, in order.
QStringList devirReferansTablolari();

// Removes what transfers killed midway left in the year folders of the data
// folder `veriKlasoru` (their temporary copies), each year's only while no
// live run holds its lock. Returns the files removed.
QStringList olmusDevirKalintilariniSil(const QString& veriKlasoru);

// The login of an open connection as Connection::open was given it (server,
// path, user, password, role, lock wait): the session's own login for a
// second connection.
ConnectionParams baglantiGirisi(const QSqlDatabase& db);

// The file name typed in "Yeni Firma Adı": exactly ".GDB" stands for the
// current firm's file; anything else must be one plain file name (no folder,
// no path characters, not the template). Empty with `hata` set when refused.
QString yeniFirmaDosyasi(const QString& yazilan, const QString& mevcutDosya, QString* hata = nullptr);

// Where the new year goes.
struct YeniYilYeri {
    QString veriKlasoru;   // the data folder as this workstation reaches it
    QString sunucuKlasoru; // the same folder as the engine sees it
    QString eskiYil;       // the working year's folder ("2026")
    int devirYili = 0;     // the new year
    QString dosyaAdi;      // the new year's file name
    ConnectionParams giris; // the session's login (server, user, password, role)

    // From the workstation's settings (`ServerDirectory`, `GDBDirectory`,
    // `Activeyear`) and the session's login; throws DevirHatasi when the
    // working year is not a year or the name is not a plain file name.
    static YeniYilYeri ayarlardan(const Settings& ayarlar, const ConnectionParams& oturum, const QString& dosyaAdi);

    QString yilKlasoru() const;
    QString sonYol() const;                         // the final file, here
    QString kilitYolu() const;                      // the lock beside it
    QString sablonYolu() const;                     // the template of the data folder
    ConnectionParams girisFor(const QString& yerelYol) const; // a file of the year folder, as the engine sees it
};

// What the run left: its report and whether the year was published. A run
// whose checks failed returns here unpublished (the report says why); any
// other failure is thrown.
struct DevirSonucu {
    DevirRaporu rapor;
    bool yayimlandi = false;
};

class YeniYilDevri {
public:
    // The rename that publishes the file (from, to); true when it renamed.
    // It must never overwrite a file.
    using Adlandirici = std::function<bool(const QString& eski, const QString& yeni)>;

    // `eskiYil`: the working year's database on the session's login.
    // `baglantiAdi`: the name the new year's connection is opened under.
    // `adlandir`: the publishing rename; empty for QFile::rename.
    YeniYilDevri(YeniYilYeri yer, ConnectionParams eskiYil,
                 QString baglantiAdi = Connection::transferName(), Adlandirici adlandir = {});
    // Not published by then: the connection is closed and the temporary
    // file removed; the lock is let go.
    ~YeniYilDevri();
    YeniYilDevri(const YeniYilDevri&) = delete;
    YeniYilDevri& operator=(const YeniYilDevri&) = delete;

    const YeniYilYeri& yer() const { return m_yer; }
    const ConnectionParams& eskiYil() const { return m_eski; }
    // The final file exists: the year is there already (re-carry mode).
    bool yeniYilVar() const;

    // Opens the existing new year for re-carries.
    void mevcutuAc();

    // The set-up: takes the lock (refused with its holder named when another
    // workstation transfers the firm), copies the template under a temporary
    // name, opens it, copies the reference tables (the transfer's list, then
    // `ekReferanslar` in order; the template's rows kept on equal keys, the
    // firm row the old year's) and sets CARIYIL. A failure removes what it
    // made and is thrown.
    void hazirla(const QStringList& ekReferanslar, DevirIlerlemesi& ilerleme);
    // The same in two parts: the lock, the temporary file and its connection
    // (the template's rows only), then the reference tables.
    void olustur();
    void referanslariKopyala(const QStringList& ekReferanslar, DevirIlerlemesi& ilerleme);

    // The new year's connection (the temporary file or the existing year);
    // opened again when a change of session closed it under the window.
    QSqlDatabase yeni() const;
    bool hazir() const { return m_acik; }
    bool gecici() const { return !m_geciciYol.isEmpty(); }
    QString geciciYol() const { return m_geciciYol; }

    // The currencies the steps need whose rate on `tarih` the new year lacks.
    QList<int> eksikKurlar(const QList<DevirAdimi*>& adimlar, const QDate& tarih) const;
    // The same by name (KURADI of the new year).
    QStringList eksikKurAdlari(const QList<DevirAdimi*>& adimlar, const QDate& tarih) const;

    // "Devri Başlat": refuses missing rates (DevirHatasi naming them) before
    // anything is written, runs every step's carry, every step's checks and
    // the generic checks in one transaction on the new year, and publishes
    // the file when all passed. A throw (a step's failure, a stop, a failed
    // rename) has removed the temporary file first. Either way the new
    // year's connection is closed afterwards.
    DevirSonucu calistir(const QList<DevirAdimi*>& adimlar, const QDate& tarih, DevirIlerlemesi& ilerleme);

    // Gives up the prepared year: the connection closed, the temporary file
    // removed, the lock let go. Nothing happens to a published year.
    void vazgec();

private:
    void kilitle();
    void baglantiyiKapat();

    YeniYilYeri m_yer;
    ConnectionParams m_eski;
    QString m_baglantiAdi;
    Adlandirici m_adlandir;
    QString m_geciciYol;
    bool m_acik = false;
    std::unique_ptr<QLockFile> m_kilit;
};

// The set-up's copy of reference tables into the new year `b.yeni`: each of
// `tablolar` the new year's schema has, whole, keys the new year holds kept
// as they are, after the tables of the list it refers to (whatever the
// list's order), the generator of its keys moved past them. The firm row is
// the old year's, with the new year as CARIYIL.
void referanslariKopyala(const DevirBaglami& b, const QStringList& tablolar);

// `tablolar` (upper case) with every table after those of the list its
// foreign keys name in `db`, otherwise in the given order.
QStringList ebeveynlerOnce(const QSqlDatabase& db, const QStringList& tablolar);
// Whether the engine's validation output `bulunan` is its refusal to
// validate for want of rights (only SYSDBA and the file's owner may), and
// the report's note for that case.
bool dogrulamaYetkisiYok(const QString& bulunan);
QString dogrulamaYetkisiYokMetni();
// Why an ordinary user's login cannot carry a firm through a server.
QString sunucudaYoneticiGerekirMetni();

// The generic checks of a new year: no trigger left inactive.
void tetikleyiciKontrolu(const DevirBaglami& b);

} // namespace darvo::yearend
