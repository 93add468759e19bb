#include "app/TF_Main.h"

#include "core/CodeTables.h"
#include "db/Connection.h"

#include "app/MainMenu.h"

#include "db/EngineErrors.h"
#include "db/Formats.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/StyleIcon.h"
#include "ui/MessageBoxes.h"
#include "ui/ShellPickers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace darvo {

TF_Main* F_Main = nullptr;

namespace {

// Design values of the window and of its colour and font choices; the login
// dialog replaces the colours with the workstation's.
constexpr int kBackground = 16382457;
constexpr int kFormRenk = 16448250;
constexpr int kAktifRenk = 15329769;
// Text room of a side-bar button.
constexpr int kSideTextWidth = 130;

struct PanelDesign {
    int width;
    const char* text;
};
const PanelDesign kPanels[TF_Main::PanelCount] = {
    {130, "Çalışma Yılı :"},
    {170, "Firma :"},
    {150, "Kullanıcı :"},
    {150, ""},
    {70, ""},
    {300, "Darvo Ticari Paket"},
    {70, "eFatura Gönderim Bekleyen Kayıt Sayısı : 0"},
};

// Controls the focus colour applies to: those with a background of their
// own. Containers, buttons and labels keep theirs.
bool takesFocusColour(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A form made as a window of its own (a dialog, a tool or stay-on-top
// window) opens as one; every other form is an MDI child, a dialog that
// asks to be kept in the frame (a picker opened as a form) too.
bool opensAsOwnWindow(const QWidget* form)
{
    if (form->property(kFormInMainFrame).toBool())
        return false;
    const Qt::WindowType type = form->windowType();
    return qobject_cast<const QDialog*>(form) || (type != Qt::Widget && type != Qt::Window)
        || form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QPixmap logoPixmap()
{
    QPixmap pm(420, 140);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 92, 160));
    p.drawRoundedRect(QRectF(4, 14, 112, 112), 18, 18);
    QFont big(QStringLiteral("Sans Serif"));
    big.setPixelSize(72);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 14, 112, 112), Qt::AlignCenter, QStringLiteral("D"));
    QFont name = big;
    name.setPixelSize(44);
    p.setFont(name);
    p.setPen(QColor(58, 92, 160));
    p.drawText(QRectF(132, 18, 288, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Darvo"));
    QFont line = big;
    line.setPixelSize(22);
    line.setBold(false);
    p.setFont(line);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(134, 78, 288, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ticari Paket"));
    return pm;
}

// Alt and a letter typed in a window of the work area belong to that
// window when one of its buttons carries the letter ("K&aydet" beside the
// menu's "Sistem &Araçları"): the button is pressed. Left to themselves the
// two took the key from each other and nothing happened. Without such a
// button the menu bar takes the key as ever.
class FormMnemonics : public QObject {
public:
    explicit FormMnemonics(QMdiArea* area) : QObject(area), m_area(area) { qApp->installEventFilter(this); }
    ~FormMnemonics() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        QAbstractButton* button = buttonOf(static_cast<QWidget*>(watched), static_cast<const QKeyEvent*>(event));
        if (!button)
            return false;
        event->accept();
        if (type == QEvent::KeyPress) {
            // As the button's own key does: a box or a choice takes the cursor.
            if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
                button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        }
        return true;
    }

private:
    QAbstractButton* buttonOf(QWidget* w, const QKeyEvent* key) const
    {
        const int k = key->key();
        if (key->modifiers() != Qt::AltModifier
            || !((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)))
            return nullptr;
        QMdiSubWindow* sub = nullptr;
        for (QWidget* p = w; p && !sub; p = p->isWindow() ? nullptr : p->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(p);
        if (!sub || sub->mdiArea() != m_area || !sub->widget())
            return nullptr;
        const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(k)));
        for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == wanted)
                return b;
        }
        return nullptr;
    }

    QMdiArea* m_area;
};

} // namespace

