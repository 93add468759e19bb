#pragma once
// The order lists (sales and purchase), without a window: the filters as
// one condition with bound values that the list and its count and total
// share, the rows newest first read a window at a time, and the words the
// lists show for an order's status, approval and rejection.
//
// The filters:
//   - a customer or supplier: CARIKOD equal to it;
//   - order numbers from and to: SIPARISNO compared as text;
//   - a special code: OZELKOD equal to it (both lists offer the codes of
//     SIPARIS_OZELKOD, Lookup::OrderSpecialCodes);
//   - "Reddedilenler" (RED_EDILDI 1) and "Onaylananlar" (KABUL 1), sales;
//   - the status: DURUM equal to it ("Bekliyor", "Kısmen", "Tamamlandı");
//   - "Tarih Sınırı Uygula": the order date from the start of the from-date
//     to the end of the to-date, so an order stamped at any hour of the last
//     day is listed; the sales list's delivery date likewise.
// A choice hands back the order's key (INDEXNO): a sales and a purchase
// order may share a number.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "dispatch/IrsaliyeTurleri.h"
#include "document/FisListesi.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace darvo::dispatch {

struct SiparisListeFiltresi : FisListeFiltresi {
    QString ozelKod; // empty: every code
    std::optional<int> durum; // DURUM; none: "Hepsi"
    bool reddedilenler = false; // sales only
    bool onaylananlar = false; // sales only
    bool teslimSiniri = false; // sales only: the delivery-date range
    QDate teslimBaslangic;
    QDate teslimBitis;

    // The opening filter on `bugun`: no date limit; the sales list's two
    // ranges from the first day of the year to today, the purchase list's
    // today alone.
    static SiparisListeFiltresi varsayilan(Tip tur, const QDate& bugun);
};

struct SiparisListeToplami {
    int sayi = 0;
    Decimal tutar; // GENELTOPLAM summed; 0 when nothing is listed
};

class SiparisListesi {
public:
    explicit SiparisListesi(Tip tur) : m_tur(tur) { }
    Tip tur() const { return m_tur; }

    // The filter over SIPARIS_FIS aliased S, with its values.
    SqlKosulu kosul(const SiparisListeFiltresi& f) const;
    // Opens `ds` read-only with INDEXNO, TIP, CARIKOD, CARIAD (the account's
    // name), TARIH, TESLIM_TARIHI, SIPNOSAG, SIPARISNO, OZELKOD, DEPO,
    // GENELTOPLAM, DURUM, ACIKLAMA, RED_EDILDI and KABUL, newest first
    // (TARIH, SIPARISNO, then the key, all descending), `pencere` rows at a
    // time through the shared keyset windows (0: every row at once).
    void listele(Dataset& ds, const SiparisListeFiltresi& f, int pencere = 200) const;
    // The number and total of the orders the filter lists: one aggregate.
    SiparisListeToplami toplam(const QSqlDatabase& db, const SiparisListeFiltresi& f) const;

private:
    Tip m_tur;
};

// How the lists word DURUM ("Bekliyor", "Kısmen", "Tamamlandı"), KABUL
// ("Bekliyor", "Onaylandı") and RED_EDILDI ("Bekliyor", "Reddedildi"); any
// other value, null included, is blank.
QString siparisDurumMetni(const QVariant& durum);
QString siparisKabulMetni(const QVariant& kabul);
QString siparisRedMetni(const QVariant& red);

} // namespace darvo::dispatch
