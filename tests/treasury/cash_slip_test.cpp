// The cash receipt and payment slips through their rule class, as the forms
// drive it: numbering shared by the two kinds but checked per kind, two
// workstations in one series, the finder's number within the kind, the
// back-date lock at its edges, the rights of "a032", and the line rules
// (kinds, pickers, the day's rate, the refusals in the slip's words).

#include "support/Decimals.h"
#include "CashSlipFirm.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "treasury/KasaFisi.h"
#include "accounts/AccountSlipPicks.h"

#include <memory>

namespace darvo::test {
namespace {

using treasury::KasaFisi;
using treasury::KasaFisTuru;
namespace kasa_satir = treasury::kasaSatir;

class CashSlipTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        Session::instance().reset();
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        setWarningSink({});
        setSilentRightsCheck({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<PersonnelPicker>({});
        Pickers::registerWindow<ExpenseItemPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        CashSlipFirm::TearDown();
    }

    std::unique_ptr<KasaFisi> fis(KasaFisTuru tur, const QSqlDatabase* db = nullptr)
    {
        auto f = std::make_unique<KasaFisi>(db ? *db : m_db, tur);
        Document& d = f->belge();
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [this](const QString& field) { focused << field; };
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(letter);
        };
        d.open();
        return f;
    }
    // A new slip on box K1 dated 10 March 2026, numbered by proposal.
    void start(KasaFisi& f, const QString& series = QStringLiteral("KT"))
    {
        Document& d = f.belge();
        d.activate(true);
        d.header().setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));
        d.header().setValue(QStringLiteral("FISNOSOL"), series);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        d.proposeNumber();
    }
    // A line of a kind with a counterpart and an amount, through the popup's answer.
    void addLine(KasaFisi& f, int kind, const QString& code, const char* amount)
    {
        Document& d = f.belge();
        if (!d.lines().isEditing())
            d.enterLines();
        if (!d.lines().isEditing())
            d.lines().append();
        f.turSecildi(QString::number(kind));
        if (kind != kasa_satir::Dekont)
            f.ilgiliYaz(code);
        d.lines().setValue(QStringLiteral("TUTARI"), dec(amount));
        d.lines().post();
    }

    QStringList messages, focused, asked, warnings;
    QString refused;
};

