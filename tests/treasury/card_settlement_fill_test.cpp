// The card settlement slips' rules on a real firm: the items marked in the
// pending list written as lines (the open line first, the commission
// decided on the slip's date, a refusal stopping the fill), the finder's
// filters, the empty slips a gone session leaves, and which window a bank
// movement of a settlement opens.

#include "CardSettlementFirm.h"

#include "db/Connection.h"
#include "document/BelgeTurleri.h"
#include "treasury/VisaFisi.h"

namespace darvo::test {
namespace {

using treasury::BekleyenVisa;
using treasury::VisaFisTuru;

class CardSettlementFill : public CardSettlementFirm {
protected:
    // A new slip of `tur` on `bank` dated `day`, saved as the window saves
    // it on entering the lines, with one line open.
    std::unique_ptr<Document> newSlip(VisaFisTuru tur, const QString& bank, const QDate& day)
    {
        auto fis = std::make_unique<Document>(m_db, treasury::visaFisiTanimi(tur));
        fis->rights = [](const QString&, QChar) { return true; };
        fis->open();
        fis->activate(true);
        fis->proposeNumber();
        fis->header().setValue(QStringLiteral("BANKAKOD"), bank);
        fis->header().setValue(QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0)));
        fis->enterLines();
        return fis;
    }

    // The listed items of `bank` as the pending list hands them back, in
    // the order of `portfolios`.
    QList<BekleyenVisa> marked(treasury::VisaTuru tur, const QString& bank, const QStringList& portfolios)
    {
        treasury::BekleyenVisalar liste(m_db, tur);
        treasury::BekleyenFiltresi f;
        f.bankaKodu = bank;
        liste.listele(f);
        QList<int> rows;
        for (const QString& p : portfolios) {
            for (int r = 0; r < liste.liste().recordCount(); ++r)
                if (liste.liste().valueAt(r, liste.liste().fieldIndex(QStringLiteral("PORTFOYNO"))).toString() == p)
                    rows << r;
        }
        EXPECT_EQ(rows.size(), portfolios.size());
        return liste.secilenler(rows);
    }

    // A slip written straight into the tables, as another workstation
    // leaves it; returns its number.
    qint64 storedSlip(int kind, const char* bank, const QDateTime& when, const QStringList& portfolios = {},
                      QSqlDatabase db = {})
    {
        QSqlQuery q = runQuery(db.isValid() ? db : m_db,
                               QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (TARIH, BANKAKOD, BORDROTIPI) "
                                              "VALUES (?, ?, ?) RETURNING DOSYANO"),
                               {when, QString::fromLatin1(bank), kind});
        const qint64 no = q.next() ? q.value(0).toLongLong() : 0;
        for (const QString& p : portfolios)
            runQuery(db.isValid() ? db : m_db,
                     QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, ?, ?)"),
                     {no, kind, p});
        return no;
    }
};

TEST_F(CardSettlementFill, MarkedItemsBecomeLinesInListOrderTheOpenLineFirst)
{
    auto fis = newSlip(VisaFisTuru::Tahsil, QStringLiteral("V1"), QDate(2026, 3, 10));
    ASSERT_TRUE(fis->lines().isEditing());
    const qint64 no = fis->header().toLongLong(QStringLiteral("DOSYANO"));
    QStringList warned;
    // 13 is due after the slip's date (its own 2.5 %), 12 on it and 11
    // before it (0 %, whatever the item's rate).
    const int n = treasury::visaSatirlariniYaz(*fis, VisaFisTuru::Tahsil,
                                               marked(treasury::VisaTuru::Tahsil, QStringLiteral("V1"),
                                                      {QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("12")}),
                                               [&warned](const QString& w) { warned << w; });
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(warned.isEmpty()) << warned.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fis->savedLineCount(), 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMTIPI, PORTFOYNO, TUTAR, CAST(VADE AS DATE), KOMISYON, KOMISYONTUTARI, ACIKLAMA "
                                  "FROM BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ? ORDER BY INDEXNO"),
                   {no}),
              (std::vector<std::string>{"1|13|1234.56|2026-04-10|2.5000|30.86|Kart 13",
                                        "1|11|100.00|2026-03-01|0.0000|0.00|Kart 11",
                                        "1|12|250.50|2026-03-10|0.0000|0.00|Kart 12"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, DURUMU, TAHSILTARIHI FROM BANKA_VISA WHERE BANKAKODU = 'V1' "
                                  "ORDER BY PORTFOYNO")),
              (std::vector<std::string>{"11|1|2026-03-10", "12|1|2026-03-10", "13|2|2026-03-10"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {no}), "1585.06");
}

