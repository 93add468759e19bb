// The current-account windows driven as a user drives them, offscreen, on a
// real firm database: the card, the account picker and its quick card, the
// expense and income pickers, and the province editor. The rules under them
// have their own tests (account_rules_test.cpp); these look at what the
// windows add: bindings, keys, buttons, state, the picker protocol.

#include "AccountsFirm.h"
#include "support/Shots.h"

#include "accounts/CariKart.h"
#include "accounts/forms/AccountPickers.h"
#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Cari_Arama.h"
#include "accounts/forms/TF_Cari_Hizli_Tanim.h"
#include "accounts/forms/TF_Il_Ilce.h"
#include "accounts/forms/TF_Kalem_Ara.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "accounts/AccountPicks.h"
#include "ui/AreaRegistry.h"
#include "ui/InputQuery.h"
#include "ui/TDBLabel.h"

#include "support/MessageRecorder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace darvo;
using darvo::test::AccountsFirm;
using darvo::test::MessageRecorder;

namespace {

// Types text as keys, Turkish letters included (QTest::keyClicks knows only
// ASCII).
void keys(QWidget* w, const QString& text)
{
    // Goes by UTF-16 unit, which suits Turkish text: each of its letters is a single QChar.
    for (const QChar ch : text) {
        // Below 0x80 the plain key click will do. Other letters carry their own text in the event,
        // with the upper-case code as the key: for ş (U+015F) the key is U+015E while the text
        // stays ş.
        if (ch.unicode() < 0x80)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

// Gives each test a firm database, a logged-in user and a scripted text prompt. Tests queue
// answers before the action that asks, then compare prompts, messages and stored rows. The prompt,
// rights check and picker registrations are shared by the whole process, so TearDown has to undo
// them.
class AccountForms : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        // The user's group becomes the preset of the code prompt, and length 3 matches the three
        // digits that follow it: group 120 in an empty firm gives 120001.
        exec(QStringLiteral("INSERT INTO USERS (USERNAME, CARIGRUPKODU, CARIKODUZUNLUK) VALUES ('AYSE', '120', 3)"));
        // This area code is what a new card's telephone and fax fields start with, as "(232)".
        exec(QStringLiteral("UPDATE FIRMA SET TELKOD = '232'"));
        Session::instance().reset();
        // Set after the reset, so that the reset cannot clear it. The name is in small letters
        // while the USERS row holds AYSE; the expected preset 120 depends on the two being
        // matched.
        Session::instance().AktifKullanici = QStringLiteral("ayse");
        // The prompt is recorded before it is answered, so cancelled ones count in prompts as
        // well.
        setInputPresenter([this](const InputRequest& r) {
            prompts << r.baslik + QLatin1Char('|') + r.soru + QLatin1Char('|') + r.deger;
            // No answer left means cancelled. This is not the same as an answer of blanks, which
            // reaches the window as text.
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
    }
    void TearDown() override
    {
        // The presenter and the picker registrations hold this fixture's address; left in place,
        // they would call into a destroyed object during a later test. Clearing a picker that the
        // test did not register does no harm here.
        setInputPresenter({});
        setRightsCheck({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<ExpenseItemPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        Session::instance().reset();
        // The base comes last, the reverse of SetUp, so the hooks into this firm are gone before
        // it is taken down.
        AccountsFirm::TearDown();
    }

    // The card, shown, on this test's firm.
    // The area's picker windows, searching this test's firm.
    void registerAccountPickers()
    {
        AreaRegistry area;
        // The lambda reads m_db when it is called and depends on this fixture being alive, which
        // is why TearDown empties the three registrations.
        accounts::registerPickers(area, [this] { return m_db; });
    }
    // The caller owns the window. It opens on the records present at that moment, so rows a test
    // wants on the card are inserted before this call.
    std::unique_ptr<TF_Cari> card()
    {
        auto f = std::make_unique<TF_Cari>(m_db);
        // The unique_ptr deletes the window; deletion on close would free it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1100, 720);
        f->show();
        // Checks on QApplication::focusWidget() need an active window, and no user is there to
        // click on this one.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Selecting everything first makes the typed text replace the old. Real keys are sent instead
    // of setText, which would not emit textEdited and so would bypass whatever a form ties to a
    // user's typing.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        keys(edit, text);
    }
    // Picks an entry by its caption, as a user reads it.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        // Keeps an index of -1 from being set. A failure leaves this helper alone; the calling
        // test continues.
        ASSERT_GE(i, 0) << text.toStdString() << " not offered";
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // it is emitted by hand.
        emit combo->activated(i);
    }
    // A key typed in `w`, which has the focus as a user's typing would.
    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key(k), m);
    }
    // Captions in list order, so a test can compare the whole offer and not just look for one
    // entry.
    static QStringList offered(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // Reads the display text through the view's model, so values shown as words are compared as
    // words, in the order of the rows.
    static QStringList column(const QTableView* view, int col = 0)
    {
        QStringList out;
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, col)).toString();
        return out;
    }
    // Runs `inside` on the modal window that `open` brings up, then returns
    // what `open` returned.
    template <class Window, class Open>
    static auto whileModal(std::function<void(Window*)> inside, Open open)
    {
        // The timer must be queued before open(): it fires once the modal window's own event loop
        // runs. `inside` has to close the window, because open() does not return until then.
        QTimer::singleShot(0, [inside] {
            auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr) << "no modal window";
            inside(w);
        });
        return open();
    }

