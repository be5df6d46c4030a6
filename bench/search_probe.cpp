// The first searches after start-up, as the clerk waits for them: the customer search (every
// customer) or the rental search (every slip of the year) started in a fresh process on the
// offscreen platform, Trova clicked and the list laid out and drawn. One line per search:
//   search N: MS ms, listed LINES, list MIB MiB, peak MIB MiB, resident MIB MiB
// where the peak and resident figures are the whole process's.
//   search_probe customers|slips|returns FOLDER [SEARCHES]
// "returns" times the returns desk from its opening (every year file of the folder read) to
// its list drawn, each time it opens; "statistics" the statistics screen of the store's year
// from Aggiorna to its five charts drawn; "customer-history" and "film-history" a history window
// of the first slip's card or first film, from its opening to its list drawn; "glance" the slip
// screen's customer line, from the Enter after the card to the line set: at once after the year is
// opened, then with the year files read, then after another counter saved a slip; then the rule
// alone, without the card's lookup in the customer archive, summed up and after a save.
#include "../tests/support/fake_services.h"
#include "app/application.h"
#include "customers/Avanzate.h"
#include "customers/customer_export.h"
#include "films/ImportaFilm.h"
#include "history/StoricoCliente.h"
#include "history/StoricoFilm.h"
#include "history/customer_glance.h"
#include "memory_probe.h"
#include "platform/qt_text.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/Noleggi.h"
#include "rentals/rental_file.h"
#include "rentals/year_scan.h"
#include "returns/Rientri.h"
#include "screenkit/HelpForm.h"
#include "screenkit/result_list.h"
#include "statistics/Statistiche.h"
#include "store_archives.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

// CPU time of the whole process, every thread, in milliseconds.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Times `rounds` times from `start` to the list laid out and drawn, after `prepare` has set the
// screen back, and prints a line for each.
template <typename Prepare, typename Start>
int timeRounds(filmeria::ResultList* list, int rounds, Prepare prepare, Start start) {
    for (int n = 1; n <= rounds; ++n) {
        prepare();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        const double cpu = cpuMs();
        start();
        list->repaint(); // laid out and drawn before the time is read
        QApplication::processEvents();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf(
            "search %d: %.1f ms, listed %d, list %.1f MiB, peak %.1f MiB, resident %.1f MiB, cpu %.1f ms\n",
            n, ms, list->count(), static_cast<double>(list->heldBytes()) / (1 << 20),
            filmeria::bench::peakResidentMiB(), residentMiB(), cpuMs() - cpu);
        std::fflush(stdout);
    }
    return 0;
}

int run(QWidget& screen, int searches) {
    screen.show();
    QApplication::processEvents();
    auto* trova = screen.findChild<QPushButton*>("cmdTrova");
    auto* indietro = screen.findChild<QPushButton*>("cmdIndietro");
    auto* list = screen.findChild<filmeria::ResultList*>("lstRecords");
    if (!trova || !indietro || !list)
        return 2;
    // Indietro clears the list, as a new search from the criteria does.
    return timeRounds(
        list, searches, [indietro] { indietro->click(); }, [trova] { trova->click(); });
}

// The returns desk opened and closed again: each opening reads the year files anew.
int runReturnsDesk(filmeria::Services& services, int openings) {
    filmeria::TfrmRientri desk(services);
    auto* list = desk.findChild<filmeria::ResultList*>("lstRecords");
    if (!list)
        return 2;
    return timeRounds(
        list, openings, [&desk] { desk.hide(); }, [&desk] { desk.show(); });
}

// The statistics screen: Aggiorna reads the year and the year before again; every chart drawn.
int runStatistics(filmeria::Services& services, int rounds) {
    filmeria::TfrmStatistiche screen(services);
    screen.setYear(filmeria::bench::kStoreYear);
    screen.show();
    QApplication::processEvents();
    auto* aggiorna = screen.findChild<QPushButton*>("cmdAggiorna");
    const QList<QChartView*> charts = screen.findChildren<QChartView*>();
    if (!aggiorna || charts.size() != 5)
        return 2;
    for (int n = 1; n <= rounds; ++n) {
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        const double cpu = cpuMs();
        aggiorna->click();
        for (QChartView* chart : charts)
            chart->grab(); // laid out and drawn before the time is read
        QApplication::processEvents();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf(
            "search %d: %.1f ms, listed %ld, list 0.0 MiB, peak %.1f MiB, resident %.1f MiB, cpu %.1f ms\n",
            n, ms, screen.figures().total.slips, filmeria::bench::peakResidentMiB(), residentMiB(),
            cpuMs() - cpu);
        std::fflush(stdout);
    }
    return 0;
}

// The first slip of the folder's last year file, whose card and first film the histories show.
filmeria::RentalRecord firstSlipOf(const std::string& folder) {
    const std::vector<std::string> years = filmeria::yearFilesIn(folder);
    return filmeria::yearArchive(folder, years.back()).readAt(1);
}

template <typename History> int runHistory(History& history, int openings) {
    auto* list = history.template findChild<filmeria::ResultList*>("lstRecords");
    if (!list)
        return 2;
    return timeRounds(
        list, openings, [&history] { history.hide(); }, [&history] { history.show(); });
}

