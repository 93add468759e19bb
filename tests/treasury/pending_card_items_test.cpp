// The card items waiting at a bank account, as the card settlement slips
// take them: the listing's filters over both tables (status, account, the
// date ranges' edges, bound text), what a marked row hands back against the
// stored row, the commission decided on the slip's date, and the picker
// window's Space question, "&Tümünü Seç", F2 and Esc.

#include "TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "treasury/BekleyenVisalar.h"
#include "treasury/forms/BekleyenVisaFormu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

namespace darvo::test {
namespace {

using treasury::BekleyenFiltresi;
using treasury::BekleyenVisa;
using treasury::BekleyenVisalar;
using treasury::VisaTuru;

const char* tabloOf(VisaTuru tur)
{
    return tur == VisaTuru::Tahsil ? "BANKA_VISA" : "BANKA_FIRMA_VISA";
}

class PendingCardItems : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Işık Ticaret')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', 'Öz Gıda')"));
        for (const char* kod : {"POS1", "POS2"})
            exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, FIRMA_VIZA) VALUES (?, 'Banka', 1, 1)"),
                 {QString::fromLatin1(kod)});
    }
    // One item; returns its PORTFOYNO.
    qint64 addItem(VisaTuru tur, const char* banka, int durumu, const char* cari, const QDate& tarihi,
                   const QDate& vade, const char* tutar, const char* komisyon = "0", const char* aciklama = "")
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO %1 (BANKAKODU, DURUMU, CARI, ACIKLAMA, TARIHI, VADE, TUTAR, "
                                         "KOMISYON) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING PORTFOYNO")
                              .arg(QLatin1String(tabloOf(tur))),
                          {QString::fromLatin1(banka), durumu, QString::fromLatin1(cari),
                           QString::fromUtf8(aciklama), tarihi, vade, QString::fromLatin1(tutar),
                           QString::fromLatin1(komisyon)});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // POS1: 100 due 31 March, 200 due 1 April, 50 due 20 March (entered
    // 31 March), 300 settled; POS2: 400.
    void fill(VisaTuru tur)
    {
        addItem(tur, "POS1", 0, "C1", QDate(2026, 3, 1), QDate(2026, 3, 31), "100");
        addItem(tur, "POS1", 0, "C2", QDate(2026, 3, 2), QDate(2026, 4, 1), "200");
        addItem(tur, "POS1", 1, "C1", QDate(2026, 3, 3), QDate(2026, 3, 15), "300");
        addItem(tur, "POS1", 0, "C1", QDate(2026, 3, 31), QDate(2026, 3, 20), "50");
        addItem(tur, "POS2", 0, "C1", QDate(2026, 3, 4), QDate(2026, 3, 10), "400");
    }
    static std::string amounts(const Dataset& l)
    {
        QStringList out;
        for (int r = 0; r < l.recordCount(); ++r)
            out << Decimal::fromVariant(l.valueAt(r, l.fieldIndex("TUTAR"))).toString(0);
        return out.join(' ').toStdString();
    }
};

