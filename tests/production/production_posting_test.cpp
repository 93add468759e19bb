// What a production slip line posts, hand-computed: the frozen run, the
// stock movements of raw materials and products, the line's costs by the
// recipe's basis, the slip's total, the work-order line and the recipe's
// statistics; kept through changes and deletions; and the database's
// refusals, each leaving nothing behind.

#include "support/FirmTest.h"

namespace darvo::test {
namespace {

// The fixture for every test here. SetUp() leaves a stocked firm, one recipe and one empty slip,
// A1; a test then calls satir() to insert a line on that slip, and the database itself posts the
// run. The helpers afterwards only read what the posting left, as text, so the scale of each
// number is compared too: "94.0000" is not "94". A change to the quantities, costs or shares in
// SetUp() moves nearly every expected figure below.
class ProductionPostingTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Raw materials with their costs (VAT group 4: 20 %), and two products.
        stok("HAM1", "10.00", "12.00", 4);
        // VAT group 3 stands for 10 % here and group 4 for 20 %. The two raw materials differ so
        // that the VAT test proves the rate is taken per item: one shared rate would not give
        // 14.40 and 3.30 together.
        stok("HAM2", "2.50", "3.00", 3);
        stok("HAM3", "4.00", "4.00", 4);
        // The products start without a cost and get no opening stock, so whatever stock they show
        // later came from a run.
        stok("URUN1", "0", "0", 4);
        stok("URUN2", "0", "0", 4);
        acilis("HAM1", "100");
        acilis("HAM2", "10");
        acilis("HAM3", "10");
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ISCILIK', 'İşçilik')"));
        // Basis 1 is the average cost, and VAT is off. The returned number goes into LINEINDEX of
        // the raw material, overhead and product rows below, so the recipe has to be inserted
        // before them.
        recete = receteEkle("REC0001", 1, 0);
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (?, 'HAM1', 2, 0)"), {recete});
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (?, 'HAM2', 0.5, 0)"), {recete});
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR) "
                            "VALUES (?, 'ISCILIK', 1.50)"), {recete});
        // The shares are 60 here and 40 for URUN2, exactly 100 together. The refusal test relies
        // on that sum: raising URUN2 to 50 makes 110.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO, "
                            "MALIYET_ORANI, PARTINO) VALUES (?, 'URUN1', 1, 0, 60, 'L1')"), {recete});
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO, "
                            "MALIYET_ORANI) VALUES (?, 'URUN2', 2, 0, 40)"), {recete});
        // The slip's two number parts, 'A' and 1, come back in the movements joined as BELGENO
        // "A1". The time of 09:00 matters as well, since the recipe's last production date is
        // expected to carry it.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                            "VALUES (1, 'A', 1, '2026-12-10 09:00')"));
    }
    void stok(const char* kod, const char* ort, const char* alis, int kdv) const
    {
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(kod), QString::fromLatin1(kod), kdv, QString::fromLatin1(alis)});
        // The average cost is set by a statement of its own, before the opening stock is posted.
        // The tests need it unchanged by that posting: HAM1 is expected to leave the stock at
        // 10.00.
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = ? WHERE STOKKODU = ?"),
             {QString::fromLatin1(ort), QString::fromLatin1(kod)});
    }
    void acilis(const char* kod, const char* miktar)
    {
        // The increment gives each opening entry its own number, so this helper can't be const as
        // the others are. The entries add stock without appearing in hareketler(), which reads
        // ISLEMTURU 5 only.
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, ?, 0, ?, 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, ?, 0)"),
             {++acilisNo, QString::fromLatin1(kod), QString::fromLatin1(miktar)});
    }
    qint64 receteEkle(const char* kod, int turu, int kdv) const
    {
        // RETURNING hands back the key the database gave. The query stands before its first row
        // until next() is called, so value(0) would be invalid without that step.
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU, "
                                         "KDV_EKLE) VALUES (?, 'Reçete', ?, ?) RETURNING INDEXNO"),
                          {QString::fromLatin1(kod), turu, kdv});
        q.next();
        return q.value(0).toLongLong();
    }
    // Inserts a production line on slip 1 and returns its key. The default emir is an invalid
    // QVariant, which binds as NULL, meaning a run without a work order; tmp = 1 makes the run
    // take the recipe's substitutes. Costs aren't passed in, so those read back later are the
    // database's own.
    qint64 satir(const QString& receteKodu, const QString& miktar, const QVariant& emir = {}, int tmp = 0) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, "
                                         "URETIM_INDEXNO, TMP_URETIM) VALUES (1, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {receteKodu, miktar, emir, tmp});
        q.next();
        return q.value(0).toLongLong();
    }
    std::vector<std::string> hareketler() const
    {
        // TIPI is 2 for raw materials going out and 1 for products coming in, so the descending
        // order lists consumption first. The cast drops the slip's time, and COALESCE turns a
        // missing lot number into empty text. Rows of every run are returned, which suits tests
        // with a single run.
        return rows(QStringLiteral("SELECT STOKKODU, TIPI, MIKTAR, FIYAT, BELGENO, CAST(TARIH AS DATE), "
                                   "COALESCE(PARTINO, '') FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                   "ORDER BY TIPI DESC, STOKKODU"));
    }
    // Reads a result that must be exactly one row. Any other count comes back as text such as "<2
    // rows>", so an expectation fails and shows the count instead of quietly comparing the first
    // row.
    std::string tek(const QString& sql) const
    {
        const auto r = rows(sql);
        return r.size() == 1 ? r.front() : "<" + std::to_string(r.size()) + " rows>";
    }
    std::string depo(const char* kod) const
    {
        // The code is put into the text because tek() takes no bound values; callers pass fixed
        // literals only. An item without a row for depot 0 would read "<0 rows>", which differs
        // from a stock of "0.0000".
        return tek(QStringLiteral("SELECT MIKTAR FROM STOK_DEPO_TOPLAM WHERE DEPONO = 0 AND STOKKODU = '%1'")
                       .arg(QString::fromLatin1(kod)));
    }
    qint64 recete = 0;
    int acilisNo = 0;
};

TEST_F(ProductionPostingTest, ARunPostsItsMaterialsProductsAndCostsAndFollowsChanges)
{
    // 3 units: HAM1 6 x 10.00 + HAM2 1.5 x 2.50 = 63.75; overheads 3 x 1.50 =
    // 4.50; unit cost 68.25 / 3 = 22.75. URUN1 60 % of 68.25 = 40.95 over 3
    // = 13.65; URUN2 the rest, 27.30 over 6 = 4.55.
    const qint64 s = satir(QStringLiteral("REC0001"), QStringLiteral("3"));
    // The line copies the recipe's basis, 1, and ELLE is 0 because the unit cost was calculated
    // and not typed.
    EXPECT_EQ(tek(QStringLiteral("SELECT STOK_MALIYET, GIDER_MALIYET, BIRIM_FIYATI, MALIYET_TIPI, ELLE "
                                 "FROM STOK_URETIM_FISI_HAREKET")),
              "63.75|4.50|22.750000|1|0");
    EXPECT_EQ(hareketler(), (std::vector<std::string>{"HAM1|2|6.0000|10.000000|A1|2026-12-10|",
                                                      "HAM2|2|1.5000|2.500000|A1|2026-12-10|",
                                                      "URUN1|1|3.0000|13.650000|A1|2026-12-10|L1",
                                                      "URUN2|1|6.0000|4.550000|A1|2026-12-10|"}));
    // The slip's total is its line's quantity by unit cost: 3 x 22.75 = 68.25, the same as 63.75 +
    // 4.50.
    EXPECT_EQ(tek(QStringLiteral("SELECT TOPLAM_TUTAR FROM STOK_URETIM_FISI")), "68.25");
    EXPECT_EQ(depo("HAM1"), "94.0000");
    // URUN2 is made two to a unit, so 3 units bring in 6, not 3.
    EXPECT_EQ(depo("URUN2"), "6.0000");
    EXPECT_EQ(tek(QStringLiteral("SELECT URETIM_ADET, SON_URETIM_TARIHI, SON_URETIM_MALIYET FROM "
                                 "STOK_URETIM_RECETESI")),
              "3.0000|2026-12-10T09:00:00.000|22.750000");

    // A later change of the recipe leaves the run as it was made.
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI_STOK SET MIKTAR = 5 WHERE STOKKODU = 'HAM1'"));
    // With the average changed as well, a recalculation from live data would give 2 x 5 x 99 + 1 x
    // 2.50 = 992.50 for the materials. The 42.50 expected below can only come from quantities and
    // costs kept with the run.
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 99 WHERE STOKKODU = 'HAM1'"));

    // 2 units: 4 x 10.00 + 1 x 2.50 = 42.50, overheads 3.00, unit 22.75.
    exec(QStringLiteral("UPDATE STOK_URETIM_FISI_HAREKET SET MIKTAR = 2 WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(tek(QStringLiteral("SELECT STOK_MALIYET, GIDER_MALIYET, BIRIM_FIYATI FROM STOK_URETIM_FISI_HAREKET")),
              "42.50|3.00|22.750000");
    // The change replaces the earlier movement: 100 - 4 = 96. Posting the new quantity on top of
    // the old one would leave 90.
    EXPECT_EQ(depo("HAM1"), "96.0000");
    EXPECT_EQ(tek(QStringLiteral("SELECT TOPLAM_TUTAR FROM STOK_URETIM_FISI")), "45.50");

    // A typed unit cost is kept and counts as basis 3: 2 x 30.00 = 60.00,
    // URUN1 36.00 over 2 = 18.00, URUN2 24.00 over 4 = 6.00.
    exec(QStringLiteral("UPDATE STOK_URETIM_FISI_HAREKET SET BIRIM_FIYATI = 30 WHERE INDEXNO = ?"), {s});
    // Typing the unit cost sets ELLE to 1 and moves the basis from 1 to 3, though the statement
    // names neither column.
    EXPECT_EQ(tek(QStringLiteral("SELECT BIRIM_FIYATI, MALIYET_TIPI, ELLE FROM STOK_URETIM_FISI_HAREKET")),
              "30.000000|3|1");
    EXPECT_EQ(tek(QStringLiteral("SELECT TOPLAM_TUTAR FROM STOK_URETIM_FISI")), "60.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, FIYAT FROM STOK_HAREKET WHERE ISLEMTURU = 5 AND TIPI = 1 "
                                  "ORDER BY STOKKODU")),
              (std::vector<std::string>{"URUN1|18.000000", "URUN2|6.000000"}));

    // The slip's date and number move the movements.
    exec(QStringLiteral("UPDATE STOK_URETIM_FISI SET TARIH = '2026-12-11', FISNOSAG = 5"));
    // All four movements, two out and two in, must carry both the new number and the new date. The
    // comparison is with midnight, so a movement that kept 09:00 would not be counted.
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 5 AND BELGENO = 'A5' "
                                 "AND TARIH = '2026-12-11'")),
              "4");

    // The recipe, the substitutes and the work-order line of a run stay.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI) VALUES ('REC0002', 'B')"));
    // REC0002 was inserted first so that the refusal comes from the run being fixed to its recipe
    // and not from an unknown code. failure() gives empty text for a statement that went through.
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_URETIM_FISI_HAREKET SET RECETEKODU = 'REC0002'")), "");
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_URETIM_FISI_HAREKET SET TMP_URETIM = 1")), "");

    // Deleting the slip takes everything back.
    exec(QStringLiteral("DELETE FROM STOK_URETIM_FISI"));
    // Only the slip's header is deleted, so its line, the frozen rows and the movements must all
    // follow from that one statement.
    EXPECT_EQ(hareketler(), std::vector<std::string>{});
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_KALEM")), "0");
    EXPECT_EQ(depo("HAM1"), "100.0000");
    // The depot row stays and reads zero. If it were removed, depo() would return "<0 rows>".
    EXPECT_EQ(depo("URUN1"), "0.0000");
    // The recipe has to be named now, because REC0002 exists too and tek() would report two rows.
    // With no run left, the last date and cost go back to NULL instead of keeping old values.
    EXPECT_EQ(tek(QStringLiteral("SELECT URETIM_ADET, SON_URETIM_TARIHI, SON_URETIM_MALIYET FROM "
                                 "STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'")),
              "0.0000|<null>|<null>");
}

