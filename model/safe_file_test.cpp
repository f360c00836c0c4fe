/*
 * Tests the save and read helpers, each in a fresh temporary folder made by the fixture. Besides
 * the results, several tests compare the folder's full listing, so a leftover temporary file, a
 * kept link or a new file that should have been removed shows up as a failure. The cases cover a
 * whole set saved, failures at different phases of a set, read failure reasons and limits, stream
 * reads of pipes and endless devices, and checkWritable.
 */
#include "model/safe_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace corvane::model {
namespace {

namespace fs = std::filesystem;

class SafeFile : public ::testing::Test
{
protected:
    SafeFile()
    {
        // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs the writable
        // buffer that pattern.data() gives.
        std::string pattern = (fs::temp_directory_path() / "corvane-safe-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~SafeFile() override
    {
        std::error_code ignored;
        // One test removes owner write permission; it is given back first so that remove_all can
        // delete the entries.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    fs::path file(std::string_view name) const { return folder / name; }

    void put(std::string_view name, std::string_view bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

    std::string bytesOf(std::string_view name) const
    {
        // "<missing>" stands in for an absent or unreadable file, so a failed comparison shows it
        // rather than an empty optional.
        return readWholeFile(file(name)).value_or("<missing>");
    }

    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        // Lists only the names one level down, which is enough to catch ".tmp~" or ".old~"
        // leftovers.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

TEST_F(SafeFile, SetIsWrittenWhole)
{
    put("a.dat", "old a");
    // "a.dat" exists and "aNVD" does not, so one rename replaces a file and the other creates one.
    const FileContent files[] = {{file("a.dat"), "new a"}, {file("aNVD"), "new flags"}};
    EXPECT_EQ(writeFilesTogether(files), std::nullopt);
    EXPECT_EQ(bytesOf("a.dat"), "new a");
    EXPECT_EQ(bytesOf("aNVD"), "new flags");
    EXPECT_EQ(entries(), (std::set<std::string>{"a.dat", "aNVD"}));
}

// A failure in any file of the set, before or after others were put in place, leaves every
// target as it was: earlier contents back byte for byte, new names gone, no temporary files.
TEST_F(SafeFile, FailureAnywhereLeavesEveryTargetAsItWas)
{
    struct Case
    {
        const char* name;
        int failingRename; // -1: none fails; the set fails for another reason
        // Makes the third target a folder, which fails the up-front check before anything is
        // staged.
        bool flagsIsFolder;
    };
    const Case cases[] = {
        {"the last file's place is a folder", -1, true},
        {"the second rename fails", 1, false},
        {"the third rename fails", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder because an earlier case may have left the a.NVD
        // folder.
        fs::remove_all(folder);
        fs::create_directory(folder);
        put("a.dat", "old a");
        put("a.ted", "old test data");
        if (c.flagsIsFolder) {
            fs::create_directory(file("a.NVD"));
        }
        const FileContent files[] = {
            {file("a.dat"), "new a"}, {file("a.ted"), "new test data"}, {file("a.NVD"), "new flags"}};
        int renames = 0;
        // The injected rename counts its calls. With 1, a.dat is replaced and then a.ted fails;
        // with 2, a.dat and a.ted are replaced and then a.NVD fails; -1 never matches.
        const auto failure = writeFilesTogether(files, [&](const fs::path& staged, const fs::path& target) {
            if (renames++ == c.failingRename) {
                return std::make_error_code(std::errc::no_space_on_device);
            }
            std::error_code ec;
            fs::rename(staged, target, ec);
            return ec;
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->action, FileFailure::Action::Write);
        // The folder case reports file 2; otherwise the report names the file whose rename failed,
        // so 1 gives a.ted.
        EXPECT_EQ(failure->path, files[c.flagsIsFolder ? 2 : c.failingRename].path);
        EXPECT_EQ(failure->reason, c.flagsIsFolder ? std::make_error_code(std::errc::is_a_directory)
                                                   : std::make_error_code(std::errc::no_space_on_device));
        EXPECT_EQ(bytesOf("a.dat"), "old a");
        EXPECT_EQ(bytesOf("a.ted"), "old test data");
        // a.NVD is listed only when it was the pre-existing folder; when the save created it,
        // restoring removed it.
        const std::set<std::string> expected = c.flagsIsFolder
                                                   ? std::set<std::string>{"a.dat", "a.ted", "a.NVD"}
                                                   : std::set<std::string>{"a.dat", "a.ted"};
        EXPECT_EQ(entries(), expected) << "a new file stayed or a temporary file was left behind";
    }
}

TEST_F(SafeFile, ReadFailuresNameTheFileAndTheReason)
{
    fs::create_directory(file("folder.dat"));
    put("data.dat", "0123456789");
    const FileRead missing = readFileChecked(file("missing.dat"));
    ASSERT_FALSE(missing.bytes);
    EXPECT_EQ(missing.failure, (FileFailure{FileFailure::Action::Read, file("missing.dat"),
                                            std::make_error_code(std::errc::no_such_file_or_directory)}));
    EXPECT_EQ(readFileChecked(file("folder.dat")).failure->reason,
              std::make_error_code(std::errc::is_a_directory));
    // A regular file read with a limit of 4 is cut to "0123" and reports no failure.
    EXPECT_EQ(readFileChecked(file("data.dat"), 4).bytes, "0123");
}

// Input a user names may be a pipe (a shell's <(...)); a file past the limit is refused whole,
// an endless one (/dev/zero) too, before it fills the memory.
TEST_F(SafeFile, StreamReadsTakePipesAndRefuseWhatIsTooLarge)
{
    ASSERT_TRUE(writeFileAtomically(file("plan.csv"), "Channel,RX Frequency\n1,435\n"));
    EXPECT_EQ(readStreamChecked(file("plan.csv"), 64).bytes, "Channel,RX Frequency\n1,435\n");
    // The 28-byte content exceeds the limit of 8, so it is refused rather than cut.
    EXPECT_EQ(readStreamChecked(file("plan.csv"), 8).failure->reason,
              std::make_error_code(std::errc::file_too_large));
    // /dev/zero never ends; the read stops once it would pass 1 MiB.
    EXPECT_EQ(readStreamChecked("/dev/zero", 1 << 20).failure->reason,
              std::make_error_code(std::errc::file_too_large));
    EXPECT_EQ(readStreamChecked(file("missing.csv"), 64).failure->reason,
              std::make_error_code(std::errc::no_such_file_or_directory));

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string sent = "Location,Frequency\n1,446.00625\n";
    ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    ::close(ends[1]);
    // /dev/fd/N names the read end of the pipe. Because the write end is closed, the read reaches
    // end of file after the sent bytes.
    const FileRead piped = readStreamChecked("/dev/fd/" + std::to_string(ends[0]), 64);
    ::close(ends[0]);
    EXPECT_EQ(piped.bytes, sent);
}

TEST_F(SafeFile, CheckWritableTellsBeforeAnythingIsWritten)
{
    fs::create_directory(file("radio.NVD"));
    EXPECT_EQ(checkWritable(file("radio.dat")), std::nullopt);
    EXPECT_EQ(checkWritable(file("radio.NVD"))->reason, std::make_error_code(std::errc::is_a_directory));
    // The parent folder does not exist, so creating the probe fails.
    EXPECT_EQ(checkWritable(file("gone/radio.dat"))->reason,
              std::make_error_code(std::errc::no_such_file_or_directory));
    if (::geteuid() != 0) { // root writes into read-only folders anyway
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(checkWritable(file("radio.dat"))->reason,
                  std::make_error_code(std::errc::permission_denied));
    }
    // Only the folder remains: the probes were removed and radio.dat was never created.
    EXPECT_EQ(entries(), std::set<std::string>{"radio.NVD"});
}

} // namespace
} // namespace corvane::model
