// The chart module: Qt Charts, loaded on first use.

#include "modules/ChartModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <iterator>

namespace {

// Builds the chart from the inside out: the axes join the chart first, then each series is added
// and attached to both, and the value range is set last, once all values have been seen.
QWidget* create(const darvo::modules::ChartData& data, QWidget* parent)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* axisX = new QBarCategoryAxis;
    axisX->append(data.categories);
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    // Starting both ends at zero keeps the zero line on the axis: values from 40 to 90 give 0 to
    // 90, and -20 to 50 stays as it is.
    double low = 0;
    double high = 0;
    const auto widen = [&](const QList<double>& values) {
        for (const double v : values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };

    // Strong colours of their own: the theme's run pale after its fifth.
    static const QColor palette[] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x94, 0x67, 0xbd), QColor(0xd6, 0x27, 0x28), QColor(0x8c, 0x56, 0x4b),
                                     QColor(0x17, 0xbe, 0xcf), QColor(0xe3, 0x77, 0xc2), QColor(0xbc, 0xbd, 0x22),
                                     QColor(0x7f, 0x7f, 0x7f)};
    auto* bars = new QBarSeries;
    for (const darvo::modules::ChartSeries& s : data.bars) {
        auto* set = new QBarSet(s.name);
        // The count is read before the set is appended, so the first set takes colour 0 and the
        // eleventh starts the palette again.
        set->setColor(palette[bars->count() % std::size(palette)]);
        set->setBorderColor(set->color());
        set->append(s.values);
        bars->append(set);
        widen(s.values);
    }
    chart->addSeries(bars);
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);

    if (!data.line.values.isEmpty()) {
        auto* line = new QLineSeries;
        line->setName(data.line.name);
        // A category axis places category i at x = i, so the index puts each point over its bars.
        for (int i = 0; i < data.line.values.size(); ++i)
            line->append(i, data.line.values[i]);
        QPen pen(Qt::black);
        pen.setWidth(3);
        line->setPen(pen);
        line->setPointsVisible(true);
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
        widen(data.line.values);
    }
    // With no values, or only zeros, the range would have no height; it becomes 0 to 1.
    if (high == low)
        high = low + 1;
    axisY->setRange(low, high);
    // Rounds the range just set outwards to even ticks, so it has to follow setRange.
    axisY->applyNiceNumbers();

    // The view takes ownership of the chart.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

const darvo::modules::ChartTable table{darvo::modules::ChartTable::Version, &create};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_chart_api()
{
    return &table;
}
