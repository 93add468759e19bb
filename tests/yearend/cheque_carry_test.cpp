// Open cheques and notes carried into the new year: which items go, what
// they keep, their one history row, the banks' totals and the customers'
// risk in the new year, the checks, and a carry repeated into a year that
// has moved on.

#include "IkiYilTest.h"

#include "accounts/CariKart.h"
#include "yearend/CekSenetDevri.h"

namespace darvo::test {
namespace {

using portfolio::EvrakTuru;
using yearend::CekSenetDevri;

const QDate kDevir(2027, 1, 1);

class CekSenetDevriTest : public IkiYilTest {
protected:
    void musteri(const QSqlDatabase& db, const QString& kod, const char* risk = "0") const
    {
        runQuery(db, QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1, RISK) VALUES (0, ?, ?, ?)"),
                 {kod, kod + QStringLiteral(" A.Ş."), QString::fromLatin1(risk)});
    }
    void banka(const QSqlDatabase& db, const QString& kod) const
    {
        runQuery(db, QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI) VALUES (0, ?, ?)"),
                 {kod, kod + QStringLiteral(" Bankası")});
    }
    // A received cheque or note as a collection slip leaves it: in the
    // portfolio with its amount, due date and holding account.
    void alinan(EvrakTuru tur, qint64 no, const char* tutar, const QDate& vade, const QString& musteri,
                const QSqlDatabase* db = nullptr) const
    {
        const bool cek = tur == EvrakTuru::AlinanCek;
        runQuery(db ? *db : m_db,
                 cek ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, KASA) "
                                      "VALUES (?, 0, ?, ?, ?, ?, '0003')")
                     : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, ALINANKISI, KASA) "
                                      "VALUES (?, 0, ?, ?, ?, '0005')"),
                 cek ? QVariantList{no, QStringLiteral("Ç-%1").arg(no), QString::fromLatin1(tutar), vade, musteri}
                     : QVariantList{no, QString::fromLatin1(tutar), vade, musteri});
    }
    // A status change as a document makes it: the document named in the
    // transaction, the change in one statement.
    void durum(const QSqlDatabase& db, const char* tablo, const char* anahtar, const QVariant& no, int durum,
               const QString& ek = {}, const QVariantList& ekDegerler = {}) const
    {
        Transaction t(db);
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE EVRAK_BAGLAM ('B-7', 1, '2026-11-30')"));
        const bool cek = QByteArray(tablo).startsWith("CEK");
        QVariantList v{durum};
        v << ekDegerler << no;
        runQuery(db,
                 QStringLiteral("UPDATE %1 SET %2 = ? %3 WHERE %4 = ?")
                     .arg(QLatin1String(tablo), cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"),
                          ek.isEmpty() ? QString() : QStringLiteral(", ") + ek, QLatin1String(anahtar)),
                 v);
        t.commit();
    }
    // Lodged at a bank for collection by a bank entry slip's line.
    void bankaya(const QSqlDatabase& db, int tur, qint64 no, const QString& bankaKodu) const
    {
        Transaction t(db);
        runQuery(db,
                 QStringLiteral("EXECUTE PROCEDURE ALINAN_EVRAK_BANKA_YAZ (?, 1, ?, ?, '2026-12-01', 'BG-1', 1, 0, NULL)"),
                 {tur, QString::number(no), bankaKodu});
        t.commit();
    }

    // The year of the fixture (the transfer date 1 January 2027, the day
    // count 180, so endorsed items due on or after 5 July 2026 go):
    //   received cheques of C1 (holding account 0003):
    //     101 portfolio 100.10; 102 endorsed to C2 due 2026-07-05 200.00;
    //     103 endorsed due 2026-07-04 300.00; 104 collected 400.00;
    //     105 and 106 at bank BNK1 for collection 500.25 and 600.50;
    //     107 at BNK1 as collateral 700.00; 108 bounced 800.00;
    //     109 returned (6) 900.00; 110 returned (7) 1000.00;
    //     111 collected through the bank 1100.00
    //   received notes (0005): 201 of C2 in the portfolio 250.00; 202 of C1
    //     at BNK2 for collection 350.00; 203 of C1 collected 450.00
    //   issued cheques: V-1 outstanding 1000.00 to C2, V-2 paid 2000.00
    //   issued notes: 301 outstanding 1500.00 to C2, 302 paid from the bank
    void yilDoldur()
    {
        for (const char* k : {"C1", "C2"})
            musteri(m_db, QString::fromLatin1(k));
        banka(m_db, QStringLiteral("BNK1"));
        banka(m_db, QStringLiteral("BNK2"));
        const QDate vade(2027, 3, 15);
        const char* tutarlar[] = {"100.10", "200.00", "300.00",  "400.00",  "500.25", "600.50",
                                  "700.00", "800.00", "900.00", "1000.00", "1100.00"};
        for (int i = 0; i < 11; ++i)
            alinan(EvrakTuru::AlinanCek, 101 + i, tutarlar[i], vade, QStringLiteral("C1"));
        exec(QStringLiteral("UPDATE CEKLER_ALINAN SET VADE = ? WHERE PORTFOYNO = 102"), {QDate(2026, 7, 5)});
        exec(QStringLiteral("UPDATE CEKLER_ALINAN SET VADE = ? WHERE PORTFOYNO = 103"), {QDate(2026, 7, 4)});
        for (int no : {102, 103})
            durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", no, 1, QStringLiteral("CIROKISI = 'C2', CIROTARIHI = ?"),
                  {QDate(2026, 6, 1)});
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 104, 2);
        bankaya(m_db, 1, 105, QStringLiteral("BNK1"));
        bankaya(m_db, 1, 106, QStringLiteral("BNK1"));
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 107, 4, QStringLiteral("VERILENBANKAKODU = 'BNK1'"));
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 108, 5);
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 109, 6);
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 110, 7);
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 111, 8);

        alinan(EvrakTuru::AlinanSenet, 201, "250.00", vade, QStringLiteral("C2"));
        alinan(EvrakTuru::AlinanSenet, 202, "350.00", vade, QStringLiteral("C1"));
        alinan(EvrakTuru::AlinanSenet, 203, "450.00", vade, QStringLiteral("C1"));
        bankaya(m_db, 2, 202, QStringLiteral("BNK2"));
        durum(m_db, "SENETLER_ALINAN", "PORTFOYNO", 203, 2);

        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI, KASA) "
                            "VALUES ('V-1', 0, 1000.00, ?, 'BNK1', 'C2', '0003')"),
             {vade});
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI, KASA) "
                            "VALUES ('V-2', 0, 2000.00, ?, 'BNK1', 'C2', '0003')"),
             {vade});
        durum(m_db, "CEKLER_VERILEN", "CEKNO", QStringLiteral("V-2"), 1);
        exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR, VADE, VERILENKISI, KASA) "
                            "VALUES (301, 0, 1500.00, ?, 'C2', '0005')"),
             {vade});
        exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR, VADE, VERILENKISI, KASA) "
                            "VALUES (302, 0, 1750.00, ?, 'C2', '0005')"),
             {vade});
        durum(m_db, "SENETLER_VERILEN", "INDEXNO", 302, 3);

        // The new year as the earlier tabs leave it: the accounts carried
        // with the old cards' stored risk, the bank cards.
        musteri(m_yeni, QStringLiteral("C1"), "9999.00");
        musteri(m_yeni, QStringLiteral("C2"), "1.00");
        banka(m_yeni, QStringLiteral("BNK1"));
        banka(m_yeni, QStringLiteral("BNK2"));
    }

    static QStringList basarisizlar(const yearend::DevirRaporu& r)
    {
        QStringList out;
        for (const auto& k : r.hatalilar())
            out << k.kontrol + QStringLiteral(" ") + k.anahtar + QStringLiteral(": ") + k.beklenen + QStringLiteral(" <> ")
                       + k.bulunan;
        return out;
    }
    static std::optional<yearend::KontrolSonucu> kontrol(const yearend::DevirRaporu& r, const QString& ad,
                                                         const QString& anahtar)
    {
        for (const auto& k : r.kontroller)
            if (k.kontrol == ad && k.anahtar == anahtar)
                return k;
        return std::nullopt;
    }
};

