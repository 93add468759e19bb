// The web browser window: its history rules on their own, then the window
// on pages of a server the test runs on loopback, opened from the menu (the
// home page) and from the exchange-rate window (the day's rate page).

#include "admin/GezinmeGecmisi.h"
#include "admin/forms/TF_Webtarayici.h"
#include "core/Settings.h"
#include "shell/CentralBankRates.h"
#include "shell/forms/TF_ParaKuru.h"
#include "ui/AreaRegistry.h"

#include "support/ActivatingHost.h"
#include "support/FirmTest.h"
#include "support/HttpServer.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using admin::GezinmeGecmisi;

// ---- the history ----

struct Adim {
    const char* adres;  // the view is about to open it
    bool pencereden;    // the window sent it (box, button), not a link
    const char* girisler;   // the history afterwards, "|"-joined
    int indeks;
    const char* liste;      // the address box's list afterwards
    bool geri, ileri;
};

QString birlesik(const QStringList& l)
{
    return l.join(QLatin1Char('|'));
}

TEST(BrowserHistory, EachStepLeavesTheHistoryAndTheAddressList)
{
    const Adim adimlar[] = {
        {"A", true, "A", 0, "A", false, false},
        {"B", true, "A|B", 1, "B|A", true, false},
        // A link followed in B: the history grows, the box's list does not.
        {"L", false, "A|B|L", 2, "B|A", true, false},
        // "Geri" twice: A is in the history, so it becomes current there.
        {"B", true, "A|B|L", 1, "B|A", true, true},
        {"A", true, "A|B|L", 0, "A|B", false, true},
        // A new page at A drops what came after A, not A itself.
        {"C", true, "A|C", 1, "C|A|B", true, false},
        // An address already listed moves up, once.
        {"A", true, "A|C", 0, "A|C|B", false, true},
        {"C", false, "A|C", 1, "A|C|B", true, false},
    };
    GezinmeGecmisi g;
    EXPECT_EQ(g.indeks(), -1);
    EXPECT_FALSE(g.geriVar());
    EXPECT_FALSE(g.ileriVar());
    for (const Adim& a : adimlar) {
        if (a.pencereden)
            g.git();
        g.kaydet(QString::fromLatin1(a.adres));
        SCOPED_TRACE(a.adres);
        EXPECT_EQ(birlesik(g.girisler()), QString::fromLatin1(a.girisler));
        EXPECT_EQ(g.indeks(), a.indeks);
        EXPECT_EQ(g.gecerli(), QString::fromLatin1(a.adres));
        EXPECT_EQ(birlesik(g.adresListesi()), QString::fromLatin1(a.liste));
        EXPECT_EQ(g.geriVar(), a.geri);
        EXPECT_EQ(g.ileriVar(), a.ileri);
        EXPECT_FALSE(g.listeyeEklenecek());
    }
    EXPECT_EQ(g.geriAdresi(), QStringLiteral("A"));
    EXPECT_EQ(g.ileriAdresi(), QString());
}

// ---- the window ----

QByteArray sayfa(const char* ad)
{
    return QByteArray("<html><head><title>") + ad + "</title></head><body><h1>Sayfa " + ad + "</h1></body></html>";
}

class BrowserWindow : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        for (const char* ad : {"a", "b", "c"})
            server.serve(QStringLiteral("/%1.html").arg(QLatin1String(ad)),
                         {200, sayfa(ad), "text/html; charset=utf-8"});
        server.serve(QStringLiteral("/kurlar/today.xml"), {200, "<Tarih_Date/>", "text/xml"});
        settings.setWebHomePage(adres("a.html"));
    }
    void TearDown() override
    {
        setFormHost(nullptr);
        clearMenuRegistry();
        FirmTest::TearDown();
    }

    QString adres(const char* yol) const { return server.base() + QLatin1String(yol); }

    // Waits until the window has finished `n` pages in all.
    static bool bekle(TF_Webtarayici& w, int& biten, int n)
    {
        QElapsedTimer t;
        t.start();
        while (biten < n && t.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return biten >= n && !w.yukleniyor();
    }
    static void say(TF_Webtarayici& w, int& biten)
    {
        QObject::connect(&w, &TF_Webtarayici::sayfaYuklendi, &w, [&biten](bool) { ++biten; });
    }

    QTemporaryDir dir;
    Settings settings{dir.path()};
    HttpServer server;
};

