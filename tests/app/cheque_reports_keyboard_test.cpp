// The bank cheque and note slips' criteria window as a user at a laptop
// reaches it: Alt+8, the arrows to "Raporlar" and "Çek Senet İşlemleri",
// the slip numbers typed, Enter to print; the output chooser shows the
// slips of the range with what the database stored for them.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Yazdir.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class ChequeReportsKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI, HANGIADRES) VALUES ('C1', 'Ayşe Işık', "
             "'Ayşe Işık', 1)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', 'Kadıköy', '555-1')");
        // Slips 1 to 8, each collecting one cheque lodged at the bank.
        for (int i = 1; i <= 8; ++i) {
            exec("INSERT INTO BANKA_CEKSENET_ISLEMLERI (BANKAKOD, TARIH, ACIKLAMA) VALUES ('B1', '2026-04-10', 'tahsil')");
            exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, "
                                "VERILENBANKAKODU, ACIKLAMA) VALUES (%1, 3, 'A-%1', %1 * 10 + 0.25, '2026-06-01', 'C1', "
                                "'B1', 'çek %1')")
                     .arg(100 + i)
                     .toUtf8()
                     .constData());
            exec(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (%1, 2, '%2')")
                     .arg(i)
                     .arg(100 + i)
                     .toUtf8()
                     .constData());
        }
    }
};

} // namespace

TEST_F(ChequeReportsKeyboardTest, TheBankSlipCriteriaPrintTheTypedNumberRangeByKeysAlone)
{
    QString basilan;
    cevap = [&](QWidget* modal, int deneme) {
        if (auto* secici = qobject_cast<report::TF_Yazdir*>(modal)) {
            const report::RenderedDocument* doc = secici->QRPreview1->document();
            if (doc)
                for (int p = 0; p < doc->pageCount(); ++p)
                    basilan += doc->pageText(p) + QLatin1Char('\n');
            const QString shots = qEnvironmentVariable("DARVO_SHOTS_DIR");
            if (doc && !shots.isEmpty()) {
                EXPECT_TRUE(report::pageImage(*doc, 0, 96).save(QDir(shots).filePath("banka_cek_senet_dokum.png")));
            }
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        if (modal->windowTitle() != QStringLiteral("Banka Çek  Senet Kriter") || deneme > 1)
            return false;
        // The cursor starts in "Makbuz No"'s first box; Tab to the second.
        QWidget* ilk = QApplication::focusWidget();
        EXPECT_TRUE(ilk && modal->isAncestorOf(ilk));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        modal->resize(modal->sizeHint().expandedTo(modal->size()));
        test::saveShot(modal, QStringLiteral("banka_cek_senet_kriter.png"));
        // Enter is "Yazdır"; Esc then closes the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };

    QTest::keyClick(F_Main, Qt::Key_8, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Raporlar"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Çek Senet İşlemleri"));
    tus(Qt::Key_Return);
    bekle();

    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Banka Çek  Senet Kriter"), QStringLiteral("Yazıcı Seçimi")}));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    ASSERT_FALSE(basilan.isEmpty());
    // Slips 3 to 5 with the cheque each collected and the total the
    // database kept; nothing of the others.
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT B.DOSYANO, L.PORTFOYNO, L.TUTAR, B.TOPLAMTUTAR FROM BANKA_CEKSENET_ISLEMLERI B "
                                      "JOIN BANKA_CEKSENET_ISLEMLERI_H L ON L.DOSYANO = B.DOSYANO ORDER BY B.DOSYANO")));
    while (q.next()) {
        const qint64 no = q.value(0).toLongLong();
        const QString tutar = formatAmount(Decimal::fromVariant(q.value(2)));
        const QStringList satir = basilan.split(QLatin1Char('\n')).filter(q.value(1).toString() + QLatin1Char(' '));
        if (no >= 3 && no <= 5) {
            ASSERT_EQ(satir.size(), 1) << no << basilan.toStdString();
            EXPECT_TRUE(satir.first().contains(tutar)) << satir.first().toStdString();
            EXPECT_TRUE(basilan.contains(formatAmount(Decimal::fromVariant(q.value(3)))));
        } else {
            EXPECT_TRUE(satir.isEmpty()) << no;
        }
    }
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
