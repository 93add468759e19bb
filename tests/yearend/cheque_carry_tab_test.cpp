// The "Cek / Senet     Devir" tab: its preview counts what the carry takes,
// its "Aktar" carries into an existing new year and shows what arrived.

#include "IkiYilTest.h"

#include "support/Shots.h"
#include "yearend/forms/CekSenetDevirSekmesi.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace darvo::test {
namespace {

using portfolio::EvrakTuru;
using yearend::CekSenetDevirSekmesi;

// The window as the tab sees it, over the fixture's two years.

class CekSenetSekmesiTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        // A failed assertion in the base SetUp ends only that function, so this one has to stop as
        // well, or the inserts below would run on years that were never set up.
        if (HasFatalFailure())
            return;
        m_ortam.eski = m_db;
        m_ortam.yeni = m_yeni;
        // The tab's work runs through the fixture's own runner; the lambda is generic so that it
        // takes whatever callable the tab hands over.
        m_ortam.calistir = [this](const auto& is) { return calistir(is); };
        for (const QSqlDatabase* db : {&m_db, &m_yeni})
            runQuery(*db, QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1) VALUES (0, 'C1', 'Bir')"));
        // Received: 1 in the portfolio 120.00, 2 endorsed due 2026-07-05
        // (180 days before the transfer) 80.50, 3 endorsed a day older 40.00,
        // 4 collected 10.00; issued cheque K-1 outstanding 300.00.
        struct Cek {
            int no;
            int durum;
            const char* tutar;
            QDate vade;
        };
        // All four share the cheque number X, so only PORTFOYNO tells them apart. Cheque 4 has the
        // same late due date as cheque 1, so its status alone must keep it out.
        for (const Cek& c : {Cek{1, 0, "120.00", QDate(2027, 2, 1)}, Cek{2, 1, "80.50", QDate(2026, 7, 5)},
                             Cek{3, 1, "40.00", QDate(2026, 7, 4)}, Cek{4, 2, "10.00", QDate(2027, 2, 1)}})
            exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, KASA) "
                                "VALUES (?, ?, 'X', ?, ?, 'C1', '0003')"),
                 {c.no, c.durum, QString::fromLatin1(c.tutar), c.vade});
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, VERILENKISI) "
                            "VALUES ('K-1', 0, 300.00, '2027-03-01', 'C1')"));
    }
    void TearDown() override
    {
        // A QSqlDatabase copy keeps its connection in use, and Qt warns when a connection is
        // removed while copies remain, so both handles are emptied before the base class tears
        // down.
        m_ortam.eski = QSqlDatabase();
        m_ortam.yeni = QSqlDatabase();
        IkiYilTest::TearDown();
    }
    DenemeOrtami m_ortam;
};

TEST_F(CekSenetSekmesiTest, PreviewCountsWhatTheCarryTakesAndAktarShowsWhatArrived)
{
    CekSenetDevirSekmesi sekme(m_ortam);
    sekme.resize(1366, 768);
    EXPECT_EQ(sekme.baslik(), QStringLiteral("Cek / Senet     Devir"));
    EXPECT_EQ(sekme.ciroBeklenecekGun(), 180);
    EXPECT_TRUE(sekme.devredilecek());
    // isHidden() reports an explicit hide; isVisible() would be false here in any case, because
    // the tab has not been shown.
    EXPECT_FALSE(sekme.aktarDugmesi()->isHidden());
    EXPECT_EQ(sekme.aktarilanSayisi(EvrakTuru::AlinanCek), QStringLiteral("Aktarılan Alınan Çek : 0"));

    sekme.listele();
    EXPECT_EQ(sekme.listeSayisi(EvrakTuru::AlinanCek), QStringLiteral("Listelenen  Alınan Çek : 2"));
    // 120.00 of cheque 1 and 80.50 of cheque 2 make 200.50; cheque 3 misses the limit by one day
    // and cheque 4 is collected.
    EXPECT_EQ(sekme.listeTutari(EvrakTuru::AlinanCek), QStringLiteral("Alınan Cekler Toplan Tutar = 200.50"));
    EXPECT_EQ(sekme.listeSayisi(EvrakTuru::VerilenCek), QStringLiteral("Listelenen  Verilen Çek : 1"));
    EXPECT_EQ(sekme.listeTutari(EvrakTuru::VerilenCek), QStringLiteral("Verilen Cekler Toplan Tutar = 300.00"));
    EXPECT_EQ(sekme.listeSayisi(EvrakTuru::AlinanSenet), QStringLiteral("Listelenen  Alınan Senet : 0"));
    EXPECT_EQ(sekme.listeIzgarasi(EvrakTuru::AlinanCek)->model()->rowCount(), 2);
    saveShot(&sekme, QStringLiteral("cek-senet-devir-listele.png"));

    // One more day back takes the older endorsed cheque too.
    sekme.setCiroBeklenecekGun(181);
    sekme.listele();
    EXPECT_EQ(sekme.listeSayisi(EvrakTuru::AlinanCek), QStringLiteral("Listelenen  Alınan Çek : 3"));
    EXPECT_EQ(sekme.listeIzgarasi(EvrakTuru::AlinanCek)->model()->rowCount(), 3);
    // No new listing is asked for after this, and the last one had three cheques. The carry below
    // must go by the day count, not by that preview, to bring only 1 and 2.
    sekme.setCiroBeklenecekGun(180);

    sekme.aktarDugmesi()->click();
    EXPECT_TRUE(m_ortam.rapor.hepsiTamam());
    // That all checks passed would say little if none had run, so the report must also hold some.
    EXPECT_FALSE(m_ortam.rapor.kontroller.isEmpty());
    // Two listings and one carry leave the count at 1, so a preview must not count as a change.
    EXPECT_EQ(m_ortam.degisti, 1);
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(sekme.aktarilanSayisi(EvrakTuru::AlinanCek), QStringLiteral("Aktarılan Alınan Çek : 2"));
    EXPECT_EQ(sekme.aktarilanTutari(EvrakTuru::AlinanCek), QStringLiteral("Alınan Cekler Toplan Tutar = 200.50"));
    EXPECT_EQ(sekme.aktarilanSayisi(EvrakTuru::VerilenCek), QStringLiteral("Aktarılan Verilen Çek : 1"));
    EXPECT_EQ(sekme.yeniIzgara(EvrakTuru::AlinanCek)->model()->rowCount(), 2);

    // The step a full run takes carries the tab's day count.
    sekme.setCiroBeklenecekGun(181);
    // The step is taken after the limit is set to 181 and run without the button. Cheques 1 and 2
    // are already in the new year, so this second carry adds only cheque 3.
    auto adim = sekme.adim();
    ASSERT_TRUE(adim);
    EXPECT_EQ(adim->ad(), QStringLiteral("Cek / Senet     Devir"));
    calistir([&](const yearend::DevirBaglami& b) { adim->tasi(b); });
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN ORDER BY 1")),
              (std::vector<std::string>{"1", "2", "3"}));
    saveShot(&sekme, QStringLiteral("cek-senet-devir-aktar.png"));
}

} // namespace
} // namespace darvo::test
