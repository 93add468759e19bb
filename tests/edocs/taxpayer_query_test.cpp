// The account card's taxpayer query over the EDM services against two fake
// integrators (the e-invoice and the e-dispatch address): the mailboxes the
// answers name reach the card, one alias into its field and several offered
// to choose from, a failing query or login leaves the card's fields as they
// were, and an integrator that is switched off is not asked at all.

#include "edocs/EdmTest.h"

#include "accounts/MukellefSorgulama.h"
#include "db/Dataset.h"
#include "edocs/EdmMukellefServisi.h"

#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FakeIntegrator;
using C = FakeIntegrator::Cevap;

namespace {

// A CheckUser answer with one USER per (alias, unit).
QByteArray irsMukellefCevabi(const QList<std::pair<QString, QString>>& etiketler)
{
    // Builds the body by plain concatenation, so aliases and units must not contain characters
    // that XML reserves, such as & or <. The IDENTIFIER is fixed to the tax number of the card in
    // SetUp. An empty list gives a response with no USER in it.
    QByteArray govde = "<ns2:CheckUserResponse xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\">";
    for (const auto& [etiket, birim] : etiketler)
        govde += "<USER><IDENTIFIER>9876543210</IDENTIFIER><ALIAS>" + etiket.toUtf8()
            + "</ALIAS><TYPE>OZEL</TYPE><UNIT>" + birim.toUtf8() + "</UNIT></USER>";
    return FakeIntegrator::zarf(govde + "</ns2:CheckUserResponse>");
}

// Fixture that runs the real query with each service pointed at its own fake: m_fake, inherited,
// answers for e-invoice and m_irsFake for e-dispatch. Separate request lists let a test tell which
// address was asked.
class TaxpayerQueryEdm : public darvo::test::EdmTest {
protected:
    void SetUp() override
    {
        // The base goes first because m_db and m_veri, used below, are inherited from it.
        EdmTest::SetUp();
        // The old values differ from everything the fakes answer, so an overwritten field can be
        // told from an untouched one. The tax number is stored with a blank on either side on
        // purpose; the requests must carry it trimmed.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VERGINUMARASI, CARI_GONDERIM_PK_ADDRESS, "
                            "CARI_IRSALIYE_PK_ADDRESS, VERGI_DAIRESI_EMAIL, FATURA_GONDERI_TIPI) VALUES ('M1', "
                            "'Alıcı', ' 9876543210 ', 'eski', 'eski irsaliye', 'önceki', 1)"));
        // This is an UPDATE, so the Edm row has to exist by now; with no matching row the
        // e-dispatch address would not lead to m_irsFake.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = ? "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"),
             {m_irsFake.adres()});
        const QString pk = QStringLiteral("urn:mail:irsaliyepk@alici.com.tr");
        const QString gb = QStringLiteral("urn:mail:irsaliyegb@alici.com.tr");
        // Default e-dispatch answer: one receiving (PK) and one sending (GB) mailbox. A test that
        // needs other aliases sets its own answer before it queries.
        m_irsFake.cevapla(QStringLiteral("CheckUserRequest"),
                          C{C::Govde, irsMukellefCevabi({{pk, QStringLiteral("PK")}, {gb, QStringLiteral("GB")}}),
                            200});
        MukellefSorgulama::setServisler(edocs::edmMukellefServisleri(m_veri.path()));
        // The card opens after the INSERT so that it stands on row M1, the only customer this
        // fixture adds.
        kart.setDatabase(m_db);
        kart.setTable(QStringLiteral("CARI_BASLIK"));
        kart.open();
    }
    void TearDown() override
    {
        // The services are set through a static call and outlive the fixture object, so they are
        // emptied here to keep them out of later tests. The card then closes and gives up its
        // QSqlDatabase copy before the base tears down, so that it holds no handle to the
        // connection at that point.
        MukellefSorgulama::setServisler({});
        kart.close();
        kart.setDatabase(QSqlDatabase());
        EdmTest::TearDown();
    }
    // Reads the dataset and not the table, so it also sees values the query has put into the card
    // that nobody has saved yet.
    QString alan(const char* f) const { return kart.value(QString::fromLatin1(f)).toString(); }
    // Names the requests in the order the fake recorded them. The list covers all its recorded
    // requests, so a test that queries more than once cuts off the earlier part.
    static QStringList istenenler(const FakeIntegrator& f)
    {
        QStringList l;
        for (const auto& i : f.istekler())
            l << i.eleman;
        return l;
    }
    QStringList istenenler() const { return istenenler(m_fake); }
    Dataset kart;
    // The e-dispatch service's address.
    FakeIntegrator m_irsFake{QStringLiteral(DARVO_TEST_DATA_DIR "/edm")};
};

