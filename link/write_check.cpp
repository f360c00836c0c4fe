/*
 * Maps each byte of the written address ranges, down to single bits, to the setting that owns it,
 * and turns those owners into the editors' captions. fieldsAt finds the owners of chosen bits of
 * one byte; compareWrittenImage XORs each sent byte with its read-back byte and passes the changed
 * bits to fieldsAt, keeping the first byte found for each owner. fieldLabel splits an owner into
 * an owner caption and a setting caption, which fieldName joins into one name and differenceLines
 * groups into one line per owner. The tables below hold the layout of the option bytes, the DTMF
 * areas and the channel flag bits.
 */
#include "link/write_check.h"

#include "features/dtmf_rules.h"
#include "features/embedded_message_rules.h"
#include "features/optional_features_rules.h"
#include "features/scan_settings_rules.h"
#include "model/number_text.h"
#include "model/shared_texts.h"

#include <algorithm>

namespace corvane::link {

namespace {

using namespace model::image;
using features::dtmf::Control;
using features::opt::Setting;
using model::PackField;

// Table A: the option byte at each address (the radio flags are options to the editor).
struct OptionAddress
{
    std::size_t address;
    Setting setting;
};
// fieldsAt matches these by exact address, so an address missing from the table falls through to
// its later branches and may end up named as unused memory.
constexpr OptionAddress kOptionAddresses[] = {
    {kOptionBytesA + 0x0, Setting::TotTime},
    {kOptionBytesA + 0x1, Setting::TotWarning},
    {kOptionBytesA + 0x2, Setting::VoicePrompt},
    {kOptionBytesA + 0x3, Setting::CallResponse},
    {kOptionBytesA + 0x4, Setting::SquelchLevel},
    {kOptionBytesA + 0x5, Setting::BatterySave},
    {kOptionBytesA + 0x6, Setting::Beep},
    {kOptionBytesA + 0x7, Setting::CancelOperation},
    {kOptionBytesA + 0x8, Setting::FrequencyShow},
    {kOptionBytesA + 0x9, Setting::VoxFunction},
    {kOptionBytesA + 0xA, Setting::VoxLevel},
    {kOptionBytesA + 0xB, Setting::VoxDelay},
    {kOptionBytesA + 0xC, Setting::VoxProceedTone},
    {kOptionBytesA + 0xD, Setting::Compander},
    {kOptionBytesA + 0xE, Setting::CloneMode},
    {kOptionBytesA + 0xF, Setting::NoSignalTailElim},
    {kOptionBytesB + 0x0, Setting::MicNoiseReduction},
    {kOptionBytesB + 0x1, Setting::AlertLocked},
    {kOptionBytesB + 0x2, Setting::FunctionLocked},
    {kOptionBytesB + 0x3, Setting::TailElimType},
    {kResetAllowed, Setting::ResetAllowed},
    {kOptionBytesB + 0x5, Setting::BandExtension},
};

// Table C: the five code texts and the nine setting bytes.
struct DtmfArea
{
    std::size_t address;
    std::size_t size;
    Control control;
};
// Each area covers [address, address + size); fieldsAt takes the first area that holds the
// address, so each code text spans its whole size while every setting byte spans one.
constexpr DtmfArea kDtmfAreas[] = {
    {kStunCode, kDtmfCodeSize, Control::StunCode}, {kKillCode, kDtmfCodeSize, Control::KillCode},
    {kBotCode, kDtmfCodeSize, Control::BotCode},   {kEotCode, kDtmfCodeSize, Control::EotCode},
    {kDtmfBytes + 0, 1, Control::Speed},           {kDtmfBytes + 1, 1, Control::FirstDigitDelay},
    {kDtmfBytes + 2, 1, Control::DCodeAssignment}, {kDtmfBytes + 3, 1, Control::AutoResetTimer},
    {kDtmfBytes + 4, 1, Control::SideTone},        {kDtmfBytes + 5, 1, Control::FirstDigitTime},
    {kDtmfBytes + 6, 1, Control::StarHashTone},    {kDtmfBytes + 7, 1, Control::DecodingResponse},
    {kDtmfBytes + 8, 1, Control::GroupCode},       {kSelfId, kSelfIdSize, Control::SelfId},
};

// The bits of a channel slot's flag bytes and call codes (PackField::None: no setting).
struct ChannelBits
{
    std::size_t offset;
    std::uint8_t mask;
    PackField field;
};
// Entries for the same offset split one byte into disjoint masks, so a changed-bit mask can touch
// several of them: mask 0x30 at kSlotFlagsA gives TalkAround and Reverse. Call1 and Call2 own bits
// in two bytes, but compareWrittenImage still reports each of them only once.
constexpr ChannelBits kChannelBits[] = {
    {kSlotFlagsA, 0x80, PackField::None},       {kSlotFlagsA, 0x40, PackField::Spacing},
    {kSlotFlagsA, 0x20, PackField::TalkAround}, {kSlotFlagsA, 0x10, PackField::Reverse},
    {kSlotFlagsA, 0x0C, PackField::TxPower},    {kSlotFlagsA, 0x03, PackField::BusyLockout},
    {kSlotFlagsB, 0xC0, PackField::None},       {kSlotFlagsB, 0x20, PackField::Call2},
    {kSlotFlagsB, 0x10, PackField::Call1},      {kSlotFlagsB, 0x08, PackField::SignalRelation},
    {kSlotFlagsB, 0x04, PackField::OptSignal},  {kSlotFlagsB, 0x03, PackField::PttId},
    {kSlotCallCodes, 0xF0, PackField::Call2},   {kSlotCallCodes, 0x0F, PackField::Call1},
};

// Indexed by the byte's offset from kKeys, so the order here is the order of the key bytes in
// memory.
constexpr PackField kKeyFields[model::kKeyCount] = {PackField::KeyPf1, PackField::KeyPf2,
                                                    PackField::KeyPf1Long, PackField::KeyPf2Long};

// joined() replaces both placeholders, so each language's template has to hold both of them.
constexpr model::TextPair kOwnerAndSetting{"{owner}: {setting}", "{owner}：{setting}"};
constexpr model::TextPair kSettingSeparator{", ", "、"};
// The channel grid's caption of the scan-add column.
constexpr model::TextPair kScanAddCaption{"Scan Add", "扫描添加"};
constexpr model::TextPair kRadioIdentity{"Radio identity (model and firmware as the radio reports them)",
                                         "对讲机识别信息（对讲机报告的机型和固件版本）"};
constexpr model::TextPair kUnusedMemory{"Memory not used by any setting", "未被任何设置使用的存储区"};
constexpr model::TextPair kTestDataBlock{"Test data block", "测试数据块"};

// Ends are exclusive: with the first range 0x000-0x1B0, 0x1AF is written and 0x1B0 is not.
bool inWrittenRange(std::size_t address)
{
    return std::any_of(kWrittenRanges.begin(), kWrittenRanges.end(), [&](const AddressRange& range) {
        return address >= range.begin && address < range.end;
    });
}

// An unused byte, named by the first byte of the map's area that holds it.
ImageField unusedAt(std::size_t address)
{
    // The first area of the map that contains the address names it; an address outside every area
    // names itself.
    for (const ImageArea& area : kImageMap) {
        if (address >= area.address && address < area.address + area.size) {
            return {ImageFieldKind::Unused, 0, 0, area.address};
        }
    }
    return {ImageFieldKind::Unused, 0, 0, address};
}

ImageField channelValue(int channel, PackField field)
{
    return {ImageFieldKind::ChannelValue, channel, static_cast<int>(field)};
}

void channelSlotFields(std::size_t address, std::uint8_t mask, std::vector<ImageField>& out)
{
    // The channel number comes from the whole address and the offset is the position within that
    // channel's slot.
    const int channel = static_cast<int>(address / kChannelSlotSize);
    const std::size_t offset = address % kChannelSlotSize;
    // The comparisons depend on the slot offsets rising in order, so each frequency or tone branch
    // covers every byte from its own offset up to the next one.
    if (offset < kSlotTxFrequency) {
        out.push_back(channelValue(channel, PackField::RxFrequency));
    } else if (offset < kSlotRxTone) {
        out.push_back(channelValue(channel, PackField::TxFrequency));
    } else if (offset < kSlotTxTone) {
        out.push_back(channelValue(channel, PackField::RxTone));
    } else if (offset < kSlotFlagsA) {
        out.push_back(channelValue(channel, PackField::TxTone));
    } else if (offset <= kSlotCallCodes) {
        for (const ChannelBits& bits : kChannelBits) {
            // Skips entries for other bytes and entries whose bits did not change, so only the
            // bits in `mask` are named.
            if (bits.offset != offset || (bits.mask & mask) == 0) {
                continue;
            }
            // Bits without a setting still belong to the channel's slot.
            const ImageField field = bits.field == PackField::None
                                         ? ImageField{ImageFieldKind::Channel, channel, 0, 0}
                                         : channelValue(channel, bits.field);
            // Keeps each owner once in `out`, even when several entries of the byte map to the
            // same field.
            if (std::find(out.begin(), out.end(), field) == out.end()) {
                out.push_back(field);
            }
        }
    } else {
        out.push_back({ImageFieldKind::Channel, channel, 0, 0}); // byte 15 of the slot
    }
}

// One field per channel whose bit of a bit table (present or scan-add) is in `mask`.
void channelBitFields(std::size_t address, std::size_t table, std::uint8_t mask, ImageFieldKind kind,
                      std::vector<ImageField>& out)
{
    // The channel number is the bit's position in the table plus one: at table + 2 with mask 0x05,
    // bits 0 and 2 give channels 17 and 19.
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask >> bit) & 1) {
            out.push_back({kind, static_cast<int>((address - table) * 8) + bit + 1, 0, 0});
        }
    }
}

