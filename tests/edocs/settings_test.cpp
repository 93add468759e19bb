// The e-document settings and their list editors on a real firm database:
// the integrator switch, rights, the save that re-arms the sending timer,
// two editors adding at once, and the settings window itself.

#include "core/Rights.h"
#include "core/Hooks.h"
#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/EBelgeKodListesi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/IntegratorPassword.h"
#include "core/ErrorTranslation.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/forms/TF_EFatura_Cikis_Sekli.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "edocs/forms/TFrm_EDMFaturaNumarasiBulma.h"
#include "support/FakeSecretStore.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;

namespace {

// Rights as the test says; every question and message recorded.
class ScriptedPort : public UserPort {
public:
    QStringList reddedilen; // "s004D": refused
    // Holds granted and refused requests alike, in the order they were made, so a test can prove
    // that a right was asked for at all.
    QStringList sorulan;
    QStringList mesajlar;
    std::optional<QString> cevap;
    bool allowed(const QString& code, QChar letter) override
    {
        // Recorded before the decision, so a refusal leaves its trace too: code "s004" with letter
        // 'D' is noted and looked up as "s004D".
        sorulan << code + letter;
        return !reddedilen.contains(code + letter);
    }
    void warn(const QString& title, const QString& text) override { mesajlar << title + QStringLiteral(": ") + text; }
    // Questions are answered yes, so a confirmation does not stop a deletion under test; a refused
    // right has to do that.
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return cevap; }
    void focus(const QString&) override {}
};

class EBelgeTanimTest : public darvo::test::FirmTest {
protected:
    void TearDown() override
    {
        // Tests hand in lambdas that hold their local variables by reference. Those variables are
        // gone once the test body has returned, so the hook is emptied here before anything else
        // can call it.
        Hooks::provide<edocs::OtomatikGonderimKurucu>({});
        FirmTest::TearDown();
    }
    std::vector<std::string> satirlar()
    {
        return rows("SELECT INDEXNO, ENTEGRATOR_ADI, FAALMI FROM EFATURA_ARSIV_TANIMLAR ORDER BY INDEXNO");
    }
};


// Walks one table through the whole life of the switch: empty, Edm made, Tessal made, back to Edm,
// none active. After each switch exactly one row says "Evet", and a row that exists is reused
// instead of being added again.
TEST_F(EBelgeTanimTest, TheIntegratorSwitchKeepsOneRowActive)
{
    ScriptedPort port;
    EntegratorTanimlari t(m_db, port);
    t.open();
    EXPECT_TRUE(t.rows().isEmpty());
    EXPECT_TRUE(t.edmGrubuGorunur());
    EXPECT_FALSE(t.tessalSecimiGorunur());

    // No "Edm" row: one is made, active, and shown.
    t.entegratorDegistir(kEdm);
    EXPECT_EQ(satirlar(), std::vector<std::string>{"1|Edm|Evet"});
    EXPECT_EQ(t.rows().text(QStringLiteral("ENTEGRATOR_ADI")), kEdm);
    EXPECT_EQ(rows("SELECT GONDERICI_BIRIM_ETIKETI, POSTA_KUTUSU_ETIKETI, KULLANICI_ADI FROM EFATURA_ARSIV_TANIMLAR"),
              std::vector<std::string>{"--|--|kullanici@ornek.com.tr"});

    // Switching off: the shown row goes inactive, "Tessal" is made active and shown.
    t.entegratorDegistir(kTessal);
    EXPECT_EQ(satirlar(), (std::vector<std::string>{"1|Edm|Hayır", "2|Tessal|Evet"}));
    EXPECT_EQ(t.rows().text(QStringLiteral("ENTEGRATOR_ADI")), kTessal);
    EXPECT_FALSE(t.edmGrubuGorunur());
    EXPECT_TRUE(t.tessalSecimiGorunur());

    // And back: no third row.
    t.entegratorDegistir(kEdm);
    EXPECT_EQ(satirlar(), (std::vector<std::string>{"1|Edm|Evet", "2|Tessal|Hayır"}));

    // Opening shows the active row; with none active, the last row.
    t.faalAyarla(kHayir);
    // The shown Edm row has just been made inactive, so both rows now say "Hayır" and open() falls
    // back on the last one, Tessal with INDEXNO 2. A second object is used so that the choice
    // comes from the table and not from what t had on view.
    EntegratorTanimlari yeniden(m_db, port);
    yeniden.open();
    EXPECT_EQ(yeniden.rows().text(QStringLiteral("ENTEGRATOR_ADI")), kTessal);
    // Written past the object, so the second open() must read the table again; it now picks row 1
    // because it is active, though row 2 is still the last.
    exec("UPDATE EFATURA_ARSIV_TANIMLAR SET FAALMI = 'Evet' WHERE INDEXNO = 1");
    yeniden.open();
    EXPECT_EQ(yeniden.rows().text(QStringLiteral("ENTEGRATOR_ADI")), kEdm);
}

