/*
 * Runs radiosim as a child process and hands its pseudo-terminal's path to the test. The
 * constructor starts it, then reads the first line within a single deadline and holds that
 * terminal open. takeLog() drains the stderr already written, and stop() ends the process and
 * returns the rest. The destructor stops the radio before it closes the held terminal.
 */
#include "testsupport/process/radiosim_process.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::testing {

namespace {

constexpr int kStartMs = 5000;

} // namespace

QString radiosimProgram()
{
    return QStringLiteral(CORVANE_RADIOSIM_PATH);
}

Radiosim::Radiosim(QStringList arguments, Pace pace, Log log)
{
    // Appended after the caller's options.
    if (pace == Pace::Instant) {
        arguments << QStringLiteral("--turnaround") << QStringLiteral("0") << QStringLiteral("--per-byte")
                  << QStringLiteral("0");
    }
    m_process.setProgram(radiosimProgram());
    m_process.setArguments(arguments);
    // Otherwise stderr stays readable through QProcess, for takeLog() and stop().
    if (log == Log::Forwarded) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    m_process.start();
    // On a failed start `path` stays empty and nothing is held open.
    if (!m_process.waitForStarted(kStartMs)) {
        return;
    }
    // One deadline spans all the waits: a first chunk that arrives after 2 s leaves 3 s for the
    // rest of the line.
    QDeadlineTimer deadline(kStartMs);
    while (!m_process.canReadLine() && !deadline.hasExpired()) {
        m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    // readLine() gives nothing when no line came, so `path` stays empty; trimming drops the
    // newline.
    path = QString::fromUtf8(m_process.readLine()).trimmed();
    if (path.startsWith(QStringLiteral("/dev/"))) {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK keeps the open from waiting; a failed open leaves -1, so nothing is closed
        // later.
        m_numberKeeper = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
}

Radiosim::~Radiosim()
{
    // The radio is stopped first, so the number is still held while it goes.
    stop();
    if (m_numberKeeper >= 0) {
        ::close(m_numberKeeper);
    }
}

QString Radiosim::takeLog()
{
    // The radio logs a frame before it answers it, so the whole log of a finished exchange is
    // waiting in the pipe already.
    QByteArray bytes = m_process.readAllStandardError();
    // waitForReadyRead() watches the current read channel, so it is switched to stderr for the
    // loop and restored afterwards; a timeout of 0 ends the loop as soon as nothing more is
    // waiting.
    const QProcess::ProcessChannel channel = m_process.readChannel();
    m_process.setReadChannel(QProcess::StandardError);
    while (m_process.waitForReadyRead(0)) {
        bytes += m_process.readAllStandardError();
    }
    m_process.setReadChannel(channel);
    return QString::fromUtf8(bytes);
}

QString Radiosim::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // terminate() first; kill() only when the process has not ended within kStartMs.
        m_process.terminate();
        if (!m_process.waitForFinished(kStartMs)) {
            m_process.kill();
            m_process.waitForFinished(kStartMs);
        }
    }
    // Not cleared between calls, so a second stop() returns the same text again.
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}

} // namespace corvane::testing
