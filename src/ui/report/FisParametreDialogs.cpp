/*
 * Builds a print parameter dialog from the description in a PrintKind: one page per layout table,
 * each with its own dataset, binder and controls. Edits reach the dataset through the binder, and
 * the dataset's state switches Kaydet and İptal, which act on all pages together. Rights are
 * checked in the dataset's before-events, so they hold whichever control starts the change. The
 * printer lists are filled when the dialog is shown and again whenever it becomes active.
 */
#include "ui/report/FisParametreDialogs.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/Errors.h"
#include "report/PrintSetup.h"
#include "ui/FieldBinder.h"
#include "ui/Printers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::report {

// What one table's page consists of. The struct itself is deleted by the dialog's destructor; the
// objects it points to belong to their Qt parents.
struct TF_Fis_Parametre::Page {
    Dataset* ds = nullptr;
    FieldBinder* binder = nullptr;
    QComboBox* yazdirmaTipi = nullptr;
    QComboBox* yazici = nullptr;
    QHash<QString, QLineEdit*> edits;
    QTableView* grid = nullptr;
};

TF_Fis_Parametre::TF_Fis_Parametre(const PrintKind& kind, const QSqlDatabase& db, RightsCheck rights,
                                   QWidget* parent)
    : QDialog(parent), m_kind(kind), m_db(db), m_rights(std::move(rights))
{
    const LayoutDialog& dialog = m_kind.layout;
    // The object name drops the leading T: a class name TF_Abc gives F_Abc.
    setObjectName(QString(dialog.className).replace(QStringLiteral("TF_"), QStringLiteral("F_")));
    setWindowTitle(dialog.caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The dialog deletes itself on closing, so it must be created with new and a pointer to it
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // A caller may pass its own rights check; without one the program's checkRight decides.
    if (!m_rights)
        m_rights = [](const QString& code, QChar letter) { return checkRight(code, letter); };

    // These are called at each refill of the printer lists, not once here, so a printer installed
    // meanwhile can appear.
    installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    programPrinter = [] { return DefaultPrinterName(); };

    auto* outer = new QVBoxLayout(this);
    // Tabs appear only for two or more tables. The other branch takes the first table, so a layout
    // needs at least one. A missing page title gives a tab with an empty caption.
    if (dialog.tables.size() > 1) {
        auto* tabs = new QTabWidget(this);
        for (int i = 0; i < dialog.tables.size(); ++i) {
            auto* host = new QWidget(tabs);
            buildPage(dialog.tables[i], host);
            tabs->addTab(host, dialog.pageTitles.value(i));
        }
        outer->addWidget(tabs, 1);
    } else {
        auto* host = new QWidget(this);
        buildPage(dialog.tables.first(), host);
        outer->addWidget(host, 1);
    }
    auto* buttons = new QHBoxLayout;
    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(Iptal);
    buttons->addWidget(Kapat);
    outer->addLayout(buttons);

    // One click posts every page in editing, including those on tabs not in front; pages without
    // changes are skipped.
    connect(Kaydet, &QPushButton::clicked, this, [this] {
        for (Page* p : m_pages)
            if (p->ds->isEditing())
                p->ds->post();
    });
    connect(Iptal, &QPushButton::clicked, this, [this] {
        for (Page* p : m_pages)
            if (p->ds->isEditing())
                p->ds->cancel();
    });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);
    // Sets the buttons' first state, now that they exist.
    stateChanged();
}

TF_Fis_Parametre::~TF_Fis_Parametre()
{
    for (Page* p : m_pages)
        delete p;
}

// Pairs a function that creates the dialog with one that recognises an open window of the same
// kind. All kinds share this C++ class, so the cast alone cannot tell them apart and the layout's
// class name is compared as well. The kind is copied into the creator, which may run long after
// this call.
FormClass TF_Fis_Parametre::formClass(const PrintKind& kind)
{
    return {[kind](const OpenRequest&) { return static_cast<QWidget*>(new TF_Fis_Parametre(kind, Connection::main())); },
            [className = kind.layout.className](const QWidget* w) {
                const auto* d = dynamic_cast<const TF_Fis_Parametre*>(w);
                return d && d->dialog().className == className;
            }};
}

