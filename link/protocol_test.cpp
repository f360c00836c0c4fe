/*
 * Tests LinkSession against a scripted port and a manual clock, so nothing touches hardware or
 * real time. ScriptedPort logs each call, keeps every frame written while open, and lets a test
 * deliver bytes or simulate an unplugged adapter. RecordingListener collects the frames, timeouts,
 * write progress and failures the session hands on. The fixture opens port "3" and greets, so
 * listening is on and the logs start empty. The tests cover the send procedure, timing, the
 * receive threshold, stale bytes, the address plans, storing into the image, port loss, line
 * activity and classification by step.
 */
#include "link/protocol.h"

#include "testsupport/recording_prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::link {
namespace {

using namespace std::chrono_literals;

// A port whose every call is logged and whose incoming bytes the test delivers by hand.
class ScriptedPort : public BufferedSerialPort
{
public:
    // Opening records the settings and succeeds only when `canOpen` is set. This lets a test make
    // opening fail with the `failure` it chooses.
    bool open(const LinkSettings& settings) override
    {
        log.push_back("open " + settings.portId);
        opened = settings;
        m_open = canOpen;
        return m_open;
    }
    PortOpenFailure lastOpenFailure() const override { return failure; }
    void close() override
    {
        log.push_back("close");
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    // A write on a closed port is logged but not recorded. This lets a test see that frames sent
    // after an unplug go nowhere without failing.
    void write(std::span<const std::uint8_t> bytes) override
    {
        log.push_back(m_open ? "write" : "write (closed)");
        if (m_open) {
            writes.emplace_back(bytes.begin(), bytes.end());
        }
    }
    // Clearing input and setting the threshold are logged and then passed to the buffered base, so
    // `bytesWaiting` and the threshold behave as the session expects.
    void clearInput() override
    {
        log.push_back("clear input");
        BufferedSerialPort::clearInput();
    }
    void clearOutput() override { log.push_back("clear output"); }
    void setReceiveThreshold(std::size_t threshold) override
    {
        log.push_back("threshold " + std::to_string(threshold));
        BufferedSerialPort::setReceiveThreshold(threshold);
    }

    // Bytes go through the buffered port's receive path, and as the tests show, the session hears
    // of them only once the threshold is reached.
    void arrive(const Bytes& bytes) { received(bytes); }
    // The port is marked closed before the failure is reported, as when an adapter disappears.
    void pull()
    {
        m_open = false;
        failed(PortFailure::DeviceVanished);
    }

    bool canOpen = true;
    PortOpenFailure failure; // what the port says when it cannot open
    LinkSettings opened;
    std::vector<std::string> log;
    std::vector<Bytes> writes;

private:
    bool m_open = false;
};

// Records everything the session hands on, so a test can check how many frames, timeouts, progress
// updates and failures arrived and in what order.
class RecordingListener : public LinkListener
{
public:
    void frameReceived(FrameKind kind, const Frame& frame) override { frames.push_back({kind, frame}); }
    void replyTimeout() override { ++timeouts; }
    void writeProgress(std::int16_t address) override { progress.push_back(address); }
    void portFailed(PortFailure failure) override { failures.push_back(failure); }

    std::vector<std::pair<FrameKind, Frame>> frames;
    int timeouts = 0;
    std::vector<std::int16_t> progress;
    std::vector<PortFailure> failures;
};

// Builds a data reply: 0x57, the address high and low bytes, the length, then `length` fill bytes.
// `dataReply(0x1E0)` is 57 01 E0 10 followed by sixteen 0x5A, which makes the 20 bytes a block
// request awaits.
Frame dataReply(int address, int length = 16, std::uint8_t fill = 0x5A)
{
    Frame frame{0x57, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF),
                static_cast<std::uint8_t>(length)};
    frame.resize(frame.size() + static_cast<std::size_t>(length), fill);
    return frame;
}

class LinkSessionTest : public ::testing::Test
{
protected:
    LinkSessionTest() { session.setListener(&listener); }

