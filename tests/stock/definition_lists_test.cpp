// The stock definition lists and their six editors, over a real firm
// database: new rows from the input box with their keys drawn by the
// database, the rights of a201, values still in use, the warehouse editor's
// type lists and space key, the VAT groups' grid, and opening through the
// form host.

#include "StockFirm.h"
#include "support/Shots.h"
#include "support/MessageRecorder.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "stock/StokListeleri.h"
#include "stock/forms/Register.h"
#include "stock/forms/StokListeEditoru.h"
#include "stock/forms/TF_Depo.h"
#include "stock/forms/TF_Kdv_Gruplar.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/DbNavigator.h"
#include "ui/InputQuery.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using stock::DepoTanimlari;
using stock::Liste;
using stock::TanimListesi;

// Checks the six list editors and the rules under them against a real firm database, comparing
// widgets, dataset and tables after each step. Tests that cover the whole family loop over the
// table from editors() and act through startNew, save and remove, which hide that the VAT groups
// are worked from a grid navigator and the others by buttons. The windows reach the fixture
// through hooks set in SetUp, which read its answer and rights at the moment of the call, so a
// test sets these before the click that needs them. The rule tests skip the windows and hand a
// ListePortu to the lists instead.
const QString LinkedRecords = engineErrorText(EngineErrorKind::DetailsExist);
const QString Duplicate = engineErrorText(EngineErrorKind::DuplicateKey);

// A port for the rules without a window: rights from a set of letters, the
// answers given, and what was asked.
struct ListePortu : UserPort {
    // The rules ask for E to add, D to change and S to delete.
    QString rights = QStringLiteral("EDS");
    // Not used up by a prompt: the same answer is given until the test sets another, and nullopt
    // stands for a cancelled box.
    std::optional<QString> answer;
    bool yes = true;
    // A right is written as code and letter ("a201D"), a question as its bare text, a prompt as
    // title/question.
    QStringList asked;   // rights, questions and prompts, in order
    QStringList warnings;

    // Only the letter decides. The request is recorded before the answer, so a refused right shows
    // up in asked as well.
    bool allowed(const QString& code, QChar letter) override
    {
        asked << code + letter;
        return rights.contains(letter);
    }
    void warn(const QString&, const QString& text) override { warnings << text; }
    bool ask(const QString& text) override
    {
        asked << text;
        return yes;
    }
    // The preset and the length limit are ignored, so an overlong answer reaches the rule itself;
    // the 51-letter case below depends on that.
    std::optional<QString> prompt(const QString& title, const QString& question, const QString&, int) override
    {
        asked << title + QLatin1Char('/') + question;
        return answer;
    }
    void focus(const QString&) override {}
};

// One editor of the family as a test drives it.
struct Editor {
    const char* formClass;
    // Returns a new window that the caller must own; open() puts it into a unique_ptr.
    std::function<ListEditorForm*(const QSqlDatabase&)> make;
    Liste liste;
    const char* caption;
    QStringList headers;
    const char* girisBasligi; // empty: the grid's navigator adds rows
    const char* girisSorusu;
    // The limit the input box is expected to receive, in characters; 0 where no box is used.
    int maxLength;
    const char* silmeSorusu;  // empty: nothing is asked
    bool accelerators;        // "Y&eni Kayıt" ... or "Yeni Kayıt" ...
    int firstKey;             // the key of the first row saved on the emptied table
    // Holds no WHERE of its own: the test appends the one for card S1 and binds the key of the
    // value to the placeholder.
    const char* useSql;       // makes stock card S1 use the value ?
};

// The list an editor is mainly about. The warehouse window keeps several lists, so its warehouses
// are picked by name; a form of any other kind has to derive from TekStokListesiEditoru, because
// the second cast is used directly.
TanimListesi& listOf(ListEditorForm* w)
{
    if (auto* depo = dynamic_cast<TF_Depo*>(w))
        return depo->tanimlar().depolar();
    return dynamic_cast<TekStokListesiEditoru*>(w)->liste();
}

