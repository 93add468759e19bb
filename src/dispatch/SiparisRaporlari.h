#pragma once
// The order reports, without a window.
//
// "Sipariş Kriter" (TF_Siparis_Kriter) lists orders or their lines under one
// condition with bound values over SIPARIS_FIS (aliased F) and its lines
// (L):
//   1 the orders, by date and number (GENEL SİPARİŞ RAPORU);
//   2 the lines with their delivered and remaining values;
//   3 the lines with their quantities.
// The account range and the header's fields are the order's own (F.CARIKOD,
// F.S_MERKEZI, also where the lines are joined); the account's special codes
// are looked up on its card. "Edilenler" is ONAY >= MIKTAR, so an
// over-delivered line counts as delivered; both date ranges take their days
// whole.
//
// The stock order status reports (TF_Sipari_Kriter_2) write one TEMP row per
// stock with one grouped statement on the connection, then read them back
// with the stock's name, unit and quantity:
//   1 ALAN11/12 purchase ordered/delivered, ALAN13/14 sales ordered/delivered;
//   2 one row per type asked for: ALAN11 the type, ALAN12 ordered, ALAN13
//     delivered, ALAN14 the average unit price in lira (the lines' KDVMATRAHI
//     over their quantity: weighted by quantity, at each line's rate, to 6 places);
//   3 ALAN11 ordered, ALAN12 delivered, ALAN13 the chosen type;
//   4 ALAN11 purchase open, ALAN12 sales open, ALAN13 the stock's quantity,
//     ALAN14 that quantity less the sales open.
// A stock is listed when one of its lines meets the line conditions (the
// warehouse, "Teslim Durumu", the order's centre and personnel, the stock
// card's); its sums take its lines under the order conditions (the
// warehouse, approval, the order's centre and personnel, the dates), 0 when
// none.

#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/ReportSource.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace darvo::dispatch {

enum class SiparisRaporTuru { Liste = 1, Detayli = 2, Miktarsal = 3 };
enum class SiparisDurumRaporTuru { Miktarsal = 1, Finansal = 2, Onayli = 3, Ihtiyac = 4 };

// ---- TF_Siparis_Kriter ----

// The boxes, in the order the window shows them; "Teslim Durumu" for kinds 2
// and 3 only.
QList<report::Criterion> siparisKriterleri(SiparisRaporTuru tur);
// The chosen values as a condition on F (and L for kinds 2 and 3).
SqlKosulu siparisRaporKosulu(const report::Criteria& c, SiparisRaporTuru tur);
// The rows of a kind, by date and number.
// Liste: INDEXNO, TIP, TARIH, SIPARISNO, CARIKOD, CARIAD, ACIKLAMA,
// GENELTOPLAM, DURUM, TESLIM_TARIHI.
// Detayli, Miktarsal: SIPARISNO, TIP, TARIH, CARIKOD, CARIAD, TESLIM_TARIHI
// (the order's), DURUM, STOKKODU, STOKAD, BIRIMADI, FIYAT, MIKTAR, ONAY, KALAN,
// NETFIYAT, KDV, PARAKUR, TESLIM_TURU, TESLIM_BELGENO, HAREKETACIKLAMA.
report::SourcePtr siparisRaporSatirlari(const QSqlDatabase& db, SiparisRaporTuru tur, const report::Criteria& c);

// "Durum" of an order as the report words it: the lists' words
// (siparisDurumMetni: 0 "Bekliyor", 1 "Kısmen", 2 "Tamamlandı"), any other
// value "Diğer <n>".
QString siparisRaporDurumu(const QVariant& durum);

// The message of a kind 1 run that found nothing, and its title.
QString kayitYokMetni();
QString kayitYokBasligi();

// ---- TF_Sipari_Kriter_2 ----

// "Sipariş Tipi" for kinds 2 and 3 (starting on "Satış"), the critical-only
// tick for kind 4.
QList<report::Criterion> siparisDurumKriterleri(SiparisDurumRaporTuru tur);
// Why the chosen values cannot run, empty when they can: kind 3 wants one
// order type. The criterion to put the cursor on is siparisTipiKriteri().
QString siparisDurumEngeli(SiparisDurumRaporTuru tur, const report::Criteria& c);
QString siparisTipiKriteri();
// Empties the connection's TEMP rows and writes the kind's rows with one
// grouped statement. Throws DatabaseError.
void siparisDurumTempDoldur(const QSqlDatabase& db, SiparisDurumRaporTuru tur, const report::Criteria& c);
// The TEMP rows in the order written, with STOKAD, BIRIMADI and STOKMIKTAR
// (the card's quantity) of the stock; for kind 4 with the critical-only tick
// only the rows of ALAN14 <= 0.
report::SourcePtr siparisDurumSatirlari(const QSqlDatabase& db, SiparisDurumRaporTuru tur,
                                        const report::Criteria& c);

} // namespace darvo::dispatch
