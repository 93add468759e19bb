// The transfer window: its set-up's questions in order, the name rule, the
// rates and the firm editor on the new year's connection, "Devri Başlat"
// publishing the year, re-carry mode for a year that exists, the name
// dialog and a whole transfer by keyboard. Pictures at 1366×768 with
// DARVO_SHOTS_DIR.

#include "DenemeAdimi.h"
#include "core/DataFolder.h"
#include "core/FirmDatabase.h"
#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "yearend/forms/CariDevirSekmesi.h"
#include "yearend/forms/DevirYurutucu.h"
#include "yearend/forms/TF_Devir.h"
#include "yearend/forms/TFormYeniFirmaAdi.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using namespace darvo::yearend;

// The date the scripted set-up answers with. The literals below repeat it as 01/01/2026 and as the
// year 2026 in titles and folders, so a change here must be made there too.
const QDate kTarih(2026, 1, 1);
// The number the test's tab is registered under; the first test expects that tab to come last in
// the window.
constexpr int kDenemeSayfasi = 90;

// The test's tab: the tick and the test step.
class DenemeSekmesi : public DevirSekmesi {
public:
    DenemeSekmesi(DevirOrtami& o, QWidget* parent) : DevirSekmesi(o, parent)
    {
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(devirSecimi());
        lay->addWidget(new QLabel(QStringLiteral("Ambarlar"), this));
        lay->addStretch(1);
    }
    QString baslik() const override { return QStringLiteral("Deneme"); }
    // Makes a fresh step on each call and copies the two statics into it, so a change to them
    // reaches steps made afterwards and not one already handed out.
    std::unique_ptr<DevirAdimi> adim() const override
    {
        auto a = std::make_unique<DenemeAdimi>();
        a->kurlar = kurlar;
        a->tasirken = tasirken;
        return a;
    }
    // Static because the tab is built inside the registered factory, where a test has no object to
    // set. The values outlive a test, so TearDown puts them back.
    static inline std::function<void()> tasirken;
    static inline QList<int> kurlar{1};
};

