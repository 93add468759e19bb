#pragma once
// A firm for the bulk salary payment slip: lira cash boxes K1 and K2, the
// dollar box KD, employees P1 (salary 1000) and P2 (salary 2500), and the
// movement types 3 "Maaş" and 4 "Prim".

#include "treasury/TreasuryFirm.h"

#include <QDate>
#include <QSqlQuery>

namespace darvo::test {

class BulkSalaryFirm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K2', 'Şube Kasası', 0, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('KD', 'Döviz Kasası', 0, 1)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS) "
                            "VALUES (0, 'P1', 'Ayşe', 'Öztürk', 1000)"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS) "
                            "VALUES (0, 'P2', 'Mehmet', 'Işık', 2500)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (3, 'Maaş') MATCHING (TIP)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (4, 'Prim') MATCHING (TIP)"));
    }

    // A slip as the form saves it; returns its key.
    qint64 slip(const QString& series, qint64 number, const QDate& date = QDate(2026, 3, 10),
                const QString& note = QStringLiteral("MART MAAŞLARI"), const QString& code = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI (FISNOSOL, FISNOSAG, TARIH, ACIKLAMA, OZELKOD) "
                                         "VALUES (?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {series, number, QDateTime(date, QTime(0, 0)), note,
                           code.isEmpty() ? QVariant() : QVariant(code)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line; the amount as decimal text, no box when `box` is empty.
    qint64 line(qint64 slipKey, const QString& employee, const QString& box, const char* amount,
                const QString& text = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI_HAREKET (LINEINDEX, PERSONELKODU, KASAKODU, "
                                         "ISLEMKODU, ACIKLAMA, DONEM, GUN, NETTUTAR) VALUES (?, ?, ?, 3, ?, 3, 30, ?) "
                                         "RETURNING INDEXNO"),
                          {slipKey, employee, box.isEmpty() ? QVariant() : QVariant(box),
                           text.isEmpty() ? QVariant() : QVariant(text), QString::fromLatin1(amount)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

} // namespace darvo::test
