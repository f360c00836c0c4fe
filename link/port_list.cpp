/*
 * Turns device names into port ids, orders and resolves ports for the user's choice, and renders
 * entries and ids as list items and status-bar text. comPortNumber, built on portNumberText, is
 * the one rule that decides whether a name is a COM port. entryForDevice, portIdForName,
 * fixedPortList and portItemText all go through it, so an id made in one place matches the text
 * shown in another. None of the functions keeps state between calls; each works only on the entry
 * or list it is given.
 */
#include "link/port_list.h"

#include "model/number_text.h"
#include "model/shared_texts.h"
#include "model/text_trim.h"

#include <algorithm>

namespace corvane::link {

namespace {

constexpr std::string_view kComPrefix = "COM";
constexpr model::TextPair kSerialNumberLabel{"S/N", "序列号"};

// Always four lowercase hex digits, zero-padded, highest nibble first: 0x0403 gives "0403".
std::string hex4(std::uint16_t value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(kHex[(value >> shift) & 0xF]);
    }
    return out;
}

// Empty text counts as no number, and signs or blanks are rejected, so only plain decimal digits
// pass.
bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The "COM" prefix is not checked here; the caller does that. Names of three characters or fewer
// give "", and "COM12" gives substr(3, 3) = "12".
std::string portNumberText(std::string_view deviceName)
{
    if (deviceName.size() <= 3) {
        return {};
    }
    return std::string(model::trimBlanks(deviceName.substr(3, 3)));
}

std::optional<int> comPortNumber(std::string_view deviceName)
{
    // The length limit keeps "COM1234" out; without it, portNumberText would cut that name to
    // "123" and give the wrong port.
    if (!deviceName.starts_with(kComPrefix) || deviceName.size() > kComPrefix.size() + 3) {
        return std::nullopt;
    }
    const std::string digits = portNumberText(deviceName);
    // Trailing non-digits such as "COM3a" (number text "3a") are refused before parsing.
    if (!isDigits(digits)) {
        return std::nullopt;
    }
    const auto number = model::parseInteger(digits);
    // "COM0" gets no number, so entryForDevice lists it by its device name rather than under the
    // id "0".
    if (!number || *number < 1) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

PortEntry entryForDevice(std::string deviceName, std::string description)
{
    PortEntry entry;
    const auto number = comPortNumber(deviceName);
    // "COM3" gets the id "3", while "ttyUSB0" keeps "ttyUSB0" as its id.
    entry.id = number ? std::to_string(*number) : deviceName;
    entry.deviceName = std::move(deviceName);
    entry.description = std::move(description);
    return entry;
}

PortEntry virtualPortEntry()
{
    PortEntry entry;
    entry.id = kVirtualPortId;
    return entry;
}

bool isUsbSerialPort(const PortEntry& entry)
{
    return entry.vendorId.has_value() || entry.deviceName.starts_with("ttyUSB") || entry.deviceName.starts_with("ttyACM");
}

PortList orderedForChoice(PortList ports)
{
    // The first pass moves the virtual radio to the end. The second moves USB ports to the front,
    // and the virtual entry is never among them (no vendorId, empty deviceName). Both passes are
    // stable, so the system's order survives within each group.
    std::stable_partition(ports.begin(), ports.end(), [](const PortEntry& e) { return !e.isVirtual(); });
    std::stable_partition(ports.begin(), ports.end(), [](const PortEntry& e) { return isUsbSerialPort(e); });
    return ports;
}

bool isDevicePath(std::string_view portId)
{
    return portId.find('/') != std::string_view::npos;
}

std::string portIdForName(std::string_view name, const PortList& listed)
{
    const std::string trimmed(model::trimBlanks(name));
    // The virtual id, device paths and empty input are returned without looking at the list.
    if (trimmed.empty() || trimmed == kVirtualPortId || isDevicePath(trimmed)) {
        return trimmed;
    }
    for (const PortEntry& entry : listed) {
        // A match on either the device name or the id returns the id, so typing "COM3" yields "3".
        if (!entry.isVirtual() && (entry.deviceName == trimmed || entry.id == trimmed)) {
            return entry.id;
        }
    }
    // An unlisted name still follows the COM rule: "COM7" gives "7" even when the system does not
    // list it.
    return entryForDevice(trimmed).id;
}

bool portExists(const PortList& ports, std::string_view portId)
{
    // An empty id is never reported as existing, even if some entry had an empty id.
    return !portId.empty() &&
           std::any_of(ports.begin(), ports.end(), [&](const PortEntry& entry) { return entry.id == portId; });
}

std::string firstPort(const PortList& ports)
{
    const auto it = std::find_if(ports.begin(), ports.end(), [](const PortEntry& entry) { return !entry.isVirtual(); });
    return it != ports.end() ? it->id : std::string();
}

std::string startupPortCheck(const std::string& configuredPort, const PortList& ports, bool isVersion6_0)
{
    // A device path is kept even when the system does not list it. Any other unlisted id falls
    // back to the first real port, or "".
    if (isVersion6_0 || portExists(ports, configuredPort) || isDevicePath(configuredPort)) {
        return configuredPort;
    }
    return firstPort(ports);
}

PortList fixedPortList(int count)
{
    PortList ports;
    // A count of zero or less gives an empty list.
    for (int n = 1; n <= count; ++n) {
        ports.push_back(entryForDevice(std::string(kComPrefix) + std::to_string(n)));
    }
    return ports;
}

std::string portDetailsText(const PortEntry& entry, model::Language language)
{
    std::vector<std::string> parts;
    // Empty parts are skipped, and a part equal to an earlier one is dropped, so a manufacturer
    // that repeats the description appears once.
    auto add = [&](std::string part) {
        if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end()) {
            parts.push_back(std::move(part));
        }
    };
    add(entry.description);
    add(entry.manufacturer);
    if (entry.vendorId) {
        // The product id is only shown after a vendor id: "USB 0403:6001", or "USB 0403" when
        // there is none.
        add("USB " + hex4(*entry.vendorId) + (entry.productId ? ":" + hex4(*entry.productId) : std::string()));
    }
    if (!entry.serialNumber.empty()) {
        add(std::string(model::pick(kSerialNumberLabel, language)) + " " + entry.serialNumber);
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

std::string portItemText(const PortEntry& entry, model::Language language)
{
    if (entry.isVirtual()) {
        return std::string(model::pick(kVirtualPortName, language));
    }
    // A COM device is shown as "COM" followed by its numeric id ("COM3"); any other device by its
    // device name.
    const std::string name = comPortNumber(entry.deviceName) ? std::string(kComPrefix) + entry.id : entry.deviceName;
    const std::string details = portDetailsText(entry, language);
    return details.empty() ? name : name + " (" + details + ")";
}

std::string statusBarPortText(std::string_view portId, model::Language language)
{
    const std::string label(model::pick(model::texts::kPortLabel, language));
    // No port is shown as the label followed directly by "0", matching the settings file.
    if (portId.empty()) {
        return label + "0";
    }
    // Numeric ids follow the label with no blank; every other id follows it after one blank.
    if (isDigits(portId)) {
        return label + std::string(portId);
    }
    if (portId == kVirtualPortId) {
        return label + " " + std::string(model::pick(kVirtualPortName, language));
    }
    return label + " " + std::string(portId);
}

} // namespace corvane::link
