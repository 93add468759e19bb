#pragma once
// The criteria window of a report: its criteria are data (report/Criteria.h),
// laid out one under the other in the order declared, with "Yazdır" and the
// close button under them. "Yazdır" hands the chosen values to the report's
// query and prints what its print-out builds of the rows; the window stays
// open for the next print. A criterion with a required choice refuses with
// its warning and puts the cursor on its box.
//
// A report is registered by its area (AreaRegistry::report); the window is
// made from that registration:
//
//   area.report<KasaHareketRaporu>({"TF_Kasa_Kriter", "Kasa Kriter", "F_Kasa_Kriter", {480, 260}},
//                                  kriterler, &kasaHareketRaporu, &kasaHareketDokumu);

#include "report/Criteria.h"
#include "report/Report.h"
#include "report/ReportDefinition.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CriteriaDialog : public QDialog {
    Q_OBJECT
public:
    // The controls of a criterion, by part: a range's ends (From, To) and
    // its tick or checkable group (Toggle); a code range's boxes (CodeFrom,
    // NameFrom, CodeTo, NameTo); a code's (CodeFrom, NameFrom); a radio's
    // buttons by their index; ticks in a group by their index, then its
    // two buttons; any other criterion's one control (0).
    enum Part { From = 0, To = 1, Toggle = 2, CodeFrom = 0, NameFrom = 1, CodeTo = 2, NameTo = 3 };

    CriteriaDialog(ReportDefinition definition, const QSqlDatabase& db, QWidget* parent = nullptr);

    template <class W>
    W* control(const QString& name, int part = 0) const
    {
        return qobject_cast<W*>(m_controls.value(name).value(part));
    }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }

    // The values as the boxes stand.
    report::Criteria chosen() const;
    // The print-out of them; none when a required choice or a ticked
    // range's date is missing (the user was told).
    std::optional<report::Report> build();
    // "Yazdır".
    void print();

    void reject() override;

    // ---- choices kept for the run ----
    // Puts values as chosen() gives them back into the boxes; a value
    // missing, or a code or key no longer offered, leaves its box as it is.
    void setChosen(const report::Criteria& values);
    void done(int result) override;
    ~CriteriaDialog() override;

private:
    // Remembers the values of a window that keeps its choices.
    void keepChoices() const;

    QWidget* addCriterion(const report::Criterion& c, QVBoxLayout* column);
    void addChecks(const report::Criterion& c, QGroupBox* group, QList<QWidget*>& parts);
    // A ticked date range whose ends do not both hold a date refuses with
    // "Eksik Tarih" and prints nothing.
    bool datesComplete(const report::Criteria& values);

    ReportDefinition m_definition;
    QSqlDatabase m_db;
    QHash<QString, QList<QWidget*>> m_controls;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
};

// ---- the registered reports (one per run) ----

// Registers the report's window for its menu form class (a modal dialog, or
// a form of the main window), replacing one of the same class.
void registerReport(ReportDefinition definition);
// Forgets it and its menu opener (a test's own report).
void unregisterReport(const QString& formClass);
std::optional<ReportDefinition> registeredReport(const QString& formClass);
// The form classes of every registered report, sorted.
QStringList registeredReports();

// ---- choices kept for the run ----

// The values a window that keeps its choices (CriteriaForm::keepsChoices)
// was last closed with, by its form class; none before its first closing.
std::optional<report::Criteria> keptChoices(const QString& formClass);
// Forgets them all (a test's fresh start).
void forgetKeptChoices();

} // namespace darvo
