/*
 * Moves rows between a database table and a text file, on an export and an import tab that share
 * one chosen table. Choosing a table on either tab goes through tabloSec, which sets m_tablo,
 * aligns the other list and rebuilds the field lists. Choosing a file fills m_satirlar, which the
 * character grid's model reads through a pointer. Mouse marks on that grid and typed text end up
 * in the cells of AlanGrid, from which iceAktar collects the layout. The transfers themselves are
 * done by the admin functions, and the outcome is shown in the status bar.
 */
#include "admin/forms/TF_Import_Export.h"

#include "core/Rights.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

constexpr int kKarakterSutunu = 300;
// Columns of AlanGrid, in the order of its header labels; the five values must match the column
// count given where the grid is made.
enum AlanSutunu { yerlesimAd, yerlesimBas, yerlesimSon, yerlesimZ, yerlesimVarsayilan };

} // namespace

// The import file, one character a cell: row 0 the column numbers (the last
// two digits of the index: 0 to 99, then 00 to 99, ...), row 1 the first line.
class KarakterIzgarasi : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model borrows the list and does not copy it, so the owner must pass null before changing
    // the list and hand it over again afterwards, as dosyaYukle does. The reset makes the view ask
    // for the row count anew.
    void setSatirlar(const QStringList* satirlar)
    {
        beginResetModel();
        m_satirlar = satirlar;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 1 + (m_satirlar ? int(m_satirlar->size()) : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kKarakterSutunu; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        if (role == Qt::DisplayRole) {
            // Column 7 shows 7, column 100 shows 00 and column 207 shows 07, so no number needs
            // more than two digits of width.
            if (i.row() == 0)
                return i.column() < 100 ? QString::number(i.column())
                                        : QStringLiteral("%1").arg(i.column() % 100, 2, 10, QLatin1Char('0'));
            // Row 0 is taken by the numbers, so row 1 is entry 0 of the list; a column past the
            // line's end stays blank.
            const QString& s = (*m_satirlar)[i.row() - 1];
            return i.column() < s.size() ? QString(s[i.column()]) : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && i.row() == 0)
            return QApplication::palette().button();
        return {};
    }

private:
    const QStringList* m_satirlar = nullptr;
};

TF_Import_Export::TF_Import_Export(const QSqlDatabase& db, QWidget* parent)
    : ToolPage({}, QStringLiteral("Import / Export"), parent),
      PageControl1(new QTabWidget(this)),
      m_db(db),
      m_karakter(new KarakterIzgarasi(this))
{
    PageControl1->addTab(exportSayfasi(), QStringLiteral("Export "));
    PageControl1->addTab(importSayfasi(), QStringLiteral("Import"));
    PageControl1->setCurrentIndex(1);
    BtnKapat = closeButton(QStringLiteral("Kapat"));
    PageControl1->setCornerWidget(BtnKapat, Qt::TopRightCorner);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    Durum = new QLabel(this);
    Durum->setMinimumWidth(200);
    StatusBar1->addWidget(Durum);
    Toplam = new QLabel(this);
    StatusBar1->addWidget(Toplam, 1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 0);
    l->addWidget(PageControl1, 1);
    l->addWidget(StatusBar1);

    const QStringList tablolar = admin::kullaniciTablolari(m_db);
    ExportTablolar->addItems(tablolar);
    ImportTablolar->addItems(tablolar);
    // Connected only after both lists are filled. The comparison with m_tablo skips a table that
    // is already chosen, which would otherwise rebuild the field lists and wipe the positions
    // typed so far.
    auto izle = [this](QListWidget* liste) {
        connect(liste, &QListWidget::currentTextChanged, this, [this](const QString& t) {
            if (!t.isEmpty() && t != m_tablo)
                runAction([&] { tabloSec(t); });
        });
    };
    izle(ExportTablolar);
    izle(ImportTablolar);
    resize(1280, 680);
}

TF_Import_Export::~TF_Import_Export() = default;

