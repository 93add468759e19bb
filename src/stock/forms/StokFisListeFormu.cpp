#include "stock/forms/StokFisListeFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "stock/StokFisListesi.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

StokFisListeFormu::StokFisListeFormu(StokFisTuru tur, const QString& cariKod, QWidget* parent)
    : QDialog(parent), m_tur(tur), m_liste(Connection::main())
{
    const bool cikis = tur == StokFisTuru::Cikis;
    setWindowTitle(cikis ? QStringLiteral("Stok Çıkış Fişleri Liste") : QStringLiteral("Stok Giriş Fişleri Liste"));
    setModal(true);
    resize(860, 500);

    auto* kok = new QVBoxLayout(this);
    auto* filtre = new QGridLayout;
    m_cari = new QLineEdit(cariKod, this);
    m_cari->setMaxLength(17);
    m_bas = new QDateEdit(QDate::currentDate(), this);
    m_bit = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {m_bas, m_bit}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_noBas = new QLineEdit(this);
    m_noBit = new QLineEdit(this);
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    auto* listeleDugmesi = new QPushButton(cikis ? QStringLiteral("&Listele ") : QStringLiteral("Listele "), this);
    filtre->addWidget(new QLabel(QStringLiteral("Cari Kod"), this), 0, 0);
    filtre->addWidget(m_cari, 0, 1);
    filtre->addWidget(m_tarihSiniri, 1, 0);
    filtre->addWidget(m_bas, 1, 1);
    filtre->addWidget(m_bit, 1, 2);
    filtre->addWidget(new QLabel(QStringLiteral("Fiş No"), this), 2, 0);
    filtre->addWidget(m_noBas, 2, 1);
    filtre->addWidget(m_noBit, 2, 2);
    filtre->addWidget(listeleDugmesi, 2, 3);
    filtre->setColumnStretch(4, 1);
    kok->addLayout(filtre);

    m_izgara = new QTableView(this);
    m_model = new DatasetModel(&m_liste, this);
    m_model->setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No "), -1},
                         {QStringLiteral("TARIH"), QStringLiteral("Tarih "), -1},
                         {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                         {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad"), -1},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                         {QStringLiteral("GENELTOPLAM"),
                          cikis ? QStringLiteral("Genel Toplam") : QStringLiteral("Genel Toplam "), 2}});
    m_izgara->setModel(m_model);
    m_izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_izgara->verticalHeader()->setDefaultSectionSize(22);
    kok->addWidget(m_izgara, 1);

    auto* alt = new QHBoxLayout;
    m_sayi = new QLabel(this);
    m_toplam = new QLabel(this);
    alt->addWidget(m_sayi);
    alt->addStretch(1);
    alt->addWidget(m_toplam);
    kok->addLayout(alt);

    connect(listeleDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    // Enter in the grid (the view activates its row) and a double-click.
    connect(m_izgara, &QTableView::activated, this, [this](const QModelIndex& i) {
        m_liste.setRecNo(i.row());
        sec();
    });
    connect(m_izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_liste.setRecNo(i.row());
        sec();
    });
    connect(m_izgara->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid() && i.row() < m_liste.recordCount())
                    m_liste.setRecNo(i.row());
            });
    runAction([this] { listele(); });
}

void StokFisListeFormu::listele()
{
    stock::StokFisListeFiltresi f;
    f.cariKod = m_cari->text();
    f.tarihSiniri = m_tarihSiniri->isChecked();
    f.baslangic = m_bas->date();
    f.bitis = m_bit->date();
    f.noBaslangic = m_noBas->text();
    f.noBitis = m_noBit->text();
    const QString engel = stock::StokFisListesi::engel(f);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return;
    }
    stock::StokFisListesi::listele(m_liste, m_tur, f);
    m_sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(m_liste.recordCount()));
    m_toplam->setText(QStringLiteral("Listelenen Toplam Tutar : ") +
                      formatAmount(stock::StokFisListesi::toplam(m_liste)));
    if (m_liste.recordCount() > 0)
        m_izgara->setCurrentIndex(m_model->index(0, 0));
}

void StokFisListeFormu::sec()
{
    if (m_liste.isActive() && !m_liste.isEmpty())
        m_secilen = m_liste.text(QStringLiteral("FISNO"));
    accept();
}

void StokFisListeFormu::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_izgara->hasFocus()) {
        sec();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_secilen.clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace darvo