TEST_F(ProductionPostingTest, CostBasesVatRatesSubstitutesAndSharesByQuantity)
{
    // Last purchase price with VAT: HAM1 12.00 at 20 % = 14.40, HAM2 3.00 at
    // 10 % = 3.30; 1 unit: 2 x 14.40 + 0.5 x 3.30 = 30.45, overheads 1.50.
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI SET MALIYETTURU = 2, KDV_EKLE = 1"));
    satir(QStringLiteral("REC0001"), QStringLiteral("1"));
    // No WHERE is needed while the slip has a single line. The unit cost is 30.45 + 1.50 = 31.95,
    // so VAT is added to the materials and not to the overheads.
    EXPECT_EQ(tek(QStringLiteral("SELECT STOK_MALIYET, GIDER_MALIYET, BIRIM_FIYATI, MALIYET_TIPI FROM "
                                 "STOK_URETIM_FISI_HAREKET")),
              "30.45|1.50|31.950000|2");

    // Typed prices in a foreign currency at the newest rate on or before the
    // slip's date; a substitute in place of HAM2; products without shares
    // share the run by quantity.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (KURNO, TARIH, KUR) VALUES (1, '2026-12-01', 30)"));
    // This rate is later than the slip's 10 December and must be passed over. Taking the newest
    // rate without looking at the date would price HAM1 at 0.5 x 99 = 49.50 instead of 15.00.
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (KURNO, TARIH, KUR) VALUES (1, '2026-12-20', 99)"));
    const qint64 r2 = receteEkle("REC0002", 3, 0);
    // PARABIRIMI 1 points to the currency inserted above, so the price of 0.5 is in dollars. The
    // HAM2 row below gives no currency, and its price of 2 is used as it stands.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO, FIYAT, "
                        "PARABIRIMI) VALUES (?, 'HAM1', 1, 0, 0.5, 1)"), {r2});
    // The typed price stays with the row when the substitute steps in: HAM3 goes out at 2.00, not
    // at its own average of 4.00, and in the substitute's quantity of 3, not 1.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO, FIYAT, "
                        "STOKKODU_TMP, MIKTAR_TMP) VALUES (?, 'HAM2', 1, 0, 2, 'HAM3', 3)"), {r2});
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                        "VALUES (?, 'URUN1', 1, 0)"), {r2});
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                        "VALUES (?, 'URUN2', 2, 0)"), {r2});
    // HAM1 0.50 USD x 30 = 15.00; HAM3 in place of HAM2, 3 a unit at 2.00;
    // 1 unit: 15.00 + 6.00 = 21.00; URUN1 a third = 7.00, URUN2 14.00 over 2.
    const qint64 s = satir(QStringLiteral("REC0002"), QStringLiteral("1"), {}, 1);
    EXPECT_EQ(tek(QStringLiteral("SELECT STOK_MALIYET, BIRIM_FIYATI FROM STOK_URETIM_FISI_HAREKET "
                                 "WHERE INDEXNO = %1").arg(s)),
              "21.00|21.000000");
    // The slip now holds two runs, so the movements are tied to one of them: a movement's
    // LINEINDEX is the key of a frozen row, and that row's LINEINDEX is the line's key.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.STOKKODU, H.TIPI, H.MIKTAR, H.FIYAT FROM STOK_HAREKET H "
                                  "JOIN STOK_URETIM_FISI_KALEM K ON K.INDEXNO = H.LINEINDEX "
                                  "WHERE H.ISLEMTURU = 5 AND K.LINEINDEX = ? ORDER BY H.TIPI DESC, H.STOKKODU"),
                   {s}),
              (std::vector<std::string>{"HAM1|2|1.0000|15.000000", "HAM3|2|3.0000|2.000000",
                                        "URUN1|1|1.0000|7.000000", "URUN2|1|2.0000|7.000000"}));
    EXPECT_EQ(depo("HAM2"), "9.5000"); // only the first run's 0.5
}

