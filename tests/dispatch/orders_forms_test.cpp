// The sales and purchase order windows over a real firm database, driven as
// a user drives them: the open request, the account picker, the number
// proposed on entering its box, the grid with its stock picker, the barcode
// box and F2; what the database stored is read back. The hooks of F7, F9
// and F10 are the transfer and list windows'; here they are stand-ins that
// write down what they were asked.

#include "DispatchFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/Hooks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "dispatch/forms/SiparisFormu.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

class OrderForms : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FIRMAUNVANI1 = 'Çağdaş Kırtasiye' WHERE CARIKOD = 'M1'"));
        addStockAt(QStringLiteral("S1"), 9);
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'A4 Fotokopi Kağıdı', SATISFIYATI1 = 125, ALISFIYATI = 90, "
                            "ZORUNLUMIKTAR = 2, BARKODNO = '8690000000012'"));
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("M1"), {}});
        });
        Pickers::registerWindow<stock::StockPicker>([](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(
                stock::StokSecimi{{*stock::stokBul(Connection::main(), stock::StokKolon::Kod, QStringLiteral("S1"))},
                                  false});
        });
        Hooks::provide<SiparisFaturayaAktar>([this](int tip, qint64 siparis, QWidget*) {
            asked << QStringLiteral("F7 %1 %2").arg(tip).arg(siparis);
            return false;
        });
        Hooks::provide<SiparisDokumu>(
            [this](qint64 siparis, QWidget*) { asked << QStringLiteral("F9 %1").arg(siparis); });
        Hooks::provide<SiparisSablonDokumu>(
            [this](qint64 siparis, QWidget*) { asked << QStringLiteral("Dök %1").arg(siparis); });
        Hooks::provide<SiparisListesi>([this](int tip, QWidget*) {
            asked << QStringLiteral("F10 %1").arg(tip);
            return listed;
        });
    }
    void TearDown() override
    {
        Hooks::provide<SiparisFaturayaAktar>({});
        Hooks::provide<SiparisDokumu>({});
        Hooks::provide<SiparisSablonDokumu>({});
        Hooks::provide<SiparisListesi>({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        Connection::close(Connection::mainName());
        DispatchFirm::TearDown();
    }
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    static void yeniBelge(SiparisFormu& form)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
    }
    // The window fits a 1366×768 screen with the grid above the totals.
    static void sigar(SiparisFormu& form)
    {
        EXPECT_LE(form.minimumSizeHint().width(), 1366);
        EXPECT_LE(form.minimumSizeHint().height(), 768);
        const auto ust = [&form](const QWidget* w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
        EXPECT_LE(ust(form.grid()) + form.grid()->height(), ust(form.genelToplam()));
        EXPECT_GE(form.grid()->height(), 120);
        // Nothing is cut at the right: the header's last group, the grand
        // total and the last box of the totals end inside the window.
        QList<const QWidget*> sag{form.genelToplam()};
        for (const QGroupBox* g : form.findChildren<QGroupBox*>())
            sag << g;
        for (const QLabel* l : form.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("KDV Tutar :"))
                sag << l;
        for (const QWidget* w : sag)
            EXPECT_LE(w->mapTo(&form, QPoint(w->width(), 0)).x(), form.width()) << w->objectName().toStdString();
    }

    QStringList asked;
    std::optional<qint64> listed;
};

TEST_F(OrderForms, ASalesOrderIsEnteredByKeysAndStoredWithItsTotals)
{
    MessageRecorder messages;
    TF_Siparis_Satis form;
    yeniBelge(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Satış Sipariş Formu"));
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);

    // Enter in the account code opens the picker and moves to the series;
    // entering the empty number proposes the first one.
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("M1"));
    tus(Qt::Key_Tab);
    EXPECT_EQ(b.header().value(QStringLiteral("SIPNOSAG")).toLongLong(), 1);

    // Leaving the header's last box saves the order; the lines are next,
    // their first one from the picker. The grid is open to a click all the
    // while: entering it saves the header too.
    EXPECT_TRUE(form.grid()->isEnabled());
    // A special code typed in its box joins the list with the save.
    auto* ozelKod = form.findChild<QComboBox*>(QStringLiteral("ozelKod"));
    ASSERT_NE(ozelKod, nullptr);
    ozelKod->setFocus();
    QTest::keyClicks(ozelKod->lineEdit(), QStringLiteral("K7"));
    auto* son = form.findChild<QLineEdit*>(QStringLiteral("redAciklama"));
    ASSERT_NE(son, nullptr);
    son->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT S.OZELKOD, K.OZELKOD FROM SIPARIS_FIS S "
                                 "JOIN SIPARIS_OZELKOD K ON K.OZELKOD = S.OZELKOD")),
              "K7|K7");
    EXPECT_GE(ozelKod->findText(QStringLiteral("K7")), 0);
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    // Enter through the line's columns saves it and starts the next one.
    for (int i = 0; i < 30 && b.lines().recordCount() < 2; ++i)
        tus(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET")).toInt(), 1);
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    // The second line's quantity typed in its cell: 1.
    form.grid()->setCurrentIndex(form.linesModel()->index(form.grid()->currentIndex().row(),
                                                          form.linesModel()->columnOf(QStringLiteral("MIKTAR"))));
    form.grid()->setFocus();
    tus(Qt::Key_1);
    tus(Qt::Key_Return);
    // The barcode of the lines' stock raises the newest line of it.
    form.hizliGiris()->setFocus();
    QTest::keyClicks(form.hizliGiris(), QStringLiteral("8690000000012"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.satirSayisi()->text(), QStringLiteral("Satır Sayısı :2"));
    // 2 + (1 + 1) at 125, VAT 18 %: 500 + 90.
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("590.00"));
    saveShot(&form, QStringLiteral("satis_siparisi.png"));
    sigar(form);

    // F9 prints, F7 transfers, F10 lists: each is asked with the order.
    const qint64 key = b.header().value(QStringLiteral("INDEXNO")).toLongLong();
    tus(Qt::Key_F9);
    tus(Qt::Key_F7);
    tus(Qt::Key_F10);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("F9 %1").arg(key), QStringLiteral("F7 2 %1").arg(key),
                                  QStringLiteral("F10 2")}));

    // F2 finishes the order and starts the next one.
    tus(Qt::Key_F2);
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, CARIKOD, SIPARISNO, ACIKLAMA, KDV, CAST(GENELTOPLAM AS NUMERIC(18,2)) "
                                 "FROM SIPARIS_FIS")),
              "2|M1|1|Satış Sipariş Fişi|1|590.00");
    const QString birim = QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 COALESCE(PBIRIMI, '') FROM FIRMA")));
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM SIPARIS_FIS")),
              AmountInWords(0, birim.trimmed(), QStringLiteral("Krs"), Decimal(590)).toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)) "
                                  "FROM SIPARIS_FIS_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|2.00|125.00", "S1|2.00|125.00"}));
    EXPECT_EQ(messages.shown.size(), 0);
}

