/*
 * Wires factory test mode into start-up: one seam hands the settings folders to the mode's start,
 * the other opens the Test Data dialog only while the model reports the mode on.
 */
#include "app/widgets/test_mode_seams.h"

#include "testmode/access_file.h"
#include "testmode/widgets/test_data_dialog.h"

#include <array>

namespace corvane::app {

void addTestMode(StartupSeams& seams, const SettingsPaths& paths)
{
    seams.initialiseTestMode = [paths](AppState& state) {
        // The resource folder comes first, then the user folder.
        const std::array folders{paths.resourceFolder, paths.userFolder};
        testmode::initTestMode(state.model, folders);
    };
    seams.editors.dialogs[DialogKind::TestData] = [](MainWindow& window) {
        AppState& state = window.state();
        if (!state.model.testModeOn) {
            return; // the menu item and the node do not exist then
        }
        testmode::FrmTestData::run({state.model, state.language.language, window.files(), window.prompts()},
                                   &window);
    };
}

} // namespace corvane::app