TEST_F(ProductionPostingTest, WorkOrdersFollowTheirRunsAndRefusalsLeaveNothing)
{
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG) VALUES (1, 'A', 1)"));
    QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                                     "VALUES (1, 'REC0001', 10) RETURNING INDEXNO"));
    q.next();
    const qint64 emir = q.value(0).toLongLong();
    // Runs its query afresh on each call, so one lambda shows the order line before and after
    // every step. It relies on there being a single order line in the table.
    const auto durum = [&] {
        return tek(QStringLiteral("SELECT URETILEN_MIKTAR, BEKLEYEN_MIKTAR, MALIYET_TIPI FROM "
                                  "STOK_URETIM_EMRI_FISI_HAREKET"));
    };
    // The order line takes basis 1 from its recipe, since the insert above doesn't give one.
    EXPECT_EQ(durum(), "0.0000|10.0000|1");
    const qint64 a = satir(QStringLiteral("REC0001"), QStringLiteral("4"), emir);
    EXPECT_EQ(durum(), "4.0000|6.0000|1");
    // The change is measured against the run's own former share: 10 - 6 leaves 4 pending. Adding 6
    // to the earlier 4 would fill the order.
    exec(QStringLiteral("UPDATE STOK_URETIM_FISI_HAREKET SET MIKTAR = 6 WHERE INDEXNO = ?"), {a});
    EXPECT_EQ(durum(), "6.0000|4.0000|1");
    // The recipe has a work order pending: it stays.
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'")), "");

    // Taken after the accepted change, so these are the rows of the run of 6 units. The refused
    // statements are compared with them once, after the last one.
    const std::vector<std::string> once = hareketler();
    const std::string stokOnce = depo("HAM2");
    // Each refusal leaves the rows as they were.
    const std::vector<std::pair<QString, QVariantList>> red = {
        // above the pending 4
        {QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, URETIM_INDEXNO) "
                        "VALUES (1, 'REC0001', 5, ?)"), {emir}},
        // a recipe that does not exist
        {QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                        "VALUES (1, 'YOK', 1)"), {}},
        // HAM2: 10 - 3 on hand, 0.5 a unit: 15 units need 7.5
        {QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                        "VALUES (1, 'REC0001', 15)"), {}},
        // a product that is a raw material of the same recipe, either side
        {QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR) VALUES (?, 'HAM1', 1)"),
         {recete}},
        {QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR) VALUES (?, 'URUN1', 1)"),
         {recete}},
        // shares above 100 %
        {QStringLiteral("UPDATE STOK_URETIM_RECETESI_URUN SET MALIYET_ORANI = 50 WHERE STOKKODU = 'URUN2'"), {}},
    };
    // The statement is printed when it is wrongly accepted, which tells which of the cases it was.
    for (const auto& [sql, values] : red)
        EXPECT_NE(failure(sql, values), "") << sql.toStdString();
    EXPECT_EQ(hareketler(), once);
    EXPECT_EQ(depo("HAM2"), stokOnce);
    EXPECT_EQ(durum(), "6.0000|4.0000|1");
    // The one run froze four rows: two raw materials and two products. A refused insert that left
    // its frozen rows behind would raise the count.
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_KALEM")), "4");

    // Only the line goes here and the slip stays; its 6 units return to the order's pending
    // quantity.
    exec(QStringLiteral("DELETE FROM STOK_URETIM_FISI_HAREKET WHERE INDEXNO = ?"), {a});
    EXPECT_EQ(durum(), "0.0000|10.0000|1");
}

} // namespace
} // namespace darvo::test
