#pragma once
// The read-back check of a write: the image a write sent compared, byte for byte and bit for bit,
// with the image read back from the radio afterwards, over the two address ranges the write
// sends (0x000-0x1AF and 0x200-0x39F). Every difference is told by the setting that owns the
// byte, in the words of the editor that shows it ("Channel 3: TX Frequency", "Key PF1",
// "DTMF: Self ID"); only bytes that no setting owns are named by their address.
//
// The owner of every byte of the written ranges comes from the memory map of
// model/memory_image.h; a byte that packs several settings (a channel's flag bytes and call
// codes) is split by bit, and what a channel's slot holds besides its settings is the channel's. The captions
// are the editors' own (features/ rules, the packing's field names), never copies. Pure functions: no link,
// no document.

#include "model/memory_image.h"
#include "model/model_state.h"
#include "model/text_pair.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::link {

// What a write sends: section 1 and section 2 of the full-write plan (end exclusive).
struct AddressRange
{
    std::size_t begin;
    std::size_t end;
};
inline constexpr std::array<AddressRange, 2> kWrittenRanges{{{0x000, 0x1B0}, {0x200, 0x3A0}}};

// Who owns a byte (or some bits of it).
enum class ImageFieldKind {
    Unused,          // no setting: `address` is the first byte of the unused area
    Channel,         // channel `index` itself: its present bit, the slot's bytes and bits
                     // that hold no setting
    ChannelValue,    // channel `index`, `item` = its model::PackField (RxFrequency .. Call2)
    ScanAdd,         // channel `index`: its scan-add bit
    Option,          // `item` = features::opt::Setting (table A, the radio flags among them)
    Scan,            // `item` = the entry of the scan block (0, 1..8 priority channels, 9..13)
    Key,             // `item` = the model::PackField of the key (KeyPf1 .. KeyPf2Long)
    EmbeddedMessage, // line `index` (1 or 2)
    ModelCode,       // the model code the document packs
    Band,            // the band index the document packs
    RadioIdentity,   // identity bytes of the radio that a write sends back
    DtmfMemory,      // autodial memory `index` (1..16)
    DtmfSetting,     // `item` = features::dtmf::Control (the nine bytes and the five codes)
    TestData,        // the test-data block of the factory test mode
};

struct ImageField
{
    ImageFieldKind kind = ImageFieldKind::Unused;
    int index = 0;
    int item = 0;
    std::size_t address = 0; // Unused only

    friend bool operator==(const ImageField&, const ImageField&) = default;
};

// One setting that the radio does not hold as it was sent: where its first differing byte is,
// and that byte as sent and as read back.
struct ImageDifference
{
    ImageField field;
    std::size_t address = 0;
    std::uint8_t sent = 0;
    std::uint8_t readBack = 0;

    friend bool operator==(const ImageDifference&, const ImageDifference&) = default;
};

// The owners of the bits `mask` of the byte at `address` of a written range, in bit order from
// the top; empty outside the written ranges.
std::vector<ImageField> fieldsAt(std::size_t address, std::uint8_t mask = 0xFF);

// Every setting of the written ranges whose bytes differ between `sent` and `readBack`, once
// each, in address order. Empty when the radio holds what was sent.
std::vector<ImageDifference> compareWrittenImage(const model::RadioImage& sent,
                                                 const model::RadioImage& readBack);

// The name of a setting as the user knows it, in `language`: "Channel 3: TX Frequency",
// "Function Setup: Squelch Level", "Key PF1", "DTMF: Self ID", "Embedded message line 1",
// "Memory not used by any setting (0x320)".
std::string fieldName(const ImageField& field, model::Language language);

// The same name in its two parts: the channel or editor that holds the setting ("Channel 3",
// "DTMF"; empty for a setting named on its own, such as "Key PF1") and the setting ("TX
// Frequency"; empty for the channel itself).
struct FieldLabel
{
    std::string owner;
    std::string setting;
};
FieldLabel fieldLabel(const ImageField& field, model::Language language);

// The differences as lines for the user, one per channel or editor in the order they first
// appear, its settings listed: "Channel 3: RX Frequency, TX Frequency", "Key PF1",
// "DTMF: Self ID".
std::vector<std::string> differenceLines(const std::vector<ImageDifference>& differences,
                                         model::Language language);

} // namespace corvane::link
