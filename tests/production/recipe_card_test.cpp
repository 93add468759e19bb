// The recipe card's rules against a firm database: the list's filters, the
// product and raw-material clash on both sides, the copy, the closing rules
// and the two read pages.

#include "support/FirmTest.h"

#include "db/Dataset.h"
#include "db/Errors.h"
#include "production/ReceteKarti.h"

namespace darvo::test {
namespace {

using namespace production;

// Each test writes its recipes and lines with plain SQL, calls the production functions on the
// same database, and compares what they return or leave behind. SetUp lays down the stock cards
// and the expense heading that the line helpers name by code. recete() returns the new INDEXNO,
// and the raw-material, product and expense helpers store it as LINEINDEX, so a recipe has to
// exist before its lines. Work orders and production slips are tied to a recipe by RECETEKODU
// instead. The read pages are opened into a Dataset, which kodlar() turns into a list of strings.
class RecipeCardTest : public FirmTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below already use the base class's
        // database helpers.
        FirmTest::SetUp();
        for (const char* kod : {"HAM1", "HAM2", "URUN1"})
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES (?, ?, 4)"),
                 {QString::fromLatin1(kod), QString::fromLatin1(kod)});
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ISCILIK', 'İşçilik')"));
    }
    // Returns the key the database gave the row, which the line helpers and the tested functions
    // take. Without a group argument the empty QVariant is bound as NULL, so the recipe belongs to
    // no group.
    qint64 recete(const QString& kod, const QString& ad = QStringLiteral("Reçete"), int aktif = 1,
                  const QVariant& grup = {}) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, AKTIF, "
                                         "URETIM_GURUBU) VALUES (?, ?, ?, ?) RETURNING INDEXNO"),
                          {kod, ad, aktif, grup});
        // A QSqlQuery stands before its first row after it has run. Without this step value(0)
        // would be invalid and the key would come back as 0.
        q.next();
        return q.value(0).toLongLong();
    }
    // Quantity, currency and note are fixed because the copy test counts on them: 2 and 'un' must
    // reappear in the copy, while the currency 0 must come back as NULL.
    void hammadde(qint64 r, const char* kod) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, PARABIRIMI, "
                            "ACIKLAMA) VALUES (?, ?, 2, 0, 'un')"),
             {r, QString::fromLatin1(kod)});
    }
    // The lot 'L1' is filled in so that the copy test can tell a dropped lot from one that was
    // never there.
    void urun(qint64 r, const char* kod) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, MALIYET_ORANI, "
                            "PARTINO) VALUES (?, ?, 1, 100, 'L1')"),
             {r, QString::fromLatin1(kod)});
    }
    void gider(qint64 r) const
    {
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR) "
                            "VALUES (?, 'ISCILIK', 7.5)"),
             {r});
    }
    // Reads one column by position. Column 1 must hold the recipe code in the recipe list and the
    // slip number on the runs page; the work-order test passes 2 to read the note. Rows keep the
    // dataset's order, so a comparison checks the sorting too.
    static std::vector<std::string> kodlar(const Dataset& ds, int sutun = 1)
    {
        std::vector<std::string> out;
        for (int i = 0; i < ds.recordCount(); ++i)
            out.push_back(ds.valueAt(i, sutun).toString().toStdString());
        return out;
    }
};

