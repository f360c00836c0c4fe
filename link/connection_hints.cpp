/*
 * Builds what the user is told about a failed connection, in English or Chinese. Each cause of a
 * port that would not open, and each kind of line behaviour when no valid reply came, maps to a
 * finding and a remedy taken from the bilingual table below. An attempt's LineActivity is filled
 * through heardStray and heardFrame. noAnswerKind then classifies it, and the finding and remedy
 * functions pick and fill the matching texts. cannotOpenPortMessage and retryQuestionText put a
 * standard message first, with the nonempty finding and remedy on the lines after it.
 */
#include "link/connection_hints.h"

#include "model/number_text.h"
#include "model/shared_texts.h"

#include <initializer_list>
#include <utility>

namespace corvane::link {

namespace {

using model::Language;
using model::TextPair;

// The findings and fixes. "{name}" stands for a value filled in when the text is shown.
namespace texts {

// Each TextPair holds the English text first and the Chinese one second, and model::pick chooses
// between them by language. A placeholder in braces must match a name passed to fill exactly;
// otherwise it stays in the shown text as written.
inline constexpr TextPair kNoPortChosen{"No port is chosen.", "未选择端口。"};
inline constexpr TextPair kChoosePort{"Choose the port of the programming cable (Set COM).",
                                      "请选择编程线所接的端口（串口设置）。"};
inline constexpr TextPair kNoSuchDevice{"There is no device {device}.", "不存在设备 {device}。"};
inline constexpr TextPair kPlugIn{
    "Plug in the programming cable and choose its port again. A /dev/serial/by-id/... name stays the "
    "same when the cable is plugged in again.",
    "请插上编程线并重新选择其端口。/dev/serial/by-id/... 下的名称在重新插拔后保持不变。"};
inline constexpr TextPair kDeviceGone{
    "The device {device} does not respond: the adapter was unplugged, or nothing is behind this port.",
    "设备 {device} 没有响应：适配器已拔出，或此端口后面没有设备。"};
inline constexpr TextPair kPlugInAgain{
    "Unplug the programming cable, plug it in again and choose its port again (USB adapters are listed "
    "first).",
    "请拔下编程线后重新插上，并重新选择其端口（USB 适配器排在列表前面）。"};
inline constexpr TextPair kPermissionGroup{
    "Permission denied: {device} belongs to the group \"{group}\", and the user {user} is not in it.",
    "权限不足：{device} 属于用户组“{group}”，而用户 {user} 不在该组中。"};
inline constexpr TextPair kJoinGroup{
    "Add the user to that group: sudo usermod -aG {group} $USER, then log out and log in again.",
    "请把用户加入该组：sudo usermod -aG {group} $USER，然后注销并重新登录。"};
inline constexpr TextPair kPermissionPending{
    "Permission denied: the user {user} is in the group \"{group}\" of {device}, but this login "
    "started before that.",
    "权限不足：用户 {user} 已在 {device} 的用户组“{group}”中，但当前登录早于此更改。"};
inline constexpr TextPair kLogInAgain{"Log out and log in again (or restart the computer).",
                                      "请注销并重新登录（或重新启动计算机）。"};
inline constexpr TextPair kPermissionOther{
    "Permission denied: the user {user} may not read and write {device} (owner {owner}, group "
    "{group}, {mode}).",
    "权限不足：用户 {user} 不能读写 {device}（所有者 {owner}，用户组 {group}，{mode}）。"};
inline constexpr TextPair kAskAdministrator{
    "Ask the administrator to give this user read and write access to the device, for example with a "
    "udev rule that gives it the group dialout.",
    "请管理员给该用户开放此设备的读写权限，例如用 udev 规则把设备的用户组设为 dialout。"};
// {holders} sits right after "holds it" with no space. kHolders brings its own leading space and
// brackets, so with no holder the sentence ends "holds it." and with one it ends "holds it
// (name)."
inline constexpr TextPair kBusy{"The port {device} is busy: another program holds it{holders}.",
                                "端口 {device} 正忙：另一个程序正占用它{holders}。"};
inline constexpr TextPair kHolders{" ({holders})", "（{holders}）"};
inline constexpr TextPair kCloseOther{
    "Close the other program (another Corvane or Trimtab, a terminal program, a modem manager), then "
    "try again.",
    "请关闭该程序（另一个 Corvane 或 Trimtab、终端程序、调制解调器管理程序）后重试。"};
inline constexpr TextPair kNotASerialPort{"{device} is not a serial port.", "{device} 不是串口。"};
inline constexpr TextPair kChooseCablePort{"Choose the port of the programming cable.",
                                           "请选择编程线所接的端口。"};
// Used only for PortOpenCause::Other, and only when the system gave a text.
inline constexpr TextPair kSystemSays{"The system reports: {text}", "系统报告：{text}"};

inline constexpr TextPair kSilent{"Nothing came back.", "没有收到任何数据。"};
inline constexpr TextPair kSilentFix{
    "Check that the cable is plugged into the radio, that the radio is switched on and that the right "
    "port is chosen.",
    "请检查编程线是否插在对讲机上、对讲机是否已开机、所选端口是否正确。"};
inline constexpr TextPair kGarbled{"Bytes came back, but not a valid reply: {bytes}.",
                                   "收到了数据，但不是有效的应答：{bytes}。"};
inline constexpr TextPair kGarbledFix{
    "Another radio model, a damaged cable or a wrong adapter setting can cause this.",
    "可能是其他型号的对讲机、编程线损坏或适配器设置错误。"};
inline constexpr TextPair kStopped{"The radio answered, then stopped answering.", "对讲机应答后中断了。"};
inline constexpr TextPair kStoppedFix{"Check that the plug sits firmly in the radio and that the battery is charged.",
                                      "请检查插头是否插紧、电池电量是否充足。"};
inline constexpr TextPair kPortLost{"The port was lost: the adapter was unplugged.", "端口已断开：适配器被拔出。"};
inline constexpr TextPair kPortLostFix{"Plug it in again before you retry.", "请重新插上后再重试。"};

} // namespace texts

using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Replaces every occurrence of each "{name}" key, one pair after another. The search resumes after
// the inserted value, so a value that contains its own key is not expanded again and the loop
// ends. Example: "{device}" with "/dev/ttyUSB0" turns "There is no device {device}." into "There
// is no device /dev/ttyUSB0.". Keys inserted by an earlier value are still replaced by later
// pairs.
std::string fill(std::string_view text, Values values)
{
    std::string out(text);
    for (const auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size())) {
            out.replace(at, key.size(), value);
        }
    }
    return out;
}

