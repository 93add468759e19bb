// The retail sale's slip over a real firm database: a new sale in series
// "PS" with the settings' customer and cash box, a repeated item raising its
// line, "-", refused items told to the status line without a box, an
// invoiced sale taking nothing more, and the sixteen shortcut buttons.

#include "invoices/OnayCevabi.h"
#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "invoices/ParakendeSatis.h"
#include "invoices/StokFisAktarimi.h"
#include "invoices/forms/TF_Fatura_Satis_parakende.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace darvo::test {
namespace {

using namespace invoices;

class RetailSaleTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('PESIN', 'Peşin Müşteri')"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET NAKIT_KASA = 'K1', VARSAYILAN_MUSTERI = 'PESIN'"));
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, BAGLI_PERSONEL) VALUES ('ALI', 'P1') MATCHING (USERNAME)"));
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"), 0, 1); // may not go below zero
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Ekmek', SATISFIYATI1 = 10, ZORUNLUMIKTAR = 1, "
                            "BARKODNO = '111' WHERE STOKKODU = 'S1'"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Süt', SATISFIYATI1 = 25, ZORUNLUMIKTAR = 1, "
                            "BARKODNO = '222' WHERE STOKKODU = 'S2'"));
        move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
        // Another kind of slip already numbered 3 in the series.
        exec(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (1, 'PESIN', CURRENT_DATE, 'PS', 3)"));
    }
    std::string miktarlar(qint64 fis) const
    {
        return one(QStringLiteral("SELECT COALESCE(LIST(STOKKODU || '=' || CAST(MIKTAR AS INTEGER), ','), '') FROM "
                                  "(SELECT STOKKODU, MIKTAR FROM STOK_FIS_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO)"),
                   {fis});
    }
};

TEST_F(RetailSaleTest, ASaleIsAnExitSlipWhoseRepeatedItemsRaiseTheirLine)
{
    ScriptedPort port;
    auto belge = ParakendeSatis::belgeOlustur(m_db);
    ParakendeSatis satis(*belge, port);
    belge->open();
    belge->activate(true);
    Dataset& h = belge->header();
    EXPECT_EQ(h.text(QStringLiteral("FISSOL")), QStringLiteral("PS"));
    EXPECT_EQ(h.toLongLong(QStringLiteral("FISSAG")), 4) << "numbered over every kind of the series";
    EXPECT_EQ(h.toInt(QStringLiteral("TIP")), 2);
    EXPECT_EQ(h.text(QStringLiteral("OLUSTURAN")), QStringLiteral("ALI"));
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("PESIN"));
    EXPECT_EQ(h.text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    EXPECT_EQ(h.text(QStringLiteral("PERSONEL")), QStringLiteral("P1"));

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(satis.barkod(QStringLiteral("111")).eklendi);
    const qint64 fis = h.toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_EQ(miktarlar(fis), "S1=3") << "three scans, one line of three";
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(GENELTOPLAM AS NUMERIC(9,2)) FROM STOK_FIS WHERE INDEXNO = ?"), {fis}),
              "30.00");

    // Refused items: the reason for the status line, no box, nothing added.
    const TaramaSonucu yok = satis.barkod(QStringLiteral("999"));
    EXPECT_FALSE(yok.eklendi);
    EXPECT_EQ(yok.durum, BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : 999"));
    const TaramaSonucu eksi = satis.barkod(QStringLiteral("222"));
    EXPECT_FALSE(eksi.eklendi);
    EXPECT_TRUE(eksi.durum.contains(stock::StokFisSatirlari::eksiyeDusmezMesaji())) << eksi.durum.toStdString();
    EXPECT_TRUE(port.warnings.isEmpty());
    EXPECT_EQ(miktarlar(fis), "S1=3");

    // "-": one fewer after the question; a line of one goes.
    port.answer = false;
    EXPECT_FALSE(satis.eksilt());
    EXPECT_EQ(port.questions, QStringList{ParakendeSatis::eksiltSorusu(QStringLiteral("Ekmek"))});
    port.answer = true;
    EXPECT_TRUE(satis.eksilt());
    EXPECT_EQ(miktarlar(fis), "S1=2");
    EXPECT_TRUE(satis.eksilt());
    EXPECT_TRUE(satis.eksilt());
    EXPECT_EQ(miktarlar(fis), "");
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(MIKTAR AS INTEGER) FROM STOK WHERE STOKKODU = 'S1'")), "100");

    // An invoiced sale takes nothing more.
    EXPECT_TRUE(satis.barkod(QStringLiteral("111")).eklendi);
    {
        OnayCevabi onay;
        EXPECT_TRUE(stokFisindenFatura(m_db, fis, port));
    }
    h.refreshRecord();
    const TaramaSonucu faturali = satis.barkod(QStringLiteral("111"));
    EXPECT_FALSE(faturali.eklendi);
    EXPECT_EQ(faturali.durum, QStringLiteral("Stok Fişi Faturalaşmış Değişiklik Yapılamaz"))
        << faturali.durum.toStdString();
    EXPECT_TRUE(port.warnings.isEmpty()) << "told in the status line, not in a box";
    EXPECT_EQ(miktarlar(fis), "S1=1");
}

