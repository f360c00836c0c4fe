/*
 * Builds one CorvaneRun in a fixed order: prompts, the version table, the settings files, the
 * splash, the new document, the file chooser and radio commands, then the main window over all of
 * them. The prompts look up language and parent window through a pointer to the run at each use,
 * so they follow later language changes and the main window created after them. Showing the main
 * window happens only through the splash's finished signal, and a counter keeps it to one showing.
 */
#include "app/widgets/startup.h"

#include "model/document_files.h"
#include "model/new_document.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace corvane::app {

std::unique_ptr<CorvaneRun> startup(const SettingsPaths& paths, bool systemLocaleIsChinesePrc,
                                    StartupSeams seams)
{
    auto run = std::make_unique<CorvaneRun>();
    AppState& state = run->state;
    CorvaneRun* self = run.get();
    run->prompts = std::make_unique<platform::MessageBoxPrompts>(
        [self] { return self->state.language.language; },
        [self]() -> QWidget* {
            // While a modal dialog is up, prompts open over it; otherwise over the main window,
            // which is still null until it is created further down.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                return modal;
            }
            return self->mainWindow.get();
        });

    run->versions = model::loadVersionTable(model::versionTableFile(paths.resourceFolder));
    state.model.suppressRangeWarnings = false;
    initialiseStartupValues(state, systemLocaleIsChinesePrc);
    seedUserFiles(paths);
    loadSetupFile(state, paths, seams.portCheck);

    run->splash = std::make_unique<SplashWindow>(splashPicture(paths.resourceFolder, state.language.language),
                                                 seams.splashMilliseconds);
    run->splash->showNow();
    // Paints the splash at once without handling clicks, since the rest of start-up runs before
    // any event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (seams.initialiseTestMode) {
        seams.initialiseTestMode(state);
    }
    model::newDocument(state.model,
                       {run->dates, state.language.startupLanguage,
                        model::makeTemplateLoader(paths.resourceFolder, *run->prompts, state.language)});

    run->files = seams.files ? std::move(seams.files) : std::make_unique<platform::DialogFileChooser>();
    run->radio = seams.radioCommands ? seams.radioCommands(state) : nullptr;
    // An empty factory and one that returns null both fall back to commands that offer nothing, so
    // the main window always gets a RadioCommands.
    if (!run->radio) {
        run->radio = std::make_unique<UnavailableRadioCommands>();
    }
    run->mainWindow = std::make_unique<MainWindow>(MainWindowServices{
        state,
        paths,
        *run->prompts,
        run->versions,
        run->launcher,
        platform::thisProgramFile(),
        run->dates,
        *run->radio,
        *run->files,
        std::move(seams.editors),
    });
    loadSettingRecord(state, paths);

    // Resolved now: a relative name means the folder the program was started in.
    std::filesystem::path file = seams.fileToOpen;
    if (!file.empty()) {
        std::error_code error;
        // If the absolute path cannot be built, the name stays as given.
        if (std::filesystem::path full = std::filesystem::absolute(file, error); !error) {
            file = std::move(full);
        }
    }
    QObject::connect(run->splash.get(), &SplashWindow::finished, run->mainWindow.get(), [self, file] {
        // Post-increment: only the first finished signal shows the window; any later one only
        // raises the counter.
        if (self->mainWindowShown++ == 0) {
            self->mainWindow->show();
            self->mainWindow->raise();
            self->mainWindow->activateWindow();
            if (!file.empty()) {
                // Queued, so its messages and questions open over the shown window, not inside
                // the splash's click or timer.
                QTimer::singleShot(0, self->mainWindow.get(),
                                   [self, file] { self->mainWindow->openFileCommand(file); });
            }
        }
    });
    // Only now can the splash end: the main window it shows exists.
    run->splash->beginCountdown();
    return run;
}

} // namespace corvane::app
