// The cash, bank and personnel pickers: typed text found the Turkish way and
// always as a bound value, the status and kind filters, and what a choice
// and a cancel hand back.

#include "TreasuryFirm.h"
#include "support/Shots.h"

#include "personnel/forms/TF_Personel_Secim.h"
#include "treasury/HesapArama.h"
#include "treasury/forms/HesapAramaFormu.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

using treasury::HesapAramaKriteri;

// Sends the text one key at a time, so the picker gets each step a user would cause instead of a
// single setText. The event carries the character as written, and that is what the line edit
// inserts. The key code comes from QChar::toUpper, which knows no Turkish rules.
void keys(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // Letters such as ı (U+0131) and ş have no Latin-1 form, so toLatin1() would give 0 for
        // them. They go out as an event with their own text.
        if (ch.unicode() < 0x80)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Reads the first column through the list's own model, in row order, so a comparison with it
// checks the sorting as well as which rows were found.
QStringList column(const QTableView* list)
{
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, 0).data().toString();
    return out;
}

// Adds rows to what TreasuryFirm sets up. The tests also expect cash boxes such as 0001 and 0003,
// which are not inserted here, so a change to the base firm changes the expected lists.
class TreasuryPickers : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        const QVariantList kasalar[] = {
            {QStringLiteral("ik01"), QStringLiteral("İzmir Şube Kasası"), 0, 1},
            {QStringLiteral("IK02"), QStringLiteral("Işık Mağaza"), 0, 1},
            {QStringLiteral("K003"), QStringLiteral("istanbul Döviz"), 0, 0},
            {QStringLiteral("K004"), QStringLiteral("O'Neil Çekleri"), 1, 1},
        };
        for (const QVariantList& r : kasalar)
            exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES (?, ?, ?, 0, ?)"), r);
        // This single ALACAK of 20 is what the balance column later shows as "20.00 (A)".
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, TIPI, ALACAK) VALUES ('IK02', ?, 2, 20)"),
             {at(2026, 1, 2)});
        // Each row is code, name, branch, VISA, KREDI. BAN-003, with KREDI 1, is there to be left
        // out, and BAN-002 is the only VISA account.
        const QVariantList bankalar[] = {
            {QStringLiteral("BAN-001"), QStringLiteral("Işık Bankası"), QStringLiteral("Çarşı"), 0, 0},
            {QStringLiteral("BAN-002"), QStringLiteral("İpek Bank"), QStringLiteral("O'Hara"), 1, 0},
            {QStringLiteral("BAN-003"), QStringLiteral("Teminat"), QStringLiteral("Merkez"), 0, 1},
        };
        for (const QVariantList& r : bankalar)
            exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, VISA, KREDI, KOMISYON_GIDER_KODU) "
                                "VALUES (?, ?, ?, ?, ?, 'G1')"),
                 r);
        const QVariantList personel[] = {
            {QStringLiteral("PER-001"), QStringLiteral("İsmail"), QStringLiteral("Işıklı"), 1},
            {QStringLiteral("PER-002"), QStringLiteral("ılgın"), QStringLiteral("D'Souza"), 1},
            {QStringLiteral("PER-003"), QStringLiteral("Irmak"), QStringLiteral("Şen"), 0},
        };
        // INDEXNO goes in as 0, yet the personnel test expects a number above 0 on the choice, so
        // the 0 written here must not be what comes back.
        for (const QVariantList& r : personel)
            exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF, MAAS) "
                                "VALUES (0, ?, ?, ?, ?, 17002.5)"),
                 r);
    }
};

// One search: the text typed into one field under a status, and the codes expected in list order.
// An empty list means nothing may be found.
struct Case {
    const char* field;  // "kod", "ad", "soyad", "sube"
    const char* typed;
    HesapAramaKriteri::Durum durum;
    QStringList codes;
};

// A name other than kod, ad or sube gives the surname field. The caller uses the result without a
// null check, so a case must name a field its picker has.
QLineEdit* fieldOf(HesapAramaFormu& p, const char* name)
{
    const QString n = QString::fromLatin1(name);
    return n == QLatin1String("kod") ? p.Kod : n == QLatin1String("ad") ? p.Ad : n == QLatin1String("sube") ? p.Sube : p.Soyad;
}

