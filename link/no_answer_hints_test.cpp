// The retry question tells what the line did: nothing came back, bytes came back that made no
// valid reply, the radio stopped answering, or the port went away. Whole reads against the
// virtual radio with its faults, on a manual clock.

#include "link/operations.h"

#include "model/new_document.h"
#include "simulator/simulated_port.h"
#include "testsupport/recording_operation_prompts.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane::link {
namespace {

using model::Language;
using model::MessageAnswer;

// Answers that no path is a program and refuses to start one, so a version hand-over offered
// during a read cannot launch anything.
class NoHandOver : public model::ProgramLauncher
{
public:
    bool isProgram(const std::filesystem::path&) const override { return false; }
    bool startProgram(const std::filesystem::path&) override { return false; }
    void endThisProgram() override {}
};

// Hands the operations a fixed port id and a version table with one firm pair, so the version
// check has a table to consult.
class Shell : public OperationShell
{
public:
    explicit Shell(model::Prompts& prompts) : m_prompts(prompts) { versions.firmPairs = {{"Z300", "Z300"}}; }
    std::string portId() override { return "ttyUSB0"; }
    model::HandOverContext handOverContext() override
    {
        // Built afresh on each call from the recording prompts, so anything a hand-over shows
        // lands in the same record the test inspects; the int-to-text callback always yields an
        // empty string and the remaining fields stay empty.
        return {m_prompts, Language::English, versions, [](int) { return std::string(); }, launcher, "", {}, {}};
    }

    model::VersionTable versions;
    NoHandOver launcher;

private:
    model::Prompts& m_prompts;
};

// One fresh set of collaborators per run: the virtual radio with the run's faults, the simulated
// port over it on a manual clock, a new document, and RadioOperations wired to all of them.
struct Bench
{
    // The document is always created in English on a fixed date, so it never depends on today;
    // only the language state, which picks the texts the user sees, follows `shown`.
    explicit Bench(sim::RadioFaults faults, Language shown = Language::English) : radio({}, std::move(faults))
    {
        const model::FixedDateSource date({2026, 1, 1});
        model::newDocument(model, {date, Language::English, {}});
        model::refreshRadioType(model.document.radioType, model.currentModel);
        language.language = shown;
    }

    // A read whose confirmation is answered OK; the clock runs until everything is over.
    void read()
    {
        // The confirmation must be the first message, and its text depends on the shown language,
        // so the matching text is expected.
        prompts.messages.expectFirst(shownLanguage() == Language::English ? "Read data from radio." : "从对讲机读取数据。");
        // startRead returns false only when an operation is already busy; a failure to open the
        // port still returns true.
        ASSERT_TRUE(ops.startRead());
        // Runs the greetings, timeouts and retry questions; the test stops here if the clock never
        // settles.
        ASSERT_TRUE(clock.runUntilIdle());
    }
    Language shownLanguage() const { return language.language; }
    // The texts of the retry questions shown.
    std::vector<std::string> questions() const
    {
        std::vector<std::string> out;
        for (const auto& shown : prompts.messages.shown()) {
            // A retry question is an OK/Cancel question whose text has a line break. The read
            // confirmation is also an OK/Cancel question, so it is excluded in both languages by
            // its opening words.
            if (shown.buttons == model::MessageButtons::OkCancel && shown.icon == model::MessageIcon::Question &&
                shown.text.find("\r\n") != std::string::npos && !shown.text.starts_with("Read data") &&
                !shown.text.starts_with("从对讲机")) {
                out.push_back(shown.text);
            }
        }
        return out;
    }

