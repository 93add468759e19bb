// The production slip's rules on a real firm database: the stock check
// before a new run, the substitutes saved with the run they were chosen
// for, lines from work orders, numbers and stock shared by two
// workstations, and what the slip's window reads back.

#include "db/Errors.h"
#include "db/Transaction.h"
#include "production/UretimEmriAktarimi.h"
#include "production/UretimFisi.h"
#include "production/UretimMuadil.h"
#include "production/UretimStokKontrolu.h"
#include "support/FirmTest.h"
#include "stock/ScriptedPort.h"

#include <memory>

namespace darvo::test {
namespace {

class ProductionSlipTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        for (const char* kod : {"HAM1", "HAM2", "HAM3", "URUN1"})
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES (?, ?, 4)"),
                 {QString::fromLatin1(kod), QStringLiteral("Ad ") + QString::fromLatin1(kod)});
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 2"));
        acilis("HAM1", "39.6");
        acilis("HAM2", "10");
        depoAdi = scalar(QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 0")).toString().trimmed();
        // REC1: 10 of HAM1 a unit; REC2: the same 10 in two rows; REC3: HAM3,
        // of which the warehouse has no row; REC4: no raw material at all.
        recete("REC1", {{"HAM1", "10"}});
        recete("REC2", {{"HAM1", "6"}, {"HAM1", "4"}});
        recete("REC3", {{"HAM3", "1"}});
        recete("REC4", {});
    }
    void TearDown() override
    {
        kurallar.reset();
        doc.reset();
        FirmTest::TearDown();
    }
    void acilis(const char* kod, const char* miktar)
    {
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, ?, 0, ?, 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, ?, 0)"),
             {++acilisNo, QString::fromLatin1(kod), QString::fromLatin1(miktar)});
    }
    void recete(const char* kod, std::initializer_list<std::pair<const char*, const char*>> hammaddeler) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, MALIYETTURU) "
                                         "VALUES (?, 'Reçete', 1) RETURNING INDEXNO"),
                          {QString::fromLatin1(kod)});
        q.next();
        const qint64 r = q.value(0).toLongLong();
        for (const auto& [stok, miktar] : hammaddeler)
            exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                                "VALUES (?, ?, ?, 0)"),
                 {r, QString::fromLatin1(stok), QString::fromLatin1(miktar)});
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (?, 'URUN1', 1, 0)"),
             {r});
    }
    std::string depo(const char* kod) const
    {
        return one(QStringLiteral("SELECT MIKTAR FROM STOK_DEPO_TOPLAM WHERE DEPONO = 0 AND STOKKODU = ?"),
                   {QString::fromLatin1(kod)});
    }
    // The slip document on `db`, with the slip's rules and every right.
    void ac(const QSqlDatabase& db)
    {
        doc = std::make_unique<Document>(db, uretimFisiTanimi());
        doc->rights = [](const QString&, QChar) { return true; };
        doc->message = [this](const QString&, const QString& text) { mesajlar << text; };
        kurallar = std::make_unique<UretimFisiKurallari>(*doc, port);
        doc->open();
    }
    void yeniFis()
    {
        doc->activate(true);
        doc->proposeNumber();
        doc->enterLines();
        if (!doc->lines().isEditing())
            doc->lines().append();
    }
    // A new line of `recete` for `miktar`; true when it was saved.
    bool satir(const QString& recete, const char* miktar)
    {
        if (!doc->lines().isEditing())
            doc->lines().append();
        doc->lines().setValue(QStringLiteral("RECETEKODU"), recete);
        doc->lines().setValue(QStringLiteral("MIKTAR"), *Decimal::parse(miktar));
        try {
            doc->lines().post();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    int acilisNo = 0;
    QString depoAdi;
    ScriptedPort port;
    QStringList mesajlar;
    std::unique_ptr<Document> doc;
    std::unique_ptr<UretimFisiKurallari> kurallar;
};

TEST_F(ProductionSlipTest, TheStockCheckProposesTheLargestQuantityTheStockCovers)
{
    using D = UretimStokKontrolu::Durum;
    // HAM1 in place of... nothing: REC1 with HAM2 (10 on hand) at 3 a unit.
    ReceteMuadilleri muadil = receteMuadilleriOku(m_db, QStringLiteral("REC1"));
    ASSERT_EQ(muadil.stoklar.size(), 1);
    muadil.stoklar[0].yeniKod = QStringLiteral("HAM2");
    muadil.stoklar[0].yeniMiktar = Decimal(3);
    const struct {
        const char* recete;
        const char* miktar;
        bool muadilli;
        D durum;
        const char* azami;
    } cases[] = {
        {"REC1", "3", false, D::Yeterli, "0"},
        {"REC1", "5", false, D::Eksik, "3"},     // 39.6 / 10 = 3.96 covers 3, not 4
        {"REC1", "4", false, D::Eksik, "3"},
        {"REC2", "5", false, D::Eksik, "3"},     // 6 + 4 of one stock counted together
        {"REC2", "3", false, D::Yeterli, "0"},
        {"REC3", "1", false, D::Bitmis, "0"},    // no row in the warehouse
        {"REC4", "999999", false, D::Yeterli, "0"},    // no raw material: up to the ceiling
        {"REC4", "1000000", false, D::Eksik, "999999"}, // one line makes at most 999999
        {"REC1", "1000000", false, D::Eksik, "3"},      // a shortage below the ceiling stands
        {"REC1", "0.4", false, D::Dusuldu, "0"},
        {"REC1", "0.5", false, D::Dusuldu, "0"}, // halves to even: 0
        {"REC1", "0.6", false, D::Yeterli, "0"},
        {"REC1", "3", true, D::Yeterli, "0"},    // 9 of HAM2
        {"REC1", "4", true, D::Eksik, "3"},      // 12 of HAM2 > 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recete) + " x " + c.miktar + (c.muadilli ? " with a substitute" : ""));
        const UretimStokKontrolu k = uretimStokKontrolu(m_db, QString::fromLatin1(c.recete), *Decimal::parse(c.miktar),
                                                        c.muadilli ? &muadil : nullptr);
        EXPECT_EQ(k.durum, c.durum);
        EXPECT_EQ(k.azami.toString(), QString::fromLatin1(c.azami));
    }

    EXPECT_EQ(uretimStokKontrolu(m_db, QStringLiteral("REC2"), Decimal(5)).metin,
              QStringLiteral("Eksik Stok Bilgileri \n\nAd HAM1 adlı Stoktan ") + depoAdi
                  + QStringLiteral(" Deposunda 39.6 Adet Var\n\nBu Stoklarla Uretile bilecek Maksimum Miktar =3"
                                   "\n\n        Maksimum Üretim Yapılsınmı ? "));
    EXPECT_EQ(uretimStokKontrolu(m_db, QStringLiteral("REC3"), Decimal(1)).metin,
              QStringLiteral("Ad HAM3 adlı Stok ") + depoAdi
                  + QStringLiteral(" deposunda kalmamış. İşleme devam edilemez!"));
    EXPECT_EQ(uretimStokKontrolu(m_db, QStringLiteral("REC4"), Decimal(1000000)).metin,
              QStringLiteral("Eksik Stok Bilgileri \n\n\nBu Stoklarla Uretile bilecek Maksimum Miktar =999999"
                             "\n\n        Maksimum Üretim Yapılsınmı ? "));
    // Less than one unit on hand: nothing to propose, no question.
    exec(QStringLiteral("UPDATE STOK_URETIM_RECETESI_STOK SET MIKTAR = 50 WHERE STOKKODU = 'HAM1' AND MIKTAR = 10"));
    const UretimStokKontrolu hic = uretimStokKontrolu(m_db, QStringLiteral("REC1"), Decimal(1));
    EXPECT_EQ(hic.durum, D::Eksik);
    EXPECT_FALSE(hic.soruSorulur());
    EXPECT_FALSE(hic.metin.contains(QStringLiteral("Yapılsınmı")));
}

TEST_F(ProductionSlipTest, ANewLineIsCheckedAndTheDatabaseSettlesWhatIsSaved)
{
    ac(m_db);
    yeniFis();
    // Yes to the proposal: the run is made for 3 and takes 30 of HAM1.
    port.answer = true;
    EXPECT_TRUE(satir(QStringLiteral("REC1"), "5"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RECETEKODU, MIKTAR FROM STOK_URETIM_FISI_HAREKET")),
              std::vector<std::string>{"REC1|3.0000"});
    EXPECT_EQ(depo("HAM1"), "9.6000");
    ASSERT_EQ(port.questions.size(), 1);
    EXPECT_TRUE(port.questions[0].startsWith(QStringLiteral("Eksik Stok Bilgileri")));
    EXPECT_TRUE(port.warnings.isEmpty());

    // No, nothing left, and a quantity of 0.5: no line, the stock untouched.
    port.answer = false;
    EXPECT_FALSE(satir(QStringLiteral("REC1"), "1"));
    EXPECT_FALSE(satir(QStringLiteral("REC3"), "1"));
    EXPECT_FALSE(satir(QStringLiteral("REC4"), "0.5"));
    // 9.6 left at 10 a unit makes nothing: said, not asked.
    EXPECT_EQ(port.questions.size(), 1);
    ASSERT_EQ(port.warnings.size(), 2);
    EXPECT_TRUE(port.warnings[0].second.endsWith(QStringLiteral("Maksimum Miktar =0")));
    EXPECT_TRUE(port.warnings[1].second.startsWith(QStringLiteral("Ad HAM3 adlı Stok")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_HAREKET")), "1");
    EXPECT_EQ(depo("HAM1"), "9.6000");

    // A saved line's quantity goes to the database unchecked: 1 more unit
    // needs 10 with 9.6 left, and the database refuses it.
    doc->lines().first();
    doc->lines().edit();
    doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(4));
    EXPECT_THROW(doc->lines().post(), DatabaseError);
    doc->lines().cancel();
    EXPECT_EQ(depo("HAM1"), "9.6000");
    EXPECT_EQ(one(QStringLiteral("SELECT MIKTAR FROM STOK_URETIM_FISI_HAREKET")), "3.0000");
}

TEST_F(ProductionSlipTest, SubstitutesAreSavedWithTheirRunAndNoOtherWorkstationChangesIt)
{
    ac(m_db);
    yeniFis();
    // The run of REC1 takes 2 of HAM2 a unit instead of 10 of HAM1.
    ReceteMuadilleri m = receteMuadilleriOku(m_db, QStringLiteral("REC1"));
    m.stoklar[0].yeniKod = QStringLiteral("HAM2");
    m.stoklar[0].yeniMiktar = Decimal(2);
    kurallar->muadilleriSec(m);
    EXPECT_TRUE(satir(QStringLiteral("REC1"), "4"));
    const auto hareket = [this] {
        return rows(QStringLiteral("SELECT STOKKODU, TIPI, MIKTAR FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                   "ORDER BY TIPI DESC, STOKKODU"));
    };
    const std::vector<std::string> beklenen{"HAM2|2|8.0000", "URUN1|1|4.0000"};
    EXPECT_EQ(hareket(), beklenen);
    EXPECT_EQ(one(QStringLiteral("SELECT TMP_URETIM FROM STOK_URETIM_FISI_HAREKET")), "1");
    // Committed together with the run, and the recipe rows empty again.
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(STOKKODU_TMP, '-'), COALESCE(MIKTAR_TMP, -1) FROM "
                                 "STOK_URETIM_RECETESI_STOK R JOIN STOK_URETIM_RECETESI X ON X.INDEXNO = R.LINEINDEX "
                                 "WHERE X.RECETEKODU = 'REC1'")),
              "-|-1.0000");
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    QSqlDatabase ikinci = Connection::open(m_name + QStringLiteral("-2"), p);

    // Another workstation's substitutes for the same recipe, left in its
    // rows, and a new quantity for the run: the run keeps what it froze.
    ReceteMuadilleri baska = receteMuadilleriOku(ikinci, QStringLiteral("REC1"));
    baska.stoklar[0].yeniKod = QStringLiteral("HAM3");
    baska.stoklar[0].yeniMiktar = Decimal(1);
    muadilleriYaz(ikinci, baska);
    doc->lines().first();
    doc->lines().edit();
    doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(5));
    doc->lines().post();
    EXPECT_EQ(hareket(), (std::vector<std::string>{"HAM2|2|10.0000", "URUN1|1|5.0000"}));

    // A run the database refuses takes its substitutes' writing back: the
    // product replaced by a stock that does not exist passes the stock
    // check and fails in the database.
    muadilleriBosalt(ikinci, QStringLiteral("REC1"));
    m = receteMuadilleriOku(m_db, QStringLiteral("REC1"));
    m.urunler[0].yeniKod = QStringLiteral("YOK");
    kurallar->muadilleriSec(m);
    doc->lines().append();
    doc->lines().setValue(QStringLiteral("RECETEKODU"), QStringLiteral("REC1"));
    doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(1));
    EXPECT_ANY_THROW(doc->lines().post());
    doc->lines().cancel();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_RECETESI_URUN WHERE STOKKODU_TMP IS NOT NULL")),
              "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_HAREKET")), "1");
    EXPECT_EQ(hareket(), (std::vector<std::string>{"HAM2|2|10.0000", "URUN1|1|5.0000"}));
    // The connection is free for the next statement: no transaction left open.
    EXPECT_NO_THROW({ Transaction t(m_db); });
    ikinci = QSqlDatabase();
    Connection::close(m_name + QStringLiteral("-2"));
}

