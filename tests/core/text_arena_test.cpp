// The arena's texts come back as they were added, across the chunks it fills.
#include "core/text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace filmeria {
namespace {

// Groups of up to 1,785 bytes (seven fields of 255), as the films out add them, until the arena
// has begun its fourth chunk; each text with where it went.
std::vector<std::pair<std::size_t, std::string>> fill(TextArena& arena, std::size_t seed) {
    std::vector<std::pair<std::size_t, std::string>> added;
    for (std::size_t n = 0; arena.size() < 3 * TextArena::kChunkBytes + 10; ++n) {
        arena.reserveMore(1785);
        for (std::size_t field = 0; field < 7; ++field) {
            const std::string text((n * seed + field) % 256, static_cast<char>('a' + (n + field) % 26));
            added.emplace_back(arena.size(), text);
            arena.appendReserved(text);
        }
    }
    return added;
}

void expectBack(const TextArena& arena, const std::vector<std::pair<std::size_t, std::string>>& added) {
    for (const auto& [offset, text] : added) {
        ASSERT_EQ(std::string(arena.at(offset), text.size()), text) << offset;
        // A group never runs over the end of its chunk.
        ASSERT_LE(offset % TextArena::kChunkBytes + text.size(), TextArena::kChunkBytes) << offset;
    }
}

TEST(TextArena, TextsComeBackWholeAcrossChunksAndNoneIsSplit) {
    TextArena arena;
    expectBack(arena, fill(arena, 7));
}

TEST(TextArena, ClearedItFillsItsChunksAgainWithOtherTexts) {
    TextArena arena;
    fill(arena, 7);
    arena.clear();
    expectBack(arena, fill(arena, 13));
}

} // namespace
} // namespace filmeria