TEST_F(CardSettlementFill, CompanyCardCommissionIsDecidedOnTheSlipsDateNotToday)
{
    // 32 is due 1 May 2026: settled on 30 April it costs 1.5 %, on 1 May
    // nothing. Each slip stands for one day.
    const struct {
        QDate day;
        const char* expected;
    } cases[] = {{QDate(2026, 4, 30), "2|32|1.5000|3.00"}, {QDate(2026, 5, 1), "2|32|0.0000|0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI"));
        auto fis = newSlip(VisaFisTuru::FirmaOdeme, QStringLiteral("F1"), c.day);
        const qint64 no = fis->header().toLongLong(QStringLiteral("DOSYANO"));
        EXPECT_EQ(treasury::visaSatirlariniYaz(*fis, VisaFisTuru::FirmaOdeme,
                                               marked(treasury::VisaTuru::FirmaOdeme, QStringLiteral("F1"),
                                                      {QStringLiteral("32")}),
                                               {}),
                  1);
        EXPECT_EQ(one(QStringLiteral("SELECT ISLEMTIPI, PORTFOYNO, KOMISYON, KOMISYONTUTARI FROM "
                                     "BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ?"),
                      {no}),
                  c.expected);
    }
}

TEST_F(CardSettlementFill, AnItemSettledMeanwhileStopsTheFillAndKeepsTheEarlierLines)
{
    auto fis = newSlip(VisaFisTuru::Tahsil, QStringLiteral("V1"), QDate(2026, 3, 10));
    const qint64 no = fis->header().toLongLong(QStringLiteral("DOSYANO"));
    const QList<BekleyenVisa> secilen =
        marked(treasury::VisaTuru::Tahsil, QStringLiteral("V1"),
               {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")});
    // Listed here, settled by another workstation before the fill (on the
    // 9th, before its due date: status 2).
    const qint64 other = storedSlip(1, "V1", QDateTime(QDate(2026, 3, 9), QTime(0, 0)), {QStringLiteral("12")});
    QStringList warned;
    EXPECT_EQ(treasury::visaSatirlariniYaz(*fis, VisaFisTuru::Tahsil, secilen,
                                           [&warned](const QString& w) { warned << w; }),
              1);
    ASSERT_EQ(warned.size(), 1);
    EXPECT_TRUE(warned.first().contains(QStringLiteral("Artık Beklemede Değil"))) << warned.first().toStdString();
    EXPECT_FALSE(fis->lines().isEditing());
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, PORTFOYNO FROM BANKA_VISA_ISLEMLERI_H ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(other) + "|12", std::to_string(no) + "|11"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, DURUMU FROM BANKA_VISA WHERE BANKAKODU = 'V1' ORDER BY 1")),
              (std::vector<std::string>{"11|1", "12|2", "13|0"}));
}

TEST_F(CardSettlementFill, FinishingDropsALineWithoutItemAndASlipWithoutLines)
{
    // A slip whose only line names no item goes entirely; one with a stored
    // line keeps it and loses the open empty one.
    const struct {
        const char* what;
        QStringList items;
        std::vector<std::string> left;
    } cases[] = {{"no lines", {}, {}}, {"one line", {QStringLiteral("21")}, {"V2|21"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI"));
        auto fis = newSlip(VisaFisTuru::Tahsil, QStringLiteral("V2"), QDate(2026, 3, 10));
        treasury::visaSatirlariniYaz(*fis, VisaFisTuru::Tahsil, marked(treasury::VisaTuru::Tahsil, QStringLiteral("V2"), c.items), {});
        if (!fis->lines().isEditing())
            fis->lines().append();
        fis->finishAndStartNew();
        EXPECT_EQ(rows(QStringLiteral("SELECT F.BANKAKOD, H.PORTFOYNO FROM BANKA_VISA_ISLEMLERI F "
                                      "JOIN BANKA_VISA_ISLEMLERI_H H ON H.DOSYANO = F.DOSYANO")),
                  c.left);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI")), c.left.empty() ? "0" : "1");
        fis->header().cancel();
    }
}

TEST_F(CardSettlementFill, CommissionAmountIsRoundedToKurusHalfAwayFromZero)
{
    const struct {
        const char* tutar;
        const char* oran;
        const char* komisyon;
    } cases[] = {{"100.00", "2.5", "2.50"}, {"1234.56", "2.5", "30.86"}, {"0.10", "5", "0.01"},
                 {"0.30", "5", "0.02"},     {"250.50", "0", "0.00"},     {"-0.10", "5", "-0.01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tutar) + " " + c.oran);
        EXPECT_EQ(treasury::komisyonTutari(*Decimal::parse(c.tutar), *Decimal::parse(c.oran))
                      .toString(2),
                  QLatin1String(c.komisyon));
    }
}

TEST_F(CardSettlementFill, FinderListsTheKindsSlipsByAccountNumbersAndWholeDays)
{
    const QDate day(2026, 3, 10);
    // 1: V1 on the 10th late in the day, 2: company card, 3: V2 on the 9th,
    // 4: V1 on the 11th at midnight.
    const qint64 a = storedSlip(1, "V1", QDateTime(day, QTime(23, 59, 59)));
    storedSlip(2, "F1", QDateTime(day, QTime(0, 0)));
    const qint64 c = storedSlip(1, "V2", QDateTime(day.addDays(-1), QTime(12, 0)));
    const qint64 d = storedSlip(1, "V1", QDateTime(day.addDays(1), QTime(0, 0)));
    const auto s = [](qint64 n) { return std::to_string(n); };
    FisListeFiltresi hepsi;
    FisListeFiltresi v1;
    v1.hesapKodu = QStringLiteral("V1");
    FisListeFiltresi gun;
    gun.tarihSiniri = true;
    gun.baslangic = day;
    gun.bitis = day;
    FisListeFiltresi noAraligi;
    noAraligi.noBaslangic = QString::number(c);
    noAraligi.noBitis = QString::number(d);
    FisListeFiltresi sayiDegil;
    sayiDegil.noBaslangic = QStringLiteral("1' OR '1'='1");
    const struct {
        const char* what;
        VisaFisTuru tur;
        FisListeFiltresi f;
        std::vector<std::string> expected;
    } cases[] = {
        {"all receipts, newest first", VisaFisTuru::Tahsil, hepsi, {s(d), s(c), s(a)}},
        {"company card", VisaFisTuru::FirmaOdeme, hepsi, {s(a + 1)}},
        {"account", VisaFisTuru::Tahsil, v1, {s(d), s(a)}},
        {"one whole day", VisaFisTuru::Tahsil, gun, {s(a)}},
        {"number range", VisaFisTuru::Tahsil, noAraligi, {s(d), s(c)}},
        {"bound that is no number", VisaFisTuru::Tahsil, sayiDegil, {}},
    };
    Dataset ds(m_db);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        treasury::visaFisleriniListele(ds, k.tur, k.f);
        std::vector<std::string> got;
        for (int r = 0; r < ds.recordCount(); ++r)
            got.push_back(ds.valueAt(r, ds.fieldIndex(QStringLiteral("DOSYANO"))).toString().toStdString());
        EXPECT_EQ(got, k.expected);
    }
    // The bank's name comes along.
    treasury::visaFisleriniListele(ds, VisaFisTuru::FirmaOdeme, hepsi);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.valueAt(0, ds.fieldIndex(QStringLiteral("BANKAADI"))).toString(), QStringLiteral("Kart"));
}

TEST_F(CardSettlementFill, EmptySlipsOfAGoneSessionAreRemovedAtLoginWhileNewest)
{
    const QString gone = m_name + QStringLiteral("-gone");
    qint64 bos = 0;
    qint64 dolu = 0;
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        QSqlDatabase db2 = Connection::open(gone, p);
        bos = storedSlip(2, "F1", QDateTime(QDate(2026, 3, 10), QTime(0, 0)), {}, db2);
        dolu = storedSlip(1, "V1", QDateTime(QDate(2026, 3, 10), QTime(0, 0)), {QStringLiteral("11")}, db2);
    }
    Connection::close(gone);
    // This workstation's own empty slip is still being filled.
    const qint64 acik = storedSlip(1, "V2", QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    // The gone session's empty slip lies under later ones: it stays, kept
    // empty, so its number is not missing between them.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO FROM BANKA_VISA_ISLEMLERI ORDER BY 1")),
              (std::vector<std::string>{std::to_string(bos), std::to_string(dolu), std::to_string(acik)}));
    EXPECT_TRUE(Document::isKeptEmpty(m_db, QStringLiteral("BANKA_VISA_ISLEMLERI"), bos));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ?"), {dolu}), "1");
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO FROM BANKA_VISA_ISLEMLERI ORDER BY 1")),
              (std::vector<std::string>{std::to_string(bos), std::to_string(dolu)}));
    // A slip deleted otherwise takes its mark along; the kept one, the
    // newest again, gives its number back at the next login.
    exec(QStringLiteral("DELETE FROM BANKA_VISA_ISLEMLERI WHERE DOSYANO = ?"), {dolu});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI")), "1");
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI")), "0");
}

TEST_F(CardSettlementFill, ABankMovementOfASettlementOpensTheSlipOfItsDirection)
{
    const struct {
        int kod;
        QVariant tipi;
        const char* form;
    } cases[] = {{3, 1, "TF_Banka_Visa_Tahsil"},
                 {3, 2, "TF_Banka_Firma_Visa_Odeme"},
                 {3, QVariant(), "TF_Banka_Visa_Tahsil"},
                 {7, 1, ""},
                 {7, 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kod) + "/" + c.tipi.toString().toStdString());
        EXPECT_EQ(BelgeTurleri::formSinifi(QStringLiteral("BANKA_HAREKET"), c.kod, c.tipi), QLatin1String(c.form));
    }
}

} // namespace
} // namespace darvo::test
