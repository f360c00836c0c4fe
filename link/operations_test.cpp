// Whole read, write and radio-information operations against the virtual radio on a simulated
// cable, on a manual clock. Each test checks what went over the wire, what the user saw (and when),
// the document and image afterwards, and that the link ends idle with the port closed.

#include "link/operations.h"

#include "link/password.h"
#include "model/document_files.h"
#include "model/memory_image.h"
#include "model/new_document.h"
#include "model/shared_texts.h"
#include "model/test_data_block.h"
#include "simulator/simulated_port.h"
#include "testsupport/recording_operation_prompts.h"
#include "testsupport/recording_port.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::link {
namespace {

using namespace std::chrono_literals;
using model::MessageAnswer;
using model::MessageButtons;
using model::MessageIcon;

// ---- the bench ----------------------------------------------------------------------------------

class FakeLauncher : public model::ProgramLauncher
{
public:
    // Every path counts as a program here, so no version hand-over made through this launcher
    // stops because a program is missing.
    bool isProgram(const std::filesystem::path&) const override { return true; }
    // Records each file it is asked to start and reports success; the version hand-over case reads
    // `started` to see which program would have run.
    bool startProgram(const std::filesystem::path& file) override
    {
        started.push_back(file);
        return true;
    }
    // Only sets the flag; the hand-over case checks it to see that this program was told to end
    // after the other one started.
    void endThisProgram() override { ended = true; }

    std::vector<std::filesystem::path> started;
    bool ended = false;
};

// The shell seen by the operations, with every window action logged as text in `calls` in the
// order it happened, so cases can compare the whole sequence of window actions at once.
class TestShell : public OperationShell
{
public:
    // Both firmware names the bench radios report are known: the default identity reports Z300
    // (the first read keeps it as radioVersion), and the version cases switch the radio to V200.
    TestShell(model::Prompts& prompts, const model::ModelState& state) : m_prompts(prompts), m_state(state)
    {
        versions.firmPairs = {{"Z300", "Z300"}, {"V200", "V200"}};
    }

    // Returns whatever `port` holds at the moment of the call; the refusal cases clear it and then
    // expect "Cannot Open Communication Port." with nothing sent.
    std::string portId() override { return port; }
    void commitEditors() override { log("commit editors"); }
    void closeChildWindows() override { log("close child windows"); }
    // The log reads the model state at the moment of the call. The first read sees "quietly" here
    // yet finds suppressRangeWarnings false afterwards, so the read sets the flag only while the
    // new document is shown.
    void showReadDocument() override
    {
        log(std::string("show document ") + m_state.documentFileName +
            (m_state.suppressRangeWarnings ? " quietly" : " with warnings"));
    }
    void showRadioInformation() override { log("show radio information"); }
    // Each message number becomes "Message N", which is why the version cases expect texts such as
    // "Message 9062". The program path given here is the one the hand-over case expects to see
    // replaced by the V200 folder's program.
    model::HandOverContext handOverContext() override
    {
        return model::HandOverContext{m_prompts,
                                      model::Language::English,
                                      versions,
                                      [](int number) { return "Message " + std::to_string(number); },
                                      launcher,
                                      "/opt/corvane/Z300/Corvane",
                                      {},
                                      {}};
    }

    // Any non-empty id opens the simulated port; an empty one is how the refusal cases make
    // opening fail.
    std::string port = "virtual";
    model::VersionTable versions;
    FakeLauncher launcher;
    // Each window action, in order, as the text logged by `log`.
    std::vector<std::string> calls;

private:
    void log(std::string call) { calls.push_back(std::move(call)); }

    model::Prompts& m_prompts;
    const model::ModelState& m_state;
};

// Fixed date for File New, so every document built by newDocumentState is the same in each run and
// documents can be compared as a whole.
const model::FixedDateSource kNewDocumentDate({2026, 1, 1});

// A document as File New makes it without a template: Z740E, 400 - 480 MHz, no channels.
model::ModelState newDocumentState()
{
    // Built on its own and returned by value; the bench and the source documents of the read cases
    // each get a fresh copy.
    model::ModelState state;
    model::newDocument(state, {kNewDocumentDate, model::Language::English, {}});
    // The current model follows from the document's radio type; the later checks read
    // currentModel.currentBand and the model code "ZT740-16" in the mismatch message.
    model::refreshRadioType(state.document.radioType, state.currentModel);
    // The snapshot marks this state as unchanged, so documentChanged stays false until something
    // is edited after it.
    model::takeSnapshot(state);
    return state;
}

// Values that differ from every default and from each other, in channels listed out of order.
void putDistinctiveValues(model::ModelState& state)
{
    // The document's channel list and settings are changed in place; the flags live outside the
    // document, in state.flags.
    model::ConfigDocument& doc = state.document;
    struct ChannelValues
    {
        int number;
        const char* rx;
        const char* tx;
        const char* rxTone;
        const char* txTone;
        int power, spacing, busy, pttId, call1;
    };
    // Channel numbers 7, 1 and 16 are added in that order, so a read that brings them back shows
    // whether packing and unpacking keep the numbers apart from the list order.
    const ChannelValues channels[] = {
        {7, "43512500", "44012500", "0885", "FFFF", 0, 0, 1, 2, 3},
        {1, "40000000", "FFFFFFFF", "FFFF", "2712", 1, 1, 2, 1, 0},
        {16, "47999000", "47000000", "8023", "C023", 1, 0, 0, 3, 16},
    };
    for (const ChannelValues& c : channels) {
        // Positions count from 1; ASSERT_GT inside this void function returns from it at once on
        // failure, leaving the document with fewer channels.
        const int position = model::appendChannelEntry(doc, static_cast<model::Integer>(c.number), c.rx, c.tx);
        ASSERT_GT(position, 0);
        model::ChannelRecord& record = model::channelAt(doc, position);
        record.rxTone = c.rxTone;
        record.txTone = c.txTone;
        record.txPower = static_cast<model::Integer>(c.power);
        record.spacing = static_cast<model::Integer>(c.spacing);
        record.busyLockout = static_cast<model::Integer>(c.busy);
        record.pttId = static_cast<model::Integer>(c.pttId);
        record.call1 = static_cast<model::Integer>(c.call1);
        // Every channel gets the same reverse value; only the fields listed in the table differ
        // between channels.
        record.reverse = 1;
    }
    model::RadioSettings& s = doc.settings;
    s.options.squelchLevel = 7;
    s.options.totTime = 12;
    s.options.voxLevel = 2;
    s.options.voicePrompt = 2;
    s.keys = {3, 12, 255, 7};
    // Priority channels as a radio gives them back (256: none), so a read document packs alike.
    s.scan = {2, 2, 8, 256, 17, 256, 256, 1, 256, 3, 5, 1, 4, 2};
    s.dtmf.stunCode = "1234";
    s.dtmf.killCode = "9876";
    s.dtmf.selfId = "24680";
    s.dtmfMemoryCount = 1;
    s.dtmfMemory[0].number = 5;
    s.dtmfMemory[0].digits = "5551212";
    s.embeddedMessage1 = "CORVANE BENCH";
    s.embeddedMessage2 = "Line two";
    // The flag sits outside the document, so the write case copies flags to savedFlags to keep the
    // state counting as saved.
    state.flags.bandExtension = 1;
}

// The packed image of a state's document, as a write would send it.
model::RadioImage packedImage(model::ModelState state)
{
    // The state is taken by value, so filling and packing change only this copy and the caller's
    // image and document stay as they were.
    model::fillImageForTransfer(state);
    const model::PackResult result = model::packImage(state);
    // A packing problem is reported with its English text, but the image is still returned, so the
    // caller goes on with whatever was packed.
    EXPECT_TRUE(result.ok()) << model::packProblemText(*result.problem, model::Language::English);
    return state.radioImage;
}

// The members are built in the order they are declared, and each later one takes references to
// earlier ones: the simulated port to the radio and clock, the recording port to the simulated
// port, the session to the recording port and the model's image, the shell to the prompts and
// model, the operations to all of them. Reordering them would hand out references to members not
// yet built.
struct Bench
{
    // Both default to the plain radio; the identity and fault cases pass what they change through
    // radioWith and faultsWith.
    explicit Bench(sim::RadioIdentity identity = {}, sim::RadioFaults faults = {})
        : radio(std::move(identity), std::move(faults))
    {
    }