// A test scripts its answers in m_adlar, m_onaylar and m_kurGirilir, builds a window with
// pencere() and calls kur(). It then compares m_sorulan with the expected questions and kalanlar()
// with the files expected in the new year's folder.
class DevirPenceresiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_eski.databasePath = m_klasor.firmPath();
        m_eskiDb = Connection::open(QStringLiteral("pencere-eski"), m_eski);
        runQuery(m_eskiDb, QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'ACME TİCARET'"));
        // Depot 6 belongs to the old year. The re-carry test reads depots above 5 from the new
        // year and expects 9 alone, so it would also notice this row there.
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (6, 'ALTI')"));
        // Currency 1 ties three places together: the test tab's default kurlar, the rate row
        // entered for KURNO 1 and the dollar account's PARABIRIMI. Its name, USD, is what the stop
        // message must quote.
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        sekmeKaydet(kDenemeSayfasi, [](DevirOrtami& o, QWidget* p) { return new DenemeSekmesi(o, p); });
    }
    void TearDown() override
    {
        // The registration is not tied to the fixture's lifetime, so an empty factory replaces it
        // before the next test.
        sekmeKaydet(kDenemeSayfasi, {});
        DenemeSekmesi::tasirken = nullptr;
        DenemeSekmesi::kurlar = {1};
        QStringList gosterilen;
        // The window should speak through the Sorular callbacks. A message caught by the recorder
        // instead fails the test, with its title and text in the output.
        for (const MessageRequest& r : m_mesajlar.shown)
            gosterilen << r.baslik + QStringLiteral(": ") + r.mesaj;
        EXPECT_TRUE(gosterilen.isEmpty()) << gosterilen.join(QLatin1Char('\n')).toStdString();
        // Drops this handle before the connection is closed by name, because Qt expects no
        // QSqlDatabase copy to be in use when a connection is removed.
        m_eskiDb = QSqlDatabase();
        Connection::close(QStringLiteral("pencere-eski"));
    }

    // Answers every question; what was asked is kept in m_sorulan.
    TF_Devir::Sorular sorular()
    {
        TF_Devir::Sorular s;
        // Records the suggested name, then hands out the scripted names from the front. Once they
        // run out it answers nullopt, so a refused name cannot make the set-up ask forever.
        s.dosyaAdi = [this](const QString& oneri) -> std::optional<QString> {
            m_sorulan << QStringLiteral("ad:") + oneri;
            if (m_adlar.isEmpty())
                return std::nullopt;
            return m_adlar.takeFirst();
        };
        s.onay = [this](const QString& metin) {
            m_sorulan << QStringLiteral("onay:") + metin;
            // With no scripted answer left the reply is no, so an unexpected extra confirmation
            // stops the set-up and does not slip through.
            return m_onaylar.isEmpty() ? false : m_onaylar.takeFirst();
        };
        s.devirTarihi = [this]() -> std::optional<QDate> {
            m_sorulan << QStringLiteral("tarih");
            return kTarih;
        };
        s.bilgi = [this](const QString& baslik, const QString& metin) {
            m_sorulan << QStringLiteral("bilgi:") + baslik + QLatin1Char(':') + metin;
        };
        // Plays the rate window: the row goes in through the connection and date the set-up
        // passes. With m_kurGirilir false it returns without a row, like a user closing the window
        // empty-handed.
        s.kurlar = [this](const QSqlDatabase& yeni, const QDate& tarih) {
            m_sorulan << QStringLiteral("kurlar");
            if (m_kurGirilir)
                runQuery(yeni, QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, 32.15)"), {tarih});
        };
        // Reads the firm row through the connection it is given, so the recorded entry shows which
        // database that was: "firma:2026:..." can come only from a row whose CARIYIL is already
        // 2026.
        s.firma = [this](const QSqlDatabase& yeni) {
            QSqlQuery q = runQuery(yeni, QStringLiteral("SELECT CARIYIL, FIRMAADI FROM FIRMA"));
            q.next();
            m_sorulan << QStringLiteral("firma:%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed());
        };
        return s;
    }
    std::unique_ptr<TF_Devir> pencere()
    {
        auto w = std::make_unique<TF_Devir>(m_klasor.settings(), m_eskiDb, sorular());
        // The unique_ptr owns the window. With delete-on-close left on, close() would delete it as
        // well and the pointer would dangle.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Captures the report's title and content for the test to inspect, in place of showing it.
        w->raporGosterici = [this](const QString& baslik, const DevirRaporu& r) {
            m_raporBasligi = baslik;
            m_rapor = r;
        };
        return w;
    }
    QString sonYol(const QString& ad = QStringLiteral("ACME.GDB")) const
    {
        return DataFolder(m_klasor.root()).firmPath(QStringLiteral("2026"), ad);
    }
    // Lists hidden files too, so a leftover temporary or lock file shows up. A folder that does
    // not exist gives an empty list, the same as an empty one.
    QStringList kalanlar() const
    {
        return QDir(DataFolder(m_klasor.root()).yearFolder(QStringLiteral("2026")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    MessageRecorder m_mesajlar;
    FirmFolder m_klasor{QStringLiteral("2025"), QStringLiteral("ACME.GDB")};
    ConnectionParams m_eski;
    QSqlDatabase m_eskiDb;
    QStringList m_adlar;
    QList<bool> m_onaylar;
    QStringList m_sorulan;
    bool m_kurGirilir = true; // the rate window is left with the rate entered
    QString m_raporBasligi;
    DevirRaporu m_rapor;
};

TEST_F(DevirPenceresiTest, SetUpAsksInOrderAndDevriBaslatPublishesTheYear)
{
    // The first name has a path part and must be refused, which brings the question back. The
    // second is a bare extension and keeps the current file name, as the confirmation text
    // "ACME.GDB-2026" shows.
    m_adlar = {QStringLiteral("../ACME.GDB"), QStringLiteral(".GDB")};
    m_onaylar = {true};
    auto w = pencere();
    ASSERT_TRUE(w->kur());
    // Ten entries: two name questions with the refusal between them, the confirmation, the
    // connection notice, the date, then a notice and a window each for rates and firm data. It is
    // an ASSERT because the indexes below would otherwise run past the end.
    ASSERT_EQ(m_sorulan.size(), 10) << m_sorulan.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_sorulan[0], QStringLiteral("ad:ACME.GDB"));
    EXPECT_TRUE(m_sorulan[1].startsWith(QStringLiteral("bilgi:Yeni Yıla Devir İşlemleri:Firma dosyası adı tek bir dosya adı")))
        << m_sorulan[1].toStdString();
    EXPECT_EQ(m_sorulan[3], QStringLiteral("onay:Devir İşlemi Başlatılıyor Devam Etmek İstediğinize Emin misiniz?\r"
                                           "ACME.GDB-2025 --> ACME.GDB-2026"));
    EXPECT_EQ(m_sorulan[4], QStringLiteral("bilgi:Bilgilendirme:Devir İşlemi Bağlantısı Yapıldı"));
    EXPECT_EQ(m_sorulan[5], QStringLiteral("tarih"));
    EXPECT_EQ(m_sorulan[6], QStringLiteral("bilgi:Dikkat:Devire Devam etmek için lütfen 01/01/2026 tarihine kur giriniz"));
    EXPECT_EQ(m_sorulan[7], QStringLiteral("kurlar"));
    EXPECT_EQ(m_sorulan[8], QStringLiteral("bilgi:Dikkat:Devire İşlemine Devam Etmek için Firma Bilgilerini Günceleyiniz"));
    EXPECT_EQ(m_sorulan[9], QStringLiteral("firma:2026:ACME TİCARET"));
    EXPECT_FALSE(w->yeniYilVardi());
    EXPECT_EQ(w->Label5->text(), QStringLiteral("  Devir İşlemi İle  Verileriniz 2026 Yılına  Aktarılacak !..."));
    EXPECT_EQ(w->DevirTarihi->date(), kTarih);
    EXPECT_FALSE(w->DevirTarihi->isEnabled());
    ASSERT_GE(w->PageControl1->count(), 1);
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->count() - 1), QStringLiteral("Deneme"));
    // The set-up has prepared the year, but nothing may stand under the final name until
    // devriBaslat() succeeds.
    EXPECT_FALSE(QFileInfo::exists(sonYol()));

    w->resize(1366, 768);
    w->show();
    saveShot(w.get(), QStringLiteral("yearend-transfer-window.png"));
    // The hook looks through the application's top-level windows for a visible progress dialog. If
    // there is none, no picture is taken and the test does not fail.
    DenemeSekmesi::tasirken = [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(t); p && p->isVisible())
                saveShot(p, QStringLiteral("yearend-transfer-progress.png"));
    };
    EXPECT_TRUE(w->devriBaslat());
    EXPECT_TRUE(m_raporBasligi.startsWith(QStringLiteral("Devir tamamlandı"))) << m_raporBasligi.toStdString();
    EXPECT_TRUE(m_rapor.hepsiTamam());
    // Comparing the whole list checks two things at once: the year is published under its final
    // name, and no working file is left beside it.
    EXPECT_EQ(kalanlar(), QStringList{QStringLiteral("ACME.GDB")}) << kalanlar().join(QLatin1Char(',')).toStdString();
}

