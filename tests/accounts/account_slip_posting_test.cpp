// The current-account collection and payment slips as the database posts
// them: rows written with SQL as the slip windows write them, and every
// movement, item, card item and header value read back and compared with
// figures worked out here.

#include "AccountsFirm.h"

#include "accounts/CariBordroEslestirme.h"
#include "accounts/CariDevir.h"

#include "core/ErrorTranslation.h"
#include "db/Connection.h"
#include "support/LedgerChecks.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cstdlib>
#include <map>

namespace darvo::test {
namespace {

// Midnight matters here: the dates go into timestamp columns and are later compared with plain
// equality, as in the check on TARIHSAAT, so a time of day would make those counts come out as 0.
QDateTime day(int month, int d)
{
    return QDateTime(QDate(2026, month, d), QTime(0, 0));
}

// Decodes UTF-8 so that Turkish letters in the literals survive. Amounts pass through here as
// well: they reach the database as decimal text, and no binary fraction gets between the literal
// and the stored figure.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// Kuruş of a decimal text ("12.5" -> 1250).
qint64 kurus(const char* amount)
{
    // The product of a double and 100 can land a hair beside the whole number, so it is rounded
    // and not cut. All expected figures are then worked out in whole kuruş.
    return qRound64(QString::fromLatin1(amount).toDouble() * 100);
}

// a / b rounded half away from zero.
qint64 divRound(qint64 a, qint64 b)
{
    // Quotient and remainder are taken from the magnitudes and the sign is put back at the end,
    // because integer division in C++ cuts toward zero. For 7 / 2 the quotient is 3 and the
    // remainder 1, and 2 * 1 >= 2 gives 4; -7 / 2 gives -4. The divisor must not be zero.
    const qint64 q = std::llabs(a) / std::llabs(b);
    const qint64 r = std::llabs(a) % std::llabs(b);
    const qint64 m = q + (2 * r >= std::llabs(b) ? 1 : 0);
    return (a < 0) != (b < 0) ? -m : m;
}

// The sign is printed apart from the digits, since k / 100 loses it for small amounts: -5 becomes
// "-0.05". The two decimals match the way the amounts read back from the database are written.
QString money(qint64 k)
{
    return QString::asprintf("%s%lld.%02lld", k < 0 ? "-" : "", std::llabs(k) / 100, std::llabs(k) % 100);
}

// One line of a slip in the firm's currency, and the header values the
// database must make of a slip's lines (docs/ACCOUNT_SLIPS.md).
struct SlipLine {
    // From 0 to 5, in the order of the header's totals: cash, cheque, note, memo, transfer, card.
    // It indexes the array of six sums in expectedHeader, so a larger value would write past its
    // end.
    int kind;
    const char* amount;
    QDateTime due;
};

// Works out the header independently of the database, in kuruş and whole days, and joins it in the
// column order of kHeaderFigures. The lines must not add up to zero, because the total is the
// divisor of the average. The rate is that of the slip's account: the tests pass 3 for C1 and 0
// for C2.
std::string expectedHeader(const std::vector<SlipLine>& lines, const QDateTime& date, int monthlyRatePercent)
{
    qint64 total = 0, weighted = 0;
    qint64 kinds[6] = {};
    for (const SlipLine& l : lines) {
        total += kurus(l.amount);
        kinds[l.kind] += kurus(l.amount);
        // Each line's days are counted from the slip's date and weighted with its amount. A line
        // due before the slip's date counts with negative days and pulls the average back.
        weighted += kurus(l.amount) * date.date().daysTo(l.due.date());
    }
    const qint64 days = divRound(weighted, total);
    // The divisor is 100 for the percent times 30 days for the month. An average due date on or
    // before the slip's date gives no late charge, so the value of the day then equals the total.
    const qint64 late = days > 0 ? divRound(total * monthlyRatePercent * days, 3000) : 0;
    // The column holds a timestamp, so the expected text needs the midnight part behind the date.
    const QString avgDue = date.date().addDays(days).toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
    return QStringList{money(total), money(kinds[0]), money(kinds[1]), money(kinds[2]), money(kinds[3]),
                       money(kinds[4]), money(kinds[5]), QString::number(days), avgDue, money(late),
                       money(total - late)}
        .join(QLatin1Char('|'))
        .toStdString();
}

// The columns stand in the same order as the list built by expectedHeader, and the two are
// compared as one joined string. A column added or moved here must be added or moved there too.
const char* const kHeaderFigures =
    "SELECT TOPLAMTUTAR, NAKITTOPLAM, CEKTOPLAM, SENETTOPLAM, DEKONTTOPLAM, VIRMANTOPLAM, VISATOPLAM, ORT_GUN, "
    "ORT_VADE, VADE_FARKI, GUNUDE_DEGER FROM CARI_BORDRO WHERE INDEXNO = ?";

// Fixture that writes only slips, lines and bare items with SQL and leaves all posting to the
// database. The helpers return the keys the database gave, and the tests use them to find the
// movements, history rows and card items that came from one line.
class AccountSlipPosting : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("C1"), QStringLiteral("Müşteri"));
        addAccount(QStringLiteral("C2"), QStringLiteral("Tedarikçi"));
        addAccount(QStringLiteral("C3"), QStringLiteral("Üçüncü"));
        // Only C1 is given a rate for late payment. Its slips therefore expect a charge in
        // VADE_FARKI, while the same lines under C2 expect 0.00.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET VADE_FARKI = 3 WHERE CARIKOD = 'C1'"));
        struct Box {
            const char* code;
            int type;
        };
        // The code doubles as the box's name, which is why the detail view later shows K01 as a
        // name. The lines also use the boxes 0003 and 0005, the cheque and note portfolios, which
        // this loop does not add.
        for (const Box& b : {Box{"K01", 0}, Box{"FCK", 1}, Box{"KKT", 3}, Box{"FKK", 5}})
            exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, ?, ?, 0)"),
                 {text(b.code), text(b.code), b.type});
        // The two banks keep the card directions apart: POS1 takes customers' cards on
        // collections, FKART is the firm's own card on payments. Their different commissions, 2.5
        // and 1.75, show in the card items which bank the figure was taken from.
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, VISAKOMISYON, VISA_GUN) "
                            "VALUES ('POS1', 'Garanti POS', 1, 2.5, 30)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, FIRMA_VIZA, VISAKOMISYON) "
                            "VALUES ('FKART', 'Firma Kartı', 1, 1.75)"));
    }

    // Inserts a slip header, kind 1 for a collection and 2 for a payment, and returns the key the
    // database really used, which may differ from the one sent. A key of 0 asks the database for
    // one. The insert goes through the fixture's connection unless another is passed; -1 means
    // that no row came back.
    qint64 slip(int kind, const QString& cari, const QDateTime& date, const QString& series, int number,
                const QVariant& key = 0, const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD, TARIH, BORNOSOL, "
                                              "BORNOSAG, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                               {key, kind, cari, date, series, number,
                                kind == 1 ? QStringLiteral("TAHSİLAT MAKBUZU") : QStringLiteral("TEDİYE MAKBUZU")});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Adds a line to slip fis and returns its key. What pno names depends on the kind: a portfolio
    // number, the firm's cheque number or note key, the other account of a transfer, or a card's
    // bank code. For cheques and notes on a payment, btip tells a received item (1) from the
    // firm's own (0). Currency 0 and rate 1 are fixed in the statement, so amounts need no
    // conversion.
    qint64 line(qint64 fis, int kind, const char* amount, const QDateTime& due, const QString& pno = {},
                const QString& kasa = {}, const QVariant& btip = {}, const QVariant& key = 0,
                const QSqlDatabase* db = nullptr) const
    {
        // Empty texts are sent as NULL and not as empty strings, so a line without an item or a
        // cash box has no value in that column at all.
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, VADE, "
                                              "TUTARI, PORTFOYNO, KASAKODU, BORDROTIPI, PARABIRIMI, PARAKUR) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1) RETURNING INDEXNO"),
                               {key, fis, kind, due, text(amount), pno.isEmpty() ? QVariant() : QVariant(pno),
                                kasa.isEmpty() ? QVariant() : QVariant(kasa), btip});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A received cheque or note as the entry window leaves it: no amount yet.
    QString receivedItem(bool cek) const
    {
        // The number is sent as 0 and read back, so each call gives a new item. It is returned as
        // text because a line's PORTFOYNO also carries account and bank codes. The item must exist
        // before the line that names it.
        QSqlQuery q = run(cek ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, CEKBANKA) "
                                               "VALUES (0, '4711', 'Ziraat') RETURNING PORTFOYNO")
                              : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETKESIDEEDEN) "
                                               "VALUES (0, 'Borçlu') RETURNING PORTFOYNO"));
        return q.next() ? q.value(0).toString() : QString();
    }
    // The firm's own cheque and note as their dialogs leave them.
    void firmCheque(const QString& no) const
    {
        // Unlike the other items, a firm cheque is found by the number the caller chooses, so each
        // call in a test needs a different one.
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, VERILENKISI, KESIDETARIHI) "
                            "VALUES (?, 'POS1', 'C2', '2026-03-01')"),
             {no});
    }
    QString firmNote() const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, VERILENKISI, ACIKLAMA) "
                                         "VALUES (0, 'C2', 'Yeni Senet') RETURNING INDEXNO"));
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return scalar(sql, values).toInt();
    }
    // Compares the stored totals with the movements they are made of. The tests call it after
    // their changes because a total can drift while each movement row still looks right. It does
    // not stop the test, so later checks still report.
    void expectLedgerSound() const
    {
        const QStringList faults = totalsAgainstMovements(m_db);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    // The account's general movements of the slips, in line order.
    std::vector<std::string> accountRows(const QString& cari) const
    {
        // ISLEMNO holds the key of the slip line, so ordering by it follows the order in which the
        // lines were added. In "4|1|1|0.00|200.00|A1" the 4 is a collection, the first 1 the
        // line's kind, the second 1 the credit side, and A1 the slip's number. Payments post with
        // 3, and the other account of a transfer with 5.
        return rows(QStringLiteral("SELECT ISLEMKODU, ISLEMTURU, TIPI, BORC, ALACAK, DOSYANO FROM CARI_HAREKET "
                                   "WHERE CARIKOD = ? ORDER BY ISLEMNO, ISLEMKODU"),
                    {cari});
    }
    // The exception a failed statement raised, and the message the user sees.
    void expectRefused(const QString& sql, const QVariantList& values = {}) const
    {
        // Two layers are checked: the database must raise this very exception, and the translation
        // must turn its raw text into the user's message. A statement that succeeds, or fails for
        // another reason, does not carry the name and is reported with its SQL.
        const std::string f = failure(sql, values);
        EXPECT_NE(f.find("BORDRO_EVRAK_ILERLEMIS"), std::string::npos) << sql.toStdString() << ": " << f;
        EXPECT_EQ(translateErrorMessage(QString::fromStdString(f)).toStdString(),
                  "Bordro Satırındaki Evrak Daha Sonra İşlem Görmüş, Satır Değiştirilemez veya Silinemez !");
    }
};

