/*
 * Asks for the print type, design file, printer and number of copies for one document kind, and
 * lays out templates for the preview. The constructor applies the kind's proposal; showing the
 * dialog fills the printer list and then puts the remembered printer and type over that proposal.
 * Choosing a file or a printer can switch the type between Windows and MsDos. tamam stores the
 * choice in m_secim before accepting, and DosYaziciget, which supplies the remembering callables,
 * reads it after exec. SablonYazdir works without the dialog, from file and data to onizle.
 */
#include "ui/report/TF_Dos_Yazdir.h"

#include "db/Connection.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "report/TextPrint.h"
#include "ui/MessageBoxes.h"
#include "ui/Printers.h"
#include "ui/report/ReportOutput.h"
#include "ui/report/TF_Onizleme.h"
#include "ui/report/TF_Sablon_Tasarim.h"
#include "ui/report/TextPortDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace darvo::report {

namespace {

// One step shared by all dialogs, created on first use. It stays empty until setEFaturaIslemi is
// called, so iptal tests it before the call.
EFaturaIslemi& eFaturaIslemi()
{
    static EFaturaIslemi step;
    return step;
}

// The position is the button id, which goes on to eFaturaOnayMetni and to the step as `secim`.
// Order and count must stay in line with the switch below and with the loop in the constructor.
const char* const EFaturaSecenekleri[] = {"Kaydet", "Kaydet Ve Gönder", "Kaydet,Gönder ve İndir",
                                          "Kaydet,Gönder ve İndir-ETTN Göster"};

QString eFaturaOnayMetni(int secim)
{
    switch (secim) {
    case 0:
        return QStringLiteral("FATURA TASLAĞA KAYIT EDİLECEKTİR !!\n Daha sonra ekleme,çıkarma,değişiklik yapılabilir.");
    case 1:
        return QStringLiteral("FATURA TASLAĞA KAYIT EDİLİP GİB SİSTEMİNE GÖNDERİLECEKTİR  !!\n Daha sonra "
                              "ekleme,çıkarma,değişiklik yapılamaz.");
    case 2:
        return QStringLiteral("FATURA TASLAĞA KAYIT EDİLİP GİB SİSTEMİNE KAYIT EDİLİP PDF ÇIKTI ALINACAKTIR !!\n "
                              "Daha sonra ekleme,çıkarma,değişiklik yapılamaz.");
    default:
        return QStringLiteral("GİBin Yoğunluğuna bağlı olarak cevap gecikebilir sistem kitlenebilir..\nFATURA "
                              "TASLAĞA KAYIT EDİLİP GİB SİSTEMİNE KAYIT EDİLİP PDF ÇIKTI ALINACAKTIR !!\\n Daha "
                              "sonra ekleme,çıkarma,değişiklik yapılamaz.");
    }
}

} // namespace

void setEFaturaIslemi(EFaturaIslemi step)
{
    eFaturaIslemi() = std::move(step);
}

