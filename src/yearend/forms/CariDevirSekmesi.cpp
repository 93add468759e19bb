/*
 * Offers the options that decide which accounts go into the new year and shows both years side by
 * side. secenekler() alone turns the controls into option values, and the preview, the step handed
 * to the window and the two re-carry buttons take theirs from it. Choosing a row of the preview
 * fills the card grid in the middle, while the right-hand grid and its totals come from queries on
 * the new year, run again after a re-carry that committed. The preview is a copy of the rows:
 * changing an option leaves it as it was until listele() runs again.
 */
#include "yearend/forms/CariDevirSekmesi.h"

#include "accounts/CariListesi.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/ColumnTextModel.h"
#include "ui/LookupCombo.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

namespace darvo::yearend {

// The listed accounts of "&Listele", with the balances the carry will use.
class CariListeModeli : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the list by value so that listele() can move it in without a copy.
    void setListe(std::vector<CariDevirSatiri> liste)
    {
        // The swap has to lie between these two calls: the number of rows changes, and views drop
        // their old indexes, selection and current row on the reset.
        beginResetModel();
        m_liste = std::move(liste);
        endResetModel();
    }
    // The reference is to the model's own vector, so row numbers and element references taken from
    // it hold only until the next setListe().
    const std::vector<CariDevirSatiri>& liste() const { return m_liste; }

    // A flat table has no child rows, so a valid parent answers 0, here and in columnCount().
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_liste.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char* const basliklar[] = {"Cari Kod", "Ünvan", "Para Birimi", "Durum", "Bakiye", "Döviz Bakiye"};
        // The range check guards the array lookup. The 6 here, the number of headings and
        // columnCount() must change together, along with the cases in data().
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
            return QString::fromUtf8(basliklar[section]);
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= int(m_liste.size()))
            return {};
        const CariDevirSatiri& s = m_liste[size_t(i.row())];
        // Columns 4 and 5 are the two amounts, set to the right so that their digits line up.
        if (role == Qt::TextAlignmentRole && i.column() >= 4)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return s.cariKod;
        case 1: return s.ad;
        case 2: return s.paraBirimi;
        case 3: return s.aktif ? QStringLiteral("Aktif") : QStringLiteral("Pasif");
        case 4: return s.bakiye.format(2);
        // An account whose currency code is 0 gets a blank cell here, so a zero in this column is
        // a real foreign currency balance of zero.
        case 5: return s.paraBirimi != 0 ? s.dovizBakiye.format(2) : QString();
        }
        return {};
    }

private:
    std::vector<CariDevirSatiri> m_liste;
};

