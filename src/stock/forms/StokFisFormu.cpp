#include "stock/forms/StokFisFormu.h"

#include "core/Lookups.h"
#include "stock/StokYardimcilari.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/CariFisFormu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "stock/StokSecimleri.h"
#include "stock/forms/StokFisListeFormu.h"
#include "ui/AreaRegistry.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace darvo {

StokFisFormu::StokFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent)
    : DocumentForm(std::make_unique<Document>(Connection::main(), stokFisiTanimi(tur)), parent), m_tur(tur),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(document(), tur, port());
    m_satirlar->satirAlaninaGit = [this](const QString& alan) { moveToLineField(alan); };
    m_baslik = std::make_unique<stock::StokFisBasligi>(document(), tur, port());
    setFinder(std::move(bulucu));
    kur();
}

StokFisFormu::~StokFisFormu()
{
    // Closing moves the focus out of the account box once more, after the
    // rules have gone.
    m_cariKodu->disconnect(this);
}

void StokFisFormu::kur()
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    setWindowTitle(stokFisTanim(m_tur).baslik);
    Document& b = document();
    // An exit slip takes the time of day and the user's own series.
    if (cikis)
        b.newSlipDefaults = [db = b.database()](Dataset& h) {
            h.setValue(QStringLiteral("SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
            const QString seri = stock::kullaniciStokFisSerisi(db);
            if (!seri.isEmpty())
                h.setValue(QStringLiteral("FISSOL"), seri);
        };

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    auto* fisKutusu = new QGroupBox(QStringLiteral("Fiş Bilgileri"), body());
    auto* g = new QGridLayout(fisKutusu);
    m_seri = new QLineEdit(fisKutusu);
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(fisKutusu);
    m_numara->setObjectName(QStringLiteral("numara"));
    auto* tarih = new QDateEdit(fisKutusu);
    tarih->setCalendarPopup(true);
    auto* odemeTarihi = new QDateEdit(fisKutusu);
    odemeTarihi->setCalendarPopup(true);
    auto* ozelKod = new QLineEdit(fisKutusu);
    ozelKod->setMaxLength(15);
    auto* fisNotu = new QLineEdit(fisKutusu);
    fisNotu->setMaxLength(50);
    auto* teslimAlan = new QLineEdit(fisKutusu);
    teslimAlan->setMaxLength(40);
    auto* merkez = new QComboBox(fisKutusu);
    merkez->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    fillLookup(merkez, lookup(Connection::main(), Lookup::CentresWithNone));
    auto* paraBirimi = new QComboBox(fisKutusu);
    fillLookup(paraBirimi, lookup(Connection::main(), Lookup::Currencies));
    auto* kapali = new QCheckBox(QStringLiteral("&Kapalı"), fisKutusu);
    auto* iade = new QCheckBox(QStringLiteral("İ&ade"), fisKutusu);
    auto* masraf = new QLineEdit(fisKutusu);
    auto* duzeltme = new QLineEdit(fisKutusu);

    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(m_seri);
    noSatiri->addWidget(m_numara, 1);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Fiş No"), fisKutusu), r, 0);
    g->addLayout(noSatiri, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih"), fisKutusu), r, 2);
    g->addWidget(tarih, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod"), fisKutusu), r, 0);
    g->addWidget(ozelKod, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Ödeme Tarihi"), fisKutusu), r, 2);
    g->addWidget(odemeTarihi, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Fis Notu"), fisKutusu), r, 0);
    g->addWidget(fisNotu, r, 1, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Teslim Alan"), fisKutusu), r, 0);
    g->addWidget(teslimAlan, r, 1);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi"), fisKutusu), r, 2);
    g->addWidget(merkez, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Para Birimi"), fisKutusu), r, 0);
    g->addWidget(paraBirimi, r, 1);
    auto* kutular = new QHBoxLayout;
    kutular->addWidget(kapali);
    kutular->addWidget(iade);
    g->addLayout(kutular, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fiş &Masraf"), fisKutusu), r, 0);
    g->addWidget(masraf, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Düzeltme İSK"), fisKutusu), r, 2);
    g->addWidget(duzeltme, r++, 3);
    QLineEdit* saat = nullptr;
    if (cikis) {
        saat = new QLineEdit(fisKutusu);
        saat->setMaxLength(5);
        g->addWidget(new QLabel(QStringLiteral("Saat"), fisKutusu), r, 0);
        g->addWidget(saat, r++, 1);
    }
    ust->addWidget(fisKutusu, 3);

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
    c->addWidget(new QLabel(QStringLiteral("Cari Kod"), cariKutusu), 0, 0);
    c->addWidget(m_cariKodu, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("Ad Soyad"), cariKutusu), 1, 0);
    c->addWidget(m_cariAdi, 1, 1);
    c->addWidget(m_adres, 2, 0, 1, 2);
    // The invoice made of the slip, the cash box of a closed slip and the
    // staff member of a sale.
    m_faturaNo = new QLabel(cariKutusu);
    m_faturaNo->setObjectName(QStringLiteral("faturaNo"));
    m_kasaPersonel = new QLabel(cariKutusu);
    m_kasaPersonel->setObjectName(QStringLiteral("kasaPersonel"));
    c->addWidget(m_faturaNo, 3, 0, 1, 2);
    c->addWidget(m_kasaPersonel, 4, 0, 1, 2);
    c->setColumnStretch(1, 1);
    c->setRowStretch(2, 1);
    ust->addWidget(cariKutusu, 2);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_seri, QStringLiteral("FISSOL"));
    alanlar.bind(m_numara, QStringLiteral("FISSAG"));
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(odemeTarihi, QStringLiteral("ODEME_TARIHI"));
    alanlar.bind(ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(fisNotu, QStringLiteral("ACIKLAMA"));
    alanlar.bind(teslimAlan, QStringLiteral("TESLIM_ALAN"));
    alanlar.bind(merkez, QStringLiteral("S_MERKEZI"));
    alanlar.bind(paraBirimi, QStringLiteral("PARABIRIMI"));
    alanlar.bind(kapali, QStringLiteral("KAPALI"));
    alanlar.bind(iade, QStringLiteral("IADE"));
    alanlar.bind(masraf, QStringLiteral("ALTMASRAF"));
    alanlar.bind(duzeltme, QStringLiteral("DUZLEME_ISKONTO"));
    alanlar.bind(m_cariKodu, QStringLiteral("CARIKOD"));
    if (saat)
        alanlar.bind(saat, QStringLiteral("SAAT"));
    bindNumberEdit(m_numara);
    setNewSlipField(QStringLiteral("CARIKOD"));

    // Quick entry of a typed stock code.
    auto* hizliSatiri = new QHBoxLayout;
    m_hizli = new QLineEdit(body());
    m_hizli->setObjectName(QStringLiteral("hizliGiris"));
    m_hizli->setMaxLength(30);
    auto* hizliEtiketi = new QLabel(QStringLiteral("&Hızlı  Stok Girşi  "), body());
    hizliEtiketi->setBuddy(m_hizli);
    hizliSatiri->addWidget(hizliEtiketi);
    hizliSatiri->addWidget(m_hizli, 1);
    m_satirSayisi = new QLabel(body());
    hizliSatiri->addWidget(m_satirSayisi);
    hizliSatiri->addStretch(2);
    kok->addLayout(hizliSatiri);

    setLineColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), -1},
                    {QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1},
                    {QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1},
                    {QStringLiteral("MASRAF"), QStringLiteral("Masraf"), -1},
                    {QStringLiteral("NETFIYAT"), QStringLiteral("Net Birim Fiyatı"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Net Tutar"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1}},
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2"), QStringLiteral("MASRAF")},
                   6);
    linesModel()->setReadOnlyFields({QStringLiteral("NETFIYAT"), QStringLiteral("TOPLAMTUTAR")});
    linesModel()->setColumnText(1, [this](int row) {
        Dataset& l = document().lines();
        QString ad;
        runAction([&] { ad = m_stokAdlari.name(l.valueAt(row, l.fieldIndex(QStringLiteral("STOKKODU"))).toString()); });
        return ad;
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("BIRIM"), lookup(Connection::main(), Lookup::Units));
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), lookup(Connection::main(), Lookup::Currencies));
    new ChoiceCells(grid(), linesModel(), QStringLiteral("DEPONO"),
                    stock::kullaniciDepolari(Connection::main(), Session::instance().Ayarlar, stock::DepoListesi::Liste));
    grid()->setColumnWidth(0, 100);
    grid()->setColumnWidth(1, 170);
    grid()->setColumnWidth(2, 110);
    const int genislikler[] = {72, 60, 95, 60, 60, 60, 100, 60, 90, 95, 90};
    for (int i = 0; i < 11; ++i)
        grid()->setColumnWidth(3 + i, genislikler[i]);
    kok->addWidget(grid(), 1);

    // The totals are the database's.
    auto* alt = new QGridLayout;
    const QString basliklar[6] = {QStringLiteral("Ara Toplam"), QStringLiteral("Toplam İskonto"),
                                  QStringLiteral("Toplam Masraf"), QStringLiteral("Genel Toplam"),
                                  QStringLiteral("Döviz Genel Toplam"), QStringLiteral("Cari Bakiye")};
    for (int i = 0; i < 6; ++i) {
        m_toplamlar[i] = new QLabel(body());
        m_toplamlar[i]->setMinimumWidth(90);
        m_toplamlar[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_toplamlar[i]->setFrameShape(QFrame::StyledPanel);
        alt->addWidget(new QLabel(basliklar[i], body()), i / 3, (i % 3) * 2);
        alt->addWidget(m_toplamlar[i], i / 3, (i % 3) * 2 + 1);
    }
    m_toplamlar[3]->setObjectName(QStringLiteral("genelToplam"));
    QFont tf = m_toplamlar[3]->font();
    tf.setBold(true);
    m_toplamlar[3]->setFont(tf);
    auto* altSatir = new QHBoxLayout;
    altSatir->addStretch(1);
    altSatir->addLayout(alt);
    kok->addLayout(altSatir);

    // The slip's own actions; a click presses the key.
    const auto dugme = [this](const QString& baslik, const char* ad, int tus, Qt::KeyboardModifiers degis) {
        auto* d = new QPushButton(baslik, this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setFocusPolicy(Qt::NoFocus);
        connect(d, &QPushButton::clicked, this, [this, tus, degis] { formKeys(tus, degis); });
        buttonRow()->addWidget(d);
    };
    dugme(cikis ? QStringLiteral("Tahsilat Kaydı Oluştur (F4)") : QStringLiteral("Ödeme Kaydı Oluştur (F4)"), "odemeKaydi",
          Qt::Key_F4, Qt::NoModifier);
    dugme(QStringLiteral("Fişi Faturalaştır (F7)"), "faturalastir", Qt::Key_F7, Qt::NoModifier);
    if (cikis)
        dugme(QStringLiteral("Personel Seçim (Ctrl+F7)"), "personelSecim", Qt::Key_F7, Qt::ControlModifier);

    setBarCaptions(QStringLiteral("Stok Fişi"), QStringLiteral("Stok Fis Hareket"));
    nav()->setButtonVisible(TDBLabel::Bul, false);

    QWidget::setTabOrder(m_cariKodu, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, tarih);
    QWidget::setTabOrder(tarih, odemeTarihi);
    QWidget::setTabOrder(odemeTarihi, ozelKod);
    QWidget::setTabOrder(ozelKod, fisNotu);
    QWidget::setTabOrder(fisNotu, teslimAlan);
    QWidget::setTabOrder(teslimAlan, grid());

    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::stateChanged, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowInserted, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowRemoved, this, [this] { baslikGoster(); });
    connect(m_cariKodu, &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    connect(m_hizli, &QLineEdit::returnPressed, this, [this] { runAction([this] { hizliGir(); }); });
    baslikGoster();
}

void StokFisFormu::FormActivate()
{
    if (m_yeniFisAciliyor) {
        DocumentForm::FormActivate();
        return;
    }
    OpenRequest istek = takeRequest();
    // A new slip for an account: the slip is started, then takes the account.
    const QString cari = istek.newRecord ? std::exchange(istek.key, QString()) : QString();
    m_yeniFisAciliyor = true;
    try {
        activate(istek);
    } catch (...) {
        m_yeniFisAciliyor = false;
        throw;
    }
    m_yeniFisAciliyor = false;
    if (!cari.isEmpty())
        runAction([&] {
            Dataset& h = document().header();
            if (!h.isEditing())
                return;
            h.setValue(QStringLiteral("CARIKOD"), cari);
            baslikGoster();
            m_seri->setFocus();
        });
}

bool StokFisFormu::stokSatiriniSec(const QString& fisNo, const QString& stokKodu)
{
    bool bulundu = false;
    runAction([&] {
        Dataset& h = document().header();
        if (!h.isActive() || h.isEmpty() || h.isEditing() || h.text(QStringLiteral("FISNO")) != fisNo)
            return;
        bulundu = m_satirlar->stokSatirinaGit(stokKodu);
        if (bulundu)
            moveToLineField(QStringLiteral("STOKKODU"));
    });
    return bulundu;
}

bool stokFisiniAc(const QString& formSinifi, const QString& fisNo, const QString& stokKodu)
{
    FormClass sinif;
    if (formSinifi == QLatin1String("TF_Stok_Giris_Fisleri"))
        sinif = FormClass::of<TF_Stok_Giris_Fisleri>();
    else if (formSinifi == QLatin1String("TF_Stok_Cikis_Fisleri"))
        sinif = FormClass::of<TF_Stok_Cikis_Fisleri>();
    else
        return false;
    // A slip that was not found closes its window; the pointer tells.
    const QPointer<QWidget> w = openForm(sinif, OpenRequest{.key = fisNo});
    if (auto* form = qobject_cast<StokFisFormu*>(w.data()); form && !stokKodu.isEmpty())
        form->stokSatiriniSec(fisNo, stokKodu);
    return true;
}

void StokFisFormu::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        const char* alanlar[6] = {"ARATOPLAM", "TOPISKONTO", "TOPLAMMASRAF", "GENELTOPLAM", "DOVIZ_GENELTOPLAM",
                                  "CARIBAKIYE"};
        for (int i = 0; i < 6; ++i) {
            const QString alan = QString::fromLatin1(alanlar[i]);
            m_toplamlar[i]->setText(var && !h.isNull(alan) ? formatAmount(h.decimal(alan)) : QString());
        }
        const std::optional<AccountSummary> cari =
            var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
        m_cariAdi->setText(cari ? cari->name : QString());
        m_adres->setText(cari ? cari->addressLines.join(QLatin1Char('\n')) : QString());
        const Dataset& l = document().lines();
        const QString fatNo = var ? m_baslik->faturaNo() : QString();
        m_faturaNo->setText(fatNo.isEmpty() ? QString() : QStringLiteral("Fatura No : ") + fatNo);
        QStringList bilgi;
        if (var && h.toInt(QStringLiteral("KAPALI")) == 1 && !h.text(QStringLiteral("KASAKODU")).trimmed().isEmpty())
            bilgi << QStringLiteral("Kasa : ") + h.text(QStringLiteral("KASAKODU")).trimmed();
        if (var && !h.text(QStringLiteral("PERSONEL")).trimmed().isEmpty())
            bilgi << QStringLiteral("Personel : ") + h.text(QStringLiteral("PERSONEL")).trimmed();
        m_kasaPersonel->setText(bilgi.join(QStringLiteral("   ")));
        m_satirSayisi->setText(m_tur == StokFisTuru::Cikis && l.isActive()
                                   ? QStringLiteral("Satır Sayısı :") + QString::number(l.recordCount())
                                   : QString());
    });
}

bool StokFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    const bool izgarada = focusInLines();
    if (izgarada && key == Qt::Key_F5 && modifiers == Qt::ControlModifier) {
        runAction([this] { m_satirlar->fiyatGecmisi(); });
        return true;
    }
    // F10 in the price column chooses the line's price; anywhere else it
    // is the finder's.
    if (izgarada && key == Qt::Key_F10 && modifiers == Qt::NoModifier &&
        grid()->currentIndex().column() == linesModel()->columnOf(QStringLiteral("FIYAT"))) {
        bool secildi = false;
        runAction([&] {
            secildi = m_satirlar->fiyatSec();
            m_stokAdlari.forget();
        });
        if (secildi)
            return true;
    }
    if (enter && odak == m_hizli) {
        runAction([this] { hizliGir(); });
        return true;
    }
    // Enter in the account code picks the account before the key filter
    // would move on to the next field.
    if (!enter || odak != m_cariKodu || !document().header().isEditing())
        return false;
    cariSec();
    return true;
}

bool StokFisFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F7 && modifiers == Qt::NoModifier) {
        runAction([this] { faturalastir(); });
        return true;
    }
    if (key == Qt::Key_F7 && modifiers == Qt::ControlModifier && m_tur == StokFisTuru::Cikis) {
        runAction([this] {
            if (m_baslik->personelSec())
                baslikGoster();
        });
        return true;
    }
    // The account's collection (exit slip) or payment (entry slip) for
    // this slip.
    if (key == Qt::Key_F4 && modifiers == Qt::NoModifier) {
        runAction([this] { odemeKaydi(); });
        return true;
    }
    return DocumentForm::formKeyBeforeBar(key, modifiers);
}

void StokFisFormu::odemeKaydi()
{
    Dataset& h = document().header();
    if (!h.isActive() || (h.isEmpty() && !h.isEditing()))
        return;
    const bool cikis = m_tur == StokFisTuru::Cikis;
    if (cikis) {
        if (h.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Cari girilmemiş işleme devam edilemez!"));
            return;
        }
        if (h.text(QStringLiteral("FISNO")).trimmed().isEmpty() && h.text(QStringLiteral("FISSAG")).trimmed().isEmpty()) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Fiş No girilmemiş işleme devam edilemez!"));
            return;
        }
        if (h.isEditing())
            h.post();
    }
    const QString no = h.text(QStringLiteral("FISNO")).trimmed();
    cariFisiBelgedenAc(cikis ? accounts::CariFisTuru::Tahsilat : accounts::CariFisTuru::Tediye,
                       {h.text(QStringLiteral("CARIKOD")).trimmed(), h.date(QStringLiteral("TARIH")),
                        no + (cikis ? QStringLiteral(" Nolu Stok Çıkış Fişi") : QStringLiteral(" Nolu Stok Giriş Fişi"))});
}

void StokFisFormu::cariSec()
{
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    document().header().setValue(QStringLiteral("CARIKOD"), cari->code);
    baslikGoster();
    m_seri->setFocus();
}

void StokFisFormu::faturalastir()
{
    m_baslik->faturalastir();
    baslikGoster();
}

void StokFisFormu::hizliGir()
{
    const QString kod = m_hizli->text().trimmed();
    if (kod.isEmpty())
        return;
    Document& b = document();
    // Lines need a saved slip.
    if (b.header().isEditing())
        b.header().post();
    if (!m_satirlar->hizliGiris(kod))
        QApplication::beep();
    m_hizli->clear();
    m_hizli->setFocus();
}

TF_Stok_Giris_Fisleri::TF_Stok_Giris_Fisleri(QWidget* parent)
    : StokFisFormu(StokFisTuru::Giris,
                   [](QWidget* p) {
                       TF_Stok_Giris_Fisleri_Liste l({}, p);
                       l.exec();
                       return l.secilen();
                   },
                   parent)
{
}

TF_Stok_Cikis_Fisleri::TF_Stok_Cikis_Fisleri(QWidget* parent)
    : StokFisFormu(StokFisTuru::Cikis,
                   [](QWidget* p) {
                       TF_Stok_Cikis_Fisleri_Liste l({}, p);
                       l.exec();
                       return l.secilen();
                   },
                   parent)
{
}

} // namespace darvo
