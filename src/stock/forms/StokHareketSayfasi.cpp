/*
 * Shows one stock's card figures, its filtered movements, their totals and its monthly averages,
 * and runs the cost and monthly sales calculations. A new stock or a changed filter asks for a
 * relisting; list() then reads the card summary, the rows, the totals and the averages for the
 * code in m_kod. The summary and totals are kept in m_ozet and m_toplamlar, which the print-out
 * uses again. Filter signals are ignored while m_kuruluyor is set, so that building the page lists
 * nothing.
 */
#include "stock/forms/StokHareketSayfasi.h"

#include "stock/forms/HareketRenkleri.h"

#include "core/Session.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "shell/ShellLookups.h"
#include "stock/StockTexts.h"
#include "stock/StokDokumleri.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/GridRows.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelGrids.h"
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

// The boxes of the card's figures and of the totals, in `parent`.
void degerKutulari(QWidget* parent, std::initializer_list<QLabel**> kutular)
{
    // The members are passed by address because the boxes are created here; until this has run
    // they point to no label and cannot be placed in a grid.
    for (QLabel** l : kutular)
        *l = amountBox(parent, 90);
}

// Thousands are grouped and up to three decimals shown, without trailing zeros: a quantity of
// 12.500 keeps one decimal, 12.000 none.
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
    : StokHareketTabani(db, parent), m_ortalama(db)
{
    setObjectName(QStringLiteral("StokHareketSayfasi"));
    // The averages dataset is set up before kur(), where a grid model is put on it. It is not
    // opened here: its :STOKKODU parameter gets a value only in list().
    m_ortalama.setReadOnly(true);
    m_ortalama.setTable(QStringLiteral("STOK_ORTALAMA_HESAP"));
    m_ortalama.setWhere(QStringLiteral("STOKKODU = :STOKKODU"));
    kur();
    runAction([this] { refreshLookups(); });
    // Cleared last: filling the filter boxes can fire their change signals, and filtreDegisti()
    // drops those until this point.
    m_kuruluyor = false;
}

StokHareketSayfasi::~StokHareketSayfasi() = default;

// The parts are added to the column from top to bottom. The connections come last because they use
// the buttons and filter boxes that the earlier steps create.
void StokHareketSayfasi::kur()
{
    QVBoxLayout* v = sayfaKolonu();
    kartDegerleriKur(v);
    filtreleriKur(v);
    hareketleriKur();
    toplamlariKur(v);
    ortalamalariKur(v);
    baglantilariKur();
}

void StokHareketSayfasi::kartDegerleriKur(QVBoxLayout* v)
{
    // The card's figures.
    auto* baslik = new QGroupBox(this);
    QGridLayout* bg = tightGrid(baslik, 6, 4);
    LStokKodu = new QLabel(baslik);
    LStokAdi = new QLabel(baslik);
    LStokAdi->setMinimumWidth(260);
    QFont kalin = LStokAdi->font();
    kalin.setBold(true);
    LStokKodu->setFont(kalin);
    LStokAdi->setFont(kalin);
    degerKutulari(baslik, {&LMiktar, &LMaliyet, &LSatisFiyati, &LTopGiren, &LTopCikan, &LAlisFiyati, &LStokDegeri,
                           &LKdv, &LBirim});
    // Three rows of four figures: six columns side by side would not fit a
    // 1366-pixel screen.
    captionRow(bg, 0, 0, QStringLiteral("Stok Kodu :"), LStokKodu);
    // Captions stand in the even columns and their figures in the next odd one, so the stock
    // name's box is in column 1.
    captionRow(bg, 1, 0, QStringLiteral("Stok Adı :"), LStokAdi);
    captionRow(bg, 0, 2, QStringLiteral("Mevcut Miktar :"), LMiktar);
    captionRow(bg, 1, 2, QStringLiteral("Ortalam Maliyet :"), LMaliyet);
    captionRow(bg, 0, 4, QStringLiteral("Satış Fiyatı :"), LSatisFiyati);
    captionRow(bg, 1, 4, QStringLiteral("En Son Alış Fiyat :"), LAlisFiyati);
    captionRow(bg, 0, 6, QStringLiteral("Devir + Toplam Giriş :"), LTopGiren);
    captionRow(bg, 1, 6, QStringLiteral("Toplam Çıkış :"), LTopCikan);
    captionRow(bg, 2, 0, QStringLiteral("Kdv :"), LKdv);
    bg->setAlignment(LKdv, Qt::AlignLeft);
    captionRow(bg, 2, 2, QStringLiteral("Birim :"), LBirim);
    captionRow(bg, 2, 4, QStringLiteral("Stok Değeri :"), LStokDegeri);
    // This note has no figure of its own, so it spans both the caption and the figure column.
    bg->addWidget(new QLabel(QStringLiteral("(Son Alış Fiyatına Göre)")), 2, 6, 1, 2);
    // Spare width goes to column 1, where the stock name may be long.
    bg->setColumnStretch(1, 1);
    v->addWidget(baslik);
}

