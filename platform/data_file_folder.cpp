/*
 * Keeps the folder a data file last came from in the per-user QSettings store and picks the folder
 * file dialogs start in. rememberDataFileFolder stores the path's native bytes and
 * lastDataFileFolder reads them back, giving nothing when none are stored. dataFileStartFolder
 * passes that folder, Documents and home, in that order, to firstExistingFolder.
 */
#include "platform/data_file_folder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <system_error>

namespace corvane::platform {

namespace {

constexpr const char* kKey = "DataFileFolder";

// The group is opened on the caller's object and returned so the value call can chain; no endGroup
// follows, since each caller's settings object is local and ends with the call.
QSettings& group(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("Settings"));
    return settings;
}

std::filesystem::path fromQt(const QString& path)
{
    // QFile::encodeName gives the bytes the local file system uses for the name.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

std::optional<std::filesystem::path> lastDataFileFolder()
{
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    const QByteArray bytes = group(settings).value(QLatin1String(kKey)).toByteArray();
    // An unset key gives an empty byte array, so a folder that was never stored reads as none.
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(bytes.toStdString());
}

void rememberDataFileFolder(const std::filesystem::path& folder)
{
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    // As bytes: a folder whose name is not UTF-8 is remembered exactly.
    group(settings).setValue(QLatin1String(kKey), QByteArray::fromStdString(folder.native()));
}

std::filesystem::path firstExistingFolder(std::initializer_list<std::filesystem::path> candidates)
{
    std::filesystem::path last;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        // An is_directory error goes into ec and counts as not a folder; an empty candidate, such
        // as the unset remembered folder, is skipped without a check.
        if (!candidate.empty() && std::filesystem::is_directory(candidate, ec)) {
            return candidate;
        }
        last = candidate;
    }
    // With no existing folder this is the last candidate whether it exists or not; an empty list
    // gives an empty path.
    return last;
}

std::filesystem::path dataFileStartFolder()
{
    return firstExistingFolder({lastDataFileFolder().value_or(std::filesystem::path()),
                                fromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
                                fromQt(QDir::homePath())});
}

} // namespace corvane::platform