std::string hexAddress(std::size_t address)
{
    // Three digits cover every address of the written ranges, since both end below 0x1000; 0x320
    // prints as "0x320".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[(address >> 8) & 0xF] + kDigits[(address >> 4) & 0xF] +
           kDigits[address & 0xF];
}

std::string joined(std::string_view owner, std::string_view setting, model::Language language)
{
    std::string text(model::pick(kOwnerAndSetting, language));
    // 7 and 9 are the lengths of "{owner}" and "{setting}", so each placeholder is replaced whole.
    text.replace(text.find("{owner}"), 7, owner);
    text.replace(text.find("{setting}"), 9, setting);
    return text;
}

std::string channelText(int channel, model::Language language)
{
    return std::string(model::packFieldName(PackField::ChannelNumber, language)) + " " +
           model::formatInteger(channel);
}

std::string scanCaption(int entry, model::Language language)
{
    namespace scan = features::scan;
    // Checked in this order: the priority mode and revert entries, then 1..kBanks as the priority
    // channels, and any other entry is looked up as a time setting.
    if (entry == scan::kPriorityModeEntry) {
        return std::string(model::pick(scan::kPriorityCaption, language));
    }
    if (entry == scan::kRevertEntry) {
        return std::string(model::pick(scan::kRevertCaption, language));
    }
    if (entry >= 1 && entry <= scan::kBanks) {
        return scan::priorityChannelCaption(entry, language);
    }
    return std::string(model::pick(scan::timeSetting(entry).caption, language));
}

} // namespace

