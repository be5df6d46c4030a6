/*
 * Shows a year's statistics in tabs. Each tab is a stack of a chart over its grid, and a separate
 * "Altro" page of slips apart appears only while there are any. The constructor builds the pages
 * from kPages and tries to load the charts module. Without the module, each chart's place holds a
 * notice and only the grids carry figures. Showing the dialog picks the year and calls refresh,
 * which reads that year and the one before into year_ and before_ and passes them to showFigures;
 * that method builds tables_, redraws charts and grids, and sets the labels. Print, export and the
 * Ctrl+T switch all work from those stored members.
 */
#include "statistics/Statistiche.h"

#include "statistics/Riepilogo.h"

#include "core/posix_file.h"
#include "core/private_module.h"
#include "platform/services.h"
#include "reports/list_printout.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/controls.h"
#include "screenkit/enter_keys.h"
#include "screenkit/export_screen.h"
#include "screenkit/print_job.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"
#include "screenkit/window_placement.h"
#include "statistics/charts_module.h"
#include "statistics/statistics_printout.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace filmeria {
namespace {

// One tab: its caption, the object names given to its chart and grid, and the table that fills the
// grid. The array order must follow StatisticsChart, because showFigures turns a page's position
// into the chart to draw. The first two pages both show the Months table.
struct ChartPage {
    const char* tab;
    const char* chartName;
    const char* tableName;
    StatisticsTableId table;
};
constexpr ChartPage kPages[] = {
    {"Incassi per mese", "chrMesi", "tblMesi", Months},
    {"Saldato e da saldare", "chrSaldato", "tblSaldato", Months},
    {"Film più noleggiati", "chrFilm", "tblFilm", TopFilms},
    {"Clienti più assidui", "chrClienti", "tblClienti", TopCustomers},
    {"Noleggi per giorno", "chrGiorni", "tblGiorni", Weekdays},
};

// Keeps the page count equal to the chart count, which the index cast in showFigures relies on.
static_assert(std::size(kPages) == kStatisticsChartCount, "a page for every chart");

// In a chart's place when the charts module could not be loaded.
QWidget* chartsMissing(const QString& why) {
    auto* said = new QLabel(QStringLiteral("Grafici non disponibili: il modulo dei grafici (%1) non è stato "
                                           "caricato. Le cifre sono nelle tabelle (Ctrl+T).\n%2")
                                .arg(QLatin1String(kChartsModule), why));
    said->setWordWrap(true);
    said->setAlignment(Qt::AlignCenter);
    return said;
}

QTableWidget* makeGrid(const char* name) {
    auto* grid = new QTableWidget;
    grid->setObjectName(QLatin1String(name));
    // Read-only rows: cells cannot be edited, and a click selects the whole row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setTabKeyNavigation(false); // Tab leaves the table for the next control
    return grid;
}

// Row 0 of the table holds the headings and the rest are data, so a table of 13 rows gives 12 grid
// rows. Cells in columns whose kind is not Text are right-aligned. A row shorter than the headings
// leaves its last cells empty.
void fillGrid(QTableWidget* grid, const StatisticsTable& table) {
    grid->clear();
    const auto columns = static_cast<int>(table.rows.front().size());
    grid->setColumnCount(columns);
    grid->setRowCount(static_cast<int>(table.rows.size()) - 1);
    QStringList headings;
    for (const std::string& heading : table.rows.front())
        headings << QString::fromStdString(heading);
    grid->setHorizontalHeaderLabels(headings);
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(table.rows[r][c]));
            if (c < table.kinds.size() && table.kinds[c] != ColumnKind::Text)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
    // The names take the room left (the films' titles, the customers'), or every column shares it.
    QHeaderView* header = grid->horizontalHeader();
    // Searches the kinds from the right, stopping before the first column, for the last Text
    // column. A reverse iterator's distance to rend is its index plus one. For kinds Text, Number,
    // Text, Number, the search finds index 2, rend - names is 3, and column 2 stretches. When only
    // the first column is Text, every column stretches.
    const auto names = std::find(table.kinds.rbegin(), table.kinds.rend() - 1, ColumnKind::Text);
    if (names != table.kinds.rend() - 1)
        header->setSectionResizeMode(static_cast<int>(table.kinds.rend() - names) - 1, QHeaderView::Stretch);
    else
        header->setSectionResizeMode(QHeaderView::Stretch);
}

} // namespace

