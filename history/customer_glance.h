#pragma once
// The customer at a glance on the slip screen: films out now and how many late, slips not paid
// and what they owe, the last visit. Each year file is summed up card by card once and read
// again only when it changed, so the line follows a scanned card at once.
#include "core/dates.h"
#include "core/text_rules.h"
#include "rentals/year_scan.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace filmeria {

struct CustomerGlance {
    long filmsOut = 0;
    long late = 0; // of those, out more days than the store allows
    long unpaidSlips = 0;
    std::int64_t owed = 0; // cents, of the slips not paid whose total is an amount
    std::optional<CivilDate> lastVisit;
    std::vector<UnreadableYearFile> unreadable;

    // Whether the clerk is asked before a new slip: a film late or money owed.
    bool asksFirst() const { return late > 0 || owed > 0; }
};

// "2 film in noleggio (1 in ritardo) · da saldare 12,50 € su 2 schede · ultima visita
// 03/12/2026" (UTF-8).
std::string glanceLine(const CustomerGlance& glance);
// "Il cliente ha 1 film in ritardo e 12,50 € da saldare. Proseguire?" (UTF-8).
std::string glanceQuestion(const CustomerGlance& glance);

// The year files of one folder summed up card by card, kept between scans. A file summed up as
// it stands is read no more for a glance; one that changed since (another counter saved a slip)
// or is not summed up yet is read for the card alone, and summed up again by the next refresh.
// Safe to use from several threads: one refreshes in the background while the clerk works.
class CustomerGlances {
public:
    explicit CustomerGlances(std::string folder);

    // Sums up again the year files that changed (or appeared) since they were summed up, and
    // forgets those that went; the reading is done without holding up a glance. Throws
    // ArchiveError when the folder cannot be read.
    void refresh();
    // The glance of `card` (trimmed, letters in either case) on `today`, late when out more
    // than `lateDays` days, from the year files as they stand. Throws ArchiveError when the
    // folder cannot be read.
    CustomerGlance glance(std::string_view card, const CivilDate& today, int lateDays);
    // Whether the last glance found every year file summed up as it stands.
    bool wasCurrent() const { return wasCurrent_.load(); }

    // A card's share of one year file.
    struct Share {
        std::vector<std::int32_t> rentedOn; // day numbers of its films out; kNoDay without a date
        std::int32_t unpaidSlips = 0;
        std::int64_t owed = 0;
        std::int32_t lastVisit = kNoDay;
        void add(const Share& other);
    };
    static constexpr std::int32_t kNoDay = INT32_MIN;

    // A file as it was read: a change of any of these reads it again.
    struct Stamp {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Digest {
        Stamp stamp;
        std::unordered_map<std::string, Share, AsciiFoldedHash, AsciiFoldedEqual> cards; // by card
    };
    // The years whose file is not summed up as it stands; forgets the years gone.
    std::vector<std::string> staleYears(const std::vector<std::string>& years);

    std::string folder_;
    std::mutex lock_;
    std::map<std::string, Digest> files_; // by year
    std::atomic<bool> wasCurrent_ = false;
};

} // namespace filmeria
