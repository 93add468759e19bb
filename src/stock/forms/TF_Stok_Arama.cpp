/*
 * Runs the stock search window and turns the user's choice into a StokSecimi. search() gathers the
 * fields and filters into a StokAramaKriteri and hands it to StokArama, whose result list reaches
 * the grid through a DatasetModel with ListeModeli on top for formats and colours. A single choice
 * goes through choose(), a bulk one through TopluSecimAktar(); both leave their result in m_secim.
 * Marks are kept as row numbers of the current result, so they last only until the next search,
 * and ListeModeli asks the form for them while painting.
 */
#include "stock/forms/TF_Stok_Arama.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "shell/ShellLookups.h"
#include "stock/StockDialogPicks.h"
#include "db/DatasetModel.h"
#include "report/ValueFormat.h"
#include "stock/StockLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QFont>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace darvo::stock {

namespace {

// These are column positions, so their order must match both setColumns() and the widths array in
// the constructor, fourteen entries each. KDurum, for example, is 12, the place of AKTIF.
enum Kolon { KKod, KAd, KMiktar, KBirim, KAlis, KSatis, KMaliyet, KKdv, KDepo, KPBirimi, KGrup, KUretici, KDurum, KRaf };

// Number formats, the VAT rate and the status as the list shows them, and
// the row colours: marked rows, rows with stock, rows at or below their
// default line quantity.
class ListeModeli : public QIdentityProxyModel {
public:
    // The dataset is kept beside the source model because the colour test needs ZORUNLUMIKTAR,
    // which is not a column of the grid. One row number serves both, since an identity proxy does
    // not reorder rows.
    ListeModeli(TF_Stok_Arama* form, Dataset* rows) : QIdentityProxyModel(form), m_form(form), m_rows(rows) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Formatting starts from the edit value, not from the source's display text. A null number
        // stays an empty cell and is not shown as 0.
        const QVariant raw = QIdentityProxyModel::data(index, Qt::EditRole);
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case KMiktar: return raw.isNull() ? QVariant() : report::formatNumber(report::toDecimal(raw), QStringLiteral(",0.####"));
            case KAlis:
            case KSatis: return raw.isNull() ? QVariant() : report::formatNumber(report::toDecimal(raw), QStringLiteral(",0.00###"));
            case KMaliyet: return raw.isNull() ? QVariant() : report::formatNumber(report::toDecimal(raw), QStringLiteral(",0.00"));
            // A rate of 18 is shown as "% 18".
            case KKdv: return raw.isNull() ? QVariant() : QStringLiteral("% ") + report::formatNumber(report::toDecimal(raw), QStringLiteral("0.##"));
            // Whatever is not "1", null included, reads as "Pasif".
            case KDurum: return raw.toString() == QLatin1String("1") ? QStringLiteral("Aktif") : QStringLiteral("Pasif");
            default: break;
            }
        }
        if (role == Qt::TextAlignmentRole && (index.column() == KMiktar || index.column() == KAlis
                                              || index.column() == KSatis || index.column() == KMaliyet))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Marked rows are also bold, so the current row, drawn in the
        // grid's highlight, still reads apart from them.
        if (role == Qt::FontRole && m_form->isaretli(index.row())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::BackgroundRole) {
            // The mark is tested first, so it hides the low stock colour of the same row.
            if (m_form->isaretli(index.row()))
                return PickerForm::chosenRowColour();
            const int miktar = wholeAt(index.row(), QStringLiteral("MIKTAR"));
            const int zorunlu = wholeAt(index.row(), QStringLiteral("ZORUNLUMIKTAR"));
            // Both numbers are cut to whole units before the comparison. With a default quantity
            // of 5, a stock of 5.7 counts as 5 and is flagged, while 6 is not. The first test
            // flags anything below one unit even when the default quantity is negative.
            if (miktar < 1 || miktar <= zorunlu)
                return PickerForm::flaggedRowColour();
            return PickerForm::plainRowColour();
        }
        return QIdentityProxyModel::data(index, role);
    }

    // The marks live in the form, so the view learns of a change only through this signal. It
    // names no roles, which means all of them, so font and background are both fetched again.
    void tazele() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    int wholeAt(int row, const QString& field) const
    {
        // Null counts as 0, and the fraction is cut off, not rounded: 0.9 gives 0.
        const QVariant v = m_rows->valueAt(row, m_rows->fieldIndex(field));
        return v.isNull() ? 0 : report::toDecimal(v).round(0, Rounding::Truncate).toString().toInt();
    }
    TF_Stok_Arama* m_form;
    Dataset* m_rows;
};

} // namespace

