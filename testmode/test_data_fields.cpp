/*
 * Implements the Test Data field rules: readHexText parses typed hexadecimal, normaliseTestField
 * corrects a field's text against its entry's limit, and shownTestField and takeTestFields carry
 * values between the table and the fields through the same parsing.
 */
#include "testmode/test_data_fields.h"

#include "model/test_data_block.h"

namespace corvane::testmode {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string hexDigits(std::uint32_t value)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        // Digits are produced from the least significant end and prepended; the do-while gives "0"
        // for zero rather than an empty string.
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

} // namespace

std::optional<std::int32_t> readHexText(std::string_view text)
{
    // Eight digits at most, so the 32-bit accumulator below cannot overflow.
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Short texts take the low 16 bits as signed: "FFFF" gives -1 and "8000" gives -32768;
    // eight-digit "FFFFFFFF" also gives -1 through the 32-bit cast.
    if (text.size() <= 4) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(value);
}

std::string hexText(model::Integer value)
{
    // The 16-bit cast turns a negative value into its two's-complement form, so -1 shows as
    // "FFFF".
    return hexDigits(static_cast<std::uint16_t>(value));
}

std::string normaliseTestField(std::size_t entry, std::string_view text)
{
    const auto value = readHexText(text);
    if (!value || *value < 0) {
        return "0";
    }
    // Values up to the byte limit are rewritten from their number, dropping leading zeros: "0A"
    // becomes "A".
    if (*value <= model::kTestDataByteLimit) {
        return hexDigits(static_cast<std::uint32_t>(*value));
    }
    // An entry without a field falls back to the byte limit.
    const model::Integer limit = entry < kTestFieldCount ? kTestFields[entry].limit : model::kTestDataByteLimit;
    if (*value > limit) {
        return hexDigits(static_cast<std::uint32_t>(limit));
    }
    // Kept as typed only when above the byte limit and within the entry's own limit, so "0100"
    // stays "0100"; reading it again lands in this same branch, which keeps the result stable.
    return std::string(text); // "VDV" or "DTX" from 0x100 to 0x400: as typed
}

std::string shownTestField(std::size_t entry, model::Integer value)
{
    return normaliseTestField(entry, hexText(value));
}

model::Integer testFieldValue(std::string_view text)
{
    const auto value = readHexText(text);
    // Text that is no number counts as 0, matching the "0" that normaliseTestField shows for it.
    return value ? static_cast<model::Integer>(*value) : model::Integer{0};
}

void takeTestFields(model::TestDataTable& table, const std::array<std::string, kTestFieldCount>& fields)
{
    // Only entries 0..13 are written, so entries 14 and 15 keep their values.
    for (std::size_t entry = 0; entry < kTestFieldCount; ++entry) {
        table[entry] = testFieldValue(fields[entry]);
    }
}

} // namespace corvane::testmode
