// radiosim: a virtual ZT740-16 on a pseudo-terminal. Prints the terminal's device path as the
// only line on stdout, then answers on it like a radio on a programming cable until it gets
// SIGINT or SIGTERM (or its cable is pulled by a fault). Diagnostics go to stderr.

#include "link/clock.h"
#include "model/number_text.h"
#include "simulator/radio_line.h"
#include "simulator/virtual_radio.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace corvane;

namespace {

// Written only by the signal handler and read by the main loop; a volatile sig_atomic_t is the
// type the C++ standard lets a signal handler write.
volatile std::sig_atomic_t g_stopRequested = 0;

// Handles SIGINT and SIGTERM by raising the flag only. The loop sees it on its next pass: poll
// returns EINTR, the loop continues, and the while condition then ends it.
void requestStop(int)
{
    g_stopRequested = 1;
}

// The defaults shown in parentheses match the member initialisers of RadioIdentity, RadioFaults
// and RadioTiming, which Options default-constructs.
constexpr std::string_view kUsage =
    "usage: radiosim [options]\n"
    "Serves a virtual ZT740-16 on a pseudo-terminal and prints its device path.\n"
    "  --model CODE            identity model code (Z740E)\n"
    "  --band N                band code 0, 1 or 2 (2)\n"
    "  --kept N                identity byte 7 (0)\n"
    "  --firmware TEXT         firmware version, 4 characters (Z300)\n"
    "  --killed, --stunned     status bits of the identity reply\n"
    "  --password TEXT         programming password at 0x1EC (up to 4 characters)\n"
    "  --memory FILE           radio memory: loaded when present, saved after every change\n"
    "  --silent                never answer\n"
    "  --babble                answer every frame with garbage bytes only\n"
    "  --unanswered-greetings N  ignore the first N greetings\n"
    "  --lose-reply K          no reply to frame K (frames counted from 1; repeatable)\n"
    "  --late-reply K          reply to frame K comes late (repeatable); --late-by MS (2000)\n"
    "  --garbage K             garbage bytes before the reply to frame K (repeatable)\n"
    "  --truncate K            reply to frame K loses its last byte (repeatable)\n"
    "  --nak K                 NAK instead of the reply to frame K (repeatable)\n"
    "  --corrupt K             reply to frame K has one byte changed (repeatable)\n"
    "  --pull-cable K          pull the cable at frame K: the terminal goes away\n"
    "  --unstored-block ADDR   acknowledge write frames for block ADDR (decimal, or 0x hex) but\n"
    "                          do not store them (repeatable)\n"
    "  --chunk N               deliver replies in pieces of N bytes\n"
    "  --turnaround MS, --per-byte MS   reply timing (5, 1)\n"
    "  --verbose               log every frame on stderr\n";

// Fields the command line does not touch keep their struct defaults. The two optionals stay empty
// unless --password or --memory is given.
struct Options
{
    sim::RadioIdentity identity;
    sim::RadioFaults faults;
    sim::RadioTiming timing;
    std::optional<std::string> password;
    std::optional<std::string> memoryFile;
    bool verbose = false;
};

// Prints "radiosim: " and the message on stderr and exits with status 2, so it never returns.
// Callers therefore use it without checking anything afterwards.
void fail(std::string_view message)
{
    std::fputs("radiosim: ", stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputs("\n", stderr);
    std::exit(2);
}

// A null pointer is passed on as an empty view. A failed parse or a negative value ends the
// process through fail.
std::int64_t numberArgument(std::string_view option, const char* text)
{
    const auto value = model::parseInteger(text != nullptr ? std::string_view(text) : std::string_view());
    if (!value || *value < 0) {
        fail(std::string(option) + " needs a whole number");
    }
    return *value;
}

// A memory address: decimal, or hexadecimal after "0x".
std::int64_t addressArgument(std::string_view option, const char* text)
{
    // The hex branch builds the value digit by digit: "0x1B0" gives 1, then 1*16+11=27, then
    // 27*16+0=432, which is 0x1B0. Any character that is not a hex digit ends the process, and so
    // does a bare "0x" (size 2).
    const std::string_view given = text != nullptr ? std::string_view(text) : std::string_view();
    if (given.starts_with("0x") || given.starts_with("0X")) {
        std::int64_t value = 0;
        for (const char c : given.substr(2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            // The bound is tested before the next digit is shifted in, so it applies to the value
            // accumulated so far.
            if (digit < 0 || value > 0xFFFF) {
                fail(std::string(option) + " needs an address");
            }
            value = value * 16 + digit;
        }
        if (given.size() == 2) {
            fail(std::string(option) + " needs an address");
        }
        return value;
    }
    // Text without the prefix goes through numberArgument, so decimal addresses get the same
    // non-negative check.
    return numberArgument(option, text);
}

// Walks argv once. value() consumes the following argument by advancing i, so options that take a
// value skip two entries. A single-valued option given twice keeps its last value, while
// repeatable frame options insert into sets, so duplicates collapse.
Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                fail(std::string(arg) + " needs a value");
            }
            return argv[++i];
        };
        auto number = [&] { return numberArgument(arg, value()); };
        // number() has already rejected negatives, so frame numbers are zero or more.
        auto frame = [&] { return static_cast<int>(number()); };
        if (arg == "--help" || arg == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            std::exit(0);
        } else if (arg == "--model") {
            options.identity.modelCode = value();
        } else if (arg == "--band") {
            // The cast keeps only the low 8 bits: 258 becomes 2.
            options.identity.bandCode = static_cast<std::uint8_t>(number());
        } else if (arg == "--kept") {
            options.identity.keptByte = static_cast<std::uint8_t>(number());
        } else if (arg == "--firmware") {
            options.identity.firmwareVersion = value();
        } else if (arg == "--killed") {
            options.identity.killed = true;
        } else if (arg == "--stunned") {
            options.identity.stunned = true;
        } else if (arg == "--password") {
            options.password = value();
        } else if (arg == "--memory") {
            options.memoryFile = value();
        } else if (arg == "--silent") {
            options.faults.silent = true;
        } else if (arg == "--babble") {
            options.faults.babble = true;
        } else if (arg == "--unanswered-greetings") {
            options.faults.unansweredGreetings = frame();
        } else if (arg == "--lose-reply") {
            options.faults.lostReplies.insert(frame());
        } else if (arg == "--late-reply") {
            options.faults.lateReplies.insert(frame());
        } else if (arg == "--late-by") {
            options.faults.lateBy = link::Milliseconds(number());
        } else if (arg == "--garbage") {
            options.faults.garbageBefore.insert(frame());
        } else if (arg == "--truncate") {
            options.faults.truncatedReplies.insert(frame());
        } else if (arg == "--nak") {
            options.faults.nakReplies.insert(frame());
        } else if (arg == "--corrupt") {
            options.faults.corruptedReplies.insert(frame());
        } else if (arg == "--unstored-block") {
            // Stored as int, the same form answer() builds as frame[1]*256+frame[2] before looking
            // it up.
            options.faults.unstoredBlocks.insert(static_cast<int>(addressArgument(arg, value())));
        } else if (arg == "--pull-cable") {
            options.faults.cablePulledAtFrame = frame();
        } else if (arg == "--chunk") {
            options.timing.deliveryChunk = static_cast<std::size_t>(number());
        } else if (arg == "--turnaround") {
            options.timing.turnaround = link::Milliseconds(number());
        } else if (arg == "--per-byte") {
            options.timing.perByte = link::Milliseconds(number());
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            fail("unknown option " + std::string(arg) + " (see --help)");
        }
    }
    return options;
}

