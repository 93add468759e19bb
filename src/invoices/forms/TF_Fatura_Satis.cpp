#include "invoices/forms/TF_Fatura_Satis.h"
#include "core/Hooks.h"
#include "shell/ShellLookups.h"
#include "ui/HeaderFields.h"
#include "ui/TDBLabel.h"

#include "accounts/forms/CariFisFormu.h"
#include "invoices/forms/FaturaYazdir.h"
#include "invoices/forms/FiyatSorusu.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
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
#include <QScopedValueRollback>
#include <QTableView>

namespace darvo {

TF_Fatura_Satis::TF_Fatura_Satis(QWidget* parent)
    : FaturaFormu(invoices::SatisFaturasi::belgeOlustur(Connection::main()), QStringLiteral("GELIR_BASLIK"),
                  QStringLiteral("GELIRKODU"), QStringLiteral("GELIRAD"), parent)
{
    m_fatura = std::make_unique<invoices::SatisFaturasi>(document(), port());
    m_karSutunu = true;
    m_fiyatSecimi = true;
    m_stokKoduSecimi = true;
    kur(m_fatura.get(), QStringLiteral("Satış Faturası"));
    nav()->setSmartLine(QStringLiteral("Ctrl+F8 Paket Ekle  /  Ctrl+F7-Personel Seçim  / Irsaliye Aktar - F8  /  Stok Fiş Aktar - F7  /Fişe Ödeme Kaydı Oluştur - F4 / F9 Yazdır /"));
    yazdirici = [this](qint64 indexNo) { return invoices::faturaYazdir(Connection::main(), indexNo, port(), this); };
    setPrint([this] { yazdir(); });
}

TF_Fatura_Satis::~TF_Fatura_Satis() = default;

void TF_Fatura_Satis::FormActivate()
{
    const QScopedValueRollback<bool> acilis(m_acilis, true);
    FaturaFormu::FormActivate();
}

bool TF_Fatura_Satis::cariSecildi(const QString& kod)
{
    return m_fatura->cariSecildi(kod, m_acilis);
}

void TF_Fatura_Satis::cariSecildiktenSonra()
{
    if (m_eFatura.cariSecildi)
        m_eFatura.cariSecildi();
    if (m_gonderim->isEnabled()) {
        m_gonderim->setFocus();
        return;
    }
    // The cursor goes on past the series and the number: a new invoice is
    // given the number entering the number box would give, so that leaving
    // "received by" saves it rather than stopping at an empty number.
    m_fatura->numaraKutusunaGirildi();
    port().focus(QStringLiteral("TARIH"));
}

void TF_Fatura_Satis::kurBaslik(QHBoxLayout* ust)
{
    // ---- the invoice ----
    auto* fatKutusu = new QGroupBox(QStringLiteral("Fatura Bilgileri"), body());
    QList<HeaderField> alanlar{
        {.field = QStringLiteral("GONDERIM_SEKLI"), .caption = QStringLiteral("Gönderim Şekli"), .kind = HeaderKind::Combo,
         .list = Lookup::DispatchMethods, .order = 1, .name = QStringLiteral("gonderimSekli")}};
    alanlar << faturaNoAlanlari({.satir = 0, .sutun = 3, .sira = 2});
    alanlar << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih / Saat"), .kind = HeaderKind::Date,
                           .row = 1, .stretch = 1, .order = 4}
            << HeaderField{.field = QStringLiteral("SAAT"), .inputMask = QStringLiteral("90:00;_"), .width = 50,
                           .sameCell = true, .order = 5}
            << odemeTarihiAlani({.satir = 1, .sutun = 3, .sira = 6}) << teslimAlanAlani({.satir = 2, .sira = 7})
            << ozelKodAlani({.satir = 2, .sutun = 3, .sira = 8})
            << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Açıklama"), .row = 3,
                           .maxLength = 250, .order = 9}
            // Who made the sale: also Ctrl+F7 through the personnel picker.
            << HeaderField{.field = QStringLiteral("PERSONEL"), .caption = QStringLiteral("Satış Yapan Pe&rsonel :"),
                           .kind = HeaderKind::Combo, .row = 3, .column = 3, .list = Lookup::SalesPersonnel,
                           .dropDown = true, .buddy = true, .order = 11, .name = QStringLiteral("personel")};
    alanlar << notAlanlari(QStringLiteral("Fatura Notu :"), {.satir = 4, .genislik = 3})
            << bayrakAlanlari({.satir = 5, .sutun = 0, .sira = 13, .genislik = 2});
    HeaderField merkez = merkezAlani({.sira = 12});
    merkez.sameCell = true;
    merkez.stretch = 1;
    alanlar << HeaderField{.field = QStringLiteral("STOPAJ_ORAN"), .caption = QStringLiteral("Stopaj %"), .row = 5,
                           .column = 3, .width = 60, .order = 10}
            << merkez;
    const HeaderControls baslik = baslikKutusu(fatKutusu, alanlar);
    QGridLayout* g = baslik.grid;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    m_gonderim = baslik.get<QComboBox>(QStringLiteral("GONDERIM_SEKLI"));
    // The electronic methods are chosen only when invoices go through "Edm".
    m_gonderim->setEnabled(m_fatura->eFatura().edm());
    // The centre list drops down when the user enters it while the saved
    // header is being changed.
    dropDownWhenEntered(baslik.get<QComboBox>(QStringLiteral("S_MERKEZI")),
                        [this] { return document().header().state() == Dataset::State::Edit; });
    ust->addWidget(fatKutusu, 3);
    if (const auto kurucu = Hooks::get<EFaturaEkiKurucu>()) {
        m_eFatura = kurucu(*this, body());
        if (m_eFatura.panel)
            ust->addWidget(m_eFatura.panel, 2);
        if (m_eFatura.tevkifatListesi) {
            g->addWidget(new QLabel(QStringLiteral("Tevkifat :"), fatKutusu), 6, 0);
            g->addWidget(m_eFatura.tevkifatListesi, 6, 1, 1, 3);
        }
    }

    // The customer of a saved invoice does not change; its series and
    // number do until it is sent (belgeGoster).
    baslikKilitle(BaslikKilidi::Numara);
    connect(m_gonderim, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        runAction([this, i] { m_fatura->gonderimSekliSecildi(m_gonderim->itemData(i).toInt()); });
    });
    connect(m_seri, &QLineEdit::textEdited, this, [this] { runAction([this] { m_fatura->seriYazildi(); }); });
    chainTabOrder({{cariKodu()}, baslik.entryOrder()});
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
    m_fiyatSor = fiyatSorKutusu(grid()->parentWidget(), QStringLiteral("TF_Fatura_Satis"));
    satir->addWidget(m_fiyatSor);
}