    QStringList answers; // what the text prompt answers, in order; none left: cancelled
    QStringList prompts; // "caption|prompt|preset" of every prompt
    MessageRecorder messages;
};

// ------------------------------------------------------------------ the card

TEST_F(AccountForms, CardAddsChangesAndDeletesAnAccount)
{
    auto f = card();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cari İşlemler"));
    // With no card being added, there is no code to generate.
    EXPECT_FALSE(f->BtnKodUret->isEnabled());

    // Queued before activate, which asks for the group before it returns; an empty queue would
    // cancel the prompt.
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    ASSERT_EQ(f->ds().state(), Dataset::State::Insert);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Otomatik Cari Kayıt Üret|Cari Kart için Grup Kodu Girin|120")});
    EXPECT_EQ(f->CARIKOD->text(), QStringLiteral("120001"));
    EXPECT_EQ(f->ISTEL->text(), QStringLiteral("(232)"));
    EXPECT_EQ(f->ISFAX->text(), QStringLiteral("(232)"));
    EXPECT_EQ(f->HANGIADRES_Is->checkedId(), 1);
    EXPECT_EQ(f->HANGIADRES_Ev->checkedId(), 1) << "both address choices show the one field";
    // While a card is being added: code and totals open, other pages and
    // the notes out of the way, no copying.
    EXPECT_TRUE(f->BtnKodUret->isEnabled());
    EXPECT_FALSE(f->CARIKOD->isReadOnly());
    EXPECT_FALSE(f->TOPLAMBORC->isReadOnly());
    EXPECT_FALSE(f->BtnKopyala->isEnabled());
    EXPECT_FALSE(f->PageControl1->isTabVisible(1));
    EXPECT_FALSE(f->ISTIHBARAT->isVisible());

    type(f->FIRMAUNVANI1, QStringLiteral("Ege Şirin Gıda"));
    // The province comes first because it decides which districts are offered: Bornova belongs to
    // İzmir, Çankaya to Ankara.
    choose(f->ISIL, QStringLiteral("İzmir"));
    EXPECT_TRUE(offered(f->ISILCEID).contains(QStringLiteral("Bornova")));
    EXPECT_FALSE(offered(f->ISILCEID).contains(QStringLiteral("Çankaya"))) << "only the province's districts";
    choose(f->ISILCEID, QStringLiteral("Bornova"));
    // Typed in mixed case on purpose: the stored address is expected in small letters.
    type(f->E_POSTA, QStringLiteral("Satis@Ege.COM"));
    f->AKTIF->button(0)->click();
    key(f->FIRMAUNVANI1, Qt::Key_F2);

    EXPECT_EQ(f->ds().state(), Dataset::State::Browse);
    // The province is stored as its number, 35, and the district by name. ISTEL_2 holds the area
    // code although the test did not touch that field.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, FIRMAUNVANI1, ISIL, ISILCE, E_POSTA, AKTIF, HANGIADRES, ISTEL_2 "
                                 "FROM CARI_BASLIK")),
              "120001|Ege Şirin Gıda|35|Bornova|satis@ege.com|0|1|(232)");
    // Saving turns round the states checked during the insert: code and total are locked, copying
    // and the movement page come back.
    EXPECT_TRUE(f->CARIKOD->isReadOnly());
    EXPECT_TRUE(f->TOPLAMBORC->isReadOnly());
    EXPECT_TRUE(f->BtnKopyala->isEnabled());
    EXPECT_TRUE(f->PageControl1->isTabVisible(1));
    EXPECT_TRUE(f->ISTIHBARAT->isVisible());

    // Typing changes the card; F2 saves it.
    type(f->FIRMAUNVANI2, QStringLiteral("Ltd. Şti."));
    // Focus and keys are given directly, without the selection type() makes, so the text is added
    // to whatever the notes hold.
    f->ISTIHBARAT->setFocus();
    keys(f->ISTIHBARAT, QStringLiteral("Peşin çalışır"));
    f->PageControl2->setCurrentIndex(1);
    f->CINSIYET->button(1)->click();
    key(f->FIRMAUNVANI2, Qt::Key_F2);
    // ADISOYADI was not typed: it is expected to be the two title lines joined by a space.
    EXPECT_EQ(one(QStringLiteral("SELECT FIRMAUNVANI2, ISTIHBARAT, CINSIYET, ADISOYADI FROM CARI_BASLIK")),
              "Ltd. Şti.|Peşin çalışır|1|Ege Şirin Gıda Ltd. Şti.");

    // The bar deletes it after asking.
    messages.answer = true;
    key(f->FIRMAUNVANI2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK")), "0");
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccountForms, NewCardFlagIsReadOnce)
{
    addAccount(QStringLiteral("120001"), QStringLiteral("Bir"));
    auto f = card();
    // Opened plainly, the window shows the account list, already run.
    f->activate({});
    // Without the new-record flag the window goes to its list page and fills it, here with the one
    // account added above.
    EXPECT_EQ(f->PageControl1->currentWidget(), f->ListeSayfasi);
    EXPECT_TRUE(f->ListeSayfasi->liste().isActive());
    EXPECT_EQ(f->ListeSayfasi->Sayi->text(), QStringLiteral("Listelenen Cari Sayısı :1"));

    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    ASSERT_EQ(f->ds().state(), Dataset::State::Insert);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0) << "a new card is written on the card page";
    // Cancelling returns the card to Browse, so a new card wrongly started by the next activation
    // would show in the state, and its group prompt would raise the prompt count to 2.
    f->ds().cancel();
    f->activate({});
    EXPECT_EQ(f->ds().state(), Dataset::State::Browse) << "a later activation does nothing again";
    EXPECT_EQ(prompts.size(), 1);
}

