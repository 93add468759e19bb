// The expense and service/income reports over a real firm database: the
// movement report's range and days, a card's print against its grid's rows
// (F9 on both pages), and the criteria windows with their last choices.

#include "AccountsFirm.h"

#include "accounts/GiderGelirRaporlari.h"
#include "accounts/forms/GiderGelirKriter.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "ui/AreaRegistry.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "ui/CriteriaDialog.h"
#include "support/Shots.h"
#include "ui/report/TF_Onizleme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace darvo::test {
namespace {

// Runs the income and expense reports for both kinds, Gider and Gelir, over one small set of
// movements whose times sit on the edges of March 2026. SetUp writes the same cards and movements
// for the two kinds, so a test loops over both and expects the same document numbers D-1 to D-4.
// The reports are reached in three ways: by functions given a filled Criteria, by F9 on the card
// forms, and by criteria windows that build a report from their controls. Built reports are laid
// out and searched as text. The choices those windows keep outlive the window, so they are cleared
// before a test relies on them.
class ExpenseReports : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The card forms are constructed without a connection, unlike the report functions, which
        // are handed m_db; so the connection under the main name has to be open before a form is
        // made.
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        // Choices kept from an earlier test would prefill the criteria windows and narrow reports
        // that are expected to list all four movements.
        forgetKeptChoices();
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Deneme Ticaret'"));
        addAccount(QStringLiteral("120.01"), QStringLiteral("Çağdaş Kırtasiye"));
        for (const char* t : {"GIDER", "GELIR"}) {
            // The table and code column take the kind's own word, as in GIDER_BASLIK and
            // GIDERKODU. The second letter picks the name column: 'I' in GIDER gives GIDERAD, 'E'
            // in GELIR gives GELIRAD.
            for (const char* k : {"G1", "G2", "G3"})
                exec(QStringLiteral("INSERT INTO %1_BASLIK (%1KODU, %2) VALUES (?, ?)")
                         .arg(QLatin1String(t), QLatin1String(t[1] == 'I' ? "GIDERAD" : "GELIRAD")),
                     {QString::fromLatin1(k), QStringLiteral("Kart ") + QString::fromLatin1(k)});
            // G1: the 10th at 10:00 and at 23:59 of the 31st; G2: midnight of
            // the 1st of the next month; G3: the 20th, with no account.
            const struct {
                const char* kod;
                const char* zaman;
                const char* tutar;
                const char* dosya;
                // A null pointer here is bound as an empty QVariant, so the movement is stored
                // with a NULL CARIKOD.
                const char* cari;
            } satirlar[] = {{"G1", "2026-03-10T10:00:00", "100", "D-1", "120.01"},
                            {"G1", "2026-03-31T23:59:00", "20.5", "D-2", "120.01"},
                            {"G2", "2026-04-01T00:00:00", "7", "D-3", "120.01"},
                            {"G3", "2026-03-20T09:00:00", "3", "D-4", nullptr}};
            for (const auto& s : satirlar)
                exec(QStringLiteral("INSERT INTO %1_HAREKET (TARIH, %1KODU, TUTAR, ISLEMKODU, DOSYANO, CARIKOD) "
                                    "VALUES (?, ?, ?, 1, ?, ?)")
                         .arg(QLatin1String(t)),
                     {QDateTime::fromString(QString::fromLatin1(s.zaman), Qt::ISODate), QString::fromLatin1(s.kod),
                      QString::fromLatin1(s.tutar), QString::fromLatin1(s.dosya),
                      s.cari ? QVariant(QString::fromLatin1(s.cari)) : QVariant()});
        }
    }
    void TearDown() override
    {
        // Opened after the base's set-up, so closed before the base's teardown, while the file
        // under m_dir is still in its care.
        Connection::close(Connection::mainName());
        AccountsFirm::TearDown();
    }

    static QString metin(const report::Report& r)
    {
        // The pages are joined with nothing between them, so a test can look for a string without
        // knowing which page it fell on.
        const auto doc = report::layout(r);
        QString t;
        for (int i = 0; i < int(doc.pages.size()); ++i)
            t += doc.pageText(i);
        return t;
    }
};

