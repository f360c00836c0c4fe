#pragma once
// A program's window icon: the PNG sizes rendered at build time from the same drawing as its
// desktop icon, "icons/<name>-<size>.png" in the resource folder ("corvane", "trimtab"). Reads
// only; a missing file gives an icon without that size (a null icon when none is there).

#include <QIcon>
#include <filesystem>
#include <string_view>

namespace corvane::platform {

QIcon programIcon(const std::filesystem::path& resourceFolder, std::string_view name);

} // namespace corvane::platform
