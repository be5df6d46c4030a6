#pragma once
// The customer at a glance on the slip screen: films out now and how many late, slips not paid
// and what they owe, the last visit. Each year file is summed up card by card once and read
// again only when it changed, so the line follows a scanned card at once.
#include "core/dates.h"
#include "core/text_rules.h"
#include "rentals/year_scan.h"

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

// The year files of one folder summed up card by card, kept between scans. Safe to use from
// several threads (one warms it while the clerk works).
class CustomerGlances {
public:
    explicit CustomerGlances(std::string folder);

    // Reads again the year files that changed (or appeared) since the last reading, and forgets
    // those that went. Throws ArchiveError when the folder cannot be read.
    void refresh();
    // The glance of `card` (trimmed, letters in either case) on `today`, late when out more
    // than `lateDays` days, after a refresh.
    CustomerGlance glance(std::string_view card, const CivilDate& today, int lateDays);

    // A card's share of one year file.
    struct Share {
        std::vector<std::int32_t> rentedOn; // day numbers of its films out; kNoDay without a date
        std::int32_t unpaidSlips = 0;
        std::int64_t owed = 0;
        std::int32_t lastVisit = kNoDay;
    };
    static constexpr std::int32_t kNoDay = INT32_MIN;

private:
    struct Digest {
        // The file as read: a change of any of these reads it again.
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modifiedNs = 0, changedNs = 0;
        std::unordered_map<std::string, Share, AsciiFoldedHash, AsciiFoldedEqual> cards; // by card
        std::optional<UnreadableYearFile> unreadable;
    };
    void refreshLocked();

    std::string folder_;
    std::mutex lock_;
    std::map<std::string, Digest> files_; // by year
};

} // namespace filmeria