TEST_F(DevirPenceresiTest, RatesAreAskedOnlyForCurrenciesTheCarryNeedsAndTheSetUpWaitsForThem)
{
    const QString kurMesaji =
        QStringLiteral("bilgi:Dikkat:Devire Devam etmek için lütfen 01/01/2026 tarihine kur giriniz");
    // A window whose set-up takes the current file name and goes on.
    const auto kurulacak = [this](bool kurGirilir) {
        // Clears the record and refills the answers, since each window uses them up. The next
        // kur() then starts from the same script.
        m_sorulan.clear();
        m_adlar = {QStringLiteral(".GDB")};
        m_onaylar = {true};
        m_kurGirilir = kurGirilir;
        return pencere();
    };
    // A lira-only firm: no rate asked, the set-up goes on to the firm data.
    DenemeSekmesi::kurlar = {};
    {
        auto w = kurulacak(true);
        ASSERT_TRUE(w->kur());
        EXPECT_FALSE(m_sorulan.contains(QStringLiteral("kurlar"))) << m_sorulan.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(m_sorulan.contains(kurMesaji));
        EXPECT_EQ(m_sorulan.last(), QStringLiteral("firma:2026:ACME TİCARET"));
        w->close();
    }
    // The later runs need an empty year folder; a file left by the first window could change what
    // they are asked.
    ASSERT_TRUE(kalanlar().isEmpty());

    // An active dollar account is carried at the transfer date's rate: the
    // rate window closed without it stops the transfer, told, and nothing
    // of the new year is left.
    sekmeKaydet(1, [](DevirOrtami& o, QWidget* p) -> DevirSekmesi* { return new CariDevirSekmesi(o, p); });
    // TearDown clears only kDenemeSayfasi, so page 1 is cleared here, even when an ASSERT leaves
    // the test early.
    const auto cariSekmesiz = qScopeGuard([] { sekmeKaydet(1, {}); });
    // The test tab's kurlar is still empty at this point, so the need for a dollar rate comes from
    // this account and not from the test step.
    runQuery(m_eskiDb, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI, AKTIF) "
                                      "VALUES ('D1', 'Dolar Ltd.', 1, 1)"));
    {
        auto w = kurulacak(false);
        EXPECT_FALSE(w->kur());
        // Takes everything from the rate message to the end, so a firm question asked after the
        // stop would fail the comparison.
        const QStringList son = m_sorulan.mid(m_sorulan.indexOf(kurMesaji));
        EXPECT_EQ(son, (QStringList{kurMesaji, QStringLiteral("kurlar"),
                                    QStringLiteral("bilgi:Yeni Yıla Devir İşlemleri:01/01/2026 tarihli USD kuru "
                                                   "girilmediği için devir işlemi durduruldu.")}))
            << m_sorulan.join(QLatin1Char('\n')).toStdString();
        // A window whose set-up failed must also refuse to run.
        EXPECT_FALSE(w->devriBaslat());
    }
    EXPECT_TRUE(kalanlar().isEmpty()) << kalanlar().join(QLatin1Char(',')).toStdString();

    // With the rate entered the set-up goes on.
    auto w = kurulacak(true);
    ASSERT_TRUE(w->kur());
    EXPECT_EQ(m_sorulan.mid(m_sorulan.indexOf(kurMesaji), 2), (QStringList{kurMesaji, QStringLiteral("kurlar")}));
    EXPECT_EQ(m_sorulan.last(), QStringLiteral("firma:2026:ACME TİCARET"));
}