std::vector<ImageField> fieldsAt(std::size_t address, std::uint8_t mask)
{
    std::vector<ImageField> out;
    // A zero mask gives no owners, which is how compareWrittenImage skips bytes that read back
    // unchanged; a byte outside the written ranges gives none either.
    if (!inWrittenRange(address) || mask == 0) {
        return out;
    }
    // The branches run in order and the first match wins, so the channel slot and bit-table ranges
    // are tested before the table lookups; any byte that matches no branch is named as unused
    // memory.
    if (address >= kChannelSlots && address < kChannelPresentBits) {
        channelSlotFields(address, mask, out);
    } else if (address >= kChannelPresentBits && address < kZeroAfterPresentBits) {
        channelBitFields(address, kChannelPresentBits, mask, ImageFieldKind::Channel, out);
    } else if (address >= kScanAddBits && address < kZeroAfterScanAddBits) {
        channelBitFields(address, kScanAddBits, mask, ImageFieldKind::ScanAdd, out);
    } else if (const auto option = std::find_if(std::begin(kOptionAddresses), std::end(kOptionAddresses),
                                                [&](const OptionAddress& o) { return o.address == address; });
               option != std::end(kOptionAddresses)) {
        out.push_back({ImageFieldKind::Option, 0, static_cast<int>(option->setting), 0});
    } else if (address == kScanPriorityMode) {
        out.push_back({ImageFieldKind::Scan, 0, features::scan::kPriorityModeEntry, 0});
    } else if (address >= kScanTimes && address < kScanTimes + 5) {
        out.push_back({ImageFieldKind::Scan, 0,
                       features::scan::kLookBackAEntry + static_cast<int>(address - kScanTimes), 0});
    } else if (address >= kKeys && address < kKeys + model::kKeyCount) {
        // kKeyFields turns the byte's offset from kKeys into the key's pack field.
        out.push_back({ImageFieldKind::Key, 0, static_cast<int>(kKeyFields[address - kKeys]), 0});
    } else if (address >= kScanPriorityChannels && address < kEmbeddedMessage1) {
        // Priority channel entries start at 1, so the first byte of this area is entry 1.
        out.push_back({ImageFieldKind::Scan, 0, 1 + static_cast<int>(address - kScanPriorityChannels), 0});
    } else if (address >= kEmbeddedMessage1 && address < kEmbeddedMessage2 + kEmbeddedMessageSize) {
        out.push_back({ImageFieldKind::EmbeddedMessage, address < kEmbeddedMessage2 ? 1 : 2, 0, 0});
    } else if (address == kIdentityByte0 || (address >= kIdentityBytes7To11 && address < kUnused1AC)) {
        out.push_back({ImageFieldKind::RadioIdentity, 0, 0, 0});
    } else if (address >= kModelCode && address < kModelCode + kModelCodeSize) {
        out.push_back({ImageFieldKind::ModelCode, 0, 0, 0});
    } else if (address == kBandIndex) {
        out.push_back({ImageFieldKind::Band, 0, 0, 0});
    } else if (address >= kDtmfMemory && address < kStunCode) {
        // Memories are numbered from 1: an offset of two memory sizes plus one byte falls in
        // memory 3.
        out.push_back({ImageFieldKind::DtmfMemory,
                       static_cast<int>((address - kDtmfMemory) / kDtmfMemorySize) + 1, 0, 0});
    } else if (const auto dtmf = std::find_if(
                   std::begin(kDtmfAreas), std::end(kDtmfAreas),
                   [&](const DtmfArea& a) { return address >= a.address && address < a.address + a.size; });
               dtmf != std::end(kDtmfAreas)) {
        out.push_back({ImageFieldKind::DtmfSetting, 0, static_cast<int>(dtmf->control), 0});
    } else {
        out.push_back(unusedAt(address));
    }
    return out;
}