QColor TF_Main::fromTColor(int tcolor)
{
    return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

int TF_Main::toTColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

TF_Main::TF_Main(QWidget* parent, MenuTiming menu)
    : QMainWindow(parent),
      ProgramKlasoru(QCoreApplication::applicationDirPath() + QLatin1Char('/')),
      FormColor(fromTColor(kFormRenk)),
      Aktifcolor(fromTColor(kAktifRenk)),
      ScreenFont(QApplication::font()),
      MainMenu1(nullptr),
      MyMenu(new QMenu(this)),
      AnaMenu(nullptr),
      CoolBar1(new QToolBar(this)),
      SecretPanel1(nullptr),
      Image1(nullptr),
      Memo_EFaturaBilgi(nullptr),
      tr1(new QSystemTrayIcon(this)),
      FaturaGonder(new QTimer(this)),
      Banner(new QTimer(this)),
      BannerHelp(new QTimer(this)),
      BannerKurum(new QTimer(this)),
      BilgiGonder(new QTimer(this)),
      SmsGonder(new QTimer(this)),
      SmsOlustur(new QTimer(this)),
      m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("F_Main"));
    setWindowTitle(QStringLiteral("Darvo Standart Ticari Paket_V"));
    Session::instance().UygulamaKlasoru = ProgramKlasoru;
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(fromTColor(kBackground));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    MyMenu->setObjectName(QStringLiteral("MyMenu"));
    MyMenu->setStyleSheet(menuStyle());

    // ---- side bar ----
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setOrientation(Qt::Vertical);
    CoolBar1->setMovable(false);
    CoolBar1->setFloatable(false);
    CoolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CoolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    addToolBar(Qt::LeftToolBarArea, CoolBar1);
    connect(CoolBar1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { MyMenu->popup(CoolBar1->mapToGlobal(at)); });

    PngSpeedButton1 = sideButton(QStringLiteral("PngSpeedButton1"), QStringLiteral("Kapat"));
    PngSpeedButton1->setIcon(styleIcon(QStyle::SP_DialogCloseButton));
    connect(PngSpeedButton1, &QToolButton::clicked, this, &TF_Main::closeButtonClicked);
    PngSpeedButton2 = sideButton(QStringLiteral("PngSpeedButton2"), QStringLiteral("Firma Tanımları"));
    PngSpeedButton6 = sideButton(QStringLiteral("PngSpeedButton6"), QStringLiteral("Firma İşlemleri"));
    PngSpeedButton3 = sideButton(QStringLiteral("PngSpeedButton3"), QStringLiteral("Kur Tablosu"));
    PngSpeedButton5 = sideButton(QStringLiteral("PngSpeedButton5"), QStringLiteral("Yedekleme"));
    PngSpeedButton4 = sideButton(QStringLiteral("PngSpeedButton4"), QStringLiteral("Kullanıcı Değiştir"));
    PngSpeedButton2->setIcon(styleIcon(QStyle::SP_FileDialogInfoView));
    PngSpeedButton6->setIcon(styleIcon(QStyle::SP_DirHomeIcon));
    PngSpeedButton3->setIcon(styleIcon(QStyle::SP_FileDialogListView));
    PngSpeedButton5->setIcon(styleIcon(QStyle::SP_DialogSaveButton));
    PngSpeedButton4->setIcon(styleIcon(QStyle::SP_BrowserReload));
    for (QToolButton* b : {PngSpeedButton2, PngSpeedButton6, PngSpeedButton3, PngSpeedButton5, PngSpeedButton4})
        b->setEnabled(false); // until their work is installed (setQuickAction)
    Panel2 = sideButton(QStringLiteral("Panel2"), QStringLiteral("Kişisel Menü"));
    Panel2->setIcon(styleIcon(QStyle::SP_FileDialogDetailedView));
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel2, &QToolButton::clicked, this, [this] { popUpPersonalMenu(Panel2); });
    connect(Panel2, &QWidget::customContextMenuRequested, this, [this] { popUpPersonalMenu(Panel2); });
    CoolBar1->addSeparator();
    for (int i = 0; i < WindowButtonCount; ++i) {
        QToolButton* b = sideButton(QStringLiteral("s%1").arg(i + 1), QString());
        b->setProperty("tag", i);
        b->setIcon(styleIcon(QStyle::SP_TitleBarNormalButton));
        connect(b, &QToolButton::clicked, this, [this, i] { windowButtonClicked(i); });
        s[i] = b;
        // A widget of a tool bar shows and hides through its action.
        m_windowActions[i] = CoolBar1->actions().constLast();
        m_windowActions[i]->setVisible(false);
    }

    // ---- background panel ----
    SecretPanel1 = new QWidget(m_mdi->viewport());
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    Image1 = new QLabel(SecretPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    Image1->installEventFilter(this);
    connect(Image1, &QWidget::customContextMenuRequested, this, [this] { popUpPersonalMenu(Image1); });
    Memo_EFaturaBilgi = new QPlainTextEdit(SecretPanel1);
    Memo_EFaturaBilgi->setObjectName(QStringLiteral("Memo_EFaturaBilgi"));
    Memo_EFaturaBilgi->setReadOnly(true);
    Memo_EFaturaBilgi->setPlainText(QStringLiteral("E-Fatura Kuyruk Durum"));
    Memo_EFaturaBilgi->setFixedWidth(320);
    auto* panelLayout = new QHBoxLayout(SecretPanel1);
    panelLayout->addWidget(Image1, 1);
    panelLayout->addWidget(Memo_EFaturaBilgi);
    m_mdi->viewport()->installEventFilter(this);

    // ---- status bar ----
    QFont panelFont(QStringLiteral("MS Sans Serif"));
    panelFont.setBold(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kPanels[i].text), this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFont(panelFont);
        // The caption panel takes what is left and cuts its text rather than
        // pushing the others over each other on a narrow screen.
        if (i == PanelBaslik)
            label->setMinimumWidth(120);
        else
            label->setMinimumWidth(qMax(kPanels[i].width, label->sizeHint().width()));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(label, i == PanelBaslik ? 1 : 0);
        m_panels.append(label);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // ---- tray icon ----
    tr1->setObjectName(QStringLiteral("tr1"));
    tr1->setToolTip(QStringLiteral("Muvra Ticari Paket"));
    // Its icon, the logo, and its showing come with the window's first
    // showing (showEvent): the start to the login draws no logo.

    // ---- timers: all off; the data module arms them ----
    const std::pair<QTimer*, int> timers[] = {{FaturaGonder, 120000}, {Banner, 20000},    {BannerHelp, 60000},
                                              {BannerKurum, 100000},  {BilgiGonder, 90000}, {SmsGonder, 120000},
                                              {SmsOlustur, 60000}};
    for (const auto& [timer, interval] : timers) {
        timer->setInterval(interval);
        timer->stop();
    }
    connect(FaturaGonder, &QTimer::timeout, this, &TF_Main::FaturaGonderTimer);

    // ---- the hooks every form shares ----
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TF_Main::subWindowActivated);
    new FormMnemonics(m_mdi);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ColorControl(now); });
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& t) { setStatusText(PanelBaslik, t); });
    setWarningSink([](const QString& text) { uyariGoster(text); });
    registerShellPickers();

    // Maximized; the size also holds where no window manager maximizes.
    if (const QScreen* sc = QGuiApplication::primaryScreen())
        setGeometry(sc->availableGeometry());
    else
        resize(1024, 700);
    setWindowState(Qt::WindowMaximized);
    if (menu == MenuTiming::WithWindow)
        makeMenu();
    ActiveFormChange();
    FormActivate();
}

