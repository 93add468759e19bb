// The special-code list editors: which list a window edits, its titles, new
// codes through the input box, the key's refusal of a duplicate, deleting,
// and the rights of "a201".

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "shell/OzelKodListesi.h"
#include "core/Rights.h"
#include "ui/InputQuery.h"
#include "shell/forms/OzelKodEditor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace darvo;
using darvo::test::MessageRecorder;

namespace {

// Taken from the engine's own error table, so the expected warning follows the text the program
// uses; its opening words are pinned once, further down.
const QString KeyViolation = engineErrorText(EngineErrorKind::DuplicateKey);

// Runs the editors on a fresh test firm with the input box replaced. Each request the windows make
// is kept in asked and answered with the current value of answer.
class SpecialCodeEditors : public darvo::test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // As in the program: the dataset's warnings in the program's box.
        setWarningSink([](const QString& text) { uyariGoster(text); });
        // The lambda reads answer when the box is asked for, not when it is installed, so a test
        // changes the reply between two clicks by assigning the member.
        setInputPresenter([this](const InputRequest& r) {
            asked << r;
            return answer;
        });
    }
    void TearDown() override
    {
        // These hooks outlive a test, and the presenter holds this fixture's address while a
        // rights check may hold a test's locals. They are cleared before the base tears down, or a
        // later call would reach destroyed objects.
        setRightsCheck({});
        setInputPresenter({});
        setWarningSink({});
        FirmTest::TearDown();
    }

    // A failed ASSERT returns from this helper only: the test is marked as failed but carries on
    // with its next line.
    void exec(const QString& sql) const
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Reads the table itself, past the window's dataset, so it tells what was stored from what the
    // grid merely shows. Rows come sorted by the column, so the expected lists are written in that
    // order.
    QStringList codes(const QString& table, const QString& column = QStringLiteral("KOD")) const
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    std::unique_ptr<TF_Cari_OzelKod1> openCari(int listeNo)
    {
        auto w = std::make_unique<TF_Cari_OzelKod1>(listeNo, m_db);
        w->show();
        // Focus and the key presses sent later depend on the window being the active one, and a
        // test run has no user to click on it.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // The first column in the order the grid shows it, unlike codes(), which sorts; comparing the
    // two shows whether the window has read its list again.
    static QStringList column(const QTableView* grid)
    {
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, 0).data().toString();
        return out;
    }

    QList<InputRequest> asked;
    // No value stands for a cancelled box. An empty string is a value, and so an answer.
    std::optional<QString> answer;
};

