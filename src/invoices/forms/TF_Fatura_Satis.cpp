#include "invoices/forms/TF_Fatura_Satis.h"

#include "invoices/forms/FaturaYazdir.h"

#include "invoices/forms/TF_Fatura_Aciklama.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "stock/StokSecimleri.h"
#include "ui/AmountCells.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HesapMakinesi.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

QLabel* toplamKutusu(QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setMinimumWidth(100);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

TF_Fatura_Satis::TF_Fatura_Satis(QWidget* parent)
    : DocumentForm(invoices::SatisFaturasi::belgeOlustur(Connection::main()), parent),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD")),
      m_gelirAdlari(Connection::main(), QStringLiteral("GELIR_BASLIK"), QStringLiteral("GELIRKODU"),
                    QStringLiteral("GELIRAD"))
{
    m_fatura = std::make_unique<invoices::SatisFaturasi>(document(), port());
    m_fatura->stokSatirlari().satirAlaninaGit = [this](const QString& alan) { moveToLineField(alan); };
    m_fatura->hizmetAlaninaGit = [this](const QString& alan) {
        const int sutun = secondLinesModel()->columnOf(alan);
        Dataset& h = document().secondLines();
        if (sutun >= 0 && h.isActive())
            secondGrid()->setCurrentIndex(secondLinesModel()->index(h.recNo(), sutun));
    };
    kur();
}

TF_Fatura_Satis::~TF_Fatura_Satis() = default;

void TF_Fatura_Satis::kur()
{
    setWindowTitle(QStringLiteral("Satış Faturası"));
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kurBaslik(kok);

    m_sayfalar = new QTabWidget(body());
    kurSatirlar();
    kurHizmetler();
    kok->addWidget(m_sayfalar, 1);
    kurToplamlar(kok);

    setBarCaptions(QStringLiteral("Fatura"), QStringLiteral("Fatura Kalem"), QStringLiteral("Masraf Kelemi"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);
    yazdirici = [this](qint64 indexNo) { return invoices::faturaYazdir(Connection::main(), indexNo, port(), this); };
    setPrint([this] { yazdir(); });
    setNewSlipField(QStringLiteral("CARIKOD"));
    m_sayfalar->setCurrentIndex(Session::instance().Ayarlar.FaturadaHizmetOdaklan ? 1 : 0);

    Document& b = document();
    for (Dataset* d : {&b.header(), &b.lines(), &b.secondLines()}) {
        connect(d, &Dataset::currentChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowsReset, this, [this] { baslikGoster(); });
        connect(d, &Dataset::stateChanged, this, [this] { baslikGoster(); });
    }
    connect(&b.lines(), &Dataset::rowInserted, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowRemoved, this, [this] { baslikGoster(); });
    // Showing one page drops a line being entered on the other.
    connect(m_sayfalar, &QTabWidget::currentChanged, this, [this](int sayfa) {
        runAction([this, sayfa] {
            Dataset& diger = sayfa == 0 ? document().secondLines() : document().lines();
            if (diger.isEditing())
                diger.cancel();
        });
    });
    baslikGoster();
}

void TF_Fatura_Satis::kurBaslik(QVBoxLayout* kok)
{
    const QSqlDatabase db = Connection::main();
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    // ---- the customer ----
    auto* cariKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), body());
    auto* c = new QGridLayout(cariKutusu);
    m_cariKodu = new QLineEdit(cariKutusu);
    m_cariKodu->setObjectName(QStringLiteral("cariKodu"));
    m_cariKodu->setMaxLength(17);
    m_cariAdi = new QLineEdit(cariKutusu);
    m_cariAdi->setReadOnly(true);
    m_cariAdi->setFocusPolicy(Qt::NoFocus);
    m_adres = new QLabel(cariKutusu);
    m_adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_adres->setWordWrap(true);
    m_cariBakiye = toplamKutusu(cariKutusu);
    c->addWidget(new QLabel(QStringLiteral("Cari Kodu"), cariKutusu), 0, 0);
    c->addWidget(m_cariKodu, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), cariKutusu), 1, 0);
    c->addWidget(m_cariAdi, 1, 1);
    c->addWidget(m_adres, 2, 0, 1, 2);
    c->addWidget(new QLabel(QStringLiteral("Bakiye"), cariKutusu), 3, 0);
    c->addWidget(m_cariBakiye, 3, 1);
    c->setColumnStretch(1, 1);
    c->setRowStretch(2, 1);
    ust->addWidget(cariKutusu, 2);

    // ---- the invoice ----
    auto* fatKutusu = new QGroupBox(QStringLiteral("Fatura Bilgileri"), body());
    auto* g = new QGridLayout(fatKutusu);
    m_seri = new QLineEdit(fatKutusu);
    m_seri->setObjectName(QStringLiteral("seri"));
    m_seri->setMaxLength(10);
    m_seri->setFixedWidth(60);
    m_numara = new QLineEdit(fatKutusu);
    m_numara->setObjectName(QStringLiteral("numara"));
    m_gonderim = new QComboBox(fatKutusu);
    m_gonderim->setObjectName(QStringLiteral("gonderimSekli"));
    fillLookup(m_gonderim, db, QStringLiteral("SELECT INDEXNO, GONDERIM_SEKLI FROM FATURA_GONDERIM_SEKLI ORDER BY INDEXNO"));
    // The electronic methods are chosen only when invoices go through "Edm".
    m_gonderim->setEnabled(m_fatura->eFatura().edm());
    auto* tarih = new QDateEdit(fatKutusu);
    tarih->setCalendarPopup(true);
    auto* saat = new QLineEdit(fatKutusu);
    saat->setInputMask(QStringLiteral("90:00;_"));
    saat->setFixedWidth(50);
    auto* odeme = new QDateEdit(fatKutusu);
    odeme->setObjectName(QStringLiteral("odemeTarihi"));
    odeme->setCalendarPopup(true);
    odeme->installEventFilter(this);
    m_teslimAlan = new QLineEdit(fatKutusu);
    m_teslimAlan->setMaxLength(40);
    m_teslimAlan->installEventFilter(this);
    auto* ozelKod = new QComboBox(fatKutusu);
    ozelKod->setEditable(false);
    fillLookup(ozelKod, db, QStringLiteral("SELECT OZELKOD, OZELKOD FROM FATURA_OZELKOD ORDER BY 1"));
    ozelKod->insertItem(0, QString(), QVariant());
    auto* aciklama = new QLineEdit(fatKutusu);
    aciklama->setMaxLength(250);
    auto* notKutusu = new QLineEdit(fatKutusu);
    notKutusu->setReadOnly(true);
    notKutusu->setFocusPolicy(Qt::NoFocus);
    auto* notDugmesi = new QPushButton(QStringLiteral("..."), fatKutusu);
    notDugmesi->setFixedWidth(28);
    notDugmesi->setFocusPolicy(Qt::NoFocus);
    connect(notDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { notDuzenle(); }); });
    auto* kapali = new QCheckBox(QStringLiteral("&Kapalı"), fatKutusu);
    // A cash sale names its cash account, which comes with the cash accounts.
    kapali->setEnabled(Pickers::isRegistered<CashBoxPicker>());
    auto* kdvDahil = new QCheckBox(QStringLiteral("KDV &Dahil"), fatKutusu);
    auto* iade = new QCheckBox(QStringLiteral("İ&ade"), fatKutusu);
    auto* stopaj = new QLineEdit(fatKutusu);
    stopaj->setFixedWidth(60);
    auto* merkez = new QComboBox(fatKutusu);
    Choices merkezler{{QVariant(), QStringLiteral("<Seçimsiz>")}};
    merkezler += activeCentreChoices(db);
    fillLookup(merkez, merkezler);

    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(m_seri);
    noSatiri->addWidget(m_numara, 1);
    auto* tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(tarih, 1);
    tarihSatiri->addWidget(saat);
    auto* notSatiri = new QHBoxLayout;
    notSatiri->addWidget(notKutusu, 1);
    notSatiri->addWidget(notDugmesi);
    auto* kutular = new QHBoxLayout;
    kutular->addWidget(kapali);
    kutular->addWidget(kdvDahil);
    kutular->addWidget(iade);
    kutular->addStretch(1);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Gönderim Şekli"), fatKutusu), r, 0);
    g->addWidget(m_gonderim, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Fatura No"), fatKutusu), r, 2);
    g->addLayout(noSatiri, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Tarih / Saat"), fatKutusu), r, 0);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Ödeme Tarihi"), fatKutusu), r, 2);
    g->addWidget(odeme, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Teslim Alan"), fatKutusu), r, 0);
    g->addWidget(m_teslimAlan, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod"), fatKutusu), r, 2);
    g->addWidget(ozelKod, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Açıklama"), fatKutusu), r, 0);
    g->addWidget(aciklama, r, 1, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Fatura Notu :"), fatKutusu), r, 0);
    g->addLayout(notSatiri, r, 1, 1, 3);
    ++r;
    g->addLayout(kutular, r, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Stopaj %"), fatKutusu), r, 2);
    auto* stopajSatiri = new QHBoxLayout;
    stopajSatiri->addWidget(stopaj);
    stopajSatiri->addWidget(new QLabel(QStringLiteral("S. Merkezi"), fatKutusu));
    stopajSatiri->addWidget(merkez, 1);
    g->addLayout(stopajSatiri, r++, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ust->addWidget(fatKutusu, 3);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_cariKodu, QStringLiteral("CARIKOD"));
    alanlar.bind(m_seri, QStringLiteral("FATNOSOL"));
    alanlar.bind(m_numara, QStringLiteral("FATNOSAG"));
    alanlar.bind(m_gonderim, QStringLiteral("GONDERIM_SEKLI"));
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(saat, QStringLiteral("SAAT"));
    alanlar.bind(odeme, QStringLiteral("ODEMETARIHI"));
    alanlar.bind(m_teslimAlan, QStringLiteral("TESLIMALAN"));
    alanlar.bind(ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(notKutusu, QStringLiteral("FATURANOTU"));
    alanlar.bind(kapali, QStringLiteral("ACIKKAPALI"));
    alanlar.bind(kdvDahil, QStringLiteral("KDVDAHIL"));
    alanlar.bind(iade, QStringLiteral("IADE"));
    alanlar.bind(stopaj, QStringLiteral("STOPAJ_ORAN"));
    alanlar.bind(merkez, QStringLiteral("S_MERKEZI"));
    // The customer of a saved invoice does not change.
    alanlar.setInsertOnly({QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), QStringLiteral("CARIKOD")});
    bindNumberEdit(m_numara);
    m_numara->installEventFilter(this);
    m_seri->installEventFilter(this);
    connect(m_seri, &QLineEdit::textEdited, this, [this] { runAction([this] { m_fatura->seriYazildi(); }); });
    connect(m_gonderim, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        runAction([this, i] { m_fatura->gonderimSekliSecildi(m_gonderim->itemData(i).toInt()); });
    });

    QWidget::setTabOrder(m_cariKodu, m_gonderim);
    QWidget::setTabOrder(m_gonderim, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, tarih);
    QWidget::setTabOrder(tarih, saat);
    QWidget::setTabOrder(saat, odeme);
    QWidget::setTabOrder(odeme, m_teslimAlan);
}

void TF_Fatura_Satis::kurSatirlar()
{
    const QSqlDatabase db = Connection::main();
    auto* sayfa = new QWidget(m_sayfalar);
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    grid()->setParent(sayfa);
    v->addWidget(grid(), 1);

    setLineColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("KDV"), QStringLiteral("KDV %"), 0},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), -1},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1},
                    {QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1},
                    {QStringLiteral("NETFIYAT"), QStringLiteral("İsk. Birim Fiyatı"), -1},
                    {QStringLiteral("#ISKNET"), QStringLiteral("İskontolu Tutar"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birim"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("#TLBF"), QStringLiteral("TL Br Fiyat"), -1},
                    {QStringLiteral("KDVMATRAHI"), QStringLiteral("TL Fiyat Tutar"), 2},
                    {QStringLiteral("KDVTUTARI"), QStringLiteral("Kdv Tutarı"), 2},
                    {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Net Kdvli Tutar"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                    {QStringLiteral("KAR"), QStringLiteral("Kâr/Zarar "), -1}},
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2")},
                   7);
    DatasetGridModel* m = linesModel();
    m->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("TUTAR"), QStringLiteral("NETFIYAT"),
                          QStringLiteral("KDVMATRAHI"), QStringLiteral("KDVTUTARI"), QStringLiteral("TOPLAMFIYAT")});
    m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 6);
    m->setDecimalRange(QStringLiteral("FIYAT"), 2, 8);
    m->setDecimalRange(QStringLiteral("NETFIYAT"), 2, 7);
    m->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    m->setDecimalRange(QStringLiteral("ISK1"), 0, 2);
    m->setDecimalRange(QStringLiteral("ISK2"), 0, 2);
    Dataset& l = document().lines();
    m->setColumnText(1, [this, &l](int row) {
        QString ad;
        runAction([&] { ad = m_stokAdlari.name(l.valueAt(row, l.fieldIndex(QStringLiteral("STOKKODU"))).toString()); });
        return ad;
    });
    const auto deger = [&l](int row, const char* alan) {
        return Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QString::fromLatin1(alan))));
    };
    m->setColumnText(11, [deger](int row) {
        return formatAmount((deger(row, "NETFIYAT") * deger(row, "MIKTAR")).round(2));
    });
    m->setColumnText(14, [deger](int row) {
        return DatasetGridModel::formatRange((deger(row, "NETFIYAT") * deger(row, "PARAKUR")).round(5), 2, 5);
    });
    new ChoiceCells(grid(), m, QStringLiteral("BIRIM"), stock::birimSecimleri(db));
    new ChoiceCells(grid(), m, QStringLiteral("PARABIRIMI"), currencyChoices(db));
    new ChoiceCells(grid(), m, QStringLiteral("DEPONO"), stock::depoSecimleri(db));
    new ChoiceCells(grid(), m, QStringLiteral("KAR"), Choices{{0, QStringLiteral("Hayır")}, {1, QStringLiteral("Evet")}});
    const int genislikler[] = {95, 170, 110, 45, 70, 60, 90, 85, 55, 55, 105, 100, 60, 70, 85, 95, 85, 100, 80, 60};
    for (int i = 0; i < 20; ++i)
        grid()->setColumnWidth(i, genislikler[i]);
    // The foreign-currency columns show for a firm that works in them, the
    // description for one that writes descriptions on stock documents.
    const auto& ayar = Session::instance().Ayarlar;
    for (int i : {12, 13, 14, 15})
        grid()->setColumnHidden(i, !ayar.DovizleIslem);
    grid()->setColumnHidden(2, !ayar.StokAciklama);

    auto* altSatir = new QHBoxLayout;
    m_barkod = new QLineEdit(sayfa);
    m_barkod->setObjectName(QStringLiteral("barkod"));
    m_barkod->setMaxLength(30);
    auto* etiket = new QLabel(QStringLiteral("&Barkot  Stok Girşi  "), sayfa);
    etiket->setBuddy(m_barkod);
    m_fiyatSor = new QCheckBox(QStringLiteral("&Fiyatı Bana Sor "), sayfa);
    m_fiyatSor->setObjectName(QStringLiteral("fiyatSor"));
    // The box keeps its state between sessions, per workstation.
    const QString anahtar = QString::fromLatin1(Settings::ProgramKey) + QStringLiteral("\\TF_Fatura_Satis");
    m_fiyatSor->setChecked(Settings().regReadString(anahtar, QStringLiteral("FiyatBanaSor")) == QLatin1String("1"));
    connect(m_fiyatSor, &QCheckBox::toggled, this, [anahtar](bool secili) {
        Settings().regWriteString(anahtar, QStringLiteral("FiyatBanaSor"), secili ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_satirSayisi = new QLabel(sayfa);
    auto* paket = new QPushButton(QStringLiteral("Paket Ekle "), sayfa);
    paket->setObjectName(QStringLiteral("paketEkle"));
    paket->setFocusPolicy(Qt::NoFocus);
    connect(paket, &QPushButton::clicked, this, [this] { runAction([this] { m_fatura->paketSecVeEkle(); }); });
    altSatir->addWidget(paket);
    altSatir->addSpacing(12);
    altSatir->addWidget(etiket);
    altSatir->addWidget(m_barkod, 1);
    altSatir->addWidget(m_fiyatSor);
    altSatir->addSpacing(20);
    altSatir->addWidget(m_satirSayisi);
    altSatir->addStretch(2);
    v->addLayout(altSatir);
    m_sayfalar->addTab(sayfa, QStringLiteral("&Stok Kalem Bilgileri"));
    m_barkod->installEventFilter(this);
}

void TF_Fatura_Satis::kurHizmetler()
{
    auto* sayfa = new QWidget(m_sayfalar);
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    QTableView* g = secondGrid();
    g->setParent(sayfa);
    v->addWidget(g, 1);
    DatasetGridModel* m = secondLinesModel();
    m->setColumns({{QStringLiteral("#AD"), QStringLiteral("Servis / Hizmet Adı"), -1},
                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                   {QStringLiteral("KDVMATRAHI"), QStringLiteral("KDV Matrahı"), 2},
                   {QStringLiteral("KDV"), QStringLiteral("KDV %"), 0},
                   {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Toplam Fiyat"), 2}});
    m->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("TOPLAMFIYAT")});
    new AmountCells(g, m, {QStringLiteral("KDVMATRAHI")});
    Dataset& h = document().secondLines();
    m->setColumnText(0, [this, &h](int row) {
        QString ad;
        runAction([&] {
            ad = m_gelirAdlari.name(h.valueAt(row, h.fieldIndex(QStringLiteral("MASRAFKODU"))).toString());
        });
        return ad;
    });
    g->setColumnWidth(0, 260);
    g->setColumnWidth(1, 300);
    g->setColumnWidth(2, 120);
    g->setColumnWidth(3, 60);
    g->setColumnWidth(4, 120);
    m_sayfalar->addTab(sayfa, QStringLiteral("Servis &Hizmet"));
}

void TF_Fatura_Satis::kurToplamlar(QVBoxLayout* kok)
{
    auto* alt = new QGridLayout;
    const QString basliklar[8] = {QStringLiteral("Ara Toplam"),   QStringLiteral("Kalem İskontosu"),
                                  QStringLiteral("Alt İskonto"),  QStringLiteral("KDV Matrahı"),
                                  QStringLiteral("KDV Tutarı"),   QStringLiteral("Genel Toplam"),
                                  QStringLiteral("Hizmet Tutarı"), QStringLiteral("Döviz Genel Toplam")};
    for (int i = 0; i < 8; ++i) {
        m_toplamlar[i] = toplamKutusu(body());
        alt->addWidget(new QLabel(basliklar[i], body()), i / 4, (i % 4) * 2);
        alt->addWidget(m_toplamlar[i], i / 4, (i % 4) * 2 + 1);
    }
    m_toplamlar[5]->setObjectName(QStringLiteral("genelToplam"));
    QFont f = m_toplamlar[5]->font();
    f.setBold(true);
    m_toplamlar[5]->setFont(f);
    m_yaziIle = new QLabel(body());
    m_yaziIle->setObjectName(QStringLiteral("yaziIle"));
    auto* satir = new QHBoxLayout;
    satir->addWidget(m_yaziIle, 1);
    satir->addLayout(alt);
    kok->addLayout(satir);
}

void TF_Fatura_Satis::FormActivate()
{
    if (m_aciliyor) {
        DocumentForm::FormActivate();
        return;
    }
    OpenRequest istek = takeRequest();
    if (std::exchange(m_yeniFaturaSonra, false) && istek.isEmpty())
        istek.newRecord = true;
    const QString cari = istek.newRecord ? std::exchange(istek.key, QString()) : QString();
    QString stokKodu;
    // A movement's drill-down names the invoice by its key as a number.
    if (istek.key.isEmpty() && !istek.newRecord && istek.number)
        istek.key = QString::number(*istek.number);
    if (!istek.key.isEmpty()) {
        const QStringList parca = istek.key.split(QLatin1Char(';'));
        stokKodu = parca.value(1);
        bool ok = false;
        const qint64 anahtar = parca.value(0).toLongLong(&ok);
        istek.key.clear();
        runAction([&] {
            if (!ok || !document().showSlipByKey(anahtar)) {
                port().warn(QStringLiteral("Hata"), QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
                closeForm(this);
                return;
            }
            document().endNewSlipMode();
            if (!stokKodu.isEmpty())
                document().lines().locate({QStringLiteral("STOKKODU")}, {stokKodu});
        });
        return;
    }
    m_aciliyor = true;
    try {
        activate(istek);
    } catch (...) {
        m_aciliyor = false;
        throw;
    }
    m_aciliyor = false;
    if (istek.newRecord)
        m_sayfalar->setCurrentIndex(Session::instance().Ayarlar.FaturadaHizmetOdaklan ? 1 : 0);
    if (!cari.isEmpty())
        runAction([&] {
            if (!m_fatura->cariSecildi(cari))
                return;
            baslikGoster();
            if (m_gonderim->isEnabled())
                m_gonderim->setFocus();
            else
                port().focus(QStringLiteral("TARIH"));
        });
}

void TF_Fatura_Satis::yazdir()
{
    runAction([this] {
        Dataset& h = document().header();
        if (!h.isActive() || h.isEmpty())
            return;
        // An electronic invoice is viewed through its e-document, not printed here.
        if (h.value(QStringLiteral("GONDERIM_SEKLI")).toInt() > 1) {
            port().warn(QStringLiteral("Uyarı"), QStringLiteral("E-Fatura Görüntüleme Henüz Kurulu Değil."));
            return;
        }
        if (h.isEditing())
            return;
        if (yazdirici(h.value(QStringLiteral("INDEXNO")).toLongLong()))
            m_yeniFaturaSonra = true;
    });
}

void TF_Fatura_Satis::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        const char* alanlar[8] = {"ARATOPLAM", "KALEMISKONTOSU", "ALTISKONTO", "KDVMATRAHI",
                                  "KDVTUTARI", "GENELTOPLAM",    "MASRAFTUTARI", "DOVIZ_GENELTOPLAM"};
        for (int i = 0; i < 8; ++i) {
            const QString alan = QString::fromLatin1(alanlar[i]);
            m_toplamlar[i]->setText(var && !h.isNull(alan) ? formatAmount(h.decimal(alan)) : QString());
        }
        m_yaziIle->setText(var ? h.text(QStringLiteral("YAZIILE")) : QString());
        const QString kod = var ? h.text(QStringLiteral("CARIKOD")) : QString();
        const std::optional<AccountSummary> cari = var ? accountSummary(Connection::main(), kod) : std::nullopt;
        m_cariAdi->setText(cari ? cari->name : QString());
        m_adres->setText(cari ? cari->addressLines.join(QLatin1Char('\n')) : QString());
        m_cariBakiye->setText(var && !h.isNull(QStringLiteral("CARIBAKIYE"))
                                  ? formatAmount(h.decimal(QStringLiteral("CARIBAKIYE")))
                                  : QString());
        // Lines follow a saved invoice.
        const bool ekleniyor = h.state() == Dataset::State::Insert;
        grid()->setEnabled(!ekleniyor);
        secondGrid()->setEnabled(!ekleniyor);
        const Dataset& l = document().lines();
        m_satirSayisi->setText(QStringLiteral("Satır Sayısı :") + QString::number(l.isActive() ? l.recordCount() : 0));
    });
}

void TF_Fatura_Satis::cariSec()
{
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    if (!m_fatura->cariSecildi(cari->code))
        return;
    baslikGoster();
    if (m_gonderim->isEnabled())
        m_gonderim->setFocus();
    else
        port().focus(QStringLiteral("TARIH"));
}

void TF_Fatura_Satis::barkodGir()
{
    const QString barkod = m_barkod->text().trimmed();
    if (barkod.isEmpty())
        return;
    std::function<Decimal(const Decimal&)> fiyatSor;
    if (m_fiyatSor->isChecked())
        fiyatSor = [this](const Decimal& fiyat) { return hesapMakinesi(QStringLiteral("Fiyat"), fiyat, this); };
    if (!m_fatura->barkodGiris(barkod, fiyatSor))
        QApplication::beep();
    m_barkod->clear();
    m_barkod->setFocus();
}

void TF_Fatura_Satis::notDuzenle()
{
    Dataset& h = document().header();
    if (h.state() == Dataset::State::Insert)
        h.post();
    if (h.isEmpty())
        return;
    const auto not_ = TF_Fatura_Aciklama::sor(h.text(QStringLiteral("FATURANOTU")), this);
    if (not_)
        m_fatura->notYaz(*not_);
}

bool TF_Fatura_Satis::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    const bool izgarada = odak && (odak == grid() || grid()->isAncestorOf(odak));
    const int sutun = grid()->currentIndex().column();
    if (izgarada && key == Qt::Key_F5 && modifiers == Qt::ControlModifier) {
        runAction([this] { m_fatura->stokSatirlari().fiyatGecmisi(); });
        return true;
    }
    // F10 in the unit-price column chooses the line's price.
    if (izgarada && key == Qt::Key_F10 && modifiers == Qt::NoModifier &&
        sutun == linesModel()->columnOf(QStringLiteral("FIYAT"))) {
        bool secildi = false;
        runAction([&] { secildi = m_fatura->stokSatirlari().fiyatSec(); });
        if (secildi)
            return true;
    }
    // F10 elsewhere: the invoice list. The chosen invoice is shown by its
    // key; with none chosen a new invoice starts. From the number box the
    // list is limited to this number and the next.
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        runAction([&] {
            const bool numarada = odak == m_numara;
            bool sayi = false;
            const qint64 no = m_numara->text().trimmed().toLongLong(&sayi);
            const QString seri = m_seri->text().trimmed();
            document().dropEmptySlip();
            const auto anahtar = numarada && sayi
                ? TF_Fatura_Satis_Liste::sec(this, seri + QString::number(no), seri + QString::number(no + 1))
                : TF_Fatura_Satis_Liste::sec(this);
            Dataset& h = document().header();
            if (h.isEditing())
                h.cancel();
            if (anahtar) {
                if (document().showSlipByKey(*anahtar) && !numarada)
                    document().endNewSlipMode();
            } else {
                h.append();
                port().focus(QStringLiteral("CARIKOD"));
            }
        });
        return true;
    }
    // F6 in the quantity or unit-price column: the line calculator.
    const bool miktarda = sutun == linesModel()->columnOf(QStringLiteral("MIKTAR"));
    if (izgarada && key == Qt::Key_F6 && modifiers == Qt::NoModifier &&
        (miktarda || sutun == linesModel()->columnOf(QStringLiteral("FIYAT")))) {
        runAction([&] {
            if (m_fatura->satirHesapla(miktarda))
                moveToLineField(QStringLiteral("ISK1"));
        });
        return true;
    }
    if (enter && odak == m_barkod) {
        runAction([this] { barkodGir(); });
        return true;
    }
    // Enter in the customer code picks the customer of a new invoice.
    if (enter && odak == m_cariKodu && document().header().state() == Dataset::State::Insert) {
        runAction([this] { cariSec(); });
        return true;
    }
    return false;
}

