// Every form the main menu opens, as a user meets it on the most common
// laptop screen (1366×768): it fits the main window's work area with its
// navigator bar and its buttons in view, its date boxes in the program's
// date format, and closing it by its button or by Esc leaves no window
// behind.
//
// DARVO_SHOTS_DIR=<folder> saves a picture of the main window with each form.

#include "app/MainMenu.h"
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/MenuTable.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "db/Connection.h"
#include "ui/TDBLabel.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"

#include "app/MenuForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <string>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MenuForm;
using darvo::test::MessageRecorder;
using darvo::test::registeredForms;

namespace {

constexpr QSize kLaptopScreen(1366, 768);

std::string str(const QString& s)
{
    return s.toStdString();
}

std::string str(const QRect& r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QString plainText(const QAbstractButton* b)
{
    return b->text().remove(QLatin1Char('&')).trimmed();
}

class EveryFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::startProgram(folder));
        F_Main->setWindowState(Qt::WindowNoState);
        F_Main->resize(kLaptopScreen);
        F_Main->show();
        QApplication::setActiveWindow(F_Main);
        QCoreApplication::processEvents();
        ASSERT_EQ(F_Main->size(), kLaptopScreen);
    }
    void TearDown() override { test::stopProgram(); }

    // Opens the form of a menu item; nullptr, with a failure, when nothing
    // opened. A modal window is handed to `lookAtModal` before it is closed.
    QWidget* open(const MenuForm& f, const std::function<void(QWidget*)>& lookAtModal = {})
    {
        F_Main->MYLASTFORM = nullptr;
        // A modal dialog runs its own loop inside run(): Esc typed into it
        // must end that loop; one that stays is closed and reported.
        struct Modal {
            QPointer<QWidget> widget;
            bool seen = false;
            bool stayed = false;
        };
        auto modal = std::make_shared<Modal>();
        QTimer::singleShot(0, F_Main, [modal, lookAtModal] {
            modal->widget = QApplication::activeModalWidget();
            if (!modal->widget)
                return;
            modal->seen = true;
            if (lookAtModal)
                lookAtModal(modal->widget);
            QTest::keyClick(modal->widget, Qt::Key_Escape);
            QTimer::singleShot(2000, modal->widget, [modal] {
                if (modal->widget && modal->widget->isVisible()) {
                    modal->stayed = true;
                    modal->widget->close();
                }
            });
        });
        F_Main->AnaMenu->run(f.item);
        QCoreApplication::processEvents();
        if (modal->seen) {
            EXPECT_FALSE(modal->stayed) << str(f.formClass) << " (modal) did not close on Esc";
            return nullptr;
        }
        QWidget* form = F_Main->MYLASTFORM;
        EXPECT_NE(form, nullptr) << str(f.formClass) << " did not open from " << str(f.item);
        return form;
    }

    // The area the user sees a form in: the main window's work area for a
    // child window, the screen for a window of its own.
    QRect visibleArea(QWidget* form) const
    {
        if (subWindowOf(form)) {
            QWidget* vp = F_Main->mdiArea()->viewport();
            return QRect(vp->mapToGlobal(QPoint(0, 0)), vp->size());
        }
        return QRect(F_Main->mapToGlobal(QPoint(0, 0)), kLaptopScreen);
    }
    static QMdiSubWindow* subWindowOf(QWidget* form)
    {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }
    // The parts of a control the user cannot see: outside the area, or cut
    // off by the window, a scroll area or any other container.
    static QString hiddenPart(QWidget* w, const QRect& area)
    {
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!area.contains(global))
            return QStringLiteral("at %1,%2 %3×%4, outside the area")
                .arg(global.x()).arg(global.y()).arg(global.width()).arg(global.height());
        if (w->visibleRegion() != QRegion(w->rect()))
            return QStringLiteral("partly covered or cut off (%1 of %2 pixel rows shown)")
                .arg(w->visibleRegion().boundingRect().height()).arg(w->height());
        return {};
    }

    void shoot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        QPixmap shot = F_Main->grab();
        // Windows of their own are drawn where they stand.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != F_Main && w->isVisible() && !w->inherits("QMenu")) {
                QPainter p(&shot);
                p.drawPixmap(F_Main->mapFromGlobal(w->pos()), w->grab());
            }
        }
        shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // Nothing of the form is left: no child window, no window of its own.
    void expectGone(const QPointer<QWidget>& form, const MenuForm& f, const char* how)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A form that closing only hides is kept, out of sight, for its next
        // opening (the main window frees it when the program ends).
        const bool keptHidden = form && form->property(kFormHiddenOnClose).toBool() && !form->isVisible();
        EXPECT_TRUE(form.isNull() || keptHidden) << str(f.formClass) << " closed by " << how << " was not freed";
        QStringList left;
        for (QMdiSubWindow* w : F_Main->mdiArea()->subWindowList())
            left << (w->widget() ? w->widget()->metaObject()->className() : "an empty window frame");
        EXPECT_TRUE(left.isEmpty()) << str(f.formClass) << " closed by " << how << " left: " << str(left.join(", "));
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w != F_Main && w->isVisible() && !w->inherits("QMenu"))
                << str(f.formClass) << " closed by " << how << " left the window " << w->metaObject()->className();
    }

    FirmFolder folder;
    MessageRecorder messages;
};

} // namespace

