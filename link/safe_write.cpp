/*
 * Builds the parts of a write made safe: a backup name from the local time, model name and band, a
 * path for it that does not touch any existing file, its contents as a read of the radio unpacked
 * into a copy of the current state, and the saving of those contents. It also builds the CR LF
 * messages for each outcome. saveBackup calls freeBackupPath, which calls backupFileName with
 * rising suffixes. The message builders share backupLine and backupLines, so each failure message
 * either names the backup or says there is none.
 */
#include "link/safe_write.h"

#include "model/memory_image.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/shared_texts.h"

#include <ctime>
#include <system_error>

namespace corvane::link {

namespace {

// Highest suffix freeBackupPath tries; when all 1000 names are taken, saveBackup fails with
// file_exists.
constexpr int kMaxSuffix = 1000;
constexpr std::string_view kLineBreak = "\r\n";

// Pads a single digit with a leading zero: 3 gives "03", while 14 stays "14".
std::string twoDigits(int value)
{
    const std::string text = model::formatInteger(value);
    return text.size() < 2 ? "0" + text : text;
}

// Letters, digits, "-" and "."; anything else (blanks, separators) becomes "_".
std::string fileNamePart(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.';
        out.push_back(plain ? c : '_');
    }
    return out;
}

// "400 - 480 MHz" -> "400-480".
std::string bandPart(std::string_view bandText)
{
    std::string text(bandText);
    // Cuts the first " MHz" and everything after it; blanks go next, so "400 - 480 MHz" becomes
    // "400 - 480" and then "400-480".
    if (const auto unit = text.find(" MHz"); unit != std::string::npos) {
        text.erase(unit);
    }
    std::erase(text, ' ');
    return fileNamePart(text);
}

// Only the first occurrence of key is replaced; text without key comes back unchanged.
std::string replaced(std::string_view text, std::string_view key, std::string_view value)
{
    std::string out(text);
    if (const auto at = out.find(key); at != std::string::npos) {
        out.replace(at, key.size(), value);
    }
    return out;
}

// The "{file}" placeholder in the picked text becomes the backup path as a string.
std::string backupLine(const std::filesystem::path& backup, model::Language language)
{
    return replaced(model::pick(safewrite::kBackupLine, language), "{file}", backup.string());
}

// The backup's line and how to put the radio back, or that there is no backup.
std::string backupLines(const std::optional<std::filesystem::path>& backup, model::Language language)
{
    if (!backup) {
        return std::string(model::pick(safewrite::kNoBackup, language));
    }
    return backupLine(*backup, language) + std::string(kLineBreak) +
           std::string(model::pick(safewrite::kRestoreHint, language));
}

} // namespace

LocalTime systemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; tm_year counts from 1900 and tm_mon from 0, hence
    // the offsets below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string backupFileName(const LocalTime& time, std::string_view modelName, std::string_view bandText,
                           int suffix)
{
    std::string name = model::formatInteger(time.year) + "-" + twoDigits(time.month) + "-" +
                       twoDigits(time.day) + "_" + twoDigits(time.hour) + "-" + twoDigits(time.minute) + "-" +
                       twoDigits(time.second) + "_" + fileNamePart(modelName) + "_" + bandPart(bandText);
    // Suffix 1 adds nothing, so the first candidate has the plain name; suffix 2 gives
    // "...-2.dat".
    if (suffix > 1) {
        name += "-" + model::formatInteger(suffix);
    }
    return name + ".dat";
}

std::optional<std::filesystem::path> freeBackupPath(const std::filesystem::path& folder,
                                                    const LocalTime& time, std::string_view modelName,
                                                    std::string_view bandText, bool withTestData)
{
    // Suffixes are tried in rising order, and the first whose whole file set is absent wins.
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const std::filesystem::path candidate = folder / backupFileName(time, modelName, bandText, suffix);
        bool taken = false;
        for (const std::filesystem::path& file : model::documentFileSet(candidate, withTestData)) {
            std::error_code ec;
            // A dangling link or an unreadable entry counts as taken: never write over anything.
            const auto status = std::filesystem::symlink_status(file, ec);
            const bool missing = status.type() == std::filesystem::file_type::not_found;
            // taken accumulates over the set: an entry of any type, or any error other than
            // no-such-file, makes the name taken.
            taken = taken || !missing || (ec && ec != std::errc::no_such_file_or_directory);
        }
        if (!taken) {
            return candidate;
        }
    }
    return std::nullopt;
}