// The card is neither stored nor dropped with its code: the user is told
// what is missing.
TEST_F(AccountForms, F2OnACardWithoutTitleSaysSoAndKeepsIt)
{
    auto f = card();
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    // The key goes to the code field with the title still empty. The generated code by itself must
    // not be enough to store the card.
    key(f->CARIKOD, Qt::Key_F2);
    EXPECT_EQ(f->ds().state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK")), "0");
    // An assertion, because first() below needs a message to exist.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().mesaj, CariKart::unvanBosMetni());
}

TEST_F(AccountForms, AnEmptyTitleKeepsTheCursorWhileTheCardIsWritten)
{
    auto f = card();
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    f->FIRMAUNVANI1->setFocus();
    // Tries to leave the empty title. The move itself happens; what counts is where the focus is
    // afterwards.
    f->MUHATAPADI->setFocus();
    // Events are run before looking, so a focus change made through a queued call is seen too.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->FIRMAUNVANI1);
    type(f->FIRMAUNVANI1, QStringLiteral("Ünvan"));
    f->MUHATAPADI->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->MUHATAPADI);
}

TEST_F(AccountForms, ADuplicateCodeIsToldAndReplaced)
{
    auto f = card();
    // One answer for the new card, one for the prompt that returns when the code turns out to be
    // taken.
    answers << QStringLiteral("120") << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    ASSERT_EQ(f->CARIKOD->text(), QStringLiteral("120001"));
    addAccount(QStringLiteral("120001")); // another workstation was quicker
    type(f->FIRMAUNVANI1, QStringLiteral("İkinci"));
    // A single F2 goes the whole way: it warns, asks for the group again, takes 120002 and saves,
    // with the title kept.
    key(f->FIRMAUNVANI1, Qt::Key_F2);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{CariKart::koduKullanilmisMetni()});
    EXPECT_EQ(prompts.last(), QStringLiteral("Otomatik Cari Kayıt Üret|Cari Kart için Grup Kodu Girin|120"));
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK WHERE FIRMAUNVANI1 = 'İkinci'")), "120002");
}

TEST_F(AccountForms, CodeButtonAsksForTheGroupOfTheCodeField)
{
    // The highest K code in the firm; the next one must keep the three digits, K042 and not K42.
    addAccount(QStringLiteral("K041"));
    auto f = card();
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    // The group prompt takes its preset from the code field, so K and not the user's own 120 is
    // expected there.
    type(f->CARIKOD, QStringLiteral("K"));
    answers << QStringLiteral("K");
    f->BtnKodUret->click();
    EXPECT_EQ(prompts.last(), QStringLiteral("Otomatik Cari Kayıt Üret|Cari Kart için Grup Kodu Girin|K"));
    EXPECT_EQ(f->CARIKOD->text(), QStringLiteral("K042"));
    f->BtnKodUret->click(); // no answer: cancelled, the code stays
    EXPECT_EQ(f->CARIKOD->text(), QStringLiteral("K042"));
}

TEST_F(AccountForms, CopyStartsANewCardWithTheSameDetails)
{
    // Inserted before the window is made, so the card opens on it. It is passive and has notes and
    // an opening debit, to show which of these a copy takes along.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, ISIL, KOD1, AKTIF, ISTIHBARAT, "
                        "SATISISKONTO, TOPLAMBORC) VALUES ('120005', 'Kaynak', 'Adres', 35, 'X', 0, 'not', 5, 40)"));
    auto f = card();
    ASSERT_EQ(f->CARIKOD->text(), QStringLiteral("120005"));
    answers << QStringLiteral("120");
    f->BtnKopyala->click();
    ASSERT_EQ(f->ds().state(), Dataset::State::Insert);
    // The next number after the highest code in group 120, which is the source's own 120005.
    EXPECT_EQ(f->CARIKOD->text(), QStringLiteral("120006"));
    EXPECT_EQ(f->ISADRES1->text(), QStringLiteral("Adres"));
    EXPECT_EQ(f->ISIL->currentText(), QStringLiteral("İzmir"));
    EXPECT_EQ(f->TOPLAMBORC->text(), QStringLiteral("0.00"));
    key(f->FIRMAUNVANI1, Qt::Key_F2);
    // The opening debit of 40 and the notes stay behind, while address, province, code field,
    // discount and the passive state are carried over. A copy of a passive account is therefore
    // passive as well.
    EXPECT_EQ(one(QStringLiteral("SELECT FIRMAUNVANI1, ISADRES1, ISIL, KOD1, AKTIF, ISTIHBARAT, SATISISKONTO, "
                                 "TOPLAMBORC FROM CARI_BASLIK WHERE CARIKOD = '120006'")),
              "Kaynak|Adres|35|X|0|<null>|5.0000|0.00");
}

