// The connection test against the virtual radio and its faults on a manual clock, with the device
// file's facts from a fake inspector: what each check finds, the fix where one fails, and that it
// leaves the port closed and the radio out of programming mode.

#include "link/connection_doctor.h"

#include "link/port_list.h"
#include "simulator/simulated_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace corvane::link {
namespace {

using namespace std::chrono_literals;
using model::Language;

// Returns the configured facts with the path built from the requested port id. A test can
// therefore change exists, access or mode fields while the path still follows the port given to
// run: "ttyUSB0" becomes "/dev/ttyUSB0", as in the expected lines.
class FakeInspector : public DeviceInspector
{
public:
    DeviceFacts inspect(const std::string& portId) const override
    {
        DeviceFacts copy = facts;
        copy.path = "/dev/" + portId;
        return copy;
    }
    DeviceFacts facts = usbAdapter();

    // A device that passes both the Device and the Access check: an existing character device,
    // readable and writable, mode 0660, owner root, group dialout. The report shows this mode as
    // "crw-rw----".
    static DeviceFacts usbAdapter()
    {
        DeviceFacts f;
        f.exists = true;
        f.isCharacterDevice = true;
        f.mayReadWrite = true;
        f.mode = 0660;
        f.owner = "root";
        f.group = "dialout";
        f.userName = "alice";
        return f;
    }
};

// A port that refuses to open, for the reason given.
class RefusingPort : public BufferedSerialPort
{
public:
    // open always fails, and lastOpenFailure returns whatever cause and device facts the test
    // stored in failure. This drives the Open check's finding directly, with no device involved.
    bool open(const LinkSettings&) override { return false; }
    PortOpenFailure lastOpenFailure() const override { return failure; }
    void close() override {}
    bool isOpen() const override { return false; }
    void write(std::span<const std::uint8_t>) override {}
    void clearOutput() override {}
    PortOpenFailure failure;
};

// Members are built in declaration order, and this order depends on it. The simulated port needs
// the radio and the clock, and the doctor needs the port, the clock and the inspector, so none may
// move below a member that uses it.
struct Bench
{
    explicit Bench(sim::RadioIdentity identity = {}, sim::RadioFaults faults = {})
        : radio(std::move(identity), std::move(faults))
    {
    }
    // Starts the doctor, then drives the manual clock with runUntilIdle and asserts that the call
    // reports success. The callback records whether Answer was ever seen Running, and the clock
    // time of a call that sees finished set.
    void run(const std::string& portId = "ttyUSB0")
    {
        doctor.start(portId, [this] {
            if (doctor.result().verdict(DoctorCheck::Answer) == Verdict::Running) {
                sawAnswerRunning = true;
            }
            if (doctor.result().finished) {
                finishedAt = clock.now();
            }
        });
        ASSERT_TRUE(clock.runUntilIdle());
    }
    // Flattens each report line to "name | label | finding", adding " | remedy" only when the
    // remedy is nonempty. Expected lines for passing checks therefore have three fields, and
    // failing ones four.
    std::vector<std::string> report(Language language = Language::English) const
    {
        std::vector<std::string> out;
        for (const DoctorLine& line : doctorReport(doctor.result(), language)) {
            out.push_back(line.name + " | " + line.label + " | " + line.finding + (line.fix.empty() ? "" : " | " + line.fix));
        }
        return out;
    }

    ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort port{radio, clock};
    FakeInspector inspector;
    ConnectionDoctor doctor{port, clock, inspector};
    bool sawAnswerRunning = false;
    // -1 means no callback saw the result finished.
    Milliseconds finishedAt{-1};
};

// Builds a default value and applies one change to it, so a case in a const aggregate array can
// vary a single field inline.
sim::RadioFaults faultsWith(const std::function<void(sim::RadioFaults&)>& change)
{
    sim::RadioFaults faults;
    change(faults);
    return faults;
}

sim::RadioIdentity identityWith(const std::function<void(sim::RadioIdentity&)>& change)
{
    sim::RadioIdentity identity;
    change(identity);
    return identity;
}

// Expected lines of the three checks before Answer when all of them pass, shared by the tests that
// vary only the radio.
constexpr const char* kDeviceOk = "Device | OK | /dev/ttyUSB0 is there (crw-rw----, owner root, group dialout).";
constexpr const char* kAccessOk = "Access | OK | The user alice may read and write it.";
constexpr const char* kOpenOk = "Open at 9600 8N1 | OK | It opened at 9600 baud, 8 data bits, no parity, 1 stop bit.";

TEST(ConnectionDoctor, AnAnsweringRadioIsNamedAndLeftOutOfProgrammingMode)
{
    Bench bench;
    bench.run();
    const DoctorResult& result = bench.doctor.result();
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.radioAnswered());
    EXPECT_TRUE(bench.sawAnswerRunning);
    EXPECT_EQ(bench.report(),
              (std::vector<std::string>{kDeviceOk, kAccessOk, kOpenOk,
                                        "Radio answer | OK | ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300; not "
                                        "killed, not stunned."}));
    EXPECT_EQ(bench.report(Language::Chinese),
              (std::vector<std::string>{
                  "设备 | 通过 | /dev/ttyUSB0 存在（crw-rw----，所有者 root，用户组 dialout）。",
                  "权限 | 通过 | 用户 alice 可以读写它。",
                  "以 9600 8N1 打开 | 通过 | 已按 9600 波特、8 位数据、无校验、1 位停止位打开。",
                  "对讲机应答 | 通过 | ZT740-16（Z740E），400 - 480 MHz，固件 Z300；未遥毙，未遥晕。"}));
    // Greeting, identity request, end frame: nothing read, nothing written.
    EXPECT_EQ(bench.port.writes(), (std::vector<Bytes>{greetingFrame(), identityRequest(), endFrame()}));
    // The virtual radio is back in Idle mode, which shows the end frame took it out of programming
    // mode after it gave its identity.
    EXPECT_EQ(bench.radio.mode(), sim::RadioMode::Idle);
    EXPECT_FALSE(bench.port.isOpen());
    // The port line names both the chosen id and the device path the inspector reported.
    EXPECT_EQ(doctorPortLine(result, Language::English), "Port: ttyUSB0 (/dev/ttyUSB0)");
}

