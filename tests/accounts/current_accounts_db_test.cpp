// The current-account rules that live in the database: the named refusals,
// the totals the triggers keep and the running balances the views compute,
// the per-currency detail, the average due dates, the exact currency
// arithmetic, and the one set of provinces behind both names.

#include "AccountsFirm.h"

#include <QDate>
#include <QDateTime>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

const char* const CariVar = "Bu Cari Kod Önceden Kullanılmış ! Cari Kodu Değiştirin.";
const char* const CariSilinemez = "Cari Hareket Görmüş Silinemez !";
const char* const CariDegistirilemez = "Cari Hareket Görmüş, Değiştirilemez !";
const char* const CariPasif = "Bu Cari Pasif Durumda İşlem Yapılamaz !";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class CariDb : public AccountsFirm {};

// ---------------------------------------------------------------- refusals

TEST_F(CariDb, NamedRefusalsFollowTheMovements)
{
    addAccount(QStringLiteral("K001"));
    addAccount(QStringLiteral("K002"));

    // A duplicate code, new or by renaming.
    EXPECT_TRUE(contains(failure(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('K001', 'x')")), CariVar));
    EXPECT_TRUE(contains(failure(QStringLiteral("UPDATE CARI_BASLIK SET CARIKOD = 'K002' WHERE CARIKOD = 'K001'")), CariVar));

    // Without movements an account may be renamed, revalued and deleted.
    EXPECT_EQ(failure(QStringLiteral("UPDATE CARI_BASLIK SET CARIKOD = 'K003' WHERE CARIKOD = 'K002'")), "");
    EXPECT_EQ(failure(QStringLiteral("UPDATE CARI_BASLIK SET PARABIRIMI = 0 WHERE CARIKOD = 'K003'")), "");
    EXPECT_EQ(failure(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'K003'")), "");

    // With one, neither code nor currency changes, and it stays.
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-03-01T10:00:00"), "10", "0");
    EXPECT_TRUE(contains(failure(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'K001'")), CariSilinemez));
    EXPECT_TRUE(contains(failure(QStringLiteral("UPDATE CARI_BASLIK SET CARIKOD = 'K009' WHERE CARIKOD = 'K001'")), CariDegistirilemez));
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    EXPECT_TRUE(contains(failure(QStringLiteral("UPDATE CARI_BASLIK SET PARABIRIMI = 1 WHERE CARIKOD = 'K001'")), CariDegistirilemez));
    // Other fields of such an account change freely.
    EXPECT_EQ(failure(QStringLiteral("UPDATE CARI_BASLIK SET FIRMAUNVANI1 = 'Yeni' WHERE CARIKOD = 'K001'")), "");

    // A detail row alone counts as a movement as well.
    addAccount(QStringLiteral("K004"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                        "VALUES ('K004', '2025-03-01', 1, 2, 5)"));
    EXPECT_TRUE(contains(failure(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'K004'")), CariSilinemez));
}

TEST_F(CariDb, PassiveAccountTakesNoDocumentButItsOpeningBalance)
{
    addAccount(QStringLiteral("P001"));
    addAccount(QStringLiteral("A001"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE CARIKOD = 'P001'"));

    EXPECT_TRUE(contains(failure(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC) "
                                                "VALUES ('P001', '2025-01-02', 1, 10)")), CariPasif));
    EXPECT_TRUE(contains(failure(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                                                "VALUES ('P001', '2025-01-02', 4, 1, 10)")), CariPasif));
    // Moving another account's movement onto it is filing a document for it.
    addMovement(QStringLiteral("A001"), QStringLiteral("2025-01-02T00:00:00"), "10", "0");
    EXPECT_TRUE(contains(failure(QStringLiteral("UPDATE CARI_HAREKET SET CARIKOD = 'P001' WHERE CARIKOD = 'A001'")), CariPasif));

    // The balance brought in is not a document.
    EXPECT_EQ(failure(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                                     "VALUES ('P001', '2025-01-01', 0, 0, 7.5)")), "");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'P001'")), "7.50");
    // Nor is a movement for no account at all accepted.
    EXPECT_FALSE(failure(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC) "
                                        "VALUES ('YOK', '2025-01-02', 1, 10)")).empty());
}

// ------------------------------------------------------ totals and balances

// Running balances follow the card's order (date, document number, number)
// whatever order the rows came in, and stay right when rows move or go:
// the view computes them when read.
TEST_F(CariDb, TotalsAndRunningBalancesFollowEveryChange)
{
    addAccount(QStringLiteral("K001"));
    addAccount(QStringLiteral("K002"));
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-10T00:00:00"), "100.10", "0", QStringLiteral("F2"));
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-05T00:00:00"), "0", "30.05", QStringLiteral("T1"));
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-10T00:00:00"), "20", "0", QStringLiteral("F1"));
    addMovement(QStringLiteral("K002"), QStringLiteral("2025-01-07T00:00:00"), "5", "0");
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-01T00:00:00"), "0.95", "0", QStringLiteral("A0"));

    const QString running = QStringLiteral(
        "SELECT DOSYANO, BAKIYE FROM VW_CARI_HAREKET WHERE CARIKOD = 'K001' ORDER BY CARIKOD, TARIHSAAT, DOSYANO, INDEXNO");
    const QString card = QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?");
    EXPECT_EQ(rows(running), (std::vector<std::string>{"A0|0.95", "T1|-29.10", "F1|-9.10", "F2|91.00"}));
    EXPECT_EQ(one(card, {QStringLiteral("K001")}), "121.05|30.05|91.00");

    // A back-dated change of amount and date.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BORC = 1, TARIHSAAT = '2025-01-20' WHERE DOSYANO = 'A0'"));
    EXPECT_EQ(rows(running), (std::vector<std::string>{"T1|-30.05", "F1|-10.05", "F2|90.05", "A0|91.05"}));
    // Moved to another account: both cards and both sets of balances.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET CARIKOD = 'K002' WHERE DOSYANO = 'F1'"));
    EXPECT_EQ(rows(running), (std::vector<std::string>{"T1|-30.05", "F2|70.05", "A0|71.05"}));
    EXPECT_EQ(one(card, {QStringLiteral("K002")}), "25.00|0.00|25.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE FROM VW_CARI_HAREKET WHERE CARIKOD = 'K002' ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"5.00", "25.00"}));
    // Deleted.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE DOSYANO = 'T1'"));
    EXPECT_EQ(rows(running), (std::vector<std::string>{"F2|100.10", "A0|101.10"}));
    EXPECT_EQ(one(card, {QStringLiteral("K001")}), "101.10|0.00|101.10");
}

TEST_F(CariDb, CardTotalsBelongToTheDatabase)
{
    addAccount(QStringLiteral("K001"));
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-02-01T00:00:00"), "40", "0");
    exec(QStringLiteral("UPDATE CARI_BASLIK SET TOPLAMBORC = 1, BAKIYE = 999, ORTGUN = 5, FIRMAUNVANI2 = 'x' "
                        "WHERE CARIKOD = 'K001'"));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC, BAKIYE, ORTGUN, ADISOYADI FROM CARI_BASLIK")), "40.00|40.00|<null>|Deneme x");
}

// Totals typed on a new card are its opening balance: an opening row, and
// the totals come back through it.
TEST_F(CariDb, TotalsTypedOnANewCardBecomeItsOpeningRow)
{
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2025"));
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, TOPLAMBORC, TOPLAMALACAK) VALUES ('K001', 'a', 150.25, 50)"));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM CARI_BASLIK")), "150.25|50.00|100.25");
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, TIPI, TARIHSAAT, BORC, ALACAK, BAKIYE FROM VW_CARI_HAREKET")),
              (std::vector<std::string>{"0|0|2025-01-01T00:00:00.000|150.25|50.00|100.25"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE TIPI = 0 AND ISLEMKODU = 0")), "1");

    // The opening row's general movement follows it and goes with it.
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET BORC = 10, ALACAK = 0"));
    EXPECT_EQ(one(QStringLiteral("SELECT BORC, BAKIYE FROM VW_CARI_HAREKET")), "10.00|10.00");
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK")), "0.00");
}

// CARI_BAKIYE rebuilds the totals the triggers keep and brings the stored
// running balances to the computed ones, for one account or all.
TEST_F(CariDb, CariBakiyeRepairsWhatWasLeftOff)
{
    addAccount(QStringLiteral("K001"));
    addAccount(QStringLiteral("K002"));
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-01T00:00:00"), "10", "0");
    addMovement(QStringLiteral("K001"), QStringLiteral("2025-01-02T00:00:00"), "0", "4");
    addMovement(QStringLiteral("K002"), QStringLiteral("2025-01-03T00:00:00"), "7", "0");
    const auto good = rows(QStringLiteral("SELECT CARIKOD, INDEXNO, BAKIYE FROM VW_CARI_HAREKET ORDER BY INDEXNO"));

    // Running balances written over directly, and a card's totals as a
    // restore with the triggers off would leave them.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BAKIYE = 0"));
    exec(QStringLiteral("ALTER TRIGGER CARI_HAREKET_AIUD INACTIVE"));
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE CARIKOD = 'K002'"));
    exec(QStringLiteral("ALTER TRIGGER CARI_HAREKET_AIUD ACTIVE"));

    exec(QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE('K001')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE FROM CARI_HAREKET WHERE CARIKOD = 'K001' ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"10.00", "6.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'K002'")), "7.00");

    exec(QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE('')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM CARI_BASLIK ORDER BY CARIKOD")),
              (std::vector<std::string>{"K001|10.00|4.00|6.00", "K002|0.00|0.00|0.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, INDEXNO, BAKIYE FROM CARI_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{good[0], good[1]}));
}

// ------------------------------------------------------ several currencies

class CariDoviz : public CariDb {
protected:
    void SetUp() override
    {
        CariDb::SetUp();
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EUR')"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2025-01-01', 1, 30.5)"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2025-02-01', 1, 31.25)"));
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2025-01-15', 2, 33.1)"));
    }
    void detail(const QString& code, const char* when, int currency, const char* column, const char* amount,
                const QVariant& rate = {}, int centre = 0, const char* doc = "") const
    {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, PARAKUR, %1, S_MERKEZI, DOSYANO) "
                            "VALUES (?, ?, 1, 2, ?, ?, ?, ?, ?)").arg(QLatin1String(column)),
             {code, QString::fromLatin1(when), currency, rate, QString::fromLatin1(amount),
              centre ? QVariant(centre) : QVariant(), QString::fromLatin1(doc)});
    }
};

TEST_F(CariDoviz, DetailRowsKeepBothCurrenciesAndTheirBalances)
{
    addAccount(QStringLiteral("D001"));
    detail(QStringLiteral("D001"), "2025-01-01", 1, "KBORC", "1000");            // USD at the day's 30.5
    detail(QStringLiteral("D001"), "2025-01-15", 0, "BORC", "200");              // lira
    detail(QStringLiteral("D001"), "2025-01-15", 2, "BORC", "331", QStringLiteral("33.1")); // EUR 10
    detail(QStringLiteral("D001"), "2025-02-01", 1, "KALACAK", "100");           // USD at 31.25
    detail(QStringLiteral("D001"), "2025-02-02", 1, "KBORC", "10", QStringLiteral("31.3"), 3);

    EXPECT_EQ(rows(QStringLiteral("SELECT H.PARABIRIMI, H.PARAKUR, H.BORC, H.ALACAK, H.KBORC, H.KALACAK, V.BAKIYE, V.KALANBAKIYE "
                                  "FROM VW_CARI_HAREKET_AYRINTI V JOIN CARI_HAREKET_AYRINTI H ON H.INDEXNO = V.SIRANO "
                                  "WHERE V.CARIKOD = 'D001' ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO")),
              (std::vector<std::string>{
                  "1|30.50000000|30500.00|0.00|1000.00|0.00|30500.00|1000.00",
                  "0|1.00000000|200.00|0.00|200.00|0.00|30700.00|200.00",
                  "2|33.10000000|331.00|0.00|10.00|0.00|31031.00|10.00",
                  "1|31.25000000|0.00|3125.00|0.00|100.00|27906.00|900.00",
                  "1|31.30000000|313.00|0.00|10.00|0.00|28219.00|910.00"}));

    // Per currency and centre; the average rate weighs the rows by amount.
    const auto totals = QStringLiteral("SELECT PARABIRIMI, S_MERKEZI, BORC, ALACAK, BAKIYE, ORT_KUR "
                                       "FROM CARI_HAREKET_AYRINTI_TOPLAM ORDER BY PARABIRIMI, S_MERKEZI");
    const std::vector<std::string> expected{"0|0|200.00|0.00|200.00|1.00000000",
                                            "1|0|1000.00|100.00|900.00|30.56818182",
                                            "1|3|10.00|0.00|10.00|31.30000000",
                                            "2|0|10.00|0.00|10.00|33.10000000"};
    EXPECT_EQ(rows(totals), expected);
    // The procedure rebuilds the same from the rows, and brings the stored
    // running balances to the computed ones.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI_TOPLAM"));
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET BAKIYE = 0, KBAKIYE = 0"));
    exec(QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE_AYRINTI('D001')"));
    EXPECT_EQ(rows(totals), expected);
    EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE, KBAKIYE FROM CARI_HAREKET_AYRINTI ORDER BY CARIKOD, TARIHSAAT, DOSYANO, INDEXNO")),
              (std::vector<std::string>{"30500.00|1000.00", "30700.00|200.00", "31031.00|10.00",
                                        "27906.00|900.00", "28219.00|910.00"}));

    // A changed amount carries its other side along unless both are given.
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET KALACAK = 200 WHERE TARIHSAAT = '2025-02-01'"));
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK, KALANBAKIYE FROM VW_CARI_HAREKET_AYRINTI "
                                 "WHERE CARIKOD = 'D001' AND TARIHSAAT = '2025-02-01'")),
              "6250.00|800.00");
}

