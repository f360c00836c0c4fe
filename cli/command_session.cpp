/*
 * Builds the state that every command shares and runs one radio operation to its end.
 * CommandSession sets the application state as the GUI does at start, applies test mode and loads
 * the version table. Its prompts take state.language by reference, which only works because state
 * is declared, and so built, before prompts. RadioLink puts a port, a link session and the step
 * machine on top of that state on a Qt clock. run() starts an operation, spins the event loop
 * until it is no longer busy and maps its result to an exit code.
 */
#include "cli/command_session.h"

#include "app/core/startup_settings.h"
#include "cli/cli_texts.h"
#include "model/document_files.h"
#include "model/numbered_message.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <cstdio>

namespace corvane::cli {

CommandSession::CommandSession(const CliEnvironment& environment, model::Language language, int retries)
    : env(environment), prompts(state.language, environment.err, environment.errIsTerminal, retries)
{
    // The language is set only after the prompts exist; because the prompts read it on each
    // message, they still follow it.
    app::initialiseStartupValues(state, language == model::Language::Chinese);
    state.model.testModeOn = environment.testModeOn;
    versions = model::loadVersionTable(model::versionTableFile(env.resourceFolder));
}

model::HandOverContext CommandSession::handOverContext()
{
    return model::HandOverContext{
        prompts,
        language(),
        versions,
        [this](int number) {
            // Numbered messages come from the language folder, using the file of the current
            // language.
            return model::numberedMessage(env.resourceFolder / "language", state.language.languageFile,
                                          number);
        },
        launcher,
        env.thisProgramFile,
        {},
        {},
    };
}

bool CommandSession::openDataFile(const std::filesystem::path& path)
{
    model::HandOverContext context = handOverContext();
    // Any result other than Opened counts as refused; the message has already gone out through the
    // prompts.
    return model::openDocumentFile(state.model, path, context) == model::OpenResult::Opened;
}

void CommandSession::say(const model::TextPair& text, std::string_view value)
{
    prompts.say(texts::withValue(model::pick(text, language()), value));
}

void CommandSession::print(std::string_view data) const
{
    std::fwrite(data.data(), 1, data.size(), env.out);
}

// Members are built in declaration order, clock first, so the port, the link session and the
// operations all find the clock ready.
RadioLink::RadioLink(CommandSession& session, std::string portId)
    : m_session(session), m_portId(std::move(portId)), m_port(m_clock, session.env.virtualRadioMemory),
      m_linkSession(m_port, m_clock, session.state.model.radioImage, session.prompts),
      m_operations(session.state.model, session.state.language, session.state.link, m_linkSession, m_clock,
                   session.prompts, *this)
{
}

ExitCode RadioLink::run(const std::function<bool(link::RadioOperations&)>& start)
{
    // A refused start runs no event loop: the refusal has already been reported and the exit code
    // is Failure.
    if (!start(m_operations)) {
        return ExitCode::Failure;
    }
    runEventLoopWhile([this] { return m_operations.isBusy(); });
    // The exit code comes from both the last result and the last failure, so a failed run can say
    // more than just "failure".
    return exitCodeFor(m_operations.lastResult(), m_operations.lastFailure());
}

void runEventLoopWhile(const std::function<bool()>& busy)
{
    // An operation that ended while starting needs no loop at all.
    if (!busy()) {
        return;
    }
    QEventLoop loop;
    // aboutToBlock is emitted whenever the dispatcher is about to wait for events, so busy() is
    // checked each time the queue runs empty.
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                                 if (!busy()) {
                                                     loop.quit();
                                                 }
                                             });
    loop.exec();
    // Disconnected so the lambda, which holds references to this frame's loop and busy, cannot run
    // after return.
    QObject::disconnect(connection);
}

} // namespace corvane::cli