void TF_Fis_Parametre::buildPage(const LayoutTable& table, QWidget* host)
{
    auto* page = new Page;
    m_pages.push_back(page);
    page->ds = new Dataset(m_db, this);
    page->ds->setTable(QString::fromLatin1(table.table));
    const QString code = m_kind.rightsCode;
    // Makes a handler for one right. It asks m_rights when the event fires, not when the page is
    // built, and a refusal throws SilentAbort out of the before-event.
    auto guard = [this, code](QChar letter) {
        return [this, code, letter](Dataset&) {
            if (!m_rights(code, letter))
                throw SilentAbort();
        };
    };
    page->ds->beforeInsert += guard(hak::Ekle);
    page->ds->beforeEdit += guard(hak::Degistir);
    page->ds->beforeDelete += guard(hak::Sil);
    connect(page->ds, &Dataset::stateChanged, this, &TF_Fis_Parametre::stateChanged);
    // Opened after the guards and the state signal are attached, so nothing on this dataset goes
    // unobserved.
    page->ds->open();
    page->binder = new FieldBinder(page->ds, this);

    auto* l = new QVBoxLayout(host);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yazırma Tipi"), host));
    page->yazdirmaTipi = new QComboBox(host);
    page->yazdirmaTipi->addItem(QStringLiteral("Grafik"), 0);
    page->yazdirmaTipi->addItem(QStringLiteral("Ms - Dos "), 1);
    top->addWidget(page->yazdirmaTipi);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Varsayılan Yazıcı :"), host));
    page->yazici = new QComboBox(host);
    // Editable, so the box can hold a stored printer name that is not among the installed ones.
    page->yazici->setEditable(true);
    page->yazici->setMinimumWidth(220);
    top->addWidget(page->yazici, 1);
    l->addLayout(top);
    page->binder->bind(page->yazdirmaTipi, QStringLiteral("YAZDIRMA_TIPI"));
    page->binder->bind(page->yazici, QStringLiteral("DEFAULPRINTER"));

    auto* group = new QGroupBox(m_kind.layout.groupTitle, host);
    auto* g = new QGridLayout(group);
    // Counts the fields placed in the group, three to a row, each taking two grid columns. Field 4
    // (the fifth) goes to row 1, with its label in column 2 and its edit in column 3. A check box
    // carries its own label and spans both columns.
    int n = 0;
    QList<DatasetModel::Column> lineColumns;
    for (const LayoutColumn& c : table.columns) {
        const QString column = QString::fromLatin1(c.column);
        const QString label = QString::fromUtf8(c.label);
        // Line columns are collected for the table view below and use up no place in the group.
        if (c.place == LayoutColumn::Place::Line) {
            lineColumns.push_back({column, label});
            continue;
        }
        // These two are already bound to the boxes at the top; without this test they would get a
        // second control.
        if (column == QLatin1String("YAZDIRMA_TIPI") || column == QLatin1String("DEFAULPRINTER"))
            continue;
        if (c.place == LayoutColumn::Place::Check) {
            auto* box = new QCheckBox(label, group);
            page->binder->bind(box, column);
            g->addWidget(box, n / 3, (n % 3) * 2, 1, 2);
            ++n;
            continue;
        }
        auto* edit = new QLineEdit(group);
        edit->setMaximumWidth(70);
        edit->setAlignment(Qt::AlignRight);
        page->binder->bind(edit, column);
        page->edits.insert(column, edit);
        g->addWidget(new QLabel(label, group), n / 3, (n % 3) * 2);
        g->addWidget(edit, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    l->addWidget(group);
    page->grid = new QTableView(host);
    // The grid owns the model, which reads the same dataset as the bound fields, so both show one
    // source.
    auto* model = new DatasetModel(page->ds, page->grid);
    model->setColumns(lineColumns);
    page->grid->setModel(model);
    page->grid->verticalHeader()->hide();
    page->grid->setMaximumHeight(70);
    page->grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(page->grid);
}

// Pages count from 0 in the order of the layout's tables, here and in the other accessors.
Dataset* TF_Fis_Parametre::table(int page) const
{
    return m_pages.at(size_t(page))->ds;
}

QComboBox* TF_Fis_Parametre::yazdirmaTipi(int page) const
{
    return m_pages.at(size_t(page))->yazdirmaTipi;
}

QComboBox* TF_Fis_Parametre::yazici(int page) const
{
    return m_pages.at(size_t(page))->yazici;
}

// Gives null for a column without a line edit, such as a check box, a line column or the two at
// the top.
QLineEdit* TF_Fis_Parametre::edit(const QString& column, int page) const
{
    return m_pages.at(size_t(page))->edits.value(column);
}

QTableView* TF_Fis_Parametre::grid(int page) const
{
    return m_pages.at(size_t(page))->grid;
}

// The buttons are enabled while at least one page is editing. The pages are connected before the
// buttons are created, hence the test on Kaydet; the constructor calls this again once they are
// there.
void TF_Fis_Parametre::stateChanged()
{
    bool editing = false;
    for (Page* p : m_pages)
        editing = editing || p->ds->isEditing();
    if (Kaydet) {
        Kaydet->setEnabled(editing);
        Iptal->setEnabled(editing);
    }
}

// Offers only the first windowsCount entries of the list and leaves out the rest. The text is put
// back after clear(), even when that printer is no longer listed, so a refill does not lose the
// choice.
void TF_Fis_Parametre::yazicilariDoldur()
{
    const YaziciListesi list = yaziciListesi(installedPrinters(), programPrinter());
    for (Page* p : m_pages) {
        const QString kept = p->yazici->currentText();
        // Keeps the refill from sending the box's change signals, which a bound field could take
        // for an edit by the user.
        const QSignalBlocker block(p->yazici);
        p->yazici->clear();
        for (int i = 0; i < list.windowsCount; ++i)
            p->yazici->addItem(list.entries[i]);
        p->yazici->setCurrentText(kept);
    }
}

void TF_Fis_Parametre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    yazicilariDoldur();
    // Comes after the refill, which has just rewritten the printer boxes.
    for (Page* p : m_pages)
        p->binder->refresh();
}

// Qt reports ActivationChange both on gaining and on losing the focus; the isActiveWindow test
// keeps the refill to the return.
void TF_Fis_Parametre::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The printers may have changed while the user was elsewhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        yazicilariDoldur();
}

void TF_Fis_Parametre::closeEvent(QCloseEvent* event)
{
    // Closing while editing drops the change, as the dialogs always did.
    for (Page* p : m_pages)
        if (p->ds->isEditing())
            p->ds->cancel();
    event->accept();
}

void TF_Fis_Parametre::keyPressEvent(QKeyEvent* event)
{
    // close() passes through closeEvent, so Esc drops an unfinished edit just as Kapat does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The program's keys: Enter goes on to the next box (Tab in the grid),
    // not to a button of the dialog.
    if (applyFormKeys(this, event, {}))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace darvo::report