TEST_F(ProductionSlipTest, WorkOrderLinesAreTransferredAllOrNone)
{
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (1, 'E', 1, '2026-12-10 15:30', '2026-12-20')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (2, 'E', 2, '2026-12-11', '2026-12-21')"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, ACIKLAMA, MIKTAR) "
                        "VALUES (1, 'REC1', 'Müşteri siparişi için acil üretim', 2)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                        "VALUES (1, 'REC4', 5)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                        "VALUES (2, 'REC4', 7)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                        "VALUES (1, 'A', 1, '2026-12-12')"));

    const auto say = [&](UretimEmriFiltresi f) { return bekleyenEmirSatirlari(m_db, f).size(); };
    EXPECT_EQ(say({}), 3);
    EXPECT_EQ(say({.receteKodu = QStringLiteral("REC4")}), 2);
    EXPECT_EQ(say({.fisNoIlk = QStringLiteral("E2")}), 1);
    // The last day counts whole: the order of 15:30 on the 10th is in.
    EXPECT_EQ(say({.tarihIlk = QDate(2026, 12, 1), .tarihSon = QDate(2026, 12, 10)}), 2);
    EXPECT_EQ(say({.uretimTarihiIlk = QDate(2026, 12, 21), .uretimTarihiSon = QDate(2026, 12, 31)}), 1);
    // A typed value is a value, never SQL.
    EXPECT_EQ(say({.receteKodu = QStringLiteral("X' OR ''='")}), 0);

    const QList<BekleyenEmirSatiri> birinci = bekleyenEmirSatirlari(m_db, {.fisNoSon = QStringLiteral("E1")});
    ASSERT_EQ(birinci.size(), 2);
    EXPECT_EQ(emirSatirlariniAktar(m_db, 1, birinci), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT RECETEKODU, ACIKLAMA, MIKTAR FROM STOK_URETIM_FISI_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"REC1|İş Emri No= E1 Tarih= 10.12.2026 Müşteri|2.0000",
                                        "REC4|İş Emri No= E1 Tarih= 10.12.2026|5.0000"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_HAREKET F JOIN STOK_URETIM_EMRI_FISI_HAREKET E "
                                 "ON E.INDEXNO = F.URETIM_INDEXNO AND E.BEKLEYEN_MIKTAR = 0")),
              "2");
    EXPECT_EQ(say({}), 1);

    // The same list again (another workstation transferred it meanwhile),
    // with a line still pending: the database refuses, nothing stays.
    QList<BekleyenEmirSatiri> bayat = birinci;
    bayat.prepend(bekleyenEmirSatirlari(m_db, {.fisNoIlk = QStringLiteral("E2")}).value(0));
    EXPECT_THROW(emirSatirlariniAktar(m_db, 1, bayat), DatabaseError);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_HAREKET")), "2");
    EXPECT_EQ(say({}), 1);
}