TEST_F(CekSenetDevriTest, OpenItemsGoWithKeyStatusHolderAmountAndOneDevirRow)
{
    yilDoldur();
    CekSenetDevri adim;
    const yearend::DevirRaporu rapor = tasi(adim, kDevir);

    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO, CEKDURUMU, ALINANKISI, KASA, CIROKISI, VERILENBANKAKODU, TUTAR "
                                      "FROM CEKLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"101|0|C1|0003|<null>|<null>|100.10", "102|1|C1|0003|C2|<null>|200.00",
                                        "105|3|C1|0003|<null>|BNK1|500.25", "106|3|C1|0003|<null>|BNK1|600.50",
                                        "107|4|C1|0003|<null>|BNK1|700.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO, SENETDURUMU, ALINANKISI, VERILENBANKAKODU, TUTAR "
                                      "FROM SENETLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"201|0|C2|<null>|250.00", "202|3|C1|BNK2|350.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CEKNO, CEKDURUMU, VERILENKISI, TUTAR FROM CEKLER_VERILEN")),
              (std::vector<std::string>{"V-1|0|C2|1000.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT INDEXNO, SENETDURUMU, VERILENKISI, TUTAR FROM SENETLER_VERILEN")),
              (std::vector<std::string>{"301|0|C2|1500.00"}));

    // One history row each, the transfer's, with the item's status; none of
    // the old year's rows.
    EXPECT_EQ(yeniRows(QStringLiteral(
                  "SELECT 'AC', PORTFOYNO, CEKDURUMU, HARAKET, TARIH, ACIKLAMA FROM CEKLER_ALINAN_HAREKET UNION ALL "
                  "SELECT 'AS', PORTFOYNO, SENETDURUMU, HARAKET, TARIH, ACIKLAMA FROM SENETLER_ALINAN_HAREKET UNION ALL "
                  "SELECT 'VC', CEKNO, CEKDURUMU, HARAKET, TARIH, ACIKLAMA FROM CEKLER_VERILEN_HAREKET UNION ALL "
                  "SELECT 'VS', INDEXNO, SENETDURUMU, HARAKET, TARIH, ACIKLAMA FROM SENETLER_VERILEN_HAREKET "
                  "ORDER BY 1, 2")),
              (std::vector<std::string>{
                  "AC|101|0|0|2027-01-01|Devir", "AC|102|1|1|2027-01-01|Devir", "AC|105|3|3|2027-01-01|Devir",
                  "AC|106|3|3|2027-01-01|Devir", "AC|107|4|4|2027-01-01|Devir", "AS|201|0|0|2027-01-01|Devir",
                  "AS|202|3|3|2027-01-01|Devir", "VC|V-1|0|0|2027-01-01|Devir", "VS|301|0|0|2027-01-01|Devir"}));

    // The banks hold the cheques lodged there for collection (not the
    // collateral) and the note, by the items' own rules; no bank movement is
    // made for them.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, CEK_TOPLAM, SENET_TOPLAM FROM BANKA ORDER BY 1")),
              (std::vector<std::string>{"BNK1|1100.75|0.00", "BNK2|0.00|350.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM BANKA_HAREKET")), (std::vector<std::string>{"0"}));

    // Risk from the carried items: C1 100.10 + 200.00 + 500.25 + 600.50 +
    // 700.00 + 350.00; C2 its note 250.00. The old cards' figures are gone.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, RISK FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"C1|2450.85", "C2|250.00"}));

    // Keys brought along pull the generators up.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT GEN_ID(CEKPORTFOYNO, 0), GEN_ID(SENETPORTFOYNO, 0), GEN_ID(SenetFirma, 0) "
                                      "FROM RDB$DATABASE")),
              (std::vector<std::string>{"107|202|301"}));

    // Every check holds; the old year is what the checks read, so a few are
    // looked at for their hand-computed figures.
    EXPECT_TRUE(rapor.hepsiTamam()) << basarisizlar(rapor).join(QLatin1Char('\n')).toStdString();
    struct Beklenen {
        const char* kontrol;
        const char* anahtar;
        const char* deger;
    };
    for (const Beklenen& k : std::initializer_list<Beklenen>{
             {"Açık çek/senet tutarı", "Alınan Çek / Bankaya Tahsile Verildi / BNK1", "1100.75"},
             {"Açık çek/senet adedi", "Alınan Çek / Bankaya Tahsile Verildi / BNK1", "2"},
             {"Açık çek/senet tutarı", "Alınan Çek / Ciro / C2", "200.00"},
             {"Açık çek/senet tutarı", "Alınan Senet / Bankaya Tahsile Verildi / BNK2", "350.00"},
             {"Açık çek/senet tutarı", "Verilen Çek / Ödenmemiş / C2", "1000.00"},
             {"Devir hareketi", "Alınan Çek", "5"},
             {"Bankadaki çek toplamı", "BNK1", "1100.75"},
             {"Çek/senet riski", "C1", "2450.85"},
         }) {
        const auto found = kontrol(rapor, QString::fromUtf8(k.kontrol), QString::fromUtf8(k.anahtar));
        ASSERT_TRUE(found.has_value()) << k.kontrol << " " << k.anahtar;
        EXPECT_EQ(found->beklenen.toStdString(), k.deger) << k.kontrol << " " << k.anahtar;
    }
    // The endorsed cheque the day count leaves behind is told.
    QStringList notlar;
    for (const auto& n : rapor.notlar)
        notlar << n.anahtar + QStringLiteral(": ") + n.metin;
    EXPECT_EQ(notlar, QStringList{QStringLiteral("Alınan Çek: Vadesi 180 günden eski 1 cirolu evrak aktarılmadı, tutarı 300.00")})
        << notlar.join(QLatin1Char('\n')).toStdString();
}