    // Member order matters: members are built in declaration order, and the port needs the radio
    // and clock, the session needs the port and prompts, and ops needs everything above it.
    ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort port{radio, clock};
    model::ModelState model;
    model::LanguageState language;
    RadioLinkState link;
    testing::RecordingOperationPrompts prompts{&clock};
    LinkSession session{port, clock, model.radioImage, prompts};
    Shell shell{prompts};
    RadioOperations ops{model, language, link, session, clock, prompts, shell};
};

// Starts from default faults and applies one change, so each case names only the fault it turns
// on.
sim::RadioFaults faultsWith(const std::function<void(sim::RadioFaults&)>& change)
{
    sim::RadioFaults faults;
    change(faults);
    return faults;
}

constexpr int kIdentityRequest = 2;  // frames counted from 1: PROGRAM, 02, ...
constexpr int kFirstBlockRequest = 6; // PROGRAM, 02, 06, R1E0, 06, R000

// Each case runs a whole read on a fresh bench and answers the question with Cancel. It then
// expects exactly that question text once, a NoAnswer failure, and a closed port, since the
// failing finish closes the link.
TEST(NoAnswerHints, TheRetryQuestionSaysWhatCameBackAndWhatToCheck)
{
    const struct
    {
        const char* name;
        sim::RadioFaults faults;
        Language language;
        std::string question; // the whole text
    } cases[] = {
        {"a silent radio", faultsWith([](auto& f) { f.silent = true; }), Language::English,
         "Check Connection. Retry or Cancel?\r\nNothing came back.\r\nCheck that the cable is plugged into the "
         "radio, that the radio is switched on and that the right port is chosen."},
        {"a silent radio, Chinese", faultsWith([](auto& f) { f.silent = true; }), Language::Chinese,
         "检测连接。重试或取消？\r\n没有收到任何数据。\r\n请检查编程线是否插在对讲机上、对讲机是否已开机、"
         "所选端口是否正确。"},
        {"a radio that sends garbage to each greeting", faultsWith([](auto& f) { f.babble = true; }),
         Language::English,
         "Check Connection. Retry or Cancel?\r\nBytes came back, but not a valid reply: AA 55 13 AA 55 13 AA 55 "
         "13.\r\nAnother radio model, a damaged cable or a wrong adapter setting can cause this."},
        {"garbage, Chinese", faultsWith([](auto& f) { f.babble = true; }), Language::Chinese,
         "检测连接。重试或取消？\r\n收到了数据，但不是有效的应答：AA 55 13 AA 55 13 AA 55 13。\r\n"
         "可能是其他型号的对讲机、编程线损坏或适配器设置错误。"},
        {"an identity reply one byte short", faultsWith([](auto& f) { f.truncatedReplies = {kIdentityRequest}; }),
         Language::English,
         "Check Connection. Retry or Cancel?\r\nBytes came back, but not a valid reply: 50 5A 37 34 30 45 02 00 5A "
         "33 30 30 00.\r\nAnother radio model, a damaged cable or a wrong adapter setting can cause this."},
        {"a radio that stops answering mid-read", faultsWith([](auto& f) { f.lostReplies = {kFirstBlockRequest}; }),
         Language::English,
         "Check Connection. Retry or Cancel?\r\nThe radio answered, then stopped answering.\r\nCheck that the plug "
         "sits firmly in the radio and that the battery is charged."},
        {"an adapter pulled mid-read", faultsWith([](auto& f) { f.cablePulledAtFrame = kFirstBlockRequest; }),
         Language::English,
         "Check Connection. Retry or Cancel?\r\nThe port was lost: the adapter was unplugged.\r\nPlug it in again "
         "before you retry."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench per case, so no fault, port state or recorded message carries over.
        Bench bench(c.faults, c.language);
        bench.prompts.messages.expect(c.question, MessageAnswer::Cancel);
        bench.read();
        // Cancel ends the read, so only one question can have been asked.
        EXPECT_EQ(bench.questions(), std::vector<std::string>{c.question});
        EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::NoAnswer);
        EXPECT_FALSE(bench.port.isOpen());
    }
}

// Faults are changed from inside the answer callbacks while the question is open, so the next
// attempt meets a different line. The second question must report silence, not the earlier
// garbage, because each attempt resets the line activity before its first greeting.
TEST(NoAnswerHints, EachAttemptIsJudgedOnItsOwn)
{
    // Garbage first; while the question is open the user swaps the cable for one that is not
    // connected to anything; then the radio is plugged in properly.
    Bench bench(faultsWith([](auto& f) { f.babble = true; }));
    // Only the part of the question that differs between the two attempts is named.
    bench.prompts.messages.expect("Bytes came back, but not a valid reply", MessageAnswer::Ok, [&] {
        bench.radio.faults().babble = false;
        bench.radio.faults().silent = true;
    });
    bench.prompts.messages.expect("Nothing came back.", MessageAnswer::Ok,
                                  [&] { bench.radio.faults().silent = false; });
    // The third attempt meets a healthy radio, so the read completes and says so.
    bench.prompts.messages.expect("Read Data Completed.");
    bench.read();
    // One question per faulty attempt; the successful third attempt asks none.
    EXPECT_EQ(bench.questions().size(), 2U);
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
}

} // namespace
} // namespace corvane::link
