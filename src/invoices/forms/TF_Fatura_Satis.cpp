#include "invoices/forms/TF_Fatura_Satis.h"
#include "core/Hooks.h"
#include "core/Lookups.h"
#include "ui/TDBLabel.h"

#include "accounts/forms/CariFisFormu.h"
#include "invoices/forms/FaturaYazdir.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/HesapMakinesi.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo {

TF_Fatura_Satis::TF_Fatura_Satis(QWidget* parent)
    : FaturaFormu(invoices::SatisFaturasi::belgeOlustur(Connection::main()), QStringLiteral("GELIR_BASLIK"),
                  QStringLiteral("GELIRKODU"), QStringLiteral("GELIRAD"), parent)
{
    m_fatura = std::make_unique<invoices::SatisFaturasi>(document(), port());
    m_karSutunu = true;
    m_fiyatSecimi = true;
    kur(m_fatura.get(), QStringLiteral("Satış Faturası"));
    nav()->setSmartLine(QStringLiteral("Ctrl+F8 Paket Ekle  /  Ctrl+F7-Personel Seçim  / Irsaliye Aktar - F8  /  Stok Fiş Aktar - F7  /Fişe Ödeme Kaydı Oluştur - F4 / F9 Yazdır /"));
    yazdirici = [this](qint64 indexNo) { return invoices::faturaYazdir(Connection::main(), indexNo, port(), this); };
    setPrint([this] { yazdir(); });
}

TF_Fatura_Satis::~TF_Fatura_Satis() = default;

bool TF_Fatura_Satis::cariSecildi(const QString& kod)
{
    return m_fatura->cariSecildi(kod);
}

void TF_Fatura_Satis::cariSecildiktenSonra()
{
    if (m_eFatura.cariSecildi)
        m_eFatura.cariSecildi();
    if (m_gonderim->isEnabled())
        m_gonderim->setFocus();
    else
        port().focus(QStringLiteral("TARIH"));
}

void TF_Fatura_Satis::kurBaslik(QHBoxLayout* ust)
{
    const QSqlDatabase db = Connection::main();
    // ---- the invoice ----
    auto* fatKutusu = new QGroupBox(QStringLiteral("Fatura Bilgileri"), body());
    auto* g = new QGridLayout(fatKutusu);
    QHBoxLayout* noSatiri = faturaNoKutulari(fatKutusu);
    m_gonderim = new QComboBox(fatKutusu);
    m_gonderim->setObjectName(QStringLiteral("gonderimSekli"));
    fillLookup(m_gonderim, lookup(db, Lookup::DispatchMethods));
    // The electronic methods are chosen only when invoices go through "Edm".
    m_gonderim->setEnabled(m_fatura->eFatura().edm());
    auto* tarih = new QDateEdit(fatKutusu);
    tarih->setCalendarPopup(true);
    auto* saat = new QLineEdit(fatKutusu);
    saat->setInputMask(QStringLiteral("90:00;_"));
    saat->setFixedWidth(50);
    QWidget* odeme = odemeTarihiKutusu(fatKutusu);
    teslimAlanKutusu(fatKutusu);
    QComboBox* ozelKod = ozelKodKutusu(fatKutusu);
    auto* aciklama = new QLineEdit(fatKutusu);
    aciklama->setMaxLength(250);
    auto* stopaj = new QLineEdit(fatKutusu);
    stopaj->setFixedWidth(60);
    // Who made the sale: also Ctrl+F7 through the personnel picker. The
    // list drops down when entered.
    m_personel = new QComboBox(fatKutusu);
    m_personel->setObjectName(QStringLiteral("personel"));
    fillLookup(m_personel, lookup(db, Lookup::SalesPersonnel));
    dropDownWhenEntered(m_personel);
    QComboBox* merkez = merkezKutusu(fatKutusu);
    // The centre list drops down when the user enters it while the saved
    // header is being changed.
    dropDownWhenEntered(merkez, [this] { return document().header().state() == Dataset::State::Edit; });

    auto* tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(tarih, 1);
    tarihSatiri->addWidget(saat);
    int r = 0;
    addCaptionedRow(g, r++, {{QStringLiteral("Gönderim Şekli"), m_gonderim}, {QStringLiteral("Fatura No"), noSatiri}});
    addCaptionedRow(g, r++, {{QStringLiteral("Tarih / Saat"), tarihSatiri}, {QStringLiteral("Ödeme Tarihi"), odeme}});
    addCaptionedRow(g, r++, {{QStringLiteral("Teslim Alan"), m_teslimAlan}, {QStringLiteral("Özel Kod"), ozelKod}});
    g->addWidget(new QLabel(QStringLiteral("Açıklama"), fatKutusu), r, 0);
    g->addWidget(aciklama, r, 1);
    auto* personelEtiketi = new QLabel(QStringLiteral("Satış Yapan Pe&rsonel :"), fatKutusu);
    personelEtiketi->setBuddy(m_personel);
    g->addWidget(personelEtiketi, r, 2);
    g->addWidget(m_personel, r++, 3);
    addCaptionedRow(g, r++, {{QStringLiteral("Fatura Notu :"), notSatiri(fatKutusu)}});
    g->addLayout(bayrakSatiri(fatKutusu), r, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Stopaj %"), fatKutusu), r, 2);
    auto* stopajSatiri = new QHBoxLayout;
    stopajSatiri->addWidget(stopaj);
    stopajSatiri->addWidget(new QLabel(QStringLiteral("S. Merkezi"), fatKutusu));
    stopajSatiri->addWidget(merkez, 1);
    g->addLayout(stopajSatiri, r++, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ust->addWidget(fatKutusu, 3);
    if (const auto kurucu = Hooks::get<EFaturaEkiKurucu>()) {
        m_eFatura = kurucu(*this, body());
        if (m_eFatura.panel)
            ust->addWidget(m_eFatura.panel, 2);
        if (m_eFatura.tevkifatListesi) {
            g->addWidget(new QLabel(QStringLiteral("Tevkifat :"), fatKutusu), r, 0);
            g->addWidget(m_eFatura.tevkifatListesi, r++, 1, 1, 3);
        }
    }

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_gonderim, QStringLiteral("GONDERIM_SEKLI"));
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(saat, QStringLiteral("SAAT"));
    alanlar.bind(aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(stopaj, QStringLiteral("STOPAJ_ORAN"));
    alanlar.bind(m_personel, QStringLiteral("PERSONEL"));
    // The customer of a saved invoice does not change.
    alanlar.setInsertOnly({QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), QStringLiteral("CARIKOD")});
    connect(m_seri, &QLineEdit::textEdited, this, [this] { runAction([this] { m_fatura->seriYazildi(); }); });
    connect(m_gonderim, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        runAction([this, i] { m_fatura->gonderimSekliSecildi(m_gonderim->itemData(i).toInt()); });
    });

    QWidget::setTabOrder(cariKodu(), m_gonderim);
    QWidget::setTabOrder(m_gonderim, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, tarih);
    QWidget::setTabOrder(tarih, saat);
    QWidget::setTabOrder(saat, odeme);
    QWidget::setTabOrder(odeme, m_teslimAlan);
}

