// The lists a new year takes over whole (an account's credit notes, the
// second district list, the warranties) and a stock card's carry price:
// copied by their catalogue columns with their keys, and the new year's own
// next rows numbered above them.

#include "IkiYilTest.h"

namespace darvo::test {
namespace {

using yearend::SatirKopyasi;

class KeptListsCarry : public IkiYilTest {};

TEST_F(KeptListsCarry, WholeListsKeepTheirKeysAndTheNewYearNumbersAboveThem)
{
    // The account the notes belong to exists in both years (its card is
    // carried before the lists).
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01', 'Kuzey Ltd.')"));
    yeniRun(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01', 'Kuzey Ltd.')"));

    exec(QStringLiteral("INSERT INTO CARI_ISTIHBARAT (INDEXNO, CARIKOD, TARIH, KAYNAK, ACIKLAMA) "
                        "VALUES (7, '120.01', DATE '2026-05-04', 'Banka', ?)"),
         {QStringLiteral("Ödemeleri düzenli; \"A\" sınıfı.")});
    exec(QStringLiteral("INSERT INTO CARI_ILCE2 (ILCEID, ILKODU, ILCEADI) VALUES (12, 34, 'Kadıköy')"));
    exec(QStringLiteral("INSERT INTO GARANTI (INDEXNO, STOKKODU, SERINO, CARIKOD, FATURAINDEXNO, BELGENO, BASLANGIC, "
                        "SURE_AY, ACIKLAMA) VALUES (30, 'TV-1', 'SN-0042', '120.01', 915, 'A-0007', "
                        "DATE '2026-06-30', 24, 'Servis: merkez')"));

    std::vector<qint64> copied;
    calistir([&](const yearend::DevirBaglami& b) {
        b.progress().adimBasla(QStringLiteral("Listeler"));
        for (const char* table : {"CARI_ISTIHBARAT", "CARI_ILCE2", "GARANTI"})
            copied.push_back(SatirKopyasi::tabloyuKopyala(b, QString::fromLatin1(table)));
    });
    EXPECT_EQ(copied, (std::vector<qint64>{1, 1, 1}));

    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO, CARIKOD, TARIH, KAYNAK, ACIKLAMA FROM CARI_ISTIHBARAT")),
              (std::vector<std::string>{"7|120.01|2026-05-04|Banka|Ödemeleri düzenli; \"A\" sınıfı."}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT ILCEID, ILKODU, ILCEADI FROM CARI_ILCE2")),
              (std::vector<std::string>{"12|34|Kadıköy"}));
    // The end date goes across as the old year worked it out.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO, STOKKODU, SERINO, CARIKOD, FATURAINDEXNO, BELGENO, BASLANGIC, "
                                      "SURE_AY, BITIS, ACIKLAMA FROM GARANTI")),
              (std::vector<std::string>{"30|TV-1|SN-0042|120.01|915|A-0007|2026-06-30|24|2028-06-30|Servis: merkez"}));

    // Rows the new year writes itself are numbered after the copied ones.
    yeniRun(QStringLiteral("INSERT INTO CARI_ISTIHBARAT (CARIKOD) VALUES ('120.01')"));
    yeniRun(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (34, 'Üsküdar')"));
    yeniRun(QStringLiteral("INSERT INTO GARANTI (STOKKODU, BASLANGIC) VALUES ('TV-2', DATE '2027-01-02')"));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT MAX(INDEXNO) FROM CARI_ISTIHBARAT")), (std::vector<std::string>{"8"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT MAX(ILCEID) FROM CARI_ILCE2")), (std::vector<std::string>{"13"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT MAX(INDEXNO) FROM GARANTI")), (std::vector<std::string>{"31"}));
}

TEST_F(KeptListsCarry, StockCardCarriesItsPriceExactly)
{
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, FIYAT) VALUES ('S1', 'Fiyatlı', ?)"),
         {QStringLiteral("1234567.123457")});
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('S2', 'Fiyatsız')"));
    calistir([&](const yearend::DevirBaglami& b) {
        b.progress().adimBasla(QStringLiteral("Stok"));
        SatirKopyasi(b, QStringLiteral("STOK")).kopyala();
    });
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT STOKKODU, FIYAT FROM STOK ORDER BY STOKKODU")),
              (std::vector<std::string>{"S1|1234567.123457", "S2|<null>"}));
}

} // namespace
} // namespace darvo::test
