/*
 * Lets the user pick an earlier year's database file and opens a window that carries balances from
 * it into the current firm. The dialog lists years, then the files of the chosen year, and turns
 * the choice into connection parameters. The window opens those parameters on a named connection
 * and acts as the environment of the tabs it hosts: they ask it for both databases and the date,
 * and send their re-carries back through its yenidenTasi(). The connection must outlive the tabs,
 * which fixes the order of building and tearing down.
 */
#include "yearend/forms/TFBakiye_Connect.h"

#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "yearend/BakiyeDevri.h"
#include "yearend/YenidenTasima.h"
#include "yearend/forms/DevirYurutucu.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <atomic>

namespace darvo {

// ------------------------------------------------- the transfer window

BakiyeAktarimPenceresi::BakiyeAktarimPenceresi(const ConnectionParams& eskiYil, const QSqlDatabase& yeniYil,
                                               QWidget* parent)
    : QDialog(parent), m_eskiParams(eskiYil), m_yeni(yeniYil)
{
    setObjectName(QStringLiteral("F_Bakiye_Aktar"));
    setWindowTitle(QStringLiteral("Bakiye Aktar"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The earlier year on a connection of the window's own, for the tabs'
    // previews; each re-carry reads it again in a snapshot of its own.
    static std::atomic<int> sayac{0};
    // Qt keeps connections by name for the whole process, so each window takes a new number:
    // "bakiye-eski-1", then "bakiye-eski-2". Reusing a name would replace a connection still in
    // use.
    m_eskiAdi = QStringLiteral("bakiye-eski-%1").arg(++sayac);
    m_eski = Connection::open(m_eskiAdi, m_eskiParams);

    // The openings go in at the start of the current firm's working year.
    m_tarih = yearend::bakiyeDevirTarihi(m_yeni);

    // The tabs may ask this window for its databases and date while they are being constructed, so
    // m_eski, m_yeni and m_tarih have to be set before this point.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto sekme = [this](int sira, const QString& baslik) {
        QWidget* w = nullptr;
        if (const yearend::SekmeUretici uretici = yearend::kayitliSekme(sira))
            w = uretici(*this, PageControl1);
        // With no registered tab, or a producer that returns null, an empty page still takes the
        // place under its title.
        if (!w)
            w = new QWidget(PageControl1);
        PageControl1->addTab(w, baslik);
    };
    // The numbers are the registered page numbers, not positions: page 1 is shown first and page 0
    // second.
    sekme(1, QStringLiteral("CARI AKTAR"));
    sekme(0, QStringLiteral("STOK AKTAR"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("%1  →  %2")
                                .arg(QFileInfo(m_eskiParams.databasePath).fileName(),
                                     QFileInfo(m_yeni.databaseName()).fileName()),
                            this));
    l->addWidget(PageControl1, 1);
    resize(1200, 640);
}

BakiyeAktarimPenceresi::~BakiyeAktarimPenceresi()
{
    // The tabs go before the connection they read.
    delete PageControl1;
    // Qt wants no QSqlDatabase copies left when a connection is removed, so the member is emptied
    // before the name is closed.
    m_eski = QSqlDatabase();
    Connection::close(m_eskiAdi);
}

bool BakiyeAktarimPenceresi::yenidenTasi(const QString& baslik,
                                         const std::function<void(const yearend::DevirBaglami&)>& is)
{
    const auto rapor = yearend::pencereliCalistir(this, baslik, [&](yearend::DevirIlerlemesi& ilerleme) {
        return yearend::yenidenTasi(m_eskiParams, m_yeni, m_tarih, ilerleme, is);
    });
    // An empty result means the run produced no report: listeners are not told and the caller gets
    // false. Otherwise yenilendi goes out before the report is shown.
    if (!rapor)
        return false;
    yeniYilDegisti();
    yearend::raporuGoster(this, baslik, *rapor);
    return true;
}

void BakiyeAktarimPenceresi::yeniYilDegisti()
{
    emit yenilendi();
}

// ------------------------------------------------------ the connection

TFBakiye_Connect::TFBakiye_Connect(QWidget* parent)
    : TFBakiye_Connect(Settings().serverDirectory(), Settings(), Connection::main(), parent)
{
}

TFBakiye_Connect::TFBakiye_Connect(const QString& veriKlasoru, const Settings& ayarlar, const QSqlDatabase& oturum,
                                   QWidget* parent)
    : PlainDialog(QStringLiteral("FBakiye_Connect"), QStringLiteral("Bakiye"), parent),
      m_kok(veriKlasoru),
      m_ayarlar(ayarlar),
      m_oturum(oturum)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    BtnKaydet = new QPushButton(QStringLiteral("KAYDET"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnKaydet->setAutoDefault(false);

    addField(QStringLiteral("ÇALIŞMA YILI         :"), ComboBox1);
    addField(QStringLiteral("DATABASE              :"), ComboBox2);
    addField(QStringLiteral("KULLANICI ADI       :"), Edit1);
    addField(QStringLiteral("KULLANICI ŞİFRE   :"), Edit2);
    body()->addWidget(BtnKaydet);
    setMinimumWidth(420);

    // Connected before the year list is first filled, so the first year added to the empty box
    // already loads its files into ComboBox2.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& yil) { yilSecildi(yil); });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { runAction([this] { kaydet(); }); });
    new KeyPreview(this, [this](QKeyEvent* e) { return applyDialogKeys(this, e); });
}

TFBakiye_Connect::~TFBakiye_Connect() = default;

void TFBakiye_Connect::showEvent(QShowEvent* e)
{
    PlainDialog::showEvent(e);
    yillariDoldur();
}

void TFBakiye_Connect::yillariDoldur()
{
    const QStringList yillar = yearend::calismaYillari(m_kok);
    if (yillar.isEmpty())
        return; // an unreadable folder leaves the list as it was
    // Clearing the box loses the selection, so the year is remembered first. The clear sends an
    // empty text, which yilSecildi() ignores; adding the items then selects the first year, and
    // the remembered one is put back if it is still listed. Each of those selections reloads the
    // file list.
    const QString onceki = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(yillar);
    if (!onceki.isEmpty() && yillar.contains(onceki))
        ComboBox1->setCurrentText(onceki);
}

void TFBakiye_Connect::yilSecildi(const QString& yil)
{
    if (yil.isEmpty())
        return;
    const QStringList dosyalar = yearend::yilDosyalari(m_kok, yil);
    if (dosyalar.isEmpty())
        return; // a year without files leaves the list as it was
    ComboBox2->clear();
    ComboBox2->addItems(dosyalar);
}

void TFBakiye_Connect::kaydet()
{
    const QString yil = ComboBox1->currentText().trimmed();
    const QString dosya = ComboBox2->currentText().trimmed();
    if (yil.isEmpty() || dosya.isEmpty()) {
        bildirimGoster(windowTitle(), QStringLiteral("Çalışma Yılı ve Database Seçiniz"));
        return;
    }
    const ConnectionParams eski = yearend::eskiYilBaglantisi(m_ayarlar, yil, dosya, m_oturum);
    // The file is compared both as a path and as a whole connection string; a match in either form
    // means source and target are the same database.
    if (QFileInfo(eski.databasePath) == QFileInfo(m_oturum.databaseName()) ||
        eski.connectionString() == m_oturum.databaseName()) {
        bildirimGoster(windowTitle(), QStringLiteral("Açık Firmanın Kendi Dosyası Seçilemez"));
        return;
    }
    // One transfer window at a time: the one open goes (its connection to
    // the earlier year with it) and the new choice opens.
    static QPointer<BakiyeAktarimPenceresi> acik;
    // The pointer is static, so it also finds a window opened by an earlier dialog.
    // WA_DeleteOnClose only schedules the deletion, while the explicit delete closes the old
    // connection now. If the window is already gone, QPointer is null and deleting it does
    // nothing.
    if (acik) {
        acik->close();
        delete acik.data();
    }
    auto* pencere = new BakiyeAktarimPenceresi(eski, m_oturum);
    acik = m_pencere = pencere;
    // Opened as the program's own window, so a change of firm or user
    // closes it with the others and its connection to the earlier year
    // never outlives the session.
    if (!formHost() || !openForm(FormClass::of<BakiyeAktarimPenceresi>(
                           [pencere](const OpenRequest&) { return static_cast<QWidget*>(pencere); }))) {
        // Without a host, or when it does not open the form, the window is shown directly.
        // Qt::Window keeps it a separate window instead of embedding it in the parent.
        pencere->setParent(parentWidget(), Qt::Window);
        pencere->show();
    }
    accept();
}

} // namespace darvo
