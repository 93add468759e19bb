#pragma once
// Posting a count sheet ("Stok Sayımını Stoğa İşle"): every counted row
// whose last count differs from the quantity listed becomes a line of one
// new other-entry slip (surplus; TIP 3, series "SG") or one new waste slip
// (shortage; TIP 2, series "SZ"), which the database posts to stock
// (schema/0130); the rows never counted are dropped, every other row gets
// its ISLEM and the sheet is locked (ISLENMIS 1).
//
// The run is whole or nothing:
//   1. the change right a203 "D" (the mark is a change of the sheet), then
//      the question;
//   2. before anything is written: every row to post is checked (its stock,
//      unit and warehouse; a row of a sheet without a warehouse posts to the
//      stock's own STOK.DEPO), a foreign currency needs today's rate
//      ("Geçerli Güne Ait Para Kuru Girilmemiş !"), and the lots and serial
//      numbers are asked (a cancelled choice stops the run);
//   3. then one transaction: the sheet is marked first, so a second
//      workstation posting the same sheet is told "Fiş Aktarılmış
//      Değişiklik Yapılamaz" and writes nothing; the uncounted rows go,
//      ISLEM = COALESCE(SAYIM3, SAYIM2, SAYIM1) - MIKTAR; the slips take
//      their keys and numbers from the document machinery (schema/0180),
//      today's date, the note "Stok Sayım <key> Tarih <date time>" and the
//      user's responsibility centre; a slip without lines is never written.
//      A row the database refuses stops the run naming its stock and the
//      reason, with nothing written and the sheet open.

#include "db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

struct SayimAktarimSonucu {
    std::optional<qint64> sairFis;   // the other-entry slip's key, when written
    std::optional<qint64> zaiFis;    // the waste slip's key, when written
    QString sairFisNo, zaiFisNo;
    int satirSayisi = 0;             // slip lines written
};

// The slips' note: "Stok Sayım " + key + " Tarih " + date and time, cut to
// the 40 characters of STOK_ZAI_SARF.ACIKLAMA.
QString sayimFisNotu(qint64 fis, const QDateTime& tarih);

class StokSayimAktarimi {
public:
    StokSayimAktarimi(const QSqlDatabase& db, UserPort& port);

    // Called once per row written, with its number and the number of rows.
    std::function<void(int satir, int toplam)> ilerleme;
    // The day the slips are dated and whose rates are taken; today unless set.
    QDate bugun;

    // Posts sheet `fis`; nothing when the user was refused, said no, left a
    // choice or a row could not be posted (each told).
    std::optional<SayimAktarimSonucu> aktar(qint64 fis);

private:
    QSqlDatabase m_db;
    UserPort& m_port;
};

} // namespace darvo::stock