    // The greeting turns listening on and starts the reply timer. The logs are then cleared, so
    // each test sees only its own calls.
    void openAndGreet()
    {
        ASSERT_TRUE(session.openLink("3", model::Language::English));
        session.sendGreeting();
        port.log.clear();
        port.writes.clear();
    }
    // The step goes into `writeStep` for a Write and `readStep` otherwise, the same choice
    // `classificationFacts` makes when it reads them.
    void setStep(LinkOperation operation, std::int16_t step)
    {
        session.operationState().operation = operation;
        (operation == LinkOperation::Write ? session.operationState().writeStep : session.operationState().readStep) =
            step;
    }

    // Members are built in declaration order, so the clock, port, image and prompts exist before
    // `session` takes references to them. The listener is attached in the constructor body.
    ManualClock clock;
    ScriptedPort port;
    model::RadioImage image{};
    testing::RecordingPrompts prompts;
    LinkSession session{port, clock, image, prompts};
    RecordingListener listener;
};

// The defaults are 9600 baud, 8 data bits, no parity, 1 stop bit, no handshaking and binary input.
// The threshold and awaited length start at 1.
TEST_F(LinkSessionTest, OpenLinkAppliesTheProgrammingLineSettings)
{
    ASSERT_TRUE(session.openLink("3", model::Language::English));
    EXPECT_EQ(port.opened.portId, "3");
    EXPECT_EQ(port.opened.baudRate, 9600);
    EXPECT_EQ(port.opened.parity, Parity::None);
    EXPECT_EQ(port.opened.dataBits, 8);
    EXPECT_EQ(port.opened.stopBits, 1);
    EXPECT_FALSE(port.opened.handshaking);
    EXPECT_TRUE(port.opened.binaryInput);
    EXPECT_EQ(port.opened.inputLength, 0U);
    EXPECT_EQ(port.receiveThreshold(), 1U);
    EXPECT_EQ(session.cursor().expectedReplyLength, 1);

    // An open port is closed before it is opened again.
    port.log.clear();
    ASSERT_TRUE(session.openLink("ttyUSB0", model::Language::English));
    EXPECT_EQ(port.log.front(), "close");
    EXPECT_EQ(port.log[1], "open ttyUSB0");
}

// The cause appears under the headline, separated by "\r\n". An empty port id gives "No port is
// chosen" even with `canOpen` true, because the port is never opened.
TEST_F(LinkSessionTest, APortThatCannotBeOpenedIsReportedWithTheErrorIconAndItsCause)
{
    DeviceFacts busyDevice;
    busyDevice.path = "/dev/ttyUSB0";
    busyDevice.holders = {"minicom (pid 812)"};
    const struct
    {
        std::string portId;
        bool canOpen;
        PortOpenFailure failure;
        model::Language language;
        const char* text; // the whole message
    } cases[] = {
        {"7", false, {}, model::Language::English, "Cannot Open Communication Port."},
        {"7", false, {}, model::Language::Chinese, "无法打开通信端口。"},
        {"7", false, {PortOpenCause::Other, {}, "Input/output error"}, model::Language::English,
         "Cannot Open Communication Port.\r\nThe system reports: Input/output error"},
        {"ttyUSB0", false, {PortOpenCause::Busy, busyDevice, {}}, model::Language::English,
         "Cannot Open Communication Port.\r\nThe port /dev/ttyUSB0 is busy: another program holds it (minicom (pid "
         "812)).\r\nClose the other program (another Corvane or Trimtab, a terminal program, a modem manager), "
         "then try again."},
        {"", true, {}, model::Language::English,
         "Cannot Open Communication Port.\r\nNo port is chosen.\r\nChoose the port of the programming cable (Set "
         "COM)."},
        {"", true, {}, model::Language::Chinese, "无法打开通信端口。\r\n未选择端口。\r\n请选择编程线所接的端口（串口设置）。"},
    };
    for (const auto& c : cases) {
        port.canOpen = c.canOpen;
        port.failure = c.failure;
        prompts.expect(c.text);
        EXPECT_FALSE(session.openLink(c.portId, c.language));
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().text, c.text);
        EXPECT_EQ(prompts.shown().back().icon, model::MessageIcon::Error);
        EXPECT_EQ(prompts.shown().back().buttons, model::MessageButtons::Ok);
        EXPECT_FALSE(session.isLinkOpen());
    }
    // The quiet opening says the same without a message.
    port.canOpen = false;
    port.failure = {PortOpenCause::Busy, busyDevice, {}};
    EXPECT_EQ(session.tryOpenLink("ttyUSB0"), port.failure);
    EXPECT_EQ(session.tryOpenLink("")->cause, PortOpenCause::NoPortChosen);
}

