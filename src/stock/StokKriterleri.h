#pragma once
// The stock selection the stock reports ask for, once: the code range over
// the stocks (code and name boxes kept in step), the four special codes,
// the group and the manufacturer, the quantity range ("den çok", "den az"),
// the movement dates and the warehouse. A report lists the boxes it shows;
// its query adds the chosen ones as bound conditions on its stock alias:
//
//   kriterler = stokKriterleri(StokKutulari::Kod | StokKutulari::OzelKodlar | StokKutulari::Miktar);
//   ... SqlKosulu s = stokKosulu(chosen, "S");   // S.STOKKODU >= ..., S.MIKTAR >= ...

#include "db/SqlKosulu.h"
#include "report/Criteria.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::stock {

// The boxes, in the order the windows show them.
namespace StokKutulari {
enum : unsigned {
    Kod = 1,          // "stok": "Stok Kod :" / "Stok Adı :", from and to
    OzelKodlar = 2,   // "ozelkod1".."ozelkod4": "Özel Kod 1 :".. over STOK_OZELKOD1..4
    GrupUretici = 4,  // "grup" "Stok Grubu", "uretici" "Üretici Kodu"
    Miktar = 8,       // "miktar": "Stok Miktarı :", "den çok" (starts "1") and "den az"
    Tarih = 16,       // "tarih": the ticked "Hareket Tarihleri ", 1 January to today
    Depo = 32,        // "depo": "Depo :"
};
}

QList<report::Criterion> stokKriterleri(unsigned kutular);
// The stock boxes' filters on the alias's columns (STOKKODU, OZELKOD1..4,
// STOKGURUBU, URETICIKODU and, when `miktarla`, MIKTAR, both ends
// included). The warehouse and the dates are the report's own: they fall on
// different tables.
QList<report::Filter> stokFiltreleri(const QString& takma, bool miktarla = true);
// The chosen stock conditions after those `into` holds. A quantity bound
// that is not a number throws with the text to show.
SqlKosulu stokKosulu(const report::Criteria& c, const QString& takma, bool miktarla = true, SqlKosulu into = {});
// Whether the movement dates ("tarih") are ticked, with both days.
bool tarihSinirli(const report::Criteria& c);
// The chosen warehouse ("depo"), none for every one.
std::optional<int> seciliDepo(const report::Criteria& c);

// Every stock's code and name by code, for code and name boxes.
QList<QPair<QString, QString>> stokKodlariVeAdlari(const QSqlDatabase& db);

} // namespace darvo::stock
