#pragma once
// A firm with one account of every kind a cash slip line can name, for the
// tests of the cash receipt and payment slips: cash boxes K1 and K2 (lira),
// KD (dollars), current account C1, bank B1, employee P1 (salary 1000),
// expense card G1, income card S1, and the dollar's rate on 10 March 2026.

#include "TreasuryFirm.h"

#include <QSqlQuery>

namespace darvo::test {

class CashSlipFirm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.4567')"),
             {QDate(2026, 3, 10)});
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K2', 'Şube Kasası', 0, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('KD', 'Döviz Kasası', 0, 1)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Işık Ticaret')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS) "
                            "VALUES (0, 'P1', 'Ayşe', 'Öztürk', 1000)"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD) VALUES ('S1', 'Servis')"));
    }

    // A slip as the form saves it; returns its key.
    qint64 slip(int kind, const QString& series, qint64 number, const QString& box = QStringLiteral("K1"),
                const QDate& date = QDate(2026, 3, 10), const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG, "
                                              "ACIKLAMA, S_MERKEZI) VALUES (?, ?, ?, ?, ?, 'FİŞ NOTU', 3) "
                                              "RETURNING INDEXNO"),
                               {kind, box, QDateTime(date, QTime(0, 0)), series, number});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line; amount as decimal text. Returns its key.
    qint64 line(qint64 slipKey, int kind, const QString& counterpart, const char* amount, int currency = 0,
                const char* rate = nullptr, const QString& text = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO KASA_FISI_HAREKET (LINEINDEX, ISLEMKODU, CARI, ACIKLAMA, VADE, "
                                         "TUTARI, PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                                         "RETURNING INDEXNO"),
                          {slipKey, kind, counterpart, text.isEmpty() ? QVariant() : QVariant(text),
                           QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QString::fromLatin1(amount), currency,
                           rate ? QVariant(QString::fromLatin1(rate)) : QVariant()});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

} // namespace darvo::test
