// Every document kind the menu opens for a new slip, in the whole program:
// a slip saved without its number keeps what was typed (or, where the kind
// drops such a slip, says so first), and a line picker closed with Esc on
// the empty first line stays closed, on a firm without stock cards and
// recipes, so the program can always be left.

#include "app/MainMenu.h"
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/MenuTable.h"
#include "ui/DocumentForm.h"
#include "ui/TDBLabel.h"
#include "ui/TF_Sorgu1.h"

#include "support/KeyboardProgram.h"

#include "app/MenuForms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace darvo;

namespace {

std::string std8(const QString& s)
{
    return s.toStdString();
}

using KindItem = test::MenuForm;

// The menu items that open a form for a new slip, one per form class.
QList<KindItem> newSlipItems()
{
    return test::newSlipForms();
}

class DocumentKindsTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Güney Yapı', 1)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)");
        // Every picker and dialog is left with Esc; the leave question is
        // answered "Evet".
        cevap = [](QWidget* w, int) {
            if (qobject_cast<TF_Sorgu1*>(w))
                QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
            else
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
            return true;
        };
    }
    void TearDown() override
    {
        if (F_Main)
            F_Main->mdiArea()->closeAllSubWindows();
        KeyboardProgram::TearDown();
    }

    // The queued moves done (a cursor sent back, a line started), the main
    // window active again; a modal window is answered while it blocks.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(10);
            etkinlestir();
        }
    }
    // The window of a menu item when it is a document window on a new slip.
    static DocumentForm* openNew(const KindItem& k)
    {
        F_Main->AnaMenu->run(k.item);
        settle();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        auto* form = sub ? dynamic_cast<DocumentForm*>(sub->widget()) : nullptr;
        if (form && form->document().header().state() == Dataset::State::Insert)
            return form;
        F_Main->mdiArea()->closeAllSubWindows();
        settle();
        return nullptr;
    }
    // The header as the user fills it before the lines: a series, the
    // firm's account and cash box where the kind has them.
    static void fillHeader(Document& d)
    {
        Dataset& h = d.header();
        const QString series = d.spec().seriesField;
        if (!series.isEmpty() && h.text(series).trimmed().isEmpty())
            h.setValue(series, QStringLiteral("A"));
        for (const auto& [field, value] : {std::pair{"CARIKOD", "120.01.001"}, std::pair{"KASAKODU", "K1"}}) {
            const QString f = QString::fromLatin1(field);
            if (h.hasField(f) && h.text(f).trimmed().isEmpty())
                h.setValue(f, QString::fromLatin1(value));
        }
    }
    static void closeAll()
    {
        F_Main->mdiArea()->closeAllSubWindows();
        settle();
    }
};

} // namespace

// The ways a slip is saved, over every kind: the number cleared, a note
// typed, then saved. Kept kinds stay on the slip with the note and say
// why; kinds that drop such a slip say so before it goes. F2 finishes a
// slip, and one without lines is not kept by F2 whatever its number.
TEST_F(DocumentKindsTest, ASlipSavedWithoutItsNumberKeepsWhatWasTypedOrSaysSoFirst)
{
    // The kinds that drop a new slip without a number.
    const QSet<QString> dropping{QStringLiteral("TF_Genel_Gider"), QStringLiteral("TF_SHG_Fisi")};
    struct Way {
        const char* name;
        // False when the way is closed on this window (a grid that takes
        // no focus while the header is new).
        std::function<bool(DocumentForm*)> save;
        bool dropsSlipWithoutLines;
    };
    const QList<Way> ways{
        {"the bar's Onayla",
         [](DocumentForm* f) {
             f->findChild<TDBLabel*>()->press(TDBLabel::Onceki);
             return true;
         },
         false},
        {"a click into the lines",
         [](DocumentForm* f) {
             if (!f->grid()->isEnabled())
                 return false;
             f->grid()->setFocus(Qt::MouseFocusReason);
             return true;
         },
         false},
        {"F2",
         [](DocumentForm*) {
             tus(Qt::Key_F2);
             return true;
         },
         true},
    };
    const QString note = QStringLiteral("Elle yazılan not");
    int kinds = 0;
    for (const KindItem& k : newSlipItems()) {
        for (const Way& way : ways) {
            QPointer<DocumentForm> form = openNew(k);
            if (!form)
                break;
            Document& d = form->document();
            Dataset& h = d.header();
            if (&way == &ways.front())
                ++kinds;
            fillHeader(d);
            const bool hasNote = h.hasField(QStringLiteral("ACIKLAMA"));
            if (hasNote)
                h.setValue(QStringLiteral("ACIKLAMA"), note);
            h.setValue(d.spec().numberField, QVariant());
            const qint64 before = one(QStringLiteral("SELECT COUNT(*) FROM ") + d.spec().headerTable).toLongLong();
            const qsizetype said = messages.shown.size();
            const qsizetype asked = m_modallar.size();
            if (!way.save(form)) {
                closeAll();
                continue;
            }
            settle();
            const std::string what = std8(k.formClass) + " by " + way.name;
            ASSERT_FALSE(form.isNull()) << what << " closed the window";
            // A slip may only be stored with its number proposed again (the
            // order takes it when its number box was passed by), and then with
            // what was typed.
            const bool stored =
                one(QStringLiteral("SELECT COUNT(*) FROM ") + d.spec().headerTable).toLongLong() > before;
            if (stored)
                EXPECT_FALSE(h.text(d.spec().numberField).trimmed().isEmpty())
                    << what << " stored a slip without its number";
            // The number may stand proposed again: the cursor went back into it.
            const bool kept = (stored ? h.state() == Dataset::State::Browse : h.state() == Dataset::State::Insert)
                              && (!hasNote || h.text(QStringLiteral("ACIKLAMA")) == note);
            const bool told = messages.shown.size() > said;
            // Left in the empty number, the user cannot miss it.
            const bool atNumber =
                QApplication::focusWidget() == form->headerFields().controlOf(d.spec().numberField);
            QStringList texts;
            for (qsizetype i = said; i < messages.shown.size(); ++i)
                texts << messages.shown[i].mesaj;
            const std::string state =
                std8(QStringLiteral("state %1, note \"%2\", said \"%3\", asked \"%4\"")
                         .arg(int(h.state()))
                         .arg(hasNote && h.isActive() ? h.text(QStringLiteral("ACIKLAMA")) : QString(),
                              texts.join(QLatin1String(" / ")), m_modallar.mid(asked).join(QLatin1String(" / "))));
            // F2 keeps no slip without lines, numbered or not.
            const bool goneByF2 = way.dropsSlipWithoutLines && !kept;
            if (!goneByF2 && dropping.contains(k.formClass))
                EXPECT_TRUE(told) << what << ": the slip went without a word";
            else if (!goneByF2)
                EXPECT_TRUE(kept && (stored || told || atNumber)) << what << ": " << state;
            closeAll();
        }
    }
    EXPECT_GE(kinds, 15) << "the menu's document kinds were opened";
    EXPECT_TRUE(m_takilan.isEmpty()) << std8(m_takilan.join(QLatin1Char(',')));
}

