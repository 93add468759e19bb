#include "dispatch/forms/IrsaliyeFormu.h"
#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"

#include "accounts/forms/CariBilgiKutusu.h"
#include "dispatch/forms/DokumYazdir.h"
#include "dispatch/forms/TF_Siparis_Secim.h"
#include "dispatch/forms/TF_Irsaliye_Alis_Liste.h"
#include "dispatch/forms/TF_Irsaliye_Satis_Liste.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "stock/StokSecimleri.h"
#include "stock/StokYardimcilari.h"
#include "ui/ChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QKeySequence>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The drivers' and plates' grid: Enter in the last column of a row ends
// there instead of going round to the first row.
class IrsEkIzgara : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction eylem, Qt::KeyboardModifiers tuslar) override
    {
        if (eylem == MoveNext && model() && currentIndex().column() == model()->columnCount() - 1)
            return {};
        return QTableView::moveCursor(eylem, tuslar);
    }
};

// Alt and the mnemonic of the tab shown: the cursor into it (a tab brought
// forward does so through its change). Watches the application's keys
// ahead of the form's own handling, which takes these keys.
class IrsSekmeTusu : public QObject {
public:
    IrsSekmeTusu(QWidget* form, QTabWidget* sekmeler, std::function<void()> gir)
        : QObject(form), m_form(form), m_sekmeler(sekmeler), m_gir(std::move(gir))
    {
        qApp->installEventFilter(this);
    }
    ~IrsSekmeTusu() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_sekmeler)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != m_form && !m_form->isAncestorOf(w))
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
            return false;
        const QKeySequence tus(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
        if (QKeySequence::mnemonic(m_sekmeler->tabText(m_sekmeler->currentIndex())) == tus)
            QMetaObject::invokeMethod(this, m_gir, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_form;
    QPointer<QTabWidget> m_sekmeler;
    std::function<void()> m_gir;
};

// The header boxes both notes have, at the places each gives them.
QList<HeaderField> irsaliyeNoVeTarih(int sira)
{
    return StokluBelgeFormu::numaraAlanlari(QStringLiteral("İrsaliye No"), QStringLiteral("IRSNOSOL"),
                                            QStringLiteral("IRSNOSAG"), 10, 44, {.satir = 1, .sira = sira})
        << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date,
                       .row = 1, .column = 3, .stretch = 1, .order = sira + 2};
}

HeaderField irsaliyeNotu(int sira)
{
    return {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("İrsaliye Notu"), .row = 3, .columnSpan = 3,
            .maxLength = 40, .order = sira, .name = QStringLiteral("irsaliyeNotu")};
}

HeaderField duzeltmeIskontosu(int sira)
{
    return {.field = QStringLiteral("DUZLEME_ISKONTO"), .caption = QStringLiteral("Düzeltme İSK :"),
            .kind = HeaderKind::Number, .row = 5, .order = sira};
}

// The special code is typed, or picked from the notes' special codes; a
// code typed joins them when the note is saved.
HeaderField irsaliyeOzelKodu(StokluBelgeFormu::Yer yer)
{
    return StokluBelgeFormu::ozelKodAlani(Lookup::DispatchSpecialCodes, yer, true, 15);
}

HeaderField irsaliyeMerkezi(int sira)
{
    return StokluBelgeFormu::merkezAlani(QStringLiteral("S Merkezi"), true, {.satir = 4, .sira = sira});
}

} // namespace

