#pragma once
// Where Trimtab keeps its one settings file: its own per-user folder, never Corvane's.
//   $TRIMTAB_CONFIG_DIR when set, else <config location>/Trimtab, normally ~/.config/Trimtab.
// A missing mysetup.ini is first copied from <resource folder>/trimtab/mysetup.ini when there
// is one (a dealer's preset port).

#include <filesystem>

namespace corvane::setuptool {

std::filesystem::path trimtabUserFolder();
std::filesystem::path trimtabSetupFile();
std::filesystem::path trimtabSetupSeed();

} // namespace corvane::setuptool
