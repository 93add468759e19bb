/*
 * Puts three text boxes and a status filter in front of an account search, and keeps the account
 * the user settles on. Each search copies the field contents into a fresh criteria object, and
 * m_arama refills its dataset from it. That dataset reaches the table through DatasetModel, which
 * names the columns, and then a proxy that words the status and tints the rows. The chosen account
 * is held in m_secim, which choose() sets and cancel() empties.
 */
#include "accounts/forms/TF_Cari_Arama.h"

#include "accounts/forms/TF_Cari_Hizli_Tanim.h"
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
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// Has to equal the position of AKTIF in the setColumns() list of the constructor, counted from 0.
// Moving that column without changing this number would word and tint the rows from another field.
constexpr int kDurumKolonu = 5;

// The status column reads "Aktif" or "Pasif"; rows are tinted by it.
class DurumModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Each cell looks up the status cell of its own row, so a row gets one tint across its width.
    // For example, cell (4, 1) reads (4, 5): a value of "1" gives the plain colour, and any other
    // value, an empty one included, gives the flagged colour.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QModelIndex durum = index.siblingAtColumn(kDurumKolonu);
        // The raw value comes from the source model, because this proxy's own display text for the
        // column is already the wording made from it.
        const QVariant aktif = durum.isValid() ? sourceModel()->data(mapToSource(durum), Qt::EditRole) : QVariant();
        if (role == Qt::DisplayRole && index.column() == kDurumKolonu)
            return CariArama::durumMetni(aktif);
        if (role == Qt::TextAlignmentRole && index.column() == kDurumKolonu)
            return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole)
            return aktif.toString() == QLatin1String("1") ? PickerForm::plainRowColour()
                                                          : PickerForm::flaggedRowColour();
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TF_Cari_Arama::TF_Cari_Arama(const QSqlDatabase& db, QWidget* parent)
    : PickerForm(parent), m_db(db), m_arama(db)
{
    setObjectName(QStringLiteral("F_Cari_Arama"));
    setWindowTitle(QStringLiteral("Cari Arama"));

    Kod = addSearchField(QStringLiteral("Cari Kod"), CariArama::KodUzunlugu);
    Ad = addSearchField(QStringLiteral("Firma Ünvan1 (Adı)"), CariArama::UnvanUzunlugu);
    Soyad = addSearchField(QStringLiteral("Firma Ünvan2 (Soyadı)"), CariArama::UnvanUzunlugu);
    // The enum values double as button ids, and search() casts checkedId() back to the enum.
    CAktifPasif = addStatusFilter(QStringLiteral("Cari Durum"),
                                  {{QStringLiteral("Hepsi"), int(CariAramaKriteri::Durum::Hepsi)},
                                   {QStringLiteral("Aktif"), int(CariAramaKriteri::Durum::Aktif)},
                                   {QStringLiteral("Pasif"), int(CariAramaKriteri::Durum::Pasif)}},
                                  int(CariAramaKriteri::Durum::Aktif));

    m_model = new DatasetModel(&m_arama.liste(), this);
    m_model->setColumns({{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
                         {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")},
                         {QStringLiteral("MUHATAPADI"), QStringLiteral("Muhattap Adı")},
                         {QStringLiteral("ISTEL"), QStringLiteral("İş Tel")},
                         {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 2},
                         {QStringLiteral("AKTIF"), QStringLiteral("Durum")}});
    auto* gorunum = new DurumModeli(this);
    gorunum->setSourceModel(m_model);
    setUpList(m_arama.liste(), gorunum);
    Liste->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
                             .arg(chosenRowColour().name()));
    Liste->verticalHeader()->setDefaultSectionSize(Liste->fontMetrics().height() + 6);
    Liste->setColumnWidth(0, 100);
    Liste->setColumnWidth(1, 250);
    Liste->setColumnWidth(2, 140);
    Liste->setColumnWidth(3, 120);
    Liste->setColumnWidth(4, 110);

    BtnYeni = new QPushButton(QStringLiteral("Yeni Cari Tanımla  (F2)"), this);
    addButton(BtnYeni);
    connect(BtnYeni, &QPushButton::clicked, this, [this] { YeniCari(); });
    resize(860, 520);

    // Users who look accounts up by name start in the name field.
    bool adla = false;
    // adla starts as false, so a lookup that does not finish leaves the code field as the starting
    // point.
    runAction([&] { adla = CariArama::adlaArar(m_db, Session::instance().AktifKullanici); });
    (adla ? Ad : Kod)->setFocus();
}

TF_Cari_Arama::~TF_Cari_Arama() = default;

void TF_Cari_Arama::search()
{
    CariAramaKriteri k;
    k.kod = Kod->text();
    k.ad = Ad->text();
    k.soyad = Soyad->text();
    k.durum = CariAramaKriteri::Durum(CAktifPasif->checkedId());
    // Read at each search, so a changed setting counts from the next one. Only the value 1 turns
    // this on.
    k.heryerde = Session::instance().Ayarlar.CariAramaTipi == 1;
    m_arama.ara(k);
}

bool TF_Cari_Arama::choose()
{
    // Nothing listed yet: the picker closes without a choice.
    m_secim = m_arama.sec();
    // True even if sec() gave no account, so a caller has to test secim() before using it.
    return true;
}

void TF_Cari_Arama::cancel()
{
    // Drops a choice left from an earlier use of the same window.
    m_secim.reset();
}

void TF_Cari_Arama::YeniCari()
{
    // The result of exec() is not looked at: the list is searched again even after a cancelled
    // card.
    runAction([this] {
        TF_Cari_Hizli_Tanim kart(m_db, this);
        kart.exec();
        Ara();
    });
}

bool TF_Cari_Arama::pickerKey(int key)
{
    if (key != Qt::Key_F2)
        return false;
    YeniCari();
    return true;
}

} // namespace darvo
