/*
 * Links each DTMF control of the editor to its field in the settings, converting between stored
 * values and shown ones. For a list control, listItems builds the items from step constants,
 * shownItemIndex maps the stored number to an item, and commitListChoice maps a choice back. Code
 * boxes and Self ID keep fixed-width blank-padded text. They are shown trimmed and passed through
 * the DTMF digit conversion. The autodial memory is a compact list of numbered entries, which
 * autodialRows spreads over the rows and commitAutodialMemory edits, appends to or removes from.
 */
#include "features/dtmf_rules.h"

#include "features/list_lookups.h"
#include "model/dtmf_digits.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/text_trim.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvane::features::dtmf {

namespace {

using model::DtmfSettings;
using model::Integer;
using model::Language;

constexpr model::TextPair kOff{"Off", "关"};
constexpr model::TextPair kDCode{"D Code", "D 码"};
constexpr model::TextPair kSecondsSuffix{"s", "秒"};
constexpr model::TextPair kDecodingResponses[] = {
    {"Off", "关"},
    {"Shock", "震动"},
    {"Beep Tone", "提示音"},
    {"Beep Tone & Response", "提示音+回复"},
};
// The group-code digits after "Off", in the list's order.
constexpr std::string_view kGroupDigits[] = {"A", "B", "C", "D", "#", "*"};
// Off, 100, 500, 1000 ms: first digit time and "*" and "#" tone.
constexpr std::string_view kToneTimes[] = {"100", "500", "1000"};

// Speed items are the steps times 50 ms, so the ten items read 50 through 500.
constexpr int kSpeedSteps = 10;        // 50 .. 500 ms
constexpr int kSpeedStepMs = 50;
constexpr int kDelaySteps = 25;        // 100 .. 2500 ms
constexpr int kDelayStepMs = 100;
constexpr int kDCodeSeconds = 16;
constexpr int kAutoResetSeconds = 15;
// Stored for a group code of Off, and also whenever a chosen digit cannot be converted.
constexpr Integer kGroupOff = 255;

std::string text(const model::TextPair& pair, Language language)
{
    return std::string(model::pick(pair, language));
}

// The stored field of a list control (const or not, as the settings are).
template <class Settings>
auto& listValue(Control control, Settings& dtmf)
{
    switch (control) {
    case Control::Speed:
        return dtmf.dtmfSpeed;
    case Control::FirstDigitTime:
        return dtmf.firstDigitTime;
    case Control::FirstDigitDelay:
        return dtmf.firstDigitDelay;
    case Control::StarHashTone:
        return dtmf.starHashTone;
    case Control::DCodeAssignment:
        return dtmf.dCodeAssignment;
    case Control::GroupCode:
        return dtmf.groupCode;
    case Control::AutoResetTimer:
        return dtmf.autoResetTimer;
    case Control::DecodingResponse:
        return dtmf.decodingResponse;
    default:
        throw std::logic_error("not a DTMF list control");
    }
}

// The stored field of a code box.
template <class Settings>
auto& codeField(Control control, Settings& dtmf)
{
    switch (control) {
    case Control::BotCode:
        return dtmf.botCode;
    case Control::EotCode:
        return dtmf.eotCode;
    case Control::StunCode:
        return dtmf.stunCode;
    case Control::KillCode:
        return dtmf.killCode;
    default:
        throw std::logic_error("not a DTMF code box");
    }
}

// `text` cut to `width` characters and filled with blanks up to it: no NUL, as the code boxes and
// "Self ID" store their texts.
std::string blankPadded(std::string_view text, std::size_t width)
{
    // For "123" and width 5 this gives "123" followed by two blanks; a longer text is cut to the
    // width.
    std::string padded(text.substr(0, std::min(text.size(), width)));
    padded.resize(width, ' ');
    return padded;
}

// The shown digit of a group code: its hexadecimal digit converted, for the values 10..15 that
// have one; none otherwise (0..9 are no group digit, 255 is Off).
std::string groupCodeDigit(Integer value)
{
    if (value < 10 || value > 15) {
        return {};
    }
    // Value 10 maps to 'A' and value 12 to 'C' before the stored-to-shown conversion.
    return model::dtmfStoredToShown(std::string(1, static_cast<char>('A' + (value - 10))));
}

} // namespace