TEST_F(EBelgeTanimTest, RightsS004GuardEveryChange)
{
    // The letter tells the kind of change: E for adding, D for changing, S for deleting. Asking
    // for an integrator takes E when its row has yet to be made and D when the row is there, so
    // the same method appears twice.
    const struct {
        const char* ad;
        const char* reddedilen;
        std::function<void(EntegratorTanimlari&)> eylem;
    } durumlar[] = {
        {"adding an integrator", "s004E", [](EntegratorTanimlari& t) { t.entegratorDegistir(kTessal); }},
        {"switching to one that exists", "s004D",
         [](EntegratorTanimlari& t) { t.entegratorDegistir(kEdm); }},
        {"setting FAALMI", "s004D", [](EntegratorTanimlari& t) { t.faalAyarla(kHayir); }},
        {"saving", "s004D", [](EntegratorTanimlari& t) { t.kaydet(); }},
        {"deleting", "s004S", [](EntegratorTanimlari& t) { t.rows().remove(); }},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        exec("DELETE FROM EFATURA_ARSIV_TANIMLAR");
        exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (INDEXNO, ENTEGRATOR_ADI, FAALMI) VALUES (1, 'Edm', 'Evet')");
        const auto once = satirlar();
        ScriptedPort port;
        port.reddedilen << QString::fromLatin1(c.reddedilen);
        EntegratorTanimlari t(m_db, port);
        t.open();
        // -1 means the hook was not called. 0 would not do as the mark, since a save with sending
        // switched off passes 0.
        int kurulan = -1;
        Hooks::provide<edocs::OtomatikGonderimKurucu>([&kurulan](int ms) { kurulan = ms; });
        EXPECT_THROW(c.eylem(t), SilentAbort);
        EXPECT_TRUE(port.sorulan.contains(QString::fromLatin1(c.reddedilen)));
        EXPECT_EQ(satirlar(), once);
        EXPECT_EQ(kurulan, -1) << "a refused save arms nothing";
        EXPECT_TRUE(port.mesajlar.isEmpty());
    }
}

TEST_F(EBelgeTanimTest, SavingTellsWhatItMustAndReArmsTheTimer)
{
    exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Edm', 'Evet')");
    exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Tessal', 'Hayır')");
    const QString bilgi = QStringLiteral("Bilgi Notu: Seçili entegratrönüzü Faal yapmadığınız için e-fatura kesemeyeceksiniz.");
    const QString basarili = QStringLiteral("Kayıt Bilgisi: Kayıt başarılı");
    const struct {
        const char* ad;
        const char* satir;
        const char* faal;
        int otomatik;
        int aralik;
        QStringList mesajlar;
        // Milliseconds handed to the hook: switch 1 with interval 60 gives 60 * 1000 = 60000,
        // while a switch of 0 or an interval of 0 gives 0, which stands for stopping the timer.
        int kurulan;
    } durumlar[] = {
        {"Edm inactive warns", "Edm", "Hayır", 0, 0, {bilgi, basarili}, 0},
        {"Tessal inactive does not", "Tessal", "Hayır", 0, 0, {basarili}, 0},
        {"sending every 60 seconds", "Edm", "Evet", 1, 60, {basarili}, 60000},
        {"sending switched off stops the timer", "Edm", "Evet", 0, 60, {basarili}, 0},
        {"an interval of 0 stops it", "Edm", "Evet", 1, 0, {basarili}, 0},
    };
    // The cases work on the same two rows one after another; each sets FAALMI, the switch and the
    // interval itself, so it does not lean on what the case before left.
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        ScriptedPort port;
        EntegratorTanimlari t(m_db, port);
        t.open();
        // open() alone would not do: after the second case both rows are inactive, so it shows the
        // last one, Tessal, while the third case needs Edm.
        ASSERT_TRUE(t.rows().locate(QStringLiteral("ENTEGRATOR_ADI"), QString::fromUtf8(c.satir)));
        int kurulan = -1;
        Hooks::provide<edocs::OtomatikGonderimKurucu>([&kurulan](int ms) { kurulan = ms; });
        t.rows().edit();
        t.rows().setValue(QStringLiteral("FAALMI"), QString::fromUtf8(c.faal));
        t.rows().setValue(QStringLiteral("OTOMATIK_GONDER"), c.otomatik);
        t.rows().setValue(QStringLiteral("GONDERIM_ARALIGI"), c.aralik);
        t.kaydet();
        // The comparison covers order as well: the note about the inactive integrator comes before
        // the message of success, and the save is carried out in spite of the note.
        EXPECT_EQ(port.mesajlar, c.mesajlar);
        EXPECT_EQ(kurulan, c.kurulan);
        EXPECT_FALSE(t.rows().isEditing());
        EXPECT_EQ(scalar(QStringLiteral("SELECT FAALMI FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?"),
                         {QString::fromUtf8(c.satir)})
                      .toString(),
                  QString::fromUtf8(c.faal));
    }
}

