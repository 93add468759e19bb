#include "portfolio/forms/PortfoyAyrintiFormu.h"

#include "core/Rights.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "portfolio/PortfoyKurallari.h"
#include "ui/ActionButton.h"
#include "ui/ColumnTextModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using portfolio::EvrakTuru;

PortfoyAyrintiFormu::PortfoyAyrintiFormu(const QSqlDatabase& db, EvrakTuru tur, qint64 portfoyNo, QWidget* parent)
    : GirisDialogu(parent), m_db(db), m_tur(tur), m_portfoyNo(portfoyNo), m_kayit(db), m_hareketler(db)
{
    const bool cek = tur == EvrakTuru::AlinanCek;
    const auto& t = portfolio::tablo(tur);
    setObjectName(cek ? QStringLiteral("F_Cekler_Portfoy_Ayrinti") : QStringLiteral("F_Senetler_Portfoy_Ayrinti"));
    setWindowTitle(cek ? QStringLiteral("Çekler Ayrıntı") : QStringLiteral("Portfoydeki Senetler Ayrıntı "));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    portfolio::ayrintiKaydiniKur(m_kayit, tur, portfoyNo);
    portfolio::ayrintiHareketleriniKur(m_hareketler, tur, portfoyNo);
    m_fields = new FieldBinder(&m_kayit, this);
    m_fields->setEditByTyping(false);
    m_port = new WidgetUserPort(this, m_fields);

    auto grup = [&](const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        return std::make_pair(g, new QFormLayout(g));
    };
    auto deger = [&](QFormLayout* f, const QString& caption, const QString& field) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(140);
        l->setFrameShape(QFrame::StyledPanel);
        f->addRow(caption, l);
        m_etiketler.append({l, field});
        return l;
    };
    auto edit = [&](QFormLayout* f, const QString& caption, const QString& field, int max) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(max);
        e->setObjectName(field);
        f->addRow(caption, e);
        m_fields->bind(e, field);
        m_duzenlenir << e;
        return e;
    };
    auto tarihEdit = [&](QFormLayout* f, const QString& caption, const QString& field) {
        auto* d = new QDateEdit(this);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setObjectName(field);
        f->addRow(caption, d);
        m_fields->bind(d, field);
    };
    auto [bilgi, bf] = grup(cek ? QStringLiteral("  Çek Bilgileri   ") : QStringLiteral("  Senet Bilgileri   "));
    auto [keside, kf] = grup(QStringLiteral("  Keşide Bilgileri   "));
    auto [ciro, cf] = grup(QStringLiteral("  Cirolama Bilgileri "));
    auto [alinan, af] = grup(QStringLiteral("Alınan Cariye Ait Bilgiler  "));
    auto [banka, nf] = grup(QStringLiteral("Tahsile Verilen Banka Bilgileri "));
    auto [tahsil, tf] = grup(QStringLiteral("Tahsilat Bilgileri "));
    deger(bf, QStringLiteral("Portfoy No :"), QStringLiteral("PORTFOYNO"));
    Durum = deger(bf, cek ? QStringLiteral("Çek Durumu :") : QStringLiteral("Senet Durumu :"), QString());
    if (cek) {
        edit(bf, QStringLiteral("Çek No :"), QStringLiteral("CEKNO"), 20);
        deger(bf, QStringLiteral("Çek Tutarı :"), QStringLiteral("TUTAR"));
        edit(bf, QStringLiteral("Çek Şube :"), QStringLiteral("CEKSUBE"), 15);
        edit(bf, QStringLiteral("Çek Hasep No :"), QStringLiteral("CEKHESAPNO"), 20);
        deger(bf, QStringLiteral("Para Birimi :"), QStringLiteral("KURADI"));
        tarihEdit(bf, QStringLiteral("Çek Yazılma Tarih :"), QStringLiteral("TARIH"));
        edit(bf, QStringLiteral("Çek Bankası :"), QStringLiteral("CEKBANKA"), 17);
        deger(bf, QStringLiteral("Para :"), QStringLiteral("PARA"));
        edit(bf, QStringLiteral(" Vergi Dairesi / Vergi No :"), QStringLiteral("CEKVERGIDAI"), 40);
        edit(bf, QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA"), 40);
        deger(bf, QStringLiteral("Vade :"), QStringLiteral("VADE"));
        deger(bf, QStringLiteral("Vade Ortalaması :"), QStringLiteral("VALOR"));
        edit(kf, QStringLiteral("Keşide Yeri :"), QStringLiteral("CEKKESIDEYERI"), 20);
        tarihEdit(kf, QStringLiteral("Çek Keşide Tarihi :"), QStringLiteral("CEKKESIDETARIHI"));
        edit(kf, QStringLiteral("Çek Keşide Eden :"), QStringLiteral("CEKKESIDEEDEN"), 40);
    } else {
        deger(bf, QStringLiteral("Senet Tutarı :"), QStringLiteral("TUTAR"));
        tarihEdit(bf, QStringLiteral("Senet Yazılma Tarih :"), QStringLiteral("TARIH"));
        edit(bf, QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA"), 40);
        deger(bf, QStringLiteral("Vade :"), QStringLiteral("VADE"));
        deger(bf, QStringLiteral("Para Birimi :"), QStringLiteral("PARABIRIMI"));
        edit(bf, QStringLiteral("Veri Dairesi / Vergi No :"), QStringLiteral("SENETVERGIDAI"), 40);
        edit(kf, QStringLiteral("Senet Keşide Eden :"), QStringLiteral("SENETKESIDEEDEN"), 40);
        tarihEdit(kf, QStringLiteral("Keşide Tarihi :"), QStringLiteral("SENETKESIDETARIHI"));
        edit(kf, QStringLiteral("Keşide Yeri :"), QStringLiteral("SENETSEHIR"), 20);
        edit(kf, QStringLiteral("Senet Keşide Adres  :"), QStringLiteral("SENETADRES1"), 40);
        edit(kf, QString(), QStringLiteral("SENETADRES2"), 40);
    }
    deger(cf, QStringLiteral("Ciro Kişi :"), QStringLiteral("CIROKISI"));
    deger(cf, QStringLiteral("Ad Soyad :"), QStringLiteral("CIROADI"));
    deger(cf, QStringLiteral("Ciro Tarihi :"), QStringLiteral("CIROTARIHI"));
    deger(af, QStringLiteral("Alınan Kişi  :"), QStringLiteral("ALINANKISI"));
    deger(af, QStringLiteral("Ad Soyad :"), QStringLiteral("ALINANADI"));
    deger(nf, QStringLiteral("Bakanka Kodu :"), QStringLiteral("VERILENBANKAKODU"));
    deger(nf, QStringLiteral("Baka Adı :"), QStringLiteral("VERILENBANKAADI"));
    deger(nf, QStringLiteral("Bankaya Veriliş Tarih :"), QStringLiteral("VERILENBANKATARIHI"));
    deger(tf, QStringLiteral("Tahsil Tarihi :"), QStringLiteral("TAHSILTARIHI"));
    deger(tf, QStringLiteral("İade Tarihi :"), QStringLiteral("IADETARIHI"));

    Hareketler = new QTableView(this);
    Hareketler->verticalHeader()->hide();
    Hareketler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hareketler->horizontalHeader()->setStretchLastSection(true);
    m_model = new DatasetModel(&m_hareketler, this);
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                         {QStringLiteral("HARAKET"), QStringLiteral("Hareket ")},
                         {QStringLiteral("DOSYANO"), QStringLiteral("Dosya No ")},
                         {QLatin1String(t.durum), cek ? QStringLiteral("Çek Durum") : QStringLiteral("Senet Durum")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                         {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
                         {QStringLiteral("ISLEMNO"), QStringLiteral("İşlem No")}});
    // The movement and status columns in the detail windows' words; the
    // note history's status column words 4 as the listing does.
    auto* hm = new ColumnTextModel(this);
    hm->setSourceModel(m_model);
    for (int kolon : {1, 3})
        hm->setColumnText(kolon, [senet = !cek && kolon == 3](const QVariant& v) {
            return v.isNull() ? QString() : portfolio::ayrintiDurumMetni(v.toInt(), senet);
        });
    Hareketler->setModel(hm);

    Duzenle = actionButton(QStringLiteral("Düzenle "), this, [this] { duzenle(); });
    Kaydet = actionButton(QStringLiteral("Kaydet"), this, [this] { kaydet(); });
    Iptal = actionButton(QStringLiteral("İptal "), this, [this] { iptal(); });
    Sil = actionButton(QStringLiteral("Sil"), this, [this] { sil(); });
    Kapat = actionButton(QStringLiteral("&Kapat"), this, [this] { reject(); });
    auto* dugmeSatiri = new QHBoxLayout;
    for (QPushButton* b : {Duzenle, Kaydet, Iptal, Sil})
        dugmeSatiri->addWidget(b);
    dugmeSatiri->addStretch(1);
    dugmeSatiri->addWidget(Kapat);

    auto* g = new QGridLayout;
    g->addWidget(bilgi, 0, 0, 3, 1);
    g->addWidget(keside, 0, 1);
    g->addWidget(ciro, 1, 1);
    g->addWidget(alinan, 2, 1);
    g->addWidget(banka, 3, 0);
    g->addWidget(tahsil, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(new QLabel(cek ? QStringLiteral("       Çek Hareketler") : QStringLiteral("       Senet Hareketler"), this));
    v->addWidget(Hareketler, 1);
    v->addWidget(new QLabel(cek ? QStringLiteral("Porfoydeki Çekler Ayrıntı") : QString(), this));
    v->addLayout(dugmeSatiri);
    new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (m_kayit.isEditing())
                runAction([this] { iptal(); });
            else
                reject();
            return true;
        }
        return applyFormKeys(this, e, {});
    });
    // Each write re-reads the history (the database may have added rows).
    m_kayit.afterPost += [this](Dataset&) { m_hareketler.refresh(); };

    runAction([this] {
        m_kayit.open();
        m_hareketler.open();
    });
    goster();
    resize(860, 720);
}