// "+": an item with nothing left whose equivalent has stock offers the
// equivalent first; refusing the offer keeps the item (which here may not
// go below zero, so nothing is added).
TEST_F(RetailSaleTest, PlusOffersTheEquivalentOfAnItemWithNothingLeft)
{
    exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) VALUES ('S2', 'S1', 1)"));
    Pickers::registerWindow<stock::EquivalentPicker>([](const stock::EquivalentPickerArgs& a) {
        EXPECT_EQ(a.kod, QStringLiteral("S2"));
        return std::optional<stock::MuadilSecimi>(stock::MuadilSecimi{QStringLiteral("S1"), Decimal(10)});
    });
    ScriptedPort port;
    auto belge = ParakendeSatis::belgeOlustur(m_db);
    ParakendeSatis satis(*belge, port);
    belge->open();
    belge->activate(true);
    const auto sut = stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S2"));
    ASSERT_TRUE(sut);

    port.answer = false;
    EXPECT_FALSE(satis.secilenEkle(*sut).eklendi);
    EXPECT_EQ(port.questions, QStringList{ParakendeSatis::muadilSorusu()});
    port.answer = true;
    EXPECT_TRUE(satis.secilenEkle(*sut).eklendi);
    EXPECT_EQ(miktarlar(belge->header().toLongLong(QStringLiteral("INDEXNO"))), "S1=1");
    // An item in stock is added without the question.
    port.questions.clear();
    EXPECT_TRUE(satis.secilenEkle(*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1"))).eklendi);
    EXPECT_TRUE(port.questions.isEmpty());
    Pickers::registerWindow<stock::EquivalentPicker>({});
}

// Sixteen shortcut buttons at most; the next number follows the largest,
// and numbers are not compacted after a deletion.
TEST_F(RetailSaleTest, ShortcutsNumberAfterTheLargestUpToSixteen)
{
    ScriptedPort port;
    for (int i = 1; i <= 16; ++i)
        ASSERT_EQ(kisayolEkle(m_db, QStringLiteral("S1"), port), std::optional<int>(i));
    struct Vaka {
        const char* ne;
        int silinen;
        std::optional<int> beklenen;
    };
    const Vaka durumlar[] = {
        {"all sixteen there", 0, std::nullopt},
        {"row 3 deleted: the largest is still 16", 3, std::nullopt},
        {"row 16 deleted: the new row is 16", 16, 16},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        if (d.silinen)
            exec(QStringLiteral("DELETE FROM FATURA_PARAKENDE_KISAYOLLAR WHERE LISTE_SIRA_NO = ?"), {d.silinen});
        port.warnings.clear();
        EXPECT_EQ(kisayolEkle(m_db, QStringLiteral("S2"), port), d.beklenen);
        EXPECT_EQ(port.warningTexts(), d.beklenen ? QStringList() : QStringList{kisayolSiniriMesaji()});
    }
    const QList<Kisayol> l = kisayollar(m_db);
    ASSERT_EQ(l.size(), 15);
    EXPECT_EQ(l.back().sira, 16);
    EXPECT_EQ(l.back().stokAdi, QStringLiteral("Süt"));

    // A shortcut adds its stock as the barcode box does.
    auto belge = ParakendeSatis::belgeOlustur(m_db);
    ParakendeSatis satis(*belge, port);
    belge->open();
    belge->activate(true);
    EXPECT_TRUE(satis.kisayol(1).eklendi);
    EXPECT_FALSE(satis.kisayol(3).eklendi) << "an empty button adds nothing";
    EXPECT_EQ(miktarlar(belge->header().toLongLong(QStringLiteral("INDEXNO"))), "S1=1");
}

// The screen: shortcut buttons named by their stock or "[ ksN ]", scans by
// Enter, a refused one beeping into the status line without a box, and the
// empty sale gone when the screen closes.
TEST_F(RetailSaleTest, TheScreenAddsScansAndShortcutsAndLeavesNoEmptySale)
{
    ScriptedPort port;
    ASSERT_TRUE(kisayolEkle(m_db, QStringLiteral("S1"), port));
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    {
        auto* form = new TF_Fatura_Satis_parakende;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(1366, 768);
        form->show();
        QApplication::setActiveWindow(form);
        form->activate(OpenRequest{.newRecord = true});
        EXPECT_EQ(form->kisayolDugmesi(1)->text(), QStringLiteral("Ekmek"));
        EXPECT_EQ(form->kisayolDugmesi(2)->text(), QStringLiteral("[ ks2 ]"));
        const auto okut = [&](const QString& barkod) {
            form->barkod()->setFocus();
            QTest::keyClicks(form->barkod(), barkod);
            QTest::keyClick(form->barkod(), Qt::Key_Return);
            QApplication::processEvents();
        };
        okut(QStringLiteral("111"));
        form->kisayolDugmesi(1)->click();
        okut(QStringLiteral("999"));
        EXPECT_EQ(form->durum()->text(), BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : 999"));
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(form->document().lines().recordCount(), 1);
        EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("20.00"));
        saveShot(form, QStringLiteral("parakende_satis.png"));
        EXPECT_LE(form->minimumSizeHint().height(), 768);
        form->close();
        QApplication::processEvents();
    }
    {
        auto* form = new TF_Fatura_Satis_parakende;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->activate(OpenRequest{.newRecord = true});
        form->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE FISSOL = 'PS' AND TIP = 2")), "1")
        << "the sale with lines stays, the untouched one goes";
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
