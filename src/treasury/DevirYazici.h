#pragma once
// The opening balance ("Devir") of a cash box, bank account or employee:
// the one movement row the program writes itself (TIPI 0; on a bank account
// ISLEMKODU 0).
//
// Writing replaces every opening row of the account by one row with the
// given date and amounts, in one transaction with bound values: when the new
// row cannot be written the old ones stay. Two zero amounts leave the
// account without an opening row. The database then moves the card's
// totals by the difference.
//
// The card row is shared with every workstation posting to the account; a
// write that meets it held (a lock or update conflict) is tried again whole
// after a short random pause, a few times, before the error goes out.

#include "db/Decimal.h"
#include "treasury/Hesap.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {
class Dataset;
class UserPort;
} // namespace darvo

namespace darvo::treasury {

struct Devir {
    QDate tarih;
    Decimal borc;
    Decimal alacak;
    // The currency and rate the bank opening was entered in; cash and
    // personnel openings do not keep them.
    int paraBirimi = 0;
    Decimal paraKur = Decimal(1);
};

class DevirYazici {
public:
    DevirYazici(QSqlDatabase db, HesapTuru tur) : m_db(std::move(db)), m_tur(tur) {}

    // The account's opening as it stands: the amounts summed over its
    // opening rows, the date of the earliest; nothing when it has none.
    std::optional<Devir> oku(const QString& kod) const;
    // The number of opening rows of the account.
    int satirSayisi(const QString& kod) const;
    // Replaces the account's opening. Throws DatabaseError.
    void yaz(const QString& kod, const Devir& devir) const;
    // The opening of the account card `kart` (its code in `kodAlani`)
    // changed from the card: the change right of `hakKodu`, the question,
    // then the opening written and the card's row read again. False when
    // refused or not confirmed.
    bool karttanYaz(Dataset& kart, const QString& kodAlani, UserPort& port, const QString& hakKodu,
                    const Devir& devir) const;

    static QString devirSorusu() { return QStringLiteral("Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?"); }

    // Runs `work` in a transaction of its own on `db`, again whole when it
    // meets a row another transaction holds. Throws the last DatabaseError.
    static void cakismadaTekrarla(const QSqlDatabase& db, const std::function<void()>& work);

private:
    QSqlDatabase m_db;
    HesapTuru m_tur;
};

} // namespace darvo::treasury
