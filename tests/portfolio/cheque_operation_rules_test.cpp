// The rules of the cheque and note operation slips on a real firm: numbers
// the database gives, the multi-item fill (a moved item stops it), the
// rights of the header and the lines, the account's remaining items and the
// average maturity.

#include "PortfolioFirm.h"

#include "../treasury/ScriptedPort.h"
#include "portfolio/CekSenetIslemleri.h"

namespace darvo::test {
namespace {

// The fixture offers three customers, a cash account and a bank, and helpers that follow the path
// of a user: cek stores a cheque and returns it as a marked item, yeniFis starts a slip, and the
// test then hands the items to evrakYaz.
class ChequeOperationRules : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        for (const char* c : {"C1", "C2", "C3"})
            addCustomer(QLatin1String(c), QStringLiteral("Müşteri ") + QLatin1String(c));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Merkez', 0, 0, 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
    }

    // A received cheque of `hesap` in the portfolio (or lodged at B1 when 3).
    SecilenEvrak cek(const QString& hesap, const char* tutar, int durum = 0)
    {
        // RETURNING hands back the number the row was stored with, which the insert itself does
        // not choose. The cheque's cash account is '0003', not K1, so a slip line showing K1 can
        // only have taken it from the argument of evrakYaz.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, "
                                         "VERILENBANKAKODU, KASA, ACIKLAMA) VALUES (0, ?, 'A-1', ?, '2026-06-01', ?, ?, "
                                         "'0003', 'müşteri çeki') RETURNING PORTFOYNO"),
                          {durum, QString::fromLatin1(tutar), hesap, durum == 3 ? QVariant(QStringLiteral("B1")) : QVariant()});
        // The item repeats the values just stored, like a row marked in a list. It is a copy: a
        // later change of the cheque in the database does not reach it, which the test of the
        // moved item relies on.
        SecilenEvrak e;
        e.anahtar = q.next() ? q.value(0).toString() : QString();
        e.cariKod = hesap;
        e.tutar = QString::fromLatin1(tutar);
        e.vade = QDate(2026, 6, 1);
        e.aciklama = QStringLiteral("müşteri çeki");
        return e;
    }

    // A new slip saved with its account or bank, a line started of `tip`.
    void yeniFis(portfolio::CekSenetFisi& fis, const char* hesapAlani, const QString& hesap, int tip)
    {
        // The order matters: the slip is opened and activated before its header takes values, the
        // account and date are set before the lines are entered, and the line type comes last. A
        // null hesapAlani skips the account, as a bulk slip names the customer on each line.
        Document& b = fis.belge();
        b.open();
        b.activate(true);
        if (hesapAlani)
            b.header().setValue(QLatin1String(hesapAlani), hesap);
        // Each slip a day after the movements of the one before (the
        // back-date lock closes the days up to the newest cash movement).
        b.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 4, 10).addDays(m_gun++), QTime(0, 0)));
        b.enterLines();
        b.lines().setValue(QStringLiteral("ISLEMTIPI"), tip);
    }

    // Days added to 10 April 2026 for the next slip: the first of a test is dated the 10th, the
    // second the 11th. Each test has its own fixture object, so the count starts again from 0.
    int m_gun = 0;

    // Reads the slip's lines back in the order of INDEXNO, one string per row with the columns
    // joined by '|', such as type, number, 100.00 and K1.
    std::vector<std::string> satirlar(const char* tablo, qint64 dosyaNo) const
    {
        return rows(QStringLiteral("SELECT ISLEMTIPI, PORTFOYNO, TUTAR, KASAKODU FROM %1 WHERE DOSYANO = ? ORDER BY INDEXNO")
                        .arg(QLatin1String(tablo)),
                    {dosyaNo});
    }
};

