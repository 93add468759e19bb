#include "stock/forms/StokHareketSayfasi.h"

#include "stock/forms/HareketRenkleri.h"

#include "core/Session.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "stock/StockTexts.h"
#include "stock/StokDokumleri.h"
#include "core/Lookups.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using namespace stock;

namespace {

QLabel* deger(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

void etiketli(QGridLayout* g, int row, int col, const QString& caption, QWidget* value)
{
    auto* l = new QLabel(caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(l, row, col);
    g->addWidget(value, row, col + 1);
}

QString miktarMetni(const Decimal& d)
{
    return report::formatNumber(d, QStringLiteral(",0.###"));
}

QString tutarMetni(const Decimal& d)
{
    return formatAmount(d, 2);
}

} // namespace

StokHareketSayfasi::StokHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_hareket(db), m_ortalama(db)
{
    setObjectName(QStringLiteral("StokHareketSayfasi"));
    m_hareket.setReadOnly(true);
    m_ortalama.setReadOnly(true);
    m_ortalama.setTable(QStringLiteral("STOK_ORTALAMA_HESAP"));
    m_ortalama.setWhere(QStringLiteral("STOKKODU = :STOKKODU"));
    kur();
    runAction([this] { refreshLookups(); });
    m_kuruluyor = false;
}

StokHareketSayfasi::~StokHareketSayfasi() = default;

void StokHareketSayfasi::kur()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    // The card's figures.
    auto* baslik = new QGroupBox(this);
    auto* bg = new QGridLayout(baslik);
    bg->setContentsMargins(6, 4, 6, 4);
    bg->setVerticalSpacing(2);
    LStokKodu = new QLabel(baslik);
    LStokAdi = new QLabel(baslik);
    LStokAdi->setMinimumWidth(260);
    QFont kalin = LStokAdi->font();
    kalin.setBold(true);
    LStokKodu->setFont(kalin);
    LStokAdi->setFont(kalin);
    LMiktar = deger(baslik);
    LMaliyet = deger(baslik);
    LSatisFiyati = deger(baslik);
    LTopGiren = deger(baslik);
    LTopCikan = deger(baslik);
    LAlisFiyati = deger(baslik);
    LStokDegeri = deger(baslik);
    LKdv = deger(baslik);
    LBirim = deger(baslik);
    etiketli(bg, 0, 0, QStringLiteral("Stok Kodu :"), LStokKodu);
    etiketli(bg, 1, 0, QStringLiteral("Stok Adı :"), LStokAdi);
    etiketli(bg, 0, 2, QStringLiteral("Mevcut Miktar :"), LMiktar);
    etiketli(bg, 1, 2, QStringLiteral("Ortalam Maliyet :"), LMaliyet);
    etiketli(bg, 0, 4, QStringLiteral("Satış Fiyatı :"), LSatisFiyati);
    etiketli(bg, 1, 4, QStringLiteral("En Son Alış Fiyat :"), LAlisFiyati);
    etiketli(bg, 0, 6, QStringLiteral("Devir + Toplam Giriş :"), LTopGiren);
    etiketli(bg, 1, 6, QStringLiteral("Toplam Çıkış :"), LTopCikan);
    etiketli(bg, 0, 8, QStringLiteral("Stok Değeri :"), LStokDegeri);
    bg->addWidget(new QLabel(QStringLiteral("(Son Alış Fiyatına Göre)")), 1, 8, 1, 2, Qt::AlignRight);
    etiketli(bg, 0, 10, QStringLiteral("Kdv :"), LKdv);
    etiketli(bg, 1, 10, QStringLiteral("Birim :"), LBirim);
    bg->setColumnStretch(1, 1);
    v->addWidget(baslik);

    // The filters, in two rows.
    auto* filtre = new QWidget(this);
    auto* fv = new QVBoxLayout(filtre);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(2);
    auto* fh = new QHBoxLayout;
    auto* fh2 = new QHBoxLayout;
    fv->addLayout(fh);
    fv->addLayout(fh2);
    CDevir = new QCheckBox(QStringLiteral("Devir"), filtre);
    CGiris = new QCheckBox(QStringLiteral("Giriş"), filtre);
    CCikis = new QCheckBox(QStringLiteral("Çıkış"), filtre);
    CDepoAktarim = new QCheckBox(QStringLiteral("D.A.Fişi"), filtre);
    CDevir->setChecked(true);
    CGiris->setChecked(true);
    CCikis->setChecked(true);
    for (QCheckBox* c : {CDevir, CGiris, CCikis, CDepoAktarim})
        fh->addWidget(c);
    fh->addSpacing(12);
    CTarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), filtre);
    const StokHareketKriteri varsayilan = StokHareketKriteri::varsayilan(QDate::currentDate());
    TarihBas = new QDateEdit(varsayilan.baslangic, filtre);
    TarihBit = new QDateEdit(varsayilan.bitis, filtre);
    for (QDateEdit* d : {TarihBas, TarihBit}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    fh->addWidget(CTarihSiniri);
    fh->addWidget(TarihBas);
    fh->addWidget(TarihBit);
    fh->addSpacing(12);
    fh->addWidget(new QLabel(QStringLiteral("Depo :"), filtre));
    Depo = new QComboBox(filtre);
    Depo->setMinimumWidth(140);
    fh->addWidget(Depo);
    fh->addWidget(new QLabel(QStringLiteral("S Merkezi :"), filtre));
    SMerkezi = new QComboBox(filtre);
    SMerkezi->setMinimumWidth(140);
    fh->addWidget(SMerkezi);
    fh->addStretch(1);
    fh2->addWidget(new QLabel(QStringLiteral("İade Durum :"), filtre));
    IadeDurum = new QButtonGroup(filtre);
    const QList<QPair<QString, StokHareketKriteri::Iade>> iadeler = {
        {QStringLiteral("Hepsi"), StokHareketKriteri::Iade::Hepsi},
        {QStringLiteral("İade Olmayanlar"), StokHareketKriteri::Iade::Olmayanlar},
        {QStringLiteral("İade Olanlar"), StokHareketKriteri::Iade::Olanlar}};
    for (const auto& [caption, value] : iadeler) {
        auto* b = new QRadioButton(caption, filtre);
        IadeDurum->addButton(b, int(value));
        fh2->addWidget(b);
    }
    IadeDurum->button(int(StokHareketKriteri::Iade::Hepsi))->setChecked(true);
    fh2->addSpacing(12);
    // The caption shows one ampersand.
    auto* partiEtiket = new QLabel(filtre);
    partiEtiket->setTextFormat(Qt::PlainText);
    partiEtiket->setText(QStringLiteral("Parti & Lot :"));
    Parti = new QLineEdit(filtre);
    Parti->setMaxLength(30);
    Parti->setFixedWidth(180);
    fh2->addWidget(partiEtiket);
    fh2->addWidget(Parti);
    fh2->addStretch(1);
    v->addWidget(filtre);

    // The movements.
    Izgara = hareketIzgarasi(this);
    m_model = new DatasetGridModel(&m_hareket, this);
    m_model->setColumns({
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("BELGENO"), QStringLiteral("Belge No")},
        {QStringLiteral("TIPI"), QStringLiteral("İşlem")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Turu")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARI_AD"), QStringLiteral("Cari Ad")},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("FIYAT"), QStringLiteral("Kdvli  B. Fiyat")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P. Birimi")},
        {QStringLiteral("PARAKUR"), QStringLiteral("Kur")},
        {QStringLiteral("GIRIS_TOPLAM"), QStringLiteral("Giriş Toplam")},
        {QStringLiteral("CIKIS_TOPLAM"), QStringLiteral("Çıkış Toplam")},
        {QStringLiteral("KUR_FIYAT"), QStringLiteral("SBF Fiyat")},
        {QStringLiteral("DOVIZ_TUTAR"), QStringLiteral("SBF Tutar"), 2},
        {QStringLiteral("DOVIZ_MALIYETORT"), QStringLiteral("SBF Ort Maliyet")},
        {QStringLiteral("DOVIZ_SONMALIYET"), QStringLiteral("SBF Son Maliyet")},
        {QStringLiteral("TL_FIYAT"), QStringLiteral("TL B. Fiyat")},
        {QStringLiteral("MALIYETORT"), QStringLiteral("TL Ort Maliyet")},
        {QStringLiteral("SONMALIYET"), QStringLiteral("TL Son Maliyet")},
        {QStringLiteral("MALIYETFIFO"), QStringLiteral("TL Fifo Maliyet")},
        {QStringLiteral("DEPOKODU"), QStringLiteral("Depo Adı")},
        {QStringLiteral("IADE"), QStringLiteral("İade")},
        {QStringLiteral("S_MERKEZI"), QStringLiteral("S Merkezi")},
        {QStringLiteral("PARTINO"), QStringLiteral("Parti & Lot")},
    });
    m_model->setDecimalRange(QStringLiteral("MIKTAR"), 0, 2);
    m_model->setDecimalRange(QStringLiteral("FIYAT"), 2, 6);
    m_model->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    for (const char* f : {"KUR_FIYAT", "TL_FIYAT", "DOVIZ_MALIYETORT", "DOVIZ_SONMALIYET", "MALIYETORT", "SONMALIYET",
                          "MALIYETFIFO"})
        m_model->setDecimalRange(QLatin1String(f), 2, 4);
    auto alan = [this](const char* f) { return m_hareket.fieldIndex(QLatin1String(f)); };
    auto metinKolonu = [this](const char* field, std::function<QString(const QVariant&)> text) {
        const int column = m_model->columnOf(QLatin1String(field));
        m_model->setColumnText(column, [this, field, text](int row) {
            const int f = m_hareket.fieldIndex(QLatin1String(field));
            return f < 0 ? QString() : text(m_hareket.valueAt(row, f));
        });
    };
    metinKolonu("TARIH", [](const QVariant& v) { return v.isNull() ? QString() : formatDate(v.toDateTime().date()); });
    metinKolonu("TIPI", [](const QVariant& v) { return v.isNull() ? QString() : tipiText(v.toInt()); });
    metinKolonu("ISLEMTURU", [](const QVariant& v) { return v.isNull() ? QString() : islemTuruText(v.toInt()); });
    metinKolonu("IADE", [](const QVariant& v) {
        return !v.isNull() && v.toInt() == 1 ? QStringLiteral("Iade") : QStringLiteral("Normal");
    });
    auto tutar = [this, alan](int row, bool cikis) {
        const QVariant tipi = m_hareket.valueAt(row, alan("TIPI"));
        if (tipi.isNull() || (tipi.toInt() == TipCikis) != cikis)
            return QString();
        return tutarMetni(Decimal::fromVariant(m_hareket.valueAt(row, alan("MIKTAR")))
                          * Decimal::fromVariant(m_hareket.valueAt(row, alan("FIYAT"))));
    };
    m_model->setColumnText(m_model->columnOf(QStringLiteral("GIRIS_TOPLAM")),
                           [tutar](int row) { return tutar(row, false); });
    m_model->setColumnText(m_model->columnOf(QStringLiteral("CIKIS_TOPLAM")),
                           [tutar](int row) { return tutar(row, true); });
    QList<int> metinler;
    for (const char* f : {"TARIH", "TIPI", "ISLEMTURU", "BIRIM", "PARABIRIMI", "DEPOKODU", "IADE", "S_MERKEZI"})
        metinler << m_model->columnOf(QLatin1String(f));
    auto* renkler = new HareketRenkleri(
        m_hareket, {m_model->columnOf(QStringLiteral("GIRIS_TOPLAM")), m_model->columnOf(QStringLiteral("CIKIS_TOPLAM"))},
        metinler, this);
    renkler->setSourceModel(m_model);
    Izgara->setModel(renkler);
    const int genislik[] = {82, 80, 50, 80, 80, 170, 70, 60, 90, 60, 70, 90, 90, 80, 80, 90, 90, 80, 90, 90, 90, 90, 55, 80, 90};
    for (int c = 0; c < int(std::size(genislik)); ++c)
        Izgara->setColumnWidth(c, genislik[c]);
    Izgara->setColumnHidden(m_model->columnOf(QStringLiteral("MALIYETFIFO")), true);
    if (!Session::instance().Ayarlar.DovizleIslem) {
        for (const char* f : {"PARABIRIMI", "PARAKUR", "KUR_FIYAT"})
            Izgara->setColumnHidden(m_model->columnOf(QLatin1String(f)), true);
    }
    v->addWidget(Izgara, 1);
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        runAction([&] { openRow(i.row()); });
    });

    // Totals, monthly averages and buttons.
    ToplamKutusu = new QGroupBox(QStringLiteral(" Listelenen Kayıt Sayısı : 0 "), this);
    auto* tg = new QGridLayout(ToplamKutusu);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->setVerticalSpacing(1);
    LGirisMik = deger(ToplamKutusu);
    LGirisTl = deger(ToplamKutusu);
    LGirisDoviz = deger(ToplamKutusu);
    LCikisMik = deger(ToplamKutusu);
    LCikisTl = deger(ToplamKutusu);
    LCikisDoviz = deger(ToplamKutusu);
    LTlOrtKar = deger(ToplamKutusu);
    LTlSonKar = deger(ToplamKutusu);
    LSbfOrtKar = deger(ToplamKutusu);
    LSbfSonKar = deger(ToplamKutusu);
    LTlFifoKar = deger(ToplamKutusu);
    LKalan = deger(ToplamKutusu);
    etiketli(tg, 0, 0, QStringLiteral("Giriş Mik. :"), LGirisMik);
    etiketli(tg, 1, 0, QStringLiteral("Giriş Top. Tutar TL :"), LGirisTl);
    etiketli(tg, 2, 0, QStringLiteral("Giriş Top. Tutar Döviz :"), LGirisDoviz);
    etiketli(tg, 0, 2, QStringLiteral("Çıkış Mik. :"), LCikisMik);
    etiketli(tg, 1, 2, QStringLiteral(" Çıkış Top. Tutar  TL :"), LCikisTl);
    etiketli(tg, 2, 2, QStringLiteral(" Çıkış Top. Tutar  Döviz :"), LCikisDoviz);
    etiketli(tg, 0, 4, QStringLiteral("TL. Ortalama Kâr :"), LTlOrtKar);
    etiketli(tg, 1, 4, QStringLiteral("TL. Son Alış Kâr :"), LTlSonKar);
    etiketli(tg, 2, 4, QStringLiteral("Kalan :"), LKalan);
    etiketli(tg, 0, 6, QStringLiteral("SBF. Ortalama Kâr :"), LSbfOrtKar);
    etiketli(tg, 1, 6, QStringLiteral("SBF. Son Alış Kâr :"), LSbfSonKar);
    etiketli(tg, 2, 6, QStringLiteral("TL. FIFO Kâr :"), LTlFifoKar);
    LTlFifoKarBaslik = qobject_cast<QLabel*>(tg->itemAtPosition(2, 6)->widget());
    LTlFifoKar->hide();
    LTlFifoKarBaslik->hide();
    for (int c = 0; c < 8; c += 2)
        tg->setColumnStretch(c, 1);
    v->addWidget(ToplamKutusu);

    auto* alt = new QHBoxLayout;
    OrtalamaIzgara = new QTableView(this);
    OrtalamaIzgara->setObjectName(QStringLiteral("OrtalamaIzgara"));
    OrtalamaIzgara->verticalHeader()->hide();
    OrtalamaIzgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ortalamaModel = new DatasetGridModel(&m_ortalama, this);
    QList<DatasetModel::Column> aylar;
    const char* const adlar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    for (int i = 0; i < 12; ++i)
        aylar.append({QStringLiteral("AY%1").arg(i + 1), QString::fromUtf8(adlar[i])});
    aylar.append({QStringLiteral("YIL"), QStringLiteral("Yıllık Ortalam")});
    m_ortalamaModel->setColumns(aylar);
    for (const auto& c : aylar)
        m_ortalamaModel->setColumnText(m_ortalamaModel->columnOf(c.field), [this, f = c.field](int row) {
            const int i = m_ortalama.fieldIndex(f);
            const QVariant v = i < 0 ? QVariant() : m_ortalama.valueAt(row, i);
            return v.isNull() ? QString() : tutarMetni(Decimal::fromVariant(v));
        });
    OrtalamaIzgara->setModel(m_ortalamaModel);
    OrtalamaIzgara->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    OrtalamaIzgara->setFixedHeight(OrtalamaIzgara->horizontalHeader()->sizeHint().height()
                                   + OrtalamaIzgara->fontMetrics().height() + 12);
    alt->addWidget(OrtalamaIzgara, 1);
    auto* tuslar = new QGridLayout;
    BtnDevir = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), this);
    BtnKarZarar = new QPushButton(QStringLiteral("Stok Kar/Zarar Analiz"), this);
    BtnMaliyet = new QPushButton(QStringLiteral("Maliyet Hesapla"), this);
    BtnAylik = new QPushButton(QStringLiteral("Aylık Satış Adeti  Hesapla"), this);
    tuslar->addWidget(BtnDevir, 0, 0);
    tuslar->addWidget(BtnKarZarar, 0, 1);
    tuslar->addWidget(BtnMaliyet, 1, 0);
    tuslar->addWidget(BtnAylik, 1, 1);
    alt->addLayout(tuslar);
    v->addLayout(alt);

    connect(BtnDevir, &QPushButton::clicked, this, [this] {
        if (!m_kod.isEmpty())
            emit openingBalanceRequested(m_kod);
    });
    connect(BtnKarZarar, &QPushButton::clicked, this, [this] { emit profitAnalysisRequested(m_kod); });
    connect(BtnMaliyet, &QPushButton::clicked, this, [this] { runAction([this] { runCosts(); }); });
    connect(BtnAylik, &QPushButton::clicked, this, [this] { runAction([this] { runMonthlySales(); }); });

    for (QCheckBox* c : {CDevir, CGiris, CCikis, CDepoAktarim, CTarihSiniri})
        connect(c, &QCheckBox::toggled, this, [this] { filtreDegisti(); });
    for (QDateEdit* d : {TarihBas, TarihBit})
        connect(d, &QDateEdit::dateChanged, this, [this] { filtreDegisti(); });
    for (QComboBox* c : {Depo, SMerkezi})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { filtreDegisti(); });
    connect(IadeDurum, &QButtonGroup::idClicked, this, [this] { filtreDegisti(); });
    connect(Parti, &QLineEdit::textChanged, this, [this] { filtreDegisti(); });
}