// Endorsed items due exactly N days before the transfer date go; one day
// older stays behind, whatever today is.
TEST_F(CekSenetDevriTest, EndorsedItemsCountTheirDaysFromTheTransferDate)
{
    musteri(m_db, QStringLiteral("C1"));
    struct Durum {
        int gun;
        QDate devir;
        qint64 adet;
        const char* tutar;
    };
    // Cheque 1 due 2026-06-01 (10.00), cheque 2 due 2026-06-02 (20.00), both
    // endorsed; note 3 due 2026-06-01 endorsed (30.00).
    alinan(EvrakTuru::AlinanCek, 1, "10.00", QDate(2026, 6, 1), QStringLiteral("C1"));
    alinan(EvrakTuru::AlinanCek, 2, "20.00", QDate(2026, 6, 2), QStringLiteral("C1"));
    alinan(EvrakTuru::AlinanSenet, 3, "30.00", QDate(2026, 6, 1), QStringLiteral("C1"));
    for (int no : {1, 2})
        durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", no, 1, QStringLiteral("CIROKISI = 'C9'"));
    durum(m_db, "SENETLER_ALINAN", "PORTFOYNO", 3, 1, QStringLiteral("CIROKISI = 'C9'"));
    // 2026-06-01 + 214 days = 2027-01-01; + 213 = 2026-12-31.
    for (const Durum& d : std::initializer_list<Durum>{{214, QDate(2027, 1, 1), 2, "30.00"},
                                                        {213, QDate(2027, 1, 1), 1, "20.00"},
                                                        {212, QDate(2027, 1, 1), 0, "0.00"},
                                                        {213, QDate(2026, 12, 31), 2, "30.00"},
                                                        {800, QDate(2027, 1, 1), 2, "30.00"}}) {
        const auto o = CekSenetDevri::ozet(m_db, EvrakTuru::AlinanCek, d.gun, d.devir);
        EXPECT_EQ(o.adet, d.adet) << d.gun << " " << d.devir.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(o.tutar.toString(2).toStdString(), d.tutar) << d.gun;
    }
    EXPECT_EQ(CekSenetDevri::ozet(m_db, EvrakTuru::AlinanSenet, 214, QDate(2027, 1, 1)).adet, 1);
    EXPECT_EQ(CekSenetDevri::ozet(m_db, EvrakTuru::AlinanSenet, 213, QDate(2027, 1, 1)).adet, 0);

    // The carry takes the same items the preview counts.
    musteri(m_yeni, QStringLiteral("C1"));
    CekSenetDevri adim(213);
    const auto rapor = tasi(adim, QDate(2027, 1, 1));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN")), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(yeniRows(QStringLiteral("SELECT PORTFOYNO FROM SENETLER_ALINAN")).empty());
    EXPECT_TRUE(rapor.hepsiTamam()) << basarisizlar(rapor).join(QLatin1Char('\n')).toStdString();
}