// The integrator's password travels in the login's body: an address that
// is not https (plain http, to another host or to this machine) or names no
// host is refused when the settings are saved, and by the database to any
// other writer; an https address and none are kept.
TEST_F(EBelgeTanimTest, AnIntegratorAddressInClearIsNeverSaved)
{
    exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Edm', 'Evet')");
    const struct {
        const char* adres;
        bool kabul;
    } adresler[] = {
        {"http://efatura.ornek.com.tr/EFaturaEDM", false},
        {"http://127.0.0.1:8080/efatura", false},
        {"HTTP://localhost/efatura", false},
        {"ftp://efatura.ornek.com.tr/", false},
        {"efatura.ornek.com.tr/EFaturaEDM", false},
        {"https://", false},
        {"https://efatura.ornek.com.tr/EFaturaEDM", true},
        {"", true},
    };
    for (const char* sutun : {"WEB_PORTAL_ADRESI", "WEB_PORTAL_ADRESI_IRSALIYE"}) {
        for (const auto& a : adresler) {
            SCOPED_TRACE(std::string(sutun) + " " + a.adres);
            const QString adres = QString::fromLatin1(a.adres);
            exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI = NULL, "
                                "WEB_PORTAL_ADRESI_IRSALIYE = NULL"));
            ScriptedPort port;
            EntegratorTanimlari t(m_db, port);
            t.open();
            t.rows().edit();
            t.rows().setValue(QString::fromLatin1(sutun), adres);
            if (a.kabul) {
                t.kaydet();
                EXPECT_FALSE(t.rows().isEditing());
            } else {
                EXPECT_THROW(t.kaydet(), SilentAbort);
                ASSERT_EQ(port.mesajlar.size(), 1);
                EXPECT_TRUE(port.mesajlar[0].contains(QStringLiteral("https://"))) << port.mesajlar[0].toStdString();
                t.rows().cancel();
            }
            // COALESCE makes NULL read as empty text. A refused address must leave the column
            // NULL, and an accepted empty one may be stored either way, so both compare equal to
            // an empty string.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM EFATURA_ARSIV_TANIMLAR").arg(QLatin1String(sutun)))
                          .toString(),
                      a.kabul ? adres : QString());
            // Another writer meets the database's refusal.
            QString hata;
            try {
                // Goes round the settings object with the same address, so here the rule has to be
                // kept by the database itself.
                run(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET %1 = ?").arg(QLatin1String(sutun)), {adres});
            } catch (const DatabaseError& e) {
                hata = databaseExceptionText(e);
            }
            EXPECT_EQ(hata, a.kabul ? QString() : QStringLiteral("Entegratör Servis Adresi https:// İle Başlamalı !"));
        }
    }
}

