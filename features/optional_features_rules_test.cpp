// The optional-features rules: the items of each list, what a stored value shows and what it
// holds once the window has opened, what a chosen item stores, the inverted check boxes, and that
// every setting reaches its own field.

#include "features/optional_features_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane::features::opt {
namespace {

using model::Language;

struct LoadCase
{
    Setting setting;
    int stored;
    const char* shown; // empty: no selection
    int settled;       // the value once the window has opened
    Language language = Language::English;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << settingRow(c.setting).name << " = " << c.stored;
}

class Loading : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(Loading, ShowsAnItemOrNothingAndSettles)
{
    const LoadCase& c = GetParam();
    model::OptionalFeatures options;
    model::RadioFlags flags;
    storeValue(c.setting, c.stored, options, flags);
    EXPECT_EQ(shownText(c.setting, options, flags, c.language), c.shown);
    EXPECT_EQ(settledValue(c.setting, c.stored, c.language), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    OptionalFeatures, Loading,
    ::testing::Values(
        // TOT: "Off" below 1, 15 x the value up to 40, nothing above.
        LoadCase{Setting::TotTime, 0, "Off", 0}, LoadCase{Setting::TotTime, 1, "15", 1},
        LoadCase{Setting::TotTime, 40, "600", 40}, LoadCase{Setting::TotTime, -2, "Off", 0},
        LoadCase{Setting::TotTime, 41, "", 41}, LoadCase{Setting::TotTime, 0, "关", 0, Language::Chinese},
        // TOT warning: the first item when no item reads the value.
        LoadCase{Setting::TotWarning, 0, "5", 5}, LoadCase{Setting::TotWarning, 10, "10", 10},
        LoadCase{Setting::TotWarning, 11, "5", 5},
        // Squelch: no fallback.
        LoadCase{Setting::SquelchLevel, 9, "9", 9}, LoadCase{Setting::SquelchLevel, 0, "0", 0},
        LoadCase{Setting::SquelchLevel, 10, "", 10}, LoadCase{Setting::SquelchLevel, -1, "", -1},
        // Voice prompt: Russian is never offered and stays as stored.
        LoadCase{Setting::VoicePrompt, 2, "English", 2}, LoadCase{Setting::VoicePrompt, 1, "中文", 1, Language::Chinese},
        LoadCase{Setting::VoicePrompt, 3, "", 3},
        // Index lists with the first-item fallback.
        LoadCase{Setting::NoSignalTailElim, 2, "259.2 Hz", 2}, LoadCase{Setting::NoSignalTailElim, 3, "Off", 0},
        LoadCase{Setting::NoSignalTailElim, -1, "Off", 0}, LoadCase{Setting::BatterySave, 3, "1:16", 3},
        LoadCase{Setting::BatterySave, 4, "Off", 0}, LoadCase{Setting::TailElimType, 3, "240 Degree", 3},
        LoadCase{Setting::TailElimType, 9, "Silence", 0},
        LoadCase{Setting::TailElimType, 2, "180度", 2, Language::Chinese},
        // VOX level: item value - 1, so 0 shows "1" and becomes 1.
        LoadCase{Setting::VoxLevel, 0, "1", 1}, LoadCase{Setting::VoxLevel, 9, "9", 9},
        LoadCase{Setting::VoxLevel, 10, "1", 1},
        // VOX delay: no fallback.
        LoadCase{Setting::VoxDelay, 0, "0.3", 0}, LoadCase{Setting::VoxDelay, 17, "2.0", 17},
        LoadCase{Setting::VoxDelay, 27, "3.0", 27}, LoadCase{Setting::VoxDelay, 28, "", 28},
        // Hidden: microphone sensitivity is kept, the others go to their first choice.
        LoadCase{Setting::MicSensitivity, 1, "High", 1}, LoadCase{Setting::MicSensitivity, 2, "", 2},
        LoadCase{Setting::MicNoiseReduction, 2, "High Noise Reduction", 2},
        LoadCase{Setting::MicNoiseReduction, 3, "Through", 0}, LoadCase{Setting::MicNoiseReduction, -1, "Through", 0},
        LoadCase{Setting::CallResponse, 5, "Vibration + Chord2", 5}, LoadCase{Setting::CallResponse, 6, "Off", 0},
        LoadCase{Setting::CallResponse, -1, "", -1},
        LoadCase{Setting::CallResponse, 4, "振动+和弦1", 4, Language::Chinese},
        LoadCase{Setting::PttIdType, 2, "DTMF", 0},
        LoadCase{Setting::PttIdType, 1, "FleetSig(队列同步)", 1, Language::Chinese},
        LoadCase{Setting::PttIdMode, 2, "Both", 2}, LoadCase{Setting::PttIdMode, 3, "BOT", 0}));

TEST(OptionalFeaturesLists, HoldTheirItemsInOrder)
{
    const auto tot = listItems(Setting::TotTime, Language::English);
    ASSERT_EQ(tot.size(), 41u);
    EXPECT_EQ(tot[0], "Off");
    EXPECT_EQ(tot[1], "15");
    EXPECT_EQ(tot[40], "600");
    EXPECT_EQ(listItems(Setting::TotWarning, Language::English),
              (std::vector<std::string>{"5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(listItems(Setting::SquelchLevel, Language::Chinese).size(), 10u);
    EXPECT_EQ(listItems(Setting::VoxLevel, Language::English).front(), "1");
    EXPECT_EQ(listItems(Setting::VoicePrompt, Language::Chinese), (std::vector<std::string>{"关", "中文", "英文"}));

    // Every VOX delay step with exactly one decimal, whatever the binary rounding of 0.3 + 0.1 i.
    const auto delays = listItems(Setting::VoxDelay, Language::English);
    ASSERT_EQ(delays.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        const int tenths = 3 + i;
        EXPECT_EQ(delays[static_cast<std::size_t>(i)], std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    EXPECT_TRUE(listItems(Setting::AlertLocked, Language::English).empty());
}

TEST(OptionalFeaturesCommit, ChosenItemStoresItsValue)
{
    struct Case
    {
        Setting setting;
        int item;
        std::optional<int> stored;
        Language language = Language::English;
    };
    const Case cases[] = {
        {Setting::TotTime, 0, 0},           {Setting::TotTime, 1, 1},          {Setting::TotTime, 40, 40},
        {Setting::TotWarning, 2, 7},        {Setting::SquelchLevel, 9, 9},     {Setting::VoxLevel, 0, 1},
        {Setting::VoicePrompt, 2, 2, Language::Chinese},                        {Setting::VoxDelay, 27, 27},
        {Setting::BatterySave, 3, 3},       {Setting::CallResponse, 5, 5},     {Setting::TotTime, 41, std::nullopt},
        {Setting::VoxDelay, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(committedValue(c.setting, c.item, c.language), c.stored)
            << settingRow(c.setting).name << " item " << c.item;
    }
}

TEST(OptionalFeaturesChecks, LockedBoxesShowTheInverseAndLoadingKeepsEveryFlag)
{
    EXPECT_TRUE(loadedTicked(Setting::AlertLocked, 0));
    EXPECT_FALSE(loadedTicked(Setting::AlertLocked, 1));
    EXPECT_EQ(committedTick(Setting::AlertLocked, true), 0);
    EXPECT_EQ(committedTick(Setting::AlertLocked, false), 1);
    EXPECT_TRUE(loadedTicked(Setting::FunctionLocked, 0));
    EXPECT_EQ(committedTick(Setting::FunctionLocked, true), 0);

    EXPECT_TRUE(loadedTicked(Setting::BandExtension, 1));
    EXPECT_EQ(committedTick(Setting::BandExtension, true), 1);
    EXPECT_FALSE(loadedTicked(Setting::VoxFunction, 2));
    EXPECT_FALSE(loadedTicked(Setting::AlertLocked, 2));
    EXPECT_EQ(settledValue(Setting::Beep, 7, Language::English), 7);
    EXPECT_EQ(settledValue(Setting::AlertLocked, 3, Language::English), 3);
    EXPECT_EQ(shownText(Setting::VoxFunction, {}, {}, Language::English), "");
}

TEST(OptionalFeaturesFields, EverySettingReachesItsOwnField)
{
    model::OptionalFeatures options;
    model::RadioFlags flags;
    int value = 100;
    for (const SettingRow& row : kSettingTable)
        storeValue(row.setting, value++, options, flags);
    value = 100;
    for (const SettingRow& row : kSettingTable)
        EXPECT_EQ(storedValue(row.setting, options, flags), value++) << row.name;
    EXPECT_EQ(flags.alertEnabled, storedValue(Setting::AlertLocked, options, flags));
    EXPECT_EQ(flags.bandExtension, storedValue(Setting::BandExtension, options, flags));
    EXPECT_EQ(flags.functionEnabled, storedValue(Setting::FunctionLocked, options, flags));
    // The code texts are not settings of the window: they stay as they were.
    EXPECT_EQ(options.pttIdBotCode, model::OptionalFeatures{}.pttIdBotCode);
}

TEST(OptionalFeaturesBand, ExtensionChangesOnlyInTheBandItExtends)
{
    EXPECT_TRUE(bandExtensionChangeable("400 - 480 MHz"));
    EXPECT_FALSE(bandExtensionChangeable("136 - 174 MHz"));
    EXPECT_FALSE(bandExtensionChangeable("200 - 260 MHz"));
    EXPECT_FALSE(bandExtensionChangeable("400 - 480 MHz "));
}

} // namespace
} // namespace corvane::features::opt