// The recipes go in with ABC001 last, yet it is expected first, so the list has to sort by code.
// An unset filter also lists the passive REC0002. Name search works from the start: "i" finds
// "İnce hamur" but not "şişe", which only has the letter inside.
TEST_F(RecipeCardTest, ListFiltersBindTheirValuesUnderTurkishCaseRules)
{
    exec(QStringLiteral("INSERT INTO STOK_URETIM_GRUP (INDEXNO, GRUP) VALUES (1, 'Tatlı')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_GRUP (INDEXNO, GRUP) VALUES (2, 'Tuzlu')"));
    // The third recipe has no group, so filtering on group 1 must leave out both it and REC0002 of
    // group 2.
    recete(QStringLiteral("REC0001"), QStringLiteral("İnce hamur"), 1, 1);
    recete(QStringLiteral("REC0002"), QStringLiteral("ışık kek"), 0, 2);
    recete(QStringLiteral("ABC001"), QStringLiteral("şişe"), 1);

    using D = ReceteListeFiltresi::Durum;
    // The filters below are filled by position: code, name, group, one field left unset, then
    // status. Reordering the fields of ReceteListeFiltresi would change what these cases test.
    struct Durum {
        ReceteListeFiltresi f;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        {{}, {"ABC001", "REC0001", "REC0002"}},
        {{QStringLiteral("rec")}, {"REC0001", "REC0002"}},
        {{QString(), QStringLiteral("i")}, {"REC0001"}},           // i is İ, not I
        {{QString(), QStringLiteral("IŞ")}, {"REC0002"}},
        {{QString(), QStringLiteral("Şİ")}, {"ABC001"}},
        {{QString(), QString(), 1}, {"REC0001"}},
        {{QString(), QString(), std::nullopt, std::nullopt, D::Pasif}, {"REC0002"}},
        {{QStringLiteral("REC"), QString(), std::nullopt, std::nullopt, D::Aktif}, {"REC0001"}},
        {{QStringLiteral("R'%")}, {}},                              // typed text is a value
    };
    // One dataset serves every case, so each opening must fully replace the rows and bound values
    // of the one before.
    Dataset ds(m_db);
    for (const Durum& d : durumlar) {
        receteListesiniAc(ds, d.f);
        EXPECT_EQ(kodlar(ds), d.beklenen) << d.f.kod.toStdString() << "/" << d.f.ad.toStdString();
    }
}

// The last argument says which role the code is to take: true checks a would-be product against
// the raw materials, false a would-be raw material against the products.
TEST_F(RecipeCardTest, AProductIsNeverAlsoARawMaterial)
{
    const qint64 r = recete(QStringLiteral("REC0001"));
    hammadde(r, "HAM1");
    urun(r, "URUN1");
    EXPECT_TRUE(urunHammaddeCakisir(m_db, r, QStringLiteral("HAM1"), true));   // as a product
    EXPECT_TRUE(urunHammaddeCakisir(m_db, r, QStringLiteral("URUN1"), false)); // as a raw material
    EXPECT_FALSE(urunHammaddeCakisir(m_db, r, QStringLiteral("HAM2"), true));
    // URUN1 is already a product here, and asking for it as a product again is no clash: only the
    // opposite side is searched.
    EXPECT_FALSE(urunHammaddeCakisir(m_db, r, QStringLiteral("URUN1"), true));
    // Another recipe's rows do not count.
    EXPECT_FALSE(urunHammaddeCakisir(m_db, recete(QStringLiteral("REC0002")), QStringLiteral("HAM1"), true));

    // The database refuses it from both sides too.
    for (const char* tablo : {"STOK_URETIM_RECETESI_URUN", "STOK_URETIM_RECETESI_STOK"}) {
        // Picks the code already on the other side: HAM1 goes into the product table, URUN1 into
        // the raw-material table.
        const char* kod = QByteArray(tablo).endsWith("URUN") ? "HAM1" : "URUN1";
        const std::string hata = failure(
            QStringLiteral("INSERT INTO %1 (LINEINDEX, STOKKODU, MIKTAR) VALUES (?, ?, 1)").arg(QLatin1String(tablo)),
            {r, QString::fromLatin1(kod)});
        // Searches for the message inside the error text, so anything the driver puts around it
        // does not matter.
        EXPECT_NE(hata.find("Stok Kalemi ile Ürün aynı olamaz."), std::string::npos) << tablo << ": " << hata;
    }
    // RDB$DATABASE is Firebird's one-row system table, which lets both counts come back as a
    // single row. One line on each side shows that the refused inserts left nothing.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_URETIM_RECETESI_STOK), "
                                 "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_URUN) FROM RDB$DATABASE")),
              "1|1");
}