// The timer start is not logged, so the visible steps are threshold, clear output, clear input and
// write. The awaited lengths are 1 for acknowledged frames, 14 for the identity reply and 20 for a
// data block.
TEST_F(LinkSessionTest, EveryFrameGoesOutWithTheFiveStepSendProcedure)
{
    ASSERT_TRUE(session.openLink("3", model::Language::English));
    port.log.clear();
    EXPECT_FALSE(session.cursor().listening);
    session.sendGreeting();
    EXPECT_TRUE(session.cursor().listening);
    EXPECT_TRUE(session.replyTimerRunning());
    const std::vector<std::string> expected{"threshold 1", "clear output", "clear input", "write"};
    EXPECT_EQ(port.log, expected);

    struct Case
    {
        const char* name;
        std::function<void()> send;
        Frame frame;
        std::size_t replyLength;
    };
    const Case cases[] = {
        {"identity request", [&] { session.sendIdentityRequest(); }, {0x02}, 14},
        {"ack", [&] { session.sendAck(); }, {0x06}, 1},
        {"end", [&] { session.sendEndFrame(); }, {0x45}, 1},
        {"section", [&] { session.sendSectionEnd(2); }, {0x85, 0x02, 0x06}, 1},
        {"password block", [&] { session.sendPasswordBlockRequest(); }, {0x52, 0x01, 0xE0, 0x10}, 20},
        {"reset-allowed block", [&] { session.sendResetAllowedBlockRequest(); }, {0x52, 0x01, 0x40, 0x10}, 20},
        {"test-data request", [&] { session.sendTestDataRequest(); }, {0x52, 0x01, 0xF0, 0x10}, 20},
    };
    for (const Case& c : cases) {
        port.log.clear();
        port.writes.clear();
        c.send();
        const std::vector<std::string> steps{"threshold " + std::to_string(c.replyLength), "clear output",
                                             "clear input", "write"};
        EXPECT_EQ(port.log, steps) << c.name;
        ASSERT_EQ(port.writes.size(), 1U) << c.name;
        EXPECT_EQ(port.writes.front(), c.frame) << c.name;
        EXPECT_EQ(session.cursor().expectedReplyLength, c.replyLength) << c.name;
    }
}

// The identity request at 1000 ms restarts the count. The timeout fires exactly 1500 ms after it
// and only once.
TEST_F(LinkSessionTest, ReplyTimerExpiresAfter1500MsOfVirtualTimeAndRestartsWithEachFrame)
{
    openAndGreet();
    clock.advance(1000ms);
    session.sendIdentityRequest(); // restarts the timer
    clock.advance(1499ms);
    EXPECT_EQ(listener.timeouts, 0);
    clock.advance(1ms);
    EXPECT_EQ(listener.timeouts, 1);
    EXPECT_FALSE(session.replyTimerRunning());
    clock.advance(10000ms);
    EXPECT_EQ(listener.timeouts, 1); // one-shot
}

