/*
 * Edits the application's users, their rights and their personal menus on two tabs. The current
 * row of the user grid is the shared state: the actions on a user start from currentUser() and do
 * nothing when it is empty, and moving to another row reloads the rights letters and the personal
 * menu. Kullanicilar applies the changes and answers some of them with a refusal text, where an
 * empty text means success. After a change the affected display is read again from the database,
 * not patched in place. The lists are matched to their data by row number, so their order must
 * stay as built.
 */
#include "shell/forms/TF_Users.h"

#include "db/Connection.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// What the last addition typed, offered again by the next one in this run.
// The password is not kept: a secret does not wait in a box for the next
// person at the keyboard.
QString& lastTypedName()
{
    // One name for the whole process, so it outlives the window and is shared by later ones. It is
    // returned by reference because kullaniciEkle() also assigns to it.
    static QString name;
    return name;
}

QTableWidget* oneColumnGrid(const QString& title, QWidget* parent)
{
    auto* g = new QTableWidget(0, 1, parent);
    g->setHorizontalHeaderLabels({title});
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// The connection ends with `context`, so work that captures the form is not called after the form
// is gone. Running it through runAction gives the buttons the same error handling as the form's
// other actions.
void connectAction(QPushButton* button, QObject* context, std::function<void()> work)
{
    QObject::connect(button, &QPushButton::clicked, context, [work = std::move(work)] { runAction(work); });
}

} // namespace

TF_Users::TF_Users() : TF_Users(Connection::main()) {}

