/*
 * Lets the user look up, type, copy, download and delete the exchange rates of one day. The
 * calendar sets the day of the RateTable, whose rates dataset feeds both the grid and the entry
 * panel, so the two show the same record. The dataset's state decides which buttons can be
 * pressed. Clicks and keys go through runAction, and the work itself is passed on to RateTable,
 * the dataset or RateDownload. After a successful download the table is opened again and the
 * currency list refilled, in that order.
 */
#include "shell/forms/TF_ParaKuru.h"
#include "shell/forms/KurTablosu.h"

#include "core/Rights.h"
#include "ui/AreaRegistry.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/GridRows.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The rate page opens in the program's web browser window when there is one
// (its area registers it), else in the desktop's browser; so too while the
// rate window is shown modally, which would keep the browser window out of
// reach behind it.
void kurSayfasiniAc(const QString& link)
{
    const FormOpener ac = QApplication::activeModalWidget() ? FormOpener() : formOpenerOf(QStringLiteral("TF_Webtarayici"));
    if (ac) {
        MenuCall istek;
        istek.formClass = QStringLiteral("TF_Webtarayici");
        istek.key = link;
        ac(istek);
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

} // namespace

TF_ParaKuru::TF_ParaKuru(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_table(db)
{
    setObjectName(QStringLiteral("F_ParaKuru"));
    setWindowTitle(QStringLiteral("Para Kurları "));
    // The rights are tied to the dataset and not to the buttons, so that Ctrl+Insert and F2, which
    // work on the dataset directly, come under them too.
    requireRightsOn(m_table.rates(), QString::fromLatin1(RightsCode));

    Adres = new QLabel(this);
    Adres->setTextFormat(Qt::RichText);
    Adres->setCursor(Qt::PointingHandCursor);
    connect(Adres, &QLabel::linkActivated, this, [](const QString& link) { kurSayfasiniAc(link); });

    Takvim = new QCalendarWidget(this);
    Takvim->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    Takvim->setGridVisible(true);
    // Month and day names in Turkish; the program's number and date formats
    // stay fixed whatever the calendar's locale.
    Takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));

    Dataset& rates = m_table.rates();
    m_model = new DatasetGridModel(&rates, this);
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Kur Tarihi ")},
                         {QStringLiteral("KURADI"), QStringLiteral("Para Birimi ")},
                         {QStringLiteral("KUR"), QStringLiteral("Türk Lirası  Karşılığı")}});
    m_model->setDecimalRange(QStringLiteral("KUR"), 2, 4);
    // Rates are entered in the panel beside the grid, not in its cells.
    Grid = kurTablosu(m_model, this);
    Grid->setMinimumWidth(400);

    KurTarihi = kurTarihiKutusu(QDate(), this);
    ParaBirimi = new QComboBox(this);
    Kur = new QLineEdit(this);
    auto* panel = new QGroupBox(this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Kur Tarihi "), KurTarihi);
    form->addRow(QStringLiteral("Para Birimi "), ParaBirimi);
    form->addRow(QStringLiteral("Türk Lirası  Karşılığı"), Kur);

    Ekle = new QPushButton(QStringLiteral("&Ekle"), this);
    Kaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    Iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    Sil = new QPushButton(QStringLiteral("&Sil "), this);
    Guncelle = new QPushButton(QStringLiteral("İnternetten Güncelle"), this);
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttonRow(buttons, {Ekle, Kaydet, Iptal, Sil, Guncelle, Kapat});

    auto* left = new QVBoxLayout;
    left->addWidget(Takvim);
    left->addWidget(panel);
    left->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(Grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Adres);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // The order matters: fillCurrencies() reads the currencies of the opened table, and the combo
    // box needs its entries before the binder looks for the record's KURNO among them. The
    // calendar is set while selectionChanged is still unconnected, so this does not load the day a
    // second time.
    m_table.open(QDate::currentDate());
    Takvim->setSelectedDate(m_table.day());
    fillCurrencies();
    m_fields = new FieldBinder(&rates, this);
    m_fields->bind(KurTarihi, QStringLiteral("TARIH"));
    m_fields->bind(ParaBirimi, QStringLiteral("KURNO"));
    m_fields->bind(Kur, QStringLiteral("KUR"));
    showAddress();

    // Comparing with the table's day keeps a selection of the day already shown from reading the
    // rates again and so disturbing a record being typed.
    connect(Takvim, &QCalendarWidget::selectionChanged, this, [this] {
        if (Takvim->selectedDate() != m_table.day())
            runAction([this] { m_table.setDay(Takvim->selectedDate()); });
    });
    connect(Ekle, &QPushButton::clicked, this, [this] { runAction([this] { ekle(); }); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { kaydet(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { m_table.rates().cancel(); }); });
    connect(Sil, &QPushButton::clicked, this, [this] { runAction([this] { sil(); }); });
    connect(Guncelle, &QPushButton::clicked, this, [this] { runAction([this] { internettenGuncelle(); }); });
    connect(Kapat, &QPushButton::clicked, this, &TF_ParaKuru::close);

    // This connection and the next keep grid and dataset on the same record. Each compares rows
    // first, which ends the echo: a click on row 3 calls setRecNo(3), the dataset reports row 3,
    // and the grid, already there, is left alone. A negative row, meaning no current record, does
    // not move the grid.
    connect(&rates, &Dataset::currentChanged, this, [this](int row) {
        if (row >= 0 && Grid->currentIndex().row() != row)
            Grid->setCurrentIndex(m_model->index(row, 0));
    });
    // Bound to the selection model the grid has now. Setting another model on the grid would give
    // it a new selection model, and this connection would have to be made again.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Dataset& ds = m_table.rates();
                if (current.isValid() && current.row() != ds.recNo())
                    runAction([&] { ds.setRecNo(current.row()); });
            });
    // The table was opened before this connection existed, so the buttons need one direct call to
    // get their first state.
    connect(&rates, &Dataset::stateChanged, this, [this] { updateButtons(); });
    updateButtons();

    // When runAction reports that the work was not completed, `used` may still be false although
    // the key was acted on. Counting that case as used keeps the key from also reaching the
    // focused box.
    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers mods) {
                return handleKey(key, mods);
            });
        });
        return used || !completed;
    });
}