TEST_F(EveryFormTest, FitsTheWorkAreaOfALaptopScreenWithItsBarAndButtonsInView)
{
    const QList<MenuForm> forms = registeredForms();
    ASSERT_GE(forms.size(), 10) << "the menu opens the built forms";
    for (const MenuForm& f : forms) {
        QPointer<QWidget> form = open(f);
        if (!form)
            continue;
        shoot(QStringLiteral("form-") + f.formClass);
        const QRect area = visibleArea(form);
        QWidget* window = subWindowOf(form) ? static_cast<QWidget*>(subWindowOf(form)) : form.data();
        const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(area.contains(frame)) << str(f.formClass) << ": window " << str(frame) << " in " << str(area);

        int checked = 0;
        for (TDBLabel* bar : form->findChildren<TDBLabel*>()) {
            if (!bar->isVisibleTo(form))
                continue;
            ++checked;
            EXPECT_EQ(str(hiddenPart(bar, area)), "") << str(f.formClass) << ": the navigator bar";
        }
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            // The form's push buttons; check boxes and radio buttons are fields.
            if (!b->isVisibleTo(form) || plainText(b).isEmpty())
                continue;
            ++checked;
            EXPECT_EQ(str(hiddenPart(b, area)), "") << str(f.formClass) << ": button \"" << str(plainText(b)) << "\"";
        }
        EXPECT_GT(checked, 0) << str(f.formClass) << " has neither a navigator bar nor buttons";
        if (QMdiSubWindow* sub = subWindowOf(form))
            sub->close();
        else
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With e-invoicing on, the sales invoice's header carries the e-invoice
// panel beside the invoice's own boxes: all of it, and the totals below the
// lines, fit the work area without scrolling sideways.
TEST_F(EveryFormTest, TheSalesInvoiceWithEInvoicingNeedsNoHorizontalScrolling)
{
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Edm', 'Evet')")));
    QPointer<QWidget> form = open({QStringLiteral("a052"), QStringLiteral("TF_Fatura_Satis")});
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    shoot(QStringLiteral("form-TF_Fatura_Satis-efatura"));
    QWidget* panel = form->findChild<QWidget*>(QStringLiteral("eFaturaPaneli"));
    ASSERT_NE(panel, nullptr) << "the e-invoice panel is shown";
    for (QScrollArea* body : form->findChildren<QScrollArea*>())
        EXPECT_EQ(body->horizontalScrollBar()->maximum(), 0)
            << "the body is " << body->widget()->minimumSizeHint().width() << " pixels wide in "
            << body->viewport()->width();
    const QRect area = visibleArea(form);
    // The panel and what it shows (its blocks are hidden pages), the totals.
    QList<QWidget*> seen{panel};
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->isVisible())
            seen << w;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisible() && (l->text() == QStringLiteral("KDV Matrahı") || l->text() == QStringLiteral("Döviz Genel Toplam")))
            seen << l;
    EXPECT_GE(seen.size(), 10);
    for (QWidget* w : std::as_const(seen))
        EXPECT_EQ(str(hiddenPart(w, area)), "") << str(w->objectName()) << " " << w->metaObject()->className();
    subWindowOf(form)->close();
}

