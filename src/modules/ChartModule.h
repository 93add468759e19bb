#pragma once
// The chart module (Qt Charts): a chart of a few named series over the same
// categories, bars for each and one line, in a view the caller places.
// Loaded the first time a monthly analysis is shown as a chart.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace darvo::modules {

struct ChartSeries {
    QString name;
    QList<double> values; // one per category
};

struct ChartData {
    QString title;
    QStringList categories;
    QList<ChartSeries> bars;
    ChartSeries line; // none when it has no values
};

struct ChartTable {
    static constexpr const char* ModuleName = "darvo_chart";
    static constexpr int Version = 1;
    int version = Version;
    // A new chart view, a child of `parent`, which deletes it.
    QWidget* (*create)(const ChartData& data, QWidget* parent);
};

} // namespace darvo::modules
