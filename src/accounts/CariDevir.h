#pragma once
// The opening balance of a current account ("Cari Devir Bilgileri"): the
// opening rows of CARI_HAREKET_AYRINTI (TIPI 0, ISLEMKODU 0), at most one per
// account, currency and responsibility centre. The database turns them into
// the general movement, totals and balances.
//
// Collection slips are matched against the account's invoices and stock
// slips; the match is undone before the opening rows change and redone
// after. Undoing, writing and redoing run in one transaction: an error
// anywhere leaves the rows and the matching as they were. The matching
// belongs to the collection slips, which install it (setEslestirme); until
// they do, an account has no slips to match and nothing is undone.
//
// Which rows a change replaces: those of the account and currency whose
// centre is the chosen one or empty (a row without a centre counts for every
// centre). With no centre chosen, only the rows without one; the row is then
// written without a centre. One such row is updated, none gets a new row,
// two or more are replaced by one.

#include "db/Decimal.h"

#include <QDate>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace darvo {

struct CariDevirBilgisi {
    QString cariKod;
    QDate tarih; // "Devir Tarihi :"
    QDate vade;  // "Devir Vade Tarihi :"
    Decimal alacak, borc; // in the chosen currency
    int paraBirimi = 0;
    Decimal paraKur = Decimal(1);
    QString aciklama = QStringLiteral("Devir Hareketi");
    std::optional<int> sMerkezi;
    // The same amounts in the firm's currency, when the caller knows them (a
    // balance carried from the year before, summed from its movements): kept
    // as given, so neither side is worked out from the rate and no kuruş of
    // the residue is lost. Unset: the database works it out from the rate.
    std::optional<Decimal> tlBorc, tlAlacak;
    // Replaces every opening row of the account, whatever its currency and
    // centre (a balance carried as a whole), instead of the rows described
    // above.
    bool hepsiniDegistir = false;
};

// What the collection slips do around a change: undo and redo the matching
// of the account's slips, on the connection given (inside the change's
// transaction).
struct CariDevirEslestirme {
    std::function<void(const QSqlDatabase&, const QString& cariKod)> coz;
    std::function<void(const QSqlDatabase&, const QString& cariKod)> yenidenEslestir;
};

class CariDevir {
public:
    // The dialog's starting values: both dates 1 January of `yil`, the card's
    // currency at that day's rate (1 when the day has none or for the
    // lira), the user's centre.
    static CariDevirBilgisi varsayilan(const QSqlDatabase& db, const QString& cariKod, int yil,
                                       std::optional<int> kullaniciMerkezi);
    // The rate of a currency on a day; none when the day has no rate. The
    // lira is 1.
    static std::optional<Decimal> gununKuru(const QSqlDatabase& db, int paraBirimi, const QDate& tarih);
    // Why the values cannot be written, in Turkish; empty when they can.
    static QString kontrol(const CariDevirBilgisi& b);
    // Writes the opening row as described above, in one transaction.
    // Throws DatabaseError (nothing changed) on any failure.
    static void degistir(const QSqlDatabase& db, CariDevirBilgisi b);
    // The same change inside the transaction the caller holds on `db` (the
    // year-end carry writes every account's opening in one); the caller
    // commits or rolls back.
    static void yaz(const QSqlDatabase& db, CariDevirBilgisi b);
    // The statement that finds the opening rows a change of `b` replaces,
    // and its values.
    static QPair<QString, QVariantList> degisenSatirlar(const CariDevirBilgisi& b);

    static void setEslestirme(CariDevirEslestirme e);
    static const CariDevirEslestirme& eslestirme();
};

} // namespace darvo
