#include "link/port_diagnosis.h"

#include <cerrno>

namespace corvane::link {

PortOpenCause causeForErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return PortOpenCause::NoSuchDevice;
    case ENODEV:
    case ENXIO:
    case EIO:
        return PortOpenCause::DeviceGone;
    case EACCES:
    case EPERM:
    case EROFS:
        return PortOpenCause::PermissionDenied;
    case EBUSY:
        return PortOpenCause::Busy;
    case ENOTTY:
    case EISDIR:
        return PortOpenCause::NotASerialPort;
    default:
        return PortOpenCause::Other;
    }
}

PortOpenCause causeOfOpenFailure(OpenErrorKind kind, const DeviceFacts& facts, int errorNumber)
{
    if (!facts.exists) {
        const PortOpenCause cause = causeForErrno(facts.statError);
        // A path that cannot even be looked at for lack of rights on a folder on the way.
        return cause == PortOpenCause::Other ? PortOpenCause::NoSuchDevice : cause;
    }
    if (!facts.isCharacterDevice) {
        return PortOpenCause::NotASerialPort;
    }
    if (!facts.mayReadWrite) {
        return PortOpenCause::PermissionDenied;
    }
    switch (kind) {
    case OpenErrorKind::DeviceNotFound:
        return PortOpenCause::DeviceGone; // the file is there, the device behind it is not
    case OpenErrorKind::Permission:
        return PortOpenCause::Busy; // the rights are there: an exclusive hold or a lock file
    case OpenErrorKind::Resource:
        return PortOpenCause::DeviceGone;
    case OpenErrorKind::Unknown:
        break;
    }
    const PortOpenCause cause = causeForErrno(errorNumber);
    // The rights were checked above; a refusal now is the device's, not the user's.
    return cause == PortOpenCause::PermissionDenied ? PortOpenCause::Busy : cause;
}

bool groupWouldGrantAccess(const DeviceFacts& facts)
{
    return !facts.group.empty() && facts.group != "root" && (facts.mode & 060U) == 060U;
}

bool groupJoinPending(const DeviceFacts& facts)
{
    return groupWouldGrantAccess(facts) && facts.userListedInGroup && !facts.sessionHasGroup;
}

std::string modeText(bool isCharacterDevice, unsigned mode)
{
    std::string text(1, isCharacterDevice ? 'c' : '-');
    constexpr char kLetters[] = "rwx";
    for (int bit = 8; bit >= 0; --bit) {
        text.push_back((mode & (1U << bit)) != 0 ? kLetters[(8 - bit) % 3] : '-');
    }
    return text;
}

} // namespace corvane::link