// A single byte stays buffered below the threshold of 20. The next send clears it, and a reply
// split 10 and 10 is delivered only when the twentieth byte arrives.
TEST_F(LinkSessionTest, BytesWaitUntilTheAwaitedLengthIsThere)
{
    openAndGreet();
    setStep(LinkOperation::Read, step::PasswordRead);
    session.sendPasswordBlockRequest();
    port.arrive({0x06}); // a lone 0x06 while 20 bytes are awaited
    EXPECT_TRUE(listener.frames.empty());
    EXPECT_EQ(port.bytesWaiting(), 1U);

    // The next frame clears the stale byte from the input buffer before it goes out.
    session.sendPasswordBlockRequest();
    EXPECT_EQ(port.bytesWaiting(), 0U);
    const Frame block = dataReply(0x1E0);
    port.arrive(Frame(block.begin(), block.begin() + 10));
    EXPECT_TRUE(listener.frames.empty());
    port.arrive(Frame(block.begin() + 10, block.end()));
    ASSERT_EQ(listener.frames.size(), 1U);
    EXPECT_EQ(listener.frames[0].first, FrameKind::PasswordBlock);
    EXPECT_EQ(listener.frames[0].second, block);
    EXPECT_FALSE(session.replyTimerRunning());
}

// Twenty-one bytes arrive. The first 20, 0x06 plus 19 block bytes, fail classification, the last
// byte is dropped, and the timer runs out.
TEST_F(LinkSessionTest, AStaleByteAheadOfTheReplyMisalignsItAndTheTimerRunsOut)
{
    openAndGreet();
    setStep(LinkOperation::Read, step::PasswordRead);
    session.sendPasswordBlockRequest();
    port.arrive({0x06}); // arrives after the input buffer was cleared
    port.arrive(dataReply(0x1E0));
    EXPECT_TRUE(listener.frames.empty()); // 06 + 19 bytes of the block is no frame
    EXPECT_EQ(port.bytesWaiting(), 0U);   // all waiting bytes were taken, the rest dropped
    EXPECT_TRUE(session.replyTimerRunning());
    clock.advance(kReplyTimeout);
    EXPECT_EQ(listener.timeouts, 1);
}

// The threshold is 1 after the greeting, so only the first 0x06 forms the frame, and the other two
// bytes are dropped.
TEST_F(LinkSessionTest, TheFrameIsTheFirstAwaitedBytesAndTheRestIsDropped)
{
    openAndGreet();
    port.arrive({0x06, 0x06, 0x57});
    ASSERT_EQ(listener.frames.size(), 1U);
    EXPECT_EQ(listener.frames[0].first, FrameKind::Ack);
    EXPECT_EQ(listener.frames[0].second, Frame{0x06});
    EXPECT_EQ(port.bytesWaiting(), 0U);
}

// Each reply comes 100 ms after its send. The timeout still falls 1500 ms after the send, which
// shows an ignored reply neither stops nor restarts the timer.
TEST_F(LinkSessionTest, UnrecognisedRepliesAreIgnoredAndLeaveTheTimerRunning)
{
    Frame notIdentity{0x51, 'Z', '7', '4', '0', 'E', 2, 0, 'Z', '3', '0', '0', 0, 0};
    Frame wrongLength = dataReply(0x000, 12);
    wrongLength.resize(20, 0x00); // 20 bytes, length field 12
    const struct
    {
        const char* name;
        std::function<void()> send;
        Frame reply;
    } cases[] = {
        {"14-byte reply not starting with 0x50", [&] { session.sendIdentityRequest(); }, notIdentity},
        {"data reply with the wrong address",
         [&] {
             session.setFullTransferPlan();
             session.sendNextReadRequest(); // 0x000
         },
         dataReply(0x010)},
        {"data reply with the wrong length",
         [&] {
             session.setFullTransferPlan();
             session.sendNextReadRequest();
         },
         wrongLength},
        {"a NAK where an ack is awaited", [&] { session.sendAck(); }, {0x0A}},
    };
    for (const auto& c : cases) {
        // The recordings are reset, and `openAndGreet` closes and reopens the port, so each case
        // starts with a fresh greeting and a cleared log.
        listener = {};
        openAndGreet();
        setStep(LinkOperation::Read, step::Transfer);
        c.send();
        clock.advance(100ms);
        port.arrive(c.reply);
        EXPECT_TRUE(listener.frames.empty()) << c.name;
        EXPECT_TRUE(session.replyTimerRunning()) << c.name;
        clock.advance(kReplyTimeout - 100ms - 1ms);
        EXPECT_EQ(listener.timeouts, 0) << c.name;
        clock.advance(1ms);
        EXPECT_EQ(listener.timeouts, 1) << c.name;
    }
}