void StokHareketSayfasi::refreshLookups()
{
    fillFilterLookup(Depo, lookup(m_db, Lookup::Warehouses), QStringLiteral("<Hepsi>"));
    fillFilterLookup(SMerkezi, lookup(m_db, Lookup::Centres), QStringLiteral("<Hepsi>"));
    m_model->setChoices(QStringLiteral("BIRIM"), lookup(m_db, Lookup::Units));
    m_model->setChoices(QStringLiteral("PARABIRIMI"), lookup(m_db, Lookup::Currencies));
    m_model->setChoices(QStringLiteral("DEPOKODU"), lookup(m_db, Lookup::Warehouses));
    m_model->setChoices(QStringLiteral("S_MERKEZI"), lookup(m_db, Lookup::Centres));
}

StokHareketKriteri StokHareketSayfasi::criteria() const
{
    StokHareketKriteri k;
    k.devir = CDevir->isChecked();
    k.giris = CGiris->isChecked();
    k.cikis = CCikis->isChecked();
    k.depoAktarim = CDepoAktarim->isChecked();
    k.tarihSiniri = CTarihSiniri->isChecked();
    k.baslangic = TarihBas->date();
    k.bitis = TarihBit->date();
    k.depo = chosenFilterKey(Depo);
    k.sMerkezi = chosenFilterKey(SMerkezi);
    k.iade = StokHareketKriteri::Iade(IadeDurum->checkedId());
    k.parti = Parti->text().trimmed();
    return k;
}

