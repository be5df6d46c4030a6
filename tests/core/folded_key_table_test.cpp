// The table keeps one value per key, the letters A-Z in either case being one key, whatever the
// keys' lengths and bytes, across its growth.
#include "core/folded_key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace filmeria {
namespace {

std::string folded(std::string key) {
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return key;
}

TEST(FoldedKeyTable, OneValuePerKeyInEitherCaseAsAnOrderedMapOfFoldedKeysHasIt) {
    // Keys short and long (past the eight bytes kept in an entry, past the 64 folded on the
    // stack), with accented letters, zero bytes and case as drawn: many meet again.
    std::mt19937 draw(41);
    const std::string letters = std::string("aAbBzZ@[`{09 \xe0\xc0\x80\xff") + '\0';
    FoldedKeyTable<long> table(4);
    std::map<std::string, long> expected;
    for (int n = 0; n < 60000; ++n) {
        const std::size_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 63, 64, 65, 200};
        std::string key(lengths[draw() % std::size(lengths)], ' ');
        for (char& c : key)
            c = letters[draw() % (key.size() > 9 ? 3 : letters.size())];
        *table.insert(key, 0).first += n;
        expected[folded(key)] += n;
    }
    std::map<std::string, long> kept;
    table.forEach(
        [&kept](std::string_view key, long value) { EXPECT_TRUE(kept.emplace(key, value).second); });
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(table.size(), expected.size());
    for (const auto& [key, value] : expected) {
        std::string shouted = key;
        for (char& c : shouted)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        ASSERT_NE(table.find(shouted), nullptr) << key;
        EXPECT_EQ(*table.find(shouted), value);
    }
    EXPECT_EQ(table.find("not drawn"), nullptr);
    EXPECT_EQ(FoldedKeyTable<long>().find("x"), nullptr);
}

TEST(FoldedKeyTable, KeysAlikeInTheirFirstEightBytesOrTheirLengthStayApart) {
    FoldedKeyTable<int> table;
    const std::string keys[] = {"ABCDEFGH",
                                "abcdefgh1",
                                "abcdefgh2",
                                "abcdefg",
                                std::string("abcdefg\0", 8),
                                std::string("ABCDEFGH\0", 9)};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_TRUE(table.insert(keys[i], i).second) << i;
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_EQ(*table.find(keys[i]), i) << i;
    EXPECT_FALSE(table.insert("AbCdEfGh1", 9).second);
    EXPECT_EQ(*table.find("abcdefgh1"), 1);
}

} // namespace
} // namespace filmeria