QList<HeaderField> IrsaliyeFormu::satisBasligi()
{
    const QSqlDatabase db = Connection::main();
    return QList<HeaderField>{{.field = QStringLiteral("GONDERIM_SEKLI"), .caption = QStringLiteral("Gönderim Şekli  :"),
                               .kind = HeaderKind::Combo, .row = 0, .items = dispatch::gonderimSekilleri(db),
                               .dropDown = true, .order = 1, .name = QStringLiteral("gonderimSekli")},
                              {.field = QStringLiteral("E_IRSALIYE_TIPI"), .caption = QStringLiteral("İrsaliye Tipi :"),
                               .kind = HeaderKind::Combo, .row = 0, .column = 3, .items = dispatch::irsaliyeTipleri(db),
                               .dropDown = true, .order = 2}}
        << irsaliyeNoVeTarih(3)
        << HeaderField{.field = QStringLiteral("SAAT"), .inputMask = QStringLiteral("90:00;_"), .width = 50,
                       .sameCell = true, .order = 6}
        << odemeTarihiAlani({.satir = 2, .sira = 7}) << irsaliyeOzelKodu({.satir = 2, .sutun = 3, .sira = 8})
        << irsaliyeNotu(9) << irsaliyeMerkezi(10)
        << HeaderField{.field = QStringLiteral("KDVDAHIL"), .caption = QStringLiteral("&KDV Dahil"),
                       .kind = HeaderKind::Check, .row = 4, .column = 3, .order = 11}
        << duzeltmeIskontosu(12) << teslimAlanAlani({.satir = 5, .sutun = 3, .sira = 13})
        // The delivery address from the country down, its street line last.
        << HeaderField{.field = QStringLiteral("E_TESLIM_ULKE"), .caption = QStringLiteral("Teslimat Ülke :"), .row = 6,
                       .maxLength = 50, .order = 14}
        << HeaderField{.field = QStringLiteral("E_TESLIM_IL"), .caption = QStringLiteral("Teslimat İl :"), .row = 6,
                       .column = 3, .maxLength = 50, .order = 15}
        << HeaderField{.field = QStringLiteral("E_TESLIM_ILCE"), .caption = QStringLiteral("Teslimat İlçe :"), .row = 7,
                       .maxLength = 50, .order = 16}
        << HeaderField{.field = QStringLiteral("E_TESLIM_POSTA_KODU"), .caption = QStringLiteral("Posta Kodu :"),
                       .row = 7, .column = 3, .maxLength = 10, .order = 17}
        << HeaderField{.field = QStringLiteral("E_TESLIM_ADRES"), .caption = QStringLiteral("Teslimat Adres :"),
                       .row = 8, .columnSpan = 3, .maxLength = 120, .order = 18};
}

// A purchase note shows its payment date twice, as the dispatch date too;
// its special code takes the place of the VAT box, which it has not.
QList<HeaderField> IrsaliyeFormu::alisBasligi()
{
    return irsaliyeNoVeTarih(1)
        << HeaderField{.field = QStringLiteral("ODEMETARIHI"), .caption = QStringLiteral("Sevk Tarihi"),
                       .kind = HeaderKind::Date, .row = 2, .order = 4, .name = QStringLiteral("sevkTarihi")}
        << odemeTarihiAlani({.satir = 2, .sutun = 3, .sira = 5}) << irsaliyeNotu(6) << irsaliyeMerkezi(7)
        << irsaliyeOzelKodu({.satir = 4, .sutun = 3, .sira = 8}) << duzeltmeIskontosu(9)
        << teslimAlanAlani({.satir = 5, .sutun = 3, .sira = 10});
}

IrsaliyeFormu::IrsaliyeFormu(dispatch::Tip tip, QWidget* parent)
    : StokluBelgeFormu(std::make_unique<Document>(Connection::main(), dispatch::irsaliyeTanimi(tip)), parent), m_tip(tip)
{
    m_kurallar = std::make_unique<dispatch::IrsaliyeKurallari>(document(), tip, port());
    // The price chooser offers sales prices: a sales note's only.
    satirKurallari(&m_kurallar->stokSatirlari(), tip == dispatch::Tip::Satis);
    kur();
}

IrsaliyeFormu::~IrsaliyeFormu()
{
    // Closing moves the focus out of the account box once more, after the
    // rules have gone.
    cariKodu()->disconnect(this);
}

