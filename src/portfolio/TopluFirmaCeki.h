#pragma once
// "Toplu Firma Çeki Oluşturma": a run of the firm's cheques with
// consecutive numbers, each with its line on the payment slip that opened
// the window.
//
// "&Oluştur " builds the rows: the total spread over the count as the
// instalment planner spreads it (the last cheque takes the remainder, so the
// cheques add up to the total), due dates month by month from the first,
// numbers from the first cheque number up. Any cell but the row number may
// be typed over; a text that is no amount or date is refused there.
//
// "Ekleri Aktar (F2)" checks every row before it writes anything (the
// user's right to add to payment slips, the slip, each bank account, cash
// account, amount and cheque number, also against the numbers the firm has
// issued) and then writes every cheque and its line in one transaction:
// either the whole run stands or nothing of it. Line keys are the
// database's.

#include "core/Pickers.h"
#include "db/Decimal.h"
#include "accounts/AccountSlipPicks.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace darvo {
class UserPort;
}

namespace darvo::portfolio {

// The rights code of the payment slip, whose lines the run adds.
inline const QString kTediyeHakKodu = QStringLiteral("a012");
inline const int kTopluCekEnFazla = 99;

struct TopluCekSatiri {
    int sira = 0;
    QString bankaKodu;
    QString cekNo;
    QString kasa;
    Decimal tutar;
    QDate vade;
    QDate kesideTarihi;
    QString aciklama;
    bool operator==(const TopluCekSatiri&) const = default;
};

// What "&Oluştur " builds from.
struct TopluCekGirdisi {
    QString bankaKodu;
    QString aciklama;  // common to every cheque; empty: each its own
    int adet = 1;
    Decimal toplam;
    QDate ilkVade;
    qint64 ilkCekNo = 0;
};

class TopluFirmaCeki {
public:
    // The grid's columns.
    enum Kolon { Sira, Banka, CekNo, Kasa, Tutar, Vade, Keside, Aciklama, KolonSayisi };
    static QStringList basliklar();

    TopluFirmaCeki(const QSqlDatabase& db, FirmChequeBatch::Args args);

    // The first cheque number proposed at `an`: its date and time as
    // yyyymmdd, then hours, minutes and seconds without leading zeros, then 1.
    static qint64 varsayilanIlkCekNo(const QDateTime& an);

    // "&Oluştur ": the rows; refused (with the reason told, the rows as they
    // were) for no bank account, a count outside 1 to 99, a total not above
    // 0 or a first number not above 0.
    bool olustur(UserPort& port, const TopluCekGirdisi& girdi);
    const std::vector<TopluCekSatiri>& satirlar() const { return m_satirlar; }

    // A cell as the grid shows it.
    QString hucre(int satir, int kolon) const;
    // A cell typed over; the reason when refused (the row as it was).
    std::optional<QString> hucreDegistir(int satir, int kolon, const QString& metin);

    // "Ekleri Aktar (F2)": the count of cheques written, 0 when refused. A
    // database error on writing throws with nothing written.
    int aktar(UserPort& port);

private:
    std::optional<QString> satirHatasi(const TopluCekSatiri& s) const;

    QSqlDatabase m_db;
    FirmChequeBatch::Args m_args;
    std::vector<TopluCekSatiri> m_satirlar;
};

} // namespace darvo::portfolio