void StokHareketSayfasi::filtreleriKur(QVBoxLayout* v)
{
    // The filters, in two rows.
    auto* filtre = new QWidget(this);
    auto* fv = new QVBoxLayout(filtre);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(2);
    auto* fh = new QHBoxLayout;
    auto* fh2 = new QHBoxLayout;
    fv->addLayout(fh);
    fv->addLayout(fh2);
    yonKutulari(filtre, fh);
    CDepoAktarim = new QCheckBox(QStringLiteral("D.A.Fişi"), filtre);
    fh->addWidget(CDepoAktarim);
    fh->addSpacing(12);
    const StokHareketKriteri varsayilan = StokHareketKriteri::varsayilan(QDate::currentDate());
    // The date widgets are made by this call and placed by the three lines after it; the order
    // cannot be turned round.
    tarihSiniri(varsayilan.baslangic, varsayilan.bitis, filtre);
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
    iadeDugmeleri(filtre, fh2);
    fh2->addSpacing(12);
    // Parti is filled in by this call as well, so its width can be set only afterwards.
    QLabel* partiEtiket = partiKutusu(filtre);
    Parti->setFixedWidth(180);
    fh2->addWidget(partiEtiket);
    fh2->addWidget(Parti);
    fh2->addStretch(1);
    v->addWidget(filtre);
}

