#pragma once
// What every part of the year-end transfer shares: the two years it works
// between, the progress of a run, the report it leaves, and the shape of one
// carry step (current accounts, stock, cash, banks, personnel, cheques and
// notes, open orders, chosen tables).
//
// A step reads the year carried from (`eski`, one read-only snapshot for the
// whole run) and writes only the year carried into (`yeni`), inside the
// transaction its caller holds: a fresh new year (the whole run, renamed into
// place only when every step and every check passed) or an existing one (one
// re-carry, all or nothing). A step never begins, commits or rolls back a
// transaction itself, never asks the user anything while it runs, and throws
// on the first fault (DatabaseError from the engine, DevirHatasi for its own
// refusals); the caller names the step and the row from the progress.
//
// Every opening row goes in the way the database's own rules write one (the
// posting triggers derive the movements and totals), and every amount a step
// carries is checked afterwards against the closing balance computed from the
// old year's movements, never from its stored totals.

#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace darvo::yearend {

// A refusal of a step or of the run: the step, the row (its key, empty when
// none) and why, in Turkish. Also thrown for "İptal".
class DevirHatasi : public std::runtime_error {
public:
    DevirHatasi(QString adim, QString satir, QString neden);
    const QString& adim() const { return m_adim; }
    const QString& satir() const { return m_satir; }
    const QString& neden() const { return m_neden; }
    // "<adım> / <satır>: <neden>" for the message box and the report.
    QString metin() const;
    bool iptalMi() const;

private:
    QString m_adim, m_satir, m_neden;
};

// The progress of a run: the step under way, its rows done of its total and
// the key of the row being worked on. The window watches it (bildir) and asks
// for a stop (iptalMi).
class DevirIlerlemesi {
public:
    virtual ~DevirIlerlemesi() = default;

    // Told at each step's start and then every few rows (not every row: a
    // run of a million rows stays fast).
    std::function<void(const QString& adim, qint64 yapilan, qint64 toplam)> bildir;
    // Asked between rows; true stops the run with "İptal".
    std::function<bool()> iptalMi;

    // A step (or a part of one) begins; `toplam` rows are coming (0 unknown).
    void adimBasla(const QString& adim, qint64 toplam = 0);
    // Before the work on one row, `anahtar` its key: remembered for a
    // failure's message, counted, the watcher told now and then, a stop
    // honoured (DevirHatasi "İptal"), a row refused by satirReddedilir
    // failed (DevirHatasi).
    void satir(const QString& anahtar);

    const QString& adim() const { return m_adim; }
    const QString& anahtar() const { return m_anahtar; }
    qint64 yapilan() const { return m_yapilan; }
    qint64 toplam() const { return m_toplam; }

protected:
    // Asked before row `satirNo` (from 1) of step `adim`; true makes that row
    // fail as a database fault would. None is refused here: the seam lets a
    // run be failed at any row of any step without a broken database.
    virtual bool satirReddedilir(const QString& /*adim*/, qint64 /*satirNo*/) const { return false; }

private:
    QString m_adim, m_anahtar;
    qint64 m_yapilan = 0, m_toplam = 0;
};

// One line of the check report: what was compared, for which key, the
// expected value (from the old year's movements) and the one found in the
// new year. Amounts are written as exact decimal text.
struct KontrolSonucu {
    QString kontrol; // e.g. "Cari bakiye", "Stok depo miktarı"
    QString anahtar; // e.g. the account code, "STK1 / 2 / P-01"
    QString beklenen;
    QString bulunan;
    bool tamam() const { return beklenen == bulunan; }
};

// An amount an option changed on purpose (the divisor, "Bakiyesiz Aktar", a
// filter leaving a balance behind ...): listed in the report so the user
// sees what does not match the old year and why.
struct DevirNotu {
    QString adim;
    QString anahtar;
    QString metin;
};

struct DevirRaporu {
    QList<DevirNotu> notlar;
    QList<KontrolSonucu> kontroller;
    // Every check passed (none failing; an empty report passes).
    bool hepsiTamam() const;
    QList<KontrolSonucu> hatalilar() const;
};

// What a step works with.
struct DevirBaglami {
    QSqlDatabase eski; // the year carried from, in its read-only snapshot
    QSqlDatabase yeni; // the year carried into, in the caller's transaction
    QDate devirTarihi; // every opening row is dated with it
    int devirYili = 0; // the new year
    DevirIlerlemesi* ilerleme = nullptr;
    DevirRaporu* rapor = nullptr;

    DevirIlerlemesi& progress() const { return *ilerleme; }
    void not_(const QString& adim, const QString& anahtar, const QString& metin) const;
    void kontrol(const QString& kontrol, const QString& anahtar, const QString& beklenen,
                 const QString& bulunan) const;
    void kontrol(const QString& kontrol, const QString& anahtar, const Decimal& beklenen,
                 const Decimal& bulunan) const;
};

// The context of a carry from `eski` into `yeni`.
DevirBaglami baglam(QSqlDatabase eski, QSqlDatabase yeni, const QDate& devirTarihi, int devirYili,
                    DevirIlerlemesi* ilerleme = nullptr, DevirRaporu* rapor = nullptr);

