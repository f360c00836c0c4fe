#pragma once
// The set-up tool's copy of the radio-information block (radio addresses 0x1B0-0x1EF) and the
// values behind its window. Pure data and pure functions: no port, no clock, no Qt.
//
// Block layout (byte i holds radio address 0x1B0 + i):
//   0        option bits: 0 radio, 1 upend, 2 factory mode, 3 squelch 2, 4 remote theft alarming,
//            5 not used, 6 stun, 7 kill
//   1-5      model code            6  band code        7  not used
//   8-11     sales area code       12-15 not used
//   16-31    serial number         32-47 production date
//   48-55    manufacture (batch) code
//   56-59    customer code (never unpacked; written back as read)
//   60-63    programming password
// Texts are code-page bytes (model/code_page.h), ending at the field's end or before the first
// 0x00 or 0xFF. The texts in SetupInfo are code-page bytes too; windows convert them for display.

#include "model/calendar.h"
#include "model/fixed_text.h"
#include "model/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane::setuptool {

inline constexpr int kBlockStartAddress = 0x1B0;
inline constexpr std::size_t kSetupBlockSize = 64;
inline constexpr std::size_t kLineLength = 16;

using SetupBlock = std::array<std::uint8_t, kSetupBlockSize>;

// Offsets into SetupBlock.
namespace offset {
inline constexpr std::size_t kOptionBits = 0;
inline constexpr std::size_t kModelCode = 1;     // 5 bytes
inline constexpr std::size_t kBandCode = 6;
inline constexpr std::size_t kSalesArea = 8;     // 4 bytes
inline constexpr std::size_t kSerialNumber = 16; // 16 bytes
inline constexpr std::size_t kProductionDate = 32; // 16 bytes
inline constexpr std::size_t kBatchCode = 48;    // 8 bytes
inline constexpr std::size_t kCustomerCode = 56; // 4 bytes
inline constexpr std::size_t kPassword = 60;     // 4 bytes
} // namespace offset

inline constexpr std::uint8_t kStunBit = 0x40;
inline constexpr std::uint8_t kKillBit = 0x80;
inline constexpr std::uint8_t kRadioOwnBits = 0x3F; // bits 0-5: the radio's, never changed by the tool

inline constexpr std::string_view kStartModelCode = "Z740F";
inline constexpr model::Integer kStartBandIndex = 2;
inline constexpr std::string_view kToolVersion = "V3.00";

// The values the window shows (one instance, owned by the link).
struct SetupInfo
{
    model::Integer optRadio = 0;
    model::Integer optUpend = 0;
    model::Integer optFactory = 0;
    model::Integer optSquelch2 = 0;
    model::Integer optRemoteAlarm = 0;
    model::Integer optStun = 0;
    model::Integer optKill = 0;
    std::string infoModelCode{kStartModelCode}; // up to 5 characters
    model::Integer infoBandIndex = kStartBandIndex;
    std::string infoSalesArea; // up to 4 characters
    model::FixedText<16> infoSerialNumber;
    model::FixedText<16> infoProductionDate;
    model::FixedText<8> infoBatchCode;
    model::FixedText<4> infoPassword;
    std::string infoVersion{kToolVersion}; // never read from the radio

    friend bool operator==(const SetupInfo&, const SetupInfo&) = default;
};

// A fixed text as the tool shows and uses it: up to its first NUL, trailing blanks removed.
template <std::size_t N>
std::string shownText(const model::FixedText<N>& text)
{
    std::string_view bytes(text.bytes().data(), N);
    bytes = bytes.substr(0, bytes.find('\0'));
    while (!bytes.empty() && bytes.back() == ' ') {
        bytes.remove_suffix(1);
    }
    return std::string(bytes);
}

// The values when the tool starts: serial number today's "yyyymmdd" + "00000001", production
// date today's short date, batch code the month + "-1-E-1", model "Z740F", band 2, "V3.00".
SetupInfo startSetupInfo(const model::DateSource& dates);

// A text of the block: the bytes up to the field's end or the first 0x00 or 0xFF.
std::string blockText(std::span<const std::uint8_t> field);

// SetupBlock -> SetupInfo (after a read): option bits 0-4, 6, 7; model; band; area; serial
// number, production date, batch code and password. infoVersion is left alone.
void unpackBlock(const SetupBlock& block, SetupInfo& info);

// SetupInfo -> SetupBlock (before a write): byte 0 keeps bits 0-5 as read and takes stun and
// kill; bytes 60-63 take the password (trimmed, cut at NUL) padded with 0x00. Nothing else.
void packBlock(const SetupInfo& info, SetupBlock& block);

// The model code of block bytes 1-5, trimmed; the model check accepts "Z740E" and "Z740F".
std::string blockModelCode(const SetupBlock& block);
bool modelCheckPasses(const SetupBlock& block);

// The serial number after a successful write: a numeric part after the first 8 characters (or a
// numeric serial of at most 8 characters) goes up by one, written with at least 8 digits; any
// other serial stays as it is. The result is followed by a NUL.
void advanceSerialNumber(model::FixedText<16>& serial);

// What the radio-type list shows for a model code: "ZT740-16" for "Z740E"/"Z740F", otherwise the
// code itself (a list holding only "ZT740-16" then falls back to its first item).
std::string setupModelName(std::string_view modelCode);
// GetFreStr: 1 -> "200 - 260 MHz", 2 -> "400 - 480 MHz", any other code -> "136 - 174 MHz".
std::string GetFreStr(int bandCode);

// What a write changes besides the radio's own values (corvane-cli's setup-write): every value
// left unset keeps what the block read from the radio holds.
struct SetupChanges
{
    std::optional<bool> stun;
    std::optional<bool> kill;
    std::optional<std::string> password; // code-page bytes; empty clears the password
};
// Stun, kill and password in `info` from the block as read, then the named changes.
void applySetupChanges(const SetupBlock& block, const SetupChanges& changes, SetupInfo& info);

} // namespace corvane::setuptool