// m_temel holds the default criteria for the life of the window; search() works on a copy and
// leaves it unchanged.
TF_Stok_Arama::TF_Stok_Arama(const QSqlDatabase& db, const QString& aramaDepo, QWidget* parent)
    : PickerForm(parent),
      m_db(db),
      m_arama(db, StokArama::depoKurali(db, Session::instance().AktifKullanici)),
      m_temel(StokArama::varsayilanKriter(db))
{
    setObjectName(QStringLiteral("F_Stok_Arama"));
    setWindowTitle(QStringLiteral("Stok Arama Formu"));
    const DepoKurali& kural = m_arama.kural();

    Kod = addSearchField(QStringLiteral("StokKodu"), StokArama::KodUzunlugu);
    Ad = addSearchField(QStringLiteral("Stok Adı "), StokArama::AdUzunlugu);
    // No length cap: a longer scan must reach the search whole, not cut to
    // the column's width.
    Barkod = addSearchField(QStringLiteral("Barkodu "));
    UreticiParcaNo = addSearchField(QStringLiteral("Üretici Parça No"), StokArama::ParcaNoUzunlugu);

    Depo = new QComboBox;
    SGrup = new QComboBox;
    UKodu = new QComboBox;
    addSearchWidget(QStringLiteral("Depo  :"), Depo);
    addSearchWidget(QStringLiteral("Stok Grubu :"), SGrup);
    addSearchWidget(QStringLiteral("Üretici Kodu :"), UKodu);
    // Under rule 2 the user lists his own warehouse only, and the box cannot
    // stand for all warehouses.
    if (kural.digerDepolar == 2) {
        // The key is the user's own warehouse number, stored as text and therefore trimmed and
        // converted. The entry without a key is added only in the other branch.
        fillLookup(Depo, lookup(db, Lookup::Warehouse, {kural.kendiDepo.trimmed().toInt()}));
    } else {
        fillLookup(Depo, lookup(db, Lookup::Warehouses));
        Depo->insertItem(0, QStringLiteral("<Seçimsiz>"), QVariant());
    }
    fillLookup(SGrup, lookup(db, Lookup::StockGroups));
    SGrup->insertItem(0, QStringLiteral("<Hepsi>"), QVariant());
    fillLookup(UKodu, lookup(db, Lookup::Manufacturers));
    UKodu->insertItem(0, QStringLiteral("<Hepsi>"), QVariant());
    if (const auto d = m_arama.baslangicDeposu(aramaDepo)) {
        const int i = Depo->findData(*d);
        if (i >= 0)
            Depo->setCurrentIndex(i);
    } else {
        Depo->setCurrentIndex(0);
    }
    // Inserting an entry at position 0 pushes an already selected one down, so "<Hepsi>" has to be
    // selected explicitly here and in the next box.
    SGrup->setCurrentIndex(0);
    UKodu->setCurrentIndex(0);

    SAktifPasif = addStatusFilter(QStringLiteral("Stok Durum"),
                                  {{QStringLiteral("Hepsi"), int(StokAramaKriteri::Durum::Hepsi)},
                                   {QStringLiteral("Aktif"), int(StokAramaKriteri::Durum::Aktif)},
                                   {QStringLiteral("Pasif"), int(StokAramaKriteri::Durum::Pasif)}},
                                  int(StokAramaKriteri::Durum::Aktif));
    // Id 0 is "Getir ", which search() translates to parcaNoEslesenler = true. The window starts
    // with 1, so these matches are left out until asked for.
    ParcaNo = addStatusFilter(QStringLiteral("Üretici Parça No Eşleşenler"),
                              {{QStringLiteral("Getir "), 0}, {QStringLiteral("Getirme"), 1}}, 1);

    m_model = new DatasetModel(&m_arama.liste(), this);
    m_model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("STOKAD"), QStringLiteral("Stok Ad")},
                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                         {QStringLiteral("BIRIMADI"), QStringLiteral("Birim")},
                         {QStringLiteral("ALISFIYATI"), QStringLiteral("Alış Fiyatı")},
                         {QStringLiteral("SATISFIYATI1"), QStringLiteral("Satış Fiyatı")},
                         {QStringLiteral("MALIYETORT"), QStringLiteral("Ort. Maliyet")},
                         {QStringLiteral("KDVORAN"), QStringLiteral("Kdv")},
                         {QStringLiteral("DEPOADI"), QStringLiteral("Depo")},
                         {QStringLiteral("KURADI"), QStringLiteral("P.Birimi")},
                         {QStringLiteral("GRUPADI"), QStringLiteral("Stok Grubu")},
                         {QStringLiteral("FIRMAADI"), QStringLiteral("Üretici Kodu")},
                         {QStringLiteral("AKTIF"), QStringLiteral("Durum")},
                         {QStringLiteral("RAFACIKLAMA"), QStringLiteral("Raf No")}});
    auto* gorunum = new ListeModeli(this, &m_arama.liste());
    gorunum->setSourceModel(m_model);
    // isaretle() casts the list's model to ListeModeli without a check, so the list must go on
    // showing this model. Another proxy placed on top would break both the cast and the row
    // numbers used for the marks.
    setUpList(m_arama.liste(), gorunum);
    Liste->setAlternatingRowColors(true);
    Liste->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #FFFBF0; "
                                        "selection-background-color: %1; selection-color: black; }")
                             .arg(chosenRowColour().name()));
    Liste->verticalHeader()->setDefaultSectionSize(Liste->fontMetrics().height() + 6);
    // An item view receives its mouse events on the viewport, so a filter on Liste itself would
    // miss the Ctrl+click.
    Liste->viewport()->installEventFilter(this);
    const int widths[] = {110, 230, 80, 60, 90, 90, 90, 50, 90, 60, 100, 100, 55, 80};
    for (int i = 0; i < int(std::size(widths)); ++i)
        Liste->setColumnWidth(i, widths[i]);
    Liste->setToolTip(QStringLiteral("Toplu Seçim yapmak için boşluk tuşuna basın veya CTRL tuşuna basarak fare ile seçiniz"));

    SKSayisi = new QLabel(this);
    SpBtn_TopluSecimAktar = new QPushButton(QStringLiteral("Toplu Seçim Aktar (F5)"), this);
    SpBtn_TopluSecimAktar->setToolTip(Liste->toolTip());
    SpeedButton3 = new QPushButton(QStringLiteral("Yeni Stok Tanımla  (F2)"), this);
    addButton(SpBtn_TopluSecimAktar);
    addButton(SpeedButton3);
    addBarWidget(SKSayisi);
    connect(SpBtn_TopluSecimAktar, &QPushButton::clicked, this, [this] { runAction([this] { TopluSecimAktar(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { YeniStok(); });

    // Connected only after the boxes are filled and preset, so that these changes do not each
    // start a search through these connections. The first search is the explicit one further down.
    auto yeniden = [this] { runAction([this] { Ara(); }); };
    connect(Depo, &QComboBox::currentIndexChanged, this, [this, yeniden] {
        yeniden();
        Liste->setFocus();
    });
    connect(SGrup, &QComboBox::currentIndexChanged, this, yeniden);
    connect(UKodu, &QComboBox::currentIndexChanged, this, yeniden);

    resize(1180, 600);
    isaretSayisiniGoster();
    runAction([this] { Ara(); });

    QLineEdit* const alanlar[] = {Kod, Ad, Barkod, UreticiParcaNo};
    // The array order is the meaning of the number from baslangicAlani(): 0 Kod, 1 Ad, 2 Barkod, 3
    // UreticiParcaNo. It must stay within 0 to 3.
    alanlar[StokArama::baslangicAlani(db, Session::instance().AktifKullanici)]->setFocus();
}

TF_Stok_Arama::~TF_Stok_Arama() = default;

void TF_Stok_Arama::search()
{
    // Criteria that have no control in this window keep their default values through this copy.
    StokAramaKriteri k = m_temel;
    k.kod = Kod->text();
    k.ad = Ad->text();
    k.barkod = Barkod->text();
    k.parcaNo = UreticiParcaNo->text();
    k.depo = chosenFilterKey(Depo);
    k.grup = chosenFilterKey(SGrup);
    k.uretici = chosenFilterKey(UKodu);
    k.durum = StokAramaKriteri::Durum(SAktifPasif->checkedId());
    k.parcaNoEslesenler = ParcaNo->checkedId() == 0;
    // The marks are row numbers of the old result and would point at other stocks in the new one,
    // so they go before the search runs.
    m_isaretli.clear();
    m_arama.ara(k);
    isaretSayisiniGoster();
}

bool TF_Stok_Arama::choose()
{
    // Three outcomes are possible: a refusal, which is shown and returns false; a stock, which
    // becomes a selection of one with the bulk flag off; or neither, which leaves no selection.
    const auto r = m_arama.sec();
    if (const auto* red = std::get_if<StokArama::Red>(&r)) {
        UyariEkrani(1, red->baslik, red->mesaj, QStringLiteral("Tamam"), QString(), false, this);
        return false;
    }
    if (const auto* s = std::get_if<SecilenStok>(&r))
        m_secim = StokSecimi{{*s}, false};
    else
        m_secim.reset(); // nothing listed: closes without a choice
    return true;
}

void TF_Stok_Arama::cancel()
{
    // Drops any earlier choice, so secim() is empty after a cancel.
    m_secim.reset();
}

bool TF_Stok_Arama::isaretli(int row) const
{
    return std::find(m_isaretli.begin(), m_isaretli.end(), row) != m_isaretli.end();
}

// Toggles the mark of one row. Marks keep the order in which they were set: marking 4, 2 and then
// 4 again leaves just 2, and marking 4 once more gives 2, 4.
void TF_Stok_Arama::isaretle(int row)
{
    // There may be no current row to mark, which arrives here as a negative number.
    if (row < 0)
        return;
    const auto it = std::find(m_isaretli.begin(), m_isaretli.end(), row);
    if (it == m_isaretli.end())
        m_isaretli.push_back(row);
    else
        m_isaretli.erase(it);
    static_cast<ListeModeli*>(Liste->model())->tazele();
    isaretSayisiniGoster();
}

void TF_Stok_Arama::isaretSayisiniGoster()
{
    SKSayisi->setText(QStringLiteral("Seçilen Kayıt Sayısı : %1").arg(m_isaretli.size()));
}

void TF_Stok_Arama::TopluSecimAktar()
{
    // Fewer than two marked rows are no bulk entry: the current row is
    // handed back as an ordinary choice, so no caller ever meets a code that
    // names no stock.
    if (m_isaretli.size() < 2) {
        Sec();
        return;
    }
    // The current row is noted before topluSec() and set again before its outcome is examined, so
    // a refusal leaves the record on the row where the user was.
    const int current = chosenRow();
    auto r = m_arama.topluSec(m_isaretli);
    if (current >= 0)
        m_arama.liste().setRecNo(current);
    if (const auto* red = std::get_if<StokArama::Red>(&r)) {
        UyariEkrani(1, red->baslik, red->mesaj, QStringLiteral("Tamam"), QString(), false, this);
        // The window stays open with its marks intact, so the user can unmark the refused row and
        // try again.
        return;
    }
    // The flag true tells the caller that this is a bulk entry. The selection must be stored
    // before accept(), since the caller reads it through secim() once the window has closed.
    m_secim = StokSecimi{std::move(std::get<std::vector<SecilenStok>>(r)), true};
    accept();
}

void TF_Stok_Arama::YeniStok()
{
    runAction([this] {
        // The result of the definition window is not looked at: the list is searched again even if
        // nothing was defined, and the marks are lost with it.
        Pickers::pick<HizliStokTanimi>();
        Ara();
    });
}

// Enter in the warehouse box goes to the list, as choosing a warehouse does.
void TF_Stok_Arama::enterInControl(QWidget* control)
{
    if (control == Depo)
        Liste->setFocus();
    else
        PickerForm::enterInControl(control);
}

bool TF_Stok_Arama::pickerKey(int key)
{
    // True means the key has been dealt with here, false that it has not.
    switch (key) {
    case Qt::Key_F2:
        YeniStok();
        return true;
    case Qt::Key_F5:
        TopluSecimAktar();
        return true;
    case Qt::Key_Space:
        // Space marks a row only while the list has the focus; in the search fields it must remain
        // an ordinary character.
        if (focusWidget() == Liste) {
            isaretle(chosenRow());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TF_Stok_Arama::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Liste->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->modifiers() & Qt::ControlModifier) {
            const QModelIndex i = Liste->indexAt(m->position().toPoint());
            if (i.isValid()) {
                // The view does not see this press, because the filter consumes it, so the current
                // row has to be moved by hand.
                Liste->setCurrentIndex(i);
                isaretle(i.row());
            }
            // Consumed even when the click hits no row, which keeps the view's own Ctrl+click
            // selection from running beside the marks.
            return true;
        }
    }
    return PickerForm::eventFilter(watched, event);
}

} // namespace darvo::stock