TEST_F(ProductionSlipTest, TwoWorkstationsShareNumbersAndRawStock)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    QSqlDatabase ikinci = Connection::open(m_name + QStringLiteral("-2"), p);
    {
        // Both start slip A1; the second to save gets A2 and is told so.
        Document b(ikinci, uretimFisiTanimi());
        b.rights = [](const QString&, QChar) { return true; };
        QStringList bMesaj;
        b.message = [&](const QString&, const QString& text) { bMesaj << text; };
        ScriptedPort bPort;
        UretimFisiKurallari bKurallar(b, bPort);
        b.open();
        ac(m_db);
        doc->activate(true);
        b.activate(true);
        doc->header().setValue(QStringLiteral("FISNOSAG"), 1);
        b.header().setValue(QStringLiteral("FISNOSAG"), 1);
        doc->header().post();
        try {
            b.header().post();
        } catch (const SilentAbort&) {
            b.header().post();
        }
        EXPECT_EQ(bMesaj, QStringList{QStringLiteral("1 Nolu Fiş Oluşturulmuş Seri No 2 Olaral Değiştirilecek")});
        EXPECT_EQ(rows(QStringLiteral("SELECT FISNO FROM STOK_URETIM_FISI ORDER BY FISNO")),
                  (std::vector<std::string>{"A1", "A2"}));

        // Both checked 3 runs of REC1 against 39.6 of HAM1; the second run
        // to be saved would leave -20.4: the database refuses it.
        EXPECT_EQ(uretimStokKontrolu(ikinci, QStringLiteral("REC1"), Decimal(3)).durum,
                  UretimStokKontrolu::Durum::Yeterli);
        doc->enterLines();
        EXPECT_TRUE(satir(QStringLiteral("REC1"), "3"));
        b.enterLines();
        if (!b.lines().isEditing())
            b.lines().append();
        b.lines().setValue(QStringLiteral("RECETEKODU"), QStringLiteral("REC1"));
        b.lines().setValue(QStringLiteral("MIKTAR"), Decimal(3));
        // Its own check now sees 9.6 left and proposes nothing.
        EXPECT_THROW(b.lines().post(), SilentAbort);
        // Straight to the database, as a line the check passed a moment
        // before: refused all the same.
        EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                                         "VALUES ((SELECT INDEXNO FROM STOK_URETIM_FISI WHERE FISNO = 'A2'), 'REC1', 3)")),
                  "");
        EXPECT_EQ(depo("HAM1"), "9.6000");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_FISI_HAREKET")), "1");
    }
    ikinci = QSqlDatabase();
    Connection::close(m_name + QStringLiteral("-2"));
}

