// The shared list look-ups: first-item fallback, exact text match, no selection.

#include "features/list_lookups.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::features {
namespace {

// Four items, so the valid indexes are 0..3, and anything else, including 255 and 32767, reads
// "Off".
const std::vector<std::string> kItems{"Off", "1:4", "1:8", "1:16"};

TEST(ListLookups, ItemAtIndexFallsBackToTheFirstItem)
{
    EXPECT_EQ(itemAtOrFirst(kItems, 2), "1:8");
    for (int outside : {-1, 4, 255, 32767})
        EXPECT_EQ(itemAtOrFirst(kItems, outside), "Off") << outside;
    EXPECT_FALSE(itemIndexOrFirst(std::vector<std::string>{}, 0));
    EXPECT_EQ(itemAtOrFirst(std::vector<std::string>{}, 0), "");
}

// Matching compares whole strings: "1:1" is no prefix match for "1:16", and case and a leading
// space count.
TEST(ListLookups, TextMatchIsExact)
{
    EXPECT_EQ(itemIndexOf(kItems, "1:16"), 3);
    EXPECT_FALSE(itemIndexOf(kItems, "1:1"));
    EXPECT_FALSE(itemIndexOf(kItems, "off"));
    EXPECT_FALSE(itemIndexOf(kItems, " Off"));
    // Qt's -1 for no selection is stored as 255.
    EXPECT_EQ(storedSelection(-1), kNoSelection);
    EXPECT_EQ(storedSelection(3), 3);
}

} // namespace
} // namespace corvane::features