TEST_F(TaxpayerQueryEdm, TheReceivingMailboxOfTheAnswerReachesTheCard)
{
    const darvo::MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, m_port);
    EXPECT_TRUE(s.sorgulandi);
    // One session: a login, a single query and a logout, with nothing repeated.
    EXPECT_EQ(istenenler(), (QStringList{QStringLiteral("LoginRequest"), QStringLiteral("CheckUserRequest"),
                                         QStringLiteral("LogoutRequest")}));
    // Of the two mailboxes only the receiving one (PK) counts.
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
    // This field collects the receiving aliases of both services, e-invoice first, and each one
    // ends in a carriage return, the last included. The two address fields hold their alias bare.
    EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"),
              QStringLiteral("urn:mail:defaultpk@alici.com.tr\rurn:mail:irsaliyepk@alici.com.tr\r"));
    EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), QStringLiteral("urn:mail:irsaliyepk@alici.com.tr"));
    // The row started with 1, so 2 can only come from the query.
    EXPECT_EQ(kart.value(QStringLiteral("FATURA_GONDERI_TIPI")).toInt(), 2);
    EXPECT_TRUE(s.efaturaSecenekleri.isEmpty());
    EXPECT_TRUE(kart.isEditing()) << "the user saves the card";
    ASSERT_FALSE(m_port.mesajlar.isEmpty());
    EXPECT_TRUE(m_port.mesajlar.first().startsWith(QStringLiteral("Mükellef Sorgu EDM: Bu Cari \"E-FATURA\" mükellefidir.")))
        << m_port.mesajlar.join(QLatin1Char('\n')).toStdString();
    // The tax number was sent without its blanks.
    bool numara = false;
    // The closing tag's "</" is part of the search text: a blank left behind the number would
    // stand between the 0 and the tag and the match would fail.
    for (const auto& i : m_fake.istekler())
        numara = numara || (i.eleman == QLatin1String("CheckUserRequest") && i.govde.contains("9876543210</"));
    EXPECT_TRUE(numara);
}

TEST_F(TaxpayerQueryEdm, AFailingQueryOrLoginLeavesTheFieldsAsTheyWere)
{
    // eleman is the request that fails at both addresses; mesajBasi is how the first message must
    // begin.
    struct Vaka {
        const char* ad;
        const char* eleman;
        const char* mesajBasi;
    };
    const Vaka durumlar[] = {
        {"query", "CheckUserRequest",
         "EDM Mükellef Sorgulama Hatası: Carinin Mükellef E-Fatura PK sorgulaması esnasında bir hatayla karşılaşıldı."},
        {"login", "LoginRequest", "E Fatura Servis Hatası: "},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_fake.sifirla();
        m_fake.cevapla(QString::fromLatin1(d.eleman), C{C::Bos500});
        m_irsFake.cevapla(QString::fromLatin1(d.eleman), C{C::Bos500});
        m_port.mesajlar.clear();
        // Nothing is saved in this test, so the table still holds the old values and each case
        // starts from them.
        kart.refresh();
        MukellefSorgulama::sorgula(kart, m_db, m_port);
        ASSERT_FALSE(m_port.mesajlar.isEmpty());
        EXPECT_TRUE(m_port.mesajlar.first().startsWith(QString::fromUtf8(d.mesajBasi)))
            << m_port.mesajlar.first().toStdString();
        EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("eski"));
        EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), QStringLiteral("önceki"));
        EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), QStringLiteral("eski irsaliye"));
        EXPECT_EQ(kart.value(QStringLiteral("FATURA_GONDERI_TIPI")).toInt(), 1);
        // The test leaves open whether a failure puts the card into editing; if it did, the edit
        // is dropped before the next case refreshes.
        if (kart.isEditing())
            kart.cancel();
    }
}