TEST_F(CariDoviz, RowsInTheAccountsCurrencyMirrorTheDetail)
{
    addAccount(QStringLiteral("U001"), QStringLiteral("Dolar"), 1);
    detail(QStringLiteral("U001"), "2025-01-01", 1, "KBORC", "1000");   // its own currency: as it is
    detail(QStringLiteral("U001"), "2025-02-01", 0, "BORC", "625");     // lira at that day's 31.25
    // EUR on a day without a dollar rate cannot be valued in dollars.
    EXPECT_TRUE(contains(failure(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, KALACAK) "
                                                "VALUES ('U001', '2025-01-15', 1, 1, 2, 100)")),
                         "Geçerli Güne Ait Para Kuru Girilmemiş !"));

    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2025-01-15', 1, 33.1)"));
    detail(QStringLiteral("U001"), "2025-01-15", 2, "KALACAK", "100");  // lira 3310 = USD 100
    EXPECT_EQ(rows(QStringLiteral("SELECT TARIHSAAT, BORC, ALACAK, BAKIYE FROM VW_CARI_HAREKET_KURLU "
                                  "WHERE CARIKOD = 'U001' ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"2025-01-01T00:00:00.000|1000.00|0.00|1000.00",
                                        "2025-01-15T00:00:00.000|0.00|100.00|900.00",
                                        "2025-02-01T00:00:00.000|20.00|0.00|920.00"}));
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI WHERE PARABIRIMI = 2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE FROM VW_CARI_HAREKET_KURLU WHERE CARIKOD = 'U001' ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"1000.00", "1020.00"}));
}