    // Runs the clock until nothing waits any more.
    void run() { ASSERT_TRUE(clock.runUntilIdle(Milliseconds(600000))); }

    // Starts the command, answers its confirmation with `confirm` (ahead of the messages the
    // test announced) and runs the clock until everything is over.
    void read(MessageAnswer confirm = MessageAnswer::Ok)
    {
        // expectFirst puts the confirmation ahead of the closing messages the case has already
        // announced, because cases announce those before calling read or write.
        prompts.messages.expectFirst("Read data from radio.\r\nDo you wish continue?", confirm);
        // True only says the command was taken; the whole run, timeouts included, happens in run()
        // on the manual clock.
        ASSERT_TRUE(ops.startRead());
        run();
    }
    void write(MessageAnswer confirm = MessageAnswer::Ok)
    {
        // The confirmation comes after the deferred start, so it is answered during run(), not
        // inside startWrite.
        prompts.messages.expectFirst("Write data to radio.\r\nDo you wish continue?", confirm);
        ASSERT_TRUE(ops.startWrite());
        run();
    }

    // The names of the frames that reached the simulated port, in order; RecordingPort sits
    // between the session and the simulated port to keep them.
    std::vector<std::string> frames() const { return port.sentNames(); }
    std::vector<Milliseconds> greetingTimes() const
    {
        std::vector<Milliseconds> out;
        for (const testing::RecordingPort::Sent& sent : port.sent) {
            if (sent.bytes == greetingFrame()) {
                out.push_back(sent.at);
            }
        }
        return out;
    }
    std::vector<std::string> messages() const
    {
        // Only the texts of the messages shown, in order; buttons and icons are read from
        // prompts.messages.shown() where a case needs them.
        std::vector<std::string> out;
        for (const auto& shown : prompts.messages.shown()) {
            out.push_back(shown.text);
        }
        return out;
    }

    void expectIdle() const
    {
        // Everything a finished operation must leave behind, whatever way it ended: port closed,
        // no operation, both step counters at 0, no reply timer, not busy, no progress window and
        // no timer left on the clock.
        EXPECT_FALSE(simPort.isOpen()) << "port left open";
        EXPECT_EQ(ops.operation(), LinkOperation::None);
        EXPECT_EQ(session.operationState().readStep, 0);
        EXPECT_EQ(session.operationState().writeStep, 0);
        EXPECT_FALSE(session.replyTimerRunning());
        EXPECT_FALSE(ops.isBusy());
        EXPECT_FALSE(prompts.progressOpen());
        EXPECT_FALSE(clock.hasRunningTimers());
    }

    // The manual clock moves only in run() or advance(), so every time a case checks is an exact
    // multiple of the session's waits, such as 1500 ms per reply timeout.
    ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort simPort{radio, clock};
    // Sits between the session and the simulated port, so every frame is logged with its clock
    // time before the virtual radio sees it.
    testing::RecordingPort port{simPort, clock};
    model::ModelState model = newDocumentState();
    model::LanguageState language;
    RadioLinkState link;
    testing::RecordingOperationPrompts prompts{&clock};
    // The session holds the model's own image, which is why a read changes bench.model.radioImage
    // directly and why the delivered read must keep and restore it.
    LinkSession session{port, clock, model.radioImage, prompts};
    TestShell shell{prompts, model};
    // Built last because it becomes the session's listener and needs every member above it.
    RadioOperations ops{model, language, link, session, clock, prompts, shell};
};

// The default identity with one change made by the lambda; the same pattern is used for faults
// below.
sim::RadioIdentity radioWith(std::function<void(sim::RadioIdentity&)> change)
{
    sim::RadioIdentity identity;
    change(identity);
    return identity;
}

sim::RadioFaults faultsWith(std::function<void(sim::RadioFaults&)> change)
{
    sim::RadioFaults faults;
    change(faults);
    return faults;
}

// Frame numbers as the radio counts them in a first attempt (greeting = 1).
constexpr int kReadEndFrame = 5 + 2 * 58 + 1;  // greeting, 02, 06, R1E0, 06, 58 x (R, 06), E
// With the counts above, the read's end frame is number 122 and the write's is 63; the end-frame
// case gives these numbers to lostReplies to drop the radio's reply to E.
constexpr int kWriteEndFrame = 7 + 53 + 2 + 1; // ... R140, 06, 53 W, two section ends, E

// ---- full read and full write -------------------------------------------------------------------

TEST(RadioOperations, AFullReadBringsTheRadioIntoANewUntitledDocument)
{
    // A separate document whose packed bytes seed the radio, so the read can be checked against a
    // known document.
    model::ModelState source = newDocumentState();
    putDistinctiveValues(source);
    const model::RadioImage sourceImage = packedImage(source);

    Bench bench;
    auto& memory = bench.radio.memory();
    // Only the two ranges a transfer moves are taken from the packed source; 0x1B0 to 0x1FF stays
    // as the radio's own, and from 0x3A0 on the radio holds a fill value never read.
    std::copy(sourceImage.begin(), sourceImage.begin() + 0x1B0, memory.begin());
    std::copy(sourceImage.begin() + 0x200, sourceImage.begin() + 0x3A0, memory.begin() + 0x200);
    std::fill(memory.begin() + 0x3A0, memory.end(), 0x3C);
    // The image is pre-filled so bytes the read must not touch stay visibly unchanged.
    std::fill(bench.model.radioImage.begin(), bench.model.radioImage.end(), 0x77);
    // Entry 14 has no place in the test block, so the later equality with the decoded block shows
    // the read replaced the whole table.
    bench.model.testData[14] = 99;
    // A named, saved document, so the read's switch to an untitled new.dat shows up.
    bench.model.documentFileName = "/home/dealer/customer.dat";
    bench.model.isUntitled = false;

    bench.prompts.messages.expect("Read Data Completed.");
    bench.read();

    // The plain read's frame plan, test mode being off.
    EXPECT_EQ(bench.frames(), testing::readSessionFrames(false));
    // Two messages in all: the confirmation and "Read Data Completed.".
    EXPECT_EQ(bench.messages().size(), 2U);
    bench.expectIdle();
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);

    // The image holds the radio's memory, except the test block (left as filled) and what is
    // never transferred (left as it was).
    const model::RadioImage& image = bench.model.radioImage;
    for (std::size_t a = 0; a < model::kImageSize; ++a) {
        // For example, byte 0x3A0 must still be 0x77 (never transferred), byte 0x1F5 must be 0xFF
        // (test block, filled), and byte 0x100 must equal the radio's byte.
        const std::uint8_t expected = a >= 0x3A0 ? 0x77 : (a >= 0x1F0 && a < 0x200) ? 0xFF : memory[a];
        ASSERT_EQ(image[a], expected) << "image byte " << a;
    }
    // The test block went into the table instead; entries 14 and 15 have no place in it.
    EXPECT_EQ(bench.model.testData,
              model::decodeTestDataBlock(std::span<const std::uint8_t>(memory).subspan(0x1F0, 16)));