// Builds the controls from top to bottom, then fills the filters, connects the signals and loads
// the new year's side. Both models are made in the initialiser list as children of the tab,
// because the views and the proxy below take them.
CariDevirSekmesi::CariDevirSekmesi(DevirOrtami& ortam, QWidget* parent)
    : DevirSekmesi(ortam, parent), m_liste(new CariListeModeli(this)), m_yeni(new QSqlQueryModel(this))
{
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(devirSecimi());

    auto* secim = new QGroupBox(this);
    auto* g = new QGridLayout(secim);
    C4 = new QCheckBox(QStringLiteral("Yanlız  Bakiye Aktar (Olan Carilere Bakiye Aktarır)"), secim);
    g->addWidget(C4, 0, 0, 1, 8);
    // Each filter uses two grid columns, the label at i * 2 and its box at i * 2 + 1. The third
    // one (i = 2) therefore sits in columns 4 and 5, and the four together fill the 8 columns C4
    // spans above.
    for (int i = 0; i < 4; ++i) {
        o[size_t(i)] = new QComboBox(secim);
        o[size_t(i)]->setMinimumWidth(110);
        g->addWidget(new QLabel(i == 0 ? QStringLiteral("Özel Kod 1") : QString::number(i + 1), secim), 1, i * 2);
        g->addWidget(o[size_t(i)], 1, i * 2 + 1);
    }
    C1 = new QCheckBox(QStringLiteral("Borç Bakiyesi Verenler"), secim);
    C2 = new QCheckBox(QStringLiteral("Alacak Bakiyesi Verenler"), secim);
    C3 = new QCheckBox(QStringLiteral("Bakiyesiz Aktar"), secim);
    g->addWidget(C1, 2, 0, 1, 2);
    g->addWidget(C2, 2, 2, 1, 2);
    g->addWidget(C3, 2, 4, 1, 2);
    SpinEdit1 = new QSpinBox(secim);
    // The lira balances are divided by it; below 1 there is nothing sound
    // to divide by.
    SpinEdit1->setRange(1, 1000000);
    SpinEdit1->setValue(1);
    g->addWidget(new QLabel(QStringLiteral("Bölen"), secim), 3, 0);
    g->addWidget(SpinEdit1, 3, 1);
    PBirimi = new QCheckBox(QStringLiteral("Bakiyeyi TL Aktar"), secim);
    g->addWidget(PBirimi, 3, 2, 1, 2);
    C5 = new QCheckBox(QStringLiteral("Bakiyesi sıfır olan hareket görmemişleri aktarma"), secim);
    g->addWidget(C5, 3, 4, 1, 4);

    auto* durum = new QGroupBox(QStringLiteral("Aktif/Pasif"), secim);
    auto* dl = new QHBoxLayout(durum);
    CAktifPasif = new QButtonGroup(this);
    const QStringList durumlar{QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")};
    // The index becomes the button's id: 0 Hepsi, 1 Aktif, 2 Pasif. secenekler() decides by these
    // ids, so the order of the texts must not change without it.
    for (int i = 0; i < durumlar.size(); ++i) {
        auto* r = new QRadioButton(durumlar[i], durum);
        CAktifPasif->addButton(r, i);
        dl->addWidget(r);
    }
    CAktifPasif->button(1)->setChecked(true);
    g->addWidget(durum, 4, 0, 1, 4);

    auto* tuslar = new QHBoxLayout;
    Listele = new QPushButton(QStringLiteral("&Listele"), secim);
    YalnizBakiye = new QPushButton(QStringLiteral("Yanlız  Bakiye Aktar"), secim);
    SadeceDevir = new QPushButton(QStringLiteral("Sadece Devir Aktar"), secim);
    tuslar->addWidget(Listele);
    tuslar->addWidget(YalnizBakiye);
    tuslar->addWidget(SadeceDevir);
    tuslar->addStretch();
    g->addLayout(tuslar, 4, 4, 1, 4);
    // Both buttons write into a new year that existed before the window was opened; for a fresh
    // one they stay hidden and the tab is carried by the full run.
    const bool varolan = ortam.yeniYilVardi();
    YalnizBakiye->setVisible(varolan);
    SadeceDevir->setVisible(varolan);
    ana->addWidget(secim);

    auto* gridler = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    auto* sag = new QVBoxLayout;
    Sol = new QTableView(this);
    Sol->setModel(m_liste);
    Sag = new QTableView(this);
    // The proxy changes only how the query's values are shown. Its column numbers are positions in
    // the aktarilanCariler() result, 3 the balance and 4 the status, the same order as the
    // headings in yeniYiliGoster(); a change to that query's columns must be followed in both
    // places.
    auto* sagGorunum = new ColumnTextModel(this);
    sagGorunum->setSourceModel(m_yeni);
    sagGorunum->setColumnText(3, [](const QVariant& v) { return Decimal::fromVariant(v).format(2); });
    sagGorunum->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Any value other than zero reads as Aktif; zero and a null value both read as Pasif, since a
    // null variant converts to 0.
    sagGorunum->setColumnText(4, [](const QVariant& v) {
        return v.toInt() ? QStringLiteral("Aktif") : QStringLiteral("Pasif");
    });
    Sag->setModel(sagGorunum);
    for (QTableView* t : {Sol, Sag}) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setDefaultSectionSize(20);
        t->horizontalHeader()->setStretchLastSection(true);
    }
    Label2 = new QLabel(QStringLiteral("Listelenen Cari : 0"), this);
    Label30 = new QLabel(QStringLiteral("Listelenen Bakiye : 0"), this);
    Label3 = new QLabel(QStringLiteral("Aktarılan Cari : 0"), this);
    Label31 = new QLabel(QStringLiteral("Listelenen Bakiye : 0"), this);
    sol->addWidget(Sol);
    auto* solAlt = new QHBoxLayout;
    solAlt->addWidget(Label2);
    solAlt->addStretch();
    solAlt->addWidget(Label30);
    sol->addLayout(solAlt);
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Değer")});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The names keep a column of their own width; the values take the rest.
    StringGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->setColumnWidth(0, 150);
    // Long values lose their middle and keep both ends; kartiGoster() puts the full text into the
    // tooltip.
    StringGrid1->setTextElideMode(Qt::ElideMiddle);
    StringGrid1->setFixedWidth(330);
    sag->addWidget(Sag);
    auto* sagAlt = new QHBoxLayout;
    sagAlt->addWidget(Label3);
    sagAlt->addStretch();
    sagAlt->addWidget(Label31);
    sag->addLayout(sagAlt);
    gridler->addLayout(sol, 1);
    gridler->addWidget(StringGrid1);
    gridler->addLayout(sag, 1);
    ana->addLayout(gridler, 1);

    // Without an open old year the boxes stay without entries, and currentData() then gives
    // secenekler() an invalid variant, which reads as an empty text.
    const QSqlDatabase eski = ortam.eskiYil();
    if (eski.isValid() && eski.isOpen())
        for (int i = 0; i < 4; ++i)
            fillFilterLookup(o[size_t(i)], CariListesi::ozelKodlar(eski, i + 1), QStringLiteral("< Tümü >"));

    connect(Listele, &QPushButton::clicked, this, &CariDevirSekmesi::listele);
    // This must come after Sol->setModel(), which creates the selection model connected here.
    // Setting another model on the view later would replace the selection model and leave this
    // connection behind.
    connect(Sol->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // The account code is looked up by row in the model's list. With no current row
                // the empty code is passed on, which clears the card grid.
                const auto& liste = m_liste->liste();
                kartiGoster(i.isValid() && i.row() < int(liste.size()) ? liste[size_t(i.row())].cariKod : QString());
            });
    connect(YalnizBakiye, &QPushButton::clicked, this, [this] { bakiyeAktar(true); });
    connect(SadeceDevir, &QPushButton::clicked, this, [this] { bakiyeAktar(false); });
    // Comes last because it fills the right-hand model and sets the labels created above.
    yeniYiliGoster();
}

