/*
 * Implements the four channel-plan and comparison commands and registers them as dialog commands
 * of the EditorRegistry. Each command first pushes pending edits of the focused control in every
 * open child window into the state, so the commands work on what the windows show. Import reads
 * the chosen CSV under a size limit, builds a plan, shows its report and applies the plan only
 * when the report is accepted. Export writes the document's channels to a CSV file. Compare with
 * File opens the file into a copy of the model, and Compare with Radio starts a read and shows the
 * differences from the read's callback.
 */
#include "app/widgets/exchange_commands.h"

#include "app/widgets/main_window.h"
#include "exchange/channel_csv.h"
#include "exchange/configuration_compare.h"
#include "exchange/widgets/compare_window.h"
#include "exchange/widgets/exchange_window_texts.h"
#include "exchange/widgets/import_report_dialog.h"
#include "model/document_files.h"
#include "model/memory_image.h"
#include "model/safe_file.h"
#include "model/shared_texts.h"
#include "platform/data_file_folder.h"
#include "platform/resource_paths.h"
#include "platform/widgets/editor_window.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/ui_text.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace corvane::app {

namespace {

namespace texts = exchange::windowtexts;
using platform::qtText;

// What the windows show is what is compared and exported: the edit in a focused control too.
void commitOpenEditors(MainWindow& main)
{
    // Walks every subwindow, not just the active one, because any of them may hold an uncommitted
    // edit; a subwindow without a widget is skipped.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
        if (sub->widget()) {
            platform::commitFocusedControl(sub->widget());
        }
    }
}

// The folder of the open document; for an untitled one, where the data-file dialogs start (the
// folder last used, else Documents when it exists, else home): never a folder that is not there.
QString documentFolder(const AppState& state)
{
    // absolutePath drops the file name, leaving the folder the document was opened from or saved
    // to.
    if (!state.model.isUntitled) {
        return QFileInfo(platform::toQString(std::filesystem::path(state.model.documentFileName))).absolutePath();
    }
    return platform::toQString(platform::dataFileStartFolder());
}

// "file error." with the file and the system's reason.
void showFileError(MainWindow& main, const model::FileFailure& failure)
{
    main.prompts().showMessage(model::fileErrorText(failure, main.state().language.language),
                               model::MessageButtons::Ok, model::MessageIcon::Exclamation);
}

// Each failure ends the command quietly or with one message, before the document is touched: a
// cancelled chooser returns, a failed read shows the file error, and an unusable plan shows the
// plan's failure text.
void importChannels(MainWindow& main)
{
    AppState& state = main.state();
    const model::Language language = state.language.language;
    commitOpenEditors(main);
    const auto chosen = main.files().chooseFileToOpen(
        &main, {qtText(texts::kImportTitle, language), qtText(texts::kCsvFilter, language), {}}, documentFolder(state));
    if (!chosen) {
        return;
    }
    const model::FileRead read =
        model::readStreamChecked(platform::toPath(*chosen), exchange::kMaxPlanFileBytes);
    if (!read.bytes) {
        showFileError(main, *read.failure);
        return;
    }
    // The plan is computed before anything changes; the report dialog shows it, and anything but
    // Accepted returns with the document as it was.
    const exchange::ImportPlan plan = exchange::planImport(state.model, *read.bytes);
    if (!plan.usable()) {
        main.prompts().showMessage(exchange::failureText(plan, language), model::MessageButtons::Ok,
                                   model::MessageIcon::Exclamation);
        return;
    }
    exchange::ImportReportDialog report(plan, QFileInfo(*chosen).fileName(), language, &main);
    if (report.exec() != QDialog::Accepted) {
        return;
    }
    // The import is applied through the same channel context the grid's edits use, built from the
    // state and the main window's prompts.
    channels::ChannelContext context = channelContext(state, main.prompts());
    exchange::applyImport(context, plan);
    // Opening the grid afterwards shows the imported channel list at once; if the grid is already
    // open it is brought up instead.
    main.openChild(ChildKind::ChannelGrid);
}

void exportChannels(MainWindow& main)
{
    AppState& state = main.state();
    const model::Language language = state.language.language;
    commitOpenEditors(main);
    // The suggested file name takes the document's name without its last suffix, e.g. a document
    // "plan.v2.dat" suggests "plan.v2.csv"; an untitled document suggests "channels.csv".
    const QString name = state.model.isUntitled
                             ? QStringLiteral("channels.csv")
                             : QFileInfo(platform::toQString(std::filesystem::path(state.model.documentFileName)))
                                       .completeBaseName() +
                                   QStringLiteral(".csv");
    const auto chosen = main.files().chooseFileToSave(
        &main, {qtText(texts::kExportTitle, language), qtText(texts::kCsvFilter, language), QStringLiteral("csv")},
        QDir(documentFolder(state)).filePath(name));
    if (!chosen) {
        return;
    }
    // writeFileChecked returns a failure only when the write did not succeed, e.g. into a folder
    // that does not exist; nothing is shown on success.
    if (const auto failure = model::writeFileChecked(
            platform::toPath(*chosen), exchange::exportChannels(state.model, exchange::CsvFormat::Corvane))) {
        showFileError(main, *failure);
    }
}