    // The document is the source document: it packs into the very same bytes.
    const model::RadioImage repacked = packedImage(bench.model);
    // The two compared ranges leave out 0x1A0 to 0x1FF, where the information bytes and test block
    // sit.
    EXPECT_TRUE(std::equal(repacked.begin(), repacked.begin() + 0x1A0, sourceImage.begin()));
    EXPECT_TRUE(std::equal(repacked.begin() + 0x200, repacked.begin() + 0x3A0, sourceImage.begin() + 0x200));
    EXPECT_EQ(bench.model.document.channelCount, 3);
    EXPECT_EQ(bench.model.document.settings.embeddedMessage1.value(), "CORVANE BENCH");
    EXPECT_EQ(bench.model.document.radioType.modelCode.value(), "Z740E");
    EXPECT_EQ(bench.model.currentModel.currentBand, "400 - 480 MHz");

    // A read gives a new untitled document that counts as changed, whatever file was open before.
    EXPECT_EQ(bench.model.documentFileName, "new.dat");
    EXPECT_TRUE(bench.model.isUntitled);
    EXPECT_TRUE(model::documentChanged(bench.model));
    EXPECT_FALSE(bench.model.suppressRangeWarnings);
    // Child windows are closed twice before the new document is shown; this log is the whole
    // window traffic of a successful read.
    EXPECT_EQ(bench.shell.calls, (std::vector<std::string>{"close child windows", "close child windows",
                                                           "show document new.dat quietly"}));

    // The identity values are kept for the checks and for "Setting.ini".
    EXPECT_EQ(bench.link.radioModelCode, "Z740E");
    EXPECT_EQ(bench.link.radioBandCode, 2);
    EXPECT_EQ(bench.link.radioVersion, "Z300");
    EXPECT_FALSE(bench.link.radioKilled);

    // The window opened, followed the blocks and closed before the completion message.
    const auto events = bench.prompts.eventTexts();
    ASSERT_GE(events.size(), 4U);
    // Event 0 is the confirmation, so the window opens right after it is answered.
    EXPECT_EQ(events[1], "progress open Read");
    // The last event is the completion message, so the window is closed before it appears.
    EXPECT_EQ(events[events.size() - 2], "progress close");
    const auto percents = bench.prompts.percents();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // The last block, 0x390, gives 912 * 100 / 928 = 98.28, shown as 98.
    EXPECT_EQ(percents.front(), 2);  // block 0x010: 16 * 100 / 928 = 1.7
    EXPECT_EQ(percents.back(), 98);  // block 0x390
}

TEST(RadioOperations, AFullWriteSendsThePackedDocumentAndLeavesTheRadiosOwnBlocks)
{
    Bench bench;
    putDistinctiveValues(bench.model);
    // After the snapshot and copying the flags, the edited document counts as saved, so
    // documentChanged afterwards shows whether the write touched it.
    model::takeSnapshot(bench.model);
    bench.model.savedFlags = bench.model.flags;
    auto& memory = bench.radio.memory();
    // The radio's own byte at 0x14B, set here before the write; the expected image below keeps it.
    memory[0x14B] = 0x00; // the radio's own "Reset Allowed"
    // A pattern from 0x3A0 on, the part no write sends, compared against `before` afterwards.
    for (std::size_t a = 0x3A0; a < memory.size(); ++a) {
        memory[a] = static_cast<std::uint8_t>(a * 7);
    }
    const sim::RadioMemory before = memory;
    const model::ConfigDocument document = bench.model.document;

    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();

    EXPECT_EQ(bench.frames(), testing::writeSessionFrames(false));
    bench.expectIdle();
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_EQ(bench.shell.calls, std::vector<std::string>{"commit editors"});
    // The first greeting waited for the editors' commits.
    EXPECT_EQ(bench.greetingTimes(), std::vector<Milliseconds>{100ms});

    // What the radio should hold: the packed document with the radio's 0x14B byte, and 12 bytes at
    // 0x1A0 taken from the identity reply, each except index 6.
    model::RadioImage expected = packedImage(bench.model);
    expected[0x14B] = 0x00;
    const Bytes identity = bench.radio.identityReply();
    for (std::size_t k = 0; k < 12; ++k) {
        if (k != 6) {
            expected[0x1A0 + k] = identity[k];
        }
    }
    for (std::size_t a = 0; a < memory.size(); ++a) {
        // The sent ranges are the same two a read fetches; every other byte must still be the
        // radio's earlier byte.
        const bool sent = a < 0x1B0 || (a >= 0x200 && a < 0x3A0);
        ASSERT_EQ(memory[a], sent ? expected[a] : before[a]) << "radio byte " << a;
    }
    // The radio's 0x14B byte also reached the model's image, the one change a write makes on this
    // side.
    EXPECT_EQ(bench.model.radioImage[0x14B], 0x00);

    // A write changes the image only.
    EXPECT_EQ(bench.model.document, document);
    // The file name and saved state stay as they were.
    EXPECT_EQ(bench.model.documentFileName, "new.dat");
    EXPECT_FALSE(model::documentChanged(bench.model));

    // The bar jumps over the information block: 0x1A0 is 45%, 0x200 is 55%.
    const auto percents = bench.prompts.percents();
    // 0x1A0 gives 416 * 100 / 928 = 44.8, shown as 45, and 0x200 gives 512 * 100 / 928 = 55.2,
    // shown as 55; the percentage shown right after 45 must be 55.
    const auto at45 = std::find(percents.begin(), percents.end(), 45);
    ASSERT_NE(at45, percents.end());
    ASSERT_NE(at45 + 1, percents.end());
    EXPECT_EQ(*(at45 + 1), 55);
    // adjacent_find with greater_equal finds the first pair where a value is not below the next,
    // so reaching the end means each shown percentage is strictly greater than the one before.
    EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<>()) == percents.end())
        << "every shown percentage grows";
    EXPECT_EQ(percents.back(), 98);
}

TEST(RadioOperations, WhatAWriteSendsReadsBackAsTheSameDocument)
{
    Bench bench;
    putDistinctiveValues(bench.model);
    const model::RadioImage written = packedImage(bench.model);
    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();

    // Assigned, not rebound: the session's image and the shell's state are references into
    // bench.model, so they keep pointing at the fresh document.
    bench.model = newDocumentState();
    bench.prompts.messages.expect("Read Data Completed.");
    bench.read();
    model::RadioImage reread = packedImage(bench.model);
    // The radio kept its own "Reset Allowed" byte (0xFF, read back as the fall-back 1).
    EXPECT_EQ(bench.radio.memory()[0x14B], 0xFF);
    // Copying the written byte over ignores only the 0x14B difference; every other byte of the two
    // ranges must match.
    reread[0x14B] = written[0x14B];
    EXPECT_TRUE(std::equal(reread.begin(), reread.begin() + 0x1A0, written.begin()));
    EXPECT_TRUE(std::equal(reread.begin() + 0x200, reread.begin() + 0x3A0, written.begin() + 0x200));
    bench.expectIdle();
}

// ---- refusals before anything is sent -----------------------------------------------------------

