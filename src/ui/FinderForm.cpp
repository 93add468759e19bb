#include "ui/FinderForm.h"

#include "db/Connection.h"
#include "ui/ErrorReporting.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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
    filters()->setColumnStretch(1, 0);
    filters()->setColumnStretch(4, 1);

    Liste->verticalHeader()->show();
    Liste->verticalHeader()->setDefaultSectionSize(22);
    Liste->horizontalHeader()->setStretchLastSection(false);
    m_model = new DatasetModel(&m_liste, this);
    setUpList(m_liste, m_model);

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

QDateEdit* FinderForm::dateEdit(const QDate& date)
{
    auto* d = new QDateEdit(date, this);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPushButton* FinderForm::addListButton(const QString& caption, int row, int column)
{
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    filters()->addWidget(b, row, column);
    connect(b, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    return b;
}

void FinderForm::setColumns(const QList<DatasetModel::Column>& columns, int stretch)
{
    m_model->setColumns(columns);
    Liste->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

void FinderForm::listOnOpen()
{
    runAction([this] { listele(); });
}

void FinderForm::showCount(const QString& caption)
{
    m_sayi->setText(caption + QString::number(m_liste.isActive() ? m_liste.recordCount() : 0));
}

bool FinderForm::choose()
{
    const int row = chosenRow();
    m_secilen = row < 0 ? QString() : m_liste.text(m_numberField);
    return true;
}

void FinderForm::cancel()
{
    m_secilen.clear();
}

void FinderForm::enterInField(QLineEdit*)
{
    listele();
}

void FinderForm::enterInControl(QWidget*)
{
    listele();
}

} // namespace darvo