void IrsaliyeFormu::kur()
{
    const bool satis = m_tip == dispatch::Tip::Satis;
    setWindowTitle(dispatch::tur(m_tip).formAdi);
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(dispatch::tur(m_tip).baslik));
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    auto* kutu = new QGroupBox(QStringLiteral("İrsaliye Bilgileri"), body());
    const HeaderControls baslik = baslikKutulari(kutu);
    ust->addWidget(kutu, 3);

    CariBilgiKutusu* cari = cariKutusu(QStringLiteral("Cari Kod"), QStringLiteral("Ad Soyad"));
    m_faturaNo = new QLabel(cari);
    m_faturaNo->setObjectName(QStringLiteral("faturaNo"));
    cari->satirEkle(m_faturaNo);
    if (satis) {
        auto* sag = new QVBoxLayout;
        sag->addWidget(cari);
        sag->addWidget(tasimaSekmeleri(), 1);
        ust->addLayout(sag, 2);
    } else {
        ust->addWidget(cari, 2);
    }

    setNewSlipField(QStringLiteral("CARIKOD"));
    setEmptyLineField(QStringLiteral("STOKKODU"));
    setPrint([this] {
        runAction([this] {
            Dataset& h = document().header();
            if (!h.isActive() || h.isEmpty() || h.isEditing())
                return;
            if (m_tip != dispatch::Tip::Satis)
                return; // a purchase note is not printed here
            dispatch::irsaliyeYazdir(document().database(), h.toLongLong(QStringLiteral("INDEXNO")), port(), this);
        });
    });
    kurSatirlar(kok);
    kurToplamlar(kok);

    addKeyButton(QStringLiteral("Sipariş Aktar ( F8 )"), QStringLiteral("siparisAktar"), Qt::Key_F8);
    setBarCaptions(satis ? QStringLiteral("Irsaliye") : QStringLiteral("Isaliye"), QStringLiteral("Irsaliye Hareket"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setSmartLine(satis ? QStringLiteral("F2 Kaydet  /  F9 Yazdır  /  F10 Liste  /  Sipariş Aktar - F8  /  Eski Fiyat "
                                               "Listesi Ctrl + F5")
                              : QStringLiteral("F2 Kaydet  /  F10 Liste  /  Sipariş Aktar - F8  /  Eski Fiyat Listesi Ctrl + F5"));

    chainTabOrder({{cariKodu()}, baslik.entryOrder(), {grid()}});
    gosterimiBagla(false);
    connect(cariKodu(), &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

HeaderControls IrsaliyeFormu::baslikKutulari(QGroupBox* kutu)
{
    const bool satis = m_tip == dispatch::Tip::Satis;
    const QList<HeaderField> alanlar = satis ? satisBasligi() : alisBasligi();
    const HeaderControls baslik = buildHeader(kutu, alanlar, headerFields());
    baslik.grid->setColumnStretch(1, 1);
    baslik.grid->setColumnStretch(3, 1);
    refillAfterSave(document().header(), baslik.get<QComboBox>(QStringLiteral("OZELKOD")), Lookup::DispatchSpecialCodes);
    m_seri = baslik.get<QLineEdit>(QStringLiteral("IRSNOSOL"));
    // Entering the payment date asks for it ("Ödeme Tarihi").
    askOnEntry(kutu->findChild<QDateEdit*>(QStringLiteral("odemeTarihi")),
               [this] { return m_kurallar->odemeTarihiSor().has_value(); }, baslik.control(QStringLiteral("ACIKLAMA")));
    m_numara = baslik.get<QLineEdit>(QStringLiteral("IRSNOSAG"));
    keepFocusWhileEmpty(m_numara);
    bindNumberEdit(m_numara);
    if (satis) {
        keepFocusWhileEmpty(m_seri);
        m_gonderim = baslik.get<QComboBox>(QStringLiteral("GONDERIM_SEKLI"));
        connect(m_gonderim, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
            runAction([this, i] { m_kurallar->gonderimSekliSecildi(m_gonderim->itemData(i).toInt()); });
            eIrsaliyeDugmeleriniGoster();
        });
        connect(m_seri, &QLineEdit::textEdited, this, [this] { runAction([this] { document().seriesTyped(); }); });
    }
    // A saved note keeps its account, series and number.
    headerFields().setInsertOnly({QStringLiteral("IRSNOSOL"), QStringLiteral("IRSNOSAG"), QStringLiteral("CARIKOD")});
    // Leaving the last box of the header saves it and goes to the lines: the
    // delivery address on a sales note, "Teslim Alan" on a purchase note and
    // on a sales note sent on paper, which needs no delivery address.
    // Enter or Tab there does it too (a box left unchanged says nothing of
    // its own).
    m_teslimAlan = baslik.get<QLineEdit>(QStringLiteral("TESLIMALAN"));
    m_teslimAdresi = satis ? baslik.get<QLineEdit>(QStringLiteral("E_TESLIM_ADRES")) : nullptr;
    for (QLineEdit* teslim : {m_teslimAlan, m_teslimAdresi}) {
        if (teslim)
            satirlaraGecenKutu(teslim);
    }
    return baslik;
}

void IrsaliyeFormu::kurSatirlar(QVBoxLayout* kok)
{
    // The barcode (or stock code) quick entry.
    auto* hizliSatiri = new QHBoxLayout;
    QLineEdit* hizli = hizliGirisKutusu(body(), QStringLiteral("hizliGiris"));
    auto* hizliEtiketi = new QLabel(QStringLiteral("Hızlı  Stok Girşi  "), body());
    hizliEtiketi->setBuddy(hizli);
    hizliSatiri->addWidget(hizliEtiketi);
    hizliSatiri->addWidget(hizli, 1);
    m_satirSayisi = new QLabel(body());
    hizliSatiri->addWidget(m_satirSayisi);
    if (m_tip != dispatch::Tip::Satis)
        varsayilanDepoKur(hizliSatiri);
    hizliSatiri->addStretch(2);
    kok->addLayout(hizliSatiri);

    setLineColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("KDV"), QStringLiteral("KDV"), 0},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), -1},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("ISK1"), QStringLiteral("İsk.1"), -1},
                    {QStringLiteral("ISK2"), QStringLiteral("İsk.2"), -1},
                    {QStringLiteral("NETFIYAT"), QStringLiteral("İsk.Birim Fiyat"), -1},
                    {QStringLiteral("KDVMATRAHI"), QStringLiteral("İskontolu Tutar"), 2},
                    {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Net Kdvli Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                    {QStringLiteral("PARTINO"), QStringLiteral("Parti No"), -1}},
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2")},
                   6);
    linesModel()->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("TUTAR"), QStringLiteral("NETFIYAT"),
                                     QStringLiteral("KDVMATRAHI"), QStringLiteral("TOPLAMFIYAT")});
    // The VAT and the discounts read as rates ("% 18", "% 12.5"), the
    // discounts with up to two decimals; typed as the number alone.
    linesModel()->setDecimalRange(QStringLiteral("ISK1"), 0, 2);
    linesModel()->setDecimalRange(QStringLiteral("ISK2"), 0, 2);
    for (const char* alan : {"KDV", "ISK1", "ISK2"})
        linesModel()->setDisplayPrefix(QString::fromLatin1(alan), QStringLiteral("% "));
    stokAdiSutunu(1);
    birimParaDepoSecimleri(
        stock::kullaniciDepolari(Connection::main(), Session::instance().Ayarlar, stock::DepoListesi::Liste));
    setLineColumnWidths({100, 170, 110, 40, 72, 60, 95, 90, 55, 55, 95, 95, 95, 70, 80, 90, 90});
    ayaraGoreSutunlar({QStringLiteral("PARABIRIMI"), QStringLiteral("PARAKUR")}, {QStringLiteral("ACIKLAMA")});
    kok->addWidget(grid(), 1);

    connect(hizli, &QLineEdit::returnPressed, this, [this] { runAction([this] { hizliGirisiIsle(); }); });
}