PortfoyAyrintiFormu::~PortfoyAyrintiFormu() = default;

void PortfoyAyrintiFormu::goster()
{
    const bool var = m_kayit.isActive() && !m_kayit.isEmpty();
    for (const auto& [label, field] : std::as_const(m_etiketler)) {
        if (field.isEmpty() || !var) {
            label->clear();
            continue;
        }
        const QVariant v = m_kayit.value(field);
        if (v.isNull())
            label->clear();
        else if (field == QLatin1String("TUTAR") || field == QLatin1String("PARA"))
            label->setText(formatAmount(Decimal::fromVariant(v)));
        else if (v.metaType().id() == QMetaType::QDate)
            label->setText(formatDate(v.toDate()));
        else
            label->setText(v.toString());
    }
    Durum->setText(var ? portfolio::ayrintiDurumMetni(m_kayit.toInt(QLatin1String(portfolio::tablo(m_tur).durum)))
                       : QString());
    m_fields->refresh();
    dugmeler();
}

void PortfoyAyrintiFormu::dugmeler()
{
    const bool var = m_kayit.isActive() && !m_kayit.isEmpty();
    const bool duzenleniyor = m_kayit.isEditing();
    Duzenle->setEnabled(var && !duzenleniyor);
    Kaydet->setEnabled(duzenleniyor);
    Iptal->setEnabled(duzenleniyor);
    Sil->setEnabled(var && !duzenleniyor);
    for (QLineEdit* e : std::as_const(m_duzenlenir))
        e->setReadOnly(!duzenleniyor);
}

void PortfoyAyrintiFormu::duzenle()
{
    m_port->require(portfolio::kListeHakKodu, hak::Degistir);
    m_kayit.edit();
    goster();
}

void PortfoyAyrintiFormu::kaydet()
{
    if (!portfolio::ayrintiKaydedilir(m_kayit, m_tur, *m_port))
        return;
    m_kayit.post();
    goster();
}

void PortfoyAyrintiFormu::iptal()
{
    m_kayit.cancel();
    goster();
}

bool PortfoyAyrintiFormu::sil()
{
    if (!portfolio::islemGormemisiSil(m_db, *m_port, m_tur, m_portfoyNo))
        return false;
    accept();
    return true;
}

} // namespace darvo
