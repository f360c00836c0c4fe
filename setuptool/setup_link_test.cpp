// The set-up link's read and write on a manual clock: against the virtual radio on a simulated
// cable (with its fault injection), and against a scripted port where a test needs to place the
// radio's bytes itself. Each test checks what went over the wire and when, what the user saw,
// and what the radio's memory holds afterwards.

#include "setuptool/setup_link.h"

#include "simulator/simulated_port.h"
#include "testsupport/recording_port.h"
#include "testsupport/recording_prompts.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane::setuptool {
namespace {

using namespace std::chrono_literals;
using link::Milliseconds;

// ---- the bench ----------------------------------------------------------------------------------

class FakeShell : public SetupShell
{
public:
    std::string portId() override { return port; }
    model::Language language() override { return lang; }
    // Counts its calls and lets a test choose, through fill, the window values a write packs.
    void GetDataByShow(SetupInfo& info) override
    {
        ++gets;
        if (fill) {
            fill(info);
        }
    }
    // Keeps the last info shown so tests can check what the user saw.
    void ShowByData(const SetupInfo& info) override
    {
        ++shows;
        shown = info;
    }
    // Records each change in order, so a full settle wait shows up as true then false.
    void settleWaitChanged(bool waiting) override { settleChanges.push_back(waiting); }

    // Any non-empty id lets the link try to open the port; an empty id makes opening fail.
    std::string port = "1";
    model::Language lang = model::Language::English;
    std::function<void(SetupInfo&)> fill;
    int gets = 0;
    int shows = 0;
    SetupInfo shown;
    std::vector<bool> settleChanges;
};

// A port the test speaks for: delivered bytes raise the receive event as a port would.
class ScriptedPort : public link::BufferedSerialPort
{
public:
    bool open(const link::LinkSettings&) override
    {
        // Opening always succeeds and drops pending input, as closing does.
        m_open = true;
        resetInput();
        return true;
    }
    void close() override
    {
        m_open = false;
        resetInput();
    }
    bool isOpen() const override { return m_open; }
    void write(std::span<const std::uint8_t> bytes) override
    {
        // Writes made while the port is closed are not recorded, so writes holds only frames sent
        // on an open port.
        if (m_open) {
            writes.emplace_back(bytes.begin(), bytes.end());
        }
    }
    void clearOutput() override {}
    // Each call is one receive event, so a test decides exactly how the radio's bytes are split.
    void deliver(const Bytes& bytes) { received(bytes); }

    std::vector<Bytes> writes;

private:
    bool m_open = false;
};

Bytes text(std::string_view t)
{
    return Bytes(t.begin(), t.end());
}

Bytes readRequestFor(int address)
{
    // The request the link sends for one 16-byte line: 'R', the address high and low, then 0x10.
    return {'R', static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF), 0x10};
}

// A radio's checked data reply (the same layout as the PC's checked write frame).
Bytes checkedReply(int address, const std::array<std::uint8_t, 16>& line)
{
    // The layouts match, so checkedWriteFrame builds the radio's reply with its checksum.
    return checkedWriteFrame(address, line);
}

std::array<std::uint8_t, 16> lineOf(const sim::RadioMemory& memory, int address)
{
    std::array<std::uint8_t, 16> line{};
    // Copies the 16 bytes starting at the line's address out of the radio's memory.
    std::copy_n(memory.begin() + address, 16, line.begin());
    return line;
}

const model::FixedDateSource kToday({2026, 3, 9});

// The virtual radio on a simulated cable, the link on a manual clock.
struct RadioBench
{
    explicit RadioBench(sim::RadioFaults faults = {}, sim::RadioTiming timing = {})
        : radio({}, std::move(faults), timing), cable(radio, clock), port(cable, clock),
          link(port, clock, prompts, shell, startSetupInfo(kToday))
    {
        // A radio of a service shop: its own options, codes and a password.
        auto& m = radio.memory();
        // The option byte of the identity line. The read test expects these bits back as the shown
        // options, and the write test expects bits 0 to 5 unchanged.
        m[0x1B0] = 0b0010'1101;
        const std::string_view batch = "77-2-F-9";
        // The batch code at 0x1E0 and the customer text at 0x1E8 lie in the tail line, which a
        // write reads and writes back.
        std::copy(batch.begin(), batch.end(), m.begin() + 0x1E0);
        const std::string_view customer = "C123";
        std::copy(customer.begin(), customer.end(), m.begin() + 0x1E8);
        radio.setPassword("4321");
        // A copy of the memory before the link touches it, for comparison afterwards.
        original = m;
    }

