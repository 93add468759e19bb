// The integrator's service password: kept in the secret store, never in the
// settings row; read only to log in, by a user who may send e-documents; a
// password an earlier version left in the row moves out at the first such
// read; and it shows in no message, fault or log line.

#include "core/Rights.h"
#include "edocs/IntegratorPassword.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "EdmIstekDenetimi.h"
#include "GonderimTest.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSqlRecord>

namespace darvo::test {
namespace {

using namespace edocs;
using C = FakeIntegrator::Cevap;

QStringList* g_log = nullptr;
void logTopla(QtMsgType, const QMessageLogContext&, const QString& m)
{
    if (g_log)
        *g_log << m;
}

class IntegratorPasswordTest : public GonderimTest {
protected:
    void TearDown() override
    {
        setSilentRightsCheck({});
        GonderimTest::TearDown();
    }

    // Every value of the settings rows as text: what a table read, an
    // export or a copy of the database would give.
    QString tabloMetni() const
    {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT * FROM EFATURA_ARSIV_TANIMLAR"));
        QStringList degerler;
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                degerler << q.value(i).toString();
        }
        return degerler.join(QLatin1Char('|'));
    }
    QString sutunSifre() const
    {
        return scalar(QStringLiteral("SELECT SIFRE FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = 'Edm'")).toString();
    }
    // The PASSWORD of every login the fake received, in order.
    QStringList girisSifreleri() const
    {
        QStringList out;
        for (const FakeIntegrator::Istek& i : m_fake.istekler()) {
            if (i.eleman == QLatin1String("LoginRequest"))
                out << metin(istekElemani(i), QStringLiteral("PASSWORD"));
        }
        return out;
    }
    // Approves and sends a new invoice of its own number.
    bool gonder(QString& mesaj)
    {
        const qint64 f = fatura(1, 2026000000001 + m_gonderilen++);
        return gonderim()->TaslakOnaylaGonder(mesaj, f);
    }

