/*
 * Runs corvane-cli, or any other program, as a child process in an environment built once per
 * sandbox. The constructor copies the system's environment and points the user folders into the
 * sandbox's temporary folder. A test may edit that environment before any run. run() puts the
 * test's arguments before fixedArguments and hands over to runProgram(), which bounds every wait,
 * kills a program that overruns and collects its exit code, output and time.
 */
#include "testsupport/process/cli_sandbox.h"

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <system_error>

namespace corvane::testing {

namespace {

constexpr int kStartMs = 5000;
constexpr int kRunMs = 60000;

} // namespace

QString corvaneCliProgram()
{
    return QStringLiteral(CORVANE_CLI_PATH);
}

CliSandbox::CliSandbox() : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // LC_ALL overrides LANG, so it has to go for the C.UTF-8 messages to take effect.
    m_environment.remove(QStringLiteral("LC_ALL"));
    m_environment.remove(QStringLiteral("CORVANE_CONFIG_DIR"));
}

CliSandbox::~CliSandbox()
{
    // Qt does not see names that are not UTF-8, so QTemporaryDir could not remove them.
    std::error_code ignored;
    // The error_code form of remove_all never throws, so a folder that cannot be removed does not
    // throw from the destructor.
    std::filesystem::remove_all(m_folder.path().toStdString(), ignored);
}

ProcessResult CliSandbox::run(const QStringList& arguments) const
{
    // The test's own arguments come first: run({"list"}) with fixedArguments {"--lang", "en"} runs
    // "list --lang en".
    return runProgram(corvaneCliProgram(), arguments + fixedArguments);
}

ProcessResult CliSandbox::runProgram(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProgram(program);
    process.setArguments(arguments);
    QElapsedTimer timer;
    timer.start();
    process.start();
    ProcessResult result;
    // The start may take up to kStartMs and the run up to kRunMs; on either timeout the process is
    // killed and waited for, so it has ended before the QProcess goes out of scope.
    if (!process.waitForStarted(kStartMs) || !process.waitForFinished(kRunMs)) {
        process.kill();
        process.waitForFinished(kStartMs);
        result.err = QStringLiteral("did not finish");
        return result;
    }
    result.elapsedMs = timer.elapsed();
    // A crash gives -1, the same value as a run that did not finish.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Read only once the program has ended, decoded as UTF-8 to match the LANG given above.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace corvane::testing
