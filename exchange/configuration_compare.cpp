/*
 * Compares two radio configurations and returns a list of differences. Each difference carries a
 * key, a subject, a field and before/after texts in the chosen language. compareConfigurations
 * runs the section comparers in a fixed order through one Collector. The Collector drops values
 * whose raw forms match, so the call order sets the order the user sees. File scope adds what only
 * a data file keeps, while radio scope leaves it out. compareWithRadio first runs the document
 * through the same pack and unpack a write uses, then compares the radio (before) with that
 * written copy (after).
 */
#include "exchange/configuration_compare.h"

#include "channels/channel_value_texts.h"
#include "exchange/channel_csv.h"
#include "exchange/exchange_texts.h"
#include "features/dtmf_rules.h"
#include "features/embedded_message_rules.h"
#include "features/key_assignment_rules.h"
#include "features/model_information_rules.h"
#include "features/optional_features_rules.h"
#include "features/scan_settings_rules.h"
#include "model/dtmf_digits.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "testmode/test_data_fields.h"

#include <algorithm>

namespace corvane::exchange {

namespace {

using model::ChannelRecord;
using model::Language;
namespace opt = features::opt;
namespace keys = features::keys;
namespace scan = features::scan;
namespace dtmf = features::dtmf;

// Copies the chosen language's half of a text pair into a std::string, so callers can concatenate
// and move it.
std::string textOf(const model::TextPair& pair, Language language)
{
    return std::string(model::pick(pair, language));
}

// Used both for raw comparison values and for shown texts, so a number compares and reads in the
// same decimal form.
std::string number(std::int64_t value)
{
    return model::formatInteger(value);
}

// Collects the differences of one comparison.
class Collector
{
public:
    // Scope and language are fixed for the whole comparison; every section reads them through the
    // accessors below.
    Collector(CompareScope scope, Language language) : m_scope(scope), m_language(language) {}

    // True when comparing two data files; sections and fields that a radio's memory does not hold
    // are skipped when this is false.
    bool fileScope() const { return m_scope == CompareScope::File; }
    Language language() const { return m_language; }

    // A changed value: `raw` decides whether it differs, `text` is what the user reads. Where two
    // stored values read alike, each text gets its stored value.
    void value(std::string key, std::string subject, std::string field, const std::string& rawBefore,
               const std::string& rawAfter, std::string textBefore, std::string textAfter)
    {
        // Matching raw values record nothing, even if their shown texts would differ.
        if (rawBefore == rawAfter) {
            return;
        }
        // Example: raws "3" and "4" that both read "High" become "High (3)" and "High (4)", so the
        // change stays visible.
        if (textBefore == textAfter) {
            textBefore += " (" + rawBefore + ")";
            textAfter += " (" + rawAfter + ")";
        }
        // An empty text is replaced by the no-value text. This check runs after the suffix step,
        // so two empty texts with different raws read as " (3)" and " (4)" instead.
        const std::string none = textOf(texts::kNoValue, m_language);
        m_out.push_back({Difference::Kind::Changed, std::move(key), std::move(subject), std::move(field),
                         textBefore.empty() ? none : std::move(textBefore),
                         textAfter.empty() ? none : std::move(textAfter)});
    }
    // Formats both ints as their raw values, so the comparison is by number while the caller
    // supplies the readable texts.
    void number(std::string key, std::string subject, std::string field, int before, int after,
                std::string textBefore, std::string textAfter)
    {
        value(std::move(key), std::move(subject), std::move(field), exchange::number(before),
              exchange::number(after), std::move(textBefore), std::move(textAfter));
    }
    // Records a whole item that exists on one side only. The field is empty, and the shown text
    // goes into `after` for Added and into `before` for Removed.
    void entry(Difference::Kind kind, std::string key, std::string subject, std::string shown)
    {
        Difference d{kind, std::move(key), std::move(subject), "", "", ""};
        (kind == Difference::Kind::Added ? d.after : d.before) = std::move(shown);
        m_out.push_back(std::move(d));
    }

