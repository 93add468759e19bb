// The barcode sale ("Hızlı Fatura") over a real firm database: a closed
// sales invoice filled by scans, numbered in the user's series, the user's
// series and last number moved only by a saved invoice, a number taken by
// another workstation restarting the invoice, refused scans told in the
// status line without a box, and no empty invoice left behind.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "invoices/BarkodluSatis.h"
#include "invoices/forms/TF_Fatura_Satis_Barkot.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using invoices::BarkodluSatis;

class BarcodeSaleTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        BarkodluSatis::unut();
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, PBIRIMI = 'TL'"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.001', 'Peşin Müşteri')"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        // A new user without a series of his own.
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('ALI') MATCHING (USERNAME)"));
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"), 0, 1); // may not go below zero
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Tükenmez Kalem Mavi', SATISFIYATI1 = 12.5, ZORUNLUMIKTAR = 1, "
                            "BARKODNO = '8690000000012' WHERE STOKKODU = 'S1'"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Silgi', SATISFIYATI1 = 4, ZORUNLUMIKTAR = 1, "
                            "BARKODNO = '8690000000029' WHERE STOKKODU = 'S2'"));
        move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
        });
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxPicker::Args&) {
            ++m_kasaSorusu;
            return std::optional<CashBoxPicker::Result>(CashBoxPicker::Result{QStringLiteral("K1"), 0, 0});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        BarkodluSatis::unut();
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
    static void okut(TF_Fatura_Satis_Barkot& form, const QString& barkod)
    {
        form.barkod()->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(form.barkod(), barkod);
        QTest::keyClick(form.barkod(), Qt::Key_Return);
        QApplication::processEvents();
    }
    std::string kullanici() const
    {
        return one(QStringLiteral("SELECT COALESCE(FATURASERINO, '-') || '|' || COALESCE(CAST(FATMAXNO AS INTEGER), 0) "
                                  "FROM USERS WHERE USERNAME = 'ALI'"));
    }
    int m_kasaSorusu = 0;
};

TEST_F(BarcodeSaleTest, ScansBecomeLinesOfAClosedInvoiceAndRefusedScansAreToldInTheStatusLine)
{
    MessageRecorder messages;
    auto* form = new TF_Fatura_Satis_Barkot;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->resize(1366, 768);
    form->show();
    QApplication::setActiveWindow(form);
    form->activate(OpenRequest{.newRecord = true});
    Document& b = form->document();
    Dataset& h = b.header();
    ASSERT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_EQ(h.text(QStringLiteral("FATNOSOL")), QStringLiteral("A")) << "a user without a series sells in A";
    EXPECT_EQ(h.toLongLong(QStringLiteral("FATNOSAG")), 1) << "a series without invoices starts at 1";
    EXPECT_EQ(h.toInt(QStringLiteral("ACIKKAPALI")), 1);
    EXPECT_EQ(kullanici(), "-|0");

    form->cariKodu()->setFocus();
    QTest::keyClick(form->cariKodu(), Qt::Key_Return);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));

    // Entering the scanner box saves the header: the closed invoice names its cash box.
    okut(*form, QStringLiteral("8690000000012"));
    EXPECT_EQ(m_kasaSorusu, 1);
    okut(*form, QStringLiteral("8690000000012"));
    EXPECT_EQ(b.lines().recordCount(), 2) << "the same barcode twice is two lines";
    EXPECT_EQ(form->durum()->text(), QString());
    EXPECT_EQ(kullanici(), "A|1") << "the saved invoice moved the user's series and number";

    // Refused scans: no box, a reason in the status line, scanning goes on.
    okut(*form, QStringLiteral("999"));
    EXPECT_EQ(form->durum()->text(), BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : 999"));
    okut(*form, QStringLiteral("8690000000029"));
    EXPECT_TRUE(form->durum()->text().contains(stock::StokFisSatirlari::eksiyeDusmezMesaji()))
        << form->durum()->text().toStdString();
    EXPECT_EQ(b.lines().recordCount(), 2);
    saveShot(form, QStringLiteral("barkodlu_satis_red.png"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.front().mesaj.toStdString();
    EXPECT_TRUE(form->barkod()->hasFocus());
    okut(*form, QStringLiteral("8690000000012"));
    EXPECT_EQ(form->durum()->text(), QString());
    EXPECT_EQ(b.lines().recordCount(), 3);
    EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("45.00")) << "3 × 12.50 with 20 % VAT";
    saveShot(form, QStringLiteral("barkodlu_satis.png"));
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 768);

    // The next invoice: the customer and cash box of the last saved one, the
    // next number, the cursor in the scanner box.
    const qint64 ilk = h.toLongLong(QStringLiteral("INDEXNO"));
    form->findChild<QPushButton*>(QStringLiteral("yeniFatura"))->click();
    QApplication::processEvents();
    ASSERT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_EQ(h.toLongLong(QStringLiteral("FATNOSAG")), 2);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(h.text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO || '|' || ACIKKAPALI || '|' || KASAKODU || '|' || "
                                 "(SELECT COUNT(*) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                                 "FROM FATURA F WHERE INDEXNO = ?"),
                  {ilk}),
              "A1|1|K1|3");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE KASAKODU = 'K1'")), "1")
        << "the sale's cash went into the box";

    // Closing the untouched new invoice leaves nothing behind.
    form->close();
    QApplication::processEvents();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
}