void StokHareketSayfasi::setStock(const QString& code)
{
    m_kod = code;
    // A new card hides the FIFO profit again until the next cost run.
    LTlFifoKar->hide();
    LTlFifoKarBaslik->hide();
    runAction([this] { yenile(); });
}

void StokHareketSayfasi::filtreDegisti()
{
    if (m_kuruluyor)
        return;
    runAction([this] { yenile(); });
}

void StokHareketSayfasi::yenile()
{
    m_ozet = StokHareketFiltresi::ozet(m_db, m_kod);
    basligiDoldur(m_ozet);

    const StokHareketKriteri k = criteria();
    const SqlKosulu kosul = StokHareketFiltresi::gridKosulu(k);
    m_hareket.close();
    m_hareket.clearParams();
    m_hareket.setSql(StokHareketFiltresi::gridSql(k));
    m_hareket.setParam(QStringLiteral("STOKKODU"), m_kod);
    for (auto it = kosul.degerler.cbegin(); it != kosul.degerler.cend(); ++it)
        m_hareket.setParam(it.key(), it.value());
    m_hareket.open();

    m_toplamlar = StokHareketFiltresi::toplamlar(m_db, m_kod, k);
    toplamlariGoster();

    m_ortalama.close();
    m_ortalama.setParam(QStringLiteral("STOKKODU"), m_kod);
    m_ortalama.open();
}