TfrmStatistiche::TfrmStatistiche(Services& services)
    : services_(services) {
    setObjectName("frmStatistiche");
    setUpDialog(this, QStringLiteral(" Statistiche"), {960, 640}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));

    makeLabel(this, QStringLiteral("Anno:"), {12, 14, 40, 18}, style::verdana(8, true));
    spnAnno = new QSpinBox(this);
    spnAnno->setObjectName("spnAnno");
    spnAnno->setRange(1900, 9999);
    spnAnno->setGeometry(56, 10, 70, 24);
    cmdAggiorna = makeButton(this, "cmdAggiorna", QStringLiteral("Aggiorna"), {134, 8, 100, 28});
    cmdTabelle = makeButton(this, "cmdTabelle", QStringLiteral("Tabelle"), {242, 8, 100, 28});
    cmdTabelle->setCheckable(true);
    cmdTabelle->setToolTip(QStringLiteral(" Mostra le tabelle al posto dei grafici (Ctrl+T) "));
    lblTotali = makeLabel(this, {}, {356, 6, 592, 16}, style::verdana(8, true), std::nullopt,
                          QStringLiteral("lblTotali"));
    lblAltro = makeLabel(this, {}, {356, 22, 592, 16}, style::verdana(8), QColor(128, 0, 0),
                         QStringLiteral("lblAltro"));

    // A program installed without its charts still shows the figures, in their tables.
    QString chartsMissingWhy;
    // If the load throws ModuleError, its message is kept for the notice and chartFunctions_ stays
    // null, which every later chart call checks.
    try {
        chartFunctions_ = &sessionModuleTable<ChartFunctions>(kChartsModule, kChartsEntry, kChartsInterface);
    } catch (const ModuleError& error) {
        chartsMissingWhy = QString::fromStdString(error.what());
    }
    tabGrafici = new QTabWidget(this);
    tabGrafici->setObjectName("tabGrafici");
    tabGrafici->setGeometry(12, 44, 936, 544);
    // Each page is a stack with the chart at index 0 and the grid at 1, which is how showTables
    // switches them. pages_, charts_ and grids_ grow in step, so index i in each refers to the
    // same tab.
    for (const ChartPage& page : kPages) {
        auto* stack = new QStackedWidget;
        QWidget* view = chartFunctions_ ? chartFunctions_->newChartView() : chartsMissing(chartsMissingWhy);
        view->setObjectName(QLatin1String(page.chartName));
        QTableWidget* grid = makeGrid(page.tableName);
        stack->addWidget(view);
        stack->addWidget(grid);
        tabGrafici->addTab(stack, QString::fromUtf8(page.tab));
        pages_.push_back(stack);
        charts_.push_back(view);
        grids_.push_back(grid);
    }
    // The page of slips apart is a tab only while there are any; it belongs to the window
    // either way.
    tblAltro = makeGrid("tblAltro");
    // Parented to the window so it has an owner while it is not a tab. It stays hidden until
    // showFigures adds it.
    tblAltro->setParent(this);
    tblAltro->hide();

    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa"), {12, 598, 100, 30});
    cmdEsporta = makeButton(this, "cmdEsporta", QStringLiteral("Esporta"), {120, 598, 100, 30});
    cmdRiepilogo =
        makeButton(this, "cmdRiepilogo", QStringLiteral("Riepilogo del giorno"), {228, 598, 150, 30});
    cmdRiepilogo->setToolTip(QStringLiteral(" Il riepilogo di cassa di un giorno (F10) "));
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {848, 598, 100, 30});
    panInfo = makeStatusPanel(this, StatusPanelKind::Sunken);
    panInfo->setGeometry(386, 598, 454, 30);

    onClick(cmdAggiorna, services_.dialogs, [this] { refresh(); });
    onEnter(spnAnno, services_.dialogs, [this] { refresh(); });
    addKeys();
    connect(cmdTabelle, &QPushButton::toggled, this, [this](bool tables) { showTables(tables); });
    onClick(cmdStampa, services_.dialogs, [this] { print(); });
    onClick(cmdEsporta, services_.dialogs, [this] { exportWorkbook(); });
    // The day's summary opens modally as a local object and is destroyed when exec returns.
    onClick(cmdRiepilogo, services_.dialogs, [this] {
        TfrmRiepilogo day(services_);
        services_.dialogs.exec(day);
    });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmStatistiche::addKeys() {
    // From anywhere in the window, a table or a chart included: Ctrl+T turns charts into tables
    // and back, Ctrl+Tab and Ctrl+PgDown go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp back.
    const auto key = [this](QKeyCombination keys, const std::function<void()>& action) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(Qt::CTRL | Qt::Key_T, [this] { cmdTabelle->toggle(); });
    key(Qt::Key_F10, [this] { cmdRiepilogo->click(); });
    // Steps through the tabs with wrap-around. Adding count keeps the sum non-negative before %,
    // since C++ % of a negative number is negative. With 5 tabs and the first one current, by -1
    // gives (0 - 1 + 5) % 5 = 4, the last tab.
    const auto turn = [this](int by) {
        const int count = tabGrafici->count();
        tabGrafici->setCurrentIndex((tabGrafici->currentIndex() + by + count) % count);
    };
    key(Qt::CTRL | Qt::Key_Tab, [turn] { turn(1); });
    key(Qt::CTRL | Qt::Key_PageDown, [turn] { turn(1); });
    // Shift with Tab arrives as Key_Backtab, so that is the key bound here.
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, [turn] { turn(-1); });
    key(Qt::CTRL | Qt::Key_PageUp, [turn] { turn(-1); });
}

