// The windows that show code names and table states, opened from the main
// menu by keys at 1366x768: the account card's movements show each row's
// kind, type, payment form and centre as the code tables name them, and a
// centre renamed on another workstation shows when the card opens again;
// the table screen paints open tables red and free ones teal.
//
// DARVO_SHOTS_DIR=<folder> saves the main window with each.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "restaurant/Adisyon.h"
#include "restaurant/forms/MasaDugmesi.h"
#include "restaurant/forms/TF_Masa_Takibi.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class CodeNamesKeyboard : public test::KeyboardProgram {
protected:
    // The card from the menu, on its movements page; the general tab's grid.
    QTableView* hareketler()
    {
        tus(Qt::Key_1, Qt::AltModifier);
        menudenSec(QStringLiteral("Cari Kart - Hesap Durum İnceleme"));
        tus(Qt::Key_Return);
        bekle();
        QWidget* kart = etkinPencere();
        if (!kart)
            return nullptr;
        tus(Qt::Key_2, Qt::AltModifier);
        bekle();
        return kart->findChild<QTableView*>(QStringLiteral("Izgara0"));
    }
    // Each row of the grid as "kind|payment form|type|centre".
    static std::vector<std::string> adlar(QTableView* t)
    {
        std::vector<std::string> out;
        const QAbstractItemModel* m = t->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList hucreler;
            for (int c : {1, 2, 3, 11})
                hucreler << m->index(r, c).data().toString().trimmed();
            out.push_back(hucreler.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // The same names as the stored rows and the code tables give them.
    static std::vector<std::string> saklanan()
    {
        QSqlQuery q(Connection::main());
        EXPECT_TRUE(q.exec(QStringLiteral(
            "SELECT COALESCE(K.KART_ADI, '') || '|' || COALESCE(U.ADI, '') || '|' || COALESCE(T.KART_ADI, '') || '|' "
            "|| COALESCE(M.ACIKLAMA, '') FROM CARI_HAREKET H "
            "LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU "
            "LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU "
            "LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI "
            "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI "
            "WHERE H.CARIKOD = '120.01.001' ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO")));
        std::vector<std::string> out;
        while (q.next())
            out.push_back(q.value(0).toString().trimmed().toStdString());
        return out;
    }
};

TEST_F(CodeNamesKeyboard, TheCardsMovementsNameTheirCodesAndFollowAnotherWorkstationsRename)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan', 1)");
    exec("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez', 1)");
    exec("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (2, 'Şube', 1)");
    exec("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, DOSYANO, ISLEMKODU, TIPI, ISLEMTURU, BORC, ALACAK, S_MERKEZI) "
         "VALUES ('120.01.001', CURRENT_DATE - 3, 'F1', 1, 2, NULL, 100, 0, 1)");
    exec("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, DOSYANO, ISLEMKODU, TIPI, ISLEMTURU, BORC, ALACAK, S_MERKEZI) "
         "VALUES ('120.01.001', CURRENT_DATE - 2, 'T1', 4, 1, 0, 0, 40, 2)");
    exec("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, DOSYANO, ISLEMKODU, TIPI, ISLEMTURU, BORC, ALACAK) "
         "VALUES ('120.01.001', CURRENT_DATE - 1, 'D1', 3, 2, 1, 25, 0)");

    QTableView* t = hareketler();
    ASSERT_NE(t, nullptr) << "the card's movements did not open";
    const std::vector<std::string> ilk = saklanan();
    ASSERT_EQ(ilk.size(), 3u);
    EXPECT_EQ(adlar(t), ilk);
    EXPECT_EQ(adlar(t)[0].substr(adlar(t)[0].rfind('|') + 1), "Merkez");
    saveShot(F_Main, QStringLiteral("app_cari_hareket_adlari.png"));
    tus(Qt::Key_Escape);
    bekle();

    // Another workstation renames a centre; the card opened again shows it.
    ConnectionParams p;
    p.databasePath = Connection::main().databaseName();
    {
        QSqlDatabase oteki = Connection::open(QStringLiteral("code-names-other"), p);
        runQuery(oteki, QStringLiteral("UPDATE SORUMLULUK_MERKEZI SET ACIKLAMA = 'Merkez Ofis' WHERE INDEXNO = 1"));
    }
    Connection::close(QStringLiteral("code-names-other"));
    t = hareketler();
    ASSERT_NE(t, nullptr);
    const std::vector<std::string> sonra = saklanan();
    EXPECT_NE(sonra, ilk);
    EXPECT_EQ(adlar(t), sonra);
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CodeNamesKeyboard, TheTableScreenPaintsOpenTablesRedAndFreeOnesTeal)
{
    restaurant::yeniAdisyon(Connection::main(), QStringLiteral("A"), QDateTime::currentDateTime(), std::nullopt, 2);
    tus(Qt::Key_0, Qt::AltModifier);
    menudenSec(QStringLiteral("Masa Takibi "));
    tus(Qt::Key_Return);
    bekle();
    auto* ekran = dynamic_cast<TF_Masa_Takibi*>(etkinPencere());
    ASSERT_NE(ekran, nullptr) << "the table screen did not open";
    saveShot(F_Main, QStringLiteral("app_masa_takibi.png"));
    const auto renk = [](MasaDugmesi* m) {
        const QImage i = m->grab().toImage();
        return i.pixelColor(i.width() / 2, 6).name();
    };
    EXPECT_EQ(renk(ekran->masa(2)), QStringLiteral("#ff0000"));
    EXPECT_EQ(renk(ekran->masa(1)), QStringLiteral("#008080"));
    EXPECT_TRUE(ekran->masa(2)->dolu());
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QStringLiteral(", ")).toStdString();
}

} // namespace