TEST_F(EBelgeTanimTest, TwoEditorsAddingAtOnceGetTheirOwnKeys)
{
    for (const auto& tanim : {EBelgeKodListesi::cikisSekilleri(), EBelgeKodListesi::senaryolar()}) {
        SCOPED_TRACE(tanim.tablo.toStdString());
        ScriptedPort pa;
        ScriptedPort pb;
        EBelgeKodListesi a(m_db, pa, tanim);
        EBelgeKodListesi b(m_db, pb, tanim);
        a.open();
        b.open();
        pa.cevap = QStringLiteral("Birinci");
        pb.cevap = QStringLiteral("İkinci");
        // yeniKayit() takes the key at once, not when the row is posted: a gets 1 and b gets 2
        // while neither row is stored.
        ASSERT_TRUE(a.yeniKayit());
        ASSERT_TRUE(b.yeniKayit());
        // b posts first on purpose. Were the key worked out on posting, as the highest stored key
        // plus one, "İkinci" would get 1.
        b.rows().post();
        a.rows().post();
        EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO, %1 FROM %2 ORDER BY INDEXNO").arg(tanim.alan, tanim.tablo)),
                  (std::vector<std::string>{"1|Birinci", "2|İkinci"}));
        // A cancelled row uses its key up; a cancelled prompt starts none.
        ASSERT_TRUE(a.yeniKayit());
        a.rows().cancel();
        // An empty answer is a cancelled prompt: no row is begun and no key is taken.
        pa.cevap.reset();
        EXPECT_FALSE(a.yeniKayit());
        pa.cevap = QStringLiteral("Üçüncü");
        ASSERT_TRUE(a.yeniKayit());
        a.rows().post();
        // Key 3 went to the cancelled row and the cancelled prompt took none, so "Üçüncü" has 4.
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(INDEXNO) FROM %1").arg(tanim.tablo)).toInt(), 4);
        // Rights a201.
        pa.reddedilen = {QStringLiteral("a201E"), QStringLiteral("a201S")};
        EXPECT_THROW(a.yeniKayit(), SilentAbort);
        EXPECT_THROW(a.kayitSil(), SilentAbort);
        // Both refusals left the table alone: keys 1, 2 and 4 are three rows. The permitted
        // deletion then leaves two.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tanim.tablo)).toInt(), 3);
        pa.reddedilen.clear();
        EXPECT_TRUE(a.kayitSil());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tanim.tablo)).toInt(), 2);
    }
}

