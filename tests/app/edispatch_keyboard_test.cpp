// A sales dispatch note sent as an e-dispatch note by keys alone in the
// whole program: the menu's "Satış İrsaliyesi", the customer from its
// picker, the sending method "E-İrsaliye", the header down to the delivery
// address, a line; then
// Alt+2 for a driver and a plate typed into their grids, Alt+1 and
// Ctrl+Enter for the carrier, the dispatch date's prompt, the currency from
// its list by Alt+Down, and Space on "Taslağı Onayla Gönder ". What the
// database stored, and what the action was handed, is the judge.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "document/BelgeTurleri.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class EDispatchKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        for (const char* sql : {
                 "UPDATE FIRMA SET CARIYIL = 2026",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, VERGINUMARASI, ISADRES1, ISIL, "
                 "ISILCE, ISPOSTAKODU, VADEOPSIYON) VALUES ('120.01.001', 'Kuzey Toptan Şirketi', 1, '1234567890', "
                 "'Liman Yolu 4', 35, 'Konak', '35250', 0)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
             })
            exec(sql);
        // The e-documents' approval, as the test's own: it stores what a
        // sending stores and says what it was handed.
        EBelgeEylemleri e;
        e.onaylaGonder = [this](const QSqlDatabase& db, qint64 indexNo, UserPort&, QString& mesaj) {
            m_gonderilen << indexNo;
            runWrite(db, QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_NO = 'EIR2026000000001', E_IRSALIYE_DURUM = "
                                        "'Alıcıya iletildi' WHERE INDEXNO = ?"),
                     {indexNo});
            mesaj = QStringLiteral("EIR2026000000001 numaralı e-irsaliye gönderildi.");
            return true;
        };
        e.taslakGonder = e.onaylaGonder;
        e.durumGuncelle = e.onaylaGonder;
        BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), e);
    }
    void TearDown() override
    {
        BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"), {});
        KeyboardProgram::TearDown();
    }
    static void yazEnter(const QString& metin)
    {
        yaz(metin);
        tus(Qt::Key_Return);
    }

    QList<qint64> m_gonderilen;
};

} // namespace

