/*
 * Builds a report's criteria window from its definition, reads the choices back and prints the
 * report made of them. addCriterion stores the widgets of a criterion in m_controls in a fixed
 * order, and chosen, setChosen and the checks before printing find them by that position, so these
 * have to change together. Printing goes from chosen through the date and required checks to the
 * definition's own build. registerReport files definitions by form class and registers openers
 * that look them up when they run. Forms that ask for it get their last choices back from a table
 * that lives as long as the program.
 */
#include "ui/CriteriaDialog.h"

#include "core/DateEntry.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TarihKutusu.h"
#include "ui/report/TF_Yazdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo {

using report::Criterion;

namespace {

QHash<QString, ReportDefinition>& reports()
{
    static QHash<QString, ReportDefinition> r;
    return r;
}

// A report's criteria as a window of the main window: the criteria inside
// a plain widget, since the main window opens every dialog as a window of
// its own.
class CriteriaWindow : public QWidget {
public:
    CriteriaWindow(const ReportDefinition& definition, const QSqlDatabase& db)
    {
        setObjectName(definition.form.objectName);
        setWindowTitle(definition.form.title);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto* criteria = new CriteriaDialog(definition, db, this);
        // A QDialog is a window of its own even with a parent; the plain widget flag makes it lie
        // inside this layout.
        criteria->setWindowFlags(Qt::Widget);
        // Enter prints, as in the criteria dialogs of a window of their own,
        // where the dialog makes its first button the default itself.
        criteria->printButton()->setDefault(true);
        l->addWidget(criteria);
        // The dialog has set its own size already, but the layout now decides that, so the
        // surrounding widget has to take the size.
        if (definition.form.size.isValid())
            resize(definition.form.size);
    }

protected:
    // Esc closes the window wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            closeForm(this);
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// A preset missing from the items changes nothing; the box stays where fillFilterLookup left it.
void fillChoices(QComboBox* box, const Criterion& c, const Choices& items)
{
    fillFilterLookup(box, items, c.none);
    if (c.preset) {
        const int at = box->findData(c.preset());
        if (at >= 0)
            box->setCurrentIndex(at);
    }
}

} // namespace

CriteriaDialog::CriteriaDialog(ReportDefinition definition, const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition)), m_db(db)
{
    // The parameter has been moved from by now, so everything below reads the member.
    const report::CriteriaForm& f = m_definition.form;
    setObjectName(f.objectName);
    setWindowTitle(f.title);
    if (f.stayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* v = new QVBoxLayout(this);
    if (!f.heading.isEmpty())
        v->addWidget(new QLabel(f.heading, this));
    QWidget* last = nullptr;
    for (const Criterion& c : m_definition.criteria)
        last = addCriterion(c, v);

    m_print = new QPushButton(QStringLiteral("Yazdır"), this);
    m_close = new QPushButton(f.closeCaption, this);
    if (f.buttonsInRow && last && last->layout()) {
        // The buttons follow the last box on its row; no default button.
        auto* row = qobject_cast<QHBoxLayout*>(last->layout());
        // Push buttons in a dialog are auto-default, so without these two calls Enter in a
        // criterion could press one of them.
        m_print->setAutoDefault(false);
        m_close->setAutoDefault(false);
        row->addWidget(m_print);
        row->addWidget(m_close);
        v->addStretch(1);
    } else {
        auto* row = new QHBoxLayout;
        m_print->setDefault(true);
        row->addStretch(1);
        row->addWidget(m_print);
        row->addWidget(m_close);
        v->addLayout(row);
    }
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
    if (f.size.isValid())
        resize(f.size);
    // Restoring comes last: the controls must exist, and the kept values are to win over the start
    // values and presets set while building them.
    if (f.keepsChoices)
        if (const auto kept = keptChoices(f.formClass))
            setChosen(*kept);
}

QWidget* CriteriaDialog::addCriterion(const Criterion& c, QVBoxLayout* column)
{
    // A reference into m_controls, so nothing may insert there while this method runs. Criterion
    // names must differ: a second criterion of the same name would append its widgets to the same
    // list, and the positions would no longer fit.
    QList<QWidget*>& parts = m_controls[c.name];
    // Read once, so that both ends of a range are worked out from the same day even when midnight
    // passes in between.
    const QDate today = QDate::currentDate();
    auto* box = new QWidget(this);
    column->addWidget(box);
    auto dates = [&](QWidget* in, QHBoxLayout* row) {
        for (report::StartDay day : {c.from, c.to}) {
            QDateEdit* e = tarihKutusu(report::startDate(day, today), in);
            row->addWidget(e);
            parts << e;
        }
    };
    auto plainRow = [&](QWidget* w) {
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };
    auto group = [&](const QString& title) {
        auto* row = plainRow(box);
        auto* g = new QGroupBox(title, box);
        row->addWidget(g);
        return g;
    };

    switch (c.kind) {
    case Criterion::DateRange: {
        if (c.frame == Criterion::Plain || c.frame == Criterion::CheckBox) {
            auto* row = plainRow(box);
            QCheckBox* tick = nullptr;
            if (c.frame == Criterion::CheckBox) {
                tick = new QCheckBox(c.caption, box);
                tick->setChecked(c.checked);
                row->addWidget(tick);
            }
            dates(box, row);
            row->addStretch(1);
            // The third place is filled even without a tick box: a null there makes chosen report
            // the range as on.
            parts << tick;
        } else {
            QGroupBox* g = group(c.caption);
            if (c.frame == Criterion::CheckableGroup) {
                g->setCheckable(true);
                g->setChecked(c.checked);
            }
            dates(g, new QHBoxLayout(g));
            // A group that cannot be ticked goes in as null, because its isChecked is false and
            // chosen would take the range as switched off.
            parts << (c.frame == Criterion::CheckableGroup ? g : nullptr);
        }
        break;
    }
    case Criterion::Date: {
        auto* row = plainRow(box);
        QDateEdit* e = tarihKutusu(report::startDate(c.from, today), box);
        row->addWidget(e);
        parts << e;
        break;
    }
    case Criterion::Code: {
        auto* g = new QGridLayout(box);
        g->setContentsMargins(0, 0, 0, 0);
        auto* code = new QComboBox(box);
        auto* name = new QComboBox(box);
        g->addWidget(new QLabel(c.labels.value(0), box), 0, 0);
        g->addWidget(code, 0, 1);
        g->addWidget(new QLabel(c.labels.value(1), box), 1, 0);
        g->addWidget(name, 1, 1);
        g->setColumnStretch(1, 1);
        // Recorded before the list is read, so both positions are filled whatever becomes of the
        // read.
        parts << code << name;
        runAction([&] { linkCodeAndName(code, name, c.choices(m_db), c.none); });
        break;
    }
    case Criterion::CodeRange: {
        QGroupBox* gb = group(c.caption);
        auto* g = new QGridLayout(gb);
        // With headers the two ends stand in rows 1 and 2 under them, without headers in rows 0
        // and 1; column 0 is left for the labels.
        int top = 0;
        if (!c.headers.isEmpty()) {
            g->addWidget(new QLabel(c.headers.value(0), gb), 0, 1);
            g->addWidget(new QLabel(c.headers.value(1), gb), 0, 2);
            top = 1;
        }
        // Read once and shared by both ends; an empty list leaves just the none entry to choose.
        const Choices accounts = [&] {
            Choices a;
            runAction([&] { a = c.choices(m_db); });
            return a;
        }();
        for (int end = 0; end < 2; ++end) {
            if (!c.labels.isEmpty())
                g->addWidget(new QLabel(c.labels.value(end), gb), top + end, 0);
            auto* code = new QComboBox(gb);
            auto* name = new QComboBox(gb);
            g->addWidget(code, top + end, 1);
            g->addWidget(name, top + end, 2);
            linkCodeAndName(code, name, accounts, c.none);
            // The order becomes from code, from name, to code, to name. Only the code boxes are
            // read back, since each name box follows its code box.
            parts << code << name;
        }
        g->setColumnStretch(2, 1);
        break;
    }
    case Criterion::TextRange: {
        QGroupBox* g = group(c.caption);
        auto* row = new QHBoxLayout(g);
        for (int end = 0; end < 2; ++end) {
            auto* e = new QLineEdit(c.texts.value(end), g);
            if (c.maxLength > 0)
                e->setMaxLength(c.maxLength);
            row->addWidget(e);
            if (!c.labels.value(end).isEmpty())
                row->addWidget(new QLabel(c.labels.value(end), g));
            parts << e;
        }
        break;
    }
    case Criterion::Combo: {
        auto* row = plainRow(box);
        auto* combo = new QComboBox(box);
        row->addWidget(new QLabel(c.caption, box));
        row->addWidget(combo, 1);
        parts << combo;
        runAction([&] { fillChoices(combo, c, c.choices(m_db)); });
        break;
    }
    case Criterion::Check: {
        auto* row = plainRow(box);
        auto* tick = new QCheckBox(c.caption, box);
        tick->setChecked(c.checked);
        row->addWidget(tick);
        parts << tick;
        break;
    }
    case Criterion::Radio: {
        QGroupBox* g = group(c.caption);
        auto* row = new QHBoxLayout(g);
        for (const QString& option : c.labels) {
            auto* r = new QRadioButton(option, g);
            row->addWidget(r);
            parts << r;
        }
        // A defaultIndex outside the options gives null here and no button starts ticked; chosen
        // then reports 0.
        if (QWidget* first = parts.value(c.defaultIndex))
            static_cast<QRadioButton*>(first)->setChecked(true);
        break;
    }
    case Criterion::Checks:
        addChecks(c, group(c.caption), parts);
        break;
    case Criterion::List: {
        auto* row = plainRow(box);
        auto* combo = new QComboBox(box);
        combo->addItems(c.labels);
        combo->setCurrentIndex(c.defaultIndex);
        row->addWidget(new QLabel(c.caption, box));
        row->addWidget(combo, 1);
        parts << combo;
        break;
    }
    case Criterion::Texts: {
        QGroupBox* g = group(c.caption);
        auto* row = new QHBoxLayout(g);
        // The definition's texts fix the number of boxes, and the texts read only replace them
        // from the front: a, b, c with just x read starts as x, b, c, and surplus texts are
        // dropped.
        QStringList start = c.texts;
        if (c.startTexts)
            runAction([&] {
                const QStringList read = c.startTexts(m_db);
                for (int i = 0; i < start.size() && i < read.size(); ++i)
                    start[i] = read[i];
            });
        for (const QString& t : start) {
            auto* e = new QLineEdit(t, g);
            if (c.maxLength > 0)
                e->setMaxLength(c.maxLength);
            row->addWidget(e);
            parts << e;
        }
        break;
    }
    }
    return box;
}

// Stores a single value under the criterion's name and the ends of a range under name.from and
// name.to. A date range called T gives T.from, T.to and T, the last telling whether the range
// counts. The static casts rely on addCriterion having put that kind's widgets at these positions.
report::Criteria CriteriaDialog::chosen() const
{
    report::Criteria out;
    for (const Criterion& c : m_definition.criteria) {
        const QList<QWidget*>& parts = m_controls.value(c.name);
        auto combo = [&](int i) { return static_cast<QComboBox*>(parts.value(i))->currentData(); };
        auto date = [&](int i) { return QVariant(static_cast<QDateEdit*>(parts.value(i))->date()); };
        const QString from = c.name + QStringLiteral(".from");
        const QString to = c.name + QStringLiteral(".to");
        switch (c.kind) {
        case Criterion::DateRange: {
            out.set(from, date(From));
            out.set(to, date(To));
            bool on = true;
            // The toggle may be a tick box, a checkable group or null; with null neither cast
            // succeeds and the range stays on.
            if (auto* tick = qobject_cast<QCheckBox*>(parts.value(Toggle)))
                on = tick->isChecked();
            else if (auto* g = qobject_cast<QGroupBox*>(parts.value(Toggle)))
                on = g->isChecked();
            out.set(c.name, on);
            break;
        }
        case Criterion::Date:
            out.set(c.name, date(0));
            break;
        case Criterion::Code:
            out.set(c.name, combo(CodeFrom).toString());
            break;
        case Criterion::CodeRange:
            out.set(from, combo(CodeFrom).toString());
            out.set(to, combo(CodeTo).toString());
            break;
        case Criterion::TextRange:
            out.set(from, static_cast<QLineEdit*>(parts.value(From))->text());
            out.set(to, static_cast<QLineEdit*>(parts.value(To))->text());
            break;
        case Criterion::Combo:
            // The key keeps its own type here, a number staying a number, whereas the account
            // codes go out as text.
            out.set(c.name, combo(0));
            break;
        case Criterion::Check:
            out.set(c.name, static_cast<QCheckBox*>(parts.value(0))->isChecked());
            break;
        case Criterion::Checks: {
            QVariantList ticks;
            // Counted over the labels and not over parts, because addChecks may have put its two
            // buttons behind the ticks.
            for (int i = 0; i < c.labels.size(); ++i)
                ticks << static_cast<QCheckBox*>(parts.value(i))->isChecked();
            out.set(c.name, ticks);
            break;
        }
        case Criterion::Radio: {
            int chosenIndex = 0;
            for (int i = 0; i < parts.size(); ++i)
                if (static_cast<QRadioButton*>(parts[i])->isChecked())
                    chosenIndex = i;
            out.set(c.name, chosenIndex);
            break;
        }
        case Criterion::List:
            out.set(c.name, static_cast<QComboBox*>(parts.value(0))->currentIndex());
            break;
        case Criterion::Texts: {
            QStringList typed;
            for (QWidget* w : parts)
                typed << static_cast<QLineEdit*>(w)->text();
            out.set(c.name, typed);
            break;
        }
        }
    }
    return out;
}

// Checks the ticked date ranges first and then the required criteria in their order. The first gap
// is told to the user, gets the focus and ends the attempt without a report, so the definition's
// query runs only on choices that passed.
std::optional<report::Report> CriteriaDialog::build()
{
    const report::Criteria values = chosen();
    if (!datesComplete(values))
        return std::nullopt;
    for (const Criterion& c : m_definition.criteria) {
        if (c.required.isEmpty())
            continue;
        const QVariant v = values.value(c.name);
        // The none entry of an account box gives an empty text and counts as missing; a key of 0
        // reads "0" and passes.
        if (v.isNull() || v.toString().isEmpty()) {
            uyariGoster(c.required);
            if (QWidget* first = m_controls.value(c.name).value(0))
                first->setFocus();
            return std::nullopt;
        }
    }
    return m_definition.build(m_db, values);
}

void CriteriaDialog::print()
{
    runAction([this] {
        if (const auto r = build())
            report::Yazdir(*r, this);
    });
}

// Esc pressed in a criterion arrives here as well as the close button, since QDialog turns the key
// into reject.
void CriteriaDialog::reject()
{
    // A window of the main window closes with its sub-window.
    if (m_definition.form.mdi)
        closeForm(this);
    else
        QDialog::reject();
}

// ---- a ticked date range needs both its dates ----

bool CriteriaDialog::datesComplete(const report::Criteria& values)
{
    for (const Criterion& c : m_definition.criteria) {
        // A range switched off may keep empty dates. One without a toggle counts as on, so it
        // needs both.
        if (c.kind != Criterion::DateRange || !values.isOn(c.name))
            continue;
        if (TarihGirilmis(values.from(c.name).toDate()) && TarihGirilmis(values.to(c.name).toDate()))
            continue;
        UyariEkrani(0, QStringLiteral("Eksik Tarih"), eksikTarihMesaji(c.caption), QStringLiteral("Tamam"), {}, false,
                    this);
        if (QWidget* first = m_controls.value(c.name).value(From))
            first->setFocus();
        return false;
    }
    return true;
}

// ---- the registered reports ----

void registerReport(ReportDefinition definition)
{
    // Copied out first, because the definition is moved into the table further down and the
    // openers need the class.
    const QString formClass = definition.form.formClass;
    FormOpener open;
    // Both kinds of opener hold the form class and not the definition, so a report registered
    // again shows its new criteria the next time it opens, and one taken away opens nothing.
    if (definition.form.mdi) {
        const QString objectName = definition.form.objectName;
        FormClass how{[formClass](const OpenRequest&) -> QWidget* {
                          const auto s = registeredReport(formClass);
                          return s ? new CriteriaWindow(*s, Connection::main()) : nullptr;
                      },
                      [objectName](const QWidget* w) {
                          // The windows of all reports share this one class, so the object name
                          // tells whose window it is, and reports opened this way need object
                          // names of their own. The class has no Q_OBJECT, hence dynamic_cast and
                          // not qobject_cast.
                          return dynamic_cast<const CriteriaWindow*>(w) && w->objectName() == objectName;
                      }};
        open = formOpener<CriteriaWindow>(std::move(how));
    } else {
        open = [formClass](const MenuCall& call) {
            const auto s = registeredReport(formClass);
            if (!s)
                return;
            FormHost* host = formHost();
            // The dialog lives on the stack: exec returns when it is closed, and leaving the
            // function frees it.
            CriteriaDialog dialog(*s, Connection::main(), host ? host->dialogParent() : nullptr);
            dressDialog(dialog, call);
            dialog.exec();
        };
    }
    // Stored before the form is registered, since registering announces a change and whoever
    // reacts to it should find the report in place.
    reports().insert(formClass, std::move(definition));
    registerForm(formClass, std::move(open));
}

void unregisterReport(const QString& formClass)
{
    // An opener copied out earlier finds no definition after this and does nothing.
    reports().remove(formClass);
    registerForm(formClass, {});
}

std::optional<ReportDefinition> registeredReport(const QString& formClass)
{
    const auto it = reports().constFind(formClass);
    if (it == reports().constEnd())
        return std::nullopt;
    // Handed out as a copy, so an open window keeps its criteria when the report is registered
    // again or removed.
    return *it;
}

QStringList registeredReports()
{
    QStringList out = reports().keys();
    // A hash gives its keys in no fixed order.
    out.sort();
    return out;
}

// ---- ticks in a group ----

void CriteriaDialog::addChecks(const Criterion& c, QGroupBox* g, QList<QWidget*>& parts)
{
    auto* grid = new QGridLayout(g);
    // For this kind maxLength means the ticks per column, 7 when it is not set. The ticks run down
    // the columns: with 7, the one at index 8 stands in row 1 of column 1.
    const int perColumn = c.maxLength > 0 ? c.maxLength : 7;
    QList<QCheckBox*> ticks;
    for (int i = 0; i < c.labels.size(); ++i) {
        auto* tick = new QCheckBox(c.labels[i], g);
        tick->setChecked(c.checked);
        grid->addWidget(tick, i % perColumn, i / perColumn);
        ticks << tick;
        parts << tick;
    }
    // The two texts caption the buttons that tick everything and that invert the ticks; with fewer
    // than two there are no buttons.
    if (c.texts.size() < 2)
        return;
    // The buttons come after the ticks, as parts of their own.
    auto* all = new QPushButton(c.texts[0], g);
    auto* invert = new QPushButton(c.texts[1], g);
    // Keeps Enter from pressing these buttons while the focus is in the dialog's other controls.
    all->setAutoDefault(false);
    invert->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(all);
    row->addWidget(invert);
    row->addStretch(1);
    // The ticks use rows 0 to perColumn - 1 at most, so this row is always below them; -1
    // stretches it over all the columns.
    grid->addLayout(row, perColumn, 0, 1, -1);
    parts << all << invert;
    connect(all, &QPushButton::clicked, g, [ticks] {
        for (QCheckBox* t : ticks)
            t->setChecked(true);
    });
    connect(invert, &QPushButton::clicked, g, [ticks] {
        for (QCheckBox* t : ticks)
            t->setChecked(!t->isChecked());
    });
}

// ---- choices kept for the run ----

namespace {

QHash<QString, report::Criteria>& kept()
{
    static QHash<QString, report::Criteria> k;
    return k;
}

// Chooses the entry whose data is `value` (the "none" entry for none).
void chooseData(QWidget* w, const QVariant& value)
{
    auto* box = static_cast<QComboBox*>(w);
    // An empty value goes straight to the first entry. A code that has since left the list is not
    // found, and the box stays as it was.
    const int at = value.isNull() || !value.isValid() || value.toString().isEmpty() ? 0 : box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
}

} // namespace

// The reverse of chosen, using the same keys and positions. A value that was not kept leaves its
// control at the start value, so a criterion added to the definition later does no harm to older
// choices.
void CriteriaDialog::setChosen(const report::Criteria& values)
{
    for (const Criterion& c : m_definition.criteria) {
        const QList<QWidget*>& parts = m_controls.value(c.name);
        const QString from = c.name + QStringLiteral(".from");
        const QString to = c.name + QStringLiteral(".to");
        auto date = [&](int i, const QString& key) {
            if (values.contains(key))
                static_cast<QDateEdit*>(parts.value(i))->setDate(values.date(key));
        };
        auto text = [&](int i, const QString& key) {
            if (values.contains(key))
                static_cast<QLineEdit*>(parts.value(i))->setText(values.text(key));
        };
        auto code = [&](int i, const QString& key) {
            // Setting the code box is enough, as its link moves the name box along.
            if (values.contains(key))
                chooseData(parts.value(i), values.value(key));
        };
        switch (c.kind) {
        case Criterion::DateRange:
            date(From, from);
            date(To, to);
            if (values.contains(c.name)) {
                // Set after the dates and by the same two casts as in chosen; a range without a
                // toggle has nothing to restore.
                if (auto* tick = qobject_cast<QCheckBox*>(parts.value(Toggle)))
                    tick->setChecked(values.isOn(c.name));
                else if (auto* g = qobject_cast<QGroupBox*>(parts.value(Toggle)))
                    g->setChecked(values.isOn(c.name));
            }
            break;
        case Criterion::Date:
            date(0, c.name);
            break;
        case Criterion::Code:
            code(CodeFrom, c.name);
            break;
        case Criterion::CodeRange:
            code(CodeFrom, from);
            code(CodeTo, to);
            break;
        case Criterion::TextRange:
            text(From, from);
            text(To, to);
            break;
        case Criterion::Combo:
            code(0, c.name);
            break;
        case Criterion::Check:
            if (values.contains(c.name))
                static_cast<QCheckBox*>(parts.value(0))->setChecked(values.isOn(c.name));
            break;
        case Criterion::Checks: {
            const QVariantList ticks = values.value(c.name).toList();
            // Bounded by both lists, so the buttons behind the ticks are never taken for tick
            // boxes and a shorter kept list leaves the remaining ticks alone.
            for (int i = 0; i < c.labels.size() && i < ticks.size(); ++i)
                static_cast<QCheckBox*>(parts.value(i))->setChecked(ticks[i].toBool());
            break;
        }
        case Criterion::Radio:
            // An index outside the options gives null, and without a kept choice the default
            // button stays ticked. Ticking one button unticks its neighbours in the group by
            // itself.
            if (auto* r = qobject_cast<QRadioButton*>(parts.value(values.choice(c.name))); r && values.contains(c.name))
                r->setChecked(true);
            break;
        case Criterion::List:
            if (values.contains(c.name)) {
                auto* box = static_cast<QComboBox*>(parts.value(0));
                // The list of options may be shorter than when the choice was kept; the box then
                // stays at its default.
                if (values.choice(c.name) < box->count())
                    box->setCurrentIndex(values.choice(c.name));
            }
            break;
        case Criterion::Texts: {
            const QStringList typed = values.value(c.name).toStringList();
            for (int i = 0; i < parts.size() && i < typed.size(); ++i)
                static_cast<QLineEdit*>(parts[i])->setText(typed[i]);
            break;
        }
        }
    }
}

void CriteriaDialog::keepChoices() const
{
    // May run twice for one dialog, from done and again from the destructor; the second run simply
    // replaces the entry under the same form class.
    if (m_definition.form.keepsChoices)
        kept().insert(m_definition.form.formClass, chosen());
}

void CriteriaDialog::done(int result)
{
    // Accepting and rejecting both come through here, so the choices are kept even when nothing
    // was printed.
    keepChoices();
    QDialog::done(result);
}

// A window of the main window, or one closed without done(), keeps its
// choices as it goes.
CriteriaDialog::~CriteriaDialog()
{
    // The controls can still be read at this point: the members go after this body, and the child
    // widgets only in the base class destructor that follows.
    keepChoices();
}

std::optional<report::Criteria> keptChoices(const QString& formClass)
{
    const auto it = kept().constFind(formClass);
    // Nothing is kept until a window of this form class has closed once, and the constructor then
    // leaves the start values standing.
    if (it == kept().constEnd())
        return std::nullopt;
    return *it;
}

void forgetKeptChoices()
{
    kept().clear();
}

} // namespace darvo