void StokHareketSayfasi::basligiDoldur(const StokOzeti& o)
{
    LStokKodu->setText(o.kod);
    LStokAdi->setText(o.ad);
    LMiktar->setText(miktarMetni(o.miktar));
    LMaliyet->setText(tutarMetni(o.maliyetOrt));
    LSatisFiyati->setText(tutarMetni(o.satisFiyati1));
    LTopGiren->setText(miktarMetni(o.topGiren));
    LTopCikan->setText(miktarMetni(o.topCikan));
    LAlisFiyati->setText(tutarMetni(o.alisFiyati));
    LStokDegeri->setText(tutarMetni(o.stokDegeri()));
    LKdv->setText(o.var ? QStringLiteral("% ") + report::formatNumber(o.kdvOrani, QStringLiteral("0.##")) : QString());
    LBirim->setText(o.birimAdi);
}

void StokHareketSayfasi::toplamlariGoster()
{
    const StokHareketToplamlari& t = m_toplamlar;
    const QString pb = m_ozet.paraBirimiAdi.isEmpty() ? QString() : QStringLiteral(" ") + m_ozet.paraBirimiAdi;
    LGirisMik->setText(miktarMetni(t.girisMiktar));
    LGirisTl->setText(tutarMetni(t.girisTl));
    LGirisDoviz->setText(tutarMetni(t.girisDoviz) + pb);
    LCikisMik->setText(miktarMetni(t.cikisMiktar));
    LCikisTl->setText(tutarMetni(t.cikisTl));
    LCikisDoviz->setText(tutarMetni(t.cikisDoviz) + pb);
    LTlOrtKar->setText(tutarMetni(t.tlOrtalamaKar));
    LTlSonKar->setText(tutarMetni(t.tlSonAlisKar));
    LSbfOrtKar->setText(tutarMetni(t.sbfOrtalamaKar));
    LSbfSonKar->setText(tutarMetni(t.sbfSonAlisKar));
    LTlFifoKar->setText(tutarMetni(t.tlFifoKar));
    LKalan->setText(miktarMetni(t.kalan()));
    ToplamKutusu->setTitle(QStringLiteral(" Listelenen Kayıt Sayısı : %1 ").arg(m_hareket.recordCount()));
}