TF_Dos_Yazdir::TF_Dos_Yazdir(int belgeTipi, const QString& title, const KullaniciDokumAyarlari& user,
                             const QString& ownPrinter, const QString& yearFolder, QWidget* parent)
    : QDialog(parent), m_kind(belgeTipi), m_user(user), m_ownPrinter(ownPrinter), m_yearFolder(yearFolder)
{
    setObjectName(QStringLiteral("F_Dos_Yazdir"));
    setWindowTitle(QStringLiteral("Yazıcı Seçim Ekranı"));
    setMinimumWidth(440);
    auto* outer = new QVBoxLayout(this);
    Titele = new QLabel(title, this);
    Titele->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
    outer->addWidget(Titele);
    auto* heading = new QLabel(QStringLiteral("Yazıcı Seçim Ekranı"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    outer->addWidget(heading);

    auto* turGroup = new QGroupBox(QStringLiteral("    Döküm Türü    "), this);
    auto* tl = new QHBoxLayout(turGroup);
    TurMsDos = new QRadioButton(QStringLiteral("Ms Dos"), turGroup);
    TurWindows = new QRadioButton(QStringLiteral("Windows"), turGroup);
    tl->addWidget(TurMsDos);
    tl->addWidget(TurWindows);
    outer->addWidget(turGroup);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Dizayn Dosyası    :"), this), 0, 0);
    Dosya = new QLineEdit(this);
    Dosya->setAcceptDrops(true);
    Dosya->installEventFilter(this);
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Dosya, 1);
    fileRow->addWidget(browse);
    grid->addLayout(fileRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Yazıcı    :"), this), 1, 0);
    Yazici = new QComboBox(this);
    Yazici->setEditable(true);
    Yazici->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(Yazici, 1, 1);
    AdetLabel = new QLabel(QStringLiteral("Baskı Adeti   :"), this);
    Adet = new QSpinBox(this);
    Adet->setRange(1, 5);
    Adet->setValue(1);
    grid->addWidget(AdetLabel, 2, 0);
    grid->addWidget(Adet, 2, 1, Qt::AlignLeft);
    outer->addLayout(grid);

    EFaturaGrubu = new QGroupBox(QStringLiteral("Efatura-Arşiv İşlemleri"), this);
    auto* el = new QVBoxLayout(EFaturaGrubu);
    EFaturaSecimi = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(EFaturaSecenekleri[i]), EFaturaGrubu);
        EFaturaSecimi->addButton(r, i);
        el->addWidget(r);
    }
    EFaturaSecimi->button(0)->setChecked(true);
    EFaturaButton = new QPushButton(QStringLiteral("&Efatura İşlem"), EFaturaGrubu);
    el->addWidget(EFaturaButton);
    outer->addWidget(EFaturaGrubu);

    auto* buttons = new QHBoxLayout;
    FormuDuzenle = new QPushButton(QStringLiteral("Formu Düzenle "), this);
    PortAyarlari = new QPushButton(QStringLiteral("&Port Ayarları"), this);
    PortAyarlari->setAutoDefault(false);
    PortAyarlari->setToolTip(QStringLiteral("Metin dökümlerinin LPT1:, LPT2:, COM1: çıkışlarını bir yazıcı kuyruğuna, "
                                            "cihaza veya dosyaya bağlar."));
    YazdirButton = new QPushButton(QStringLiteral("&Yazdır [F9]"), this);
    IptalButton = new QPushButton(QStringLiteral("İp&tal"), this);
    YazdirButton->setDefault(true);
    buttons->addWidget(FormuDuzenle);
    buttons->addWidget(PortAyarlari);
    buttons->addStretch();
    buttons->addWidget(YazdirButton);
    buttons->addWidget(IptalButton);
    outer->addLayout(buttons);

    // The dialog reaches printers, questions, designer and port settings through these callables,
    // so a caller can replace them after construction and before the dialog is shown.
    installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    programPrinter = [] { return DefaultPrinterName(); };
    setProgramPrinter = [](const QString& name) { DefaultPrinterName(name); };
    confirm = [](const QString& text) { return onayIste(text); };
    designer = [this](const QString& path) {
        // A kind without preview data opens the designer with empty bindings.
        const PreviewData bound = PrintKinds::preview(m_kind);
        TF_Sablon_Tasarim w(path, bound ? bound() : Bindings(), this);
        w.exec();
    };
    portAyarlari = [this](const QString& port) { editPortSetting(port, this); };

    // Listening to one radio button is enough for the user's clicks, because the two exclude each
    // other and a change of either flips this one.
    connect(TurMsDos, &QRadioButton::toggled, this, &TF_Dos_Yazdir::turDegisti);
    // textChanged also fires on setText, textEdited only on typing. The button's visibility
    // therefore follows every change, while the proposal set from code does not force the type to
    // Windows; browse and drop call dosyaSecildi themselves for the same reason.
    connect(Dosya, &QLineEdit::textChanged, this, &TF_Dos_Yazdir::dosyaDegisti);
    connect(Dosya, &QLineEdit::textEdited, this, &TF_Dos_Yazdir::dosyaSecildi);
    connect(Yazici, &QComboBox::activated, this, &TF_Dos_Yazdir::yaziciDegisti);
    // Handles names that are not in the list: text equal to an entry, compared exactly and with
    // case, is left alone, and -1 tells yaziciDegisti to read the field instead of an item.
    connect(Yazici->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Leaving an empty field names no printer: nothing changes.
        if (!Yazici->currentText().trimmed().isEmpty() && Yazici->findText(Yazici->currentText()) < 0)
            yaziciDegisti(-1);
    });
    connect(PortAyarlari, &QPushButton::clicked, this, [this] {
        const QString chosen = yaziciAdi(Yazici->currentText()).trimmed();
        // Opens the settings of the port in the printer field; with an ordinary printer chosen it
        // falls back to the first offered port, so offeredPorts must not be empty.
        portAyarlari(textprint::isPortName(chosen) ? chosen : textprint::offeredPorts().first());
    });
    connect(browse, &QToolButton::clicked, this, [this] {
        // Both kinds of design file are offered first.
        QString both = QStringLiteral("Tümü (*.fr3 *.FR3 *.Mvr)");
        // `both` is used twice: as the last filter in the list and, through the pointer, as the
        // filter selected at the start. The two texts must be equal for the preselection to work.
        const QString f = QFileDialog::getOpenFileName(
            this, QString(), m_yearFolder,
            QStringLiteral("Metin Dizaynı (*.Mvr);;Şablon (*.fr3 *.FR3);;") + both, &both);
        if (!f.isEmpty()) {
            Dosya->setText(f);
            dosyaSecildi();
        }
    });
    connect(FormuDuzenle, &QPushButton::clicked, this, &TF_Dos_Yazdir::formuDuzenle);
    connect(YazdirButton, &QPushButton::clicked, this, &TF_Dos_Yazdir::tamam);
    connect(IptalButton, &QPushButton::clicked, this, &TF_Dos_Yazdir::iptal);
    connect(EFaturaButton, &QPushButton::clicked, this, &TF_Dos_Yazdir::iptal);

    // Creation: the proposal of the kind.
    const DokumOnerisi o = dokumOnerisi(m_kind, m_user);
    setTur(o.tur);
    Dosya->setText(o.dosya);
    m_eFatura = o.eFatura;
    EFaturaGrubu->setVisible(m_eFatura);
    // Called by hand because setText emits nothing when the proposed file is empty, and the edit
    // button would then keep its initial visibility.
    turDegisti();
    dosyaDegisti();
}

