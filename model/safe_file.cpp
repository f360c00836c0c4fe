/*
 * Reads whole files and saves sets of files all or nothing, using POSIX calls under
 * std::filesystem paths. Both readers go through readChecked, which checks what kind of thing the
 * path names and then reads it in 4096-byte chunks up to a limit. writeFilesTogether runs in
 * phases: it refuses folder targets, stages each content in a sibling temporary file that it
 * flushes to disk, keeps a way back to each existing target (a hard link or its bytes), and then
 * renames the staged files in order. A failed rename restores the earlier targets, and every phase
 * cleans up what it left. The process-wide counter in siblingName keeps temporary names distinct
 * across concurrent saves.
 */
#include "model/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace corvane::model {

namespace {

namespace fs = std::filesystem;

// Call this right after the failing system call, before ::close or ::unlink can overwrite errno;
// the error paths below capture the reason first for that reason.
std::error_code lastError()
{
    return {errno, std::generic_category()};
}

FileFailure failure(FileFailure::Action action, const fs::path& path, std::error_code reason)
{
    return {action, path, reason};
}

// A name beside `path` that no other save of this or another process uses at the same time.
fs::path siblingName(const fs::path& path, std::string_view kind)
{
    // The counter is shared by every call in the process and is atomic, so threads get distinct
    // values. Together with the process id it separates processes. Example: "a.dat" with ".tmp~"
    // in process 1234 gives "a.dat.tmp~1234-0", then "a.dat.tmp~1234-1".
    static std::atomic<unsigned> counter{0};
    fs::path sibling = path;
    sibling += std::string(kind) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return sibling;
}

// Writes `bytes` into a new file (never an existing one) and flushes it to the disk.
std::optional<std::error_code> writeNewFile(const fs::path& path, std::string_view bytes)
{
    // O_EXCL makes the open fail when the name already exists, so a leftover or another save's
    // file is never written into. The mode 0666 is narrowed by the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return lastError();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the write is retried. A short write simply advances `done` and
        // the loop goes on.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 would loop forever, so it counts as an I/O error. The partial
            // file is unlinked so that nothing is left behind.
            const std::error_code reason = n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            ::close(fd);
            ::unlink(path.c_str());
            return reason;
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync runs before the rename publishes the file, so a crash after the rename cannot expose a
    // target that is empty or only partly written.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::error_code reason = lastError();
        ::unlink(path.c_str());
        return reason;
    }
    return std::nullopt;
}

// A folder (or anything else that is no file) in a target's place is refused before anything
// is written: a rename would fail on it only after other files were replaced.
std::optional<std::error_code> targetIsNoFile(const fs::path& path)
{
    std::error_code ec;
    // Errors are ignored on purpose: a missing target yields a not-found status, which passes,
    // because a save may create the file.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return std::nullopt;
}

// What a replaced target goes back to when a later file of the set fails.
struct Previous
{
    // After keepPrevious succeeds, `existed` false means a restore deletes the new file; otherwise
    // either link or bytes is set.
    bool existed = false;
    fs::path link;                    // a second name of the old file, when the system has them
    std::optional<std::string> bytes; // else its content
};

std::optional<FileFailure> keepPrevious(const fs::path& target, Previous& previous)
{
    std::error_code ec;
    // symlink_status is used so that a symbolic link at the target counts as existing even when it
    // points nowhere.
    previous.existed = fs::exists(fs::symlink_status(target, ec));
    if (!previous.existed) {
        return std::nullopt;
    }
    const fs::path link = siblingName(target, ".old~");
    // The hard link keeps the old content reachable under a second name after the rename replaces
    // the target, with no copy; a restore renames it back.
    if (::link(target.c_str(), link.c_str()) == 0) {
        previous.link = link;
        return std::nullopt;
    }
    // Folders on file systems without hard links (a FAT stick): the bytes are small.
    FileRead read = readFileChecked(target);
    // Any read failure here aborts the save before any target has been touched.
    if (!read.bytes) {
        return read.failure;
    }
    previous.bytes = std::move(read.bytes);
    return std::nullopt;
}

void restorePrevious(const fs::path& target, const Previous& previous)
{
    std::error_code ignored;
    if (!previous.existed) {
        fs::remove(target, ignored);
    } else if (!previous.link.empty()) {
        // The rename back uses up the link name, so the later remove in dropPrevious fails
        // quietly.
        fs::rename(previous.link, target, ignored);
    } else if (previous.bytes) {
        // The old bytes go through a fresh staged file and a rename, the same path a save takes,
        // so a restore never leaves a half-written target. Errors are ignored because the caller
        // already reports the first failure.
        const fs::path temp = siblingName(target, ".tmp~");
        if (!writeNewFile(temp, *previous.bytes)) {
            fs::rename(temp, target, ignored);
        }
        fs::remove(temp, ignored);
    }
}