TEST_F(CashSlipTest, ReceiptsAndPaymentsShareProposalsButNotTheTakenNumberTest)
{
    auto r = fis(KasaFisTuru::Tahsilat);
    auto p = fis(KasaFisTuru::Tediye);
    start(*r);
    EXPECT_EQ(r->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 1) << "first of its series";
    addLine(*r, kasa_satir::Cari, QStringLiteral("C1"), "10");
    EXPECT_EQ(r->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("KT1"));
    EXPECT_EQ(r->belge().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("KASA TAHSİLAT FİŞİ"));

    // The payment's proposal skips the receipt's number ...
    start(*p);
    EXPECT_EQ(p->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 2);
    EXPECT_EQ(p->belge().header().text(QStringLiteral("ACIKLAMA")), QStringLiteral("KASA TEDİYE FİŞİ"));
    // ... but the receipt's number is free for a payment typed by hand.
    p->belge().header().setValue(QStringLiteral("FISNOSAG"), 1);
    addLine(*p, kasa_satir::Dekont, {}, "3");
    EXPECT_EQ(p->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("KT1"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // A second receipt typed as KT1 is restarted on the next free number of
    // the series, which the message names.
    start(*r);
    r->belge().header().setValue(QStringLiteral("FISNOSAG"), 1);
    r->belge().header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
    EXPECT_THROW(r->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:1 Nolu Fiş Oluşturulmuş Seri No 2 Olaral Değiştirilecek")});
    EXPECT_EQ(r->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 2);
    EXPECT_EQ(r->belge().header().text(QStringLiteral("OZELKOD")), QStringLiteral("OK"));
    EXPECT_EQ(r->belge().header().text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    r->belge().header().post();
    EXPECT_EQ(r->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("KT2"));

    // The payment form does not see receipts: its KT2 is not there.
    EXPECT_FALSE(p->belge().showSlip(QStringLiteral("KT2")));
    EXPECT_TRUE(p->belge().showSlip(QStringLiteral("KT1")));
    EXPECT_EQ(p->belge().header().toInt(QStringLiteral("FISTIPI")), 2);
}

TEST_F(CashSlipTest, TwoWorkstationsInOneSeriesNeverShareAKeyOrANumber)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, cp);
    {
        auto a = fis(KasaFisTuru::Tahsilat);
        auto b = fis(KasaFisTuru::Tahsilat, &db2);
        start(*a);
        start(*b);
        EXPECT_EQ(b->belge().header().value(QStringLiteral("FISNOSAG")).toLongLong(), 1);
        a->belge().header().post();
        // b's proposal becomes the number free when it saves.
        b->belge().header().post();
        EXPECT_EQ(b->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("KT2"));

        // Taken between b's test and b's write: the unique key stops it.
        start(*a);
        start(*b);
        b->belge().header().beforePost += [&](Dataset&) {
            if (a->belge().header().isEditing())
                a->belge().header().post();
        };
        b->belge().header().post();
        EXPECT_EQ(b->belge().header().text(QStringLiteral("FISNO")), QStringLiteral("KT4"));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO), COUNT(DISTINCT FISNOSAG), COUNT(*) FROM KASA_FISI")),
              "4|4|4");
    db2 = QSqlDatabase();
    Connection::close(second);
}

TEST_F(CashSlipTest, TheBackDateLockAtItsEdges)
{
    // A cash movement at 10:00 on 10 March closes that day and the days
    // before for a user without "D" of "a032".
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                        "VALUES ('K2', '2026-03-10 10:00', 0, 0, 1)"));
    struct Case {
        QDate date;
        bool changeRight;
        bool saved;
    };
    const Case cases[] = {
        {QDate(2026, 3, 9), false, false},
        {QDate(2026, 3, 10), false, false},
        {QDate(2026, 3, 11), false, true},
        {QDate(2026, 3, 9), true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        setSilentRightsCheck([&](const QString& code, QChar letter) {
            return !(code == QLatin1String("a032") && letter == QLatin1Char('D')) || c.changeRight;
        });
        messages.clear();
        focused.clear();
        auto r = fis(KasaFisTuru::Tahsilat);
        start(*r, QStringLiteral("B") + QString::number(++n));
        r->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(c.date, QTime(0, 0)));
        if (c.saved) {
            r->belge().header().post();
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_THROW(r->belge().header().post(), SilentAbort);
            EXPECT_EQ(messages, QStringList{QStringLiteral(
                                    "Hata:10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
            EXPECT_EQ(focused, QStringList{QStringLiteral("TARIH")});
        }
    }
}

TEST_F(CashSlipTest, TheRightsOfA032GuardSavedSlipsNotTheOnesStartedHere)
{
    auto r = fis(KasaFisTuru::Tahsilat);
    start(*r);
    addLine(*r, kasa_satir::Cari, QStringLiteral("C1"), "10");
    const QString fisno = r->belge().header().text(QStringLiteral("FISNO"));
    EXPECT_TRUE(asked.contains(QStringLiteral("a032E")));
    // Started here: changed without "D".
    refused = QStringLiteral("DS");
    r->belge().lines().edit();
    r->belge().lines().setValue(QStringLiteral("TUTARI"), dec("12"));
    r->belge().lines().post();

    // Opened later (a drill-down): "D" to change, "S" to delete, "E" and "D" to add.
    auto again = fis(KasaFisTuru::Tahsilat);
    again->belge().activate(false);
    ASSERT_TRUE(again->belge().showSlip(fisno));
    asked.clear();
    EXPECT_THROW(again->belge().lines().edit(), SilentAbort);
    EXPECT_THROW(again->belge().lines().remove(), SilentAbort);
    EXPECT_THROW(again->belge().lines().append(), SilentAbort);
    EXPECT_THROW(again->belge().header().remove(), SilentAbort);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a032D"), QStringLiteral("a032S"), QStringLiteral("a032D"),
                                  QStringLiteral("a032S")}));
    refused = QStringLiteral("E");
    EXPECT_THROW(again->belge().header().append(), SilentAbort);
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM KASA_FISI")), "12.00");
}