void TF_Fatura_Satis::kurBarkodOncesi(QHBoxLayout* satir)
{
    auto* paket = new QPushButton(QStringLiteral("Paket Ekle "), grid()->parentWidget());
    paket->setObjectName(QStringLiteral("paketEkle"));
    paket->setFocusPolicy(Qt::NoFocus);
    connect(paket, &QPushButton::clicked, this, [this] { runAction([this] { m_fatura->paketSecVeEkle(); }); });
    satir->addWidget(paket);
}

void TF_Fatura_Satis::kurBarkodSonrasi(QHBoxLayout* satir)
{
    m_fiyatSor = new QCheckBox(QStringLiteral("&Fiyatı Bana Sor "), grid()->parentWidget());
    m_fiyatSor->setObjectName(QStringLiteral("fiyatSor"));
    // The box keeps its state between sessions, per workstation.
    const QString anahtar = QString::fromLatin1(Settings::ProgramKey) + QStringLiteral("\\TF_Fatura_Satis");
    m_fiyatSor->setChecked(Settings().regReadString(anahtar, QStringLiteral("FiyatBanaSor")) == QLatin1String("1"));
    connect(m_fiyatSor, &QCheckBox::toggled, this, [anahtar](bool secili) {
        Settings().regWriteString(anahtar, QStringLiteral("FiyatBanaSor"), secili ? QStringLiteral("1") : QStringLiteral("0"));
    });
    satir->addWidget(m_fiyatSor);
}

std::function<Decimal(const Decimal&)> TF_Fatura_Satis::barkodFiyatSorusu()
{
    if (!m_fiyatSor->isChecked())
        return {};
    return [this](const Decimal& fiyat) { return hesapMakinesi(QStringLiteral("Fiyat"), fiyat, this); };
}

void TF_Fatura_Satis::yazdir()
{
    runAction([this] {
        Dataset& h = document().header();
        if (!h.isActive() || h.isEmpty())
            return;
        // An electronic invoice is viewed through its e-document, not printed here.
        if (h.value(QStringLiteral("GONDERIM_SEKLI")).toInt() > 1) {
            if (m_eFatura.goruntule && !h.isEditing()) {
                m_eFatura.goruntule();
                return;
            }
            port().warn(QStringLiteral("Uyarı"), Pickers::unavailableText(QStringLiteral("E-Fatura Görüntüleme")));
            return;
        }
        if (h.isEditing())
            return;
        if (yazdirici(h.value(QStringLiteral("INDEXNO")).toLongLong()))
            m_yeniFaturaSonra = true;
    });
}

// Ctrl+F7: the salesperson through the personnel picker.
bool TF_Fatura_Satis::ekIslem()
{
    if (m_fatura->personelSec())
        headerFields().refresh();
    return true;
}

// F4: the customer's collection slip for this invoice.
bool TF_Fatura_Satis::odemeKaydi()
{
    return cariFisiAc(m_fatura->tahsilatEngeli(), accounts::CariFisTuru::Tahsilat, [this] {
        return document().header().text(QStringLiteral("FATNO")).trimmed() + QStringLiteral(" Nolu Satış Faturasının");
    });
}

std::optional<qint64> TF_Fatura_Satis::listedenSec(bool numarada)
{
    // From the number box the list is limited to this number and the next.
    bool sayi = false;
    const qint64 no = m_numara->text().trimmed().toLongLong(&sayi);
    const QString seri = m_seri->text().trimmed();
    document().dropEmptySlip();
    return numarada && sayi
        ? TF_Fatura_Satis_Liste::sec(this, seri + QString::number(no), seri + QString::number(no + 1))
        : TF_Fatura_Satis_Liste::sec(this);
}

bool TF_Fatura_Satis::seriKutusundanCikis()
{
    return m_fatura->seriKutusundanCikis();
}

bool TF_Fatura_Satis::numaraKutusundanCikis()
{
    return m_fatura->numaraKutusundanCikis();
}

} // namespace darvo