std::vector<ImageDifference> compareWrittenImage(const model::RadioImage& sent,
                                                 const model::RadioImage& readBack)
{
    std::vector<ImageDifference> differences;
    for (const AddressRange& range : kWrittenRanges) {
        for (std::size_t address = range.begin; address < range.end; ++address) {
            // The XOR leaves a set bit exactly where the sent and read-back bytes disagree, so
            // fieldsAt names only the owners of bits that changed.
            const auto changed = static_cast<std::uint8_t>(sent[address] ^ readBack[address]);
            for (const ImageField& field : fieldsAt(address, changed)) {
                // Addresses rise through the loop, so the first difference kept for an owner is
                // its lowest differing byte; a multi-byte frequency with two bad bytes is reported
                // once, at the lower one.
                const bool known = std::any_of(differences.begin(), differences.end(),
                                               [&](const ImageDifference& d) { return d.field == field; });
                if (!known) {
                    differences.push_back({field, address, sent[address], readBack[address]});
                }
            }
        }
    }
    return differences;
}

FieldLabel fieldLabel(const ImageField& field, model::Language language)
{
    using model::pick;
    namespace texts = model::texts;
    // `alone` gives a label with no owner and `of` gives one with both parts; fieldName and
    // differenceLines treat an empty part as absent.
    const auto alone = [](auto text) { return FieldLabel{{}, std::string(text)}; };
    const auto of = [](auto owner, auto setting) {
        return FieldLabel{std::string(owner), std::string(setting)};
    };
    switch (field.kind) {
    case ImageFieldKind::Unused:
        // Unused memory is the only kind named by its address, which is the first byte of its
        // area.
        return alone(std::string(pick(kUnusedMemory, language)) + " (" + hexAddress(field.address) + ")");
    case ImageFieldKind::Channel:
        // A channel's own bytes carry an empty setting, so the label reads as just "Channel 3".
        return of(channelText(field.index, language), "");
    case ImageFieldKind::ChannelValue:
        return of(channelText(field.index, language),
                  model::packFieldName(static_cast<PackField>(field.item), language));
    case ImageFieldKind::ScanAdd:
        return of(channelText(field.index, language), pick(kScanAddCaption, language));
    case ImageFieldKind::Option:
        return of(pick(features::opt::kTitle, language),
                  pick(features::opt::settingRow(static_cast<Setting>(field.item)).caption, language));
    case ImageFieldKind::Scan:
        return of(pick(features::scan::kTitle, language), scanCaption(field.item, language));
    case ImageFieldKind::Key:
        return alone(model::packFieldName(static_cast<PackField>(field.item), language));
    case ImageFieldKind::EmbeddedMessage:
        return alone(pick(features::embmsg::kLineNames[field.index == 2 ? 1 : 0], language));
    case ImageFieldKind::ModelCode:
        return of(pick(texts::kModelInformationTitle, language), pick(texts::kModelLabel, language));
    case ImageFieldKind::Band:
        return of(pick(texts::kModelInformationTitle, language), pick(texts::kFrequencyLabel, language));
    case ImageFieldKind::RadioIdentity:
        return alone(pick(kRadioIdentity, language));
    case ImageFieldKind::DtmfMemory:
        return of(pick(features::dtmf::kTitle, language),
                  std::string(pick(features::dtmf::kMemoryColumn, language)) + " " +
                      model::formatInteger(field.index));
    case ImageFieldKind::DtmfSetting:
        return of(pick(features::dtmf::kTitle, language),
                  pick(features::dtmf::controlRow(static_cast<Control>(field.item)).caption, language));
    case ImageFieldKind::TestData:
        return alone(pick(kTestDataBlock, language));
    }
    // Reached only for a kind value outside the enum, which gives an empty label.
    return {};
}