// ------------------------------------------------------------- collection

TEST_F(AccountSlipPosting, ACollectionLineOfEachKindPostsItsMovementsItemsAndTotals)
{
    const QString cek = receivedItem(true);
    const QString senet = receivedItem(false);
    // The account has the 3 percent rate, so this slip also exercises the late charge in the
    // header.
    const qint64 f = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 1);
    // One plan feeds both the inserts and the expected header, so the two cannot disagree about a
    // line. The pno and kasa arrays below run parallel to it, index by index.
    const std::vector<SlipLine> plan = {
        {0, "100", day(3, 1)}, {1, "200", day(4, 30)}, {2, "300", day(5, 31)},
        {3, "50", day(3, 1)},  {4, "70", day(3, 1)},   {5, "80.40", day(3, 31)},
    };
    const QString pno[6] = {{}, cek, senet, {}, QStringLiteral("C2"), QStringLiteral("POS1")};
    const QString kasa[6] = {QStringLiteral("K01"), QStringLiteral("0003"), QStringLiteral("0005"), {}, {},
                             QStringLiteral("KKT")};
    std::vector<qint64> keys;
    for (size_t i = 0; i < plan.size(); ++i)
        keys.push_back(line(f, plan[i].kind, plan[i].amount, plan[i].due, pno[i], kasa[i]));

    // The account is credited line by line, each with its payment form.
    EXPECT_EQ(accountRows(QStringLiteral("C1")),
              (std::vector<std::string>{"4|0|1|0.00|100.00|A1", "4|1|1|0.00|200.00|A1", "4|2|1|0.00|300.00|A1",
                                        "4|3|1|0.00|50.00|A1", "4|4|1|0.00|70.00|A1", "4|5|1|0.00|80.40|A1"}));
    // Beside the general movement, each line also posts a row in the detail table, so six lines
    // must give six rows in the firm's currency.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 4 AND CARIKOD = 'C1' "
                                   "AND PARABIRIMI = 0")),
              6);
    // The transfer takes the other account's side.
    EXPECT_EQ(accountRows(QStringLiteral("C2")), (std::vector<std::string>{"5|4|2|70.00|0.00|A1"}));
    // The balance is debit minus credit. The six lines credit C1 with 100 + 200 + 300 + 50 + 70 +
    // 80.40 = 800.40, hence the minus sign, and the transfer debits C2 with 70.
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "-800.40");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C2'")), "70.00");
    // Money into the cash box and the portfolios.
    EXPECT_EQ(rows(QStringLiteral("SELECT KASAKODU, ISLEMKODU, TIPI, BORC, ALACAK, DOSYANO FROM KASA_HAREKET "
                                  "ORDER BY ISLEMNO")),
              (std::vector<std::string>{"K01|3|1|100.00|0.00|A1", "0003|3|1|200.00|0.00|A1",
                                        "0005|3|1|300.00|0.00|A1", "KKT|3|1|80.40|0.00|A1"}));
    // The cheque and note are completed and enter the portfolio with one row.
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, TUTAR, VADE, KASA, ALINANKISI FROM CEKLER_ALINAN")),
              "0|200.00|2026-04-30|0003|C1");
    EXPECT_EQ(one(QStringLiteral("SELECT SENETDURUMU, TUTAR, VADE, KASA, ALINANKISI FROM SENETLER_ALINAN")),
              "0|300.00|2026-05-31|0005|C1");
    EXPECT_EQ(rows(QStringLiteral("SELECT CEKDURUMU, HARAKET, TARIH, DOSYANO, ISLEMNO FROM CEKLER_ALINAN_HAREKET")),
              (std::vector<std::string>{"0|0|2026-03-01|A1|" + std::to_string(keys[1])}));
    // The history row is tied to the line by its key, here that of the note line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENETLER_ALINAN_HAREKET WHERE ISLEMNO = ?"), {keys[2]}), 1);
    // The card item waits at the POS bank with its commission.
    EXPECT_EQ(one(QStringLiteral("SELECT V.BANKAKODU, V.DURUMU, V.CARI, V.TARIHI, V.VADE, V.TUTAR, V.KOMISYON "
                                 "FROM BANKA_VISA V JOIN CARI_BORDRO_HAREKET L ON L.VISANO = V.INDEXNO "
                                 "WHERE L.INDEXNO = ? AND V.PORTFOYNO = V.INDEXNO"),
                  {keys[5]}),
              "POS1|0|C1|2026-03-01|2026-03-31|80.40|2.5000");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_FIRMA_VISA")), 0);
    // The header.
    EXPECT_EQ(one(QStringLiteral("SELECT BORDRONO, BORNOSOL, BORNOSAG FROM CARI_BORDRO WHERE INDEXNO = ?"), {f}),
              "A1|A|1");
    // By hand: the weighted days are 200 * 60 + 300 * 91 + 80.40 * 30 = 41712, and divided by
    // 800.40 they round to 52, which makes the average due date 22 April. The charge is 800.40 * 3
    // * 52 / 3000 = 41.62, leaving 758.78 as the value of the day.
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 1), 3));
    expectLedgerSound();
}

