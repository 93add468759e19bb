#pragma once
// The dispatch-note finders (sales and purchase), without a window: the
// filters as one condition with bound values that the list and its count
// and total share.
//
// The filters:
//   - an account: CARIKOD equal to it;
//   - "Tarih Sınırı Uygula": from the start of the from-date to the end of
//     the to-date, so notes of the to-date at any hour are listed;
//   - number limits: IRSNO compared as text ("A10" lies between "A1" and
//     "A2");
//   - a special code: OZELKOD equal to it (both finders offer the codes of
//     IRSALIYE_OZELKOD);
//   - "İrsaliye Durum ": every note, those not invoiced yet, or the invoiced
//     (FATURALASTIMI 0 or 1).
// A choice hands back the note's key (INDEXNO), never its number: suppliers
// share numbers.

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

namespace darvo::dispatch {

// "Tümü", "Faturalaşmamış", "Faturalaşmış".
enum class FaturaDurumu { Tumu = 0, Faturalasmamis = 1, Faturalasmis = 2 };

struct IrsaliyeListeFiltresi : FisListeFiltresi {
    QString ozelKod; // empty: every code
    FaturaDurumu durum = FaturaDurumu::Tumu;

    // The finders' opening filter on `bugun`: this year up to today.
    static IrsaliyeListeFiltresi varsayilan(const QDate& bugun);
};

struct IrsaliyeListeToplami {
    int sayi = 0;
    Decimal tutar; // GENELTOPLAM summed
};

class IrsaliyeListesi {
public:
    explicit IrsaliyeListesi(Tip tur) : m_tur(tur) { }
    Tip tur() const { return m_tur; }

    // The filter over IRSALIYE aliased I, with its values.
    SqlKosulu kosul(const IrsaliyeListeFiltresi& f) const;
    // Opens `ds` read-only with INDEXNO, TIP, CARIKOD, CARIAD (the account's
    // name), TARIH, IRSNO, OZELKOD, DEPO, GENELTOPLAM, FATURALASTIMI,
    // DURUM ("Faturalaştı" / "Faturalaşmadı") and FATURANO (the invoice's
    // FATNO), newest first.
    void listele(Dataset& ds, const IrsaliyeListeFiltresi& f) const;
    // The count and total of the notes `ds` lists.
    static IrsaliyeListeToplami toplam(const Dataset& ds);

private:
    Tip m_tur;
};

// The special codes of the notes (IRSALIYE_OZELKOD), for the finders and
// the criteria.
QList<QPair<QVariant, QString>> irsaliyeOzelKodlari(const QSqlDatabase& db);

} // namespace darvo::dispatch
