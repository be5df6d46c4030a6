#pragma once
// The statistics' charts live in a module of their own, loaded when the statistics are first
// opened: the toolkit's charts bring its OpenGL libraries, which every start-up would otherwise
// load and bind for a screen many sessions never open.
#include "statistics/rental_statistics.h"

#include <cstddef>

class QWidget;

namespace filmeria {

// The charts of the statistics, in the order of the screen's pages.
enum class StatisticsChart : std::size_t { Takings, Paid, TopFilms, TopCustomers, Weekdays };
inline constexpr std::size_t kStatisticsChartCount = 5;

// What the module hands the program.
struct ChartFunctions {
    const char* interface; // kChartsInterface of the build that made the module
    // A new chart view, drawn smoothly, with no chart yet; its parent takes it when added.
    QWidget* (*newChartView)();
    // Shows `chart` of the figures of `year` (and of the year before) in a view `newChartView`
    // made; the chart it showed before is deleted.
    void (*showChart)(QWidget* view, StatisticsChart chart, const YearStatistics& year,
                      const YearStatistics& before);
};

// Made by the build from this header, rental_statistics.h, the toolkit and the compiler.
inline constexpr const char* kChartsInterface = FILMERIA_CHARTS_INTERFACE;
inline constexpr const char* kChartsModule = "filmeria-charts.so";
inline constexpr const char* kChartsEntry = "filmeriaCharts";

} // namespace filmeria