// ---------------------------------------------------------------- payment

TEST_F(AccountSlipPosting, APaymentEndorsesReceivedItemsAndCompletesTheFirmsOwn)
{
    // Received earlier from C1.
    const QString cek = receivedItem(true);
    const QString senet = receivedItem(false);
    // The collection has to come first: only an item that is in the portfolio can be endorsed. Its
    // C1 rows and portfolio entries stay in the tables during the whole test, so the checks below
    // pick out the payment's own rows.
    const qint64 tahsilat = slip(1, QStringLiteral("C1"), day(2, 1), QStringLiteral("A"), 1);
    line(tahsilat, 1, "200", day(4, 30), cek, QStringLiteral("0003"));
    line(tahsilat, 2, "300", day(5, 31), senet, QStringLiteral("0005"));

    firmCheque(QStringLiteral("F-100"));
    const QString firmaSenedi = firmNote();
    const qint64 f = slip(2, QStringLiteral("C2"), day(3, 2), QStringLiteral("A"), 2);
    // Cheques and notes appear twice, once received and once the firm's own. Both go into the same
    // header total: cheques 200 + 150 = 350, notes 300 + 250 = 550.
    const std::vector<SlipLine> plan = {
        {0, "40", day(3, 2)},   {1, "200", day(4, 30)}, {2, "300", day(5, 31)}, {1, "150", day(6, 1)},
        {2, "250", day(7, 1)},  {3, "10", day(3, 2)},   {4, "20", day(3, 2)},   {5, "60", day(4, 2)},
    };
    const QString pno[8] = {{}, cek, senet, QStringLiteral("F-100"), firmaSenedi, {}, QStringLiteral("C3"),
                            QStringLiteral("FKART")};
    const QString kasa[8] = {QStringLiteral("K01"), QStringLiteral("0003"), QStringLiteral("0005"),
                             QStringLiteral("FCK"), {}, {}, {}, QStringLiteral("FKK")};
    // This value alone separates the endorsed cheque in the second line from the firm's own in the
    // fourth, since both are of kind 1. It stays NULL for the kinds where the question does not
    // arise.
    const QVariant btip[8] = {{}, 1, 1, 0, 0, {}, {}, {}};
    std::vector<qint64> keys;
    for (size_t i = 0; i < plan.size(); ++i)
        keys.push_back(line(f, plan[i].kind, plan[i].amount, plan[i].due, pno[i], kasa[i], btip[i]));

    EXPECT_EQ(accountRows(QStringLiteral("C2")),
              (std::vector<std::string>{"3|0|2|40.00|0.00|A2", "3|1|2|200.00|0.00|A2", "3|2|2|300.00|0.00|A2",
                                        "3|1|2|150.00|0.00|A2", "3|2|2|250.00|0.00|A2", "3|3|2|10.00|0.00|A2",
                                        "3|4|2|20.00|0.00|A2", "3|5|2|60.00|0.00|A2"}));
    // The transfer runs the opposite way from a collection: the slip's account is debited and the
    // other one, C3, credited.
    EXPECT_EQ(accountRows(QStringLiteral("C3")), (std::vector<std::string>{"5|4|1|0.00|20.00|A2"}));
    // Out of the cash box and the portfolios.
    EXPECT_EQ(rows(QStringLiteral("SELECT KASAKODU, TIPI, BORC, ALACAK FROM KASA_HAREKET WHERE ISLEMKODU = 4 "
                                  "ORDER BY ISLEMNO")),
              (std::vector<std::string>{"K01|2|0.00|40.00", "0003|2|0.00|200.00", "0005|2|0.00|300.00",
                                        "FCK|2|0.00|150.00", "FKK|2|0.00|60.00"}));
    // The received items are endorsed to C2 on the slip's date; each has its
    // entry and its endorsement in its history.
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, CIROKISI, CIROTARIHI, ALINANKISI FROM CEKLER_ALINAN")),
              "1|C2|2026-03-02|C1");
    // CIROKISI is the account the payment went to, not the one the note was received from.
    EXPECT_EQ(one(QStringLiteral("SELECT SENETDURUMU, CIROKISI, CIROTARIHI FROM SENETLER_ALINAN")), "1|C2|2026-03-02");
    EXPECT_EQ(rows(QStringLiteral("SELECT CEKDURUMU, HARAKET, DOSYANO FROM CEKLER_ALINAN_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"0|0|A1", "1|1|A2"}));
    // The firm's own cheque and note carry the line and their first row.
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, TUTAR, VADE, KASA, VERILENKISI FROM CEKLER_VERILEN")),
              "0|150.00|2026-06-01|FCK|C2");
    EXPECT_EQ(one(QStringLiteral("SELECT SENETDURUMU, TUTAR, VADE, VERILENKISI FROM SENETLER_VERILEN")),
              "0|250.00|2026-07-01|C2");
    // The firm's cheque starts its history with this slip, so its only row carries the key of the
    // fourth line, while the received cheque above already had one from the collection.
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, HARAKET, DOSYANO, ISLEMNO FROM CEKLER_VERILEN_HAREKET")),
              "0|0|A2|" + std::to_string(keys[3]));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENETLER_VERILEN_HAREKET")), 1);
    // The company card's charge waits at its bank.
    EXPECT_EQ(one(QStringLiteral("SELECT BANKAKODU, DURUMU, CARI, VADE, TUTAR, KOMISYON FROM BANKA_FIRMA_VISA")),
              "FKART|0|C2|2026-04-02|60.00|1.7500");
    // The amounts come to 1030 and the weighted days to 84560, which gives 82 days and 23 May. The
    // rate is 0, so there is no charge and the value of the day is the full 1030.
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 2), 0));
    expectLedgerSound();

    // Deleting the payment gives everything back.
    exec(QStringLiteral("DELETE FROM CARI_BORDRO WHERE INDEXNO = ?"), {f});
    EXPECT_TRUE(accountRows(QStringLiteral("C2")).empty());
    EXPECT_TRUE(accountRows(QStringLiteral("C3")).empty());
    // Only movements out of the boxes are counted. The February collection's entries into the
    // portfolios must survive the delete.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMKODU = 4")), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, CIROKISI, CIROTARIHI FROM CEKLER_ALINAN")), "0|<null>|<null>");
    EXPECT_EQ(one(QStringLiteral("SELECT SENETDURUMU, CIROKISI FROM SENETLER_ALINAN")), "0|<null>");
    EXPECT_EQ(rows(QStringLiteral("SELECT CEKDURUMU, HARAKET, DOSYANO FROM CEKLER_ALINAN_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"0|0|A1"}));
    // Received items existed before the payment and merely return to the portfolio. The firm's own
    // cheque and note go together with the slip that gave them out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKLER_VERILEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENETLER_VERILEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_FIRMA_VISA")), 0);
    expectLedgerSound();
}

// -------------------------------------------------------- change and undo

TEST_F(AccountSlipPosting, ChangesAndDeletesKeepEveryMovementItemAndTotalRight)
{
    const QString cek = receivedItem(true);
    const QString cek2 = receivedItem(true);
    const qint64 f = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 1);
    const qint64 nakit = line(f, 0, "100", day(3, 1), {}, QStringLiteral("K01"));
    const qint64 cekSatiri = line(f, 1, "200", day(4, 30), cek, QStringLiteral("0003"));
    const qint64 visa = line(f, 5, "80", day(3, 31), QStringLiteral("POS1"), QStringLiteral("KKT"));
    const qint64 virman = line(f, 4, "70", day(3, 1), QStringLiteral("C2"));
    // The plan mirrors the slip's lines in the order they were added. Each change below is made in
    // the database and repeated here before the header is compared, and the later index 2 and
    // begin() + 1 depend on this order.
    std::vector<SlipLine> plan = {{0, "100", day(3, 1)}, {1, "200", day(4, 30)}, {5, "80", day(3, 31)},
                                  {4, "70", day(3, 1)}};

    // An amount: the movement in place, the cash box, the totals.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET TUTARI = 150 WHERE INDEXNO = ?"), {nakit});
    plan[0].amount = "150";
    // One row with 150 proves that the old movement was not left beside a new one; the sum alone
    // would miss a leftover row of zero.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(ALACAK) FROM CARI_HAREKET WHERE ISLEMKODU = 4 AND ISLEMNO = ?"),
                  {nakit}),
              "1|150.00");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM KASA WHERE KASAKODU = 'K01'")), "150.00");
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 1), 3));
    // A due date: the cheque follows, without a second history row.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET VADE = ? WHERE INDEXNO = ?"), {day(5, 15), cekSatiri});
    plan[1].due = day(5, 15);
    EXPECT_EQ(one(QStringLiteral("SELECT VADE FROM CEKLER_ALINAN WHERE PORTFOYNO = ?"), {cek}), "2026-05-15");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN_HAREKET")), 1);
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 1), 3));
    // Another cheque on the line: the first is given back, the second completed.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET PORTFOYNO = ? WHERE INDEXNO = ?"), {cek2, cekSatiri});
    // The cheque taken off the line is not deleted. It loses its amount and cash box and is again
    // as the entry window left it, ready for another line.
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, TUTAR, KASA FROM CEKLER_ALINAN ORDER BY PORTFOYNO")),
              (std::vector<std::string>{cek.toStdString() + "|0.00|<null>", cek2.toStdString() + "|200.00|0003"}));
    // The history moves along: the first cheque's entry is gone and the second has one, so there
    // is still a single row.
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN_HAREKET")),
              (std::vector<std::string>{cek2.toStdString()}));
    // The transfer's other account.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET PORTFOYNO = 'C3' WHERE INDEXNO = ?"), {virman});
    EXPECT_TRUE(accountRows(QStringLiteral("C2")).empty());
    EXPECT_EQ(accountRows(QStringLiteral("C3")), (std::vector<std::string>{"5|4|2|70.00|0.00|A1"}));
    // The slip's account, date and number: every line follows.
    exec(QStringLiteral("UPDATE CARI_BORDRO SET CARIKOD = 'C2', TARIH = ?, BORNOSAG = 7 WHERE INDEXNO = ?"),
         {day(3, 5), f});
    // The transfer was moved to C3 before this step, so the slip can go over to C2 without one
    // account standing on both sides of the transfer.
    EXPECT_TRUE(accountRows(QStringLiteral("C1")).empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C2' AND ISLEMKODU = 4 "
                                   "AND DOSYANO = 'A7' AND TARIHSAAT = ?"),
                    {day(3, 5)}),
              4);
    // Three of the four lines have a cash box: cash, cheque and card.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE DOSYANO = 'A7'")), 3);
    EXPECT_EQ(one(QStringLiteral("SELECT ALINANKISI FROM CEKLER_ALINAN WHERE PORTFOYNO = ?"), {cek2}), "C2");
    EXPECT_EQ(one(QStringLiteral("SELECT CARI, TARIHI FROM BANKA_VISA")), "C2|2026-03-05");
    // The due dates stay while the slip's date moves to 5 March, so two lines are now due four
    // days before it. The days are (150 * -4 + 200 * 71 + 80 * 26 + 70 * -4) / 500 = 30.8, rounded
    // to 31. With C2 the rate drops to 0.
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 5), 0));
    expectLedgerSound();
    // The card line becomes a memo: its card item goes.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET ISLEMKODU = 3, PORTFOYNO = NULL, KASAKODU = NULL "
                        "WHERE INDEXNO = ?"),
         {visa});
    // The 80 moves from the card total to the memo total, while the slip's total and average stay
    // as they were.
    plan[2].kind = 3;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA")), 0);
    // The link must be emptied too, or the line would point at a card item that is gone.
    EXPECT_EQ(one(QStringLiteral("SELECT VISANO FROM CARI_BORDRO_HAREKET WHERE INDEXNO = ?"), {visa}), "<null>");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMNO = ?"), {visa}), 0);
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 5), 0));
    // A line deleted.
    exec(QStringLiteral("DELETE FROM CARI_BORDRO_HAREKET WHERE INDEXNO = ?"), {cekSatiri});
    // Without the cheque the days are (-600 + 2080 - 280) / 300 = 4, so the header must be worked
    // out again from the remaining lines and not just lowered by the amount.
    plan.erase(plan.begin() + 1);
    EXPECT_EQ(one(QStringLiteral("SELECT TUTAR FROM CEKLER_ALINAN WHERE PORTFOYNO = ?"), {cek2}), "0.00");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN_HAREKET")), 0);
    EXPECT_EQ(one(QString::fromLatin1(kHeaderFigures), {f}), expectedHeader(plan, day(3, 5), 0));
    expectLedgerSound();
    // The slip deleted: nothing of it is left.
    exec(QStringLiteral("DELETE FROM CARI_BORDRO WHERE INDEXNO = ?"), {f});
    // No other slip was written in this test, so the whole tables can be counted and a stray row
    // of any account would show.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, BAKIYE FROM CARI_BASLIK ORDER BY CARIKOD")),
              (std::vector<std::string>{"C1|0.00", "C2|0.00", "C3|0.00"}));
    expectLedgerSound();
}