TEST_F(RecipeCardTest, ACopyKeepsTheLinesButTheCurrencyAndLotInOneTransaction)
{
    // The source is passive, so the 0 expected in the copy's AKTIF shows that the status is
    // carried over and not reset to active.
    const qint64 r = recete(QStringLiteral("REC0001"), QStringLiteral("Kek"), 0);
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI SET ACIKLAMA = 'not', KDV_EKLE = 1, MALIYETTURU = 1, "
                        "SON_URETIM_MALIYET = 12.5, SON_URETIM_TARIHI = '2026-12-01' WHERE INDEXNO = ?"),
         {r});
    hammadde(r, "HAM1");
    hammadde(r, "HAM2");
    urun(r, "URUN1");
    gider(r);

    const qint64 kopya = receteKopyala(m_db, r, QStringLiteral("REC0002"), QStringLiteral("Kek 2"));
    // Stops the test here if no new key came back, since the checks below look up the copy by it.
    ASSERT_GT(kopya, r);
    // The last production cost is carried over, but its date is not: the source has 2026-12-01 and
    // the copy NULL.
    EXPECT_EQ(one(QStringLiteral("SELECT RECETEKODU, RECETEADI, ACIKLAMA, KDV_EKLE, MALIYETTURU, AKTIF, "
                                 "SON_URETIM_MALIYET, SON_URETIM_TARIHI, URETIM_ADET FROM STOK_URETIM_RECETESI "
                                 "WHERE INDEXNO = ?"),
                  {kopya}),
              "REC0002|Kek 2|not|1|1|0|12.500000|<null>|0.0000");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, MIKTAR, ACIKLAMA, PARABIRIMI FROM STOK_URETIM_RECETESI_STOK "
                                  "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {kopya}),
              (std::vector<std::string>{"HAM1|2.0000|un|<null>", "HAM2|2.0000|un|<null>"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, MALIYET_ORANI, PARTINO FROM STOK_URETIM_RECETESI_URUN "
                                  "WHERE LINEINDEX = ?"),
                   {kopya}),
              std::vector<std::string>{"URUN1|100.0000|<null>"});
    EXPECT_EQ(rows(QStringLiteral("SELECT GIDERKODU, TUTAR FROM STOK_URETIM_RECETESI_GIDER WHERE LINEINDEX = ?"),
                   {kopya}),
              std::vector<std::string>{"ISCILIK|7.50"});

    // A code in use: refused, and nothing of the copy stays.
    EXPECT_THROW(receteKopyala(m_db, r, QStringLiteral("REC0001"), QStringLiteral("X")), DatabaseError);
    // Two recipes and four raw-material lines are the source and the first copy with two lines
    // each. A leftover of the refused copy would raise one of the counts.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_URETIM_RECETESI), "
                                 "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_STOK) FROM RDB$DATABASE")),
              "2|4");
}

// A recipe with product lines alone still counts as empty: it closes without a question and is
// deleted. A single expense line is enough to keep a recipe, and without a product the decision is
// then UrunYok.
TEST_F(RecipeCardTest, ClosingAsksOnlyForARecipeWithProductsAndDeletesOnlyAnEmptyOne)
{
    const qint64 bos = recete(QStringLiteral("R1"));
    const qint64 yalnizUrun = recete(QStringLiteral("R2"));
    urun(yalnizUrun, "URUN1");
    const qint64 giderli = recete(QStringLiteral("R3"));
    gider(giderli);
    const qint64 tam = recete(QStringLiteral("R4"));
    hammadde(tam, "HAM1");
    urun(tam, "URUN1");
    struct Durum {
        qint64 recete;
        KapanisKarari karar;
        bool silinir;
    } durumlar[] = {
        {bos, KapanisKarari::Kapat, true},
        {yalnizUrun, KapanisKarari::Kapat, true},
        {giderli, KapanisKarari::UrunYok, false},
        {tam, KapanisKarari::Sor, false},
    };
    for (const Durum& d : durumlar) {
        // The decision is read before the deletion, because the next call may remove the very
        // recipe it is about.
        EXPECT_EQ(kapanisKarari(m_db, d.recete), d.karar) << d.recete;
        EXPECT_EQ(bosReceteyiSil(m_db, d.recete), d.silinir) << d.recete;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_RECETESI WHERE INDEXNO = ?"), {d.recete})
                      .toInt(),
                  d.silinir ? 0 : 1)
            << d.recete;
    }
}