QString TF_Main::menuStyle()
{
    // The menus' own colours: light grey items, the one under the cursor
    // light blue, grey separator lines and frame, disabled items grey.
    return QStringLiteral(
        "QMenuBar { background: rgb(245, 245, 245); }"
        "QMenuBar::item { padding: 4px 8px; background: transparent; color: black; }"
        "QMenuBar::item:selected:enabled { background: rgb(170, 213, 255); }"
        "QMenuBar::item:disabled { color: gray; }"
        "QMenu { background: rgb(245, 245, 245); border: 1px solid rgb(154, 154, 154); }"
        "QMenu::item { padding: 5px 24px 5px 30px; background: transparent; color: black; }"
        "QMenu::item:selected:enabled { background: rgb(170, 213, 255); }"
        "QMenu::item:disabled { color: gray; }"
        "QMenu::separator { height: 1px; background: rgb(154, 154, 154); margin: 3px 0px; }");
}

void TF_Main::makeMenu()
{
    if (AnaMenu)
        return;
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setStyleSheet(menuStyle());
    AnaMenu = new MainMenu(MainMenu1, this);
    // These repeat menu items and come alive with them.
    AnaMenu->bindQuickButton(*this, PngSpeedButton2, QStringLiteral("s004"));
    AnaMenu->bindQuickButton(*this, PngSpeedButton6, QStringLiteral("FirmaSeimi1"));
    AnaMenu->bindQuickButton(*this, PngSpeedButton3, QStringLiteral("s010"));
    AnaMenu->bindQuickButton(*this, PngSpeedButton5, QStringLiteral("s005"));
}