// The first line's picker, closed with Esc (the firm has no stock cards
// and no recipes), does not come back: not when the focus returns to the
// grid, nor when the window is left and brought forward again.
TEST_F(DocumentKindsTest, APickerClosedOnAnEmptyFirstLineStaysClosed)
{
    QSet<QString> pickersSeen;
    for (const KindItem& k : newSlipItems()) {
        QPointer<DocumentForm> form = openNew(k);
        if (!form)
            continue;
        Document& d = form->document();
        fillHeader(d);
        runAction([&] { d.proposeNumber(); });
        // The header saved by the bar's "Onayla", which goes on to the
        // lines (or a click into them).
        const qsizetype from = m_modallar.size();
        form->findChild<TDBLabel*>()->press(TDBLabel::Onceki);
        settle();
        if (d.header().state() == Dataset::State::Browse && !form->grid()->hasFocus())
            form->grid()->setFocus(Qt::MouseFocusReason);
        settle();
        // The window left and brought forward again with the focus in the
        // empty grid.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        settle();
        const QStringList asked = m_modallar.mid(from);
        if (!asked.isEmpty())
            pickersSeen.insert(k.formClass);
        QStringList titles = asked;
        titles.removeDuplicates();
        for (const QString& title : std::as_const(titles))
            EXPECT_EQ(asked.count(title), 1) << std8(k.formClass) << ": \"" << std8(title) << "\" came up again: "
                                             << std8(asked.join(QLatin1Char(',')));
        EXPECT_FALSE(form.isNull()) << std8(k.formClass);
        closeAll();
        ASSERT_TRUE(m_takilan.isEmpty()) << std8(k.formClass) << ": " << std8(m_takilan.join(QLatin1Char(',')));
    }
    for (const char* kind : {"TF_Fatura_Satis", "TF_Uretim_Fisi", "TF_Stok_Zai", "TF_Irsaliye_Satis"})
        EXPECT_TRUE(pickersSeen.contains(QString::fromLatin1(kind))) << kind << " never reached its line picker";
}

// The production slip by keys on a firm without recipes: Enter through the
// header reaches the lines, the recipe picker is left with Esc, and the
// program's main window closes.
TEST_F(DocumentKindsTest, TheProgramClosesAfterTheRecipePickerIsLeftOnAFirmWithoutRecipes)
{
    F_Main->AnaMenu->run(QStringLiteral("a213"));
    bekle();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    auto* form = sub ? dynamic_cast<DocumentForm*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the production slip did not open";
    for (int i = 0; i < 12 && !m_modallar.contains(QStringLiteral("Recete Ara")); ++i)
        tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Recete Ara")), 1) << std8(m_modallar.join(QLatin1Char(',')));

    Shutdown* kapanis = installShutdown(F_Main, F_Data, folder.settings());
    kapanis->ElleYedekAlindi = true;
    const auto onceki = cevap;
    cevap = [&](QWidget* w, int deneme) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && deneme == 1) {
            box->button(QMessageBox::Yes)->click();
            return true;
        }
        return onceki(w, deneme);
    };
    QTimer::singleShot(0, F_Main, [] { F_Main->close(); });
    for (int i = 0; i < 20 && F_Main->isVisible(); ++i)
        QTest::qWait(100);
    EXPECT_FALSE(F_Main->isVisible()) << "the main window stayed";
    EXPECT_EQ(m_modallar.count(QStringLiteral("Recete Ara")), 1) << std8(m_modallar.join(QLatin1Char(',')));
    EXPECT_TRUE(m_takilan.isEmpty()) << std8(m_takilan.join(QLatin1Char(',')));
}
