#pragma once
// The account selection the current-account reports ask for, once: the
// first and last account (code and name boxes kept in step), the four
// special codes, the movement dates, the balance state and the typed
// balance limits. A report lists the boxes it shows; its query adds the
// chosen ones as bound conditions on its account alias through
// CariListesi::kosul:
//
//   kriterler = cariKriterleri(CariKriterKutulari::Kod | CariKriterKutulari::OzelKodlar);
//   ... const CariListeKriteri k = cariKriteri(chosen);
//   SqlKosulu s = CariListesi::kosul(k, "C");   // C.CARIKOD >= ..., C.KOD1 = ...

#include "accounts/CariListesi.h"
#include "report/Criteria.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo {

// The boxes, in the order the windows show them.
namespace CariKriterKutulari {
enum : unsigned {
    Kod = 1,        // "cari": first and last account by code and by name, "<Hepsi>"
    OzelKodlar = 2, // "ozelkod1".."ozelkod4": "Özel Kod 1 :".. over CARI_KOD1..4, "<Seçimsiz>"
    Tarih = 4,      // "tarih": the ticked "Hareket Tarihleri ", 1 January to today
    Bakiye = 8,     // "bakiye": "Bakiye Durum", the options given (Hepsi, debtors, creditors, with a balance)
    Sinir = 16,     // "sinir": "Bakiyesi  :" "den Büyük " / "den Küçük Olanlar ", typed
};
}

// "Bakiye Durum" as the list-and-balance dialog words it; the second dialog
// says "Hepsi", "Borçlu", "Alacaklı", "Bakiyeli".
QStringList bakiyeDurumSecenekleri();

QList<report::Criterion> cariKriterleri(unsigned kutular, const QStringList& bakiyeSecenekleri = bakiyeDurumSecenekleri());
// The chosen values of the boxes cariKriterleri made, as the account list's
// criteria (active and passive accounts alike). The balance limits stay as
// typed: CariListesi::kosul refuses one that is not a number.
CariListeKriteri cariKriteri(const report::Criteria& c);
// The movement dates when ticked: both days whole.
struct CariTarihAraligi {
    bool var = false;
    QDate baslangic, bitis;
};
CariTarihAraligi cariTarihleri(const report::Criteria& c);

// Every account's code (trimmed, as the boxes compare it) and name
// (ADISOYADI) by code, for code and name boxes and the pickers of the
// areas above.
QList<QPair<QString, QString>> cariKodlariVeAdlari(const QSqlDatabase& db);

} // namespace darvo
