/*
 * Fills the shared history frame with the archive's films that no slip names, read again on each
 * showing, and gives the same films as a four-column spreadsheet. Choosing is off, so no line
 * opens a slip. An archive error leaves the list empty, and year files that could not be read are
 * reported after the list.
 */
#include "history/MaiNoleggiati.h"

#include "films/sqlite_access.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/archive_message.h"

#include <QLabel>

namespace filmeria {

TfrmMaiNoleggiati::TfrmMaiNoleggiati(Services& services)
    : HistoryList(services, "frmMaiNoleggiati", QStringLiteral(" Film mai noleggiati")) {
    printTitle_ = QStringLiteral("Film mai noleggiati");
    setChoosing(false);
    lblTitolo->setText(QStringLiteral("Film dell'archivio che nessuna scheda di noleggio nomina"));
}

void TfrmMaiNoleggiati::load() {
    try {
        idle_ = filmsNeverRented(services_.folder.toStdString());
    } catch (const ESQLiteException&) {
        // Drops the previous showing's films, so the list below comes out empty.
        idle_ = {};
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    LineList lines;
    for (const IdleFilm& film : idle_.films)
        lines.push_back(neverRentedLine(film));
    // One empty slip per line keeps slips as long as the lines, even though nothing here can be
    // chosen.
    showLines(std::move(lines), std::vector<std::optional<ChosenHistorySlip>>(idle_.films.size()),
              QStringLiteral("Film mai noleggiati: %1 su %2 in archivio")
                  .arg(idle_.films.size())
                  .arg(idle_.filmsInArchive));
    for (const UnreadableYearFile& file : idle_.unreadable)
        tellUnreadable(fromCp1252(file.file), file.reason);
}

TextTable TfrmMaiNoleggiati::table() const {
    // The four headings and each film's four texts are appended in the same column order, so the
    // two lists must stay matched.
    TextTable t(0, 4);
    for (const char* heading : {"Codice", "Titolo", "Anno", "Regista"})
        t.append(heading);
    for (const IdleFilm& film : idle_.films)
        for (const std::string& text : {film.code, film.title, film.year, film.director})
            t.append(text);
    return t;
}

} // namespace filmeria
