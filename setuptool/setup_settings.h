#pragma once
// The set-up tool's only setting: its port, as "comPort" in section "language" of its own
// "mysetup.ini" (never Corvane's). The value is a port id of link/port_list.h ("3" for COM3, a
// device name, "virtual") or "0" for none. The window's port rules over a listed set of ports
// live here too, so they are tested without a window.

#include "link/port_list.h"

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::setuptool {

inline constexpr const char* kSetupFileName = "mysetup.ini";
inline constexpr const char* kSetupSection = "language";
inline constexpr const char* kComPortKey = "comPort";

// The configured port: "" for "0"; nothing when the file or key is missing or the value is no
// port (a number outside 0..32767, or a text with blanks or control characters).
std::optional<std::string> readComPort(const std::filesystem::path& file);
// Writes "comPort" ("0" for none); creates the file and its folder when missing.
bool writeComPort(const std::filesystem::path& file, const std::string& portId);
// Copies `seed` to `file` when `file` is missing and `seed` exists (the resource folder's copy).
void seedSetupFile(const std::filesystem::path& seed, const std::filesystem::path& file);

// The port at start: the configured one while it is listed, else the first listed port (never
// the virtual radio on the user's behalf; "" when there is none). `writeBack` says whether
// "comPort" is written: whenever a port results, and when the file or key was missing (so the
// file is created).
struct StartupPort
{
    std::string comPort;
    bool writeBack = false;
};
StartupPort startupComPort(const std::optional<std::string>& configured, const link::PortList& ports);

// The port a refresh tick keeps: the current one while listed, else the first listed port.
std::string refreshedComPort(const std::string& comPort, const link::PortList& ports);

} // namespace corvane::setuptool