bool TF_Fatura_Satis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_numara || watched == m_seri)) {
        bool geri = false;
        runAction([&] {
            geri = watched == m_numara ? !m_fatura->numaraKutusundanCikis() : !m_fatura->seriKutusundanCikis();
        });
        if (geri)
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("odemeTarihi")) {
        if (document().header().isEditing()) {
            bool secildi = false;
            runAction([&] { secildi = m_fatura->odemeTarihiSor().has_value(); });
            if (secildi)
                QMetaObject::invokeMethod(m_teslimAlan, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_teslimAlan) {
        // Leaving "received by" saves the header and goes to the lines.
        Dataset& h = document().header();
        if (h.isEditing()) {
            bool kaydedildi = false;
            runAction([&] {
                h.post();
                kaydedildi = true;
            });
            if (kaydedildi) {
                QWidget* hedef = m_sayfalar->currentIndex() == 0 ? grid() : secondGrid();
                QMetaObject::invokeMethod(hedef, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            }
        }
    }
    return DocumentForm::eventFilter(watched, event);
}

void TF_Fatura_Satis::closeEvent(QCloseEvent* event)
{
    runAction([this] {
        Dataset& s = document().lines();
        if (s.isEditing() && s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
            s.cancel();
    });
    DocumentForm::closeEvent(event);
}

} // namespace darvo