QWidget* TF_Import_Export::exportSayfasi()
{
    auto* s = new QWidget;
    ExportTablolar = new QListWidget(s);
    ExportAlanlar = new QListWidget(s);
    AktarmaTuru = new QGroupBox(QStringLiteral("Aktarma Türü"), s);
    auto* al = new QVBoxLayout(AktarmaTuru);
    // A button's place in Ayiricilar is the number disaAktar casts to admin::Ayirici, so the order
    // here must follow that enum's values.
    for (const char* t : {"Boşlukla Ayrılmış", "Noktalıvirgülle Ayrılmış", "Tabile  Ayrılmış", "Virgülle Ayrılmış"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), AktarmaTuru);
        al->addWidget(r);
        Ayiricilar << r;
    }
    Ayiricilar.first()->setChecked(true);
    ExportDosya = new QLineEdit(s);
    BtnExportDosya = new QPushButton(QStringLiteral("..."), s);
    BtnExportDosya->setFixedWidth(32);
    BtnDosyayaAktar = new QPushButton(QStringLiteral("Dosyaya Aktar"), s);

    auto* g = new QGridLayout(s);
    g->addWidget(new QLabel(QStringLiteral("Tablolar"), s), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Alanlar"), s), 0, 1);
    g->addWidget(ExportTablolar, 1, 0, 4, 1);
    g->addWidget(ExportAlanlar, 1, 1, 4, 1);
    g->addWidget(AktarmaTuru, 1, 2);
    auto* dosya = new QHBoxLayout;
    dosya->addWidget(new QLabel(QStringLiteral("Dosya"), s));
    dosya->addWidget(ExportDosya, 1);
    dosya->addWidget(BtnExportDosya);
    g->addLayout(dosya, 2, 2);
    g->addWidget(BtnDosyayaAktar, 3, 2, Qt::AlignLeft);
    g->setRowStretch(4, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    connect(BtnExportDosya, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Text Dosya"), ExportDosya->text(),
                                                       QStringLiteral("Text Dosya (*.txt);;Tümü (*)"));
        if (!f.isEmpty())
            ExportDosya->setText(f);
    });
    connect(BtnDosyayaAktar, &QPushButton::clicked, this, [this] { runAction([this] { disaAktar(); }); });
    return s;
}

