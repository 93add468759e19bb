/*
 * Lets the user search for an account and keeps the row chosen. The constructors build the search
 * fields, columns and list, and finish with a first search; search() then turns the fields into a
 * HesapAramaKriteri and hands it to m_arama, whose dataset feeds the list through m_model.
 * choose() and cancel() set or clear the choice that secimYap() returns. In HesapAramaFormu a
 * field pointer left null means that the account kind has no such field, and search() relies on
 * that to pick its rules.
 */
#include "treasury/forms/HesapAramaFormu.h"

#include "db/DatasetModel.h"
#include "treasury/Hesap.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo {

using treasury::HesapArama;
using treasury::HesapAramaKriteri;
using treasury::HesapTuru;

namespace {

// The balance reads with its side, "(A)" or "(B)"; the rows are tinted.
class BakiyeModeli : public QIdentityProxyModel {
public:
    BakiyeModeli(int bakiyeKolonu, QObject* parent) : QIdentityProxyModel(parent), m_bakiye(bakiyeKolonu) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == m_bakiye) {
            // The edit role is asked for, so that bakiyeGoster starts from the amount itself and
            // not from a text made for display.
            const QVariant v = sourceModel()->data(mapToSource(index), Qt::EditRole);
            return treasury::bakiyeGoster(Decimal::fromVariant(v));
        }
        if (role == Qt::TextAlignmentRole && index.column() == m_bakiye)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Answered before the source model is consulted, so a background colour given there would
        // not show.
        if (role == Qt::BackgroundRole)
            return PickerForm::plainRowColour();
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Counted in the proxy, which equals the source's column because an identity proxy keeps the
    // structure unchanged.
    int m_bakiye;
};

} // namespace

// The model is given the dataset inside m_arama, so m_arama has to stay declared before m_model:
// members are initialised in the order of declaration.
HesapSecimFormu::HesapSecimFormu(HesapTuru tur, const QSqlDatabase& db, QWidget* parent)
    : PickerForm(parent), m_arama(db, tur), m_model(new DatasetModel(&m_arama.liste(), this))
{
}

HesapSecimFormu::~HesapSecimFormu() = default;

// Returns true whatever sec() gives, so a missing row does not refuse the choice; the caller
// recognises it by an empty secim().
bool HesapSecimFormu::choose()
{
    m_secim = m_arama.sec();
    return true;
}

// secimYap() returns m_secim however the window was closed, so a choice left from an earlier
// showing has to be dropped here.
void HesapSecimFormu::cancel()
{
    m_secim.reset();
}

// Finds the field typed in last by comparing the texts with those of the previous search. With
// "Ak" in the name and "102" then typed as the code, the snapshot holds an empty code, position 0
// differs, and k.kod alone is set, to "102"; the other text criteria keep what k came with.
void HesapSecimFormu::sonYazilaniKoy(treasury::HesapAramaKriteri& k, QLineEdit* kod, QLineEdit* ad, QLineEdit* sube,
                                     QLineEdit* hesapNo)
{
    // The snapshot is compared by position, so this order must be the same in every call.
    const QList<QLineEdit*> alanlar{kod, ad, sube, hesapNo};
    QList<QString> simdi;
    for (QLineEdit* e : alanlar)
        simdi << e->text();
    // On the first call m_onceki is empty: nothing counts as typed yet, and indexing it would run
    // past its end.
    if (m_onceki.size() == simdi.size()) {
        // There is no break, so if several fields changed since the last search, the one furthest
        // along the list wins.
        for (int i = 0; i < alanlar.size(); ++i)
            if (simdi[i] != m_onceki[i])
                m_son = alanlar[i];
    }
    m_onceki = simdi;
    const QString yazilan = m_son ? m_son->text() : QString();
    // m_son outlives the call: when nothing changed, the same field goes on filtering, and before
    // any typing it is null and no branch applies.
    if (m_son == kod)
        k.kod = yazilan;
    else if (m_son == ad)
        k.ad = yazilan;
    else if (m_son == sube)
        k.sube = yazilan;
    else if (m_son == hesapNo)
        k.hesapNo = yazilan;
}

