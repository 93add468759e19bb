/*
 * Edits where one text-print port leads. Choosing a port loads its stored destination into the
 * radio buttons, the queue list and the path; the radio buttons then decide which of these fields
 * is enabled, and kaydet() builds a destination from the enabled one and stores it through
 * mapPort(). The queue list is filled when the window is shown, and the port is loaded again after
 * that, because the kind offered for an unmapped port depends on whether there are queues.
 */
#include "ui/report/TextPortDialog.h"

#include "report/TextPrint.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelGrids.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo::report {

using textprint::TextDestination;

TextPortDialog::TextPortDialog(const QString& port, const Settings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("F_Port_Ayarlari"));
    setWindowTitle(QStringLiteral("Port Ayarları"));
    setMinimumWidth(460);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Metin (Ms Dos) dökümlerinin bu bilgisayarda gideceği yer:"), this));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Port :"), this), 0, 0);
    Port = new QComboBox(this);
    Port->addItems(textprint::offeredPorts());
    grid->addWidget(Port, 0, 1);

    Kuyruk = new QRadioButton(QStringLiteral("&Yazıcı kuyruğu (ham metin)"), this);
    Cihaz = new QRadioButton(QStringLiteral("&Cihaz"), this);
    Dosya = new QRadioButton(QStringLiteral("&Dosya"), this);
    auto* kinds = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* r : {Kuyruk, Cihaz, Dosya}) {
        kinds->addButton(r);
        kindRow->addWidget(r);
    }
    kindRow->addStretch();
    grid->addLayout(kindRow, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Kuyruk :"), this), 2, 0);
    KuyrukListesi = new QComboBox(this);
    grid->addWidget(KuyrukListesi, 2, 1);
    KuyrukYok = new QLabel(kuyrukYokMetni(), this);
    KuyrukYok->setObjectName(QStringLiteral("kuyrukYok"));
    // Hidden until showEvent() has asked for the queues.
    KuyrukYok->setVisible(false);
    grid->addWidget(KuyrukYok, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Yol :"), this), 4, 0);
    Yol = new QLineEdit(this);
    Yol->setPlaceholderText(QStringLiteral("/dev/usb/lp0 veya /home/kullanici/dokum.prn"));
    Gozat = new QPushButton(QStringLiteral("..."), this);
    // Keeps Enter for Kaydet, even while this button has the focus.
    Gozat->setAutoDefault(false);
    Gozat->setFixedWidth(Gozat->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(Yol, 1);
    pathRow->addWidget(Gozat);
    grid->addLayout(pathRow, 4, 1);
    outer->addLayout(grid);

    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    outer->addLayout(dialogButtonRow({Kaydet, Iptal}));
    Kaydet->setDefault(true);

    // Called from showEvent() on, so a replacement set after construction still takes effect.
    installedQueues = [] { return QPrinterInfo::availablePrinterNames(); };

    connect(Port, &QComboBox::currentIndexChanged, this, &TextPortDialog::portDegisti);
    for (QRadioButton* r : {Kuyruk, Cihaz, Dosya})
        connect(r, &QRadioButton::toggled, this, &TextPortDialog::turDegisti);
    connect(Gozat, &QPushButton::clicked, this, [this] {
        // Only a path is picked here and nothing is written, so an existing file raises no
        // overwrite question.
        const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Döküm Dosyası"), Yol->text(), QString(),
                                                       nullptr, QFileDialog::DontConfirmOverwrite);
        if (!f.isEmpty())
            Yol->setText(f);
    });
    connect(Kaydet, &QPushButton::clicked, this, &TextPortDialog::kaydet);
    connect(Iptal, &QPushButton::clicked, this, &QDialog::reject);

    // Brings the name to the form of the list: " lpt1" and "LPT1:" both become "LPT1:". A name not
    // found gives -1 and falls back to the first port.
    const int at = Port->findText(port.trimmed().toUpper().remove(u':') + u':');
    Port->setCurrentIndex(at < 0 ? 0 : at);
}

void TextPortDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    KuyrukListesi->clear();
    const QStringList queues = installedQueues();
    KuyrukListesi->addItems(queues);
    // An empty list alone would not say why: most often the print service
    // is not running, or no printer was added to it.
    KuyrukListesi->setPlaceholderText(queues.isEmpty() ? QStringLiteral("Yazıcı kuyruğu bulunamadı") : QString());
    KuyrukYok->setVisible(queues.isEmpty());
    // Needed even though the constructor chose a port: choosing index 0, already current, emits no
    // signal, and for other ports the queue list was still empty then.
    portDegisti();
    // The word appears while the window shows: room for it at once.
    layout()->activate();
    // Grows the window when the warning needs room, but never shrinks it.
    resize(size().expandedTo(minimumSizeHint()));
}