// Puts the terminal in raw mode at 9600 baud. cfmakeraw turns off echo, canonical line editing and
// newline translation, so binary frames such as 0x0A or 0x02 pass through unaltered. If tcgetattr
// fails, nothing is changed, and the result of tcsetattr is not checked.
void makeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return;
    }
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    tcsetattr(fd, TCSANOW, &settings);
}

// Loops until every byte is written, retrying after EINTR. Any other error, or a zero-length
// write, returns false with the rest unsent. Because the master is O_NONBLOCK, a full buffer
// (EAGAIN) also ends it this way.
bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Formats the direction tag followed by uppercase hex pairs: the bytes {0x06, 0x1B} after "radio>"
// give "radio> 06 1B". The line goes out in one fputs call.
void logBytes(const char* direction, std::span<const std::uint8_t> bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = direction;
    for (std::uint8_t b : bytes) {
        line.push_back(' ');
        line.push_back(kHex[b >> 4]);
        line.push_back(kHex[b & 0xF]);
    }
    line.push_back('\n');
    std::fputs(line.c_str(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // Parsing comes first, so bad options exit before any pseudo-terminal exists.
    const Options options = parseOptions(argc, argv);

    sim::VirtualRadio radio(options.identity, options.faults, options.timing);
    // A memory file that does not exist yet is not an error: the radio keeps its factory memory
    // and the file is created on the first save. An existing file of the wrong size ends the
    // process.
    if (options.memoryFile && std::filesystem::exists(*options.memoryFile) && !radio.loadMemory(*options.memoryFile)) {
        fail("the memory file is not a 1024-byte radio memory: " + *options.memoryFile);
    }
    // Applied after loading, so it overrides the password bytes of a loaded file. setPassword does
    // not raise the changed flag, so the password reaches the file only when a later write changes
    // memory.
    if (options.password) {
        radio.setPassword(*options.password);
    }

    // This is the standard sequence posix_openpt, grantpt, unlockpt. O_NOCTTY keeps the terminal
    // from becoming this process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        fail(std::string("cannot create a pseudo-terminal: ") + std::strerror(errno));
    }
    char slavePath[256] = {};
    if (ptsname_r(master, slavePath, sizeof slavePath) != 0) {
        fail("cannot name the pseudo-terminal");
    }
    // Our own handle on the terminal keeps it alive while no program has it open.
    const int keepAlive = ::open(slavePath, O_RDWR | O_NOCTTY);
    if (keepAlive < 0) {
        fail(std::string("cannot open ") + slavePath);
    }
    // Raw settings are applied through the slave side; a client that opens the path later may
    // still change them.
    makeRaw(keepAlive);
    // Non-blocking, so neither the read after poll nor the reply writes can stall the loop.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    // sa_flags stays zero, so no SA_RESTART.
    struct sigaction action{};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // With SIGPIPE ignored, a write that fails returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The path is flushed at once, because stdout is fully buffered when it is a pipe and a parent
    // waiting for this line would otherwise block.
    std::printf("%s\n", slavePath);
    std::fflush(stdout);

    using SteadyClock = std::chrono::steady_clock;
    const auto started = SteadyClock::now();
    // This is the time base, in milliseconds since start on the steady clock, that the manual
    // clock is advanced to; its timers' due times are compared against it.
    auto elapsed = [&] { return std::chrono::duration_cast<link::Milliseconds>(SteadyClock::now() - started); };

    // ManualClock moves only when advanceTo is called, which the loop does after every wakeup. The
    // last callback given to RadioLine sets cablePulled, which ends the loop.
    link::ManualClock clock;
    bool cablePulled = false;
    sim::RadioLine line(
        radio, clock,
        [&](std::span<const std::uint8_t> bytes) {
            // This sink writes reply bytes to the master and logs them first when --verbose is
            // set. The result of writeAll is not used.
            if (options.verbose) {
                logBytes("radio>", bytes);
            }
            writeAll(master, bytes);
        },
        [&] { cablePulled = true; });

    // Writes only when a file was named and memory changed. The flag is cleared only after a
    // successful save, so a failed save is attempted again after the next input and at exit.
    auto saveMemory = [&] {
        if (options.memoryFile && radio.memoryChanged() && radio.saveMemory(*options.memoryFile)) {
            radio.clearMemoryChanged();
        }
    };

    // A burst longer than 4096 bytes is read over several passes of the loop.
    std::vector<std::uint8_t> buffer(4096);
    while (g_stopRequested == 0 && !cablePulled) {
        // With no timers running, poll waits up to 1000 ms. Otherwise it waits until the next due
        // time, clamped to 0..1000. For a timer due at 1250 with 1200 elapsed, it waits 50 ms; an
        // overdue timer gives 0.
        int timeout = 1000;
        if (clock.hasRunningTimers()) {
            const auto wait = clock.nextDueTime() - elapsed();
            timeout = static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 1000));
        }
        pollfd watch{master, POLLIN, 0};
        const int ready = ::poll(&watch, 1, timeout);
        // Advancing before reading lets replies that are already due fire before new input is
        // handed to the line. This happens on every wakeup: data, timeout or signal.
        clock.advanceTo(elapsed());
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(std::string("poll failed: ") + std::strerror(errno));
        }
        // A read that returns nothing or fails is ignored.
        if (ready > 0 && (watch.revents & POLLIN) != 0) {
            const ssize_t n = ::read(master, buffer.data(), buffer.size());
            if (n > 0) {
                const std::span<const std::uint8_t> bytes(buffer.data(), static_cast<std::size_t>(n));
                if (options.verbose) {
                    logBytes("pc>   ", bytes);
                }
                line.transmit(bytes);
                // A save is attempted after each batch of input, so a write frame completed by
                // these bytes can reach the file without waiting for exit.
                saveMemory();
            }
        }
    }
    // This catches changes made after the last input, for example by timers that fired.
    saveMemory();
    if (cablePulled) {
        std::fputs("radiosim: cable pulled\n", stderr);
    }
    ::close(master);
    ::close(keepAlive);
    return 0;
}