TEST_F(AccountForms, AnEInvoiceAccountNeedsItsMailboxAndTheCursorGoesThere)
{
    auto f = card();
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    type(f->FIRMAUNVANI1, QStringLiteral("E-Fatura Müşterisi"));
    // Leaves the card on its second page, so the later check for page 0 proves that the window
    // turned the page itself.
    f->PageControl2->setCurrentIndex(1);
    // Finds the entry by its stored value, 2, so the test does not depend on the caption; choose()
    // then takes it by that caption.
    choose(f->FATURA_GONDERI_TIPI, f->FATURA_GONDERI_TIPI->itemText(f->FATURA_GONDERI_TIPI->findData(2)));
    key(f->FIRMAUNVANI1, Qt::Key_F2);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{CariKart::eFaturaPkMetni()});
    EXPECT_EQ(f->ds().state(), Dataset::State::Insert);
    EXPECT_EQ(f->PageControl2->currentIndex(), 0) << "the work page with the mailbox field";
    // The field must have the cursor as well as the right page, so the user can type the mailbox
    // straight away.
    EXPECT_EQ(QApplication::focusWidget(), f->CARI_GONDERIM_PK_ADDRESS);
    type(f->CARI_GONDERIM_PK_ADDRESS, QStringLiteral("urn:mail:defaultpk@ege.com"));
    key(f->CARI_GONDERIM_PK_ADDRESS, Qt::Key_F2);
    EXPECT_EQ(one(QStringLiteral("SELECT FATURA_GONDERI_TIPI, CARI_GONDERIM_PK_ADDRESS FROM CARI_BASLIK")),
              "2|urn:mail:defaultpk@ege.com");
}

TEST_F(AccountForms, RefusedRightsLeaveTheCardAlone)
{
    addAccount(QStringLiteral("120001"), QStringLiteral("Mevcut"));
    QStringList asked;
    // Refuses everything and notes what was asked. `asked` is declared before the card, so it
    // outlives any question the card puts; TearDown removes the check.
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + QLatin1Char('/') + letter;
        return false;
    });
    auto f = card();
    f->activate(OpenRequest{.newRecord = true}); // the card opens all the same, without a new card
    EXPECT_EQ(f->ds().state(), Dataset::State::Browse);
    EXPECT_TRUE(prompts.isEmpty()) << "no code proposed for a card that was not started";
    // The keys do reach the field, but without the right to change the card the old title must
    // still stand there and in the database.
    type(f->FIRMAUNVANI1, QStringLiteral("Değişmiş"));
    EXPECT_EQ(f->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(f->FIRMAUNVANI1->text(), QStringLiteral("Mevcut"));
    key(f->FIRMAUNVANI1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(QStringLiteral("SELECT FIRMAUNVANI1 FROM CARI_BASLIK")), std::vector<std::string>{"Mevcut"});
    // Three attempts were made: a new card, a change and a delete. Each letter must turn up, which
    // shows that the refusal came from the rights and not from some other condition.
    EXPECT_TRUE(asked.contains(QStringLiteral("a011/E")));
    EXPECT_TRUE(asked.contains(QStringLiteral("a011/D")));
    EXPECT_TRUE(asked.contains(QStringLiteral("a011/S")));
}

TEST_F(AccountForms, F8FindsTheCardThePickerChose)
{
    addAccount(QStringLiteral("120001"), QStringLiteral("Bir"));
    addAccount(QStringLiteral("120002"), QStringLiteral("İki"));
    // Has to precede F8, which reaches the search window through these registrations.
    registerAccountPickers();
    auto f = card();
    ASSERT_EQ(f->CARIKOD->text(), QStringLiteral("120001"));
    f->PageControl1->setCurrentIndex(0);
    // F8 pressed in `in`; the picker is given the name and its one row chosen.
    auto f8 = [&](QWidget* in, const QString& ad, const QString& bulunan) {
        // The card's code is checked after the search window has closed, because the F8 key press
        // does not return before that.
        whileModal<TF_Cari_Arama>(
            [&](TF_Cari_Arama* p) {
                keys(p->Ad, ad);
                ASSERT_EQ(column(p->Liste), QStringList{bulunan});
                key(p->Ad, Qt::Key_Return); // to the list
                key(p->Liste, Qt::Key_Return);
            },
            [&] {
                key(in, Qt::Key_F8);
                return 0;
            });
        EXPECT_EQ(f->CARIKOD->text(), bulunan);
    };
    // Small "ik" must find "İki": the pair of i is İ in Turkish, not I.
    f8(f->FIRMAUNVANI1, QStringLiteral("ik"), QStringLiteral("120002"));
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);

    // Found from the account list, the account is shown with its movements.
    f->PageControl1->setCurrentIndex(3);
    // The same key on page 3, the account list, leads to page 1 instead of staying where it was
    // pressed.
    f8(f->PageControl1, QStringLiteral("bi"), QStringLiteral("120001"));
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    f->PageControl1->setCurrentIndex(0);

    // A cancelled picker leaves the card where it was.
    whileModal<TF_Cari_Arama>([](TF_Cari_Arama* p) { key(p->Kod, Qt::Key_Escape); },
                              [&] {
                                  // The card stood on 120001 from the search before; Esc must
                                  // neither move nor empty it.
                                  key(f->FIRMAUNVANI1, Qt::Key_F8);
                                  return 0;
                              });
    EXPECT_EQ(f->CARIKOD->text(), QStringLiteral("120001"));
}