int TF_Dos_Yazdir::tur() const
{
    // With neither button checked yet the answer is MsDos.
    return TurWindows->isChecked() ? Windows : MsDos;
}

void TF_Dos_Yazdir::setTur(int t)
{
    (t == Windows ? TurWindows : TurMsDos)->setChecked(true);
    // The signal alone is not enough: the first setTur(Windows) finds both buttons unchecked, so
    // TurMsDos does not toggle and the copies field would not be updated.
    turDegisti();
}

void TF_Dos_Yazdir::turDegisti()
{
    const bool windows = tur() == Windows;
    Adet->setVisible(windows);
    AdetLabel->setVisible(windows);
}

void TF_Dos_Yazdir::dosyaDegisti()
{
    FormuDuzenle->setVisible(sablonDosyasi(Dosya->text()));
}

void TF_Dos_Yazdir::dosyaSecildi()
{
    // A template switches the type to Windows; other files leave the type as it is, so the user's
    // choice survives.
    if (sablonDosyasi(Dosya->text()))
        setTur(Windows);
}

void TF_Dos_Yazdir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is filled here and not in the constructor because DosYaziciget assigns `hatirlanan`
    // only after construction.
    yaziciListesiniDoldur();
}

void TF_Dos_Yazdir::yaziciListesiniDoldur()
{
    yazicilariListele(kullaniciYazicisi(m_kind, m_user));
    // The printer confirmed last time for this kind, with its print type.
    const std::optional<HatirlananYazici> last = hatirlanan();
    if (!last)
        return;
    int at = -1;
    for (int i = 0; i < Yazici->count() && at < 0; ++i)
        if (yaziciAdi(Yazici->itemText(i)) == last->yazici)
            at = i;
    // Set again because yazicilariListele has already cleared it; while it is true yaziciDegisti
    // ignores changes made from code.
    m_filling = true;
    if (at < 0) {
        // A remembered printer that is no longer listed is added at the end: with four entries and
        // no match it gets index 4.
        Yazici->addItem(last->yazici);
        at = Yazici->count() - 1;
    }
    Yazici->setCurrentIndex(at);
    m_filling = false;
    // Comes last so that the remembered type wins over the one proposed in the constructor.
    setTur(last->tur);
}

void TF_Dos_Yazdir::yazicilariListele(const QString& own)
{
    const YaziciListesi l = yaziciListesi(installedPrinters(), programPrinter(), own);
    m_filling = true;
    Yazici->clear();
    Yazici->addItems(l.entries);
    Yazici->setCurrentIndex(l.selected);
    // Entries below this count are Windows printers and the rest text outputs. yaziciDegisti
    // relies on that order, so the count has to change together with the entries.
    m_windowsCount = l.windowsCount;
    m_filling = false;
}

void TF_Dos_Yazdir::yaziciDegisti(int index)
{
    if (m_filling)
        return;
    // With m_windowsCount at 3, index 2 is a Windows printer, index 3 falls through to MsDos at
    // the end, and -1 means a typed name.
    if (index >= 0 && index < m_windowsCount) {
        setTur(Windows);
        QString name = yaziciAdi(Yazici->itemText(index));
        // Cuts the connection part from the name: "Laser on LPT1:" becomes "Laser". The name is
        // read before the list is rebuilt, since `index` belongs to the old entries.
        const qsizetype on = name.indexOf(QStringLiteral(" on "));
        if (on >= 0)
            name = name.left(on);
        setProgramPrinter(name);
        yazicilariListele(m_ownPrinter);
        return;
    }
    if (index < 0) {
        // A name typed into the field: a printer of this machine prints
        // through the system, anything else is a raw text destination.
        setTur(installedPrinters().contains(yaziciAdi(Yazici->currentText())) ? Windows : MsDos);
        return;
    }
    setTur(MsDos);
}

