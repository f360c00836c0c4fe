// The key-assignment rules: the offered functions, what a stored value shows, names both ways,
// and the alert-lock rule.

#include "features/key_assignment_rules.h"

#include <gtest/gtest.h>

namespace corvane::features::keys {
namespace {

using model::Language;

// Value 11 sits at item 8 because 8, 9 and 10 are skipped. The last item is Alert Key in both
// languages.
TEST(KeyFunctions, TwelveAreOfferedInValueOrder)
{
    EXPECT_EQ(offeredValues(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15}));
    const auto names = offeredNames(Language::English);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "None");
    EXPECT_EQ(names[8], "Call 1");
    EXPECT_EQ(names.back(), "Alert Key");
    EXPECT_EQ(offeredNames(Language::Chinese).back(), "报警键");
}

TEST(KeyFunctions, NamesTranslateBothWaysInEachLanguage)
{
    // Every value in 0..15, offered or not, must read back from its own name. Matching is exact
    // and per language, so lower-case "none" and the English "None" under Chinese find nothing.
    for (Language language : {Language::English, Language::Chinese}) {
        for (int value = 0; value < 16; ++value)
            EXPECT_EQ(valueOfName(functionName(value, language), language), value) << value;
    }
    EXPECT_EQ(functionName(9, Language::English), "Interference Channel Momentarily Delete");
    EXPECT_EQ(functionName(16, Language::English), "");
    EXPECT_FALSE(valueOfName("none", Language::English));
    EXPECT_FALSE(valueOfName("None", Language::Chinese)); // the other language's name
}

// Unoffered values, 255 and values outside 0..15 show the first item. Only alertEnabled 0 turns a
// stored 15 into "None", so 2 still shows "Alert Key".
TEST(KeyFunctions, ValuesWithoutAnOfferedItemShowNone)
{
    struct Case
    {
        int stored;
        int alertEnabled;
        const char* shown;
        Language language = Language::English;
    };
    const Case cases[] = {
        {1, 1, "Squelch Off"},    {255, 1, "None"},  {8, 1, "None"},  {9, 1, "None"},
        {10, 1, "None"},          {14, 1, "None"},   {16, 1, "None"}, {-1, 1, "None"},
        {13, 1, "功率切换", Language::Chinese},    {255, 1, "无", Language::Chinese},
        {15, 1, "Alert Key"},     {15, 0, "None"},   {15, 2, "Alert Key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownFunctionName(c.stored, c.alertEnabled, c.language), c.shown) << c.stored;
    // Alert Key is the twelfth offered item, so its index is 11; 255 falls to item 0.
    EXPECT_EQ(shownItem(15), 11);
    EXPECT_EQ(shownItem(255), 0);
}

TEST(KeyFunctions, AlertLockClearsAlertKeysOnlyWhileLocked)
{
    // With alertEnabled 1 nothing changes. With 0, only the two entries holding 15 become 0, and
    // 255 stays.
    std::array<model::Integer, 4> keys{15, 1, 15, 255};
    clearAlertKeys(keys, 1);
    EXPECT_EQ(keys, (std::array<model::Integer, 4>{15, 1, 15, 255}));
    clearAlertKeys(keys, 0);
    EXPECT_EQ(keys, (std::array<model::Integer, 4>{0, 1, 0, 255}));

    EXPECT_FALSE(choiceAllowed(kAlertKey, 0));
    EXPECT_TRUE(choiceAllowed(kAlertKey, 1));
    EXPECT_TRUE(choiceAllowed(2, 0));
}

} // namespace
} // namespace corvane::features::keys