HesapAramaFormu::HesapAramaFormu(HesapTuru tur, const QSqlDatabase& db, QWidget* parent)
    : HesapSecimFormu(tur, db, parent), m_db(db)
{
    // BAKIYE stands third in each of the three column lists below; moving it in one of them means
    // setting this number for that kind.
    int bakiyeKolonu = 2;
    switch (tur) {
    case HesapTuru::Kasa:
        setWindowTitle(QStringLiteral("Kasa Listesi"));
        Kod = addSearchField(QStringLiteral("Kasa Kodu :"), 15);
        Ad = addSearchField(QStringLiteral("Kasa Adı :"), 30);
        Tip = new QComboBox(this);
        addSearchWidget(QStringLiteral("Kasa Tipi :"), Tip);
        runAction([&] { fillFilterLookup(Tip, HesapArama::kasaTipleri(m_db), QStringLiteral("<Hepsi>")); });
        // Connected after the box is filled, so that filling it does not start a search before the
        // list exists.
        connect(Tip, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
        m_model->setColumns({{QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
                             {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı ")},
                             {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                             {QStringLiteral("TIPADI"), QStringLiteral("Tip")}});
        break;
    case HesapTuru::Banka:
        setWindowTitle(QStringLiteral("Banka Ara"));
        Kod = addSearchField(QStringLiteral("Banka Kodu"), 17);
        Ad = addSearchField(QStringLiteral("Banka Adı"), 20);
        Sube = addSearchField(QStringLiteral("Şube"), 20);
        HesapNo = addSearchField(QStringLiteral("Hesap No"), 20);
        m_model->setColumns({{QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu")},
                             {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                             {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                             {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
                             {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No ")}});
        break;
    case HesapTuru::Personel:
        setWindowTitle(QStringLiteral("Personel Seçim"));
        Ad = addSearchField(QStringLiteral("Ad :"), 40);
        Soyad = addSearchField(QStringLiteral("Soyad :"), 40);
        Kod = addSearchField(QStringLiteral("Personel Kodu :"), 20);
        m_model->setColumns({{QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu")},
                             {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad ")},
                             {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                             {QStringLiteral("GOREVI"), QStringLiteral("Görevi")}});
        break;
    }
    // The employee picker has no status choice: it opens on the active
    // employees, and once something is typed it finds passive ones too.
    if (tur != HesapTuru::Personel)
        Durum = addStatusFilter(QStringLiteral("Durum"),
                                {{QStringLiteral("Hepsi"), int(HesapAramaKriteri::Durum::Hepsi)},
                                 {QStringLiteral("Aktif"), int(HesapAramaKriteri::Durum::Aktif)},
                                 {QStringLiteral("Pasif"), int(HesapAramaKriteri::Durum::Pasif)}},
                                int(HesapAramaKriteri::Durum::Aktif));
    auto* gorunum = new BakiyeModeli(bakiyeKolonu, this);
    gorunum->setSourceModel(m_model);
    setUpList(m_arama.liste(), gorunum);
    Liste->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
                             .arg(chosenRowColour().name()));
    Liste->setColumnWidth(0, 110);
    Liste->setColumnWidth(1, 220);
    Liste->setColumnWidth(2, 130);
    resize(640, 460);
    (tur == HesapTuru::Personel ? Ad : Kod)->setFocus();
    // Comes last because the search reads the fields and the status choice set up above.
    Ara();
}

HesapAramaFormu::~HesapAramaFormu() = default;

void HesapAramaFormu::setSabitKriter(const HesapAramaKriteri& kriter)
{
    // Stored before the box is touched, since changing its index already starts a search that
    // reads m_sabit.
    m_sabit = kriter;
    // search() overwrites the kind with the box's choice, so a fixed kind has to be selected there
    // to have effect. A kind the box does not list leaves its selection as it was.
    if (Tip && kriter.tip) {
        const int at = Tip->findData(*kriter.tip);
        if (at >= 0)
            Tip->setCurrentIndex(at);
    }
    // Still needed after the box: an unchanged index emits no signal, and banks and employees have
    // no such box.
    Ara();
}

void HesapAramaFormu::search()
{
    // Starting from a copy keeps the fixed settings that no field covers, such as those for POS
    // accounts.
    HesapAramaKriteri k = m_sabit;
    if (Sube) {
        sonYazilaniKoy(k, Kod, Ad, Sube, HesapNo);
    } else {
        k.kod = Kod ? Kod->text() : QString();
        k.ad = Ad ? Ad->text() : QString();
    }
    k.soyad = Soyad ? Soyad->text() : QString();
    if (Durum) {
        // The button ids are the enum's own values, given to addStatusFilter in the constructor,
        // so the cast restores them.
        k.durum = HesapAramaKriteri::Durum(Durum->checkedId());
    } else {
        // m_yazildi never goes back to false: typing "A" and erasing it leaves the list on all
        // employees, not on the active ones.
        for (QLineEdit* e : {Kod, Ad, Soyad})
            m_yazildi = m_yazildi || (e && !e->text().isEmpty());
        k.durum = m_yazildi ? HesapAramaKriteri::Durum::Hepsi : HesapAramaKriteri::Durum::Aktif;
    }
    k.tip = Tip ? chosenFilterKey(Tip) : std::nullopt;
    m_arama.ara(k);
}

// ---------------------------------------------------------------- card accounts

KartHesabiAramaFormu::KartHesabiAramaFormu(bool firma, const QSqlDatabase& db, QWidget* parent)
    : HesapSecimFormu(HesapTuru::Banka, db, parent), m_firma(firma)
{
    setWindowTitle(firma ? QStringLiteral("Firma Visa Arama") : QStringLiteral("Visa Arama"));
    BankaKodu = addSearchField(QStringLiteral("Banka Kodu"), 17);
    BankaAdi = addSearchField(QStringLiteral("Banka Adı"), 20);
    Sube = addSearchField(QStringLiteral("Şube"), 20);
    HesapNo = addSearchField(QStringLiteral("Hesap No"), 20);
    m_model->setColumns({{QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu")},
                         {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                         {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
                         {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No ")}});
    // These columns have no balance, so the list takes m_model directly, without BakiyeModeli.
    setUpList(m_arama.liste(), m_model);
    BtnIptal->setText(QStringLiteral("İ&ptal "));
    BtnTamam->setText(QStringLiteral("&Tamam"));
    Liste->setColumnWidth(0, 110);
    Liste->setColumnWidth(1, 170);
    Liste->setColumnWidth(2, 150);
    resize(600, 420);
    BankaKodu->setFocus();
    Ara();
}

KartHesabiAramaFormu::~KartHesabiAramaFormu() = default;

void KartHesabiAramaFormu::search()
{
    treasury::HesapAramaKriteri k;
    // The window offers no status choice, so passive accounts are listed too.
    k.durum = HesapAramaKriteri::Durum::Hepsi;
    k.kartHesaplari = true;
    // Exactly one of these two flags is true: m_firma false asks for sadeceVisa, true for
    // sadeceFirmaVisa.
    k.sadeceVisa = !m_firma;
    k.sadeceFirmaVisa = m_firma;
    sonYazilaniKoy(k, BankaKodu, BankaAdi, Sube, HesapNo);
    m_arama.ara(k);
}

} // namespace darvo