// Left to the QWidget base, these children would be deleted after m_table, which is a member and
// goes first. Deleting a child takes it off its parent's list, so it is not deleted twice.
TF_ParaKuru::~TF_ParaKuru()
{
    // The grid and the bindings go before the datasets they watch.
    delete Grid;
    delete m_fields;
}

void TF_ParaKuru::showModal(QWidget* parent, const QSqlDatabase& db)
{
    showModalUntilClosed(new TF_ParaKuru(db), parent);
}

// The address depends on both the settings and the clock, so the link is rebuilt whenever they are
// replaced. Leaving out the clock stores an empty one.
void TF_ParaKuru::setRateSource(const Settings& settings, RateDownload::Clock clock)
{
    m_settings = settings;
    m_clock = std::move(clock);
    showAddress();
}

// Escaping keeps an & in the address from being read as markup by the rich-text label. Both places
// are filled by one arg() call, so a piece of the address such as %2F is not taken for a
// placeholder, as it could be with two chained calls.
void TF_ParaKuru::showAddress()
{
    const QString url = RateDownload(m_db, m_settings, m_clock).url().toString();
    Adres->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), url.toHtmlEscaped()));
}

// Each entry shows the trimmed name and carries KURNO as its data, the field the combo box is
// bound to. Clearing the list loses the selection, so the binder is refreshed to bring back the
// record's currency; on the constructor's call there is no binder yet.
void TF_ParaKuru::fillCurrencies()
{
    // The entry panel lists every currency but the lira.
    Dataset& currencies = m_table.currencies();
    ParaBirimi->clear();
    for (int row = 0; row < currencies.recordCount(); ++row) {
        ParaBirimi->addItem(currencies.valueAt(row, currencies.fieldIndex(QStringLiteral("KURADI"))).toString().trimmed(),
                            currencies.valueAt(row, currencies.fieldIndex(QStringLiteral("KURNO"))).toInt());
    }
    if (m_fields)
        m_fields->refresh();
}

// Saving and cancelling make sense while a record is being entered, the other actions while none
// is. Closing stays possible in both states.
void TF_ParaKuru::updateButtons()
{
    const bool entering = m_table.entering();
    Kaydet->setEnabled(entering);
    Iptal->setEnabled(entering);
    Sil->setEnabled(!entering);
    Ekle->setEnabled(!entering);
    // The download re-reads the day's rates, which would drop the record
    // being typed.
    Guncelle->setEnabled(!entering);
}

// Returning false lets the key go on to the focused widget. Ctrl+Insert is taken only when no
// record is being edited, so pressing it twice does not start a second record over the first;
// Insert alone, or with a further modifier, is passed on.
bool TF_ParaKuru::handleKey(int key, Qt::KeyboardModifiers mods)
{
    Dataset& rates = m_table.rates();
    switch (key) {
    case Qt::Key_F12: // Esc arrives as F12
        close();
        return true;
    case Qt::Key_F2: // the record as entered, with the date of its own field
        rates.post();
        return true;
    case Qt::Key_F3:
        rates.cancel();
        return true;
    case Qt::Key_Insert:
        if (mods == Qt::ControlModifier && !rates.isEditing()) {
            rates.append();
            ParaBirimi->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Copying the last rates is tried first. When the result asks for manual entry, the user is led
// straight to the choice of currency.
void TF_ParaKuru::ekle()
{
    const RateTable::CopyResult r = m_table.copyLastRates();
    if (r.manualEntry) {
        ParaBirimi->setFocus();
        ParaBirimi->showPopup();
    }
}

void TF_ParaKuru::kaydet()
{
    if (!m_table.save()) {
        uyariGoster(QStringLiteral("Para birimi ve kur girilmeden kayıt yapılamaz."));
        return;
    }
}

// The empty check comes before the question, so nobody is asked to confirm deleting a record that
// is not there. The record removed is the dataset's current one, which is the grid's current row.
void TF_ParaKuru::sil()
{
    Dataset& rates = m_table.rates();
    if (rates.isEmpty())
        return;
    if (evetHayir(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")))
        rates.remove();
}

void TF_ParaKuru::internettenGuncelle()
{
    RateDownload download(m_db, m_settings, m_clock);
    RateDownload::Result result;
    {
        // Override cursors stack, so each one set needs one restore. The guard's destructor does
        // that at the end of the block even when update() throws, and before a message box could
        // appear under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        result = download.update();
    }
    // The link is rebuilt because the clock has moved on since it was last shown and may now
    // select another file.
    showAddress();
    // Tested before `ok`, or a refusal could be reported to the user a second time as an error.
    if (result.refused)
        return; // the rights check has told the user
    if (!result.ok) {
        UyariEkrani(1, QStringLiteral("Hata"), result.message, QStringLiteral("Tamam"));
        return;
    }
    // A download may add currencies; the calendar's day stays.
    m_table.open(m_table.day());
    fillCurrencies();
}

} // namespace darvo