// A customer's 2,000.00 cheque endorsed to a supplier still counts in the
// customer's risk (the endorsee may return it) until the login housekeeping
// takes it off: the card shows 2,000.00 in the year of the endorsement, as
// its risk button counts it, and the same after the carry into the next.
TEST_F(CekSenetDevriTest, AnEndorsedChequeCountsInItsCustomersRiskTheSameInBothYears)
{
    musteri(m_db, QStringLiteral("C1"));
    musteri(m_db, QStringLiteral("T1"));
    const auto riskler = [](const QSqlDatabase& db) {
        return rowsOf(db, QStringLiteral("SELECT CARIKOD, RISK, %1 FROM CARI_BASLIK ORDER BY 1")
                            .arg(cekSenetRiskiIfadesi(QStringLiteral("CARIKOD"))));
    };
    alinan(EvrakTuru::AlinanCek, 501, "2000.00", QDate(2027, 2, 15), QStringLiteral("C1"));
    EXPECT_EQ(riskler(m_db), (std::vector<std::string>{"C1|2000.00|2000.00", "T1|0.00|0.00"}));
    durum(m_db, "CEKLER_ALINAN", "PORTFOYNO", 501, 1, QStringLiteral("CIROKISI = 'T1', CIROTARIHI = ?"),
          {QDate(2026, 12, 20)});
    EXPECT_EQ(riskler(m_db), (std::vector<std::string>{"C1|2000.00|2000.00", "T1|0.00|0.00"}));

    musteri(m_yeni, QStringLiteral("C1"));
    musteri(m_yeni, QStringLiteral("T1"));
    CekSenetDevri adim;
    const auto rapor = tasi(adim, kDevir);
    EXPECT_EQ(riskler(m_yeni), (std::vector<std::string>{"C1|2000.00|2000.00", "T1|0.00|0.00"}));
    EXPECT_TRUE(rapor.hepsiTamam()) << basarisizlar(rapor).join(QLatin1Char('\n')).toStdString();
    const auto risk = kontrol(rapor, QStringLiteral("Çek/senet riski"), QStringLiteral("C1"));
    ASSERT_TRUE(risk.has_value());
    EXPECT_EQ(risk->beklenen.toStdString(), "2000.00");

    // Taken off the risk, in either year the card drops it at once.
    for (const QSqlDatabase& db : {m_db, m_yeni}) {
        runQuery(db, QStringLiteral("UPDATE CEKLER_ALINAN SET RISKDENDUS = 1 WHERE PORTFOYNO = 501"));
        EXPECT_EQ(riskler(db), (std::vector<std::string>{"C1|0.00|0.00", "T1|0.00|0.00"}));
    }
}