TEST_F(RecipeCardTest, WorkOrderLinesFilterByStatusAndDates)
{
    recete(QStringLiteral("REC0001"));
    recete(QStringLiteral("REC0002"));
    // The times of day matter: the second slip is dated 18:00, so a range ending at midnight at
    // the start of 30 June would miss it.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (1, 'A', 1, '2026-03-05 10:00', '2026-04-01')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (2, 'A', 2, '2026-06-30 18:00', '2026-07-15')"));
    // Pending (nothing produced), done (nothing pending), partly produced; and another recipe's line.
    const auto satir = [&](int fis, const char* recete, int miktar, int uretilen, const char* ack) {
        // The note serves as the line's label, and the expected lists below are made of these
        // labels.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, "
                            "URETILEN_MIKTAR, ACIKLAMA) VALUES (?, ?, ?, ?, ?)"),
             {fis, QString::fromLatin1(recete), miktar, uretilen, QString::fromLatin1(ack)});
    };
    satir(1, "REC0001", 5, 0, "bekleyen");
    satir(1, "REC0001", 5, 5, "biten");
    satir(2, "REC0001", 5, 2, "kismi");
    satir(2, "REC0002", 5, 0, "baska");

    // With all three flags off there is no status limit, so the first case expects every line of
    // REC0001. Flags that are on add up: pending and done together give both.
    const auto f = [](bool b, bool t, bool k) {
        ReceteIsEmriFiltresi x;
        x.receteKodu = QStringLiteral("REC0001");
        x.bekleyenler = b;
        x.tamamlananlar = t;
        x.kismiler = k;
        return x;
    };
    ReceteIsEmriFiltresi fisTarihli = f(false, false, false);
    fisTarihli.fisTarihiSiniri = true;
    fisTarihli.fisBaslangic = QDate(2026, 6, 30); // the whole last day counts
    fisTarihli.fisBitis = QDate(2026, 6, 30);
    // The end date equals slip 1's production date, so the limit includes it. Slip 2, due on 15
    // July, drops out with "kismi", and the status flags remove "biten", leaving "bekleyen".
    ReceteIsEmriFiltresi uretimTarihli = f(true, false, true);
    uretimTarihli.uretimTarihiSiniri = true;
    uretimTarihli.uretimBaslangic = QDate(2026, 1, 1);
    uretimTarihli.uretimBitis = QDate(2026, 4, 1);
    struct Durum {
        ReceteIsEmriFiltresi f;
        std::vector<std::string> beklenen;
    } durumlar[] = {
        {f(false, false, false), {"bekleyen", "biten", "kismi"}},
        {f(true, false, false), {"bekleyen"}},
        {f(false, true, false), {"biten"}},
        {f(false, false, true), {"kismi"}},
        {f(true, true, false), {"bekleyen", "biten"}},
        {fisTarihli, {"kismi"}},
        {uretimTarihli, {"bekleyen"}},
    };
    Dataset ds(m_db);
    for (const Durum& d : durumlar) {
        receteIsEmirleriniAc(ds, d.f);
        EXPECT_EQ(kodlar(ds, 2), d.beklenen);
    }
}

TEST_F(RecipeCardTest, TheRunsPageListsTheRecipesSlipLinesWithTheirSums)
{
    // Books an opening of 100 HAM1 dated before both production slips.
    exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 1, 0, 'HAM1', 'DEVIR', '2026-01-01', NULL, 0, "
                        "NULL, NULL, 100, 1)"));
    const qint64 r = recete(QStringLiteral("REC0001"));
    hammadde(r, "HAM1");
    urun(r, "URUN1");
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                        "VALUES (1, 'A', 1, '2026-03-01 09:00')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                        "VALUES (2, 'A', 2, '2026-06-30 18:00')"));
    // Typed unit costs are kept as typed.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, BIRIM_FIYATI, ELLE) "
                        "VALUES (1, 'REC0001', 3, 2.5, 1)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, BIRIM_FIYATI, ELLE) "
                        "VALUES (2, 'REC0001', 4, 1.25, 1)"));

    // Only the code is set, so no date limit applies at first and both slips are expected.
    ReceteHareketFiltresi f{QStringLiteral("REC0001")};
    Dataset ds(m_db);
    receteHareketleriniAc(ds, f);
    EXPECT_EQ(kodlar(ds), (std::vector<std::string>{"A1", "A2"}));
    // The totals come from a separate call with the same filter, so list and sums must apply its
    // limits alike.
    ReceteHareketToplami t = receteHareketToplami(m_db, f);
    EXPECT_EQ(t.fisSayisi, 2);
    EXPECT_EQ(t.miktar, Decimal(7));
    EXPECT_EQ(t.tutar, Decimal::parse("12.5").value()); // 3 x 2.50 + 4 x 1.25

    // The last day counts whole.
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 6, 30);
    f.bitis = QDate(2026, 6, 30);
    receteHareketleriniAc(ds, f);
    EXPECT_EQ(kodlar(ds), std::vector<std::string>{"A2"});
    t = receteHareketToplami(m_db, f);
    EXPECT_EQ(t.fisSayisi, 1);
    EXPECT_EQ(t.tutar, Decimal(5));
    // The dataset stands on its only row, slip A2, whose own amount of 4 x 1.25 = 5 must equal the
    // total above.
    EXPECT_EQ(Decimal::fromVariant(ds.value(QStringLiteral("GENEL_TUTAR"))), Decimal(5));
}

} // namespace
} // namespace darvo::test
