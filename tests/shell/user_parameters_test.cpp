// The per-user parameters: the login's own USERS row only, found and made
// under the Turkish upper case of the login's name, the numbers checked
// before they are stored, the series per sending method with their unique
// keys and the rights of "s014", and the window's choosers and buttons,
// each checked against the stored rows.

#include "core/Rights.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "shell/KullaniciParametreleri.h"
#include "shell/forms/TF_Kullanici_Parametreleri.h"
#include "ui/DbNavigator.h"

#include "support/FirmTest.h"
#include "support/Shots.h"
#include "support/WarningRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

// Starts each test with one stored user, ALİ, whose invoice number is 5. That row is both a
// subject and a witness: tests on other logins check that it was left alone.
class UserParameters : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        exec(QStringLiteral("INSERT INTO USERS (USERNAME, FATURASERINO, FATMAXNO) VALUES ('ALİ', 'A', 5)"));
    }
    void TearDown() override
    {
        // The rights check and the window's two static hooks outlive a test, and the tests hang
        // lambdas on them that refer to local variables.
        setRightsCheck({});
        TF_Kullanici_Parametreleri::KullaniciYenile = {};
        TF_Kullanici_Parametreleri::DosyaSecici = {};
        FirmTest::TearDown();
    }
    int count(const QString& sql, const QVariantList& values = {}) const { return scalar(sql, values).toInt(); }
};

// The dataset is bound first, then opened, then put into editing by duzenle(), which either edits
// the row found or starts a new one.
TEST_F(UserParameters, TheLoginsOwnRowIsFoundAndMadeUnderItsTurkishUpperCase)
{
    // A dotted İ tells Turkish upper-casing from the plain kind: "ilker" must become İLKER, where
    // the plain rule would give ILKER and find no row.
    exec(QStringLiteral("INSERT INTO USERS (USERNAME, FATURASERINO) VALUES ('İLKER', 'İ')"));
    Dataset kullanici(m_db);
    KullaniciParametreleri k(m_db, QStringLiteral("ilker"));
    EXPECT_EQ(k.kullaniciAdi(), QStringLiteral("İLKER"));
    k.bagla(kullanici);
    k.ac();
    ASSERT_EQ(kullanici.recordCount(), 1) << "only the login's row";
    EXPECT_EQ(kullanici.text(QStringLiteral("FATURASERINO")), QStringLiteral("İ"));
    k.duzenle();
    kullanici.setValue(QStringLiteral("FATURASERINO"), QStringLiteral("B"));
    kullanici.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATURASERINO FROM USERS WHERE USERNAME = 'İLKER'")).toString(), "B");
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATURASERINO FROM USERS WHERE USERNAME = 'ALİ'")).toString(), "A");

    // A login with no row of its own gets one on its first edit.
    Dataset yeni(m_db);
    KullaniciParametreleri v(m_db, QStringLiteral("veli"));
    v.bagla(yeni);
    v.ac();
    // Opening alone makes no row; an unknown login simply has an empty dataset until duzenle().
    EXPECT_TRUE(yeni.isEmpty());
    v.duzenle();
    yeni.setValue(QStringLiteral("KASAFISSERINO"), QStringLiteral("K"));
    yeni.post();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USERNAME = 'VELİ' AND KASAFISSERINO = 'K'")), 1);
    // ALİ, İLKER and the new VELİ: editing the existing row added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS")), 3);
}

TEST_F(UserParameters, NumbersAreCheckedBeforeTheyAreStored)
{
    // The limits are tried on both sides. 9999999999999 has thirteen digits and passes, one more
    // is refused; a code length of 17 passes and 18 does not. An empty field counts as no number
    // and is accepted.
    const struct {
        const char* alan;
        const char* deger;
        bool kabul;
    } durumlar[] = {
        {"FATMAXNO", "0", true},
        {"FATMAXNO", "9999999999999", true},
        {"FATMAXNO", "10000000000000", false},
        {"FATMAXNO", "-1", false},
        {"IRSMAXNO", "12.5", false},
        {"SIPARISNO", "abc", false},
        {"SIPARISNO", "", true},
        {"CARIKODUZUNLUK", "17", true},
        {"CARIKODUZUNLUK", "18", false},
    };
    for (const auto& d : durumlar) {
        const QString hata = KullaniciParametreleri::sayiHatasi(QString::fromLatin1(d.alan), QStringLiteral("X"),
                                                               QString::fromLatin1(d.deger));
        // An empty message means the number is accepted, so its emptiness is compared with the
        // expected verdict.
        EXPECT_EQ(hata.isEmpty(), d.kabul) << d.alan << " = " << d.deger;
    }

    // A refused number leaves the stored row as it was, with a Turkish warning.
    Dataset kullanici(m_db);
    KullaniciParametreleri k(m_db, QStringLiteral("ali"));
    k.bagla(kullanici);
    k.ac();
    k.duzenle();
    // Setting the value is not refused; the check comes when the row is posted.
    kullanici.setValue(QStringLiteral("FATMAXNO"), -3);
    WarningRecorder uyari;
    // SilentAbort ends the action after the user has already been told, which is why exactly one
    // warning is expected beside it.
    EXPECT_THROW(kullanici.post(), SilentAbort);
    ASSERT_EQ(uyari.texts.size(), 1);
    EXPECT_TRUE(uyari.texts.at(0).contains(QStringLiteral("Fatura Sra No 0 ile 9999999999999 arasında"))) << uyari.texts.at(0).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATMAXNO FROM USERS WHERE USERNAME = 'ALİ'")).toInt(), 5);
    // The dataset is still editing after the refusal, so the number can be corrected and posted
    // without calling duzenle() again.
    kullanici.setValue(QStringLiteral("FATMAXNO"), 41);
    kullanici.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FATMAXNO FROM USERS WHERE USERNAME = 'ALİ'")).toInt(), 41);
}

