#include "dispatch/forms/IrsaliyeSecimFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

IrsaliyeSecimFormu::IrsaliyeSecimFormu(const QString& baslik, const QString& cariKod, int tip, QWidget* parent)
    : FinderForm(baslik, QStringLiteral("IRSNO"), parent), m_satirlar(Connection::main())
{
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();
    m_cari->sec(cariKod);
    m_alis = new QRadioButton(QStringLiteral("Alış"), this);
    m_satis = new QRadioButton(QStringLiteral("Satış"), this);
    auto* grup = new QButtonGroup(this);
    grup->addButton(m_alis);
    grup->addButton(m_satis);
    (tip == 1 ? m_alis : m_satis)->setChecked(true);
    connect(grup, &QButtonGroup::buttonClicked, this, [this] { runAction([this] { listele(); }); });
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_bas = dateEdit(QDate::currentDate());
    m_bit = dateEdit(QDate::currentDate());
    auto* tipSatiri = new QHBoxLayout;
    tipSatiri->addWidget(new QLabel(QStringLiteral("İrsaliye Tipi"), this));
    tipSatiri->addWidget(m_alis);
    tipSatiri->addWidget(m_satis);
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
    setColumns({{QStringLiteral("IRSNO"), QStringLiteral("İrsaliye No"), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Cari Ad"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
               2);
    izgara()->setSelectionMode(QAbstractItemView::MultiSelection);
    // The list's model is set once: its selection follows every listing.
    connect(izgara()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { secimGoster(); });
    connect(izgara()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runAction([this] { satirlariGoster(); }); });

    // The current note's lines, read-only, under the list.
    m_satirIzgarasi = new QTableView(this);
    m_satirIzgarasi->setObjectName(QStringLiteral("IrsaliyeSatirlari"));
    m_satirIzgarasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_satirIzgarasi->setFocusPolicy(Qt::NoFocus);
    m_satirIzgarasi->verticalHeader()->hide();
    m_satirIzgarasi->horizontalHeader()->setStretchLastSection(true);
    auto* satirModeli = new DatasetModel(&m_satirlar, this);
    satirModeli->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                             {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı"), -1},
                             {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                             {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                             {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                             {QStringLiteral("ISK1"), QStringLiteral("İsk 1"), 2},
                             {QStringLiteral("ISK2"), QStringLiteral("İsk 2"), 2},
                             {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                             {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}});
    m_satirIzgarasi->setModel(satirModeli);
    m_satirIzgarasi->setMaximumHeight(170);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(2, m_satirIzgarasi);

    m_vade = new QLabel(this);
    m_vade->setMinimumWidth(180);
    barLayout()->addWidget(m_vade);
    toplam()->setMinimumWidth(260);
    auto* tumu = new QPushButton(QStringLiteral("&Tümünü Seç (F3)"), this);
    auto* aktar = new QPushButton(QStringLiteral("&Faturalaştır (F2)"), this);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    aktar->setObjectName(QStringLiteral("faturalastir"));
    for (QPushButton* b : {tumu, aktar, kapat}) {
        b->setAutoDefault(false);
        barLayout()->addWidget(b);
    }
    connect(tumu, &QPushButton::clicked, this, [this] { runAction([this] { tumunuSec(); }); });
    connect(aktar, &QPushButton::clicked, this, [this] { runAction([this] { faturalastir(); }); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

dispatch::FaturalanacakSuzgec IrsaliyeSecimFormu::suzgec() const
{
    dispatch::FaturalanacakSuzgec s;
    s.tip = m_alis->isChecked() ? 1 : 2;
    s.cariKod = m_cari->secilenKod();
    if (m_tarihSiniri->isChecked()) {
        s.baslangic = m_bas->date();
        s.bitis = m_bit->date();
    }
    return s;
}

void IrsaliyeSecimFormu::search()
{
    dispatch::faturalanacakIrsaliyeler(liste(), suzgec());
    if (izgara()->selectionModel())
        izgara()->clearSelection();
    secimGoster();
    satirlariGoster();
}

void IrsaliyeSecimFormu::satirlariGoster()
{
    Dataset& l = liste();
    const QModelIndex simdiki = izgara()->currentIndex();
    const qint64 irsaliye = l.isActive() && simdiki.isValid() && simdiki.row() < l.recordCount()
        ? l.valueAt(simdiki.row(), l.fieldIndex(QStringLiteral("INDEXNO"))).toLongLong()
        : (l.isActive() && !l.isEmpty() ? l.toLongLong(QStringLiteral("INDEXNO")) : 0);
    dispatch::irsaliyeSatirlari(m_satirlar, irsaliye);
}

QList<qint64> IrsaliyeSecimFormu::secilenler() const
{
    QList<int> satirlar;
    if (izgara()->selectionModel())
        for (const QModelIndex& i : izgara()->selectionModel()->selectedRows())
            satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<qint64> anahtarlar;
    Dataset& l = const_cast<IrsaliyeSecimFormu*>(this)->liste();
    const int alan = l.fieldIndex(QStringLiteral("INDEXNO"));
    for (int r : satirlar)
        anahtarlar << l.valueAt(r, alan).toLongLong();
    return anahtarlar;
}

void IrsaliyeSecimFormu::secimGoster()
{
    Dataset& l = liste();
    QList<dispatch::SeciliIrsaliye> secili;
    if (l.isActive() && izgara()->selectionModel()) {
        const int toplamAlani = l.fieldIndex(QStringLiteral("GENELTOPLAM"));
        const int vadeAlani = l.fieldIndex(QStringLiteral("ODEMETARIHI"));
        for (const QModelIndex& i : izgara()->selectionModel()->selectedRows()) {
            const QVariant vade = l.valueAt(i.row(), vadeAlani);
            secili << dispatch::SeciliIrsaliye{Decimal::fromVariant(l.valueAt(i.row(), toplamAlani)),
                                               vade.isNull() ? std::nullopt : std::optional(vade.toDate())};
        }
    }
    m_ozet = dispatch::secimOzeti(secili);
    sayi()->setText(dispatch::sayiMetni(m_ozet));
    toplam()->setText(dispatch::toplamMetni(m_ozet));
    m_vade->setText(dispatch::vadeMetni(m_ozet));
}

void IrsaliyeSecimFormu::tumunuSec()
{
    izgara()->selectAll();
    secimGoster();
}

bool IrsaliyeSecimFormu::choose()
{
    // Enter marks nothing and closes nothing here: the invoicing is F2's.
    return false;
}

bool IrsaliyeSecimFormu::pickerKey(int key)
{
    if (key == Qt::Key_F2) {
        runAction([this] { faturalastir(); });
        return true;
    }
    if (key == Qt::Key_F3) {
        runAction([this] { tumunuSec(); });
        return true;
    }
    return false;
}

} // namespace darvo
