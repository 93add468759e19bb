/*
 * Builds a modal search window whose filters feed a list and whose choice comes back as text or as
 * a key. The rows of m_liste pass through a DatasetModel and then a ColumnTextModel, which shows
 * chosen columns in words. The list button, Enter in a filter and listOnOpen() all list through
 * listele(). choose() and cancel() leave their outcome in m_secilen, which secimYap() and
 * anahtarSec() read once exec() returns. Columns must be set before one of them is given a text.
 */
#include "ui/FinderForm.h"

#include "db/Connection.h"
#include "ui/ColumnTextModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace darvo {

FinderForm::FinderForm(const QString& title, const QString& numberField, QWidget* parent)
    : PickerForm(parent), m_numberField(numberField), m_liste(Connection::main())
{
    setWindowTitle(title);
    setModal(true);
    resize(840, 480);
    // Finders close with Enter, a double click or Esc; they have no buttons
    // for it.
    BtnIptal->hide();
    BtnTamam->hide();
    // addSlipBounds() fills columns 0 to 3 at most, so the spare width goes to column 4 and the
    // date and number boxes keep together on the left.
    filters()->setColumnStretch(1, 0);
    filters()->setColumnStretch(4, 1);

    Liste->verticalHeader()->show();
    Liste->verticalHeader()->setDefaultSectionSize(22);
    Liste->horizontalHeader()->setStretchLastSection(false);
    m_model = new DatasetModel(&m_liste, this);
    m_view = new ColumnTextModel(this);
    m_view->setSourceModel(m_model);
    setUpList(m_liste, m_view);

    m_sayi = new QLabel(this);
    m_toplam = new QLabel(this);
    addBarWidget(m_sayi);
    barLayout()->addWidget(m_toplam);
}

QString FinderForm::secimYap()
{
    exec();
    return m_secilen;
}

// An empty choice does not parse as a number, so it gives none, as does a number with letters:
// "42" gives 42, "A42" gives nothing.
std::optional<qint64> FinderForm::secilenAnahtar() const
{
    bool ok = false;
    const qint64 k = m_secilen.toLongLong(&ok);
    return ok ? std::optional<qint64>(k) : std::nullopt;
}

std::optional<qint64> FinderForm::anahtarSec()
{
    exec();
    return secilenAnahtar();
}

QDateEdit* FinderForm::dateEdit(const QDate& date)
{
    auto* d = new QDateEdit(date, this);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

bool FinderForm::SlipBounds::limitOn() const
{
    return limit->isChecked();
}

QDate FinderForm::SlipBounds::fromDate() const
{
    return from->date();
}

QDate FinderForm::SlipBounds::toDate() const
{
    return to->date();
}

QString FinderForm::SlipBounds::numberFromText() const
{
    return numberFrom->text();
}

QString FinderForm::SlipBounds::numberToText() const
{
    return numberTo->text();
}

void FinderForm::SlipBounds::limitTo(const QString& table, const QString& column) const
{
    for (QLineEdit* e : {numberFrom, numberTo})
        limitToColumn(e, Connection::main(), table, column);
}

// Qt's default focus order follows the order of creation, not the place in the grid, so the boxes
// are made first and laid out afterwards. With row 0 the dates stand in row 0 and the numbers in
// row 1, both in columns 1 and 2. With AsLabel the tick takes column 0 and dateCaption is not
// used.
FinderForm::SlipBounds FinderForm::addSlipBounds(int row, const QDate& from, const QDate& to,
                                                 const QString& numberCaption, TickPlace place, bool tickFirst,
                                                 const QString& dateCaption)
{
    SlipBounds b;
    auto tick = [&] { b.limit = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this); };
    if (tickFirst)
        tick();
    b.from = dateEdit(from);
    b.to = dateEdit(to);
    b.numberFrom = new QLineEdit(this);
    b.numberTo = new QLineEdit(this);
    if (!tickFirst)
        tick();
    QGridLayout* f = filters();
    if (place == TickPlace::AsLabel) {
        f->addWidget(b.limit, row, 0);
    } else {
        f->addWidget(new QLabel(dateCaption, this), row, 0);
        f->addWidget(b.limit, row, 3);
    }
    f->addWidget(b.from, row, 1);
    f->addWidget(b.to, row, 2);
    f->addWidget(new QLabel(numberCaption, this), row + 1, 0);
    f->addWidget(b.numberFrom, row + 1, 1);
    f->addWidget(b.numberTo, row + 1, 2);
    return b;
}

QPushButton* FinderForm::addListButton(const QString& caption, int row, int column)
{
    auto* b = new QPushButton(caption, this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press this
    // one instead of following the finder's own Enter handling.
    b->setAutoDefault(false);
    filters()->addWidget(b, row, column);
    connect(b, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    return b;
}

void FinderForm::setColumns(const QList<DatasetModel::Column>& columns, int stretch)
{
    m_model->setColumns(columns);
    // A header section must exist before it can be given a resize mode, so the columns go in first
    // and `stretch` must be the index of one of them.
    Liste->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

// Finds the column by its field name among those already set; an unknown field changes nothing,
// and a field shown twice gets the text in both places.
void FinderForm::setColumnText(const QString& field, std::function<QString(const QVariant&)> text)
{
    const QList<DatasetModel::Column>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field) {
            m_view->setColumnText(i, text);
            m_view->setColumnAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        }
}

void FinderForm::listOnOpen()
{
    runAction([this] { listele(); });
}

// A dataset that is not open counts as 0, so this may be called before anything is listed. The
// caption brings its own separator and trailing space.
void FinderForm::showCount(const QString& caption)
{
    m_sayi->setText(caption + QString::number(m_liste.isActive() ? m_liste.recordCount() : 0));
}

bool FinderForm::choose()
{
    const int row = chosenRow();
    // The row only tells whether there is a choice; the number itself is read from the current
    // record of m_liste, so the chosen row has to be the current one.
    m_secilen = row < 0 ? QString() : m_liste.text(m_numberField);
    return true;
}

void FinderForm::cancel()
{
    // Without this a finder opened a second time and cancelled would return the earlier choice.
    m_secilen.clear();
}

void FinderForm::enterInField(QLineEdit* field)
{
    enterInControl(field);
}

void FinderForm::enterInControl(QWidget*)
{
    // Each filter lists as it is given, and Enter goes on to the next one,
    // as on every window: a box that took the key and kept the cursor
    // would look dead whenever nothing was listed. Down reaches the list.
    listele();
    moveFocus(this, FocusMove::Next);
}

} // namespace darvo