TEST_F(ExpenseReports, TheMovementReportTakesItsRangeAndWholeDays)
{
    const struct {
        const char* ad;
        const char* bas;
        const char* bit;
        bool tarih;
        // The order is part of the expectation. By date, 10, 20 and 31 March and 1 April give D-1
        // D-4 D-2 D-3, which is neither card order nor the order of insertion.
        const char* beklenen;
    } durumlar[] = {
        {"nothing chosen", "", "", false, "D-1 D-4 D-2 D-3"},
        {"first after last", "G3", "G1", false, ""},
        {"one card", "G1", "G1", false, "D-1 D-2"},
        {"March: 23:59 of the 31st in, midnight after out", "", "", true, "D-1 D-4 D-2"},
    };
    for (GGTur tur : {GGTur::Gider, GGTur::Gelir}) {
        for (const auto& d : durumlar) {
            report::Criteria c;
            // An empty code leaves that end of the range open. G3 to G1 is not swapped round: no
            // code is both at least G3 and at most G1, so nothing is listed.
            c.set(QStringLiteral("gg.from"), QString::fromLatin1(d.bas));
            c.set(QStringLiteral("gg.to"), QString::fromLatin1(d.bit));
            c.set(QStringLiteral("tarih"), d.tarih);
            // The dates are filled in for the cases with the toggle off too. There D-3 of 1 April
            // must still be listed, which shows that the toggle decides and not the presence of
            // dates.
            c.set(QStringLiteral("tarih.from"), QDate(2026, 3, 1));
            c.set(QStringLiteral("tarih.to"), QDate(2026, 3, 31));
            const auto rows = ggHareketSatirlari(m_db, tur, c);
            QStringList dosyalar;
            for (int r = 0; r < rows->rowCount(); ++r)
                dosyalar << rows->value(r, QStringLiteral("DOSYANO")).toString();
            EXPECT_EQ(dosyalar.join(QLatin1Char(' ')), QString::fromLatin1(d.beklenen)) << d.ad;
        }
    }
    // No key is set at all, which has to act like the first case above: all four movements.
    report::Criteria hepsi;
    const QString t = metin(ggHareketRaporu(m_db, GGTur::Gider, hepsi));
    EXPECT_TRUE(t.contains(QStringLiteral("Genel Gider Hareket Döküm")));
    EXPECT_TRUE(t.contains(QStringLiteral("Genel Gider Fişi")));
    EXPECT_TRUE(t.contains(QStringLiteral("130.50"))) << t.toStdString(); // 100 + 20.5 + 7 + 3
    EXPECT_TRUE(t.contains(QStringLiteral("Listelenen Kayıt Sayısı : 4"))) << t.toStdString();
    // Headed by its title, the date and the page; no firm block.
    EXPECT_TRUE(t.contains(QStringLiteral("Sayfa 1"))) << t.toStdString();
    // SetUp wrote this name into FIRMA, so its absence means the report left it out and not that
    // there was none to print.
    EXPECT_FALSE(t.contains(QStringLiteral("Deneme Ticaret")));
}