void TF_Dos_Yazdir::formuDuzenle()
{
    const QString file = temizDosyaAdi(Dosya->text()).trimmed();
    if (!sablonDosyasi(file))
        return;
    const QString path = dokumDosyasiYolu(file, m_yearFolder);
    // Must run before the existence check, so that a default template created here counts as
    // present.
    PrintKinds::ensureDefaultTemplate(m_kind, path);
    if (!QFileInfo::exists(path)) {
        UyariEkrani(0, QStringLiteral("Uyarı"), QStringLiteral("Döküm Dosyasına Ulaşılamıyor. Lütfen Dosyayı Kontrol Ediniz."),
                    QStringLiteral("Tamam"), QString(), false, this);
        return;
    }
    designer(path);
}

void TF_Dos_Yazdir::tamam()
{
    DokumSecimi s;
    // The choice keeps the cleaned name as entered; the path resolved against the year folder
    // serves only for the default template.
    s.DokumDosyasi = temizDosyaAdi(Dosya->text());
    s.DokumTuru = tur();
    s.DokumYazicisi = Yazici->currentText();
    s.DokumAdedi = Adet->value();
    // A kind's default template is there the first time it is printed.
    PrintKinds::ensureDefaultTemplate(m_kind, dokumDosyasiYolu(s.DokumDosyasi, m_yearFolder));
    try {
        // Stores the bare printer name, the form yaziciListesiniDoldur compares with, whereas the
        // choice itself carries the full text of the field.
        hatirla({yaziciAdi(s.DokumYazicisi).trimmed(), s.DokumTuru});
    } catch (const std::runtime_error&) {
        // Settings that cannot be written only cost the proposal next time.
    }
    m_secim = s;
    accept();
}

void TF_Dos_Yazdir::iptal()
{
    if (m_eFatura) {
        // checkedId is -1 when no option is checked; that counts as option 0. The step runs only
        // after a yes, and the dialog is rejected either way, so DosYaziciget returns no choice.
        const int secim = std::max(0, EFaturaSecimi->checkedId());
        if (confirm(eFaturaOnayMetni(secim)) && eFaturaIslemi())
            eFaturaIslemi()(secim);
    }
    reject();
}

void TF_Dos_Yazdir::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        tamam();
        return;
    }
    // Handled here because QDialog would answer Esc with reject() directly and pass over the
    // question in iptal.
    if (event->key() == Qt::Key_Escape) {
        iptal();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Dos_Yazdir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Dosya && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Drops without URLs, such as dragged text, are left to the line edit's own handling. Of
        // several dropped files only the first is taken.
        if (!drop->mimeData()->hasUrls())
            return false;
        if (event->type() == QEvent::DragEnter) {
            drop->acceptProposedAction();
        } else {
            Dosya->setText(drop->mimeData()->urls().value(0).toLocalFile());
            dosyaSecildi();
            drop->acceptProposedAction();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<DokumSecimi> DosYaziciget(const QString& title, int tip, QWidget* parent)
{
    const Session& s = Session::instance();
    KullaniciDokumAyarlari user;
    const QSqlDatabase db = Connection::main();
    // Without an open database the dialog works with default user settings, and without a year
    // folder it uses the current directory.
    if (db.isOpen())
        user = KullaniciDokumAyarlari::oku(db, s.AktifKullanici);
    const QString folder = s.BagliYilKlasoru.isEmpty() ? QDir::currentPath() : s.BagliYilKlasoru;
    TF_Dos_Yazdir dialog(tip, title, user, s.Ayarlar.OturumYazici, folder, parent);
    const QString firm = s.AktifFirmaDosyasi;
    // Firm and kind are captured by value and together select the remembered printer, so each firm
    // keeps its own for each kind.
    dialog.hatirlanan = [firm, tip] { return hatirlananYazici(Settings(), firm, tip); };
    dialog.hatirla = [firm, tip](const HatirlananYazici& h) {
        Settings settings;
        yaziciyiHatirla(settings, firm, tip, h);
    };
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.secim();
}

bool SablonYazdir(const QString& file, const Bindings& data, QWidget* parent)
{
    std::shared_ptr<const RenderedDocument> doc;
    try {
        // Loading, binding and layout all happen inside the try, so a failure in any of them is
        // shown to the user and returns false before a preview opens.
        doc = std::make_shared<const RenderedDocument>(layout(buildReport(Template::load(file), data)));
    } catch (const TemplateError& e) {
        showOutputError(e.message(), parent);
        return false;
    } catch (const std::exception& e) {
        showOutputError(QString::fromStdString(e.what()), parent);
        return false;
    }
    onizle(doc, parent);
    // True means the document was laid out and handed to onizle, not that it was printed.
    return true;
}

} // namespace darvo::report