QWidget* TF_Import_Export::importSayfasi()
{
    auto* s = new QWidget;
    ImportTablolar = new QListWidget(s);
    ImportDosya = new QLineEdit(s);
    BtnImportDosya = new QPushButton(QStringLiteral("..."), s);
    BtnImportDosya->setFixedWidth(32);
    KarakterGrid = new QTableView(s);
    AlanGrid = new QTableWidget(0, 5, s);
    AnahtarAlan = new QComboBox(s);
    IslemTuru = new QGroupBox(QStringLiteral("İşlem Türü"), s);
    auto* il = new QVBoxLayout(IslemTuru);
    // As with the separators, the place in Islemler becomes the admin::IslemTuru value: 0 for
    // Ekle, 1 for Güncelle, 2 for the combined choice, which is preset below.
    for (const char* t : {"Ekle", "Güncelle", "Varsa Güncelle  Yoksa Ekle"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), IslemTuru);
        il->addWidget(r);
        Islemler << r;
    }
    Islemler.last()->setChecked(true);
    IlkSatiriAtla = new QCheckBox(QStringLiteral("İlk Satırı Atla"), s);
    BtnDosyayiAktar = new QPushButton(QStringLiteral("Dosyayı Aktar"), s);
    HataliSatirlar = new QPlainTextEdit(s);
    HataliSatirlar->setReadOnly(true);
    HataliSatirlar->setPlaceholderText(QStringLiteral("Hatalı satırlar"));

    KarakterGrid->setModel(m_karakter);
    KarakterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KarakterGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    KarakterGrid->horizontalHeader()->hide();
    // The lower limit is reduced so that columns can be as narrow as three digits plus two pixels,
    // which keeps many of the 300 in view.
    KarakterGrid->horizontalHeader()->setMinimumSectionSize(8);
    KarakterGrid->horizontalHeader()->setDefaultSectionSize(
        KarakterGrid->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 2);
    KarakterGrid->verticalHeader()->hide();
    KarakterGrid->verticalHeader()->setDefaultSectionSize(KarakterGrid->fontMetrics().height() + 4);
    // A scroll area receives its mouse events on the viewport, so the filter sits there and not on
    // the table itself.
    m_karakterAlani = KarakterGrid->viewport();
    m_karakterAlani->installEventFilter(this);
    m_karakter->setSatirlar(&m_satirlar);

    AlanGrid->setHorizontalHeaderLabels({QStringLiteral("Alan Adı"), QStringLiteral("Başlangıç"),
                                         QStringLiteral("Bitiş"), QStringLiteral("Z"), QStringLiteral("Varsayılan")});
    AlanGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AlanGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AlanGrid->verticalHeader()->hide();
    AlanGrid->verticalHeader()->setDefaultSectionSize(AlanGrid->fontMetrics().height() + 6);
    AlanGrid->horizontalHeader()->setSectionResizeMode(yerlesimAd, QHeaderView::Stretch);
    AlanGrid->setColumnWidth(yerlesimBas, 70);
    AlanGrid->setColumnWidth(yerlesimSon, 60);
    AlanGrid->setColumnWidth(yerlesimZ, 28);
    AlanGrid->setColumnWidth(yerlesimVarsayilan, 110);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Dosya"), s));
    ust->addWidget(ImportDosya, 1);
    ust->addWidget(BtnImportDosya);

    auto* sag = new QGridLayout;
    sag->addWidget(new QLabel(QStringLiteral("Anahtar  Alan"), s), 0, 0);
    sag->addWidget(AnahtarAlan, 0, 1);
    sag->addWidget(IslemTuru, 1, 0, 1, 2);
    sag->addWidget(IlkSatiriAtla, 2, 0, 1, 2);
    sag->addWidget(BtnDosyayiAktar, 3, 0, 1, 2);
    sag->addWidget(HataliSatirlar, 4, 0, 1, 2);
    sag->setRowStretch(4, 1);

    auto* solAlt = new QVBoxLayout;
    solAlt->addWidget(new QLabel(QStringLiteral("Tablolar"), s));
    solAlt->addWidget(ImportTablolar, 1);

    auto* alt = new QHBoxLayout;
    alt->addLayout(solAlt, 2);
    alt->addWidget(AlanGrid, 4);
    alt->addLayout(sag, 3);

    auto* l = new QVBoxLayout(s);
    l->addLayout(ust);
    l->addWidget(KarakterGrid, 3);
    l->addLayout(alt, 4);

    connect(BtnImportDosya, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Text Dosya"), QString(),
                                                       QStringLiteral("Text Dosya (*.txt);;Tümü (*)"));
        if (!f.isEmpty())
            ImportDosya->setText(f);
    });
    // Runs on each change of the text, typed or set by the browse dialog. Half-typed paths that
    // name no file are passed over, so the grid keeps its previous lines until the text names an
    // existing one.
    connect(ImportDosya, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString f = dosyaAdi(t);
        if (QFileInfo(f).isFile())
            runAction([&] { dosyaYukle(f); });
    });
    connect(BtnDosyayiAktar, &QPushButton::clicked, this, [this] { runAction([this] { iceAktar(); }); });
    return s;
}

// A path pasted with quotes around it loses its first and last character after trimming, so
// "C:\veri.txt" in quotes becomes C:\veri.txt without them. Text without a leading quote is only
// trimmed.
QString TF_Import_Export::dosyaAdi(const QString& yazilan)
{
    QString f = yazilan.trimmed();
    if (f.startsWith(QLatin1Char('"')))
        f = f.mid(1, f.size() - 2);
    return f;
}

