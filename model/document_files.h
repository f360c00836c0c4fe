#pragma once
// Opening and saving the document as a data file with its companion files, the document
// templates of a new document, and the unsaved-change test.
//
// Every operation leaves the document, its saved copies and documentFileName exactly as they
// were when it fails: a file is read and checked completely before anything is replaced, and the
// saved copies change only after the files reached the disk. A save writes the data file and its
// companions all or nothing. Messages (OK button, no icon):
//   wrong length       "file version error." / "文件版本错误。"
//   unknown model code "Model Error!" (English only)
//   anything else      "file error." / "文件错误。" (missing, unreadable, inconsistent lists,
//                      failed write), with a second line naming the file and the system's reason
//                      ("cannot write /media/stick/radio1.NVD: Read-only file system").
// Paths are the system's own bytes (std::filesystem::path built from the native form); a name
// that is not UTF-8 is opened and saved under exactly that name.
// Windows are the shell's: after a successful open it shows the document (channel grid, title,
// cascade) through the callback given, while frequency corrections stay silent.

#include "model/model_state.h"
#include "model/new_document.h"
#include "model/prompts.h"
#include "model/safe_file.h"
#include "model/text_pair.h"
#include "model/version_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::model {

// Template used when the one of the current model and band is missing; only its settings count.
inline constexpr std::string_view kFallbackTemplateName = "Z740E_2.dat";

enum class OpenResult {
    Opened,     // the file is the document now; documentFileName = the path, isUntitled cleared
    Refused,    // a message was shown; nothing changed
    HandedOver, // another program version was started and this one is ending; nothing changed
};

// Opens the data file at `path` (a full path). The model code gives the data version; an
// incompatible one is asked about (the version question and hand-over of version_table.h).
// `showDocument` runs after the document was replaced, with suppressRangeWarnings set.
OpenResult openDocumentFile(ModelState& state, const std::filesystem::path& path, HandOverContext& context,
                            const std::function<void()>& showDocument = {});

// What one save writes: the record, the flags and, in test mode, the test-data table.
struct DocumentFileContents
{
    ConfigDocument record;
    RadioFlags flags;
    std::optional<TestDataTable> testData; // the test-data file is written only with a table
};

// The files a save to `dataFile` replaces, in the order they are written: the data file, its
// flags file and, `withTestData`, its test-data file. A companion whose name would be the data
// file itself (a data file named "radio.NVD" or "radio.ted") is left out rather than written
// over it. What an existence check before a save has to look at.
std::vector<std::filesystem::path> documentFileSet(const std::filesystem::path& dataFile, bool withTestData);

// Writes the set of documentFileSet all or nothing (model/safe_file.h): afterwards either every
// file holds its new content, or every file is as it was. Nothing on success, else the failure.
std::optional<FileFailure> writeDocumentFiles(const std::filesystem::path& dataFile,
                                              const DocumentFileContents& contents);

// Saves the document to `path`: the record, the flags file and, in test mode (testModeOn), the
// test-data file from testData, all or nothing. On success the saved copies are taken,
// documentFileName = path and isUntitled is cleared; the caller then sets the window title. On
// failure "file error." with the file and the reason is shown, every previous file is as it was
// and so are the document, its saved copies and its name.
bool saveDocumentFile(ModelState& state, const std::filesystem::path& path, Prompts& prompts,
                      Language language);

// "file error." and, on a second line (CR LF), the file and the reason of `failure`.
std::string fileErrorText(const FileFailure& failure, Language language);

// "<currentModelCode>_<band code>.dat", such as "Z740E_2.dat".
std::string templateFileName(const CurrentModel& model);

// Loads the template of the current model and band from `folder` into the document and its
// saved copies, else the settings of "Z740E_2.dat" (with the current model's radio type and no
// channels), else takes the saved copies from the document as it stands. A missing template is
// skipped silently; one of the wrong length shows "file version error.", an inconsistent one
// "file error.". Templates get no model or version check.
void loadTemplate(ModelState& state, const std::filesystem::path& folder, Prompts& prompts,
                  Language language);

// The templates shipped in the resource folder, "Z740E_0.dat" .. "Z740E_2.dat", written at build
// time by corvane-make-templates: the new-document defaults for the band and no channels (a
// channel's frequencies come from the customer's licence, never from a guess of ours).
ConfigDocument shippedTemplate(Integer bandIndex);

// The template loader of newDocument for templates in `folder` (the resource folder). Messages
// use the language current when the loader runs.
TemplateLoader makeTemplateLoader(std::filesystem::path folder, Prompts& prompts,
                                  const LanguageState& language);

// True when the document differs from its saved copies. Lists are compared entry by entry,
// looked up by number (fleet list: by row), so a list whose order alone changed is unchanged;
// the DTMF codes botCode and eotCode compare by their trimmed value, every other text as stored.
// In test mode the test-data table counts too.
bool documentChanged(const ModelState& state);

// After a read from a radio: the document has no file yet.
void markUntitled(ModelState& state);

} // namespace corvane::model