TEST_F(BrowserWindow, HomePageThenBThenBackThenCKeepsAButDropsB)
{
    TF_Webtarayici w(settings);
    ASSERT_NE(w.Gorunum, nullptr);
    ASSERT_FALSE(w.Gorunum->inherits("QLabel")) << "the web view module is missing";
    int biten = 0;
    say(w, biten);
    w.resize(1366, 768);
    w.show();
    QApplication::setActiveWindow(&w);

    // Opened from the menu: no address asked for, so the home page.
    w.activate({});
    ASSERT_TRUE(bekle(w, biten, 1));
    EXPECT_EQ(w.Adres->currentText(), adres("a.html"));
    EXPECT_EQ(w.DurumAdres->text(), adres("a.html"));
    EXPECT_FALSE(w.Geri->isEnabled());
    EXPECT_FALSE(w.Ileri->isEnabled());
    EXPECT_EQ(w.Adres->toolTip(), QStringLiteral("URL"));

    // B typed into the box and Enter.
    w.Adres->setFocus();
    w.Adres->lineEdit()->selectAll();
    QTest::keyClicks(w.Adres->lineEdit(), adres("b.html"));
    QTest::keyClick(w.Adres->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(bekle(w, biten, 2));
    EXPECT_TRUE(w.Geri->isEnabled());
    EXPECT_FALSE(w.Ileri->isEnabled());

    // Alt+Left presses "Geri": the box shows A and "İleri" is enabled.
    QTest::keyClick(w.Adres->lineEdit(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(bekle(w, biten, 3));
    EXPECT_EQ(w.Adres->currentText(), adres("a.html"));
    EXPECT_FALSE(w.Geri->isEnabled());
    EXPECT_TRUE(w.Ileri->isEnabled());
    // Alt+Left again does nothing: there is nothing before A.
    QTest::keyClick(w.Adres->lineEdit(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(w.gecmis().indeks(), 0);

    // C opened at A: B goes, A stays.
    w.Adres->setEditText(adres("c.html"));
    w.Git();
    ASSERT_TRUE(bekle(w, biten, 4));
    EXPECT_EQ(w.gecmis().girisler(), QStringList({adres("a.html"), adres("c.html")}));
    EXPECT_TRUE(w.Geri->isEnabled());
    EXPECT_FALSE(w.Ileri->isEnabled());
    // The box's list, most recent first, each once.
    QStringList liste;
    for (int i = 0; i < w.Adres->count(); ++i)
        liste << w.Adres->itemText(i);
    EXPECT_EQ(liste, QStringList({adres("c.html"), adres("a.html"), adres("b.html")}));
    EXPECT_EQ(w.Adres->currentText(), adres("c.html"));
    QTest::qWait(500); // the view paints the page it loaded
    saveShot(&w, QStringLiteral("web_tarayici.png"));

    // The pages came from the server, in that order (A again perhaps from
    // the view's cache).
    QStringList sayfalar = server.requested().filter(QStringLiteral(".html"));
    sayfalar.removeDuplicates();
    EXPECT_EQ(sayfalar, QStringList({QStringLiteral("/a.html"), QStringLiteral("/b.html"), QStringLiteral("/c.html")}));

    // "Geri" from C goes to A; choosing B from the list opens it, after A.
    w.Geri->click();
    ASSERT_TRUE(bekle(w, biten, 5));
    w.Adres->activated(2);
    ASSERT_TRUE(bekle(w, biten, 6));
    EXPECT_EQ(w.gecmis().girisler(), QStringList({adres("a.html"), adres("b.html")}));
}

TEST_F(BrowserWindow, LinkButtonsOpenTheirHintsAndOnlyWebAddressesAreTaken)
{
    settings.setMakerSiteAddress(adres("b.html"));
    settings.setSetupDownloadAddress(adres("c.html"));
    TF_Webtarayici w(settings);
    int biten = 0;
    say(w, biten);
    w.show();
    EXPECT_EQ(w.UreticiLinki->toolTip(), adres("b.html"));
    EXPECT_EQ(w.KurulumLinki->text(), QStringLiteral("Kurulum İndir"));
    w.UreticiLinki->click();
    ASSERT_TRUE(bekle(w, biten, 1));
    w.KurulumLinki->click();
    ASSERT_TRUE(bekle(w, biten, 2));
    EXPECT_EQ(w.gecmis().girisler(), QStringList({adres("b.html"), adres("c.html")}));

    // A button without an address does nothing.
    w.KurulumLinki->setToolTip(QString());
    w.KurulumLinki->click();
    QTest::qWait(200);
    EXPECT_EQ(w.gecmis().girisler().size(), 2);

    // The machine's files are no web page: refused before they are recorded.
    QTemporaryDir yerel;
    QFile dosya(yerel.filePath(QStringLiteral("gizli.html")));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(sayfa("gizli"));
    dosya.close();
    w.Adres->setEditText(QUrl::fromLocalFile(dosya.fileName()).toString());
    w.Git();
    QTest::qWait(500);
    EXPECT_EQ(w.gecmis().girisler(), QStringList({adres("b.html"), adres("c.html")}));
}

TEST_F(BrowserWindow, TheRateWindowOpensItsPageTheMenuLaterTheHomePage)
{
    setRateServiceAddress(settings, server.base());
    // The window the program's menu would open, made on these settings.
    const Settings ayar = settings;
    registerForm(QStringLiteral("TF_Webtarayici"), formOpener<TF_Webtarayici>(FormClass::of<TF_Webtarayici>(
                                                       [ayar](const OpenRequest&) -> QWidget* { return new TF_Webtarayici(ayar); })));
    ActivatingHost host;
    setFormHost(&host);

    TF_ParaKuru kur(m_db);
    // Before half past three the bank's list of the day is "today.xml".
    kur.setRateSource(settings, [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); });
    const QString kurSayfasi = server.base() + QStringLiteral("kurlar/today.xml");
    ASSERT_TRUE(kur.Adres->text().contains(kurSayfasi)) << kur.Adres->text().toStdString();
    emit kur.Adres->linkActivated(kurSayfasi);

    auto* w = qobject_cast<TF_Webtarayici*>(host.opened.data());
    ASSERT_NE(w, nullptr) << "the rate link opens the browser window";
    int biten = 0;
    say(*w, biten);
    ASSERT_TRUE(bekle(*w, biten, 1));
    EXPECT_EQ(w->gecmis().gecerli(), kurSayfasi);
    EXPECT_EQ(server.requested().filter(QStringLiteral("kurlar")).size(), 1);

    // The menu brings the open window forward as it is.
    formOpenerOf(QStringLiteral("TF_Webtarayici"))(MenuCall{});
    QTest::qWait(300);
    EXPECT_EQ(host.opened.data(), w);
    EXPECT_EQ(w->gecmis().girisler(), QStringList({kurSayfasi}));

    // Closed and opened from the menu again: the rate page was the opening's
    // request, not the window's state, so now the home page.
    delete host.opened.data();
    formOpenerOf(QStringLiteral("TF_Webtarayici"))(MenuCall{});
    w = qobject_cast<TF_Webtarayici*>(host.opened.data());
    ASSERT_NE(w, nullptr);
    biten = 0;
    say(*w, biten);
    ASSERT_TRUE(bekle(*w, biten, 1));
    EXPECT_EQ(w->gecmis().girisler(), QStringList({adres("a.html")}));
}

} // namespace
} // namespace darvo::test
