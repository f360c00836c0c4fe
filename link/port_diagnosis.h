#pragma once
// Why a serial port cannot be opened, told apart: nothing at that path, a device that does not
// respond (an unplugged adapter, a built-in port with nothing behind it), no permission for this
// user, a port another program holds, a file that is no serial port. The platform gathers what
// the system says about the device file (DeviceFacts) and what the serial-port library reported
// (OpenErrorKind); the rules here turn that into one cause. Nothing here touches the system.

#include <string>
#include <vector>

namespace corvane::link {

enum class PortOpenCause {
    Other,            // anything else; the system's own words may say more
    NoPortChosen,     // the port id is empty ("comPort" 0)
    NoSuchDevice,     // nothing at that path (a typo, an adapter not plugged in, a stale link)
    DeviceGone,       // the device file is there but nothing answers behind it
    PermissionDenied, // this user may not read and write the device
    Busy,             // another program holds the port
    NotASerialPort,   // the path names a file or device that is no serial port
};

// What the system says about the device file a port id names.
struct DeviceFacts
{
    std::string path;               // the device file ("/dev/ttyUSB0"); empty for the virtual radio
    bool exists = false;            // stat() found it (a link is followed)
    int statError = 0;              // errno of stat() when it did not
    bool isCharacterDevice = false;
    bool mayReadWrite = false;      // access(R_OK | W_OK) for this user
    int accessError = 0;            // errno of access() when not
    unsigned mode = 0;              // permission bits (0660)
    std::string owner;              // user name of the owner
    std::string group;              // group name of the device
    std::string userName;           // this user
    bool userListedInGroup = false; // the group database lists this user in `group`
    bool sessionHasGroup = false;   // this process runs with `group` now
    std::vector<std::string> holders; // other programs that have it open: "radiosim (process 4711)"

    bool operator==(const DeviceFacts&) const = default;
};

struct PortOpenFailure
{
    PortOpenCause cause = PortOpenCause::Other;
    DeviceFacts device;
    std::string systemText; // the system's word for it, for causes without a better text

    bool operator==(const PortOpenFailure&) const = default;
};

// What the serial-port library reported when it could not open the port, without the library.
enum class OpenErrorKind {
    DeviceNotFound, // ENOENT, ENODEV
    Permission,     // EACCES, EBUSY, or its lock file held by another process
    Resource,       // EIO and the like
    Unknown,        // anything else (a failed line setting on a file that is no terminal)
};

// The cause for an errno value of open(), stat() or a terminal call.
PortOpenCause causeForErrno(int error);

// The cause of a failed opening, from what the library said and what the device file shows. The
// facts decide where they can (no file, no permission); the library's report decides the rest: a
// permission error for a user who may read and write the device means another program has it.
// `errorNumber` is the errno the platform saw for an Unknown report (0 when none).
PortOpenCause causeOfOpenFailure(OpenErrorKind kind, const DeviceFacts& facts, int errorNumber = 0);

// Permission denied where joining the device's group would help: the group is not root's and
// grants read and write.
bool groupWouldGrantAccess(const DeviceFacts& facts);
// The user is in the device's group by the database, but this login started before that.
bool groupJoinPending(const DeviceFacts& facts);

// "crw-rw----" for a character device with mode 0660.
std::string modeText(bool isCharacterDevice, unsigned mode);

// What the platform knows about a port's device file.
class DeviceInspector
{
public:
    virtual ~DeviceInspector() = default;
    // The facts of the device file a port id names ("ttyUSB0", "/dev/pts/3", "3" for COM3).
    virtual DeviceFacts inspect(const std::string& portId) const = 0;
};

} // namespace corvane::link
