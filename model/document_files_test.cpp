/*
 * Tests that opening and saving move a fixed-size record and its two companion files (a six-byte
 * flags file and a 32-byte test-data file) between disk and the model state, that creating a
 * document can draw on band template files, and that the unsaved-changes check compares live
 * values with the saved copies. The DocumentFiles fixture wires a scratch folder, a recording
 * prompt double, a launcher that logs events and a version table into the hand-over context that
 * openDocumentFile uses. Observed captures everything a failed open or save must leave alone, so
 * one equality check of observe(state) before and after covers both document copies, flags, test
 * data, model and name.
 */
#include "model/companion_files.h"
#include "model/data_file.h"
#include "model/document_files.h"
#include "model/safe_file.h"
#include "testsupport/recording_prompts.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>

namespace corvane::model {
namespace {

namespace fs = std::filesystem;
using testing::RecordingPrompts;

// A fixed date makes newDocument build the same document on every run, so expected documents
// compare equal.
const FixedDateSource kDates({2026, 3, 9});

class ScratchFolder
{
public:
    ScratchFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the pattern has
        // to live in a writable buffer, not a literal.
        std::string pattern = (fs::temp_directory_path() / "corvane-files-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        // The error_code overload keeps the destructor from throwing, even when a test has already
        // removed and recreated the folder.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(std::string_view name) const { return (m_path / name).string(); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void writeBytes(const std::string& file, std::string_view bytes)
{
    // Truncating matters because several tests rewrite the same file with shorter content inside a
    // loop, and a leftover tail would change its length.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string bytesOf(const std::string& file)
{
    // The marker text cannot match any expected content, so a missing file fails the comparison
    // instead of throwing.
    return readWholeFile(file).value_or("<missing>");
}

// Each value becomes two little-endian bytes, e.g. 0x400 gives 00 04 and -1 gives FF FF. Three
// values give a six-byte flags file and sixteen give a 32-byte test-data file.
std::string integers(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    }
    return out;
}

ModelState newState()
{
    ModelState state;
    // The empty third member means no template loader, so the result holds the built-in defaults.
    newDocument(state, {kDates, Language::English, {}});
    return state;
}

// A sound document of band 1 with two channels and a DTMF memory.
ConfigDocument sampleDocument()
{
    ModelState state = newState();
    ConfigDocument& d = state.document;
    // Each call adds one channel with its number, receive and transmit text. Band index 1 is the
    // one the open test expects to show as "200 - 260 MHz".
    appendChannelEntry(d, 7, "15212500", "15312500");
    appendChannelEntry(d, 2, "15000000", "FFFFFFFF");
    d.settings.dtmfMemoryCount = 1;
    d.settings.dtmfMemory[0] = {5, std::string_view("123")};
    d.settings.options.totTime = 9;
    d.settings.embeddedMessage1 = "DEALER";
    d.radioType.modelCode = "Z740E";
    d.radioType.bandIndex = 1;
    return d;
}

std::string recordWithModelCode(std::string_view code)
{
    ConfigDocument d = sampleDocument();
    // Only the model code differs from the sample, so a test isolates how open reacts to the code
    // alone.
    d.radioType.modelCode = code;
    return serializeDocument(d);
}

// Everything a failed open or save must leave alone.
struct Observed
{
    ConfigDocument document;
    ConfigDocument savedDocument;
    RadioFlags flags;
    RadioFlags savedFlags;
    TestDataTable testData;
    TestDataTable savedTestData;
    CurrentModel currentModel;
    std::string documentFileName;
    bool isUntitled;

    // The defaulted comparison checks every member, which is what lets one assertion prove that
    // nothing moved.
    friend bool operator==(const Observed&, const Observed&) = default;
};

Observed observe(const ModelState& s)
{
    return {s.document,     s.savedDocument,    s.flags,     s.savedFlags, s.testData, s.savedTestData,
            s.currentModel, s.documentFileName, s.isUntitled};
}

class FakeLauncher : public ProgramLauncher
{
public:
    // Only paths in this set count as installed programs; an empty set takes the "No program."
    // branch.
    std::set<fs::path> programs;
    // Shared with the fixture's events, so launches and ends interleave with the context's
    // close-port and save callbacks in a single ordered log.
    std::vector<std::string>& log;

    explicit FakeLauncher(std::vector<std::string>& events) : log(events) {}
    bool isProgram(const fs::path& file) const override { return programs.count(file) > 0; }
    bool startProgram(const fs::path& file) override
    {
        log.push_back("start " + file.string());
        // Starting always succeeds here, so a hand-over fails only through isProgram.
        return true;
    }
    void endThisProgram() override { log.push_back("end"); }
};

std::string fakeMessage(int number)
{
    // Returns a short text for each of the four numbers the version and hand-over prompts look up,
    // so tests can match exact prompt texts; any other number yields an empty text.
    switch (number) {
    case 9060:
        return "Data version:";
    case 9061:
        return "Program version:";
    case 9062:
        return "Other version?";
    case 9063:
        return "No program.";
    default:
        return {};
    }
}

class DocumentFiles : public ::testing::Test
{
protected:
    ScratchFolder folder;
    RecordingPrompts prompts;
    std::vector<std::string> events;
    FakeLauncher launcher{events};
    // As built, this table makes a Z740F record ask the version question; one test later pushes a
    // Z300/V200 pair into firmPairs to show that the question then disappears.
    VersionTable versions{"Z300", {"Z300"}, {{"Z300", "Z300"}, {"V200", "V200"}}};
    ModelState state = newState();
    // The two callbacks only log, so a test can check that the port is closed before another
    // program starts.
    HandOverContext context{prompts,
                            Language::English,
                            versions,
                            fakeMessage,
                            launcher,
                            "/opt/corvane/Z300/Corvane",
                            [this] { events.push_back("close port"); },
                            [this] {
                                // The save callback reports success; it is logged only if the user
                                // answers Yes to the save question.
                                events.push_back("save");
                                return true;
                            }};

    // An edited document, so that "unchanged" also covers the saved copy and the edits.
    void SetUp() override
    {
        // These edits leave the live copies different from the saved ones, so documentChanged is
        // true before any call and each failure test can show it stays true.
        appendChannelEntry(state.document, 1, "43712500", "43712500");
        state.flags.alertEnabled = 1;
    }
};

TEST_F(DocumentFiles, OpenTakesTheRecordAndItsCompanions)
{
    const std::string path = folder.file("radio1.dat");
    const ConfigDocument sample = sampleDocument();
    writeBytes(path, serializeDocument(sample));
    writeBytes(folder.file("radio1.NVD"), integers({1, 0, 1}));
    writeBytes(folder.file("radio1.ted"), integers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1}));
    // Test mode has to be on or the .ted companion is not read.
    state.testModeOn = true;

