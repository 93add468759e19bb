#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/CariFisListesi.h"

#include "accounts/AccountPicks.h"
#include "accounts/SlipLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/report/TextPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using accounts::CariFisi;
using accounts::CariFisTuru;
namespace satir = accounts::cariSatir;
namespace sutun = accounts::cariSutun;

namespace {

// A slip asked for by another document, waiting for its window's
// activation (BelgedenFisAc with SecilenCariKodu, SecilenTarih and
// SecilenAciklama).
std::optional<std::pair<CariFisTuru, accounts::BelgeOdemesi>>& bekleyenBelge()
{
    static std::optional<std::pair<CariFisTuru, accounts::BelgeOdemesi>> b;
    return b;
}

const QStringList kKilitliAlanlar = {QStringLiteral("KASAKODU"), QStringLiteral("PORTFOYNO"),
                                     QStringLiteral("ACIKLAMA"), QStringLiteral("VADE"),
                                     QStringLiteral("TUTARI"),   QStringLiteral("PARABIRIMI"),
                                     QStringLiteral("PARAKUR")};

} // namespace

bool cariFisiBelgedenAc(CariFisTuru tur, const accounts::BelgeOdemesi& belge)
{
    const QString sinif = accounts::cariFisTanim(tur).formSinifi;
    const FormOpener ac = formOpenerOf(sinif);
    if (!ac) {
        uyariGoster(Pickers::unavailableText(tur == CariFisTuru::Tahsilat ? QStringLiteral("Tahsilat Fişi")
                                                                          : QStringLiteral("Tediye Fişi")));
        return false;
    }
    bekleyenBelge() = std::make_pair(tur, belge);
    MenuCall call;
    call.formClass = sinif;
    ac(call);
    return true;
}

// ------------------------------------------------------------------ slip

CariFisFormu::CariFisFormu(CariFisTuru tur, QWidget* parent)
    : CariFisFormu(std::make_unique<CariFisi>(Connection::main(), tur), parent)
{
}

CariFisFormu::CariFisFormu(std::unique_ptr<CariFisi> fis, QWidget* parent)
    : DocumentForm(fis->belgeyiVer(), parent), m_fis(std::move(fis))
{
    const CariFisTuru tur = m_fis->tur();
    setFinder([tur, this](QWidget* ust) {
        // The list's choice is the slip's key: a collection and a payment
        // may carry the same number.
        CariFisListesi liste(tur, ust);
        const QString anahtar = liste.secimYap();
        if (!anahtar.isEmpty()) {
            Document& d = document();
            if (d.header().isEditing())
                d.header().cancel();
            d.showSlipByKey(anahtar.toLongLong());
            d.endNewSlipMode();
        }
        return QString();
    });
    setPrint([this] { yazdir(); });
    kur();
}

CariFisFormu::~CariFisFormu()
{
    // The header field's last focus-out comes while the document is gone.
    m_kapaniyor = true;
    disconnect(m_cariKodu, nullptr, this, nullptr);
}

