#pragma once
// A firm for the tests of the card settlement slips: POS and company-card
// accounts with pending card items.

#include "TreasuryFirm.h"

namespace darvo::test {

// POS accounts V1 and V2, company-card account F1 (all booking commissions
// to expense card G1), plain account D1; receipts 11-13 on V1 and 21 on V2,
// company-card charges 31-32 on F1.
class CardSettlementFirm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Banka Komisyon')"));
        for (const char* code : {"V1", "V2"})
            exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, VISAKOMISYON, KOMISYON_GIDER_KODU) "
                                "VALUES (?, 'Pos', 1, 2.5, 'G1')"),
                 {QString::fromLatin1(code)});
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, FIRMA_VIZA, VISA_KARTNO, KOMISYON_GIDER_KODU) "
                            "VALUES ('F1', 'Kart', 1, '4000', 'G1')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('D1', 'Mevduat')"));
        item(1, 11, "V1", "100.00", QDate(2026, 3, 1), "0");
        item(1, 12, "V1", "250.50", QDate(2026, 3, 10), "2.5");
        item(1, 13, "V1", "1234.56", QDate(2026, 4, 10), "2.5");
        item(1, 21, "V2", "80.00", QDate(2026, 3, 1), "0");
        item(2, 31, "F1", "500.00", QDate(2026, 3, 1), "0");
        item(2, 32, "F1", "200.00", QDate(2026, 5, 1), "1.5");
    }

    static const char* items(int kind) { return kind == 1 ? "BANKA_VISA" : "BANKA_FIRMA_VISA"; }
    static const char* settled(int kind) { return kind == 1 ? "TAHSILTARIHI" : "ODEMETARIHI"; }

    void item(int kind, qint64 no, const char* bank, const char* amount, const QDate& due, const char* rate) const
    {
        exec(QStringLiteral("INSERT INTO %1 (INDEXNO, PORTFOYNO, BANKAKODU, DURUMU, CARI, ACIKLAMA, TARIHI, VADE, "
                            "TUTAR, KOMISYON, S_MERKEZI) VALUES (?, ?, ?, 0, 'C1', ?, '2026-02-01', ?, ?, ?, 1)")
                 .arg(QLatin1String(items(kind))),
             {no, no, QString::fromLatin1(bank), QStringLiteral("Kart %1").arg(no), due, QString::fromLatin1(amount),
              QString::fromLatin1(rate)});
    }
};

} // namespace darvo::test
