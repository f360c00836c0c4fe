/*
 * Runs a connection check on a serial port and reports it as a list of verdicts with findings and
 * fixes. start() runs the Device, Access and Open checks at once, then greets the radio. The
 * session's listener callbacks, frameReceived and replyTimeout, carry the Answer check through the
 * stages Greeting, Identify and Closing until end(). Every verdict change and the finish call the
 * onChange callback given to start(). doctorReport reads the finished or partial DoctorResult and
 * builds one line per check in the chosen language.
 */
#include "link/connection_doctor.h"

#include "link/operations.h"
#include "link/port_list.h"
#include "model/model_band.h"

#include <initializer_list>
#include <utility>

namespace corvane::link {

namespace {

using model::Language;
using model::TextPair;

namespace texts {

inline constexpr TextPair kDevice{"Device", "设备"};
inline constexpr TextPair kAccess{"Access", "权限"};
inline constexpr TextPair kOpen{"Open at 9600 8N1", "以 9600 8N1 打开"};
inline constexpr TextPair kAnswer{"Radio answer", "对讲机应答"};

inline constexpr TextPair kPending{"waiting", "等待"};
inline constexpr TextPair kRunning{"checking", "检测中"};
inline constexpr TextPair kPassed{"OK", "通过"};
inline constexpr TextPair kNote{"NOTE", "注意"};
inline constexpr TextPair kFailed{"FAIL", "失败"};
inline constexpr TextPair kNotRun{"SKIPPED", "跳过"};

inline constexpr TextPair kPortLine{"Port: {port}", "端口：{port}"};
inline constexpr TextPair kDeviceThere{"{device} is there ({mode}, owner {owner}, group {group}).",
                                       "{device} 存在（{mode}，所有者 {owner}，用户组 {group}）。"};
inline constexpr TextPair kVirtualDevice{"The built-in virtual radio: no device file.",
                                         "内置的虚拟对讲机：没有设备文件。"};
inline constexpr TextPair kMayReadWrite{"The user {user} may read and write it.", "用户 {user} 可以读写它。"};
inline constexpr TextPair kVirtualAccess{"Nothing to check for the virtual radio.", "虚拟对讲机无需检测。"};
inline constexpr TextPair kOpened{"It opened at 9600 baud, 8 data bits, no parity, 1 stop bit.",
                                  "已按 9600 波特、8 位数据、无校验、1 位停止位打开。"};
inline constexpr TextPair kGreeting{"Greeting the radio (up to 3 times, 1.5 s apart)...",
                                    "正在呼叫对讲机（最多 3 次，每次间隔 1.5 秒）……"};
inline constexpr TextPair kChecking{"Checking...", "正在检测……"};
inline constexpr TextPair kNotChecked{"Not checked: an earlier check failed.", "未检测：前面的检测未通过。"};

inline constexpr TextPair kModelWithCode{"{name} ({code})", "{name}（{code}）"};
inline constexpr TextPair kIdentity{"{model}, {band}, firmware {firmware}", "{model}，{band}，固件 {firmware}"};
inline constexpr TextPair kAnswered{"{identity}; not killed, not stunned.", "{identity}；未遥毙，未遥晕。"};
inline constexpr TextPair kAnsweredKilled{"{identity}; killed remotely.", "{identity}；已被遥毙。"};
inline constexpr TextPair kAnsweredStunned{"{identity}; stunned remotely.", "{identity}；已被遥晕。"};
inline constexpr TextPair kLockedFix{"Corvane does not write to a killed or stunned radio.",
                                     "Corvane 不能向被遥毙或遥晕的对讲机写入数据。"};
inline constexpr TextPair kOtherModel{"Another radio model: {identity}.", "其他型号的对讲机：{identity}。"};
inline constexpr TextPair kOtherModelFix{"Corvane programs the ZT740-16 (Z740E) only.",
                                         "Corvane 只能编程 ZT740-16（Z740E）。"};

} // namespace texts

using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Takes the text for the language, then replaces only the first "{name}" of each listed value;
// placeholders with no value stay as they are. Example: fill(texts::kPortLine, English, {{"port",
// "X"}}) gives "Port: X".
std::string fill(const TextPair& pair, Language language, Values values = {})
{
    std::string out(model::pick(pair, language));
    for (const auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        if (const auto at = out.find(key); at != std::string::npos) {
            out.replace(at, key.size(), value);
        }
    }
    return out;
}

// Both the own model code and the earlier generation's code count as this model, after
// normaliseModelCode.
bool isOwnModel(const IdentityValues& identity)
{
    const std::string code = model::normaliseModelCode(identity.modelCode);
    return code == model::kOwnModelCode || code == model::kEarlierModelCode;
}

// The check's enum value is used directly as its position in `verdicts`.
std::size_t index(DoctorCheck check)
{
    return static_cast<std::size_t>(check);
}

} // namespace

// A Note still counts as an answer: the radio replied, but it is another model, or it is killed or
// stunned.
bool DoctorResult::radioAnswered() const
{
    const Verdict answer = verdict(DoctorCheck::Answer);
    return identity.has_value() && (answer == Verdict::Passed || answer == Verdict::Note);
}

ConnectionDoctor::ConnectionDoctor(SerialPort& port, Clock& clock, const DeviceInspector& inspector)
    : m_inspector(inspector), m_session(port, clock, m_image, m_silence)
{
    // With this object as listener, the session calls frameReceived and replyTimeout on it.
    m_session.setListener(this);
}

ConnectionDoctor::~ConnectionDoctor()
{
    // onChange is cleared first, so nothing during teardown reaches a callback whose owner may
    // already be gone; the listener is detached last, after stop() has closed the link.
    m_onChange = nullptr;
    stop();
    m_session.setListener(nullptr);
}

void ConnectionDoctor::changed()
{
    if (m_onChange) {
        m_onChange();
    }
}

// Writes one verdict and notifies at once; failAt and answerFailed write directly and notify once,
// through end().
void ConnectionDoctor::set(DoctorCheck check, Verdict verdict)
{
    m_result.verdicts[index(check)] = verdict;
    changed();
}

void ConnectionDoctor::start(const std::string& portId, std::function<void()> onChange)
{
    // An earlier run is stopped and its result cleared, so calling start again restarts the check
    // from the beginning.
    stop();
    m_result = {};
    m_result.portId = portId;
    m_onChange = std::move(onChange);

    // An empty port id fails at Device with NoPortChosen; failAt marks Access, Open and Answer as
    // NotRun.
    if (portId.empty()) {
        m_result.failure = PortOpenFailure{PortOpenCause::NoPortChosen, {}, {}};
        failAt(DoctorCheck::Device);
        return;
    }
    // The virtual port has no device file, so Device and Access pass without asking the inspector.
    if (portId != kVirtualPortId) {
        m_result.device = m_inspector.inspect(portId);
        const DeviceFacts& device = m_result.device;
        // A missing path or a path that is not a character device fails Device; the cause comes
        // from causeOfOpenFailure with the inspected facts.
        if (!device.exists || !device.isCharacterDevice) {
            m_result.failure = PortOpenFailure{causeOfOpenFailure(OpenErrorKind::Unknown, device), device, {}};
            failAt(DoctorCheck::Device);
            return;
        }
        set(DoctorCheck::Device, Verdict::Passed);
        if (!device.mayReadWrite) {
            m_result.failure = PortOpenFailure{PortOpenCause::PermissionDenied, device, {}};
            failAt(DoctorCheck::Access);
            return;
        }
        set(DoctorCheck::Access, Verdict::Passed);
    } else {
        set(DoctorCheck::Device, Verdict::Passed);
        set(DoctorCheck::Access, Verdict::Passed);
    }

    if (auto failure = m_session.tryOpenLink(portId)) {
        // When the open failure carries no device path, the inspected facts are copied in, so the
        // report can still show what the inspector found.
        if (failure->device.path.empty()) {
            failure->device = m_result.device;
        }
        m_result.failure = std::move(failure);
        failAt(DoctorCheck::Open);
        return;
    }
    set(DoctorCheck::Open, Verdict::Passed);

    // Operation state and line activity are reset, so answerFailed records only what this run saw
    // on the line.
    m_session.operationState() = {};
    m_session.resetLineActivity();
    m_greetings = 0;
    // The stage is set before the Running notification, so a stop() called from the callback sees
    // a running check and closes the link; the test below then skips the greeting.
    m_stage = Stage::Greeting;
    set(DoctorCheck::Answer, Verdict::Running);
    if (m_stage == Stage::Greeting) { // the callback may have stopped the test
        m_session.sendGreeting();
    }
}

void ConnectionDoctor::stop()
{
    // A second stop(), or a stop() before any start(), does nothing. stop() neither notifies nor
    // marks the result finished; end() does both.
    if (m_stage == Stage::Idle) {
        return;
    }
    m_stage = Stage::Idle;
    m_session.stopReplyTimer();
    m_session.cursor().listening = false;
    m_session.closeLink();
}

void ConnectionDoctor::end()
{
    stop();
    m_result.finished = true;
    changed();
}

// Example: a failure at Access leaves Device as already set, marks Access Failed, and marks Open
// and Answer NotRun; end() then notifies once.
void ConnectionDoctor::failAt(DoctorCheck check)
{
    m_result.verdicts[index(check)] = Verdict::Failed;
    for (std::size_t later = index(check) + 1; later < m_result.verdicts.size(); ++later) {
        m_result.verdicts[later] = Verdict::NotRun;
    }
    end();
}

void ConnectionDoctor::answerFailed()
{
    // The line activity is copied before end() closes the link, and the report later picks the
    // no-answer finding and fix from it.
    m_result.activity = m_session.lineActivity();
    m_result.verdicts[index(DoctorCheck::Answer)] = Verdict::Failed;
    end();
}

void ConnectionDoctor::frameReceived(FrameKind kind, const Frame& frame)
{
    // Greeting plus Ack moves to Identify; Identify plus Identity stores the parsed identity;
    // Closing plus Ack finishes.
    if (m_stage == Stage::Greeting && kind == FrameKind::Ack) {
        m_stage = Stage::Identify;
        m_session.sendIdentityRequest();
    } else if (m_stage == Stage::Identify && kind == FrameKind::Identity) {
        const IdentityValues identity = parseIdentityReply(frame);
        m_result.identity = identity;
        m_stage = Stage::Closing;
        // Out of programming mode again before the verdict is shown.
        m_session.sendEndFrame();
        // Example: an own-model radio that reports killed gets Note, and so does any other model;
        // only an own model that is neither killed nor stunned gets Passed.
        const bool note = !isOwnModel(identity) || identity.killed || identity.stunned;
        set(DoctorCheck::Answer, note ? Verdict::Note : Verdict::Passed);
    } else if (m_stage == Stage::Closing && kind == FrameKind::Ack) {
        // The Answer verdict was already set when the identity arrived, so only the finish is left
        // here.
        end();
    } else if (m_stage != Stage::Idle) {
        // The reply timer has stopped: a frame out of turn ends the answer check.
        answerFailed();
    }
}

void ConnectionDoctor::replyTimeout()
{
    switch (m_stage) {
    case Stage::Idle:
        return;
    case Stage::Greeting:
        // start sent the first greeting. Each timeout counts one and resends while the count stays
        // below kGreetingsPerAttempt, so the greeting goes out kGreetingsPerAttempt times in all.
        // A lost port fails at once, and the short-circuit skips the increment.
        if (!m_session.lineActivity().portLost && ++m_greetings < kGreetingsPerAttempt) {
            m_session.sendGreeting();
        } else {
            answerFailed();
        }
        return;
    case Stage::Identify:
        answerFailed();
        return;
    case Stage::Closing:
        end(); // the end frame's acknowledgement is not needed
        return;
    }
}

// ---- the report ---------------------------------------------------------------------------------

std::string doctorCheckName(DoctorCheck check, Language language)
{
    // There is no default branch; a value outside the enum falls through to the empty string
    // below.
    switch (check) {
    case DoctorCheck::Device:
        return std::string(model::pick(texts::kDevice, language));
    case DoctorCheck::Access:
        return std::string(model::pick(texts::kAccess, language));
    case DoctorCheck::Open:
        return std::string(model::pick(texts::kOpen, language));
    case DoctorCheck::Answer:
        return std::string(model::pick(texts::kAnswer, language));
    }
    return {};
}

std::string verdictLabel(Verdict verdict, Language language)
{
    switch (verdict) {
    case Verdict::Pending:
        return std::string(model::pick(texts::kPending, language));
    case Verdict::Running:
        return std::string(model::pick(texts::kRunning, language));
    case Verdict::Passed:
        return std::string(model::pick(texts::kPassed, language));
    case Verdict::Note:
        return std::string(model::pick(texts::kNote, language));
    case Verdict::Failed:
        return std::string(model::pick(texts::kFailed, language));
    case Verdict::NotRun:
        return std::string(model::pick(texts::kNotRun, language));
    }
    return {};
}

std::string identityText(const IdentityValues& identity, Language language)
{
    // The earlier code is looked up as the own code, so both show the same model name. When the
    // name lookup returns the code itself, only the code is shown; otherwise the result reads
    // "name (code)".
    const std::string code = model::normaliseModelCode(identity.modelCode);
    // The earlier generation's code names this model too.
    const std::string name = model::modelNameForCode(code == model::kEarlierModelCode ? model::kOwnModelCode : code);
    const std::string shownModel = name == code ? code : fill(texts::kModelWithCode, language, {{"name", name}, {"code", code}});
    return fill(texts::kIdentity, language,
                {{"model", shownModel}, {"band", model::bandTextForCode(identity.bandCode)}, {"firmware", identity.firmwareVersion}});
}

std::string doctorPortLine(const DoctorResult& result, Language language)
{
    std::string port = result.portId;
    // The virtual port is shown by its localized name. A device path that differs from the port id
    // is appended: port "X" with path "Y" gives "Port: X (Y)". An empty path adds nothing.
    if (port == kVirtualPortId) {
        port = model::pick(kVirtualPortName, language);
    } else if (!result.device.path.empty() && result.device.path != port) {
        port += " (" + result.device.path + ")";
    }
    return fill(texts::kPortLine, language, {{"port", port}});
}

std::vector<DoctorLine> doctorReport(const DoctorResult& result, Language language)
{
    // The report can be built at any time, so Pending and Running lines come out for a check still
    // in progress.
    const bool virtualRadio = result.portId == kVirtualPortId;
    const DeviceFacts& device = result.device;
    std::vector<DoctorLine> lines;
    for (DoctorCheck check : kDoctorChecks) {
        DoctorLine line{check, result.verdict(check), doctorCheckName(check, language),
                        verdictLabel(result.verdict(check), language), {}, {}};
        switch (line.verdict) {
        case Verdict::Pending:
            break;
        case Verdict::Running:
            // A running Answer check shows the greeting text; any other running check shows
            // "Checking...".
            line.finding = fill(check == DoctorCheck::Answer ? texts::kGreeting : texts::kChecking, language);
            break;
        case Verdict::NotRun:
            line.finding = fill(texts::kNotChecked, language);
            break;
        case Verdict::Failed:
            // A failed Answer takes its finding and fix from the recorded line activity. Any other
            // failure takes them from the stored port-open failure, and without one the line has
            // no finding.
            if (check == DoctorCheck::Answer) {
                line.finding = noAnswerFinding(result.activity, language);
                line.fix = noAnswerFix(noAnswerKind(result.activity), language);
            } else if (result.failure) {
                line.finding = portOpenFinding(*result.failure, language);
                line.fix = portOpenFix(*result.failure, language);
            }
            break;
        case Verdict::Passed:
        case Verdict::Note:
            switch (check) {
            case DoctorCheck::Device:
                // The virtual radio gets fixed texts; a real device shows its path, a mode text
                // built from the character-device flag and mode, its owner and its group.
                line.finding = virtualRadio ? fill(texts::kVirtualDevice, language)
                                            : fill(texts::kDeviceThere, language,
                                                   {{"device", device.path},
                                                    {"mode", modeText(device.isCharacterDevice, device.mode)},
                                                    {"owner", device.owner},
                                                    {"group", device.group}});
                break;
            case DoctorCheck::Access:
                line.finding = virtualRadio ? fill(texts::kVirtualAccess, language)
                                            : fill(texts::kMayReadWrite, language, {{"user", device.userName}});
                break;
            case DoctorCheck::Open:
                line.finding = fill(texts::kOpened, language);
                break;
            case DoctorCheck::Answer:
                // Without a stored identity a passed Answer line has no finding. Another model is
                // reported before any kill or stun state, each with its fix; an own model that is
                // neither killed nor stunned gets no fix.
                if (result.identity) {
                    const IdentityValues& identity = *result.identity;
                    const std::string shown = identityText(identity, language);
                    if (!isOwnModel(identity)) {
                        line.finding = fill(texts::kOtherModel, language, {{"identity", shown}});
                        line.fix = fill(texts::kOtherModelFix, language);
                    } else if (identity.killed || identity.stunned) {
                        line.finding = fill(identity.killed ? texts::kAnsweredKilled : texts::kAnsweredStunned,
                                            language, {{"identity", shown}});
                        line.fix = fill(texts::kLockedFix, language);
                    } else {
                        line.finding = fill(texts::kAnswered, language, {{"identity", shown}});
                    }
                }
                break;
            }
            break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace corvane::link