std::string fieldName(const ImageField& field, model::Language language)
{
    const FieldLabel label = fieldLabel(field, language);
    // When either part is empty, adding the two strings simply yields the other part alone, with
    // no separator.
    if (label.owner.empty() || label.setting.empty()) {
        return label.owner + label.setting;
    }
    return joined(label.owner, label.setting, language);
}

std::vector<std::string> differenceLines(const std::vector<ImageDifference>& differences,
                                         model::Language language)
{
    struct Line
    {
        std::string owner;
        std::vector<std::string> settings;
    };
    std::vector<Line> lines;
    for (const ImageDifference& difference : differences) {
        const FieldLabel label = fieldLabel(difference.field, language);
        // An empty owner never matches an existing line, so every setting named on its own, such
        // as "Key PF1", gets a line of its own.
        auto line = label.owner.empty() ? lines.end()
                                        : std::find_if(lines.begin(), lines.end(),
                                                       [&](const Line& l) { return l.owner == label.owner; });
        if (line == lines.end()) {
            lines.push_back({label.owner, {}});
            // push_back can reallocate, so the iterator is taken again from the new end instead of
            // being kept from before.
            line = lines.end() - 1;
        }
        // A Channel difference adds no setting but still opens the channel's line, so it shows as
        // "Channel 3" when nothing else of that channel differs.
        if (!label.setting.empty()) {
            line->settings.push_back(label.setting);
        }
    }
    std::vector<std::string> out;
    for (const Line& line : lines) {
        std::string settings;
        for (const std::string& setting : line.settings) {
            settings +=
                (settings.empty() ? "" : std::string(model::pick(kSettingSeparator, language))) + setting;
        }
        // Owner and settings are joined only when both are present: Channel 3 with RX and TX
        // Frequency gives "Channel 3: RX Frequency, TX Frequency".
        out.push_back(line.owner.empty() || settings.empty() ? line.owner + settings
                                                             : joined(line.owner, settings, language));
    }
    return out;
}

} // namespace corvane::link
