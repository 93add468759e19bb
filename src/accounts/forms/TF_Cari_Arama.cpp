#include "accounts/forms/TF_Cari_Arama.h"

#include "accounts/forms/TF_Cari_Hizli_Tanim.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

constexpr int kDurumKolonu = 5;

// The status column reads "Aktif" or "Pasif"; rows are tinted by it.
class DurumModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QModelIndex durum = index.siblingAtColumn(kDurumKolonu);
        const QVariant aktif = durum.isValid() ? sourceModel()->data(mapToSource(durum), Qt::EditRole) : QVariant();
        if (role == Qt::DisplayRole && index.column() == kDurumKolonu)
            return CariArama::durumMetni(aktif);
        if (role == Qt::TextAlignmentRole && index.column() == kDurumKolonu)
            return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole)
            return aktif.toString() == QLatin1String("1") ? TF_Cari_Arama::aktifRenk() : TF_Cari_Arama::pasifRenk();
        return QIdentityProxyModel::data(index, role);
    }
};

QLineEdit* alan(QGridLayout* g, int row, const QString& caption, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    auto* l = new QLabel(caption, parent);
    l->setBuddy(e);
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1);
    return e;
}

} // namespace

TF_Cari_Arama::TF_Cari_Arama(QWidget* parent) : TF_Cari_Arama(Connection::main(), parent) {}

TF_Cari_Arama::TF_Cari_Arama(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_arama(db)
{
    setObjectName(QStringLiteral("F_Cari_Arama"));
    setWindowTitle(QStringLiteral("Cari Arama"));

    auto* ust = new QWidget(this);
    auto* g = new QGridLayout(ust);
    g->setContentsMargins(0, 0, 0, 0);
    Kod = alan(g, 0, QStringLiteral("Cari Kod"), ust);
    Ad = alan(g, 1, QStringLiteral("Firma Ünvan1 (Adı)"), ust);
    Soyad = alan(g, 2, QStringLiteral("Firma Ünvan2 (Soyadı)"), ust);
    for (QLineEdit* e : {Kod, Ad, Soyad})
        e->setMaxLength(e == Kod ? CariArama::KodUzunlugu : CariArama::UnvanUzunlugu);
    auto* durum = new QGroupBox(QStringLiteral("Cari Durum"), ust);
    auto* dv = new QVBoxLayout(durum);
    CAktifPasif = new QButtonGroup(this);
    const std::pair<const char*, CariAramaKriteri::Durum> secenekler[] = {
        {"Hepsi", CariAramaKriteri::Durum::Hepsi},
        {"Aktif", CariAramaKriteri::Durum::Aktif},
        {"Pasif", CariAramaKriteri::Durum::Pasif}};
    for (const auto& [caption, value] : secenekler) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), durum);
        b->setFocusPolicy(Qt::NoFocus);
        CAktifPasif->addButton(b, int(value));
        dv->addWidget(b);
    }
    CAktifPasif->button(int(CariAramaKriteri::Durum::Aktif))->setChecked(true);
    g->addWidget(durum, 0, 2, 3, 1);
    g->setColumnStretch(1, 1);

    m_model = new DatasetModel(&m_arama.liste(), this);
    m_model->setColumns({{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
                         {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")},
                         {QStringLiteral("MUHATAPADI"), QStringLiteral("Muhattap Adı")},
                         {QStringLiteral("ISTEL"), QStringLiteral("İş Tel")},
                         {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 2},
                         {QStringLiteral("AKTIF"), QStringLiteral("Durum")}});
    auto* gorunum = new DurumModeli(this);
    gorunum->setSourceModel(m_model);
    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setModel(gorunum);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);
    Liste->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
                             .arg(seciliRenk().name()));
    Liste->verticalHeader()->setDefaultSectionSize(Liste->fontMetrics().height() + 6);
    Liste->setColumnWidth(0, 100);
    Liste->setColumnWidth(1, 250);
    Liste->setColumnWidth(2, 140);
    Liste->setColumnWidth(3, 120);
    Liste->setColumnWidth(4, 110);

    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnYeni = new QPushButton(QStringLiteral("Yeni Cari Tanımla  (F2)"), this);
    for (QPushButton* b : {BtnIptal, BtnTamam, BtnYeni}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(BtnYeni);
    tuslar->addStretch(1);
    tuslar->addWidget(BtnIptal);
    tuslar->addWidget(BtnTamam);

    auto* v = new QVBoxLayout(this);
    v->addWidget(ust);
    v->addWidget(Liste, 1);
    v->addLayout(tuslar);
    resize(860, 520);

    for (QLineEdit* e : {Kod, Ad, Soyad})
        connect(e, &QLineEdit::textChanged, this, [this] { runAction([this] { Ara(); }); });
    connect(CAktifPasif, &QButtonGroup::idClicked, this, [this] { runAction([this] { Ara(); }); });
    // The dataset's current row follows the list's.
    connect(Liste->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && m_arama.liste().isActive())
                    m_arama.liste().setRecNo(now.row());
            });
    connect(Liste, &QTableView::doubleClicked, this, [this] { Sec(); });
    connect(BtnTamam, &QPushButton::clicked, this, [this] { Sec(); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { Iptal(); });
    connect(BtnYeni, &QPushButton::clicked, this, [this] { YeniCari(); });
    new KeyPreview(this, [this](QKeyEvent* e) { return tus(e); });

    // Users who look accounts up by name start in the name field.
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT CARIARAMA FROM USERS WHERE USERNAME = ?"));
    q.addBindValue(Session::instance().AktifKullanici.trimmed().toUpper());
    const bool adla = q.exec() && q.next() && q.value(0).toInt() == 1;
    (adla ? Ad : Kod)->setFocus();
}

TF_Cari_Arama::~TF_Cari_Arama() = default;

void TF_Cari_Arama::Ara()
{
    CariAramaKriteri k;
    k.kod = Kod->text();
    k.ad = Ad->text();
    k.soyad = Soyad->text();
    k.durum = CariAramaKriteri::Durum(CAktifPasif->checkedId());
    k.heryerde = Session::instance().Ayarlar.CariAramaTipi == 1;
    m_arama.ara(k);
    if (!m_arama.liste().isEmpty())
        Liste->setCurrentIndex(Liste->model()->index(0, 0));
}

void TF_Cari_Arama::Sec()
{
    Session& s = Session::instance();
    // Nothing listed yet: the picker closes without a choice.
    if (!m_arama.sec(s))
        CariArama::iptal(s);
    accept();
}

void TF_Cari_Arama::Iptal()
{
    CariArama::iptal(Session::instance());
    reject();
}

void TF_Cari_Arama::YeniCari()
{
    runAction([this] {
        TF_Cari_Hizli_Tanim kart(m_db, this);
        kart.exec();
        Ara();
    });
}

bool TF_Cari_Arama::tus(QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        Iptal();
        return true;
    case Qt::Key_F2:
        YeniCari();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* f = focusWidget();
        if (f == Liste) {
            Sec();
            return true;
        }
        auto* edit = qobject_cast<QLineEdit*>(f);
        if (edit && !edit->text().isEmpty()) {
            Liste->setFocus();
            return true;
        }
        focusNextChild();
        return true;
    }
    default:
        return false;
    }
}

} // namespace darvo