// Built on the first call and shared by the tests, which is why the makers take the database as an
// argument instead of capturing one. The captions and questions are compared letter by letter,
// trailing spaces and spelling included, so a changed text in a form has to be changed here too.
const std::vector<Editor>& editors()
{
    static const std::vector<Editor> all{
        {"TF_Stok_Gruplari", [](const QSqlDatabase& db) { return new TF_Stok_Gruplari(db); }, Liste::StokGrubu,
         "Stok Grupları", {"Stok Grup"}, "Stok Grup Girişi ", "Yeni Stok Grubu Girniz", 50,
         "Kayıt Silmek Üzersiniz Onaylıyormusunuz?", true, 1, "UPDATE STOK SET STOKGURUBU = ?"},
        {"TF_Uretici_Firma", [](const QSqlDatabase& db) { return new TF_Uretici_Firma(db); }, Liste::UreticiFirma,
         "Üretici Firma Tanımları", {"Üretici Firma Adı"}, "Stok Birimi ", "Yeni Firma Adı Giriniz", 50,
         "Kayıt Silmek Üzeresiniz Onaylıyormusunuz?", false, 1, "UPDATE STOK SET URETICIKODU = ?"},
        {"TF_Depo", [](const QSqlDatabase& db) { return new TF_Depo(db); }, Liste::Depo, "Depo Tanımları",
         {"Depo Adı", "Depo Tipi 1", "Depo Tipi 2", "Depo Tipi 3"}, "Depo Girişi ", "Yeni Depo Adı Girniz", 15,
         "Kayıt Silmek Üzeresiniz Onaylıyormusunuz?", false, 1, "UPDATE STOK SET DEPO = ?"},
        {"TF_Kdv_Gruplar", [](const QSqlDatabase& db) { return new TF_Kdv_Gruplar(db); }, Liste::Kdv,
         "KDV Tanımları", {"KDV Grupları", "KDV Oran ", "Açıklama"}, "", "", 0, "", false, 1,
         "UPDATE STOK SET KDV = ?"},
        {"TF_Stok_Raf", [](const QSqlDatabase& db) { return new TF_Stok_Raf(db); }, Liste::Raf,
         "Stok Raf Tanımları", {"Raf Tanımı"}, "Stok Birimi ", "Yeni Stok Birimi Girniz", 30,
         "Kayıt Silmek Üzeresiniz Onaylıyormusunuz?", false, 1, "UPDATE STOK SET RAFNO = ?"},
        // The seeded units 0 to 6 moved the generator on; an emptied table
        // does not hand their keys out again.
        {"TF_Stok_Birimleri", [](const QSqlDatabase& db) { return new TF_Stok_Birimleri(db); }, Liste::Birim,
         "Stok Birimleri", {"Stok Birim Adı", "Resmi Birim"}, "Stok Birimi ", "Yeni Stok Birimi Giriniz", 15,
         "Kayıt Silmek Üzeresiniz Onaylıyormusunuz?", false, 7, "UPDATE STOK SET OTVBIRIM = ?"},
    };
    return all;
}

class DefinitionListsTest : public StockFirm {
protected:
    // The hooks go in after the base is set up and come out before it is taken down.
    void SetUp() override
    {
        StockFirm::SetUp();
        // As in the program: the dataset's warnings in the program's box.
        setWarningSink([](const QString& text) { uyariGoster(text); });
        // Each request is kept with its title, question and length limit, so a test can check what
        // the user would have seen as well as what came of the answer.
        setInputPresenter([this](const InputRequest& r) {
            prompts << r;
            return answer;
        });
        setRightsCheck([this](const QString& code, QChar letter) {
            rightsAsked << code + letter;
            return rights.contains(letter);
        });
    }
    // The input and rights hooks hold this fixture's pointer, and the next test runs on a new
    // fixture; left in place they would reach into a destroyed one.
    void TearDown() override
    {
        setRightsCheck({});
        setInputPresenter({});
        setWarningSink({});
        StockFirm::TearDown();
    }

