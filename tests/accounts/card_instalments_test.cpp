// Card instalments on a current-account slip (F8): the schedule of 31
// January and of 100.00 in 3, the lines written into the slip, and the
// refusals that write nothing (no right, a count of 0 or no number, a count
// changed after building, a bad or empty cell, no slip, a cancelled picker,
// a line the database refuses half-way). The two dialogs ask their own cash
// kind and card picker.

#include "AccountsFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "treasury/ScriptedPort.h"

#include "accounts/KartTaksitleri.h"
#include "accounts/forms/KartTaksitFormu.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "db/Errors.h"
#include "accounts/AccountSlipPicks.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace darvo::test {
namespace {

using accounts::KartTaksitHedefi;
using accounts::KartTaksitleri;

// Builds a plan of instalments with KartTaksitleri and compares what it shows with what it stores.
// olustur turns a count, a total and a start date into rows; aktar then takes the count again,
// checks the rows and the slip, asks a callback for the cash box and card account, and inserts one
// CARI_BORDRO_HAREKET line per row. The tests share the slip key m_fis made in SetUp and read the
// table back after a call. A scripted port logs the rights asked and the warnings told, and the
// last test takes the same path through the two dialogs.
class CardInstalmentsTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        // The card account and cash box the lines name; the database makes a card item of each line.
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K3', 'Pos Kasa', 3, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K5', 'Firma Kartı', 5, 0)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, FIRMA_VIZA) VALUES ('POS1', 'Işık Bankası', 1, 1)"));
        // The insert passes 0 as INDEXNO and reads the stored key back, so the tests use whatever
        // key the database gave the slip.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG, "
                                         "BORDRONO) VALUES (0, 1, 'C1', '2026-01-20', 'A', 1, 'A1') RETURNING INDEXNO"));
        // A fatal failure here keeps googletest from running the test body, so no test works with
        // m_fis still 0.
        ASSERT_TRUE(q.next());
        m_fis = q.value(0).toLongLong();
    }
    // Gives the stored lines in key order, fields joined with bars. LINEINDEX comes last and shows
    // which slip a line belongs to.
    std::vector<std::string> lines() const
    {
        return rows(QStringLiteral("SELECT ISLEMKODU, BORDROTIPI, PARABIRIMI, TUTARI, CAST(VADE AS DATE), PORTFOYNO, "
                                   "KASAKODU, ACIKLAMA, LINEINDEX FROM CARI_BORDRO_HAREKET ORDER BY INDEXNO"));
    }
    int lineCount() const { return scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")).toInt(); }
    // Makes the callback that tells aktar the accounts. The description is captured by value, so
    // the callback stays valid after the argument is gone.
    static KartTaksitleri::HedefSor hedef(const QString& aciklama = QStringLiteral("Işık Bankası / Çarşı / 111"))
    {
        return [aciklama] { return std::optional<KartTaksitHedefi>({QStringLiteral("K3"), QStringLiteral("POS1"), aciklama}); };
    }
    qint64 m_fis = 0;
};