TEST_F(EDispatchKeyboardTest, AnElectronicNoteIsFilledAndSentByKeys)
{
    tus(Qt::Key_4, Qt::AltModifier);
    menudenSec(QStringLiteral("Satış İrsaliyesi"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    QPointer<TF_Irsaliye_Satis> form = sub ? dynamic_cast<TF_Irsaliye_Satis*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the sales note did not open";
    Document& b = form->document();

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // The customer; the cursor goes on to the sending method, whose list
    // opens: the second entry is "E-İrsaliye".
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    tus(Qt::Key_Down);
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().toInt(QStringLiteral("GONDERIM_SEKLI")), 2);
    auto* onayla = form->findChild<QPushButton*>(QStringLiteral("Btn_TaslagiOnaylaGonder"));
    ASSERT_NE(onayla, nullptr);
    EXPECT_TRUE(onayla->isVisibleTo(form)) << "an electronic note offers its sending";

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // Enter through the header; leaving the delivery address saves it and
    // the line's picker comes.
    m_aranan = QStringLiteral("K1");
    for (int i = 0; i < 30 && b.lines().text(QStringLiteral("STOKKODU")) != QStringLiteral("K1"); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(one(QStringLiteral("SELECT CARIKOD, GONDERIM_SEKLI, E_TESLIM_ADRES FROM IRSALIYE")),
              QStringLiteral("120.01.001|2|Liman Yolu 4"));
    // The quantity, Enter to the end of the line; the next line's picker
    // has nothing to search and is left.
    m_aranan.clear();
    yaz(QStringLiteral("3"));
    for (int i = 0; i < 20 && one(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE_HAREKET")) == QStringLiteral("0"); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(one(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)) FROM IRSALIYE_HAREKET")),
              QStringLiteral("K1|3.00"));
    // F3 gives up the empty line that followed.
    if (b.lines().isEditing())
        tus(Qt::Key_F3);
    ASSERT_FALSE(b.lines().isEditing());
    const qint64 irsaliye = b.header().value(QStringLiteral("INDEXNO")).toLongLong();

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // A driver and a plate: Alt+2 takes the cursor into the drivers' grid,
    // Insert starts a row, Enter goes along it and saves it at its end; Tab
    // goes on to the plates.
    tus(Qt::Key_2, Qt::AltModifier);
    QApplication::processEvents();
    auto* soforler = form->findChild<QTableView*>(QStringLiteral("DBGridSoforBilgisi"));
    auto* plakalar = form->findChild<QTableView*>(QStringLiteral("DBGridPlakalar"));
    ASSERT_TRUE(soforler && plakalar);
    ASSERT_EQ(QApplication::focusWidget(), soforler);
    tus(Qt::Key_Insert);
    yazEnter(QStringLiteral("İsmail"));
    yazEnter(QStringLiteral("Çelik"));
    yazEnter(QStringLiteral("12345678901"));
    bekle();
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), plakalar);
    tus(Qt::Key_Insert);
    yazEnter(QStringLiteral("35 ABC 123"));
    bekle();
    EXPECT_EQ(one(QStringLiteral("SELECT IRSALIYE_INDEXNO, AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI")),
              QStringLiteral("%1|İsmail|Çelik|12345678901").arg(irsaliye));
    EXPECT_EQ(one(QStringLiteral("SELECT IRSALIYE_INDEXNO, PLAKA_NO FROM IRSALIYE_PLAKA")),
              QStringLiteral("%1|35 ABC 123").arg(irsaliye));
    saveShot(F_Main, QStringLiteral("app_e_irsaliye_soforler.png"));

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // The carrier tab: title, number, the dispatch date's prompt (Enter
    // takes today) that brings the time, the scenario, the order number and
    // its date's prompt.
    tus(Qt::Key_1, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form->headerFields().controlOf(QStringLiteral("E_TASICIYI_UNVAN")));
    // The saved header changes after the bar's "Düzelt" (Ctrl+Enter).
    tus(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(b.header().state(), Dataset::State::Edit);
    yazEnter(QStringLiteral("Öz Nakliyat"));
    yazEnter(QStringLiteral("9876543210"));
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Sevk Tarihi")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form->headerFields().controlOf(QStringLiteral("E_SEVK_SAAT")));
    tus(Qt::Key_Return); // the time the prompt gave
    tus(Qt::Key_Return); // the scenario's list, as it is
    tus(Qt::Key_Return);
    yazEnter(QStringLiteral("SP-2026/14"));
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Sipariş Tarihi")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // The currency from the e-documents' list: Alt+Down, down to "USD".
    cevap = [](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("PARA BİRİMLERİ LİSTESİ"))
            return false;
        auto* liste = modal->findChild<QTableWidget*>();
        if (!liste)
            return false;
        const auto odak = [modal] { return QApplication::focusWidget() ? QApplication::focusWidget() : modal; };
        for (int i = 0; i < liste->rowCount() && !(liste->currentRow() >= 0 && liste->item(liste->currentRow(), 0)
                                                       && liste->item(liste->currentRow(), 0)->text() == QStringLiteral("USD"));
             ++i)
            QTest::keyClick(odak(), Qt::Key_Down);
        saveShot(modal, QStringLiteral("app_e_irsaliye_para_birimi.png"));
        QTest::keyClick(odak(), Qt::Key_Return);
        return true;
    };
    tus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QStringLiteral("RxDBComboEdit_EFaturaParaBirimi")));
    tus(Qt::Key_Down, Qt::AltModifier);
    bekle();
    cevap = {};
    EXPECT_EQ(b.header().text(QStringLiteral("E_IRSALIYE_PARABIRIMI")), QStringLiteral("USD"));
    saveShot(F_Main, QStringLiteral("app_e_irsaliye_tasiyici.png"));

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // Tab from the currency to the buttons; Space presses "Taslağı Onayla
    // Gönder ", which saves what was typed first.
    tus(Qt::Key_Tab);
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), onayla);
    tus(Qt::Key_Space);
    bekle();
    EXPECT_EQ(m_gonderilen, QList<qint64>{irsaliye})
        << messages.texts(MessageRequest::Kind::UyariEkrani).join(QLatin1Char('|')).toStdString();
    // What the action was handed is what the note stored.
    EXPECT_EQ(one(QStringLiteral("SELECT E_TASICIYI_UNVAN, E_TASIYICI_VKN, E_IRSALIYE_SIPARIS_NO, "
                                 "E_IRSALIYE_PARABIRIMI, CAST(E_SEVK_TARIHI AS DATE), CHAR_LENGTH(E_SEVK_SAAT), "
                                 "E_IRSALIYE_DURUM FROM IRSALIYE")),
              QStringLiteral("Öz Nakliyat|9876543210|SP-2026/14|USD|%1|5|Alıcıya iletildi")
                  .arg(QDate::currentDate().toString(Qt::ISODate)));
    const auto bilgiler = messages.texts(MessageRequest::Kind::Information);
    EXPECT_EQ(bilgiler, QStringList{QStringLiteral("EIR2026000000001 numaralı e-irsaliye gönderildi.")});
    EXPECT_EQ(b.header().text(QStringLiteral("E_IRSALIYE_DURUM")), QStringLiteral("Alıcıya iletildi"))
        << "the window shows the stored state";
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}