TEST_F(SpecialCodeEditors, EachWindowEditsTheListItWasOpenedFor)
{
    // One different row per table: a window that opened the wrong list would show another code or
    // an empty grid.
    exec("INSERT INTO CARI_KOD1 VALUES ('BİR')");
    exec("INSERT INTO CARI_KOD3 VALUES ('ÜÇ')");
    exec("INSERT INTO STOK_OZELKOD2 VALUES ('STOK İKİ')");
    exec("INSERT INTO BANKA_OZELKOD1 VALUES ('BANKA')");
    exec("INSERT INTO PERSONEL_KOD4 VALUES ('DÖRT')");

    // Number 0 opens the first list just as a family's list 1, so Cari with 0 edits CARI_KOD1 and
    // with 3 edits CARI_KOD3. Captions and titles are compared to the blank, such as the two
    // blanks in the stock caption.
    const struct {
        // The families are separate classes, so each case brings its own constructor call. The
        // pointer it returns belongs to the caller, which puts it in a unique_ptr.
        std::function<OzelKodEditor*(int listeNo)> make;
        int listeNo;
        const char* caption;
        const char* table;
        const char* title;
        const char* code;
    } cases[] = {
        {[this](int n) { return new TF_Cari_OzelKod1(n, m_db); }, 0, "Cari Özel Kod", "CARI_KOD1",
         "Cari Özel Kod1", "BİR"},
        {[this](int n) { return new TF_Cari_OzelKod1(n, m_db); }, 3, "Cari Özel Kod", "CARI_KOD3",
         "Cari Özel Kod3", "ÜÇ"},
        {[this](int n) { return new TF_Stok_OzelKod(n, m_db); }, 2, "Stok  Özel Kod", "STOK_OZELKOD2",
         "Stok Özel Kod2", "STOK İKİ"},
        {[this](int n) { return new TF_Banka_OzelKod(n, m_db); }, 0, "Banka Özel Kod", "BANKA_OZELKOD1",
         "Banka Özel Kod 1", "BANKA"},
        {[this](int n) { return new TF_Personel_OzelKod(n, m_db); }, 4, "Personel Özel Kod",
         "PERSONEL_KOD4", "Personel Özel Kod4", "DÖRT"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<OzelKodEditor> w(c.make(c.listeNo));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w->liste().tableName(), QString::fromLatin1(c.table));
        EXPECT_EQ(w->Grid->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(column(w->Grid), QStringList{QString::fromUtf8(c.code)}) << c.table;
    }

    // A number the family has no list for opens nothing.
    EXPECT_THROW(TF_Banka_OzelKod(2, m_db), std::out_of_range);
    // One below and one above the numbers the stock family accepts. Both must be refused before
    // the dataset is opened, hence the check that it is still inactive.
    for (int n : {-1, 5}) {
        // A new list for each number, so that an open dataset could not be left over from the
        // round before.
        OzelKodListesi list(m_db, OzelKodTuru::Stok);
        EXPECT_THROW(list.open(n), std::out_of_range) << n;
        EXPECT_FALSE(list.codes().isActive());
    }
}

// Follows one window through a whole session on CARI_KOD2. The steps build on each other: the
// refused row is the one corrected later, and the two codes saved there are those changed and
// deleted at the end.
TEST_F(SpecialCodeEditors, NewCodesComeFromTheInputBoxAndDuplicatesAreRefusedByTheKey)
{
    exec("INSERT INTO CARI_KOD2 VALUES ('ANKARA')");
    MessageRecorder messages;
    auto w = openCari(2);
    EXPECT_FALSE(w->Kaydet->isEnabled());
    EXPECT_FALSE(w->Iptal->isEnabled());

    // Cancelled input box: nothing inserted.
    answer = std::nullopt;
    QTest::mouseClick(w->YeniKayit, Qt::LeftButton);
    // Must stop the test when it fails, because asked[0] is read next.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].baslik, QStringLiteral("Cari Özelkod Girişi "));
    EXPECT_EQ(asked[0].soru, QStringLiteral("Yeni Cari Özelk Kod Giriniz"));
    EXPECT_EQ(asked[0].maxLength, 10);
    EXPECT_FALSE(w->liste().entering());
    EXPECT_EQ(w->Grid->model()->rowCount(), 1);

    // An empty code starts a row the user may still cancel.
    answer = QString();
    QTest::mouseClick(w->YeniKayit, Qt::LeftButton);
    // An empty answer is not a cancelled one: the row is started, and the two buttons that were
    // off on opening come on.
    EXPECT_EQ(w->liste().codes().state(), Dataset::State::Insert);
    EXPECT_TRUE(w->Kaydet->isEnabled());
    EXPECT_TRUE(w->Iptal->isEnabled());
    QTest::mouseClick(w->Iptal, Qt::LeftButton);
    EXPECT_FALSE(w->liste().entering());
    EXPECT_EQ(codes("CARI_KOD2"), QStringList{"ANKARA"});

    // A code already in the list: the key's warning, the row stays.
    answer = QStringLiteral("ANKARA");
    QTest::mouseClick(w->YeniKayit, Qt::LeftButton);
    QTest::mouseClick(w->Kaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{KeyViolation});
    EXPECT_TRUE(KeyViolation.startsWith(QStringLiteral("HATALI KAYIT: Aynı Kayıttan daha önce girilmiş")));
    EXPECT_TRUE(messages.errors.isEmpty());
    // The refused row stays in insert state with its text, so the user can correct it instead of
    // typing it again.
    EXPECT_EQ(w->liste().codes().state(), Dataset::State::Insert);
    EXPECT_EQ(codes("CARI_KOD2"), QStringList{"ANKARA"});

    // Corrected in the grid, it saves (F2 as well as the button) and the list
    // is read again in order.
    EXPECT_TRUE(w->Grid->model()->setData(w->Grid->model()->index(w->liste().codes().recNo(), 0),
                                          QStringLiteral("ADANA")));
    // The key goes to the grid, where the user's focus would be, and must still reach the window's
    // save command.
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_F2);
    EXPECT_FALSE(w->liste().entering());
    EXPECT_EQ(codes("CARI_KOD2"), (QStringList{"ADANA", "ANKARA"}));
    // ADANA was typed as the row after ANKARA and now stands before it, which only a fresh reading
    // of the list explains.
    EXPECT_EQ(column(w->Grid), (QStringList{"ADANA", "ANKARA"}));

    // Changing a code in the grid onto another one is refused the same way.
    messages.shown.clear();
    // Row 1 is ANKARA after the sorting above; renaming it to ADANA collides with row 0.
    EXPECT_TRUE(w->Grid->model()->setData(w->Grid->model()->index(1, 0), QStringLiteral("ADANA")));
    QTest::mouseClick(w->Kaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{KeyViolation});
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_F3);
    EXPECT_EQ(codes("CARI_KOD2"), (QStringList{"ADANA", "ANKARA"}));

    // Deleting asks first.
    w->liste().codes().first();
    messages.answer = false;
    QTest::mouseClick(w->KayitSil, Qt::LeftButton);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).last(),
              QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"));
    EXPECT_EQ(codes("CARI_KOD2").size(), 2);
    messages.answer = true;
    QTest::mouseClick(w->KayitSil, Qt::LeftButton);
    EXPECT_EQ(codes("CARI_KOD2"), QStringList{"ANKARA"});

    // Esc closes the window.
    w->Grid->setFocus();
    // The unique_ptr still owns the window after it closes, so its visibility can be asked.
    QTest::keyClick(w->Grid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// A refused right must stop inserting, changing and deleting alike. The refusals are recorded as
// code plus letter, so the test also proves which right each action asks for.
TEST_F(SpecialCodeEditors, WithoutTheRightsOfA201NothingChanges)
{
    exec("INSERT INTO STOK_OZELKOD1 VALUES ('MEVCUT')");
    QStringList rightsAsked;
    setRightsCheck([&](const QString& code, QChar letter) {
        rightsAsked << code + letter;
        return false;
    });
    MessageRecorder messages;
    // Says yes to a confirmation and gives a usable code, so that nothing but the missing right
    // can stop the actions below.
    messages.answer = true;
    answer = QStringLiteral("YENİ");
    TF_Stok_OzelKod w(1, m_db);
    w.show();
    QApplication::setActiveWindow(&w);

    QTest::mouseClick(w.YeniKayit, Qt::LeftButton);
    EXPECT_FALSE(w.liste().entering());
    // Nothing is being entered, so saving has nothing to do and asks for no right; the list of
    // questions below has no entry for it.
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);

    EXPECT_FALSE(w.Grid->model()->setData(w.Grid->model()->index(0, 0), QStringLiteral("DEĞİŞEN")));
    EXPECT_FALSE(w.liste().entering());

    QTest::mouseClick(w.KayitSil, Qt::LeftButton);

    // In order of the actions: E for the new row, D for the edit in the grid, S for the deletion.
    EXPECT_EQ(rightsAsked, (QStringList{"a201E", "a201D", "a201S"}));
    EXPECT_EQ(codes("STOK_OZELKOD1", "OZELKOD"), QStringList{"MEVCUT"});
    EXPECT_EQ(column(w.Grid), QStringList{"MEVCUT"});
    EXPECT_TRUE(messages.errors.isEmpty()) << "a refusal ends silently";
}