// While listening is off, the bytes are read and dropped, and the timer is left running.
TEST_F(LinkSessionTest, NothingIsDeliveredWhileNotListening)
{
    openAndGreet();
    session.cursor().listening = false; // the retry question is open
    port.arrive({0x06});
    EXPECT_TRUE(listener.frames.empty());
    EXPECT_EQ(port.bytesWaiting(), 0U); // drained
    EXPECT_TRUE(session.replyTimerRunning());
}

// The first request is for 0x000, because -16 plus 16 is 0. Request 31 is 31 × 16 = 0x1F0, and the
// last is 0x390.
TEST_F(LinkSessionTest, FullReadPlanRequests58BlocksThenReportsTheEnd)
{
    openAndGreet();
    session.setFullTransferPlan();
    EXPECT_EQ(session.cursor().currentAddress, -16);
    std::vector<Frame> requests;
    while (session.sendNextReadRequest() == ReadStepResult::RequestSent) {
        requests.push_back(port.writes.back());
        EXPECT_EQ(session.cursor().expectedReplyLength, 20);
    }
    ASSERT_EQ(requests.size(), 58U);
    EXPECT_EQ(requests.front(), (Frame{0x52, 0x00, 0x00, 0x10}));
    EXPECT_EQ(requests[31], (Frame{0x52, 0x01, 0xF0, 0x10}));
    EXPECT_EQ(requests.back(), (Frame{0x52, 0x03, 0x90, 0x10}));
    EXPECT_EQ(session.cursor().currentAddress, 0x3A0);
    EXPECT_EQ(port.writes.size(), 58U); // the end sends nothing
}

// The address is rebuilt from bytes 1 and 2 of each request.
TEST_F(LinkSessionTest, RadioInfoPlanRequestsTheFourInformationBlocks)
{
    openAndGreet();
    session.setRadioInfoPlan();
    std::vector<int> addresses;
    while (session.sendNextReadRequest() == ReadStepResult::RequestSent) {
        addresses.push_back(port.writes.back()[1] * 256 + port.writes.back()[2]);
    }
    EXPECT_EQ(addresses, (std::vector<int>{0x1B0, 0x1C0, 0x1D0, 0x1E0}));
}

