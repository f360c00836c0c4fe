#pragma once
// The serial ports the program can offer, and the rules for choosing one. A port is named by a
// port id, the text that AppState::comPort and "comPort" in mysetup.ini hold:
//   "3"        the port COM3 (a device named "COM" + number, the only kind Windows has);
//   "ttyUSB0"  any other serial device, by its device name (Linux);
//   "/dev/serial/by-id/usb-FTDI_..."  a device path the user typed: a pseudo-terminal, or a link
//              that keeps its name when the adapter is plugged in again;
//   "virtual"  the built-in virtual radio, listed after every real port;
//   ""         no port chosen (the "0" of the settings file).
// The list itself comes from a PortLister (the system's in the program, a fake in tests). USB
// serial adapters come first, so that the first listed port is the programming cable rather
// than a built-in port with nothing behind it.

#include "model/text_pair.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::link {

inline constexpr std::string_view kVirtualPortId = "virtual";
inline constexpr model::TextPair kVirtualPortName{"virtual radio", "虚拟对讲机"};

struct PortEntry
{
    std::string id;          // see above
    std::string deviceName;  // "COM3", "ttyUSB0"; empty for the virtual radio
    std::string description; // what the system says about it ("USB-Serial Controller"), may be empty
    // What the system knows of a USB adapter; empty for built-in ports. (Initialised, so that
    // {id, deviceName, description} still makes a whole entry.)
    std::string manufacturer{};
    std::optional<std::uint16_t> vendorId{};
    std::optional<std::uint16_t> productId{};
    std::string serialNumber{};

    bool isVirtual() const { return id == kVirtualPortId; }
    bool operator==(const PortEntry&) const = default;
};

using PortList = std::vector<PortEntry>;

class PortLister
{
public:
    virtual ~PortLister() = default;
    // The ports in the system's enumeration order, the virtual radio (when offered) last.
    virtual PortList listPorts() const = 0;
};

// The number text of a "COM" device name: the name from its 4th character, at most 3
// characters, blanks trimmed ("COM3" -> "3", "COM12" -> "12").
std::string portNumberText(std::string_view deviceName);
// The port number when the name is "COM" followed by 1 to 3 digits (a number 1..999).
std::optional<int> comPortNumber(std::string_view deviceName);

// The entry of a system device: "COM" + number gets the number as id; any other name is listed
// by its device name.
PortEntry entryForDevice(std::string deviceName, std::string description = {});
PortEntry virtualPortEntry();

// A port on a USB adapter: it has a USB vendor id, or a Linux USB serial name (ttyUSB*, ttyACM*).
bool isUsbSerialPort(const PortEntry& entry);
// The list in the order the user chooses from: USB adapters, then the other ports, each in the
// system's order, the virtual radio last.
PortList orderedForChoice(PortList ports);

// A port id that is a device path ("/dev/pts/3", "/dev/serial/by-id/..."): the user named the
// device itself, and it is kept whether or not the system lists it.
bool isDevicePath(std::string_view portId);
// The port id for a name the user typed or gave: the virtual radio's id or a path as it is, a
// name the list holds (its device name, "COM3" or its id) as that port's id, any other name as a
// device of that name. Blanks around it are dropped; empty stays empty.
std::string portIdForName(std::string_view name, const PortList& listed);

bool portExists(const PortList& ports, std::string_view portId);
// The first listed real port, or "" (no port). The virtual radio is never chosen on the user's
// behalf: a write meant for a radio on an unplugged cable must not quietly go to it.
std::string firstPort(const PortList& ports);

// The start-up check of the configured port: kept when listed or when it is a device path,
// otherwise the first listed port. Skipped on NT 6.0 (never the case on this platform).
std::string startupPortCheck(const std::string& configuredPort, const PortList& ports, bool isVersion6_0 = false);

// NT 6.0 systems offer a fixed list COM1 .. COM255 instead of the system's.
PortList fixedPortList(int count = 255);

// What the system knows of the adapter, for the lists: description, manufacturer, USB
// vendor:product id, serial number, each where known ("FT232R USB UART; FTDI; USB 0403:6001;
// S/N A10K3XYZ"); empty when nothing is known.
std::string portDetailsText(const PortEntry& entry, model::Language language);
// Item text of a port in the lists: "COM3"; "ttyUSB0 (FT232R USB UART; FTDI; USB 0403:6001)";
// "virtual radio".
std::string portItemText(const PortEntry& entry, model::Language language);
// The port in the status bar: the port label immediately followed by the number ("COM3",
// "通信口3", "COM0" for none); a device name or the virtual radio after a blank ("COM ttyUSB0").
std::string statusBarPortText(std::string_view portId, model::Language language);

} // namespace corvane::link
