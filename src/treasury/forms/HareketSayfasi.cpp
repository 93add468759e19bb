#include "treasury/forms/HareketSayfasi.h"
#include "core/Lookups.h"
#include "ui/TarihKutusu.h"
#include "treasury/forms/HesapFormParcalari.h"

#include "treasury/forms/HareketModeli.h"
#include "db/DatasetModel.h"
#include "treasury/KasaKart.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::HesapTuru;

HareketSayfasi::HareketSayfasi(HesapTuru tur, const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_tur(tur), m_hareketler(db)
{
    auto* v = new QVBoxLayout(this);
    Hesap = new QLabel(this);
    Hesap->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(Hesap);
    auto* ust = new QHBoxLayout;
    if (tur == HesapTuru::Personel) {
        auto* grup = new QGroupBox(QStringLiteral("İşlem Türü"), this);
        auto* gl = new QHBoxLayout(grup);
        GDevir = new QCheckBox(QStringLiteral("Devir"), grup);
        GPersonelFisi = new QCheckBox(QStringLiteral("Personel Fişi"), grup);
        GKasaFisi = new QCheckBox(QStringLiteral("Kasa Fişi"), grup);
        GMaas = new QCheckBox(QStringLiteral("Maaş İşlemleri"), grup);
        for (QCheckBox* c : {GDevir, GPersonelFisi, GKasaFisi, GMaas}) {
            c->setChecked(true);
            gl->addWidget(c);
        }
        ust->addWidget(grup);
    }
    auto* yon = new QGroupBox(QStringLiteral("İşlem"), this);
    auto* yl = new QHBoxLayout(yon);
    Devir = new QCheckBox(QStringLiteral("Devir "), yon);
    Giris = new QCheckBox(QStringLiteral("Giriş"), yon);
    Cikis = new QCheckBox(QStringLiteral("Çıkış"), yon);
    for (QCheckBox* c : {Devir, Giris, Cikis}) {
        c->setChecked(true);
        yl->addWidget(c);
    }
    ust->addWidget(yon);
    auto* tarih = new QGridLayout;
    TarihSiniri = new QCheckBox(QStringLiteral("Tarihi Sınırla"), this);
    const QDate bugun = QDate::currentDate();
    Bas = tarihKutusu(QDate(bugun.year(), 1, 1), this);
    Bit = tarihKutusu(bugun, this);
    Merkez = new QComboBox(this);
    runAction([&] { fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>")); });
    tarih->addWidget(TarihSiniri, 0, 0);
    tarih->addWidget(Bas, 0, 1);
    tarih->addWidget(Bit, 0, 2);
    tarih->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), 1, 0);
    tarih->addWidget(Merkez, 1, 1, 1, 2);
    ust->addLayout(tarih);
    ust->addStretch(1);
    v->addLayout(ust);
    m_dugmeler = new QHBoxLayout;
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    m_dugmeler->addWidget(BtnListele);
    v->addLayout(m_dugmeler);

    Izgara = new QTableView(this);
    m_model = new HareketModeli(tur, &m_hareketler, this);
    QList<DatasetModel::Column> kolonlar{{QStringLiteral("TARIHSAAT"), QStringLiteral("Tarih")},
                                         {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü")}};
    if (tur == HesapTuru::Banka)
        kolonlar << DatasetModel::Column{QStringLiteral("ISLEMTURU"), QStringLiteral("Ödeme Şekli")};
    kolonlar << DatasetModel::Column{QStringLiteral("TIPI"), QStringLiteral("İşlem")}
             << DatasetModel::Column{QStringLiteral("DOSYANO"), QStringLiteral("Belge No")}
             << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}
             << DatasetModel::Column{QStringLiteral("BORC"), QStringLiteral("Borç"), 2}
             << DatasetModel::Column{QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 2}
             << DatasetModel::Column{QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}
             << DatasetModel::Column{QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")};
    m_model->setColumns(kolonlar);
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Izgara->verticalHeader()->setDefaultSectionSize(22);
    Izgara->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #409FFF; selection-color: black; }"));
    Izgara->setColumnWidth(0, 140);
    Izgara->setColumnWidth(1, 130);
    v->addWidget(Izgara, 1);
    auto* alt = new QGridLayout;
    Sayi = new QLabel(this);
    ToplamBorc = tutarEtiketi(this);
    ToplamAlacak = tutarEtiketi(this);
    Bakiye = tutarEtiketi(this);
    alt->addWidget(Sayi, 0, 0);
    alt->setColumnStretch(0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Listelenen Borç Tutarı : "), this), 0, 1);
    alt->addWidget(ToplamBorc, 0, 2);
    alt->addWidget(new QLabel(QStringLiteral("Listelenen Alacak Tutarı : "), this), 0, 3);
    alt->addWidget(ToplamAlacak, 0, 4);
    alt->addWidget(new QLabel(QStringLiteral("Bakiye : "), this), 0, 5);
    alt->addWidget(Bakiye, 0, 6);
    v->addLayout(alt);

    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { listele(m_kod, Hesap->text()); }); });
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit belgeIstendi(i.row()); });
}

treasury::HareketFiltresi HareketSayfasi::kutulardakiFiltre() const
{
    treasury::HareketFiltresi f;
    f.devir = Devir->isChecked();
    f.giris = Giris->isChecked();
    f.cikis = Cikis->isChecked();
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.merkez = chosenFilterKey(Merkez);
    if (GDevir) {
        std::vector<std::pair<int, int>> r;
        if (GDevir->isChecked())
            r.push_back({0, 0});
        if (GPersonelFisi->isChecked())
            r.push_back({1, 2});
        if (GKasaFisi->isChecked())
            r.push_back({3, 4});
        if (GMaas->isChecked())
            r.push_back({5, 32767});
        if (r.size() < 4)
            f.islemAraliklari = r;
    }
    return f;
}

void HareketSayfasi::listele(const QString& kod, const QString& baslik)
{
    m_kod = kod;
    Hesap->setText(baslik);
    m_filtre = kutulardakiFiltre();
    treasury::hareketleriListele(m_hareketler, m_tur, kod, m_filtre);
    const auto t = treasury::KasaKart::toplamlar(m_hareketler);
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Bakiye->setText(treasury::bakiyeGoster(t.bakiye));
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
}

QString HareketSayfasi::belgeFormu(int row) const
{
    if (!m_hareketler.isActive() || row < 0 || row >= m_hareketler.recordCount())
        return {};
    const int kod = m_hareketler.valueAt(row, m_hareketler.fieldIndex(QStringLiteral("ISLEMKODU"))).toInt();
    if (m_tur == HesapTuru::Banka)
        return treasury::bankaBelgeFormu(kod, m_hareketler.valueAt(row, m_hareketler.fieldIndex(QStringLiteral("TIPI"))).toInt());
    return treasury::personelBelgeFormu(kod);
}

QString HareketSayfasi::belgeNo(int row) const
{
    if (!m_hareketler.isActive() || row < 0 || row >= m_hareketler.recordCount())
        return {};
    return m_hareketler.valueAt(row, m_hareketler.fieldIndex(QStringLiteral("DOSYANO"))).toString();
}

} // namespace darvo
