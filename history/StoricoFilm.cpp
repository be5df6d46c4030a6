/*
 * Lists every rental of one film code across the year files, one line per rental. Each line
 * chooses the rental's slip and row. setFilm stores the code and title that load, run on each
 * showing, reads and shows in the title. The totals line is built from the whole history read, and
 * table gives the same rentals in ten columns.
 */
#include "history/StoricoFilm.h"

#include "platform/qt_text.h"
#include "platform/services.h"

#include <QLabel>

namespace filmeria {

TfrmStoricoFilm::TfrmStoricoFilm(Services& services)
    : HistoryList(services, "frmStoricoFilm", QStringLiteral(" Storico film")) {
    printTitle_ = QStringLiteral("Storico film");
}

void TfrmStoricoFilm::setFilm(const QString& code, const QString& title) {
    code_ = code.trimmed();
    title_ = title.trimmed();
}

void TfrmStoricoFilm::load() {
    lblTitolo->setText(QStringLiteral("Storico film: %1 - codice %2").arg(title_, code_));
    history_ = filmHistory(services_.folder.toStdString(), toCp1252(code_));
    LineList lines;
    std::vector<std::optional<ChosenHistorySlip>> slips;
    for (const FilmRental& rental : history_.rentals) {
        lines.push_back(filmHistoryLine(rental));
        // Each line carries its rental's own row, so choosing it opens the slip at that film.
        slips.push_back(ChosenHistorySlip{fromCp1252(rental.year), rental.position, rental.row});
    }
    showLines(std::move(lines), std::move(slips), fromCp1252(filmHistoryTotalsLine(history_)));
    for (const UnreadableYearFile& file : history_.unreadable)
        tellUnreadable(fromCp1252(file.file), file.reason);
}

TextTable TfrmStoricoFilm::table() const {
    TextTable t(0, 10);
    for (const char* heading : {"Prestito", "Riconsegna", "Cliente", "Tessera", "Giorni", "Importo", "Codice",
                                "Titolo", "Scheda", "Anno"})
        t.append(heading);
    for (const FilmRental& r : history_.rentals)
        for (const std::string& text :
             {r.rented, r.returned, r.customer, r.card, r.days, r.amount, r.code, r.title, r.slip, r.year})
            t.append(text);
    return t;
}

} // namespace filmeria