// One tab's carry into a fresh new year, with the options its tab set.
class DevirAdimi {
public:
    virtual ~DevirAdimi() = default;
    // The tab's caption ("Cari Devir", "Stok Devir" ...), used as the step's
    // name in the progress and in failures.
    virtual QString ad() const = 0;
    // Reference tables the step needs copied whole into the new year before
    // any step runs (template rows win on equal keys), in order.
    virtual QStringList referansTablolari() const { return {}; }
    // Currencies (KUR_BASLIK numbers, never 0) whose rate on the transfer
    // date the step needs in the new year; the run refuses to start, naming
    // them, when one is missing.
    virtual QList<int> gerekenKurlar(const DevirBaglami&) const { return {}; }
    // Writes the step's cards and opening rows into `yeni`.
    virtual void tasi(const DevirBaglami& b) = 0;
    // Compares what `tasi` carried with the old year's movements, adding one
    // KontrolSonucu per compared amount (failing ones make the run fail) and
    // a DevirNotu per amount an option changed on purpose.
    virtual void denetle(const DevirBaglami& b) = 0;
};

// Rows of one table copied from the old year into the new one through one
// prepared insert: the stored, writable columns the two years' tables both
// have (read from the catalogue, computed columns left out), values bound as
// read. `sabitler` gives some columns fixed values instead (totals 0 ...).
class SatirKopyasi {
public:
    SatirKopyasi(const DevirBaglami& b, const QString& tablo,
                 const QList<QPair<QString, QVariant>>& sabitler = {});

    const QStringList& kolonlar() const { return m_kolonlar; }
    // The primary key columns of the table in the new year (may be empty).
    const QStringList& anahtarKolonlari() const { return m_anahtar; }

    // Copies the old year's rows `kosul` selects ("" all; a WHERE body on
    // the table's own columns, with ? bound from `degerler`), one progress
    // row each (keyed by the primary key). `atlaVarsa` skips a row whose key
    // the new year already holds (template seeds, earlier copies) instead of
    // failing. `satirdan` may change the bound values of a row (column name
    // to value) before it is inserted. Returns the rows inserted.
    qint64 kopyala(const QString& kosul = {}, const QVariantList& degerler = {}, bool atlaVarsa = false,
                   const std::function<void(QHash<QString, QVariant>&)>& satirdan = {});

    // Only rows whose `kolon` (a column of the copy) `alinsin` accepts are
    // copied; the others are no rows of the step (no progress, no insert).
    // For a choice the program has already made in memory (a set of keys)
    // where a sub-select would cost a look-up per row. Several may be set.
    void suz(const QString& kolon, std::function<bool(const QVariant&)> alinsin);

    // A whole reference table: every row, keys the new year has skipped.
    static qint64 tabloyuKopyala(const DevirBaglami& b, const QString& tablo);

private:
    const DevirBaglami& m_b;
    QString m_tablo;
    QStringList m_kolonlar;
    QStringList m_anahtar;
    QList<QPair<QString, QVariant>> m_sabitler;
    QList<QPair<int, std::function<bool(const QVariant&)>>> m_suzgecler;
};

// A statement prepared once for many rows (DatabaseError when it cannot be).
QSqlQuery hazirla(const QSqlDatabase& db, const QString& sql);
// Runs a prepared statement with `degerler` bound in order (DatabaseError).
void calistir(QSqlQuery& q, const QVariantList& degerler);

// Moves the generator that gives `tablo` its keys (read from the table's
// before-insert trigger in the catalogue) past the largest key the table
// holds; never down. Nothing when the table draws no key from one.
void ureteciIlerlet(const QSqlDatabase& db, const QString& tablo);
// Moves `generator` up to at least `enAz` (never down). `generator` is a
// name from the program, never typed text.
void ureteciIlerlet(const QSqlDatabase& db, const QString& generator, qint64 enAz);
// The statement of a grid over one table of either year: `kolonlar` of
// `tablo` ("*" every one), `kosul` a WHERE body with ":NAME" values, ordered
// by `sira`, the first `ilk` rows when above 0. Names come from the program
// or the catalogue, never from typed text.
QString tabloSorgusu(const QString& tablo, const QString& kolonlar = QStringLiteral("*"),
                     const QString& sira = {}, const QString& kosul = {}, int ilk = 0);

// A currency's name (KURADI of `db`), its number when it has none.
QString kurAdi(const QSqlDatabase& db, int kurNo);
// The rates of `tarih` named as a sentence's subject, in the singular or
// the plural: "01/01/2027 tarihli USD kuru", "01/01/2027 tarihli USD ve EUR
// kurları"; every refusal of a missing rate says it so.
QString kurlarMetni(const QStringList& adlar, const QDate& tarih);

// The first column of every row `sql` gives, as text.
QStringList ilkSutun(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {});

// Stored, writable column names of `tablo` in `db`'s catalogue, in position
// order (computed columns left out).
QStringList yazilabilirKolonlar(const QSqlDatabase& db, const QString& tablo);
// Primary key column names of `tablo`, in key order.
QStringList birincilAnahtar(const QSqlDatabase& db, const QString& tablo);

} // namespace darvo::yearend