void TfrmStatistiche::setYear(int year) {
    wantedYear_ = year;
}

void TfrmStatistiche::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    {
        const QSignalBlocker quiet(spnAnno);
        // A year given through setYear wins, and 0 means the clock's current year. Signals are
        // blocked while the year is set, and the refresh below reads the figures once.
        spnAnno->setValue(wantedYear_ > 0 ? wantedYear_ : services_.clock.today().year());
    }
    refresh();
    cmdAggiorna->setFocus();
}

void TfrmStatistiche::refresh() {
    const std::string folder = services_.folder.toStdString();
    const int year = spnAnno->value();
    // Both reads report into one progress display through two ProgressShare objects, one per year
    // scanned. The busy cursor lasts until the try block is left, whether by a throw or not.
    try {
        BusyCursor busy;
        const auto progress = services_.dialogs.progress(
            this, QStringLiteral("Calcolo delle statistiche del %1 in corso...").arg(year), false);
        ProgressShare thisYear(progress.get(), 0, 1, 2);
        year_ = yearStatistics(folder, year, &thisYear);
        ProgressShare yearBefore(progress.get(), 1, 1, 2);
        before_ = yearStatistics(folder, year - 1, &yearBefore);
    } catch (const ArchiveError&) {
        // On an archive error both years are emptied but keep their numbers, so the totals label
        // and the print and export captions still name the chosen year. showFigures runs either
        // way.
        year_ = YearStatistics{};
        year_.year = year;
        before_ = YearStatistics{};
        before_.year = year - 1;
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    showFigures();
}

void TfrmStatistiche::showFigures() {
    // The tables are rebuilt from the stored years every time. Charts are drawn only when the
    // module is loaded, grids always, with page i filled from table kPages[i].table.
    tables_ = statisticsTables(year_, before_);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        if (chartFunctions_)
            chartFunctions_->showChart(charts_[i], static_cast<StatisticsChart>(i), year_, before_);
        fillGrid(grids_[i], tables_[kPages[i].table]);
    }

    // The slips apart, on a page of their own while there are any.
    const int altro = tabGrafici->indexOf(tblAltro);
    if (year_.warnings.empty()) {
        if (altro >= 0)
            tabGrafici->removeTab(altro);
        lblAltro->clear();
    } else {
        fillGrid(tblAltro, tables_[SlipsApart]);
        if (altro < 0)
            tabGrafici->addTab(tblAltro, QStringLiteral("Altro"));
        lblAltro->setText(QStringLiteral("Altro: %1 con data o totale non validi (pagina \"Altro\")")
                              .arg(QString::fromStdString(slipCountText(year_.other.slips))));
    }
    const PeriodFigures& t = year_.total;
    lblTotali->setText(QStringLiteral("%1 - schede: %2, film: %3, incasso: %4 (saldato %5, da saldare %6)")
                           .arg(year_.year)
                           .arg(t.slips)
                           .arg(t.films)
                           .arg(QString::fromStdString(amountText(t.takings)),
                                QString::fromStdString(amountText(t.paid)),
                                QString::fromStdString(amountText(t.unpaid))));
    panInfo->clear();
}

void TfrmStatistiche::showTables(bool tables) {
    // The same index goes to every stack, so switching on one tab switches them all. The Altro
    // page is a plain grid, is not in pages_, and is unaffected.
    for (QStackedWidget* page : pages_)
        page->setCurrentIndex(tables ? 1 : 0);
    cmdTabelle->setText(tables ? QStringLiteral("Grafici") : QStringLiteral("Tabelle"));
}

void TfrmStatistiche::print() {
    const QString question = QStringLiteral("Stampare le statistiche del %1?").arg(year_.year);
    if (!services_.dialogs.confirm(this, QString::fromUtf8(kPrintConfirmCaption), question))
        return;
    // The print time is fixed when the clerk confirms and is copied into the job. The figures are
    // read from the members when the job draws.
    const std::string printed =
        services_.clock.now().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
    runPrintJob(
        services_, this, QStringLiteral("Statistiche %1").arg(year_.year),
        [this, printed](PrintCanvas& canvas) { printStatistics(canvas, year_, before_, tables_, printed); });
}

void TfrmStatistiche::exportWorkbook() {
    // Qualified with the namespace because the member function of the same name hides the free
    // function inside the class.
    filmeria::exportWorkbook(services_, this, panInfo, QStringLiteral("Statistiche %1").arg(year_.year),
                             statisticsWorkbook(tables_));
}

} // namespace filmeria