    // Hands over the collected list by move; the collector is not meant to be used afterwards.
    std::vector<Difference> take() { return std::move(m_out); }

private:
    CompareScope m_scope;
    Language m_language;
    // Differences in the order the compare functions recorded them.
    std::vector<Difference> m_out;
};

// Stored 0 and 1 read as Off and On; any other stored value is shown as its number, so an
// out-of-range value stays visible.
std::string onOff(int value, Language language)
{
    if (value == 0 || value == 1) {
        return textOf(value == 1 ? texts::kOn : texts::kOff, language);
    }
    return number(value);
}

// ---- model and channels -------------------------------------------------------------------------

void compareModel(Collector& c, const model::ConfigDocument& a, const model::ConfigDocument& b)
{
    const Language l = c.language();
    const std::string subject = textOf(features::modelinfo::kTitle, l);
    // Both model codes are normalised before comparing, so codes that normalise to the same text
    // are not reported.
    const std::string codeA = model::normaliseModelCode(a.radioType.modelCode.value());
    const std::string codeB = model::normaliseModelCode(b.radioType.modelCode.value());
    c.value("model.modelCode", subject, textOf(features::modelinfo::kModelCaption, l), codeA, codeB, codeA, codeB);
    // The band is compared by its stored index and shown through bandTextForCode.
    c.number("model.bandIndex", subject, textOf(features::modelinfo::kFrequencyCaption, l), a.radioType.bandIndex,
             b.radioType.bandIndex, model::bandTextForCode(a.radioType.bandIndex),
             model::bandTextForCode(b.radioType.bandIndex));
}

// One compared channel column. The key becomes the last part of "channel.<n>.<key>", and fileOnly
// marks columns compared only in file scope.
struct ChannelField
{
    ChannelColumn column;
    std::string_view key;
    bool fileOnly;
};

// Order here sets the order of a channel's differences. SpUnmute and AutodialMemory are the
// file-only columns, and the Channel column itself is not compared.
constexpr ChannelField kChannelFields[] = {
    {ChannelColumn::RxFrequency, "rxFreq", false},   {ChannelColumn::TxFrequency, "txFreq", false},
    {ChannelColumn::Decode, "rxTone", false},        {ChannelColumn::Encode, "txTone", false},
    {ChannelColumn::TxPower, "txPower", false},      {ChannelColumn::Spacing, "spacing", false},
    {ChannelColumn::ScanAdd, "scanAdd", false},      {ChannelColumn::BusyLockout, "busyLockout", false},
    {ChannelColumn::OptSignal, "optSignal", false},  {ChannelColumn::SpUnmute, "spUnmute", true},
    {ChannelColumn::PttId, "pttId", false},          {ChannelColumn::AutodialMemory, "autodialMemory", true},
    {ChannelColumn::SignalRelation, "signalRelation", false}, {ChannelColumn::Call1, "call1", false},
    {ChannelColumn::Call2, "call2", false},          {ChannelColumn::Reverse, "reverse", false},
    {ChannelColumn::TalkAround, "talkAround", false},
};

// The stored value of a field as the comparison sees it: frequencies by the frequency they name
// ("435225" and "43522500" are one frequency), tones by code, everything else by number.
std::string rawChannelValue(const ChannelRecord& e, ChannelColumn column)
{
    switch (column) {
    case ChannelColumn::RxFrequency:
    case ChannelColumn::TxFrequency:
        // English cell text keeps the raw value independent of the user's language, so switching
        // language never changes what counts as a difference.
        return channelCellText(e, column, Language::English);
    case ChannelColumn::Decode:
        // Tones compare by their stored code string, not by the shown text.
        return e.rxTone.value();
    case ChannelColumn::Encode:
        return e.txTone.value();
    case ChannelColumn::TxPower: return number(e.txPower);
    case ChannelColumn::Spacing: return number(e.spacing);
    case ChannelColumn::ScanAdd: return number(e.scanAdd);
    case ChannelColumn::BusyLockout: return number(e.busyLockout);
    case ChannelColumn::OptSignal: return number(e.optSignal);
    case ChannelColumn::SpUnmute: return number(e.spUnmute);
    case ChannelColumn::PttId: return number(e.pttId);
    case ChannelColumn::AutodialMemory: return number(e.autodialMemory);
    case ChannelColumn::SignalRelation: return number(e.signalRelation);
    case ChannelColumn::Call1: return number(e.call1);
    case ChannelColumn::Call2: return number(e.call2);
    case ChannelColumn::Reverse: return number(e.reverse);
    case ChannelColumn::TalkAround: return number(e.talkAround);
    // Covers the Channel column too, although kChannelFields does not list it.
    case ChannelColumn::Channel: return number(e.number);
    }
    // Reached only for a value outside the enumeration; it yields an empty raw value.
    return {};
}

// findChannel gives 0 when the channel number is absent and a position for channelAt otherwise;
// absence becomes nullptr.
const ChannelRecord* channelNumbered(const model::ConfigDocument& document, int channel)
{
    const int position = model::findChannel(document, channel);
    return position == 0 ? nullptr : &model::channelAt(document, position);
}

void compareChannels(Collector& c, const model::ConfigDocument& a, const model::ConfigDocument& b)
{
    const Language l = c.language();
    // Walks channel numbers, not list positions. A channel stored at different positions in the
    // two documents is still compared with itself, and differences come out in channel-number
    // order.
    for (int channel = 1; channel <= model::kMaxChannels; ++channel) {
        const ChannelRecord* before = channelNumbered(a, channel);
        const ChannelRecord* after = channelNumbered(b, channel);
        const std::string subject = columnCaption(ChannelColumn::Channel, l) + " " + number(channel);
        const std::string key = "channel." + number(channel);
        // Neither document has this number, so nothing is recorded.
        if (!before && !after) {
            continue;
        }
        // One side has the channel: Removed if only `before` has it, Added otherwise. It is shown
        // by the receive frequency of the side that has it.
        if (!before || !after) {
            const ChannelRecord& present = before ? *before : *after;
            c.entry(before ? Difference::Kind::Removed : Difference::Kind::Added, key, subject,
                    channelCellText(present, ChannelColumn::RxFrequency, l));
            continue;
        }
        for (const ChannelField& f : kChannelFields) {
            // In radio scope the file-only columns are skipped, so they never appear as radio
            // differences.
            if (f.fileOnly && !c.fileScope()) {
                continue;
            }
            c.value(key + "." + std::string(f.key), subject, columnCaption(f.column, l), rawChannelValue(*before, f.column),
                    rawChannelValue(*after, f.column), channelCellText(*before, f.column, l),
                    channelCellText(*after, f.column, l));
        }
    }
}

// ---- radio-wide settings ------------------------------------------------------------------------

std::string_view settingKey(opt::Setting setting)
{
    // Gives each setting the stable last part of its "options.<key>" difference key; changing one
    // string changes the key callers see.
    switch (setting) {
    case opt::Setting::TotTime: return "totTime";
    case opt::Setting::TotWarning: return "totWarning";
    case opt::Setting::SquelchLevel: return "squelchLevel";
    case opt::Setting::VoicePrompt: return "voicePrompt";
    case opt::Setting::NoSignalTailElim: return "noSignalTailElim";
    case opt::Setting::BatterySave: return "batterySave";
    case opt::Setting::TailElimType: return "tailElimType";
    case opt::Setting::AlertLocked: return "alertEnabled";
    case opt::Setting::BandExtension: return "bandExtension";
    case opt::Setting::VoxFunction: return "voxFunction";
    case opt::Setting::VoxLevel: return "voxLevel";
    case opt::Setting::VoxDelay: return "voxDelay";
    case opt::Setting::CancelOperation: return "cancelOperation";
    case opt::Setting::VoxProceedTone: return "voxProceedTone";
    case opt::Setting::MicSensitivity: return "micSensitivity";
    case opt::Setting::MicNoiseReduction: return "micNoiseReduction";
    case opt::Setting::Beep: return "beep";
    case opt::Setting::ScramblerActivation: return "scramblerActivation";
    case opt::Setting::ScramblerBackup: return "scramblerBackup";
    case opt::Setting::FrequencyShow: return "frequencyShow";
    case opt::Setting::CloneMode: return "cloneMode";
    case opt::Setting::Compander: return "compander";
    case opt::Setting::ResetAllowed: return "resetAllowed";
    case opt::Setting::CallResponse: return "callResponse";
    case opt::Setting::PttIdType: return "pttIdType";
    case opt::Setting::PttIdMode: return "pttIdMode";
    case opt::Setting::FunctionLocked: return "functionEnabled";
    }
    return {};
}

// Settings a radio's memory does not hold, and "Reset Allowed", which a write never changes.
bool outsideRadio(opt::Setting setting)
{
    // Only radio scope skips these; a file comparison still reports them.
    switch (setting) {
    case opt::Setting::MicSensitivity:
    case opt::Setting::ScramblerActivation:
    case opt::Setting::ScramblerBackup:
    case opt::Setting::PttIdType:
    case opt::Setting::PttIdMode:
    case opt::Setting::ResetAllowed:
        return true;
    default:
        return false;
    }
}

std::string settingText(opt::Setting setting, int stored, Language language)
{
    // Check-box settings: loadedTicked maps a stored 0 or 1 to ticked or not for this setting. Any
    // other stored value is shown as a number.
    if (opt::settingRow(setting).control == opt::Control::Check) {
        if (stored == 0 || stored == 1) {
            return textOf(opt::loadedTicked(setting, stored) ? texts::kOn : texts::kOff, language);
        }
        return number(stored);
    }
    const auto item = opt::loadedItem(setting, stored, language);
    // List settings: the item's text is used only when committing that item gives back the same
    // stored value. Example: if stored 7 selects item 2 but item 2 commits as 5, the text is "7".
    if (item && opt::committedValue(setting, *item, language) == stored) {
        return opt::listItems(setting, language)[static_cast<std::size_t>(*item)];
    }
    return number(stored);
}

// Converts a stored DTMF code to the digits the user sees.
std::string shownDigits(const model::FixedText<16>& code)
{
    return model::dtmfStoredToShown(code.value());
}

// Takes the radio flags alongside each document because storedValue reads a setting from the
// options and the flags together.
void compareOptions(Collector& c, const model::ConfigDocument& a, const model::RadioFlags& fa,
                    const model::ConfigDocument& b, const model::RadioFlags& fb)
{
    const Language l = c.language();
    const std::string subject = textOf(opt::kTitle, l);
    const model::OptionalFeatures& oa = a.settings.options;
    const model::OptionalFeatures& ob = b.settings.options;
    // One comparison per row of the setting table, in table order, each keyed
    // "options.<settingKey>".
    for (const opt::SettingRow& row : opt::kSettingTable) {
        if (outsideRadio(row.setting) && !c.fileScope()) {
            continue;
        }
        const int before = opt::storedValue(row.setting, oa, fa);
        const int after = opt::storedValue(row.setting, ob, fb);
        c.number("options." + std::string(settingKey(row.setting)), subject, textOf(row.caption, l), before, after,
                 settingText(row.setting, before, l), settingText(row.setting, after, l));
    }
    // The PTT ID begin and end codes are compared only in file scope. They compare by shown
    // digits, so stored forms that show alike are not reported.
    if (c.fileScope()) {
        c.value("options.pttIdBotCode", subject, textOf(opt::kPttIdBotCodeCaption, l), shownDigits(oa.pttIdBotCode),
                shownDigits(ob.pttIdBotCode), shownDigits(oa.pttIdBotCode), shownDigits(ob.pttIdBotCode));
        c.value("options.pttIdEotCode", subject, textOf(opt::kPttIdEotCodeCaption, l), shownDigits(oa.pttIdEotCode),
                shownDigits(ob.pttIdEotCode), shownDigits(oa.pttIdEotCode), shownDigits(ob.pttIdEotCode));
    }
}

// kNoFunction is shown under the name of keys::kNone; a value with no function name is shown as
// its number.
std::string keyText(int value, Language language)
{
    if (value == keys::kNoFunction) {
        return keys::functionName(keys::kNone, language);
    }
    const std::string name = keys::functionName(value, language);
    return name.empty() ? number(value) : name;
}

void compareKeys(Collector& c, const model::RadioSettings& a, const model::RadioSettings& b)
{
    // Read at the same index as the keys array and keys::kKeyLabels. The pack field name is the
    // subject and the field stays empty.
    constexpr model::PackField kKeyNames[] = {model::PackField::KeyPf1, model::PackField::KeyPf2,
                                              model::PackField::KeyPf1Long, model::PackField::KeyPf2Long};
    for (std::size_t k = 0; k < a.keys.size(); ++k) {
        c.number("keys." + std::string(keys::kKeyLabels[k]),
                 std::string(model::packFieldName(kKeyNames[k], c.language())), "", a.keys[k], b.keys[k],
                 keyText(a.keys[k], c.language()), keyText(b.keys[k], c.language()));
    }
}

template <std::size_t N>
std::string listText(const std::array<model::TextPair, N>& list, int value, Language language)
{
    // A value indexes the text list only when it is in range; negative or too-large values are
    // shown as numbers.
    if (value >= 0 && static_cast<std::size_t>(value) < N) {
        return textOf(list[static_cast<std::size_t>(value)], language);
    }
    return number(value);
}

void compareScan(Collector& c, const model::RadioSettings& a, const model::RadioSettings& b)
{
    const Language l = c.language();
    const std::string subject = textOf(scan::kTitle, l);
    // Reads one entry of a settings' scan array by index; every scan value below goes through it.
    const auto entry = [](const model::RadioSettings& s, int k) { return s.scan[static_cast<std::size_t>(k)]; };
    c.number("scan.priority", subject, textOf(scan::kPriorityCaption, l), entry(a, scan::kPriorityModeEntry),
             entry(b, scan::kPriorityModeEntry), listText(scan::kPriorityModeTexts, entry(a, scan::kPriorityModeEntry), l),
             listText(scan::kPriorityModeTexts, entry(b, scan::kPriorityModeEntry), l));
    // Shows 1..kChannelsPerBank as the channel number; anything else as the no-value text.
    const auto channelText = [l](int value) {
        return value >= 1 && value <= scan::kChannelsPerBank ? number(value) : textOf(texts::kNoValue, l);
    };
    // Every value outside 1..16 means no priority channel (255 as set, 256 as a radio gives it back).
    const auto channelValue = [](int value) {
        return value >= 1 && value <= scan::kChannelsPerBank ? number(value) : std::string("none");
    };
    // The bank number is also the scan index, so bank n's priority channel is scan[n]. Raws
    // outside the channel range all become "none", so such values never differ from each other.
    for (int bank = 1; bank <= scan::kBanks; ++bank) {
        c.value("scan.priorityChannel." + number(bank), subject, scan::priorityChannelCaption(bank, l),
                channelValue(entry(a, bank)), channelValue(entry(b, bank)), channelText(entry(a, bank)),
                channelText(entry(b, bank)));
    }
    // The time list is built once and shared by every time setting; an index outside it is shown
    // as its number.
    const std::vector<std::string> times = scan::timeItems();
    const auto timeText = [&times](int value) {
        return value >= 0 && static_cast<std::size_t>(value) < times.size() ? times[static_cast<std::size_t>(value)]
                                                                            : number(value);
    };
    // Each time setting names its own scan entry, key part and caption.
    for (const scan::TimeSetting& t : scan::kTimeSettings) {
        c.number("scan." + std::string(t.name), subject, textOf(t.caption, l), entry(a, t.entry), entry(b, t.entry),
                 timeText(entry(a, t.entry)), timeText(entry(b, t.entry)));
    }
    // Revert channel setting, shown through kRevertTexts and falling back to the number when out
    // of range.
    c.number("scan.revertChannel", subject, textOf(scan::kRevertCaption, l), entry(a, scan::kRevertEntry),
             entry(b, scan::kRevertEntry), listText(scan::kRevertTexts, entry(a, scan::kRevertEntry), l),
             listText(scan::kRevertTexts, entry(b, scan::kRevertEntry), l));
}

// One DTMF window control and the last part of its "dtmf.<key>" difference key.
struct DtmfField
{
    dtmf::Control control;
    std::string_view key;
};

// Order here sets the order of DTMF differences.
constexpr DtmfField kDtmfFields[] = {
    {dtmf::Control::Speed, "dtmfSpeed"},
    {dtmf::Control::FirstDigitTime, "firstDigitTime"},
    {dtmf::Control::FirstDigitDelay, "firstDigitDelay"},
    {dtmf::Control::StarHashTone, "starHashTone"},
    {dtmf::Control::DCodeAssignment, "dCodeAssignment"},
    {dtmf::Control::SideTone, "sideTone"},
    {dtmf::Control::BotCode, "botCode"},
    {dtmf::Control::EotCode, "eotCode"},
    {dtmf::Control::SelfId, "selfId"},
    {dtmf::Control::GroupCode, "groupCode"},
    {dtmf::Control::AutoResetTimer, "autoResetTimer"},
    {dtmf::Control::DecodingResponse, "decodingResponse"},
    {dtmf::Control::StunCode, "stunCode"},
    {dtmf::Control::KillCode, "killCode"},
};

// Numeric value behind a list control; controls not named here give 0.
int dtmfNumber(dtmf::Control control, const model::DtmfSettings& d)
{
    switch (control) {
    case dtmf::Control::Speed: return d.dtmfSpeed;
    case dtmf::Control::FirstDigitTime: return d.firstDigitTime;
    case dtmf::Control::FirstDigitDelay: return d.firstDigitDelay;
    case dtmf::Control::StarHashTone: return d.starHashTone;
    case dtmf::Control::DCodeAssignment: return d.dCodeAssignment;
    case dtmf::Control::SideTone: return d.sideTone;
    case dtmf::Control::GroupCode: return d.groupCode;
    case dtmf::Control::AutoResetTimer: return d.autoResetTimer;
    case dtmf::Control::DecodingResponse: return d.decodingResponse;
    default: return 0;
    }
}

// What the DTMF window shows for a control, and the value behind it.
std::pair<std::string, std::string> dtmfShown(dtmf::Control control, const model::DtmfSettings& d, Language l)
{
    // The control's kind in the DTMF window decides how raw and shown values are formed.
    const dtmf::ControlRow& row = dtmf::controlRow(control);
    switch (row.kind) {
    case dtmf::ControlKind::List:
        // List controls compare by stored number and show the item the window would select.
        return {number(dtmfNumber(control, d)), dtmf::shownItem(control, d, l)};
    case dtmf::ControlKind::CheckBox:
        // The check-box case reads sideTone directly, shown as On/Off, with other values shown as
        // numbers.
        return {number(d.sideTone), onOff(d.sideTone, l)};
    case dtmf::ControlKind::CodeBox: {
        // Code boxes compare by the shown code, so stored forms that show alike are not reported.
        const std::string shown = dtmf::shownCode(control, d);
        return {shown, shown};
    }
    case dtmf::ControlKind::SelfIdBox: {
        const std::string shown = dtmf::shownSelfId(d);
        return {shown, shown};
    }
    }
    return {};
}

void compareDtmf(Collector& c, const model::RadioSettings& a, const model::RadioSettings& b)
{
    const Language l = c.language();
    const std::string subject = textOf(dtmf::kTitle, l);
    // One comparison per control in kDtmfFields, compared by the raw half of dtmfShown.
    for (const DtmfField& f : kDtmfFields) {
        auto [rawA, textA] = dtmfShown(f.control, a.dtmf, l);
        auto [rawB, textB] = dtmfShown(f.control, b.dtmf, l);
        c.value("dtmf." + std::string(f.key), subject, textOf(dtmf::controlRow(f.control).caption, l), rawA, rawB,
                std::move(textA), std::move(textB));
    }
    // The autodial memories by number.
    const std::array<std::string, dtmf::kAutodialRows> rowsA = dtmf::autodialRows(a);
    const std::array<std::string, dtmf::kAutodialRows> rowsB = dtmf::autodialRows(b);
    // Row k holds memory k + 1; its presence is checked separately in each document.
    for (std::size_t k = 0; k < rowsA.size(); ++k) {
        const std::string memory = number(static_cast<int>(k) + 1);
        const std::string memorySubject = textOf(dtmf::kAutodialPage, l) + " " + memory;
        const std::string key = "autodial." + memory;
        // findDtmfMemory gives 0 when the memory is absent.
        const bool inA = model::findDtmfMemory(a, static_cast<int>(k) + 1) != 0;
        const bool inB = model::findDtmfMemory(b, static_cast<int>(k) + 1) != 0;
        // Present in both: the row texts are compared. Present in one: Added or Removed. Present
        // in neither: nothing is recorded.
        if (inA && inB) {
            c.value(key, memorySubject, "", rowsA[k], rowsB[k], rowsA[k], rowsB[k]);
        } else if (inA != inB) {
            c.entry(inA ? Difference::Kind::Removed : Difference::Kind::Added, key, memorySubject,
                    inA ? rowsA[k] : rowsB[k]);
        }
    }
}

// Quotes make leading blanks and an empty line visible in the shown text.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

void compareMessages(Collector& c, const model::RadioSettings& a, const model::RadioSettings& b)
{
    // For each message line, [0] is the `before` side and [1] the `after` side.
    const model::FixedText<32>* lines[2][2] = {{&a.embeddedMessage1, &b.embeddedMessage1},
                                               {&a.embeddedMessage2, &b.embeddedMessage2}};
    for (int k = 0; k < 2; ++k) {
        // Blanks at the end of a line are not kept (a line's trimmed value is what the radio gets).
        const auto shown = [](const model::FixedText<32>& line) {
            std::string text = features::embmsg::shownLine(line);
            // For "AB  " this keeps "AB". For an all-blank line find_last_not_of gives npos, npos
            // + 1 wraps to 0, and the whole text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        const std::string before = shown(*lines[k][0]);
        const std::string after = shown(*lines[k][1]);
        // Raw values are unquoted, but shown texts are quoted, so an emptied line reads as ""
        // instead of the no-value text.
        c.value("message." + number(k + 1), textOf(features::embmsg::kLineNames[k], c.language()), "", before, after,
                quoted(before), quoted(after));
    }
}

// ---- what only the data file keeps --------------------------------------------------------------

void compareFileOnlyDtmf(Collector& c, const model::DtmfSettings& a, const model::DtmfSettings& b)
{
    const Language l = c.language();
    const std::string subject = textOf(dtmf::kTitle, l);
    // Shared lookup for the list-like fields below: an in-range value shows its table text,
    // anything else its number.
    const auto list = [l](const auto& table, int value) {
        if (value >= 0 && static_cast<std::size_t>(value) < std::size(table)) {
            return textOf(table[static_cast<std::size_t>(value)], l);
        }
        return number(value);
    };
    c.number("dtmf.callAlert", subject, textOf(texts::kCallAlertCaption, l), a.callAlert, b.callAlert,
             list(texts::kCallAlertTexts, a.callAlert), list(texts::kCallAlertTexts, b.callAlert));
    c.number("dtmf.clearToTranspond", subject, textOf(texts::kClearToTranspondCaption, l), a.clearToTranspond,
             b.clearToTranspond, onOff(a.clearToTranspond, l), onOff(b.clearToTranspond, l));
    // The inhibit code compares by its shown digits.
    const std::string inhibitA = model::dtmfStoredToShown(a.inhibitCode.value());
    const std::string inhibitB = model::dtmfStoredToShown(b.inhibitCode.value());
    c.value("dtmf.inhibitCode", subject, textOf(texts::kInhibitCodeCaption, l), inhibitA, inhibitB, inhibitA,
            inhibitB);
    c.number("dtmf.inhibitType", subject, textOf(texts::kInhibitTypeCaption, l), a.inhibitType, b.inhibitType,
             list(texts::kInhibitTypeTexts, a.inhibitType), list(texts::kInhibitTypeTexts, b.inhibitType));
    // An empty text from the PTT ID table falls back to the number.
    const auto pttId = [l](int value) {
        const std::string text(model::pick(channels::kPttIdTexts, value, l));
        return text.empty() ? number(value) : text;
    };
    c.number("dtmf.dtmfPttId", subject, textOf(texts::kDtmfPttIdCaption, l), a.dtmfPttId, b.dtmfPttId,
             pttId(a.dtmfPttId), pttId(b.dtmfPttId));
}

void compareFleetSig(Collector& c, const model::RadioSettings& a, const model::RadioSettings& b)
{
    const Language l = c.language();
    const std::string subject = textOf(texts::kFleetSigTitle, l);
    const model::FleetSigSettings& fa = a.fleetSig;
    const model::FleetSigSettings& fb = b.fleetSig;
    // Each field is widened to int64 and compared and shown as the same decimal text.
    const struct
    {
        std::string_view key;
        model::TextPair caption;
        std::int64_t before;
        std::int64_t after;
    } fields[] = {
        {"ownFleet", texts::kOwnFleetCaption, fa.ownFleet, fb.ownFleet},
        {"ownId", texts::kOwnIdCaption, fa.ownId, fb.ownId},
        {"fsBaudRate", texts::kBaudRateCaption, fa.fsBaudRate, fb.fsBaudRate},
        {"dataTxDelay", texts::kDataTxDelayCaption, fa.dataTxDelay, fb.dataTxDelay},
        {"messageModeTimer", texts::kMessageModeTimerCaption, fa.messageModeTimer, fb.messageModeTimer},
        {"pttIdSideTone", texts::kPttIdSideToneCaption, fa.pttIdSideTone, fb.pttIdSideTone},
    };
    for (const auto& f : fields) {
        c.value("fleetSig." + std::string(f.key), subject, textOf(f.caption, l), number(f.before), number(f.after),
                number(f.before), number(f.after));
    }
    // The fleet list by row, the spare list by number.
    for (int row = 1; row <= model::kMaxFleetEntries; ++row) {
        // findFleetEntry gives the 1-based position of the row, or 0 when absent; a position p
        // reads fleetList[p - 1].
        const int pa = model::findFleetEntry(a, row);
        const int pb = model::findFleetEntry(b, row);
        const auto shown = [](const model::FleetListEntry& e) { return number(e.fleet) + " / " + number(e.id); };
        // fill receives six slots; only the sixth carries the row number.
        const std::string entrySubject = texts::fill(model::pick(texts::kFleetListRow, l), {"", "", "", "", "", number(row)});
        const std::string key = "fleetList." + number(row);
        // Present in both: compared as "fleet / id". Present in one: Added or Removed. Present in
        // neither: skipped.
        if (pa != 0 && pb != 0) {
            const std::string before = shown(a.fleetList[static_cast<std::size_t>(pa - 1)]);
            const std::string after = shown(b.fleetList[static_cast<std::size_t>(pb - 1)]);
            c.value(key, entrySubject, "", before, after, before, after);
        } else if (pa != pb) {
            c.entry(pa != 0 ? Difference::Kind::Removed : Difference::Kind::Added, key, entrySubject,
                    shown(pa != 0 ? a.fleetList[static_cast<std::size_t>(pa - 1)] : b.fleetList[static_cast<std::size_t>(pb - 1)]));
        }
    }
    // The stored count is clamped, so a negative count reads no entries and a count above
    // kMaxSpareEntries reads only kMaxSpareEntries entries.
    const auto spareNumbers = [](const model::RadioSettings& s) {
        std::vector<int> numbers;
        for (int k = 0; k < std::clamp<int>(s.spareListCount, 0, model::kMaxSpareEntries); ++k) {
            numbers.push_back(s.spareList[static_cast<std::size_t>(k)].number);
        }
        return numbers;
    };
    std::vector<int> numbers = spareNumbers(a);
    for (const int n : spareNumbers(b)) {
        numbers.push_back(n);
    }
    // Both sides' numbers are merged, sorted and made unique. Example: {5, 2} and {2, 9} give 2,
    // 5, 9: 2 is compared, 5 removed and 9 added.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const int n : numbers) {
        // Spare entries are matched by their number, not their position; a position p reads
        // spareList[p - 1].
        const int pa = model::findSpareEntry(a, n);
        const int pb = model::findSpareEntry(b, n);
        const auto shown = [](const model::SpareListEntry& e) {
            return e.text1.value() + " / " + e.text2.value() + " / " + number(e.value1) + " / " + number(e.value2);
        };
        const std::string entrySubject = texts::fill(model::pick(texts::kSpareEntry, l), {"", "", "", "", "", number(n)});
        const std::string key = "spareList." + number(n);
        if (pa != 0 && pb != 0) {
            const std::string before = shown(a.spareList[static_cast<std::size_t>(pa - 1)]);
            const std::string after = shown(b.spareList[static_cast<std::size_t>(pb - 1)]);
            c.value(key, entrySubject, "", before, after, before, after);
        } else if (pa != pb) {
            c.entry(pa != 0 ? Difference::Kind::Removed : Difference::Kind::Added, key, entrySubject,
                    shown(pa != 0 ? a.spareList[static_cast<std::size_t>(pa - 1)] : b.spareList[static_cast<std::size_t>(pb - 1)]));
        }
    }
}

// Test data compares by number but shows both values in hex.
void compareTestData(Collector& c, const model::TestDataTable& a, const model::TestDataTable& b)
{
    const std::string subject = textOf(texts::kTestDataTitle, c.language());
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Entries without a named test field are labelled by their index.
        const std::string label =
            k < testmode::kTestFieldCount ? std::string(testmode::kTestFields[k].label) : number(static_cast<int>(k));
        c.number("testData." + number(static_cast<int>(k)), subject, label, a[k], b[k], testmode::hexText(a[k]),
                 testmode::hexText(b[k]));
    }
}

} // namespace

