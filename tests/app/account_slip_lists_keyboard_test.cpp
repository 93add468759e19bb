// From the account card to the account's stock slips by keys alone: the
// card from the menu, its movements page, Tab to the "Giriş" or "Çıkış" sum,
// Space opens the account's slips of that kind in their list, Enter on a
// slip shows it in its window.
//
// DARVO_SHOTS_DIR=<folder> saves the main window with each list over it.

#include "app/TF_Main.h"
#include "stock/forms/StokFisFormu.h"
#include "stock/forms/StokFisListeFormu.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class AccountSlipListsKeyboard : public test::KeyboardProgram {
protected:
    // The main window with the modal list drawn where it stands.
    static void resim(QWidget* liste, const QString& ad)
    {
        QPixmap p = F_Main->grab();
        QPainter(&p).drawPixmap(F_Main->mapFromGlobal(liste->mapToGlobal(QPoint(0, 0))), liste->grab());
        const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (!klasor.isEmpty()) {
            QDir().mkpath(klasor);
            EXPECT_TRUE(p.save(QDir(klasor).filePath(ad)));
        }
    }
};

TEST_F(AccountSlipListsKeyboard, TheStockSlipSumsListTheAccountsSlipsAndEnterShowsOne)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan', 1)");
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.002', 'Güney Gıda', 1)");
    // One entry and one exit slip of the account, one entry slip of another.
    exec("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (1, 'SG', 7, '120.01.001', CURRENT_DATE)");
    exec("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (2, 'SC', 9, '120.01.001', CURRENT_DATE)");
    exec("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (1, 'SG', 8, '120.01.002', CURRENT_DATE)");

    struct Vaka {
        const char* dugme;
        const char* pencere;
        const char* fisNo;
    };
    for (const Vaka& v : {Vaka{"Giriş", "TF_Stok_Giris_Fisleri", "SG7"}, Vaka{"Çıkış", "TF_Stok_Cikis_Fisleri", "SC9"}}) {
        SCOPED_TRACE(v.dugme);
        m_modallar.clear();
        int listelenen = -1;
        cevap = [&](QWidget* w, int deneme) {
            auto* liste = dynamic_cast<StokFisListeFormu*>(w);
            if (!liste || deneme > 1)
                return false;
            QTableView* izgara = liste->izgara();
            listelenen = izgara ? izgara->model()->rowCount() : -1;
            resim(liste, QStringLiteral("app_cari_stok_fis_listesi_%1.png").arg(QLatin1String(v.fisNo)));
            // The slips are listed; the cursor goes to them, Enter chooses.
            for (int i = 0; i < 20 && QApplication::focusWidget() != izgara; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return true;
        };

        // The card from the menu, on the account.
        tus(Qt::Key_1, Qt::AltModifier);
        menudenSec(QStringLiteral("Cari Kart - Hesap Durum İnceleme"));
        tus(Qt::Key_Return);
        bekle();
        QWidget* kart = etkinPencere();
        ASSERT_NE(kart, nullptr) << "the card did not open";
        tus(Qt::Key_2, Qt::AltModifier);
        bekle();
        // Tab along the movements page to the sum's button; Space presses it.
        const QString baslik = QString::fromUtf8(v.dugme);
        auto odakta = [&] {
            auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
            return b && b->text() == baslik;
        };
        for (int i = 0; i < 80 && !odakta(); ++i)
            tus(Qt::Key_Tab);
        ASSERT_TRUE(odakta()) << "Tab never reaches \"" << v.dugme << "\"";
        tus(Qt::Key_Space);
        bekle();
        EXPECT_EQ(listelenen, 1) << "the list shows the account's one slip of the kind; windows: "
                                 << m_modallar.join(QLatin1Char(',')).toStdString();
        auto* fis = dynamic_cast<StokFisFormu*>(etkinPencere());
        ASSERT_NE(fis, nullptr) << "Enter on the slip showed no slip window";
        EXPECT_EQ(QString::fromLatin1(fis->metaObject()->className()).section(QStringLiteral("::"), -1),
                  QString::fromLatin1(v.pencere));
        EXPECT_EQ(fis->document().header().text(QStringLiteral("FISNO")), QString::fromLatin1(v.fisNo));
        EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QStringLiteral(", ")).toStdString();
        // Esc leaves the slip, then the card.
        tus(Qt::Key_Escape);
        bekle();
        tus(Qt::Key_Escape);
        bekle();
        EXPECT_EQ(etkinPencere(), nullptr);
    }
}

} // namespace