// ------------------------------------------------------- items moved on

TEST_F(AccountSlipPosting, ALineWhoseItemHasMovedOnIsRefused)
{
    struct Case {
        const char* name;
        int slipKind;
        // 11 stands for the firm's own cheque. The units digit is the real line kind, so
        // c.lineKind % 10 gives 1, and the tens digit only picks the branch that prepares the
        // item.
        int lineKind;
        // Moves the item the line names on, as a later document would.
        const char* moveOn;
        // The item carries the line's amount and due date (an endorsed item
        // keeps its own: only its holder and date come from the slip).
        bool carriesAmount = true;
    };
    // Each statement takes the item's key as its one parameter and moves the item to a state that
    // posting the slip line does not give it. Only the endorsed cheque is marked as not carrying
    // the line's amount.
    const Case cases[] = {
        {"received cheque lodged at a bank", 1, 1,
         "UPDATE CEKLER_ALINAN SET CEKDURUMU = 3, VERILENBANKAKODU = 'POS1' WHERE PORTFOYNO = ?"},
        {"received note collected", 1, 2, "UPDATE SENETLER_ALINAN SET SENETDURUMU = 2 WHERE PORTFOYNO = ?"},
        {"card receipt paid out", 1, 5, "UPDATE BANKA_VISA SET DURUMU = 1 WHERE INDEXNO = ?"},
        {"endorsed cheque returned", 2, 1, "UPDATE CEKLER_ALINAN SET CEKDURUMU = 6 WHERE PORTFOYNO = ?", false},
        {"firm cheque paid", 2, 11, "UPDATE CEKLER_VERILEN SET CEKDURUMU = 1 WHERE CEKNO = ?"},
        {"company card charge paid", 2, 5, "UPDATE BANKA_FIRMA_VISA SET DURUMU = 1 WHERE INDEXNO = ?"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, and the slips of earlier ones stay. The counter gives each
        // slip and firm cheque a number of its own, which the unique series and number of a slip
        // kind require.
        ++n;
        const int kind = c.lineKind % 10;
        QString pno, kasa;
        QVariant btip;
        // The order of the branches matters: the endorsed cheque and the firm's own are both of
        // kind 1 and must be caught before the last branch, which would prepare a freshly received
        // item for either.
        if (c.slipKind == 2 && c.lineKind == 1) {
            // A cheque received first, then endorsed.
            pno = receivedItem(true);
            const qint64 in = slip(1, QStringLiteral("C1"), day(2, 1), QStringLiteral("R"), n);
            line(in, 1, "200", day(4, 30), pno, QStringLiteral("0003"));
            btip = 1;
            kasa = QStringLiteral("0003");
        } else if (c.lineKind == 11) {
            pno = QStringLiteral("F-%1").arg(n);
            firmCheque(pno);
            btip = 0;
            kasa = QStringLiteral("FCK");
        } else if (kind == 5) {
            pno = c.slipKind == 1 ? QStringLiteral("POS1") : QStringLiteral("FKART");
        } else {
            pno = receivedItem(kind == 1);
        }
        const qint64 f = slip(c.slipKind, QStringLiteral("C2"), day(3, 1), QStringLiteral("M"), n);
        const qint64 l = line(f, kind, "200", day(4, 30), pno, kasa, btip);
        // A card item is made only when the line is posted, so its key can be read from the line
        // only now. The other items existed before and are known by pno.
        const QVariant item = kind == 5 ? scalar(QStringLiteral("SELECT VISANO FROM CARI_BORDRO_HAREKET WHERE INDEXNO = ?"), {l})
                                        : QVariant(pno);
        exec(QString::fromLatin1(c.moveOn), {item});
        // Sums over the whole table, taken after the item has moved on. Comparing them after the
        // refusals shows that a refused statement left no partly posted movement.
        const std::string before = one(QStringLiteral("SELECT COUNT(*), SUM(BORC), SUM(ALACAK) FROM CARI_HAREKET"));

        if (c.carriesAmount) {
            expectRefused(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET TUTARI = 150 WHERE INDEXNO = ?"), {l});
            expectRefused(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET VADE = ? WHERE INDEXNO = ?"), {day(6, 1), l});
        }
        expectRefused(QStringLiteral("DELETE FROM CARI_BORDRO_HAREKET WHERE INDEXNO = ?"), {l});
        // Deleting the slip or changing its account reaches the item through its lines, so the
        // refusal has to hold on that way too and not only for direct changes to a line.
        expectRefused(QStringLiteral("DELETE FROM CARI_BORDRO WHERE INDEXNO = ?"), {f});
        expectRefused(QStringLiteral("UPDATE CARI_BORDRO SET CARIKOD = 'C3' WHERE INDEXNO = ?"), {f});
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(BORC), SUM(ALACAK) FROM CARI_HAREKET")), before);
        // What the item does not carry may still change.
        exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET ACIKLAMA = 'not' WHERE INDEXNO = ?"), {l});
        expectLedgerSound();
    }
}

// ------------------------------------------------------- keys and numbers

TEST_F(AccountSlipPosting, TwoWorkstationsSavingInOneSeriesNeverShareAKeyOrANumber)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // Both transactions run on this one thread, and the commit that would free a lock comes later
    // on it. A statement of one connection must therefore not sit waiting for the other.
    p.lockTimeout = 0;
    const QString names[2] = {m_name + QStringLiteral("-a"), m_name + QStringLiteral("-b")};
    QSqlDatabase a = Connection::open(names[0], p);
    QSqlDatabase b = Connection::open(names[1], p);
    {
        // Both read the same proposals: the generator's value plus one, the
        // series' largest number plus one, the largest line key plus one.
        const qint64 key = scalar(QStringLiteral("SELECT GEN_ID(Cari_Bordro, 0) + 1 FROM RDB$DATABASE")).toLongLong();
        // GEN_ID with a step of 0 reads the generator without advancing it, so both connections
        // hold the same proposal, as two windows opened at the same moment would.
        const qint64 lineKey =
            scalar(QStringLiteral("SELECT COALESCE(MAX(INDEXNO), 0) + 1 FROM CARI_BORDRO_HAREKET")).toLongLong();
        // Both transactions are open before either writes, so neither can see the other's rows
        // when it picks its key.
        ASSERT_TRUE(a.transaction());
        ASSERT_TRUE(b.transaction());
        const qint64 ka = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("T"), 1, key, &a);
        // Each posts to its own account: one account's card row is held by
        // the first posting until it is saved (posting_contention_test).
        const qint64 kb = slip(2, QStringLiteral("C2"), day(3, 1), QStringLiteral("T"), 1, key, &b);
        // Both sent the same key, so the database must have replaced at least one. The same series
        // and number are accepted because one slip is a collection and the other a payment.
        EXPECT_NE(ka, kb);
        // The same series and number of one kind: the second is refused while
        // the first is open, and after it is saved.
        QString refused;
        // The exception is caught here so that b's transaction goes on: its earlier slip still has
        // to take a line and be committed.
        try {
            slip(1, QStringLiteral("C2"), day(3, 1), QStringLiteral("T"), 1, key, &b);
        } catch (const DatabaseError& e) {
            refused = e.message();
        }
        EXPECT_FALSE(refused.isEmpty());
        // The same holds for line keys: both lines propose lineKey, and the keys that come back
        // must differ.
        const qint64 la = line(ka, 0, "10", day(3, 1), {}, {}, {}, lineKey, &a);
        const qint64 lb = line(kb, 0, "20", day(3, 1), {}, {}, {}, lineKey, &b);
        EXPECT_NE(la, lb);
        ASSERT_TRUE(a.commit());
        ASSERT_TRUE(b.commit());
        const std::string taken = failure(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, BORNOSOL, "
                                                         "BORNOSAG) VALUES (1, 'C2', 'T', 1)"));
        EXPECT_NE(taken.find("UQ_CARI_BORDRO"), std::string::npos) << taken;
        // A key sent as 0 comes from the generator too.
        const qint64 next = slip(1, QStringLiteral("C2"), day(3, 1), QStringLiteral("T"), 2);
        EXPECT_GT(next, std::max(ka, kb));
    }
    // Each total holds only its own line, 10 and 20, and the refused slip has left no row. T2
    // shows 0.00 because no line was added to it.
    EXPECT_EQ(rows(QStringLiteral("SELECT BORDROTIPI, BORDRONO, TOPLAMTUTAR FROM CARI_BORDRO ORDER BY INDEXNO")),
              (std::vector<std::string>{"1|T1|10.00", "2|T1|20.00", "1|T2|0.00"}));
    // Qt wants no QSqlDatabase copy left in use when a connection is removed, so both handles are
    // emptied before their connections are closed.
    a = QSqlDatabase();
    b = QSqlDatabase();
    Connection::close(names[0]);
    Connection::close(names[1]);
    expectLedgerSound();
}

