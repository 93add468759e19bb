/*
 * Builds the code-list dialogs and the status history window on one shared table factory and one
 * row filler. A code list is filled while it is constructed; after exec() the caller reads the
 * chosen row through hucre or, for withholding, through keys held beside the grid. The history
 * window instead queries when it is shown, so its invoice number has to be set first. Column order
 * ties these parts together, because the accessors address cells by position.
 */
#include "edocs/forms/KodListesiPencereleri.h"

#include "edocs/KodListeleri.h"
#include "ui/ErrorReporting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The table is created without a parent; the dialog's layout takes ownership when the table is
// added to it.
QTableWidget* tablo(const QStringList& kolonlar)
{
    auto* t = new QTableWidget(0, int(kolonlar.size()));
    t->setHorizontalHeaderLabels(kolonlar);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Cells beyond the table's columns are dropped. The first row is preselected, so "Tamam" pressed
// at once returns that row; an empty list leaves no current row.
void satirlariDoldur(QTableWidget* t, const QList<QStringList>& satirlar)
{
    t->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size() && c < t->columnCount(); ++c)
            t->setItem(r, c, new QTableWidgetItem(satirlar[r][c]));
    if (!satirlar.isEmpty())
        t->selectRow(0);
}

// Puts the code in column 0 and the description in column 1, the order Kodu() and Aciklamasi()
// rely on.
QList<QStringList> satirlarOf(const QList<edocs::KodSatiri>& liste)
{
    QList<QStringList> s;
    for (const auto& k : liste)
        s.append({k.kodu, k.aciklamasi});
    return s;
}

} // namespace

KodListesiPenceresi::KodListesiPenceresi(const QString& baslik, const QStringList& kolonlar,
                                         const QList<QStringList>& satirlar, const QString& iptalBasligi,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(baslik);
    Grid = tablo(kolonlar);
    satirlariDoldur(Grid, satirlar);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"));
    BtnVazgec = new QPushButton(QStringLiteral("Vazgeç"));
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(BtnTamam);
    tuslar->addWidget(BtnVazgec);
    // An empty caption means no third button, and BtnIptal stays null.
    if (!iptalBasligi.isEmpty()) {
        BtnIptal = new QPushButton(iptalBasligi);
        tuslar->addWidget(BtnIptal);
        // KodTemizle (2) differs from Rejected (0) and Accepted (1). The row stays selected, so
        // the caller must check the result before reading a cell.
        connect(BtnIptal, &QPushButton::clicked, this, [this] { done(KodTemizle); });
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Grid);
    lay->addLayout(tuslar);
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    BtnTamam->setDefault(true);
    resize(620, 520);
}

// Gives an empty string when no row is current (currentRow is -1) or the cell holds no item.
QString KodListesiPenceresi::hucre(int kolon) const
{
    const int r = Grid->currentRow();
    const QTableWidgetItem* i = r < 0 ? nullptr : Grid->item(r, kolon);
    return i ? i->text() : QString();
}

TFrm_ParaBirimiListesi::TFrm_ParaBirimiListesi(QWidget* parent)
    : KodListesiPenceresi(QStringLiteral("PARA BİRİMLERİ LİSTESİ"), {QStringLiteral("KODU"), QStringLiteral("AÇIKLAMASI")},
                          satirlarOf(edocs::paraBirimleri()), QString(), parent)
{
    setObjectName(QStringLiteral("Frm_ParaBirimiListesi"));
    Grid->setColumnWidth(0, 80);
}

TFrm_IstisnaListesi::TFrm_IstisnaListesi(QWidget* parent)
    : KodListesiPenceresi(QStringLiteral("İSTİSNA KODLARI LİSTESİ (GİB)"),
                          {QStringLiteral("KODU"), QStringLiteral("AÇIKLAMASI")}, satirlarOf(edocs::istisnaKodlari()),
                          QStringLiteral("İstisna İptal Et"), parent)
{
    setObjectName(QStringLiteral("Frm_IstisnaListesi"));
    Grid->setColumnWidth(0, 80);
}

