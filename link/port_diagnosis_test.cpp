// Why a port did not open: the serial-port library's report and the device file's facts turned
// into one cause, and the finding and fix the user reads for it.

#include "link/connection_hints.h"
#include "link/port_diagnosis.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace corvane::link {
namespace {

using model::Language;

// A USB adapter's device file as udev makes it: crw-rw---- root:dialout.
DeviceFacts adapter()
{
    // Every case starts from these facts. The user may read and write, and both userListedInGroup
    // and sessionHasGroup are false, so groupJoinPending holds only where a case sets it.
    DeviceFacts facts;
    facts.path = "/dev/ttyUSB0";
    facts.exists = true;
    facts.isCharacterDevice = true;
    facts.mayReadWrite = true;
    facts.mode = 0660;
    facts.owner = "root";
    facts.group = "dialout";
    facts.userName = "alice";
    return facts;
}

// Takes any callable that edits the facts in place, so each case states only the fields that
// differ from adapter().
template <class Change>
DeviceFacts adapterWith(Change change)
{
    DeviceFacts facts = adapter();
    change(facts);
    return facts;
}

// The device file's facts are checked before the library's report, so the missing file gives
// NoSuchDevice whatever kind the library reported.
TEST(PortDiagnosis, TheLibrarysReportAndTheDeviceFileGiveOneCause)
{
    // ENOENT maps to NoSuchDevice directly; a stat error that causeForErrno maps to Other would
    // also end as NoSuchDevice.
    const DeviceFacts missing = adapterWith([](DeviceFacts& f) {
        f.exists = false;
        f.statError = ENOENT;
    });
    // The file exists and is a character device, so the mayReadWrite check is the first to fail
    // and yields PermissionDenied before the kind is read.
    const DeviceFacts noRights = adapterWith([](DeviceFacts& f) {
        f.mayReadWrite = false;
        f.accessError = EACCES;
    });
    // The file still exists, so the character-device check gives NotASerialPort whatever the kind.
    const DeviceFacts plainFile = adapterWith([](DeviceFacts& f) { f.isCharacterDevice = false; });
    // Rows whose kind is Unknown are decided by errorNumber. EPERM maps to PermissionDenied in
    // causeForErrno but becomes Busy here because the user may read and write. EINVAL ends as
    // Other.
    const struct
    {
        const char* name;
        OpenErrorKind kind;
        DeviceFacts facts;
        int errorNumber;
        PortOpenCause cause;
    } cases[] = {
        {"nothing at the path", OpenErrorKind::DeviceNotFound, missing, 0, PortOpenCause::NoSuchDevice},
        {"a by-id link whose adapter is out", OpenErrorKind::Unknown, missing, 0, PortOpenCause::NoSuchDevice},
        {"device file left, device gone (ENODEV)", OpenErrorKind::DeviceNotFound, adapter(), 0,
         PortOpenCause::DeviceGone},
        {"a built-in port with nothing behind it (EIO)", OpenErrorKind::Resource, adapter(), 0,
         PortOpenCause::DeviceGone},
        {"no rights: the library says permission", OpenErrorKind::Permission, noRights, 0,
         PortOpenCause::PermissionDenied},
        {"rights, but the library says permission: held exclusively or locked", OpenErrorKind::Permission,
         adapter(), 0, PortOpenCause::Busy},
        {"not a device at all", OpenErrorKind::Unknown, plainFile, 0, PortOpenCause::NotASerialPort},
        {"a device that is no terminal", OpenErrorKind::Unknown, adapter(), ENOTTY, PortOpenCause::NotASerialPort},
        {"a refusal after the rights were checked", OpenErrorKind::Unknown, adapter(), EPERM, PortOpenCause::Busy},
        {"busy by errno", OpenErrorKind::Unknown, adapter(), EBUSY, PortOpenCause::Busy},
        {"something else", OpenErrorKind::Unknown, adapter(), EINVAL, PortOpenCause::Other},
    };
    // The row name is streamed into any failure message so the failing case can be told apart.
    for (const auto& c : cases) {
        EXPECT_EQ(causeOfOpenFailure(c.kind, c.facts, c.errorNumber), c.cause) << c.name;
    }
}

// causeForErrno is tested alone here, so EPERM stays PermissionDenied, unlike on the Unknown path
// above. Zero and EINVAL fall through to Other.
TEST(PortDiagnosis, ErrnoValuesMapOntoCauses)
{
    const struct
    {
        int error;
        PortOpenCause cause;
    } cases[] = {
        {ENOENT, PortOpenCause::NoSuchDevice}, {ENOTDIR, PortOpenCause::NoSuchDevice},
        {ENODEV, PortOpenCause::DeviceGone},   {ENXIO, PortOpenCause::DeviceGone},
        {EIO, PortOpenCause::DeviceGone},      {EACCES, PortOpenCause::PermissionDenied},
        {EPERM, PortOpenCause::PermissionDenied}, {EBUSY, PortOpenCause::Busy},
        {ENOTTY, PortOpenCause::NotASerialPort}, {0, PortOpenCause::Other},
        {EINVAL, PortOpenCause::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(causeForErrno(c.error), c.cause) << c.error;
    }
}

TEST(PortDiagnosis, PermissionAdviceNamesTheDevicesOwnGroup)
{
    // Mode 0660 gives 0660 & 060 = 060, and the group is not root, so joining dialout is the
    // advice.
    const DeviceFacts notInGroup = adapterWith([](DeviceFacts& f) { f.mayReadWrite = false; });
    // Being listed in the group while sessionHasGroup stays false makes groupJoinPending true, so
    // the advice is to log in again.
    const DeviceFacts pending = adapterWith([](DeviceFacts& f) {
        f.mayReadWrite = false;
        f.userListedInGroup = true;
    });
    const DeviceFacts otherGroup = adapterWith([](DeviceFacts& f) {
        f.mayReadWrite = false;
        f.group = "uucp";
    });
    // The root group fails groupWouldGrantAccess on its name alone; 0600 & 060 = 0 fails it as
    // well.
    const DeviceFacts rootsOnly = adapterWith([](DeviceFacts& f) {
        f.mayReadWrite = false;
        f.group = "root";
        f.mode = 0600;
    });
    // 0620 & 060 = 020, not 060: the group may write but not read, so joining it is not offered,
    // and modeText renders crw--w----.
    const DeviceFacts groupMayOnlyWrite = adapterWith([](DeviceFacts& f) {
        f.mayReadWrite = false;
        f.group = "tty";
        f.mode = 0620;
    });
    const struct
    {
        const char* name;
        DeviceFacts facts;
        Language language;
        std::string finding;
        std::string fix;
    } cases[] = {
        {"not in the group", notInGroup, Language::English,
         "Permission denied: /dev/ttyUSB0 belongs to the group \"dialout\", and the user alice is not in it.",
         "Add the user to that group: sudo usermod -aG dialout $USER, then log out and log in again."},
        {"not in the group, Chinese", notInGroup, Language::Chinese,
         "权限不足：/dev/ttyUSB0 属于用户组“dialout”，而用户 alice 不在该组中。",
         "请把用户加入该组：sudo usermod -aG dialout $USER，然后注销并重新登录。"},
        {"another distribution's group", otherGroup, Language::English,
         "Permission denied: /dev/ttyUSB0 belongs to the group \"uucp\", and the user alice is not in it.",
         "Add the user to that group: sudo usermod -aG uucp $USER, then log out and log in again."},
        {"added to the group, login older", pending, Language::English,
         "Permission denied: the user alice is in the group \"dialout\" of /dev/ttyUSB0, but this login started "
         "before that.",
         "Log out and log in again (or restart the computer)."},
        {"root's group: joining it is no advice", rootsOnly, Language::English,
         "Permission denied: the user alice may not read and write /dev/ttyUSB0 (owner root, group root, "
         "crw-------).",
         "Ask the administrator to give this user read and write access to the device, for example with a udev "
         "rule that gives it the group dialout."},
        {"the group may not read", groupMayOnlyWrite, Language::English,
         "Permission denied: the user alice may not read and write /dev/ttyUSB0 (owner root, group tty, "
         "crw--w----).",
         "Ask the administrator to give this user read and write access to the device, for example with a udev "
         "rule that gives it the group dialout."},
    };
    for (const auto& c : cases) {
        // The cause is fixed to PermissionDenied and systemText is left empty, so only the facts
        // vary the wording.
        const PortOpenFailure failure{PortOpenCause::PermissionDenied, c.facts, {}};
        EXPECT_EQ(portOpenFinding(failure, c.language), c.finding) << c.name;
        EXPECT_EQ(portOpenFix(failure, c.language), c.fix) << c.name;
    }
}

TEST(PortDiagnosis, EveryCauseIsToldInBothLanguagesUnderTheOriginalMessage)
{
    // Every cause except Other is listed, and each must have a non-empty finding and fix in both
    // languages.
    const PortOpenCause causes[] = {PortOpenCause::NoPortChosen,     PortOpenCause::NoSuchDevice,
                                    PortOpenCause::DeviceGone,       PortOpenCause::PermissionDenied,
                                    PortOpenCause::Busy,             PortOpenCause::NotASerialPort};
    for (const PortOpenCause cause : causes) {
        const PortOpenFailure failure{cause, adapter(), {}};
        for (const Language language : {Language::English, Language::Chinese}) {
            const std::string message = cannotOpenPortMessage(failure, language);
            const std::string first = language == Language::English ? "Cannot Open Communication Port.\r\n"
                                                                    : "无法打开通信端口。\r\n";
            EXPECT_TRUE(message.starts_with(first)) << message;
            EXPECT_FALSE(portOpenFinding(failure, language).empty()) << static_cast<int>(cause);
            EXPECT_FALSE(portOpenFix(failure, language).empty()) << static_cast<int>(cause);
            // This fixes the exact layout: the header line, the finding, CRLF, then the fix, with
            // no trailing line break.
            EXPECT_EQ(message, first + portOpenFinding(failure, language) + "\r\n" + portOpenFix(failure, language));
        }
    }
    // Without anything to add the original message stands alone.
    EXPECT_EQ(cannotOpenPortMessage({}, Language::English), "Cannot Open Communication Port.");
}

// Holders are joined with ", " inside parentheses. With no holders, as in the Chinese case built
// from adapter(), that clause is left out.
TEST(PortDiagnosis, ABusyPortNamesTheProgramsThatHoldIt)
{
    DeviceFacts held = adapter();
    held.holders = {"minicom (pid 812)", "Corvane (pid 4711)"};
    EXPECT_EQ(portOpenFinding({PortOpenCause::Busy, held, {}}, Language::English),
              "The port /dev/ttyUSB0 is busy: another program holds it (minicom (pid 812), Corvane (pid 4711)).");
    EXPECT_EQ(portOpenFinding({PortOpenCause::Busy, adapter(), {}}, Language::Chinese),
              "端口 /dev/ttyUSB0 正忙：另一个程序正占用它。");
}

// Bits 8 down to 0 map to the letter index (8 - bit) % 3. For 0620, bit 4 is set and (8 - 4) % 3 =
// 1 gives 'w'.
TEST(PortDiagnosis, ModeTextReadsLikeLs)
{
    EXPECT_EQ(modeText(true, 0660), "crw-rw----");
    EXPECT_EQ(modeText(true, 0620), "crw--w----");
    EXPECT_EQ(modeText(false, 0755), "-rwxr-xr-x");
    EXPECT_EQ(modeText(true, 0), "c---------");
}

} // namespace
} // namespace corvane::link