TEST_F(TaxpayerQueryEdm, AnIntegratorSwitchedOffIsNotAsked)
{
    // Only the switch changes. The addresses still lead to the fakes, so the empty request lists
    // below show that not even a login was tried.
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FAALMI = 'Hayır' WHERE ENTEGRATOR_ADI = 'Edm'"));
    const darvo::MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, m_port);
    EXPECT_FALSE(s.sorgulandi);
    EXPECT_TRUE(m_fake.istekler().empty());
    EXPECT_TRUE(m_irsFake.istekler().empty());
    ASSERT_EQ(m_port.mesajlar.size(), 1);
    EXPECT_TRUE(m_port.mesajlar.first().startsWith(QStringLiteral("Mükellef Sorgulama: E-belge entegratörü")));
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("eski"));
    // A card left out of editing has nothing for the user to save.
    EXPECT_FALSE(kart.isEditing());
}

TEST_F(TaxpayerQueryEdm, TheDispatchMailboxesReachTheCardOneIntoItsFieldSeveralToChooseFrom)
{
    const QString pk1 = QStringLiteral("urn:mail:irsaliyepk@alici.com.tr");
    const QString pk2 = QStringLiteral("urn:mail:depo@alici.com.tr");
    const QString gb = QStringLiteral("urn:mail:irsaliyegb@alici.com.tr");
    struct Vaka {
        const char* ad;
        QList<std::pair<QString, QString>> etiketler;
        QString alan;         // CARI_IRSALIYE_PK_ADDRESS afterwards
        QStringList secenek;  // offered to choose from
    };
    // The first case lists the GB alias ahead of the PK one, so taking the first alias of the
    // answer would fail. The second puts GB between two PK aliases: the field keeps its old value
    // and both are offered in the order of the answer.
    const Vaka durumlar[] = {
        {"one receiving alias", {{gb, QStringLiteral("GB")}, {pk1, QStringLiteral("PK")}}, pk1, {}},
        {"two receiving aliases",
         {{pk1, QStringLiteral("PK")}, {gb, QStringLiteral("GB")}, {pk2, QStringLiteral("PK")}},
         QStringLiteral("eski irsaliye"),
         {pk1, pk2}},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_irsFake.cevapla(QStringLiteral("CheckUserRequest"), C{C::Govde, irsMukellefCevabi(d.etiketler), 200});
        // m_irsFake is not reset between the cases, so its list grows. The first case starts at 0
        // and the second at 3, after one login, query and logout; once + 1 is therefore this
        // case's CheckUserRequest.
        const size_t once = m_irsFake.istekler().size();
        m_port.mesajlar.clear();
        kart.refresh();
        const darvo::MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, m_port);
        ASSERT_TRUE(s.sorgulandi);
        EXPECT_EQ(istenenler(m_irsFake).mid(int(once)),
                  (QStringList{QStringLiteral("LoginRequest"), QStringLiteral("CheckUserRequest"),
                               QStringLiteral("LogoutRequest")}));
        EXPECT_TRUE(m_irsFake.istekler()[once + 1].govde.contains("<IDENTIFIER>9876543210</IDENTIFIER>"));
        EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), d.alan);
        EXPECT_EQ(s.eirsaliyeSecenekleri, d.secenek);
        // The e-invoice field comes from the e-invoice service alone.
        EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn:mail:defaultpk@alici.com.tr"));
        // Receiving aliases are listed here even when none was chosen for the field: the second
        // case expects defaultpk, irsaliyepk and depo, each followed by a carriage return.
        QString posta = QStringLiteral("urn:mail:defaultpk@alici.com.tr\r");
        for (const auto& [etiket, birim] : d.etiketler)
            if (birim == QLatin1String("PK"))
                posta += etiket + QLatin1Char('\r');
        EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), posta);
        EXPECT_TRUE(kart.isEditing());
        for (const QString& m : m_port.mesajlar)
            EXPECT_FALSE(m.contains(QStringLiteral("İrsaliye Servis Hatası"))) << m.toStdString();
        // Without this the first case's alias would remain as an unsaved edit, while the second
        // case expects to find "eski irsaliye" untouched.
        kart.cancel();
    }
}

} // namespace