// Another workstation saves the proposed number first: the invoice restarts
// on the next number at its save, and only the invoice really saved moves
// the user's number.
TEST_F(BarcodeSaleTest, ANumberTakenMeanwhileIsSkippedAndOnlyTheSavedOneMovesTheUsersNumber)
{
    ScriptedPort port;
    auto belge = BarkodluSatis::belgeOlustur(Connection::main());
    BarkodluSatis satis(*belge, port);
    satis.ac();
    belge->activate(true);
    Dataset& h = belge->header();
    ASSERT_EQ(h.toLongLong(QStringLiteral("FATNOSAG")), 1);
    h.setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.001"));
    h.setValue(QStringLiteral("KASAKODU"), QStringLiteral("K1"));

    const QString ad = m_name + QStringLiteral("-b");
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        QSqlDatabase ikinci = Connection::open(ad, p);
        runQuery(ikinci, QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                        "VALUES (2, 'A', 1, '120.01.001', CURRENT_DATE)"));
    }
    Connection::close(ad);

    EXPECT_EQ(kullanici(), "-|0") << "nothing saved, nothing moved";
    // The proposal is saved on the number free then, without a restart.
    h.post();
    EXPECT_TRUE(port.warnings.isEmpty());
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(h.text(QStringLiteral("FATNO")), QStringLiteral("A2"));
    EXPECT_EQ(kullanici(), "A|2");
    EXPECT_EQ(BarkodluSatis::hatirlanan().cariKod, QStringLiteral("120.01.001"));

    // A scan of an unknown barcode says so to the status line only.
    const auto sonuc = satis.tara(QStringLiteral("123"));
    EXPECT_FALSE(sonuc.eklendi);
    EXPECT_EQ(sonuc.durum, BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : 123"));
    EXPECT_TRUE(port.warnings.isEmpty());
    const auto iyi = satis.tara(QStringLiteral("8690000000012"));
    EXPECT_TRUE(iyi.eklendi);

    // F6 and F4 ask first; "no" changes nothing.
    port.answer = false;
    EXPECT_FALSE(satis.kalemSil());
    EXPECT_FALSE(satis.faturaSil());
    EXPECT_EQ(port.questions, (QStringList{BarkodluSatis::kalemSilSorusu(), BarkodluSatis::faturaSilSorusu()}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
    port.answer = true;
    EXPECT_TRUE(satis.faturaSil());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATNO = 'A2'")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "0");
    EXPECT_EQ(h.state(), Dataset::State::Insert) << "a new invoice follows";
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001")) << "the customer of the last sale";
    EXPECT_EQ(h.text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    belge->close();
}

} // namespace
} // namespace darvo::test
