#pragma once
// The rules of the Test Data dialog's fields, one field per test-data entry 0..13, each value in
// hexadecimal: the labels (the same in both languages), how long a field may be, what a value
// shows as, and how a field's text is corrected whenever it changes (normaliseTestField). The
// dialog is thin over these; entries 14 and 15 have no field and are never touched here.

#include "model/model_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::testmode {

inline constexpr std::size_t kTestFieldCount = 14; // entries 0..13

struct TestField
{
    std::string_view label;
    int maxLength;        // characters the user may type
    model::Integer limit; // the highest value the field keeps
    bool hidden;          // present, but its row is not shown
};

// Indexed by entry.
inline constexpr std::array<TestField, kTestFieldCount> kTestFields = {{
    {"Freq", 3, 0xFF, false},
    {"PowerH", 3, 0xFF, false},
    {"PowerL", 3, 0xFF, false},
    {"VDV", 3, 0x400, false},
    {"CDV", 3, 0xFF, false},
    {"DDV", 3, 0xFF, false},
    {"SQH", 3, 0xFF, false},
    {"SQL", 3, 0xFF, false},
    {"DTX", 4, 0x400, false},
    {"DCX", 3, 0xFF, false},
    {"DDX", 3, 0xFF, false},
    {"PGA GAIN", 3, 0xFF, false},
    {"GAIN TX", 3, 0xFF, true},
    {"VOICE GAIN TX", 3, 0xFF, true},
}};

// A text read as a hexadecimal number: up to four digits as a 16-bit signed value (8000-FFFF
// are negative), five to eight digits as a 32-bit one. Nothing for an empty text, a character
// that is no hexadecimal digit, or more than eight digits.
std::optional<std::int32_t> readHexText(std::string_view text);

// A value as a field shows it before correction: upper-case digits without leading zeros, "0"
// for zero, a negative value as its four-digit 16-bit form (-1 is "FFFF").
std::string hexText(model::Integer value);

// The field's text after a change: not a number or negative -> "0"; up to 0xFF -> the value's
// own text ("0A" -> "A"); above 0xFF -> "FF" in a one-byte field; "VDV" and "DTX" above 0x400
// -> "400", from 0x100 to 0x400 as typed. The result is stable under the rule.
std::string normaliseTestField(std::size_t entry, std::string_view text);

// What field `entry` shows for a table value (corrected already).
std::string shownTestField(std::size_t entry, model::Integer value);

// A field's text read as its value (0 for a text that is no number).
model::Integer testFieldValue(std::string_view text);

// Takes the fields into the table: entry i := field i for i = 0..13; entries 14 and 15 stay.
void takeTestFields(model::TestDataTable& table, const std::array<std::string, kTestFieldCount>& fields);

} // namespace corvane::testmode