// Sets up the movement grid in three steps: the columns, then how their values are shown, then
// widths and hidden columns. Later steps find a column by its field name through columnOf(), so
// moving a column needs no change there. The width list is the exception, as it goes by position.
void StokHareketSayfasi::hareketleriKur()
{
    // The movements.
    hareketModeli({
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
    DatasetGridModel* m = model();
    // The entered price may show from two to six decimals; the converted prices and the costs
    // below stop at four.
    m->setDecimalRange(QStringLiteral("FIYAT"), 2, 6);
    for (const char* f : {"KUR_FIYAT", "TL_FIYAT", "DOVIZ_MALIYETORT", "DOVIZ_SONMALIYET", "MALIYETORT", "SONMALIYET",
                          "MALIYETFIFO"})
        m->setDecimalRange(QLatin1String(f), 2, 4);
    m->setColumnText(m->columnOf(QStringLiteral("TIPI")), [this](int row) {
        const QVariant d = satirDegeri(row, "TIPI");
        // A null type must be caught before toInt(), which would make it 0 and give the row the
        // text of type 0.
        return d.isNull() ? QString() : tipiText(d.toInt());
    });
    m->setColumnText(m->columnOf(QStringLiteral("IADE")), [this](int row) {
        const QVariant d = satirDegeri(row, "IADE");
        // Only the value 1 marks a return; null and every other value read as "Normal".
        return !d.isNull() && d.toInt() == 1 ? QStringLiteral("Iade") : QStringLiteral("Normal");
    });
    // The 25 widths stand in the order of the 25 columns above: the sixth, 170, belongs to
    // CARI_AD. A column added or moved there needs the same change here.
    hareketIzgarasiKur({"TARIH", "TIPI", "ISLEMTURU", "BIRIM", "PARABIRIMI", "DEPOKODU", "IADE", "S_MERKEZI"},
                       {82, 80, 50, 80, 80, 170, 70, 60, 90, 60, 70, 90, 90, 80, 80, 90, 90, 80, 90, 90, 90, 90, 55, 80, 90});
    followWindows(Izgara);
    // Nothing on this page shows this column again; a cost run brings back only the FIFO profit
    // among the totals.
    Izgara->setColumnHidden(m->columnOf(QStringLiteral("MALIYETFIFO")), true);
    // Without foreign currency work the currency, its rate and the converted unit price are
    // hidden, while the other SBF columns stay. The setting is read once, when the page is built,
    // so a later change does not reach an open page.
    if (!Session::instance().Ayarlar.DovizleIslem) {
        for (const char* f : {"PARABIRIMI", "PARAKUR", "KUR_FIYAT"})
            Izgara->setColumnHidden(m->columnOf(QLatin1String(f)), true);
    }
}

void StokHareketSayfasi::toplamlariKur(QVBoxLayout* v)
{
    // The totals of the rows listed.
    ToplamKutusu = new QGroupBox(QStringLiteral(" Listelenen Kayıt Sayısı : 0 "), this);
    QGridLayout* tg = tightGrid(ToplamKutusu, 6, 2, 1);
    degerKutulari(ToplamKutusu, {&LGirisMik, &LGirisTl, &LGirisDoviz, &LCikisMik, &LCikisTl, &LCikisDoviz, &LTlOrtKar,
                                 &LTlSonKar, &LSbfOrtKar, &LSbfSonKar, &LTlFifoKar, &LKalan});
    captionRow(tg, 0, 0, QStringLiteral("Giriş Mik. :"), LGirisMik);
    captionRow(tg, 1, 0, QStringLiteral("Giriş Top. Tutar TL :"), LGirisTl);
    captionRow(tg, 2, 0, QStringLiteral("Giriş Top. Tutar Döviz :"), LGirisDoviz);
    captionRow(tg, 0, 2, QStringLiteral("Çıkış Mik. :"), LCikisMik);
    captionRow(tg, 1, 2, QStringLiteral(" Çıkış Top. Tutar  TL :"), LCikisTl);
    captionRow(tg, 2, 2, QStringLiteral(" Çıkış Top. Tutar  Döviz :"), LCikisDoviz);
    captionRow(tg, 0, 4, QStringLiteral("TL. Ortalama Kâr :"), LTlOrtKar);
    captionRow(tg, 1, 4, QStringLiteral("TL. Son Alış Kâr :"), LTlSonKar);
    captionRow(tg, 2, 4, QStringLiteral("Kalan :"), LKalan);
    captionRow(tg, 0, 6, QStringLiteral("SBF. Ortalama Kâr :"), LSbfOrtKar);
    captionRow(tg, 1, 6, QStringLiteral("SBF. Son Alış Kâr :"), LSbfSonKar);
    captionRow(tg, 2, 6, QStringLiteral("TL. FIFO Kâr :"), LTlFifoKar);
    // The caption label is fetched back from its grid cell so that it can be hidden and shown
    // along with its figure. The cell must stay the one used for LTlFifoKar above, row 2 and
    // column 6; at an empty cell there would be no item to ask for a widget.
    LTlFifoKarBaslik = qobject_cast<QLabel*>(tg->itemAtPosition(2, 6)->widget());
    LTlFifoKar->hide();
    LTlFifoKarBaslik->hide();
    // Columns 0, 2, 4 and 6, those of the captions, share the spare width equally.
    for (int c = 0; c < 8; c += 2)
        tg->setColumnStretch(c, 1);
    v->addWidget(ToplamKutusu);
}

// Builds the bottom strip: a grid with one column per month and one for the year, and beside it
// the four buttons. The grid reads m_ortalama, which stays closed until list() opens it for a
// stock.
void StokHareketSayfasi::ortalamalariKur(QVBoxLayout* v)
{
    // The monthly averages and the buttons.
    auto* alt = new QHBoxLayout;
    OrtalamaIzgara = new QTableView(this);
    OrtalamaIzgara->setObjectName(QStringLiteral("OrtalamaIzgara"));
    OrtalamaIzgara->verticalHeader()->hide();
    OrtalamaIzgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ortalamaModel = new DatasetGridModel(&m_ortalama, this);
    QList<DatasetModel::Column> aylar;
    const char* const adlar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    // The fields count from 1 and the names from 0: i = 0 pairs AY1 with Ocak, i = 11 pairs AY12
    // with Aralık.
    for (int i = 0; i < 12; ++i)
        aylar.append({QStringLiteral("AY%1").arg(i + 1), QString::fromUtf8(adlar[i])});
    aylar.append({QStringLiteral("YIL"), QStringLiteral("Yıllık Ortalam")});
    m_ortalamaModel->setColumns(aylar);
    for (const auto& c : aylar)
        m_ortalamaModel->setColumnText(m_ortalamaModel->columnOf(c.field), [this, f = c.field](int row) {
            // The index is looked up at each call, since list() closes and reopens the dataset. A
            // field that is not there gives -1 and an empty cell; a null average is empty too, so
            // it can be told from a real zero.
            const int i = m_ortalama.fieldIndex(f);
            const QVariant d = i < 0 ? QVariant() : m_ortalama.valueAt(row, i);
            return d.isNull() ? QString() : tutarMetni(Decimal::fromVariant(d));
        });
    OrtalamaIzgara->setModel(m_ortalamaModel);
    OrtalamaIzgara->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Room for the header and one line of text plus 12 pixels, as the grid is meant to show a
    // single row.
    OrtalamaIzgara->setFixedHeight(OrtalamaIzgara->horizontalHeader()->sizeHint().height()
                                   + OrtalamaIzgara->fontMetrics().height() + 12);
    alt->addWidget(OrtalamaIzgara, 1);
    alt->addLayout(buttonGrid(this, {{&BtnDevir, QStringLiteral("Devir Bilgilerini Değiştir"), 0, 0},
                                     {&BtnKarZarar, QStringLiteral("Stok Kar/Zarar Analiz"), 0, 1},
                                     {&BtnMaliyet, QStringLiteral("Maliyet Hesapla"), 1, 0},
                                     {&BtnAylik, QStringLiteral("Aylık Satış Adeti  Hesapla"), 1, 1}}));
    v->addLayout(alt);
}

// The handlers read m_kod when they run, not when they are connected, so one set of connections
// serves every stock the page shows later.
void StokHareketSayfasi::baglantilariKur()
{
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
    // idClicked is fired by a click and not by setChecked(), so choosing a return button from code
    // does not relist, unlike the check boxes above, whose toggled signal fires either way.
    connect(IadeDurum, &QButtonGroup::idClicked, this, [this] { filtreDegisti(); });
    connect(Parti, &QLineEdit::textChanged, this, [this] { filtreDegisti(); });
}

// The base class renews the choices it knows of; the centres box belongs to this page and is
// filled here, with an entry for all centres.
void StokHareketSayfasi::refreshLookups()
{
    secenekleriYenile();
    fillFilterLookup(SMerkezi, lookup(database(), Lookup::Centres), QStringLiteral("<Hepsi>"));
}

// The shared filters are read by the base class and the transfer slip box is added here. list()
// and printOut() both go through this method, so a new filter set here reaches the grid, the
// totals and the print-out.
StokHareketKriteri StokHareketSayfasi::criteria() const
{
    StokHareketKriteri k;
    ortakKriteriOku(k);
    k.depoAktarim = CDepoAktarim->isChecked();
    return k;
}

void StokHareketSayfasi::setStock(const QString& code)
{
    // Must be stored before relist(), because list() and the buttons take the stock from m_kod.
    m_kod = code;
    // A new card hides the FIFO profit again until the next cost run.
    LTlFifoKar->hide();
    LTlFifoKarBaslik->hide();
    relist();
}

void StokHareketSayfasi::filtreDegisti()
{
    if (m_kuruluyor)
        return;
    relist();
}

// Reads everything the page shows for m_kod. The summary comes first because toplamlariGoster()
// takes the currency name from m_ozet.
void StokHareketSayfasi::list()
{
    m_ozet = StokHareketFiltresi::ozet(database(), m_kod);
    basligiDoldur(m_ozet);

    // One copy of the criteria serves both the rows and the totals, so the figures below the grid
    // describe the rows in it.
    const StokHareketKriteri k = criteria();
    StokHareketFiltresi::ac(rows(), m_kod, k);

    m_toplamlar = StokHareketFiltresi::toplamlar(database(), m_kod, k);
    toplamlariGoster();

    // The averages depend on the stock alone, not on the filters. The dataset is closed first so
    // that opening it runs the query with the new code.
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
    // For a stock that was not found the box stays empty instead of showing a rate of zero; a rate
    // of 20 reads "% 20".
    LKdv->setText(o.var ? QStringLiteral("% ") + report::formatNumber(o.kdvOrani, QStringLiteral("0.##")) : QString());
    LBirim->setText(o.birimAdi);
}

void StokHareketSayfasi::toplamlariGoster()
{
    const StokHareketToplamlari& t = m_toplamlar;
    // The space is part of the suffix, so a stock without a currency name gets the bare amount
    // with nothing trailing it.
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
    // What remains is worked out from the totals of the listed rows, so it follows the filters and
    // may differ from the card's own quantity above.
    LKalan->setText(miktarMetni(t.kalan()));
    // The count is taken from the totals, not from the grid, which may have read only a window of
    // the rows.
    ToplamKutusu->setTitle(QStringLiteral(" Listelenen Kayıt Sayısı : %1 ").arg(t.kayitSayisi));
}

// A row for which satirBelgesi() finds no document does nothing when opened.
void StokHareketSayfasi::openRow(int row)
{
    if (const auto acma = satirBelgesi(row, m_kod))
        emit openDocument(acma->formSinifi, acma->anahtar, acma->stokKodu);
}

// Recalculates the stock's costs after a question and shows the results. It is called inside
// runAction(); if the calculation throws, the steps after it are skipped, so neither the signal
// nor the completion message is sent.
void StokHareketSayfasi::runCosts()
{
    // The code is tested first, so without a stock the question is not asked at all.
    if (m_kod.isEmpty() || !evetHayir(QStringLiteral("Maliyet Hesaplanacak. Devam Edilsinmi?")))
        return;
    StokHareketFiltresi::maliyetHesapla(database(), m_kod);
    emit stockChanged();
    // Reads the summary, rows and totals again, as the new costs change the profits shown there.
    // It comes before the message, so the figures are already renewed when the user is told.
    list();
    UyariEkrani(0, QStringLiteral("Bilgilendirme"), QStringLiteral("Stok Maliyet Hesabı Tamamlandı"), QStringLiteral("Tamam"));
    // The FIFO profit stays visible through later filter changes; setStock() hides it again.
    LTlFifoKar->show();
    LTlFifoKarBaslik->show();
}

void StokHareketSayfasi::runMonthlySales()
{
    if (m_kod.isEmpty())
        return;
    StokHareketFiltresi::aylikSatisHesapla(database(), m_kod);
    // Only the averages are read again; the movement rows and their totals are left as they are.
    m_ortalama.refresh();
    UyariEkrani(0, QStringLiteral("Bilgilendirme"), QStringLiteral("Stok Ortakama Satış Hesabı Tamamlandı"),
                QStringLiteral("Tamam"));
}

// Puts the report together from a fresh read of the rows and from the summary and totals kept by
// the last list(), so a listing must have run before.
report::Report StokHareketSayfasi::printOut() const
{
    // Every row the grid lists, not only the window it has read.
    Dataset hepsi(database());
    // The final 0 lifts the row limit. The rows go into a dataset of their own, which leaves the
    // grid's rows and current position untouched.
    StokHareketFiltresi::ac(hepsi, m_kod, criteria(), 0);
    return stokHareketDokumu(report::FirmaBasligi::oku(database()), m_ozet, report::TableSource::fromDataset(hepsi),
                             m_toplamlar);
}

void StokHareketSayfasi::print()
{
    runAction([this] {
        // Without a stock there is nothing to print, and the method ends without a message.
        if (m_kod.isEmpty())
            return;
        Yazdir(printOut(), this);
    });
}

} // namespace darvo
