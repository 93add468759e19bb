// The price history of a stock with one account: the 20 newest rows, the
// VAT taken out of invoice prices, the discounts undone for the gross
// price, and no gross price where a discount of 100 leaves nothing.

#include "StockFirm.h"

#include "stock/FiyatGecmisi.h"

namespace darvo::test {
namespace {

class StockPriceHistory : public StockFirm {
protected:
    void row(const QString& when, int islemTuru, const char* fiyat, const char* isk1, const char* isk2,
             const char* cari = "C1")
    {
        exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, ISK1, ISK2, "
                            "CARIKOD, BELGENO) VALUES ('S1', 2, ?, ?, 1, ?, ?, ?, ?, 'B')"),
             {islemTuru, QDateTime::fromString(when, Qt::ISODate), QString::fromLatin1(fiyat),
              QString::fromLatin1(isk1), QString::fromLatin1(isk2), QString::fromLatin1(cari)});
    }
};

TEST_F(StockPriceHistory, TheNewestTwentyWithNetAndGrossPrices)
{
    addStock(QStringLiteral("S1")); // VAT group 4: 20 %
    for (int i = 1; i <= 25; ++i)
        row(QStringLiteral("2026-01-%1T10:00:00").arg(i, 2, 10, QLatin1Char('0')), 2, "10", "0", "0");
    row(QStringLiteral("2026-02-01T10:00:00"), 1, "120", "0", "0");       // invoice: 100 without VAT
    row(QStringLiteral("2026-02-02T10:00:00"), 2, "81", "10", "10");      // gross 67.5 / 0.9 / 0.9
    row(QStringLiteral("2026-02-03T10:00:00"), 2, "50", "100", "0");      // nothing to undo
    row(QStringLiteral("2026-02-04T10:00:00"), 2, "99", "0", "0", "C2");  // another account

    const auto rows = stock::eskiFiyatlar(m_db, QStringLiteral("S1"), QStringLiteral("C1"));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].tarih.date(), QDate(2026, 2, 3));
    EXPECT_FALSE(rows[0].brutFiyat.has_value());
    EXPECT_EQ(rows[1].netFiyat, Decimal(81));
    ASSERT_TRUE(rows[1].brutFiyat.has_value());
    EXPECT_EQ(rows[1].brutFiyat->round(4), Decimal::fromVariant(QStringLiteral("83.3333")));
    EXPECT_EQ(rows[2].netFiyat, Decimal(100));
    EXPECT_EQ(rows[2].islemTuruMetni(), QStringLiteral("Fatura"));
    EXPECT_EQ(rows[2].tipi, QStringLiteral("Çıkış"));
    EXPECT_EQ(rows[19].tarih.date(), QDate(2026, 1, 9));
    EXPECT_EQ(stock::eskiFiyatEngeli(QString()), QStringLiteral("Stok Seçimi Yapınız"));
}

} // namespace
} // namespace darvo::test