TEST_F(PendingCardItems, ListingFiltersOverBothTables)
{
    struct Case {
        const char* name;
        BekleyenFiltresi f;
        const char* expected;
    };
    auto f = [](QString banka) {
        BekleyenFiltresi x;
        x.bankaKodu = std::move(banka);
        return x;
    };
    std::vector<Case> cases;
    cases.push_back({"pending of the account, by due date", f("POS1"), "50 100 200"});
    cases.push_back({"another account", f("POS2"), "400"});
    cases.push_back({"no account lists nothing", f(""), ""});
    {
        Case c{"due up to the 31st: the last day whole, the next day out", f("POS1"), "50 100"};
        c.f.vadeBit = QDate(2026, 3, 31);
        cases.push_back(c);
    }
    {
        Case c{"due on one day", f("POS1"), "100"};
        c.f.vadeBas = QDate(2026, 3, 31);
        c.f.vadeBit = QDate(2026, 3, 31);
        cases.push_back(c);
    }
    {
        Case c{"due from 1 April", f("POS1"), "200"};
        c.f.vadeBas = QDate(2026, 4, 1);
        cases.push_back(c);
    }
    {
        Case c{"entered up to the 1st", f("POS1"), "100"};
        c.f.tarihBit = QDate(2026, 3, 1);
        cases.push_back(c);
    }
    {
        Case c{"entered from the 31st", f("POS1"), "50"};
        c.f.tarihBas = QDate(2026, 3, 31);
        cases.push_back(c);
    }
    {
        Case c{"one account's items", f("POS1"), "50 100"};
        c.f.cariKod = QStringLiteral("C1");
        cases.push_back(c);
    }
    {
        Case c{"name prefix the Turkish way", f("POS1"), "200"};
        c.f.cariAdi = QStringLiteral("öz");
        cases.push_back(c);
    }
    {
        Case c{"typed text is a value, not SQL", f("POS1"), ""};
        c.f.cariKod = QStringLiteral("C1' OR '1'='1");
        cases.push_back(c);
    }
    for (const VisaTuru tur : {VisaTuru::Tahsil, VisaTuru::FirmaOdeme}) {
        fill(tur);
        BekleyenVisalar b(m_db, tur);
        for (const Case& c : cases) {
            b.listele(c.f);
            EXPECT_EQ(amounts(b.liste()), c.expected) << tabloOf(tur) << ": " << c.name;
        }
    }
}

// The two tables are kept apart: a company-card charge is not a receipt.
TEST_F(PendingCardItems, EachKindListsItsOwnTable)
{
    addItem(VisaTuru::Tahsil, "POS1", 0, "C1", QDate(2026, 3, 1), QDate(2026, 3, 31), "10");
    addItem(VisaTuru::FirmaOdeme, "POS1", 0, "C1", QDate(2026, 3, 1), QDate(2026, 3, 31), "20");
    BekleyenVisalar tahsil(m_db, VisaTuru::Tahsil);
    BekleyenVisalar odeme(m_db, VisaTuru::FirmaOdeme);
    tahsil.listele(BekleyenFiltresi{QStringLiteral("POS1")});
    odeme.listele(BekleyenFiltresi{QStringLiteral("POS1")});
    EXPECT_EQ(amounts(tahsil.liste()), "10");
    EXPECT_EQ(amounts(odeme.liste()), "20");
    EXPECT_EQ(tahsil.listeToplami().toString(), QStringLiteral("10.00"));
}

// What a marked row hands the slip is the stored item, in the order marked.
TEST_F(PendingCardItems, MarkedRowsHandBackTheStoredItems)
{
    const qint64 a = addItem(VisaTuru::Tahsil, "POS1", 0, "C1", QDate(2026, 3, 1), QDate(2026, 3, 31), "1234.56",
                             "2.5", "Işık / kart");
    const qint64 b = addItem(VisaTuru::Tahsil, "POS1", 0, "C2", QDate(2026, 3, 2), QDate(2026, 4, 1), "10.05", "0",
                             "Öz");
    BekleyenVisalar v(m_db, VisaTuru::Tahsil);
    v.listele(BekleyenFiltresi{QStringLiteral("POS1")});
    ASSERT_EQ(v.liste().recordCount(), 2);
    const QList<BekleyenVisa> s = v.secilenler({1, 0});
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].portfoyNo, QString::number(b));
    EXPECT_EQ(s[1].portfoyNo, QString::number(a));
    for (const BekleyenVisa& item : s) {
        const std::string stored = one(QStringLiteral("SELECT TUTAR, VADE, ACIKLAMA, KOMISYON FROM BANKA_VISA "
                                                      "WHERE PORTFOYNO = ?"),
                                       {item.portfoyNo.toLongLong()});
        const QString handed = QStringList{item.tutar.toString(), item.vade.toString(Qt::ISODate),
                                           item.aciklama,
                                           item.komisyon.toString()}
                                   .join(QLatin1Char('|'));
        EXPECT_EQ(handed.toStdString(), stored);
    }
}