void CariFisFormu::kur()
{
    const accounts::CariFisTanim& t = m_fis->tanim();
    setWindowTitle(t.pencere);
    setRightsCode(QStringLiteral("a012"));
    Document& b = document();
    const bool tahsilat = m_fis->tur() == CariFisTuru::Tahsilat;

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* baslik = new QLabel(t.baslik, body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    baslik->setFont(f);
    baslik->setStyleSheet(QStringLiteral("color: #C00000;"));
    kok->addWidget(baslik);

    auto* g = new QGridLayout;
    kok->addLayout(g);
    m_cariKodu = new QLineEdit(body());
    m_cariKodu->setObjectName(QStringLiteral("cariKodu"));
    m_cariKodu->setMaxLength(17);
    m_cariAdi = new QLabel(body());
    m_cariAdi->setObjectName(QStringLiteral("cariAdi"));
    m_adres = new QLabel(body());
    m_adres->setObjectName(QStringLiteral("adres"));
    m_adres->setWordWrap(true);
    m_seri = new QLineEdit(body());
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(body());
    m_numara->setObjectName(QStringLiteral("numara"));
    m_tarih = new QDateEdit(body());
    m_tarih->setCalendarPopup(true);
    m_ozelKod = new QLineEdit(body());
    m_ozelKod->setMaxLength(10);
    m_resmi = new QCheckBox(QStringLiteral("&R"), body());
    m_aciklama = new QLineEdit(body());
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_aciklama->setMaxLength(40);
    m_merkez = new QComboBox(body());
    Choices merkezler{{QVariant(), QStringLiteral("<Seçimsiz>")}};
    merkezler += activeCentreChoices(Connection::main());
    fillLookup(m_merkez, merkezler);

    auto* no = new QHBoxLayout;
    no->addWidget(m_seri);
    no->addWidget(m_numara, 1);
    g->addWidget(new QLabel(QStringLiteral("Cari Kod :"), body()), 0, 0);
    g->addWidget(m_cariKodu, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cari Adı :"), body()), 1, 0);
    g->addWidget(m_cariAdi, 1, 1);
    g->addWidget(m_adres, 2, 1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Bordro No :"), body()), 0, 2);
    g->addLayout(no, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tarih :"), body()), 1, 2);
    g->addWidget(m_tarih, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod :"), body()), 2, 2);
    auto* ozel = new QHBoxLayout;
    ozel->addWidget(m_ozelKod, 1);
    ozel->addWidget(m_resmi);
    g->addLayout(ozel, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Fiş Notu :"), body()), 3, 2);
    g->addWidget(m_aciklama, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi :"), body()), 4, 2);
    g->addWidget(m_merkez, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_cariKodu, QStringLiteral("CARIKOD"));
    alanlar.bind(m_seri, QStringLiteral("BORNOSOL"));
    alanlar.bind(m_numara, QStringLiteral("BORNOSAG"));
    alanlar.bind(m_tarih, QStringLiteral("TARIH"));
    alanlar.bind(m_ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(m_resmi, QStringLiteral("RESMI"));
    alanlar.bind(m_aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(m_merkez, QStringLiteral("S_MERKEZI"));
    alanlar.setInsertOnly({QStringLiteral("CARIKOD"), QStringLiteral("BORNOSOL"), QStringLiteral("BORNOSAG")});
    bindNumberEdit(m_numara);
    setNewSlipField(QStringLiteral("CARIKOD"));

    setLineColumns({{QStringLiteral("ISLEMKODU"), QStringLiteral("Hareket"), -1},
                    {QStringLiteral("KASAKODU"), QStringLiteral("Kasa"), -1},
                    {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("VADE"), QStringLiteral("Vade"), -1},
                    {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("NET_TUTAR"), QStringLiteral("Net Tutar"), -1}},
                   {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")});
    Dataset& l = b.lines();
    auto hucre = [&l](int row, const char* alan) { return l.valueAt(row, l.fieldIndex(QString::fromLatin1(alan))); };
    linesModel()->setColumnText(0, [this, hucre](int row) { return m_fis->turAdi(hucre(row, "ISLEMKODU").toInt()); });
    linesModel()->setColumnText(1, [this, hucre](int row) { return m_fis->kasaAdi(hucre(row, "KASAKODU").toString()); });
    if (tahsilat) {
        linesModel()->setColumnText(2, [hucre](int row) {
            const QString portfoy = hucre(row, "PORTFOYNO").toString().trimmed();
            const QVariant visa = hucre(row, "VISANO");
            return visa.isNull() ? portfoy : portfoy + QStringLiteral(" - ") + visa.toString();
        });
    }
    linesModel()->setColumnText(8, [hucre](int row) {
        const QVariant kur = hucre(row, "PARAKUR");
        return formatAmount(Decimal::fromVariant(hucre(row, "TUTARI"))
                            * (kur.isNull() ? Decimal() : Decimal::fromVariant(kur)));
    });
    // The due date is a day; the prompt of its column sets it.
    linesModel()->setColumnText(4, [hucre](int row) {
        const QVariant v = hucre(row, "VADE");
        return v.isNull() ? QString() : formatDate(v.toDate());
    });
    linesModel()->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), currencyChoices(Connection::main()));
    grid()->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grid()->setColumnWidth(0, 70);
    grid()->setColumnWidth(1, 120);
    grid()->setColumnWidth(2, 110);
    grid()->setColumnWidth(4, 90);
    if (!Session::instance().Ayarlar.DovizleIslem) {
        grid()->setColumnHidden(7, true);
        grid()->setColumnHidden(8, true);
    }
    kok->addWidget(grid(), 1);

    // Footer: the totals the database keeps on the header.
    auto* alt = new QHBoxLayout;
    m_bilgi = new QPushButton(QStringLiteral("Cari Bilgi (F4)"), body());
    alt->addWidget(m_bilgi);
    if (tahsilat) {
        auto* senet = new QPushButton(QStringLiteral("Senet Döküm"), body());
        alt->addWidget(senet);
        connect(senet, &QPushButton::clicked, this, [this] { runAction([this] { sablonYazdir(8); }); });
    }
    auto* sablon = new QPushButton(t.sablonDugmesi, body());
    alt->addWidget(sablon);
    connect(sablon, &QPushButton::clicked, this,
            [this] { runAction([this] { sablonYazdir(m_fis->tanim().sablonTuru); }); });
    connect(m_bilgi, &QPushButton::clicked, this, [this] { runAction([this] { bilgiAc(); }); });
    auto* ipucu = new QLabel(t.ipucu, body());
    alt->addWidget(ipucu);
    alt->addStretch(1);
    m_vade = new QLabel(body());
    m_vade->setObjectName(QStringLiteral("vade"));
    alt->addWidget(m_vade);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Tutar :"), body()));
    m_toplam = new QLabel(body());
    m_toplam->setObjectName(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    alt->addWidget(m_toplam);
    kok->addLayout(alt);
    m_turToplamlari = new QLabel(body());
    m_turToplamlari->setObjectName(QStringLiteral("turToplamlari"));
    kok->addWidget(m_turToplamlari);

    setBarCaptions(QStringLiteral("Bordro"), QStringLiteral("Bordro Hareket"));

    QWidget::setTabOrder(m_cariKodu, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, m_tarih);
    QWidget::setTabOrder(m_tarih, m_ozelKod);
    QWidget::setTabOrder(m_ozelKod, m_resmi);
    QWidget::setTabOrder(m_resmi, m_aciklama);
    QWidget::setTabOrder(m_aciklama, m_merkez);
    QWidget::setTabOrder(m_merkez, grid());

    // Each move into another column of a line being entered runs the steps.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                kilitGoster();
                if (m_adimda || !now.isValid() || now.column() == before.column() || !document().lines().isEditing())
                    return;
                QMetaObject::invokeMethod(this, [this, kolon = now.column()] { sutunaGirildi(kolon); },
                                          Qt::QueuedConnection);
            });

    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::stateChanged, this, [this] { baslikGoster(); });
    connect(&l, &Dataset::currentChanged, this, [this] { kilitGoster(); });
    connect(&l, &Dataset::rowChanged, this, [this] { kilitGoster(); });
    connect(m_cariKodu, &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

void CariFisFormu::FormActivate()
{
    runAction([this] {
        const OpenRequest request = takeRequest();
        Document& d = document();
        auto& bekleyen = bekleyenBelge();
        if (bekleyen && bekleyen->first == m_fis->tur()) {
            const accounts::BelgeOdemesi belge = bekleyen->second;
            bekleyen.reset();
            m_fis->belgedenBasla(belge);
            baslikGoster();
            port().focus(QStringLiteral("ACIKLAMA"));
            return;
        }
        d.activate(request.newRecord);
        if (request.newRecord) {
            // A card's slip button names the account; the number comes next.
            const QString cari = request.account.isEmpty() ? request.key : request.account;
            if (!cari.isEmpty() && d.header().isEditing()) {
                d.header().setValue(QStringLiteral("CARIKOD"), cari);
                baslikGoster();
                port().focus(QStringLiteral("BORNOSAG"));
            } else {
                port().focus(QStringLiteral("CARIKOD"));
            }
            return;
        }
        if (!request.key.isEmpty() && !d.showSlip(request.key))
            closeNotFound();
    });
}

std::optional<qint64> CariFisFormu::kayitliAnahtar() const
{
    Dataset& h = const_cast<CariFisFormu*>(this)->document().header();
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert || h.isNull(QStringLiteral("INDEXNO")))
        return std::nullopt;
    return h.toLongLong(QStringLiteral("INDEXNO"));
}

void CariFisFormu::baslikGoster()
{
    if (m_kapaniyor)
        return;
    runAction([this] {
        Dataset& h = document().header();
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        auto tutar = [&](const char* alan) {
            const QString a = QString::fromLatin1(alan);
            return var && !h.isNull(a) ? formatAmount(h.decimal(a)) : formatAmount(Decimal());
        };
        m_toplam->setText(tutar("TOPLAMTUTAR"));
        m_turToplamlari->setText(QStringLiteral("Toplam Nakit : %1    Toplam Çek : %2    Toplam Senet : %3    "
                                                "Toplam Dekont : %4    Toplam Vriman : %5    Toplam Visa : %6")
                                     .arg(tutar("NAKITTOPLAM"), tutar("CEKTOPLAM"), tutar("SENETTOPLAM"),
                                          tutar("DEKONTTOPLAM"), tutar("VIRMANTOPLAM"), tutar("VISATOPLAM")));
        m_vade->setText(var && !h.isNull(QStringLiteral("ORT_VADE"))
                            ? QStringLiteral("Ort. Gün : %1  Ort. Vade : %2  Vade Farkı : %3  Gününde Değeri : %4")
                                  .arg(h.text(QStringLiteral("ORT_GUN")), formatDate(h.date(QStringLiteral("ORT_VADE"))),
                                       tutar("VADE_FARKI"), tutar("GUNUDE_DEGER"))
                            : QString());
        const QString kod = var ? h.text(QStringLiteral("CARIKOD")).trimmed() : QString();
        const auto ozet = accountSummary(Connection::main(), kod);
        m_cariAdi->setText(ozet ? ozet->name : QString());
        m_adres->setText(ozet ? ozet->addressLines.join(QLatin1Char('\n')) : QString());
    });
}

void CariFisFormu::kilitGoster()
{
    if (m_kapaniyor)
        return;
    // An endorsed portfolio item's line is the item's: shown, not typed into.
    linesModel()->setReadOnlyFields(m_fis->satirKilitli() ? kKilitliAlanlar : QStringList());
}

bool CariFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (!enter || QApplication::focusWidget() != m_cariKodu
        || document().header().state() != Dataset::State::Insert)
        return false;
    cariSec();
    return true;
}

bool CariFisFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F4:
            runAction([this] { bilgiAc(); });
            return true;
        case Qt::Key_F7:
            runAction([this] { cokluEvrak(); });
            return true;
        case Qt::Key_F8:
            runAction([this] { cokluVisa(); });
            return true;
        default:
            break;
        }
    }
    return DocumentForm::formKeyBeforeBar(key, modifiers);
}

void CariFisFormu::cariSec()
{
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    document().header().setValue(QStringLiteral("CARIKOD"), cari->code);
    baslikGoster();
    m_seri->setFocus();
}

void CariFisFormu::bilgiAc()
{
    const QString kod = document().header().isActive() && !document().header().isEmpty()
                            ? document().header().text(QStringLiteral("CARIKOD")).trimmed()
                            : QString();
    const FormOpener ac = formOpenerOf(QStringLiteral("TF_Cari_Bilgi"));
    if (!ac) {
        uyariGoster(Pickers::unavailableText(QStringLiteral("Cari Bilgi")));
        return;
    }
    MenuCall call;
    call.formClass = QStringLiteral("TF_Cari_Bilgi");
    call.key = kod;
    ac(call);
}

void CariFisFormu::cokluEvrak()
{
    Dataset& l = document().lines();
    Dataset& h = document().header();
    const bool tahsilat = m_fis->tur() == CariFisTuru::Tahsilat;
    if (tahsilat && l.isEditing())
        l.cancel();
    const auto anahtar = kayitliAnahtar();
    if (!anahtar)
        return;
    const QString kod = h.text(QStringLiteral("CARIKOD")).trimmed();
    if (tahsilat) {
        InstalmentPlanner::Args a;
        a.cariKod = kod;
        a.cariAdi = m_cariAdi->text();
        a.hedefBordroIndexNo = *anahtar;
        a.paraBirimi = 0;
        a.kur = QStringLiteral("1");
        Pickers::pick<InstalmentPlanner>(a);
    } else {
        // The firm's cheques are drawn on a cheque account chosen first.
        const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{1, {}});
        FirmChequeBatch::Args a;
        a.cariKod = kod;
        a.cariAdi = m_cariAdi->text();
        a.evrakKasaKodu = kasa ? kasa->kasaKodu : QString();
        a.hedefBordroIndexNo = *anahtar;
        Pickers::pick<FirmChequeBatch>(a);
    }
    if (l.isEditing())
        l.cancel();
    l.refresh();
    h.refreshRecord();
}

void CariFisFormu::cokluVisa()
{
    Dataset& l = document().lines();
    if (l.isEditing())
        l.cancel();
    const auto anahtar = kayitliAnahtar();
    if (!anahtar)
        return;
    CardInstalments::Args a;
    a.firma = m_fis->tur() == CariFisTuru::Tediye;
    a.cariKod = document().header().text(QStringLiteral("CARIKOD")).trimmed();
    a.cariAdi = m_cariAdi->text();
    a.hedefBordroIndexNo = *anahtar;
    Pickers::pick<CardInstalments>(a);
    l.refresh();
    document().header().refreshRecord();
}

void CariFisFormu::yazdir()
{
    const report::CariFisParametre p = report::CariFisParametre::oku(Connection::main());
    const auto anahtar = kayitliAnahtar();
    if (report::isTextPrint(p.YAZDIRMA_TIPI)) {
        if (!anahtar)
            return;
        const report::CariFisBilgisi bilgi = m_fis->dokumBilgisi(*anahtar);
        const textprint::TextDocument doc = m_fis->tur() == CariFisTuru::Tahsilat
                                                ? report::tahsilatMakbuzuMetni(p, bilgi)
                                                : report::tediyeFisiMetni(p, bilgi);
        try {
            textprint::sendRaw(doc, QStringLiteral("lpt1:"));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
        }
        return;
    }
    // The banded print-out shows a saved slip only, chosen by its key.
    if (!anahtar || document().header().isEditing())
        return;
    Pickers::pick<AccountSlipPrint>(AccountSlipPrint::Args{*anahtar, 0});
}

void CariFisFormu::sablonYazdir(int sablonTuru)
{
    if (const auto anahtar = kayitliAnahtar())
        Pickers::pick<AccountSlipPrint>(AccountSlipPrint::Args{*anahtar, sablonTuru});
}

void CariFisFormu::lineStarted()
{
    if (m_fis->topluEkleniyor())
        return;
    // Level with the edited row at the grid's left edge.
    const QRect satir = grid()->visualRect(linesModel()->index(document().lines().recNo(), 0));
    const QPoint at = grid()->viewport()->mapToGlobal(QPoint(0, satir.isValid() ? satir.bottom() : 0));
    const QString cevap = Pickers::pick<AccountLineKindPopup>(AccountLineKindPopup::Args{at.x(), at.y()}).value_or(QString());
    QMetaObject::invokeMethod(this, [this, cevap] {
        runAction([this, cevap] {
            m_fis->turSecildi(cevap);
            grid()->setFocus();
            if (!document().lines().isEditing())
                return;
            // On to the cash account, whose step opens its picker.
            moveToLineField(QStringLiteral("KASAKODU"));
        });
    }, Qt::QueuedConnection);
}

void CariFisFormu::sutunaGirildi(int kolon)
{
    runAction([this, kolon] {
        if (!document().lines().isEditing())
            return;
        const auto sonra = m_fis->sutunAdimi(kolon + 1, m_cariAdi->text());
        kilitGoster();
        if (!sonra || *sonra == kolon + 1)
            return;
        const QString alan = sutun::alan(*sonra);
        if (alan.isEmpty() || !document().lines().isActive())
            return;
        m_adimda = true;
        const int satirNo = document().lines().recNo();
        grid()->setCurrentIndex(linesModel()->index(satirNo < 0 ? 0 : satirNo, *sonra - 1));
        m_adimda = false;
    });
}

} // namespace darvo
