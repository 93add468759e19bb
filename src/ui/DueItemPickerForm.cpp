/*
 * Builds the filter rows and the marked list that the cheque and note pickers share. A picker adds
 * its filters, sets up the list and then calls listFirst(), which opens the gate in search();
 * after that each search runs the picker's own searchItems() and recounts the marks.
 */
#include "ui/DueItemPickerForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

namespace darvo {

DueItemPickerForm::DueItemPickerForm(QWidget* parent) : MarkingPickerForm(parent) {}

void DueItemPickerForm::addRangesAndSort(const QStringList& sortColumns)
{
    addRanges();
    Siralama = new QComboBox(this);
    Siralama->addItems(sortColumns);
    addSearchWidget(QStringLiteral("Sıralama :"), Siralama);
    // Connected after the items are added: filling an empty combo moves its index from -1 to 0,
    // which would already ask for a listing.
    connect(Siralama, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
}

void DueItemPickerForm::addRanges()
{
    addDateRange(QStringLiteral("Vade Tarih :"), VadeSiniri, VadeBas, VadeBit);
    addDateRange(QStringLiteral("Tarih :"), TarihSiniri, TarihBas, TarihBit);
}

void DueItemPickerForm::addRelatedBank(const QString& name)
{
    IlgiliBanka = new QLabel(name, this);
    IlgiliBanka->setObjectName(QStringLiteral("IlgiliBanka"));
    addSearchWidget(QStringLiteral("İlgili Banka :"), IlgiliBanka);
}

MarkingModel* DueItemPickerForm::setUpItemList(Dataset& rows, QAbstractItemModel* model, const QString& keyField,
                                               std::initializer_list<std::pair<int, int>> widths)
{
    MarkingModel* view = markingView(model);
    setUpList(rows, view);
    markBy(keyField, QStringLiteral("TUTAR"));
    for (const auto& [column, width] : widths)
        Liste->setColumnWidth(column, width);
    return view;
}

void DueItemPickerForm::listFirst()
{
    // Raised before Ara(), since search() returns at once while it is false.
    m_ready = true;
    resize(1040, 560);
    Ara();
}

DueItemPickerForm::ItemRanges DueItemPickerForm::ranges() const
{
    ItemRanges r;
    // Needs addRanges() first, as the boxes are null until then. An unticked box leaves both ends
    // without a value, so searchItems() can tell "no limit" from a date.
    if (VadeSiniri->isChecked()) {
        r.dueFrom = VadeBas->date();
        r.dueTo = VadeBit->date();
    }
    if (TarihSiniri->isChecked()) {
        r.from = TarihBas->date();
        r.to = TarihBit->date();
    }
    return r;
}

void DueItemPickerForm::search()
{
    if (!m_ready)
        return;
    searchItems();
    refreshCounts();
}

} // namespace darvo