TF_Main::~TF_Main()
{
    // Children going away must not reach the half-destroyed window.
    m_closing = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    disconnect(m_mdi, nullptr, this, nullptr);
    restoreColoured(false);
    setWarningSink({});
    tr1->hide();
}

QToolButton* TF_Main::sideButton(const QString& name, const QString& text)
{
    auto* b = new QToolButton(CoolBar1);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumWidth(kSideTextWidth + 36);
    b->setMaximumWidth(kSideTextWidth + 36);
    b->setAutoRaise(true);
    CoolBar1->addWidget(b);
    return b;
}

void TF_Main::setQuickAction(QToolButton* button, std::function<void()> action)
{
    disconnect(button, &QToolButton::clicked, this, nullptr);
    button->setEnabled(bool(action));
    if (action)
        connect(button, &QToolButton::clicked, this, [action] { runAction(action); });
}

void TF_Main::popUpPersonalMenu(QWidget* at)
{
    if (!MyMenu->isEmpty())
        MyMenu->popup(at->mapToGlobal(QPoint(0, at->height())));
}

// ---------------------------------------------------------------------------
// opening forms

QWidget* TF_Main::OpenForm(QObject* Sender, const FormClass& formClass, const OpenRequest& request)
{
    F5Yenile = false;
    KalanForm = Sender;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;

    QWidget* form = nullptr;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : openChildren()) {
        if (w->widget() && formClass.isInstance(w->widget())) {
            form = w->widget();
            sub = w;
            break;
        }
    }
    if (!form) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A form that closing only hid comes back as it was.
            const bool kept = w->isVisible() || (w->property(kFormHiddenOnClose).toBool() && m_ownWindows.contains(w));
            if (w != this && kept && formClass.isInstance(w)) {
                form = w;
                break;
            }
        }
    }
    if (!form) {
        // A window opening is where another workstation's change to a code
        // table (a currency, a unit, a centre) is taken up: one small read.
        CodeTables::checkForChanges(Connection::main());
        form = formClass.create(request);
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (!opensAsOwnWindow(form)) {
            sub = m_mdi->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowIcon(styleIcon(QStyle::SP_FileIcon));
            connect(sub, &QObject::destroyed, this, [this](QObject* gone) { refreshFrame(gone); });
            connect(form, &QWidget::windowTitleChanged, this, [this] { refreshFrame(nullptr); });
            // A form that closes itself (its "Kapat", Esc) closes its window.
            form->installEventFilter(this);
            fitIntoWorkArea(sub);
        } else {
            m_ownWindows.append(form);
        }
    }

    m_activated = nullptr;
    // Whichever activation comes first (showing may activate the form)
    // carries the request.
    m_requestFor = form;
    m_request = request;
    if (sub) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    } else {
        if (form->isMinimized())
            form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
    }

    // Assigned after showing, so an open form takes the present choice too.
    form->setFont(ScreenFont);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, FormColor);
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    MYLASTFORM = form;

    // A menu item may ask the form that already is the active one to do
    // something: it gets its activation all the same.
    if (m_activated != form || m_requestFor == form)
        deliverActivation(form);
    // After the form's own first placing of the cursor, which some forms
    // post (a new slip starts on its account once it is laid out).
    QTimer::singleShot(0, form, [form] { putCursorInFirstBox(form); });
    return form;
}

