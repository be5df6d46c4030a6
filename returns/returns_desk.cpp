#include "returns/returns_desk.h"

#include "core/folded_key_table.h"
#include "core/profile_strings.h"
#include "core/record_file.h"
#include "core/side_by_side.h"
#include "core/text_rules.h"
#include "customers/customer_file.h"
#include "reports/letterhead.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace filmeria {
namespace {

constexpr const char* kSection = "Rientri";
constexpr const char* kKey = "Giorni di ritardo";

// Each card's telephone numbers, from the first customer of the archive with that card.
void findPhones(const std::string& folder, ReturnsDesk& desk) {
    constexpr std::uint32_t kNotFound = UINT32_MAX;
    constexpr std::uint32_t kNoCard = UINT32_MAX;
    // Each card asked about once: its slot, and each film's slot. Room for a card a film out, up
    // to a large store's customers, taken at once rather than grown.
    using Slots = FoldedKeyTable<std::uint32_t>;
    Slots slots(std::min<std::size_t>(desk.films.size(), 65536));
    std::vector<std::uint32_t, LargeBufferAllocator<std::uint32_t>> slotOf(desk.films.size(), kNoCard);
    // The cards announced ahead of their look-ups, films' and customers' alike.
    using Ahead = std::array<Slots::Hashed, kLookAhead + 1>;
    Ahead filmCards;
    takeAnnouncedAhead(
        desk.films.size(),
        [&](std::size_t i) {
            filmCards[i % filmCards.size()] = Slots::hashed(desk.films[i].card);
            slots.prefetch(filmCards[i % filmCards.size()]);
        },
        [&](std::size_t i) {
            if (const Slots::Hashed& card = filmCards[i % filmCards.size()]; !card.key.empty())
                slotOf[i] = *slots.insert(card, static_cast<std::uint32_t>(slots.size())).first;
            return true;
        });
    desk.phonesOf.assign(desk.films.size(), {0, 0});
    struct stat st {};
    if (slots.empty() || ::stat(customerFilePath(folder).c_str(), &st) != 0)
        return;
    const RecordFile customers(customerFilePath(folder), kCustomerRecordSize, RecordFile::IfMissing::Fail);

    // The archive read in parts side by side; each part keeps, for every card, the first
    // customer it holds with it, and an earlier part's is taken before a later one's.
    struct Found {
        std::uint32_t slot;
        std::uint32_t at; // in the part's texts
        std::uint32_t length;
    };
    struct Part {
        std::vector<char> texts;
        std::vector<Found> found;
    };
    const std::size_t count = customers.count();
    const std::size_t perPart = recordsPerPart(kCustomerRecordSize);
    std::vector<Part> parts((count + perPart - 1) / perPart);
    const std::size_t threads = threadsFor(parts.size());
    std::vector<std::vector<char>> blocks(threads);
    // The first part each card was found in, from the parts finished: a part whose every card an
    // earlier part has is not read further.
    std::mutex finishedLock;
    std::vector<std::size_t> firstPartOf(slots.size(), SIZE_MAX);
    std::size_t cardsUnfound = slots.size();
    // Once every card is found, the last part any card was first found in.
    std::atomic<std::size_t> lastFirstPart{SIZE_MAX};
    const auto earlierPartsHaveEveryCard = [&](std::size_t p) {
        const std::size_t last = lastFirstPart.load(std::memory_order_relaxed);
        return last != SIZE_MAX && last < p;
    };
    sideBySide(parts.size(), threads, [&](std::uint32_t t, std::size_t p) {
        Part& part = parts[p];
        std::vector<bool> seen(slots.size(), false);
        std::size_t left = slots.size();
        readInBlocks(
            customers, p * perPart + 1, std::min(count, (p + 1) * perPart), blocks[t],
            [&](const char* records, std::size_t, std::size_t n) {
                if (earlierPartsHaveEveryCard(p))
                    return false;
                Ahead cards;
                const auto customerAt = [records](std::size_t i) {
                    return CustomerView({records + i * kCustomerRecordSize, kCustomerRecordSize});
                };
                const auto announce = [&](std::size_t i) {
                    cards[i % cards.size()] =
                        Slots::hashed(trimmedView(customerAt(i).stored(CustomerField::Tessera)));
                    slots.prefetch(cards[i % cards.size()]);
                };
                takeAnnouncedAhead(n, announce, [&](std::size_t i) {
                    const CustomerView customer = customerAt(i);
                    const std::uint32_t* slot = slots.find(cards[i % cards.size()]);
                    if (slot == nullptr || seen[*slot])
                        return true; // not asked about, or an earlier customer of this part has the card
                    seen[*slot] = true;
                    const auto at = static_cast<std::uint32_t>(part.texts.size());
                    for (const CustomerField field :
                         {CustomerField::TelCasa, CustomerField::TelUff, CustomerField::TelCel}) {
                        const std::string_view number = trimmedView(customer.stored(field));
                        if (number.empty())
                            continue;
                        if (part.texts.size() != at)
                            part.texts.insert(part.texts.end(), {' ', '-', ' '});
                        part.texts.insert(part.texts.end(), number.begin(), number.end());
                    }
                    part.found.push_back({*slot, at, static_cast<std::uint32_t>(part.texts.size()) - at});
                    --left; // every card found: the rest of the part is not needed
                    return left > 0;
                });
                return left > 0;
            });
        const std::lock_guard<std::mutex> hold(finishedLock);
        for (const Found& found : part.found) {
            cardsUnfound -= firstPartOf[found.slot] == SIZE_MAX;
            firstPartOf[found.slot] = std::min(firstPartOf[found.slot], p);
        }
        if (cardsUnfound == 0)
            lastFirstPart = *std::max_element(firstPartOf.begin(), firstPartOf.end());
    });

    // Each card's numbers once in the desk, from the first part that has the card.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> phones(slots.size(), {kNotFound, 0});
    for (const Part& part : parts)
        for (const Found& found : part.found) {
            if (phones[found.slot].first != kNotFound)
                continue;
            phones[found.slot] = {static_cast<std::uint32_t>(desk.phoneTexts.size()), found.length};
            desk.phoneTexts.insert(desk.phoneTexts.end(), part.texts.begin() + found.at,
                                   part.texts.begin() + found.at + found.length);
        }
    for (auto& phone : phones)
        if (phone.first == kNotFound)
            phone = {0, 0};
    for (std::size_t i = 0; i < desk.films.size(); ++i)
        if (slotOf[i] != kNoCard)
            desk.phonesOf[i] = phones[slotOf[i]];
}

} // namespace

