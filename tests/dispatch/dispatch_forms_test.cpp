// The sales and purchase dispatch note windows over a real firm database,
// driven as a user drives them: the open request, the account picker with
// the delivery address it presets, the grid with its stock picker, the
// barcode entry, F8 and F2; what the database posted is read back.

#include "DispatchFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace darvo::test {
namespace {

class DispatchForms : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FIRMAUNVANI1 = 'Çağdaş Kırtasiye', ISADRES1 = 'Atatürk Cad. 12', "
                            "ISADRES2 = 'Kat 3', ISIL = 35, ISILCE = 'Konak', ISPOSTAKODU = '35250', "
                            "HANGIADRES = 1 WHERE CARIKOD = 'M1'"));
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'A4 Fotokopi Kağıdı', SATISFIYATI1 = 125, ALISFIYATI = 90, "
                            "ZORUNLUMIKTAR = 2, BARKODNO = '8690000000012'"));
        move(QStringLiteral("S1"), 1, "50", 0, 0, 2);
        Pickers::registerWindow<AccountPicker>([this](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{m_cari, {}});
        });
        Pickers::registerWindow<stock::StockPicker>([](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(
                stock::StokSecimi{{*stock::stokBul(Connection::main(), stock::StokKolon::Kod, QStringLiteral("S1"))},
                                  false});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        Connection::close(Connection::mainName());
        DispatchFirm::TearDown();
    }
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    static void yeniBelge(IrsaliyeFormu& form)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
    }
    QString m_cari = QStringLiteral("M1");
};

TEST_F(DispatchForms, ASalesNoteIsEnteredByKeysAndPostedByTheDatabase)
{
    MessageRecorder messages;
    TF_Irsaliye_Satis form;
    yeniBelge(form);
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(b.header().toInt(QStringLiteral("TIP")), 2);
    EXPECT_EQ(b.header().text(QStringLiteral("IRSNOSOL")), QStringLiteral("A"));

    // Enter in the account code opens the picker; the delivery address is
    // the customer's work address.
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("M1"));
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_ADRES")), QStringLiteral("Atatürk Cad. 12 Kat 3"));
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_IL")), QStringLiteral("İzmir"));
    EXPECT_EQ(b.header().text(QStringLiteral("E_TESLIM_ULKE")), QStringLiteral("Türkiye"));
    b.proposeNumber();

    // The lines follow a saved note; entering the grid starts a line from
    // the picker.
    EXPECT_FALSE(form.grid()->isEnabled());
    b.header().post();
    EXPECT_TRUE(form.grid()->isEnabled());
    form.grid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    b.lines().post();
    // The second line by its barcode.
    form.hizliGiris()->setFocus();
    QTest::keyClicks(form.hizliGiris(), QStringLiteral("8690000000012"));
    tus(Qt::Key_Return);
    EXPECT_EQ(b.lines().recordCount(), 2);
    // 2 + 2 at 125, VAT 20 %: 500 + 100.
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("600.00"));

    // F8 opens the open order lines of the note's account.
    {
        ModalWatch izle([](QWidget* modal, QWidget*, int) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        });
        tus(Qt::Key_F8);
        EXPECT_EQ(izle.modals, QStringList{QStringLiteral("Sipariş Aktarım")});
        EXPECT_TRUE(izle.stuck.isEmpty());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    // The window system gives the note back its activity once the picker
    // closed; the offscreen platform does not.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("satis_irsaliyesi.png"));
    // The totals stay between the lines and the buttons, the amount in
    // words beside them.
    const auto ust = [&form](const QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
    const auto* dugme = form.findChild<QWidget*>(QStringLiteral("siparisAktar"));
    ASSERT_NE(dugme, nullptr);
    EXPECT_LE(ust(form.grid()) + form.grid()->height(), ust(form.genelToplam()));
    EXPECT_LE(ust(form.genelToplam()) + form.genelToplam()->height(), ust(dugme));
    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    EXPECT_LE(form.minimumSizeHint().height(), 768);

    const std::string irsNo = b.header().text(QStringLiteral("IRSNO")).toStdString();
    EXPECT_EQ(irsNo, "A1");
    tus(Qt::Key_F2);
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, TIPI, CAST(MIKTAR AS NUMERIC(18,2)), BELGENO FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 0")),
              (std::vector<std::string>{"S1|2|2.00|" + irsNo, "S1|2|2.00|" + irsNo}));
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "46.00|50.00|4.00|0.00");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 0 AND CARIKOD IS NULL")).toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")).toInt(), 0);
}

TEST_F(DispatchForms, APurchaseNoteOpensAtTheLineOfAMovement)
{
    const qint64 note = addNote(1, QStringLiteral("T1"), QStringLiteral("X"), 9);
    addLine(note, QStringLiteral("S1"), "1", "90");
    const qint64 line = addLine(note, QStringLiteral("S1"), "3", "90");
    TF_Irsaliye_Alis form;
    form.resize(1366, 768);
    form.show();
    form.activate(OpenRequest{.key = QStringLiteral("%1;S1;%2").arg(note).arg(line)});
    Document& b = form.document();
    EXPECT_EQ(b.header().toLongLong(QStringLiteral("INDEXNO")), note);
    EXPECT_EQ(b.lines().toLongLong(QStringLiteral("INDEXNO")), line);
    EXPECT_EQ(b.header().text(QStringLiteral("IRSNO")), QStringLiteral("X9"));
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("alis_irsaliyesi.png"));
}

