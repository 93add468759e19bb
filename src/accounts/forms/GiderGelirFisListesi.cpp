#include "accounts/forms/GiderGelirFisListesi.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "ui/ErrorReporting.h"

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

GiderGelirFisListesi::GiderGelirFisListesi(GGTur tur, QWidget* parent)
    : QDialog(parent), m_tur(tur), m_liste(Connection::main())
{
    const GGTanim::Metinler& metin = ggTanim(tur).metin;
    setWindowTitle(metin.listePencere);
    setModal(true);
    resize(820, 480);

    auto* kok = new QVBoxLayout(this);
    auto* filtre = new QGridLayout;
    m_bas = new QDateEdit(QDate(QDate::currentDate().year(), 1, 1), this);
    m_bit = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {m_bas, m_bit}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_noBas = new QLineEdit(this);
    m_noBit = new QLineEdit(this);
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_tarihSiniri->setChecked(true);
    auto* listeleDugmesi = new QPushButton(QStringLiteral("&Listele "), this);
    filtre->addWidget(new QLabel(QStringLiteral("Tarih "), this), 0, 0);
    filtre->addWidget(m_bas, 0, 1);
    filtre->addWidget(m_bit, 0, 2);
    filtre->addWidget(m_tarihSiniri, 0, 3);
    filtre->addWidget(new QLabel(QStringLiteral("Bordro No"), this), 1, 0);
    filtre->addWidget(m_noBas, 1, 1);
    filtre->addWidget(m_noBit, 1, 2);
    filtre->addWidget(listeleDugmesi, 1, 3);
    filtre->setColumnStretch(4, 1);
    kok->addLayout(filtre);

    m_izgara = new QTableView(this);
    m_model = new DatasetModel(&m_liste, this);
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                         {QStringLiteral("BORDRONO"), QStringLiteral("Bordro No"), -1},
                         {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                         {QStringLiteral("CARIAD"), metin.listeCariSutunu, -1},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                         {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}});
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

void GiderGelirFisListesi::listele()
{
    FisListeFiltresi f;
    f.tarihSiniri = m_tarihSiniri->isChecked();
    f.baslangic = m_bas->date();
    f.bitis = m_bit->date();
    f.noBaslangic = m_noBas->text();
    f.noBitis = m_noBit->text();
    FisListesi::listele(m_liste, m_tur, f);
    m_toplam->setText(QStringLiteral("Listelene Toplam Tutar : ") + formatAmount(FisListesi::toplam(m_liste)));
    m_sayi->setText(QStringLiteral("Listelenen Kayıt Sıyası : ") + QString::number(m_liste.recordCount()));
    if (m_liste.recordCount() > 0)
        m_izgara->setCurrentIndex(m_model->index(0, 0));
}

void GiderGelirFisListesi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runAction([this] { listele(); });
}

void GiderGelirFisListesi::sec()
{
    if (m_liste.isActive() && !m_liste.isEmpty())
        m_secilen = m_liste.text(QStringLiteral("BORDRONO"));
    accept();
}

void GiderGelirFisListesi::keyPressEvent(QKeyEvent* event)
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