// ---------------------------------------------------------------- the picker

class PickerForms : public AccountForms {
protected:
    void SetUp() override
    {
        AccountForms::SetUp();
        const QVariantList rowsToAdd[] = {
            {QStringLiteral("ab01"), QStringLiteral("İzmir Ticaret"), QStringLiteral("Şahin"), 1},
            {QStringLiteral("AB02"), QStringLiteral("Işık Gıda"), QStringLiteral("O'Neil"), 1},
            {QStringLiteral("C003"), QStringLiteral("istanbul Çiçek"), QStringLiteral("Irmak"), 0},
        };
        for (const QVariantList& r : rowsToAdd)
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) "
                                "VALUES (?, ?, ?, ?)"),
                 r);
    }
};

TEST_F(PickerForms, TurkishLettersAndQuotesFindTheirAccounts)
{
    // Built directly on the test's database, so no picker registration is needed and the test
    // keeps hold of the window between searches.
    TF_Cari_Arama p(m_db);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Cari Arama"));
    EXPECT_EQ(p.Liste->model()->rowCount(), 0) << "opens with an empty list";
    struct Case {
        QLineEdit* field;
        const char* typed;
        int status;
        QStringList codes;
    };
    // "i" finds İzmir and not Işık, "ı" the reverse. "İST" finds the passive istanbul when the
    // status filter is Hepsi. The text with OR finds nothing, though as part of the SQL itself it
    // would match every row. "ab" ignores case, and AB02 sorts before ab01.
    const Case cases[] = {
        {p.Ad, "i", int(CariAramaKriteri::Durum::Aktif), {QStringLiteral("ab01")}},
        {p.Ad, "ı", int(CariAramaKriteri::Durum::Aktif), {QStringLiteral("AB02")}},
        {p.Ad, "İST", int(CariAramaKriteri::Durum::Hepsi), {QStringLiteral("C003")}},
        {p.Ad, "İST", int(CariAramaKriteri::Durum::Aktif), {}},
        {p.Soyad, "o'n", int(CariAramaKriteri::Durum::Aktif), {QStringLiteral("AB02")}},
        {p.Soyad, "x' OR '1'='1", int(CariAramaKriteri::Durum::Hepsi), {}},
        {p.Kod, "ab", int(CariAramaKriteri::Durum::Hepsi), {QStringLiteral("AB02"), QStringLiteral("ab01")}},
    };
    for (const Case& c : cases) {
        // Left-over text in another field would narrow the next search, so each case starts with
        // three empty fields.
        for (QLineEdit* e : {p.Kod, p.Ad, p.Soyad})
            e->clear();
        // The status is set before typing: the list is read right after the last key, with no
        // search button pressed.
        p.CAktifPasif->button(c.status)->click();
        c.field->setFocus();
        keys(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(column(p.Liste), c.codes) << c.typed;
    }
    // The status column reads as words.
    EXPECT_EQ(column(p.Liste, 5), (QStringList{QStringLiteral("Aktif"), QStringLiteral("Aktif")}));
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(PickerForms, TheAccountPickerReturnsTheChosenCodeAndNameAndCancelGivesNone)
{
    registerAccountPickers();
    const auto cari = whileModal<TF_Cari_Arama>(
        [](TF_Cari_Arama* p) {
            keys(p->Soyad, QStringLiteral("O'"));
            p->Liste->setFocus();
            key(p->Liste, Qt::Key_Return);
        },
        [] { return Pickers::pick<AccountPicker>(); });
    ASSERT_TRUE(cari.has_value());
    EXPECT_EQ(cari->code, QStringLiteral("AB02"));
    // The name handed back is both title lines joined by a space.
    EXPECT_EQ(cari->name, QStringLiteral("Işık Gıda O'Neil"));

    // Esc, with a row listed: no choice.
    const auto none = whileModal<TF_Cari_Arama>(
        [](TF_Cari_Arama* p) {
            keys(p->Kod, QStringLiteral("ab"));
            // Makes sure a row was there to choose, so the empty result comes from Esc and not
            // from an empty list.
            ASSERT_FALSE(column(p->Liste).isEmpty());
            key(p->Kod, Qt::Key_Escape);
        },
        [] { return Pickers::pick<AccountPicker>(); });
    EXPECT_FALSE(none.has_value());
}

TEST_F(PickerForms, UsersWhoSearchByNameStartInTheNameField)
{
    for (const auto& [setting, field] : {std::pair{0, "Kod"}, std::pair{1, "Ad"}}) {
        // Written before the window is made, because the window looks up the user's setting as it
        // opens. A new window is made for each value.
        exec(QStringLiteral("UPDATE USERS SET CARIARAMA = ? WHERE USERNAME = 'AYSE'"), {setting});
        TF_Cari_Arama p(m_db);
        p.show();
        QApplication::setActiveWindow(&p);
        EXPECT_EQ(QApplication::focusWidget(), setting == 1 ? p.Ad : p.Kod) << field;
    }
}

TEST_F(PickerForms, AnywhereSearchFollowsTheFirmSetting)
{
    // Set before the window exists and undone by the session reset in TearDown.
    Session::instance().Ayarlar.CariAramaTipi = 1;
    TF_Cari_Arama p(m_db);
    p.show();
    keys(p.Ad, QStringLiteral("GIDA"));
    EXPECT_EQ(column(p.Liste), QStringList{QStringLiteral("AB02")});
}

TEST_F(PickerForms, F2AddsAnAccountThroughTheQuickCardAndTheListFindsIt)
{
    TF_Cari_Arama p(m_db);
    p.show();
    // This text stays in the field while the quick card is open, and it is what finds "Yeni
    // Müşteri" in the list afterwards.
    keys(p.Ad, QStringLiteral("yeni"));
    EXPECT_TRUE(column(p.Liste).isEmpty());
    answers << QStringLiteral("320");
    whileModal<TF_Cari_Hizli_Tanim>(
        [](TF_Cari_Hizli_Tanim* q) {
            EXPECT_EQ(q->windowTitle(), QStringLiteral("Hızlı Cari Tanım"));
            EXPECT_EQ(q->CARIKOD->text(), QStringLiteral("320001"));
            EXPECT_EQ(q->Adresler->currentIndex(), 1) << "the work address for a new card";
            type(q->FIRMAUNVANI1, QStringLiteral("Yeni Müşteri"));
            // Button 0 turns to the home address and is stored as HANGIADRES 0. The address and
            // province below are therefore typed into the EV fields.
            q->HANGIADRES->button(0)->click();
            EXPECT_EQ(q->Adresler->currentIndex(), 0);
            type(q->EVADRES1, QStringLiteral("Kordon"));
            choose(q->EVIL, QStringLiteral("İzmir"));
            // The opening debit is expected to come back as the balance, 75.50, since the account
            // has no movements.
            type(q->TOPLAMBORC, QStringLiteral("75.50"));
            q->BtnKaydet->click();
        },
        [&] {
            // F2 in the search window opens the quick card, and the key press returns once that
            // card is closed.
            key(p.Ad, Qt::Key_F2);
            return 0;
        });
    EXPECT_EQ(column(p.Liste), QStringList{QStringLiteral("320001")});
    EXPECT_EQ(one(QStringLiteral("SELECT FIRMAUNVANI1, HANGIADRES, EVADRES1, EVIL, BAKIYE FROM CARI_BASLIK "
                                 "WHERE CARIKOD = '320001'")),
              "Yeni Müşteri|0|Kordon|35|75.50");
}

TEST_F(PickerForms, QuickCardNeedsTheAddRightAndATitle)
{
    QStringList asked;
    // The check holds this by reference, so setting it to true later changes the answers without
    // registering a new check.
    bool allow = false;
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + QLatin1Char('/') + letter;
        return allow;
    });
    {
        // The window tries to start a new card as it opens, so the right is asked with no button
        // pressed. Refused, it stays open in Browse with saving disabled and the new button
        // available for another try.
        TF_Cari_Hizli_Tanim q(m_db);
        q.show();
        EXPECT_EQ(asked, QStringList{QStringLiteral("a011/E")});
        EXPECT_EQ(q.kart().kart().state(), Dataset::State::Browse);
        EXPECT_FALSE(q.BtnKaydet->isEnabled());
        EXPECT_TRUE(q.BtnYeni->isEnabled());
    }
    allow = true;
    answers << QStringLiteral("120");
    TF_Cari_Hizli_Tanim q(m_db);
    q.show();
    ASSERT_EQ(q.kart().kart().state(), Dataset::State::Insert);
    // Enter steps from the proposed code to the title, one field at a time.
    QApplication::setActiveWindow(&q);
    q.CARIKOD->setFocus();
    // processEvents follows so that an extra queued step would show: Enter must move one field,
    // not two.
    QTest::keyClick(q.CARIKOD, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), q.FIRMAUNVANI1);
    QTest::keyClick(q.FIRMAUNVANI1, Qt::Key_Return);
    QTest::keyClick(q.FIRMAUNVANI2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), q.VERGIDAIRESI);
    EXPECT_FALSE(q.BtnYeni->isEnabled());
    // Saving without a title must warn, put the cursor in the title and leave the card in Insert,
    // so that the same window can be saved after the correction below.
    q.BtnKaydet->click(); // no title
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().mesaj, CariKart::unvanBosMetni());
    EXPECT_TRUE(messages.errors.isEmpty()) << "in Turkish, not as the engine's text";
    EXPECT_EQ(QApplication::focusWidget(), q.FIRMAUNVANI1);
    EXPECT_EQ(q.kart().kart().state(), Dataset::State::Insert) << "left open for the correction";
    type(q.FIRMAUNVANI1, QStringLiteral("Başlıklı"));
    q.BtnKaydet->click();
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, FIRMAUNVANI1 FROM CARI_BASLIK WHERE FIRMAUNVANI1 = 'Başlıklı'")),
              "120001|Başlıklı");
}

