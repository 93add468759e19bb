#include "accounts/forms/TF_Kalem_Ara.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

KalemAramaPenceresi::KalemAramaPenceresi(KalemArama::Tur tur, const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_arama(db, tur)
{
    const bool gider = tur == KalemArama::Tur::Gider;
    setObjectName(gider ? QStringLiteral("F_Gider_Ara") : QStringLiteral("F_Gelir_Ara"));
    setWindowTitle(gider ? QStringLiteral("Genel Gider Ara") : QStringLiteral("Servis/Hizmet/Gelir Ara"));

    auto* g = new QGridLayout;
    Kod = new QLineEdit(this);
    Ad = new QLineEdit(this);
    Kod->setMaxLength(KalemArama::KodUzunlugu);
    Ad->setMaxLength(KalemArama::AdUzunlugu);
    auto* kodEtiket = new QLabel(gider ? QStringLiteral("Gider Kodu :") : QStringLiteral("SHG Kodu :"), this);
    auto* adEtiket = new QLabel(gider ? QStringLiteral("Gider  Adı :") : QStringLiteral("SHG Adı :"), this);
    kodEtiket->setBuddy(Kod);
    adEtiket->setBuddy(Ad);
    g->addWidget(kodEtiket, 0, 0);
    g->addWidget(Kod, 0, 1);
    g->addWidget(adEtiket, 1, 0);
    g->addWidget(Ad, 1, 1);
    g->setColumnStretch(1, 1);

    auto* model = new DatasetModel(&m_arama.liste(), this);
    if (gider)
        model->setColumns({{QStringLiteral("GIDERKODU"), QStringLiteral("Gider Kodu")},
                           {QStringLiteral("GIDERAD"), QStringLiteral("Gider Adı")},
                           {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}});
    else
        model->setColumns({{QStringLiteral("GELIRKODU"), QStringLiteral("SHG Kodu")},
                           {QStringLiteral("GELIRAD"), QStringLiteral("SHG Adı")},
                           {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}});
    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setModel(model);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);
    Liste->setColumnWidth(0, 120);
    Liste->setColumnWidth(1, 220);

    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    for (QPushButton* b : {BtnIptal, BtnTamam}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        tuslar->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Liste, 1);
    v->addLayout(tuslar);
    resize(640, 420);

    for (QLineEdit* e : {Kod, Ad})
        connect(e, &QLineEdit::textChanged, this, [this] { runAction([this] { Ara(); }); });
    connect(Liste->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && m_arama.liste().isActive())
                    m_arama.liste().setRecNo(now.row());
            });
    connect(Liste, &QTableView::doubleClicked, this, [this] { Sec(); });
    connect(BtnTamam, &QPushButton::clicked, this, [this] { Sec(); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { Iptal(); });
    new KeyPreview(this, [this](QKeyEvent* e) { return tus(e); });
    if (!m_arama.liste().isEmpty())
        Liste->setCurrentIndex(model->index(0, 0));
    Kod->setFocus();
}

KalemAramaPenceresi::~KalemAramaPenceresi() = default;

void KalemAramaPenceresi::Ara()
{
    m_arama.ara(Kod->text(), Ad->text());
    if (!m_arama.liste().isEmpty())
        Liste->setCurrentIndex(Liste->model()->index(0, 0));
}

void KalemAramaPenceresi::Sec()
{
    if (m_arama.sec(Session::instance()))
        accept();
}

void KalemAramaPenceresi::Iptal()
{
    m_arama.iptal(Session::instance());
    reject();
}

bool KalemAramaPenceresi::tus(QKeyEvent* e)
{
    const bool yalin = !(e->modifiers() & ~Qt::KeypadModifier);
    if (yalin && e->key() == Qt::Key_Escape) {
        Iptal();
        return true;
    }
    if (yalin && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == Liste) {
        Sec();
        return true;
    }
    // Enter in a text field moves on, as on every form.
    return applyFormKeys(this, e, {});
}

TF_Gider_Ara::TF_Gider_Ara(QWidget* parent) : TF_Gider_Ara(Connection::main(), parent) {}
TF_Gider_Ara::TF_Gider_Ara(const QSqlDatabase& db, QWidget* parent)
    : KalemAramaPenceresi(KalemArama::Tur::Gider, db, parent)
{
}

TF_Gelir_Ara::TF_Gelir_Ara(QWidget* parent) : TF_Gelir_Ara(Connection::main(), parent) {}
TF_Gelir_Ara::TF_Gelir_Ara(const QSqlDatabase& db, QWidget* parent)
    : KalemAramaPenceresi(KalemArama::Tur::Gelir, db, parent)
{
}

} // namespace darvo
