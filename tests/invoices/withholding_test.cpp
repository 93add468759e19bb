// The VAT withholding kinds: the rate's rule shared by the program and the
// database's trigger, the list's three questions, its keys, rights and
// delete question, and the window over a real firm database.

#include "stock/ScriptedPort.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"

#include "core/Rights.h"
#include "invoices/TevkifatOrani.h"
#include "invoices/TevkifatTanimlari.h"
#include "invoices/forms/TF_Tefkifat_Tanimim.h"
#include "ui/InputQuery.h"

#include <QPushButton>
#include <QTableView>

namespace darvo::test {
namespace {

using invoices::TevkifatOrani;
using invoices::TevkifatTanimlari;

// Texts with the rate they give, "" for none. The trigger is asked the same.
struct OranCase {
    const char* text;
    const char* stored; // GOSTER as kept; "" when refused
    // On a refused row this is a marker, not a value: "engine" means the insert may fail with any
    // error, while an empty text means the error must carry TEVKIFAT_ORANI_HATALI.
    const char* value;  // SONUC
};
// One table feeds both the parser test and the trigger test, so a row added here is checked on
// both sides. An accepted text loses its spaces and leading zeros but is not reduced: "02/010" is
// kept as "2/10", not "1/5".
const OranCase kOranlar[] = {
    {"2/10", "2/10", "0.2"},
    {"9/10", "9/10", "0.9"},
    {"1/2", "1/2", "0.5"},
    {" 5 / 10 ", "5/10", "0.5"},
    {"02/010", "2/10", "0.2"},
    {"0/7", "0/7", "0"},
    {"10/10", "10/10", "1"},
    {"1/3", "1/3", "0.33333333"},
    {"999999/999999", "999999/999999", "1"},
    {"", "", ""},
    {"   ", "", ""},
    {"7", "", ""},
    {"/2", "", ""},
    {"1/", "", ""},
    {"a/b", "", ""},
    {"1/0", "", ""},
    {"0/0", "", ""},
    {"3/2", "", ""},        // more than the whole VAT
    {"1/2/3", "", ""},
    {"-1/2", "", ""},
    {"1.5/2", "", ""},
    {"1 0/20", "", ""},
    {"1/1234567", "", ""},  // seven digits
    // Digits of other kinds: the engine's pattern lets them pass and its
    // conversion then refuses them with its own message.
    {"½/2", "", "engine"},
    {"١/٢", "", "engine"},
};

TEST(TevkifatOrani, ReadsARateByTheTriggersRule)
{
    for (const OranCase& c : kOranlar) {
        const auto oran = TevkifatOrani::coz(QString::fromUtf8(c.text));
        // The first character of the expected text picks the branch: it is zero for "", so an
        // empty stored text means the parser must give no rate.
        if (*c.stored) {
            ASSERT_TRUE(oran.has_value()) << c.text;
            EXPECT_EQ(oran->metin().toStdString(), c.stored) << c.text;
        } else {
            // The streamed part runs only when the expectation fails, that is when a rate is
            // present, so reading oran there is in order even though the passing case has none.
            EXPECT_FALSE(oran.has_value()) << c.text << " read as " << oran->metin().toStdString();
        }
    }
}

// Firm database plus one scripted port for the list under test. What the port records adds up over
// the whole test, so counts of prompts and questions cover all the rounds before them.
class Withholding : public FirmTest {
protected:
    // KODU|ADI|GOSTER|ORAN1|ORAN2|SONUC of every row, by key.
    std::vector<std::string> stored() const
    {
        // The cast gives SONUC eight decimals whatever was computed, so 2/10 reads 0.20000000 and
        // 1/2 reads 0.50000000 in the expected texts.
        return rows(QStringLiteral("SELECT KODU, ADI, GOSTER, ORAN1, ORAN2, CAST(SONUC AS NUMERIC(18,8)) "
                                   "FROM TEFKIFAT_TANIM ORDER BY INDEXNO"));
    }
    int count() const { return scalar(QStringLiteral("SELECT COUNT(*) FROM TEFKIFAT_TANIM")).toInt(); }
    // Answers the three questions: rate, name, code.
    void answer(const QString& oran, const QString& ad = QStringLiteral("Yapım İşleri"),
                const QString& kod = QStringLiteral("601"))
    {
        // The order is the order of asking, rate first and code last, while stored() prints the
        // code first. Assigning the list replaces whatever an earlier round left.
        m_port.answers = {oran, ad, kod};
    }

