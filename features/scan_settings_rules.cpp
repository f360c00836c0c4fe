/*
 * Builds the drop-down item lists of the scan editor (time steps, priority modes, revert choices,
 * the channel numbers of a bank) and maps stored scan entries to the item each list selects, and
 * chosen items back to stored values. The shown*Text functions join both halves: they build a
 * list, look up the item for the stored entry and return its text, or an empty string when no item
 * matches, so the report shows what the window would. Revert handling depends on the priority-mode
 * entry: revertPositions picks the rows of the revert table a mode offers, and revertItem maps a
 * stored revert value onto those rows. Every function depends only on its arguments.
 */
#include "features/scan_settings_rules.h"

#include "features/list_lookups.h"
#include "model/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::features::scan {

namespace {

constexpr int kTimeItems = 9; // 1.0 s .. 5.0 s
constexpr int kRevertPriorityPair = 2; // the revert table's "Priority" pair starts here

// True only for 0, 1 and 2, because the three enumerators are contiguous from None to Selected.
bool knownMode(int priorityMode)
{
    return priorityMode >= static_cast<int>(PriorityMode::None) &&
           priorityMode <= static_cast<int>(PriorityMode::Selected);
}

} // namespace

// A linear search of the four time settings. Any other entry, such as the priority mode 0 or a
// bank entry 1..8, throws, so callers must pass one of the kTimeSettings entries.
const TimeSetting& timeSetting(int entry)
{
    for (const TimeSetting& setting : kTimeSettings) {
        if (setting.entry == entry)
            return setting;
    }
    throw std::logic_error("not a time entry");
}

std::vector<std::string> timeItems()
{
    std::vector<std::string> items;
    for (int i = 0; i < kTimeItems; ++i)
        items.push_back(model::formatDecimal(1.0 + 0.5 * i, 1, 1));
    return items;
}

int timeItem(int stored)
{
    // An index the list lacks selects the first item, as the tests show for 9, -1 and 255;
    // value_or(0) also turns an empty result into item 0.
    return itemIndexOrFirst(timeItems(), stored).value_or(0);
}

std::vector<std::string> priorityModeItems(model::Language language)
{
    std::vector<std::string> items;
    // The items follow the enum order, so an item index equals the mode value, which
    // priorityModeItem and shownPriorityText rely on.
    for (const model::TextPair& text : kPriorityModeTexts)
        items.emplace_back(model::pick(text, language));
    return items;
}

std::optional<int> priorityModeItem(int stored)
{
    return knownMode(stored) ? std::optional<int>(stored) : std::nullopt;
}

std::string priorityChannelCaption(int bank, model::Language language)
{
    return std::string(model::pick(kPriorityChannelCaption, language)) + " " + model::formatInteger(bank);
}

std::vector<std::string> priorityChannelItems(const model::ConfigDocument& document, int bank)
{
    std::vector<int> numbers;
    // Clamping keeps the loop inside the channels array even when the stored count is negative or
    // larger than kMaxChannels.
    const int count = std::clamp<int>(document.channelCount, 0, model::kMaxChannels);
    for (int p = 0; p < count; ++p) {
        const int number = document.channels[static_cast<std::size_t>(p)].number;
        // Bank b covers the numbers (b - 1) * 16 + 1 to b * 16; for bank 2 that is 17..32.
        if (number > (bank - 1) * kChannelsPerBank && number <= bank * kChannelsPerBank)
            numbers.push_back((number - 1) % kChannelsPerBank + 1);
    }
    // Sorting the integers before formatting puts 10 after 9; sorting the texts would put "10"
    // before "9".
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> items;
    for (int number : numbers)
        items.push_back(model::formatInteger(number));
    return items;
}

std::optional<int> priorityChannelItem(std::span<const std::string> items, int stored)
{
    // Matching is by text, so a stored 255 (none) or any number that is not in the bank finds no
    // item.
    return itemIndexOf(items, model::formatInteger(stored));
}

model::Integer priorityChannelValue(std::string_view shown)
{
    const auto number = model::parseInteger(shown);
    // An empty selection does not parse as a number, and falls back to 255 for no priority
    // channel.
    return number ? static_cast<model::Integer>(*number) : kNoPriorityChannel;
}

std::vector<int> revertPositions(int priorityMode)
{
    switch (priorityMode) {
    case static_cast<int>(PriorityMode::None):
        return {0, 1};
    case static_cast<int>(PriorityMode::Selected):
        return {kRevertPriorityPair, kRevertPriorityPair + 1};
    default:
        return {0, 1, 2, 3};
    }
}

std::vector<std::string> revertItems(int priorityMode, model::Language language)
{
    std::vector<std::string> items;
    for (int position : revertPositions(priorityMode))
        items.emplace_back(model::pick(kRevertTexts[static_cast<std::size_t>(position)], language));
    return items;
}

std::optional<int> revertItem(int priorityMode, int revert)
{
    // These modes list only two items, so the low bit picks one. Under Selected a revert of 0 or 2
    // becomes item 0 ("Priority"); under None a revert of 3 becomes item 1 ("Selected+Talk Back").
    if (priorityMode == static_cast<int>(PriorityMode::None) ||
        priorityMode == static_cast<int>(PriorityMode::Selected))
        return revert & 1;
    // Fixd and unknown modes list all four rows in table order, so the value is its own item when
    // it lies in 0..3.
    if (revert < 0 || revert >= static_cast<int>(kRevertTexts.size()))
        return std::nullopt;
    return revert;
}

std::optional<int> revertValueOfText(std::string_view text, model::Language language)
{
    for (std::size_t i = 0; i < kRevertTexts.size(); ++i) {
        // Compares with the text in the given language only, so an English name looked up under
        // Chinese finds nothing.
        if (model::pick(kRevertTexts[i], language) == text)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

EnabledStates enabledStates(int priorityMode)
{
    switch (priorityMode) {
    case static_cast<int>(PriorityMode::None):
        return {false, false};
    case static_cast<int>(PriorityMode::Fixd):
        return {true, true};
    default:
        return {false, true};
    }
}

std::string shownPriorityText(const model::RadioSettings& settings, model::Language language)
{
    // An unknown mode yields no item, and the function then returns empty text.
    const auto item = priorityModeItem(settings.scan[kPriorityModeEntry]);
    return item ? priorityModeItems(language)[static_cast<std::size_t>(*item)] : std::string{};
}

std::string shownTimeText(const model::RadioSettings& settings, int entry)
{
    return timeItems()[static_cast<std::size_t>(timeItem(settings.scan[static_cast<std::size_t>(entry)]))];
}

std::string shownRevertText(const model::RadioSettings& settings, model::Language language)
{
    const int mode = settings.scan[kPriorityModeEntry];
    const auto item = revertItem(mode, settings.scan[kRevertEntry]);
    // The item indexes the list of this same mode, which has two entries under None and Selected
    // and four otherwise, matching revertItem's range.
    return item ? revertItems(mode, language)[static_cast<std::size_t>(*item)] : std::string{};
}

std::string shownPriorityChannelText(const model::ConfigDocument& document, int bank)
{
    const std::vector<std::string> items = priorityChannelItems(document, bank);
    // The priority channel of bank n is stored at scan entry n.
    const auto item = priorityChannelItem(items, document.settings.scan[static_cast<std::size_t>(bank)]);
    return item ? items[static_cast<std::size_t>(*item)] : std::string{};
}

} // namespace corvane::features::scan
