// The cash slips' finder window and the two cash report windows: the finder
// lists on opening and hands back the chosen slip's number; the criteria
// refuse a report without a cash box; screenshots of the windows and pages.

#include "CashSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "report/Report.h"
#include "treasury/forms/KasaFisListesi.h"
#include "treasury/forms/HazineRaporlari.h"
#include "ui/MessageBoxes.h"
#include "ui/report/ReportPainter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo::test {
namespace {

// Opens the cash slip finder and the two report criteria windows, works them as a user would and
// checks what they list, refuse and print. The finder is built without a database argument and the
// criteria windows get m_db, so set-up also opens the main named connection on FIRMA.GDB. Messages
// arrive by two routes, the warning sink and the recorder, and shown() joins them for comparison.
class CashReportsFormTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        // The sink holds this fixture's address, so TearDown has to clear it before the object
        // goes; a later warning would otherwise write into a destroyed list.
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        setWarningSink({});
        // The named connection closes before the base fixture is taken down, the reverse of the
        // order in SetUp.
        Connection::close(Connection::mainName());
        CashSlipFirm::TearDown();
    }
    // Without DARVO_SHOTS_DIR it returns before laying anything out, so the image check runs only
    // when a folder is given. Only the first page is saved.
    static void pageShot(const report::Report& r, const QString& name)
    {
        const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const auto doc = report::layout(r);
        EXPECT_TRUE(report::pageImage(doc, 0, 96).save(QDir(folder).filePath(name)));
    }
    // Sink warnings come first and recorded messages after them, whatever order they appeared in.
    // Comparing the whole list also proves that no further message was shown.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    MessageRecorder msgs;
    QStringList warnings;
};

TEST_F(CashReportsFormTest, TheFinderListsOnOpeningAndEnterChoosesTheSlip)
{
    const qint64 a = slip(2, QStringLiteral("KÖ"), 1);
    line(a, 5, QStringLiteral("Dekont"), "15");
    const qint64 b = slip(2, QStringLiteral("KÖ"), 2, QStringLiteral("K2"));
    line(b, 5, QStringLiteral("Dekont"), "25");
    slip(1, QStringLiteral("KT"), 1);

    TF_Kasa_Cikis_Fisi_Liste liste;
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Kasa Çıkış Fişi Liste"));
    liste.show();
    QApplication::processEvents();
    // The test has not called listele() yet, so these rows come from the opening itself. The
    // receipt KT1 must stay out: 15 + 25 = 40.00 over two payments.
    ASSERT_EQ(liste.liste().recordCount(), 2);
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("40.00"));  // the payment list shows the total alone
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı :2"));
    saveShot(&liste, QStringLiteral("kasa_cikis_fisi_liste.png"));

    // The box's name chosen: the code follows, the list narrows.
    liste.KasaAdi->setCurrentIndex(liste.KasaAdi->findText(QStringLiteral("Şube Kasası")));
    EXPECT_EQ(liste.KasaKodu->currentText(), QStringLiteral("K2"));
    liste.listele();
    ASSERT_EQ(liste.liste().recordCount(), 1);
    liste.izgara()->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the choice can be read on the next line.
    QApplication::sendEvent(liste.izgara(), &enter);
    EXPECT_EQ(liste.secilen(), QStringLiteral("KÖ2"));
}

TEST_F(CashReportsFormTest, TheCriteriaAskForABoxThenPrintItsMovements)
{
    // The test sets no period in the window, so the movements are dated in the current year. 100
    // in and 40 out leave the 60.00 looked for on the page.
    addMove(kHesaplar[0], QStringLiteral("K1"), at(QDate::currentDate().year(), 1, 1), "100", "0", 0, 0);
    addMove(kHesaplar[0], QStringLiteral("K1"), at(QDate::currentDate().year(), 1, 2, 9), "0", "40", 2, 2);
    CriteriaDialog k(kasaKriterRaporu(), m_db);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Kasa Kriter"));
    auto* kasaKodu = k.control<QComboBox>(QStringLiteral("kasa"), CriteriaDialog::CodeFrom);
    ASSERT_NE(kasaKodu, nullptr);
    EXPECT_EQ(kasaKodu->currentText(), QStringLiteral("<Seçimsiz>"));
    k.show();
    // With no box chosen, build() gives an empty optional and exactly one message.
    EXPECT_FALSE(k.build().has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Lütfen Kasa Seçimi yapınız")});
    saveShot(&k, QStringLiteral("kasa_kriter.png"));
    kasaKodu->setCurrentIndex(kasaKodu->findText(QStringLiteral("K1")));
    EXPECT_EQ(k.control<QComboBox>(QStringLiteral("kasa"), CriteriaDialog::NameFrom)->currentText(),
              QStringLiteral("Merkez Kasa"));
    const auto r = k.build();
    ASSERT_TRUE(r.has_value());
    const auto doc = report::layout(*r);
    const QString t = doc.pageText(0);
    EXPECT_TRUE(t.contains(QStringLiteral("KASA HAREKET RAPORU")));
    EXPECT_TRUE(t.contains(QStringLiteral("60.00")));  // the cash on hand
    pageShot(*r, QStringLiteral("kasa_hareket_raporu.png"));

    CriteriaDialog o(ozelHareketRaporu(), m_db);
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Özel Hareket Raporu "));
    EXPECT_EQ(o.closeButton()->text(), QStringLiteral("Kapat"));
    // The second of January holds the payment of 40 and not the receipt of 100.
    o.control<QDateEdit>(QStringLiteral("gun"))->setDate(QDate(QDate::currentDate().year(), 1, 2));
    o.show();
    saveShot(&o, QStringLiteral("ozel_hareket_raporu.png"));
    const auto gun = o.build();
    ASSERT_TRUE(gun.has_value());
    pageShot(*gun, QStringLiteral("ozel_hareket_raporu_sayfa.png"));
    EXPECT_TRUE(report::layout(*gun).pageText(0).contains(QStringLiteral("40")));
}

} // namespace
} // namespace darvo::test