void TF_Main::fitIntoWorkArea(QMdiSubWindow* sub)
{
    // A window larger than the work area would reach below the screen's
    // edge, out of reach; the forms scroll inside their window instead
    // (KartForm keeps its navigator bar and buttons below what scrolls).
    const QSize room = m_mdi->viewport()->size();
    if (room.isEmpty())
        return;
    const QSize want = sub->sizeHint().expandedTo(sub->minimumSizeHint());
    sub->resize(want.boundedTo(room));
}

void TF_Main::keepWindowsInWorkArea()
{
    // The work area shrinks after a window opened: the window manager puts
    // its frame round the maximised main window, a panel is shown. A window
    // that no longer fits is moved and cut down to the area again, so its
    // bar and buttons stay in reach.
    const QRect room = m_mdi->viewport()->rect();
    if (room.isEmpty())
        return;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isMaximized() || sub->isMinimized() || room.contains(sub->geometry()))
            continue;
        QRect g(sub->geometry().topLeft(), sub->size().boundedTo(room.size()));
        g.moveLeft(qBound(0, g.left(), qMax(0, room.width() - g.width())));
        g.moveTop(qBound(0, g.top(), qMax(0, room.height() - g.height())));
        sub->setGeometry(g);
    }
}

bool TF_Main::closeForms()
{
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        // Each by its own rules; one that closed goes at once, not later,
        // so that nothing of it holds the firm connection any more.
        if (w->close())
            delete w;
    }
    for (const QPointer<QWidget>& w : std::as_const(m_ownWindows)) {
        if (w && w->isVisible() && w->close() && w)
            delete w.data();
        // A form closing only hides goes now, before the firm connection.
        if (w && !w->isVisible() && w->property(kFormHiddenOnClose).toBool())
            delete w.data();
    }
    m_ownWindows.removeAll(nullptr);
    return m_mdi->subWindowList().isEmpty();
}

QList<QWidget*> TF_Main::openForms() const
{
    QList<QWidget*> forms;
    for (QMdiSubWindow* w : openChildren()) {
        if (w->widget())
            forms.append(w->widget());
    }
    for (const QPointer<QWidget>& w : m_ownWindows) {
        if (w && w->isVisible())
            forms.append(w.data());
    }
    return forms;
}

void TF_Main::deliverActivation(QWidget* form)
{
    m_activated = form;
    OpenRequest request;
    if (m_requestFor == form) {
        request = std::exchange(m_request, OpenRequest());
        m_requestFor = nullptr;
    }
    if (auto* f = dynamic_cast<ActivatedForm*>(form))
        f->activate(request);
}

void TF_Main::subWindowActivated(QMdiSubWindow* window)
{
    refreshFrame(nullptr);
    if (window && window->widget())
        deliverActivation(window->widget());
}

QList<QMdiSubWindow*> TF_Main::openChildren(const QObject* leaving) const
{
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (static_cast<const QObject*>(w) != leaving && !w->isHidden())
            list.append(w);
    }
    return list;
}

void TF_Main::ActiveFormChange()
{
    refreshFrame(nullptr);
}

void TF_Main::refreshFrame(const QObject* leaving)
{
    if (m_closing)
        return;
    restoreColoured(true);
    const QList<QMdiSubWindow*> children = openChildren(leaving);
    SecretPanel1->setVisible(children.isEmpty());
    if (SecretPanel1->isVisible())
        SecretPanel1->setGeometry(m_mdi->viewport()->rect());
    setStatusText(PanelBaslik, windowTitle());
    for (int i = 0; i < WindowButtonCount; ++i) {
        const bool used = i < children.size();
        if (used) {
            const QWidget* child = children[i]->widget() ? children[i]->widget() : children[i];
            // The hint carries the whole caption; the side bar keeps its width.
            s[i]->setToolTip(child->windowTitle());
            s[i]->setText(s[i]->fontMetrics().elidedText(child->windowTitle(), Qt::ElideRight, kSideTextWidth));
        }
        m_windowActions[i]->setVisible(used);
    }
}

void TF_Main::windowButtonClicked(int tag)
{
    const QList<QMdiSubWindow*> children = openChildren();
    if (tag >= children.size()) {
        // Its window closed meanwhile.
        m_windowActions[tag]->setVisible(false);
        return;
    }
    QMdiSubWindow* w = children[tag];
    if (w->isMinimized())
        w->showNormal();
    m_mdi->setActiveSubWindow(w);
}

