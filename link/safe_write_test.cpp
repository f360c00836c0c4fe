// The safe write against the virtual radio on a simulated cable and a manual clock: the backup read
// before the write, the backup file on disk before the first write frame, the check read after
// it, what the user is told when a session fails, and a restore from the backup. Also the backup's
// name and the free-name rule.

#include "link/operations.h"
#include "link/safe_write.h"
#include "model/data_file.h"
#include "model/document_files.h"
#include "model/memory_image.h"
#include "model/new_document.h"
#include "model/safe_file.h"
#include "model/shared_texts.h"
#include "simulator/simulated_port.h"
#include "testsupport/recording_operation_prompts.h"
#include "testsupport/recording_port.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace corvane::link {
namespace {

namespace fs = std::filesystem;
using model::Language;
using model::MessageAnswer;
using testing::readSessionFrames;
using testing::writeSessionFrames;

constexpr LocalTime kBackupTime{2026, 12, 12, 14, 3, 22};
constexpr std::string_view kBackupName = "2026-12-12_14-03-22_ZT740-16_400-480.dat";

// A folder of the test's own, removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        static int made = 0; // two benches of one test get folders of their own
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::path(::testing::TempDir()) /
                 (std::string("corvane_safe_write_") + test->name() + "_" + std::to_string(++made));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> sessions)
{
    std::vector<std::string> all;
    for (const auto& session : sessions) {
        all.insert(all.end(), session.begin(), session.end());
    }
    return all;
}

class NoLauncher : public model::ProgramLauncher
{
public:
    bool isProgram(const fs::path&) const override { return false; }
    bool startProgram(const fs::path&) override { return false; }
    void endThisProgram() override {}
};

class Shell : public OperationShell
{
public:
    explicit Shell(model::Prompts& prompts) : m_prompts(prompts)
    {
        m_versions.firmPairs = {{"Z300", "Z300"}};
    }
    std::string portId() override { return "virtual"; }
    model::HandOverContext handOverContext() override
    {
        return {
            m_prompts, Language::English, m_versions, [](int) { return std::string(); }, m_launcher, {}, {},
            {}};
    }

private:
    model::Prompts& m_prompts;
    model::VersionTable m_versions;
    NoLauncher m_launcher;
};

const model::FixedDateSource kNewDocumentDate({2026, 1, 1});

// A document of three channels and settings of every editor.
model::ModelState documentA()
{
    model::ModelState state;
    model::newDocument(state, {kNewDocumentDate, Language::English, {}});
    model::refreshRadioType(state.document.radioType, state.currentModel);
    model::appendChannelEntry(state.document, 1, "43000000", "43000000");
    model::appendChannelEntry(state.document, 3, "43512500", "44012500");
    model::appendChannelEntry(state.document, 9, "46000000", "FFFFFFFF");
    model::RadioSettings& s = state.document.settings;
    s.keys = {3, 12, 255, 7};
    // Priority channels as a radio gives them back (256: none), so the document read from a
    // radio written with it packs into the same bytes.
    s.scan = {1, 3, 256, 256, 256, 256, 256, 256, 256, 3, 5, 1, 4, 2};
    s.dtmf.selfId = "24680";
    s.dtmfMemoryCount = 1;
    s.dtmfMemory[0].number = 5;
    s.dtmfMemory[0].digits = "5551212";
    s.embeddedMessage1 = "CORVANE";
    model::takeSnapshot(state);
    return state;
}

// Document A with other values in three places: channel 3's transmit frequency, key PF1, self ID.
model::ModelState documentB()
{
    model::ModelState state = documentA();
    state.document.channels[1].txFreq = "44512500";
    state.document.settings.keys[0] = 4;
    state.document.settings.dtmf.selfId = "13579";
    model::takeSnapshot(state);
    return state;
}

struct Bench
{
    explicit Bench(model::ModelState document = documentB(), sim::RadioFaults faults = {})
        : radio({}, std::move(faults)), model(std::move(document))
    {
        ops.setWriteOptions({true, true, folder.path() / "backups", [] { return kBackupTime; }});
    }

