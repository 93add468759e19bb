/*
 * Shows the login dialog modally and returns what was typed. The constructor lays out and connects
 * the widgets, settles the working year and prepares the local server; ask() then presets the
 * fields, has formActivate refresh the status, and runs the dialog. Settings is the shared state:
 * the year field writes to it, firm choices work on it, and refreshLabels copies it back into
 * view. The callbacks openFirmWindow and warn may be empty, so they are tested before use.
 */
#include "shell/forms/TPasswordDlg.h"

#include "core/DataFolder.h"
#include "core/FirmSetup.h"
#include "core/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace darvo {

namespace {

QString megabytes(qint64 mb)
{
    QLocale c = QLocale::c();
    // The C locale omits group separators by default; clearing the options brings them back, so
    // 16384 shows as 16,384MB.
    c.setNumberOptions({});
    return c.toString(mb) + QStringLiteral("MB");
}

// The default button follows the password field: Enter there logs in,
// Enter elsewhere does not.
class DefaultWhileFocused : public QObject {
public:
    DefaultWhileFocused(QPushButton* button, QObject* parent) : QObject(parent), m_button(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_button->setDefault(true);
        else if (event->type() == QEvent::FocusOut)
            m_button->setDefault(false);
        // The filter only watches: the base returns false, so the field still handles its own
        // focus event.
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* m_button;
};

} // namespace

// The widgets start without a parent; the layouts hand them to the dialog, which then owns them.
// Signals are connected before the year is settled, so that a year chosen here reaches the
// settings.
TPasswordDlg::TPasswordDlg(Settings& settings, LocalServerService& server, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      User(new QLineEdit),
      Password(new QLineEdit),
      Yil(new QLineEdit),
      ComboBox1(new QComboBox),
      fl1(new QListWidget),
      lab(new QLabel(QStringLiteral("Data Yolu : "))),
      firma(new QLabel),
      Tipi(new QLabel),
      Durum(new QLabel),
      DurumAyrinti(new QLabel),
      Label3(new QLabel),
      Label4(new QLabel),
      Label5(new QLabel),
      OKBtn(new QPushButton(QStringLiteral("&Tamam"))),
      CancelBtn(new QPushButton(QStringLiteral("İ&ptal"))),
      Button1(new QPushButton(QStringLiteral("&Firma İşlemleri "))),
      SpeedButton1(new QPushButton(QStringLiteral("Firma Seç F10"))),
      m_settings(settings),
      m_service(server)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi "));
    User->setObjectName(QStringLiteral("User"));
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Yil->setObjectName(QStringLiteral("Yil"));
    Yil->setReadOnly(true);
    fl1->setObjectName(QStringLiteral("fl1"));
    fl1->hide();
    lab->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    DurumAyrinti->setWordWrap(true);
    // A push button in a dialog is auto-default and would take Enter when focused. Switching that
    // off leaves the default state of OKBtn to the focus filter alone.
    for (QPushButton* b : {OKBtn, CancelBtn, Button1, SpeedButton1})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Kurulum Tipi :")), row, 0);
    grid->addWidget(Tipi, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Server Durum :")), row, 0);
    grid->addWidget(Durum, row++, 1);
    grid->addWidget(DurumAyrinti, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data Yolu :")), row, 0);
    grid->addWidget(lab, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Çalışılan Firma :")), row, 0);
    auto* firmRow = new QHBoxLayout;
    firmRow->addWidget(firma, 1);
    firmRow->addWidget(SpeedButton1);
    grid->addLayout(firmRow, row++, 1);
    grid->addWidget(fl1, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Çalışma Yılı :")), row, 0);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(Yil, 1);
    yearRow->addWidget(ComboBox1);
    grid->addLayout(yearRow, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı :")), row, 0);
    grid->addWidget(User, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Şifre :")), row, 0);
    grid->addWidget(Password, row++, 1);
    auto* memory = new QVBoxLayout;
    memory->addWidget(Label3);
    memory->addWidget(Label4);
    memory->addWidget(Label5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(memory);
    layout->addLayout(buttons);

    Password->installEventFilter(new DefaultWhileFocused(OKBtn, this));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, [this] {
        fl1->hide();
        if (openFirmWindow)
            openFirmWindow();
        refreshLabels();
        Password->setFocus();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TPasswordDlg::showFirmList);
    connect(fl1, &QListWidget::itemActivated, this, &TPasswordDlg::chooseListedFirm);
    // Yil is read-only, so this answers setText calls from code. The comparison keeps
    // refreshLabels, which copies the stored year into the field, from writing it back.
    connect(Yil, &QLineEdit::textChanged, this, [this](const QString& year) {
        if (year != m_settings.activeYear())
            m_settings.setActiveYear(year);
    });
    connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString& year) {
        // Stores the year through the handler above, at once, so it must come before the firm list
        // is refilled from the settings.
        Yil->setText(year);
        refreshFirmList();
    });

    // What the workstation is decides what happens to the local server.
    Yil->setText(m_settings.activeYear());
    const InstallType type = installTypeOf(m_settings.tipi());
    if (type == InstallType::MainMachine) {
        Tipi->setText(QStringLiteral("AnaMakina"));
        const QStringList years = DataFolder(m_settings.serverDirectory()).years();
        ComboBox1->addItems(years);
        // The chosen year may differ from the stored one; setting it in the field also saves it.
        Yil->setText(chooseWorkingYear(years, m_settings.activeYear()));
    } else if (type == InstallType::Terminal) {
        Tipi->setText(QStringLiteral("Terminal"));
    }
    // The second argument is true when no server name is set, blanks counting as none. The result
    // is kept for serverPreparation().
    m_server = prepareLocalServer(type, m_settings.serverName().trimmed().isEmpty(), m_service);
    DurumAyrinti->setText(m_server.failure);
    DurumAyrinti->setVisible(!m_server.failure.isEmpty());
}

// The dialog object is reused, so the password is cleared before showing and again once copied.
// The typed user and password come back even after a cancel; callers must test cancelled first.
LoginAnswer TPasswordDlg::ask(const QString& presetUser)
{
    User->setText(presetUser);
    Password->clear();
    // Needs the preset user already in its field, because the focus is picked by it.
    formActivate();
    LoginAnswer answer;
    answer.cancelled = exec() != QDialog::Accepted;
    answer.user = User->text();
    answer.password = Password->text();
    Password->clear();
    return answer;
}

void TPasswordDlg::formActivate()
{
    const bool running = m_service.isRunning();
    Durum->setText(running ? QStringLiteral("Aktif") : QStringLiteral("Pasif"));
    Durum->setStyleSheet(running ? QStringLiteral("color: green; font-weight: bold")
                                 : QStringLiteral("color: red; font-weight: bold"));

    const QString root = m_settings.serverDirectory();
    // An unset root skips the check. An unreadable year folder only warns, before the dialog
    // appears, and does not stop the login.
    if (!root.isEmpty() && !QDir(DataFolder(root).yearFolder(m_settings.activeYear())).isReadable() && warn) {
        warn(QStringLiteral("Uyarı"), QStringLiteral("Klasöre veya Ağa Bağlanılamıyor.\nVeritabanı Yolunu ve Ağ "
                                                     "Bağlantınızı Kontrol Ediniz."));
    }

    const MemoryFigures m = readMemoryFigures();
    Label3->setText(QStringLiteral("Bellek Kullanımı = %") + QString::number(m.loadPercent));
    Label4->setText(QStringLiteral("Toplam Ram =") + megabytes(m.totalMb));
    Label5->setText(QStringLiteral("Boş Ram =") + megabytes(m.freeMb));

    refreshLabels();
    if (User->text().isEmpty())
        User->setFocus();
    else
        Password->setFocus();
}

void TPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A firm on this machine whose database file is not there: the firm
    // window comes up with the dialog, before anything is typed.
    QTimer::singleShot(0, this, [this] {
        // The zero timer fires from the event loop, when the dialog may already be closed again,
        // hence isVisible. Clicking Button1 reuses its handler with the label refresh and focus
        // move.
        if (isVisible() && openFirmWindow && localFirmMissing())
            Button1->click();
    });
}

// With a server name set, no file is looked for and nothing counts as missing. Without one, an
// unset default firm counts as missing too.
bool TPasswordDlg::localFirmMissing() const
{
    if (!m_settings.serverName().trimmed().isEmpty())
        return false;
    const QString firm = m_settings.defaultFirm();
    return firm.isEmpty()
           || !QFileInfo(DataFolder(m_settings.serverDirectory()).firmPath(m_settings.activeYear(), firm)).isFile();
}

void TPasswordDlg::refreshLabels()
{
    const QString server = m_settings.serverName();
    // Server "srv1" with directory "D:\data" reads "SRV1 D:\data"; without a server the directory
    // stands alone.
    lab->setText(server.isEmpty() ? m_settings.gdbDirectory()
                                  : server.toUpper() + QLatin1Char(' ') + m_settings.gdbDirectory());
    firma->setText(UzantisizAd(m_settings.defaultFirm()));
    Yil->setText(m_settings.activeYear());
}

void TPasswordDlg::refreshFirmList()
{
    fl1->clear();
    fl1->addItems(FirmSetup(m_settings).firms());
}

void TPasswordDlg::showFirmList()
{
    refreshFirmList();
    fl1->show();
    fl1->setFocus();
    // Refilling the list leaves no current row, so the first is selected unless gaining focus has
    // already done that.
    if (fl1->count() > 0 && !fl1->currentItem())
        fl1->setCurrentRow(0);
}

void TPasswordDlg::chooseListedFirm()
{
    const QListWidgetItem* item = fl1->currentItem();
    // Without a current row an empty name goes to choose, whose outcome decides. On failure the
    // list stays open for another pick.
    const FirmSetup::Outcome result = FirmSetup(m_settings).choose(item ? item->text() : QString());
    if (!result.ok) {
        if (warn)
            warn(result.title, result.message);
        return;
    }
    fl1->hide();
    refreshLabels();
    Password->setFocus();
}

// Gets the keys the focused child did not consume. Handled cases return early; the rest go to
// QDialog, such as Escape, which rejects.
void TPasswordDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        SpeedButton1->click();
        return;
    }
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ControlModifier) {
        Password->setText(quickLoginPassword(m_settings, User->text(), Password->text()));
        OKBtn->click();
        return;
    }
    // Enter goes on to the next field, as everywhere; in the password it
    // logs in (the default button follows that field).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Password->hasFocus()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter on the numeric pad carries KeypadModifier, so that bit is masked out above.
        // Returning here keeps QDialog from acting on the key as well.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace darvo
