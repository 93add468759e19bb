#include "treasury/forms/KasaFisFormu.h"
#include "treasury/forms/KasaFisListesi.h"
#include "treasury/forms/TurListesiFormlari.h"

#include "accounts/SlipLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"
#include "treasury/KasaFisMetni.h"
#include "treasury/KasaRaporlari.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/report/TextPrinting.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::KasaFisi;
using treasury::KasaFisTuru;

// ------------------------------------------------------------------ slip

KasaFisFormu::KasaFisFormu(KasaFisTuru tur, QWidget* parent)
    : KasaFisFormu(std::make_unique<KasaFisi>(Connection::main(), tur), parent)
{
}

KasaFisFormu::KasaFisFormu(std::unique_ptr<KasaFisi> fis, QWidget* parent)
    : DocumentForm(fis->belgeyiVer(), parent), m_fis(std::move(fis))
{
    // The shared popup of the cash line kinds, names from the editable kind
    // list, narrowed to the kinds this slip offers.
    turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint& at) {
        treasury::HareketTipiFiltresi filtre;
        filtre.ustSinir = 0;
        for (const auto& k : kinds)
            filtre.ustSinir = std::max(filtre.ustSinir, k.first + 1);
        for (int t = 0; t < filtre.ustSinir; ++t)
            if (std::none_of(kinds.begin(), kinds.end(), [t](const auto& k) { return k.first == t; }))
                filtre.haric << t;
        return HareketTipiPopup::sec(Connection::main(), treasury::HareketTipiTablosu::Kasa, at, filtre, this);
    };
    kur();
}

KasaFisFormu::~KasaFisFormu() = default;