    std::vector<Bytes> frames() const
    {
        // Only the bytes of each sent frame are kept; their times are dropped.
        std::vector<Bytes> out;
        for (const auto& s : port.sent) {
            out.push_back(s.bytes);
        }
        return out;
    }

    link::ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort cable;
    testing::RecordingPort port;
    testing::RecordingPrompts prompts;
    FakeShell shell;
    SetupLink link;
    sim::RadioMemory original{};
};

struct ScriptedBench
{
    ScriptedBench() : link(port, clock, prompts, shell, startSetupInfo(kToday)) {}

    link::ManualClock clock;
    ScriptedPort port;
    testing::RecordingPrompts prompts;
    FakeShell shell;
    SetupLink link;
};

// ---- reading ------------------------------------------------------------------------------------

TEST(SetupLink, ReadFetchesTheBlockAndShowsItAfterTheRadioHasSettled)
{
    RadioBench bench;
    bench.prompts.expect("Read Complete!");
    ASSERT_TRUE(bench.link.startSetupRead());
    EXPECT_TRUE(bench.link.isBusy());

    // Run until the radio has acknowledged "END": the port is closed, nothing is shown yet.
    while (bench.shell.settleChanges.empty() && bench.clock.hasRunningTimers()) {
        bench.clock.advanceTo(bench.clock.nextDueTime());
    }
    ASSERT_EQ(bench.shell.settleChanges, std::vector<bool>{true});
    const Milliseconds acknowledged = bench.clock.now();
    EXPECT_FALSE(bench.port.isOpen());
    EXPECT_TRUE(bench.link.isBusy());
    // One millisecond short of the settle time, nothing has been shown yet.
    bench.clock.advance(kSettleTime - 1ms);
    EXPECT_EQ(bench.shell.shows, 0);
    EXPECT_TRUE(bench.prompts.shown().empty());
    // The last millisecond fires the settle timer, which unpacks the block, shows it and prompts.
    bench.clock.advance(1ms);
    EXPECT_EQ(bench.clock.now(), acknowledged + 3000ms);

    // Four line requests from 0x1B0 to 0x1E0, each 16 apart, between the greeting and END.
    EXPECT_EQ(bench.frames(), (std::vector<Bytes>{text("FACTORY"), readRequestFor(0x1B0), readRequestFor(0x1C0),
                                                  readRequestFor(0x1D0), readRequestFor(0x1E0), text("END")}));
    EXPECT_EQ(bench.shell.settleChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(bench.shell.shows, 1);
    const SetupInfo& shown = bench.shell.shown;
    EXPECT_EQ(shown.optRadio, 1);
    EXPECT_EQ(shown.optUpend, 0);
    EXPECT_EQ(shown.optFactory, 1);
    EXPECT_EQ(shown.optSquelch2, 1);
    EXPECT_EQ(shown.optRemoteAlarm, 0);
    EXPECT_EQ(shown.optStun, 0);
    // The model, band, serial number and date come from the virtual radio's own memory; the batch
    // code and password come from the values the bench set.
    EXPECT_EQ(shown.infoModelCode, "Z740E");
    EXPECT_EQ(shown.infoBandIndex, 2);
    EXPECT_EQ(shown.infoSalesArea, "0001");
    EXPECT_EQ(shownText(shown.infoSerialNumber), "2024010100000001");
    EXPECT_EQ(shownText(shown.infoProductionDate), "2024-01-01");
    EXPECT_EQ(shownText(shown.infoBatchCode), "77-2-F-9");
    EXPECT_EQ(shownText(shown.infoPassword), "4321");
    EXPECT_EQ(shown.infoVersion, "V3.00");
    EXPECT_FALSE(bench.link.isBusy());
    EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::Completed);
    // A read never writes to the radio.
    EXPECT_EQ(bench.radio.writtenAddresses(), std::vector<int>{});
}

TEST(SetupLink, GreetingReplySplitOverThreeReceiveEvents)
{
    ScriptedBench bench;
    ASSERT_TRUE(bench.link.startSetupRead());
    ASSERT_EQ(bench.port.writes, std::vector<Bytes>{text("FACTORY")});
    bench.port.deliver({'Z'});
    bench.port.deliver({'T'});
    // After 'Z' and 'T' the buffer does not yet end in the acknowledgement, so no further frame
    // goes out.
    EXPECT_EQ(bench.port.writes.size(), 1U);
    EXPECT_EQ(bench.link.step(), SetupStep::AwaitGreeting);
    bench.port.deliver({0x06});
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1B0));
    EXPECT_EQ(bench.link.step(), SetupStep::AwaitIdentityBlock);
}

