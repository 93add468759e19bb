// The windows one area opens by their class name from another area's code
// (a movement's document, a card's new-slip and list buttons, the slips'
// finders, the forms named in code) are registered by the area that owns
// them in the program as it starts: nothing is stood in for here, so a
// window nobody registers shows up as a name the program cannot open.

#include "accounts/CariHareketleri.h"
#include "app/OturumYenileme.h"
#include "app/TF_Main.h"
#include "document/BelgeTurleri.h"
#include "treasury/BankaFisi.h"
#include "ui/AreaRegistry.h"

#include "support/FirmFolder.h"
#include "support/ProgramSession.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class CrossAreaForms : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::startProgram(folder)); }
    void TearDown() override { test::stopProgram(); }

    // The form class and what opens it, for the failure's message.
    void expect(const QString& formClass, const QString& openedBy)
    {
        names.insert(openedBy + QStringLiteral(" → ") + formClass, formClass);
    }

    test::FirmFolder folder;
    QMap<QString, QString> names;
};

TEST_F(CrossAreaForms, EveryWindowOpenedByNameIsRegisteredByItsArea)
{
    // The drill-down from any movement row and the lists the account card's
    // sums open, as the areas registered their document kinds.
    const QList<BelgeTuru> turler = BelgeTurleri::hepsi();
    ASSERT_GE(turler.size(), 20) << "every area registers its document kinds at start-up";
    for (const BelgeTuru& t : turler) {
        expect(t.formSinifi, QStringLiteral("a movement of \"%1\"").arg(t.ad));
        if (!t.liste.formSinifi.isEmpty())
            expect(t.liste.formSinifi, QStringLiteral("the list of \"%1\"").arg(t.ad));
    }

    // The account card's buttons: new documents for the account, the
    // invoice and stock-slip lists, the cheque and note listing. Each must
    // name a form: a kind nobody registered leaves its button empty.
    using YB = CariHareketleri::YeniBelge;
    const QString hesap = QStringLiteral("120.001");
    for (YB tur : {YB::SatisFaturasi, YB::AlisFaturasi, YB::TediyeFisi, YB::TahsilatFisi, YB::StokGiris,
                   YB::StokCikis, YB::CekSenet}) {
        const BelgeHedefi h = CariHareketleri::yeniBelge(tur, hesap);
        EXPECT_FALSE(h.formSinifi.isEmpty()) << "new-document button " << static_cast<int>(tur) << " names no form";
        expect(h.formSinifi, QStringLiteral("the account card's new-document button"));
    }
    for (bool b : {false, true}) {
        for (const BelgeHedefi& h : {CariHareketleri::faturaListesi(b, hesap), CariHareketleri::stokFisListesi(b, hesap),
                                     CariHareketleri::portfoyListesi(b, hesap)}) {
            EXPECT_FALSE(h.formSinifi.isEmpty()) << "a list button of the account card names no form";
            expect(h.formSinifi, QStringLiteral("the account card's list button"));
        }
    }
    // The ones the screenshot of the account card reaches: "Giriş" and "Çıkış".
    EXPECT_EQ(CariHareketleri::stokFisListesi(true, hesap).formSinifi, QStringLiteral("TF_Stok_Giris_Fisleri_Liste"));
    EXPECT_EQ(CariHareketleri::stokFisListesi(false, hesap).formSinifi, QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"));

    // The bank slips' F10 finder is the registered "<slip>_Liste".
    for (treasury::BankaFisTuru tur : {treasury::BankaFisTuru::Giris, treasury::BankaFisTuru::Cikis})
        expect(treasury::bankaFisTanim(tur).formSinifi + QStringLiteral("_Liste"), QStringLiteral("the bank slip's F10"));

    // Names written in the code of an area below the window's owner.
    expect(QStringLiteral("TF_Banka_Cek_senet"), QStringLiteral("the bank card (treasury/forms/TF_Bankalar.cpp)"));
    expect(QStringLiteral("TF_Bankadaki_Cekler"), QStringLiteral("the bank card (treasury/forms/TF_Bankalar.cpp)"));
    expect(QStringLiteral("TF_Bankadaki_Senetler"), QStringLiteral("the bank card (treasury/forms/TF_Bankalar.cpp)"));
    expect(QStringLiteral("TF_Banka_Firma_Cekleri"), QStringLiteral("the bank card (treasury/forms/TF_Bankalar.cpp)"));
    expect(QStringLiteral("TF_Cek_Senet_Listeleme"),
           QStringLiteral("the account information window (accounts/forms/TF_Cari_Bilgi.cpp)"));
    expect(QStringLiteral("TF_Uretim_Fisi"), QStringLiteral("a short stock's production question (stock/forms/Register.cpp)"));
    expect(sunucuAraclariFormu(), QStringLiteral("the change of user while others work (app/OturumYenileme.cpp)"));

    QStringList missing;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!isFormRegistered(it.value()))
            missing << it.key();
    }
    EXPECT_TRUE(missing.isEmpty()) << "not registered in the program:\n  " << missing.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
