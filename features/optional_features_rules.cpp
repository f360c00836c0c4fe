/*
 * Turns each optional-features setting into drop-down items, built from the word tables or from
 * number ranges, finds its field in OptionalFeatures or RadioFlags, and converts between stored
 * values and items in both directions. loadedItem gives the item a stored value selects, and
 * committedValue gives the value an item stores. settledValue chains the two to reproduce what
 * opening the window leaves behind, and shownText uses loadedItem for the printed text. Check
 * boxes use loadedTicked and committedTick instead, with AlertLocked and FunctionLocked inverted.
 */
#include "features/optional_features_rules.h"

#include "features/list_lookups.h"
#include "model/model_band.h"
#include "model/number_text.h"

#include <cmath>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace corvane::features::opt {

namespace {

// TOT items are multiples of 15 s over 40 steps, "15" to "600", and the stored value is the step
// count.
constexpr int kTotStepSeconds = 15;
constexpr int kTotSteps = 40;
constexpr int kTotWarningFirst = 5;
constexpr int kTotWarningLast = 10;
constexpr int kSquelchLevels = 10; // 0..9
constexpr int kVoxLevels = 9;      // 1..9
// There are 28 steps of 0.1 s from 0.3, so the last is 0.3 + 0.1 × 27 = 3.0.
constexpr int kVoxDelays = 28;     // 0.3 s .. 3.0 s

// Keeps the table order, so an item's index is its table index.
std::vector<std::string> words(std::span<const model::TextPair> pairs, model::Language language)
{
    std::vector<std::string> items;
    items.reserve(pairs.size());
    for (const model::TextPair& pair : pairs)
        items.emplace_back(model::pick(pair, language));
    return items;
}

// Includes `last` when the step lands on it: numbers(15, 600, 15) gives 40 texts.
std::vector<std::string> numbers(int first, int last, int step = 1)
{
    std::vector<std::string> items;
    for (int n = first; n <= last; n += step)
        items.push_back(model::formatInteger(n));
    return items;
}

// The item at the stored index; none outside the list.
std::optional<int> itemAtOrNone(std::span<const std::string> items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        return std::nullopt;
    return index;
}

// The item at the stored index; the first item above the list, none below it.
std::optional<int> itemAtOrFirstAbove(std::span<const std::string> items, int index)
{
    // Negative values have no item. The rest go to the shared look-up, which maps values past the
    // end to 0 and an empty list to none.
    if (index < 0)
        return std::nullopt;
    return itemIndexOrFirst(items, index);
}

// The number an item's text reads as; 0 for a text that is no number.
int itemNumber(const std::string& text)
{
    return static_cast<int>(std::lround(model::parseDecimal(text).value_or(0.0)));
}

// The field of an option setting, const or not.
template <class Options>
auto& optionField(Setting setting, Options& o)
{
    switch (setting) {
    case Setting::TotTime:
        return o.totTime;
    case Setting::TotWarning:
        return o.totWarning;
    case Setting::SquelchLevel:
        return o.squelchLevel;
    case Setting::VoicePrompt:
        return o.voicePrompt;
    case Setting::NoSignalTailElim:
        return o.noSignalTailElim;
    case Setting::BatterySave:
        return o.batterySave;
    case Setting::TailElimType:
        return o.tailElimType;
    case Setting::VoxFunction:
        return o.voxFunction;
    case Setting::VoxLevel:
        return o.voxLevel;
    case Setting::VoxDelay:
        return o.voxDelay;
    case Setting::CancelOperation:
        return o.cancelOperation;
    case Setting::VoxProceedTone:
        return o.voxProceedTone;
    case Setting::MicSensitivity:
        return o.micSensitivity;
    case Setting::MicNoiseReduction:
        return o.micNoiseReduction;
    case Setting::Beep:
        return o.beep;
    case Setting::ScramblerActivation:
        return o.scramblerActivation;
    case Setting::ScramblerBackup:
        return o.scramblerBackup;
    case Setting::FrequencyShow:
        return o.frequencyShow;
    case Setting::CloneMode:
        return o.cloneMode;
    case Setting::Compander:
        return o.compander;
    case Setting::ResetAllowed:
        return o.resetAllowed;
    case Setting::CallResponse:
        return o.callResponse;
    case Setting::PttIdType:
        return o.pttIdType;
    case Setting::PttIdMode:
        return o.pttIdMode;
    case Setting::AlertLocked:
    case Setting::BandExtension:
    case Setting::FunctionLocked:
        break;
    }
    throw std::logic_error("not an option field");
}

// The flag of a flag setting, const or not; null for the option settings.
template <class Flags>
auto* flagField(Setting setting, Flags& flags)
{
    using Flag = std::remove_reference_t<decltype((flags.alertEnabled))>;
    switch (setting) {
    case Setting::AlertLocked:
        return &flags.alertEnabled;
    case Setting::BandExtension:
        return &flags.bandExtension;
    case Setting::FunctionLocked:
        return &flags.functionEnabled;
    default:
        // The null is cast to the same pointer type the other branches return, const when Flags is
        // const, as auto* deduction needs one type for every return.
        return static_cast<Flag*>(nullptr);
    }
}

// The boxes that show the inverse of their flag ("Alert Locked" is ticked while the alert
// function is not enabled).
bool shownInverted(Setting setting)
{
    return setting == Setting::AlertLocked || setting == Setting::FunctionLocked;
}

} // namespace