TEST_F(EBelgeTanimTest, TheSettingsWindow)
{
    darvo::test::MessageRecorder mesajlar;
    darvo::test::FakeSecretStore sifreler;
    setRightsCheck({});
    exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI, KULLANICI_ADI, SIFRE, OTOMATIK_GONDER, "
         "GONDERIM_ARALIGI, WEB_PORTAL_ADRESI, STOKADI) "
         "VALUES ('Edm', 'Evet', 'servis@firma.com.tr', 'gizli-parola', 1, 60, 'https://portal.example/efatura', 1)");
    QTimer zamanlayici;
    // Plays the main window's part. Zero must become stop(), because a QTimer started with 0 is
    // active and fires on each pass of the event loop.
    Hooks::provide<edocs::OtomatikGonderimKurucu>([&zamanlayici](int ms) {
        if (ms > 0)
            zamanlayici.start(ms);
        else
            zamanlayici.stop();
    });
    TF_Efatura_Arsiv_Tanimlar form(m_db);
    // isVisible() is true for a child only while its window is shown, so the checks on the groups
    // below need this first.
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("E-Fatura Arşiv Tanımlar"));
    // The password an earlier version left in the row is not read into the
    // window; the first save moves it into the secret store.
    EXPECT_EQ(form.Edit_Sifre->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.Edit_Sifre->text().isEmpty());
    EXPECT_EQ(form.Edit_EntegratorAdi->text(), kEdm);
    EXPECT_TRUE(form.GroupBox_EDM->isVisible());
    EXPECT_FALSE(form.DBRadioGroup_Tessal->isVisible());
    EXPECT_TRUE(form.Btn_KontorSorgu->isEnabled());
    EXPECT_FALSE(form.Btn_FaturaCiktiSekli->isVisible());
    EXPECT_EQ(form.Edit_KontorSayisi->text(), QStringLiteral("???"));
    darvo::test::saveShot(&form, QStringLiteral("edocs-settings.png"));

    // Save: the timer runs every 60 seconds at once; switched off, it stops at once.
    form.Btn_Kaydet->click();
    EXPECT_TRUE(zamanlayici.isActive());
    EXPECT_EQ(zamanlayici.interval(), 60000);
    form.Chk_OtomatikGonder->click();
    form.Btn_Kaydet->click();
    EXPECT_FALSE(zamanlayici.isActive());
    EXPECT_EQ(scalar("SELECT OTOMATIK_GONDER FROM EFATURA_ARSIV_TANIMLAR").toInt(), 0);
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Information).count(QStringLiteral("Kayıt başarılı")), 2);
    EXPECT_TRUE(scalar("SELECT SIFRE FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = 'Edm'").toString().isEmpty());
    // The entry is found by service and by an account made for this database; the value must be
    // the whole password, since the row no longer has it.
    EXPECT_EQ(sifreler.secrets.value({eDocumentIntegratorPasswordService(), integratorPasswordAccount(m_db)}),
              QStringLiteral("gizli-parola"));
    EXPECT_FALSE(form.Edit_Sifre->placeholderText().isEmpty());

    // Switching e-invoicing off shows the "Tessal" row and its choice.
    form.mn_TessalClick();
    EXPECT_EQ(form.Edit_EntegratorAdi->text(), kTessal);
    EXPECT_FALSE(form.GroupBox_EDM->isVisible());
    EXPECT_TRUE(form.DBRadioGroup_Tessal->isVisible());
    EXPECT_EQ(rows("SELECT ENTEGRATOR_ADI, FAALMI FROM EFATURA_ARSIV_TANIMLAR ORDER BY INDEXNO"),
              (std::vector<std::string>{"Edm|Hayır", "Tessal|Evet"}));
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EBelgeTanimTest, TheNumberFinderWindowShowsWhatItFinds)
{
    TFrm_EDMFaturaNumarasiBulma bulucu;
    EXPECT_FALSE(bulucu.BtnBaslat->isEnabled()) << "no integrator session to ask yet";
    // The three parts form one number: series EFA, year 2026 and the sequence padded to nine
    // digits, so 7 gives EFA2026000000007.
    bulucu.EditSeri->setText(QStringLiteral("EFA"));
    bulucu.EditYil->setText(QStringLiteral("2026"));
    bulucu.EditSira->setText(QStringLiteral("7"));
    bulucu.EditSormaSayisi->setText(QStringLiteral("5"));
    // Takes the last nine digits as the sequence: up to 4 is taken, 5 and above is free. Going
    // down from 7 the answers are free for 7, 6 and 5 and taken for 4, so 5 is the lowest free
    // number, found with 4 questions out of the 5 allowed.
    bulucu.setSoru([](const QString& no) {
        return NumaraCevabi{no.right(9).toInt() <= 4 ? NumaraCevabi::Alinmis : NumaraCevabi::Musait, {}};
    });
    ASSERT_TRUE(bulucu.BtnBaslat->isEnabled());
    bulucu.BtnBaslat->click();
    EXPECT_EQ(bulucu.LabelBaslangic->text(), QStringLiteral("EFA2026000000007"));
    EXPECT_EQ(bulucu.LabelBitis->text(), QStringLiteral("EFA2026000000005"));
    EXPECT_TRUE(bulucu.Memo1->toPlainText().contains(
        QStringLiteral("Müsait Fatura numarası : EFA2026000000005.  4 denemede bulundu")));
}

TEST_F(EBelgeTanimTest, TheListEditorWindows)
{
    darvo::test::MessageRecorder mesajlar;
    setRightsCheck({});
    exec("INSERT INTO EFATURA_SENARYO (SENARYO_ADI) VALUES ('TEMELFATURA')");
    exec("INSERT INTO EFATURA_SENARYO (SENARYO_ADI) VALUES ('TICARIFATURA')");
    auto* senaryo = new TF_Efatura_Senaryo(m_db);
    auto* cikis = new TF_EFatura_Cikis_Sekli(m_db);
    EXPECT_EQ(senaryo->windowTitle(), QStringLiteral("Fatura Çıktı Şekilleri"));
    EXPECT_EQ(cikis->windowTitle(), QStringLiteral("Fatura Çıktı Şekilleri"));
    EXPECT_TRUE(senaryo->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(senaryo->Grid->model()->rowCount(), 2);
    EXPECT_EQ(cikis->Grid->model()->rowCount(), 0);
    EXPECT_FALSE(senaryo->Kaydet->isEnabled());
    // Deleted by hand before the fixture's teardown, as both windows were opened on its m_db.
    delete senaryo;
    delete cikis;
}

} // namespace