    int m_gonderilen = 0;
};

TEST_F(IntegratorPasswordTest, TheSettingsSaveKeepsThePasswordOutOfTheRowAndTheSendLogsInWithIt)
{
    const QString yeni = QStringLiteral("Yeni-Parola-42#");
    EntegratorTanimlari tanimlar(m_db, m_port);
    tanimlar.open();
    ASSERT_TRUE(tanimlar.edmSatiri());
    tanimlar.kaydet(yeni);

    EXPECT_TRUE(sutunSifre().isEmpty());
    EXPECT_FALSE(tabloMetni().contains(yeni)) << tabloMetni().toStdString();
    EXPECT_EQ(keptPassword(), yeni);
    EXPECT_TRUE(tanimlar.passwordKept());

    // A save with nothing typed keeps the kept password.
    tanimlar.rows().edit();
    tanimlar.rows().setValue(QStringLiteral("FATURA_NOTU"), QStringLiteral("Başka not"));
    tanimlar.kaydet();
    EXPECT_EQ(keptPassword(), yeni);

    QString mesaj;
    ASSERT_TRUE(gonder(mesaj)) << mesaj.toStdString();
    EXPECT_EQ(girisSifreleri(), QStringList{yeni});
    EXPECT_FALSE(mesaj.contains(yeni));
}

TEST_F(IntegratorPasswordTest, TheSettingsWindowNeverHoldsThePassword)
{
    MessageRecorder mesajlar;
    setRightsCheck({});
    TF_Efatura_Arsiv_Tanimlar form(m_db);
    form.show();
    EXPECT_EQ(form.Edit_Sifre->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.Edit_Sifre->text().isEmpty());
    EXPECT_FALSE(form.Edit_Sifre->placeholderText().isEmpty()) << "a kept password is shown as kept";
    EXPECT_FALSE(form.Edit_Sifre->placeholderText().contains(kSifre));
    form.resize(1366, 768);
    saveShot(&form, QStringLiteral("edocs-settings-password-kept.png"));

    form.Edit_Sifre->setText(QStringLiteral("Pencereden-7"));
    form.Btn_Kaydet->click();
    EXPECT_TRUE(form.Edit_Sifre->text().isEmpty());
    EXPECT_EQ(keptPassword(), QStringLiteral("Pencereden-7"));
    EXPECT_TRUE(sutunSifre().isEmpty());
    EXPECT_FALSE(tabloMetni().contains(QStringLiteral("Pencereden-7")));
}

TEST_F(IntegratorPasswordTest, AClearPasswordFromBeforeMovesAtTheFirstAllowedRead)
{
    const QString eski = QStringLiteral("Eski-Parola-77");
    m_sifreler.secrets.clear();
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = ? WHERE ENTEGRATOR_ADI = 'Edm'"), {eski});

    // A user who may not send e-documents reads nothing and moves nothing.
    setSilentRightsCheck([](const QString&, QChar) { return false; });
    m_sifreler.reads = 0;
    QString mesaj;
    EXPECT_FALSE(gonder(mesaj));
    EXPECT_TRUE(mesaj.contains(QStringLiteral("yetkiniz"))) << mesaj.toStdString();
    EXPECT_EQ(m_sifreler.reads, 0);
    EXPECT_TRUE(girisSifreleri().isEmpty());
    EXPECT_EQ(sutunSifre(), eski);

    // No secret service: the password stays where it is rather than being
    // lost, and the send still logs in with it.
    setSilentRightsCheck([](const QString& kod, QChar harf) {
        return kod == QLatin1String("a052") && harf == hak::Degistir;
    });
    m_sifreler.available = false;
    ASSERT_TRUE(gonder(mesaj)) << mesaj.toStdString();
    EXPECT_EQ(sutunSifre(), eski);

    // With the store back, the first read moves it and empties the column.
    m_sifreler.available = true;
    ASSERT_TRUE(gonder(mesaj)) << mesaj.toStdString();
    EXPECT_TRUE(sutunSifre().isEmpty());
    EXPECT_FALSE(tabloMetni().contains(eski));
    EXPECT_EQ(keptPassword(), eski);
    ASSERT_TRUE(gonder(mesaj)) << mesaj.toStdString();
    EXPECT_EQ(girisSifreleri(), (QStringList{eski, eski, eski}));
}

TEST_F(IntegratorPasswordTest, WithoutAKeptPasswordNothingGoesOutAndTheMessageSaysWhere)
{
    m_sifreler.secrets.clear();
    QString mesaj;
    EXPECT_FALSE(gonder(mesaj));
    EXPECT_TRUE(mesaj.contains(QStringLiteral("E-Fatura Tanımları"))) << mesaj.toStdString();
    EXPECT_TRUE(girisSifreleri().isEmpty());
}

TEST_F(IntegratorPasswordTest, AFaultEchoingTheRequestShowsItsTextAndNoXml)
{
    // Services that repeat the refused request in the fault text, escaped
    // or as a CDATA block.
    const QString echo = QStringLiteral("<soapenv:Envelope><soapenv:Body><tns:LoginRequest><USER_NAME>") + kKullanici
        + QStringLiteral("</USER_NAME><PASSWORD>") + kSifre + QStringLiteral("</PASSWORD></tns:LoginRequest>"
                                                                              "</soapenv:Body></soapenv:Envelope>");
    struct Durum {
        QString ad;
        C cevap;
    };
    const QByteArray cdata = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                               "<soap:Body><soap:Fault><faultcode>soap:Client</faultcode><faultstring>"
                                               "Kullanıcı doğrulanamadı: <![CDATA[")
        + echo.toUtf8() + QByteArrayLiteral("]]> tekrar deneyin</faultstring></soap:Fault></soap:Body></soap:Envelope>");
    const std::vector<Durum> durumlar{
        {"escaped", C{C::Hata500, {}, 500, QStringLiteral("Kullanıcı doğrulanamadı: ") + echo + QStringLiteral(" tekrar deneyin"), 0}},
        {"cdata", C{C::Govde, cdata, 500, {}, 0}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        m_fake.cevapla(QStringLiteral("LoginRequest"), d.cevap);
        QString mesaj;
        EXPECT_FALSE(gonder(mesaj));
        EXPECT_TRUE(mesaj.contains(QStringLiteral("Kullanıcı doğrulanamadı:"))) << mesaj.toStdString();
        EXPECT_TRUE(mesaj.contains(QStringLiteral("tekrar deneyin"))) << mesaj.toStdString();
        EXPECT_FALSE(mesaj.contains(QLatin1Char('<'))) << mesaj.toStdString();
        EXPECT_FALSE(mesaj.contains(QStringLiteral("PASSWORD"))) << mesaj.toStdString();
        EXPECT_FALSE(mesaj.contains(kSifre)) << mesaj.toStdString();
    }
}

TEST_F(IntegratorPasswordTest, NoLogLineHoldsThePassword)
{
    QStringList log;
    g_log = &log;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler onceki = qInstallMessageHandler(logTopla);
    QString mesaj;
    {
        // A send, a fault repeating the request, and a move the store refuses.
        EXPECT_TRUE(gonder(mesaj)) << mesaj.toStdString();
        m_fake.cevapla(QStringLiteral("LoginRequest"),
                       C{C::Hata500, {}, 500, QStringLiteral("<PASSWORD>") + kSifre + QStringLiteral("</PASSWORD>"), 0});
        gonder(mesaj);
        m_fake.sifirla();
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET SIFRE = ? WHERE ENTEGRATOR_ADI = 'Edm'"), {kSifre});
        m_sifreler.available = false;
        gonder(mesaj);
    }
    qInstallMessageHandler(onceki);
    QLoggingCategory::setFilterRules(QString());
    g_log = nullptr;
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("secret store"))) << "the refused move is logged";
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(kSifre)) << l.toStdString();
    EXPECT_EQ(girisSifreleri().size(), 3);
}

} // namespace
} // namespace darvo::test
