#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/TurListesiFormlari.h"

#include "accounts/SlipLookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

using treasury::BankaFisi;
using treasury::BankaFisTuru;

BankaFisFormu::BankaFisFormu(BankaFisTuru tur, QWidget* parent)
    : BankaFisFormu(std::make_unique<BankaFisi>(Connection::main(), tur), parent)
{
}

BankaFisFormu::BankaFisFormu(std::unique_ptr<BankaFisi> fis, QWidget* parent)
    : DocumentForm(fis->belgeyiVer(), parent), m_fis(std::move(fis))
{
    // The shared popup of the bank line kinds, narrowed to the kinds this
    // slip offers.
    turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint& at) {
        treasury::HareketTipiFiltresi filtre;
        filtre.ustSinir = 0;
        for (const auto& k : kinds)
            filtre.ustSinir = std::max(filtre.ustSinir, k.first + 1);
        return HareketTipiPopup::sec(Connection::main(), treasury::HareketTipiTablosu::Banka, at, filtre, this);
    };
    kur();
}

BankaFisFormu::~BankaFisFormu() = default;

void BankaFisFormu::kur()
{
    const treasury::BankaFisTanim& t = m_fis->tanim();
    setWindowTitle(t.pencere);
    setRightsCode(QStringLiteral("a072"));
    Document& b = document();

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* baslik = new QLabel(t.baslik, body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    baslik->setFont(f);
    kok->addWidget(baslik);

    auto* g = new QGridLayout;
    kok->addLayout(g);
    auto etiket = [this](const QString& name) {
        auto* l = new QLabel(body());
        l->setObjectName(name);
        return l;
    };
    m_bankaKodu = new QLineEdit(body());
    m_bankaKodu->setObjectName(QStringLiteral("bankaKodu"));
    m_bankaKodu->setMaxLength(17);
    m_bankaAdi = etiket(QStringLiteral("bankaAdi"));
    m_sube = etiket(QStringLiteral("sube"));
    m_hesapNo = etiket(QStringLiteral("hesapNo"));
    m_yetkili = etiket(QStringLiteral("yetkili"));
    m_seri = new QLineEdit(body());
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(body());
    m_numara->setObjectName(QStringLiteral("numara"));
    m_tarih = new QDateEdit(body());
    m_tarih->setCalendarPopup(true);
    m_ozelKod = new QLineEdit(body());
    m_ozelKod->setMaxLength(10);
    m_aciklama = new QLineEdit(body());
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_aciklama->setMaxLength(40);
    m_toplam = etiket(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    m_ortGun = etiket(QStringLiteral("ortGun"));
    m_ortVade = etiket(QStringLiteral("ortVade"));
    m_personel = etiket(QStringLiteral("personel"));

    auto* no = new QHBoxLayout;
    no->addWidget(m_seri);
    no->addWidget(m_numara, 1);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Banka Kod :"), body()), r, 0);
    g->addWidget(m_bankaKodu, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Fiş No :"), body()), r, 2);
    g->addLayout(no, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Banka Adı :"), body()), r, 0);
    g->addWidget(m_bankaAdi, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih :"), body()), r, 2);
    g->addWidget(m_tarih, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Şube :"), body()), r, 0);
    g->addWidget(m_sube, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod :"), body()), r, 2);
    g->addWidget(m_ozelKod, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Hesap No :"), body()), r, 0);
    g->addWidget(m_hesapNo, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Fiş Notu :"), body()), r, 2);
    g->addWidget(m_aciklama, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Yetkili Adı :"), body()), r, 0);
    g->addWidget(m_yetkili, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Personel :"), body()), r, 2);
    g->addWidget(m_personel, r++, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_bankaKodu, QStringLiteral("BANKAKOD"));
    alanlar.bind(m_seri, QStringLiteral("BORNOSOL"));
    alanlar.bind(m_numara, QStringLiteral("BORNOSAG"));
    alanlar.bind(m_tarih, QStringLiteral("TARIH"));
    alanlar.bind(m_ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(m_aciklama, QStringLiteral("ACIKLAMA"));
    bindNumberEdit(m_numara);
    setNewSlipField(QStringLiteral("BANKAKOD"));

    setLineColumns({{QStringLiteral("ISLEMKODU"), QStringLiteral("Tipi"), -1},
                    {QStringLiteral("KASAKODU"), QStringLiteral("Kasa"), -1},
                    {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("VADE"), QStringLiteral("Vade"), -1},
                    {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kur"), 5}},
                   {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, 5);
    linesModel()->setColumnText(0, [this](int row) {
        Dataset& l = document().lines();
        const QVariant v = l.valueAt(row, l.fieldIndex(QStringLiteral("ISLEMKODU")));
        return v.isNull() ? QString() : m_fis->turAdi(v.toInt());
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), currencyChoices(Connection::main()));
    grid()->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grid()->setColumnWidth(0, 90);
    kok->addWidget(grid(), 1);

    auto* alt = new QHBoxLayout;
    alt->addWidget(new QLabel(QStringLiteral("Ort. Gün :"), body()));
    alt->addWidget(m_ortGun);
    alt->addWidget(new QLabel(QStringLiteral("Ort. Vade :"), body()));
    alt->addWidget(m_ortVade);
    alt->addStretch(1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Tutar :"), body()));
    alt->addWidget(m_toplam);
    kok->addLayout(alt);

    setBarCaptions(QStringLiteral("Bordro"), QStringLiteral("Bordro Hareket"));

    QWidget::setTabOrder(m_bankaKodu, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, m_tarih);
    QWidget::setTabOrder(m_tarih, m_ozelKod);
    QWidget::setTabOrder(m_ozelKod, m_aciklama);
    QWidget::setTabOrder(m_aciklama, grid());

    // Entering the cash or counterpart column of a line being entered runs
    // the picker of its kind; entering the due date of a line that is not a
    // cheque or note asks for the date.
    const int kasaSutunu = linesModel()->columnOf(QStringLiteral("KASAKODU"));
    const int karsiSutunu = linesModel()->columnOf(QStringLiteral("PORTFOYNO"));
    const int vadeSutunu = linesModel()->columnOf(QStringLiteral("VADE"));
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [=, this](const QModelIndex& now, const QModelIndex& before) {
                if (!now.isValid() || now.column() == before.column() || !document().lines().isEditing()
                    || m_fis->evrakYaziliyor())
                    return;
                if (now.column() == kasaSutunu || now.column() == karsiSutunu) {
                    QMetaObject::invokeMethod(this, [this] {
                        runAction([this] {
                            if (m_fis->ilgiliSec() && document().lines().isEditing())
                                moveToLineField(QStringLiteral("ACIKLAMA"));
                        });
                    }, Qt::QueuedConnection);
                } else if (now.column() == vadeSutunu && !m_fis->evrakSatiri()) {
                    QMetaObject::invokeMethod(this, [this] {
                        runAction([this] {
                            if (m_fis->vadeSec())
                                moveToLineField(QStringLiteral("TUTARI"));
                        });
                    }, Qt::QueuedConnection);
                }
            });

    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::stateChanged, this, [this] { baslikGoster(); });
    connect(m_bankaKodu, &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

void BankaFisFormu::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        const auto banka = var ? m_fis->banka(h.text(QStringLiteral("BANKAKOD"))) : BankaFisi::BankaBilgisi{};
        m_bankaAdi->setText(banka.adi);
        m_sube->setText(banka.sube);
        m_hesapNo->setText(banka.hesapNo);
        m_yetkili->setText(banka.yetkili);
        m_toplam->setText(var && !h.isNull(QStringLiteral("TOPLAMTUTAR"))
                              ? formatAmount(h.decimal(QStringLiteral("TOPLAMTUTAR")))
                              : QString());
        m_ortGun->setText(var && !h.isNull(QStringLiteral("ORT_GUN")) ? h.text(QStringLiteral("ORT_GUN")) : QString());
        m_ortVade->setText(var && !h.isNull(QStringLiteral("ORT_VADE"))
                               ? formatDate(h.date(QStringLiteral("ORT_VADE")))
                               : QString());
        m_personel->setText(var ? m_fis->personelAdi(h.text(QStringLiteral("PERSONEL"))) : QString());
    });
}

bool BankaFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (!enter || QApplication::focusWidget() != m_bankaKodu || document().header().state() != Dataset::State::Insert)
        return false;
    bankaSec();
    return true;
}

void BankaFisFormu::bankaSec()
{
    const auto banka = Pickers::pick<BankPicker>();
    if (!banka || banka->bankaKodu.isEmpty())
        return;
    document().header().setValue(QStringLiteral("BANKAKOD"), banka->bankaKodu);
    baslikGoster();
    m_seri->setFocus();
}

void BankaFisFormu::lineStarted()
{
    // Lines appended from a cheque or note selection skip the popup.
    if (m_fis->evrakYaziliyor())
        return;
    QList<QPair<int, QString>> turler;
    for (int t : m_fis->popupTurleri())
        turler.append({t, m_fis->turAdi(t)});
    const QRect satir = grid()->visualRect(linesModel()->index(document().lines().recNo(), 0));
    const QPoint at = grid()->viewport()->mapToGlobal(QPoint(0, satir.isValid() ? satir.bottom() : 0));
    const QString cevap = turSor(turler, at);
    QMetaObject::invokeMethod(this, [this, cevap] {
        runAction([this, cevap] {
            m_fis->turSecildi(cevap);
            if (document().lines().isEditing())
                moveToLineField(m_fis->belge().lines().toInt(QStringLiteral("ISLEMKODU")) == treasury::bankaSatir::Nakit
                                    ? QStringLiteral("KASAKODU")
                                    : QStringLiteral("PORTFOYNO"));
            grid()->setFocus();
        });
    }, Qt::QueuedConnection);
}

} // namespace darvo