    int shown = 0;
    // The callback runs exactly once during the open, while range warnings are suppressed and the
    // new file name is already set; the assertions after the call show both states once it
    // returns.
    const OpenResult result = openDocumentFile(state, path, context, [&] {
        ++shown;
        EXPECT_TRUE(state.suppressRangeWarnings);
        EXPECT_EQ(state.documentFileName, path);
    });

    EXPECT_EQ(result, OpenResult::Opened);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(state.suppressRangeWarnings);
    EXPECT_EQ(state.document, sample);
    EXPECT_EQ(state.savedDocument, sample);
    EXPECT_EQ(state.flags, (RadioFlags{1, 0, 1}));
    EXPECT_EQ(state.savedFlags, state.flags);
    // The last of the sixteen values was written as FF FF and reads back as -1, so the test-data
    // entries are signed.
    EXPECT_EQ(state.testData[15], -1);
    EXPECT_EQ(state.savedTestData, state.testData);
    EXPECT_EQ(state.documentFileName, path);
    EXPECT_FALSE(state.isUntitled);
    EXPECT_EQ(state.currentModel.currentBand, "200 - 260 MHz");
    EXPECT_EQ(state.currentModel.bandLowMHz, 200);
    EXPECT_EQ(state.currentModel.bandHighMHz, 260);
    EXPECT_EQ(state.currentModel.currentModelName, "ZT740-16");
    EXPECT_FALSE(documentChanged(state));
}

TEST_F(DocumentFiles, WrongLengthIsAVersionErrorAndChangesNothing)
{
    const std::string record = recordWithModelCode("Z740E");
    const Observed before = observe(state);
    // A record one byte short, one byte long and empty all count as a version error, and none
    // changes the state.
    for (const std::string& bytes : {record.substr(0, 2018), record + "x", std::string()}) {
        SCOPED_TRACE(bytes.size());
        writeBytes(folder.file("short.dat"), bytes);
        prompts.expect("file version error.");
        EXPECT_EQ(openDocumentFile(state, folder.file("short.dat"), context), OpenResult::Refused);
        EXPECT_EQ(observe(state), before);
    }
    // The language of the context chooses the message text; the Chinese text still comes with a
    // plain OK button.
    context.language = Language::Chinese;
    prompts.expect("文件版本错误。");
    openDocumentFile(state, folder.file("short.dat"), context);
    EXPECT_EQ(prompts.shown().back().buttons, MessageButtons::Ok);
}

TEST_F(DocumentFiles, UnreadableOrInconsistentFileIsAFileError)
{
    ConfigDocument tooManyChannels = sampleDocument();
    // A count of 17 lies outside 0..16, and two DTMF memories both numbered 5 clash; both records
    // have the right length, so they pass the length check and fail consistency.
    tooManyChannels.channelCount = 17;
    ConfigDocument sameMemoryTwice = sampleDocument();
    sameMemoryTwice.settings.dtmfMemoryCount = 2;
    sameMemoryTwice.settings.dtmfMemory[1] = {5, std::string_view("9")};
    writeBytes(folder.file("counts.dat"), serializeDocument(tooManyChannels));
    writeBytes(folder.file("memories.dat"), serializeDocument(sameMemoryTwice));
    // A directory named like a data file cannot be read as a file and has to give the same "file
    // error." as a missing file.
    fs::create_directory(folder.path() / "folder.dat");

    const Observed before = observe(state);
    for (const char* name : {"missing.dat", "folder.dat", "counts.dat", "memories.dat"}) {
        SCOPED_TRACE(name);
        prompts.expect("file error.");
        EXPECT_EQ(openDocumentFile(state, folder.file(name), context), OpenResult::Refused);
        EXPECT_EQ(observe(state), before);
    }
    EXPECT_TRUE(documentChanged(state)); // the user's edits still count as unsaved
}

TEST_F(DocumentFiles, UnknownModelCodeIsRefusedWithBothCopiesUnchanged)
{
    // A model code that is neither the current one nor an earlier known one is refused outright,
    // without the version question.
    writeBytes(folder.file("other.dat"), recordWithModelCode("ABCDE"));
    const Observed before = observe(state);
    prompts.expect("Model Error!");
    EXPECT_EQ(openDocumentFile(state, folder.file("other.dat"), context), OpenResult::Refused);
    EXPECT_EQ(observe(state), before);
    EXPECT_TRUE(documentChanged(state));
}

TEST_F(DocumentFiles, EarlierModelCodeOpensAfterTheVersionQuestion)
{
    writeBytes(folder.file("old.dat"), recordWithModelCode("Z740F"));
    // The question joins three texts with CRLF and shows the data version V200 as V2.00 and the
    // program version Z300 as Z3.00. Answering No opens the file in this program.
    prompts.expect("Other version?\r\nData version: V2.00\r\nProgram version: Z3.00", MessageAnswer::No);
    EXPECT_EQ(openDocumentFile(state, folder.file("old.dat"), context), OpenResult::Opened);
    EXPECT_EQ(prompts.shown().front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts.shown().front().icon, MessageIcon::None);
    EXPECT_EQ(state.document.radioType.modelCode.value(), "Z740F");
    EXPECT_EQ(state.currentModel.currentModelCode, "Z740F");
    // No port closing and no launch happen when the user declines the hand-over.
    EXPECT_TRUE(events.empty());

    // A table that lets this program handle V200 asks nothing.
    versions.firmPairs.push_back({"Z300", "V200"});
    // With the pair present no prompt is queued, and the open still succeeds.
    EXPECT_EQ(openDocumentFile(state, folder.file("old.dat"), context), OpenResult::Opened);
}

TEST_F(DocumentFiles, YesToTheVersionQuestionHandsOverAndLeavesTheDocument)
{
    writeBytes(folder.file("old.dat"), recordWithModelCode("Z740F"));
    // This is the program the context's launch path leads to for a V200 record, so isProgram says
    // yes.
    launcher.programs.insert("/opt/corvane/V200/Corvane");
    const Observed before = observe(state);
    prompts.expect("Other version?", MessageAnswer::Yes);
    // The SetUp edits make the document count as modified, so the user is asked to save first;
    // answering No means the save callback never runs.
    prompts.expect("File has been modify,save it now?", MessageAnswer::No);
    EXPECT_EQ(openDocumentFile(state, folder.file("old.dat"), context), OpenResult::HandedOver);
    EXPECT_EQ(observe(state), before);
    // The order matters: the port closes before the other program starts, and this program ends
    // last.
    EXPECT_EQ(events, (std::vector<std::string>{"close port", "start /opt/corvane/V200/Corvane", "end"}));
}

TEST_F(DocumentFiles, HandOverWithoutProgramStillOpensTheFile)
{
    writeBytes(folder.file("old.dat"), recordWithModelCode("Z740F"));
    prompts.expect("Other version?", MessageAnswer::Yes);
    // With no program installed the user is told so, and the file is then opened here instead of
    // being refused.
    prompts.expect("No program.");
    EXPECT_EQ(openDocumentFile(state, folder.file("old.dat"), context), OpenResult::Opened);
    EXPECT_EQ(state.currentModel.currentModelCode, "Z740F");
    EXPECT_TRUE(events.empty());
}

TEST_F(DocumentFiles, FlagsFileCountsOnlyWhenExactlySixBytes)
{
    writeBytes(folder.file("radio1.dat"), recordWithModelCode("Z740E"));
    // Five bytes, seven bytes and zero bytes are all rejected, leaving default flags in both the
    // live and the saved copy.
    for (const std::string& flags : {integers({1, 1}) + "\x01", integers({1, 1, 1}) + "x", std::string()}) {
        SCOPED_TRACE(flags.size());
        writeBytes(folder.file("radio1.NVD"), flags);
        ASSERT_EQ(openDocumentFile(state, folder.file("radio1.dat"), context), OpenResult::Opened);
        EXPECT_EQ(state.flags, RadioFlags{});
        EXPECT_EQ(state.savedFlags, RadioFlags{});
    }
    fs::remove(folder.file("radio1.NVD"));
    // A flags file that is missing also resets non-default flags to the defaults.
    state.flags = {1, 1, 1};
    ASSERT_EQ(openDocumentFile(state, folder.file("radio1.dat"), context), OpenResult::Opened);
    EXPECT_EQ(state.flags, RadioFlags{});
}

TEST_F(DocumentFiles, MissingTestDataFileKeepsTheSavedTable)
{
    state.testModeOn = true;
    // The live and saved values differ before the open, so the result shows which one survives.
    state.savedTestData[3] = 0x123;
    state.testData[3] = 0x55;
    writeBytes(folder.file("radio1.dat"), recordWithModelCode("Z740E"));
    ASSERT_EQ(openDocumentFile(state, folder.file("radio1.dat"), context), OpenResult::Opened);
    EXPECT_EQ(state.savedTestData[3], 0x123);
    // With no .ted beside the record, the live table is reset to the saved table instead of being
    // zeroed.
    EXPECT_EQ(state.testData[3], 0x123);
}

TEST_F(DocumentFiles, SaveWritesTheRecordAndItsCompanions)
{
    state.testModeOn = true;
    state.testData[0] = 0x4F;
    state.testData[8] = -2;
    state.flags = {0, 1, 1};
    // Band "136 - 174 MHz" maps to band index 0, which the save writes into the record.
    state.currentModel.currentBand = "136 - 174 MHz";
    const std::string path = folder.file("radio1.dat");

    ASSERT_TRUE(saveDocumentFile(state, path, prompts, Language::English));

    const std::string record = bytesOf(path);
    // A saved record is always 2019 bytes, the same length that open insists on.
    ASSERT_EQ(record.size(), 2019u);
    EXPECT_EQ(record[999], 0); // the radio type follows the current band before saving
    // The model code occupies the five bytes just before the band index.
    EXPECT_EQ(record.substr(994, 5), "Z740E");
    EXPECT_EQ(decodeDocument(record), state.document);
    EXPECT_EQ(bytesOf(folder.file("radio1.NVD")), integers({0, 1, 1}));
    EXPECT_EQ(bytesOf(folder.file("radio1.ted")),
              integers({0x4F, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.savedDocument, state.document);
    EXPECT_EQ(state.savedFlags, state.flags);
    EXPECT_EQ(state.savedTestData, state.testData);
    EXPECT_EQ(state.documentFileName, path);
    EXPECT_FALSE(state.isUntitled);
    EXPECT_FALSE(documentChanged(state));
}

TEST_F(DocumentFiles, SaveOutsideTestModeWritesNoTestDataFile)
{
    // The name has no extension, so the flags file takes its last three characters: "abcdef" gives
    // "abcNVD".
    ASSERT_TRUE(saveDocumentFile(state, folder.file("abcdef"), prompts, Language::English));
    EXPECT_EQ(bytesOf(folder.file("abcNVD")).size(), 6u);
    // Exactly two entries, the record and the flags file: no test-data file outside test mode and
    // no temporary leftovers.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// RLIMIT_FSIZE makes every write past the limit fail with EFBIG, for root too: a real
// interrupted write, unlike a read-only folder, which root writes anyway.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Only the soft limit is lowered; the old values are kept so the destructor can restore
        // them.
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        // Ignoring SIGXFSZ turns a write past the limit into an EFBIG error instead of ending the
        // test process; the old handler is kept for restoring.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_before{};
    bool m_active = false;
    void (*m_handler)(int) = nullptr;
};

TEST_F(DocumentFiles, InterruptedSaveLeavesThePreviousFileByteIdentical)
{
    const std::string path = folder.file("radio1.dat");
    const std::string previous = recordWithModelCode("Z740E");
    writeBytes(path, previous);
    writeBytes(folder.file("radio1.NVD"), integers({1, 2, 3}));
    // The state names a different file, so a failed save must also leave the remembered name
    // alone.
    state.documentFileName = folder.file("before.dat");
    state.isUntitled = false;
    state.document.settings.options.totTime = 33;
    const Observed before = observe(state);

    {
        // 1000 bytes is below the 2019-byte record, so the data file write cannot complete.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        // This probe shows the limit reaches writeFileAtomically itself before the save outcome is
        // trusted.
        ASSERT_FALSE(writeFileAtomically(folder.file("probe"), std::string(2019, 'x')))
            << "the limit does not bite";
        // The message is the "file error." text, CRLF, then the path and the system reason.
        prompts.expect("file error.\r\ncannot write " + path + ": File too large");
        EXPECT_FALSE(saveDocumentFile(state, path, prompts, Language::English));
    }

    EXPECT_EQ(bytesOf(path), previous);
    EXPECT_EQ(bytesOf(folder.file("radio1.NVD")), integers({1, 2, 3}));
    // Still only the record and its flags file: no temporary file survives the failed write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
    EXPECT_EQ(observe(state), before);
    EXPECT_TRUE(documentChanged(state)); // still unsaved: the next question must come
}

TEST_F(DocumentFiles, SaveIntoAMissingFolderIsAFileError)
{
    prompts.expect("文件错误。\r\n无法写入 " + folder.file("gone/radio1.dat"));
    // Writing into a folder that does not exist fails, and the message uses the Chinese texts.
    EXPECT_FALSE(saveDocumentFile(state, folder.file("gone/radio1.dat"), prompts, Language::Chinese));
    EXPECT_TRUE(state.isUntitled);
    // The new document keeps its untitled state and default name after the failure.
    EXPECT_EQ(state.documentFileName, "new.dat");
}

// The data file, its flags file and its test-data file are one save: a companion that cannot be
// written fails the whole save, with the file and the reason, and every previous file stays.
TEST_F(DocumentFiles, FailedCompanionFailsTheWholeSave)
{
    state.testModeOn = true;
    state.testData[0] = 9;
    const std::string path = folder.file("radio1.dat");
    const std::string previous = recordWithModelCode("Z740E");
    for (const char* blocked : {"radio1.NVD", "radio1.ted"}) {
        SCOPED_TRACE(blocked);
        // The folder is wiped and rebuilt each round, so files left by the previous round cannot
        // affect this one.
        fs::remove_all(folder.path());
        fs::create_directory(folder.path());
        writeBytes(path, previous);
        writeBytes(folder.file("radio1.NVD"), integers({1, 2, 3}));
        writeBytes(folder.file("radio1.ted"), std::string(32, '\x07'));
        fs::remove(folder.file(blocked));
        // A directory at the companion's name makes only that companion's write fail, while the
        // other files can be written.
        fs::create_directory(folder.path() / blocked); // cannot be replaced by a file
        const Observed before = observe(state);

        prompts.expect("file error.\r\ncannot write " + folder.file(blocked) + ": Is a directory");
        EXPECT_FALSE(saveDocumentFile(state, path, prompts, Language::English));

        EXPECT_EQ(bytesOf(path), previous);
        for (const char* other : {"radio1.NVD", "radio1.ted"}) {
            if (std::string_view(other) != blocked) {
                EXPECT_EQ(bytesOf(folder.file(other)),
                          std::string_view(other) == "radio1.NVD" ? integers({1, 2, 3}) : std::string(32, '\x07'));
            }
        }
        // Exactly the three earlier entries remain: the record, the surviving companion and the
        // blocking directory.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
        EXPECT_EQ(observe(state), before);
        EXPECT_TRUE(documentChanged(state));
    }
}

TEST_F(DocumentFiles, FileErrorsNameTheFileAndTheReason)
{
    fs::create_directory(folder.path() / "folder.dat");
    ConfigDocument tooManyChannels = sampleDocument();
    tooManyChannels.channelCount = 17;
    writeBytes(folder.file("counts.dat"), serializeDocument(tooManyChannels));
    // Each case pairs a file and a language with the exact message expected.
    struct Case
    {
        const char* file;
        Language language;
        std::string message;
    };
    const Case cases[] = {
        {"missing.dat", Language::English,
         "file error.\r\ncannot read " + folder.file("missing.dat") + ": No such file or directory"},
        {"folder.dat", Language::Chinese, "文件错误。\r\n无法读取 " + folder.file("folder.dat") + "：Is a directory"},
        {"counts.dat", Language::English,
         "file error.\r\n" + folder.file("counts.dat") +
             ": the record's lists do not hold together (channel count 17 outside 0..16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        context.language = c.language;
        prompts.expect(c.message);
        EXPECT_EQ(openDocumentFile(state, folder.file(c.file), context), OpenResult::Refused);
        EXPECT_EQ(prompts.shown().back().text, c.message);
    }
    prompts.expect("文件错误。\r\n无法写入 " + folder.file("gone/x.dat") + "：No such file or directory");
    EXPECT_FALSE(saveDocumentFile(state, folder.file("gone/x.dat"), prompts, Language::Chinese));
}

// A name that is not UTF-8 (GBK "电台" from an old Windows share) is saved and opened under
// exactly its own bytes, its companions beside it.
TEST_F(DocumentFiles, NamesTravelAsTheSystemsBytes)
{
    // These bytes are not valid UTF-8; the asserts compare native() paths so the bytes are checked
    // exactly as the system holds them.
    const std::string gbk = "\xB5\xE7\xCC\xA8";
    fs::create_directory(folder.path() / gbk);
    const fs::path data = folder.path() / gbk / (gbk + ".dat");
    state.flags = {1, 0, 1};
    ASSERT_TRUE(saveDocumentFile(state, data, prompts, Language::English));
    EXPECT_EQ(state.documentFileName, data.native());
    EXPECT_EQ(bytesOf(data.native()).size(), 2019u);
    // The flags companion lands in the same non-UTF-8 folder under the same name stem.
    EXPECT_EQ(bytesOf((folder.path() / gbk / (gbk + ".NVD")).native()), integers({1, 0, 1}));
    state.flags = {};
    ASSERT_EQ(openDocumentFile(state, data, context), OpenResult::Opened);
    EXPECT_EQ(state.flags, (RadioFlags{1, 0, 1}));
}

TEST_F(DocumentFiles, CompanionNamedLikeTheDataFileIsLeftOut)
{
    state.testModeOn = true;
    // Saving to a name that is itself a companion's name must write only the record there, not let
    // the flags or test-data file overwrite it.
    for (const char* name : {"radio.NVD", "radio.ted"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        ASSERT_TRUE(saveDocumentFile(state, path, prompts, Language::English));
        // The file holds the record, which shows the companion with the same name was not written
        // over it.
        EXPECT_EQ(bytesOf(path), serializeDocument(state.document));
        EXPECT_EQ(openDocumentFile(state, path, context), OpenResult::Opened);
    }
}

TEST(CompanionFiles, NamesByCharacterCount)
{
    struct Case
    {
        std::string_view data;
        std::optional<std::string> flags;
        std::optional<std::string> testData;
    };
    // The flags name replaces the last three characters of the file name with "NVD" and the
    // test-data name replaces the last four with ".ted", counting whole UTF-8 characters. For a
    // four-character name the flags file keeps one character and the test-data file keeps none; a
    // name too short for a test-data name has none, and an empty file name has neither.
    const Case cases[] = {
        {"/home/dealer/radio1.dat", "/home/dealer/radio1.NVD", "/home/dealer/radio1.ted"},
        {"abcdef", "abcNVD", "ab.ted"},
        {"/d/\xE7\x94\xB5\xE5\x8F\xB0.dat", "/d/\xE7\x94\xB5\xE5\x8F\xB0.NVD",
         "/d/\xE7\x94\xB5\xE5\x8F\xB0.ted"},
        // 电台一二: whole characters go, never half of one.
        {"/d/\xE7\x94\xB5\xE5\x8F\xB0\xE4\xB8\x80\xE4\xBA\x8C", "/d/\xE7\x94\xB5NVD", "/d/.ted"},
        {"abcd", "aNVD", ".ted"},
        {"abc", "NVD", std::nullopt},
        // Only the file name counts; its companions stay in its folder, a short name is replaced
        // whole rather than reaching into the folder's name.
        {"sub/ab", "sub/NVD", std::nullopt},
        {"/d/sub/abcd", "/d/sub/aNVD", "/d/sub/.ted"},
        {"ab", "NVD", std::nullopt},
        {"sub/", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data));
        EXPECT_EQ(flagsFileName(c.data), c.flags);
        EXPECT_EQ(testDataFileName(c.data), c.testData);
    }
}

TEST(CompanionFiles, TestDataFileTakesTheFirst32Bytes)
{
    ScratchFolder folder;
    const std::string file = folder.file("bench.ted");
    TestDataTable table{};
    table.fill(7);

    // 31 bytes is one short of sixteen entries; both this file and a missing one return false and
    // leave the table untouched, as table[0] still at 7 shows.
    writeBytes(file, std::string(31, '\x01'));
    EXPECT_FALSE(loadTestDataFile(file, table));
    EXPECT_FALSE(loadTestDataFile(folder.file("missing.ted"), table));
    EXPECT_EQ(table[0], 7);

    // Bytes after the first 32 are ignored.
    writeBytes(file, integers({-1, 0x400, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) + "trailing");
    ASSERT_TRUE(loadTestDataFile(file, table));
    EXPECT_EQ(table[0], -1);
    EXPECT_EQ(table[1], 0x400);
    EXPECT_EQ(table[15], 16);

    ASSERT_TRUE(saveTestDataFile(file, table));
    // A save writes exactly 32 bytes, even over the longer file written before.
    EXPECT_EQ(bytesOf(file).size(), 32u); // replaced whole, no leftover tail
}

// --- unsaved changes ---------------------------------------------------------------------

struct ChangeCase
{
    const char* name;
    void (*edit)(ModelState&);
    bool changed;
};

class DocumentChanged : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(DocumentChanged, ComparesWithTheSavedCopies)
{
    ModelState state = newState();
    // Three channels, two DTMF memories and two fleet rows give the reorder and repeat cases
    // something to rearrange.
    ConfigDocument& d = state.document;
    appendChannelEntry(d, 3, "43712500", "43712500");
    appendChannelEntry(d, 9, "44000000", "FFFFFFFF");
    appendChannelEntry(d, 12, "45000000", "45000000");
    d.settings.dtmfMemoryCount = 2;
    d.settings.dtmfMemory[0] = {4, std::string_view("12")};
    d.settings.dtmfMemory[1] = {1, std::string_view("34")};
    d.settings.fleetListCount = 2;
    d.settings.fleetList[0] = {1, 5, 6};
    d.settings.fleetList[1] = {2, 7, 8};
    d.settings.dtmf.botCode = "12";
    takeSnapshot(state);
    // The saved flags are set here by hand as well, so the baseline check starts from no change.
    state.savedFlags = state.flags;
    ASSERT_FALSE(documentChanged(state));

    GetParam().edit(state);
    EXPECT_EQ(documentChanged(state), GetParam().changed);
}

void swapChannels(ModelState& s)
{
    // Swaps the first and third of three channels; the cases below expect a reorder alone not to
    // count as a change.
    std::swap(s.document.channels[0], s.document.channels[2]);
}

// A text whose stored bytes differ from the value's padding but whose trimmed value is the same.
template <std::size_t N> void repad(FixedText<N>& text)
{
    // The stored bytes become the trimmed value padded with spaces, so only the padding can differ
    // from before.
    std::array<std::uint8_t, N> raw{};
    raw.fill(' ');
    const std::string value = text.value();
    std::copy(value.begin(), value.end(), raw.begin());
    text.setBytes(raw);
}

// Reordering channels, memories or fleet rows does not count as a change, but a fleet row repeated
// in only one copy does. Data past the channel count and test data outside test mode are ignored,
// and a repadded stun code counts as a change while repadded BOT and EOT codes do not.
INSTANTIATE_TEST_SUITE_P(
    DocumentFiles, DocumentChanged,
    ::testing::Values(
        ChangeCase{"callResponse", [](ModelState& s) { s.document.settings.options.callResponse = 3; }, true},
        ChangeCase{"noSignalTailElim",
                   [](ModelState& s) { s.document.settings.options.noSignalTailElim = 1; }, true},
        ChangeCase{"keys3", [](ModelState& s) { s.document.settings.keys[3] = 4; }, true},
        ChangeCase{"scan13", [](ModelState& s) { s.document.settings.scan[13] = 0; }, true},
        ChangeCase{"channelField", [](ModelState& s) { s.document.channels[1].call2 = 1; }, true},
        ChangeCase{"channelNumber", [](ModelState& s) { s.document.channels[1].number = 10; }, true},
        ChangeCase{"channelCount", [](ModelState& s) { s.document.channelCount = 2; }, true},
        ChangeCase{"dtmfMemoryDigits", [](ModelState& s) { s.document.settings.dtmfMemory[1].digits = "35"; },
                   true},
        ChangeCase{"fleetEntry", [](ModelState& s) { s.document.settings.fleetList[1].id = 9; }, true},
        ChangeCase{"spareCount", [](ModelState& s) { s.document.settings.spareListCount = 1; }, true},
        ChangeCase{"band", [](ModelState& s) { s.document.radioType.bandIndex = 1; }, true},
        ChangeCase{"message2", [](ModelState& s) { s.document.settings.embeddedMessage2 = "X"; }, true},
        ChangeCase{"fleetSig", [](ModelState& s) { s.document.settings.fleetSig.ownId = 1; }, true},
        ChangeCase{"stunCodeRepadded", [](ModelState& s) { repad(s.document.settings.dtmf.stunCode); }, true},
        ChangeCase{"bandExtension", [](ModelState& s) { s.flags.bandExtension = 1; }, true},
        ChangeCase{"testDataInTestMode",
                   [](ModelState& s) {
                       s.testModeOn = true;
                       s.testData[2] = 1;
                   },
                   true},
        ChangeCase{"channelsReordered", swapChannels, false},
        ChangeCase{"memoriesReordered",
                   [](ModelState& s) {
                       std::swap(s.document.settings.dtmfMemory[0], s.document.settings.dtmfMemory[1]);
                   },
                   false},
        ChangeCase{"fleetReordered",
                   [](ModelState& s) {
                       std::swap(s.document.settings.fleetList[0], s.document.settings.fleetList[1]);
                   },
                   false},
        ChangeCase{"fleetRowRepeated",
                   [](ModelState& s) { s.document.settings.fleetList[1] = s.document.settings.fleetList[0]; },
                   true},
        ChangeCase{"fleetRowsRepeatedInBoth",
                   [](ModelState& s) {
                       s.document.settings.fleetList[1].row = 1;
                       s.savedDocument.settings.fleetList[1].row = 1;
                   },
                   false},
        ChangeCase{"botCodeRepadded", [](ModelState& s) { repad(s.document.settings.dtmf.botCode); }, false},
        ChangeCase{"eotCodeRepadded", [](ModelState& s) { repad(s.document.settings.dtmf.eotCode); }, false},
        ChangeCase{"leftoverEntry", [](ModelState& s) { s.document.channels[10].rxFreq = "46000000"; },
                   false},
        ChangeCase{"testDataOutsideTestMode", [](ModelState& s) { s.testData[2] = 1; }, false}),
    [](const auto& row) { return std::string(row.param.name); });

// --- templates ---------------------------------------------------------------------------

class Templates : public ::testing::Test
{
protected:
    ScratchFolder folder;
    RecordingPrompts prompts;
    LanguageState language;
    ModelState state;

    void newDocumentWithTemplates()
    {
        // The loader reads templates from the scratch folder and reports problems through the same
        // prompts.
        newDocument(state, {kDates, Language::English, makeTemplateLoader(folder.path(), prompts, language)});
    }

    static ConfigDocument templateOfBand(Integer band)
    {
        ConfigDocument d = sampleDocument();
        d.radioType.bandIndex = band;
        // The squelch level marks which band's template was used, e.g. band 2 gives 3.
        d.settings.options.squelchLevel = static_cast<Integer>(band + 1);
        return d;
    }
};

TEST_F(Templates, TemplateOfTheCurrentBandIsTheWholeNewDocument)
{
    state.currentModel.currentBand = "136 - 174 MHz";
    // The current band is band 0, so Z740E_0.dat and its flags file are used and the band 2 file
    // is ignored.
    writeBytes(folder.file("Z740E_0.dat"), serializeDocument(templateOfBand(0)));
    writeBytes(folder.file("Z740E_0.NVD"), integers({1, 1, 0}));
    writeBytes(folder.file("Z740E_2.dat"), serializeDocument(templateOfBand(2)));

    newDocumentWithTemplates();

    EXPECT_EQ(state.document, templateOfBand(0));
    EXPECT_EQ(state.savedDocument, state.document);
    EXPECT_EQ(state.flags, (RadioFlags{1, 1, 0}));
    EXPECT_EQ(state.savedFlags, state.flags);
    EXPECT_EQ(state.currentModel.currentBand, "136 - 174 MHz");
    EXPECT_TRUE(state.isUntitled);
    EXPECT_EQ(state.documentFileName, "new.dat");
    EXPECT_FALSE(documentChanged(state));
}

TEST_F(Templates, FallbackLendsOnlyItsSettings)
{
    state.currentModel.currentBand = "200 - 260 MHz";
    // There is no template for band 1, the current band, so the band 2 file is the only one to
    // fall back on.
    writeBytes(folder.file("Z740E_2.dat"), serializeDocument(templateOfBand(2)));

    newDocumentWithTemplates();

    // The fallback contributes only its settings: no channels, while band index and model code
    // follow the current model.
    EXPECT_EQ(state.document.channelCount, 0);
    EXPECT_EQ(state.document.settings.options.squelchLevel, 3);
    EXPECT_EQ(state.document.settings.embeddedMessage1.value(), "DEALER");
    EXPECT_EQ(state.document.radioType.bandIndex, 1);
    EXPECT_EQ(state.document.radioType.modelCode.value(), "Z740E");
    EXPECT_EQ(state.currentModel.currentBand, "200 - 260 MHz");
    EXPECT_FALSE(documentChanged(state));
}

TEST_F(Templates, NoTemplateKeepsTheDefaultsSilently)
{
    state.currentModel.currentBand = "136 - 174 MHz";
    // The new document's band index follows the current band (0) and does not keep this leftover
    // 2.
    state.document.radioType.bandIndex = 2; // from an earlier document
    newDocumentWithTemplates();
    EXPECT_EQ(state.document.channelCount, 0);
    // 17 is the built-in default, showing no template was applied, and no prompt is shown.
    EXPECT_EQ(state.document.settings.options.voxDelay, 17);
    EXPECT_EQ(state.document.radioType.bandIndex, 0);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(Templates, BrokenTemplateIsReportedAndSkipped)
{
    ConfigDocument corrupt = templateOfBand(2);
    corrupt.channelCount = -3;
    // A truncated template reports a version error and is skipped.
    writeBytes(folder.file("Z740E_2.dat"), serializeDocument(corrupt).substr(0, 2000));
    prompts.expect("file version error.");
    newDocumentWithTemplates();
    EXPECT_EQ(state.document.channelCount, 0);

    // A full-length record with a negative channel count reports a file error and is skipped as
    // well.
    writeBytes(folder.file("Z740E_2.dat"), serializeDocument(corrupt));
    prompts.expect("file error.");
    newDocumentWithTemplates();
    EXPECT_EQ(state.document.channelCount, 0);
    EXPECT_EQ(state.document.settings.options.squelchLevel, 4);
}

TEST_F(Templates, TestModeTakesTheTemplatesTestData)
{
    state.testModeOn = true;
    writeBytes(folder.file("Z740E_2.dat"), serializeDocument(templateOfBand(2)));
    // In test mode the .ted file beside the template fills both the live and the saved test data.
    writeBytes(folder.file("Z740E_2.ted"), integers({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6}));
    newDocumentWithTemplates();
    EXPECT_EQ(state.testData[0], 9);
    EXPECT_EQ(state.savedTestData, state.testData);
}

TEST(ShippedTemplates, AreNewDocumentsOfTheirBandWithoutChannels)
{
    // The resource directory has to come from the environment, or the test stops here.
    const char* resources = std::getenv("CORVANE_RESOURCE_DIR");
    ASSERT_NE(resources, nullptr);
    for (Integer band = 0; band < 3; ++band) {
        SCOPED_TRACE(band);
        const ConfigDocument expected = shippedTemplate(band);
        EXPECT_EQ(expected.channelCount, 0);
        EXPECT_EQ(expected.radioType.bandIndex, band);
        EXPECT_EQ(expected.radioType.modelCode.value(), "Z740E");
        EXPECT_EQ(expected.settings.keys, (std::array<Integer, 4>{255, 1, 255, 255}));
        // The file name is the model code, an underscore and the band digit, e.g. band 2 gives
        // Z740E_2.dat.
        const std::string name = "Z740E_" + std::string(1, static_cast<char>('0' + band)) + ".dat";
        const ParsedDocument shipped = parseDocument(bytesOf((fs::path(resources) / name).string()));
        ASSERT_TRUE(shipped.ok()) << name;
        // Each shipped file has to parse to exactly the document the code builds for its band.
        EXPECT_EQ(shipped.document, expected);
    }
}

} // namespace
} // namespace corvane::model
