#include "edocs/forms/EFaturaPaneli.h"
#include "edocs/forms/EBelgeGorunumu.h"

#include "core/DataFolder.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "edocs/forms/KodListesiPencereleri.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/LookupCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace darvo {

EFaturaPaneli::EFaturaPaneli(TF_Fatura_Satis& form, QWidget* parent)
    : QGroupBox(QStringLiteral("E-Fatura"), parent), m_form(form)
{
    setObjectName(QStringLiteral("eFaturaPaneli"));
    const QSqlDatabase db = Connection::main();
    m_kurallar = std::make_unique<edocs::SatisFaturasiEBelge>(db, form.document().header(), form.port(),
                                                              DataFolder::defaultRoot());
    m_kurallar->yazdirici = [&form](qint64 indexNo) {
        if (form.yazdirici)
            form.yazdirici(indexNo);
    };
    m_kurallar->gorunumGosterici = [this](const QByteArray& html, const QString& baslik, const QString& pdf) {
        EBelgeGorunumu g(html, baslik, pdf, window());
        g.exec();
    };

    auto* g = new QGridLayout(this);
    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("faturaTipi"));
    fillLookup(m_tip, db, QStringLiteral("SELECT FATURA_TIPI, FATURA_TIPI FROM FATURA_TIPI ORDER BY INDEXNO"));
    m_senaryo = new QComboBox(this);
    m_senaryo->setObjectName(QStringLiteral("faturaSenaryo"));
    fillLookup(m_senaryo, db, QStringLiteral("SELECT FATURA_SENARYO, FATURA_SENARYO FROM FATURA_SENARYO ORDER BY INDEXNO"));
    m_paraBirimi = new QLineEdit(this);
    m_paraBirimi->setReadOnly(true);
    m_paraBirimi->setFixedWidth(50);
    auto* paraSec = new QToolButton(this);
    paraSec->setText(QStringLiteral("..."));
    auto* kur = new QLineEdit(this);
    kur->setObjectName(QStringLiteral("kurDegeri"));
    auto* ettn = new QLineEdit(this);
    ettn->setReadOnly(true);
    auto* durum = new QLineEdit(this);
    durum->setObjectName(QStringLiteral("durumu"));
    durum->setReadOnly(true);
    m_yorum = new QLabel(this);
    m_yorum->setObjectName(QStringLiteral("durumYorumu"));

    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Fatura Tipi :"), this), r, 0);
    g->addWidget(m_tip, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fatura Senaryo :"), this), r, 0);
    g->addWidget(m_senaryo, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Para Birimi :"), this), r, 0);
    auto* para = new QHBoxLayout;
    para->addWidget(m_paraBirimi);
    para->addWidget(paraSec);
    para->addWidget(new QLabel(QStringLiteral("Kur Değeri :"), this));
    para->addWidget(kur, 1);
    g->addLayout(para, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ETTN"), this), r, 0);
    g->addWidget(ettn, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Durumu"), this), r, 0);
    g->addWidget(durum, r, 1);
    g->addWidget(m_yorum, r++, 2);

    auto* taslak = new QPushButton(QStringLiteral("Taslak Gönder"), this);
    taslak->setObjectName(QStringLiteral("taslakGonder"));
    auto* onayla = new QPushButton(QStringLiteral("Taslağı Onayla Gönder "), this);
    onayla->setObjectName(QStringLiteral("taslagiOnaylaGonder"));
    auto* mukellef = new QPushButton(QStringLiteral("Mükellef Sorgula"), this);
    auto* f = new QPushButton(QStringLiteral("(F)"), this);
    f->setObjectName(QStringLiteral("eFaturaMenusu"));
    for (QPushButton* b : {taslak, onayla, mukellef, f})
        b->setFocusPolicy(Qt::NoFocus);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(taslak);
    dugmeler->addWidget(onayla);
    dugmeler->addWidget(mukellef);
    dugmeler->addWidget(f);
    g->addLayout(dugmeler, r++, 0, 1, 3);
    m_mukellef = new QLabel(this);
    m_mukellef->setObjectName(QStringLiteral("mukellefBilgisi"));
    g->addWidget(m_mukellef, r++, 0, 1, 3);
    g->setColumnStretch(1, 1);

    FieldBinder& alanlar = form.headerFields();
    alanlar.bind(m_tip, QStringLiteral("E_FATURA_TIPISI"));
    alanlar.bind(m_senaryo, QStringLiteral("E_FATURA_SENARYOSU"));
    alanlar.bind(m_paraBirimi, QStringLiteral("E_FATURA_PARABIRIMI"));
    alanlar.bind(kur, QStringLiteral("E_FATURA_KURDEGERI"));
    alanlar.bind(ettn, QStringLiteral("E_FATURA_ETTN"));
    alanlar.bind(durum, QStringLiteral("E_FATURA_DURUM"));

    connect(m_tip, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        eylem([this, i] { m_kurallar->tipDegisti(m_tip->itemData(i).toString()); });
    });
    connect(paraSec, &QToolButton::clicked, this, [this] {
        TFrm_ParaBirimiListesi liste(this);
        if (liste.exec() == QDialog::Accepted)
            eylem([this, &liste] { m_kurallar->paraBirimiSecildi(liste.Kodu()); });
    });
    connect(taslak, &QPushButton::clicked, this, [this] { eylem([this] { m_kurallar->taslakGonder(true); }); });
    connect(onayla, &QPushButton::clicked, this, [this] { eylem([this] { m_kurallar->onaylaGonder(); }); });
    connect(mukellef, &QPushButton::clicked, this, [this] {
        eylem([this] {
            m_kurallar->mukellefSorgula(true);
            m_mukellef->setText(edocs::SatisFaturasiEBelge::mukellefBilgisi(m_kurallar->cariEFaturaMukellefiyeti()));
        });
    });

    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Numarasız Taslak Gönder "), this, [this] { eylem([this] { m_kurallar->taslakGonder(false); }); });
    m_menu->addAction(QStringLiteral("Görüntüle && Yazdır"), this, [this] { goruntule(); });
    m_menu->addAction(QStringLiteral("Xml Olarak İndir"), this, [this] { eylem([this] { m_kurallar->xmlIndir(); }); });
    m_menu->addAction(QStringLiteral("E-Fatura Durum Güncelle"), this, [this] { eylem([this] { m_kurallar->durumGuncelle(); }); });
    m_menu->addAction(QStringLiteral("E-Fatura Durum Tarihçesi"), this, [this] {
        TFrm_EFaturaDurumTarihcesi tarihce(Connection::main(), this);
        tarihce.setINDEXNO(m_form.document().header().value(QStringLiteral("INDEXNO")).toLongLong());
        tarihce.exec();
    });
    m_menu->addAction(QStringLiteral("Fatura Numarası Müsaitmi"), this, [this] { eylem([this] { m_kurallar->numaraMusaitMi(); }); });
    m_menu->addAction(QStringLiteral("Fatura Hakkında Detayli Bilgi"), this, [this] { eylem([this] { m_kurallar->numaraDetayi(); }); });
    m_menu->addAction(QStringLiteral("E-Fatura Kuyruğa Gönder && Taslak Yazdır"), this,
                      [this] { eylem([this] { m_kurallar->kuyrugaGonder(); }); });
    connect(f, &QPushButton::clicked, this, [this, f] {
        m_menu->popup(f->mapToGlobal(QPoint(f->width() * 7 / 8, f->height() / 2)));
    });

    // The status comment follows the row shown.
    QPointer<EFaturaPaneli> ben(this);
    const auto izle = [ben](Dataset&) {
        if (ben)
            ben->guncelle();
    };
    form.document().header().afterScroll += izle;
    form.document().header().afterRefresh += izle;
    guncelle();
}

EFaturaPaneli::~EFaturaPaneli() = default;

void EFaturaPaneli::eylem(const std::function<void()>& is)
{
    // The integrator's waits hold back the user's input; the hourglass says so.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runAction(is);
    QApplication::restoreOverrideCursor();
    guncelle();
}

void EFaturaPaneli::goruntule()
{
    eylem([this] { m_kurallar->goruntule(); });
}

void EFaturaPaneli::guncelle()
{
    const Dataset& h = m_form.document().header();
    if (!h.isActive() || h.isEmpty()) {
        m_yorum->clear();
        return;
    }
    QString yorum;
    runAction([&] { yorum = m_kurallar->durumYorumu(); });
    m_yorum->setText(yorum);
}

void kurEFaturaPaneli()
{
    setEFaturaEkiKurucu([](TF_Fatura_Satis& form, QWidget* ebeveyn) {
        EFaturaEki ek;
        // Without e-invoicing the header has no e-invoice panel.
        if (!form.fatura().eFatura().kullaniliyor)
            return ek;
        auto* panel = new EFaturaPaneli(form, ebeveyn);
        ek.panel = panel;
        ek.goruntule = [panel] { panel->goruntule(); };
        return ek;
    });
}

} // namespace darvo
