#pragma once
// Substitutes for one production run: the recipe's raw materials, overheads
// and products, each with what takes its place in the run being entered.
//
// The substitutes live in the recipe rows' _TMP columns only for the few
// moments the run is written: MuadilliKayit opens a transaction before the
// line is inserted, writes them, lets the insert freeze the run (the line's
// TMP_URETIM 1 tells the database to take them) and empties them again
// before the commit. Another workstation writing the same recipe's
// substitutes waits for that transaction, and a run once posted keeps what
// it froze, whatever anyone edits later.

#include "db/Decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace darvo {

class Dataset;
class Transaction;

struct MuadilSatiri {
    qint64 indexNo = 0;          // the recipe row's key
    QString kod;                 // STOKKODU / GIDERKODU
    QString ad;                  // the stock's or the expense's name
    Decimal miktar;              // MIKTAR / TUTAR
    int depo = 0;                // raw materials and products
    QString birim;               // the stock's unit
    QString yeniKod;             // empty: the row is used as it is
    std::optional<Decimal> yeniMiktar;
    QString yeniAd;

    bool degisik() const { return !yeniKod.isEmpty() || yeniMiktar.has_value(); }
    QString kullanilanKod() const { return yeniKod.isEmpty() ? kod : yeniKod; }
    Decimal kullanilanMiktar() const { return yeniMiktar.value_or(miktar); }
};

struct ReceteMuadilleri {
    QString receteKodu;
    QString receteAdi;
    QList<MuadilSatiri> stoklar;   // raw materials
    QList<MuadilSatiri> giderler;  // overheads
    QList<MuadilSatiri> urunler;   // products
    bool degisik() const;
};

// The recipe's rows as they stand, with no substitute chosen. Empty rows
// (and an empty code) when the recipe is not there.
ReceteMuadilleri receteMuadilleriOku(const QSqlDatabase& db, const QString& receteKodu);

// Writes the substitutes into the recipe rows' _TMP columns (each row's own
// or null), and empties them. Both run on the caller's transaction.
void muadilleriYaz(const QSqlDatabase& db, const ReceteMuadilleri& muadiller);
void muadilleriBosalt(const QSqlDatabase& db, const QString& receteKodu);

// Saves a new production line with the substitutes chosen for it, in one
// transaction with their writing and emptying. Attached to the lines of a
// slip after the document's own checks; set() before the line is posted.
class MuadilliKayit {
public:
    MuadilliKayit(const QSqlDatabase& db, Dataset& satirlar);
    ~MuadilliKayit();

    // The substitutes of the line being entered; cleared when it is saved or
    // dropped.
    void set(ReceteMuadilleri muadiller) { m_bekleyen = std::move(muadiller); }
    void temizle() { m_bekleyen.reset(); }
    const std::optional<ReceteMuadilleri>& bekleyen() const { return m_bekleyen; }

private:
    QSqlDatabase m_db;
    std::optional<ReceteMuadilleri> m_bekleyen;
    std::unique_ptr<Transaction> m_tr;
};

} // namespace darvo
