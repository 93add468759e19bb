#pragma once
// Card instalments on a current-account slip ("Çoklu Visa Oluştur " on the
// collection slip, "Çoklu Firma Visa Oluştur " on the payment slip): one
// total paid by card in monthly instalments, each written as a card line
// (ISLEMKODU 5) of the slip, whose posting then makes the pending card item.
//
// The schedule is the shared one (document/TaksitPlani.h): the last
// instalment takes what the rounding left, so the lines add up to the total.
// The transfer is held to the slip's own rules: the add right of the
// current-account slips, every row checked before anything is written, and
// all lines written in one transaction, so a refusal leaves the slip as it
// was.

#include "db/Decimal.h"
#include "document/TaksitPlani.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace darvo {
class UserPort;
}

namespace darvo::accounts {

// The rights code of the collection and payment slips.
inline const QString kCariFisHakKodu = QStringLiteral("a012");
inline const QString kTaksitSayisiSifirMesaji = QStringLiteral("Taksit Sayısı Sıfırdan Büyük Olmalı!... ");
inline const QString kTaksitYokMesaji = QStringLiteral("Önce Taksitleri Oluşturunuz!... ");
inline const QString kTaksitSayisiDegistiMesaji =
    QStringLiteral("Taksit Sayısı Değişti. Taksitleri Yeniden Oluşturunuz!... ");
inline const QString kFisYokMesaji = QStringLiteral("Taksitlerin Yazılacağı Fiş Bulunamadı!... ");

// Where the lines go and what they carry, as the two pickers gave them.
struct KartTaksitHedefi {
    QString kasaKodu;
    QString bankaKodu;  // the card account, written into PORTFOYNO
    QString aciklama;   // its description, cut to the line's 40 characters
};

class KartTaksitleri {
public:
    // Asks the cash account and the card account; empty when either was
    // cancelled.
    using HedefSor = std::function<std::optional<KartTaksitHedefi>()>;

    KartTaksitleri(const QSqlDatabase& db, UserPort& port);

    // The start date the dialog proposes: today plus 30 days.
    static QDate onerilenBaslangic(const QDate& bugun) { return bugun.addDays(30); }

    // "Oluştur ": the schedule from the typed count and total. A count that
    // is no whole number, one below 1 or a total that is no amount is told
    // and builds nothing.
    bool olustur(const QString& adetMetni, const QString& toplamMetni, const QDate& baslangic);
    const std::vector<Taksit>& plan() const { return m_plan; }

    // A row as the grid shows it: "      1", " 33.33", "30/01/2026".
    QStringList hucreler(int satir) const;
    // A cell typed over (column 1 the amount, 2 the date); a text that is no
    // amount or date is told and leaves the row as it was.
    bool hucreDegistir(int satir, int kolon, const QString& metin);

    // The transfer into the slip `hedefBordroIndexNo`: the right, the count
    // and every row are checked first; then `sor` gives the cash and card
    // accounts; then all lines are written together. The number of lines
    // written, 0 when nothing was.
    int aktar(const QString& adetMetni, qint64 hedefBordroIndexNo, const HedefSor& sor);

private:
    bool kontrol(const QString& adetMetni, qint64 hedefBordroIndexNo);
    // The typed count of instalments, at least one; a warning and nothing
    // when it is not a number or below one.
    std::optional<int> taksitSayisi(const QString& adetMetni);

    QSqlDatabase m_db;
    UserPort& m_port;
    std::vector<Taksit> m_plan;
};

} // namespace darvo::accounts