QString CariDevirSekmesi::baslik() const
{
    return QStringLiteral("Cari Devir");
}

// Returns a plain copy of the control states, so a run that holds it is not affected by later
// clicks.
CariDevirSecenekleri CariDevirSekmesi::secenekler() const
{
    CariDevirSecenekleri s;
    for (int i = 0; i < 4; ++i)
        s.ozelKod[size_t(i)] = o[size_t(i)]->currentData().toString();
    s.borcBakiyesiVerenler = C1->isChecked();
    s.alacakBakiyesiVerenler = C2->isChecked();
    s.bakiyesizAktar = C3->isChecked();
    s.bolen = SpinEdit1->value();
    s.bakiyeyiTlAktar = PBirimi->isChecked();
    s.hareketsizSifirlariAktarma = C5->isChecked();
    // Only ids 0 and 2 are tested; anything else, including the -1 of a group with no checked
    // button, counts as Aktif, the same choice the constructor preselects.
    s.durum = CAktifPasif->checkedId() == 0   ? CariDurumu::Hepsi
              : CAktifPasif->checkedId() == 2 ? CariDurumu::Pasif
                                              : CariDurumu::Aktif;
    s.yalnizBakiye = C4->isChecked();
    return s;
}

// The options are read at this call, so the window has to ask for the step when the run starts and
// not earlier.
std::unique_ptr<DevirAdimi> CariDevirSekmesi::adim() const
{
    return std::make_unique<CariDevri>(secenekler());
}

// Reads the accounts from the old year with the present options, then sets the count, the total
// and the rows from that one result. The total adds up the Bakiye column only; foreign currency
// balances are not part of it.
void CariDevirSekmesi::listele()
{
    std::vector<CariDevirSatiri> liste = cariListesi(ortam().eskiYil(), secenekler());
    Decimal toplam;
    for (const CariDevirSatiri& s : liste)
        toplam += s.bakiye;
    Label2->setText(QStringLiteral("Listelenen Cari Sayısı :") + QString::number(liste.size()));
    Label30->setText(QStringLiteral("Listelenen Bakiye : ") + toplam.format(2));
    // The list is given away only here, after the count and the total have been read from it; a
    // moved-from vector can no longer answer for its size.
    m_liste->setListe(std::move(liste));
    Sol->resizeColumnsToContents();
    // A model reset clears the current row without sending currentRowChanged, so the card of the
    // account chosen before has to be removed by hand.
    kartiGoster({});
}

