// Every date box of every window the menu opens (a criteria window that
// opens modally is walked inside its own loop), in the whole program, by
// keys: a date typed with its slashes and one typed without them are each
// kept, and Tab takes the cursor out of the box; the calendar opens on the
// box's date, and on this month while the box shows no date.

#include "app/TF_Main.h"
#include "ui/DateBoxes.h"
#include "ui/TF_Sorgu1.h"

#include "support/KeyboardProgram.h"

#include "app/MenuForms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class DateBoxesTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        // A window the menu opens modally is walked where it opens; every
        // other modal window (a question, a picker) is left with Esc, the
        // leave question answered "Evet".
        // The window being walked is the test's while it walks it.
        m_bekci.drivenByTest = [this](QWidget* w) { return w == m_surulen; };
        cevap = [this](QWidget* w, int deneme) {
            if (qobject_cast<TF_Sorgu1*>(w)) {
                QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
                return true;
            }
            if (m_modalPencere && deneme == 1 && !m_surulen) {
                m_modalPencere = false;
                m_surulen = w;
                walk(w, m_bulunan);
                m_surulen = nullptr;
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
            return true;
        };
    }
    void TearDown() override
    {
        pencereleriKapat();
        KeyboardProgram::TearDown();
    }

    // The pages above `w` brought forward, so that it shows.
    static void reveal(QWidget* w)
    {
        for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
            QWidget* p = c->parentWidget();
            if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    tabs->setCurrentWidget(c);
                else
                    stack->setCurrentWidget(c);
            }
        }
    }

    // The date boxes of `window` a user can type into.
    static QList<QDateTimeEdit*> dateBoxes(QWidget* window)
    {
        QList<QDateTimeEdit*> out;
        for (QDateTimeEdit* e : window->findChildren<QDateTimeEdit*>()) {
            const auto s = e->displayedSections();
            if ((s & QDateTimeEdit::DateSections_Mask) && !(s & QDateTimeEdit::TimeSections_Mask) && e->isEnabled()
                && !e->isReadOnly() && (e->focusPolicy() & Qt::TabFocus))
                out.append(e);
        }
        return out;
    }

    // Types `text` into the box, Tab: the box holds `date` and the cursor
    // has left it.
    void typeAndLeave(QDateTimeEdit* box, const QString& text, const QDate& date, const QString& where)
    {
        box->setFocus(Qt::TabFocusReason);
        settle();
        if (QApplication::focusWidget() != box)
            return; // a question on entry took the cursor: the box is passed
        ++m_yazilan;
        yaz(text);
        tus(Qt::Key_Tab);
        settle();
        if (!box)
            return;
        EXPECT_EQ(box->date(), date) << where.toStdString() << " typed \"" << text.toStdString() << "\"";
        EXPECT_NE(QApplication::focusWidget(), box) << where.toStdString() << ": Tab did not leave the box";
    }

    // Every date box of `window`.
    void walk(QWidget* window, QStringList& found)
    {
        const int yil = QDate::currentDate().year();
        for (QPointer<QDateTimeEdit> box : dateBoxes(window)) {
            reveal(box);
            settle();
            if (!box || !box->isVisible())
                continue;
            const QString where = window->metaObject()->className() + QLatin1Char(' ') + box->objectName();
            found << where;
            typeAndLeave(box, QStringLiteral("15/03/%1").arg(yil), QDate(yil, 3, 15), where);
            if (box)
                typeAndLeave(box, QStringLiteral("1603%1").arg(yil), QDate(yil, 3, 16), where);
            if (!box || !box->calendarPopup() || box->isReadOnly())
                continue;
            // The calendar on the box's date, and on this month while it is
            // empty.
            QCalendarWidget* takvim = box->calendarWidget();
            QList<bool> bos{false};
            if (!box->specialValueText().isEmpty())
                bos << true;
            for (bool b : bos) {
                if (!box)
                    break;
                if (b)
                    box->setDate(box->minimumDate());
                const bool tarihsiz = !box->specialValueText().isEmpty() && box->date() == box->minimumDate();
                const QDate beklenen = tarihsiz ? QDate::currentDate() : box->date();
                box->setFocus(Qt::OtherFocusReason);
                settle();
                // A click on the box's arrow.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
                settle();
                EXPECT_TRUE(takvim->isVisible()) << where.toStdString() << ": the arrow opened no calendar";
                EXPECT_EQ(takvim->yearShown(), beklenen.year()) << where.toStdString() << (tarihsiz ? " empty" : "");
                EXPECT_EQ(takvim->monthShown(), beklenen.month()) << where.toStdString() << (tarihsiz ? " empty" : "");
                if (takvim->isVisible())
                    takvim->window()->hide();
                settle();
            }
        }
    }

    bool m_modalPencere = false;
    QPointer<QWidget> m_surulen;
    int m_yazilan = 0;
    QStringList m_bulunan;
};

} // namespace

TEST_F(DateBoxesTest, EveryDateBoxKeepsADateTypedWithOrWithoutSlashesLetsTabLeaveAndOpensItsCalendarOnItsDate)
{
    for (const test::MenuForm& f : test::registeredForms()) {
        SCOPED_TRACE(f.formClass.toStdString());
        if (f.formClass == QLatin1String("TF_Devir") || f.formClass == QLatin1String("TF_System"))
            continue; // builds the next year's database / asks the SYSDBA password first
        m_modalPencere = true;
        F_Main->AnaMenu->run(f.item);
        settle();
        m_modalPencere = false;
        if (QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow())
            walk(sub->widget(), m_bulunan);
        F_Main->mdiArea()->closeAllSubWindows();
        settle();
    }
    // The walk met the boxes of the documents, the cards and the criteria.
    EXPECT_GE(m_bulunan.size(), 40) << m_bulunan.join(u' ').toStdString();
    EXPECT_GE(m_yazilan, m_bulunan.size()) << "boxes typed into, of " << m_bulunan.size();
}

// How a typed text is read as a date.
TEST(TypedDates, WithOrWithoutSeparatorsTheYearCompletedWhenLeftOut)
{
    struct Vaka {
        const char* metin;
        QDate tarih;
    };
    const Vaka vakalar[] = {
        {"15/03/2026", QDate(2026, 3, 15)}, {"15032026", QDate(2026, 3, 15)}, {"15.03.2026", QDate(2026, 3, 15)},
        {"5/3/2026", QDate(2026, 3, 5)},    {"150326", QDate(2026, 3, 15)},   {"1503", QDate(2024, 3, 15)},
        {"15/3", QDate(2024, 3, 15)},       {"31022026", QDate()},           {"1503202", QDate()},
        {"15/03/202", QDate()},             {"abc", QDate()},                 {"", QDate()},
    };
    for (const Vaka& v : vakalar) {
        const auto d = typedDate(QString::fromLatin1(v.metin), 2024);
        EXPECT_EQ(d.value_or(QDate()), v.tarih) << v.metin;
    }
}
