#include "treasury/forms/BankaListeSayfasi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

QStandardItem* tutarHucresi(const Decimal& d)
{
    auto* it = new QStandardItem(d.format(2));
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace

BankaListeSayfasi::BankaListeSayfasi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
{
    auto* kok = new QVBoxLayout(this);
    auto* f = new QGridLayout;
    kok->addLayout(f);
    auto kutu = [&](const char* baslik, int satir, int sutun) {
        auto* e = new QLineEdit(this);
        f->addWidget(new QLabel(QString::fromUtf8(baslik), this), satir, sutun * 2);
        f->addWidget(e, satir, sutun * 2 + 1);
        return e;
    };
    BankaKodu = kutu("Banka Kodu", 0, 0);
    SubeAdi = kutu("Şube Adı", 0, 1);
    HesapNo = kutu("Hesap No", 0, 2);
    Kod1 = kutu("Özel Kod 1", 1, 0);
    Kod2 = kutu("Özel Kod 2", 1, 1);
    HesapTipi = new QComboBox(this);
    HesapTipi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Mevduat"), QStringLiteral("Visa")});
    f->addWidget(new QLabel(QStringLiteral("Hesap Tipi"), this), 1, 4);
    f->addWidget(HesapTipi, 1, 5);
    Durum = new QComboBox(this);
    Durum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    f->addWidget(new QLabel(QStringLiteral("Durum"), this), 2, 0);
    f->addWidget(Durum, 2, 1);
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    f->addWidget(BtnListele, 2, 5);
    connect(BtnListele, &QPushButton::clicked, this, [this] { listele(); });

    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı"),
                                        QStringLiteral("Şube Adı"), QStringLiteral("Hesap No"),
                                        QStringLiteral("Müş Visa"), QStringLiteral("Firma Visa "),
                                        QStringLiteral("Firma Çek"), QStringLiteral("Senet Toplam"),
                                        QStringLiteral("Çek Toplam"), QStringLiteral("Nakit"),
                                        QStringLiteral("Genel Durum")});
    Izgara = new QTableView(this);
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    Izgara->setStyleSheet(QStringLiteral("QTableView { background: #D8DBFC; } "
                                         "QTableView::item:selected { background: #409FFF; }"));
    Izgara->verticalHeader()->hide();
    kok->addWidget(Izgara, 1);
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && std::size_t(i.row()) < m_satirlar.size())
            emit hesapSecildi(m_satirlar[std::size_t(i.row())].bankaKodu);
    });

    auto* alt = new QHBoxLayout;
    kok->addLayout(alt);
    auto etiket = [&] {
        auto* l = new QLabel(this);
        alt->addWidget(l);
        return l;
    };
    Sayi = etiket();
    alt->addStretch(1);
    MusVisa = etiket();
    FirmaVisa = etiket();
    FirmaCek = etiket();
    CekTop = etiket();
    SenetTop = etiket();
    NakitTop = etiket();
    GDurum = etiket();
}

treasury::BankaListeFiltresi BankaListeSayfasi::filtre() const
{
    treasury::BankaListeFiltresi f;
    f.bankaKodu = BankaKodu->text();
    f.subeAdi = SubeAdi->text();
    f.hesapNo = HesapNo->text();
    f.kod1 = Kod1->text();
    f.kod2 = Kod2->text();
    f.hesapTipi = HesapTipi->currentIndex();
    f.durum = Durum->currentIndex();
    return f;
}

void BankaListeSayfasi::listele()
{
    m_satirlar = treasury::BankaListesi::listele(m_db, filtre());
    m_listelendi = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const auto& s : m_satirlar) {
        m_model->appendRow({new QStandardItem(s.bankaKodu), new QStandardItem(s.bankaAdi),
                            new QStandardItem(s.subeAdi), new QStandardItem(s.hesapNo), tutarHucresi(s.musteriVisa),
                            tutarHucresi(s.firmaVisa), tutarHucresi(s.firmaCek), tutarHucresi(s.senetToplam),
                            tutarHucresi(s.cekToplam), tutarHucresi(s.nakit), tutarHucresi(s.genelDurum())});
    }
    const auto t = treasury::BankaListesi::toplamla(m_satirlar);
    Sayi->setText(QStringLiteral("Kayıt Sayısı: ") + QString::number(t.sayi));
    MusVisa->setText(QStringLiteral("Müş Visa : ") + t.musteriVisa.format(2));
    FirmaVisa->setText(QStringLiteral("Firma Visa : ") + t.firmaVisa.format(2));
    FirmaCek->setText(QStringLiteral("Firma Çek : ") + t.firmaCek.format(2));
    CekTop->setText(QStringLiteral("Çek Top. : ") + t.cekToplam.format(2));
    SenetTop->setText(QStringLiteral("Senet Top. : ") + t.senetToplam.format(2));
    NakitTop->setText(QStringLiteral("Nakit Top. : ") + t.nakit.format(2));
    GDurum->setText(QStringLiteral("G. Durum : ") + t.genelDurum.format(2));
}

} // namespace darvo
