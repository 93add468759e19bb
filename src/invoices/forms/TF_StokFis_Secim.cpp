#include "invoices/forms/TF_StokFis_Secim.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "invoices/StokFisAktarimi.h"
#include "ui/ErrorReporting.h"
#include "ui/WidgetUserPort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace darvo {

TF_StokFis_Secim::TF_StokFis_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent)
    : FinderForm(QStringLiteral("Stok Fişi Faturalaştırma"), QStringLiteral("FISNO"), parent), m_fatura(fatura)
{
    // The invoice's account, by code and by name ("<Hepsi>": every account).
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();
    m_cari->sec(cariKod);
    m_alis = new QRadioButton(QStringLiteral("Alış"), this);
    auto* satis = new QRadioButton(QStringLiteral("Satış"), this);
    auto* tip = new QButtonGroup(this);
    tip->addButton(m_alis);
    tip->addButton(satis);
    (faturaTipi == 1 ? m_alis : satis)->setChecked(true);
    connect(tip, &QButtonGroup::buttonClicked, this, [this] { runAction([this] { listele(); }); });
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_bas = dateEdit(QDate::currentDate());
    m_bit = dateEdit(QDate::currentDate());
    auto* tipSatiri = new QHBoxLayout;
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
    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Cari Adı"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
               3);
    izgara()->setSelectionMode(QAbstractItemView::MultiSelection);
    resize(980, 480);
    toplam()->setMinimumWidth(260);

    auto* tumu = new QPushButton(QStringLiteral("&Tümünü Seç"), this);
    auto* aktar = new QPushButton(QStringLiteral("&Faturalaştır (F2)"), this);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    for (QPushButton* b : {tumu, aktar, kapat}) {
        b->setAutoDefault(false);
        barLayout()->addWidget(b);
    }
    connect(tumu, &QPushButton::clicked, this, [this] { runAction([this] { tumunuSec(); }); });
    connect(aktar, &QPushButton::clicked, this, [this] { runAction([this] { faturalastir(); }); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    listOnOpen();
    // Both dates start at today once the first list is shown.
    m_bas->setDate(QDate::currentDate());
    m_bit->setDate(QDate::currentDate());
}

void TF_StokFis_Secim::search()
{
    invoices::StokFisiSuzgeci s;
    s.faturaTipi = m_alis->isChecked() ? 1 : 2;
    s.cariKod = m_cari->secilenKod();
    if (m_tarihSiniri->isChecked()) {
        s.baslangic = m_bas->date();
        s.bitis = m_bit->date();
    }
    invoices::aktarilabilirStokFisleri(liste(), s);
    if (izgara()->selectionModel()) {
        connect(izgara()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { secimGoster(); },
                Qt::UniqueConnection);
        izgara()->clearSelection();
    }
    secimGoster();
}

QList<qint64> TF_StokFis_Secim::secilenler() const
{
    QList<int> satirlar;
    if (izgara()->selectionModel())
        for (const QModelIndex& i : izgara()->selectionModel()->selectedRows())
            satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<qint64> fisler;
    Dataset& l = const_cast<TF_StokFis_Secim*>(this)->liste();
    const int alan = l.fieldIndex(QStringLiteral("INDEXNO"));
    for (int r : satirlar)
        fisler << l.valueAt(r, alan).toLongLong();
    return fisler;
}

void TF_StokFis_Secim::secimGoster()
{
    Dataset& l = liste();
    Decimal toplam;
    int adet = 0;
    if (l.isActive() && izgara()->selectionModel()) {
        const int alan = l.fieldIndex(QStringLiteral("GENELTOPLAM"));
        for (const QModelIndex& i : izgara()->selectionModel()->selectedRows()) {
            toplam += Decimal::fromVariant(l.valueAt(i.row(), alan));
            ++adet;
        }
    }
    sayi()->setText(QStringLiteral("Seçilen Kayıt Sayısı : ") + QString::number(adet));
    this->toplam()->setText(QStringLiteral("Seçilen Toplam Tutar : ") + formatAmount(toplam));
}

void TF_StokFis_Secim::tumunuSec()
{
    izgara()->selectAll();
    secimGoster();
}

bool TF_StokFis_Secim::faturalastir()
{
    WidgetUserPort port(this);
    m_aktarilan = invoices::stokFisleriniAktar(Connection::main(), m_fatura, secilenler(), port);
    if (m_aktarilan > 0)
        accept();
    return m_aktarilan > 0;
}

bool TF_StokFis_Secim::choose()
{
    // Enter marks nothing and closes nothing here: the transfer is F2's.
    return false;
}

bool TF_StokFis_Secim::pickerKey(int key)
{
    if (key == Qt::Key_F2) {
        runAction([this] { faturalastir(); });
        return true;
    }
    return false;
}

} // namespace darvo
