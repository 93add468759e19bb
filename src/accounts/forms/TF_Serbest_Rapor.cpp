/*
 * Builds a free report in steps: pick fields, name their headings, type conditions, list the rows,
 * export them. Adding or removing a field locks listing until raporuOlustur() has rebuilt the
 * columns of the condition grid Sart and the result grid Ls. Column 0 of both is the serial
 * number, so the chosen field i sits in column i + 1 of each. m_liste holds the data of the last
 * listing; the exports are made from it, not from the cells on screen, and fall back on the bare
 * headings when it has no rows.
 */
#include "accounts/forms/TF_Serbest_Rapor.h"

#include "report/ReportExport.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/report/ReportPainter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace darvo {

using accounts::SecilenAlan;
using accounts::SerbestAlan;

namespace {

// One opener shared by all windows of the process, made on first use. It is returned by reference
// so that setDosyaAcici() can replace it.
TF_Serbest_Rapor::DosyaAcici& dosyaAcici()
{
    static TF_Serbest_Rapor::DosyaAcici acici;
    return acici;
}

bool dosyayiAc(const QString& dosya)
{
    // An empty std::function tests false, and the desktop's own program is used.
    if (const auto& acici = dosyaAcici())
        return acici(dosya);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(dosya));
}

QTableWidgetItem* saltOkunur(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Just the edit flag is taken away; the cell can still be selected, which taking a row out
    // again relies on.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QLabel* baslikEtiketi(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Setting an empty opener brings the desktop's own program back.
void TF_Serbest_Rapor::setDosyaAcici(DosyaAcici acici)
{
    dosyaAcici() = std::move(acici);
}

TF_Serbest_Rapor::TF_Serbest_Rapor(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent),
      ListBox1(new QListWidget(this)),
      Listeleme(new QTableWidget(0, 2, this)),
      Sart(new QTableWidget(1, 1, this)),
      Ls(new QTableWidget(1, 1, this)),
      OtomatikBoyut(new QCheckBox(QStringLiteral("Exelde Otomatik Boyutlandır"), this)),
      FirmaBasligi(new QCheckBox(QStringLiteral("Firma Başığını Ekle"), this)),
      BtnEkle(new QPushButton(QStringLiteral("Seçili Alanı Rapora Ekle       >>>>>>>"), this)),
      BtnCikar(new QPushButton(QStringLiteral("Seçili Alanı Rapordan Çıkar     <<<<<<<"), this)),
      BtnOlustur(new QPushButton(QStringLiteral("Raporu Oluştur"), this)),
      BtnListele(new QPushButton(QStringLiteral("Raporu Listele"), this)),
      BtnExcel(new QPushButton(QStringLiteral("Excell ' e Aktar"), this)),
      BtnWord(new QPushButton(QStringLiteral("Word' e Aktar"), this)),
      m_db(db),
      m_rapor(db)
{
    setWindowTitle(QStringLiteral("Serbest Rapor"));
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    // The text shown is also what raporuListele() later passes on as the field's name, so it
    // identifies the field and is not just a caption.
    for (const SerbestAlan& a : m_rapor.alanlar())
        ListBox1->addItem(a.ad);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);

    Listeleme->setHorizontalHeaderLabels({QStringLiteral("Alan Adı"), QStringLiteral("Görünecek Etiket")});
    Listeleme->verticalHeader()->hide();
    Listeleme->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    Listeleme->horizontalHeader()->setStretchLastSection(true);
    Listeleme->setColumnWidth(0, 220);
    Listeleme->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listeleme->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the edit triggers because it takes the field out of the report.
    Listeleme->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    for (QTableWidget* g : {Sart, Ls}) {
        g->verticalHeader()->hide();
        g->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("S.No")));
        g->setColumnWidth(0, accounts::SNoGenisligi);
    }
    // Just the number cell gets an item here. Condition cells have none until something is typed,
    // and a missing item is read as an empty condition.
    Sart->setItem(0, 0, saltOkunur(QStringLiteral("1")));
    Sart->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Room for the heading, a single row, the frame on both sides and 4 pixels more: a heading of
    // 24, a row of 30 and a frame of 1 give 24 + 30 + 2 + 4 = 60.
    Sart->setFixedHeight(Sart->horizontalHeader()->sizeHint().height() + Sart->verticalHeader()->defaultSectionSize()
                         + 2 * Sart->frameWidth() + 4);
    Ls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgarayiTemizle();

    OtomatikBoyut->setChecked(true);
    FirmaBasligi->setChecked(true);
    BtnListele->setEnabled(false);

    auto* sol = new QVBoxLayout;
    sol->addWidget(baslikEtiketi(QStringLiteral("      Rapora Eklenebilecek Alanlar"), this));
    sol->addWidget(ListBox1);
    auto* orta = new QVBoxLayout;
    orta->addStretch(1);
    orta->addWidget(BtnEkle);
    orta->addWidget(BtnCikar);
    orta->addSpacing(16);
    orta->addWidget(BtnOlustur);
    orta->addWidget(BtnListele);
    orta->addSpacing(16);
    orta->addWidget(OtomatikBoyut);
    orta->addWidget(FirmaBasligi);
    orta->addWidget(BtnExcel);
    orta->addWidget(BtnWord);
    orta->addStretch(1);
    // The window's own way out, as every window of the program has.
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    connect(kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    orta->addWidget(kapat);
    auto* sag = new QVBoxLayout;
    sag->addWidget(baslikEtiketi(QStringLiteral("           Rapora Eklenmiş Alanlar"), this));
    sag->addWidget(Listeleme);
    auto* ust = new QHBoxLayout;
    ust->addLayout(sol, 3);
    ust->addLayout(orta, 2);
    ust->addLayout(sag, 4);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust, 2);
    l->addWidget(
        baslikEtiketi(QStringLiteral("  Listeleme Yaparken Kullanacağınız Şartları Lütfen Bu Alana Giriniz"), this));
    l->addWidget(Sart);
    l->addWidget(Ls, 3);

    connect(BtnEkle, &QPushButton::clicked, this, [this] { runAction([this] { alanEkle(); }); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { runAction([this] { alanEkle(); }); });
    connect(BtnCikar, &QPushButton::clicked, this, [this] { runAction([this] { alanCikar(); }); });
    connect(Listeleme, &QTableWidget::cellDoubleClicked, this, [this] { runAction([this] { alanCikar(); }); });
    connect(BtnOlustur, &QPushButton::clicked, this, [this] { runAction([this] { raporuOlustur(); }); });
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { raporuListele(); }); });
    // Both exports throw when they fail, so the buttons call them inside runAction.
    connect(BtnExcel, &QPushButton::clicked, this, [this] { runAction([this] { excelAktar(); }); });
    connect(BtnWord, &QPushButton::clicked, this, [this] { runAction([this] { wordAktar(); }); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Tested before applyClosingFormKeys(), which would otherwise be given this key.
        if (e->modifiers() == Qt::NoModifier && enter && ListBox1->hasFocus()) {
            runAction([this] { alanEkle(); });
            return true;
        }
        // While a heading is edited its editor has the focus, not the list.
        if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Delete && Listeleme->hasFocus()) {
            runAction([this] { alanCikar(); });
            return true;
        }
        return applyClosingFormKeys(this, e);
    });
    ListBox1->setFocus();
}

