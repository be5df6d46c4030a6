// The statistics screen: the charts hold the year's figures beside the year before, the tables
// one click away, the slips apart on a page of their own, the printout and the workbook.
#include "core/money_text.h"
#include "rentals/rental_file.h"
#include "screen_fixture.h"
#include "screenkit/archive_message.h"
#include "screenkit/enter_keys.h"
#include "slip_builder.h"
#include "statistics/Statistiche.h"
#include "statistics/rental_statistics.h"
#include "tools/demo_data.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace filmeria::testing {
namespace {

class StatisticsScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string folder = folderOf(dir).toStdString();
        // The fake clock says 28/02/2009.
        yearArchive(folder, "2009").append(slip("1", "05/01/2009", "10,50", kPaid, "A15", "Bar Sport", "F1"));
        yearArchive(folder, "2009")
            .append(slip("2", "06/02/2009", "4,00", kNotPaid, "A15", "Bar Sport", "F2"));
        yearArchive(folder, "2009").append(slip("3", "07/02/2009", "3,00", kPaid, "B7", "Rossi", "F1"));
        yearArchive(folder, "2009").append(slip("4", "30/02/2009", "1,00", kPaid, "B7", "Rossi", "F3"));
        yearArchive(folder, "2008").append(slip("9", "15/01/2008", "7,25", kPaid, "A15", "Bar Sport", "F1"));
    }
    static RentalRecord slip(const std::string& number, const std::string& date, const std::string& total,
                             const std::string& paid, const std::string& card, const std::string& name,
                             const std::string& code) {
        RentalRecord s = slipOf(number, date, total, paid, card, name);
        rentFilm(s, 1, code, "Titolo " + code);
        return s;
    }
    TfrmStatistiche& screen() {
        if (!screen_) {
            screen_ = &make<TfrmStatistiche>(fakes.services);
            showActive(screen_);
        }
        return *screen_;
    }
    // The values of each bar set of a chart, by set name.
    std::vector<std::pair<QString, std::vector<double>>> bars(const char* chart) {
        std::vector<std::pair<QString, std::vector<double>>> sets;
        for (QAbstractSeries* series : child<QChartView>(screen(), chart)->chart()->series())
            for (QBarSet* set : qobject_cast<QAbstractBarSeries*>(series)->barSets()) {
                std::vector<double> values;
                values.reserve(static_cast<std::size_t>(set->count()));
                for (int i = 0; i < set->count(); ++i)
                    values.push_back(set->at(i));
                sets.emplace_back(set->label(), values);
            }
        return sets;
    }
    QStringList categories(const char* chart) {
        for (QAbstractAxis* axis : child<QChartView>(screen(), chart)->chart()->axes())
            if (auto* names = qobject_cast<QBarCategoryAxis*>(axis))
                return names->categories();
        return {};
    }
    QString cell(const char* table, int row, int column) {
        return child<QTableWidget>(screen(), table)->item(row, column)->text();
    }
    TfrmStatistiche* screen_ = nullptr;
};

