#pragma once
// A firm with one account of every kind a bank slip line can name, for the
// tests of the bank entry and exit slips: banks B1 and B2, cash box K1, the
// firm's cheque and note portfolio accounts 0003 and 0005 holding the items, current account C1,
// employee P1, expense card G1, and received cheques 101-103 and notes
// 201-202 in the portfolio.

#include "TreasuryFirm.h"

#include <QSqlQuery>

namespace darvo::test {

class BankSlipFirm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) "
                            "VALUES ('B1', 'Ziraat', 'Kızılay', '12345')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) "
                            "VALUES ('B2', 'Garanti', 'Ulus', '999')"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Işık Ticaret')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'P1', 'Ayşe', 'Öztürk')"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
        cheque(101, "100.00", QDate(2026, 4, 9));
        cheque(102, "250.50", QDate(2026, 5, 20));
        cheque(103, "40.00", QDate(2026, 3, 1));
        note(201, "300.00", QDate(2026, 6, 8));
        note(202, "75.25", QDate(2026, 2, 1));
    }

    void cheque(qint64 no, const char* amount, const QDate& due, int status = 0, const QString& bank = {}) const
    {
        exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ACIKLAMA, ALINANKISI, KASA, "
                            "CEKDURUMU, VERILENBANKAKODU) VALUES (?, ?, ?, ?, ?, 'C1', '0003', ?, ?)"),
             {no, QStringLiteral("CK%1").arg(no), QString::fromLatin1(amount), due, QStringLiteral("Çek %1").arg(no),
              status, bank.isEmpty() ? QVariant() : QVariant(bank)});
    }
    void note(qint64 no, const char* amount, const QDate& due, int status = 0, const QString& bank = {}) const
    {
        exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, TUTAR, VADE, ACIKLAMA, ALINANKISI, KASA, "
                            "SENETDURUMU, VERILENBANKAKODU) VALUES (?, ?, ?, ?, 'C1', '0005', ?, ?)"),
             {no, QString::fromLatin1(amount), due, QStringLiteral("Senet %1").arg(no), status,
              bank.isEmpty() ? QVariant() : QVariant(bank)});
    }

    // A slip as the form saves it; returns its key.
    qint64 slip(int kind, const QString& series, qint64 number, const QString& bank = QStringLiteral("B1"),
                const QDate& date = QDate(2026, 3, 10), const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO BANKA_BORDRO (BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG, "
                                              "ACIKLAMA) VALUES (?, ?, ?, ?, ?, 'FİŞ NOTU') RETURNING INDEXNO"),
                               {kind, bank, QDateTime(date, QTime(0, 0)), series, number});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line; the counterpart in PORTFOYNO, or in KASAKODU for a cash line;
    // amount as decimal text. Returns its key.
    qint64 line(qint64 slipKey, int kind, const QString& counterpart, const char* amount,
                const QDate& due = QDate(2026, 4, 1), const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, "
                                              "KASAKODU, VADE, TUTARI, PARABIRIMI, S_MERKEZI) "
                                              "VALUES (?, ?, ?, ?, ?, ?, 0, 2) RETURNING INDEXNO"),
                               {slipKey, kind, kind == 0 ? QVariant() : QVariant(counterpart),
                                kind == 0 ? QVariant(counterpart) : QVariant(), QDateTime(due, QTime(0, 0)),
                                QString::fromLatin1(amount)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

} // namespace darvo::test
