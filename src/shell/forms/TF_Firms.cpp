/*
 * Lets the user pick, create, copy or restore a firm, and set where the firms' data lies. The
 * widgets hold no state of their own: loadPanels() and refreshFirms() fill them from m_settings at
 * each showing and again after an apply, and the work itself is done by a FirmSetup made for each
 * action. Its outcome comes back as a title and a message, shown through tell. While m_loading is
 * set, filling the panels does not count as a change by the user.
 */
#include "shell/forms/TF_Firms.h"

#include "core/DataFolder.h"
#include "core/FirmSetup.h"
#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Firms::TF_Firms(Settings& settings, QWidget* parent)
    : QDialog(parent),
      fl1(new QListWidget),
      e1(new QLineEdit),
      e2(new QLineEdit),
      e3(new QLineEdit),
      e3Sec(new QPushButton(QStringLiteral("..."))),
      Yil(new QLineEdit),
      btn(new QPushButton(QStringLiteral("Uygula"))),
      Surucu(new QComboBox),
      DataYol(new QLineEdit),
      CheckBox1(new QCheckBox(QStringLiteral("Standartları Kullan"))),
      Server(new QComboBox),
      BitBtn3(new QPushButton(QStringLiteral("Uygula"))),
      BitBtn1(new QPushButton(QStringLiteral("&Seç"))),
      BitBtn5(new QPushButton(QStringLiteral("İptal"))),
      BitBtn4(new QPushButton(QStringLiteral("Yeni Firma Oluştur"))),
      BitBtn2(new QPushButton(QStringLiteral("Seçili Firmayı Kopyala"))),
      BitBtn6(new QPushButton(QStringLiteral("Ayarları Yükle"))),
      BitBtn7(new QPushButton(QStringLiteral("Ayarı Kaydet"))),
      SpeedButton1(new QPushButton(QStringLiteral(">>>"))),
      SifreUyari(new QLabel),
      m_settings(settings)
{
    setObjectName(QStringLiteral("F_Firms"));
    setWindowTitle(QStringLiteral("Firma İşlemleri"));
    fl1->setObjectName(QStringLiteral("fl1"));
    Surucu->setEditable(true);
    Surucu->addItems(FirmSetup::baseFolders());
    Server->setEditable(true);
    CheckBox1->setChecked(true);
    DataYol->setReadOnly(true);
    // In a dialog, push buttons are auto-default, and Enter would press one of them. Switched off,
    // Enter in the firm list is left to choose the row.
    for (QPushButton* b : {e3Sec, btn, BitBtn3, BitBtn1, BitBtn5, BitBtn4, BitBtn2, BitBtn6, BitBtn7, SpeedButton1})
        b->setAutoDefault(false);

    auto* advanced = new QGroupBox(QStringLiteral("Gelişmiş"));
    auto* adv = new QFormLayout(advanced);
    e1->setPlaceholderText(QStringLiteral("sunucu1:"));
    adv->addRow(QStringLiteral("Server (örnek: sunucu1:)"), e1);
    adv->addRow(QStringLiteral("Server Dizini"), e2);
    auto* e3Row = new QHBoxLayout;
    e3Row->addWidget(e3, 1);
    e3Row->addWidget(e3Sec);
    adv->addRow(QStringLiteral("Data Dizini"), e3Row);
    adv->addRow(QStringLiteral("Yıl"), Yil);
    adv->addRow(btn);

    auto* simple = new QGroupBox(QStringLiteral("Basit"));
    auto* sim = new QFormLayout(simple);
    sim->addRow(QStringLiteral("Server"), Server);
    sim->addRow(QStringLiteral("Sürücü"), Surucu);
    sim->addRow(QStringLiteral("Data Yolu"), DataYol);
    sim->addRow(CheckBox1);
    sim->addRow(BitBtn3);

    auto* left = new QVBoxLayout;
    left->addWidget(fl1, 1);
    auto* firmButtons = new QHBoxLayout;
    firmButtons->addWidget(BitBtn4);
    firmButtons->addWidget(BitBtn2);
    firmButtons->addWidget(SpeedButton1);
    left->addLayout(firmButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(simple);
    right->addWidget(advanced);
    auto* setupButtons = new QHBoxLayout;
    setupButtons->addWidget(BitBtn6);
    setupButtons->addWidget(BitBtn7);
    right->addLayout(setupButtons);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn5);
    SifreUyari->setObjectName(QStringLiteral("SifreUyari"));
    SifreUyari->setWordWrap(true);
    SifreUyari->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SifreUyari);
    layout->addLayout(panes);
    layout->addLayout(bottom);

    // The methods below ask and report only through these members. An empty optional from askText
    // means the user withdrew, and so does an empty path from askBackupFile or askFolder.
    askText = [this](const QString& caption, const QString& prompt) {
        return InputQuery(InputRequest{.baslik = caption, .soru = prompt}, this);
    };
    askBackupFile = [this] { return QFileDialog::getOpenFileName(this); };
    askFolder = [this](const QString& current) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Server Dizini Seçimi"), current);
    };
    tell = [this](const QString& title, const QString& text) {
        UyariEkrani(0, title, text, QStringLiteral("Tamam"), QString(), false, this);
    };

    // A change in the advanced panel enables both apply buttons, since applySimple() passes the
    // year box on as well. The m_loading test matters most for the combo boxes below:
    // currentTextChanged also fires when the code sets the text.
    const auto advancedChanged = [this] {
        if (m_loading)
            return;
        btn->setEnabled(true);
        BitBtn3->setEnabled(true);
    };
    const auto simpleChanged = [this] {
        if (!m_loading)
            BitBtn3->setEnabled(true);
    };
    for (QLineEdit* e : {e1, e2, e3, Yil})
        connect(e, &QLineEdit::textEdited, this, advancedChanged);
    connect(DataYol, &QLineEdit::textEdited, this, simpleChanged);
    connect(Surucu, &QComboBox::currentTextChanged, this, simpleChanged);
    connect(Server, &QComboBox::currentTextChanged, this, simpleChanged);
    // A server on this machine sees the data folder under the same path.
    connect(e3, &QLineEdit::editingFinished, this, [this] {
        // With no server name, a data folder of D:/veri is copied to the server folder as it
        // stands. Once a server is named, its folder is left alone, because the same data may have
        // another path there.
        if (e1->text().trimmed().isEmpty() && e2->text() != e3->text()) {
            e2->setText(e3->text());
            btn->setEnabled(true);
        }
    });
    connect(e3Sec, &QPushButton::clicked, this, [this] {
        const QString folder = askFolder(e3->text());
        if (folder.isEmpty())
            return;
        // setText() fires neither textEdited nor editingFinished, so the copy to the server folder
        // and the enabling of the buttons are repeated here.
        e3->setText(folder);
        if (e1->text().trimmed().isEmpty())
            e2->setText(folder);
        btn->setEnabled(true);
        BitBtn3->setEnabled(true);
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool standard) {
        DataYol->setReadOnly(standard);
        // Ticking puts the standard path back over whatever was typed; unticking keeps the text as
        // a starting point for editing.
        if (standard)
            DataYol->setText(QString::fromLatin1(Settings::StandardDataPath));
        if (!m_loading)
            BitBtn3->setEnabled(true);
    });
    connect(btn, &QPushButton::clicked, this, &TF_Firms::applyAdvanced);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Firms::applySimple);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_Firms::loadSettings);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_Firms::saveSettings);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Firms::choose);
    // Enter or a double click on a row chooses that row: the row the cursor
    // stands on is not always marked selected.
    connect(fl1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item) {
            fl1->setCurrentItem(item);
            item->setSelected(true);
        }
        choose();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        m_chosen.clear();
        reject();
    });
    connect(BitBtn4, &QPushButton::clicked, this, &TF_Firms::createFirm);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Firms::copyFirm);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Firms::restore);
}