// ----------------------------------------------------- expense and income

class ItemPickers : public AccountForms {
protected:
    // Writes the same three items as expenses and as income, so both pickers can be tried with the
    // same words. The names are decoded as UTF-8 because İ does not exist in Latin-1.
    void SetUp() override
    {
        AccountForms::SetUp();
        for (const auto& [kod, ad] : {std::pair{"KARGO1", "Kargo Gideri"}, std::pair{"İLN01", "İlan"},
                                      std::pair{"KIRA", "Kira O'Brien"}}) {
            exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES (?, ?)"),
                 {QString::fromUtf8(kod), QString::fromUtf8(ad)});
            exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD) VALUES (?, ?)"),
                 {QString::fromUtf8(kod), QString::fromUtf8(ad)});
        }
        registerAccountPickers();
    }
};

TEST_F(ItemPickers, ExpensePickerSearchesAndHandsBackTheChoice)
{
    const auto kalem = whileModal<TF_Gider_Ara>(
        [](TF_Gider_Ara* p) {
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Genel Gider Ara"));
            EXPECT_EQ(column(p->Liste).size(), 3) << "every item before anything is typed";
            keys(p->Kod, QStringLiteral("ka"));
            EXPECT_EQ(column(p->Liste), QStringList{QStringLiteral("KARGO1")});
            p->Kod->clear();
            keys(p->Kod, QStringLiteral("i"));
            EXPECT_EQ(column(p->Liste), QStringList{QStringLiteral("İLN01")});
            // The code is cleared before the name is typed, since both fields narrow the list.
            p->Kod->clear();
            keys(p->Ad, QStringLiteral("kira o'"));
            EXPECT_EQ(column(p->Liste), QStringList{QStringLiteral("KIRA")});
            p->Liste->setFocus();
            key(p->Liste, Qt::Key_Return);
        },
        [] { return Pickers::pick<ExpenseItemPicker>(); });
    ASSERT_TRUE(kalem.has_value());
    EXPECT_EQ(kalem->code, QStringLiteral("KIRA"));
    EXPECT_EQ(kalem->name, QStringLiteral("Kira O'Brien"));

    // Esc: no choice, and the next opening is not cancelled by it.
    EXPECT_FALSE(whileModal<TF_Gider_Ara>([](TF_Gider_Ara* p) { key(p->Kod, Qt::Key_Escape); },
                                          [] { return Pickers::pick<ExpenseItemPicker>(); })
                     .has_value());
    // value_or turns a missing choice into an empty code, so a failure shows as a comparison and
    // an empty optional is not read.
    EXPECT_EQ(whileModal<TF_Gider_Ara>(
                  [](TF_Gider_Ara* p) {
                      keys(p->Kod, QStringLiteral("ka"));
                      // The button takes the listed row although the test did not select one.
                      p->BtnTamam->click();
                  },
                  [] { return Pickers::pick<ExpenseItemPicker>(); })
                  .value_or(ItemChoice{})
                  .code,
              QStringLiteral("KARGO1"));
}