TEST_F(DispatchForms, ASavedSalesNoteKeepsItsCarrierDriversAndPlates)
{
    TF_Irsaliye_Satis form;
    yeniBelge(form);
    Document& b = form.document();
    const auto dugme = [&form](const char* ad) {
        auto* d = form.findChild<QToolButton*>(QString::fromLatin1(ad));
        EXPECT_NE(d, nullptr) << ad;
        if (d)
            d->click();
    };
    auto* soforler = form.findChild<QTableView*>(QStringLiteral("DBGridSoforBilgisi"));
    ASSERT_NE(soforler, nullptr);
    // A note being entered has no drivers yet.
    EXPECT_FALSE(soforler->isEnabled());
    dispatch::IrsaliyeKurallari& k = form.kurallar();
    dugme("DBGridSoforBilgisiEkle");
    EXPECT_FALSE(k.soforler().isEditing());

    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
    b.header().setValue(QStringLiteral("E_TASICIYI_UNVAN"), QStringLiteral("Öz Nakliyat"));
    b.header().setValue(QStringLiteral("E_SEVK_SAAT"), QStringLiteral("09:30"));
    b.proposeNumber();
    b.header().post();
    const qint64 not1 = b.header().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_TRUE(soforler->isEnabled());
    dugme("DBGridSoforBilgisiEkle");
    ASSERT_EQ(k.soforler().state(), Dataset::State::Insert);
    k.soforler().setValue(QStringLiteral("AD"), QStringLiteral("İsmail"));
    k.soforler().setValue(QStringLiteral("SOYAD"), QStringLiteral("Çelik"));
    k.soforler().setValue(QStringLiteral("TCKN"), QStringLiteral("12345678901"));
    dugme("DBGridSoforBilgisiKaydet");
    for (const char* plaka : {"35 ABC 123", "35 DEF 45"}) {
        dugme("DBGridPlakalarEkle");
        k.plakalar().setValue(QStringLiteral("PLAKA_NO"), QString::fromLatin1(plaka));
        dugme("DBGridPlakalarKaydet");
    }
    addLine(not1, QStringLiteral("S1"), "1", "125");
    b.lines().refresh();

    // The next note starts without them; the first one shows its own again.
    tus(Qt::Key_F2);
    EXPECT_EQ(k.soforler().recordCount(), 0);
    EXPECT_EQ(k.plakalar().recordCount(), 0);
    form.activate(OpenRequest{.key = QString::number(not1)});
    EXPECT_EQ(k.soforler().recordCount(), 1);
    EXPECT_EQ(k.plakalar().recordCount(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSALIYE_INDEXNO, AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI")),
              (std::vector<std::string>{std::to_string(not1) + "|İsmail|Çelik|12345678901"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSALIYE_INDEXNO, PLAKA_NO FROM IRSALIYE_PLAKA ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(not1) + "|35 ABC 123", std::to_string(not1) + "|35 DEF 45"}));
    EXPECT_EQ(one(QStringLiteral("SELECT E_TASICIYI_UNVAN, E_SEVK_SAAT FROM IRSALIYE WHERE INDEXNO = ?"), {not1}),
              "Öz Nakliyat|09:30");
}

TEST_F(DispatchForms, ThePurchaseNotesDefaultWarehousePresetsTheStockPicker)
{
    addDepo(3, QStringLiteral("Şube Depo"));
    std::vector<QString> presets;
    Pickers::registerWindow<stock::StockPicker>([&presets](const stock::StockPickerArgs& a) {
        presets.push_back(a.aramaDepo);
        return std::optional<stock::StokSecimi>();
    });
    m_cari = QStringLiteral("T1");
    TF_Irsaliye_Alis form;
    yeniBelge(form);
    auto* depo = form.findChild<QComboBox*>(QStringLiteral("varsayilanDepo"));
    ASSERT_NE(depo, nullptr);
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("gonderimSekli")), nullptr);
    const int sube = depo->findText(QStringLiteral("Şube Depo"));
    ASSERT_GE(sube, 0);

    Document& b = form.document();
    b.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("T1"));
    b.header().setValue(QStringLiteral("IRSNOSOL"), QStringLiteral("T"));
    b.header().setValue(QStringLiteral("IRSNOSAG"), 44);
    b.header().post();
    // Each new line asks the picker; the box's warehouse goes with it, and
    // emptying the box sends none.
    for (const auto& [index, expected] : {std::pair{sube, QStringLiteral("3")}, std::pair{0, QString()}}) {
        depo->setCurrentIndex(index);
        b.lines().append();
        ASSERT_FALSE(presets.empty());
        EXPECT_EQ(presets.back(), expected);
        b.lines().cancel();
    }
}

} // namespace
} // namespace darvo::test
