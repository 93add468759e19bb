// Every print-out the program registers, laid out on a fresh firm: no text
// of it is wider than its box. An empty firm prints the column captions and
// fixed texts, which is where a box too narrow for its words shows; rows add
// nothing a caption's box has not already had to hold.

#include "app/Areas.h"
#include "report/PrintKinds.h"
#include "report/Report.h"
#include "report/ReportSource.h"
#include "report/Template.h"
#include "ui/CriteriaDialog.h"

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

using namespace darvo;

namespace {

class PrintOutsFitTest : public test::FirmTest {};

// A dataset of no rows for each the template expects, with the fields it
// names, so its headers and fixed texts print as they would over any rows.
report::Bindings emptyData(const report::Template& t)
{
    QMap<QString, QSet<QString>> fields;
    for (const QString& ds : t.datasets)
        fields[ds.toUpper()];
    QStringList linked; // a master's field a sub-detail's rows are picked by
    for (const report::TemplateBand& b : t.bands) {
        if (!b.dataset.isEmpty())
            fields[b.dataset.toUpper()];
        if (const qsizetype eq = b.link.indexOf(u'='); eq > 0) {
            fields[b.dataset.toUpper()].insert(b.link.left(eq).trimmed().toUpper());
            linked << b.link.mid(eq + 1).trimmed().toUpper();
        }
        for (const report::TemplateItem& it : b.items)
            for (const QString& f : report::fieldsOf(it.text)) {
                const qsizetype dot = f.indexOf(u'.');
                if (dot > 0)
                    fields[f.left(dot).toUpper()].insert(f.mid(dot + 1).toUpper());
            }
    }
    for (auto& names : fields)
        for (const QString& f : linked)
            names.insert(f);
    report::Bindings out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out.insert(it.key(), std::make_shared<report::TableSource>(QStringList(it->cbegin(), it->cend())));
    return out;
}

TEST_F(PrintOutsFitTest, NoRegisteredReportCutsOffAText)
{
    test::MessageRecorder messages;
    registerAreas();
    const QStringList reports = registeredReports();
    ASSERT_FALSE(reports.isEmpty());
    for (const QString& formClass : reports) {
        const auto definition = registeredReport(formClass);
        // The values its window opens with; a required choice left empty
        // still prints the page's captions.
        const report::Criteria chosen = CriteriaDialog(*definition, m_db).chosen();
        report::RenderedDocument doc;
        try {
            doc = report::layout(definition->build(m_db, chosen));
        } catch (const std::exception& e) {
            ADD_FAILURE() << formClass.toStdString() << " did not print: " << e.what();
            continue;
        }
        const QStringList cut = test::kesilenMetinler(doc);
        EXPECT_TRUE(cut.isEmpty()) << formClass.toStdString() << ": " << cut.join(u'\n').toStdString();
    }
}

TEST_F(PrintOutsFitTest, NoDefaultDesignCutsOffAText)
{
    int looked = 0;
    for (const report::PrintKind& kind : report::PrintKinds::all()) {
        if (!kind.defaultTemplate)
            continue;
        ++looked;
        const report::Template t = kind.defaultTemplate();
        report::RenderedDocument doc;
        try {
            doc = report::layout(report::buildReport(t, emptyData(t)));
        } catch (const std::exception& e) {
            ADD_FAILURE() << kind.name.toStdString() << " did not print: " << e.what();
            continue;
        }
        const QStringList cut = test::kesilenMetinler(doc);
        EXPECT_TRUE(cut.isEmpty()) << kind.name.toStdString() << ": " << cut.join(u'\n').toStdString();
    }
    EXPECT_GT(looked, 0);
}

} // namespace
