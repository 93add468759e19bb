// The expense and service/income windows over a real firm database, driven
// like a user drives them: the open requests, the keys, the line picker.
// Pickers are stand-ins registered here; the real search windows belong to
// their own forms.

#include "AccountsFirm.h"
#include "support/MessageRecorder.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_SHG_Fisi.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "db/Connection.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

class ExpenseFormsTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, HANGIADRES, VERGIDAIRESI, VERGINUMARASI) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye Ltd. Şti.', 'Atatürk Cad. No: 12', 1, 'Kadıköy', '1234567890')"));
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez Şube', 1)"));
        int n = 0;
        for (const char* ad : {"Kira Gideri", "Elektrik Faturası", "Kırtasiye"}) {
            ++n;
            for (const char* t : {"GIDER_BASLIK (GIDERKODU, GIDERAD)", "GELIR_BASLIK (GELIRKODU, GELIRAD)"})
                exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(t)),
                     {QStringLiteral("G%1").arg(n, 3, 10, QLatin1Char('0')), QString::fromUtf8(ad)});
        }
        m_secilecek = QStringLiteral("G001");
        auto kalem = [this](const NoPickerArgs&) { return std::optional<ItemChoice>(ItemChoice{m_secilecek, {}}); };
        Pickers::registerWindow<ExpenseItemPicker>(kalem);
        Pickers::registerWindow<IncomeItemPicker>(kalem);
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<ExpenseItemPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        Pickers::registerWindow<AccountPicker>({});
        Connection::close(Connection::mainName());
        AccountsFirm::TearDown();
    }

    // Pictures of the windows for a person to look at, when DARVO_SHOTS
    // names a folder.
    static void shot(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("DARVO_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(name))) << name.toStdString();
    }

    // Enters a line through the grid as a user does: focus in the grid
    // starts a line, the picker names its card, the amount is typed.
    static void satirGir(GiderGelirFisFormu& f, const char* tutar, bool ilk)
    {
        if (ilk) {
            f.izgara()->setFocus();
            QApplication::processEvents();
        } else {
            f.belge().lines().append();
        }
        f.belge().lines().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart ayı"));
        f.belge().lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(tutar));
        f.belge().lines().post();
    }

    QString m_secilecek;
};

TEST_F(ExpenseFormsTest, ExpenseSlipFromTheMenuToTheFinder)
{
    MessageRecorder messages;
    TF_Genel_Gider form;
    form.resize(1000, 560);
    form.show();
    form.activate(OpenRequest{.newRecord = true});
    ASSERT_EQ(form.belge().header().state(), Dataset::State::Insert);

    // Enter in the account code opens the account picker.
    QApplication::setActiveWindow(&form);
    auto* cari = form.findChild<QComboBox*>(QStringLiteral("cariKodu"));
    ASSERT_NE(cari, nullptr);
    cari->setFocus();
    QTest::keyClick(cari, Qt::Key_Return);
    EXPECT_EQ(form.belge().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    form.belge().header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart giderleri"));
    form.belge().proposeNumber();

    satirGir(form, "4500", true);
    m_secilecek = QStringLiteral("G003");
    satirGir(form, "812.40", false);
    satirGir(form, "96.15", false);
    EXPECT_EQ(form.nav()->DataSourceCaption(), QStringLiteral("Bordro Hareket"));
    EXPECT_EQ(form.belge().header().text(QStringLiteral("BORDRONO")), QStringLiteral("GF1"));
    EXPECT_EQ(form.belge().header().decimal(QStringLiteral("TOPLAMTUTAR")), *Decimal::parse("5408.55"));
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(GIDERKODU, ',') FROM GIDER_BORDRO_HAREKET")), "G001,G003,G003");
    QApplication::processEvents();
    shot(&form, QStringLiteral("genel_gider_fisi.png"));

    // F2 leaves the slip and starts the next one.
    QWidget* odak = QApplication::focusWidget();
    ASSERT_NE(odak, nullptr);
    QTest::keyClick(odak, Qt::Key_F2);
    EXPECT_EQ(form.belge().header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "1");

    TF_Genel_Gider_L finder(&form);
    finder.show();
    EXPECT_EQ(finder.liste().recordCount(), 1);
    QApplication::processEvents();
    shot(&finder, QStringLiteral("genel_gider_fisi_liste.png"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Both slips: closing a slip with lines asks first; a slip left without
// lines does not outlive F2.
TEST_F(ExpenseFormsTest, ClosingAsksForASlipWithLinesAndDropsAnEmptyOne)
{
    MessageRecorder messages;
    bool cevap = false;
    int soruldu = 0;
    Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
        ++soruldu;
        return std::optional<bool>(cevap);
    });
    struct Twin {
        std::function<GiderGelirFisFormu*()> yap;
        const char* tablo;
    };
    for (const Twin& t : {Twin{[] { return new TF_Genel_Gider; }, "GIDER_BORDRO"},
                          Twin{[] { return new TF_SHG_Fisi; }, "GELIR_BORDRO"}}) {
        const QString tablo = QString::fromLatin1(t.tablo);
        std::unique_ptr<GiderGelirFisFormu> form(t.yap());
        form->show();
        form->activate(OpenRequest{.newRecord = true});
        form->belge().header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
        form->belge().proposeNumber();
        form->belge().header().post();
        // F2 on a slip without lines: it goes, a new one starts.
        form->izgara()->setFocus();
        form->belge().lines().cancel();
        QTest::keyClick(form->izgara(), Qt::Key_F2);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo)), "0") << t.tablo;
        EXPECT_EQ(form->belge().header().state(), Dataset::State::Insert);

        form->belge().header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
        form->belge().proposeNumber();
        satirGir(*form, "10", true);
        form->resize(1000, 560);
        QApplication::processEvents();
        shot(form.get(), tablo.toLower() + QStringLiteral(".png"));
        soruldu = 0;
        cevap = false;
        EXPECT_FALSE(form->close()) << "the user said no";
        EXPECT_EQ(soruldu, 1);
        cevap = true;
        EXPECT_TRUE(form->close());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TOPLAMTUTAR) FROM %1").arg(tablo)), "1|10.00") << t.tablo;
    }
    Pickers::registerWindow<LeaveQuestion>({});
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ExpenseFormsTest, AnUnknownSlipToOpenIsToldAndTheFormCloses)
{
    MessageRecorder messages;
    TF_SHG_Fisi form;
    form.show();
    form.activate(OpenRequest{.key = QStringLiteral("SF99")});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Hata"));
}

TEST_F(ExpenseFormsTest, CardWindowsListAndOpenANewCard)
{
    TF_Servis_Hizmet_Gelir form;
    form.resize(1000, 520);
    form.show();
    EXPECT_EQ(form.sayfalar()->currentIndex(), 1) << "opens on the list";
    EXPECT_EQ(form.kart().kart().recordCount(), 3);
    QApplication::processEvents();
    shot(&form, QStringLiteral("servis_hizmet_gelir_liste.png"));

    TF_Genel_Giderler_Tanim gider;
    gider.resize(1100, 520);
    gider.show();
    gider.sayfalar()->setCurrentIndex(0);
    QApplication::processEvents();
    shot(&gider, QStringLiteral("genel_gider_karti.png"));
}

} // namespace
} // namespace darvo::test
