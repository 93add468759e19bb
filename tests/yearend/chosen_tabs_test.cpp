// The "Seçmeli Devir", "Kontroller" and "Stok Siparsiş Aktar" tabs: their
// options become their steps, their buttons run on an existing new year
// through the window's re-carry, and the check buttons run the checks of
// the window's other tabs.

#include "IkiYilTest.h"

#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "yearend/SiparisDevri.h"
#include "yearend/forms/KontrollerSekmesi.h"
#include "yearend/forms/SecmeliDevirSekmesi.h"
#include "yearend/forms/SiparisDevriSekmesi.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace darvo::test {
namespace {

using namespace yearend;

// The fixture is itself the DevirOrtami of the tabs, so a test passes *this where a tab expects
// its window. The overrides answer from the members below, and yenidenTasi and yeniYilDegisti
// leave a record there: the titles run, the last report and the number of change notices. A test
// clicks a button and then reads those members.
class SekmeTest : public IkiYilTest, public DevirOrtami {
protected:
    QSqlDatabase eskiYil() const override { return m_eski; }
    QSqlDatabase yeniYil() const override { return m_yeni; }
    QDate devirTarihi() const override { return QDate(2027, 1, 1); }
    int devirYili() const override { return 2027; }
    bool yeniYilVardi() const override { return m_vardi; }
    // The title is recorded before the step runs, so a failed run still shows in m_basliklar. An
    // exception is turned into a test failure and a false result here, because it must not travel
    // up through the Qt signal of the clicked button.
    bool yenidenTasi(const QString& baslik, const std::function<void(const DevirBaglami&)>& is) override
    {
        m_basliklar << baslik;
        try {
            m_rapor = calistir(is, devirTarihi());
        } catch (const std::exception& e) {
            ADD_FAILURE() << baslik.toStdString() << ": " << e.what();
            return false;
        }
        return true;
    }
    void yeniYilDegisti() override { ++m_degisti; }

    // The window's tabs: `sekmeler` in a tab widget of the window's size.
    QTabWidget* pencere(const QList<DevirSekmesi*>& sekmeler)
    {
        // addTab makes the tab widget the parent of each tab, so tabs created with new need no
        // delete. A second call destroys the earlier window together with its tabs, and pointers
        // to those tabs are dead from then on.
        m_pencere = std::make_unique<QTabWidget>();
        m_pencere->resize(1366, 768);
        for (DevirSekmesi* s : sekmeler)
            m_pencere->addTab(s, s->baslik());
        return m_pencere.get();
    }
    // A picture of the window showing `sekme`.
    void resim(DevirSekmesi* sekme, const QString& ad)
    {
        // The tab is made current before the window is shown, and the events are processed before
        // the shot, so that layout and painting of the right page are done when the picture is
        // taken.
        m_pencere->setCurrentWidget(sekme);
        m_pencere->show();
        QCoreApplication::processEvents();
        saveShot(m_pencere.get(), ad);
        m_pencere->hide();
    }

    bool m_vardi = true;
    QStringList m_basliklar;
    DevirRaporu m_rapor;
    int m_degisti = 0;
    // Declared last so that it is destroyed first: the tabs in it refer back to this fixture and
    // go while the members above still exist.
    std::unique_ptr<QTabWidget> m_pencere;
};

// A tab of another part: its step checks one figure of the new year.
class KasaSekmesi : public DevirSekmesi {
public:
    using DevirSekmesi::DevirSekmesi;
    QString baslik() const override { return QStringLiteral("Kasa Devir"); }
    // tasi does nothing, so whatever this step puts in a report comes from denetle. That lets a
    // test tell that the checks were run through another tab's button.
    std::unique_ptr<DevirAdimi> adim() const override
    {
        struct Adim : DevirAdimi {
            QString ad() const override { return QStringLiteral("Kasa Devir"); }
            void tasi(const DevirBaglami&) override {}
            void denetle(const DevirBaglami& b) override
            {
                // COUNT without GROUP BY gives one row even for an empty table, so a single next()
                // is enough.
                QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT COUNT(*) FROM KASA"));
                q.next();
                b.kontrol(QStringLiteral("Kasa sayısı"), QString(), QStringLiteral("3"), q.value(0).toString());
            }
        };
        return std::make_unique<Adim>();
    }
};

TEST_F(SekmeTest, CheckButtonsRunTheOtherTabsChecksAndFillMissingPortfolioAccounts)
{
    MessageRecorder mesajlar;
    auto* kontroller = new KontrollerSekmesi(*this);
    pencere({new KasaSekmesi(*this), kontroller});
    EXPECT_EQ(kontroller->adim(), nullptr) << "the checks tab carries nothing";

    kontroller->KasaToplam->click();
    EXPECT_EQ(m_basliklar, QStringList{QStringLiteral("Kasa Toplam Kotrol")});
    ASSERT_EQ(m_rapor.kontroller.size(), 1);
    // This check is written only by KasaSekmesi's step, so finding it shows that the button
    // reached the other tab in the window.
    EXPECT_EQ(m_rapor.kontroller[0].kontrol, QStringLiteral("Kasa sayısı"));

    // No "Cari Devir" tab in this window: told, nothing run.
    kontroller->CariRisk->click();
    EXPECT_EQ(m_basliklar.size(), 1);
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Warning).size(), 1);

    // KASA is left out of the row on purpose: it is the missing portfolio account that the
    // AlinanSenet button has to fill in.
    yeniRun(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETKESIDEEDEN, TUTAR) VALUES (0, 'S1', 10)"));
    kontroller->Edit2->setText(QStringLiteral("0003")); // the cheques' portfolio: refused
    kontroller->AlinanSenet->click();
    // The recorder keeps counting through the test: one warning from CariRisk above and one for
    // the refused 0003 make 2.
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Warning).size(), 2);
    kontroller->Edit2->setText(QStringLiteral("0005"));
    kontroller->AlinanSenet->click();
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT KASA FROM SENETLER_ALINAN")), (std::vector<std::string>{"0005"}));
    resim(kontroller, QStringLiteral("yearend-kontroller.png"));
}

