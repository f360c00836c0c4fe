/*
 * Converts between the configuration document (channels, autodial memories, settings, radio flags)
 * and the radio's byte image, checks a document before it is packed, and turns a refused document
 * into a two-language message. Packing runs packImage → checkPackable (channels, then memories,
 * then settings; the first problem wins) → writeImage. writeImage dereferences tone and frequency
 * results without testing them, so it must only follow a clean check. Unpacking runs the other
 * way, in unpackImage and unpackRadioInfo. The address tables and settingBytes serve both
 * directions, so a byte range that is checked is also the byte range that is written and read
 * back.
 */
#include "model/memory_image.h"

#include "model/code_page.h"
#include "model/dtmf_digits.h"
#include "model/frequency.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/tone.h"
#include "model/text_trim.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::model {

using namespace image;

namespace {

// The byte that means "nothing here". It ends a message line, marks a slot with no RX frequency,
// and blanks the autodial memory area before the listed memories are written.
constexpr std::uint8_t kFill = 0xFF;
// Written as FF FF for a blank tone text.
constexpr std::uint16_t kNoTone = 0xFFFF;

// ---- tables --------------------------------------------------------------------------------

// Table A: one option byte, its field (an option or a radio flag) and the rule that corrects a
// radio byte on unpacking: a byte above highestValid becomes fallback (255: taken as is).
struct OptionByte
{
    std::size_t address;
    PackField field;
    // Exactly one of option and flag is set in each row; settingBytes and unpackSettings pick
    // whichever is set by testing option first.
    Integer OptionalFeatures::*option;
    Integer RadioFlags::*flag;
    // This limit applies only when unpacking; packing accepts any byte value from 0 to 255. A
    // value of 255 can never be exceeded, so the byte is taken as is.
    int highestValid;
    Integer fallback;
};

// The same rows drive both settingBytes and unpackSettings. Example of the unpacking rule: the
// byte at 0x130 holds 0x50 (80), which is above 40, so totTime reads back as 4. The byte at 0x13F
// is taken whatever it holds.
constexpr std::array<OptionByte, 22> kOptionBytes = {{
    {0x130, PackField::TotTime, &OptionalFeatures::totTime, nullptr, 40, 4},
    {0x131, PackField::TotWarning, &OptionalFeatures::totWarning, nullptr, 10, 0},
    {0x132, PackField::VoicePrompt, &OptionalFeatures::voicePrompt, nullptr, 3, 0},
    {0x133, PackField::CallResponse, &OptionalFeatures::callResponse, nullptr, 4, 0},
    {0x134, PackField::SquelchLevel, &OptionalFeatures::squelchLevel, nullptr, 9, 4},
    {0x135, PackField::BatterySave, &OptionalFeatures::batterySave, nullptr, 3, 0},
    {0x136, PackField::Beep, &OptionalFeatures::beep, nullptr, 1, 1},
    {0x137, PackField::CancelOperation, &OptionalFeatures::cancelOperation, nullptr, 1, 0},
    {0x138, PackField::FrequencyShow, &OptionalFeatures::frequencyShow, nullptr, 1, 0},
    {0x139, PackField::VoxFunction, &OptionalFeatures::voxFunction, nullptr, 1, 0},
    {0x13A, PackField::VoxLevel, &OptionalFeatures::voxLevel, nullptr, 9, 4},
    {0x13B, PackField::VoxDelay, &OptionalFeatures::voxDelay, nullptr, 27, 1},
    {0x13C, PackField::VoxProceedTone, &OptionalFeatures::voxProceedTone, nullptr, 1, 0},
    {0x13D, PackField::Compander, &OptionalFeatures::compander, nullptr, 1, 0},
    {0x13E, PackField::CloneMode, &OptionalFeatures::cloneMode, nullptr, 1, 0},
    {0x13F, PackField::NoSignalTailElim, &OptionalFeatures::noSignalTailElim, nullptr, 255, 0},
    {0x147, PackField::MicNoiseReduction, &OptionalFeatures::micNoiseReduction, nullptr, 2, 1},
    {0x148, PackField::AlertEnabled, nullptr, &RadioFlags::alertEnabled, 1, 0},
    {0x149, PackField::FunctionEnabled, nullptr, &RadioFlags::functionEnabled, 1, 0},
    {0x14A, PackField::TailElimType, &OptionalFeatures::tailElimType, nullptr, 3, 0},
    {kResetAllowed, PackField::ResetAllowed, &OptionalFeatures::resetAllowed, nullptr, 1, 1},
    {0x14C, PackField::BandExtension, nullptr, &RadioFlags::bandExtension, 1, 0},
}};

// Table C: the nine DTMF setting bytes, taken back as they are.
struct DtmfByte
{
    std::size_t address;
    PackField field;
    Integer DtmfSettings::*member;
};

// Packing checks each of these bytes against 0..255, and unpacking copies the byte back unchanged.
constexpr std::array<DtmfByte, 9> kDtmfBytesTable = {{
    {kDtmfBytes + 0, PackField::DtmfSpeed, &DtmfSettings::dtmfSpeed},
    {kDtmfBytes + 1, PackField::FirstDigitDelay, &DtmfSettings::firstDigitDelay},
    {kDtmfBytes + 2, PackField::DCodeAssignment, &DtmfSettings::dCodeAssignment},
    {kDtmfBytes + 3, PackField::AutoResetTimer, &DtmfSettings::autoResetTimer},
    {kDtmfBytes + 4, PackField::SideTone, &DtmfSettings::sideTone},
    {kDtmfBytes + 5, PackField::FirstDigitTime, &DtmfSettings::firstDigitTime},
    {kDtmfBytes + 6, PackField::StarHashTone, &DtmfSettings::starHashTone},
    {kDtmfBytes + 7, PackField::DecodingResponse, &DtmfSettings::decodingResponse},
    {kDtmfBytes + 8, PackField::GroupCode, &DtmfSettings::groupCode},
}};

// Table C: the five code texts.
struct DtmfCode
{
    std::size_t address;
    std::size_t size;
    PackField field;
};

// Each code text is written into, and read from, an area of its own size; Self ID uses kSelfIdSize
// instead of kDtmfCodeSize.
constexpr std::array<DtmfCode, 5> kDtmfCodes = {{
    {kStunCode, kDtmfCodeSize, PackField::StunCode},
    {kKillCode, kDtmfCodeSize, PackField::KillCode},
    {kBotCode, kDtmfCodeSize, PackField::BotCode},
    {kEotCode, kDtmfCodeSize, PackField::EotCode},
    {kSelfId, kSelfIdSize, PackField::SelfId},
}};

// Any field outside the four named codes falls through to selfId, so only fields taken from
// kDtmfCodes belong here.
std::string dtmfCodeText(const DtmfSettings& dtmf, PackField field)
{
    switch (field) {
    case PackField::StunCode: return dtmf.stunCode.value();
    case PackField::KillCode: return dtmf.killCode.value();
    case PackField::BotCode: return dtmf.botCode.value();
    case PackField::EotCode: return dtmf.eotCode.value();
    default: return dtmf.selfId.value();
    }
}

// Mirrors dtmfCodeText: any other field writes selfId.
void setDtmfCodeText(DtmfSettings& dtmf, PackField field, std::string_view text)
{
    switch (field) {
    case PackField::StunCode: dtmf.stunCode = text; break;
    case PackField::KillCode: dtmf.killCode = text; break;
    case PackField::BotCode: dtmf.botCode = text; break;
    case PackField::EotCode: dtmf.eotCode = text; break;
    default: dtmf.selfId = text; break;
    }
}

// Position k in this array matches s.keys[k] and the image byte at kKeys + k.
constexpr std::array<PackField, kKeyCount> kKeyFields = {PackField::KeyPf1, PackField::KeyPf2, PackField::KeyPf1Long,
                                                         PackField::KeyPf2Long};
// Entry k is stored in s.scan[kFirstScanTime + k] and at image byte kScanTimes + k. scan[0] is the
// priority mode.
constexpr std::array<PackField, 5> kScanTimeFields = {PackField::LookBackTimeA, PackField::LookBackTimeB,
                                                      PackField::RevertChannel, PackField::DropoutDelayTime,
                                                      PackField::TxDwellTime};
constexpr int kScanGroups = 8;    // scan[1..8], one priority channel per group of 16
constexpr int kFirstScanTime = 9; // scan[9..13]

// ---- helpers -------------------------------------------------------------------------------

// The tone code a channel's text puts into the image; an empty text is no tone.
std::optional<std::uint16_t> imageToneCode(std::string_view text)
{
    // A text made only of blanks also counts as no tone. For any other text, an empty result from
    // parseToneCode is what checkChannels refuses.
    if (trimBlanks(text).empty()) {
        return kNoTone;
    }
    return parseToneCode(text);
}

// Channel numbers start at 1. For example, number 3 maps to kChannelSlots + 2 * kChannelSlotSize.
// checkChannels keeps the number within 1..kMaxChannels before packing uses it.
std::size_t channelSlot(int number)
{
    return kChannelSlots + static_cast<std::size_t>(number - 1) * kChannelSlotSize;
}

// Memory numbers start at 1, in the same way as channelSlot. Packing uses only numbers that
// checkDtmfMemories has accepted.
std::size_t dtmfMemorySlot(int number)
{
    return kDtmfMemory + static_cast<std::size_t>(number - 1) * kDtmfMemorySize;
}

std::span<std::uint8_t> area(RadioImage& img, std::size_t address, std::size_t size)
{
    // std::span::subspan does not check its bounds, so callers keep address + size inside the
    // image.
    return std::span<std::uint8_t>(img).subspan(address, size);
}

std::span<const std::uint8_t> area(const RadioImage& img, std::size_t address, std::size_t size)
{
    return std::span<const std::uint8_t>(img).subspan(address, size);
}

// Bits run from the low bit first, eight numbers per byte. For example, number 10 gives index 9,
// which is bit 1 of byte table + 1.
bool bitSet(const RadioImage& img, std::size_t table, int number)
{
    const auto index = static_cast<std::size_t>(number - 1);
    return ((img[table + index / 8] >> (index % 8)) & 1) != 0;
}

// Only ever sets a bit, never clears one; writeImage zeroes the tables before any channel is
// packed.
void setBit(RadioImage& img, std::size_t table, int number)
{
    const auto index = static_cast<std::size_t>(number - 1);
    img[table + index / 8] = static_cast<std::uint8_t>(img[table + index / 8] | (1u << (index % 8)));
}

// Bytes up to (not including) the first byte that `ends`, at most the area's size.
template <typename Ends>
std::string readText(const RadioImage& img, std::size_t address, std::size_t size, Ends ends)
{
    // The bytes are copied as raw code-page characters; no conversion takes place here.
    std::string text;
    for (std::uint8_t byte : area(img, address, size)) {
        if (ends(byte)) {
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

// ---- validation ----------------------------------------------------------------------------

PackProblem settingProblem(PackField field, long value, long low, long high, int group = 0)
{
    // group goes into position, which is where packProblemText finds the priority channel's scan
    // group number.
    PackProblem p;
    p.kind = PackProblemKind::SettingValue;
    p.field = field;
    p.position = group;
    p.value = value;
    p.low = low;
    p.high = high;
    return p;
}

struct ChannelValue
{
    PackField field;
    Integer value;
    long low;
    long high;
};

// The ranges that keep each field inside its own bits. txPower and busyLockout may hold 3 (bits
// 2-3, bits 0-1) and optSignal 2: the radio reads those sums back in its own way, and stored
// images rely on them.
std::array<ChannelValue, 10> channelValues(const ChannelRecord& c)
{
    // call1 and call2 of 0 mean no call; 1..kMaxDtmfMemories names an autodial memory.
    return {{
        {PackField::TxPower, c.txPower, 0, 3},
        {PackField::Spacing, c.spacing, 0, 1},
        {PackField::BusyLockout, c.busyLockout, 0, 3},
        {PackField::PttId, c.pttId, 0, 3},
        {PackField::Reverse, c.reverse, 0, 1},
        {PackField::TalkAround, c.talkAround, 0, 1},
        {PackField::OptSignal, c.optSignal, 0, 2},
        {PackField::SignalRelation, c.signalRelation, 0, 1},
        {PackField::Call1, c.call1, 0, kMaxDtmfMemories},
        {PackField::Call2, c.call2, 0, kMaxDtmfMemories},
    }};
}

// Returns only the first problem it finds. For each list position it checks in this order: number
// range, duplicate number, frequency texts, frequency limits, tone codes, then the flag values. A
// problem records the list position and the channel number, because the two can differ.
std::optional<PackProblem> checkChannels(const ConfigDocument& doc, const BandLimits& limits)
{
    if (doc.channelCount < 0 || doc.channelCount > kMaxChannels) {
        PackProblem p;
        p.kind = PackProblemKind::ChannelCount;
        p.value = doc.channelCount;
        p.low = 0;
        p.high = kMaxChannels;
        return p;
    }
    // Indexed by channel number, so index kMaxChannels is valid and index 0 is never used.
    std::array<bool, kMaxChannels + 1> seen{};
    for (int position = 1; position <= doc.channelCount; ++position) {
        const ChannelRecord& c = channelAt(doc, position);
        PackProblem p;
        p.position = position;
        p.channel = c.number;
        if (c.number < 1 || c.number > kMaxChannels) {
            p.kind = PackProblemKind::ChannelNumber;
            p.field = PackField::ChannelNumber;
            p.value = c.number;
            p.low = 1;
            p.high = kMaxChannels;
            return p;
        }
        if (seen[static_cast<std::size_t>(c.number)]) {
            p.kind = PackProblemKind::DuplicateChannel;
            p.field = PackField::ChannelNumber;
            return p;
        }
        seen[static_cast<std::size_t>(c.number)] = true;
        // Both texts must pack before either one is range-checked. A TX text that is not a number
        // is therefore reported ahead of an RX frequency that is out of range.
        for (const auto& [field, text] : {std::pair{PackField::RxFrequency, c.rxFreq.value()},
                                          std::pair{PackField::TxFrequency, c.txFreq.value()}}) {
            if (!isPackableFrequency(text)) {
                p.kind = PackProblemKind::FrequencyText;
                p.field = field;
                p.text = text;
                return p;
            }
        }
        // A channel the radio lists has to receive somewhere it can; the radio would take any
        // 32-bit number (999.99999 MHz, or FF FF FF FF on a channel marked present).
        for (const auto& [field, text] : {std::pair{PackField::RxFrequency, c.rxFreq.value()},
                                          std::pair{PackField::TxFrequency, c.txFreq.value()}}) {
            const bool transmit = field == PackField::TxFrequency;
            const auto units = frequencyUnits(text);
            // The texts already pack, so an empty result here can only mean "no frequency". An
            // empty TX makes a receive-only channel, while an empty RX is refused.
            if (!units) {
                if (transmit) {
                    continue; // receive only
                }
                p.kind = PackProblemKind::MissingFrequency;
                p.field = field;
                return p;
            }
            if (!frequencyWithinLimits(text, limits, transmit)) {
                p.kind = PackProblemKind::FrequencyOutOfRange;
                p.field = field;
                // Units are 10 Hz, so 100000 units make 1 MHz. For example, 43712500 units give
                // 437.125 MHz. The limits are rounded to whole MHz for the message only; the
                // comparison above used the unrounded values.
                p.text = formatDecimal(*units / 100000.0, 3, 5);
                p.low = std::lround(limits.lowMHz);
                p.high = std::lround(transmit ? limits.txHighMHz : limits.rxHighMHz);
                return p;
            }
        }
        for (const auto& [field, text] : {std::pair{PackField::RxTone, c.rxTone.value()},
                                          std::pair{PackField::TxTone, c.txTone.value()}}) {
            if (!imageToneCode(text)) {
                p.kind = PackProblemKind::ToneCode;
                p.field = field;
                p.text = text;
                return p;
            }
        }
        // This check comes last, so a channel whose tone code is bad reports that problem even if
        // its flag values are also out of range.
        for (const ChannelValue& v : channelValues(c)) {
            if (v.value < v.low || v.value > v.high) {
                p.kind = PackProblemKind::ChannelValue;
                p.field = v.field;
                p.value = v.value;
                p.low = v.low;
                p.high = v.high;
                return p;
            }
        }
    }
    return std::nullopt;
}

std::optional<PackProblem> checkDtmfMemories(const RadioSettings& settings)
{
    // Same structure as checkChannels: first the count, then per entry the number, duplicates, and
    // the digits; the first problem is returned.
    if (settings.dtmfMemoryCount < 0 || settings.dtmfMemoryCount > kMaxDtmfMemories) {
        PackProblem p;
        p.kind = PackProblemKind::DtmfMemoryCount;
        p.value = settings.dtmfMemoryCount;
        p.low = 0;
        p.high = kMaxDtmfMemories;
        return p;
    }
    std::array<bool, kMaxDtmfMemories + 1> seen{};
    for (int position = 1; position <= settings.dtmfMemoryCount; ++position) {
        // Entries are held by list position; entry.number is the memory slot they go to.
        const DtmfMemoryEntry& entry = settings.dtmfMemory[static_cast<std::size_t>(position - 1)];
        PackProblem p;
        p.field = PackField::DtmfMemory;
        p.position = position;
        p.channel = entry.number;
        if (entry.number < 1 || entry.number > kMaxDtmfMemories) {
            p.kind = PackProblemKind::DtmfMemoryNumber;
            p.value = entry.number;
            p.low = 1;
            p.high = kMaxDtmfMemories;
            return p;
        }
        if (seen[static_cast<std::size_t>(entry.number)]) {
            p.kind = PackProblemKind::DuplicateDtmfMemory;
            return p;
        }
        seen[static_cast<std::size_t>(entry.number)] = true;
        const std::string digits = entry.digits.value();
        // Blanks around the digits are ignored when checking the fit, but the message shows the
        // text as it was entered.
        if (!dtmfDigitsFit(trimBlanks(digits), kDtmfMemorySize)) {
            p.kind = PackProblemKind::DtmfDigits;
            p.text = digits;
            return p;
        }
    }
    return std::nullopt;
}

// One byte of the settings that packing writes as a number: table C, keys, table A, scan.
struct SettingByte
{
    std::size_t address;
    PackField field;
    int group;     // scan group of a priority channel, else 0
    long value;
    long low;
    long high;
    // The stored value for a priority channel is the scan value minus one. For example, scan 1 is
    // stored as byte 0 and scan 256 as byte 255.
    long stored;   // the byte written: value, or value - 1 for a priority channel
};

// checkSettings and writeImage both take their bytes from this one list, so every byte that is
// written has first been range-checked against the same row.
std::vector<SettingByte> settingBytes(const ConfigDocument& doc, const RadioFlags& flags)
{
    const RadioSettings& s = doc.settings;
    std::vector<SettingByte> bytes;
    // The default range 0..255 is the range of a plain byte. Only the priority channels pass a
    // group, a range of 1..256 and an offset of −1.
    auto add = [&](std::size_t address, PackField field, long value, int group = 0, long low = 0, long high = 255,
                   long offset = 0) { bytes.push_back({address, field, group, value, low, high, value + offset}); };

    for (const DtmfByte& d : kDtmfBytesTable) {
        add(d.address, d.field, s.dtmf.*d.member);
    }
    for (std::size_t k = 0; k < kKeyFields.size(); ++k) {
        add(kKeys + k, kKeyFields[k], s.keys[k]);
    }
    for (const OptionByte& o : kOptionBytes) {
        // A row's value comes from the document's options when it has an option pointer, otherwise
        // from the radio flags in state.
        add(o.address, o.field, o.option ? s.options.*o.option : flags.*o.flag);
    }
    add(kScanPriorityMode, PackField::PriorityMode, s.scan[0]);
    for (std::size_t k = 0; k < kScanTimeFields.size(); ++k) {
        add(kScanTimes + k, kScanTimeFields[k], s.scan[kFirstScanTime + k]);
    }
    for (int g = 1; g <= kScanGroups; ++g) {
        // Group g reads scan[g] and is stored at kScanPriorityChannels + g − 1. For example,
        // scan[3] = 5 writes byte 4 at the third address.
        add(kScanPriorityChannels + static_cast<std::size_t>(g - 1), PackField::PriorityChannel,
            s.scan[static_cast<std::size_t>(g)], g, 1, 256, -1);
    }
    return bytes;
}

// The code texts are checked before the numeric bytes; the first problem found is returned.
std::optional<PackProblem> checkSettings(const ConfigDocument& doc, const RadioFlags& flags)
{
    for (const DtmfCode& code : kDtmfCodes) {
        const std::string text = dtmfCodeText(doc.settings.dtmf, code.field);
        if (!dtmfDigitsFit(trimBlanks(text), code.size)) {
            PackProblem p;
            p.kind = PackProblemKind::DtmfDigits;
            p.field = code.field;
            p.text = text;
            return p;
        }
    }
    for (const SettingByte& b : settingBytes(doc, flags)) {
        if (b.value < b.low || b.value > b.high) {
            return settingProblem(b.field, b.value, b.low, b.high, b.group);
        }
    }
    return std::nullopt;
}

// ---- packing -------------------------------------------------------------------------------

void packChannel(RadioImage& img, const ChannelRecord& c)
{
    // The dereferences rely on checkChannels having accepted both frequency texts and both tone
    // texts for this channel.
    const std::size_t b = channelSlot(c.number);
    const FrequencyBytes rx = *packFrequency(c.rxFreq.value());
    const FrequencyBytes tx = *packFrequency(c.txFreq.value());
    std::copy(rx.begin(), rx.end(), img.begin() + static_cast<std::ptrdiff_t>(b + kSlotRxFrequency));
    std::copy(tx.begin(), tx.end(), img.begin() + static_cast<std::ptrdiff_t>(b + kSlotTxFrequency));
    const std::uint16_t rxTone = *imageToneCode(c.rxTone.value());
    const std::uint16_t txTone = *imageToneCode(c.txTone.value());
    // Tones are stored high byte first. A blank tone becomes FF FF.
    img[b + kSlotRxTone] = static_cast<std::uint8_t>(rxTone >> 8);
    img[b + kSlotRxTone + 1] = static_cast<std::uint8_t>(rxTone & 0xFF);
    img[b + kSlotTxTone] = static_cast<std::uint8_t>(txTone >> 8);
    img[b + kSlotTxTone + 1] = static_cast<std::uint8_t>(txTone & 0xFF);
    // Plain sums, exactly as the radio and the images stored by earlier versions expect them:
    // optSignal 2 lands in bit 3 (and carries into bit 4 together with signalRelation 1).
    img[b + kSlotFlagsA] =
        static_cast<std::uint8_t>(c.spacing * 64 + c.talkAround * 32 + c.reverse * 16 + c.txPower * 4 + c.busyLockout);
    // Example: pttId 2, optSignal 1, call1 3 and call2 0 give 2 + 4 + 16 = 22. Bits 4 and 5 only
    // say whether a call is set; the memory numbers themselves go into the next byte.
    img[b + kSlotFlagsB] = static_cast<std::uint8_t>(c.pttId + c.optSignal * 4 + c.signalRelation * 8 +
                                                     (c.call1 > 0 ? 16 : 0) + (c.call2 > 0 ? 32 : 0));
    // Memory numbers are stored counted from zero: call1 in the low nibble, call2 in the high
    // nibble. For example, call1 3 and call2 5 give 2 + 4 × 16 = 66.
    const int call1 = c.call1 > 0 ? c.call1 - 1 : 0;
    const int call2 = c.call2 > 0 ? c.call2 - 1 : 0;
    img[b + kSlotCallCodes] = static_cast<std::uint8_t>(call1 + call2 * 16);
    // The scan bit is set only when scanAdd is exactly 1; any other value leaves it cleared from
    // the earlier zeroing.
    setBit(img, kChannelPresentBits, c.number);
    if (c.scanAdd == 1) {
        setBit(img, kScanAddBits, c.number);
    }
}

void packMessage(RadioImage& img, std::size_t address, const FixedText<32>& message)
{
    // Any text past the end of the area is cut off. When the text is shorter, the FF bytes left
    // after it mark where it ends for readText.
    const std::string text = message.value(); // code-page bytes, leading blanks kept
    auto field = area(img, address, kEmbeddedMessageSize);
    std::fill(field.begin(), field.end(), kFill);
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

void writeImage(RadioImage& img, const ConfigDocument& doc, const RadioFlags& flags)
{
    const RadioSettings& s = doc.settings;

    // Both bit tables and the zero bytes around them, 0x110..0x12F.
    std::fill(img.begin() + kChannelPresentBits, img.begin() + kOptionBytesA, std::uint8_t{0});
    for (int position = 1; position <= doc.channelCount; ++position) {
        packChannel(img, channelAt(doc, position));
    }

    const std::string modelCode = doc.radioType.modelCode.value();
    // A shorter model code is padded with zero bytes; a longer one is cut at kModelCodeSize.
    for (std::size_t i = 0; i < kModelCodeSize; ++i) {
        img[kModelCode + i] = i < modelCode.size() ? static_cast<std::uint8_t>(modelCode[i]) : 0;
    }
    img[kBandIndex] = static_cast<std::uint8_t>(doc.radioType.bandIndex);

    // Every memory slot is written: a slot the document does not list is empty, so neither the
    // zeros of a fresh start nor a memory deleted since the last read reach the radio.
    auto memories = area(img, kDtmfMemory, kMaxDtmfMemories * kDtmfMemorySize);
    std::fill(memories.begin(), memories.end(), kFill);
    for (int position = 1; position <= s.dtmfMemoryCount; ++position) {
        const DtmfMemoryEntry& entry = s.dtmfMemory[static_cast<std::size_t>(position - 1)];
        // Slots follow entry.number, not the list position, so entries may come in any order.
        packDtmfDigits(trimBlanks(entry.digits.value()), area(img, dtmfMemorySlot(entry.number), kDtmfMemorySize));
    }

    packMessage(img, kEmbeddedMessage1, s.embeddedMessage1);
    packMessage(img, kEmbeddedMessage2, s.embeddedMessage2);

    // The range check has already passed, so each stored value fits in a byte. For example, a
    // priority channel of 256 is written as 255.
    for (const SettingByte& b : settingBytes(doc, flags)) {
        img[b.address] = static_cast<std::uint8_t>(b.stored);
    }
    for (const DtmfCode& code : kDtmfCodes) {
        packDtmfDigits(trimBlanks(dtmfCodeText(s.dtmf, code.field)), area(img, code.address, code.size));
    }
}

// ---- unpacking -----------------------------------------------------------------------------

void unpackChannels(ConfigDocument& doc, const RadioImage& img)
{
    // Slots are visited in number order, so the rebuilt list is sorted by channel number and has
    // no gaps. channelCount counts only the channels that are kept.
    doc.channelCount = 0;
    for (int n = 1; n <= kMaxChannels; ++n) {
        if (!bitSet(img, kChannelPresentBits, n)) {
            continue;
        }
        const std::size_t b = channelSlot(n);
        const auto rx = area(img, b + kSlotRxFrequency, 4).first<4>();
        if (std::all_of(rx.begin(), rx.end(), [](std::uint8_t v) { return v == kFill; })) {
            continue; // present but without RX frequency: no channel
        }
        // The next list position; fields without an image place keep what that entry held.
        ChannelRecord& c = doc.channels[static_cast<std::size_t>(doc.channelCount)];
        c.scanAdd = bitSet(img, kScanAddBits, n) ? 1 : 0;
        c.inUse = 1;
        c.number = static_cast<Integer>(n);
        c.rxFreq = unpackFrequency(rx);
        c.txFreq = unpackFrequency(area(img, b + kSlotTxFrequency, 4).first<4>());
        c.rxTone = toneCodeText(static_cast<std::uint16_t>(img[b + kSlotRxTone] << 8 | img[b + kSlotRxTone + 1]));
        c.txTone = toneCodeText(static_cast<std::uint16_t>(img[b + kSlotTxTone] << 8 | img[b + kSlotTxTone + 1]));

        const int a = img[b + kSlotFlagsA];
        c.spacing = static_cast<Integer>((a >> 6) & 1);
        c.talkAround = static_cast<Integer>((a >> 5) & 1);
        c.reverse = static_cast<Integer>((a >> 4) & 1);
        const int power = (a >> 2) & 3;
        // Power values 2 and 3 both read back as 1. For example, a flags byte of 0x0C gives
        // txPower 1, not 3.
        c.txPower = static_cast<Integer>(power > 1 ? 1 : power);
        const int busy = a & 3;
        // A busy value of 3 reads back as 2; values 0 to 2 are kept.
        c.busyLockout = static_cast<Integer>(busy == 3 ? 2 : busy);

        const int f = img[b + kSlotFlagsB];
        const int calls = img[b + kSlotCallCodes];
        c.pttId = static_cast<Integer>(f & 3);
        // Only bit 2 is read as optSignal. So optSignal 2 with signalRelation 0 packs to 8 and
        // comes back as optSignal 0, signalRelation 1.
        c.optSignal = static_cast<Integer>((f >> 2) & 1);
        c.signalRelation = static_cast<Integer>((f >> 3) & 1);
        // Example: with flag bits 4 and 5 both set and a calls byte of 0x42, call1 is 2 + 1 = 3
        // and call2 is 4 + 1 = 5.
        c.call1 = static_cast<Integer>((f & 16) != 0 ? (calls & 0x0F) + 1 : 0);
        c.call2 = static_cast<Integer>((f & 32) != 0 ? (calls >> 4) + 1 : 0);
        ++doc.channelCount;
    }
}

void unpackDtmf(RadioSettings& s, const RadioImage& img)
{
    // Only slots whose digits decode to something non-empty are listed, packed from position 1 in
    // slot order. A slot blanked with FF by writeImage therefore drops out of the list.
    s.dtmfMemoryCount = 0;
    for (int n = 1; n <= kMaxDtmfMemories; ++n) {
        const std::string digits = unpackDtmfDigits(area(img, dtmfMemorySlot(n), kDtmfMemorySize));
        if (!digits.empty()) {
            DtmfMemoryEntry& entry = s.dtmfMemory[static_cast<std::size_t>(s.dtmfMemoryCount)];
            entry.number = static_cast<Integer>(n); // the slot number, not the list position
            entry.digits = digits;
            ++s.dtmfMemoryCount;
        }
    }
    for (const DtmfByte& d : kDtmfBytesTable) {
        s.dtmf.*d.member = img[d.address];
    }
    for (const DtmfCode& code : kDtmfCodes) {
        setDtmfCodeText(s.dtmf, code.field, unpackDtmfDigits(area(img, code.address, code.size)));
    }
}

void unpackSettings(RadioSettings& s, RadioFlags& flags, const RadioImage& img)
{
    for (std::size_t k = 0; k < kKeyFields.size(); ++k) {
        const int key = img[kKeys + k];
        // Key bytes 16 to 254 read back as 255; bytes 0 to 15 and 255 are kept.
        s.keys[k] = static_cast<Integer>(key >= 16 && key <= 254 ? 255 : key);
    }
    for (const OptionByte& o : kOptionBytes) {
        const int byte = img[o.address];
        const Integer value = byte > o.highestValid ? o.fallback : static_cast<Integer>(byte);
        if (o.option) {
            s.options.*o.option = value;
        } else {
            flags.*o.flag = value;
        }
    }
    // A priority mode above 2 reads back as 0.
    s.scan[0] = static_cast<Integer>(img[kScanPriorityMode] > 2 ? 0 : img[kScanPriorityMode]);
    for (std::size_t k = 0; k < kScanTimeFields.size(); ++k) {
        s.scan[kFirstScanTime + k] = img[kScanTimes + k];
    }
    // An unset priority channel goes out as 254 and comes back as 256: both mean "none".
    for (int g = 1; g <= kScanGroups; ++g) {
        const int byte = img[kScanPriorityChannels + static_cast<std::size_t>(g - 1)];
        // Bytes 0 to 16 read back as 1 to 17; any byte above 16 reads back as 256. For example, a
        // byte of 4 gives scan value 5.
        s.scan[static_cast<std::size_t>(g)] = static_cast<Integer>((byte > 16 ? 255 : byte) + 1);
    }
}

void unpackInfoFlags(RadioInfo& info, const RadioImage& img)
{
    // A flag that is already non-zero is left alone, so running this twice, from unpackImage and
    // unpackRadioInfo, never clears a flag. Flag k comes from bit k of kInfoOptionBits.
    for (std::size_t k = 0; k < info.infoFlags.size(); ++k) {
        if (info.infoFlags[k] == 0) {
            info.infoFlags[k] = static_cast<Integer>((img[kInfoOptionBits] >> k) & 1);
        }
    }
}

// ---- messages ------------------------------------------------------------------------------

struct FieldName
{
    PackField field;
    TextPair name;
};

// Searched row by row; a field that has no row gets an empty name, just as None does.
constexpr std::array kFieldNames = {
    FieldName{PackField::None, {"", ""}},
    FieldName{PackField::ChannelNumber, {"Channel", "信道"}},
    FieldName{PackField::RxFrequency, {"RX Frequency", "接收频率"}},
    FieldName{PackField::TxFrequency, {"TX Frequency", "发射频率"}},
    FieldName{PackField::RxTone, {"CTCSS/DCS Decode", "CTCSS/DCS 解码"}},
    FieldName{PackField::TxTone, {"CTCSS/DCS Encode", "CTCSS/DCS 编码"}},
    FieldName{PackField::TxPower, {"TX Power", "发射功率"}},
    FieldName{PackField::Spacing, {"Channel Spacing", "宽/窄带"}},
    FieldName{PackField::BusyLockout, {"Busy Channel Lock-out", "遇忙锁定"}},
    FieldName{PackField::PttId, {"PTT ID", "PTT ID"}},
    FieldName{PackField::Reverse, {"Reverse", "倒频"}},
    FieldName{PackField::TalkAround, {"Talk Around", "脱网"}},
    FieldName{PackField::OptSignal, {"Option Signaling", "可选信令"}},
    FieldName{PackField::SignalRelation, {"Signal Relation", "信令关系"}},
    FieldName{PackField::Call1, {"Call 1", "呼叫1"}},
    FieldName{PackField::Call2, {"Call 2", "呼叫2"}},
    FieldName{PackField::TotTime, {"Time Out Timer(TOT)", "超时定时器(TOT)"}},
    FieldName{PackField::TotWarning, {"TOT Warnig Time", "超时定时器预警"}},
    FieldName{PackField::VoicePrompt, {"Voice Prompt", "提示音"}},
    FieldName{PackField::CallResponse, {"Call Response", "呼叫响应"}},
    FieldName{PackField::SquelchLevel, {"Squelch Level", "静噪等级"}},
    FieldName{PackField::BatterySave, {"Battery Save", "省电"}},
    FieldName{PackField::Beep, {"Beep", "哗音"}},
    FieldName{PackField::CancelOperation, {"Cancel Operation", "取消操作"}},
    FieldName{PackField::FrequencyShow, {"Frequency Show", "频率显示"}},
    FieldName{PackField::VoxFunction, {"VOX Function", "声控功能"}},
    FieldName{PackField::VoxLevel, {"VOX Level", "声控等级"}},
    FieldName{PackField::VoxDelay, {"VOX Delay Time", "声控延时"}},
    FieldName{PackField::VoxProceedTone, {"VOX Proceed Tone", "声控可进行音调"}},
    FieldName{PackField::Compander, {"Compander", "压扩"}},
    FieldName{PackField::CloneMode, {"Clone Mode", "复制模式"}},
    FieldName{PackField::NoSignalTailElim,
              {"Eliminate Squelch Tail When No CTCSS/DCS Signaling", "无信令时尾音消除"}},
    FieldName{PackField::MicNoiseReduction, {"Mic Noise Reduction", "麦克风降噪"}},
    FieldName{PackField::AlertEnabled, {"Alert Locked", "报警锁定"}},
    FieldName{PackField::FunctionEnabled, {"Function Locked", "功能锁定"}},
    FieldName{PackField::TailElimType, {"Tail Elimination Type", "CTCSS尾音消除方式"}},
    FieldName{PackField::ResetAllowed, {"Reset Allowed", "复位允许"}},
    FieldName{PackField::BandExtension, {"Freqency Band Extension", "频段扩展"}},
    FieldName{PackField::KeyPf1, {"Key PF1", "按键 PF1"}},
    FieldName{PackField::KeyPf2, {"Key PF2", "按键 PF2"}},
    FieldName{PackField::KeyPf1Long, {"Key PF1_1s", "按键 PF1_1s"}},
    FieldName{PackField::KeyPf2Long, {"Key PF2_1s", "按键 PF2_1s"}},
    FieldName{PackField::PriorityMode, {"Priority", "优先"}},
    FieldName{PackField::PriorityChannel, {"Priority Channel", "优先信道"}},
    FieldName{PackField::LookBackTimeA, {"Look Back Time A", "回扫时间A"}},
    FieldName{PackField::LookBackTimeB, {"Look Back Time B", "回扫时间B"}},
    FieldName{PackField::RevertChannel, {"Revert Channel", "返回信道"}},
    FieldName{PackField::DropoutDelayTime, {"Dropout Delay Time", "扫描接收恢复延迟时间"}},
    FieldName{PackField::TxDwellTime, {"TX Dwell Time", "扫描发射恢复延迟时间"}},
    FieldName{PackField::DtmfSpeed, {"DTMF Speed", "DTMF 速率"}},
    FieldName{PackField::FirstDigitTime, {"First Digit Time", "首位数码时间"}},
    FieldName{PackField::FirstDigitDelay, {"First Digit Delay", "首位数码延迟"}},
    FieldName{PackField::StarHashTone, {"* and # Tone", "*和#音"}},
    FieldName{PackField::DCodeAssignment, {"D Code Assignment", "D键设定"}},
    FieldName{PackField::SideTone, {"DTMF Side Tone", "DTMF 侧音"}},
    FieldName{PackField::SelfId, {"Self ID", "自身ID码"}},
    FieldName{PackField::GroupCode, {"Group Code", "组呼码"}},
    FieldName{PackField::AutoResetTimer, {"Auto Reset Timer", "自动复位时间"}},
    FieldName{PackField::DecodingResponse, {"Decoding Response", "解码响应"}},
    FieldName{PackField::BotCode, {"Begin of TX code", "传送ID信号的开始(BOT)"}},
    FieldName{PackField::EotCode, {"End of TX code", "传送ID信号的结束(EOT)"}},
    FieldName{PackField::StunCode, {"Stun", "遥晕"}},
    FieldName{PackField::KillCode, {"Kill", "遥毙"}},
    FieldName{PackField::DtmfMemory, {"Autodial Memory", "自动拨号存储器"}},
};

// The message texts; {c} channel or memory number, {p} list position, {f} the field or setting,
// {v} the value, {l}..{h} the allowed range, {t} the refused text.
struct ProblemText
{
    PackProblemKind kind;
    TextPair text;
};

// packProblemText picks the row by kind. A kind with no row here gives an empty detail, leaving
// only the kNotWritten sentence.
constexpr std::array kProblemTexts = {
    ProblemText{PackProblemKind::ChannelCount,
                {"The document lists {v} channels; the radio holds at most {h}.",
                 "文档中有 {v} 个信道，对讲机最多只能存储 {h} 个。"}},
    ProblemText{PackProblemKind::ChannelNumber,
                {"Channel entry {p} has the channel number {v}; channel numbers are {l} to {h}.",
                 "第 {p} 个信道条目的信道号为 {v}，信道号应为 {l} 至 {h}。"}},
    ProblemText{PackProblemKind::DuplicateChannel,
                {"Channel {c} is listed more than once.", "信道 {c} 重复出现。"}},
    ProblemText{PackProblemKind::FrequencyText,
                {"Channel {c}: {f} \"{t}\" is not a frequency.", "信道 {c}：{f}“{t}”不是有效的频率。"}},
    ProblemText{PackProblemKind::MissingFrequency,
                {"Channel {c} has no {f}.", "信道 {c} 没有{f}。"}},
    ProblemText{PackProblemKind::FrequencyOutOfRange,
                {"Channel {c}: {f} {t} MHz lies outside {l} to {h} MHz.",
                 "信道 {c}：{f} {t} MHz 超出 {l} 至 {h} MHz 的范围。"}},
    ProblemText{PackProblemKind::ToneCode,
                {"Channel {c}: {f} \"{t}\" is not a tone code.", "信道 {c}：{f}“{t}”不是有效的亚音代码。"}},
    ProblemText{PackProblemKind::ChannelValue,
                {"Channel {c}: {f} holds {v}; the radio accepts {l} to {h}.",
                 "信道 {c}：{f}的值为 {v}，对讲机只接受 {l} 至 {h}。"}},
    ProblemText{PackProblemKind::DtmfMemoryCount,
                {"The document lists {v} autodial memories; the radio holds at most {h}.",
                 "文档中有 {v} 个自动拨号存储器，对讲机最多只能存储 {h} 个。"}},
    ProblemText{PackProblemKind::DtmfMemoryNumber,
                {"Autodial memory entry {p} has the number {v}; memory numbers are {l} to {h}.",
                 "第 {p} 个自动拨号存储器条目的编号为 {v}，编号应为 {l} 至 {h}。"}},
    ProblemText{PackProblemKind::DuplicateDtmfMemory,
                {"Autodial memory {c} is listed more than once.", "自动拨号存储器 {c} 重复出现。"}},
    ProblemText{PackProblemKind::DtmfDigits,
                {"{f} \"{t}\" holds a character that is not a DTMF digit.", "{f}“{t}”含有不是 DTMF 数码的字符。"}},
    ProblemText{PackProblemKind::SettingValue,
                {"{f} holds {v}; the radio accepts {l} to {h}.", "{f}的值为 {v}，对讲机只接受 {l} 至 {h}。"}},
};

// Every problem message starts with this sentence.
constexpr TextPair kNotWritten{"The data cannot be written to the radio.", "数据无法写入对讲机。"};

void replaceAll(std::string& text, std::string_view key, std::string_view value)
{
    // The search resumes after the inserted value, so a value that itself contains the key is
    // never rescanned. For example, replacing "{c}" in "{c}/{c}" with "7" gives "7/7".
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

} // namespace

void fillImageForTransfer(ModelState& state)
{
    // Only the bytes up to kFillEnd are set to FF; bytes past it keep their contents.
    std::fill(state.radioImage.begin(), state.radioImage.begin() + kFillEnd, kFill);
}

std::optional<PackProblem> checkPackable(const ModelState& state)
{
    const ConfigDocument& doc = state.document;
    // The band limits come from the current model's band text, together with the band extension
    // flag held in state. The extension flag comes from state.flags, not from the document.
    if (auto problem =
            checkChannels(doc, bandLimits(state.currentModel.currentBand, state.flags.bandExtension == 1))) {
        return problem;
    }
    if (auto problem = checkDtmfMemories(doc.settings)) {
        return problem;
    }
    return checkSettings(doc, state.flags);
}

PackResult packImage(ModelState& state)
{
    // When a problem is found the image and the radio type are left untouched.
    if (auto problem = checkPackable(state)) {
        return {std::move(problem)};
    }
    // Runs before writeImage so that the model code and band index copied into the image come from
    // the radio type as refreshRadioType leaves it.
    refreshRadioType(state.document.radioType, state.currentModel);
    writeImage(state.radioImage, state.document, state.flags);
    return {};
}

void unpackImage(ModelState& state, std::string_view identityModelCode, int identityBandCode)
{
    ConfigDocument& doc = state.document;
    const RadioImage& img = state.radioImage;
    // Channels are read before the radio type is set from the identity values; unpackChannels does
    // not depend on the radio type.
    unpackChannels(doc, img);

    // The radio's identity replaces whatever model code and band the document held, and the
    // current model then follows from it.
    doc.radioType.modelCode = identityModelCode;
    doc.radioType.bandIndex = static_cast<Integer>(identityBandCode);
    setCurrentModelFromRadioType(doc.radioType, state.currentModel);

    unpackDtmf(doc.settings, img);
    // Only 0xFF ends a message line: 0x00 is a character of the radio's.
    const auto endsMessage = [](std::uint8_t b) { return b == kFill; };
    doc.settings.embeddedMessage1 = readText(img, kEmbeddedMessage1, kEmbeddedMessageSize, endsMessage);
    doc.settings.embeddedMessage2 = readText(img, kEmbeddedMessage2, kEmbeddedMessageSize, endsMessage);
    // Also overwrites the option and band extension flags in state, which checkPackable later uses
    // for the band limits.
    unpackSettings(doc.settings, state.flags, img);
    unpackInfoFlags(state.radioInfo, img);
}

void unpackRadioInfo(ModelState& state)
{
    const RadioImage& img = state.radioImage;
    RadioInfo& info = state.radioInfo;
    unpackInfoFlags(info, img);
    // Unlike a message line, a zero byte also ends an info text here. Each text is read to at most
    // its fixed field length.
    const auto endsInfo = [](std::uint8_t b) { return b == kFill || b == 0x00; };
    info.infoModelCode = readText(img, kInfoModelCode, 5, endsInfo);
    info.infoSalesArea = readText(img, kInfoSalesArea, 4, endsInfo);
    info.infoSerialNumber = readText(img, kInfoSerialNumber, 16, endsInfo);
    info.infoProductionDate = readText(img, kInfoProductionDate, 16, endsInfo);
    info.infoBatchCode = readText(img, kInfoBatchCode, 8, endsInfo);
    info.infoCustomerCode = readText(img, kInfoCustomerCode, 4, endsInfo);
    // Taken as a raw byte, with no range correction.
    info.infoBandIndex = img[kInfoBandIndex];
}

bool takeResetAllowedFromRadio(ModelState& state, std::span<const std::uint8_t> reply)
{
    constexpr std::size_t kFrameHeader = 4; // 'W', address high, address low, length
    // The reply's data starts at kScanPriorityMode, so the wanted byte lies that far past the four
    // header bytes. This needs kResetAllowed to lie at or after kScanPriorityMode.
    constexpr std::size_t kReplyByte = kFrameHeader + (kResetAllowed - kScanPriorityMode);
    // When the reply is too short, false is returned and the image keeps its old byte.
    if (reply.size() <= kReplyByte) {
        return false;
    }
    state.radioImage[kResetAllowed] = reply[kReplyByte];
    return true;
}

// Returns an empty view for a field without a row.
std::string_view packFieldName(PackField field, Language language)
{
    for (const FieldName& row : kFieldNames) {
        if (row.field == field) {
            return pick(row.name, language);
        }
    }
    return {};
}

std::string packProblemText(const PackProblem& problem, Language language)
{
    std::string detail;
    // There is no break, so if several rows matched, the last one would win.
    for (const ProblemText& row : kProblemTexts) {
        if (row.kind == problem.kind) {
            detail = std::string(pick(row.text, language));
        }
    }
    std::string field(packFieldName(problem.field, language));
    // position is above zero only on a priority channel problem built by settingProblem, where it
    // holds the scan group. The name then reads, for example, "Priority Channel 3".
    if (problem.field == PackField::PriorityChannel && problem.position > 0) {
        field += " " + formatInteger(problem.position);
    }
    // For a memory's digits, the memory number is added to the field name. In that case channel
    // holds entry.number.
    if (problem.field == PackField::DtmfMemory && problem.kind == PackProblemKind::DtmfDigits) {
        field += " " + formatInteger(problem.channel);
    }
    // A placeholder the chosen text does not use is simply not found. Example: SettingValue for
    // TotTime holding 300 gives "The data cannot be written to the radio. Time Out Timer(TOT)
    // holds 300; the radio accepts 0 to 255."
    replaceAll(detail, "{c}", formatInteger(problem.channel));
    replaceAll(detail, "{p}", formatInteger(problem.position));
    replaceAll(detail, "{v}", formatInteger(problem.value));
    replaceAll(detail, "{l}", formatInteger(problem.low));
    replaceAll(detail, "{h}", formatInteger(problem.high));
    replaceAll(detail, "{f}", field);
    replaceAll(detail, "{t}", codePageToUtf8(problem.text)); // last: the text may hold braces
    // Chinese sentences are joined with no space between them; English ones get a single space.
    const std::string_view separator = language == Language::Chinese ? "" : " ";
    return std::string(pick(kNotWritten, language)) + std::string(separator) + detail;
}

} // namespace corvane::model
