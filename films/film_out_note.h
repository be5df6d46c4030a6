#pragma once
// What a film screen asks about a film's whereabouts: given a film code, the line to show when
// the film is out ("In noleggio dal 12/03/2026 — Bar Sport, tessera A15"), or an empty text.
// The program wires it to the rental slips; a screen without one shows nothing.
#include <QString>

#include <functional>

namespace filmeria {

using FilmOutNote = std::function<QString(const QString& code)>;

// The film's rentals over the years ("Storico film"), for a code and the title shown with it;
// wired by the program to the history window. A screen without one offers nothing.
using FilmHistoryOpener = std::function<void(const QString& code, const QString& title)>;

} // namespace filmeria