// Sections run in this order, which is the order of the returned list.
std::vector<Difference> compareConfigurations(const Configuration& before, const Configuration& after,
                                              CompareScope scope, Language language)
{
    Collector c(scope, language);
    const model::ConfigDocument& a = before.document;
    const model::ConfigDocument& b = after.document;
    compareModel(c, a, b);
    compareChannels(c, a, b);
    compareOptions(c, a, before.flags, b, after.flags);
    compareKeys(c, a.settings, b.settings);
    compareScan(c, a.settings, b.settings);
    compareDtmf(c, a.settings, b.settings);
    compareMessages(c, a.settings, b.settings);
    // Data-file-only sections are compared only in file scope.
    if (c.fileScope()) {
        compareFileOnlyDtmf(c, a.settings.dtmf, b.settings.dtmf);
        compareFleetSig(c, a.settings, b.settings);
    }
    // Test data is compared only when both configurations carry a table.
    if (before.testData && after.testData) {
        compareTestData(c, *before.testData, *after.testData);
    }
    return c.take();
}

// Added and Removed lines carry only the subject, in the third fill slot. The shown value stored
// in the difference is not part of them.
std::string differenceText(const Difference& d, Language language)
{
    switch (d.kind) {
    case Difference::Kind::Added:
        return texts::fill(model::pick(texts::kAdded, language), {"", "", d.subject, "", "", ""});
    case Difference::Kind::Removed:
        return texts::fill(model::pick(texts::kRemoved, language), {"", "", d.subject, "", "", ""});
    case Difference::Kind::Changed:
        break;
    }
    // A Changed line reads subject, separator, the field and a space when there is one, then
    // before, arrow, after.
    std::string text = d.subject + textOf(texts::kSubjectSeparator, language);
    if (!d.field.empty()) {
        text += d.field + " ";
    }
    return text + d.before + textOf(texts::kArrow, language) + d.after;
}