TEST_F(ItemPickers, IncomePickerHandsBackTheCodeOnly)
{
    const auto kalem = whileModal<TF_Gelir_Ara>(
        [](TF_Gelir_Ara* p) {
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Servis/Hizmet/Gelir Ara"));
            keys(p->Ad, QStringLiteral("ilan"));
            ASSERT_EQ(column(p->Liste), QStringList{QStringLiteral("İLN01")});
            p->BtnTamam->click();
        },
        [] { return Pickers::pick<IncomeItemPicker>(); });
    ASSERT_TRUE(kalem.has_value());
    EXPECT_EQ(kalem->code, QStringLiteral("İLN01"));
    // The item does have a name, İlan; this picker leaves it out, so a caller that needs it has to
    // look it up by the code.
    EXPECT_TRUE(kalem->name.isEmpty());

    // "Tamam" with nothing listed chooses nothing and waits.
    TF_Gelir_Ara p(m_db);
    p.show();
    keys(p.Kod, QStringLiteral("yok"));
    p.BtnTamam->click();
    EXPECT_TRUE(p.isVisible());
    p.BtnIptal->click();
    EXPECT_FALSE(p.isVisible());
    // After cancelling, the window holds no choice, the same result a caller gets from Esc.
    EXPECT_FALSE(p.secim().has_value());
}

// ------------------------------------------------------------- provinces

