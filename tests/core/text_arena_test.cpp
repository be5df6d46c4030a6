// The arena's texts come back as they were added, across the chunks it fills.
#include "core/text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace filmeria {
namespace {

TEST(TextArena, TextsComeBackWholeAcrossChunksAndNoneIsSplit) {
    TextArena arena;
    std::vector<std::pair<std::size_t, std::string>> added;
    // Groups of up to 1,785 bytes (seven fields of 255), as the films out add them, until the
    // arena has begun its fourth chunk.
    for (std::size_t n = 0; arena.size() < 3 * TextArena::kChunkBytes + 10; ++n) {
        arena.reserveMore(1785);
        for (std::size_t field = 0; field < 7; ++field) {
            const std::string text(n * 7 % 256 == 0 ? 0 : (n + field) % 256, static_cast<char>('a' + field));
            added.emplace_back(arena.size(), text);
            arena.appendReserved(text);
        }
    }
    for (const auto& [offset, text] : added) {
        ASSERT_EQ(std::string(arena.at(offset), text.size()), text) << offset;
        // A group never runs over the end of its chunk.
        EXPECT_LE(offset % TextArena::kChunkBytes + text.size(), TextArena::kChunkBytes) << offset;
    }
}

} // namespace
} // namespace filmeria