// Searches the table in order; the throw is reached only if a setting lacks a row.
const SettingRow& settingRow(Setting setting)
{
    for (const SettingRow& row : kSettingTable) {
        if (row.setting == setting)
            return row;
    }
    throw std::logic_error("setting without a row");
}

std::vector<std::string> listItems(Setting setting, model::Language language)
{
    switch (setting) {
    // "Off" is item 0, so each item i above it reads 15 × i seconds.
    case Setting::TotTime: {
        std::vector<std::string> items{std::string(model::pick(kOff, language))};
        for (const std::string& seconds : numbers(kTotStepSeconds, kTotStepSeconds * kTotSteps, kTotStepSeconds))
            items.push_back(seconds);
        return items;
    }
    case Setting::TotWarning:
        return numbers(kTotWarningFirst, kTotWarningLast);
    case Setting::SquelchLevel:
        return numbers(0, kSquelchLevels - 1);
    case Setting::VoicePrompt:
        return words(std::span(kVoicePromptTexts).first(kVoicePromptsOffered), language);
    case Setting::NoSignalTailElim:
        return words(kNoSignalTailElimTexts, language);
    case Setting::BatterySave:
        return words(kBatterySaveTexts, language);
    case Setting::TailElimType:
        return words(kTailElimTypeTexts, language);
    case Setting::VoxLevel:
        return numbers(1, kVoxLevels);
    case Setting::VoxDelay: {
        std::vector<std::string> items;
        for (int i = 0; i < kVoxDelays; ++i)
            items.push_back(model::formatDecimal(0.3 + 0.1 * i, 1, 1));
        return items;
    }
    case Setting::MicSensitivity:
        return words(kMicSensitivityTexts, language);
    case Setting::MicNoiseReduction:
        return words(kMicNoiseReductionTexts, language);
    case Setting::CallResponse:
        return words(kCallResponseTexts, language);
    case Setting::PttIdType:
        return words(kPttIdTypeTexts, language);
    case Setting::PttIdMode:
        return words(kPttIdModeTexts, language);
    // Check boxes fall here and get no items.
    default:
        return {};
    }
}

int storedValue(Setting setting, const model::OptionalFeatures& options, const model::RadioFlags& flags)
{
    // Flags are tried first because optionField throws for the three flag settings.
    if (const model::Integer* flag = flagField(setting, flags))
        return *flag;
    return optionField(setting, options);
}

void storeValue(Setting setting, int value, model::OptionalFeatures& options, model::RadioFlags& flags)
{
    // The int is narrowed to the record's integer type before either store.
    const auto stored = static_cast<model::Integer>(value);
    if (model::Integer* flag = flagField(setting, flags)) {
        *flag = stored;
        return;
    }
    optionField(setting, options) = stored;
}