void TF_Main::closeButtonClicked()
{
    if (openChildren().isEmpty()) {
        close();
        return;
    }
    if (QMdiSubWindow* active = m_mdi->currentSubWindow())
        active->close();
}

// ---------------------------------------------------------------------------
// focus colouring

void TF_Main::restoreColoured(bool keepFocused)
{
    if (!m_coloured)
        return;
    if (keepFocused && m_coloured == QApplication::focusWidget())
        return;
    if (m_colouredOwnPalette)
        m_coloured->setPalette(m_colouredPalette);
    else
        m_coloured->setPalette(QPalette()); // back to what it inherits
    m_coloured = nullptr;
}

void TF_Main::ColorControl(QWidget* now)
{
    restoreColoured(false);
    if (!now || !takesFocusColour(now))
        return;
    m_coloured = now;
    m_colouredOwnPalette = now->testAttribute(Qt::WA_SetPalette);
    m_colouredPalette = now->palette();
    QPalette pal = now->palette();
    pal.setColor(QPalette::Base, Aktifcolor);
    if (qobject_cast<QComboBox*>(now))
        pal.setColor(QPalette::Button, Aktifcolor);
    now->setPalette(pal);
}

// ---------------------------------------------------------------------------
// activation, messages, timers

void TF_Main::FormActivate()
{
    setStatusText(PanelTarih, QStringLiteral("Tarih : ") + formatDate(QDate::currentDate()));
    Memo_EFaturaBilgi->setVisible(FaturaGonder->isActive());
}

void TF_Main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (Image1->pixmap().isNull()) {
        // Drawn once: the side bar and the tray icon show it.
        const QPixmap logo = logoPixmap();
        Image1->setPixmap(logo);
        tr1->setIcon(QIcon(logo.copy(0, 10, 120, 120)));
        if (QSystemTrayIcon::isSystemTrayAvailable())
            tr1->show();
    }
    FormActivate();
    refreshFrame(nullptr);
}

bool TF_Main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType() && !m_closingForms.contains(watched)) {
        auto* form = static_cast<QWidget*>(watched);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && sub->widget() == form) {
            // The form decides first (its own closeEvent) ...
            const QPointer<QMdiSubWindow> window(sub);
            m_closingForms.insert(watched);
            QCoreApplication::sendEvent(form, event);
            m_closingForms.remove(watched);
            // ... and a form that closes takes its window along. When the
            // window itself is closing, this asks nothing again.
            if (event->isAccepted() && window)
                window->close();
            return true;
        }
    }
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        SecretPanel1->setGeometry(m_mdi->viewport()->rect());
        keepWindowsInWorkArea();
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonPress)
        popUpPersonalMenu(Image1);
    return QMainWindow::eventFilter(watched, event);
}

void TF_Main::UyariEkrani(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1,
                          const QString& Tus2, bool Zorunluluk)
{
    darvo::UyariEkrani(Tip, Baslik, Mesaj, Tus1, Tus2, Zorunluluk, this);
}

void TF_Main::ApplicationEvents1Exception(const QString& message)
{
    darvo::ApplicationEvents1Exception(message);
}

void TF_Main::UygulamayiOneGetir()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TF_Main::setStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

QString TF_Main::statusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

void TF_Main::setFaturaGonderPass(std::function<void()> pass)
{
    m_faturaPass = std::move(pass);
}

void TF_Main::setCloseQuery(std::function<bool()> query)
{
    m_closeQuery = std::move(query);
}

void TF_Main::closeEvent(QCloseEvent* event)
{
    // Qt itself holds off a second close while this one still asks or
    // backs up (the backup lets events through).
    if (m_closeQuery) {
        bool goOn = false;
        runAction([&] { goOn = m_closeQuery(); });
        if (!goOn) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void TF_Main::FaturaGonderTimer()
{
    if (!m_faturaPass || m_inFaturaPass)
        return;
    m_inFaturaPass = true;
    runAction(m_faturaPass);
    m_inFaturaPass = false;
}

} // namespace darvo
