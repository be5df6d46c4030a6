#pragma once
// A table from a code or a card to a value, the letters A-Z in either case being one key, for the
// year-file readers that look a key up for every film row or customer. The keys are kept folded
// in one buffer and the entries side by side in one open table: a look-up hashes the key a word
// at a time and most often reads one entry, with no allocation per key.
#include "core/large_buffer_allocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace filmeria {

template <typename Value> class FoldedKeyTable {
public:
    // A key with its hash and first folded bytes, made once for its announcement and its
    // look-up. It views the key: the key must outlive it.
    struct Hashed {
        std::string_view key;
        std::uint64_t head = 0; // the folded key's first eight bytes, zeros past its end
        std::uint64_t hash = 0;
    };
    static Hashed hashed(std::string_view key) {
        Hashed h{key, 0, 0x9e3779b97f4a7c15ULL ^ key.size()};
        for (std::size_t i = 0; i < key.size(); i += 8) {
            const std::uint64_t word =
                foldedWord(wordAt(key.data() + i, std::min<std::size_t>(8, key.size() - i)));
            if (i == 0)
                h.head = word;
            h.hash = mixed(h.hash ^ word);
        }
        return h;
    }

    // Room for `keys` keys before the table grows.
    explicit FoldedKeyTable(std::size_t keys = 0) { reserve(keys); }

    void reserve(std::size_t keys) {
        std::size_t slots = 16;
        while (slots * kMaxLoadTenths < keys * 10)
            slots *= 2;
        if (slots > slots_.size())
            rehash(slots);
    }
    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }

    // The value of `key` (not empty), made from `initial` when the key is new; the bool says
    // whether it was. The reference holds until the next key is added.
    std::pair<Value*, bool> insert(std::string_view key, const Value& initial) {
        return insert(hashed(key), initial);
    }
    std::pair<Value*, bool> insert(const Hashed& key, const Value& initial) {
        Entry* entry = &slots_[indexOf(key)];
        if (entry->keyLength != 0)
            return {&entry->value, false};
        if ((used_ + 1) * 10 > slots_.size() * kMaxLoadTenths) {
            rehash(slots_.size() * 2);
            entry = &slots_[indexOf(key)];
        }
        entry->head = key.head;
        entry->keyLength = static_cast<std::uint32_t>(key.key.size());
        if (key.key.size() > sizeof entry->head) {
            entry->keyAt = static_cast<std::uint32_t>(longKeys_.size());
            for (const char c : key.key)
                longKeys_ += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        }
        entry->value = initial;
        ++used_;
        return {&entry->value, true};
    }

    // Brings the slot where a key would be into the cache, ahead of its look-up. Like find, it
    // may be called from several threads at once.
    void prefetch(const Hashed& key) const { __builtin_prefetch(&slots_[homeOf(key.hash)]); }
    void prefetch(std::string_view key) const { prefetch(hashed(key)); }

    // The value of `key`, or null.
    const Value* find(std::string_view key) const { return find(hashed(key)); }
    const Value* find(const Hashed& key) const {
        const Entry& entry = slots_[indexOf(key)];
        return entry.keyLength != 0 ? &entry.value : nullptr;
    }

    // Calls take(key, value) for every key, in no order; the key's letters A-Z in lower case.
    template <typename Take> void forEach(Take take) const {
        for (const Entry& entry : slots_)
            if (entry.keyLength != 0)
                take(keyOf(entry), entry.value);
    }

