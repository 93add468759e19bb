#pragma once
// A firm database for the cash, bank and personnel tests: the three kinds of
// account side by side, so one test runs over all of them from a table.

#include "support/FirmTest.h"

#include <QDateTime>

namespace darvo::test {

// One kind of account: its card and movement tables and how a card is made.
struct HesapTablosu {
    const char* name;
    const char* card;      // KASA
    const char* moves;     // KASA_HAREKET
    const char* code;      // KASAKODU
    const char* newCard;   // INSERT of a card, its code bound
};

inline const HesapTablosu kHesaplar[] = {
    {"cash", "KASA", "KASA_HAREKET", "KASAKODU",
     "INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, 'Kasa', 0, 0)"},
    {"bank", "BANKA", "BANKA_HAREKET", "BANKAKODU", "INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES (?, 'Banka')"},
    {"personnel", "PERSONEL", "PERSONEL_HAREKET", "PERSONELKODU",
     "INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, ?, 'Ayşe', 'Işık')"},
};

class TreasuryFirm : public FirmTest {
protected:
    void addCard(const HesapTablosu& t, const QString& code) const { exec(QString::fromLatin1(t.newCard), {code}); }

    // A movement; amounts as decimal text, the direction by them unless
    // given. Returns its key.
    qint64 addMove(const HesapTablosu& t, const QString& code, const QDateTime& when, const char* borc,
                   const char* alacak, int tipi = -1, int islemKodu = 1) const
    {
        if (tipi < 0)
            tipi = QByteArray(borc) == "0" ? 2 : 1;
        QSqlQuery q = run(QStringLiteral("INSERT INTO %1 (%2, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                                         "VALUES (?, ?, ?, ?, ?, ?) RETURNING INDEXNO")
                              .arg(QLatin1String(t.moves), QLatin1String(t.code)),
                          {code, when, islemKodu, tipi, QString::fromLatin1(borc), QString::fromLatin1(alacak)});
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    // "TOPLAMBORC|TOPLAMALACAK|BAKIYE" of the card.
    std::string totals(const HesapTablosu& t, const QString& code) const
    {
        return one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(t.card), QLatin1String(t.code)),
                   {code});
    }
    // The number of movements the card keeps, and the number there are.
    std::string keptCount(const HesapTablosu& t, const QString& code) const
    {
        return one(QStringLiteral("SELECT HAREKET_SAYISI FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(t.card), QLatin1String(t.code)),
                   {code});
    }
    std::string moveCount(const HesapTablosu& t, const QString& code) const
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(t.moves), QLatin1String(t.code)),
                   {code});
    }
    // The same three summed over the movements.
    std::string sums(const HesapTablosu& t, const QString& code) const
    {
        return one(QStringLiteral("SELECT CAST(COALESCE(SUM(BORC), 0) AS NUMERIC(18, 2)), "
                                  "CAST(COALESCE(SUM(ALACAK), 0) AS NUMERIC(18, 2)), "
                                  "CAST(COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), 0) AS NUMERIC(18, 2)) "
                                  "FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(t.moves), QLatin1String(t.code)),
                   {code});
    }
};

inline QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

} // namespace darvo::test