TEST(SetupLink, APlainAcknowledgementAnswersTheGreeting)
{
    ScriptedBench bench;
    ASSERT_TRUE(bench.link.startSetupWrite());
    // A lone 0x06 counts as an answer to the greeting just as 'Z', 'T', 0x06 does.
    bench.port.deliver({0x06});
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1B0));
    EXPECT_EQ(bench.link.step(), SetupStep::AwaitIdentityBlock);
}

TEST(SetupLink, ReadStoresByTheReplysAddressAndSkipsLinesOutsideTheBlock)
{
    ScriptedBench bench;
    ASSERT_TRUE(bench.link.startSetupRead());
    // The whole greeting reply arrives in one chunk.
    bench.port.deliver(text("ZT\x06"));
    std::array<std::uint8_t, 16> identity{};
    const std::string_view model = "Z740F";
    // The model code sits at offset 1 of the identity line. The model check accepts this code in
    // the model check test, so the read goes on.
    std::copy(model.begin(), model.end(), identity.begin() + 1);
    bench.port.deliver(checkedReply(0x1B0, identity));
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1C0));

    // The radio answers 0x1C0 with the line 0x1F0: nothing is stored, the read goes on.
    std::array<std::uint8_t, 16> foreign{};
    foreign.fill(0x5A);
    const SetupBlock before = bench.link.block();
    // 0x1F0 is past kLastLineAddress, so the reply is dropped, yet it still counts as the answer
    // and the next line is requested.
    bench.port.deliver(checkedReply(0x1F0, foreign));
    EXPECT_EQ(bench.link.block(), before);
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1D0));

    // A reply for another line of the block goes where its address says.
    std::array<std::uint8_t, 16> serial{};
    serial.fill('7');
    bench.port.deliver(checkedReply(0x1C0, serial));
    EXPECT_EQ(bench.link.block()[16], '7');
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1E0));
}

TEST(SetupLink, AWholeDataReplyIsDataEvenWhenItEndsLikeAGreetingReply)
{
    ScriptedBench bench;
    ASSERT_TRUE(bench.link.startSetupRead());
    bench.port.deliver({0x06});
    std::array<std::uint8_t, 16> identity{};
    const std::string_view model = "Z740E";
    std::copy(model.begin(), model.end(), identity.begin() + 1);
    bench.port.deliver(checkedReply(0x1B0, identity));

    // A line whose last byte is 'Z' and whose checksum is 'T': the reply ends in 'Z', 'T', 0x06.
    std::array<std::uint8_t, 16> line{};
    line[15] = 'Z';
    // The checksum is 0x01 + 0xC0 + 0x10 plus the data bytes, modulo 256. With only line[0] and
    // line[15] = 'Z' non-zero, this choice of line[0] makes the sum 'T'.
    line[0] = static_cast<std::uint8_t>('T' - (0x01 + 0xC0 + 0x10 + 'Z'));
    const Bytes reply = checkedReply(0x1C0, line);
    // reply[19] is the last data byte (4 + 15) and reply[20] is the checksum, so the reply's last
    // three bytes read 'Z', 'T', 0x06.
    ASSERT_EQ(reply[19], 'Z');
    ASSERT_EQ(reply[20], 'T');
    bench.port.deliver(reply);
    EXPECT_EQ(bench.link.block()[31], 'Z');
    EXPECT_EQ(bench.link.block()[16], line[0]);
}

TEST(SetupLink, NoiseKeepsTheNewestBytesOfTheReceiveBuffer)
{
    ScriptedBench bench;
    ASSERT_TRUE(bench.link.startSetupRead());
    // 300 bytes, far more than the 101 the buffer keeps.
    Bytes noise(300);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>(i);
    }
    bench.port.deliver(noise);
    ASSERT_EQ(bench.link.rxBuffer().size(), kRxBufferSize);
    // The buffer holds the last 101 bytes of the noise, in order.
    EXPECT_TRUE(std::equal(bench.link.rxBuffer().begin(), bench.link.rxBuffer().end(), noise.end() - kRxBufferSize));
    bench.port.deliver(text("xxZT"));
    // 'Z' and 'T' followed by 0x06 complete a greeting reply at the end of the buffer, even behind
    // noise.
    bench.port.deliver({0x06});
    EXPECT_EQ(bench.port.writes.back(), readRequestFor(0x1B0));
}