// The customer line: Enter after the card in the slip screen's Tessera, the time to the line set.
int runGlance(filmeria::Services& services, const std::string& folder, int rounds) {
    using namespace filmeria;
    TfrmHelpForm help(services);
    TfrmImportaFilm picker(services);
    TfrmCercaNoleggio search(services);
    TfrmNoleggi slips(services, help, picker, search);
    slips.show();
    const std::vector<std::string> years = yearFilesIn(folder);
    slips.findChild<QLineEdit*>("txtAnno")->setText(QString::fromStdString(years.back()));
    const RentalRecord first = firstSlipOf(folder);
    auto* card = slips.findChild<QLineEdit*>("txtTessera");
    auto* line = slips.findChild<QPushButton*>("cmdSintesi");
    slips.findChild<QPushButton*>("cmdApri")->click();
    for (int n = 1; n <= rounds; ++n) {
        if (n == 2)
            QTest::qWait(3000); // the year files read in the background meanwhile
        if (n == rounds)        // another counter saves a slip: the year file changed
            yearArchive(folder, years.back()).append(first);
        line->setText({});
        card->setText(fromCp1252(first[SlipField::Tessera]));
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(card, Qt::Key_Return);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf("search %d: %.1f ms, listed %d, list 0.0 MiB, peak %.1f MiB, resident %.1f MiB\n", n, ms,
                    line->text().isEmpty() ? 0 : 1, filmeria::bench::peakResidentMiB(), residentMiB());
        std::fflush(stdout);
    }
    // The rule alone, without the card's lookup in the customer archive: with every file summed
    // up, then with the last one changed by another counter.
    CustomerGlances glances(folder);
    QElapsedTimer summing;
    summing.start();
    glances.refresh();
    std::printf("year files summed up in %.1f ms\n", static_cast<double>(summing.nsecsElapsed()) / 1e6);
    const CivilDate today{bench::kStoreYear, 12, 31};
    for (int n = rounds + 1; n <= rounds + 2; ++n) {
        if (n == rounds + 2)
            yearArchive(folder, years.back()).append(first);
        QElapsedTimer clock;
        clock.start();
        const CustomerGlance glance = glances.glance(first[SlipField::Tessera], today, 3);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf("search %d: %.3f ms, listed %ld, list 0.0 MiB, peak %.1f MiB, resident %.1f MiB\n", n, ms,
                    glance.filmsOut, filmeria::bench::peakResidentMiB(), residentMiB());
        std::fflush(stdout);
    }
    // The slips added are taken away again, so every run finds the same files.
    const RentalArchive archive = yearArchive(folder, years.back());
    archive.deleteAt(archive.count());
    archive.deleteAt(archive.count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: search_probe customers|slips|returns|statistics CARTELLA [RICERCHE]\n");
        return 2;
    }
    const std::string kind = argv[1];
    QString folder = QString::fromLocal8Bit(argv[2]);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const int searches = argc > 3 ? std::atoi(argv[3]) : 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    filmeria::setUpApplication();
    if (kind == "grid") {
        // The customer export's full view: its own text and the memory it holds.
        const auto grid =
            filmeria::customerExportTable(folder.toStdString(), filmeria::CustomerExportView::All);
        std::size_t text = 0;
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->columns(); ++c)
                text += grid->cell(r, c).size();
        std::printf("grid %d x %d: text %.1f MiB, peak %.1f MiB\n", grid->rows(), grid->columns(),
                    static_cast<double>(text) / (1 << 20), filmeria::bench::peakResidentMiB());
        return 0;
    }
    filmeria::testing::FakeServices fakes(folder);
    if (kind == "returns")
        return runReturnsDesk(fakes.services, searches);
    if (kind == "statistics")
        return runStatistics(fakes.services, searches);
    if (kind == "customer-history" || kind == "film-history") {
        const filmeria::RentalRecord first = firstSlipOf(folder.toStdString());
        if (kind == "customer-history") {
            filmeria::TfrmStoricoCliente history(fakes.services);
            history.setCustomer(filmeria::fromCp1252(first[filmeria::SlipField::Tessera]), {});
            return runHistory(history, searches);
        }
        filmeria::TfrmStoricoFilm history(fakes.services);
        history.setFilm(filmeria::fromCp1252(first.at(filmeria::RowField::Codice, 1)), {});
        return runHistory(history, searches);
    }
    if (kind == "first") {
        // The card and the film the histories are measured on, for the companion's turn.
        const filmeria::RentalRecord first = firstSlipOf(folder.toStdString());
        std::printf("%s;%s\n", first[filmeria::SlipField::Tessera].c_str(),
                    first.at(filmeria::RowField::Codice, 1).c_str());
        return 0;
    }
    if (kind == "glance")
        return runGlance(fakes.services, folder.toStdString(), searches);
    if (kind == "customers") {
        filmeria::TfrmAvanzate search(fakes.services);
        return run(search, searches);
    }
    filmeria::TfrmCercaNoleggio search(fakes.services);
    search.setYear(QString::number(filmeria::bench::kStoreYear));
    return run(search, searches);
}
