#pragma once
// A write made safe: before the write session the whole radio is read (the same full read as Read
// from Radio, in a session of its own) and kept as an ordinary data file with its flags file in
// the per-user backup folder; after the write session the radio is read again and every byte the
// write sent is compared with what came back (link/write_check.h). RadioOperations runs the
// sessions in that order in one progress window; this file holds what the sequence needs besides
// the step machine: its options, its phases, the backup's name and contents, and its texts.
//
// A backup is never written over: a name that is taken gets a suffix. The folder is never pruned.
// Nothing here touches the link; the backup is saved all or nothing (model/document_files.h).

#include "link/write_check.h"
#include "model/document_files.h"
#include "model/model_state.h"
#include "model/safe_file.h"
#include "model/text_pair.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::link {

// The moment a backup is named after, in local time.
struct LocalTime
{
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The system's local time now.
LocalTime systemLocalTime();

struct SafeWriteOptions
{
    // Both off is the plain write of the step machine; Corvane and corvane-cli turn both on unless
    // the user says otherwise.
    bool backup = false;
    bool verify = false;
    std::filesystem::path backupFolder; // created when missing
    std::function<LocalTime()> now = systemLocalTime;
};

enum class WritePhase { BackingUp, Writing, Checking };

inline constexpr model::TextTable<WritePhase, 3> kPhaseNames{{
    {WritePhase::BackingUp, {"Backing up", "正在备份"}},
    {WritePhase::Writing, {"Writing", "正在写入"}},
    {WritePhase::Checking, {"Checking", "正在校验"}},
}};

// How much of the progress bar a session takes: about its bytes on the wire (a full read moves
// some 1560 bytes, a full write some 1200).
constexpr int phaseWeight(WritePhase phase)
{
    return phase == WritePhase::Writing ? 10 : 13;
}

// "2026-12-12_14-03-22_ZT740-16_400-480.dat"; `suffix` above 1 adds "-2", "-3" ... before ".dat".
// Characters a file name should not hold become "_".
std::string backupFileName(const LocalTime& time, std::string_view modelName, std::string_view bandText,
                           int suffix = 1);

// The first backup path in `folder` whose data file and companions (documentFileSet) all do not
// exist yet; none when a thousand names are taken.
std::optional<std::filesystem::path> freeBackupPath(const std::filesystem::path& folder,
                                                    const LocalTime& time, std::string_view modelName,
                                                    std::string_view bandText, bool withTestData);

// What a backup file holds: the document a read of the radio gives at this moment (the image
// unpacked into a copy of the current state, as Read from Radio does, so the fields without a
// place in the radio keep the document's values) and, in test mode, the radio's test-data table.
model::DocumentFileContents backupContents(const model::ModelState& current,
                                           const model::RadioImage& readImage,
                                           const model::TestDataTable& readTestData,
                                           std::string_view radioModelCode, int radioBandCode);

// Saves a backup into `folder` (created when missing) under a free name. The path written, or why
// it could not be.
std::variant<std::filesystem::path, model::FileFailure>
saveBackup(const std::filesystem::path& folder, const LocalTime& time,
           const model::DocumentFileContents& contents, std::string_view radioModelCode, int radioBandCode);

// Texts of the sequence, English / Chinese.
namespace safewrite {
inline constexpr model::TextPair kBackupLine{"Backup of the radio before this write: {file}",
                                             "写入前的对讲机备份：{file}"};
inline constexpr model::TextPair kNoBackup{"No backup was made before this write.", "本次写入前未做备份。"};
inline constexpr model::TextPair kRestoreHint{
    "To put the radio back as it was, open the backup and write it to the radio.",
    "如需将对讲机恢复原样，请打开该备份文件并将其写入对讲机。"};
inline constexpr model::TextPair kBackupReadFailed{
    "No backup of the radio could be read, so nothing was written to it.",
    "未能读取对讲机的备份，因此没有向对讲机写入任何数据。"};
inline constexpr model::TextPair kBackupNotSaved{
    "The backup could not be saved, so nothing was written to the radio.",
    "备份无法保存，因此没有向对讲机写入任何数据。"};
inline constexpr model::TextPair kMixed{
    "The write stopped part-way: the radio now holds a mix of the new data and its previous data.",
    "写入中途停止：对讲机中现为新数据与原有数据的混合。"};
inline constexpr model::TextPair kCheckFailed{
    "Check after writing failed: the radio does not hold what was written in:",
    "写入后校验失败：对讲机中以下设置与写入的不一致："};
inline constexpr model::TextPair kMoreDifferences{"... and {count} more", "……另有 {count} 处"};
inline constexpr model::TextPair kCheckNotRead{
    "The data was written, but the radio could not be read back to check it.",
    "数据已写入，但无法读回对讲机进行校验。"};
} // namespace safewrite

// At most this many lines of differences (one per channel or editor) are listed in a message;
// the rest are counted.
inline constexpr std::size_t kListedDifferences = 12;

// The messages of the sequence, lines separated by CR LF. `backup` is the backup this write made
// (none: the backup was switched off).
// "Write Data Completed." and the backup's line.
std::string completedMessage(const std::optional<std::filesystem::path>& backup, model::Language language);
// A write that failed after its first write frame: the radio holds a mix; the backup that puts
// it back.
std::string mixedMessage(const std::optional<std::filesystem::path>& backup, model::Language language);
// The differences by name (differenceLines, at most kListedDifferences of them, the rest counted)
// and the backup.
std::string checkFailedMessage(const std::vector<ImageDifference>& differences,
                               const std::optional<std::filesystem::path>& backup, model::Language language);
// The check's read did not complete.
std::string checkNotReadMessage(const std::optional<std::filesystem::path>& backup, model::Language language);

} // namespace corvane::link