std::string fill(const TextPair& pair, Language language, Values values = {})
{
    return fill(model::pick(pair, language), values);
}

// Items are separated by ", " with nothing before the first: {"a", "b"} gives "a, b". An empty
// list gives an empty string, which is why the Busy case checks for holders before calling this.
std::string joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

// Each nonempty line is appended after CR LF. A cause with no remedy, such as Other, therefore
// adds at most the system's text below the first line.
std::string withLines(std::string_view first, const std::string& finding, const std::string& fix)
{
    std::string out(first);
    for (const std::string* line : {&finding, &fix}) {
        if (!line->empty()) {
            out += "\r\n" + *line;
        }
    }
    return out;
}

} // namespace

// Every stray byte is counted, but only the first kStraySampleLength (16) since the last frame are
// kept. Example: three calls of 10 bytes give strayBytes 30 and a full 16-byte sample. hexBytes
// then shows that sample with a trailing ellipsis.
void LineActivity::heardStray(std::span<const std::uint8_t> bytes)
{
    strayBytes += bytes.size();
    for (std::uint8_t b : bytes) {
        if (straySample.size() >= kStraySampleLength) {
            break;
        }
        straySample.push_back(b);
    }
}

// A recognised frame discards the stray bytes heard before it, so only noise after the last good
// frame can make the attempt Garbled. anyFrame stays set for the rest of the attempt.
void LineActivity::heardFrame()
{
    strayBytes = 0;
    straySample.clear();
    anyFrame = true;
}

// A lost port outranks everything, then stray bytes, then whether any frame came. So noise after a
// valid reply reports Garbled rather than StoppedAnswering, and an attempt with neither frames nor
// bytes is Silent.
NoAnswerKind noAnswerKind(const LineActivity& activity)
{
    if (activity.portLost) {
        return NoAnswerKind::PortLost;
    }
    if (activity.strayBytes > 0) {
        return NoAnswerKind::Garbled;
    }
    return activity.anyFrame ? NoAnswerKind::StoppedAnswering : NoAnswerKind::Silent;
}

// Writes two uppercase hex digits per byte, separated by single spaces; empty input gives an empty
// string. The ellipsis marks that totalCount exceeds the bytes shown: 9 of 9 bytes give none, 16
// shown of 30 get one.
std::string hexBytes(std::span<const std::uint8_t> bytes, std::size_t totalCount)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    if (totalCount > bytes.size()) {
        out += " …";
    }
    return out;
}

