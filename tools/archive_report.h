#pragma once
// The work of the archive command-line companion, kept apart from main() so it can be tested.
#include "core/progress.h"

#include <ostream>
#include <string>

namespace filmeria {

// Writes the archive as CSV: a header row of the field names, then one row per record, values
// converted from Windows-1252 to UTF-8. Returns the exit code (0, or 2 when unreadable).
int exportArchive(const std::string& path, std::ostream& out, std::ostream& err);

// Reports record count, a trailing fragment, length bytes beyond their field's capacity, paid
// flags other than "si"/"no" and amounts (slip totals, row prices and amounts, film prices) the
// program would not have written. Returns 0 when clean, 1 with problems, 2 when unreadable.
// `progress` hears of the records (of a film archive: its integrity check, then the posters).
int checkArchive(const std::string& path, std::ostream& out, std::ostream& err, Progress* progress = nullptr);

// The films out in every year file of `folder` (see filmsOut), as of `at` ("dd/mm/yyyy"; today
// when empty), one line each with ";" between the fields after the heading
// "Anno;Scheda;Posizione;Riga;Codice;Titolo;Cliente;Tessera;Prestito;Giorni", in UTF-8; a ";" or a
// line break inside a text becomes a blank. 0, or 2 when the folder or a year file cannot be read
// or the date is not one.
int reportFilmsOut(const std::string& folder, const std::string& at, std::ostream& out, std::ostream& err);

// `statistiche`: the monthly takings of a year file as text, ';' between fields (the table of
// monthlyTable), the slips counted apart named on `err`. 0, or 2 for a folder or year file that
// cannot be read or a year that is not four digits.
int reportStatistics(const std::string& folder, const std::string& year, std::ostream& out,
                     std::ostream& err);

// `storico`: every slip of a card (`--tessera`) or every rental of a film code (`--film`) across
// the year files, newest first, as the tables of customerHistoryCsv and filmHistoryCsv in UTF-8.
// 0; 1 when a year file could not be read (named on `err`, the others listed); 2 when the
// folder cannot be read or the card or code is blank.
int reportHistory(const std::string& folder, const std::string& option, const std::string& key,
                  std::ostream& out, std::ostream& err);

// `giorno`: the day's takings of `day` ("dd/mm/yyyy") from every year file, as dayFiguresCsv.
// 0; 1 when a year file could not be read; 2 for a folder that cannot be read or a date that is
// not one.
int reportDay(const std::string& folder, const std::string& day, std::ostream& out, std::ostream& err);

} // namespace filmeria