TEST(ConnectionDoctor, ARadioThatDoesNotAnswerIsToldApartFromOneThatSendsGarbage)
{
    const struct
    {
        const char* name;
        sim::RadioFaults faults;
        std::string answerLine;
    } cases[] = {
        {"silent", faultsWith([](auto& f) { f.silent = true; }),
         "Radio answer | FAIL | Nothing came back. | Check that the cable is plugged into the radio, that the radio "
         "is switched on and that the right port is chosen."},
        {"garbage", faultsWith([](auto& f) { f.babble = true; }),
         "Radio answer | FAIL | Bytes came back, but not a valid reply: AA 55 13 AA 55 13 AA 55 13. | Another radio "
         "model, a damaged cable or a wrong adapter setting can cause this."},
    };
    // A silent radio returns no bytes; a babbling one returns bytes that form no valid reply. One
    // ends as Silent and the other as Garbled with the sampled bytes shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench({}, c.faults);
        bench.run();
        EXPECT_EQ(bench.report(), (std::vector<std::string>{kDeviceOk, kAccessOk, kOpenOk, c.answerLine}));
        EXPECT_FALSE(bench.doctor.result().radioAnswered());
        // Three greetings 1500 ms apart, as a read makes them, then the verdict.
        EXPECT_EQ(bench.port.writes(), (std::vector<Bytes>(3, greetingFrame())));
        // Greetings go out at 0, 1500 and 3000 ms, and the third also waits 1500 ms. The verdict
        // therefore arrives at 3 × 1500 = 4500 ms.
        EXPECT_EQ(bench.finishedAt, 4500ms);
        EXPECT_FALSE(bench.port.isOpen());
    }
}