    std::unique_ptr<ListEditorForm> open(const Editor& e)
    {
        std::unique_ptr<ListEditorForm> w(e.make(m_db));
        w->show();
        // Keyboard focus needs an active window, and a window that is merely shown in a test run
        // may not become active by itself.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // "Yeni Kayıt", or the navigator's insert and a typed group number.
    void startNew(const Editor& e, ListEditorForm* w, const QString& name, int kdvGrup = 1)
    {
        // Must come before the click, as the input box is answered while the click is still being
        // handled.
        answer = name;
        if (e.liste != Liste::Kdv) {
            QTest::mouseClick(w->YeniKayit, Qt::LeftButton);
            return;
        }
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(w->Navigator->press(DbNavigator::Insert));
        auto* m = w->Grid->model();
        // Read after the insert, when the current record is the new row; an index taken earlier
        // could point at another row.
        const int row = listOf(w).rows().recNo();
        EXPECT_TRUE(m->setData(m->index(row, 0), kdvGrup));
        // The rate is the same for every group and lies within the 0 to 100 the rule accepts, so
        // only the number and the text differ between rows.
        EXPECT_TRUE(m->setData(m->index(row, 1), 18));
        EXPECT_TRUE(m->setData(m->index(row, 2), name));
    }
    void save(const Editor& e, ListEditorForm* w)
    {
        if (e.liste == Liste::Kdv)
            w->Navigator->press(DbNavigator::Post);
        else
            QTest::mouseClick(w->Kaydet, Qt::LeftButton);
    }
    // Deletes whichever row is current. After saving that is the row just saved; for another one
    // the caller has to locate it first.
    void remove(const Editor& e, ListEditorForm* w)
    {
        if (e.liste == Liste::Kdv)
            w->Navigator->press(DbNavigator::Delete);
        else
            QTest::mouseClick(w->KayitSil, Qt::LeftButton);
    }
    // Reads the table itself as "key|name" in key order, so a row still being entered in the
    // window does not appear. The key and name columns come from the list's own definition, which
    // lets one query serve every list.
    std::vector<std::string> tableRows(Liste liste) const
    {
        const auto& t = stock::ListeTanimi::of(liste);
        return rows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(t.anahtar, t.adAlani, t.tablo));
    }
    static void shot(QWidget* w, const QString& name) { saveShot(w, name); }
    static QStringList headers(const QTableView* grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    QList<InputRequest> prompts;
    std::optional<QString> answer;
    QString rights = QStringLiteral("EDS");
    // Code and letter joined, in the order asked; tests compare the whole list, so one extra or
    // repeated check fails them.
    QStringList rightsAsked;
};

TEST_F(DefinitionListsTest, EachEditorIsASmallWindowWithTheFamilysCaptions)
{
    for (int n = 1; n <= 3; ++n)
        exec(QStringLiteral("INSERT INTO STOK_DEPO_TIPI_%1 (TIPIADI) VALUES (?)").arg(n),
             {QStringLiteral("TİP %1").arg(n)});
    // Refers to type number 1, the key drawn by the first row of each type list, so the types have
    // to be inserted before the warehouse.
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPOADI, TIPI, TIPI2) VALUES ('ŞUBE İZMİR', 1, 1)"));
    for (const char* ad : {"GIDA", "KIRTASİYE"})
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (GRUPADI) VALUES (?)"), {QString::fromUtf8(ad)});
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.formClass);
        auto w = open(e);
        shot(w.get(), QString::fromLatin1(e.formClass) + QStringLiteral(".png"));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(headers(w->Grid), e.headers);
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        if (e.liste == Liste::Kdv) {
            // The grid's navigator instead of the family's buttons; "Kapat"
            // stays, as on every window.
            ASSERT_NE(w->Navigator, nullptr);
            for (QPushButton* b : {w->YeniKayit, w->Kaydet, w->Iptal, w->KayitSil})
                EXPECT_FALSE(b->isVisible());
            EXPECT_TRUE(w->Kapat->isVisible());
            EXPECT_EQ(w->Kapat->text(), QStringLiteral("Kapat"));
            continue;
        }
        // The reverse of the VAT case: an editor with the family's buttons has no navigator at
        // all, so exactly one way of adding rows exists on each window.
        EXPECT_EQ(w->Navigator, nullptr);
        const QStringList captions{w->YeniKayit->text(), w->Kaydet->text(), w->Iptal->text(), w->KayitSil->text(),
                                   w->Kapat->text()};
        EXPECT_EQ(captions, e.accelerators
                                ? QStringList({"Y&eni Kayıt", "K&aydet", "İ&ptal", "Kayıt &Sil", "&Kapat"})
                                : QStringList({"Yeni Kayıt", "Kaydet", "İptal", "Kayıt Sil", "Kapat"}));
        // Save and cancel only while a row is being entered.
        EXPECT_FALSE(w->Kaydet->isEnabled());
        EXPECT_FALSE(w->Iptal->isEnabled());
    }
}

TEST_F(DefinitionListsTest, ANewRowTakesTheEnteredNameAndTheDatabaseGivesItsKey)
{
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.formClass);
        const auto& t = stock::ListeTanimi::of(e.liste);
        // Emptying makes the expected keys predictable: drawn keys start at firstKey, and for the
        // VAT groups number 1 is free for startNew to type.
        exec(QStringLiteral("DELETE FROM %1").arg(t.tablo));
        MessageRecorder messages;
        // All the editors share one fixture, and the check below expects exactly one prompt for
        // this round.
        prompts.clear();
        auto w = open(e);
        TanimListesi& liste = listOf(w.get());

        if (e.liste != Liste::Kdv) {
            // A cancelled input box inserts nothing.
            answer = std::nullopt;
            QTest::mouseClick(w->YeniKayit, Qt::LeftButton);
            ASSERT_EQ(prompts.size(), 1);
            EXPECT_EQ(prompts[0].baslik, QString::fromUtf8(e.girisBasligi));
            EXPECT_EQ(prompts[0].soru, QString::fromUtf8(e.girisSorusu));
            EXPECT_EQ(prompts[0].maxLength, e.maxLength);
            EXPECT_FALSE(liste.entering());
            EXPECT_EQ(w->Grid->model()->rowCount(), 0);
        }

        // Confirmed: a row in insert with the name and no key yet, waiting
        // for "Kaydet".
        startNew(e, w.get(), QStringLiteral("BİRİNCİ"));
        EXPECT_EQ(liste.rows().state(), Dataset::State::Insert);
        EXPECT_EQ(liste.rows().text(t.adAlani), QStringLiteral("BİRİNCİ"));
        // The VAT group is left out because its key was typed by startNew and it is saved with the
        // navigator.
        if (e.liste != Liste::Kdv) {
            EXPECT_TRUE(liste.rows().isNull(t.anahtar));
            EXPECT_TRUE(w->Kaydet->isEnabled());
            EXPECT_TRUE(w->Iptal->isEnabled());
        }
        // The row exists only in the dataset so far; the table is still empty until it is posted.
        EXPECT_EQ(tableRows(e.liste), std::vector<std::string>{});
        save(e, w.get());
        EXPECT_FALSE(liste.entering());
        EXPECT_EQ(tableRows(e.liste),
                  std::vector<std::string>{QStringLiteral("%1|BİRİNCİ").arg(e.firstKey).toStdString()});
        // The grid shows the saved row with the key it got.
        EXPECT_EQ(liste.rows().toInt(t.anahtar), e.firstKey);
        EXPECT_EQ(w->Grid->model()->rowCount(), 1);

        // The next one takes the next key; a cancelled one leaves nothing.
        startNew(e, w.get(), QStringLiteral("İKİNCİ"), e.firstKey + 1);
        save(e, w.get());
        startNew(e, w.get(), QStringLiteral("VAZGEÇİLEN"), e.firstKey + 2);
        if (e.liste == Liste::Kdv)
            w->Navigator->press(DbNavigator::Cancel);
        else
            QTest::mouseClick(w->Iptal, Qt::LeftButton);
        EXPECT_EQ(tableRows(e.liste),
                  (std::vector<std::string>{QStringLiteral("%1|BİRİNCİ").arg(e.firstKey).toStdString(),
                                            QStringLiteral("%1|İKİNCİ").arg(e.firstKey + 1).toStdString()}));
        EXPECT_EQ(w->Grid->model()->rowCount(), 2);
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    }
}

