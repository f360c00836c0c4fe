/*
 * Converts between the 64-byte radio-information block and the SetupInfo the window shows.
 * unpackBlock fills SetupInfo from a block just read, while packBlock writes back only byte 0's
 * stun and kill bits and the password. applySetupChanges lays optional command-line changes over
 * the block as read, and every text is taken through blockText. The other functions build start
 * values from a date source, advance the serial number after a write, and map model and band codes
 * to list texts; none keeps state between calls.
 */
#include "setuptool/setup_block.h"

#include "model/model_band.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>

namespace corvane::setuptool {

namespace {

model::Integer bit(std::uint8_t byte, int number)
{
    return static_cast<model::Integer>((byte >> number) & 1);
}

std::span<const std::uint8_t> field(const SetupBlock& block, std::size_t at, std::size_t size)
{
    return std::span<const std::uint8_t>(block).subspan(at, size);
}

// The value plus one as the serial number writes it: at least 8 digits, a sign when negative.
std::string nextSerialPart(double value)
{
    // Worked: 9 gives "00000010"; 99999999 gives 100000000, nine digits and no padding; -5 gives
    // "-00000004", because the magnitude is padded before the sign is put in front.
    const long long next = std::llround(value + 1);
    std::string digits = model::formatInteger(next < 0 ? -next : next);
    if (digits.size() < 8) {
        digits.insert(0, 8 - digits.size(), '0');
    }
    return next < 0 ? "-" + digits : digits;
}

} // namespace

SetupInfo startSetupInfo(const model::DateSource& dates)
{
    const model::CalendarDate today = dates.today();
    SetupInfo info;
    info.infoSerialNumber = model::compactDate(today) + "00000001";
    info.infoProductionDate = dates.shortDate(today); // the fixed text puts the NUL after it
    info.infoBatchCode = model::twoDigitMonth(today) + "-1-E-1";
    return info;
}

std::string blockText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        // Both 0x00 and 0xFF end a text; a field filled to its last byte is taken whole, as the
        // radio's 16-character serial number is.
        if (b == 0x00 || b == 0xFF) {
            break;
        }
        text.push_back(static_cast<char>(b));
    }
    return text;
}

void unpackBlock(const SetupBlock& block, SetupInfo& info)
{
    const std::uint8_t options = block[offset::kOptionBits];
    info.optRadio = bit(options, 0);
    info.optUpend = bit(options, 1);
    info.optFactory = bit(options, 2);
    info.optSquelch2 = bit(options, 3);
    info.optRemoteAlarm = bit(options, 4);
    // Bit 5 and the customer code are not read, and the band byte is copied even when it lies
    // outside 0..2.
    info.optStun = bit(options, 6);
    info.optKill = bit(options, 7);
    info.infoModelCode = blockText(field(block, offset::kModelCode, 5));
    info.infoBandIndex = block[offset::kBandCode];
    info.infoSalesArea = blockText(field(block, offset::kSalesArea, 4));
    info.infoSerialNumber = blockText(field(block, offset::kSerialNumber, 16));
    info.infoProductionDate = blockText(field(block, offset::kProductionDate, 16));
    info.infoBatchCode = blockText(field(block, offset::kBatchCode, 8));
    info.infoPassword = blockText(field(block, offset::kPassword, 4));
}

void packBlock(const SetupInfo& info, SetupBlock& block)
{
    std::uint8_t& options = block[offset::kOptionBits];
    // Bits 0-5 come from the block, so it must already hold the bytes read from the radio; the
    // other option fields of info are ignored. Read 0b0010'1101 with stun and kill set gives
    // 0b1110'1101.
    options = static_cast<std::uint8_t>((options & kRadioOwnBits) | (info.optStun != 0 ? kStunBit : 0) |
                                        (info.optKill != 0 ? kKillBit : 0));
    const std::string password = shownText(info.infoPassword);
    // All four bytes are written, so a shorter password also clears the old one's bytes: "9  " is
    // trimmed to "9" and written as '9', 0, 0, 0.
    for (std::size_t i = 0; i < 4; ++i) {
        block[offset::kPassword + i] = i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0x00;
    }
}

std::string blockModelCode(const SetupBlock& block)
{
    return model::normaliseModelCode(blockText(field(block, offset::kModelCode, 5)));
}

bool modelCheckPasses(const SetupBlock& block)
{
    const std::string code = blockModelCode(block);
    return code == model::kOwnModelCode || code == model::kEarlierModelCode;
}

void advanceSerialNumber(model::FixedText<16>& serial)
{
    std::string s = shownText(serial);
    // Longer than 8: the first 8 characters stay and the rest counts, so "20240101123" becomes
    // "2024010100000124"; 8 or fewer: the whole text counts, so "20240101" becomes "20240102".
    // Text that does not parse is written back unchanged.
    if (s.size() > 8) {
        const std::string rest = s.substr(8);
        if (const auto value = model::parseDecimal(rest)) {
            s = s.substr(0, 8) + nextSerialPart(*value);
        }
    } else if (const auto value = model::parseDecimal(s)) {
        s = nextSerialPart(*value);
    }
    serial = s;
}

std::string setupModelName(std::string_view modelCode)
{
    const std::string code = model::normaliseModelCode(modelCode);
    if (code == model::kOwnModelCode || code == model::kEarlierModelCode) {
        return std::string(model::kOwnModelName);
    }
    return code;
}

std::string GetFreStr(int bandCode)
{
    // Every code other than 1 or 2, negative ones included, takes entry 0, so an odd band byte
    // never indexes past the table.
    if (bandCode == 1 || bandCode == 2) {
        return std::string(model::kBandTexts[static_cast<std::size_t>(bandCode)]);
    }
    return std::string(model::kBandTexts[0]);
}

void applySetupChanges(const SetupBlock& block, const SetupChanges& changes, SetupInfo& info)
{
    const std::uint8_t options = block[offset::kOptionBits];
    // An unset change takes the block's bit, not the value info held before the call.
    info.optStun = changes.stun ? (*changes.stun ? 1 : 0) : bit(options, 6);
    info.optKill = changes.kill ? (*changes.kill ? 1 : 0) : bit(options, 7);
    info.infoPassword = changes.password ? *changes.password : blockText(field(block, offset::kPassword, 4));
}

} // namespace corvane::setuptool
