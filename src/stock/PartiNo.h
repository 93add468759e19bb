#pragma once
// Lot numbers of a stock (STOK_PARTINO_LISTESI): whether a stock is tracked
// by lot, the lot list a document line chooses from, and a new lot. The
// quantity of a lot is the database's, from the movements that carry it.

#include "db/Dataset.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace darvo::stock {

// 1: a receipt (every lot listed; new lots may be defined, empty ones
// deleted); 2: an issue (only lots with stock, no editing).
enum class PartiModu { Giris = 1, Cikis = 2 };

// Whether lines of the stock need a lot (STOK.PARTINO_TAKIP 1); false for an
// empty code.
bool stokPartiLotZorunlumu(const QSqlDatabase& db, const QString& stokKodu);

// What the new-lot dialog proposes and checks.
struct YeniParti {
    QString stokKodu;
    QString partiNo;
    QDate uretimTarihi;        // today
    QDate sonKullanmaTarihi;   // today + 365 days
    static YeniParti oneri(const QString& stokKodu, const QDate& bugun = QDate::currentDate());
    // Why it cannot be saved; empty when it can.
    QString engel() const;
};

class PartiListesi {
public:
    PartiListesi(const QSqlDatabase& db, const QString& stokKodu, PartiModu mod);

    Dataset& liste() { return m_liste; }
    const QString& stokKodu() const { return m_stokKodu; }
    bool duzenlenebilir() const { return m_mod == PartiModu::Giris; }

    // "Kayıt &Sil": why the current lot may not go; empty when it may.
    QString silmeEngeli() const;
    void sil();

    // A new lot is written. The lot number is the choice whether the write
    // succeeded or not: a number the stock has already is refused by the
    // key (the dataset's warning) and chosen all the same.
    QString ekle(const YeniParti& parti);

private:
    QSqlDatabase m_db;
    QString m_stokKodu;
    PartiModu m_mod;
    Dataset m_liste;
};

} // namespace darvo::stock