TEST_F(AccountForms, ProvincesAndDistrictsAddedInTheEditorAreOfferedOnTheCard)
{
    TF_Il_Ilce w(m_db);
    // The window is a local variable; deletion on close would try to free memory that was not
    // allocated with new.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("İl ve İlçeler"));
    answers << QStringLiteral("Kıbrıs");
    w.BtnIlEkle->click();
    EXPECT_EQ(prompts.last(), QStringLiteral("Il Girişi |Yeni il Girniz|"));
    EXPECT_EQ(one(QStringLiteral("SELECT ILKODU FROM CARI_IL WHERE ILADI = 'Kıbrıs'")), "82")
        << "the next number after the plate codes";
    // The new province becomes the current one at once, so the district added next belongs to it
    // without being asked for.
    EXPECT_EQ(w.iller().iller().text(QStringLiteral("ILADI")), QStringLiteral("Kıbrıs"));
    EXPECT_TRUE(column(w.IlceListe).isEmpty());
    answers << QStringLiteral("Lefkoşa");
    w.BtnIlceEkle->click();
    EXPECT_EQ(prompts.last(), QStringLiteral("Ilçe Girişi |Yeni ilçe Girniz|"));
    EXPECT_EQ(column(w.IlceListe), QStringList{QStringLiteral("Lefkoşa")});
    // Blanks count as no name: a warning is given and the list below stays as it was.
    answers << QStringLiteral("  ");
    w.BtnIlceEkle->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{IlIlce::adBosMetni()});
    EXPECT_EQ(column(w.IlceListe), QStringList{QStringLiteral("Lefkoşa")});

    // Another province shows only its own districts.
    w.IlListe->setCurrentIndex(w.IlListe->model()->index(33, 0));
    EXPECT_EQ(w.iller().iller().text(QStringLiteral("ILADI")), QStringLiteral("İstanbul"));
    EXPECT_TRUE(column(w.IlceListe).contains(QStringLiteral("Kadıköy")));
    EXPECT_FALSE(column(w.IlceListe).contains(QStringLiteral("Lefkoşa")));

    // Made after the edits, so its lists are read from the tables with the new rows in place.
    auto f = card();
    answers << QStringLiteral("120");
    f->activate(OpenRequest{.newRecord = true});
    choose(f->ISIL, QStringLiteral("Kıbrıs"));
    EXPECT_EQ(offered(f->ISILCEID), QStringList{QStringLiteral("Lefkoşa")});
    EXPECT_TRUE(offered(f->EVIL).contains(QStringLiteral("Kıbrıs")));
}

TEST_F(AccountForms, ProvinceEditorAsksItsOwnRights)
{
    QStringList asked;
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + QLatin1Char('/') + letter;
        return false;
    });
    TF_Il_Ilce w(m_db);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // Both answers should stay unused. They are there so that a prompt opened despite the refusal
    // would succeed and add a row the counts below would catch.
    answers << QStringLiteral("Yeni") << QStringLiteral("Yeni");
    w.BtnIlEkle->click();
    w.BtnIlceEkle->click();
    // One question for each button, under this window's own code a013 and not the card's a011.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a013/E"), QStringLiteral("a013/E")}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_IL")), "81");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCE WHERE ILCEADI = 'Yeni'")), "0");
    // A refusal must come before a new row is begun, otherwise the editor would be left in the
    // middle of an insert.
    EXPECT_FALSE(w.iller().iller().isEditing());
}

// Renders the windows for a look at them: run with
// --gtest_also_run_disabled_tests and DARVO_SHOTS_DIR naming a folder.
TEST_F(PickerForms, DISABLED_Screenshots)
{
    // The district's id is looked up by name, so the row does not rely on which ids the template
    // gave out.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET MUHATAPADI = 'Ali Veli', ISTEL = '(232) 441 00 00', "
                        "ISADRES1 = 'Cumhuriyet Bulvarı No: 12', ISIL = 35, ISILCEID = "
                        "(SELECT ILCEID FROM CARI_ILCE WHERE ILKODU = 35 AND ILCEADI = 'Konak'), "
                        "E_POSTA = 'bilgi@izmirticaret.com.tr', KREDI = 25000, VADEOPSIYON = 30, "
                        "SATISISKONTO = 5, ISTIHBARAT = 'Çek ile çalışır.', TOPLAMBORC = 0 WHERE CARIKOD = 'ab01'"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC, ALACAK, TIPI) "
                        "VALUES ('ab01', '2026-03-01 10:00:00', 1, 12500.75, 0, 2)"));
    {
        auto f = card();
        // The card does not necessarily open on the account filled in above, so it is moved there
        // before the picture is taken.
        f->ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("ab01"));
        QApplication::processEvents();
        test::saveShot(f.get(), QStringLiteral("TF_Cari.png"));
        f->PageControl2->setCurrentIndex(1);
        test::saveShot(f.get(), QStringLiteral("TF_Cari_Kisi.png"));
    }
    {
        TF_Cari_Arama p(m_db);
        p.show();
        p.CAktifPasif->button(int(CariAramaKriteri::Durum::Hepsi))->click();
        // Typing and then clearing leaves the field empty, and the direct call to Ara() runs the
        // search without any text, for a picture with rows of every status.
        keys(p.Kod, QStringLiteral("%"));
        p.Kod->clear();
        p.Ara();
        QApplication::processEvents();
        test::saveShot(&p, QStringLiteral("TF_Cari_Arama.png"));
    }
    {
        // Queued before the window is made, which asks for the group as it opens.
        answers << QStringLiteral("120");
        TF_Cari_Hizli_Tanim q(m_db);
        q.show();
        type(q.FIRMAUNVANI1, QStringLiteral("Yeni Müşteri"));
        type(q.ISADRES1, QStringLiteral("Atatürk Caddesi"));
        QApplication::processEvents();
        test::saveShot(&q, QStringLiteral("TF_Cari_Hizli_Tanim.png"));
    }
    {
        TF_Il_Ilce w(m_db);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QApplication::processEvents();
        test::saveShot(&w, QStringLiteral("TF_Il_Ilce.png"));
    }
    // This test compares nothing; it ends here once the pictures have been taken.
    SUCCEED();
}

} // namespace
