/*
 * Decides the factory test mode from access files: accessFileText reduces a file's first bytes to
 * the text that counts, accessFileGrants reads those bytes from one file, and testModeGranted
 * tries each folder until one grants.
 */
#include "testmode/access_file.h"

#include <fstream>

namespace corvane::testmode {

std::string accessFileText(std::string_view firstBytes)
{
    // Blanks are trimmed before the cut at the first NUL, so blanks after a NUL vanish with
    // whatever follows it, while blanks before it stay: text + "  " + NUL keeps the two spaces and
    // fails.
    std::string_view text = firstBytes.substr(0, kAccessFileReadLength);
    // A technician's editor ends the line it saves; a line end is a blank here too.
    const auto last = text.find_last_not_of(" \t\r\n");
    // An empty or all-blank input finds nothing and yields an empty text.
    text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
    return std::string(text.substr(0, text.find('\0')));
}

bool accessFileGrants(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string bytes(kAccessFileReadLength, '\0');
    // A file shorter than 128 bytes sets eof and fail but not bad, so only a real read error
    // refuses it; the string is then cut to the bytes actually read.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return accessFileText(bytes) == kAccessText;
}

bool testModeGranted(std::span<const std::filesystem::path> folders)
{
    for (const std::filesystem::path& folder : folders) {
        // Empty folder entries are skipped, and the first granting folder ends the search, so a
        // wrong file in one folder never cancels a right one in another.
        if (!folder.empty() && accessFileGrants(folder / kAccessFileName)) {
            return true;
        }
    }
    return false;
}

void initTestMode(model::ModelState& state, std::span<const std::filesystem::path> folders)
{
    // Both tables are zeroed whether or not the mode is granted.
    state.testData.fill(0);
    state.savedTestData = state.testData;
    state.testModeOn = testModeGranted(folders);
}

} // namespace corvane::testmode