const ControlRow& controlRow(Control control)
{
    // Linear search of kControlTable; a control missing from the table is a programming error and
    // throws.
    for (const ControlRow& row : kControlTable) {
        if (row.control == control) {
            return row;
        }
    }
    throw std::logic_error("unknown DTMF control");
}

std::vector<std::string> listItems(Control control, Language language)
{
    std::vector<std::string> items;
    // A control without a list gets an empty vector. FirstDigitDelay gives 26 items, Off then 100
    // through 2500, and DCodeAssignment gives 17 items, "D Code" then 1s through 16s.
    switch (control) {
    case Control::Speed:
        for (int step = 1; step <= kSpeedSteps; ++step) {
            items.push_back(model::formatInteger(step * kSpeedStepMs));
        }
        break;
    case Control::FirstDigitTime:
    case Control::StarHashTone:
        items.push_back(text(kOff, language));
        items.insert(items.end(), std::begin(kToneTimes), std::end(kToneTimes));
        break;
    case Control::FirstDigitDelay:
        items.push_back(text(kOff, language));
        for (int step = 1; step <= kDelaySteps; ++step) {
            items.push_back(model::formatInteger(step * kDelayStepMs));
        }
        break;
    case Control::DCodeAssignment:
        items.push_back(text(kDCode, language));
        for (int seconds = 1; seconds <= kDCodeSeconds; ++seconds) {
            items.push_back(model::formatInteger(seconds) + text(kSecondsSuffix, language));
        }
        break;
    case Control::GroupCode:
        items.push_back(text(kOff, language));
        items.insert(items.end(), std::begin(kGroupDigits), std::end(kGroupDigits));
        break;
    case Control::AutoResetTimer:
        items.push_back(text(kOff, language));
        for (int seconds = 1; seconds <= kAutoResetSeconds; ++seconds) {
            items.push_back(model::formatInteger(seconds));
        }
        break;
    case Control::DecodingResponse:
        for (const model::TextPair& response : kDecodingResponses) {
            items.push_back(text(response, language));
        }
        break;
    default:
        break;
    }
    return items;
}

int shownItemIndex(Control control, const DtmfSettings& dtmf, Language language)
{
    const std::vector<std::string> items = listItems(control, language);
    const Integer value = listValue(control, dtmf);
    switch (control) {
    case Control::FirstDigitDelay:
        // 0 reads "0", which no item is: "Off".
        return itemIndexOf(items, model::formatInteger(value * kDelayStepMs)).value_or(0);
    case Control::GroupCode: {
        const std::string digit = groupCodeDigit(value);
        // Any value outside 10..15, 255 included, selects item 0, which is Off.
        return digit.empty() ? 0 : itemIndexOf(items, digit).value_or(0);
    }
    default:
        return itemIndexOrFirst(items, value).value_or(0);
    }
}

std::string shownItem(Control control, const DtmfSettings& dtmf, Language language)
{
    return itemAtOrFirst(listItems(control, language), shownItemIndex(control, dtmf, language));
}

void commitListChoice(Control control, DtmfSettings& dtmf, int index, std::string_view itemText, Language language)
{
    Integer& value = listValue(control, dtmf);
    switch (control) {
    case Control::FirstDigitDelay:
        if (index <= 0) {
            value = 0;
        } else {
            // The item text is parsed back into steps: "700" gives 7. Index 0, or no selection,
            // stores 0 for Off.
            const double milliseconds = model::parseDecimal(itemText).value_or(0);
            value = static_cast<Integer>(std::lround(milliseconds / kDelayStepMs));
        }
        break;
    case Control::GroupCode:
        // Compared with the Off text of the same language the list was built in, so the caller
        // must pass the language it used for listItems.
        if (itemText == model::pick(kOff, language)) {
            value = kGroupOff;
        } else {
            const std::string stored = model::dtmfShownToStored(itemText);
            // Only a single stored character that dtmfDigitValue accepts becomes the group value;
            // anything else stores Off.
            const auto digit = stored.size() == 1 ? model::dtmfDigitValue(stored[0]) : std::nullopt;
            value = digit ? static_cast<Integer>(*digit) : kGroupOff;
        }
        break;
    default:
        value = static_cast<Integer>(storedSelection(index));
        break;
    }
}