QString TextPortDialog::kuyrukYokMetni()
{
    return QStringLiteral("Bu bilgisayarda yazıcı kuyruğu bulunamadı: yazdırma servisi (CUPS)\n"
                          "çalışmıyor ya da ona yazıcı eklenmemiş. Servisi başlatıp yazıcıyı\n"
                          "ekleyin veya dökümü bir cihaza ya da dosyaya gönderin.");
}

// Settings are read afresh at each change of port, so what was typed for the previous port and not
// saved is dropped.
void TextPortDialog::portDegisti()
{
    // The stored map is keyed without the colon: "LPT1:" is looked up as "LPT1".
    const QString port = Port->currentText().remove(u':');
    const auto stored = textprint::parsePortTarget(textprint::TextPrintSettings::read(m_settings).ports.value(port));
    // A stored kind wins. An unmapped port starts as a queue when the list has one, otherwise as a
    // file.
    const TextDestination::Kind kind = stored ? stored->kind
                                       : KuyrukListesi->count() > 0 ? TextDestination::Kind::Queue
                                                                    : TextDestination::Kind::File;
    (kind == TextDestination::Kind::Queue ? Kuyruk : kind == TextDestination::Kind::Device ? Cihaz : Dosya)
        ->setChecked(true);
    if (stored && kind == TextDestination::Kind::Queue) {
        // A stored queue the machine no longer lists is added, because setCurrentText() on a fixed
        // list selects existing entries only; otherwise another queue would appear as the stored
        // one.
        if (KuyrukListesi->findText(stored->target) < 0)
            KuyrukListesi->addItem(stored->target);
        KuyrukListesi->setCurrentText(stored->target);
        Yol->clear();
    } else {
        Yol->setText(stored ? stored->target : QString());
    }
    // Called directly because toggled is not emitted when the right radio button was already
    // checked.
    turDegisti();
}

// A device path is typed by hand: the path field is open for devices and files, the browse button
// for files only.
void TextPortDialog::turDegisti()
{
    const bool queue = Kuyruk->isChecked();
    KuyrukListesi->setEnabled(queue);
    Yol->setEnabled(!queue);
    Gozat->setEnabled(Dosya->isChecked());
}

void TextPortDialog::kaydet()
{
    TextDestination to;
    to.kind = Kuyruk->isChecked() ? TextDestination::Kind::Queue
              : Cihaz->isChecked() ? TextDestination::Kind::Device
                                   : TextDestination::Kind::File;
    // Only the field of the chosen kind counts; text left in the other one is ignored.
    to.target = Kuyruk->isChecked() ? KuyrukListesi->currentText() : Yol->text();
    try {
        // The queues are asked for again at this moment. A TextPrintError shows its message and
        // keeps the dialog open with the entries intact.
        textprint::mapPort(m_settings, Port->currentText(), to, installedQueues());
    } catch (const textprint::TextPrintError& e) {
        uyariGoster(e.message());
        return;
    }
    accept();
}

// Without a parent the active window takes that role. A cancel returns false, since only a
// successful kaydet() accepts.
bool editPortSetting(const QString& port, QWidget* parent)
{
    TextPortDialog dialog(port, Settings(), parent ? parent : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace darvo::report