// Amount x rate and amount / rate to the kuruş, half away from zero, beyond
// where the engine's own decimal arithmetic overflows or drops digits.
TEST_F(CariDb, CurrencyArithmeticIsExact)
{
    struct Case {
        const char* fn;
        const char* amount;
        const char* rate;
        const char* expected;
    };
    const Case cases[] = {
        {"TUTAR_CARP_KUR", "0.50", "1.01", "0.51"},            // 0.505: a double gives 0.50
        {"TUTAR_CARP_KUR", "-0.50", "1.01", "-0.51"},
        {"TUTAR_CARP_KUR", "1234567890.12", "30.12345678", "37189452480.01"},
        {"TUTAR_CARP_KUR", "99999999999.99", "0.00000001", "1000.00"},
        {"TUTAR_BOL_KUR", "1234567890.12", "30.12345678", "40983606.20"},
        {"TUTAR_BOL_KUR", "0.01", "2", "0.01"},                // 0.005 rounds away from zero
        {"TUTAR_BOL_KUR", "-0.01", "2", "-0.01"},
        {"TUTAR_BOL_KUR", "3310", "33.1", "100.00"},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("SELECT %1(CAST(? AS NUMERIC(18,2)), CAST(? AS NUMERIC(18,8))) FROM RDB$DATABASE")
                                .arg(QLatin1String(c.fn));
        EXPECT_EQ(one(sql, {QString::fromLatin1(c.amount), QString::fromLatin1(c.rate)}), c.expected)
            << c.fn << "(" << c.amount << ", " << c.rate << ")";
    }
}