TEST_F(UserParameters, SeriesAreTheUsersOwnAndADuplicateIsRefusedInTurkish)
{
    // Another user's series: neither shown nor in the way.
    exec(QStringLiteral("INSERT INTO FATURA_SERI (SERI_NO, USERNAME, FATURA_GONDERIM_SEKLI) VALUES ('EFA', 'VELİ', 2)"));
    KullaniciParametreleri k(m_db, QStringLiteral("ali"));
    Dataset kullanici(m_db);
    k.bagla(kullanici);
    k.ac();
    Dataset& fatura = k.faturaSerileri();
    EXPECT_TRUE(fatura.isEmpty());

    // Starts, fills and posts one series row. When the post is refused the exception leaves the
    // row in the dataset, and the caller has to cancel it.
    auto ekle = [&](Dataset& s, const QString& sekilAlani, const QVariant& sekil, const QString& seri) {
        s.append();
        // A null method leaves the field untouched, which is how the case without a method is
        // made.
        if (!sekil.isNull())
            s.setValue(sekilAlani, sekil);
        s.setValue(QStringLiteral("SERI_NO"), seri);
        s.post();
    };
    const QString fs = QStringLiteral("FATURA_GONDERIM_SEKLI");
    // VELİ already holds this very method and number, so its success shows that the keys work per
    // user.
    ekle(fatura, fs, 2, QStringLiteral("EFA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FATURA_SERI WHERE USERNAME = 'ALİ' AND SERI_NO = 'EFA'")), 1);

    // ALİ now has method 2 with EFA. The first case repeats the method with a new number, the
    // second the number with a new method, so each meets just one of the two keys.
    const struct {
        QVariant sekil;
        const char* seri;
        const char* uyari;
    } reddedilen[] = {
        {2, "EFB", "Aynı Kayıttan daha önce girilmiş"},         // a second series for e-invoices
        {3, "EFA", "Aynı Kayıttan daha önce girilmiş"},         // the same series number again
        {QVariant(), "KGT", "Serinin gönderim şeklini seçiniz."}, // no method
    };
    for (const auto& r : reddedilen) {
        WarningRecorder uyari;
        EXPECT_THROW(ekle(fatura, fs, r.sekil, QString::fromLatin1(r.seri)), SilentAbort) << r.seri;
        ASSERT_EQ(uyari.texts.size(), 1) << r.seri;
        EXPECT_TRUE(uyari.texts.at(0).contains(QString::fromUtf8(r.uyari))) << uyari.texts.at(0).toStdString();
        // Throws the refused row away, so that the next case begins with a clean append.
        fatura.cancel();
    }
    // Still the one row from before the loop: no refused case was stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FATURA_SERI WHERE USERNAME = 'ALİ'")), 1);

    // Dispatch notes keep their own series: the same number is no clash there.
    ekle(k.irsaliyeSerileri(), QStringLiteral("IRSALIYE_GONDERIM_SEKLI"), 2, QStringLiteral("EFA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE_SERI WHERE USERNAME = 'ALİ' AND IRSALIYE_GONDERIM_SEKLI = 2")), 1);
}

