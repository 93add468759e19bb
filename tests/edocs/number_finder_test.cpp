// The free e-invoice number search over a table of taken numbers.

#include "edocs/FaturaNumarasiBulma.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace darvo::edocs;

namespace {

QString no(int sira)
{
    return QStringLiteral("ABC2026%1").arg(sira, 9, 10, QLatin1Char('0'));
}

// Numbers 1..alinan are taken; `hataNo` fails when asked.
NumaraSorusu tablo(int alinan, int hataNo = -1)
{
    return [=](const QString& n) {
        const int sira = n.right(9).toInt();
        if (sira == hataNo)
            return NumaraCevabi{NumaraCevabi::Hata, QStringLiteral("Oturum zaman aşımı")};
        return NumaraCevabi{sira <= alinan ? NumaraCevabi::Alinmis : NumaraCevabi::Musait, {}};
    };
}

} // namespace

TEST(NumberFinder, WalksToTheFirstFreeNumberOfTheRun)
{
    const struct {
        const char* ad;
        int baslangic;
        int sormaSayisi;
        int alinan;
        int hataNo;
        std::optional<int> bulunan;
        int sorulan;
        bool hata;
    } durumlar[] = {
        // A free start whose predecessor is taken is itself the answer.
        {"free start, taken predecessor", 6, 3, 5, -1, 6, 2, false},
        // A taken start with a free next number gives the next.
        {"taken start, free next", 5, 3, 5, -1, 6, 2, false},
        {"free start, walks back", 9, 5, 5, -1, 6, 5, false},
        {"free start, gives up going back", 20, 3, 5, -1, std::nullopt, 4, false},
        {"taken start, walks forward", 2, 5, 5, -1, 6, 5, false},
        {"taken start, gives up going forward", 1, 2, 5, -1, std::nullopt, 3, false},
        {"nothing taken: the first number", 3, 5, 0, -1, 1, 3, false},
        // A failed question stops the search; it is not counted as taken.
        {"failure going back", 9, 5, 5, 7, std::nullopt, 3, true},
        {"failure going forward", 2, 5, 5, 4, std::nullopt, 3, true},
        {"failure at the start", 6, 3, 5, 6, std::nullopt, 1, true},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        const NumaraAramaSonucu r = musaitFaturaNumarasiBul(no(c.baslangic), c.sormaSayisi, tablo(c.alinan, c.hataNo));
        EXPECT_EQ(r.bulunan, c.bulunan ? std::optional(no(*c.bulunan)) : std::nullopt);
        EXPECT_EQ(r.sorulan, c.sorulan);
        EXPECT_EQ(r.adimlar.size(), c.sorulan);
        EXPECT_EQ(!r.hata.isEmpty(), c.hata) << r.hata.toStdString();
        if (c.hata) {
            EXPECT_TRUE(aramaMesaji(r).contains(QStringLiteral("Oturum zaman aşımı"))) << aramaMesaji(r).toStdString();
        }
    }
}

TEST(NumberFinder, StartNumberAndMessages)
{
    EXPECT_EQ(baslangicNumarasi(QStringLiteral("AAA"), QStringLiteral("2020"), QStringLiteral("1")),
              QStringLiteral("AAA2020000000001"));
    NumaraAramaSonucu r = musaitFaturaNumarasiBul(QStringLiteral("AA2020000000001"), 3, tablo(0));
    EXPECT_EQ(r.sorulan, 0);
    EXPECT_TRUE(r.hata.contains(QStringLiteral("geçersiz")));

    r = musaitFaturaNumarasiBul(no(6), 3, tablo(5));
    EXPECT_EQ(aramaMesaji(r), QStringLiteral("Müsait Fatura numarası : ABC2026000000006.  2 denemede bulundu"));
    r = musaitFaturaNumarasiBul(no(1), 2, tablo(5));
    EXPECT_EQ(aramaMesaji(r),
              QStringLiteral("Son test edilen numara : ABC2026000000003 Bu deneme sayısında bulamadık müsait numarayı"));
    // The end of the series is said, not wrapped around.
    r = musaitFaturaNumarasiBul(QStringLiteral("ABC2026999999999"), 3, tablo(999999999));
    EXPECT_TRUE(r.hata.contains(QStringLiteral("bitti"))) << r.hata.toStdString();
}
