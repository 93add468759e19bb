// The account card's taxpayer query over the EDM service against the fake
// integrator: the mailbox the answer names reaches the card, a failing
// query or login leaves the card's fields as they were, and an integrator
// that is switched off is not asked at all.

#include "edocs/EdmTest.h"

#include "accounts/MukellefSorgulama.h"
#include "db/Dataset.h"
#include "edocs/EdmMukellefServisi.h"

#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FakeIntegrator;
using C = FakeIntegrator::Cevap;

namespace {

class TaxpayerQueryEdm : public darvo::test::EdmTest {
protected:
    void SetUp() override
    {
        EdmTest::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VERGINUMARASI, CARI_GONDERIM_PK_ADDRESS, "
                            "VERGI_DAIRESI_EMAIL, FATURA_GONDERI_TIPI) VALUES ('M1', 'Alıcı', ' 9876543210 ', 'eski', "
                            "'önceki', 1)"));
        MukellefSorgulama::setServisler(edocs::edmMukellefServisleri(m_veri.path()));
        kart.setDatabase(m_db);
        kart.setTable(QStringLiteral("CARI_BASLIK"));
        kart.open();
    }
    void TearDown() override
    {
        MukellefSorgulama::setServisler({});
        kart.close();
        kart.setDatabase(QSqlDatabase());
        EdmTest::TearDown();
    }
    QString alan(const char* f) const { return kart.value(QString::fromLatin1(f)).toString(); }
    QStringList istenenler() const
    {
        QStringList l;
        for (const auto& i : m_fake.istekler())
            l << i.eleman;
        return l;
    }
    Dataset kart;
};

TEST_F(TaxpayerQueryEdm, TheReceivingMailboxOfTheAnswerReachesTheCard)
{
    const darvo::MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, m_port);
    EXPECT_TRUE(s.sorgulandi);
    EXPECT_EQ(istenenler(), (QStringList{QStringLiteral("LoginRequest"), QStringLiteral("CheckUserRequest"),
                                         QStringLiteral("LogoutRequest")}));
    // Of the two mailboxes only the receiving one (PK) counts.
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
    EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), QStringLiteral("urn:mail:defaultpk@alici.com.tr\r"));
    EXPECT_EQ(kart.value(QStringLiteral("FATURA_GONDERI_TIPI")).toInt(), 2);
    EXPECT_TRUE(s.efaturaSecenekleri.isEmpty());
    EXPECT_TRUE(kart.isEditing()) << "the user saves the card";
    ASSERT_FALSE(m_port.mesajlar.isEmpty());
    EXPECT_TRUE(m_port.mesajlar.first().startsWith(QStringLiteral("Mükellef Sorgu EDM: Bu Cari \"E-FATURA\" mükellefidir.")))
        << m_port.mesajlar.join(QLatin1Char('\n')).toStdString();
    // The tax number was sent without its blanks.
    bool numara = false;
    for (const auto& i : m_fake.istekler())
        numara = numara || (i.eleman == QLatin1String("CheckUserRequest") && i.govde.contains("9876543210</"));
    EXPECT_TRUE(numara);
}

TEST_F(TaxpayerQueryEdm, AFailingQueryOrLoginLeavesTheFieldsAsTheyWere)
{
    struct Durum {
        const char* ad;
        const char* eleman;
        const char* mesajBasi;
    };
    const Durum durumlar[] = {
        {"query", "CheckUserRequest",
         "EDM Mükellef Sorgulama Hatası: Carinin Mükellef E-Fatura PK sorgulaması esnasında bir hatayla karşılaşıldı."},
        {"login", "LoginRequest", "E Fatura Servis Hatası: "},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_fake.sifirla();
        m_fake.cevapla(QString::fromLatin1(d.eleman), C{C::Bos500});
        m_port.mesajlar.clear();
        kart.refresh();
        MukellefSorgulama::sorgula(kart, m_db, m_port);
        ASSERT_FALSE(m_port.mesajlar.isEmpty());
        EXPECT_TRUE(m_port.mesajlar.first().startsWith(QString::fromUtf8(d.mesajBasi)))
            << m_port.mesajlar.first().toStdString();
        EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("eski"));
        EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), QStringLiteral("önceki"));
        EXPECT_EQ(kart.value(QStringLiteral("FATURA_GONDERI_TIPI")).toInt(), 1);
        if (kart.isEditing())
            kart.cancel();
    }
}

TEST_F(TaxpayerQueryEdm, AnIntegratorSwitchedOffIsNotAsked)
{
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FAALMI = 'Hayır' WHERE ENTEGRATOR_ADI = 'Edm'"));
    const darvo::MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, m_port);
    EXPECT_FALSE(s.sorgulandi);
    EXPECT_TRUE(m_fake.istekler().empty());
    ASSERT_EQ(m_port.mesajlar.size(), 1);
    EXPECT_TRUE(m_port.mesajlar.first().startsWith(QStringLiteral("Mükellef Sorgulama: E-belge entegratörü")));
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("eski"));
    EXPECT_FALSE(kart.isEditing());
}

} // namespace