TEST_F(DefinitionListsTest, AddingWithoutTheChangeRightCannotRenameAndNothingIsDeletedWithoutItsRight)
{
    // Adding is allowed, changing and deleting are not, so each later refusal can be traced to one
    // missing letter.
    rights = QStringLiteral("E");
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.formClass);
        const auto& t = stock::ListeTanimi::of(e.liste);
        exec(QStringLiteral("DELETE FROM %1").arg(t.tablo));
        MessageRecorder messages;
        rightsAsked.clear();
        auto w = open(e);
        TanimListesi& liste = listOf(w.get());

        // Adding needs "E" only.
        startNew(e, w.get(), QStringLiteral("EKLENEN"));
        save(e, w.get());
        const std::vector<std::string> saved{QStringLiteral("%1|EKLENEN").arg(e.firstKey).toStdString()};
        ASSERT_EQ(tableRows(e.liste), saved);
        // One check covers the whole addition: saving the new row asks for no further right.
        EXPECT_EQ(rightsAsked, QStringList{"a201E"});

        // Renaming afterwards needs "D": refused, the row stays as saved.
        const int nameColumn = e.liste == Liste::Kdv ? 2 : 0;
        EXPECT_FALSE(w->Grid->model()->setData(w->Grid->model()->index(0, nameColumn), QStringLiteral("DEĞİŞEN")));
        EXPECT_FALSE(liste.entering());
        // Deleting needs "S".
        messages.answer = true;
        remove(e, w.get());
        // The full list in order: one request for adding, one for the attempted rename, one for
        // the attempted deletion.
        EXPECT_EQ(rightsAsked, (QStringList{"a201E", "a201D", "a201S"}));
        EXPECT_EQ(tableRows(e.liste), saved);
        EXPECT_EQ(w->Grid->model()->index(0, nameColumn).data().toString(), QStringLiteral("EKLENEN"));
        EXPECT_TRUE(messages.errors.isEmpty()) << "a refusal ends silently";
    }
}

TEST_F(DefinitionListsTest, AValueInUseIsNotDeletedAndAFreeOneIsAfterTheQuestion)
{
    // One card serves all the editors, since each useSql fills a different column of it.
    addStock(QStringLiteral("S1"));
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.formClass);
        const auto& t = stock::ListeTanimi::of(e.liste);
        MessageRecorder messages;
        auto w = open(e);
        TanimListesi& liste = listOf(w.get());
        // The tables are not emptied here, so the VAT rows use 90 and 91 to keep clear of the
        // numbers already there. For the other lists the number is ignored.
        startNew(e, w.get(), QStringLiteral("KULLANILAN"), 90);
        save(e, w.get());
        // The key has to be read now: the next startNew moves the current record to another row.
        const int used = liste.rows().toInt(t.anahtar);
        exec(QString::fromLatin1(e.useSql) + QStringLiteral(" WHERE STOKKODU = 'S1'"), {used});
        startNew(e, w.get(), QStringLiteral("BOŞTA"), 91);
        save(e, w.get());
        const int free = liste.rows().toInt(t.anahtar);
        const auto before = tableRows(e.liste);

        // "No" keeps the row without a word from the database.
        if (*e.silmeSorusu) {
            messages.answer = false;
            remove(e, w.get());
            EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm), QStringList{QString::fromUtf8(e.silmeSorusu)});
            EXPECT_EQ(tableRows(e.liste), before);
        }

        // In use: the database refuses, the Turkish warning, the row stays.
        messages.shown.clear();
        messages.answer = true;
        // The free row was entered last and is still current, so the cursor has to go back to the
        // used one.
        ASSERT_TRUE(liste.rows().locate(t.anahtar, used));
        remove(e, w.get());
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{LinkedRecords});
        EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
        EXPECT_EQ(tableRows(e.liste), before);
        // The refused deletion also leaves the cursor where it was, on the row the user tried to
        // delete.
        EXPECT_EQ(liste.rows().toInt(t.anahtar), used);
        EXPECT_EQ(w->Grid->model()->rowCount(), int(before.size()));

        // Free: deleted.
        messages.shown.clear();
        // After the refusal the used row is current; without this step the same refusal would come
        // again.
        ASSERT_TRUE(liste.rows().locate(t.anahtar, free));
        remove(e, w.get());
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{});
        // The count shows that a single row went, the query below that it was the free one.
        EXPECT_EQ(int(tableRows(e.liste).size()), int(before.size()) - 1);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.tablo, t.anahtar);
        EXPECT_EQ(scalar(count, {free}).toInt(), 0);
    }
}