TEST(RadioOperations, CommandsThatStopBeforeTheFirstGreeting)
{
    // Each case prepares a fresh bench, issues one command and expects it to stop before any frame
    // goes out, with its own failure reason.
    struct Case
    {
        const char* name;
        std::function<void(Bench&)> prepare;
        std::function<void(Bench&)> start;
        OperationFailure failure;
    };
    const Case cases[] = {
        {"read declined",
         [](Bench& b) { b.prompts.messages.expect("Read data from radio.", MessageAnswer::Cancel); },
         [](Bench& b) { b.ops.startRead(); }, OperationFailure::Declined},
        {"write declined",
         [](Bench& b) {
             putDistinctiveValues(b.model);
             b.prompts.messages.expect("Write data to radio.", MessageAnswer::Cancel);
         },
         [](Bench& b) { b.ops.startWrite(); }, OperationFailure::Declined},
        {"write without a channel",
         [](Bench& b) { b.prompts.messages.expect("Only when it at least has data of one channel,  can it be writed."); },
         [](Bench& b) { b.ops.startWrite(); }, OperationFailure::NoChannel},
        {"write of a document that cannot be packed",
         [](Bench& b) {
             putDistinctiveValues(b.model);
             // A tone written as a decimal value that the packer refuses, so the write stops at
             // packing with a message naming it.
             b.model.document.channels[0].rxTone = "88.5";
             b.prompts.messages.expect("88.5");
         },
         [](Bench& b) { b.ops.startWrite(); }, OperationFailure::PackingRejected},
        {"no port for a read",
         [](Bench& b) {
             // An empty port id makes the port fail to open, at the start of the command.
             b.shell.port.clear();
             b.prompts.messages.expect("Cannot Open Communication Port.");
         },
         [](Bench& b) { b.ops.startRead(); }, OperationFailure::PortNotOpened},
        {"no port for a write",
         [](Bench& b) {
             putDistinctiveValues(b.model);
             b.shell.port.clear();
             b.prompts.messages.expect("Cannot Open Communication Port.");
         },
         [](Bench& b) { b.ops.startWrite(); }, OperationFailure::PortNotOpened},
        {"no port for an information read",
         [](Bench& b) {
             b.shell.port.clear();
             b.prompts.messages.expect("Cannot Open Communication Port.");
         },
         [](Bench& b) { b.ops.startRadioInfoRead(); }, OperationFailure::PortNotOpened},
    };
    // For each case: nothing sent, document and image untouched, NotStarted, the given failure,
    // every announced message answered, and the link idle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        c.prepare(bench);
        const model::ConfigDocument document = bench.model.document;
        const model::RadioImage image = bench.model.radioImage;
        c.start(bench);
        bench.run();
        EXPECT_TRUE(bench.port.sent.empty());
        EXPECT_EQ(bench.model.document, document);
        EXPECT_EQ(bench.model.radioImage, image);
        EXPECT_EQ(bench.ops.lastResult(), OperationResult::NotStarted);
        EXPECT_EQ(bench.ops.lastFailure(), c.failure);
        EXPECT_TRUE(bench.prompts.messages.allAnswered());
        bench.expectIdle();
    }
    // The packing problem is shown as a warning.
    Bench bench;
    // Same document as the packing case, on its own bench, to read the icon of its only message.
    putDistinctiveValues(bench.model);
    bench.model.document.channels[0].rxTone = "88.5";
    bench.prompts.messages.expect("88.5");
    bench.ops.startWrite();
    bench.run();
    ASSERT_EQ(bench.prompts.messages.shown().size(), 1U);
    EXPECT_EQ(bench.prompts.messages.shown()[0].icon, MessageIcon::Exclamation);
}

// ---- identity checks ----------------------------------------------------------------------------

TEST(RadioOperations, IdentityChecks)
{
    // Identity replies that differ from the document, for a read or a write; a failing case must
    // stop before any block moves.
    struct Case
    {
        const char* name;
        sim::RadioIdentity identity;
        bool write;
        std::vector<std::string> messages; // after the confirmation
        MessageIcon icon;                   // of the first of them
        OperationFailure failure;           // None: succeeds
    };
    const Case cases[] = {
        {"earlier model code, read", radioWith([](auto& r) { r.modelCode = "Z740F"; }), false,
         {"Read Data Completed."}, MessageIcon::None, OperationFailure::None},
        {"earlier model code, write", radioWith([](auto& r) { r.modelCode = "Z740F"; }), true,
         {"Write Data Completed."}, MessageIcon::None, OperationFailure::None},
        {"other band, read", radioWith([](auto& r) { r.bandCode = 0; }), false, {"Read Data Completed."},
         MessageIcon::None, OperationFailure::None},
        {"other band, write", radioWith([](auto& r) { r.bandCode = 0; }), true,
         {"Frequency band is different,Overwrite?"}, MessageIcon::Exclamation, OperationFailure::BandMismatch},
        {"killed and stunned", radioWith([](auto& r) { r.killed = r.stunned = true; }), true,
         {"Radio is killed,can't be written!"}, MessageIcon::None, OperationFailure::RadioKilled},
        {"stunned", radioWith([](auto& r) { r.stunned = true; }), true, {"Radio is fainted,can't be written!"},
         MessageIcon::None, OperationFailure::RadioStunned},
        {"killed, read", radioWith([](auto& r) { r.killed = true; }), false, {"Read Data Completed."},
         MessageIcon::None, OperationFailure::None},
        {"other model", radioWith([](auto& r) { r.modelCode = "AB12"; }), true,
         {"Model type is wrong.\r\nPC is ZT740-16\r\nRadio is AB12"}, MessageIcon::None, OperationFailure::ModelMismatch},
        {"other model and band", radioWith([](auto& r) {
             r.modelCode = "AB12";
             r.bandCode = 1;
         }),
         false, {"Model type is wrong.\r\nPC is ZT740-16\r\nRadio is AB12"}, MessageIcon::None, OperationFailure::ModelMismatch},
        {"other version", radioWith([](auto& r) { r.firmwareVersion = "V200"; }), false,
         {"Message 9062\r\nMessage 9060 V2.00\r\nMessage 9061 Z3.00"}, MessageIcon::None, OperationFailure::VersionMismatch},
        {"other version and band, write", radioWith([](auto& r) {
             r.firmwareVersion = "V200";
             r.bandCode = 1;
         }),
         true, {"Message 9062"}, MessageIcon::None, OperationFailure::VersionMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(c.identity);
        putDistinctiveValues(bench.model);
        model::takeSnapshot(bench.model);
        const model::ConfigDocument document = bench.model.document;
        const sim::RadioMemory memory = bench.radio.memory();
        for (const std::string& message : c.messages) {
            // The version question is answered No, declining the hand-over; every other message is
            // answered OK.
            bench.prompts.messages.expect(message, c.messages.front().starts_with("Message") ? MessageAnswer::No
                                                                                              : MessageAnswer::Ok);
        }
        c.write ? bench.write() : bench.read();
        const auto shown = bench.prompts.messages.shown();
        // The confirmation plus the case's own messages, and nothing else.
        ASSERT_EQ(shown.size(), 1 + c.messages.size());
        // shown[1] is the first message after the confirmation.
        EXPECT_EQ(shown[1].icon, c.icon);
        const bool succeeds = c.failure == OperationFailure::None;
        EXPECT_EQ(bench.ops.lastResult(), succeeds ? OperationResult::Succeeded : OperationResult::Failed);
        EXPECT_EQ(bench.ops.lastFailure(), c.failure);
        if (!succeeds) {
            // Refused at the check gate: nothing transferred, the document as it was.
            EXPECT_EQ(bench.frames().back(), "06");
            EXPECT_TRUE(bench.radio.writtenAddresses().empty());
            EXPECT_EQ(bench.model.document, document);
            EXPECT_EQ(bench.radio.memory(), memory);
        }
        bench.expectIdle();
    }
}

TEST(RadioOperations, YesToTheVersionQuestionHandsOverToTheOtherVersion)
{
    // Yes to the version question starts the V200 program and ends this one; the read itself
    // counts as failed.
    Bench bench(radioWith([](auto& r) { r.firmwareVersion = "V200"; }));
    bench.prompts.messages.expect("Message 9062", MessageAnswer::Yes);
    bench.read();
    ASSERT_EQ(bench.shell.launcher.started.size(), 1U);
    EXPECT_EQ(bench.shell.launcher.started[0], std::filesystem::path("/opt/corvane/V200/Corvane"));
    EXPECT_TRUE(bench.shell.launcher.ended);
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Failed);
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::VersionMismatch);
    bench.expectIdle();
}

// ---- timeouts and retries -----------------------------------------------------------------------

