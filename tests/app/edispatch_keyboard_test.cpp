// A sales dispatch note sent as an e-dispatch note by keys alone in the
// whole program, against the fake integrator: the menu's "Satış
// İrsaliyesi", the customer from its picker, the sending method
// "E-İrsaliye", the header down to the delivery address, a line; then
// Alt+2 for a driver and a plate typed into their grids, Alt+1 and
// Ctrl+Enter for the carrier, the dispatch date's prompt, the currency from
// its list by Alt+Down, and Space on "Taslağı Onayla Gönder ". The note's
// stored rows are the judge, and the document that went out is held to them.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "core/DataFolder.h"
#include "dispatch/forms/IrsaliyeFormu.h"

#include "support/FakeIntegrator.h"
#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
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
                 "UPDATE FIRMA SET CARIYIL = 2026, FIRMAADI = 'Darvo Yazılım Ticaret A.Ş.', VERGINO = '1234567890', "
                 "VERGIDAIRESI = 'Çankaya', ADRESI1 = 'Atatürk Bulvarı', ADRESI2 = 'No 12', SEHIR = 'Ankara', "
                 "POSTAKODU = '06100'",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, VERGINUMARASI, VERGIDAIRESI, ISADRES1, "
                 "ISIL, ISILCE, ISPOSTAKODU, VADEOPSIYON, CARI_GONDERIM_PK_ADDRESS) VALUES ('120.01.001', "
                 "'Kuzey Toptan Şirketi', 1, '9876543210', 'Konak', 'Liman Yolu 4', 35, 'Konak', '35250', 0, "
                 "'urn:mail:defaultpk@kuzey.com.tr')",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR, "
                 "STOK_BIRIM_ID) VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1, 1)",
                 // The user's e-dispatch series: the numbers are IRS, the year and nine digits.
                 "UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('SYSDBA') MATCHING (USERNAME)",
                 "INSERT INTO IRSALIYE_SERI (INDEXNO, SERI_NO, USERNAME, IRSALIYE_GONDERIM_SEKLI) "
                 "VALUES (1, 'IRS', 'SYSDBA', 2)",
             })
            exec(sql);
        entegratoruTanimla(m_fake.adres());
    }
    // The DespatchAdvice file the sending wrote, found under the data folder.
    static QString gidenBelge(const QString& ad)
    {
        QDirIterator it(DataFolder::defaultRoot(), {ad}, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext())
            return {};
        QFile f(it.next());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static void yazEnter(const QString& metin)
    {
        yaz(metin);
        tus(Qt::Key_Return);
    }

    test::FakeIntegrator m_fake{QStringLiteral(DARVO_SOURCE_DIR "/tests/edocs/data/edm")};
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
    // The currency from the e-documents' list: Alt+Down, down to "TRY" (the
    // line is in lira: a note of another currency would be refused).
    cevap = [](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("PARA BİRİMLERİ LİSTESİ"))
            return false;
        auto* liste = modal->findChild<QTableWidget*>();
        if (!liste)
            return false;
        const auto odak = [modal] { return QApplication::focusWidget() ? QApplication::focusWidget() : modal; };
        for (int i = 0; i < liste->rowCount() && !(liste->currentRow() >= 0 && liste->item(liste->currentRow(), 0)
                                                       && liste->item(liste->currentRow(), 0)->text() == QStringLiteral("TRY"));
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
    EXPECT_EQ(m_modallar.count(QStringLiteral("PARA BİRİMLERİ LİSTESİ")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(b.header().text(QStringLiteral("E_IRSALIYE_PARABIRIMI")), QStringLiteral("TRY"));
    saveShot(F_Main, QStringLiteral("app_e_irsaliye_tasiyici.png"));

    ASSERT_TRUE(form) << "the note's window closed: " << m_modallar.join(QLatin1Char(',')).toStdString();
    // Tab from the currency to the buttons; Space presses "Taslağı Onayla
    // Gönder ", which saves what was typed first.
    tus(Qt::Key_Tab);
    tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), onayla);
    tus(Qt::Key_Space);
    bekle();
    // The note went out once, numbered in the user's series, and the window
    // shows what was stored.
    ASSERT_EQ(one(QStringLiteral("SELECT INDEXNO, E_IRSALIYE_NO, E_IRSALIYE_GONDERIM_DURUM, CHAR_LENGTH(E_IRSALIYE_ETTN) "
                                 "FROM IRSALIYE")),
              QStringLiteral("%1|IRS2026000000001|GONDERILDI|36").arg(irsaliye))
        << messages.texts(MessageRequest::Kind::UyariEkrani).join(QLatin1Char('|')).toStdString();
    int gonderim = 0;
    for (const auto& istek : m_fake.istekler())
        gonderim += istek.eleman == QStringLiteral("SendDespatchRequest") ? 1 : 0;
    EXPECT_EQ(gonderim, 1);
    const QStringList bilgiler = messages.texts(MessageRequest::Kind::Information);
    ASSERT_EQ(bilgiler.size(), 1);
    EXPECT_TRUE(bilgiler[0].contains(QStringLiteral("Gönderim başarılı"))) << bilgiler[0].toStdString();
    const QString durum = one(QStringLiteral("SELECT E_IRSALIYE_DURUM FROM IRSALIYE"));
    EXPECT_FALSE(durum.isEmpty());
    EXPECT_EQ(b.header().text(QStringLiteral("E_IRSALIYE_DURUM")), durum) << "the window shows the stored state";
    EXPECT_FALSE(onayla->isEnabled()) << "a sent note is not sent again";
    saveShot(F_Main, QStringLiteral("app_e_irsaliye_gonderildi.png"));

    // The document that went out says what the note stored: what was typed
    // by keys and what the sending gave it.
    const QString xml = gidenBelge(QStringLiteral("EIrsaliye_IRS2026000000001.xml"));
    ASSERT_FALSE(xml.isEmpty()) << "no DespatchAdvice file under " << DataFolder::defaultRoot().toStdString();
    const QStringList kayitli =
        one(QStringLiteral("SELECT I.E_IRSALIYE_ETTN, I.E_IRSALIYE_NO, I.E_TASICIYI_UNVAN, I.E_TASIYICI_VKN, "
                           "I.E_IRSALIYE_SIPARIS_NO, I.E_TESLIM_POSTA_KODU, I.E_TESLIM_ADRES, S.AD, S.SOYAD, S.TCKN, "
                           "P.PLAKA_NO FROM IRSALIYE I JOIN IRSALIYE_SOFOR_BILGILERI S ON S.IRSALIYE_INDEXNO = I.INDEXNO "
                           "JOIN IRSALIYE_PLAKA P ON P.IRSALIYE_INDEXNO = I.INDEXNO"))
            .split(QLatin1Char('|'));
    ASSERT_EQ(kayitli.size(), 11);
    EXPECT_EQ(kayitli.mid(2), (QStringList{QStringLiteral("Öz Nakliyat"), QStringLiteral("9876543210"),
                                           QStringLiteral("SP-2026/14"), QStringLiteral("35250"),
                                           QStringLiteral("Liman Yolu 4"), QStringLiteral("İsmail"), QStringLiteral("Çelik"),
                                           QStringLiteral("12345678901"), QStringLiteral("35 ABC 123")}));
    for (const QString& deger : kayitli)
        EXPECT_TRUE(xml.contains(QLatin1Char('>') + deger + QLatin1Char('<'))) << deger.toStdString();
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}