TEST(ConnectionDoctor, AFailedCheckGivesItsFixAndLeavesTheLaterOnesUnchecked)
{
    const std::string skippedOpen = "Open at 9600 8N1 | SKIPPED | Not checked: an earlier check failed.";
    const std::string skippedAnswer = "Radio answer | SKIPPED | Not checked: an earlier check failed.";
    const struct
    {
        const char* name;
        std::function<void(DeviceFacts&)> device;
        std::vector<std::string> report;
    } cases[] = {
        {"no such device",
         [](DeviceFacts& f) {
             f.exists = false;
             f.statError = ENOENT;
         },
         {"Device | FAIL | There is no device /dev/ttyUSB0. | Plug in the programming cable and choose its port "
          "again. A /dev/serial/by-id/... name stays the same when the cable is plugged in again.",
          "Access | SKIPPED | Not checked: an earlier check failed.", skippedOpen, skippedAnswer}},
        {"not a serial device", [](DeviceFacts& f) { f.isCharacterDevice = false; },
         {"Device | FAIL | /dev/ttyUSB0 is not a serial port. | Choose the port of the programming cable.",
          "Access | SKIPPED | Not checked: an earlier check failed.", skippedOpen, skippedAnswer}},
        {"no permission",
         [](DeviceFacts& f) {
             f.mayReadWrite = false;
             f.accessError = EACCES;
         },
         {kDeviceOk,
          "Access | FAIL | Permission denied: /dev/ttyUSB0 belongs to the group \"dialout\", and the user alice is "
          "not in it. | Add the user to that group: sudo usermod -aG dialout $USER, then log out and log in again.",
          skippedOpen, skippedAnswer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        c.device(bench.inspector.facts);
        bench.run();
        EXPECT_EQ(bench.report(), c.report);
        // Device and Access fail before the port is opened, so nothing may have been written to
        // it.
        EXPECT_TRUE(bench.port.writes().empty()) << "the port was used";
        EXPECT_TRUE(bench.doctor.result().finished);
    }

    // The opening itself fails: the port says why.
    ManualClock clock;
    // This port fails to open inside start itself, so the report is read right after start without
    // running the clock. No timer may be left behind.
    RefusingPort refusing;
    refusing.failure.cause = PortOpenCause::Busy;
    refusing.failure.device.path = "/dev/ttyUSB0";
    refusing.failure.device.holders = {"minicom (pid 812)"};
    FakeInspector inspector;
    ConnectionDoctor doctor(refusing, clock, inspector);
    doctor.start("ttyUSB0");
    const auto lines = doctorReport(doctor.result(), Language::English);
    // Four lines: Device and Access pass on the fake inspector's default facts, Open fails and
    // Answer is not run.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2].verdict, Verdict::Failed);
    EXPECT_EQ(lines[2].finding, "The port /dev/ttyUSB0 is busy: another program holds it (minicom (pid 812)).");
    EXPECT_EQ(lines[3].verdict, Verdict::NotRun);
    EXPECT_FALSE(clock.hasRunningTimers());

    // No port chosen at all.
    doctor.start("");
    // The same doctor is reused. An empty port id fails at the first line with the no-port
    // finding.
    EXPECT_EQ(doctorReport(doctor.result(), Language::English)[0].finding, "No port is chosen.");
}

TEST(ConnectionDoctor, WhatTheAnswerSaysBeyondOk)
{
    // Beyond OK, the identity decides the Answer verdict. A foreign model code or a killed radio
    // gives Note, while the Z740F code with band code 0 still passes, with the other band range. A
    // lost reply after the greeting was acknowledged gives Failed with the stopped-answering
    // finding, since a frame had already come.
    const struct
    {
        const char* name;
        sim::RadioIdentity identity;
        sim::RadioFaults faults;
        Verdict verdict;
        std::string answerLine;
    } cases[] = {
        {"another model", identityWith([](auto& r) { r.modelCode = "Z530A"; }), {}, Verdict::Note,
         "Radio answer | NOTE | Another radio model: Z530A, 400 - 480 MHz, firmware Z300. | "
         "Corvane programs the ZT740-16 (Z740E) only."},
        {"the earlier generation is this model", identityWith([](auto& r) {
             r.modelCode = "Z740F";
             r.bandCode = 0;
         }),
         {}, Verdict::Passed,
         "Radio answer | OK | ZT740-16 (Z740F), 136 - 174 MHz, firmware Z300; not killed, not stunned."},
        {"killed", identityWith([](auto& r) { r.killed = r.stunned = true; }), {}, Verdict::Note,
         "Radio answer | NOTE | ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300; killed remotely. | Corvane does "
         "not write to a killed or stunned radio."},
        {"greeting acknowledged, identity lost", {}, faultsWith([](auto& f) { f.lostReplies = {2}; }), Verdict::Failed,
         "Radio answer | FAIL | The radio answered, then stopped answering. | Check that the plug sits firmly in "
         "the radio and that the battery is charged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(c.identity, c.faults);
        bench.run();
        EXPECT_EQ(bench.doctor.result().verdict(DoctorCheck::Answer), c.verdict);
        EXPECT_EQ(bench.report().back(), c.answerLine);
        // radioAnswered is true exactly when Answer did not fail, so Note counts as an answer.
        EXPECT_EQ(bench.doctor.result().radioAnswered(), c.verdict != Verdict::Failed);
        EXPECT_FALSE(bench.port.isOpen());
    }
}

TEST(ConnectionDoctor, TheVirtualRadioNeedsNoDeviceFile)
{
    Bench bench;
    // Had the inspector been consulted, exists = false would fail the Device check. The passing
    // report shows the virtual port skips it.
    bench.inspector.facts.exists = false; // never asked
    bench.run(std::string(kVirtualPortId));
    const auto report = bench.report();
    EXPECT_EQ(report[0], "Device | OK | The built-in virtual radio: no device file.");
    EXPECT_EQ(report[1], "Access | OK | Nothing to check for the virtual radio.");
    EXPECT_TRUE(bench.doctor.result().radioAnswered());
    EXPECT_EQ(doctorPortLine(bench.doctor.result(), Language::Chinese), "端口：虚拟对讲机");
}

TEST(ConnectionDoctor, StoppingEndsTheTestAtOnce)
{
    // The silent radio keeps the test waiting between greetings, so it is still running with the
    // port open when stop is called.
    Bench bench({}, faultsWith([](auto& f) { f.silent = true; }));
    bench.doctor.start("ttyUSB0");
    EXPECT_TRUE(bench.doctor.isRunning());
    EXPECT_TRUE(bench.port.isOpen());
    bench.doctor.stop();
    EXPECT_FALSE(bench.doctor.isRunning());
    EXPECT_FALSE(bench.port.isOpen());
    EXPECT_FALSE(bench.clock.hasRunningTimers());
}

} // namespace
} // namespace corvane::link