// Works on a copy of the state: the given image replaces the copy's image and is unpacked with the
// given model code and band. The result holds the document as read from that image.
model::ModelState readFromImage(const model::ModelState& state, const model::RadioImage& image,
                                std::string_view modelCode, int bandCode)
{
    model::ModelState read = state;
    read.radioImage = image;
    model::unpackImage(read, modelCode, bandCode);
    return read;
}

// Fills and packs a copy the way a transfer does, then unpacks the packed image with the
// document's own model code and band. Values that do not survive that round trip show as they
// would be read back.
WrittenCopy documentAsWritten(const model::ModelState& state)
{
    model::ModelState written = state;
    model::fillImageForTransfer(written);
    const model::PackResult packed = model::packImage(written);
    // A failed pack yields no state and passes the pack problem on.
    if (!packed.ok()) {
        return {std::nullopt, packed.problem};
    }
    const std::string code = written.document.radioType.modelCode.value();
    return {readFromImage(written, written.radioImage, code, written.document.radioType.bandIndex), std::nullopt};
}

RadioComparison compareWithRadio(const model::ModelState& state, const model::ModelState& radio, Language language)
{
    const WrittenCopy written = documentAsWritten(state);
    // If the document cannot be packed, the result is an empty difference list plus the problem.
    if (!written.state) {
        return {{}, written.problem};
    }
    const model::ModelState& doc = *written.state;
    // Test data is compared only when both the written copy and the radio have test mode on.
    const bool testData = doc.testModeOn && radio.testModeOn;
    // The radio is the `before` side and the written copy the `after` side, so each difference
    // reads as what a write would change. Radio scope leaves out everything the radio does not
    // hold.
    const Configuration before{radio.document, radio.flags, testData ? &radio.testData : nullptr};
    const Configuration after{doc.document, doc.flags, testData ? &doc.testData : nullptr};
    return {compareConfigurations(before, after, CompareScope::Radio, language), std::nullopt};
}

} // namespace corvane::exchange