// Both buttons run the same sequence and differ in the title and in the flag given to
// bakiyeleriTasi().
void CariDevirSekmesi::bakiyeAktar(bool olanlara)
{
    const CariDevirSecenekleri s = secenekler();
    const bool tamam = ortam().yenidenTasi(olanlara ? QStringLiteral("Yanlız  Bakiye Aktar")
                                                    : QStringLiteral("Sadece Devir Aktar"),
                                           [s, olanlara](const DevirBaglami& b) {
                                               // The check runs in the same callback as the carry,
                                               // so it is still inside the transaction, and an
                                               // exception from it also undoes the balances just
                                               // written.
                                               CariDevri adim(s);
                                               adim.bakiyeleriTasi(b, olanlara);
                                               adim.denetle(b);
                                           });
    // After a failure or a stop the new year is unchanged, so there is nothing to show again.
    if (tamam) {
        ortam().yeniYilDegisti();
        yeniYiliGoster();
    }
}

void CariDevirSekmesi::kartiGoster(const QString& cariKod)
{
    // Cleared before anything else, so that an empty code or a failing read leaves an empty grid
    // and not the previous account's card.
    StringGrid1->setRowCount(0);
    if (cariKod.isEmpty())
        return;
    const QSqlDatabase yeni = ortam().yeniYil();
    QList<QPair<QString, QVariant>> satir;
    // While no new year is open the old year's connection stands in for it, so a card can be shown
    // before the new file exists. satir is assigned only when cariKartSatiri() returns; after an
    // exception it stays empty and no rows are added.
    runAction([&] { satir = cariKartSatiri(ortam().eskiYil(), yeni.isValid() && yeni.isOpen() ? yeni : ortam().eskiYil(), cariKod); });
    StringGrid1->setRowCount(int(satir.size()));
    for (int i = 0; i < satir.size(); ++i) {
        auto* ad = new QTableWidgetItem(satir[i].first);
        ad->setToolTip(satir[i].first);
        StringGrid1->setItem(i, 0, ad);
        const QVariant& v = satir[i].second;
        // Dates are recognised by the variant's type and written day first, so 5 March 2024
        // becomes 05.03.2024, with hours and minutes added for a date with time. Other values lose
        // leading and trailing blanks.
        const QString metin = v.metaType().id() == QMetaType::QDate       ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                              : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                                                          : v.toString().trimmed();
        auto* deger = new QTableWidgetItem(metin);
        deger->setToolTip(metin);
        StringGrid1->setItem(i, 1, deger);
    }
}

// Loads the new year's cards and their totals; without an open new year the grid and labels are
// left as they are.
void CariDevirSekmesi::yeniYiliGoster()
{
    const QSqlDatabase yeni = ortam().yeniYil();
    if (!yeni.isValid() || !yeni.isOpen())
        return;
    // The query has to be set before the headings: setHeaderData() refuses a section beyond the
    // model's present columns, and there are none before the first query.
    m_yeni->setQuery(aktarilanCariler(yeni));
    const QStringList basliklar{QStringLiteral("Cari Kod"), QStringLiteral("Ünvan"), QStringLiteral("Para Birimi"),
                                QStringLiteral("Bakiye"), QStringLiteral("Durum")};
    for (int i = 0; i < basliklar.size(); ++i)
        m_yeni->setHeaderData(i, Qt::Horizontal, basliklar[i]);
    Sag->resizeColumnsToContents();
    // Count and sum come from a query of their own, because QSqlQueryModel may fetch rows in
    // portions and its row count can then be lower than the full result.
    const CariToplami toplam = aktarilanCariToplami(yeni);
    Label3->setText(QStringLiteral("Aktarılan Cari : ") + QString::number(toplam.adet));
    Label31->setText(QStringLiteral("Listelenen Bakiye : ") + toplam.bakiye.format(2));
}

} // namespace darvo::yearend
