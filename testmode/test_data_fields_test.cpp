/*
 * Checks the Test Data field rules case by case: each typed text's corrected form and that
 * correcting it again changes nothing, each table value's raw and shown text, and that taking the
 * fields back writes only entries 0..13.
 */
#include "testmode/test_data_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::testmode {
namespace {

// Entry indexes into kTestFields, in the order of its rows.
constexpr std::size_t kFreq = 0, kPowerH = 1, kVdv = 3, kSql = 7, kDtx = 8, kPga = 11, kVoiceGainTx = 13;

TEST(TestDataFields, NormalisationCorrectsEveryChange)
{
    struct Case
    {
        std::size_t entry;
        const char* text;
        const char* shown;
    };
    // "FFFFFFFF" parses as -1 and so shows "0", while nine digits are no number at all; "0FF" for
    // VDV is within a byte and loses its leading zero.
    const std::vector<Case> cases = {
        {kPowerH, "1FF", "FF"},  {kVdv, "1FF", "1FF"},   {kVdv, "FFF", "400"},  {kFreq, "a", "A"},
        {kFreq, "", "0"},        {kFreq, "0A", "A"},     {kFreq, "00", "0"},    {kFreq, "FF", "FF"},
        {kFreq, "100", "FF"},    {kPga, "G", "0"},       {kVdv, "100", "100"},  {kVdv, "0100", "0100"},
        {kVdv, "400", "400"},    {kVdv, "401", "400"},   {kVdv, "0FF", "FF"},   {kDtx, "7FFF", "400"},
        {kDtx, "8000", "0"},     {kDtx, "FFFF", "0"},    {kDtx, "12345", "400"}, {kVoiceGainTx, "1FF", "FF"},
        {kSql, "FFFFFFFF", "0"}, {kSql, "123456789", "0"},
    };
    for (const Case& c : cases) {
        const std::string shown = normaliseTestField(c.entry, c.text);
        EXPECT_EQ(shown, c.shown) << kTestFields[c.entry].label << " \"" << c.text << "\"";
        // Stability: correcting a corrected text must give it back unchanged.
        EXPECT_EQ(normaliseTestField(c.entry, shown), shown) << "stable: " << shown;
    }
}

TEST(TestDataFields, TableValuesShowAlreadyCorrected)
{
    struct Case
    {
        std::size_t entry;
        model::Integer value;
        const char* hex;   // before correction
        const char* shown; // in the field
    };
    // -1 shows as "FFFF" before correction, and the correction turns the negative value into "0";
    // 0x1234 in VDV exceeds 0x400 and is clamped.
    const std::vector<Case> cases = {
        {kFreq, 0, "0", "0"},          {kFreq, 0xAB, "AB", "AB"},       {kSql, -1, "FFFF", "0"},
        {kPowerH, 0x1FF, "1FF", "FF"}, {kVdv, 0x123, "123", "123"},     {kVdv, 0x1234, "1234", "400"},
        {kDtx, -0x8000, "8000", "0"},  {kDtx, 0x7FFF, "7FFF", "400"},   {kDtx, 0x40, "40", "40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexText(c.value), c.hex) << c.value;
        EXPECT_EQ(shownTestField(c.entry, c.value), c.shown) << kTestFields[c.entry].label << " " << c.value;
    }
}

TEST(TestDataFields, TakingTheFieldsKeepsEntries14And15)
{
    model::TestDataTable table{};
    // -5 everywhere: each shows as "FFFB" before correction, a negative value, so every field
    // starts as "0".
    table.fill(-5);
    std::array<std::string, kTestFieldCount> fields;
    for (std::size_t entry = 0; entry < kTestFieldCount; ++entry) {
        fields[entry] = shownTestField(entry, table[entry]);
    }
    fields[kVdv] = "0100";
    fields[kDtx] = "400";
    fields[kPga] = "7F";
    takeTestFields(table, fields);
    // Untouched fields read back as 0, the typed overrides as entered, and entries 14 and 15 keep
    // -5.
    EXPECT_EQ(table, (model::TestDataTable{0, 0, 0, 0x100, 0, 0, 0, 0, 0x400, 0, 0, 0x7F, 0, 0, -5, -5}));
}

} // namespace
} // namespace corvane::testmode