// --------------------------------------------------------------- matching

class SlipMatching : public AccountSlipPosting {
protected:
    void SetUp() override
    {
        // The accounts must exist before the documents below can name them, so the base fixture is
        // set up first.
        AccountSlipPosting::SetUp();
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD) VALUES ('G0', 'Hizmet')"));
        // The dates put a stock slip between two invoices, so paying the oldest first has to cross
        // both tables. C2's invoice is older than all of them and would be paid first if the
        // matching ignored the account.
        i1 = invoice(QStringLiteral("C1"), day(1, 10), "100");
        s1 = stockSlip(QStringLiteral("C1"), day(1, 20), "50");
        i2 = invoice(QStringLiteral("C1"), day(2, 5), "200");
        other = invoice(QStringLiteral("C2"), day(1, 5), "80");
    }
    void TearDown() override
    {
        // The hook is set on the class and outlives the test, so it is emptied here, or a later
        // test would run with this one's matching.
        CariDevir::setEslestirme({});
        AccountSlipPosting::TearDown();
    }
    // A sales invoice with one VAT-free service line of this amount.
    qint64 invoice(const QString& cari, const QDateTime& date, const char* amount)
    {
        // The running number is shared with the stock slips, so no two documents of a test have
        // the same number. The returned key ties the service line to the invoice, and the amount
        // comes from that line.
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, KDVSIZ) "
                                         "VALUES (2, 'F', ?, ?, ?, 1) RETURNING INDEXNO"),
                          {++m_no, cari, date});
        const qint64 f = q.next() ? q.value(0).toLongLong() : -1;
        exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, 'G0', ?)"),
             {f, text(amount)});
        return f;
    }
    // A stock exit slip whose whole amount is its own expense.
    qint64 stockSlip(const QString& cari, const QDateTime& date, const char* amount)
    {
        // The slip has no stock lines; the amount given as ALTMASRAF alone makes up what is open.
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG, ALTMASRAF) "
                                         "VALUES (2, ?, ?, 'S', ?, ?) RETURNING INDEXNO"),
                          {cari, date, ++m_no, text(amount)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // What is open of I1, S1, I2 and the other account's invoice.
    std::string open() const
    {
        // RDB$DATABASE has exactly one row, so four separate lookups come back as one line such as
        // "100.00|50.00|200.00|80.00". A single comparison then also shows that the documents not
        // meant to change did not.
        return one(QStringLiteral("SELECT (SELECT KALANTUTAR FROM FATURA WHERE INDEXNO = ?), "
                                  "(SELECT KALANTUTAR FROM STOK_FIS WHERE INDEXNO = ?), "
                                  "(SELECT KALANTUTAR FROM FATURA WHERE INDEXNO = ?), "
                                  "(SELECT KALANTUTAR FROM FATURA WHERE INDEXNO = ?) FROM RDB$DATABASE"),
                   {i1, s1, i2, other});
    }
    qint64 i1 = 0, s1 = 0, i2 = 0, other = 0;
    int m_no = 0;
};