TEST(SetupLink, AnUnacknowledgedFinishFrameEndsWithCommunicationErrorAndShowsNothing)
{
    sim::RadioFaults faults;
    // The sixth frame is END; the radio's acknowledgement is lost.
    faults.lostReplies = {6}; // FACTORY, four requests, END
    RadioBench bench(faults);
    bench.prompts.expect("Communication Error!");
    ASSERT_TRUE(bench.link.startSetupRead());
    bench.clock.runUntilIdle();
    ASSERT_EQ(bench.port.sent.size(), 6U);
    EXPECT_EQ(bench.port.sent.back().bytes, text("END"));
    // The error comes one reply timeout after END, and the settle wait never starts.
    EXPECT_EQ(bench.clock.now(), bench.port.sent.back().at + kSetupReplyTimeout);
    EXPECT_EQ(bench.shell.shows, 0);
    // Nothing was unpacked into the link's info.
    EXPECT_EQ(bench.link.info(), startSetupInfo(kToday));
    EXPECT_FALSE(bench.port.isOpen());
    EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::NoAnswer);
}

TEST(SetupLink, ASilentRadioGetsTwentyGreetingsAndTheMessageAfterTenSeconds)
{
    sim::RadioFaults faults;
    faults.silent = true;
    RadioBench bench(faults);
    bench.prompts.expect("Communication Error!");
    ASSERT_TRUE(bench.link.startSetupWrite());
    bench.clock.runUntilIdle();
    ASSERT_EQ(bench.port.sent.size(), 20U);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(bench.port.sent[i].bytes, text("FACTORY")) << i;
        // Greeting i goes out at i × 500 ms, straight through the round boundaries at 2500, 5000
        // and 7500 ms.
        EXPECT_EQ(bench.port.sent[i].at, Milliseconds(500 * static_cast<long>(i))) << i;
    }
    // Opened by the operation, then reopened for each of the three further rounds.
    EXPECT_EQ(bench.port.opens, (std::vector<Milliseconds>{0ms, 2500ms, 5000ms, 7500ms}));
    ASSERT_EQ(bench.prompts.shown().size(), 1U);
    EXPECT_EQ(bench.clock.now(), 10000ms);
    EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::NoAnswer);
    EXPECT_FALSE(bench.port.isOpen());
}

TEST(SetupLink, AGreetingAnsweredInALaterRoundGoesOn)
{
    sim::RadioFaults faults;
    // The eighth greeting (index 7) is the first one answered, and the read request follows it.
    faults.unansweredGreetings = 7; // the whole first round and two of the second
    RadioBench bench(faults);
    bench.prompts.expect("Read Complete!");
    ASSERT_TRUE(bench.link.startSetupRead());
    bench.clock.runUntilIdle();
    EXPECT_EQ(bench.port.sent[7].bytes, text("FACTORY"));
    EXPECT_EQ(bench.port.sent[8].bytes, readRequestFor(0x1B0));
    EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::Completed);
}

// ---- the model check ----------------------------------------------------------------------------

