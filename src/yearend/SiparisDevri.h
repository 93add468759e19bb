#pragma once
// The open orders carried into the new year ("Stok Siparsiş Aktar").
//
// An order line is open while less was delivered of it than was ordered
// (MIKTAR > ONAY); an order goes over with its open lines only, under its
// own key and number, each line keeping what was delivered of it. Fully
// delivered lines stay behind, and so does an order left without an open
// line. The options leave out the orders dated before a day, and the orders
// not yet approved (KABUL 0).
//
// The rows go in under the transaction flag DARVO_DEVIR, which the order
// triggers read: a carried line keeps its ONAY and delivery columns, the
// order keeps its number without locking the series, is not marked as a
// new slip and may belong to an account made passive since. The order's own
// totals and open-line counts are still kept by its lines, so they are those
// of the lines carried. The key generators are moved past the old year's
// highest keys, so a key never names two orders across the years.
//
// Into an existing new year (a re-carry) an order whose key is there
// already is left as it is, with its lines.

#include "yearend/DevirAdimi.h"

#include <optional>

namespace darvo::yearend {

struct SiparisDevriSecenekleri {
    // "Tarihinden sonraki siparişleri Aktar ": only orders of this day or later.
    std::optional<QDate> tarihten;
    // "Onaylanmamış Siparişi aktarma": orders with KABUL 0 stay behind.
    bool onaylanmamislarKalsin = false;
};

class SiparisDevri : public DevirAdimi {
public:
    explicit SiparisDevri(SiparisDevriSecenekleri secenekler = {}) : m_s(std::move(secenekler)) {}

    QString ad() const override;
    void tasi(const DevirBaglami& b) override;
    // Each open line's MIKTAR - ONAY in the new year against the old year's;
    // deliveries made in the new year since are taken back out of its ONAY.
    // Open orders an option left behind are listed as notes.
    void denetle(const DevirBaglami& b) override;

    // Orders and lines written by the last tasi (existing ones skipped).
    qint64 aktarilanSiparis() const { return m_siparis; }
    qint64 aktarilanSatir() const { return m_satir; }

private:
    // The WHERE body on SIPARIS_FIS H choosing the orders the options keep
    // (with its values), and the one choosing those they leave behind.
    QString secim(QVariantList& degerler) const;

    SiparisDevriSecenekleri m_s;
    qint64 m_siparis = 0;
    qint64 m_satir = 0;
};

// Sets DARVO_DEVIR on `yeni`'s transaction for its lifetime: the order
// triggers then write a carried row as it stood in the old year.
class DevirBayragi {
public:
    explicit DevirBayragi(const QSqlDatabase& yeni);
    ~DevirBayragi();
    DevirBayragi(const DevirBayragi&) = delete;
    DevirBayragi& operator=(const DevirBayragi&) = delete;

private:
    QSqlDatabase m_db;
};


} // namespace darvo::yearend