// Every date box of the forms the menu opens, and of the criteria windows it
// opens modally, shows the program's one date format ("01/01/2026", never
// the locale's "1.01.2026").
TEST_F(EveryFormTest, EveryDateBoxShowsTheProgramsDateFormat)
{
    QStringList wrong;
    int boxes = 0;
    const auto look = [&](QWidget* window, const QString& formClass) {
        for (QDateTimeEdit* d : window->findChildren<QDateTimeEdit*>()) {
            if (!(d->displayedSections() & QDateTimeEdit::DateSections_Mask))
                continue;
            ++boxes;
            // A box without a date shows its blank (the special value) instead.
            const bool blank = !d->specialValueText().isEmpty() && d->date() == d->minimumDate();
            if (!d->displayFormat().startsWith(QStringLiteral("dd/MM/yyyy"))
                || (!blank && !d->text().startsWith(formatDate(d->date()))))
                wrong << QStringLiteral("%1 %2: \"%3\" (%4)")
                             .arg(formClass, d->objectName(), d->text(), d->displayFormat());
        }
    };
    for (const MenuForm& f : registeredForms()) {
        QPointer<QWidget> form = open(f, [&](QWidget* modal) { look(modal, f.formClass); });
        if (!form)
            continue;
        look(form, f.formClass);
        if (QMdiSubWindow* sub = subWindowOf(form))
            sub->close();
        else
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GE(boxes, 20) << "the forms' and criteria windows' date boxes were looked at";
    EXPECT_TRUE(wrong.isEmpty()) << str(wrong.join(u'\n'));
}

TEST_F(EveryFormTest, ClosingByItsButtonOrByEscLeavesNoWindowBehind)
{
    for (const MenuForm& f : registeredForms()) {
        // By its button: "Kapat", else the navigator bar's "Çıkış".
        QPointer<QWidget> form = open(f);
        if (!form)
            continue;
        QAbstractButton* kapat = nullptr;
        QAbstractButton* iptal = nullptr;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            if (b->isVisibleTo(form) && (plainText(b) == QStringLiteral("Kapat") || plainText(b) == QStringLiteral("Çıkış")))
                kapat = b;
            else if (b->isVisibleTo(form) && plainText(b) == QStringLiteral("İptal"))
                iptal = b;
        }
        // A criteria window without a navigator bar closes by its "İptal".
        if (!kapat && !form->findChild<TDBLabel*>())
            kapat = iptal;
        TDBLabel* bar = nullptr;
        for (TDBLabel* b : form->findChildren<TDBLabel*>()) {
            if (b->isVisibleTo(form) && b->isButtonVisible(TDBLabel::Cikis))
                bar = b;
        }
        if (kapat) {
            QTest::mouseClick(kapat, Qt::LeftButton);
        } else if (bar) {
            // A form that opened on a new record offers "İptal" first, then
            // "Çıkış" (the middles of their click areas).
            if (bar->DataSource() && bar->DataSource()->isEditing())
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(185, 20));
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(740, 20));
        } else {
            ADD_FAILURE() << str(f.formClass) << " has no button that closes it";
            form->close();
        }
        expectGone(form, f, "its button");

        // By Esc, typed where the focus is.
        form = open(f);
        if (!form)
            continue;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !form->isAncestorOf(focus))
            focus = form;
        QTest::keyClick(focus, Qt::Key_Escape);
        expectGone(form, f, "Esc");
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << str(messages.errors.join(" | "));
}

namespace {
QStringList g_qtMessages;
void recordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_qtMessages << text;
}
} // namespace

TEST_F(EveryFormTest, LeavingWithFormsOpenClosesThemBeforeTheConnection)
{
    for (const MenuForm& f : registeredForms())
        open(f);
    ASSERT_GT(F_Main->mdiArea()->subWindowList().size(), 5);

    g_qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordQtMessage);
    closeFormsAndDisconnect(F_Main, F_Data);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(g_qtMessages.filter(QStringLiteral("still in use")).isEmpty()) << str(g_qtMessages.join('\n'));
    EXPECT_TRUE(F_Main->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(F_Data->isConnected());
    EXPECT_TRUE(messages.errors.isEmpty()) << str(messages.errors.join(" | "));
}