TEST_F(ChequeOperationRules, NumbersComeFromTheDatabaseWithoutARestart)
{
    // A number taken (the first slip's, typed) is replaced silently by the
    // next free one; the newest slip deleted gives its number back.
    exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH) VALUES ('C1', '2026-04-01')"));
    // Two slips are stored and the newer one is deleted, which leaves number 1 as the highest. A
    // counter that only moves forward would now propose 3; the test expects 2.
    exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH) VALUES ('C1', '2026-04-01')"));
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI WHERE DOSYANO = (SELECT MAX(DOSYANO) FROM CEKSENET_ISLEMLERI)"));
    const qint64 gen = count(QStringLiteral("SELECT MAX(DOSYANO) FROM CEKSENET_ISLEMLERI"));
    ASSERT_EQ(gen, 1);

    ScriptedPort port;
    portfolio::CekSenetFisi fis(m_db, portfolio::CekSenetFisTuru::Islem, port);
    Document& b = fis.belge();
    b.open();
    b.activate(true);
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    // The number is proposed as the slip starts.
    ASSERT_FALSE(b.header().isNull(QStringLiteral("DOSYANO")));
    EXPECT_EQ(b.header().toLongLong(QStringLiteral("DOSYANO")), gen + 1);
    // Number 1 belongs to the slip already stored, so posting has to move this one to 2 without a
    // warning to the user.
    b.header().setValue(QStringLiteral("DOSYANO"), 1); // typed: the first slip's
    b.header().post();
    EXPECT_EQ(b.header().toLongLong(QStringLiteral("DOSYANO")), gen + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {gen + 1}), 1);
    EXPECT_TRUE(port.kayit.filter(QStringLiteral("uyarı")).isEmpty()) << port.kayit.join('\n').toStdString();
}

// Neither slip is stored when its number is proposed, so both show the same one. The first to post
// keeps it, and the second must get the next instead of failing on the duplicate.
TEST_F(ChequeOperationRules, TwoWorkstationsShowingOneProposalSaveTheirOwnNumbers)
{
    QSqlDatabase db2 = secondWorkstation(m_name + QStringLiteral("-2"));
    {
        // The ports and slips live in an inner block so that they are destroyed, along with their
        // use of the second connection, before that connection is closed.
        ScriptedPort p1, p2;
        portfolio::CekSenetFisi a(m_db, portfolio::CekSenetFisTuru::Banka, p1);
        portfolio::CekSenetFisi b(db2, portfolio::CekSenetFisTuru::Banka, p2);
        for (portfolio::CekSenetFisi* f : {&a, &b}) {
            f->belge().open();
            f->belge().activate(true);
            f->belge().header().setValue(QStringLiteral("BANKAKOD"), QStringLiteral("B1"));
            ASSERT_FALSE(f->belge().header().isNull(QStringLiteral("DOSYANO")));
        }
        // The number is kept before either post, because posting may change the value in the
        // header.
        const qint64 onerilen = a.belge().header().toLongLong(QStringLiteral("DOSYANO"));
        EXPECT_EQ(b.belge().header().toLongLong(QStringLiteral("DOSYANO")), onerilen);
        a.belge().header().post();
        b.belge().header().post();
        EXPECT_EQ(a.belge().header().toLongLong(QStringLiteral("DOSYANO")), onerilen);
        EXPECT_EQ(b.belge().header().toLongLong(QStringLiteral("DOSYANO")), onerilen + 1);
        EXPECT_TRUE(p1.kayit.filter(QStringLiteral("uyarı")).isEmpty() && p2.kayit.filter(QStringLiteral("uyarı")).isEmpty())
            << (p1.kayit + p2.kayit).join('\n').toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT DOSYANO) FROM BANKA_CEKSENET_ISLEMLERI")), 2);
    // Qt expects no QSqlDatabase copy to be left when a connection is removed, so the local handle
    // is emptied before the connection is closed by name.
    db2 = QSqlDatabase();
    Connection::close(m_name + QStringLiteral("-2"));
}

TEST_F(ChequeOperationRules, TransactionFillStopsAtAnItemMovedMeanwhile)
{
    // Three items with distinct amounts, so the slip total alone tells which of them were written.
    const SecilenEvrak a = cek(QStringLiteral("C1"), "100.00");
    const SecilenEvrak b = cek(QStringLiteral("C1"), "250.50");
    const SecilenEvrak c = cek(QStringLiteral("C1"), "75.25");
    ScriptedPort port;
    portfolio::CekSenetFisi fis(m_db, portfolio::CekSenetFisTuru::Islem, port);
    yeniFis(fis, "CARIKOD", QStringLiteral("C1"), 2);
    const qint64 no = fis.belge().header().toLongLong(QStringLiteral("DOSYANO"));

    // Another workstation collected the second cheque after it was listed.
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET CEKDURUMU = 2 WHERE PORTFOYNO = ?"), {b.anahtar});
    // The items are taken in order and each is checked against its state in the database. The
    // first is written, the second is found collected and ends the fill, and the third is not
    // tried. The result is the number of lines written, here 1.
    EXPECT_EQ(fis.evrakYaz({a, b, c}, QStringLiteral("K1")), 1);

    EXPECT_EQ(satirlar("CEKSENET_ISLEMLERI_HAREKET", no),
              (std::vector<std::string>{"2|" + a.anahtar.toStdString() + "|100.00|K1"}));
    // The total holds the one written line, 100.00: what was done before the stop stays, and
    // neither 250.50 nor 75.25 is added.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {no}), "100.00");
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU FROM CEKLER_ALINAN WHERE PORTFOYNO = ?"), {c.anahtar}), "0");
    ASSERT_EQ(port.kayit.filter(QStringLiteral("uyarı")).size(), 1) << port.kayit.join('\n').toStdString();
    EXPECT_TRUE(port.kayit.filter(QStringLiteral("uyarı")).first().contains(QStringLiteral("Uygun Durumda Değil")))
        << port.kayit.join('\n').toStdString();
    // The line begun for the refused item must not stay open in edit, or a later step could post
    // it half filled.
    EXPECT_FALSE(fis.belge().lines().isEditing());
}