// Brings both lists to the same table. A list's signals are blocked while its current item is
// moved, so its handler does not call back here and the fields are read once per choice. A list
// that does not hold the name keeps its current item.
void TF_Import_Export::tabloSec(const QString& tablo)
{
    m_tablo = tablo;
    for (QListWidget* l : {ExportTablolar, ImportTablolar}) {
        const QList<QListWidgetItem*> bulunan = l->findItems(tablo, Qt::MatchExactly);
        if (!bulunan.isEmpty() && l->currentItem() != bulunan.first()) {
            const QSignalBlocker b(l);
            l->setCurrentItem(bulunan.first());
        }
    }
    alanlariOku();
}

void TF_Import_Export::alanlariOku()
{
    m_alanlar = admin::tabloAlanlari(m_db, m_tablo);
    // Going through zero rows drops the old items, and with them the positions and defaults
    // entered for the former table.
    AlanGrid->setRowCount(0);
    AlanGrid->setRowCount(int(m_alanlar.size()));
    ExportAlanlar->clear();
    AnahtarAlan->clear();
    AnahtarAlan->addItem(QString());
    for (int r = 0; r < m_alanlar.size(); ++r) {
        const admin::TabloAlani& a = m_alanlar[r];
        auto* ad = new QTableWidgetItem(a.ad);
        ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
        // Every cell gets an item, even the blank ones, because isaretle and iceAktar use item()
        // without testing it for null.
        AlanGrid->setItem(r, yerlesimAd, ad);
        AlanGrid->setItem(r, yerlesimBas, new QTableWidgetItem);
        AlanGrid->setItem(r, yerlesimSon, new QTableWidgetItem);
        auto* z = new QTableWidgetItem(a.zorunlu ? QStringLiteral("1") : QStringLiteral("0"));
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
        AlanGrid->setItem(r, yerlesimZ, z);
        AlanGrid->setItem(r, yerlesimVarsayilan, new QTableWidgetItem);
        auto* e = new QListWidgetItem(a.ad, ExportAlanlar);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(Qt::Checked);
        AnahtarAlan->addItem(a.ad);
    }
    AnahtarAlan->setCurrentIndex(0);
}

void TF_Import_Export::dosyaYukle(const QString& path)
{
    // Enough lines to mark the columns by; the import reads the file whole.
    constexpr int gosterilenSatir = 1000;
    // The lines are read into a local list first, so if reading throws, the grid still shows the
    // former file. The model is then detached while m_satirlar is replaced, and attached again
    // with the new row count.
    QStringList satirlar = admin::metinSatirlari(path, gosterilenSatir);
    m_karakter->setSatirlar(nullptr);
    m_satirlar = std::move(satirlar);
    m_karakter->setSatirlar(&m_satirlar);
}

// Writes into the row currently chosen in AlanGrid and does nothing when there is none. A negative
// sonSutun leaves "Bitiş" as it was, which is how a press differs from a release.
void TF_Import_Export::isaretle(int basSutun, int sonSutun)
{
    const int r = AlanGrid->currentRow();
    if (r < 0 || basSutun < 0)
        return;
    AlanGrid->item(r, yerlesimBas)->setText(QString::number(basSutun));
    if (sonSutun >= 0)
        AlanGrid->item(r, yerlesimSon)->setText(QString::number(sonSutun));
}

bool TF_Import_Export::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_karakterAlani) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // indexAt gives column -1 outside the cells; isaretle ignores that, and the test on
            // m_basilanSutun then skips the release as well.
            m_basilanSutun = KarakterGrid->indexAt(m->position().toPoint()).column();
            isaretle(m_basilanSutun, -1);
        } else if (event->type() == QEvent::MouseButtonRelease && m_basilanSutun >= 0) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // Only the horizontal position counts here, so a drag may end on another row. Pressing
            // on column 5 and releasing on 12 writes 5 and 12; releasing where there is no column
            // writes 5 twice.
            const int son = KarakterGrid->columnAt(int(m->position().x()));
            isaretle(m_basilanSutun, son >= 0 ? son : m_basilanSutun);
            m_basilanSutun = -1;
        }
    }
    return ToolPage::eventFilter(watched, event);
}