// Through the main window, as the menu opens them: the request's number is
// taken by the window's creation only.
TEST_F(SpecialCodeEditors, AnOpenWindowKeepsItsListAndTheNextWindowTakesItsOwnNumber)
{
    // The windows work on the program's connection, here the test firm's.
    ConnectionParams params;
    params.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), params);
    F_Main = new TF_Main;
    F_Main->show();
    // Runs however the test is left. The main window goes before the connection it works on is
    // closed, and the global pointer is reset so that no later test finds a deleted window.
    struct Cleanup {
        ~Cleanup()
        {
            delete F_Main;
            F_Main = nullptr;
            Connection::close(Connection::mainName());
        }
    } cleanup;

    const FormClass cari = ozelKodPenceresi<TF_Cari_OzelKod1>();
    auto* first = static_cast<TF_Cari_OzelKod1*>(F_Main->OpenForm(nullptr, cari, OpenRequest{.number = 2}));
    EXPECT_EQ(first->liste().tableName(), QStringLiteral("CARI_KOD2"));
    EXPECT_TRUE(first->isWindow()) << "stays on top as a window of its own";

    // Asking again while the window is open gives back the same object, and the number 4 is
    // ignored: the window stays on list 2.
    EXPECT_EQ(F_Main->OpenForm(nullptr, cari, OpenRequest{.number = 4}), first);
    EXPECT_EQ(first->liste().tableName(), QStringLiteral("CARI_KOD2"));

    first->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Sending
    // the pending event destroys the first window, so the next request has to create a new one;
    // first must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* second = static_cast<TF_Cari_OzelKod1*>(F_Main->OpenForm(nullptr, cari, OpenRequest{.number = 4}));
    EXPECT_EQ(second->liste().tableName(), QStringLiteral("CARI_KOD4"));
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