// Filling the image with i ^ (i >> 8) gives neighbouring blocks different bytes, so a frame that
// carries the wrong block shows up. There are 27 frames for 0x000–0x1A0, section end 1, 26 for
// 0x200–0x390 and section end 2: 55 writes in all, with 53 progress updates.
TEST_F(LinkSessionTest, FullWritePlanSkipsTheInformationAreaWithTwoSectionEnds)
{
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
    }
    openAndGreet();
    session.setFullTransferPlan();
    std::vector<Frame> frames;
    std::vector<WriteStepResult> results;
    for (;;) {
        const WriteStepResult result = session.sendNextWriteStep();
        results.push_back(result);
        if (result == WriteStepResult::EndReached) {
            break;
        }
        frames.push_back(port.writes.back());
        EXPECT_EQ(session.cursor().expectedReplyLength, 1);
    }
    ASSERT_EQ(frames.size(), 27U + 1 + 26 + 1);
    auto addressOf = [](const Frame& f) { return f[1] * 256 + f[2]; };
    // Around 0x1A0 / 0x1B0 / 0x200.
    EXPECT_EQ(frames[26][0], 0x57);
    EXPECT_EQ(addressOf(frames[26]), 0x1A0);
    EXPECT_EQ(frames[27], (Frame{0x85, 0x01, 0x06}));
    EXPECT_EQ(results[27], WriteStepResult::SectionEndSent);
    EXPECT_EQ(addressOf(frames[28]), 0x200);
    // Around 0x390 / the end.
    EXPECT_EQ(addressOf(frames[53]), 0x390);
    EXPECT_EQ((Frame(frames[53].begin(), frames[53].begin() + 4)), (Frame{0x57, 0x03, 0x90, 0x10}));
    EXPECT_EQ(frames[54], (Frame{0x85, 0x02, 0x06}));
    EXPECT_EQ(results[54], WriteStepResult::SectionEndSent);
    // Every write frame carries the image's 16 bytes at its address; nothing of 0x1B0-0x1FF goes.
    for (const Frame& f : frames) {
        if (f[0] != 0x57) {
            continue;
        }
        const int address = addressOf(f);
        EXPECT_TRUE(address < 0x1B0 || (address >= 0x200 && address < 0x3A0)) << address;
        ASSERT_EQ(f.size(), 20U);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(f[4 + static_cast<std::size_t>(i)], image[static_cast<std::size_t>(address + i)]);
        }
    }
    // The progress update comes before each write frame, with its address.
    ASSERT_EQ(listener.progress.size(), 53U);
    EXPECT_EQ(listener.progress[26], 0x1A0);
    EXPECT_EQ(listener.progress[27], 0x200);
    EXPECT_EQ(listener.progress.back(), 0x390);
    // The end frame is the caller's.
    EXPECT_EQ(port.writes.size(), 55U);
}

// With the cursor at 0x3F8, only the 8 bytes up to 0x3FF are stored. The remaining 8 are skipped
// rather than wrapping to address 0.
TEST_F(LinkSessionTest, StoredDataNeverLandsPastTheLastImageByte)
{
    openAndGreet();
    image.fill(0x00);
    session.cursor().currentAddress = 0x3F8;
    session.storeDataReply(dataReply(0x3F8, 16, 0xAB));
    for (std::size_t a = 0x3F8; a <= 0x3FF; ++a) {
        EXPECT_EQ(image[a], 0xAB) << a;
    }
    EXPECT_EQ(image[0x3F7], 0x00);
    EXPECT_EQ(image[0x000], 0x00); // nothing wrapped around

    session.cursor().currentAddress = 0x120;
    session.storeDataReply(dataReply(0x120, 16, 0x42));
    EXPECT_EQ(image[0x11F], 0x00);
    EXPECT_EQ(image[0x120], 0x42);
    EXPECT_EQ(image[0x12F], 0x42);
    EXPECT_EQ(image[0x130], 0x00);
}

// After the unplug, the running timer still delivers its timeout. An ack goes to the closed port,
// and the next greeting reopens "3" before it writes.
TEST_F(LinkSessionTest, AVanishedPortIsReportedAndTheNextGreetingOpensItAgain)
{
    openAndGreet();
    setStep(LinkOperation::Read, step::Transfer);
    session.setFullTransferPlan();
    session.sendNextReadRequest();
    port.log.clear();
    port.pull();
    ASSERT_EQ(listener.failures.size(), 1U);
    EXPECT_EQ(listener.failures[0], PortFailure::DeviceVanished);
    EXPECT_FALSE(session.isLinkOpen());
    // The operation still gets its timeout, so nothing waits forever.
    clock.advance(kReplyTimeout);
    EXPECT_EQ(listener.timeouts, 1);
    // Frames sent on the closed port go nowhere and do not fail.
    session.sendAck();
    EXPECT_EQ(port.log.back(), "write (closed)");
    // A retry starts with a greeting, which opens the port again.
    port.log.clear();
    session.sendGreeting();
    EXPECT_EQ(port.log.front(), "open 3");
    EXPECT_TRUE(session.isLinkOpen());
    EXPECT_EQ(port.writes.back(), greetingFrame());
}