TF_Serbest_Rapor::~TF_Serbest_Rapor() = default;

// Leaves one blank row in the grid and drops the rows of the last listing. The columns in m_liste
// may stay, because gosterilen() treats a list without rows as no listing.
void TF_Serbest_Rapor::izgarayiTemizle()
{
    Ls->clearContents();
    Ls->setRowCount(1);
    m_liste.satirlar.clear();
}

// There is no check for duplicates: a field added twice gets two rows, each with a heading of its
// own.
void TF_Serbest_Rapor::alanEkle()
{
    QListWidgetItem* secili = ListBox1->currentItem();
    if (!secili)
        return;
    // The old rows were listed for the previous set of fields and would not fit the new one.
    izgarayiTemizle();
    const int r = Listeleme->rowCount();
    Listeleme->insertRow(r);
    Listeleme->setItem(r, 0, saltOkunur(secili->text()));
    Listeleme->setItem(r, 1, new QTableWidgetItem(secili->text()));
    // The new row becomes the current one, so removing straight afterwards takes out this field.
    Listeleme->setCurrentCell(r, 1);
    BtnListele->setEnabled(false);
}

void TF_Serbest_Rapor::alanCikar()
{
    const int r = Listeleme->currentRow();
    if (r < 0)
        return;
    izgarayiTemizle();
    const QString etiket = Listeleme->item(r, 1) ? Listeleme->item(r, 1)->text() : QString();
    if (!evetHayir(QStringLiteral("Darvo Xub"), etiket + QStringLiteral(" Alanını Rapordan Çıkarmak İstiyormsunuz")))
        return;
    Listeleme->removeRow(r);
    // The fields below have moved up, so their column numbers no longer match the grids until
    // these are rebuilt.
    BtnListele->setEnabled(false);
}