TEST_F(DevirPenceresiTest, FirmEditorSeesTheNewYearAndANoEndsWithNothingMade)
{
    m_adlar = {QStringLiteral("YENI.GDB")};
    m_onaylar = {true};
    {
        auto w = pencere();
        ASSERT_TRUE(w->kur());
        // The firm name still comes from the old year's data, though the new file is called
        // YENI.GDB.
        EXPECT_EQ(m_sorulan.last(), QStringLiteral("firma:2026:ACME TİCARET")) << m_sorulan.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m_sorulan[1], QStringLiteral("onay:Devir İşlemi Başlatılıyor Devam Etmek İstediğinize Emin misiniz?\r"
                                               "ACME.GDB-2025 --> YENI.GDB-2026"));
        EXPECT_EQ(kalanlar().size(), 2) << "the temporary file and the lock while the window is open";
        w->close(); // closed without a run: the prepared year is given up
    }
    EXPECT_TRUE(kalanlar().isEmpty()) << kalanlar().join(QLatin1Char(',')).toStdString();

    m_sorulan.clear();
    m_adlar = {QStringLiteral("YENI.GDB")};
    m_onaylar = {false};
    auto w = pencere();
    EXPECT_FALSE(w->kur());
    // The name and the confirmation; after a no, nothing more may be asked.
    EXPECT_EQ(m_sorulan.size(), 2);
    EXPECT_TRUE(kalanlar().isEmpty());
}