TEST_F(CardInstalmentsTest, OneHundredInThreeFromThe31stOfJanuaryMakesThreeCardLines)
{
    ScriptedPort port;
    KartTaksitleri k(m_db, port);
    // 100.00 / 3 is 33.33 at two decimals; two of them make 66.66, which leaves 33.34 for the
    // third row. The first row falls in the start month itself, and day 31 becomes 30 in January
    // and March and 28 in February.
    ASSERT_TRUE(k.olustur(QStringLiteral("3"), QStringLiteral("100.00"), QDate(2026, 1, 31)));
    EXPECT_EQ(k.hucreler(0), (QStringList{"      1", " 33.33", "30/01/2026"}));
    EXPECT_EQ(k.hucreler(1), (QStringList{"      2", " 33.33", "28/02/2026"}));
    EXPECT_EQ(k.hucreler(2), (QStringList{"      3", " 33.34", "30/03/2026"})) << "the last takes the remainder";

    // This text has 51 characters and the stored description keeps the first 40, up to the second
    // slash. The cut counts characters, not bytes, which matters with the Turkish letters.
    const QString uzun = QStringLiteral("Işık Bankası Çarşı Şubesi / 1234567890 / 0987654321");
    EXPECT_EQ(k.aktar(QStringLiteral("3"), m_fis, hedef(uzun)), 3);
    const QString kisa = uzun.left(40);
    const QString tail = QStringLiteral("|POS1|K3|%1|%2").arg(kisa).arg(m_fis);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           ("5|0|0|33.33|2026-01-30" + tail).toStdString(),
                           ("5|0|0|33.33|2026-02-28" + tail).toStdString(),
                           ("5|0|0|33.34|2026-03-30" + tail).toStdString(),
                       }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(TUTARI) FROM CARI_BORDRO_HAREKET")).toString(), QStringLiteral("100.00"));
    EXPECT_TRUE(port.kayit.contains(QStringLiteral("hak a012E")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET WHERE INDEXNO > 0")).toInt(), 3)
        << "each line got its own key";
}

TEST_F(CardInstalmentsTest, EveryRefusalWritesNothing)
{
    const struct {
        const char* name;
        const char* adetOlustur;  // count when building; nullptr: nothing built
        const char* adetAktar;    // count when transferring
        int badRow;               // a row whose amount is typed over with "0"; -1 none
        bool hak;
        bool fisVar;
        bool pickerCancelled;
        const char* message;      // the warning told; empty: none
    } cases[] = {
        {"count 0", "3", "0", -1, true, true, false, "Taksit Sayısı Sıfırdan Büyük Olmalı!... "},
        {"count no number", "3", "üç", -1, true, true, false, "Girilen Değer Sayısal Değer Değil1!... "},
        {"count negative", "3", "-2", -1, true, true, false, "Taksit Sayısı Sıfırdan Büyük Olmalı!... "},
        {"count changed after building", "3", "2", -1, true, true, false,
         "Taksit Sayısı Değişti. Taksitleri Yeniden Oluşturunuz!... "},
        {"nothing built", nullptr, "3", -1, true, true, false, "Önce Taksitleri Oluşturunuz!... "},
        {"a row of zero", "3", "3", 1, true, true, false, "2. Taksitin Tutarı Sıfırdan Büyük Olmalı!... "},
        {"no slip", "3", "3", -1, true, false, false, "Taksitlerin Yazılacağı Fiş Bulunamadı!... "},
        {"picker cancelled", "3", "3", -1, true, true, true, ""},
        {"no add right", "3", "3", -1, false, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPort port;
        port.hak = c.hak;
        KartTaksitleri k(m_db, port);
        if (c.adetOlustur) {
            ASSERT_TRUE(k.olustur(QString::fromUtf8(c.adetOlustur), QStringLiteral("100"), QDate(2026, 1, 31)));
        }
        if (c.badRow >= 0) {
            // Zero is a number, so the cell takes it; the refusal comes later, from aktar. Row
            // index 1 is the second instalment, hence the 2 in the warning.
            ASSERT_TRUE(k.hucreDegistir(c.badRow, 1, QStringLiteral("0")));
        }
        // Drops what building and editing logged, so the warnings below are those of aktar.
        port.kayit.clear();
        bool asked = false;
        // Notes that the accounts were asked for. An empty optional stands for a cancelled picker,
        // which gives 0 lines and no warning.
        const auto sor = [&]() -> std::optional<KartTaksitHedefi> {
            asked = true;
            if (c.pickerCancelled)
                return std::nullopt;
            return hedef()();
        };
        // SetUp made a single slip, so a key 100 above it belongs to none.
        const qint64 fis = c.fisVar ? m_fis : m_fis + 100;
        // A missing right ends the call with SilentAbort; the other refusals return 0 as the
        // number of lines written.
        if (!c.hak) {
            EXPECT_THROW(k.aktar(QString::fromUtf8(c.adetAktar), fis, sor), SilentAbort);
        } else {
            EXPECT_EQ(k.aktar(QString::fromUtf8(c.adetAktar), fis, sor), 0);
        }
        const QStringList warnings = port.kayit.filter(QStringLiteral("uyarı "));
        if (*c.message)
            EXPECT_EQ(warnings, QStringList{QStringLiteral("uyarı ") + QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(',').toStdString();
        // Of these cases only the cancelled one gets as far as the callback; a bad count, a bad
        // row, a missing slip or a missing right stops aktar before it.
        EXPECT_EQ(asked, c.pickerCancelled) << "the rows are checked before the accounts are asked";
        EXPECT_EQ(lineCount(), 0);
    }
}

TEST_F(CardInstalmentsTest, BuildingAndCellsRefuseWhatIsNoNumberOrDate)
{
    ScriptedPort port;
    KartTaksitleri k(m_db, port);
    // A count of 0 and a count that is no number get different messages; an empty count belongs to
    // the second kind.
    for (const auto& [adet, toplam, mesaj] :
         std::vector<std::tuple<QString, QString, QString>>{{"0", "100", accounts::kTaksitSayisiSifirMesaji},
                                                            {"x", "100", kSayiDegilMesaji},
                                                            {"", "100", kSayiDegilMesaji},
                                                            {"3", "yüz", kSayiDegilMesaji}}) {
        port.kayit.clear();
        EXPECT_FALSE(k.olustur(adet, toplam, QDate(2026, 1, 31))) << adet.toStdString();
        // The whole log is compared, so building must give a single warning and ask for no right.
        EXPECT_EQ(port.kayit, QStringList{QStringLiteral("uyarı ") + mesaj});
        EXPECT_TRUE(k.plan().empty());
    }
    ASSERT_TRUE(k.olustur(QStringLiteral("2"), QStringLiteral("1,000.00"), QDate(2025, 11, 29)));
    EXPECT_EQ(k.hucreler(1), (QStringList{"      2", " 500.00", "29/12/2025"}));
    const auto before = k.plan();
    // Column 1 is the amount and column 2 the date. The second try has the right form, but 31
    // February does not exist, so it is refused too.
    EXPECT_FALSE(k.hucreDegistir(0, 1, QStringLiteral("abc")));
    EXPECT_FALSE(k.hucreDegistir(0, 2, QStringLiteral("31/02/2026")));
    EXPECT_EQ(k.plan(), before) << "a bad cell leaves its row as it was";
    EXPECT_TRUE(k.hucreDegistir(1, 2, QStringLiteral("15/01/2026")));
    // The rows need not add up to the total again: they now hold 500 + 450 = 950, and the cell is
    // still accepted.
    EXPECT_TRUE(k.hucreDegistir(1, 1, QStringLiteral("450")));
    EXPECT_EQ(k.hucreler(1), (QStringList{"      2", " 450.00", "15/01/2026"})) << "only that row changed";
    EXPECT_EQ(k.hucreler(0), (QStringList{"      1", " 500.00", "29/11/2025"}));
}

TEST_F(CardInstalmentsTest, ALineTheDatabaseRefusesTakesTheEarlierLinesBackWithIt)
{
    exec(QStringLiteral("CREATE EXCEPTION TEST_SUBAT 'Şubat kapalı'"));
    // Refuses a line due in February. Position 9 lets it run after before-insert triggers with
    // lower positions.
    exec(QStringLiteral("CREATE TRIGGER TEST_SUBAT_BI FOR CARI_BORDRO_HAREKET ACTIVE BEFORE INSERT POSITION 9 AS "
                        "BEGIN IF (EXTRACT(MONTH FROM NEW.VADE) = 2) THEN EXCEPTION TEST_SUBAT; END"));
    ScriptedPort port;
    KartTaksitleri k(m_db, port);
    // Three rows of 30.00: the January row is inserted first, then the one of 28 February hits the
    // trigger. A plan starting in February would fail with nothing to take back.
    ASSERT_TRUE(k.olustur(QStringLiteral("3"), QStringLiteral("90"), QDate(2026, 1, 31)));
    EXPECT_THROW(k.aktar(QStringLiteral("3"), m_fis, hedef()), DatabaseError);
    EXPECT_EQ(lineCount(), 0) << "the January line went back with the refused February one";
}

TEST_F(CardInstalmentsTest, TheTwoDialogsAskTheirCashKindAndCardPickerAndWriteTheGrid)
{
    // The dialogs are given no port here, so the rights come from this process-wide check, which
    // is cleared at the end of the test.
    setRightsCheck([](const QString&, QChar) { return true; });
    const struct {
        bool firma;
        const char* caption;
        const char* button;
        int tip;
    } cases[] = {
        {false, "Çoklu Visa Oluştur ", "Visaları Aktar (F2)", 3},
        {true, "Çoklu Firma Visa Oluştur ", "Visa Ödemleri  Aktar (F2)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        exec(QStringLiteral("DELETE FROM CARI_BORDRO_HAREKET"));
        QList<int> kasaTipleri;
        QList<bool> kartFirma;
        // Answers in place of the picker window and notes the kind asked for. The answer is K3 in
        // both rounds, so the noted kind is what tells the dialogs apart.
        Pickers::registerWindow<CashBoxPicker>([&](const CashBoxPicker::Args& a) -> std::optional<CashBoxPicker::Result> {
            kasaTipleri << a.tip;
            return CashBoxPicker::Result{QStringLiteral("K3"), a.tip, 0};
        });
        Pickers::registerWindow<CardAccountPicker>(
            [&](const CardAccountPicker::Args& a) -> std::optional<CardAccountPicker::Result> {
                kartFirma << a.firma;
                return CardAccountPicker::Result{QStringLiteral("POS1"), QStringLiteral("Işık / Çarşı / 111")};
            });
        MessageRecorder messages;
        std::unique_ptr<KartTaksitFormu> w;
        const CardInstalments::Args args{c.firma, QStringLiteral("C1"), QStringLiteral("Ayşe Işık"), m_fis};
        if (c.firma)
            w = std::make_unique<TF_Firma_Visa_Coklu>(m_db, args);
        else
            w = std::make_unique<TF_Visa_Coklu>(m_db, args);
        w->show();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->Aktar->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(w->BaslangicTarihi->date(), QDate::currentDate().addDays(30));
        w->TaksitSayisi->setText(QStringLiteral("3"));
        w->ToplamTutar->setText(QStringLiteral("100.00"));
        w->BaslangicTarihi->setDate(QDate(2026, 1, 31));
        w->BaslangicTarihi->setFocus();
        QTest::keyClick(w->BaslangicTarihi, Qt::Key_Return);
        ASSERT_EQ(w->Grid->rowCount(), 3) << "Enter in the date builds the rows";
        EXPECT_EQ(w->Grid->item(2, 1)->text(), QStringLiteral(" 33.34"));
        EXPECT_EQ(w->Grid->item(1, 2)->text(), QStringLiteral("28/02/2026"));
        if (!c.firma)
            saveShot(w.get(), QStringLiteral("card_instalments.png"));
        QTest::keyClick(w->Grid, Qt::Key_F2);
        EXPECT_EQ(w->yazilan(), 3);
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
        EXPECT_EQ(kasaTipleri, QList<int>{c.tip});
        EXPECT_EQ(kartFirma, QList<bool>{c.firma});
        EXPECT_EQ(lineCount(), 3);
        EXPECT_TRUE(messages.shown.isEmpty());
        // The registered functions refer to lists local to this round, so they are taken out
        // before those lists go.
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<CardAccountPicker>({});
    }
    setRightsCheck({});
}

} // namespace
} // namespace darvo::test
