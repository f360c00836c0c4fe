#pragma once
// Where the Test Data dialog loads from and saves to. A test-data file is the 32-byte table of
// companion_files.h; the dialog offers the open document's own ".ted" name and never writes over
// the document's data file or its flags file, whatever name the user picks (a 32-byte save over
// a 2019-byte data file would leave no document at all).

#include "model/model_state.h"

#include <filesystem>
#include <string>

namespace corvane::testmode {

// The name the Save dialog offers: the document's path with ".ted" for its last four characters
// ("new.ted" for an untitled document).
std::string testDataSavePreset(const model::ModelState& state);

// True when `chosen` is the open document's data file or flags file, however the path is
// written (relative, through "..", a link). An untitled document has no file to protect.
bool isOpenDocumentFile(const std::filesystem::path& chosen, const model::ModelState& state);

enum class TestDataSave {
    Saved,
    Refused, // the document's own data or flags file: nothing written
    Failed,  // could not be written: the previous file is as it was
};

// Replaces `file` whole with the 32 bytes of `table` (temporary file and rename).
TestDataSave saveTestDataAs(const std::filesystem::path& file, const model::TestDataTable& table,
                            const model::ModelState& state);

} // namespace corvane::testmode
