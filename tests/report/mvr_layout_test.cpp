// The text layout file of the dot-matrix prints: the bytes written, the
// bracket rule readers find the positions by, what a reader keeps and what
// it leaves out, the file name and the names of new items.

#include "report/MvrDuzeni.h"

#include <gtest/gtest.h>

namespace darvo::report {
namespace {

MvrOge oge(MvrBant bant, const char* ad, const QString& baslik, int satir, int sutun, int uzunluk)
{
    return MvrOge{bant, QString::fromLatin1(ad), baslik, mvrKonumMetni(satir, sutun, uzunluk), satir, sutun, uzunluk};
}

TEST(MvrLayout, WritesTheFileByteForByteAndReadsItBack)
{
    MvrDuzeni d;
    d.baslikSatir = 12;
    d.detaySatir = 20;
    d.altSatir = 7;
    d.ondalik = 3;
    d.ogeler = {oge(MvrBant::Baslik, "FaturaX_X12122026101530123", QStringLiteral("FATNO"), 3, 10, 12),
                oge(MvrBant::Detay, "StokX_X12122026101531007", QStringLiteral("STOKAD"), 0, 0, 40),
                oge(MvrBant::Alt, "Mesaj12122026101532456", QStringLiteral("Teşekkür ederiz, İyi Günler"), 4, 60, 30)};
    const QByteArray beklenen =
        "12\r\n20\r\n7\r\n#Ondalik#3\r\n"
        "#BB#FaturaX_X12122026101530123$FATNO{Satir [3] - Sutun [10] - Uzunluk[12]}\r\n"
        "#DB#StokX_X12122026101531007$STOKAD{Satir [0] - Sutun [0] - Uzunluk[40]}\r\n"
        "#AB#Mesaj12122026101532456$Te\xfe" "ekk\xfcr ederiz, \xddyi G\xfcnler{Satir [4] - Sutun [60] - Uzunluk[30]}\r\n";
    EXPECT_EQ(mvrYaz(d), beklenen);
    EXPECT_EQ(mvrOku(beklenen), d);

    EXPECT_TRUE(d.ogeler[0].veriMi());
    EXPECT_EQ(d.ogeler[0].tablo(), QStringLiteral("Fatura"));
    EXPECT_FALSE(d.ogeler[2].veriMi());
    EXPECT_EQ(d.ogeler[2].tablo(), QString());

    // A layout without items is its four lines.
    EXPECT_EQ(mvrYaz(MvrDuzeni{}), QByteArray("15\r\n5\r\n5\r\n#Ondalik#2\r\n"));
}

TEST(MvrLayout, HandEditedPositionsAndExtremeRowCountsComeBackAsTheyWere)
{
    const QByteArray veri = "1\r\n99\r\n1\r\n#Ondalik#5\r\n"
                            "#DB#Fatura_HareketX_X1$FIYAT{Satir[0]  -  Sutun [120]  -  Uzunluk [ 14 ]}\r\n"
                            "#AB#Mesaj2${Satir [98] - Sutun [0] - Uzunluk[1]}\r\n";
    const MvrDuzeni d = mvrOku(veri);
    EXPECT_EQ(d.baslikSatir, 1);
    EXPECT_EQ(d.detaySatir, 99);
    EXPECT_EQ(d.ondalik, 5);
    EXPECT_EQ(mvrYaz(d), veri);
    ASSERT_EQ(d.ogeler.size(), 2u);
    EXPECT_EQ(d.ogeler[1].baslik, QString()); // an empty free text stays empty
    EXPECT_EQ(d.ogeler[1].satir, 98);
}

TEST(MvrLayout, PositionsAreFoundByTheirBrackets)
{
    const struct {
        const char* satir;
        std::optional<MvrKonum> beklenen;
    } durumlar[] = {
        {"#BB#FaturaX_X1$FATNO{Satir [3] - Sutun [10] - Uzunluk[12]}", MvrKonum{3, 10, 12}},
        // Edited by hand with other words: still found by the brackets.
        {"#BB#FaturaX_X1$FATNO{Satir [7] - Kolon [2] - Genislik[5]}", MvrKonum{7, 2, 5}},
        // No width: the row and column stand.
        {"#AB#CariX_X1$CARIKOD{Satir [1] - Sutun [4]}", MvrKonum{1, 4, std::nullopt}},
        {"#AB#CariX_X1$CARIKOD{Satir [1] - Sutun [4] - Uzunluk[]}", MvrKonum{1, 4, std::nullopt}},
        // Brackets in free text: the row is the first pair's and the rest
        // follows from there, as every reader finds them.
        {"#AB#Mesaj1$[9] Nolu{Satir [1] - Sutun [4] - Uzunluk[3]}", MvrKonum{9, 1, 4}},
        {"#AB#CariX_X1$CARIKOD{Satir [x] - Sutun [4]}", std::nullopt},
        {"#AB#CariX_X1$CARIKOD{Satir [1]}", std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto k = mvrKonumOku(QString::fromUtf8(d.satir));
        ASSERT_EQ(k.has_value(), d.beklenen.has_value()) << d.satir;
        if (!k)
            continue;
        EXPECT_EQ(k->satir, d.beklenen->satir) << d.satir;
        EXPECT_EQ(k->sutun, d.beklenen->sutun) << d.satir;
        EXPECT_EQ(k->uzunluk, d.beklenen->uzunluk) << d.satir;
    }
}

TEST(MvrLayout, AReaderKeepsTheItemsItCanReadAndNothingElse)
{
    // The decimals after the items, a line of no band, a band line without
    // its caption, one without a column, and a free text with "{" in it.
    const QByteArray veri = "15\r\n5\r\n5\r\n"
                            "#BB#FaturaX_X1$TARIH{Satir [0] - Sutun [100] - Uzunluk[10]}\r\n"
                            "bir not\r\n"
                            "#DB#Fatura_HareketX_X2$MIKTAR{Satir [0] - Sutun [60] - Uzunluk[8]}\r\n"
                            "#BB#FaturaX_X3 FATNO Satir [1] - Sutun [1]\r\n"
                            "#AB#FaturaX_X4$GENELTOPLAM{Satir [2]}\r\n"
                            "#AB#Mesaj5$a{b{Satir [1] - Sutun [2] - Uzunluk[3]}\r\n"
                            "#Ondalik#4\r\n";
    const MvrDuzeni d = mvrOku(veri);
    EXPECT_EQ(d.ondalik, 4);
    EXPECT_EQ(d.atlananSatirlar, (std::vector<int>{7, 8}));
    ASSERT_EQ(d.ogeler.size(), 3u);
    EXPECT_EQ(d.ogeler[0].baslik, QStringLiteral("TARIH"));
    EXPECT_EQ(d.ogeler[0].sutun, 100);
    EXPECT_EQ(d.ogeler[1].bant, MvrBant::Detay);
    EXPECT_EQ(d.ogeler[1].uzunluk, 8);
    // The caption ends at the first "{".
    EXPECT_EQ(d.ogeler[2].baslik, QStringLiteral("a"));
    EXPECT_EQ(d.ogeler[2].konum, QStringLiteral("b{Satir [1] - Sutun [2] - Uzunluk[3]"));

    EXPECT_THROW(mvrOku("15\r\nbes\r\n5\r\n"), MvrHatasi);
    EXPECT_THROW(mvrOku("15\r\n5\r\n"), MvrHatasi);
}

TEST(MvrLayout, FileNamesAndItemNames)
{
    const struct {
        const char* yazilan;
        bool kaydederken;
        const char* beklenen;
    } adlar[] = {
        {"Fatura", true, "Fatura.Mvr"},
        {"Fatura.mvr", true, "Fatura.mvr"},
        {"FATURA.MVR", true, "FATURA.MVR"},
        {"\"/home/a/Dokum\"", true, "/home/a/Dokum.Mvr"},
        {"\"/home/a/Dokum\"", false, "/home/a/Dokum"},
        {"Fatura", false, "Fatura"},
    };
    for (const auto& a : adlar)
        EXPECT_EQ(mvrDosyaAdi(QString::fromLatin1(a.yazilan), a.kaydederken), QString::fromLatin1(a.beklenen))
            << a.yazilan;

    const QDateTime an(QDate(2026, 12, 12), QTime(10, 15, 30, 123));
    EXPECT_EQ(mvrOgeAdi(QStringLiteral("Fatura"), an), QStringLiteral("FaturaX_X12122026101530123"));
    EXPECT_EQ(mvrOgeAdi(QString(), an), QStringLiteral("Mesaj12122026101530123"));
    // Milliseconds without leading zeros.
    EXPECT_EQ(mvrOgeAdi(QStringLiteral("Stok"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 7))),
              QStringLiteral("StokX_X020120260304057"));
}

} // namespace
} // namespace darvo::report
