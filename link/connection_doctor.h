#pragma once
// The connection test: why the radio cannot be reached, checked in order and reported one line
// per check, each with a verdict and, where it fails, the fix.
//   Device  the device file exists (and is a serial device);
//   Access  this user may read and write it (and why not: the group, a login older than it);
//   Open    it opens at 9600 8N1 (and why not: busy, gone ...);
//   Answer  a greeting gets an answer, and what it was: the identity (model, band, firmware,
//           killed and stunned bits), or what came back instead (nothing, or stray bytes).
// A failed check leaves the later ones unchecked. The radio is greeted as a read greets it, three
// times 1500 ms apart; after its identity the end frame takes it out of programming mode again.
// The test changes nothing in the radio and nothing of the program's state; the port is closed
// when it ends. It runs on the given clock and port events and never blocks, like the operations.

#include "link/clock.h"
#include "link/connection_hints.h"
#include "link/frames.h"
#include "link/port_diagnosis.h"
#include "link/protocol.h"
#include "link/serial_port.h"
#include "model/model_state.h"
#include "model/prompts.h"
#include "model/text_pair.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::link {

enum class DoctorCheck { Device, Access, Open, Answer };
inline constexpr std::array kDoctorChecks{DoctorCheck::Device, DoctorCheck::Access, DoctorCheck::Open,
                                          DoctorCheck::Answer};

enum class Verdict {
    Pending, // not reached yet
    Running,
    Passed,
    Note,    // passed, with something to know (another model answered, the radio is killed ...)
    Failed,
    NotRun,  // an earlier check failed
};

struct DoctorResult
{
    std::string portId;
    std::array<Verdict, kDoctorChecks.size()> verdicts{Verdict::Pending, Verdict::Pending, Verdict::Pending,
                                                       Verdict::Pending};
    DeviceFacts device;                    // from the Device check on
    std::optional<PortOpenFailure> failure; // why Device, Access or Open failed
    std::optional<IdentityValues> identity; // the Answer check's identity reply
    LineActivity activity;                  // what came back when Answer failed
    bool finished = false;

    Verdict verdict(DoctorCheck check) const { return verdicts[static_cast<std::size_t>(check)]; }
    // The radio answered with its identity (exit code 0 of the command).
    bool radioAnswered() const;
};

class ConnectionDoctor : private LinkListener
{
public:
    ConnectionDoctor(SerialPort& port, Clock& clock, const DeviceInspector& inspector);
    ~ConnectionDoctor() override;
    ConnectionDoctor(const ConnectionDoctor&) = delete;
    ConnectionDoctor& operator=(const ConnectionDoctor&) = delete;

    // Runs the checks for `portId` (a running test is stopped first). `onChange` runs after each
    // change of a verdict, and once more when the test has finished (result().finished).
    void start(const std::string& portId, std::function<void()> onChange = {});
    // Ends a running test at once: timers stopped, port closed; the result stays as it was.
    void stop();
    bool isRunning() const { return m_stage != Stage::Idle; }
    const DoctorResult& result() const { return m_result; }

private:
    enum class Stage { Idle, Greeting, Identify, Closing };

    void frameReceived(FrameKind kind, const Frame& frame) override;
    void replyTimeout() override;

    void set(DoctorCheck check, Verdict verdict);
    void failAt(DoctorCheck check);
    void answerFailed();
    void end();
    void changed();

    // Nothing of the test is shown as a message: the result says it all.
    class Silence : public model::Prompts
    {
    public:
        model::MessageAnswer showMessage(const std::string&, model::MessageButtons, model::MessageIcon,
                                         const std::string&) override
        {
            return model::MessageAnswer::Cancel;
        }
    };

    const DeviceInspector& m_inspector;
    model::RadioImage m_image{}; // the session's image; the test reads and writes no block
    Silence m_silence;
    LinkSession m_session;
    Stage m_stage = Stage::Idle;
    int m_greetings = 0;
    DoctorResult m_result;
    std::function<void()> m_onChange;
};

// One line of the report, in the chosen language.
struct DoctorLine
{
    DoctorCheck check;
    Verdict verdict;
    std::string name;    // "Device"
    std::string label;   // "OK", "FAIL" ...
    std::string finding; // what was found
    std::string fix;     // how to put it right; empty when nothing needs doing
};

std::string doctorCheckName(DoctorCheck check, model::Language language);
std::string verdictLabel(Verdict verdict, model::Language language);
// "ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300".
std::string identityText(const IdentityValues& identity, model::Language language);
std::vector<DoctorLine> doctorReport(const DoctorResult& result, model::Language language);
// The port line above the report: "Port: /dev/ttyUSB0".
std::string doctorPortLine(const DoctorResult& result, model::Language language);

} // namespace corvane::link