TEST(RadioOperations, ASilentRadioGetsThreeGreetingsThenTheRetryQuestion)
{
    // The radio starts silent and is fixed in the question's callback, so a retry succeeds and a
    // cancel ends with NoAnswer.
    for (const MessageAnswer answer : {MessageAnswer::Ok, MessageAnswer::Cancel}) {
        SCOPED_TRACE(answer == MessageAnswer::Ok ? "retry" : "cancel");
        Bench bench({}, faultsWith([](auto& f) { f.silent = true; }));
        const model::ConfigDocument document = bench.model.document;
        Milliseconds askedAt{-1};
        bool listeningWhileAsked = true;
        // Runs when the question is shown: records the clock time and whether the session still
        // listens, then makes the radio answer again.
        bench.prompts.messages.expect("Check Connection. Retry or Cancel?", answer, [&] {
            askedAt = bench.clock.now();
            listeningWhileAsked = bench.session.cursor().listening;
            bench.radio.faults().silent = false; // the user plugs the cable in
        });
        if (answer == MessageAnswer::Ok) {
            bench.prompts.messages.expect("Read Data Completed.");
        }
        bench.read();

        // Three greetings at 0, 1500 and 3000 ms, each with a 1500 ms reply timeout, so the third
        // times out at 4500 ms and the question comes then.
        EXPECT_EQ(askedAt, 4500ms);
        // The session stops listening while the user is asked, so no late reply can move the step
        // meanwhile.
        EXPECT_FALSE(listeningWhileAsked);
        const auto& question = bench.prompts.messages.shown()[1];
        EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(question.icon, MessageIcon::Question);
        const auto greetings = bench.greetingTimes();
        if (answer == MessageAnswer::Ok) {
            // The clock does not move during the answer, so the retry's greeting goes out at 4500
            // ms, the moment of the question.
            EXPECT_EQ(greetings, (std::vector<Milliseconds>{0ms, 1500ms, 3000ms, 4500ms}));
            // The window went back to 0% before the new attempt.
            const auto events = bench.prompts.eventTexts();
            // The first "progress 0%" event comes straight after the question, before the new
            // attempt's first greeting.
            const auto reset = std::find(events.begin(), events.end(), "progress 0%");
            ASSERT_NE(reset, events.end());
            EXPECT_TRUE((reset - 1)->starts_with("message Check Connection. Retry or Cancel?\r\n")) << *(reset - 1);
            EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
            EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::None);
        } else {
            EXPECT_EQ(greetings, (std::vector<Milliseconds>{0ms, 1500ms, 3000ms}));
            EXPECT_EQ(bench.model.document, document);
            EXPECT_EQ(bench.ops.lastResult(), OperationResult::Failed);
            EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::NoAnswer);
        }
        bench.expectIdle();
    }
}

TEST(RadioOperations, ALostReplyMidReadRestartsFromTheGreetingWithTheProgressAtZero)
{
    // Greeting, 02, 06, R1E0 and 06 are frames 1 to 5, and block requests start at frame 6 with
    // one block per 0x10; 0x100 is block 16, so its request is frame 6 + 2 * 16 = 38.
    constexpr int kBlock0x100Request = 6 + 2 * 0x10; // R100
    Bench bench({}, faultsWith([](auto& f) { f.lostReplies = {kBlock0x100Request}; }));
    Milliseconds askedAt{0};
    bench.prompts.messages.expect("Check Connection.", MessageAnswer::Ok, [&] { askedAt = bench.clock.now(); });
    bench.prompts.messages.expect("Read Data Completed.");
    bench.read();

    const auto frames = bench.frames();
    // The second greeting marks the restart; the frame before it is the request whose reply was
    // lost.
    const auto second = std::find(frames.begin() + 1, frames.end(), "PROGRAM");
    ASSERT_NE(second, frames.end());
    EXPECT_EQ(*(second - 1), "R100");
    EXPECT_EQ(std::vector<std::string>(second, frames.end()), testing::readSessionFrames(false));
    // The reply timer ran its 1500 ms after the request.
    const auto request = std::find_if(bench.port.sent.begin(), bench.port.sent.end(),
                                      [](const auto& s) { return testing::frameName(s.bytes) == "R100"; });
    // The question comes exactly one reply timeout after the unanswered request.
    EXPECT_EQ(askedAt - request->at, 1500ms);
    // Progress: up to the block before, back to 0, then up again from the first block.
    const auto percents = bench.prompts.percents();
    const auto zero = std::find(percents.begin(), percents.end(), 0);
    ASSERT_NE(zero, percents.end());
    // The last percentage before 0 is block 0xF0's, 240 * 100 / 928 = 25.9, shown as 26; the first
    // after it is block 0x10's, 2.
    EXPECT_EQ(*(zero - 1), transferPercent(0xF0, 0x3A0));
    EXPECT_EQ(*(zero + 1), transferPercent(0x10, 0x3A0));
    bench.expectIdle();
}

TEST(RadioOperations, ALostAcknowledgementOfTheEndFrameIsNoError)
{
    // The radio's reply to the end frame is dropped, for a read and a write in turn.
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        const int endFrame = write ? kWriteEndFrame : kReadEndFrame;
        Bench bench({}, faultsWith([&](auto& f) { f.lostReplies = {endFrame}; }));
        putDistinctiveValues(bench.model);
        Milliseconds shownAt{0};
        bench.prompts.messages.expect(write ? "Write Data Completed." : "Read Data Completed.", MessageAnswer::Ok,
                                      [&] { shownAt = bench.clock.now(); });
        write ? bench.write() : bench.read();
        ASSERT_EQ(bench.frames().back(), "E");
        // The completion message appears one reply timeout after E went out, and the operation
        // still succeeds.
        EXPECT_EQ(shownAt - bench.port.sent.back().at, 1500ms);
        EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
        bench.expectIdle();
    }
}

TEST(RadioOperations, ACablePulledMidWriteLeadsToTheRetryQuestion)
{
    // The cable goes out at frame 30, after the write has begun sending blocks.
    constexpr int kPulledAt = 30; // a WriteFrame in the first section
    struct Case
    {
        const char* name;
        std::vector<MessageAnswer> answers; // to each retry question
        bool cableBackForRetry;
        bool completes;
    };
    const Case cases[] = {
        {"retry with the cable back", {MessageAnswer::Ok}, true, true},
        {"cancel", {MessageAnswer::Cancel}, true, false},
        {"retry with the cable still out, then cancel", {MessageAnswer::Ok, MessageAnswer::Cancel}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench({}, faultsWith([&](auto& f) { f.cablePulledAtFrame = kPulledAt; }));
        putDistinctiveValues(bench.model);
        bool portOpenWhileAsked = true;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // On the question the callback notes whether the port is still open and plugs the
            // cable back for the retry; in the third case only the second question plugs it back,
            // and that one is answered Cancel.
            bench.prompts.messages.expect("Check Connection. Retry or Cancel?", c.answers[i], [&bench, &c, &portOpenWhileAsked, i] {
                portOpenWhileAsked = portOpenWhileAsked && bench.simPort.isOpen();
                bench.simPort.setPluggedIn(c.cableBackForRetry || i > 0);
            });
        }
        if (c.completes) {
            bench.prompts.messages.expect("Write Data Completed.");
        } else {
            // Part of the document reached the radio before the cable went.
            bench.prompts.messages.expect(mixedMessage(std::nullopt, model::Language::English));
        }
        bench.write();
        // The port is closed before the user is asked.
        EXPECT_FALSE(portOpenWhileAsked);
        EXPECT_EQ(bench.ops.lastResult(), c.completes ? OperationResult::Succeeded : OperationResult::Failed);
        EXPECT_EQ(bench.ops.lastFailure(), c.completes ? OperationFailure::None : OperationFailure::NoAnswer);
        if (c.completes) {
            // The whole plan again from the greeting, on the reopened port.
            const auto frames = bench.frames();
            const auto second = std::find(frames.begin() + 1, frames.end(), "PROGRAM");
            ASSERT_NE(second, frames.end());
            // After a retry the whole write plan runs again from the greeting, on a reopened port.
            EXPECT_EQ(std::vector<std::string>(second, frames.end()), testing::writeSessionFrames(false));
            const model::RadioImage expected = packedImage(bench.model);
            // The second written range must hold the packed document after the retry.
            EXPECT_TRUE(std::equal(expected.begin() + 0x200, expected.begin() + 0x3A0,
                                   bench.radio.memory().begin() + 0x200));
        }
        bench.expectIdle();
    }
}

