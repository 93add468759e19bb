#pragma once
// What the carriers of lines between documents share (dispatch notes and
// orders made into invoices, order lines carried into invoices, notes and
// slips): how a carry ended, told once its transaction is over, and the
// account's credit limit held across it.
//
// A carry runs in one transaction that is tried again whole when another
// workstation's write is in the way; nothing is told inside it, so a
// refusal is kept here, the transaction rolled back, and then said.
#include "db/Decimal.h"
#include "invoices/FaturalastirmaOnayi.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

class TasimaSonucu {
public:
    // Starts anew: a transaction tried again.
    void sifirla() { *this = TasimaSonucu{}; }
    // Refused, the texts told in turn; the caller rolls back.
    void reddet(const QStringList& mesajlar);
    bool reddedildi() const { return m_reddedildi; }
    // Written, with `mesaj` told afterwards.
    void uyar(const QString& mesaj) { m_mesajlar << mesaj; }
    // Tells the refusal, or the warnings of a carry written ("Uyarı");
    // true when it was written.
    bool soyle(UserPort& port) const;

private:
    bool m_reddedildi = false;
    QStringList m_mesajlar;
};

// The credit limit of account `cari` across a carry that gives it goods
// (stock::StokFisSatirlari::krediDurumu): made inside the transaction
// before anything is written, it reads the balance; denetle, after the
// lines, refuses a debt the firm does not allow over the limit and warns of
// one it allows.
class KrediSiniri {
public:
    KrediSiniri(const QSqlDatabase& db, const QString& cari);
    // False when refused (the refusal is in `sonuc`).
    bool denetle(TasimaSonucu& sonuc) const;

private:
    QSqlDatabase m_db;
    QString m_cari;
    Decimal m_onceki;
};

// A new invoice other documents are carried into: its kind (1 purchase, 2
// sales), its account, the confirmation it was given, the time it is
// written at and its header's other columns.
struct YeniFatura {
    int tip = 2;
    QString cari;
    FaturaOnayi onay;
    QTime saat;
    QList<QPair<QString, QVariant>> alanlar;
};

// Writes invoice `f` (faturaBasligiEkle) and what `tasi` carries into it,
// given the invoice's key inside the transaction (false refuses, `sonuc`
// saying why), in one transaction tried again whole when another
// workstation's write is in the way; the invoice is complete as written,
// with lines or without. Then tells the refusal or the warnings, and the
// number the invoice really got when its own was taken meanwhile. The new
// invoice's key, or nothing when refused.
std::optional<qint64> yeniFaturayaTasi(const QSqlDatabase& db, const YeniFatura& f,
                                       const std::function<bool(qint64 fatura, TasimaSonucu& sonuc)>& tasi,
                                       UserPort& port);

} // namespace darvo::invoices