// ---- the rules without a window ----

TEST_F(DefinitionListsTest, TheListRefusesBlankNamesAndAsksThroughItsPort)
{
    // Declared before the list that is given it, so it outlives that list.
    ListePortu port;
    TanimListesi gruplar(m_db, Liste::StokGrubu, port);
    gruplar.open();

    // A blank or too long answer starts nothing.
    for (const QString& name : {QStringLiteral("   "), QString(51, QLatin1Char('X'))}) {
        port.answer = name;
        EXPECT_FALSE(gruplar.yeniKayit());
        EXPECT_FALSE(gruplar.entering());
    }
    // The prompt comes first, so no right was checked before it. The blank before the slash
    // belongs to the title.
    EXPECT_EQ(port.asked.first(), QStringLiteral("Stok Grup Girişi /Yeni Stok Grubu Girniz"));

    // A name cleared in the grid is refused at save; the row stays in edit.
    port.answer = QStringLiteral("  GIDA  ");
    // The blanks around the name are cut off, as the stored "1|GIDA" shows. Key 1 also shows that
    // the two refused answers used up no number.
    ASSERT_TRUE(gruplar.yeniKayit());
    gruplar.rows().post();
    EXPECT_EQ(tableRows(Liste::StokGrubu), std::vector<std::string>{"1|GIDA"});
    gruplar.rows().edit();
    gruplar.rows().setValue(QStringLiteral("GRUPADI"), QStringLiteral(" "));
    // The exception only stops the post; what the user is told has already gone through the port
    // as a warning.
    EXPECT_THROW(gruplar.rows().post(), SilentAbort);
    EXPECT_EQ(port.warnings, QStringList{"Stok Grup Girilmesi Gerekli !"});
    // Staying in edit lets the user correct the name, while the table keeps the last good one.
    EXPECT_EQ(gruplar.rows().state(), Dataset::State::Edit);
    EXPECT_EQ(tableRows(Liste::StokGrubu), std::vector<std::string>{"1|GIDA"});
}

TEST_F(DefinitionListsTest, AVatGroupNeedsItsNumberAndARateUpToAHundred)
{
    ListePortu port;
    TanimListesi kdv(m_db, Liste::Kdv, port);
    kdv.open();
    Dataset& rows = kdv.rows();
    const auto before = tableRows(Liste::Kdv);

    // Each case breaks one rule and keeps the other: a valid rate without a number, then number 9
    // with a rate one above and one below the allowed range.
    const struct {
        QVariant grup;
        QVariant oran;
        const char* warning;
    } cases[] = {
        {QVariant(), 18, "KDV Grubu Girilmesi Gerekli !"},
        {9, 101, "KDV Oranı 0 ile 100 Arasında Olmalı !"},
        {9, -1, "KDV Oranı 0 ile 100 Arasında Olmalı !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        port.warnings.clear();
        rows.append();
        rows.setValue(QStringLiteral("KDVGRUP"), c.grup);
        rows.setValue(QStringLiteral("KDVORAN"), c.oran);
        EXPECT_THROW(rows.post(), SilentAbort);
        EXPECT_EQ(port.warnings, QStringList{QString::fromUtf8(c.warning)});
        // A refused post leaves the row in insert, so it is dropped before the next case appends
        // its own.
        rows.cancel();
    }
    EXPECT_EQ(tableRows(Liste::Kdv), before);

    // A number already taken: the database's duplicate warning, the row
    // stays in insert.
    MessageRecorder messages;
    rows.append();
    rows.setValue(QStringLiteral("KDVGRUP"), 4);
    rows.setValue(QStringLiteral("KDVORAN"), 8);
    EXPECT_THROW(rows.post(), SilentAbort);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{Duplicate});
    EXPECT_EQ(rows.state(), Dataset::State::Insert);
    // The same row is corrected and posted again, without a new append: the failed attempt with
    // number 4 did not spoil it.
    rows.setValue(QStringLiteral("KDVGRUP"), 5);
    rows.post();
    EXPECT_EQ(one(QStringLiteral("SELECT KDVGRUP, CAST(KDVORAN AS NUMERIC(9,2)) FROM KDVTIPLERI WHERE KDVGRUP = 5")),
              "5|8.00");
}

