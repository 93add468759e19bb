// The settings form's integrator buttons against the fake integrator:
// "Kontör Sorgu" shows the remaining credits, the number finder opened from
// the form asks the integrator number by number, and their windows.

#include "core/Rights.h"
#include "edocs/EdmTest.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "edocs/forms/TFrm_EDMFaturaNumarasiBulma.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;
using darvo::test::FakeIntegrator;
using C = FakeIntegrator::Cevap;

namespace {

// Each test builds the settings form on the fixture's database, clicks it like a user, and judges
// the click twice: by what the form and its message boxes show, and by which requests the fake
// integrator received.
class EdmFormTest : public darvo::test::EdmTest {
protected:
    void SetUp() override
    {
        EdmTest::SetUp();
        setRightsCheck({});
    }
    // Names the request elements in the order the fake received them since the test began. The
    // tests do not reset the fake, so the sizes they compare are running totals.
    QStringList istenenler() const
    {
        QStringList out;
        for (const auto& i : m_fake.istekler())
            out << i.eleman;
        return out;
    }
};


TEST_F(EdmFormTest, KontorSorguShowsTheRemainingCredits)
{
    darvo::test::MessageRecorder mesajlar;
    TF_Efatura_Arsiv_Tanimlar form(m_db);
    form.show();
    ASSERT_TRUE(form.Btn_KontorSorgu->isEnabled());
    form.Btn_KontorSorgu->click();
    EXPECT_EQ(form.Edit_KontorSayisi->text(), QStringLiteral("4321"));
    // One click opens and closes a session of its own: login, counter, logout. The next click
    // therefore starts with a login again.
    EXPECT_EQ(istenenler(), (QStringList{QStringLiteral("LoginRequest"), QStringLiteral("CheckCounterRequest"),
                                         QStringLiteral("LogoutRequest")}));
    ASSERT_EQ(mesajlar.shown.size(), 1);
    EXPECT_EQ(mesajlar.shown[0].kind, MessageRequest::Kind::Question);
    EXPECT_EQ(mesajlar.shown[0].baslik, QStringLiteral("Kontör Sayısı"));
    EXPECT_EQ(mesajlar.shown[0].mesaj, QStringLiteral("4321"));

    // A refused login: told, the field keeps what it showed, nothing more sent.
    m_fake.cevapla(QStringLiteral("LoginRequest"),
                   C{C::Hata500, {}, 500, QStringLiteral("Kullanıcı adı veya şifre hatalı"), 0});
    form.Btn_KontorSorgu->click();
    EXPECT_EQ(form.Edit_KontorSayisi->text(), QStringLiteral("4321"));
    ASSERT_EQ(mesajlar.shown.size(), 2);
    EXPECT_EQ(mesajlar.shown[1].baslik, QStringLiteral("E-Fatura İşlem"));
    EXPECT_EQ(mesajlar.shown[1].mesaj, QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    // The three requests of the first click plus the refused login make 4. After a refusal neither
    // the counter request nor a logout may follow.
    EXPECT_EQ(istenenler().size(), 4);

    // With e-invoicing switched off ("Tessal" shown) nothing is asked.
    form.mn_TessalClick();
    // Both totals stay where the refused login left them, 4 requests and 2 messages, so this click
    // neither asks nor tells.
    form.Btn_KontorSorgu->click();
    EXPECT_EQ(istenenler().size(), 4);
    EXPECT_EQ(mesajlar.shown.size(), 2);
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EdmFormTest, TheNumberFinderAsksTheIntegrator)
{
    darvo::test::MessageRecorder mesajlar;
    TF_Efatura_Arsiv_Tanimlar form(m_db);
    form.show();
    form.Btn_SeriNumaraKontrolEDM->click();
    // The finder is found as a child of the form, so the form has to outlive this pointer unless
    // the finder is deleted first, as it is below.
    auto* bulucu = form.findChild<TFrm_EDMFaturaNumarasiBulma*>();
    ASSERT_TRUE(bulucu);
    ASSERT_TRUE(bulucu->BtnBaslat->isEnabled());
    bulucu->EditSeri->setText(QStringLiteral("EFA"));
    bulucu->EditYil->setText(QStringLiteral("2026"));
    bulucu->EditSira->setText(QStringLiteral("7"));
    // Every number is taken (the recorded answer finds an invoice) until the
    // finder gives up.
    bulucu->EditSormaSayisi->setText(QStringLiteral("2"));
    bulucu->BtnBaslat->click();
    const QStringList istenen = istenenler();
    // At least the login and one query must be there before the list is taken apart. How many
    // numbers get asked is left open.
    ASSERT_GE(istenen.size(), 2);
    EXPECT_EQ(istenen.front(), QStringLiteral("LoginRequest"));
    EXPECT_EQ(istenen.count(QStringLiteral("LoginRequest")), 1);
    // One session serves the whole search: with three requests, mid(1) holds two names and is
    // compared with a list of two GetInvoiceRequest.
    EXPECT_EQ(istenen.mid(1), QStringList(istenen.size() - 1, QStringLiteral("GetInvoiceRequest")));
    // Series, year and sequence are joined, and the sequence is padded to nine digits: EFA + 2026
    // + 000000007 for the 7 typed above.
    EXPECT_EQ(bulucu->LabelBaslangic->text(), QStringLiteral("EFA2026000000007"));
    EXPECT_TRUE(bulucu->Memo1->toPlainText().contains(QStringLiteral("EFA2026000000007")));
    darvo::test::saveShot(&form, QStringLiteral("edocs-settings-kontor.png"));

    // Closing the finder ends its session.
    delete bulucu;
    // Deleting a child also takes it out of its Qt parent, so the form does not destroy it a
    // second time.
    EXPECT_EQ(istenenler().back(), QStringLiteral("LogoutRequest"));
}

TEST_F(EdmFormTest, TheServiceSettingsTabBindsTheNewColumns)
{
    TF_Efatura_Arsiv_Tanimlar form(m_db);
    form.show();
    ASSERT_EQ(form.PageControl->count(), 2);
    EXPECT_EQ(form.PageControl->tabText(1), QStringLiteral("Web Servis"));
    form.PageControl->setCurrentIndex(1);
    QStringList degerler;
    // The edits are collected by type, not by name. The checks below prove that a value is shown
    // somewhere on the tab, not in which field.
    for (QLineEdit* e : form.PageControl->widget(1)->findChildren<QLineEdit*>())
        degerler << e->text();
    EXPECT_TRUE(degerler.contains(QStringLiteral("http://schemas.i2i.com/ei/wsdl")));
    EXPECT_TRUE(degerler.contains(QStringLiteral("http://gib.gov.tr/vedop3/eFatura")));
    EXPECT_TRUE(degerler.contains(QStringLiteral("darvo.com.tr")));
    // Either number will do. The list compares whole texts, so "60" is not satisfied by "600".
    EXPECT_TRUE(degerler.contains(QStringLiteral("60")) || degerler.contains(QStringLiteral("5")));
    // The form has to be able to shrink to a screen 768 pixels high, which a further row of fields
    // could break.
    EXPECT_LE(form.minimumSizeHint().height(), 768);
    darvo::test::saveShot(&form, QStringLiteral("edocs-settings-webservis.png"));
}

} // namespace