std::string portOpenFinding(const PortOpenFailure& failure, Language language)
{
    const DeviceFacts& d = failure.device;
    const std::string mode = modeText(d.isCharacterDevice, d.mode);
    switch (failure.cause) {
    case PortOpenCause::NoPortChosen:
        return fill(texts::kNoPortChosen, language);
    case PortOpenCause::NoSuchDevice:
        return fill(texts::kNoSuchDevice, language, {{"device", d.path}});
    case PortOpenCause::DeviceGone:
        return fill(texts::kDeviceGone, language, {{"device", d.path}});
    case PortOpenCause::PermissionDenied:
        // The pending-login case is tested before the group case. A user already in the group is
        // thus told to log in again rather than to join it. portOpenFix tests in the same order,
        // so the finding and the remedy agree.
        if (groupJoinPending(d)) {
            return fill(texts::kPermissionPending, language, {{"device", d.path}, {"group", d.group}, {"user", d.userName}});
        }
        if (groupWouldGrantAccess(d)) {
            return fill(texts::kPermissionGroup, language, {{"device", d.path}, {"group", d.group}, {"user", d.userName}});
        }
        // Neither group explanation applies, so the text shows the owner, the group and the
        // modeText rendering of the device's mode.
        return fill(texts::kPermissionOther, language,
                    {{"device", d.path}, {"group", d.group}, {"user", d.userName}, {"owner", d.owner}, {"mode", mode}});
    case PortOpenCause::Busy: {
        const std::string holders =
            d.holders.empty() ? std::string() : fill(texts::kHolders, language, {{"holders", joined(d.holders)}});
        return fill(texts::kBusy, language, {{"device", d.path}, {"holders", holders}});
    }
    case PortOpenCause::NotASerialPort:
        return fill(texts::kNotASerialPort, language, {{"device", d.path}});
    // Other has no text of its own: the finding is the system's report, or empty when there is
    // none.
    case PortOpenCause::Other:
        break;
    }
    return failure.systemText.empty() ? std::string() : fill(texts::kSystemSays, language, {{"text", failure.systemText}});
}

// Follows portOpenFinding case by case, with the same order of permission tests. Other returns an
// empty remedy, which withLines leaves out.
std::string portOpenFix(const PortOpenFailure& failure, Language language)
{
    switch (failure.cause) {
    case PortOpenCause::NoPortChosen:
        return fill(texts::kChoosePort, language);
    case PortOpenCause::NoSuchDevice:
        return fill(texts::kPlugIn, language);
    case PortOpenCause::DeviceGone:
        return fill(texts::kPlugInAgain, language);
    case PortOpenCause::PermissionDenied:
        if (groupJoinPending(failure.device)) {
            return fill(texts::kLogInAgain, language);
        }
        if (groupWouldGrantAccess(failure.device)) {
            return fill(texts::kJoinGroup, language, {{"group", failure.device.group}});
        }
        return fill(texts::kAskAdministrator, language);
    case PortOpenCause::Busy:
        return fill(texts::kCloseOther, language);
    case PortOpenCause::NotASerialPort:
        return fill(texts::kChooseCablePort, language);
    case PortOpenCause::Other:
        break;
    }
    return {};
}

std::string cannotOpenPortMessage(const PortOpenFailure& failure, Language language)
{
    return withLines(model::pick(model::texts::kCannotOpenPort, language), portOpenFinding(failure, language),
                     portOpenFix(failure, language));
}

std::string noAnswerFinding(const LineActivity& activity, Language language)
{
    switch (noAnswerKind(activity)) {
    case NoAnswerKind::Silent:
        return fill(texts::kSilent, language);
    case NoAnswerKind::Garbled:
        // Only the Garbled finding needs the sample; the total count decides whether the ellipsis
        // is added.
        return fill(texts::kGarbled, language, {{"bytes", hexBytes(activity.straySample, activity.strayBytes)}});
    case NoAnswerKind::StoppedAnswering:
        return fill(texts::kStopped, language);
    case NoAnswerKind::PortLost:
        return fill(texts::kPortLost, language);
    }
    return {};
}

// Takes only the kind, because the remedy depends on the classification alone. The trailing return
// is reached only for a value outside the enum.
std::string noAnswerFix(NoAnswerKind kind, Language language)
{
    switch (kind) {
    case NoAnswerKind::Silent:
        return fill(texts::kSilentFix, language);
    case NoAnswerKind::Garbled:
        return fill(texts::kGarbledFix, language);
    case NoAnswerKind::StoppedAnswering:
        return fill(texts::kStoppedFix, language);
    case NoAnswerKind::PortLost:
        return fill(texts::kPortLostFix, language);
    }
    return {};
}

// The activity is classified twice, once inside noAnswerFinding and once for the remedy. Both use
// the same record, so the finding and the remedy always belong to the same kind.
std::string retryQuestionText(const LineActivity& activity, Language language)
{
    return withLines(model::pick(model::texts::kRetry, language), noAnswerFinding(activity, language),
                     noAnswerFix(noAnswerKind(activity), language));
}

} // namespace corvane::link