TEST_F(DevirPenceresiTest, AnExistingYearOpensForReCarries)
{
    QDir().mkpath(DataFolder(m_klasor.root()).yearFolder(QStringLiteral("2026")));
    // Puts a firm file at the final path before the window is made, so the set-up meets a year
    // that already exists.
    FirmDatabase().createFirm(DataFolder(m_klasor.root()).templatePath(), sonYol());
    m_adlar = {QStringLiteral(".GDB")};
    // An existing year takes two confirmations: the usual one, then the warning that this firm was
    // carried before, which is checked at index 2.
    m_onaylar = {true, true};
    auto w = pencere();
    ASSERT_TRUE(w->kur());
    EXPECT_TRUE(w->yeniYilVardi());
    EXPECT_TRUE(m_sorulan[2].startsWith(QStringLiteral("onay:Bu Firma Daha Önce Aktarılmış Devam Etmek İstediğinizden Eminmisiniz? \r")))
        << m_sorulan.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(m_sorulan.contains(QStringLiteral("kurlar"))) << "nothing is set up in an existing year";
    EXPECT_EQ(w->Label5->text(), QStringLiteral("  Devir İşlemi İle  Verileriniz"));
    // The window has not been shown, so isVisible() would be false for any child. isHidden() is
    // true here only if the button itself was hidden.
    EXPECT_TRUE(w->DevriBaslat->isHidden());
    EXPECT_FALSE(w->devriBaslat());

    // A re-carry commits whole; a failing one changes nothing.
    EXPECT_TRUE(w->yenidenTasi(QStringLiteral("Yeniden"), [](const DevirBaglami& b) {
        runQuery(b.yeni, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (9, 'DOKUZ')"));
        b.kontrol(QStringLiteral("Deneme"), QString(), QStringLiteral("1"), QStringLiteral("1"));
    }));
    EXPECT_EQ(m_raporBasligi, QStringLiteral("Yeniden"));
    // Runs the work directly and turns an exception into nullopt, which yenidenTasi() must report
    // as false.
    w->calistirici = [](const QString&, const std::function<DevirRaporu(DevirIlerlemesi&)>& is)
        -> std::optional<DevirRaporu> {
        DevirIlerlemesi i;
        try {
            return is(i);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    EXPECT_FALSE(w->yenidenTasi(QStringLiteral("Bozuk"), [](const DevirBaglami& b) {
        // The insert comes before the throw on purpose: depot 10 would stay in the table if the
        // failed work were not rolled back.
        runQuery(b.yeni, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (10, 'ON')"));
        throw DevirHatasi(QStringLiteral("Bozuk"), QStringLiteral("10"), QStringLiteral("sınama"));
    }));
    // LIST joins the numbers into one text. Plain "9" means the first re-carry was kept and the
    // second undone; a surviving depot 10 would add a second number.
    QSqlQuery q = runQuery(w->yeniYil(), QStringLiteral("SELECT LIST(DEPONO) FROM STOK_DEPO WHERE DEPONO > 5"));
    q.next();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("9"));
    // The window is destroyed before the folder is listed, so what it holds while open is not
    // counted. The existing year's file must survive.
    w.reset();
    EXPECT_EQ(kalanlar(), QStringList{QStringLiteral("ACME.GDB")});
}

TEST(YeniFirmaAdiPenceresi, EnterTakesTheTextAndEscLeaves)
{
    struct Durum {
        const char* ad;
        QString yazilan;
        Qt::Key tus;
        std::optional<QString> beklenen;
    };
    const QList<Durum> durumlar{
        {"enter", QStringLiteral("YENI.GDB"), Qt::Key_Return, QStringLiteral("YENI.GDB")},
        {"esc", QStringLiteral("YENI.GDB"), Qt::Key_Escape, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // sor() blocks in its own event loop, so the keystrokes are queued first and run once the
        // dialog is up. Capturing d by reference works because the call returns within the same
        // loop pass.
        QTimer::singleShot(0, [&d] {
            auto* w = qobject_cast<TFormYeniFirmaAdi*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Yeni Firma Adı"));
            EXPECT_EQ(w->EditFirmaAdi->text(), QStringLiteral("ACME.GDB"));
            saveShot(w, QStringLiteral("yearend-new-file-name.png"));
            // Selects the suggested name so that typing replaces it; otherwise the typed text
            // would be mixed with "ACME.GDB".
            QTest::keyClick(w->EditFirmaAdi, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->EditFirmaAdi, d.yazilan);
            QTest::keyClick(w->EditFirmaAdi, d.tus);
        });
        EXPECT_EQ(TFormYeniFirmaAdi::sor(nullptr, QStringLiteral("ACME.GDB")), d.beklenen);
    }
}

TEST_F(DevirPenceresiTest, AWholeTransferByKeyboardShowsTheReport)
{
    m_adlar = {QStringLiteral(".GDB")};
    m_onaylar = {true};
    auto w = pencere();
    ASSERT_TRUE(w->kur());
    w->raporGosterici = [this, &w](const QString& baslik, const DevirRaporu& r) {
        m_raporBasligi = baslik;
        // Queued before raporuGoster() opens the report, so it runs while the report is the active
        // modal window. Escape then closes it and lets the transfer call return.
        QTimer::singleShot(0, [] {
            QWidget* rapor = QApplication::activeModalWidget();
            ASSERT_NE(rapor, nullptr);
            rapor->resize(1366, 768);
            saveShot(rapor, QStringLiteral("yearend-check-report.png"));
            QTest::keyClick(rapor, Qt::Key_Escape);
        });
        raporuGoster(w.get(), baslik, r);
    };
    w->resize(1366, 768);
    w->show();
    w->activateWindow();
    // QApplication::focusWidget() is null without an active window, and the Tab loop below steers
    // by it.
    QApplication::setActiveWindow(w.get());
    // Tab to "Devri Başlat" and press it.
    for (int i = 0; i < 20 && QApplication::focusWidget() != w->DevriBaslat; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Tab);
    // The loop gives up after 20 Tab presses; this catches a button that cannot be reached by
    // keyboard before Space is sent to it.
    ASSERT_EQ(QApplication::focusWidget(), w->DevriBaslat);
    // Space clicks the focused button, and the click handler runs inside this call, so the title
    // and the folder can be checked straight after.
    QTest::keyClick(w->DevriBaslat, Qt::Key_Space);
    EXPECT_TRUE(m_raporBasligi.startsWith(QStringLiteral("Devir tamamlandı"))) << m_raporBasligi.toStdString();
    EXPECT_EQ(kalanlar(), QStringList{QStringLiteral("ACME.GDB")});
    EXPECT_FALSE(w->isVisible()) << "the window closes after the run";
}

} // namespace
} // namespace darvo::test
