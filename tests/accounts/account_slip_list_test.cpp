// The account boxes of the collection and payment slip lists: the name box
// narrows its offer to the accounts whose name holds what is typed, with
// Turkish letter case (ı/I and i/İ are two pairs, never one), a quote being
// only text; an offered name chosen sets the code box and the list shows
// that account's slips; the code box sets the name box; Enter in the
// collection list's name box asks the account picker, in the payment list
// it lists again.

#include "AccountsFirm.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/CariFisListesi.h"
#include "accounts/forms/CariKutulari.h"
#include "core/Pickers.h"
#include "db/Connection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace darvo::test {
namespace {

class AccountSlipList : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        addAccount(QStringLiteral("A1"), QStringLiteral("Ayşe Işık"));
        addAccount(QStringLiteral("A2"), QStringLiteral("İsmail Öz"));
        addAccount(QStringLiteral("A3"), QStringLiteral("Irmak Su"));
        addAccount(QStringLiteral("A4"), QStringLiteral("Fikri Ünal"));
        addAccount(QStringLiteral("A5"), QStringLiteral("O'Neil Ltd"));
        slip(1, "T", 1, "A1");
        slip(1, "T", 2, "A3");
        slip(1, "T", 3, "A1");
        slip(2, "T", 1, "A3");
        Pickers::registerWindow<AccountPicker>([this](const NoPickerArgs&) -> std::optional<AccountChoice> {
            ++pickerAsked;
            return AccountChoice{QStringLiteral("A4"), QStringLiteral("Fikri Ünal")};
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        Connection::close(Connection::mainName());
        AccountsFirm::TearDown();
    }
    void slip(int kind, const char* series, int no, const char* account)
    {
        exec(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG) "
                            "VALUES (?, ?, '2026-03-01', ?, ?)"),
             {kind, QString::fromLatin1(account), QString::fromLatin1(series), no});
    }
    static QStringList listedAccounts(CariFisListesi& l)
    {
        QStringList out;
        for (int r = 0; r < l.liste().recordCount(); ++r)
            out << l.liste().valueAt(r, l.liste().fieldIndex(QStringLiteral("CARIKOD"))).toString().trimmed();
        return out;
    }
    // Types into the name box as a user does.
    static void type(CariFisListesi& l, const QString& text)
    {
        QLineEdit* e = l.cariAdi()->lineEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // One key press per letter, with its text (ı, İ, ş have no key code
        // of their own).
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &release);
        }
    }
    int pickerAsked = 0;
};

TEST_F(AccountSlipList, TheNameBoxOffersTheAccountsWhoseNameHoldsTheTypedTextTheTurkishWay)
{
    TF_Cari_Giris_Fis_Liste l;
    l.show();
    QApplication::setActiveWindow(&l);
    // Every account, by name in Turkish order (I before İ), "<Hepsi>" first.
    QStringList names;
    for (int i = 0; i < l.cariAdi()->count(); ++i)
        names << l.cariAdi()->itemText(i);
    EXPECT_EQ(names, (QStringList{"<Hepsi>", "Ayşe Işık", "Fikri Ünal", "Irmak Su", "İsmail Öz", "O'Neil Ltd"}));
    const struct {
        const char* typed;
        QStringList offered;
    } cases[] = {
        {"ı", {"A1", "A3"}},
        {"I", {"A1", "A3"}},
        {"i", {"A4", "A2", "A5"}},
        {"İ", {"A4", "A2", "A5"}},
        {"ışık", {"A1"}},
        {"IŞIK", {"A1"}},
        {"smail ö", {"A2"}},
        {"o'n", {"A5"}},
        {"x' OR '1'='1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(l, QString::fromUtf8(c.typed));
        EXPECT_EQ(l.cariAdi()->lineEdit()->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(l.cariKutulari()->sunulanKodlar(), c.offered);
        EXPECT_EQ(l.cariKutulari()->adOnerisi()->popup()->isVisible(), !c.offered.isEmpty());
    }
    // Typing alone chooses nothing: the list still takes every account.
    l.listele();
    EXPECT_EQ(listedAccounts(l).size(), 3);
}

TEST_F(AccountSlipList, AChosenNameOrCodeSetsTheOtherBoxAndTheListFollows)
{
    TF_Cari_Giris_Fis_Liste l;
    l.show();
    QApplication::setActiveWindow(&l);
    type(l, QStringLiteral("rmak"));
    QAbstractItemView* offer = l.cariKutulari()->adOnerisi()->popup();
    ASSERT_TRUE(offer->isVisible());
    QTest::keyClick(offer, Qt::Key_Down);
    QTest::keyClick(offer, Qt::Key_Return);
    EXPECT_EQ(l.cariKod()->currentText(), QStringLiteral("A3"));
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("Irmak Su"));
    l.listele();
    EXPECT_EQ(listedAccounts(l), QStringList{"A3"});

    // The code box sets the name box, and "<Hepsi>" lists every account.
    l.cariKod()->setFocus();
    l.cariKod()->setCurrentIndex(l.cariKod()->findData(QStringLiteral("A1")));
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("Ayşe Işık"));
    l.listele();
    EXPECT_EQ(listedAccounts(l), (QStringList{"A1", "A1"}));
    l.cariKod()->setCurrentIndex(0);
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("<Hepsi>"));
    l.listele();
    EXPECT_EQ(listedAccounts(l).size(), 3);
    saveShot(&l, QStringLiteral("cari_tahsilat_fis_listesi_kutular.png"));
}

TEST_F(AccountSlipList, EnterInTheNameBoxAsksThePickerOnlyInTheCollectionList)
{
    {
        TF_Cari_Giris_Fis_Liste l;
        l.show();
        QApplication::setActiveWindow(&l);
        l.cariAdi()->setFocus();
        QTest::keyClick(l.cariAdi()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(pickerAsked, 1);
        EXPECT_EQ(l.cariKod()->currentText(), QStringLiteral("A4"));
        EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("Fikri Ünal"));
    }
    TF_Cari_Cikis_Fisi_Liste p;
    p.show();
    QApplication::setActiveWindow(&p);
    p.cariKod()->setCurrentIndex(p.cariKod()->findData(QStringLiteral("A1")));
    p.cariAdi()->setFocus();
    QTest::keyClick(p.cariAdi()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pickerAsked, 1);
    EXPECT_TRUE(p.liste().isEmpty()) << "A1 has no payment slip, and Enter listed again";
    // Enter listed and went on to the next filter; the user comes back.
    p.cariKod()->setCurrentIndex(p.cariKod()->findData(QStringLiteral("A3")));
    p.cariAdi()->setFocus();
    QTest::keyClick(p.cariAdi()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(listedAccounts(p), QStringList{"A3"});
}

} // namespace
} // namespace darvo::test