void IrsaliyeFormu::kurToplamlar(QVBoxLayout* kok)
{
    // The totals are the database's.
    QGridLayout* alt = toplamlar({{QStringLiteral("Toplam Tutar"), QStringLiteral("TOPLAMTUTAR")},
                                  {QStringLiteral("Kalem İskontosu"), QStringLiteral("KALEMISKONTOSU")},
                                  {QStringLiteral("Ara Toplam"), QStringLiteral("ARATOPLAM")},
                                  {QStringLiteral("KDV Matrahı"), QStringLiteral("KDVMATRAHI")},
                                  {QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI")},
                                  {QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM")}},
                                 3, 90, 5);
    auto* altSatir = new QHBoxLayout;
    m_yaziIle = new QLabel(body());
    m_yaziIle->setObjectName(QStringLiteral("yaziIle"));
    m_yaziIle->setWordWrap(true);
    altSatir->addWidget(m_yaziIle, 1);
    altSatir->addLayout(alt);
    kok->addLayout(altSatir);
}

QTabWidget* IrsaliyeFormu::tasimaSekmeleri()
{
    m_tasima = new QTabWidget(body());
    m_tasima->setObjectName(QStringLiteral("tasima"));
    // The carrier, the dispatch's date and time, the customer's order, and
    // what the e-dispatch sending wrote back (shown only).
    auto* tasiyici = new QWidget(m_tasima);
    const QList<HeaderField> alanlar{
        {.field = QStringLiteral("E_TASICIYI_UNVAN"), .caption = QStringLiteral("Taşıyıcı Ünvan :"), .row = 0,
         .maxLength = 120, .order = 1},
        {.field = QStringLiteral("E_TASIYICI_VKN"), .caption = QStringLiteral("Taşıyıcı VKN/TCKN :"), .row = 0,
         .column = 3, .maxLength = 20, .order = 2},
        {.field = QStringLiteral("E_SEVK_TARIHI"), .caption = QStringLiteral("Sevk Tarihi :"), .kind = HeaderKind::Date,
         .row = 1, .stretch = 1, .order = 3},
        {.field = QStringLiteral("E_SEVK_SAAT"), .caption = QStringLiteral("Saat :"), .inputMask = QStringLiteral("90:00;_"),
         .width = 50, .sameCell = true, .order = 4, .name = QStringLiteral("sevkSaat")},
        {.field = QStringLiteral("E_IRSALIYE_SENARYO"), .caption = QStringLiteral("İrsaliye Senaryo :"),
         .kind = HeaderKind::Combo, .row = 1, .column = 3, .items = dispatch::irsaliyeSenaryolari(Connection::main()),
         .dropDown = true, .order = 5},
        {.field = QStringLiteral("E_IRSALIYE_SIPARIS_NO"), .caption = QStringLiteral("Sipariş No :"), .row = 2,
         .maxLength = 20, .order = 6},
        {.field = QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI"), .caption = QStringLiteral("S. Tarihi :"),
         .kind = HeaderKind::Date, .row = 2, .column = 3, .order = 7},
        {.field = QStringLiteral("E_IRSALIYE_PARABIRIMI"), .caption = QStringLiteral("Para Birimi :"), .row = 3,
         .readOnly = true, .width = 60},
        {.caption = QStringLiteral("..."), .kind = HeaderKind::Button, .width = 28, .sameCell = true,
         .stretchAfter = true, .name = QStringLiteral("paraBirimiSec")},
        {.field = QStringLiteral("E_IRSALIYE_ETTN"), .caption = QStringLiteral("Irsaliye ETTN :"), .row = 3, .column = 3,
         .readOnly = true},
        {.field = QStringLiteral("E_IRSALIYE_DURUM"), .caption = QStringLiteral("Irsaliye Durum :"), .row = 4,
         .columnSpan = 3, .readOnly = true},
    };
    const HeaderControls tasima = buildHeader(tasiyici, alanlar, headerFields());
    tasima.grid->setColumnStretch(1, 1);
    tasima.grid->setColumnStretch(3, 1);
    tasima.grid->setRowStretch(5, 1);
    auto* sevkTarihi = tasima.get<QDateEdit>(QStringLiteral("E_SEVK_TARIHI"));
    connect(sevkTarihi, &QDateEdit::editingFinished, this, [this] { runAction([this] { m_kurallar->sevkTarihiGirildi(); }); });
    // Entering the dispatch date asks for it and goes on to its time;
    // entering the order date asks for that.
    askOnEntry(sevkTarihi, [this] { return m_kurallar->sevkTarihiSor().has_value(); },
               tasima.control(QStringLiteral("E_SEVK_SAAT")));
    askOnEntry(tasima.control(QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI")),
               [this] { return m_kurallar->siparisTarihiSor().has_value(); }, nullptr);

    // The currency is chosen from the e-documents' list: its button, or
    // Alt+Down in the box.
    m_paraBirimi = tasima.get<QLineEdit>(QStringLiteral("E_IRSALIYE_PARABIRIMI"));
    m_paraBirimi->setObjectName(QStringLiteral("RxDBComboEdit_EFaturaParaBirimi"));
    // Shown only, yet reached by Tab and Enter, where Alt+Down opens its list.
    m_paraBirimi->setFocusPolicy(Qt::StrongFocus);
    m_paraBirimiDugmesi = tasima.get<QPushButton>(QStringLiteral("paraBirimiSec"));
    connect(m_paraBirimiDugmesi, &QPushButton::clicked, this, [this] { paraBirimiSec(); });
    m_paraBirimi->installEventFilter(this);

    // The e-dispatch actions, under the fields.
    auto* dugmeler = new QHBoxLayout;
    const auto dugme = [&](const QString& metin, const QString& ad, dispatch::EIrsaliyeIslemi islem) {
        auto* b = new QPushButton(metin, tasiyici);
        b->setObjectName(ad);
        connect(b, &QPushButton::clicked, this, [this, islem] { eIrsaliyeIslemi(islem); });
        dugmeler->addWidget(b);
        m_eIrsaliyeDugmeleri.append(b);
        return b;
    };
    dugme(QStringLiteral("Taslak Gönder"), QStringLiteral("Btn_TaslakGonder"), dispatch::EIrsaliyeIslemi::TaslakGonder);
    dugme(QStringLiteral("Taslağı Onayla Gönder "), QStringLiteral("Btn_TaslagiOnaylaGonder"),
          dispatch::EIrsaliyeIslemi::OnaylaGonder);
    dugme(QStringLiteral("E-Irsaliye Durum Güncelle"), QStringLiteral("Btn_DurumGuncelle"),
          dispatch::EIrsaliyeIslemi::DurumGuncelle);
    dugmeler->addStretch(1);
    tasima.grid->addLayout(dugmeler, 5, 0, 1, 4, Qt::AlignBottom);
    // Tab goes from the fields through the currency to the buttons.
    QList<QWidget*> sira = tasima.entryOrder();
    m_tasiyiciIlk = sira.value(0);
    sira << m_paraBirimi;
    for (QPushButton* b : std::as_const(m_eIrsaliyeDugmeleri))
        sira << b;
    chainTabOrder({sira});
    m_tasima->addTab(tasiyici, QStringLiteral("&1 Taşıyıcı Bilgileri "));

    // Drivers and plates: each grid with its own buttons.
    auto* soforSayfasi = new QWidget(m_tasima);
    auto* yan = new QHBoxLayout(soforSayfasi);
    yan->setContentsMargins(2, 2, 2, 2);
    m_soforIzgarasi = ekIzgara(m_kurallar->soforler(),
                               {{QStringLiteral("AD"), QStringLiteral("Adı")},
                                {QStringLiteral("SOYAD"), QStringLiteral("Soyadı")},
                                {QStringLiteral("TCKN"), QStringLiteral("Kimlik No ")}},
                               QStringLiteral("DBGridSoforBilgisi"), yan, 3);
    m_plakaIzgarasi = ekIzgara(m_kurallar->plakalar(), {{QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka No")}},
                               QStringLiteral("DBGridPlakalar"), yan, 1);
    QWidget::setTabOrder(m_soforIzgarasi, m_plakaIzgarasi);
    m_tasima->addTab(soforSayfasi, QStringLiteral("&2 Şöför Bilgileri"));
    // A tab brought forward (Alt+1, Alt+2 or a click) takes the cursor into
    // its page; its mnemonic does so on the page shown too, which the form's
    // own page keys leave as it is.
    connect(m_tasima, &QTabWidget::currentChanged, this,
            [this] { QMetaObject::invokeMethod(this, [this] { sekmeyeGir(); }, Qt::QueuedConnection); });
    new IrsSekmeTusu(this, m_tasima, [this] { sekmeyeGir(); });
    return m_tasima;
}

QTableView* IrsaliyeFormu::ekIzgara(Dataset& rows, const QList<DatasetModel::Column>& sutunlar, const QString& ad,
                                    QHBoxLayout* yer, int pay)
{
    auto* kutu = new QVBoxLayout;
    auto* izgara = new IrsEkIzgara(body());
    izgara->setObjectName(ad);
    auto* model = new DatasetGridModel(&rows, izgara);
    model->setColumns(sutunlar);
    izgara->setModel(model);
    izgara->verticalHeader()->hide();
    // As high as the tab gives: a table's own wish would make the note's
    // header taller than the window allows.
    izgara->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    izgara->setMinimumHeight(60);
    izgara->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the grid; Enter goes along the row.
    izgara->setTabKeyNavigation(false);
    auto* dugmeler = new QHBoxLayout;
    const auto dugme = [&](const QString& metin, const QString& isim, std::function<void()> is) {
        auto* b = new QToolButton(body());
        b->setText(metin);
        b->setObjectName(ad + isim);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, is] { runAction(is); });
        dugmeler->addWidget(b);
    };
    // The rows belong to a saved note.
    const auto kayitli = [this] {
        const Dataset& h = document().header();
        return h.isActive() && !h.isEmpty() && h.state() == Dataset::State::Browse;
    };
    const auto ekle = [&rows, izgara, kayitli] {
        if (!kayitli())
            return;
        rows.append();
        izgara->setFocus();
        // The cursor waits in the first column of the new row, typing.
        const QModelIndex ilk = izgara->model()->index(rows.recNo(), 0);
        izgara->setCurrentIndex(ilk);
        izgara->edit(ilk);
    };
    dugme(QStringLiteral("Ekle"), QStringLiteral("Ekle"), ekle);
    // By keys: Insert (or Ctrl+Insert, as the navigators') adds a row; a
    // value typed into its last column saves it.
    m_izgaraEkle.insert(izgara, [this, ekle] { runAction(ekle); });
    izgara->installEventFilter(this);
    QPointer<IrsaliyeFormu> ben(this);
    rows.onFieldChange += [ben, sonAlan = sutunlar.last().field](Dataset& d, int alan) {
        // The row's last column typed: the row is saved, once the grid has
        // closed its editor.
        if (!ben || !d.isEditing() || alan != d.fieldIndex(sonAlan))
            return;
        QMetaObject::invokeMethod(ben, [&d] {
            runAction([&d] {
                if (d.isEditing()) {
                    d.post();
                    d.refresh();
                }
            });
        }, Qt::QueuedConnection);
    };
    dugme(QStringLiteral("Sil"), QStringLiteral("Sil"), [this, &rows] {
        if (rows.isActive() && !rows.isEmpty() && port().ask(QStringLiteral("Kayıt Silinsin mi?")))
            rows.remove();
    });
    dugme(QStringLiteral("Düzelt"), QStringLiteral("Duzelt"), [&rows] {
        if (rows.isActive() && !rows.isEmpty() && !rows.isEditing())
            rows.edit();
    });
    dugme(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), [&rows] {
        if (rows.isEditing()) {
            rows.post();
            rows.refresh();
        }
    });
    dugme(QStringLiteral("İptal"), QStringLiteral("Iptal"), [&rows] {
        if (rows.isEditing())
            rows.cancel();
    });
    dugme(QStringLiteral("Yenile"), QStringLiteral("Yenile"), [&rows] {
        if (rows.isActive())
            rows.refresh();
    });
    dugmeler->addStretch(1);
    kutu->addLayout(dugmeler);
    kutu->addWidget(izgara, 1);
    yer->addLayout(kutu, pay);
    return izgara;
}

void IrsaliyeFormu::varsayilanDepoKur(QHBoxLayout* satir)
{
    // The warehouse the stock picker starts in and a picked stock without
    // one is received into; the user's own at first, none when left empty.
    m_varsayilanDepo = new QComboBox(body());
    m_varsayilanDepo->setObjectName(QStringLiteral("varsayilanDepo"));
    m_varsayilanDepo->addItem(QString(), QVariant());
    for (const auto& [no, ad] : stock::kullaniciDepolari(Connection::main(), Session::instance().Ayarlar,
                                                         stock::DepoListesi::Liste))
        m_varsayilanDepo->addItem(ad, no);
    stock::StokFisSatirlari& satirlar = m_kurallar->stokSatirlari();
    if (const auto depo = satirlar.varsayilanDepo())
        m_varsayilanDepo->setCurrentIndex(std::max(0, m_varsayilanDepo->findData(*depo)));
    connect(m_varsayilanDepo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        const QVariant no = m_varsayilanDepo->itemData(i);
        m_kurallar->stokSatirlari().setVarsayilanDepo(no.isValid() ? std::optional<int>(no.toInt()) : std::nullopt);
    });
    auto* etiket = new QLabel(QStringLiteral("Varsayılan Depo "), body());
    etiket->setBuddy(m_varsayilanDepo);
    satir->addWidget(etiket);
    satir->addWidget(m_varsayilanDepo);
}

void IrsaliyeFormu::belgeGoster(Dataset& h, bool var)
{
    const bool ekleniyor = h.state() == Dataset::State::Insert;
    // Lines, drivers and plates follow a saved note.
    grid()->setEnabled(!ekleniyor);
    if (m_tasima) {
        m_kurallar->ekTablolariAc();
        m_soforIzgarasi->setEnabled(var && !ekleniyor);
        m_plakaIzgarasi->setEnabled(var && !ekleniyor);
        // A note gone out shows what its document says and changes none of
        // it; an invoiced one takes its e-dispatch data only.
        const bool sabit = m_kurallar->belgesiSabit();
        const bool faturali = var && m_kurallar->faturali();
        const QStringList& belgede = dispatch::IrsaliyeKurallari::belgeAlanlari();
        const QStringList& eVerisi = dispatch::IrsaliyeKurallari::eIrsaliyeVeriAlanlari();
        for (const FieldInfo& f : h.fields()) {
            if (QWidget* kutu = headerFields().controlOf(f.name))
                kutu->setEnabled(!(sabit && belgede.contains(f.name)) && !(faturali && !eVerisi.contains(f.name)));
        }
        m_paraBirimiDugmesi->setEnabled(!sabit);
        eIrsaliyeDugmeleriniGoster();
    }
    m_yaziIle->setText(var ? h.text(QStringLiteral("YAZIILE")) : QString());
    const QString fatNo = var ? m_kurallar->faturaNo() : QString();
    m_faturaNo->setText(fatNo.isEmpty() ? QString() : QStringLiteral("Fatura No : ") + fatNo);
    // An invoiced note's series and number are shown only.
    const bool kilitli = var && h.toInt(QStringLiteral("FATURALASTIMI")) == 1;
    m_seri->setReadOnly(kilitli || !ekleniyor);
    m_numara->setReadOnly(kilitli || !ekleniyor);
    satirSayisiniGoster();
}

bool IrsaliyeFormu::cariSecildi(const QString& kod)
{
    if (!StokluBelgeFormu::cariSecildi(kod))
        return false;
    m_kurallar->teslimAdresiniDoldur(kod);
    return true;
}

void IrsaliyeFormu::cariSecildiktenSonra()
{
    if (m_gonderim)
        m_gonderim->setFocus();
    else
        m_seri->setFocus();
}

bool IrsaliyeFormu::hizliGir(const QString& kod)
{
    return m_kurallar->stokSatirlari().barkodVeyaKodGiris(kod, {.arama = stock::HizliArama::BarkodVeyaKod});
}

bool IrsaliyeFormu::istekAlindi(OpenRequest& istek)
{
    return anahtarlaAc(istek);
}

void IrsaliyeFormu::listedenAc()
{
    const std::optional<qint64> secilen = m_tip == dispatch::Tip::Satis ? TF_Irsaliye_Satis_Liste::sec(this)
                                                                        : TF_Irsaliye_Alis_Liste::sec(this);
    Dataset& h = document().header();
    if (h.isEditing())
        h.cancel();
    if (secilen && document().showSlipByKey(*secilen))
        document().endNewSlipMode();
    else
        document().finishAndStartNew();
}

void IrsaliyeFormu::siparisAktar()
{
    // The note is saved before its orders are offered; a number not given
    // yet is proposed as entering its box proposes it, so that one F8 saves
    // the note and opens the orders instead of stopping at the number.
    document().proposeNumber();
    disaridanAktar(
        [](qint64 indexNo, const QString& cariKod, int tip, QWidget* ebeveyn) {
            TF_Siparis_Secim secim(indexNo, cariKod, tip, true, ebeveyn);
            secim.exec();
            return secim.aktarilan();
        },
        QStringLiteral("Sipariş Aktarım"));
}

std::optional<EBelgeEylemleri> IrsaliyeFormu::eBelgeEylemleri() const
{
    if (m_tip != dispatch::Tip::Satis)
        return std::nullopt;
    return BelgeTurleri::eBelgeEylemleri(QStringLiteral("TF_Irsaliye_Satis"));
}

void IrsaliyeFormu::eIrsaliyeDugmeleriniGoster()
{
    // Shown when the e-documents attached the actions and the note goes
    // out electronically.
    const Dataset& h = document().header();
    const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
    const bool goster = var && eBelgeEylemleri() && h.toInt(QStringLiteral("GONDERIM_SEKLI")) > dispatch::gonderim::Kagit;
    // A note gone out is not sent again; its status is still asked.
    const bool sabit = m_kurallar->belgesiSabit();
    for (QPushButton* b : std::as_const(m_eIrsaliyeDugmeleri)) {
        b->setVisible(goster);
        b->setEnabled(b == m_eIrsaliyeDugmeleri.last() || !sabit);
    }
}

void IrsaliyeFormu::eIrsaliyeIslemi(dispatch::EIrsaliyeIslemi islem)
{
    std::optional<EBelgeEylemleri> eylemler = eBelgeEylemleri();
    if (!eylemler)
        return;
    // The hourglass while the integrator is asked, not over the boxes.
    for (EBelgeEylemleri::Eylem* e : {&eylemler->taslakGonder, &eylemler->onaylaGonder, &eylemler->durumGuncelle}) {
        if (!*e)
            continue;
        *e = [asil = *e](const QSqlDatabase& db, qint64 indexNo, UserPort& port, QString& mesaj) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto geriAl = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            return asil(db, indexNo, port, mesaj);
        };
    }
    runAction([&] { m_kurallar->eIrsaliyeIslemi(islem, *eylemler); });
    baslikGoster();
}

void IrsaliyeFormu::sekmeyeGir()
{
    QWidget* hedef = m_tasima->currentIndex() == 0 ? m_tasiyiciIlk : static_cast<QWidget*>(m_soforIzgarasi);
    if (hedef && hedef->isEnabled())
        hedef->setFocus(Qt::ShortcutFocusReason);
}

void IrsaliyeFormu::paraBirimiSec()
{
    const Dataset& h = document().header();
    if (!h.isActive() || (h.isEmpty() && !h.isEditing()) || m_kurallar->belgesiSabit())
        return;
    runAction([this] {
        if (const auto kod = Pickers::pick<EDocumentCurrencyPicker>())
            m_kurallar->paraBirimiSecildi(*kod);
    });
}

bool IrsaliyeFormu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (watched == m_paraBirimi && k->key() == Qt::Key_Down && k->modifiers() == Qt::AltModifier) {
            paraBirimiSec();
            return true;
        }
        const auto ekle = m_izgaraEkle.constFind(watched);
        if (ekle != m_izgaraEkle.cend() && k->key() == Qt::Key_Insert
            && (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::ControlModifier)) {
            (*ekle)();
            return true;
        }
    }
    return StokluBelgeFormu::eventFilter(watched, event);
}