// Every case greets, resets the activity, then sends the identity request. `strayBytes` counts all
// stray bytes, while the sample keeps at most `kStraySampleLength` of them. The 13-byte and 2-byte
// cases never reach the threshold of 14, so their bytes are counted only when the timeout reads
// them. A recognised reply followed by an unanswered ack reads as StoppedAnswering.
TEST_F(LinkSessionTest, TheLineActivityTellsSilenceFromStrayBytesFromALostPort)
{
    struct Case
    {
        const char* name;
        std::function<void()> line; // what the line does after the identity request went out
        NoAnswerKind kind;
        std::size_t strayBytes;
        Bytes sample;
    };
    const Frame identity{0x50, 'Z', '7', '4', '0', 'E', 2, 0, 'Z', '3', '0', '0', 0, 0};
    const Case cases[] = {
        {"nothing at all", [] {}, NoAnswerKind::Silent, 0, {}},
        {"a reply that matches nothing, longer than awaited", [&] { port.arrive(Frame(20, 0xAA)); },
         NoAnswerKind::Garbled, 20, Bytes(kStraySampleLength, 0xAA)},
        {"a reply cut short of the awaited length",
         [&] { port.arrive(Frame(identity.begin(), identity.end() - 1)); }, NoAnswerKind::Garbled, 13,
         Bytes(identity.begin(), identity.end() - 1)},
        {"noise before the reply", [&] { port.arrive({0x13, 0x50}); }, NoAnswerKind::Garbled, 2, {0x13, 0x50}},
        {"a valid reply, then silence",
         [&] {
             port.arrive(identity);
             session.sendAck();
         },
         NoAnswerKind::StoppedAnswering, 0, {}},
        {"the adapter pulled", [&] { port.pull(); }, NoAnswerKind::PortLost, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAndGreet();
        session.resetLineActivity();
        session.sendIdentityRequest();
        c.line();
        clock.advance(kReplyTimeout);
        const LineActivity& activity = session.lineActivity();
        EXPECT_EQ(noAnswerKind(activity), c.kind);
        EXPECT_EQ(activity.strayBytes, c.strayBytes);
        EXPECT_EQ(activity.straySample, c.sample);
    }
    // A new attempt starts from a clean line.
    session.resetLineActivity();
    EXPECT_EQ(noAnswerKind(session.lineActivity()), NoAnswerKind::Silent);
}

// The same 20 bytes are a PasswordBlock while a Write waits at PasswordRead, even though
// `readStep` says Transfer. They are Data when a radio-information read expects the block at
// 0x1E0: 0x1D0 plus 16.
TEST_F(LinkSessionTest, ClassificationUsesTheOperationAndItsStep)
{
    openAndGreet();
    const Frame block = dataReply(0x1E0);
    // A write waiting for the password block.
    setStep(LinkOperation::Write, step::PasswordRead);
    session.operationState().readStep = step::Transfer; // readStep is not the write's step
    session.sendPasswordBlockRequest();
    port.arrive(block);
    ASSERT_EQ(listener.frames.size(), 1U);
    EXPECT_EQ(listener.frames[0].first, FrameKind::PasswordBlock);
    // The same bytes as the cursor's block in a radio-information read.
    setStep(LinkOperation::RadioInfoRead, step::Transfer);
    session.cursor().currentAddress = 0x1D0;
    session.sendNextReadRequest();
    port.arrive(block);
    ASSERT_EQ(listener.frames.size(), 2U);
    EXPECT_EQ(listener.frames[1].first, FrameKind::Data);
}

} // namespace
} // namespace corvane::link