ReturnsDesk returnsDesk(const std::string& folder, const CivilDate& today, int lateDays, ReturnsDesk reuse) {
    ReturnsDesk desk;
    desk.films = filmsOut(folder, today, std::move(reuse.films));
    desk.phoneTexts = std::move(reuse.phoneTexts);
    desk.phoneTexts.clear();
    desk.phonesOf = std::move(reuse.phonesOf);
    findPhones(folder, desk);
    desk.setLateDays(lateDays);
    return desk;
}

FilmOutLine ReturnsDesk::line(std::size_t i) const {
    const FilmOut film = films[i];
    const auto [at, length] = phonesOf[i];
    return {film, std::string_view(phoneTexts.data() + at, length), film.daysOut && *film.daysOut > lateDays};
}

void ReturnsDesk::setLateDays(int days) {
    lateDays = days;
    late = films.outLongerThan(days);
}

bool matchesReturnsFilter(const FilmOutLine& line, std::string_view text) {
    const std::string_view wanted = trimmedView(text);
    if (wanted.empty())
        return true;
    for (const std::string_view field : {line.film.code, line.film.title, line.film.customer, line.film.card})
        if (containsIgnoringAsciiCase(field, wanted))
            return true;
    return false;
}

std::string returnsDeskLine(const FilmOutLine& line) {
    std::string text;
    appendReturnsDeskLine(text, line);
    return text;
}

void appendReturnsDeskLine(std::string& text, const FilmOutLine& line) {
    // What the desk looks for first leads: how long out, and whether late.
    const std::size_t start = text.size();
    char days[24];
    const auto [end, error] = line.film.daysOut ? std::to_chars(days, days + sizeof days, *line.film.daysOut)
                                                : std::to_chars_result{};
    const std::string_view daysText =
        line.film.daysOut && error == std::errc() ? std::string_view(days, end) : "?";
    if (daysText.size() < 4)
        text.append(4 - daysText.size(), ' ');
    text += daysText;
    text += " gg  ";
    appendPadded(text, line.late ? "RITARDO" : "", 7);
    text += "  dal ";
    appendPadded(text, line.film.rented, 10);
    text += "  ";
    appendPadded(text, line.film.code, 10);
    text += "  ";
    appendPadded(text, line.film.title, 28);
    text += "  ";
    appendPadded(text, line.film.customer, 22);
    text += "  Tessera ";
    appendPadded(text, line.film.card, 10);
    text += "  Tel. ";
    text += line.phones;
    while (text.size() > start && text.back() == ' ')
        text.pop_back();
}

int lateDaysSetting(const std::string& folder) {
    const std::string value = trimmed(readProfileString(letterheadPath(folder), kSection, kKey));
    int days = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), days);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || days < 0 || days > 999)
        return kDefaultLateDays;
    return days;
}

void setLateDaysSetting(const std::string& folder, int days) {
    writeProfileStrings(letterheadPath(folder), kSection, {{kKey, std::to_string(days)}});
}

} // namespace filmeria