// ---- the password -------------------------------------------------------------------------------

TEST(RadioOperations, PasswordCheck)
{
    // A radio password, the entry made beforehand and the dialog's answers; attempts counts
    // greetings, so a restart shows up as a second one.
    struct Case
    {
        const char* name;
        std::string radioPassword;   // "" = FF FF FF FF
        std::string entered;         // before the read
        std::vector<std::optional<std::string>> dialog; // answers, in order
        std::vector<std::string> messages;              // after the confirmation
        bool succeeds;
        int attempts;
    };
    const Case cases[] = {
        {"no password", "", "", {}, {"Read Data Completed."}, true, 1},
        {"two characters, entered before", "AB", "AB", {}, {"Read Data Completed."}, true, 1},
        {"wrong, then right in the dialog", "AB", "", {"AB"}, {"Read Data Completed."}, true, 2},
        {"case counts", "ab", "AB", {"ab  "}, {"Read Data Completed."}, true, 2},
        {"wrong twice", "AB", "XY", {"ZZ"}, {"PassWord Failure!"}, false, 1},
        {"cancel ends silently", "AB", "", {std::nullopt}, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        bench.radio.setPassword(c.radioPassword);
        if (!c.radioPassword.empty()) {
            // With a password set, the last two bytes of the four at 0x1EC are 00.
            EXPECT_EQ(bench.radio.memory()[0x1EE], 0x00); // two characters + 00 00
        }
        // The entry the check uses first, before any dialog.
        bench.link.enteredPassword = c.entered;
        bool timerStoppedForDialog = true;
        for (const auto& answer : c.dialog) {
            // Dialog answers are taken in order; each callback checks that the reply timer is
            // stopped while the dialog is open.
            bench.prompts.expectPassword(answer, [&] {
                timerStoppedForDialog = timerStoppedForDialog && !bench.session.replyTimerRunning();
            });
        }
        for (const std::string& message : c.messages) {
            bench.prompts.messages.expect(message);
        }
        const model::ConfigDocument document = bench.model.document;
        bench.read();
        EXPECT_EQ(bench.ops.lastResult(), c.succeeds ? OperationResult::Succeeded : OperationResult::Failed);
        EXPECT_EQ(bench.ops.lastFailure(), c.succeeds ? OperationFailure::None : OperationFailure::PasswordRefused);
        // An accepted entry from the dialog restarts from the greeting (2 attempts); a second
        // wrong entry fails the read within the first attempt.
        EXPECT_EQ(static_cast<int>(bench.greetingTimes().size()), c.attempts);
        EXPECT_EQ(bench.prompts.messages.shown().size(), 1 + c.messages.size());
        if (!c.dialog.empty()) {
            // The dialog opened with the earlier entry, the reply timer stopped meanwhile.
            const auto events = bench.prompts.eventTexts();
            // The dialog opens filled with the earlier entry, empty when none was made.
            EXPECT_NE(std::find(events.begin(), events.end(), "password " + c.entered), events.end());
            EXPECT_TRUE(timerStoppedForDialog);
        }
        if (!c.succeeds) {
            // A refused password ends after the request for block 0x1E0, before its
            // acknowledgement, and the document stays as it was.
            EXPECT_EQ(bench.frames().back(), "R1E0");
            EXPECT_EQ(bench.model.document, document);
        }
        bench.expectIdle();
    }
}

TEST(RadioOperations, ThePasswordCommandKeepsTheEntryForTheRun)
{
    Bench bench;
    // Trailing spaces are dropped, so "12 " is kept as "12".
    bench.prompts.expectPassword("12 ");
    bench.ops.showPasswordDialog();
    EXPECT_EQ(bench.link.enteredPassword, "12");
    // Cancel leaves the earlier entry in place.
    bench.prompts.expectPassword(std::nullopt);
    bench.ops.showPasswordDialog();
    EXPECT_EQ(bench.link.enteredPassword, "12");
    const auto events = bench.prompts.eventTexts();
    // The dialog opened first empty, then filled with the kept entry.
    EXPECT_EQ(events, (std::vector<std::string>{"password ", "password 12"}));

    bench.radio.setPassword("12");
    bench.prompts.messages.expect("Read Data Completed.");
    // The kept entry matches the radio, so the read needs no dialog.
    bench.read(); // no dialog
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
}

TEST(Password, AcceptedAndEntered)
{
    // A block 0x1E0 frame: the four header bytes, padding to 16 bytes, then the four password
    // bytes, which sit at offset 12 of the block, that is at 0x1EC.
    auto block = [](std::initializer_list<std::uint8_t> password) {
        Frame frame{kWriteCommand, 0x01, 0xE0, 16};
        frame.resize(16, '0');
        frame.insert(frame.end(), password);
        return frame;
    };
    // Four FF bytes accept any entry, empty or not.
    EXPECT_TRUE(passwordAccepted(block({0xFF, 0xFF, 0xFF, 0xFF}), ""));
    EXPECT_TRUE(passwordAccepted(block({0xFF, 0xFF, 0xFF, 0xFF}), "1234"));
    // Characters must match exactly, case included, and a longer entry is refused.
    EXPECT_TRUE(passwordAccepted(block({'A', 'B', 0x00, 0x00}), "AB"));
    EXPECT_FALSE(passwordAccepted(block({'A', 'B', 0x00, 0x00}), "ab"));
    EXPECT_FALSE(passwordAccepted(block({'A', 'B', 0x00, 0x00}), "ABC"));
    // Spaces after the first character count as padding, so "A" matches.
    EXPECT_TRUE(passwordAccepted(block({'A', ' ', ' ', ' '}), "A"));
    EXPECT_TRUE(passwordAccepted(block({'9', '9', '9', '9'}), "9999"));

    // An entry is cut at its first NUL, loses trailing spaces and keeps at most four characters; a
    // leading space stays.
    EXPECT_EQ(passwordFromEntry("AB  "), "AB");
    EXPECT_EQ(passwordFromEntry(std::string("A \0B", 4)), "A");
    EXPECT_EQ(passwordFromEntry("ABCDE"), "ABCD");
    EXPECT_EQ(passwordFromEntry(" A"), " A");
}

// ---- a read kept apart from the document -------------------------------------------------------

TEST(RadioOperations, AReadIntoACallbackSendsTheReadsFramesAndLeavesTheDocumentAlone)
{
    // The radio is seeded from a known document, once with test mode off and once on.
    model::ModelState source = newDocumentState();
    putDistinctiveValues(source);
    const model::RadioImage sourceImage = packedImage(source);
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        Bench bench;
        auto& memory = bench.radio.memory();
        std::copy(sourceImage.begin(), sourceImage.begin() + 0x1B0, memory.begin());
        std::copy(sourceImage.begin() + 0x200, sourceImage.begin() + 0x3A0, memory.begin() + 0x200);
        bench.model.testModeOn = testMode;
        // A value the delivered read must leave in the open document's table.
        bench.model.testData[2] = 42;
        std::fill(bench.model.radioImage.begin(), bench.model.radioImage.end(), 0x77);
        // The whole state before the read, to compare document, image, test data and file name
        // afterwards.
        const model::ModelState before = bench.model;

        std::vector<RadioReading> delivered;
        bench.prompts.messages.expectFirst("Read data from radio.\r\nDo you wish continue?");
        ASSERT_TRUE(bench.ops.startReadInto([&](const RadioReading& reading) { delivered.push_back(reading); }));
        bench.run();

        EXPECT_EQ(bench.frames(), testing::readSessionFrames(testMode));
        EXPECT_EQ(bench.messages().size(), 1U) << "no completion message: the caller shows the result";
        EXPECT_TRUE(bench.shell.calls.empty()) << "no window closed, no document shown";
        bench.expectIdle();
        EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
        EXPECT_TRUE(bench.model.document == before.document);
        EXPECT_TRUE(bench.model.radioImage == before.radioImage);
        EXPECT_EQ(bench.model.testData, before.testData);
        EXPECT_EQ(bench.model.documentFileName, before.documentFileName);

        ASSERT_EQ(delivered.size(), 1U);
        const RadioReading& reading = delivered.front();
        EXPECT_TRUE(std::equal(reading.image.begin(), reading.image.begin() + 0x1A0, memory.begin()));
        EXPECT_TRUE(std::equal(reading.image.begin() + 0x200, reading.image.begin() + 0x3A0, memory.begin() + 0x200));
        EXPECT_EQ(reading.modelCode, "Z740E");
        EXPECT_EQ(reading.bandCode, 2);
        // Only a test-mode read delivers the test-data table.
        EXPECT_EQ(reading.testData.has_value(), testMode);
        if (testMode) {
            EXPECT_EQ(*reading.testData,
                      model::decodeTestDataBlock(std::span<const std::uint8_t>(memory).subspan(0x1F0, 16)));
        }
    }

    // Declined, or a radio that never answers: nothing delivered, nothing changed.
    for (const bool silent : {false, true}) {
        // A declined read, then a silent radio whose retry question is answered Cancel: neither
        // delivers anything nor changes the image.
        Bench bench(sim::RadioIdentity{}, faultsWith([&](sim::RadioFaults& f) { f.silent = silent; }));
        std::fill(bench.model.radioImage.begin(), bench.model.radioImage.end(), 0x77);
        const model::RadioImage image = bench.model.radioImage;
        int calls = 0;
        bench.prompts.messages.expectFirst("Read data from radio.", silent ? MessageAnswer::Ok : MessageAnswer::Cancel);
        if (silent) {
            bench.prompts.messages.expect("Check Connection. Retry or Cancel?", MessageAnswer::Cancel);
        }
        ASSERT_TRUE(bench.ops.startReadInto([&](const RadioReading&) { ++calls; }));
        bench.run();
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(bench.model.radioImage == image);
        bench.expectIdle();
    }
}

