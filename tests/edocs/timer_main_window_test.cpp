// The automatic sending inside the program: a tick of the main window's
// timer sends the due invoice and writes its log into the background memo
// and its count into status panel 6.

#include "app/MainMenu.h"
#include "core/Hooks.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EntegratorTanimlari.h"
#include "support/FakeIntegrator.h"
#include "support/FakeSecretStore.h"
#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"
#include "support/Shots.h"
#include "GonderimTest.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTimer>

namespace darvo::test {
namespace {

TEST(OtomatikGonderimProgramda, ATickSendsTheDueInvoiceAndLogsIt)
{
    // Declared first and so destroyed last: the folder the program runs on outlives the other
    // helpers.
    FirmFolder folder;
    MessageRecorder mesajlar;
    FakeIntegrator fake(QStringLiteral(DARVO_TEST_DATA_DIR "/edm"));
    FakeSecretStore sifreler; // the password of the row below moves here at the first send
    // Answers the question for an internet connection with yes, so the result does not depend on
    // the machine. The setting is global and is taken back at the end.
    edocs::setInternetSorusu([] { return true; });
    ASSERT_TRUE(startProgram(folder));
    const QSqlDatabase db = Connection::main();
    runQuery(db, QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, WEB_PORTAL_ADRESI, "
                                "KULLANICI_ADI, SIFRE, OTOMATIK_GONDER, GONDERIM_ARALIGI) VALUES ('Edm', 'Evet', ?, 'k', 's', 1, 600)"),
             {fake.adres()});
    GonderimTest::firmayiHazirla(db);
    // The invoice number takes its year from this same date, so the two agree even when the test
    // runs on 1 January. For a date in 2025 the number is 2025000000007.
    const QDate dun = QDate::currentDate().addDays(-1);
    QSqlQuery q = runQuery(db, QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, SAAT, GONDERIM_SEKLI, "
                                              "E_FATURA, E_FATURA_TIPISI, E_FATURA_SENARYOSU, E_FATURA_PARABIRIMI, E_FATURA_DURUM) "
                                              "VALUES (2, 'EFA', ?, '120.01', ?, '09:00', 2, 1, 'SATIS', 'TICARIFATURA', 'TRY', "
                                              "'GONDERIM_BEKLIYOR') RETURNING INDEXNO"),
                           {qint64(dun.year()) * 1000000000LL + 7, dun});
    ASSERT_TRUE(q.next());
    const qint64 f = q.value(0).toLongLong();
    // LINEINDEX carries the invoice's INDEXNO and ties the line to it: 3 units at 41.5.
    runQuery(db, QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                                "VALUES (?, 'S01', 0, 3, '41.5', 0, 0)"),
             {f});

    F_Main->setWindowState(Qt::WindowNoState);
    F_Main->resize(1366, 768);
    F_Main->show();
    // Ten minutes in milliseconds, long enough that no tick of the timer's own comes between the
    // calls made by hand below.
    F_Main->FaturaGonder->start(600000);
    F_Main->ActiveFormChange();
    F_Main->FaturaGonderTimer();
    // Lets pending events run before the memo is read and the window is captured.
    QApplication::processEvents();

    const QString log = F_Main->Memo_EFaturaBilgi->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : 1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Sonuc :Gönderildi"))) << log.toStdString();
    // The panel shows how many invoices the tick found waiting, not how many are left, so it still
    // says 1 after the sending.
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelEFatura), QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : 1"));
    QSqlQuery d = runQuery(db, QStringLiteral("SELECT E_FATURA_DURUM FROM FATURA WHERE INDEXNO = ?"), {f});
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), QStringLiteral("GONDERILDI"));
    saveShot(F_Main, QStringLiteral("edocs-timer-log-in-main-window.png"));

    // The next tick finds nothing waiting.
    F_Main->FaturaGonderTimer();
    // The invoice's status is no longer GONDERIM_BEKLIYOR, so the count drops to 0; it replaces
    // the earlier 1 and is not added to it.
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelEFatura), QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : 0"));

    // The program stops before its hook and the internet answer are emptied. Both are global and
    // would otherwise carry over into later tests of the same process.
    stopProgram();
    Hooks::provide<edocs::OtomatikGonderimKurucu>({});
    edocs::setInternetSorusu({});
}

} // namespace
} // namespace darvo::test