TEST_F(SekmeTest, TheOrdersTabsOptionsAreItsStepsAndAktarCarriesIntoAnExistingYear)
{
    auto* sekme = new SiparisDevriSekmesi(*this);
    pencere({sekme});
    EXPECT_TRUE(sekme->CSiparisler->isChecked());
    EXPECT_FALSE(sekme->CSiparisler->isEnabled());
    EXPECT_EQ(sekme->DateEditSiparis->date(), devirTarihi());
    // The date field already shows 1 January 2027, but it counts as an option only once
    // CheckSiparisTarihi is ticked.
    EXPECT_FALSE(sekme->secenekler().tarihten.has_value());

    sekme->CheckSiparisTarihi->setChecked(true);
    sekme->DateEditSiparis->setDate(QDate(2026, 12, 1));
    sekme->CSiparislerOnay->setChecked(true);
    const SiparisDevriSecenekleri s = sekme->secenekler();
    // value_or turns a missing date into an invalid QDate, so an empty option fails the comparison
    // instead of throwing.
    EXPECT_EQ(s.tarihten.value_or(QDate()), QDate(2026, 12, 1));
    EXPECT_TRUE(s.onaylanmamislarKalsin);
    EXPECT_NE(dynamic_cast<SiparisDevri*>(sekme->adim().get()), nullptr);

    sekme->Aktar->click();
    EXPECT_EQ(m_basliklar, QStringList{QStringLiteral("Stok Siparsiş Aktar")});
    // The tab has to report the change once after a successful run.
    EXPECT_EQ(m_degisti, 1);
    resim(sekme, QStringLiteral("yearend-siparis.png"));

    // A new year being made: the orders go with the whole run.
    m_vardi = false;
    // Built after m_vardi is cleared, so it sees a window without an existing new year. It lives
    // on the stack and is not given to pencere, which would otherwise own it as well.
    SiparisDevriSekmesi yeni(*this);
    EXPECT_FALSE(yeni.Aktar->isEnabled());
}

TEST_F(SekmeTest, TheChosenTablesTabListsTicksAndShowsATable)
{
    MessageRecorder mesajlar;
    // This goes into the old year. With the MERKEZ warehouse that is already there, STOK_DEPO has
    // two rows, the 2 expected from TGoster below.
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (5, 'BEŞ')"));
    auto* sekme = new SecmeliDevirSekmesi(*this);
    pencere({sekme});
    EXPECT_EQ(sekme->adim(), nullptr) << "nothing ticked, nothing to carry";
    sekme->Listele->click();
    ASSERT_GT(sekme->Aktarilacaklar->count(), 0);
    const auto bulunan = sekme->Aktarilacaklar->findItems(QStringLiteral("STOK_DEPO"), Qt::MatchExactly);
    ASSERT_EQ(bulunan.size(), 1) << "warehouses post nothing";
    EXPECT_TRUE(sekme->Aktarilacaklar->findItems(QStringLiteral("STOK_HAREKET"), Qt::MatchExactly).isEmpty());

    bulunan[0]->setCheckState(Qt::Checked);
    // Ticking the item is enough: Liste takes the table's name at once, and adim, null until now,
    // gives a step.
    ASSERT_EQ(sekme->Liste->count(), 1);
    EXPECT_EQ(sekme->Liste->item(0)->text(), QStringLiteral("STOK_DEPO"));
    ASSERT_NE(sekme->adim(), nullptr);

    sekme->Aktarilacaklar->setCurrentItem(bulunan[0]);
    EXPECT_EQ(sekme->TGoster->model()->rowCount(), 2);

    sekme->AktarDugmesi->click();
    EXPECT_EQ(m_basliklar, QStringList{QStringLiteral("Seçmeli Devir")});
    EXPECT_TRUE(m_rapor.hepsiTamam());
    // MERKEZ must come out once, not twice, next to the added warehouse 5.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY 1")),
              (std::vector<std::string>{"0|MERKEZ", "5|BEŞ"}));
    ASSERT_EQ(sekme->Sonuc->count(), 1);
    resim(sekme, QStringLiteral("yearend-secmeli.png"));
}

} // namespace
} // namespace darvo::test
