#pragma once
// Where the file dialogs for data files start. The folder a data file was last opened from or
// saved to is kept in the per-user settings store (organisation and application "Corvane", group
// "Settings", key "DataFileFolder", the folder's bytes as the system has them); the dialogs start
// there while it exists, else in the Documents folder when it exists, else in the home folder,
// never in a folder that is not there.

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace corvane::platform {

std::optional<std::filesystem::path> lastDataFileFolder();
void rememberDataFileFolder(const std::filesystem::path& folder);

// The first of `candidates` that is an existing folder; the last one when none is.
std::filesystem::path firstExistingFolder(std::initializer_list<std::filesystem::path> candidates);

// The remembered folder, else Documents, else home (see above).
std::filesystem::path dataFileStartFolder();

} // namespace corvane::platform
