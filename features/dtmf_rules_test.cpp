// The DTMF window's rules: its lists in both languages, which item a stored value shows (with the
// first-item fallback), which value a chosen item stores, the code boxes and "Self ID", and the
// autodial list kept in the order of first use.

#include "features/dtmf_rules.h"

#include "model/new_document.h"

#include <gtest/gtest.h>

#include <tuple>

namespace corvane::features::dtmf {
namespace {

using model::Language;

// The eight List-kind controls of kControlTable; the round-trip test walks each of them in both
// languages, so a list control missing here goes unchecked.
constexpr Control kListControls[] = {Control::Speed,           Control::FirstDigitTime, Control::FirstDigitDelay,
                                     Control::StarHashTone,    Control::DCodeAssignment, Control::GroupCode,
                                     Control::AutoResetTimer, Control::DecodingResponse};

// Reads the field a list control commits to, so a commit can be checked; FirstDigitTime,
// StarHashTone and AutoResetTimer yield -1, and the commit test's cases use only the five controls
// handled here.
model::Integer storedValue(Control control, const model::DtmfSettings& dtmf)
{
    switch (control) {
    case Control::Speed: return dtmf.dtmfSpeed;
    case Control::FirstDigitDelay: return dtmf.firstDigitDelay;
    case Control::GroupCode: return dtmf.groupCode;
    case Control::DCodeAssignment: return dtmf.dCodeAssignment;
    case Control::DecodingResponse: return dtmf.decodingResponse;
    default: return -1;
    }
}

// Copies all N stored bytes, padding blanks and any NUL included, so the tests compare the raw
// field.
template <std::size_t N>
std::string bytesOf(const model::FixedText<N>& text)
{
    return std::string(text.bytes().data(), N);
}

TEST(DtmfLists, ItemsInTheirOrderInBothLanguages)
{
    struct Case
    {
        Control control;
        Language language;
        std::size_t count;
        std::vector<std::string> some; // the first items, then the last one
    };
    // Each case checks the item count, the leading items of `some` and, separately, that its last
    // element is the list's last item; for GroupCode all seven are given, so its whole order is
    // checked.
    const Case cases[] = {
        {Control::Speed, Language::English, 10, {"50", "100", "150", "500"}},
        {Control::FirstDigitTime, Language::Chinese, 4, {"关", "100", "500", "1000"}},
        {Control::FirstDigitDelay, Language::English, 26, {"Off", "100", "200", "2500"}},
        {Control::StarHashTone, Language::English, 4, {"Off", "100", "500", "1000"}},
        {Control::DCodeAssignment, Language::English, 17, {"D Code", "1s", "2s", "16s"}},
        {Control::DCodeAssignment, Language::Chinese, 17, {"D 码", "1秒", "2秒", "16秒"}},
        {Control::GroupCode, Language::English, 7, {"Off", "A", "B", "C", "D", "#", "*"}},
        {Control::AutoResetTimer, Language::Chinese, 16, {"关", "1", "2", "15"}},
        {Control::DecodingResponse, Language::English, 4, {"Off", "Shock", "Beep Tone", "Beep Tone & Response"}},
        {Control::DecodingResponse, Language::Chinese, 4, {"关", "震动", "提示音", "提示音+回复"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> items = listItems(c.control, c.language);
        SCOPED_TRACE(controlRow(c.control).name);
        ASSERT_EQ(items.size(), c.count);
        // Stopping at i + 1 leaves the last element of `some` for items.back(): for Speed, "50",
        // "100" and "150" are items 0 to 2 and "500" is item 9.
        for (std::size_t i = 0; i + 1 < c.some.size(); ++i) {
            EXPECT_EQ(items[i], c.some[i]);
        }
        EXPECT_EQ(items.back(), c.some.back());
    }
    // A code box has no items.
    EXPECT_TRUE(listItems(Control::BotCode, Language::English).empty());
}

TEST(DtmfLists, StoredValuesShowTheirItemOrTheFirstOne)
{
    // Values outside a list fall back to its first item: Speed 10 in a 10-item list shows "50";
    // FirstDigitDelay 26 would read 2600, which "Off", 100..2500 lack, so "Off"; GroupCode 0 to 9
    // are digits without an item, so "Off".
    const std::tuple<Control, model::Integer, Language, std::string> cases[] = {
        {Control::Speed, 1, Language::English, "100"},
        {Control::Speed, 9, Language::English, "500"},
        {Control::Speed, 10, Language::English, "50"},
        {Control::Speed, -1, Language::English, "50"},
        {Control::FirstDigitDelay, 10, Language::English, "1000"},
        {Control::FirstDigitDelay, 7, Language::English, "700"},
        {Control::FirstDigitDelay, 25, Language::English, "2500"},
        {Control::FirstDigitDelay, 0, Language::English, "Off"},
        {Control::FirstDigitDelay, 0, Language::Chinese, "关"},
        {Control::FirstDigitDelay, 26, Language::English, "Off"},
        {Control::FirstDigitDelay, -3, Language::English, "Off"},
        {Control::GroupCode, 255, Language::English, "Off"},
        {Control::GroupCode, 10, Language::English, "A"},
        {Control::GroupCode, 13, Language::English, "D"},
        {Control::GroupCode, 14, Language::English, "*"},
        {Control::GroupCode, 15, Language::English, "#"},
        {Control::GroupCode, 0, Language::English, "Off"},  // a digit, but no group code
        {Control::GroupCode, 9, Language::Chinese, "关"},
        {Control::GroupCode, 16, Language::English, "Off"},
        {Control::DCodeAssignment, 16, Language::Chinese, "16秒"},
        {Control::DCodeAssignment, 17, Language::English, "D Code"},
        {Control::AutoResetTimer, 10, Language::English, "10"},
        {Control::AutoResetTimer, 16, Language::English, "Off"},
        {Control::DecodingResponse, 3, Language::English, "Beep Tone & Response"},
        {Control::DecodingResponse, 4, Language::English, "Off"},
        {Control::FirstDigitTime, 3, Language::English, "1000"},
        {Control::StarHashTone, 255, Language::English, "Off"},
    };
    for (const auto& [control, value, language, shown] : cases) {
        model::DtmfSettings dtmf;
        // One value goes to all eight list fields, so each case reads its own control's field
        // whichever it is.
        dtmf.dtmfSpeed = dtmf.firstDigitTime = dtmf.firstDigitDelay = dtmf.starHashTone = dtmf.dCodeAssignment =
            dtmf.groupCode = dtmf.autoResetTimer = dtmf.decodingResponse = value;
        EXPECT_EQ(shownItem(control, dtmf, language), shown) << controlRow(control).name << " " << value;
    }
}

TEST(DtmfLists, ChosenItemsStoreTheirValue)
{
    // FirstDigitDelay "2500" stores 2500 / 100 = 25; GroupCode "*" stores 14 and "#" 15 although
    // "#" comes before "*" in the list, so the index alone does not give the stored value.
    const std::tuple<Control, std::string, Language, model::Integer> cases[] = {
        {Control::FirstDigitDelay, "2500", Language::English, 25},
        {Control::FirstDigitDelay, "100", Language::English, 1},
        {Control::FirstDigitDelay, "Off", Language::English, 0},
        {Control::FirstDigitDelay, "关", Language::Chinese, 0},
        {Control::GroupCode, "#", Language::English, 15},
        {Control::GroupCode, "*", Language::English, 14},
        {Control::GroupCode, "A", Language::Chinese, 10},
        {Control::GroupCode, "D", Language::English, 13},
        {Control::GroupCode, "Off", Language::English, 255},
        {Control::GroupCode, "关", Language::Chinese, 255},
        {Control::Speed, "500", Language::English, 9},
        {Control::DCodeAssignment, "3秒", Language::Chinese, 3},
        {Control::DecodingResponse, "Shock", Language::English, 1},
    };
    for (const auto& [control, text, language, stored] : cases) {
        const std::vector<std::string> items = listItems(control, language);
        // The index equals items.size() when the text is missing, which ASSERT_LT stops before
        // commitListChoice gets an index past the end.
        const auto index = std::find(items.begin(), items.end(), text) - items.begin();
        ASSERT_LT(index, static_cast<long>(items.size())) << text;
        model::DtmfSettings dtmf;
        commitListChoice(control, dtmf, static_cast<int>(index), text, language);
        EXPECT_EQ(storedValue(control, dtmf), stored) << text;
    }
}

TEST(DtmfLists, EveryItemChosenIsShownAgain)
{
    // Whatever is chosen, reopening the window shows the same item: no value is lost between the
    // commit rule and the loading rule of a list.
    for (const Language language : {Language::English, Language::Chinese}) {
        for (const Control control : kListControls) {
            const std::vector<std::string> items = listItems(control, language);
            for (int index = 0; index < static_cast<int>(items.size()); ++index) {
                // A fresh DtmfSettings for each item, so no earlier commit is left in the field
                // for shownItemIndex to read.
                model::DtmfSettings dtmf;
                commitListChoice(control, dtmf, index, items[static_cast<std::size_t>(index)], language);
                // Indices are compared: GroupCode's "Off" at index 0 stores 255, which must lead
                // back to index 0.
                EXPECT_EQ(shownItemIndex(control, dtmf, language), index)
                    << controlRow(control).name << " " << items[static_cast<std::size_t>(index)];
            }
        }
    }
}

TEST(DtmfSideTone, AnyValueButZeroIsTicked)
{
    model::DtmfSettings dtmf;
    // 5 is ticked although commitSideTone only ever stores 0 or 1, as the lines below check.
    for (const auto& [stored, ticked] : {std::pair{0, false}, {1, true}, {5, true}}) {
        dtmf.sideTone = static_cast<model::Integer>(stored);
        EXPECT_EQ(sideToneTicked(dtmf), ticked) << stored;
    }
    commitSideTone(dtmf, true);
    EXPECT_EQ(dtmf.sideTone, 1);
    commitSideTone(dtmf, false);
    EXPECT_EQ(dtmf.sideTone, 0);
}

TEST(DtmfCodes, StarAndHashAreStoredAsEAndFBlankPadded)
{
    model::DtmfSettings dtmf;
    commitCode(Control::BotCode, dtmf, "1*2#");
    // "1*2#" is 4 characters, so the field holds "1E2F" and 12 blanks with no NUL, unlike an
    // autodial memory's digits.
    EXPECT_EQ(bytesOf(dtmf.botCode), "1E2F            ");
    EXPECT_EQ(shownCode(Control::BotCode, dtmf), "1*2#");
    // Committing BotCode leaves eotCode equal to a default FixedText<16>.
    EXPECT_EQ(dtmf.eotCode, model::FixedText<16>()); // only the box's own field

    commitCode(Control::KillCode, dtmf, "ABCD0123456789*#");
    // Sixteen characters fill the field exactly, with no padding.
    EXPECT_EQ(bytesOf(dtmf.killCode), "ABCD0123456789EF");
    commitCode(Control::StunCode, dtmf, "");
    EXPECT_EQ(bytesOf(dtmf.stunCode), std::string(16, ' '));
    // An empty text stores 16 blanks and shows as empty.
    EXPECT_EQ(shownCode(Control::StunCode, dtmf), "");

    // Codes from a file or a radio: the digits, a NUL and blanks.
    dtmf.eotCode = "F1E";
    // "F" shows as "#" and "E" as "*".
    EXPECT_EQ(shownCode(Control::EotCode, dtmf), "#1*");
}

TEST(DtmfSelfId, FewerThanThreeDigitsAreRefusedAndNothingIsStored)
{
    model::DtmfSettings dtmf;
    dtmf.selfId = "4711";
    // Texts of 0, 1 and 2 characters are refused and selfId keeps "4711".
    for (const char* refused : {"", "1", "12"}) {
        EXPECT_FALSE(commitSelfId(dtmf, refused)) << refused;
        EXPECT_EQ(dtmf.selfId.value(), "4711");
    }
    EXPECT_TRUE(commitSelfId(dtmf, kSelfIdReset));
    // kSelfIdReset is the shortest accepted text: "000" plus 7 blanks makes 10.
    EXPECT_EQ(bytesOf(dtmf.selfId), "000       ");
    EXPECT_TRUE(commitSelfId(dtmf, "0123456789"));
    EXPECT_EQ(bytesOf(dtmf.selfId), "0123456789");

    // Shown without the blanks around it, and without what a NUL ends.
    dtmf.selfId = "000";
    EXPECT_EQ(shownSelfId(dtmf), "000");
    // Leading blanks are trimmed as well as trailing ones.
    dtmf.selfId = "  123";
    EXPECT_EQ(shownSelfId(dtmf), "123");
}

// numbers() lists the memory numbers of the first dtmfMemoryCount entries in list order, the order
// of first use these tests check; entries past the count are ignored.
class Autodial : public ::testing::Test
{
protected:
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (int i = 0; i < settings.dtmfMemoryCount; ++i) {
            out.push_back(settings.dtmfMemory[static_cast<std::size_t>(i)].number);
        }
        return out;
    }

    model::RadioSettings settings;
};

TEST_F(Autodial, EntriesKeepTheOrderOfFirstUse)
{
    commitAutodialMemory(settings, 5, "123");
    commitAutodialMemory(settings, 2, "*9#");
    EXPECT_EQ(numbers(), (std::vector<int>{5, 2}));
    // Entry 1 (memory 2) holds "*9#" as "E9F", a NUL and 12 blanks: 3 + 1 + 12 = 16 bytes.
    EXPECT_EQ(bytesOf(settings.dtmfMemory[1].digits), std::string("E9F\0            ", 16));

    // Changing memory 5 keeps its place.
    commitAutodialMemory(settings, 5, "0123456789ABCD*#");
    // Memory 5 is overwritten at list position 0; its 16 characters leave no room for a NUL.
    EXPECT_EQ(numbers(), (std::vector<int>{5, 2}));
    EXPECT_EQ(bytesOf(settings.dtmfMemory[0].digits), "0123456789ABCDEF");

    const auto rows = autodialRows(settings);
    EXPECT_EQ(rows[4], "0123456789ABCD*#");
    EXPECT_EQ(rows[1], "*9#");
    // Rows are indexed by memory number minus 1, so memory 5 is rows[4]; the 14 memories without
    // an entry show empty text.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string()), 14);
}

TEST_F(Autodial, ClearingRemovesTheEntryAndMovesTheLaterOnesUp)
{
    commitAutodialMemory(settings, 5, "1");
    commitAutodialMemory(settings, 2, "2");
    commitAutodialMemory(settings, 9, "9");
    commitAutodialMemory(settings, 5, "");
    // Removing memory 5 from position 0 moves 2 and 9 up to positions 0 and 1.
    EXPECT_EQ(numbers(), (std::vector<int>{2, 9}));
    commitAutodialMemory(settings, 9, "");
    EXPECT_EQ(numbers(), std::vector<int>{2});
    EXPECT_EQ(settings.dtmfMemory[0].digits.value(), "2");

    // A memory without an entry: clearing it adds nothing.
    commitAutodialMemory(settings, 7, "");
    EXPECT_EQ(numbers(), std::vector<int>{2});
    // Used again, it goes to the end.
    commitAutodialMemory(settings, 5, "55");
    // Memory 5 was removed, so it is appended as a new entry instead of regaining its first place.
    EXPECT_EQ(numbers(), (std::vector<int>{2, 5}));
}

TEST_F(Autodial, RowsShowOnlyTheMemoriesTheListHolds)
{
    settings.dtmfMemoryCount = 3;
    const auto entry = [](int number, std::string_view digits) {
        return model::DtmfMemoryEntry{static_cast<model::Integer>(number), model::FixedText<16>(digits)};
    };
    settings.dtmfMemory[0] = entry(16, "F1E");
    settings.dtmfMemory[1] = entry(0, "11");  // no such memory
    settings.dtmfMemory[2] = entry(17, "22"); // no such memory
    settings.dtmfMemory[3] = entry(3, "33");  // after the count: a leftover
    // Only entries 0 to 2 are read; numbers 0 and 17 lie outside 1..16 and give no row, and entry
    // 3 lies past the count, so only memory 16 shows, in rows[15].
    const auto rows = autodialRows(settings);
    EXPECT_EQ(rows[15], "#1*");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string()), 15);

    // Every memory used once fills the list; each can still be changed and cleared.
    model::RadioSettings full;
    for (int number = 16; number >= 1; --number) {
        // Counting down from 16 fills all 16 entries in that order, so entry 0 holds memory 16;
        // number % 10 stores "6" for memory 16 and "0" for 10.
        commitAutodialMemory(full, number, std::to_string(number % 10));
    }
    EXPECT_EQ(full.dtmfMemoryCount, 16);
    EXPECT_EQ(full.dtmfMemory[0].number, 16);
    // Memory 1 was used last, so clearing it removes the final entry and the count drops from 16
    // to 15.
    commitAutodialMemory(full, 1, "");
    EXPECT_EQ(full.dtmfMemoryCount, 15);
    EXPECT_EQ(model::findDtmfMemory(full, 1), 0);
}

} // namespace
} // namespace corvane::features::dtmf
