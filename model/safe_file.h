#pragma once
// Whole-file reads and never-half-written saves. A save writes a temporary file in the target's
// own folder and renames it over the target, so a crash, a full disk or a pulled USB stick leaves
// either the old file or the new one, never a mixture. A set of files that belong together (a
// data file and its companions) is saved all or nothing: every file is staged first, then the
// staged files replace their targets; a failure on the way puts every earlier file back.
//
// Paths are the system's own bytes (std::filesystem::path from the native form): nothing here
// converts a name to or from another encoding. Failures say which file and the system's reason.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace corvane::model {

// Why a file could not be read or written: the file and the system's reason.
struct FileFailure
{
    enum class Action { Read, Write };
    Action action = Action::Read;
    std::filesystem::path path;
    std::error_code reason;

    friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

// A file read whole, or why it could not be.
struct FileRead
{
    std::optional<std::string> bytes;
    std::optional<FileFailure> failure; // set exactly when bytes is not
};

// The file's bytes, at most `maxBytes` of them; a missing path, a folder, anything else that is
// not a file (a pipe would never end) or an unreadable file gives the failure.
FileRead readFileChecked(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);

// The bytes of a file a user names as input that may also be a pipe (a shell's <(...),
// /dev/stdin): anything readable but a folder. One longer than `maxBytes` is refused as too
// large (std::errc::file_too_large), never cut, so a wrong choice (a disk image, /dev/zero)
// cannot fill the memory.
FileRead readStreamChecked(const std::filesystem::path& path, std::size_t maxBytes);

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// The file's size in bytes, or nothing when it does not exist or is not a regular file.
std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path);

// One file of a save: its path and its whole new content.
struct FileContent
{
    std::filesystem::path path;
    std::string bytes;
};

// Replaces every file of `files` by its content, all or nothing: each is written to a temporary
// file in its folder first; only when all are written do they replace their targets, and a
// failure while replacing restores the targets already replaced (an earlier file byte for byte,
// a target that did not exist removed). Nothing when all were written; otherwise the first
// failure, every target is as before and no temporary file is left behind. (A crash between two
// renames can still leave a mixed set; a failure cannot.)
std::optional<FileFailure> writeFilesTogether(std::span<const FileContent> files);

// The step that puts a staged file in its target's place (std::filesystem::rename); tests pass
// one that fails where the system rarely does.
using FileRename =
    std::function<std::error_code(const std::filesystem::path& staged, const std::filesystem::path& target)>;
std::optional<FileFailure> writeFilesTogether(std::span<const FileContent> files, const FileRename& rename);

// writeFilesTogether for a single file.
std::optional<FileFailure> writeFileChecked(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` as the whole new content of `path` (temporary file + rename). False when any
// step fails; the previous file is then untouched and no temporary file is left behind.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether `path` could be saved now, without touching it: its folder takes a new file and the
// path is not a folder or other non-file. Nothing when it could; otherwise why not.
std::optional<FileFailure> checkWritable(const std::filesystem::path& path);

} // namespace corvane::model