// ------------------------------------------------------- average due dates

TEST_F(CariDb, AverageDueDatesWeighByAmount)
{
    addAccount(QStringLiteral("V001"));
    auto due = [&](const char* when, const char* vade, const char* debit, const char* credit) {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, BORC, ALACAK) "
                            "VALUES ('V001', ?, ?, 1, ?, ?)"),
             {QString::fromLatin1(when), vade ? QVariant(QString::fromLatin1(vade)) : QVariant(),
              QString::fromLatin1(debit), QString::fromLatin1(credit)});
    };
    due("2025-01-01", "2025-01-11", "100", "0");  // due on day 10 from the first
    due("2025-01-01", "2025-01-31", "300", "0");  // due on day 30
    due("2025-01-21", nullptr, "0", "100");       // a credit without due date: its own day 20
    exec(QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI('V001')"));
    // Debits: (100*10 + 300*30)/400 = 25; credits: 20; balance: (10000-2000)/300 = 26.67 -> 27;
    // terms of the balance: (100*10 + 300*30 - 100*0)/300 = 33.33 -> 33; open debt after the
    // credit paid the earliest debit: 300 due on day 30, with a term of 30 days.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ORTVADE_BORC AS DATE), CAST(ORTVADE_ALACAK AS DATE), CAST(ORTVADE AS DATE), "
                                 "ORTGUN, CAST(BORC_ORTVADE AS DATE), BORC_ORTGUN FROM CARI_BASLIK")),
              "2025-01-26|2025-01-21|2025-01-28|33|2025-01-31|30");

    // Credits covering every debit leave no open debt; a zero balance has no due date.
    due("2025-02-01", nullptr, "0", "300");
    exec(QStringLiteral("EXECUTE PROCEDURE ORTALAMA_VADE_CARI_RUN"));
    EXPECT_EQ(one(QStringLiteral("SELECT ORTVADE, ORTGUN, BORC_ORTVADE, BORC_ORTGUN FROM CARI_BASLIK")),
              "<null>|<null>|<null>|<null>");
}