TEST_F(DefinitionListsTest, SpaceOnTheWarehouseClearsTheTypeOfItsColumnOnly)
{
    for (int n = 1; n <= 3; ++n)
        exec(QStringLiteral("INSERT INTO STOK_DEPO_TIPI_%1 (TIPINO, TIPIADI) VALUES (1, ?)").arg(n),
             {QStringLiteral("TİP %1").arg(n)});
    // Gives warehouse 0 a type in all three columns, which the rows numbered 1 above make
    // possible.
    const QString full = QStringLiteral("UPDATE STOK_DEPO SET TIPI = 1, TIPI2 = 1, TIPI3 = 1 WHERE DEPONO = 0");
    const auto depo = [this] {
        return one(QStringLiteral("SELECT DEPOADI, TIPI, TIPI2, TIPI3 FROM STOK_DEPO WHERE DEPONO = 0"));
    };

    // The rule: the column's type cleared and saved, the others kept; on the
    // name column only the edit; without the change right nothing.
    const struct {
        int tip;
        const char* rights;
        Dataset::State after;
        const char* stored;
    } cases[] = {
        {1, "D", Dataset::State::Browse, "MERKEZ|<null>|1|1"},
        {2, "D", Dataset::State::Browse, "MERKEZ|1|<null>|1"},
        {3, "D", Dataset::State::Browse, "MERKEZ|1|1|<null>"},
        {0, "D", Dataset::State::Edit, "MERKEZ|1|1|1"},
        {2, "", Dataset::State::Browse, "MERKEZ|1|1|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.tip << " rights " << c.rights);
        // The case before may have cleared a type for good, so each one starts again from three
        // filled columns.
        exec(full);
        ListePortu port;
        port.rights = QString::fromLatin1(c.rights);
        DepoTanimlari tanimlar(m_db, port);
        tanimlar.open();
        try {
            tanimlar.bosluk(c.tip);
        } catch (const SilentAbort&) {
            EXPECT_TRUE(port.rights.isEmpty()) << "only a refused right ends quietly";
        }
        // Clearing a type saves at once and ends in browse; on the name there is nothing to save,
        // so the row is left open in edit.
        EXPECT_EQ(tanimlar.depolar().rows().state(), c.after);
        EXPECT_EQ(depo(), c.stored);
        // The right is asked once even on the name column, and clearing a type asks the user no
        // question.
        EXPECT_EQ(port.asked, QStringList{"a201D"});
    }

    // Through the window: space in the grid on "Depo Tipi 2".
    exec(full);
    MessageRecorder messages;
    TF_Depo w(m_db);
    w.show();
    QApplication::setActiveWindow(&w);
    // The table stores the type's number, the grid shows its name. Column 0 is the warehouse name,
    // so type n stands in column n.
    EXPECT_EQ(w.Grid->model()->index(0, 2).data().toString(), QStringLiteral("TİP 2"));
    w.Grid->setFocus();
    w.Grid->setCurrentIndex(w.Grid->model()->index(0, 2));
    QTest::keyClick(w.Grid, Qt::Key_Space);
    EXPECT_EQ(depo(), "MERKEZ|1|<null>|1");
    EXPECT_EQ(w.Grid->model()->index(0, 2).data().toString(), QString());
    EXPECT_EQ(w.Grid->model()->index(0, 1).data().toString(), QStringLiteral("TİP 1"));
    // On the name: the row goes into edit, nothing typed into it.
    w.Grid->setCurrentIndex(w.Grid->model()->index(0, 0));
    QTest::keyClick(w.Grid, Qt::Key_Space);
    EXPECT_EQ(w.tanimlar().depolar().rows().state(), Dataset::State::Edit);
    EXPECT_EQ(w.tanimlar().depolar().rows().text(QStringLiteral("DEPOADI")), QStringLiteral("MERKEZ"));
    EXPECT_TRUE(w.Kaydet->isEnabled());
    // The row was left in edit by the space key; cancelling must not bring back the type cleared
    // and saved before.
    QTest::mouseClick(w.Iptal, Qt::LeftButton);
    EXPECT_EQ(depo(), "MERKEZ|1|<null>|1");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DefinitionListsTest, TheWarehouseTypeListsAddAndDeleteWithoutRightsAndShowInTheWarehouseGrid)
{
    rights.clear(); // the type lists ask nothing
    MessageRecorder messages;
    TF_Depo w(m_db);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.DepoTipleri->title(), QStringLiteral("Depo Tipleri"));
    EXPECT_FALSE(w.TipKaydet->isEnabled());
    EXPECT_FALSE(w.TipIptal->isEnabled());
    EXPECT_EQ(headers(w.TipListe[1]), (QStringList{"Tip No", "Tip Adı"}));

    // Cancelled: nothing. Confirmed: a row with the next number of its list.
    answer = std::nullopt;
    // The arrays count from 0, so index 1 is the list titled "Depo Tipi 2".
    QTest::mouseClick(w.TipEkle[1], Qt::LeftButton);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].baslik, QStringLiteral("Depo Tipi 2 için  "));
    EXPECT_EQ(prompts[0].soru, QStringLiteral("Yeni Depo Tipi Adı Girniz"));
    EXPECT_FALSE(w.tanimlar().tiplerGiriliyor());
    answer = QStringLiteral("BÖLGE");
    QTest::mouseClick(w.TipEkle[1], Qt::LeftButton);
    // The second list is still in insert when the third one starts, so two rows wait for the same
    // button.
    answer = QStringLiteral("SOĞUK");
    QTest::mouseClick(w.TipEkle[2], Qt::LeftButton);
    EXPECT_TRUE(w.TipKaydet->isEnabled());
    EXPECT_TRUE(w.TipIptal->isEnabled());
    // One "Kaydet" saves both lists being entered.
    QTest::mouseClick(w.TipKaydet, Qt::LeftButton);
    EXPECT_FALSE(w.TipKaydet->isEnabled());
    EXPECT_EQ(tableRows(Liste::DepoTipi2), std::vector<std::string>{"1|BÖLGE"});
    EXPECT_EQ(tableRows(Liste::DepoTipi3), std::vector<std::string>{"1|SOĞUK"});
    EXPECT_EQ(tableRows(Liste::DepoTipi1), std::vector<std::string>{});
    // "İptal" cancels all three.
    answer = QStringLiteral("A");
    QTest::mouseClick(w.TipEkle[0], Qt::LeftButton);
    QTest::mouseClick(w.TipEkle[1], Qt::LeftButton);
    QTest::mouseClick(w.TipIptal, Qt::LeftButton);
    EXPECT_FALSE(w.tanimlar().tiplerGiriliyor());
    EXPECT_EQ(tableRows(Liste::DepoTipi1), std::vector<std::string>{});

    // The warehouse grid shows a type saved after it opened.
    exec(QStringLiteral("UPDATE STOK_DEPO SET TIPI2 = 1 WHERE DEPONO = 0"));
    // The update above went past the dataset, which shows the new value only after reading again.
    w.tanimlar().depolar().rows().refresh();
    EXPECT_EQ(w.Grid->model()->index(0, 2).data().toString(), QStringLiteral("BÖLGE"));

    // A type a warehouse uses is not deleted; a free one is, after the question.
    QTest::mouseClick(w.TipSil[1], Qt::LeftButton);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
              QStringList{"Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"});
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{LinkedRecords});
    EXPECT_EQ(tableRows(Liste::DepoTipi2), std::vector<std::string>{"1|BÖLGE"});
    QTest::mouseClick(w.TipSil[2], Qt::LeftButton);
    EXPECT_EQ(tableRows(Liste::DepoTipi3), std::vector<std::string>{});
    // Still empty after adding, saving, cancelling and deleting types; with no rights granted, a
    // check would also have been refused.
    EXPECT_EQ(rightsAsked, QStringList{});
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(DefinitionListsTest, EscClosesTheEditorsButNotFromTheWarehouseTypeLists)
{
    // Each case builds its own window and names the widget that gets the key, since in the
    // warehouse window the result depends on where the focus is.
    const struct {
        std::function<ListEditorForm*()> make;
        std::function<QWidget*(ListEditorForm*)> focus;
        bool closes;
    } cases[] = {
        {[this] { return new TF_Stok_Gruplari(m_db); }, [](ListEditorForm* w) { return w->Grid; }, true},
        {[this] { return new TF_Kdv_Gruplar(m_db); }, [](ListEditorForm* w) { return w->Grid; }, true},
        {[this] { return new TF_Depo(m_db); }, [](ListEditorForm* w) { return w->Grid; }, true},
        {[this] { return new TF_Depo(m_db); },
         [](ListEditorForm* w) { return static_cast<TF_Depo*>(w)->TipListe[0]; }, false},
        {[this] { return new TF_Stok_Raf(m_db); }, [](ListEditorForm* w) { return w->Grid; }, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ListEditorForm> w(c.make());
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        QApplication::setActiveWindow(w.get());
        QWidget* target = c.focus(w.get());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Visible afterwards exactly when the case says Esc must not close it.
        EXPECT_EQ(w->isVisible(), !c.closes);
    }
    // F12 closes the VAT groups as Esc does.
    TF_Kdv_Gruplar kdv(m_db);
    kdv.show();
    QApplication::setActiveWindow(&kdv);
    kdv.Grid->setFocus();
    QTest::keyClick(kdv.Grid, Qt::Key_F12);
    EXPECT_FALSE(kdv.isVisible());
}

TEST_F(DefinitionListsTest, ASaveTellsTheLookupsAndTheManufacturersReadAgainOnActivation)
{
    // Attached before the window is made, so the count of one below also proves that opening it
    // and starting a row announce nothing.
    QSignalSpy spy(&stock::StockListEvents::instance(), &stock::StockListEvents::changed);
    TF_Uretici_Firma w(m_db);
    answer = QStringLiteral("ACME");
    QTest::mouseClick(w.YeniKayit, Qt::LeftButton);
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the list that changed, so a listener can tell whether it is concerned.
    EXPECT_EQ(spy.at(0).at(0).value<Liste>(), Liste::UreticiFirma);

    // Another workstation adds one; bringing the window forward shows it.
    exec(QStringLiteral("INSERT INTO STOK_URETICI_FIRMA (FIRMAADI) VALUES ('BAŞKA')"));
    // The row is in the table but not yet in the window, which proves that the second row comes
    // from the activation.
    EXPECT_EQ(w.Grid->model()->rowCount(), 1);
    w.activate({});
    EXPECT_EQ(w.Grid->model()->rowCount(), 2);
}

// A unit the firm adds has no official unit; its "Resmi Birim" cell offers
// the official list, and what is chosen there is the code its e-document
// lines carry.
TEST_F(DefinitionListsTest, AUnitTakesItsOfficialUnitFromItsGridCell)
{
    TF_Stok_Birimleri w(m_db);
    w.show();
    answer = QStringLiteral("ÇUVAL");
    QTest::mouseClick(w.YeniKayit, Qt::LeftButton);
    auto* m = w.Grid->model();
    const int row = w.liste().rows().recNo();
    const QModelIndex cell = m->index(row, 1);
    auto* resmi = qobject_cast<ChoiceCells*>(w.Grid->itemDelegateForColumn(1));
    ASSERT_NE(resmi, nullptr);
    // value(0) yields an empty pair for an empty list, so a missing choice fails the comparison
    // without reading past the end.
    EXPECT_EQ(resmi->choices().value(0).second, QStringLiteral("<Seçimsiz>"));
    // The test makes the three delegate calls a view makes during editing: create the editor, fill
    // it from the cell, write the choice back. The editor is declared after the window and so is
    // destroyed first, before the viewport that is its parent.
    std::unique_ptr<QWidget> editor(resmi->createEditor(w.Grid->viewport(), {}, cell));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    resmi->setEditorData(combo, cell);
    EXPECT_EQ(combo->currentText(), QStringLiteral("<Seçimsiz>"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Karton")));
    // Writes into the row still being entered, so the official unit is stored by the same save as
    // the name.
    resmi->setModelData(combo, m, cell);
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);
    // The unit holds only the key of the official unit; the code comes from the joined table, so
    // "CT" also proves that the stored key points to the right row.
    EXPECT_EQ(one(QStringLiteral("SELECT B.STOKKODU FROM STOK_BIRIMLER U JOIN STOK_BIRIM B ON B.INDEXNO = U.STOK_BIRIM_ID "
                                 "WHERE U.BIRIMADI = 'ÇUVAL'")),
              "CT");
    // The record number is read again because saving may have moved the row within the grid.
    EXPECT_EQ(m->index(w.liste().rows().recNo(), 1).data().toString(), QStringLiteral("Karton"));
}

// As the menu and the stock card open them: through the form host.
class RecordingHost : public FormHost {
public:
    // Takes ownership of the new form and destroys the one opened before; the caller gets a plain
    // pointer that is good until the next opening or reset.
    QWidget* openForm(const FormClass& formClass, const OpenRequest& request) override
    {
        opened.reset(formClass.create(request));
        return opened.get();
    }
    QWidget* dialogParent() override { return nullptr; }
    QColor formColour() const override { return Qt::white; }
    std::unique_ptr<QWidget> opened;
};

TEST_F(DefinitionListsTest, TheMenuOpensEachEditorThroughTheFormHost)
{
    // The forms are created from the request alone, without the fixture's m_db, so the program's
    // main connection has to be open on the firm's file.
    ConnectionParams params;
    params.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), params);
    RecordingHost host;
    // The host is a local object, so it has to be unregistered before this function ends.
    setFormHost(&host);
    AreaRegistry area;
    registerStockArea(area);
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.formClass);
        const QString name = QString::fromLatin1(e.formClass);
        ASSERT_TRUE(isFormRegistered(name));
        // Looks up the opener by class name and calls it as a menu item would; the form it makes
        // arrives in host.opened.
        formOpenerOf(name)(MenuCall{.item = {}, .formClass = name});
        ASSERT_NE(host.opened, nullptr);
        EXPECT_EQ(host.opened->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_TRUE(host.opened->windowFlags() & Qt::WindowStaysOnTopHint);
        // Empties the host so that the next round cannot pass on this form, and destroys the last
        // form while its connection is still open.
        host.opened.reset();
    }
    // The host, the menu registry and the main connection are shared beyond this test, so all
    // three are undone for the tests that follow.
    setFormHost(nullptr);
    clearMenuRegistry();
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