void StokHareketSayfasi::openRow(int row)
{
    if (row < 0 || row >= m_hareket.recordCount())
        return;
    auto v = [&](const char* f) { return m_hareket.valueAt(row, m_hareket.fieldIndex(QLatin1String(f))); };
    const auto acma = StokHareketFiltresi::belgeAcma(m_db, v("ISLEMTURU"), v("TIPI"), v("BELGENO").toString(),
                                                     v("LINEINDEX").toLongLong(), m_kod);
    if (acma)
        emit openDocument(acma->formSinifi, acma->anahtar, acma->stokKodu);
}

void StokHareketSayfasi::runCosts()
{
    if (m_kod.isEmpty() || !evetHayir(QStringLiteral("Maliyet Hesaplanacak. Devam Edilsinmi?")))
        return;
    StokHareketFiltresi::maliyetHesapla(m_db, m_kod);
    emit stockChanged();
    yenile();
    UyariEkrani(0, QStringLiteral("Bilgi"), QStringLiteral("Stok Maliyet Hesabı Tamamlandı"), QStringLiteral("Tamam"));
    LTlFifoKar->show();
    LTlFifoKarBaslik->show();
}

void StokHareketSayfasi::runMonthlySales()
{
    if (m_kod.isEmpty())
        return;
    StokHareketFiltresi::aylikSatisHesapla(m_db, m_kod);
    m_ortalama.refresh();
    UyariEkrani(0, QStringLiteral("Bilgi"), QStringLiteral("Stok Ortakama Satış Hesabı Tamamlandı"),
                QStringLiteral("Tamam"));
}

report::Report StokHareketSayfasi::printOut() const
{
    return stokHareketDokumu(report::FirmaBasligi::oku(m_db), m_ozet, report::TableSource::fromDataset(m_hareket),
                             m_toplamlar);
}

void StokHareketSayfasi::print()
{
    runAction([this] {
        if (m_kod.isEmpty())
            return;
        Yazdir(printOut(), this);
    });
}

} // namespace darvo
