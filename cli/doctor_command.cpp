/*
 * Runs the connection doctor on one port and prints its report while the checks are still running,
 * then turns the result into the command's exit code. runDoctor builds a clock, a programming
 * port, a device inspector and a ConnectionDoctor over them. It starts the doctor with a callback
 * that prints the port line once, then every newly decided report line in order. It spins the
 * event loop while the doctor runs and calls the callback once more at the end. doctorLineText
 * formats a single line, and doctorExitCode maps the result to Success, NoAnswer or PortNotOpened.
 */
#include "cli/doctor_command.h"

#include "cli/command_session.h"
#include "platform/device_inspector.h"
#include "platform/programming_port.h"
#include "platform/qt_clock.h"

#include <cstdio>

namespace corvane::cli {

namespace {

inline constexpr model::TextPair kFix{"    Fix: ", "    解决办法："};
inline constexpr model::TextPair kNameSeparator{": ", "："};

void print(const CliEnvironment& environment, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), environment.out);
    // Flushing after every write makes each line appear as soon as it is decided, not only when
    // the program exits.
    std::fflush(environment.out);
}

bool decided(link::Verdict verdict)
{
    // Any verdict other than Pending or Running counts as decided, including Skipped-like
    // outcomes, so those lines print too.
    return verdict != link::Verdict::Pending && verdict != link::Verdict::Running;
}

} // namespace

std::string doctorLineText(const link::DoctorLine& line, model::Language language)
{
    std::string text = "[" + line.label + "] " + line.name + std::string(model::pick(kNameSeparator, language)) +
                       line.finding + "\n";
    if (!line.fix.empty()) {
        text += std::string(model::pick(kFix, language)) + line.fix + "\n";
    }
    return text;
}

ExitCode doctorExitCode(const link::DoctorResult& result)
{
    if (result.radioAnswered()) {
        return ExitCode::Success;
    }
    // When the radio did not answer, a failed Answer check means the port opened but stayed silent
    // (NoAnswer). Every other case, such as an earlier check failing so Answer never ran, becomes
    // PortNotOpened.
    return result.verdict(link::DoctorCheck::Answer) == link::Verdict::Failed ? ExitCode::NoAnswer
                                                                               : ExitCode::PortNotOpened;
}

ExitCode runDoctor(const std::string& portId, model::Language language, const CliEnvironment& environment)
{
    platform::QtClock clock;
    platform::ProgrammingPort port(clock, environment.virtualRadioMemory);
    const platform::SystemDeviceInspector inspector;
    link::ConnectionDoctor doctor(port, clock, inspector);

    // Each check's line goes out as soon as its verdict is in, in the checks' order.
    std::size_t printed = 0;
    bool portShown = false;
    auto printDecided = [&] {
        const link::DoctorResult& result = doctor.result();
        // The port line goes out exactly once: as soon as the Device check has left Pending, or at
        // the finish if it never did.
        if (!portShown && (result.finished || result.verdict(link::DoctorCheck::Device) != link::Verdict::Pending)) {
            print(environment, link::doctorPortLine(result, language) + "\n");
            portShown = true;
        }
        const auto lines = link::doctorReport(result, language);
        // `printed` is a cursor into the report. The loop stops at the first undecided line, so a
        // later check decided early waits until every line before it is out.
        while (printed < lines.size() && decided(lines[printed].verdict)) {
            print(environment, doctorLineText(lines[printed], language));
            ++printed;
        }
    };
    doctor.start(portId, printDecided);
    runEventLoopWhile([&doctor] { return doctor.isRunning(); });
    // This final call prints whatever was decided after the last callback, including the port line
    // if it never showed.
    printDecided();
    return doctorExitCode(doctor.result());
}

} // namespace corvane::cli
