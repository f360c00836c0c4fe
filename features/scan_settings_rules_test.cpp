// The scan rules: the time list, the priority-channel list of a bank, the revert choices of each
// priority mode with the mapping of a value the mode does not offer, the enabled states, and the
// texts the window shows for a document.

#include "features/scan_settings_rules.h"

#include "model/new_document.h"

#include <gtest/gtest.h>

namespace corvane::features::scan {
namespace {

using model::Language;

model::ConfigDocument documentWithChannels(std::initializer_list<int> numbers)
{
    model::ConfigDocument document;
    model::setDefaultScan(document.settings);
    for (int number : numbers)
        model::appendChannelEntry(document, static_cast<model::Integer>(number), "43500000", "43500000");
    return document;
}

TEST(ScanTimes, NineItemsFromOneToFiveSeconds)
{
    EXPECT_EQ(timeItems(), (std::vector<std::string>{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"}));
    EXPECT_EQ(timeItem(8), 8);
    for (int outside : {9, -1, 255})
        EXPECT_EQ(timeItem(outside), 0) << outside;
}

TEST(ScanPriorityChannels, BankListsItsChannelsAscending)
{
    const auto document = documentWithChannels({7, 1, 3});
    EXPECT_EQ(priorityChannelItems(document, 1), (std::vector<std::string>{"1", "3", "7"}));
    EXPECT_TRUE(priorityChannelItems(document, 2).empty());
    // Numbers within their bank, compared as numbers, not as texts ("10" after "9").
    const auto wide = documentWithChannels({10, 9, 16});
    EXPECT_EQ(priorityChannelItems(wide, 1), (std::vector<std::string>{"9", "10", "16"}));
    EXPECT_EQ(priorityChannelCaption(1, Language::English), "Priority Channel 1");
    EXPECT_EQ(priorityChannelCaption(1, Language::Chinese), "优先信道 1");

    const auto items = priorityChannelItems(document, 1);
    EXPECT_EQ(priorityChannelItem(items, 7), 2);
    EXPECT_FALSE(priorityChannelItem(items, 255));
    EXPECT_FALSE(priorityChannelItem(items, 256)); // an unset entry after a read
    EXPECT_EQ(priorityChannelValue("7"), 7);
    EXPECT_EQ(priorityChannelValue(""), 255);
}

TEST(ScanRevert, EachModeOffersItsChoicesAndMapsTheOthersOntoThem)
{
    struct Case
    {
        int mode;
        int revert;
        std::optional<int> stored; // the revert value the selected item stores; none: no item
    };
    const Case cases[] = {
        {0, 0, 0},  {0, 1, 1},  {0, 2, 0},  {0, 3, 1},  // None: the two "Selected" choices
        {1, 0, 0},  {1, 1, 1},  {1, 2, 2},  {1, 3, 3},  // Fixd: all four
        {2, 0, 2},  {2, 1, 3},  {2, 2, 2},  {2, 3, 3},  // Selected: the two "Priority" choices
        {1, 4, std::nullopt}, {1, -1, std::nullopt},    // Fixd has no item for them
        {7, 2, 2},  {7, 9, std::nullopt},               // an unknown mode lists all four
    };
    for (const Case& c : cases) {
        const auto item = revertItem(c.mode, c.revert);
        const auto positions = revertPositions(c.mode);
        std::optional<int> stored;
        if (item) {
            ASSERT_LT(*item, static_cast<int>(positions.size()));
            stored = revertValueOfText(revertItems(c.mode, Language::Chinese)[static_cast<std::size_t>(*item)],
                                       Language::Chinese);
        }
        EXPECT_EQ(stored, c.stored) << "mode " << c.mode << " revert " << c.revert;
    }
    EXPECT_EQ(revertItems(2, Language::English), (std::vector<std::string>{"Priority", "Priority+Talk Back"}));
    EXPECT_FALSE(revertValueOfText("Selected", Language::Chinese));
}

TEST(ScanEnabledStates, FollowThePriorityMode)
{
    EXPECT_FALSE(enabledStates(0).priorityChannel);
    EXPECT_FALSE(enabledStates(0).lookBack);
    EXPECT_TRUE(enabledStates(1).priorityChannel);
    EXPECT_TRUE(enabledStates(1).lookBack);
    EXPECT_FALSE(enabledStates(2).priorityChannel);
    EXPECT_TRUE(enabledStates(2).lookBack);
    EXPECT_FALSE(enabledStates(3).priorityChannel);
    EXPECT_FALSE(priorityModeItem(3));
    EXPECT_FALSE(priorityChannelEnabledAfterChange(false, 1));
    EXPECT_FALSE(priorityChannelEnabledAfterChange(true, 2));
    EXPECT_TRUE(priorityChannelEnabledAfterChange(true, 1));
}

TEST(ScanShownTexts, AreWhatTheWindowShowsForTheDocument)
{
    auto document = documentWithChannels({1, 3, 7});
    auto& scan = document.settings.scan;
    scan[kPriorityModeEntry] = 0;
    scan[kRevertEntry] = 3;
    scan[kLookBackAEntry] = 4;
    scan[kTxDwellEntry] = 30;
    scan[1] = 3;
    EXPECT_EQ(shownPriorityText(document.settings, Language::English), "None");
    EXPECT_EQ(shownRevertText(document.settings, Language::English), "Selected+Talk Back");
    EXPECT_EQ(shownTimeText(document.settings, kLookBackAEntry), "3.0");
    EXPECT_EQ(shownTimeText(document.settings, kTxDwellEntry), "1.0");
    EXPECT_EQ(shownPriorityChannelText(document, 1), "3");
    EXPECT_EQ(shownPriorityChannelText(document, 2), "");

    scan[kPriorityModeEntry] = 5;
    scan[1] = 4;
    EXPECT_EQ(shownPriorityText(document.settings, Language::Chinese), "");
    EXPECT_EQ(shownRevertText(document.settings, Language::Chinese), "优先+当前通话");
    EXPECT_EQ(shownPriorityChannelText(document, 1), "");
}

} // namespace
} // namespace corvane::features::scan