TEST_F(StatisticsScreen, TheChartsHoldTheYearBesideTheYearBefore) {
    EXPECT_EQ(child<QSpinBox>(screen(), "spnAnno")->value(), 2009);
    // The two years read under one progress, the year before as its second half.
    ASSERT_FALSE(fakes.dialogs.jobs.empty());
    const auto& reading = fakes.dialogs.jobs.back();
    EXPECT_EQ(reading.what, QStringLiteral("Calcolo delle statistiche del 2009 in corso..."));
    EXPECT_FALSE(reading.stoppable);
    EXPECT_EQ(reading.lastDone, reading.lastTotal);

    const auto takings = bars("chrMesi");
    ASSERT_EQ(takings.size(), 2u);
    EXPECT_EQ(takings[0].first, "2009");
    EXPECT_EQ(takings[1].first, "2008");
    EXPECT_EQ(takings[0].second, (std::vector<double>{10.5, 7.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(takings[1].second[0], 7.25);
    EXPECT_EQ(categories("chrMesi").front(), "Gen");
    EXPECT_EQ(categories("chrMesi").back(), "Dic");

    const auto paid = bars("chrSaldato");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].first, "Saldato");
    EXPECT_DOUBLE_EQ(paid[0].second[1], 3.0);
    EXPECT_EQ(paid[1].first, "Da saldare");
    EXPECT_DOUBLE_EQ(paid[1].second[1], 4.0);

    // The first of a ranking at the top: the last category of a horizontal chart.
    EXPECT_EQ(categories("chrFilm").back(), "Titolo F1");
    EXPECT_EQ(bars("chrFilm")[0].second.back(), 2.0);
    EXPECT_EQ(categories("chrClienti").back(), "Bar Sport (A15)");
    EXPECT_EQ(categories("chrGiorni").front(), QString::fromUtf8("Lunedì"));
    EXPECT_EQ(bars("chrGiorni")[0].second, (std::vector<double>{1, 0, 0, 0, 1, 1, 0})); // Mon, Fri, Sat

    // The tables behind the charts, one click away; the slip of 30 February on a page apart.
    auto* stack = qobject_cast<QStackedWidget*>(child<QTabWidget>(screen(), "tabGrafici")->widget(0));
    EXPECT_EQ(stack->currentIndex(), 0);
    child<QPushButton>(screen(), "cmdTabelle")->click();
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(cell("tblMesi", 1, 0), "Febbraio");
    EXPECT_EQ(cell("tblMesi", 1, 3), "7,00");
    EXPECT_EQ(cell("tblMesi", 12, 0), "Totale");
    EXPECT_EQ(cell("tblMesi", 12, 3), "17,50"); // the months' sum: the slip apart is on its own line
    EXPECT_EQ(cell("tblMesi", 12, 6), "7,25");
    EXPECT_EQ(cell("tblMesi", 13, 0), "Altro");
    EXPECT_EQ(cell("tblClienti", 0, 4), "14,50");
    auto* tabs = child<QTabWidget>(screen(), "tabGrafici");
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), "Altro");
    EXPECT_EQ(cell("tblAltro", 0, 0), "Scheda n. 4 (posizione 4): data \"30/02/2009\" non dell'anno 2009");
    EXPECT_NE(child<QLabel>(screen(), "lblAltro")->text().indexOf("1 scheda"), -1);
    EXPECT_EQ(cell("tblMesi", 13, 3), "1,00");
    EXPECT_NE(child<QLabel>(screen(), "lblTotali")
                  ->text()
                  .indexOf("incasso: 17,50 (saldato 13,50, da saldare 4,00)"),
              -1);

    // Another year, read on Aggiorna: a year without its file is all zeroes, nothing apart;
    // 2009 is now the year before.
    child<QSpinBox>(screen(), "spnAnno")->setValue(2010);
    child<QPushButton>(screen(), "cmdAggiorna")->click();
    EXPECT_EQ(bars("chrMesi")[1].first, "2009");
    EXPECT_DOUBLE_EQ(bars("chrMesi")[1].second[0], 10.5);
    EXPECT_EQ(bars("chrMesi")[0].second, std::vector<double>(12, 0.0));
    EXPECT_EQ(tabs->indexOf(child<QTableWidget>(screen(), "tblAltro")), -1);
    EXPECT_TRUE(child<QLabel>(screen(), "lblAltro")->text().isEmpty());
}

// Two films of one title are two bars, told apart by their codes; the others keep their title.
TEST_F(StatisticsScreen, FilmsOfOneTitleAreTwoBars) {
    const std::string folder = folderOf(dir).toStdString();
    RentalRecord one = slipOf("1", "04/01/2010", "3,00", kPaid, "A15", "Bar Sport");
    rentFilm(one, 1, "F7", "Il postino");
    rentFilm(one, 2, "F8", "Il postino");
    rentFilm(one, 3, "F9", "Amarcord");
    yearArchive(folder, "2010").append(one);
    screen();
    child<QSpinBox>(screen(), "spnAnno")->setValue(2010);
    child<QPushButton>(screen(), "cmdAggiorna")->click();
    EXPECT_EQ(categories("chrFilm"), (QStringList{"Amarcord", "Il postino (F8)", "Il postino (F7)"}));
    EXPECT_EQ(bars("chrFilm")[0].second, (std::vector<double>{1, 1, 1}));
    // The printout names them as the screen does.
    fakes.dialogs.answers = {true};
    child<QPushButton>(screen(), "cmdStampa")->click();
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    const std::vector<std::string>& calls = fakes.printing.jobs[0].canvas.calls;
    for (const char* name : {"Il postino (F7)", "Il postino (F8)"})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [name](const std::string& c) {
            return c.find(name) != std::string::npos;
        })) << name;
}