model::DocumentFileContents backupContents(const model::ModelState& current,
                                           const model::RadioImage& readImage,
                                           const model::TestDataTable& readTestData,
                                           std::string_view radioModelCode, int radioBandCode)
{
    // Unpacks into a copy, so the caller's state is untouched and fields with no place in the
    // image keep the document's values.
    model::ModelState read = current;
    read.radioImage = readImage;
    model::unpackImage(read, radioModelCode, radioBandCode);
    // As a save after Read from Radio: the radio type follows the current model.
    model::refreshRadioType(read.document.radioType, read.currentModel);
    model::DocumentFileContents contents{read.document, read.flags, std::nullopt};
    // Test data goes in only in test mode; otherwise it stays nullopt, and saveBackup then looks
    // for a name without the test-data file.
    if (current.testModeOn) {
        contents.testData = readTestData;
    }
    return contents;
}

std::variant<std::filesystem::path, model::FileFailure>
saveBackup(const std::filesystem::path& folder, const LocalTime& time,
           const model::DocumentFileContents& contents, std::string_view radioModelCode, int radioBandCode)
{
    std::error_code ec;
    // An existing folder is not an error; a plain file at that path is, and it is reported as a
    // Write failure on the folder.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return model::FileFailure{model::FileFailure::Action::Write, folder, ec};
    }
    // withTestData follows the contents, so the free-name check covers the same file set that
    // writeDocumentFiles writes.
    const auto path = freeBackupPath(folder, time, model::modelNameForCode(radioModelCode),
                                     model::bandTextForCode(radioBandCode), contents.testData.has_value());
    if (!path) {
        return model::FileFailure{model::FileFailure::Action::Write, folder,
                                  std::make_error_code(std::errc::file_exists)};
    }
    // A returned failure is passed on as it is; the path is returned only after every file was
    // written.
    if (auto failure = model::writeDocumentFiles(*path, contents)) {
        return *failure;
    }
    return *path;
}

std::string completedMessage(const std::optional<std::filesystem::path>& backup, model::Language language)
{
    // A completed write gets the backup line only, with neither the restore hint nor the no-backup
    // text that backupLines would add.
    std::string text(model::pick(model::texts::kWriteCompleted, language));
    if (backup) {
        text += std::string(kLineBreak) + backupLine(*backup, language);
    }
    return text;
}

std::string mixedMessage(const std::optional<std::filesystem::path>& backup, model::Language language)
{
    return std::string(model::pick(safewrite::kMixed, language)) + std::string(kLineBreak) +
           backupLines(backup, language);
}

std::string checkFailedMessage(const std::vector<ImageDifference>& differences,
                               const std::optional<std::filesystem::path>& backup, model::Language language)
{
    std::string text(model::pick(safewrite::kCheckFailed, language));
    const std::vector<std::string> lines = differenceLines(differences, language);
    // With 15 difference lines, the first 12 are listed and one more line reads "... and 3 more".
    for (std::size_t i = 0; i < lines.size() && i < kListedDifferences; ++i) {
        text += std::string(kLineBreak) + "  " + lines[i];
    }
    if (lines.size() > kListedDifferences) {
        text += std::string(kLineBreak) + "  " +
                replaced(model::pick(safewrite::kMoreDifferences, language), "{count}",
                         model::formatInteger(static_cast<std::int64_t>(lines.size() - kListedDifferences)));
    }
    // The backup part always comes last, after the differences.
    return text + std::string(kLineBreak) + backupLines(backup, language);
}

std::string checkNotReadMessage(const std::optional<std::filesystem::path>& backup, model::Language language)
{
    // A failed check read ends the same way as the other failure messages: its text, then the
    // backup or the lack of one.
    return std::string(model::pick(safewrite::kCheckNotRead, language)) + std::string(kLineBreak) +
           backupLines(backup, language);
}

} // namespace corvane::link