TEST_F(CashSlipTest, LineKindsPickersAndRefusalsInTheSlipsWords)
{
    EXPECT_EQ(fis(KasaFisTuru::Tahsilat)->popupTurleri(), (QList<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(fis(KasaFisTuru::Tediye)->popupTurleri(), (QList<int>{0, 1, 2, 3, 4, 5}));

    int accountAsked = 0;
    Pickers::registerWindow<AccountPicker>([&](const NoPickerArgs&) {
        ++accountAsked;
        return std::optional<AccountChoice>(AccountChoice{QStringLiteral("C1"), QStringLiteral("Işık")});
    });
    Pickers::registerWindow<CashBoxPicker>([](const CashBoxPicker::Args& a) {
        EXPECT_EQ(a.tip, 0) << "cash boxes only";
        EXPECT_EQ(a.haricKod, QStringLiteral("K1")) << "the slip's own box is not offered";
        return std::optional<CashBoxPicker::Result>(CashBoxPicker::Result{QStringLiteral("K1"), 0, 0});
    });
    Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) { return std::optional<PersonnelPicker::Result>(); });

    auto r = fis(KasaFisTuru::Tahsilat);
    start(*r);
    r->belge().enterLines();
    Dataset& l = r->belge().lines();
    ASSERT_TRUE(l.isEditing());
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), 0);
    EXPECT_EQ(l.date(QStringLiteral("VADE")), QDate::currentDate());

    // An expense typed into a receipt's kind column: told, and a fresh line.
    r->turSecildi(QStringLiteral("3"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Kasa Tahsilat Fişi ile  Genel Gider İşlemi Yapılamaz")});
    EXPECT_TRUE(l.isEditing());
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), 0);

    // A cancelled picker leaves the counterpart as it was.
    r->turSecildi(QStringLiteral("2"));
    EXPECT_FALSE(r->ilgiliSec());
    EXPECT_TRUE(l.text(QStringLiteral("CARI")).isEmpty());

    // A transfer from the slip's own box, chosen or typed: refused, the line kept.
    messages.clear();
    r->turSecildi(QStringLiteral("4"));
    EXPECT_TRUE(r->ilgiliSec());
    l.setValue(QStringLiteral("TUTARI"), dec("5"));
    EXPECT_THROW(l.post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Ayın Kasaya Virman Yapılamaz! Kasa Seçimini Kotrol Ediniz")});
    EXPECT_TRUE(l.isEditing());
    EXPECT_EQ(l.decimal(QStringLiteral("TUTARI")), dec("5"));
    r->ilgiliYaz(QStringLiteral("K2"));
    l.post();

    // A line in another currency than the box's.
    messages.clear();
    l.append();
    r->turSecildi(QStringLiteral("0"));
    EXPECT_TRUE(r->ilgiliSec());
    EXPECT_EQ(accountAsked, 1);
    l.setValue(QStringLiteral("PARABIRIMI"), 1);
    l.setValue(QStringLiteral("PARAKUR"), dec("30"));
    l.setValue(QStringLiteral("TUTARI"), dec("7"));
    EXPECT_THROW(l.post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:Para Birimleri Uyumsuz")});
    l.setValue(QStringLiteral("PARABIRIMI"), 0);
    l.post();
    EXPECT_EQ(r->belge().header().decimal(QStringLiteral("TOPLAMTUTAR")), dec("12"));

    // Esc in the popup drops the line; F2 there finishes the slip.
    l.append();
    r->turSecildi(QString());
    EXPECT_FALSE(l.isEditing());
    l.append();
    const qint64 key = r->belge().header().value(QStringLiteral("INDEXNO")).toLongLong();
    r->turSecildi(QStringLiteral("kay"));
    EXPECT_EQ(r->belge().header().state(), Dataset::State::Insert);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASA_FISI_HAREKET WHERE LINEINDEX = ?"), {key}).toInt(), 2);
}

TEST_F(CashSlipTest, AForeignBoxTakesTheDaysRateAndAPaymentWarnsAboveTheSalary)
{
    auto p = fis(KasaFisTuru::Tediye);
    start(*p);
    p->belge().header().setValue(QStringLiteral("KASAKODU"), QStringLiteral("KD"));
    p->belge().enterLines();
    Dataset& l = p->belge().lines();
    EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), 1) << "the box's currency";
    p->turSecildi(QStringLiteral("0"));
    p->ilgiliYaz(QStringLiteral("C1"));
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), dec("32.4567"));
    l.setValue(QStringLiteral("TUTARI"), dec("2"));
    l.post();
    // No rate that day: the rate stays as it was.
    p->belge().header().edit();
    p->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    p->belge().header().post();
    l.append();
    l.setValue(QStringLiteral("PARAKUR"), dec("33"));
    p->ilgiliYaz(QStringLiteral("C1"));
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), dec("33"));
    l.cancel();

    // An advance above the salary is written after the warning.
    auto q = fis(KasaFisTuru::Tediye);
    start(*q);
    addLine(*q, kasa_satir::Personel, QStringLiteral("P1"), "1000");
    EXPECT_TRUE(messages.isEmpty());
    addLine(*q, kasa_satir::Personel, QStringLiteral("P1"), "1000.01");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:Verilen Avans Personel Maaşındam Fazla")});
    EXPECT_EQ(q->belge().header().decimal(QStringLiteral("TOPLAMTUTAR")), dec("2000.01"));
}