// --------------------------------------------------- provinces and offices

TEST_F(CariDb, ProvincesAreOneSetUnderBothNames)
{
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MIN(ILKODU), MAX(ILKODU) FROM CARI_ILX")), "81|1|81");
    EXPECT_EQ(one(QStringLiteral("SELECT ILADI FROM CARI_ILX WHERE ILKODU = 35")), "İzmir");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCEX X JOIN CARI_ILCE D ON D.ILCEID = X.ILCEID")),
              one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCE")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCE WHERE ILKODU = 6 AND ILCEADI = 'Çankaya'")), "1");

    // The editor adds through CARI_IL with a drawn number; the card sees it.
    exec(QStringLiteral("INSERT INTO CARI_IL (ILADI) VALUES ('Yeni İl')"));
    EXPECT_EQ(one(QStringLiteral("SELECT ILKODU FROM CARI_ILX WHERE ILADI = 'Yeni İl'")), "82");
    exec(QStringLiteral("INSERT INTO CARI_ILCEX (ILKODU, ILCEADI) VALUES (82, 'Merkez')"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCE WHERE ILKODU = 82")), "1");
    // Writing a province again through the other name updates it.
    exec(QStringLiteral("INSERT INTO CARI_ILX (ILKODU, ILADI) VALUES (82, 'Başka İl')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ILADI FROM CARI_IL WHERE ILKODU = 82")), (std::vector<std::string>{"Başka İl"}));

    // Tax offices likewise.
    exec(QStringLiteral("INSERT INTO CARI_VERGI_DAIRESIX (VERGI_DAIRESI_ADI) VALUES ('Kadıköy')"));
    EXPECT_EQ(one(QStringLiteral("SELECT CARI_VERGI_DAIRESI_ID, VERGI_DAIRESI_ADI FROM CARI_VERGI_DAIRESI")), "1|Kadıköy");

    // The card takes the names of its province and district, and drops a
    // district that is not in its province.
    const std::string izmirDistrict = one(QStringLiteral("SELECT MIN(ILCEID) FROM CARI_ILCE WHERE ILKODU = 35"));
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISIL, ISILCEID, EVIL) VALUES ('K1', 'a', 35, ?, 82)"),
         {QString::fromStdString(izmirDistrict)});
    EXPECT_EQ(one(QStringLiteral("SELECT ISILGOS, EVILGOS, ISILCEID, ISILCE = (SELECT ILCEADI FROM CARI_ILCE WHERE ILCEID = ?) "
                                 "FROM CARI_BASLIK"), {QString::fromStdString(izmirDistrict)}),
              "İzmir|Başka İl|" + izmirDistrict + "|true");
    exec(QStringLiteral("UPDATE CARI_IL SET ILADI = 'Son İl' WHERE ILKODU = 82"));
    exec(QStringLiteral("UPDATE CARI_BASLIK SET ISIL = 6"));
    EXPECT_EQ(one(QStringLiteral("SELECT ISILGOS, EVILGOS, ISILCEID FROM CARI_BASLIK")), "Ankara|Son İl|<null>");
}