private:
    // A key of up to eight bytes is held whole in its entry, so most look-ups read the entry
    // alone; a longer one begins there and is held whole, folded, in longKeys_.
    struct Entry {
        std::uint64_t head = 0;      // as in Hashed
        std::uint32_t keyAt = 0;     // of a longer key, in longKeys_
        std::uint32_t keyLength = 0; // 0: the slot is free (an empty key is never kept)
        Value value{};
    };
    static constexpr std::size_t kMaxLoadTenths = 7;

    // The n bytes (1 to 8) at p as a word, zeros past them, read without a byte past p + n: a
    // short key is read in at most two loads rather than a copy of variable length.
    static std::uint64_t wordAt(const char* p, std::size_t n) {
        const auto load = [p](std::size_t at, auto word) {
            std::memcpy(&word, p + at, sizeof word);
            return static_cast<std::uint64_t>(word);
        };
        if (n == 8)
            return load(0, std::uint64_t{});
        if (n >= 4) // two loads that overlap: the bytes they share are the same bytes
            return load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{}) << (8 * (n - 4));
        return load(0, std::uint8_t{}) | load(n / 2, std::uint8_t{}) << (8 * (n / 2)) |
               load(n - 1, std::uint8_t{}) << (8 * (n - 1));
    }
    // The bytes 'A' to 'Z' of a word made 'a' to 'z', the others left.
    static std::uint64_t foldedWord(std::uint64_t word) {
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const std::uint64_t low = word & ~kHigh;
        const std::uint64_t fromA = low + 0x3f3f3f3f3f3f3f3fULL; // high bit set from 'A' (0x41) on
        const std::uint64_t pastZ = low + 0x2525252525252525ULL; // high bit set from '[' (0x5b) on
        const std::uint64_t upper = fromA & ~pastZ & ~word & kHigh;
        return word | (upper >> 2);
    }
    // Every bit of the key reaches the bits that choose the slot: cards that differ in their
    // digits' low bits alone, under a lighter mix, fell in runs (2.6 entries read a look-up in a
    // table half full, against 1.4 now).
    static std::uint64_t mixed(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return h;
    }

    std::string_view keyOf(const Entry& entry) const {
        if (entry.keyLength > sizeof entry.head)
            return {longKeys_.data() + entry.keyAt, entry.keyLength};
        return {reinterpret_cast<const char*>(&entry.head), entry.keyLength};
    }
    // Whether a kept (folded) key is `key` with its letters folded; the first eight bytes are
    // known to agree.
    static bool sameLongKey(std::string_view kept, std::string_view key) {
        for (std::size_t i = 8; i < key.size(); i += 8) {
            const std::size_t n = std::min<std::size_t>(8, key.size() - i);
            if (wordAt(kept.data() + i, n) != foldedWord(wordAt(key.data() + i, n)))
                return false;
        }
        return true;
    }

    // Where a key's search begins.
    std::size_t homeOf(std::uint64_t hash) const { return hash & (slots_.size() - 1); }

    // The slot of a key, or the free slot where it goes.
    std::size_t indexOf(const Hashed& key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = homeOf(key.hash);; i = (i + 1) & mask) {
            const Entry& entry = slots_[i];
            if (entry.keyLength == 0 ||
                (entry.head == key.head && entry.keyLength == key.key.size() &&
                 (key.key.size() <= sizeof entry.head || sameLongKey(keyOf(entry), key.key))))
                return i;
        }
    }

    void rehash(std::size_t slots) {
        Slots old(slots);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Entry& entry : old) {
            if (entry.keyLength == 0)
                continue;
            std::size_t i = homeOf(hashed(keyOf(entry)).hash); // a folded key hashes as itself
            while (slots_[i].keyLength != 0)
                i = (i + 1) & mask;
            slots_[i] = entry;
        }
    }

    // A large table in huge pages: its look-ups land anywhere in it.
    using Slots = std::vector<Entry, LargeBufferAllocator<Entry>>;
    Slots slots_;
    std::string longKeys_;
    std::size_t used_ = 0;
};

// Records taken in order, each announced kLookAhead records before it is taken: announce(i)
// brings record i's slots into the cache (keeping its keys' hashes, where the record does not, in
// a ring of kLookAhead + 1 places, place i % that), take(i) looks them up and returns false to
// stop. The look-ups then wait on memory side by side rather than one by one.
inline constexpr std::size_t kLookAhead = 32;
template <typename Announce, typename Take>
void takeAnnouncedAhead(std::size_t n, Announce announce, Take take) {
    for (std::size_t i = 0; i < std::min(kLookAhead, n); ++i)
        announce(i);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kLookAhead < n)
            announce(i + kLookAhead);
        if (!take(i))
            return;
    }
}

} // namespace filmeria