TEST(SetupLink, TheModelCheckSpeaksOnlyAfterTheRadioAcknowledgesTheFinishFrame)
{
    const struct
    {
        const char* model;
        bool write;
        model::Language language;
        const char* message;
    } cases[] = {
        {"Z740F", false, model::Language::English, "Read Complete!"},
        {"Z740F", true, model::Language::Chinese, "Write Complete!"},
        {"Z940E", false, model::Language::English, "Model Type Error!"},
        {"Z940E", true, model::Language::Chinese, "机型错误!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.write ? " write" : " read"));
        RadioBench bench;
        const std::string_view code = c.model;
        // Writes the case's model code at offset 1 of the identity line, over the bench's own
        // code.
        std::copy(code.begin(), code.end(), bench.radio.memory().begin() + 0x1B1);
        bench.shell.lang = c.language;
        bench.prompts.expect(c.message);
        ASSERT_TRUE(c.write ? bench.link.startSetupWrite() : bench.link.startSetupRead());
        while (bench.shell.settleChanges.empty() && bench.clock.hasRunningTimers()) {
            bench.clock.advanceTo(bench.clock.nextDueTime());
        }
        EXPECT_EQ(bench.frames().back(), text("END"));
        // While the radio settles after END, no message has been shown, not even the model error.
        EXPECT_TRUE(bench.prompts.shown().empty());
        bench.clock.runUntilIdle();
        EXPECT_EQ(bench.prompts.shown().size(), 1U);
        const bool accepted = c.model == std::string_view("Z740F");
        EXPECT_EQ(bench.link.lastOutcome(), accepted ? SetupOutcome::Completed : SetupOutcome::ModelError);
        if (!accepted) {
            // Nothing unpacked or written.
            EXPECT_EQ(bench.shell.shows, 0);
            EXPECT_EQ(bench.shell.gets, 0);
            EXPECT_EQ(bench.radio.writtenAddresses(), std::vector<int>{});
            // A read sends the greeting, the 0x1B0 request and END. A write also asks for 0x1E0
            // first, because its model check runs on the tail step.
            EXPECT_EQ(bench.frames().size(), c.write ? 4U : 3U); // greeting, request(s), END
        }
    }
}

// ---- writing ------------------------------------------------------------------------------------

TEST(SetupLink, AWriteWithoutAReadChangesOnlyStunKillAndPassword)
{
    RadioBench bench;
    bench.shell.fill = [](SetupInfo& info) {
        info.optStun = 1;
        info.optKill = 0;
        info.optRadio = 0; // the window's view of the radio's own bits never reaches it
        info.infoPassword = "12";
        // Batch code and other fields in the window are never packed into the radio.
        info.infoBatchCode = "00-0-0-0";
    };
    bench.prompts.expect("Write Complete!");
    ASSERT_TRUE(bench.link.startSetupWrite());
    bench.clock.runUntilIdle();

    // Read the two lines, then write them back, each frame checksummed; never 0x1C0 or 0x1D0.
    const auto& m = bench.radio.memory();
    const std::vector<Bytes> frames = bench.frames();
    ASSERT_EQ(frames.size(), 6U);
    EXPECT_EQ(frames[0], text("FACTORY"));
    EXPECT_EQ(frames[1], readRequestFor(0x1B0));
    EXPECT_EQ(frames[2], readRequestFor(0x1E0));
    // The expected write frames are built from the memory after the write, so they show that each
    // frame carried exactly what the radio now holds.
    EXPECT_EQ(frames[3], checkedWriteFrame(0x1B0, lineOf(m, 0x1B0)));
    EXPECT_EQ(frames[4], checkedWriteFrame(0x1E0, lineOf(m, 0x1E0)));
    EXPECT_EQ(frames[5], text("END"));
    EXPECT_EQ(bench.radio.writtenAddresses(), (std::vector<int>{0x1B0, 0x1E0}));

    sim::RadioMemory expected = bench.original;
    // Bit 6 is the only change from the bench's 0b0010'1101.
    expected[0x1B0] = 0b0110'1101; // bits 0-5 as the radio had them, stun set
    // The password bytes from 0x1EC hold '1', '2' and two zero bytes.
    expected[0x1EC] = '1';
    expected[0x1ED] = '2';
    expected[0x1EE] = 0x00;
    expected[0x1EF] = 0x00;
    EXPECT_EQ(m, expected);

    // The model and band came from the radio; the serial number shown goes up by one.
    EXPECT_EQ(bench.shell.gets, 1);
    EXPECT_EQ(bench.shell.shows, 1);
    // The model and band shown are the radio's, read from 0x1B0, not the window's.
    EXPECT_EQ(bench.shell.shown.infoModelCode, "Z740E");
    EXPECT_EQ(bench.shell.shown.infoBandIndex, 2);
    // The serial number shown is the start value advanced once by advanceSerialNumber.
    EXPECT_EQ(shownText(bench.shell.shown.infoSerialNumber), "2026030900000002");
    EXPECT_FALSE(bench.port.isOpen());
    EXPECT_FALSE(bench.link.isBusy());
}

TEST(SetupLink, ANakGetsTheSameFrameAgain)
{
    sim::RadioFaults faults;
    // Reply 4 answers the first write frame and reply 5 answers its first resend, so the frame
    // goes out three times.
    faults.nakReplies = {4, 5}; // the write frame for 0x1B0, and its first repetition
    RadioBench bench(faults);
    bench.shell.fill = [](SetupInfo& info) { info.optKill = 1; };
    bench.prompts.expect("Write Complete!");
    ASSERT_TRUE(bench.link.startSetupWrite());
    bench.clock.runUntilIdle();
    const std::vector<Bytes> frames = bench.frames();
    // Eight frames: the greeting, two requests, the 0x1B0 frame three times, the 0x1E0 frame and
    // END.
    ASSERT_EQ(frames.size(), 8U);
    EXPECT_EQ(frames[3].size(), 22U);
    EXPECT_EQ(frames[3][2], 0xB0);
    EXPECT_EQ(frames[4], frames[3]);
    EXPECT_EQ(frames[5], frames[3]);
    EXPECT_EQ(frames[6][2], 0xE0);
    // Only bit 7 differs from the bench's 0b0010'1101 option byte, set through optKill.
    EXPECT_EQ(bench.radio.memory()[0x1B0], 0b1010'1101);
}

TEST(SetupLink, AReplyThatFailsItsChecksumIsNeverWrittenBack)
{
    // Reply 2 answers the 0x1B0 request and reply 3 answers the 0x1E0 request.
    for (int corrupted : {2, 3}) { // the line 0x1B0, the line 0x1E0
        SCOPED_TRACE(corrupted);
        sim::RadioFaults faults;
        faults.corruptedReplies = {corrupted};
        RadioBench bench(faults);
        bench.prompts.expect("Communication Error!");
        ASSERT_TRUE(bench.link.startSetupWrite());
        bench.clock.runUntilIdle();
        // The request whose reply was corrupted is the last frame, so no write frame ever goes
        // out.
        EXPECT_EQ(bench.frames().size(), static_cast<std::size_t>(corrupted));
        // The rejected reply leaves the reply timer running, and the operation ends one timeout
        // after that request.
        EXPECT_EQ(bench.clock.now(), bench.port.sent.back().at + kSetupReplyTimeout);
        EXPECT_EQ(bench.radio.writtenAddresses(), std::vector<int>{});
        EXPECT_EQ(bench.radio.memory(), bench.original);
        EXPECT_EQ(bench.shell.gets, 0);
        EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::NoAnswer);
    }
}

// ---- starting, stopping -------------------------------------------------------------------------

TEST(SetupLink, APortThatCannotBeOpenedStartsNothing)
{
    for (const bool unplugged : {false, true}) {
        RadioBench bench;
        // Either there is no port id or the cable is unplugged; both give the same error and
        // outcome.
        bench.shell.port = unplugged ? "1" : "";
        bench.cable.setPluggedIn(!unplugged);
        bench.prompts.expect("Cannot Open Communication Port.");
        EXPECT_FALSE(bench.link.startSetupRead());
        ASSERT_EQ(bench.prompts.shown().size(), 1U);
        EXPECT_EQ(bench.prompts.shown()[0].icon, model::MessageIcon::Error);
        EXPECT_FALSE(bench.link.isBusy());
        EXPECT_TRUE(bench.port.sent.empty());
        EXPECT_EQ(bench.link.lastOutcome(), SetupOutcome::PortNotOpened);
        // No reply or settle timer is left running after the failed start.
        EXPECT_FALSE(bench.clock.hasRunningTimers());
    }
}

TEST(SetupLink, StartingAgainAbandonsTheRunningOperationEvenWhileItSettles)
{
    RadioBench bench;
    ASSERT_TRUE(bench.link.startSetupRead());
    while (bench.shell.settleChanges.empty() && bench.clock.hasRunningTimers()) {
        bench.clock.advanceTo(bench.clock.nextDueTime());
    }
    ASSERT_TRUE(bench.link.isSettling());
    bench.prompts.expect("Write Complete!");
    ASSERT_TRUE(bench.link.startSetupWrite());
    // Starting the write ends the read's settle wait at once, so false follows true.
    EXPECT_EQ(bench.shell.settleChanges, (std::vector<bool>{true, false}));
    bench.clock.runUntilIdle();
    // The abandoned read never shows its message.
    EXPECT_EQ(bench.prompts.texts(), std::vector<std::string>{"Write Complete!"});

    // Closing the window in the middle of an operation ends it silently.
    ASSERT_TRUE(bench.link.startSetupRead());
    bench.clock.advance(20ms);
    // Closing at 20 ms, before the radio's reply.
    bench.link.closeSetupLink();
    EXPECT_FALSE(bench.link.isBusy());
    EXPECT_FALSE(bench.port.isOpen());
    bench.clock.runUntilIdle();
    // Only the earlier write's message was shown; the closed read adds none, even after the clock
    // runs on.
    EXPECT_EQ(bench.prompts.shown().size(), 1U);
}

} // namespace
} // namespace corvane::setuptool
