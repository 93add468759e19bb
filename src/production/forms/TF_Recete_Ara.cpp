/*
 * Lets the user narrow a list of recipes by code, name and status and hands back one recipe code.
 * The three filter controls feed search(), which passes their values to the one ReceteArama
 * member; that object also supplies the dataset under the list. Rows reach the view through a
 * DatasetModel and then a proxy that only colours them. choose() stores what the search object
 * selects and cancel() empties it, so the result holds a value only after a successful choice.
 */
#include "production/forms/TF_Recete_Ara.h"

#include "db/DatasetModel.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QTableView>

namespace darvo {

using production::ReceteArama;

namespace {

// The rows on the lists' light ground; the current one is the list's
// highlight.
class SatirRengi : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the background is answered here; text, alignment and the other roles still come
        // from the source model.
        if (role == Qt::BackgroundRole)
            return PickerForm::plainRowColour();
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TF_Recete_Ara::TF_Recete_Ara(const QSqlDatabase& db, QWidget* parent) : PickerForm(parent), m_arama(db)
{
    setObjectName(QStringLiteral("F_Recete_Ara"));
    setWindowTitle(QStringLiteral("Recete Ara"));
    ReceteKodu = addSearchField(QStringLiteral("Recete Kodu :"), ReceteArama::KodUzunlugu);
    ReceteAdi = addSearchField(QStringLiteral("Recete Adı :"), ReceteArama::AdUzunlugu);
    // Each button's id is the Durum enum value itself, which lets search() cast checkedId()
    // straight back to the enum.
    Durum = addStatusFilter(QStringLiteral("Durum"),
                            {{QStringLiteral("Hepsi"), int(ReceteArama::Durum::Hepsi)},
                             {QStringLiteral("Aktif"), int(ReceteArama::Durum::Aktif)},
                             {QStringLiteral("Pasif"), int(ReceteArama::Durum::Pasif)}},
                            int(ReceteArama::Durum::Aktif));
    auto* model = new DatasetModel(&m_arama.liste(), this);
    model->setColumns({{QStringLiteral("RECETEKODU"), QStringLiteral("Reçete Kodu")},
                       {QStringLiteral("RECETEADI"), QStringLiteral("Recete Adı")},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}});
    auto* renkli = new SatirRengi(this);
    renkli->setSourceModel(model);
    setUpList(m_arama.liste(), renkli);
    // The current row stands out in the chosen row's colour, whether the
    // list or a search box has the focus.
    QPalette p = Liste->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, chosenRowColour());
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    Liste->setPalette(p);
    Liste->setColumnWidth(0, 110);
    Liste->setColumnWidth(1, 260);
    Liste->horizontalHeader()->setStretchLastSection(true);
    resize(640, 440);
}

TF_Recete_Ara::~TF_Recete_Ara() = default;

void TF_Recete_Ara::showEvent(QShowEvent* event)
{
    PickerForm::showEvent(event);
    // Set after the base class has handled the event, so that the name box has the last word on
    // the focus.
    ReceteAdi->setFocus();
}

void TF_Recete_Ara::search()
{
    m_arama.ara(ReceteKodu->text(), ReceteAdi->text(), static_cast<ReceteArama::Durum>(Durum->checkedId()));
}

bool TF_Recete_Ara::choose()
{
    m_secim = m_arama.sec();
    // Without a selection from sec() this reports false, and m_secim stays empty.
    return m_secim.has_value();
}

void TF_Recete_Ara::cancel()
{
    m_secim.reset();
}

} // namespace darvo
