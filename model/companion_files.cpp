/*
 * Names, writes and reads the flags and test-data files that sit beside a data file. A name is
 * formed by replacing the last UTF-8 characters of the part after the last "/", counted by
 * startOfLastCharacters. Both formats are Integers stored as two little-endian bytes each. Writes
 * go through writeFileAtomically and reads through readWholeFile, with a length check before any
 * value is decoded.
 */
#include "model/companion_files.h"

#include "model/safe_file.h"

#include <cstdint>

namespace corvane::model {

namespace {

// The byte position where the last `count` UTF-8 characters of `text` start, or nothing when
// the text has fewer characters.
std::optional<std::size_t> startOfLastCharacters(std::string_view text, std::size_t count)
{
    std::size_t pos = text.size();
    for (std::size_t found = 0; found < count; ++found) {
        if (pos == 0) {
            return std::nullopt;
        }
        --pos;
        // Skips UTF-8 continuation bytes (10xxxxxx) to reach a character's lead byte. For example,
        // "abé" ends in C3 A9, so one character starts at byte 2.
        while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
            --pos;
        }
    }
    return pos;
}

std::optional<std::string> replaceLastCharacters(std::string_view text, std::size_t count,
                                                 std::string_view replacement)
{
    const auto start = startOfLastCharacters(text, count);
    if (!start) {
        return std::nullopt;
    }
    return std::string(text.substr(0, *start)) + std::string(replacement);
}

// Where the file name starts: after the last "/".
std::size_t fileNameStart(std::string_view path)
{
    // Only "/" counts as a separator here.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

void putInteger(std::string& out, Integer value)
{
    // Low byte first: 0x1234 becomes 34 12. Going through uint16_t keeps exactly 16 bits of the
    // value.
    const auto bits = static_cast<std::uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

Integer getInteger(std::string_view bytes, std::size_t at)
{
    // Reads bytes at and at + 1 without a bound check, so the callers check the length first.
    const auto low = static_cast<std::uint8_t>(bytes[at]);
    const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
    return static_cast<Integer>(static_cast<std::uint16_t>(low | (high << 8)));
}

} // namespace

std::optional<std::string> flagsFileName(std::string_view dataFilePath)
{
    const std::size_t nameStart = fileNameStart(dataFilePath);
    const std::string_view name = dataFilePath.substr(nameStart);
    if (name.empty()) {
        return std::nullopt;
    }
    const std::string folder(dataFilePath.substr(0, nameStart));
    // A short name is replaced whole: its flags stay beside it rather than being lost.
    return folder + replaceLastCharacters(name, 3, "NVD").value_or("NVD");
}

std::optional<std::string> testDataFileName(std::string_view dataFilePath)
{
    const std::size_t nameStart = fileNameStart(dataFilePath);
    const std::string_view name = dataFilePath.substr(nameStart);
    if (!startOfLastCharacters(name, 4)) {
        return std::nullopt; // three characters or fewer
    }
    // The check above guarantees this optional has a value.
    return std::string(dataFilePath.substr(0, nameStart)) + *replaceLastCharacters(name, 4, ".ted");
}

std::string serializeFlags(const RadioFlags& flags)
{
    std::string out;
    putInteger(out, flags.alertEnabled);
    putInteger(out, flags.functionEnabled);
    putInteger(out, flags.bandExtension);
    return out;
}

RadioFlags readFlagsFile(const std::filesystem::path& file)
{
    const auto bytes = readWholeFile(file);
    if (!bytes || bytes->size() != kFlagsFileSize) {
        return RadioFlags{};
    }
    return RadioFlags{getInteger(*bytes, 0), getInteger(*bytes, 2), getInteger(*bytes, 4)};
}

bool writeFlagsFile(const std::filesystem::path& file, const RadioFlags& flags)
{
    return writeFileAtomically(file, serializeFlags(flags));
}

std::string serializeTestData(const TestDataTable& table)
{
    std::string out;
    for (const Integer value : table) {
        putInteger(out, value);
    }
    return out;
}

bool loadTestDataFile(const std::filesystem::path& file, TestDataTable& table)
{
    const auto bytes = readWholeFile(file);
    // A longer file is accepted and only its first bytes are decoded. On failure `table` is
    // untouched because the loop runs only after the check.
    if (!bytes || bytes->size() < kTestDataFileSize) {
        return false;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = getInteger(*bytes, 2 * i);
    }
    return true;
}

bool saveTestDataFile(const std::filesystem::path& file, const TestDataTable& table)
{
    return writeFileAtomically(file, serializeTestData(table));
}

} // namespace corvane::model
