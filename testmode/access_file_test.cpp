/*
 * Checks the access-file rules from two sides: accessFileText on raw byte strings, and the file
 * lookups against real files in two new temporary folders standing for the resource and user
 * access folders. The fixture builds those folders under a randomly numbered root and removes the
 * root afterwards, ignoring errors.
 */
#include "testmode/access_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace corvane::testmode {
namespace {

namespace fs = std::filesystem;

class AccessFolders : public ::testing::Test
{
protected:
    AccessFolders()
    {
        std::random_device seed;
        // A random number in the name keeps concurrent or leftover runs from sharing folders.
        root = fs::temp_directory_path() / ("corvane-access-" + std::to_string(seed()));
        resources = root / "resources";
        user = root / "user";
        fs::create_directories(resources);
        fs::create_directories(user);
    }
    ~AccessFolders() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
    static void write(const fs::path& file, const std::string& bytes)
    {
        // Binary mode writes the bytes exactly, so embedded NULs and line ends reach the file
        // unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path root, resources, user;
};

const std::string kText(kAccessText);

TEST(AccessFileText, TrailingBlanksGoThenTheTextIsCutAtTheFirstNul)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool grants;
    };
    const std::string nul(1, '\0');
    // In "only the first 128 bytes count" the X lands at byte 129 and is dropped before the spaces
    // are trimmed; the 200 'A's keep 128 and still fail.
    const std::vector<Case> cases = {
        {"exact", kText, true},
        {"trailing spaces", kText + "   ", true},
        {"line end of an editor", kText + "\r\n", true},
        {"NUL padding", kText + std::string(40, '\0'), true},
        {"anything after a NUL", kText + nul + "left over", true},
        {"blanks after the NUL go first", kText + nul + "x  \n", true},
        {"blanks before the NUL stay", kText + "  " + nul, false},
        {"leading blank", " " + kText, false},
        {"other case", "z740e factory test mode", false},
        {"shorter", kText.substr(0, kText.size() - 1), false},
        {"longer", kText + "S", false},
        {"empty", "", false},
        {"only the first 128 bytes count", kText + std::string(128 - kText.size(), ' ') + "X", true},
        {"a long text is cut at 128 bytes", std::string(200, 'A'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accessFileText(c.bytes) == kAccessText, c.grants) << c.name;
    }
}

TEST_F(AccessFolders, EitherFolderSwitchesTheModeOnForTheRun)
{
    const std::vector<fs::path> folders{resources, user};
    model::ModelState state;
    // Nonzero values in both tables show that initTestMode clears them even when the mode stays
    // off.
    state.testData[3] = 7;
    state.savedTestData[14] = 9;

    initTestMode(state, folders);
    EXPECT_FALSE(state.testModeOn); // no access file anywhere
    EXPECT_EQ(state.testData, model::TestDataTable{});
    EXPECT_EQ(state.savedTestData, model::TestDataTable{});

    // The editor-style line end is trimmed, so this file grants.
    write(user / "TestData.ini", kText + "\n");
    initTestMode(state, folders);
    EXPECT_TRUE(state.testModeOn);

    // A wrong file in the resource folder does not cancel a right one in the user folder.
    write(resources / "TestData.ini", "something else");
    EXPECT_TRUE(testModeGranted(folders));
    // With the user file gone only the wrong resource file is left; writing the right text there
    // grants again, so either folder alone suffices.
    fs::remove(user / "TestData.ini");
    EXPECT_FALSE(testModeGranted(folders));
    write(resources / "TestData.ini", kText);
    EXPECT_TRUE(testModeGranted(folders));
}

TEST_F(AccessFolders, WhatCannotBeReadLeavesTheModeOff)
{
    // A directory with the access name is not a regular file and is refused before any read.
    fs::create_directory(user / "TestData.ini"); // a folder of that name
    EXPECT_FALSE(accessFileGrants(user / "TestData.ini"));
    EXPECT_FALSE(accessFileGrants(root / "missing" / "TestData.ini"));
    // An empty folder path is skipped rather than joined into a bare relative file name.
    EXPECT_FALSE(testModeGranted(std::vector<fs::path>{fs::path()}));
}

} // namespace
} // namespace corvane::testmode
