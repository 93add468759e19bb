/*
 * A dialog for marking several documents and carrying them into an invoice. The account boxes, the
 * purchase or sale choice and the optional day range form the filter, which kutular gathers into
 * one value. The marks in the grid become row numbers in secilenSatirlar and then INDEXNO keys in
 * secilenler. Listing, carrying and reacting to changed marks go through listele, faturalastir and
 * secimDegisti, which the buttons, F2 and the selection signal call.
 */
#include "invoices/forms/BelgeSecimFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "ui/ErrorReporting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace darvo {

BelgeSecimFormu::BelgeSecimFormu(const QString& baslik, const QString& numaraAlani, const QString& cariKod, int tip,
                                 const QString& tipBasligi, const QString& tumuBasligi, QWidget* parent,
                                 const QString& aktarBasligi)
    : FinderForm(baslik, numaraAlani, parent)
{
    // The invoice's account, by code and by name ("<Hepsi>": every account).
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();
    m_cari->sec(cariKod);
    m_alis = new QRadioButton(QStringLiteral("Alış"), this);
    m_satis = new QRadioButton(QStringLiteral("Satış"), this);
    QRadioButton* satis = m_satis;
    auto* grup = new QButtonGroup(this);
    grup->addButton(m_alis);
    grup->addButton(satis);
    (tip == 1 ? m_alis : satis)->setChecked(true);
    // buttonClicked answers the user's clicks, not setChecked, so the preset above starts no
    // listing while the form is still being built.
    connect(grup, &QButtonGroup::buttonClicked, this, [this] { runAction([this] { listele(); }); });
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_bas = dateEdit(QDate::currentDate());
    m_bit = dateEdit(QDate::currentDate());
    auto* tipSatiri = new QHBoxLayout;
    if (!tipBasligi.isEmpty())
        tipSatiri->addWidget(new QLabel(tipBasligi, this));
    tipSatiri->addWidget(m_alis);
    tipSatiri->addWidget(satis);
    tipSatiri->addStretch(1);
    filters()->addWidget(new QLabel(QStringLiteral("Cari Kod :"), this), 0, 0);
    filters()->addWidget(m_cari->kod(), 0, 1);
    filters()->addWidget(new QLabel(QStringLiteral("Cari Ad :"), this), 0, 2);
    filters()->addWidget(m_cari->ad(), 0, 3);
    filters()->addLayout(tipSatiri, 1, 3);
    filters()->addWidget(m_tarihSiniri, 1, 0);
    filters()->addWidget(m_bas, 1, 1);
    filters()->addWidget(m_bit, 1, 2);
    addListButton(QStringLiteral("Listele"), 1, 4);
    izgara()->setSelectionMode(QAbstractItemView::MultiSelection);
    // The list's model is set once: its marks are followed for every listing.
    connect(izgara()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runAction([this] { secimDegisti(); }); });
    toplam()->setMinimumWidth(260);

    auto* tumu = new QPushButton(tumuBasligi, this);
    auto* aktar = new QPushButton(aktarBasligi, this);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    aktar->setObjectName(QStringLiteral("faturalastir"));
    for (QPushButton* b : {tumu, aktar, kapat}) {
        // Push buttons in a dialog are auto-default, so without this Enter could press one of them
        // and carry or close unasked.
        b->setAutoDefault(false);
        barLayout()->addWidget(b);
    }
    connect(tumu, &QPushButton::clicked, this, [this] { runAction([this] { tumunuSec(); }); });
    connect(aktar, &QPushButton::clicked, this, [this] { runAction([this] { faturalastir(); }); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Fixes the account and kind at their present values, which kutular still reads from the disabled
// boxes. The day range stays open to change.
void BelgeSecimFormu::cariVeTipiKilitle()
{
    m_cari->kod()->setEnabled(false);
    m_cari->ad()->setEnabled(false);
    m_alis->setEnabled(false);
    m_satis->setEnabled(false);
}

QList<int> BelgeSecimFormu::secilenSatirlar() const
{
    QList<int> satirlar;
    if (izgara()->selectionModel())
        for (const QModelIndex& i : izgara()->selectionModel()->selectedRows())
            satirlar << i.row();
    // selectedRows promises no order, so the rows are sorted: marks made on rows 5, 1 and 3 give
    // 1, 3, 5, and secilenler returns its keys in list order.
    std::sort(satirlar.begin(), satirlar.end());
    return satirlar;
}

BelgeSecimFormu::SecimKutulari BelgeSecimFormu::kutular() const
{
    SecimKutulari k;
    k.tip = m_alis->isChecked() ? 1 : 2;
    k.cariKod = m_cari->secilenKod();
    // Without the tick both dates stay unset, which means no limit, whatever days the two boxes
    // show.
    if (m_tarihSiniri->isChecked()) {
        k.baslangic = m_bas->date();
        k.bitis = m_bit->date();
    }
    return k;
}

QList<qint64> BelgeSecimFormu::secilenler() const
{
    QList<qint64> anahtarlar;
    // liste() is not const, hence the cast; the dataset is only read here. A grid row number is
    // used directly as a dataset row, so the grid must show the rows in the dataset's own order.
    Dataset& l = const_cast<BelgeSecimFormu*>(this)->liste();
    const int alan = l.fieldIndex(QStringLiteral("INDEXNO"));
    for (int r : secilenSatirlar())
        anahtarlar << l.valueAt(r, alan).toLongLong();
    return anahtarlar;
}

void BelgeSecimFormu::isaretleriSil()
{
    izgara()->clearSelection();
    // Clearing an empty selection emits no signal, so secimDegisti is called outright. When marks
    // did exist it runs twice, and must therefore bear being repeated; tumunuSec relies on the
    // same.
    secimDegisti();
}

void BelgeSecimFormu::tumunuSec()
{
    izgara()->selectAll();
    secimDegisti();
}

bool BelgeSecimFormu::choose()
{
    // Enter marks nothing and closes nothing here: carrying is F2's.
    return false;
}

bool BelgeSecimFormu::pickerKey(int key)
{
    if (key == Qt::Key_F2) {
        runAction([this] { faturalastir(); });
        return true;
    }
    return false;
}

} // namespace darvo