TEST_F(CashSlipTest, EveryEntryIntoTheCounterpartColumnReadsTheDaysRateBarACancelledExpenseOrIncome)
{
    // The dollar box KD on 10 March 2026 (rate 32.4567). Each line enters
    // its counterpart column holding a rate of 1; what the picker answers
    // (a code, or nothing) and whether the day's rate replaced the 1.
    struct Case {
        KasaFisTuru slip;
        int kind;
        bool chosen;
        QString counterpart;
        const char* rate;
    } cases[] = {
        {KasaFisTuru::Tahsilat, kasa_satir::Cari, true, QStringLiteral("C1"), "32.4567"},
        {KasaFisTuru::Tahsilat, kasa_satir::Cari, false, QString(), "32.4567"},
        {KasaFisTuru::Tahsilat, kasa_satir::Personel, false, QString(), "32.4567"},
        {KasaFisTuru::Tahsilat, kasa_satir::Dekont, false, QStringLiteral("Dekont"), "32.4567"},
        {KasaFisTuru::Tahsilat, kasa_satir::Gelir, true, QStringLiteral("S1"), "32.4567"},
        {KasaFisTuru::Tahsilat, kasa_satir::Gelir, false, QString(), "1"},
        {KasaFisTuru::Tediye, kasa_satir::Gider, true, QStringLiteral("G1"), "32.4567"},
        {KasaFisTuru::Tediye, kasa_satir::Gider, false, QString(), "1"},
        {KasaFisTuru::Tediye, kasa_satir::Gelir, false, QString(), "32.4567"}, // no picker on a payment
    };
    bool chosen = false;
    Pickers::registerWindow<AccountPicker>([&](const NoPickerArgs&) {
        return chosen ? std::optional<AccountChoice>(AccountChoice{QStringLiteral("C1"), QStringLiteral("Işık")})
                      : std::nullopt;
    });
    Pickers::registerWindow<PersonnelPicker>([&](const NoPickerArgs&) {
        return chosen ? std::optional<PersonnelChoice>(PersonnelChoice{QStringLiteral("P1"), 0, {}, {}}) : std::nullopt;
    });
    Pickers::registerWindow<ExpenseItemPicker>([&](const NoPickerArgs&) {
        return chosen ? std::optional<ItemChoice>(ItemChoice{QStringLiteral("G1"), QStringLiteral("Kira")}) : std::nullopt;
    });
    Pickers::registerWindow<IncomeItemPicker>([&](const NoPickerArgs&) {
        return chosen ? std::optional<ItemChoice>(ItemChoice{QStringLiteral("S1"), QString()}) : std::nullopt;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.slip) << " kind " << c.kind << (c.chosen ? " chosen" : " cancelled"));
        auto f = fis(c.slip);
        start(*f);
        f->belge().header().setValue(QStringLiteral("KASAKODU"), QStringLiteral("KD"));
        f->belge().enterLines();
        Dataset& l = f->belge().lines();
        ASSERT_TRUE(l.isEditing());
        f->turSecildi(QString::number(c.kind));
        l.setValue(QStringLiteral("PARAKUR"), dec("1"));
        chosen = c.chosen;
        EXPECT_EQ(f->ilgiliSec(), c.chosen);
        EXPECT_EQ(l.text(QStringLiteral("CARI")).trimmed(), c.counterpart);
        EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), dec(c.rate));
        l.cancel();
        f->belge().header().cancel();
    }
}

} // namespace
} // namespace darvo::test