// Runs the cases one after another on the same picker. Fields are emptied first and the status set
// next, so the typing comes last and decides the list. The last case's text and status stay on the
// form for the code after the call.
void runCases(HesapAramaFormu& p, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        // A picker may lack some of these fields, and the missing ones are null.
        for (QLineEdit* e : {p.Kod, p.Ad, p.Soyad, p.Sube, p.HesapNo})
            if (e)
                e->clear();
        // The buttons' ids are the enum values. A picker without a status group skips this, and
        // the case's durum then has no effect.
        if (p.Durum)
            p.Durum->button(int(c.durum))->click();
        QLineEdit* f = fieldOf(p, c.field);
        f->setFocus();
        keys(f, QString::fromUtf8(c.typed));
        EXPECT_EQ(column(p.Liste), c.codes);
    }
}

using D = HesapAramaKriteri::Durum;

TEST_F(TreasuryPickers, TurkishLettersAndQuotesFindTheirCashBoxes)
{
    TF_Kasa_Ara p(m_db);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Kasa Listesi"));
    EXPECT_EQ(column(p.Liste), (QStringList{"0001", "0003", "0005", "IK02", "ik01", "K004"}))
        << "opens listing the active accounts, the firm's own cash box first";
    // Typed i stands for İ and ı for I. The name must start with the text: ı also ends "Kasası" in
    // ik01's name, yet only IK02 is expected. K003 is passive, so İST finds it under Hepsi and not
    // under Aktif.
    runCases(p, {{"ad", "i", D::Aktif, {"ik01"}},
                 {"ad", "ı", D::Aktif, {"IK02"}},
                 {"ad", "İST", D::Hepsi, {"K003"}},
                 {"ad", "İST", D::Aktif, {}},
                 {"ad", "o'n", D::Aktif, {"K004"}},
                 {"ad", "x' OR '1'='1", D::Hepsi, {}},
                 // Codes fold the Turkish way too: i is İ, not I.
                 {"kod", "ik", D::Hepsi, {"ik01"}},
                 {"kod", "IK", D::Hepsi, {"IK02"}},
                 {"kod", "k00", D::Hepsi, {"K003", "K004"}}});
    // The balance reads with its side.
    for (QLineEdit* e : {p.Kod, p.Ad})
        e->clear();
    keys(p.Kod, QStringLiteral("IK02"));
    EXPECT_EQ(p.Liste->model()->index(0, 2).data().toString(), QStringLiteral("20.00 (A)"));
    // The kind filter.
    p.Kod->clear();
    // The kind is picked by its stored value, not by its position in the box. The status is still
    // Hepsi from the last case.
    p.Tip->setCurrentIndex(p.Tip->findData(1));
    EXPECT_EQ(column(p.Liste), (QStringList{"0003", "K004"}));
    saveShot(&p, QStringLiteral("kasa_ara.png"));
    // Enter in the list chooses: code, kind and currency.
    p.Liste->setFocus();
    // The first row, 0003, is already current, so one Down reaches K004.
    QTest::keyClick(p.Liste, Qt::Key_Down);
    QTest::keyClick(p.Liste, Qt::Key_Return);
    ASSERT_TRUE(p.secim().has_value());
    EXPECT_EQ(p.secim()->kod, QStringLiteral("K004"));
    EXPECT_EQ(p.secim()->tip, 1);
}

TEST_F(TreasuryPickers, AFixedKindKeepsOtherKindsOut)
{
    TF_Kasa_Ara p(m_db);
    HesapAramaKriteri sabit;
    sabit.sabitTip = 0;
    p.setSabitKriter(sabit);
    // Hepsi brings in the passive K003, while 0003 and K004 stay out as kind 1.
    p.Durum->button(int(D::Hepsi))->click();
    EXPECT_EQ(column(p.Liste), (QStringList{"0001", "IK02", "ik01", "K003"}));
    // A transfer's own box is left out too.
    sabit.haricKod = QStringLiteral("ik01");
    p.setSabitKriter(sabit);
    p.Durum->button(int(D::Hepsi))->click();
    EXPECT_EQ(column(p.Liste), (QStringList{"0001", "IK02", "K003"}));
    // Esc: no choice.
    p.show();
    QTest::keyClick(p.Liste, Qt::Key_Escape);
    EXPECT_FALSE(p.secim().has_value());
}

