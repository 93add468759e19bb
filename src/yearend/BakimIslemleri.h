#pragma once
// The maintenance runs of the open firm database ("Servis İşlemleri"): what
// the database's own postings should have kept right, put right again.
//
//  - Account repair: blanks removed from account codes (when asked; refused
//    whole when two codes would become one), slip lines whose account
//    movement is missing posted again through the slip's own posting
//    (CARI_BORDRO_SATIR_ISLE), zero opening rows beside a real one of the
//    same account and currency removed, currency-side rows of detail rows
//    that no longer exist removed, then every account's totals and running
//    balances from its movements (CARI_BAKIYE, CARI_BAKIYE_AYRINTI) and its
//    risk from the received cheques and notes still counted in it.
//  - Stock repair: every stock's quantities, warehouse and lot totals from
//    its movements (STOK_BAKIYE).
//  - Invoice check: each invoice against the stock and account movements
//    its lines posted; writes nothing, returns its lines.
//  - Removal of empty cheques and notes (amount 0 or none) that no slip line
//    names.
//  - Generator reset: each key generator moved up to the largest key its
//    table holds, never down; tables, columns and generators looked up in
//    the catalogue.
//
// Each run is one transaction: it commits whole or, on a fault or "İptal",
// changes nothing. Progress and "İptal" go through DevirIlerlemesi.

#include "db/Decimal.h"
#include "yearend/DevirAdimi.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::yearend {

// A key generator and the table column whose keys it gives.
struct ArtirimTanimi {
    QString tablo;
    QString kolon;
    QString uretec;
};

// What the generator reset did to one generator.
struct ArtirimSonucu {
    QString uretec;
    qint64 onceki = 0;  // its value before the run
    qint64 enBuyuk = 0; // the largest key of its table (0 empty)
    qint64 sonraki = 0; // its value after (never below `onceki`)
};

struct CariOnarimSonucu {
    int bosluguSilinen = 0;    // account codes freed of blanks
    int yenidenIslenen = 0;    // slip lines posted again
    int silinenAcilis = 0;     // zero opening rows removed
    int silinenKurlu = 0;      // orphaned currency-side rows removed
    int duzeltilenRisk = 0;    // accounts whose risk changed
};

struct EvrakTemizligiSonucu {
    int senetAlinan = 0, senetVerilen = 0, cekAlinan = 0, cekVerilen = 0;
};

// What a tab of the window lists: the statement and its columns (field,
// caption; decimals for an amount, else -1).
struct BakimListesi {
    QString sql;
    struct Kolon {
        QString alan;
        QString baslik;
        int ondalik = -1;
    };
    QList<Kolon> kolonlar;
};

class BakimIslemleri {
public:
    // The lists of the window's tabs, in tab order: accounts (in the order
    // of their phone numbers), stocks, invoices, banks, employees, received
    // notes, generators.
    static QList<BakimListesi> listeler();

    explicit BakimIslemleri(const QSqlDatabase& db) : m_db(db) {}

    // Account repair. `bosluklar`: remove blanks from account codes first
    // (the "İsim Boşlıklarını Kontrol Et" tick). Throws DevirHatasi naming
    // the codes when two would become one, before anything is written.
    CariOnarimSonucu cariOnar(bool bosluklar, DevirIlerlemesi& ilerleme);

    // Account codes with blanks whose blank-free form another code already
    // has, or that two of them share: "A 1 -> A1 (var)" ... Empty: none.
    QStringList boslukCakismalari() const;

    // Stock repair.
    void stokOnar(DevirIlerlemesi& ilerleme);

    // The invoice check's lines, in invoice order; nothing is written.
    QStringList faturaKontrol(DevirIlerlemesi& ilerleme) const;

    // Removal of received and issued cheques and notes with no amount that
    // no slip line names.
    EvrakTemizligiSonucu bosEvrakSil(DevirIlerlemesi& ilerleme);

    // The generators and their tables as the catalogue has them (pairs
    // whose table, column or generator is missing are left out).
    QList<ArtirimTanimi> artirimlar() const;
    // Moves every generator of artirimlar() up to its table's largest key.
    QList<ArtirimSonucu> artirimlariDuzelt(DevirIlerlemesi& ilerleme);

private:
    QSqlDatabase m_db;
};

} // namespace darvo::yearend