std::optional<int> loadedItem(Setting setting, int stored, model::Language language)
{
    const std::vector<std::string> items = listItems(setting, language);
    switch (setting) {
    case Setting::TotTime:
        // "Off" below 1, else the item reading 15 x the value: none above 40.
        if (stored < 1)
            return 0;
        // A stored 4 finds "60" at item 4. A stored 41 asks for "615", which no item reads, so it
        // gets none. The 64-bit product keeps a large stored value from overflowing.
        return itemIndexOf(items, model::formatInteger(static_cast<std::int64_t>(stored) * kTotStepSeconds));
    case Setting::TotWarning:
        // An unmatched warning such as 12 falls back to item 0, "5".
        return itemIndexOf(items, model::formatInteger(stored)).value_or(0);
    case Setting::SquelchLevel:
        return itemIndexOf(items, model::formatInteger(stored));
    case Setting::VoicePrompt:
    case Setting::VoxDelay:
    case Setting::MicSensitivity:
        // A stored voice prompt of 3 lies past the three offered items and selects nothing.
        return itemAtOrNone(items, stored);
    case Setting::NoSignalTailElim:
    case Setting::BatterySave:
    case Setting::TailElimType:
    case Setting::MicNoiseReduction:
        return itemIndexOrFirst(items, stored);
    case Setting::VoxLevel:
        // Item i reads i + 1. A stored 0 gives index -1, which falls back to item 0, "1".
        return itemIndexOrFirst(items, stored - 1);
    case Setting::CallResponse:
    case Setting::PttIdType:
    case Setting::PttIdMode:
        // Above the last item: the first; a negative value has no item and is kept.
        return itemAtOrFirstAbove(items, stored);
    default:
        return std::nullopt;
    }
}

std::optional<int> committedValue(Setting setting, int item, model::Language language)
{
    const std::vector<std::string> items = listItems(setting, language);
    if (item < 0 || item >= static_cast<int>(items.size()))
        return std::nullopt;
    const std::string& text = items[static_cast<std::size_t>(item)];
    switch (setting) {
    case Setting::TotTime:
        // Divides the item's seconds by 15: item 4, "60", stores 4, and "Off" stores 0.
        return item > 0 ? static_cast<int>(std::lround(itemNumber(text) / double(kTotStepSeconds))) : 0;
    case Setting::TotWarning:
    case Setting::VoxLevel:
        // VOX level item 0 reads "1" and stores 1, so a stored 0 settles to 1.
        return text == model::pick(kOff, language) ? 0 : itemNumber(text);
    case Setting::SquelchLevel:
        return itemNumber(text);
    case Setting::VoicePrompt:
        for (std::size_t i = 0; i < kVoicePromptTexts.size(); ++i) {
            if (model::pick(kVoicePromptTexts[i], language) == text)
                return static_cast<int>(i);
        }
        return std::nullopt;
    default:
        // The other lists store the item index itself.
        return item;
    }
}

bool loadedTicked(Setting setting, int stored)
{
    // A stored 2 shows unticked in both kinds, since plain boxes tick only for 1 and inverted ones
    // only for 0.
    return shownInverted(setting) ? stored == 0 : stored == 1;
}

int committedTick(Setting setting, bool ticked)
{
    const int box = ticked ? 1 : 0;
    // Inverted boxes store 0 when ticked and 1 when not.
    return shownInverted(setting) ? 1 - box : box;
}

// Battery save 9 loads item 0 and settles to 0. TOT warning 12 settles to 5. TOT 41 has no item
// and stays 41.
int settledValue(Setting setting, int stored, model::Language language)
{
    if (settingRow(setting).control != Control::List)
        return stored;
    const auto item = loadedItem(setting, stored, language);
    if (!item)
        return stored;
    return committedValue(setting, *item, language).value_or(stored);
}

std::string shownText(Setting setting, const model::OptionalFeatures& options, const model::RadioFlags& flags,
                      model::Language language)
{
    if (settingRow(setting).control != Control::List)
        return {};
    const auto item = loadedItem(setting, storedValue(setting, options, flags), language);
    if (!item)
        return {};
    // loadedItem only yields indexes inside this same list, so the subscript stays in range.
    return listItems(setting, language)[static_cast<std::size_t>(*item)];
}

bool bandExtensionChangeable(std::string_view currentBand)
{
    // Compares the text exactly with the one band text that allows the change.
    return currentBand == model::kUhfBandText;
}

} // namespace corvane::features::opt