void compareWithFile(MainWindow& main)
{
    AppState& state = main.state();
    const model::Language language = state.language.language;
    commitOpenEditors(main);
    const auto chosen = main.files().chooseFileToOpen(
        &main, {qtText(texts::kCompareWithFileTitle, language), dataFileFilter(language), {}}, documentFolder(state));
    if (!chosen) {
        return;
    }
    // The file opens into a copy, with the checks and messages of File Open; the document stays.
    model::ModelState other = state.model;
    model::HandOverContext context = main.handOverContext();
    if (model::openDocumentFile(other, platform::toPath(*chosen).string(), context) != model::OpenResult::Opened) {
        return;
    }
    // Test data takes part only while the document is in test mode; otherwise both sides pass a
    // null pointer and it is left out. The file is the first side, matching the window's column
    // order: the file's name, then the document.
    const bool testData = state.model.testModeOn;
    const auto differences = exchange::compareConfigurations(
        {other.document, other.flags, testData ? &other.testData : nullptr},
        {state.model.document, state.model.flags, testData ? &state.model.testData : nullptr},
        exchange::CompareScope::File, language);
    const QString fileName = QFileInfo(*chosen).fileName();
    exchange::CompareWindow window(differences,
                                   {qtText(texts::kCompareWithFileTitle, language) + QStringLiteral(" - ") + fileName,
                                    fileName, qtText(texts::kDocumentColumn, language), {}},
                                   language, &main);
    window.exec();
}

void showRadioComparison(MainWindow& main, const link::RadioReading& reading)
{
    AppState& state = main.state();
    const model::Language language = state.language.language;
    // The radio side is a model state rebuilt from the read image, starting from the current model
    // and the model and band codes the radio reported; test data read from the radio replaces the
    // copy's own.
    model::ModelState radio = exchange::readFromImage(state.model, reading.image, reading.modelCode, reading.bandCode);
    if (reading.testData) {
        radio.testData = *reading.testData;
    }
    const exchange::RadioComparison comparison = exchange::compareWithRadio(state.model, radio, language);
    // When the comparison reports a pack problem there are no differences to show: the message
    // replaces the window.
    if (comparison.problem) {
        main.prompts().showMessage(model::packProblemText(*comparison.problem, language), model::MessageButtons::Ok,
                                   model::MessageIcon::Exclamation);
        return;
    }
    exchange::CompareWindow window(comparison.differences,
                                   {qtText(texts::kCompareWithRadioTitle, language),
                                    qtText(texts::kRadioColumn, language), qtText(texts::kDocumentColumn, language),
                                    qtText(texts::kRadioSideNote, language)},
                                   language, main.dialogParent());
    window.exec();
}

void compareWithRadio(MainWindow& main)
{
    AppState& state = main.state();
    commitOpenEditors(main);
    // A document the write would refuse has nothing to compare: say why before the radio is read.
    if (const auto problem = model::checkPackable(state.model)) {
        main.prompts().showMessage(model::packProblemText(*problem, state.language.language), model::MessageButtons::Ok,
                                   model::MessageIcon::Exclamation);
        return;
    }
    MainWindow* window = &main;
    // The main window is captured as a pointer, because the callback runs after this function has
    // returned, when the read finishes.
    main.radio().startReadInto(main, [window](const link::RadioReading& reading) {
        // Runs from the port's receive event, outside the menu command's guard.
        platform::runGuarded("frmCompare_Load", [&] { showRadioComparison(*window, reading); }, window->prompts());
    });
}

} // namespace

// operator[] stores each command under its kind, replacing any command registered for it earlier;
// only these four dialog kinds are set here.
void registerExchangeCommands(EditorRegistry& editors)
{
    editors.dialogs[DialogKind::ImportChannels] = importChannels;
    editors.dialogs[DialogKind::ExportChannels] = exportChannels;
    editors.dialogs[DialogKind::CompareWithFile] = compareWithFile;
    editors.dialogs[DialogKind::CompareWithRadio] = compareWithRadio;
}

} // namespace corvane::app
