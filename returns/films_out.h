#pragma once
// Which films are out: a film row of a slip with a rental date and no return date. Gathered
// from every year file of a data folder, nothing stored anywhere else.
#include "core/dates.h"
#include "core/large_buffer_allocator.h"
#include "core/text_arena.h"
#include "rentals/year_scan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace filmeria {

// One film out. Its texts (Windows-1252, trimmed) are views into the list that gave it.
struct FilmOut {
    std::string_view year; // of the year file, four digits
    std::string_view slip; // NumScheda
    std::size_t position;  // of the slip in its year file, from 1
    int row;               // 1 to 10
    std::string_view code;
    std::string_view title;
    std::string_view customer;
    std::string_view card;
    std::string_view rented;     // the rental date as written
    std::optional<long> daysOut; // none when the rental date is not a valid date
};

// The films out of a folder, in their order. The texts are kept once, in the blocks the scan
// filled, and each film in a small entry: the list's memory follows the films out, not the files.
class FilmsOut {
public:
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    FilmOut operator[](std::size_t i) const;
    // How many films have been out more than `days` days: the first ones, the list being in
    // that order.
    std::size_t outLongerThan(long days) const;

    // The film out longest of those with this code (trimmed, letters in either case), if any.
    std::optional<FilmOut> findCode(std::string_view code) const;

    // The year files that could not be read: their films are missing from the list.
    struct Unreadable {
        std::string file;   // its name in the folder ("2023.nol")
        std::string reason; // the system's words, for a technician (UTF-8)
    };
    std::vector<Unreadable> unreadable;

private:
    friend FilmsOut filmsOut(const std::string& folder, const CivilDate& today, FilmsOut reuse);
    static constexpr std::int32_t kNoDays = INT32_MIN;
    enum Text { Year, Slip, Code, Title, Customer, Card, Rented, TextCount };
    struct Entry {
        std::uint32_t arena;    // the texts' arena
        std::uint32_t text;     // where the film's texts start in it, one after the other
        std::uint32_t position; // of the slip
        std::int32_t daysOut;   // kNoDays when the rental date is not a date
        std::array<std::uint8_t, TextCount> lengths;
        std::uint8_t row;
    };
    using Entries = std::vector<Entry, LargeBufferAllocator<Entry>>;
    std::vector<TextArena> texts_; // one for each thread of the scan
    Entries entries_;
    std::vector<Entries> gathered_; // each thread's films as found, emptied, for reuse
};

// A row is out when its code or title is not blank, its rental date is not blank and its
// return date is blank. Days out are whole days from the rental date to `today` (0 when rented
// that day). Every year file of the folder (a four-digit name, ".nol") is read under its shared
// lock, in parts read side by side on the machine's processors. The most days out first, then
// year, slip position and row; rows whose rental date is not a date last. A year file that
// cannot be read is named in `unreadable` and the others are read. Throws ArchiveError when
// the folder cannot be read. The memory of `reuse`, an earlier list, is filled again instead of
// memory of its own: a desk opened again does not map and fill a new list.
FilmsOut filmsOut(const std::string& folder, const CivilDate& today, FilmsOut reuse = {});

} // namespace filmeria