// Refuses each right and records the question. Opening asks for none; editing the user's row asks
// for the change right, and a new row in either series asks for the right to add.
TEST_F(UserParameters, TheRowAndTheSeriesAskTheRightsOfTheirMenuItem)
{
    QStringList sorulan;
    setRightsCheck([&sorulan](const QString& code, QChar letter) {
        sorulan << code + letter;
        return false;
    });
    KullaniciParametreleri k(m_db, QStringLiteral("ali"));
    Dataset kullanici(m_db);
    k.bagla(kullanici);
    k.ac();
    EXPECT_THROW(k.duzenle(), SilentAbort);
    EXPECT_THROW(k.faturaSerileri().append(), SilentAbort);
    EXPECT_THROW(k.irsaliyeSerileri().append(), SilentAbort);
    EXPECT_EQ(sorulan, QStringList({QStringLiteral("s014D"), QStringLiteral("s014E"), QStringLiteral("s014E")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FATURA_SERI")), 0);
}

// Drives the window as a user would and then reads the stored row, so that a field, chooser or
// button not wired to its column shows up as a wrong value.
TEST_F(UserParameters, TheWindowSavesWhatItsFieldsAndChoosersHold)
{
    int yenilenen = 0;
    TF_Kullanici_Parametreleri::KullaniciYenile = [&yenilenen] { ++yenilenen; };
    // Stands in for the file dialog and tells its callers apart: a folder for the backup path, a
    // style sheet when the filter names XSLT, otherwise a print design.
    TF_Kullanici_Parametreleri::DosyaSecici = [](QWidget*, const QString&, const QString& suzgec, bool klasor) {
        if (klasor)
            return QStringLiteral("/yedek/ilker");
        return suzgec.contains(QStringLiteral("XSLT")) ? QStringLiteral("/stil/efatura.XSLT")
                                                     : QStringLiteral("/dizayn/Fatura.fr3");
    };
    auto form = std::make_unique<TF_Kullanici_Parametreleri>(m_db, QStringLiteral("ilker"));
    form->resize(1366, 768);
    form->show();
    QApplication::setActiveWindow(form.get());
    form->activate({});
    EXPECT_FALSE(form->Kaydet->isEnabled());
    EXPECT_FALSE(form->Iptal->isEnabled());

    // The first field typed into makes the row, saved under "İLKER".
    auto* seri = qobject_cast<QLineEdit*>(form->alan(QStringLiteral("FATURASERINO")));
    ASSERT_NE(seri, nullptr);
    seri->setFocus();
    // The key press itself must start the editing; no button is clicked before it, and "ilker" has
    // no row yet.
    QTest::keyClicks(seri, QStringLiteral("Z"));
    EXPECT_TRUE(form->Kaydet->isEnabled());
    form->secici(QStringLiteral("FATURA_DOSYASI"))->click();
    form->secici(QStringLiteral("YEDEKYOL"))->click();
    // The number in the radio button's name is the value stored for it, read back as 2 below.
    form->findChild<QRadioButton*>(QStringLiteral("DIGER_DEPOLAR_ISLEM2"))->click();
    form->Kaydet->click();
    EXPECT_FALSE(form->Kaydet->isEnabled());
    // Saving calls the refresh hook once, so the rest of the program does not go on with the old
    // parameters.
    EXPECT_EQ(yenilenen, 1);
    QSqlQuery q = run(QStringLiteral("SELECT FATURASERINO, FATURA_DOSYASI, YEDEKYOL, DIGER_DEPOLAR_ISLEM FROM USERS "
                                     "WHERE USERNAME = 'İLKER'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Z"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("/dizayn/Fatura.fr3"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("/yedek/ilker"));
    EXPECT_EQ(q.value(3).toInt(), 2);
    // ALİ from the fixture and the new İLKER: the several fields went into one row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS")), 2);

    // "İptal" puts the typed text back.
    seri->setFocus();
    seri->selectAll();
    QTest::keyClicks(seri, QStringLiteral("Q"));
    form->Iptal->click();
    EXPECT_EQ(seri->text(), QStringLiteral("Z"));

    // An invoice series with its style sheet, through the grid's navigator.
    ASSERT_TRUE(form->FaturaSeriNav->press(DbNavigator::Insert));
    Dataset& fatura = form->kurallar().faturaSerileri();
    fatura.setValue(QStringLiteral("FATURA_GONDERIM_SEKLI"), 3);
    fatura.setValue(QStringLiteral("SERI_NO"), QStringLiteral("EAR"));
    // The chosen path goes into the series row still being entered, so it has to come before the
    // post.
    form->XsltSec->click();
    ASSERT_TRUE(form->FaturaSeriNav->press(DbNavigator::Post));
    EXPECT_EQ(scalar(QStringLiteral("SELECT XSLT_DOSYASI FROM FATURA_SERI WHERE USERNAME = 'İLKER' AND SERI_NO = 'EAR'"))
                  .toString(),
              QStringLiteral("/stil/efatura.XSLT"));
    // The grid shows the sending method by name: the stored 3 appears as "E-Arşiv".
    EXPECT_EQ(form->FaturaSerileri->model()->index(0, 0).data().toString(), QStringLiteral("E-Arşiv"));
    saveShot(form.get(), QStringLiteral("kullanici_parametreleri.png"));

    // Closing reads the data module's copy again.
    form->close();
    // One call for the save and one for closing. The cancelled edit and the posted series added
    // none.
    EXPECT_EQ(yenilenen, 2);
}

} // namespace
} // namespace darvo::test