TEST_F(OrderForms, APurchaseOrderPrintsItsDesignOnF9AndFitsTheScreen)
{
    MessageRecorder messages;
    TF_Siparis_Alis form;
    yeniBelge(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Alış Sipariş Formu"));
    Document& b = form.document();
    EXPECT_EQ(b.header().text(QStringLiteral("SIPNOSOL")), QStringLiteral("AS"));
    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    b.proposeNumber();
    b.header().post();
    form.grid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    b.lines().post();
    QApplication::processEvents();
    // 2 at 90, VAT 18 %.
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("212.40"));
    saveShot(&form, QStringLiteral("alis_siparisi.png"));
    sigar(form);
    const qint64 key = b.header().value(QStringLiteral("INDEXNO")).toLongLong();
    tus(Qt::Key_F9);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Dök %1").arg(key)});
    // A chosen order from the list becomes the current one.
    tus(Qt::Key_F2);
    listed = key;
    tus(Qt::Key_F10);
    EXPECT_EQ(b.header().value(QStringLiteral("INDEXNO")).toLongLong(), key);
    EXPECT_FALSE(b.inNewSlipMode());
    EXPECT_EQ(messages.shown.size(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, SIPARISNO, CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM SIPARIS_FIS")),
              "1|AS1|212.40");
}

} // namespace
} // namespace darvo::test
