/*
 * Keeps the set-up tool's port setting in its INI file and chooses the port used at start and on
 * each refresh. Reading and writing are inverse: an empty id is stored as "0", and "0" reads back
 * as "".
 */
#include "setuptool/setup_settings.h"

#include "model/number_text.h"
#include "model/profile_file.h"
#include "model/safe_file.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace corvane::setuptool {

namespace {

bool isDeviceName(std::string_view text)
{
    // A device name needs at least one byte, and none of its bytes may be at or below space or
    // equal to DEL; bytes from 0x80 up pass.
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
}

} // namespace

std::optional<std::string> readComPort(const std::filesystem::path& file)
{
    const auto value = model::ProfileFile::load(file).value(kSetupSection, kComPortKey);
    if (!value) {
        return std::nullopt;
    }
    if (model::isNumeric(*value)) {
        const auto number = model::parseInteger(*value);
        if (!number || *number < 0 || *number > INT16_MAX) {
            return std::nullopt;
        }
        // The result is the number reprinted by to_string, not the stored text; 0 means no port
        // and gives "".
        return *number == 0 ? std::string() : std::to_string(*number);
    }
    if (isDeviceName(*value)) {
        return *value;
    }
    return std::nullopt;
}

bool writeComPort(const std::filesystem::path& file, const std::string& portId)
{
    return model::writeIniString(file, kSetupSection, kComPortKey, portId.empty() ? std::string("0") : portId);
}

void seedSetupFile(const std::filesystem::path& seed, const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || !std::filesystem::is_regular_file(seed, ec)) {
        return;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    if (const auto bytes = model::readWholeFile(seed)) {
        model::writeFileAtomically(file, *bytes);
    }
}

StartupPort startupComPort(const std::optional<std::string>& configured, const link::PortList& ports)
{
    StartupPort result;
    result.comPort = refreshedComPort(configured.value_or(std::string()), ports);
    // Example: a missing key with no listed port gives "" with writeBack true, so "0" gets
    // written; a stored "0" with no listed port gives writeBack false.
    result.writeBack = !result.comPort.empty() || !configured.has_value();
    return result;
}

std::string refreshedComPort(const std::string& comPort, const link::PortList& ports)
{
    return link::startupPortCheck(comPort, ports);
}

} // namespace corvane::setuptool