// The axis of amounts writes them as the totals line does: "12000,00", never "12.000,00".
TEST_F(StatisticsScreen, TheAxisWritesAmountsAsTheTotalsDo) {
    yearArchive(folderOf(dir).toStdString(), "2011")
        .append(slip("1", "04/01/2011", "12345,00", kPaid, "A15", "Bar Sport", "F1"));
    screen();
    child<QSpinBox>(screen(), "spnAnno")->setValue(2011);
    child<QPushButton>(screen(), "cmdAggiorna")->click();
    QStringList labels;
    for (QGraphicsItem* item : child<QChartView>(screen(), "chrMesi")->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            labels << text->toPlainText();
    EXPECT_TRUE(labels.contains(QStringLiteral("0,00"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QString& l) {
        return l.endsWith(QStringLiteral("000,00")) && !l.contains(QLatin1Char('.'));
    })) << labels.join(QLatin1Char('|')).toStdString();
}

TEST_F(StatisticsScreen, PrintsAndExportsTheChartsAndTheirTables) {
    fakes.dialogs.answers = {true};
    child<QPushButton>(screen(), "cmdStampa")->click();
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    EXPECT_EQ(fakes.printing.jobs[0].name, "Statistiche 2009");
    const std::vector<std::string>& calls = fakes.printing.jobs[0].canvas.calls;
    const auto has = [&calls](const std::string& part) {
        return std::any_of(calls.begin(), calls.end(),
                           [&part](const std::string& c) { return c.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Statistiche 2009"));
    EXPECT_TRUE(has("#1F4E79")); // this year's bars
    EXPECT_TRUE(has("#ED7D31")); // still to be paid
    EXPECT_TRUE(has("Bar Sport (A15)"));
    EXPECT_TRUE(has("data \"30/02/2009\""));
    EXPECT_TRUE(has("Stampa eseguita il 28/02/2009"));

    child<QPushButton>(screen(), "cmdEsporta")->click();
    ASSERT_EQ(fakes.office.books.size(), 1u);
    EXPECT_EQ(fakes.office.books[0].first, "Statistiche 2009");
    const Workbook& book = fakes.office.books[0].second;
    ASSERT_EQ(book.sheets.size(), 5u);
    EXPECT_EQ(book.sheets[0].sheetName, "Incassi per mese");
    EXPECT_EQ(book.sheets[0].cells[13][3], "17,50");
    EXPECT_EQ(book.sheets[0].cells[14][3], "1,00"); // Altro, on its own line
    ASSERT_EQ(book.sheets[0].charts.size(), 1u);
    EXPECT_EQ(book.sheets[0].charts[0].valueColumns, (std::vector<int>{3, 6}));
    EXPECT_EQ(book.sheets[4].sheetName, "Schede in Altro");

    // A year file that cannot be read: said, and the charts empty.
    std::filesystem::remove(path("2009.nol").toStdString());
    std::filesystem::create_directory(path("2009.nol").toStdString());
    child<QPushButton>(screen(), "cmdAggiorna")->click();
    EXPECT_EQ(fakes.dialogs.lastText(), kArchiveAccessMessage);
    EXPECT_EQ(bars("chrMesi")[0].second, std::vector<double>(12, 0.0));
}

// The demo store with slips whose Saldato is blank or "s" and slips apart: every month's Incasso
// is its Saldato plus its Da saldare, Totale is the months' sum and Altro stands apart, to the
// cent and alike in the companion's table, on the screen and in the workbook.
TEST_F(StatisticsScreen, TheFiguresReconcileInTheCompanionTheScreenAndTheWorkbook) {
    const std::string folder = folderOf(dir).toStdString();
    std::filesystem::remove(folder + "2009.nol");
    demo::writeDemoStore(folder, {2009, 12, 20});
    RentalArchive year = yearArchive(folder, "2009");
    for (const char* paid : {"", "s", "SI"})
        year.append(slipOf("90", "10/11/2009", "3,00", paid, "A15", "Bar Sport"));
    year.append(slipOf("91", "31/11/2009", "11,00", kPaid, "A15", "Bar Sport")); // apart
    const YearStatistics figures = yearStatistics(folder, 2009);
    const std::string companion = monthlyTable(figures);

    screen();
    child<QSpinBox>(screen(), "spnAnno")->setValue(2009);
    child<QPushButton>(screen(), "cmdAggiorna")->click();
    child<QPushButton>(screen(), "cmdEsporta")->click();
    ASSERT_EQ(fakes.office.books.size(), 1u);
    const auto& sheet = fakes.office.books[0].second.sheets[0].cells;
    const auto cents = [](const std::string& amount) { return std::llround(*textToNumber(amount) * 100); };
    long long monthsTakings = 0;
    for (int row = 1; row <= 14; ++row) {
        const std::string screenTakings = cell("tblMesi", row - 1, 3).toStdString();
        const std::string name = sheet[static_cast<std::size_t>(row)][0];
        EXPECT_EQ(sheet[static_cast<std::size_t>(row)][3], screenTakings) << name;
        for (int c = 3; c <= 5; ++c)
            EXPECT_EQ(sheet[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)],
                      cell("tblMesi", row - 1, c).toStdString())
                << name;
        EXPECT_EQ(cents(sheet[static_cast<std::size_t>(row)][3]),
                  cents(sheet[static_cast<std::size_t>(row)][4]) +
                      cents(sheet[static_cast<std::size_t>(row)][5]))
            << name;
        const std::string line = (row <= 12 ? (row < 10 ? "0" : "") + std::to_string(row) : name) + ";" +
                                 sheet[static_cast<std::size_t>(row)][1] + ";" +
                                 sheet[static_cast<std::size_t>(row)][2] + ";" + screenTakings + ";" +
                                 sheet[static_cast<std::size_t>(row)][4] + ";" +
                                 sheet[static_cast<std::size_t>(row)][5] + "\n";
        EXPECT_NE(companion.find(line), std::string::npos) << line << companion;
        if (row <= 12)
            monthsTakings += cents(screenTakings);
    }
    EXPECT_EQ(sheet[13][0], "Totale");
    EXPECT_EQ(cents(sheet[13][3]), monthsTakings);
    EXPECT_EQ(sheet[14][0], "Altro");
    EXPECT_EQ(sheet[14][3], "11,00");
}

// A year with no slip apart shows no page for them, and the page still belongs to the window
// (left to itself, it outlived every statistics window opened on such a year).
TEST_F(StatisticsScreen, AYearWithNothingApartKeepsItsPageInTheWindow) {
    auto& clean = make<TfrmStatistiche>(fakes.services);
    clean.setYear(2008);
    showActive(&clean);
    EXPECT_EQ(child<QTabWidget>(clean, "tabGrafici")->count(), 5);
    EXPECT_NE(clean.findChild<QTableWidget*>(QStringLiteral("tblAltro")), nullptr);
}

// The whole screen by keyboard: a year typed and Enter, the pages by Ctrl+Tab and Ctrl+PgDown,
// the tables by Ctrl+T from anywhere, Tab through every control and out of a table, Enter on
// Stampa and Esporta.
TEST_F(StatisticsScreen, EveryCommandByKeyboard) {
    auto* year = child<QSpinBox>(screen(), "spnAnno");
    auto* tabs = child<QTabWidget>(screen(), "tabGrafici");
    focusByKeyboard(year);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, "2008");
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(screen().figures().year, 2008);
    EXPECT_TRUE(screen().isVisible());

    const auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), modifiers);
    };
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 2);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);

    // In the tables, Tab leaves the grid; Ctrl+T from the grid goes back to the charts.
    key(Qt::Key_T, Qt::ControlModifier);
    auto* grid = child<QTableWidget>(screen(), "tblSaldato");
    ASSERT_TRUE(grid->isVisible());
    focusByKeyboard(grid);
    key(Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    focusByKeyboard(grid);
    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(grid->isVisible());

    // Tab reaches every command, Stampa and Esporta among them, and Enter presses them.
    QStringList reached;
    focusByKeyboard(year);
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    for (const char* command : {"cmdAggiorna", "cmdTabelle", "cmdStampa", "cmdEsporta", "cmdChiudi"})
        EXPECT_TRUE(reached.contains(QLatin1String(command)))
            << command << " " << reached.join(' ').toStdString();
    fakes.dialogs.answers = {true};
    focusByKeyboard(child<QPushButton>(screen(), "cmdStampa"));
    key(Qt::Key_Return);
    EXPECT_EQ(fakes.printing.jobs.size(), 1u);
    focusByKeyboard(child<QPushButton>(screen(), "cmdEsporta"));
    key(Qt::Key_Return);
    EXPECT_EQ(fakes.office.books.size(), 1u);
}

} // namespace
} // namespace filmeria::testing