TEST_F(ChequeOperationRules, FillsOneLinePerMarkedItemInMarkingOrder)
{
    // Bulk: five cheques of three customers, each line its own customer's.
    const QList<SecilenEvrak> bes{cek(QStringLiteral("C2"), "10.00"), cek(QStringLiteral("C1"), "20.00"),
                                  cek(QStringLiteral("C3"), "30.00"), cek(QStringLiteral("C1"), "40.00"),
                                  cek(QStringLiteral("C2"), "50.00")};
    ScriptedPort port;
    portfolio::CekSenetFisi toplu(m_db, portfolio::CekSenetFisTuru::Toplu, port);
    // No account is set on the header, as a bulk slip has one customer per line. The line started
    // here leaves no extra row: five items give five rows.
    yeniFis(toplu, nullptr, QString(), 2);
    const qint64 no = toplu.belge().header().toLongLong(QStringLiteral("DOSYANO"));
    EXPECT_EQ(toplu.evrakYaz(bes, QStringLiteral("K1")), 5);
    std::vector<std::string> beklenen;
    for (const SecilenEvrak& e : bes)
        beklenen.push_back(e.anahtar.toStdString() + "|" + e.cariKod.toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, CARIKOD FROM CEKSENET_ISLEMLERI_TOP_HAREKET WHERE DOSYANO = ? "
                                  "ORDER BY INDEXNO"),
                   {no}),
              beklenen);
    // 10 + 20 + 30 + 40 + 50 = 150.00, the sum of the five lines.
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI_TOPLU WHERE DOSYANO = ?"), {no}), "150.00");

    // Bank: two cheques lodged at the slip's bank, collected.
    const SecilenEvrak l1 = cek(QStringLiteral("C1"), "500.00", 3);
    const SecilenEvrak l2 = cek(QStringLiteral("C2"), "700.00", 3);
    portfolio::CekSenetFisi banka(m_db, portfolio::CekSenetFisTuru::Banka, port);
    yeniFis(banka, "BANKAKOD", QStringLiteral("B1"), 2);
    const qint64 bno = banka.belge().header().toLongLong(QStringLiteral("DOSYANO"));
    // The items are passed in the reverse of the order they were stored in, so lines sorted by
    // portfolio number would fail the check below.
    EXPECT_EQ(banka.evrakYaz({l2, l1}), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMTIPI, PORTFOYNO FROM BANKA_CEKSENET_ISLEMLERI_H WHERE DOSYANO = ? "
                                  "ORDER BY INDEXNO"),
                   {bno}),
              (std::vector<std::string>{"2|" + l2.anahtar.toStdString(), "2|" + l1.anahtar.toStdString()}));
    // On a bank slip, line type 2 takes the cheques from status 3 to status 8.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE CEKDURUMU = 8 AND PORTFOYNO IN (?, ?)"),
                    {l1.anahtar, l2.anahtar}),
              2);
}