    ScriptedPort m_port;
};

// Written straight into the table, a text is kept or refused as the
// program reads it; a kept one has its parts and value.
TEST_F(Withholding, TheTriggerAgreesWithTheProgram)
{
    for (const OranCase& c : kOranlar) {
        const QString text = QString::fromUtf8(c.text);
        // The error text is empty when the insert went through, so one string tells both whether
        // the row was kept and why it was not.
        const std::string error =
            failure(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('K', 'A', ?)"), {text});
        if (*c.stored) {
            EXPECT_EQ(error, "") << c.text;
            const auto oran = TevkifatOrani::coz(text);
            ASSERT_TRUE(oran) << c.text;
            // Accepted rows pile up during the loop; the highest key picks the one just inserted.
            const QString last = QStringLiteral("FROM TEFKIFAT_TANIM WHERE INDEXNO = (SELECT MAX(INDEXNO) FROM TEFKIFAT_TANIM)");
            // The parser's own parts are compared with the trigger's columns: " 5 / 10 " must come
            // back as 5/10|5|10.
            EXPECT_EQ(one(QStringLiteral("SELECT GOSTER, ORAN1, ORAN2 ") + last),
                      std::string(c.stored) + "|" + std::to_string(oran->pay) + "|" + std::to_string(oran->payda))
                << c.text;
            // Compared as decimals, not as texts, so the column's way of writing the number does
            // not matter. The 1/3 row fixes the precision: 0.33333333, eight places.
            EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT SONUC ") + last)),
                      Decimal::parse(c.value).value())
                << c.text;
        } else if (std::string(c.value) == "engine") {
            EXPECT_NE(error, "") << c.text;
        } else {
            EXPECT_NE(error.find("TEVKIFAT_ORANI_HATALI"), std::string::npos) << c.text << ": " << error;
        }
    }
    // A good text changed into a bad one is refused too.
    const qint64 key = scalar(QStringLiteral("SELECT MIN(INDEXNO) FROM TEFKIFAT_TANIM")).toLongLong();
    // The lowest key belongs to the first accepted row, 2/10. Its new text is well formed but
    // above one, so this shows that the trigger checks the size of the rate on update as well as
    // on insert.
    EXPECT_NE(failure(QStringLiteral("UPDATE TEFKIFAT_TANIM SET GOSTER = '3/2' WHERE INDEXNO = ?"), {key})
                  .find("TEVKIFAT_ORANI_HATALI"),
              std::string::npos);
}

TEST_F(Withholding, NewRowFromTheThreeQuestions)
{
    TevkifatTanimlari liste(m_db, m_port);
    liste.open();
    for (const char* oran : {"2/10", "9/10"}) {
        answer(QString::fromLatin1(oran));
        ASSERT_TRUE(liste.yeniKayit());
        // yeniKayit only fills a row in insert state; nothing reaches the table until the caller
        // posts it.
        EXPECT_EQ(liste.rows().state(), Dataset::State::Insert);
        liste.rows().post();
    }
    // Both rows carry code 601 and the same name: neither has to be unique.
    EXPECT_EQ(stored(), (std::vector<std::string>{"601|Yapım İşleri|2/10|2|10|0.20000000",
                                                  "601|Yapım İşleri|9/10|9|10|0.90000000"}));
    // Two rounds of three questions. The texts below are compared exactly, including the space
    // that ends each title.
    ASSERT_EQ(m_port.prompts.size(), 6);
    EXPECT_EQ(m_port.prompts[0].title, QStringLiteral("Tefkifat Oran Girişi "));
    EXPECT_EQ(m_port.prompts[0].question, QStringLiteral("Yeni Tefkifat Oranı Giriniz; Örnek : 1/2"));
    EXPECT_EQ(m_port.prompts[1].title, QStringLiteral("Tefkifat Adi "));
    EXPECT_EQ(m_port.prompts[1].question, QStringLiteral("Yeni Tefkifat Adını Giriniz : "));
    EXPECT_EQ(m_port.prompts[2].title, QStringLiteral("Tefkifat Kodu "));
    EXPECT_EQ(m_port.prompts[2].question, QStringLiteral("Yeni Tefkifat Kodunu Giriniz : "));
    // The saved row shows the value the database gave it.
    EXPECT_EQ(liste.rows().decimal(QStringLiteral("SONUC")), Decimal::parse("0.9").value());
}

TEST_F(Withholding, ABadRateIsRefusedBeforeAnythingIsInserted)
{
    TevkifatTanimlari liste(m_db, m_port);
    liste.open();
    // Both parts are digits, so the shape is right and only the zero below the line makes it bad.
    answer(QStringLiteral("1/0"));
    EXPECT_FALSE(liste.yeniKayit());
    EXPECT_EQ(m_port.warningTexts(), QStringList{QStringLiteral("Tevkifat Oranı Hatalı. Örnek : 1/2")});
    EXPECT_EQ(m_port.prompts.size(), 1); // the name and code are not asked for nothing
    EXPECT_FALSE(liste.rows().isEditing());
    EXPECT_EQ(count(), 0);
}

TEST_F(Withholding, CancellingAnyQuestionInsertsNothing)
{
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        // A new port for each round, so the prompt count starts again from zero.
        ScriptedPort port;
        TevkifatTanimlari liste(m_db, port);
        liste.open();
        port.answers = {QStringLiteral("1/2"), QStringLiteral("Ad"), QStringLiteral("Kod")};
        port.answers[size_t(cancelled)] = std::nullopt;
        EXPECT_FALSE(liste.yeniKayit()) << cancelled;
        // Asking stops at the cancelled question: with cancelled = 1 the rate is answered, the
        // name is cancelled and the code is not reached, which makes 2 prompts.
        EXPECT_EQ(port.prompts.size(), cancelled + 1);
        EXPECT_FALSE(liste.rows().isEditing()) << cancelled;
        EXPECT_TRUE(port.warnings.isEmpty());
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Withholding, KeysComeFromTheGeneratorAndACancelledRowUsesItsKeyUp)
{
    // A key taken meanwhile by another workstation.
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('X', 'X', '1/2')"));
    const qint64 first = scalar(QStringLiteral("SELECT INDEXNO FROM TEFKIFAT_TANIM")).toLongLong();
    TevkifatTanimlari liste(m_db, m_port);
    liste.open();
    answer(QStringLiteral("1/2"));
    ASSERT_TRUE(liste.yeniKayit());
    // The key is already in the row before it is posted, which is why cancelling below costs a
    // number.
    EXPECT_EQ(liste.rows().toLongLong(QStringLiteral("INDEXNO")), first + 1);
    liste.rows().cancel();
    answer(QStringLiteral("1/4"));
    ASSERT_TRUE(liste.yeniKayit());
    liste.rows().post();
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('Y', 'Y', '1/3')"));
    // Keys are shown relative to the first one. Offset 1 went to the cancelled row, the posted 1/4
    // got 2, and the direct insert took 3 from the same sequence.
    EXPECT_EQ(rows(QStringLiteral("SELECT INDEXNO - CAST(? AS BIGINT), GOSTER FROM TEFKIFAT_TANIM ORDER BY INDEXNO"), {first}),
              (std::vector<std::string>{"0|1/2", "2|1/4", "3|1/3"}));
}

TEST_F(Withholding, ARateChangedInTheGridMeetsTheSameRule)
{
    TevkifatTanimlari liste(m_db, m_port);
    liste.open();
    answer(QStringLiteral("1/2"));
    ASSERT_TRUE(liste.yeniKayit());
    liste.rows().post();
    liste.rows().edit();
    liste.rows().setValue(QStringLiteral("GOSTER"), QStringLiteral("5/3"));
    // The refused post leaves the row in edit state with the field focused, so the correction
    // below is set and posted without a second edit().
    EXPECT_THROW(liste.rows().post(), SilentAbort);
    EXPECT_TRUE(liste.rows().isEditing());
    EXPECT_EQ(m_port.warningTexts(), QStringList{TevkifatOrani::hataMetni()});
    EXPECT_EQ(m_port.focused, QStringList{QStringLiteral("GOSTER")});
    liste.rows().setValue(QStringLiteral("GOSTER"), QStringLiteral(" 3 / 05 "));
    liste.rows().post();
    EXPECT_EQ(stored(), std::vector<std::string>{"601|Yapım İşleri|3/5|3|5|0.60000000"});
}

TEST_F(Withholding, RightsAndTheDeleteQuestion)
{
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('X', 'X', '1/2')"));
    TevkifatTanimlari liste(m_db, m_port);
    liste.open();

    m_port.refused = {hak::Ekle, hak::Sil};
    answer(QStringLiteral("1/2"));
    EXPECT_THROW(liste.yeniKayit(), SilentAbort);
    EXPECT_TRUE(m_port.prompts.isEmpty()); // refused before anything is asked
    // The question would be answered yes, so if the delete stops here it is the missing right that
    // stops it.
    m_port.answer = true;
    EXPECT_THROW(liste.kayitSil(), SilentAbort);
    EXPECT_EQ(m_port.rightsAsked, (QStringList{QStringLiteral("a201/E"), QStringLiteral("a201/S")}));
    EXPECT_EQ(count(), 1);

    m_port.refused.clear();
    m_port.answer = false;
    EXPECT_FALSE(liste.kayitSil());
    EXPECT_EQ(count(), 1);
    m_port.answer = true;
    EXPECT_TRUE(liste.kayitSil());
    EXPECT_EQ(count(), 0);
    // Two questions for three delete attempts: the one refused for its right did not get as far as
    // asking.
    EXPECT_EQ(m_port.questions.size(), 2);
    EXPECT_EQ(m_port.questions.value(0), QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"));

    m_port.refused = {hak::Degistir};
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('X', 'X', '1/2')"));
    // The row was inserted outside the list, so the list is opened again to have a row to edit.
    // The change right is asked at edit(), before any value can be altered.
    liste.open();
    EXPECT_THROW(liste.rows().edit(), SilentAbort);
    EXPECT_EQ(m_port.rightsAsked.last(), QStringLiteral("a201/D"));
}

TEST_F(Withholding, TheWindow)
{
    TF_Tefkifat_Tanimim form(m_db);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tefkifat Tanım"));
    QStringList headers;
    for (int c = 0; c < form.Grid->model()->columnCount(); ++c)
        headers << form.Grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("#"), QStringLiteral("Kodu"), QStringLiteral("Tefkifat Orani"),
                                    QStringLiteral("R.Değer"), QStringLiteral("Tefikat Adı")}));
    // The window is not shown in this test, so isVisible() would be false for its buttons;
    // isHidden() tells only whether a button was itself hidden.
    for (QPushButton* b : {form.YeniKayit, form.Kaydet, form.Iptal, form.KayitSil, form.Kapat})
        EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
    EXPECT_FALSE(form.Kaydet->isEnabled());
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('X', 'X', '2/10')"));
    // Opened again because the row was inserted after the window was built; edit() then has a row,
    // and Kaydet and Iptal follow the list's state.
    form.liste().open();
    form.liste().rows().edit();
    EXPECT_TRUE(form.Kaydet->isEnabled());
    EXPECT_TRUE(form.Iptal->isEnabled());
    // The key and the value are not typed into.
    const QModelIndex key = form.Grid->model()->index(0, 0);
    const QModelIndex value = form.Grid->model()->index(0, 3);
    EXPECT_FALSE(form.Grid->model()->flags(key) & Qt::ItemIsEditable);
    EXPECT_FALSE(form.Grid->model()->flags(value) & Qt::ItemIsEditable);
    EXPECT_TRUE(form.Grid->model()->flags(form.Grid->model()->index(0, 2)) & Qt::ItemIsEditable);
    // The grid shows the value without trailing zeros, unlike the eight decimals of stored().
    EXPECT_EQ(value.data().toString(), QStringLiteral("0.2"));
}