// The base receives no rows because m_anahtarlar does not exist until the base is constructed;
// rows and keys are therefore loaded together in the body.
TFrm_TevkifatListesi::TFrm_TevkifatListesi(const QSqlDatabase& db, QWidget* parent)
    : KodListesiPenceresi(QStringLiteral("Tevkifat Listesi"),
                          {QStringLiteral("KODU"), QStringLiteral("ORAN"), QStringLiteral("ADI")}, {},
                          QStringLiteral("Tevkifat İptal Et"), parent)
{
    setObjectName(QStringLiteral("Frm_TevkifatListesi"));
    QList<QStringList> satirlar;
    runAction([&] {
        // Each pass appends one row and one key, so grid row r belongs to m_anahtarlar[r]. Sorting
        // the grid would break that match.
        for (const edocs::TevkifatTanimi& t : edocs::tevkifatTanimlari(db)) {
            satirlar.append({t.kodu, t.goster, t.adi});
            m_anahtarlar.append({t.indexNo, t.sonuc});
        }
    });
    satirlariDoldur(Grid, satirlar);
    Grid->setColumnWidth(0, 80);
    Grid->setColumnWidth(1, 80);
}

// Returns 0 when no row is selected.
qint64 TFrm_TevkifatListesi::Tekifat_ID() const
{
    const int r = Grid->currentRow();
    return r < 0 || r >= m_anahtarlar.size() ? 0 : m_anahtarlar[r].first;
}

// Takes the numeric rate from the keys rather than parsing the text in the ORAN column; without a
// selection it is a default Decimal.
Decimal TFrm_TevkifatListesi::Orani() const
{
    const int r = Grid->currentRow();
    return r < 0 || r >= m_anahtarlar.size() ? Decimal() : m_anahtarlar[r].second;
}

TFrm_EFaturaDurumTarihcesi::TFrm_EFaturaDurumTarihcesi(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("Frm_EFaturaDurumTarihcesi"));
    setWindowTitle(QStringLiteral("E-Fatura Durum Tarihçesi"));
    Grid = tablo({QStringLiteral("TARIHSAAT"), QStringLiteral("DURUMU"), QStringLiteral("ETTN"), QStringLiteral("STATUS"),
                  QStringLiteral("STATUS_DESCRIPTION"), QStringLiteral("GIB_STATUS_CODE"),
                  QStringLiteral("GIB_STATUS_DESCRIPTION")});
    Grid->setAlternatingRowColors(true);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"));
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Grid);
    lay->addLayout(tuslar);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept);
    // Six widths serve seven columns, since the last one stretches; the loop bound must match this
    // array.
    const int genislik[] = {140, 200, 300, 120, 160, 140};
    for (int c = 0; c < 6; ++c)
        Grid->setColumnWidth(c, genislik[c]);
    resize(1200, 420);
}

// While hidden, only the number is stored, as showEvent will load it; a visible window reloads at
// once.
void TFrm_EFaturaDurumTarihcesi::setINDEXNO(qint64 indexNo)
{
    m_indexNo = indexNo;
    if (isVisible())
        doldur();
}

void TFrm_EFaturaDurumTarihcesi::showEvent(QShowEvent* event)
{
    // Loading precedes the base handler, and showing the same dialog again repeats the query.
    doldur();
    QDialog::showEvent(event);
}

void TFrm_EFaturaDurumTarihcesi::doldur()
{
    QList<QStringList> satirlar;
    runAction([&] {
        for (const edocs::DurumKaydi& k : edocs::durumTarihcesi(m_db, m_indexNo))
            satirlar.append({k.tarihSaat.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), k.durumYorumu, k.uuid,
                             k.status, k.statusDescription, QString::number(k.gibStatusCode),
                             k.gibStatusDescription});
    });
    // Drops the previous invoice's cells but keeps the column headers.
    Grid->clearContents();
    satirlariDoldur(Grid, satirlar);
}

} // namespace darvo