TEST_F(SlipMatching, ACollectionPaysTheOldestOpenDocumentsAndGivesBackWhenItChangesOrGoes)
{
    ASSERT_EQ(open(), "100.00|50.00|200.00|80.00");
    // Kept to prove at the end that paying and reopening the invoice never rewrites the balances
    // stored on it.
    const std::string printed = one(QStringLiteral("SELECT ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {i1});

    // A payment matches nothing.
    const qint64 odeme = slip(2, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 1);
    line(odeme, 0, "500", day(3, 1), {}, QStringLiteral("K01"));
    EXPECT_EQ(open(), "100.00|50.00|200.00|80.00");

    const qint64 f = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 2);
    // The 120 closes the invoice of 100, and the remaining 20 lower the stock slip from 50 to 30.
    const qint64 a = line(f, 0, "120", day(3, 1), {}, QStringLiteral("K01"));
    EXPECT_EQ(open(), "0.00|30.00|200.00|80.00");
    // The matching follows the slip's total and not its cash: the memo of 100 pays the last 30 of
    // the stock slip and 70 of the second invoice, which leaves 130.
    line(f, 3, "100", day(3, 1));
    EXPECT_EQ(open(), "0.00|0.00|130.00|80.00");
    // Less paid: the newest document is opened first.
    exec(QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET TUTARI = 20 WHERE INDEXNO = ?"), {a});
    // The total falls from 220 to 120. The 100 given back comes first from the newest invoice, 70,
    // then from the stock slip, 30, which is the state the first line alone had made.
    EXPECT_EQ(open(), "0.00|30.00|200.00|80.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT BELGE_TURU, TUTAR FROM CARI_BORDRO_KAPAMA ORDER BY BELGE_TURU")),
              (std::vector<std::string>{"1|100.00", "2|20.00"}));
    // The procedures the opening balance calls, by hand.
    exec(QStringLiteral("EXECUTE PROCEDURE fatura_stokfisi_kapat_iptal (?)"), {f});
    EXPECT_EQ(open(), "100.00|50.00|200.00|80.00");
    // The amount is what the slip shall cover in all: 160 pays 100, 50 and 10 of the 200.
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_SOKFISI_KAPAT (?, ?, ?)"), {QStringLiteral("C1"), text("160"), f});
    EXPECT_EQ(open(), "0.00|0.00|190.00|80.00");
    // Called again while 160 is matched, it does not add 120 but brings the slip's share down to
    // 120.
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_SOKFISI_KAPAT (?, ?, ?)"), {QStringLiteral("C1"), text("120"), f});
    EXPECT_EQ(open(), "0.00|30.00|200.00|80.00");
    // Another account: this one's documents open, the other's paid.
    exec(QStringLiteral("UPDATE CARI_BORDRO SET CARIKOD = 'C2' WHERE INDEXNO = ?"), {f});
    // C2 has only 80 open, so 40 of the slip's 120 stay unmatched and no document goes below zero.
    EXPECT_EQ(open(), "100.00|50.00|200.00|0.00");
    exec(QStringLiteral("UPDATE CARI_BORDRO SET CARIKOD = 'C1' WHERE INDEXNO = ?"), {f});
    EXPECT_EQ(open(), "0.00|30.00|200.00|80.00");
    // The invoice keeps the balances it printed.
    EXPECT_EQ(one(QStringLiteral("SELECT ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {i1}), printed);
    // Gone: everything is open again.
    exec(QStringLiteral("DELETE FROM CARI_BORDRO WHERE INDEXNO = ?"), {f});
    EXPECT_EQ(open(), "100.00|50.00|200.00|80.00");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_KAPAMA")), 0);
    expectLedgerSound();
}

TEST_F(SlipMatching, TheOpeningBalanceChangeUndoesAndRedoesTheMatchingInItsTransaction)
{
    // Installs the real pair of undo and redo steps that the opening balance change calls around
    // its own work.
    CariDevir::setEslestirme(CariBordroEslestirme::kurulum());
    const qint64 eski = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 1);
    line(eski, 0, "120", day(3, 1), {}, QStringLiteral("K01"));
    const qint64 yeni = slip(1, QStringLiteral("C1"), day(3, 2), QStringLiteral("A"), 2);
    line(yeni, 0, "60", day(3, 2), {}, QStringLiteral("K01"));
    // The first slip pays 100 and 20. The second pays the other 30 of the stock slip and 30 of the
    // second invoice, so 170 stay open.
    ASSERT_EQ(open(), "0.00|0.00|170.00|80.00");
    // Lists each slip's share of each document. The open amounts alone would stay the same if the
    // two slips swapped shares, so they cannot prove that the order of matching was kept.
    const auto matches = [this] {
        return rows(QStringLiteral("SELECT BORDRO, BELGE_TURU, BELGE, TUTAR FROM CARI_BORDRO_KAPAMA "
                                   "ORDER BY BORDRO, BELGE_TURU, BELGE"));
    };
    const auto before = matches();

    CariDevirBilgisi b = CariDevir::varsayilan(m_db, QStringLiteral("C1"), 2026, std::nullopt);
    b.borc = Decimal(40);
    CariDevir::degistir(m_db, b);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'C1' AND TIPI = 0")), 1);
    // Matched again slip by slip, the older slip first: the same shares.
    EXPECT_EQ(matches(), before);
    EXPECT_EQ(open(), "0.00|0.00|170.00|80.00");

    // A change that fails after the undo leaves the matching as it was.
    CariDevir::setEslestirme({&CariBordroEslestirme::coz, [](const QSqlDatabase&, const QString&) {
                                  throw DatabaseError(QStringLiteral("eşleştirme yapılamadı"));
                              }});
    b.borc = Decimal(90);
    EXPECT_THROW(CariDevir::degistir(m_db, b), DatabaseError);
    EXPECT_EQ(matches(), before);
    // The opening balance is still the 40 of the first change, so the 90 was rolled back together
    // with the undone matching.
    EXPECT_EQ(one(QStringLiteral("SELECT BORC FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'C1' AND TIPI = 0")), "40.00");
    expectLedgerSound();
}

// ----------------------------------------------------------- template views

TEST_F(AccountSlipPosting, TheTemplateViewsShowASlipItsLinesNotesAndAccount)
{
    // Both addresses are filled in so that the choice shows: with HANGIADRES at 0 the account view
    // must give the home address, "Ev 1".
    exec(QStringLiteral("UPDATE CARI_BASLIK SET HANGIADRES = 0, EVADRES1 = 'Ev 1', ISADRES1 = 'İş 1' "
                        "WHERE CARIKOD = 'C1'"));
    const QString senet = receivedItem(false);
    exec(QStringLiteral("UPDATE SENETLER_ALINAN SET YAZIILE = 'Üçyüz TL' WHERE PORTFOYNO = ?"), {senet});
    const qint64 f = slip(1, QStringLiteral("C1"), day(3, 1), QStringLiteral("A"), 4);
    const qint64 nakit = line(f, 0, "100", day(3, 1), {}, QStringLiteral("K01"));
    line(f, 2, "300", day(5, 31), senet, QStringLiteral("0005"));

    EXPECT_EQ(one(QStringLiteral("SELECT BB_BORDRONO, BB_FISADI, BB_CARIADI, BB_TOPLAMTUTAR, BB_SENETTOPLAM, "
                                 "BB_CARIBAKIYE FROM VW_CARI_BORDRO_BASLIK WHERE BB_INDEXNO = ?"),
                  {f}),
              "A4|Tahsilat Fişi|Müşteri|400.00|300.00|-400.00");
    // The second line's key is expected to be the first one's plus one, which holds because the
    // two lines are inserted directly after each other with keys from the database.
    EXPECT_EQ(rows(QStringLiteral("SELECT BD_INDEXNO, BD_HAREKET, BD_KASAADI, BD_TUTARI, BD_NETTUTAR "
                                  "FROM VW_CARI_BORDRO_DETAY WHERE BD_LINEINDEX = ? ORDER BY BD_INDEXNO"),
                   {f}),
              (std::vector<std::string>{std::to_string(nakit) + "|Nakit|K01|100.00|100.00",
                                        std::to_string(nakit + 1) + "|Senet|Senet Portföyü|300.00|300.00"}));
    // The note print joins the notes to the slip's lines by the text they share.
    EXPECT_EQ(one(QStringLiteral("SELECT S.SA_TUTAR, S.SA_VADE, S.SA_YAZIILE, S.SA_ALINANADI FROM VW_SENEL_ALINAN S "
                                 "JOIN CARI_BORDRO_HAREKET L ON L.PORTFOYNO = S.SA_PORTFOYNO WHERE L.LINEINDEX = ?"),
                  {f}),
              "300.00|2026-05-31|Üçyüz TL|Müşteri");
    // The names are written in mixed case on purpose of the check's SQL form only where unquoted,
    // and Firebird folds unquoted names to upper case, so they find the same view and column.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, ADISOYADI, ADRES1, BAKIYE FROM vw_cari WHERE CariKod = ?"),
                  {QStringLiteral("C1")}),
              "C1|Müşteri|Ev 1|-400.00");
}

} // namespace
} // namespace darvo::test