TEST_F(ProductionSlipTest, ReadBackPagesAndTheListShowTheStoredRows)
{
    ac(m_db);
    yeniFis();
    doc->header().edit();
    doc->header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("K1"));
    doc->header().post();
    EXPECT_TRUE(satir(QStringLiteral("REC2"), "2"));
    EXPECT_TRUE(satir(QStringLiteral("REC1"), "1"));
    const QString fisNo = doc->header().text(QStringLiteral("FISNO"));
    ASSERT_EQ(fisNo, QStringLiteral("A1"));

    // Consumed: one row per stock, the runs' movements added up; produced:
    // one row per movement. Both against the stored movements.
    Dataset kullanilan;
    kullanilan.setDatabase(m_db);
    kullanilan.setSql(kullanilanStoklarSorgusu());
    kullanilan.setParam(QStringLiteral("FISNO"), fisNo);
    kullanilan.open();
    ASSERT_EQ(kullanilan.recordCount(), 1);
    EXPECT_EQ(kullanilan.text(QStringLiteral("STOKKODU")), QStringLiteral("HAM1"));
    EXPECT_EQ(kullanilan.decimal(QStringLiteral("MIKTAR")).toString(),
              QString::fromStdString(one(QStringLiteral("SELECT SUM(MIKTAR) FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                                        "AND TIPI = 2 AND BELGENO = 'A1'"))));
    EXPECT_EQ(kullanilan.decimal(QStringLiteral("MIKTAR")), Decimal(30));
    EXPECT_EQ(kullanilan.text(QStringLiteral("STOKADI")), QStringLiteral("Ad HAM1"));
    EXPECT_EQ(kullanilan.text(QStringLiteral("DEPOADI")).trimmed(), depoAdi);

    Dataset uretilen;
    uretilen.setDatabase(m_db);
    uretilen.setSql(uretilenStoklarSorgusu());
    uretilen.setParam(QStringLiteral("FISNO"), fisNo);
    uretilen.open();
    std::vector<std::string> okunan;
    for (int i = 0; i < uretilen.recordCount(); ++i) {
        uretilen.setRecNo(i);
        okunan.push_back((uretilen.text(QStringLiteral("STOKKODU")) + QLatin1Char('|')
                          + uretilen.decimal(QStringLiteral("MIKTAR")).toString() + QLatin1Char('|')
                          + uretilen.decimal(QStringLiteral("FIYAT")).toString())
                             .toStdString());
    }
    EXPECT_EQ(okunan, rows(QStringLiteral("SELECT STOKKODU, MIKTAR, FIYAT FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                          "AND TIPI = 1 AND BELGENO = 'A1' ORDER BY INDEXNO")));
    EXPECT_EQ(okunan.size(), 2u);

    // The list: its filters bound, the last day whole.
    exec(QStringLiteral("UPDATE STOK_URETIM_FISI SET TARIH = '2026-12-10 18:00'"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (FISNOSOL, FISNOSAG, TARIH, PERSONEL) "
                        "VALUES ('A', 7, '2026-11-30', 'P1')"));
    const auto liste = [&](UretimFisiListeFiltresi f) {
        Dataset ds;
        ds.setDatabase(m_db);
        uretimFisListesi(ds, f);
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.valueAt(i, ds.fieldIndex(QStringLiteral("FISNO"))).toString() + QLatin1Char('|')
                       + Decimal::fromVariant(ds.valueAt(i, ds.fieldIndex(QStringLiteral("TOPLAM_TUTAR")))).toString();
        return out;
    };
    const QString toplam = QString::fromStdString(one(QStringLiteral("SELECT TOPLAM_TUTAR FROM STOK_URETIM_FISI "
                                                                     "WHERE FISNO = 'A1'")));
    EXPECT_EQ(liste({}), (QStringList{QStringLiteral("A1|") + toplam, QStringLiteral("A7|0.00")}));
    EXPECT_EQ(liste({.fis = {.tarihSiniri = true, .baslangic = QDate(2026, 12, 1), .bitis = QDate(2026, 12, 10)}}),
              QStringList{QStringLiteral("A1|") + toplam});
    EXPECT_EQ(liste({.ozelKod = QStringLiteral("K1")}).size(), 1);
    EXPECT_EQ(liste({.personel = QStringLiteral("P1")}), QStringList{QStringLiteral("A7|0.00")});
    EXPECT_EQ(liste({.fis = {.noBaslangic = QStringLiteral("A2"), .noBitis = QStringLiteral("A9")}}),
              QStringList{QStringLiteral("A7|0.00")});
    EXPECT_EQ(liste({.ozelKod = QStringLiteral("K1' OR ''='")}).size(), 0);
}

} // namespace
} // namespace darvo::test