std::function<Decimal(const Decimal&)> TF_Fatura_Satis::barkodFiyatSorusu()
{
    return fiyatSorusu(m_fiyatSor, this);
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
        // A print that went out is followed by a new invoice at once, not at
        // some later activation of the window; one that did not keeps this
        // invoice on screen to be printed again.
        if (yazdirici(h.value(QStringLiteral("INDEXNO")).toLongLong()))
            activate(OpenRequest{.newRecord = true});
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

void TF_Fatura_Satis::baslikKilitle(BaslikKilidi kilit)
{
    if (m_baslikKilidi == kilit)
        return;
    m_baslikKilidi = kilit;
    QStringList alanlar{QStringLiteral("CARIKOD")};
    if (kilit == BaslikKilidi::Numara)
        alanlar << QStringLiteral("FATNOSOL") << QStringLiteral("FATNOSAG");
    if (kilit == BaslikKilidi::Hepsi)
        for (const FieldInfo& f : document().header().fields())
            alanlar << f.name;
    headerFields().setInsertOnly(alanlar);
}

void TF_Fatura_Satis::belgeGoster(Dataset& h, bool var)
{
    FaturaFormu::belgeGoster(h, var);
    // A number not sent yet can still be put right (a series the user had
    // none of for the sending method); a sent one is the integrator's, and
    // a sent invoice is shown only.
    baslikKilitle(var && !m_fatura->belgeKilidi().isEmpty() ? BaslikKilidi::Hepsi
                  : m_fatura->numarasiSabit()                 ? BaslikKilidi::Numara
                                                              : BaslikKilidi::Cari);
}

bool TF_Fatura_Satis::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the empty number of a saved invoice proposes one too (a new
    // invoice's is proposed by the document).
    if (watched == m_numara && event->type() == QEvent::FocusIn
        && document().header().state() == Dataset::State::Edit)
        runAction([this] { m_fatura->numaraKutusunaGirildi(); });
    return FaturaFormu::eventFilter(watched, event);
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
