#pragma once
// The search under the expense and service/income item pickers
// (TF_Gider_Ara over GIDER_BASLIK, TF_Gelir_Ara over GELIR_BASLIK).
//
// Both list every card when nothing is typed; a typed code or name matches
// the start of the column, both must match when both are typed. Letter case
// is ignored the Turkish way ("ka" finds "KARGO", "i" finds "İlan"): the
// item tables are small, so the prefix is compared under the Turkish
// case-insensitive collation instead of a kept search column. The typed
// text is a bound value. Rows come in code order.
//
// A field holds at most as many characters as its column; the typed text is
// cut to that and the column's start compared over as many characters (code
// points, as the engine counts them: an emoji is one) as the text has.

#include "db/Dataset.h"
#include "accounts/AccountPicks.h"

#include <optional>

#include <QSqlDatabase>
#include <QString>

namespace darvo {

class KalemArama {
public:
    enum class Tur { Gider, Gelir };
    // The lengths of the code and name columns of both tables, in characters.
    static constexpr int KodUzunlugu = 15;
    static constexpr int AdUzunlugu = 30;

    KalemArama(const QSqlDatabase& db, Tur tur);
    KalemArama(const KalemArama&) = delete;
    KalemArama& operator=(const KalemArama&) = delete;

    // Expense: GIDERKODU, GIDERAD, ACIKLAMA; income: GELIRKODU, GELIRAD,
    // KDVGRUP, ACIKLAMA. Open from creation with every card.
    Dataset& liste() { return m_liste; }
    void ara(const QString& kod, const QString& ad);

    // "Tamam": the current row; the expense picker gives code and name, the
    // income picker the code only. None when the list is empty.
    std::optional<ItemChoice> sec() const;

private:
    Tur m_tur;
    Dataset m_liste;
};

} // namespace darvo
