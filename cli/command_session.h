#pragma once
// What every command of corvane-cli works with: the application state as Corvane sets it at
// start, the version table and the prompts without a keyboard (CommandSession); the radio link
// of one operation on the event loop's clock (RadioLink); and the event loop that runs until an
// operation has ended. The commands of every file (cli_commands, exchange_commands,
// print_command, setup_commands, doctor_command) build on these, so a radio or a data file is
// reached the same way by all of them.

#include "app/core/app_state.h"
#include "cli/cli_commands.h"
#include "cli/cli_prompts.h"
#include "cli/exit_codes.h"
#include "link/operations.h"
#include "link/protocol.h"
#include "model/version_table.h"
#include "platform/programming_port.h"
#include "platform/qt_clock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvane::cli {

// The tool never hands over to another program version: the version question is answered No,
// and should a hand-over still be asked for, there is no program to start.
class NoHandOver : public model::ProgramLauncher
{
public:
    bool isProgram(const std::filesystem::path&) const override { return false; }
    bool startProgram(const std::filesystem::path&) override { return false; }
    void endThisProgram() override {}
};

// One document as Corvane holds it at start, with what opening a data file and answering the
// version question need. `retries` is how often the retry question is answered Retry.
struct CommandSession
{
    CommandSession(const CliEnvironment& environment, model::Language language, int retries);

    model::Language language() const { return state.language.language; }
    model::HandOverContext handOverContext();
    // The data file opened as Corvane's File Open does; false when it was refused (the message
    // is out).
    bool openDataFile(const std::filesystem::path& path);
    // A line of the tool's own on stderr, `value` in place of its "{}".
    void say(const model::TextPair& text, std::string_view value = {});
    // Data on stdout.
    void print(std::string_view data) const;

    const CliEnvironment& env;
    app::AppState state;
    model::VersionTable versions;
    CliPrompts prompts;
    NoHandOver launcher;
};

// The link of one radio command: the port (a real one or the virtual radio), the session and the
// step machine over the command session's state, on the event loop's clock.
class RadioLink : private link::OperationShell
{
public:
    RadioLink(CommandSession& session, std::string portId);

    link::RadioOperations& operations() { return m_operations; }

    // Starts the operation with `start` and runs the event loop until it has ended; its exit code.
    // A start that is refused is a failure: nothing else runs in this process.
    ExitCode run(const std::function<bool(link::RadioOperations&)>& start);

private:
    // link::OperationShell
    std::string portId() override { return m_portId; }
    model::HandOverContext handOverContext() override { return m_session.handOverContext(); }

    CommandSession& m_session;
    std::string m_portId;
    platform::QtClock m_clock;
    platform::ProgrammingPort m_port;
    link::LinkSession m_linkSession;
    link::RadioOperations m_operations;
};

// Runs the Qt event loop while `busy()` holds. It is asked each time the loop has nothing left to
// do, so an operation has ended once no timer of it runs and no step awaits a frame.
void runEventLoopWhile(const std::function<bool()>& busy);

} // namespace corvane::cli