// The panels and the list are read anew at each showing, so entries typed earlier but not applied
// are replaced by the stored ones.
void TF_Firms::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formActivate();
}

void TF_Firms::formActivate()
{
    loadPanels();
    refreshFirms();
}

void TF_Firms::loadPanels()
{
    m_loading = true;
    const FirmSetup setup(m_settings);
    const FirmSetup::Advanced a = setup.advanced();
    e1->setText(a.serverName);
    e2->setText(a.gdbDirectory);
    e3->setText(a.serverDirectory);
    Yil->setText(a.year);
    const FirmSetup::Simple s = setup.simple();
    // Emptied first, or each load would add the choices again. The box is editable, so a stored
    // server that is not among them still shows.
    Server->clear();
    Server->addItems(setup.serverChoices());
    Server->setCurrentText(s.server);
    Surucu->setCurrentText(s.surucu);
    DataYol->setText(s.dataYol);
    const bool standard = s.dataYol == QLatin1String(Settings::StandardDataPath);
    CheckBox1->setChecked(standard);
    // Set directly as well, because toggled fires only when the tick changes: if the box already
    // stood right, its handler would not run.
    DataYol->setReadOnly(standard);
    btn->setEnabled(false);
    BitBtn3->setEnabled(false);
    const QString warning = defaultServerPasswordWarning(m_settings);
    SifreUyari->setText(warning);
    SifreUyari->setVisible(!warning.isEmpty());
    m_loading = false;
}