// The two questions are set up first, then the widgets, and the users are loaded last, because
// loading fills the grids and the rights lines that build() creates.
TF_Users::TF_Users(const QSqlDatabase& db, QWidget* parent) : QWidget(parent), m_rules(db)
{
    setObjectName(QStringLiteral("F_Users"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanınları"));
    askText = [this](const QString& title, const QString& prompt, const QString& preset) {
        return InputQuery(InputRequest{.baslik = title, .soru = prompt, .deger = preset}, this);
    };
    askPassword = [this](const QString& title, const QString& prompt) {
        return InputQuery(InputRequest{.baslik = title, .soru = prompt, .gizli = true}, this);
    };
    build();
    kullanicilariYukle();
}

TF_Users::~TF_Users() = default;

void TF_Users::build()
{
    Baslik = new QLabel(QStringLiteral("                              Kullanıcı Tanımları"), this);
    QFont headFont = Baslik->font();
    headFont.setBold(true);
    headFont.setPointSize(headFont.pointSize() + 4);
    Baslik->setFont(headFont);

    PageControl1 = new QTabWidget(this);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    PageControl1->addTab(page1, QStringLiteral("KullanıcıTanımları "));
    PageControl1->addTab(page2, QStringLiteral("Kişisel Menü Tanımları "));

    // ---- page 1: users and rights ----
    Kullanicilar_Grid = oneColumnGrid(QStringLiteral("Kullanıcı Adı "), page1);
    Kullanicilar_Grid->setMaximumWidth(220);

    Liste = new QListWidget(page1);
    Liste->setObjectName(QStringLiteral("Liste"));
    // The letters stand in fixed columns, so every character must be as
    // wide as the next.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    Liste->setFont(fixed);
    // Two columns: the lines run down the first and go on in the second.
    Liste->setFlow(QListView::TopToBottom);
    Liste->setWrapping(true);
    Liste->setResizeMode(QListView::Adjust);
    // The viewport, not the list widget, is watched because the columns must fit the area inside
    // the frame and beside the scroll bar. eventFilter() sets the column width on each of its
    // resizes.
    Liste->viewport()->installEventFilter(this);
    // Row i of Liste belongs to m_lines[i]. The display and the writing of rights both rely on
    // this, so the list must not be sorted or filtered by itself.
    m_lines = rightsListLines();
    for (const QString& line : std::as_const(m_lines)) {
        auto* item = new QListWidgetItem(rightsLine(line, QString()), Liste);
        // The ticks say which codes the next writing covers, not which rights the user holds;
        // those show as letters in the line's text. Ticks stay when another user is chosen, so one
        // selection can be given to several users in turn.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    G = new QCheckBox(QStringLiteral("Görme (G)"), page1);
    S = new QCheckBox(QStringLiteral("Silme (S)"), page1);
    D = new QCheckBox(QStringLiteral("Değiştirme (D)"), page1);
    E = new QCheckBox(QStringLiteral("Ekleme (E)"), page1);
    HepsiniSec = new QPushButton(QStringLiteral("&Hepsini Seç"), page1);
    SecimiEvir = new QPushButton(QStringLiteral("&Seçimi Evir"), page1);
    HaklariOnayla = new QPushButton(QStringLiteral("Hakları Onayla"), page1);
    KullaniciEkle = new QPushButton(QStringLiteral("Kullanıcı Ekle"), page1);
    KullaniciKaldir = new QPushButton(QStringLiteral("Kullanıcı Kaldır"), page1);
    SifreyiDegistir = new QPushButton(QStringLiteral("Şifreyi Değiştir"), page1);
    YeniSifre = new QLineEdit(page1);
    YeniSifre->setObjectName(QStringLiteral("YeniSifre"));
    // A password typed for someone else is not shown on the screen.
    YeniSifre->setEchoMode(QLineEdit::Password);
    YeniSifre->setPlaceholderText(QStringLiteral("Yeni Şifre"));
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);

    auto* letters = new QVBoxLayout;
    for (QCheckBox* c : {G, S, D, E})
        letters->addWidget(c);
    letters->addSpacing(12);
    for (QPushButton* b : {HepsiniSec, SecimiEvir, HaklariOnayla})
        letters->addWidget(b);
    letters->addStretch(1);

    auto* users = new QVBoxLayout;
    users->addWidget(Kullanicilar_Grid, 1);
    users->addWidget(KullaniciEkle);
    users->addWidget(KullaniciKaldir);
    users->addWidget(YeniSifre);
    users->addWidget(SifreyiDegistir);

    auto* p1 = new QHBoxLayout(page1);
    p1->addLayout(users);
    p1->addWidget(Liste, 1);
    p1->addLayout(letters);

    // ---- page 2: personal menu ----
    MenuListesi = new QListWidget(page2);
    MenuListesi->setObjectName(QStringLiteral("MenuListesi"));
    // The rows of MenuListesi follow m_choices, so the row that is double-clicked serves directly
    // as the index into it.
    m_choices = personalMenuChoices();
    for (const PersonalMenuChoice& c : std::as_const(m_choices))
        MenuListesi->addItem(c.text);
    KisiselMenu_Grid = oneColumnGrid(QStringLiteral("Menü Adı"), page2);
    KisiselMenuSil = new QPushButton(QStringLiteral("Seçili Kişisel Menüyü Sil "), page2);
    auto* right = new QVBoxLayout;
    right->addWidget(KisiselMenu_Grid, 1);
    right->addWidget(KisiselMenuSil);
    auto* p2 = new QHBoxLayout(page2);
    p2->addWidget(MenuListesi, 1);
    p2->addLayout(right, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Baslik);
    outer->addWidget(PageControl1, 1);
    outer->addWidget(Kapat, 0, Qt::AlignRight);

    // ---- wiring ----
    connect(HepsiniSec, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Liste->count(); ++i)
            Liste->item(i)->setCheckState(Qt::Checked);
    });
    connect(SecimiEvir, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Liste->count(); ++i) {
            QListWidgetItem* it = Liste->item(i);
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    connectAction(HaklariOnayla, this, [this] { haklariOnayla(); });
    connectAction(KullaniciEkle, this, [this] { kullaniciEkle(); });
    connectAction(KullaniciKaldir, this, [this] { kullaniciKaldir(); });
    connectAction(SifreyiDegistir, this, [this] { sifreyiDegistir(); });
    connectAction(KisiselMenuSil, this, [this] { kisiselMenuyuSil(); });
    connect(Kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    connect(Kullanicilar_Grid, &QTableWidget::currentCellChanged, this,
            [this] { runAction([this] { Haklari_Goster(); }); });
    connect(MenuListesi, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = MenuListesi->row(item);
        runAction([this, row] { kisiselMenuyeEkle(row); });
    });
}

// An empty grid has current row -1, which gives the empty name that callers treat as no user.
QString TF_Users::currentUser() const
{
    const int row = Kullanicilar_Grid->currentRow();
    const QTableWidgetItem* item = row >= 0 ? Kullanicilar_Grid->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

// The comparison is exact, including case. Moving to a different row raises currentCellChanged,
// which loads that user's rights; if the user is already current, nothing is reloaded. An unknown
// name leaves the selection as it was.
bool TF_Users::selectUser(const QString& name)
{
    for (int row = 0; row < Kullanicilar_Grid->rowCount(); ++row) {
        if (Kullanicilar_Grid->item(row, 0)->text() == name) {
            Kullanicilar_Grid->setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

void TF_Users::kullanicilariYukle(const QString& keep)
{
    // Read before the grid is touched, so a failing query leaves the old list standing.
    const QStringList names = m_rules.users();
    {
        // Without the block, resizing the grid and setting the current cell could each reload the
        // rights, partly for a half-filled list. The single call after the block replaces those
        // reloads, and is needed because the signal was held back.
        const QSignalBlocker block(Kullanicilar_Grid);
        Kullanicilar_Grid->setRowCount(int(names.size()));
        for (int row = 0; row < names.size(); ++row)
            Kullanicilar_Grid->setItem(row, 0, new QTableWidgetItem(names[row]));
        // With the users A, B and C, keeping B gives row 1. Keeping a name that is gone makes
        // indexOf return -1, so row 0 is taken, as it is when no name is given. With no users the
        // row is -1 and nothing is current.
        const int at = keep.isEmpty() ? -1 : int(names.indexOf(keep));
        Kullanicilar_Grid->setCurrentCell(at >= 0 ? at : names.isEmpty() ? -1 : 0, 0);
    }
    Haklari_Goster();
}

// The first four characters of a line are its rights code: a line starting with s010 looks up
// "s010" in the user's rights. A code the user does not hold yields an empty string, so its line
// shows no letters. Rebuilding from m_lines, not from the text on screen, keeps old letters from
// piling up.
void TF_Users::Haklari_Goster()
{
    const QString user = currentUser();
    const QHash<QString, QString> held = user.isEmpty() ? QHash<QString, QString>() : m_rules.rights(user);
    for (int i = 0; i < Liste->count() && i < m_lines.size(); ++i)
        Liste->item(i)->setText(rightsLine(m_lines[i], held.value(m_lines[i].left(4))));
    loadPersonalMenu();
}

// m_menuRows and the grid are replaced together, so a grid row can be used as an index when an
// entry is deleted.
void TF_Users::loadPersonalMenu()
{
    const QString user = currentUser();
    m_menuRows = user.isEmpty() ? QList<PersonalMenuRow>() : personalMenuRows(m_rules.database(), user);
    KisiselMenu_Grid->setRowCount(int(m_menuRows.size()));
    for (int row = 0; row < m_menuRows.size(); ++row)
        KisiselMenu_Grid->setItem(row, 0, new QTableWidgetItem(m_menuRows[row].caption));
}

// One set of letters goes to all the ticked codes. Ticking G and D gives "GD", in the order of the
// loop and not of the clicks. What no codes or no letters mean is left to writeRights(). The
// display is then read back, so it shows what was stored.
void TF_Users::haklariOnayla()
{
    const QString user = currentUser();
    if (user.isEmpty())
        return;
    QStringList codes;
    for (int i = 0; i < Liste->count() && i < m_lines.size(); ++i) {
        if (Liste->item(i)->checkState() == Qt::Checked)
            codes << m_lines[i].left(4);
    }
    QString letters;
    for (QCheckBox* box : {G, S, D, E}) {
        if (box->isChecked())
            letters += box == G ? u'G' : box == S ? u'S' : box == D ? u'D' : u'E';
    }
    m_rules.writeRights(user, codes, letters);
    Haklari_Goster();
}

void TF_Users::kullaniciEkle()
{
    const QString title = QStringLiteral("Yeni Kullanıcı");
    const std::optional<QString> name = askText(title, QStringLiteral("Kullanıcı Adı:"), lastTypedName());
    // A missing answer means cancelled and ends quietly, while a blank name is an answer and gets
    // a message.
    if (!name)
        return;
    // Remembered before any check, so a name that is refused is offered again for correction.
    lastTypedName() = *name;
    if (name->trimmed().isEmpty()) {
        bildirimGoster(QStringLiteral("Bilgi"), QStringLiteral("Bir Kullanıcı Adı Yazmalısınız."));
        return;
    }
    const std::optional<QString> password = askPassword(title, QStringLiteral("Şifresi:"));
    if (!password)
        return;
    if (const QString refusal = m_rules.addUser(*name, *password); !refusal.isEmpty()) {
        uyariGoster(refusal);
        return;
    }
    // The list holds names in their stored form, which may differ from what was typed. Searching
    // for the typed form could miss the new user and land on the first row instead.
    kullanicilariYukle(storedUserName(*name));
}

// A reserved name is turned down after the confirmation and before removeUser() is called. After a
// removal the list is loaded with no name to keep, so the first user becomes current.
void TF_Users::kullaniciKaldir()
{
    const QString user = currentUser();
    if (user.isEmpty())
        return;
    if (!evetHayir(user + QStringLiteral(" Adlı Kullanıcıyı Silmek İstediğinizden Emin misiniz?")))
        return;
    if (isReservedName(user)) {
        bildirimGoster(QStringLiteral("Bilgi"), reservedRemovalRefusal());
        return;
    }
    if (const QString refusal = m_rules.removeUser(user); !refusal.isEmpty()) {
        uyariGoster(refusal);
        return;
    }
    kullanicilariYukle();
}

// The new password comes from the box on the page, not from an input dialog. The box is emptied
// only once the change has succeeded; after a refusal or a "no" the text stays for another try.
void TF_Users::sifreyiDegistir()
{
    const QString user = currentUser();
    if (user.isEmpty())
        return;
    if (YeniSifre->text().isEmpty()) {
        uyariGoster(QStringLiteral("Şifresi Boş Olamaz"));
        return;
    }
    if (!evetHayir(user + QStringLiteral(" Adlı Kullanıcının Şifresini Değiştirmek İstediğinizden Emin misiniz?")))
        return;
    if (const QString refusal = m_rules.changePassword(user, YeniSifre->text()); !refusal.isEmpty()) {
        uyariGoster(refusal);
        return;
    }
    YeniSifre->clear();
    uyariGoster(QStringLiteral("Kullanıcı Şifresi Değişti"));
}

// `index` is a position in m_choices, and one out of range is ignored. The grid is reloaded before
// its last row is selected, so that the row count includes the new entry.
void TF_Users::kisiselMenuyeEkle(int index)
{
    const QString user = currentUser();
    if (user.isEmpty() || index < 0 || index >= m_choices.size())
        return;
    m_rules.addPersonalMenu(user, m_choices[index].path);
    loadPersonalMenu();
    KisiselMenu_Grid->setCurrentCell(KisiselMenu_Grid->rowCount() - 1, 0);
}

void TF_Users::kisiselMenuyuSil()
{
    const int row = KisiselMenu_Grid->currentRow();
    if (row < 0 || row >= m_menuRows.size())
        return;
    // A copy, so that the entry named in the question is the one deleted even if m_menuRows were
    // reloaded while the question is open. Deleting goes by indexNo, which tells entries with the
    // same caption apart.
    const PersonalMenuRow entry = m_menuRows[row];
    if (!evetHayir(QStringLiteral("Kişisel Menüden ") + entry.caption
                  + QStringLiteral("i Silmek İstediğinizden Emin misiniz?")))
        return;
    m_rules.removePersonalMenu(entry.indexNo);
    loadPersonalMenu();
}

bool TF_Users::eventFilter(QObject* watched, QEvent* event)
{
    // Each column takes half the list's width, whatever the window's size.
    if (watched == Liste->viewport() && event->type() == QEvent::Resize) {
        const int row = Liste->fontMetrics().height() + 4;
        // A width of 401 gives 401 / 2 - 1 = 199, so two columns take 398 and fit with a little to
        // spare; a cell even slightly too wide would push the second column out of view. The lower
        // bound of 1 matters for a tiny viewport, since an empty grid size switches the list's
        // grid layout off.
        Liste->setGridSize(QSize(std::max(1, Liste->viewport()->width() / 2 - 1), row));
    }
    // The event is passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// The form sees just the keys that the focused child has left unhandled. In the Enter test
// moveFocus() stands last because it acts as well as answers: it must not run for other keys or
// while a button has the focus. If it finds nowhere to go, the key takes the default path.
void TF_Users::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        runAction([this] { Haklari_Goster(); });
        return;
    }
    // Esc closes the window as F12 does (the program's key filter makes
    // one of the other on the forms that preview their keys).
    if (event->key() == Qt::Key_F12 || event->key() == Qt::Key_Escape) {
        closeForm(this);
        return;
    }
    // Enter goes on to the next box, as on every form of the program; the
    // buttons keep theirs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !qobject_cast<QPushButton*>(QApplication::focusWidget())
        && moveFocus(this, FocusMove::Next))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace darvo