void syncFolder(const fs::path& file)
{
    // A bare name such as "a.dat" has no parent, so its folder is the current one.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder makes the rename itself durable. A failure here is ignored because the
    // files are already in place.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

// What the two readers share: the path must name something readable that is no folder (and, for
// `regularOnly`, a plain file); at most `maxBytes` are read, and more is either left unread
// (`cutAtLimit`) or refused as too large.
FileRead readChecked(const fs::path& path, std::size_t maxBytes, bool regularOnly, bool cutAtLimit)
{
    auto fail = [&](std::error_code reason) {
        return FileRead{std::nullopt, failure(FileFailure::Action::Read, path, reason)};
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Reports the error from status when it gives one, and a plain not-found otherwise.
    if (!fs::exists(status)) {
        return fail(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (fs::is_directory(status)) {
        return fail(std::make_error_code(std::errc::is_a_directory));
    }
    if (regularOnly && !fs::is_regular_file(status)) {
        // Only the file reader demands a regular file; a pipe or device is refused here, while the
        // stream reader lets it through.
        return fail(std::make_error_code(std::errc::not_supported));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(lastError());
    }
    std::string bytes;
    char buffer[4096];
    // In cut mode each read asks only for what remains, so maxBytes 4 on "0123456789" reads "0123"
    // and the loop stops.
    while (!cutAtLimit || bytes.size() < maxBytes) {
        const std::size_t wanted = cutAtLimit ? std::min(sizeof buffer, maxBytes - bytes.size()) : sizeof buffer;
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const std::error_code reason = lastError();
            ::close(fd);
            return fail(reason);
        }
        if (n == 0) {
            break;
        }
        // Stream mode refuses as soon as a chunk would pass the limit, so bytes.size() never
        // exceeds maxBytes and the subtraction cannot wrap. Example: a 28-byte file with a limit
        // of 8 fails on its first chunk.
        if (!cutAtLimit && static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            ::close(fd);
            return fail(std::make_error_code(std::errc::file_too_large));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileRead{std::move(bytes), std::nullopt};
}

} // namespace

FileRead readStreamChecked(const std::filesystem::path& path, std::size_t maxBytes)
{
    return readChecked(path, maxBytes, false, false);
}

FileRead readFileChecked(const std::filesystem::path& path, std::size_t maxBytes)
{
    return readChecked(path, maxBytes, true, true);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    // Any read failure is dropped and only the absent value remains.
    return readFileChecked(path).bytes;
}

std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    return size;
}

std::optional<FileFailure> writeFilesTogether(std::span<const FileContent> files)
{
    return writeFilesTogether(files, [](const fs::path& staged, const fs::path& target) {
        std::error_code ec;
        fs::rename(staged, target, ec);
        return ec;
    });
}

std::optional<FileFailure> writeFilesTogether(std::span<const FileContent> files, const FileRename& rename)
{
    const auto writeFailure = [](const fs::path& path, std::error_code reason) {
        return failure(FileFailure::Action::Write, path, reason);
    };
    // Every target is checked before anything is staged, so a folder at the last target stops the
    // save with no file written.
    for (const FileContent& file : files) {
        if (const auto reason = targetIsNoFile(file.path)) {
            return writeFailure(file.path, *reason);
        }
    }

    // Stage every file.
    std::vector<fs::path> staged;
    // This is used on every failure path. Names that have already been renamed away are gone, and
    // removing them fails quietly.
    const auto removeStaged = [&] {
        std::error_code ignored;
        for (const fs::path& temp : staged) {
            fs::remove(temp, ignored);
        }
    };
    for (const FileContent& file : files) {
        const fs::path temp = siblingName(file.path, ".tmp~");
        // writeNewFile has already removed its own partial file, so only the earlier staged files
        // need removing.
        if (const auto reason = writeNewFile(temp, file.bytes)) {
            removeStaged();
            return writeFailure(file.path, *reason);
        }
        staged.push_back(temp);
    }

    // Keep a way back to every target, then commit.
    std::vector<Previous> previous(files.size());
    // Only hard links need deleting. A link that restorePrevious already renamed back no longer
    // exists.
    const auto dropPrevious = [&] {
        std::error_code ignored;
        for (const Previous& p : previous) {
            if (!p.link.empty()) {
                fs::remove(p.link, ignored);
            }
        }
    };
    // Ways back are taken for all targets before the first rename, so a failure here leaves every
    // target untouched.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto failed = keepPrevious(files[i].path, previous[i])) {
            dropPrevious();
            removeStaged();
            return failed;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::error_code ec = rename(staged[i], files[i].path);
        if (ec) {
            // j runs from i-1 down to 0, restoring the newest replacements first; failing at i=2
            // restores file 1 and then file 0. Target i is untouched because its rename failed.
            for (std::size_t j = i; j-- > 0;) {
                restorePrevious(files[j].path, previous[j]);
            }
            dropPrevious();
            // Removes the staged files from i onward, which are still on disk.
            removeStaged();
            return writeFailure(files[i].path, ec);
        }
    }
    dropPrevious();
    for (const FileContent& file : files) {
        // Runs once per file, even when several files share a folder.
        syncFolder(file.path);
    }
    return std::nullopt;
}

std::optional<FileFailure> writeFileChecked(const std::filesystem::path& path, std::string_view bytes)
{
    const FileContent file{path, std::string(bytes)};
    return writeFilesTogether(std::span(&file, 1));
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    return !writeFileChecked(path, bytes).has_value();
}

std::optional<FileFailure> checkWritable(const std::filesystem::path& path)
{
    if (const auto reason = targetIsNoFile(path)) {
        return failure(FileFailure::Action::Write, path, *reason);
    }
    // The probe is named and created the same way as a real save's temporary file, so it fails for
    // the same reasons: a missing folder or a read-only one. The target itself is never opened.
    const fs::path probe = siblingName(path, ".tmp~");
    if (const auto reason = writeNewFile(probe, {})) {
        return failure(FileFailure::Action::Write, path, *reason);
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return std::nullopt;
}

} // namespace corvane::model
