/*
 * Guards test-data saves against overwriting the open document: sameFile compares two paths by
 * identity, isOpenDocumentFile checks a chosen path against the document's data and flags file
 * names, and saveTestDataAs refuses before any write when one matches.
 */
#include "testmode/test_data_files.h"

#include "model/companion_files.h"

#include <system_error>

namespace corvane::testmode {

namespace {

namespace fs = std::filesystem;

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // When both files exist the filesystem decides identity, which catches links and different
    // spellings of one file.
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        const bool same = fs::equivalent(a, b, ec);
        if (!ec) {
            return same;
        }
    }
    // Otherwise, as for a flags file not yet created, both paths are made absolute and resolved as
    // far as they exist; a path that cannot be resolved matches nothing.
    auto resolved = [](const fs::path& path) {
        std::error_code error;
        fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
        return error ? fs::path() : full;
    };
    const fs::path left = resolved(a);
    return !left.empty() && left == resolved(b);
}

} // namespace

std::string testDataSavePreset(const model::ModelState& state)
{
    // When no companion name can be derived, the preset falls back to "new.ted".
    return model::testDataFileName(state.documentFileName).value_or("new.ted");
}

bool isOpenDocumentFile(const fs::path& chosen, const model::ModelState& state)
{
    if (state.isUntitled) {
        return false;
    }
    if (sameFile(chosen, fs::path(state.documentFileName))) {
        return true;
    }
    const auto flags = model::flagsFileName(state.documentFileName);
    // The flags file is checked even when absent, since sameFile's path comparison covers a file a
    // save would create.
    return flags && sameFile(chosen, fs::path(*flags));
}

TestDataSave saveTestDataAs(const fs::path& file, const model::TestDataTable& table,
                            const model::ModelState& state)
{
    if (isOpenDocumentFile(file, state)) {
        return TestDataSave::Refused;
    }
    return model::saveTestDataFile(file, table) ? TestDataSave::Saved : TestDataSave::Failed;
}

} // namespace corvane::testmode