void TF_Serbest_Rapor::raporuOlustur()
{
    // The headings are copied as they read now. raporuListele() takes them from Ls, so a heading
    // edited later has no effect until this runs again.
    const int n = Listeleme->rowCount();
    for (QTableWidget* g : {Ls, Sart}) {
        g->setColumnCount(n + 1);
        for (int i = 0; i < n; ++i) {
            const QString etiket = Listeleme->item(i, 1) ? Listeleme->item(i, 1)->text() : QString();
            g->setHorizontalHeaderItem(i + 1, new QTableWidgetItem(etiket));
            // 7 pixels a character, or the heading's own width in this font.
            const int yazi = g->horizontalHeader()->fontMetrics().horizontalAdvance(etiket) + 12;
            // The larger width wins: if sutunGenisligi() gives 70 and the text measures 65, the
            // column gets 65 + 12 = 77.
            g->setColumnWidth(i + 1, std::max(accounts::sutunGenisligi(etiket), yazi));
        }
    }
    BtnListele->setEnabled(true);
}

// Collects name, heading and condition for each chosen field, runs the query and fills the grid.
// With three fields it reads columns 1 to 3 of Ls and Sart, which is why the columns have to be
// built first.
void TF_Serbest_Rapor::raporuListele()
{
    QList<SecilenAlan> secilen;
    QStringList sartlar;
    for (int i = 0; i < Listeleme->rowCount(); ++i) {
        const QTableWidgetItem* baslik = Ls->horizontalHeaderItem(i + 1);
        secilen << SecilenAlan{Listeleme->item(i, 0)->text(), baslik ? baslik->text() : QString()};
        const QTableWidgetItem* sart = Sart->item(0, i + 1);
        // An empty string holds the place of a missing condition, so both lists keep the same
        // length and entry i of one belongs to entry i of the other.
        sartlar << (sart ? sart->text() : QString());
    }
    // The result goes into a local first. When listele() refuses the conditions, the earlier
    // listing stays both in the grid and in m_liste.
    accounts::SerbestListe liste;
    try {
        liste = m_rapor.listele(secilen, sartlar);
    } catch (const accounts::SerbestRaporHatasi& e) {
        uyariGoster(e.mesaj());
        return;
    }
    if (liste.satirlar.isEmpty()) {
        bildirimGoster(QStringLiteral("Kayıt Yok"), QStringLiteral("Şart Uygun Kayıta Raslanamadı"));
        // Nothing matched, so the earlier rows go too; otherwise they would pass for the answer to
        // the new conditions.
        izgarayiTemizle();
        return;
    }
    // From here on the grid is filled from m_liste, which keeps the screen and a later export on
    // the same rows.
    m_liste = std::move(liste);
    Ls->clearContents();
    Ls->setRowCount(int(m_liste.satirlar.size()));
    for (int r = 0; r < m_liste.satirlar.size(); ++r) {
        // The serial number counts from 1, so grid row 0 shows 1.
        Ls->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (int i = 0; i < m_liste.sutunlar.size(); ++i) {
            auto* item = new QTableWidgetItem(m_liste.metin(r, i));
            const auto tur = m_liste.turler[i];
            // Numbers are aligned to the right; the other types keep the default alignment.
            if (tur == SerbestAlan::Tur::Sayi || tur == SerbestAlan::Tur::Tamsayi)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Ls->setItem(r, i + 1, item);
        }
    }
}

