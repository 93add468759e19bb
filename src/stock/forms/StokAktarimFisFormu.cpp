#include "stock/forms/StokAktarimFisFormu.h"

#include "core/Lookups.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "stock/StokAktarimListesi.h"
#include "stock/StokSecimleri.h"
#include "stock/forms/StokFisYazdir.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

bool aktarimMi(StokFisTuru tur)
{
    return tur == StokFisTuru::DepoAktarim;
}

QString baslikSatiri(StokFisTuru tur)
{
    return aktarimMi(tur) ? QStringLiteral("  Depo Aktarım Fişi") : stokFisTanim(tur).baslik;
}

} // namespace

StokAktarimFisFormu::StokAktarimFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent)
    : DocumentForm(std::make_unique<Document>(Connection::main(), stokFisiTanimi(tur)), parent),
      m_tur(tur),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
    m_satirlar = std::make_unique<stock::StokAktarimSatirlari>(Connection::main(), tur, document().header(),
                                                               document().lines(), port());
    setFinder(std::move(bulucu));
    kur();
}

StokAktarimFisFormu::~StokAktarimFisFormu() = default;

void StokAktarimFisFormu::kur()
{
    const bool aktarim = aktarimMi(m_tur);
    const QSqlDatabase db = Connection::main();
    setWindowTitle(stokFisTanim(m_tur).baslik);
    Document& b = document();
    if (aktarim) {
        // A new transfer leaves the main warehouse until the user picks one;
        // a user bound to his own warehouse leaves that one.
        const Choices kaynaklar =
            stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Secim);
        const int kaynak = kaynaklar.size() == 1 ? kaynaklar.first().first.toInt() : 0;
        b.newSlipDefaults = [kaynak](Dataset& h) {
            if (h.isNull(QStringLiteral("BASLANGICDEPO")))
                h.setValue(QStringLiteral("BASLANGICDEPO"), kaynak);
        };
    }

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* baslik = new QLabel(baslikSatiri(m_tur), body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    baslik->setFont(f);
    kok->addWidget(baslik);

    auto* kutu = new QGroupBox(aktarim ? QString() : QStringLiteral("Stok Fisi Bilgiler"), body());
    auto* g = new QGridLayout(kutu);
    auto* seri = new QLineEdit(kutu);
    seri->setMaxLength(2);
    seri->setFixedWidth(40);
    auto* numara = new QLineEdit(kutu);
    numara->setObjectName(QStringLiteral("numara"));
    auto* tarih = new QDateEdit(kutu);
    tarih->setCalendarPopup(true);
    auto* aciklama = new QLineEdit(kutu);
    aciklama->setObjectName(QStringLiteral("aciklama"));
    aciklama->setMaxLength(aktarim ? 45 : 40);
    auto* merkez = new QComboBox(kutu);
    merkez->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    fillLookup(merkez, lookup(db, Lookup::CentresWithNone));
    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(seri);
    noSatiri->addWidget(numara, 1);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(seri, QStringLiteral("FISSOL"));
    alanlar.bind(numara, QStringLiteral("FISSAG"));
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(merkez, QStringLiteral("S_MERKEZI"));
    bindNumberEdit(numara);

    m_toplam = new QLabel(body());
    m_toplam->setObjectName(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    m_satirSayisi = new QLabel(body());

    QList<QWidget*> sira{seri, numara, tarih};
    if (aktarim) {
        auto* basDepo = new QComboBox(kutu);
        basDepo->setObjectName(QStringLiteral("baslangicDepo"));
        auto* hedefDepo = new QComboBox(kutu);
        hedefDepo->setObjectName(QStringLiteral("hedefDepo"));
        // A user bound to his own warehouse chooses only that one.
        const Choices depolar =
            stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Secim);
        fillLookup(basDepo, depolar);
        Choices hedefler{{QVariant(), QString()}};
        hedefler += depolar;
        fillLookup(hedefDepo, hedefler);
        alanlar.bind(basDepo, QStringLiteral("BASLANGICDEPO"));
        alanlar.bind(hedefDepo, QStringLiteral("HEDEFDEPO"));
        // Who hands the goods over and who takes them: active employees.
        Choices personeller{{QVariant(), QString()}};
        personeller += lookup(db, Lookup::ActivePersonnel);
        auto* teslimEden = new QComboBox(kutu);
        teslimEden->setObjectName(QStringLiteral("teslimEden"));
        auto* teslimAlan = new QComboBox(kutu);
        teslimAlan->setObjectName(QStringLiteral("teslimAlan"));
        fillLookup(teslimEden, personeller);
        fillLookup(teslimAlan, personeller);
        alanlar.bind(teslimEden, QStringLiteral("TESLIM_EDEN"));
        alanlar.bind(teslimAlan, QStringLiteral("TESLIM_ALAN"));
        g->addWidget(new QLabel(QStringLiteral("Fiş No :"), kutu), 0, 0);
        g->addLayout(noSatiri, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Tarih :"), kutu), 0, 2);
        g->addWidget(tarih, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Açıklama :"), kutu), 1, 0);
        g->addWidget(aciklama, 1, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Başlangıç Depo :"), kutu), 2, 0);
        g->addWidget(basDepo, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Hedef Depo :"), kutu), 2, 2);
        g->addWidget(hedefDepo, 2, 3);
        g->addWidget(new QLabel(QStringLiteral("Teslim Eden :"), kutu), 3, 0);
        g->addWidget(teslimEden, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Teslim Alan :"), kutu), 3, 2);
        g->addWidget(teslimAlan, 3, 3);
        g->addWidget(new QLabel(QStringLiteral("S Merkezi :"), kutu), 4, 0);
        g->addWidget(merkez, 4, 1);
        g->addWidget(new QLabel(QStringLiteral("Toplam Tutar :"), kutu), 4, 2);
        g->addWidget(m_toplam, 4, 3);
        sira << aciklama << basDepo << hedefDepo << teslimEden << teslimAlan << merkez;
        // The warehouse, personnel and centre lists drop down when entered.
        for (QComboBox* liste : {basDepo, hedefDepo, teslimEden, teslimAlan, merkez})
            dropDownWhenEntered(liste);
        setNewSlipField(QStringLiteral("FISSAG"));
    } else {
        // Typed freely: the dispatch notes' special codes are not part of
        // the firm database yet.
        auto* ozelKod = new QLineEdit(kutu);
        ozelKod->setMaxLength(15);
        alanlar.bind(ozelKod, QStringLiteral("OZELKOD"));
        g->addWidget(new QLabel(QStringLiteral("Fis No"), kutu), 0, 0);
        g->addLayout(noSatiri, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Tarih"), kutu), 1, 0);
        g->addWidget(tarih, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("S Merkezi"), kutu), 2, 0);
        g->addWidget(merkez, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Özel Kod"), kutu), 0, 2);
        g->addWidget(ozelKod, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Fis Notu"), kutu), 1, 2);
        g->addWidget(aciklama, 1, 3);
        sira << merkez << ozelKod << aciklama;
        // The centre opens its list when entered.
        dropDownWhenEntered(merkez);
        if (m_tur == StokFisTuru::Sair) {
            m_kdvEkle = new QCheckBox(QStringLiteral("Fiyatlara KDV Ekle"), kutu);
            g->addWidget(m_kdvEkle, 2, 3);
            connect(m_kdvEkle, &QCheckBox::toggled, this, [this](bool on) { m_satirlar->setKdvEkle(on); });
        }
        setNewSlipField(QStringLiteral("FISSAG"));
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    kok->addWidget(kutu);
    for (int i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira[i - 1], sira[i]);
    QWidget::setTabOrder(sira.last(), grid());

    // Columns; the stock name and the net amount are shown, not stored.
    const QString aciklamaBasligi =
        m_tur == StokFisTuru::Sair ? QStringLiteral("Aciklama") : QStringLiteral("Açıklama");
    QList<DatasetModel::Column> sutunlar;
    if (aktarim) {
        sutunlar = {{QStringLiteral("HEDEFDEPO"), QStringLiteral("Hedef Depo"), -1},
                    {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 4},
                    {QStringLiteral("#NET"), QStringLiteral("Net Tutar"), -1}};
    } else {
        sutunlar = {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), aciklamaBasligi, -1},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                    {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Genel Toplam"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 4},
                    {QStringLiteral("#NET"), QStringLiteral("Net Tutar"), -1}};
    }
    setLineColumns(sutunlar, {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR")});
    const int adSutunu = aktarim ? 2 : 1;
    linesModel()->setColumnText(adSutunu, [this](int row) {
        Dataset& l = document().lines();
        QString ad;
        runAction([&] { ad = m_stokAdlari.name(l.valueAt(row, l.fieldIndex(QStringLiteral("STOKKODU"))).toString()); });
        return ad;
    });
    linesModel()->setColumnText(int(sutunlar.size()) - 1, [this](int row) {
        Dataset& l = document().lines();
        const Decimal tutar = Decimal::fromVariant(
            l.valueAt(row, l.fieldIndex(aktarimMi(m_tur) ? QStringLiteral("TUTAR") : QStringLiteral("FIYAT"))));
        const QVariant kur = l.valueAt(row, l.fieldIndex(QStringLiteral("PARAKUR")));
        return formatAmount(kur.isNull() ? tutar : (tutar * Decimal::fromVariant(kur)).round(2));
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("BIRIM"), lookup(db, Lookup::Units));
    // A line's warehouse is one the user sees; a transfer line's target
    // may be any, the transfer being the way stock leaves his own.
    new ChoiceCells(grid(), linesModel(), aktarim ? QStringLiteral("HEDEFDEPO") : QStringLiteral("DEPONO"),
                    aktarim ? lookup(db, Lookup::Warehouses)
                            : stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Liste));
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), lookup(db, Lookup::Currencies));
    grid()->horizontalHeader()->setSectionResizeMode(aktarim ? 3 : 2, QHeaderView::Stretch);
    grid()->setColumnWidth(adSutunu - 1 + (aktarim ? 1 : 0), 100);
    grid()->setColumnWidth(adSutunu, 180);
    kok->addWidget(grid(), 1);

    auto* alt = new QHBoxLayout;
    if (!aktarim) {
        // A barcode read into the box becomes a saved line.
        m_barkod = new QLineEdit(body());
        m_barkod->setObjectName(QStringLiteral("barkod"));
        m_barkod->setMaxLength(30);
        auto* etiket = new QLabel(QStringLiteral("Hızlı  Stok Girşi  "), body());
        etiket->setBuddy(m_barkod);
        alt->addWidget(etiket);
        alt->addWidget(m_barkod, 1);
        // After the lines, not between the header and them.
        QWidget::setTabOrder(grid(), m_barkod);
    }
    alt->addWidget(m_satirSayisi);
    alt->addStretch(1);
    if (!aktarim) {
        alt->addWidget(new QLabel(QStringLiteral("Genel Toplam :"), body()));
        alt->addWidget(m_toplam);
    }
    kok->addLayout(alt);

    setBarCaptions(aktarim ? QStringLiteral("Depo Fiş") : QStringLiteral("Stok Fişi"),
                   aktarim ? QStringLiteral("Fis Hareket") : QStringLiteral("Stok Fis Hareket"));
    nav()->setDataSourceCaption(aktarim ? QStringLiteral("Depo Fiş") : QStringLiteral("Stok Fişi"));
    if (aktarim)
        nav()->setButtonVisible(TDBLabel::Bul, false);
    if (aktarim)
        setPrint([this] { stock::stokFisiYazdir(document(), m_tur, this); });

    for (Dataset* d : {&b.header(), &b.lines()}) {
        connect(d, &Dataset::currentChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowsReset, this, [this] { baslikGoster(); });
        connect(d, &Dataset::stateChanged, this, [this] { baslikGoster(); });
    }
    baslikGoster();
}

void StokAktarimFisFormu::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const QString alan = document().spec().totalField;
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        m_toplam->setText(var && !h.isNull(alan) ? formatAmount(h.decimal(alan)) : QString());
        const int satir = document().lines().isActive() ? document().lines().recordCount() : 0;
        m_satirSayisi->setText((aktarimMi(m_tur) ? QStringLiteral("Satır Sayısı: ")
                                                 : QStringLiteral("Listelene Kayıt Sayısı : ")) +
                               QString::number(satir));
    });
}

bool StokAktarimFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_barkod && QApplication::focusWidget() == m_barkod && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        barkodGir();
        return true;
    }
    // Alt+Down in the grid picks the current line's stock again.
    if (key != Qt::Key_Down || modifiers != Qt::AltModifier || QApplication::focusWidget() != grid())
        return false;
    Dataset& l = document().lines();
    if (!l.isActive() || (l.isEmpty() && !l.isEditing()))
        return true;
    runAction([this] {
        if (m_satirlar->stokSec()) {
            m_stokAdlari.forget();
            moveToLineField(QStringLiteral("ACIKLAMA"));
        }
    });
    return true;
}

void StokAktarimFisFormu::barkodGir()
{
    const QString barkod = m_barkod->text().trimmed();
    if (barkod.isEmpty())
        return;
    bool eklendi = false;
    runAction([&] {
        eklendi = m_satirlar->barkodGiris(barkod);
        m_stokAdlari.forget();
    });
    if (!eklendi)
        QApplication::beep();
    m_barkod->clear();
    m_barkod->setFocus();
}

void StokAktarimFisFormu::lineStarted()
{
    if (stock::StokTopluGiris::calisiyor() || m_satirlar->satirDolduruluyor())
        return;
    if (!m_satirlar->stokSec())
        return;
    m_stokAdlari.forget();
    if (document().lines().isEditing())
        moveToLineField(aktarimMi(m_tur) ? QStringLiteral("MIKTAR") : QStringLiteral("ACIKLAMA"));
}

} // namespace darvo
