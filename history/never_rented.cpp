/*
 * Lists the films of the SQLite film archive whose code no slip row of any year file names, sorted
 * by title, and formats each as a line. The film rows are read into memory inside their own block,
 * so the FilmStore's scope ends before the year files are scanned. Each distinct code gets a slot
 * in an array of atomic flags. The scan callback only sets flags, and the films whose slot stays
 * unset are the ones kept.
 */
#include "history/never_rented.h"

#include "core/text_rules.h"
#include "films/film_store.h"
#include "films/sqlite_access.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

namespace filmeria {

NeverRented filmsNeverRented(const std::string& folder) {
    NeverRented result;
    struct stat st {};
    if (::stat(filmStorePath(folder).c_str(), &st) != 0)
        return result; // no film archive: nothing to list, and none is made
    std::vector<IdleFilm> films;
    {
        FilmStore store(folder);
        const std::unique_ptr<TSQLiteTable> rows =
            store.database().Query("SELECT ID,varCodice,varTitolo,varAnno,varRegista FROM film ORDER BY ID");
        for (rows->First(); !rows->AtEnd(); rows->Next())
            films.push_back({rows->IntegerAt(0), trimmed(rows->BlobTextAt(1)), trimmed(rows->BlobTextAt(2)),
                             trimmed(rows->BlobTextAt(3)), trimmed(rows->BlobTextAt(4))});
    }
    result.filmsInArchive = films.size();
    // Each code of the archive once; a slip naming it marks it rented.
    std::unordered_map<std::string_view, std::uint32_t, AsciiFoldedHash, AsciiFoldedEqual> slotOf;
    slotOf.reserve(films.size());
    for (const IdleFilm& film : films)
        if (!film.code.empty())
            slotOf.emplace(film.code, static_cast<std::uint32_t>(slotOf.size()));
    // One extra flag keeps the array non-empty when no film has a code, and the trailing () starts
    // every flag at false.
    const std::unique_ptr<std::atomic<bool>[]> rented(new std::atomic<bool>[slotOf.size() + 1]());
    const YearFilesScan scan(folder);
    result.unreadable = scan.unreadable;
    // With no code in the map no slip could mark anything, so the scan is skipped.
    if (!slotOf.empty())
        scan.run([&](std::size_t, std::size_t, const RentalView& slip, std::size_t) {
            for (int row = 1; row <= kSlipRows; ++row) {
                const std::string_view code = trimmedView(slip.stored(RowField::Codice, row));
                if (code.empty())
                    continue;
                if (const auto found = slotOf.find(code); found != slotOf.end())
                    rented[found->second].store(true, std::memory_order_relaxed);
            }
        });
    for (IdleFilm& film : films) {
        const auto found = slotOf.find(film.code);
        // A film without a code is not in the map and so is always listed.
        if (found == slotOf.end() || !rented[found->second].load(std::memory_order_relaxed))
            result.films.push_back(std::move(film));
    }
    // Films alike in upper-cased title and code keep the ID order of the query, because the sort
    // is stable.
    std::stable_sort(result.films.begin(), result.films.end(), [](const IdleFilm& a, const IdleFilm& b) {
        const std::string ta = asciiUpper(a.title), tb = asciiUpper(b.title);
        return ta != tb ? ta < tb : asciiUpper(a.code) < asciiUpper(b.code);
    });
    return result;
}

std::string neverRentedLine(const IdleFilm& film) {
    std::string line = film.title.empty() ? std::string("(senza titolo)") : film.title;
    if (!film.year.empty())
        line += " - " + film.year;
    if (!film.director.empty())
        line += " - " + film.director;
    line += film.code.empty() ? std::string("   (senza codice)") : "   (codice " + film.code + ")";
    return line;
}

} // namespace filmeria
