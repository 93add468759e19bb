/*
 * Loads a worksheet into a grid and imports its rows as invoices, showing the outcome beside each
 * row. yukle reads the file into m_sayfa, and the grid's model shows that same sheet through a
 * pointer without owning it. aktar passes the sheet to invoices::FaturaImport, moves the progress
 * bar from its callback and then gives the row results to the model. The sheet must therefore stay
 * in place while the model points at it, and loading a new one detaches the model first.
 */
#include "invoices/forms/TF_Fatura_Import.h"

#include "invoices/FaturaImport.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/NumberedRowsModel.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using invoices::ImportSatiri;

namespace {
// Columns fitted to their texts on loading.
constexpr int OlculenSutunlar = 64;
} // namespace

// The worksheet as texts, sheet rows and columns as they are (row 1 the
// heading), and a last column "Durum" with what the import made of the row.
class ImportIzgaraModeli : public NumberedRowsModel {
public:
    explicit ImportIzgaraModeli(QObject* parent) : NumberedRowsModel(parent) {}

    // Null is allowed and gives a model of no rows and no columns. The results are cleared because
    // they belong to the rows of the sheet before.
    void setSayfa(const report::Worksheet* sayfa)
    {
        beginResetModel();
        m_sayfa = sayfa;
        m_sonuc.clear();
        endResetModel();
    }
    // Results are matched to sheet rows by index, so entry 0 is the heading's. There may be fewer
    // of them than rows: sonuc() then gives null and the row stays plain. All columns are
    // announced as changed, since the colour covers the whole row.
    void setSonuc(std::vector<ImportSatiri> sonuc)
    {
        m_sonuc = std::move(sonuc);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // The sheet's column count is also the index just past its last column: with 5 columns (0 to
    // 4) "Durum" is 5 and columnCount() gives 6.
    int durumSutunu() const { return m_sayfa ? m_sayfa->columnCount() : 0; }
    const ImportSatiri* sonuc(int row) const
    {
        return row >= 0 && size_t(row) < m_sonuc.size() ? &m_sonuc[size_t(row)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_sayfa ? 0 : m_sayfa->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_sayfa ? 0 : m_sayfa->columnCount() + 1;
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || !m_sayfa)
            return {};
        const ImportSatiri* s = sonuc(i.row());
        // Tested first because the sheet has no cell at this index. Other roles fall through to
        // the colour below, so the status cell is tinted like the rest of its row.
        if (i.column() == durumSutunu()) {
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return s ? durumMetni(*s) : QString();
        } else if (role == Qt::DisplayRole) {
            return m_sayfa->text(i.row(), i.column());
        } else if (role == Qt::TextAlignmentRole) {
            const auto kind = m_sayfa->cell(i.row(), i.column()).kind;
            if (kind == report::SheetCell::Kind::Number)
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == Qt::BackgroundRole && s) {
            switch (s->durum) {
            case ImportSatiri::Durum::Aktarildi: return QColor(0xDF, 0xF5, 0xDF);
            case ImportSatiri::Durum::Atlandi: return QColor(0xEE, 0xEE, 0xEE);
            case ImportSatiri::Durum::Reddedildi: return QColor(0xFB, 0xDD, 0xDD);
            case ImportSatiri::Durum::Iptal: return QColor(0xFF, 0xF1, 0xCC);
            case ImportSatiri::Durum::Bos: break;
            }
        }
        return {};
    }

private:
    // The sheet's own column letters (A, B, ... Z, AA, ...), then "Durum".
    QString columnTitle(int column) const override
    {
        if (column == durumSutunu())
            return QStringLiteral("Durum");
        QString harf;
        // Letters have no zero digit, hence the c - 1 in both places. Column 27 starts with c =
        // 28: 27 % 26 = 1 gives B, c becomes 1 and gives A, so "AB"; column 25 gives "Z" and
        // stops.
        for (int c = column + 1; c > 0; c = (c - 1) / 26)
            harf.prepend(QChar(u'A' + (c - 1) % 26));
        return harf;
    }
    static QString durumMetni(const ImportSatiri& s)
    {
        switch (s.durum) {
        case ImportSatiri::Durum::Aktarildi: return QStringLiteral("Aktarıldı: ") + s.aciklama;
        case ImportSatiri::Durum::Atlandi: return QStringLiteral("Atlandı: ") + s.aciklama;
        case ImportSatiri::Durum::Reddedildi: return QStringLiteral("Reddedildi: ") + s.aciklama;
        // Shown without a prefix, unlike the three outcomes above.
        case ImportSatiri::Durum::Iptal: return s.aciklama;
        case ImportSatiri::Durum::Bos: break;
        }
        return {};
    }

    const report::Worksheet* m_sayfa = nullptr;
    std::vector<ImportSatiri> m_sonuc;
};

// Members are initialised in the header's order, so FaturaTipi must stay declared before the two
// radio buttons that take it as their parent.
TF_Fatura_Import::TF_Fatura_Import(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent),
      BtnYukle(new QPushButton(QStringLiteral("Dosya Yükle"), this)),
      BtnAktar(new QPushButton(QStringLiteral("Dosya Aktar"), this)),
      BtnKapat(new QPushButton(QStringLiteral("Kapat "), this)),
      FaturaTipi(new QGroupBox(QStringLiteral("Fatura Tipi"), this)),
      RbAlis(new QRadioButton(QStringLiteral("Alış Faturası"), FaturaTipi)),
      RbSatis(new QRadioButton(QStringLiteral("Satış Faturası"), FaturaTipi)),
      Grid(new QTableView(this)),
      ProgressBar1(new QProgressBar(this)),
      LblDosya(new QLabel(this)),
      m_db(db),
      m_model(new ImportIzgaraModeli(this))
{
    setWindowTitle(QStringLiteral("Fatura Import"));
    auto* baslik = new QLabel(QStringLiteral("Faturası  İmport"), this);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    baslik->setFont(f);

    RbSatis->setChecked(true);
    auto* tip = new QHBoxLayout(FaturaTipi);
    tip->addWidget(RbAlis);
    tip->addWidget(RbSatis);
    // Locks both radio buttons; aktar does not read them.
    FaturaTipi->setEnabled(false);

    auto* ust = new QHBoxLayout;
    ust->addWidget(BtnYukle);
    ust->addWidget(BtnAktar);
    ust->addWidget(FaturaTipi);
    ust->addStretch(1);
    ust->addWidget(BtnKapat);

    Grid->setModel(m_model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->horizontalHeader()->setStretchLastSection(true);
    ProgressBar1->setValue(0);
    // Stays off until yukle has found a row below the heading.
    BtnAktar->setEnabled(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(baslik);
    l->addLayout(ust);
    l->addWidget(Grid, 1);
    l->addWidget(ProgressBar1);
    l->addWidget(LblDosya);

    // Both actions go through runAction, since aktar passes exceptions on and none may leave a Qt
    // slot.
    connect(BtnYukle, &QPushButton::clicked, this, [this] { runAction([this] { dosyaSec(); }); });
    connect(BtnAktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(); }); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    new KeyPreview(this, [this](QKeyEvent* e) { return applyClosingFormKeys(this, e); });
    resize(1280, 680);
}

TF_Fatura_Import::~TF_Fatura_Import() = default;

void TF_Fatura_Import::dosyaSec()
{
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Exel Dosyası"), QString(),
                                                       QStringLiteral("Exel Dosyası (*.xls *.xlsx)"));
    if (!dosya.isEmpty())
        yukle(dosya);
}

// The file is read into a local sheet first, so after a WorkbookError the grid, the file name and
// the sheet loaded before are unchanged.
bool TF_Fatura_Import::yukle(const QString& path)
{
    report::Worksheet sayfa;
    try {
        sayfa = report::readFirstWorksheet(path);
    } catch (const report::WorkbookError& e) {
        m_port.warn(QStringLiteral("Hata"), e.message());
        return false;
    }
    // The model reads straight from m_sayfa, so it lets go of the sheet before the contents are
    // replaced and is reset again with the new size afterwards.
    m_model->setSayfa(nullptr);
    m_sayfa = std::move(sayfa);
    m_dosya = path;
    m_model->setSayfa(&m_sayfa);
    const QString ad = QFileInfo(path).fileName();
    LblDosya->setText(QStringLiteral("       Yüklenen Dosya : ") + ad);
    // The heading does not count: 11 rows give a range of 0 to 10. At least 1 is kept because a
    // range of 0 to 0 turns the bar into a busy indicator.
    ProgressBar1->setRange(0, std::max(1, m_sayfa.rowCount() - 1));
    ProgressBar1->setValue(0);
    // Every column as wide as its widest text, and a little more; a sheet
    // that reaches far to the right (a stray cell at XFD) keeps the default
    // width past the first columns, so loading it does not measure every
    // column of the grid.
    const int olculecek = std::min(m_model->durumSutunu(), OlculenSutunlar);
    // "Durum" is left out, as it has no texts yet. A sheet of 10 columns has all 10 measured, one
    // of 16384 only the first 64; no measured column ends up narrower than 15.
    for (int c = 0; c < olculecek; ++c) {
        Grid->resizeColumnToContents(c);
        Grid->setColumnWidth(c, std::max(Grid->columnWidth(c), 10) + 5);
    }
    BtnAktar->setEnabled(m_sayfa.rowCount() > 1);
    m_port.warn(QStringLiteral("Bilgi"), ad + QStringLiteral("  Excel Aktarım Tamamlandı!"));
    return true;
}

void TF_Fatura_Import::aktar()
{
    if (m_sayfa.rowCount() <= 1)
        return;
    // The button is off for the length of the import and is switched on again on both ways out,
    // success and exception.
    BtnAktar->setEnabled(false);
    invoices::FaturaImport im(m_db, m_port);
    invoices::ImportOzeti ozet;
    try {
        ozet = im.aktar(m_sayfa, [this](int satir) {
            // QProgressBar ignores a value above its maximum, so with 11 rows a reported row 11 is
            // shown as 10.
            ProgressBar1->setValue(std::min(satir, ProgressBar1->maximum()));
            // Lets the window repaint during the import but holds back clicks and keys, so no
            // other sheet can be loaded while this one is being read.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        // The rows handled before the failure still show their outcome; the exception then goes on
        // to the caller.
        m_model->setSonuc(im.satirlar());
        BtnAktar->setEnabled(true);
        throw;
    }
    m_model->setSonuc(im.satirlar());
    Grid->resizeColumnToContents(m_model->durumSutunu());
    ProgressBar1->setValue(ProgressBar1->maximum());
    BtnAktar->setEnabled(true);
    m_port.warn(QStringLiteral("OK"), invoices::FaturaImport::ozetMesaji(ozet));
}

} // namespace darvo
