// The module's entry: chart views and the charts they show.
#include "statistics/charts_module.h"
#include "statistics/statistics_charts.h"

#include <QChart>
#include <QChartView>

namespace filmeria {
namespace {

QWidget* newChartView() {
    auto* view = new QChartView;
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void showChart(QWidget* widget, StatisticsChart chart, const YearStatistics& year,
               const YearStatistics& before) {
    // The cast relies on the widget having come from newChartView, which makes a QChartView.
    auto* view = static_cast<QChartView*>(widget);
    QChart* made = nullptr;
    switch (chart) {
    case StatisticsChart::Takings:
        made = takingsChart(year, before);
        break;
    case StatisticsChart::Paid:
        made = paidChart(year);
        break;
    case StatisticsChart::TopFilms:
        made = topFilmsChart(year);
        break;
    case StatisticsChart::TopCustomers:
        made = topCustomersChart(year);
        break;
    case StatisticsChart::Weekdays:
        made = weekdaysChart(year);
        break;
    }
    // setChart hands ownership of the previous chart back to the caller, so the old chart is
    // deleted here once it is replaced. On first use there is none, and deleting null does
    // nothing.
    QChart* old = view->chart();
    view->setChart(made);
    delete old;
}

constexpr ChartFunctions kFunctions{kChartsInterface, newChartView, showChart};

} // namespace
} // namespace filmeria

// Exported with C linkage and default visibility so the loader can find it by the name
// kChartsEntry. It returns the address of the constant table, which carries the interface string
// of the build.
extern "C" __attribute__((visibility("default"))) const filmeria::ChartFunctions* filmeriaCharts() {
    return &filmeria::kFunctions;
}