TEST_F(TreasuryPickers, TheBankPickerListsDepositAndCardAccountsOnly)
{
    TF_Banka_Ara p(m_db);
    p.show();
    EXPECT_EQ(column(p.Liste), (QStringList{"BAN-001", "BAN-002"})) << "a credit account stays out";
    // BAN-003 also starts with ban-00 but stays out. The lone quote finds nothing even though a
    // branch is called O'Hara, because this field searches the account name.
    runCases(p, {{"ad", "ı", D::Aktif, {"BAN-001"}},
                 {"ad", "i", D::Aktif, {"BAN-002"}},
                 {"kod", "ban-00", D::Aktif, {"BAN-001", "BAN-002"}},
                 {"sube", "ç", D::Aktif, {"BAN-001"}},
                 {"ad", "'", D::Hepsi, {}}});
    // Only the field typed in last filters: a branch typed after a code
    // finds the branch's account whatever the code still holds.
    p.Ad->clear();
    keys(p.Kod, QStringLiteral("ban-001"));
    EXPECT_EQ(column(p.Liste), QStringList{"BAN-001"});
    keys(p.Sube, QStringLiteral("o'h"));
    EXPECT_EQ(column(p.Liste), QStringList{"BAN-002"});
    p.Kod->clear();
    p.Sube->clear();
    HesapAramaKriteri visa;
    visa.sadeceVisa = true;
    p.Ad->clear();
    p.setSabitKriter(visa);
    EXPECT_EQ(column(p.Liste), QStringList{"BAN-002"});
    saveShot(&p, QStringLiteral("banka_ara.png"));
    p.Liste->setFocus();
    QTest::keyClick(p.Liste, Qt::Key_Return);
    ASSERT_TRUE(p.secim().has_value());
    // The description joins three parts with " / ". Only name and branch were inserted, so it ends
    // right after the second separator.
    EXPECT_EQ(p.secim()->aciklama, QStringLiteral("İpek Bank / O'Hara / "));
}

TEST_F(TreasuryPickers, ThePersonnelPickerSearchesFirstNameSurnameAndCode)
{
    TF_Personel_Secim p(m_db);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Personel Seçim"));
    EXPECT_EQ(column(p.Liste), (QStringList{"PER-001", "PER-002"})) << "opens on the active employees";
    // With no status group, runCases leaves the status alone and the D::Hepsi in the cases below
    // is only a filler.
    EXPECT_EQ(p.Durum, nullptr);
    // Once typed, passive employees are found too (the status is not asked).
    runCases(p, {{"ad", "i", D::Hepsi, {"PER-001"}},
                 {"ad", "ı", D::Hepsi, {"PER-002", "PER-003"}},  // ı upper-cases to I: Irmak too
                 {"soyad", "d'S", D::Hepsi, {"PER-002"}},
                 {"soyad", "ış", D::Hepsi, {"PER-001"}},
                 {"kod", "per-003", D::Hepsi, {"PER-003"}}});
    p.Kod->clear();
    // Unlike on opening, the passive PER-003 is listed now: emptying the field does not bring back
    // the first list.
    EXPECT_EQ(column(p.Liste), (QStringList{"PER-001", "PER-002", "PER-003"})) << "emptied again: every employee";
    keys(p.Kod, QStringLiteral("per-003"));
    saveShot(&p, QStringLiteral("personel_secim.png"));
    p.Liste->setFocus();
    QTest::keyClick(p.Liste, Qt::Key_Return);
    ASSERT_TRUE(p.secim().has_value());
    EXPECT_EQ(p.secim()->kod, QStringLiteral("PER-003"));
    EXPECT_EQ(p.secim()->ad, QStringLiteral("Irmak Şen"));
    // Compared as Decimal, so the salary must come back exactly and not merely close to it.
    EXPECT_EQ(p.secim()->maas, *Decimal::parse("17002.5"));
    EXPECT_GT(p.secim()->indexNo, 0);
}

} // namespace
} // namespace darvo::test