TEST_F(CekSenetDevriTest, RepeatedCarrySkipsExistingKeysAndLeavesTheNewYearsOwnRows)
{
    yilDoldur();
    {
        CekSenetDevri adim;
        ASSERT_TRUE(tasi(adim, kDevir).hepsiTamam());
    }
    // The new year moves on: cheque 105 is collected through the bank,
    // C2 gives a new cheque 500 (75.00); the old year gets a late cheque
    // 112 of C2 (40.00) and changes 101's amount (a late correction the
    // carried copy does not follow).
    durum(m_yeni, "CEKLER_ALINAN", "PORTFOYNO", 105, 8);
    alinan(EvrakTuru::AlinanCek, 500, "75.00", QDate(2027, 4, 1), QStringLiteral("C2"), &m_yeni);
    alinan(EvrakTuru::AlinanCek, 112, "40.00", QDate(2027, 4, 1), QStringLiteral("C2"));
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET TUTAR = 111.11 WHERE PORTFOYNO = 101"));
    const auto oncekiHareket = yeniRows(QStringLiteral("SELECT INDEXNO, PORTFOYNO, CEKDURUMU FROM CEKLER_ALINAN_HAREKET "
                                                       "ORDER BY 1"));

    CekSenetDevri adim;
    const auto rapor = tasi(adim, kDevir);
    EXPECT_EQ(adim.tasinanlar(EvrakTuru::AlinanCek), QSet<QString>{QStringLiteral("112")});
    EXPECT_EQ(adim.atlananlar(EvrakTuru::AlinanCek).size(), 5);
    EXPECT_EQ(adim.tasinanlar(EvrakTuru::VerilenCek).size(), 0);

    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO, CEKDURUMU, TUTAR FROM CEKLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"101|0|100.10", "102|1|200.00", "105|8|500.25", "106|3|600.50",
                                        "107|4|700.00", "112|0|40.00", "500|0|75.00"}));
    // Earlier history rows stay as they were; only 112 gets its row.
    auto sonra = yeniRows(QStringLiteral("SELECT INDEXNO, PORTFOYNO, CEKDURUMU FROM CEKLER_ALINAN_HAREKET ORDER BY 1"));
    ASSERT_EQ(sonra.size(), oncekiHareket.size() + 1);
    EXPECT_TRUE(std::equal(oncekiHareket.begin(), oncekiHareket.end(), sonra.begin()));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT ACIKLAMA, TARIH FROM CEKLER_ALINAN_HAREKET WHERE PORTFOYNO = 112")),
              (std::vector<std::string>{"Devir|2027-01-01"}));
    // The bank lost the collected cheque by its own rules; the risk follows
    // what the new year holds: C1 without 105 (2450.85 - 500.25), C2 with
    // 112 and 500 (250.00 + 40.00 + 75.00).
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT BANKAKODU, CEK_TOPLAM, SENET_TOPLAM FROM BANKA ORDER BY 1")),
              (std::vector<std::string>{"BNK1|600.50|0.00", "BNK2|0.00|350.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, RISK FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"C1|1950.60", "C2|365.00"}));
    EXPECT_TRUE(rapor.hepsiTamam()) << basarisizlar(rapor).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(kontrol(rapor, QStringLiteral("Bankadaki çek toplamı"), QStringLiteral("BNK1")).has_value());
}

TEST_F(CekSenetDevriTest, ChecksCatchAnItemTheNewYearLostOrChanged)
{
    yilDoldur();
    CekSenetDevri adim;
    ASSERT_TRUE(tasi(adim, kDevir).hepsiTamam());

    // Behind the transfer's back: a carried note's amount changes, and a
    // cheque at the bank as collateral is back in the portfolio.
    yeniRun(QStringLiteral("UPDATE SENETLER_ALINAN SET TUTAR = 250.01 WHERE PORTFOYNO = 201"));
    yeniRun(QStringLiteral("UPDATE CEKLER_ALINAN SET CEKDURUMU = 0 WHERE PORTFOYNO = 107"));
    const auto rapor = calistir([&](const yearend::DevirBaglami& b) { CekSenetDevri().denetle(b); }, kDevir);
    EXPECT_EQ(basarisizlar(rapor),
              (QStringList{
                  QStringLiteral("Açık çek/senet tutarı Alınan Çek / Bankaya Teminata Verildi / BNK1: 700.00 <> 0.00"),
                  QStringLiteral("Açık çek/senet adedi Alınan Çek / Bankaya Teminata Verildi / BNK1: 1 <> 0"),
                  QStringLiteral("Açık çek/senet tutarı Alınan Çek / Portföy / 0003: 100.10 <> 800.10"),
                  QStringLiteral("Açık çek/senet adedi Alınan Çek / Portföy / 0003: 1 <> 2"),
                  QStringLiteral("Açık çek/senet tutarı Alınan Senet / Portföy / 0005: 250.00 <> 250.01"),
                  // The card's risk follows the note it holds.
                  QStringLiteral("Çek/senet riski C2: 250.00 <> 250.01"),
              }));
}

TEST_F(CekSenetDevriTest, AFailingRowLeavesTheNewYearUntouched)
{
    yilDoldur();
    m_ilerleme.hataKancasi = [](const QString& adim, qint64 satir) {
        return adim == QStringLiteral("Cek / Senet     Devir") && satir == 7;
    };
    CekSenetDevri adim;
    try {
        tasi(adim, kDevir);
        ADD_FAILURE() << "the seventh item must fail";
    } catch (const yearend::DevirHatasi& e) {
        // Five cheques come first, then the issued cheque, then note 201.
        EXPECT_EQ(e.satir(), QStringLiteral("201"));
    }
    for (const char* t : {"CEKLER_ALINAN", "SENETLER_ALINAN", "CEKLER_VERILEN", "SENETLER_VERILEN",
                          "CEKLER_ALINAN_HAREKET", "SENETLER_ALINAN_HAREKET"})
        EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))),
                  (std::vector<std::string>{"0"}))
            << t;
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CARIKOD, RISK FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"C1|9999.00", "C2|1.00"}));
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT CEK_TOPLAM, SENET_TOPLAM FROM BANKA")),
              (std::vector<std::string>{"0.00|0.00", "0.00|0.00"}));
}

} // namespace
} // namespace darvo::test