// No value means that the heading is not wanted. Otherwise the company block is read from the
// database again at each export.
std::optional<accounts::FirmaBloku> TF_Serbest_Rapor::firma() const
{
    if (!FirmaBasligi->isChecked())
        return std::nullopt;
    return accounts::FirmaBloku::oku(m_db);
}

QString TF_Serbest_Rapor::yeniDosya(const QString& uzanti) const
{
    QDir klasor(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    // The time down to the millisecond keeps files of successive exports apart, so a new export
    // does not hit one still open in another program.
    const QString ad = QStringLiteral("Serbest Rapor %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    return klasor.filePath(ad + u'.' + uzanti);
}

// The list as it stands in the grid: the columns of the last listing, or
// the chosen ones with no rows before any.
static accounts::SerbestListe gosterilen(const accounts::SerbestListe& liste, const QTableWidget* Ls)
{
    // Works on a copy, so building the fallback columns leaves m_liste untouched.
    accounts::SerbestListe l = liste;
    if (l.sutunlar.isEmpty() || l.satirlar.isEmpty()) {
        l.sutunlar.clear();
        l.turler.clear();
        l.satirlar.clear();
        // Starts at 1 to leave out the serial number: a grid with S.No, A and B gives the columns
        // A and B with no rows.
        for (int c = 1; c < Ls->columnCount(); ++c) {
            const QTableWidgetItem* h = Ls->horizontalHeaderItem(c);
            l.sutunlar << SecilenAlan{QString(), h ? h->text() : QString()};
            // The grid keeps no field types, so the columns count as text; with no rows there are
            // no values to format.
            l.turler << SerbestAlan::Tur::Metin;
        }
    }
    return l;
}

QString TF_Serbest_Rapor::excelAktar()
{
    const QString dosya = yeniDosya(QStringLiteral("xlsx"));
    try {
        report::exportSheetXlsx(accounts::excelDuzeni(gosterilen(m_liste, Ls), firma(), OtomatikBoyut->isChecked()),
                                dosya);
        // This throw lands in the handler just below, so a failure to open the file gets the same
        // "Excel açılamadı" wording as a failure to write it. The file stays on disk either way.
        if (!dosyayiAc(dosya))
            throw std::runtime_error(
                QStringLiteral("%1 dosyasını açacak program bulunamadı.").arg(dosya).toStdString());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(
            QStringLiteral("Excel açılamadı. Sistem Mesajı: %1").arg(QString::fromUtf8(e.what())).toStdString());
    }
    return dosya;
}

// Follows the same path as the Excel export, but without a handler: errors reach the caller in
// their own words. The automatic sizing box plays no part here.
QString TF_Serbest_Rapor::wordAktar()
{
    const QString dosya = yeniDosya(QStringLiteral("odt"));
    report::exportTableOdt(accounts::wordDuzeni(gosterilen(m_liste, Ls), firma()), dosya);
    if (!dosyayiAc(dosya))
        throw std::runtime_error(QStringLiteral("%1 dosyasını açacak program bulunamadı.").arg(dosya).toStdString());
    return dosya;
}

} // namespace darvo
