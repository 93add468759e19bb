// Lot numbers: which lots each mode lists, a new lot's proposal and checks,
// a number the stock has already, and deleting only empty lots.

#include "StockFirm.h"

#include "db/EngineErrors.h"
#include "stock/PartiNo.h"
#include "stock/forms/TF_Stok_PartiNo.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using stock::PartiListesi;
using stock::PartiModu;
using stock::TF_Stok_PartiNo_Listesi;
using stock::YeniParti;

class StockLotTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1 WHERE STOKKODU = 'S1'"));
        move(QStringLiteral("S1"), 1, "5", 0, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "1", QStringLiteral("DOLU"));
        exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('S1', 'BOS')"));
    }
    static std::vector<std::string> lots(PartiListesi& l)
    {
        std::vector<std::string> out;
        for (l.liste().first(); !l.liste().eof(); l.liste().next())
            out.push_back(l.liste().text(QStringLiteral("PARTINO")).toStdString());
        return out;
    }
};

TEST_F(StockLotTest, ReceiptsListEveryLotIssuesOnlyLotsInStock)
{
    EXPECT_TRUE(stock::stokPartiLotZorunlumu(m_db, QStringLiteral("S1")));
    EXPECT_FALSE(stock::stokPartiLotZorunlumu(m_db, QString()));
    PartiListesi giris(m_db, QStringLiteral("S1"), PartiModu::Giris);
    EXPECT_EQ(lots(giris), (std::vector<std::string>{"BOS", "DOLU"}));
    EXPECT_TRUE(giris.duzenlenebilir());
    PartiListesi cikis(m_db, QStringLiteral("S1"), PartiModu::Cikis);
    EXPECT_EQ(lots(cikis), (std::vector<std::string>{"DOLU"}));
    EXPECT_FALSE(cikis.duzenlenebilir());
}

TEST_F(StockLotTest, ANewLotIsProposedCheckedAndChosenEvenWhenItExists)
{
    const YeniParti p = YeniParti::oneri(QStringLiteral("S1"), QDate(2026, 3, 1));
    EXPECT_EQ(p.sonKullanmaTarihi, QDate(2027, 3, 1));
    EXPECT_EQ(p.engel(), QStringLiteral("Parti & Lot değeri boş bırakılamaz!"));

    QStringList warnings;
    setWarningSink([&](const QString& t) { warnings << t; });
    TF_Stok_PartiNo_Listesi f(m_db, QStringLiteral("S1"), PartiModu::Giris);
    f.sor = [](const QString& kod) -> std::optional<YeniParti> {
        YeniParti y = YeniParti::oneri(kod, QDate(2026, 3, 1));
        y.partiNo = QStringLiteral("YENİ-1");
        return y;
    };
    f.yeniKayit();
    EXPECT_EQ(f.secilen(), QStringLiteral("YENİ-1"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(URETIM_TARIHI AS DATE), CAST(SON_KULLANIM_TARIHI AS DATE), ADET "
                                 "FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'YENİ-1'")),
              "2026-03-01|2027-03-01|0.0000");

    TF_Stok_PartiNo_Listesi g(m_db, QStringLiteral("S1"), PartiModu::Giris);
    g.sor = [](const QString& kod) -> std::optional<YeniParti> {
        YeniParti y = YeniParti::oneri(kod);
        y.partiNo = QStringLiteral("DOLU");
        return y;
    };
    g.yeniKayit();
    EXPECT_EQ(g.secilen(), QStringLiteral("DOLU")) << "an existing number is chosen after the warning";
    EXPECT_EQ(warnings.size(), 1) << "the duplicate-key warning";
    setWarningSink({});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'DOLU'")), "1");
}

TEST_F(StockLotTest, OnlyEmptyLotsAreDeletedAndIssueModeHasNoButtons)
{
    MessageRecorder messages;
    TF_Stok_PartiNo_Listesi f(m_db, QStringLiteral("S1"), PartiModu::Giris);
    f.liste().liste().locate(QStringLiteral("PARTINO"), QStringLiteral("DOLU"));
    f.kayitSil();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Adet Sıfır(0) olan kayıtlar silinebilir!")});
    f.liste().liste().locate(QStringLiteral("PARTINO"), QStringLiteral("BOS"));
    f.kayitSil();
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(PARTINO) FROM STOK_PARTINO_LISTESI")), "DOLU");

    TF_Stok_PartiNo_Listesi c(m_db, QStringLiteral("S1"), PartiModu::Cikis);
    EXPECT_FALSE(c.BtnYeni->isVisibleTo(&c));
    EXPECT_FALSE(c.BtnSil->isVisibleTo(&c));
    c.show();
    c.Grid->setFocus();
    QTest::keyClick(c.Grid, Qt::Key_Return);
    EXPECT_EQ(c.secilen(), QStringLiteral("DOLU"));
}

} // namespace
} // namespace darvo::test