TEST_F(CariDb, ViewsNameTheRowsForThePrints)
{
    addAccount(QStringLiteral("K001"), QStringLiteral("Işık"));
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (ACIKLAMA) VALUES ('Merkez')"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC, ISLEMTURU, S_MERKEZI) "
                        "VALUES ('K001', '2025-01-01', 0, 0, 5, 0, 1)"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, ALACAK) "
                        "VALUES ('K001', '2025-01-02', 6, 1, 2)"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                        "VALUES ('K001', '2025-01-03', 25, 2, 1)"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CARI_ADSOYAD, ISLEMKODU_GOSTER, ISLEMKODUGOSTER, HAREKET_TIPI, TIPIGOSTER, "
                                  "HAREKET_ISLEMTURU, PARABIRIMI, SORUMLULUK_MERKEZI, KALANBAKIYE "
                                  "FROM VW_CARI_HAREKET_AYRINTI ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"Işık|Devir|Devir|Devir|Devir|<null>|TL|Merkez|5.00",
                                        "Işık|Havale|Havale|Alacak|Giriş|Havale|TL|<null>|3.00",
                                        "Işık|Firma Çek İade|<null>|Borç|Çıkış|Stok|TL|<null>|4.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE FROM VW_CARI_HAREKET_KURLU WHERE CARIKOD = 'K001' AND IADE = 0 "
                                  "AND TIPI IN (0, 1) AND ISLEMKODU < 25 AND RESMI IS NULL ORDER BY TARIHSAAT")),
              (std::vector<std::string>{"5.00", "3.00"}));
}

TEST_F(CariDb, KeysComeFromGenerators)
{
    // Two new cards, the first deleted: the next number is not taken again.
    addAccount(QStringLiteral("K1"));
    addAccount(QStringLiteral("K2"));
    exec(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'K2'"));
    addAccount(QStringLiteral("K3"));
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO FROM CARI_BASLIK ORDER BY INDEXNO")),
              (std::vector<std::string>{"1", "3"}));
    // One brought along with its own number pulls the generator up.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1) VALUES (50, 'K4', 'a')"));
    addAccount(QStringLiteral("K5"));
    EXPECT_EQ(one(QStringLiteral("SELECT INDEXNO FROM CARI_BASLIK WHERE CARIKOD = 'K5'")), "51");
    // The taxpayer types of the card's list.
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, TIPADI FROM CARI_TIP_ADI ORDER BY INDEXNO")),
              (std::vector<std::string>{"1|Tüzel Kişi", "2|Gerçek Kişi"}));
}

} // namespace