bool IrsaliyeFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // F8: open order lines of the note's account into the note.
    if (key == Qt::Key_F8 && modifiers == Qt::NoModifier) {
        runAction([this] { siparisAktar(); });
        return true;
    }
    // F10 outside the price column of a sales line being entered (and
    // anywhere on a purchase note): the list.
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        const bool fiyatta = m_tip == dispatch::Tip::Satis && focusInLines() && document().lines().isEditing()
            && grid()->currentIndex().column() == linesModel()->columnOf(QStringLiteral("FIYAT"));
        if (!fiyatta) {
            runAction([this] { listedenAc(); });
            return true;
        }
    }
    return StokluBelgeFormu::formKeyBeforeFilter(key, modifiers);
}

QLineEdit* IrsaliyeFormu::sonBaslikKutusu()
{
    if (!m_teslimAdresi)
        return m_teslimAlan;
    const Dataset& h = document().header();
    const bool kagit = h.isActive() && h.toInt(QStringLiteral("GONDERIM_SEKLI")) <= dispatch::gonderim::Kagit;
    return kagit ? m_teslimAlan : m_teslimAdresi;
}

TF_Irsaliye_Satis::TF_Irsaliye_Satis(QWidget* parent) : IrsaliyeFormu(dispatch::Tip::Satis, parent) {}

TF_Irsaliye_Alis::TF_Irsaliye_Alis(QWidget* parent) : IrsaliyeFormu(dispatch::Tip::Alis, parent) {}

} // namespace darvo
