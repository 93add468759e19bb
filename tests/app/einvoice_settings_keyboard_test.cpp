// "E-Fatura Tanımları" opened from the main menu of the whole program, its
// "Kontör Sorgu" pressed by keys against the fake integrator: the remaining
// credits the integrator answers stand in "Kalan Kontör".

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"

#include "support/FakeIntegrator.h"
#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;

class EInvoiceSettingsInTheProgram : public test::KeyboardProgram {};

TEST_F(EInvoiceSettingsInTheProgram, KontorSorguShowsTheCreditsTheIntegratorAnswered)
{
    test::FakeIntegrator fake{QStringLiteral(DARVO_SOURCE_DIR "/tests/edocs/data/edm")};
    {
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, WEB_PORTAL_ADRESI, "
                                 "KULLANICI_ADI, SIFRE, SOAP_BAGLANTI_SURESI, SOAP_CEVAP_SURESI) "
                                 "VALUES ('Edm', 'Evet', ?, 'servis.kullanici', 'Gizli-Sifre-9x7!', 5, 5)"));
        q.addBindValue(fake.adres());
        ASSERT_TRUE(q.exec());
    }
    F_Main->AnaMenu->run(QStringLiteral("EFaturaArivTanmlar1"));
    QApplication::processEvents();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    auto* form = sub ? dynamic_cast<TF_Efatura_Arsiv_Tanimlar*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the settings window did not open";
    ASSERT_EQ(form->Edit_KontorSayisi->text(), QStringLiteral("???"));

    // The button has the focus the way Tab brings it there; Space presses it.
    form->Btn_KontorSorgu->setFocus();
    tus(Qt::Key_Space);
    EXPECT_EQ(form->Edit_KontorSayisi->text(), QStringLiteral("4321"));
    // The count was also told in its own message.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.front().baslik, QStringLiteral("Kontör Sayısı"));
    EXPECT_TRUE(m_takilan.isEmpty());
}