void TF_Firms::refreshFirms()
{
    // Clearing also drops the selection, so after a refresh selectedFile() is empty until a row is
    // picked again.
    fl1->clear();
    fl1->addItems(FirmSetup(m_settings).firms());
}

QString TF_Firms::selectedFile() const
{
    const QListWidgetItem* item = fl1->currentItem();
    // The current row alone is not enough: the list can have a cursor row that is not marked, and
    // acting on it would hit a firm the user did not pick.
    return item && item->isSelected() ? item->text() : QString();
}

void TF_Firms::applyAdvanced()
{
    FirmSetup(m_settings).applyAdvanced({e1->text(), e2->text(), e3->text(), Yil->text()});
    // Reloading brings the other panel in line with the new settings and disables both apply
    // buttons; the list follows, as another folder can hold other firms.
    loadPanels();
    refreshFirms();
}

void TF_Firms::applySimple()
{
    FirmSetup(m_settings).applySimple({Server->currentText(), Surucu->currentText(), DataYol->text(), Yil->text()});
    loadPanels();
    refreshFirms();
}

void TF_Firms::loadSettings()
{
    const FirmSetup::Simple s = FirmSetup(m_settings).loadSavedSetup();
    // The flag keeps these changes from enabling the apply buttons. applySimple() then reads the
    // same boxes back, so the loaded setup takes effect at once, without a click on "Uygula".
    m_loading = true;
    Server->setCurrentText(s.server);
    Surucu->setCurrentText(s.surucu);
    CheckBox1->setChecked(s.dataYol == QLatin1String(Settings::StandardDataPath));
    DataYol->setText(s.dataYol);
    Yil->setText(s.year);
    m_loading = false;
    applySimple();
}

void TF_Firms::saveSettings()
{
    // Saves what the boxes show now, applied or not, and leaves the current settings panels as
    // they are.
    FirmSetup(m_settings).saveSetup({Server->currentText(), Surucu->currentText(), DataYol->text(), Yil->text()});
}

void TF_Firms::choose()
{
    // The selection may be empty here; the refusal then comes from FirmSetup. On a refusal the
    // dialog stays open and m_chosen is unchanged.
    const FirmSetup::Outcome result = FirmSetup(m_settings).choose(selectedFile());
    if (!result.ok) {
        tell(result.title, result.message);
        return;
    }
    m_chosen = m_settings.defaultFirm();
    accept();
}

void TF_Firms::createFirm()
{
    const std::optional<QString> name = askText(QStringLiteral("Yeni Firma Oluşturma"), QStringLiteral("Yeni Firma Adı :"));
    // Only a withdrawn question stops here; an empty name still goes on to createFirm(), which
    // answers for it.
    if (!name)
        return;
    const FirmSetup::Outcome result = FirmSetup(m_settings).createFirm(*name);
    if (!result.message.isEmpty())
        tell(result.title, result.message);
    refreshFirms();
}

void TF_Firms::copyFirm()
{
    const QString file = selectedFile();
    FirmSetup setup(m_settings);
    // With no row or a template selected, the name is not asked for. copyFirm() is called with an
    // empty name just to get the title and message to show.
    if (file.isEmpty() || DataFolder::isTemplateName(file)) {
        const FirmSetup::Outcome refusal = setup.copyFirm(file, QString());
        tell(refusal.title, refusal.message);
        return;
    }
    const std::optional<QString> name = askText(QStringLiteral("Firma Kopyalama"), QStringLiteral("Yeni Firma Adı :"));
    if (!name)
        return;
    const FirmSetup::Outcome result = setup.copyFirm(file, *name);
    if (!result.message.isEmpty())
        tell(result.title, result.message);
    refreshFirms();
}

void TF_Firms::restore()
{
    const QString file = askBackupFile();
    if (file.isEmpty())
        return;
    const FirmSetup::Outcome result = FirmSetup(m_settings).restoreBackup(file);
    // The outcome is told in either case, and the list is read again even after a failure.
    tell(result.title, result.message);
    refreshFirms();
}

} // namespace darvo