void TF_Import_Export::disaAktar()
{
    m_port.require(QString::fromLatin1(admin::kAktarimHakKodu), hak::Ekle);
    if (m_tablo.isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Tablo seçilmemiş."));
        return;
    }
    const QString dosya = dosyaAdi(ExportDosya->text());
    if (dosya.isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Dosya adı girilmemiş."));
        return;
    }
    QStringList alanlar;
    for (int i = 0; i < ExportAlanlar->count(); ++i) {
        if (ExportAlanlar->item(i)->checkState() == Qt::Checked)
            alanlar << ExportAlanlar->item(i)->text();
    }
    int tur = 0;
    for (int i = 0; i < Ayiricilar.size(); ++i) {
        if (Ayiricilar[i]->isChecked())
            tur = i;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int sayi = 0;
    // Override cursors are stacked for the whole application, so each one set must be restored.
    // The catch does it on failure and rethrows, so that runAction around the click still gets the
    // error.
    try {
        sayi = admin::disaAktar(m_db, m_tablo, alanlar, admin::Ayirici(tur), dosya);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    Durum->setText(QStringLiteral("Aktarılan Kayıt :") + QString::number(sayi));
}

// Turns the widgets' state into an admin::IceAktarim and lets dosyadanAktar do the work. Positions
// go over as the typed text, unparsed, so blank cells reach the import as empty strings.
void TF_Import_Export::iceAktar()
{
    if (m_tablo.isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Tablo seçilmemiş."));
        return;
    }
    admin::IceAktarim is;
    is.tablo = m_tablo;
    for (int r = 0; r < AlanGrid->rowCount(); ++r)
        is.yerlesim.append({AlanGrid->item(r, yerlesimAd)->text(), AlanGrid->item(r, yerlesimBas)->text(),
                            AlanGrid->item(r, yerlesimSon)->text(), AlanGrid->item(r, yerlesimVarsayilan)->text()});
    for (int i = 0; i < Islemler.size(); ++i) {
        if (Islemler[i]->isChecked())
            is.islem = admin::IslemTuru(i);
    }
    is.anahtarAlan = AnahtarAlan->currentText();
    is.ilkSatiriAtla = IlkSatiriAtla->isChecked();
    // The file is read again, as it is now and a piece at a time: what the
    // grid shows may be older, and is its first lines only.
    const QString dosya = dosyaAdi(ImportDosya->text());
    // Cleared before the start, so a run that is not carried out leaves no error list or totals of
    // an earlier one on screen.
    HataliSatirlar->clear();
    Toplam->clear();
    int adim = 0;
    const bool yapildi = admin::dosyadanAktar(m_db, is, dosya, m_port, m_sayac, [this, &adim](const QString& durum) {
        Durum->setText(durum);
        // The labels repaint only when events are processed, as the import holds the thread. Doing
        // so at every 200th report keeps the cost low: 1000 reports give 5 rounds. User input is
        // held back, so a click cannot start a second import meanwhile.
        if (++adim % 200 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!yapildi)
        return;
    QStringList liste;
    // simplified() folds a reason of several lines into one, so each failed line keeps a row of
    // its own. The reason is inserted last, so a percent sign in it is not taken for a
    // placeholder.
    for (const admin::HataliSatir& h : m_sayac.hatalar)
        liste << QStringLiteral("%1. satır: %2").arg(h.satirNo).arg(h.neden.simplified());
    HataliSatirlar->setPlainText(liste.join(QLatin1Char('\n')));
    Toplam->setText(QStringLiteral("Yeni Kayıt :%1   Güncelleme :%2   Hatalı Kayıt :%3")
                                .arg(m_sayac.yeni)
                                .arg(m_sayac.guncelleme)
                                .arg(m_sayac.hatali));
}

} // namespace darvo
