#pragma once
// The factory test mode's access file. The mode is decided once at start-up: it is on for the
// whole run when a file "TestData.ini" in one of the access folders (the resource folder for
// every user of the machine, the user folder for one technician without administrator rights)
// begins with the access text. Nothing is ever shown about it: a missing, unreadable or wrong
// file simply leaves the mode off.
//
// What counts of the file: its first 128 bytes, trailing blanks (spaces, tabs, line ends)
// removed, then cut before the first NUL; that text must equal kAccessText exactly.

#include "model/model_state.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace corvane::testmode {

inline constexpr std::string_view kAccessFileName = "TestData.ini";
inline constexpr std::size_t kAccessFileReadLength = 128;
// Told to the factory's technicians (README, "Factory test mode"); never shown by the program.
inline constexpr std::string_view kAccessText = "Z740E FACTORY TEST MODE";

// The text the first bytes of an access file stand for (at most its first 128 bytes count).
std::string accessFileText(std::string_view firstBytes);

// True when `file` exists, can be read and stands for the access text.
bool accessFileGrants(const std::filesystem::path& file);

// True when the access file of any of `folders` grants the mode.
bool testModeGranted(std::span<const std::filesystem::path> folders);

// initTestMode: both test-data tables to zero, then testModeOn from the access files of `folders`.
void initTestMode(model::ModelState& state, std::span<const std::filesystem::path> folders);

} // namespace corvane::testmode