bool sideToneTicked(const DtmfSettings& dtmf)
{
    // Any non-zero stored value counts as ticked; committing writes only 1 or 0.
    return dtmf.sideTone != 0;
}

void commitSideTone(DtmfSettings& dtmf, bool ticked)
{
    dtmf.sideTone = ticked ? 1 : 0;
}

std::string shownCode(Control control, const DtmfSettings& dtmf)
{
    // Trailing and leading blanks of the padded field are removed before conversion, so an empty
    // code shows as an empty box.
    return model::dtmfStoredToShown(model::trimBlanks(codeField(control, dtmf).value()));
}

void commitCode(Control control, DtmfSettings& dtmf, std::string_view shown)
{
    // Shown digits are converted to the stored form and then padded or cut to kCodeLength.
    codeField(control, dtmf) = blankPadded(model::dtmfShownToStored(shown), kCodeLength);
}

std::string shownSelfId(const DtmfSettings& dtmf)
{
    return std::string(model::trimBlanks(dtmf.selfId.value()));
}

bool commitSelfId(DtmfSettings& dtmf, std::string_view text)
{
    // A text of two characters or fewer is refused: it returns false and leaves selfId as it was.
    if (text.size() <= 2) {
        return false;
    }
    dtmf.selfId = blankPadded(text, kSelfIdLength);
    return true;
}

std::array<std::string, kAutodialRows> autodialRows(const model::RadioSettings& settings)
{
    std::array<std::string, kAutodialRows> rows;
    // The count is clamped to the array's size, so a count read out of range never indexes past
    // the memory array.
    const int count = std::clamp<int>(settings.dtmfMemoryCount, 0, model::kMaxDtmfMemories);
    for (int position = 0; position < count; ++position) {
        const model::DtmfMemoryEntry& entry = settings.dtmfMemory[static_cast<std::size_t>(position)];
        // Entries whose number falls outside 1..kAutodialRows are skipped. If two entries share a
        // number, the later one overwrites the row, and rows with no entry stay empty.
        if (entry.number >= 1 && entry.number <= kAutodialRows) {
            rows[static_cast<std::size_t>(entry.number - 1)] =
                model::dtmfStoredToShown(model::trimBlanks(entry.digits.value()));
        }
    }
    return rows;
}

void commitAutodialMemory(model::RadioSettings& settings, int number, std::string_view shown)
{
    const int position = model::findDtmfMemory(settings, number);
    // A found entry has a 1-based position, which is why its index is position minus 1.
    if (position > 0) {
        if (shown.empty()) {
            // The later entries move up; the slot after the new count is a leftover no one reads.
            for (int i = position; i < settings.dtmfMemoryCount; ++i) {
                settings.dtmfMemory[static_cast<std::size_t>(i - 1)] = settings.dtmfMemory[static_cast<std::size_t>(i)];
            }
            --settings.dtmfMemoryCount;
        } else {
            // Shorter than 16 digits: the digits, a NUL and blanks (the fixed-text rule).
            settings.dtmfMemory[static_cast<std::size_t>(position - 1)].digits = model::dtmfShownToStored(shown);
        }
        return;
    }
    // One entry per memory number, so a list of 16 has an entry for every number already.
    if (shown.empty() || settings.dtmfMemoryCount >= model::kMaxDtmfMemories || settings.dtmfMemoryCount < 0) {
        return;
    }
    // A new entry goes at the end of the list, so the list keeps no order by number.
    model::DtmfMemoryEntry& entry = settings.dtmfMemory[static_cast<std::size_t>(settings.dtmfMemoryCount)];
    entry.number = static_cast<Integer>(number);
    entry.digits = model::dtmfShownToStored(shown);
    ++settings.dtmfMemoryCount;
}

} // namespace corvane::features::dtmf
