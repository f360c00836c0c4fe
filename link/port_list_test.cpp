/*
 * Checks how device names become port ids and numbers, how a configured port is checked against
 * the listed ports at startup, how a list is ordered so USB adapters come first, and how entries
 * turn into list, detail and status-bar texts. The `ports` helper builds each list from device
 * names and, unless told otherwise, appends the virtual radio entry. Each test feeds such lists,
 * or single entries, to the port-list functions and compares the ids or texts they return.
 */
#include "link/port_list.h"

#include <gtest/gtest.h>

namespace corvane::link {
namespace {

// Entries keep the order of `names`, and the virtual radio goes last. So `ports({})` still holds
// one entry, the virtual radio, while `ports({}, false)` is truly empty.
PortList ports(std::initializer_list<const char*> names, bool withVirtual = true)
{
    PortList list;
    for (const char* name : names) {
        list.push_back(entryForDevice(name));
    }
    if (withVirtual) {
        list.push_back(virtualPortEntry());
    }
    return list;
}

// The number text is at most three characters from the fourth character on, trimmed. "COM1234"
// gives "123" and "ttyUSB0" gives "USB". Only COM numbers from 1 to 255 become a number. A name
// without a number keeps its whole name as its id, as "COM0" and "COM1234" show.
TEST(PortList, PortNumberIsTakenFromTheFourthCharacter)
{
    const struct
    {
        const char* name;
        std::string numberText;
        std::optional<int> number;
        std::string id;
    } cases[] = {
        {"COM1", "1", 1, "1"},
        {"COM3", "3", 3, "3"},
        {"COM10", "10", 10, "10"},
        {"COM12", "12", 12, "12"},
        {"COM255", "255", 255, "255"},
        {"COM 7", "7", 7, "7"}, // blanks are trimmed
        {"COM1234", "123", std::nullopt, "COM1234"}, // longer than three digits: listed by name
        {"COM0", "0", std::nullopt, "COM0"},
        {"COM", "", std::nullopt, "COM"},
        {"ttyUSB0", "USB", std::nullopt, "ttyUSB0"},
        {"ttyS0", "S0", std::nullopt, "ttyS0"},
    };
    // Every row runs the same name through all three functions, so the number text, the parsed
    // number and the resulting id are checked together for each case.
    for (const auto& c : cases) {
        EXPECT_EQ(portNumberText(c.name), c.numberText) << c.name;
        EXPECT_EQ(comPortNumber(c.name), c.number) << c.name;
        EXPECT_EQ(entryForDevice(c.name).id, c.id) << c.name;
    }
}

// Ids are compared whole. "1" matches only COM1 and never the leading digit of "10", and neither
// "0" nor the empty id matches any entry.
TEST(PortList, Com1AndCom10AreDistinctPorts)
{
    const PortList list = ports({"COM1", "COM10"});
    EXPECT_EQ(portItemText(list[0], model::Language::English), "COM1");
    EXPECT_EQ(portItemText(list[1], model::Language::English), "COM10");
    EXPECT_TRUE(portExists(list, "1"));
    EXPECT_TRUE(portExists(list, "10"));
    EXPECT_FALSE(portExists(list, "0"));
    EXPECT_FALSE(portExists(list, ""));
    EXPECT_EQ(startupPortCheck("10", list), "10");
    EXPECT_EQ(startupPortCheck("1", list), "1");
}

// A configured port that is still listed is kept. Otherwise the first listed port is taken, or ""
// when none is listed. "virtual" is kept when it is the configured port but is never picked as the
// replacement. A configured id starting with "/dev/" is kept even when it is not listed.
TEST(PortList, StartupCheckReplacesAPortThatIsNoLongerListed)
{
    const struct
    {
        const char* name;
        std::string configured;
        PortList list;
        std::string expected;
    } cases[] = {
        {"unplugged port, COM1 and COM3 listed", "7", ports({"COM1", "COM3"}), "1"},
        {"configured port still there", "3", ports({"COM1", "COM3"}), "3"},
        {"no port at all", "7", ports({}), ""},
        {"empty list without the virtual radio", "7", ports({}, false), ""},
        {"none configured", "", ports({"COM4"}), "4"},
        {"unplugged device by name", "ttyUSB1", ports({"ttyUSB0", "ttyS0"}), "ttyUSB0"},
        {"virtual radio configured", "virtual", ports({"COM1"}), "virtual"},
        {"virtual radio is never chosen for the user", "ttyUSB0", ports({}), ""},
        // A path the user typed names the device itself: kept whether listed or not.
        {"a by-id link", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0", ports({"ttyS0"}),
         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0"},
        {"a pseudo-terminal", "/dev/pts/7", ports({"ttyUSB0"}), "/dev/pts/7"},
    };
    // Each case runs `startupPortCheck` with its default third argument. Passing true as the third
    // argument returns the configured id unchanged, as the check after the loop shows.
    for (const auto& c : cases) {
        EXPECT_EQ(startupPortCheck(c.configured, c.list), c.expected) << c.name;
    }
    // NT 6.0 skips the check (never true on this platform).
    EXPECT_EQ(startupPortCheck("7", ports({"COM1"}), true), "7");
}

// `orderedForChoice` moves adapters to the front and keeps their relative order, then the
// remaining ports in system order, and the virtual radio last. So a fresh start, or an unplugged
// "ttyUSB3", lands on "ttyUSB0".
TEST(PortList, UsbAdaptersComeFirstSoAFreshStartLandsOnTheCable)
{
    auto ids = [](const PortList& list) {
        std::vector<std::string> out;
        for (const PortEntry& entry : list) {
            out.push_back(entry.id);
        }
        return out;
    };
    // As Linux lists them: the built-in ports whether or not anything is behind them.
    PortList onLinux = ports({"ttyS0", "ttyS1", "ttyUSB0", "ttyS2", "ttyACM0", "ttyUSB1"}, false);
    // Putting the virtual radio at index 1 checks that ordering moves it to the end wherever it
    // started.
    onLinux.insert(onLinux.begin() + 1, virtualPortEntry()); // wherever a lister put it
    const PortList ordered = orderedForChoice(onLinux);
    EXPECT_EQ(ids(ordered), (std::vector<std::string>{"ttyUSB0", "ttyACM0", "ttyUSB1", "ttyS0", "ttyS1", "ttyS2",
                                                      "virtual"}));
    EXPECT_EQ(firstPort(ordered), "ttyUSB0");
    EXPECT_EQ(startupPortCheck("ttyUSB3", ordered), "ttyUSB0");

    // A USB adapter by its USB ids, whatever its name (COM ports on Windows, vendor drivers).
    PortList onWindows = ports({"COM1", "COM2", "COM7"}, false);
    // Only the vendor id is set on COM7, and that alone makes it an adapter, so "7" leads "1" and
    // "2".
    onWindows[2].vendorId = 0x1A86;
    EXPECT_EQ(ids(orderedForChoice(onWindows)), (std::vector<std::string>{"7", "1", "2"}));
    // Without any adapter the order stays the system's.
    EXPECT_EQ(ids(orderedForChoice(ports({"ttyS1", "ttyS0"}))), (std::vector<std::string>{"ttyS1", "ttyS0", "virtual"}));
}

// `portIdForName` trims blanks and keeps typed paths and plain device names as they are. Any COM
// name becomes its number, listed or not ("COM12" gives "12"), and blank input gives "".
TEST(PortList, ATypedNameBecomesAPortId)
{
    const PortList listed = ports({"COM3", "ttyUSB0"});
    const struct
    {
        const char* typed;
        std::string id;
    } cases[] = {
        {"/dev/pts/4", "/dev/pts/4"},
        {"  /dev/serial/by-id/usb-FTDI-if00-port0 ", "/dev/serial/by-id/usb-FTDI-if00-port0"},
        {"ttyUSB0", "ttyUSB0"},
        {"COM3", "3"},
        {"3", "3"},
        {"COM12", "12"}, // not listed: a COM device all the same
        {"ttyACM5", "ttyACM5"},
        {"virtual", "virtual"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(portIdForName(c.typed, listed), c.id) << c.typed;
    }
    // Only a name beginning with "/dev/" counts as a device path. A bare "ttyUSB0" does not.
    EXPECT_TRUE(isDevicePath("/dev/ttyUSB0"));
    EXPECT_FALSE(isDevicePath("ttyUSB0"));
    EXPECT_FALSE(isDevicePath("virtual"));
}

// `ports({})` holds only the virtual radio, yet `firstPort` still returns "", so the virtual radio
// is never reported as a first port.
TEST(PortList, FirstPortIsZeroForAnEmptyList)
{
    EXPECT_EQ(firstPort({}), "");
    EXPECT_EQ(firstPort(ports({})), "");
    EXPECT_EQ(firstPort(ports({"ttyUSB0", "COM2"})), "ttyUSB0");
}

// The fixed list holds 255 entries with ids "1" through "255", shown as "COM1" through "COM255".
TEST(PortList, FixedListOffersCom1ToCom255)
{
    const PortList list = fixedPortList();
    ASSERT_EQ(list.size(), 255U);
    EXPECT_EQ(list.front().id, "1");
    EXPECT_EQ(list.back().id, "255");
    EXPECT_EQ(portItemText(list.back(), model::Language::English), "COM255");
}

// Each known detail follows the name in parentheses, separated by "; ": description, manufacturer,
// "USB vvvv:pppp" in hex, and the serial number with a label in the chosen language. A
// manufacturer equal to the description is shown once, and without a product id only the vendor is
// shown. In the status bar, numeric ids read "COM3", an empty id reads "COM0", and other ids are
// prefixed with "COM ".
TEST(PortList, TextsForListsAndTheStatusBar)
{
    const PortEntry usb = entryForDevice("ttyUSB0", "FT232R USB UART");
    EXPECT_EQ(portItemText(usb, model::Language::English), "ttyUSB0 (FT232R USB UART)");
    EXPECT_EQ(portItemText(entryForDevice("ttyS0"), model::Language::English), "ttyS0");
    EXPECT_EQ(portItemText(virtualPortEntry(), model::Language::English), "virtual radio");
    EXPECT_EQ(portItemText(virtualPortEntry(), model::Language::Chinese), "虚拟对讲机");

    // What the system knows of an adapter, each part where known.
    PortEntry ftdi = entryForDevice("ttyUSB0", "FT232R USB UART");
    ftdi.manufacturer = "FTDI";
    ftdi.vendorId = 0x0403;
    ftdi.productId = 0x6001;
    ftdi.serialNumber = "A10K3XYZ";
    EXPECT_EQ(portItemText(ftdi, model::Language::English),
              "ttyUSB0 (FT232R USB UART; FTDI; USB 0403:6001; S/N A10K3XYZ)");
    EXPECT_EQ(portItemText(ftdi, model::Language::Chinese),
              "ttyUSB0 (FT232R USB UART; FTDI; USB 0403:6001; 序列号 A10K3XYZ)");
    PortEntry ch340 = entryForDevice("COM4", "USB-SERIAL CH340");
    ch340.manufacturer = "USB-SERIAL CH340"; // said twice by some drivers: shown once
    ch340.vendorId = 0x1A86;
    EXPECT_EQ(portItemText(ch340, model::Language::English), "COM4 (USB-SERIAL CH340; USB 1a86)");
    EXPECT_EQ(portDetailsText(entryForDevice("ttyS0"), model::Language::English), "");

    EXPECT_EQ(statusBarPortText("3", model::Language::English), "COM3");
    EXPECT_EQ(statusBarPortText("3", model::Language::Chinese), "通信口3");
    EXPECT_EQ(statusBarPortText("", model::Language::English), "COM0");
    EXPECT_EQ(statusBarPortText("ttyUSB0", model::Language::English), "COM ttyUSB0");
    EXPECT_EQ(statusBarPortText("virtual", model::Language::English), "COM virtual radio");
}

} // namespace
} // namespace corvane::link
