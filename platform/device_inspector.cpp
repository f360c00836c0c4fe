/*
 * Gathers what the system knows about a port's device file so a failed open can be explained.
 * devicePathFor turns a port id into a path, and SystemDeviceInspector::inspect fills DeviceFacts
 * from stat, the passwd and group databases and faccessat. openFailureFor joins QSerialPort's
 * error kind with those facts. On Unix it opens the device itself only when Qt names no reason and
 * the access check passed, and it scans /proc through holdersOf only when the cause comes out as
 * Busy. Elsewhere the facts say the device exists and may be read and written.
 */
#include "platform/device_inspector.h"

#include "link/port_list.h"
#include "platform/qt_serial_port.h"

#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <fstream>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace corvane::platform {

namespace {

#ifdef Q_OS_UNIX

std::string userNameOf(uid_t uid)
{
    // The reentrant lookup keeps its strings in this caller-owned buffer; when the lookup fails or
    // finds no entry, the numeric uid is returned instead, e.g. "1000".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return std::to_string(uid);
}

struct GroupInfo
{
    std::string name;
    std::vector<std::string> members;
};

GroupInfo groupOf(gid_t gid)
{
    std::vector<char> buffer(65536);
    group entry{};
    group* found = nullptr;
    GroupInfo info;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        info.name = found->gr_name;
        // gr_mem is a null-terminated list of the group's named members; users whose primary group
        // this is appear only through primaryGroupOf.
        for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member) {
            info.members.emplace_back(*member);
        }
    } else {
        info.name = std::to_string(gid);
    }
    return info;
}

gid_t primaryGroupOf(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_gid;
    }
    // Stands for no primary group when the user cannot be looked up, so the membership test in
    // inspect rests on the member list.
    return static_cast<gid_t>(-1);
}

bool sessionHolds(gid_t gid)
{
    // The effective group is checked on its own, because getgroups need not list it.
    if (getegid() == gid) {
        return true;
    }
    // A size of 0 asks only for the count; the second call may return fewer entries, so the search
    // stops at got.
    const int count = getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The errno of opening the device and asking for its line settings, 0 when both work. Only for a
// device the serial-port library failed on for a reason it does not name.
int probeOpenError(const std::string& path)
{
    // O_NOCTTY keeps the device from becoming the controlling terminal and O_NONBLOCK keeps open
    // from waiting on the line; tcgetattr then fails for a file that is not a terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    termios settings{};
    const int error = tcgetattr(fd, &settings) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

#endif

} // namespace

std::string devicePathFor(const std::string& portId)
{
    // An empty path makes the stat in inspect fail, so exists stays false.
    if (portId.empty() || portId == link::kVirtualPortId) {
        return {};
    }
    const std::string name = QtSerialPort::deviceNameFor(portId).toStdString();
    // Ids given as absolute or relative paths are used as they are; any other name, e.g.
    // "ttyUSB0", is looked up in /dev.
    if (name.starts_with('/') || name.starts_with("./") || name.starts_with("../")) {
        return name;
    }
    return "/dev/" + name;
}

link::DeviceFacts SystemDeviceInspector::inspect(const std::string& portId) const
{
    link::DeviceFacts facts;
    facts.path = devicePathFor(portId);
#ifdef Q_OS_UNIX
    // Set before stat so that even a missing device's report names the user.
    facts.userName = userNameOf(geteuid());
    struct stat info{};
    if (::stat(facts.path.c_str(), &info) != 0) {
        facts.statError = errno;
        return facts;
    }
    facts.exists = true;
    facts.isCharacterDevice = S_ISCHR(info.st_mode);
    // Only the permission, setuid, setgid and sticky bits are kept: a character device with mode
    // 020660 becomes 0660.
    facts.mode = info.st_mode & 07777U;
    facts.owner = userNameOf(info.st_uid);
    const GroupInfo group = groupOf(info.st_gid);
    facts.group = group.name;
    // The database view: the user counts as in the group when it is their primary group or they
    // are listed as a member. sessionHasGroup asks the running process instead, so the two can
    // differ.
    facts.userListedInGroup = primaryGroupOf(geteuid()) == info.st_gid ||
                              std::find(group.members.begin(), group.members.end(), facts.userName) != group.members.end();
    facts.sessionHasGroup = sessionHolds(info.st_gid);
    // AT_EACCESS checks with the effective ids, as opening the device would; on failure the errno
    // is kept for the report.
    if (faccessat(AT_FDCWD, facts.path.c_str(), R_OK | W_OK, AT_EACCESS) == 0) {
        facts.mayReadWrite = true;
    } else {
        facts.accessError = errno;
    }
#else
    // Elsewhere the serial-port library's own report has to do.
    facts.exists = true;
    facts.isCharacterDevice = true;
    facts.mayReadWrite = true;
#endif
    return facts;
}

std::vector<std::string> holdersOf(const std::string& devicePath)
{
    std::vector<std::string> holders;
#ifdef Q_OS_UNIX
    namespace fs = std::filesystem;
    struct stat device{};
    // Only a character device can be matched by device number, so any other path gives no holders.
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) {
        return holders;
    }
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        // Only all-digit /proc entries are processes; this process is skipped so that it never
        // lists itself.
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stol(pid) == static_cast<long>(getpid())) {
            continue;
        }
        std::error_code fdError;
        // stat follows each descriptor link to the open file; fd folders this user may not read
        // fail into fdError and give no entries.
        for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
            struct stat target{};
            // Matching on st_rdev counts every path that names the same device, not only
            // devicePath itself.
            if (::stat(fd.path().c_str(), &target) == 0 && S_ISCHR(target.st_mode) && target.st_rdev == device.st_rdev) {
                std::string name;
                std::ifstream comm(process.path() / "comm");
                std::getline(comm, name);
                // comm holds the short program name, giving e.g. "name (pid 4242)"; "?" stands in
                // when it cannot be read.
                holders.push_back((name.empty() ? std::string("?") : name) + " (pid " + pid + ")");
                // One entry per process, however many descriptors it holds on the device.
                break;
            }
        }
    }
#else
    (void)devicePath;
#endif
    return holders;
}

link::OpenErrorKind openErrorKindFor(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return link::OpenErrorKind::DeviceNotFound;
    case QSerialPort::PermissionError:
        return link::OpenErrorKind::Permission;
    case QSerialPort::ResourceError:
        return link::OpenErrorKind::Resource;
    // Every other QSerialPort error, OpenError among them, is left for causeOfOpenFailure to judge
    // from the facts.
    default:
        return link::OpenErrorKind::Unknown;
    }
}

link::PortOpenFailure openFailureFor(const std::string& portId, QSerialPort::SerialPortError error,
                                     const QString& errorText)
{
    link::PortOpenFailure failure;
    failure.device = SystemDeviceInspector().inspect(portId);
    failure.systemText = errorText.toStdString();
    const link::OpenErrorKind kind = openErrorKindFor(error);
    int errorNumber = 0;
#ifdef Q_OS_UNIX
    // Permission and missing-device failures are explained by the facts alone; the device is
    // opened only when Qt named no reason and the access check passed, to learn the real errno.
    if (kind == link::OpenErrorKind::Unknown && failure.device.exists && failure.device.mayReadWrite) {
        errorNumber = probeOpenError(failure.device.path);
    }
#endif
    failure.cause = link::causeOfOpenFailure(kind, failure.device, errorNumber);
    // The walk over every process's descriptors runs only for a busy port.
    if (failure.cause == link::PortOpenCause::Busy) {
        failure.device.holders = holdersOf(failure.device.path);
    }
    return failure;
}

} // namespace corvane::platform
