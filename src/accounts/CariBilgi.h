#pragma once
// The current-account information panel (TF_Cari_Bilgi) without its window:
// one account's card row with its average due dates freshly computed, its
// balance per currency, and the four totals other modules keep for it
// (purchase and sales invoices, received notes and cheques not collected).
//
// Every account shown is recomputed (ORTALAMA_VADE_CARI) before it is read,
// so a second account asked of an open panel shows its own fresh averages;
// an account that does not exist shows nothing. The account code travels
// as a bound value in every statement.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace darvo::accounts {

inline const QString kKayitBulunamadi = QStringLiteral("Kayıt Bulunamadı");

struct CariBilgiToplamlari {
    Decimal alisFaturasi;   // FATURA TIP 1
    Decimal satisFaturasi;  // FATURA TIP 2
    Decimal senet;          // SENETLER_ALINAN not collected
    Decimal cek;            // CEKLER_ALINAN not collected
    bool operator==(const CariBilgiToplamlari&) const = default;
};

class CariBilgi {
public:
    explicit CariBilgi(const QSqlDatabase& db);
    CariBilgi(const CariBilgi&) = delete;
    CariBilgi& operator=(const CariBilgi&) = delete;

    // Recomputes the account's average due dates and reads it: the card
    // (with KURADI, its currency's name) and the balance rows (with KURADI).
    // False, and both emptied, when there is no such account.
    bool goster(const QString& cariKod);
    const QString& cariKod() const { return m_cariKod; }

    // CARI_BASLIK with KURADI; empty when nothing is shown.
    Dataset& kart() { return m_kart; }
    // CARI_HAREKET_AYRINTI_TOPLAM with KURADI, by currency and centre.
    Dataset& bakiyeler() { return m_bakiyeler; }

    static CariBilgiToplamlari toplamlar(const QSqlDatabase& db, const QString& cariKod);

    // The boxes' text: 15 characters, right-aligned, two decimals with
    // thousands separators ("         120.50").
    static QString toplamMetni(const Decimal& tutar);
    // Credit and risk: whole numbers with thousands separators, empty for 0.
    static QString krediMetni(const Decimal& tutar);
    // The days from `bugun` to the average due date, with thousands
    // separators; negative when it is past; empty when there is none.
    static QString gunMetni(const QDateTime& vade, const QDate& bugun);

private:
    QSqlDatabase m_db;
    Dataset m_kart;
    Dataset m_bakiyeler;
    QString m_cariKod;
};

} // namespace darvo::accounts