// The buttons through the program's prompt and question boxes.
TEST_F(Withholding, TheWindowsButtons)
{
    MessageRecorder messages;
    QStringList answers{QStringLiteral("1/2"), QStringLiteral("Temizlik Hizmetleri"), QStringLiteral("604")};
    QStringList asked;
    // The presenter holds references to this test's locals, so it must be taken out again before
    // they go. Once the three answers are used up, a further question would count as cancelled.
    setInputPresenter([&](const InputRequest& r) -> std::optional<QString> {
        asked << r.baslik;
        return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
    });
    TF_Tefkifat_Tanimim form(m_db);
    form.show();
    form.YeniKayit->click();
    setInputPresenter({});
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Tefkifat Oran Girişi "), QStringLiteral("Tefkifat Adi "),
                                  QStringLiteral("Tefkifat Kodu ")}));
    ASSERT_TRUE(form.Kaydet->isEnabled());
    // After the questions the cursor stands on column 1, Kodu, in the row still waiting to be
    // saved.
    EXPECT_EQ(form.Grid->currentIndex().column(), 1);
    form.Kaydet->click();
    EXPECT_FALSE(form.Kaydet->isEnabled());
    EXPECT_EQ(stored(), std::vector<std::string>{"604|Temizlik Hizmetleri|1/2|1|2|0.50000000"});

    messages.answer = false;
    form.KayitSil->click();
    EXPECT_EQ(count(), 1);
    messages.answer = true;
    form.KayitSil->click();
    EXPECT_EQ(count(), 0);
    // Both clicks asked, and only the second, answered yes, deleted the row.
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
              QStringList(2, QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")));
    EXPECT_TRUE(messages.errors.isEmpty());
}

} // namespace
} // namespace darvo::test
