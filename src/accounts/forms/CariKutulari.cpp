/*
 * Keeps two editable combo boxes on one account. doldur() fills both; a row chosen in one goes
 * through degisti() to the other, a typed code moves the name box at once, and a typed name goes
 * through adlaSuz(), which hands the codes found to a proxy filter that feeds the name box's
 * completer. The partner box is changed under a signal blocker, since otherwise the two would set
 * each other in turn. The answer, secilenKod(), is read from the code box alone.
 */
#include "accounts/forms/CariKutulari.h"

#include "accounts/AccountPicks.h"
#include "accounts/CariArama.h"
#include "core/Pickers.h"
#include "accounts/SlipLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include "ui/FieldBinder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <optional>

namespace darvo {

namespace {

// secilenKod() and adlaSuz() recognise the all-accounts row by comparing with this very text, so
// the rows must be filled with the same constant.
const QString kHepsi = QStringLiteral("<Hepsi>");

QComboBox* hesapKutusu(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

} // namespace

// The name box's rows the search found; every account row while nothing
// is typed. The "<Hepsi>" row is never offered.
class KodSuzgeci : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // No set at all lifts the limit, while an empty set offers nothing; the two must stay apart.
    void setKodlar(std::optional<QSet<QString>> kodlar)
    {
        m_kodlar = std::move(kodlar);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // The code sits in the user role of column 0; the match is exact, letter case included.
        const QString kod = sourceModel()->index(row, 0, parent).data(Qt::UserRole).toString();
        if (kod.isEmpty())
            return false;
        return !m_kodlar || m_kodlar->contains(kod);
    }

private:
    std::optional<QSet<QString>> m_kodlar;
};

CariKutulari::CariKutulari(const QSqlDatabase& db, QWidget* parent)
    : QObject(parent),
      m_db(db),
      m_kod(hesapKutusu(parent, QStringLiteral("cariKod"))),
      m_ad(hesapKutusu(parent, QStringLiteral("cariAdi"))),
      m_arama(std::make_unique<CariArama>(db))
{
    m_ad->setMinimumContentsLength(30);
    // What is typed is compared with the account's columns.
    limitToColumn(m_kod->lineEdit(), db, QStringLiteral("CARI_BASLIK"), QStringLiteral("CARIKOD"));
    limitToColumn(m_ad->lineEdit(), db, QStringLiteral("CARI_BASLIK"), QStringLiteral("ADISOYADI"));
    m_kod->completer()->setFilterMode(Qt::MatchContains);
    m_kod->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_kod->completer()->setCaseSensitivity(Qt::CaseInsensitive);

    m_suzgec = new KodSuzgeci(this);
    m_suzgec->setSourceModel(m_ad->model());
    m_oneri = new QCompleter(m_suzgec, this);
    // The offer is what the search found, whatever the typed text's case.
    m_oneri->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_ad->setCompleter(m_oneri);

    connect(m_kod, &QComboBox::currentIndexChanged, this, [this] { degisti(m_kod); });
    connect(m_ad, &QComboBox::currentIndexChanged, this, [this] { degisti(m_ad); });
    // The name box follows a code as it is typed: the account of that code,
    // "<Hepsi>" while the text names none.
    connect(m_kod->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& metin) {
        const QString t = metin.trimmed();
        const QSignalBlocker b(m_ad);
        // findData() gives -1 for a code no row has, and max() turns that into row 0.
        m_ad->setCurrentIndex(t.isEmpty() ? 0 : std::max(0, m_ad->findData(t)));
    });
    connect(m_ad->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& metin) { runAction([&] { adlaSuz(metin); }); });
}

// Defined here because CariArama is only declared in the header and unique_ptr needs the whole
// type to delete it.
CariKutulari::~CariKutulari() = default;

void CariKutulari::doldur()
{
    fillFilterLookup(m_kod, accountCodeChoices(m_db), kHepsi);
    fillFilterLookup(m_ad, accountNameChoices(m_db), kHepsi);
}

QString CariKutulari::secilenKod() const
{
    // The text is read, not the row's data, so a code that no row holds still counts.
    const QString t = m_kod->currentText().trimmed();
    return t == kHepsi ? QString() : t;
}

void CariKutulari::sec(const QString& kod)
{
    const QSignalBlocker b1(m_kod);
    const QSignalBlocker b2(m_ad);
    const QString k = kod.trimmed();
    if (k.isEmpty()) {
        m_kod->setCurrentIndex(0);
        m_ad->setCurrentIndex(0);
        return;
    }
    const int i = m_kod->findData(k);
    if (i >= 0) {
        m_kod->setCurrentIndex(i);
    } else {
        // Leaving the row clears the edit text, so the code is written after it, not before.
        m_kod->setCurrentIndex(-1);
        m_kod->setEditText(k);
    }
    m_ad->setCurrentIndex(std::max(0, m_ad->findData(k)));
}

void CariKutulari::adlaSuz(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty() || t == kHepsi) {
        m_suzgec->setKodlar(std::nullopt);
        m_oneri->popup()->hide();
        return;
    }
    CariAramaKriteri k;
    k.adSoyad = t;
    k.durum = CariAramaKriteri::Durum::Hepsi;
    k.limit = 500;
    m_arama->ara(k);
    QSet<QString> kodlar;
    Dataset& l = m_arama->liste();
    const int f = l.fieldIndex(QStringLiteral("CARIKOD"));
    for (int r = 0; r < l.recordCount(); ++r)
        kodlar.insert(l.valueAt(r, f).toString().trimmed());
    m_suzgec->setKodlar(std::move(kodlar));
    // The popup opens only while the name box has the focus; called from elsewhere, this narrows
    // the offer without opening it.
    if (m_suzgec->rowCount() == 0)
        m_oneri->popup()->hide();
    else if (m_ad->hasFocus() || m_ad->lineEdit()->hasFocus())
        m_oneri->complete();
}

QStringList CariKutulari::sunulanKodlar() const
{
    QStringList kodlar;
    for (int r = 0; r < m_suzgec->rowCount(); ++r)
        kodlar << m_suzgec->index(r, 0).data(Qt::UserRole).toString();
    return kodlar;
}

bool CariKutulari::adKutusu(const QWidget* w) const
{
    return w && (w == m_ad || w == m_ad->lineEdit());
}

bool CariKutulari::pickerdenSec()
{
    // Nothing chosen leaves both boxes as they were.
    const auto c = Pickers::pick<AccountPicker>();
    if (!c || c->code.isEmpty())
        return false;
    sec(c->code);
    return true;
}

void CariKutulari::degisti(QComboBox* kaynak)
{
    QComboBox* diger = kaynak == m_kod ? m_ad : m_kod;
    const QSignalBlocker b(diger);
    const int i = kaynak->currentIndex();
    // The boxes are matched by code, not by row number, as each is sorted its own way; row 0, no
    // row (-1) or an unknown code sets the partner to row 0.
    diger->setCurrentIndex(i <= 0 ? 0 : std::max(0, diger->findData(kaynak->currentData())));
}

} // namespace darvo
