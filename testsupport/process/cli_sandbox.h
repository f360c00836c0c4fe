#pragma once
// corvane-cli (or any program) run as a script runs it, in its own process with user folders of
// its own: XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder, English messages (LANG
// C.UTF-8, no LC_ALL), no CORVANE_CONFIG_DIR of the caller's. The result is the exit code,
// stdout and stderr. Every wait is bounded; nothing sleeps.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace corvane::testing {

struct ProcessResult
{
    int exitCode = -1; // -1: crashed, or did not finish in time (err says so)
    QString out;
    QString err;
    qint64 elapsedMs = 0;
};

class CliSandbox
{
public:
    CliSandbox();
    ~CliSandbox();
    CliSandbox(const CliSandbox&) = delete;
    CliSandbox& operator=(const CliSandbox&) = delete;

    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return m_folder.filePath(name); }
    // The environment every run gets; a test may change it before running.
    QProcessEnvironment& environment() { return m_environment; }

    // corvane-cli with the arguments, then `fixedArguments`.
    ProcessResult run(const QStringList& arguments) const;
    // Any program with exactly these arguments, in the same environment.
    ProcessResult runProgram(const QString& program, const QStringList& arguments) const;

    QStringList fixedArguments; // given to every run of corvane-cli ("--lang", "en")

private:
    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
};

// The corvane-cli program of this build.
QString corvaneCliProgram();

} // namespace corvane::testing