// The rate is proposed for an item not yet due on the slip's date, whatever
// today is: the database settles it early (status 2) on that same date.
TEST_F(PendingCardItems, CommissionIsDecidedOnTheSlipsDate)
{
    BekleyenVisa v;
    v.vade = QDate(2026, 3, 31);
    v.komisyon = Decimal::parse(QStringLiteral("2.5")).value();
    const struct {
        QDate fis;
        const char* rate;
    } cases[] = {
        {QDate(2026, 3, 30), "2.5000"},  // before its due date
        {QDate(2026, 3, 31), "0"},       // due on the slip's date
        {QDate(2026, 4, 1), "0"},        // overdue
    };
    for (const auto& c : cases) {
        EXPECT_EQ(treasury::onerilenKomisyon(v, c.fis), Decimal::parse(QString::fromLatin1(c.rate)).value())
            << c.fis.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(treasury::vadesiGelmemis(v.vade, c.fis), c.fis < v.vade);
    }
    v.vade = QDate();
    EXPECT_EQ(treasury::onerilenKomisyon(v, QDate(2026, 3, 1)), Decimal());
}

class PendingCardWindow : public PendingCardItems {};

// Space asks before marking an item not yet due on the slip's date; No
// leaves it unmarked; an item due, unmarking and "&Tümünü Seç" never ask.
TEST_F(PendingCardWindow, SpaceAsksForAnItemNotYetDueAndSelectAllDoesNot)
{
    const QDate today = QDate::currentDate();
    const qint64 due = addItem(VisaTuru::Tahsil, "POS1", 0, "C1", today, today, "100");
    const qint64 later = addItem(VisaTuru::Tahsil, "POS1", 0, "C1", today, today.addDays(5), "1234.56", "2.5");
    addItem(VisaTuru::Tahsil, "POS2", 0, "C1", today, today, "999");
    MessageRecorder messages;
    PendingCardArgs args;
    args.bankaKodu = QStringLiteral("POS1");
    args.fisTarihi = today;
    BekleyenVisaFormu w(m_db, args);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bankada Bekleyen Visalar "));
    // The due-date range is ticked at start and ends today.
    ASSERT_TRUE(w.VadeSiniri->isChecked());
    ASSERT_EQ(w.bekleyenler().liste().recordCount(), 1);
    w.VadeSiniri->setChecked(false);
    ASSERT_EQ(w.bekleyenler().liste().recordCount(), 2);
    EXPECT_EQ(w.Liste->model()->index(1, 7).data().toString(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(w.Liste->model()->index(1, 8).data().toString(), QStringLiteral("%2.5"));

    w.Liste->setFocus();
    w.Liste->setCurrentIndex(w.Liste->model()->index(0, 0));
    QTest::keyClick(w.Liste, Qt::Key_Space);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(w.markedCount(), 1);

    w.Liste->setCurrentIndex(w.Liste->model()->index(1, 0));
    messages.answer = false;
    QTest::keyClick(w.Liste, Qt::Key_Space);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, MessageRequest::Kind::Confirm);
    EXPECT_EQ(messages.shown[0].mesaj,
              QStringLiteral("Vadesi Gelmemiş Bir Kayıt Seçimi Yaptınız\r Bu işlem Sonucu Komisyon Ödeyeceksiniz \r"
                             "            İşleme Devam Edilsinmi? "));
    EXPECT_EQ(w.markedCount(), 1);

    messages.answer = true;
    QTest::keyClick(w.Liste, Qt::Key_Space);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(w.markedCount(), 2);
    EXPECT_EQ(w.SecilenSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 2"));
    EXPECT_EQ(w.SecilenToplam->text(), QStringLiteral("Seçilen Kayıt Tutarı : 1,334.56"));
    saveShot(&w, QStringLiteral("pending_card_items_marked.png"));

    // Unmarking asks nothing, nor does marking every row (which marks the
    // first row again, after the second).
    w.Liste->setCurrentIndex(w.Liste->model()->index(0, 0));
    QTest::keyClick(w.Liste, Qt::Key_Space);
    EXPECT_EQ(w.markedCount(), 1);
    QTest::mouseClick(w.TumunuSec, Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(w.markedCount(), 2);

    // F2 hands back the marks in the list's order, not the marking order.
    QTest::keyClick(w.Liste, Qt::Key_F2);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(w.chosenItems().size(), 2);
    EXPECT_EQ(w.chosenItems()[0].portfoyNo, QString::number(due));
    EXPECT_EQ(w.chosenItems()[1].portfoyNo, QString::number(later));
    EXPECT_EQ(treasury::onerilenKomisyon(w.chosenItems()[1], today).toString(), QStringLiteral("2.5000"));
}

// The account filter is a pair of boxes over the current accounts, each
// following the other: an account chosen by name or by code lists its
// items only, "<Hepsi>" every account's.
TEST_F(PendingCardWindow, TheAccountBoxesFollowEachOtherAndNarrowTheList)
{
    fill(VisaTuru::Tahsil);
    PendingCardArgs args;
    args.bankaKodu = QStringLiteral("POS1");
    args.fisTarihi = QDate(2026, 4, 30);
    BekleyenVisaFormu w(m_db, args);
    w.VadeSiniri->setChecked(false);
    const Dataset& l = w.bekleyenler().liste();
    EXPECT_EQ(w.CariKod->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_EQ(w.CariAdi->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_EQ(amounts(l), "50 100 200");
    struct Step {
        QComboBox* box;
        QString chosen;
        QString code, name;
        std::string listed;
    } steps[] = {
        {w.CariAdi, QStringLiteral("Öz Gıda"), QStringLiteral("C2"), QStringLiteral("Öz Gıda"), "200"},
        {w.CariKod, QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("Işık Ticaret"), "50 100"},
        {w.CariAdi, QStringLiteral("<Hepsi>"), QStringLiteral("<Hepsi>"), QStringLiteral("<Hepsi>"), "50 100 200"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.chosen.toStdString());
        s.box->setCurrentIndex(s.box->findText(s.chosen));
        EXPECT_EQ(w.CariKod->currentText(), s.code);
        EXPECT_EQ(w.CariAdi->currentText(), s.name);
        EXPECT_EQ(amounts(l), s.listed);
    }
}

// A slip dated after an item's due date asks nothing for it; Esc hands back
// nothing, marks or not.
TEST_F(PendingCardWindow, TheSlipsDateDecidesAndEscHandsBackNothing)
{
    const QDate today = QDate::currentDate();
    addItem(VisaTuru::FirmaOdeme, "POS1", 0, "C1", today, today.addDays(5), "70");
    MessageRecorder messages;
    PendingCardArgs args;
    args.tur = VisaTuru::FirmaOdeme;
    args.bankaKodu = QStringLiteral("POS1");
    args.fisTarihi = today.addDays(5);
    BekleyenVisaFormu w(m_db, args);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bankada Bekleyen Firma Visa  Ödemeleri"));
    w.VadeSiniri->setChecked(false);
    ASSERT_EQ(w.bekleyenler().liste().recordCount(), 1);
    w.Liste->setFocus();
    w.Liste->setCurrentIndex(w.Liste->model()->index(0, 0));
    QTest::keyClick(w.Liste, Qt::Key_Space);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(w.markedCount(), 1);
    QTest::keyClick(w.Liste, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.chosenItems().isEmpty());
}

} // namespace
} // namespace darvo::test
