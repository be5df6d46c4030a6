#pragma once
// "Film mai noleggiati": the films of the film archive that no slip of any year file names,
// stock that earns nothing.
#include "rentals/year_scan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace filmeria {

struct IdleFilm {
    std::int64_t id = 0;
    std::string code, title, year, director; // Windows-1252, trimmed
};

struct NeverRented {
    std::vector<IdleFilm> films; // by title, then code
    std::size_t filmsInArchive = 0;
    std::vector<UnreadableYearFile> unreadable; // their slips could not say a film was rented
};

// The films whose code (trimmed, letters in either case) is on no film row of any year file; a
// film without a code is never rented by code and is listed. No film archive gives an empty list
// (none is made). Throws ArchiveError when the folder or a year file cannot be read, and
// ESQLiteException when the film archive cannot.
NeverRented filmsNeverRented(const std::string& folder);

// "Titolo - Anno - Regista   (codice C)" (Windows-1252).
std::string neverRentedLine(const IdleFilm& film);

} // namespace filmeria
