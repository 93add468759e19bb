/*
 * Shows a day's exchange rates in a modal dialog and hands back the one picked. KurSec() runs the
 * dialog and returns its result, and ParaVeKur() cuts that down to currency number and rate. A
 * pick goes through choose() and a cancel through reject(); both set m_secim before the dialog
 * ends. The grid's current row is copied into the picker's dataset, so that m_picker.choose()
 * works from the same row the user sees.
 */
#include "shell/forms/TF_Kur_Secim.h"
#include "shell/forms/KurTablosu.h"

#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"

#include <utility>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

TF_Kur_Secim::TF_Kur_Secim(QWidget* parent, const QSqlDatabase& db, const QDate& gun)
    : QDialog(parent), m_picker(db), m_gun(gun)
{
    setObjectName(QStringLiteral("F_Kur_Secim"));
    setWindowTitle(QStringLiteral("Kur  Seçim"));

    Tarih = kurTarihiKutusu(QDate::currentDate(), this);

    m_model = new DatasetGridModel(&m_picker.rates(), this);
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                         {QStringLiteral("KURADI"), QStringLiteral("Kur Ad")},
                         {QStringLiteral("KUR"), QStringLiteral("Çarpan")}});
    m_model->setDecimalRange(QStringLiteral("KUR"), 2, 5);
    Grid = kurTablosu(m_model, this);

    TurkLirasi = new QPushButton(QStringLiteral("Türk Lirası"), this);
    TurkLirasi->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tarih);
    layout->addWidget(Grid, 1);
    layout->addWidget(TurkLirasi);
    resize(380, 300);

    // The comparison keeps showEvent() from loading the same day twice when it copies the picker's
    // date into the box.
    connect(Tarih, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (day != m_picker.date())
            runAction([&] { m_picker.setDate(day); });
    });
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        m_picker.rates().setRecNo(index.row());
        choose(m_picker.choose());
    });
    // An invalid index means that no row is current, and the dataset's position is then left
    // alone.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_picker.rates().setRecNo(current.row());
            });
    connect(TurkLirasi, &QPushButton::clicked, this, [this] { choose(RatePicker::turkLirasi()); });
    new KeyPreview(this, [this](QKeyEvent* e) { return handleKey(e); });
}

TF_Kur_Secim::~TF_Kur_Secim()
{
    // The grid goes before the rates it shows.
    delete Grid;
}

RateChoice TF_Kur_Secim::KurSec(QWidget* parent, const QDate& gun)
{
    TF_Kur_Secim picker(parent, Connection::main(), gun);
    picker.exec();
    return picker.secim();
}

std::pair<int, Decimal> TF_Kur_Secim::ParaVeKur(QWidget* parent, const QDate& gun)
{
    const RateChoice c = KurSec(parent, gun);
    return {c.paraBirimi, c.kur};
}

void TF_Kur_Secim::showEvent(QShowEvent* event)
{
    // Only the first showing starts from the caller's day.
    const QDate preset = std::exchange(m_gun, QDate());
    // On later showings preset is an invalid date, since the exchange has emptied m_gun.
    runAction([&] { m_picker.activate(preset); });
    Tarih->setDate(m_picker.date());
    if (!m_picker.rates().isEmpty())
        Grid->setCurrentIndex(m_model->index(0, 0));
    Tarih->setFocus();
    QDialog::showEvent(event);
}

void TF_Kur_Secim::choose(const RateChoice& choice)
{
    m_secim = choice;
    accept();
}

// Escape and the window's close button both arrive here, so an earlier choice cannot survive a
// cancel.
void TF_Kur_Secim::reject()
{
    m_secim = RatePicker::cancelled();
    QDialog::reject();
}

// Enter works in two steps: from the date box it moves to the grid, selecting the first row if
// none is current, and a second Enter picks that row. Other keys return false and go on to the
// focused control.
bool TF_Kur_Secim::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Grid->hasFocus()) {
            choose(m_picker.choose());
        } else {
            Grid->setFocus();
            if (!Grid->currentIndex().isValid() && !m_picker.rates().isEmpty())
                Grid->setCurrentIndex(m_model->index(0, 0));
        }
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

} // namespace darvo