// ---- test mode ----------------------------------------------------------------------------------

TEST(RadioOperations, TestModeFetchesTheTestBlockFirstAndSendsItFirst)
{
    {
        // A test-mode read fetches the test block into the table, and the image's test block stays
        // filled.
        Bench bench;
        bench.model.testModeOn = true;
        bench.prompts.messages.expect("Read Data Completed.");
        bench.read();
        EXPECT_EQ(bench.frames(), testing::readSessionFrames(true));
        EXPECT_EQ(bench.model.testData, model::decodeTestDataBlock(
                                            std::span<const std::uint8_t>(bench.radio.memory()).subspan(0x1F0, 16)));
        EXPECT_EQ(bench.model.radioImage[0x1F0], 0xFF);
        bench.expectIdle();
    }
    {
        Bench bench;
        bench.model.testModeOn = true;
        putDistinctiveValues(bench.model);
        // Sixteen entries, the last two ones with no place in the block; the encoded block is
        // compared with the radio's bytes at 0x1F0.
        bench.model.testData = {0x12, 0x34, 0x56, 0x123, 0x9A, 0xBC, 0xDE, 0xF0, 0x40, 1, 2, 3, 4, 5, 77, 88};
        bench.prompts.messages.expect("Write Data Completed.");
        bench.write();
        EXPECT_EQ(bench.frames(), testing::writeSessionFrames(true));
        const model::TestDataBlock block = model::encodeTestDataBlock(bench.model.testData);
        EXPECT_TRUE(std::equal(block.begin(), block.end(), bench.radio.memory().begin() + 0x1F0));
        // Frame 8 carries the test block, so it goes out before the other blocks.
        EXPECT_EQ(bench.port.sent[7].bytes, testDataFrame(block));
        bench.expectIdle();
    }
}

// ---- the radio-information read -----------------------------------------------------------------

TEST(RadioOperations, TheRadioInformationReadFetchesTheInformationBlock)
{
    Bench bench;
    bench.radio.setPassword("77"); // asked for nothing: the block is only information here
    // A fill that shows which image bytes the information read sets.
    bench.model.radioImage.fill(0x55);
    ASSERT_TRUE(bench.ops.startRadioInfoRead());
    bench.run();
    // Four blocks, 0x1B0 to 0x1E0, after the greeting exchange, then E.
    EXPECT_EQ(bench.frames(), (std::vector<std::string>{"PROGRAM", "02", "06", "R1B0", "06", "R1C0", "06", "R1D0",
                                                        "06", "R1E0", "06", "E"}));
    EXPECT_TRUE(bench.prompts.events().empty()); // no question, no window, no message
    EXPECT_EQ(bench.shell.calls, std::vector<std::string>{"show radio information"});
    // The serial number comes from the default identity's information block.
    EXPECT_EQ(bench.model.radioInfo.infoSerialNumber.value(), "2024010100000001");
    EXPECT_EQ(bench.model.radioInfo.infoModelCode, "Z740E");
    // The identity was neither kept nor copied; the rest of the first half is filled.
    EXPECT_TRUE(bench.link.radioModelCode.empty());
    // 0x1A1 is filled rather than copied from the identity, and 0x200 onward keeps the fill: only
    // the first half is touched.
    EXPECT_EQ(bench.model.radioImage[0x1A1], 0xFF);
    EXPECT_EQ(bench.model.radioImage[0x1F0], 0xFF);
    EXPECT_EQ(bench.model.radioImage[0x200], 0x55);
    // '7' is the first character of the radio's password, at 0x1EC in block 0x1E0.
    EXPECT_EQ(bench.model.radioImage[0x1EC], '7');
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    bench.expectIdle();
}

// A radio that stops answering an information read gets the read's retry question (OK and
// Cancel, question icon): Cancel ends it, OK starts it again from the greeting.
TEST(RadioOperations, TheRadioInformationReadAsksTheRetryQuestion)
{
    // Frames of an information read are numbered PROGRAM 1, 02 2, 06 3, R1B0 4, 06 5 and so on to
    // E at 12; lostReplies drops the radio's reply to that frame.
    struct Case
    {
        const char* name;
        sim::RadioFaults faults;
        bool asked;
        std::vector<Milliseconds> greetings; // when cancelled
    };
    const Case cases[] = {
        {"silent radio", faultsWith([](auto& f) { f.silent = true; }), true, {0ms, 1500ms, 3000ms}},
        {"identity lost", faultsWith([](auto& f) { f.lostReplies = {2}; }), true, {0ms}},
        {"acknowledgement after a block lost", faultsWith([](auto& f) { f.lostReplies = {5}; }), true, {0ms}},
        {"block lost", faultsWith([](auto& f) { f.lostReplies = {4}; }), true, {0ms}},
        {"end frame not acknowledged", faultsWith([](auto& f) { f.lostReplies = {12}; }), false, {0ms}},
    };
    for (const Case& c : cases) {
        for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MessageAnswer::Ok ? ", retried" : ", cancelled"));
            // The end-frame case asks nothing, so only its Cancel pass runs.
            if (!c.asked && answer == MessageAnswer::Ok) {
                continue;
            }
            Bench bench({}, c.faults);
            Milliseconds askedAt{-1};
            if (c.asked) {
                bench.prompts.messages.expect("Check Connection. Retry or Cancel?", answer, [&] {
                    askedAt = bench.clock.now();
                    // The radio is fixed while the question is open, so a retry runs to the end.
                    bench.radio.faults() = {}; // the user fixes the cable
                });
            }
            ASSERT_TRUE(bench.ops.startRadioInfoRead());
            bench.run();
            const bool succeeded = !c.asked || answer == MessageAnswer::Ok;
            if (c.asked) {
                ASSERT_EQ(bench.prompts.messages.shown().size(), 1U);
                EXPECT_EQ(bench.prompts.messages.shown()[0].buttons, MessageButtons::OkCancel);
                EXPECT_EQ(bench.prompts.messages.shown()[0].icon, MessageIcon::Question);
            }
            if (answer == MessageAnswer::Ok) {
                // Again from the greeting, right after the answer, and this time to the end.
                std::vector<Milliseconds> greetings = c.greetings;
                // The retry's greeting goes out at the moment of the answer.
                greetings.push_back(askedAt);
                EXPECT_EQ(bench.greetingTimes(), greetings);
                EXPECT_EQ(bench.model.radioInfo.infoSerialNumber.value(), "2024010100000001");
            } else {
                EXPECT_EQ(bench.greetingTimes(), c.greetings);
            }
            EXPECT_EQ(bench.ops.lastResult(), succeeded ? OperationResult::Succeeded : OperationResult::Failed);
            EXPECT_EQ(bench.ops.lastFailure(), succeeded ? OperationFailure::None : OperationFailure::NoAnswer);
            EXPECT_EQ(bench.shell.calls.size(), succeeded ? 1U : 0U);
            bench.expectIdle();
        }
    }
}

