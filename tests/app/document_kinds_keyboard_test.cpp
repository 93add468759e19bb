// Every document kind the menu opens for a new slip, in the whole program:
// a slip saved without its number keeps what was typed (or, where the kind
// drops such a slip, says so first), and a line picker closed with Esc on
// the empty first line stays closed, on a firm without stock cards and
// recipes, so the program can always be left; Esc, F2 and the bar's buttons
// keep only what the user kept, in every state of the window.

#include "app/MainMenu.h"
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/MenuTable.h"
#include "ui/DocumentForm.h"
#include "ui/TDBLabel.h"
#include "ui/TF_Sorgu1.h"

#include "support/StdText.h"
#include "support/KeyboardProgram.h"
#include "support/ProgramSession.h"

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
            return escIleBirak(w);
        };
    }
    void TearDown() override
    {
        pencereleriKapat();
        KeyboardProgram::TearDown();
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
            const std::string what = test::S(k.formClass) + " by " + way.name;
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
                test::S(QStringLiteral("state %1, note \"%2\", said \"%3\", asked \"%4\"")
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
    EXPECT_TRUE(m_takilan.isEmpty()) << test::S(m_takilan.join(QLatin1Char(',')));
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
            EXPECT_EQ(asked.count(title), 1) << test::S(k.formClass) << ": \"" << test::S(title) << "\" came up again: "
                                             << test::S(asked.join(QLatin1Char(',')));
        EXPECT_FALSE(form.isNull()) << test::S(k.formClass);
        closeAll();
        ASSERT_TRUE(m_takilan.isEmpty()) << test::S(k.formClass) << ": " << test::S(m_takilan.join(QLatin1Char(',')));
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
    EXPECT_EQ(m_modallar.count(QStringLiteral("Recete Ara")), 1) << test::S(m_modallar.join(QLatin1Char(',')));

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
    EXPECT_EQ(m_modallar.count(QStringLiteral("Recete Ara")), 1) << test::S(m_modallar.join(QLatin1Char(',')));
    EXPECT_TRUE(m_takilan.isEmpty()) << test::S(m_takilan.join(QLatin1Char(',')));
}

namespace {

// The movements every posting writes, counted: a line that was never kept
// must leave them as they were.
QString movementCounts()
{
    QStringList counts;
    for (const char* table : {"CARI_HAREKET", "STOK_HAREKET", "KASA_HAREKET", "BANKA_HAREKET", "PERSONEL_HAREKET",
                              "GIDER_HAREKET", "GELIR_HAREKET"})
        counts << test::firstRow(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return counts.join(QLatin1Char('/'));
}

} // namespace

// Esc, F2 and the bar's buttons over every kind, in each state of its
// window, by keys, the stored rows read after each key: Esc on a new header
// closes without a question and stores nothing; Esc on a line being typed
// drops that line only, never stored nor posted, whether it is the first
// line or one after a kept line; Esc on a slip with lines asks the exit
// question; F2 (or the bar's "Onayla") on a saved line or header being
// changed saves that change and stays on the slip; Esc on a header being
// changed takes the change back and closes after the question.
TEST_F(DocumentKindsTest, EscF2AndTheBarKeepOnlyWhatTheUserKeptInEveryState)
{
    for (const char* sql :
         {"INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
          "VALUES ('A0001', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
          "INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('E20', 'Nakliye', 4)",
          "INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G1', 'Montaj', 4)",
          "INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', 'Kızılay', '123')"})
        exec(sql);
    // The header fields a kind cannot be saved without, beyond fillHeader's.
    const QList<std::pair<QString, QString>> headerData{{QStringLiteral("BANKAKOD"), QStringLiteral("B1")}};
    // What the user types into a line once its picker chose: each of these
    // the line has, then an amount where it still has none.
    const QList<std::pair<QString, QVariant>> lineData{{QStringLiteral("MIKTAR"), 2}, {QStringLiteral("FIYAT"), 150}};
    // The kinds whose lines the fixture's pickers fill; every other kind
    // is held to the header's states.
    const QStringList withLines{QStringLiteral("TF_Fatura_Satis"), QStringLiteral("TF_Irsaliye_Satis"),
                                QStringLiteral("TF_Banka_Giris_Fisi"), QStringLiteral("TF_Cari_Giris_Fis")};

    // Every picker and popup takes its first row; the exit question is
    // answered as the step says and counted.
    bool leave = true;
    int asked = 0;
    cevap = [&](QWidget* w, int deneme) {
        if (auto* q = qobject_cast<TF_Sorgu1*>(w)) {
            ++asked;
            (leave ? q->Evet : q->Hayir)->click();
            return true;
        }
        QWidget* at = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
            ? QApplication::focusWidget()
            : w;
        QTest::keyClick(at, deneme <= 2 ? Qt::Key_Return : Qt::Key_Escape);
        return true;
    };

    QStringList reached;
    int kinds = 0;
    for (const KindItem& k : newSlipItems()) {
        const std::string kind = test::S(k.formClass);
        SCOPED_TRACE(kind);
        QPointer<DocumentForm> form = openNew(k);
        if (!form)
            continue;
        ++kinds;
        const DocumentSpec spec = form->document().spec();
        const QString headers = QStringLiteral("SELECT COUNT(*) FROM ") + spec.headerTable;
        const auto fill = [&](Document& d) {
            fillHeader(d);
            Dataset& h = d.header();
            for (const auto& [field, value] : headerData)
                if (h.hasField(field) && h.text(field).trimmed().isEmpty())
                    h.setValue(field, value);
        };

        // A new header: Esc (from its date, a plain box) closes, nothing
        // asked, nothing stored.
        fill(form->document());
        const QString headersBefore = one(headers);
        int askedBefore = asked;
        if (QWidget* date = form->headerFields().controlOf(spec.dateField))
            date->setFocus();
        tus(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(form.isNull()) << "Esc on a new header left the window";
        EXPECT_EQ(asked, askedBefore) << "Esc on a new header asked the exit question";
        EXPECT_EQ(one(headers), headersBefore) << "Esc on a new header stored it";
        if (!form.isNull())
            closeAll();

        form = openNew(k);
        ASSERT_FALSE(form.isNull());
        Document& d = form->document();
        Dataset& h = d.header();
        Dataset& l = d.lines();
        fill(d);
        runAction([&] { d.proposeNumber(); });
        form->nav()->press(TDBLabel::Onceki);
        settle();
        if (h.state() != Dataset::State::Browse || !form->grid()->isEnabled()) {
            closeAll();
            continue;
        }
        if (!form->grid()->hasFocus())
            form->grid()->setFocus(Qt::MouseFocusReason);
        settle();
        const QVariant key = h.value(spec.keyField);
        const QString storedLines = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                                        .arg(spec.lineTable, spec.lineLinkField, key.toString());
        // Types into the line its picker started, as the user would.
        const auto typeLine = [&] {
            settle();
            if (l.state() != Dataset::State::Insert)
                return false;
            runAction([&] {
                for (const auto& [field, value] : lineData)
                    if (l.hasField(field))
                        l.setValue(field, value);
                if (l.hasField(spec.lineAmountField) && l.decimal(spec.lineAmountField).isZero())
                    l.setValue(spec.lineAmountField, 1000);
            });
            return l.state() == Dataset::State::Insert;
        };
        if (!typeLine()) {
            EXPECT_FALSE(withLines.contains(k.formClass)) << "its first line was never typed";
            closeAll();
            continue;
        }
        reached << k.formClass;

        // The first line being typed: Esc drops it, the slip stays.
        QString moved = movementCounts();
        askedBefore = asked;
        tus(Qt::Key_Escape);
        settle();
        ASSERT_FALSE(form.isNull()) << "Esc on the first line being typed closed the window";
        EXPECT_FALSE(l.isEditing());
        EXPECT_EQ(one(storedLines), QStringLiteral("0")) << "a line left with Esc was stored";
        EXPECT_EQ(movementCounts(), moved) << "a line left with Esc was posted";
        EXPECT_EQ(asked, askedBefore);

        // A line kept, then a second one typed and left with Esc.
        form->grid()->setFocus();
        tus(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_TRUE(typeLine()) << "Ctrl+Ins started no line";
        runAction([&] { l.post(); });
        if (one(storedLines) != QStringLiteral("1")) {
            // The kind's own rules refuse the fixture's line (a transfer
            // between warehouses the firm has not): held to the states so far.
            EXPECT_FALSE(withLines.contains(k.formClass)) << "its typed line could not be kept";
            runAction([&] { l.cancel(); });
            closeAll();
            continue;
        }
        moved = movementCounts();
        tus(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_TRUE(typeLine()) << "Ctrl+Ins started no second line";
        tus(Qt::Key_Escape);
        settle();
        ASSERT_FALSE(form.isNull()) << "Esc on a second line being typed closed the window";
        EXPECT_EQ(asked, askedBefore) << "Esc on a line being typed asked the exit question";
        EXPECT_EQ(one(storedLines), QStringLiteral("1")) << "a second line left with Esc was stored";
        EXPECT_EQ(movementCounts(), moved) << "a second line left with Esc was posted";

        // Esc on the slip with its line: the exit question, answered "Hayır".
        leave = false;
        tus(Qt::Key_Escape);
        settle();
        EXPECT_EQ(asked, askedBefore + 1) << "closing a slip with lines asked nothing";
        ASSERT_FALSE(form.isNull()) << "the window closed on \"Hayır\"";

        // The saved line changed and confirmed by F2: the same slip, the
        // change stored, nothing new started.
        const QString changed = l.hasField(QStringLiteral("MIKTAR")) ? QStringLiteral("MIKTAR") : spec.lineAmountField;
        form->grid()->setFocus();
        tus(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(l.state(), Dataset::State::Edit) << "Ctrl+Enter did not start the line's change";
        runAction([&] { l.setValue(changed, 7); });
        tus(Qt::Key_F2);
        settle();
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(h.state(), Dataset::State::Browse) << "F2 on a line's change started a new slip";
        EXPECT_EQ(h.value(spec.keyField), key);
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(%1 AS INTEGER) FROM %2 WHERE %3 = %4")
                          .arg(changed, spec.lineTable, spec.lineLinkField, key.toString())),
                  QStringLiteral("7"));

        // The header changed and confirmed by the bar's "Onayla": the same
        // slip, the change stored.
        // From a header box the user can be in (a counter sale's header has
        // none: it is held to the line's states).
        QWidget* dateBox = nullptr;
        for (const QString& field : {spec.dateField, QStringLiteral("ACIKLAMA"), spec.seriesField}) {
            QWidget* w = field.isEmpty() ? nullptr : form->headerFields().controlOf(field);
            if (!dateBox && w && w->isVisibleTo(form) && w->isEnabled())
                dateBox = w;
        }
        if (!dateBox) {
            closeAll();
            continue;
        }
        dateBox->setFocus();
        settle();
        tus(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(h.state(), Dataset::State::Edit) << "Ctrl+Enter did not start the header's change";
        const bool noted = h.hasField(QStringLiteral("ACIKLAMA"));
        if (noted)
            runAction([&] { h.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Düzeltildi")); });
        form->nav()->press(TDBLabel::Onceki);
        settle();
        EXPECT_EQ(h.state(), Dataset::State::Browse) << "the bar's Onayla on the header's change started a new slip";
        EXPECT_EQ(h.value(spec.keyField), key);
        const QString note = QStringLiteral("SELECT ACIKLAMA FROM %1 WHERE %2 = %3")
                                 .arg(spec.headerTable, spec.keyField, key.toString());
        if (noted) {
            EXPECT_EQ(one(note), QStringLiteral("Düzeltildi"));
        }

        // The header changed again and left with Esc: the change taken
        // back, the question asked, the window closed on "Evet".
        dateBox->setFocus();
        settle();
        tus(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(h.state(), Dataset::State::Edit);
        if (noted)
            runAction([&] { h.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Vazgeçildi")); });
        leave = true;
        askedBefore = asked;
        tus(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(form.isNull()) << "Esc and \"Evet\" left the window open";
        EXPECT_EQ(asked, askedBefore + 1);
        EXPECT_EQ(one(storedLines), QStringLiteral("1"));
        if (noted) {
            EXPECT_EQ(one(note), QStringLiteral("Düzeltildi")) << "a header's change left with Esc was stored";
        }
        closeAll();
        ASSERT_TRUE(m_takilan.isEmpty()) << test::S(m_takilan.join(QLatin1Char(',')));
    }
    EXPECT_GE(kinds, 15) << "the menu's document kinds were opened";
    for (const QString& kind : withLines)
        EXPECT_TRUE(reached.contains(kind)) << test::S(kind) << " never had a line typed";
}
