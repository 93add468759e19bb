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
#include "ui/DocumentForm.h"
#include "ui/TDBLabel.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"

#include "app/MenuForms.h"
#include "app/WindowView.h"

#include <QAbstractButton>
#include <QComboBox>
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
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <algorithm>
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
    return test::rectText(r).toStdString();
}

QString plainText(const QAbstractButton* b)
{
    return test::buttonText(b);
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

    QRect visibleArea(QWidget* form) const { return test::visibleArea(form, F_Main, F_Main->mdiArea()); }
    static QMdiSubWindow* subWindowOf(QWidget* form) { return test::subWindowOf(form); }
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

    QStringList unseenParts(QWidget* form, const QRect& area) const
    {
        return test::unseenParts(form, area, F_Main->mdiArea());
    }

    // The captions shown now, among them those of the tabs in view.
    static QStringList shownCaptions(QWidget* form)
    {
        QStringList out;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (const auto* l = qobject_cast<QLabel*>(w))
                out << l->text();
            else if (const auto* b = qobject_cast<QAbstractButton*>(w))
                out << b->text();
            else if (const auto* g = qobject_cast<QGroupBox*>(w))
                out << g->title();
            else if (const auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    out << t->tabText(i);
        }
        for (QString& c : out)
            c = c.remove(QLatin1Char('&')).simplified();
        return out;
    }

    // The window as it is, then each page of each of its page controls in
    // turn (the pages holding that control brought forward): every part
    // seen, and each of `captions` shown on some page. With `onlyPages`,
    // just those pages of the window's page control are looked at.
    void expectAllInView(QWidget* form, const QString& what, const QStringList& captions,
                         const QStringList& onlyPages = {})
    {
        const QRect area = visibleArea(form);
        QStringList seen;
        const auto look = [&](const QString& page) {
            QCoreApplication::processEvents();
            for (const QString& problem : unseenParts(form, area))
                ADD_FAILURE() << str(what) << (page.isEmpty() ? "" : ", page \"") << str(page)
                              << (page.isEmpty() ? "" : "\"") << ": " << str(problem);
            seen << shownCaptions(form);
        };
        shoot(QStringLiteral("screen-") + what);
        if (onlyPages.isEmpty())
            look({});
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                bringForward(tabs);
                if (!tabs->isVisible() || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                const QString page = tabs->tabText(i).remove(QLatin1Char('&')).simplified();
                if (!onlyPages.isEmpty() && !onlyPages.contains(page))
                    continue;
                tabs->setCurrentIndex(i);
                look(page);
                shoot(QStringLiteral("screen-%1-%2").arg(what, page));
            }
        }
        for (const QString& caption : captions)
            EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [&](const QString& s) { return s.contains(caption); }))
                << str(what) << ": \"" << str(caption) << "\" is never shown";
    }
    // Brings forward the page of every page control above `w`.
    static void bringForward(QWidget* w)
    {
        for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    tabs->setCurrentWidget(p);
        }
    }
    // Closes the window, saying yes to its leave question (a saved slip
    // has lines).
    void closeWindow(QWidget* form)
    {
        QTimer yes;
        QObject::connect(&yes, &QTimer::timeout, [] {
            if (QWidget* question = QApplication::activeModalWidget())
                for (QAbstractButton* b : question->findChildren<QAbstractButton*>())
                    if (plainText(b) == QStringLiteral("Evet")) {
                        b->click();
                        return;
                    }
        });
        yes.start(50);
        if (QMdiSubWindow* sub = subWindowOf(form))
            sub->close();
        else
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    static void exec(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        ASSERT_TRUE(q.exec(sql)) << str(q.lastError().text()) << " in " << str(sql);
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

// The windows that hold the most, each as its menu item opens it (the
// account and personnel cards and the cheque listing maximised, the rest at
// their own size) inside the main window of a 1366×768 screen: nothing
// scrolls, on no page is a box or a caption cut off, and the captions a
// user looks for there are on screen. The slips show a saved slip with wide
// amounts in every total; the dispatch note is in e-dispatch mode.
TEST_F(EveryFormTest, TheFullestWindowsShowAllTheyHoldOnALaptopScreen)
{
    for (const char* sql : {
             "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, HANGIADRES, ISADRES1, ISADRES2, ISILCE) "
             "VALUES ('120.01.00001', 'Karadeniz Ereğli Demir Çelik Toptan', 'Pazarlama ve Dış Ticaret A.Ş.', 1, "
             "'Organize Sanayi Bölgesi 4. Cadde No 128', 'Kat 3 Daire 12 Liman Yolu Üzeri', 'Kdz. Ereğli')",
             "INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)",
             "INSERT INTO CARI_BORDRO (BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD, TARIH) "
             "VALUES (1, 'T', 1, '120.01.00001', CURRENT_DATE)",
             "INSERT INTO CARI_BORDRO (BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD, TARIH) "
             "VALUES (2, 'T', 2, '120.01.00001', CURRENT_DATE)",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, TUTARI, VADE) "
             "SELECT INDEXNO, 0, 'K1', 112345678.90, CURRENT_DATE + 95 FROM CARI_BORDRO",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, TUTARI, VADE) "
             "SELECT INDEXNO, 3, 198765432.10, CURRENT_DATE + 400 FROM CARI_BORDRO",
             "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01.00002', 'Virman Hesabı')",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, TUTARI, VADE) "
             "SELECT INDEXNO, 4, '120.01.00002', 187654321.09, CURRENT_DATE + 10 FROM CARI_BORDRO",
             "INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K3', 'Pos Kasa', 3, 0)",
             "INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI, VISA) VALUES (1, 'B1', 'Ziraat', 1)",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, PORTFOYNO, TUTARI, VADE) "
             "SELECT INDEXNO, 5, 'K3', 'B1', 176543210.98, CURRENT_DATE + 30 FROM CARI_BORDRO WHERE BORDROTIPI = 1",
             "INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ALINANKISI) "
             "VALUES (1, 'A-100200', 234567890.12, CURRENT_DATE + 60, '120.01.00001')",
             "INSERT INTO SENETLER_ALINAN (PORTFOYNO, TUTAR, VADE, ALINANKISI) "
             "VALUES (1, 345678901.23, CURRENT_DATE + 90, '120.01.00001')",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, TUTARI, VADE) "
             "SELECT INDEXNO, 1, '1', 234567890.12, CURRENT_DATE + 60 FROM CARI_BORDRO WHERE BORDROTIPI = 1",
             "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, TUTARI, VADE) "
             "SELECT INDEXNO, 2, '1', 345678901.23, CURRENT_DATE + 90 FROM CARI_BORDRO WHERE BORDROTIPI = 1",
             // A sales dispatch note goes out as an e-dispatch note.
             "UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('SYSDBA') MATCHING (USERNAME)",
             "INSERT INTO IRSALIYE_SERI (INDEXNO, SERI_NO, USERNAME, IRSALIYE_GONDERIM_SEKLI) VALUES (1, 'IRS', 'SYSDBA', 2)",
             "INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Edm', 'Evet')",
         })
        exec(QString::fromUtf8(sql));

    struct Window {
        const char* item;
        const char* name;
        int savedSlipType; // 0: none, else the BORDROTIPI of the slip to show
        QStringList captions;
        QStringList onlyPages = {};
        // Lists of a few columns that are read whole, never scrolled sideways.
        QStringList wholeLists = {};
    };
    const QList<Window> windows{
        {"GiriMakbuzu1", "tahsilat", 1,
         {"Toplam Tutar :", "Toplam Nakit :", "Toplam Visa :", "Ort. Gün :", "Gününde Değeri :", "Cari Bilgi (F4)"}},
        {"kMakbuzu1", "tediye", 2, {"Toplam Tutar :", "Toplam Visa :", "Gününde Değeri :"}},
        {"s004", "firma", 0, {"Firma Adı :", "IBAN :", "Web Şifre :", "Fifo Otomatik Hesapla", "Kaydet", "Kapat"}},
        {"a011", "cari", 0,
         {"E-Fatura PK :", "E-İrsaliye PK :", "Gönderim Şekli :", "Stok Group Indirim", "Bakiye", "Adres Etiket Yazdır"}},
        {"a042", "irsaliye", 0, {"Genel Toplam", "KDV Tutarı", "Taslağı Onayla Gönder", "Teslimat Adres :"}},
        {"a081", "personel", 0, {"Maaş Tutarı :", "Satış Kotası :", "Maaş Günü :", "Personel Durum"}},
        // The stock window's movement pages; its card page is the card's.
        {"a021", "stok", 0, {"Real Durum", "Seçimi Çevir", "Tarih Sınırı Uygula", "SBF. Son Alış Kâr :"},
         {"2 Stok Hareketleri", "3 Genel Stok Hareket Listesi"}},
        {"a062", "ceksenet", 0, {"Toplu Çek Senet İşlemleri", "Ort Vade", "Hareket Listesi", "Yatay Dök"}, {},
         {"HareketIzgarasi"}},
    };
    for (const Window& w : windows) {
        const MenuEntry* entry = nullptr;
        for (const MenuEntry& e : mainMenuTable())
            if (e.item == QLatin1String(w.item))
                entry = &e;
        ASSERT_NE(entry, nullptr) << w.item;
        QPointer<QWidget> form = open({entry->item, entry->target});
        ASSERT_NE(form, nullptr) << w.item;
        if (w.savedSlipType) {
            auto* slip = qobject_cast<DocumentForm*>(form);
            ASSERT_NE(slip, nullptr) << w.name;
            const QString number = test::firstRow(
                QStringLiteral("SELECT BORDRONO FROM CARI_BORDRO WHERE BORDROTIPI = %1").arg(w.savedSlipType));
            ASSERT_TRUE(slip->document().showSlip(number)) << w.name << " " << str(number);
            QCoreApplication::processEvents();
            ASSERT_FALSE(slip->document().header().text(QStringLiteral("ORT_VADE")).isEmpty())
                << "the database keeps the maturity figures of the saved slip";
        }
        if (QLatin1String(w.item) == QLatin1String("a042")) {
            // The note goes out as an e-dispatch note: chosen as the user
            // chooses it.
            auto* how = form->findChild<QComboBox*>(QStringLiteral("gonderimSekli"));
            ASSERT_NE(how, nullptr);
            const int edispatch = how->findData(2);
            ASSERT_GE(edispatch, 0);
            how->setCurrentIndex(edispatch);
            emit how->activated(edispatch);
            // For the customer whose addresses the account box shows.
            auto* note = qobject_cast<DocumentForm*>(form);
            ASSERT_NE(note, nullptr);
            note->document().header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("120.01.00001"));
            QCoreApplication::processEvents();
        }
        QStringList captions;
        for (const QString& c : w.captions)
            captions << c.simplified();
        expectAllInView(form, QString::fromLatin1(w.name), captions, w.onlyPages);
        int lists = 0;
        for (QAbstractItemView* list : form->findChildren<QAbstractItemView*>()) {
            if (!w.wholeLists.contains(list->objectName()))
                continue;
            bringForward(list);
            QCoreApplication::processEvents();
            ++lists;
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0)
                << w.name << ": the list " << str(list->objectName()) << " scrolls sideways";
        }
        EXPECT_EQ(lists == 0, w.wholeLists.isEmpty()) << w.name << ": the lists read whole are there";
        closeWindow(form);
    }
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
