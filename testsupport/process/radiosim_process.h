#pragma once
// radiosim in a process of its own, serving the virtual radio on a pseudo-terminal: the real
// serial path for the tests of the serial-port adapter, Trimtab and corvane-cli. Every wait is
// bounded; nothing sleeps.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace corvane::testing {

class Radiosim
{
public:
    // How fast the radio answers: at once (for tests of what is said), or with the paces of a
    // radio (for tests of the link's own timing).
    enum class Pace { Instant, Radio };
    // Its stderr (the frame log with --verbose): passed on to the test's own, or kept for the test.
    enum class Log { Forwarded, Kept };

    // Starts radiosim with the options and waits (bounded) for the first line, the
    // pseudo-terminal's path; `path` stays empty when none came.
    explicit Radiosim(QStringList arguments, Pace pace = Pace::Instant, Log log = Log::Forwarded);
    ~Radiosim();
    Radiosim(const Radiosim&) = delete;
    Radiosim& operator=(const Radiosim&) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    // What the radio wrote on stderr since the last call, as far as it is there already (Kept).
    QString takeLog();
    // Stops the radio (its memory file is complete then) and returns what it wrote on stderr
    // besides what takeLog() took (Kept).
    QString stop();

    QString path; // the pseudo-terminal, "/dev/pts/N"

private:
    QProcess m_process;
    QString m_log;
    // A terminal of the test's own on the radio's pseudo-terminal, open until the end: once
    // radiosim has gone (a pulled cable) the number stays taken, so its name names nothing
    // instead of a new terminal another program (a test running beside this one) is given.
    int m_numberKeeper = -1;
};

// The radiosim program of this build.
QString radiosimProgram();

} // namespace corvane::testing