// F9 prints what the card page's grid lists (its dates on both cards), and
// on the list page the cards listed; both disabled while a card is edited.
TEST_F(ExpenseReports, F9PrintsTheGridsRows)
{
    for (GGTur tur : {GGTur::Gider, GGTur::Gelir}) {
        std::unique_ptr<GiderGelirKartFormu> f;
        if (tur == GGTur::Gider)
            f = std::make_unique<TF_Genel_Giderler_Tanim>();
        else
            f = std::make_unique<TF_Servis_Hizmet_Gelir>();
        std::optional<report::Report> basilan;
        // Copying the report out makes the optional a record of whether F9 printed: empty means
        // that goster was not called.
        f->goster = [&](const report::Report& r) { basilan = r; };
        f->show();
        // G3 has a single movement, D-4. Finding D-1 in the print would therefore mean that rows
        // of another card got in.
        ASSERT_TRUE(f->kart().kart().locate(ggTanim(tur).kodAlani, QStringLiteral("G3")));
        f->findChild<QCheckBox*>()->setChecked(true); // "Tarih Sınırı Uygula ", 1 January to today
        // F9 prints what the grid holds, so the grid is listed again under the date limit before
        // the key is sent.
        f->hareketleriListele();
        f->sayfalar()->setCurrentIndex(0);
        QTest::keyClick(f.get(), Qt::Key_F9);
        ASSERT_TRUE(basilan);
        QString t = metin(*basilan);
        EXPECT_TRUE(t.contains(QStringLiteral("G3"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("D-4"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Parkedende Firma")));
        EXPECT_FALSE(t.contains(QStringLiteral("D-1")));
        EXPECT_TRUE(t.contains(QStringLiteral("Deneme Ticaret"))) << "a card's print has the firm's block";

        // Emptied so that the next ASSERT cannot pass on the report left from the card page.
        basilan.reset();
        f->sayfalar()->setCurrentIndex(1);
        QTest::keyClick(f.get(), Qt::Key_F9);
        ASSERT_TRUE(basilan);
        t = metin(*basilan);
        EXPECT_TRUE(t.contains(QStringLiteral("Kart G2")));
        EXPECT_TRUE(t.contains(QStringLiteral("Listelenen Kayıt Sayısı : 3"))) << t.toStdString();
        // The list: no firm block; the expense list dates itself with the time.
        EXPECT_FALSE(t.contains(QStringLiteral("Deneme Ticaret")));
        static const QRegularExpression saatli(QStringLiteral("Tarih : \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
        // One comparison checks both directions: the expense list must carry a date with a time,
        // and the income list must not.
        EXPECT_EQ(t.contains(saatli), tur == GGTur::Gider) << t.toStdString();

        f->sayfalar()->setCurrentIndex(0);
        f->kart().kart().edit();
        basilan.reset();
        QTest::keyClick(f.get(), Qt::Key_F9);
        EXPECT_FALSE(basilan);
        // Ends the edit begun above, so the form is not destroyed with its dataset still in edit
        // state.
        f->kart().kart().cancel();
    }
}

TEST_F(ExpenseReports, TheCriteriaWindowsAreTheirTwins)
{
    for (GGTur tur : {GGTur::Gider, GGTur::Gelir}) {
        CriteriaDialog w(ggKriterRaporu(tur), m_db);
        // The two spaces before "Kriter" in the income title belong to the expected text.
        EXPECT_EQ(w.windowTitle(), tur == GGTur::Gider ? QStringLiteral("Genel Gider Kriter")
                                                       : QStringLiteral("Servis / Hizmet / Gelir  Kriter"));
        // Both offer their own cards by code and name; nothing chosen prints
        // every movement of the kind.
        auto* kod = w.control<QComboBox>(QStringLiteral("gg"), CriteriaDialog::CodeFrom);
        ASSERT_NE(kod, nullptr);
        EXPECT_EQ(kod->count(), 4); // "<Hepsi>" and G1..G3
        w.resize(w.sizeHint());
        w.show();
        // The kind's number goes into the file name, so the second pass does not overwrite the
        // first pass's picture.
        saveShot(&w, QStringLiteral("gg-kriter-%1.png").arg(int(tur)));
        const auto r = w.build();
        // Guards the dereferences below, as build can come back without a report.
        ASSERT_TRUE(r);
        report::TF_Onizleme o(std::make_shared<const report::RenderedDocument>(report::layout(*r)));
        o.resize(1366, 768);
        o.show();
        saveShot(&o, QStringLiteral("gg-hareket-%1.png").arg(int(tur)));
        EXPECT_TRUE(metin(*r).contains(QStringLiteral("Listelenen Kayıt Sayısı : 4")));
    }
}

// Closed and opened again, each window shows the user's last choices and
// prints by them; the other kind's window keeps its own.
TEST_F(ExpenseReports, TheCriteriaWindowComesBackWithItsChoices)
{
    for (GGTur tur : {GGTur::Gider, GGTur::Gelir}) {
        // Needed on each pass, not just the first: the second pass opens the Gider window as the
        // other kind, and would find there the choices that the first pass had kept.
        forgetKeptChoices();
        {
            CriteriaDialog w(ggKriterRaporu(tur), m_db);
            w.show();
            // From G2 by its code, to G3 by its name; March only.
            w.control<QComboBox>(QStringLiteral("gg"), CriteriaDialog::CodeFrom)->setCurrentIndex(2);
            // Index 0 is "<Hepsi>", so index 2 above is G2 and index 3 is G3.
            w.control<QComboBox>(QStringLiteral("gg"), CriteriaDialog::NameTo)->setCurrentIndex(3);
            w.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->setChecked(true);
            w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->setDate(QDate(2026, 3, 1));
            w.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(QDate(2026, 3, 31));
            // Leaving by Escape, without building a report, must keep the choices as well. The
            // block then destroys the window before the next one is made.
            QTest::keyClick(&w, Qt::Key_Escape);
        }
        CriteriaDialog tekrar(ggKriterRaporu(tur), m_db);
        // Set through the code list and read through the name list, and the other way round for
        // the upper end, so the check also covers that both lists show the same card.
        EXPECT_EQ(tekrar.control<QComboBox>(QStringLiteral("gg"), CriteriaDialog::NameFrom)->currentText(),
                  QStringLiteral("Kart G2"));
        EXPECT_EQ(tekrar.control<QComboBox>(QStringLiteral("gg"), CriteriaDialog::CodeTo)->currentText(),
                  QStringLiteral("G3"));
        EXPECT_TRUE(tekrar.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->isChecked());
        EXPECT_EQ(tekrar.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->date(), QDate(2026, 3, 1));
        // G2's one movement is at midnight after March: only G3's is left.
        const auto r = tekrar.build();
        ASSERT_TRUE(r);
        const QString t = metin(*r);
        EXPECT_TRUE(t.contains(QStringLiteral("D-4"))) << t.toStdString();
        // D-1 and D-2 belong to G1, below the card range; D-3 is G2's movement of 1 April, outside
        // the dates.
        for (const char* disari : {"D-1", "D-2", "D-3"})
            EXPECT_FALSE(t.contains(QLatin1String(disari))) << disari;

        CriteriaDialog obur(ggKriterRaporu(tur == GGTur::Gider ? GGTur::Gelir : GGTur::Gider), m_db);
        EXPECT_EQ(obur.chosen().text(QStringLiteral("gg.from")), QString());
        EXPECT_FALSE(obur.chosen().isOn(QStringLiteral("tarih")));
    }
}

} // namespace
} // namespace darvo::test