    void run() { ASSERT_TRUE(clock.runUntilIdle(Milliseconds(6000000))); }
    void write()
    {
        prompts.messages.expectFirst("Write data to radio.\r\nDo you wish continue?");
        ASSERT_TRUE(ops.startWrite());
        run();
    }
    // A plain write of `document`, as the radio's programming before the test.
    void program(const model::ModelState& document)
    {
        const SafeWriteOptions options = ops.writeOptions();
        const model::ModelState kept = model;
        model = document;
        ops.setWriteOptions({});
        prompts.messages.expect("Write Data Completed.");
        write();
        model = kept;
        ops.setWriteOptions(options);
        port.sent.clear();
        prompts.clearEvents();
    }
    fs::path backupFolder() const { return folder.path() / "backups"; }
    std::vector<fs::path> backups() const
    {
        std::vector<fs::path> files;
        if (fs::exists(backupFolder())) {
            for (const auto& entry : fs::directory_iterator(backupFolder())) {
                files.push_back(entry.path().filename());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<std::string> phases() const
    {
        std::vector<std::string> out;
        for (const std::string& event : prompts.eventTexts()) {
            if (event.starts_with("progress phase ") || event.starts_with("progress open") ||
                event.starts_with("progress close")) {
                out.push_back(event);
            }
        }
        return out;
    }
    void expectIdle() const
    {
        EXPECT_FALSE(simPort.isOpen());
        EXPECT_FALSE(ops.isBusy());
        EXPECT_FALSE(ops.writePhase());
        EXPECT_FALSE(prompts.progressOpen());
        EXPECT_FALSE(clock.hasRunningTimers());
    }

    TempFolder folder;
    ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort simPort{radio, clock};
    testing::RecordingPort port{simPort, clock};
    model::ModelState model;
    model::LanguageState language;
    RadioLinkState link;
    testing::RecordingOperationPrompts prompts{&clock};
    LinkSession session{port, clock, model.radioImage, prompts};
    Shell shell{prompts};
    RadioOperations ops{model, language, link, session, clock, prompts, shell};
};

fs::path flagsOf(fs::path dataFile)
{
    return dataFile.replace_extension(".NVD");
}

std::string fileBytes(const fs::path& path)
{
    return model::readWholeFile(path).value_or("<missing>");
}

// Frames the radio counts in a whole read session (greeting = 1).
constexpr int kReadSessionFrames = 5 + 2 * 58 + 1;

// ---- the whole sequence -------------------------------------------------------------------------

TEST(SafeWrite, BacksUpWritesAndChecksInThreeSessionsOfOneProgressWindow)
{
    Bench bench;
    bench.program(documentA());
    const sim::RadioMemory before = bench.radio.memory();

    // What Read from Radio followed by Save would have kept of the radio at this moment.
    fs::path expectedBackup = bench.folder.path() / "read.dat";
    {
        Bench reader(bench.model);
        reader.radio.memory() = before;
        reader.prompts.messages.expectFirst("Read data from radio.");
        reader.prompts.messages.expect("Read Data Completed.");
        ASSERT_TRUE(reader.ops.startRead());
        reader.run();
        ASSERT_TRUE(model::saveDocumentFile(reader.model, expectedBackup, reader.prompts.messages,
                                            Language::English));
    }

    // The backup is on disk, whole, before the first write frame leaves.
    bool backupBeforeWriting = false;
    bool firstWriteFrame = true;
    bench.port.beforeSending = [&](const Bytes& frame) {
        if (frame.size() > 4 && frame[0] == kWriteCommand && firstWriteFrame) {
            firstWriteFrame = false;
            backupBeforeWriting = fileBytes(bench.backupFolder() / kBackupName) == fileBytes(expectedBackup);
        }
    };
    const fs::path backup = bench.backupFolder() / kBackupName;
    bench.prompts.messages.expect("Write Data Completed.\r\nBackup of the radio before this write: " +
                                  backup.string());
    bench.write();

    EXPECT_TRUE(backupBeforeWriting);
    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_EQ(bench.ops.lastBackupFile(), backup);
    EXPECT_TRUE(bench.ops.lastCheckDifferences().empty());
    bench.expectIdle();

    // Each session's frames are exactly those of a plain read or write.
    EXPECT_EQ(bench.port.sentNames(),
              joined({readSessionFrames(), writeSessionFrames(), readSessionFrames()}));
    // The backup is the read of the radio before the write, flags file included, and nothing else.
    EXPECT_EQ(fileBytes(backup), fileBytes(expectedBackup));
    EXPECT_EQ(fileBytes(flagsOf(backup)), fileBytes(flagsOf(expectedBackup)));
    EXPECT_EQ(bench.backups(),
              (std::vector<fs::path>{"2026-12-12_14-03-22_ZT740-16_400-480.NVD", std::string(kBackupName)}));

    // One window, three named phases; the bar runs once through all of them.
    EXPECT_EQ(bench.phases(),
              (std::vector<std::string>{"progress open Write", "progress phase 1/3 Backing up",
                                        "progress phase 2/3 Writing", "progress phase 3/3 Checking",
                                        "progress close"}));
    const std::vector<int> percents = bench.prompts.percents();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.back(), 99);
    // The write's phase starts where the backup's ended: 13 of 36 parts of the bar.
    EXPECT_NE(std::find(percents.begin(), percents.end(), 36), percents.end());

    // The radio holds document B; its own blocks and what is never written are as they were.
    EXPECT_EQ(bench.model.document, documentB().document);
    for (std::size_t a = 0; a < before.size(); ++a) {
        const bool written = a < 0x1B0 || (a >= 0x200 && a < 0x3A0);
        ASSERT_EQ(bench.radio.memory()[a], written ? bench.model.radioImage[a] : before[a])
            << "radio byte " << a;
    }
}

TEST(SafeWrite, EachSafeguardAddsItsOwnSession)
{
    struct Case
    {
        const char* name;
        bool backup;
        bool verify;
        std::vector<std::string> frames;
        std::vector<std::string> phases;
        bool backupMade;
    };
    const Case cases[] = {
        {"backup only",
         true,
         false,
         joined({readSessionFrames(), writeSessionFrames()}),
         {"progress open Write", "progress phase 1/2 Backing up", "progress phase 2/2 Writing",
          "progress close"},
         true},
        {"check only",
         false,
         true,
         joined({writeSessionFrames(), readSessionFrames()}),
         {"progress open Write", "progress phase 1/2 Writing", "progress phase 2/2 Checking",
          "progress close"},
         false},
        {"neither", false, false, writeSessionFrames(), {"progress open Write", "progress close"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        bench.ops.setWriteOptions({c.backup, c.verify, bench.backupFolder(), [] { return kBackupTime; }});
        const fs::path backup = bench.backupFolder() / kBackupName;
        bench.prompts.messages.expect(
            c.backupMade
                ? "Write Data Completed.\r\nBackup of the radio before this write: " + backup.string()
                : std::string("Write Data Completed."));
        bench.write();
        EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
        EXPECT_EQ(bench.port.sentNames(), c.frames);
        EXPECT_EQ(bench.phases(), c.phases);
        EXPECT_EQ(bench.backups().size(), c.backupMade ? 2U : 0U);
        EXPECT_EQ(bench.prompts.messages.texts().back(),
                  c.backupMade
                      ? "Write Data Completed.\r\nBackup of the radio before this write: " + backup.string()
                      : "Write Data Completed.");
        bench.expectIdle();
    }
}

TEST(SafeWrite, ThePasswordEnteredOnceServesAllThreeSessions)
{
    Bench bench;
    bench.radio.setPassword("7a");
    // Asked in the backup read; that session starts again from its greeting with the password.
    bench.prompts.expectPassword(std::string("7a"));
    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();

    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_EQ(bench.link.enteredPassword, "7a");
    const std::vector<std::string> firstAttempt{"PROGRAM", "02", "06", "R1E0"};
    EXPECT_EQ(bench.port.sentNames(),
              joined({firstAttempt, readSessionFrames(), writeSessionFrames(), readSessionFrames()}));
    // The bar went back to the start of its phase for the new attempt, never below it.
    const std::vector<int> percents = bench.prompts.percents();
    EXPECT_EQ(std::count(percents.begin(), percents.end(), 0), 2); // the phase began, its attempt began again
    bench.expectIdle();
}

// ---- failures -----------------------------------------------------------------------------------

TEST(SafeWrite, NothingIsWrittenWithoutABackup)
{
    struct Case
    {
        const char* name;
        int lostReply;      // a reply of the backup read that never comes (0: none)
        bool folderIsAFile; // the backup folder cannot be made
        std::vector<std::pair<std::string, MessageAnswer>> messages;
        OperationFailure failure;
    };
    const Case cases[] = {
        {"the radio stops answering during the backup read",
         40,
         false,
         {{"Check Connection. Retry or Cancel?", MessageAnswer::Cancel},
          {"No backup of the radio could be read, so nothing was written to it.", MessageAnswer::Ok}},
         OperationFailure::NoAnswer},
        {"the backup cannot be saved",
         0,
         true,
         {{"file error.\r\ncannot write", MessageAnswer::Ok}},
         OperationFailure::BackupNotSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::RadioFaults faults;
        if (c.lostReply > 0) {
            faults.lostReplies = {c.lostReply};
        }
        Bench bench(documentB(), faults);
        const sim::RadioMemory before = bench.radio.memory();
        if (c.folderIsAFile) {
            ASSERT_TRUE(model::writeFileAtomically(bench.backupFolder(), "not a folder"));
        }
        for (const auto& [text, answer] : c.messages) {
            bench.prompts.messages.expect(text, answer);
        }
        bench.write();

        EXPECT_EQ(bench.ops.lastResult(), OperationResult::Failed);
        EXPECT_EQ(bench.ops.lastFailure(), c.failure);
        EXPECT_FALSE(bench.ops.lastBackupFile());
        const std::vector<std::string> sent = bench.port.sentNames();
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& f) {
            return f.starts_with("W") || f.starts_with("S");
        })) << "a write frame went out";
        EXPECT_EQ(bench.radio.memory(), before);
        EXPECT_NE(bench.prompts.messages.texts().back().find("nothing was written"), std::string::npos);
        EXPECT_EQ(bench.model.document, documentB().document);
        bench.expectIdle();
    }
}

TEST(SafeWrite, ABlockTheRadioDidNotStoreFailsTheCheckByName)
{
    // The radio acknowledges the blocks of channel 3, of the keys and of the self ID, and keeps its
    // old bytes there; B differs from what it holds in exactly one setting of each block.
    Bench bench;
    bench.program(documentA());
    bench.radio.faults().unstoredBlocks = {0x030, 0x150, 0x390};

    for (const Language language : {Language::English, Language::Chinese}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
        bench.language.language = language;
        bench.prompts.messages.expectFirst(
            std::string(model::pick(model::texts::kWriteConfirmation, language)));
        bench.prompts.messages.expect(std::string(model::pick(safewrite::kCheckFailed, language)));
        ASSERT_TRUE(bench.ops.startWrite());
        bench.run();

        EXPECT_EQ(bench.ops.lastResult(), OperationResult::Failed);
        EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::CheckFailed);
        std::vector<std::string> names;
        for (const ImageDifference& d : bench.ops.lastCheckDifferences()) {
            names.push_back(fieldName(d.field, Language::English));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Channel 3: TX Frequency", "Key PF1", "DTMF: Self ID"}));
        const std::string shown = bench.prompts.messages.texts().back();
        const std::string expectedNames =
            language == Language::English
                ? "\r\n  Channel 3: TX Frequency\r\n  Key PF1\r\n  DTMF: Self ID\r\n"
                : "\r\n  信道 3：发射频率\r\n  按键 PF1\r\n  DTMF(双音多频)：自身ID码\r\n";
        EXPECT_NE(shown.find(expectedNames), std::string::npos) << shown;
        EXPECT_NE(shown.find(bench.ops.lastBackupFile()->string()), std::string::npos) << shown;
        EXPECT_EQ(shown.find(model::pick(model::texts::kWriteCompleted, language)), std::string::npos);
        bench.expectIdle();
    }
    // Two writes, two backups: the second name taken gets a suffix, nothing is written over.
    EXPECT_EQ(bench.backups(),
              (std::vector<fs::path>{"2026-12-12_14-03-22_ZT740-16_400-480-2.NVD",
                                     "2026-12-12_14-03-22_ZT740-16_400-480-2.dat",
                                     "2026-12-12_14-03-22_ZT740-16_400-480.NVD", std::string(kBackupName)}));
    // The image is as the write left it: what it sent.
    EXPECT_EQ(bench.model.radioImage[0x150], 4);
}

TEST(SafeWrite, ACablePulledDuringTheWriteLeavesTheBackupAndSaysTheRadioHoldsAMix)
{
    sim::RadioFaults faults;
    faults.cablePulledAtFrame = kReadSessionFrames + 7 + 12; // a write frame of the first section
    Bench bench(documentB(), faults);
    const fs::path backup = bench.backupFolder() / kBackupName;
    bench.prompts.messages.expect("Check Connection. Retry or Cancel?", MessageAnswer::Cancel);
    bench.prompts.messages.expect(mixedMessage(backup, Language::English));
    bench.write();

    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Failed);
    EXPECT_EQ(bench.ops.lastFailure(), OperationFailure::NoAnswer);
    EXPECT_EQ(bench.ops.lastBackupFile(), backup);
    EXPECT_EQ(bench.backups().size(), 2U);
    const std::string shown = bench.prompts.messages.texts().back();
    EXPECT_NE(shown.find("the radio now holds a mix"), std::string::npos);
    EXPECT_NE(shown.find(backup.string()), std::string::npos);
    // No check read follows a failed write.
    const std::vector<std::string> sent = bench.port.sentNames();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PROGRAM"), 2);
    EXPECT_EQ(sent.back().front(), 'W');
    bench.expectIdle();
}

// ---- restore ------------------------------------------------------------------------------------

TEST(SafeWrite, WritingTheBackupPutsTheRadioBackByteForByte)
{
    Bench bench;
    bench.program(documentA());
    const sim::RadioMemory asItWas = bench.radio.memory();
    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();
    ASSERT_NE(bench.radio.memory(), asItWas);
    const fs::path backup = *bench.ops.lastBackupFile();

    // The backup opens like any data file and is written back with the same safe write.
    model::HandOverContext context = bench.shell.handOverContext();
    ASSERT_EQ(model::openDocumentFile(bench.model, backup, context), model::OpenResult::Opened);
    bench.prompts.messages.expect("Write Data Completed.");
    bench.write();

    EXPECT_EQ(bench.ops.lastResult(), OperationResult::Succeeded);
    EXPECT_EQ(bench.radio.memory(), asItWas);
    EXPECT_EQ(bench.backups().size(), 4U); // the restore made its own backup of the radio it changed
    bench.expectIdle();
}

// ---- the backup's name --------------------------------------------------------------------------

TEST(SafeWrite, BackupNamesTellWhenWhichRadioAndBand)
{
    struct Case
    {
        LocalTime time;
        std::string_view model;
        std::string_view band;
        int suffix;
        std::string_view name;
    };
    const Case cases[] = {
        {kBackupTime, "ZT740-16", "400 - 480 MHz", 1, kBackupName},
        {{2027, 1, 2, 3, 4, 5}, "ZT740-16", "136 - 174 MHz", 1, "2027-01-02_03-04-05_ZT740-16_136-174.dat"},
        {kBackupTime, "ZT740-16", "200 - 260 MHz", 2, "2026-12-12_14-03-22_ZT740-16_200-260-2.dat"},
        // A code the program has no model name for stands for itself; separators never reach the name.
        {kBackupTime, "Z/9 X", "400 - 480 MHz", 1, "2026-12-12_14-03-22_Z_9_X_400-480.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backupFileName(c.time, c.model, c.band, c.suffix), c.name);
    }

    // A name counts as taken when any file of its set exists, even a flags file alone.
    TempFolder folder;
    const auto first = freeBackupPath(folder.path(), kBackupTime, "ZT740-16", "400 - 480 MHz", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), kBackupName);
    ASSERT_TRUE(model::writeFileAtomically(flagsOf(*first), "x"));
    const auto second = freeBackupPath(folder.path(), kBackupTime, "ZT740-16", "400 - 480 MHz", false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "2026-12-12_14-03-22_ZT740-16_400-480-2.dat");
    // In test mode the test-data file belongs to the set.
    ASSERT_TRUE(
        model::writeFileAtomically(folder.path() / "2026-12-12_14-03-22_ZT740-16_400-480-2.ted", "x"));
    const auto third = freeBackupPath(folder.path(), kBackupTime, "ZT740-16", "400 - 480 MHz", true);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->filename(), "2026-12-12_14-03-22_ZT740-16_400-480-3.dat");
}

} // namespace
} // namespace corvane::link
