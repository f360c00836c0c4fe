/*
 * Registers the print-selection entry of the editor registry: a handler that builds one
 * high-resolution portrait QPrinter at its first run and keeps it, with one printer-dialog object,
 * for every later opening. Each run shows the print list dialog modally over the main window. The
 * dialog gets services that build the report input from the live application state, and a hook
 * that closes the editor windows of the chosen sections before they print. The PDF is proposed
 * beside the saved document, or in the data-file start folder while the document is untitled,
 * under the document's base name.
 */
#include "app/widgets/print_selection.h"

#include "app/widgets/main_window.h"
#include "platform/data_file_folder.h"
#include "platform/resource_paths.h"
#include "print/paint/report_painter.h"
#include "print/widgets/print_list_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPrinter>

#include <memory>
#include <utility>

namespace corvane::app {

namespace {

using print::Section;

// The child editor each section's window is, where it has one.
constexpr std::pair<Section, ChildKind> kSectionWindows[] = {
    {Section::FunctionSetup, ChildKind::OptionalFeatures}, {Section::KeySetting, ChildKind::KeyAssignment},
    {Section::ScanInformation, ChildKind::ScanInformation}, {Section::Dtmf, ChildKind::Dtmf},
    {Section::EmbeddedMessage, ChildKind::EmbeddedMessage},
};

// The channel dialog is the channel grid's own window, known to the main window only by its
// name: closed wherever it stands.
void closeChannelDialog(MainWindow& main)
{
    // Only the object name identifies the channel dialog; a widget with any other name stays open.
    const QString name = QStringLiteral("FrmCHInfoEdit");
    QList<QWidget*> dialogs = main.findChildren<QWidget*>(name);
    // Top-level widgets are scanned too, because a parentless dialog is not a child of the main
    // window; the contains check stops a dialog found both ways from being closed twice.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && !dialogs.contains(top)) {
            dialogs.append(top);
        }
    }
    for (QWidget* dialog : dialogs) {
        dialog->close();
    }
}

void closeSectionWindows(MainWindow& main, const print::SectionSet& sections)
{
    // The channel dialog closes only when the channel section is chosen and the document has at
    // least one channel; with a channel count of zero it stays open.
    if (sections.test(print::bit(Section::Channels)) && main.state().model.document.channelCount > 0) {
        closeChannelDialog(main);
    }
    // Each table entry whose section is ticked closes that kind's child window if one is open; a
    // ticked section not in the table closes nothing.
    for (const auto& [section, kind] : kSectionWindows) {
        if (sections.test(print::bit(section))) {
            if (QMdiSubWindow* window = main.childWindow(kind)) {
                window->close();
            }
        }
    }
}

} // namespace

void registerPrintSelection(EditorRegistry& editors)
{
    // Made at the first print, when the application exists; then kept with its page set-up.
    auto printer = std::make_shared<std::unique_ptr<QPrinter>>();
    // Captured by the handler, so it lives as long as the registered entry and is shared by every
    // opening.
    auto dialogs = std::make_shared<print::PlatformPrinterDialogs>();
    editors.dialogs[DialogKind::PrintSelection] = [printer, dialogs](MainWindow& main) {
        if (!*printer) {
            *printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            (*printer)->setPageOrientation(QPageLayout::Portrait);
        }
        AppState& state = main.state();
        const QFileInfo document(platform::toQString(std::filesystem::path(state.model.documentFileName)));
        print::FrmPrintList dialog(
            print::PrintListServices{
                [&state] {
                    // Runs when the dialog asks for the report, so it reads the model as it is at
                    // print time, after the chosen windows were closed, not as it was when the
                    // dialog opened.
                    return print::ReportInput{
                        state.model, state.language.language,
                        print::headerBandCode(!state.link.radioModelCode.empty(), state.link.radioBandCode,
                                              state.model.currentModel.currentBand),
                        print::currentStamp()};
                },
                [&main](const print::SectionSet& sections) { closeSectionWindows(main, sections); },
                main.prompts(), *dialogs, main.files(), **printer, state.language.language,
                state.model.isUntitled ? platform::toQString(platform::dataFileStartFolder())
                                       : document.absolutePath(),
                document.completeBaseName() + QStringLiteral(".pdf")},
            &main);
        // exec blocks until the dialog closes, which keeps the references to state and main
        // captured by the services valid for the dialog's whole life.
        dialog.exec();
    };
}

} // namespace corvane::app