// ---- one operation at a time --------------------------------------------------------------------

TEST(RadioOperations, ASecondCommandWhileOneRunsIsRefusedWithoutTouchingIt)
{
    Bench bench;
    ASSERT_TRUE(bench.ops.startRadioInfoRead());
    // A few exchanges in, with the port open and the step past its start.
    bench.clock.advance(30ms); // a few exchanges in
    ASSERT_EQ(bench.ops.operation(), LinkOperation::RadioInfoRead);
    const auto cursor = bench.session.cursor().currentAddress;
    const auto step = bench.session.operationState().readStep;
    const auto sentSoFar = bench.port.sent.size();
    // Each refused command returns false and leaves the cursor, step and sent frames as they were.
    EXPECT_FALSE(bench.ops.startRead());
    EXPECT_FALSE(bench.ops.startWrite());
    EXPECT_FALSE(bench.ops.startRadioInfoRead());
    EXPECT_EQ(bench.session.cursor().currentAddress, cursor);
    EXPECT_EQ(bench.session.operationState().readStep, step);
    EXPECT_EQ(bench.port.sent.size(), sentSoFar);
    EXPECT_TRUE(bench.simPort.isOpen());
    bench.run();
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_TRUE(bench.prompts.messages.shown().empty());
    EXPECT_EQ(bench.shell.calls, std::vector<std::string>{"show radio information"});
    bench.expectIdle();

    // A write waiting for its deferred start counts as running.
    putDistinctiveValues(bench.model);
    // True while the write waits its deferred start; busy from that moment on.
    ASSERT_TRUE(bench.ops.startWrite());
    EXPECT_TRUE(bench.ops.isBusy());
    EXPECT_FALSE(bench.ops.startRead());
    EXPECT_FALSE(bench.ops.startRadioInfoRead());
    // Cancel to the confirmation, asked only once the deferred start comes during run().
    bench.prompts.messages.expect("Write data to radio.", MessageAnswer::Cancel);
    bench.run();
    bench.expectIdle();
}

// The observer hears each start before the user is asked anything and each end before the
// closing message, once each: the main window disables and enables its commands with it.
TEST(RadioOperations, TheBusyObserverHearsEachStartAndEndAsTheyHappen)
{
    // Each run should notify exactly twice: busy before anything is shown, idle before any closing
    // message.
    struct Case
    {
        const char* name;
        std::function<void(Bench&)> run;
        const char* lastMessage; // shown after the end; nullptr: none
    };
    const Case cases[] = {
        {"completed read", [](Bench& b) { b.read(); }, "Read Data Completed."},
        {"declined read", [](Bench& b) { b.read(MessageAnswer::Cancel); }, nullptr},
        {"write without a channel",
         [](Bench& b) {
             ASSERT_TRUE(b.ops.startWrite());
             b.run();
         },
         "Only when it at least has data of one channel"},
        {"information read",
         [](Bench& b) {
             ASSERT_TRUE(b.ops.startRadioInfoRead());
             b.run();
         },
         nullptr},
        {"information read ended by a new document",
         [](Bench& b) {
             ASSERT_TRUE(b.ops.startRadioInfoRead());
             b.clock.advance(30ms);
             b.ops.resetToIdle();
             b.run();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        if (c.lastMessage) {
            bench.prompts.messages.expect(c.lastMessage);
        }
        std::vector<std::pair<bool, std::vector<std::string>>> heard; // busy, what was shown by then
        // Records each notification with the events shown up to then.
        bench.ops.setBusyObserver([&](bool busy) { heard.emplace_back(busy, bench.prompts.eventTexts()); });
        c.run(bench);
        ASSERT_EQ(heard.size(), 2U);
        EXPECT_TRUE(heard[0].first);
        // No event yet when busy is heard: no question, window or message came before it.
        EXPECT_TRUE(heard[0].second.empty()) << "busy only after " << heard[0].second.front();
        EXPECT_FALSE(heard[1].first);
        if (c.lastMessage) {
            // The closing message must not be among the events shown when idle is heard.
            for (const std::string& shown : heard[1].second) {
                EXPECT_EQ(shown.find(c.lastMessage), std::string::npos) << "idle only after the closing message";
            }
        }
        bench.expectIdle();
    }
}

TEST(RadioOperations, TheFailureReasonIsTheLastOperationsOwn)
{
    Bench bench;
    bench.prompts.messages.expect("Only when it at least has data of one channel");
    ASSERT_TRUE(bench.ops.startWrite());
    bench.run();
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::NoChannel);

    // A refused command says nothing about the running operation, which then sets its own.
    bench.radio.faults().lostReplies = {2};
    ASSERT_TRUE(bench.ops.startRadioInfoRead());
    EXPECT_FALSE(bench.ops.startRead());
    // Starting the information read cleared the earlier NoChannel, and the refused read left that
    // as it was.
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::None);
    bench.prompts.messages.expect("Check Connection. Retry or Cancel?", MessageAnswer::Cancel);
    bench.run();
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::NoAnswer);

    putDistinctiveValues(bench.model);
    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();
    // A success clears the reason left by the failed read before it.
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::None);
    bench.expectIdle();
}

TEST(RadioOperations, ResetToIdleEndsARunningOperationQuietly)
{
    Bench bench;
    ASSERT_TRUE(bench.ops.startRadioInfoRead());
    bench.clock.advance(30ms);
    // Called mid-read, it stops everything without a message or event.
    bench.ops.resetToIdle();
    bench.run();
    EXPECT_TRUE(bench.prompts.events().empty());
    bench.expectIdle();
}

TEST(RadioOperations, TransferPercentRoundsHalvesToEven)
{
    // 416 * 100 / 928 = 44.8, rounded to 45; 512 * 100 / 928 = 55.2, rounded to 55.
    EXPECT_EQ(transferPercent(0x1A0, 0x3A0), 45);
    EXPECT_EQ(transferPercent(0x200, 0x3A0), 55);
    EXPECT_EQ(transferPercent(0x390, 0x3A0), 98);
    EXPECT_EQ(transferPercent(0, 0x3A0), 0);
    EXPECT_EQ(transferPercent(1, 8), 12);  // 12.5
    EXPECT_EQ(transferPercent(3, 8), 38);  // 37.5
    EXPECT_EQ(transferPercent(1, 200), 0); // 0.5
    EXPECT_EQ(transferPercent(3, 200), 2); // 1.5
}

} // namespace
} // namespace corvane::link
