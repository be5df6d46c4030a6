#include "returns/film_whereabouts.h"

#include "core/posix_file.h"
#include "rentals/rental_file.h"

#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace filmeria {

bool FilmWhereabouts::Stamp::operator==(const Stamp& other) const {
    const auto same = [](const std::timespec& a, const std::timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return year == other.year && size == other.size && inode == other.inode &&
           same(modified, other.modified) && same(changed, other.changed);
}

std::vector<FilmWhereabouts::Stamp> FilmWhereabouts::stampsOf(const std::string& folder) {
    std::vector<Stamp> stamps;
    for (const std::string& year : yearFilesIn(folder)) {
        struct stat st {};
        const std::string path = yearFilePath(folder, year);
        if (::stat(path.c_str(), &st) != 0)
            failOnFile("impossibile leggere", path, errno);
        stamps.push_back({year, static_cast<long long>(st.st_size), static_cast<long long>(st.st_ino),
                          st.st_mtim, st.st_ctim});
    }
    return stamps;
}

namespace {

// File times move in steps (a few milliseconds here, up to two seconds on a memory stick's
// file system): a file changed this recently may change again with the same size and times.
constexpr long long kFileTimeStepNs = 2'000'000'000;

long long nanoseconds(const std::timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

bool FilmWhereabouts::settled() const {
    for (const Stamp& stamp : stamps_)
        if (nanoseconds(stamp.modified) > stampedAt_ - kFileTimeStepNs ||
            nanoseconds(stamp.changed) > stampedAt_ - kFileTimeStepNs)
            return false;
    return true;
}

std::optional<FilmOut> FilmWhereabouts::filmOut(const std::string& folder, std::string_view code,
                                                const CivilDate& today) {
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::vector<Stamp> stamps = stampsOf(folder);
    // Read again when a year file is new, gone or changed, or when one had changed so recently
    // when it was read that a change since could have left its stamp as it was.
    if (!read_ || folder != folder_ || stamps != stamps_ || !settled()) {
        read_ = false; // a failure below leaves nothing stale behind
        films_ = filmsOut(folder, today);
        folder_ = folder;
        stamps_ = std::move(stamps);
        stampedAt_ = nanoseconds(now);
        read_ = true;
    }
    return films_.findCode(code);
}

std::string filmOutNote(const FilmOut& film) {
    std::string note = "In noleggio dal ";
    note += film.rented;
    if (!film.customer.empty() || !film.card.empty())
        note += " \x97 "; // an em dash in Windows-1252
    note += film.customer;
    if (!film.card.empty()) {
        if (!film.customer.empty())
            note += ", ";
        note += "tessera ";
        note += film.card;
    }
    return note;
}

} // namespace filmeria