void KasaFisFormu::kur()
{
    const treasury::KasaFisTanim& t = m_fis->tanim();
    setWindowTitle(t.pencere);
    setRightsCode(QStringLiteral("a032"));
    Document& b = document();

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* baslik = new QLabel(t.baslik.trimmed(), body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    baslik->setFont(f);
    kok->addWidget(baslik);

    auto* g = new QGridLayout;
    kok->addLayout(g);
    m_kasaKodu = new QLineEdit(body());
    m_kasaKodu->setObjectName(QStringLiteral("kasaKodu"));
    m_kasaKodu->setMaxLength(17);
    m_kasaAdi = new QLabel(body());
    m_seri = new QLineEdit(body());
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(body());
    m_numara->setObjectName(QStringLiteral("numara"));
    m_tarih = new QDateEdit(body());
    m_tarih->setCalendarPopup(true);
    m_ozelKod = new QLineEdit(body());
    m_ozelKod->setMaxLength(10);
    m_merkez = new QComboBox(body());
    Choices merkezler{{QVariant(), QStringLiteral("<Seçimsiz>")}};
    merkezler += activeCentreChoices(Connection::main());
    fillLookup(m_merkez, merkezler);
    m_aciklama = new QLineEdit(body());
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_aciklama->setMaxLength(40);
    m_toplam = new QLabel(body());
    m_toplam->setObjectName(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);

    auto* no = new QHBoxLayout;
    no->addWidget(m_seri);
    no->addWidget(m_numara, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Kodu :"), body()), 0, 0);
    g->addWidget(m_kasaKodu, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Adı :"), body()), 1, 0);
    g->addWidget(m_kasaAdi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fiş No :"), body()), 0, 2);
    g->addLayout(no, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tarih :"), body()), 1, 2);
    g->addWidget(m_tarih, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod :"), body()), 2, 0);
    g->addWidget(m_ozelKod, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi :"), body()), 2, 2);
    g->addWidget(m_merkez, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Açıklama :"), body()), 3, 0);
    g->addWidget(m_aciklama, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_kasaKodu, QStringLiteral("KASAKODU"));
    alanlar.bind(m_seri, QStringLiteral("FISNOSOL"));
    alanlar.bind(m_numara, QStringLiteral("FISNOSAG"));
    alanlar.bind(m_tarih, QStringLiteral("TARIH"));
    alanlar.bind(m_ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(m_merkez, QStringLiteral("S_MERKEZI"));
    alanlar.bind(m_aciklama, QStringLiteral("ACIKLAMA"));
    bindNumberEdit(m_numara);
    setNewSlipField(QStringLiteral("KASAKODU"));

    setLineColumns({{QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü"), -1},
                    {QStringLiteral("CARI"), QStringLiteral("İlgili Kodu"), -1},
                    {QStringLiteral("ILGILI"), QStringLiteral("İlgili Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P. Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 5},
                    {QStringLiteral("NET_TUTAR"), QStringLiteral("Net Tutar"), 2}},
                   {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, 5);
    // The net amount is the line's amount in the firm's currency; a line
    // without a rate shows 0.00.
    linesModel()->setColumnText(linesModel()->columnOf(QStringLiteral("NET_TUTAR")), [this](int row) {
        Dataset& l = document().lines();
        const Decimal tutar = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("TUTARI"))));
        const Decimal kur = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("PARAKUR"))));
        return formatAmount(tutar * kur);
    });
    linesModel()->setColumnText(0, [this](int row) {
        Dataset& l = document().lines();
        return m_fis->turAdi(l.valueAt(row, l.fieldIndex(QStringLiteral("ISLEMKODU"))).toInt());
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), currencyChoices(Connection::main()));
    grid()->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Currency and rate are shown only to firms that work with currencies.
    if (!Session::instance().Ayarlar.DovizleIslem) {
        grid()->setColumnHidden(linesModel()->columnOf(QStringLiteral("PARABIRIMI")), true);
        grid()->setColumnHidden(linesModel()->columnOf(QStringLiteral("PARAKUR")), true);
    }
    grid()->setColumnWidth(0, 110);
    grid()->setColumnWidth(2, 180);
    kok->addWidget(grid(), 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Tutar :"), body()));
    alt->addWidget(m_toplam);
    kok->addLayout(alt);

    setBarCaptions(QStringLiteral("Kasa Fişi"), QStringLiteral("Fiş Hareket"));
    setFinder([tur = t.tur](QWidget* parent) {
        KasaFisListesi liste(tur, parent);
        return liste.secimYap();
    });
    setPrint([this] { runAction([this] { yazdir(); }); });

    QWidget::setTabOrder(m_kasaKodu, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, m_tarih);
    QWidget::setTabOrder(m_tarih, m_ozelKod);
    QWidget::setTabOrder(m_ozelKod, m_merkez);
    QWidget::setTabOrder(m_merkez, m_aciklama);
    QWidget::setTabOrder(m_aciklama, grid());

    // Entering the counterpart column of a line being entered runs the
    // picker of its kind.
    const int ilgiliSutunu = linesModel()->columnOf(QStringLiteral("CARI"));
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, ilgiliSutunu](const QModelIndex& now, const QModelIndex& before) {
                if (!now.isValid() || now.column() != ilgiliSutunu || before.column() == ilgiliSutunu
                    || !document().lines().isEditing())
                    return;
                QMetaObject::invokeMethod(this, [this] {
                    runAction([this] {
                        if (m_fis->ilgiliSec())
                            moveToLineField(QStringLiteral("ACIKLAMA"));
                    });
                }, Qt::QueuedConnection);
            });

    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::stateChanged, this, [this] { baslikGoster(); });
    connect(m_kasaKodu, &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

void KasaFisFormu::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        m_toplam->setText(var && !h.isNull(QStringLiteral("TOPLAMTUTAR"))
                              ? formatAmount(h.decimal(QStringLiteral("TOPLAMTUTAR")))
                              : QString());
        m_kasaAdi->setText(var ? m_fis->kasaAdi(h.text(QStringLiteral("KASAKODU"))) : QString());
    });
}

bool KasaFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+C on a line being entered takes the slip's note as its description.
    if (key == Qt::Key_C && modifiers == Qt::ControlModifier && document().lines().isEditing()
        && grid()->isAncestorOf(QApplication::focusWidget())) {
        runAction([this] {
            document().lines().setValue(QStringLiteral("ACIKLAMA"),
                                        document().header().value(QStringLiteral("ACIKLAMA")));
        });
        return true;
    }
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (!enter || QApplication::focusWidget() != m_kasaKodu || !document().header().isEditing())
        return false;
    kasaSec();
    return true;
}

void KasaFisFormu::kasaSec()
{
    const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0")});
    if (!kasa || kasa->kasaKodu.isEmpty())
        return;
    document().header().setValue(QStringLiteral("KASAKODU"), kasa->kasaKodu);
    baslikGoster();
    m_seri->setFocus();
}

bool KasaFisFormu::yazdir()
{
    // The slip as saved: a slip not saved yet has nothing to print.
    Dataset& h = document().header();
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert)
        return false;
    const QVariant key = h.value(document().spec().keyField);
    if (key.isNull())
        return false;
    const QSqlDatabase& db = document().database();
    const treasury::KasaFisParametre p = treasury::KasaFisParametre::oku(db);
    if (report::isTextPrint(p.YAZDIRMA_TIPI)) {
        const textprint::TextDocument metin =
            treasury::kasaFisMetni(m_fis->tanim().tur, p, treasury::kasaFisBilgisi(db, key.toLongLong()));
        try {
            textprint::sendRaw(metin, QStringLiteral("lpt1:"));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
            return false;
        }
        return true;
    }
    // The banded print-out shows the slip as saved, so not while it is
    // being changed.
    if (h.isEditing())
        return false;
    report::Yazdir(treasury::kasaFisDokumu(db, key.toLongLong()), this);
    return true;
}

void KasaFisFormu::lineStarted()
{
    QList<QPair<int, QString>> turler;
    for (int t : m_fis->popupTurleri())
        turler.append({t, m_fis->turAdi(t)});
    // Level with the edited row at the grid's left edge.
    const QRect satir = grid()->visualRect(linesModel()->index(document().lines().recNo(), 0));
    const QPoint at = grid()->viewport()->mapToGlobal(QPoint(0, satir.isValid() ? satir.bottom() : 0));
    const QString cevap = turSor(turler, at);
    QMetaObject::invokeMethod(this, [this, cevap] {
        runAction([this, cevap] {
            m_fis->turSecildi(cevap);
            if (document().lines().isEditing())
                moveToLineField(QStringLiteral("CARI"));
            grid()->setFocus();
        });
    }, Qt::QueuedConnection);
}

} // namespace darvo
