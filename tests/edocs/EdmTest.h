#pragma once
// A firm database whose "Edm" row points at the fake integrator on
// loopback, a data folder of its own, a user port that records every
// message, and the service password in a secret store of the test's own
// (never in the row): the fixture of the port and session tests.

#include "core/UserPort.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/TEFaturaEDM.h"
#include "core/SecretStore.h"
#include "support/FakeIntegrator.h"
#include "support/FakeSecretStore.h"
#include "support/FirmTest.h"

#include <QTemporaryDir>

namespace darvo::test {

class KayitliPort : public UserPort {
public:
    QStringList mesajlar; // "title: text"
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override { mesajlar << title + QStringLiteral(": ") + text; }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

class EdmTest : public FirmTest {
protected:
    static inline const QString kKullanici = QStringLiteral("servis.kullanici");
    static inline const QString kSifre = QStringLiteral("Gizli-Sifre-9x7!");
    // The session id of the recorded LoginResponse.
    static inline const QString kOturum = QStringLiteral("SES-7f3a9c21-oturum");
    // The firm's institution code: the secret store's account of its password.
    static inline const QString kKurumKodu = QStringLiteral("2603101230");

    void SetUp() override
    {
        FirmTest::SetUp();
        ASSERT_TRUE(m_veri.isValid());
        exec(QStringLiteral("UPDATE FIRMA SET KURUMKODU = ?"), {kKurumKodu.toLongLong()});
        edmSatiriEkle(m_fake.adres());
    }

    void edmSatiriEkle(const QString& adres, int cevapSaniye = 5)
    {
        exec(QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, WEB_PORTAL_ADRESI, "
                            "KULLANICI_ADI, SOAP_BAGLANTI_SURESI, SOAP_CEVAP_SURESI) VALUES (?, ?, ?, ?, 5, ?)"),
             {QStringLiteral("Edm"), QStringLiteral("Evet"), adres, kKullanici, cevapSaniye});
        m_sifreler.secrets.insert({eDocumentIntegratorPasswordService(), kKurumKodu}, kSifre);
    }
    // The password kept for the firm, if any.
    std::optional<QString> keptPassword() const
    {
        const auto it = m_sifreler.secrets.constFind({eDocumentIntegratorPasswordService(), kKurumKodu});
        return it == m_sifreler.secrets.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void adresAyarla(const QString& adres)
    {
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI = ? WHERE ENTEGRATOR_ADI = 'Edm'"),
             {adres});
    }

    std::unique_ptr<edocs::TEFaturaEDM> oturum()
    {
        return std::make_unique<edocs::TEFaturaEDM>(m_db, m_port, m_veri.path());
    }
    // A session logged in through the fake.
    std::unique_ptr<edocs::TEFaturaEDM> girisliOturum()
    {
        auto s = oturum();
        QString hata;
        EXPECT_TRUE(s->EDMLogin(kKullanici, kSifre, hata)) << hata.toStdString();
        return s;
    }

    FakeSecretStore m_sifreler;
    FakeIntegrator m_fake{QStringLiteral(DARVO_TEST_DATA_DIR "/edm")};
    QTemporaryDir m_veri;
    KayitliPort m_port;
};

} // namespace darvo::test
