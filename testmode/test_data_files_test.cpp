/*
 * Exercises test-data saving against a real document in a new temporary folder: a 2019-byte data
 * file and a 6-byte flags file named after it, with a table filled with 0x0102. Each test starts
 * from that fixture, and the destructor removes the folder without throwing.
 */
#include "testmode/test_data_files.h"

#include "model/companion_files.h"
#include "model/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace corvane::testmode {
namespace {

namespace fs = std::filesystem;

class TestDataSaving : public ::testing::Test
{
protected:
    TestDataSaving()
    {
        std::random_device seed;
        // A random number in the name keeps runs from sharing a folder.
        folder = fs::temp_directory_path() / ("corvane-ted-" + std::to_string(seed()));
        fs::create_directories(folder / "sub");
        document = folder / "radio1.dat";
        model::writeFileAtomically(document, std::string(2019, 'D'));
        model::writeFileAtomically(folder / "radio1.NVD", std::string(6, 'F'));
        state.documentFileName = document.string();
        state.isUntitled = false;
        table.fill(0x0102);
    }
    ~TestDataSaving() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder, document;
    model::ModelState state;
    model::TestDataTable table{};
};

TEST_F(TestDataSaving, TheDocumentsOwnFilesAreNeverOverwritten)
{
    // The four chosen paths name the data file directly, through "sub/..", through a symbolic
    // link, and the flags file; each must be refused.
    fs::create_symlink(document, folder / "link.dat");
    for (const fs::path& chosen : {document, folder / "sub" / ".." / "radio1.dat", folder / "link.dat",
                                   folder / "radio1.NVD"}) {
        EXPECT_EQ(saveTestDataAs(chosen, table, state), TestDataSave::Refused) << chosen;
    }
    // Both files keep their original contents, so nothing was written before the refusal.
    EXPECT_EQ(model::readWholeFile(document), std::string(2019, 'D'));
    EXPECT_EQ(model::readWholeFile(folder / "radio1.NVD"), std::string(6, 'F'));

    // A flags file that does not exist yet is protected as well: a save would create it.
    fs::remove(folder / "radio1.NVD");
    EXPECT_TRUE(isOpenDocumentFile(folder / "radio1.NVD", state));
}

TEST_F(TestDataSaving, AnyOtherFileIsReplacedWhole)
{
    const fs::path other = folder / "other.dat";
    // A 2019-byte file of another name is replaced by exactly the serialized table, so no tail of
    // the old contents survives.
    model::writeFileAtomically(other, std::string(2019, 'O'));
    EXPECT_EQ(saveTestDataAs(other, table, state), TestDataSave::Saved);
    EXPECT_EQ(model::readWholeFile(other), model::serializeTestData(table)); // 32 bytes, nothing left over

    // The document's own companion is what the dialog offers.
    EXPECT_EQ(testDataSavePreset(state), (folder / "radio1.ted").string());
    // Saving to the offered companion name succeeds because it is neither the data file nor the
    // flags file.
    EXPECT_EQ(saveTestDataAs(testDataSavePreset(state), table, state), TestDataSave::Saved);

    // A folder that does not exist makes the write fail, which is reported as Failed, not Refused.
    EXPECT_EQ(saveTestDataAs(folder / "missing" / "x.ted", table, state), TestDataSave::Failed);
}

TEST_F(TestDataSaving, AnUntitledDocumentHasNoFileToProtect)
{
    state.isUntitled = true;
    // Untitled: the fixture's real document is no longer protected, and the preset is "new.ted".
    state.documentFileName = "new.dat";
    EXPECT_EQ(testDataSavePreset(state), "new.ted");
    EXPECT_FALSE(isOpenDocumentFile(document, state));
}

} // namespace
} // namespace corvane::testmode