TEST_F(ChequeOperationRules, RightsFollowTheSlipTotalAndTheLineAmount)
{
    const SecilenEvrak a = cek(QStringLiteral("C1"), "100.00", 3);
    ScriptedPort port;
    // The number outlives the block below, in which the slip is made and destroyed; the cases then
    // fetch the stored slip through new objects.
    qint64 no = 0;
    {
        portfolio::CekSenetFisi fis(m_db, portfolio::CekSenetFisTuru::Banka, port);
        yeniFis(fis, "BANKAKOD", QStringLiteral("B1"), 2);
        no = fis.belge().header().toLongLong(QStringLiteral("DOSYANO"));
        ASSERT_EQ(fis.evrakYaz({a}), 1);
    }
    // Fetched later, out of the new-slip grace: the header asks "a061", the
    // lines "a072"; refused, nothing changes.
    struct Vaka {
        // Each case pairs an action with the one right it must ask for. The letter after the code
        // is D for a change and S for a delete; adding a line also counts as a change.
        const char* ad;
        std::function<void(Document&)> eylem;
        const char* hak;
    };
    const std::vector<Vaka> durumlar{
        {"header edit", [](Document& b) { b.header().edit(); }, "hak a061D"},
        {"header delete", [](Document& b) { b.header().remove(); }, "hak a061S"},
        {"line edit", [](Document& b) { b.lines().edit(); }, "hak a072D"},
        {"line delete", [](Document& b) { b.lines().remove(); }, "hak a072S"},
        {"line insert", [](Document& b) { b.lines().append(); }, "hak a072D"},
    };
    for (const Vaka& d : durumlar) {
        ScriptedPort ret;
        // The port refuses every right. It is new for each case, so its record holds only what
        // that case asked.
        ret.hak = false;
        portfolio::CekSenetFisi fis(m_db, portfolio::CekSenetFisTuru::Banka, ret);
        fis.belge().open();
        fis.belge().activate(false);
        ASSERT_TRUE(fis.belge().showSlip(QString::number(no)));
        // A refusal ends the action with SilentAbort. The record must equal the one request
        // exactly, so a second question or a message to the user would fail the case too.
        EXPECT_THROW(d.eylem(fis.belge()), SilentAbort) << d.ad;
        EXPECT_EQ(ret.kayit, QStringList{QLatin1String(d.hak)}) << d.ad;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_CEKSENET_ISLEMLERI_H WHERE DOSYANO = ?"), {no}), 1);

    // A slip whose total is 0 is changed without asking.
    exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH) VALUES ('C1', '2026-04-10')"));
    ScriptedPort ret;
    // Rights are still refused here, so a question would both leave an entry in the record and
    // stop the edit.
    ret.hak = false;
    portfolio::CekSenetFisi bos(m_db, portfolio::CekSenetFisTuru::Islem, ret);
    bos.belge().open();
    bos.belge().activate(false);
    // This slip is the only one of its kind in the test, since the earlier one went into the bank
    // slips' table; the last record is therefore the one just inserted.
    bos.belge().header().last();
    bos.belge().header().edit();
    EXPECT_TRUE(ret.kayit.isEmpty()) << ret.kayit.join('\n').toStdString();
}

TEST_F(ChequeOperationRules, RemainingItemsOfAnAccount)
{
    cek(QStringLiteral("C1"), "100.00", 0);
    cek(QStringLiteral("C1"), "200.00", 3);
    cek(QStringLiteral("C1"), "400.00", 2); // collected: not remaining
    cek(QStringLiteral("C2"), "800.00", 0);
    // Codes 0 and 3 count as remaining, at hand or lodged at the bank: 100 + 200 = 300. The
    // collected 400 and the 800 of C2 are left out.
    const auto k = portfolio::kalanEvrak(m_db, QStringLiteral("C1"), true);
    EXPECT_EQ(k.adet, 2);
    EXPECT_EQ(k.tutar, Decimal(300));
    // The whole text is taken as an account code, and as no account has it the count is 0. If the
    // quote ended the value, rows would come back.
    const auto n = portfolio::kalanEvrak(m_db, QStringLiteral("C1\" OR 1=1 --"), true);
    EXPECT_EQ(n.adet, 0);
    // The last argument selects the kind of item: with false the cheques of C1 are not counted,
    // and the account has nothing else.
    EXPECT_EQ(portfolio::kalanEvrak(m_db, QStringLiteral("C1"), false).adet, 0);
}

// Runs without the fixture, as the calculation needs only amounts, due dates and a reference day
// and no database.
TEST(ChequeAverageMaturity, WeightedByAmount)
{
    const QDate gun(2026, 5, 1);
    using V = portfolio::VadeliTutar;
    struct Vaka {
        QList<V> kalemler;
        std::optional<qint64> beklenen;
    };
    // One item gives its own 10 days. Two give (1000 × 10 - 3000 × 2) / 4000 = 1. Amounts of 500
    // and -500 add up to 0, so there is no average although the weighted days come to 2000, and an
    // empty list has none either.
    const std::vector<Vaka> durumlar{
        {{V{Decimal(1000), gun.addDays(10)}}, 10},
        {{V{Decimal(1000), gun.addDays(10)}, V{Decimal(3000), gun.addDays(-2)}}, 1},
        {{V{Decimal(500), gun.addDays(7)}, V{Decimal(-500), gun.addDays(3)}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Vaka& d : durumlar)
        EXPECT_EQ(portfolio::ortalamaVadeGunu(d.kalemler, gun), d.beklenen);
}

} // namespace
} // namespace darvo::test
