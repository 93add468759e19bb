#include "ui/ListEditorForm.h"

#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

ListEditorForm::ListEditorForm(QWidget* parent) : QWidget(parent)
{
    YeniKayit = new QPushButton(QStringLiteral("Y&eni Kayıt"), this);
    KayitSil = new QPushButton(QStringLiteral("Kayıt &Sil"), this);
    Kaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    Iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    Grid = new QTableView(this);
}

void ListEditorForm::setUpList(Dataset& rows, const QList<DatasetModel::Column>& columns, const QList<Button>& order,
                               const QStringList& readOnlyFields, int homeColumn)
{
    m_rows = &rows;
    m_homeColumn = homeColumn;
    m_model = new DatasetGridModel(&rows, this);
    m_model->setColumns(columns);
    m_model->setReadOnlyFields(readOnlyFields);
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->setDefaultSectionSize(22);

    auto* buttons = new QHBoxLayout;
    for (Button b : order) {
        QPushButton* button = b == Button::Yeni     ? YeniKayit
                              : b == Button::Sil    ? KayitSil
                              : b == Button::Kaydet ? Kaydet
                              : b == Button::Iptal  ? Iptal
                                                    : Kapat;
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    connect(YeniKayit, &QPushButton::clicked, this, [this] { runAction([this] { yeniKayit(); }); });
    connect(KayitSil, &QPushButton::clicked, this, [this] { runAction([this] { kayitSil(); }); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { m_rows->post(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { m_rows->cancel(); }); });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);

    // The grid's current row is the list's current row, both ways.
    connect(&rows, &Dataset::currentChanged, this, [this](int row) {
        if (row >= 0 && Grid->currentIndex().row() != row)
            Grid->setCurrentIndex(m_model->index(row, m_homeColumn));
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.row() != m_rows->recNo())
            runAction([&] { m_rows->setRecNo(current.row()); });
    });
    connect(&rows, &Dataset::stateChanged, this, [this] { updateButtons(); });
    updateButtons();

    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers) { return handleKey(key); });
        });
        return used || !completed;
    });
}

void ListEditorForm::setNewRowPrompt(Prompt prompt, std::function<bool(const QString&)> addNew)
{
    m_prompt = std::move(prompt);
    m_addNew = std::move(addNew);
}

void ListEditorForm::updateButtons()
{
    const bool entering = m_rows && m_rows->isEditing();
    Kaydet->setEnabled(entering);
    Iptal->setEnabled(entering);
}

bool ListEditorForm::handleKey(int key)
{
    if (!m_rows)
        return false;
    switch (key) {
    case Qt::Key_F12: // Esc arrives as F12
        close();
        return true;
    case Qt::Key_F2:
        m_rows->post();
        return true;
    case Qt::Key_F3:
        m_rows->cancel();
        return true;
    default:
        return false;
    }
}

void ListEditorForm::yeniKayit()
{
    if (!m_addNew)
        return;
    const std::optional<QString> kod = InputQuery({m_prompt.baslik, m_prompt.soru, QString(), m_prompt.maxLength}, this);
    if (!kod || !m_addNew(*kod))
        return;
    Grid->setFocus();
    Grid->setCurrentIndex(m_model->index(m_rows->recNo(), m_prompt.column));
}

void ListEditorForm::kayitSil()
{
    if (!m_rows || (m_rows->isEmpty() && !m_rows->isEditing()))
        return;
    if (evetHayir(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")))
        m_rows->remove();
}

} // namespace darvo
